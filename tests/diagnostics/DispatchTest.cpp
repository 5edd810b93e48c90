// The dispatch of received diagnostic frames to the handlers of the waiting requests.
#include "DiagTestSupport.h"
#include "RecordingServices.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/TstrPrst.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

namespace diag_test {

// Makes the recording handlers keep what they are offered: log.store is replaced by a function
// that adds one response record for each accepted frame. The predicate is captured by value,
// because the handler runs long after this call has returned.
void StoreEveryAnswer(HandlerLog &log, std::function<bool(const DiagRequestNode *node, uint32_t id)> accepts)
{
    log.store = [accepts](CCanDiagServs *, DiagRequestNode *node, uint8_t, uint32_t, uint32_t id, uint8_t length,
                          uint8_t *data, uint32_t flags) {
        // Bit 1 of the flags marks the echo of a sent frame, which is no answer.
        if ((flags & 2) != 0 || !accepts(node, id))
            return;
        // The call names a service id but no request; the list itself decides which request gets
        // the record, and that is what the tests check.
        DiagFrameRecord *r = CDiagGlobalsMgr::GetInstance()->m_pRequestList->AddFrameRecord(node->nSid, 0);
        ASSERT_NE(r, nullptr);
        r->Fill(id, length, data);
        // The first byte gives the frame's kind: 02 is a single frame and so also a message start,
        // 10 starts a segmented message, 21 continues one and sets none of the marks, 30 is flow
        // control. An empty frame counts as 00, a single frame.
        const uint8_t pci = length > 0 ? data[0] : 0;
        r->bMessageStart = pci <= 7 || (pci & 0xF0) == 0x10 ? 1 : 0;
        r->bSingleFrame = pci <= 7 ? 1 : 0;
        r->bFlowControl = pci == 0x30 ? 1 : 0;
        node->bDone = 1;
    };
}

} // namespace diag_test

namespace {

using diag_test::RecordingTable;

class DispatchTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        list = d->m_pRequestList;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    }
    // The globals manager is a singleton that outlives the test, so the timer, the setup flag and
    // the modes are put back by hand before the base class deletes the service objects.
    void TearDown() override
    {
        platform::TimerHost::Main().KillTimer(CDiagRequestList::kTimerMultiResponse);
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
        d->m_nProtocolMode = 0;
        d->m_bPhysicalRequest = 0;
        DiagTest::TearDown();
    }
    // Adds a request on channel 1, the channel that Frame delivers on. The node stays in the list,
    // so the pointer must not be used after RemoveAll.
    DiagRequestNode *Request(uint8_t sid, uint32_t id = 0x7E0, bool physical = true)
    {
        DiagRequestNode *n = list->AddRequest(sid, 1);
        n->nChannel = 1;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        return n;
    }
    // Delivers a frame as if received on channel 1 at time 100. The data is taken by value because
    // data.data() has to be writable, and its size must fit in a byte.
    void Frame(uint32_t id, std::vector<uint8_t> data, uint32_t flags = 0)
    {
        list->OnDiagFrame(1, 100, id, uint8_t(data.size()), data.data(), flags);
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList *list = nullptr;
    RecordingTable t;
};

} // namespace

