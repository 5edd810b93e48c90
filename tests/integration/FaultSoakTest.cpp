// Fault soak: Monitoring Start against the simulator, frames into the store, then each fault of the simulator in
// turn, at the connection stages or while monitoring. Whatever the device does, the program does not crash, says
// what failed, keeps the frames it stored, and the next Monitoring Start connects again.
#include "../monitoring/MonitoringTestSupport.h"

#include "LinkAtRest.h"
#include "ParamCases.h"
#include "PumpUntil.h"
#include "TestMain.h"
#include "monitoring/MonitoringTimers.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/KorSock.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"

#include <QRegularExpression>

#include <functional>
#include <string>

using namespace monitoring_test;
using testing_support::Messages;

namespace {

// The program's time stands still while the device is expected to answer, so that a slow machine never makes a
// time-out. When the fault is in place and the program waits for what will not come (the gate holds), time jumps
// once past the longest wait (the configuration's), so exactly that wait runs out. Sleeps of 100 ms or more (the
// start's settling waits) pass at once. A wait that nothing ends fails the test.
class SoakClock : public platform::Clock {
public:
    uint32_t tickMs() override { return m_now; }
    void sleepMs(uint32_t ms) override
    {
        if (ms >= 100) {
            m_now += ms;
            m_watch.Progress();
            return;
        }
        if (m_gate && m_gate()) {
            m_gate = nullptr; // one wait runs out, the next ones wait again
            m_now += 2001000;
            ++m_nJumps;
            m_watch.Progress();
            return;
        }
        // A wait nobody expected: the test has failed; the wait runs out so that the test ends.
        if (m_watch.Poll()) {
            m_now += 2001000;
            ++m_nUnexpectedJumps;
        }
    }
    std::function<bool()> m_gate;
    int m_nJumps = 0;
    int m_nUnexpectedJumps = 0;

private:
    uint32_t m_now = 1000;
    testing_support::StuckWaitWatch m_watch{"SoakClock (a wait of the program that the fault does not explain)"};
};

struct Held {
    uint32_t time, id, length, channel;
    bool operator==(const Held &o) const
    {
        return time == o.time && id == o.id && length == o.length && channel == o.channel;
    }
};

enum class Stage { Start, Online };

// One fault: what the simulator is told (or sends), and what the program says about it.
struct FaultCase : testing_support::NamedCase {
    Stage stage;
    std::function<void(ksim::Simulator &)> apply;
    // What the program says (message boxes, in order) and whether monitoring is online afterwards.
    std::vector<std::string> messages;
    bool online = false;
    // The command the program waits for in vain (its time-out runs out), or -1 when no wait runs out.
    int silentCode = -1;
    int64_t silentIoctl = -1;
    // The device answers that command, but the program drops the answer (a refusal, an answer it cannot read):
    // the wait runs out only once the answer has been read, so the cause told is the answer's.
    bool answerDropped = false;
};

ksim::Fault Make(ksim::FaultKind kind, int code = -1)
{
    ksim::Fault f;
    f.kind = kind;
    f.code = code;
    return f;
}
ksim::Fault Drop(ksim::DropWhen when, int code = -1, uint32_t count = 0)
{
    ksim::Fault f = Make(ksim::FaultKind::DropConnection, code);
    f.when = when;
    f.count = count;
    return f;
}
ksim::Fault With(ksim::Fault f, uint32_t value, uint32_t ms = 0, int64_t ioctl = -1)
{
    f.value = value;
    f.ms = ms;
    f.ioctl = ioctl;
    return f;
}
std::function<void(ksim::Simulator &)> Inject(ksim::Fault f)
{
    return [f](ksim::Simulator &s) { s.inject(f); };
}
// The client id of the program's connection (the destination channel of what the device sends it).
uint8_t ClientId(ksim::Simulator &s)
{
    const std::vector<ksim::ConnectionInfo> conns = s.connections();
    return conns.empty() ? 0 : conns.back().clientId;
}
// A message header: source, source channel, the client, body length, frame type.
ksim::Bytes Header(ksim::Simulator &s, uint8_t src, uint8_t srcCh, uint16_t length, uint8_t type)
{
    return {src, srcCh, 3, ClientId(s), uint8_t(length >> 8), uint8_t(length), type, 0};
}
ksim::Bytes Event(ksim::Simulator &s, uint8_t src, uint8_t srcCh, uint8_t code, const ksim::Bytes &data)
{
    ksim::Bytes out = Header(s, src, srcCh, uint16_t(8 + data.size()), 4);
    const ksim::Bytes head = {code, 0, 0, 0, 0, 0, 0, 0};
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), data.begin(), data.end());
    while (out.size() % 4 != 0)
        out.push_back(0);
    return out;
}

