/*
 * Ranks a channel among the enabled ones whose card has a column, so its column moves left when a
 * lower such channel is disabled.
 */
#include "device/sinks/StatisticsColumns.h"

#include "app/TavorlinApp.h"

bool StatisticsCardHasNoColumn(const QString &card)
{
    return card == QLatin1String("VX_IO_DIG-PIC") || card == QLatin1String("VX-LIN-08") ||
           card == QLatin1String("VX-LIN-02") || card == QLatin1String("LIN");
}

bool StatisticsCardZeroOnly(const QString &card)
{
    return card == QLatin1String("VX-DCX") || card == QLatin1String("VN-BDLC");
}

uint32_t StatisticsColumnOf(uint32_t channelMask, const QString cardTypes[12], uint32_t logicalChannel)
{
    // Checked first because the lambda below shifts by c - 1 and indexes cardTypes, whose entries
    // run from 0 to 11.
    if (logicalChannel < 1 || logicalChannel > 12)
        return 0;
    const auto hasColumn = [&](uint32_t c) {
        return ((channelMask >> (c - 1)) & 1u) != 0 && !StatisticsCardHasNoColumn(cardTypes[c - 1]);
    };
    if (!hasColumn(logicalChannel))
        return 0;
    uint32_t column = 0;
    // With mask 0b1011 and a "LIN" card on channel 2, channel 4 counts channels 1 and 4 and gets
    // column 2.
    for (uint32_t c = 1; c <= logicalChannel; ++c)
        column += hasColumn(c) ? 1u : 0u;
    return column;
}

uint32_t StatisticsColumnOfChannel(uint32_t logicalChannel)
{
    CTavorlinApp &app = TheApp();
    return StatisticsColumnOf(app.m_nChannelMask, app.m_astrCardTypeName, logicalChannel);
}
