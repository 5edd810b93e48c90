// The filter table's row commands: adding a frame or engineering-value filter, editing the selected row in the
// dialog of its kind, deleting rows, and the list's clicks and keys.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "filters/ui/TrigEnggVal.h"
#include "filters/FilterBankRows.h"
#include "filters/FilterRowTexts.h"
#include "filters/ui/FliterConfig.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/MessageService.h"
#include "transmit/ui/EditListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>

#include <algorithm>

using filters::kFilterChannels;
using filters::kFilterColumns;

namespace {

// Being a free function, this has no tr() of its own, so it looks texts up under the dialog's
// class name, the context its other strings use.
QString Tr(const char *text)
{
    return QCoreApplication::translate("CRxFrmFltTable", text);
}

// Mirror of TextsIntoDialog: a text added to one of them must be added to the other, or an edit
// would lose it. The filter number is left out because callers pass it on separately.
filters::FrameFilterTexts TextsOfDialog(const CFliterConfig &d)
{
    filters::FrameFilterTexts t;
    t.name = d.m_strFilterName;
    t.frameId = d.m_strFrameId;
    t.data = d.m_strData;
    t.selLevel = d.m_strSelLevel;
    t.protocol = d.m_strProtocol;
    t.frameData = d.m_strFrameData;
    t.msgMask = d.m_strMsgMask;
    t.dataStr = d.m_strDataStr;
    t.dataMask = d.m_strDataMask;
    t.bitNib = d.m_strBitNib;
    t.hexDec = d.m_strHexDec;
    t.dataBitStates = d.m_strDataBitStates;
    t.idBitStates = d.m_strIdBitStates;
    return t;
}

// The number comes straight from column 0, the other texts through the row parser.
// QStringList::value gives an empty string for a column the row does not have.
void TextsIntoDialog(const QStringList &row, CFliterConfig &d)
{
    const filters::FrameFilterTexts t = filters::FrameFilterTextsOfRow(row);
    d.m_strFilterNo = row.value(0);
    d.m_strFilterName = t.name;
    d.m_strFrameId = t.frameId;
    d.m_strData = t.data;
    d.m_strSelLevel = t.selLevel;
    d.m_strProtocol = t.protocol;
    d.m_strFrameData = t.frameData;
    d.m_strMsgMask = t.msgMask;
    d.m_strDataStr = t.dataStr;
    d.m_strDataMask = t.dataMask;
    d.m_strBitNib = t.bitNib;
    d.m_strHexDec = t.hexDec;
    d.m_strDataBitStates = t.dataBitStates;
    d.m_strIdBitStates = t.idBitStates;
}

} // namespace

// Raw texts of column 0, in list order, from which NextFilterNumber works out the number of a new
// filter.
QStringList CRxFrmFltTable::NumberColumn() const
{
    QStringList numbers;
    for (int r = 0; r < m_pRows->rowCount(); ++r)
        numbers << m_pList->CellText(r, 0);
    return numbers;
}

// The copy has kFilterColumns entries even where cells are empty. Editing works on this copy and
// puts it back with SetListRow, so a cancelled or refused edit leaves the list as it was.
QStringList CRxFrmFltTable::RowOfList(int r) const
{
    QStringList row;
    for (int c = 0; c < kFilterColumns; ++c)
        row << m_pList->CellText(r, c);
    return row;
}

// Existing items are reused, so whatever else is set on them survives a change of text. A row
// shorter than the table blanks the remaining cells.
void CRxFrmFltTable::SetListRow(int r, const QStringList &row)
{
    for (int c = 0; c < kFilterColumns; ++c) {
        if (QStandardItem *item = m_pRows->item(r, c))
            item->setText(row.value(c));
        else
            m_pRows->setItem(r, c, new QStandardItem(row.value(c)));
    }
}

// Channels count from 1 here. A number outside the range, such as the 0 ComboChannel gives when it
// names no channel, leaves the list as it stands.
void CRxFrmFltTable::RefreshChannel(int n)
{
    if (n < 1 || n > kFilterChannels)
        return;
    SelectChannel(n);
    LoadListFromChannel(n);
}

// Call this once a change is certain, after the checks that can still refuse it. The mask is OR-ed
// so that change bits set elsewhere stay set.
void CRxFrmFltTable::MarkTableChanged()
{
    CTavorlinApp &app = TheApp();
    m_bSaved = 0;
    app.m_nFilterDataSaveStatus = 1;
    app.m_wChangeMask |= 2;
    app.m_bConfigSaved = 0;
}

