// The conversion and the merge keep or name every frame and functional identifier of their sources: what the
// sources hold, counted by SQL in the test, equals what the targets hold plus what the run left out (each entry
// named when it was met), and the program's exit status is 3 exactly when something was left out. The
// conversion's cases: one per branch that leaves something out, each with names and values of its own; the
// merge's: real files of tests/data imported and merged, repeats and all.
#include "../database/import/ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "SourceCountsDatabase.h"
#include "TestMain.h"

#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/convert/DbChannelConverter.h"
#include "database/convert/MergeWorker.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

using testing_support::CountHeld;
using testing_support::CountStored;
using testing_support::DatabaseSchema;
using testing_support::ItemCounts;
using testing_support::SignalDatabaseBuilder;

int Count(const QString &path, const char *table)
{
    if (!QFile::exists(path))
        return 0;
    const auto rows = import_test::QueryRows(path, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    return rows.empty() ? 0 : rows.front().value(0).toInt();
}

// db-import ARGS...: its exit status, and what it wrote to its error output.
int RunProgram(const QStringList &args, QString *said)
{
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVORLIN_TEMPLATE_FOLDER"), testing_support::BuiltTemplateFolder());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(TAVORLIN_DB_IMPORT), args);
    EXPECT_TRUE(run.waitForStarted(-1));
    EXPECT_TRUE(run.waitForFinished(-1));
    *said = QString::fromUtf8(run.readAllStandardError());
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

const char *kFrameCols = "MsgId ChannelNo ECANFLAG MsgName Acronym PrmMapId DataCount EmbeddedIdFlag DiagFlag RTR_bit";

// An older database with a frame of one signal on channel 2; fill adds the case's rows.
void Older(const QString &path, void (*fill)(SignalDatabaseBuilder &))
{
    SignalDatabaseBuilder db(path, {}, DatabaseSchema::AllChannel);
    db.Rows("DataTypes", "DataTypeID Description", {{10, "Intel"}})
        .Rows("CommandId", kFrameCols, {{0x120, 2, 0, "Cabin", "", 1, 8, 0, 0, 0}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 7}})
        .Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{7, "Fan", 8, 2}})
        .Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{2020, "7E1", "cabin"}});
    fill(db);
}

struct ConvertCase {
    const char *name;
    void (*fill)(SignalDatabaseBuilder &);
    int exitStatus;
    const char *said;   // a text the program's output holds ("" none)
    int framesLeftOut;  // of the source's frames
    int functionalKept; // the functional identifiers each channel database holds
    ItemCounts leftOut; // by kind
};

// Those of paths that were written.
QStringList Written(const QStringList &paths)
{
    QStringList there;
    for (const QString &p : paths)
        if (QFile::exists(p))
            there << p;
    return there;
}

class ConvertCasesTest : public ::testing::TestWithParam<ConvertCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        testing_support::Messages().Clear();
    }
    QString Path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

