// The trouble-code modes and the clear mode as the device receives their requests, and the simulator's ECUs'
// answers through the device link's receive road into the request's records and the response view's decoders.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/TimerHost.h"

#include "TestMain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

struct Plain {
    uint8_t channel;
    uint32_t id;
    Bytes data;
    bool operator==(const Plain &o) const { return channel == o.channel && id == o.id && data == o.data; }
};

void PrintTo(const Plain &p, std::ostream *os)
{
    *os << "ch" << int(p.channel) << " " << std::hex << p.id << ":";
    for (uint8_t b : p.data)
        *os << " " << int(b);
}

class ObdTroubleCodeDevice : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        m_bWithEcus = WithEcus();
        DiagDeviceTest::SetUp();
        for (uint32_t ch : {1u, 8u})
            ASSERT_EQ(dev->SetChannelFilterMode(ch, 1), uint32_t(VX_OK));
        Settle();
        sim->clearReceived();
        d->m_nProtocolMode = 1;
        UseChannel(1, QStringLiteral("CAN - STD"));
        d->m_nUsdtRespId = 0x7E8;
        d->m_nFunctAddr = 0x686AF1;
        for (CObdDiagService *s : Services()) {
            s->m_bTesterPresent = 0;
            s->m_PhysicalRequest.Reset(1, 0x7E0, 1);
            s->m_FunctionalRequest.Reset(1, 0x7DF, 1);
        }
        CViewMgr::GetInstance()->m_pObdDtcList = &dtcs;
    }
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_pObdDtcList = nullptr;
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        std::memset(d->m_abTesterPresentOn, 0, sizeof d->m_abTesterPresentOn);
        DiagDeviceTest::TearDown();
    }
    virtual bool WithEcus() const { return false; }
    std::vector<CObdDiagService *> Services() const
    {
        return {d->m_pISODiagSID3, d->m_pISODiagSID4, d->m_pISODiagSID7, d->m_pISODiagSID0A};
    }
    void UseChannel(uint8_t channel, const QString &protocol)
    {
        d->m_nDiagChannel = channel;
        d->m_nActiveDiagChannel = channel;
        d->m_strDiagProtocol = protocol;
    }
    DiagRequestNode *Send(CObdDiagService *s, bool physical, uint32_t expect = 1)
    {
        DiagRequestRecord &r = physical ? s->m_PhysicalRequest : s->m_FunctionalRequest;
        r.nChannel = d->m_nDiagChannel;
        s->m_bPhysicalAddressing = physical ? 1 : 0;
        d->m_pRequestList->RemoveAll();
        EXPECT_EQ(s->SendRequest(), expect);
        return d->m_pRequestList->GetLast();
    }
    std::vector<Plain> PlainData()
    {
        Settle();
        std::vector<Plain> out;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.header.type == ksim::kTypeData && m.header.dst != 0x22 && m.frame)
                out.push_back({m.header.dstCh, m.frame->id, Bytes(m.frame->data.begin(), m.frame->data.end())});
        return out;
    }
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
    // Decodes the request's answers as the response view does: the frame kind from each record's flags.
    void DecodeAll(const DiagRequestNode *n, bool j1850 = false)
    {
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext) {
            if (r->bNegative != 0 || r->bFlowControl != 0)
                continue;
            if (j1850)
                CObdTroubleCodeService::DecodeJ1850Response(r->abData, r->nIdentifier);
            else
                CObdTroubleCodeService::DecodeCanResponse(r->abData, r->nIdentifier,
                                                          r->bSingleFrame ? 0x00 : r->bMessageStart ? 0x10 : 0x20);
        }
    }
    static Bytes Codes(const ObdDtcRecord *r) { return Bytes(r->m_abData, r->m_abData + r->m_nBytesStored); }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CObdDtcRespList dtcs;
};

class ObdTroubleCodeEndToEnd : public ObdTroubleCodeDevice {
protected:
    bool WithEcus() const override { return true; }
};

} // namespace

