// The frame editors' database work on a channel database slot: the list rows, deletion with what hangs on a frame,
// insert with the key the database assigns, update of every field and of the identifier (also of a frame with
// embedded identifiers), the uniqueness refusals, and a failing step leaving every table as it was.
#include "DatabaseDump.h"
#include "SignalDatabaseBuilder.h"
#include "database/CloneTree.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/FrameStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::DumpTable;
using testing_support::DumpTables;
using testing_support::SignalDatabaseBuilder;
using namespace frameedit;

// All store calls in these tests go through this slot; SetUp registers the test database under its
// data source name.
constexpr int kSlot = 1;

// Fixture that fills a small database and connects one slot to it. Most tests dump the tables
// before and after a store call and compare the texts, so an unexpected change in an unrelated row
// fails as well. Table-driven tests call SetUp again for each case and count on getting the
// original rows back.
class FrameStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        path = dir.filePath(QStringLiteral("f.db"));
        builder = std::make_unique<SignalDatabaseBuilder>(path);
        // A frame leads to its signals through PrmMapID, ParameterMapDetails and Parameters.
        // Frames with embedded identifiers hold map 0 and reach their maps through EmbeddedId rows
        // instead: Body has three, NoIds has none. Identifier 200 exists under protocols 1 and 2,
        // and EmbeddedId has rows for 500 under both, so a statement that forgets the protocol
        // touches too much.
        builder->Rows("CommandId",
                      "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment "
                      "PrmMapID DataCount",
                      {{200, 1, "EngineData", "ENG", 0, 0, 0, 100, "c", 1, 8},
                       {300, 1, "Driver's Door", "DDR", 0, 0, 0, 100, "", 2, 8},
                       {400, 1, "Remote", "RMT", 0, 0, 1, 50, "", 3, 0},
                       {500, 1, "Body", "BDY", 1, 0, 1, 100, "emb", 0, 8},
                       {600, 1, "Diag", "DGN", 1, 1, 0, 0, "", 0, 8},
                       {700, 1, "NoIds", "NOI", 1, 0, 0, 0, "", 0, 8},
                       {200, 2, "Ext", "EXT", 0, 0, 0, 0, "", 9, 8}})
            .Rows("ParameterMaps", "PrmMapId PrmMapDescription",
                  {{1, "GenPrmID"}, {2, "GenPrmID"}, {3, "GenPrmID"}, {4, "GenPrmID"}, {5, "GenPrmID"}, {6, "GenPrmID"}})
            .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc",
                  {{500, 1, 1, 4, "one"}, {500, 1, 2, 5, "two"}, {500, 1, 3, 6, "three"}, {500, 2, 1, 9, "other"}})
            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                  {{1, 0, 7, 10}, {1, 1, 7, 11}, {1, 2, 7, 12}, {4, 0, 7, 13}, {5, 0, 7, 14}, {6, 0, 7, 15}})
            .Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
                  {{10, "Txt", "TXT", 8, 2}, {11, "Sc1", "S1", 8, 8}, {12, "Sc2", "S2", 8, 3}, {13, "A1", "A1", 8, 2},
                   {14, "A2", "A2", 8, 2}, {15, "A3", "A3", 8, 7}})
            .Rows("TypeAsciiDelimited", "ParamID Delimeter", {{10, ","}, {13, ";"}, {14, ":"}, {15, "."}, {99, "-"}})
            .Rows("TypeScaled", "ParamId Resolution", {{11, 1.0}, {12, 0.5}});
        CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]), path);
        // The slot's record sets are dropped and created again after the path is registered,
        // because SetUp runs many times in one process and sets from an earlier run may still
        // exist.
        db->DeleteRecordsets(kSlot);
        db->CreateRecordsets(kSlot);
    }
    QStringList Frames() const { return DumpTable(path, QStringLiteral("CommandId")); }
    // Returns the dump less the given rows. removeOne reports a row that was not there, so a
    // mistyped expectation fails here instead of passing unnoticed.
    QStringList Without(QStringList all, const QStringList &gone) const
    {
        for (const QString &g : gone)
            EXPECT_TRUE(all.removeOne(g)) << g.toStdString();
        return all;
    }
    // Describes an update that changes nothing: old and new identifier are equal, and so are the
    // loaded, new and kept names. A test fills in the other fields with their kept counterparts,
    // then sets idEdited or otherEdited for what it changes. Frames with embedded identifiers or
    // the remote bit need those flags set too.
    FrameUpdate UpdateOf(uint32_t id, const QString &name) const
    {
        FrameUpdate u;
        u.code = 1;
        u.origId = u.newId = id;
        u.loadedName = u.name = u.keptName = name;
        return u;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SignalDatabaseBuilder> builder;
};

