// The frame responder stage: lines agree by channel, protocol, identifier and data bit states,
// and answer with the transmit-table rows they name, at once or through a delayed-transmission slot.
#include "DispatchTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "automation/FrRespLine.h"
#include "device/sinks/MainFrameDeviceEvents.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "transmit/TftFrameNode.h"

#include <set>

using namespace device_test;

namespace {

class HotKeys : public IMainFrameDeviceEvents {
public:
    void OnProgramBlockTrigger() override {}
    void OnSchedulerSequenceStep() override {}
    void OnSerialTxData(const uint8_t *, uint32_t) override {}
    void SendHotKeyFrames(TftFrameNode *entry) override
    {
        sent.push_back(entry->nLineNo);
        if (moveCursorToEnd) {
            // The main frame's sending walks the table with the current-entry pointer and leaves it at the end.
            TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
            while (tx.pTftCurrent && tx.pTftCurrent->pNext)
                tx.pTftCurrent = tx.pTftCurrent->pNext;
        }
    }
    bool moveCursorToEnd = false;
    std::vector<int> sent;
};

// An 11-bit identifier pattern for id (entries 28 to 18), the rest "any".
void SetIdPattern(FrRespLine *line, uint32_t id, uint32_t width)
{
    for (int k = 0; k < 29; ++k)
        line->anIdBitState[k] = 2;
    for (uint32_t j = 0; j < width; ++j)
        line->anIdBitState[28 - j] = (id >> j) & 1u;
}

// Data bit states from a pattern text of 16 hexadecimal digits, "X" four don't-care bits (either case).
void SetDataText(FrRespLine *line, const char *text)
{
    for (int k = 0; k < 81; ++k)
        line->anDataBitState[k] = 2;
    for (int n = 0; n < 16 && text[n] != 0; ++n) {
        const char c = text[n];
        if (c == 'X' || c == 'x')
            continue;
        const int v = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        for (int b = 0; b < 4; ++b)
            line->anDataBitState[4 * n + b] = (v >> (3 - b)) & 1;
    }
}

class ResponderTest : public DispatchTest {
protected:
    void SetUp() override
    {
        SetUpLink();
        SetMainFrameDeviceEvents(&hotKeys);
        g_bFrameResponderActive = 1;
        g_bMonitoringRunning = 1;
        // Transmit table: rows 1 to 3 with associated frames (they go to the main frame's hot-key sending).
        TftFrameNode **link = &head;
        for (int n = 1; n <= 3; ++n) {
            auto *e = new TftFrameNode;
            e->nLineNo = n;
            e->strHotKey = n == 3 ? "F5" : (n == 2 ? "F5" : "F1");
            e->strType = "One Shot";
            e->nAssociate = 1;
            *link = e;
            link = &e->pNext;
        }
        *link = new TftFrameNode;
        COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead = head;
    }
    void TearDown() override
    {
        FreeFrRespLines();
        COzmGlobalsMgr::GetInstance()->m_TransmitState = TransmitState();
        FreeTftFrameList(head);
        SetMainFrameDeviceEvents(nullptr);
        for (unsigned id : dev->DelayedTxTimers().anTimerId)
            platform::TimerHost::Main().KillTimer(id);
        DispatchTest::TearDown();
    }
    FrRespLine *AddLine(const char *protocol, uint32_t channel, const char *refKind, const char *ref)
    {
        auto *line = new FrRespLine;
        line->strProtocol = protocol;
        line->nChannel = channel;
        line->strLinkKind = refKind;
        line->strLinkValue = ref;
        SetDataText(line, "XXXXXXXXXXXXXXXX");
        SetIdPattern(line, 0, 0); // any identifier unless the test sets one
        // Before the spare line that ends the list (made with the first line).
        if (!g_pFrRespLineHead)
            g_pFrRespLineHead = new FrRespLine;
        FrRespLine **link = &g_pFrRespLineHead;
        while ((*link)->pNext)
            link = &(*link)->pNext;
        line->pNext = *link;
        *link = line;
        return line;
    }
    std::vector<int> Answers(const Bytes &message)
    {
        hotKeys.sent.clear();
        Dispatch(message);
        return hotKeys.sent;
    }
    HotKeys hotKeys;
    TftFrameNode *head = nullptr;
};

} // namespace

