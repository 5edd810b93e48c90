// The filter configuration's pattern rules without the dialog: bits to texts and back, stored states and masks,
// the frame box rewrites, the combo searches, the card's protocols and the LIN protected identifier.
#include "filters/FilterPattern.h"

#include <gtest/gtest.h>

#include <random>

using namespace filters;

namespace {

// The spelling matters, because widths and text formats are chosen by these exact names.
const QStringList kProtocols = {"CAN - STD",         "CAN - EXT",        "J1939",  "J1850 - 1H (VPWM)",
                                "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "LIN_1x", "LIN_2x"};

// States from a text of digits written most significant bit first (blanks ignored).
IdStates IdFromMsbFirst(const char *bits)
{
    // States above the given text stay 0, don't care. The last character becomes bit 0: "22 1112"
    // sets bit 0 to one, bits 1 to 3 to zero and bits 4 and 5 to one.
    IdStates s{};
    QString t = QString::fromLatin1(bits).remove(u' ');
    for (int i = 0; i < t.size(); ++i)
        s[size_t(t.size() - 1 - i)] = uint8_t(t[i].unicode() - u'0');
    return s;
}

// Reads the byte in stored order, where state 8k is the most significant bit, so the result can be
// compared with the texts given to SetByte.
QString DataByteStates(const DataStates &s, int k)
{
    QString out;
    for (int j = 0; j < 8; ++j)
        out += QChar(u'0' + s[size_t(8 * k + j)]);
    return out;
}

// The text must have at least eight characters, each one a state digit.
void SetByte(DataStates &s, int k, const char *states)
{
    for (int j = 0; j < 8; ++j)
        s[size_t(8 * k + j)] = uint8_t(states[j] - '0');
}

} // namespace

TEST(FilterPattern, IdentifierTextsFromBits)
{
    struct Case {
        const char *protocol;
        const char *bitsMsbFirst; // 2 one, 1 zero, 0 don't care
        const char *hex;
        const char *dec;
    };
    // Hexadecimal digits are grouped from bit 0 upwards, so the top digit may cover fewer than
    // four bits. "20 1222" splits into 20, which is mixed and gives Y, and 1222, which is 0111 and
    // gives 7. A group that is don't care throughout gives X. In decimal one open bit is enough to
    // turn the whole text into Z.
    const Case cases[] = {
        // bits 8..10 set to 1, 0 and don't care: a mixed top group
        {"CAN - STD", "012 2222 1111", "YF0", "Z"},
        {"CAN - STD", "000 0000 0000", "XXX", "Z"},
        {"CAN - EXT", "00000000000000000000000000000", "XXXXXXXX", "Z"},
        {"CAN - STD", "221 1221 1221", "666", "1638"},
        {"CAN - STD", "111 1111 1111", "000", "0000"},
        {"J1939", "21111111111111111111111111112", "10000001", "268435457"},
        {"LIN_2x", "22 2222", "3F", "063"},
        {"LIN_1x", "20 1222", "Y7", "Z"},
        {"J1850 - 3H (VPWM)", "111111111111111111111122", "000003", "       3"},
        {"J1850 - 1H (VPWM)", "22222222", "FF", "255"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " " + c.bitsMsbFirst);
        const IdStates s = IdFromMsbFirst(c.bitsMsbFirst);
        const int w = PatternIdWidth(QString::fromLatin1(c.protocol));
        // Guards the table itself: a row with a missing or extra bit would shift the states and
        // fail for a reason unrelated to the rule under test.
        ASSERT_EQ(QString::fromLatin1(c.bitsMsbFirst).remove(u' ').size(), w);
        EXPECT_EQ(IdTextFromBitsHex(s, w), QString::fromLatin1(c.hex));
        EXPECT_EQ(IdTextFromBitsDec(s, w, QString::fromLatin1(c.protocol), false), QString::fromLatin1(c.dec));
    }
    // A width of 0 gives an empty text, not a zero.
    EXPECT_EQ(IdTextFromBitsHex(IdStates{}, 0), QString());
}

TEST(FilterPattern, IdentifierTextsToBits)
{
    struct Case {
        const char *protocol;
        bool hex;
        const char *typed;
        const char *completed;
        uint32_t value;   // of the bits within the width that are defined
        uint32_t defined; // mask of the defined bits within the width
    };
    // In "X5" the completion puts a 0 in front, which defines bits 8 to 10 as zero. X leaves bits
    // 4 to 7 open and 5 fills bits 0 to 3, so the defined mask is 0x70F.
    const Case cases[] = {
        {"CAN - STD", true, "7", "007", 0x007, 0x7FF},
        {"CAN - STD", true, "", "000", 0, 0x7FF},
        {"CAN - STD", false, "4095", "4095", 0x7FF, 0x7FF}, // cut to 12 bits, bit 11 beyond the width
        {"CAN - STD", false, "", "0000", 0, 0x7FF},
        {"CAN - STD", true, "X5", "0X5", 0x005, 0x70F},
        {"CAN - EXT", true, "1FFFFFFF", "1FFFFFFF", 0x1FFFFFFF, 0x1FFFFFFF},
        {"LIN_1x", true, "", "00", 0, 0x3F},
        {"LIN_2x", true, "", "00", 0, 0x3F},     // completed like LIN_1x
        {"LIN_2x", true, "5", "05", 0x05, 0x3F}, // one character: bits 4 and 5 become 0 too
        {"LIN_2x", false, "63", "63", 0x3F, 0x3F},
        {"J1850 - 1H (VPWM)", false, "7", "007", 0x07, 0xFF},
        {"J1850 - 3H (PWM)", false, "    1234", "    1234", 1234, 0xFFFFFF},
        {"J1850 - 3H (PWM)", true, "ABC", "000ABC", 0xABC, 0xFFFFFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " \"" + c.typed + "\"");
        const QString p = QString::fromLatin1(c.protocol);
        // The text is completed before it is turned into bits, because the added leading zeros
        // also define bits. Without them the upper bits of a short entry would not be written as
        // zeros.
        const QString completed = CompleteIdText(QString::fromLatin1(c.typed), p, c.hex);
        EXPECT_EQ(completed, QString::fromLatin1(c.completed));
        IdStates s{};
        // Starting from don't care makes each bit that is not written show up as missing from the
        // defined mask.
        s.fill(0);
        SetIdBitsFromText(s, completed, PatternIdWidth(p), !c.hex, p);
        uint32_t value = 0, defined = 0;
        for (int i = 0; i < kIdStates; ++i) {
            // Only state 2 counts for the value, while states 1 and 2 both count as defined.
            value |= s[size_t(i)] == 2 ? 1u << i : 0;
            defined |= s[size_t(i)] != 0 ? 1u << i : 0;
        }
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(defined, c.defined);
    }
    // "Z" in decimal and "Y" in hexadecimal leave bits as they are; bits above the width become don't care.
    IdStates s = IdFromMsbFirst("2 2222 2222 2222");
    // The start has 13 ones. Z leaves bits 0 to 10 alone, but bits 11 and 12 lie above the width
    // and are cleared.
    SetIdBitsFromText(s, QStringLiteral("Z"), 11, true, QStringLiteral("CAN - STD"));
    EXPECT_EQ(s, IdFromMsbFirst("222 2222 2222"));
    s = IdFromMsbFirst("2222 2222");
    // Y keeps bits 4 and 5 as ones, the digit 1 writes 1112 into the low four bits, and bits 6 and
    // 7 are cleared because the width is 6.
    SetIdBitsFromText(s, QStringLiteral("Y1"), 6, false, QStringLiteral("LIN_1x"));
    EXPECT_EQ(s, IdFromMsbFirst("22 1112"));
    // Z is a mark and not a number, so it is not padded to the protocol's width.
    EXPECT_EQ(CompleteIdText(QStringLiteral("Z"), QStringLiteral("CAN - EXT"), false), QStringLiteral("Z"));
}

TEST(FilterPattern, DataNibbleAndByteTexts)
{
    DataStates s{};
    SetByte(s, 1, "12221212"); // 0111 0101 = 117
    SetByte(s, 2, "12201212"); // one don't-care bit in the high nibble
    // Byte 1 covers states 8 to 15: its high half starts at 8 and its low half at 12.
    EXPECT_EQ(DataNibbleText(s, 8, false), QStringLiteral("7"));
    EXPECT_EQ(DataNibbleText(s, 12, false), QStringLiteral("5"));
    // Any state of the byte will do as the position: 15 is the last one of byte 1 and still gives
    // the whole byte.
    EXPECT_EQ(DataByteDecText(s, 15), QStringLiteral("117"));
    // Position 17 lies inside the high half that starts at 16. Its one open bit makes that half Y,
    // while the decimal text of the same byte becomes Z as a whole.
    EXPECT_EQ(DataNibbleText(s, 17, false), QStringLiteral("Y"));
    EXPECT_EQ(DataNibbleText(s, 20, false), QStringLiteral("5"));
    EXPECT_EQ(DataByteDecText(s, 16), QStringLiteral("Z"));
    EXPECT_EQ(DataNibbleText(s, 0, false), QStringLiteral("X"));
    SetByte(s, 3, "22221111");
    EXPECT_EQ(DataNibbleText(s, 24, false), QStringLiteral("F"));
    // The last argument selects decimal, where one half byte can take two characters.
    EXPECT_EQ(DataNibbleText(s, 24, true), QStringLiteral("15"));
    // Half bytes are numbered through all bytes with the high half first, so index 6 is the high
    // half of byte 3.
    EXPECT_EQ(NibbleTextOfIndex(s, 6), QStringLiteral("F"));
}

TEST(FilterPattern, NibbleAndByteEditsToBits)
{
    struct Case {
        const char *before;
        bool byteEdit;
        bool hex;
        const char *text;
        const char *after;
        bool accepted;
    };
    // X opens all bits, while Y and Z keep them. The nibble rows edit the high half only, so the
    // last four states must stay. 171 is 10101011 and gives 21212122. A refused number leaves the
    // byte as it was.
    const Case cases[] = {
        {"22221111", false, true, "X", "00001111", true},
        {"21201111", false, true, "Y", "21201111", true},
        {"22221111", false, true, "", "11111111", true}, // empty counts as 0
        {"22221111", false, true, "a", "21211111", true},
        {"22221111", false, false, "12", "22111111", true},
        {"22221111", false, false, "Z", "22221111", true},
        {"22221111", true, false, "X", "00000000", true},
        {"21201212", true, false, "Z", "21201212", true},
        {"00000000", true, false, "171", "21212122", true},
        {"00000000", true, false, "", "11111111", true},
        {"21212122", true, false, "300", "21212122", false}, // above 255: the byte keeps its bits
        {"21212122", true, false, "255", "22222222", true},
        {"21212122", true, false, "256", "21212122", false}, // the first value above a byte
        {"21212122", true, false, "-1", "21212122", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.byteEdit ? "byte " : "nibble ") + c.text);
        DataStates s{};
        SetByte(s, 4, c.before);
        // The nibble edit reports no result, so ok keeps this value and only byte edits can be
        // refused.
        bool ok = true;
        if (c.byteEdit)
            ok = SetDataByteFromDecText(s, 4, QString::fromLatin1(c.text));
        else
            SetDataNibbleFromEditText(s, 4, true, QString::fromLatin1(c.text), c.hex);
        EXPECT_EQ(DataByteStates(s, 4), QString::fromLatin1(c.after));
        EXPECT_EQ(ok, c.accepted);
        // The neighbouring bytes start as don't care and must stay so, which catches an edit that
        // runs over the edge of its byte.
        EXPECT_EQ(DataByteStates(s, 3), QStringLiteral("00000000"));
        EXPECT_EQ(DataByteStates(s, 5), QStringLiteral("00000000"));
    }
    DataStates s{};
    // The same edit on the low half: 9 is 1001 and gives 2112, while the high half stays open.
    SetDataNibbleFromEditText(s, 9, false, QStringLiteral("9"), true);
    EXPECT_EQ(DataByteStates(s, 9), QStringLiteral("00002112"));
}

