/*
 * Restricts a line edit to numeric input by sorting each key into a class and letting shared rules
 * decide on it with the current options and text. Pasted text goes through a matching check as a
 * whole, and a refusal may show a message. Drops, the context menu and, in filtered mode, the
 * middle button are shut off because they would bring in text past these checks.
 */
#include "framework/ui/controls/FloatEdit.h"

#include "platform/MessageService.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CFloatEdit::CFloatEdit(QWidget *parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
}

// The options apply from the next key or paste on; text already in the field is not checked again.
void CFloatEdit::SetInputOptions(bool integerOnly, bool allowNegative, bool unfiltered)
{
    m_bIntegerOnly = integerOnly;
    m_bAllowNegative = allowNegative;
    m_bUnfiltered = unfiltered;
}

// The order of the tests matters. Moving and deleting keys are recognised before the modifiers are
// looked at, so Ctrl+Left still counts as navigation, while other Ctrl, Alt or Meta combinations
// end as Other before their character is read.
framework::FloatKey CFloatEdit::ClassifyKey(const QKeyEvent *e)
{
    using framework::FloatKey;
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Backspace: return FloatKey::Navigation;
    default: break;
    }
    // Selecting and copying change no text: they pass as the moving keys do.
    if (e->matches(QKeySequence::SelectAll) || e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Deselect))
        return FloatKey::Navigation;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return FloatKey::Other;
    const QString text = e->text();
    // Digits are recognised by the character they type: a shifted digit key types its symbol and is refused.
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
        return FloatKey::Digit;
    // Only the minus sign depends on this flag; keypad digits have already been returned as Digit.
    const bool keypad = (e->modifiers() & Qt::KeypadModifier) != 0;
    if (e->key() == Qt::Key_Minus)
        return keypad ? FloatKey::PadMinus : FloatKey::MainMinus;
    if (e->key() == Qt::Key_Period)
        return FloatKey::Period;
    return FloatKey::Other;
}

void CFloatEdit::keyPressEvent(QKeyEvent *e)
{
    if (m_bUnfiltered) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString current = text();
    m_bHasPoint = current.contains(QLatin1Char('.'));
    m_bHasMinus = current.contains(QLatin1Char('-'));
    const framework::FloatEditOptions options{m_bIntegerOnly, m_bAllowNegative, m_bUnfiltered};
    const framework::KeyVerdict v = framework::FloatEditKeyVerdict(ClassifyKey(e), options, current);
    if (!v.pass) {
        // Accepting a refused key keeps it from going on to the parent widget. A messageId of 0
        // refuses silently.
        e->accept();
        if (v.messageId)
            platform::MessageService::ShowId(v.messageId, platform::MsgOk);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CFloatEdit::paste()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // The pasted text replaces the selection, so the rules must judge it against what remains.
    // With "12.5" and ".5" selected, kept is "12", and pasting ".75" is not measured against the
    // point about to disappear.
    QString kept = this->text();
    if (hasSelectedText())
        kept.remove(selectionStart(), selectedText().size());
    const framework::FloatEditOptions options{m_bIntegerOnly, m_bAllowNegative, m_bUnfiltered};
    const framework::KeyVerdict v = framework::FloatEditPasteVerdict(text, options, kept);
    if (!v.pass) {
        if (v.messageId)
            platform::MessageService::ShowId(v.messageId, platform::MsgOk);
        return;
    }
    insert(text);
}

void CFloatEdit::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept();
}

void CFloatEdit::mouseReleaseEvent(QMouseEvent *e)
{
    // On X11 QLineEdit pastes the selection when the middle button is released, which would bypass
    // paste().
    if (e->button() == Qt::MiddleButton && !m_bUnfiltered) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}
