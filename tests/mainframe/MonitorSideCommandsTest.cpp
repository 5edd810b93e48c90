// The application commands that the monitor views serve, in the main window: Launch Diagnostic Services opens
// its view once and brings it to the front again; Display > Signal Graph opens the first graph that is not open.
#include "MainFrameTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "mainframe/MainFrameState.h"
#include "shell/PersistentFrame.h"

#include "TestMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using MonitorSideCommandsTest = MainFrameTest;

int FramesOfKind(CMainFrame *main, uint32_t kind)
{
    int n = 0;
    for (CPersistentFrame *f : main->FramesFrontToBack())
        n += f->ViewKind() == kind ? 1 : 0;
    return n;
}

TEST_F(MonitorSideCommandsTest, LaunchDiagnosticServicesOpensOnceAndThenActivatesItsFrame)
{
    TheApp().OnLaunchDiagnosticServices();
    ASSERT_EQ(FramesOfKind(frame, 12), 1);
    EXPECT_EQ(TheAppFrame().m_bLaunchFrameOpen, 1u);
    auto *launch = frame->MdiArea()->activeSubWindow();
    ASSERT_NE(launch, nullptr);

    // Another view in front; the command brings the launch frame back instead of opening a second one.
    TheApp().OnInformationView();
    ASSERT_NE(frame->MdiArea()->activeSubWindow(), launch);
    TheApp().OnLaunchDiagnosticServices();
    EXPECT_EQ(FramesOfKind(frame, 12), 1);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), launch);
}

TEST_F(MonitorSideCommandsTest, SignalGraphOpensTheFirstGraphNotOpenAndNothingWhenAllFourAre)
{
    TheApp().m_abSignalGraphOpen[0] = 1; // graph 1 counts as open
    TheApp().OnDisplaySignalGraph();
    EXPECT_EQ(FramesOfKind(frame, 15), 0);
    EXPECT_EQ(FramesOfKind(frame, 16), 1);
    TheApp().OnDisplaySignalGraph();
    TheApp().OnDisplaySignalGraph();
    EXPECT_EQ(FramesOfKind(frame, 17), 1);
    EXPECT_EQ(FramesOfKind(frame, 18), 1);
    const int before = Frames();
    TheApp().OnDisplaySignalGraph();
    EXPECT_EQ(Frames(), before);
}

} // namespace
