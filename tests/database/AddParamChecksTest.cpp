// The Add Signal dialog's window-free half: the bit numbering and positions, the occupancy map with the data
// count and overlap checks, the bits already used, the uniqueness of a name or acronym in its frame and the
// characters of the number fields.
#include "app/TavorlinApp.h"
#include "database/AddParamNames.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SignalPlacement.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The result picks how bits are counted: 1 is forward, 2 Intel, 3 backward and 0 none. Codes 1 and
// 2 follow the byte order of the database, 3 to 5 turn any order from 1 to 3 into forward, and 6
// to 8 turn it into Intel. Orders 0 and 4 and the codes 0 and 9 have no numbering.
TEST(SignalPlacement, NumberingByProtocolAndByteOrder)
{
    const struct {
        int code;
        int orders[5]; // byte order 0..4
    } table[] = {
        {1, {0, 1, 2, 3, 0}}, {2, {0, 1, 2, 3, 0}}, {3, {0, 1, 1, 1, 0}}, {4, {0, 1, 1, 1, 0}}, {5, {0, 1, 1, 1, 0}},
        {6, {0, 2, 2, 2, 0}}, {7, {0, 2, 2, 2, 0}}, {8, {0, 2, 2, 2, 0}}, {0, {0, 0, 0, 0, 0}}, {9, {0, 0, 0, 0, 0}},
    };
    for (const auto &row : table)
        for (int order = 0; order < 5; ++order)
            EXPECT_EQ(SignalBitNumbering(row.code, order), row.orders[order]) << row.code << " " << order;
    EXPECT_EQ(SignalBitNumbering(1, -1), 0);
    // Forward counts each byte from bit 7 down: byte 0 bit 7 is position 0, and byte 2 bit 0 is 2
    // * 8 + 7 = 23. The other two count up from bit 0, so byte 7 bit 0 gives 56 and byte 1 bit 3
    // gives 11.
    EXPECT_EQ(OccupancyPosition(1, 0, 7), 0);
    EXPECT_EQ(OccupancyPosition(1, 2, 0), 23);
    EXPECT_EQ(OccupancyPosition(2, 7, 0), 56);
    EXPECT_EQ(OccupancyPosition(3, 1, 3), 11);
}

// The map has 80 positions, 0 to 79. Marking 70 to 89 keeps 70 to 79, and marking -4 to 1 keeps 0
// and 1; the parts outside are dropped and must not write past the array.
TEST(SignalPlacement, TheMapMarksOnlyItsOwnPositions)
{
    OccupancyMap map;
    map.Mark(70, 20); // runs past 79
    map.Mark(-4, 6);  // starts before 0
    EXPECT_TRUE(map.abBitUsed[79]);
    EXPECT_TRUE(map.abBitUsed[0]);
    EXPECT_TRUE(map.abBitUsed[1]);
    EXPECT_FALSE(map.abBitUsed[2]);
    EXPECT_FALSE(map.abBitUsed[69]);
    // Positions 69 and 70 are asked for, and 70 alone is taken; one shared bit is enough.
    EXPECT_TRUE(map.Overlaps(69, 2));
    EXPECT_FALSE(map.Overlaps(2, 67)); // 2..68: meets both ends
    EXPECT_FALSE(map.Overlaps(80, 10));
    map.Clear();
    EXPECT_FALSE(map.Overlaps(0, 80));
    // Eight bytes end at 64 bits: 56 + 8 reaches that end and fits, 56 + 9 = 65 does not.
    EXPECT_FALSE(ExceedsDataCount(56, 8, 8));
    EXPECT_TRUE(ExceedsDataCount(56, 9, 8));
}

