// The sequence watch over segmented answers, frame by frame through the request list's dispatch: each consecutive
// frame must carry the next number; a wrong one breaks its answer off and the handler files no further frame of
// it; an answer still missing frames when its request ends is incomplete. Several ECUs are watched apart.
#include "IsoResponseSupport.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "platform/Clock.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

class IsoAnswerSequence : public diag_test::IsoFrameTest {
protected:
    DiagRequestNode *ReadVin(uint32_t id = 0x7E0, bool physical = true)
    {
        DiagRequestNode *n = Request(0x22, id, physical);
        Echo(id, {0x03, 0x22, 0xF1, 0x90});
        return n;
    }
    static Bytes Pcis(const DiagFrameRecord *r, uint32_t id)
    {
        Bytes out;
        for (; r != nullptr; r = r->pNext)
            if (r->nIdentifier == id)
                out.push_back(r->abData[0]);
        return out;
    }
    static const DiagFrameRecord *StartOf(const DiagRequestNode &n, uint32_t id)
    {
        for (const DiagFrameRecord *r = n.pResponseFrames; r != nullptr; r = r->pNext)
            if (r->nIdentifier == id && r->bMessageStart)
                return r;
        return nullptr;
    }
};

// 62 F1 90 and 17 bytes: a first frame and two consecutive frames 21 and 22.
const Bytes kFirst{0x10, 0x14, 0x62, 0xF1, 0x90, 'K', 'S', 'I'};

