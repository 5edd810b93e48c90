// The frame trigger pattern without widgets: texts from states, states from typed texts, the packing into the
// record and what the packed record matches.
#include "automation/TriggerPattern.h"
#include "framework/TriggerRecord.h"
#include "framework/OzmSFPMgr.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace trigger_pattern;

namespace {

// Identifier bits 0..n-1 fully specified as value.
void SetId(TriggerPattern &p, uint32_t value, int n)
{
    for (int k = 0; k < n; ++k)
        p.id[size_t(k)] = (value >> k) & 1 ? 2 : 1;
}

uint32_t IdValue(const TriggerPattern &p, int n)
{
    uint32_t v = 0;
    for (int k = 0; k < n; ++k)
        if (p.id[size_t(k)] == 2)
            v |= 1u << k;
    return v;
}

// Data byte b fully specified as value.
void SetByte(TriggerPattern &p, int b, int value)
{
    for (int i = 0; i < 8; ++i)
        p.data[size_t(8 * b + i)] = (value >> (7 - i)) & 1 ? 2 : 1;
}

std::array<uint8_t, 8> ByteStates(const TriggerPattern &p, int b)
{
    std::array<uint8_t, 8> s{};
    for (int i = 0; i < 8; ++i)
        s[size_t(i)] = p.data[size_t(8 * b + i)];
    return s;
}

std::array<uint8_t, 8> States(std::initializer_list<int> l)
{
    std::array<uint8_t, 8> s{};
    int i = 0;
    for (int v : l)
        s[size_t(i++)] = uint8_t(v);
    return s;
}

const QString kStd = QStringLiteral("CAN - STD");
const QString kExt = QStringLiteral("CAN - EXT");
const QString kLin = QStringLiteral("LIN_1x");

} // namespace

TEST(TriggerPattern, IdentifierTextsFromTheStates)
{
    struct Case {
        QString protocol;
        uint32_t value;
        std::initializer_list<int> dontCare;
        const char *hex;
        const char *dec;
    };
    const Case cases[] = {
        {kStd, 0x7E8, {}, "7E8", "2024"},
        {kStd, 0x7E8, {0, 1, 2, 3}, "7EX", "Z"},
        {kStd, 0x7E8, {0}, "7EY", "Z"},
        {kStd, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "XXX", "Z"},
        {kExt, 0x10000005, {}, "10000005", "268435461"},
        {kLin, 0x0A, {4, 5}, "XA", "Z"},
        {kStd, 0x600, {8}, "Y00", "Z"}, // the top character covers bits 8 to 10 only
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hex);
        TriggerPattern p;
        const int n = IdBits(c.protocol);
        SetId(p, c.value, n);
        for (int k : c.dontCare)
            p.id[size_t(k)] = 0;
        // The states above the width are never shown.
        p.id[31] = 2;
        p.id[size_t(n)] = 2;
        EXPECT_EQ(p.IdTextHex(n), QString::fromLatin1(c.hex));
        EXPECT_EQ(p.IdTextDec(n, c.protocol), QString::fromLatin1(c.dec));
    }
}

TEST(TriggerPattern, TypedIdentifierIsCutPaddedOrKept)
{
    struct Case {
        const char *typed;
        bool hex;
        TypedId::Kind kind;
        const char *handed;
    };
    const Case cases[] = {
        {"800", true, TypedId::Shorten, "80"},  {"80", true, TypedId::HandOn, "080"},
        {"7", true, TypedId::HandOn, "007"},    {"7X", true, TypedId::HandOn, "07X"},
        {"7E8", true, TypedId::HandOn, "7E8"},  {"", true, TypedId::HandOn, "000"},
        {"12Z", false, TypedId::Keep, "12Z"},   {"2048", false, TypedId::Shorten, "204"},
        {"12", false, TypedId::HandOn, "0012"}, {"2047", false, TypedId::HandOn, "2047"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedId t = ReadTypedId(QString::fromLatin1(c.typed), kStd, c.hex);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.text, QString::fromLatin1(c.handed));
    }
    // A decimal identifier ends at its first character that is no decimal digit.
    EXPECT_EQ(ReadTypedId(QStringLiteral("12a"), kStd, false).text, QStringLiteral("0012"));
    EXPECT_EQ(ReadTypedId(QStringLiteral("3:"), kStd, false).text, QStringLiteral("0003"));
    // A 29-bit identifier: the largest one passes, one more is cut.
    EXPECT_EQ(ReadTypedId(QStringLiteral("1FFFFFFF"), kExt, true).kind, TypedId::HandOn);
    EXPECT_EQ(ReadTypedId(QStringLiteral("20000000"), kExt, true).kind, TypedId::Shorten);
}

