// The in-place monitor's rows without a window: saved form, keys, live tick, replay of the store, colours.
#include "ViewsTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "framework/FrameRingBuffer.h"
#include "monitor/InPlaceRows.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace inplace;

namespace {

// Tests the in-place monitor's row logic on plain data. Rows are restored from a flat string list
// of eleven cells each, RekeyRowTables ties them to the rx and summary tables, and then either
// LiveTick copies new frames into the cells and tx rows or ReplayStore rebuilds the summary from a
// frame store. Both are run only after the tables have been rekeyed. Further tests cover the
// colour rules, the ages, the resets, the mapping from flags to protocol and the deletion of rows.
QStringList SavedRow(const QString &key, const QString &channel, const QString &hexId, const QString &protocol)
{
    return {key,       QString(), channel,   hexId,    QStringLiteral("hdr"), QStringLiteral("old"), protocol,
            QString(), QString(), QString(), QString()};
}

CInPlaceRowList RowsOf(const QStringList &saved)
{
    CInPlaceRowList rows;
    rows.Restore(saved, nullptr);
    return rows;
}

class InPlaceRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names end in a letter, A to L, so a displayed name cannot be mistaken for the channel
        // number in the saved form; channel 3 shows as CH#C.
        for (int k = 0; k < 12; ++k)
            g_astrChannelNames[k] = QStringLiteral("CH#%1").arg(QChar('A' + k));
    }
    // googletest creates a new fixture object for each test, so rows written into these tables do
    // not carry over.
    InPlaceRxRow rx[kMaxRows];
    InPlaceTxRow tx[kMaxRows];
    InPlaceSummaryRow summary[kMaxRows];
};

TEST(InPlaceTimeText, FieldsAndWidths)
{
    // One tick is 10 microseconds: 123456789 ticks are 1234.56789 s, which is 20 min 34 s, 567 ms
    // and 890 us.
    const struct {
        uint32_t t;
        const char *text;
    } cases[] = {{0, "00:00:00:000:000"},
                 {123456789, "00:20:34:567:890"},
                 {1, "00:00:00:000:010"},
                 {4000000000u, "11:06:40:000:000"}};
    for (const auto &c : cases)
        EXPECT_EQ(TimeText(c.t), QString::fromLatin1(c.text)) << c.t;
    // 100 ticks make a millisecond, and the result is capped: 1234567 ms becomes 10001, just above
    // the 10000 that the colour classes still cover.
    EXPECT_EQ(MillisecondsOf(123456789), 10001u);
    EXPECT_EQ(MillisecondsOf(15000), 150u);
}

TEST(InPlaceProtocols, NamesAndIdsPairUp)
{
    for (int id = 1; id <= 8; ++id)
        EXPECT_EQ(ProtocolIdOf(ProtocolNameOf(id)), id);
    EXPECT_EQ(ProtocolIdOf(QStringLiteral("J1850 - 3H (PWM)")), 5);
    EXPECT_EQ(ProtocolIdOf(QStringLiteral("can - std")), 0); // compared exactly
    EXPECT_EQ(ProtocolIdOf(QString()), 0);
}

TEST_F(InPlaceRowsTest, RestoreNamesChannelsDropsTheRestAndSavesNumbersBack)
{
    QStringList saved = SavedRow("2024", "3", "7E8", "CAN - STD") + SavedRow("5", "Bus?", "5", "LIN_1x");
    // Each row takes eleven cells, so index 11 + kColHeader is the header of the second row.
    saved[11 + kColHeader] = QStringLiteral("PRI 3");
    // Two cells do not make a row: 24 strings must give two rows, and SavedForm returns 22.
    saved << QStringLiteral("stray") << QStringLiteral("cells");
    QList<uint32_t> asked;
    CInPlaceRowList rows;
    rows.Restore(saved, [&](uint32_t id, const QString &text, uint32_t ch, int proto) {
        asked << id << ch << uint32_t(proto);
        return QStringLiteral("N_") + text;
    });
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Cell(0, kColChannel), QStringLiteral("CH#C"));
    EXPECT_EQ(rows.Cell(0, kColAcronym), QStringLiteral("N_7E8"));
    EXPECT_EQ(rows.Cell(1, kColChannel), QStringLiteral("Bus?")); // not a channel number: shown as saved
    EXPECT_EQ(asked, (QList<uint32_t>{0x7E8, 3, 1, 5, 1, 7}));    // unknown channel text asks for channel 1
    EXPECT_TRUE(rows.Cell(0, kColTime).isEmpty());
    // The texts saved for the identifier, header and protocol come back as they were.
    EXPECT_EQ(rows.Cell(0, kColHeader), QStringLiteral("hdr"));
    EXPECT_EQ(rows.Cell(1, kColHeader), QStringLiteral("PRI 3"));
    EXPECT_EQ(rows.Cell(0, kColFrameId), QStringLiteral("7E8"));
    EXPECT_EQ(rows.Cell(1, kColProtocol), QStringLiteral("LIN_1x"));

    const QStringList back = rows.SavedForm();
    ASSERT_EQ(back.size(), 22);
    EXPECT_EQ(back[2], QStringLiteral("3"));
    EXPECT_EQ(back[13], QStringLiteral("Bus?"));
    EXPECT_EQ(back[5], QStringLiteral("N_7E8"));

    // The saved form holds the channel number, not the name, which is why a later rename shows up
    // after restoring.
    g_astrChannelNames[2] = QStringLiteral("Renamed");
    EXPECT_EQ(RowsOf(back).Cell(0, kColChannel), QStringLiteral("Renamed"));
}