// Returns true when the name was refused; the user has then been told, and the caller must not
// write the row.
bool CRxFrmFltTable::RefuseSectionName(const QString &name)
{
    if (!filters::IsFilterSectionName(name))
        return false;
    platform::MessageService::Show(
        Tr("The filter name \"%1\" is the heading of a channel in the filter table file. Choose another name.")
            .arg(name),
        platform::MsgOk | platform::MsgIconWarning);
    return true;
}

void CRxFrmFltTable::OnFrameFilter()
{
    CTavorlinApp &app = TheApp();
    // One bit per channel in the low twelve bits; higher bits do not count, so a mask of 0x1000 is
    // treated as no channel at all.
    if ((app.m_nChannelMask & 0xFFFu) == 0) {
        platform::MessageService::ShowId(63240, platform::MsgOk);
        return;
    }
    // Number and limit are settled before the dialog opens, so nobody fills in a filter that
    // cannot be added.
    const int rows = m_pRows->rowCount();
    const int number = filters::NextFilterNumber(NumberColumn());
    if (filters::FilterRowLimitReached(number, rows)) {
        platform::MessageService::ShowId(63648, platform::MsgOk);
        return;
    }
    CFliterConfig dlg;
    dlg.m_strFilterNo = QString::number(number);
    const QString text = m_pChannel->currentIndex() >= 0 ? m_pChannel->currentText() : QString();
    // ComboChannel counts from 1 with 0 for none, the dialog counts from 0: channel 3 is passed as
    // 2. Without a named channel the one shown last stays in force.
    if (const int n = ComboChannel(); n != 0) {
        g_nShownFilterChannel = n;
        dlg.m_nChannel = n - 1;
        dlg.m_nFilterChannel = n - 1;
    }
    dlg.m_strChannelName = text;
    m_bEditingRow = 0;
    dlg.DoModal();
    m_pEdit->setEnabled(false);
    m_pDelete->setEnabled(false);
    if (dlg.m_bCancelled != 0)
        return;
    filters::FrameFilterTexts texts = TextsOfDialog(dlg);
    if (RefuseSectionName(texts.name))
        return;
    MarkTableChanged();
    if (rows == 0) {
        m_pSave->setEnabled(true);
        m_pClear->setEnabled(true);
    }
    // The old count is also the index of the new last row: with 4 rows the model grows to 5 and
    // row 4 is filled.
    m_pRows->setRowCount(rows + 1);
    SetListRow(rows, filters::NewFrameFilterRow(number, std::move(texts)));
    RefreshChannel(g_nShownFilterChannel);
}

// The condition travels in the shared exchange record, not in the dialog: CTrigEnggVal reads it on
// opening and writes it on OK, and the new row is built from it here.
void CRxFrmFltTable::OnFilterOnEngValue()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (m_bExchangeHoldsCancelledEdit) {
        // A new filter starts empty, not from the condition of a row whose edit was cancelled.
        store->m_EngValSignal = EngValFilterExchange();
        m_bExchangeHoldsCancelledEdit = false;
    }
    CTrigEnggVal dlg;
    // Must be set before exec, because the dialog reads it on opening to choose between filter and
    // trigger mode. It is cleared straight afterwards so that the next trigger dialog does not
    // open as a filter.
    store->m_bEngValForFilter = 1;
    // The dialog adds one to this when it has to invent a name: with 3 rows it offers "EngVal
    // Filter 4".
    dlg.m_nFilterNumber = m_pRows->rowCount();
    dlg.m_nFilterChannelPos = m_pChannel->currentIndex();
    store->m_bEngValFilterEditing = 0;
    const int result = dlg.exec();
    store->m_bEngValForFilter = 0;
    if (result == QDialog::Accepted) {
        const int rows = m_pRows->rowCount();
        const int number = filters::NextFilterNumber(NumberColumn());
        if (filters::FilterRowLimitReached(number, rows)) {
            // The refused condition stays in the record: the next command offers it again.
            platform::MessageService::ShowId(63648, platform::MsgOk);
            return;
        }
        const EngValFilterExchange &x = store->m_EngValSignal;
        if (RefuseSectionName(
                QString::fromUtf8(x.uchFilterName, qsizetype(strnlen(x.uchFilterName, sizeof x.uchFilterName)))))
            return; // kept likewise, for the name to be changed
        MarkTableChanged();
        m_pEdit->setEnabled(false);
        m_pDelete->setEnabled(false);
        if (rows == 0) {
            m_pSave->setEnabled(true);
            m_pClear->setEnabled(true);
        }
        m_pRows->setRowCount(rows + 1);
        SetListRow(rows, filters::NewEngValFilterRow(number, x));
    }
    // A cancelled dialog gets here too, so the next new filter starts from an empty record. The
    // two refusals above return earlier to keep theirs.
    store->m_EngValSignal = EngValFilterExchange();
    RefreshChannel(g_nShownFilterChannel);
}

