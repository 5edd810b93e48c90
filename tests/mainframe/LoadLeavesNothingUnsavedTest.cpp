// A configuration loaded and left as it is has nothing to save: the next load and the exit ask nothing, also when
// the main window has moved since the load kept its views' places (as a window manager moves it when it places and
// decorates the window), which moves every view on the screen but changes no view's place in the main window.
#include "MainFrameTestSupport.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "mainframe/MainFrameState.h"
#include "platform/TimerHost.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/StatusView.h"
#include "monitor/ui/TavorlinView.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using LoadLeavesNothingUnsavedTest = MainFrameTest;

TEST_F(LoadLeavesNothingUnsavedTest, AMovedMainWindowIsNoChangeAndAMovedViewIs)
{
    RegisterStatusView();
    RegisterOfflineBufferView();
    TheApp().OnInformationView();
    TheApp().OnOfflineBufferView();
    ASSERT_EQ(Frames(), 2);
    // The end of a load: the configuration counts as saved, its views' places are kept to compare with.
    TheApp().m_bConfigSaved = 1;
    frame->SaveViewPlacements();
    testing_support::Messages().Clear();
    // The window manager places the main window: every view moves on the screen with it.
    const QMdiSubWindow *view = frame->findChild<QMdiArea *>()->subWindowList().first();
    const QPoint onScreen = view->mapToGlobal(QPoint(0, 0));
    frame->move(frame->pos() + QPoint(37, 23));
    QCoreApplication::processEvents();
    ASSERT_NE(view->mapToGlobal(QPoint(0, 0)), onScreen);

    // Neither the next load's question nor the exit's comes.
    frame->CheckViewLayoutChanged();
    EXPECT_FALSE(CMainFrame::IsConfigurationUnsaved());
    EXPECT_EQ(TheApp().m_bConfigSaved, 1u);
    EXPECT_TRUE(frame->OnCloseRequest());
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);

    // A view the user moved in the main window is a change: the exit asks.
    QMdiSubWindow *moved = frame->findChild<QMdiArea *>()->subWindowList().first();
    moved->move(moved->pos() + QPoint(40, 0));
    testing_support::Messages().QueueAnswer(platform::AnswerCancel);
    EXPECT_FALSE(frame->OnCloseRequest());
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63297u});
}

} // namespace