// Channels 2 and 3 have targets; the others none.
TEST_P(ConvertCasesTest, FramesAndFunctionalIdentifiersAreKeptOrNamedAndTheExitStatusSaysWhich)
{
    const ConvertCase &c = GetParam();
    const QString older = Path("old.mdb");
    Older(older, c.fill);
    // The program, for its exit status and what it tells.
    QString said;
    const int status = RunProgram({QStringLiteral("--convert"), older, QStringLiteral("2=") + Path("p2.mdb"),
                                   QStringLiteral("3=") + Path("p3.mdb")},
                                  &said);
    EXPECT_EQ(status, c.exitStatus) << said.toStdString();
    if (*c.said != '\0')
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
    else
        EXPECT_FALSE(said.contains(QLatin1String("not converted"))) << said.toStdString();
    // The closing words name the numbers by kind.
    const QString byKind = QStringLiteral("%1 frames, %2 signals and %3 value texts of the database were not converted")
                               .arg(c.leftOut[kItemFrame])
                               .arg(c.leftOut[kItemSignal])
                               .arg(c.leftOut[kItemValue]);
    EXPECT_EQ(said.contains(byKind), c.leftOut[kItemFrame] + c.leftOut[kItemSignal] + c.leftOut[kItemValue] > 0)
        << said.toStdString();
    // The same run in the program's own process, for its figures: stored + left out = what the source holds.
    CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), older);
    COzmGlobalsMgr::GetInstance()->m_astrConvertTargets = QStringList(12, QString());
    COzmGlobalsMgr::GetInstance()->m_astrConvertTargets[1] = Path("q2.mdb");
    COzmGlobalsMgr::GetInstance()->m_astrConvertTargets[2] = Path("q3.mdb");
    CDbChannelConverter converter;
    ASSERT_TRUE(converter.Convert());
    ASSERT_TRUE(converter.WriteChannelDatabases());
    const int stored = Count(Path("q2.mdb"), "CommandId") + Count(Path("q3.mdb"), "CommandId");
    EXPECT_EQ(stored + converter.m_nFramesLeftOut, Count(older, "CommandId"));
    EXPECT_EQ(converter.m_nFramesLeftOut, c.framesLeftOut);
    EXPECT_EQ(Count(Path("q2.mdb"), "Fun_extended_data"), c.functionalKept);
    EXPECT_EQ(converter.ItemsLeftOut() > 0, c.exitStatus == 3) << converter.m_astrLeftOut.join(QStringLiteral(" | ")).toStdString();
    // By kind: what the channel databases hold plus what the run counts as left out is what the source holds,
    // counted by the test's own SQL.
    const ItemCounts leftOut{converter.m_anItemsLeftOut[kItemFrame], converter.m_anItemsLeftOut[kItemSignal],
                             converter.m_anItemsLeftOut[kItemValue]};
    EXPECT_EQ(CountStored(Written({Path("q2.mdb"), Path("q3.mdb")})) + leftOut, CountHeld(older, true))
        << "left out: " << leftOut;
    EXPECT_EQ(leftOut, c.leftOut);
    // Both runs wrote the same frames.
    EXPECT_EQ(import_test::QueryRows(Path("p2.mdb"), QStringLiteral("SELECT MsgName FROM CommandId ORDER BY MsgId")),
              import_test::QueryRows(Path("q2.mdb"), QStringLiteral("SELECT MsgName FROM CommandId ORDER BY MsgId")));
}

INSTANTIATE_TEST_SUITE_P(
    Branches, ConvertCasesTest,
    ::testing::Values(
        ConvertCase{"EverythingConverts",
                    [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{0x130, 3, 0, "Roof", "", 1, 8, 0, 0, 0}}); },
                    0, "", 0, 1, {0, 0, 0}},
        ConvertCase{"AnIdentifierThatIsAText",
                    [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{"abc", 3, 0, "Hatch", "", 1, 8, 0, 0, 0}}); },
                    3, "\"Hatch\" (\"abc\")", 1, 1, {1, 1, 0}},
        ConvertCase{"AnIdentifierAndAMapThatAreTexts",
                    [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{"abd", 3, 0, "Flap", "", "m", 8, 0, 0, 0}}); },
                    3, "\"Flap\" (\"abd\")", 1, 1, {1, 0, 0}},
        ConvertCase{"AnIdentifierBeyond32Bits",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("CommandId", kFrameCols, {{qlonglong(4294967296), 3, 0, "Boot", "", 1, 8, 0, 0, 0}});
                    },
                    3, "\"Boot\" (MsgId 4294967296)", 1, 1, {1, 1, 0}},
        ConvertCase{"AChannelBeyondTwelve",
                    [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{0x140, 13, 0, "Sunroof", "", 1, 8, 0, 0, 0}}); },
                    3, "\"Sunroof\" (channel 13)", 1, 1, {1, 1, 0}},
        ConvertCase{"AChannelWithoutATarget",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("CommandId", kFrameCols,
                                {{0x150, 5, 0, "Trunk", "", 1, 8, 0, 0, 0}, {0x151, 5, 0, "Tailgate", "", 1, 8, 0, 0, 0}});
                    },
                    3, "channel 5 (2 frame(s))", 2, 1, {2, 2, 0}},
        ConvertCase{"AFunctionalPairTwice",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{2020, "7e1", "again"}});
                    },
                    3, "Fun_extended_data 2020 7e1 (an earlier row has the pair)", 0, 1, {0, 0, 0}},
        ConvertCase{"AFunctionalIdentifierBeyond32Bits",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                                {{qlonglong(1099511627777), "7E2", "wide"}});
                    },
                    3, "Fun_extended_data Functional_ID 1099511627777", 0, 1, {0, 0, 0}},
        ConvertCase{"ASignalLongerThanAnyFrame",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 1, 0, 8}})
                            .Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{8, "Gust", 100001, 2}});
                    },
                    3, "ParameterMapDetails 1 1 0 \"Gust\" (its Parameters row 8 does not read)", 0, 1, {0, 1, 0}},
        // One kind alone is enough for exit 3: a signal's map row, a value text.
        ConvertCase{"AMapRowThatDoesNotRead",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 2.5, 0, 7}});
                    },
                    3, "ParameterMapDetails StartByte 2.5", 0, 1, {0, 1, 0}},
        ConvertCase{"AValueTextThatDoesNotRead",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{9, "Wiper", 2, 6}})
                            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 3, 0, 9}})
                            .Rows("TypeStateEncoded", "ParamId InterpListId", {{9, 4}})
                            .Rows("Interpretations", "InterpListId Value Interpretation",
                                  {{4, 0, "Off"}, {4, 1, "Slow"}, {"4x", 2, "Fast"}});
                    },
                    3, "Interpretations InterpListId \"4x\"", 0, 1, {0, 0, 1}},
        ConvertCase{"AFrameOfGroupsLeftOutWithItsGroups",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("CommandId", kFrameCols, {{0x160, 14, 1, "Grouped", "", 0, 8, 1, 0, 0}})
                            .Rows("EmbeddedId", "MsgId ChannelNo ECANFLAG EmbeddedID PrmMapID",
                                  {{0x160, 14, 1, 1, 1}, {0x160, 14, 1, 2, 1}, {0x160, 14, 0, 3, 1}});
                    },
                    3, "\"Grouped\" (channel 14)", 1, 1, {1, 2, 0}}),
    [](const ::testing::TestParamInfo<ConvertCase> &info) { return std::string(info.param.name); });