constexpr unsigned kTimerBusLoadRequest = 6666;
constexpr int kLogin = 0x50;
constexpr int kConfig = 0x03;
constexpr int kIoctl = 0x47;
constexpr int64_t kSjaBitTiming = 0x11200002;

const std::string kFailed = "Connection to hardware failed. Please check connections.";
// The connection failure text, then where the device was looked for (its port stands as PORT) and why.
std::string Cause(const std::string &why)
{
    return kFailed + "\nThe device at 127.0.0.1:PORT could not be reached: " + why + ".";
}
const std::string kClosedAtLogin = Cause("the device closed the connection during the login");
const std::string kClosedAtConfiguration = Cause("the device closed the connection during the configuration request");
const std::string kNoLogin = Cause("the device accepted the connection but did not answer the login within 2 s");
const std::string kNoConfiguration =
    Cause("the device accepted the connection but did not answer the configuration request within 2000 s");
const std::string kTerminated = "Connection terminated! VXQOMDLL shutting down.";
const std::string kBothFaulty = "CH#A,CH#B Channel is not found or Module may be faulty";
const std::string kFirstFaulty = "CH#A Channel is not found or Module may be faulty";

// A failed login or a configuration that does not come ends the start with the connection message and its cause;
// a channel that cannot be set up is named, and the others go online;
// a stream the program cannot read further ends the link with its message.
const FaultCase kCases[] = {
    // Dropped connections at each stage.
    {"DropAtEveryAccept",
     Stage::Start,
     [](ksim::Simulator &s) {
         ksim::Fault f = Drop(ksim::DropWhen::AtAccept);
         f.persistent = true;
         s.inject(f);
     },
     {kClosedAtLogin}},
    {"DropAfterLoginRequest", Stage::Start, Inject(Drop(ksim::DropWhen::AfterLoginRequest)), {kClosedAtLogin}},
    {"DropMidLoginResponse", Stage::Start, Inject(Drop(ksim::DropWhen::MidMessage, kLogin, 10)), {kClosedAtLogin}},
    {"DropAfterLoginResponse",
     Stage::Start,
     Inject(Drop(ksim::DropWhen::AfterLoginResponse)),
     {kClosedAtConfiguration}},
    {"DropOnConfiguration", Stage::Start, Inject(Drop(ksim::DropWhen::OnCode, kConfig)), {kClosedAtConfiguration}},
    // A link that was made and that the device ends is the link's end: its message, and monitoring stops.
    {"DropInFirstChannelSetup", Stage::Start, Inject(Drop(ksim::DropWhen::OnCode, kIoctl)), {kTerminated, kBothFaulty}},
    {"DropWhileMonitoring", Stage::Online, Inject(Drop(ksim::DropWhen::OnCode, -1)), {kTerminated}, false},
    // Answers that never come, or come after the time-out.
    {"NoLoginResponse", Stage::Start, Inject(Make(ksim::FaultKind::NoResponse, kLogin)), {kNoLogin}, false, kLogin},
    {"NoConfigurationResponse",
     Stage::Start,
     Inject(Make(ksim::FaultKind::NoResponse, kConfig)),
     {kNoConfiguration},
     false,
     kConfig},
    {"NoChannelSetupResponse",
     Stage::Start,
     Inject(With(Make(ksim::FaultKind::NoResponse, kIoctl), 0, 0, kSjaBitTiming)),
     {kFirstFaulty},
     true,
     kIoctl,
     kSjaBitTiming},
    {"LateLoginResponse",
     Stage::Start,
     Inject(With(Make(ksim::FaultKind::DelayResponse, kLogin), 0, 2500)),
     {kNoLogin},
     false,
     kLogin},
    {"LateConfigurationResponse",
     Stage::Start,
     Inject(With(Make(ksim::FaultKind::DelayResponse, kConfig), 0, 2500)),
     {kNoConfiguration},
     false,
     kConfig},
    {"LateChannelSetupResponse",
     Stage::Start,
     Inject(With(Make(ksim::FaultKind::DelayResponse, kIoctl), 0, 2500, kSjaBitTiming)),
     {kFirstFaulty},
     true,
     kIoctl,
     kSjaBitTiming},
    // Non-zero statuses: a refused login or configuration is no answer to the program, so its wait runs out.
    {"LoginStatusFailure",
     Stage::Start,
     Inject(With(Make(ksim::FaultKind::ResponseStatus, kLogin), 1)),
     {Cause("the device refused the login (status 1)")},
     false,
     kLogin,
     -1,
     true},
    {"ConfigurationStatusFailure",
     Stage::Start,
     Inject(With(Make(ksim::FaultKind::ResponseStatus, kConfig), 1)),
     {Cause("the device refused the configuration request (status 1)")},
     false,
     kConfig,
     -1,
     true},
    // A card that refuses its bit timing is not set up: the channel is named, the other one goes online.
    {"ChannelSetupStatusFailure",
     Stage::Start,
     Inject(With(Make(ksim::FaultKind::ResponseStatus, kIoctl), 4, 0, kSjaBitTiming)),
     {kFirstFaulty},
     true},
    // Wrong lengths: the device answered, but its answer cannot be read.
    {"LoginResponseTooLong",
     Stage::Start,
     Inject(With(Make(ksim::FaultKind::LoginLength, kLogin), 16)),
     {Cause("the device's answer to the login could not be read (16 bytes after its header where 12 were expected)")},
     false,
     kLogin,
     -1,
     true},
    {"ConfigurationResultCut",
     Stage::Start,
     Inject(With(Make(ksim::FaultKind::ShortResult, kConfig), 40)),
     {Cause("the device's answer to the configuration request could not be read (48 bytes after its header where "
            "at least 72 were expected)")},
     false,
     kConfig,
     -1,
     true},
    {"OversizedLengthWhileMonitoring",
     Stage::Online,
     [](ksim::Simulator &s) { s.sendRaw(Header(s, 1, 1, 0xFFF0, 3)); },
     {kTerminated}},
    // Split, coalesced and doubled packets.
    {"LoginByteByByte", Stage::Start, Inject(With(Make(ksim::FaultKind::SplitWrites), 1)), {}, true},
    {"DoubledConfigurationResponse", Stage::Start, Inject(Make(ksim::FaultKind::DuplicateResponse, kConfig)), {}, true},
    {"FramesInThreeByteWrites", Stage::Online, Inject(With(Make(ksim::FaultKind::SplitWrites), 3)), {}, true},
    {"FramesCoalesced", Stage::Online, Inject(Make(ksim::FaultKind::Coalesce)), {}, true},
    // Garbage and events with short data.
    {"GarbageWhileMonitoring",
     Stage::Online,
     [](ksim::Simulator &s) {
         ksim::Bytes junk;
         for (int i = 0; i < 200; ++i)
             junk.push_back(uint8_t(i * 37 + 11));
         s.sendRaw(junk);
     },
     {kTerminated}},
    {"EventsWithShortData",
     Stage::Online,
     [](ksim::Simulator &s) {
         for (uint8_t code : {0x02, 0x40, 0x41, 0x42, 0x43, 0x44, 0x4A})
             s.sendRaw(Event(s, 1, 1, code, {}));
         s.sendRaw(Event(s, 0x10, 0, 4, {1, 2})); // scheduler ended, number cut
         s.sendRaw(Event(s, 0x22, 1, 0x40, {3})); // USDT error, identifier missing
         s.sendRaw(Event(s, 3, 0, 0xF3, {}));     // program block text, empty
         s.sendRaw(Event(s, 3, 0, 0xF5, {}));     // serial data, empty
         s.sendRaw(Header(s, 1, 1, 4, 4));        // an event shorter than its own header
         s.sendRaw({0, 0, 0, 0});
     },
     {},
     true},
};

