// The card tables behind the bus-rate rules, entry by entry: every standard LIN rate and the halfway points
// between neighbours, the nine CAN cards, the VN-BDLC codes, the three LIN cards and a LIN store for a channel
// that does not exist.
#include "channels/ChannelCardRates.h"
#include "framework/OzmGlobalsMgr.h"

#include "TestMain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

} // namespace

TEST(ChannelCardTablesTest, EveryStandardLinRateAndTheHalfwayPointsBetweenThem)
{
    const int32_t rates[13] = {1202, 1302, 1953, 2404, 2604, 3906, 4808, 5208, 7813, 9615, 10417, 15625, 19231};
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(kLinStandardBaudRates[k], rates[k]) << k;
        int32_t v = rates[k];
        EXPECT_EQ(SnapLinBaudRate(&v), 1u);
        EXPECT_EQ(v, rates[k]);
        if (k == 12)
            break;
        // Halfway (rounded down) takes the lower rate, one more the upper.
        const int32_t half = rates[k] + (rates[k + 1] - rates[k]) / 2;
        v = half;
        SnapLinBaudRate(&v);
        EXPECT_EQ(v, rates[k]) << half;
        v = half + 1;
        SnapLinBaudRate(&v);
        EXPECT_EQ(v, rates[k + 1]) << half + 1;
    }
}

TEST(ChannelCardTablesTest, TheCanFamilyIsTheNineCanCards)
{
    BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    bdlc.nCardCode1 = 0x33;
    bdlc.nCardCode2 = 0x35;
    for (int card = 0; card < 256; ++card) {
        const bool can = card == 0x21 || card == 0x22 || card == 0x23 || card == 0x25 || card == 0x26 ||
                         card == 0x27 || card == 0x28 || card == 0x2D || card == 0x2F;
        EXPECT_EQ(IsCanFamilyCard(uint8_t(card)), can) << card;
        EXPECT_EQ(IsBdlcCard(uint8_t(card)), card == 0x33 || card == 0x35) << card;
    }
    // Codes not yet given by the settings make no card a VN-BDLC card, not even card 0.
    bdlc.nCardCode1 = 0;
    bdlc.nCardCode2 = 0;
    EXPECT_FALSE(IsBdlcCard(0));
}

TEST(ChannelCardTablesTest, EachLinCardTakesItsRateFromTheDeviceBytes)
{
    ChannelHwConfig &hw = Hw();
    for (uint8_t card : {0xB1, 0xB2, 0xB3}) {
        SCOPED_TRACE(int(card));
        hw.nChannelPresentMask = 1u << 2;
        hw.abCardType[2] = card;
        hw.abBtr0_Lin[2] = 0x09;
        hw.abBtr1_Lin[2] = 0x3D; // 15625
        hw.adBitRate[2] = 0;
        EXPECT_EQ(ApplyBusRateRule(2, true), BusRateRule::Lin);
        EXPECT_EQ(hw.anLinBaud[2], 15625u);
        EXPECT_DOUBLE_EQ(hw.adLinBitRate[2], 15.625);
        EXPECT_DOUBLE_EQ(hw.adBitRate[2], 15.625);
    }
    for (uint8_t card : {0xB0, 0xB4, 0x73}) {
        hw.abCardType[2] = card;
        hw.adBitRate[2] = 7.0;
        EXPECT_EQ(ApplyBusRateRule(2, true), BusRateRule::None) << int(card);
        EXPECT_DOUBLE_EQ(hw.adBitRate[2], 7.0);
    }
}

TEST(ChannelCardTablesTest, ALinStoreForAChannelPastTheLastWritesNothing)
{
    ChannelHwConfig &hw = Hw();
    for (int i = 0; i < 12; ++i) {
        hw.abBtr0_Lin[i] = 0x11;
        hw.abBtr1_Lin[i] = 0x22;
    }
    std::vector<unsigned char> before(sizeof(ChannelHwConfig));
    std::memcpy(before.data(), &hw, sizeof(ChannelHwConfig));
    for (uint32_t channel : {12u, 13u, 0xFFFFFFFFu}) {
        StoreLinBaud(10417, channel);
        EXPECT_EQ(std::memcmp(before.data(), &hw, sizeof(ChannelHwConfig)), 0) << channel;
    }
    StoreLinBaud(10417, 11);
    EXPECT_EQ(hw.abBtr0_Lin[11], 0xB1u);
    EXPECT_EQ(hw.abBtr1_Lin[11], 0x28u);
    EXPECT_EQ(hw.abBtr0_Lin[10], 0x11u);
}
