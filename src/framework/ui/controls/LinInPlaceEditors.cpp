/*
 * Edits one list cell in place with a text field or a drop-down, each existing once and moved to
 * whichever cell asks for it. A show call stores the list, row and column, puts the widget on the
 * list's client area, loads it and gives it the focus. From then on a change by the user goes
 * through ReportChange at once, so there is no commit step at the end. Return, Enter and Escape
 * hand the focus back to the list, and the loss of focus is what hides the editor.
 */
#include "framework/ui/controls/LinInPlaceEditors.h"

#include "framework/controls/KeyChars.h"
#include "framework/ui/controls/ControlId.h"
#include "platform/EventPump.h"
#include "platform/ProgramGlobals.h"
#include "platform/ui/PopupMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>

namespace {
// Guarded: the editors live inside a list while they are shown, and go with it when that list goes.
QPointer<CLinInPlaceEdit> s_pLinEdit;
QPointer<CLinInPlaceCombo> s_pLinCombo;

void ResetLinEditors()
{
    CLinInPlaceEdit::DeleteInstance();
    CLinInPlaceCombo::DeleteInstance();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetLinEditors);

// The record goes to the list itself, then the list's dialog hears that the row changed.
void ReportChange(QWidget *list, const NmLvDispInfo &info, int row)
{
    // The editors hold their list in a guarded pointer, so null here means the list was deleted
    // while an edit was still open.
    if (!list)
        return;
    if (auto *self = dynamic_cast<IListNotifyReceiver *>(list))
        self->OnListNotify(framework::ControlId(list), info);
    // The search starts at the list's parent, so a list is not found as its own dialog. This call
    // is made even when the list itself takes no records.
    if (ILinListParent *parent = framework::FindReceiver<ILinListParent>(list))
        parent->OnLinListCellEdited(row);
}

void PlaceOver(QWidget *editor, QWidget *list, const QRect &rect)
{
    QWidget *client = framework::ListClientArea(list);
    // Changing the parent also hides a widget in Qt, which is why both show calls run show() after
    // this. The geometry is relative to the client area, so the parent has to be right before it
    // is set.
    if (editor->parentWidget() != client)
        editor->setParent(client);
    editor->setGeometry(rect);
    editor->setFont(list->font());
}

// The one editor of each kind, made on first use; a deleted one is made afresh.
template <typename Editor, typename Make>
Editor *TheEditor(QPointer<Editor> &slot, Make make)
{
    // The slot turns null by itself when a list takes the editor down with it, so this one test
    // covers both the first use and a lost editor.
    if (!slot)
        slot = make();
    return slot;
}

template <typename Editor>
void DeleteEditor(QPointer<Editor> &slot)
{
    delete slot.data();
    slot = nullptr;
}
} // namespace

// ---- CLinInPlaceEdit

CLinInPlaceEdit::CLinInPlaceEdit()
{
    setFrame(false);
    setAcceptDrops(false);
    // textEdited leaves out setText(), so loading a cell's text in ShowEditCtrl is not reported as
    // a change.
    connect(this, &QLineEdit::textEdited, this, &CLinInPlaceEdit::OnTextEdited);
}

CLinInPlaceEdit *CLinInPlaceEdit::GetInstance()
{
    return TheEditor(s_pLinEdit, [] { return new CLinInPlaceEdit; });
}

void CLinInPlaceEdit::DeleteInstance()
{
    DeleteEditor(s_pLinEdit);
}

bool CLinInPlaceEdit::ShowEditCtrl(unsigned, const QRect &cellRect, QWidget *list, int controlId, int row, int column,
                                   const QString &validChars, const QString &text)
{
    if (!list)
        return false;
    // The cell, the valid characters and the list are replaced before the field is shown, because
    // every later record is built from them. The previous cell's values are gone from here on.
    m_nRow = row;
    m_nColumn = column;
    m_strValidChars = validChars;
    m_strWindowText = text;
    m_bCancel = false;
    m_pList = list;
    PlaceOver(this, list, cellRect);
    framework::SetControlId(this, controlId);
    show();
    setText(m_strWindowText);
    selectAll();
    setFocus(Qt::OtherFocusReason);
    return true;
}

