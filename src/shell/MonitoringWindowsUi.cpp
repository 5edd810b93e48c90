// The windows' side of monitoring control: the connect notice and dialog over the main frame, the signal graphs,
// the registration of the playback, statistics and LIN emulation views and the view steps of Monitoring Start and
// Stop.
#include "shell/MonitoringWindowsUi.h"
#include "shell/MonitoringViewStepsUi.h"

#include "app/TavorlinApp.h"
#include "lin/ui/LinFrmInfoFormView.h"
#include "monitor/ui/Connect.h"
#include "monitoring/MonitoringWindows.h"
#include "monitoring/ui/Playback.h"
#include "shell/MainFrame.h"
#include "stats/ui/StatisticsGraphView.h"
#include "stats/ui/StatisticsViewForm.h"

#include <QString>

namespace {

// Apart from the connect notice and dialog, the methods hand their work on with arguments
// unchanged and keep no state here. Where a method shares its target's name, the namespace
// qualifier is needed: a plain ResetChannelCounts() inside the method would call the method itself
// without end.
class CMonitoringWindows : public IMonitoringWindows {
public:
    void ShowConnectNotice(const QString &text) override
    {
        // Without a main frame there is nothing to show the notice over, and the text is dropped.
        // The leading :: picks the free function; the plain name would find this one-argument
        // method first and not compile.
        if (CMainFrame *frame = GetMainFrame())
            ::ShowConnectNotice(text, frame);
    }
    void OpenConnectDialog() override
    {
        CMainFrame *frame = GetMainFrame();
        // Opens at most one dialog: while g_pConnectDlg is set a further call changes nothing, and
        // without a main frame no dialog is made. The pointer is stored before Create runs, so
        // code reached from Create already finds it set.
        if (frame != nullptr && g_pConnectDlg == nullptr) {
            g_pConnectDlg = new CConnect;
            g_pConnectDlg->Create(213, frame);
        }
    }
    void StartSignalGraphs() override { TheApp().StartSignalGraphs(); }
    void RegisterViews() override
    {
        RegisterPlaybackView();
        RegisterStatisticsView();
        RegisterStatisticsGraphView();
        RegisterLinFrmInfoView();
    }
    void ResetChannelCounts() override { monitoring_views_ui::ResetChannelCounts(); }
    void BlankTriggerStatus() override { monitoring_views_ui::BlankTriggerStatus(); }
    void ShowOnline(bool waitsForTrigger) override { monitoring_views_ui::ShowOnline(waitsForTrigger); }
    void SetScrollCommandsOnline() override { monitoring_views_ui::SetScrollCommandsOnline(); }
    void StartInPlaceRefresh() override { monitoring_views_ui::StartInPlaceRefresh(); }
    void StartStatisticsRefresh() override { monitoring_views_ui::StartStatisticsRefresh(); }
    void StartScrollingMonitor(bool clearRows) override { monitoring_views_ui::StartScrollingMonitor(clearRows); }
    void UpdateCommandStates() override { monitoring_views_ui::UpdateCommandStates(); }
    void ReopenStatisticsView() override { monitoring_views_ui::ReopenStatisticsView(); }
    void CloseOfflineView() override { monitoring_views_ui::CloseOfflineView(); }
    void EnablePlaybackStartForPlayback() override { monitoring_views_ui::EnablePlaybackStartForPlayback(); }
    void StopViewTimers() override { monitoring_views_ui::StopViewTimers(); }
    void ShowOffline() override { monitoring_views_ui::ShowOffline(); }
    void SetScrollCommandsOffline() override { monitoring_views_ui::SetScrollCommandsOffline(); }
    // The one method here that gives an answer back; the caller gets the view module's result as
    // it is.
    bool ScrollingMonitorOpen() override { return monitoring_views_ui::ScrollingMonitorOpen(); }
    void StopScrollingMonitor() override { monitoring_views_ui::StopScrollingMonitor(); }
    void UpdatePlaybackButtonOffline() override { monitoring_views_ui::UpdatePlaybackButtonOffline(); }
    void ResetInPlaceRowsForStart(bool clearMode) override
    {
        monitor_view_steps_ui::ResetInPlaceRowsForStart(clearMode);
    }
    void ClearViewCellsForStart() override { monitor_view_steps_ui::ClearViewCellsForStart(); }
    void StartSignalRefresh() override { monitor_view_steps_ui::StartSignalRefresh(); }
    void PrepareInPlaceRowsForAppend(bool clearMode) override
    {
        monitor_view_steps_ui::PrepareInPlaceRowsForAppend(clearMode);
    }
    void StopSignalTimers() override { monitor_view_steps_ui::StopSignalTimers(); }
    void RefreshInPlaceAfterStop() override { monitor_view_steps_ui::RefreshInPlaceAfterStop(); }
};

} // namespace

void InstallMonitoringWindows()
{
    // The static lives from the first call to the end of the program, so the pointer handed over
    // stays valid after this function returns. A second call passes the same object again.
    static CMonitoringWindows s_windows;
    SetMonitoringWindows(&s_windows);
}
