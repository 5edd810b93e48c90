// The database frame editor's model: the parameter map of a frame or of its embedded id, every data type decoded
// from the row's data, bit-mapped parameters, reloads for another embedded id and the commits of edited values.
#include "transmit/DbEditFrame.h"
#include "transmit/DbEditBits.h"
#include "transmit/DbEditTables.h"
#include "database/DataSourceRegistry.h"

#include "ReferenceLoopRows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

using tft::DbEditFrame;
using tft::DbEditTables;
using tft::DbValueKind;

namespace {

enum Types { kEnm = 1, kScaled, kAsc, kBcd, kSfp, kBmp, kMissingType = 99 };

// Frame 0x100 (CAN - STD, 4 bytes, map 1) and frame 0x200 (embedded ids 0x05 -> map 2, 0x07 -> map 3).
DbEditTables Tables()
{
    DbEditTables t;
    t.frames.push_back({0x100, 1, false, "Body", "BDY", "", false, false, 100, 1, 4, {}});
    t.frames.push_back({0x200, 1, false, "Multi", "MUL", "", true, false, 100, 0, 2, {}});
    t.embedded = {{0x200, 1, 0x05, 2}, {0x200, 1, 0x07, 3}};
    t.dataTypes = {{kEnm, "ENM"}, {kScaled, "Scaled"}, {kAsc, "ASC"}, {kBcd, "BCD"}, {kSfp, "SFP"}, {kBmp, "BMP"}};
    // Map 1: speed (scaled, byte 0), gear (ENM, byte 1), lamps (BMP, byte 2), a parameter of a missing type
    // and a BCD after it (byte 3).
    t.parameters = {{10, "Speed", 8, kScaled}, {11, "Gear", 8, kEnm},
                    {12, "Lamps", 8, kBmp},    {13, "Odd", 4, kMissingType},
                    {14, "Count", 4, kBcd},    {20, "Door", 1, kEnm},
                    {21, "Lamp", 1, kEnm},     {22, "Horn", 1, kEnm},
                    {30, "Mode", 8, kEnm},     {31, "Driver's seat", 8, kScaled},
                    {40, "Other", 8, kEnm}};
    t.mapDetails = {{1, 0, 0, 10}, {1, 1, 0, 11}, {1, 2, 0, 12}, {1, 3, 4, 13},
                    {1, 3, 0, 14}, {2, 1, 0, 30}, {2, 0, 0, 31}, {3, 1, 0, 40}};
    t.scaled = {{10, 0.5, 10, 0, 137.5, true, 1}};
    t.units = {{1, "km/h"}};
    t.stateEncoded = {{11, 100}, {20, 101}, {21, 102}, {30, 103}, {40, 104}};
    t.interpLists = {{100, "Gears"}, {101, "Door"}, {102, "Lamp"}, {103, "Modes"}, {104, "Others"}};
    t.interpretations = {{100, 1, "First"}, {100, 2, "Second"}, {101, 0, "Closed"}, {101, 1, "Open"},
                         {102, 0, "Off"},   {102, 1, "On"},     {103, 3, "Sport"},  {104, 9, "Nine"}};
    // Lamps: Door at bit 0, Lamp at bit 1, Horn (no interpretation list) at bit 2.
    t.bitMapped = {{12, 0, 20}, {12, 1, 21}, {12, 2, 22}};
    return t;
}

QStringList Values(const DbEditFrame &f)
{
    QStringList out;
    for (const DbEditFrame::Param &p : f.Params())
        out.append(p.strValue);
    return out;
}

TEST(DbEditFrame, DecodesEveryParameterOfTheFramesMap)
{
    const DbEditTables t = Tables();
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "FF 02 01 09", 2));
    f.LoadMap(f.MapForOpening(std::nullopt));
    ASSERT_EQ(f.Params().size(), 5u);
    // Door's bit is 1, Lamp's 0; Horn has no list of its own and shows its name only.
    EXPECT_EQ(Values(f), (QStringList{"9.50000000 km/h", "Second", "Door Open, Lamp Off, Horn", "", "9"}));
    EXPECT_EQ(f.Params()[2].astrBitValues, (QStringList{"Open", "Off", ""}));
    // A parameter whose type has no row shows nothing; the one after it keeps its own type.
    EXPECT_FALSE(f.Params()[3].type.has_value());
    EXPECT_EQ(f.Params()[4].kind, DbValueKind::kBcd);
    EXPECT_EQ(f.SubSignalListNames(2), (QStringList{"Door", "Lamp", ""}));
    EXPECT_TRUE(f.StatesOfSubSignal(2, 2).isEmpty());
    EXPECT_EQ(f.StatesOfSubSignal(2, 1), (QStringList{"Off", "On"}));
}

