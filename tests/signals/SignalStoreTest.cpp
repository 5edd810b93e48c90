// The signal selection store: the pairing of rows and records per channel and kind, the DF cell's parts and the
// default formats, the renumbering around deleted and inserted rows, the sorts and the list resets.
#include "signals/SignalStore.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"

#include <gtest/gtest.h>

namespace {

// The label is stored whole, "a1<>F" style, because it is compared with the row's text as it
// stands. The embedded flag is derived from the id, so an embedded id of 0 means that none is
// present.
DbSignalRecord Db(uint32_t frameId, const char *label, int row, uint32_t embedded = 0, uint32_t protocol = 1)
{
    DbSignalRecord r;
    r.nFrameId = frameId;
    r.nProtocol = protocol;
    r.strFrameSignalAcronym = QString::fromLatin1(label);
    r.nRowNo = row;
    r.bEmbeddedIdPresent = embedded != 0 ? 1 : 0;
    r.nEmbeddedId = embedded;
    return r;
}

// Takes the bare acronym, unlike Db(): the row label is joined from both acronyms, so "m1" here
// belongs to the row "m1<>MAN".
ManualSignalRecord Manual(uint32_t frameId, const char *acronym, int row, uint32_t protocol = 2)
{
    ManualSignalRecord r;
    r.nFrameId = frameId;
    r.nProtocol = protocol;
    r.strSignalAcronym = QString::fromLatin1(acronym);
    r.strFrameAcronym = QStringLiteral("MAN");
    r.nRowNo = row;
    return r;
}

// Row numbers in list order, leaving out the final node. A database list ends in a spare that
// holds no signal, so the walk stops at the node without a successor; a null head gives an empty
// result.
std::vector<int> DbRows(int c)
{
    std::vector<int> out;
    for (const DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; r = r->pNext)
        out.push_back(r->nRowNo);
    return out;
}

// Manual lists carry no spare, so here the last node counts as a record too.
std::vector<int> ManualRows(int c)
{
    std::vector<int> out;
    for (const ManualSignalRecord *r = TheApp().m_apManualSignalHead[c]; r != nullptr; r = r->pNext)
        out.push_back(r->nRowNo);
    return out;
}

// Rows name their channel by text, so the two names must be set before any table is rebuilt. List
// index 0 is "CH#A" and index 1 is "CH#B".
class SignalStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        g_astrChannelNames[1] = QStringLiteral("CH#B");
    }
};

