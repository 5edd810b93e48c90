// The order the response view and the saved log walk a request's response records in: each answering ECU's
// records together in arrival order, the ECUs in the order of their first record, the tester's flow control with
// the answer whose first frame it answered.
#include "diagnostics/DiagAnswerOrder.h"
#include "diagnostics/DiagRequestList.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// A record as the handlers store it: 'F' first frame, 'C' consecutive frame, 'S' single frame, 'N' negative,
// 'W' the tester's flow control, 'U' unfilled.
struct Rec {
    char kind;
    uint32_t id;
};

struct OrderCase {
    const char *name;
    std::vector<Rec> arrival;
    std::vector<size_t> shown; // indexes into arrival
};

class AnswerOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(AnswerOrder, GroupsTheRecordsByEcu)
{
    const OrderCase &c = GetParam();
    std::deque<DiagFrameRecord> records;
    DiagFrameRecord *head = nullptr, *tail = nullptr;
    for (const Rec &r : c.arrival) {
        DiagFrameRecord &f = records.emplace_back();
        const uint8_t data[3] = {uint8_t(r.kind == 'F' ? 0x10 : r.kind == 'C' ? 0x21 : r.kind == 'W' ? 0x30 : 0x03),
                                 0x14, 0x62};
        if (r.kind != 'U')
            f.Fill(r.id, 3, data);
        f.bMessageStart = r.kind == 'F' || r.kind == 'S' || r.kind == 'N' ? 1 : 0;
        f.bSingleFrame = r.kind == 'S' || r.kind == 'N' ? 1 : 0;
        f.bNegative = r.kind == 'N' ? 1 : 0;
        f.bFlowControl = r.kind == 'W' ? 1 : 0;
        (tail != nullptr ? tail->pNext : head) = &f;
        tail = &f;
    }
    std::vector<size_t> shown;
    for (const DiagFrameRecord *r : answerorder::ByEcu(head))
        for (size_t i = 0; i < records.size(); ++i)
            if (&records[i] == r)
                shown.push_back(i);
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerOrder,
    ::testing::Values(
        OrderCase{"NoRecords", {}, {}},
        OrderCase{"OneEcu", {{'F', 0x7E8}, {'W', 0x7E0}, {'C', 0x7E8}, {'C', 0x7E8}}, {0, 1, 2, 3}},
        OrderCase{"TwoEcusInterleaved",
                  {{'F', 0x7E8}, {'W', 0x7E0}, {'F', 0x7E9}, {'C', 0x7E8}, {'W', 0x7E1}, {'C', 0x7E9}, {'C', 0x7E8},
                   {'C', 0x7E9}},
                  {0, 1, 3, 6, 2, 4, 5, 7}},
        // Both first frames before either flow control, the flow controls in the other order: each goes with the
        // answer its identifier pairs with.
        OrderCase{"FlowControlsPairedByIdentifier",
                  {{'F', 0x7E8}, {'F', 0x7E9}, {'W', 0x7E1}, {'W', 0x7E0}, {'C', 0x7E9}, {'C', 0x7E8}},
                  {0, 3, 5, 1, 2, 4}},
        OrderCase{"PairsOfTheOtherRange",
                  {{'F', 0x643}, {'F', 0x644}, {'W', 0x244}, {'W', 0x243}},
                  {0, 3, 1, 2}},
        OrderCase{"TwentyNineBitsTargetAndSourceExchanged",
                  {{'F', 0x18DAF110}, {'F', 0x18DAF118}, {'W', 0x18DA18F1}, {'C', 0x18DAF118}, {'W', 0x18DA10F1},
                   {'C', 0x18DAF110}},
                  {0, 4, 5, 1, 2, 3}},
        // Identifiers that pair with neither: the earliest answer still waiting for its flow control takes it.
        OrderCase{"UnpairedFlowControlsGoInTurn",
                  {{'F', 0x600}, {'F', 0x601}, {'W', 0x123}, {'W', 0x124}, {'C', 0x601}, {'C', 0x600}},
                  {0, 2, 5, 1, 3, 4}},
        // A second first frame of one ECU waits for a flow control of its own.
        OrderCase{"EachFirstFrameTakesOneFlowControl",
                  {{'F', 0x7E8}, {'W', 0x7E0}, {'C', 0x7E8}, {'F', 0x7E9}, {'F', 0x7E8}, {'W', 0x7E0}, {'W', 0x7E1}},
                  {0, 1, 2, 4, 5, 3, 6}},
        OrderCase{"PendingThenAnswerOfOneEcuAroundAnother",
                  {{'N', 0x7E8}, {'S', 0x7E9}, {'S', 0x7E8}},
                  {0, 2, 1}},
        // A flow control that no first frame waits for, and an unfilled record, stay with the record before them.
        OrderCase{"StrayFlowControlAndUnfilledRecordStayInPlace",
                  {{'S', 0x7E8}, {'S', 0x7E9}, {'W', 0x7E0}, {'U', 0}, {'S', 0x7E8}},
                  {0, 4, 1, 2, 3}},
        // At the edge of the 11-bit identifiers: 7FF answers 3FF's flow control; 800 and 008 are a 29-bit pair.
        OrderCase{"HighestElevenBitIdentifierPairs", {{'F', 0x7F0}, {'F', 0x7FF}, {'W', 0x3FF}}, {0, 1, 2}},
        OrderCase{"LowestTwentyNineBitAnswerPairs", {{'F', 0x18DAF110}, {'F', 0x800}, {'W', 0x008}}, {0, 1, 2}},
        OrderCase{"LowestTwentyNineBitFlowControlPairs", {{'F', 0x18DAF110}, {'F', 0x008}, {'W', 0x800}}, {0, 1, 2}},
        OrderCase{"AStrayFlowControlFirstIsItsOwn", {{'W', 0x7E0}, {'S', 0x7E8}, {'U', 0}}, {0, 1, 2}},
        // The answer a flow control pairs with takes it although others wait longer.
        OrderCase{"ThePairedAnswerBeforeTheEarliestWaiting",
                  {{'F', 0x7E8}, {'F', 0x7E9}, {'F', 0x7EA}, {'W', 0x7E2}, {'W', 0x7E0}, {'W', 0x7E1}},
                  {0, 4, 1, 5, 2, 3}},
        // 243 pairs with both 24B and 643: the one whose first record came first takes it.
        OrderCase{"OfTwoPairedAnswersTheEarlierTakesIt",
                  {{'F', 0x643}, {'F', 0x24B}, {'W', 0x243}, {'W', 0x243}},
                  {0, 2, 1, 3}},
        // The exchange of target and source keeps bits 16 to 28 only: an identifier with a bit above them pairs.
        OrderCase{"TwentyNineBitsPairAboveTheIdentifierBits",
                  {{'F', 0x18DAF118}, {'F', 0x38DAF110}, {'W', 0x18DA10F1}, {'W', 0x18DA18F1}},
                  {0, 3, 1, 2}},
        // Many answers of distinct identifiers, each flow control after all first frames, in reverse order.
        OrderCase{"ManyAnswersFlowControlsInReverse",
                  {{'F', 0x7E8}, {'F', 0x7E9}, {'F', 0x7EA}, {'F', 0x7EB}, {'W', 0x7E3}, {'W', 0x7E2}, {'W', 0x7E1},
                   {'W', 0x7E0}, {'C', 0x7EB}, {'C', 0x7E8}},
                  {0, 7, 9, 1, 6, 2, 5, 3, 4, 8}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
