// The merge engine: what a source's load takes into the protocol lists (whole for the first source, frame by frame
// without duplicates for later ones), the use lists the duplicate report is built from, the parameter copies, the
// virtual devices, the header details, and the cancel checkpoints. Real sources are the databases the headless
// import makes from DBC files of tests/data.
#include "database/convert/DbChannelConverter.h"
#include "database/convert/DbMergeEngine.h"
#include "database/DataSourceRegistry.h"
#include "database/SlotTypeRecordsets.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include "../import/ImportDbReader.h"
#include "MergeEngineFixture.h"
#include "MergeSources.h"

#include <QSet>

#include <map>
#include <set>

namespace {

using merge_test::CancelScript;
using merge_test::MergeEngineTest;
using merge_test::Source;

TEST_F(MergeEngineTest, FreeAllEmptiesEverythingAndMayRunTwice)
{
    const QString a = Path("a.mdb");
    Source(a)
        ->Rows("CommandId", "MsgId ProtocolId MsgName Acronym PrmMapID", {{1, 1, "F1", "A", 1}, {2, 9, "F2", "B", 0}})
        .Rows("HeaderDetails", "ProtocolId StartBit LengthInBits Value Description", {{1, 0, 3, 1, "x"}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}})
        .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "S", 2, 8}})
        .Rows("VirtualDevMap", "VirtualDevId VirtualDevName", {{1, "D"}})
        .Rows("VirtualDevSig", "VirtualDevId ParamId", {{1, 1}});
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    EXPECT_EQ(engine.m_aFrames[0].size(), 1u);
    EXPECT_EQ(engine.m_aFrames[8].size(), 1u);
    engine.FreeAll();
    engine.FreeAll();
    for (const auto &list : engine.m_aFrames)
        EXPECT_TRUE(list.empty());
    EXPECT_TRUE(engine.m_aIdUses.Nodes().empty());
    EXPECT_TRUE(engine.m_aNameUses.Nodes().empty());
    EXPECT_TRUE(engine.m_aAcronymUses.Nodes().empty());
    EXPECT_TRUE(engine.m_aHeaderDetails.empty());
    EXPECT_TRUE(engine.m_aVirtualDevices.empty());
    // A merge after it holds nothing of the one before, and knows none of its frames as duplicates.
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    EXPECT_EQ(engine.m_aFrames[0].size(), 1u);
    EXPECT_EQ(engine.m_aIdUses.Nodes().front().nCount, 1);
    EXPECT_EQ(engine.m_aHeaderDetails.size(), 1u);
    ASSERT_EQ(engine.m_aVirtualDevices.size(), 1u);
    EXPECT_EQ(engine.m_aVirtualDevices[0].aSignals.size(), 1u);
    // A merge whose later source repeats the frame and header row of the one before takes both.
    const QString c = Path("c.mdb");
    Source(c)->Rows("CommandId", "MsgId ProtocolId MsgName Acronym PrmMapID", {{7, 1, "G7", "C", 0}});
    engine.FreeAll();
    ASSERT_EQ(engine.LoadDatabase(c, true), 1);
    ASSERT_EQ(engine.LoadDatabase(a, false), 1);
    EXPECT_EQ(Names(engine.m_aFrames[0]), (QStringList{"G7", "F1"}));
    ASSERT_EQ(engine.m_aHeaderDetails.size(), 1u);
    EXPECT_EQ(engine.m_aHeaderDetails[0].strDescription, QStringLiteral("x"));
}

TEST_F(MergeEngineTest, TheConverterWritesNoneForAnEmptyUnit)
{
    const QString db = Path("units.mdb");
    Source(db);
    ASSERT_TRUE(CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnConvert0"), db));
    CUnitsGen units;
    units.m_strDSN = QStringLiteral("DatabaseOnConvert0");
    units.Open();
    const int32_t none = CDbChannelConverter::AddUnit(units, QString());
    const int32_t volt = CDbChannelConverter::AddUnit(units, QStringLiteral("V"));
    units.Close();
    EXPECT_NE(none, volt);
    EXPECT_EQ(import_test::QueryRows(db, QStringLiteral("SELECT UnitID, UnitDescript FROM Units ORDER BY UnitID")),
              (std::vector<QStringList>{{QString::number(none), QStringLiteral("None")},
                                        {QString::number(volt), QStringLiteral("V")}}));
}

// The first source is taken whole but for its own repeats: of two frames of one identifier the first keeps it and
// the second is left out as a repeat; every key is counted.
TEST_F(MergeEngineTest, TheFirstSourceIsTakenWholeButForItsRepeatsAndItsKeysCounted)
{
    const QString a = Path("first.mdb");
    Source(a)->Rows("CommandId", "MsgId ProtocolId MsgName Acronym",
                    {{0x100, 1, "A", ""}, {0x100, 1, "B", ""}, {0x200, 2, "C", "X"}});
    CDbMergeEngine engine;
    TheApp().m_nMergeTextWidth = 0;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    EXPECT_EQ(engine.m_bSourceMerged, 0);
    EXPECT_EQ(engine.m_nFrameRowCount, 3);
    EXPECT_EQ(Names(engine.m_aFrames[0]), (QStringList{"A"}));
    ASSERT_EQ(engine.m_aLeftOut.size(), 1u);
    EXPECT_EQ(engine.m_aLeftOut[0].strMsgName, QStringLiteral("B"));
    EXPECT_EQ(engine.m_aLeftOut[0].reason, CDbMergeEngine::LeftOutReason::Repeated);
    EXPECT_EQ(Names(engine.m_aFrames[1]), (QStringList{"C"}));
    EXPECT_EQ(engine.m_strByteOrder, QStringLiteral("DU-Vavezar"));
    EXPECT_EQ(g_strDbByteOrder, QStringLiteral("DU-Vavezar"));
    const auto &ids = engine.m_aIdUses.Nodes();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].lMsgId, 0x100u);
    EXPECT_EQ(ids[0].nCount, 2);
    EXPECT_EQ(ids[0].strSources, QStringLiteral("        ") + a + QStringLiteral("\r\n        ") + a);
    // The empty acronyms of protocol 1 are one key.
    const auto &acronyms = engine.m_aAcronymUses.Nodes();
    ASSERT_EQ(acronyms.size(), 2u);
    EXPECT_EQ(acronyms[0].strAcronym, QString());
    EXPECT_EQ(acronyms[0].nCount, 2);
    EXPECT_EQ(TheApp().m_nMergeTextWidth, a.size());
    EXPECT_EQ(TheApp().m_bMergeDuplicatesFound, 1u);
    TheApp().m_bMergeDuplicatesFound = 0;
}

