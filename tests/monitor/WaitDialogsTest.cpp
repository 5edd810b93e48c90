// The wait dialogs: the bar's range and steps, the worker's posted steps and close, the keys that must not close
// the dialog, when a close marks the job cancelled, and the connect notice that disables the main window.
#include "TestMain.h"
#include "ViewsTestSupport.h"

#include "framework/ViewMgr.h"
#include "monitor/ui/Connect.h"
#include "monitor/ui/TavorlinView.h"
#include "transmit/ui/Wait.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(WaitDialogTest, StepsSetTheRangeOnceFromTheLowSixteenBitsAndStopWhenFull)
{
    struct Case {
        intptr_t total;
        int steps;
        int max;
        int value;
    } cases[] = {{10, 3, 10, 3},         {70000, 1, 4464, 1}, {2, 5, 2, 2}, {0, 1, 0, 0},
                 // Totals with the 16th bit set keep it: the range is the whole low half-word.
                 {40000, 2, 40000, 2},     {65535, 1, 65535, 1}, {32768, 1, 32768, 1},
                 {0x18000, 1, 32768, 1},   {0x10000, 1, 0, 0}};
    for (const Case &c : cases) {
        CWait w;
        for (int i = 0; i < c.steps; ++i)
            EXPECT_EQ(w.OnWaitStep(0, i == 0 ? c.total : 99), 1);
        EXPECT_EQ(w.Progress()->maximum(), c.max) << c.total;
        EXPECT_EQ(w.Progress()->value(), c.value) << c.total;
    }
}

TEST(WaitDialogTest, WorkerStepsAndCloseArriveOnTheInterfaceThread)
{
    CWait &w = WaitDialog();
    w.m_bCancelEnabled = 1;
    w.m_bRangeSet = 0;
    PostWaitStep(5); // no window yet: nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(w.m_bRangeSet, 0u);
    w.show();
    EXPECT_FALSE(w.CancelButton()->isVisible());
    EXPECT_TRUE(w.CancelButton()->isEnabled());
    QThread *worker = QThread::create([] {
        for (int i = 0; i < 4; ++i)
            PostWaitStep(8);
        PostWaitClose();
    });
    worker->start();
    worker->wait();
    delete worker;
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Progress()->maximum(), 8);
    EXPECT_EQ(w.Progress()->value(), 4);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
}

TEST(WaitDialogTest, EscAndTheWindowCloseDoNotCloseIt)
{
    CWait w;
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(w.isVisible());
    w.close(); // as the window system's close
    EXPECT_TRUE(w.isVisible());
    // With Cancel disabled the worker's close leaves it open too.
    w.m_bCancelEnabled = 0;
    w.hide();
    w.show();
    w.OnClose();
    EXPECT_TRUE(w.isVisible());
}

TEST(WaitDialogTest, CloseMarksTheJobCancelledOnlyWhileAnOwningViewIsOpen)
{
    {
        CWait w;
        w.show();
        w.m_bRangeSet = 1;
        w.OnClose();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(g_bWaitCancelled, 0u);
        EXPECT_EQ(w.m_bRangeSet, 1u);
    }
    mviews_test::StoreNode s(10);
    CTavorlinView view;
    ASSERT_NE(CViewMgr::GetInstance()->m_pOfflineView, nullptr);
    CWait w;
    w.show();
    w.m_bRangeSet = 1;
    w.OnClose();
    EXPECT_EQ(g_bWaitCancelled, 1u);
    EXPECT_EQ(w.m_bRangeSet, 0u);
}

// A close while the transmit frame table view is open marks the table's job cancelled; a view that is registered
// but not open does not.
TEST(WaitDialogTest, CloseMarksTheTransmitTablesJobCancelledOnlyWhileItsViewIsOpen)
{
    CViewMgr *views = CViewMgr::GetInstance();
    int fakeView = 0;
    views->m_pTransmitView = reinterpret_cast<CTransmitView *>(&fakeView);
    views->m_bTransmitViewOpen = 0;
    g_bWaitCancelled = 0;
    {
        CWait w;
        w.show();
        w.m_bRangeSet = 1;
        w.OnClose();
        EXPECT_EQ(g_bWaitCancelled, 0u);
        EXPECT_EQ(w.m_bRangeSet, 1u);
    }
    views->m_bTransmitViewOpen = 1;
    {
        CWait w;
        w.show();
        w.m_bRangeSet = 1;
        w.OnClose();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(g_bWaitCancelled, 1u);
        EXPECT_EQ(w.m_bRangeSet, 0u);
    }
    views->m_pTransmitView = nullptr;
    views->m_bTransmitViewOpen = 0;
    g_bWaitCancelled = 0;
}

TEST(ConnectNoticeTest, DisablesTheMainWindowUntilItIsDestroyed)
{
    QMainWindow main;
    main.show();
    ShowConnectNotice("Uploading buffer,\nPlease Wait...", &main);
    ASSERT_NE(g_pConnectDlg, nullptr);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(g_pConnectDlg->isVisible());
    EXPECT_EQ(g_pConnectDlg->TextLabel()->text(), "Uploading buffer,\nPlease Wait...");
    EXPECT_EQ(g_pConnectDlg->windowTitle(), "Please Wait...");
    ShowConnectNotice(QString(), &main);
    EXPECT_EQ(g_pConnectDlg, nullptr);
    EXPECT_TRUE(main.isEnabled());

    // Enabled again even when it was disabled before the notice.
    main.setEnabled(false);
    CConnect c;
    c.Create(213, &main);
    EXPECT_EQ(c.TextLabel()->text(), "\nTavorlin is trying to connect with the Korvane.\n Please wait...");
    c.DestroyWindow();
    EXPECT_TRUE(main.isEnabled());
}

} // namespace