class FaultSoakTest : public MonitoringTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        platform::Clock::Install(&soakClock);
    }

    static CFrameRingBuffer *Store()
    {
        CFrameStoreNode *n = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
        return n ? &n->m_BufferA : nullptr;
    }
    static std::vector<Held> Stored()
    {
        std::vector<Held> out;
        if (CFrameRingBuffer *a = Store())
            for (uint32_t i = 0; i < a->GetWriteIndex(); ++i) {
                const CFrameRecord *r = a->RecordAt(i);
                out.push_back({r->nTimeStamp, r->nIdentifier, r->nLength, r->nChannel});
            }
        return out;
    }
    static bool StartsWith(const std::vector<Held> &all, const std::vector<Held> &prefix)
    {
        return all.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), all.begin());
    }
    // n frames from the bus of channel 1, stored by the program. The device forwards them once the program has
    // opened the channel, which it does when the card start is answered.
    bool ReceiveFrames(uint32_t n)
    {
        const auto opened = [&] {
            for (const ksim::ReceivedMessage &m : sim->received())
                if (m.isCommand(0x4D) && m.header.dstCh == 1 && !m.params.empty() && m.params[0] == 5)
                    return sim->channel(1) && sim->channel(1)->pass;
            return false;
        };
        if (!testing_support::PumpUntil(opened, "the program to open channel 1 (card start answered)"))
            return false;
        const size_t before = Stored().size();
        for (uint32_t i = 0; i < n; ++i)
            sim->sendFrame(1, 0x100 + m_nNextId++, {uint8_t(i), 2, 3});
        return testing_support::PumpUntil([&] { return Stored().size() >= before + n; },
                                          "the program to store the frames the device forwarded");
    }
    // Monitoring Start once the guard of the last start (its 500 ms timer) has run out.
    void Start()
    {
        if (platform::TimerHost::Main().IsTimerActive(250))
            platform::TimerHost::Main().Fire(250);
        sim->clearReceived();
        RunMonitoringStart();
    }
    // The gate of the clock: the program waits for the answer to this command, which was the last thing it sent.
    void ArmTimeOut(int code, int64_t ioctl, bool answerDropped)
    {
        soakClock.m_gate = [this, code, ioctl, answerDropped] {
            if (answerDropped && !dev->DroppedLinkAnswer())
                return false;
            const std::vector<ksim::ReceivedMessage> got = sim->received();
            if (got.empty())
                return false;
            const ksim::ReceivedMessage &m = got.back();
            return m.isCommand(uint8_t(code)) && (ioctl < 0 || (m.isIoctl && m.ioctl == uint32_t(ioctl)));
        };
    }
    // The link is up as far as the program and its socket know.
    bool Connected() const { return dev->m_bConnected != 0 && dev->Socket() && dev->Socket()->IsOpen(); }

    SoakClock soakClock;
    uint32_t m_nNextId = 0;
};

