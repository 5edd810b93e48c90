// The channel mask, the card type names and the statistics samples.
#include "app/AppCoreGlobals.h"
#include "wiring/StartupSettings.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/PrivateProfile.h"

#include "RecordingDevice.h"
#include "TestMain.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ChannelMaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pVXDevice = &m_device;
        ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
        for (int c = 0; c < 12; ++c) {
            hw.abChannelMap[c] = uint8_t(c + 1);
            hw.abCardType[c] = 0x22;
        }
    }
    void TearDown() override { g_pVXDevice = nullptr; }

    testing_support::RecordingDevice m_device;
};

TEST_F(ChannelMaskTest, OnlyPresentSelectedMessageChannelsAreInTheMask)
{
    CTavorlinApp &app = TheApp();
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.nChannelPresentMask = 0x00F; // channels 1 to 4
    // Each channel's device channel differs from its own number, so that asking for the wrong one shows.
    app.m_anChannelConfig[0] = 1; // present, selected, device channel 6 takes messages
    hw.abChannelMap[0] = 6;
    app.m_anChannelConfig[1] = 1; // present, selected, device channel 9 takes none
    hw.abChannelMap[1] = 9;
    app.m_anChannelConfig[2] = 0; // present, not selected, device channel 11 takes messages
    hw.abChannelMap[2] = 11;
    app.m_anChannelConfig[3] = 1; // present, selected, device channel 3 takes messages
    hw.abChannelMap[3] = 3;
    app.m_anChannelConfig[5] = 1; // selected, device channel 2 takes messages, not present
    hw.abChannelMap[5] = 2;
    m_device.ListMessageChannels({1, 2, 3, 6, 11});
    app.ResetChannelConfigFlags();
    EXPECT_EQ(app.m_dwChannelMask, 0x009u);
    EXPECT_EQ(g_nChannelMaskCopy, 0x009u);
}

TEST_F(ChannelMaskTest, LinEmulationStaysOnlyOnPresentLinCardsAndAbsentChannelsKeepIt)
{
    CTavorlinApp &app = TheApp();
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.nChannelPresentMask = 0x003; // channels 1 and 2
    hw.abCardType[0] = 0x22;        // CAN
    hw.abCardType[1] = 0xB3;        // LIN
    hw.abCardType[4] = 0x22;        // not present
    for (int c : {0, 1, 4})
        app.m_aLinEmulation[c].EmulationConfigured = 1;
    app.ResetChannelConfigFlags();
    EXPECT_EQ(app.m_aLinEmulation[0].EmulationConfigured, 0u) << "LIN emulation on a CAN card is dropped";
    EXPECT_EQ(app.m_aLinEmulation[1].EmulationConfigured, 1u);
    EXPECT_EQ(app.m_aLinEmulation[4].EmulationConfigured, 1u) << "a channel not present keeps its entry";
}

TEST_F(ChannelMaskTest, CardTypeNamesFollowTheTableInOrder)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    QTemporaryDir dir;
    ReadIdLayouts(platform::PrivateProfile(dir.filePath(QStringLiteral("none.ini"))));
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    hw.nChannelPresentMask = 0x00F;
    const struct {
        uint8_t code;
        const char *name;
    } cases[] = {{0x21, "VX-CAN-82527"},       {0x23, "VX-CAN-82527SW"},   {0x22, "VX-CAN-SJA1000"},
                 {0x25, "Dual Wire CAN"},      {0x2D, "VX-CAN-SJA1000SW"}, {0x26, "Single Wire CAN"},
                 {0x2F, "VX-CAN-SJA1000FT"},   {0x27, "Fault Tolerant CAN"}, {0x28, "CAN-FD"},
                 {0x31, "VX-HBCC"},            {0x32, "VX-DLC"},           {0x33, "VN-BDLC"},
                 {0x35, "VN-BDLC"},            {0x34, "VX-DCX"},           {0xB1, "VX-LIN-08"},
                 {0x73, "VX_IO_DIG-PIC"},      {0xB2, "VX-LIN-02"},        {0xB3, "LIN"}};
    for (const auto &c : cases) {
        hw.abCardType[2] = c.code;
        app.AssignCardTypeName(2);
        EXPECT_EQ(app.m_astrCardTypeName[2], QString::fromLatin1(c.name)) << int(c.code);
    }
    hw.abCardType[2] = 0x99; // unknown: the name stays
    app.AssignCardTypeName(2);
    EXPECT_EQ(app.m_astrCardTypeName[2], QStringLiteral("LIN"));
    hw.abCardType[5] = 0x21; // not present: the name stays
    app.m_astrCardTypeName[5] = QStringLiteral("before");
    app.AssignCardTypeName(5);
    EXPECT_EQ(app.m_astrCardTypeName[5], QStringLiteral("before"));
    // A BDLC code equal to a later row's code is named BDLC; equal to an earlier row's code (0x34 among them, the
    // card whose rate and settings such a channel gets), that row wins.
    store->m_BdlcCardCodes.nCardCode1 = 0xB1;
    store->m_BdlcCardCodes.nCardCode2 = 0x34;
    hw.abCardType[2] = 0xB1;
    app.AssignCardTypeName(2);
    EXPECT_EQ(app.m_astrCardTypeName[2], QStringLiteral("VN-BDLC"));
    hw.abCardType[2] = 0x34;
    app.AssignCardTypeName(2);
    EXPECT_EQ(app.m_astrCardTypeName[2], QStringLiteral("VX-DCX"));
    store->m_BdlcCardCodes.nCardCode2 = 0x21;
    hw.abCardType[2] = 0x21;
    app.AssignCardTypeName(2);
    EXPECT_EQ(app.m_astrCardTypeName[2], QStringLiteral("VX-CAN-82527"));
}

TEST(StatisticsSamplesTest, FreeingEmptiesTheListAndItsCursor)
{
    CTavorlinApp &app = TheApp();
    app.FreeStatisticsSamples(); // an empty list: nothing
    auto *first = new StatisticsSampleNode;
    first->pNext = new StatisticsSampleNode;
    app.m_pStatisticsSamples = first;
    app.m_pStatisticsCursor = first->pNext;
    app.FreeStatisticsSamples();
    EXPECT_EQ(app.m_pStatisticsSamples, nullptr);
    EXPECT_EQ(app.m_pStatisticsCursor, nullptr);
}

} // namespace
