// The request echo, negative response and flow-control stores of the service base, CAN and J1850 forms.
#include "DiagTestSupport.h"

#include "PumpUntil.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class FrameStores : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
        ASSERT_NE(list, nullptr);
    }
    DiagRequestNode *Request(uint8_t sid, uint32_t id, bool physical)
    {
        DiagRequestNode *n = list->AddRequest(sid, 1);
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        return n;
    }
    static int Count(const DiagFrameRecord *r)
    {
        int n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    static Bytes Data(const DiagFrameRecord *r) { return Bytes(r->abData, r->abData + r->nLength); }

    CDiagRequestList *list = nullptr;
    CCanDiagServs service;
};

} // namespace

TEST_F(FrameStores, TheEchoIsStoredOnlyWithTheRequestIdAndTheServiceIdInByteOne)
{
    DiagRequestNode *n = Request(0x22, 0x7E0, true);
    Bytes wrongSid = {0x03, 0x23, 0xF1, 0x90};
    service.StoreRequestEcho(n, 10, 0x7E0, 4, wrongSid.data(), 0x22);
    Bytes echo = {0x03, 0x22, 0xF1, 0x90, 0xAA, 0xAA, 0xAA, 0xAA};
    service.StoreRequestEcho(n, 11, 0x7E1, 8, echo.data(), 0x22); // another identifier
    Bytes shortFrame = {0x22};
    service.StoreRequestEcho(n, 12, 0x7E0, 1, shortFrame.data(), 0x22); // no byte 1
    EXPECT_EQ(n->pRequestFrames, nullptr);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    EXPECT_EQ(n->bActive, 1u);
    EXPECT_EQ(n->bDone, 0u);
    EXPECT_EQ(n->nRequestTime, 0u);

    service.StoreRequestEcho(n, 77, 0x7E0, 8, echo.data(), 0x22);
    ASSERT_EQ(Count(n->pRequestFrames), 1);
    const DiagFrameRecord *r = n->pRequestFrames;
    EXPECT_EQ(r->nIdentifier, 0x7E0u);
    EXPECT_EQ(Data(r), echo);
    EXPECT_EQ(r->bUnfilled, 0u);
    EXPECT_EQ(r->bMessageStart, 0u);
    EXPECT_EQ(r->bSingleFrame, 1u);
    EXPECT_EQ(n->nRequestTime, 77u);
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bActive, 0u);
    EXPECT_EQ(n->bDone, 1u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_EQ(n->pResponseFrames, nullptr);
    // A second echo is no longer awaited.
    service.StoreRequestEcho(n, 78, 0x7E0, 8, echo.data(), 0x22);
    EXPECT_EQ(Count(n->pRequestFrames), 1);
    EXPECT_EQ(list->CountShown(), 1u);
}

TEST_F(FrameStores, AFrameLongerThanTheRecordIsKeptCutToElevenBytes)
{
    DiagRequestNode *n = Request(0x22, 0x7E0, true);
    Bytes fd(64);
    for (size_t i = 0; i < fd.size(); ++i)
        fd[i] = uint8_t(i);
    fd[1] = 0x22;
    service.StoreRequestEcho(n, 1, 0x7E0, 64, fd.data(), 0x22);
    ASSERT_NE(n->pRequestFrames, nullptr);
    EXPECT_EQ(n->pRequestFrames->nLength, 11u);
    EXPECT_EQ(Data(n->pRequestFrames), Bytes(fd.begin(), fd.begin() + 11));
}