TEST_F(MergeEngineTest, ALaterSourceLeavesOutWhatItsProtocolHolds)
{
    const QString a = Path("a.mdb");
    const QString b = Path("b.mdb");
    Source(a)->Rows("CommandId", "MsgId ProtocolId MsgName Acronym",
                    {{0x10, 1, "Engine", "ENG"}, {0x20, 2, "Body", "BDY"}, {0x30, 1, "", ""}});
    Source(b)->Rows("CommandId", "MsgId ProtocolId MsgName Acronym",
                    {
                        {0x11, 1, "Engine", "E1"},  // known name: duplicate
                        {0x12, 1, "Other", "ENG"},  // acronym only: added
                        {0x20, 1, "BodyStd", "B2"}, // id known under protocol 2 only: added
                        {0x40, 1, "New", "N"},      // added
                        {0x41, 1, "New", "N2"},     // repeats a frame of this source: duplicate
                        {0x50, 1, "", "Q"},         // empty name known: duplicate
                        {0x10, 2, "engine", "e"},   // letter case differs, other protocol: added
                    });
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    TheApp().m_bMergeDuplicatesFound = 0;
    ASSERT_EQ(engine.LoadDatabase(b, false), 1);
    EXPECT_EQ(engine.m_bSourceMerged, 0);
    EXPECT_EQ(TheApp().m_bMergeDuplicatesFound, 1u);
    EXPECT_EQ(engine.m_nFrameRowCount, 10);
    EXPECT_EQ(Names(engine.m_aFrames[0]), (QStringList{"Engine", "", "Other", "BodyStd", "New"}));
    EXPECT_EQ(Names(engine.m_aFrames[1]), (QStringList{"Body", "engine"}));
    // Every row of both sources is in the use lists, the left-out ones too.
    int idRows = 0;
    for (const auto &n : engine.m_aIdUses.Nodes())
        idRows += n.nCount;
    EXPECT_EQ(idRows, 10);
    bool acronymCounted = false;
    for (const auto &n : engine.m_aAcronymUses.Nodes())
        if (n.strAcronym == QStringLiteral("ENG") && n.lProtocolId == 1) {
            EXPECT_EQ(n.nCount, 2);
            EXPECT_EQ(n.strSources, QStringLiteral("        ") + a + QStringLiteral("\r\n        ") + b);
            acronymCounted = true;
        }
    EXPECT_TRUE(acronymCounted);
}

TEST_F(MergeEngineTest, ASourceOfAnotherByteOrderIsNotMergedAndTheMergeGoesOn)
{
    const QString a = Path("gm.mdb");
    const QString b = Path("intel.mdb");
    const QString c = Path("gm2.mdb");
    Source(a)->Rows("CommandId", "MsgId ProtocolId MsgName", {{1, 1, "A"}});
    Source(b, "Intel")->Rows("CommandId", "MsgId ProtocolId MsgName", {{2, 1, "B"}});
    Source(c)->Rows("CommandId", "MsgId ProtocolId MsgName", {{3, 1, "C"}});
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    testing_support::Messages().Clear();
    EXPECT_EQ(engine.LoadDatabase(b, false), 1);
    EXPECT_EQ(engine.m_bSourceMerged, 0);
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("The Data Interpretation Format of the file ") + b +
                          QStringLiteral(" is different and will not be merged.")});
    EXPECT_EQ(engine.LoadDatabase(c, false), 1);
    EXPECT_EQ(engine.m_bSourceMerged, 1);
    EXPECT_EQ(Names(engine.m_aFrames[0]), (QStringList{"A", "C"}));
    EXPECT_EQ(engine.m_nFrameRowCount, 2);
}