TEST_F(SignalStoreTest, RebuildPairsRowsWithRecordsPerChannelAndKind)
{
    // Rows: A db, B manual, B db, A manual, A db, B db, and one row whose channel names no channel.
    // Every protocol differs from every channel number, so that a protocol taken for a channel shows.
    AppendDbSignal(0, Db(0x100, "a1<>F", 0, 0, 6));
    AppendDbSignal(0, Db(0x101, "a2<>F", 4, 0, 3));
    AppendDbSignal(1, Db(0x200, "b1<>F", 2, 7, 8));
    AppendDbSignal(1, Db(0x201, "b2<>F", 5, 0, 5));
    AppendManualSignal(1, Manual(0x300, "m1", 1, 7));
    AppendManualSignal(0, Manual(0x301, "m2", 3, 4));
    // Label, channel name and manual flag of each shown row. Channels and kinds are interleaved,
    // so the record for a row cannot be found by the row's index alone: row 4 needs the second
    // database record of channel A.
    const std::vector<SignalRowKey> rows = {
        {"a1<>F", "CH#A", false}, {"m1<>MAN", "CH#B", true}, {"b1<>F", "CH#B", false},  {"m2<>MAN", "CH#A", true},
        {"a2<>F", "CH#A", false}, {"b2<>F", "CH#B", false},  {"x<>F", "nowhere", false}};
    RebuildSignalRowTables(rows);

    struct Want {
        uint32_t id, channel, protocol, embFlag, emb;
        int rowNo;
        const char *label;
    };
    // Channels are 1-based in the tables but 0-based in the lists. The record appended to list 1
    // with frame 0x200, protocol 8 and embedded id 7 must therefore show up at row 2 as channel 2,
    // flag 1, value 7.
    const Want want[] = {{0x100, 1, 6, 0, 0, 0, "a1<>F"}, {0x300, 2, 7, 0, 0, 1, "m1<>MAN"},
                         {0x200, 2, 8, 1, 7, 2, "b1<>F"}, {0x301, 1, 4, 0, 0, 3, "m2<>MAN"},
                         {0x101, 1, 3, 0, 0, 4, "a2<>F"}, {0x201, 2, 5, 0, 0, 5, "b2<>F"}};
    const CTavorlinApp &app = TheApp();
    // The count covers every row passed in, including the one that finds no record.
    EXPECT_EQ(app.m_nSignalRows, 7u);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g_aSignalRowFrames[r].nIdentifier, want[r].id);
        EXPECT_EQ(g_aSignalRowFrames[r].nChannel, want[r].channel);
        EXPECT_EQ(g_aSignalRowFrames[r].nProtocol, want[r].protocol);
        EXPECT_EQ(g_aSignalRowFrames[r].bFirstByteTest, want[r].embFlag);
        EXPECT_EQ(g_aSignalRowFrames[r].nFirstByteValue, want[r].emb);
        EXPECT_EQ(g_aSignalRowFrames[r].bUpdated, 0u);
        EXPECT_EQ(app.m_aSignalRowMatch[r].nIdentifier, want[r].id);
        EXPECT_EQ(app.m_aSignalRowMatch[r].nChannel, want[r].channel);
        EXPECT_EQ(app.m_aSignalRowMatch[r].nProtocol, want[r].protocol);
        EXPECT_EQ(app.m_aSignalRowMatch[r].nRowNo, want[r].rowNo);
        EXPECT_EQ(app.m_aSignalRowMatch[r].nEmbeddedId, want[r].emb);
        EXPECT_EQ(app.m_aSignalGraphRows[r].strName, QLatin1String(want[r].label));
        EXPECT_EQ(app.m_aSignalGraphRows[r].nChannel, want[r].channel);
        EXPECT_EQ(app.m_aSignalGraphRows[r].nProtocolCode, want[r].protocol);
        EXPECT_EQ(app.m_aSignalNameRows[r].nChannel, want[r].channel);
        EXPECT_EQ(app.m_aSignalNameRows[r].strName, QLatin1String(want[r].label));
        EXPECT_EQ(app.m_aSignalNameRows[r].nProtocolCode, want[r].protocol);
    }
    // The unknown channel counts as channel 1, whose list has no third record: the row never matches.
    EXPECT_EQ(g_aSignalRowFrames[6].nIdentifier, 0u);
    // Since matched rows hold 1 or more, channel 0 marks a row without a record.
    EXPECT_EQ(g_aSignalRowFrames[6].nChannel, 0u);
    EXPECT_TRUE(app.m_aSignalGraphRows[6].strName.isEmpty());
}

TEST_F(SignalStoreTest, ListWithOnlyItsSpareMatchesNoRow)
{
    // The head is not null after this, so a rebuild that tested only the head would take the spare
    // for a signal.
    ResetDbSignalListsToSpares();
    RebuildSignalRowTables({{"a<>F", "CH#A", false}});
    EXPECT_EQ(g_aSignalRowFrames[0].nChannel, 0u);
    EXPECT_EQ(DbSignalCount(0), 0);
}

TEST_F(SignalStoreTest, DfCellPartsAndDefaultFormats)
{
    // The format ends at the first colon and the digits are the last part, so "1:2:3" gives 1 and
    // 3. Missing digits fall back to 6, while a missing format stays empty.
    struct Case {
        const char *df, *format, *digits;
    } cases[] = {{"4:6", "4", "6"}, {"4:", "4", "6"}, {"", "", "6"}, {"5:2", "5", "2"}, {"1:2:3", "1", "3"}};
    for (const Case &c : cases) {
        EXPECT_EQ(DfFormatPart(QLatin1String(c.df)), QLatin1String(c.format)) << c.df;
        EXPECT_EQ(DfDigitsPart(QLatin1String(c.df)), QLatin1String(c.digits)) << c.df;
    }
    // Pairs of data type and default format; types 0 and 10 both give 0.
    const std::pair<uint32_t, int> defaults[] = {{2, 6}, {3, 4}, {4, 1}, {5, 1},  {6, 5},
                                                 {7, 6}, {8, 4}, {9, 5}, {10, 0}, {0, 0}};
    for (const auto &[type, format] : defaults)
        EXPECT_EQ(DefaultDisplayFormat(type), format) << type;
}

