// The hardware configuration command: what it loads into the dialog's working values per card family, what
// OK writes back, what Cancel leaves, and the derived J1850 bus rates.
#include "monitoring/HardwareConfiguration.h"
#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"

#include <gtest/gtest.h>

namespace {

ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

TEST(HardwareConfiguration, OtherDeviceKindOpensNothing)
{
    bool ran = false;
    SetCanConfigRunner([&](CanConfigWork &) { ran = true; });
    TheApp().m_nDeviceKind = 1;
    OnHardwareConfiguration();
    EXPECT_FALSE(ran);
}

TEST(HardwareConfiguration, FaultTolerantLoadsItsPairAndOkWritesBothPairs)
{
    ChannelHwConfig &hw = Hw();
    hw.nChannelPresentMask = 0x1;
    hw.abCardType[0] = 0x27;
    hw.abBtr0_NewFt[0] = 0x0F;
    hw.abBtr1_NewFt[0] = 0x18;
    hw.abBtr0_SjaFt[0] = 0x03;
    hw.adBitRateFt[0] = 125.0;
    TheApp().m_aBitTimingFields[2].BRP = 7; // channel index 0 stands in the third record
    SetCanConfigRunner([](CanConfigWork &w) {
        EXPECT_EQ(w.m_ChannelWork[0].nBtr0, 0x0Fu);
        EXPECT_EQ(w.m_ChannelWork[0].nBtr1, 0x18u);
        EXPECT_EQ(w.m_ChannelWork[0].anAdvBitTiming[2], 7u);
        EXPECT_DOUBLE_EQ(w.m_ChannelWork[0].dLoadedBitRate, 125.0);
        EXPECT_DOUBLE_EQ(w.m_ChannelWork[0].dCurrentBitRate, 125.0);
        w.m_ChannelWork[0].nBtr0 = 0x41;
        w.m_ChannelWork[0].nBtr1 = 0x42;
        w.m_ChannelWork[0].anAdvBitTiming[2] = 9;
        w.m_ChannelWork[0].dCurrentBitRate = 83.333;
        w.m_bCancelled = 0;
    });
    OnHardwareConfiguration();
    EXPECT_EQ(hw.abBtr0_NewFt[0], 0x41u);
    EXPECT_EQ(hw.abBtr1_NewFt[0], 0x42u);
    EXPECT_EQ(hw.abBtr0_SjaFt[0], 0x41u);
    EXPECT_EQ(hw.abBtr1_SjaFt[0], 0x42u);
    EXPECT_EQ(TheApp().m_aBitTimingFields[2].BRP, 9u);
    EXPECT_DOUBLE_EQ(hw.adBitRateFt[0], 125.0); // this card's rate is not stored by the command
}

TEST(HardwareConfiguration, RateStoredBackOnlyWhereTheFamilyHasOne)
{
    const uint8_t cards[] = {0x21, 0x23, 0x22, 0x2D, 0x25, 0x28, 0x26, 0x2F};
    const bool stored[] = {true, true, true, true, false, false, false, true};
    for (size_t k = 0; k < sizeof cards; ++k) {
        SCOPED_TRACE(int(cards[k]));
        ChannelHwConfig &hw = Hw();
        hw = ChannelHwConfig();
        COzmGlobalsMgr::GetInstance()->ResetChannelDefaults();
        hw.nChannelPresentMask = 0x1;
        hw.abCardType[0] = cards[k];
        const ChannelHwConfig before = hw;
        SetCanConfigRunner([](CanConfigWork &w) {
            w.m_ChannelWork[0].dCurrentBitRate = 250.0;
            w.m_bCancelled = 0;
        });
        OnHardwareConfiguration();
        const bool changed = hw.adBitRateDw[0] != before.adBitRateDw[0] ||
                             hw.adBitRateNewDw[0] != before.adBitRateNewDw[0] ||
                             hw.adBitRateSw[0] != before.adBitRateSw[0] || hw.adBitRateFt[0] != before.adBitRateFt[0];
        EXPECT_EQ(changed, stored[k]);
    }
}

TEST(HardwareConfiguration, AbsentChannelsKeepTheirValuesButTheEnableFlagsGoBothWays)
{
    ChannelHwConfig &hw = Hw();
    hw.nChannelPresentMask = 0;
    hw.abCardType[3] = 0x21;
    hw.abBtr0_82527[3] = 0x80;
    TheApp().m_anChannelConfig[3] = 1;
    SetCanConfigRunner([](CanConfigWork &w) {
        EXPECT_EQ(w.m_ChannelWork[3].bEnabled, 1u);
        w.m_ChannelWork[3].nBtr0 = 0x11;
        w.m_ChannelWork[3].bEnabled = 0;
        w.m_ChannelWork[5].bEnabled = 1;
        w.m_bCancelled = 0;
    });
    OnHardwareConfiguration();
    EXPECT_EQ(hw.abBtr0_82527[3], 0x80u);
    EXPECT_EQ(TheApp().m_anChannelConfig[3], 0u);
    EXPECT_EQ(TheApp().m_anChannelConfig[5], 1u);
}

TEST(HardwareConfiguration, J1850BusRatesFromTheirIndexes)
{
    struct Case {
        uint8_t card;
        uint32_t index;
        double before;
        double after;
    };
    const Case cases[] = {
        {0x31, 0, 1.0, 10.4}, {0x31, 3, 1.0, 83.2}, {0x31, 4, 1.0, 0.0}, {0x32, 1, 1.0, 41.6},
        {0x32, 2, 1.0, 1.0},  {0x34, 0, 1.0, 10.4}, {0x34, 5, 1.0, 1.0}, {0x33, 1, 1.0, 41.6},
    };
    COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes.nCardCode1 = 0x33;
    COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes.nCardCode2 = 0x35;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.card) * 100 + int(c.index));
        ChannelHwConfig &hw = Hw();
        hw.nChannelPresentMask = 0x1;
        hw.abCardType[0] = c.card;
        hw.abHbccBusRateIndex[0] = hw.abDlcBusRateIndex[0] = hw.abDcxBusRateIndex[0] = c.index;
        hw.adHbccBusRate[0] = hw.adDlcBusRate[0] = hw.adDcxBusRate[0] = c.before;
        SetCanConfigRunner(nullptr); // no dialog: cancelled, the rates are still recomputed
        OnHardwareConfiguration();
        const double got = c.card == 0x31   ? hw.adHbccBusRate[0]
                           : c.card == 0x34 ? hw.adDcxBusRate[0]
                                            : hw.adDlcBusRate[0];
        EXPECT_DOUBLE_EQ(got, c.after);
    }
}

TEST(HardwareConfiguration, CancelLeavesTheStoreAsItWas)
{
    ChannelHwConfig &hw = Hw();
    hw.nChannelPresentMask = 0x1;
    hw.abCardType[0] = 0x22;
    hw.abBtr0_Sja[0] = 0x80;
    TheApp().m_anChannelConfig[0] = 1;
    SetCanConfigRunner([](CanConfigWork &w) {
        w.m_ChannelWork[0].nBtr0 = 0x01;
        w.m_ChannelWork[0].bEnabled = 0;
        w.m_bCancelled = 1;
    });
    OnHardwareConfiguration();
    EXPECT_EQ(hw.abBtr0_Sja[0], 0x80u);
    EXPECT_EQ(TheApp().m_anChannelConfig[0], 1u);
}

} // namespace
