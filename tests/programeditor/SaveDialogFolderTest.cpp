// Where the editor's own save dialog opens when it is given no folder: not simply where the editor was started.
#include "ui/StvDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kFilter = QStringLiteral("Program Source Files (*.PSF)|*.PSF");

// Shows the save dialog with the name given; act drives it; returns the folder it opened in.
QString OpenedIn(const QString &initialName, const std::function<void(QFileDialog *)> &act = {})
{
    QString folder;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        folder = QDir(dialog->directory()).absolutePath();
        if (act)
            act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    PlatformFileDialog().AskSaveFileName(nullptr, initialName, kFilter);
    return folder;
}

void Touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(SaveDialogFolder, ANewFileOpensInTheDocumentsFolderThenWhereTheLastOneWasChosen)
{
    QTemporaryDir dir;
    const QString started = dir.filePath(QStringLiteral("started"));
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(started));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Documents")));
    const QString oldCurrent = QDir::currentPath();
    const QByteArray oldHome = qgetenv("HOME");
    ASSERT_TRUE(QDir::setCurrent(started));
    qputenv("HOME", home.toLocal8Bit());

    // The folder the editor was started from holds no program source (other files and a folder of that pattern
    // do not count): the user's documents folder.
    Touch(started + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(QDir().mkpath(started + QStringLiteral("/old.PSF.d/x.psf")));
    ASSERT_TRUE(QDir().mkpath(started + QStringLiteral("/folder.psf")));
    EXPECT_EQ(OpenedIn(QString()), QDir(home + QStringLiteral("/Documents")).absolutePath());
    // It holds one (in any case): there.
    Touch(started + QStringLiteral("/old.psf"));
    EXPECT_EQ(OpenedIn(QString()), QDir(started).absolutePath());
    // A name with its folder opens in that folder.
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    EXPECT_EQ(OpenedIn(elsewhere + QStringLiteral("/a.psf")), QDir(elsewhere).absolutePath());

    // A name chosen in one: the next dialog without a folder opens where it was chosen.
    const QString chosenFolder = dir.filePath(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(chosenFolder));
    OpenedIn(QString(), [&](QFileDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(chosenFolder + QStringLiteral("/b.psf"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(OpenedIn(QString()), QDir(chosenFolder).absolutePath());
    // That folder gone, the next one opens as if none had been chosen.
    ASSERT_TRUE(QDir(chosenFolder).removeRecursively());
    EXPECT_EQ(OpenedIn(QString()), QDir(started).absolutePath());

    QDir::setCurrent(oldCurrent);
    qputenv("HOME", oldHome);
}
