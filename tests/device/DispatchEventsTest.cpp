// The receive dispatcher's event branch: bus event texts by card kind, the program block's events, the end of a
// device scheduler and the USDT errors that mark the pending diagnostic request.
#include "DispatchTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "device/CardEventText.h"
#include "device/KorReceiveRing.h"
#include "device/KorSock.h"
#include "device/sinks/MainFrameDeviceEvents.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagResponseWait.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"

#include <QCoreApplication>

#include <cstring>
#include <map>

using namespace device_test;

namespace {

class MainFrameEvents : public IMainFrameDeviceEvents {
public:
    void OnProgramBlockTrigger() override { ++triggers; }
    void OnSchedulerSequenceStep() override { ++steps; }
    void OnSerialTxData(const uint8_t *bytes, uint32_t length) override { serial.assign(bytes, bytes + length); }
    void SendHotKeyFrames(TftFrameNode *) override {}
    int triggers = 0;
    int steps = 0;
    Bytes serial;
};

class LastRequest : public CDiagRequestList {
public:
    void OnDiagFrame(uint8_t, uint32_t, uint32_t, uint8_t, uint8_t *, uint32_t) override {}
    DiagRequestNode *GetLast() override { return node; }
    DiagRequestNode *node = nullptr;
};

std::vector<uint32_t> g_listenerValues;
void Listener(uint32_t *values, uint32_t)
{
    g_listenerValues.assign(values, values + 7);
}

} // namespace

