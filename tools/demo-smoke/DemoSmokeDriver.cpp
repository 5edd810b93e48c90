// Drives the program's real start-up (its main() is linked in unchanged) the way a user of the demo does at first:
// once the event loop runs, Monitoring Start; once the device's frames are stored, the main window's close, which
// runs the orderly end. Any message box fails the run (the demo starts without one), and so does a run that does
// not get there within its deadline. The exit status is the program's own, or 1 with the reason on stderr.
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameStoreList.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/MonitoringCommands.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// Frames that show the device's traffic reached the frame store.
constexpr uint32_t kFramesWanted = 20;
// The whole run's deadline: a start-up that hangs fails here rather than holding CI.
constexpr int kDeadlineMs = 60000;
constexpr int kPollMs = 50;
// Set once the frames were stored and the main window was asked to close: a program that ends before (a second
// copy that hands over to a running one, a start-up that gives up) fails the run although its status is 0.
bool s_bClosing = false;

[[noreturn]] void Fail(const char *reason)
{
    std::fprintf(stderr, "demo smoke: FAILED: %s\n", reason);
    std::fflush(stderr);
    std::_Exit(1);
}

// Every message box of the run is a failure: its text goes to stderr.
class FailOnMessage : public platform::MessageResponder {
public:
    int Answer(const platform::MessageRequest &request) override
    {
        const QByteArray text = request.text.toUtf8();
        std::fprintf(stderr, "demo smoke: message box %u: %s\n", request.stringId, text.constData());
        Fail("the demo showed a message box");
    }
};

uint32_t StoredFrames()
{
    const CFrameStoreNode *head = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    return head != nullptr ? head->m_BufferA.GetWriteIndex() : 0;
}

void WaitForFrames(int waitedMs)
{
    if (waitedMs > kDeadlineMs)
        Fail("no frames of the device were stored after Monitoring Start");
    if (StoredFrames() < kFramesWanted) {
        QTimer::singleShot(kPollMs, [waitedMs] { WaitForFrames(waitedMs + kPollMs); });
        return;
    }
    std::printf("demo smoke: %u frames stored; closing the main window\n", StoredFrames());
    std::fflush(stdout);
    s_bClosing = true;
    TheApp().m_pMainWnd->close();
}

// The start-up pumps events while it waits for the device (the connection's check), so a tick can come while
// that check's command still waits for its answer, after the window is shown and the configuration loaded. Only
// once main() has entered the event loop is the start-up done: until then the tick comes back later.
void StartMonitoring(int waitedMs)
{
    if (waitedMs > kDeadlineMs)
        Fail("the start-up did not finish");
    if (QThread::currentThread()->loopLevel() == 0 || g_bConfigModified == 0 || TheApp().m_pMainWnd == nullptr ||
        !TheApp().m_pMainWnd->isVisible()) {
        QTimer::singleShot(kPollMs, [waitedMs] { StartMonitoring(waitedMs + kPollMs); });
        return;
    }
    // The one window the demo's start-up shows in front of the main window: the bit-timing warning of a loaded
    // configuration, which the user confirms with OK. Any other is a failure.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (dialog == nullptr || modal->objectName() != QLatin1String("CWarnUserBTR")) {
            std::fprintf(stderr, "demo smoke: window %s \"%s\" in front\n", modal->metaObject()->className(),
                         qPrintable(modal->windowTitle()));
            Fail("the start-up left a window in front of the main window");
        }
        std::printf("demo smoke: OK to \"%s\"\n", qPrintable(modal->windowTitle()));
        dialog->accept();
        QTimer::singleShot(0, [waitedMs] { StartMonitoring(waitedMs); });
        return;
    }
    RunMonitoringStart();
    if (g_bOffline != 0)
        Fail("Monitoring Start left the program offline");
    std::printf("demo smoke: online\n");
    std::fflush(stdout);
    WaitForFrames(0);
}

void InstallDriver()
{
    std::atexit([] {
        if (!s_bClosing)
            Fail("the program ended before its main window was closed");
    });
    static FailOnMessage responder;
    platform::MessageService::SetResponder(&responder);
    // Runs once the program's main() has finished its start-up and entered the event loop.
    QTimer::singleShot(0, [] { StartMonitoring(0); });
    // The orderly end, too, must finish within the deadline.
    QTimer::singleShot(2 * kDeadlineMs, [] { Fail("the program did not end after its main window was closed"); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallDriver)
