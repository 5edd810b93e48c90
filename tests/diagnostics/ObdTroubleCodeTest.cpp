// The trouble-code modes 03, 07, 0A and the clear mode 04: how their answer frames are filed on the request, and
// what their decoders make of the stored records for the response view.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;
// Passed as the last argument of OnDiagFrame for a frame the device itself sent; received frames
// pass 0 there.
constexpr uint32_t kEcho = 2;

// A value copy of one filed frame, so that a whole record chain can be compared with a literal
// list. Operator== compares each member, so a wrong flag fails a test just as a wrong byte does.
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

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Rec. A failed comparison then prints the frame and its flags instead of raw memory.
void PrintTo(const Rec &r, std::ostream *os)
{
    *os << std::hex << r.id << ":";
    // The cast to int matters: a uint8_t would be streamed as a character, not as a hexadecimal
    // number.
    for (uint8_t b : r.data)
        *os << " " << int(b);
    *os << " s" << r.start << " n" << r.negative << " 1f" << r.single << " fc" << r.flowControl;
}

// Walks the chain through pNext and copies nLength bytes of each record, so whatever lies in
// abData behind the frame does not take part in comparisons. A null head gives an empty list.
std::vector<Rec> Records(const DiagFrameRecord *r)
{
    std::vector<Rec> out;
    for (; r != nullptr; r = r->pNext)
        out.push_back({r->nIdentifier, Bytes(r->abData, r->abData + r->nLength), r->bMessageStart, r->bNegative,
                       r->bSingleFrame, r->bFlowControl});
    return out;
}

class ObdTroubleCodeTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the request list is fetched from the globals after it.
        // The globals are a singleton, so what is set below would carry over into later tests if
        // TearDown did not put it back.
        DiagTest::SetUp();
        list = d->m_pRequestList;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_nActiveDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nUsdtRespId = 0x7E8;
        d->m_nFunctAddr = 0x686AF1;
        // The decoders take no target argument. They write into the list registered here, which is
        // how their results reach dtcs.
        CViewMgr::GetInstance()->m_pObdDtcList = &dtcs;
    }
    void TearDown() override
    {
        // dtcs dies with the fixture while the view manager lives on, so the pointer has to be
        // cleared or it would dangle.
        CViewMgr::GetInstance()->m_pObdDtcList = nullptr;
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        DiagTest::TearDown();
    }
    // Adds a request for the mode and addresses it on channel 1, the channel that Rx and Echo use
    // by default. The physical flag decides whether an answer can end the request: a functional
    // one goes on waiting, since further ECUs may answer.
    DiagRequestNode *Request(uint8_t mode, uint32_t id, bool physical, uint32_t code = 1)
    {
        DiagRequestNode *n = list->AddRequest(mode, code);
        n->nChannel = 1;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        return n;
    }
    // Hands in a received frame the way the driver side would. The data is taken by value, so each
    // call owns a writable buffer for the pointer it passes on.
    void Rx(uint32_t id, Bytes data, uint8_t channel = 1)
    {
        list->OnDiagFrame(channel, 200, id, uint8_t(data.size()), data.data(), 0);
    }
    // Takes the same path as Rx and differs in the flag, so the request list has to tell its own
    // request from an answer by that flag.
    void Echo(uint32_t id, Bytes data) { list->OnDiagFrame(1, 100, id, uint8_t(data.size()), data.data(), kEcho); }
    // A stored record's 11 bytes: the frame, then zeros.
    static Bytes Stored(Bytes frame)
    {
        frame.resize(11, 0);
        return frame;
    }
    // The decoder gets no length, just a pointer to the 11 bytes, which is why the frame is padded
    // first. The kind is the high nibble of the control byte: 0x00 single, 0x10 first, 0x20
    // consecutive frame.
    void Decode(Bytes frame, uint8_t kind, uint32_t id = 0x7E8)
    {
        const Bytes b = Stored(std::move(frame));
        CObdTroubleCodeService::DecodeCanResponse(b.data(), id, kind);
    }
    // Copies n bytes whatever m_nBytesStored says, so a test can also look behind the stored codes
    // and check that zeros follow them.
    static Bytes Codes(const ObdDtcRecord *r, size_t n) { return Bytes(r->m_abData, r->m_abData + n); }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList *list = nullptr;
    CObdDtcRespList dtcs;
};

} // namespace

