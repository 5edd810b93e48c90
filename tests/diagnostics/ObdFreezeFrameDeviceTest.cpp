// Mode 02 requests as the device receives them, and the simulator's ECUs' freeze-frame answers filed on the
// request and decoded for the response view.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespObdPidValues.h"
#include "diagnostics/RespObdRows.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdIdGroupList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include "TestMain.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

// Sends mode 02 requests through the real SendRequest to a simulated device, so a test can check
// the bytes that arrive there or wait for the answers of simulated ECUs. The service, request list
// and flags belong to the globals singleton and are put back in TearDown.
class ObdFreezeFrameDevice : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        // Asked before the base SetUp runs, so the choice is in place by then. It is a virtual
        // call and would not reach a derived fixture's override from this class's constructor.
        m_bWithEcus = WithEcus();
        DiagDeviceTest::SetUp();
        // The decoder needs these sizes to find where one PID's data ends and the next PID begins
        // in a combined answer.
        WriteFile(QStringLiteral("VXISODiagInput.ini"), "[PID0C]\nNumOfDataBytes=2\n[PID0D]\nNumOfDataBytes=1\n");
        platform::PrivateProfile::ClearCache();
        for (uint32_t ch : {1u, 8u})
            ASSERT_EQ(dev->SetChannelFilterMode(ch, 1), uint32_t(VX_OK));
        Settle();
        // Drops whatever the device received during set-up, so the comparisons of sent data see
        // the test's own requests and nothing else.
        sim->clearReceived();
        d->m_nProtocolMode = 1;
        UseChannel(1, QStringLiteral("CAN - STD"));
        d->m_nUsdtRespId = 0x7E8;
        s = d->m_pISODiagSID2;
        // Off by default, to keep tester present messages out of the traffic; the test that checks
        // them turns the flag on itself.
        s->m_bTesterPresent = 0;
        s->m_PhysicalRequest.Reset(1, 0x7E0, 1);
        s->m_FunctionalRequest.Reset(1, 0x7DF, 1);
        CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
    }
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        std::memset(d->m_abTesterPresentOn, 0, sizeof d->m_abTesterPresentOn);
        DiagDeviceTest::TearDown();
    }
    virtual bool WithEcus() const { return false; }
    // Channel, active channel and protocol name have to change together, because the send and the
    // filing of answers depend on all three.
    void UseChannel(uint8_t channel, const QString &protocol)
    {
        d->m_nDiagChannel = channel;
        d->m_nActiveDiagChannel = channel;
        d->m_strDiagProtocol = protocol;
    }
    // Sends one request and returns its node, or null when the send was refused. step chooses
    // which byte vector is filled: 0 the query for supported PIDs, 1 the request for values.
    // expect is the result SendRequest must give.
    DiagRequestNode *Send(bool physical, uint8_t step, Bytes bytes, uint32_t expect = 1)
    {
        DiagRequestRecord &r = physical ? s->m_PhysicalRequest : s->m_FunctionalRequest;
        r.nChannel = d->m_nDiagChannel;
        s->m_bPhysicalAddressing = physical ? 1 : 0;
        s->m_nRequestKind = step;
        (step == 0 ? s->m_abSupReq : s->m_abPidReq) = bytes;
        // Emptied before the send, so GetLast can return nothing but the new request. Nodes
        // returned by an earlier call must not be used after this.
        d->m_pRequestList->RemoveAll();
        EXPECT_EQ(s->SendRequest(), expect);
        return d->m_pRequestList->GetLast();
    }
    // Advances the simulated clock by 10 up to 400 times, letting pending work finish after each
    // step, and stops as soon as the condition holds. An answer that never comes thus ends in
    // false instead of a hang.
    bool RunUntil(const std::function<bool()> &done)
    {
        for (int step = 0; step < 400 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }
    static size_t Count(const DiagFrameRecord *r)
    {
        size_t n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    // Passes the stored answers to the view's decoder in the order they were filed, which matters
    // because a consecutive frame continues the record its first frame opened. Negative answers
    // and flow control carry no PID data and are skipped. The frame kind is rebuilt from the
    // record's flags.
    void DecodeAll(const DiagRequestNode *n, bool j1850 = false)
    {
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext) {
            if (r->bNegative != 0 || r->bFlowControl != 0)
                continue;
            if (j1850)
                s->DecodeJ1850Response(r->abData, r->nIdentifier);
            else
                s->DecodeCanResponse(r->abData, r->nIdentifier,
                                     r->bSingleFrame ? 0x00 : r->bMessageStart ? 0x10 : 0x20);
        }
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CISODiagSID2 *s = nullptr;
    CObdEcuRespList ecus;
};

// The same fixture with the simulator's ECUs present, for tests that need answers.
class ObdFreezeFrameEndToEnd : public ObdFreezeFrameDevice {
protected:
    bool WithEcus() const override { return true; }
};

} // namespace

