#pragma once
// The rules of the statistics graph that need no window: which channels get a curve and which stored load each
// curve takes, the samples kept for a replay after monitoring stopped, and the range commands of its buttons,
// arrow keys and wheel.
//
// The stored average loads (COzmGlobalsMgr::m_afBusLoad) and the samples go by report position: the rank of a
// channel among all enabled channels. The curves are made for the enabled channels whose card is no digital
// input-output card; each curve takes the load at its own channel's position, so an input-output channel before
// others moves no curve onto its neighbour's load.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct StatisticsSampleNode;

namespace stats_graph {

// The card type that gets no curve.
inline const char *const kIoCardType = "VX_IO_DIG-PIC";
// The visible time range of an online graph at its opening and after a reset.
constexpr double kStartXMax = 40.0;

struct CurveChannel {
    int nChannel = 0;  // logical channel 1..12
    int nPosition = 0; // its report position 1..12
};

// The report position of a logical channel 1..12 under the enabled-channel mask (0 when not enabled).
int ReportPosition(uint32_t channelMask, int channel);
// The channels that get a curve, in channel order (curve k is entry k).
std::vector<CurveChannel> CurveChannels(uint32_t channelMask, const QString cardTypes[12]);
// The number of enabled channels.
int EnabledCount(uint32_t channelMask);

// Appends a sample of the loads of positions 1..count (loads[p], p = 1..12) at time seconds to the list from
// *head to *tail.
void AppendSample(StatisticsSampleNode **head, StatisticsSampleNode **tail, const float loads[13], int count,
                  int seconds);
// The value of report position p (1..12) in a sample, or nothing when the sample holds no value there.
std::optional<float> SampleValue(const StatisticsSampleNode &node, int position);

// The range commands. Each takes the visible range (x-minimum, x-maximum, y-minimum, y-maximum) and gives the
// range to set, or nothing when the command changes nothing.
enum class RangeCommand { Left, Right, Up, Down, ZoomIn, ZoomOut, WheelAway, WheelToward };
std::optional<std::vector<double>> ApplyRangeCommand(RangeCommand command, const double range[4], bool offline);

} // namespace stats_graph
