// Data frames, USDT messages and USDT registration, checked on the simulator's decoded log.
#include "DeviceTestSupport.h"

#include "app/TavorlinApp.h"
#include "device/KorSock.h"
#include "framework/StatusViewSink.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "app/MonitoringFlags.h"

using namespace device_test;

namespace {

class RecordingStatusView : public IStatusViewSink {
public:
    void AppendInfoLine(const QString &text) override { lines << text; }
    void SetChannelCounts(const QString &, const QString &) override {}
    QStringList lines;
};

class TransmitTest : public LinkTest {
protected:
    void SetUp() override
    {
        StartSim();
        ASSERT_EQ(ConnectDevice(), VX_OK);
        MapIdentity();
        sim->clearReceived();
    }
    // The one message the simulator read after the call.
    ksim::ReceivedMessage One()
    {
        EXPECT_TRUE(WaitReceived(1));
        EXPECT_TRUE(Settle());
        const auto m = Received();
        EXPECT_EQ(m.size(), 1u);
        return m.empty() ? ksim::ReceivedMessage{} : m[0];
    }
};

} // namespace

TEST_F(TransmitTest, IdentifierLayoutsByChannel)
{
    struct Case {
        uint32_t logical;
        uint32_t id;
        uint32_t flags;
        uint8_t idLen;
        uint8_t idBits;
        ksim::Bytes idBytes;
    };
    const Case cases[] = {
        {1, 0x123, 0, 2, 11, {0x01, 0x23}},
        {1, 0xFFF, 0, 2, 11, {0x07, 0xFF}},
        {2, 0x18DAF110, 1, 4, 29, {0x18, 0xDA, 0xF1, 0x10}},
        {8, 0x686AF1, 0x80, 3, 24, {0xF1, 0x6A, 0x68}}, // J1850: least significant byte first
        {8, 0x2A, 0, 1, 8, {0x2A}},
        {10, 0x3C, 0, 1, 6, {0x3C}}, // LIN
    };
    for (const Case &c : cases) {
        sim->clearReceived();
        const uint8_t data[3] = {0xA1, 0xB2, 0xC3};
        ASSERT_EQ(dev->TransmitMessage(c.logical, c.id, const_cast<uint8_t *>(data), 3, c.flags), VX_OK);
        const ksim::ReceivedMessage m = One();
        EXPECT_EQ(m.header.type, 3);
        EXPECT_EQ(m.header.dst, 1);
        EXPECT_EQ(m.header.dstCh, c.logical);
        EXPECT_EQ(m.header.srcCh, COzmGlobalsMgr::GetInstance()->m_LoginState.nClientId);
        ASSERT_GE(m.body.size(), 16u + c.idLen);
        EXPECT_EQ(m.body[0], c.idLen);
        EXPECT_EQ(m.body[1], c.idBits);
        EXPECT_EQ(ksim::Bytes(m.body.begin() + 16, m.body.begin() + 16 + c.idLen), c.idBytes);
        EXPECT_EQ(ksim::Bytes(m.body.begin() + 16 + c.idLen, m.body.end()), ksim::Bytes(data, data + 3));
        EXPECT_EQ(m.raw.size() % 4, 0u);
    }
}

TEST_F(TransmitTest, MessageSizesAndChecks)
{
    uint8_t data[257] = {};
    ASSERT_EQ(dev->TransmitMessage(1, 0x123, nullptr, 0, 0), VX_OK);
    EXPECT_EQ(One().raw.size(), 28u);
    sim->clearReceived();
    ASSERT_EQ(dev->TransmitMessage(1, 0x123, data, 8, 0), VX_OK);
    EXPECT_EQ(One().raw.size(), 36u);
    sim->clearReceived();

    EXPECT_EQ(dev->TransmitMessage(1, 0x123, data, 257, 0), VX_BAD_ARGUMENT);
    EXPECT_EQ(dev->TransmitMessage(1, 0x123, nullptr, 1, 0), VX_NULL_POINTER);
    for (uint32_t logical : {0u, 13u})
        EXPECT_EQ(dev->TransmitMessage(logical, 0x123, data, 1, 0), VX_NULL_POINTER) << logical;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[3] = 0; // unmapped
    EXPECT_EQ(dev->TransmitMessage(4, 0x123, data, 1, 0), VX_NULL_POINTER);
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[3] = 14; // beyond the table: not a device channel
    EXPECT_EQ(dev->TransmitMessage(4, 0x123, data, 1, 0), VX_CHANNEL_NOT_MAPPED);
    COzmGlobalsMgr::GetInstance()->m_LoginState.bChannelTableValid = 0;
    EXPECT_EQ(dev->TransmitMessage(1, 0x123, data, 1, 0), VX_CHANNEL_NOT_MAPPED);
    dev->ClearLinkFlags();
    EXPECT_EQ(dev->TransmitMessage(1, 0x123, data, 1, 0), VX_NOT_CONNECTED);
    ASSERT_TRUE(Settle());
    for (const auto &r : Received())
        ADD_FAILURE() << r.summary;
}