TEST(FilterPattern, StoredStatesTextsAreReadWithinTheirLength)
{
    struct Case {
        const char *text;
        const char *first8;
    };
    const Case cases[] = {
        {"21021021", "21021021"},
        {"212", "21200000"},    // short: the rest don't care
        {"2a9-1 ", "20001000"}, // no state: don't care
        {"", "00000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        DataStates s;
        // Filled with ones first, so a state that the reading skips is not mistaken for don't
        // care.
        s.fill(2);
        StatesFromText(s, QString::fromLatin1(c.text));
        EXPECT_EQ(DataByteStates(s, 0), QString::fromLatin1(c.first8));
        for (int i = 8; i < kDataStates; ++i)
            ASSERT_EQ(s[size_t(i)], 0) << i;
    }
    IdStates id;
    id.fill(1);
    // A text longer than the states: what does not fit is ignored, and every state must have
    // changed from 1 to 2.
    StatesFromText(id, QString(40, u'2'));
    for (uint8_t v : id)
        EXPECT_EQ(v, 2);
}

TEST(FilterPattern, DataBitsFromValueAndMaskTexts)
{
    DataStates s;
    s.fill(1);
    // Byte 0 is fully masked, so 0x12 gives 1112 1121. In byte 1 the mask F0 covers the high half
    // only: 3 gives 1122 and the 4 is dropped as don't care.
    RestoreDataBitsFromMasks(s, QStringLiteral("12 34 00 00 00 00 00 00 "), QStringLiteral("FF F0 00 00 00 00 00 00 "));
    EXPECT_EQ(DataByteStates(s, 0), QStringLiteral("11121121"));
    EXPECT_EQ(DataByteStates(s, 1), QStringLiteral("11220000"));
    for (int i = 16; i < 64; ++i)
        ASSERT_EQ(s[size_t(i)], 0) << i;
    for (int i = 64; i < kDataStates; ++i)
        ASSERT_EQ(s[size_t(i)], 1) << i; // bytes 8 and 9 keep their states

    // Short or garbled texts: what is missing or no digit is don't care, nothing is read past a text.
    s.fill(2);
    // 0xA5 is 10100101 and gives 2121 1212. The value of byte 1 stops after one digit, so only its
    // high half is known, and byte 2 has a mask but no value.
    RestoreDataBitsFromMasks(s, QStringLiteral("A5 3"), QStringLiteral("FF FF FF"));
    EXPECT_EQ(DataByteStates(s, 0), QStringLiteral("21211212"));
    EXPECT_EQ(DataByteStates(s, 1), QStringLiteral("11220000"));
    EXPECT_EQ(DataByteStates(s, 2), QStringLiteral("00000000"));
    s.fill(2);
    // The same holds for the mask: F defines the high half, while z is no digit and leaves the low
    // half open.
    RestoreDataBitsFromMasks(s, QStringLiteral("FF FF"), QStringLiteral("Fz"));
    EXPECT_EQ(DataByteStates(s, 0), QStringLiteral("22220000"));
    s.fill(2);
    RestoreDataBitsFromMasks(s, QString(), QStringLiteral("FF FF"));
    EXPECT_EQ(DataByteStates(s, 0), QStringLiteral("00000000"));
    // The arguments are value, mask and the bit to look at. The mask decides first: without its
    // bit the value does not matter.
    EXPECT_EQ(BitStateFromMask(0x8, 0x8, 0x8), 2);
    EXPECT_EQ(BitStateFromMask(0x0, 0x8, 0x8), 1);
    EXPECT_EQ(BitStateFromMask(0x8, 0x0, 0x8), 0);
}

TEST(FilterPattern, FrameEntryRewritesAndStoredDecimalIdentifiers)
{
    struct Case {
        const char *protocol;
        const char *hexEntry;
        const char *decEntry;
    };
    const Case cases[] = {
        {"CAN - STD", "7E8 ENGINE_RESP", "2024 ENGINE_RESP"},
        {"CAN - EXT", "18DAF110 DIAG", "417001744 DIAG"},
        {"J1939", "0CF00400 EEC1", "217056256 EEC1"},
        {"J1850 - 1H (VPWM)", "3F ONE", "063 ONE"},
        {"J1850 - 3H (PWM)", "686AF1 REQ", "06843121 REQ"},
        {"LIN_1x", "3C MASTER", "60 MASTER"},
        {"LIN_2x", "3C MASTER", "60 MASTER"},
        {"CAN - STD", "123", "0291"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hexEntry);
        const QString p = QString::fromLatin1(c.protocol);
        const QString dec = RewriteFrameEntry(QString::fromLatin1(c.hexEntry), p, false);
        // The name after the first blank is carried over unchanged; only the number is rewritten
        // and padded.
        EXPECT_EQ(dec, QString::fromLatin1(c.decEntry));
        // Rewriting back must restore the padding of the protocol as well, such as the leading 0
        // of 0CF00400.
        EXPECT_EQ(RewriteFrameEntry(dec, p, true), QString::fromLatin1(c.hexEntry));
    }
    // Without a protocol the width is unknown, and the entry is returned as it came.
    EXPECT_EQ(RewriteFrameEntry(QStringLiteral("7E8 A"), QString(), false), QStringLiteral("7E8 A"));

    // One X or Y makes the decimal form impossible, since a decimal digit does not stand for a
    // fixed group of bits.
    EXPECT_EQ(StoredIdAsDecimal(QStringLiteral("1X3"), QStringLiteral("CAN - STD")), QStringLiteral("Z"));
    EXPECT_EQ(StoredIdAsDecimal(QStringLiteral("7FF"), QStringLiteral("CAN - STD")), QStringLiteral("2047"));
    EXPECT_EQ(StoredIdAsDecimal(QStringLiteral("3F"), QStringLiteral("LIN_2x")), QStringLiteral("63"));
    EXPECT_EQ(StoredIdAsDecimal(QStringLiteral("3F"), QStringLiteral("LIN_1x")), QStringLiteral("63"));
    EXPECT_EQ(StoredIdAsDecimal(QStringLiteral("1Y"), QStringLiteral("LIN_1x")), QStringLiteral("Z"));
}

TEST(FilterPattern, ComboSearches)
{
    // "Body2" stands before "Body" on purpose: a search by prefix alone would stop at index 0.
    const QStringList channels = {"Body2", "Body", "Chassis"};
    EXPECT_EQ(FindChannelEntry(channels, QStringLiteral("Body")), 1); // the equal entry, not the first prefix
    EXPECT_EQ(FindChannelEntry(channels, QStringLiteral("Body2")), 0);
    // Without an equal entry a prefix is enough, and case is ignored.
    EXPECT_EQ(FindChannelEntry(channels, QStringLiteral("chas")), 2);
    EXPECT_EQ(FindChannelEntry(channels, QStringLiteral("Power")), -1);
    const QStringList frames = {"100 A", "123 B", "1234 C", "12 D"};
    EXPECT_EQ(FindPrefixEntry(frames, QStringLiteral("12")), 1);
    EXPECT_EQ(FindPrefixEntry(frames, QStringLiteral("12"), 1), 2);  // after the start entry
    EXPECT_EQ(FindPrefixEntry(frames, QStringLiteral("10"), 0), 0);  // wraps round to the start entry
    EXPECT_EQ(FindPrefixEntry(frames, QStringLiteral("1234 c")), 2); // case-insensitive
    // An empty text would be a prefix of each entry, so it is ruled out and finds nothing.
    EXPECT_EQ(FindPrefixEntry(frames, QString()), -1);
    EXPECT_EQ(FindPrefixEntry(QStringList(), QStringLiteral("1")), -1);
}

TEST(FilterPattern, ProtocolsOfTheChannelsCard)
{
    struct Case {
        const char *card;
        uint32_t vpwm;
        uint32_t dcx;
        QStringList protocols;
    };
    const QStringList can = {"CAN - STD", "CAN - EXT", "J1939"};
    // The card decides which of the two numbers is read: VX-DLC and VN-BDLC use vpwm, VX-DCX uses
    // dcx. There 1 selects the 1H protocol and 3 the 3H one, and the other values tried give an
    // empty list. VX-DLC with 1 and 3 is therefore 1H, and VX-DCX with 3 and 1 is 1H as well.
    const Case cases[] = {
        {"VX-CAN-82527SW", 0, 0, can},
        {"VX-CAN-82527", 0, 0, can},
        {"VX-CAN-SJA1000SW", 0, 0, can},
        {"VX-CAN-SJA1000", 0, 0, can},
        {"VX-CAN-SJA1000FT", 0, 0, can},
        {"Single Wire CAN", 0, 0, can},
        {"Dual Wire CAN", 0, 0, can},
        {"CAN-FD", 0, 0, can},
        {"Fault Tolerant CAN", 0, 0, can},
        {"VX-HBCC", 0, 0, {"J1850 - 3H (PWM)"}},
        {"VX-DLC", 1, 3, {"J1850 - 1H (VPWM)"}},
        {"VX-DLC", 3, 1, {"J1850 - 3H (VPWM)"}},
        {"VN-BDLC", 3, 0, {"J1850 - 3H (VPWM)"}},
        {"VX-DLC", 2, 1, {}},
        {"VX-DCX", 3, 1, {"J1850 - 1H (VPWM)"}},
        {"VX-DCX", 0, 3, {"J1850 - 3H (VPWM)"}},
        {"VX-DCX", 1, 0, {}},
        {"VX-LIN-08", 0, 0, {"LIN_1x"}},
        {"VX-LIN-02", 0, 0, {"LIN_2x"}},
        {"LIN", 0, 0, {"LIN_2x"}},
        {"VX_IO_DIG-PIC", 0, 0, {}},
        {"", 0, 0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FilterConfigProtocols(QString::fromLatin1(c.card), c.vpwm, c.dcx), c.protocols) << c.card;
    // The index counts from 0 and the shown number from 1.
    EXPECT_EQ(DefaultFilterName(0), QStringLiteral("Frame Filter 1"));
    EXPECT_EQ(DefaultFilterName(3), QStringLiteral("Frame Filter 4"));
    EXPECT_EQ(FilterConfigHelpTopic(false), QStringLiteral("43"));
    EXPECT_EQ(FilterConfigHelpTopic(true), QStringLiteral("48"));
}

TEST(FilterPattern, LinProtectedIdentifier)
{
    EXPECT_EQ(LinProtectedId(0x3C), 0x3Cu);
    // The two parity bits sit above the six identifier bits. For 0x01 both are set, 0x40 + 0x80 +
    // 0x01 = 0xC1; for 0x3C both are clear, so the result equals the identifier.
    EXPECT_EQ(LinProtectedId(0x01), 0xC1u);
    EXPECT_EQ(LinProtectedId(0x00), 0x80u);
    EXPECT_EQ(LinProtectedId(0x3F), 0xBFu);
    // 64 needs a seventh bit and is refused with 0. That cannot be mistaken for a result, because
    // identifier 0 itself gives 0x80.
    EXPECT_EQ(LinProtectedId(64), 0u);
}

// Every text made from random states, read back, gives the states it was made from (within the width).
TEST(FilterPattern, ShownTextsReadBackToTheSameStates)
{
    std::mt19937 rng(20261219);
    std::uniform_int_distribution<int> state(0, 2);
    for (int round = 0; round < 300; ++round) {
        for (const QString &p : kProtocols) {
            const int w = PatternIdWidth(p);
            for (bool hex : {true, false}) {
                IdStates id{};
                // Bits from w upwards stay don't care, because writing an identifier back clears
                // them and the comparison covers the whole array.
                for (int i = 0; i < w; ++i)
                    id[size_t(i)] = uint8_t(state(rng));
                const QString shown = hex ? IdTextFromBitsHex(id, w) : IdTextFromBitsDec(id, w, p, false);
                // The copy starts from the original states because Y and Z carry no bit values and
                // only keep what is there. From an empty start, mixed groups could not be
                // restored.
                IdStates back = id;
                SetIdBitsFromText(back, CompleteIdText(shown, p, hex), w, !hex, p);
                ASSERT_EQ(back, id) << p.toStdString() << " " << shown.toStdString();
            }
        }
        DataStates data{};
        for (int i = 0; i < kDataButtons; ++i)
            data[size_t(i)] = uint8_t(state(rng));
        for (bool hex : {true, false}) {
            DataStates back = data;
            // Steps through the half bytes: n = 12 is byte 1, and 12 % 8 is not 0, so it is the
            // low half. The reading call takes a flag for decimal and the writing call one for
            // hexadecimal, hence !hex and hex.
            for (int n = 0; n < kDataButtons; n += 4)
                SetDataNibbleFromEditText(back, n / 8, n % 8 == 0, DataNibbleText(data, n, !hex), hex);
            ASSERT_EQ(back, data);
        }
        DataStates back = data;
        // A text made from a byte is never above 255, so each edit must be accepted.
        for (int k = 0; k < kDataBytes; ++k)
            ASSERT_TRUE(SetDataByteFromDecText(back, k, DataByteDecText(data, 8 * k)));
        ASSERT_EQ(back, data);
    }
}

TEST(FilterPattern, EdgesOfTheIdAndSearchRules)
{
    // Writing an identifier clears the states above its width up to the last button only; the states behind the
    // buttons belong to no bit and stay as they were.
    IdStates s{};
    // Ones everywhere make a cleared state easy to tell from one that was left alone.
    s.fill(2);
    SetIdBitsFromText(s, QStringLiteral("7FF"), 11, false, QStringLiteral("CAN - STD"));
    for (int i = 11; i < kIdButtons; ++i)
        EXPECT_EQ(s[size_t(i)], 0) << i;
    for (int i = kIdButtons; i < kIdStates; ++i)
        EXPECT_EQ(s[size_t(i)], 2) << i;

    // A stored identifier that is no hexadecimal number reads as identifier 0.
    EXPECT_EQ(StoredIdAsDecimal(QString(), QStringLiteral("CAN - STD")), QStringLiteral("0000"));
    // The replacement 0 is still padded by protocol: four places for CAN - STD, two for LIN_1x.
    EXPECT_EQ(StoredIdAsDecimal(QStringLiteral("G"), QStringLiteral("LIN_1x")), QStringLiteral("00"));

    // A start behind the last entry searches from the first.
    const QStringList frames = {"100 A", "123 B", "1234 C", "12 D"};
    // The valid indexes are 0 to 3, so 4 is just behind the end. Starting after the last entry, 3,
    // wraps round to the same result, and -1 means no entry to start after.
    EXPECT_EQ(FindPrefixEntry(frames, QStringLiteral("1"), 4), 0);
    EXPECT_EQ(FindPrefixEntry(frames, QStringLiteral("1"), 3), 0);
    EXPECT_EQ(FindPrefixEntry(frames, QStringLiteral("1"), -1), 0);
}
