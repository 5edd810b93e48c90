// Every operation on a frame takes along the rows that belong to the frame by its identifier and protocol (its
// pages in EmbeddedId, its multiplexor's place in Multiplexor): an identifier change moves them, a delete removes
// them, a clone copies them under the new frame, and a frame stored where rows of no frame stand does not inherit
// them. Each case applies one operation to a database whose frames each have rows in every such table, all of
// distinct values, and compares the whole database with the expected one. A step that fails leaves every table as
// it was. The list of those tables holds every table of the schema that is keyed by a frame.
#include "DatabaseDump.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "database/CloneTree.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/FrameKeyedTables.h"
#include "database/FrameStore.h"
#include "database/Recordset.h"
#include "database/convert/MergeWorker.h"
#include "app/TavorlinApp.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testing_support::DumpTables;
using testing_support::SignalDatabaseBuilder;
using namespace frameedit;

constexpr int kSlot = 2;

// The database: two frames with pages on protocol 1 (one page at 2^31 + 1, stored as its signed 32 bits), one
// under the same identifier on protocol 2, a frame with its own map (whose rows under its key go with it all the
// same), and a Multiplexor row of no frame (left by an older program) under 1024.
void Fill(SignalDatabaseBuilder &b)
{
    b.Rows("CommandId",
           "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment PrmMapID "
           "DataCount",
           {{256, 1, "Engine", "ENG", 1, 0, 0, 100, "e", 0, 8},
            {512, 1, "Brake", "BRK", 1, 0, 0, 20, "b", 0, 6},
            {256, 2, "EngineExt", "ENX", 1, 0, 0, 50, "x", 0, 7},
            {768, 1, "Plain", "PLN", 0, 0, 0, 10, "p", 9, 4}})
        .Rows("ParameterMaps", "PrmMapId PrmMapDescription",
              {{1, "m1"}, {2, "m2"}, {3, "m3"}, {4, "m4"}, {5, "m5"}, {9, "m9"}})
        .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc",
              {{256, 1, 1, 1, "one"},
               {256, 1, qlonglong(-2147483647), 2, "high"},
               {512, 1, 3, 3, "three"},
               {512, 1, 5, 4, "five"},
               {256, 2, 7, 5, "ext"},
               {768, 1, 11, 6, "plain"}})
        .Rows("Multiplexor", "MsgId ProtocolId StartBit LengthInBits ByteOrder",
              {{256, 1, 8, 32, 0}, {512, 1, 12, 4, 0}, {256, 2, 23, 6, 1}, {1024, 1, 40, 16, 0}, {768, 1, 2, 3, 1}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
              {{1, 5, 0, 11}, {2, 6, 1, 12}, {3, 2, 2, 13}, {4, 3, 3, 14}, {5, 4, 4, 15}, {9, 0, 5, 16}})
        .Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
              {{11, "P1", "A1", 8, 8},
               {12, "PHigh", "AH", 7, 8},
               {13, "P3", "A3", 6, 8},
               {14, "P5", "A5", 5, 8},
               {15, "PX", "AX", 4, 8},
               {16, "PL", "AL", 3, 8}})
        .Rows("TypeScaled", "ParamId Resolution Offset SignedFlag UnitId",
              {{11, 0.5, 1.0, 0, 1},
               {12, 0.25, 2.0, 1, 1},
               {13, 2.0, 3.0, 0, 1},
               {14, 4.0, 4.0, 1, 1},
               {15, 8.0, 5.0, 0, 1},
               {16, 16.0, 6.0, 1, 1}})
        .Rows("Units", "UnitID UnitDescript", {{1, "rpm"}});
}

