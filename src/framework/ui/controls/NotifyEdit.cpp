/*
 * Two line edits that put each typed character, and the whole text given to paste(), through a
 * verdict function before it enters the field. A key press is turned into a character, upper-cased
 * where the field wants it, judged, and then handed to QLineEdit; a paste is judged as a whole and
 * goes in complete or not at all. CNotifyEdit reads g_bHexEntryMode anew for each key and paste,
 * so a change of mode acts on the next input and leaves the text already in the field alone.
 */
#include "framework/ui/controls/NotifyEdit.h"

#include "framework/controls/EditRules.h"
#include "framework/controls/KeyChars.h"
#include "framework/controls/ProgramFlags.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMouseEvent>

uint32_t g_bHexEntryMode = 0;

namespace {
void ResetNotifyEditGlobals()
{
    g_bHexEntryMode = 0;
}
// Registered during static initialisation; the bool is there only to make the call run.
const bool s_reg = platform::RegisterGlobalsReset(&ResetNotifyEditGlobals);

bool IsAsciiLetter(int ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// The clipboard's text with its letters upper-cased as the field upper-cases typed ones (only ASCII letters, or all).
QString ClipboardText(bool upperAscii, bool upperAll)
{
    QString text = QApplication::clipboard()->text();
    for (QChar &c : text) {
        // c is a reference, so the text changes in place: "1aé" becomes "1Aé" with upperAscii and
        // "1AÉ" with upperAll.
        if ((upperAscii && IsAsciiLetter(c.unicode())) || (upperAll && c.isLetter()))
            c = c.toUpper();
    }
    return text;
}

// The key with its character replaced (upper-cased letters).
QKeyEvent WithChar(const QKeyEvent *e, int ch)
{
    // QLineEdit inserts the event's text, not its key code, so the text alone is replaced and the
    // rest is carried over.
    return QKeyEvent(e->type(), e->key(), e->modifiers(), QString(QChar(ch)), e->isAutoRepeat(), ushort(e->count()));
}
} // namespace

CNotifyEdit::CNotifyEdit(QWidget *parent) : QLineEdit(parent)
{
    setAcceptDrops(false); // dropped text would pass by the character filter
}

void CNotifyEdit::keyPressEvent(QKeyEvent *e)
{
    int ch = framework::TypedCharOf(e);
    // A negative value means that the key gives no character to judge; QLineEdit gets it
    // unchanged.
    if (ch < 0) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Upper-casing comes before the verdict, so the character judged is the one inserted.
    if (m_bUpperCase && IsAsciiLetter(ch))
        ch = QChar(ch).toUpper().unicode();
    const framework::KeyVerdict v = framework::NotifyEditCharVerdict(ch, g_bHexEntryMode != 0);
    if (!v.pass) {
        // An accepted event does not travel on to the parent widget, so a refused key ends here
        // even when messages are off.
        e->accept();
        if (m_bShowErrors)
            platform::MessageService::ShowId(v.messageId, platform::MsgOk);
        return;
    }
    // Backspace edits and inserts nothing, so the original event goes on instead of a copy
    // carrying a character.
    if (ch == framework::kCharBackspace) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    QKeyEvent typed = WithChar(e, ch);
    QLineEdit::keyPressEvent(&typed);
}

void CNotifyEdit::paste()
{
    const QString text = ClipboardText(m_bUpperCase, false);
    if (text.isEmpty())
        return;
    // The same verdict function as for typing, passed as a pointer, so a change to the rule
    // reaches both.
    const framework::KeyVerdict v =
        framework::PastedTextVerdict(text, &framework::NotifyEditCharVerdict, g_bHexEntryMode != 0);
    if (!v.pass) {
        if (m_bShowErrors)
            platform::MessageService::ShowId(v.messageId, platform::MsgOk);
        return;
    }
    // insert() replaces the selected text, as typing does.
    insert(text);
}

void CNotifyEdit::contextMenuEvent(QContextMenuEvent *e)
{
    // The base class is not called, so its standard menu with its own Paste does not open.
    e->accept();
}

void CNotifyEdit::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton) { // the selection paste would pass by the filter
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

CFilterEdit::CFilterEdit(QWidget *parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
}

void CFilterEdit::keyPressEvent(QKeyEvent *e)
{
    int ch = framework::TypedCharOf(e);
    if (ch < 0) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Unlike CNotifyEdit, this raises every letter, not only ASCII ones, and without a flag: a
    // typed x is judged and inserted as X.
    if (QChar(ch).isLetter())
        ch = QChar(ch).toUpper().unicode();
    const framework::KeyVerdict v = framework::FilterEditCharVerdict(ch, framework::FilterHexEntryMode());
    if (!v.pass) {
        e->accept();
        // This class has no switch for its messages; each refusal shows one.
        platform::MessageService::ShowId(v.messageId, platform::MsgOk);
        return;
    }
    if (ch == framework::kCharBackspace) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    QKeyEvent typed = WithChar(e, ch);
    QLineEdit::keyPressEvent(&typed);
}

void CFilterEdit::paste()
{
    const QString text = ClipboardText(false, true);
    if (text.isEmpty())
        return;
    const framework::KeyVerdict v =
        framework::PastedTextVerdict(text, &framework::FilterEditCharVerdict, framework::FilterHexEntryMode());
    if (!v.pass) {
        platform::MessageService::ShowId(v.messageId, platform::MsgOk);
        return;
    }
    insert(text);
}

void CFilterEdit::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept();
}

void CFilterEdit::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}