bool CLinInPlaceEdit::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape ||
            k->matches(QKeySequence::Paste)) {
            // Accepting the override makes Qt deliver the key to this field as a normal key press.
            // Otherwise a dialog or menu shortcut on the same key could take it before
            // keyPressEvent sees it.
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CLinInPlaceEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        m_bCancel = true;
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        // Moving the focus is what ends the edit: focusOutEvent then posts the hide.
        if (m_pList)
            m_pList->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        e->accept();
        PasteChecked();
        return;
    }
    // A negative value means no typed character, so such keys go on to the base class, as do codes
    // 3, 8, 22 and 24 even when the set lacks them. With the set "0123456789", typing 7 passes,
    // while x beeps and leaves the text alone.
    const int ch = framework::TypedCharOf(e);
    if (ch >= 0 && !m_strValidChars.isEmpty() && ch != 8 && ch != 3 && ch != 22 && ch != 24 &&
        !m_strValidChars.contains(QChar(ch))) {
        e->accept();
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CLinInPlaceEdit::PasteChecked()
{
    if (m_strValidChars.isEmpty())
        return;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    // All or nothing: with the set "0123456789", "12a" on the clipboard inserts nothing, not "12".
    const QString text = data->text();
    for (QChar c : text) {
        if (!m_strValidChars.contains(c))
            return;
    }
    insert(text);
    // The record carries the whole field, not just the pasted part: "34" pasted at the end of "12"
    // is reported as "1234".
    OnTextEdited(this->text());
}

void CLinInPlaceEdit::contextMenuEvent(QContextMenuEvent *e)
{
    // The standard menu, with its Paste going through the character check.
    QMenu *menu = createStandardContextMenu();
    for (QAction *a : menu->actions()) {
        if (a->objectName() == QLatin1String("edit-paste")) {
            // The built-in connection has to go first, or the action would also paste unchecked.
            a->disconnect();
            connect(a, &QAction::triggered, this, &CLinInPlaceEdit::PasteChecked);
        }
    }
    platform::PopupMenu(menu, e->globalPos());
}

void CLinInPlaceEdit::OnTextEdited(const QString &text)
{
    NmLvDispInfo info;
    info.hwndFrom = m_pList;
    // The record names the editor's identifier here, while ReportChange passes the list's own
    // identifier as the separate argument.
    info.idFrom = framework::ControlId(this);
    info.code = LINLIST_TEXT_CHANGED;
    info.iItem = m_nRow;
    info.iSubItem = m_nColumn;
    info.hasText = true;
    info.text = m_bCancel ? m_strWindowText : text;
    info.cchTextMax = int(info.text.size());
    ReportChange(m_pList, info, m_nRow);
}

void CLinInPlaceEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // A popup such as the context menu takes the focus only for a while, so the field must stay
    // for it.
    if (e->reason() == Qt::PopupFocusReason)
        return;
    // Closed later, as a posted close; nothing more is reported.
    QPointer<CLinInPlaceEdit> self = this;
    platform::PostCall(this, [self] {
        // The focus is tested again when the posted call runs. If the field was shown on another
        // cell in the meantime, it has the focus again and must not be hidden.
        if (self && !self->hasFocus())
            self->hide();
    });
}

// ---- CLinInPlaceCombo

CLinInPlaceCombo::CLinInPlaceCombo()
{
    // This signal also fires for selections made by the program, so code that changes the index
    // itself has to raise m_bFilling around it.
    connect(this, &QComboBox::currentIndexChanged, this, &CLinInPlaceCombo::OnSelectionChanged);
}

CLinInPlaceCombo *CLinInPlaceCombo::GetInstance()
{
    return TheEditor(s_pLinCombo, [] { return new CLinInPlaceCombo; });
}

void CLinInPlaceCombo::DeleteInstance()
{
    DeleteEditor(s_pLinCombo);
}