// The expected database: the rows before, without those gone, each changed row in its place, and the added rows
// at the end of their tables (the dump lists a table's rows in the order they were stored).
QStringList Expected(QStringList rows, const QStringList &gone, const QList<QPair<QString, QString>> &changed,
                     const QStringList &added)
{
    for (const QString &g : gone)
        EXPECT_TRUE(rows.removeOne(g)) << qPrintable(g);
    for (const auto &[from, to] : changed) {
        const qsizetype at = rows.indexOf(from);
        EXPECT_GE(at, 0) << qPrintable(from);
        if (at >= 0)
            rows[at] = to;
    }
    for (const QString &a : added) {
        const QString table = a.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
        qsizetype at = -1;
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].startsWith(table) || rows[i].section(QLatin1Char(':'), 0, 0) < table.chopped(1))
                at = i;
        rows.insert(at + 1, a);
    }
    return rows;
}

const char kEngine[] = "CommandId: 256 | 1 | 'Engine' | 'ENG' | 1 | 0 | 0 | 100 | 'e' | 0 | 8";
const char kEngineOne[] = "EmbeddedId: 256 | 1 | 1 | 1 | 'one'";
const char kEngineHigh[] = "EmbeddedId: 256 | 1 | -2147483647 | 2 | 'high'";
const char kEnginePlace[] = "Multiplexor: 256 | 1 | 8 | 32 | 0";
const char kOrphanPlace[] = "Multiplexor: 1024 | 1 | 40 | 16 | 0";

FrameUpdate MovePlain(uint32_t to)
{
    FrameUpdate u;
    u.code = 1;
    u.origId = 768;
    u.newId = to;
    u.loadedName = u.name = u.keptName = QStringLiteral("Plain");
    u.acronym = u.keptAcronym = QStringLiteral("PLN");
    u.comment = u.keptComment = QStringLiteral("p");
    u.rate = u.keptRate = 10;
    u.dataCount = 4;
    u.idEdited = true;
    return u;
}

FrameUpdate MoveOf(uint32_t from, uint32_t to)
{
    FrameUpdate u;
    u.code = 1;
    u.origId = from;
    u.newId = to;
    u.loadedName = u.name = u.keptName = QStringLiteral("Engine");
    u.acronym = u.keptAcronym = QStringLiteral("ENG");
    u.comment = u.keptComment = QStringLiteral("e");
    u.rate = u.keptRate = 100;
    u.dataCount = 8;
    u.usesEmbedded = true;
    u.idEdited = true;
    return u;
}

void Clone(const char *name, uint32_t to, const char *newName, const char *acronym)
{
    std::unique_ptr<DbFrameNode> source = LoadCloneSource(kSlot, QString::fromLatin1(name), 1);
    ASSERT_NE(source, nullptr);
    source->MsgId = int32_t(to);
    source->MsgName = QString::fromLatin1(newName);
    source->Acronym = QString::fromLatin1(acronym);
    ASSERT_FALSE(WriteClone(kSlot, *source));
}

struct OperationCase {
    const char *name;
    std::function<void()> apply;
    QStringList gone;
    QList<QPair<QString, QString>> changed;
    QStringList added;
};

// The rows a clone of Engine as 1280 "Engine2" adds: a map per page, its pages under them, its place, and each
// page's parameter with its placement and scaled row (a clone's user limits are its limits).
const QStringList kEngineCloneRows = {
    "CommandId: 1280 | 1 | 'Engine2' | 'EN2' | 1 | 0 | 0 | 100 | 'e' | 0 | 8",
    "EmbeddedId: 1280 | 1 | 1 | 10 | 'one'",
    "EmbeddedId: 1280 | 1 | -2147483647 | 11 | 'high'",
    "Multiplexor: 1280 | 1 | 8 | 32 | 0",
    "ParameterMapDetails: 10 | 5 | 0 | 17",
    "ParameterMapDetails: 11 | 6 | 1 | 18",
    "ParameterMaps: 10 | 'GenPrmID'",
    "ParameterMaps: 11 | 'GenPrmID'",
    "Parameters: 17 | 'P1' | 'A1' | 8 | 8 | ''",
    "Parameters: 18 | 'PHigh' | 'AH' | 7 | 8 | ''",
    "TypeScaled: 17 | 0.5 | 1 | 0 | 0 | 0 | 0 | 0 | 1 | 0",
    "TypeScaled: 18 | 0.25 | 2 | 0 | 0 | 0 | 0 | 1 | 1 | 0",
};