TEST(DbEditFrame, AFrameWithoutMapTakesTheEmbeddedIdsMapAndReloads)
{
    const DbEditTables t = Tables();
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x200, 1, false, "05 03", 2));
    EXPECT_EQ(f.EmbeddedIds(), (QStringList{"05", "07"}));
    f.LoadMap(f.MapForOpening(0x05));
    ASSERT_EQ(f.Params().size(), 2u);
    EXPECT_EQ(f.Params()[0].strName, QStringLiteral("Mode"));
    EXPECT_EQ(f.Params()[0].strValue, QStringLiteral("Sport"));
    // A quote in a name is only a character.
    EXPECT_EQ(f.Params()[1].strName, QStringLiteral("Driver's seat"));
    // Another embedded id: the list is rebuilt from the same bits.
    f.LoadMap(f.MapOfEmbeddedId(0x07));
    ASSERT_EQ(f.Params().size(), 1u);
    EXPECT_EQ(f.Params()[0].strValue, QStringLiteral("0"));
    f.LoadMap(f.MapOfEmbeddedId(0x33));
    EXPECT_TRUE(f.Params().empty());
}

TEST(DbEditFrame, AReloadStartsTheBitValuesAfresh)
{
    const DbEditTables t = Tables();
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "00 00 02 00", 2));
    f.LoadMap(1);
    f.LoadMap(1);
    EXPECT_EQ(f.Params()[2].astrBitValues, (QStringList{"Closed", "On", ""}));
}

TEST(DbEditFrame, AFrameWithoutDataListsEverySubSignalWithAllItsTexts)
{
    const DbEditTables t = Tables();
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "", 2));
    f.LoadMap(1);
    EXPECT_EQ(f.Params()[2].strValue, QStringLiteral("Door Closed,Open, Lamp Off,On, Horn"));
    EXPECT_EQ(f.Params()[4].strValue, QStringLiteral("0"));
    EXPECT_EQ(f.PackedData(), QStringLiteral("00000000"));
}

// Without data every bit-mapped sub-signal of the database is listed, also those of another parameter; with data
// only the parameter's own, each followed by every text of its value.
TEST(DbEditFrame, BitMappedTextsWithAndWithoutData)
{
    DbEditTables t = Tables();
    t.parameters.push_back({23, "Fog", 1, kEnm});
    t.parameters.push_back({24, "Fogs", 8, kBmp});
    t.bitMapped.push_back({24, 0, 23});
    t.stateEncoded.push_back({23, 105});
    t.interpLists.push_back({105, "Fog"});
    t.interpretations.push_back({105, 0, "Dark"});
    t.interpretations.push_back({105, 1, "Lit"});
    t.interpretations.push_back({101, 1, "Ajar"}); // a second text of Door's value 1
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "", 2));
    f.LoadMap(1);
    EXPECT_EQ(f.Params()[2].strValue, QStringLiteral("Door Closed,Open,Ajar, Lamp Off,On, Horn, Fog Dark,Lit"));
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "00 00 01 00", 2));
    f.LoadMap(1);
    EXPECT_EQ(f.Params()[2].strValue, QStringLiteral("Door Open Ajar, Lamp Off, Horn"));
    EXPECT_EQ(f.Params()[2].astrBitValues, (QStringList{"Open", "Ajar", "Off", ""}));
}

TEST(DbEditFrame, CommitsWriteTheFieldAndTheShownValue)
{
    const DbEditTables t = Tables();
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "00 00 00 00", 2));
    f.LoadMap(1);
    f.CommitEnumerated(1, QStringLiteral("First"));
    f.CommitBitmapped(2, 1, QStringLiteral("On"));
    EXPECT_EQ(f.Params()[2].strValue, QStringLiteral("Door Closed,Lamp On,Horn "));
    EXPECT_EQ(
        f.CommitScaled(0, QStringLiteral("20"), QStringLiteral("0.00000000"), QStringLiteral("137.50000000")).message,
        0u);
    EXPECT_EQ(f.Params()[0].strValue, QStringLiteral("20.00000000 km/h"));
    EXPECT_EQ(f.CommitText(4, QStringLiteral("7")).message, 0u);
    EXPECT_EQ(f.PackedData(), QStringLiteral("14010207"));
    // A refused value changes nothing.
    EXPECT_EQ(f.CommitScaled(0, QStringLiteral("200"), QStringLiteral("0"), QStringLiteral("137.5")).message,
              tft::kMsgAboveUpperLimit);
    EXPECT_EQ(f.CommitText(4, QStringLiteral("x")).message, tft::kMsgBadBcdCharacter);
    EXPECT_EQ(f.PackedData(), QStringLiteral("14010207"));
    EXPECT_EQ(f.Params()[0].strValue, QStringLiteral("20.00000000 km/h"));
}