TEST_F(ObdTroubleCodeDevice, TheRequestIsTheModeByteAloneAndTesterPresentFollowsOnlyACanSend)
{
    for (CObdDiagService *s : Services()) {
        SCOPED_TRACE(int(s->Info().mode));
        sim->clearReceived();
        std::memset(d->m_abTesterPresentOn, 0, sizeof d->m_abTesterPresentOn);
        platform::TimerHost::Main().KillAllTimers();
        s->m_bTesterPresent = 1;
        UseChannel(1, QStringLiteral("CAN - STD"));
        DiagRequestNode *n = Send(s, false);
        EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{1, 0x7DF, {s->Info().mode}}}));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->nSid, s->Info().mode);
        EXPECT_EQ(n->bPhysical, 0u);
        EXPECT_EQ(d->m_abTesterPresentOn[0], 1u);
        // Physically addressed over CAN it goes out on the physical identifier.
        sim->clearReceived();
        n = Send(s, true);
        EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{1, 0x7E0, {s->Info().mode}}}));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->bPhysical, 1u);
        // Over J1850 it goes out, but tester present does not start.
        UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
        s->m_FunctionalRequest.nId = 0x686AF1;
        sim->clearReceived();
        n = Send(s, false);
        EXPECT_EQ(PlainData(), (std::vector<Plain>{{8, 0x686AF1, {s->Info().mode}}}));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->nProtocolCode, 4u);
        EXPECT_EQ(d->m_abTesterPresentOn[7], 0u);
        s->m_bTesterPresent = 0;
    }
}

TEST_F(ObdTroubleCodeDevice, RefusalsSendNothingAndStartNothing)
{
    CObdDiagService *s = d->m_pISODiagSID3;
    s->m_bTesterPresent = 1;
    // Physical over J1850: the message and nothing on the bus.
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    const int before = testing_support::Messages().Count();
    EXPECT_EQ(Send(s, true, 0), nullptr);
    EXPECT_EQ(testing_support::Messages().Count(), before + 1);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("This service does not support physical addressing."));
    EXPECT_TRUE(PlainData().empty());
    // The device refuses: the communication message, nothing registered, no tester present.
    UseChannel(1, QStringLiteral("CAN - STD"));
    dev->ClearLinkFlags();
    EXPECT_EQ(Send(s, false, 0), nullptr);
    EXPECT_EQ(testing_support::Messages().Count(), before + 2);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("Diagnostic service request could not be sent due to communication problem"));
    EXPECT_EQ(d->m_abTesterPresentOn[0], 0u);
    // Another protocol text sends nothing.
    UseChannel(1, QStringLiteral("LIN"));
    EXPECT_EQ(Send(s, false, 0), nullptr);
}

TEST_F(ObdTroubleCodeDevice, TheClearModeTakesTheFunctionalHeaderAfreshOverJ1850)
{
    struct Case {
        CObdDiagService *s;
        bool onFunctionalHeader;
    } cases[] = {{d->m_pISODiagSID4, true}, {d->m_pISODiagSID3, false}};
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.s->Info().mode));
        sim->clearReceived();
        c.s->m_FunctionalRequest.nId = 0x7DF; // still the CAN identifier of an earlier store
        Send(c.s, false, 1);
        const std::vector<Plain> sent = PlainData();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id == 0x686AF1, c.onFunctionalHeader);
    }
}

TEST_F(ObdTroubleCodeEndToEnd, TwoEcusAnswerAFunctionalMode03)
{
    DiagRequestNode *n = Send(d->m_pISODiagSID3, false);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 2; }));
    EXPECT_EQ(Count(n->pRequestFrames), 1u);
    DecodeAll(n);
    const ObdDtcRecord *ecm = dtcs.FindEcu(0x7E8);
    const ObdDtcRecord *tcm = dtcs.FindEcu(0x7E9);
    ASSERT_NE(ecm, nullptr);
    ASSERT_NE(tcm, nullptr);
    EXPECT_EQ(ecm->m_nItemCount, 2u);
    EXPECT_EQ(Codes(ecm), (Bytes{0x03, 0x01, 0x04, 0x20}));
    EXPECT_EQ(tcm->m_nItemCount, 1u);
    EXPECT_EQ(Codes(tcm), (Bytes{0x07, 0x00}));
}

