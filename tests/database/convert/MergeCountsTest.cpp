// The merge engine's counts: the records a frame's copy holds, the frame and run limits that count only what the
// merged database will hold, and the rows left out and named (identifiers that are not numbers, frames without a
// name), with the cancel checkpoints around them.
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

// The records a frame of the lists holds: itself, its groups, their signals, bit fields and value texts.
qsizetype RecordsHeld(const ImportFrameNode &f)
{
    const auto signalRecords = [](const std::vector<ImportSignalNode> &nodes) {
        qsizetype n = 0;
        for (const ImportSignalNode &s : nodes) {
            n += 1 + qsizetype(s.aValues.size());
            for (const BitFieldNode &b : s.aBitFields)
                n += 1 + qsizetype(b.signal.aValues.size());
        }
        return n;
    };
    qsizetype n = 1 + signalRecords(f.aSignals);
    for (const EmbeddedIdNode &g : f.aEmbeddedIds)
        n += 1 + signalRecords(g.aSignals);
    return n;
}

// count frames of protocol 1 that all name map 1 of rows rows (text signals, no details).
void SharedMapSource(const QString &path, int count, int rows)
{
    auto db = Source(path);
    for (int i = 0; i < count; ++i)
        db->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x100 + i, 1, QStringLiteral("F%1").arg(i), 1}});
    for (int r = 0; r < rows; ++r) {
        db->Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, r / 8, r % 8, 100 + r}});
        db->Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{100 + r, QStringLiteral("S%1").arg(r), 2, 1}});
    }
}

// Frames that share one parameter map get a copy each: the copies stop at the run's limit, counted before anything
// of a frame is copied; the frames over it are named and the rest of the source goes on.
TEST_F(MergeEngineTest, CopiesOfASharedMapStopAtTheRunsLimitAndTheFramesOverItAreNamed)
{
    const QString a = Path("shared.mdb");
    SharedMapSource(a, 50, 50);
    const struct {
        const char *what;
        qsizetype frameLimit, runLimit;
        size_t taken;
        unsigned message; // 0: none
    } cases[] = {
        {"the import's limits take all", CopyLimits::kFrameRecords, CopyLimits::kRunRecords, 50, 0},
        {"twenty frames fit the run", 1000, 20 * 51, 20, 64801},
        {"forty frames fit the run: ten named, no more", 1000, 40 * 51, 40, 64801},
        {"a frame at the frame limit fits", 51, 50 * 51, 50, 0},
        {"a frame over the frame limit", 50, 50 * 51, 0, 64800},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CDbMergeEngine engine;
        engine.m_budget.m_limits.nFrameRecords = c.frameLimit;
        engine.m_budget.m_limits.nRunRecords = c.runLimit;
        ASSERT_EQ(engine.LoadDatabase(a, true), 1);
        ASSERT_EQ(engine.m_aFrames[0].size(), c.taken);
        qsizetype held = 0;
        for (const ImportFrameNode &f : engine.m_aFrames[0]) {
            EXPECT_EQ(f.aSignals.size(), 50u);
            held += RecordsHeld(f);
        }
        EXPECT_EQ(engine.m_budget.m_nTaken, held);
        EXPECT_LE(held, c.runLimit);
        EXPECT_EQ(engine.m_aLeftOut.size(), 50 - c.taken);
        EXPECT_EQ(engine.m_bSourceMerged, c.taken == 50 ? 1 : 0);
        testing_support::Messages().Clear();
        engine.ReportLeftOutFrames();
        if (c.message == 0) {
            EXPECT_EQ(testing_support::Messages().Count(), 0);
            continue;
        }
        ASSERT_EQ(testing_support::Messages().Ids(), QList<unsigned>{c.message});
        QStringList names;
        for (size_t i = c.taken; i < c.taken + 10; ++i)
            names << QStringLiteral("F%1").arg(i);
        if (c.taken + 10 < 50)
            names << QStringLiteral("...");
        const qsizetype limit = c.message == 64800 ? c.frameLimit : c.runLimit;
        EXPECT_EQ(testing_support::Messages().LastText(),
                  platform::ResString(c.message).arg(limit).arg(names.join(QStringLiteral(", "))));
    }
}