TEST_F(ObdTroubleCodeTest, TwoEcusInSingleFramesOnOneFunctionalRequest)
{
    DiagRequestNode *n = Request(0x03, 0x7DF, false);
    Echo(0x7DF, {0x01, 0x03});
    // The control byte 0x06 announces six bytes: the answer byte 0x43, the count 2 and two codes
    // of two bytes. The filed record therefore has 1 + 6 = 7 bytes, and the 0xAA padding is
    // dropped.
    Rx(0x7E8, {0x06, 0x43, 0x02, 0x03, 0x01, 0x04, 0x20, 0xAA});
    Rx(0x7E9, {0x04, 0x43, 0x01, 0x07, 0x00, 0xAA, 0xAA, 0xAA});
    // A value answer of another mode and an identifier outside the answer range are not this request's.
    Rx(0x7EA, {0x04, 0x47, 0x01, 0x07, 0x00});
    Rx(0x7F8, {0x04, 0x43, 0x01, 0x07, 0x00});
    EXPECT_EQ(Records(n->pRequestFrames), (std::vector<Rec>{{0x7DF, {0x01, 0x03}, 0, 0, 1, 0}}));
    EXPECT_EQ(Records(n->pResponseFrames),
              (std::vector<Rec>{{0x7E8, {0x06, 0x43, 0x02, 0x03, 0x01, 0x04, 0x20}, 1, 0, 1, 0},
                                {0x7E9, {0x04, 0x43, 0x01, 0x07, 0x00}, 1, 0, 1, 0}}));
    // The transfer of the request is over, with bDone 1 and bActive 0, yet it still awaits
    // answers: two ECUs have replied to a functional request and nothing tells whether a third
    // will.
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_EQ(n->bDone, 1u);
    EXPECT_EQ(n->bActive, 0u);
    // The filed records go on to the decoder in order of arrival, each under its own identifier,
    // so the two ECUs end up in separate DTC records.
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
        CObdTroubleCodeService::DecodeCanResponse(Stored(Bytes(r->abData, r->abData + 11)).data(), r->nIdentifier,
                                                  0x00);
    const ObdDtcRecord *a = dtcs.FindEcu(0x7E8);
    const ObdDtcRecord *b = dtcs.FindEcu(0x7E9);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The count comes from the byte after 0x43. Two codes give the four bytes 03 01 04 20; the
    // other ECU's single code gives two bytes.
    EXPECT_EQ(a->m_nItemCount, 2u);
    EXPECT_EQ(Codes(a, 4), (Bytes{0x03, 0x01, 0x04, 0x20}));
    EXPECT_EQ(b->m_nItemCount, 1u);
    EXPECT_EQ(b->m_nBytesStored, 2u);
}

