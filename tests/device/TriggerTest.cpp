// Frame triggers in the three sequence modes, time-out triggers on the main window's timers, event triggers and
// the trigger report with its stop positions.
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/TriggerRecord.h"
#include "app/StringListNode.h"
#include "device/FrameStoreNode.h"
#include "device/VXKorvane.h"
#include "framework/StatusViewSink.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "monitoring/MonitoringControl.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Test double for the monitoring control. The fixture installs it, so a stop requested by the
// trigger report only raises a counter. The counter is not reset within a test, so tests that
// trigger several stops compare totals or differences.
class CountingStop : public IMonitoringControl {
public:
    void OnMonitoringStop() override { ++stops; }
    int stops = 0;
};

// Copies the non-empty texts of the application's linked list, starting at its head. The result is
// a snapshot: a test has to call this again after each action, and lines written earlier in the
// same test are still in it.
QStringList InfoLines()
{
    QStringList out;
    for (const StringListNode *n = TheApp().m_pInfoLineHead; n; n = n->pNext)
        if (!n->strText.isEmpty())
            out << n->strText;
    return out;
}

// Compares prefixes because the report line continues after its fixed beginning with text the
// tests do not pin down.
int CountStartingWith(const QStringList &lines, const QString &prefix)
{
    int n = 0;
    for (const QString &l : lines)
        n += l.startsWith(prefix) ? 1 : 0;
    return n;
}

// Calls the trigger checks directly on a device object, without a simulator or a link. Records,
// settings and the channel map live in the global manager, so the helpers write there and the
// checks read from there. Results show in the returned frame flags, the info lines, the sequence
// state and the stop counter.
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = COzmGlobalsMgr::GetInstance();
        // The map is indexed by logical channel minus one and holds the device channel. Here each
        // logical channel 1 to 12 gets the same device number; a test that needs another
        // assignment overwrites single entries afterwards.
        for (int i = 0; i < 12; ++i)
            g->m_ChannelHwConfig.abChannelMap[i] = uint8_t(i + 1);
        SetMonitoringControl(&stop);
        g_pVXDevice = &dev; // the time-out timer procedure reports through the device object
    }
    void TearDown() override
    {
        // Timers go first because their procedure reports through the global device pointer, which
        // is cleared below. Both that device and the stop counter are members of the fixture and
        // end with it.
        platform::TimerHost::Main().KillAllTimers();
        SetMonitoringControl(nullptr);
        g_pVXDevice = nullptr;
        // The head has to be fetched before the list is cleared, or the node could no longer be
        // reached to delete it. In a test that stored no node the pointer may be null, which
        // delete accepts.
        CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
        g->m_FrameStoreList.Clear();
        delete node;
    }
    // A frame trigger on an 11-bit CAN identifier on a logical channel; data byte 0 must equal byte0 when given.
    TriggerRecord &FrameTrigger(int index, const char *name, uint32_t id, uint8_t channel = 1, int byte0 = -1,
                                uint8_t type = 0)
    {
        // The reference points into the global array, so a test can go on changing the record
        // after this call. Assigning a fresh record first removes everything an earlier case left
        // in that slot, including its occurred mark.
        TriggerRecord &r = g->m_aTriggers[index];
        r = TriggerRecord();
        // Type 0 is a plain frame trigger. Type 2 is a time-out trigger, which uses the same frame
        // condition but also needs its time and timer number set by the caller.
        r.TriggerType = type;
        std::strcpy(r.TriggerName, name);
        r.FrameCondition.ProtocolId = 1; // CAN - STD
        r.FrameCondition.ChannelId = channel;
        // Identifier nibbles are stored least significant first: 0x123 becomes 3, 2, 1. The mask
        // 0xF makes all four bits of each nibble count.
        for (int k = 0; k < 3; ++k) {
            r.FrameCondition.FrameNibbles[k] = uint8_t((id >> (4 * k)) & 0xF);
            r.FrameCondition.FrameNibblesMask[k] = 0xF;
        }
        // Data nibbles run the other way, high nibble first: byte k sits in entries 2k and 2k+1,
        // so 42 (0x2A) is stored as 2 and 0xA. With the default of -1 the masks stay as the fresh
        // record has them and the data is not tested.
        if (byte0 >= 0) {
            r.FrameCondition.DataNibbles[0] = uint8_t(byte0 >> 4);
            r.FrameCondition.DataNibbles[1] = uint8_t(byte0 & 0xF);
            r.FrameCondition.DataNibblesMask[0] = r.FrameCondition.DataNibblesMask[1] = 0xF;
        }
        return r;
    }
    TriggerRecord &EventTrigger(int index, const char *name, uint8_t code, uint8_t channel = 1)
    {
        TriggerRecord &r = g->m_aTriggers[index];
        r = TriggerRecord();
        // Type 3 selects the event check; the frame condition is left untouched because it plays
        // no part in it.
        r.TriggerType = 3;
        std::strcpy(r.TriggerName, name);
        r.EventId = code;
        r.ChannelId = channel;
        return r;
    }
    // Sets the mode and the count and puts the sequence back to its start, but leaves the records
    // alone. A record that has already occurred stays so until one of the trigger helpers fills
    // its slot again. The 50/50 split keeps reports away from the immediate stop that 100 % before
    // the trigger can cause.
    void Configure(uint32_t mode, uint32_t count)
    {
        g->m_TriggerSettings.nTriggerSequence = mode;
        g->m_TriggerSettings.nConfiguredTriggerCount = count;
        g->m_TriggerSettings.nTriggerState = 0;
        g->m_TriggerSettings.nPreTriggerVal = 50;
        g->m_TriggerSettings.nPostTriggerVal = 50;
    }
    // One received frame through the check of the configured mode; returns its flags.
    uint32_t Frame(uint32_t id, uint8_t deviceChannel = 1, uint8_t byte0 = 0, const char *protocol = "CAN - STD",
                   uint8_t idBits = 11, uint8_t length = 1)
    {
        // Starts at zero for each call, so the returned mark belongs to this frame alone. The data
        // array holds a single byte, so length must not exceed 1; tests that need more data call
        // the check themselves.
        uint32_t flags = 0;
        const uint8_t data[1] = {byte0};
        const QString p = QString::fromLatin1(protocol);
        switch (g->m_TriggerSettings.nTriggerSequence) {
        case 0: dev.CheckFrameTriggersStrict(deviceChannel, idBits, id, data, length, &flags, p); break;
        case 1: dev.CheckFrameTriggersAnyOrder(deviceChannel, idBits, id, data, length, &flags, p); break;
        default: dev.CheckFrameTriggersAnyTrigger(deviceChannel, idBits, id, data, length, &flags, p); break;
        }
        return flags;
    }
    // Event checks return no flags, so callers look at the info lines, the sequence state or the
    // stop counter. The channel is the device's number, as in the frame helper.
    void Event(uint8_t code, uint8_t deviceChannel = 1)
    {
        switch (g->m_TriggerSettings.nTriggerSequence) {
        case 0: dev.CheckEventTriggersStrict(deviceChannel, code); break;
        case 1: dev.CheckEventTriggersAnyOrder(deviceChannel, code); break;
        default: dev.CheckEventTriggersAnyTrigger(deviceChannel, code); break;
        }
    }
    // The total for the whole test so far, not since the last call. A key trigger's report adds
    // nothing here, because this line is not written for it.
    int Reports() { return CountStartingWith(InfoLines(), QStringLiteral("Configured triggers occurred at ")); }

    COzmGlobalsMgr *g = nullptr;
    CountingStop stop;
    CVXKorvane dev;
};