TEST_F(ResponderTest, AnyDataAnswersElevenBitFramesOnly)
{
    FrRespLine *l = AddLine("CAN - STD", 0, "Line#", "1");
    SetIdPattern(l, 0x7E0, 11);
    EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x7E0, {1, 2, 3})), std::vector<int>{1});
    EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x7E1, {1})), std::vector<int>{});
    EXPECT_EQ(Answers(DataMessage(2, 4, 29, 0x7E0, {1})), std::vector<int>{}); // "CAN - EXT"
    EXPECT_EQ(Answers(DataMessage(3, 2, 11, 0x7E0, {1})), std::vector<int>{}); // another channel
    // The device's own transmissions are never answered, nor anything while the responder is off.
    EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x7E0, {1}, 0x80)), std::vector<int>{});
    g_bFrameResponderActive = 0;
    EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x7E0, {1})), std::vector<int>{});
}

TEST_F(ResponderTest, DataStatesFromNibbleTexts)
{
    struct Case {
        const char *text;
        Bytes data;
        bool agrees;
    } cases[] = {
        {"02XX000000000000", {0x02, 0x10}, true}, // missing bytes compare as 00
        {"02XX000000000000", {0x02, 0x10, 0x01}, false},
        {"0aXXXXXXXXXXXXXX", {0x0A}, true}, // lower-case digits
        {"0AXXXXXXXXXXXXXX", {0x0B}, false},
        {"xxxxxxxxxxxxxxxx", {0x55}, true},
        {"XXXXXXXXXXXXXX01", {0, 0, 0, 0, 0, 0, 0, 1}, true},
        {"XXXXXXXXXXXXXX01", {0, 0, 0, 0, 0, 0, 0, 0}, false}, // the last character counts too
    };
    for (const Case &c : cases) {
        FreeFrRespLines();
        FrRespLine *l = AddLine("CAN - STD", 0, "Line#", "2");
        SetIdPattern(l, 0x100, 11);
        SetDataText(l, c.text);
        EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x100, c.data)).size(), c.agrees ? 1u : 0u) << c.text;
    }
}

TEST_F(ResponderTest, BitModeDataPattern)
{
    FrRespLine *l = AddLine("CAN - STD", 0, "Line#", "1");
    SetIdPattern(l, 0x100, 11);
    for (int k = 0; k < 64; ++k)
        l->anDataBitState[k] = 2;
    const uint32_t first[8] = {0, 0, 0, 0, 0, 0, 1, 2};
    for (int k = 0; k < 8; ++k)
        l->anDataBitState[k] = first[k];
    for (int b = 0; b < 256; ++b) {
        const bool agrees = b == 0x02 || b == 0x03;
        EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x100, {uint8_t(b), 0xFF})).size(), agrees ? 1u : 0u) << b;
    }
    // A line whose identifier entries are all "any" answers every identifier.
    SetIdPattern(l, 0, 0);
    EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x555, {0x02})).size(), 1u);
}

TEST_F(ResponderTest, ReferencesSelectRowsByLineNumberOrHotKey)
{
    AddLine("CAN - STD", 0, "Line#", "3x"); // leading digits
    AddLine("CAN - STD", 0, "HotKey", "F5");
    AddLine("CAN - STD", 0, "Line#", "7"); // no such row
    EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x1, {})), (std::vector<int>{3, 2, 3}));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftCurrent->pNext, nullptr);
    // With monitoring stopped the lines agree but nothing is sent.
    g_bMonitoringRunning = 0;
    EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x1, {})), std::vector<int>{});
}

