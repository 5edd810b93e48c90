// The embedded identifiers of a frame: modes with their texts and checks, the rows an add writes (the J1850 - 3H
// secondary identifiers with their "Q bit" and "C bit" signals), edit, delete, the keys the database assigns and
// every refusal or failure leaving the tables as they were.
#include "DatabaseDump.h"
#include "SignalDatabaseBuilder.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/EmbeddedIdStore.h"
#include "database/FrameStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::DumpTable;
using testing_support::DumpTables;
using testing_support::SignalDatabaseBuilder;
using namespace frameedit;

constexpr int kSlot = 5;
using M = EmbeddedIdMode;

TEST(EmbeddedIdRules, ModesTextsAndChecks)
{
    EXPECT_EQ(ModeOfEditor(true, 4), M::Dpid);
    for (const int code : {3, 4, 5})
        EXPECT_EQ(ModeOfEditor(false, code), M::Secondary);
    for (const int code : {1, 2, 6, 7, 8})
        EXPECT_EQ(ModeOfEditor(false, code), M::Embedded);
    const struct {
        M mode;
        bool diag;
        const char *text;
        unsigned message;
    } cases[] = {
        {M::Secondary, false, "3F", 0},    {M::Secondary, false, "40", 63143}, {M::Secondary, false, "0", 63143},
        {M::Secondary, false, "", 120},    {M::Secondary, false, "G1", 121},   {M::Embedded, false, "00", 116},
        {M::Embedded, false, "FF", 0},     {M::Embedded, false, " ", 119},     {M::Embedded, false, "x", 116},
        {M::Embedded, true, "x", 63909},   {M::Dpid, false, "00", 116},        {M::Dpid, false, "ff", 0},
        {M::Dpid, false, "", 123},         {M::Dpid, true, "z", 63909},        {M::Dpid, false, "z", 116},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckEmbeddedIdText(c.mode, c.diag, QString::fromLatin1(c.text), true), c.message) << c.text;
    EXPECT_EQ(CheckEmbeddedIdText(M::Embedded, false, QStringLiteral(" "), false), 116u); // not blank untrimmed
    EXPECT_EQ(TextsOfMode(M::Embedded, false).duplicate, 117u);
    EXPECT_EQ(TextsOfMode(M::Secondary, false).duplicate, 115u);
    EXPECT_EQ(TextsOfMode(M::Dpid, false).duplicate, 118u);
    EXPECT_EQ(EntryText(0x0A, QStringLiteral("  ")), QStringLiteral("0A"));
    EXPECT_EQ(EntryText(0x0A, QStringLiteral(" Door ")), QStringLiteral("0A - Door"));
    EXPECT_EQ(EditorDisplayName(QStringLiteral("C:\\data\\db\\Body.mdb")), QStringLiteral("C:\\data\\db\\Body.mdb"));
    EXPECT_EQ(EditorDisplayName(QStringLiteral("C:\\data\\dbs\\Bodys.mdb")), QStringLiteral("C:\\..\\Bodys.mdb"));
}

class EmbeddedIdStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDbMgr::GetInstance()->InitSlotNames(12);
        path = dir.filePath(QStringLiteral("e.db"));
        builder = std::make_unique<SignalDatabaseBuilder>(path);
        builder->Rows("CommandId", "MsgId ProtocolId MsgName EmbeddedIDFlag PrmMapID",
                      {{0x610000, 5, "Pwm", 1, 0}, {0x12, 3, "OneH", 1, 0}, {0x100, 1, "Can", 1, 0}})
            .Rows("ParameterMaps", "PrmMapId PrmMapDescription", {{1, "GenPrmID"}, {2, "GenPrmID"}})
            .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc",
                  {{0x100, 1, 1, 1, "first"}, {0x100, 1, 2, 2, "second"}})
            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 7, 1}, {1, 1, 7, 2}, {2, 0, 7, 3}});
        CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]), path);
    }
    QStringList Added(const QStringList &before) const
    {
        QStringList now = DumpTables(path);
        for (const QString &row : before)
            now.removeOne(row);
        return now;
    }
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SignalDatabaseBuilder> builder;
};

TEST_F(EmbeddedIdStoreTest, ASecondaryIdOfAPwmFrameGetsItsQAndCBits)
{
    const QStringList before = DumpTables(path);
    EXPECT_EQ(AddEmbeddedId(kSlot, 0x610000, 5, M::Secondary, 0x12, QStringLiteral(" Door ")), 0u);
    EXPECT_EQ(Added(before),
              QStringList({"EmbeddedId: 6356992 | 5 | 18 | 3 | ' Door '",
                           "InterpList: 1 | 'Q bit'",
                           "InterpList: 2 | 'C bit'",
                           "Interpretations: 1 | 0 | 'Disable'",
                           "Interpretations: 1 | 1 | 'Enable'",
                           "Interpretations: 2 | 0 | 'Load'",
                           "Interpretations: 2 | 1 | 'Modify / Toggle'",
                           "ParameterMapDetails: 3 | 0 | 7 | 1",
                           "ParameterMapDetails: 3 | 0 | 6 | 2",
                           "ParameterMaps: 3 | 'GenPrmID'",
                           "Parameters: 1 | 'Q bit_12' | 'Q bit_12' | 1 | 9 | 'Q bit'",
                           "Parameters: 2 | 'C bit_12' | 'C bit_12' | 1 | 9 | 'C bit'",
                           "TypeStateEncoded: 1 | 1",
                           "TypeStateEncoded: 2 | 2"}));
    for (const auto &[id, code] : {std::pair<uint32_t, int>{0x12, 3}, {0x100, 1}}) {
        const QStringList mid = DumpTables(path);
        EXPECT_EQ(AddEmbeddedId(kSlot, id, code, ModeOfEditor(false, code), 7, QString()), 0u);
        EXPECT_EQ(Added(mid).size(), 2) << code;
    }
}

