// The data type editors' shared rules without windows: the leave checks of start byte, start bit and length under
// the frame's and the SNM rules, the numbering of each byte order and protocol, the occupancy of the frame's other
// signals, the position, uniqueness and same-start checks, and the writes of a scaled signal's Save.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/TypeEditorRules.h"
#include "database/TypeEditorWrites.h"

#include "DatabaseDump.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace {

// Flattens a verdict into one line, so that a case can state all of it at once: each message
// number with a space after it, then the reset text in quotes or "-" for no reset, then "focus" if
// it is set. One message 63128 with a reset to 0 gives 63128 "0"; a silent reset to 1 gives just
// "1" in its quotes.
std::string Describe(const LeaveVerdict &v)
{
    std::string s;
    for (unsigned m : v.anMessages)
        s += std::to_string(m) + " ";
    s += v.bReset ? "\"" + v.strReset.toStdString() + "\"" : "-";
    s += v.bFocus ? " focus" : "";
    return s;
}

TEST(TypeEditorLeave, StartByte)
{
    // The highest start byte is 7, except with protocol 3, where it follows the data count: 9 is
    // accepted with 10 bytes, while with 9 bytes 8 is the last one and 9 gets message 63130.
    // Behind an embedded identifier byte 0 is refused: a signal that started elsewhere is put to 1
    // without a message, one that started at 0 gets a message, and only the Snm rules then reset
    // the text as well.
    const struct {
        const char *name, *text;
        bool embedded;
        int start, protocol, dataCount;
        bool diag, numbering;
        LeaveRules rules;
        const char *verdict;
    } cases[] = {
        {"empty", "", false, 0, 1, 8, false, true, LeaveRules::Frame, "63128 \"0\""},
        {"in range", "5", false, 0, 1, 8, false, true, LeaveRules::Frame, "-"},
        {"8 on CAN", "8", false, 0, 1, 8, false, true, LeaveRules::Frame, "63131 \"0\""},
        {"letter", "a", false, 0, 1, 8, false, true, LeaveRules::Frame, "64069 \"0\" focus"},
        {"9 on 1H of 10", "9", false, 0, 3, 10, false, true, LeaveRules::Frame, "-"},
        {"9 on 1H of 9", "9", false, 0, 3, 9, false, true, LeaveRules::Frame, "63130 \"0\""},
        {"8 on 1H of 9", "8", false, 0, 3, 9, false, true, LeaveRules::Frame, "-"},
        {"9 on 3H PWM", "9", false, 0, 5, 10, false, true, LeaveRules::Frame, "63131 \"0\""},
        {"blank and digit", " 3", false, 0, 1, 8, false, true, LeaveRules::Frame, "-"},
        {"embedded 0 behind", "0", true, 2, 1, 8, false, true, LeaveRules::Frame, "\"1\""},
        {"embedded 0 at 0", "0", true, 0, 1, 8, false, true, LeaveRules::Frame, "63126 -"},
        {"embedded 0 diagnostic", "0", true, 0, 1, 8, true, true, LeaveRules::Frame, "63127 -"},
        {"embedded 8 behind", "8", true, 1, 1, 8, false, true, LeaveRules::Frame, "63131 \"0\" focus"},
        {"embedded empty", "", true, 1, 1, 8, false, true, LeaveRules::Frame, "63128 \"0\""},
        {"embedded 3", "3", true, 0, 1, 8, false, true, LeaveRules::Frame, "-"},
        {"SNM embedded 0 at 0", "0", true, 0, 1, 8, false, true, LeaveRules::Snm, "63126 \"1\""},
        {"SNM embedded 0 diagnostic", "0", true, 0, 1, 8, true, true, LeaveRules::Snm, "63127 \"1\""},
        {"SNM embedded 0 behind", "0", true, 2, 1, 8, false, true, LeaveRules::Snm, "\"1\""},
        {"SNM embedded 8 behind", "8", true, 1, 1, 8, false, true, LeaveRules::Snm, "63135 \"0\" focus"},
        {"SNM two characters", " 5", false, 0, 1, 8, false, true, LeaveRules::Snm, "63132 \"0\" focus"},
        {"SNM 8 on CAN", "8", false, 0, 1, 8, false, true, LeaveRules::Snm, "63131 \"0\""},
        {"SNM no numbering", "8", false, 0, 1, 8, false, false, LeaveRules::Snm, "63131 -"},
        {"SNM empty no numbering", "", false, 0, 1, 8, false, false, LeaveRules::Snm, "63128 -"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new input for each case, so no flag set by one case reaches the next.
        StartByteLeaveInput in;
        in.bEmbeddedId = c.embedded;
        in.nStartByte = c.start;
        in.nProtocolId = c.protocol;
        in.nDataCount = c.dataCount;
        in.bDiagFrameMode = c.diag;
        in.bNumbering = c.numbering;
        in.rules = c.rules;
        EXPECT_EQ(Describe(StartByteLeave(QLatin1String(c.text), in)), c.verdict);
    }
}

TEST(TypeEditorLeave, StartBitAndLength)
{
    // The reset value depends on the numbering: 7 for descending (1), 0 for the ascending ones (2
    // and 3), and no reset at all without a numbering (0). The Snm rules refuse two characters
    // before they look at the range, so "58" gets 63132 and not the 63135 of a bit above 7.
    const struct {
        const char *name, *text;
        int numbering;
        LeaveRules rules;
        const char *verdict;
    } bits[] = {
        {"empty descending", "", 1, LeaveRules::Frame, "63137 \"7\""},
        {"empty ascending", "", 2, LeaveRules::Frame, "63137 \"0\""},
        {"empty backward", "", 3, LeaveRules::Frame, "63137 \"0\""},
        {"empty no numbering", "", 0, LeaveRules::Frame, "63137 -"},
        {"8", "8", 1, LeaveRules::Frame, "63135 \"7\" focus"},
        {"letter", "x", 2, LeaveRules::Frame, "64069 \"0\" focus"},
        {"7", "7", 1, LeaveRules::Frame, "-"},
        {"0", "0", 2, LeaveRules::Frame, "-"},
        {"SNM two characters", "55", 1, LeaveRules::Snm, "63132 \"7\" focus"},
        {"SNM two characters, one above 7", "58", 1, LeaveRules::Snm, "63132 \"7\" focus"},
        {"SNM 8 no numbering", "8", 0, LeaveRules::Snm, "63135 - focus"},
    };
    for (const auto &c : bits) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(StartBitLeave(QLatin1String(c.text), c.numbering, c.rules)), c.verdict);
    }
    // The limit is 64 bits, or eight times the data count with protocol 3: 10 bytes allow 80 and 9
    // bytes allow 72, each with its own message for one bit more. The reset is to 8 in every
    // refused case. The Snm rules read leading digits, so "8a" passes as a length, and a text
    // without digits gets the same message as a length of 0 does under the Frame rules.
    const struct {
        const char *name, *text;
        int protocol, dataCount;
        LeaveRules rules;
        const char *verdict;
    } lengths[] = {
        {"empty", "", 1, 8, LeaveRules::Frame, "63974 \"8\""},
        {"letter", "1a", 1, 8, LeaveRules::Frame, "64069 \"8\" focus"},
        {"0", "0", 1, 8, LeaveRules::Frame, "63140 \"8\""},
        {"1", "1", 1, 8, LeaveRules::Frame, "-"},
        {"64", "64", 1, 8, LeaveRules::Frame, "-"},
        {"65", "65", 1, 8, LeaveRules::Frame, "63140 \"8\""},
        {"80 on 1H of 10", "80", 3, 10, LeaveRules::Frame, "-"},
        {"81 on 1H of 10", "81", 3, 10, LeaveRules::Frame, "63138 \"8\""},
        {"72 on 1H of 9", "72", 3, 9, LeaveRules::Frame, "-"},
        {"73 on 1H of 9", "73", 3, 9, LeaveRules::Frame, "63139 \"8\""},
        {"SNM leading digits", "8a", 1, 8, LeaveRules::Snm, "-"},
        {"SNM letters only", "a", 1, 8, LeaveRules::Snm, "63140 \"8\""},
    };
    for (const auto &c : lengths) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(LengthLeave(QLatin1String(c.text), c.protocol, c.dataCount, c.rules)), c.verdict);
    }
}

