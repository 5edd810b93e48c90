// The way the code below monitoring control ends a run: through the control installed at start-up, and not at
// all while none is installed.
#include "TestMain.h"

#include "app/MonitoringStopHook.h"

#include <gtest/gtest.h>

namespace {

struct CountingControl : IMonitoringControl {
    int stops = 0;
    void OnMonitoringStop() override { ++stops; }
};

TEST(MonitoringStopHook, RunsTheStopOfTheInstalledControlOnce)
{
    CountingControl control;
    SetMonitoringControl(&control);
    RunMonitoringStop();
    SetMonitoringControl(nullptr);
    EXPECT_EQ(control.stops, 1);
}

TEST(MonitoringStopHook, DoesNothingWhileNoControlIsInstalled)
{
    CountingControl removed;
    SetMonitoringControl(&removed);
    SetMonitoringControl(nullptr);
    RunMonitoringStop();
    EXPECT_EQ(removed.stops, 0);
    EXPECT_EQ(GetMonitoringControl(), nullptr);
}

} // namespace
