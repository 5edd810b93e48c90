// "Clone Frame": the stored frame read with everything that hangs on it and written back under new keys. The copy
// equals its source table by table (keys and the four new fields aside): every double as stored, the user limits,
// embedded identifier 0 with its row and description, delimiter rows, list descriptions, bit entries with their
// own data type, signals of any data type, units shared by their exact text. Another protocol's rows are not
// copied; a refused row leaves every table as it was; real imported files clone to equal copies.
#include "DatabaseDump.h"
#include "DbcReading.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "database/CloneTree.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/FrameStore.h"
#include "database/import/DbcImporter.h"
#include "platform/ResString.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QTemporaryDir>

#include <functional>
#include <set>

#include <gtest/gtest.h>

namespace {

using testing_support::DumpTable;
using testing_support::DumpTables;
using testing_support::SignalDatabaseBuilder;
using namespace frameedit;

constexpr int kSlot = 4;

// The rows of a frame without its keys, in a fixed order: what a copy must repeat.
class Subtree {
public:
    explicit Subtree(const QString &path) : m_db(path.toStdString(), SQLite::OPEN_READONLY) {}

    QStringList Of(int64_t msgId, int code)
    {
        QStringList out;
        SQLite::Statement f(m_db, "SELECT ProtocolId, EmbeddedIDFlag, DiagFlag, RTR_bit, RepetationRate, DataCount, "
                                  "PrmMapID FROM CommandId WHERE MsgId = ? AND ProtocolId = ?");
        f.bind(1, msgId);
        f.bind(2, code);
        if (!f.executeStep())
            return {QStringLiteral("no frame")};
        out << QStringLiteral("frame %1 %2 %3 %4 %5 %6")
                   .arg(f.getColumn(0).getInt())
                   .arg(f.getColumn(1).getInt())
                   .arg(f.getColumn(2).getInt())
                   .arg(f.getColumn(3).getInt())
                   .arg(f.getColumn(4).getInt())
                   .arg(f.getColumn(5).getInt());
        const int64_t ownMap = f.getColumn(6).getInt64();
        if (f.getColumn(1).getInt() == 0) {
            Map(ownMap, out);
        } else {
            SQLite::Statement e(m_db, "SELECT EmbeddedId, EmbeddedDesc, PrmMapId FROM EmbeddedId WHERE MsgId = ? AND "
                                      "ProtocolId = ? ORDER BY rowid");
            e.bind(1, msgId);
            e.bind(2, code);
            while (e.executeStep()) {
                out << QStringLiteral("embedded %1 '%2'").arg(e.getColumn(0).getInt()).arg(e.getColumn(1).getText());
                Map(e.getColumn(2).getInt64(), out);
            }
        }
        return out;
    }

private:
    void Map(int64_t map, QStringList &out)
    {
        SQLite::Statement d(m_db, "SELECT StartByte, StartBit, ParamId FROM ParameterMapDetails WHERE PrmMapId = ? "
                                  "ORDER BY rowid");
        d.bind(1, map);
        while (d.executeStep()) {
            // A placement whose parameter is gone is no part of the frame.
            QStringList param;
            Param(d.getColumn(2).getInt64(), param, QStringLiteral("  "));
            if (param.value(0) == QLatin1String("  missing"))
                continue;
            out << QStringLiteral("  at %1.%2").arg(d.getColumn(0).getInt()).arg(d.getColumn(1).getInt()) << param;
        }
    }
    void Param(int64_t id, QStringList &out, const QString &indent)
    {
        SQLite::Statement p(m_db, "SELECT ParameterName, ParameterAcronym, LengthInBits, DataTypeId, "
                                  "IFNULL(ParameterComment, '') FROM Parameters WHERE ParamId = ?");
        p.bind(1, id);
        if (!p.executeStep()) {
            out << indent + QStringLiteral("missing");
            return;
        }
        out << indent + QStringLiteral("param %1 %2 %3 %4 '%5'")
                            .arg(p.getColumn(0).getText(), p.getColumn(1).getText())
                            .arg(p.getColumn(2).getInt())
                            .arg(p.getColumn(3).getInt())
                            .arg(p.getColumn(4).getText());
        Rows("SELECT s.Resolution, s.Offset, s.LowerLimit, s.UpperLimit, s.UserLowerLimit, s.UserUpperLimit, "
             "s.SignedFlag, s.DefaultValue, IFNULL(u.UnitDescript, 'None') FROM TypeScaled s LEFT JOIN Units u ON "
             "u.UnitID = s.UnitId WHERE s.ParamId = ? ORDER BY s.rowid",
             id, indent + QStringLiteral("scaled"), out);
        Rows("SELECT IFNULL(u.UnitDescript, 'None') FROM TypeSFP s LEFT JOIN Units u ON u.UnitID = s.UnitId WHERE "
             "s.ParamId = ?",
             id, indent + QStringLiteral("sfp"), out);
        Rows("SELECT Delimeter FROM TypeAsciiDelimited WHERE ParamID = ? ORDER BY rowid", id,
             indent + QStringLiteral("delimiter"), out);
        SQLite::Statement s(m_db, "SELECT t.InterpListId, IFNULL(l.Description, '') FROM TypeStateEncoded t LEFT JOIN "
                                  "InterpList l ON l.InterpListId = t.InterpListId WHERE t.ParamID = ?");
        s.bind(1, id);
        while (s.executeStep()) {
            out << indent + QStringLiteral("list '%1'").arg(s.getColumn(1).getText());
            Rows("SELECT Value, Interpretation FROM Interpretations WHERE InterpListId = ? ORDER BY rowid",
                 s.getColumn(0).getInt64(), indent + QStringLiteral(" entry"), out);
        }
        SQLite::Statement b(m_db, "SELECT StartBitNumber, ParamIdStateEncoded FROM TypeBitMapped WHERE ParamId = ? "
                                  "ORDER BY rowid");
        b.bind(1, id);
        while (b.executeStep()) {
            out << indent + QStringLiteral("bit %1").arg(b.getColumn(0).getInt());
            Param(b.getColumn(1).getInt64(), out, indent + QStringLiteral("  "));
        }
    }
    void Rows(const char *sql, int64_t id, const QString &label, QStringList &out)
    {
        SQLite::Statement q(m_db, sql);
        q.bind(1, id);
        while (q.executeStep()) {
            QStringList cells;
            for (int i = 0; i < q.getColumnCount(); ++i) {
                const SQLite::Column c = q.getColumn(i);
                cells << (c.isNull()    ? QStringLiteral("NULL")
                          : c.isFloat() ? QString::number(c.getDouble(), 'g', 17)
                                        : QString::fromUtf8(c.getText()));
            }
            out << label + QLatin1Char(' ') + cells.join(QLatin1Char(' '));
        }
    }
    SQLite::Database m_db;
};

class CloneFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDbMgr::GetInstance()->InitSlotNames(12);
        path = dir.filePath(QStringLiteral("clone.db"));
        builder = std::make_unique<SignalDatabaseBuilder>(path);
        builder
            ->Rows("CommandId",
                   "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment PrmMapID "
                   "DataCount",
                   {{0x100, 1, "Driver's Frame", "DRV", 0, 0, 1, 250, "own", 1, 8},
                    {0x200, 1, "Multi", "MUL", 1, 0, 0, 100, "emb", 0, 6},
                    {0x200, 2, "MultiExt", "MUX", 1, 0, 0, 100, "", 0, 8}})
            .Rows("ParameterMaps", "PrmMapId PrmMapDescription",
                  {{1, "GenPrmID"}, {2, "GenPrmID"}, {3, "GenPrmID"}, {4, "GenPrmID"}, {5, "GenPrmID"}, {6, "x"}})
            .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc",
                  {{0x200, 1, 0, 2, "zero"}, {0x200, 1, 1, 3, "one"}, {0x200, 1, 2, 4, ""}, {0x200, 1, 7, 5, "seven"},
                   {0x200, 2, 1, 6, "other protocol"}})
            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                  {{1, 0, 7, 10}, {1, 1, 7, 11}, {1, 2, 7, 12}, {1, 3, 7, 13}, {1, 4, 7, 14}, {1, 5, 7, 15},
                   {1, 6, 7, 16}, {1, 7, 7, 17}, {1, 7, 3, 18}, {1, 7, 0, 99},
                   {2, 0, 7, 20}, {3, 1, 7, 21}, {4, 2, 7, 22}, {5, 3, 7, 23}, {6, 0, 7, 24}})
            .Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment",
                  {{10, "Speed", "SPD", 16, 8, "unsigned"},
                   {11, "Temp", "TMP", 8, 3, ""},
                   {12, "Fine", "FIN", 8, 8, "tiny"},
                   {13, "Volts", "VLT", 8, 4, ""},
                   {14, "Gear", "GR", 4, 6, ""},
                   {15, "Flags", "FLG", 3, 5, ""},
                   {16, "Text", "TXT", 8, 2, ""},
                   {17, "Digits", "BCD", 4, 7, ""},
                   {18, "Packet", "PKT", 4, 10, ""},
                   {30, "Bit0", "B0", 1, 6, ""},
                   {31, "Bit1", "B1", 1, 6, ""},
                   {32, "Bit2", "B2", 1, 9, ""},
                   {20, "Z", "Z", 8, 8, ""},
                   {21, "One", "ONE", 8, 9, ""},
                   {22, "Two", "TWO", 8, 8, ""},
                   {23, "Seven", "SVN", 8, 3, ""},
                   {24, "Other", "OTH", 8, 8, ""}})
            .Rows("Units", "UnitID UnitDescript", {{1, "km/h"}, {2, "volt"}, {3, "Volt"}, {4, "°C"}})
            .Rows("TypeScaled",
                  "ParamId Resolution Offset LowerLimit UpperLimit UserLowerLimit UserUpperLimit SignedFlag UnitId "
                  "DefaultValue",
                  {{10, 0.00000125, 0.5, 0, 250, 10, 200, 0, 1, 12.5},
                   {11, 1.0, -40, -40, 215, 0, 0, 1, 4, 0},
                   {12, 0.0000004, 0, 0, 1, 0, 1, 0, 0, 0.0000004},
                   {20, 1.0, 0, 0, 255, 0, 0, 0, 1, 0},
                   {22, 2.0, 0, 0, 255, 0, 0, 0, 0, 0},
                   {23, 0.1, 0, 0, 25, 0, 0, 1, 3, 1}})
            .Rows("TypeSFP", "ParamId UnitId", {{13, 3}})
            .Rows("TypeAsciiDelimited", "ParamID Delimeter", {{16, ","}, {17, ";"}})
            .Rows("InterpList", "InterpListId Description", {{1, "Gear list"}, {2, "b0"}, {3, "b1"}, {4, "b2"}, {5, "one"}})
            .Rows("TypeStateEncoded", "ParamID InterpListId", {{14, 1}, {30, 2}, {31, 3}, {32, 4}, {21, 5}})
            .Rows("Interpretations", "InterpListId Value Interpretation",
                  {{1, 0, "P"}, {1, 1, "R"}, {1, 2.5, "N"}, {2, 0, "off"}, {2, 1, "on"}, {3, 1, "set"}, {4, 0, "False"},
                   {4, 1, "True"}, {5, 1, "yes"}})
            .Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{15, 0, 30}, {15, 1, 31}, {15, 2, 32}});
        CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]), path);
    }
    // Clones the frame under the new identifier and names; the copy's rows must equal the source's.
    void CloneAndCompare(const QString &name, int code, int32_t newId, const QString &suffix = QStringLiteral(" copy"))
    {
        std::unique_ptr<DbFrameNode> source = LoadCloneSource(kSlot, name, code);
        ASSERT_TRUE(source);
        const int64_t oldId = source->MsgId;
        source->MsgId = newId;
        source->MsgName = name + suffix;
        source->Acronym = source->Acronym + suffix.trimmed();
        source->Comment = QStringLiteral("cloned");
        const Refusal r = WriteClone(kSlot, *source);
        ASSERT_FALSE(r) << r.messageId;
        const QStringList copy = Subtree(path).Of(newId, code), original = Subtree(path).Of(oldId, code);
        QStringList differing;
        for (qsizetype i = 0; i < std::max(copy.size(), original.size()); ++i)
            if (copy.value(i) != original.value(i))
                differing << copy.value(i) + QStringLiteral(" <> ") + original.value(i);
        EXPECT_TRUE(differing.isEmpty()) << differing.join('\n').toStdString();
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SignalDatabaseBuilder> builder;
};

