// The application object's commands that the monitor views serve: the signal graphs at Monitoring Start and
// Display > Signal Graph, and Diagnostics > Launch Diagnostic Services.
#include "app/TavorlinAppMonitor.h"

#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/PersistentFrame.h"

#include <QMdiArea>

namespace {
constexpr uint32_t kLaunchServicesKind = 12;
}

void CTavorlinAppMonitor::StartSignalGraphs()
{
    for (int k = 0; k < 4; ++k) {
        if (TheApp().m_abSignalGraphOpen[k] == 0 || TheApp().m_apSignalGraphView[k] == nullptr)
            continue;
        TheApp().m_apSignalGraphView[k]->ResetSamples();
        TheApp().m_apSignalGraphView[k]->SetTimeRange(0.0, 12.0);
        TheApp().m_apSignalGraphView[k]->ClearCurves();
    }
    for (int k = 0; k < 4; ++k)
        if (TheApp().m_abSignalGraphOpen[k] != 0 && TheApp().m_apSignalGraphView[k] != nullptr)
            TheApp().m_apSignalGraphView[k]->StartSamplingTimers();
}

void CTavorlinAppMonitor::OnDisplaySignalGraph()
{
    const CTavorlinApp &app = TheApp();
    for (int k = 0; k < 4; ++k) {
        if (app.m_abSignalGraphOpen[k] != 0)
            continue;
        if (CDocTemplate *t = FindDocTemplate(QStringLiteral("SignalGraph%1").arg(k + 1)))
            t->OpenDocumentFile();
        return;
    }
}

void CTavorlinAppMonitor::OnLaunchDiagnosticServices()
{
    if (TheAppFrame().m_bLaunchFrameOpen == 0) {
        if (CDocTemplate *t = FindDocTemplate(QStringLiteral("LaunchServicesView")))
            t->OpenDocumentFile();
        return;
    }
    CMainFrame *main = GetMainFrame();
    if (main == nullptr || main->MdiArea() == nullptr)
        return;
    for (CPersistentFrame *f : main->FramesFrontToBack())
        if (f->ViewKind() == kLaunchServicesKind) {
            main->MdiArea()->setActiveSubWindow(f);
            return;
        }
}

void CTavorlinAppMonitor::OnUpdateLaunchDiagnosticServices(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline == 0 && TheApp().m_bIoCard == 0);
}
