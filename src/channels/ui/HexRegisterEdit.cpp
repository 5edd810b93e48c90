/*
 * Keeps user input to upper-case hexadecimal digits by sending typed and pasted characters through
 * the same rule, NotifyEditCharVerdict. The remaining routes into the edit (drops, the context
 * menu and the middle-button paste) are closed, because they would insert text without that check.
 */
#include "channels/ui/HexRegisterEdit.h"

#include "framework/controls/EditRules.h"
#include "framework/controls/KeyChars.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CHexRegisterEdit::CHexRegisterEdit(QWidget *parent) : QLineEdit(parent)
{
    setAcceptDrops(false); // dropped text would pass by the character filter
}

void CHexRegisterEdit::keyPressEvent(QKeyEvent *e)
{
    // A negative result means there is no character to judge, so the base class handles the key
    // unchanged.
    int ch = framework::TypedCharOf(e);
    if (ch < 0) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (ch >= 'a' && ch <= 'f')
        ch = ch - 'a' + 'A';
    const framework::KeyVerdict v = framework::NotifyEditCharVerdict(ch, true);
    if (!v.pass) {
        e->accept();
        platform::MessageService::ShowId(v.messageId, platform::MsgOk);
        return;
    }
    if (ch == framework::kCharBackspace) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // The original event still carries the letter as typed, so a new one with the upper-case text
    // goes to the base class; typing b inserts B.
    QKeyEvent typed(e->type(), e->key(), e->modifiers(), QString(QChar(ch)), e->isAutoRepeat(), ushort(e->count()));
    QLineEdit::keyPressEvent(&typed);
}

void CHexRegisterEdit::paste()
{
    QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    for (QChar &c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            c = c.toUpper();
    // The whole text is judged before anything is inserted, so a refused paste leaves the edit as
    // it was.
    const framework::KeyVerdict v = framework::PastedTextVerdict(text, &framework::NotifyEditCharVerdict, true);
    if (!v.pass) {
        platform::MessageService::ShowId(v.messageId, platform::MsgOk);
        return;
    }
    insert(text);
}

void CHexRegisterEdit::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept(); // its paste would pass by the filter
}

void CHexRegisterEdit::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton) { // the selection paste would pass by the filter
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}
