#include "diagnostics/ui/FuncExtIDEdit.h"

#include "platform/MessageService.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

CFuncExtIDEdit::CFuncExtIDEdit(QWidget *parent)
    : QLineEdit(parent), m_strMessage(QStringLiteral("Not a valid hexadecimal digit."))
{
}

void CFuncExtIDEdit::keyPressEvent(QKeyEvent *e)
{
    const QString text = e->text();
    if (text.isEmpty() || e->key() == Qt::Key_Backspace || text.at(0).unicode() < 0x20) {
        QLineEdit::keyPressEvent(e); // editing and moving keys
        return;
    }
    const QChar c = text.at(0);
    const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                     (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                     (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    if (hex && text.size() == 1) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    e->accept();
    platform::MessageService::Show(m_strMessage, platform::MsgOk);
}

void CFuncExtIDEdit::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept();
}
