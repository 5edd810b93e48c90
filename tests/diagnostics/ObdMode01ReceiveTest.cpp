// How mode 01 files the frames of its requests and collects the supported-PID bitmaps of each ECU, the frames fed
// through the request list's dispatch as the device link hands them over.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdServices.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t kEcho = 2;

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

void PrintTo(const Rec &r, std::ostream *os)
{
    *os << std::hex << r.id << ":";
    for (uint8_t b : r.data)
        *os << " " << int(b);
    *os << " s" << r.start << " n" << r.negative << " 1f" << r.single << " fc" << r.flowControl;
}

std::vector<Rec> Records(const DiagFrameRecord *r)
{
    std::vector<Rec> out;
    for (; r != nullptr; r = r->pNext)
        out.push_back({r->nIdentifier, Bytes(r->abData, r->abData + r->nLength), r->bMessageStart, r->bNegative,
                       r->bSingleFrame, r->bFlowControl});
    return out;
}

class ObdMode01ReceiveTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        list = d->m_pRequestList;
        s = d->m_pISODiagSID1;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nUsdtRespId = 0x7E8;
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        DiagTest::TearDown();
    }
    DiagRequestNode *Request(uint32_t id, bool physical, uint8_t step = 0, uint32_t code = 1)
    {
        DiagRequestNode *n = list->AddRequest(0x01, code);
        n->nChannel = 1;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        n->nObdStep = step;
        return n;
    }
    void Rx(uint32_t id, Bytes data, uint8_t channel = 1)
    {
        list->OnDiagFrame(channel, 200, id, uint8_t(data.size()), data.data(), 0);
    }
    void Echo(uint32_t id, Bytes data) { list->OnDiagFrame(1, 100, id, uint8_t(data.size()), data.data(), kEcho); }
    ObdEcuRecord *Ecu(uint32_t id, uint8_t channel = 1)
    {
        CObdIdGroupList *g = s->IdGroups();
        return g->FindEcuInGroup(g->FindGroup(channel), id);
    }
    static Bytes Bitmap(const ObdEcuRecord *r, int group)
    {
        return Bytes(r->m_aEntries[group].abData, r->m_aEntries[group].abData + 4);
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList *list = nullptr;
    CISODiagSID1 *s = nullptr;
};

} // namespace

TEST_F(ObdMode01ReceiveTest, FunctionalBitmapsOfTwoEcusAreFiledUnderTheirRequestIdentifiers)
{
    DiagRequestNode *n = Request(0x7DF, false);
    Echo(0x7DF, {0x02, 0x01, 0x00, 0, 0, 0, 0, 0});
    Rx(0x7E8, {0x06, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13, 0x55});
    Rx(0x7E9, {0x06, 0x41, 0x00, 0x80, 0x00, 0x00, 0x01, 0x55});
    EXPECT_EQ(Records(n->pRequestFrames), (std::vector<Rec>{{0x7DF, {0x02, 0x01, 0x00, 0, 0, 0, 0, 0}, 0, 0, 1, 0}}));
    EXPECT_EQ(Records(n->pResponseFrames),
              (std::vector<Rec>{{0x7E8, {0x06, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13}, 1, 0, 1, 0},
                                {0x7E9, {0x06, 0x41, 0x00, 0x80, 0x00, 0x00, 0x01}, 1, 0, 1, 0}})); // fill cut
    EXPECT_EQ(n->bAwaitResponse, 1u); // further ECUs may answer
    EXPECT_EQ(n->bDone, 1u);
    ASSERT_NE(Ecu(0x7E0), nullptr);
    ASSERT_NE(Ecu(0x7E1), nullptr);
    EXPECT_EQ(Bitmap(Ecu(0x7E0), 0), (Bytes{0xBE, 0x1F, 0xA8, 0x13}));
    EXPECT_EQ(Bitmap(Ecu(0x7E1), 0), (Bytes{0x80, 0x00, 0x00, 0x01}));
    EXPECT_EQ(Ecu(0x7E0)->m_nO2SensorPid, 0x13);
    EXPECT_EQ(d->m_abObdModeAnswered[0][0][0], 1u);
    EXPECT_EQ(d->m_abObdModeAnswered[1][0][0], 0u);
    // Another channel, an identifier outside the answer range and a value answer's mode byte file nothing.
    Rx(0x7E8, {0x06, 0x41, 0x00, 1, 2, 3, 4}, 2);
    Rx(0x7F8, {0x06, 0x41, 0x00, 1, 2, 3, 4});
    Rx(0x7EA, {0x06, 0x42, 0x00, 1, 2, 3, 4});
    EXPECT_EQ(Records(n->pResponseFrames).size(), 2u); // 42 is no answer of mode 01
    EXPECT_EQ(s->IdGroups()->FindGroup(2), nullptr);
    EXPECT_EQ(d->m_abObdModeAnswered[0][1][0], 0u);
}

