/*
 * Checks the file-name rules as plain functions and then the dialog that applies them. The rule
 * tests feed strings to the functions and compare the results, so they need no window and no file.
 * Most dialog tests create a temporary folder, point a CFolderDialog at it, show it, fill the name
 * field and call accept(). The outcome is read from result(), the dialog's visibility, the field's
 * text and GetPathName(). Questions and errors go to testing_support::Messages(), which records
 * them and hands out queued answers, so an answer has to be queued before the accept() that asks
 * for it.
 */
#include "TestMain.h"

#include "framework/controls/FileNameRules.h"
#include "framework/ui/controls/FolderDialog.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace framework;

namespace {
// Pairs of display text and pattern, separated by bars and closed by an empty pair. The CSV type
// is the second pair, so the tests that want it call SelectFileType(1), and index 0 is the TXT
// type.
const QString kFilter = QStringLiteral("Text or ASCII Files (*.TXT)|*.TXT|Data Files (*.CSV)|*.CSV||");
}

TEST(FileNameRules, SaveCompletionTable)
{
    // The typed extension part is cut and put in lower case first, and the type's extension is
    // added only if it differs from what is left. With the CSV type "log.TXT" becomes "log.txt",
    // which does not end in ".csv", so the result is "log.txt.csv". "log.CSV" becomes "log.csv"
    // and already matches.
    struct Case {
        const char *typed;
        const char *type;
        const char *want;
    } cases[] = {
        {"log", "Data Files (*.CSV)", "log.csv"},
        {"log.TXT", "Data Files (*.CSV)", "log.txt.csv"},
        {"log.CSV", "Data Files (*.CSV)", "log.csv"},
        {"a.b.Csv", "Data Files (*.CSV)", "a.b.csv"},
        {"log.Text", "Text or ASCII Files (*.TXT)", "log.tex.txt"}, // the extension part keeps four characters
        {"x", "All Files (*.*)", "x"},                              // an all-files entry adds no extension
        {"x.DAT", "All Files (*.*)", "x.dat"},
        {"x", "Logs (*.lo)", "x.lo"},
    };
    // EXPECT lets the loop go on after a failing row, and the streamed name tells which row it
    // was.
    for (const Case &c : cases)
        EXPECT_EQ(CompleteSaveName(QString::fromLatin1(c.typed), QString::fromLatin1(c.type)),
                  QString::fromLatin1(c.want))
            << c.typed;
    EXPECT_EQ(FileTypeExtension("Data Files (*.CSV)"), "csv");
    // The dot belongs to the folder "dir.d", not to the name after the slash, so there is no
    // extension to report.
    EXPECT_EQ(ReportedExtension("dir.d/name"), "");
    // The reported extension keeps its case, unlike the one taken from a file type, which comes
    // back in lower case.
    EXPECT_EQ(ReportedExtension("name.TxT"), "TxT");
    EXPECT_EQ(LowerCaseExtensionPart("Log.CSV"), "Log.csv");
    EXPECT_EQ(LowerCaseExtensionPart("Log"), "Log");
    EXPECT_EQ(LowerCaseExtensionPart(".CSV"), ".csv"); // a name that is all extension part
    EXPECT_EQ(LowerCaseExtensionPart("Log.TEXT"), "Log.tex"); // the extension part keeps four characters
    EXPECT_EQ(FileTypeExtension("Logs (*.L_G)"), "l_g");      // an underscore belongs to the extension
}

TEST(FileNameRules, RefusedCharactersTable)
{
    // The last name is x\y|z. A backslash alone is accepted, as "x\ok.txt" below shows, so it is
    // the bar after it that gets this name refused.
    const char *refused[] = {"a*b", "a:b", "a\"b", "a?b", "a<b", "a>b", "a[b", "a]b", "a|b", "x\\y|z"};
    for (const char *n : refused)
        EXPECT_TRUE(IsRefusedFileName(QString::fromLatin1(n))) << n;
    // "dir[1]/name.txt" passes although "a[b" is refused: brackets in the folder part do not count
    // against the name.
    const char *passed[] = {"a b.txt", "a-b_c.csv", "(1).txt", "dir[1]/name.txt", "x\\ok.txt"};
    for (const char *n : passed)
        EXPECT_FALSE(IsRefusedFileName(QString::fromLatin1(n))) << n;
    // A name is only an extension when it is a dot followed by either of the two given extensions,
    // compared without regard to case. ".txt" matches the third argument here even though the
    // second is empty.
    EXPECT_TRUE(IsOnlyExtension(".CSV", "CSV", "txt"));
    EXPECT_TRUE(IsOnlyExtension(".txt", "", "TXT"));
    EXPECT_FALSE(IsOnlyExtension("a.csv", "csv", "txt"));
}