TEST_F(FrameStores, NegativeResponsesEndThePhysicalWaitUnlessPending)
{
    struct Case {
        bool physical;
        uint8_t code;
        uint32_t stillWaiting;
    };
    for (const Case &c : {Case{true, 0x78, 1}, Case{true, 0x31, 0}, Case{false, 0x78, 1}, Case{false, 0x31, 1}}) {
        list->RemoveAll();
        DiagRequestNode *n = Request(0x22, c.physical ? 0x7E0 : 0x7DF, c.physical);
        Bytes other = {0x03, 0x7F, 0x23, c.code, 0, 0, 0, 0};
        service.StoreNegativeResponse(n, 5, 0x7E8, 8, other.data(), 0x22);
        EXPECT_EQ(n->pResponseFrames, nullptr);
        EXPECT_EQ(n->nResponseTime, 0u);
        EXPECT_EQ(n->bDone, 0u);

        Bytes negative = {0x03, 0x7F, 0x22, c.code, 0xAA, 0xAA, 0xAA, 0xAA};
        service.StoreNegativeResponse(n, 9, 0x7E8, 8, negative.data(), 0x22);
        EXPECT_EQ(n->bAwaitResponse, c.stillWaiting) << c.physical << " " << int(c.code);
        EXPECT_EQ(n->nResponseTime, 9u);
        EXPECT_EQ(n->bActive, 0u);
        EXPECT_EQ(n->bDone, 1u);
        ASSERT_EQ(Count(n->pResponseFrames), 1);
        const DiagFrameRecord *r = n->pResponseFrames;
        EXPECT_EQ(r->nIdentifier, 0x7E8u);
        EXPECT_EQ(Data(r), negative);
        EXPECT_EQ(r->bUnfilled, 0u);
        // The device link marks transport errors on the record flagged as a negative message start.
        EXPECT_EQ(r->bMessageStart, 1u);
        EXPECT_EQ(r->bNegative, 1u);
        EXPECT_EQ(r->bFirstNegativeResponse, 1u);
        EXPECT_EQ(r->bFlowControl, 0u);
    }
}

TEST_F(FrameStores, FlowControlIsStoredOnlyAfterAResponseFrame)
{
    DiagRequestNode *n = Request(0x22, 0x7E0, true);
    Bytes fc = {0x30, 0x00, 0x00, 0, 0, 0, 0, 0};
    service.StoreFlowControlFrame(n, 0x7E0, 8, fc.data(), 0x22);
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->bActive, 1u);
    EXPECT_EQ(n->bDone, 0u);

    DiagFrameRecord *first = list->AddFrameRecord(0x22, 0);
    ASSERT_NE(first, nullptr);
    Bytes ff = {0x10, 0x14, 0x62, 0xF1, 0x90, 1, 2, 3};
    first->Fill(0x7E8, 8, ff.data());
    first->bSingleFrame = 0;
    first->bMessageStart = 1;
    service.StoreFlowControlFrame(n, 0x7E0, 8, fc.data(), 0x22);
    ASSERT_EQ(Count(n->pResponseFrames), 2);
    const DiagFrameRecord *r = n->pResponseFramesTail;
    EXPECT_EQ(r->nIdentifier, 0x7E0u);
    EXPECT_EQ(Data(r), fc);
    EXPECT_EQ(r->bFlowControl, 1u);
    EXPECT_EQ(r->bSingleFrame, 0u);
    EXPECT_EQ(r->bMessageStart, 0u);
    EXPECT_EQ(r->bUnfilled, 0u);
    EXPECT_EQ(n->bActive, 0u);
    EXPECT_EQ(n->bDone, 1u);
}