TEST_F(InPlaceRowsTest, RekeyingTiesRowsToChannelsSevenToTwelveAndZeroesTheRest)
{
    QStringList saved;
    for (int k = 7; k <= 12; ++k)
        saved += SavedRow(QString::number(0x100 + k), QString::number(k), QString::number(0x100 + k, 16), "CAN - EXT");
    saved += SavedRow("9", "Nowhere", "9", "CAN - STD");
    CInPlaceRowList rows = RowsOf(saved);
    // Row 40 lies beyond the seven restored rows, and row 0 carries a stale update flag; rekeying
    // has to wipe both, or an old frame would be taken for the new row.
    rx[40].nIdentifier = 77;
    rx[0].bUpdated = 1;
    rows.RekeyRowTables(rx, summary);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rx[i].nChannel, uint32_t(7 + i));
        EXPECT_EQ(rx[i].nIdentifier, uint32_t(0x107 + i));
        EXPECT_EQ(rx[i].nProtocol, 2);
        EXPECT_EQ(summary[i].m_nChannel, uint32_t(7 + i));
        EXPECT_EQ(rx[i].bUpdated, 0u);
    }
    EXPECT_EQ(rx[6].nChannel, 0u); // unknown channel name matches nothing
    EXPECT_EQ(rx[40].nIdentifier, 0u);
}

TEST_F(InPlaceRowsTest, LiveTickShowsFirstFrameThenPeriodAgeAndAlternatingMark)
{
    CInPlaceRowList rows = RowsOf(SavedRow("256", "1", "100", "CAN - STD"));
    rows.RekeyRowTables(rx, summary);
    g_bInPlaceDetailsShown = 0;

    rx[0].bUpdated = 1;
    rx[0].nDelta = 5000;
    rx[0].nLength = 2;
    rx[0].abData[0] = 0x11;
    rx[0].abData[1] = 0x22;
    rx[0].nFlags = 2;
    // The first frame has no predecessor, so its time shows zero and its age is 0 although nDelta
    // is 5000.
    EXPECT_EQ(rows.LiveTick(rx, tx, 1000), std::vector<int>{0});
    EXPECT_EQ(rows.Cell(0, kColTime), QStringLiteral("00:00:00:000:000"));
    EXPECT_EQ(rows.Cell(0, kColLiving), QStringLiteral("\\"));
    EXPECT_EQ(rows.Cell(0, kColDirection), QStringLiteral("Tx"));
    EXPECT_EQ(TxAge(tx[0]), 0u);
    EXPECT_EQ(TxLength(tx[0]), 2u);
    EXPECT_EQ(g_bInPlaceDetailsShown, 1u);
    EXPECT_EQ(rx[0].bUpdated, 0u);
    EXPECT_TRUE(rows.LiveTick(rx, tx, 1010).empty()); // nothing new: nothing touched

    rx[0].bUpdated = 1;
    rx[0].nDelta = 123456789;
    rx[0].abData[1] = 0x33;
    rx[0].nFlags = 1;
    rows.LiveTick(rx, tx, 2000);
    EXPECT_EQ(rows.Cell(0, kColTime), QStringLiteral("00:20:34:567:890"));
    EXPECT_EQ(rows.Cell(0, kColLiving), QStringLiteral("/"));
    EXPECT_EQ(rows.Cell(0, kColDirection), QStringLiteral("Rx"));
    EXPECT_EQ(TxAge(tx[0]), 10001u);
    // LiveTick moves the bytes shown so far to the previous data before copying the new ones; the
    // colour rules compare the two.
    EXPECT_EQ(TxPrevData(tx[0])[1], 0x22);
    EXPECT_EQ(TxData(tx[0])[1], 0x33);

    rx[0].bUpdated = 1;
    rx[0].nLength = 200; // never more than the 72 bytes a row holds
    rows.LiveTick(rx, tx, 2100);
    EXPECT_EQ(rows.Cell(0, kColLiving), QStringLiteral("\\"));
    EXPECT_EQ(TxLength(tx[0]), 72u);

    // Texts cleared while the row's first frame is already shown: the next frame shows its period, not a zero time.
    rows.ClearRowCells();
    // The mark restarts as well: it was a backslash before clearing, so plain alternation would
    // now give a slash.
    rx[0].bUpdated = 1;
    rx[0].nDelta = 7;
    rows.LiveTick(rx, tx, 2200);
    EXPECT_EQ(rows.Cell(0, kColTime), QStringLiteral("00:00:00:000:070"));
    EXPECT_EQ(rows.Cell(0, kColLiving), QStringLiteral("\\"));
}

