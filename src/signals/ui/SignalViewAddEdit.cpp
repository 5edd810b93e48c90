// The signal monitor's Add New Signal, Edit Signal and Display Format commands, their states and the "Signal
// Monitor" menu that offers them.
#include "signals/ui/SignalView.h"

#include "app/CmdUI.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "monitor/SignalGraphSampling.h"
#include "platform/MessageService.h"
#include "platform/ui/PopupMenu.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalMonitorDialogs.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {
// Joins signal and frame acronym with "<>", so "Speed" and "Frame1" give "Speed<>Frame1".
// OnEditSignal takes this text apart again at its first "<>" and looks the record up by the two
// halves, so both places must keep the same separator.
QString ManualLabel(const ManualSignalRecord &r)
{
    return r.strSignalAcronym + QStringLiteral("<>") + r.strFrameAcronym;
}

void MarkChanged()
{
    TheApp().m_bSignalListChanged = 1;
    TheApp().m_bConfigSaved = 0;
}

// The low 12 bits of the mask stand for channels 1 to 12; higher bits are ignored, so a mask of
// 0x1000 still counts as no channel.
bool NoChannelConfigured()
{
    return (TheApp().m_nChannelMask & 0xFFFu) == 0;
}
} // namespace

// A nonzero g_bOffline means monitoring is stopped. The row limit is tested again in
// OnAddNewSignal, which tells the user about it.
bool CSignalView::CanAddNewSignal() const
{
    return g_bOffline != 0 && !NoChannelConfigured() && RowCount() < kMaxRows;
}

// Runs the dialog on a member structure, turns the result into a manual record, a list row and an
// entry in each per-row table, all under the same row number. Cancelling, or a channel outside
// 1..12, adds nothing. The limit test at the top keeps that row number below kMaxRows.
void CSignalView::OnAddNewSignal()
{
    if (RowCount() == kMaxRows) {
        platform::MessageService::Show(tr("More than 50 signals cannot be added."),
                                       platform::MsgOk | platform::MsgIconWarning);
        return;
    }
    AddNewSignalMembers dlg;
    dlg.m_bEditMode = 0;
    // State texts travel through this application-wide list, not through the dialog members. They
    // are copied into the record for data types 6 and 9, and the list is emptied at the end on OK
    // and Cancel alike, so nothing carries over to the next dialog.
    auto &scratch = TheApp().m_aScratchInterpretations;
    if (SignalMonitorDialogs().RunAddNewSignal(this, dlg) == signal_dialogs::IDOK && dlg.m_nChannel >= 1 &&
        dlg.m_nChannel <= 12) {
        // Taken before the insertion, so it is the index of the new last row: with 7 rows it is 7,
        // and RowCount() is 8 once InsertRow has run.
        const int row = RowCount();
        ManualSignalRecord r;
        r.nFrameId = dlg.m_dwFrameId;
        r.strFrameAcronym = dlg.m_strFrameAcronym;
        r.strSignalAcronym = dlg.m_strSignalAcronym;
        r.strUnit = dlg.m_strUnit;
        r.nProtocol = dlg.m_nProtocol;
        r.nDataType = dlg.m_nDataType;
        r.nByteOrder = dlg.m_nByteOrder;
        r.nStartByte = dlg.m_nStartByte;
        r.nStartBit = dlg.m_nStartBit;
        r.nLength = dlg.m_nLength;
        // The dialog works in double but the record stores float, which keeps about seven
        // significant digits: 16777217 is stored as 16777216.
        r.fLowerLimit = float(dlg.m_dLowerLimit);
        r.fUpperLimit = float(dlg.m_dUpperLimit);
        r.fOffset = float(dlg.m_dOffset);
        r.fResolution = float(dlg.m_dResolution);
        r.nEmbeddedId = 0;
        r.nRowNo = row;
        // Must agree with the ":6" put into the DF cell below, because ReloadSignalDefinitions
        // rebuilds that cell from nDataFormat and strFractDisplay.
        r.strFractDisplay = QStringLiteral("6");
        if (r.nDataType == 9 || r.nDataType == 6)
            r.aInterpretations = scratch;
        const int format = DefaultDisplayFormat(r.nDataType);
        r.nDataFormat = uint32_t(format);
        // Data, Living Sign and Valid are left empty; they have no content until a frame is
        // decoded for the row.
        QStringList cells(8);
        cells[Signal] = ManualLabel(r);
        cells[Channel] = g_astrChannelNames[dlg.m_nChannel - 1];
        cells[Protocol] = SignalProtocolName(r.nProtocol);
        cells[Manual] = QStringLiteral("1");
        cells[DF] = QString::number(format) + QStringLiteral(":6");
        AppendManualSignal(int(dlg.m_nChannel) - 1, r);
        InsertRow(row, cells);
        MarkChanged();
        // The new row's entries of the per-row tables.
        CTavorlinApp &app = TheApp();
        app.m_aSignalGraphRows[row] = {cells[Signal], r.nProtocol, dlg.m_nChannel, 0, 0.0};
        app.m_aSignalNameRows[row] = {cells[Signal], r.nProtocol, dlg.m_nChannel};
        app.m_aSignalRowMatch[row] = {r.nFrameId, r.nProtocol, dlg.m_nChannel, 0, 0, row, 0, 0};
        // Assigning a fresh SignalRowFrame drops whatever the slot held for an earlier row with
        // this index. The identifier, protocol and channel then say which frames belong to the new
        // row.
        SignalRowFrame &slot = g_aSignalRowFrames[row];
        slot = SignalRowFrame();
        slot.nIdentifier = r.nFrameId;
        slot.nProtocol = r.nProtocol;
        slot.nChannel = dlg.m_nChannel;
        // Set after InsertRow so that the count includes the new row; the graph rows are keyed
        // last, when their entries are filled in.
        app.m_nSignalRows = uint32_t(RowCount());
        signal_graph::KeyGraphRows();
    }
    scratch.clear();
}

