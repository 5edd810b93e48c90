// The program's writers in a folder everyone may write, run by a user who may not open the target for writing
// (its own 0444 file, another user's 0644 file) or whose replacement could not stay the other user's (a 0666
// file of another user): each write is refused and the target stays as it was, bytes, mode and owner, with nothing
// of the writer's left beside it. The system's own open for writing by that user is the oracle. Run as another
// user; skipped with the reason where the machine gives none.
#include "app/TavorlinApp.h"
#include "config/XMLUtility.h"
#include "database/DatabaseFiles.h"
#include "database/convert/MergeWorker.h"
#include "database/import/VectorHeadlessImport.h"
#include "platform/PrivateProfile.h"
#include "platform/WriteTarget.h"

#include "OtherUser.h"
#include "PathShapes.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "WriteTargetKinds.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using write_target_test::ReadAll;
using write_target_test::WriteAll;

struct RightsWriter {
    const char *name;
    const char *suffix;
    std::function<bool(const QString &target, const QString &database)> write;
};

std::vector<RightsWriter> RightsWriters()
{
    return {
        {"Merge", "mdb",
         [](const QString &target, const QString &database) {
             return MergeDatabaseThreadProc({database}, target, nullptr) == MergeOutcome::Merged;
         }},
        {"TemplateCopy", "mdb",
         [](const QString &target, const QString &) {
             return CopyTemplateDatabase(TheApp().TemplateFolder(), QStringLiteral("VXembid_Int.mdb"), target) ==
                    TemplateCopy::Copied;
         }},
        {"Configuration", "xml",
         [](const QString &target, const QString &) {
             CXMLUtility xml;
             return xml.CreateNewDocument() && xml.SaveDocument(target);
         }},
        {"SettingsIni", "ini",
         [](const QString &target, const QString &) {
             return platform::WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("V"),
                                                        target);
         }},
    };
}

struct RightsCase {
    const char *name;
    bool theOthers;
    mode_t mode;
};

const RightsCase kCases[] = {{"OwnReadOnly", false, 0444}, {"OthersReadable", true, 0644}, {"OthersWritable", true, 0666}};

class WriterRightsTable : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(WriterRightsTable, ATargetTheUserMayNotReplaceStaysAsItWas)
{
    const RightsWriter writer = RightsWriters()[size_t(std::get<0>(GetParam()))];
    const RightsCase &c = kCases[std::get<1>(GetParam())];
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(platform::NativePath(dir.path()).constData(), 0755), 0);
    // A database the other user may read, as the merge's source.
    const QString database = dir.filePath(QStringLiteral("source.mdb"));
    QString error;
    ASSERT_EQ(RunHeadlessImport(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/others/aa.dbc"), database, &error), 1)
        << error.toStdString();
    ASSERT_EQ(::chmod(platform::NativePath(database).constData(), 0644), 0);
    const QString folder = dir.filePath(QStringLiteral("shared"));
    ASSERT_EQ(::mkdir(platform::NativePath(folder).constData(), 0777), 0);
    ASSERT_EQ(::chmod(platform::NativePath(folder).constData(), 0777), 0);
    const QString target = folder + QStringLiteral("/target.") + QLatin1String(writer.suffix);
    ASSERT_TRUE(WriteAll(target, QByteArrayLiteral("the earlier file of its owner\r\n")));
    if (!c.theOthers) {
        ASSERT_EQ(::chown(platform::NativePath(target).constData(), other_user::kUser, other_user::kGroup), 0);
    }
    ASSERT_EQ(::chmod(platform::NativePath(target).constData(), c.mode), 0);
    const auto before = path_shapes::TreeUnder(folder, true);

    int result = -1;
    std::string skip;
    const bool ran = other_user::RunAsOtherUser(
        [&] {
            const int handle = ::open(platform::NativePath(target).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            const int opens = handle >= 0 ? 10 : 0;
            if (handle >= 0)
                ::close(handle);
            testing_support::Messages().SetFallback(platform::AnswerYes);
            return opens + (writer.write(target, database) ? 1 : 0);
        },
        &result, &skip);
    if (!ran)
        GTEST_SKIP() << skip;
    EXPECT_EQ(result / 10, c.mode == 0666 ? 1 : 0) << "the system's own open for writing by that user";
    EXPECT_EQ(result % 10, 0) << writer.name << " said it wrote " << c.name;
    EXPECT_EQ(path_shapes::TreeUnder(folder, true), before)
        << writer.name << " on " << c.name << path_shapes::Shown(path_shapes::TreeUnder(folder, true));
}

INSTANTIATE_TEST_SUITE_P(ProgramWriters, WriterRightsTable,
                         testing::Combine(testing::Range(0, int(RightsWriters().size())),
                                          testing::Range(0, int(std::size(kCases)))),
                         [](const testing::TestParamInfo<std::tuple<int, int>> &info) {
                             return std::string(RightsWriters()[size_t(std::get<0>(info.param))].name) + "_" +
                                    kCases[std::get<1>(info.param)].name;
                         });

} // namespace