TEST_F(ObdTroubleCodeTest, APhysicalSegmentedAnswerEndsWithItsLastFrame)
{
    // The last case leaves out the echo, so the request still counts as being sent when its answer
    // is complete. All frames are filed, but the last one does not end the wait.
    struct Case {
        const char *name;
        uint8_t mode;
        bool echoFirst;
        bool endsAfterLast;
    } cases[] = {{"mode 03, echo filed", 0x03, true, true},
                 {"mode 07", 0x07, true, true},
                 {"mode 0A", 0x0A, true, true},
                 {"echo still outstanding", 0x03, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may leave a request that is still waiting. It is removed so that the
        // frames of this case can reach the new request alone.
        list->RemoveAll();
        DiagRequestNode *n = Request(c.mode, 0x7E0, true);
        if (c.echoFirst)
            Echo(0x7E0, {0x01, c.mode});
        // The length 0x14 is 20 bytes: six in this frame, then 7 + 7 in two more, hence three
        // expected frames. Of the six, the answer byte and the count take two.
        Rx(0x7E8, {0x10, 0x14, uint8_t(c.mode + 0x40), 0x09, 1, 2, 3, 4});
        EXPECT_EQ(n->nExpectedFrames, 3u);
        EXPECT_EQ(n->nFrameCount2, 1u);
        // The device's flow control is echoed too (it also ends the transfer of the request).
        if (c.echoFirst)
            Echo(0x7E0, {0x30, 0x00, 0x00});
        // The second byte is 0x43, the same as a mode 03 answer byte. The control byte has to
        // decide: the frame is filed as a continuation, with neither the start nor the
        // single-frame flag.
        Rx(0x7E8, {0x21, 0x43, 6, 7, 8, 9, 10, 11});
        EXPECT_EQ(n->bAwaitResponse, 1u);
        Rx(0x7E8, {0x22, 12, 13, 14, 15, 16, 17, 18});
        EXPECT_EQ(n->bAwaitResponse, c.endsAfterLast ? 0u : 1u);
        const std::vector<Rec> r = Records(n->pResponseFrames);
        // With echoes the chain holds four records, because the flow control is filed among the
        // responses, between the first frame and the consecutive ones. Without echoes there are
        // three, so the first consecutive frame moves from index 2 to 1.
        ASSERT_EQ(r.size(), c.echoFirst ? 4u : 3u);
        EXPECT_EQ(r[0].start, 1u);
        EXPECT_EQ(r[0].single, 0u);
        EXPECT_EQ(r[1].flowControl, c.echoFirst ? 1u : 0u);
        EXPECT_EQ(r[c.echoFirst ? 2 : 1], (Rec{0x7E8, {0x21, 0x43, 6, 7, 8, 9, 10, 11}, 0, 0, 0, 0}));
    }
}

// The first frame's length is twelve bits, the control byte's low nibble above the second byte: an answer of 256
// bytes or more waits for every one of its frames and ends with the last.
TEST_F(ObdTroubleCodeTest, ALongPhysicalAnswerWaitsForEveryFrameOfItsTwelveBitLength)
{
    // For 0x104, which is 260, 254 bytes remain after the first frame; 254 / 7 rounds up to 37, so
    // 38 frames in all. Taking the low byte alone would give a length of 4. 0x0FF is the largest
    // length that fits into that byte.
    const struct {
        uint32_t length;
        uint32_t frames; // 6 bytes in the first frame, 7 in each further one
    } cases[] = {{0x104, 38}, {0x2A7, 98}, {0x0FF, 37}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        list->RemoveAll();
        DiagRequestNode *n = Request(0x03, 0x7E0, true);
        Echo(0x7E0, {0x01, 0x03});
        // The shift binds tighter than the or, so 0x104 becomes the bytes 0x11 0x04 and 0x2A7
        // becomes 0x12 0xA7.
        const Bytes first{uint8_t(0x10 | c.length >> 8), uint8_t(c.length), 0x43, 0x09, 1, 2, 3, 4};
        Rx(0x7E8, first);
        EXPECT_EQ(n->nExpectedFrames, c.frames);
        EXPECT_EQ(n->nFrameCount2, 1u);
        Echo(0x7E0, {0x30, 0x00, 0x00}); // the device's flow control ends the transfer of the request
        std::vector<Rec> expected{{0x7E8, first, 1, 0, 0, 0}, {0x7E0, {0x30, 0x00, 0x00}, 0, 0, 0, 1}};
        for (uint32_t i = 1; i < c.frames; ++i) {
            // Checked before each further frame, so a wait that ends too early is reported with
            // the frame at which it happened.
            EXPECT_EQ(n->bAwaitResponse, 1u) << "before frame " << i;
            // The sequence number has four bits and wraps from 0x2F to 0x20. The counter in the
            // next bytes makes each frame different, so a lost or swapped record shows up in the
            // comparison.
            Bytes next{uint8_t(0x20 | (i & 0x0F)), uint8_t(i), uint8_t(i >> 8), 0x33, 0x44, 0x55, 0x66, 0x77};
            Rx(0x7E8, next);
            // The last frame's record keeps the message's bytes, not the frame's padding.
            if (i + 1 == c.frames)
                next.resize(1 + c.length - 6 - 7 * (c.frames - 2));
            // For 0x104 the last record is cut to 1 + 260 - 6 - 7 * 36 = 3 bytes: the control byte
            // and the two bytes that still belong to the message.
            expected.push_back({0x7E8, next, 0, 0, 0, 0});
        }
        EXPECT_EQ(n->nFrameCount2, c.frames);
        EXPECT_EQ(n->bAwaitResponse, 0u);
        const std::vector<Rec> got = Records(n->pResponseFrames);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], expected[i]) << "record " << i;
    }
}

