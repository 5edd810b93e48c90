// Display > LIN Emulation View with a main window: the first use opens the view, a later one brings the open view
// forward instead of opening a second. The menu states of the transmit table and the two graphs as the main
// window's commands show them.
#include "monitor/ui/LinEmulationViewCommand.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/ViewMgr.h"
#include "app/MonitoringFlags.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Counts by pointer identity, so a sub window other than g_pLinInfoFrame is not seen here. The
// test therefore compares the total number of sub windows as well.
int LinFrames(const QMdiArea *area)
{
    int n = 0;
    for (QMdiSubWindow *w : area->subWindowList())
        n += w == g_pLinInfoFrame ? 1 : 0;
    return n;
}

TEST(LinEmulationViewCommand, OpensTheViewOnceAndThenBringsItForward)
{
    CTavorlinApp &app = TheApp();
    // The view is built from a plain QWidget, so the test covers the opening and activating of the
    // frame and not the view's contents.
    RegisterViewFactory(QStringLiteral("LinFrmInfoView"), [](CTavorlinDoc *) { return new QWidget; });
    auto *frame = new CMainFrame;
    frame->resize(1000, 700);
    frame->show();
    app.m_pMainWnd = frame;
    app.m_DocTemplates = CreateDocTemplates();
    QMdiArea *area = frame->MdiArea();

    ShowLinEmulationView();
    ASSERT_NE(g_pLinInfoFrame, nullptr);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bLinInfoViewOpen, 1u);
    // A QPointer turns null when its widget is deleted. Had the second command closed the view and
    // built another, the comparison below would fail even if the new frame got the old address.
    const QPointer<QWidget> lin(g_pLinInfoFrame);
    // Opening the signal monitor takes the activation away from the LIN view. Without this step
    // the LIN view would still be active, and the last check could not tell whether the second
    // command brought it forward.
    app.OnSignalMonitor();
    ASSERT_NE(g_pSignalFrame, nullptr);
    ASSERT_EQ(area->activeSubWindow(), g_pSignalFrame);
    const int frames = int(area->subWindowList().size());

    ShowLinEmulationView();
    EXPECT_EQ(g_pLinInfoFrame, lin.data());
    EXPECT_EQ(LinFrames(area), 1);
    EXPECT_EQ(int(area->subWindowList().size()), frames);
    EXPECT_EQ(area->activeSubWindow(), lin.data());

    delete frame;
    app.m_pMainWnd = nullptr;
    RegisterViewFactory(QStringLiteral("LinFrmInfoView"), nullptr);
}

TEST(DisplayCommandMenu, TheTransmitTableIsAlwaysOnAndTheGraphsFollowTheirRules)
{
    CTavorlinApp &app = TheApp();
    auto *frame = new CMainFrame;
    app.m_pMainWnd = frame;
    // The three numbers are set before the menu update; statistics and signal are the states then
    // expected of commands 33141 and 33113. With offline 1, for example, 33141 is disabled while
    // 33113 stays enabled.
    const struct State {
        const char *what;
        uint32_t offline, mask, ioCard;
        bool statistics, signal;
    } states[] = {
        {"online with channels", 0, 0x3, 0, true, true},
        {"offline", 1, 0x3, 0, false, true},
        {"no channel in use", 0, 0, 0, false, true},
        {"an I/O card", 0, 0x3, 1, false, false},
    };
    // The loop dereferences these actions, so a missing one has to end the test here.
    ASSERT_NE(frame->Action(32816), nullptr);
    ASSERT_NE(frame->Action(33141), nullptr);
    ASSERT_NE(frame->Action(33113), nullptr);
    for (const State &s : states) {
        SCOPED_TRACE(s.what);
        g_bOffline = s.offline;
        app.m_nChannelMask = s.mask;
        app.m_bIoCard = s.ioCard;
        frame->UpdateCommandStates();
        EXPECT_TRUE(frame->Action(32816)->isEnabled());
        EXPECT_EQ(frame->Action(33141)->isEnabled(), s.statistics);
        EXPECT_EQ(frame->Action(33113)->isEnabled(), s.signal);
    }
    delete frame;
    app.m_pMainWnd = nullptr;
}

} // namespace