const OperationCase kOperations[] = {
    {"identifier change",
     [] { EXPECT_TRUE(UpdateFrame(kSlot, MoveOf(256, 384)).moved); },
     {kEngine},
     {{kEngineOne, "EmbeddedId: 384 | 1 | 1 | 1 | 'one'"},
      {kEngineHigh, "EmbeddedId: 384 | 1 | -2147483647 | 2 | 'high'"},
      {kEnginePlace, "Multiplexor: 384 | 1 | 8 | 32 | 0"}},
     {"CommandId: 384 | 1 | 'Engine' | 'ENG' | 1 | 0 | 0 | 100 | 'e' | 0 | 8"}},
    {"identifier change onto rows of no frame",
     [] { EXPECT_TRUE(UpdateFrame(kSlot, MoveOf(256, 1024)).moved); },
     {kEngine, kOrphanPlace},
     {{kEngineOne, "EmbeddedId: 1024 | 1 | 1 | 1 | 'one'"},
      {kEngineHigh, "EmbeddedId: 1024 | 1 | -2147483647 | 2 | 'high'"},
      {kEnginePlace, "Multiplexor: 1024 | 1 | 8 | 32 | 0"}},
     {"CommandId: 1024 | 1 | 'Engine' | 'ENG' | 1 | 0 | 0 | 100 | 'e' | 0 | 8"}},
    {"identifier change of a frame with its own map",
     [] { EXPECT_TRUE(UpdateFrame(kSlot, MovePlain(896)).moved); },
     {},
     {{"CommandId: 768 | 1 | 'Plain' | 'PLN' | 0 | 0 | 0 | 10 | 'p' | 9 | 4",
       "CommandId: 896 | 1 | 'Plain' | 'PLN' | 0 | 0 | 0 | 10 | 'p' | 9 | 4"},
      {"EmbeddedId: 768 | 1 | 11 | 6 | 'plain'", "EmbeddedId: 896 | 1 | 11 | 6 | 'plain'"},
      {"Multiplexor: 768 | 1 | 2 | 3 | 1", "Multiplexor: 896 | 1 | 2 | 3 | 1"}},
     {}},
    {"delete of a frame with its own map",
     [] { EXPECT_TRUE(DeleteFrame(kSlot, QStringLiteral("Plain"), 768, 1)); },
     {"CommandId: 768 | 1 | 'Plain' | 'PLN' | 0 | 0 | 0 | 10 | 'p' | 9 | 4", "EmbeddedId: 768 | 1 | 11 | 6 | 'plain'",
      "Multiplexor: 768 | 1 | 2 | 3 | 1"},
     {},
     {}},
    {"delete",
     [] { EXPECT_TRUE(DeleteFrame(kSlot, QStringLiteral("Engine"), 256, 1)); },
     {kEngine, kEngineOne, kEngineHigh, kEnginePlace},
     {},
     {}},
    {"clone", [] { Clone("Engine", 1280, "Engine2", "EN2"); }, {}, {}, kEngineCloneRows},
    {"clone onto rows of no frame",
     [] { Clone("Engine", 1024, "Engine2", "EN2"); },
     {kOrphanPlace},
     {},
     [] {
         QStringList rows = kEngineCloneRows;
         for (QString &r : rows)
             r.replace(QRegularExpression(QStringLiteral("^(\\w+): 1280 ")), QStringLiteral("\\1: 1024 "));
         return rows;
     }()},
    {"delete, then a clone of another frame into its identifier",
     [] {
         EXPECT_TRUE(DeleteFrame(kSlot, QStringLiteral("Engine"), 256, 1));
         Clone("Brake", 256, "Brake2", "BR2");
     },
     {kEngine, kEngineOne, kEngineHigh, kEnginePlace},
     {},
     {"CommandId: 256 | 1 | 'Brake2' | 'BR2' | 1 | 0 | 0 | 20 | 'b' | 0 | 6", "EmbeddedId: 256 | 1 | 3 | 10 | 'three'",
      "EmbeddedId: 256 | 1 | 5 | 11 | 'five'", "Multiplexor: 256 | 1 | 12 | 4 | 0",
      "ParameterMapDetails: 10 | 2 | 2 | 17", "ParameterMapDetails: 11 | 3 | 3 | 18", "ParameterMaps: 10 | 'GenPrmID'",
      "ParameterMaps: 11 | 'GenPrmID'", "Parameters: 17 | 'P3' | 'A3' | 6 | 8 | ''",
      "Parameters: 18 | 'P5' | 'A5' | 5 | 8 | ''", "TypeScaled: 17 | 2 | 3 | 0 | 0 | 0 | 0 | 0 | 1 | 0",
      "TypeScaled: 18 | 4 | 4 | 0 | 0 | 0 | 0 | 1 | 1 | 0"}},
    {"a new frame where rows of no frame stand",
     [] {
         StoredFrame f;
         f.msgId = 1024;
         f.protocolId = 1;
         f.name = QStringLiteral("New");
         f.acronym = QStringLiteral("NEW");
         f.rate = 30;
         f.comment = QStringLiteral("n");
         f.dataCount = 5;
         EXPECT_FALSE(InsertFrame(kSlot, f, true, false).refusal);
     },
     {kOrphanPlace},
     {},
     {"CommandId: 1024 | 1 | 'New' | 'NEW' | 1 | 0 | 0 | 30 | 'n' | 0 | 5", "ParameterMaps: 10 | 'GenPrmID'"}},
};

class FrameKeyedRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        m_path = m_dir.filePath(QStringLiteral("keyed.db"));
    }
    void TearDown() override
    {
        CDbMgr::GetInstance()->DeleteRecordsets(kSlot);
        CDataSourceRegistry::Instance().Remove(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]));
    }
    // A fresh database on the slot; extra: a statement of the case's own.
    void Make(const char *extra = nullptr)
    {
        SignalDatabaseBuilder b(m_path);
        Fill(b);
        if (extra != nullptr)
            b.Exec(extra);
        CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]), m_path);
        CDbMgr::GetInstance()->DeleteRecordsets(kSlot);
        CDbMgr::GetInstance()->CreateRecordsets(kSlot);
    }
    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(FrameKeyedRowsTest, EachOperationCarriesEveryRowKeptUnderTheFrame)
{
    for (const OperationCase &c : kOperations) {
        SCOPED_TRACE(c.name);
        Make();
        const QStringList before = DumpTables(m_path);
        c.apply();
        EXPECT_EQ(DumpTables(m_path), Expected(before, c.gone, c.changed, c.added));
    }
}

// A step that fails, where the frame's rows are carried, takes back the whole operation: the frame row written
// before it as well.
TEST_F(FrameKeyedRowsTest, ARefusedCarryLeavesEveryTableAsItWas)
{
    const char *refusals[] = {
        "CREATE TRIGGER NoMove BEFORE UPDATE ON Multiplexor BEGIN SELECT RAISE(ABORT, 'refused'); END",
        "CREATE TRIGGER NoDelete BEFORE DELETE ON Multiplexor BEGIN SELECT RAISE(ABORT, 'refused'); END",
        "CREATE TRIGGER NoInsert BEFORE INSERT ON Multiplexor BEGIN SELECT RAISE(ABORT, 'refused'); END",
        "CREATE TRIGGER NoMove BEFORE UPDATE ON EmbeddedId BEGIN SELECT RAISE(ABORT, 'refused'); END",
    };
    const std::function<void()> operations[] = {
        [] { UpdateFrame(kSlot, MoveOf(256, 384)); },
        [] { DeleteFrame(kSlot, QStringLiteral("Engine"), 256, 1); },
        [] { Clone("Engine", 1280, "Engine2", "EN2"); },
        [] { UpdateFrame(kSlot, MoveOf(256, 1024)); },
    };
    for (size_t i = 0; i < std::size(refusals); ++i) {
        SCOPED_TRACE(refusals[i]);
        Make(refusals[i]);
        const QStringList before = DumpTables(m_path);
        EXPECT_THROW(operations[i](), CDBException);
        EXPECT_EQ(DumpTables(m_path), before);
    }
}

