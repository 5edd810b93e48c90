// How a transmit row goes on the wire, apart from the senders: the three header bytes turned round and the card
// kind each protocol needs, also on an empty slot.
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TftWireFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(TftWireFrame, TheThreeHeaderBytesChangePlacesAndTheRestStays)
{
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0x00A0B2C2, 0x00C2B2A0}, // no bit of the first and last byte stays where it was
        {0x00A1B2C3, 0x00C3B2A1},
        {0xFF000000, 0xFF000000}, // the byte above the header is kept
        {0x000000FF, 0x00FF0000},
        {0x00FF0000, 0x000000FF},
    };
    for (const auto &[id, wire] : cases)
        EXPECT_EQ(tft::ReverseHeaderBytes(id), wire) << std::hex << id;
}

TEST(TftWireFrame, AProtocolOfNoKindIsCarriedByNoSlotNotEvenAnEmptyOne)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    const uint8_t kept = hw.abCardType[0];
    hw.abCardType[0] = 0x00; // no card in the slot
    for (const char *protocol : {"", "Bogus", "can - std"}) {
        EXPECT_EQ(tft::CardKindOfProtocol(QString::fromLatin1(protocol)), -1) << protocol;
        EXPECT_FALSE(tft::ChannelCarries(1, QString::fromLatin1(protocol))) << protocol;
    }
    hw.abCardType[0] = 0x22;
    EXPECT_TRUE(tft::ChannelCarries(1, QStringLiteral("J1939")));
    EXPECT_FALSE(tft::ChannelCarries(1, QStringLiteral("Bogus")));
    hw.abCardType[0] = kept;
}

TEST(TftWireFrame, ChannelsOneToTwelveAreTheOnesThatCarry)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    const uint8_t first = hw.abCardType[0];
    const uint8_t last = hw.abCardType[11];
    hw.abCardType[0] = 0xB2;
    hw.abCardType[11] = 0x31;
    EXPECT_TRUE(tft::ChannelCarries(1, QStringLiteral("LIN_2x")));
    EXPECT_TRUE(tft::ChannelCarries(12, QStringLiteral("J1850 - 3H (PWM)")));
    EXPECT_FALSE(tft::ChannelCarries(12, QStringLiteral("CAN - STD")));
    EXPECT_FALSE(tft::ChannelCarries(0, QStringLiteral("LIN_2x")));
    EXPECT_FALSE(tft::ChannelCarries(13, QStringLiteral("J1850 - 3H (PWM)")));
    hw.abCardType[0] = first;
    hw.abCardType[11] = last;
}

} // namespace
