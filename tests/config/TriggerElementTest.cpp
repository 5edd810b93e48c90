// The trigger settings and the configured trigger records read back field by field: every field holds a value of its
// own, so a value written from, or read into, the field beside it shows.
#include "ConfigTestSupport.h"
#include "TestMain.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ProgramGlobals.h"

#include <cstring>

namespace {

using config_test::LoadBytes;
using config_test::Save;
using TriggerElement = ConfigFileTest;

COzmGlobalsMgr &Store()
{
    return *COzmGlobalsMgr::GetInstance();
}

template <size_t N>
void Fill(uint8_t (&bytes)[N], int base)
{
    // Steps of 3 modulo the prime 251 keep the bytes of an array different from each other up to
    // 251 elements, and another base shifts the whole pattern. With base 15 the bytes begin 15,
    // 18, 21, and element 79 is 252 % 251 = 1.
    for (size_t k = 0; k < N; ++k)
        bytes[k] = uint8_t((base + 3 * k) % 251);
}

// Fills the part of a record that kinds 0 and 2 use. Each field is derived from base with its own
// offset: base 10 gives channel 11, protocol 12, time-out 1010 and frame 0x18FEF10A, base 30 gives
// 31, 32, 1030 and 0x18FEF11E. Two records with different bases therefore cannot be taken for each
// other. The name must fit into TriggerName, as strcpy does not check.
void SetFrameRecord(TriggerRecord &r, uint8_t kind, const char *name, int base)
{
    r.TriggerType = kind;
    std::strcpy(r.TriggerName, name);
    FrameTriggerCondition &f = r.FrameCondition;
    f.ChannelId = uint8_t(base + 1);
    f.ProtocolId = uint8_t(base + 2);
    f.TimeOutTriggerVal = uint32_t(1000 + base);
    f.BaseTypeHex = 1;
    f.TriggerValueType = uint8_t(base + 3);
    f.FrameId = uint32_t(0x18FEF100 + base);
    Fill(f.FrameBits, base + 4);
    Fill(f.DataBits, base + 5);
    Fill(f.FrameNibbles, base + 6);
    Fill(f.DataNibbles, base + 7);
    Fill(f.FrameNibblesMask, base + 8);
    Fill(f.DataNibblesMask, base + 9);
    Fill(f.NibbleOperator, base + 10);
    Fill(f.ByteOperator, base + 11);
}

// The numbers 61 to 69 are given out once each, so a swapped pair shows. The floats are sums of
// powers of two with few decimals, so they survive the way through decimal text exactly and can be
// compared with EXPECT_EQ. Other tests rely on two values here: FrameId 0x7E9, written as 2025,
// and EmbeddedId 63.
void SetEngValRecord(TriggerRecord &r)
{
    r.TriggerType = 1;
    std::strcpy(r.TriggerName, "coolant");
    EngValCondition &e = r.EngVal;
    e.ChannelId = 61;
    e.ProtocolId = 62;
    e.FrameId = 0x7E9;
    e.EmbeddedId = 63;
    e.ValueType = 1;
    e.TriggerOnSingleValueOperator = 64;
    e.TriggerSingleValue = 1.25f;
    e.TriggerOnRangeLowerLimit = -3.5f;
    e.TriggerOnRangeUpperLimit = 97.75f;
    std::strcpy(e.SignalAcronym, "ECT");
    std::strcpy(e.SignalName, "Coolant temperature");
    e.Resolution = 0.5f;
    e.Offset = -40.0f;
    e.LowerLimit = -41.0f;
    e.UpperLimit = 215.0f;
    e.StartBit = 65;
    e.StartByte = 66;
    e.Length = 67;
    e.DataType = 68;
    e.DataFormat = 69;
    std::strcpy(e.Unit, "degC");
    std::strcpy(e.AsciiData, "A1B2");
    e.EngValTrigger_DatabaseUsed = 0;
}

// AnyEvent and OtherEvent hold opposite values, and the three identifiers are 71, 72 and 73, so
// fields read from a neighbour's attribute are noticed.
void SetEventRecord(TriggerRecord &r)
{
    r.TriggerType = 3;
    std::strcpy(r.TriggerName, "bus off");
    r.EventId = 71;
    r.ChannelId = 72;
    r.AnyEvent = 1;
    r.OtherEvent = 0;
    r.OtherEventId = 73;
}

// Taking both arrays by reference makes the compiler insist on equal sizes, and N covers the whole
// array; as plain pointers the length would be lost.
template <size_t N>
void ExpectBytes(const uint8_t (&got)[N], const uint8_t (&want)[N], const char *what)
{
    EXPECT_EQ(std::memcmp(got, want, N), 0) << what;
}

void ExpectFrame(const TriggerRecord &got, const TriggerRecord &want)
{
    SCOPED_TRACE(want.TriggerName);
    EXPECT_EQ(got.TriggerType, want.TriggerType);
    EXPECT_STREQ(got.TriggerName, want.TriggerName);
    const FrameTriggerCondition &g = got.FrameCondition;
    const FrameTriggerCondition &w = want.FrameCondition;
    EXPECT_EQ(g.ChannelId, w.ChannelId);
    EXPECT_EQ(g.ProtocolId, w.ProtocolId);
    EXPECT_EQ(g.TimeOutTriggerVal, w.TimeOutTriggerVal);
    EXPECT_EQ(g.BaseTypeHex, w.BaseTypeHex);
    EXPECT_EQ(g.TriggerValueType, w.TriggerValueType);
    EXPECT_EQ(g.FrameId, w.FrameId);
    ExpectBytes(g.FrameBits, w.FrameBits, "FrameBits");
    ExpectBytes(g.DataBits, w.DataBits, "DataBits");
    ExpectBytes(g.FrameNibbles, w.FrameNibbles, "FrameNibbles");
    ExpectBytes(g.DataNibbles, w.DataNibbles, "DataNibbles");
    ExpectBytes(g.FrameNibblesMask, w.FrameNibblesMask, "FrameNibblesMask");
    ExpectBytes(g.DataNibblesMask, w.DataNibblesMask, "DataNibblesMask");
    ExpectBytes(g.NibbleOperator, w.NibbleOperator, "NibbleOperator");
    ExpectBytes(g.ByteOperator, w.ByteOperator, "ByteOperator");
    // The other groups of a frame record are not in the file.
    EXPECT_EQ(got.EventId, 0u);
    EXPECT_EQ(got.EngVal.ChannelId, 0u);
}

// One record of each kind from 0 to 3 is saved, the globals are reset, and the file is loaded. The
// reset is what gives the comparison its meaning: without it the old values would still be in
// memory.
TEST_F(TriggerElement, EveryFieldOfTheSettingsAndOfEachGroupReadsBackIntoItsOwnField)
{
    // t, and r below, are used again after the reset, so the reset has to refill the same store
    // object and not replace it.
    TriggerSettings &t = Store().m_TriggerSettings;
    t.nTriggerType = 3;
    t.nTriggerSequence = 2;
    t.nPreTriggerVal = 23;
    t.nPostTriggerVal = 77;
    t.bSendCommand = 1;
    t.nCommandIndex = 1;
    t.nCommandNo = 0x47;
    t.bCommandInitialize = 0;
    t.nSendCmdChnlNo = 9;
    // The length counts 32-bit words, not bytes: four words are written as lower-case hex without
    // leading zeros, joined by underscores, here 1a_0_ff_beef. The zero word in the middle must
    // keep its place.
    t.nSendCmdDataLength = 4;
    const uint32_t words[4] = {0x1A, 0, 0xFF, 0xBEEF};
    std::memcpy(t.abSendCmdData, words, sizeof words);
    t.abSendCmdData[4] = 0x55; // beyond the length: not written
    t.nConfiguredTriggerCount = 4;
    TriggerRecord *r = Store().m_aTriggers;
    SetFrameRecord(r[0], 0, "frame", 10);
    SetEngValRecord(r[1]);
    SetFrameRecord(r[2], 2, "time-out", 30);
    SetEventRecord(r[3]);
    // The expected records are copies, because r points into the store that the reset and the load
    // overwrite.
    TriggerRecord want[4];
    for (int i = 0; i < 4; ++i)
        want[i] = r[i];

    const QByteArray saved = Save();
    EXPECT_TRUE(saved.contains("SendCmdData=\"1a_0_ff_beef\"")) << saved.constData();
    ResetProgramGlobalsForTest();
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);