TEST(TriggerPattern, IdentifierStatesFromTheHandedOnText)
{
    TriggerPattern p;
    p.id.fill(2);
    p.SetIdBitsFromText(QStringLiteral("080"), 11, false, kStd);
    EXPECT_EQ(IdValue(p, 11), 0x080u);
    EXPECT_FALSE(p.AnyIdDontCare(11));
    for (int k = 11; k < 32; ++k)
        EXPECT_EQ(p.id[size_t(k)], 0) << k; // above the width: don't care

    p.SetIdBitsFromText(QStringLiteral("007"), 11, false, kStd);
    EXPECT_EQ(IdValue(p, 11), 0x007u);
    EXPECT_EQ(p.id[3], 1);
    EXPECT_EQ(p.id[10], 1);

    // "07X": bits 0-3 don't care, 4-7 = 7, 8-10 = 0.
    p.SetIdBitsFromText(QStringLiteral("07X"), 11, false, kStd);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(p.id[size_t(k)], 0);
    EXPECT_EQ(IdValue(p, 11), 0x070u);
    EXPECT_EQ(p.id[8], 1);

    // "Y" leaves its nibble as it was; decimal text is read as a number.
    SetId(p, 0x7E8, 11);
    p.SetIdBitsFromText(QStringLiteral("1Y3"), 11, false, kStd);
    EXPECT_EQ(IdValue(p, 11), 0x1E3u);
    p.SetIdBitsFromText(QStringLiteral("2024"), 11, true, kStd);
    EXPECT_EQ(IdValue(p, 11), 0x7E8u);
    EXPECT_EQ(p.IdTextHex(11), QStringLiteral("7E8"));
    // Characters beyond the width are ignored.
    p.SetIdBitsFromText(QStringLiteral("FFF"), 6, false, kLin);
    EXPECT_EQ(IdValue(p, 6), 0x3Fu);
    EXPECT_EQ(p.id[6], 0);
}

TEST(TriggerPattern, DataTextsSetTheStatesByTheirRules)
{
    TriggerPattern p;
    // Byte level, hexadecimal "5" on a byte whose high nibble is don't care.
    p.SetByteFromText(0, QStringLiteral("5"), false);
    EXPECT_EQ(ByteStates(p, 0), States({0, 0, 0, 0, 1, 2, 1, 2}));
    EXPECT_EQ(p.ByteTextHex(0), QStringLiteral("X5"));
    // Decimal 12 → 0x0C, 300 changes nothing.
    p.SetByteFromText(1, QStringLiteral("12"), true);
    EXPECT_EQ(ByteStates(p, 1), States({1, 1, 1, 1, 2, 2, 1, 1}));
    EXPECT_EQ(p.ByteTextDec(1), QStringLiteral("12"));
    p.SetByteFromText(1, QStringLiteral("300"), true);
    EXPECT_EQ(p.ByteTextHex(1), QStringLiteral("0C"));
    // Decimal "Z" and "X" are no numbers: "Z" keeps the byte's mixed states, "X" as one character makes the low
    // nibble don't care.
    SetByte(p, 5, 0x6D);
    p.data[8 * 5 + 6] = 0;
    p.SetByteFromText(5, QStringLiteral("Z"), true);
    EXPECT_EQ(ByteStates(p, 5), States({1, 2, 2, 1, 2, 2, 0, 2}));
    p.SetByteFromText(5, QStringLiteral("X"), true);
    EXPECT_EQ(ByteStates(p, 5), States({1, 2, 2, 1, 0, 0, 0, 0}));
    // Hexadecimal empty text: both nibbles don't care; "3Y" keeps the low nibble.
    p.SetByteFromText(1, QString(), false);
    EXPECT_EQ(p.ByteTextHex(1), QStringLiteral("XX"));
    EXPECT_EQ(p.ByteTextDec(1), QStringLiteral("Z"));
    SetByte(p, 2, 0xA5);
    p.SetByteFromText(2, QStringLiteral("3Y"), false);
    EXPECT_EQ(p.ByteTextHex(2), QStringLiteral("35"));

    // Bit-level decimal byte edit: 255, 256, "X", empty.
    p.SetByteFromDecText(3, QStringLiteral("255"));
    EXPECT_EQ(ByteStates(p, 3), States({2, 2, 2, 2, 2, 2, 2, 2}));
    p.SetByteFromDecText(3, QStringLiteral("256"));
    EXPECT_EQ(ByteStates(p, 3), States({2, 2, 2, 2, 2, 2, 2, 2}));
    p.SetByteFromDecText(3, QStringLiteral("Z"));
    EXPECT_EQ(p.ByteTextDec(3), QStringLiteral("255"));
    p.SetByteFromDecText(3, QStringLiteral("X"));
    EXPECT_EQ(ByteStates(p, 3), States({0, 0, 0, 0, 0, 0, 0, 0}));
    p.SetByteFromDecText(3, QString());
    EXPECT_EQ(ByteStates(p, 3), States({1, 1, 1, 1, 1, 1, 1, 1}));

    // Nibble texts: "Y" and "Z" leave the states, empty sets four zeros, a digit its value.
    SetByte(p, 4, 0x9C);
    p.data[8 * 4] = 0; // the high nibble mixed
    p.SetNibbleFromEdit(8, QStringLiteral("Y"));
    p.SetNibbleFromEdit(9, QStringLiteral("Z"));
    EXPECT_EQ(p.NibbleText(8), QStringLiteral("Y"));
    EXPECT_EQ(p.NibbleText(9), QStringLiteral("C"));
    p.SetNibbleFromEdit(9, QString());
    EXPECT_EQ(p.NibbleText(9), QStringLiteral("0"));
    p.SetNibbleFromEdit(9, QStringLiteral("X"));
    EXPECT_EQ(p.NibbleText(9), QStringLiteral("X"));
    p.SetNibbleFromEdit(9, QStringLiteral("B"));
    EXPECT_EQ(ByteStates(p, 4), States({0, 1, 1, 2, 2, 1, 2, 2}));
}