// A source lacking a table or a column the load reads is told with the not-in-format message (not the database's
// words for the first read that fails), from its schema, before a row of it is read; the merge goes on.
TEST_F(MergeEngineTest, ASourceLackingATableTheLoadReadsCountsAsOneThatDoesNotOpen)
{
    const QString a = Path("a.mdb");
    Source(a)->Rows("CommandId", "MsgId ProtocolId MsgName", {{1, 1, "A"}});
    const struct {
        const char *table;
        const char *sql; // null: the table is left out
    } cases[] = {
        {"DataTypes", nullptr},
        {"HeaderDetails", nullptr},
        {"EmbeddedId", nullptr},
        {"TypeScaled", nullptr},
        {"Interpretations", nullptr},
        {"VirtualDevMap", nullptr},
        {"CommandId.MsgName", "ALTER TABLE CommandId DROP COLUMN MsgName"},
        {"CommandId.DataCount", "ALTER TABLE CommandId DROP COLUMN DataCount"},
        {"DataTypes.Description", "ALTER TABLE DataTypes DROP COLUMN Description"},
        {"EmbeddedId.PrmMapId", "ALTER TABLE EmbeddedId DROP COLUMN PrmMapId"},
        {"HeaderDetails.Value", "ALTER TABLE HeaderDetails DROP COLUMN Value"},
        {"Parameters.ParameterComment", "ALTER TABLE Parameters DROP COLUMN ParameterComment"},
        {"TypeScaled.DefaultValue", "ALTER TABLE TypeScaled DROP COLUMN DefaultValue"},
        {"Interpretations.Value", "ALTER TABLE Interpretations DROP COLUMN Value"},
        {"VirtualDevMap.VirtualDevName", "ALTER TABLE VirtualDevMap DROP COLUMN VirtualDevName"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const QString b = Path("lacking.mdb");
        {
            auto db = Source(b, "DU-Vavezar", c.sql ? QStringList{} : QStringList{QString::fromLatin1(c.table)});
            db->Rows("CommandId", "MsgId ProtocolId", {{2, 1}});
            if (QLatin1String(c.table) != QLatin1String("CommandId.MsgName"))
                db->Exec("UPDATE CommandId SET MsgName = 'B'");
            if (c.sql)
                db->Exec(c.sql);
        }
        CDbMergeEngine engine;
        ASSERT_EQ(engine.LoadDatabase(a, true), 1);
        testing_support::Messages().Clear();
        EXPECT_EQ(engine.LoadDatabase(b, false), -1);
        EXPECT_EQ(engine.m_bSourceMerged, 0);
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63823});
        EXPECT_EQ(Names(engine.m_aFrames[0]), (QStringList{"A"}));
        // The merge goes on with the next source.
        EXPECT_EQ(engine.LoadDatabase(Path("a.mdb"), false), 1);
    }
    // Column names compare without regard to case, as the database compares them.
    const QString c = Path("cased.mdb");
    {
        auto db = Source(c, "DU-Vavezar");
        db->Rows("CommandId", "MsgId ProtocolId MsgName", {{3, 1, "C"}});
        db->Exec("ALTER TABLE CommandId RENAME COLUMN MsgName TO MSGNAME");
    }
    {
        CDbMergeEngine engine;
        ASSERT_EQ(engine.LoadDatabase(a, true), 1);
        testing_support::Messages().Clear();
        EXPECT_EQ(engine.LoadDatabase(c, false), 1);
        EXPECT_EQ(testing_support::Messages().Count(), 0);
        EXPECT_EQ(Names(engine.m_aFrames[0]), (QStringList{"A", "C"}));
    }
    // A file that is no database of this program at all.
    CDbMergeEngine engine;
    testing_support::Messages().Clear();
    EXPECT_EQ(engine.LoadDatabase(Path("missing.mdb"), true), -1);
    EXPECT_EQ(engine.m_bSourceMerged, 0);
}

TEST_F(MergeEngineTest, ASourceWithoutFramesAddsNothingAndKeepsAPendingCancel)
{
    const QString a = Path("a.mdb");
    const QString empty = Path("empty.mdb");
    Source(a)->Rows("CommandId", "MsgId ProtocolId MsgName", {{1, 1, "A"}});
    Source(empty)->Rows("HeaderDetails", "ProtocolId StartBit LengthInBits Value Description", {{1, 0, 3, 1, "x"}});
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    CancelScript script;
    // Cancel pressed after the load's last checkpoint: the source turns out to hold no frames.
    int checkpoints = 0;
    engine.m_afterCheckpoint = [&] {
        if (++checkpoints == 2)
            TheApp().m_bCancelRequested = 1;
    };
    EXPECT_EQ(engine.LoadDatabase(empty, false), 1);
    EXPECT_EQ(checkpoints, 2);
    EXPECT_EQ(engine.m_bSourceMerged, 1);
    EXPECT_TRUE(engine.m_aHeaderDetails.empty());
    EXPECT_EQ(engine.m_nFrameRowCount, 1);
    // Nobody was asked, and the request is there for the worker's next question.
    EXPECT_EQ(script.m_nQuestions, 0);
    EXPECT_EQ(TheApp().m_bCancelRequested, 1u);
    TheApp().m_bCancelRequested = 0;
}

TEST_F(MergeEngineTest, HeaderDetailsOfALaterSourceAreKeyedWithoutTheirDescription)
{
    const QString a = Path("a.mdb");
    const QString b = Path("b.mdb");
    const char *cols = "ProtocolId StartBit LengthInBits Value Description";
    Source(a)->Rows("CommandId", "MsgId ProtocolId MsgName", {{1, 1, "A"}}).Rows("HeaderDetails", cols,
                                                                                 {{1, 0, 3, 1, "prio"}});
    Source(b)
        ->Rows("CommandId", "MsgId ProtocolId MsgName", {{2, 1, "B"}})
        .Rows("HeaderDetails", cols, {{1, 0, 3, 1, "other text"}, {1, 0, 3, 2, "prio"}, {1, 0, 3, 2, "again"}});
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    ASSERT_EQ(engine.LoadDatabase(b, false), 1);
    ASSERT_EQ(engine.m_aHeaderDetails.size(), 2u);
    EXPECT_EQ(engine.m_aHeaderDetails[0].strDescription, QStringLiteral("prio"));
    EXPECT_EQ(engine.m_aHeaderDetails[1].lValue, 2);
    EXPECT_EQ(engine.m_aHeaderDetails[1].strDescription, QStringLiteral("prio"));
}

// Each column of a header detail is read into its own field, and a later source's row that differs from a listed one
// in any column of the key (protocol, start bit, length, value) is a row of its own. The first source is taken whole,
// a repeated key of its own too.
TEST_F(MergeEngineTest, HeaderDetailsKeepEachColumnAndAnyKeyColumnMakesARowOfItsOwn)
{
    const QString a = Path("a.mdb");
    const QString b = Path("b.mdb");
    const char *cols = "ProtocolId StartBit LengthInBits Value Description";
    Source(a)->Rows("CommandId", "MsgId ProtocolId MsgName", {{1, 1, "A"}})
        .Rows("HeaderDetails", cols, {{2, 5, 3, 7, "prio"}, {2, 5, 3, 7, "again"}});
    Source(b)
        ->Rows("CommandId", "MsgId ProtocolId MsgName", {{2, 1, "B"}})
        .Rows("HeaderDetails", cols,
              {{2, 6, 3, 7, "bit"}, {2, 5, 4, 7, "length"}, {3, 5, 3, 7, "protocol"}, {2, 5, 3, 8, "value"},
               {2, 5, 3, 7, "same key"}});
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    ASSERT_EQ(engine.LoadDatabase(b, false), 1);
    QStringList got;
    for (const MergedHeaderDetail &d : engine.m_aHeaderDetails)
        got << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(d.lProtocolId)
                   .arg(d.lStartBit)
                   .arg(d.lLengthInBits)
                   .arg(d.lValue)
                   .arg(d.strDescription);
    EXPECT_EQ(got, (QStringList{"2 5 3 7 prio", "2 5 3 7 again", "2 6 3 7 bit", "2 5 4 7 length", "3 5 3 7 protocol", "2 5 3 8 value"}));
}