// Column 14 holds the kind of the row: "1" opens the frame dialog, "2" the engineering-value
// dialog, and another text opens nothing. With several rows selected a message is shown and none
// is edited.
void CRxFrmFltTable::OnEditFilter()
{
    QList<int> selected;
    for (const QModelIndex &index : m_pList->selectionModel()->selectedRows())
        selected << index.row();
    std::sort(selected.begin(), selected.end());
    if (selected.size() > 1)
        platform::MessageService::ShowId(63362, platform::MsgOk);
    if (selected.size() == 1) {
        const int r = selected.first();
        const QString kind = m_pList->CellText(r, 14);
        if (kind == QLatin1String("1"))
            EditFrameRow(r);
        else if (kind == QLatin1String("2"))
            EditEngValRow(r);
    }
    m_bSaved = 0;
    m_pEdit->setEnabled(false);
    m_pDelete->setEnabled(false);
}

// A row without a number is not a filter and is left alone. Otherwise the row is rewritten only if
// the dialog is confirmed and the name accepted.
void CRxFrmFltTable::EditFrameRow(int r)
{
    QStringList row = RowOfList(r);
    if (row.value(0).isEmpty())
        return;
    CFliterConfig dlg;
    TextsIntoDialog(row, dlg);
    if (m_pChannel->currentIndex() >= 0)
        g_nShownFilterChannel = ComboChannel();
    dlg.m_nChannel = g_nShownFilterChannel - 1;
    dlg.m_nFilterChannel = g_nShownFilterChannel - 1;
    dlg.m_strChannelName = m_pChannel->currentText();
    m_bEditingRow = 1;
    dlg.DoModal();
    if (dlg.m_bCancelled == 0) {
        const filters::FrameFilterTexts texts = TextsOfDialog(dlg);
        if (!RefuseSectionName(texts.name)) {
            filters::WriteFrameFilterRow(row, dlg.m_strFilterNo, texts);
            SetListRow(r, row);
            MarkTableChanged();
        }
    }
    // Done after OK and cancel alike, to match the Edit and Delete buttons that OnEditFilter turns
    // off next.
    m_pList->selectionModel()->select(m_pList->model()->index(r, 0),
                                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

// The row is unpacked into the exchange record, edited there by the dialog, and packed back into
// the same list row.
void CRxFrmFltTable::EditEngValRow(int r)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    QStringList row = RowOfList(r);
    CTrigEnggVal dlg;
    store->m_bEngValFilterEditing = 1;
    store->m_bEngValForFilter = 1;
    dlg.m_nFilterChannelPos = m_pChannel->currentIndex();
    // Has to come before exec, since the dialog fills its controls from this record while opening.
    filters::FillEngValRecordFromRow(row, store->m_EngValSignal);
    const int result = dlg.exec();
    store->m_bEngValForFilter = 0;
    if (result != QDialog::Accepted) {
        // The record still holds this row's condition; the mark makes OnFilterOnEngValue empty it
        // before offering a new filter.
        m_bExchangeHoldsCancelledEdit = true;
        return;
    }
    const EngValFilterExchange &x = store->m_EngValSignal;
    if (!RefuseSectionName(
            QString::fromUtf8(x.uchFilterName, qsizetype(strnlen(x.uchFilterName, sizeof x.uchFilterName))))) {
        filters::WriteEngValFilterRow(row, x);
        SetListRow(r, row);
        MarkTableChanged();
    }
    // Also reached when the name was refused: the edit is then dropped and the row keeps its old
    // texts.
    store->m_EngValSignal = EngValFilterExchange();
}

// The first selected row that has a number decides. A click beside the rows, or a selection of
// unnumbered rows, turns Edit and Delete off.
void CRxFrmFltTable::OnClickFilterList(bool onRow)
{
    if (onRow) {
        for (int r = 0; r < m_pRows->rowCount(); ++r) {
            if (!m_pList->selectionModel()->isRowSelected(r, QModelIndex()))
                continue;
            if (m_pList->CellText(r, 0).isEmpty())
                continue;
            m_pEdit->setEnabled(true);
            m_pDelete->setEnabled(true);
            m_pSave->setEnabled(true);
            m_pClear->setEnabled(true);
            CTavorlinApp &app = TheApp();
            app.m_nFilterDataSaveStatus = 1;
            app.m_wChangeMask |= 2;
            app.m_bConfigSaved = 0;
            return;
        }
    }
    m_pEdit->setEnabled(false);
    m_pDelete->setEnabled(false);
}

bool CRxFrmFltTable::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::asprintf("%d", 42));
    return false;
}

