// The signal editor's window-free half: the bit layout grid and its walks, the identifier texts and filters of the
// frame selection, the embedded identifier entries, the title path, and a map's signals read into the grid.
#include "database/BitLayoutGrid.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SignalEditorFrames.h"
#include "database/SignalMapGrid.h"
#include "database/TableQuery.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the acronyms in the order the walk visits the cells. A cleared grid gives an empty list,
// so the tests can compare both order and content in one step.
QStringList Acronyms(const BitLayoutGrid &grid, BitLayoutWalk walk)
{
    QStringList out;
    for (const BitLayoutCell *c : BitLayoutRows(grid, walk))
        out << c->strAcronym;
    return out;
}

// The byte order matters only for codes 1 and 2, where order 2 turns the walk to ascending. Codes
// 3 to 5 descend and codes 6 to 8 ascend for orders 1 to 3. Orders 0 and 4, and codes outside 1 to
// 8, give no walk at all.
TEST(BitLayoutWalk, FollowsTheProtocolAndTheByteOrder)
{
    using W = BitLayoutWalk;
    const struct {
        int code;
        W orders[5]; // byte order 0, 1, 2, 3, 4
    } table[] = {
        {1, {W::None, W::Descending, W::Ascending, W::Descending, W::None}},
        {2, {W::None, W::Descending, W::Ascending, W::Descending, W::None}},
        {3, {W::None, W::Descending, W::Descending, W::Descending, W::None}},
        {4, {W::None, W::Descending, W::Descending, W::Descending, W::None}},
        {5, {W::None, W::Descending, W::Descending, W::Descending, W::None}},
        {6, {W::None, W::Ascending, W::Ascending, W::Ascending, W::None}},
        {7, {W::None, W::Ascending, W::Ascending, W::Ascending, W::None}},
        {8, {W::None, W::Ascending, W::Ascending, W::Ascending, W::None}},
        {0, {W::None, W::None, W::None, W::None, W::None}},
        {9, {W::None, W::None, W::None, W::None, W::None}},
    };
    for (const auto &row : table)
        for (int order = 0; order < 5; ++order)
            EXPECT_EQ(BitLayoutWalkFor(row.code, order), row.orders[order]) << row.code << " " << order;
}

// Both walks take the bytes upwards; they differ in the direction of the bits inside a byte. A at
// bit 7 and B at bit 0 of byte 0 therefore change places between the walks, while C in byte 1
// comes last in either.
TEST(BitLayoutGrid, ListsInTheWalkOrderAndKeepsOneSignalPerCell)
{
    BitLayoutGrid grid;
    ClearBitLayoutGrid(grid);
    ASSERT_TRUE(PlaceInBitLayoutGrid(grid, 0, 7, "A", 1, "SNM"));
    ASSERT_TRUE(PlaceInBitLayoutGrid(grid, 0, 0, "B", 2, "ENM"));
    ASSERT_TRUE(PlaceInBitLayoutGrid(grid, 1, 3, "C", 3, "UNM"));
    EXPECT_EQ(Acronyms(grid, BitLayoutWalkFor(1, 3)), (QStringList{"A", "B", "C"})); // Motorola
    EXPECT_EQ(Acronyms(grid, BitLayoutWalkFor(1, 2)), (QStringList{"B", "A", "C"})); // Intel
    EXPECT_EQ(Acronyms(grid, BitLayoutWalkFor(4, 2)), (QStringList{"A", "B", "C"})); // J1850 on Intel
    EXPECT_EQ(Acronyms(grid, BitLayoutWalkFor(6, 1)), (QStringList{"B", "A", "C"})); // J1939 on DU-Vavezar
    EXPECT_TRUE(Acronyms(grid, BitLayoutWalkFor(1, 0)).isEmpty());

    // The cell keeps its place and length as text, so the numbers passed in come back as strings.
    const BitLayoutCell &c = grid[1][3];
    EXPECT_EQ(c.strStartByte, "1");
    EXPECT_EQ(c.strStartBit, "3");
    EXPECT_EQ(c.strLength, "3");
    EXPECT_EQ(c.strDataType, "UNM");
    EXPECT_EQ(c.bUsed, 1);

    // Byte 8 and 9 only in the descending walk; start bytes and bits outside the grid have no cell.
    ASSERT_TRUE(PlaceInBitLayoutGrid(grid, 8, 0, "H", 4, "ASC"));
    ASSERT_TRUE(PlaceInBitLayoutGrid(grid, 9, 7, "N", 4, "ASC"));
    ASSERT_TRUE(PlaceInBitLayoutGrid(grid, 7, 7, "L", 4, "ASC"));
    EXPECT_EQ(Acronyms(grid, BitLayoutWalk::Descending), (QStringList{"A", "B", "C", "L", "H", "N"}));
    EXPECT_EQ(Acronyms(grid, BitLayoutWalk::Ascending), (QStringList{"B", "A", "C", "L"}));
    // The grid holds bytes 0 to 9 and bits 0 to 7. The list takes the first value past each end,
    // and a refused call must return false without touching a cell.
    for (const auto &[byte, bit] : {std::pair{10L, 0L}, {-1L, 0L}, {0L, 8L}, {0L, -1L}, {99L, 99L}})
        EXPECT_FALSE(PlaceInBitLayoutGrid(grid, byte, bit, "X", 1, "ASC")) << byte << "/" << bit;

    // A later signal at the same place replaces the earlier; clearing empties every cell's flag.
    ASSERT_TRUE(PlaceInBitLayoutGrid(grid, 0, 7, "A2", 5, "BCD"));
    // The replacement keeps the cell's place in the walk, so A2 is first where A was, and its data
    // type is replaced along with the acronym.
    EXPECT_EQ(Acronyms(grid, BitLayoutWalk::Descending).first(), "A2");
    EXPECT_EQ(grid[0][7].strDataType, "BCD");
    ClearBitLayoutGrid(grid);
    EXPECT_TRUE(Acronyms(grid, BitLayoutWalk::Descending).isEmpty());
}