TEST_F(SignalStoreTest, RenumberingAroundDeletedAndInsertedRows)
{
    AppendDbSignal(0, Db(1, "a<>F", 0));
    AppendDbSignal(0, Db(2, "b<>F", 2));
    AppendManualSignal(1, Manual(3, "m", 1));
    AppendManualSignal(1, Manual(4, "n", 3));

    // -1 stands for no row and must leave the numbers alone.
    RenumberRowsAfterDelete(-1);
    EXPECT_EQ(DbRows(0), (std::vector<int>{0, 2}));
    // Row 1 deleted: its record is removed by its owner, the rows below move up.
    ASSERT_TRUE(RemoveManualSignal(1, QStringLiteral("m<>MAN"), 1));
    // One call shifts both kinds in all channels: the database record goes from 2 to 1, the manual
    // one from 3 to 2.
    RenumberRowsAfterDelete(1);
    EXPECT_EQ(DbRows(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(ManualRows(1), (std::vector<int>{2}));
    // A row inserted at 1 pushes every record at or below it down.
    RenumberRowsForInsert(1);
    // Row 1 is now free for the new record: 1 became 2 and 2 became 3, while row 0 stayed.
    EXPECT_EQ(DbRows(0), (std::vector<int>{0, 2}));
    EXPECT_EQ(ManualRows(1), (std::vector<int>{3}));
    RenumberRowsForInsert(-1);
    EXPECT_EQ(DbRows(0), (std::vector<int>{0, 2}));
    // A removal by label needs the row too.
    EXPECT_FALSE(RemoveDbSignal(0, QStringLiteral("a<>F"), 2));
    EXPECT_TRUE(RemoveDbSignalAtRow(0, 2));
    EXPECT_EQ(DbRows(0), (std::vector<int>{0}));
    // No record has row 5, so nothing is removed and the result is false.
    EXPECT_FALSE(RemoveDbSignalAtRow(0, 5));
}

// Records are appended out of row order. If a sort moved the spare forward, list walks would drop
// a real signal as the last node, and the next append would no longer land at the end.
TEST_F(SignalStoreTest, SortsOrderByRowAndKeepTheSpareLast)
{
    AppendDbSignal(0, Db(1, "a<>F", 3));
    AppendDbSignal(0, Db(2, "b<>F", 0));
    AppendDbSignal(0, Db(3, "c<>F", 1));
    SortDbSignalList(0);
    EXPECT_EQ(DbRows(0), (std::vector<int>{0, 1, 3}));
    ASSERT_NE(g_apDbSignalSpare[0], nullptr);
    EXPECT_EQ(g_apDbSignalSpare[0]->pNext, nullptr);
    // Walks the links instead of relying on the spare pointer, which proves that the spare is
    // still reachable from the head.
    DbSignalRecord *last = g_apDbSignalHead[0];
    while (last->pNext != nullptr)
        last = last->pNext;
    EXPECT_EQ(last, g_apDbSignalSpare[0]);
    // Appending after a sort fills the spare at the end.
    AppendDbSignal(0, Db(4, "d<>F", 4));
    EXPECT_EQ(DbRows(0), (std::vector<int>{0, 1, 3, 4}));

    AppendManualSignal(1, Manual(1, "m", 5));
    AppendManualSignal(1, Manual(2, "n", 2));
    SortManualSignalList(1);
    EXPECT_EQ(ManualRows(1), (std::vector<int>{2, 5}));
}

// Freeing and resetting leave different states: null heads and spares after the first, a head that
// is itself the spare after the second. Both must reach all 12 channels, not just those in use.
TEST_F(SignalStoreTest, FreeLeavesNullHeadsAndTheResetOneSparePerChannel)
{
    AppendDbSignal(0, Db(1, "a<>F", 0));
    AppendDbSignal(5, Db(2, "b<>F", 1));
    FreeDbSignalLists();
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(g_apDbSignalHead[c], nullptr) << c;
        EXPECT_EQ(g_apDbSignalSpare[c], nullptr) << c;
    }
    // Channel 3 holds a record and the other lists are null, so the reset is checked from both
    // starting states.
    AppendDbSignal(3, Db(1, "a<>F", 0));
    ResetDbSignalListsToSpares();
    for (int c = 0; c < 12; ++c) {
        ASSERT_NE(g_apDbSignalHead[c], nullptr) << c;
        EXPECT_EQ(g_apDbSignalHead[c], g_apDbSignalSpare[c]) << c;
        EXPECT_EQ(g_apDbSignalHead[c]->pNext, nullptr) << c;
    }
    // A configuration's records are then appended into the spare.
    AppendDbSignal(3, Db(7, "z<>F", 0));
    // The former spare, which was the head, now holds the signal; the count of 1 leaves out the
    // new spare behind it.
    EXPECT_EQ(g_apDbSignalHead[3]->nFrameId, 7u);
    EXPECT_EQ(DbSignalCount(3), 1);
}

} // namespace
