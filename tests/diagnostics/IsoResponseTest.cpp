// How the ISO 14229 services file the frames of their requests and answers, the frames fed through the request
// list's dispatch as the device link hands them over.
#include "DiagTestSupport.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t kEcho = 2;

QString Data(const char *name)
{
    return QStringLiteral(TAVORLIN_TESTDATA_DIR "/") + QLatin1String(name);
}

struct Rec {
    uint32_t id;
    Bytes data;
    uint32_t start, negative, single, flowControl;
    bool operator==(const Rec &o) const
    {
        return id == o.id && data == o.data && start == o.start && negative == o.negative && single == o.single &&
               flowControl == o.flowControl;
    }
};

std::vector<Rec> Records(const DiagFrameRecord *r)
{
    std::vector<Rec> out;
    for (; r != nullptr; r = r->pNext)
        out.push_back({r->nIdentifier, Bytes(r->abData, r->abData + r->nLength), r->bMessageStart, r->bNegative,
                       r->bSingleFrame, r->bFlowControl});
    return out;
}

class IsoResponseTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        list = d->m_pRequestList;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nUsdtRespId = 0x7E8;
        d->m_nRespIdRangeFirst = 0x7E8 - 0x7F;
        d->m_nRespIdRangeLast = 0x7E8 + 0x7F;
        d->m_nPhysRangeFirst = 0x7E0 - 0x7F;
        d->m_nPhysRangeLast = 0x7E0 + 0x7F;
        d->m_bResponseSeen = 0;
        d->m_bFinalResponseSeen = 0;
        d->m_pISODiagSID27->m_abPhysReqBytes = {0x27, 0x01};
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
        COzmGlobalsMgr::GetInstance()->m_nFuncMultiFrameResponderId = 0;
        d->m_nProtocolMode = 0;
        d->m_bResponseSeen = 0;
        d->m_bFinalResponseSeen = 0;
        DiagTest::TearDown();
    }
    DiagRequestNode *Request(uint8_t sid, uint32_t id = 0x7E0, bool physical = true, uint32_t code = 1)
    {
        DiagRequestNode *n = list->AddRequest(sid, code);
        n->nChannel = 1;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        return n;
    }
    void Rx(uint32_t id, Bytes data, uint8_t channel = 1)
    {
        list->OnDiagFrame(channel, 200, id, uint8_t(data.size()), data.data(), 0);
    }
    void Echo(uint32_t id, Bytes data) { list->OnDiagFrame(1, 100, id, uint8_t(data.size()), data.data(), kEcho); }
    // A first frame announcing length bytes, then the consecutive frames of the rest, from the ECU.
    static Bytes FirstFrame(uint32_t length, Bytes rest)
    {
        Bytes f{uint8_t(0x10 | (length >> 8)), uint8_t(length)};
        f.insert(f.end(), rest.begin(), rest.end());
        return f;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList *list = nullptr;
};

} // namespace

TEST_F(IsoResponseTest, ASingleFrameAnswerCompletesThePhysicalRequest)
{
    DiagRequestNode *n = Request(0x27);
    Echo(0x7E0, {0x02, 0x27, 0x01});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->nRequestTime, 100u);
    Rx(0x7E8, {0x03, 0x67, 0x02, 0xAB}); // another sub-function: not the answer
    EXPECT_EQ(n->pResponseFrames, nullptr);
    Rx(0x7E9, {0x03, 0x67, 0x01, 0xAB}); // not the USDT response identifier
    EXPECT_EQ(n->pResponseFrames, nullptr);
    Rx(0x7E8, {0x03, 0x67, 0x01, 0xAB}, 2); // another channel
    EXPECT_EQ(n->pResponseFrames, nullptr);
    Rx(0x7E8, {0x03, 0x67, 0x01, 0xAB});
    EXPECT_EQ(Records(n->pRequestFrames), (std::vector<Rec>{{0x7E0, {0x02, 0x27, 0x01}, 0, 0, 1, 0}}));
    EXPECT_EQ(Records(n->pResponseFrames), (std::vector<Rec>{{0x7E8, {0x03, 0x67, 0x01, 0xAB}, 1, 0, 1, 0}}));
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bActive, 0u);
    EXPECT_EQ(n->bDone, 1u);
    EXPECT_EQ(n->nResponseTime, 200u);
}

