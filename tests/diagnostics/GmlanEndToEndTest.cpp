// GMLAN requests sent through their service objects to the simulator's ECUs, and their echoes and answers through
// the device link's receive road and the request list's dispatch into the request's records.
#include "GmlanDeviceSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class GmlanEndToEnd : public diag_test::GmlanDeviceTest {
protected:
    void SetUp() override
    {
        GmlanDeviceTest::SetUp();
        d->m_pInitDiagOprn->RebuildRequest();
        d->m_pDisNormComm->RebuildRequest();
    }
};

} // namespace

TEST_F(GmlanEndToEnd, APhysicalRequestFilesItsEchoAndTheAnswer)
{
    CInitDiagOprn *s = d->m_pInitDiagOprn;
    s->m_bPhysicalAddressing = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    const DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    const auto request = List(n->pRequestFrames);
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0]->nIdentifier, 0x243u);
    EXPECT_EQ(request[0]->abData[0], 0x02);
    EXPECT_EQ(request[0]->abData[1], 0x10);
    EXPECT_EQ(request[0]->abData[2], 0x02);
    const auto response = List(n->pResponseFrames);
    ASSERT_EQ(response.size(), 1u);
    EXPECT_EQ(response[0]->nIdentifier, 0x643u);
    EXPECT_EQ(response[0]->abData[1], 0x50);
    EXPECT_EQ(response[0]->bMessageStart, 1u);
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_GE(n->nResponseTime, n->nRequestTime);
}

TEST_F(GmlanEndToEnd, AFunctionalRequestCollectsTheAnswersOfBothEcus)
{
    // The functional identifier registered with extended addressing, as Monitoring Start does.
    uint32_t functional[1] = {0x101};
    ASSERT_EQ(dev->UsdtRegister(1, 4, 2, 1, functional, 1), uint32_t(VX_OK));
    Settle();
    CDisNormComm *s = d->m_pDisNormComm;
    s->m_bPhysicalAddressing = 0;
    ASSERT_EQ(s->SendRequest(), 1u);
    const DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return List(n->pResponseFrames).size() >= 2; }));
    // Let the time run on: nothing more comes, and the request still collects.
    sim->advance(200);
    Settle();
    const auto request = List(n->pRequestFrames);
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0]->nIdentifier, 0x101u);
    EXPECT_EQ(request[0]->abData[0], 0xFE);
    EXPECT_EQ(request[0]->abData[2], 0x28);
    std::vector<uint32_t> ids;
    for (const DiagFrameRecord *r : List(n->pResponseFrames)) {
        ids.push_back(r->nIdentifier);
        EXPECT_EQ(r->bMessageStart, 1u);
        const bool positive = r->abData[1] == 0x68;
        const bool negative = r->abData[1] == 0x7F && r->abData[2] == 0x28;
        EXPECT_TRUE(positive || negative) << std::hex << int(r->abData[1]);
        EXPECT_EQ(r->bNegative, negative ? 1u : 0u);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, std::vector<uint32_t>({0x643, 0x644}));
    EXPECT_EQ(n->bAwaitResponse, 1u);
}