// The width of the text depends on the protocol code: three digits for 1, eight for 2 and 6, two
// for 3, 7 and 8, six for 4 and 5, and no padding for the unknown code 9. Each text must also scan
// back to the same identifier under the same code.
TEST(SignalEditorFrames, IdentifierTextsByProtocol)
{
    const struct {
        uint32_t id;
        int code;
        const char *text;
    } cases[] = {
        {0x7E8, 1, "7E8"}, {5, 1, "005"},   {5, 2, "00000005"},  {5, 6, "00000005"},  {0x3C, 3, "3C"},
        {0x3C, 7, "3C"},   {0x3C, 8, "3C"}, {0x6A, 4, "00006A"}, {0x6A, 5, "00006A"}, {0x1FFFFFFF, 2, "1FFFFFFF"},
        {0xABC, 9, "ABC"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatFrameIdText(c.id, c.code), QLatin1String(c.text)) << c.text;
        uint32_t back = 0;
        ASSERT_TRUE(ScanFrameIdText(QLatin1String(c.text), c.code, &back)) << c.text;
        EXPECT_EQ(back, c.id) << c.text;
    }
    // A scan reads at most the protocol's width, "%X" up to eight digits; nothing when no digit comes first.
    uint32_t v = 0;
    // Under code 1 the scan stops after three digits, so "12345" gives 0x123 and the rest is
    // ignored.
    EXPECT_TRUE(ScanFrameIdText("12345", 1, &v));
    EXPECT_EQ(v, 0x123u);
    // A leading blank is skipped and lower-case digits count.
    EXPECT_TRUE(ScanFrameIdText(" 7e8", 1, &v));
    EXPECT_EQ(v, 0x7E8u);
    EXPECT_TRUE(ScanHexText("00000123", &v));
    EXPECT_EQ(v, 0x123u);
    // The scan ends at the blank after "0A", which lets it read the number from a list entry that
    // also carries a name.
    EXPECT_TRUE(ScanHexText("0A - Engine", &v));
    EXPECT_EQ(v, 0x0Au);
    // The value is preset to 77 to show that a failed scan leaves the caller's variable as it was.
    v = 77;
    EXPECT_FALSE(ScanHexText("", &v));
    EXPECT_FALSE(ScanHexText("x1", &v));
    EXPECT_EQ(v, 77u);
}

// Position p stands for code p + 1 except at the end, where position 6 is code 8 and position 7 is
// code 7. The two functions must stay inverse to each other; out of range, one answers 0 and the
// other -1.
TEST(SignalEditorFrames, ProtocolPositionsSwapTheTwoLinNames)
{
    const int codes[8] = {1, 2, 3, 4, 5, 6, 8, 7};
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(ProtocolCodeOfPosition(p), codes[p]);
        EXPECT_EQ(ProtocolPositionOfCode(codes[p]), p);
    }
    EXPECT_EQ(ProtocolCodeOfPosition(-1), 0);
    EXPECT_EQ(ProtocolCodeOfPosition(8), 0);
    EXPECT_EQ(ProtocolPositionOfCode(0), -1);
    EXPECT_EQ(ProtocolPositionOfCode(9), -1);
}