// The count made before a copy is the copy's: signals, value texts, bit fields with theirs, groups; a map row of a
// missing parameter counts nothing.
TEST_F(MergeEngineTest, TheCountBeforeACopyIsWhatTheCopyHolds)
{
    const QString a = Path("count.mdb");
    Source(a)
        ->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag", {{1, 1, "Plain", 1, 0}, {2, 1, "Emb", 0, 1}})
        .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{2, 1, 7, 1}, {2, 1, 8, 2}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
              {{1, 0, 0, 1}, {1, 1, 0, 2}, {1, 2, 0, 3}, {1, 3, 0, 4}, {1, 4, 0, 99}, {1, 5, 0, 5}, {2, 0, 0, 2}})
        .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
              {{1, "Scaled", 3, 8}, {2, "States", 6, 2}, {3, "Bits", 5, 8}, {4, "Flag", 9, 1}, {5, "NoList", 6, 1},
               {10, "B0", 6, 1}, {11, "B1", 6, 1}})
        .Rows("TypeStateEncoded", "ParamID InterpListId", {{2, 1}, {4, 2}, {10, 1}, {11, 2}})
        .Rows("Interpretations", "InterpListId Value Interpretation",
              {{1, 0, "Off"}, {1, 1, "On"}, {1, 2, "Error"}, {2, 0, "No"}, {2, 1, "Yes"}})
        .Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{3, 0, 10}, {3, 1, 11}});
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    ASSERT_EQ(engine.m_aFrames[0].size(), 2u);
    // Map 1: five signals (one state-encoded without a list), three and two value texts, two bit fields with
    // three and two of theirs.
    EXPECT_EQ(RecordsHeld(engine.m_aFrames[0][0]), 1 + 5 + 3 + 2 + (1 + 3) + (1 + 2));
    EXPECT_EQ(RecordsHeld(engine.m_aFrames[0][1]), 1 + (1 + 17) + (1 + 1 + 3));
    EXPECT_EQ(engine.m_budget.m_nTaken, RecordsHeld(engine.m_aFrames[0][0]) + RecordsHeld(engine.m_aFrames[0][1]));
    // Exactly that much fits a frame; one less does not.
    for (const qsizetype frameLimit : {qsizetype(18), qsizetype(17)}) {
        CDbMergeEngine limited;
        limited.m_budget.m_limits.nFrameRecords = frameLimit;
        ASSERT_EQ(limited.LoadDatabase(a, true), 1);
        EXPECT_EQ(limited.m_aFrames[0].size(), frameLimit == 18 ? 1u : 0u) << frameLimit;
    }
}