TEST_F(ObdMode01ReceiveTest, TheLayoutRule)
{
    struct Case {
        uint8_t third, fourth, layout;
    } cases[] = {{0xA8, 0x13, 0x13}, {0xA8, 0x08, 0x1D}, {0x00, 0x18, 0x1D}, {0x00, 0x00, 0x00}, {0x20, 0x00, 0x13}};
    for (const Case &c : cases) {
        ObdEcuRecord r;
        const uint8_t bitmap[4] = {0xBE, 0x1F, c.third, c.fourth};
        CISODiagSID1::ApplyLayoutRule(&r, bitmap);
        EXPECT_EQ(r.m_nO2SensorPid, c.layout) << int(c.third) << " " << int(c.fourth);
    }
}

TEST_F(ObdMode01ReceiveTest, TwoGroupsInTwoFramesLeaveTheFillBytesUnread)
{
    DiagRequestNode *n = Request(0x7DF, false);
    Rx(0x7E8, {0x10, 0x0B, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    ObdEcuRecord *e = Ecu(0x7E0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_nExpectedFrames, 2u);
    EXPECT_EQ(e->m_nLastFrameBytes, 5u);
    Rx(0x7E8, {0x21, 0x20, 0x80, 0x01, 0x02, 0x03, 0x40, 0xAA});
    EXPECT_EQ(Bitmap(e, 0), (Bytes{0xBE, 0x1F, 0xA8, 0x13}));
    EXPECT_EQ(Bitmap(e, 1), (Bytes{0x80, 0x01, 0x02, 0x03}));
    EXPECT_EQ(Bitmap(e, 2), (Bytes{0, 0, 0, 0})); // the fill byte 0x40 was not taken as a group
    EXPECT_EQ(e->m_nCurId, -1);
    EXPECT_EQ(Records(n->pResponseFrames).size(), 2u);
    EXPECT_EQ(n->pResponseFrames->pNext->bSingleFrame, 0u);
}

// A consecutive frame before the last carries seven message bytes, the group PID that starts in it included.
TEST_F(ObdMode01ReceiveTest, ThreeGroupsInThreeFramesReadEveryMessageByte)
{
    Request(0x7DF, false);
    Rx(0x7E8, {0x10, 0x10, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    ObdEcuRecord *e = Ecu(0x7E0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_nExpectedFrames, 3u);
    EXPECT_EQ(e->m_nLastFrameBytes, 3u);
    Rx(0x7E8, {0x21, 0x20, 0x81, 0x02, 0x03, 0x04, 0x40, 0xC5});
    Rx(0x7E8, {0x22, 0x06, 0x07, 0x09, 0x60, 0x55, 0x55, 0x55});
    EXPECT_EQ(Bitmap(e, 1), (Bytes{0x81, 0x02, 0x03, 0x04}));
    EXPECT_EQ(Bitmap(e, 2), (Bytes{0xC5, 0x06, 0x07, 0x09}));
    EXPECT_EQ(Bitmap(e, 3), (Bytes{0, 0, 0, 0})); // 0x60 is a fill byte
    EXPECT_EQ(e->m_nCurId, -1);
    EXPECT_EQ(e->m_bInvalid, 0u);
}

TEST_F(ObdMode01ReceiveTest, APhysicalAnswerOfThirteenBytesEndsAfterOneConsecutiveFrame)
{
    DiagRequestNode *n = Request(0x7E0, true);
    Echo(0x7E0, {0x02, 0x01, 0x00});
    Rx(0x7E8, {0x10, 0x0D, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    EXPECT_EQ(n->nExpectedFrames, 2u);
    EXPECT_EQ(n->nFrameCount2, 1u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_EQ(Ecu(0x7E0)->m_nLastFrameBytes, 7u);
    Rx(0x7E8, {0x21, 0x20, 0x80, 0x01, 0x02, 0x03, 0x40, 0x00});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Bitmap(Ecu(0x7E0), 1), (Bytes{0x80, 0x01, 0x02, 0x03}));
    // The last message byte starts group 0x40, whose bytes never come.
    EXPECT_EQ(Ecu(0x7E0)->m_nCurId, 0x40);
}

TEST_F(ObdMode01ReceiveTest, NegativeAnswersEndAPhysicalRequestUnlessPending)
{
    DiagRequestNode *n = Request(0x7E0, true);
    Rx(0x7E8, {0x03, 0x7F, 0x01, 0x78});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Rx(0x7E8, {0x03, 0x7F, 0x01, 0x12});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Records(n->pResponseFrames), (std::vector<Rec>{{0x7E8, {0x03, 0x7F, 0x01, 0x78}, 1, 1, 1, 0},
                                                             {0x7E8, {0x03, 0x7F, 0x01, 0x12}, 1, 1, 1, 0}}));
    EXPECT_EQ(d->m_abObdModeAnswered[0][0][0], 1u); // negative answers count as answers
}

TEST_F(ObdMode01ReceiveTest, TheEchoAndTheEchoedFlowControlAreFiled)
{
    DiagRequestNode *n = Request(0x7E0, true, 1);
    Echo(0x7E1, {0x02, 0x01, 0x0C}); // not the request's identifier
    EXPECT_EQ(n->pRequestFrames, nullptr);
    Echo(0x7E0, {0x02, 0x01, 0x0C});
    Rx(0x7E8, {0x10, 0x08, 0x41, 0x0C, 0x1A, 0xF8, 0x0D, 0x32});
    Echo(0x7E0, {0x30, 0x00, 0x00});
    Echo(0x123, {0x30, 0x00, 0x00}); // no diagnostic request identifier
    EXPECT_EQ(Records(n->pRequestFrames), (std::vector<Rec>{{0x7E0, {0x02, 0x01, 0x0C}, 0, 0, 1, 0}}));
    EXPECT_EQ(Records(n->pResponseFrames),
              (std::vector<Rec>{{0x7E8, {0x10, 0x08, 0x41, 0x0C, 0x1A, 0xF8, 0x0D, 0x32}, 1, 0, 0, 0},
                                {0x7E0, {0x30, 0x00, 0x00}, 0, 0, 0, 1}}));
    EXPECT_EQ(Bitmap(Ecu(0x7E0), 0), (Bytes{0, 0, 0, 0})); // a value answer collects no bitmap
}

TEST_F(ObdMode01ReceiveTest, AFlowControlOfTheAnsweringEcuIsFiledAndEndsTheTransfer)
{
    // No echo of the request seen: the transfer is still under way when the answer begins.
    DiagRequestNode *n = Request(0x7E0, true);
    Rx(0x7E8, {0x30, 0x00, 0x00}); // before any answer: nothing to belong to
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->bActive, 1u);
    Rx(0x7E8, {0x10, 0x0D, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    EXPECT_EQ(n->bActive, 1u);
    Rx(0x7E8, {0x30, 0x00, 0x00});
    EXPECT_EQ(n->bActive, 0u);
    Rx(0x7E8, {0x21, 0x20, 0x80, 0x01, 0x02, 0x03, 0x40, 0x00});
    EXPECT_EQ(Records(n->pResponseFrames),
              (std::vector<Rec>{{0x7E8, {0x10, 0x0D, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13}, 1, 0, 0, 0},
                                {0x7E8, {0x30, 0x00, 0x00}, 0, 0, 0, 1},
                                {0x7E8, {0x21, 0x20, 0x80, 0x01, 0x02, 0x03, 0x40, 0x00}, 0, 0, 0, 0}}));
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bDone, 1u);
}

TEST_F(ObdMode01ReceiveTest, ExtendedAnswersAreFiledUnderTheSwappedIdentifier)
{
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    Request(0x18DB33F1, false, 0, 2);
    Rx(0x18DAF110, {0x06, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    ASSERT_NE(Ecu(0x18DA10F1), nullptr);
    EXPECT_EQ(Bitmap(Ecu(0x18DA10F1), 0), (Bytes{0xBE, 0x1F, 0xA8, 0x13}));
    EXPECT_EQ(d->m_abObdModeAnswered[1][0][0], 1u);
    EXPECT_EQ(d->m_abObdModeAnswered[0][0][0], 0u);
}

TEST_F(ObdMode01ReceiveTest, ABadGroupPidDropsConsecutiveFramesUntilAValidOne)
{
    DiagRequestNode *n = Request(0x7DF, false);
    Rx(0x7E8, {0x10, 0x0B, 0x41, 0x05, 1, 2, 3, 4});
    ObdEcuRecord *e = Ecu(0x7E0);
    EXPECT_EQ(e->m_bInvalid, 1u);
    EXPECT_EQ(Bitmap(e, 0), (Bytes{0, 0, 0, 0}));
    Rx(0x7E8, {0x21, 0x20, 0x80, 0x01, 0x02, 0x03, 0, 0});
    EXPECT_EQ(Records(n->pResponseFrames).size(), 1u); // dropped without a record
    EXPECT_EQ(Bitmap(e, 1), (Bytes{0, 0, 0, 0}));
    Rx(0x7E8, {0x10, 0x0C, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    EXPECT_EQ(e->m_bInvalid, 0u);
    // Within a consecutive frame a byte that is no group marks the record, the next group clears it again.
    Rx(0x7E8, {0x21, 0x07, 0x20, 0x80, 0x01, 0x02, 0x03, 0});
    EXPECT_EQ(e->m_bInvalid, 0u);
    EXPECT_EQ(Bitmap(e, 1), (Bytes{0x80, 0x01, 0x02, 0x03}));
    EXPECT_EQ(Records(n->pResponseFrames).size(), 3u);
}

TEST_F(ObdMode01ReceiveTest, TheStepComesFromTheRequestFiledForNotTheCurrentOne)
{
    DiagRequestNode *n = Request(0x7DF, false, 0);
    DiagRequestNode *other = list->AddRequest(0x22, 1); // a later request of another service, not waiting
    other->nObdStep = 1;
    other->bAwaitResponse = 0;
    ASSERT_EQ(list->GetCurrent(), other);
    n->bAwaitResponse = 1;
    Rx(0x7E8, {0x06, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    ASSERT_NE(Ecu(0x7E0), nullptr);
    EXPECT_EQ(Bitmap(Ecu(0x7E0), 0), (Bytes{0xBE, 0x1F, 0xA8, 0x13}));
}

TEST_F(ObdMode01ReceiveTest, FramesNeverReadPastWhatTheyHold)
{
    DiagRequestNode *n = Request(0x7DF, false);
    // A first frame announcing 5 bytes is no first frame: ignored, it makes no ECU record and files nothing.
    Rx(0x7E8, {0x10, 0x05, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    EXPECT_EQ(Ecu(0x7E0), nullptr);
    EXPECT_EQ(n->pResponseFrames, nullptr);
    // A single frame claiming 15 bytes but carrying only the group and three bitmap bytes.
    Rx(0x7E9, {0x0F, 0x41, 0x00, 0xBE, 0x1F, 0xA8});
    EXPECT_EQ(Ecu(0x7E1)->m_bInvalid, 1u);
    EXPECT_EQ(Bitmap(Ecu(0x7E1), 0), (Bytes{0, 0, 0, 0}));
    // A J1850-style short answer over CAN: no bytes beyond the frame.
    Rx(0x7EA, {0x03, 0x41, 0x00});
    EXPECT_EQ(Ecu(0x7E2)->m_bInvalid, 1u);
    EXPECT_EQ(Records(n->pResponseFrames).size(), 2u);
}

TEST_F(ObdMode01ReceiveTest, J1850AnswersOfTwoEcusAndNegativeAnswers)
{
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    d->m_nFunctAddr = 0x686AF1;
    DiagRequestNode *n = Request(0x686AF1, false, 0, 4);
    Echo(0x686AF1, {0x01, 0x00});
    Rx(0x486B10, {0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    Rx(0x486B18, {0x41, 0x00, 0x80, 0x00, 0x00, 0x09});
    Rx(0x486B1A, {0x7F, 0x01, 0x12});
    Rx(0x416B10, {0x41, 0x00, 1, 2, 3, 4}); // the PWM priority while VPWM is configured
    EXPECT_EQ(Records(n->pRequestFrames), (std::vector<Rec>{{0x686AF1, {0x01, 0x00}, 0, 0, 1, 0}}));
    EXPECT_EQ(Records(n->pResponseFrames), (std::vector<Rec>{{0x486B10, {0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13}, 1, 0, 1, 0},
                                                             {0x486B18, {0x41, 0x00, 0x80, 0x00, 0x00, 0x09}, 1, 0, 1, 0},
                                                             {0x486B1A, {0x7F, 0x01, 0x12}, 1, 1, 1, 0}}));
    EXPECT_EQ(Bitmap(Ecu(0x486B08), 0), (Bytes{0xBE, 0x1F, 0xA8, 0x13}));
    EXPECT_EQ(Bitmap(Ecu(0x486B10), 0), (Bytes{0x80, 0x00, 0x00, 0x09}));
    EXPECT_EQ(Ecu(0x486B10)->m_nO2SensorPid, 0x1D);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_EQ(d->m_abObdModeAnswered[2][0][0], 1u);
}

TEST_F(ObdMode01ReceiveTest, ANullRequestIsRefused)
{
    uint8_t data[] = {0x06, 0x41, 0x00, 1, 2, 3, 4};
    EXPECT_EQ(s->OnResponseFrame(nullptr, 1, 0, 0x7E8, 7, data, 0), 0u);
    DiagRequestNode *n = Request(0x7DF, false);
    d->m_strDiagProtocol = QStringLiteral("LIN");
    EXPECT_EQ(s->OnResponseFrame(n, 1, 0, 0x7E8, 7, data, 0), 1u);
    EXPECT_EQ(n->pResponseFrames, nullptr);
}

TEST_F(ObdMode01ReceiveTest, J1850BoundsChannelsAndPhysicalRequests)
{
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    d->m_nFunctAddr = 0x686AF1;
    DiagRequestNode *n = Request(0x686AF1, false, 0, 4);
    Rx(0x486B10, {0x41, 0x00, 0xBE, 0x1F, 0xA8}); // one bitmap byte short
    EXPECT_EQ(Ecu(0x486B08)->m_bInvalid, 1u);
    EXPECT_EQ(Bitmap(Ecu(0x486B08), 0), (Bytes{0, 0, 0, 0}));
    Rx(0x486B18, {0x41, 0x00, 1, 2, 3, 4}, 2); // another channel
    EXPECT_EQ(s->IdGroups()->FindGroup(2), nullptr);
    n->bAwaitResponse = 0;
    Rx(0x486B18, {0x41, 0x00, 1, 2, 3, 4}); // no longer waiting
    EXPECT_EQ(Ecu(0x486B10), nullptr);
    EXPECT_EQ(Records(n->pResponseFrames).size(), 1u);
    // A physical request ends at its answer, a functional one waits on.
    DiagRequestNode *p = Request(0x686AF1, true, 0, 4);
    Rx(0x486B10, {0x41, 0x00, 1, 2, 3, 4});
    EXPECT_EQ(p->bAwaitResponse, 0u);
    DiagRequestNode *f = Request(0x686AF1, false, 0, 4);
    Rx(0x486B10, {0x41, 0x00, 1, 2, 3, 4});
    EXPECT_EQ(f->bAwaitResponse, 1u);
}

TEST_F(ObdMode01ReceiveTest, AStrayByteAtTheEndOfAConsecutiveFrameMarksTheRecord)
{
    Request(0x7DF, false);
    Rx(0x7E8, {0x10, 0x0C, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    Rx(0x7E8, {0x21, 0x20, 0x80, 0x01, 0x02, 0x03, 0x07, 0xAA});
    EXPECT_EQ(Bitmap(Ecu(0x7E0), 1), (Bytes{0x80, 0x01, 0x02, 0x03}));
    EXPECT_EQ(Ecu(0x7E0)->m_bInvalid, 1u);
}

TEST_F(ObdMode01ReceiveTest, OnlyASingleFrameCanBeNegative)
{
    DiagRequestNode *n = Request(0x7DF, false);
    // A first frame of 0x7F bytes.
    Rx(0x7E8, {0x10, 0x7F, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    EXPECT_EQ(Records(n->pResponseFrames),
              (std::vector<Rec>{{0x7E8, {0x10, 0x7F, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13}, 1, 0, 0, 0}}));
    EXPECT_EQ(Bitmap(Ecu(0x7E0), 0), (Bytes{0xBE, 0x1F, 0xA8, 0x13}));
}

TEST_F(ObdMode01ReceiveTest, TheStoredQueryHoldsAtMostTwentyThreeGroups)
{
    QByteArray cfg = "[ISO_DIAG_SID1]\nTesterPresent=1\nNumOfSupIds=30\n";
    for (int i = 0; i < 30; ++i)
        cfg += QByteArray("SupID") + QByteArray::number(i) + "=" + QByteArray::number((i % 8) * 0x20, 16) + "\n";
    WriteFile(QStringLiteral("a.cfg"), cfg);
    platform::PrivateProfile::ClearCache();
    s->LoadConfig(FilePath(QStringLiteral("a.cfg")));
    ASSERT_EQ(s->m_abSupReq.size(), 24u);
    EXPECT_EQ(s->m_abSupReq[0], 0x01);
    EXPECT_EQ(s->m_abSupReq[23], 0xC0); // SupID22
    EXPECT_EQ(s->m_bTesterPresent, 1u);
    WriteFile(QStringLiteral("b.cfg"), "[ISO_DIAG_SID1]\nNumOfSupIds=-1\nSupID0=20\n");
    platform::PrivateProfile::ClearCache();
    s->LoadConfig(FilePath(QStringLiteral("b.cfg")));
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x01}));
    EXPECT_EQ(s->m_bTesterPresent, 0u);
}

TEST_F(ObdMode01ReceiveTest, AShortConsecutiveFrameIsReadOnlyAsFarAsItGoes)
{
    Request(0x7DF, false);
    Rx(0x7E8, {0x10, 0x0C, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13});
    Rx(0x7E8, {0x21, 0x20, 0x80, 0x01});
    EXPECT_EQ(Bitmap(Ecu(0x7E0), 1), (Bytes{0x80, 0x01, 0, 0}));
}

TEST_F(ObdMode01ReceiveTest, ChannelTwelveIsNotedAsAnswered)
{
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    d->m_nFunctAddr = 0x686AF1;
    DiagRequestNode *n = Request(0x686AF1, false, 0, 4);
    n->nChannel = 12;
    Rx(0x486B10, {0x41, 0x00, 1, 2, 3, 4}, 12);
    EXPECT_EQ(d->m_abObdModeAnswered[2][11][0], 1u);
    EXPECT_NE(Ecu(0x486B08, 12), nullptr);
}

TEST_F(ObdMode01ReceiveTest, AnEchoedFrameIsNeverAnAnswer)
{
    // The device echoes what went out on the bus: an echo with an answer's identifier files nothing.
    DiagRequestNode *n = Request(0x7DF, false);
    const Bytes answer{0x06, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13, 0x55};
    Echo(0x7E8, answer);
    EXPECT_EQ(Records(n->pResponseFrames), std::vector<Rec>{});
    EXPECT_EQ(Records(n->pRequestFrames), std::vector<Rec>{});
    EXPECT_EQ(n->bDone, 0u);
    EXPECT_EQ(s->IdGroups()->FindGroup(1), nullptr);
    EXPECT_EQ(d->m_abObdModeAnswered[0][0][0], 0u);
    // The same frame received is the answer.
    Rx(0x7E8, answer);
    EXPECT_EQ(Records(n->pResponseFrames).size(), 1u);
    EXPECT_EQ(d->m_abObdModeAnswered[0][0][0], 1u);
}