// Runs one request and one answer for each pair of mode and service id, and expects exactly one
// offer, to the object that the table names. Ids such as 0x10, 0x22 and 0x34 appear under both
// modes with different objects, so the mode has to take part in the choice.
TEST_F(DispatchTest, EachServiceIdGoesToItsObjectInBothModes)
{
    struct Case {
        uint8_t mode, sid;
        CCanDiagServs *handler;
    };
    // The eight OBD services have to stay at the head: the loop after the table copies the first
    // eight entries to mode 1. It walks a separate copy, since push_back may move the elements of
    // cases.
    std::vector<Case> cases = {
        {0, 0x01, t.Install(d->m_pISODiagSID1)},
        {0, 0x02, t.Install(d->m_pISODiagSID2)},
        {0, 0x03, t.Install(d->m_pISODiagSID3)},
        {0, 0x06, t.Install(d->m_pISODiagSID6)},
        {0, 0x07, t.Install(d->m_pISODiagSID7)},
        {0, 0x08, t.Install(d->m_pISODiagSID8)},
        {0, 0x09, t.Install(d->m_pISODiagSID9)},
        {0, 0x0A, t.Install(d->m_pISODiagSID0A)},
        {0, 0x10, t.Install(d->m_pInitDiagOprn)},
        {0, 0x12, t.Install(d->m_pReadFailRecDt)},
        {0, 0x1A, t.Install(d->m_pReadDtById)},
        {0, 0x20, t.Install(d->m_pRetNormMode)},
        {0, 0x22, t.Install(d->m_pReadDataByParameterIdentifier)},
        {0, 0x23, t.Install(d->m_pReadMemByAddr)},
        {0, 0x27, t.Install(d->m_pSecurityAccess)},
        {0, 0x28, t.Install(d->m_pDisNormComm)},
        {0, 0x2C, t.Install(d->m_pDynDefineMsg)},
        {0, 0x2D, t.Install(d->m_pDefinePIDByAddress)},
        {0, 0x34, t.Install(d->m_pRqstDownLd)},
        {0, 0x36, t.Install(d->m_pTransDt)},
        {0, 0x3B, t.Install(d->m_pWrtDtById)},
        {0, 0xA2, t.Install(d->m_pRprtPgmSt)},
        {0, 0xA5, t.Install(d->m_pPrgmingMode)},
        {0, 0xA9, t.Install(d->m_pReadDiagInfo)},
        {0, 0xAA, t.Install(d->m_pReadDtByPktId)},
        {0, 0xAE, t.Install(d->m_pDeviceCtrl)},
        {1, 0x10, t.Install(d->m_pISODiagSID10)},
        {1, 0x11, t.Install(d->m_pISODiagSID11)},
        {1, 0x14, t.Install(d->m_pISOClearDiagInfo)},
        {1, 0x19, t.Install(d->m_pISODiagSID19)},
        {1, 0x22, t.Install(d->m_pISODiagSID22)},
        {1, 0x23, t.Install(d->m_pISODiagSID23)},
        {1, 0x24, t.Install(d->m_pISODiagSID24)},
        {1, 0x27, t.Install(d->m_pISODiagSID27)},
        {1, 0x28, t.Install(d->m_pISODiagSID28)},
        {1, 0x2A, t.Install(d->m_pISODiagSID2A)},
        {1, 0x2C, t.Install(d->m_pISODiagSID2C)},
        {1, 0x2E, t.Install(d->m_pISODiagSID2E)},
        {1, 0x2F, t.Install(d->m_pISODiagSID2F)},
        {1, 0x31, t.Install(d->m_pISODiagSID31)},
        {1, 0x34, t.Install(d->m_pISODiagSID34)},
        {1, 0x35, t.Install(d->m_pISODiagSID35)},
        {1, 0x36, t.Install(d->m_pISODiagSID36)},
        {1, 0x37, t.Install(d->m_pISODiagSID37)},
        {1, 0x3D, t.Install(d->m_pISODiagSID3D)},
        {1, 0x3E, t.Install(d->m_pISODiagSID3E)},
        {1, 0x83, t.Install(d->m_pISODiagSID83)},
        {1, 0x84, t.Install(d->m_pISODiagSID84)},
        {1, 0x85, t.Install(d->m_pISODiagSID85)},
        {1, 0x86, t.Install(d->m_pISODiagSID86)},
        {1, 0x87, t.Install(d->m_pISODiagSID87)},
    };
    // The OBD modes of the ISO table are the same objects.
    for (const Case &c : std::vector<Case>(cases.begin(), cases.begin() + 8))
        cases.push_back({1, c.sid, c.handler});
    for (const Case &c : cases) {
        d->m_nProtocolMode = c.mode;
        // A request left from the previous case could be offered the frame as well and spoil the
        // count of one.
        list->RemoveAll();
        t.log.offered.clear();
        DiagRequestNode *n = Request(c.sid);
        // A positive answer carries the service id plus 0x40: for 0x22 the frame is 02 62 00. The
        // cast is needed because the sum is an int.
        Frame(0x7E8, {0x02, uint8_t(c.sid + 0x40), 0});
        ASSERT_EQ(t.log.offered.size(), 1u) << "mode " << int(c.mode) << " sid " << std::hex << int(c.sid);
        EXPECT_EQ(t.log.offered[0].handler, c.handler) << "mode " << int(c.mode) << " sid " << std::hex << int(c.sid);
        EXPECT_EQ(t.log.offered[0].node, n);
        EXPECT_EQ(t.log.offered[0].id, 0x7E8u);
    }
}