// A first frame announcing what a single frame carries is no first frame: ignored, as is a consecutive frame of
// no answer after it; the single frame after them is the answer.
TEST_F(ObdTroubleCodeTest, AFirstFrameTooShortForOneIsIgnored)
{
    DiagRequestNode *n = Request(0x03, 0x7E0, true);
    Echo(0x7E0, {0x01, 0x03});
    // Five bytes would fit into a single frame, which carries up to seven, so this first frame
    // opens no answer and the expected frame count stays 0.
    Rx(0x7E8, {0x10, 0x05, 0x43, 0x02, 1, 2, 3, 4});
    EXPECT_EQ(n->nExpectedFrames, 0u);
    // With no answer open there is nothing to continue, so this frame is not filed and the request
    // goes on waiting.
    Rx(0x7E8, {0x21, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_EQ(n->pResponseFrames, nullptr);
    Rx(0x7E8, {0x05, 0x43, 0x02, 1, 2, 3});
    EXPECT_EQ(Records(n->pResponseFrames).size(), 1u);
    EXPECT_EQ(n->pResponseFrames->abData[0], 0x05);
}

TEST_F(ObdTroubleCodeTest, WhatEachFrameKindFiles)
{
    // Each frame meets a fresh functional request, so the outcome depends on that frame and the
    // mode alone. The first frame with length byte 7F holds 0x7F where a negative answer has it
    // too; the control byte has to tell them apart.
    struct Case {
        const char *name;
        uint8_t mode;
        Bytes frame;
        bool filed;
    } cases[] = {
        {"mode 03 single frame", 0x03, {0x04, 0x43, 0x01, 0x01, 0x33}, true},
        {"mode 03 wrong answer byte", 0x03, {0x04, 0x44, 0x01, 0x01, 0x33}, false},
        {"mode 03 first frame", 0x03, {0x10, 0x0A, 0x43, 0x04, 1, 2, 3, 4}, true},
        {"mode 03 first frame of another mode", 0x03, {0x10, 0x0A, 0x47, 0x04, 1, 2, 3, 4}, false},
        {"mode 03 consecutive frame without an answer before it", 0x03, {0x21, 1, 2, 3, 4, 5, 6, 7}, false},
        {"mode 03 flow control without an answer before it", 0x03, {0x30, 0, 0}, false},
        {"mode 03 control byte 0x40", 0x03, {0x40, 0x43, 0x01}, false},
        {"mode 04 positive", 0x04, {0x01, 0x44}, true},
        {"mode 04 negative", 0x04, {0x03, 0x7F, 0x04, 0x22}, true},
        {"mode 04 negative of another mode", 0x04, {0x03, 0x7F, 0x03, 0x22}, false},
        {"mode 04 first frame", 0x04, {0x10, 0x0A, 0x44, 0x04, 1, 2, 3, 4}, false},
        {"mode 0A single frame", 0x0A, {0x02, 0x4A, 0x00}, true},
        {"a first frame whose length byte is 7F", 0x03, {0x10, 0x7F, 0x43, 0x3E, 1, 2, 3, 4}, true},
        {"a negative answer without its code", 0x03, {0x02, 0x7F, 0x03}, false},
        {"a negative answer", 0x03, {0x03, 0x7F, 0x03, 0x11}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        list->RemoveAll();
        // No echo is given here, so filing an answer does not depend on the echo having been seen.
        DiagRequestNode *n = Request(c.mode, 0x7DF, false);
        Rx(0x7E8, c.frame);
        EXPECT_EQ(Records(n->pResponseFrames).size(), c.filed ? 1u : 0u);
    }
    // Mode 04 ignores consecutive and flow-control frames even after its answer.
    list->RemoveAll();
    // Under mode 03 an answer that has begun lets later consecutive and flow-control frames be
    // filed. Mode 04 takes single frames, so its chain must still hold one record at the end.
    DiagRequestNode *n = Request(0x04, 0x7DF, false);
    Rx(0x7E8, {0x01, 0x44});
    Rx(0x7E8, {0x21, 1, 2, 3, 4, 5, 6, 7});
    Rx(0x7E8, {0x30, 0x00, 0x00});
    EXPECT_EQ(Records(n->pResponseFrames), (std::vector<Rec>{{0x7E8, {0x01, 0x44}, 1, 0, 1, 0}}));
}

TEST_F(ObdTroubleCodeTest, NegativeAnswersEndAPhysicalRequestUnlessPending)
{
    DiagRequestNode *n = Request(0x03, 0x7E0, true);
    // Code 0x78 means that the ECU has accepted the request and will answer later. The frame is
    // filed like other negative answers, but the wait must go on or the real answer would be lost.
    Rx(0x7E8, {0x03, 0x7F, 0x03, 0x78});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    // Any code other than pending would be final here; 0x12 ends the wait even though no echo was
    // filed, unlike the last frame of a segmented answer.
    Rx(0x7E8, {0x03, 0x7F, 0x03, 0x12});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Records(n->pResponseFrames), (std::vector<Rec>{{0x7E8, {0x03, 0x7F, 0x03, 0x78}, 1, 1, 1, 0},
                                                             {0x7E8, {0x03, 0x7F, 0x03, 0x12}, 1, 1, 1, 0}}));
    // After the end nothing more is taken.
    Rx(0x7E8, {0x04, 0x43, 0x01, 0x01, 0x33});
    EXPECT_EQ(Records(n->pResponseFrames).size(), 2u);
}

TEST_F(ObdTroubleCodeTest, J1850FilesOnlyPositiveAnswers)
{
    // On J1850 the frame has no control byte: the mode or answer byte comes first, and the three
    // header bytes travel in the identifier. TearDown restores the CAN protocol name.
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    d->m_nDiagChannel = d->m_nActiveDiagChannel = 8;
    DiagRequestNode *n = list->AddRequest(0x03, 4);
    n->nChannel = 8;
    n->nRequestId = 0x686AF1;
    n->bPhysical = 0;
    Bytes echo{0x03};
    list->OnDiagFrame(8, 100, 0x686AF1, 1, echo.data(), kEcho);
    // An echo is never an answer, whatever its header.
    Bytes echoed{0x43, 0x01, 0x03, 0x04, 0x20, 0x00, 0x00};
    list->OnDiagFrame(8, 100, 0x486B10, 7, echoed.data(), kEcho);
    // Compare the CAN modes, which file a negative answer: here the frame fits the channel and the
    // response header and still leaves no record.
    Bytes neg{0x7F, 0x03, 0x12};
    list->OnDiagFrame(8, 200, 0x486B10, 3, neg.data(), 0);
    Bytes pos{0x43, 0x01, 0x03, 0x04, 0x20, 0x00, 0x00};
    list->OnDiagFrame(8, 200, 0x486B10, 7, pos.data(), 0);
    Bytes other{0x43, 0x01, 0x03, 0x04, 0x20, 0x00, 0x00};
    list->OnDiagFrame(8, 200, 0x486A10, 7, other.data(), 0); // no response header
    list->OnDiagFrame(7, 200, 0x486B10, 7, pos.data(), 0);   // another channel
    EXPECT_EQ(Records(n->pRequestFrames), (std::vector<Rec>{{0x686AF1, {0x03}, 0, 0, 1, 0}}));
    EXPECT_EQ(Records(n->pResponseFrames),
              (std::vector<Rec>{{0x486B10, {0x43, 0x01, 0x03, 0x04, 0x20, 0x00, 0x00}, 1, 0, 1, 0}}));
    EXPECT_EQ(n->bAwaitResponse, 1u);
    // Called without a request node the service returns 0, even for a frame that it would
    // otherwise file.
    EXPECT_EQ(d->m_pISODiagSID3->OnResponseFrame(nullptr, 8, 0, 0x486B10, 7, pos.data(), 0), 0u);
}

TEST_F(ObdTroubleCodeTest, TheDecoders)
{
    // The columns after the frames are what the ECU's record must hold. The count is the one the
    // answer claims, so it can exceed the stored bytes: a claim of three codes in a six-byte
    // single frame stores 6 - 2 = 4 bytes.
    struct Case {
        const char *name;
        std::vector<std::pair<Bytes, uint8_t>> frames; // kind 0xFF: a J1850 answer
        // For L = 14, 14 - 6 = 8 bytes follow the first frame: one full frame and one byte, so
        // expected is 3 and lastBytes 1. For L = 20 the remainder of 14 / 7 is 0, which stands for
        // a full last frame. Single frames leave both at 0.
        uint32_t count, stored, expected, lastBytes;
        Bytes codes; // the first bytes of the record
    } cases[] = {
        {"one code in a single frame", {{{0x04, 0x43, 0x01, 0x01, 0x33}, 0x00}}, 1, 2, 0, 0, {0x01, 0x33, 0, 0}},
        {"three codes claimed by a single frame", {{{0x06, 0x43, 0x03, 1, 2, 3, 4}, 0x00}}, 3, 4, 0, 0, {1, 2, 3, 4, 0, 0}},
        {"a first frame of L = 20 and its two frames",
         {{{0x10, 0x14, 0x43, 0x09, 1, 2, 3, 4}, 0x10},
          {{0x21, 5, 6, 7, 8, 9, 10, 11}, 0x20},
          {{0x22, 12, 13, 14, 15, 16, 17, 18}, 0x20}},
         9, 18, 3, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"a first frame of L = 14: the last frame carries one byte",
         {{{0x10, 0x0E, 0x43, 0x06, 1, 2, 3, 4}, 0x10},
          {{0x21, 5, 6, 7, 8, 9, 10, 11}, 0x20},
          {{0x22, 12, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}, 0x20}},
         6, 12, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}},
        {"a multi-frame answer after a single frame starts at byte 0",
         {{{0x04, 0x43, 0x01, 0x0A, 0x0B}, 0x00}, {{0x10, 0x0A, 0x43, 0x04, 1, 2, 3, 4}, 0x10}},
         4, 4, 2, 4, {1, 2, 3, 4}},
        {"a J1850 answer: always three codes", {{{0x43, 0x01, 0x03, 0x04, 0x20, 0x00, 0x00}, 0xFF}}, 3, 6, 0, 0,
         {0x01, 0x03, 0x04, 0x20, 0, 0}},
        {"another frame kind decodes nothing", {{{0x04, 0x43, 0x01, 0x01, 0x33}, 0x30}}, 0, 0, 0, 0, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The list outlives each case, and a record left from the one before would mix its
        // counters with the new ones.
        dtcs.RemoveAll();
        for (const auto &[frame, kind] : c.frames) {
            if (kind == 0xFF)
                CObdTroubleCodeService::DecodeJ1850Response(Stored(frame).data(), 0x7E8);
            else
                Decode(frame, kind);
        }
        const ObdDtcRecord *r = dtcs.FindEcu(0x7E8);
        // A frame of an unhandled kind must not even create a record for its ECU, so the checks
        // below would have nothing to read.
        if (c.frames.front().second == 0x30) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_nItemCount, c.count);
        EXPECT_EQ(r->m_nBytesStored, c.stored);
        EXPECT_EQ(r->m_nExpectedFrames, c.expected);
        EXPECT_EQ(r->m_nLastFrameBytes, c.lastBytes);
        // Some expected lists are longer than the stored bytes. Their trailing zeros show that
        // padding such as 0xAA was not taken over.
        EXPECT_EQ(Codes(r, c.codes.size()), c.codes);
    }
    // Without an open response view nothing is decoded.
    CViewMgr::GetInstance()->m_pObdDtcList = nullptr;
    Decode({0x04, 0x43, 0x01, 0x01, 0x33}, 0x00, 0x7E9);
    CObdTroubleCodeService::DecodeJ1850Response(Stored({0x43, 1, 2, 3, 4, 5, 6}).data(), 0x486B10);
    // The list is registered again before the checks. It has no entry for either identifier, so
    // the two calls above created nothing.
    CViewMgr::GetInstance()->m_pObdDtcList = &dtcs;
    EXPECT_EQ(dtcs.FindEcu(0x7E9), nullptr);
    EXPECT_EQ(dtcs.FindEcu(0x486B10), nullptr);
}

TEST_F(ObdTroubleCodeTest, ARecordNeverHoldsMoreThanItsBuffer)
{
    // The length is 0xFFF = 4095, the largest that twelve bits can hold: 4089 bytes follow the
    // first frame, which take 585 consecutive frames, 586 in all.
    Decode({0x1F, 0xFF, 0x43, 0xFF, 1, 2, 3, 4}, 0x10);
    // 700 frames are more than the 585 announced, so the buffer limit has to stop the copying. The
    // sequence number here goes from 0x2F to 0x21, skipping 0x20, and the bytes are still stored
    // in order of arrival.
    for (int i = 0; i < 700; ++i)
        Decode({uint8_t(0x21 + i % 15), 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}, 0x20);
    const ObdDtcRecord *r = dtcs.FindEcu(0x7E8);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_nBytesStored, ObdDtcRecord::kDataSize);
    EXPECT_EQ(r->m_abData[4], 0x11);
    // 4 + 584 x 7 bytes, one of the announced last frame (L = 4095), then three of the first surplus frame.
    EXPECT_EQ(r->m_nExpectedFrames, 586u);
    // Bytes 0 to 4091 come from the first frame and 584 full ones. Index 4092 is the single byte
    // of the last announced frame; the surplus frame then fills 4093 to 4095 with 11 22 33, and
    // the rest of it is cut off.
    EXPECT_EQ(r->m_abData[4092], 0x11);
    EXPECT_EQ(r->m_abData[ObdDtcRecord::kDataSize - 1], 0x33);
}

