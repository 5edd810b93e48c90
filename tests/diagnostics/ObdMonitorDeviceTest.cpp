// Modes 06 and 05 against the simulator's ECUs: requests as the device receives them, answers filed and decoded.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/TimerHost.h"

#include "TestMain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

// Fixture for requests sent through the simulated device with no ECU set up to answer, so a test
// sees just what goes out. Both services of the globals singleton are put into a known CAN state,
// and TearDown undoes what a later test could notice.
class ObdMonitorDevice : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        // Stored before the base SetUp runs, so the derived fixture's answer is already in place
        // while the device is brought up.
        m_bWithEcus = WithEcus();
        DiagDeviceTest::SetUp();
        for (uint32_t ch : {1u, 8u})
            ASSERT_EQ(dev->SetChannelFilterMode(ch, 1), uint32_t(VX_OK));
        Settle();
        // Drops whatever the set-up put on the bus, since the tests compare the list of sent
        // frames as a whole.
        sim->clearReceived();
        d->m_nProtocolMode = 1;
        UseChannel(1, QStringLiteral("CAN - STD"));
        d->m_nUsdtRespId = 0x7E8;
        d->m_nFunctAddr = 0x686AF1;
        s = d->m_pISODiagSID6;
        o2 = d->m_pJ1850DiagSID5;
        // Tester present is off unless a test turns it on. Both request records start with CAN
        // identifiers, so a J1850 test has to overwrite nId after switching the channel.
        for (CObdDiagService *x : {static_cast<CObdDiagService *>(s), static_cast<CObdDiagService *>(o2)}) {
            x->m_bTesterPresent = 0;
            x->m_PhysicalRequest.Reset(1, 0x7E0, 1);
            x->m_FunctionalRequest.Reset(1, 0x7DF, 1);
        }
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        // The view manager is handed bare pointers to members of this fixture, so TearDown must
        // set them back to null before the lists are destroyed.
        CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
        CViewMgr::GetInstance()->m_pObdDtcList = &dtcs;
    }
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
        CViewMgr::GetInstance()->m_pObdDtcList = nullptr;
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        std::memset(d->m_abTesterPresentOn, 0, sizeof d->m_abTesterPresentOn);
        DiagDeviceTest::TearDown();
    }
    virtual bool WithEcus() const { return false; }
    void UseChannel(uint8_t channel, const QString &protocol)
    {
        d->m_nDiagChannel = channel;
        d->m_nActiveDiagChannel = channel;
        d->m_strDiagProtocol = protocol;
    }
    // Fills the service's own request bytes and sends them: step 0 uses m_abSupReq, another step
    // m_abPidReq. The request list is emptied first, so the node returned belongs to this call,
    // and a null pointer means nothing was queued. expect is the value SendRequest must return,
    // which can be 1 even when nothing is queued.
    DiagRequestNode *Send(CObdDiagService *x, bool physical, uint8_t step, Bytes bytes, uint32_t expect = 1)
    {
        DiagRequestRecord &r = physical ? x->m_PhysicalRequest : x->m_FunctionalRequest;
        r.nChannel = d->m_nDiagChannel;
        x->m_bPhysicalAddressing = physical ? 1 : 0;
        x->m_nRequestKind = step;
        (step == 0 ? x->m_abSupReq : x->m_abPidReq) = bytes;
        d->m_pRequestList->RemoveAll();
        EXPECT_EQ(x->SendRequest(), expect);
        return d->m_pRequestList->GetLast();
    }
    // Moves simulated time on by 10 per step, at most 400 steps, and lets the work settle before
    // done is asked again. The limit makes a missing answer fail the test instead of hanging it.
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
    static Bytes Bitmap(const ObdEcuSupportState &st, int g)
    {
        return Bytes(st.aEntries[g].abData, st.aEntries[g].abData + 4);
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CISODiagSID6 *s = nullptr;
    CJ1850DiagSID5 *o2 = nullptr;
    CObdEcuRespList ecus;
    CObdDtcRespList dtcs;
};

// Same set-up with the simulator's ECUs answering, for tests that follow a request through to its
// answer.
class ObdMonitorEndToEnd : public ObdMonitorDevice {
protected:
    bool WithEcus() const override { return true; }
};

} // namespace

TEST_F(ObdMonitorDevice, TesterPresentOnlyAfterACanSend)
{
    s->m_bTesterPresent = 1;
    ASSERT_NE(Send(s, false, 0, {0x06, 0x00}), nullptr);
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{1, 0x7DF, {0x06, 0x00}}}));
    EXPECT_EQ(d->m_abTesterPresentOn[0], 1u);
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    s->m_FunctionalRequest.nId = 0x686AF1;
    ASSERT_NE(Send(s, false, 0, {0x06, 0x00}), nullptr);
    EXPECT_EQ(d->m_abTesterPresentOn[7], 0u);
    UseChannel(1, QStringLiteral("CAN - STD"));
    // The first send left channel 1's flag set, so flags and timers are cleared; otherwise the
    // failed send below could not be told from the earlier success.
    std::memset(d->m_abTesterPresentOn, 0, sizeof d->m_abTesterPresentOn);
    platform::TimerHost::Main().KillAllTimers();
    dev->ClearLinkFlags();
    EXPECT_EQ(Send(s, false, 0, {0x06, 0x00}, 0), nullptr);
    EXPECT_EQ(d->m_abTesterPresentOn[0], 0u);
}