TEST_F(IsoResponseTest, ASegmentedAnswerCompletesAfterTheTestersFlowControlAndItsLastFrame)
{
    DiagRequestNode *n = Request(0x27);
    Echo(0x7E0, {0x02, 0x27, 0x01});
    Rx(0x7E8, FirstFrame(20, {0x67, 0x01, 1, 2, 3, 4}));
    EXPECT_EQ(n->nExpectedFrames, 3u);
    EXPECT_EQ(n->nFrameCount2, 1u);
    EXPECT_EQ(n->bActive, 1u);
    Rx(0x7E8, {0x21, 5, 6, 7, 8, 9, 10, 11});
    Echo(0x7E1, {0x30, 0, 0}); // the tester's flow control goes to the request's identifier only
    Echo(0x7E0, {0x30, 0, 0});
    EXPECT_EQ(n->bActive, 0u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Rx(0x7E8, {0x22, 12, 13, 14, 15, 16, 17, 18});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    const std::vector<Rec> r = Records(n->pResponseFrames);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].start, 1u);
    EXPECT_EQ(r[0].single, 0u);
    EXPECT_EQ(r[1].data[0], 0x21);
    EXPECT_EQ(r[1].single, 0u);
    EXPECT_EQ(r[2], (Rec{0x7E0, {0x30, 0, 0}, 0, 0, 0, 1}));
    EXPECT_EQ(r[3].data[0], 0x22);
}

TEST_F(IsoResponseTest, FrameCountsOfFirstFrames)
{
    struct Case {
        uint32_t length;
        uint32_t frames;
    };
    // (A first frame announcing 7 bytes or fewer is no first frame: the dispatch ignores it.)
    for (const Case c : {Case{0x123, 42}, Case{20, 3}, Case{13, 2}, Case{14, 3}, Case{8, 2}, Case{0x7F, 19},
                         Case{4095, 586}}) {
        DiagRequestNode *n = Request(0x27);
        Echo(0x7E0, {0x02, 0x27, 0x01});
        Rx(0x7E8, FirstFrame(c.length, {0x67, 0x01, 0, 0, 0, 0}));
        EXPECT_EQ(n->nExpectedFrames, c.frames) << c.length;
        EXPECT_EQ(Records(n->pResponseFrames).size(), 1u) << c.length; // a length byte 0x7F is no negative response
    }
    EXPECT_EQ(isoresp::FramesOfMessage(6), 1u);
    EXPECT_EQ(isoresp::FramesOfMessage(7), 2u);
}