TEST_F(EmbeddedIdStoreTest, KeysAreTheDatabasesAfterDeletedRows)
{
    builder->Exec("INSERT INTO Parameters (ParamId, ParameterName) VALUES (40, 'last')");
    builder->Exec("INSERT INTO InterpList (InterpListId, Description) VALUES (9, 'last')");
    builder->Exec("INSERT INTO ParameterMapDetails VALUES (2, 5, 7, 40)");
    builder->Exec("INSERT INTO Interpretations VALUES (9, 0, 'stale')");
    builder->Exec("DELETE FROM Parameters WHERE ParamId = 40");
    builder->Exec("DELETE FROM InterpList WHERE InterpListId = 9");
    EXPECT_EQ(AddEmbeddedId(kSlot, 0x610000, 5, M::Secondary, 0x20, QString()), 0u);
    const QStringList params = DumpTable(path, QStringLiteral("Parameters"));
    EXPECT_EQ(params, QStringList({"Parameters: 41 | 'Q bit_20' | 'Q bit_20' | 1 | 9 | 'Q bit'",
                                   "Parameters: 42 | 'C bit_20' | 'C bit_20' | 1 | 9 | 'C bit'"}));
    EXPECT_EQ(DumpTable(path, QStringLiteral("InterpList")),
              QStringList({"InterpList: 10 | 'Q bit'", "InterpList: 11 | 'C bit'"}));
}

TEST_F(EmbeddedIdStoreTest, EditChangesOnlyTheRowAndDeleteKeepsTheOtherEntry)
{
    const QStringList before = DumpTables(path);
    EXPECT_EQ(EditEmbeddedId(kSlot, 0x100, 1, M::Embedded, 1, 2, QString()), 117u);
    EXPECT_EQ(DumpTables(path), before);
    EXPECT_EQ(EditEmbeddedId(kSlot, 0x100, 1, M::Embedded, 1, 1, QStringLiteral("only the text")), 0u);
    EXPECT_EQ(EditEmbeddedId(kSlot, 0x100, 1, M::Embedded, 1, 0x13, QStringLiteral("moved")), 0u);
    EXPECT_EQ(DumpTable(path, QStringLiteral("EmbeddedId")).first(), "EmbeddedId: 256 | 1 | 19 | 1 | 'moved'");
    EXPECT_THROW(EditEmbeddedId(kSlot, 0x100, 1, M::Embedded, 1, 3, QString()), CFrameGone);
    EXPECT_TRUE(DeleteEmbeddedId(kSlot, 0x100, 1, 0x13));
    EXPECT_EQ(DumpTable(path, QStringLiteral("EmbeddedId")), QStringList({"EmbeddedId: 256 | 1 | 2 | 2 | 'second'"}));
    EXPECT_EQ(DumpTable(path, QStringLiteral("ParameterMapDetails")), QStringList({"ParameterMapDetails: 2 | 0 | 7 | 3"}));
    EXPECT_EQ(DumpTable(path, QStringLiteral("ParameterMaps")).size(), 2);
    EXPECT_FALSE(DeleteEmbeddedId(kSlot, 0x100, 1, 0x13));
}

TEST_F(EmbeddedIdStoreTest, ADuplicateOrARefusedRowWritesNothing)
{
    const QStringList before = DumpTables(path);
    EXPECT_EQ(AddEmbeddedId(kSlot, 0x100, 1, M::Embedded, 2, QString()), 117u);
    EXPECT_EQ(DumpTables(path), before);
    builder->Exec("CREATE TRIGGER t BEFORE INSERT ON Interpretations WHEN NEW.Interpretation = 'Modify / Toggle' "
                  "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    const QStringList withTrigger = DumpTables(path);
    EXPECT_THROW(AddEmbeddedId(kSlot, 0x610000, 5, M::Secondary, 0x12, QString()), CDBException);
    EXPECT_EQ(DumpTables(path), withTrigger);
    builder->Exec("CREATE TRIGGER d BEFORE DELETE ON EmbeddedId BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_THROW(DeleteEmbeddedId(kSlot, 0x100, 1, 1), CDBException);
    EXPECT_EQ(DumpTables(path), withTrigger);
    const std::vector<EmbeddedIdEntry> list = ListEmbeddedIds(kSlot, 0x100, 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].description, QStringLiteral("second"));
}

} // namespace

namespace {

TEST_F(EmbeddedIdStoreTest, EveryOperationLeavesTheSlotsSetsClosedAndSlotZeroServes)
{
    const auto allClosed = [] {
        for (CSlotRecordset *set : CDbMgr::GetInstance()->SlotRecordsets(kSlot))
            if (set != nullptr && set->IsOpen())
                return false;
        return true;
    };
    EXPECT_EQ(AddEmbeddedId(kSlot, 0x610000, 5, M::Secondary, 0x12, QString()), 0u);
    EXPECT_TRUE(allClosed());
    EXPECT_EQ(EditEmbeddedId(kSlot, 0x610000, 5, M::Secondary, 0x12, 0x13, QString()), 0u);
    EXPECT_TRUE(allClosed());
    EXPECT_TRUE(DeleteEmbeddedId(kSlot, 0x610000, 5, 0x13));
    EXPECT_TRUE(allClosed());
    CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[0]), path);
    EXPECT_EQ(ListEmbeddedIds(0, 0x100, 1).size(), 2u);
    EXPECT_EQ(AddEmbeddedId(0, 0x100, 1, M::Embedded, 3, QString()), 0u);
    EXPECT_THROW(ListEmbeddedIds(12, 0x100, 1), CDBException);
}

} // namespace
