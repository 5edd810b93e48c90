// The folder part of this system's paths, and where the program's file dialog opens when its caller names no
// folder: where the last dialog worked.
#include "TestMain.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "framework/ui/controls/FolderDialog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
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

// What the program's file dialog answers when the user types names into it and takes them.
FileAnswer TypedAndTaken(const QString &folder, const QString &typed, bool several, bool *accepted)
{
    QTimer::singleShot(0, [typed] {
        if (CFolderDialog *d = CFolderDialog::Current()) {
            if (auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(typed);
            d->accept();
            if (d->isVisible())
                d->reject(); // the names were refused: the test sees no answer
        }
    });
    FileRequest req;
    req.bOpen = true;
    req.strDefaultExtension = QStringLiteral("xml");
    req.strFilter = QStringLiteral("Configuration File (*.xml)|*.xml||");
    req.strStartFolder = folder;
    req.nFlags = several ? uint32_t(OFN_ALLOWMULTISELECT) : 0u;
    FileAnswer answer;
    *accepted = ChooseFile(req, &answer);
    return answer;
}

TEST(FileDialogStart, TheAnswerNamesThePathTheFileAndEveryPathChosen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = QDir(dir.path()).absoluteFilePath(QStringLiteral("a.xml"));
    const QString b = QDir(dir.path()).absoluteFilePath(QStringLiteral("b.xml"));
    for (const QString &path : {a, b}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SetFileChooser(nullptr); // the program's own dialog
    bool accepted = false;
    const FileAnswer one = TypedAndTaken(dir.path(), QStringLiteral("b.xml"), false, &accepted);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(one.strPathName, b);
    EXPECT_EQ(one.strFileName, QStringLiteral("b.xml"));
    EXPECT_EQ(one.astrPathNames, QStringList{b});
    const FileAnswer two = TypedAndTaken(dir.path(), QStringLiteral("\"a.xml\" \"b.xml\""), true, &accepted);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(two.strPathName, a);
    EXPECT_EQ(two.strFileName, QStringLiteral("a.xml"));
    EXPECT_EQ(two.astrPathNames, (QStringList{a, b}));
}

} // namespace
