// CFrResp: the buttons, menu, keys and list notices of the frame responder dialog. Add Frame and Edit Frame run the
// filter configuration dialog as the trigger frame editor of one row, Response Frame the picker of the transmit
// frame table row that answers it.
#include "automation/ui/FrResp.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/ui/RespTransmit.h"
#include "filters/ui/FliterConfig.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ui/PopupMenu.h"
#include "transmit/ui/EditListCtrl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("CFrResp", text);
}

void Say(const char *text)
{
    platform::MessageService::Show(Tr(text), platform::MsgOk);
}

// Identifier digits of a new line by protocol: the editor's text padded with leading zeros.
QString PaddedIdentifier(const QString &id, const QString &protocol)
{
    int digits = 0;
    if (protocol == QLatin1String("CAN - STD"))
        digits = 3;
    else if (protocol == QLatin1String("CAN - EXT") || protocol == QLatin1String("J1939"))
        digits = 8;
    else if (protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)"))
        digits = 6;
    else if (protocol == QLatin1String("LIN_1x") || protocol == QLatin1String("LIN_2x") ||
             protocol == QLatin1String("J1850 - 1H (VPWM)"))
        digits = 2;
    return id.size() < digits ? QString(digits - id.size(), u'0') + id : id;
}

const char kAnyData[] = "XX XX XX XX XX XX XX XX";

// The responder's "0"/"1"/"2" (bit 0, bit 1, don't care) as the editor's button states (1, 2, 0).
QChar ButtonState(QChar c)
{
    return c == u'0' ? u'1' : c == u'1' ? u'2' : u'0';
}

QString ButtonStates(const QString &digits, bool reversed)
{
    QString out;
    out.reserve(digits.size());
    for (qsizetype i = 0; i < digits.size(); ++i)
        out += ButtonState(digits.at(reversed ? digits.size() - 1 - i : i));
    return out;
}

} // namespace

QString CFrResp::Cell(int row, int column) const
{
    const QTableWidgetItem *item = m_pList->item(row, column);
    return item != nullptr ? item->text() : QString();
}

void CFrResp::SetCell(int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = m_pList->item(row, column))
        item->setText(text);
    else
        m_pList->setItem(row, column, new QTableWidgetItem(text));
}

QList<int> CFrResp::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : m_pList->selectionModel()->selectedIndexes())
        if (!rows.contains(i.row()))
            rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CFrResp::EnableRowButtons(bool on)
{
    m_pResponse->setEnabled(on);
    m_pEdit->setEnabled(on);
    m_pDelete->setEnabled(on);
}

int CFrResp::RunFrameEditor(CFliterConfig &editor)
{
    return editor.DoModal();
}

void CFrResp::OnAddFrame()
{
    CTavorlinApp &app = TheApp();
    if (app.m_dwChannelMask == 0 || app.m_bIoCard != 0) {
        platform::MessageService::ShowId(63159, platform::MsgOk);
        return;
    }
    if (m_pList->rowCount() >= kMaxLines) {
        Say(QT_TRANSLATE_NOOP("CFrResp", "Cannot add more than 32 frames"));
        return;
    }
    const int row = m_pList->rowCount();
    m_pList->insertRow(row);
    for (int c = 0; c < frresp::kColumns; ++c)
        m_pList->setItem(row, c, new QTableWidgetItem(c == 0 ? QString::number(row + 1) : QString()));
    g_nFrRespEditRow = row;
    g_strFrRespEditMode = QStringLiteral("Add");
    g_bFrRespEditExisting = 0;
    int channel = 0;
    const int channels = std::clamp<int>(app.m_nChannelCount, 0, 12);
    for (int k = 0; k < channels; ++k) {
        if ((app.m_dwChannelMask & (1u << k)) != 0 &&
            app.m_astrCardTypeName[k].compare(QLatin1String("VX_IO_DIG-PIC"), Qt::CaseInsensitive) != 0) {
            channel = k;
            break;
        }
    }
    CFliterConfig editor(this);
    editor.m_nChannel = channel;
    editor.m_strFilterNo = QString::number(row + 1);
    const int result = RunFrameEditor(editor);
    g_strFrRespEditMode.clear();
    if (result != CFliterConfig::IDOK || row >= m_pList->rowCount())
        return; // the editor's Cancel has removed the new row
    const QString protocol = editor.m_strProtocol;
    SetCell(row, 1, PaddedIdentifier(editor.m_strFrameId, protocol).toUpper());
    SetCell(row, 2, editor.m_strFrameName);
    SetCell(row, 3, editor.m_strData.isEmpty() ? QString::fromLatin1(kAnyData) : editor.m_strData.toUpper());
    SetCell(row, 4, protocol);
    SetCell(row, 5, editor.m_strRespChannel);
    SetCell(row, 8, QStringLiteral("0"));
    m_pEditList->verticalScrollBar()->setValue(m_pEditList->verticalScrollBar()->value() + 15);
    m_pEnable->setEnabled(true);
}