TEST_F(CloneFrameTest, AFrameWithItsOwnMapIsCopiedAsStored)
{
    const QStringList before = DumpTables(path);
    CloneAndCompare(QStringLiteral("Driver's Frame"), 1, 0x7FF);
    const QStringList copy = Subtree(path).Of(0x7FF, 1);
    EXPECT_TRUE(copy.contains(QStringLiteral("  scaled 1.2500000000000001e-06 0.5 0 250 10 200 0 12.5 km/h")))
        << copy.join('\n').toStdString();
    EXPECT_TRUE(copy.contains(QStringLiteral("  scaled 3.9999999999999998e-07 0 0 1 0 1 0 3.9999999999999998e-07 None")));
    EXPECT_TRUE(copy.contains(QStringLiteral("  param Packet PKT 4 10 ''")));
    EXPECT_EQ(DumpTable(path, QStringLiteral("CommandId")).last(),
              "CommandId: 2047 | 1 | 'Driver's Frame copy' | 'DRVcopy' | 0 | 0 | 1 | 250 | 'cloned' | 7 | 8");
    // Units: km/h, °C and Volt shared; the missing unit adds "None" once, volt stays apart from Volt.
    EXPECT_EQ(DumpTable(path, QStringLiteral("Units")),
              QStringList({"Units: 1 | 'km/h'", "Units: 2 | 'volt'", "Units: 3 | 'Volt'", "Units: 4 | '°C'",
                           "Units: 5 | 'None'"}));
    CloneAndCompare(QStringLiteral("Driver's Frame"), 1, 0x7FE, QStringLiteral(" again"));
    EXPECT_EQ(DumpTable(path, QStringLiteral("Units")).size(), 5);
    // Nothing of the source changed.
    for (const QString &row : before)
        EXPECT_TRUE(DumpTables(path).contains(row)) << row.toStdString();
}