TEST_F(IsoResponseTest, AConsecutiveFrameCarrying7FIsStoredLikeAnyOther)
{
    DiagRequestNode *n = Request(0x27);
    Echo(0x7E0, {0x02, 0x27, 0x01});
    Rx(0x7E8, FirstFrame(13, {0x67, 0x01, 0, 0, 0, 0}));
    Echo(0x7E0, {0x30, 0, 0});
    Rx(0x7E8, {0x21, 0x7F, 0x27, 0x78, 0, 0, 0, 0});
    EXPECT_EQ(Records(n->pResponseFrames).size(), 3u);
    EXPECT_EQ(n->pResponseFramesTail->bNegative, 0u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
}

TEST_F(IsoResponseTest, AConsecutiveFrameBeforeAnyAnswerIsNotStored)
{
    DiagRequestNode *n = Request(0x27);
    Echo(0x7E0, {0x02, 0x27, 0x01});
    Rx(0x7E8, {0x21, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->nFrameCount2, 0u);
    // Sequence number 15 still sets the wrap mark though the frame is not stored.
    Rx(0x7E8, {0x2F, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_EQ(d->m_bFinalResponseSeen, 1u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    // Once the answer has begun its consecutive frames are stored.
    Rx(0x7E8, FirstFrame(13, {0x67, 0x01, 0, 0, 0, 0}));
    Rx(0x7E8, {0x21, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Records(n->pResponseFrames).size(), 2u);
    EXPECT_EQ(n->nFrameCount2, 2u);
}

TEST_F(IsoResponseTest, AResponsePendingEndsNothingAFinalNegativeEndsTheRequest)
{
    DiagRequestNode *n = Request(0x27);
    Echo(0x7E0, {0x02, 0x27, 0x01});
    Rx(0x7E8, {0x03, 0x7F, 0x22, 0x78}); // another service's
    EXPECT_EQ(n->pResponseFrames, nullptr);
    n->bActive = 1;
    Rx(0x7E8, {0x03, 0x7F, 0x27, 0x78});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_EQ(n->bActive, 0u);
    Rx(0x7E8, {0x03, 0x7F, 0x27, 0x35});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bActive, 0u);
    // Nothing after the final answer is the request's.
    Rx(0x7E8, {0x03, 0x67, 0x01, 0x00});
    EXPECT_EQ(Records(n->pResponseFrames),
              (std::vector<Rec>{{0x7E8, {0x03, 0x7F, 0x27, 0x78}, 1, 1, 1, 0},
                                {0x7E8, {0x03, 0x7F, 0x27, 0x35}, 1, 1, 1, 0}}));
    // The device link marks transport errors on such a record.
    EXPECT_EQ(n->pResponseFrames->bFirstNegativeResponse, 1u);
}

TEST_F(IsoResponseTest, SequenceNumberZeroIsTakenOnlyAfterAWrap)
{
    DiagRequestNode *n = Request(0x27);
    Echo(0x7E0, {0x02, 0x27, 0x01});
    Rx(0x7E8, FirstFrame(200, {0x67, 0x01, 0, 0, 0, 0}));
    Echo(0x7E0, {0x30, 0, 0});
    Rx(0x7E8, {0x20, 1, 1, 1, 1, 1, 1, 1}); // before any wrap: not a frame of this message
    EXPECT_EQ(n->nFrameCount2, 1u);
    for (uint8_t pci = 0x21; pci <= 0x2F; ++pci)
        Rx(0x7E8, {pci, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(d->m_bFinalResponseSeen, 1u);
    Rx(0x7E8, {0x20, 2, 2, 2, 2, 2, 2, 2});
    EXPECT_EQ(n->nFrameCount2, 17u);
    EXPECT_EQ(n->pResponseFramesTail->abData[0], 0x20);
    // The mark stays for later messages, until a launch clears it.
    DiagRequestNode *m = Request(0x27);
    Echo(0x7E0, {0x02, 0x27, 0x01});
    Rx(0x7E8, FirstFrame(20, {0x67, 0x01, 0, 0, 0, 0}));
    Rx(0x7E8, {0x20, 3, 3, 3, 3, 3, 3, 3});
    EXPECT_EQ(m->nFrameCount2, 2u);
}

TEST_F(IsoResponseTest, ASegmentedRequestIsFollowedThroughItsEchoesAndTheEcusFlowControl)
{
    DiagRequestNode *n = Request(0x27);
    Echo(0x7E0, {0x10, 0x0A, 0x27, 0x02, 1, 2, 3, 4});
    EXPECT_EQ(n->nExpectedFrames, 2u);
    EXPECT_EQ(n->nFrameCount, 1u);
    Rx(0x7E9, {0x30, 0, 0}); // not the ECU's
    Rx(0x7E8, {0x30, 0, 0});
    EXPECT_EQ(n->bActive, 0u);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Echo(0x7E0, {0x20, 5, 6, 7, 8, 0, 0, 0}); // sequence number 0 before a wrap
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Echo(0x7E0, {0x21, 5, 6, 7, 8, 0, 0, 0});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    const std::vector<Rec> r = Records(n->pRequestFrames);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].single, 1u);
    EXPECT_EQ(r[1], (Rec{0x7E8, {0x30, 0, 0}, 0, 0, 0, 1}));
    EXPECT_EQ(r[2].data[0], 0x21);
    EXPECT_EQ(r[2].single, 1u);
}

TEST_F(IsoResponseTest, MemoryServicesTakeTheirOwnSequenceZeroFrames)
{
    for (const uint8_t sid : {uint8_t(0x23), uint8_t(0x34), uint8_t(0x35)}) {
        DiagRequestNode *n = Request(sid);
        Echo(0x7E0, {0x10, 0x0A, sid, 0x11, 1, 2, 3, 4});
        Rx(0x7E8, {0x30, 0, 0});
        Echo(0x7E0, {0x20, 5, 6, 7, 8, 0, 0, 0});
        EXPECT_EQ(n->bWaitingForEcho, 0u) << int(sid);
    }
}

TEST_F(IsoResponseTest, FunctionalAnswersOfEveryEcuAreStoredAndTheRequestKeepsWaiting)
{
    DiagRequestNode *n = Request(0x27, 0x7DF, false);
    Echo(0x7DF, {0x02, 0x27, 0x01});
    ASSERT_NE(n->pRequestFrames, nullptr);
    Rx(0x7E8, {0x03, 0x67, 0x01, 0xAA});
    Rx(0x7E9, {0x03, 0x67, 0x01, 0xBB});
    Rx(0x900, {0x03, 0x67, 0x01, 0xCC}); // outside the response range
    EXPECT_EQ(Records(n->pResponseFrames).size(), 2u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    // The tester's flow control is taken only when the latest positive answer began with a first frame, here
    // not.
    Echo(0x7E2, {0x30, 0, 0});
    EXPECT_EQ(n->pResponseFramesTail->bFlowControl, 0u);
    // A segmented answer names its responder, and the tester's flow control for it is taken.
    Rx(0x7EA, FirstFrame(20, {0x67, 0x01, 0, 0, 0, 0}));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nFuncMultiFrameResponderId, 0x7EAu);
    Echo(0x7E2, {0x30, 0, 0});
    EXPECT_EQ(n->pResponseFramesTail->bFlowControl, 1u);
    // The next request ends the wait; there the tester's flow control to the responder's request identifier, in
    // the request range, is taken.
    DiagRequestNode *m = Request(0x27, 0x7DF, false);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    Echo(0x7DF, {0x02, 0x27, 0x01});
    Rx(0x7E9, FirstFrame(20, {0x67, 0x01, 0, 0, 0, 0}));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nFuncMultiFrameResponderId, 0x7E9u);
    Echo(0x900, {0x30, 0, 0}); // outside the request range
    EXPECT_EQ(m->pResponseFramesTail->bFlowControl, 0u);
    Echo(0x7E1, {0x30, 0, 0});
    EXPECT_EQ(m->pResponseFramesTail->bFlowControl, 1u);
    // Functional answers never complete by counting.
    Rx(0x7E9, {0x21, 0, 0, 0, 0, 0, 0, 0});
    Rx(0x7E9, {0x22, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(m->bAwaitResponse, 1u);
    EXPECT_EQ(m->nFrameCount2, 0u);
}

TEST_F(IsoResponseTest, TheFunctionalEchoCarriesTheExtendedAddressByteWhenItWasKept)
{
    struct Case {
        uint32_t useExt;
        uint32_t id;
        Bytes echo;
        bool stored;
    };
    const Case cases[] = {
        {0, 0x7DF, {0x02, 0x27, 0x01}, true},
        {0, 0x7DF, {0x03, 0xFE, 0x27, 0x01}, false},
        {1, 0x7DF, {0x03, 0xFE, 0x27, 0x01}, true},
        {0, 0x101, {0x03, 0xFE, 0x27, 0x01}, true},
        {1, 0x7DF, {0x10, 0x0A, 0xFE, 0x27, 0x01, 0, 0, 0}, true},
    };
    for (const Case &c : cases) {
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = c.useExt;
        DiagRequestNode *n = Request(0x27, c.id, false);
        Echo(c.id, c.echo);
        EXPECT_EQ(n->pRequestFrames != nullptr, c.stored) << c.useExt << " " << c.id;
    }
}

TEST_F(IsoResponseTest, ExtendedIdentifiersAreTestedByAddressAndTheFlowControlIdentifierComputed)
{
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
    d->m_strExtSourceAddr = QStringLiteral("18DB33F1");
    CISODiagSID27 *s = d->m_pISODiagSID27;
    s->m_bPhysicalAddressing = 1;
    DiagRequestNode *n = Request(0x27, 0x18DA10F1, true, 2);
    Echo(0x18DA10F1, {0x02, 0x27, 0x01});
    ASSERT_NE(n->pRequestFrames, nullptr);
    // A frame of another ECU: refused at once, nothing stored.
    uint8_t other[] = {0x03, 0x67, 0x01, 0x00};
    EXPECT_EQ(s->OnResponseFrame(n, 1, 0, 0x18DAF118, 4, other, 0), 0u);
    EXPECT_EQ(s->OnResponseFrame(n, 1, 0, 0x18DAF110, 2, other, 0), 1u); // addressed to this request
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_EQ(s->OnResponseFrame(nullptr, 1, 0, 0x18DAF110, 4, other, 0), 0u);
    Rx(0x18DAF110, FirstFrame(20, {0x67, 0x01, 0, 0, 0, 0}));
    // The two 11-bit fields of the answer's identifier exchanged.
    EXPECT_EQ(d->m_nExpectedRespId29, 0x18C8835Eu);
    Echo(0x18DA11F1, {0x30, 0, 0}); // to another ECU
    EXPECT_EQ(n->pResponseFramesTail->bFlowControl, 0u);
    Echo(0x18C8835E, {0x30, 0, 0});
    EXPECT_EQ(n->pResponseFramesTail->bFlowControl, 1u);
    Rx(0x18DAF110, {0x21, 0, 0, 0, 0, 0, 0, 0});
    Rx(0x18DAF110, {0x22, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(n->bAwaitResponse, 0u);
}

TEST_F(IsoResponseTest, CompareBytesByService)
{
    struct Case {
        uint8_t sid;
        Bytes request;
        Bytes answer;
        bool taken;
    };
    const Case cases[] = {
        {0x31, {0x31, 0x81, 0x02, 0x03}, {0x04, 0x71, 0x01, 0x02, 0x03}, true}, // bit 7 cleared on both sides
        {0x31, {0x31, 0x01, 0x02, 0x03}, {0x04, 0x71, 0x02, 0x02, 0x03}, false},
        {0x31, {0x31, 0x80, 0x02, 0x03}, {0x04, 0x71, 0x00, 0x02, 0x03}, true},
        {0x2C, {0x2C, 0x83, 0xF2, 0x00}, {0x04, 0x6C, 0x03, 0xF2, 0x00}, true},
        {0x36, {0x36, 0x05}, {0x02, 0x76, 0x05}, true},
        {0x36, {0x36, 0x05}, {0x02, 0x76, 0x85}, false}, // all eight bits
        {0x3D, {0x3D, 0x12, 0x00, 0x10, 0x01}, {0x04, 0x7D, 0x12, 0x00, 0x10}, true},
        {0x83, {0x83, 0x81}, {0x02, 0xC3, 0x81}, true},
        {0x85, {0x85, 0x02}, {0x02, 0xC5, 0x01}, false},
        {0x22, {0x22, 0xF1, 0x90}, {0x03, 0x62, 0x00, 0x00}, true}, // the response service byte alone
        {0x37, {0x37}, {0x01, 0x77}, true},
        {0x2F, {0x2F, 0x01, 0x00, 0x03}, {0x04, 0x6F, 0x01, 0x00, 0x03}, true},
        {0x2F, {0x2F, 0x01, 0x00, 0x03}, {0x04, 0x6F, 0x01, 0x01, 0x03}, false},
        {0x27, {0x27, 0x01}, {0x02, 0x67}, false}, // the compare byte is past the frame's end
    };
    CIsoDiagService *services[256] = {};
    services[0x31] = d->m_pISODiagSID31;
    services[0x2C] = d->m_pISODiagSID2C;
    services[0x36] = d->m_pISODiagSID36;
    services[0x3D] = d->m_pISODiagSID3D;
    services[0x83] = d->m_pISODiagSID83;
    services[0x85] = d->m_pISODiagSID85;
    services[0x22] = d->m_pISODiagSID22;
    services[0x37] = d->m_pISODiagSID37;
    services[0x2F] = d->m_pISODiagSID2F;
    services[0x27] = d->m_pISODiagSID27;
    for (const Case &c : cases) {
        services[c.sid]->m_abPhysReqBytes = c.request;
        DiagRequestNode *n = Request(c.sid);
        Echo(0x7E0, {uint8_t(c.request.size()), c.sid});
        Rx(0x7E8, c.answer);
        EXPECT_EQ(n->pResponseFrames != nullptr, c.taken) << std::hex << int(c.sid);
        // A first frame of the same start is judged alike.
        DiagRequestNode *m = Request(c.sid);
        Bytes ff = FirstFrame(20, Bytes(c.answer.begin() + 1, c.answer.end()));
        ff.resize(8, 0);
        Rx(0x7E8, ff);
        if (c.answer.size() > 2) {
            EXPECT_EQ(m->pResponseFrames != nullptr, c.taken) << std::hex << int(c.sid) << " first frame";
        }
    }
}

TEST_F(IsoResponseTest, OtherProtocolsAndServicesOfTheirOwnShapeStoreNothing)
{
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    DiagRequestNode *n = Request(0x27);
    Echo(0x7E0, {0x02, 0x27, 0x01});
    Rx(0x7E8, {0x03, 0x67, 0x01, 0x00});
    EXPECT_EQ(n->pRequestFrames, nullptr);
    EXPECT_EQ(n->pResponseFrames, nullptr);
    uint8_t f[] = {0x03, 0x67, 0x01, 0x00};
    EXPECT_EQ(d->m_pISODiagSID27->OnResponseFrame(n, 1, 0, 0x7E8, 4, f, 0), 1u);
    EXPECT_EQ(d->m_pISODiagSID27->OnResponseFrame(nullptr, 1, 0, 0x7E8, 4, f, 0), 0u);
}

TEST_F(IsoResponseTest, SessionControlTakesItsRequestAsOneFrame)
{
    d->m_pISODiagSID10->m_abPhysReqBytes = {0x10, 0x03};
    DiagRequestNode *n = Request(0x10);
    n->bActive = 1;
    Echo(0x7E0, {0x02, 0x10, 0x03});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bActive, 0u);
    Rx(0x7E8, {0x06, 0x50, 0x03, 0x00, 0x32, 0x01, 0xF4});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Records(n->pResponseFrames),
              (std::vector<Rec>{{0x7E8, {0x06, 0x50, 0x03, 0x00, 0x32, 0x01, 0xF4}, 1, 0, 1, 0}}));

    // Functional on 11 bits: the echo with the extended address byte at 2; no consecutive frame of the request is
    // kept; a segmented answer does not name its responder.
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 1;
    DiagRequestNode *m = Request(0x10, 0x7DF, false);
    Echo(0x7DF, {0x03, 0xFE, 0x10, 0x03});
    EXPECT_EQ(m->bWaitingForEcho, 0u);
    Echo(0x7DF, {0x21, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Records(m->pRequestFrames).size(), 1u);
    Rx(0x7E9, FirstFrame(20, {0x50, 0x03, 0, 0, 0, 0}));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nFuncMultiFrameResponderId, 0u);
    EXPECT_EQ(m->pResponseFrames->bMessageStart, 1u);
}

TEST_F(IsoResponseTest, SessionControlOnExtendedIdentifiersTakesTheTestersFlowControlAfterASingleFrame)
{
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
    d->m_pISODiagSID10->m_bPhysicalAddressing = 1;
    d->m_pISODiagSID10->m_abPhysReqBytes = {0x10, 0x03};
    d->m_pISODiagSID27->m_bPhysicalAddressing = 1;
    d->m_nExpectedRespId29 = 0x18DA10F1;
    for (const uint8_t sid : {uint8_t(0x10), uint8_t(0x27)}) {
        d->m_pISODiagSID27->m_abPhysReqBytes = {0x27, 0x03};
        DiagRequestNode *n = Request(sid, 0x18DA10F1, true, 2);
        Echo(0x18DA10F1, {0x02, sid, 0x03});
        Rx(0x18DAF110, {0x03, 0x7F, sid, 0x78});
        Echo(0x18DA10F1, {0x30, 0, 0});
        // Only DiagnosticSessionControl skips the test that the answer began with a first frame.
        EXPECT_EQ(n->pResponseFramesTail->bFlowControl, sid == 0x10 ? 1u : 0u) << int(sid);
    }
}

TEST_F(IsoResponseTest, EcuResetAndTesterPresentTakeTheirOwnAnswerInAnyForm)
{
    CISODiagSID11 *reset = d->m_pISODiagSID11;
    reset->m_bySubFunction = 0x01;
    DiagRequestNode *n = Request(0x11);
    Echo(0x7E0, {0x02, 0x11, 0x01});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    Rx(0x7E8, FirstFrame(20, {0x51, 0x02, 0, 0, 0, 0})); // a segmented answer of another reset type is not stored
    Rx(0x7E8, {0x21, 0, 0, 0, 0, 0, 0, 0});              // nor a consecutive frame of no answer
    Echo(0x7E0, {0x30, 0, 0});                           // nor the tester's flow control to none
    EXPECT_EQ(n->pResponseFrames, nullptr);
    Rx(0x7E8, {0x03, 0x7F, 0x11, 0x78});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Rx(0x7E8, {0x02, 0x51, 0x02}); // another reset type
    Rx(0x7E8, {0x02, 0x51, 0x01});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Records(n->pResponseFrames), (std::vector<Rec>{{0x7E8, {0x03, 0x7F, 0x11, 0x78}, 1, 1, 1, 0},
                                                             {0x7E8, {0x02, 0x51, 0x01}, 1, 0, 1, 0}}));

    CISODiagSID3E *tp = d->m_pISODiagSID3E;
    tp->m_bySubFunction = 0x00;
    DiagRequestNode *m = Request(0x3E);
    Echo(0x7E0, {0x02, 0x3E, 0x00});
    Rx(0x7E8, {0x02, 0x7E, 0x00});
    EXPECT_EQ(m->bAwaitResponse, 0u);
    EXPECT_EQ(Records(m->pResponseFrames).size(), 1u);

    // The own reset type's answer sent segmented: the first frame, the tester's flow control and both consecutive
    // frames; the last of them ends the request.
    DiagRequestNode *s = Request(0x11);
    Echo(0x7E0, {0x02, 0x11, 0x01});
    Rx(0x7E8, FirstFrame(20, {0x51, 0x01, 1, 2, 3, 4}));
    Echo(0x7E0, {0x30, 0, 0});
    Echo(0x7E1, {0x30, 0, 0}); // not the request's identifier
    Rx(0x7E8, {0x21, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(s->bAwaitResponse, 1u);
    Rx(0x7E8, {0x22, 12, 13, 14, 15, 16, 17, 18});
    EXPECT_EQ(s->bAwaitResponse, 0u);
    EXPECT_EQ(Records(s->pResponseFrames),
              (std::vector<Rec>{{0x7E8, FirstFrame(20, {0x51, 0x01, 1, 2, 3, 4}), 1, 0, 0, 0},
                                {0x7E0, {0x30, 0, 0}, 0, 0, 0, 1},
                                {0x7E8, {0x21, 5, 6, 7, 8, 9, 10, 11}, 0, 0, 0, 0},
                                {0x7E8, {0x22, 12, 13, 14, 15, 16, 17, 18}, 0, 0, 0, 0}}));
    EXPECT_EQ(answerseq::StateOf(*s, *s->pResponseFrames), answerseq::State::Whole);

    // A first frame that announces what a single frame carries is no first frame: it is ignored, and the single
    // frame after it is the answer.
    DiagRequestNode *bad = Request(0x3E);
    Echo(0x7E0, {0x02, 0x3E, 0x00});
    Rx(0x7E8, FirstFrame(2, {0x7E, 0x00, 0xAA, 0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(bad->bAwaitResponse, 1u);
    EXPECT_EQ(bad->pResponseFrames, nullptr);
    Rx(0x7E8, {0x02, 0x7E, 0x00});
    EXPECT_EQ(bad->bAwaitResponse, 0u);
    EXPECT_EQ(Records(bad->pResponseFrames), (std::vector<Rec>{{0x7E8, {0x02, 0x7E, 0x00}, 1, 0, 1, 0}}));
}

TEST_F(IsoResponseTest, TheSingleFrameEchoesLookForTheExtendedAddressByteByTheirOwnRule)
{
    // On 29 bits a functional ECUReset echo carries no extended address byte; a TesterPresent echo does when
    // "Use Ext. Add." is on.
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 1;
    d->m_pISODiagSID11->m_bySubFunction = 0x01;
    d->m_pISODiagSID3E->m_bySubFunction = 0x00;
    DiagRequestNode *reset = Request(0x11, 0x18DB33F1, false, 2);
    Echo(0x18DB33F1, {0x02, 0x11, 0x01});
    EXPECT_NE(reset->pRequestFrames, nullptr);
    DiagRequestNode *tp = Request(0x3E, 0x18DB33F1, false, 2);
    Echo(0x18DB33F1, {0x02, 0x3E, 0x00});
    EXPECT_EQ(tp->pRequestFrames, nullptr);
    Echo(0x18DB33F1, {0x03, 0xFE, 0x3E, 0x00});
    EXPECT_NE(tp->pRequestFrames, nullptr);
    EXPECT_EQ(tp->bWaitingForEcho, 0u);
}

namespace {
// The frames of a candump text log ("(time) can0 7EC#103E62..."), with their identifiers.
std::vector<std::pair<uint32_t, Bytes>> CandumpFrames(const QString &path)
{
    QFile f(path);
    std::vector<std::pair<uint32_t, Bytes>> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    static const QRegularExpression line(QStringLiteral(R"(^\(\S+\)\s+\S+\s+([0-9A-F]+)#([0-9A-F]*)$)"));
    while (!f.atEnd()) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(f.readLine()).trimmed());
        if (!m.hasMatch())
            continue;
        const QByteArray data = QByteArray::fromHex(m.captured(2).toLatin1());
        out.emplace_back(m.captured(1).toUInt(nullptr, 16), Bytes(data.begin(), data.end()));
    }
    return out;
}
} // namespace

TEST_F(IsoResponseTest, ARecordedSegmentedAnswerCompletesItsRequest)
{
    // A 62-byte answer to 22 01 01 from a vehicle's ECU on 0x7EC; the request and the tester's flow control on
    // 0x7E4 are not in the log and are added as their echoes.
    const auto frames = CandumpFrames(Data("css_kona_ev_uds_7EC_7BB.log"));
    ASSERT_FALSE(frames.empty());
    d->m_nUsdtRespId = 0x7EC;
    DiagRequestNode *n = Request(0x22, 0x7E4);
    Echo(0x7E4, {0x03, 0x22, 0x01, 0x01});
    size_t taken = 0;
    for (const auto &[id, data] : frames) {
        if (id != 0x7EC)
            continue;
        if (taken == 9)
            break;
        Rx(id, data);
        if (taken++ == 0)
            Echo(0x7E4, {0x30, 0x00, 0x00});
    }
    ASSERT_EQ(taken, 9u);
    EXPECT_EQ(n->nExpectedFrames, 9u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    const std::vector<Rec> r = Records(n->pResponseFrames);
    ASSERT_EQ(r.size(), 10u); // the first frame, the tester's flow control, eight consecutive frames
    EXPECT_EQ(r[0].data, (Bytes{0x10, 0x3E, 0x62, 0x01, 0x01, 0xFF, 0xF7, 0xE7}));
    EXPECT_EQ(r[1].flowControl, 1u);
    EXPECT_EQ(r[9].data[0], 0x28);
    EXPECT_EQ(n->pResponseFramesTail->abData[0], 0x28);
}

namespace {
// The frames of an ASC log ("  0.789091 2  200   Tx   d 8 02 10 81 ..."), with their identifiers.
std::vector<std::pair<uint32_t, Bytes>> AscFrames(const QString &path)
{
    QFile f(path);
    std::vector<std::pair<uint32_t, Bytes>> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    static const QRegularExpression line(
        QStringLiteral(R"(^\s*[0-9.]+\s+\d+\s+([0-9A-F]+)\s+(?:Tx|Rx)\s+d\s+(\d+)((?:\s+[0-9A-F]{2})*)\s*$)"));
    while (!f.atEnd()) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(f.readLine()));
        if (!m.hasMatch())
            continue;
        Bytes data;
        for (const QString &b : m.captured(3).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            data.push_back(uint8_t(b.toUInt(nullptr, 16)));
        out.emplace_back(m.captured(1).toUInt(nullptr, 16), data);
    }
    return out;
}
} // namespace

TEST_F(IsoResponseTest, ARecordedSessionChangeIsStored)
{
    // 02 10 81 on 0x200 answered 02 50 81 on 0x400: a session request with the positive answer suppressed that
    // the ECU answered all the same.
    const auto frames = AscFrames(Data("EngineDiagData.asc"));
    ASSERT_GE(frames.size(), 2u);
    ASSERT_EQ(frames[0].first, 0x200u);
    d->m_nUsdtRespId = 0x400;
    d->m_pISODiagSID10->m_abPhysReqBytes = {0x10, 0x81};
    DiagRequestNode *n = Request(0x10, 0x200);
    Echo(frames[0].first, frames[0].second);
    Rx(frames[1].first, frames[1].second);
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    ASSERT_EQ(Records(n->pResponseFrames).size(), 1u);
    EXPECT_EQ(n->pResponseFrames->abData[1], 0x50);
}

TEST_F(IsoResponseTest, EchoesOfFunctionalRequestsByIdentifierWidth)
{
    struct Case {
        const char *protocol;
        uint8_t sid;
        uint32_t useExt;
        uint32_t id;
        Bytes echo;
        bool stored;
    };
    const Case cases[] = {
        // 11 bits: a consecutive frame is never the request's first frame, nor kept for a functional request.
        {"CAN - STD", 0x27, 0, 0x7DF, {0x20, 0x27, 0x01}, false},
        {"CAN - STD", 0x27, 0, 0x7DF, {0x21, 0x27, 0x01}, false},
        // 29 bits: no extended address byte; the service byte after the protocol control byte or, in a first
        // frame, after its length byte.
        {"CAN - EXT", 0x27, 0, 0x18DB33F1, {0x02, 0x27, 0x01}, true},
        {"CAN - EXT", 0x27, 0, 0x18DB33F1, {0x10, 0x0A, 0x27, 0x01, 0, 0, 0, 0}, true},
        {"CAN - EXT", 0x27, 0, 0x18DB33F1, {0x03, 0xFE, 0x27, 0x01}, true},
        {"CAN - EXT", 0x27, 0, 0x18DB33F1, {0x03, 0xFE, 0x22, 0x27}, false},
        {"CAN - EXT", 0x27, 0, 0x18DB33F1, {0x02, 0xFE, 0x27}, false}, // the second form needs four bytes
        // The single-frame services on 11 bits.
        {"CAN - STD", 0x11, 0, 0x7DF, {0x02, 0x11, 0x01}, true},
        {"CAN - STD", 0x11, 0, 0x101, {0x03, 0xFE, 0x11, 0x01}, true},
        {"CAN - STD", 0x11, 0, 0x101, {0x02, 0x11, 0x01}, false},
        {"CAN - STD", 0x3E, 0, 0x7DF, {0x02, 0x3E, 0x00}, true},
        {"CAN - STD", 0x3E, 0, 0x101, {0x03, 0xFE, 0x3E, 0x00}, true},
        {"CAN - STD", 0x3E, 1, 0x7DF, {0x02, 0x3E, 0x00}, false},
    };
    d->m_pISODiagSID11->m_bySubFunction = 0x01;
    d->m_pISODiagSID3E->m_bySubFunction = 0x00;
    for (const Case &c : cases) {
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = c.useExt;
        DiagRequestNode *n = Request(c.sid, c.id, false, c.protocol[6] == 'S' ? 1 : 2);
        Echo(c.id, c.echo);
        EXPECT_EQ(n->pRequestFrames != nullptr, c.stored)
            << c.protocol << " " << std::hex << int(c.sid) << " " << c.id << " " << int(c.echo[0]);
    }
}

TEST_F(IsoResponseTest, TheIdentifierRangesIncludeTheirEnds)
{
    // Answers: the response range; the tester's flow control of a functional answer: the request range.
    struct Case {
        uint32_t answerId;
        uint32_t fcId;
        bool answerTaken;
        bool fcTaken;
    };
    const Case cases[] = {
        {0x7E8 - 0x7F, 0x7E0 - 0x7F, true, true},
        {0x7E8 + 0x7F, 0x7E0 + 0x7F, true, true},
        {0x7E8 - 0x80, 0x7E0 - 0x80, false, false},
        {0x7E8 + 0x80, 0x7E0 + 0x80, false, false},
    };
    for (const Case &c : cases) {
        DiagRequestNode *n = Request(0x27, 0x7DF, false);
        Echo(0x7DF, {0x02, 0x27, 0x01});
        Rx(c.answerId, FirstFrame(20, {0x67, 0x01, 0, 0, 0, 0}));
        EXPECT_EQ(n->pResponseFrames != nullptr, c.answerTaken) << std::hex << c.answerId;
        if (n->pResponseFrames == nullptr) {
            Rx(0x7E8, FirstFrame(20, {0x67, 0x01, 0, 0, 0, 0}));
        }
        Echo(c.fcId, {0x30, 0, 0});
        EXPECT_EQ(n->pResponseFramesTail->bFlowControl != 0, c.fcTaken) << std::hex << c.fcId;
    }
}

TEST_F(IsoResponseTest, OnlyDynamicDefinitionKeepsTheFlowControlIdentifierOnExtendedFirstFrames)
{
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
    for (CIsoDiagService *s : {static_cast<CIsoDiagService *>(d->m_pISODiagSID2C),
                               static_cast<CIsoDiagService *>(d->m_pISODiagSID27)}) {
        const uint8_t sid = s->Info().sid;
        s->m_bPhysicalAddressing = 1;
        s->m_abPhysReqBytes = {sid, 0x01};
        d->m_nExpectedRespId29 = 0x12345;
        DiagRequestNode *n = Request(sid, 0x18DA10F1, true, 2);
        Echo(0x18DA10F1, {0x02, sid, 0x01});
        Rx(0x18DAF110, FirstFrame(20, {uint8_t(sid + 0x40), 0x01, 0, 0, 0, 0}));
        ASSERT_NE(n->pResponseFrames, nullptr) << int(sid);
        EXPECT_EQ(d->m_nExpectedRespId29, sid == 0x2C ? 0x12345u : 0x18C8835Eu) << int(sid);
    }
}
