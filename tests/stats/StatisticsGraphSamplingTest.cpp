// The statistics graph's rules without its window: curve channels and report positions, the samples kept for the
// replay, and the range commands.
#include "app/LegacyFrameNode.h"
#include "stats/StatisticsGraphSampling.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace stats_graph;

// A position is the channel's rank among the enabled channels, with input-output cards counted.
// Mask 0b10111 gives channels 1, 2, 3 and 5 the positions 1, 2, 3 and 4. Dropping channel 1's
// curve must not shift the rest, or each curve would plot its neighbour's load.
TEST(StatisticsGraphSampling, CurvesSkipInputOutputCardsAndKeepTheirChannelsPositions)
{
    QString cards[12];
    for (QString &c : cards)
        c = QStringLiteral("SJA1000");
    // The card array starts at 0 and the channels at 1, so entry 0 belongs to channel 1.
    cards[0] = QStringLiteral("VX_IO_DIG-PIC");
    const uint32_t mask = 0b10111; // channels 1, 2, 3 and 5
    const std::vector<CurveChannel> curves = CurveChannels(mask, cards);
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].nChannel, 2);
    EXPECT_EQ(curves[0].nPosition, 2); // the input-output channel keeps position 1
    EXPECT_EQ(curves[1].nChannel, 3);
    EXPECT_EQ(curves[1].nPosition, 3);
    EXPECT_EQ(curves[2].nChannel, 5);
    EXPECT_EQ(curves[2].nPosition, 4);
    // Zero means no position. Channel 4 is not enabled in the mask, and 0 and 13 lie outside the
    // channels 1 to 12.
    EXPECT_EQ(ReportPosition(mask, 4), 0);
    EXPECT_EQ(ReportPosition(mask, 0), 0);
    EXPECT_EQ(ReportPosition(mask, 13), 0);
    // Four channels are enabled although only three have curves, since the count looks at the mask
    // and not at the cards.
    EXPECT_EQ(EnabledCount(mask), 4);
    EXPECT_TRUE(CurveChannels(0, cards).empty());
    // The last channel too.
    const std::vector<CurveChannel> last = CurveChannels(0x800 | 0x2, cards);
    ASSERT_EQ(last.size(), 2u);
    // 0x800 is bit 11, so channel 12; with channel 2 as the only other one enabled, its position
    // is 2.
    EXPECT_EQ(last[1].nChannel, 12);
    EXPECT_EQ(last[1].nPosition, 2);
    EXPECT_EQ(EnabledCount(0xFFF), 12);
    EXPECT_EQ(ReportPosition(0xFFF, 12), 12);
    cards[0] = QStringLiteral("VX-LIN-02"); // only the input-output card is left out
    EXPECT_EQ(CurveChannels(mask, cards).size(), 4u);
}

// The list is held by two pointers that AppendSample updates: the first append fills both, later
// ones move the tail. The nodes belong to the caller, who deletes them.
TEST(StatisticsGraphSampling, SamplesKeepTheirCountAndTime)
{
    StatisticsSampleNode *head = nullptr, *tail = nullptr;
    // Values start at index 1, matching the positions. The 99 at index 0 would stand out if it
    // were ever taken for a sample.
    float loads[13] = {99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    AppendSample(&head, &tail, loads, 2, 0);
    // Changed after the first append to show that each node holds its own copy: the head keeps 1
    // while the tail gets 50.
    loads[1] = 50;
    AppendSample(&head, &tail, loads, 3, 1);
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->pNext, tail);
    EXPECT_EQ(head->nCount, 2);
    EXPECT_EQ(head->nTime, 0);
    EXPECT_EQ(SampleValue(*head, 1), std::optional<float>(1.0f));
    EXPECT_EQ(SampleValue(*head, 2), std::optional<float>(2.0f));
    EXPECT_EQ(SampleValue(*head, 3), std::nullopt); // never written
    // Position 0 means no position, so it gives no value instead of the first one.
    EXPECT_EQ(SampleValue(*head, 0), std::nullopt);
    EXPECT_EQ(SampleValue(*tail, 1), std::optional<float>(50.0f));
    EXPECT_EQ(SampleValue(*tail, 3), std::optional<float>(3.0f));
    EXPECT_EQ(tail->nTime, 1);
    // A sample of no enabled channel holds no value.
    StatisticsSampleNode *empty = nullptr, *emptyTail = nullptr;
    AppendSample(&empty, &emptyTail, loads, 0, 5);
    EXPECT_EQ(empty->nCount, 0);
    EXPECT_EQ(SampleValue(*empty, 1), std::nullopt);
    delete empty;
    // A lost tail: the sample goes to the end all the same.
    StatisticsSampleNode *lost = nullptr;
    // With a null tail the end has to be found from the head. The count of 40 is cut to 12, the
    // number of channels.
    AppendSample(&head, &lost, loads, 40, 2);
    EXPECT_EQ(tail->pNext, lost);
    EXPECT_EQ(lost->nCount, 12);
    while (head != nullptr) {
        // The successor is read before the delete, since the node's memory is gone afterwards.
        StatisticsSampleNode *next = head->pNext;
        delete head;
        head = next;
    }
}