// Real files imported, then merged: every frame of the sources is in the merged database or was left out and
// named (the repeats of the later sources, a copy of a source all of whose frames repeat, and a source of another
// byte order refused whole, which the exit status figure counts once), and the figure says so. Run in two orders:
// the count does not depend on which source comes first.
TEST(MergeConservationTest, RealSourcesKeepOrNameEveryFrameAndFunctionalIdentifier)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    QStringList sources;
    for (const char *file : {"dbc/opendbc/bmw_e9x_e8x.dbc", "dbc/opendbc/BMW E-series CAN dev.dbc",
                             "dbc/others/motohawk.dbc"}) {
        const QString target = dir.filePath(QStringLiteral("s%1.mdb").arg(sources.size()));
        QString error;
        ImportLeftOutSignals leftOut;
        ASSERT_NE(RunHeadlessImport(QStringLiteral(TAVORLIN_TESTDATA_DIR "/") + QLatin1String(file), target, &error,
                                    &leftOut),
                  0)
            << error.toStdString();
        sources << target;
    }
    const QString copy = dir.filePath(QStringLiteral("copy.mdb"));
    ASSERT_TRUE(QFile::copy(sources[0], copy));
    const QString otherOrder = sources[2];
    int frames = 0, functional = 0;
    for (const QString &s : {sources[0], sources[1], copy}) {
        frames += Count(s, "CommandId");
        functional += Count(s, "Fun_extended_data");
    }
    ASSERT_GT(frames, 50);
    for (const QStringList &order :
         {QStringList{sources[0], sources[1], copy, otherOrder}, QStringList{sources[1], copy, otherOrder, sources[0]}}) {
        testing_support::Messages().Clear();
        const QString merged = dir.filePath(QStringLiteral("merged.mdb"));
        int leftOut = -1;
        ASSERT_EQ(MergeDatabaseThreadProc(order, merged, nullptr, &leftOut), MergeOutcome::Merged);
        const int kept = Count(merged, "CommandId");
        EXPECT_GE(leftOut, Count(copy, "CommandId") + 1); // the copy's frames and the source refused whole
        // The source of another byte order counts once and holds its frames.
        EXPECT_EQ(kept + Count(merged, "Fun_extended_data") + (leftOut - 1) + Count(otherOrder, "CommandId"),
                  frames + functional + Count(otherOrder, "CommandId") + Count(otherOrder, "Fun_extended_data"))
            << kept << " " << leftOut << " " << frames << " "
            << testing_support::Messages().Texts().join(QStringLiteral(" | ")).left(2000).toStdString();
        QString said;
        EXPECT_EQ(RunProgram(QStringList{QStringLiteral("--merge"), dir.filePath(QStringLiteral("tool.mdb"))} + order,
                             &said),
                  3)
            << said.toStdString();
        EXPECT_EQ(Count(dir.filePath(QStringLiteral("tool.mdb")), "CommandId"), kept);
    }
}