TEST_F(ResponderTest, PeriodicRowsStartOnlyWithoutAScheduler)
{
    for (TftFrameNode *e = head; e->pNext; e = e->pNext)
        e->strType = "Periodic";
    head->nSchedulerId = 4; // row 1 already runs
    AddLine("CAN - STD", 0, "Line#", "1");
    AddLine("CAN - STD", 0, "Line#", "2");
    EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x1, {})), std::vector<int>{2});
}

TEST_F(ResponderTest, DelayedAnswersUseTheSlotsInTurn)
{
    FrRespLine *l = AddLine("CAN - STD", 0, "Line#", "2");
    l->nDelayMs = 100;
    EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x1, {})), std::vector<int>{});
    DelayedTxTimerTable &t = dev->DelayedTxTimers();
    platform::TimerHost &timers = platform::TimerHost::Main();
    EXPECT_EQ(t.abBusy[0], 1u);
    EXPECT_EQ(t.anEntrySerial[0], head->pNext->nSerial);
    EXPECT_TRUE(timers.IsTimerActive(22102));
    EXPECT_EQ(timers.TimerInterval(22102), 100);
    for (int i = 1; i < 50; ++i)
        Dispatch(DataMessage(2, 2, 11, 0x1, {}));
    EXPECT_EQ(t.nNextSlot, 0u);
    // Every slot is pending: the 51st and 52nd responses are dropped (none is replaced, the table does not grow),
    // and the user is told once.
    ClearInfoLines();
    Dispatch(DataMessage(2, 2, 11, 0x1, {}));
    Dispatch(DataMessage(2, 2, 11, 0x1, {}));
    ASSERT_EQ(t.SlotCount(), 50u);
    for (uint32_t s = 0; s < 50; ++s) {
        EXPECT_EQ(t.abBusy[s], 1u) << s;
        EXPECT_TRUE(timers.IsTimerActive(t.anTimerId[s])) << s;
    }
    EXPECT_EQ(std::set<uint32_t>(t.anTimerId.begin(), t.anTimerId.end()).size(), 50u);
    EXPECT_EQ(InfoLines(), QStringList{"Frame Responder: 50 delayed answers are pending; further answers are "
                                       "dropped until one is sent."});
    // A slot whose timer fired is the next one taken.
    timers.Fire(t.anTimerId[7]);
    EXPECT_EQ(t.abBusy[7], 0u);
    Dispatch(DataMessage(2, 2, 11, 0x1, {}));
    EXPECT_EQ(t.abBusy[7], 1u);
    EXPECT_EQ(t.SlotCount(), 50u);
    EXPECT_EQ(dev->ResetTimerSlots(), 50u);
    EXPECT_FALSE(timers.IsTimerActive(22102));
    EXPECT_FALSE(timers.IsTimerActive(22151));
    EXPECT_EQ(t.SlotCount(), 50u);
    EXPECT_EQ(t.abBusy[0], 0u);
    EXPECT_EQ(t.anTimerId[49], 22151u);
}

TEST(DelayedTxSlots, AReplacedRowIsNotFoundByItsSlot)
{
    DelayedTxTimerTable t;
    auto *row = new TftFrameNode;
    row->pNext = new TftFrameNode;
    const uint32_t s = t.Claim(row);
    EXPECT_EQ(t.FindEntry(s, row), row);
    // The row is deleted and another takes its place in the list: the slot no longer names a row.
    TftFrameNode *spare = row->pNext;
    delete row;
    auto *other = new TftFrameNode;
    other->pNext = spare;
    EXPECT_EQ(t.FindEntry(s, other), nullptr);
    FreeTftFrameList(other);
}

