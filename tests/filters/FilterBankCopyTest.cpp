// The bank operations of Map Channels: channel number texts, the row copy into the scratch bank, the clearing of
// a table channel, the copy-back of the scratch bank and the moving of whole channels by the mapper's rows.
#include "filters/FilterBankCopy.h"
#include "filters/FilterBankRows.h"
#include "filters/FilterTableMapping.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

using namespace filters;

namespace {

// Builds one row whose texts name their own place: Row(4, 1) holds "tc4r1k3" in column 3, so a
// text that lands in a wrong channel, row or column fails the comparison. Column 12 stays empty in
// every row to show that empty texts are carried along too.
QStringList Row(int channel, int r, const char *tag = "t")
{
    QStringList row;
    for (int k = 0; k < kFilterColumns; ++k)
        row << (k == 12 ? QString() : QStringLiteral("%1c%2r%3k%4").arg(QLatin1String(tag)).arg(channel).arg(r).arg(k));
    return row;
}

// The channel counts from 1 while the bank is indexed from 0. Rows go after what the channel
// already holds, and r starts at 0 again on each call.
void Fill(FilterBank &bank, int channel, int rows, const char *tag = "t")
{
    for (int r = 0; r < rows; ++r)
        AppendFilterChannelRow(bank[channel - 1], Row(channel, r, tag));
}

// Every channel c holds c % 4 + 1 rows of its own.
void FillAll(FilterBank &bank, const char *tag = "t")
{
    // Channel 3 gets 4 rows and channel 4 gets 1: no channel is empty and neighbours differ in row
    // count, so an index that is off by one shows.
    for (int c = 1; c <= kFilterChannels; ++c)
        Fill(bank, c, c % 4 + 1, tag);
}

// Looks into each column list instead of asking for a row count, so a text left behind in a single
// column is found. A list with one empty string counts as filled.
bool Empty(const FilterBank &bank)
{
    for (const FilterChannelColumns &channel : bank)
        for (const QStringList &column : channel)
            if (!column.isEmpty())
                return false;
    return true;
}

bool Same(const FilterBank &a, const FilterBank &b)
{
    for (int c = 0; c < kFilterChannels; ++c)
        for (int k = 0; k < kFilterColumns; ++k)
            if (a[c][k] != b[c][k])
                return false;
    return true;
}

// The lists are copied by value, so the copy keeps the earlier contents when the source bank
// changes afterwards.
void CopyBank(const FilterBank &from, FilterBank &to)
{
    for (int c = 0; c < kFilterChannels; ++c)
        for (int k = 0; k < kFilterColumns; ++k)
            to[c][k] = from[c][k];
}

// Near misses of a channel number. "01" and "+1" would both convert to the integer 1, so a plain
// numeric conversion would let them through.
const char *const kNoChannel[] = {" 1", "01", "1 ", "0", "13", "", "CH#A", "010", "+1", "-1", "1.0", "12 "};

} // namespace

TEST(FilterChannelNumberText, OnlyTheTwelvePlainNumbersNameAChannel)
{
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(FilterChannelOfNumberText(QString::number(c)), c);
    // 0 can stand for "no channel" because channel numbers start at 1.
    for (const char *text : kNoChannel)
        EXPECT_EQ(FilterChannelOfNumberText(QLatin1String(text)), 0) << text;
}

// All 144 pairs as one table: each source's distinct rows land after the destination's scratch rows.
TEST(FilterRowCopy, EveryPairCopiesItsSourceOntoTheDestinationsScratch)
{
    FilterBank table;
    FillAll(table);
    FilterBank keptTable;
    CopyBank(table, keptTable);
    // The pairs with s equal to d are included: the rows then go to the same channel number, but
    // in the other bank.
    for (int s = 1; s <= 12; ++s) {
        for (int d = 1; d <= 12; ++d) {
            // A new scratch bank for each pair keeps the counts exact. For s = 3 the source has 4
            // rows, so each destination column must end with 2 + 4 = 6 texts.
            FilterBank scratch;
            Fill(scratch, d, 2, "old");
            const qsizetype n = FilterChannelRowCount(table[s - 1]);
            EXPECT_EQ(CopyChannelRows(table, scratch, QString::number(s), QString::number(d)), n);
            QVector<QStringList> expected = {Row(d, 0, "old"), Row(d, 1, "old")};
            expected << FilterChannelRows(table[s - 1]);
            EXPECT_EQ(FilterChannelRows(scratch[d - 1]), expected) << s << "->" << d;
            // Rows are spread over parallel column lists. A copy that skipped empty texts would
            // leave column 12 shorter than the others, and later rows would no longer line up.
            for (int k = 0; k < kFilterColumns; ++k)
                EXPECT_EQ(scratch[d - 1][k].size(), 2 + n); // the empty texts of column 12 too
            for (int c = 1; c <= 12; ++c) {
                if (c != d) {
                    EXPECT_EQ(FilterChannelRowCount(scratch[c - 1]), 0);
                }
            }
        }
    }
    EXPECT_TRUE(Same(table, keptTable)); // the table is only read
}

