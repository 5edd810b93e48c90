// The folder part of this system's paths, and where the program's file dialog opens when its caller names no
// folder: where the last dialog worked.
#include "TestMain.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "framework/ui/controls/FolderDialog.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(FolderOfPath, CutsBeforeTheLastSlashOfThisSystemsPaths)
{
    struct Case {
        const char *path, *folder;
    } cases[] = {{"/home/user/cfg/run.xml", "/home/user/cfg"},
                 {"/run.xml", ""},
                 {"cfg/run.xml", "cfg"},
                 {"/home/user/", "/home/user"},
                 {"C:\\Data/cfg\\run.xml", "C:\\Data/cfg"},
                 {"D:\\old/run.xml", "D:\\old"}};
    for (const Case &c : cases)
        EXPECT_EQ(CTavorlinAppCore::GetFolderOfPath(QLatin1String(c.path)), QLatin1String(c.folder)) << c.path;
}

// The folder the dialog shows when it opens for a request with this start folder.
QString OpenedFolder(const QString &startFolder)
{
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (CFolderDialog *d = CFolderDialog::Current()) {
            shown = QDir(d->directory()).absolutePath();
            d->reject();
        }
    });
    FileRequest req;
    req.bOpen = true;
    req.strDefaultExtension = QStringLiteral("xml");
    req.strFilter = QStringLiteral("Configuration File (*.xml)|*.xml||");
    req.strStartFolder = startFolder;
    FileAnswer answer;
    EXPECT_FALSE(ChooseFile(req, &answer));
    return shown;
}

TEST(FileDialogStart, ARequestWithoutFolderOpensWhereTheLastDialogWorked)
{
    QTemporaryDir last, asked;
    ASSERT_TRUE(last.isValid() && asked.isValid());
    SetFileChooser(nullptr); // the program's own dialog
    TheApp().m_strLastFolder = last.path();
    EXPECT_EQ(OpenedFolder(QString()), QDir(last.path()).absolutePath());
    EXPECT_EQ(OpenedFolder(QStringLiteral(" ")), QDir(last.path()).absolutePath());
    EXPECT_EQ(OpenedFolder(asked.path()), QDir(asked.path()).absolutePath()) << "a named folder comes first";
    TheApp().m_strLastFolder.clear();
}

} // namespace