    EXPECT_EQ(t.nTriggerType, 3u);
    EXPECT_EQ(t.nTriggerSequence, 2u);
    EXPECT_EQ(t.nPreTriggerVal, 23u);
    EXPECT_EQ(t.nPostTriggerVal, 77u);
    EXPECT_EQ(t.bSendCommand, 1u);
    EXPECT_EQ(t.nCommandIndex, 1u);
    EXPECT_EQ(t.nCommandNo, 0x47u);
    EXPECT_EQ(t.bCommandInitialize, 0u);
    EXPECT_EQ(t.nSendCmdChnlNo, 9u);
    EXPECT_EQ(t.nSendCmdDataLength, 4u);
    EXPECT_EQ(std::memcmp(t.abSendCmdData, words, sizeof words), 0);
    EXPECT_EQ(t.abSendCmdData[4], 0u);
    EXPECT_EQ(t.nConfiguredTriggerCount, 4u);

    ExpectFrame(r[0], want[0]);
    ExpectFrame(r[2], want[2]);

    const EngValCondition &g = r[1].EngVal;
    const EngValCondition &w = want[1].EngVal;
    EXPECT_EQ(r[1].TriggerType, 1u);
    EXPECT_STREQ(r[1].TriggerName, "coolant");
    EXPECT_EQ(g.ChannelId, w.ChannelId);
    EXPECT_EQ(g.ProtocolId, w.ProtocolId);
    EXPECT_EQ(g.FrameId, w.FrameId);
    EXPECT_EQ(g.EmbeddedId, w.EmbeddedId);
    EXPECT_EQ(g.ValueType, w.ValueType);
    EXPECT_EQ(g.TriggerOnSingleValueOperator, w.TriggerOnSingleValueOperator);
    EXPECT_EQ(g.TriggerSingleValue, w.TriggerSingleValue);
    EXPECT_EQ(g.TriggerOnRangeLowerLimit, w.TriggerOnRangeLowerLimit);
    EXPECT_EQ(g.TriggerOnRangeUpperLimit, w.TriggerOnRangeUpperLimit);
    EXPECT_STREQ(g.SignalAcronym, w.SignalAcronym);
    EXPECT_STREQ(g.SignalName, w.SignalName);
    EXPECT_EQ(g.Resolution, w.Resolution);
    EXPECT_EQ(g.Offset, w.Offset);
    EXPECT_EQ(g.LowerLimit, w.LowerLimit);
    EXPECT_EQ(g.UpperLimit, w.UpperLimit);
    EXPECT_EQ(g.StartBit, w.StartBit);
    EXPECT_EQ(g.StartByte, w.StartByte);
    EXPECT_EQ(g.Length, w.Length);
    EXPECT_EQ(g.DataType, w.DataType);
    EXPECT_EQ(g.DataFormat, w.DataFormat);
    EXPECT_STREQ(g.Unit, w.Unit);
    EXPECT_STREQ(g.AsciiData, w.AsciiData);
    EXPECT_EQ(g.EngValTrigger_DatabaseUsed, 0u);
    // FrameId exists in the value group and in the frame group. The 0x7E9 must have reached the
    // value group only, since the record is of kind 1.
    EXPECT_EQ(r[1].FrameCondition.FrameId, 0u);