TEST_P(FaultSoakTest, SurvivesReportsKeepsFramesAndReconnects)
{
    const FaultCase &c = GetParam();
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}, {"bus=2 sub=2 rate=500 name=CAN2", 0x22}}, 0x3);
    TheApp().m_dwChannelMask = 0x3; // the channels whose frames the device forwards once the cards start
    Start();
    ASSERT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    ASSERT_TRUE(ReceiveFrames(5));
    if (c.stage == Stage::Start)
        RunMonitoringStopCommand();
    // The stop does not wait for the answers to its card commands: the device may still be reading them. A fault
    // that matched one of them would strike the old connection instead of the next start.
    ASSERT_TRUE(testing_support::WaitForLinkAtRest(dev.get(), *sim));
    const std::vector<Held> held = Stored();
    ASSERT_EQ(held.size(), 5u);
    // From here on every start keeps what is stored and appends behind it.
    TheApp().m_bBufferFillClear = 0;
    Messages().Clear();
    sim->clearReceived();

    // The fault.
    c.apply(*sim);
    if (c.silentCode >= 0)
        ArmTimeOut(c.silentCode, c.silentIoctl, c.answerDropped);
    if (c.stage == Stage::Start) {
        Start();
    } else {
        // Frames behind the fault: the program reads past it, or the link ends.
        for (uint32_t i = 0; i < 3; ++i)
            sim->sendFrame(1, 0x200 + i, {9});
        sim->advance(10); // held (coalesced) output leaves now
        testing_support::PumpUntil([&] { return Stored().size() >= held.size() + 3 || !Connected(); },
                                   "the frames behind the fault to be stored, or the link to end");
        // The next command of the running monitor (the bus-load request) finds out whether the link still stands.
        platform::TimerHost::Main().Fire(kTimerBusLoadRequest);
    }
    // Late answers arrive now; the program has given up on them.
    sim->advance(3000);
    EXPECT_TRUE(testing_support::WaitForLinkAtRest(dev.get(), *sim));
    // A run whose link the device ended has been stopped by the link's end; the run's fill-level timer (every
    // 5 ms) is what stops a run that a failed command took offline: one tick of it.
    if (platform::TimerHost::Main().IsTimerActive(TIMER_BUFFER_LEVEL))
        platform::TimerHost::Main().Fire(TIMER_BUFFER_LEVEL);

    std::vector<std::string> said;
    // The device's port changes from run to run: it stands as PORT.
    const QRegularExpression port(QStringLiteral("127\\.0\\.0\\.1:\\d+"));
    for (QString t : Messages().Texts())
        said.push_back(t.replace(port, QStringLiteral("127.0.0.1:PORT")).toStdString());
    EXPECT_EQ(said, c.messages);
    EXPECT_EQ(g_bOffline == 0, c.online);
    EXPECT_EQ(soakClock.m_nJumps, c.silentCode >= 0 ? 1 : 0) << "the wait for the missing answer ran out";
    EXPECT_TRUE(StartsWith(Stored(), held)) << "frames stored before the fault were lost or changed";
    // A link that survived the fault took the frames behind it; a lost one lost none of the stored ones.
    if (c.stage == Stage::Online && c.online && c.messages.empty()) {
        EXPECT_EQ(Stored().size(), held.size() + 3);
    }

    // The next Monitoring Start connects again and frames flow behind the kept ones.
    sim->clearFaults();
    soakClock.m_gate = nullptr;
    // A run whose link went down has been stopped by the program itself; the user stops one that still runs
    // (Monitoring > Stop is offered only while online), then starts again.
    if (c.stage == Stage::Online && !c.online) {
        EXPECT_EQ(g_bMonitoringStarted, 0u) << "the run that lost its link was not stopped";
        EXPECT_EQ(g_bMonitoringStopped, 1u);
    }
    if (g_bOffline == 0)
        RunMonitoringStopCommand();
    Messages().Clear();
    Start();
    EXPECT_EQ(g_bOffline, 0u) << Messages().LastText().toStdString();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    const std::vector<Held> before = Stored();
    EXPECT_TRUE(ReceiveFrames(2));
    EXPECT_TRUE(StartsWith(Stored(), held));
    EXPECT_EQ(Stored().size(), before.size() + 2);
    RunMonitoringStopCommand();
    EXPECT_EQ(soakClock.m_nUnexpectedJumps, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultSoakTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase> &i) { return std::string(i.param.name); });

} // namespace
