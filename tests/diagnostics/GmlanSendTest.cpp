// The GMLAN services' requests to the device simulator: the bytes and identifiers of both addressings, the
// 29-bit flag of the clear service, the refusal texts, and what tester present does around a send.
#include "DiagTestSupport.h"

#include "TestMain.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/TstrPrst.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

namespace {

using diag_test::DiagDeviceTest;
using Usdt = DiagDeviceTest::Usdt;
using Bytes = std::vector<uint8_t>;

// The two texts differ only in the closing full stop, and the refusal test compares whole strings,
// so merging them into one constant would fail half of its table's logic: the first two services
// show the text with the stop, the other four the text without it.
const QString kTextA = QStringLiteral("Diagnostic service request could not be sent due to communication problem.");
const QString kTextB = QStringLiteral("Diagnostic service request could not be sent due to communication problem");

// Each test sends through the real service objects of the shared globals and then compares three
// views of the same send: the messages the simulator read, the newest node of the request list,
// and the tester present state.
class GmlanSendTest : public DiagDeviceTest {
protected:
    // The address fields are set before the requests are rebuilt, because the rebuilt bytes carry
    // them: 0xFE leads every functional request in the tables below. The message store is emptied
    // last, so a test sees only texts shown by its own sends.
    void SetUp() override
    {
        DiagDeviceTest::SetUp();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nDiagChannel = 1;
        d->m_nExtAddr = 0xFE;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        for (CGmlanDiagService *s : Services())
            s->RebuildRequest();
        testing_support::Messages().Clear();
    }
    // Tester present is stopped and the timers are killed while the device set up by the base
    // class is still there. The other way round, a periodic send could fire into a fixture that is
    // already taken down.
    void TearDown() override
    {
        COzmSFPMgrStopAll();
        platform::TimerHost::Main().KillAllTimers();
        DiagDeviceTest::TearDown();
    }
    // Only declared here, because the body needs the manager's header, which is included below the
    // fixture.
    static void COzmSFPMgrStopAll();
    // The services whose requests SetUp rebuilds. A test that uses another service and depends on
    // its bytes has to rebuild it itself, as the read-by-identifier test does.
    std::vector<CGmlanDiagService *> Services() const
    {
        return {d->m_pInitDiagOprn, d->m_pDisNormComm, d->m_pClearDiagInfo, d->m_pRetNormMode, d->m_pRprtPgmSt};
    }
    // The extended-identifier flag of every USDT data message the simulator read.
    std::vector<bool> UsdtExtended()
    {
        // Lets messages still on their way reach the simulator before its log is read.
        Settle();
        std::vector<bool> out;
        for (const ksim::ReceivedMessage &m : sim->received()) {
            // Messages of other types or destinations, and those without a parsed frame, are left
            // out, so the result lines up entry by entry with the data sends. An identifier length
            // of four bytes counts as extended.
            if (m.header.type == ksim::kTypeData && m.header.dst == 0x22 && m.frame)
                out.push_back(m.frame->idLen == 4);
        }
        return out;
    }