TEST(FileNameRules, FilterParsing)
{
    const QList<FileTypeEntry> e = ParseFileTypeFilter(kFilter);
    // Also proves that the closing bars add no third entry. ASSERT is needed because e[1] is read
    // next.
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[1].display, "Data Files (*.CSV)");
    EXPECT_EQ(e[1].pattern, "*.CSV");
    EXPECT_TRUE(ParseFileTypeFilter("").isEmpty());
    // Only a pair with both texts empty ends the list: a pattern without a display text is still an entry.
    const QList<FileTypeEntry> untitled = ParseFileTypeFilter("|*.log|Text|*.txt||");
    // The text splits into ("", "*.log"), ("Text", "*.txt") and ("", ""), and the last pair ends
    // the list, which leaves two entries.
    ASSERT_EQ(untitled.size(), 2);
    EXPECT_EQ(untitled[0].display, "");
    EXPECT_EQ(untitled[0].pattern, "*.log");
    EXPECT_EQ(untitled[1].pattern, "*.txt");
}

namespace {
// The folder and its contents are removed when the fixture goes. The tests declare it before the
// dialog, so the dialog is destroyed first.
struct DialogFixture {
    QTemporaryDir dir;
    // Creates a one-byte file. Its folder must exist already, since QFile does not create folders.
    // A failing ASSERT leaves only this helper, not the test that called it.
    void Touch(const QString &name)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};
} // namespace

TEST(FolderDialog, SaveCompletesTheNameWithTheSelectedType)
{
    DialogFixture fx;
    // The first argument chooses between opening (true) and saving (false). The default extension
    // "txt" differs from the type selected below on purpose: the result shows that the selected
    // type decides.
    CFolderDialog dlg(false, "txt", "", OFN_OVERWRITEPROMPT, kFilter);
    dlg.setDirectory(fx.dir.path());
    dlg.show();
    dlg.SelectFileType(1);
    EXPECT_EQ(dlg.SelectedFileTypeText(), "Data Files (*.CSV)");
    dlg.FileNameEdit()->setText("log.TXT");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The completed name is written back to the field, so the user sees the name that is really
    // used.
    EXPECT_EQ(dlg.FileNameEdit()->text(), "log.txt.csv");
    EXPECT_EQ(dlg.GetPathName(), fx.dir.filePath("log.txt.csv"));
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST(FolderDialog, SaveRefusesBracketsAndBareExtensionsSilently)
{
    DialogFixture fx;
    CFolderDialog dlg(false, "txt", "", OFN_OVERWRITEPROMPT, kFilter);
    dlg.setDirectory(fx.dir.path());
    dlg.show();
    dlg.SelectFileType(1);
    // Without the brackets this name would be completed to a valid one, so they alone keep the
    // dialog open.
    dlg.FileNameEdit()->setText("log[1]");
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    // This is the selected type's extension with nothing in front of it, the case
    // IsOnlyExtension() detects.
    dlg.FileNameEdit()->setText(".csv");
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST(FolderDialog, SaveAsksBeforeOverwriting)
{
    DialogFixture fx;
    fx.Touch("log.csv");
    CFolderDialog dlg(false, "txt", "", OFN_OVERWRITEPROMPT, kFilter);
    dlg.setDirectory(fx.dir.path());
    dlg.show();
    dlg.SelectFileType(1);
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    // The name is completed before the disk is checked: "log" becomes "log.csv", which is the file
    // that exists. Checking the bare name would find nothing and ask nothing.
    dlg.FileNameEdit()->setText("log");
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(testing_support::Messages().LastText(),
              "File with this name already exists. Do you want to overwrite existing file?");
    // The mask leaves only the button bits, so other flags in the request do not disturb the
    // comparison.
    EXPECT_EQ(testing_support::Messages().Requests().last().flags & platform::MsgButtonMask,
              unsigned(platform::MsgYesNo));
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    // The same dialog is accepted again without retyping: a No must leave it usable, and a Yes
    // must then close it.
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.GetFileName(), "log.csv");
}

TEST(FolderDialog, SaveKeepingTheTypedExtensionStillLowerCasesItInTheChosenName)
{
    // The field keeps what was typed, but the name handed back has its extension part in lower case.
    DialogFixture fx;
    // With OFN_KEEPTYPEDEXTENSION the selected CSV type adds nothing to "Errors.LOG". Without the
    // flag the name would become "Errors.log.csv".
    CFolderDialog dlg(false, "txt", "", OFN_OVERWRITEPROMPT | OFN_KEEPTYPEDEXTENSION, kFilter);
    dlg.setDirectory(fx.dir.path());
    dlg.show();
    dlg.SelectFileType(1);
    dlg.FileNameEdit()->setText("Errors.LOG");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.FileNameEdit()->text(), "Errors.LOG");
    EXPECT_EQ(dlg.GetFileName(), "Errors.log");
    EXPECT_EQ(dlg.GetPathName(), fx.dir.filePath("Errors.log"));
}

