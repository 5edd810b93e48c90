// The card command a trigger report sends, checked on what the simulator read.
#include "DeviceTestSupport.h"

#include "framework/OzmGlobalsMgr.h"

using namespace device_test;

namespace {

class TriggerCommandTest : public LinkTest {
protected:
    void SetUp() override
    {
        StartSim();
        ASSERT_EQ(ConnectDevice(), VX_OK);
        MapIdentity();
        sim->clearReceived();
    }
};

TEST_F(TriggerCommandTest, IoctlParametersAndTheFollowingInit)
{
    TriggerSettings &ts = COzmGlobalsMgr::GetInstance()->m_TriggerSettings;
    ts.bSendCommand = 1;
    ts.nCommandIndex = 1; // CMD_CARD_IOCTL
    ts.nCommandNo = 0x47;
    ts.nSendCmdChnlNo = 4;
    ts.nSendCmdDataLength = 5;
    const uint32_t data[5] = {0x11, 0x20, 0x00, 0x04, 0x1FF};
    std::copy(data, data + 5, ts.abSendCmdData);
    ts.bCommandInitialize = 1;
    dev->SendTriggerCommand();
    ASSERT_TRUE(WaitReceived(2));
    PumpFor([] { return false; }, 30);
    const auto all = Received();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].code, 0x47);
    EXPECT_EQ(all[0].ctx, 0xA5);
    EXPECT_EQ(all[0].header.dstCh, 4);
    // The first four bytes are the IOCTL code; a parameter entry keeps its low 8 bits.
    EXPECT_EQ(ksim::Bytes(all[0].params.begin(), all[0].params.begin() + 5),
              (ksim::Bytes{0x11, 0x20, 0x00, 0x04, 0xFF}));
    EXPECT_EQ(all[1].code, 0x01);
    EXPECT_EQ(all[1].ctx, 0xA5);
    EXPECT_EQ(all[1].header.dstCh, 4);
}

} // namespace
