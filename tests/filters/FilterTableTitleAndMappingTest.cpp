// The filter table's title texts and the moving of rows by Map Channels.
#include "filters/FilterTableMapping.h"
#include "filters/FilterTableTitle.h"

#include <gtest/gtest.h>

using namespace filters;

TEST(FilterTableTitle, DatabasePathAndFile)
{
    const QString seventy = "/db/" + QString(66, QLatin1Char('x'));               // 70 characters: shown whole
    const QString seventyOne = "/db/" + QString(61, QLatin1Char('x')) + "/E.mdb"; // 71: shortened
    ASSERT_EQ(seventy.size(), 70);
    ASSERT_EQ(seventyOne.size(), 71);
    struct Case {
        QString db, file, title;
        bool names;
    } cases[] = {
        {"", "", "Filter Table - [DB = None] - [FT = None]", false},
        {"", "/t/a.rft", "Filter Table - [DB = None] - [FT = /t/a.rft]", false},
        {"   ", "", "Filter Table - [DB = None] - [FT = None]", false}, // a flagged database with a blank path
        {"/db/ch1.mdb", "", "Filter Table - [DB =  /db/ch1.mdb] - [FT = None]", true},
        {"/db/ch1.mdb", "/t/a.rft", "Filter Table - [DB =  /db/ch1.mdb] - [FT = /t/a.rft]", true},
        {seventy, "", "Filter Table - [DB =  " + seventy + "] - [FT = None]", true},
        {seventyOne, "", "Filter Table - [DB =  /db../E.mdb] - [FT = None]", true},
        {"C:\\" + QString(70, QLatin1Char('y')) + "\\Engine.mdb", "",
         "Filter Table - [DB =  C:\\..\\Engine.mdb] - [FT = None]", true}, // the path's own separator
        {QString(71, QLatin1Char('z')), "", "Filter Table - [DB =  zzz../] - [FT = None]", true}, // no separator
    };
    for (const Case &c : cases) {
        bool names = !c.names;
        EXPECT_EQ(FilterTableTitle(c.db, c.file, &names), c.title) << c.db.toStdString();
        EXPECT_EQ(names, c.names) << c.db.toStdString();
    }
}

namespace {

QStringList Row(const QString &name, const QString &protocol)
{
    QStringList row(kFilterColumns);
    row[0] = "1";
    row[1] = name;
    row[7] = protocol;
    return row;
}

void AddRow(FilterBank &bank, int channel, const QStringList &row)
{
    for (int c = 0; c < kFilterColumns; ++c)
        bank[channel - 1][c] << row[c];
}

} // namespace

// The mapper's rows name whole channels: every row of a listed channel moves to the channel picked for it,
// whatever its protocol, and a channel without a pick keeps its rows.
TEST(FilterTableMapping, WholeChannelsMoveThroughTheScratchBank)
{
    FilterBank table, scratch;
    AddRow(table, 2, Row("std", "CAN - STD"));
    AddRow(table, 2, Row("j1939", "J1939"));
    AddRow(table, 2, Row("std2", "CAN - STD"));
    AddRow(table, 5, Row("lin", "LIN_2x"));
    AddRow(table, 7, Row("odd", "no such protocol"));
    QString names[kFilterChannels];
    for (int c = 0; c < kFilterChannels; ++c)
        names[c] = QStringLiteral("CH#") + QChar(u'A' + c);
    // Channel 2 to channel 5 ("CH#E"), channel 5 to channel 1, channel 7 without a pick.
    EXPECT_EQ(MoveMappedChannels(table, scratch, {"2", "5", "7"}, {"CH#E", "CH#A", ""}, names), 4);
    EXPECT_EQ(table[0][1], QStringList{"lin"});
    EXPECT_TRUE(table[1][1].isEmpty());
    EXPECT_EQ(table[4][1], (QStringList{"std", "j1939", "std2"}));
    EXPECT_EQ(table[6][1], QStringList{"odd"});
    for (int c = 0; c < kFilterChannels; ++c) {
        for (int col = 0; col < kFilterColumns; ++col) {
            EXPECT_TRUE(scratch[c][col].isEmpty());
            EXPECT_EQ(table[c][col].size(), table[c][0].size()); // every slot of a channel as long as the others
        }
    }
    EXPECT_EQ(MoveMappedChannels(table, scratch, {}, {}, names), 0);
    EXPECT_EQ(table[4][1], (QStringList{"std", "j1939", "std2"}));
}