TEST(FolderDialog, OpenRefusesAMissingFileAndKeepsTheTypedExtension)
{
    DialogFixture fx;
    // The upper-case extension matters where file names are case-sensitive: a lower-cased name
    // would not be found there.
    fx.Touch("data.CSV");
    CFolderDialog dlg(true, "csv", "", OFN_HIDEREADONLY, kFilter);
    dlg.setDirectory(fx.dir.path());
    dlg.show();
    dlg.FileNameEdit()->setText("nothing.csv");
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(testing_support::Messages().LastText(), "File Could not be found");
    dlg.FileNameEdit()->setText("data.CSV");
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.GetPathName(), fx.dir.filePath("data.CSV"));
}

TEST(FolderDialog, OpenCompletesABareNameWithTheSelectedTypeAndRefusesBracketsSilently)
{
    DialogFixture fx;
    // Both files exist, so a wrong choice of extension would still open something. Only the
    // returned name shows that the selected CSV type wins over the default "txt".
    fx.Touch("data.csv");
    fx.Touch("data.txt");
    fx.Touch("log[1].txt");
    {
        CFolderDialog dlg(true, "txt", "", OFN_HIDEREADONLY, kFilter);
        dlg.setDirectory(fx.dir.path());
        dlg.show();
        dlg.SelectFileType(1);
        dlg.FileNameEdit()->setText("data");
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.FileNameEdit()->text(), "data.csv");
        EXPECT_EQ(dlg.GetPathName(), fx.dir.filePath("data.csv"));
        EXPECT_EQ(dlg.GetFileName(), "data.csv");
    }
    {
        // The file is there: only its name's brackets keep the dialog open, and nothing is said.
        CFolderDialog dlg(true, "txt", "", OFN_HIDEREADONLY, kFilter);
        dlg.setDirectory(fx.dir.path());
        dlg.show();
        dlg.FileNameEdit()->setText("log[1].txt");
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(dlg.GetPathName().isEmpty());
    }
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST(FolderDialog, EmptyFieldWithAFolderSelectedOpensTheFolder)
{
    DialogFixture fx;
    ASSERT_TRUE(QDir(fx.dir.path()).mkdir("sub"));
    CFolderDialog dlg(true, "csv", "", OFN_HIDEREADONLY, kFilter);
    dlg.setDirectory(fx.dir.path());
    dlg.show();
    auto *list = dlg.findChild<QAbstractItemView *>("listView");
    ASSERT_TRUE(list);
    auto *model = qobject_cast<QFileSystemModel *>(list->model());
    ASSERT_TRUE(model);
    // QFileSystemModel reads folders in the background, so the entry may not be there right after
    // show(). Selecting an invalid index would select nothing.
    QTRY_VERIFY_WITH_TIMEOUT(model->index(fx.dir.filePath("sub")).isValid(), 5000);
    list->selectionModel()->select(model->index(fx.dir.filePath("sub")), QItemSelectionModel::ClearAndSelect);
    dlg.FileNameEdit()->clear();
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.m_bFolderPicked);
    EXPECT_EQ(QDir(dlg.directory()).absolutePath(), QDir(fx.dir.filePath("sub")).absolutePath());
}

TEST(FolderDialog, FolderModeReturnsTheShownFolderAndCancelLeavesTheString)
{
    DialogFixture fx;
    // A known starting value makes any write by a cancelled dialog visible.
    QString chosen = "unchanged";
    {
        CFolderDialog dlg(&chosen);
        dlg.setDirectory(fx.dir.path());
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "Choose folder");
        EXPECT_EQ(dlg.labelText(QFileDialog::Accept), "Select");
        EXPECT_FALSE(dlg.FileNameEdit()->isVisible());
        dlg.reject();
        EXPECT_EQ(chosen, "unchanged");
    }
    CFolderDialog dlg(&chosen);
    dlg.setDirectory(fx.dir.path());
    dlg.show();
    auto *box = dlg.findChild<QDialogButtonBox *>("buttonBox");
    ASSERT_TRUE(box);
    // The button keeps its standard role Open and only its label changes, so it is looked up by
    // role.
    QPushButton *ok = box->button(QDialogButtonBox::Open);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "Select");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(chosen, QDir(fx.dir.path()).absolutePath());
    EXPECT_EQ(CFolderDialog::Current(), &dlg);
}

