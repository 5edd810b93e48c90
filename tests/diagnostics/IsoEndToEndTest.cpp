// ISO 14229 requests sent by their service objects to the simulator's ECUs, their echoes and answers through the
// device link's receive road and the frame dispatch into the requests' records.
#include "IsoEcuFixture.h"

#include "diagnostics/DiagResponseWait.h"

#include "diagnostics/iso/IsoDiagSID3E.h"
#include "framework/OzmGlobalsMgr.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class IsoEndToEnd : public diag_test::IsoEcuTest {
protected:
    void SetUp() override
    {
        m_bFc29Swap11 = true;
        IsoEcuTest::SetUp();
    }
};

} // namespace

TEST_F(IsoEndToEnd, ASessionChangeToTheEngineEcuCompletes)
{
    CISODiagSID10 *s = d->m_pISODiagSID10;
    s->Settings().SetValue("DiagnosticSessionType", 0x03);
    s->m_bySubFunction = 0x03;
    DiagRequestNode *n = Send(s, true, 0x7E0);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    ASSERT_EQ(Count(n->pRequestFrames), 1u);
    EXPECT_EQ(n->pRequestFrames->abData[1], 0x10);
    ASSERT_EQ(Count(n->pResponseFrames), 1u);
    EXPECT_EQ(n->pResponseFrames->abData[1], 0x50);
    EXPECT_EQ(n->pResponseFrames->abData[2], 0x03);
    EXPECT_EQ(n->pResponseFrames->nIdentifier, 0x7E8u);
}

TEST_F(IsoEndToEnd, TheVinComesAsFirstFrameFlowControlAndConsecutiveFrames)
{
    CISODiagSID22 *s = d->m_pISODiagSID22;
    s->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
    DiagRequestNode *n = Send(s, true, 0x7E0);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    // 62 F1 90 and 17 characters: a first frame, the device's flow control, two consecutive frames.
    EXPECT_EQ(Pcis(n->pResponseFrames), (std::vector<uint8_t>{0x10, 0x30, 0x21, 0x22}));
    EXPECT_EQ(n->pResponseFrames->pNext->bFlowControl, 1u);
    EXPECT_EQ(n->nExpectedFrames, 3u);
}

TEST_F(IsoEndToEnd, AFunctionalTesterPresentIsAnsweredByBothEcus)
{
    CISODiagSID3E *tp = d->m_pISODiagSID3E;
    tp->m_bPhysicalAddressing = 0;
    tp->m_FunctionalRequest.nId = 0x7DF;
    tp->RebuildRequest();
    tp->m_FunctionalRequest.nId = 0x7DF;
    ASSERT_EQ(tp->SendTesterPresent(uint8_t(1), 1), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 2; }));
    EXPECT_EQ(n->bAwaitResponse, 1u); // functional: waits until the next request
    std::vector<uint32_t> ids;
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
        ids.push_back(r->nIdentifier);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<uint32_t>{0x7E8, 0x7E9}));
}

TEST_F(IsoEndToEnd, ASegmentedAnswerOnTwentyNineBitIdentifiers)
{
    UseChannel(3, QStringLiteral("CAN - EXT"));
    d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
    d->m_strExtSourceAddr = QStringLiteral("18DB33F1");
    CISODiagSID22 *s = d->m_pISODiagSID22;
    s->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
    DiagRequestNode *n = Send(s, true, 0x18DA10F1);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    // The device's flow control goes to the answer's identifier with its two 11-bit fields exchanged.
    EXPECT_EQ(d->m_nExpectedRespId29, 0x18C8835Eu);
    EXPECT_EQ(Pcis(n->pResponseFrames), (std::vector<uint8_t>{0x10, 0x30, 0x21, 0x22}));
    EXPECT_EQ(n->pResponseFrames->pNext->nIdentifier, 0x18C8835Eu);
}

TEST_F(IsoEndToEnd, AResponsePendingIsFollowedByTheFinalAnswer)
{
    ASSERT_TRUE(sim->runScript("on ECM 31 01 02 03 -> pending 1 50ms; 71 01 02 03\n").empty());
    CISODiagSID31 *s = d->m_pISODiagSID31;
    s->Settings().SetValue("RoutineControlType", 0x01);
    s->Settings().SetValue("RoutineIdHB", 0x02);
    s->Settings().SetValue("RoutineIdLB", 0x03);
    s->m_bySubFunction = 0x01;
    DiagRequestNode *n = Send(s, true, 0x7E0);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ASSERT_EQ(Count(n->pResponseFrames), 2u);
    EXPECT_EQ(n->pResponseFrames->bNegative, 1u);
    EXPECT_EQ(n->pResponseFrames->abData[3], 0x78);
    EXPECT_EQ(n->pResponseFramesTail->abData[1], 0x71);
}

TEST_F(IsoEndToEnd, ATransportTimeOutMarksTheNewestRequest)
{
    ASSERT_TRUE(sim->runScript("ecu-fault ECM nofc\n").empty());
    CISODiagSID22 *s = d->m_pISODiagSID22;
    s->Settings().Find("RecordData")->text = QStringLiteral("F1 90 F1 91 F1 92 F1 93");
    DiagRequestNode *n = Send(s, true, 0x7E0);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->pRequestFrames != nullptr; }));
    EXPECT_EQ(n->pRequestFrames->abData[0] & 0xF0, 0x10);
    EXPECT_EQ(n->nExpectedFrames, 2u);
    ASSERT_TRUE(RunUntil([&] { return n->pRequestFrames->nUsdtErrorBits != 0; }));
    EXPECT_EQ(n->pRequestFrames->nUsdtErrorBits, 0x01);
    // The device has given the request up: it ends, and says why.
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_TRUE(respwait::DeviceTimedOut(*n));
}