// Both records wait for the same identifier, so nothing but the order separates them. One frame
// may move the state by one step at most: 0 to 1 with the first frame, 1 to 2 with the second, and
// the report comes only at 2.
TEST_F(TriggerTest, StrictOrderOneStepPerFrame)
{
    Configure(0, 2);
    FrameTrigger(0, "A", 0x100);
    FrameTrigger(1, "B", 0x100);
    EXPECT_EQ(Frame(0x100), TRIGGER_FRAME_MARK); // fulfils both, completes A only
    EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 1u);
    EXPECT_EQ(Reports(), 0);
    EXPECT_EQ(Frame(0x100), TRIGGER_FRAME_MARK);
    EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 2u);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(g->m_TriggerSettings.bTriggerOccurred, 1u);
    // Complete: later frames test nothing.
    EXPECT_EQ(Frame(0x100), 0u);
    EXPECT_EQ(InfoLines().filter(QStringLiteral("Trigger \"A\" occurred")).size(), 1);
    EXPECT_EQ(InfoLines().filter(QStringLiteral("Trigger \"B\" occurred")).size(), 1);
}

// The state is also the index of the awaited record. At 0 the frame 0x200 is compared with A only
// and fails; at 1 the frame 0x100 is compared with B only and fails.
TEST_F(TriggerTest, StrictOrderWaitsForTheAwaitedTrigger)
{
    Configure(0, 2);
    FrameTrigger(0, "A", 0x100);
    FrameTrigger(1, "B", 0x200);
    EXPECT_EQ(Frame(0x200), 0u); // B before A does nothing
    EXPECT_EQ(Frame(0x100), TRIGGER_FRAME_MARK);
    EXPECT_EQ(Frame(0x100), 0u); // A again changes nothing
    EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 1u);
    EXPECT_EQ(Frame(0x200), TRIGGER_FRAME_MARK);
    EXPECT_EQ(Reports(), 1);
}

// Here the state counts fulfilled records instead of pointing at one. B raises it to 1, its
// repetition leaves it there, and A brings it to 2, the configured count, which triggers the
// report.
TEST_F(TriggerTest, AnyOrderReportsWithTheCompletingFrame)
{
    Configure(1, 2);
    FrameTrigger(0, "A", 0x100);
    FrameTrigger(1, "B", 0x200);
    EXPECT_EQ(Frame(0x200), TRIGGER_FRAME_MARK);
    EXPECT_EQ(Frame(0x200), 0u); // B again adds nothing
    EXPECT_EQ(Reports(), 0);
    EXPECT_EQ(Frame(0x100), TRIGGER_FRAME_MARK);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 2u);
}

// Each frame trigger reports on its own, without waiting for the other, and is then quiet: four
// matching frames give two reports. Event triggers in this mode behave differently and report
// every time.
TEST_F(TriggerTest, AnyTriggerReportsEachOncePerRun)
{
    Configure(2, 2);
    FrameTrigger(0, "A", 0x100);
    FrameTrigger(1, "B", 0x200);
    Frame(0x100);
    Frame(0x100);
    EXPECT_EQ(Reports(), 1);
    Frame(0x200);
    Frame(0x200);
    EXPECT_EQ(Reports(), 2);
}

TEST_F(TriggerTest, EmptyNameEndsTheList)
{
    // The nameless record at place 0 ends the search, so B is never reached although the count
    // covers it. The nameless record is not tested either, even by the frame 0x100 that fits its
    // condition.
    for (uint32_t mode = 0; mode < 3; ++mode) {
        Configure(mode, 2);
        FrameTrigger(0, "", 0x100);
        FrameTrigger(1, "B", 0x200);
        EXPECT_EQ(Frame(0x200), 0u) << mode;
        EXPECT_EQ(Frame(0x100), 0u) << mode;
    }
    EXPECT_EQ(Reports(), 0);
}

// A trigger left past the configured count (the count was lowered) is not tested, in any mode.
TEST_F(TriggerTest, ATriggerPastTheConfiguredCountIsNotTested)
{
    for (uint32_t mode = 0; mode < 3; ++mode) {
        Configure(mode, 1);
        FrameTrigger(0, "A", 0x100);
        FrameTrigger(1, "B", 0x200);
        EXPECT_EQ(Frame(0x200), 0u) << mode;
    }
    EXPECT_EQ(Reports(), 0);
}

// Each refused frame differs from the record in one respect only. The fitting frame comes last and
// shows that the refusals did not use up or change the trigger.
TEST_F(TriggerTest, ChannelProtocolAndDataArePartOfTheTest)
{
    Configure(2, 1);
    FrameTrigger(0, "A", 0x123, 3, 0x55);
    EXPECT_EQ(Frame(0x123, 4, 0x55), 0u);                  // logical channel 4
    EXPECT_EQ(Frame(0x123, 3, 0x55, "CAN - EXT", 29), 0u); // another protocol
    EXPECT_EQ(Frame(0x123, 3, 0x54), 0u);                  // data pattern
    EXPECT_EQ(Frame(0x123, 3, 0x55), TRIGGER_FRAME_MARK);
}