TEST(FolderDialog, EmptyFieldWithAFileSelectedDoesNothingElse)
{
    DialogFixture fx;
    fx.Touch("data.csv");
    CFolderDialog dlg(true, "csv", "", OFN_HIDEREADONLY, kFilter);
    dlg.setDirectory(fx.dir.path());
    dlg.show();
    auto *list = dlg.findChild<QAbstractItemView *>("listView");
    auto *model = qobject_cast<QFileSystemModel *>(list->model());
    QTRY_VERIFY_WITH_TIMEOUT(model->index(fx.dir.filePath("data.csv")).isValid(), 5000);
    list->selectionModel()->select(model->index(fx.dir.filePath("data.csv")), QItemSelectionModel::ClearAndSelect);
    // The field is cleared after the selection because QFileDialog may copy the name of a selected
    // file into it, and a filled field would take another path through accept().
    dlg.FileNameEdit()->clear();
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.m_bFolderPicked);
    EXPECT_EQ(QDir(dlg.directory()).absolutePath(), QDir(fx.dir.path()).absolutePath());
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

// A path typed into the name field is looked up on disk from the folder shown: a file's full or relative path
// opens that file, a folder opens in the dialog (its name is not completed with the type's extension).
TEST(FolderDialog, TypedPathsOfFilesAndFoldersAreFollowed)
{
    DialogFixture fx;
    const QString kDbc = QStringLiteral("DBC Files (*.dbc)|*.dbc||");
    ASSERT_TRUE(QDir(fx.dir.path()).mkpath("start"));
    ASSERT_TRUE(QDir(fx.dir.path()).mkpath("other"));
    // A folder that holds a folder of its own name: the typed one is opened, not the one inside it.
    ASSERT_TRUE(QDir(fx.dir.path()).mkpath("logs/logs"));
    fx.Touch("other/car.dbc");
    const QString start = fx.dir.filePath("start");
    const QString other = QDir(fx.dir.filePath("other")).absolutePath();
    const QString logs = QDir(fx.dir.filePath("logs")).absolutePath();
    // Each row fills either path or folder, depending on whether the dialog closes. Relative names
    // count from "start", so "../other/new" saved with the DBC type gives "new.dbc" in "other".
    struct Case {
        const char *what;
        QString typed;
        bool open;
        bool accepted;
        QString path;    // accepted: the chosen path
        QString folder;  // kept open: the folder shown afterwards
    } cases[] = {
        {"absolute path of a file", other + "/car.dbc", true, true, other + "/car.dbc", QString()},
        {"relative path of a file", "../other/car.dbc", true, true, other + "/car.dbc", QString()},
        {"absolute path, saved", other + "/new.dbc", false, true, other + "/new.dbc", QString()},
        {"relative path without extension, saved", "../other/new", false, true, other + "/new.dbc", QString()},
        {"absolute folder", other, true, false, QString(), other},
        {"relative folder", "../other", true, false, QString(), other},
        {"folder in a save dialog", "../other/", false, false, QString(), other},
        {"relative folder holding its namesake", "../logs", true, false, QString(), logs},
        {"absolute folder holding its namesake, saved", logs, false, false, QString(), logs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The message record outlives the dialog of each row, so it is emptied to make the count
        // below belong to this row.
        testing_support::Messages().Clear();
        CFolderDialog dlg(c.open, "dbc", "", OFN_HIDEREADONLY, kDbc);
        dlg.setDirectory(start);
        dlg.show();
        dlg.FileNameEdit()->setText(c.typed);
        dlg.accept();
        EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString() << " in " << dlg.directory().absolutePath().toStdString() << " field " << dlg.FileNameEdit()->text().toStdString();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dlg.GetPathName(), c.path);
        } else {
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(QDir(dlg.directory()).absolutePath(), c.folder);
            // Following a folder empties the field. A path left there would be looked up again,
            // from the new folder, on the next accept.
            EXPECT_TRUE(dlg.FileNameEdit()->text().isEmpty()) << dlg.FileNameEdit()->text().toStdString();
        }
    }
}

// A file type without a pattern of its own ("Text Files (*.rft)||") filters by the pattern its text names and
// shows that text alone.
TEST(FolderDialog, AFileTypeWithoutPatternShowsItsTextAlone)
{
    CFolderDialog dlg(false, "rft", "*.rft", OFN_HIDEREADONLY, QStringLiteral("Text Files (*.rft)||"));
    // The pair has an empty pattern but a display text, so it does not end the list. The pattern
    // in the parentheses is enough for Qt, and nothing is appended to the text.
    EXPECT_EQ(dlg.nameFilters(), QStringList{"Text Files (*.rft)"});
    EXPECT_EQ(dlg.SelectedFileTypeText(), "Text Files (*.rft)");
}