TEST_F(MergeEngineTest, AddFrameTakesTheEmbeddedIdsOfItsProtocolAndListsTwelveProtocols)
{
    const QString a = Path("a.mdb");
    Source(a)
        ->Rows("CommandId", "MsgId ProtocolId MsgName EmbeddedIDFlag PrmMapID",
               {{0x500, 2, "Emb", 1, 99}, {0x600, 1, "EmbNone", 1, 0}, {7, 0, "P0", 0, 0}, {7, 13, "P13", 0, 0},
                {7, -1, "Pm1", 0, 0}, {7, 9, "P9", 0, 0}, {7, 12, "P12", 0, 0}})
        .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId",
              {{0x500, 2, 3, 1}, {0x500, 1, 4, 1}, {0x500, 2, 5, 2}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 10}, {2, 1, 0, 11}, {99, 0, 0, 12}})
        .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
              {{10, "S1", 8, 8}, {11, "S2", 8, 8}, {12, "NotUsed", 8, 8}});
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    ASSERT_EQ(engine.m_aFrames[1].size(), 1u);
    const ImportFrameNode &emb = engine.m_aFrames[1][0];
    EXPECT_EQ(emb.bEmbeddedIds, 1);
    EXPECT_TRUE(emb.aSignals.empty()); // the frame's own map is not used
    ASSERT_EQ(emb.aEmbeddedIds.size(), 2u);
    EXPECT_EQ(emb.aEmbeddedIds[0].lEmbeddedId, 3u);
    ASSERT_EQ(emb.aEmbeddedIds[0].aSignals.size(), 1u);
    EXPECT_EQ(emb.aEmbeddedIds[0].aSignals[0].strName, QStringLiteral("S1"));
    EXPECT_EQ(emb.aEmbeddedIds[1].lEmbeddedId, 5u);
    EXPECT_EQ(emb.aEmbeddedIds[1].aSignals[0].strName, QStringLiteral("S2"));
    // The flag without rows: a frame with no groups and no signals.
    ASSERT_EQ(engine.m_aFrames[0].size(), 1u);
    EXPECT_TRUE(engine.m_aFrames[0][0].aEmbeddedIds.empty());
    EXPECT_TRUE(engine.m_aFrames[0][0].aSignals.empty());
    // Protocols 0, 13 and -1 have no list; 9 to 12 have.
    EXPECT_EQ(Names(engine.m_aFrames[8]), QStringList{"P9"});
    EXPECT_EQ(Names(engine.m_aFrames[11]), QStringList{"P12"});
    size_t all = 0;
    for (const auto &list : engine.m_aFrames)
        all += list.size();
    EXPECT_EQ(all, 4u);
    EXPECT_EQ(engine.m_nFrameRowCount, 7);
}

// Checkpoints of a first source with one embedded frame of three groups whose maps are empty: 1 and 2 the load's,
// 3 AddFrame's start, then per group one before the row and one at the map copy's entry (4/5, 6/7, 8/9).
TEST_F(MergeEngineTest, TheCancelQuestionStopsAddFrameWhereItStands)
{
    const QString a = Path("a.mdb");
    Source(a)
        ->Rows("CommandId", "MsgId ProtocolId MsgName EmbeddedIDFlag", {{0x500, 1, "Emb", 1}})
        .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0x500, 1, 1, 7}, {0x500, 1, 2, 7}, {0x500, 1, 3, 7}});
    const struct {
        const char *what;
        int at;     // checkpoint that raises the request
        int answer; // to the question
        int result;
        int frames, groups;
    } cases[] = {
        {"Yes at the start", 3, platform::AnswerYes, 0, 0, 0},
        {"Yes at the first row", 4, platform::AnswerYes, 0, 1, 0},
        {"Yes at a later row", 6, platform::AnswerYes, 0, 1, 1},
        {"No goes on", 4, platform::AnswerNo, 1, 1, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CancelScript script({c.answer});
        CDbMergeEngine engine;
        int n = 0;
        engine.m_beforeCheckpoint = [&] {
            if (++n == c.at)
                TheApp().m_bCancelRequested = 1;
        };
        EXPECT_EQ(engine.LoadDatabase(a, true), c.result);
        EXPECT_EQ(script.m_nQuestions, 1);
        ASSERT_EQ(int(engine.m_aFrames[0].size()), c.frames);
        if (c.frames == 1) {
            EXPECT_EQ(int(engine.m_aFrames[0][0].aEmbeddedIds.size()), c.groups);
        }
        EXPECT_EQ(TheApp().m_bCancelRequested, c.answer == platform::AnswerNo ? 0u : 1u);
        ASSERT_EQ(script.m_requests.size(), 1);
        EXPECT_EQ(script.m_requests[0].caption, QStringLiteral("Tavorlin"));
        EXPECT_EQ(script.m_requests[0].flags, unsigned(platform::MsgYesNo | platform::MsgIconQuestion));
        TheApp().m_bCancelRequested = 0;
    }
}

