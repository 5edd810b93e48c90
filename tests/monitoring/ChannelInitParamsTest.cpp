// The parameters Monitoring Start's channel loop hands each card family's initialisation: the bit timing of the
// card's own family, the bit rate in bit/s, the node mode and identifier of the HBCC card, the bus rate indexes of
// the J1850 cards, the LIN bit timing, and the load resistance command of the cards that have one.
#include "RecordingDevice.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/StringListNode.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/MonitoringControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Records each InitChannel call with the block it was given, and the card commands around it.
class InitRecordingDevice : public testing_support::RecordingDevice {
public:
    struct Init {
        uint32_t kind, p0, p1, p2, deviceChannel, count;
    };
    std::vector<Init> inits;
    QStringList cardCalls;
    std::vector<uint32_t> failing; // device channels whose initialisation fails
    uint32_t InitChannel(uint32_t kind, uint32_t, ChannelInitParams *params, uint32_t count,
                         uint32_t *deviceChannel) override
    {
        inits.push_back({kind, params->dwParam0, params->dwParam1, params->dwParam2, params->dwDeviceChannel, count});
        *deviceChannel = params->dwDeviceChannel;
        return std::count(failing.begin(), failing.end(), params->dwDeviceChannel) != 0 ? 1u : 0u;
    }
    uint32_t StartBlm(uint8_t ch) override
    {
        cardCalls << QStringLiteral("blm %1").arg(ch);
        return 0;
    }
    uint32_t CardIoctl11220002(uint8_t ch, uint8_t value) override
    {
        cardCalls << QStringLiteral("load %1 %2").arg(ch).arg(value);
        return 0;
    }
    uint32_t CardIoctl11800009(uint8_t ch) override
    {
        cardCalls << QStringLiteral("lin %1").arg(ch);
        return 0;
    }
};

class ChannelInitParamsTest : public ::testing::Test {
protected:
    void SetUp() override { g_pVXDevice = &device; }
    void TearDown() override { g_pVXDevice = nullptr; }
    InitRecordingDevice device;
};