// The real sources: a database made by importing each DBC, LDF, text report and UEF file of the project's data
// (tests/data, and the text reports and UEF files of the fuzz corpora, where the project keeps its files of those
// formats), made once for the tests below. A file the import refuses, or that gives no frame, makes none.
class RealSources : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_dir->isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        QStringList files;
        for (const auto &[folder, pattern] :
             {std::pair{QStringLiteral(TAVORLIN_TESTDATA_DIR), QStringLiteral("*.dbc")},
              std::pair{QStringLiteral(TAVORLIN_TESTDATA_DIR), QStringLiteral("*.ldf")},
              std::pair{QStringLiteral(TAVORLIN_FUZZ_SEEDS_DIR "/corpus/vector_text_report"), QStringLiteral("*.txt")},
              std::pair{QStringLiteral(TAVORLIN_FUZZ_SEEDS_DIR "/corpus/uef"), QStringLiteral("*")},
              // A folder of more DBC and LDF files, when a run names one (TAVORLIN_MORE_SOURCES).
              std::pair{qEnvironmentVariable("TAVORLIN_MORE_SOURCES"), QStringLiteral("*.dbc")},
              std::pair{qEnvironmentVariable("TAVORLIN_MORE_SOURCES"), QStringLiteral("*.ldf")}}) {
            if (folder.isEmpty())
                continue;
            QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
            QStringList found;
            while (it.hasNext())
                found << it.next();
            found.sort();
            files += found;
        }
        for (const QString &file : files) {
            // The import picks its reader by the name's ending; a UEF seed has none of its own.
            QString source = file;
            if (file.contains(QLatin1String("/corpus/uef/"))) {
                source = s_dir->filePath(QStringLiteral("u%1.uef").arg(s_sources.size()));
                QFile::copy(file, source);
            }
            const QString base = QStringLiteral("s%1").arg(s_sources.size() + s_refused);
            QString error;
            testing_support::Messages().Clear();
            if (RunHeadlessImport(source, s_dir->filePath(base + QStringLiteral(".mdb")), &error) != 1) {
                ++s_refused;
                continue;
            }
            // One database, or one per subnet of a UEF file.
            const QStringList made = QDir(s_dir->path()).entryList({base + QStringLiteral(".mdb"), base + QStringLiteral("_*.mdb")});
            for (const QString &name : made)
                s_sources << s_dir->filePath(name);
        }
    }
    static void TearDownTestSuite()
    {
        s_sources.clear();
        s_dir.reset();
    }
    void SetUp() override { TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder(); }
    static QString Made(const QString &name) { return s_dir->filePath(name); }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static QStringList s_sources;
    static int s_refused;
};
std::unique_ptr<QTemporaryDir> RealSources::s_dir;
QStringList RealSources::s_sources;
int RealSources::s_refused = 0;

QString ByteOrder(const QString &path)
{
    const auto rows = import_test::QueryRows(path, QStringLiteral("SELECT Description FROM DataTypes WHERE DataTypeId = 10"));
    return rows.empty() ? QString() : rows.front().value(0);
}

// Merges sources into target: what the target holds and what the run counts as left out, by kind.
struct MergeResult {
    MergeOutcome outcome = MergeOutcome::NoSources;
    int itemsLeftOut = 0; // the one figure of the exit status
    ItemCounts stored{}, leftOut{};
};
MergeResult Merged(const QStringList &sources, const QString &target)
{
    testing_support::Messages().Clear();
    QFile::remove(target);
    MergeResult r;
    std::array<int, kItemKinds> items{};
    r.outcome = MergeDatabaseThreadProc(sources, target, nullptr, &r.itemsLeftOut, &items);
    r.leftOut = {items[kItemFrame], items[kItemSignal], items[kItemValue]};
    if (r.outcome == MergeOutcome::Merged)
        r.stored = CountStored({target});
    return r;
}

// What the merge of sources is to hold: every source read (the first, and each later one of its byte order; one
// of another byte order is refused whole and counts once in the exit figure, not by kind).
ItemCounts HeldByMerge(const QStringList &sources, int *refused)
{
    ItemCounts held{};
    *refused = 0;
    for (const QString &s : sources) {
        if (s != sources.front() && ByteOrder(s) != ByteOrder(sources.front())) {
            ++*refused;
            continue;
        }
        held = held + CountHeld(s, false);
    }
    return held;
}

