// The message of a log that could not be opened: a read-only file, or the read-only folder of a file still to be
// made, is named as read-only; anything else keeps the general message (string 17).
#include "TestMain.h"

#include "framework/LogOpenFailure.h"
#include "platform/MessageService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr QFileDevice::Permissions kReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kReadOnlyFolder = kReadOnly | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                                     QFileDevice::ExeGroup | QFileDevice::ExeOther;

TEST(LogOpenFailure, AReadOnlyFileOrFolderIsToldAsReadOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString kept = folder + QStringLiteral("/kept.log");
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString fresh = folder + QStringLiteral("/new.log");

    // Writable file and folder: the general message.
    EXPECT_EQ(LogReadOnlyText(kept), QString());
    EXPECT_EQ(LogReadOnlyText(fresh), QString());
    EXPECT_EQ(LogReadOnlyText(QString()), QString());

    ASSERT_TRUE(QFile::setPermissions(kept, kReadOnly));
    EXPECT_EQ(LogReadOnlyText(kept),
              QStringLiteral("Could not open the selected log file %1: the file is read-only.").arg(kept));
    // A new file in a writable folder is not read-only because another file there is.
    EXPECT_EQ(LogReadOnlyText(fresh), QString());

    ASSERT_TRUE(QFile::setPermissions(folder, kReadOnlyFolder));
    EXPECT_EQ(LogReadOnlyText(fresh),
              QStringLiteral("Could not open the selected log file %1: its folder %2 is read-only.").arg(fresh, folder));
    // A file that is there and writable is not read-only because its folder is.
    ASSERT_TRUE(QFile::setPermissions(kept, kReadOnly | QFileDevice::WriteOwner));
    EXPECT_EQ(LogReadOnlyText(kept), QString());
    // A folder that is no folder (a path under a missing one): the general message.
    EXPECT_EQ(LogReadOnlyText(folder + QStringLiteral("/missing/new.log")), QString());

    testing_support::Messages().Clear();
    ShowLogOpenFailure(fresh, platform::MsgOk | platform::MsgIconWarning);
    ShowLogOpenFailure(kept, platform::MsgOk);
    EXPECT_EQ(testing_support::Messages().Texts(),
              (QStringList{QStringLiteral("Could not open the selected log file %1: its folder %2 is read-only.")
                               .arg(fresh, folder),
                           QStringLiteral("Could not open the selected log file. The file may be in use.")}));
    EXPECT_EQ(testing_support::Messages().Ids().value(1), 17u);
    // Each box with the flags its caller gives (the signal log's has the warning icon).
    ASSERT_EQ(testing_support::Messages().Requests().size(), 2);
    EXPECT_EQ(testing_support::Messages().Requests()[0].flags, platform::MsgOk | platform::MsgIconWarning);
    EXPECT_EQ(testing_support::Messages().Requests()[1].flags, unsigned(platform::MsgOk));
    ASSERT_TRUE(QFile::setPermissions(folder, kReadOnlyFolder | QFileDevice::WriteOwner | QFileDevice::WriteUser));
}

} // namespace
