// The fixtures' temporary folder: made, or the fixture stops with the reason.
#include "CheckedTempDir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(CheckedTempDir, AFolderThatCannotBeMadeStopsWithItsReason)
{
    const diag_test::CheckedTempDir parent;
    ASSERT_TRUE(QFileInfo(parent.path()).isDir());
    // A file where the folder's parent should be: no folder can be made under it.
    QFile blocker(parent.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        diag_test::CheckedTempDir child(parent.filePath(QStringLiteral("blocker/x-XXXXXX")));
        ADD_FAILURE() << "made " << child.path().toStdString();
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(std::string(e.what()).rfind("the temporary folder could not be made: ", 0), 0u) << e.what();
    }
}