bool CSignalView::CanEditSignal() const
{
    return SelectedRows().size() == 1 && Cell(g_nSignalViewSelRow, Manual) == QLatin1String("1");
}

// Finds the manual record through the texts of the picked row, then writes the dialog's values
// into that same record, so its place in the list and its row number stay. Cancel, an unknown
// channel or no matching record leaves the row and the record as they were.
void CSignalView::OnEditSignal()
{
    const int row = g_nSignalViewSelRow;
    auto &scratch = TheApp().m_aScratchInterpretations;
    const QString label = Cell(row, Signal);
    // For "Speed<>Frame1" split is 5: left(5) gives "Speed" and mid(7) gives "Frame1". Without a
    // separator the whole label is the signal acronym and the frame acronym is empty.
    const int split = label.indexOf(QStringLiteral("<>"));
    AddNewSignalMembers dlg;
    dlg.m_bEditMode = 1;
    dlg.m_strSignalAcronym = split >= 0 ? label.left(split) : label;
    dlg.m_strFrameAcronym = split >= 0 ? label.mid(split + 2) : QString();
    dlg.m_nChannel = SignalLastChannelOfName(Cell(row, Channel));
    dlg.m_nProtocol = SignalProtocolCode(Cell(row, Protocol));
    // The dialog may overwrite these members, so the old values are kept aside; the record is
    // still filed under them when the search runs.
    const QString signalAcronym = dlg.m_strSignalAcronym;
    const QString frameAcronym = dlg.m_strFrameAcronym;
    const uint32_t channel = dlg.m_nChannel;
    const uint32_t protocol = dlg.m_nProtocol;
    ManualSignalRecord *r = nullptr;
    if (SignalMonitorDialogs().RunAddNewSignal(this, dlg) == signal_dialogs::IDOK && channel >= 1 && channel <= 12)
        for (ManualSignalRecord *e = TheApp().m_apManualSignalHead[channel - 1]; e != nullptr; e = e->pNext)
            if (e->nProtocol == protocol && e->strSignalAcronym == signalAcronym &&
                e->strFrameAcronym == frameAcronym) {
                r = e;
                break;
            }
    if (r != nullptr) {
        r->nFrameId = dlg.m_dwFrameId;
        r->strFrameAcronym = dlg.m_strFrameAcronym;
        r->strSignalAcronym = dlg.m_strSignalAcronym;
        r->nProtocol = dlg.m_nProtocol;
        r->nByteOrder = dlg.m_nByteOrder;
        r->nStartByte = dlg.m_nStartByte;
        r->nStartBit = dlg.m_nStartBit;
        r->nLength = dlg.m_nLength;
        r->fLowerLimit = float(dlg.m_dLowerLimit);
        r->fUpperLimit = float(dlg.m_dUpperLimit);
        r->fOffset = float(dlg.m_dOffset);
        r->fResolution = float(dlg.m_dResolution);
        r->strUnit = dlg.m_strUnit;
        r->aInterpretations = scratch;
        // The Signal cell is rewritten before the tables below, which take their name from it.
        SetCell(row, Signal, ManualLabel(*r));
        MarkChanged();
        SetCell(row, Protocol, SignalProtocolName(r->nProtocol));
        // The row comes from a global that is -1 when nothing is picked, so it is checked before
        // it indexes the tables. Name and protocol must match in the graph and name tables,
        // identifier and protocol in the match table and the frame slot.
        if (row >= 0 && row < kMaxRows) {
            CTavorlinApp &app = TheApp();
            app.m_aSignalGraphRows[row].strName = app.m_aSignalNameRows[row].strName = Cell(row, Signal);
            app.m_aSignalGraphRows[row].nProtocolCode = app.m_aSignalNameRows[row].nProtocolCode = r->nProtocol;
            app.m_aSignalRowMatch[row].nIdentifier = g_aSignalRowFrames[row].nIdentifier = r->nFrameId;
            app.m_aSignalRowMatch[row].nProtocol = g_aSignalRowFrames[row].nProtocol = r->nProtocol;
            signal_graph::KeyGraphRows();
        }
    }
    scratch.clear();
}

