// OK of the hardware and protocol configuration for the rows a bus-rate box does not set: each J1850 and LIN
// card takes the rate of its own controller's field; several CAN rows keep their own rates and names; the first
// row's name is trimmed like the others; names beyond the twelve defaults are not reserved.
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigApply.h"
#include "channels/ChannelConfigState.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/HardwareConfiguration.h"

#include "TestMain.h"

#include <gtest/gtest.h>

namespace {

void Cards(std::initializer_list<uint8_t> cards)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.nChannelPresentMask = 0;
    for (int i = 0; i < 12; ++i)
        hw.abCardType[i] = 0;
    int i = 0;
    for (uint8_t c : cards) {
        hw.abCardType[i] = c;
        if (c != 0)
            hw.nChannelPresentMask |= 1u << i;
        ++i;
    }
}

} // namespace

TEST(ChannelConfigFixedRatesTest, EachNonCanCardTakesItsOwnControllersRate)
{
    BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    bdlc.nCardCode2 = 0x39;
    struct Case {
        uint8_t card;
        double expected; // one distinct rate per field below
        uint8_t bdlcCode = 0x38; // the first VN-BDLC code; one equal to a fixed code is that card
    };
    // HBCC 10.4, DLC (and both VN-BDLC codes) 20.8, DCX 41.6, LIN 19.2.
    const Case cases[] = {
        {0x31, 10.4}, {0x32, 20.8}, {0x38, 20.8}, {0x39, 20.8}, {0x34, 41.6},
        {0xB1, 19.2}, {0xB2, 19.2}, {0xB3, 19.2}, {0x34, 41.6, 0x34}, {0x31, 10.4, 0x31},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.card));
        SCOPED_TRACE(int(c.bdlcCode));
        bdlc.nCardCode1 = c.bdlcCode;
        Cards({0x21, c.card});
        ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
        hw.adHbccBusRate[1] = 10.4;
        hw.adDlcBusRate[1] = 20.8;
        hw.adDcxBusRate[1] = 41.6;
        hw.adLinBitRate[1] = 19.2;
        hw.adBitRate[1] = 1.0;
        CanConfigWork work;
        ChannelConfigInput in;
        in.abTicked[1] = 1;
        in.adBusRate[1] = 500.0; // not a CAN row: the box is not read
        ASSERT_TRUE(ApplyChannelConfiguration(in, work));
        EXPECT_DOUBLE_EQ(hw.adBitRate[1], c.expected);
        EXPECT_EQ(work.m_ChannelWork[1].bEnabled, 1u);
        EXPECT_EQ(TheApp().m_nChannelMask, 0b10u);
    }
    bdlc.nCardCode1 = 0;
    bdlc.nCardCode2 = 0;
}

TEST(ChannelConfigFixedRatesTest, SeveralCanRowsKeepTheirOwnRatesAndNames)
{
    Cards({0x21, 0x22, 0x2F});
    CanConfigWork work;
    ChannelConfigInput in;
    const double rates[3] = {125.0, 250.0, 500.0};
    const char *names[3] = {"  Engine ", "Body", "Chassis  "};
    for (int i = 0; i < 3; ++i) {
        in.abTicked[i] = 1;
        in.adBusRate[i] = rates[i];
        in.astrNames[i] = QString::fromLatin1(names[i]);
    }
    ASSERT_TRUE(ApplyChannelConfiguration(in, work));
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(hw.adBitRate[i], rates[i]) << i;
        EXPECT_DOUBLE_EQ(work.m_ChannelWork[i].dCurrentBitRate, rates[i]) << i;
    }
    EXPECT_DOUBLE_EQ(hw.adBitRateDw[0], 125.0);
    EXPECT_DOUBLE_EQ(hw.adBitRateNewDw[1], 250.0);
    EXPECT_DOUBLE_EQ(hw.adBitRateFt[2], 500.0);
    EXPECT_EQ(g_astrChannelNames[0], QStringLiteral("Engine"));
    EXPECT_EQ(g_astrChannelNames[1], QStringLiteral("Body"));
    EXPECT_EQ(g_astrChannelNames[2], QStringLiteral("Chassis"));
    EXPECT_EQ(g_astrChannelNames[3], QStringLiteral("CH#D"));
    EXPECT_EQ(g_astrChannelNames[11], QStringLiteral("CH#L"));
    EXPECT_EQ(TheApp().m_nChannelMask, 0b111u);
}

TEST(ChannelConfigFixedRatesTest, TheFirstRowIsTrimmedAndNamesPastTheDefaultsAreFree)
{
    struct Case {
        int row; // 1-based
        const char *text;
        const char *kept; // the name after the check
    };
    const Case cases[] = {
        {1, " Engine ", "Engine"}, {1, "CH#M", "CH#M"},   {12, "CH#M", "CH#M"},
        {5, "CH#Z", "CH#Z"},       {1, "\tGateway", "Gateway"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString names[12];
        names[c.row - 1] = QString::fromLatin1(c.text);
        int bad = -2;
        EXPECT_EQ(CheckChannelNames(names, &bad), 0u);
        EXPECT_EQ(bad, -1);
        EXPECT_EQ(names[c.row - 1], QString::fromLatin1(c.kept));
    }
    // A trimmed first row still meets a duplicate further down.
    QString names[12];
    names[0] = QStringLiteral(" Body");
    names[9] = QStringLiteral("body");
    int bad = -2;
    EXPECT_EQ(CheckChannelNames(names, &bad), 63215u);
}
