// The check of a channel's database: a database of this program's form passes; one whose tables are not plain
// tables (a view makes its rows when it is read, without bound), or that lacks a table the decoding reads, is
// refused with the not-in-format message and the slot's record sets released; one without the version table is
// of the older form. The views are small: a check that read them would pass them.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/PlainTables.h"
#include "database/SlotByteOrder.h"
#include "database/SlotDatabaseCheck.h"
#include "database/TableQuery.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::Messages;
using testing_support::SignalDatabaseBuilder;

const char *const kNotFormat = "The database you have selected is not in Tavorlin format.";
const char *const kOldFormat = "The database you have selected is Old Tavorlin format. Convert the database file to "
                               "use with the current version of Tavorlin.";

// A CommandId of three rows made by a recursive query.
const char *const kFrameView = "CREATE VIEW CommandId AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                               "FROM n WHERE x < 3) SELECT x AS MsgId, 1 AS ProtocolId, 'F' || x AS MsgName, "
                               "'' AS Acronym, 0 AS EmbeddedIDFlag, 0 AS RTR_bit, 0 AS PrmMapID FROM n";

// Every test here works through slot 3: a database file is written as slot.mdb, the slot's source
// name is pointed at it and the check runs. The tests then compare the messages and, in most
// cases, whether the slot still has its record sets.
class SlotValidationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDbMgr *db = CDbMgr::GetInstance();
        // The manager is shared by the whole test program, so the slots are named only when
        // nothing before has done it.
        if (db->m_astrDsnNames.isEmpty())
            db->InitSlotNames(12);
    }
    // A database of this program's form without the tables named, then the statement (a view in their place).
    QString Database(const QStringList &without, const char *statement = nullptr)
    {
        const QString path = m_dir.filePath(QStringLiteral("slot.mdb"));
        SignalDatabaseBuilder b(path, without);
        // A current version row and one data type go in unless the table itself is left out, as a
        // row cannot be inserted into a table that is not there. Without the "1.0" row an
        // otherwise good database would be refused as the older form.
        if (!without.contains(QStringLiteral("TvlVersion")))
            b.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
        if (!without.contains(QStringLiteral("DataTypes")))
            b.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}});
        // Runs last, so a view can take the name of a table left out above, and an INSERT finds
        // the other tables in place.
        if (statement != nullptr)
            b.Exec(statement);
        return path;
    }
    static bool Validate(const QString &path)
    {
        CDbMgr *db = CDbMgr::GetInstance();
        // A refusal releases the slot's record sets, so each call makes them anew. Otherwise the
        // null left by one case would still be there in the next and prove nothing.
        db->DeleteRecordsets(kSlot);
        db->CreateRecordsets(kSlot);
        CDataSourceRegistry::Instance().Register(db->m_astrDsnNames[kSlot], path);
        // Clears what earlier cases raised, so that the texts compared afterwards come from this
        // check alone.
        Messages().Clear();
        return ValidateSlotDatabase(kSlot);
    }
    static constexpr int kSlot = 3;
    QTemporaryDir m_dir;
};

TEST_F(SlotValidationTest, ADatabaseOfThisFormPassesAndKeepsItsRecordSets)
{
    EXPECT_TRUE(Validate(Database({})));
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_NE(CDbMgr::GetInstance()->m_apCmdIdGen[kSlot], nullptr);
}