TEST_F(TriggerTest, DataPatternSeesZeroBeyondTheFrame)
{
    Configure(2, 2);
    // A pattern on data byte 3 = 0x00 over a one-byte frame: the missing bytes are zero, whatever the buffer held.
    TriggerRecord &r = FrameTrigger(0, "A", 0x123);
    // Entries 6 and 7 are the high and low nibble of data byte 3. Their values stay zero, so A
    // asks for 00 there, while B below asks for a high nibble of 0xA.
    r.FrameCondition.DataNibblesMask[6] = r.FrameCondition.DataNibblesMask[7] = 0xF;
    TriggerRecord &b = FrameTrigger(1, "B", 0x124);
    b.FrameCondition.DataNibbles[6] = 0xA;
    b.FrameCondition.DataNibblesMask[6] = 0xF;
    uint8_t buffer[10];
    // The filler makes a read past the one-byte frame visible in both directions: taking 0xAA from
    // the buffer would fulfil B and spoil A. With zeros in place of the missing bytes the results
    // are the opposite.
    std::memset(buffer, 0xAA, sizeof buffer);
    buffer[0] = 0x01;
    uint32_t flags = 0;
    dev.CheckFrameTriggersAnyTrigger(1, 11, 0x124, buffer, 1, &flags, QStringLiteral("CAN - STD"));
    EXPECT_EQ(flags, 0u);
    dev.CheckFrameTriggersAnyTrigger(1, 11, 0x123, buffer, 1, &flags, QStringLiteral("CAN - STD"));
    EXPECT_EQ(flags, TRIGGER_FRAME_MARK);
}

TEST_F(TriggerTest, LinFramesAreTestedWithSixBitIdentifiers)
{
    // Both LIN protocols, whatever header size the frame came with; another protocol keeps its own size.
    const struct {
        uint8_t code;
        const char *protocol;
        uint8_t idBits;
        uint32_t flags;
    } cases[] = {
        {8, "LIN_2x", 8, TRIGGER_FRAME_MARK},
        {7, "LIN_1x", 8, TRIGGER_FRAME_MARK},
        {7, "LIN_1x", 6, TRIGGER_FRAME_MARK},
        {7, "LIN_2x", 8, 0u}, // the record's protocol must be the frame's
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.protocol);
        // Configured and filled anew for each case, because in this mode a record that has
        // occurred is not tested again.
        Configure(2, 1);
        TriggerRecord &r = FrameTrigger(0, "L", 0x21);
        // Replaces the CAN protocol set by the helper. Code 7 goes with LIN_1x and 8 with LIN_2x,
        // so the last case pairs a fitting identifier with the wrong protocol. The identifier 0x21
        // fits into six bits, whose largest value is 0x3F.
        r.FrameCondition.ProtocolId = c.code;
        EXPECT_EQ(Frame(0x21, 1, 0, c.protocol, c.idBits), c.flags);
    }
}

TEST_F(TriggerTest, NamesAreReadAsTheDialogsStoreThemInUtf8AndWithinTheirField)
{
    const QString name = QStringLiteral("\u00D6ldruck"); // "Öldruck"
    // The first letter takes two bytes in UTF-8, so the seven characters become eight bytes. A
    // reader that took each byte for one character would write a different line.
    const QByteArray utf8 = name.toUtf8();
    auto named = [&](TriggerRecord &r) {
        // Clearing the whole field removes the helper's placeholder name and leaves the zero that
        // ends the new, shorter one.
        std::memset(r.TriggerName, 0, sizeof r.TriggerName);
        std::memcpy(r.TriggerName, utf8.constData(), size_t(utf8.size()));
    };
    const QString line = QStringLiteral("Trigger \"") + name + QStringLiteral("\" occurred");
    // A frame trigger.
    Configure(2, 1);
    named(FrameTrigger(0, "x", 0x100));
    EXPECT_EQ(Frame(0x100), TRIGGER_FRAME_MARK);
    EXPECT_EQ(InfoLines().count(line), 1);
    // An event trigger.
    Configure(2, 1);
    named(EventTrigger(0, "x", 0x05));
    Event(0x05);
    EXPECT_EQ(InfoLines().count(line), 2);
    // A time-out trigger in Any Trigger mode and in Strict Order.
    for (uint32_t mode : {2u, 0u}) {
        SCOPED_TRACE(mode);
        Configure(mode, 1);
        TriggerRecord &t = FrameTrigger(0, "x", 0x200, 1, -1, 2);
        named(t);
        t.FrameCondition.TimeOutTriggerVal = 100;
        t.FrameCondition.TimeOutTimerId = 137;
        // The matching frame starts the timer; firing it by number then runs its expiry without
        // waiting the 100 ms.
        Frame(0x200);
        platform::TimerHost::Main().Fire(137);
        // Strict Order writes its own wording for a time-out, without quotes, and the test has to
        // match it letter by letter. The quoted line reaches 3 because the frame and event
        // triggers above already wrote it twice; the other wording appears for the first time.
        const QString expected = mode == 2 ? line : name + QStringLiteral(" occured");
        EXPECT_EQ(InfoLines().count(expected), mode == 2 ? 3 : 1);
    }
}