TEST_F(ObdTroubleCodeTest, AShorterAnswerLeavesNoCodeOfTheLongerOne)
{
    Decode({0x10, 0x0A, 0x43, 0x04, 1, 2, 3, 4}, 0x10);
    Decode({0x21, 5, 6, 7, 8, 0xAA, 0xAA, 0xAA}, 0x20);
    Decode({0x04, 0x43, 0x03, 0x0A, 0x0B}, 0x00); // claims three codes, holds one
    // The count stays at the claimed three, so a reader of three codes looks at six bytes. The
    // four behind 0A 0B must be zero, or codes of the earlier answer would appear as new ones.
    const ObdDtcRecord *r = dtcs.FindEcu(0x7E8);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_nItemCount, 3u);
    EXPECT_EQ(Codes(r, 8), (Bytes{0x0A, 0x0B, 0, 0, 0, 0, 0, 0}));
    // A J1850 answer and a first frame restart the bytes the same way.
    Decode({0x10, 0x0A, 0x43, 0x04, 1, 2, 3, 4}, 0x10);
    Decode({0x21, 5, 6, 7, 8, 9, 10, 11}, 0x20);
    CObdTroubleCodeService::DecodeJ1850Response(Stored({0x43, 0x0C, 0x0D, 0, 0, 0, 0}).data(), 0x7E8);
    // The pointer fetched above is used again, because further answers of the same ECU go into its
    // existing record.
    EXPECT_EQ(Codes(r, 10), (Bytes{0x0C, 0x0D, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The frame claims one code, so its 0x55 and 0x66 lie behind the claimed codes and are not
    // kept.
    Decode({0x10, 0x0A, 0x43, 0x01, 0x0E, 0x0F, 0x55, 0x66}, 0x10);
    EXPECT_EQ(Codes(r, 8), (Bytes{0x0E, 0x0F, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ObdTroubleCodeTest, TheConfigurationSectionKeepsTheTesterPresentFlag)
{
    struct Case {
        CObdDiagService *service;
        const char *section;
    } cases[] = {{d->m_pISODiagSID3, "ISODiagSID03"},
                 {d->m_pISODiagSID4, "ISODiagSID04"},
                 {d->m_pISODiagSID7, "ISODiagSID07"},
                 {d->m_pISODiagSID0A, "ISODiagSID0A"}};
    const QString path = FilePath(QStringLiteral("t.cfg"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section);
        c.service->m_bTesterPresent = 1;
        c.service->SaveConfig(path);
        // The cached profile is dropped so that the check reads what SaveConfig put into the file.
        platform::PrivateProfile::ClearCache();
        EXPECT_EQ(platform::PrivateProfile(path).GetString(QString::fromLatin1(c.section),
                                                            QStringLiteral("TstrPrst"), QString()),
                  QStringLiteral("1"));
        // Flipped before loading, so the value 1 checked afterwards can come from the file alone.
        c.service->m_bTesterPresent = 0;
        c.service->LoadConfig(path);
        EXPECT_EQ(c.service->m_bTesterPresent, 1u);
        // The loaded request bytes start with the mode byte, and with no stored identifiers in the
        // section nothing follows it.
        EXPECT_EQ(c.service->m_abSupReq, (Bytes{c.service->Info().mode}));
    }
    // No key: tester present is off.
    WriteFile(QStringLiteral("none.cfg"), "[ISODiagSID03]\nOther=1\n");
    platform::PrivateProfile::ClearCache();
    d->m_pISODiagSID3->m_bTesterPresent = 1;
    d->m_pISODiagSID3->LoadConfig(FilePath(QStringLiteral("none.cfg")));
    EXPECT_EQ(d->m_pISODiagSID3->m_bTesterPresent, 0u);
}

// A configuration load starts both request records of every OBD mode afresh from the loaded setup: the channel,
// the physical or functional identifier, the length of a mode byte, no data left of an earlier request.
TEST_F(ObdTroubleCodeTest, ALoadStartsBothRequestRecordsFromTheLoadedSetup)
{
    // The section is empty, so the expected channel and identifiers can come from the globals
    // alone, not from the file.
    WriteFile(QStringLiteral("l.cfg"), "[ISOOBDReadDTC]\r\n");
    const struct {
        uint8_t channel;
        // One load with 11-bit and one with 29-bit identifiers. The second also shows that a load
        // replaces what an earlier one set.
        uint32_t physical, functional;
    } loads[] = {{3, 0x7E2, 0x7DF}, {5, 0x18DA11F1, 0x18DB33F1}};
    // The list type is spelled out so that the services are taken as pointers to their common
    // base; a bare braced list would need them all to have the same type.
    for (CCanDiagServs *s : std::initializer_list<CCanDiagServs *>{d->m_pISODiagSID1, d->m_pISODiagSID3,
                                                                   d->m_pISODiagSID4, d->m_pISODiagSID9}) {
        ASSERT_NE(s, nullptr);
        for (const auto &l : loads) {
            SCOPED_TRACE(testing::Message() << "channel " << int(l.channel));
            // What an earlier request left in the records.
            for (DiagRequestRecord *r : {&s->m_PhysicalRequest, &s->m_FunctionalRequest}) {
                r->nChannel = 9;
                r->nReserved = 0x55;
                r->nId = 0x123;
                r->nLength = 7;
                std::memset(r->abData, 0xA5, sizeof r->abData);
            }
            d->m_nDiagChannel = l.channel;
            d->m_nPhyslAddr = l.physical;
            d->m_nFunctAddr = l.functional;
            platform::PrivateProfile::ClearCache();
            s->LoadConfig(FilePath(QStringLiteral("l.cfg")));
            // The members are references to the service's own records, so the checks read the live
            // state. The lengths differ by design of the two records: 1 for the physical, 2 for
            // the functional one.
            const struct {
                const DiagRequestRecord &r;
                uint32_t id, length;
            } expected[] = {{s->m_PhysicalRequest, l.physical, 1}, {s->m_FunctionalRequest, l.functional, 2}};
            for (const auto &e : expected) {
                EXPECT_EQ(e.r.nChannel, l.channel);
                EXPECT_EQ(e.r.nReserved, 0u);
                EXPECT_EQ(e.r.nId, e.id);
                EXPECT_EQ(e.r.nLength, e.length);
                EXPECT_TRUE(std::all_of(std::begin(e.r.abData), std::end(e.r.abData), [](uint8_t b) { return b == 0; }));
            }
        }
    }
}

// The stored identifiers written as the section holds them and read back whole: the count in decimal, the test
// ids at the even places and the sensor numbers at the odd ones; a section that keeps no tester present flag
// loads with it off.
TEST_F(ObdTroubleCodeTest, TheStoredIdentifiersOfASectionAreWrittenAndReadBackWhole)
{
    const QString path = FilePath(QStringLiteral("ids.cfg"));
    // Mode 01: twelve identifiers, a count that reads differently in hexadecimal.
    CObdDiagService *m1 = d->m_pISODiagSID1;
    // The first byte is the mode, and twelve identifiers follow. Their count is written as 12 in
    // decimal; read as hexadecimal it would become 18. Identifier 11 is therefore byte 12 of the
    // vector, 0x51, and is written in hexadecimal as 51.
    const Bytes twelve{0x01, 0x00, 0x04, 0x05, 0x0C, 0x0D, 0x10, 0x11, 0x1F, 0x20, 0x2F, 0x40, 0x51};
    m1->m_abSupReq = twelve;
    QFile::remove(path);
    platform::PrivateProfile::ClearCache();
    m1->SaveConfig(path);
    platform::PrivateProfile::ClearCache();
    const platform::PrivateProfile ini(path);
    EXPECT_EQ(ini.GetString(QStringLiteral("ISO_DIAG_SID1"), QStringLiteral("NumOfSupIds"), QString()),
              QStringLiteral("12"));
    EXPECT_EQ(ini.GetString(QStringLiteral("ISO_DIAG_SID1"), QStringLiteral("SupID11"), QString()),
              QStringLiteral("51"));
    // Cut down to the mode byte, so the load has to rebuild all twelve identifiers from the file.
    m1->m_abSupReq = {0x01};
    m1->LoadConfig(path);
    EXPECT_EQ(m1->m_abSupReq, twelve);

    // Mode 05: test ids and sensor numbers alternate; the section has no tester present key.
    CObdDiagService *m5 = d->m_pJ1850DiagSID5;
    ASSERT_NE(m5, nullptr);
    // Behind the mode byte come two pairs of test id and sensor number: 01 with 11 and 02 with 12.
    const Bytes stored{0x05, 0x01, 0x11, 0x02, 0x12};
    m5->m_abSupReq = stored;
    QFile::remove(path);
    platform::PrivateProfile::ClearCache();
    m5->SaveConfig(path);
    platform::PrivateProfile::ClearCache();
    const platform::PrivateProfile five(path);
    // The number in a key is the position in the whole sequence, not a count per kind, so the
    // names alternate while the index runs from 0 to 3. Values are hexadecimal without a leading
    // zero: 0x01 is written as 1.
    const QStringList keys{"SupID0", "O2SensorNum1", "SupID2", "O2SensorNum3"};
    const QStringList values{"1", "11", "2", "12"};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(five.GetString(QStringLiteral("J1850_DIAG_SID5"), keys[i], QString()), values[i]) << keys[i].toStdString();
    // Position 1 holds a sensor number, so no test id key may exist under that index.
    EXPECT_TRUE(five.GetString(QStringLiteral("J1850_DIAG_SID5"), QStringLiteral("SupID1"), QString()).isEmpty());
    m5->m_abSupReq = {0x05};
    // Set beforehand so that the 0 checked below has to come from the load, which finds no such
    // key in the section.
    m5->m_bTesterPresent = 1;
    m5->LoadConfig(path);
    EXPECT_EQ(m5->m_abSupReq, stored);
    EXPECT_EQ(m5->m_bTesterPresent, 0u);
}