TEST_F(FrameStoreTest, ListsAProtocolsFramesOfOneTypeInEitherForm)
{
    // The store returns 200, 300, 700, which is not name order; sorting is left to the caller. The
    // three flags select diagnostic frames, remote frames and the form with the name first.
    EXPECT_EQ(ListFrameRows(kSlot, 1, false, false, true),
              QStringList({"EngineData [0C8]", "Driver's Door [12C]", "NoIds [2BC]"}));
    EXPECT_EQ(ListFrameRows(kSlot, 1, false, false, false),
              QStringList({"[0C8] EngineData", "[12C] Driver's Door", "[2BC] NoIds"}));
    EXPECT_EQ(ListFrameRows(kSlot, 1, false, true, true), QStringList({"Remote [190]", "Body [1F4]"}));
    // Diag is stored with RTR_bit 0 and is still listed although remote is asked for: for
    // diagnostic frames the remote flag does not filter.
    EXPECT_EQ(ListFrameRows(kSlot, 1, true, true, true), QStringList({"Diag [258]"}));
    // Extended identifiers are written with eight digits, standard ones with three, so 200 is
    // 000000C8 here and 0C8 above.
    EXPECT_EQ(ListFrameRows(kSlot, 2, false, false, true), QStringList({"Ext [000000C8]"}));
    EXPECT_TRUE(ListFrameRows(kSlot, 3, false, false, true).isEmpty());
}