void CFrResp::OnEditFrame()
{
    g_strFrRespEditMode = QStringLiteral("Edit");
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty()) {
        Say(QT_TRANSLATE_NOOP("CFrResp", "Select Frame for editing."));
        g_strFrRespEditMode.clear();
        return;
    }
    if (selected.size() > 1) {
        Say(QT_TRANSLATE_NOOP("CFrResp", "Select only one Frame for editing."));
        g_strFrRespEditMode.clear();
        return;
    }
    const int row = selected.first();
    if (Cell(row, 0).isEmpty()) {
        g_strFrRespEditMode.clear();
        return;
    }
    const CTavorlinApp &app = TheApp();
    const QString channelName = Cell(row, 5);
    int channel = 0;
    const int channels = std::clamp<int>(app.m_nChannelCount, 0, 12);
    for (int k = 0; k < channels && channel == 0; ++k)
        if (g_astrChannelNames[k] == channelName)
            channel = k + 1;
    if (channel == 0) {
        Say(QT_TRANSLATE_NOOP("CFrResp", "Select the channel."));
        g_strFrRespEditMode.clear();
        return;
    }
    m_nEditChannel = uint32_t(channel);
    m_nEditRow = uint32_t(row);
    g_nFrRespEditRow = row;

    CFliterConfig editor(this);
    editor.m_strFrameName = Cell(row, 2);
    editor.m_strProtocol = Cell(row, 4);
    // The editor reads the stored hexadecimal text in either base; the identifier states go with it, so that a
    // mixed nibble ("Y") keeps its pattern.
    editor.m_strFrameId = Cell(row, 1);
    editor.m_strIdBitStates = ButtonStates(Cell(row, 9), true);
    const bool bitLevel = Cell(row, 12).trimmed().toInt() == 1;
    editor.m_strDataBitStates = ButtonStates(Cell(row, bitLevel ? 10 : 11), false);
    editor.m_bRespHex = Cell(row, 13).trimmed().toInt();
    editor.m_nChannel = channel - 1;
    editor.m_strFilterNo = Cell(row, 0);
    g_nFrRespEditLevel = uint32_t(Cell(row, 12).trimmed().toInt());
    g_bFrRespEditExisting = 1;
    const int result = RunFrameEditor(editor);
    g_bFrRespEditExisting = 0;
    g_strFrRespEditMode.clear();
    if (result == CFliterConfig::IDOK && row < m_pList->rowCount()) {
        SetCell(row, 1, editor.m_strFrameId.toUpper());
        SetCell(row, 2, editor.m_strFrameName);
        SetCell(row, 4, editor.m_strProtocol);
        SetCell(row, 3, editor.m_strData.isEmpty() ? QString::fromLatin1(kAnyData) : editor.m_strData.toUpper());
        SetCell(row, 5, editor.m_strRespChannel);
    }
    const bool any = !SelectedRows().isEmpty();
    m_pEdit->setEnabled(any);
    m_pDelete->setEnabled(any);
}

