// Dynamic packets with the simulator's ECM: a packet defined with $2C, read once and at a rate with $AA (the
// packets come on the ECM's UUDT identifier and overwrite their records), stopped with $AA 00, and a PID defined by
// address with $2D.
#include "GmlanDeviceSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

class GmlanPacketEndToEnd : public diag_test::GmlanDeviceTest {
protected:
    void SetUp() override
    {
        GmlanDeviceTest::SetUp();
        // The flag sits in the shared diagnostic state, not in the request. Clearing it first
        // means that a 1 seen later was set by this test's own read.
        d->m_bDpidMonitorActive = 0;
    }
    void TearDown() override
    {
        // Cleared again before the base class tears down, so that a read left running at a fast
        // rate does not leave the flag set behind it.
        d->m_bDpidMonitorActive = 0;
        GmlanDeviceTest::TearDown();
    }
    // The frame as recorded, with its length byte in front: a request of four bytes gives five,
    // such as 04 2C FE 00 0C.
    static Bytes Data(const DiagFrameRecord *r) { return Bytes(r->abData, r->abData + r->nLength); }
    // Sends one $AA request to the ECM and returns its node, or null when SendRequest reports
    // anything but 1, so callers assert on it before use. The list keeps the node. An empty id
    // list is valid and is used for the stop.
    DiagRequestNode *ReadPackets(const char *rate, const Bytes &ids)
    {
        CReadDtByPktId *s = d->m_pReadDtByPktId;
        s->SetSubFunctionText(QString::fromLatin1(rate));
        s->SetPacketIds(ids);
        s->m_bPhysicalAddressing = 1;
        if (s->SendRequest() != 1)
            return nullptr;
        // The newest node is this request's only while nothing else has been sent, so it is
        // fetched straight after the send.
        return d->m_pRequestList->GetLast();
    }
};

} // namespace

TEST_F(GmlanPacketEndToEnd, ADefinedPacketIsReadAtTheFastRateUntilItIsStopped)
{
    CDynDefineMsg *define = d->m_pDynDefineMsg;
    // The simulator answers a packet identifier with bit 7 set as a request whose positive answer is suppressed:
    // FE is defined without an answer, 7E with one.
    const struct {
        uint8_t dpid;
        bool answered;
    } defines[] = {{0xFE, false}, {0x7E, true}};
    for (const auto &c : defines) {
        SCOPED_TRACE(int(c.dpid));
        define->Settings().SetValue("DPID", c.dpid);
        // Two data bytes make the request four bytes long: 2C, the packet identifier, 00 and 0C,
        // hence the 04 in front of them.
        define->SetDataBytes(2, {0x00, 0x0C});
        define->m_bPhysicalAddressing = 1;
        ASSERT_EQ(define->SendRequest(), 1u);
        DiagRequestNode *n = d->m_pRequestList->GetLast();
        // The echo is the one event both cases share, as FE gets no answer to wait for. The
        // request's frames are looked at only after it.
        ASSERT_TRUE(RunUntil([&] { return n->bWaitingForEcho == 0; }));
        ASSERT_NE(n->pRequestFrames, nullptr);
        EXPECT_EQ(Data(n->pRequestFrames), Bytes({0x04, 0x2C, c.dpid, 0x00, 0x0C}));
        if (c.answered) {
            ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
            ASSERT_NE(n->pResponseFrames, nullptr);
            EXPECT_EQ(Bytes(n->pResponseFrames->abData, n->pResponseFrames->abData + 3), Bytes({0x02, 0x6C, 0x7E}));
        }
    }

    // FE was defined above and FD was not. The simulator is expected to send both, with the same
    // seven data bytes.
    DiagRequestNode *read = ReadPackets("04:fast", {0xFE, 0xFD});
    ASSERT_NE(read, nullptr);
    // Checked before the simulator is run on: sending the read is enough to raise the flag.
    EXPECT_EQ(d->m_bDpidMonitorActive, 1u);
    ASSERT_TRUE(RunUntil([&] { return List(read->pResponseFrames).size() == 2; }));
    EXPECT_EQ(read->bWaitingForEcho, 0u);
    auto records = List(read->pResponseFrames);
    std::vector<uint8_t> dpids;
    for (DiagFrameRecord *r : records) {
        EXPECT_EQ(r->nIdentifier, 0x543u);
        EXPECT_EQ(Bytes(r->abData + 1, r->abData + 8), Bytes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}));
        dpids.push_back(r->abData[0]);
        // Marked, so that the next packet shows it overwrote the record.
        r->abData[7] = 0;
    }
    // The two packets may arrive in either order, so the identifiers are sorted before they are
    // compared.
    std::sort(dpids.begin(), dpids.end());
    EXPECT_EQ(dpids, Bytes({0xFD, 0xFE}));
    EXPECT_EQ(records[0]->bMessageStart, 1u);
    // The pointers taken above still serve here because a later packet is written into the same
    // record: the last byte goes from 07 to the marked 00 and back to 07. The count of two then
    // shows that no record was added.
    ASSERT_TRUE(RunUntil([&] { return records[0]->abData[7] == 0x07 && records[1]->abData[7] == 0x07; }));
    EXPECT_EQ(List(read->pResponseFrames).size(), 2u);
    // A repeating read has no last packet, so it goes on waiting for answers.
    EXPECT_EQ(read->bAwaitResponse, 1u);

    DiagRequestNode *stop = ReadPackets("00:stop", {});
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(RunUntil([&] { return stop->bWaitingForEcho == 0; }));
    Run(200);
    // No packet comes after the stop.
    EXPECT_EQ(stop->pResponseFrames, nullptr);
}