TEST_F(TriggerTest, ANameThatFillsItsWholeFieldEndsWithTheField)
{
    // No terminating zero: the bytes after the field (the time-out value 100 is a "d") are not part of the name.
    const QString full(int(sizeof(TriggerRecord{}.TriggerName)), QLatin1Char('A'));
    const QString line = QStringLiteral("Trigger \"") + full + QStringLiteral("\" occurred");
    Configure(2, 1);
    TriggerRecord &t = FrameTrigger(0, "x", 0x200, 1, -1, 2);
    // Overwrites the helper's short name together with its terminating zero, so only the field
    // size can end the name.
    std::memset(t.TriggerName, 'A', sizeof t.TriggerName);
    t.FrameCondition.TimeOutTriggerVal = 100;
    t.FrameCondition.TimeOutTimerId = 138;
    Frame(0x200);
    platform::TimerHost::Main().Fire(138);
    EXPECT_EQ(InfoLines().count(line), 1);
    // The frame and event checks too.
    Configure(2, 2);
    TriggerRecord &f = FrameTrigger(0, "x", 0x100);
    std::memset(f.TriggerName, 'A', sizeof f.TriggerName);
    // Neither this record nor the event record below is a time-out trigger. The value is set only
    // to put a readable, non-zero byte behind the name, so that reading too far would change the
    // line.
    f.FrameCondition.TimeOutTriggerVal = 100;
    TriggerRecord &e = EventTrigger(1, "x", 0x05);
    std::memset(e.TriggerName, 'A', sizeof e.TriggerName);
    e.FrameCondition.TimeOutTriggerVal = 100;
    Frame(0x100);
    Event(0x05);
    // One line from the time-out above, one from the frame trigger and one from the event trigger,
    // all with exactly the same name.
    EXPECT_EQ(InfoLines().count(line), 3);
}

TEST_F(TriggerTest, EngineeringValueTrigger)
{
    Configure(1, 2);
    TriggerRecord &e = g->m_aTriggers[0];
    e = TriggerRecord();
    e.TriggerType = 1;
    std::strcpy(e.TriggerName, "V");
    e.EngVal.ProtocolId = 1;
    e.EngVal.FrameId = 0x300;
    e.EngVal.ChannelId = 1;
    e.EngVal.EmbeddedIdUsed = 1;
    e.EngVal.EmbeddedId = 0x07;
    e.EngVal.DataType = 6; // ENM
    // Together with start byte 0, start bit 7 and length 8 this selects the whole first data byte.
    // The embedded identifier is read from the same byte, so a frame with 0x07 satisfies both the
    // identifier and the value 7.
    e.EngVal.DataFormat = 1;
    e.EngVal.StartByte = 0;
    e.EngVal.StartBit = 7;
    e.EngVal.Length = 8;
    e.EngVal.TriggerSingleValue = 7.0f;
    FrameTrigger(1, "F", 0x300);
    // Embedded id differs: V fails, the frame trigger behind it is still tested.
    EXPECT_EQ(Frame(0x300, 1, 0x08), TRIGGER_FRAME_MARK);
    EXPECT_EQ(e.TriggerOccurred, 0u);
    // F occurred with the previous frame and cannot count twice, so this mark comes from V. V is
    // also the second of two steps, which is why the report follows.
    EXPECT_EQ(Frame(0x300, 1, 0x07), TRIGGER_FRAME_MARK);
    EXPECT_EQ(e.TriggerOccurred, 1u);
    EXPECT_TRUE(InfoLines().contains(QStringLiteral("Trigger V occurred"))); // Any Order: no quotes
    EXPECT_EQ(Reports(), 1);
}

TEST_F(TriggerTest, FrameAndEngineeringValueTriggersTestProtocolIdentifierAndTheMappedChannel)
{
    // Logical channel 2 is the device's channel 5, and logical channel 5 its channel 7.
    g->m_ChannelHwConfig.abChannelMap[1] = 5;
    // Logical channel 5 has to give up device channel 5, which it has by default. Otherwise that
    // device channel would belong to logical channels 2 and 5 at once and the cases would not show
    // which entry was used.
    g->m_ChannelHwConfig.abChannelMap[4] = 7;
    // Builds the value trigger in slot 0, the slot the frame trigger also uses, so the two kinds
    // can take turns in the loop. The record's channel is logical and counted from 1; with twelve
    // channels, 0 and 13 name none.
    auto engVal = [this](uint32_t channel) -> TriggerRecord & {
        TriggerRecord &e = g->m_aTriggers[0];
        e = TriggerRecord();
        e.TriggerType = 1;
        std::strcpy(e.TriggerName, "V");
        e.EngVal.ProtocolId = 1;
        e.EngVal.FrameId = 0x300;
        e.EngVal.ChannelId = channel;
        e.EngVal.DataType = 6; // ENM, the first data byte
        e.EngVal.DataFormat = 1;
        e.EngVal.StartByte = 0;
        e.EngVal.StartBit = 7;
        e.EngVal.Length = 8;
        e.EngVal.TriggerSingleValue = 42.0f;
        return e;
    };
    struct Case {
        const char *what;
        uint32_t channel; // of the record
        uint8_t device;   // the frame's device channel
        uint8_t idBits;
        uint32_t id;
        const char *protocol;
        uint8_t value;
        bool occurs;
    };
    const Case cases[] = {
        {"all fit", 2, 5, 11, 0x300, "CAN - STD", 42, true},
        {"the logical channel's own number", 2, 2, 11, 0x300, "CAN - STD", 42, false},
        {"another identifier", 2, 5, 11, 0x301, "CAN - STD", 42, false},
        {"another protocol", 2, 5, 29, 0x300, "CAN - EXT", 42, false},
        {"another value", 2, 5, 11, 0x300, "CAN - STD", 41, false},
        {"a record without a channel", 0, 1, 11, 0x300, "CAN - STD", 42, false},
        {"a record past the last channel", 13, 5, 11, 0x300, "CAN - STD", 42, false},
    };
    // In each sequence mode: Strict Order (0) and Any Order (1) count the step, Any Trigger (2) marks the record.
    for (const uint32_t mode : {0u, 1u, 2u}) {
        // Both kinds must give the same result for each case. The frame trigger expresses the
        // value 42 as a pattern on data byte 0, the nibbles 2 and 0xA, and the other reads it as a
        // number.
        for (const bool engineering : {false, true}) {
            for (const Case &c : cases) {
                Configure(mode, 1);
                TriggerRecord &r =
                    engineering ? engVal(c.channel) : FrameTrigger(0, "F", 0x300, uint8_t(c.channel), 42);
                const uint32_t flags = Frame(c.id, c.device, c.value, c.protocol, c.idBits);
                const std::string what = std::string(c.what) + (engineering ? " (value" : " (frame") + ", mode " +
                                         std::to_string(mode) + ")";
                EXPECT_EQ(flags, c.occurs ? TRIGGER_FRAME_MARK : 0u) << what;
                // Any Trigger keeps no sequence state, so only the record can show the occurrence.
                // In the other modes the state moves from 0 to 1.
                if (mode == 2)
                    EXPECT_EQ(r.TriggerOccurred, c.occurs ? 1u : 0u) << what;
                else
                    EXPECT_EQ(g->m_TriggerSettings.nTriggerState, c.occurs ? 1u : 0u) << what;
            }
        }
    }
}