TEST_F(ChannelInitParamsTest, EachCardFamilyGetsItsOwnSettings)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_BdlcCardCodes.nCardCode1 = 0x33;
    g->m_BdlcCardCodes.nCardCode2 = 0x35;
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();
    const uint8_t cards[12] = {0x21, 0x22, 0x23, 0x2D, 0x2F, 0x25, 0x26, 0x27, 0x28, 0x31, 0x32, 0x34};
    for (int i = 0; i < 12; ++i) {
        hw.abCardType[i] = cards[i];
        hw.abChannelMap[i] = uint8_t(20 + i); // device channels differ from the logical ones
        app.m_anChannelConfig[i] = 1;
        // Every family's bit timing differs on every channel, so a look-alike field shows.
        hw.abBtr0_82527[i] = 0x10 + i;
        hw.abBtr1_82527[i] = 0x20 + i;
        hw.abBtr0_82527Sw[i] = 0x30 + i;
        hw.abBtr1_82527Sw[i] = 0x40 + i;
        hw.abBtr0_Sja[i] = 0x50 + i;
        hw.abBtr1_Sja[i] = 0x60 + i;
        hw.abBtr0_SjaSw[i] = 0x70 + i;
        hw.abBtr1_SjaSw[i] = 0x80 + i;
        hw.abBtr0_SjaFt[i] = 0x90 + i;
        hw.abBtr1_SjaFt[i] = 0xA0 + i;
        hw.adBitRate[i] = 100.0 + i + 0.5; // 100.5 kbit/s and up: the bit rate is truncated after the times 1000
        hw.abHbccBusRateIndex[i] = 2;
        hw.abHbccMode[i] = 1;
        hw.abHbccNodeId[i] = 0x5A;
        hw.abDlcBusRateIndex[i] = 1;
        hw.abDcxBusRateIndex[i] = 0;
        hw.abLoadResistance[i] = 1;
    }
    hw.abDcxBusRateIndex[11] = 1;
    hw.abDlcBusRateIndex[11] = 0;
    hw.nChannelPresentMask = 0xFFF;
    g_bPlaybackActive = 0;

    const ChannelInitOutcome out = CMonitoringControl::InitialiseChannels(0);
    EXPECT_EQ(out.nFailures, 0u);

    const struct {
        const char *card;
        uint32_t kind, p0, p1;
    } expected[] = {
        {"82527", INIT_CAN_82527, 0x10, 0x20},
        {"SJA1000", INIT_CAN_SJA1000, 0x51, 0x61},
        {"82527 single wire", INIT_CAN_82527, 0x32, 0x42},
        {"SJA1000 single wire", INIT_CAN_SJA1000, 0x73, 0x83},
        {"SJA1000 fault tolerant", INIT_CAN_SJA1000, 0x94, 0xA4},
        {"Dual Wire", INIT_CAN_BITRATE, 105500, 0},
        {"Single Wire", INIT_CAN_BITRATE, 106500, 0},
        {"Fault Tolerant", INIT_CAN_BITRATE, 107500, 0},
        {"CAN-FD", INIT_CAN_BITRATE, 108500, 0},
        {"HBCC", INIT_J1850_PWM, 2, 1},
        {"DLC", INIT_J1850_VPWM, 1, 0}, // (the second parameter is not the J1850 cards')
        {"DCX", INIT_J1850_DCX, 1, 0},
    };
    ASSERT_EQ(device.inits.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(expected[i].card);
        const InitRecordingDevice::Init &got = device.inits[size_t(i)];
        EXPECT_EQ(got.kind, expected[i].kind);
        EXPECT_EQ(got.p0, expected[i].p0);
        if (i != 10 && i != 11) {
            EXPECT_EQ(got.p1, expected[i].p1);
        }
        EXPECT_EQ(got.deviceChannel, uint32_t(20 + i));
        EXPECT_EQ(got.count, 4u);
    }
    // HBCC in node mode carries its node identifier; the DCX bus rate is its own index, not the DLC's.
    EXPECT_EQ(device.inits[9].p2, 0x5Au);
    EXPECT_EQ(device.inits[11].p0, 1u);
    EXPECT_EQ(device.inits[10].p0, 1u);
    // Load resistance after the bus load start of 82527 single wire, SJA1000 single wire and Single Wire CAN only.
    QStringList load = device.cardCalls.filter(QStringLiteral("load"));
    EXPECT_EQ(load, (QStringList{"load 22 1", "load 23 1", "load 26 1"}));
    EXPECT_EQ(device.cardCalls.filter(QStringLiteral("blm")).size(), 12);
    EXPECT_LT(device.cardCalls.indexOf(QStringLiteral("blm 22")), device.cardCalls.indexOf(QStringLiteral("load 22 1")));

    // Outside node mode the HBCC card gets 0 as its node identifier; the DLC index follows its channel's setting.
    device.inits.clear();
    hw.nChannelPresentMask = (1u << 9) | (1u << 10) | (1u << 11);
    hw.abHbccMode[9] = 0;
    hw.abHbccBusRateIndex[9] = 3;
    hw.abDlcBusRateIndex[10] = 0;
    hw.abDcxBusRateIndex[11] = 0;
    hw.abDlcBusRateIndex[11] = 1;
    CMonitoringControl::InitialiseChannels(0);
    ASSERT_EQ(device.inits.size(), 3u);
    EXPECT_EQ(device.inits[0].p0, 3u);
    EXPECT_EQ(device.inits[0].p1, 0u);
    EXPECT_EQ(device.inits[0].p2, 0u);
    EXPECT_EQ(device.inits[1].p0, 0u);
    EXPECT_EQ(device.inits[2].p0, 0u);
    for (int i = 0; i < 12; ++i) {
        hw.abCardType[i] = 0;
        hw.abChannelMap[i] = 0;
        app.m_anChannelConfig[i] = 0;
        hw.abLoadResistance[i] = 0;
    }
    hw.nChannelPresentMask = 0;
}

// The LIN cards: the two LIN bit timing values, the LIN command before, and the LIN 2.x flag of the card.
TEST_F(ChannelInitParamsTest, LinCardsGetTheirBitTimingAndTheirVersionFlag)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();
    const struct {
        uint8_t card;
        uint32_t lin2x;
    } cases[] = {{0xB1, 0}, {0xB2, 1}, {0xB3, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.card);
        device.inits.clear();
        device.cardCalls.clear();
        hw.abCardType[0] = c.card;
        hw.abChannelMap[0] = 7;
        hw.abBtr0_Lin[0] = 0x12;
        hw.abBtr1_Lin[0] = 0x34;
        hw.abBtr0_Sja[0] = 0x99;
        app.m_anChannelConfig[0] = 1;
        app.m_bLin2xCard = 1 - c.lin2x;
        hw.nChannelPresentMask = 1;
        CMonitoringControl::InitialiseChannels(0);
        ASSERT_EQ(device.inits.size(), 1u);
        EXPECT_EQ(device.inits[0].kind, uint32_t(INIT_LIN));
        EXPECT_EQ(device.inits[0].p0, 0x12u);
        EXPECT_EQ(device.inits[0].p1, 0x34u);
        EXPECT_EQ(app.m_bLin2xCard, c.lin2x);
        EXPECT_EQ(device.cardCalls.value(0), QStringLiteral("lin 7"));
    }
    hw.abCardType[0] = 0;
    hw.abChannelMap[0] = 0;
    app.m_anChannelConfig[0] = 0;
    hw.nChannelPresentMask = 0;
}