    EXPECT_EQ(r[3].TriggerType, 3u);
    EXPECT_STREQ(r[3].TriggerName, "bus off");
    EXPECT_EQ(r[3].EventId, 71u);
    EXPECT_EQ(r[3].ChannelId, 72u);
    EXPECT_EQ(r[3].AnyEvent, 1u);
    EXPECT_EQ(r[3].OtherEvent, 0u);
    EXPECT_EQ(r[3].OtherEventId, 73u);
    // An event's ChannelId is the record's own field; the field of the same name in the frame
    // group stays 0.
    EXPECT_EQ(r[3].FrameCondition.ChannelId, 0u);
}

// The flags of the settings and of the groups read back in the other state too, so a flag written as a constant
// shows.
TEST_F(TriggerElement, TheFlagsClearedAboveReadBackSet)
{
    TriggerSettings &t = Store().m_TriggerSettings;
    t.bSendCommand = 0;
    t.bCommandInitialize = 1;
    t.nConfiguredTriggerCount = 2;
    TriggerRecord *r = Store().m_aTriggers;
    SetEngValRecord(r[0]);
    // The two flags of the value group are both turned round against SetEngValRecord, so they
    // still differ from each other.
    r[0].EngVal.ValueType = 0;
    r[0].EngVal.EngValTrigger_DatabaseUsed = 1;
    SetEventRecord(r[1]);
    r[1].AnyEvent = 0;
    r[1].OtherEvent = 1;
    const QByteArray saved = Save();
    ResetProgramGlobalsForTest();
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    EXPECT_EQ(t.bSendCommand, 0u);
    EXPECT_EQ(t.bCommandInitialize, 1u);
    EXPECT_EQ(r[0].EngVal.ValueType, 0u);
    EXPECT_EQ(r[0].EngVal.EngValTrigger_DatabaseUsed, 1u);
    EXPECT_EQ(r[1].AnyEvent, 0u);
    EXPECT_EQ(r[1].OtherEvent, 1u);
}