TEST_F(FrameStoreTest, DeletionRemovesWhatTheFrameOwnsAndNothingElse)
{
    // The gone rows are the complete expected loss. EngineData's map has signals 10, 11 and 12,
    // but only the delimiter row of signal 10 goes; maps, map details, parameters and scaled rows
    // stay. Of Body's signals, 13 and 14 have data type 2 and lose their delimiter rows, while 15
    // has type 7 and keeps its row.
    const struct {
        const char *what;
        const char *name;
        uint32_t id;
        QStringList gone;
    } cases[] = {
        {"own map with one ASC signal", "EngineData", 200,
         {"CommandId: 200 | 1 | 'EngineData' | 'ENG' | 0 | 0 | 0 | 100 | 'c' | 1 | 8", "TypeAsciiDelimited: 10 | ','"}},
        {"three embedded identifiers", "Body", 500,
         {"CommandId: 500 | 1 | 'Body' | 'BDY' | 1 | 0 | 1 | 100 | 'emb' | 0 | 8", "EmbeddedId: 500 | 1 | 1 | 4 | 'one'",
          "EmbeddedId: 500 | 1 | 2 | 5 | 'two'", "EmbeddedId: 500 | 1 | 3 | 6 | 'three'",
          "TypeAsciiDelimited: 13 | ';'", "TypeAsciiDelimited: 14 | ':'"}},
        {"no embedded identifiers yet", "NoIds", 700,
         {"CommandId: 700 | 1 | 'NoIds' | 'NOI' | 1 | 0 | 0 | 0 | '' | 0 | 8"}},
        {"a name with an apostrophe", "Driver's Door", 300,
         {"CommandId: 300 | 1 | 'Driver''s Door' | 'DDR' | 0 | 0 | 0 | 100 | '' | 2 | 8"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the full set of rows, so its expected losses do not depend on the
        // cases before it.
        SetUp();
        const QStringList before = DumpTables(path);
        QStringList gone = c.gone;
        // The table above writes the apostrophe doubled, while the dump shows it single. The
        // pattern includes the s so that the '' of an empty comment stays as it is.
        for (QString &g : gone)
            g.replace(QStringLiteral("''s"), QStringLiteral("'s"));
        EXPECT_TRUE(DeleteFrame(kSlot, QString::fromLatin1(c.name), c.id, 1));
        EXPECT_EQ(DumpTables(path), Without(before, gone));
    }
}

TEST_F(FrameStoreTest, AFrameOfAnotherProtocolTakesItsOwnEmbeddedIdentifiersOnly)
{
    // Identifier 500 stands under two protocols; each has embedded identifiers with an ASC signal of their own.
    builder->Exec("INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym, EmbeddedIDFlag, DiagFlag, RTR_bit, "
                  "RepetationRate, Comment, PrmMapID, DataCount) VALUES (500, 2, 'BodyExt', 'BDX', 1, 0, 0, 0, '', 0, 8)");
    // Map 9 belongs to the embedded identifier of 500 under protocol 2, but the fixture gives it
    // no signals. Signal 16 is added so that this deletion has a delimiter row of its own to
    // remove.
    builder->Exec("INSERT INTO ParameterMapDetails (PrmMapId, StartByte, StartBit, ParamId) VALUES (9, 0, 7, 16)");
    builder->Exec("INSERT INTO Parameters (ParamId, ParameterName, ParameterAcronym, LengthInBits, DataTypeId) "
                  "VALUES (16, 'A4', 'A4', 8, 2)");
    builder->Exec("INSERT INTO TypeAsciiDelimited (ParamID, Delimeter) VALUES (16, '!')");
    const QStringList before = DumpTables(path);
    EXPECT_TRUE(DeleteFrame(kSlot, QStringLiteral("BodyExt"), 500, 2));
    // The three EmbeddedId rows of 500 under protocol 1 and their delimiter rows must still be
    // there, although the identifier is the same.
    EXPECT_EQ(DumpTables(path), Without(before, {"CommandId: 500 | 2 | 'BodyExt' | 'BDX' | 1 | 0 | 0 | 0 | '' | 0 | 8",
                                                 "EmbeddedId: 500 | 2 | 1 | 9 | 'other'",
                                                 "TypeAsciiDelimited: 16 | '!'"}));
}

TEST_F(FrameStoreTest, AMapNamingAParameterNoLongerStoredDeletesNoOtherSignalsRows)
{
    // The slot's parameter set last read another frame's ASC signal (the clone source of that frame).
    builder->Exec("INSERT INTO ParameterMapDetails (PrmMapId, StartByte, StartBit, ParamId) VALUES (2, 0, 7, 16)");
    builder->Exec("INSERT INTO Parameters (ParamId, ParameterName, ParameterAcronym, LengthInBits, DataTypeId) "
                  "VALUES (16, 'A4', 'A4', 8, 2)");
    builder->Exec("INSERT INTO TypeAsciiDelimited (ParamID, Delimeter) VALUES (16, '!')");
    // Orphan uses map 7, whose only entry names parameter 77, and no such parameter is stored.
    builder->Exec("INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym, EmbeddedIDFlag, DiagFlag, RTR_bit, "
                  "RepetationRate, Comment, PrmMapID, DataCount) VALUES (800, 1, 'Orphan', 'ORP', 0, 0, 0, 0, '', 7, 8)");
    builder->Exec("INSERT INTO ParameterMapDetails (PrmMapId, StartByte, StartBit, ParamId) VALUES (7, 0, 7, 77)");
    // Loading the clone source leaves the slot's parameter set on signal 16, reached through map
    // 2. If the deletion took the failed lookup of 77 for a hit, it would work with that leftover
    // record and remove the '!' row.
    ASSERT_TRUE(LoadCloneSource(kSlot, QStringLiteral("Driver's Door"), 1));
    const QStringList before = DumpTables(path);
    EXPECT_TRUE(DeleteFrame(kSlot, QStringLiteral("Orphan"), 800, 1));
    EXPECT_EQ(DumpTables(path), Without(before, {"CommandId: 800 | 1 | 'Orphan' | 'ORP' | 0 | 0 | 0 | 0 | '' | 7 | 8"}));
}

TEST_F(FrameStoreTest, AFrameChangedBehindTheListDeletesNothing)
{
    builder->Exec("UPDATE CommandId SET MsgName = 'Renamed' WHERE MsgId = 200 AND ProtocolId = 1");
    const QStringList before = DumpTables(path);
    // Name, identifier and protocol must all match the stored row. The three calls miss on one
    // each: the old name, identifier 201, and protocol 2, where 200 is a frame named Ext. A
    // mismatch returns false and does not throw.
    EXPECT_FALSE(DeleteFrame(kSlot, QStringLiteral("EngineData"), 200, 1));
    EXPECT_FALSE(DeleteFrame(kSlot, QStringLiteral("Renamed"), 201, 1));
    EXPECT_FALSE(DeleteFrame(kSlot, QStringLiteral("Renamed"), 200, 2));
    EXPECT_EQ(DumpTables(path), before);
}

TEST_F(FrameStoreTest, ARefusedLastDeleteLeavesEveryTableAsItWas)
{
    // The trigger refuses the delete on CommandId. Whatever was already removed from EmbeddedId
    // and TypeAsciiDelimited has to come back, which needs one transaction around all the steps.
    builder->Exec("CREATE TRIGGER no_delete BEFORE DELETE ON CommandId BEGIN SELECT RAISE(ABORT, 'kept by test'); END");
    const QStringList before = DumpTables(path);
    try {
        DeleteFrame(kSlot, QStringLiteral("Body"), 500, 1);
        // Reached only when DeleteFrame does not throw.
        FAIL() << "no error";
    } catch (const CDBException &e) {
        // The text raised by the trigger must get through to the exception, which shows that this
        // refusal caused the failure and not some other error.
        EXPECT_TRUE(e.m_strError.contains(QStringLiteral("kept by test"))) << e.m_strError.toStdString();
    }
    EXPECT_EQ(DumpTables(path), before);
}

TEST_F(FrameStoreTest, InsertTakesTheMapKeyTheDatabaseAssigns)
{
    // The highest map is deleted first: its key is never handed out again.
    builder->Exec("DELETE FROM ParameterMaps WHERE PrmMapId = 6");
    StoredFrame f;
    f.msgId = 26;
    f.protocolId = 1;
    f.name = QStringLiteral("New");
    f.acronym = QStringLiteral("NEW");
    f.rate = 5000;
    f.comment = QStringLiteral("x");
    f.dataCount = 8;
    const InsertOutcome own = InsertFrame(kSlot, f, false, false);
    EXPECT_FALSE(own.refusal);
    EXPECT_EQ(own.prmMapId, 7);
    f.msgId = 27;
    f.name = QStringLiteral("New2");
    f.acronym = QStringLiteral("NEW2");
    f.remote = true;
    // With embedded identifiers a map row is still created and its key, 8, is returned, but the
    // frame itself is stored with map 0.
    const InsertOutcome embedded = InsertFrame(kSlot, f, true, false);
    EXPECT_EQ(embedded.prmMapId, 8);
    f.msgId = 28;
    f.name = QStringLiteral("New3");
    f.acronym = QStringLiteral("NEW3");
    // f.remote is still true from the second insert, yet the diagnostic frame is stored with
    // RTR_bit 0 and with the embedded flag set.
    InsertFrame(kSlot, f, false, true);
    const QStringList frames = Frames();
    // Skips the seven frames of the fixture; the map check below skips the five maps that are
    // left.
    EXPECT_EQ(frames.mid(7), QStringList({"CommandId: 26 | 1 | 'New' | 'NEW' | 0 | 0 | 0 | 5000 | 'x' | 7 | 8",
                                          "CommandId: 27 | 1 | 'New2' | 'NEW2' | 1 | 0 | 1 | 5000 | 'x' | 0 | 8",
                                          "CommandId: 28 | 1 | 'New3' | 'NEW3' | 1 | 1 | 0 | 5000 | 'x' | 0 | 8"}));
    EXPECT_EQ(DumpTable(path, QStringLiteral("ParameterMaps")).mid(5),
              QStringList({"ParameterMaps: 7 | 'GenPrmID'", "ParameterMaps: 8 | 'GenPrmID'", "ParameterMaps: 9 | 'GenPrmID'"}));
}

TEST_F(FrameStoreTest, InsertRefusesATakenIdentifierNameOrAcronymOfTheProtocol)
{
    // In the first case identifier, name and acronym are all taken, and the identifier is the one
    // reported, so it is checked first. Names and acronyms are compared without regard to case.
    // The same three values under protocol 3 are accepted, because uniqueness holds within a
    // protocol.
    const struct {
        uint32_t id;
        int code;
        const char *name, *acronym;
        unsigned refusal;
        Field focus;
    } cases[] = {
        {200, 1, "EngineData", "ENG", 63712, Field::Id}, {201, 1, "enginedata", "X", 63333, Field::Name},
        {201, 1, "Other", "eng", 63334, Field::Acronym}, {200, 3, "EngineData", "ENG", 0, Field::None},
        {600, 1, "Fresh", "FRS", 63712, Field::Id}, // a diagnostic frame shares the protocol's identifiers
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const QStringList before = DumpTables(path);
        StoredFrame f;
        f.msgId = c.id;
        f.protocolId = c.code;
        f.name = QString::fromLatin1(c.name);
        f.acronym = QString::fromLatin1(c.acronym);
        const InsertOutcome out = InsertFrame(kSlot, f, false, false);
        EXPECT_EQ(out.refusal.messageId, c.refusal);
        EXPECT_EQ(out.refusal.focus, c.focus);
        if (c.refusal != 0)
            EXPECT_EQ(DumpTables(path), before);
        else
            EXPECT_EQ(DumpTables(path).size(), before.size() + 2);
    }
}

TEST_F(FrameStoreTest, ARefusedFrameInsertLeavesNoMapBehind)
{
    // The frame row needs the key of its map, so the map is written first. When the trigger then
    // refuses the frame, the map has to disappear again.
    builder->Exec("CREATE TRIGGER no_insert BEFORE INSERT ON CommandId BEGIN SELECT RAISE(ABORT, 'no frames'); END");
    const QStringList before = DumpTables(path);
    StoredFrame f;
    f.msgId = 1;
    f.protocolId = 1;
    f.name = QStringLiteral("N");
    f.acronym = QStringLiteral("N");
    // A database error arrives as an exception; the refusal in the returned outcome is for values
    // that are already taken.
    EXPECT_THROW(InsertFrame(kSlot, f, false, false), CDBException);
    EXPECT_EQ(DumpTables(path), before);
}

TEST_F(FrameStoreTest, UpdateStoresTheEditedFieldsInTheFramesRow)
{
    FrameUpdate u = UpdateOf(200, QStringLiteral("EngineData"));
    // Only the comment differs from the stored row; the other values are given as they are stored.
    // The expected row is therefore the old one with 'c' replaced.
    u.otherEdited = true;
    u.acronym = QStringLiteral("ENG");
    u.keptAcronym = u.acronym;
    u.comment = QStringLiteral("new comment");
    u.rate = 100;
    u.keptRate = 100;
    u.dataCount = 8;
    const QStringList before = DumpTables(path);
    const UpdateOutcome out = UpdateFrame(kSlot, u);
    EXPECT_TRUE(out.written);
    EXPECT_FALSE(out.moved);
    QStringList expected = before;
    expected.replace(expected.indexOf("CommandId: 200 | 1 | 'EngineData' | 'ENG' | 0 | 0 | 0 | 100 | 'c' | 1 | 8"),
                     "CommandId: 200 | 1 | 'EngineData' | 'ENG' | 0 | 0 | 0 | 100 | 'new comment' | 1 | 8");
    // Comparing all tables also shows that identifier 200 under protocol 2 was not touched.
    EXPECT_EQ(DumpTables(path), expected);
}

TEST_F(FrameStoreTest, AnIdentifierChangeMovesTheRowInPlaceOrWithItsEmbeddedIds)
{
    {
        FrameUpdate u = UpdateOf(200, QStringLiteral("EngineData"));
        u.acronym = u.keptAcronym = QStringLiteral("ENG");
        u.comment = u.keptComment = QStringLiteral("c");
        u.rate = u.keptRate = 100;
        u.dataCount = 8;
        u.idEdited = true;
        // 0x201 is 513, the number the dump shows.
        u.newId = 0x201;
        const QStringList before = DumpTables(path);
        const UpdateOutcome out = UpdateFrame(kSlot, u);
        EXPECT_TRUE(out.moved);
        EXPECT_TRUE(out.written);
        QStringList expected = before;
        // The row is still the first in the dump: a frame without embedded identifiers is updated
        // in place and keeps its map, 1.
        expected.replace(0, "CommandId: 513 | 1 | 'EngineData' | 'ENG' | 0 | 0 | 0 | 100 | 'c' | 1 | 8");
        EXPECT_EQ(DumpTables(path), expected);
        // A second Save addresses the row under its new identifier.
        u.origId = 0x201;
        u.idEdited = false;
        u.otherEdited = true;
        u.comment = QStringLiteral("again");
        UpdateFrame(kSlot, u);
        EXPECT_EQ(Frames().first(), "CommandId: 513 | 1 | 'EngineData' | 'ENG' | 0 | 0 | 0 | 100 | 'again' | 1 | 8");
    }
    // A remote frame with three embedded identifiers stays remote; its rows move, another protocol's stay.
    FrameUpdate u = UpdateOf(500, QStringLiteral("Body"));
    u.acronym = u.keptAcronym = QStringLiteral("BDY");
    u.comment = u.keptComment = QStringLiteral("emb");
    u.rate = u.keptRate = 100;
    u.dataCount = 8;
    // Both flags must match the stored frame: the remote bit is part of finding the row, and the
    // embedded flag makes the EmbeddedId rows move along.
    u.usesEmbedded = u.remote = true;
    u.idEdited = true;
    u.newId = 501;
    const QStringList before = DumpTables(path);
    const UpdateOutcome withIds = UpdateFrame(kSlot, u);
    EXPECT_TRUE(withIds.moved && withIds.written);
    QStringList expected = before;
    expected.removeOne("CommandId: 500 | 1 | 'Body' | 'BDY' | 1 | 0 | 1 | 100 | 'emb' | 0 | 8");
    // Here the frame is written as a new row and the old one deleted, so it comes last in the
    // dump. With the old row gone six remain, and index 6 is the end.
    expected.insert(6, "CommandId: 501 | 1 | 'Body' | 'BDY' | 1 | 0 | 1 | 100 | 'emb' | 0 | 8");
    // The EmbeddedId rows are changed in place: they keep their position, number, map and text,
    // and only the identifier goes from 500 to 501. The row of 500 under protocol 2 stays in the
    // expected list unchanged.
    for (const char *row : {"1 | 4 | 'one'", "2 | 5 | 'two'", "3 | 6 | 'three'"})
        expected.replace(expected.indexOf(QStringLiteral("EmbeddedId: 500 | 1 | ") + QLatin1String(row)),
                         QStringLiteral("EmbeddedId: 501 | 1 | ") + QLatin1String(row));
    EXPECT_EQ(DumpTables(path), expected);
}

// An identifier change made together with edits of every other field stores those edits under the new
// identifier, for a frame moved in place as for one moved with its embedded identifiers.
TEST_F(FrameStoreTest, AnIdentifierChangeStoresTheOtherEditsWithIt)
{
    // One frame for each way of moving a row: EngineData is updated in place, to 0x210 = 528, and
    // Body is written anew under 501. All the editable fields change together with the identifier.
    const struct {
        uint32_t id;
        const char *name, *acronym, *comment;
        int32_t rate;
        bool embedded, remote;
        uint32_t newId;
        const char *newName, *newAcronym, *newComment;
        int32_t newRate, newCount;
        const char *gone, *stored;
    } cases[] = {
        {200, "EngineData", "ENG", "c", 100, false, false, 0x210, "EngineInfo", "ENI", "moved", 250, 6,
         "CommandId: 200 | 1 | 'EngineData' | 'ENG' | 0 | 0 | 0 | 100 | 'c' | 1 | 8",
         "CommandId: 528 | 1 | 'EngineInfo' | 'ENI' | 0 | 0 | 0 | 250 | 'moved' | 1 | 6"},
        {500, "Body", "BDY", "emb", 100, true, true, 501, "BodyPanel", "BDP", "carried", 40, 3,
         "CommandId: 500 | 1 | 'Body' | 'BDY' | 1 | 0 | 1 | 100 | 'emb' | 0 | 8",
         "CommandId: 501 | 1 | 'BodyPanel' | 'BDP' | 1 | 0 | 1 | 40 | 'carried' | 0 | 3"},
    };
    // Each case on the database as the one before it left it: the frames are apart.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FrameUpdate u = UpdateOf(c.id, QString::fromLatin1(c.name));
        u.keptAcronym = QString::fromLatin1(c.acronym);
        u.keptComment = QString::fromLatin1(c.comment);
        u.keptRate = c.rate;
        // The kept values describe the row as loaded. The count was 8 and becomes 6 or 3, so it
        // differs from its kept value like the other fields.
        u.keptDataCountPos = 8;
        u.name = QString::fromLatin1(c.newName);
        u.acronym = QString::fromLatin1(c.newAcronym);
        u.comment = QString::fromLatin1(c.newComment);
        u.rate = c.newRate;
        u.dataCount = c.newCount;
        u.dataCountPos = c.newCount;
        u.usesEmbedded = c.embedded;
        u.remote = c.remote;
        u.idEdited = u.otherEdited = true;
        u.newId = c.newId;
        const QStringList before = Frames();
        const UpdateOutcome out = UpdateFrame(kSlot, u);
        EXPECT_FALSE(out.refusal);
        // The embedded and remote flags are the same before and after; the identifier and the
        // edited fields are what make this a change.
        EXPECT_FALSE(out.unchanged);
        EXPECT_TRUE(out.written);
        EXPECT_TRUE(out.moved);
        QStringList expected = before;
        // The frame with embedded identifiers goes to the end as a new row, while the other one
        // keeps its place.
        if (c.embedded) {
            expected.removeOne(QString::fromLatin1(c.gone));
            expected.append(QString::fromLatin1(c.stored));
        } else {
            expected.replace(expected.indexOf(QString::fromLatin1(c.gone)), QString::fromLatin1(c.stored));
        }
        EXPECT_EQ(Frames(), expected);
    }
}

TEST_F(FrameStoreTest, TheOldIdentifierTypedAgainStoresTheOtherFields)
{
    FrameUpdate u = UpdateOf(200, QStringLiteral("EngineData"));
    // The identifier counts as edited although old and new are both 200. The update must not
    // refuse 200 as taken, since the frame itself holds it, and must not report a move, but it
    // still has to write the other fields.
    u.idEdited = true;
    u.acronym = u.keptAcronym = QStringLiteral("ENG");
    u.comment = QStringLiteral("typed");
    u.rate = 100;
    u.dataCount = 4;
    const UpdateOutcome out = UpdateFrame(kSlot, u);
    EXPECT_TRUE(out.written);
    EXPECT_FALSE(out.moved);
    EXPECT_EQ(Frames().first(), "CommandId: 200 | 1 | 'EngineData' | 'ENG' | 0 | 0 | 0 | 100 | 'typed' | 1 | 4");
}

TEST_F(FrameStoreTest, UpdateRefusesTakenValuesButNotACaseChange)
{
    // The first three cases use values of the frames Remote and Driver's Door, two of them in
    // another case. The last two change only the case of the frame's own name or acronym, which
    // match its own row when case is ignored; that row must not count as a conflict.
    const struct {
        const char *what;
        std::function<void(FrameUpdate &)> change;
        unsigned refusal;
        const char *stored; // the frame's row after an accepted update
    } cases[] = {
        {"name of another frame", [](FrameUpdate &u) { u.name = QStringLiteral("remote"), u.otherEdited = true; }, 63333, nullptr},
        {"acronym of another", [](FrameUpdate &u) { u.acronym = QStringLiteral("rmt"), u.otherEdited = true; }, 63334, nullptr},
        {"identifier of another", [](FrameUpdate &u) { u.idEdited = true, u.newId = 300; }, 63712, nullptr},
        {"the name's case only", [](FrameUpdate &u) { u.name = QStringLiteral("ENGINEDATA"), u.otherEdited = true; }, 0,
         "CommandId: 200 | 1 | 'ENGINEDATA' | 'ENG' | 0 | 0 | 0 | 100 | 'c' | 1 | 8"},
        {"the acronym's case only", [](FrameUpdate &u) { u.acronym = QStringLiteral("eNg"), u.otherEdited = true; }, 0,
         "CommandId: 200 | 1 | 'EngineData' | 'eNg' | 0 | 0 | 0 | 100 | 'c' | 1 | 8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // A frame stored under identifier 0: a name or acronym change looks at no identifier.
        builder->Exec("INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym) VALUES (0, 1, 'Zero', 'ZER')");
        FrameUpdate u = UpdateOf(200, QStringLiteral("EngineData"));
        u.acronym = u.keptAcronym = QStringLiteral("ENG");
        u.comment = u.keptComment = QStringLiteral("c");
        u.rate = u.keptRate = 100;
        u.dataCount = 8;
        // Applied after all fields hold their stored values, so the case's own change is the only
        // difference.
        c.change(u);
        const QStringList before = DumpTables(path);
        const UpdateOutcome out = UpdateFrame(kSlot, u);
        EXPECT_EQ(out.refusal.messageId, c.refusal);
        if (c.refusal != 0) {
            EXPECT_EQ(DumpTables(path), before);
        } else {
            // Only the frame's own row is checked after an accepted update, and it is still the
            // first one.
            EXPECT_EQ(Frames().first(), c.stored);
        }
    }
}

TEST_F(FrameStoreTest, EachFailingStepOfAnUpdateLeavesEveryTableAsItWas)
{
    // Moving Body inserts the new frame row, renumbers the EmbeddedId rows and deletes the old
    // frame row. The first three entries make one of these steps fail; the second fires on
    // embedded identifier 2 only, so the other two rows pass the trigger. The last entry renumbers
    // the frame beforehand, so that no row with 500 under protocol 1 is left to update.
    const struct {
        const char *trigger;
        bool gone;
    } cases[] = {
        {"CREATE TRIGGER t BEFORE INSERT ON CommandId BEGIN SELECT RAISE(ABORT, 'refused'); END", false},
        {"CREATE TRIGGER t BEFORE UPDATE ON EmbeddedId WHEN OLD.EmbeddedId = 2 BEGIN SELECT RAISE(ABORT, 'refused'); "
         "END",
         false},
        {"CREATE TRIGGER t BEFORE DELETE ON CommandId BEGIN SELECT RAISE(ABORT, 'refused'); END", false},
        {"UPDATE CommandId SET MsgId = 555 WHERE MsgId = 500", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trigger);
        // The trigger is named t in each case, so it can only be created again on a fresh
        // database.
        SetUp();
        builder->Exec(c.trigger);
        FrameUpdate u = UpdateOf(500, QStringLiteral("Body"));
        u.usesEmbedded = u.remote = true;
        u.idEdited = true;
        u.newId = 501;
        // Taken after the trigger or the foreign change, so the case's own preparation is part of
        // the state that has to survive.
        const QStringList before = DumpTables(path);
        if (c.gone)
            EXPECT_THROW(UpdateFrame(kSlot, u), CFrameGone);
        else
            EXPECT_THROW(UpdateFrame(kSlot, u), CDBException);
        EXPECT_EQ(DumpTables(path), before);
    }
}

TEST_F(FrameStoreTest, LookUpsOfTheDialog)
{
    const auto f = LoadFrame(kSlot, QStringLiteral("Body"), 500, 1, false);
    ASSERT_TRUE(f.has_value());
    EXPECT_TRUE(f->embedded && f->remote && !f->diag);
    EXPECT_EQ(f->comment, QStringLiteral("emb"));
    EXPECT_FALSE(LoadFrame(kSlot, QStringLiteral("Body"), 501, 1, false).has_value());
    // The last argument asks for a diagnostic frame. Body is not one, so the same name and
    // identifier find nothing.
    EXPECT_FALSE(LoadFrame(kSlot, QStringLiteral("Body"), 500, 1, true).has_value());
    // Diag is stored under 600 but is found with identifier 0: a diagnostic frame is looked up by
    // name, and the identifier passed in is not compared.
    EXPECT_TRUE(LoadFrame(kSlot, QStringLiteral("Diag"), 0, 1, true).has_value());
    EXPECT_EQ(CountEmbeddedIds(kSlot, 500, 1), 3);
    // Counted for each protocol: three rows of 500 belong to protocol 1 and one to protocol 2.
    EXPECT_EQ(CountEmbeddedIds(kSlot, 500, 2), 1);
    // The name is found although its case differs from the stored "Driver's Door".
    EXPECT_EQ(FindMsgIdByName(kSlot, QStringLiteral("driver's door"), 1), std::optional<uint32_t>(300));
    // A stored count of 0 and a missing row are different answers: 400 gives 0, 401 gives an empty
    // optional.
    EXPECT_EQ(LoadStoredCount(kSlot, 400, 1), std::optional<int32_t>(0));
    EXPECT_FALSE(LoadStoredCount(kSlot, 401, 1).has_value());
}

} // namespace

namespace {

TEST_F(FrameStoreTest, ARemoteFramesRowIsFoundByItsRemoteBitAndNothingChangedWritesNothing)
{
    FrameUpdate u = UpdateOf(400, QStringLiteral("Remote"));
    // Needed to find the row at all, as Remote is stored with RTR_bit 1.
    u.remote = true;
    u.acronym = u.keptAcronym = QStringLiteral("RMT");
    u.rate = u.keptRate = 50;
    const QStringList before = DumpTables(path);
    const UpdateOutcome same = UpdateFrame(kSlot, u);
    // Neither edit flag is set and the values equal the kept ones, so the update ends as unchanged
    // without touching a table.
    EXPECT_TRUE(same.unchanged);
    EXPECT_FALSE(same.written);
    EXPECT_EQ(DumpTables(path), before);
    u.otherEdited = true;
    u.comment = QStringLiteral("remote note");
    const UpdateOutcome out = UpdateFrame(kSlot, u);
    EXPECT_FALSE(out.unchanged);
    EXPECT_TRUE(out.written);
    // The third row in the dump; the remote bit and the count of 0 are kept while the comment is
    // written.
    EXPECT_EQ(Frames().at(2), "CommandId: 400 | 1 | 'Remote' | 'RMT' | 0 | 0 | 1 | 50 | 'remote note' | 3 | 0");
    // Asked for as a normal frame the row is not there: nothing is written.
    u.remote = false;
    u.comment = QStringLiteral("other");
    u.keptComment = QStringLiteral("remote note");
    builder->Exec("UPDATE CommandId SET RTR_bit = 0 WHERE MsgId = 200");
    // The call below asks for a remote frame. Identifier, protocol and loaded name all fit the
    // stored EngineData row, but its RTR_bit is 0, so no row matches and CFrameGone is thrown.
    u.remote = true;
    u.origId = u.newId = 200;
    u.loadedName = QStringLiteral("EngineData");
    EXPECT_THROW(UpdateFrame(kSlot, u), CFrameGone);
}

} // namespace

namespace {

TEST_F(FrameStoreTest, EveryOperationLeavesTheSlotsSetsClosed)
{
    // True when none of the slot's record sets is open. A slot may hold null entries, so those are
    // passed over.
    const auto allClosed = [] {
        for (CSlotRecordset *set : CDbMgr::GetInstance()->SlotRecordsets(kSlot))
            if (set != nullptr && set->IsOpen())
                return false;
        return true;
    };
    StoredFrame f;
    f.msgId = 0x7AA;
    f.protocolId = 1;
    f.name = f.acronym = QStringLiteral("Closed");
    InsertFrame(kSlot, f, false, false);
    EXPECT_TRUE(allClosed());
    // Deletes the frame inserted just above, so the check covers a deletion that really removes
    // something and not one that stops at the lookup.
    EXPECT_TRUE(DeleteFrame(kSlot, QStringLiteral("Closed"), 0x7AA, 1));
    EXPECT_TRUE(allClosed());
    ListFrameRows(kSlot, 1, false, false, true);
    EXPECT_TRUE(allClosed());
}

} // namespace