// A time-out trigger occurs when its frame stops coming, not when it arrives. The first matching
// frame starts the timer and gets the mark, a later one gets no mark, and only the expiry marks
// the record and reports.
TEST_F(TriggerTest, TimeOutTriggerRunsOnTheMainWindowTimer)
{
    Configure(2, 1);
    TriggerRecord &r = FrameTrigger(0, "T", 0x100, 1, -1, 2);
    r.FrameCondition.TimeOutTriggerVal = 100;
    r.FrameCondition.TimeOutTimerId = 135;
    platform::TimerHost &timers = platform::TimerHost::Main();
    EXPECT_FALSE(timers.IsTimerActive(135));     // no timer before the first matching frame
    EXPECT_EQ(Frame(0x100), TRIGGER_FRAME_MARK); // only the first frame carries the mark
    EXPECT_TRUE(timers.IsTimerActive(135));
    EXPECT_EQ(timers.TimerInterval(135), 100);
    EXPECT_EQ(Frame(0x100), 0u);
    EXPECT_EQ(Reports(), 0);
    timers.Fire(135);
    EXPECT_FALSE(timers.IsTimerActive(135));
    EXPECT_EQ(r.TriggerOccurred, 1u);
    EXPECT_EQ(Reports(), 1);
    // The expiry has removed the timer, so firing the number again finds nothing to run and the
    // report is not repeated.
    timers.Fire(135);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(TriggerTest, TimeOutInStrictOrderCompletesTheSequence)
{
    Configure(0, 2);
    FrameTrigger(0, "A", 0x100);
    TriggerRecord &t = FrameTrigger(1, "T", 0x200, 1, -1, 2);
    t.FrameCondition.TimeOutTriggerVal = 100;
    t.FrameCondition.TimeOutTimerId = 136;
    Frame(0x200); // not awaited yet: no timer
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(136));
    Frame(0x100);
    // A has moved the state to 1, so this frame is now compared with T and starts its timer. The
    // state stays at 1 until the timer expires; the expiry makes it 2 and completes the sequence.
    Frame(0x200);
    EXPECT_TRUE(platform::TimerHost::Main().IsTimerActive(136));
    platform::TimerHost::Main().Fire(136);
    EXPECT_TRUE(InfoLines().contains(QStringLiteral("T occured")));
    EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 2u);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(TriggerTest, ATimeOutFiresOnlyTheTriggerItBelongsTo)
{
    auto timeOut = [&](int index, const char *name, uint32_t id, uint32_t timer) -> TriggerRecord & {
        TriggerRecord &t = FrameTrigger(index, name, id, 1, -1, 2);
        t.FrameCondition.TimeOutTriggerVal = 100;
        t.FrameCondition.TimeOutTimerId = timer;
        return t;
    };
    platform::TimerHost &timers = platform::TimerHost::Main();
    // Each timer as a matching frame of its trigger would have started it.
    auto fire = [&timers](unsigned timer) {
        // Starting the timer directly bypasses the frame check. That lets an expiry arrive for a
        // trigger whose timer the frame check would not have started yet, or at all.
        timers.SetTimer(timer, 100, &CTavorlinAppCore::OnTriggerOccurredTimer);
        timers.Fire(timer);
    };
    // Strict Order looks only at the awaited trigger: a time-out of a later one does nothing yet.
    Configure(0, 2);
    FrameTrigger(0, "A", 0x100);
    TriggerRecord &late = timeOut(1, "T", 0x200, 136);
    fire(136);
    EXPECT_EQ(late.TriggerOccurred, 0u);
    EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 0u);
    // Past the last configured record nothing is looked at, not even a record behind it.
    g->m_TriggerSettings.nConfiguredTriggerCount = 1;
    // State 1 points exactly at the late record, whose timer number fits. Only the comparison with
    // the count of 1 keeps it from occurring.
    g->m_TriggerSettings.nTriggerState = 1;
    fire(136);
    EXPECT_EQ(late.TriggerOccurred, 0u);
    g->m_TriggerSettings.nConfiguredTriggerCount = 10;
    // The same rule at a larger count: state 10 with ten configured records means that none is
    // awaited any more.
    g->m_TriggerSettings.nTriggerState = 10;
    fire(136);
    EXPECT_EQ(late.TriggerOccurred, 0u);

    // Any Order: the sequence is reported once, with the time-out that completes it.
    Configure(1, 2);
    TriggerRecord &first = timeOut(0, "T1", 0x300, 137);
    TriggerRecord &second = timeOut(1, "T2", 0x301, 138);
    // T1 is marked and counts as the first of two steps, so no report is due yet. That the count
    // is still zero also shows that the earlier expiries reported nothing.
    fire(137);
    EXPECT_EQ(first.TriggerOccurred, 1u);
    EXPECT_EQ(Reports(), 0);
    fire(138);
    EXPECT_EQ(second.TriggerOccurred, 1u);
    EXPECT_EQ(Reports(), 1);
    // A record behind the configured count is not looked at in Any Order or Any Trigger either.
    for (const uint32_t mode : {1u, 2u}) {
        Configure(mode, 1);
        timeOut(0, "T3", 0x500, 140);
        TriggerRecord &behind = timeOut(1, "T4", 0x501, 141);
        fire(141);
        EXPECT_EQ(behind.TriggerOccurred, 0u) << mode;
    }

    // Any Trigger: only the first record of the timer occurs.
    Configure(2, 2);
    TriggerRecord &a = timeOut(0, "U1", 0x400, 139);
    // Shares timer 139 with the record before it. The search ends at the first record with that
    // number, so this one must stay untouched.
    TriggerRecord &b = timeOut(1, "U2", 0x401, 139);
    fire(139);
    EXPECT_EQ(a.TriggerOccurred, 1u);
    EXPECT_EQ(b.TriggerOccurred, 0u);
    EXPECT_FALSE(InfoLines().contains(QStringLiteral("Trigger \"U2\" occurred")));
}