TEST_F(GmlanPacketEndToEnd, ASixPacketReadIsEchoedWholeAfterTheEcmsFlowControl)
{
    // AA, 01 and six identifiers are eight bytes, one more than a single frame holds. The first
    // frame carries six of them and one consecutive frame the other two; five identifiers would
    // still fit a single frame.
    DiagRequestNode *read = ReadPackets("01:once", {0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9});
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(RunUntil([&] { return List(read->pResponseFrames).size() == 6; }));
    EXPECT_EQ(read->bWaitingForEcho, 0u);
    const auto request = List(read->pRequestFrames);
    // The ECM's flow control is filed among the request's frames, between the two the tester sent,
    // since it belongs to the sending of the request.
    ASSERT_EQ(request.size(), 3u);
    EXPECT_EQ(Bytes(request[0]->abData, request[0]->abData + 4), Bytes({0x10, 0x08, 0xAA, 0x01}));
    EXPECT_EQ(request[1]->nIdentifier, 0x643u);
    EXPECT_EQ(request[1]->bFlowControl, 1u);
    EXPECT_EQ(request[2]->abData[0], 0x21);
    Run(100);
    EXPECT_EQ(List(read->pResponseFrames).size(), 6u);
}

TEST_F(GmlanPacketEndToEnd, APidIsDefinedByAddressAtTheEcm)
{
    CDefinePIDByAddress *s = d->m_pDefinePIDByAddress;
    DiagSettings &k = s->Settings();
    k.SetValue("PIDHighByte", 0x12);
    k.SetValue("PIDLowByte", 0x34);
    // With an address size of 2 only AB and CD go into the request. Together with 2D, the two PID
    // bytes and the memory size that makes six bytes, the 06 in front.
    k.SetValue("MemAddrSize", 2);
    k.SetValue("MemAddr1", 0xAB);
    k.SetValue("MemAddr2", 0xCD);
    k.SetValue("MemSize", 3);
    // The request bytes are made from the settings here, so this follows the last SetValue.
    s->RebuildRequest();
    s->m_bPhysicalAddressing = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ASSERT_NE(n->pRequestFrames, nullptr);
    EXPECT_EQ(Data(n->pRequestFrames), Bytes({0x06, 0x2D, 0x12, 0x34, 0xAB, 0xCD, 0x03}));
    const auto answer = List(n->pResponseFrames);
    ASSERT_EQ(answer.size(), 1u);
    // 6D is 2D plus 40, and the answer repeats the PID 12 34 that was defined.
    EXPECT_EQ(Bytes(answer[0]->abData, answer[0]->abData + 4), Bytes({0x03, 0x6D, 0x12, 0x34}));
    EXPECT_EQ(answer[0]->nIdentifier, 0x643u);
}