bool CSignalView::CanDisplayFormat() const
{
    return g_bOffline != 0 && g_bSignalRowPicked != 0 && SelectedRows().size() == 1;
}

// The dialog gets its signal through globals, the label and the parameter number. The chosen
// format is read back from the row's DF cell after OK, then copied into the record so that cell
// and record agree.
void CSignalView::OnDisplayFormat()
{
    const int row = g_nSignalViewSelRow;
    const uint32_t channel = SignalChannelOfName(Cell(row, Channel));
    DbSignalRecord *record = nullptr;
    // A database list is walked up to, but not including, the node whose pNext is null; that last
    // node is not treated as a record. Manual lists, in contrast, run to null. Label and row
    // number must both match, since the same signal can be shown in several rows.
    if (channel != 0)
        for (DbSignalRecord *r = g_apDbSignalHead[channel - 1]; r != nullptr && r->pNext != nullptr; r = r->pNext)
            if (r->strFrameSignalAcronym == g_strSignalClickedText && r->nRowNo == row) {
                record = r;
                g_nDisplayFormatParamId = r->nParamId;
                break;
            }
    g_strDisplayFormatSignal = g_strSignalClickedText;
    if (SignalMonitorDialogs().RunDisplayFormat(this) != signal_dialogs::IDOK)
        return;
    const QString df = Cell(row, DF);
    // The DF cell reads format, colon, digits: "3:2" gives format "3" and digits "2".
    const QString format = DfFormatPart(df);
    const QString digits = DfDigitsPart(df);
    if (record != nullptr) {
        record->strDispFormat = format;
        record->strFractDisplay = digits;
    }
    SetCell(row, DF, format + QLatin1Char(':') + digits);
    // The Valid cell also decides the row's text colour, so emptying it drops the verdict that
    // belonged to the previous display.
    SetCell(row, Valid, QString());
    MarkChanged();
}

