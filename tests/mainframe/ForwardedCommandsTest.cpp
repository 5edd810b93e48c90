// Commands of dialog context menus that name the main window as their target go on to the dialog that opened
// the menu, and only while no database merge runs.
#include "MainFrameTestSupport.h"

#include "mainframe/MainFrameState.h"

#include "MergeDialogStandIn.h"

#include <QAction>

namespace {

using ForwardedCommandsTest = MainFrameTest;

TEST_F(ForwardedCommandsTest, MergeMenuReachesTheDialogOnlyWhileNoMergeRuns)
{
    CMergeDbDlg dlg;
    dlg.setModal(true);
    dlg.show();
    frame->Trigger(33099);
    EXPECT_EQ(dlg.selects, 1);
    g_bMergeRunning = 1;
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(33099)->isEnabled());
    EXPECT_TRUE(frame->Action(33103)->isEnabled());
    frame->Trigger(33099);
    EXPECT_EQ(dlg.selects, 1);
    frame->Trigger(33103);
    EXPECT_EQ(dlg.cancels, 1);
    // Another dialog class gets nothing.
    EXPECT_FALSE(frame->ForwardToDialog("CDiagSetupDlg", "EditAddrFrame"));
}

} // namespace