// A line compares exactly the identifier width of its protocol: its entry for the highest of those bits decides,
// an entry one above them is not looked at.
TEST_F(ResponderTest, TheIdentifierTestCoversTheWidthOfTheLinesProtocol)
{
    struct Case {
        const char *protocol;
        uint8_t deviceChannel, idLength, idBits;
        uint32_t width;
    } cases[] = {
        {"CAN - STD", 2, 2, 11, 11},
        {"CAN - EXT", 2, 4, 29, 29},
        {"J1939", 4, 4, 29, 29},
        {"J1850 - 3H (VPWM)", 9, 3, 24, 24},
        {"J1850 - 3H (PWM)", 10, 3, 24, 24},
        {"J1850 - 1H (VPWM)", 9, 2, 8, 8},
        {"LIN_2x", 11, 1, 6, 6},
        {"LIN_1x", 12, 1, 6, 6},
        {"VX_IO_DIG-PIC", 13, 2, 8, 8},
    };
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_nJ1939ChannelMask = 0x4; // logical channel 3 (device channel 4)
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    hw.abCardType[11] = 0x73; // a digital card on logical channel 12 (device channel 13)
    hw.abChannelMap[11] = 13;
    hw.abDeviceToLogical[13] = 11;
    for (const Case &c : cases) {
        FreeFrRespLines();
        FrRespLine *l = AddLine(c.protocol, hw.abDeviceToLogical[c.deviceChannel], "Line#", "1");
        l->anIdBitState[28 - (c.width - 1)] = 1; // the highest bit compared must be set
        const uint32_t top = 1u << (c.width - 1);
        EXPECT_EQ(Answers(DataMessage(c.deviceChannel, c.idLength, c.idBits, top, {1})), std::vector<int>{1})
            << c.protocol;
        EXPECT_EQ(Answers(DataMessage(c.deviceChannel, c.idLength, c.idBits, 0, {1})), std::vector<int>{})
            << c.protocol;
        if (c.width < 29) {
            l->anIdBitState[28 - (c.width - 1)] = 2;
            l->anIdBitState[28 - c.width] = 1; // one above the width: not compared
            EXPECT_EQ(Answers(DataMessage(c.deviceChannel, c.idLength, c.idBits, 0, {1})), std::vector<int>{1})
                << c.protocol;
        }
    }
}

// Rows without associated frames are sent by the device link itself: a "One Shot" row and a "Periodic" row of
// interval 0 go out once as frames, a "Periodic" row with an interval starts on a device scheduler.
TEST_F(ResponderTest, RowsWithoutAssociatedFramesAreSentByTheDeviceLink)
{
    int n = 0;
    for (TftFrameNode *e = head; e->pNext; e = e->pNext, ++n) {
        e->nAssociate = 0;
        e->strFrameId = QString::number(0x301 + n, 16);
        e->strProtocol = "CAN - STD";
        e->strData = "AA";
        e->nDataCount = 1;
        e->nChannel = 1;
        e->strType = n == 0 ? "One Shot" : "Periodic";
        e->nIntervalMs = n == 2 ? 100 : 0;
        e->nSchedulerId = -1;
    }
    AddLine("CAN - STD", 0, "Line#", "1");
    AddLine("CAN - STD", 0, "Line#", "2");
    AddLine("CAN - STD", 0, "Line#", "3");
    EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x1, {})), std::vector<int>{}); // nothing for the main frame
    ASSERT_TRUE(Settle());
    std::vector<uint32_t> frames;
    for (const auto &m : Received())
        if (m.frame)
            frames.push_back(m.frame->id);
    EXPECT_EQ(frames, (std::vector<uint32_t>{0x301, 0x302}));
    EXPECT_EQ(head->nSchedulerId, -1);
    EXPECT_EQ(head->pNext->nSchedulerId, -1);
    EXPECT_NE(head->pNext->pNext->nSchedulerId, -1); // row 3 runs on a device scheduler
    EXPECT_EQ(Commands(0x70).size(), 1u);
}

TEST_F(ResponderTest, TheWalkGoesOnFromTheAnsweredRowWhateverTheSendingDidWithTheCursor)
{
    hotKeys.moveCursorToEnd = true;
    AddLine("CAN - STD", 0, "HotKey", "F5");
    EXPECT_EQ(Answers(DataMessage(2, 2, 11, 0x1, {})), (std::vector<int>{2, 3}));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftCurrent->pNext, nullptr);
}