// The chosen text is looked up in its list: a text the list holds twice stores the value of its first row, a text
// the list lacks stores 0.
TEST(DbEditFrame, AnEnumeratedCommitTakesTheFirstRowOfItsText)
{
    DbEditTables t = Tables();
    t.interpretations.push_back({100, 6, "First"});
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "00 05 00 00", 2));
    f.LoadMap(1);
    f.CommitEnumerated(1, QStringLiteral("First"));
    EXPECT_EQ(f.PackedData(), QStringLiteral("00010000"));
    EXPECT_EQ(f.Params()[1].strValue, QStringLiteral("First"));
    f.CommitEnumerated(1, QStringLiteral("Third"));
    EXPECT_EQ(f.PackedData(), QStringLiteral("00000000"));
    EXPECT_EQ(f.Params()[1].strValue, QStringLiteral("Third"));
}

TEST(DbEditFrame, AScaledParameterWithoutItsScalingShowsNothingAndIsRefused)
{
    DbEditTables t = Tables();
    t.scaled.clear();
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "12 00 00 00", 2));
    f.LoadMap(1);
    EXPECT_TRUE(f.Params()[0].strValue.isEmpty());
    EXPECT_EQ(f.CommitScaled(0, QStringLiteral("3"), std::nullopt, std::nullopt).message, tft::kMsgNoScaling);
    EXPECT_EQ(f.PackedData(), QStringLiteral("12000000"));
}

// A float parameter shows its value with its unit; with a unit id that names no Units row, or with no TypeSFP row
// at all, its cell stays empty. Decoded twice: the empty cells stay empty at the second load.
TEST(DbEditFrame, AFloatParameterWithoutItsUnitRowShowsNothing)
{
    DbEditTables t = Tables();
    t.frames.push_back({0x300, 1, false, "Floats", "FLT", "", false, false, 100, 9, 8, {}});
    t.parameters.push_back({50, "Volts", 32, kSfp});
    t.parameters.push_back({51, "NoUnit", 32, kSfp});
    t.mapDetails.push_back({9, 0, 0, 50});
    t.mapDetails.push_back({9, 4, 0, 51});
    t.sfp = {{50, 1}, {51, 7}}; // unit 7 has no row
    t.units = {{1, "V"}};
    for (int load = 0; load < 2; ++load) {
        DbEditFrame f;
        ASSERT_TRUE(f.Open(&t, 0x300, 1, false, "0000C03F 0000C03F", 2));
        f.LoadMap(f.MapForOpening(std::nullopt));
        EXPECT_EQ(Values(f), (QStringList{"1.50000000 V", ""})) << load;
    }
    t.sfp = {{50, 1}};
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x300, 1, false, "0000C03F 0000C03F", 2));
    f.LoadMap(9);
    EXPECT_EQ(Values(f), (QStringList{"1.50000000 V", ""}));
}

TEST(DbEditFrame, AFrameNotInTheTablesIsNotOpened)
{
    const DbEditTables t = Tables();
    DbEditFrame f;
    EXPECT_FALSE(f.Open(&t, 0x100, 2, false, "00", 2));
    EXPECT_FALSE(f.Open(&t, 0x100, 1, true, "00", 2));
}

} // namespace

namespace {

// A start byte read from a database may be anything an int holds: the position is computed in 64 bits, and a
// field that starts outside the largest frame is not placed (Edit Data W/Database, Refresh).
TEST(DbEditFrame, StartBytesOutsideTheFrameAreNotPlaced)
{
    EXPECT_EQ(tft::FieldStartEntry(2, 1 << 28, 0), int64_t(1) << 31);
    EXPECT_EQ(tft::FieldStartEntry(3, INT32_MAX, 7), 8 * int64_t(INT32_MAX) + 7);
    EXPECT_EQ(tft::FieldStartEntry(1, INT32_MAX, 0), 8 * int64_t(INT32_MAX) + 7);
    EXPECT_EQ(tft::FieldStartEntry(2, INT32_MIN, 0), 8 * int64_t(INT32_MIN));
    EXPECT_EQ(tft::FieldStartEntry(1, 63, 0), 511); // the last bit of 64 bytes is still placed
    DbEditTables t = Tables();
    t.mapDetails = {{1, 1 << 28, 0, 10}, {1, 0, 0, 11}, {1, -1, 0, 12}, {1, 64, 0, 40}, {1, 63, 0, 30}};
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "FF 02 01 09", 2));
    f.LoadMap(1);
    ASSERT_EQ(f.Params().size(), 2u);
    EXPECT_EQ(f.Params()[0].strName, QStringLiteral("Gear"));
    EXPECT_EQ(f.Params()[1].strName, QStringLiteral("Mode"));
    EXPECT_EQ(f.Params()[1].nStart, 63 * 8);
}

} // namespace