// Checks what reaches the device and when tester present starts: after a CAN send that succeeded,
// but neither on J1850 nor after a refused send.
TEST_F(ObdFreezeFrameDevice, RequestsAndTesterPresent)
{
    s->m_bTesterPresent = 1;
    // Three "None" rows: the mode byte alone.
    DiagRequestNode *n = Send(false, 1, {0x02});
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{1, 0x7DF, {0x02}}}));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nObdStep, 1u);
    EXPECT_EQ(n->nSid, 0x02);
    // Indexed by channel less one: 0 is channel 1, and the J1850 check below uses 7 for channel 8.
    EXPECT_EQ(d->m_abTesterPresentOn[0], 1u);
    sim->clearReceived();
    // After the mode byte come pairs of a PID and a freeze frame number, here PID 0C of frame 00.
    n = Send(true, 1, {0x02, 0x0C, 0x00});
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{1, 0x7E0, {0x02, 0x0C, 0x00}}}));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->abEcuMap[0], 0u); // mode 02 marks no ECU
    // J1850: physical refused with its message; functional sent without tester present.
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    s->m_FunctionalRequest.nId = 0x686AF1;
    sim->clearReceived();
    // Messages are counted relative to this value, so those shown earlier in the run do not
    // matter.
    const int before = testing_support::Messages().Count();
    EXPECT_EQ(Send(true, 0, {0x02, 0x00, 0x00}, 0), nullptr);
    EXPECT_EQ(testing_support::Messages().Count(), before + 1);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("This service does not support physical addressing."));
    EXPECT_NE(Send(false, 0, {0x02, 0x00, 0x00}), nullptr);
    // Still 0 although m_bTesterPresent is set and the send succeeded.
    EXPECT_EQ(d->m_abTesterPresentOn[7], 0u);
    // A refused CAN send starts nothing.
    UseChannel(1, QStringLiteral("CAN - STD"));
    // The CAN sends above set the flag of channel 1, which would spoil the last check.
    std::memset(d->m_abTesterPresentOn, 0, sizeof d->m_abTesterPresentOn);
    platform::TimerHost::Main().KillAllTimers();
    // Without its link flags the device accepts no send, so SendRequest returns 0 and no request
    // node is added.
    dev->ClearLinkFlags();
    EXPECT_EQ(Send(false, 0, {0x02, 0x00, 0x00}, 0), nullptr);
    EXPECT_EQ(d->m_abTesterPresentOn[0], 0u);
}

TEST_F(ObdFreezeFrameEndToEnd, APhysicalRequestOfTwoPidsIsAnsweredInTwoFrames)
{
    sim->runScript("obd ECM pid 0C = 1A F8\nobd ECM pid 0D = 32\n");
    // The answer is 42 0C 00 1A F8 0D 00 32, eight bytes. A single frame holds seven at most, so
    // six come in the first frame and two in a consecutive frame.
    DiagRequestNode *n = Send(true, 1, {0x02, 0x0C, 0x00, 0x0D, 0x00});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(n->pResponseFrames->abData[0], 0x10); // a first frame
    EXPECT_EQ(Count(n->pResponseFrames), 3u);       // with the flow control and one consecutive frame
    DecodeAll(n);
    const ObdEcuRecord *r = ecus.FindEcu(0x7E8);
    ASSERT_NE(r, nullptr);
    // The frame boundary falls inside the second pair, after 0D, so its entry is complete just
    // when the decoder carries its state over to the consecutive frame.
    ASSERT_EQ(r->m_nEntryCount, 2u);
    EXPECT_EQ(r->m_aEntries[0].nId, 0x0C);
    EXPECT_EQ(r->m_aEntries[0].abData[0], 0x1A);
    EXPECT_EQ(r->m_aEntries[0].abData[1], 0xF8);
    EXPECT_EQ(r->m_aEntries[1].nId, 0x0D);
    EXPECT_EQ(r->m_aEntries[1].abData[0], 0x32);
}

