// A gated clock never lets a wait of the program end by itself: a wait that nothing ends fails the running test,
// and the wait then runs out so that the test ends.
#include "DeviceTestSupport.h"

#include "platform/EventPump.h"

#include <gtest/gtest-spi.h>

namespace {

void WaitWithTheGateClosed()
{
    device_test::GatedClock clock([] { return false; }, 50);
    platform::Clock::Install(&clock);
    const platform::PumpResult r = platform::PumpUntil([] { return false; }, 2000);
    platform::Clock::Install(nullptr);
    EXPECT_EQ(r, platform::PumpResult::TimedOut);
}

} // namespace

TEST(GatedClock, AWaitThatItsGateNeverLetsEndFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(WaitWithTheGateClosed(), "waited 50 ms of real time for something that never came");
}