TEST_F(TriggerTest, EventTriggerRules)
{
    // The typed code replaces the event id when otherEvent is set, and it also takes precedence
    // over anyEvent: both flags are 1 in the last two cases, yet only 0x50 fires. With anyEvent
    // alone each code fits, unless the event id is 0, which then asks for code 0.
    struct Case {
        const char *what;
        uint8_t eventId, otherEventId;
        uint32_t otherEvent, anyEvent;
        uint8_t code, deviceChannel;
        bool fires;
    };
    const Case cases[] = {
        {"code matches", 0x41, 0, 0, 0, 0x41, 1, true},
        {"other code", 0x41, 0, 0, 0, 0x42, 1, false},
        {"other channel", 0x41, 0, 0, 0, 0x41, 2, false},
        {"any event", 0x41, 0, 0, 1, 0x99, 1, true},
        {"any event with event id 0 needs code 0", 0, 0, 0, 1, 0x99, 1, false},
        {"any event with event id 0 and code 0", 0, 0, 0, 1, 0, 1, true},
        {"other event: the typed code", 0x41, 0x50, 1, 1, 0x50, 1, true},
        {"other event: not the event id", 0x41, 0x50, 1, 1, 0x41, 1, false},
    };
    // The rules are the same in each sequence mode (Strict Order, Any Order, Any Trigger): one configured trigger
    // that fires is told by name and completes the sequence.
    for (uint32_t mode = 0; mode < 3; ++mode)
        for (const Case &c : cases) {
            Configure(mode, 1);
            TriggerRecord &r = EventTrigger(0, "E", c.eventId);
            r.OtherEventId = c.otherEventId;
            r.OtherEvent = c.otherEvent;
            r.AnyEvent = c.anyEvent;
            // A firing case leaves 1 here, so without the reset the next case that must not fire
            // would see the old value.
            g->m_nEventTriggerState = 0;
            // Lines pile up over all cases and modes, so each case is judged by the difference
            // between before and after.
            const int before = Reports();
            const qsizetype named = InfoLines().filter(QStringLiteral("Trigger \"E\" occurred")).size();
            Event(c.code, c.deviceChannel);
            EXPECT_EQ(Reports() - before, c.fires ? 1 : 0) << c.what << " mode " << mode;
            EXPECT_EQ(g->m_nEventTriggerState, c.fires ? 1u : 0u) << c.what << " mode " << mode;
            EXPECT_EQ(InfoLines().filter(QStringLiteral("Trigger \"E\" occurred")).size() - named, c.fires ? 1 : 0)
                << c.what << " mode " << mode;
        }
}

// The second event must not count as the missing step. If it did, the state would reach 2 and the
// set would be reported without its frame.
TEST_F(TriggerTest, AnyOrderEventTwiceDoesNotReplaceTheFrame)
{
    Configure(1, 2);
    EventTrigger(0, "E", 0x41);
    FrameTrigger(1, "F", 0x100);
    Event(0x41);
    Event(0x41);
    EXPECT_EQ(Reports(), 0);
    EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 1u);
    Frame(0x100);
    EXPECT_EQ(Reports(), 1);
}

// Unlike a frame trigger in this mode, an event trigger is not silenced by having occurred: two
// events give two reports.
TEST_F(TriggerTest, AnyTriggerEventReportsEveryTime)
{
    Configure(2, 1);
    EventTrigger(0, "E", 0x41);
    Event(0x41);
    Event(0x41);
    EXPECT_EQ(Reports(), 2);
}

