// The database frame editor's commit of a panel's value, its keys, its close path and what it hands back, the
// reload for another embedded id, the panel's Cancel and the help key.
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NamedItems.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/DbEdit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>

using namespace tft;

namespace {

DbEditRunner s_runner;

void ResetRunner()
{
    s_runner = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRunner);

std::optional<QString> TextOf(const QLineEdit *edit)
{
    return edit == nullptr || edit->text().isEmpty() ? std::nullopt : std::optional<QString>(edit->text());
}

} // namespace

bool CDbEdit::TakeOutcome(const EncodeOutcome &out, QLineEdit *edit)
{
    if (out.message == 0)
        return true;
    platform::MessageService::ShowId(out.message);
    switch (out.message) {
    case kMsgBadAsciiCharacter: break; // the text and the focus stay
    case kMsgBadBcdCharacter:
    case kMsgFillValue:
    case kMsgNoScaling: edit->setFocus(); break;
    default:
        edit->clear();
        edit->setFocus();
        break;
    }
    return false;
}

void CDbEdit::OnEditorOk()
{
    g_bTftChanged = 1;
    // The value goes to the parameter whose panel is open, wherever the list's focus has moved since.
    const int r = m_nSelRow;
    if (m_panel == Panel::kNone || r < 0 || size_t(r) >= m_frame.Params().size()) {
        m_strData = m_frame.PackedData();
        CloseEditor();
        return;
    }
    switch (m_panel) {
    case Panel::kEnum: {
        const QList<QListWidgetItem *> selected = m_lbInterpretations->selectedItems();
        if (!selected.isEmpty())
            m_frame.CommitEnumerated(r, selected.first()->text());
        break;
    }
    case Panel::kBitmap: {
        const QList<QListWidgetItem *> name = m_lbBitNames->selectedItems();
        const QList<QListWidgetItem *> state = m_lbBitStates->selectedItems();
        if (!name.isEmpty() && !state.isEmpty())
            m_frame.CommitBitmapped(r, name.first()->data(Qt::UserRole).toInt(), state.first()->text());
        break;
    }
    case Panel::kAscii:
    case Panel::kBcd:
        if (!TakeOutcome(m_frame.CommitText(r, m_edText->text()), m_edText))
            return;
        break;
    case Panel::kScaled:
        if (!TakeOutcome(m_frame.CommitScaled(r, m_edValue->text(), TextOf(m_edLowerLimit), TextOf(m_edUpperLimit)),
                         m_edValue))
            return;
        break;
    case Panel::kSfp:
        if (!TakeOutcome(m_frame.CommitSfp(r, m_edValue->text()), m_edValue))
            return;
        break;
    case Panel::kNone: break;
    }
    if (QTreeWidgetItem *item = m_lcParams->topLevelItem(r))
        item->setText(1, m_frame.Params()[size_t(r)].strValue);
    m_strData = m_frame.PackedData();
    CloseEditor();
}

void CDbEdit::OnEditorCancel()
{
    CloseEditor();
    m_lcParams->setEnabled(true);
}

void CDbEdit::OnSelchangeEmbeddedId()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CloseEditor();
    m_nSelRow = -1;
    // The same bits, read through the chosen embedded id's map.
    bool whole = false;
    const uint32_t page = m_cbEmbeddedId->currentText().toUInt(&whole, 16);
    m_frame.LoadMap(whole ? m_frame.MapOfEmbeddedId(page) : m_frame.MapForOpening(std::nullopt));
    ShowParams();
    m_strEmbeddedId = m_cbEmbeddedId->currentText();
    QApplication::restoreOverrideCursor();
}

void CDbEdit::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::fromLatin1(kHelpTopic));
}

void CDbEdit::OnClose()
{
    // A value still in an open panel is committed; a refused one has shown its message and is dropped.
    if (m_panel != Panel::kNone)
        OnEditorOk();
    CloseEditor();
    m_strData = m_frame.PackedData();
    m_strFrameType = framework::CurrentName(m_cbFrameType);
    CTavorlinApp &app = TheApp();
    app.m_bTftEdited = 1;
    app.m_wChangeMask |= kTftChangeBit;
    COzmGlobalsMgr::GetInstance()->m_bRowEditedManually = 0;
    m_bClosed = true;
}

void CDbEdit::OnCloseButton()
{
    g_bConfigModified = 1;
    OnClose();
    accept();
}

void CDbEdit::done(int result)
{
    m_bEnding = true;
    COzmDialog::done(result);
}

void CDbEdit::closeEvent(QCloseEvent *event)
{
    // The close box runs the close path; the dialog then ends as cancelled.
    if (!m_bEnding)
        OnClose();
    COzmDialog::closeEvent(event);
}

void CDbEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    // Escape ends the dialog without the close path: the row keeps its data.
    COzmDialog::keyPressEvent(event);
}

bool CDbEdit::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (w == nullptr || m_bEnding || (w != this && !isAncestorOf(w)))
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (m_panel != Panel::kNone) {
            OnEditorOk();
        } else {
            OnClose();
            accept();
        }
        return true;
    }
    if (m_panel == Panel::kNone || w != m_lcParams->viewport())
        return false;
    // While a panel is open the list's selection and focus stay with its parameter; a double click still opens
    // the panel of the parameter under the mouse.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        return mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QModelIndex index = m_lcParams->indexAt(mouse->position().toPoint());
        if (index.isValid()) {
            m_lcParams->setCurrentIndex(index);
            OnDblclkParamList();
        }
        return true;
    }
    return false;
}

void SetDbEditRunner(DbEditRunner runner)
{
    s_runner = std::move(runner);
}

DbEditResult EditRowWithDatabase(const RowTexts &row, int rowIndex)
{
    CDbEdit dialog(row, rowIndex);
    if (!dialog.OnInitDialog())
        return dialog.Result();
    if (s_runner)
        s_runner(dialog);
    else
        dialog.exec();
    return dialog.Result();
}