// One row of the table. An empty want means the command is refused, which differs from a command
// that is accepted and returns an unchanged range.
struct CommandCase {
    const char *what;
    RangeCommand command;
    bool offline;
    std::vector<double> start;
    std::optional<std::vector<double>> want;
};

TEST(StatisticsGraphSampling, RangeCommands)
{
    // A range is left, right, bottom and top, in that order.
    const std::vector<double> r0{0, 40, 0, 100};
    const std::vector<double> r1{1, 41, 5, 105};
    // Left and Right need the offline state, and Left and Down stop at 0. Zooming moves just the
    // upper ends by 1: zooming in leaves an end alone if it would pass its lower end, so 3 to 3.5
    // stays while 7 to 9 becomes 7 to 8. Zooming out is refused when either axis has its upper end
    // below its lower one. The wheel moves y by 2 and may go below 0.
    const CommandCase cases[] = {
        {"<== at 0 offline", RangeCommand::Left, true, r0, std::nullopt},
        {"<== above 0 online", RangeCommand::Left, false, r1, std::nullopt},
        {"<== above 0 offline", RangeCommand::Left, true, r1, std::vector<double>{0, 40, 5, 105}},
        {"==> offline", RangeCommand::Right, true, r0, std::vector<double>{1, 41, 0, 100}},
        {"==> online", RangeCommand::Right, false, r0, std::nullopt},
        {"up", RangeCommand::Up, false, {0, 40, 1000, 2000}, std::vector<double>{0, 40, 1001, 2001}},
        {"down at 0", RangeCommand::Down, true, r0, std::nullopt},
        {"down above 0", RangeCommand::Down, false, r1, std::vector<double>{1, 41, 4, 104}},
        {"zoom in", RangeCommand::ZoomIn, false, r0, std::vector<double>{0, 39, 0, 99}},
        {"zoom in on width 1", RangeCommand::ZoomIn, true, {3, 4, 7, 8}, std::vector<double>{3, 3, 7, 7}},
        {"zoom in on width 0", RangeCommand::ZoomIn, true, {3, 3, 7, 7}, std::vector<double>{3, 3, 7, 7}},
        {"zoom in on width 0.5", RangeCommand::ZoomIn, true, {3, 3.5, 7, 9}, std::vector<double>{3, 3.5, 7, 8}},
        {"zoom out", RangeCommand::ZoomOut, false, r0, std::vector<double>{0, 41, 0, 101}},
        {"zoom out on an empty x axis", RangeCommand::ZoomOut, true, {5, 4, 0, 10}, std::nullopt},
        {"zoom out on an empty y axis", RangeCommand::ZoomOut, true, {0, 10, 5, 4}, std::nullopt},
        {"wheel away", RangeCommand::WheelAway, false, r0, std::vector<double>{0, 40, 2, 102}},
        {"wheel towards", RangeCommand::WheelToward, true, r0, std::vector<double>{0, 40, -2, 98}},
    };
    for (const CommandCase &c : cases) {
        const std::optional<std::vector<double>> got = ApplyRangeCommand(c.command, c.start.data(), c.offline);
        // The optionals are compared whole, so a refusal does not match an unchanged range;
        // zooming in on 3 to 3 has to return that range.
        EXPECT_EQ(got, c.want) << c.what;
    }
}

} // namespace