TEST_F(FrameStores, J1850FormsCarryTheServiceIdOneByteEarlier)
{
    DiagRequestNode *n = Request(0x01, 0x686AF1, false);
    Bytes canForm = {0x02, 0x01, 0x00};
    service.StoreJ1850RequestEcho(n, 3, 0x686AF1, 3, canForm.data(), 0x01);
    EXPECT_EQ(n->pRequestFrames, nullptr);
    Bytes echo = {0x01, 0x00};
    service.StoreJ1850RequestEcho(n, 4, 0x686AF2, 2, echo.data(), 0x01);
    EXPECT_EQ(n->pRequestFrames, nullptr);
    service.StoreJ1850RequestEcho(n, 4, 0x686AF1, 2, echo.data(), 0x01);
    ASSERT_NE(n->pRequestFrames, nullptr);
    EXPECT_EQ(Data(n->pRequestFrames), echo);
    EXPECT_EQ(n->nRequestTime, 4u);
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bDone, 1u);

    struct Case {
        bool physical;
        uint8_t code;
        uint32_t stillWaiting;
    };
    for (const Case &c : {Case{true, 0x78, 1}, Case{true, 0x12, 0}, Case{false, 0x12, 1}}) {
        list->RemoveAll();
        DiagRequestNode *m = Request(0x01, 0x686AF1, c.physical);
        Bytes canNegative = {0x03, 0x7F, 0x01, 0x12};
        service.StoreJ1850NegativeResponse(m, 5, 0x486B10, 4, canNegative.data(), 0x01);
        EXPECT_EQ(m->pResponseFrames, nullptr);
        Bytes negative = {0x7F, 0x01, c.code};
        service.StoreJ1850NegativeResponse(m, 6, 0x486B10, 3, negative.data(), 0x01);
        ASSERT_NE(m->pResponseFrames, nullptr);
        EXPECT_EQ(m->bAwaitResponse, c.stillWaiting) << c.physical << " " << int(c.code);
        EXPECT_EQ(m->nResponseTime, 6u);
        EXPECT_EQ(m->pResponseFrames->bNegative, 1u);
        EXPECT_EQ(m->pResponseFrames->bMessageStart, 1u);
        EXPECT_EQ(Data(m->pResponseFrames), negative);
    }
}

TEST_F(FrameStores, NullNodesAndAnEmptyListStoreNothing)
{
    Bytes echo = {0x03, 0x22, 0xF1, 0x90};
    service.StoreRequestEcho(nullptr, 1, 0x7E0, 4, echo.data(), 0x22);
    service.StoreNegativeResponse(nullptr, 1, 0x7E8, 4, echo.data(), 0x22);
    service.StoreFlowControlFrame(nullptr, 0x7E0, 4, echo.data(), 0x22);
    // A node outside the list (the list empty): the echo has no request to go to and the node stays waiting.
    DiagRequestNode loose;
    loose.nRequestId = 0x7E0;
    loose.bWaitingForEcho = 1;
    service.StoreRequestEcho(&loose, 1, 0x7E0, 4, echo.data(), 0x22);
    EXPECT_EQ(loose.bWaitingForEcho, 1u);
    EXPECT_EQ(loose.bDone, 0u);
    EXPECT_EQ(list->AddFrameRecord(0x22, 1), nullptr);
    EXPECT_EQ(list->AddFrameRecord(0x22, 0), nullptr);
}

namespace {
class FrameStoresOnTheDevice : public diag_test::DiagDeviceTest {};
} // namespace

TEST_F(FrameStoresOnTheDevice, ATransportErrorMarksTheNegativeRecordOfItsIdentifier)
{
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    CCanDiagServs service;
    DiagRequestNode *n = list->AddRequest(0x22, 1);
    n->nRequestId = 0x7DF;
    n->bPhysical = 0;
    Bytes echo = {0x03, 0x22, 0xF1, 0x90};
    service.StoreRequestEcho(n, 1, 0x7DF, 4, echo.data(), 0x22);
    // A positive answer of one ECU first, then the negative answer of another.
    DiagFrameRecord *positive = list->AddFrameRecord(0x22, 0);
    Bytes sf = {0x04, 0x62, 0xF1, 0x90, 0x01};
    positive->Fill(0x7E9, 5, sf.data());
    positive->bMessageStart = 1;
    Bytes negative = {0x03, 0x7F, 0x22, 0x31};
    service.StoreNegativeResponse(n, 2, 0x7E8, 4, negative.data(), 0x22);
    ASSERT_EQ(n->pResponseFramesTail->bFirstNegativeResponse, 1u);

    // USDT time-out event (kind 3) for identifier 0x7E8.
    sim->sendEvent(0x22, 1, 0x40, {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0xE8});
    ASSERT_TRUE(testing_support::PumpUntil([&] { return n->pResponseFramesTail->nUsdtErrorBits != 0; }));
    EXPECT_EQ(n->pResponseFramesTail->nUsdtErrorBits, 0x01);
    EXPECT_EQ(positive->nUsdtErrorBits, 0);
    EXPECT_EQ(n->pRequestFrames->nUsdtErrorBits, 0);
}
