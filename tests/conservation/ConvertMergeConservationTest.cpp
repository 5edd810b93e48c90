// The conversion and the merge keep or name every frame and functional identifier of their sources: what the
// sources hold, counted by SQL in the test, equals what the targets hold plus what the run left out (each entry
// named when it was met), and the program's exit status is 3 exactly when something was left out. The
// conversion's cases: one per branch that leaves something out, each with names and values of its own; the
// merge's: real files of tests/data imported and merged, repeats and all.
#include "../database/import/ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/convert/DbChannelConverter.h"
#include "database/convert/MergeWorker.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::DatabaseSchema;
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
};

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
    // Both runs wrote the same frames.
    EXPECT_EQ(import_test::QueryRows(Path("p2.mdb"), QStringLiteral("SELECT MsgName FROM CommandId ORDER BY MsgId")),
              import_test::QueryRows(Path("q2.mdb"), QStringLiteral("SELECT MsgName FROM CommandId ORDER BY MsgId")));
}

INSTANTIATE_TEST_SUITE_P(
    Branches, ConvertCasesTest,
    ::testing::Values(
        ConvertCase{"EverythingConverts",
                    [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{0x130, 3, 0, "Roof", "", 1, 8, 0, 0, 0}}); },
                    0, "", 0, 1},
        ConvertCase{"AnIdentifierThatIsAText",
                    [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{"abc", 3, 0, "Hatch", "", 1, 8, 0, 0, 0}}); },
                    3, "\"Hatch\" (\"abc\")", 1, 1},
        ConvertCase{"AnIdentifierBeyond32Bits",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("CommandId", kFrameCols, {{qlonglong(4294967296), 3, 0, "Boot", "", 1, 8, 0, 0, 0}});
                    },
                    3, "\"Boot\" (MsgId 4294967296)", 1, 1},
        ConvertCase{"AChannelBeyondTwelve",
                    [](SignalDatabaseBuilder &db) { db.Rows("CommandId", kFrameCols, {{0x140, 13, 0, "Sunroof", "", 1, 8, 0, 0, 0}}); },
                    3, "\"Sunroof\" (channel 13)", 1, 1},
        ConvertCase{"AChannelWithoutATarget",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("CommandId", kFrameCols,
                                {{0x150, 5, 0, "Trunk", "", 1, 8, 0, 0, 0}, {0x151, 5, 0, "Tailgate", "", 1, 8, 0, 0, 0}});
                    },
                    3, "channel 5 (2 frame(s))", 2, 1},
        ConvertCase{"AFunctionalPairTwice",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{2020, "7e1", "again"}});
                    },
                    3, "Fun_extended_data 2020 7e1 (an earlier row has the pair)", 0, 1},
        ConvertCase{"AFunctionalIdentifierBeyond32Bits",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                                {{qlonglong(1099511627777), "7E2", "wide"}});
                    },
                    3, "Fun_extended_data Functional_ID 1099511627777", 0, 1},
        ConvertCase{"ASignalLongerThanAnyFrame",
                    [](SignalDatabaseBuilder &db) {
                        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 1, 0, 8}})
                            .Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{8, "Gust", 100001, 2}});
                    },
                    3, "Parameters LengthInBits 100001", 0, 1}),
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

} // namespace