TEST_F(CloneFrameTest, EmbeddedIdentifiersOfTheFramesProtocolAreCopiedWithTheirMaps)
{
    CloneAndCompare(QStringLiteral("Multi"), 1, 0x300);
    const QStringList copy = Subtree(path).Of(0x300, 1);
    EXPECT_TRUE(copy.contains(QStringLiteral("embedded 0 'zero'")));
    EXPECT_TRUE(copy.contains(QStringLiteral("embedded 7 'seven'")));
    EXPECT_FALSE(copy.join('\n').contains(QStringLiteral("other protocol")));
    EXPECT_EQ(DumpTable(path, QStringLiteral("EmbeddedId")).size(), 9);
}

TEST_F(CloneFrameTest, NewKeysAreTheDatabasesNeverOneLeftBehind)
{
    // The highest signal and list are deleted, one map row of the signal left behind.
    builder->Exec("DELETE FROM InterpList WHERE InterpListId = 5");
    builder->Exec("INSERT INTO ParameterMapDetails VALUES (6, 1, 7, 33)");
    builder->Exec("INSERT INTO Parameters (ParamId, ParameterName) VALUES (33, 'gone')");
    builder->Exec("DELETE FROM Parameters WHERE ParamId = 33");
    CloneAndCompare(QStringLiteral("Driver's Frame"), 1, 0x123);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_GT(db.execAndGet("SELECT MIN(ParamId) FROM Parameters WHERE ParameterName = 'Speed' AND ParamId <> 10")
                  .getInt(),
              33);
    EXPECT_GT(db.execAndGet("SELECT MIN(InterpListId) FROM InterpList WHERE Description = 'Gear list' AND "
                            "InterpListId <> 1")
                  .getInt(),
              5);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM ParameterMapDetails WHERE ParamId = 33").getInt(), 1);
}