TEST_F(ObdFreezeFrameEndToEnd, AFunctionalStepOneIsAnsweredByBothEcus)
{
    DiagRequestNode *n = Send(false, 0, {0x02, 0x00, 0x00});
    ASSERT_NE(n, nullptr);
    // Waits for the number of answers, because two ECUs reply to one functional request and the
    // first reply is not the end.
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 2; }));
    DecodeAll(n);
    for (uint32_t id : {0x7E8u, 0x7E9u}) {
        const ObdEcuRecord *r = ecus.FindEcu(id);
        ASSERT_NE(r, nullptr) << id;
        ASSERT_EQ(r->m_nEntryCount, 1u);
        EXPECT_EQ(r->m_aEntries[0].nId, 0x00);
        // The bitmaps come from the simulator's own ECU data, so the check asks for a bitmap that
        // is not empty rather than for fixed bytes.
        EXPECT_NE(std::memcmp(r->m_aEntries[0].abData, "\0\0\0\0", 4), 0);
    }
}

TEST_F(ObdFreezeFrameEndToEnd, J1850OnePair)
{
    sim->runScript("obd ECMV pid 0D = 32\n");
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    s->m_FunctionalRequest.nId = 0x686AF1;
    // The header 686AF1 serves as the request identifier and as the functional address, so both
    // are set to it.
    d->m_nFunctAddr = 0x686AF1;
    DiagRequestNode *n = Send(false, 1, {0x02, 0x0D, 0x00});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 1; }));
    DecodeAll(n, true);
    const ObdEcuRecord *r = ecus.FindEcu(0x486B10);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->m_nEntryCount, 1u);
    EXPECT_EQ(r->m_aEntries[0].nId, 0x0D);
    EXPECT_EQ(r->m_aEntries[0].abData[0], 0x32);
}