class MergeCopyTest : public MergeEngineTest {
protected:
    // One frame of protocol 1 whose map 1 holds the detail rows given, over the parameter rows given.
    const ImportFrameNode &Load(std::function<void(testing_support::SignalDatabaseBuilder &)> fill)
    {
        const QString a = Path("copy.mdb");
        auto db = Source(a);
        db->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{1, 1, "F", 1}});
        fill(*db);
        db.reset();
        EXPECT_EQ(m_engine.LoadDatabase(a, true), 1);
        EXPECT_EQ(m_engine.m_aFrames[0].size(), 1u);
        return m_engine.m_aFrames[0].front();
    }
    CDbMergeEngine m_engine;
};

TEST_F(MergeCopyTest, AMapGivesOneSignalPerDetailRowInRowOrder)
{
    const ImportFrameNode &f = Load([](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 2, 3, 30}, {1, 0, 1, 10}, {1, 5, 7, 20}})
            .Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment",
                  {{10, "Ten", "T", 4, 2, "c10"}, {20, "Twenty", "W", 12, 7, "c20"}, {30, "Thirty", "H", 1, 7, "c30"}});
    });
    ASSERT_EQ(f.aSignals.size(), 3u);
    const struct {
        const char *name, *acronym, *comment;
        int type, byte, bit, length;
    } want[] = {{"Thirty", "H", "c30", 7, 2, 3, 1}, {"Ten", "T", "c10", 2, 0, 1, 4}, {"Twenty", "W", "c20", 7, 5, 7, 12}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ImportSignalNode &s = f.aSignals[i];
        EXPECT_EQ(s.strName, QLatin1String(want[i].name));
        EXPECT_EQ(s.strAcronym, QLatin1String(want[i].acronym));
        EXPECT_EQ(s.strComment, QLatin1String(want[i].comment));
        EXPECT_EQ(s.nDataType, want[i].type);
        EXPECT_EQ(s.nStartByte, want[i].byte);
        EXPECT_EQ(s.nStartBit, want[i].bit);
        EXPECT_EQ(s.nLengthInBits, want[i].length);
        // The text and BCD types keep the values of the copy: no details. (A packet, data type 10, is no signal of
        // the merged database: TheCountAndTheCopyTakeTheFirstSignalOfEachStartPositionOnly.)
        EXPECT_EQ(s.dResolution, 0.0);
        EXPECT_TRUE(s.strUnit.isEmpty());
        EXPECT_TRUE(s.aValues.empty());
    }
}

TEST_F(MergeCopyTest, ScaledFloatStateEncodedAndBitMappedSignalsGetTheirDetails)
{
    const ImportFrameNode &f = Load([](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 1}, {1, 1, 0, 2}, {1, 2, 0, 3}, {1, 3, 0, 4}, {1, 4, 0, 5}, {1, 5, 0, 6}})
            .Rows("Parameters", "ParamId ParameterName ParameterAcronym DataTypeId LengthInBits",
                  {{1, "Speed", "SPD", 3, 16}, {2, "Temp", "TMP", 4, 32}, {3, "Mode", "MOD", 6, 1},
                   {4, "Flags", "FLG", 5, 8}, {5, "Mode2", "MD2", 9, 1}, {6, "Rpm", "RPM", 8, 16},
                   {40, "Bit0", "B0", 6, 3}, {41, "Bit4", "B4", 9, 2}})
            .Rows("TypeScaled", "ParamId Resolution Offset LowerLimit UpperLimit UserLowerLimit UserUpperLimit SignedFlag "
                                "UnitId DefaultValue",
                  {{1, 0.5, -10.0, -20.0, 300.0, -1.0, 1.0, 1, 7, 5.0}, {6, 1.0, 0.0, 0.0, 8000.0, 0.0, 0.0, 0, 7, 0.0}})
            .Rows("TypeSFP", "ParamId UnitId", {{2, 8}})
            .Rows("Units", "UnitID UnitDescript", {{7, "km/h"}, {8, "degC"}})
            .Rows("TypeStateEncoded", "ParamID InterpListId", {{3, 50}, {5, 50}, {40, 51}, {41, 52}})
            .Rows("Interpretations", "InterpListId Value Interpretation",
                  {{50, 0.0, "Off"}, {51, 1.0, "Set"}, {50, 1.0, "On"}, {52, 0.0, "Clear"}})
            .Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{4, 0, 40}, {4, 4, 41}});
    });
    ASSERT_EQ(f.aSignals.size(), 6u);
    const ImportSignalNode &speed = f.aSignals[0];
    EXPECT_EQ(speed.dResolution, 0.5);
    EXPECT_EQ(speed.dOffset, -10.0);
    EXPECT_EQ(speed.dLowerLimit, -20.0);
    EXPECT_EQ(speed.dUpperLimit, 300.0);
    EXPECT_EQ(speed.dDefaultValue, 5.0);
    EXPECT_EQ(speed.bSigned, 1);
    EXPECT_EQ(speed.dUserLowerLimit, 0.0); // the user limits are not copied
    EXPECT_EQ(speed.strUnit, QStringLiteral("km/h"));
    EXPECT_EQ(f.aSignals[5].strUnit, QStringLiteral("km/h")); // a shared unit travels with each signal
    EXPECT_EQ(f.aSignals[1].strUnit, QStringLiteral("degC"));
    EXPECT_EQ(f.aSignals[1].dResolution, 0.0);
    // One value list shared by two signals is copied for each.
    for (int i : {2, 4}) {
        const ImportSignalNode &s = f.aSignals[i];
        ASSERT_EQ(s.aValues.size(), 2u) << i;
        EXPECT_EQ(s.aValues[0].dValue, 0.0);
        EXPECT_EQ(s.aValues[0].strText, QStringLiteral("Off"));
        EXPECT_EQ(s.aValues[1].dValue, 1.0);
        EXPECT_EQ(s.aValues[1].strText, QStringLiteral("On"));
        EXPECT_EQ(s.dResolution, 0.0);
        EXPECT_TRUE(s.strUnit.isEmpty());
    }
    const ImportSignalNode &flags = f.aSignals[3];
    ASSERT_EQ(flags.aBitFields.size(), 2u);
    EXPECT_EQ(flags.aBitFields[0].nStartBitNumber, 0);
    EXPECT_EQ(flags.aBitFields[0].signal.strName, QStringLiteral("Bit0"));
    EXPECT_EQ(flags.aBitFields[0].signal.nDataType, 6);
    EXPECT_EQ(flags.aBitFields[0].signal.strAcronym, QStringLiteral("B0"));
    EXPECT_EQ(flags.aBitFields[0].signal.nLengthInBits, 3);
    EXPECT_EQ(flags.aBitFields[0].signal.nStartByte, 0);
    ASSERT_EQ(flags.aBitFields[0].signal.aValues.size(), 1u);
    EXPECT_EQ(flags.aBitFields[0].signal.aValues[0].strText, QStringLiteral("Set"));
    EXPECT_EQ(flags.aBitFields[1].nStartBitNumber, 4);
    EXPECT_EQ(flags.aBitFields[1].signal.strName, QStringLiteral("Bit4"));
    EXPECT_EQ(flags.aBitFields[1].signal.strAcronym, QStringLiteral("B4"));
    EXPECT_EQ(flags.aBitFields[1].signal.nDataType, 9);
    EXPECT_EQ(flags.aBitFields[1].signal.nLengthInBits, 2);
    ASSERT_EQ(flags.aBitFields[1].signal.aValues.size(), 1u);
    EXPECT_EQ(flags.aBitFields[1].signal.aValues[0].strText, QStringLiteral("Clear"));
    EXPECT_TRUE(flags.aValues.empty());
}