// A Multiplexor that is no plain table cannot take the frame's rows along: the operation changes nothing.
TEST_F(FrameKeyedRowsTest, AMultiplexorThatIsAViewStopsTheOperationWhole)
{
    const std::function<void()> operations[] = {
        [] { UpdateFrame(kSlot, MoveOf(256, 384)); },
        [] { DeleteFrame(kSlot, QStringLiteral("Engine"), 256, 1); },
    };
    for (const auto &operation : operations) {
        Make("DROP TABLE Multiplexor; CREATE TABLE Places (MsgId INTEGER, ProtocolId INTEGER, StartBit INTEGER, "
             "LengthInBits INTEGER, ByteOrder INTEGER); CREATE VIEW Multiplexor AS SELECT * FROM Places");
        const QStringList before = DumpTables(m_path);
        EXPECT_THROW(operation(), CDBException);
        EXPECT_EQ(DumpTables(m_path), before);
    }
}

// The list holds every table of the channel schema, but the frame table itself, whose rows are found by a frame's
// identifier and protocol: a table added to the schema with those columns is carried only once it is listed.
TEST(FrameKeyedTablesList, HoldsEveryTableOfTheSchemaKeyedByAFrame)
{
    QStringList keyed;
    static const QRegularExpression create(QStringLiteral(R"(CREATE TABLE (\w+) \(([^;]*)\))"));
    for (const QString &statement : SignalDatabaseBuilder::SchemaStatements()) {
        const auto m = create.match(QString(statement).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        ASSERT_TRUE(m.hasMatch()) << qPrintable(statement);
        const QString columns = m.captured(2);
        if (m.captured(1) != QLatin1String("CommandId") && columns.contains(QLatin1String("MsgId INTEGER")) &&
            columns.contains(QLatin1String("ProtocolId INTEGER")))
            keyed << m.captured(1);
    }
    QStringList listed;
    for (const FrameKeyedTable &t : FrameKeyedTables()) {
        listed << t.strName;
        // Each listed table's columns are its schema's, the key first.
        EXPECT_EQ(t.columns.mid(0, 2), (QStringList{QStringLiteral("MsgId"), QStringLiteral("ProtocolId")}));
    }
    EXPECT_EQ(listed, keyed);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("EmbeddedId"), QStringLiteral("Multiplexor")}));
}

