/*
 * Maps enabled channels to report positions, stores loads by position in a linked list of samples,
 * and computes the range a command leads to. CurveChannels pairs each charted channel with its
 * position, the same number SampleValue takes to read a sample. No state is kept here; the caller
 * holds both ends of the list.
 */
#include "stats/StatisticsGraphSampling.h"

#include "app/LegacyFrameNode.h"

#include <algorithm>

namespace stats_graph {

int ReportPosition(uint32_t channelMask, int channel)
{
    if (channel < 1 || channel > 12 || ((channelMask >> (channel - 1)) & 1u) == 0)
        return 0;
    int p = 0;
    // Counts the enabled channels up to and including this one: mask 0b1101 gives channel 3
    // position 2 and channel 4 position 3.
    for (int c = 1; c <= channel; ++c)
        p += int((channelMask >> (c - 1)) & 1u);
    return p;
}

std::vector<CurveChannel> CurveChannels(uint32_t channelMask, const QString cardTypes[12])
{
    std::vector<CurveChannel> out;
    for (int c = 1; c <= 12; ++c) {
        if (((channelMask >> (c - 1)) & 1u) == 0 || cardTypes[c - 1] == QLatin1String(kIoCardType))
            continue;
        // The position still counts skipped cards: with channels 1 and 2 enabled and 1 skipped,
        // the entry is channel 2, position 2.
        out.push_back({c, ReportPosition(channelMask, c)});
    }
    return out;
}

int EnabledCount(uint32_t channelMask)
{
    int n = 0;
    for (int c = 0; c < 12; ++c)
        n += int((channelMask >> c) & 1u);
    return n;
}

void AppendSample(StatisticsSampleNode **head, StatisticsSampleNode **tail, const float loads[13], int count,
                  int seconds)
{
    auto *node = new StatisticsSampleNode;
    node->nCount = std::clamp(count, 0, 12);
    for (int p = 1; p <= node->nCount; ++p)
        node->afValues[p - 1] = loads[p];
    node->nTime = seconds;
    if (*head == nullptr || *tail == nullptr) {
        // A list without its tail is walked to its end first, so no sample is lost.
        StatisticsSampleNode *last = *head;
        while (last != nullptr && last->pNext != nullptr)
            last = last->pNext;
        if (last == nullptr)
            *head = node;
        else
            last->pNext = node;
    } else {
        (*tail)->pNext = node;
    }
    *tail = node;
}

std::optional<float> SampleValue(const StatisticsSampleNode &node, int position)
{
    if (position < 1 || position > node.nCount)
        return std::nullopt;
    return node.afValues[position - 1];
}

std::optional<std::vector<double>> ApplyRangeCommand(RangeCommand command, const double range[4], bool offline)
{
    std::vector<double> r(range, range + 4);
    switch (command) {
    case RangeCommand::Left:
        // The negated comparison also turns away a NaN minimum. A minimum of 0.5 still moves, to
        // -0.5.
        if (!offline || !(r[0] > 0.0))
            return std::nullopt;
        r[0] -= 1.0;
        r[1] -= 1.0;
        return r;
    case RangeCommand::Right:
        if (!offline)
            return std::nullopt;
        r[0] += 1.0;
        r[1] += 1.0;
        return r;
    case RangeCommand::Up:
        r[2] += 1.0;
        r[3] += 1.0;
        return r;
    case RangeCommand::Down:
        if (!(r[2] > 0.0))
            return std::nullopt;
        r[2] -= 1.0;
        r[3] -= 1.0;
        return r;
    case RangeCommand::ZoomIn:
        // Set even when neither end moves.
        if (r[1] - 1.0 >= r[0])
            r[1] -= 1.0;
        // Each axis is tested alone: x 0..0.5 stays while y 0..10 becomes 0..9.
        if (r[3] - 1.0 >= r[2])
            r[3] -= 1.0;
        return r;
    case RangeCommand::ZoomOut:
        // Refuses only when the step would make an axis's ends equal, as with an inverted 5..4;
        // 4..5 becomes 4..6.
        if (r[1] + 1.0 == r[0] || r[3] + 1.0 == r[2])
            return std::nullopt;
        r[1] += 1.0;
        r[3] += 1.0;
        return r;
    case RangeCommand::WheelAway:
        r[2] += 2.0;
        r[3] += 2.0;
        return r;
    case RangeCommand::WheelToward:
        // Unlike Down, the wheel has no lower limit: 1..5 becomes -1..3.
        r[2] -= 2.0;
        r[3] -= 2.0;
        return r;
    }
    return std::nullopt;
}

} // namespace stats_graph
