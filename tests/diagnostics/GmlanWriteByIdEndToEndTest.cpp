// A write by identifier read back (physically, and functionally from both ECUs) and the failure record
// identifiers, against the simulator's ECUs and filed through the device link's receive road.
#include "GmlanDeviceSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

class GmlanWriteByIdEndToEnd : public diag_test::GmlanDeviceTest {
protected:
    // Writes "A B C " as ASCII under A1 to the ECU of the physical identifier; the answer's first bytes.
    Bytes WriteAbc(uint32_t physical)
    {
        d->m_nPhyslAddr = physical;
        CWrtDtById *s = d->m_pWrtDtById;
        s->Settings().SetValue("DID", 0xA1);
        s->Settings().SetValue("DataType", 0);
        EXPECT_TRUE(s->SetDataText(QStringLiteral("A B C ")));
        s->m_bPhysicalAddressing = 1;
        if (s->SendRequest() != 1)
            return {};
        DiagRequestNode *n = d->m_pRequestList->GetLast();
        if (!RunUntil([&] { return n->bAwaitResponse == 0; }) || n->pResponseFrames == nullptr)
            return {};
        const DiagFrameRecord *r = n->pResponseFrames;
        return Bytes(r->abData, r->abData + std::min<uint32_t>(r->nLength, 8));
    }
};

} // namespace

TEST_F(GmlanWriteByIdEndToEnd, AWrittenIdentifierIsReadBack)
{
    const Bytes answer = WriteAbc(0x243);
    ASSERT_GE(answer.size(), 3u);
    EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 3), Bytes({0x02, 0x7B, 0xA1}));
    DiagRequestNode *write = d->m_pRequestList->GetLast();
    ASSERT_NE(write->pRequestFrames, nullptr);
    EXPECT_EQ(Bytes(write->pRequestFrames->abData, write->pRequestFrames->abData + 6),
              Bytes({0x05, 0x3B, 0xA1, 0x41, 0x42, 0x43}));
    EXPECT_EQ(write->bWaitingForEcho, 0u);
    CReadDtById *r = d->m_pReadDtById;
    r->Settings().SetValue("DID", 0xA1);
    r->RebuildRequest();
    r->m_bPhysicalAddressing = 1;
    ASSERT_EQ(r->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ASSERT_NE(n->pResponseFrames, nullptr);
    EXPECT_EQ(Bytes(n->pResponseFrames->abData, n->pResponseFrames->abData + 6),
              Bytes({0x05, 0x5A, 0xA1, 0x41, 0x42, 0x43}));
}

TEST_F(GmlanWriteByIdEndToEnd, FailureRecordIdentifiersOfTheEcm)
{
    ASSERT_TRUE(sim->runScript("dtc ECM P0301:2F P0420:08\n").empty());
    CReadFailRecDt *s = d->m_pReadFailRecDt;
    s->m_bPhysicalAddressing = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ASSERT_NE(n->pResponseFrames, nullptr);
    // 52 01 count, then each code's two high bytes: 03 01 and 04 20.
    EXPECT_EQ(Bytes(n->pResponseFrames->abData, n->pResponseFrames->abData + 8),
              Bytes({0x07, 0x52, 0x01, 0x02, 0x03, 0x01, 0x04, 0x20}));
}

TEST_F(GmlanWriteByIdEndToEnd, AFunctionalReadIsAnsweredByBothEcusUntilTheTimeOut)
{
    // Both ECUs hold A1 first: the ECM (0x243) and the TCM (0x244).
    for (const uint32_t physical : {0x243u, 0x244u}) {
        const Bytes answer = WriteAbc(physical);
        ASSERT_GE(answer.size(), 2u) << std::hex << physical;
        EXPECT_EQ(answer[1], 0x7B) << std::hex << physical;
    }
    // The functional identifier registered with extended addressing, as Monitoring Start does.
    uint32_t functional[1] = {0x101};
    ASSERT_EQ(dev->UsdtRegister(1, 4, 2, 1, functional, 1), uint32_t(VX_OK));
    Settle();
    // The wait for further answers ends only when the test fires its timer.
    d->m_nMultiRespTimeout = 3600000;
    CReadDtById *r = d->m_pReadDtById;
    r->Settings().SetValue("DID", 0xA1);
    r->RebuildRequest();
    r->m_bPhysicalAddressing = 0;
    ASSERT_EQ(r->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return List(n->pResponseFrames).size() >= 2; }));
    sim->advance(200);
    Settle();
    const auto request = List(n->pRequestFrames);
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0]->nIdentifier, 0x101u);
    EXPECT_EQ(Bytes(request[0]->abData, request[0]->abData + 4), Bytes({0xFE, 0x02, 0x1A, 0xA1}));
    std::vector<uint32_t> ids;
    for (const DiagFrameRecord *a : List(n->pResponseFrames)) {
        ids.push_back(a->nIdentifier);
        EXPECT_EQ(Bytes(a->abData, a->abData + 6), Bytes({0x05, 0x5A, 0xA1, 0x41, 0x42, 0x43}));
        EXPECT_EQ(a->bMessageStart, 1u);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, std::vector<uint32_t>({0x643, 0x644}));
    EXPECT_EQ(n->bAwaitResponse, 1u);
    ASSERT_TRUE(platform::TimerHost::Main().IsTimerActive(CDiagRequestList::kTimerMultiResponse));
    platform::TimerHost::Main().Fire(CDiagRequestList::kTimerMultiResponse);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bTimedOut, 1u);
    EXPECT_EQ(List(n->pResponseFrames).size(), 2u);
}