void CFrResp::OnResponseFrame()
{
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty()) {
        Say(QT_TRANSLATE_NOOP("CFrResp", "Select Frame for linking to TFT."));
        return;
    }
    if (selected.size() > 1) {
        Say(QT_TRANSLATE_NOOP("CFrResp", "Select only one Frame for linking to TFT."));
        return;
    }
    const int row = selected.first();
    g_nFrRespEditRow = row;
    const QString kind = Cell(row, 6);
    if (kind == QLatin1String("Line#")) {
        g_strFrRespLinkKind = QStringLiteral("Line");
    } else if (kind == QLatin1String("HotKey")) {
        g_strFrRespLinkKind = QStringLiteral("Ctrl");
    } else {
        Say(QT_TRANSLATE_NOOP("CFrResp", "Select Line No or Hot Key as link."));
        return;
    }
    COzmGlobalsMgr::GetInstance()->m_bPickerFromInPlace = 0;
    {
        CRespTransmit picker(this);
        picker.DoModal();
    }
    EnableRowButtons(!SelectedRows().isEmpty());
}

void CFrResp::OpenLinkedLine(const QModelIndex &cell)
{
    // The Line/Hot Key cell's choices are the transmit table's lines or hot keys: the picker of Response Frame.
    if (!cell.isValid() || cell.column() != 7 || Cell(cell.row(), 5).isEmpty() || Cell(cell.row(), 6).isEmpty())
        return;
    OnResponseFrame();
}

void CFrResp::OnClickList()
{
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty()) {
        EnableRowButtons(false);
        return;
    }
    const int row = selected.first();
    m_pResponse->setEnabled(!Cell(row, 5).isEmpty() && !Cell(row, 6).isEmpty());
    m_pEdit->setEnabled(true);
    m_pDelete->setEnabled(true);
    if (selected.size() >= 2) {
        m_pEdit->setEnabled(false);
        m_pResponse->setEnabled(false);
    }
}

void CFrResp::OnItemChangedList()
{
    m_pEdit->setEnabled(true);
    m_pDelete->setEnabled(true);
}

void CFrResp::OnDblClkList()
{
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty()) {
        if (g_bMonitoringStopped != 0)
            OnAddFrame();
        return;
    }
    const int row = selected.first();
    if (Cell(row, 5).isEmpty() || Cell(row, 6).isEmpty())
        return;
    const QString link = Cell(row, 7).remove(u'"').trimmed();
    if (!link.isEmpty())
        OnEditFrame();
    else
        OnResponseFrame();
}

QMenu *CFrResp::MakeContextMenu()
{
    auto *menu = new QMenu(Tr("Frame Resp"), this);
    struct Item {
        const char *text;
        QPushButton *button;
        void (CFrResp::*run)();
    };
    const Item items[] = {
        {QT_TRANSLATE_NOOP("CFrResp", "Add Frame"), nullptr, &CFrResp::OnAddFrame},
        {QT_TRANSLATE_NOOP("CFrResp", "Delete Frame"), m_pDelete, &CFrResp::OnDeleteFrame},
        {QT_TRANSLATE_NOOP("CFrResp", "Edit Frame"), m_pEdit, &CFrResp::OnEditFrame},
        {QT_TRANSLATE_NOOP("CFrResp", "Response Frame"), m_pResponse, &CFrResp::OnResponseFrame},
    };
    for (const Item &item : items) {
        QAction *action = menu->addAction(Tr(item.text));
        action->setEnabled(item.button == nullptr || item.button->isEnabled());
        const auto run = item.run;
        connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
    }
    return menu;
}

void CFrResp::OnContextMenu(const QPoint &globalPos)
{
    QMenu *menu = MakeContextMenu();
    platform::PopupMenu(menu, globalPos);
}

bool CFrResp::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("46"));
    return true;
}

long CFrResp::OnListNotify(int, const NmLvDispInfo &info)
{
    return CEditListCtrl::Reflect(info);
}

void CFrResp::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    CEndableDialog::keyPressEvent(event);
}

bool CFrResp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pEditList && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // F2 and Alt+Down open the editor of the current cell as a click on it does.
        const bool open = (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) ||
                          (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier) != 0);
        if (open && m_pEditList->currentIndex().isValid()) {
            const QModelIndex cell = m_pEditList->currentIndex();
            m_pEditList->OnLButtonDown(m_pEditList->visualRect(cell).center()); // its press opens a picker too
            return true;
        }
        // Return in the list is no OK: the dialog closes through its button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        if (key->key() == Qt::Key_Delete && (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == 0) {
            OnDeleteFrame();
            return true;
        }
    }
    if (watched == m_pEditList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        OnDblClkList();
        return true;
    }
    return CEndableDialog::eventFilter(watched, event);
}
