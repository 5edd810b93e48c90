// The receive dispatcher's event branch: bus event texts by card kind, the program block's events, the end of a
// device scheduler and the USDT errors that mark the pending diagnostic request.
#include "DispatchTestSupport.h"

#include "app/AppGlobals.h"
#include "device/CardEventText.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameDeviceEvents.h"
#include "monitor/MonitoringGlobals.h"

#include <QCoreApplication>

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
    Dispatch(Event(1, 1, 0x41)); // device channel 1 maps to no logical channel
    Dispatch(Message(1, 3, kor::FrameEvent, {0x41, 0, 0})); // shorter than the event body
    EXPECT_TRUE(InfoLines().isEmpty());
    // SJA1000 card (logical 4, device 5) with the bit of the lost arbitration.
    Dispatch(Event(1, 5, 0x45, {10}));
    EXPECT_EQ(InfoLines(), QStringList{"CAN Bus ARB lost in bit 11 of identifier on CH#D channel"});
}

TEST_F(DispatchTest, BusEventsFromTheSimulatorArriveAsLines)
{
    SetUpLink();
    sim->sendEvent(1, 7, 0x02, {0x00, 0x47, 0x18});
    ASSERT_TRUE(PumpFor([] { return !InfoLines().isEmpty(); }));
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
    // A time-out of the request itself while it waits for its echo marks the request.
    r.bWaitingForEcho = 1;
    Dispatch(Event(kor::SD_USDT, 2, 0x40, {3, 0, 0, 0, 0, 0, 0x07, 0xE0}));
    EXPECT_EQ(request.nUsdtErrorBits, 0x01);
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