TEST_F(MergeCopyTest, ALookUpThatFindsNoRowGivesZeroOrEmptyValues)
{
    const ImportFrameNode &f = Load([](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 1}, {1, 1, 0, 99}, {1, 2, 0, 2}, {1, 3, 0, 3}, {1, 4, 0, 4}})
            .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
                  {{1, "Scaled", 3, 8}, {2, "NoScaling", 3, 8}, {3, "NoUnitRow", 3, 8}, {4, "Bits", 5, 8}})
            .Rows("TypeScaled", "ParamId Resolution Offset UnitId", {{1, 2.0, 3.0, 7}, {3, 4.0, 0.0, 55}})
            .Rows("Units", "UnitID UnitDescript", {{7, "V"}})
            .Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{4, 2, 77}});
    });
    // The map row of parameter 99, which the database does not hold, is left out.
    ASSERT_EQ(f.aSignals.size(), 4u);
    EXPECT_EQ(f.aSignals[0].strUnit, QStringLiteral("V"));
    // Not the previous signal's scaling and unit.
    EXPECT_EQ(f.aSignals[1].strName, QStringLiteral("NoScaling"));
    EXPECT_EQ(f.aSignals[1].dResolution, 0.0);
    EXPECT_EQ(f.aSignals[1].dOffset, 0.0);
    EXPECT_TRUE(f.aSignals[1].strUnit.isEmpty());
    EXPECT_EQ(f.aSignals[2].dResolution, 4.0);
    EXPECT_TRUE(f.aSignals[2].strUnit.isEmpty());
    ASSERT_EQ(f.aSignals[3].aBitFields.size(), 1u);
    EXPECT_TRUE(f.aSignals[3].aBitFields[0].signal.strName.isEmpty());
    EXPECT_EQ(f.aSignals[3].aBitFields[0].signal.nDataType, 0);
}

// A state-encoded signal of three values and a bit-mapped one of two bit rows with two values each.
void FillValueLists(testing_support::SignalDatabaseBuilder &db)
{
    db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}, {1, 1, 0, 2}})
        .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
              {{1, "Mode", 6, 2}, {2, "Flags", 5, 8}, {40, "Bit0", 6, 1}, {41, "Bit4", 9, 1}})
        .Rows("TypeStateEncoded", "ParamID InterpListId", {{1, 50}, {40, 51}, {41, 52}})
        .Rows("Interpretations", "InterpListId Value Interpretation",
              {{50, 0.0, "Off"}, {50, 1.0, "On"}, {50, 2.0, "Auto"}, {51, 0.0, "No"}, {51, 1.0, "Yes"},
               {52, 0.0, "Clear"}, {52, 1.0, "Set"}})
        .Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{2, 0, 40}, {2, 4, 41}});
}

// Every checkpoint of the copy, the value lists and bit rows included, stops it where it stands when the user
// confirms: the copy says so and asks nothing more, with the checkpoints of the merge and those the conversion
// adds.
TEST_F(MergeEngineTest, AStopInsideAValueListOrTheBitRowsEndsTheCopy)
{
    const QString a = Path("values.mdb");
    {
        auto db = Source(a);
        FillValueLists(*db);
    }
    ASSERT_TRUE(CDataSourceRegistry::Instance().Register(QStringLiteral("ValueListSource"), a));
    for (const bool conversion : {false, true}) {
        SCOPED_TRACE(conversion ? "the conversion's checkpoints" : "the merge's checkpoints");
        CParameterSource source;
        source.Load(QStringLiteral("ValueListSource"), false, conversion ? MapRows::Every : MapRows::Merged);
        int calls = 0;
        std::vector<ImportSignalNode> whole;
        ASSERT_TRUE(source.CopyMap(1, whole, [&] { return ++calls == 0; }, conversion));
        ASSERT_EQ(whole.size(), 2u);
        ASSERT_EQ(whole[0].aValues.size(), 3u);
        ASSERT_EQ(whole[1].aBitFields.size(), 2u);
        ASSERT_EQ(whole[1].aBitFields[1].signal.aValues.size(), 2u);
        const int total = calls;
        // The value lists alone hold seven checkpoints.
        ASSERT_GE(total, 7 + 4);
        for (int k = 1; k <= total; ++k) {
            SCOPED_TRACE(k);
            int asked = 0;
            std::vector<ImportSignalNode> signalList;
            EXPECT_FALSE(source.CopyMap(1, signalList, [&] { return ++asked == k; }, conversion));
            EXPECT_EQ(asked, k);
        }
    }
    CDataSourceRegistry::Instance().Remove(QStringLiteral("ValueListSource"));
}