// Frame and event checks share one sequence state. The frame is ignored while the event is
// awaited, the event moves the state to 1, and only then does the same frame complete the
// sequence.
TEST_F(TriggerTest, StrictOrderEventHoldsTheSequence)
{
    Configure(0, 2);
    EventTrigger(0, "E", 0x41);
    FrameTrigger(1, "F", 0x100);
    EXPECT_EQ(Frame(0x100), 0u);
    Event(0x41);
    EXPECT_EQ(Frame(0x100), TRIGGER_FRAME_MARK);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(TriggerTest, EngineeringValueFilterEntryNamesItsChannelByIndex)
{
    EngValCondition c;
    // In this direct call the channel is an index from 0, whereas the records in the other tests
    // count from 1. Using a record's number here unchanged would select the next channel.
    c.ChannelId = 0; // logical channel 1
    c.ProtocolId = 1;
    c.FrameId = 0x300;
    c.DataType = 6; // ENM
    c.DataFormat = 1;
    c.StartBit = 7;
    c.Length = 8;
    c.TriggerSingleValue = 9.0f;
    const uint8_t data[1] = {9};
    const QString std = QStringLiteral("CAN - STD");
    EXPECT_EQ(dev.MatchEngValCondition(c, 1, 11, 0x300, 1, data, std), 1);
    EXPECT_EQ(dev.MatchEngValCondition(c, 2, 11, 0x300, 1, data, std), 0); // logical channel 2
    EXPECT_EQ(dev.MatchEngValCondition(c, 1, 11, 0x301, 1, data, std), 0); // another identifier
    EXPECT_EQ(dev.MatchEngValCondition(c, 1, 29, 0x300, 1, data, std), 0); // another identifier size
    EXPECT_EQ(dev.MatchEngValCondition(c, 1, 11, 0x300, 1, data, QStringLiteral("J1939")), 0);
    // The map has twelve entries, 0 to 11, so index 12 is the first one outside it and has to give
    // no match.
    c.ChannelId = 12; // no such index
    EXPECT_EQ(dev.MatchEngValCondition(c, 1, 11, 0x300, 1, data, std), 0);
    c.ChannelId = 0;
    c.ProtocolId = 99; // names no protocol
    EXPECT_EQ(dev.MatchEngValCondition(c, 1, 11, 0x300, 1, data, QString()), 0);
    // An embedded identifier is the first data byte; the value then sits in the second.
    c.ProtocolId = 1;
    c.EmbeddedIdUsed = 1;
    c.EmbeddedId = 0x134; // its low 8 bits are compared
    // The start byte is counted from the beginning of the data, with the embedded identifier
    // included, so 1 means the byte right behind it.
    c.StartByte = 1;
    const uint8_t embedded[2] = {0x34, 9};
    // Holds the same two bytes in the other order, so it matches only if the positions of
    // identifier and value are mixed up.
    const uint8_t swapped[2] = {9, 0x34};
    EXPECT_EQ(dev.MatchEngValCondition(c, 1, 11, 0x300, 2, embedded, std), 1);
    EXPECT_EQ(dev.MatchEngValCondition(c, 1, 11, 0x300, 2, swapped, std), 0);
}

TEST_F(TriggerTest, StopPositions)
{
    struct Case {
        const char *what;
        uint32_t pre, post, writeIndex, wraps;
        uint32_t stopIndex, fillOnce;
    };
    // Shares are percentages of the 65000 entries: 50 gives 32500, 30 gives 19500 and 70 gives
    // 45500. The post share is added to the write index and, past the end, the capacity is taken
    // off: 50000 + 32500 - 65000 = 17500. Below the pre share without a wrap one entry is added,
    // as in 10000 + 32500 + 1 = 42501; after a wrap, within the end, one is taken off: 20000 +
    // 32500 - 1 = 52499.
    const Case cases[] = {
        {"pre 0, empty store: until full", 0, 100, 0, 0, 65000, 0},
        {"trigger exactly at the pre share", 50, 50, 32500, 0, 64999, 1},
        {"before the pre share", 50, 50, 10000, 0, 10000 + 32500 + 1, 0},
        {"after a wrap", 50, 50, 50000, 1, 50000 + 32500 - 65000, 0},
        {"after a wrap, within the end", 50, 50, 20000, 1, 20000 + 32500 - 1, 0},
        {"at the pre share after a wrap: not the full-buffer stop", 50, 50, 32500, 1, 32500 + 32500 - 1, 0},
        {"pre 100: after the trigger frame", 100, 0, 777, 0, 778, 0},
        {"unequal shares, before the pre share", 30, 70, 1000, 0, 1000 + 45500 + 1, 0},
        {"unequal shares, past the pre share", 30, 70, 20000, 0, 20000 + 45500 - 65000, 0},
    };
    for (const Case &c : cases) {
        g->m_FrameBufferSettings.nCapacity = 65000;
        CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
        // The node is created by the first case that finds none and reused by the rest, which only
        // move its write index. The fixture's clean-up deletes it.
        if (!node) {
            node = new CFrameStoreNode;
            g->m_FrameStoreList.SetHead(node);
        }
        node->m_BufferA.SetWriteIndex(c.writeIndex);
        g_nBufferWraps = c.wraps;
        g->m_TriggerSettings.nPreTriggerVal = c.pre;
        g->m_TriggerSettings.nPostTriggerVal = c.post;
        // Expected values are 0 or 1, so the 7 shows whether the report really wrote the flag in
        // each case.
        g_bFillOnce = 7;
        dev.ReportTriggerOccurred(QString(), false, false);
        EXPECT_EQ(g->m_TriggerSettings.nTriggerStopIndex, c.stopIndex) << c.what;
        EXPECT_EQ(g_bFillOnce, c.fillOnce) << c.what;
    }
    // Holds even for the case with 100 % before the trigger: the trigger frame itself still has to
    // be stored, so the stop index moves from 777 to 778 and monitoring goes on until then.
    EXPECT_EQ(stop.stops, 0); // frame triggers never stop at once
}

// An event leaves no trigger frame to store: with 100 % before the trigger, each sequence mode's event check stops
// monitoring as soon as its triggers occurred.
TEST_F(TriggerTest, AnEventTriggerWithAllBeforeTheTriggerStopsAtOnceInEachMode)
{
    for (uint32_t mode = 0; mode < 3; ++mode) {
        Configure(mode, 1);
        // Has to come after Configure, which sets both shares back to 50.
        g->m_TriggerSettings.nPreTriggerVal = 100;
        g->m_TriggerSettings.nPostTriggerVal = 0;
        EventTrigger(0, "E", 0x41);
        g_bTriggerStopDone = 0;
        const int before = stop.stops;
        Event(0x41);
        EXPECT_EQ(stop.stops - before, 1) << "mode " << mode;
        EXPECT_EQ(g_bTriggerStopDone, 1u) << "mode " << mode;
    }
    // This flag is global and outlives the fixture, so it is put back by hand.
    g_bTriggerStopDone = 0;
}

TEST_F(TriggerTest, PreHundredStopsAtOnceForEventsAndKeys)
{
    g->m_TriggerSettings.nPreTriggerVal = 100;
    g->m_TriggerSettings.nPostTriggerVal = 0;
    // This flag and the next start at 1 so that the checks below can tell that the report cleared
    // them.
    g_bManualTriggerTaken = 1;
    g_bDeferredStopPending = 1;
    dev.ReportTriggerOccurred(QString(), true, false);
    EXPECT_EQ(stop.stops, 1);
    EXPECT_EQ(g_bTriggerStopDone, 1u);
    EXPECT_EQ(g_bManualTriggerTaken, 0u);
    EXPECT_EQ(g_bDeferredStopPending, 0u);
    EXPECT_EQ(Reports(), 1);
    // A key trigger writes its own line: none here, but it stops too.
    dev.ReportTriggerOccurred(QString(), false, true);
    EXPECT_EQ(stop.stops, 2);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(g_bTriggerStatusShown, 1u);
}

TEST_F(TriggerTest, ATimeOutTriggerThatOccurredRestartsItsTimerOnlyInAnyOrder)
{
    // Any Order keeps restarting the timer of an occurred time-out trigger (its expiry is then ignored); Any
    // Trigger tests it only while it has not occurred.
    struct Case {
        uint32_t mode;
        bool restarted;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        Configure(c.mode, 2);
        TriggerRecord &t = FrameTrigger(0, "T", 0x100, 1, -1, 2);
        t.FrameCondition.TimeOutTriggerVal = 100;
        t.FrameCondition.TimeOutTimerId = 135;
        // Set by hand after the helper, which clears the mark. The second record below has not
        // occurred and keeps the set of two unfinished, so the frame is still tested.
        t.TriggerOccurred = 1;
        FrameTrigger(1, "B", 0x300);
        // Removes the timer the previous mode may have started; otherwise the Any Trigger case
        // would find it running and fail.
        platform::TimerHost::Main().KillAllTimers();
        Frame(0x100);
        EXPECT_EQ(platform::TimerHost::Main().IsTimerActive(135), c.restarted) << "mode " << c.mode;
    }
}

TEST_F(TriggerTest, AnEngineeringValueTriggerTestsItsEmbeddedIdentifier)
{
    Configure(2, 1);
    TriggerRecord &e = g->m_aTriggers[0];
    e = TriggerRecord();
    e.TriggerType = 1;
    std::strcpy(e.TriggerName, "V");
    e.EngVal.ProtocolId = 1;
    e.EngVal.FrameId = 0x300;
    e.EngVal.ChannelId = 1;
    e.EngVal.EmbeddedIdUsed = 1;
    e.EngVal.EmbeddedId = 0x107; // its low 8 bits are compared with the first data byte
    e.EngVal.DataType = 6;       // ENM, the second data byte
    e.EngVal.DataFormat = 1;
    e.EngVal.StartByte = 1;
    e.EngVal.StartBit = 7;
    e.EngVal.Length = 8;
    e.EngVal.TriggerSingleValue = 42.0f;
    const QString can = QStringLiteral("CAN - STD");
    uint32_t flags = 0;
    // The value byte is 42 in both frames and fits. Only the first byte differs, so the refusal
    // can come from nothing but the embedded identifier, whose compared part is 0x07.
    const uint8_t other[2] = {0x08, 42};
    dev.CheckFrameTriggersAnyTrigger(1, 11, 0x300, other, 2, &flags, can);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(e.TriggerOccurred, 0u);
    const uint8_t same[2] = {0x07, 42};
    dev.CheckFrameTriggersAnyTrigger(1, 11, 0x300, same, 2, &flags, can);
    EXPECT_EQ(flags, TRIGGER_FRAME_MARK);
    EXPECT_EQ(e.TriggerOccurred, 1u);
}

namespace {
// Keeps the client events in the order they were sent and answers 0 to each, so a test can compare
// the complete list.
class ClientEventKorvane : public CVXKorvane {
public:
    uint32_t SendClientEvent(uint32_t kind, uint8_t value) override
    {
        events.push_back({kind, value});
        return 0;
    }
    std::vector<std::pair<uint32_t, uint8_t>> events;
};
} // namespace

// Three situations follow each other on one device: program blocks off, on with a key trigger, and
// on with an ordinary report. The list is never cleared, so its single entry at the end must come
// from the last call.
TEST_F(TriggerTest, TheReportTellsTheProgramBlockOnlyWhenProgramBlocksAreEnabledAndNotForTheKeyTrigger)
{
    Configure(1, 1);
    ClientEventKorvane device;
    device.ReportTriggerOccurred(QString(), false, false);
    EXPECT_TRUE(device.events.empty());
    g_bProgramBlocksEnabled = 1;
    device.ReportTriggerOccurred(QString(), false, true);
    EXPECT_TRUE(device.events.empty());
    device.ReportTriggerOccurred(QString(), false, false);
    EXPECT_EQ(device.events, (std::vector<std::pair<uint32_t, uint8_t>>{{3, 0}}));
    // The switch is global, so it is turned off again. The checks above do not end the test when
    // they fail, so this line is still reached.
    g_bProgramBlocksEnabled = 0;
}

// After A the state is 1, which is exactly the index of B. B is a complete record that fits the
// next frame, so only the comparison with the configured count stops it from being tested.
TEST_F(TriggerTest, AStrictSequenceThatRanItsCourseTestsNoFurtherRecord)
{
    Configure(0, 1);
    FrameTrigger(0, "A", 0x100);
    FrameTrigger(1, "B", 0x200); // a record behind the configured count
    EXPECT_EQ(Frame(0x100), TRIGGER_FRAME_MARK);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(Frame(0x200), 0u);
    EXPECT_EQ(Frame(0x100), 0u);
    EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 1u);
    EXPECT_EQ(Reports(), 1);
    EXPECT_FALSE(InfoLines().contains(QStringLiteral("Trigger \"B\" occurred")));
}