TEST_F(CloneFrameTest, ATakenIdentifierOrARefusedRowWritesNothing)
{
    std::unique_ptr<DbFrameNode> source = LoadCloneSource(kSlot, QStringLiteral("Driver's Frame"), 1);
    ASSERT_TRUE(source);
    const QStringList before = DumpTables(path);
    source->MsgName = QStringLiteral("x");
    source->Acronym = QStringLiteral("x");
    EXPECT_EQ(WriteClone(kSlot, *source).messageId, 63712u);
    source->MsgId = 0x555;
    source->MsgName = QStringLiteral("multi");
    EXPECT_EQ(WriteClone(kSlot, *source).messageId, 63333u);
    source->MsgName = QStringLiteral("fresh");
    builder->Exec("CREATE TRIGGER t BEFORE INSERT ON Parameters WHEN NEW.ParameterName = 'Gear' BEGIN "
                  "SELECT RAISE(ABORT, 'refused by test'); END");
    EXPECT_THROW(WriteClone(kSlot, *source), CDBException);
    EXPECT_EQ(DumpTables(path), before);
    EXPECT_FALSE(LoadCloneSource(kSlot, QStringLiteral("Driver's Frame"), 2));
    // No slot outside the twelve is read, whatever the other slots hold.
    for (int slot : {-1, CDbMgr::kSlotCount})
        EXPECT_FALSE(LoadCloneSource(slot, QStringLiteral("Driver's Frame"), 1)) << slot;
}

