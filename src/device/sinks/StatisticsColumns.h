#pragma once
// Which channels the statistics view gives a column, and which column a channel's counters go to. A channel
// has a column when it is enabled and its card is neither a LIN nor a digital input-output card; the columns
// follow the channel order. Stored loads, baselines and the log go by report position instead (the rank among
// all enabled channels, BlmDisplayPosition).
#include <QString>

#include <cstdint>

// True for the card types that get no column ("VX_IO_DIG-PIC", "VX-LIN-08", "VX-LIN-02", "LIN").
bool StatisticsCardHasNoColumn(const QString &cardType);
// True for the card types whose counters always read zero ("VX-DCX", "VN-BDLC").
bool StatisticsCardZeroOnly(const QString &cardType);
// The column (1 to 12) of logical channel 1..12 under the enabled-channel mask and the cards of the channels
// (index channel - 1); 0 when the channel is not enabled or its card has no column.
uint32_t StatisticsColumnOf(uint32_t channelMask, const QString cardTypes[12], uint32_t logicalChannel);
// The same for the application's channel mask and card type names.
uint32_t StatisticsColumnOfChannel(uint32_t logicalChannel);
