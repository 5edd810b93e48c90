// db-import run by an ordinary user in a folder everyone may write, onto the user's own file of mode 0444 and onto
// another user's file of mode 0644: each of its writers (the DBC, text report, UEF and LIN description imports, the
// conversion and the merge) refuses, says why in whole and leaves the file as it was (bytes, mode, owner, nothing
// beside it). The program runs with the other user's ids from its start; skipped with the reason where the machine
// gives none.
#include "OtherUser.h"
#include "PathShapes.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include "platform/WriteTarget.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testing_support::DatabaseSchema;
using testing_support::SignalDatabaseBuilder;

constexpr char kReport[] = "Database report\n\n   1 Messages\n\nDoor\nStandard Id: 421\nByte count: 8\n1 Signals\n"
                           "   DoorOpen (Standard signal)\n   open flag\n"
                           "   Start bit: 0 Bit count: 1 Format: INTEL unsigned\n"
                           "   Factor: 1 Offset: 0 Units: Minimum: 0 Maximum: 1\n   Values::\n"
                           "Environment variables\n";

struct WriterRun {
    const char *name;
    // Makes the run's source in the folder given (as the super-user, readable by everyone); gives its arguments
    // for the target named.
    std::function<QStringList(const QString &folder, const QString &target)> arguments;
    // Everything the program says, for the target named and the file there that it would write.
    std::function<QString(const QString &target, const QString &written)> said;
    const char *written = "target.mdb"; // the file the run would write, in the shared folder
};

QString ReadOnlyTarget(const QString &target, const QString &)
{
    return QStringLiteral("db-import: the target %1 is read-only\n").arg(target);
}

QString WriteRefused(const QString &, const QString &written)
{
    return QStringLiteral("db-import: Error in Creating file.\n%1: Permission denied\n").arg(written);
}

QString Copied(const QString &from, const QString &folder, const QString &name)
{
    const QString to = folder + QLatin1Char('/') + name;
    EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString();
    return to;
}

const WriterRun kRuns[] = {
    {"ImportDbc",
     [](const QString &folder, const QString &target) {
         return QStringList{Copied(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/others/aa.dbc"), folder,
                                   QStringLiteral("aa.dbc")),
                            target};
     },
     ReadOnlyTarget},
    {"ImportTextReport",
     [](const QString &folder, const QString &target) {
         QFile report(folder + QStringLiteral("/car.txt"));
         EXPECT_TRUE(report.open(QIODevice::WriteOnly));
         report.write(kReport);
         return QStringList{report.fileName(), target};
     },
     ReadOnlyTarget},
    // One database per subnet, named after the target: the first subnet's ("HS") is refused, and no other is
    // written.
    {"ImportUef",
     [](const QString &folder, const QString &target) {
         return QStringList{Copied(QStringLiteral(TAVORLIN_FUZZ_SEEDS_DIR "/corpus/uef/messages.uef"), folder,
                                   QStringLiteral("car.uef")),
                            target};
     },
     [](const QString &target, const QString &written) {
         return WriteRefused(target, written) +
                QStringLiteral("db-import: the databases of %1 could not be generated\n").arg(target);
     },
     "target_HS.mdb"},
    {"ImportLdf",
     [](const QString &folder, const QString &target) {
         return QStringList{Copied(QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/ldfparser__lin21.ldf"), folder,
                                   QStringLiteral("lin.ldf")),
                            target};
     },
     ReadOnlyTarget},
    {"Convert",
     [](const QString &folder, const QString &target) {
         const QString old = folder + QStringLiteral("/old.mdb");
         SignalDatabaseBuilder db(old, {}, DatabaseSchema::AllChannel);
         db.Rows("DataTypes", "DataTypeID Description", {{10, "Intel"}})
             .Rows("CommandId", "MsgId ChannelNo ECANFLAG MsgName Acronym PrmMapId DataCount EmbeddedIdFlag DiagFlag RTR_bit",
                   {{0x120, 2, 0, "Cabin", "", 1, 8, 0, 0, 0}})
             .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 7}})
             .Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{7, "Fan", 8, 2}});
         return QStringList{QStringLiteral("--convert"), old, QStringLiteral("2=") + target};
     },
     WriteRefused},
    {"Merge",
     [](const QString &folder, const QString &target) {
         return QStringList{QStringLiteral("--merge"), target,
                            Copied(testing_support::BuiltTemplateFolder() + QStringLiteral("/VXembid_Int.mdb"),
                                   folder, QStringLiteral("src.mdb"))};
     },
     WriteRefused},
};

struct RightsCase {
    const char *name;
    bool theOthers; // the file is the super-user's, not the running user's
    mode_t mode;
};

const RightsCase kCases[] = {{"OwnReadOnly", false, 0444}, {"OthersReadable", true, 0644}};

class DbImportRights : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(DbImportRights, EveryWriterRefusesSaysWhyAndKeepsTheFile)
{
    const WriterRun &w = kRuns[std::get<0>(GetParam())];
    const RightsCase &c = kCases[std::get<1>(GetParam())];
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test does not run as the super-user: no other user's ids to take";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_EQ(::chmod(platform::NativePath(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::mkdir(platform::NativePath(shared).constData(), 0777), 0);
    ASSERT_EQ(::chmod(platform::NativePath(shared).constData(), 0777), 0);
    const QString target = shared + QStringLiteral("/target.mdb");
    const QString written = shared + QLatin1Char('/') + QLatin1String(w.written);
    {
        QFile f(written);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the earlier file of its owner\r\n");
    }
    if (!c.theOthers) {
        ASSERT_EQ(::chown(platform::NativePath(written).constData(), other_user::kUser, other_user::kGroup), 0);
    }
    ASSERT_EQ(::chmod(platform::NativePath(written).constData(), c.mode), 0);
    const QStringList args = w.arguments(dir.path(), target);
    const auto before = path_shapes::TreeUnder(shared, true);

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVORLIN_TEMPLATE_FOLDER"), testing_support::BuiltTemplateFolder());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(dir.path());
    run.setChildProcessModifier([] {
        if (!other_user::DropToOtherUser())
            ::_exit(other_user::kNotDropped);
    });
    run.start(QStringLiteral(TAVORLIN_DB_IMPORT), args);
    ASSERT_TRUE(run.waitForStarted(-1));
    ASSERT_TRUE(run.waitForFinished(-1));
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    if (run.exitCode() == other_user::kNotDropped)
        GTEST_SKIP() << "the machine does not let the test take another user's ids (setresuid)";
    const QString said = QString::fromUtf8(run.readAllStandardError());
    EXPECT_EQ(run.exitCode(), 1) << said.toStdString();
    EXPECT_EQ(said, w.said(target, written)) << w.name << " on " << c.name;
    EXPECT_EQ(path_shapes::TreeUnder(shared, true), before)
        << w.name << " on " << c.name << path_shapes::Shown(path_shapes::TreeUnder(shared, true));
}

INSTANTIATE_TEST_SUITE_P(Writers, DbImportRights,
                         testing::Combine(testing::Range(0, int(std::size(kRuns))),
                                          testing::Range(0, int(std::size(kCases)))),
                         [](const testing::TestParamInfo<std::tuple<int, int>> &info) {
                             return std::string(kRuns[std::get<0>(info.param)].name) + "_" +
                                    kCases[std::get<1>(info.param)].name;
                         });

} // namespace