// A freeze frame names the oxygen sensors by the layout the ECU reported in its mode 01 PID 00 answer (PID 13 or
// PID 1D supported), as mode 01 does; PID 1D's names when it reported neither or was never asked.
TEST_F(ObdFreezeFrameEndToEnd, OxygenSensorsAreNamedByTheLayoutTheEcuReported)
{
    // The small file from SetUp describes 0C and 0D alone; naming and scaling PID 1B needs the
    // full file from the resources.
    QFile shipped(QStringLiteral(":/diagnostics/VXISODiagInput.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    WriteFile(QStringLiteral("VXISODiagInput.ini"), shipped.readAll());
    platform::PrivateProfile::ClearCache();
    // The third bitmap byte covers PIDs 11 to 18 and the fourth 19 to 20. A8 has the bits of 11,
    // 13 and 15, and 88 those of 11 and 15. 19 has the bits of 1C, 1D and 20, and 13 those of 1C,
    // 1F and 20. "BE 1F 88 13" therefore names neither layout.
    const struct {
        const char *pid00; // the ECU's PID 00 bitmap; null: mode 01 is never asked
        uint8_t layout;
        const char *name;
    } cases[] = {
        {"BE 1F A8 13", 0x13, "Oxygen sensor Bank 2 Sensor 4 voltage: 0.64000000 V"}, // PID 13 supported
        {"BE 1F 88 19", 0x1D, "Oxygen sensor Bank 4 Sensor 2 voltage: 0.64000000 V"}, // PID 1D supported
        {"BE 1F 88 13", 0x1D, "Oxygen sensor Bank 4 Sensor 2 voltage: 0.64000000 V"}, // neither
        {nullptr, 0x1D, "Oxygen sensor Bank 4 Sensor 2 voltage: 0.64000000 V"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pid00 != nullptr ? c.pid00 : "not asked");
        ASSERT_TRUE(sim->runScript("obd ECM pid 00 = BE 1F A8 13\n").empty()); // the ECU's own: PID 13
        // Each case starts from an ECU whose layout mode 01 does not know.
        CObdIdGroupList *groups = d->m_pISODiagSID1->IdGroups();
        ASSERT_NE(groups, nullptr);
        // The groups of mode 01 keep what an earlier case learned, so the layout is set back to 0,
        // meaning unknown.
        if (ObdEcuRecord *known = groups->FindEcuInGroup(groups->FindGroup(1), 0x7E0))
            known->m_nO2SensorPid = 0;
        // The first data byte is the voltage in steps of 0.005 V: 80 is 128, and 128 x 0.005 =
        // 0.64 V.
        ASSERT_TRUE(sim->runScript("obd ECM pid 1B = 80 80\n").empty());
        if (c.pid00 != nullptr) {
            ASSERT_TRUE(sim->runScript(std::string("obd ECM pid 00 = ") + c.pid00 + "\n").empty());
            CISODiagSID1 *m1 = d->m_pISODiagSID1;
            m1->m_bTesterPresent = 0;
            m1->m_PhysicalRequest.Reset(1, 0x7E0, 1);
            m1->m_PhysicalRequest.nChannel = 1;
            m1->m_bPhysicalAddressing = 1;
            m1->m_nRequestKind = 0;
            m1->m_abSupReq = {0x01, 0x00};
            ASSERT_EQ(m1->SendRequest(), 1u);
            DiagRequestNode *q = d->m_pRequestList->GetLast();
            ASSERT_NE(q, nullptr);
            ASSERT_TRUE(RunUntil([&] { return q->bAwaitResponse == 0; }));
        }
        // Send empties the request list first, so the mode 01 request is gone by now and the
        // layout has to come from the mode 01 service's groups.
        DiagRequestNode *n = Send(true, 1, {0x02, 0x1B, 0x00});
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
        ecus.RemoveAll();
        // The answer 42 1B 00 80 80 fits in one frame, so no consecutive kind is needed. The
        // request goes along as the last argument.
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
            if (r->bNegative == 0 && r->bFlowControl == 0)
                s->DecodeCanResponse(r->abData, r->nIdentifier, r->bSingleFrame ? 0x00 : 0x10, n);
        ObdEcuRecord *r = ecus.FindEcu(0x7E8);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_nO2SensorPid, c.layout);
        ASSERT_GE(r->m_nEntryCount, 1u);
        QStringList lines;
        respobd::RowSink sink(&lines);
        respobd::ShowObdPidValues(r->m_aEntries[0], r->m_nO2SensorPid, sink);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines[0], QString::fromLatin1(c.name));
    }
}

