// The in-place monitor's row commands that go through the frame pickers, and the double click on the list.
#include "monitor/ui/InPlaceView.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/RespTransmitState.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

using namespace inplace;

namespace {
InPlacePicker s_databasePicker;
InPlacePicker s_transmitPicker;

void ResetPickers()
{
    s_databasePicker = nullptr;
    s_transmitPicker = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetPickers);
} // namespace

void SetInPlaceDatabasePicker(InPlacePicker picker)
{
    s_databasePicker = std::move(picker);
}

void SetInPlaceTransmitPicker(InPlacePicker picker)
{
    s_transmitPicker = std::move(picker);
}

bool CInPlaceView::AppendPickedRow(const ListRow &row)
{
    if (m_rows.Count() >= kMaxRows)
        return false;
    for (const ListRow &r : m_rows.m_aRows)
        if (r.cells[kColKey] == row.cells[kColKey] && r.cells[kColChannel] == row.cells[kColChannel] &&
            r.cells[kColProtocol] == row.cells[kColProtocol])
            return false;
    m_rows.m_aRows.push_back(row);
    for (int c : {int(kColTime), int(kColData), int(kColLiving), int(kColDirection)})
        m_rows.m_aRows.back().cells[c].clear();
    m_pModel->Reset();
    return true;
}

void CInPlaceView::AfterPicked()
{
    m_bHasSelection = m_rows.Count() > 0 ? 1 : 0;
    RekeyRowTables();
    SaveRowsToApp();
    OnRefresh();
    MarkRowsChanged();
}

void CInPlaceView::OnSelectFrameFromDatabase()
{
    if (!s_databasePicker || !s_databasePicker(*this))
        return;
    AfterPicked();
}

void CInPlaceView::OnSelectFrameFromTft()
{
    // Only this pick says whether the table is empty: a flag left by an earlier pick (of this view or of the frame
    // responder) is no word about the table as it is now.
    g_bTftEmptyOnSelect = 0;
    if (!s_transmitPicker || !s_transmitPicker(*this))
        return;
    // An empty transmit frame table offers nothing to pick: its new-frame editing opens instead.
    if (g_bTftEmptyOnSelect != 0 && TheApp().m_bAddingInPlaceFrame == 0) {
        g_bTftEmptyOnSelect = 0;
        OnAddNewFrame();
        return;
    }
    AfterPicked();
    // A new last row starts in time marking.
    const int last = m_rows.Count() - 1;
    if (last >= 0 && last < kMaxRows && m_rows.m_aButtons[last].bExists &&
        m_rows.m_aButtons[last].cMark == QLatin1Char('D'))
        m_rows.m_aButtons[last].cMark = QLatin1Char('T');
}

void CInPlaceView::OnDblclkList(int row)
{
    if (g_bOffline == 0)
        return;
    const CTavorlinApp &app = TheApp();
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const int channels = std::clamp<int>(app.m_nChannelCount, 0, 12);
    int channel = 0;
    if (row >= 0 && row < m_rows.Count())
        for (int c = 1; c <= channels && channel == 0; ++c)
            if (g_astrChannelNames[c - 1] == m_rows.Cell(row, kColChannel))
                channel = c;
    if (channel != 0) {
        if (m_rows.Count() >= kMaxRows)
            return;
        if ((app.m_nChannelMask & (1u << (channel - 1))) == 0)
            platform::MessageService::Show(g_astrChannelNames[channel - 1] + platform::ResString(90));
        else if (g->m_abChannelDbAssociated[channel - 1] == 0)
            platform::MessageService::ShowId(63650);
        else
            OnSelectFrameFromDatabase();
        return;
    }
    if (m_rows.Count() > kMaxRows - 1)
        return;
    for (int c = 0; c < 12; ++c)
        if (g->m_abChannelDbAssociated[c] != 0 && (app.m_nChannelMask & (1u << c)) != 0) {
            OnSelectFrameFromDatabase();
            return;
        }
}