TEST_F(CloneFrameTest, ADiagnosticFrameIsCopiedAsADiagnosticFrame)
{
    // The diagnostic flag is what keeps a frame in the diagnostic identifier lists: the copy has it too.
    builder->Rows("CommandId",
                  "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment PrmMapID "
                  "DataCount",
                  {{0x7E0, 1, "Tester", "TST", 0, 1, 0, 0, "", 1, 8}});
    const std::unique_ptr<DbFrameNode> source = LoadCloneSource(kSlot, QStringLiteral("Tester"), 1);
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->DiagFlag);
    CloneAndCompare(QStringLiteral("Tester"), 1, 0x7E8);
    EXPECT_EQ(Subtree(path).Of(0x7E8, 1).value(0), QStringLiteral("frame 1 0 1 0 0 8"));
}

// Bit entries of a damaged database that lead back to a parameter being loaded: the walk ends that branch, the
// frame is loaded without it, and the not-in-format message names the frame.
TEST_F(CloneFrameTest, BitEntriesThatLeadBackEndWithTheNotInFormatMessage)
{
    builder->Rows("CommandId",
                  "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment PrmMapID "
                  "DataCount",
                  {{0x300, 1, "Loop", "LP", 0, 0, 0, 0, "", 7, 8}, {0x301, 1, "Pair", "PR", 0, 0, 0, 0, "", 8, 8}})
        .Rows("ParameterMaps", "PrmMapId PrmMapDescription", {{7, "GenPrmID"}, {8, "GenPrmID"}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{7, 0, 7, 40}, {8, 0, 7, 41}})
        .Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment",
              {{40, "Self", "SLF", 8, 5, ""}, {41, "First", "FST", 8, 5, ""}, {42, "Second", "SND", 8, 5, ""}})
        .Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{40, 0, 40}, {41, 0, 42}, {42, 1, 41}});
    struct Case {
        const char *frame;
        std::vector<const char *> chain; // the parameters loaded, outermost first
    };
    int32_t newId = 0x400;
    for (const Case &c : {Case{"Loop", {"Self"}}, Case{"Pair", {"First", "Second"}}}) {
        SCOPED_TRACE(c.frame);
        testing_support::Messages().Clear();
        const std::unique_ptr<DbFrameNode> source = LoadCloneSource(kSlot, QString::fromLatin1(c.frame), 1);
        ASSERT_TRUE(source);
        ASSERT_EQ(source->parameters.size(), 1u);
        const DbParamNode *p = &source->parameters[0];
        for (size_t depth = 0; depth < c.chain.size(); ++depth) {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->ParameterName, QString::fromLatin1(c.chain[depth]));
            ASSERT_EQ(p->bits.size(), 1u);
            p = p->bits[0].parameter.get();
        }
        // The entry that leads back to a parameter on the path is not loaded again.
        EXPECT_EQ(p, nullptr);
        ASSERT_EQ(testing_support::Messages().Texts().size(), 1);
        EXPECT_TRUE(testing_support::Messages().LastText().startsWith(platform::ResString(63823)));
        EXPECT_TRUE(testing_support::Messages().LastText().contains(QString::fromLatin1(c.frame)));
        // What was loaded clones without the branch that led back.
        source->MsgId = newId++;
        source->MsgName = QString::fromLatin1(c.frame) + QStringLiteral(" copy");
        source->Acronym = QString::fromLatin1(c.frame) + QStringLiteral("CP");
        EXPECT_FALSE(WriteClone(kSlot, *source));
    }
    // A sound frame with bit entries loads without a message.
    testing_support::Messages().Clear();
    ASSERT_TRUE(LoadCloneSource(kSlot, QStringLiteral("Driver's Frame"), 1));
    EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
}