// The IO card takes its two settings bytes, low byte first.
TEST_F(ChannelInitParamsTest, TheIoCardTakesItsTwoSettingsBytes)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();
    hw.abCardType[0] = 0x73;
    hw.abChannelMap[0] = 9;
    app.m_anChannelConfig[0] = 1;
    app.m_abIoCardBytes[0] = 0x12;
    app.m_abIoCardBytes[1] = 0x34;
    hw.nChannelPresentMask = 1;
    g_bDig1Checked = 1;
    CMonitoringControl::InitialiseChannels(0);
    ASSERT_EQ(device.inits.size(), 1u);
    EXPECT_EQ(device.inits[0].kind, uint32_t(INIT_DIGITAL_IO));
    EXPECT_EQ(device.inits[0].p0, 0x12u);
    EXPECT_EQ(device.inits[0].p1, 0x34u);
    g_bDig1Checked = 0;
    hw.abCardType[0] = 0;
    hw.abChannelMap[0] = 0;
    app.m_anChannelConfig[0] = 0;
    hw.nChannelPresentMask = 0;
}

// A failed channel is named in the failure text; which failures also go to the Information lines depends on the
// channel and its kind: never channel 1, channel 2 for the CAN and J1850 VPWM/DCX/LIN kinds, the others only for
// the J1850 VPWM and DCX kinds.
TEST_F(ChannelInitParamsTest, FailuresWriteTheirInformationLinePerChannelAndKind)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();
    const struct {
        int channel; // 1..12
        uint8_t card;
        bool line;
    } cases[] = {
        {1, 0x21, false}, {1, 0x32, false}, {2, 0x21, true},  {2, 0x22, true},  {2, 0x32, true},
        {2, 0x34, true},  {2, 0xB1, true},  {2, 0x31, false}, {2, 0x25, false}, {3, 0x32, true},
        {3, 0x34, true},  {3, 0x21, false}, {3, 0xB1, false}, {12, 0x34, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.channel) + " card " + std::to_string(c.card));
        const int i = c.channel - 1;
        hw.abCardType[i] = c.card;
        hw.abChannelMap[i] = uint8_t(30 + i);
        app.m_anChannelConfig[i] = 1;
        hw.nChannelPresentMask = 1u << i;
        g_astrChannelNames[i] = QStringLiteral("CH%1").arg(c.channel);
        device.failing = {uint32_t(30 + i)};
        const auto before = app.m_nInfoLineCount;
        const ChannelInitOutcome out = CMonitoringControl::InitialiseChannels(0);
        EXPECT_EQ(out.nFailures, 1u);
        EXPECT_EQ(out.strFailures, QStringLiteral("CH%1").arg(c.channel));
        EXPECT_EQ(app.m_nInfoLineCount != before, c.line);
        if (c.line) {
            EXPECT_EQ(app.m_pInfoLineTail->strText, out.strFailures);
        }
        hw.abCardType[i] = 0;
        hw.abChannelMap[i] = 0;
        app.m_anChannelConfig[i] = 0;
    }
    hw.nChannelPresentMask = 0;
}

// A card the initialisation does not know is named in a message and an Information line, and ends the loop.
TEST_F(ChannelInitParamsTest, AnUnknownCardIsReportedAndEndsTheLoop)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    CTavorlinApp &app = TheApp();
    hw.abCardType[0] = 0x99;
    hw.abCardType[1] = 0x21;
    for (int i = 0; i < 2; ++i) {
        hw.abChannelMap[i] = uint8_t(5 + i);
        app.m_anChannelConfig[i] = 1;
    }
    hw.nChannelPresentMask = 0x3;
    testing_support::Messages().Clear();
    const auto before = app.m_nInfoLineCount;
    const ChannelInitOutcome out = CMonitoringControl::InitialiseChannels(0);
    EXPECT_TRUE(out.bUnlistedCard);
    EXPECT_TRUE(device.inits.empty());
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_EQ(testing_support::Messages().LastText(), out.strFailures);
    EXPECT_FALSE(out.strFailures.isEmpty());
    EXPECT_EQ(app.m_nInfoLineCount, before + 1);
    for (int i = 0; i < 2; ++i) {
        hw.abCardType[i] = 0;
        hw.abChannelMap[i] = 0;
        app.m_anChannelConfig[i] = 0;
    }
    hw.nChannelPresentMask = 0;
}

} // namespace