// The same through a merge's load: Yes at any checkpoint of the copy ends the load, the value lists' and bit
// rows' too.
TEST_F(MergeEngineTest, YesInsideAValueListOrTheBitRowsEndsTheLoad)
{
    const QString a = Path("values.mdb");
    {
        auto db = Source(a);
        db->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{1, 1, "F", 1}});
        FillValueLists(*db);
    }
    int total = 0;
    {
        CDbMergeEngine engine;
        engine.m_beforeCheckpoint = [&] { ++total; };
        ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    }
    ASSERT_GE(total, 7 + 4);
    for (int k = 1; k <= total; ++k) {
        SCOPED_TRACE(k);
        CancelScript script({platform::AnswerYes});
        CDbMergeEngine engine;
        int n = 0;
        engine.m_beforeCheckpoint = [&] {
            if (++n == k)
                TheApp().m_bCancelRequested = 1;
        };
        EXPECT_EQ(engine.LoadDatabase(a, true), 0);
        EXPECT_EQ(script.m_nQuestions, 1);
        TheApp().m_bCancelRequested = 0;
    }
}

TEST_F(MergeEngineTest, VirtualDevicesKeepTheSignalsOfTheSourceThatBroughtThemFirst)
{
    const QString a = Path("a.mdb");
    const QString b = Path("b.mdb");
    const char *frames = "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag";
    Source(a)
        ->Rows("CommandId", frames, {{0x10, 1, "F1", 1, 0}, {0x20, 2, "G1", 0, 1}})
        .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0x20, 2, 6, 2}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}, {1, 1, 0, 2}, {2, 0, 0, 3}})
        .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
              {{1, "A", 2, 8}, {2, "B", 2, 8}, {3, "G", 2, 8}})
        .Rows("VirtualDevMap", "VirtualDevId VirtualDevName", {{1, "D1"}, {2, "d1"}, {3, "Lost"}})
        // B is listed twice under D1 (two signals); A also under d1, after D1 (its first row decides: D1 only).
        .Rows("VirtualDevSig", "VirtualDevId ParamId", {{1, 1}, {1, 2}, {2, 3}, {4, 3}, {1, 2}, {2, 1}});
    Source(b)
        ->Rows("CommandId", frames, {{0x30, 1, "F2", 1, 0}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}, {1, 1, 0, 2}, {1, 2, 0, 3}})
        .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "C", 2, 8}, {2, "E", 2, 8}, {3, "H", 2, 8}})
        .Rows("VirtualDevMap", "VirtualDevId VirtualDevName", {{5, "D1"}, {6, "D2"}})
        .Rows("VirtualDevSig", "VirtualDevId ParamId", {{5, 1}, {6, 2}, {9, 3}});
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    ASSERT_EQ(engine.m_aVirtualDevices.size(), 2u);
    EXPECT_EQ(engine.m_aVirtualDevices[0].strName, QStringLiteral("D1"));
    ASSERT_EQ(engine.m_aVirtualDevices[0].aSignals.size(), 3u);
    EXPECT_EQ(engine.m_aVirtualDevices[0].aSignals[0].strParameterName, QStringLiteral("A"));
    EXPECT_EQ(engine.m_aVirtualDevices[0].aSignals[0].lMsgId, 0x10);
    EXPECT_EQ(engine.m_aVirtualDevices[0].aSignals[0].bEmbedded, 0);
    EXPECT_EQ(engine.m_aVirtualDevices[0].aSignals[0].lEmbeddedId, 0);
    EXPECT_EQ(engine.m_aVirtualDevices[0].aSignals[0].lProtocolId, 1);
    EXPECT_EQ(engine.m_aVirtualDevices[0].aSignals[1].strParameterName, QStringLiteral("B"));
    EXPECT_EQ(engine.m_aVirtualDevices[0].aSignals[2].strParameterName, QStringLiteral("B"));
    // Letter case makes another device; a group's signal carries its embedded id.
    EXPECT_EQ(engine.m_aVirtualDevices[1].strName, QStringLiteral("d1"));
    ASSERT_EQ(engine.m_aVirtualDevices[1].aSignals.size(), 1u);
    EXPECT_EQ(engine.m_aVirtualDevices[1].aSignals[0].bEmbedded, 1);
    EXPECT_EQ(engine.m_aVirtualDevices[1].aSignals[0].lEmbeddedId, 6);
    EXPECT_EQ(engine.m_aVirtualDevices[1].aSignals[0].lProtocolId, 2);

    ASSERT_EQ(engine.LoadDatabase(b, false), 1);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_astrMergeVirtualDevNames, (QStringList{"D1", "d1"}));
    ASSERT_EQ(engine.m_aVirtualDevices.size(), 3u);
    EXPECT_EQ(engine.m_aVirtualDevices[0].aSignals.size(), 3u); // C joins no device that came earlier
    EXPECT_EQ(engine.m_aVirtualDevices[2].strName, QStringLiteral("D2"));
    ASSERT_EQ(engine.m_aVirtualDevices[2].aSignals.size(), 1u);
    EXPECT_EQ(engine.m_aVirtualDevices[2].aSignals[0].strParameterName, QStringLiteral("E"));
    // Before each later source the list names the devices held then, once each.
    ASSERT_EQ(engine.LoadDatabase(b, false), 1);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_astrMergeVirtualDevNames, (QStringList{"D1", "d1", "D2"}));
    // H's device has no VirtualDevMap row: no signal anywhere.
    for (const auto &d : engine.m_aVirtualDevices)
        for (const auto &s : d.aSignals)
            EXPECT_NE(s.strParameterName, QStringLiteral("H"));
}