// The merged database keeps one signal per start byte and bit of a frame's map (each embedded group has a map of
// its own): the first of a start position, and none of a data type it does not write (outside text to boolean),
// which takes no position. A map row of a missing parameter takes none either. The count before the copy is what
// the target holds, and the copy takes exactly those signals: a source whose maps hold repeated rows fits the limits
// as the same source without them does.
TEST_F(MergeEngineTest, TheCountAndTheCopyTakeTheFirstSignalOfEachStartPositionOnly)
{
    const QString a = Path("repeated.mdb");
    merge_test::RepeatedStartsSource(a, true);
    // A, D with two value texts, E with two bit fields of three and two, H: 13 records a map.
    const qsizetype map = 1 + (1 + 2) + (1 + (1 + 3) + (1 + 2)) + 1;
    const qsizetype plain = 1 + map, emb = 1 + 2 * (1 + map);
    const auto signalsOf = [](const std::vector<ImportSignalNode> &list) {
        QStringList got;
        for (const ImportSignalNode &s : list)
            got << QStringLiteral("%1@%2.%3:%4/%5")
                       .arg(s.strName)
                       .arg(s.nStartByte)
                       .arg(s.nStartBit)
                       .arg(s.aValues.size())
                       .arg(s.aBitFields.size());
        return got;
    };
    const QStringList held{"A@0.0:0/0", "D@1.0:2/0", "E@2.0:0/2", "H@0.4:0/0"};
    {
        CDbMergeEngine engine;
        ASSERT_EQ(engine.LoadDatabase(a, true), 1);
        ASSERT_EQ(engine.m_aFrames[0].size(), 2u);
        const ImportFrameNode &p = engine.m_aFrames[0][0];
        const ImportFrameNode &e = engine.m_aFrames[0][1];
        EXPECT_EQ(signalsOf(p.aSignals), held);
        ASSERT_EQ(e.aEmbeddedIds.size(), 2u);
        EXPECT_EQ(signalsOf(e.aEmbeddedIds[0].aSignals), held);
        EXPECT_EQ(signalsOf(e.aEmbeddedIds[1].aSignals), held);
        EXPECT_EQ(RecordsHeld(p), plain);
        EXPECT_EQ(RecordsHeld(e), emb);
        EXPECT_EQ(engine.m_budget.m_nTaken, plain + emb);
        // The device rows the merged database gets are those of every map row of a parameter, as before: the target
        // finds each by name in the frame's map (A twice, C's row finds no signal named C there).
        ASSERT_EQ(engine.m_aVirtualDevices.size(), 1u);
        QStringList device;
        for (const MergedDeviceSignal &s : engine.m_aVirtualDevices[0].aSignals)
            device << QStringLiteral("%1:%2:%3").arg(s.lMsgId).arg(s.lEmbeddedId).arg(s.strParameterName);
        EXPECT_EQ(device, (QStringList{"1:0:A", "1:0:C", "1:0:A", "2:7:A", "2:7:C", "2:7:A", "2:8:A", "2:8:C",
                                       "2:8:A"}));
    }
    // One record under, at and over each limit.
    const struct {
        const char *what;
        qsizetype frameLimit, runLimit;
        QStringList frames;
        QStringList oversized, overRun;
    } cases[] = {
        {"the frame limit one over the larger frame", emb + 1, CopyLimits::kRunRecords, {"Plain", "Emb"}, {}, {}},
        {"the frame limit at the larger frame", emb, CopyLimits::kRunRecords, {"Plain", "Emb"}, {}, {}},
        {"the frame limit one under the larger frame", emb - 1, CopyLimits::kRunRecords, {"Plain"}, {"Emb"}, {}},
        {"the run's limit one over both", CopyLimits::kFrameRecords, plain + emb + 1, {"Plain", "Emb"}, {}, {}},
        {"the run's limit at both", CopyLimits::kFrameRecords, plain + emb, {"Plain", "Emb"}, {}, {}},
        {"the run's limit one under both", CopyLimits::kFrameRecords, plain + emb - 1, {"Plain"}, {}, {"Emb"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CDbMergeEngine engine;
        engine.m_budget.m_limits.nFrameRecords = c.frameLimit;
        engine.m_budget.m_limits.nRunRecords = c.runLimit;
        ASSERT_EQ(engine.LoadDatabase(a, true), 1);
        EXPECT_EQ(Names(engine.m_aFrames[0]), c.frames);
        EXPECT_EQ(engine.m_budget.m_oversized, c.oversized);
        EXPECT_EQ(engine.m_budget.m_overRun, c.overRun);
        EXPECT_EQ(engine.m_budget.m_nTaken, c.frames.size() == 2 ? plain + emb : plain);
    }
}

// The symptom as it was met: frames sharing one map whose rows all start at byte 0, bit 0. The merged database
// holds one signal a frame (two records); counted by the map's rows, 1000 of the 1834 frames filled the run's
// limit and the other 834 were refused. Every frame fits the import's limits now, with the one signal it keeps;
// the 998 rows of the map the merged database drops are named once, in one message, and count for every frame.
TEST_F(MergeEngineTest, FramesAreNotRefusedForMapRowsTheTargetDrops)
{
    const QString a = Path("onestart.mdb");
    merge_test::OneStartSource(a);
    CDbMergeEngine engine;
    testing_support::Messages().Clear();
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(
        QStringLiteral("ParameterMapDetails 1 0 0 \"S1\" (an earlier signal of its map starts at that byte and bit)")))
        << qPrintable(testing_support::Messages().LastText());
    EXPECT_EQ(engine.m_nRowsLeftOut, 998);
    EXPECT_EQ(engine.m_anItemsLeftOut[kItemSignal], 1834 * 998);
    EXPECT_EQ(engine.m_anItemsLeftOut[kItemFrame], 0);
    EXPECT_EQ(engine.m_budget.m_overRun.size(), 0);
    ASSERT_EQ(engine.m_aFrames[0].size(), 1834u);
    for (const ImportFrameNode &f : engine.m_aFrames[0]) {
        ASSERT_EQ(f.aSignals.size(), 1u) << qPrintable(f.strMsgName);
        EXPECT_EQ(f.aSignals[0].strName, QStringLiteral("S0"));
    }
    EXPECT_EQ(engine.m_budget.m_nTaken, 1834 * 2);
    EXPECT_EQ(engine.m_bSourceMerged, 0);
    testing_support::Messages().Clear();
    engine.ReportLeftOutFrames();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

// An identifier the source stores as a text (or a real, or NULL) is no frame identifier: the row is left out and
// named with the identifier as stored, before it counts anywhere (it would read as frame 0, a duplicate of one).
TEST_F(MergeEngineTest, ARowWhoseIdentifierIsNotANumberIsLeftOutAndNamed)
{
    const QString a = Path("a.mdb");
    Source(a)->Rows("CommandId", "MsgId ProtocolId MsgName", {{0, 1, "Zero"}});
    const QString b = Path("text.mdb");
    Source(b)->Rows("CommandId", "MsgId ProtocolId MsgName", {{"abc", 1, "EngineData"}, {7, 1, "Seven"}, {2.5, 1, "Half"}});
    TheApp().m_bMergeDuplicatesFound = 0;
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    ASSERT_EQ(engine.LoadDatabase(b, false), 1);
    EXPECT_EQ(Names(engine.m_aFrames[0]), (QStringList{"Zero", "Seven"}));
    EXPECT_EQ(engine.m_bSourceMerged, 0);
    EXPECT_EQ(engine.m_nFrameRowCount, 4);
    // Frame 0 was not taken for a duplicate, and nothing of the rows left out is in the use lists.
    EXPECT_EQ(TheApp().m_bMergeDuplicatesFound, 0);
    EXPECT_EQ(engine.m_aNameUses.Nodes().size(), 2u);
    ASSERT_EQ(engine.m_aLeftOut.size(), 2u);
    testing_support::Messages().Clear();
    engine.ReportLeftOutFrames();
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    const QString text = testing_support::Messages().LastText();
    EXPECT_TRUE(text.contains(QStringLiteral("Frame Id \"abc\" \"EngineData\" of protocol CAN - STD in ") + b +
                              QStringLiteral(": its identifier is not a number")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Frame Id \"2.5\" \"Half\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("Seven")));
    // A first source's rows the same way.
    CDbMergeEngine first;
    ASSERT_EQ(first.LoadDatabase(b, true), 1);
    EXPECT_EQ(Names(first.m_aFrames[0]), (QStringList{"Seven"}));
}

// Yes at the question asked right after a row whose identifier is not a number was left out stops the load there
// (the source is not taken as read, and no later row is), for the first source and a later one.
TEST_F(MergeEngineTest, YesAfterARowWhoseIdentifierIsNotANumberStopsTheLoad)
{
    const QString a = Path("a.mdb");
    Source(a)->Rows("CommandId", "MsgId ProtocolId MsgName", {{1, 1, "One"}});
    const QString b = Path("text.mdb");
    Source(b)->Rows("CommandId", "MsgId ProtocolId MsgName", {{"abc", 1, "Text"}, {7, 1, "Seven"}});
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "the first source" : "a later source");
        CDbMergeEngine engine;
        if (!first) {
            ASSERT_EQ(engine.LoadDatabase(a, true), 1);
        }
        CancelScript script({platform::AnswerYes});
        bool raised = false;
        engine.m_beforeCheckpoint = [&] {
            if (!raised && !engine.m_aLeftOut.empty()) {
                raised = true;
                TheApp().m_bCancelRequested = 1;
            }
        };
        EXPECT_EQ(engine.LoadDatabase(b, first), 0);
        EXPECT_TRUE(raised);
        EXPECT_EQ(script.m_nQuestions, 1);
        EXPECT_FALSE(Names(engine.m_aFrames[0]).contains(QStringLiteral("Seven")));
        TheApp().m_bCancelRequested = 0;
    }
}

// The copy of a frame's map asks at the merge's checkpoints only: one before the signal, one before its details and
// one before each of its three value texts, not the conversion's further ones.
TEST_F(MergeEngineTest, TheCopyOfAFramesMapAsksAtTheMergesCheckpointsOnly)
{
    const auto checkpoints = [&](int prmMapId) {
        const QString a = Path("checkpoints.mdb");
        Source(a)
            ->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{1, 1, "F", prmMapId}})
            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}})
            .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{1, "States", 6, 2}})
            .Rows("TypeStateEncoded", "ParamID InterpListId", {{1, 1}})
            .Rows("Interpretations", "InterpListId Value Interpretation", {{1, 0, "Off"}, {1, 1, "On"}, {1, 2, "Error"}});
        int n = 0;
        CDbMergeEngine engine;
        engine.m_beforeCheckpoint = [&] { ++n; };
        EXPECT_EQ(engine.LoadDatabase(a, true), 1);
        EXPECT_EQ(engine.m_aFrames[0].size(), 1u);
        return n;
    };
    EXPECT_EQ(checkpoints(1) - checkpoints(2), 1 + 1 + 3);
}