// Every real source merged with the next (and the last with the first): each frame, signal and value text of the
// sources is in the merged database or counted as left out by kind (the repeats of the later source with all they
// hold, the rows of a start position taken, ...), and the exit figure is not 0 exactly when something was.
TEST_F(RealSources, EachPairMergedKeepsOrCountsEverySignalAndValueText)
{
    ASSERT_GT(s_sources.size(), 40) << s_refused << " refused";
    int withSignalsLeftOut = 0, withValuesLeftOut = 0;
    for (qsizetype i = 0; i < s_sources.size(); ++i) {
        const QStringList pair{s_sources[i], s_sources[(i + 1) % s_sources.size()]};
        SCOPED_TRACE(pair.join(QStringLiteral(" + ")).toStdString());
        int refused = 0;
        const ItemCounts held = HeldByMerge(pair, &refused);
        const MergeResult r = Merged(pair, Made(QStringLiteral("pair.mdb")));
        ASSERT_TRUE(r.outcome == MergeOutcome::Merged || r.outcome == MergeOutcome::NoneMerged);
        EXPECT_EQ(r.stored + r.leftOut, held)
            << "stored " << r.stored << "; left out " << r.leftOut << "\n"
            << testing_support::Messages().Texts().join(QStringLiteral(" | ")).left(1500).toStdString();
        const bool any = r.leftOut[kItemFrame] + r.leftOut[kItemSignal] + r.leftOut[kItemValue] + refused > 0;
        EXPECT_EQ(r.itemsLeftOut > 0, any);
        withSignalsLeftOut += r.leftOut[kItemSignal] > 0 ? 1 : 0;
        withValuesLeftOut += r.leftOut[kItemValue] > 0 ? 1 : 0;
    }
    // The pairs reach the branches that leave signals and value texts out.
    EXPECT_GT(withSignalsLeftOut, 0);
    EXPECT_GT(withValuesLeftOut, 0);
}

// An older all-channel database of the frames and parameters of a signal database: its protocols as channels.
void OlderFrom(const QString &signalDatabase, const QString &older)
{
    SignalDatabaseBuilder db(older, {}, DatabaseSchema::AllChannel);
    db.Exec(("ATTACH DATABASE '" + signalDatabase.toStdString() + "' AS s").c_str());
    db.Exec("INSERT INTO DataTypes (DataTypeID, Description) SELECT DataTypeId, Description FROM s.DataTypes")
        .Exec("INSERT INTO CommandId (MsgId, ChannelNo, ECANFLAG, MsgName, Acronym, PrmMapId, DataCount, "
              "EmbeddedIdFlag, DiagFlag, RTR_bit, RepetitionRate, Comment) SELECT MsgId, ProtocolId, 0, MsgName, "
              "Acronym, PrmMapID, DataCount, EmbeddedIDFlag, DiagFlag, RTR_bit, RepetationRate, Comment FROM "
              "s.CommandId")
        .Exec("INSERT INTO EmbeddedId (MsgId, ChannelNo, ECANFLAG, EmbeddedID, PrmMapID) SELECT MsgId, ProtocolId, 0, "
              "EmbeddedId, PrmMapId FROM s.EmbeddedId");
    for (const char *table :
         {"ParameterMapDetails (PrmMapId, StartByte, StartBit, ParamId)",
          "Parameters (ParamId, ParameterName, ParameterAcronym, LengthInBits, DataTypeId, ParameterComment)",
          "TypeScaled (ParamId, Resolution, Offset, LowerLimit, UpperLimit, DefaultValue, SignedFlag, UnitId)",
          "TypeSFP (ParamId, UnitId)", "Units (UnitID, UnitDescript)", "TypeStateEncoded (ParamId, InterpListId)",
          "Interpretations (InterpListId, Value, Interpretation)",
          "TypeBitMapped (ParamId, StartBitNumber, ParamIdStateEncoded)", "TypeAsciiDelimited (ParamID, Delimeter)",
          "Fun_extended_data (Functional_ID, Extended_ID, EID_Description)"}) {
        const QString t = QString::fromLatin1(table);
        const QString name = t.left(t.indexOf(QLatin1Char(' ')));
        const QString columns = t.mid(t.indexOf(QLatin1Char('(')) + 1).chopped(1);
        db.Exec(QStringLiteral("INSERT INTO %1 SELECT %2 FROM s.%3").arg(t, columns, name).toUtf8().constData());
    }
}