TEST_F(TransmitTest, MappedChannelOtherThanTheIdentity)
{
    // Logical channel 1 sits on device channel 8 (J1850).
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0] = 8;
    ASSERT_EQ(dev->TransmitMessage(1, 0x686AF1, nullptr, 0, 1), VX_OK);
    const ksim::ReceivedMessage m = One();
    EXPECT_EQ(m.header.dstCh, 8);
    EXPECT_EQ(m.body[0], 3);
}

TEST_F(TransmitTest, UsdtMessageGoesToTheMappedDeviceChannel)
{
    // Logical channel 5 sits on device channel 2: the service of device channel 2 gets the message.
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[4] = 2;
    const uint8_t data[2] = {0x3E, 0x80};
    ASSERT_EQ(dev->TransmitUsdtMessage(5, 0x7E1, const_cast<uint8_t *>(data), 2, 0), VX_OK);
    const ksim::ReceivedMessage m = One();
    EXPECT_EQ(m.header.dst, 0x22);
    EXPECT_EQ(m.header.dstCh, 2);
    ASSERT_GE(m.body.size(), 20u);
    EXPECT_EQ(ksim::Bytes(m.body.begin() + 16, m.body.begin() + 20), (ksim::Bytes{0x07, 0xE1, 0x3E, 0x80}));
}

TEST_F(TransmitTest, ModeAndStatusBytesByFlags)
{
    struct Case {
        uint32_t flags;
        uint8_t mode;
        uint8_t status;
    };
    const Case cases[] = {{0x20000, 0x10, 0}, {0x8040, 0x10, 0}, {0x40, 0x80, 0}, {0x4, 0x80, 4}};
    for (const Case &c : cases) {
        sim->clearReceived();
        ASSERT_EQ(dev->TransmitMessage(1, 0x100, nullptr, 0, c.flags), VX_OK);
        const ksim::ReceivedMessage m = One();
        EXPECT_EQ(m.body[5], c.mode) << std::hex << c.flags;
        EXPECT_EQ(m.body[7], c.status) << std::hex << c.flags;
    }
}

TEST_F(TransmitTest, LinEmulationBlocksFramesUntilOneIsLetThrough)
{
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[9] = 0xB2;
    TheApp().m_aLinEmulation[9].EmulationConfigured = 1;
    RecordingStatusView view;
    CViewMgr *views = CViewMgr::GetInstance();
    views->m_pStatusView = &view;
    views->m_bStatusViewOpen = 1;
    EXPECT_EQ(dev->TransmitMessage(10, 0x3C, nullptr, 0, 0), VX_OK);
    EXPECT_EQ(view.lines,
              QStringList{"CH#J LIN frame transmit blocked from TFT - Use LIN Emulation View to Update Data or Send "
                          "ID."});
    g_bLinEditTransmit = 1;
    EXPECT_EQ(dev->TransmitMessage(10, 0x3C, nullptr, 0, 0), VX_OK);
    EXPECT_EQ(g_bLinEditTransmit, 0);
    EXPECT_EQ(dev->TransmitMessage(10, 0x3C, nullptr, 0, 0), VX_OK);
    EXPECT_EQ(view.lines.size(), 2);
    // A status view that is closed gets no line, and the frame is still held back.
    views->m_bStatusViewOpen = 0;
    EXPECT_EQ(dev->TransmitMessage(10, 0x3C, nullptr, 0, 0), VX_OK);
    EXPECT_EQ(view.lines.size(), 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received().size(), 1u); // exactly one frame went out
    // Only a LIN card holds frames back for its emulation: another card sends them.
    sim->clearReceived();
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[9] = 0xC2;
    views->m_bStatusViewOpen = 1;
    EXPECT_EQ(dev->TransmitMessage(10, 0x3D, nullptr, 0, 0), VX_OK);
    EXPECT_EQ(view.lines.size(), 2);
    EXPECT_TRUE(WaitReceived(1));
    TheApp().m_aLinEmulation[9].EmulationConfigured = 0;
    views->m_pStatusView = nullptr;
    views->m_bStatusViewOpen = 0;
}