// An entry is the identifier in hexadecimal with at least two digits, then " - " and the trimmed
// name if one is left. 300 needs three digits, "12C"; reading only two of them would give 18.
TEST(SignalEditorFrames, EmbeddedIdEntriesAreReadBackByAllTheirDigits)
{
    EXPECT_EQ(EmbeddedIdItemText(10, "  Engine "), "0A - Engine");
    EXPECT_EQ(EmbeddedIdItemText(5, ""), "05");
    EXPECT_EQ(EmbeddedIdItemText(5, "   "), "05");
    EXPECT_EQ(EmbeddedIdItemText(5, " Door "), "05 - Door");
    EXPECT_EQ(EmbeddedIdItemText(300, ""), "12C");
    const struct {
        const char *text;
        uint32_t id;
    } cases[] = {{"0A - Engine", 10}, {"05", 5}, {"1A", 26}, {"12C", 300}, {"12C - Big", 300}, {"", 0}};
    for (const auto &c : cases) {
        // Starting from 99 shows that the empty text really writes 0 and succeeds, while the
        // unreadable entry below fails and leaves 99 in place.
        uint32_t id = 99;
        EXPECT_TRUE(EmbeddedIdOfItem(QLatin1String(c.text), &id)) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
    }
    uint32_t id = 99;
    EXPECT_FALSE(EmbeddedIdOfItem("zz - Bad", &id));
    EXPECT_EQ(id, 99u);
}

// A long path becomes its first three characters, a dotted middle part and the file name. The
// dotted part uses the separator of the path itself, and a text without any separator ends up with
// an empty file name.
TEST(SignalEditorFrames, TitlePathIsShortenedFrom46Characters)
{
    // The lengths are 3 + 32 + 10 = 45, the longest path that is shown whole; the next one is 3 +
    // 30 + 13 = 46. The size checks guard these sums against edits to the names.
    const QString p45 = QStringLiteral("C:\\") + QString(32, 'a') + QStringLiteral("\\Chan1.mdb");
    ASSERT_EQ(p45.size(), 45);
    EXPECT_EQ(SignalEditorTitlePath(p45), p45);
    const QString p46 = QStringLiteral("C:\\") + QString(30, 'a') + QStringLiteral("\\Channel1.mdb");
    ASSERT_EQ(p46.size(), 46);
    EXPECT_EQ(SignalEditorTitlePath(p46), QStringLiteral("C:\\..\\...\\Channel1.mdb"));
    EXPECT_EQ(SignalEditorTitlePath(QString(46, 'x')), QStringLiteral("xxx..\\...\\"));
    EXPECT_EQ(SignalEditorTitlePath(QStringLiteral("/home/") + QString(40, 'd') + QStringLiteral("/c.db")),
              QStringLiteral("/ho../.../c.db"));
}

// The frame-type conditions as filters: a remote frame never matches DiagFlag True.
TEST(SignalEditorFrames, FrameTypeFiltersSelectTheirRowsOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("f.db");
    testing_support::SignalDatabaseBuilder db(path);
    // The rows cover the four combinations of the two flags, a row with both flags null, another
    // protocol, and a name with an apostrophe.
    db.Rows("CommandId", "MsgId ProtocolId MsgName RTR_bit DiagFlag",
            {{1, 1, "Norm", 0, 0},
             {2, 1, "Rem", 1, 0},
             {3, 1, "Diag", 0, 1},
             {4, 1, "RemDiag", 1, 1},
             {5, 1, "Nulls", QVariant(), QVariant()},
             {6, 2, "Other", 0, 0},
             {7, 1, "O'Brien", 0, 0}});
    CDataSourceRegistry::Instance().Register("FiltersTest", path);
    // Runs a filter through a real table query and returns the names found, so the filter's text
    // and its parameters are tested together.
    const auto names = [](const FrameFilter &f) {
        CTableQuery q("FiltersTest", "CommandId", {"MsgName"});
        q.m_strFilter = f.text;
        q.m_filterParams = f.params;
        q.ReadAll();
        QStringList out;
        for (const QVariantList &r : q.m_aRows)
            out << r[0].toString();
        return out;
    };
    // Null flags count as 0, so "Nulls" is listed with the plain frames.
    EXPECT_EQ(names(FramesOfProtocol(1, false, false)), (QStringList{"Norm", "Nulls", "O'Brien"}));
    EXPECT_EQ(names(FramesOfProtocol(1, false, true)), (QStringList{"Diag"}));
    EXPECT_EQ(names(FramesOfProtocol(1, true, false)), (QStringList{"Rem"}));
    // Asking for remote frames makes the diagnostic wish irrelevant: the answer is the same as
    // above, and "RemDiag" is in none of the lists.
    EXPECT_EQ(names(FramesOfProtocol(1, true, true)), (QStringList{"Rem"}));
    EXPECT_EQ(names(FrameOfId(2, 1, true, true)), (QStringList{"Rem"}));
    // An identifier is looked up within its protocol: row 6 belongs to protocol 2, so protocol 1
    // finds nothing.
    EXPECT_EQ(names(FrameOfId(6, 1, false, false)), QStringList{});
    EXPECT_EQ(names(FrameOfId(6, 2, false, false)), (QStringList{"Other"}));
    // The apostrophe must not break the condition; the name has to match exactly one row.
    EXPECT_EQ(names(FrameOfName("O'Brien", 1, false, false)), (QStringList{"O'Brien"}));
    EXPECT_EQ(names(FrameOfName("Norm", 1, true, false)), QStringList{});
    // The registry is global, so the name is taken out again before the temporary directory goes.
    CDataSourceRegistry::Instance().Remove("FiltersTest");
}

