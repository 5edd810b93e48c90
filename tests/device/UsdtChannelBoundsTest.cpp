// USDT messages go out on every logical channel from the first to the last, and on none outside them.
#include "DeviceTestSupport.h"

using namespace device_test;

namespace {

class UsdtChannelBoundsTest : public LinkTest {
protected:
    void SetUp() override
    {
        StartSim();
        ASSERT_EQ(ConnectDevice(), VX_OK);
        MapIdentity();
        // Drops what connecting sent, so that the test's counts start from zero.
        sim->clearReceived();
    }
};

} // namespace

TEST_F(UsdtChannelBoundsTest, FirstAndLastChannelsSendOutsideOnesAreRefused)
{
    uint8_t data[4] = {0x02, 0x10, 0x01, 0x00};
    struct Case {
        uint32_t logical;
        uint32_t result;
    };
    // Both edges from each side: 1 and 12 are accepted, 0 and 13 refused with VX_NULL_POINTER.
    const Case cases[] = {{0, VX_NULL_POINTER}, {1, VX_OK}, {12, VX_OK}, {13, VX_NULL_POINTER}};
    size_t sent = 0;
    for (const Case &c : cases) {
        const uint32_t result = dev->TransmitUsdtMessage(c.logical, 0x7E0, data, 4, 0);
        EXPECT_EQ(result, c.result) << c.logical;
        if (result == VX_OK) {
            ++sent;
            // Wait for the new message first, or back() could still be the previous channel's.
            ASSERT_TRUE(WaitReceived(sent));
            EXPECT_EQ(Received().back().header.dstCh, c.logical);
        }
    }
    // Channel 13 comes last and has no wait of its own; a message wrongly sent for it must arrive
    // before the count.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received().size(), 2u);
}