// A chain of bit entries deeper than a real database holds (each leading to the next, none repeated) ends too.
TEST_F(CloneFrameTest, AChainOfBitEntriesBeyondAnyRealDepthEnds)
{
    builder->Rows("CommandId",
                  "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment PrmMapID "
                  "DataCount",
                  {{0x302, 1, "Deep", "DP", 0, 0, 0, 0, "", 9, 8}})
        .Rows("ParameterMaps", "PrmMapId PrmMapDescription", {{9, "GenPrmID"}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{9, 0, 7, 100}});
    for (int k = 0; k < 40; ++k)
        builder
            ->Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment",
                   {{100 + k, QStringLiteral("Deep%1").arg(k), QStringLiteral("D%1").arg(k), 8, 5, ""}})
            .Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{100 + k, 0, 101 + k}});
    testing_support::Messages().Clear();
    const std::unique_ptr<DbFrameNode> source = LoadCloneSource(kSlot, QStringLiteral("Deep"), 1);
    ASSERT_TRUE(source);
    int depth = 0;
    for (const DbParamNode *p = &source->parameters.at(0); p != nullptr;
         p = p->bits.empty() ? nullptr : p->bits[0].parameter.get())
        ++depth;
    EXPECT_EQ(depth, 16);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("Deep")));
}

// Bit entries that share their entries across levels (every entry of a level names each entry of the next): each
// shared entry is loaded once, whatever the number of paths to it, and written once, the copy's entries sharing it
// as the source's do.
TEST_F(CloneFrameTest, SharedBitEntriesAreLoadedAndWrittenOnce)
{
    builder->Rows("CommandId",
                  "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment PrmMapID "
                  "DataCount",
                  {{0x303, 1, "Shared", "SHR", 0, 0, 0, 0, "", 10, 8}})
        .Rows("ParameterMaps", "PrmMapId PrmMapDescription", {{10, "GenPrmID"}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{10, 0, 7, 200}, {10, 2, 7, 201}})
        .Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment",
              {{200, "TopA", "TA", 8, 5, ""}, {201, "TopB", "TB", 8, 5, ""}});
    constexpr int kLevels = 4, kWidth = 3;
    const auto id = [](int level, int j) { return 300 + 10 * level + j; };
    for (int j = 0; j < kWidth; ++j)
        for (int top : {200, 201})
            builder->Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{top, j, id(1, j)}});
    for (int level = 1; level <= kLevels; ++level) {
        for (int j = 0; j < kWidth; ++j) {
            const bool last = level == kLevels;
            builder->Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment",
                          {{id(level, j), QStringLiteral("L%1E%2").arg(level).arg(j),
                            QStringLiteral("L%1%2").arg(level).arg(j), 1 + j, last ? 6 : 5, ""}});
            if (!last) {
                for (int k = 0; k < kWidth; ++k)
                    builder->Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded",
                                  {{id(level, j), 4 + k, id(level + 1, k)}});
            } else {
                builder->Rows("InterpList", "InterpListId Description", {{20 + j, QStringLiteral("list%1").arg(j)}})
                    .Rows("TypeStateEncoded", "ParamID InterpListId", {{id(level, j), 20 + j}})
                    .Rows("Interpretations", "InterpListId Value Interpretation", {{20 + j, j, "on"}});
            }
        }
    }
    testing_support::Messages().Clear();
    std::unique_ptr<DbFrameNode> source = LoadCloneSource(kSlot, QStringLiteral("Shared"), 1);
    ASSERT_TRUE(source);
    EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
    ASSERT_EQ(source->parameters.size(), 2u);
    // Loads: the distinct entries reached through the bits, each a node of its own.
    std::set<const DbParamNode *> loaded;
    std::function<void(const DbParamNode &)> walk = [&](const DbParamNode &p) {
        for (const DbBitNode &b : p.bits) {
            ASSERT_TRUE(b.parameter);
            if (loaded.insert(b.parameter.get()).second)
                walk(*b.parameter);
        }
    };
    for (const DbParamNode &top : source->parameters)
        walk(top);
    EXPECT_EQ(loaded.size(), size_t(kLevels * kWidth));
    EXPECT_EQ(source->parameters[0].bits[1].parameter, source->parameters[1].bits[1].parameter);

    // Writes: one Parameters row per distinct parameter, one TypeBitMapped row per source entry.
    SQLite::Database before(path.toStdString(), SQLite::OPEN_READONLY);
    const auto count = [&](const char *table) {
        return before.execAndGet(std::string("SELECT COUNT(*) FROM ") + table).getInt();
    };
    const int params = count("Parameters"), bits = count("TypeBitMapped"), lists = count("InterpList");
    source->MsgId = 0x304;
    source->MsgName = QStringLiteral("Shared copy");
    source->Acronym = QStringLiteral("SHC");
    ASSERT_FALSE(WriteClone(kSlot, *source));
    EXPECT_EQ(count("Parameters") - params, 2 + kLevels * kWidth);
    EXPECT_EQ(count("TypeBitMapped") - bits, 2 * kWidth + (kLevels - 1) * kWidth * kWidth);
    EXPECT_EQ(count("InterpList") - lists, kWidth);
    EXPECT_EQ(Subtree(path).Of(0x304, 1), Subtree(path).Of(0x303, 1));
}