TEST_F(InPlaceRowsTest, ReplayCountsOccurrencesAndKeepsTheStoreIndexes)
{
    mviews_test::StoreNode node(16);
    CInPlaceRowList rows = RowsOf(SavedRow("256", "1", "100", "CAN - STD") + SavedRow("512", "2", "200", "CAN - STD") +
                                  SavedRow("768", "1", "300", "CAN - STD"));
    rows.RekeyRowTables(rx, summary);
    uint32_t slot = 0;
    // Three frames leave the time at 700 - 300 = 400 ticks and the mark at a slash; the four
    // frames of the next row end on the backslash.
    for (uint32_t t : {100u, 300u, 700u})
        mviews_test::PutRecord(node.A(), slot++, t, 0x100, 0, {1, 2}, 1);
    for (uint32_t t : {1000u, 1100u, 1300u, 1600u})
        mviews_test::PutRecord(node.A(), slot++, t, 0x200, 2, {3}, 2);
    mviews_test::PutRecord(node.A(), slot++, 2000, 0x300, 0, {9}, 1);
    mviews_test::PutRecord(node.A(), slot++, 2100, 0x300, 0, {9}, 5); // other channel: no row
    node.A().SetWriteIndex(slot);
    node.A().SetReadIndex(4);

    g_bInPlaceDetailsShown = 1;
    ReplayStore(&node.A(), false, rows, summary);
    EXPECT_EQ(summary[0].m_nCount, 3u);
    EXPECT_EQ(rows.Cell(0, kColLiving), QStringLiteral("/"));
    EXPECT_EQ(rows.Cell(0, kColTime), TimeText(400));
    EXPECT_EQ(rows.Cell(1, kColLiving), QStringLiteral("\\"));
    EXPECT_EQ(rows.Cell(1, kColDirection), QStringLiteral("Tx"));
    EXPECT_EQ(rows.Cell(2, kColTime), QStringLiteral("00:00:00:000:000"));
    EXPECT_EQ(summary[2].m_nCount, 1u);
    EXPECT_EQ(node.A().GetWriteIndex(), slot);
    EXPECT_EQ(node.A().GetReadIndex(), 4u);

    // The wrapped store is read to its capacity, not to the write index.
    for (uint32_t s = slot; s < 16; ++s)
        mviews_test::PutRecord(node.A(), s, 3000 + s, 0x300, 0, {9}, 1);
    // With the wrapped flag all 16 slots count: slot is 9, so seven records join the one already
    // there and row 2 reaches 8. Without it only slots 0 and 1 are read, leaving row 0 with 2;
    // each replay counts afresh.
    node.A().SetWriteIndex(2);
    ReplayStore(&node.A(), true, rows, summary);
    EXPECT_EQ(summary[2].m_nCount, 1u + (16 - slot));
    ReplayStore(&node.A(), false, rows, summary);
    EXPECT_EQ(summary[0].m_nCount, 2u);

    // Without a frame shown yet the replay only clears the summary.
    g_bInPlaceDetailsShown = 0;
    rows.SetCell(0, kColLiving, QStringLiteral("x"));
    ReplayStore(&node.A(), false, rows, summary);
    EXPECT_EQ(summary[0].m_nCount, 0u);
    EXPECT_EQ(rows.Cell(0, kColLiving), QStringLiteral("x"));
}