void CRxFrmFltTable::OnDeleteFilter()
{
    CTavorlinApp &app = TheApp();
    app.m_nFilterDataSaveStatus = 1;
    app.m_wChangeMask |= 2;
    app.m_bConfigSaved = 0;
    if (m_pRows->rowCount() == 0) {
        platform::MessageService::ShowId(63646, platform::MsgOk);
        return;
    }
    QList<int> selected;
    for (const QModelIndex &index : m_pList->selectionModel()->selectedRows())
        selected << index.row();
    if (selected.isEmpty()) {
        platform::MessageService::ShowId(63265, platform::MsgOk);
        return;
    }
    // Removing from the bottom up keeps the remaining indices valid: with rows 2 and 5 selected,
    // removing 2 first would turn 5 into 4.
    std::sort(selected.begin(), selected.end(), std::greater<int>());
    for (int r : selected)
        m_pRows->removeRow(r);
    // After the descending sort the last entry is the smallest index, the place where the
    // selection is put back.
    const int topmost = selected.last();
    if (m_pRows->rowCount() == 0) {
        m_pEdit->setEnabled(false);
        m_pDelete->setEnabled(false);
        m_pClear->setEnabled(false);
    }
    // The channel named in the combo wins; without one the last known first channel is used.
    const int named = ComboChannel();
    if (named != 0)
        g_nFirstFilterChannel = named;
    const int n = g_nFirstFilterChannel;
    QVector<QStringList> rows = ListRows();
    if (n >= 1 && n <= kFilterChannels)
        filters::SetFilterChannelRows(m_astrTable[n - 1], rows);
    // With no channel known the remaining rows are shown again whole from the list itself, renumbered.
    ShowRows(rows, true);
    m_pList->clearSelection();
    // The row that moved up into the gap is selected: deleting row 2 of 5 selects the new row 2.
    // Deleting the last one, row 4, leaves a count of 4, so row 3 is taken.
    const int count = m_pRows->rowCount();
    if (topmost < count) {
        m_pList->selectionModel()->select(m_pList->model()->index(topmost, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_pList->setFocus();
    } else if (topmost > 0 && count > 0) {
        m_pList->selectionModel()->select(m_pList->model()->index(topmost - 1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    m_bSaved = 0;
    m_pEdit->setEnabled(false);
    m_pDelete->setEnabled(false);
    m_pSave->setEnabled(true);
}

// Item view editors are children of the viewport, so focus on a descendant of it means a cell is
// being edited.
bool CRxFrmFltTable::InPlaceEditorHasFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus != nullptr && focus != m_pList && m_pList->viewport()->isAncestorOf(focus);
}

bool CRxFrmFltTable::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Delete with Ctrl or Shift is passed on. Plain Delete is consumed even when an editor has
        // the focus and no row is removed.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == 0) {
            // An open in-place choice keeps the key: deleting rows under it would let it write into another row.
            if (!InPlaceEditorHasFocus())
                OnDeleteFilter();
            return true;
        }
        if (key->key() == Qt::Key_F1) {
            OnHelpInfo();
            return true;
        }
    }
    if (watched == m_pList->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // The press has selected; the release of a double click's second press is no click of its own.
            if (m_bDoubleClickRelease) {
                m_bDoubleClickRelease = false;
                return false;
            }
            // The event position is relative to the viewport, which is what indexAt expects; an
            // invalid index means the click fell beside the rows.
            OnClickFilterList(m_pList->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid());
            return false;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Qt sends press, release, double click, release. The mark is set before the handler
            // runs so that it is there whenever that second release arrives, and returning true
            // keeps the view from acting on the double click itself.
            m_bDoubleClickRelease = true;
            OnDblclkFilterList();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