// The two real pairs: a frame of the later source is kept exactly when neither its identifier nor its name is
// already in its protocol's list (the first source's frames and the later frames kept before it).
TEST_F(MergeEngineTest, RealSourcesLoseNothingAndLeaveOutExactlyTheDuplicates)
{
    const struct {
        const char *first, *second;
    } pairs[] = {{"dbc/opendbc/bmw_e9x_e8x.dbc", "dbc/opendbc/BMW E-series CAN dev.dbc"},
                 {"dbc/opendbc/honda_civic_touring_2016_can.dbc", "dbc/opendbc/honda_civic_touring_2016_can_generated.dbc"}};
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.second);
        QTemporaryDir dir;
        const QString a = merge_test::Imported(dir, p.first, "first.mdb");
        const QString b = merge_test::Imported(dir, p.second, "second.mdb");
        const QString query = QStringLiteral("SELECT ProtocolId, MsgId, MsgName FROM CommandId");
        const auto rowsA = import_test::QueryRows(a, query);
        const auto rowsB = import_test::QueryRows(b, query);
        ASSERT_FALSE(rowsA.empty());
        std::map<QString, std::set<QString>> ids, names;
        std::map<QString, QStringList> expected;
        for (const QStringList &r : rowsA) {
            ids[r[0]].insert(r[1]);
            names[r[0]].insert(r[2]);
            expected[r[0]] << r[2];
        }
        // A second source of another byte order is read not at all.
        const QString order = QStringLiteral("SELECT Description FROM DataTypes WHERE DataTypeId = 10");
        const bool sameOrder = import_test::QueryRows(a, order) == import_test::QueryRows(b, order);
        int duplicates = 0;
        for (const QStringList &r : sameOrder ? rowsB : std::vector<QStringList>{}) {
            if (ids[r[0]].count(r[1]) != 0 || names[r[0]].count(r[2]) != 0) {
                ++duplicates;
                continue;
            }
            ids[r[0]].insert(r[1]);
            names[r[0]].insert(r[2]);
            expected[r[0]] << r[2];
        }
        CDbMergeEngine engine;
        TheApp().m_bMergeDuplicatesFound = 0;
        ASSERT_EQ(engine.LoadDatabase(a, true), 1);
        ASSERT_EQ(engine.LoadDatabase(b, false), 1);
        const int read = int(rowsA.size() + (sameOrder ? rowsB.size() : 0));
        EXPECT_EQ(engine.m_nFrameRowCount, read);
        EXPECT_EQ(TheApp().m_bMergeDuplicatesFound, duplicates > 0 ? 1u : 0u);
        EXPECT_EQ(engine.m_bSourceMerged, duplicates > 0 || !sameOrder ? 0 : 1);
        for (int p = 1; p <= 12; ++p)
            EXPECT_EQ(Names(engine.m_aFrames[p - 1]), expected[QString::number(p)]) << p;
        int idUses = 0;
        for (const auto &n : engine.m_aIdUses.Nodes())
            idUses += n.nCount;
        EXPECT_EQ(idUses, read);
    }
}

TEST_F(MergeEngineTest, AFrameFromARealSourceCarriesEverySignalOfItsMap)
{
    const QString a = merge_test::Imported(m_dir, "dbc/opendbc/bmw_e9x_e8x.dbc", "bmw.mdb");
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    const auto perFrame = import_test::QueryRows(
        a, QStringLiteral("SELECT c.MsgName, COUNT(d.ParamId) FROM CommandId c LEFT JOIN ParameterMapDetails d ON "
                          "d.PrmMapId = c.PrmMapID GROUP BY c.rowid ORDER BY c.rowid"));
    std::vector<QStringList> got;
    for (const auto &list : engine.m_aFrames)
        for (const ImportFrameNode &f : list)
            got.push_back({f.strMsgName, QString::number(f.aSignals.size())});
    EXPECT_EQ(got, perFrame);
}

// Sources of views make their rows when read, without bound: a source whose tables the merge reads are not all
// plain tables is refused from its schema, as one that does not open, and the merge goes on.
TEST_F(MergeEngineTest, ASourceOfViewsIsRefusedBeforeARowOfItIsRead)
{
    const QString a = Path("a.mdb");
    Source(a)->Rows("CommandId", "MsgId ProtocolId MsgName", {{1, 1, "A"}});
    const struct {
        const char *table;
        const char *create;
    } cases[] = {
        {"CommandId", "CREATE VIEW CommandId AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE "
                      "x < 3) SELECT x AS MsgId, 1 AS ProtocolId, 'V' || x AS MsgName, '' AS Acronym, 0 AS "
                      "EmbeddedIDFlag, 0 AS DiagFlag, 0 AS RTR_bit, 0 AS RepetationRate, '' AS Comment, 0 AS "
                      "PrmMapID, 8 AS DataCount FROM n"},
        {"ParameterMapDetails", "CREATE VIEW ParameterMapDetails AS SELECT 1 AS PrmMapId, 0 AS StartByte, 0 AS "
                                "StartBit, 1 AS ParamId"},
        {"VirtualDevSig", "CREATE VIRTUAL TABLE VirtualDevSig USING fts5(VirtualDevId, ParamId)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const QString b = Path("views.mdb");
        {
            auto db = Source(b, "DU-Vavezar", {QString::fromLatin1(c.table)});
            if (QLatin1String(c.table) != QLatin1String("CommandId"))
                db->Rows("CommandId", "MsgId ProtocolId MsgName", {{2, 1, "B"}});
            db->Exec(c.create);
        }
        for (const bool first : {true, false}) {
            CDbMergeEngine engine;
            if (!first) {
                ASSERT_EQ(engine.LoadDatabase(a, true), 1);
            }
            testing_support::Messages().Clear();
            EXPECT_EQ(engine.LoadDatabase(b, first), -1);
            EXPECT_EQ(engine.m_bSourceMerged, 0);
            EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63823});
            EXPECT_EQ(Names(engine.m_aFrames[0]), first ? QStringList{} : QStringList{"A"});
        }
    }
}

} // namespace