TEST_F(ObdMonitorDevice, ModeFiveSendsOnlyOverJ1850)
{
    sim->clearReceived();
    // Over CAN the call still returns 1, yet no request is queued and no frame goes out.
    EXPECT_EQ(Send(o2, false, 0, {0x05, 0x00, 0x00}, 1), nullptr);
    EXPECT_TRUE(UsdtData().empty());
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    o2->m_FunctionalRequest.nId = 0x686AF1;
    DiagRequestNode *n = Send(o2, false, 1, {0x05, 0x01, 0x11});
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nSid, 0x05);
    EXPECT_EQ(n->nObdStep, 1u);
    const int before = testing_support::Messages().Count();
    // A physical request is refused: the return value is 0, nothing is queued and one message
    // appears. Counting from before keeps earlier messages out of the check.
    EXPECT_EQ(Send(o2, true, 1, {0x05, 0x01, 0x11}, 0), nullptr);
    EXPECT_EQ(testing_support::Messages().Count(), before + 1);
}

TEST_F(ObdMonitorEndToEnd, AFunctionalStepOneOfTwoGroups)
{
    DiagRequestNode *n = Send(s, false, 0, {0x06, 0x00, 0x20});
    ASSERT_NE(n, nullptr);
    // Each ECU answers in a first and a consecutive frame.
    ASSERT_TRUE(RunUntil([&] { return s->m_aEcuState[0].aEntries[1].abData[0] == 0x80 &&
                                      s->m_aEcuState[1].aEntries[1].abData[0] == 0x80; }));
    // The top bit stands for the group's first identifier: 0xC0 marks 0x01 and 0x02, and the last
    // bit of the fourth byte marks 0x20, which is the next group.
    EXPECT_EQ(Bitmap(s->m_aEcuState[0], 0), (Bytes{0xC0, 0x00, 0x00, 0x01}));
    EXPECT_EQ(Bitmap(s->m_aEcuState[0], 1), (Bytes{0x80, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Bitmap(s->m_aEcuState[1], 1), (Bytes{0x80, 0x00, 0x00, 0x00}));
    // Indexed by protocol row, channel minus 1 and mode minus 1: CAN is row 0, channel 1 gives 0
    // and mode 06 gives 5.
    EXPECT_EQ(d->m_abObdModeAnswered[0][0][5], 1u);
}

TEST_F(ObdMonitorEndToEnd, APhysicalStepTwoOfOneRecord)
{
    DiagRequestNode *n = Send(s, true, 1, {0x06, 0x01});
    ASSERT_NE(n, nullptr);
    // 46 and one test record: 10 bytes, a first and a consecutive frame (and the device's flow control).
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 3; }));
    // The flow control frame holds no answer data and is skipped. bSingleFrame is tested before
    // bMessageStart because a single frame carries both flags.
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
        if (r->bFlowControl == 0)
            s->DecodeCanResponse(r->abData, r->nIdentifier, r->bSingleFrame ? 0x00 : r->bMessageStart ? 0x10 : 0x20);
    const ObdDtcRecord *t = dtcs.FindEcu(0x7E8);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Bytes(t->m_abData, t->m_abData + t->m_nBytesStored),
              (Bytes{0x01, 0x01, 0x0A, 0x00, 0x64, 0x00, 0x00, 0x03, 0xE8}));
}

TEST_F(ObdMonitorEndToEnd, J1850ModesSixAndFiveInBothSteps)
{
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    s->m_FunctionalRequest.nId = 0x686AF1;
    o2->m_FunctionalRequest.nId = 0x686AF1;
    struct Case {
        CObdDiagService *x;
        uint8_t step;
        Bytes request;
        Bytes answer;
    } cases[] = {
        {s, 0, {0x06, 0x00}, {0x46, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00}},
        {s, 1, {0x06, 0x01}, {0x46, 0x01, 0x11, 0x00, 0x64, 0x03, 0xE8}},
        {o2, 0, {0x05, 0x00, 0x11}, {0x45, 0x00, 0x11, 0xE0, 0x00, 0x00, 0x00}},
        {o2, 1, {0x05, 0x01, 0x11}, {0x45, 0x01, 0x11, 0x80, 0x40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.request[0]) * 10 + c.step);
        DiagRequestNode *n = Send(c.x, false, c.step, c.request);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 1; }));
        const DiagFrameRecord *r = n->pResponseFrames;
        EXPECT_EQ(Bytes(r->abData, r->abData + r->nLength), c.answer);
        // The answer is stored as the start of its message (the view labels it and shows its data from there).
        EXPECT_EQ(r->nIdentifier, 0x486B10u);
        EXPECT_EQ(r->bMessageStart, 1u);
        EXPECT_EQ(r->bNegative, 0u);
        EXPECT_EQ(r->bUnfilled, 0u);
    }
    // Still the bitmap of the first case: the mode 06 answer with step 1 and the mode 05 answers
    // that followed did not change it.
    EXPECT_EQ(Bitmap(s->m_aEcuState[0], 0), (Bytes{0xC0, 0x00, 0x00, 0x00}));
    EXPECT_EQ(d->m_abObdModeAnswered[2][7][4], 1u);
    EXPECT_EQ(d->m_abObdModeAnswered[2][7][5], 1u);
}