// Fixture for the checks of CAddParam, used as a plain object with no window. The checks read
// their input from its members and the neighbouring signals from the database of its slot, so a
// test sets the members and asks.
class AddParamChecksTest : public ::testing::Test {
protected:
    static constexpr int kSlot = 2;
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("add.db");
        testing_support::SignalDatabaseBuilder db(m_path);
        // "Twice" is stored two times on purpose: signal 6 belongs to no map, signal 7 to map 40,
        // and a lookup by name has to get past the first.
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
                {{1, "Engine Speed", "ESPD", 16, 3},
                 {2, "Other Frame", "OTH", 8, 3},
                 {3, "Under Five", "U5", 8, 3},
                 {4, "Imported Far", "FAR", 8, 3},
                 {5, "Shared", "SHR", 4, 3},
                 {6, "Twice", "TW1", 8, 3},
                 {7, "Twice", "TW2", 8, 3}});
        // Map 10 holds one 16-bit signal, map 20 two signals and a row without one, and map 30
        // starts at byte 12, which is position 96 and beyond the occupancy map. Map 99 has no rows
        // and serves as the empty frame.
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{10, 2, 0, 1},
                 {20, 0, 0, 2},
                 {21, 3, 0, 3},
                 {30, 12, 0, 4},
                 {20, 4, 0, 5},
                 {40, 0, 0, 7},
                 {20, 6, 0, 99}}); // names no stored signal
        CDbMgr *mgr = CDbMgr::GetInstance();
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[kSlot], m_path);
        m_add.m_nDbSlot = kSlot;
        m_add.m_nProtocolId = 1;
        // Eight data bytes, so a placement may not run past 64 bits.
        m_add.m_nDataCount = 8;
    }
    void TearDown() override { CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[kSlot]); }

    // Sets the whole placement and returns the verdict with the data count looked at first. The
    // members keep their values, so a later CheckPlacement judges the same placement again.
    CAddParam::Placement Place(int map, int byte, int bit, int length, bool embedded = false)
    {
        m_add.m_nPrmMapId = map;
        m_add.m_bEmbeddedId = embedded ? 1 : 0;
        m_add.m_nStartByte = byte;
        m_add.m_nStartBit = bit;
        m_add.m_nLength = length;
        return m_add.CheckPlacement();
    }

    QTemporaryDir m_dir;
    QString m_path;
    CAddParam m_add;
};

TEST_F(AddParamChecksTest, PlacementInEachNumbering)
{
    using P = CAddParam::Placement;
    // Map 10 shows how the numbering moves a signal: byte 2 bit 0 starts at 16 in Intel and at 23
    // forward. The shared bit at Intel 3/7/2 covers 31 and 32, of which 31 is taken. An embedded
    // id occupies byte 0, positions 0 to 7, in either numbering.
    const struct {
        const char *name;
        int protocol, order, map, byte, bit, length;
        bool embedded;
        P result;
    } cases[] = {
        {"Intel 7/0/8 fits", 1, 2, 99, 7, 0, 8, false, P::Fits},
        {"Intel 7/0/9 past the data", 1, 2, 99, 7, 0, 9, false, P::ExceedsDataCount},
        {"forward 0/7/64 fits", 1, 1, 99, 0, 7, 64, false, P::Fits},
        {"forward 0/6/64 past the data", 1, 1, 99, 0, 6, 64, false, P::ExceedsDataCount},
        {"backward 7/0/8 fits", 1, 3, 99, 7, 0, 8, false, P::Fits},
        {"J1850 forward on Intel", 4, 2, 99, 0, 7, 64, false, P::Fits},
        {"J1850 forward on Intel, too long", 4, 2, 99, 0, 6, 64, false, P::ExceedsDataCount},
        {"J1939 Intel on forward", 6, 1, 99, 7, 0, 8, false, P::Fits},
        {"J1939 Intel on forward, too long", 6, 1, 99, 7, 0, 9, false, P::ExceedsDataCount},
        {"LIN Intel on backward", 7, 3, 99, 7, 0, 9, false, P::ExceedsDataCount},
        {"byte 0 under an embedded id", 1, 2, 99, 0, 7, 1, true, P::Overlaps},
        {"byte 0 under an embedded id, forward", 1, 1, 99, 0, 0, 1, true, P::Overlaps},
        {"byte 1 under an embedded id", 1, 2, 99, 1, 0, 8, true, P::Fits},
        {"a shared bit (Intel 16..31)", 1, 2, 10, 3, 7, 2, false, P::Overlaps},
        {"meeting ends (Intel 16..31)", 1, 2, 10, 4, 0, 8, false, P::Fits},
        {"meeting below (Intel 16..31)", 1, 2, 10, 1, 0, 8, false, P::Fits},
        {"forward map 10 (23..38) met from below", 1, 1, 10, 0, 7, 23, false, P::Fits},
        {"forward map 10 overlap at 23", 1, 1, 10, 2, 7, 8, false, P::Overlaps},
        {"no numbering", 1, 0, 10, 2, 0, 8, false, P::NoNumbering},
        {"imported row at byte 12 marks nothing inside", 1, 2, 30, 7, 0, 8, false, P::Fits},
        {"a row naming no stored signal marks nothing", 1, 2, 20, 6, 0, 8, false, P::Fits},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The byte order comes from the application object and not from the dialog, so each case
        // has to set it along with the protocol.
        TheApp().m_anDbByteOrder[kSlot] = uint32_t(c.order);
        m_add.m_nProtocolId = c.protocol;
        EXPECT_EQ(Place(c.map, c.byte, c.bit, c.length, c.embedded), c.result);
    }
    // The ENM save looks at the overlap first.
    TheApp().m_anDbByteOrder[kSlot] = 2;
    m_add.m_nProtocolId = 1;
    // Called to set the members; the result is not used. Eighty bits from position 16 break both
    // rules at once, running past 64 and over 16 to 31, so the answer shows which check comes
    // first.
    Place(10, 2, 0, 80);
    EXPECT_EQ(m_add.CheckPlacement(false), P::ExceedsDataCount);
    EXPECT_EQ(m_add.CheckPlacement(true), P::Overlaps);
}