TEST(TypeEditorNumbering, EachByteOrderAndProtocol)
{
    // The positions of (0, 7), (0, 0) and (1, 7): descending 0, 7, 8; ascending 7, 0, 15; "-" for no numbering.
    const char *const descending = "0 7 8", *const ascending = "7 0 15", *const none = "-";
    // The byte order decides only for protocols 1 and 2. With orders 1 to 3, protocols 3 to 5 are
    // descending and 6 to 8 ascending whatever the order. Protocols 0 and 9 have no numbering, and
    // neither does any protocol with an order outside 1 to 3.
    const struct {
        int order;
        const char *byProtocol[10]; // protocol codes 0 to 9
    } cases[] = {
        {1, {none, descending, descending, descending, descending, descending, ascending, ascending, ascending, none}},
        {2, {none, ascending, ascending, descending, descending, descending, ascending, ascending, ascending, none}},
        {3, {none, ascending, ascending, descending, descending, descending, ascending, ascending, ascending, none}},
        {0, {none, none, none, none, none, none, none, none, none, none}},
        {4, {none, none, none, none, none, none, none, none, none, none}},
    };
    for (const auto &c : cases)
        for (int protocol = 0; protocol <= 9; ++protocol) {
            SCOPED_TRACE("order " + std::to_string(c.order) + " protocol " + std::to_string(protocol));
            // The order is not a field of the signal: Numbering() finds it through the slot, so
            // the entry set here must be that of the nSlot assigned below.
            TheApp().m_anDbByteOrder[3] = uint32_t(c.order);
            TypeEditorSignal s;
            s.nSlot = 3;
            s.nProtocolId = protocol;
            const int n = s.Numbering();
            // Three positions are enough to tell the numberings apart. Descending counts byte * 8
            // + 7 - bit, so byte 1 bit 7 is 8; ascending counts byte * 8 + bit, so the same bit is
            // 15.
            const std::string got = n == 0 ? "-"
                                           : std::to_string(OccupancyPosition(n, 0, 7)) + " " +
                                                 std::to_string(OccupancyPosition(n, 0, 0)) + " " +
                                                 std::to_string(OccupancyPosition(n, 1, 7));
            EXPECT_EQ(got, c.byProtocol[protocol]);
            // The conversion to std::string makes this a comparison of the texts and not of the
            // pointers. A protocol without numbering must report false here as well.
            EXPECT_EQ(s.Descending(), std::string(c.byProtocol[protocol]) == descending);
        }
}