TEST_F(SlotValidationTest, TablesThatAreNotPlainOrAreMissingAreRefusedAsNotOfThisForm)
{
    // Each case leaves one table out and puts something else under its name or, with a null
    // statement, nothing. The version table differs between the two: as a view it is not of the
    // format, as a missing table it marks the older form.
    const struct {
        const char *what;
        QStringList without;
        const char *statement;
        const char *message;
    } cases[] = {
        {"frames made by a recursive view", {"CommandId"}, kFrameView, kNotFormat},
        {"frames of a virtual table",
         {"CommandId"},
         "CREATE VIRTUAL TABLE CommandId USING fts5(MsgId, MsgName)",
         kNotFormat},
        {"data types of a view",
         {"DataTypes"},
         "CREATE VIEW DataTypes AS SELECT 10 AS DataTypeId, 'Intel' AS Description",
         kNotFormat},
        {"units of a view", {"Units"}, "CREATE VIEW Units AS SELECT 1 AS UnitID, 'V' AS UnitDescript", kNotFormat},
        {"parameters of a view", {"Parameters"}, "CREATE VIEW Parameters AS SELECT 1 AS ParamId", kNotFormat},
        {"the version of a view", {"TvlVersion"}, "CREATE VIEW TvlVersion AS SELECT '1.0' AS TvlVersion", kNotFormat},
        {"map rows of a view",
         {"ParameterMapDetails"},
         "CREATE VIEW ParameterMapDetails AS SELECT 1 AS PrmMapId, 0 AS StartByte, 0 AS StartBit, 1 AS ParamId",
         kNotFormat},
        // Not read by the decoding, but by the editors and the merge.
        {"header details of a view",
         {"HeaderDetails"},
         "CREATE VIEW HeaderDetails AS SELECT 1 AS ProtocolId",
         kNotFormat},
        {"a view under a name in other letter case",
         {"CommandId"},
         "CREATE VIEW commandid AS SELECT 1 AS MsgId",
         kNotFormat},
        {"no frame table", {"CommandId"}, nullptr, kNotFormat},
        {"no data types", {"DataTypes"}, nullptr, kNotFormat},
        {"no embedded identifiers", {"EmbeddedId"}, nullptr, kNotFormat},
        {"no units", {"Units"}, nullptr, kNotFormat},
        {"no version table: the older form", {"TvlVersion"}, nullptr, kOldFormat},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The file name is the same for each case, so each database takes the place of the one
        // before it.
        EXPECT_FALSE(Validate(Database(c.without, c.statement)));
        EXPECT_EQ(Messages().Texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(CDbMgr::GetInstance()->m_apCmdIdGen[kSlot], nullptr);
    }
}

// Every identifier and key is read as 32 bits: one wider would be cut onto another frame's, parameter's, map's,
// list's or unit's. Each is named in the refusal; the edges of the two forms the writers use (-2^31, 2^32 - 1) and
// a wide number in a column that is no key are taken.
TEST_F(SlotValidationTest, AnIdentifierOrKeyWiderThan32BitsIsNamedAndRefused)
{
    // Cut to 32 bits, these numbers would give small, ordinary keys: 4294967552 is 2^32 + 256 and
    // would become frame 256, 4294967299 would become data type 3, and -4294967295 would become 1.
    // The check therefore has to see the full stored value, before any conversion.
    const struct {
        const char *statement;
        const char *named; // nullptr: taken
    } cases[] = {
        {"INSERT INTO CommandId (MsgId, ProtocolId, PrmMapID) VALUES (4294967552, 1, 1)", "CommandId MsgId 4294967552"},
        {"INSERT INTO CommandId (MsgId, ProtocolId, PrmMapID) VALUES (256, 4294967297, 1)",
         "CommandId ProtocolId 4294967297"},
        {"INSERT INTO CommandId (MsgId, ProtocolId, PrmMapID) VALUES (256, 1, -4294967295)",
         "CommandId PrmMapID -4294967295"},
        {"INSERT INTO EmbeddedId (MsgId, ProtocolId, EmbeddedId, PrmMapId) VALUES (4294967552, 1, 0, 1)",
         "EmbeddedId MsgId 4294967552"},
        {"INSERT INTO EmbeddedId (MsgId, ProtocolId, EmbeddedId, PrmMapId) VALUES (256, 4294967297, 0, 1)",
         "EmbeddedId ProtocolId 4294967297"},
        {"INSERT INTO EmbeddedId (MsgId, ProtocolId, EmbeddedId, PrmMapId) VALUES (256, 1, 4294967296, 1)",
         "EmbeddedId EmbeddedId 4294967296"},
        {"INSERT INTO EmbeddedId (MsgId, ProtocolId, EmbeddedId, PrmMapId) VALUES (256, 1, 0, 4294967297)",
         "EmbeddedId PrmMapId 4294967297"},
        {"INSERT INTO ParameterMapDetails VALUES (4294967297, 1, 0, 1)", "ParameterMapDetails PrmMapId 4294967297"},
        {"INSERT INTO ParameterMapDetails VALUES (1, 1, 0, 4294967297)", "ParameterMapDetails ParamId 4294967297"},
        {"INSERT INTO Parameters (ParamId, DataTypeId) VALUES (4294967297, 3)", "Parameters ParamId 4294967297"},
        {"INSERT INTO Parameters (ParamId, DataTypeId) VALUES (1, 4294967299)", "Parameters DataTypeId 4294967299"},
        {"INSERT INTO Interpretations VALUES (4294967297, 1, 'On')", "Interpretations InterpListId 4294967297"},
        {"INSERT INTO TypeAsciiDelimited VALUES (4294967297, ',')", "TypeAsciiDelimited ParamID 4294967297"},
        {"INSERT INTO TypeBitMapped VALUES (4294967297, 0, 2)", "TypeBitMapped ParamId 4294967297"},
        {"INSERT INTO TypeBitMapped VALUES (1, 0, 4294967298)", "TypeBitMapped ParamIdStateEncoded 4294967298"},
        {"INSERT INTO TypeScaled (ParamId, UnitId) VALUES (4294967297, 1)", "TypeScaled ParamId 4294967297"},
        {"INSERT INTO TypeScaled (ParamId, UnitId) VALUES (1, 4294967297)", "TypeScaled UnitId 4294967297"},
        {"INSERT INTO TypeSFP VALUES (4294967297, 1)", "TypeSFP ParamId 4294967297"},
        {"INSERT INTO TypeSFP VALUES (1, 4294967297)", "TypeSFP UnitId 4294967297"},
        {"INSERT INTO TypeStateEncoded VALUES (4294967297, 1)", "TypeStateEncoded ParamID 4294967297"},
        {"INSERT INTO TypeStateEncoded VALUES (1, 4294967297)", "TypeStateEncoded InterpListId 4294967297"},
        {"INSERT INTO Units VALUES (4294967297, 'V')", "Units UnitID 4294967297"},
        {"INSERT INTO DataTypes VALUES (4294967306, 'Motorola')", "DataTypes DataTypeId 4294967306"},
        {"INSERT INTO InterpList VALUES (4294967297, 'L')", "InterpList InterpListId 4294967297"},
        {"INSERT INTO ParameterMaps VALUES (4294967297, 'M')", "ParameterMaps PrmMapId 4294967297"},
        {"INSERT INTO VirtualDevMap VALUES (4294967297, 'D')", "VirtualDevMap VirtualDevId 4294967297"},
        {"INSERT INTO VirtualDevSig VALUES (4294967297, 1)", "VirtualDevSig VirtualDevId 4294967297"},
        {"INSERT INTO VirtualDevSig VALUES (1, 4294967297)", "VirtualDevSig ParamId 4294967297"},
        {"INSERT INTO Fun_extended_data VALUES (4294967297, '1', '')", "Fun_extended_data Functional_ID 4294967297"},
        // The edges of the 32 bits, either form, are taken.
        {"INSERT INTO CommandId (MsgId, ProtocolId, PrmMapID) VALUES (4294967295, 1, -2147483648)", nullptr},
        {"INSERT INTO EmbeddedId (MsgId, ProtocolId, EmbeddedId, PrmMapId) VALUES (-2147483648, 1, 4294967295, 1)",
         nullptr},
        // A wide number of a column that is no key is its readers' to judge.
        {"INSERT INTO ParameterMapDetails VALUES (1, 4294967297, 4294967297, 1)", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statement);
        const bool taken = c.named == nullptr;
        EXPECT_EQ(Validate(Database({}, c.statement)), taken);
        // A refusal is one message of two lines: the not-in-format text, then the wide number with
        // its table, its column and its full value. A taken row raises no message at all.
        EXPECT_EQ(Messages().Texts(),
                  taken ? QStringList()
                        : QStringList{QString::fromLatin1(kNotFormat) +
                                      QStringLiteral("\nThese rows hold a number wider than 32 bits: ") +
                                      QString::fromLatin1(c.named)});
        // The record sets have to agree with the answer: they stay for a taken database and are
        // null after a refusal.
        EXPECT_EQ(CDbMgr::GetInstance()->m_apCmdIdGen[kSlot] != nullptr, taken);
    }
    // Eleven of them are named, then "...".
    QString many;
    // Gives eleven rows, 4294967297 to 4294967307, joined into one string of statements.
    for (int i = 0; i < 11; ++i)
        many += QStringLiteral("INSERT INTO Units VALUES (%1, 'V');").arg(4294967297LL + i);
    // The QByteArray from toUtf8() lives until the end of this full expression, so the pointer
    // stays valid during the call. Taken into a variable on a line of its own, the pointer would
    // dangle.
    EXPECT_FALSE(Validate(Database({}, many.toUtf8().constData())));
    ASSERT_EQ(Messages().Count(), 1);
    // The list stops at 4294967306, the tenth value, and the dots stand for the eleventh.
    EXPECT_TRUE(Messages().Texts().front().endsWith(QStringLiteral("Units UnitID 4294967306, ...")))
        << qPrintable(Messages().Texts().front());
}

TEST_F(SlotValidationTest, TheFirstVersionRowAloneTellsTheCurrentForm)
{
    // The same two rows pass or fail by their order alone. A version table without rows gives the
    // older-form message, the same as a missing one.
    const struct {
        const char *what;
        QStringList versions; // the rows of TvlVersion, in order
        bool current;
    } cases[] = {
        {"1.0 then another", {"1.0", "1.1"}, true},
        {"another then 1.0", {"1.1", "1.0"}, false},
        {"an empty version", {""}, false},
        {"no row", {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_dir.filePath(QStringLiteral("slot.mdb"));
        {
            // The builder is used directly, since Database() puts in a "1.0" row of its own, which
            // would come first and make every case current. The block ends the builder's life
            // before the check opens the file.
            SignalDatabaseBuilder b(path);
            b.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}});
            for (const QString &v : c.versions)
                b.Rows("TvlVersion", "TvlVersion", {{v}});
        }
        EXPECT_EQ(Validate(path), c.current);
        EXPECT_EQ(Messages().Texts(), c.current ? QStringList() : QStringList{QString::fromLatin1(kOldFormat)});
    }
}