    // The globals are a singleton that outlives the test, so a flag a test changes on it or on its
    // services stays changed until somebody puts it back.
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

#include "framework/OzmSFPMgr.h"

// Index 0 is also the entry of m_abTesterPresentOn that the tests look at.
void GmlanSendTest::COzmSFPMgrStopAll()
{
    COzmSFPMgr::GetInstance()->StopTesterPresent(0);
}

// One table row is one send. Physically addressed, service 0x10 goes to 0x243 as 10 02;
// functionally addressed, it goes to 0x101 as FE 10 02, with the extended address in front of the
// service identifier.
TEST_F(GmlanSendTest, BothAddressingsSendTheirBytesAndRegister)
{
    const struct {
        // A lambda without captures converts to a plain function pointer, and it looks the service
        // up when the row runs, not when the table is built.
        CGmlanDiagService *(*slot)();
        bool physical;
        Usdt sent;
        uint8_t sid;
    } cases[] = {
        {[]() -> CGmlanDiagService * { return CDiagGlobalsMgr::GetInstance()->m_pInitDiagOprn; }, true, {1, 0x243, {0x10, 0x02}}, 0x10},
        {[]() -> CGmlanDiagService * { return CDiagGlobalsMgr::GetInstance()->m_pInitDiagOprn; }, false, {1, 0x101, {0xFE, 0x10, 0x02}}, 0x10},
        {[]() -> CGmlanDiagService * { return CDiagGlobalsMgr::GetInstance()->m_pDisNormComm; }, true, {1, 0x243, {0x28}}, 0x28},
        {[]() -> CGmlanDiagService * { return CDiagGlobalsMgr::GetInstance()->m_pDisNormComm; }, false, {1, 0x101, {0xFE, 0x28}}, 0x28},
        {[]() -> CGmlanDiagService * { return CDiagGlobalsMgr::GetInstance()->m_pRprtPgmSt; }, false, {1, 0x101, {0xFE, 0xA2}}, 0xA2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.sid));
        // The log is emptied for each row, so comparing with a one-element vector also proves that
        // the send produced exactly one data message.
        sim->clearReceived();
        CCanDiagServs *s = c.slot();
        s->m_bPhysicalAddressing = c.physical ? 1 : 0;
        ASSERT_EQ(s->SendRequest(), 1u);
        EXPECT_EQ(UsdtData(), std::vector<Usdt>{c.sent});
        EXPECT_EQ(UsdtExtended(), std::vector<bool>{false});
        const DiagRequestNode *n = d->m_pRequestList->GetLast();
        ASSERT_NE(n, nullptr);
        // The node holds the bare service identifier even for functional requests, whose first
        // payload byte is 0xFE.
        EXPECT_EQ(n->nSid, c.sid);
        EXPECT_EQ(n->nRequestId, c.sent.id);
        EXPECT_EQ(n->nChannel, 1u);
        EXPECT_EQ(n->bPhysical, c.physical ? 1u : 0u);
        EXPECT_EQ(n->nProtocolCode, 1u);
    }
}

TEST_F(GmlanSendTest, TheClearServiceAsksForTwentyNineBitsOnExtendedCan)
{
    // The flag belongs to another singleton, so it is raised for this test and lowered again on
    // its last line.
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 1;
    for (const char *protocol : {"CAN - EXT", "CAN - STD"}) {
        SCOPED_TRACE(protocol);
        sim->clearReceived();
        d->m_strDiagProtocol = QString::fromLatin1(protocol);
        ASSERT_EQ(d->m_pClearDiagInfo->SendRequest(), 1u);
        // Character 6 is the first letter after "CAN - ": E for the extended protocol, S for the
        // standard one.
        EXPECT_EQ(UsdtExtended(), std::vector<bool>{protocol[6] == 'E'});
        ASSERT_NE(d->m_pRequestList->GetLast(), nullptr);
        // The protocol code is 1 on both protocols; only the identifier length on the wire tells
        // them apart.
        EXPECT_EQ(d->m_pRequestList->GetLast()->nProtocolCode, 1u);
        EXPECT_EQ(d->m_pRequestList->GetLast()->nSid, 0x04);
    }
    // The others stay on 11 bits on extended CAN too.
    sim->clearReceived();
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    ASSERT_EQ(d->m_pDisNormComm->SendRequest(), 1u);
    EXPECT_EQ(UsdtExtended(), std::vector<bool>{false});
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
}

TEST_F(GmlanSendTest, ARefusedSendShowsItsTextAndRegistersNothing)
{
    const struct {
        CGmlanDiagService *(*slot)();
        const QString &text;
    } cases[] = {
        {[]() -> CGmlanDiagService * { return CDiagGlobalsMgr::GetInstance()->m_pInitDiagOprn; }, kTextA}, {[]() -> CGmlanDiagService * { return CDiagGlobalsMgr::GetInstance()->m_pDisNormComm; }, kTextA},
        {[]() -> CGmlanDiagService * { return CDiagGlobalsMgr::GetInstance()->m_pClearDiagInfo; }, kTextB}, {[]() -> CGmlanDiagService * { return CDiagGlobalsMgr::GetInstance()->m_pRetNormMode; }, kTextB},
        {[]() -> CGmlanDiagService * { return CDiagGlobalsMgr::GetInstance()->m_pRprtPgmSt; }, kTextB},
        {[]() -> CGmlanDiagService * { return CDiagGlobalsMgr::GetInstance()->m_pWrtDtById; }, kTextB},
    };
    // With the link flags cleared every send in the loop is refused.
    dev->ClearLinkFlags();
    for (const auto &c : cases) {
        CGmlanDiagService *s = c.slot();
        // The flag is on so that the check below means something: a refused send must not start
        // tester present even when the service asks for it. It is cleared again at the end of the
        // row, since the service object is shared.
        s->m_bTesterPresent = 1;
        testing_support::Messages().Clear();
        EXPECT_EQ(s->SendRequest(), 0u);
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{c.text});
        // The list is still empty after each row, so a null last node shows that no request was
        // registered.
        EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr);
        EXPECT_EQ(d->m_abTesterPresentOn[0], 0u);
        s->m_bTesterPresent = 0;
    }
}

