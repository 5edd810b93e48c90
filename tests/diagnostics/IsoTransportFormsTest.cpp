// The ISO 15765-2 forms a standard ECU and device use that the ISO 14229 handler must recognise: the tester's
// 29-bit flow control with target and source bytes exchanged, the positive answer after a response pending, the
// escape form of first frames of long messages and flow control frames with the wait and overflow statuses.
#include "IsoResponseSupport.h"

#include "diagnostics/DiagAnswerSequence.h"

#include "diagnostics/iso/IsoResponseHandler.h"
#include "diagnostics/iso/IsoServices.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Fixture for service 0x27 with the request bytes 27 01. The frames are fed by hand: Echo plays
// back what the tester sent, Rx plays what the ECU answered, and the tests then read the flags and
// frame chains of the request node.
class IsoTransportForms : public diag_test::IsoFrameTest {
protected:
    void SetUp() override
    {
        IsoFrameTest::SetUp();
        d->m_pISODiagSID27->m_abPhysReqBytes = {0x27, 0x01};
        // With zero here no computed 29-bit response identifier is known. The last part of the
        // first test depends on that: a flow control must not be accepted before a positive first
        // frame has arrived.
        d->m_nExpectedRespId29 = 0;
    }
    // Switches the handler to 29-bit identifiers. Physical addressing is set for service 0x27
    // alone, so a test that uses another service has to set it there itself, as the periodic test
    // does.
    void Ext29()
    {
        d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
        d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
        d->m_strExtSourceAddr = QStringLiteral("18DB33F1");
        d->m_pISODiagSID27->m_bPhysicalAddressing = 1;
    }
    // Adds up the flag itself instead of testing it, which works because bFlowControl is 0 or 1. A
    // null chain gives 0, so it can be called on a request that has stored no frame.
    static size_t FlowControls(const DiagFrameRecord *r)
    {
        size_t n = 0;
        for (; r != nullptr; r = r->pNext)
            n += r->bFlowControl;
        return n;
    }
};

// First frame in the 12-bit form: 0x014 is 20 bytes, of which six (67 01 1 2 3 4) travel here. The
// remaining 14 fill exactly two consecutive frames of seven.
const Bytes kFirst20{0x10, 0x14, 0x67, 0x01, 1, 2, 3, 4};

} // namespace