TEST_F(TransmitTest, UsdtMessagesUseTheCanLayoutsAndFitTheTransmitArea)
{
    std::vector<uint8_t> data(4096, 0x5A);
    ASSERT_EQ(dev->TransmitUsdtMessage(3, 0x7E0, data.data(), 10, 0), VX_OK);
    ksim::ReceivedMessage m = One();
    EXPECT_EQ(m.header.dst, 0x22);
    EXPECT_EQ(m.header.dstCh, 3);
    EXPECT_EQ(m.header.type, 3);
    EXPECT_EQ(m.body[0], 2);
    EXPECT_EQ(m.body[1], 11);
    EXPECT_EQ(m.body[5], 0x80);

    sim->clearReceived();
    ASSERT_EQ(dev->TransmitUsdtMessage(3, 0x18DA10F1, data.data(), 4076, 1), VX_OK);
    m = One();
    EXPECT_EQ(m.raw.size(), 8u + 4096u);
    EXPECT_EQ(m.body[0], 4);
    EXPECT_EQ(m.body[1], 29);
    // Longer data would not fit one message: refused, nothing sent, nothing overwritten.
    EXPECT_EQ(dev->TransmitUsdtMessage(3, 0x18DA10F1, data.data(), 4077, 1), VX_BAD_ARGUMENT);
    EXPECT_EQ(dev->TransmitUsdtMessage(3, 0x7E0, data.data(), 4079, 0), VX_BAD_ARGUMENT);
    EXPECT_EQ(dev->TransmitUsdtMessage(3, 0x7E0, data.data(), 4096, 0), VX_BAD_ARGUMENT);
    EXPECT_EQ(dev->TransmitUsdtMessage(3, 0x7E0, nullptr, 4, 0), VX_NULL_POINTER);
    EXPECT_EQ(dev->TransmitUsdtMessage(3, 0x7E0, nullptr, 1, 0), VX_NULL_POINTER); // one byte is data too
    dev->ClearLinkFlags();
    EXPECT_EQ(dev->TransmitUsdtMessage(3, 0x7E0, data.data(), 4, 0), VX_NOT_CONNECTED);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received().size(), 1u);
}

TEST_F(TransmitTest, UsdtRegistrationMessages)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    uint32_t ids[3] = {0x7E0, 0x7E8, 0x7DF};
    uint32_t resp[4] = {0x7E8, 0x7E9, 0x7EA, 0x7EB};

    ASSERT_EQ(dev->UsdtRegister(1, 2, 3, 3, ids, 4), VX_OK);
    ksim::ReceivedMessage m = One();
    EXPECT_EQ(m.raw.size(), 28u);
    EXPECT_EQ(m.header.length, 20);
    EXPECT_EQ(m.header.dst, 0x22);
    EXPECT_EQ(m.header.dstCh, 4);
    EXPECT_EQ(m.ctx, 0x22);
    EXPECT_EQ(ksim::Bytes(m.params.begin(), m.params.begin() + 4), (ksim::Bytes{1, 2, 3, 3}));

    sim->clearReceived();
    diag->m_bUnregistering = 1;
    ASSERT_EQ(dev->UsdtRegister(1, 0, 0, 3, ids, 5), VX_OK);
    EXPECT_EQ(One().ctx, 0xF7);

    sim->clearReceived();
    ASSERT_EQ(dev->UsdtRegisterEx(1, 0, 0, 3, ids, resp, 6), VX_OK);
    m = One();
    EXPECT_EQ(m.raw.size(), 44u);
    EXPECT_EQ(m.ctx, 0x22); // the extended form always registers
    diag->m_bUnregistering = 0;

    sim->clearReceived();
    ASSERT_EQ(dev->UsdtRegisterEx(5, 0, 0, 3, ids, resp, 7), VX_OK);
    EXPECT_EQ(One().raw.size(), 28u); // action 5: no response identifier block

    // Already registered / not registered: nothing is sent.
    sim->clearReceived();
    diag->m_abUsdtRegistered[4] = 1;
    EXPECT_EQ(dev->UsdtRegister(1, 0, 0, 3, ids, 4), VX_ALREADY);
    EXPECT_EQ(dev->UsdtRegister(0, 0, 0, 3, ids, 4), VX_OK);
    diag->m_abUsdtRegistered[4] = 0;
    EXPECT_TRUE(WaitReceived(1));
    EXPECT_EQ(dev->UsdtRegister(0, 0, 0, 3, ids, 4), VX_USDT_NOT_REGISTERED);
    EXPECT_EQ(dev->UsdtRegister(1, 0, 0, 3, ids, 200), VX_NO_SUCH_CHANNEL);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Received().size(), 1u);
}

TEST_F(TransmitTest, CommandZeroFourToEachChannel)
{
    for (uint8_t ch = 1; ch <= 3; ++ch)
        ASSERT_EQ(dev->SendCommand04(ch), VX_OK);
    ASSERT_TRUE(WaitReceived(3));
    const auto c = Commands(0x04);
    ASSERT_EQ(c.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c[i].header.dstCh, i + 1);
        EXPECT_TRUE(c[i].violations.empty());
    }
}