// The steps build on each other: a send starts tester present, a refused stop leaves it on, a
// successful stop ends it, and a last send with the flag off shows that it does not come back.
TEST_F(GmlanSendTest, TesterPresentStartsAfterASendAndReturnToNormalModeStopsIt)
{
    d->m_pInitDiagOprn->m_bTesterPresent = 1;
    ASSERT_EQ(d->m_pInitDiagOprn->SendRequest(), 1u);
    EXPECT_EQ(d->m_abTesterPresentOn[0], 1u);
    EXPECT_EQ(d->m_bTpSchedulerOn, 1u);
    // A refused $20 leaves it running.
    dev->ClearLinkFlags();
    // The refusal returns 0 before tester present is touched, so a failed return to normal mode
    // does not cut off a session that is still open.
    EXPECT_EQ(d->m_pRetNormMode->SendRequest(), 0u);
    EXPECT_EQ(d->m_abTesterPresentOn[0], 1u);
    dev->SetLinkFlags();
    // A sent $20 stops it whatever its own flag says, and never starts it.
    d->m_pRetNormMode->m_bTesterPresent = 1;
    ASSERT_EQ(d->m_pRetNormMode->SendRequest(), 1u);
    EXPECT_EQ(d->m_abTesterPresentOn[0], 0u);
    EXPECT_EQ(d->m_bTpSchedulerOn, 0u);
    // Stopping also empties the list, not just the on flags.
    EXPECT_EQ(d->m_pTesterPresentList, nullptr);
    // Without the flag a send starts nothing.
    d->m_pInitDiagOprn->m_bTesterPresent = 0;
    ASSERT_EQ(d->m_pInitDiagOprn->SendRequest(), 1u);
    EXPECT_EQ(d->m_abTesterPresentOn[0], 0u);
}

// An earlier answer's sequence wrap is no wrap of the next read: its answer takes no frame 20 before its own 2F.
TEST_F(GmlanSendTest, AReadByIdentifierStartsItsAnswerSequenceAfresh)
{
    CReadDtById *s = d->m_pReadDtById;
    s->RebuildRequest();
    s->m_bPhysicalAddressing = 1;
    // Stands for the state a long earlier answer leaves behind. The send has to clear it, which is
    // checked before any frame is fed.
    d->m_bRespSeqWrapped = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    EXPECT_EQ(d->m_bRespSeqWrapped, 0u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    // Hands a frame straight to the dispatch, bypassing the simulator, on channel 1 at a fixed
    // time. The data is taken by value so that the call gets a mutable buffer.
    auto feed = [&](uint32_t flags, uint32_t id, std::vector<uint8_t> data) {
        d->m_pRequestList->OnDiagFrame(1, 100, id, uint8_t(data.size()), data.data(), flags);
    };
    // A first frame announcing 0x014 = 20 bytes, of which it carries six: 5A (0x1A + 0x40), 90 and
    // four data bytes. The next consecutive frame due would be 21.
    feed(0, 0x643, {0x10, 0x14, 0x5A, 0x90, 1, 2, 3, 4});
    // The tester's own flow control, seen as an echo (flag 2) on the request identifier.
    feed(2, 0x243, {0x30, 0x00, 0x00});
    // Sequence number 0 is only valid after 2F. Were the old wrap flag still set, this frame would
    // pass as a continuation.
    feed(0, 0x643, {0x20, 9, 9, 9, 9, 9, 9, 9});
    int records = 0;
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
        ++records;
    // The first frame and the flow control are filed, the frame 20 is not.
    EXPECT_EQ(records, 2);
    d->m_bRespSeqWrapped = 0;
}