TEST_F(AddParamChecksTest, UsedBitsCountEveryRowAndTheEmbeddedByte)
{
    m_add.m_nPrmMapId = 20;
    // Lengths are added up: 8 + 4 = 12, and the row that names no stored signal adds nothing. The
    // embedded id adds its own byte, giving 20.
    EXPECT_EQ(m_add.GetUsedBits(), 12);
    m_add.m_bEmbeddedId = 1;
    EXPECT_EQ(m_add.GetUsedBits(), 20);
    m_add.m_bEmbeddedId = 0;
    m_add.m_nPrmMapId = 30; // beyond the map, still counted
    EXPECT_EQ(m_add.GetUsedBits(), 8);
    // A map without rows counts as 0 used bits and not as an error.
    m_add.m_nPrmMapId = 77;
    EXPECT_EQ(m_add.GetUsedBits(), 0);
}

TEST_F(AddParamChecksTest, ANameIsUniqueWithinItsFrameAndItsEmbeddedMaps)
{
    using N = CAddParam::NameCheck;
    m_add.m_nPrmMapId = 10;
    EXPECT_EQ(m_add.CheckNameUnique("Engine Speed", true), N::Taken);
    EXPECT_EQ(m_add.CheckNameUnique("  engine speed ", true), N::Taken); // trimmed, case ignored
    EXPECT_EQ(m_add.CheckNameUnique("ESPD", false), N::Taken);
    EXPECT_EQ(m_add.CheckNameUnique("ESPD", true), N::Passed); // the acronym is no name
    // "Other Frame" exists, but in map 20, so it is free in map 10.
    EXPECT_EQ(m_add.CheckNameUnique("Other Frame", true), N::Passed);
    EXPECT_EQ(m_add.CheckNameUnique("O'Brien", true), N::Invalid);
    EXPECT_EQ(m_add.CheckNameUnique("50%", false), N::Invalid);
    EXPECT_EQ(m_add.CheckNameUnique("", true), N::Passed);
    // A signal of no map with the same name comes first.
    m_add.m_nPrmMapId = 40;
    EXPECT_EQ(m_add.CheckNameUnique("Twice", true), N::Taken);
    // Another embedded identifier's map of the frame.
    m_add.m_nPrmMapId = 20;
    EXPECT_EQ(m_add.CheckNameUnique("U5", false), N::Passed);
    // The other maps count only when both the list of ids and the embedded flag are set; signal
    // "U5" lies in map 21 while the dialog is on map 20.
    m_add.m_anEmbeddedPrmMapIds = {20, 21};
    EXPECT_EQ(m_add.CheckNameUnique("U5", false), N::Passed); // without the embedded flag
    m_add.m_bEmbeddedId = 1;
    EXPECT_EQ(m_add.CheckNameUnique("U5", false), N::Taken);
    EXPECT_EQ(m_add.CheckNameUnique("Under Five", true), N::Taken);
    // Nothing while the dialog ends.
    m_add.m_bCancelling = 1;
    EXPECT_EQ(m_add.CheckNameUnique("U5", false), N::Passed);
    // Even a name with a forbidden character passes while the dialog is cancelling, so no check
    // can hold the user back.
    EXPECT_EQ(m_add.CheckNameUnique("O'Brien", true), N::Passed);
}

// Characters are tested, not numbers, so "-", "..", "12 34" and an empty text pass in both
// functions. They differ at the start of the text: CheckNumberChars takes a leading tab but no
// plus sign, CheckScaledFieldChars the reverse. A decimal comma and an exponent are refused by
// both.
TEST(AddParamNumberChars, FieldsTakeDigitsSignsPointsAndBlanks)
{
    const struct {
        const char *text;
        bool left, scaled;
    } cases[] = {
        {"", true, true},      {"-1.5", true, true}, {"1.5e3", false, false}, {"+2", false, true},
        {" 3.", true, true},   {"\t3", true, false}, {"3\t", false, false},   {"12 34", true, true},
        {"1,5", false, false}, {"-", true, true},    {"x", false, false},     {"..", true, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CAddParam::CheckNumberChars(QLatin1String(c.text)), c.left) << c.text;
        EXPECT_EQ(CAddParam::CheckScaledFieldChars(QLatin1String(c.text)), c.scaled) << c.text;
    }
}

} // namespace
