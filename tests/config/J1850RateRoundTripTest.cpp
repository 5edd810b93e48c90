// The bus rate of the two-rate J1850 cards (VX-DLC, VN-BDLC, VX-DCX) through a save and a load: the rate the
// channel shows is the one the file names and the one the channel shows after the load, also for a channel that
// still holds the settings file's controller code (3) rather than a rate index.
#include "ConfigTestSupport.h"

#include "ParamCases.h"
#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelCardRates.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ProgramGlobals.h"

namespace {

struct RateCase : testing_support::NamedCase {
    const char *module;
    uint8_t card;
    uint32_t index;
    double shown;
    const char *busRate;
    uint32_t indexAfter;
};

class J1850RateRoundTrip : public ConfigFileTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(J1850RateRoundTrip, TheShownRateIsSavedAndComesBack)
{
    const RateCase &c = GetParam();
    CTavorlinApp &app = TheApp();
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    const int ch = 4;
    hw.nChannelPresentMask = 1u << ch;
    app.m_anChannelConfig[ch] = 0; // present, not used
    app.m_astrCardTypeName[ch] = QString::fromLatin1(c.module);
    hw.abCardType[ch] = c.card;
    hw.abDlcBusRateIndex[ch] = hw.abDcxBusRateIndex[ch] = c.index;
    hw.adDlcBusRate[ch] = hw.adDcxBusRate[ch] = c.shown;
    ApplyBusRateRule(ch, false); // the rate the hardware dialog shows
    ASSERT_DOUBLE_EQ(hw.adBitRate[ch], c.shown);

    const QByteArray saved = config_test::Save();
    EXPECT_TRUE(saved.contains(QByteArray("BusRate=\"") + c.busRate + "\"")) << saved.toStdString();

    ResetProgramGlobalsForTest();
    ASSERT_EQ(config_test::LoadBytes(saved), kConfigLoaded);
    const uint32_t index = c.card == 0x34 ? hw.abDcxBusRateIndex[ch] : hw.abDlcBusRateIndex[ch];
    EXPECT_EQ(index, c.indexAfter);
    EXPECT_NEAR(hw.adBitRate[ch], c.shown, 1e-4);
    hw.abCardType[ch] = c.card; // the device tells the card again
    ApplyBusRateRule(ch, true); // the rate of the loaded index, as the hardware dialog computes it
    EXPECT_NEAR(hw.adBitRate[ch], c.shown, 1e-4);
}

// A rate index of the list decides what is saved, whatever the rate field holds.
TEST_F(ConfigFileTest, ARateIndexOfTheListDecidesTheSavedRate)
{
    CTavorlinApp &app = TheApp();
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.nChannelPresentMask = 1u << 4;
    app.m_astrCardTypeName[4] = QStringLiteral("VX-DLC");
    struct Case {
        uint32_t index;
        double rate;
        const char *busRate;
    } cases[] = {{0, 41.6, "10.4 kbps"}, {1, 10.4, "41.6 kbps"}};
    for (const Case &c : cases) {
        hw.abDlcBusRateIndex[4] = c.index;
        hw.adBitRate[4] = c.rate;
        EXPECT_TRUE(config_test::Save().contains(QByteArray("BusRate=\"") + c.busRate + "\"")) << c.index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, J1850RateRoundTrip,
    ::testing::Values(RateCase{{"DlcControllerCodeSlow"}, "VX-DLC", 0x32, 3, 10.4, "10.4 kbps", 0},
                      RateCase{{"DlcControllerCodeFast"}, "VX-DLC", 0x32, 3, 41.6, "41.6 kbps", 1},
                      RateCase{{"DlcSlow"}, "VX-DLC", 0x32, 0, 10.4, "10.4 kbps", 0},
                      RateCase{{"DlcFast"}, "VX-DLC", 0x32, 1, 41.6, "41.6 kbps", 1},
                      RateCase{{"DcxControllerCodeSlow"}, "VX-DCX", 0x34, 3, 10.4, "10.4 kbps", 0},
                      RateCase{{"DcxFast"}, "VX-DCX", 0x34, 1, 41.6, "41.6 kbps", 1}),
    testing_support::CaseName());

} // namespace