TEST_F(IsoTransportForms, TheTestersTwentyNineBitFlowControlIdentifiers)
{
    Ext29();
    struct Case {
        const char *name;
        uint32_t fcId;
        bool taken;
    };
    // The answer comes on 0x18DAF110. Exchanging its low bytes F1 and 10 gives 0x18DA10F1.
    // Exchanging its two low 11-bit fields, 0x35E and 0x110, under the unchanged top bits gives
    // 0x110 << 11 | 0x35E, so 0x18C8835E.
    const Case cases[] = {
        {"target and source of the answer exchanged", 0x18DA10F1, true},
        {"the answer's 11-bit fields exchanged", 0x18C8835E, true},
        {"another ECU", 0x18DA11F1, false},
        {"the answer's own identifier", 0x18DAF110, false},
        {"another priority", 0x14DA10F1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DiagRequestNode *n = Request(0x27, 0x18DA10F1);
        Echo(0x18DA10F1, {0x02, 0x27, 0x01});
        Rx(0x18DAF110, kFirst20);
        Echo(c.fcId, {0x30, 0, 0});
        // An accepted flow control is stored once among the response frames and clears bActive. A
        // rejected one must leave both as they were, so the two checks have to change together.
        EXPECT_EQ(FlowControls(n->pResponseFrames), c.taken ? 1u : 0u);
        EXPECT_EQ(n->bActive, c.taken ? 0u : 1u);
    }
    // Before any positive first frame only the computed identifier could be asked; none is known.
    DiagRequestNode *n = Request(0x27, 0x18DA10F1);
    Echo(0x18DA10F1, {0x02, 0x27, 0x01});
    Rx(0x18DAF110, {0x03, 0x7F, 0x27, 0x78});
    // This is the identifier the first case accepted. It is refused here because 7F 27 78 is a
    // negative answer with code 78, response pending, and begins no segmented message.
    Echo(0x18DA10F1, {0x30, 0, 0});
    EXPECT_EQ(FlowControls(n->pResponseFrames), 0u);
}

TEST_F(IsoTransportForms, TheFlowControlFollowsTheRecordThatBeganThePositiveAnswer)
{
    struct Case {
        const char *name;
        std::vector<Bytes> answers;
        bool taken;
    };
    // What counts is the record that began the positive answer, not the head of the chain. After a
    // pending the head is a single frame, and a check of the head alone would refuse the flow
    // control of the first two cases.
    const Case cases[] = {
        {"pending, then a first frame", {{0x03, 0x7F, 0x27, 0x78}, kFirst20}, true},
        {"two pendings, then a first frame", {{0x03, 0x7F, 0x27, 0x78}, {0x03, 0x7F, 0x27, 0x78}, kFirst20}, true},
        {"pending, then a single frame", {{0x03, 0x7F, 0x27, 0x78}, {0x03, 0x67, 0x01, 0}}, false},
        {"pending alone", {{0x03, 0x7F, 0x27, 0x78}}, false},
        {"a first frame", {kFirst20}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DiagRequestNode *n = Request(0x27);
        Echo(0x7E0, {0x02, 0x27, 0x01});
        for (const Bytes &a : c.answers)
            Rx(0x7E8, a);
        Echo(0x7E0, {0x30, 0, 0});
        EXPECT_EQ(FlowControls(n->pResponseFrames), c.taken ? 1u : 0u);
        // Six bytes of the first frame and two times seven make the announced 20, so the answer is
        // complete and nothing more is awaited. The cases without a first frame have no
        // consecutive frames to receive.
        if (c.taken) {
            Rx(0x7E8, {0x21, 5, 6, 7, 8, 9, 10, 11});
            Rx(0x7E8, {0x22, 12, 13, 14, 15, 16, 17, 18});
            EXPECT_EQ(n->bAwaitResponse, 0u);
        }
    }
}

// The roles are turned round here: the request is the segmented message, so the flow control comes
// from the ECU on 0x7E8 and belongs to pRequestFrames, not to the response chain.
TEST_F(IsoTransportForms, TheEcusWaitAndOverflowFramesDuringARequest)
{
    struct Case {
        const char *name;
        std::vector<uint8_t> statuses;
        size_t stored;
        uint32_t active;
    };
    const Case cases[] = {
        {"continue to send", {0x30}, 1, 0},
        {"two waits, then continue", {0x31, 0x31, 0x30}, 3, 0},
        {"a wait alone", {0x31}, 1, 1},
        {"overflow (the request ends with it)", {0x32}, 1, 0},
        {"reserved flow status 3 (the request ends with it)", {0x33}, 1, 0},
        {"reserved flow status 7", {0x37}, 1, 0},
        {"reserved flow status F", {0x3F}, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        d->m_pISODiagSID27->m_abPhysReqBytes = {0x27, 0x01};
        DiagRequestNode *n = Request(0x27);
        // Set by hand because the echo of the request's first frame is what the node has to be
        // waiting for. bActive is set again after that echo so that a later 0 can be put down to
        // the flow status.
        n->bWaitingForEcho = 1;
        // Length 0x00A is ten bytes: six are in this frame, and the last four, 5 to 8, come in the
        // consecutive frame sent at the end of the loop.
        Echo(0x7E0, {0x10, 0x0A, 0x27, 0x02, 1, 2, 3, 4});
        // Fatal on failure, because the walk below dereferences pRequestFrames without another
        // check.
        ASSERT_NE(n->pRequestFrames, nullptr);
        n->bActive = 1;
        for (uint8_t fs : c.statuses)
            Rx(0x7E8, {fs, 0, 0});
        // The refused and reserved statuses are stored as well as the waits: 31 31 30 leaves three
        // flow control records, 32 leaves one.
        EXPECT_EQ(FlowControls(n->pRequestFrames), c.stored);
        // The walk skips the head, which is the request's own first frame. The records behind it
        // are flow controls and must not pass for single-frame messages.
        for (const DiagFrameRecord *r = n->pRequestFrames->pNext; r != nullptr; r = r->pNext)
            EXPECT_EQ(r->bSingleFrame, 0u);
        EXPECT_EQ(n->bActive, c.active);
        // An overflow refuses the request, a reserved flow status ends it: nothing more of it is awaited.
        if (c.statuses.back() >= 0x32) {
            EXPECT_EQ(n->bWaitingForEcho, 0u);
            EXPECT_EQ(n->bAwaitResponse, 0u);
            // The two outcomes exclude each other: 0x32 alone counts as a refusal, and 0x33, 0x37
            // and 0x3F count as reserved.
            EXPECT_EQ(answerseq::Refused(*n), c.statuses.back() == 0x32);
            EXPECT_EQ(answerseq::ReservedFlowStatus(*n), c.statuses.back() > 0x32);
        }
        // The last consecutive frame ends the request side only after a "continue to send".
        Echo(0x7E0, {0x21, 5, 6, 7, 8, 9, 10, 0});
        // After a wait alone the consecutive frame must not end the request side, so the flag
        // stays 1. After overflow or a reserved status it was already 0 and the late frame must
        // not raise it again.
        EXPECT_EQ(n->bWaitingForEcho, c.active == 0 ? 0u : 1u);
    }
}

TEST_F(IsoTransportForms, TheTestersWaitDuringAnAnswerIsStoredAndEndsNothing)
{
    DiagRequestNode *n = Request(0x27);
    Echo(0x7E0, {0x02, 0x27, 0x01});
    Rx(0x7E8, kFirst20);
    Echo(0x7E0, {0x31, 0, 0});
    EXPECT_EQ(FlowControls(n->pResponseFrames), 1u);
    EXPECT_EQ(n->bActive, 1u);
    Rx(0x7E8, {0x21, 5, 6, 7, 8, 9, 10, 11});
    Rx(0x7E8, {0x22, 12, 13, 14, 15, 16, 17, 18});
    // All 20 bytes have arrived by now, yet the answer still counts as awaited, since the tester
    // has so far sent just a wait. The 30 that follows is what clears bActive.
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Echo(0x7E0, {0x30, 0, 0});
    EXPECT_EQ(FlowControls(n->pResponseFrames), 2u);
    EXPECT_EQ(n->bActive, 0u);
}

TEST_F(IsoTransportForms, EscapeFirstFrames)
{
    struct Case {
        const char *name;
        uint8_t sid;
        Bytes request;
        Bytes frame;
        bool taken;
        uint32_t frames;
    };
    // An escape first frame spends two bytes on the frame type and four on the length, so two data
    // bytes remain. 5,000 bytes leave 4,998, which is 714 consecutive frames of seven, 715 frames
    // with the first.
    const Case cases[] = {
        {"5,000 bytes", 0x22, {0x22, 0xF1, 0xA0}, {0x10, 0x00, 0x00, 0x00, 0x13, 0x88, 0x62, 0xF1}, true, 715},
        {"the longest length", 0x22, {0x22, 0xF1, 0xA0}, {0x10, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x62, 0xF1}, true,
         613566758},
        {"another response service byte", 0x22, {0x22, 0xF1, 0xA0}, {0x10, 0x00, 0, 0, 0x13, 0x88, 0x63, 0xF1}, false,
         0},
        {"the compare byte in the frame", 0x27, {0x27, 0x01}, {0x10, 0x00, 0, 0, 0x13, 0x88, 0x67, 0x01}, true, 715},
        // An escape first frame without its padding: the compare byte would be the next frame's.
        {"the compare byte past the frame", 0x27, {0x27, 0x01}, {0x10, 0x00, 0, 0, 0x13, 0x88, 0x67}, true, 715},
        {"a wrong compare byte", 0x27, {0x27, 0x01}, {0x10, 0x00, 0, 0, 0x13, 0x88, 0x67, 0x02}, false, 0},
        // Two compare bytes: the second one comes in the first consecutive frame.
        {"the first of two compare bytes", 0x2F, {0x2F, 0x01, 0x00, 0x03}, {0x10, 0, 0, 0, 0x13, 0x88, 0x6F, 0x01},
         true, 715},
        {"a wrong first of two", 0x2F, {0x2F, 0x01, 0x00, 0x03}, {0x10, 0, 0, 0, 0x13, 0x88, 0x6F, 0x02}, false, 0},
        // 10 00 without room for a 32-bit length is no first frame at all: ignored.
        {"too short for the length", 0x22, {0x22, 0xF1, 0xA0}, {0x10, 0x00, 0x62, 0xF1, 0xA0}, false, 0},
        // The escape form announcing what the 12-bit form carries: ignored too.
        {"an escape length of 4,095", 0x22, {0x22, 0xF1, 0xA0}, {0x10, 0x00, 0, 0, 0x0F, 0xFF, 0x62, 0xF1}, false, 0},
        {"an escape length of 4,096", 0x22, {0x22, 0xF1, 0xA0}, {0x10, 0x00, 0, 0, 0x10, 0x00, 0x62, 0xF1}, true, 586},
    };
    // Indexed by the service identifier of the case. Three entries are filled, so a case for
    // another service needs its entry here first, or the loop dereferences null.
    CIsoDiagService *services[256] = {};
    services[0x22] = d->m_pISODiagSID22;
    services[0x27] = d->m_pISODiagSID27;
    services[0x2F] = d->m_pISODiagSID2F;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        services[c.sid]->m_abPhysReqBytes = c.request;
        DiagRequestNode *n = Request(c.sid);
        Rx(0x7E8, c.frame);
        // A frame that is not taken must leave no record at all. Its frame count is not compared,
        // so the 0 in those cases is a filler.
        EXPECT_EQ(n->pResponseFrames != nullptr, c.taken);
        if (c.taken) {
            EXPECT_EQ(n->nExpectedFrames, c.frames);
            EXPECT_EQ(n->pResponseFrames->bMessageStart, 1u);
            EXPECT_EQ(n->pResponseFrames->bSingleFrame, 0u);
        }
    }
}

TEST_F(IsoTransportForms, AnEscapeAnswerCompletesWithItsLastFrame)
{
    d->m_pISODiagSID22->m_abPhysReqBytes = {0x22, 0xF1, 0xA0};
    DiagRequestNode *n = Request(0x22);
    // 4,100 bytes: 2 in the first frame, 585 full consecutive frames and one of 3.
    Rx(0x7E8, {0x10, 0x00, 0x00, 0x00, 0x10, 0x04, 0x62, 0xF1});
    Echo(0x7E0, {0x30, 0, 0});
    // The sequence number is four bits wide and wraps: frame 15 is 0x2F, frame 16 is 0x20, frame
    // 17 is 0x21. The closing frame 586 therefore carries 0x2A.
    for (uint32_t i = 1; i <= 585; ++i)
        Rx(0x7E8, {uint8_t(0x20 | (i & 0x0F)), 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(n->nExpectedFrames, 587u);
    // 586 of the 587 frames are in. The answer must stay open here, or its last three bytes would
    // be lost.
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Rx(0x7E8, {uint8_t(0x20 | (586 & 0x0F)), 1, 2, 3, 0xAA, 0xAA, 0xAA, 0xAA});
    EXPECT_EQ(n->nFrameCount2, 587u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
}

TEST_F(IsoTransportForms, FramesOfMessages)
{
    struct Case {
        uint32_t length, inFirst, frames;
    };
    // The count is one plus the bytes left after the first frame, divided by seven and rounded up:
    // 13 - 6 = 7 gives 2, 14 - 6 = 8 gives 3. For 0xFFFFFFFF, rounding up by adding 6 in 32 bits
    // would wrap past zero.
    const Case cases[] = {
        {6, 6, 1}, {7, 6, 2}, {13, 6, 2}, {14, 6, 3}, {20, 6, 3}, {4095, 6, 586},
        {2, 2, 1}, {3, 2, 2}, {9, 2, 2}, {10, 2, 3}, {5000, 2, 715}, {0xFFFFFFFF, 2, 613566758},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isoresp::FramesOfMessage(c.length, c.inFirst), c.frames) << c.length << " " << c.inFirst;
}

TEST_F(IsoTransportForms, APeriodicAnswerOnTwentyNineBitsTakesTheSwappedByteFlowControl)
{
    Ext29();
    CISODiagSID2A *s = d->m_pISODiagSID2A;
    // The identifier, the record flag and the response type are set before RebuildRequest, so that
    // the request can agree with the echoed bytes 2A 01 E2.
    s->Settings().Find("PeriodicRecordDataId")->text = QStringLiteral("E2");
    s->m_bRecordsInRequest = true;
    s->m_byResponseType = 1;
    s->RebuildRequest();
    s->m_bPhysicalAddressing = 1;
    for (const uint32_t fcId : {0x18DA10F1u, 0x18C8835Eu, 0x18DA11F1u}) {
        SCOPED_TRACE(fcId);
        DiagRequestNode *n = Request(0x2A, 0x18DA10F1);
        Echo(0x18DA10F1, {0x03, 0x2A, 0x01, 0xE2});
        Rx(0x18DAF110, {0x10, 0x14, 0x6A, 0xE2, 1, 1, 1, 1});
        Echo(fcId, {0x30, 0x00, 0x00});
        // Both exchanged forms of the answer's identifier are accepted, as for service 0x27. The
        // one with ECU byte 11 in place of 10 is not.
        EXPECT_EQ(FlowControls(n->pResponseFrames), fcId == 0x18DA11F1u ? 0u : 1u);
    }
}