// Covers the ids whose handler depends on more than a plain table entry. Service 04 goes to the
// GMLAN object only in mode 0 with the setup flag set; in mode 1 the flag changes nothing. 3E
// reaches an object in mode 1 only, and a null handler stands for a frame that is offered to
// nobody.
TEST_F(DispatchTest, ClearInformationTesterPresentAndModeFiveByMode)
{
    CCanDiagServs *gm04 = t.Install(d->m_pClearDiagInfo);
    CCanDiagServs *obd04 = t.Install(d->m_pISODiagSID4);
    CCanDiagServs *iso3E = t.Install(d->m_pISODiagSID3E);
    // Installed although no case expects them, so that an offer to either would show up in the
    // log.
    CCanDiagServs *gm3E = t.Install(d->m_pTstrPrst);
    CCanDiagServs *sid5 = t.Install(d->m_pJ1850DiagSID5);
    struct Case {
        uint8_t mode, sid;
        uint32_t setupFlag;
        CCanDiagServs *handler; // null: none
    };
    const Case cases[] = {
        {0, 0x04, 1, gm04},    {0, 0x04, 0, obd04},   {1, 0x04, 1, obd04},   {1, 0x04, 0, obd04},
        {0, 0x3E, 0, nullptr}, {1, 0x3E, 0, iso3E},   {0, 0x05, 0, nullptr}, {1, 0x05, 0, nullptr},
        {0, 0x11, 0, nullptr}, {1, 0x12, 0, nullptr}, {1, 0x1A, 0, nullptr}, {2, 0x22, 0, nullptr},
        {0, 0x0B, 0, nullptr}, {1, 0x00, 0, nullptr},
    };
    for (const Case &c : cases) {
        d->m_nProtocolMode = c.mode;
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = c.setupFlag;
        list->RemoveAll();
        t.log.offered.clear();
        Request(c.sid);
        Frame(0x7E8, {0x02, uint8_t(c.sid + 0x40), 0});
        if (c.handler == nullptr) {
            EXPECT_TRUE(t.log.offered.empty()) << int(c.mode) << " " << int(c.sid);
        } else {
            ASSERT_EQ(t.log.offered.size(), 1u) << int(c.mode) << " " << int(c.sid);
            EXPECT_EQ(t.log.offered[0].handler, c.handler) << int(c.mode) << " " << int(c.sid);
        }
    }
    // Mode 05 goes to its direct handler, never through its object's frame operation.
    for (const auto &o : t.log.offered) {
        EXPECT_NE(o.handler, sid5);
        EXPECT_NE(o.handler, gm3E);
    }
}

// Shows which requests see a frame: the walk starts at the first one still waiting and goes on to
// the newest, whether or not those after the first still wait. The list is set up as done, older,
// unknown, newest, and only older waits.
TEST_F(DispatchTest, TheFrameGoesFromTheFirstWaitingRequestToTheNewest)
{
    CCanDiagServs *s22 = t.Install(d->m_pISODiagSID22);
    CCanDiagServs *s10 = t.Install(d->m_pISODiagSID10);
    // No waiting request: dropped.
    Frame(0x7E8, {0x02, 0x50, 0x01});
    EXPECT_TRUE(t.log.offered.empty());
    DiagRequestNode *done = Request(0x22);
    DiagRequestNode *older = Request(0x01); // an OBD mode stops only the request before it
    // The id is changed after the request is added, because adding acts on the id it is given:
    // 0x01 stops less than 0x22 would.
    older->nSid = 0x22;                     // ... and stands for a request that still waits
    DiagRequestNode *unknown = Request(0x05);
    // No handler belongs to 0x99. Placed between the other two, it shows that such a request is
    // passed over without ending the walk.
    unknown->nSid = 0x99;
    unknown->bWaitingForEcho = unknown->bAwaitResponse = unknown->bActive = 0;
    DiagRequestNode *newest = Request(0x05);
    newest->nSid = 0x10;
    newest->bWaitingForEcho = newest->bAwaitResponse = newest->bActive = 0; // no longer waits
    // Set only after the last Request call, since adding a request stops the one before it.
    older->bAwaitResponse = 1;
    ASSERT_EQ(done->bAwaitResponse, 0u);
    Frame(0x7E8, {0x02, 0x50, 0x01});
    ASSERT_EQ(t.log.offered.size(), 2u);
    EXPECT_EQ(t.log.offered[0].node, older);
    // The frame answers service 10, yet older gets it through the handler of 22: the request's own
    // id picks the handler, not the frame's.
    EXPECT_EQ(t.log.offered[0].handler, s22);
    EXPECT_EQ(t.log.offered[1].node, newest);
    EXPECT_EQ(t.log.offered[1].handler, s10);
    // Response records go to the request being offered; the collecting request stays on the last one.
    diag_test::StoreEveryAnswer(t.log, [](const DiagRequestNode *, uint32_t id) { return id == 0x7E8; });
    t.log.offered.clear();
    Frame(0x7E8, {0x02, 0x50, 0x01});
    ASSERT_NE(older->pResponseFrames, nullptr);
    ASSERT_NE(newest->pResponseFrames, nullptr);
    // One frame must leave one record on each of the two requests. A second record here would mean
    // that the one meant for newest was added to older.
    EXPECT_EQ(older->pResponseFrames->pNext, nullptr);
    EXPECT_EQ(unknown->pResponseFrames, nullptr);
    EXPECT_EQ(done->pResponseFrames, nullptr);
    // Storing for older must not leave the list collecting for it once the walk is over.
    EXPECT_EQ(list->m_pCollecting, newest);
    // Mode 2: nothing handles the frame.
    d->m_nProtocolMode = 2;
    t.log.offered.clear();
    Frame(0x7E8, {0x02, 0x50, 0x01});
    EXPECT_TRUE(t.log.offered.empty());
}