namespace {

// One bus and the simulated ECU on it, with the identifiers needed to ask it and to find its
// record.
struct LayoutBus {
    const char *name;
    uint8_t channel;
    const char *protocol;
    const char *ecu;
    uint32_t requestId; // physical on CAN, the functional header on J1850
    uint32_t answerId;
    bool j1850;
};
const LayoutBus kLayoutStd{"Can11", 1, "CAN - STD", "ECM", 0x7E0, 0x7E8, false};
const LayoutBus kLayoutExt{"Can29", 3, "CAN - EXT", "ECM29", 0x18DA10F1, 0x18DAF110, false};
const LayoutBus kLayoutJ1850{"J1850", 8, "J1850 - 3H (VPWM)", "ECMV", 0x686AF1, 0x486B10, true};

// What the ECU reports in each mode, and the sensor layout and the text that must come of it.
struct LayoutCase {
    const LayoutBus *bus;
    const char *name;
    const char *mode02Pid00; // mode 02's PID 00 (frame 00) bitmap; null: mode 02's supported PIDs never asked
    const char *mode01Pid00; // mode 01's PID 00 bitmap; null: mode 01 never asked
    uint8_t layout;
    const char *text;
    bool twoGroups = false; // mode 02's supported PIDs asked for PIDs 00 and 20: a segmented answer
};

const char *const kBank2Sensor4 = "Oxygen sensor Bank 2 Sensor 4 voltage: 0.64000000 V"; // PID 13's names
const char *const kBank4Sensor2 = "Oxygen sensor Bank 4 Sensor 2 voltage: 0.64000000 V"; // PID 1D's names

// Runs one test body over each combination of bus and case; GetParam supplies the row.
class FreezeFrameLayout : public ObdFreezeFrameEndToEnd, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // Sends a request of either mode on the case's bus and waits for its answer. Unlike Send it
    // leaves earlier requests on the list, because the layout of mode 02 is taken from its own
    // earlier supported-PID request there.
    DiagRequestNode *Ask(CObdDiagService *mode, uint8_t step, Bytes bytes)
    {
        const LayoutBus &bus = *GetParam().bus;
        // J1850 refuses physical addressing for this service, so the functional request record is
        // used on that bus.
        DiagRequestRecord &r = bus.j1850 ? mode->m_FunctionalRequest : mode->m_PhysicalRequest;
        r.Reset(bus.channel, bus.requestId, 1);
        r.nChannel = bus.channel;
        mode->m_bTesterPresent = 0;
        mode->m_bPhysicalAddressing = bus.j1850 ? 0 : 1;
        mode->m_nRequestKind = step;
        (step == 0 ? mode->m_abSupReq : mode->m_abPidReq) = bytes;
        EXPECT_EQ(mode->SendRequest(), 1u);
        DiagRequestNode *n = d->m_pRequestList->GetLast();
        // J1850 requests are functional: every answer has come once the ECU's frame is stored.
        EXPECT_TRUE(RunUntil([&] { return n != nullptr && (n->bAwaitResponse == 0 || (bus.j1850 && n->pResponseFrames)); }));
        return n;
    }
};

// Mode 02 PID 1B's sensor is named by the layout the ECU reported in mode 02's own supported-PID answer (PID 00,
// frame 00: PID 13 or PID 1D supported) when it has one, else in mode 01's, else by PID 1D's names; the two modes
// may report differently, and mode 02's own answer wins.
TEST_P(FreezeFrameLayout, TheSensorIsNamedByModeTwosOwnLayoutFirst)
{
    const LayoutCase &c = GetParam();
    const LayoutBus &bus = *c.bus;
    QFile shipped(QStringLiteral(":/diagnostics/VXISODiagInput.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    WriteFile(QStringLiteral("VXISODiagInput.ini"), shipped.readAll());
    platform::PrivateProfile::ClearCache();
    ASSERT_EQ(dev->SetChannelFilterMode(bus.channel, 1), uint32_t(VX_OK));
    Settle();
    UseChannel(bus.channel, QString::fromLatin1(bus.protocol));
    d->m_nFunctAddr = bus.requestId;
    d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
    d->m_strExtSourceAddr = QStringLiteral("18DB33F1");
    // Forgets the ECUs mode 01 knows from earlier cases, so a layout can come from this case's
    // requests alone.
    d->m_pISODiagSID1->IdGroups()->RemoveAll();
    d->m_pRequestList->RemoveAll();
    const std::string ecu = bus.ecu;
    ASSERT_TRUE(sim->runScript("obd " + ecu + " pid 1B = 80 80\n").empty());
    if (c.mode01Pid00 != nullptr) {
        // "pid 00" sets the bitmap for mode 01 and "freeze 00" below the one for mode 02, so the
        // same ECU can report differently in each.
        ASSERT_TRUE(sim->runScript("obd " + ecu + " pid 00 = " + c.mode01Pid00 + "\n").empty());
        DiagRequestNode *q = Ask(d->m_pISODiagSID1, 0, {0x01, 0x00});
        ASSERT_NE(q, nullptr);
        ASSERT_NE(q->pResponseFrames, nullptr);
    }
    if (c.mode02Pid00 != nullptr) {
        ASSERT_TRUE(sim->runScript("obd " + ecu + " freeze 00 = " + c.mode02Pid00 + "\n").empty());
        DiagRequestNode *q = Ask(s, 0, c.twoGroups ? Bytes{0x02, 0x00, 0x00, 0x20, 0x00} : Bytes{0x02, 0x00, 0x00});
        ASSERT_NE(q, nullptr);
        ASSERT_NE(q->pResponseFrames, nullptr);
        // The answer takes 1 + 6 + 6 = 13 bytes, too many for one CAN frame. The first frame ends
        // after the third bitmap byte of PID 00, so PID 13's bit lies in it and PID 1D's bit in
        // the next one.
        if (c.twoGroups && !bus.j1850) {
            EXPECT_EQ(q->pResponseFrames->abData[0], 0x10);
        }
        // A later request of another mode is passed over.
        Ask(d->m_pISODiagSID1, 1, {0x01, 0x0D});
    }
    // The request under test comes last, so the search for a layout has the earlier requests to
    // look back over.
    DiagRequestNode *n = Ask(s, 1, {0x02, 0x1B, 0x00});
    ASSERT_NE(n, nullptr);
    ASSERT_NE(n->pResponseFrames, nullptr);
    ecus.RemoveAll();
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bNegative != 0 || r->bFlowControl != 0)
            continue;
        if (bus.j1850)
            s->DecodeJ1850Response(r->abData, r->nIdentifier, n);
        else
            s->DecodeCanResponse(r->abData, r->nIdentifier, r->bSingleFrame ? 0x00 : 0x10, n);
    }
    ObdEcuRecord *r = ecus.FindEcu(bus.answerId);
    ASSERT_NE(r, nullptr);
    // The layout is checked on the record as well as in the text, which tells a wrong choice of
    // layout from a wrong name.
    EXPECT_EQ(r->m_nO2SensorPid, c.layout);
    ASSERT_GE(r->m_nEntryCount, 1u);
    QStringList lines;
    respobd::RowSink sink(&lines);
    respobd::ShowObdPidValues(r->m_aEntries[0], r->m_nO2SensorPid, sink);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QString::fromLatin1(c.text));
}

