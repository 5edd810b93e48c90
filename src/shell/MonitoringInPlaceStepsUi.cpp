#include "monitoring/MonitoringInPlaceSteps.h"
#include "shell/MonitoringViewStepsUi.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"
#include "monitor/InPlaceRows.h"
#include "monitor/ui/InPlaceView.h"
#include "app/MonitoringFlags.h"
#include "app/SignalMonitorRows.h"

#include <algorithm>

namespace monitor_view_steps_ui {

namespace {
CInPlaceView *InPlaceView()
{
    return dynamic_cast<CInPlaceView *>(g_pInPlaceView);
}

CInPlaceView *OpenInPlaceView()
{
    return g_bInPlaceViewOpen != 0 ? InPlaceView() : nullptr;
}

ISignalMonitorRows *OpenSignalRows()
{
    return g_bSignalViewOpen != 0 ? GetSignalMonitorRows() : nullptr;
}
} // namespace

void ResetInPlaceRowsForStart(bool clearMode)
{
    for (InPlaceRxRow &row : g_aInPlaceRxRows)
        row.bUpdated = 0;
    if (!clearMode)
        return;
    if (CInPlaceView *view = OpenInPlaceView()) {
        view->ClearRowCells();
        view->ResetRows();
    }
    inplace::g_bInPlaceDetailsShown = 0;
}

void ClearViewCellsForStart()
{
    if (CInPlaceView *view = OpenInPlaceView()) {
        inplace::CInPlaceRowList &rows = view->Rows();
        const int n = std::min(rows.Count(), inplace::kMaxRows);
        for (int i = 0; i < n; ++i) {
            InPlaceRxRow &rx = g_aInPlaceRxRows[i];
            rx.nLastTimeStamp = 0;
            rx.nDelta = 0;
            rx.nSpare = 0; // first-shown
            rx.bUpdated = 0;
            for (int col : {int(inplace::kColTime), int(inplace::kColDirection), int(inplace::kColData),
                            int(inplace::kColLiving)})
                rows.SetCell(i, col, QString());
        }
    }
    if (ISignalMonitorRows *rows = OpenSignalRows()) {
        const int n = std::min<int>(rows->RowCount(), int(kSignalRowFrames));
        for (int r = 0; r < n; ++r) {
            for (int col :
                 {int(ISignalMonitorRows::Data), int(ISignalMonitorRows::LivingSign), int(ISignalMonitorRows::Valid)})
                rows->SetCell(r, col, QString());
            g_aSignalRowFrames[r].bUpdated = 0;
        }
    }
}

void StartSignalRefresh()
{
    if (g_bOffline != 0 || g_bInPlaceViewOpen != 0)
        return;
    if (ISignalMonitorRows *rows = OpenSignalRows())
        rows->StartRefreshTimer(60);
}

void PrepareInPlaceRowsForAppend(bool clearMode)
{
    if (clearMode)
        return;
    if (CInPlaceView *view = InPlaceView())
        view->PrepareRowsForStart();
}

void StopSignalTimers()
{
    // The in-place monitor's timer fed the signal cells while it ran last; otherwise the signal monitor's own.
    const bool inPlaceFed = inplace::g_bInPlaceTimerActive != 0 && g_bInPlaceViewOpen != 0;
    if (!inPlaceFed)
        if (ISignalMonitorRows *rows = OpenSignalRows())
            rows->KillRefreshTimer();
    for (int k = 0; k < 4; ++k)
        if (TheApp().m_abSignalGraphOpen[k] != 0 && TheApp().m_apSignalGraphView[k] != nullptr)
            TheApp().m_apSignalGraphView[k]->StopSamplingTimers();
}

void RefreshInPlaceAfterStop()
{
    if (CInPlaceView *view = InPlaceView())
        view->RefreshList();
}

} // namespace monitor_view_steps_ui
