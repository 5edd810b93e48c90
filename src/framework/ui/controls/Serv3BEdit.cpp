/*
 * A text field that groups characters while they are typed, with m_counters following the caret.
 * Editing and caret keys go to QPlainTextEdit first and the counters are taken from the result;
 * typed characters go to Serv3BOnChar, whose action says what to insert. A paste skips the
 * grouping but must be hexadecimal and fit the mode of the last copy. Opening the context menu
 * stores the field in g_pContextMenuEdit, which is how PasteIntoContextMenuEdit finds it later.
 */
#include "framework/ui/controls/Serv3BEdit.h"

#include "framework/controls/KeyChars.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ui/PopupMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

QPointer<CServ3BEdit> g_pContextMenuEdit;

namespace {
void ResetServ3BGlobals()
{
    g_pContextMenuEdit = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetServ3BGlobals);
} // namespace

CServ3BEdit::CServ3BEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setAcceptDrops(false); // dropped text would pass by the grouping and the paste check
    // Tab moves to the next control instead of entering a tab character.
    setTabChangesFocus(true);
}

int CServ3BEdit::CaretIndex() const
{
    // Counts from the start of the whole text, with each line break as one position.
    return textCursor().position();
}

void CServ3BEdit::InsertTyped(const QString &text)
{
    // textCursor() returns a copy, so the moved cursor has to be set back. insertText replaces a
    // selection if there is one.
    QTextCursor cursor = textCursor();
    cursor.insertText(m_bUpperCaseStyle ? text.toUpper() : text);
    setTextCursor(cursor);
}

void CServ3BEdit::keyPressEvent(QKeyEvent *e)
{
    const int stride = framework::Serv3BStride(m_nMode);
    switch (e->key()) {
    case Qt::Key_Backspace:
        // The base class runs first, because the counters need the caret position after the
        // deletion. The remainder is the place within a group: with a stride of 3, caret 7 gives
        // column 1.
        QPlainTextEdit::keyPressEvent(e);
        m_counters.column = CaretIndex() % stride;
        m_counters.caretCount = CaretIndex();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QPlainTextEdit::keyPressEvent(e);
        // A new line starts a new group, whatever the caret index; caretCount is left as it was.
        m_counters.column = 0;
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
        QPlainTextEdit::keyPressEvent(e);
        // Only the column follows these keys; caretCount keeps its value.
        m_counters.column = CaretIndex() % stride;
        return;
    default: break;
    }
    // The copy chord copies as the context menu's Copy does, so a paste afterwards knows the copied text's mode.
    if (e->matches(QKeySequence::Copy)) {
        e->accept();
        OnCopy();
        return;
    }
    const int ch = framework::TypedCharOf(e);
    if (ch < 0) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    e->accept();
    const QTextCursor cursor = textCursor();
    // -1 stands for no selection, since 0 is a valid start.
    const int selectionStart = cursor.hasSelection() ? cursor.selectionStart() : -1;
    const framework::Serv3BCharAction action = framework::Serv3BOnChar(m_counters, m_nMode, ch, selectionStart);
    // The order matters: the blank closes the previous group, then comes the character, then the
    // break that ends a full line.
    if (action.blankFirst)
        InsertTyped(QStringLiteral(" "));
    if (action.insert)
        InsertTyped(QString(QChar(ch)));
    if (action.lineBreakAfter)
        InsertTyped(QStringLiteral("\n"));
}

void CServ3BEdit::mousePressEvent(QMouseEvent *e)
{
    QPlainTextEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        // Read after the base class has moved the caret to the click.
        m_counters.column = CaretIndex() % framework::Serv3BStride(m_nMode);
        m_counters.caretCount = CaretIndex();
    }
}

void CServ3BEdit::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton) { // the selection paste would pass by the paste check
        e->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(e);
}

QMenu *CServ3BEdit::CreateContextMenu()
{
    auto *menu = new QMenu(this);
    menu->setTitle(tr("Edit"));
    QAction *copy = menu->addAction(tr("Copy"));
    copy->setData(32998);
    connect(copy, &QAction::triggered, this, &CServ3BEdit::OnCopy);
    menu->addSeparator();
    QAction *paste = menu->addAction(tr("Paste"));
    paste->setData(32999);
    connect(paste, &QAction::triggered, this, &CServ3BEdit::OnPaste);
    return menu;
}

void CServ3BEdit::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept();
    // Set before the menu opens and kept after it closes, so a later Edit > Paste still finds this
    // field.
    g_pContextMenuEdit = this;
    QMenu *menu = CreateContextMenu();
    platform::PopupMenu(menu, e->globalPos());
}

void CServ3BEdit::OnCopy()
{
    copy();
    // Remembered per field: a copy made elsewhere does not change it.
    m_nCopiedMode = int(m_nMode);
}

void CServ3BEdit::OnPaste()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    const QString text = data->text();
    // Checked in every mode, ASCII included, and refused with a message; the mode check below
    // refuses silently.
    if (!framework::Serv3BPasteTextIsHex(text)) {
        platform::MessageService::Show(tr("String is not a hexadecimal value"), platform::MsgOk);
        return;
    }
    if (!framework::Serv3BPasteAllowedByMode(m_nMode, m_nCopiedMode))
        return;
    // Pasted as it stands: no grouping, and the counters stay as they were.
    insertPlainText(text);
}

void PasteIntoContextMenuEdit()
{
    if (g_pContextMenuEdit)
        g_pContextMenuEdit->OnPaste();
}