// Converts older with a target for every channel 1 to 12 its frames name but the last one (whose frames are then
// left out with what they hold): what the channel databases hold and what the run counts as left out, by kind.
struct ConvertResult {
    bool written = false;
    int itemsLeftOut = 0;
    ItemCounts stored{}, leftOut{};
};
ConvertResult Converted(const QString &older, const QString &folder)
{
    const auto channels = import_test::QueryRows(
        older, QStringLiteral("SELECT DISTINCT ChannelNo FROM CommandId WHERE typeof(ChannelNo) = 'integer' AND "
                              "ChannelNo BETWEEN 1 AND 12 ORDER BY ChannelNo"));
    QStringList targets(12, QString());
    QStringList paths;
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels.size() > 1 && i + 1 == channels.size())
            break;
        const int c = channels[i].value(0).toInt();
        targets[c - 1] = QDir(folder).filePath(QStringLiteral("c%1.mdb").arg(c));
        QFile::remove(targets[c - 1]);
        paths << targets[c - 1];
    }
    testing_support::Messages().Clear();
    CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), older);
    COzmGlobalsMgr::GetInstance()->m_astrConvertTargets = targets;
    ConvertResult r;
    CDbChannelConverter converter;
    EXPECT_TRUE(converter.Convert());
    r.written = converter.WriteChannelDatabases();
    r.itemsLeftOut = converter.ItemsLeftOut();
    r.leftOut = {converter.m_anItemsLeftOut[kItemFrame], converter.m_anItemsLeftOut[kItemSignal],
                 converter.m_anItemsLeftOut[kItemValue]};
    if (r.written)
        r.stored = CountStored(Written(paths));
    return r;
}

// Every real source and the merge of each with the next, made older databases and converted: each frame, signal
// and value text of the older database is in a channel database or counted as left out by kind.
TEST_F(RealSources, EachSourceAndEachPairConvertedKeepsOrCountsEverySignalAndValueText)
{
    ASSERT_GT(s_sources.size(), 40);
    QStringList inputs = s_sources;
    for (qsizetype i = 0; i + 1 < s_sources.size(); i += 2) {
        const QString merged = Made(QStringLiteral("m%1.mdb").arg(i));
        if (Merged({s_sources[i], s_sources[i + 1]}, merged).outcome == MergeOutcome::Merged)
            inputs << merged;
    }
    const QString older = Made(QStringLiteral("older.mdb"));
    int withSignalsLeftOut = 0;
    for (const QString &input : inputs) {
        SCOPED_TRACE(input.toStdString());
        OlderFrom(input, older);
        const ItemCounts held = CountHeld(older, true);
        const ConvertResult r = Converted(older, s_dir->path());
        EXPECT_EQ(r.stored + r.leftOut, held)
            << "stored " << r.stored << "; left out " << r.leftOut << "\n"
            << testing_support::Messages().Texts().join(QStringLiteral(" | ")).left(1500).toStdString();
        EXPECT_EQ(r.itemsLeftOut > 0, r.leftOut[kItemFrame] + r.leftOut[kItemSignal] + r.leftOut[kItemValue] > 0);
        withSignalsLeftOut += r.leftOut[kItemSignal] > 0 ? 1 : 0;
    }
    EXPECT_GT(withSignalsLeftOut, 0);
}

const char *kMergeFrameCols = "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag";

// A signal database of the byte order "Intel" whose map 2 holds "Door", a state-encoded signal of three value
// texts; fill adds the case's rows.
void Later(const QString &path, void (*fill)(SignalDatabaseBuilder &))
{
    SignalDatabaseBuilder db(path);
    db.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{2, 0, 0, 3}})
        .Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{3, "Door", 2, 6}, {4, "Shadow", 2, 6}})
        .Rows("TypeStateEncoded", "ParamID InterpListId", {{3, 2}, {4, 2}})
        .Rows("Interpretations", "InterpListId Value Interpretation", {{2, 0, "Shut"}, {2, 1, "Open"}, {2, 2, "Ajar"}});
    fill(db);
}

struct MergeCase {
    const char *name;
    void (*fill)(SignalDatabaseBuilder &); // the later source's rows
    int exitStatus;
    const char *said;   // a text the program's output holds ("" none)
    ItemCounts leftOut; // by kind
};

class MergeItemsTest : public ::testing::TestWithParam<MergeCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    }
    QString Path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

