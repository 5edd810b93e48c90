// The rules of the advanced configuration without a window: the dispatch table in its order, the slots, the card
// flags of the nine CAN cards, the bit rate the advanced CAN dialog shows, the register texts and the help
// destinations.
#include "channels/AdvancedCanRules.h"
#include "framework/OzmGlobalsMgr.h"

#include "TestMain.h"

#include <gtest/gtest.h>

namespace {

// The two codes live in the global settings object that AdvancedDispatchRow consults, so a test
// that depends on row 10 sets them itself before it asks for a row.
void SetBdlcCodes(uint32_t a, uint32_t b)
{
    BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    bdlc.nCardCode1 = a;
    bdlc.nCardCode2 = b;
}

} // namespace

TEST(AdvancedCanRulesTest, DispatchRowOfEveryCardCode)
{
    SetBdlcCodes(0x33, 0x35);
    // Pairs of card code and expected row, where row 0 means that the card has no advanced dialog.
    // The codes 0x33 and 0x35 reach row 10 only because they were configured just above.
    // Neighbours of listed codes, such as 0x20 and 0x24, guard against matching by range or by the
    // high digit.
    const std::pair<uint8_t, int> table[] = {
        {0x21, 1}, {0x23, 1}, {0x22, 2}, {0x2D, 2},  {0x2F, 2},  {0x25, 3},  {0x28, 4},  {0x26, 5},  {0x27, 6},
        {0x31, 7}, {0x32, 8}, {0x34, 9}, {0x33, 10}, {0x35, 10}, {0xB1, 11}, {0xB2, 12}, {0xB3, 12}, {0x73, 13},
        {0x00, 0}, {0x20, 0}, {0x24, 0}, {0x30, 0},  {0x70, 0},  {0xB0, 0},  {0xFF, 0},
    };
    for (const auto &[card, row] : table)
        EXPECT_EQ(AdvancedDispatchRow(card), row) << std::hex << int(card);
}

TEST(AdvancedCanRulesTest, ConfiguredBdlcCodesComeAfterTheFixedCodes)
{
    // A configured code equal to a fixed code takes the fixed row; card 0 stays without a row even when the
    // settings have not given the codes yet.
    SetBdlcCodes(0x32, 0x21);
    // Both configured codes collide with fixed ones here: 0x32 keeps row 8 and 0x21 keeps row 1,
    // so neither falls through to row 10.
    EXPECT_EQ(AdvancedDispatchRow(0x32), 8);
    EXPECT_EQ(AdvancedDispatchRow(0x21), 1);
    SetBdlcCodes(0x00, 0x00);
    EXPECT_EQ(AdvancedDispatchRow(0x00), 0);
    // 0x3A has no fixed row and is found only as a configured code. 0xB1 gives row 11 when it is
    // not configured, so row 10 here proves the order of the lookup.
    SetBdlcCodes(0x3A, 0xB1);
    EXPECT_EQ(AdvancedDispatchRow(0x3A), 10);
    EXPECT_EQ(AdvancedDispatchRow(0xB1), 10); // the LIN rows come after the VN-BDLC codes
}