// Registers a temporary file under the data source name of slot 3, so LoadSignalGrid(3, ...) finds
// it through the slot. The file's tables are built by the test itself.
class SignalMapGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("map.db");
        CDbMgr *mgr = CDbMgr::GetInstance();
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[3], m_path);
    }
    // Runs before the members are destroyed, so the registry lets go of the path while the
    // directory still exists.
    void TearDown() override { CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[3]); }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(SignalMapGridTest, PlacesTheMapsSignalsAndSkipsWhatHasNoCell)
{
    testing_support::SignalDatabaseBuilder db(m_path);
    db.Rows("DataTypes", "DataTypeId Description", {{3, "SNM"}, {6, "ENM"}, {10, "Intel"}});
    // Signal 5 refers to type 77, which has no DataTypes row; it must still be placed, with an
    // empty type.
    db.Rows("Parameters", "ParamId ParameterAcronym LengthInBits DataTypeId",
            {{1, "A", 8, 3},
             {2, "B", 4, 6},
             {3, "Twice1", 2, 3},
             {4, "Twice2", 3, 3},
             {5, "NoType", 5, 77},
             {6, "Far", 8, 3},
             {7, "Other", 8, 3}});
    db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
            {{20, 0, 7, 1},
             {20, 1, 3, 2},
             {20, 2, 0, 3},
             {99, 0, 0, 7}, // another map
             {20, 2, 0, 4}, // the same cell: the later row wins
             {20, 3, 1, 5},
             {20, 12, 0, 6}, // outside the grid
             {20, 0, 8, 6},
             {20, 4, 4, 55}}); // no Parameters row
    BitLayoutGrid grid;
    ClearBitLayoutGrid(grid);
    // The result counts placements and not filled cells. Five rows of map 20 have a cell, but
    // Twice1 and Twice2 share one, so the grid lists only four signals.
    EXPECT_EQ(LoadSignalGrid(3, 20, grid), 5);
    EXPECT_EQ(Acronyms(grid, BitLayoutWalk::Descending), (QStringList{"A", "B", "Twice2", "NoType"}));
    EXPECT_EQ(grid[0][7].strDataType, "SNM");
    EXPECT_EQ(grid[1][3].strDataType, "ENM");
    EXPECT_EQ(grid[1][3].strLength, "4");
    EXPECT_EQ(grid[2][0].strLength, "3");
    EXPECT_EQ(grid[3][1].strDataType, ""); // no DataTypes row
    EXPECT_EQ(grid[4][4].bUsed, 0);
    // The map set is left on the map at its first row.
    CParamMapDetGen *map = CDbMgr::GetInstance()->m_apParamMapDetGen[3];
    ASSERT_TRUE(map->IsOpen());
    // Reading the map runs through all its rows, so a current ParamId of 1 shows that the set was
    // moved back to the start.
    EXPECT_EQ(map->m_ParamId, 1);
    EXPECT_EQ(map->m_filterParams, QVariantList{20});

    ClearBitLayoutGrid(grid);
    EXPECT_EQ(LoadSignalGrid(3, 21, grid), 0);
    // Slots run from 0 to 11 after InitSlotNames(12). A slot on either side gives 0, the same
    // answer as a map without rows.
    EXPECT_EQ(LoadSignalGrid(-1, 20, grid), 0);
    EXPECT_EQ(LoadSignalGrid(12, 20, grid), 0);
}

} // namespace