// Frames without a name are not held by the target: they take nothing of the record limits (the named frames
// after them fit), nothing of their map is copied, and they are named as frames without a name, not in the limits'
// messages.
TEST_F(MergeEngineTest, FramesWithoutANameTakeNothingOfTheRecordLimits)
{
    const QString a = Path("unnamed.mdb");
    {
        auto db = Source(a);
        for (int i = 0; i < 40; ++i)
            db->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID",
                     {{0x100 + i, 1, i < 20 ? QStringLiteral(" ") : QStringLiteral("F%1").arg(i), 1}});
        for (int r = 0; r < 10; ++r) {
            db->Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, r, 0, 100 + r}});
            db->Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{100 + r, QStringLiteral("S%1").arg(r), 2, 8}});
        }
    }
    CDbMergeEngine engine;
    engine.m_budget.m_limits.nRunRecords = 20 * 11;
    ASSERT_EQ(engine.LoadDatabase(a, true), 1);
    ASSERT_EQ(engine.m_aFrames[0].size(), 40u);
    for (size_t i = 0; i < 40; ++i)
        EXPECT_EQ(engine.m_aFrames[0][i].aSignals.size(), i < 20 ? 0u : 10u) << i;
    EXPECT_EQ(engine.m_budget.m_nTaken, 20 * 11);
    EXPECT_FALSE(engine.m_budget.LeftOutAny());
    EXPECT_TRUE(engine.HoldsAnyFrame());
    testing_support::Messages().Clear();
    engine.ReportLeftOutFrames();
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("Frame Id 100 without a name")))
        << qPrintable(testing_support::Messages().LastText());
    // One record fewer: the last named frame is over the run's limit and named by its name.
    CDbMergeEngine limited;
    limited.m_budget.m_limits.nRunRecords = 20 * 11 - 1;
    ASSERT_EQ(limited.LoadDatabase(a, true), 1);
    EXPECT_EQ(limited.m_budget.m_overRun, QStringList{QStringLiteral("F39")});
}

} // namespace

