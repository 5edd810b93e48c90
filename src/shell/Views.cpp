// Opening and activating the monitor views, the statistics layout and the restore of the views' stacking order.
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "monitor/MonitorViewHooks.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"

#include <QWidget>

namespace {

void Activate(QWidget *frame)
{
    if (frame != nullptr && GetMdiHost() != nullptr)
        GetMdiHost()->ActivateChildFrame(frame);
}

// The common form of the view commands: open the view when it is closed, then bring its frame forward.
void OpenOrActivate(CTavorlinAppCore &app, uint32_t kind, const QString &docName, uint32_t &closedFlag,
                    QWidget *const &frame)
{
    g_nCurrentViewKind = kind;
    g_bOpenViewFromMenu = 1;
    if (closedFlag != 0)
        app.OpenMonitorView(docName);
    closedFlag = 0;
    Activate(frame);
}

} // namespace

bool CTavorlinAppCore::OpenMonitorView(const QString &docName)
{
    if (!docName.isEmpty()) {
        for (CDocTemplate *t : m_DocTemplates) {
            if (t->GetDocName() == docName) {
                t->OpenDocumentFile();
                return true;
            }
        }
    }
    switch (g_nActiveViewKind) {
    case 0:
        g_bScrollingViewClosed = 1;
        g_bScrollingViewOpen = 0;
        break;
    case 1:
        g_bInPlaceViewClosed = 1;
        g_bInPlaceViewActive = 0;
        break;
    case 2:
        g_bSignalViewClosed = 1;
        g_bSignalViewOpen = 0;
        break;
    case 3: g_bOfflineViewClosed = 1; break;
    case 4:
        g_bInfoViewActive = 0;
        g_bInfoViewOpen = 0;
        g_bStatusViewClosed = 1;
        break;
    case 6: g_bTransmitViewClosed = 1; break;
    case 7: g_bPlaybackViewClosed = 1; break;
    default: break;
    }
    return false;
}

void CTavorlinAppCore::OnScrollingMonitor()
{
    OpenOrActivate(*this, 1, QStringLiteral("ScrollingView"), g_bScrollingViewClosed, g_pScrollingFrame);
}

void CTavorlinAppCore::OnOfflineBufferView()
{
    OpenOrActivate(*this, 3, QStringLiteral("OfflineBufferView"), g_bOfflineViewClosed, g_pOfflineFrame);
}

void CTavorlinAppCore::OnSignalMonitor()
{
    OpenOrActivate(*this, 4, QStringLiteral("SignalView"), g_bSignalViewClosed, g_pSignalFrame);
}

void CTavorlinAppCore::OnInformationView()
{
    g_bInfoViewActive = 1;
    g_bInfoViewOpen = 1;
    OpenOrActivate(*this, 5, QStringLiteral("StatusView"), g_bStatusViewClosed, g_pStatusFrame);
}

void CTavorlinAppCore::OnStatisticsView()
{
    LayoutStatisticsRows();
    OpenOrActivate(*this, 6, QStringLiteral("StatisticsView"), g_bStatisticsViewClosed, g_pStatisticsFrame);
}

void CTavorlinAppCore::OnTransmitFrameTable()
{
    OpenOrActivate(*this, 7, QStringLiteral("TransmitView"), g_bTransmitViewClosed, g_pTransmitFrame);
}

void CTavorlinAppCore::OnStartPlayback()
{
    OpenOrActivate(*this, 9, QStringLiteral("Playback"), g_bPlaybackViewClosed, g_pPlaybackFrame);
}

void CTavorlinAppCore::OnInPlaceMonitor()
{
    // A visible monitor is left as it is and its timer keeps running; one hidden by a close while monitoring ran
    // is shown again below and its timers restart.
    if (g_pInPlaceView != nullptr && g_pInPlaceFrame != nullptr && !g_pInPlaceFrame->isHidden())
        return;
    if (CMainFrame *frame = GetMainFrame())
        frame->ResetInPlaceRowState();
    g_nCurrentViewKind = 2;
    g_bOpenViewFromMenu = 1;
    g_bInPlaceViewOpen = 1;
    if (g_bInPlaceViewClosed != 0)
        OpenMonitorView(QStringLiteral("InPlaceView"));
    g_bInPlaceViewClosed = 0;
    if (g_pInPlaceFrame != nullptr) {
        if (g_pInPlaceView != nullptr)
            g_pInPlaceView->show();
        g_pInPlaceFrame->show();
        Activate(g_pInPlaceFrame);
    }
    if (g_bInPlaceViewActive != 0) {
        if (auto *view = dynamic_cast<IInPlaceMonitorView *>(g_pInPlaceView)) {
            view->KillRefreshTimers();
            if (g_bOffline == 0)
                view->StartRefreshTimer(30);
            else
                view->RefreshList();
        }
    }
}