// A first source of one frame ("Base", map 1: a state-encoded signal of two texts and a text signal) merged with
// the case's later source: the merged database holds what the sources hold but what the run counts as left out,
// by kind (SQL counts on both sides), and the program exits 3 when anything of any kind was left out.
TEST_P(MergeItemsTest, EverySignalAndValueTextIsMergedOrCountedAndTheExitStatusSaysWhich)
{
    const MergeCase &c = GetParam();
    const QString base = Path("base.mdb"), later = Path("later.mdb");
    SignalDatabaseBuilder(base)
        .Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}})
        .Rows("CommandId", kMergeFrameCols, {{0x10, 1, "Base", 1, 0}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 1}, {1, 1, 0, 2}})
        .Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{1, "Gear", 2, 6}, {2, "Label", 8, 2}})
        .Rows("TypeStateEncoded", "ParamID InterpListId", {{1, 1}})
        .Rows("Interpretations", "InterpListId Value Interpretation", {{1, 0, "Park"}, {1, 1, "Drive"}});
    Later(later, c.fill);
    int refused = 0;
    const ItemCounts held = HeldByMerge({base, later}, &refused);
    const MergeResult r = Merged({base, later}, Path("merged.mdb"));
    ASSERT_EQ(r.outcome, MergeOutcome::Merged);
    EXPECT_EQ(r.stored + r.leftOut, held) << "stored " << r.stored << "; left out " << r.leftOut;
    EXPECT_EQ(r.leftOut, c.leftOut);
    EXPECT_EQ(r.itemsLeftOut > 0, c.exitStatus == 3);
    QString said;
    EXPECT_EQ(RunProgram({QStringLiteral("--merge"), Path("tool.mdb"), base, later}, &said), c.exitStatus)
        << said.toStdString();
    if (*c.said != '\0') {
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
    } else if (refused == 0) {
        EXPECT_FALSE(said.contains(QLatin1String("not merged"))) << said.toStdString();
    }
    // The closing words name the numbers by kind.
    if (c.leftOut[kItemFrame] + c.leftOut[kItemSignal] + c.leftOut[kItemValue] > 0) {
        EXPECT_TRUE(said.contains(QStringLiteral("%1 frames, %2 signals and %3 value texts of the sources were not merged")
                                      .arg(c.leftOut[kItemFrame])
                                      .arg(c.leftOut[kItemSignal])
                                      .arg(c.leftOut[kItemValue])))
            << said.toStdString();
    }
    EXPECT_EQ(CountStored({Path("tool.mdb")}), r.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, MergeItemsTest,
    ::testing::Values(
        MergeCase{"ANewFrame",
                  [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kMergeFrameCols, {{0x20, 1, "Door", 2, 0}}); },
                  0, "", {0, 0, 0}},
        MergeCase{"ARepeatWithItsMap",
                  [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kMergeFrameCols, {{0x10, 1, "Again", 2, 0}}); },
                  3, "\"Again\" of protocol", {1, 1, 3}},
        MergeCase{"AnIdentifierThatIsATextWithItsMap",
                  [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kMergeFrameCols, {{"x20", 1, "Wordy", 2, 0}}); },
                  3, "\"x20\" \"Wordy\"", {1, 1, 3}},
        MergeCase{"AnIdentifierAndAMapThatAreTextsAlone",
                  [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kMergeFrameCols, {{"x21", 1, "Vague", "m2", 0}}); },
                  3, "\"x21\" \"Vague\"", {1, 0, 0}},
        MergeCase{"AFrameOfGroupsBeyond32BitsAlone",
                  [](SignalDatabaseBuilder &db) {
                      db.Rows("CommandId", kMergeFrameCols, {{qlonglong(4294967296), 1, "Wide", 0, 1}})
                          .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0, 1, 5, 2}});
                  },
                  3, "MsgId 4294967296", {1, 0, 0}},
        MergeCase{"AFrameOfGroupsWithoutAnIdentifierAlone",
                  [](SignalDatabaseBuilder &db) {
                      db.Rows("CommandId", kMergeFrameCols, {{QVariant(), 1, "Blank", 0, 1}})
                          .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0, 1, 5, 2}});
                  },
                  3, "\"NULL\" \"Blank\"", {1, 0, 0}},
        MergeCase{"AFrameOfGroupsBeyond29BitsWithItsGroups",
                  [](SignalDatabaseBuilder &db) {
                      db.Rows("CommandId", kMergeFrameCols, {{qlonglong(536870912), 1, "Broad", 0, 1}})
                          .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId",
                                {{qlonglong(536870912), 1, 5, 2}, {qlonglong(536870912), 1, 6, 2}});
                  },
                  3, "MsgId 536870912", {1, 2, 6}},
        MergeCase{"AProtocolWithoutAList",
                  [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kMergeFrameCols, {{0x21, 13, "Far", 2, 0}}); },
                  3, "its protocol has no frame list", {1, 1, 3}},
        MergeCase{"AFrameWithoutAName",
                  [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kMergeFrameCols, {{0x22, 1, " ", 2, 0}}); },
                  3, "a frame needs a name", {1, 1, 3}},
        MergeCase{"AMapRowThatDoesNotRead",
                  [](SignalDatabaseBuilder &db) {
                      db.Rows("CommandId", kMergeFrameCols, {{0x20, 1, "Door", 2, 0}})
                          .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{2, 1.5, 0, 3}});
                  },
                  3, "ParameterMapDetails StartByte 1.5", {0, 1, 0}},
        MergeCase{"AValueTextThatDoesNotRead",
                  [](SignalDatabaseBuilder &db) {
                      db.Rows("CommandId", kMergeFrameCols, {{0x20, 1, "Door", 2, 0}})
                          .Rows("Interpretations", "InterpListId Value Interpretation", {{"2x", 9, "Broken"}});
                  },
                  3, "Interpretations InterpListId \"2x\"", {0, 0, 1}},
        MergeCase{"AStartPositionTaken",
                  [](SignalDatabaseBuilder &db) {
                      db.Rows("CommandId", kMergeFrameCols, {{0x20, 1, "Door", 2, 0}})
                          .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{2, 0, 0, 4}});
                  },
                  3, "ParameterMapDetails 2 0 0 \"Shadow\" (an earlier signal of its map starts at that byte and bit)",
                  {0, 1, 3}},
        // The merged database gives the device a row for the name of the signal it keeps at that place, and no
        // signal of the one it drops: that one counts as left out.
        MergeCase{"AStartPositionTakenByASignalOfADevice",
                  [](SignalDatabaseBuilder &db) {
                      db.Rows("CommandId", kMergeFrameCols, {{0x20, 1, "Door", 2, 0}})
                          .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{2, 0, 0, 4}})
                          .Rows("VirtualDevMap", "VirtualDevId VirtualDevName", {{1, "Body"}})
                          .Rows("VirtualDevSig", "VirtualDevId ParamId", {{1, 3}, {1, 4}});
                  },
                  3, "ParameterMapDetails 2 0 0 \"Shadow\"", {0, 1, 3}},
        MergeCase{"TwoFramesOfOneMapWithAStartPositionTaken",
                  [](SignalDatabaseBuilder &db) {
                      db.Rows("CommandId", kMergeFrameCols, {{0x20, 1, "Door", 2, 0}, {0x23, 1, "Lid", 2, 0}})
                          .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{2, 0, 0, 4}});
                  },
                  3, "ParameterMapDetails 2 0 0 \"Shadow\"", {0, 2, 6}},
        MergeCase{"ADataTypeTheMergedDatabaseDoesNotStore",
                  [](SignalDatabaseBuilder &db) {
                      db.Rows("CommandId", kMergeFrameCols, {{0x20, 1, "Door", 2, 0}})
                          .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{2, 1, 0, 5}})
                          .Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{5, "Blob", 8, 10}});
                  },
                  3, "ParameterMapDetails 2 1 0 \"Blob\" (data type 10 is not stored)", {0, 1, 0}},
        MergeCase{"AParametersRowThatDoesNotRead",
                  [](SignalDatabaseBuilder &db) {
                      db.Rows("CommandId", kMergeFrameCols, {{0x20, 1, "Door", 2, 0}})
                          .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{2, 1, 0, 6}})
                          .Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{6, "Latch", 100000, 6}})
                          .Rows("TypeStateEncoded", "ParamID InterpListId", {{6, 2}});
                  },
                  3, "ParameterMapDetails 2 1 0 \"Latch\" (its Parameters row 6 does not read)", {0, 1, 3}},
        MergeCase{"ARepeatWhoseMapHasAStartPositionTaken",
                  [](SignalDatabaseBuilder &db) {
                      db.Rows("CommandId", kMergeFrameCols, {{0x10, 1, "Again", 2, 0}})
                          .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{2, 0, 0, 4}});
                  },
                  3, "\"Again\" of protocol", {1, 2, 6}},
        MergeCase{"AnotherByteOrder",
                  [](SignalDatabaseBuilder &db) {
                      db.Exec("UPDATE DataTypes SET Description = 'Motorola'")
                          .Rows("CommandId", kMergeFrameCols, {{0x20, 1, "Door", 2, 0}});
                  },
                  3, "", {0, 0, 0}}),
    [](const ::testing::TestParamInfo<MergeCase> &info) { return std::string(info.param.name); });

} // namespace