namespace {

// A later source's rows for one case of what the merge leaves out, by kind.
struct ItemsCase {
    const char *what;
    void (*fill)(const QString &path);
    int frames, signalCount, values; // left out, by kind
    const char *kept;                // the name of the source's frame the lists take ("" none)
    const char *named;               // what the message of the signals not merged names ("" no such message)
};

// The later sources' parameters: a state-encoded signal of three value texts and a text signal; map 2 holds one
// state-encoded signal of two. Map 1 also has a row at a start position taken before ("Shadow", of the three
// value texts: the merged database drops it, so it counts as a signal left out with them, for each frame of the
// map) and one of a parameter the source does not hold (no signal at all).
testing_support::SignalDatabaseBuilder &WithSignals(testing_support::SignalDatabaseBuilder &db)
{
    return db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                   {{1, 0, 0, 1}, {1, 1, 0, 2}, {1, 0, 0, 4}, {1, 2, 0, 99}, {2, 0, 0, 3}})
        .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
              {{1, "Gear", 6, 2}, {2, "Label", 2, 8}, {3, "Door", 6, 1}, {4, "Shadow", 6, 2}})
        .Rows("TypeStateEncoded", "ParamID InterpListId", {{1, 1}, {3, 2}, {4, 1}, {8, 2}})
        .Rows("Interpretations", "InterpListId Value Interpretation",
              {{1, 0, "Park"}, {1, 1, "Drive"}, {1, 2, "Reverse"}, {2, 0, "Shut"}, {2, 1, "Open"}});
}