TEST(FilterRowCopy, ATextNamingNoChannelAppendsNothing)
{
    FilterBank table;
    FillAll(table);
    // Each bad text is tried as source and as destination. The scratch bank is checked after all
    // three calls, so a result of 0 cannot hide a row that was written anyway.
    for (const char *bad : kNoChannel) {
        FilterBank scratch;
        EXPECT_EQ(CopyChannelRows(table, scratch, QLatin1String(bad), QStringLiteral("3")), 0) << bad;
        EXPECT_EQ(CopyChannelRows(table, scratch, QStringLiteral("3"), QLatin1String(bad)), 0) << bad;
        EXPECT_EQ(CopyChannelRows(table, scratch, QStringLiteral("12"), QLatin1String(bad)), 0) << bad;
        EXPECT_TRUE(Empty(scratch)) << bad;
    }
}

TEST(FilterRowCopy, AnEmptySourceTheSamePairTwiceAndEmptyTexts)
{
    FilterBank table, scratch;
    Fill(table, 4, 2);
    EXPECT_EQ(CopyChannelRows(table, scratch, "5", "4"), 0);
    EXPECT_TRUE(Empty(scratch));
    // The same pair twice appends the rows twice; nothing is merged or replaced, so channel 9 ends
    // with four rows.
    CopyChannelRows(table, scratch, "4", "9");
    CopyChannelRows(table, scratch, "4", "9");
    EXPECT_EQ(FilterChannelRows(scratch[8]), (QVector<QStringList>{Row(4, 0), Row(4, 1), Row(4, 0), Row(4, 1)}));
    FilterBank blank, out;
    // A row made only of empty texts is still a row: each column must receive one empty string,
    // which differs from an empty list.
    AppendFilterChannelRow(blank[0], QStringList(kFilterColumns));
    CopyChannelRows(blank, out, "1", "2");
    for (int k = 0; k < kFilterColumns; ++k)
        EXPECT_EQ(out[1][k], QStringList{QString()}) << k;
}

TEST(FilterBankClear, OnlyTheNamedChannelIsEmptied)
{
    FilterBank table;
    FillAll(table);
    FilterBank kept;
    CopyBank(table, kept);
    for (const char *bad : {" 12", "012", "0", "13", "", "CH#L", "12 "}) {
        ClearChannelRows(table, QLatin1String(bad));
        EXPECT_TRUE(Same(table, kept)) << bad;
    }
    // Channel 12 holds 12 % 4 + 1 = 1 row here; the other eleven channels must equal the copy
    // taken before.
    ClearChannelRows(table, "12");
    for (int c = 1; c <= 12; ++c) {
        for (int k = 0; k < kFilterColumns; ++k)
            EXPECT_EQ(table[c - 1][k], c == 12 ? QStringList() : kept[c - 1][k]) << c << " " << k;
    }
    ClearChannelRows(table, "12"); // an empty channel: nothing more
    EXPECT_EQ(FilterChannelRowCount(table[11]), 0);
    ClearScratch(table);
    EXPECT_TRUE(Empty(table));
}

TEST(FilterBankCopyBack, ScratchRowsFollowTheTablesOwnAndTheScratchEmpties)
{
    FilterBank table, scratch;
    FillAll(table);
    FilterBank kept;
    CopyBank(table, kept);
    CopyScratchToTable(table, scratch); // an empty scratch bank: the table as it was
    EXPECT_TRUE(Same(table, kept));
    // Channel 3 has 4 rows of its own and ends with 7, channel 12 has 1 and ends with 2. The other
    // channels receive nothing.
    Fill(scratch, 3, 3, "moved");
    Fill(scratch, 12, 1, "moved");
    CopyScratchToTable(table, scratch);
    EXPECT_TRUE(Empty(scratch));
    for (int c = 1; c <= 12; ++c) {
        QVector<QStringList> expected = FilterChannelRows(kept[c - 1]);
        for (int r = 0; r < (c == 3 ? 3 : c == 12 ? 1 : 0); ++r)
            expected << Row(c, r, "moved");
        EXPECT_EQ(FilterChannelRows(table[c - 1]), expected) << c;
        for (int k = 0; k < kFilterColumns; ++k)
            EXPECT_EQ(table[c - 1][k].size(), expected.size());
    }
}