// Builds eight cases for each of three buses, 24 in all. The rows hold pointers to the file-scope
// buses, which live as long as the tests.
std::vector<LayoutCase> LayoutCases()
{
    std::vector<LayoutCase> out;
    for (const LayoutBus *bus : {&kLayoutStd, &kLayoutExt, &kLayoutJ1850}) {
        out.push_back({bus, "Mode02Says13_Mode01NeverAsked", "BE 1F A8 13", nullptr, 0x13, kBank2Sensor4});
        out.push_back({bus, "Mode02Says13_Mode01Says1D", "BE 1F A8 13", "BE 1F 88 19", 0x13, kBank2Sensor4});
        out.push_back({bus, "Mode02Says1D_Mode01Says13", "BE 1F 88 19", "BE 1F A8 13", 0x1D, kBank4Sensor2});
        // 11 in the last byte has the bits of PIDs 1C and 20, so with 88 before it neither 13 nor
        // 1D is reported, and the choice falls to mode 01's answer.
        out.push_back({bus, "Mode02NamesNeither_Mode01Says13", "BE 1F 88 11", "BE 1F A8 13", 0x13, kBank2Sensor4});
        out.push_back({bus, "Mode02NamesNeither_Mode01NeverAsked", "BE 1F 88 11", nullptr, 0x1D, kBank4Sensor2});
        out.push_back({bus, "NeitherAsked", nullptr, nullptr, 0x1D, kBank4Sensor2});
        out.push_back({bus, "Mode02Says13InTwoGroups_Mode01Says1D", "BE 1F A8 13", "BE 1F 88 19", 0x13, kBank2Sensor4,
                       true});
        // PID 1D's bit in the bitmap's last byte, which comes in the consecutive frame.
        out.push_back({bus, "Mode02Says1DInTwoGroups_Mode01Says13", "BE 1F 88 19", "BE 1F A8 13", 0x1D, kBank4Sensor2,
                       true});
    }
    return out;
}

// Names each case after its bus and situation, such as Can11_NeitherAsked; the bus prefix keeps
// the names unique, since the case names repeat on each bus.
INSTANTIATE_TEST_SUITE_P(Layouts, FreezeFrameLayout, ::testing::ValuesIn(LayoutCases()),
                         [](const auto &info) { return std::string(info.param.bus->name) + "_" + info.param.name; });

} // namespace