TEST(CardEventTexts, TablesByCardKind)
{
    struct Case {
        uint32_t card;
        uint8_t code, d0, d1, d2;
        const char *text;
    } cases[] = {
        {0x21, 0x41, 0, 0, 0, "CAN Bus OFF"},
        {0x25, 0x4C, 0, 0, 0, "CAN Bus Bit-0 Error"},
        {0x22, 0x45, 10, 0, 0, "CAN Bus ARB lost in bit 11 of identifier"},
        {0x21, 0x45, 10, 0, 0, "CAN Bus ARB lost Error"},
        {0x23, 0x45, 10, 0, 0, "CAN Bus ARB lost Error"}, // 82527 single wire: not of the SJA1000 family
        {0x27, 0x54, 0, 0, 0, "CAN Faulttolerant change of state"},
        {0x21, 0x54, 0, 0, 0, ""},
        {0x26, 0x02, 0, 0x47, 0x18, "SW-CAN low to high speed transition"},
        {0x2D, 0x02, 0, 0x4F, 0x1B, "SW-CAN high to low speed transition"},
        {0x26, 0x02, 0, 0x47, 0x19, ""},
        {0x22, 0x02, 0, 0, 0, " Speed change"},
        {0x31, 0x43, 0, 0, 0, "J1850 PWM Unacknowlegeable Error"},
        {0x31, 0x48, 0, 0, 0, ""},
        {0x32, 0x72, 0, 0, 0, "J1850 VPWM chip has reset itself, due to a slow clock"},
        {0x34, 0x02, 0, 0, 0, "J1850 VPWM Speed change"},
        {0x35, 0x48, 0, 0, 0, "J1850 VPWM Arbitration lost"}, // a BDLC code of the store
        {0xB2, 0x45, 0, 0, 0, "LIN sleep command was received or bus activity has timed out"},
        {0xB1, 0x47, 0, 0, 0, "LIN New bus rate"},
        {0x73, 0x41, 0, 0, 0, ""},
        {0x21, 0x99, 0, 0, 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CardEventText(c.card, c.code, c.d0, c.d1, c.d2, 0x35, 0x36), QString::fromLatin1(c.text))
            << std::hex << c.card << " " << int(c.code);
}

// Every row of every card kind's table, and no text for any other code of that kind.
TEST(CardEventTexts, EveryRowOfEveryCardKindAndNothingElse)
{
    using Table = std::map<uint8_t, QString>;
    const Table can = {{0x41, "CAN Bus OFF"},         {0x42, "CAN Bus WARN"},           {0x43, "CAN Bus OK"},
                       {0x44, "Error Frame"},         {0x45, "CAN Bus ARB lost Error"}, {0x47, "CRC Event"},
                       {0x48, "Reception is over"},   {0x49, "CAN Bus Form Error"},     {0x4A, "CAN Bus ACK Error"},
                       {0x4B, "CAN Bus Bit-1 Error"}, {0x4C, "CAN Bus Bit-0 Error"}};
    Table sja = can;
    sja[0x45] = "CAN Bus ARB lost in bit 4 of identifier"; // d0 = 3
    sja[0x50] = "CAN Other Error";
    sja[0x51] = "CAN Bit Error";
    sja[0x52] = "CAN I/O Trigger Set";
    sja[0x53] = "CAN I/O Trigger Reset";
    sja[0x54] = "CAN Faulttolerant change of state";
    const Table pwm = {{0x02, "J1850 PWM Speed change"},
                       {0x41, "J1850 PWM Receiver Overflow"},
                       {0x42, "J1850 PWM Receiver Error"},
                       {0x43, "J1850 PWM Unacknowlegeable Error"},
                       {0x44, "J1850 PWM Transmit error limit reached"},
                       {0x45, "J1850 PWM Arbitration lost error limit reached"},
                       {0x46, "J1850 PWM Network fault detected"},
                       {0x47, "J1850 PWM Wake-up detected"}};
    const Table vpwm = {{0x02, "J1850 VPWM Speed change"},
                        {0x41, "J1850 VPWM Receiver overflow"},
                        {0x42, "J1850 VPWM CRC error detected"},
                        {0x43, "J1850 VPWM Incomplete byte detected"},
                        {0x44, "J1850 VPWM Bit timing error detected"},
                        {0x45, "J1850 VPWM Break received"},
                        {0x46, "J1850 VPWM Net fault detected"},
                        {0x47, "J1850 VPWM Transmit underrun"},
                        {0x48, "J1850 VPWM Arbitration lost"},
                        {0x71, "J1850 VPWM chip experienced an error"},
                        {0x72, "J1850 VPWM chip has reset itself, due to a slow clock"}};
    const Table lin = {{0x41, "LIN Processor reset"},
                       {0x42, "LIN Invalid ID received"},
                       {0x43, "LIN Received synch field is not 0x55"},
                       {0x44, "LIN wakeup signal was received"},
                       {0x45, "LIN sleep command was received or bus activity has timed out"},
                       {0x46, "LIN master failed to respond to the wakeup sequence"},
                       {0x47, "LIN New bus rate"}};
    const Table none;
    // Speed change (0x02) on the CAN cards: the single-wire cards name the transition (d1, d2 = 0x47, 0x18 here).
    auto withSpeed = [](Table t, const char *text) {
        t[0x02] = QString::fromLatin1(text);
        return t;
    };
    struct Kind {
        std::vector<uint32_t> cards;
        Table table;
    } kinds[] = {
        {{0x21}, withSpeed(can, " Speed change")},
        {{0x23}, withSpeed(can, "SW-CAN low to high speed transition")},
        {{0x22, 0x2F, 0x25, 0x28, 0x27}, withSpeed(sja, " Speed change")},
        {{0x2D, 0x26}, withSpeed(sja, "SW-CAN low to high speed transition")},
        {{0x31}, pwm},
        {{0x32, 0x34, 0x35, 0x36}, vpwm}, // 0x35 and 0x36: the BDLC codes of the store
        {{0xB1, 0xB2, 0xB3}, lin},
        {{0x73, 0x33, 0x00, 0x5A}, none},
    };
    for (const Kind &k : kinds)
        for (uint32_t card : k.cards)
            for (uint32_t code = 0; code < 0x100; ++code) {
                const auto it = k.table.find(uint8_t(code));
                const QString expected = it == k.table.end() ? QString() : it->second;
                EXPECT_EQ(CardEventText(card, uint8_t(code), 3, 0x47, 0x18, 0x35, 0x36), expected)
                    << std::hex << "card " << card << " code " << code;
            }
}

TEST_F(DispatchTest, BusEventLinesNameTheLogicalChannel)
{
    SetUpLink();
    // Logical channel 2 is device channel 3.
    EXPECT_EQ(Dispatch(Event(1, 3, 0x41)), 1u);
    EXPECT_EQ(InfoLines(), QStringList{"CAN Bus OFF on CH#B channel"});
    ClearInfoLines();
    g_bOffline = 1;
    Dispatch(Event(1, 3, 0x41));
    g_bOffline = 0;
    COzmGlobalsMgr::GetInstance()->m_bErrorReporting = 0;
    Dispatch(Event(1, 3, 0x41));
    COzmGlobalsMgr::GetInstance()->m_bErrorReporting = 1;
    Dispatch(Event(1, 1, 0x41));                            // device channel 1 maps to no logical channel
    Dispatch(Message(1, 3, kor::FrameEvent, {0x41, 0, 0})); // shorter than the event body
    EXPECT_TRUE(InfoLines().isEmpty());
    // SJA1000 card (logical 4, device 5) with the bit of the lost arbitration.
    Dispatch(Event(1, 5, 0x45, {10}));
    EXPECT_EQ(InfoLines(), QStringList{"CAN Bus ARB lost in bit 11 of identifier on CH#D channel"});
    // The two BDLC card codes of the store (each its own value) are J1850 VPWM cards: logical 10 (device 11)
    // carries the second, logical 11 (device 12) the first.
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_BdlcCardCodes.nCardCode1 = 0x35;
    g->m_BdlcCardCodes.nCardCode2 = 0x36;
    g->m_ChannelHwConfig.abCardType[9] = 0x36;
    g->m_ChannelHwConfig.abCardType[10] = 0x35;
    ClearInfoLines();
    Dispatch(Event(1, 11, 0x48));
    Dispatch(Event(1, 12, 0x48));
    EXPECT_EQ(InfoLines(), (QStringList{"J1850 VPWM Arbitration lost on CH#J channel",
                                        "J1850 VPWM Arbitration lost on CH#K channel"}));
}

TEST_F(DispatchTest, EventTriggersRunOnlineAndOfflineOnTheLogicalChannelOfTheEvent)
{
    SetUpLink();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_bErrorReporting = 0;
    g->m_bTriggeredCapture = 1;
    g->m_TriggerSettings.nTriggerSequence = 2; // any trigger
    g->m_TriggerSettings.nConfiguredTriggerCount = 1;
    g->m_TriggerSettings.nPreTriggerVal = 30;
    g->m_TriggerSettings.nPostTriggerVal = 70;
    for (const uint32_t offline : {0u, 1u}) {
        TriggerRecord &r = g->m_aTriggers[0];
        r = TriggerRecord();
        r.TriggerType = 3;
        std::strcpy(r.TriggerName, "Ev");
        r.EventId = 0x41;
        r.ChannelId = 2; // logical channel 2 is device channel 3
        g->m_TriggerSettings.nTriggerState = 0;
        g->m_nEventTriggerState = 0;
        g_bOffline = offline;
        ClearInfoLines();
        // Device channel 1 maps to no logical channel: its event is dropped with its triggers; device channel 2
        // is logical channel 0.
        Dispatch(Event(1, 1, 0x41));
        Dispatch(Event(1, 2, 0x41));
        EXPECT_EQ(g->m_nEventTriggerState, 0u) << offline;
        EXPECT_TRUE(InfoLines().isEmpty()) << offline;
        Dispatch(Event(1, 3, 0x41));
        EXPECT_EQ(g->m_nEventTriggerState, 1u) << offline;
        EXPECT_EQ(InfoLines().filter(QStringLiteral("Trigger \"Ev\" occurred")).size(), 1) << offline;
        EXPECT_EQ(InfoLines().filter(QStringLiteral("Configured triggers occurred at ")).size(), 1) << offline;
    }
    g_bOffline = 0;
    g->m_bTriggeredCapture = 0;
    g->m_aTriggers[0] = TriggerRecord();
}

TEST_F(DispatchTest, BusEventsFromTheSimulatorArriveAsLines)
{
    SetUpLink();
    sim->sendEvent(1, 7, 0x02, {0x00, 0x47, 0x18});
    ASSERT_TRUE(PumpUntil([] { return !InfoLines().isEmpty(); }));
    EXPECT_EQ(InfoLines(), QStringList{"SW-CAN low to high speed transition on CH#F channel"});
}

TEST_F(DispatchTest, ProgramBlockEvents)
{
    SetUpLink();
    MainFrameEvents mf;
    SetMainFrameDeviceEvents(&mf);
    Dispatch(Event(3, 0x40, 0xF3, {'H', 'e', 'l', 'l', 'o', 0, 'x'}));
    Dispatch(Event(3, 0x40, 0xF3, {'a', 'b'}));
    EXPECT_EQ(InfoLines(), (QStringList{"Hello", "ab"}));
    Dispatch(Event(3, 0x40, 0xF5, {0x10, 0x20, 0x30}));
    EXPECT_EQ(mf.serial, (Bytes{0x10, 0x20, 0x30}));
    Dispatch(Event(3, 0x40, 0xF4));
    EXPECT_EQ(mf.triggers, 0); // posted
    QCoreApplication::processEvents();
    EXPECT_EQ(mf.triggers, 1);
    SetMainFrameDeviceEvents(nullptr);
}

TEST_F(DispatchTest, SchedulerEndedEvent)
{
    SetUpLink();
    MainFrameEvents mf;
    SetMainFrameDeviceEvents(&mf);
    uint32_t id = 0;
    ASSERT_EQ(dev->NewPeriodicScheduler(1, 1, 0, 0, &id), VX_OK);
    CDeviceScheduler *s = dev->Schedulers().At(id);
    s->bRunning = 1;
    s->nDeviceNumber = 0x1234;
    uint32_t context = 0;
    ASSERT_EQ(dev->RegisterListener(&Listener, &context, 0, 2, 2), VX_OK);
    g_listenerValues.clear();
    Dispatch(Event(0x10, 0, 4, {0, 0, 0x12, 0x35})); // no such number
    EXPECT_TRUE(g_listenerValues.empty());
    EXPECT_EQ(s->bRunning, 1u);
    g_bSchedulerSequenceRunning = 1;
    Dispatch(Event(0x10, 0, 4, {0, 0, 0x12, 0x34}));
    EXPECT_EQ(s->bRunning, 0u);
    ASSERT_EQ(g_listenerValues.size(), 7u);
    EXPECT_EQ(g_listenerValues[0], 2u); // device channel of logical 1
    EXPECT_EQ(g_listenerValues[4], id); // code: the scheduler id
    EXPECT_EQ(g_listenerValues[5], 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(mf.steps, 1);
    // The next step is asked for while a playback runs too, and not while neither runs.
    struct Case {
        uint32_t playback, sequence;
        int steps;
    };
    for (const Case &c : {Case{1, 0, 1}, Case{0, 0, 0}}) {
        mf.steps = 0;
        s->bRunning = 1;
        g_bPlaybackActive = c.playback;
        g_bSchedulerSequenceRunning = c.sequence;
        Dispatch(Event(0x10, 0, 4, {0, 0, 0x12, 0x34}));
        QCoreApplication::processEvents();
        EXPECT_EQ(s->bRunning, 0u);
        EXPECT_EQ(mf.steps, c.steps) << c.playback;
    }
    g_bPlaybackActive = 0;
    SetMainFrameDeviceEvents(nullptr);
}

TEST_F(DispatchTest, UsdtErrorsMarkTheLastRequest)
{
    SetUpLink();
    LastRequest list;
    CDiagGlobalsMgr::GetInstance()->m_pRequestList = &list;
    const Bytes timeOut = {3, 0, 0, 0, 0, 0, 0x07, 0xE8};
    Dispatch(Event(kor::SD_USDT, 2, 0x40, timeOut)); // no pending request: only the line
    EXPECT_EQ(InfoLines(), QStringList{"USDT Time Out Error On Frame ID : 7E8"});

    DiagFrameRecord request, first, negative, other;
    first.nIdentifier = 0x7E8;
    negative.nIdentifier = 0x7E8;
    negative.bFirstNegativeResponse = 1;
    other.nIdentifier = 0x7E9;
    other.bFirstNegativeResponse = 1;
    first.pNext = &negative;
    negative.pNext = &other;
    DiagRequestNode r;
    r.nRequestId = 0x7E0;
    r.pRequestFrames = &request;
    r.pResponseFrames = &first;
    list.node = &r;
    // A time-out for a response identifier marks the last negative response of that identifier.
    Dispatch(Event(kor::SD_USDT, 2, 0x40, timeOut));
    EXPECT_EQ(negative.nUsdtErrorBits, 0x01);
    EXPECT_EQ(first.nUsdtErrorBits, 0);
    EXPECT_EQ(r.bDone, 1u);
    // A time-out of the request's identifier while it does not wait for its echo marks a response record (the
    // first one, as no negative response carries that identifier), not the request.
    first.nUsdtErrorBits = 0;
    negative.nUsdtErrorBits = 0;
    r.bDone = 0;
    Dispatch(Event(kor::SD_USDT, 2, 0x40, {3, 0, 0, 0, 0, 0, 0x07, 0xE0}));
    EXPECT_EQ(request.nUsdtErrorBits, 0);
    EXPECT_EQ(first.nUsdtErrorBits, 0x01);
    EXPECT_EQ(negative.nUsdtErrorBits, 0);
    EXPECT_EQ(r.bDone, 1u);
    // Neither time-out of a response record ends the request.
    EXPECT_FALSE(respwait::DeviceTimedOut(r));
    // A time-out of the request itself while it waits for its echo marks the request, and ends it: the device has
    // given it up.
    r.bWaitingForEcho = 1;
    r.bAwaitResponse = 1;
    Dispatch(Event(kor::SD_USDT, 2, 0x40, {3, 0, 0, 0, 0, 0, 0x07, 0xE0}));
    EXPECT_EQ(request.nUsdtErrorBits, 0x01);
    EXPECT_EQ(r.bWaitingForEcho, 0u);
    EXPECT_EQ(r.bAwaitResponse, 0u);
    EXPECT_TRUE(respwait::DeviceTimedOut(r));
    // A sequence error on a request without responses that timed out marks the request with bit 1.
    r.pResponseFrames = nullptr;
    r.bTimedOut = 1;
    r.bWaitingForEcho = 0;
    Dispatch(Event(kor::SD_USDT, 2, 0x40, {2, 0, 0, 0, 0, 0, 0x07, 0xE0}));
    EXPECT_EQ(request.nUsdtErrorBits, 0x03);
    // A short USDT event is ignored.
    ClearInfoLines();
    Dispatch(Event(kor::SD_USDT, 2, 0x40, {3, 0, 0}));
    EXPECT_TRUE(InfoLines().isEmpty());
    CDiagGlobalsMgr::GetInstance()->m_pRequestList = nullptr;
}

// Which record of the last request a USDT error marks, by the error kind and the request's state: the request's
// first frame, a response record (the last negative response of the identifier, else the first response) or none.
TEST_F(DispatchTest, UsdtErrorMarkingRules)
{
    SetUpLink();
    LastRequest list;
    CDiagGlobalsMgr::GetInstance()->m_pRequestList = &list;
    enum Marked { None, Request, Response };
    struct Case {
        uint8_t kind; // 3 time-out, 2 sequence error
        uint32_t timedOut, waitingForEcho, eventId;
        bool responses;
        Marked marked;
    } cases[] = {
        {3, 0, 1, 0x7E0, true, Request},  {3, 0, 1, 0x7E8, true, Response}, {3, 0, 0, 0x7E0, true, Response},
        {3, 0, 0, 0x7E0, false, Request}, {3, 1, 1, 0x7E0, true, None},     {3, 1, 0, 0x7E0, false, None},
        {2, 1, 1, 0x7E0, true, Request},  {2, 0, 1, 0x7E0, true, Response}, {2, 0, 0, 0x7E8, true, Response},
        {2, 1, 0, 0x7E0, true, None},     {2, 1, 0, 0x7E0, false, Request}, {2, 0, 0, 0x7E0, false, None},
        {2, 1, 1, 0x7E8, false, Request},
    };
    for (const Case &c : cases) {
        DiagFrameRecord request, first, negative, lastNegative, other;
        first.nIdentifier = negative.nIdentifier = lastNegative.nIdentifier = 0x7E8;
        negative.bFirstNegativeResponse = lastNegative.bFirstNegativeResponse = 1;
        other.nIdentifier = 0x7E9;
        other.bFirstNegativeResponse = 1;
        first.pNext = &negative;
        negative.pNext = &lastNegative;
        lastNegative.pNext = &other;
        DiagRequestNode r;
        r.nRequestId = 0x7E0;
        r.bTimedOut = c.timedOut;
        r.bWaitingForEcho = c.waitingForEcho;
        r.pRequestFrames = &request;
        r.pResponseFrames = c.responses ? &first : nullptr;
        list.node = &r;
        Dispatch(Event(kor::SD_USDT, 2, 0x40,
                       {c.kind, 0, 0, 0, uint8_t(c.eventId >> 24), uint8_t(c.eventId >> 16), uint8_t(c.eventId >> 8),
                        uint8_t(c.eventId)}));
        const uint8_t bit = c.kind == 3 ? 0x01 : 0x02;
        // A time-out for 0x7E8 marks the last negative response of 0x7E8; any other identifier the first response.
        DiagFrameRecord &response = c.eventId == 0x7E8 ? lastNegative : first;
        EXPECT_EQ(request.nUsdtErrorBits, c.marked == Request ? bit : 0) << int(c.kind) << " case " << (&c - cases);
        EXPECT_EQ(response.nUsdtErrorBits, c.marked == Response ? bit : 0) << int(c.kind) << " case " << (&c - cases);
        EXPECT_EQ(negative.nUsdtErrorBits | other.nUsdtErrorBits |
                      (&response == &first ? lastNegative : first).nUsdtErrorBits,
                  0)
            << int(c.kind) << " case " << (&c - cases);
        EXPECT_EQ(r.bDone, c.marked == None ? 0u : 1u) << int(c.kind) << " case " << (&c - cases);
    }
    CDiagGlobalsMgr::GetInstance()->m_pRequestList = nullptr;
}

TEST_F(DispatchTest, AnEventFirstHandlesTheWindowMessagesThatWait)
{
    SetUpLink();
    MainFrameEvents mf;
    SetMainFrameDeviceEvents(&mf);
    Dispatch(Event(3, 0x40, 0xF4)); // posts the program block's trigger
    EXPECT_EQ(mf.triggers, 0);
    Dispatch(Event(1, 3, 0x41)); // the next event handles it before its own work
    EXPECT_EQ(mf.triggers, 1);
    SetMainFrameDeviceEvents(nullptr);
}

namespace {
// An event whose padding bytes after its data are not zero, as nothing says they must be.
Bytes WithPadding(Bytes message, uint8_t fill)
{
    const size_t end = 8 + kor::GetU16(message.data() + 4);
    std::fill(message.begin() + end, message.end(), fill);
    return message;
}
} // namespace

// The event data end at the frame's length: the padding after them is no part of a text or of a bus event's bytes.
TEST_F(DispatchTest, AnEventIsReadOnlyToTheEndOfItsData)
{
    SetUpLink();
    // A text that fills its data without a NUL ends with them.
    Dispatch(WithPadding(Event(3, 0x40, 0xF3, {'a', 'b'}), 'X'));
    EXPECT_EQ(InfoLines(), QStringList{"ab"});
    ClearInfoLines();
    // A single-wire speed change (logical channel 6, device channel 7) whose transition bytes are missing names no
    // transition, whatever follows the data.
    const Bytes shortData[] = {{0x00, 0x47}, {0x00}, {}};
    for (const Bytes &data : shortData) {
        Bytes m = Event(1, 7, 0x02, data);
        const size_t end = 8 + kor::GetU16(m.data() + 4);
        const uint8_t tail[] = {0x00, 0x47, 0x18};
        // The bytes the event does not hold, laid out as a low to high transition would carry them.
        for (size_t i = data.size(); i < 3 && end + (i - data.size()) < m.size(); ++i)
            m[end + (i - data.size())] = tail[i];
        Dispatch(m);
        EXPECT_TRUE(InfoLines().isEmpty()) << data.size() << ": " << InfoLines().join('|').toStdString();
    }
    // With all three bytes it is named.
    Dispatch(Event(1, 7, 0x02, {0x00, 0x47, 0x18}));
    EXPECT_EQ(InfoLines(), QStringList{"SW-CAN low to high speed transition on CH#F channel"});
}

// A receive notification that comes while a message is being handled returns at once: the messages behind it
// wait for the running one, so they are handled strictly in their order.
TEST_F(DispatchTest, ANestedReceiveNotificationLeavesTheNextMessageWaiting)
{
    SetUpLink();
    CKorReceiveRing *ring = dev->Socket()->Ring();
    ASSERT_NE(ring, nullptr);
    class Nested : public MainFrameEvents {
    public:
        void OnSerialTxData(const uint8_t *bytes, uint32_t length) override
        {
            MainFrameEvents::OnSerialTxData(bytes, length);
            dev->OnReceiveData(ring); // as a socket notification handled inside this handler would
            linesInside = InfoLines();
        }
        CVXKorvane *dev = nullptr;
        CKorReceiveRing *ring = nullptr;
        QStringList linesInside;
    } mf;
    mf.dev = dev.get();
    mf.ring = ring;
    SetMainFrameDeviceEvents(&mf);
    Bytes both = Event(3, 0x40, 0xF5, {0x10, 0x20});
    const Bytes text = Event(3, 0x40, 0xF3, {'n', 'e', 'x', 't'});
    both.insert(both.end(), text.begin(), text.end());
    ASSERT_EQ(ring->Put(both.data(), uint32_t(both.size())), 1u);
    dev->OnReceiveData(ring);
    SetMainFrameDeviceEvents(nullptr);
    EXPECT_EQ(mf.serial, (Bytes{0x10, 0x20}));
    EXPECT_TRUE(mf.linesInside.isEmpty()) << mf.linesInside.join('|').toStdString();
    EXPECT_EQ(InfoLines(), QStringList{"next"});
    EXPECT_EQ(ring->GetCount(), 0u);
}
