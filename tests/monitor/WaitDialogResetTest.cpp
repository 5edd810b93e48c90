// The wait dialog before it is shown: an empty bar, a worker's close that does nothing, and the shared dialog put
// back as it starts between cases (hidden, Cancel enabled, no range taken).
#include "framework/ViewMgr.h"
#include "platform/ProgramGlobals.h"
#include "transmit/ui/Wait.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

TEST(WaitDialogResetTest, TheSharedDialogIsHiddenAndReadyAgain)
{
    CWait &w = WaitDialog();
    w.show();
    w.m_bCancelEnabled = 0;
    w.m_bRangeSet = 1;
    g_bWaitCancelled = 1;
    ResetProgramGlobalsForTest();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.m_bCancelEnabled, 1u);
    EXPECT_EQ(w.m_bRangeSet, 0u);
    EXPECT_EQ(g_bWaitCancelled, 0u);
}

TEST(WaitDialogResetTest, ANewDialogShowsAnEmptyBar)
{
    CWait w;
    EXPECT_EQ(w.Progress()->minimum(), 0);
    EXPECT_EQ(w.Progress()->value(), 0);
}

// A worker's close that arrives while the dialog has no window is dropped: it neither closes nor cancels the job.
TEST(WaitDialogResetTest, AWorkersCloseWithoutAWindowIsDropped)
{
    CWait &w = WaitDialog();
    w.hide();
    w.m_bRangeSet = 1;
    CViewMgr *views = CViewMgr::GetInstance();
    int fakeView = 0;
    views->m_pTransmitView = reinterpret_cast<CTransmitView *>(&fakeView);
    views->m_bTransmitViewOpen = 1;
    g_bWaitCancelled = 0;
    PostWaitClose();
    QCoreApplication::processEvents();
    EXPECT_EQ(g_bWaitCancelled, 0u);
    EXPECT_EQ(w.m_bRangeSet, 1u);
    views->m_pTransmitView = nullptr;
    views->m_bTransmitViewOpen = 0;
    w.m_bRangeSet = 0;
}

} // namespace