namespace {
// Command 32990 to the scrolling monitor; without a view that handles it, the grid flag flips here.
void SendEnableLines(CTavorlinAppCore &app)
{
    if (auto *view = dynamic_cast<IScrollingMonitorView *>(g_pScrollingView))
        view->OnEnableLines();
    else
        app.m_bScrollGridLines = app.m_bScrollGridLines == 0 ? 1 : 0;
}
} // namespace

void CTavorlinAppCore::OnScrollingWithGrid()
{
    g_nCurrentViewKind = 1;
    g_bOpenViewFromMenu = 1;
    if (g_bScrollingViewOpen == 0) {
        m_bScrollGridLines = 0;
        OpenMonitorView(QStringLiteral("ScrollingView"));
        g_bScrollingViewClosed = 0;
        Activate(g_pScrollingFrame);
    }
    SendEnableLines(*this);
}

void CTavorlinAppCore::OnScrollingNoGrid()
{
    g_nCurrentViewKind = 1;
    g_bOpenViewFromMenu = 1;
    if (g_bScrollingViewOpen == 0) {
        m_bScrollGridLines = 1;
        OpenMonitorView(QStringLiteral("ScrollingView"));
        g_bScrollingViewClosed = 0;
        if (g_pScrollingFrame != nullptr)
            Activate(g_pScrollingFrame);
    }
    SendEnableLines(*this);
}

void CTavorlinAppCore::OnUpdateScrollingWithGrid(CCmdUI *cmd) const
{
    cmd->Enable(g_bScrollingViewOpen == 0 || m_bScrollGridLines == 0);
}

void CTavorlinAppCore::OnUpdateScrollingNoGrid(CCmdUI *cmd) const
{
    cmd->Enable(g_bScrollingViewOpen == 0 || m_bScrollGridLines == 1);
}

bool CTavorlinAppCore::RestoreViewZOrder()
{
    static const char *const kKeys[] = {"StatusViewZOrder",       "ScrollingViewZOrder",    "SignalMonitorZOrder",
                                        "InPlaceMonitorZOrder",   "OffLineBufferZOrder",    "TxFrameTableZOrder",
                                        "PlayBackViewZOrder",     "DiagnosticsViewZOrder",  "StatisticsGraphViewZOrder",
                                        "SignalGraph1ViewZOrder", "SignalGraph2ViewZOrder", "SignalGraph3ViewZOrder",
                                        "SignalGraph4ViewZOrder", "LinFrmInfoViewZOrder"};
    const platform::PrivateProfile ini = AppIni();
    CViewMgr *views = CViewMgr::GetInstance();
    bool found = false;
    for (int place = 20; place >= 1; --place) {
        for (int k = 0; k < 14; ++k) {
            const QString text =
                ini.GetString(QStringLiteral("ZORDERFORVIEWS"), QString::fromLatin1(kKeys[k]), QStringLiteral("0"), 4);
            if (DecimalPrefix(text) != place)
                continue;
            found = true;
            switch (k) {
            case 0:
                if (g_bStatusViewClosed == 0)
                    OnInformationView();
                break;
            case 1:
                if (g_bScrollingViewClosed == 0)
                    OnScrollingMonitor();
                break;
            case 2:
                if (g_bSignalViewClosed == 0)
                    OnSignalMonitor();
                break;
            case 3:
                if (g_bInPlaceViewClosed == 0)
                    OnInPlaceMonitor();
                break;
            case 4:
                if (g_bOfflineViewClosed == 0)
                    OnOfflineBufferView();
                break;
            case 5:
                if (g_bTransmitViewClosed == 0)
                    OnTransmitFrameTable();
                break;
            case 6:
                if (g_bPlaybackViewClosed == 0)
                    OnStartPlayback();
                break;
            case 7:
                if (views->m_bRespViewOpen != 0)
                    Activate(g_pDiagRespFrame);
                break;
            case 8:
                if (COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bStatisticsGraphOpened != 0)
                    Activate(g_pStatGraphFrame);
                break;
            case 9:
            case 10:
            case 11:
            case 12:
                if (m_abSignalGraphOpen[k - 9] != 0)
                    Activate(views->m_apSignalGraphFrames[k - 9]);
                break;
            case 13:
                if (views->m_bLinInfoViewOpen != 0)
                    Activate(g_pLinInfoFrame);
                break;
            default: break;
            }
        }
    }
    return found;
}

void CTavorlinAppCore::OnDiagnosticView()
{
    if (CViewMgr::GetInstance()->m_bRespViewOpen == 0) {
        if (CDocTemplate *t = FindDocTemplate(QStringLiteral("DiagnosticView")))
            t->OpenDocumentFile();
    } else {
        Activate(g_pDiagRespFrame);
    }
}