// The state stays at 2 after completion. A check that looked only at whether the set is complete
// would report again with each later frame.
TEST_F(TriggerTest, AnAnyOrderSetIsReportedOnlyWithTheFrameThatCompletedIt)
{
    Configure(1, 2);
    FrameTrigger(0, "A", 0x100);
    FrameTrigger(1, "B", 0x200);
    EXPECT_EQ(Frame(0x200), TRIGGER_FRAME_MARK);
    EXPECT_EQ(Frame(0x100), TRIGGER_FRAME_MARK);
    EXPECT_EQ(Reports(), 1);
    // Later frames, whether they fulfil a trigger again or none at all, neither carry the mark nor report.
    EXPECT_EQ(Frame(0x300), 0u);
    EXPECT_EQ(Frame(0x100), 0u);
    EXPECT_EQ(Reports(), 1);
}

namespace {
// Keeps only the trigger status; the other two calls do nothing because this test does not look at
// them.
struct TriggerStatusView : IStatusViewSink {
    void AppendInfoLine(const QString &) override {}
    void SetChannelCounts(const QString &, const QString &) override {}
    void SetTriggerStatus(const QString &text) override { status = text; }
    QString status;
};
} // namespace

TEST_F(TriggerTest, TheReportShowsTriggerOccurredInTheOpenStatusViewButNotForTheKeyTrigger)
{
    Configure(1, 1);
    TriggerStatusView view;
    CViewMgr *views = CViewMgr::GetInstance();
    views->m_pStatusView = &view;
    views->m_bStatusViewOpen = 1;
    // The key trigger comes first, while the status is still empty. In the other order the text of
    // the ordinary report would hide whether the key trigger wrote one.
    dev.ReportTriggerOccurred(QString(), false, true);
    EXPECT_TRUE(view.status.isEmpty());
    dev.ReportTriggerOccurred(QString(), false, false);
    EXPECT_EQ(view.status, QStringLiteral("Trigger Occurred"));
    EXPECT_EQ(g_bTriggerStatusShown, 1u);
    // The view is a local object, so the manager must lose both the open flag and the pointer
    // before the test ends; otherwise a later report would call into a destroyed object.
    views->m_bStatusViewOpen = 0;
    views->m_pStatusView = nullptr;
}

} // namespace