// The page of a value trigger is saved whole: a page of a 12-bit multiplexor or a 32-bit one reads back as it was,
// never cut to its low byte; a page of a byte is written as before, and a file of the older form, whose page is a
// byte, reads as it did. A text beyond 32 bits or no number reads 0, as every number of the file does.
TEST_F(TriggerElement, ThePageOfAValueTriggerReadsBackWhole)
{
    struct PageCase {
        uint32_t page;
        const char *text;
    };
    // The values lie on both sides of the byte border, 0xFF and 0x100, and at the upper end of 32
    // bits. A page cut to its low byte would turn 0x123 into 35.
    const PageCase kPages[] = {
        {0, "0"}, {0x3B, "59"}, {0xFF, "255"}, {0x100, "256"}, {0x123, "291"}, {0xFFF, "4095"},
        {0x12345678, "305419896"}, {0xFFFFFFFF, "4294967295"},
    };
    TriggerSettings &t = Store().m_TriggerSettings;
    for (const PageCase &c : kPages) {
        SCOPED_TRACE(c.text);
        ResetProgramGlobalsForTest();
        t.nConfiguredTriggerCount = 1;
        SetEngValRecord(Store().m_aTriggers[0]);
        Store().m_aTriggers[0].EngVal.EmbeddedId = c.page;
        const QByteArray saved = Save();
        // The text includes the attribute before the page and the closing quote with its blank, so
        // the whole number has to match and stand directly after the frame's 2025.
        EXPECT_TRUE(saved.contains(QByteArray("FrameId=\"2025\" EmbeddedId=\"") + c.text + "\" ")) << saved.constData();
        ResetProgramGlobalsForTest();
        ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
        EXPECT_EQ(Store().m_aTriggers[0].EngVal.EmbeddedId, c.page);
        // The fields beside it keep theirs.
        EXPECT_EQ(Store().m_aTriggers[0].EngVal.FrameId, 0x7E9u);
        EXPECT_EQ(Store().m_aTriggers[0].EngVal.ValueType, 1u);
    }
    // Texts no page is: beyond 32 bits, negative beyond 32 bits, not a number.
    for (const char *text : {"4294967296", "-4294967297", "0x1x", "page"}) {
        // The negative text tells a refusal from a wrap: cut to 32 bits, -4294967297 would read as
        // 4294967295 and not as 0.
        SCOPED_TRACE(text);
        ResetProgramGlobalsForTest();
        t.nConfiguredTriggerCount = 1;
        SetEngValRecord(Store().m_aTriggers[0]);
        QByteArray saved = Save();
        // Makes sure the attribute is really there; otherwise the replacement would do nothing and
        // the load would see the untouched 63.
        ASSERT_TRUE(saved.contains("EmbeddedId=\"63\""));
        saved.replace("EmbeddedId=\"63\"", QByteArray("EmbeddedId=\"") + text + "\"");
        ResetProgramGlobalsForTest();
        ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
        EXPECT_EQ(Store().m_aTriggers[0].EngVal.EmbeddedId, 0u);
        EXPECT_EQ(Store().m_aTriggers[0].EngVal.FrameId, 0x7E9u);
    }
}

} // namespace