TEST(TriggerPattern, PackingGivesNibblesMasksAndTheChosenLevelsOperators)
{
    TriggerPattern p;
    p.id[0] = 2;
    p.id[1] = 1;
    p.id[2] = 0;
    p.id[3] = 2;
    p.data[0] = 2;
    p.data[1] = 0;
    p.data[2] = 1;
    p.data[3] = 2;
    FrameTriggerCondition c;
    p.PackInto(c);
    EXPECT_EQ(c.FrameNibbles[0], 9);
    EXPECT_EQ(c.FrameNibblesMask[0], 0xB);
    EXPECT_EQ(c.DataNibbles[0], 9);
    EXPECT_EQ(c.DataNibblesMask[0], 0xB);
    EXPECT_EQ(c.FrameNibblesMask[1], 0);
    EXPECT_EQ(c.FrameBits[3], 2);
    EXPECT_EQ(c.DataBits[2], 1);
    TriggerPattern back;
    back.LoadFrom(c);
    EXPECT_EQ(back.id, p.id);
    EXPECT_EQ(back.data, p.data);

    uint8_t nib[20];
    uint8_t byte[10];
    std::fill(nib, nib + 20, uint8_t(2));
    std::fill(byte, byte + 10, uint8_t(3));
    FrameTriggerCondition r;
    std::fill(r.NibbleOperator, r.NibbleOperator + 21, uint8_t(5));
    std::fill(r.ByteOperator, r.ByteOperator + 81, uint8_t(4));
    StoreLevelOperators(r, 2, nib, byte);
    EXPECT_EQ(r.ByteOperator[9], 3);
    EXPECT_EQ(r.ByteOperator[10], 4);
    EXPECT_EQ(r.NibbleOperator[0], 5);
    StoreLevelOperators(r, 1, nib, byte);
    EXPECT_EQ(r.NibbleOperator[19], 2);
    EXPECT_EQ(r.NibbleOperator[20], 5);
    FrameTriggerCondition bit;
    StoreLevelOperators(bit, 0, nib, byte);
    EXPECT_EQ(bit.NibbleOperator[0], 0);
    EXPECT_EQ(bit.ByteOperator[0], 0);
}

