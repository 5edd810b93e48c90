// The database editors' hooks into the signal windows: empty, they do nothing; filled, the editors reach them.
#include "database/ui/SignalWindowHooks.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinAppDatabase.h"
#include "database/ui/EdtParam.h"

#include "TestMain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The hooks are one object shared by the whole program, so each test's changes are undone
// afterwards. Without that, a lambda holding a reference to a local of a finished test could still
// be called.
class SignalWindowHooksTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = TheSignalWindowHooks(); }
    void TearDown() override
    {
        TheSignalWindowHooks() = m_saved;
        g_bSignalViewOpen = 0;
    }
    SignalWindowHooks m_saved;
};

TEST_F(SignalWindowHooksTest, EmptyHooksDoNothing)
{
    TheSignalWindowHooks() = SignalWindowHooks();
    EXPECT_NO_THROW(ReloadMonitoredSignals());
    EXPECT_NO_THROW(RunVirtualDevice(3));
    EXPECT_NO_THROW(CTavorlinAppDatabase::DatabaseDialogs()->RunVirtualDevice(3));
}

TEST_F(SignalWindowHooksTest, TheVirtualDeviceCommandRunsTheHookForItsSlot)
{
    std::vector<uint32_t> opened;
    // Both ways in, the dialogs object and the free function, reach the same hook, and slot 0 is
    // passed on like any other.
    TheSignalWindowHooks().runVirtualDevice = [&opened](uint32_t slot) { opened.push_back(slot); };
    CTavorlinAppDatabase::DatabaseDialogs()->RunVirtualDevice(4);
    RunVirtualDevice(0);
    EXPECT_EQ(opened, (std::vector<uint32_t>{4, 0}));
}

TEST_F(SignalWindowHooksTest, TheSignalEditorsOkReloadsTheMonitoredSignalsOnlyWhileTheViewIsOpen)
{
    int reloads = 0;
    TheSignalWindowHooks().reloadMonitoredSignals = [&reloads] { ++reloads; };
    // The count is not reset between passes, so the closed view must come first: 0 reloads after
    // it, 1 after the open one.
    for (const uint32_t open : {0u, 1u}) {
        g_bSignalViewOpen = open;
        CEdtParam dlg;
        dlg.OnButtonOk();
        EXPECT_EQ(reloads, int(open)) << open;
    }
}

} // namespace