bool CLinInPlaceCombo::ShowComboCtrl(unsigned, const QRect &cellRect, QWidget *list, int controlId, int row, int column,
                                     const QStringList *entries, const QString &currentText, int currentIndex)
{
    if (!list)
        return false;
    m_nRow = row;
    m_nColumn = column;
    m_bCancel = false;
    m_lstDropDown = entries ? *entries : QStringList();
    // A valid index wins over the text. With three entries, index 3 is out of range and
    // currentText is used if it is not empty.
    if (currentIndex != -1 && currentIndex >= 0 && currentIndex < m_lstDropDown.size())
        m_strWindowText = m_lstDropDown[currentIndex];
    else if (!currentText.isEmpty())
        m_strWindowText = currentText;
    m_pList = list;
    m_rcRequested = cellRect;
    // The combo sits on the cell; the rest of the rectangle is the drop-down's room.
    const int fieldHeight = std::max(fontMetrics().height() + 6, 1);
    PlaceOver(this, list, QRect(cellRect.topLeft(), QSize(cellRect.width(), fieldHeight)));
    // One field height of the rectangle is the combo itself and the rest is rows: 120 pixels with
    // a 20 pixel field gives 120 / 20 - 1 = 5 visible entries, and a small rectangle still gives
    // 1.
    setMaxVisibleItems(std::max(1, cellRect.height() / fieldHeight - 1));
    framework::SetControlId(this, controlId);
    show();
    setFocus(Qt::OtherFocusReason);
    // Raised before clear(), since emptying and refilling a combo moves its index too, and each
    // move would otherwise be reported as the user's choice.
    m_bFilling = true;
    clear();
    addItems(m_lstDropDown);
    // Selected by the program: not a change to report.
    setCurrentIndex(currentIndex);
    m_bFilling = false;
    return true;
}

bool CLinInPlaceCombo::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            e->accept();
            return true;
        }
    }
    return QComboBox::event(e);
}

void CLinInPlaceCombo::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        m_bCancel = true;
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        if (m_pList)
            m_pList->setFocus(Qt::OtherFocusReason);
        return;
    }
    QComboBox::keyPressEvent(e);
}

void CLinInPlaceCombo::OnSelectionChanged(int index)
{
    // A negative index means nothing is selected, so there is no text to report.
    if (m_bFilling || index < 0)
        return;
    NmLvDispInfo info;
    info.hwndFrom = m_pList;
    info.idFrom = framework::ControlId(this);
    info.code = LVN_ENDLABELEDIT;
    info.iItem = m_nRow;
    info.iSubItem = m_nColumn;
    info.hasText = true;
    info.text = m_bCancel ? m_strWindowText : currentText();
    info.cchTextMax = int(info.text.size());
    ReportChange(m_pList, info, m_nRow);
}

void CLinInPlaceCombo::SelectStringSilently(const QString &prefix)
{
    // The first match in list order wins: with "10 On" before "1 Off", the prefix "1" selects "10
    // On". Without a match the selection stays as it was.
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(prefix)) {
            m_bFilling = true;
            setCurrentIndex(i);
            m_bFilling = false;
            return;
        }
    }
}

void CLinInPlaceCombo::showPopup()
{
    // Set before the base call, because opening the list already moves the focus and focusOutEvent
    // must find the flag up.
    m_bPopupOpen = true;
    QComboBox::showPopup();
}

void CLinInPlaceCombo::hidePopup()
{
    QComboBox::hidePopup();
    m_bPopupOpen = false;
    // The list is copied into a guarded pointer of its own, as it may be deleted before the posted
    // call runs. Focusing it takes the focus from the combo, which then hides through
    // focusOutEvent.
    QPointer<QWidget> list = m_pList;
    platform::PostCall(this, [list] {
        if (list)
            list->setFocus(Qt::OtherFocusReason);
    });
}

void CLinInPlaceCombo::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    // Opening the drop-down moves the focus into it (first as a popup, then to its list): the combo stays.
    if (e->reason() == Qt::PopupFocusReason || m_bPopupOpen)
        return;
    QPointer<CLinInPlaceCombo> self = this;
    platform::PostCall(this, [self] {
        if (self && !self->hasFocus())
            self->hide();
    });
}