TEST(TriggerPattern, ThePackedRecordMatchesAsTheFrameMatchersRead)
{
    const COzmSFPMgr *m = COzmSFPMgr::GetInstance();
    auto record = [](const TriggerPattern &p, int level, uint8_t op) {
        FrameTriggerCondition c;
        p.PackInto(c);
        c.TriggerValueType = uint8_t(level);
        std::fill(c.NibbleOperator, c.NibbleOperator + 20, op);
        std::fill(c.ByteOperator, c.ByteOperator + 10, op);
        return c;
    };
    struct Case {
        int level;
        uint8_t op;
        int patternByte;
        uint8_t data0;
        int matches;
    };
    const Case cases[] = {
        {2, 3, 0x10, 0x11, 1}, {2, 3, 0x10, 0x10, 0}, {2, 3, 0x10, 0x0F, 0}, // byte ">"
        {1, 2, 0x77, 0x56, 1}, {1, 2, 0x77, 0x96, 0}, {1, 2, 0x77, 0x57, 0}, // nibble "<" compares unsigned
        {0, 0, 0xA5, 0xA5, 1}, {0, 0, 0xA5, 0xA4, 0},                        // bit level: equal under the mask
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << int(c.data0));
        TriggerPattern p;
        SetByte(p, 0, c.patternByte);
        uint8_t data[10] = {c.data0};
        EXPECT_EQ(m->MatchDataPattern(data, record(p, c.level, c.op)), c.matches);
    }
    // A byte beyond the frame's length is given as 0x00: "=" 0 holds there, "=" 1 does not.
    TriggerPattern beyond;
    SetByte(beyond, 9, 0x00);
    const uint8_t shortFrame[10] = {1, 2, 3}; // a three-byte frame, the rest zero
    EXPECT_EQ(m->MatchDataPattern(shortFrame, record(beyond, 2, 0)), 1);
    SetByte(beyond, 9, 0x01);
    EXPECT_EQ(m->MatchDataPattern(shortFrame, record(beyond, 2, 0)), 0);
    // All don't care never fails, at every level and with every operator.
    TriggerPattern none;
    const uint8_t anything[10] = {0xFF, 0x00, 0x7E, 1, 2, 3, 4, 5, 6, 7};
    for (int level = 0; level < 3; ++level)
        for (uint8_t op = 0; op < 6; ++op)
            EXPECT_EQ(m->MatchDataPattern(anything, record(none, level, op)), 1) << level << " " << int(op);
    // Identifier: the masked nibbles only.
    TriggerPattern id;
    id.SetIdBitsFromText(QStringLiteral("7EX"), 11, false, kStd);
    FrameTriggerCondition ic = record(id, 0, 0);
    EXPECT_EQ(m->MatchIdPattern(0x7E3, ic), 1);
    EXPECT_EQ(m->MatchIdPattern(0x7D3, ic), 0);
}

TEST(TriggerPattern, FrameNameEntriesFollowTheBase)
{
    const QString hex = FrameNameEntry(0x7E8, QStringLiteral("Speed"), 1, true);
    EXPECT_EQ(hex, QStringLiteral("7E8 - Speed"));
    const QString dec = ConvertFrameNameEntry(hex, kStd, false);
    EXPECT_EQ(dec, QStringLiteral("2024 - Speed"));
    EXPECT_EQ(ConvertFrameNameEntry(dec, kStd, true), hex);
    EXPECT_EQ(FrameNameEntry(0x7E8, QStringLiteral("Speed"), 1, false), dec);
    EXPECT_EQ(ConvertFrameNameEntry(QStringLiteral("7E8"), kStd, false), QStringLiteral("2024 "));
    EXPECT_EQ(IdPartOfEntry(QStringLiteral(" 7E8 - A-B")), QStringLiteral("7E8"));

    // The second entry is searched first, the first one last; case is ignored.
    const QStringList entries = {QStringLiteral("7E8 - First"), QStringLiteral("7e8 - Second"),
                                 QStringLiteral("7F0 - Third")};
    EXPECT_EQ(FindIdEntry(entries, QStringLiteral("7E8")), 1);
    EXPECT_EQ(FindIdEntry(entries, QStringLiteral("7F")), 2);
    EXPECT_EQ(FindIdEntry({entries[0], entries[2]}, QStringLiteral("7E8")), 0);
    EXPECT_EQ(FindIdEntry(entries, QStringLiteral("7EX")), -1);
    EXPECT_EQ(FindIdEntry(entries, QString()), -1);

    QStringList unsorted = {QStringLiteral("7F0 - b"), QStringLiteral("100 - a"), QStringLiteral("7E8 - c")};
    SortFrameNameEntries(unsorted);
    EXPECT_EQ(unsorted.front(), QStringLiteral("100 - a"));
    EXPECT_EQ(unsorted.back(), QStringLiteral("7F0 - b"));
}

TEST(TriggerPattern, AdvancedOnlyForComposerProtocolsWithEveryBitSet)
{
    TriggerPattern full;
    full.id.fill(1);
    TriggerPattern gap = full;
    gap.id[5] = 0;
    struct Case {
        const char *protocol;
        bool gm;
        bool full;
        bool gap;
    };
    const Case cases[] = {
        {"CAN - STD", true, false, false},         {"CAN - EXT", false, false, false},
        {"CAN - EXT", true, true, false},          {"J1939", false, true, false},
        {"J1850 - 3H (VPWM)", false, true, false}, {"J1850 - 3H (PWM)", false, true, false},
        {"J1850 - 1H (VPWM)", true, false, false}, {"LIN_2x", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocol);
        EXPECT_EQ(AdvancedAvailable(QString::fromLatin1(c.protocol), c.gm, full), c.full);
        EXPECT_EQ(AdvancedAvailable(QString::fromLatin1(c.protocol), c.gm, gap), c.gap);
    }
    // A don't-care bit above the width does not count.
    TriggerPattern std11;
    SetId(std11, 0x123, 11);
    EXPECT_TRUE(AdvancedAvailable(QStringLiteral("J1850 - 3H (PWM)"), false, full));
    EXPECT_FALSE(AdvancedAvailable(QStringLiteral("J1939"), false, std11));
}