TEST(InPlaceColours, TimeClassesAndValueRanges)
{
    const DataViewSettings s;
    // Times are in milliseconds. Up to 10000 a class colour applies; 10001 is the capped age and
    // turns white. Of these values only 0 differs between live and stored rows, because a live row
    // has age 0 on its first frame.
    const struct {
        uint32_t t;
        uint32_t live, stored;
    } times[] = {{0, kWhite, 0xA9A9A9},     {1, 0xA9A9A9, 0xA9A9A9},   {150, 0xA9A9A9, 0xA9A9A9},
                 {300, 0x008080, 0x008080}, {700, 0xEE687B, 0xEE687B}, {10000, 0xEE687B, 0xEE687B},
                 {10001, kWhite, kWhite}};
    for (const auto &c : times) {
        EXPECT_EQ(TimeColour(c.t, false, s), c.live) << c.t;
        EXPECT_EQ(TimeColour(c.t, true, s), c.stored) << c.t;
    }
    // The probes sit on both sides of each limit: 0x19 and 0x1A, 0x7E and 0x7F, 0xEB and 0xEC.
    const struct {
        uint32_t v, colour;
    } values[] = {{0x00, 0xDDA0DD}, {0x19, 0xDDA0DD}, {0x1A, 0x008080}, {0x7E, 0x008080},
                  {0x7F, 0xEEEEAF}, {0xEB, 0xEEEEAF}, {0xEC, 0x507FFF}, {0xFF, 0x507FFF}};
    for (const auto &c : values)
        EXPECT_EQ(ValueColour(c.v, s), c.colour) << c.v;
}

TEST(InPlaceColours, ChangeMarksFollowBothLengths)
{
    const DataViewSettings s;
    InPlaceTxRow row;
    TxLength(row) = 4;
    TxPrevLength(row) = 2;
    const uint8_t cur[4] = {1, 2, 3, 4};
    const uint8_t prev[2] = {1, 2};
    std::memcpy(TxData(row), cur, 4);
    std::memcpy(TxPrevData(row), prev, 2);
    TxAge(row) = 150;
    for (const ByteCell &c : LiveByteCells(row, false, s))
        EXPECT_EQ(c.colour, kWhite); // equal where both exist, beyond the previous length unchanged
    // Byte 1 now differs, 7 before and 2 now, so it alone takes the colour of the time class for
    // 150 ms.
    TxPrevData(row)[1] = 7;
    const std::vector<ByteCell> t = LiveByteCells(row, false, s);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1].colour, 0xA9A9A9u);
    EXPECT_EQ(t[0].colour, kWhite);
    // The second argument switches to value colours, which do not depend on a change: byte 0 holds
    // 1, in the lowest range.
    const std::vector<ByteCell> d = LiveByteCells(row, true, s);
    EXPECT_EQ(d[0].colour, 0xDDA0DDu);

    // A stored row seen once: time value 0 is the Fast class, yet nothing was before it, so all white.
    InPlaceSummaryRow once;
    once.m_dwLastTime = 500;
    once.m_nLength = 3;
    for (const ByteCell &c : StoredByteCells(once, false, s))
        EXPECT_EQ(c.colour, kWhite);
    // A previous time later than the last compares as a very large value: white.
    InPlaceSummaryRow back;
    // 500 - 900 in unsigned 32-bit arithmetic is 4294966896, far above 10000.
    back.m_dwPrevTime = 900;
    back.m_dwLastTime = 500;
    back.m_nLength = back.m_nPrevLength = 1;
    back.m_abData[0] = 1;
    EXPECT_EQ(StoredByteCells(back, false, s)[0].colour, kWhite);
}

TEST(InPlaceAges, GrowOnlyLiveRowsBelowTheCap)
{
    InPlaceTxRow tx[kMaxRows];
    TxTick(tx[0]) = 1000;
    TxAge(tx[0]) = 100;
    TxTick(tx[1]) = 1000;
    TxAge(tx[1]) = 10000;
    TxAge(tx[2]) = 5; // no tick: not live
    TxTick(tx[3]) = 1000;
    TxAge(tx[3]) = 9990;
    // Fifty ms have passed since tick 1000: 100 becomes 150, and 9990 becomes 10040, held at
    // 10001. A row already at 10000 no longer grows and is left out of the returned list.
    EXPECT_EQ(GrowAges(4, tx, 1050), (std::vector<int>{0, 3}));
    EXPECT_EQ(TxAge(tx[0]), 150u);
    EXPECT_EQ(TxAge(tx[1]), 10000u);
    EXPECT_EQ(TxAge(tx[2]), 5u);
    EXPECT_EQ(TxAge(tx[3]), 10001u);
}