const char *const kShadow = "ParameterMapDetails 1 0 0 \"Shadow\" (an earlier signal of its map starts at that byte and bit)";

const ItemsCase kItemsCases[] = {
    {"a frame the first source has, with its map", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x10, 1, "Again", 1}}));
     }, 1, 3, 6, "", ""},
    {"a frame of embedded identifiers repeated by name, with its groups' maps and not its own", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag",
                                     {{0x44, 1, "Base", 2, 1}}))
             .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0x44, 1, 5, 1}, {0x44, 1, 6, 2}});
     }, 1, 4, 8, "", ""},
    {"a frame whose identifier is not a number", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{"x21", 1, "Wordy", 2}}));
     }, 1, 1, 2, "", ""},
    {"a frame whose identifier and map are not numbers, alone", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{"x26", 1, "Vague", "m1"}}));
     }, 1, 0, 0, "", ""},
    {"a frame of embedded identifiers whose identifier is beyond 32 bits, alone", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag",
                                     {{4294967296LL, 1, "Wide", 2, 1}}))
             .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0, 1, 5, 1}});
     }, 1, 0, 0, "", ""},
    {"a frame of embedded identifiers of a protocol that is no number, alone", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag",
                                     {{0x46, "p1", "Loose", 2, 1}}))
             .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0x46, 0, 5, 1}});
     }, 1, 0, 0, "", ""},
    {"a frame of embedded identifiers beyond 29 bits, with its groups", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag",
                                     {{536870912LL, 1, "Broad", 2, 1}}))
             .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{536870912LL, 1, 5, 2}});
     }, 1, 1, 2, "", ""},
    {"a frame without a name", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x22, 1, "  ", 1}}));
     }, 1, 3, 6, "", ""},
    {"a map row that does not read", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x23, 1, "Doors", 2}})
                         .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{4294967298LL, 3, 0, 2}}));
     }, 0, 1, 0, "Doors", ""},
    {"a value text that does not read, and the row of a start position taken", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x24, 1, "Gears", 1}})
                         .Rows("Interpretations", "InterpListId Value Interpretation", {{4294967297LL, 3, "Tow"}}));
     }, 0, 1, 4, "Gears", kShadow},
    {"two frames of one map: the row of a start position taken, named once and counted twice", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID",
                                     {{0x27, 1, "Cargo", 1}, {0x28, 1, "Hold", 1}}));
     }, 0, 2, 6, "Hold", kShadow},
    {"a map row of a Parameters row that does not read, with its value texts", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x29, 1, "Hatch", 3}})
                         .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{3, 0, 0, 3}, {3, 1, 0, 8}})
                         .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{8, "Latch", 6, 100000}}));
     }, 0, 1, 2, "Hatch", "ParameterMapDetails 3 1 0 \"Latch\" (its Parameters row 8 does not read)"},
    {"a map row of a data type the merged database does not store", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x2A, 1, "Bulk", 3}})
                         .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{3, 0, 0, 3}, {3, 1, 0, 9}})
                         .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{9, "Blob", 10, 8}}));
     }, 0, 1, 0, "Bulk", "ParameterMapDetails 3 1 0 \"Blob\" (data type 10 is not stored)"},
    {"nothing left out", [](const QString &p) {
         WithSignals(Source(p)->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x25, 1, "Cargo", 2}}));
     }, 0, 0, 0, "Cargo", ""},
};

} // namespace