// The carry steps on their own, as an operation that changes the protocol as well would use them: every row of
// the frame takes the new identifier and protocol, in one transaction with whatever else the caller writes.
TEST_F(FrameKeyedRowsTest, TheRowsMoveToANewIdentifierAndProtocol)
{
    Make();
    const QStringList before = DumpTables(m_path);
    const QString dsn = QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]);
    {
        CDbTransaction transaction(dsn);
        MoveFrameKeyedRows(dsn, {256, 1}, {384, 3});
        transaction.Commit();
    }
    EXPECT_EQ(DumpTables(m_path), Expected(before, {},
                                           {{kEngineOne, "EmbeddedId: 384 | 3 | 1 | 1 | 'one'"},
                                            {kEngineHigh, "EmbeddedId: 384 | 3 | -2147483647 | 2 | 'high'"},
                                            {kEnginePlace, "Multiplexor: 384 | 3 | 8 | 32 | 0"}},
                                           {}));
    // Read back under the new key, and written under another: the columns after the key as stored.
    const FrameKeyedRows rows = ReadFrameKeyedRows(dsn, {384, 3});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, QStringLiteral("Multiplexor"));
    ASSERT_EQ(rows[0].second.size(), 1u);
    {
        CDbTransaction transaction(dsn);
        WriteFrameKeyedRows(dsn, {640, 4}, rows);
        DeleteFrameKeyedRows(dsn, {512, 1});
        transaction.Commit();
    }
    EXPECT_EQ(DumpTables(m_path),
              Expected(before,
                       {"EmbeddedId: 512 | 1 | 3 | 3 | 'three'", "EmbeddedId: 512 | 1 | 5 | 4 | 'five'",
                        "Multiplexor: 512 | 1 | 12 | 4 | 0"},
                       {{kEngineOne, "EmbeddedId: 384 | 3 | 1 | 1 | 'one'"},
                        {kEngineHigh, "EmbeddedId: 384 | 3 | -2147483647 | 2 | 'high'"},
                        {kEnginePlace, "Multiplexor: 384 | 3 | 8 | 32 | 0"}},
                       {"Multiplexor: 640 | 4 | 8 | 32 | 0"}));
}

// A merge run without its dialog: every source is taken, the report continues.
class QuietMergeLink : public IMergeDialogLink {
public:
    void MarkRow(int, bool) override {}
    void SetStatus(const QString &) override {}
    IImportProgress *Progress() override { return nullptr; }
    void MergeBegins() override {}
    void SetWaitCursor(bool) override {}
    bool RunReport(const CDbMergeEngine &) override { return true; }
    bool HasWindow() const override { return true; }
    void CloseWithOk() override {}
    void CloseWithCancel() override {}
};

// A merge writes a new database of the frames it takes: each frame's rows of every frame-keyed table come along
// under it (its pages under maps of the target's own, its place as stored), a row of no frame does not.
TEST_F(FrameKeyedRowsTest, AMergeCarriesEveryRowOfEachFrameItTakes)
{
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    Make();
    CDbMgr::GetInstance()->DeleteRecordsets(kSlot);
    const QString target = m_dir.filePath(QStringLiteral("merged.db"));
    QuietMergeLink link;
    ASSERT_EQ(MergeDatabaseThreadProc({m_path}, target, &link), MergeOutcome::Merged);
    // The frames in their protocol lists' order, each map renumbered in the order the target writes them; the
    // frame with its own map has no pages, so its rows under its key (which no decoder reads) stay behind, as the
    // row of no frame at 1024 does.
    QStringList expected = {
        "CommandId: 256 | 1 | 'Engine' | 'ENG' | 1 | 0 | 0 | 100 | 'e' | 0 | 8",
        "CommandId: 512 | 1 | 'Brake' | 'BRK' | 1 | 0 | 0 | 20 | 'b' | 0 | 6",
        "CommandId: 768 | 1 | 'Plain' | 'PLN' | 0 | 0 | 0 | 10 | 'p' | 5 | 4",
        "CommandId: 256 | 2 | 'EngineExt' | 'ENX' | 1 | 0 | 0 | 50 | 'x' | 0 | 7",
    };
    for (const QString &r : DumpTables(target))
        if (r.startsWith(QLatin1String("DataTypes: ")))
            expected << r; // the template's own list
    expected << QStringList{
        "EmbeddedId: 256 | 1 | 1 | 1 | 'one'",
        "EmbeddedId: 256 | 1 | -2147483647 | 2 | 'high'",
        "EmbeddedId: 512 | 1 | 3 | 3 | 'three'",
        "EmbeddedId: 512 | 1 | 5 | 4 | 'five'",
        "EmbeddedId: 256 | 2 | 7 | 6 | 'ext'",
        "Multiplexor: 256 | 1 | 8 | 32 | 0",
        "Multiplexor: 512 | 1 | 12 | 4 | 0",
        "Multiplexor: 256 | 2 | 23 | 6 | 1",
        "ParameterMapDetails: 1 | 5 | 0 | 1",
        "ParameterMapDetails: 2 | 6 | 1 | 2",
        "ParameterMapDetails: 3 | 2 | 2 | 3",
        "ParameterMapDetails: 4 | 3 | 3 | 4",
        "ParameterMapDetails: 5 | 0 | 5 | 5",
        "ParameterMapDetails: 6 | 4 | 4 | 6",
        "ParameterMaps: 1 | 'GenPrmID'",
        "ParameterMaps: 2 | 'GenPrmID'",
        "ParameterMaps: 3 | 'GenPrmID'",
        "ParameterMaps: 4 | 'GenPrmID'",
        "ParameterMaps: 5 | 'GenPrmID'",
        "ParameterMaps: 6 | 'GenPrmID'",
        "Parameters: 1 | 'P1' | 'A1' | 8 | 8 | ''",
        "Parameters: 2 | 'PHigh' | 'AH' | 7 | 8 | ''",
        "Parameters: 3 | 'P3' | 'A3' | 6 | 8 | ''",
        "Parameters: 4 | 'P5' | 'A5' | 5 | 8 | ''",
        "Parameters: 5 | 'PL' | 'AL' | 3 | 8 | ''",
        "Parameters: 6 | 'PX' | 'AX' | 4 | 8 | ''",
        "TvlVersion: '1.0' | 'Tavorlin signal database'",
        "TypeScaled: 1 | 0.5 | 1 | 0 | 0 | 0 | 0 | 0 | 1 | 0",
        "TypeScaled: 2 | 0.25 | 2 | 0 | 0 | 0 | 0 | 1 | 1 | 0",
        "TypeScaled: 3 | 2 | 3 | 0 | 0 | 0 | 0 | 0 | 1 | 0",
        "TypeScaled: 4 | 4 | 4 | 0 | 0 | 0 | 0 | 1 | 1 | 0",
        "TypeScaled: 5 | 16 | 6 | 0 | 0 | 0 | 0 | 1 | 1 | 0",
        "TypeScaled: 6 | 8 | 5 | 0 | 0 | 0 | 0 | 0 | 1 | 0",
        "Units: 1 | 'rpm'",
    };
    EXPECT_EQ(DumpTables(target), expected);
}