TEST_F(InPlaceRowsTest, ResetsHideButtonsTurnDBackAndEmptyLiveCells)
{
    CInPlaceRowList rows = RowsOf(SavedRow("1", "1", "1", "CAN - STD") + SavedRow("2", "1", "2", "CAN - STD"));
    rows.m_aButtons[0] = {true, true, QLatin1Char('D')};
    rows.m_aButtons[1] = {true, false, QLatin1Char('T')};
    rows.SetCell(0, kColTime, QStringLiteral("t"));
    rows.SetCell(1, kColLiving, QStringLiteral("/"));
    rows.SetCell(1, kColDirection, QStringLiteral("Rx"));
    rows.SetCell(1, kColHeader, QStringLiteral("keep"));
    summary[0].m_dwLastTime = 5;
    summary[0].m_nLength = 3;
    rows.ResetToggleButtons();
    rows.ResetRows(summary);
    rows.ClearRowCells();
    EXPECT_EQ(rows.m_aButtons[0].cMark, QLatin1Char('T'));
    EXPECT_FALSE(rows.m_aButtons[0].bVisible);
    EXPECT_EQ(summary[0].m_dwLastTime, 0u);
    EXPECT_EQ(summary[0].m_nLength, 0u);
    for (int r = 0; r < 2; ++r)
        for (int c : {int(kColTime), int(kColLiving), int(kColDirection)})
            EXPECT_TRUE(rows.Cell(r, c).isEmpty());
    EXPECT_EQ(rows.Cell(1, kColHeader), QStringLiteral("keep"));
}

} // namespace

namespace {
TEST(InPlaceReplayProtocol, ByBusClassAndFlags)
{
    // Bit 0 separates the two CAN forms, 0x80 picks 4 over 3 in the 0x100 class, and 0x40000 on
    // top gives 5. The classes 0x300 and 0x400 have no protocol and give 0.
    const struct {
        uint32_t flags;
        int id;
    } cases[] = {{0x000, 1}, {0x001, 2}, {0x100, 3}, {0x180, 4}, {0x40180, 5}, {0x200, 8}, {0x300, 0}, {0x400, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(ReplayProtocolOf(c.flags, 1), c.id) << c.flags;
}
} // namespace

namespace {
CInPlaceRowList NumberedRows(int n)
{
    CInPlaceRowList rows;
    for (int i = 0; i < n; ++i) {
        ListRow r;
        // The key keeps the original index, so it still tells after a deletion which row is which.
        r.cells[kColKey] = QString::number(i);
        rows.m_aRows.push_back(r);
        rows.m_aButtons[i].bExists = true;
    }
    return rows;
}

TEST(InPlaceDelete, MarksMoveWithTheRowsThatStay)
{
    CInPlaceRowList rows = NumberedRows(5);
    rows.m_aButtons[3].cMark = QLatin1Char('D'); // former fourth row
    rows.m_aButtons[1].cMark = QLatin1Char('D');
    rows.m_aButtons[4].bExists = false; // former fifth row never painted
    rows.m_aButtons[2].cMark = QLatin1Char('D');
    // Former rows 3 and 4 move up to indexes 1 and 2. Index 2 showed D for a deleted row, so its
    // mark must be written over, not left as it was.
    EXPECT_EQ(rows.DeleteRows({false, true, true, false, false}), 1);
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Cell(1, kColKey), QStringLiteral("3"));
    EXPECT_EQ(rows.Cell(2, kColKey), QStringLiteral("4"));
    EXPECT_EQ(rows.m_aButtons[1].cMark, QLatin1Char('D'));
    EXPECT_EQ(rows.m_aButtons[2].cMark, QLatin1Char('T')); // a row without a button counts as T

    CInPlaceRowList none = NumberedRows(2);
    // An empty selection is accepted though the list has two rows; -1 reports that nothing was
    // deleted.
    EXPECT_EQ(none.DeleteRows({}), -1);
    EXPECT_EQ(none.Count(), 2);
}
} // namespace