TEST(AdvancedCanRulesTest, SlotsOfTheChannelsAndBack)
{
    // Channels 0 and 2 change places and the others keep their index. The mapping is its own
    // inverse: channel 0 goes to slot 2, and slot 2 leads back to channel 0.
    const uint32_t slotOf[12] = {2, 1, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (uint32_t c = 0; c < 12; ++c) {
        EXPECT_EQ(AdvancedSlotOfChannel(c), slotOf[c]) << c;
        EXPECT_EQ(AdvancedChannelOfSlot(slotOf[c]), int(c)) << c;
    }
    // Slot 12 is the first one past the end, and the largest unsigned value must not wrap into
    // range. Both give -1, which is why the result is signed while the slot is not.
    EXPECT_EQ(AdvancedChannelOfSlot(12), -1);
    EXPECT_EQ(AdvancedChannelOfSlot(0xFFFFFFFFu), -1);
}

TEST(AdvancedCanRulesTest, ChannelNameOrItsCanDefault)
{
    // The channel index counts from 0 but the default name counts from 1, so index 11 becomes "CAN
    // CH#12". A name that is not empty is returned as it is.
    EXPECT_EQ(AdvancedCanChannelName(0, QString()), QStringLiteral("CAN CH#1"));
    EXPECT_EQ(AdvancedCanChannelName(11, QString()), QStringLiteral("CAN CH#12"));
    EXPECT_EQ(AdvancedCanChannelName(4, QStringLiteral("Engine")), QStringLiteral("Engine"));
}

TEST(AdvancedCanRulesTest, CardFlagsOfTheNineCanCards)
{
    struct Row {
        uint8_t card;
        uint8_t singleWire, fixedTransceiver, bitRateEntry;
        uint32_t can82527;
        bool kept;
        uint32_t selectable;
    };
    const Row rows[] = {
        {0x21, 0, 0, 0, 1, true, 0},  {0x23, 1, 1, 0, 1, true, 0},  {0x22, 0, 0, 0, 0, false, 1},
        {0x2D, 1, 0, 0, 0, false, 1}, {0x2F, 0, 1, 0, 0, false, 0}, {0x25, 0, 0, 1, 0, false, 1},
        {0x28, 0, 0, 1, 0, false, 1}, {0x26, 1, 0, 1, 0, false, 1}, {0x27, 0, 1, 1, 0, false, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(int(r.card));
        CanCardFlags f;
        // A start value of 7 matches neither 0 nor 1, so a field that the function forgot to write
        // would fail the comparison below.
        f.bFixedTransceiver = 7; // every field is written
        ASSERT_TRUE(CanCardFlagsOf(r.card, &f));
        EXPECT_EQ(f.bSingleWire, r.singleWire);
        EXPECT_EQ(f.bFixedTransceiver, r.fixedTransceiver);
        EXPECT_EQ(f.bBitRateEntry, r.bitRateEntry);
        EXPECT_EQ(f.bCan82527Card, r.can82527);
        EXPECT_EQ(f.bTerminationFlagKept, r.kept);
        // For the 82527 cards the termination flag is left to the caller, so the 0 in their rows
        // is only a filler and is not compared.
        if (!r.kept) {
            EXPECT_EQ(f.bTerminationSelectable, r.selectable);
        }
    }
    // For a card outside the nine the function returns false and must leave the structure alone;
    // the 9 would be lost if it cleared the fields first.
    CanCardFlags untouched;
    untouched.bSingleWire = 9;
    for (uint8_t card : {0x00, 0x31, 0xB2, 0x73, 0x20})
        EXPECT_FALSE(CanCardFlagsOf(card, &untouched)) << int(card);
    EXPECT_EQ(untouched.bSingleWire, 9);
}

TEST(AdvancedCanRulesTest, BitRateOfTheRegistersByInterface)
{
    struct Case {
        uint32_t kind;
        bool typed;
        uint32_t btr0, btr1;
        double kbps;
    };
    // The rate is the clock divided by the prescaler and the time quanta of a bit. For kind 3,
    // 0x03/0x1C gives prescaler 4 and 1 + 13 + 2 = 16 quanta, so 8000 / 64 = 125. Kind 1 and the
    // typed entry give three times that rate. The top bit of the second register changes nothing:
    // 0xAB yields the same 500 as 0x2B.
    const Case cases[] = {
        {3, false, 0x80, 0x2B, 500.0},  {3, false, 0x00, 0x1C, 500.0}, {3, false, 0x03, 0x1C, 125.0},
        {3, false, 0x3F, 0x7F, 5.0},    {3, true, 0x80, 0x2B, 1500.0}, {3, true, 0x01, 0x1C, 750.0},
        {1, false, 0x00, 0x1C, 1500.0}, {1, false, 0x01, 0x2B, 750.0}, {3, false, 0x80, 0xAB, 500.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(AdvancedCanBitRateKbps(c.kind, c.typed, c.btr0, c.btr1), c.kbps)
            << c.kind << " " << c.typed << " " << c.btr0 << "/" << c.btr1;
}

TEST(AdvancedCanRulesTest, RegisterTexts)
{
    // Zero becomes an empty text rather than "0", and the digits are lower case without padding.
    // Only a single character is padded afterwards, so an empty text stays empty.
    EXPECT_EQ(ToHexText(0), QString());
    EXPECT_EQ(ToHexText(0x2B), QStringLiteral("2b"));
    EXPECT_EQ(ToHexText(5), QStringLiteral("5"));
    EXPECT_EQ(PadRegisterText(QStringLiteral("5")), QStringLiteral("05"));
    EXPECT_EQ(PadRegisterText(QStringLiteral("255")), QStringLiteral("255"));
    EXPECT_EQ(PadRegisterText(QString()), QString());
    // Reading skips leading blanks and stops at the first character that is no digit of the base:
    // "12x4" gives 12 and "1C" in decimal gives 1. Values are not cut to a byte, and a number too
    // large for 32 bits ends at 0xFFFFFFFF.
    const std::tuple<const char *, bool, uint32_t> reads[] = {
        {"", true, 0},
        {"2B", true, 0x2B},
        {"2b", true, 0x2B},
        {"ff", true, 255},
        {"300", false, 300},
        {"300", true, 0x300},
        {" 7", false, 7},
        {"12x4", false, 12},
        {"x", true, 0},
        {"1C", false, 1},
        {"99999999999", false, 0xFFFFFFFFu},
    };
    for (const auto &[text, hex, value] : reads)
        EXPECT_EQ(ReadRegisterText(QString::fromLatin1(text), hex), value) << text << " " << hex;
}

TEST(AdvancedCanRulesTest, HelpDestinationByCard)
{
    EXPECT_EQ(AdvancedCanHelpDestination(0x21, true), QStringLiteral("81"));
    EXPECT_EQ(AdvancedCanHelpDestination(0x23, true), QStringLiteral("81"));
    // These are the two cards outside the 82527 pair whose transceiver is fixed, and they have a
    // help page of their own.
    for (uint8_t card : {0x2F, 0x27})
        EXPECT_EQ(AdvancedCanHelpDestination(card, false), QStringLiteral("36")) << int(card);
    for (uint8_t card : {0x22, 0x2D, 0x25, 0x28, 0x26})
        EXPECT_EQ(AdvancedCanHelpDestination(card, false), QStringLiteral("35")) << int(card);
    EXPECT_EQ(AdvancedCanHelpDestination(0x31, false), QString());
}

TEST(AdvancedCanRulesTest, RegisterTextDigitsAtTheEdgesOfEachRange)
{
    // The letters a to f count only in hexadecimal, in either case. "9a" in decimal stops after 9,
    // "a1" has no leading decimal digit and gives 0, and G is the first letter past the range.
    const std::tuple<const char *, bool, uint32_t> reads[] = {
        {"a", true, 0xA},  {"A", true, 0xA},  {"f", true, 0xF},  {"F", true, 0xF},  {"AF", true, 0xAF},
        {"fa", true, 0xFA}, {"9a", false, 9}, {"a1", false, 0},  {"F1", false, 0},  {"0g", true, 0},
        {"G", true, 0},     {"09", false, 9},
    };
    for (const auto &[text, hex, value] : reads)
        EXPECT_EQ(ReadRegisterText(QString::fromLatin1(text), hex), value) << text << " " << hex;
}
