#include "framework/OzmSFPMgr.h"

#include "framework/TriggerRecord.h"
#include "framework/OzmGlobalsMgr.h"

#include <gtest/gtest.h>

namespace {

COzmSFPMgr *U()
{
    return COzmSFPMgr::GetInstance();
}

void SetJ1939Layout(uint32_t type)
{
    IdFieldLayout &l = COzmGlobalsMgr::GetInstance()->m_J1939IdLayout;
    l.nFieldCount = 4;
    const uint32_t start[4] = {29, 26, 16, 8};
    const uint32_t length[4] = {3, 8, 8, 8};
    const char *names[4] = {"Pri", "PGN", "DA", "SA"};
    for (int k = 0; k < 4; ++k) {
        l.anStartBit[k] = start[k];
        l.anLength[k] = length[k];
        l.anMask[k] = (1u << length[k]) - 1;
        l.astrName[k] = QString::fromLatin1(names[k]);
    }
    l.nType = type;
}

TEST(IdFields, J1939)
{
    struct Case {
        uint32_t id;
        uint32_t type;
        const char *text;
    };
    const uint32_t pdu1 = (6u << 26) | (0xEFu << 16) | (0x10u << 8) | 0xF1;
    const uint32_t pdu2 = (6u << 26) | (0xFEu << 16) | (0xF1u << 8) | 0xF9;
    const uint32_t pdu240 = (6u << 26) | (0xF0u << 16) | (0x12u << 8) | 0x34;
    const uint32_t pdu239 = (6u << 26) | (0xEFu << 16) | (0x12u << 8) | 0x34;
    const Case cases[] = {
        {pdu1, 1, "Pri =  6 : PGN =  00EF00 :  DA = 10 : SA =  F1"},
        {pdu1, 0, "Pri =  6 : PGN =  61184 :  DA = 16 : SA =  241"},
        {pdu1 | (1u << 24), 1, "Pri =  6 : PGN =  01EF00 :  DA = 10 : SA =  F1"},
        {pdu2, 1, "Pri =  6 : PGN =  00FEF1 :  SA =  F9"},
        {pdu2, 0, "Pri =  6 : PGN =  65265 :  SA =  249"},
        // Group format 240 (0xF0) is the first broadcast group: no destination field.
        {pdu240, 1, "Pri =  6 : PGN =  00F012 :  SA =  34"},
        {pdu240, 0, "Pri =  6 : PGN =  61458 :  SA =  52"},
        {pdu239, 1, "Pri =  6 : PGN =  00EF00 :  DA = 12 : SA =  34"},
        // A broadcast group on data page 1.
        {pdu2 | (1u << 24), 1, "Pri =  6 : PGN =  01FEF1 :  SA =  F9"},
        {pdu2 | (1u << 24), 0, "Pri =  6 : PGN =  130801 :  SA =  249"},
    };
    for (const Case &c : cases) {
        SetJ1939Layout(c.type);
        EXPECT_EQ(U()->FormatJ1939IdFields(c.id), QString::fromLatin1(c.text)) << std::hex << c.id;
    }
}

// The group format lies above the destination and source lengths; with 16 + 16 bits there it lies above the 32 bits
// of the identifier and reads 0 (a destination-specific group).
TEST(IdFields, J1939GroupFormatAboveTheIdentifier)
{
    SetJ1939Layout(1);
    IdFieldLayout &l = COzmGlobalsMgr::GetInstance()->m_J1939IdLayout;
    l.anLength[2] = l.anLength[3] = 16;
    l.anMask[2] = l.anMask[3] = 0xFFFF;
    // Priority 6, data page 2 (bit 25 set), destination 0x1ABC, source 0xDEF1.
    EXPECT_EQ(U()->FormatJ1939IdFields(0x1ABCDEF1), QStringLiteral("Pri =  6 : PGN =  020000 :  DA = 1ABC : SA =  DEF1"));
    l.anLength[2] = 20; // 20 + 16 bits: still above the identifier
    EXPECT_EQ(U()->FormatJ1939IdFields(0x1ABCDEF1), QStringLiteral("Pri =  6 : PGN =  020000 :  DA = 1ABC : SA =  DEF1"));
    SetJ1939Layout(1);
}

// The group format lies above the destination and the source lengths, each field's own: here a 4-bit source.
TEST(IdFields, J1939FieldLengthsOfTheirOwn)
{
    SetJ1939Layout(1);
    IdFieldLayout &l = COzmGlobalsMgr::GetInstance()->m_J1939IdLayout;
    l.anLength[3] = 4;
    l.anMask[3] = 0xF;
    const uint32_t id = (6u << 26) | (0xEFu << 12) | (0x10u << 4) | 0x1;
    EXPECT_EQ(U()->FormatJ1939IdFields(id), QStringLiteral("Pri =  6 : PGN =  00EF00 :  DA = 10 : SA =  01"));
    SetJ1939Layout(1);
}

TEST(IdFields, J1850)
{
    J1850IdLayout &l = COzmGlobalsMgr::GetInstance()->m_J1850IdLayout;
    l.nFieldCount = 3;
    l.astrName[0] = QStringLiteral("P / T ");
    l.astrName[1] = QStringLiteral("Trg");
    l.astrName[2] = QStringLiteral("Src");
    l.nType = 1;
    EXPECT_EQ(U()->FormatJ1850IdFields(0x6C10F1), QStringLiteral("P / T  = 6C : Trg = 10 : Src = F1"));
    EXPECT_EQ(U()->FormatJ1850IdFields(0x123), QStringLiteral("P / T  = 00 : Trg = 01 : Src = 23"));
    EXPECT_EQ(U()->FormatJ1850IdFields(0x1ABCDEF), QStringLiteral("P / T  = 1A : Trg = BC : Src = DEF"));
    l.nType = 0;
    EXPECT_EQ(U()->FormatJ1850IdFields(0x6C10F1), QStringLiteral("P / T  = 108 : Trg = 16 : Src = 241"));
}

TEST(IdFields, Gmlan)
{
    IdFieldLayout &l = COzmGlobalsMgr::GetInstance()->m_GmlanIdLayout;
    l.nFieldCount = 0;
    EXPECT_TRUE(U()->FormatGmlanIdFields(0x1FFFFFFF).isEmpty());
    const uint32_t start[4] = {29, 26, 13, 8};
    const uint32_t length[4] = {3, 13, 5, 8};
    const char *names[4] = {"Pri", "Arb", "Mid", "Src"};
    for (int k = 0; k < 4; ++k) {
        l.anStartBit[k] = start[k];
        l.anLength[k] = length[k];
        l.anMask[k] = (1u << length[k]) - 1;
        l.astrName[k] = QString::fromLatin1(names[k]);
    }
    l.nType = 1;
    l.nFieldCount = 2;
    const uint32_t id = (5u << 26) | (0x0ABCu << 13) | 0x1FFF;
    EXPECT_EQ(U()->FormatGmlanIdFields(id), QStringLiteral("Pri = 5 : Arb = 0ABC"));
    l.nFieldCount = 4;
    EXPECT_EQ(U()->FormatGmlanIdFields(id), QStringLiteral("Pri = 5 : Arb = 0ABC : Mid = 1F : Src = FF"));
    l.nFieldCount = 5; // the fourth field only with a count of exactly 4
    EXPECT_EQ(U()->FormatGmlanIdFields(id), QStringLiteral("Pri = 5 : Arb = 0ABC : Mid = 1F"));
    l.nFieldCount = 4;
    l.nType = 0;
    EXPECT_EQ(U()->FormatGmlanIdFields(id), QStringLiteral("Pri = 5 : Arb = 2748 : Mid = 31 : Src = 255"));
    l.nType = 1;
    l.nFieldCount = 1;
    l.anLength[0] = 11;
    l.anStartBit[0] = 11;
    l.anMask[0] = 0x7FF;
    EXPECT_EQ(U()->FormatGmlanIdFields(0x05), QStringLiteral("Pri = 005"));
    // A field whose low bit (start bit - length) lies at or above bit 32 of the identifier reads 0.
    l.anStartBit[0] = 36;
    l.anLength[0] = 4;
    l.anMask[0] = 0xF;
    EXPECT_EQ(U()->FormatGmlanIdFields(0xFFFFFFFF), QStringLiteral("Pri = 0"));
    l.anStartBit[0] = 32; // bits 28 to 31
    EXPECT_EQ(U()->FormatGmlanIdFields(0xA0000000), QStringLiteral("Pri = A"));
}

TEST(PatternMatch, Identifier)
{
    FrameTriggerCondition c;
    for (uint32_t id : {0u, 0x7FFu, 0x1FFFFFFFu, 0xFFFFFFFFu})
        EXPECT_EQ(U()->MatchIdPattern(id, c), 1);
    c.FrameNibbles[0] = 5;
    c.FrameNibblesMask[0] = 0xF;
    for (uint32_t id = 0; id < 0x40; ++id)
        EXPECT_EQ(U()->MatchIdPattern(id, c), (id & 0xF) == 5 ? 1 : 0) << id;
    c.FrameNibbles[7] = 0x1;
    c.FrameNibblesMask[7] = 0x1;
    EXPECT_EQ(U()->MatchIdPattern(0x10000005, c), 1);
    EXPECT_EQ(U()->MatchIdPattern(0x00000005, c), 0);
}

TEST(PatternMatch, Data)
{
    uint8_t data[10] = {};
    FrameTriggerCondition c;
    for (uint8_t mode : {0, 1, 2, 3}) {
        c.TriggerValueType = mode;
        EXPECT_EQ(U()->MatchDataPattern(data, c), 1) << int(mode);
    }
    // Mode 0: masked nibbles compare for equality.
    c = FrameTriggerCondition();
    c.DataNibbles[0] = 0xA;
    c.DataNibblesMask[0] = 0x8;
    data[0] = 0xC0;
    EXPECT_EQ(U()->MatchDataPattern(data, c), 1);
    c.DataNibblesMask[0] = 0xF;
    EXPECT_EQ(U()->MatchDataPattern(data, c), 0);
    c.ByteOperator[0] = 1; // ignored in mode 0
    c.DataNibbles[0] = 0xC;
    EXPECT_EQ(U()->MatchDataPattern(data, c), 1);

    // Mode 1: less than 7 on the low nibble of byte 3.
    c = FrameTriggerCondition();
    c.TriggerValueType = 1;
    c.DataNibbles[7] = 7;
    c.DataNibblesMask[7] = 0xF;
    c.NibbleOperator[7] = 2;
    for (uint8_t v = 0; v < 16; ++v) {
        data[3] = v;
        EXPECT_EQ(U()->MatchDataPattern(data, c), v < 7 ? 1 : 0) << int(v);
    }
    c.NibbleOperator[7] = 6; // no test
    data[3] = 15;
    EXPECT_EQ(U()->MatchDataPattern(data, c), 1);

    // Mode 2: byte 9 greater or equal 0x80; nibble operators ignored.
    c = FrameTriggerCondition();
    c.TriggerValueType = 2;
    c.DataNibbles[18] = 0x8;
    c.DataNibbles[19] = 0x0;
    c.DataNibblesMask[18] = 0xF;
    c.DataNibblesMask[19] = 0xF;
    c.ByteOperator[9] = 5;
    c.NibbleOperator[18] = 1;
    struct Case {
        uint8_t op;
        uint8_t value;
        int match;
    };
    const Case cases[] = {{5, 0x80, 1}, {5, 0x7F, 0}, {0, 0x80, 1}, {1, 0x80, 0},  {2, 0x7F, 1},
                          {3, 0x80, 0}, {4, 0x80, 1}, {6, 0x00, 1}, {200, 0x00, 1}};
    for (const Case &k : cases) {
        c.ByteOperator[9] = k.op;
        data[9] = k.value;
        EXPECT_EQ(U()->MatchDataPattern(data, c), k.match) << int(k.op) << " " << int(k.value);
    }

    // Any other comparison mode tests nothing, whatever the masks say.
    data[9] = 0x00;
    c.ByteOperator[9] = 0;
    EXPECT_EQ(U()->MatchDataPattern(data, c), 0);
    c.TriggerValueType = 3;
    EXPECT_EQ(U()->MatchDataPattern(data, c), 1);
}

// A nibble or byte whose mask is 0 takes no part whatever its operator says; a partial mask is applied to the data
// as well as to the pattern.
TEST(PatternMatch, MaskedOutPartsAreSkippedAndMasksApplyToTheData)
{
    uint8_t data[10] = {0x11, 0x22, 0x00, 0x44, 0x55, 0x00, 0x77, 0x88, 0x99, 0xAA};
    FrameTriggerCondition c;
    c.TriggerValueType = 1;
    c.NibbleOperator[4] = 1; // "<>" on the high nibble of byte 2, masked out
    EXPECT_EQ(U()->MatchDataPattern(data, c), 1);
    c.DataNibblesMask[4] = 0xF;
    EXPECT_EQ(U()->MatchDataPattern(data, c), 0);

    c = FrameTriggerCondition();
    c.TriggerValueType = 2;
    c.ByteOperator[5] = 1; // "<>" on byte 5, masked out
    EXPECT_EQ(U()->MatchDataPattern(data, c), 1);
    c.DataNibblesMask[10] = 0xF;
    EXPECT_EQ(U()->MatchDataPattern(data, c), 0);

    // Byte 3 equal to 0x4? under the mask 0xF0.
    c = FrameTriggerCondition();
    c.TriggerValueType = 2;
    c.DataNibbles[6] = 0x4;
    c.DataNibbles[7] = 0x9;
    c.DataNibblesMask[6] = 0xF;
    EXPECT_EQ(U()->MatchDataPattern(data, c), 1);
    data[3] = 0x54;
    EXPECT_EQ(U()->MatchDataPattern(data, c), 0);
}

} // namespace