// A carried row the target refuses fails the merge whole: the frame it belongs to is named with the target the user
// chose (not the file the merge writes first), the target keeps its bytes and nothing is left beside it.
TEST_F(FrameKeyedRowsTest, ACarriedRowTheTargetRefusesFailsTheMergeWholeAndNamesItsFrame)
{
    const QString templates = m_dir.filePath(QStringLiteral("templates"));
    QDir().mkpath(templates);
    for (const QString &name : QDir(testing_support::BuiltTemplateFolder()).entryList({"*.mdb"}, QDir::Files)) {
        const QString copy = templates + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::copy(testing_support::BuiltTemplateFolder() + QLatin1Char('/') + name, copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        SQLite::Database(copy.toStdString(), SQLite::OPEN_READWRITE)
            .exec("CREATE TRIGGER NoPlace BEFORE INSERT ON Multiplexor WHEN NEW.MsgId = 512 AND NEW.ProtocolId = 1 "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    TheApp().m_strTemplateFolder = templates;
    Make();
    CDbMgr::GetInstance()->DeleteRecordsets(kSlot);
    const QString folder = m_dir.filePath(QStringLiteral("out"));
    QDir().mkpath(folder);
    const QString target = folder + QStringLiteral("/merged.db");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own bytes");
    }
    testing_support::Messages().Clear();
    QuietMergeLink link;
    EXPECT_EQ(MergeDatabaseThreadProc({m_path}, target, &link), MergeOutcome::WriteFailed);
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("1 rows could not be written to the database \"%1\". "
                                                             "The database refused rows of these frames: 0x200 Brake.")
                                                  .arg(target)});
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the user's own bytes"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"merged.db"});
    testing_support::Messages().Clear();
}

} // namespace