// The view reads from CommandId, but it is judged by its own name, Frames, and CommandId itself is
// still a plain table.
TEST_F(SlotValidationTest, AViewOfATableTheProgramDoesNotReadIsNoReasonToRefuse)
{
    EXPECT_TRUE(Validate(Database({}, "CREATE VIEW Frames AS SELECT * FROM CommandId")));
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(SlotValidationTest, TheByteOrderIsNotReadFromAView)
{
    // The returned path is dropped, as the file is reached below by the same fixed name. Had the
    // view been read, its 'Motorola' row would have been the source of the byte order.
    Database({"DataTypes"}, "CREATE VIEW DataTypes AS SELECT 10 AS DataTypeId, 'Motorola' AS Description");
    CDbMgr *db = CDbMgr::GetInstance();
    CDataSourceRegistry::Instance().Register(db->m_astrDsnNames[kSlot], m_dir.filePath(QStringLiteral("slot.mdb")));
    // Set beforehand, so that the last check can tell that the failed read left the slot's byte
    // order as it was.
    TheApp().m_anDbByteOrder[kSlot] = 2;
    try {
        // Here the refusal is thrown as a CDBException, where ValidateSlotDatabase() returns
        // false, so a caller has to catch it.
        ReadSlotByteOrder(kSlot);
        ADD_FAILURE() << "the view was read";
    } catch (const CDBException &e) {
        EXPECT_EQ(e.m_strError, QString::fromLatin1(kNotFormat));
    }
    EXPECT_EQ(TheApp().m_anDbByteOrder[kSlot], 2u);
}

// CTableKinds answers by name from the schema of a source. Has() is true for a view or a virtual
// table too, IsPlain() only for an ordinary table, so an absent name is false for both.
TEST(TableKinds, TellPlainTablesFromViewsAndVirtualTables)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kinds.mdb"));
    {
        SignalDatabaseBuilder b(path, {"CommandId", "Units"});
        b.Exec("CREATE VIEW CommandId AS SELECT 1 AS MsgId");
        b.Exec("CREATE VIRTUAL TABLE Units USING fts5(UnitDescript)");
    }
    ASSERT_TRUE(CDataSourceRegistry::Instance().Register(QStringLiteral("KindsTest"), path));
    const CTableKinds kinds(QStringLiteral("KindsTest"));
    // The view was made as CommandId: names are matched without regard to letter case, as SQLite
    // itself does.
    EXPECT_TRUE(kinds.Has(QStringLiteral("commandid")));
    EXPECT_FALSE(kinds.IsPlain(QStringLiteral("CommandId")));
    EXPECT_TRUE(kinds.Has(QStringLiteral("Units")));
    EXPECT_FALSE(kinds.IsPlain(QStringLiteral("Units")));
    // The tables the virtual one keeps its rows in are plain ones.
    EXPECT_TRUE(kinds.IsPlain(QStringLiteral("Units_content")));
    EXPECT_TRUE(kinds.IsPlain(QStringLiteral("parameters")));
    EXPECT_FALSE(kinds.Has(QStringLiteral("Absent")));
    EXPECT_FALSE(kinds.IsPlain(QStringLiteral("Absent")));
    EXPECT_TRUE(kinds.AllPlain({QStringLiteral("Parameters"), QStringLiteral("DataTypes")}));
    EXPECT_FALSE(kinds.AllPlain({QStringLiteral("Parameters"), QStringLiteral("Absent")}));
    EXPECT_FALSE(kinds.AllPlain({QStringLiteral("Parameters"), QStringLiteral("CommandId")}));
    // This is where the two group checks part: AllPlain() fails on an absent table, while
    // NoneOtherThanPlain() lets it pass and fails on a name held by something that is not a plain
    // table, such as the virtual Units.
    EXPECT_TRUE(kinds.NoneOtherThanPlain({QStringLiteral("Parameters"), QStringLiteral("Absent")}));
    EXPECT_FALSE(kinds.NoneOtherThanPlain({QStringLiteral("Absent"), QStringLiteral("Units")}));
    // A file that is no database has no schema to read.
    QFile junk(dir.filePath(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no database at all, just some text that is long enough");
    // close() writes out what QFile has buffered, so the text is on disk before it is read as a
    // database.
    junk.close();
    // Registering the name again points it at the new file, and this succeeds although the file
    // holds only text. The error comes from the constructor of CTableKinds, when it reads the
    // schema.
    ASSERT_TRUE(CDataSourceRegistry::Instance().Register(QStringLiteral("KindsTest"), junk.fileName()));
    EXPECT_THROW(CTableKinds(QStringLiteral("KindsTest")), CDBException);
    // The registry outlives the test, while the file goes with the temporary directory, so the
    // name is taken out.
    CDataSourceRegistry::Instance().Remove(QStringLiteral("KindsTest"));
}

} // namespace