TEST_F(IsoAnswerSequence, EachConsecutiveFrameMustCarryTheNextNumber)
{
    const struct {
        const char *name;
        std::vector<Bytes> frames; // after the first frame and the tester's flow control
        Bytes stored;              // the answer's records on 7E8
        answerseq::State whileWaiting, atTheEnd;
        uint32_t waits;            // the request still waits for its answer
    } cases[] = {
        {"whole", {{0x21, 1, 2, 3, 4, 5, 6, 7}, {0x22, 1, 2, 3}}, {0x10, 0x21, 0x22},
         answerseq::State::Whole, answerseq::State::Whole, 0},
        {"second number skipped", {{0x21, 1, 2, 3, 4, 5, 6, 7}, {0x23, 1, 2, 3}, {0x22, 1, 2, 3}}, {0x10, 0x21},
         answerseq::State::BrokenOff, answerseq::State::BrokenOff, 0},
        {"first one twice", {{0x21, 1, 2, 3, 4, 5, 6, 7}, {0x21, 1, 2, 3, 4, 5, 6, 7}, {0x22, 1, 2, 3}},
         {0x10, 0x21}, answerseq::State::BrokenOff, answerseq::State::BrokenOff, 0},
        {"first one missing", {{0x22, 1, 2, 3}}, {0x10}, answerseq::State::BrokenOff, answerseq::State::BrokenOff,
         0},
        {"a control byte alone", {{0x21, 1, 2, 3, 4, 5, 6, 7}, {0x24}}, {0x10, 0x21}, answerseq::State::BrokenOff,
         answerseq::State::BrokenOff, 0},
        {"last one missing", {{0x21, 1, 2, 3, 4, 5, 6, 7}}, {0x10, 0x21}, answerseq::State::Open,
         answerseq::State::Incomplete, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DiagRequestNode *n = ReadVin();
        Rx(0x7E8, kFirst);
        Echo(0x7E0, {0x30, 0, 0});
        for (const Bytes &f : c.frames)
            Rx(0x7E8, f);
        EXPECT_EQ(Pcis(n->pResponseFrames, 0x7E8), c.stored);
        EXPECT_EQ(n->bAwaitResponse, c.waits);
        const DiagFrameRecord *start = StartOf(*n, 0x7E8);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(answerseq::StateOf(*n, *start), c.whileWaiting);
        EXPECT_EQ((start->nUsdtErrorBits & 0x02) != 0, c.whileWaiting == answerseq::State::BrokenOff);
        ReadVin(); // the next request ends this one
        EXPECT_EQ(answerseq::StateOf(*n, *start), c.atTheEnd);
        EXPECT_EQ(Pcis(n->pResponseFrames, 0x7E8), c.stored);
    }
}

// Sequence number 0 follows 15: an answer of 18 consecutive frames is whole.
TEST_F(IsoAnswerSequence, TheNumbersWrapFromFifteenToZero)
{
    DiagRequestNode *n = Request(0x22);
    Echo(0x7E0, {0x03, 0x22, 0xF1, 0x90});
    Rx(0x7E8, {0x10, 0x84, 0x62, 0xF1, 0x90, 0, 0, 0}); // 132 bytes: 6 + 18 x 7
    Echo(0x7E0, {0x30, 0, 0});
    for (int i = 1; i <= 18; ++i)
        Rx(0x7E8, {uint8_t(0x20 | (i & 0x0F)), 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Pcis(n->pResponseFrames, 0x7E8).size(), 19u);
    EXPECT_EQ(answerseq::StateOf(*n, *StartOf(*n, 0x7E8)), answerseq::State::Whole);
    EXPECT_EQ(n->bAwaitResponse, 0u);
}

// A first frame that announces what a single frame carries is no first frame: ignored, it is not stored and opens
// no watch, and the single frame after it is the answer, whole.
TEST_F(IsoAnswerSequence, AFirstFrameOfNoMoreThanASingleFrameCarriesIsIgnored)
{
    DiagRequestNode *n = Request(0x22);
    Echo(0x7E0, {0x03, 0x22, 0xF1, 0x90});
    Rx(0x7E8, {0x10, 0x06, 0x62, 0xF1, 0x90, 1, 2, 3});
    EXPECT_EQ(StartOf(*n, 0x7E8), nullptr);
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_TRUE(n->aAnswerWatches.empty());
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Rx(0x7E8, {0x06, 0x62, 0xF1, 0x90, 1, 2, 3});
    ASSERT_NE(StartOf(*n, 0x7E8), nullptr);
    EXPECT_EQ(Pcis(n->pResponseFrames, 0x7E8), (Bytes{0x06}));
    EXPECT_EQ(answerseq::StateOf(*n, *StartOf(*n, 0x7E8)), answerseq::State::Whole);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    // The escape form announcing 4,095 bytes or fewer is ignored too.
    DiagRequestNode *m = ReadVin();
    Rx(0x7E8, {0x10, 0x00, 0x00, 0x00, 0x0F, 0xFF, 0x62, 0xF1});
    EXPECT_EQ(m->pResponseFrames, nullptr);
}

// Two ECUs answer a functional request with their frames interleaved: one ECU's completed answer leaves the other
// watched, whose wrong number then breaks off its answer alone; the request goes on waiting for further ECUs.
TEST_F(IsoAnswerSequence, EachEcuOfAFunctionalRequestIsWatchedApart)
{
    DiagRequestNode *n = ReadVin(0x7DF, false);
    Rx(0x7E8, kFirst);
    Rx(0x7E9, kFirst);
    Rx(0x7E8, {0x21, 1, 2, 3, 4, 5, 6, 7});
    Rx(0x7E9, {0x21, 1, 2, 3, 4, 5, 6, 7});
    Rx(0x7E8, {0x22, 1, 2, 3});
    Rx(0x7E9, {0x23, 1, 2, 3});
    Rx(0x7E9, {0x22, 1, 2, 3});
    EXPECT_EQ(Pcis(n->pResponseFrames, 0x7E8), (Bytes{0x10, 0x21, 0x22}));
    EXPECT_EQ(Pcis(n->pResponseFrames, 0x7E9), (Bytes{0x10, 0x21}));
    EXPECT_EQ(answerseq::StateOf(*n, *StartOf(*n, 0x7E8)), answerseq::State::Whole);
    EXPECT_EQ(answerseq::StateOf(*n, *StartOf(*n, 0x7E9)), answerseq::State::BrokenOff);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    // A new answer of the broken-off ECU is watched afresh.
    Rx(0x7E9, kFirst);
    Rx(0x7E9, {0x21, 1, 2, 3, 4, 5, 6, 7});
    Rx(0x7E9, {0x22, 1, 2, 3});
    EXPECT_EQ(Pcis(n->pResponseFrames, 0x7E9), (Bytes{0x10, 0x21, 0x10, 0x21, 0x22}));
}

// The data gate of the views: a broken-off answer's records show no data, a later whole answer of the same ECU
// and a negative answer do.
TEST_F(IsoAnswerSequence, TheViewsShowNoDataOfABrokenOffAnswer)
{
    DiagRequestNode *n = ReadVin(0x7DF, false);
    Rx(0x7E8, kFirst);
    Rx(0x7E9, {0x03, 0x7F, 0x22, 0x31});
    Rx(0x7E8, {0x22, 1, 2, 3});
    Rx(0x7E8, kFirst);
    Rx(0x7E8, {0x21, 1, 2, 3, 4, 5, 6, 7});
    Rx(0x7E8, {0x22, 1, 2, 3});
    std::vector<bool> shown;
    answerseq::DataGate gate(*n);
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
        shown.push_back(gate.Shows(*r));
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(answerseq::FaultText(answerseq::State::Whole), QString());
    EXPECT_EQ(answerseq::FaultText(answerseq::State::Open), QStringLiteral(" Receiving: Answer Still Arriving"));
}

// The wait for the next consecutive frame, measured apart for each ECU answering a functional request: each
// frame starts its answer's wait afresh; an answer whose wait has passed is incomplete and takes no further
// frame, the other stays open; the timer runs again for the earliest wait left and stops with the last one.
// A functional request keeps waiting for other answers.
TEST_F(IsoAnswerSequence, EachAnswersWaitForItsNextFrameEndsItApart)
{
    platform::FakeClock clock{70000};
    answerseq::UseClock(&clock);
    platform::TimerHost &host = platform::TimerHost::Main();
    DiagRequestNode *n = ReadVin(0x7DF, false);
    Rx(0x7E8, kFirst);                        // 7E8 opens at 70000
    EXPECT_TRUE(host.IsTimerActive(answerseq::kTimerNextFrame));
    EXPECT_EQ(host.TimerInterval(answerseq::kTimerNextFrame), 1000);
    clock.advance(400);
    Rx(0x7E9, kFirst);                        // 7E9 opens at 70400
    clock.advance(300);
    Rx(0x7E8, {0x21, 1, 2, 3, 4, 5, 6, 7});   // 7E8's wait starts afresh at 70700
    clock.advance(699);                       // 71399: 7E9 has waited 999 ms
    host.Fire(answerseq::kTimerNextFrame);
    EXPECT_EQ(answerseq::StateOf(*n, *StartOf(*n, 0x7E9)), answerseq::State::Open);
    EXPECT_EQ(host.TimerInterval(answerseq::kTimerNextFrame), 1);
    clock.advance(1);                         // 71400
    host.Fire(answerseq::kTimerNextFrame);
    EXPECT_EQ(answerseq::StateOf(*n, *StartOf(*n, 0x7E9)), answerseq::State::Incomplete);
    EXPECT_EQ(answerseq::StateOf(*n, *StartOf(*n, 0x7E8)), answerseq::State::Open);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_EQ(host.TimerInterval(answerseq::kTimerNextFrame), 300);
    // A late frame of the ended answer is not filed; the other answer completes.
    Rx(0x7E9, {0x21, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Pcis(n->pResponseFrames, 0x7E9), (Bytes{0x10}));
    Rx(0x7E8, {0x22, 1, 2, 3});
    EXPECT_EQ(answerseq::StateOf(*n, *StartOf(*n, 0x7E8)), answerseq::State::Whole);
    clock.advance(5000);
    host.Fire(answerseq::kTimerNextFrame);
    EXPECT_FALSE(host.IsTimerActive(answerseq::kTimerNextFrame));
    EXPECT_EQ(answerseq::StateOf(*n, *StartOf(*n, 0x7E8)), answerseq::State::Whole);
    // The device's time-out names the answer it ends: another identifier's open answer stays open.
    DiagRequestNode *p = ReadVin(0x7E0, true);
    Rx(0x7E8, kFirst);
    answerseq::EndOnTransportTimeOut(*p, 0x7E9);
    EXPECT_EQ(answerseq::StateOf(*p, *StartOf(*p, 0x7E8)), answerseq::State::Open);
    EXPECT_EQ(p->bAwaitResponse, 1u);
    answerseq::EndOnTransportTimeOut(*p, 0x7E8);
    EXPECT_EQ(answerseq::StateOf(*p, *StartOf(*p, 0x7E8)), answerseq::State::Incomplete);
    EXPECT_EQ(p->bAwaitResponse, 0u);
    EXPECT_EQ(p->bActive, 0u);
    answerseq::UseClock(nullptr);
}

// The ECU's wait holds a segmented request's transfer: each wait, and the "continue to send" after them, gives the
// transfer the wait once more (the timer due when the earliest held transfer's wait ends); the request's next frame
// ends the hold. A transfer held longer than the wait ends its request as failed: the ECU kept asking to wait.
TEST_F(IsoAnswerSequence, TheEcusWaitHoldsTheTransferForTheWaitOnly)
{
    platform::FakeClock clock{70000};
    answerseq::UseClock(&clock);
    platform::TimerHost &host = platform::TimerHost::Main();
    const Bytes longRead{0x10, 0x09, 0x22, 0xF1, 0x90, 0xF1, 0x8C, 0xF1};
    auto ecu = [&](Bytes data) {
        // A frame flag other than the echo's does not make the frame the tester's own.
        d->m_pRequestList->OnDiagFrame(1, 200, 0x7E8, uint8_t(data.size()), data.data(), 0x04);
    };
    DiagRequestNode *n = Request(0x22);
    Echo(0x7E0, longRead);
    EXPECT_EQ(n->bTransferHeld, 0u);
    ecu({0x31, 0x00, 0x00});
    EXPECT_EQ(n->bTransferHeld, 1u);
    EXPECT_EQ(host.TimerInterval(answerseq::kTimerNextFrame), 1000);
    clock.advance(600);
    ecu({0x31, 0x00, 0x00}); // the wait starts afresh
    clock.advance(999);
    host.Fire(answerseq::kTimerNextFrame);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    EXPECT_EQ(host.TimerInterval(answerseq::kTimerNextFrame), 1);
    ecu({0x30, 0x00, 0x00}); // the continue: the request's next frame must follow within the wait
    EXPECT_EQ(n->bTransferHeld, 1u);
    clock.advance(999);
    host.Fire(answerseq::kTimerNextFrame);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Echo(0x7E0, {0x21, 0x8C, 0xF1, 0x87});
    EXPECT_EQ(n->bTransferHeld, 0u);
    clock.advance(5000);
    host.Fire(answerseq::kTimerNextFrame);
    EXPECT_FALSE(host.IsTimerActive(answerseq::kTimerNextFrame));
    EXPECT_FALSE(answerseq::KeptWaiting(*n));
    EXPECT_EQ(answerseq::RequestFaultText(*n), QString());
    // A "continue to send" alone holds nothing.
    DiagRequestNode *p = Request(0x22);
    Echo(0x7E0, longRead);
    ecu({0x30, 0x00, 0x00});
    EXPECT_EQ(p->bTransferHeld, 0u);

    DiagRequestNode *m = Request(0x22);
    Echo(0x7E0, longRead);
    ecu({0x31, 0x00, 0x00});
    clock.advance(1000);
    host.Fire(answerseq::kTimerNextFrame);
    EXPECT_EQ(m->bWaitingForEcho, 0u);
    EXPECT_EQ(m->bAwaitResponse, 0u);
    EXPECT_EQ(m->bActive, 0u);
    EXPECT_TRUE(answerseq::KeptWaiting(*m));
    EXPECT_EQ(answerseq::RequestFaultText(*m), answerseq::KeptWaitingText());
    EXPECT_FALSE(host.IsTimerActive(answerseq::kTimerNextFrame));
    answerseq::UseClock(nullptr);
}

// The first frames no conforming sender sends: one announcing what a single frame carries, in either form.
TEST(AnswerSequenceForms, AFirstFrameOfASingleFramesLengthIsMalformed)
{
    const struct {
        Bytes frame;
        bool malformed;
    } cases[] = {{{0x10, 0x07, 1, 2, 3, 4, 5, 6}, true},
                 {{0x10, 0x08, 1, 2, 3, 4, 5, 6}, false},
                 {{0x10, 0x01, 1, 2, 3, 4, 5, 6}, true},
                 {{0x11, 0x00, 1, 2, 3, 4, 5, 6}, false}, // 256 bytes
                 {{0x10, 0x00, 0x00, 0x00, 0x0F, 0xFF, 1, 2}, true},
                 {{0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 1, 2}, false},
                 {{0x10, 0x00, 0x01, 0x00, 0x00, 0x00, 1, 2}, false},
                 {{0x10, 0x00, 0x00, 0x00, 0x10}, true}, // an escape form without its whole length
                 {{0x10}, false},
                 {{0x07, 0x62, 0xF1, 0x90, 1, 2, 3, 4}, false},
                 {{0x21, 0x00, 1, 2, 3, 4, 5, 6}, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.frame));
        EXPECT_EQ(answerseq::MalformedFirstFrame(c.frame.data(), uint8_t(c.frame.size())), c.malformed);
    }
    EXPECT_FALSE(answerseq::MalformedFirstFrame(nullptr, 8));
}

} // namespace