// The mapper's rows against a plain model of the rule: every move reads the table as stored, sources are emptied,
// destinations get the moved rows after their own, in mapping-row order.
TEST(FilterMoveMappedChannels, RandomBanksAndMappingsAgreeWithAPlainModel)
{
    QString names[kFilterChannels];
    for (int c = 0; c < kFilterChannels; ++c)
        names[c] = QStringLiteral("N%1").arg(c + 1);
    // Channel 8 loses its own name, so a pick of "N3" always means channel 3 and no mapping in
    // this test can reach channel 8.
    names[7] = QStringLiteral("N3"); // a name twice: the first channel of it
    // The fixed seed makes the banks and mappings repeat, so the run number in a failure message
    // is enough to find the case again.
    std::mt19937 random(1207);
    for (int run = 0; run < 300; ++run) {
        FilterBank table, scratch;
        std::array<QVector<QStringList>, 12> model;
        for (int c = 1; c <= 12; ++c) {
            const int rows = int(random() % 4);
            Fill(table, c, rows, "m");
            model[c - 1] = FilterChannelRows(table[c - 1]);
        }
        // The mapper lists channels in ascending order; some without a pick, some naming no channel.
        QStringList sources, mapped;
        for (int c = 1; c <= 12; ++c) {
            if (random() % 3 == 0)
                continue;
            sources << QString::number(c);
            // Each branch adds exactly one entry, which keeps sources and mapped the same length.
            // Real names come with and without surrounding blanks.
            switch (random() % 5) {
            case 0: mapped << QString(); break;
            case 1: mapped << QStringLiteral("nobody"); break;
            default: {
                const int d = 1 + int(random() % 12);
                mapped << (random() % 2 ? QStringLiteral(" %1 ").arg(names[d - 1]) : names[d - 1]);
            }
            }
        }
        // Moves are worked out from this snapshot. With 1 to 2 and 2 to 3, channel 3 gets only the
        // rows channel 2 had at the start, not those just arriving from channel 1.
        const std::array<QVector<QStringList>, 12> before = model;
        std::array<QVector<QStringList>, 12> arriving;
        std::array<bool, 12> emptied{};
        qsizetype moved = 0;
        for (int i = 0; i < sources.size(); ++i) {
            const QString name = mapped[i].trimmed();
            int d = 0;
            for (int c = 0; c < 12 && d == 0; ++c)
                if (!name.isEmpty() && names[c] == name)
                    d = c + 1;
            // A source without a destination is left out before it is marked as emptied, so it
            // keeps its rows and adds nothing to the count.
            if (d == 0)
                continue;
            const int s = sources[i].toInt();
            const QVector<QStringList> rows = emptied[s - 1] ? QVector<QStringList>() : before[s - 1];
            arriving[d - 1] << rows;
            // Rows mapped to their own channel count as moved too. With 1 to 2 and 2 to 2, channel
            // 2 ends with the rows of channel 1 first and its own after them.
            moved += rows.size();
            emptied[s - 1] = true;
        }
        for (int c = 0; c < 12; ++c)
            model[c] = (emptied[c] ? QVector<QStringList>() : before[c]) + arriving[c];
        ASSERT_EQ(MoveMappedChannels(table, scratch, sources, mapped, names), moved) << run;
        for (int c = 0; c < 12; ++c) {
            ASSERT_EQ(FilterChannelRows(table[c]), model[c]) << run << " channel " << c + 1;
            for (int k = 0; k < kFilterColumns; ++k)
                ASSERT_EQ(table[c][k].size(), model[c].size());
        }
        ASSERT_TRUE(Empty(scratch)) << run;
    }
}

TEST(FilterMoveMappedChannels, MappedNamesAreTrimmedAndTheFirstEqualNameCounts)
{
    QString names[kFilterChannels];
    for (int c = 0; c < kFilterChannels; ++c)
        names[c] = QStringLiteral("CH#") + QChar(u'A' + c);
    // Channel 10 now carries the name of channel 3, and the search must still answer "3".
    names[9] = QStringLiteral("CH#C");
    EXPECT_EQ(MappedChannelNumber(" CH#C ", names), "3");
    EXPECT_EQ(MappedChannelNumber("CH#L", names), "12");
    // The comparison is case-sensitive, a text of blanks trims to nothing and so names no channel,
    // and a channel number is not accepted in place of a name.
    EXPECT_EQ(MappedChannelNumber("ch#c", names), "");
    EXPECT_EQ(MappedChannelNumber("   ", names), "");
    EXPECT_EQ(MappedChannelNumber("3", names), "");
}

TEST(FilterMoveMappedChannels, RowsLeftInTheScratchBankBeforeAreNotAppended)
{
    QString names[kFilterChannels];
    for (int c = 0; c < kFilterChannels; ++c)
        names[c] = QStringLiteral("N%1").arg(c + 1);
    FilterBank table, scratch;
    Fill(table, 1, 1);
    // If these three rows survived, channel 2 of the table would end with four rows instead of the
    // one that was moved.
    Fill(scratch, 2, 3, "stale");
    EXPECT_EQ(MoveMappedChannels(table, scratch, {"1"}, {"N2"}, names), 1);
    EXPECT_EQ(FilterChannelRows(table[1]), (QVector<QStringList>{Row(1, 0)}));
    EXPECT_TRUE(Empty(scratch));
}
