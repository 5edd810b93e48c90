// The column of a channel in the statistics view: the rank among the enabled channels that have a column.
#include "device/sinks/StatisticsColumns.h"

#include <gtest/gtest.h>

TEST(StatisticsColumns, ColumnsCountOnlyTheChannelsWithOne)
{
    QString cards[12];
    for (QString &c : cards)
        c = QStringLiteral("SJA1000");
    cards[0] = QStringLiteral("VX-LIN-08");
    cards[4] = QStringLiteral("LIN");
    cards[5] = QStringLiteral("VX-DCX"); // zero-only, but it has a column
    const uint32_t all = 0xFFF;
    struct Case {
        uint32_t mask, channel, column;
    } cases[] = {
        {all, 1, 0},   // LIN: no column
        {all, 2, 1},   {all, 3, 2}, {all, 5, 0}, {all, 6, 4},
        {all, 12, 10}, {all, 13, 0}, {all, 0, 0},
        {0x2, 1, 0},   {0x2, 2, 1}, {0x4, 2, 0}, // a disabled channel has none
        {0x800, 12, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StatisticsColumnOf(c.mask, cards, c.channel), c.column) << c.mask << " " << c.channel;
    // Channel 1 with a card that has a column is the first column.
    QString can[12];
    for (QString &c : can)
        c = QStringLiteral("SJA1000");
    EXPECT_EQ(StatisticsColumnOf(0x1, can, 1), 1u);
    EXPECT_EQ(StatisticsColumnOf(all, can, 12), 12u);
    for (const char *card : {"VX_IO_DIG-PIC", "VX-LIN-08", "VX-LIN-02", "LIN"})
        EXPECT_TRUE(StatisticsCardHasNoColumn(QString::fromLatin1(card))) << card;
    for (const char *card : {"SJA1000", "VX-DCX", "VN-BDLC", "lin", ""})
        EXPECT_FALSE(StatisticsCardHasNoColumn(QString::fromLatin1(card))) << card;
    EXPECT_TRUE(StatisticsCardZeroOnly(QStringLiteral("VX-DCX")));
    EXPECT_TRUE(StatisticsCardZeroOnly(QStringLiteral("VN-BDLC")));
    EXPECT_FALSE(StatisticsCardZeroOnly(QStringLiteral("VX-DLC")));
}