TEST(CloneRealFiles, EveryImportedFrameClonesToAnEqualCopy)
{
    for (const char *file : {"multiplex.dbc", "motohawk.dbc"}) {
        SCOPED_TRACE(file);
        QTemporaryDir dir;
        CDbcImporter parser;
        ASSERT_TRUE(testing_support::ParseDbc(parser, QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/others/") +
                                                         QLatin1String(file)));
        const QString target = dir.filePath(QStringLiteral("real.mdb"));
        ASSERT_TRUE(testing_support::ImportParsedDbc(parser, target));
        CDbMgr::GetInstance()->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]), target);
        std::vector<std::tuple<int64_t, int, QString>> frames;
        {
            SQLite::Database db(target.toStdString(), SQLite::OPEN_READONLY);
            SQLite::Statement q(db, "SELECT MsgId, ProtocolId, MsgName FROM CommandId");
            while (q.executeStep())
                frames.emplace_back(q.getColumn(0).getInt64(), q.getColumn(1).getInt(),
                                    QString::fromUtf8(q.getColumn(2).getText()));
        }
        ASSERT_FALSE(frames.empty());
        int n = 0;
        for (const auto &[id, code, name] : frames) {
            std::unique_ptr<DbFrameNode> source = LoadCloneSource(kSlot, name, code);
            ASSERT_TRUE(source) << name.toStdString();
            const int32_t newId = 0x1ABC0000 + n++;
            source->MsgId = newId;
            source->MsgName = name + QStringLiteral("_copy");
            source->Acronym = source->Acronym + QStringLiteral("_copy");
            ASSERT_FALSE(WriteClone(kSlot, *source));
            const QStringList original = Subtree(target).Of(id, code);
            EXPECT_EQ(Subtree(target).Of(newId, code), original) << name.toStdString();
        }
    }
}

} // namespace

namespace {

TEST(FrameStoreRealFile, AnImportedFileIsListedUpdatedAndDeleted)
{
    QTemporaryDir dir;
    CDbcImporter parser;
    ASSERT_TRUE(testing_support::ParseDbc(parser, QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/others/motohawk.dbc")));
    const QString target = dir.filePath(QStringLiteral("moto.mdb"));
    ASSERT_TRUE(testing_support::ImportParsedDbc(parser, target));
    CDbMgr::GetInstance()->InitSlotNames(12);
    CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]), target);
    // The file's one frame, ExampleMessage with identifier 496 (0x1F0), as the import names it.
    const QStringList rows = ListFrameRows(kSlot, 1, false, false, true);
    ASSERT_EQ(rows, QStringList({"ExampleMessage_1F0 [1F0]"}));
    const auto frame = LoadFrame(kSlot, QStringLiteral("ExampleMessage_1F0"), 0x1F0, 1, false);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->dataCount, 8);
    FrameUpdate u;
    u.code = 1;
    u.origId = u.newId = 0x1F0;
    u.loadedName = u.name = u.keptName = frame->name;
    u.acronym = u.keptAcronym = frame->acronym;
    u.rate = u.keptRate = frame->rate;
    u.dataCount = frame->dataCount;
    u.idEdited = true;
    u.newId = 0x1F1;
    u.comment = QStringLiteral("edited");
    const QStringList signalRows = Subtree(target).Of(0x1F0, 1);
    EXPECT_TRUE(UpdateFrame(kSlot, u).moved);
    EXPECT_EQ(ListFrameRows(kSlot, 1, false, false, false), QStringList({"[1F1] ExampleMessage_1F0"}));
    EXPECT_EQ(Subtree(target).Of(0x1F1, 1), signalRows); // the frame keeps everything that hangs on it
    EXPECT_TRUE(DeleteFrame(kSlot, QStringLiteral("ExampleMessage_1F0"), 0x1F1, 1));
    EXPECT_TRUE(ListFrameRows(kSlot, 1, false, false, true).isEmpty());
}

} // namespace