class TypeEditorDbTest : public ::testing::Test {
protected:
    static constexpr int kSlot = 4;
    // Besides the call by the framework, some tests call this again for each case to get the rows
    // back to their first state, so it has to work more than once on the same path.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("types.db");
        testing_support::SignalDatabaseBuilder db(m_path);
        db.Rows("DataTypes", "DataTypeId Description", {{3, "SNM"}, {8, "UNM"}, {10, "Intel"}});
        // The ids do not follow the alphabet, and the descriptions mix upper and lower case. The
        // order of the unit box can therefore be told from the order of the ids and from a plain
        // comparison of character codes.
        db.Rows("Units", "UnitID UnitDescript", {{1, "V"}, {2, "km"}, {3, "rpm"}, {4, "Amp"}});
        // Map 1: the signal edited (ParamId 10) at byte 0, another at byte 2 (16 bits), a row past the map.
        // Map 2: a signal named like the one of map 1, another letter case.
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 10}, {1, 2, 0, 11}, {1, 12, 0, 12}, {2, 0, 0, 13}, {3, 0, 0, 14}});
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment",
                {{10, "Speed", "SPD", 8, 8, "c"},
                 {11, "Temp", "TMP", 16, 3, ""},
                 {12, "Far", "FAR", 8, 8, ""},
                 {13, "Volt", "VLT", 8, 8, ""},
                 {14, "O'Hare", "OH", 8, 8, ""}});
        // Only signal 10 has a scaled row. Its user limits 7 and 8 and its SignedFlag are not
        // among the values a save is given, so they show whether a save leaves them alone. Its
        // unit is 2, "km".
        db.Rows("TypeScaled", "ParamId Resolution Offset LowerLimit UpperLimit UserLowerLimit UserUpperLimit "
                              "SignedFlag UnitId DefaultValue",
                {{10, 0.5, 1.0, 1.0, 100.0, 7.0, 8.0, 0, 2, 3.0}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        // The slot names are set up first, because the slot's DSN name is the key for the
        // registration on the next line and for the removal in TearDown.
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[kSlot], m_path);
        mgr->m_astrDbFileNames[kSlot] = m_path;
        // With protocol 1, the default of Signal(), order 2 means ascending numbering; tests that
        // need another one overwrite this entry.
        TheApp().m_anDbByteOrder[kSlot] = 2;
    }
    void TearDown() override { CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[kSlot]); }
    // The signal is number 10 whatever the map, so with map 2 or 3 it stands for a signal that has
    // no row in that map.
    TypeEditorSignal Signal(int32_t map = 1, int protocol = 1, int dataCount = 8) const
    {
        TypeEditorSignal s;
        s.nParamId = 10;
        s.nPrmMapId = map;
        s.nDataCount = dataCount;
        s.nSlot = kSlot;
        s.nProtocolId = protocol;
        return s;
    }
    // Gives one string for each row, its cells as text with '|' between them, such as "1|V". A
    // REAL column keeps its decimal point, so 2 reads "2.0". The query runs on a connection of its
    // own and so sees only what a save has committed.
    QStringList Rows(const char *sql) const
    {
        SQLite::Database db(m_path.toStdString());
        SQLite::Statement q(db, sql);
        QStringList out;
        while (q.executeStep()) {
            QStringList cells;
            for (int c = 0; c < q.getColumnCount(); ++c)
                cells << QString::fromStdString(q.getColumn(c).getString());
            out << cells.join('|');
        }
        return out;
    }
    // The new values differ from the stored row of signal 10, so each column that is written
    // shows. The original position 0, 0 is where that signal's row lies, and the save needs it to
    // find the row it moves to byte 1.
    ScaledSave Save(const char *unit, bool typed) const
    {
        ScaledSave s;
        s.common.strName = QStringLiteral("Speed2");
        s.common.strAcronym = QStringLiteral("SP2");
        s.common.strComment = QStringLiteral("new");
        s.common.nLength = 12;
        s.common.nStartByte = 1;
        s.common.nStartBit = 0;
        s.dResolution = 2;
        s.dOffset = 3;
        s.dLowerLimit = 4;
        s.dUpperLimit = 5;
        s.dDefaultValue = 4.5;
        s.strUnit = QLatin1String(unit);
        s.bAddUnit = typed;
        s.nOrigStartByte = 0;
        s.nOrigStartBit = 0;
        return s;
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(TypeEditorDbTest, TheOccupancyLeavesOutTheOwnSignalAndWhatLiesPastTheMap)
{
    // Signal 10 itself is left out. Signal 11 starts at byte 2, which is position 16 in ascending
    // order, and its 16 bits end at 31. Signal 12 would start at position 96, beyond the map, and
    // marks nothing.
    const OccupancyMap map = BuildTypeEditorOccupancy(Signal());
    QString used;
    for (int p = 0; p < kOccupancyPositions; ++p)
        if (map.abBitUsed[p])
            used += QString::number(p) + ' ';
    EXPECT_EQ(used, "16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 ");
    // The identifier takes the whole of byte 0, positions 0 to 7, though no row of the map
    // describes it; position 8 stays free.
    TypeEditorSignal embedded = Signal();
    embedded.bEmbeddedId = true;
    const OccupancyMap withId = BuildTypeEditorOccupancy(embedded);
    for (int p = 0; p < 8; ++p)
        EXPECT_TRUE(withId.abBitUsed[p]) << p;
    EXPECT_FALSE(withId.abBitUsed[8]);
    // No numbering: nothing of the map is marked.
    const OccupancyMap none = BuildTypeEditorOccupancy(Signal(1, 9));
    EXPECT_FALSE(none.abBitUsed[16]);
}

TEST_F(TypeEditorDbTest, PositionChecksOfBothNumberings)
{
    // A signal fits if its start position plus its length is at most eight times the data count:
    // byte 4 bit 0 ascending is 32, and 32 bits reach 64 exactly. Signal 11 holds 16 to 31 in
    // ascending order, so 9 bits from position 8 touch it and 8 do not. In descending order its
    // start, byte 2 bit 0, is position 23 and it runs to 38, which covers byte 4 bit 7 at 32.
    const struct {
        const char *name;
        int order, protocol, dataCount, byte, bit, length;
        PositionCheck result;
    } cases[] = {
        {"ascending touches the end", 2, 1, 8, 4, 0, 32, PositionCheck::Fits},
        {"ascending one more", 2, 1, 8, 4, 0, 33, PositionCheck::ExceedsDataCount},
        {"onto another's start", 2, 1, 8, 2, 0, 1, PositionCheck::Overlaps},
        {"into another", 2, 1, 8, 1, 0, 9, PositionCheck::Overlaps},
        {"just before another", 2, 1, 8, 1, 0, 8, PositionCheck::Fits},
        {"descending touches the end", 1, 1, 8, 5, 7, 24, PositionCheck::Fits},
        {"descending one more", 1, 1, 8, 5, 7, 25, PositionCheck::ExceedsDataCount},
        {"descending into another", 1, 1, 8, 4, 7, 1, PositionCheck::Overlaps},
        {"past position 81", 1, 3, 10, 9, 7, 80, PositionCheck::ExceedsDataCount},
        {"no numbering", 0, 1, 8, 2, 0, 80, PositionCheck::NoNumbering},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The order has to be in place before the occupancy is built, because the map and the
        // check both have to count in the same numbering.
        TheApp().m_anDbByteOrder[kSlot] = uint32_t(c.order);
        const TypeEditorSignal s = Signal(1, c.protocol, c.dataCount);
        EXPECT_EQ(CheckTypeEditorPosition(s, BuildTypeEditorOccupancy(s), c.byte, c.bit, c.length), c.result);
    }
}

TEST_F(TypeEditorDbTest, NamesAreComparedExactlyWithinTheFrame)
{
    // Signal 10 does not collide with its own name. The quote cases look for a name that would end
    // an SQL string literal early if it were pasted into a query as it is.
    const struct {
        const char *name, *text;
        bool isName, embedded;
        bool taken;
    } cases[] = {
        {"another signal's name", "Temp", true, false, true},
        {"another letter case", "temp", true, false, false},
        {"another signal's acronym", "TMP", false, false, true},
        {"the own name", "Speed", true, false, false},
        {"another map", "Volt", true, false, false},
        {"another map that is an embedded map", "Volt", true, true, true},
        {"a quote", "O'Hare", true, true, false},
        {"a quote in an embedded map", "O'Hare", true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TypeEditorSignal s = Signal();
        s.bEmbeddedId = c.embedded;
        // "Volt" lies in map 2 and "O'Hare" in map 3. The list of embedded maps is filled even
        // where bEmbeddedId is false, so the case "another map" also shows that the list counts
        // only with the flag set.
        s.anEmbPrmMapIds = QLatin1String(c.text) == QLatin1String("O'Hare") && c.taken ? std::vector<int32_t>{3}
                                                                                         : std::vector<int32_t>{2};
        EXPECT_EQ(TypeEditorNameTaken(s, QLatin1String(c.text), c.isName), c.taken);
    }
    // Signal 11 starts at byte 2 bit 0. The same byte with another bit is not the same start, and
    // map 2 has no signal there.
    EXPECT_TRUE(TypeEditorStartTaken(Signal(), 2, 0));
    EXPECT_FALSE(TypeEditorStartTaken(Signal(), 2, 1));
    EXPECT_FALSE(TypeEditorStartTaken(Signal(2), 2, 0));
}

TEST_F(TypeEditorDbTest, ASlotOutsideTheTwelveHasNoNumberingAndNoRows)
{
    // These are the first numbers outside the range on either side. Map 1 does hold "Temp" and a
    // signal at byte 2, so the false answers come from the slot and not from missing rows.
    for (int slot : {-1, 12}) {
        SCOPED_TRACE(slot);
        TypeEditorSignal s = Signal();
        s.nSlot = slot;
        EXPECT_EQ(s.Numbering(), 0);
        EXPECT_FALSE(TypeEditorNameTaken(s, QStringLiteral("Temp"), true));
        EXPECT_FALSE(TypeEditorStartTaken(s, 2, 0));
        EXPECT_FALSE(TypeEditorStartByteTaken(s, 2));
    }
    // Inside the twelve the same queries find the rows, the first and the last slot included.
    EXPECT_TRUE(TypeEditorStartByteTaken(Signal(), 2));
    EXPECT_FALSE(TypeEditorStartByteTaken(Signal(), 3));
    CDbMgr *mgr = CDbMgr::GetInstance();
    for (int slot : {0, 11}) {
        SCOPED_TRACE(slot);
        // The same file is bound to a second slot, so the expected answers are those of kSlot.
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[slot], m_path);
        mgr->m_astrDbFileNames[slot] = m_path;
        TheApp().m_anDbByteOrder[slot] = 2;
        TypeEditorSignal s = Signal();
        s.nSlot = slot;
        EXPECT_EQ(s.Numbering(), 2);
        EXPECT_TRUE(TypeEditorNameTaken(s, QStringLiteral("Temp"), true));
        EXPECT_TRUE(TypeEditorStartTaken(s, 2, 0));
        EXPECT_TRUE(TypeEditorStartByteTaken(s, 2));
        EXPECT_FALSE(TypeEditorStartByteTaken(s, 3));
        // TearDown removes only the registration of kSlot. The manager and the application object
        // outlive the test, so the name, the path and the byte order of this slot are put back
        // here.
        CDataSourceRegistry::Instance().Remove(mgr->m_astrDsnNames[slot]);
        mgr->m_astrDbFileNames[slot].clear();
        TheApp().m_anDbByteOrder[slot] = 0;
    }
}

TEST_F(TypeEditorDbTest, TheOpeningReads)
{
    const TypeEditorCommon c = LoadTypeEditorSignal(kSlot, 10);
    EXPECT_TRUE(c.bFound);
    EXPECT_EQ(c.strName, "Speed");
    EXPECT_EQ(c.strAcronym, "SPD");
    EXPECT_EQ(c.strComment, "c");
    EXPECT_EQ(c.nLength, 8);
    EXPECT_FALSE(LoadTypeEditorSignal(kSlot, 99).bFound);
    const ScaledData d = LoadScaledData(kSlot, 10);
    EXPECT_TRUE(d.bFound);
    EXPECT_EQ(d.dResolution, 0.5);
    EXPECT_EQ(d.nUnitId, 2);
    // Signal 11 has a Parameters row but no TypeScaled row, so the two reads find their rows
    // independently.
    EXPECT_FALSE(LoadScaledData(kSlot, 11).bFound);
    int own = -1;
    // The signal's own unit comes first and the others follow by alphabet without regard to case,
    // "rpm" before "V". The out value is no index: it is 1 when the own unit was found and put in
    // front, and 0 for the unknown id 9, where the list is purely alphabetical.
    EXPECT_EQ(UnitBoxEntries(kSlot, 2, &own), (QStringList{"km", "Amp", "rpm", "V"}));
    EXPECT_EQ(own, 1);
    EXPECT_EQ(UnitBoxEntries(kSlot, 9, &own), (QStringList{"Amp", "km", "rpm", "V"}));
    EXPECT_EQ(own, 0);
    EXPECT_TRUE(UnitExists(kSlot, "km"));
    // Units are told apart by letter case here, although the box sorts without it. The save
    // follows the same rule and adds "KM" beside "km".
    EXPECT_FALSE(UnitExists(kSlot, "KM"));
}

TEST_F(TypeEditorDbTest, TheScaledSaveWritesEveryRowInOneTransaction)
{
    // A typed unit is added only if no row has exactly that text, and it gets the id after the
    // highest one, here 5. A unit that is neither known nor typed adds no row and leaves the
    // signal with its old unit 2.
    const struct {
        const char *name, *unit;
        bool typed;
        const char *unitRows; // the Units rows after
        const char *unitId;   // the signal's UnitId after
    } cases[] = {
        {"an existing unit", "rpm", false, "1|V 2|km 3|rpm 4|Amp", "3"},
        {"a typed existing unit", "rpm", true, "1|V 2|km 3|rpm 4|Amp", "3"},
        {"a typed new unit", "bar", true, "1|V 2|km 3|rpm 4|Amp 5|bar", "5"},
        {"another letter case", "KM", true, "1|V 2|km 3|rpm 4|Amp 5|KM", "5"},
        {"an unknown unit not typed", "bar", false, "1|V 2|km 3|rpm 4|Amp", "2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the first rows again, since the case before has renamed the signal,
        // moved it and perhaps added a unit.
        SetUp();
        const TypeEditorWrite w = WriteScaledSignal(Signal(), Save(c.unit, c.typed));
        EXPECT_FALSE(w.bFailed) << w.strError.toStdString();
        EXPECT_TRUE(w.bParametersWritten);
        EXPECT_TRUE(w.bPositionWritten);
        EXPECT_EQ(Rows("SELECT UnitID, UnitDescript FROM Units ORDER BY UnitID").join(' '), QLatin1String(c.unitRows));
        // The 8 between the length and the comment is the data type, which the save leaves as it
        // was.
        EXPECT_EQ(Rows("SELECT * FROM Parameters WHERE ParamId = 10"), QStringList{"10|Speed2|SP2|12|8|new"});
        EXPECT_EQ(Rows("SELECT Resolution, Offset, LowerLimit, UpperLimit, UserLowerLimit, UserUpperLimit, "
                       "SignedFlag, UnitId, DefaultValue FROM TypeScaled"),
                  QStringList{QStringLiteral("2.0|3.0|4.0|5.0|7.0|8.0|0|%1|4.5").arg(QLatin1String(c.unitId))});
        EXPECT_EQ(Rows("SELECT StartByte, StartBit FROM ParameterMapDetails WHERE ParamId = 10"), QStringList{"1|0"});
        TearDown();
    }
}

TEST_F(TypeEditorDbTest, AFailedSaveLeavesTheDatabaseAsItWas)
{
    // Each trigger lets one statement of the save fail, so the failure comes from inside the
    // transaction, at the position or at the scaled row. The text given to RAISE is expected back
    // unchanged as the error.
    const struct {
        const char *name, *sql;
        const char *error;
    } cases[] = {
        {"position refused",
         "CREATE TRIGGER t BEFORE UPDATE ON ParameterMapDetails BEGIN SELECT RAISE(ABORT, 'no move'); END", "no move"},
        {"scaled row refused",
         "CREATE TRIGGER t BEFORE UPDATE ON TypeScaled BEGIN SELECT RAISE(ABORT, 'no scale'); END", "no scale"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        {
            SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
            db.exec(c.sql);
        }
        // The dump is taken after the trigger is in place, so the save is the only thing between
        // the two dumps. The typed unit "bar" is new, and its row must not remain either.
        const QStringList before = testing_support::DumpTables(m_path);
        const TypeEditorWrite w = WriteScaledSignal(Signal(), Save("bar", true));
        EXPECT_TRUE(w.bFailed);
        EXPECT_EQ(w.strError, QLatin1String(c.error));
        EXPECT_FALSE(w.bParametersWritten);
        EXPECT_EQ(testing_support::DumpTables(m_path), before);
        TearDown();
    }
    // A file that may not be written.
    SetUp();
    const QStringList before = testing_support::DumpTables(m_path);
    // Unlike in the cases above, the file itself refuses the write. The owner's write permission
    // comes back right after the save, and only the presence of an error text is checked, not its
    // wording.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner);
    const TypeEditorWrite w = WriteScaledSignal(Signal(), Save("bar", true));
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(w.bFailed);
    EXPECT_FALSE(w.strError.isEmpty());
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
}

TEST_F(TypeEditorDbTest, WithoutItsRowsOrItsPosition)
{
    // No Parameters row: nothing is written, a typed unit included.
    TypeEditorSignal missing = Signal();
    // A signal without a Parameters row is not reported as a failure: bFailed stays false, and
    // only bParametersWritten tells the caller that nothing was saved.
    missing.nParamId = 99;
    const QStringList before = testing_support::DumpTables(m_path);
    const TypeEditorWrite none = WriteScaledSignal(missing, Save("bar", true));
    EXPECT_FALSE(none.bFailed);
    EXPECT_FALSE(none.bParametersWritten);
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
    // The position row moved meanwhile: the rest is written, the position is not.
    ScaledSave moved = Save("rpm", false);
    // No row of signal 10 lies at byte 5, so the update of the position matches nothing. This does
    // not undo the rest of the save.
    moved.nOrigStartByte = 5;
    const TypeEditorWrite w = WriteScaledSignal(Signal(), moved);
    EXPECT_TRUE(w.bParametersWritten);
    EXPECT_FALSE(w.bPositionWritten);
    EXPECT_EQ(Rows("SELECT ParameterName FROM Parameters WHERE ParamId = 10"), QStringList{"Speed2"});
    EXPECT_EQ(Rows("SELECT StartByte FROM ParameterMapDetails WHERE ParamId = 10"), QStringList{"0"});
    // Another signal's row at the original position is never moved.
    ScaledSave onOther = Save("rpm", false);
    // Byte 2 belongs to signal 11 in the same map. The position row must therefore be matched by
    // the signal as well as by the place, or this save would move another signal.
    onOther.nOrigStartByte = 2;
    const TypeEditorWrite other = WriteScaledSignal(Signal(), onOther);
    EXPECT_FALSE(other.bPositionWritten);
    EXPECT_EQ(Rows("SELECT StartByte FROM ParameterMapDetails WHERE ParamId = 11"), QStringList{"2"});
}

} // namespace

namespace {

// Each refusal of a leave check is the only one: the checks after it do not run on the same text.
TEST(TypeEditorLeave, OneRefusalPerLeave)
{
    StartByteLeaveInput snm;
    snm.nProtocolId = 1;
    snm.nDataCount = 8;
    snm.bNumbering = true;
    snm.rules = LeaveRules::Snm;
    // The text has two characters and a letter; the count of characters is checked first, so 63132
    // comes alone, without the 64069 for the letter.
    EXPECT_EQ(Describe(StartByteLeave(QStringLiteral("5a"), snm)), "63132 \"0\" focus");
    EXPECT_EQ(Describe(LengthLeave(QStringLiteral("ab"), 1, 8, LeaveRules::Frame)), "64069 \"8\" focus");
    EXPECT_EQ(Describe(LengthLeave(QStringLiteral("x0"), 3, 10, LeaveRules::Frame)), "64069 \"8\" focus");
}

// Nine data bytes raise the highest start byte only on J1850 1H.
TEST(TypeEditorLeave, NineBytesOfAnotherProtocolKeepByteSevenTheLast)
{
    // Protocol 3 is left out because it is the one whose limit grows with the data count.
    for (int protocol : {1, 2, 4, 5, 6}) {
        StartByteLeaveInput in;
        in.nProtocolId = protocol;
        in.nDataCount = 9;
        in.bNumbering = true;
        EXPECT_EQ(Describe(StartByteLeave(QStringLiteral("8"), in)), "63131 \"0\"") << protocol;
        EXPECT_EQ(Describe(StartByteLeave(QStringLiteral("7"), in)), "-") << protocol;
    }
}

// A signal behind an embedded identifier finds byte 0 taken by the identifier; its other bytes are free while
// no database is open.
TEST(TypeEditorLeave, TheEmbeddedIdentifierTakesByteZeroOnly)
{
    TypeEditorSignal s;
    // With no slot there are no rows to ask, so the answer for byte 0 can come only from the flag.
    // Once the flag is cleared below, byte 0 is free too.
    s.nSlot = -1;
    s.bEmbeddedId = true;
    EXPECT_TRUE(TypeEditorStartByteTaken(s, 0));
    for (int b : {1, 3, 7})
        EXPECT_FALSE(TypeEditorStartByteTaken(s, b)) << b;
    s.bEmbeddedId = false;
    EXPECT_FALSE(TypeEditorStartByteTaken(s, 0));
}

} // namespace