// What a merge leaves out counts by kind: a frame left out takes the signals and value texts of its map (of its
// groups' maps) with it; a map row or a value text that does not read counts on its own. Freeing the lists
// starts the counts anew.
TEST_F(MergeEngineTest, WhatIsLeftOutCountsByKindWithTheFrameThatHoldsIt)
{
    const QString a = Path("base.mdb");
    Source(a)->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x10, 1, "Base"}});
    int n = 0;
    for (const ItemsCase &c : kItemsCases) {
        SCOPED_TRACE(c.what);
        const QString b = Path(QByteArray("later" + QByteArray::number(n++) + ".mdb").constData());
        c.fill(b);
        CDbMergeEngine engine;
        ASSERT_EQ(engine.LoadDatabase(a, true), 1);
        testing_support::Messages().Clear();
        ASSERT_EQ(engine.LoadDatabase(b, false), 1);
        const QStringList said = testing_support::Messages().Texts().filter(QStringLiteral("are not merged: "));
        if (*c.named) {
            ASSERT_EQ(said.size(), 1) << qPrintable(testing_support::Messages().Texts().join('\n'));
            EXPECT_EQ(said[0], QStringLiteral("These signals of %1 are not merged: %2").arg(b, QLatin1String(c.named)));
        } else {
            EXPECT_TRUE(said.isEmpty()) << qPrintable(said.join('\n'));
        }
        EXPECT_EQ(engine.m_bSourceMerged, c.frames == 0 && *c.named == 0 && c.signalCount + c.values == 0 ? 1 : 0);
        EXPECT_EQ(engine.m_anItemsLeftOut[kItemFrame], c.frames);
        EXPECT_EQ(engine.m_anItemsLeftOut[kItemSignal], c.signalCount);
        EXPECT_EQ(engine.m_anItemsLeftOut[kItemValue], c.values);
        EXPECT_EQ(int(engine.m_aLeftOut.size()), c.frames);
        if (*c.kept) {
            EXPECT_TRUE(Names(engine.m_aFrames[0]).contains(QLatin1String(c.kept)));
        }
        engine.FreeAll();
        for (int kind = 0; kind < kItemKinds; ++kind)
            EXPECT_EQ(engine.m_anItemsLeftOut[kind], 0) << kind;
    }
}