namespace {

// A data text of blanks only is a frame without data, as an empty one is.
TEST(DbEditFrame, BlanksAloneAreNoData)
{
    const DbEditTables t = Tables();
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "   ", 2));
    EXPECT_FALSE(f.HasData());
    f.LoadMap(1);
    EXPECT_EQ(f.Params()[2].strValue, QStringLiteral("Door Closed,Open, Lamp Off,On, Horn"));
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, " 0 1 ", 2));
    EXPECT_TRUE(f.HasData());
    EXPECT_EQ(f.PackedData(), QStringLiteral("01000000"));
}

// Without data every listed text is a bit value, in list order, and a commit of a sub-signal's state builds the
// shown value from them.
TEST(DbEditFrame, WithoutDataTheBitValuesAreEveryListedText)
{
    const DbEditTables t = Tables();
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "", 2));
    f.LoadMap(1);
    EXPECT_EQ(f.Params()[2].astrBitValues, (QStringList{"Closed", "Open", "Off", "On"}));
    f.CommitBitmapped(2, 1, QStringLiteral("On"));
    EXPECT_EQ(f.Params()[2].strValue, QStringLiteral("Door Closed,Lamp On,Horn Off"));
    EXPECT_EQ(f.PackedData(), QStringLiteral("00000200"));
}

// A frame that is not in the tables has no parameters and no parameter map, whatever the embedded id.
TEST(DbEditFrame, AFrameNotFoundHasNoMap)
{
    const DbEditTables t = Tables();
    DbEditFrame f;
    ASSERT_TRUE(f.Open(&t, 0x100, 1, false, "00", 2));
    f.LoadMap(1);
    ASSERT_FALSE(f.Params().empty());
    // Opening another row starts without the parameters of the one before.
    ASSERT_FALSE(f.Open(&t, 0x300, 1, false, "05", 2));
    EXPECT_TRUE(f.Params().empty());
    EXPECT_EQ(f.MapOfEmbeddedId(0x05), 0);
    EXPECT_EQ(f.MapForOpening(0x05), 0);
    EXPECT_EQ(f.MapForOpening(std::nullopt), 0);
    EXPECT_TRUE(f.EmbeddedIds().isEmpty());
}

} // namespace

// The transmit editor's frame read from a database whose bit-mapped entries lead back (one signal its own
// entry, two signals each other's): each frame opens with its two signals, the bit-mapped one with its one entry.
namespace {

TEST(DbEditFrameLoops, BitEntriesThatLeadBackOpenWithTheirFrame)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loops.db"));
    {
        testing_support::SignalDatabaseBuilder db(path);
        testing_support::AddReferenceLoops(db);
    }
    CDataSourceRegistry::Instance().Register(QStringLiteral("LoopEdit"), path);
    tft::DbEditTables tables;
    tables.Load(QStringLiteral("LoopEdit"));
    struct Case {
        uint32_t id;
        const char *bitMapped, *entry, *sound;
    };
    for (const Case &c : {Case{0x300, "Self", "Self", "Speed"}, Case{0x301, "First", "Second", "Rate"}}) {
        SCOPED_TRACE(c.bitMapped);
        tft::DbEditFrame f;
        ASSERT_TRUE(f.Open(&tables, c.id, 1, false, QStringLiteral("00 FF 2A"), 1));
        f.LoadMap(f.MapForOpening(std::nullopt));
        ASSERT_EQ(f.Params().size(), 2u);
        EXPECT_EQ(f.Params()[0].strName, QLatin1String(c.bitMapped));
        ASSERT_EQ(f.Params()[0].subs.size(), 1u);
        EXPECT_EQ(f.Params()[0].subs[0].strName, QLatin1String(c.entry));
        EXPECT_EQ(f.Params()[1].strName, QLatin1String(c.sound));
        EXPECT_FALSE(f.Params()[1].strValue.isEmpty());
    }
    CDataSourceRegistry::Instance().Remove(QStringLiteral("LoopEdit"));
}

} // namespace
