// A request sent through a service object to the simulator's ECM, its echo and answer frames through the device
// link's receive road and the frame dispatch into the request's records.
#include "DiagTestSupport.h"
#include "RecordingServices.h"

#include "PumpUntil.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/iso/IsoServices.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

class DispatchEndToEnd : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        m_bWithEcus = true;
        DiagDeviceTest::SetUp();
        ASSERT_EQ(dev->SetChannelFilterMode(1, 1), uint32_t(VX_OK)); // the device passes channel 1's frames on
        Settle();
        d->m_nProtocolMode = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nDiagChannel = 1;
        d->m_nActiveDiagChannel = 1;
        d->m_bPhysicalRequest = 1;
        d->m_nUsdtRespId = 0x7E8;
        service = t.Install(d->m_pISODiagSID22);
        sid22 = d->m_pISODiagSID22;
        // The handler of a service: the echo, the answer frames of the ECU and the device's flow control.
        t.log.store = [this](CCanDiagServs *s, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                             uint8_t length, uint8_t *data, uint32_t flags) {
            if (channel != node->nChannel || length == 0)
                return;
            const bool echo = (flags & 2) != 0;
            if (echo && id == node->nRequestId && (data[0] & 0xF0) != 0x30) {
                s->StoreRequestEcho(node, timeStamp, id, length, data, 0x22);
                if (node->pRequestFrames == nullptr && (data[0] & 0xF0) == 0x10 && length > 2 && data[2] == 0x22) {
                    // The first frame of a segmented request: byte 2 carries the service id.
                    DiagFrameRecord *r = d->m_pRequestList->AddFrameRecord(0x22, 1);
                    ASSERT_NE(r, nullptr);
                    r->Fill(id, length, data);
                    r->bSingleFrame = 0;
                    node->bWaitingForEcho = 0;
                    node->bDone = 1;
                }
                return;
            }
            if (echo && (data[0] & 0xF0) == 0x30) {
                s->StoreFlowControlFrame(node, id, length, data, 0x22);
                return;
            }
            if (echo || id != d->m_nUsdtRespId || node->bAwaitResponse == 0)
                return;
            DiagFrameRecord *r = d->m_pRequestList->AddFrameRecord(0x22, 0);
            ASSERT_NE(r, nullptr);
            r->Fill(id, length, data);
            r->bMessageStart = (data[0] & 0xF0) == 0x10 || data[0] <= 7 ? 1 : 0;
            r->bSingleFrame = data[0] <= 7 ? 1 : 0;
            node->bDone = 1;
        };
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        d->m_bPhysicalRequest = 0;
        DiagDeviceTest::TearDown();
    }
    void Send(const char *recordData)
    {
        sid22->Settings().Find("RecordData")->text = QString::fromLatin1(recordData);
        sid22->m_bRecordsInRequest = true; // as a page store puts the record into the request
        sid22->RebuildRequest();
        sid22->m_PhysicalRequest.nChannel = 1;
        sid22->m_PhysicalRequest.nId = 0x7E0;
        sid22->m_bPhysicalAddressing = 1;
        ASSERT_EQ(sid22->SendRequest(), 1u);
    }
    // Lets the simulator's time run in steps while the condition does not hold.
    bool RunUntil(const std::function<bool()> &done)
    {
        for (int step = 0; step < 400 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }
    static std::vector<std::pair<uint8_t, uint32_t>> Records(const DiagFrameRecord *r)
    {
        std::vector<std::pair<uint8_t, uint32_t>> out; // first byte, length
        for (; r != nullptr; r = r->pNext)
            out.emplace_back(r->abData[0], r->nLength);
        return out;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    diag_test::RecordingTable t;
    CCanDiagServs *service = nullptr;
    CISODiagSID22 *sid22 = nullptr;
};

} // namespace

TEST_F(DispatchEndToEnd, ASegmentedAnswerIsStoredAndItsLastFrameShortened)
{
    // 20 bytes: 62 F1 90 and 17 characters, a first frame and two consecutive frames.
    ASSERT_TRUE(sim->runScript("on ECM 22 F1 90 -> 62 F1 90 \"ABCDEFGHIJKLMNOPQ\"\n").empty());
    Send("F1 90");
    const DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nSid, 0x22);
    EXPECT_EQ(n->nRequestId, 0x7E0u);
    ASSERT_TRUE(RunUntil([&] {
        const DiagFrameRecord *last = n->pResponseFramesTail;
        return last != nullptr && last->abData[0] == 0x22;
    }));
    ASSERT_NE(n->pRequestFrames, nullptr);
    EXPECT_EQ(n->pRequestFrames->abData[1], 0x22);
    EXPECT_EQ(n->pRequestFrames->nIdentifier, 0x7E0u);
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    // The first frame, the device's flow control, then the consecutive frames; 6 + 7 + 7 bytes: the last is whole.
    const auto records = Records(n->pResponseFrames);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], (std::pair<uint8_t, uint32_t>{0x10, 8}));
    EXPECT_EQ(records[1].first, 0x30);
    EXPECT_EQ(records[2], (std::pair<uint8_t, uint32_t>{0x21, 8}));
    EXPECT_EQ(records[3], (std::pair<uint8_t, uint32_t>{0x22, 8}));
    EXPECT_EQ(n->pResponseFrames->pNext->bFlowControl, 1u);

    // A 16-byte answer: its last consecutive frame carries 3 bytes and is stored with 4 of its 8.
    ASSERT_TRUE(sim->runScript("on ECM 22 F1 91 -> 62 F1 91 \"ABCDEFGHIJKLM\"\n").empty());
    Send("F1 91");
    const DiagRequestNode *m = d->m_pRequestList->GetLast();
    ASSERT_NE(m, n);
    ASSERT_TRUE(RunUntil([&] {
        const DiagFrameRecord *last = m->pResponseFramesTail;
        return last != nullptr && last->abData[0] == 0x22;
    }));
    EXPECT_EQ(m->pResponseFramesTail->nLength, 4u);
    EXPECT_EQ(m->pResponseFrames->nLength, 8u);
}

TEST_F(DispatchEndToEnd, ARequestThatGetsNoFlowControlIsMarkedTimedOut)
{
    ASSERT_TRUE(sim->runScript("ecu-fault ECM nofc\n").empty());
    // 22 and four identifiers: nine bytes, a first frame that waits for the ECU's flow control.
    Send("F1 90 F1 91 F1 92 F1 93");
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->pRequestFrames != nullptr; }));
    EXPECT_EQ(n->pRequestFrames->abData[0] & 0xF0, 0x10);
    EXPECT_EQ(n->pRequestFrames->nUsdtErrorBits, 0);
    // The device waits a second for the flow control, then reports the time-out for the request's identifier.
    ASSERT_TRUE(RunUntil([&] { return n->pRequestFrames->nUsdtErrorBits != 0; }));
    EXPECT_EQ(n->pRequestFrames->nUsdtErrorBits, 0x01);
    EXPECT_EQ(n->bDone, 1u);
    EXPECT_EQ(n->pResponseFrames, nullptr);
}