// A row with a text in Manual goes straight to the dialog. For a database row the channel must be
// enabled, have a database and still hold the parameter; then OnDisplayFormat looks the record up
// again and stores the result.
void CSignalView::DisplayFormatOfPickedRow()
{
    const int row = g_nSignalViewSelRow;
    if (!Cell(row, Manual).isEmpty()) {
        SignalMonitorDialogs().RunDisplayFormat(this); // the dialog keeps the format in the manual record
        return;
    }
    const uint32_t channel = SignalChannelOfName(Cell(row, Channel));
    if (channel == 0)
        return;
    // Channel numbers start at 1, bits and tables at 0: channel 3 gives c = 2 and mask bit 0x4.
    const int c = int(channel) - 1;
    if ((TheApp().m_nChannelMask & (1u << c)) == 0) {
        platform::MessageService::Show(g_astrChannelNames[c] + tr("-channel is not initialized"),
                                       platform::MsgOk | platform::MsgIconWarning);
        return;
    }
    if (COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] == 0) {
        platform::MessageService::Show(tr("No database is associated"), platform::MsgOk | platform::MsgIconWarning);
        return;
    }
    for (const DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; r = r->pNext)
        if (r->strFrameSignalAcronym == g_strSignalClickedText && r->nRowNo == row) {
            g_nDisplayFormatParamId = r->nParamId;
            break;
        }
    // Asks just whether the parameter still exists in the channel's database. No row ends the
    // command silently, while a database error is shown.
    try {
        CTableQuery q(QString::fromLatin1(CDbMgr::kSlotDsnNames[c]), QStringLiteral("Parameters"),
                      {QStringLiteral("ParamId")});
        q.m_strFilter = QStringLiteral("[ParamId] = ?");
        q.m_filterParams = {qlonglong(g_nDisplayFormatParamId)};
        q.ReadAll();
        if (q.m_aRows.empty())
            return;
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
        return;
    }
    OnDisplayFormat();
}

// The enabled states are worked out once, while the menu is filled, so a menu kept longer has to
// be filled again to follow the selection.
void CSignalView::FillCommandMenu(QMenu *menu)
{
    const auto add = [this, menu](const QString &text, bool enabled, void (CSignalView::*handler)()) {
        QAction *a = menu->addAction(text);
        a->setEnabled(enabled);
        // The handler is captured by value because the local add is gone when the action fires.
        // With the view as context object, Qt drops the connection when the view is destroyed.
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    add(tr("Display Format"), CanDisplayFormat(), &CSignalView::OnDisplayFormat);
    add(tr("Select Signal"), CanSelectSignal(), &CSignalView::OnSelectSignal);
    add(tr("Delete Signal"), CanDeleteSignal(), &CSignalView::OnDeleteSignal);
    add(tr("Add New Signal"), CanAddNewSignal(), &CSignalView::OnAddNewSignal);
    add(tr("Edit Signal"), CanEditSignal(), &CSignalView::OnEditSignal);
    add(tr("Refresh     (F5)"), CanRefresh(), &CSignalView::OnRefresh);
    add(tr("Cut"), CanCutOrCopy(), &CSignalView::OnCut);
    add(tr("Copy"), CanCutOrCopy(), &CSignalView::OnCopy);
    add(tr("Paste"), CanPaste(), &CSignalView::OnPaste);
}

// A new menu is built for each request, so its states fit the current selection. The view is its
// parent and so deletes it at the latest with itself.
void CSignalView::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("SignalMonitorContextMenu"));
    FillCommandMenu(menu);
    platform::PopupMenu(menu, event->globalPos());
}