TEST_F(ObdTroubleCodeEndToEnd, FourCodesComeInAFirstAndAConsecutiveFrame)
{
    sim->runScript("dtc ECM P0301:2F P0420:08 P0171:08 C1234:01\nsilent TCM\n");
    DiagRequestNode *n = Send(d->m_pISODiagSID3, true);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    // First frame, the device's flow control, one consecutive frame.
    ASSERT_EQ(Count(n->pResponseFrames), 3u);
    EXPECT_EQ(n->pResponseFrames->abData[0], 0x10);
    EXPECT_EQ(n->pResponseFrames->abData[1], 0x0A);
    DecodeAll(n);
    const ObdDtcRecord *ecm = dtcs.FindEcu(0x7E8);
    ASSERT_NE(ecm, nullptr);
    EXPECT_EQ(ecm->m_nItemCount, 4u);
    EXPECT_EQ(Codes(ecm), (Bytes{0x03, 0x01, 0x04, 0x20, 0x01, 0x71, 0x52, 0x34}));
}

TEST_F(ObdTroubleCodeEndToEnd, AClearLeavesNoCodeToRead)
{
    sim->runScript("silent TCM\n");
    DiagRequestNode *n = Send(d->m_pISODiagSID4, true);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ASSERT_EQ(Count(n->pResponseFrames), 1u);
    EXPECT_EQ(Bytes(n->pResponseFrames->abData, n->pResponseFrames->abData + n->pResponseFrames->nLength),
              (Bytes{0x01, 0x44}));
    n = Send(d->m_pISODiagSID3, true);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    DecodeAll(n);
    const ObdDtcRecord *ecm = dtcs.FindEcu(0x7E8);
    ASSERT_NE(ecm, nullptr);
    EXPECT_EQ(ecm->m_nItemCount, 0u);
    EXPECT_EQ(ecm->m_nBytesStored, 0u);
}

TEST_F(ObdTroubleCodeEndToEnd, J1850AnswersHoldThreeCodesEach)
{
    sim->runScript("dtc ECMV P0301:2F P0420:08 P0171:08 P0300:01\n");
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    d->m_pISODiagSID3->m_FunctionalRequest.nId = 0x686AF1;
    DiagRequestNode *n = Send(d->m_pISODiagSID3, false);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 2; }));
    const DiagFrameRecord *second = n->pResponseFrames->pNext;
    EXPECT_EQ(Bytes(second->abData, second->abData + second->nLength),
              (Bytes{0x43, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00}));
    CObdTroubleCodeService::DecodeJ1850Response(n->pResponseFrames->abData, n->pResponseFrames->nIdentifier);
    const ObdDtcRecord *ecm = dtcs.FindEcu(0x486B10);
    ASSERT_NE(ecm, nullptr);
    EXPECT_EQ(ecm->m_nItemCount, 3u);
    EXPECT_EQ(Codes(ecm), (Bytes{0x03, 0x01, 0x04, 0x20, 0x01, 0x71}));
}

TEST_F(ObdTroubleCodeEndToEnd, Modes07And0AByRules)
{
    sim->runScript("silent TCM\non ECM 07 -> 47 01 01 71\non ECM 0A -> 4A 02 03 00 04 20\n");
    struct Case {
        CObdDiagService *s;
        Bytes codes;
        uint32_t count;
    } cases[] = {{d->m_pISODiagSID7, {0x01, 0x71}, 1}, {d->m_pISODiagSID0A, {0x03, 0x00, 0x04, 0x20}, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.s->Info().mode));
        dtcs.RemoveAll();
        DiagRequestNode *n = Send(c.s, true);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
        DecodeAll(n);
        const ObdDtcRecord *ecm = dtcs.FindEcu(0x7E8);
        ASSERT_NE(ecm, nullptr);
        EXPECT_EQ(ecm->m_nItemCount, c.count);
        EXPECT_EQ(Codes(ecm), c.codes);
    }
}
