// A configuration loaded and left as it is has nothing to save: the next load and the exit ask nothing, also when
// the main window has moved since the load kept its views' places (as a window manager moves it when it places and
// decorates the window), which moves every view on the screen but changes no view's place in the main window.
#include "MainFrameTestSupport.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "mainframe/ConfigFilePath.h"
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

// The save dialogs of the configuration propose its name: the one given at a save, else that of the file it was
// loaded from, else "*.xml". Save Configuration and the exit's save alike.
TEST_F(LoadLeavesNothingUnsavedTest, TheSaveDialogsProposeTheConfigurationsName)
{
    const struct {
        const char *configName;
        const char *path;
        const char *proposed;
    } cases[] = {{"", "/data/runs/bench 2.xml", "bench 2.xml"},
                 {"RUN", "/data/runs/bench.xml", "RUN.xml"},
                 {"", "/data/runs/old.cfg", "old.xml"},
                 {"", "", "*.xml"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        TheApp().m_strConfigName = QLatin1String(c.configName);
        g_pszConfigFilePath = QLatin1String(c.path);
        m_chooser.ClearRequests();
        QueueFile(QString()); // Cancel
        frame->OnSaveConfiguration();
        ASSERT_EQ(m_chooser.Requests().size(), 1);
        EXPECT_EQ(m_chooser.LastRequest().strFileName, QLatin1String(c.proposed));
        // The exit's save, asked for an unsaved configuration and answered Yes, then cancelled in its dialog.
        TheApp().m_bConfigSaved = 0;
        TheApp().m_wChangeMask = 1;
        testing_support::Messages().QueueAnswer(platform::AnswerYes);
        QueueFile(QString());
        EXPECT_FALSE(frame->OnCloseRequest());
        ASSERT_EQ(m_chooser.Requests().size(), 2);
        EXPECT_EQ(m_chooser.LastRequest().strFileName, QLatin1String(c.proposed));
        TheApp().m_wChangeMask = 0;
        testing_support::Messages().Clear();
    }
    g_pszConfigFilePath.clear();
    TheApp().m_strConfigName.clear();
}

} // namespace
