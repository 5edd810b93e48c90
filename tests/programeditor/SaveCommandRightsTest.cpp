// Every command of the editor that writes a file, given as a user gives it: the menu item, the key or the window's
// close; the platform's own file dialog with the name typed into it and Return pressed; every question answered
// Yes by a click on its Yes button. Run by an ordinary user in a folder everyone may write, over the user's own
// 0444 file and over another user's 0644 file, each command refuses, tells why, leaves the file as it was (bytes,
// mode, owner, nothing beside it) and the window as it was: the file it names, its title and the text typed into
// the code box (still unsaved, the node's code in the program source). The commands of the table: Save (onto the
// opened file), Save As (of a new and of the opened source), Build's save of a new program source, Build's C
// source, and the save question of New, Open, Exit and the window's close. Each command runs in a process of its
// own (a fresh run of this test program) that drops to another user's ids; skipped with the reason where the
// machine gives none.
#include "EditorWindowFixture.h"
#include "OtherUser.h"
#include "PathShapes.h"
#include "ProgramEditorFiles.h"
#include "QueuedKeyPress.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

const QString kWriteError = QStringLiteral("File write error!|Please restart the application!");
const QString kSaveQuestion = QStringLiteral("Save Dialog|Do you wish to save data?");
const QString kBuildQuestion =
    QStringLiteral("Save As|Program source code must be saved to a file before compiling\nDo you wish to do this now?");

QString Overwrite(const QString &path)
{
    return QStringLiteral("Save As|") + path + QStringLiteral("\nThis file already exists\n\nReplace existing file?");
}

// The window's own dialogs answered as a user answers them, each once it waits for input: a file dialog has the
// next name typed into its name field and Return pressed; a message box its Yes button clicked, or its OK one.
// Input goes through the window system's queue.
class UserAnswers : public QObject
{
public:
    explicit UserAnswers(const QStringList &names) : m_names(names)
    {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { OnIdle(); });
    }
    QStringList dialogs; // "title: name filters: name offered" of each file dialog, in their order
    QStringList boxes;   // "title|text" of each message box, in its order
    int Left() const { return int(m_names.size()); }

private:
    void OnIdle()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal->windowHandle() == nullptr || modal == m_answered)
            return;
        m_answered = modal;
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            dialogs << dialog->windowTitle() + QStringLiteral(": ") + dialog->nameFilters().join(QLatin1Char(',')) +
                           QStringLiteral(": ") + (edit != nullptr ? edit->text() : QStringLiteral("no name field"));
            if (m_names.isEmpty() || edit == nullptr) {
                testing_support::QueueKeyPress(dialog->windowHandle(), Qt::Key_Escape, QStringLiteral("\x1b"));
                return;
            }
            edit->setFocus();
            edit->setText(m_names.takeFirst());
            testing_support::QueueKeyPress(dialog->windowHandle(), Qt::Key_Return, QStringLiteral("\r"));
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            QAbstractButton *button = box->button(QMessageBox::Yes);
            if (button == nullptr)
                button = box->button(QMessageBox::Ok);
            if (button != nullptr)
                testing_support::QueueClick(box->windowHandle(), button->mapTo(box, button->rect().center()));
        } else if (auto *other = qobject_cast<QDialog *>(modal)) {
            dialogs << QStringLiteral("unexpected: ") + other->windowTitle();
            other->done(QDialog::Rejected);
        }
    }

    QStringList m_names;
    QPointer<QWidget> m_answered;
};

enum class Start { New, Opened, OwnSourceOpened };

struct SaveCommand {
    const char *name;
    const char *file; // the target's name in the shared folder
    bool cSource;     // the target is the build's C source (the installation's FCompFileName)
    Start start;      // a new program source, the target opened, or a program source of the user's own opened
    std::function<void(StvMainFrm &)> give;
    // Every text the command shows, in its order, and the titles of its file dialogs.
    std::function<QStringList(const QString &target)> told;
    QStringList dialogs;
};

void Trigger(QAction *item)
{
    item->trigger();
}

std::vector<SaveCommand> SaveCommands()
{
    const QString saveAs = QStringLiteral("Save As: Program Source Files (*.PSF): ");
    return {
        {"Save", "prog.psf", false, Start::Opened, [](StvMainFrm &w) { Trigger(w.mnuSavePSF); },
         [](const QString &) { return QStringList{kWriteError}; }, {}},
        {"SaveAs", "prog.psf", false, Start::New, [](StvMainFrm &w) { Trigger(w.mnuSaveAsPSF); },
         [](const QString &path) { return QStringList{Overwrite(path), kWriteError}; }, {saveAs}},
        {"SaveAsOfTheOpenedFile", "prog.psf", false, Start::Opened, [](StvMainFrm &w) { Trigger(w.mnuSaveAsPSF); },
         [](const QString &path) { return QStringList{Overwrite(path), kWriteError}; },
         {saveAs + QStringLiteral("prog.psf")}},
        {"F10BuildSavesFirst", "prog.psf", false, Start::New,
         [](StvMainFrm &w) { QTest::keyClick(w.FuncBody, Qt::Key_F10); },
         [](const QString &path) { return QStringList{kBuildQuestion, Overwrite(path), kWriteError}; }, {saveAs}},
        {"BuildWritesTheCSource", "vxprog.c", true, Start::OwnSourceOpened,
         [](StvMainFrm &w) { Trigger(w.mnuBuildExe); },
         [](const QString &) {
             return QStringList{kBuildQuestion,
                                QStringLiteral("Error|This installation has been corrupted.  Please reinstall the "
                                               "software.")};
         },
         {}},
        {"NewAsksToSave", "prog.psf", false, Start::Opened, [](StvMainFrm &w) { Trigger(w.mnuNewPSF); },
         [](const QString &) { return QStringList{kSaveQuestion, kWriteError}; }, {}},
        {"OpenAsksToSave", "prog.psf", false, Start::Opened, [](StvMainFrm &w) { Trigger(w.mnuOpenPSF); },
         [](const QString &) { return QStringList{kSaveQuestion, kWriteError}; }, {}},
        {"ExitAsksToSave", "prog.psf", false, Start::New, [](StvMainFrm &w) { Trigger(w.mnuExit); },
         [](const QString &path) { return QStringList{kSaveQuestion, Overwrite(path), kWriteError}; }, {saveAs}},
        {"TitleBarCloseAsksToSave", "prog.psf", false, Start::Opened,
         [](StvMainFrm &w) { testing_support::QueueCloseRequest(w.windowHandle()); },
         [](const QString &) { return QStringList{kSaveQuestion, kWriteError}; }, {}},
    };
}

struct RightsCase {
    const char *name;
    bool theOthers; // the file is the super-user's, not the saving user's
    mode_t mode;
};

const RightsCase kCases[] = {{"OwnReadOnly", false, 0444}, {"OthersReadable", true, 0644}};

constexpr char kReportBegin[] = "--- the command's report ---";
constexpr char kReportEnd[] = "--- end of the report ---";
const QString kTyped = QStringLiteral(" typed();");
const QString kEventNode = StvMainFrm::kEventsKey + QLatin1Char('2');

struct RunFiles {
    QString folder, settings, own, target;
};

RunFiles FilesOf(const QString &root, const SaveCommand &command)
{
    return {root + QStringLiteral("/shared"), root + QStringLiteral("/settings"), root + QStringLiteral("/settings/own.psf"),
            root + QStringLiteral("/shared/") + QLatin1String(command.file)};
}

// What the user sees of the window and what it holds: other windows shown, the status text, the file it names,
// its title, the code box, the node's code in the program source, whether the edit is unsaved, whether the
// window is shown.
QStringList WindowState(StvMainFrm &w)
{
    QString code;
    w.Source().GetEventCodeByIndex(1, code);
    // Windows shown besides the editor (a build's output window: a build that went on).
    QStringList others;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != &w && top->isVisible())
            others << top->windowTitle();
    return {others.join(QLatin1Char(',')), w.StatusPanel(2)->text(), w.mLastOpenedFile, w.windowTitle(), w.StatusPanel(1)->text(), w.FuncBody->toPlainText(), code,
            w.FuncBodyChangedFlag ? QStringLiteral("unsaved") : QStringLiteral("saved"),
            w.isVisible() ? QStringLiteral("shown") : QStringLiteral("closed"),
            w.mCurrentNode == w.Node(kEventNode) ? QStringLiteral("node kept") : QStringLiteral("node changed")};
}

class SaveCommandRun : public ::testing::Test
{
};

TEST_F(SaveCommandRun, GivesOneCommandAsTheOtherUser)
{
    const QByteArray row = qgetenv("TAVOCOMP_RIGHTS_ROW");
    if (row.isEmpty())
        GTEST_SKIP() << "run by the rights table only";
    const SaveCommand command = SaveCommands()[size_t(row.toInt())];
    const RunFiles files = FilesOf(QString::fromLocal8Bit(qgetenv("TAVOCOMP_RIGHTS_ROOT")), command);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, files.settings + QStringLiteral("/user"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, files.settings + QStringLiteral("/system"));
    QStringList report;
    if (!other_user::DropToOtherUser()) {
        report << QStringLiteral("not dropped");
    } else {
        // The system's own words for this user's open of the target for writing.
        const int handle = ::open(platform::NativePath(files.target).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        report << (handle >= 0 ? QStringLiteral("opened") : QString::fromLocal8Bit(std::strerror(errno)));
        if (handle >= 0)
            ::close(handle);
        StvMainFrm window;
        window.Form_Load(QString());
        window.show();
        window.activateWindow();
        report << (QTest::qWaitForWindowActive(&window) ? QStringLiteral("active") : QStringLiteral("not active"));
        QStringList names;
        if (command.start == Start::Opened)
            names << files.target;
        if (command.start == Start::OwnSourceOpened)
            names << files.own;
        if (!command.cSource && (command.start == Start::New || !command.dialogs.isEmpty()))
            names << files.target;
        UserAnswers answers(names);
        if (command.start != Start::New) {
            window.mnuOpenPSF->trigger();
            // The window comes back to the front once the dialog has gone, as a window manager brings it.
            window.activateWindow();
            if (!QTest::qWaitForWindowActive(&window))
                report << QStringLiteral("not active after the open");
        }
        // The user clicks an event in the tree, clicks into its code and types.
        QTreeWidgetItem *node = window.Node(kEventNode);
        window.CodeTree->scrollToItem(node);
        QTest::mouseClick(window.CodeTree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          window.CodeTree->visualItemRect(node).center());
        QTest::mouseClick(window.FuncBody->viewport(), Qt::LeftButton);
        window.FuncBody->moveCursor(QTextCursor::End);
        QTest::keyClicks(window.FuncBody, kTyped);
        window.UpdateNodeCode(window.mCurrentNode);
        QStringList before = WindowState(window);
        const QString typedText = before.value(5) + QLatin1Char('#') + before.value(7);
        // Build saves the user's own program source first, and that save is allowed: the edit is saved then.
        if (command.cSource) {
            before[7] = QStringLiteral("saved");
            before[1] = QStringLiteral("File was saved successfully!");
        }
        const int openDialogs = int(answers.dialogs.size());
        command.give(window);
        // A queued input (the title bar's close) is delivered by the next passes of the event loop.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        window.UpdateNodeCode(window.mCurrentNode);
        const QStringList after = WindowState(window);
        report << answers.dialogs.mid(openDialogs).join(QLatin1Char(';')) << QString::number(answers.Left());
        QString changed = QStringLiteral("window changed: ") + before.join(QLatin1Char('#')) + QStringLiteral(" -> ") +
                          after.join(QLatin1Char('#'));
        report << (after == before ? QStringLiteral("window kept") : changed.replace(QLatin1Char('\n'), QLatin1String("\\n")));
        report << (typedText.endsWith(kTyped + QStringLiteral("#unsaved")) ? QStringLiteral("typed")
                                                                             : QStringLiteral("not typed"));
        report << answers.boxes;
        if (window.isVisible()) {
            window.FuncBodyChangedFlag = false; // the run ends without its own question
            window.close();
        }
    }
    std::printf("%s\n%s\n%s\n", kReportBegin, report.join(QLatin1Char('\n')).toUtf8().constData(), kReportEnd);
    std::fflush(stdout);
}

class SaveCommandRights : public ::testing::Test, public testing::WithParamInterface<std::tuple<int, int>>
{
protected:
    QTemporaryDir m_dir;
};

bool MakeSharedFolder(const QString &path)
{
    return ::mkdir(platform::NativePath(path).constData(), 0777) == 0 &&
           ::chmod(platform::NativePath(path).constData(), 0777) == 0;
}

TEST_P(SaveCommandRights, TheCommandRefusesTellsAndKeepsTheFileAndTheWindow)
{
    const int row = std::get<0>(GetParam());
    const SaveCommand command = SaveCommands()[size_t(row)];
    const RightsCase &c = kCases[std::get<1>(GetParam())];
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test does not run as the super-user: no other user's ids to take";
    const RunFiles files = FilesOf(m_dir.path(), command);
    ASSERT_EQ(::chmod(platform::NativePath(m_dir.path()).constData(), 0755), 0);
    // The shared folder everyone may write; the settings the editor reads and writes, the other user's.
    for (const QString &folder : {files.folder, files.settings, files.settings + QStringLiteral("/user"),
                                  files.settings + QStringLiteral("/system")})
        ASSERT_TRUE(MakeSharedFolder(folder)) << folder.toStdString();
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, files.settings + QStringLiteral("/system"));
        QSettings installation(QSettings::SystemScope, QStringLiteral("VX"), QStringLiteral("VXCompiler"));
        installation.setValue(QStringLiteral("FCompBat"), QStringLiteral("/bin/true"));
        installation.setValue(QStringLiteral("FCompFileName"),
                              command.cSource ? files.target : files.settings + QStringLiteral("/vxprog.c"));
        installation.setValue(QStringLiteral("FHelp"), QStringLiteral("/opt/vx/help.html"));
        installation.sync();
        ASSERT_EQ(installation.status(), QSettings::NoError);
    }
    const QByteArray source = ReadBytes(FixturePath("two-functions.psf"));
    ASSERT_TRUE(WriteBytes(files.target, command.cSource ? QByteArray("/* the earlier C source */\r\n") : source));
    if (!c.theOthers) {
        ASSERT_EQ(::chown(platform::NativePath(files.target).constData(), other_user::kUser, other_user::kGroup), 0);
    }
    ASSERT_EQ(::chmod(platform::NativePath(files.target).constData(), c.mode), 0);
    if (command.start == Start::OwnSourceOpened) {
        ASSERT_TRUE(WriteBytes(files.own, source));
        ASSERT_EQ(::chown(platform::NativePath(files.own).constData(), other_user::kUser, other_user::kGroup), 0);
    }
    const auto before = path_shapes::TreeUnder(files.folder, true);

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVOCOMP_RIGHTS_ROW"), QString::number(row));
    env.insert(QStringLiteral("TAVOCOMP_RIGHTS_ROOT"), m_dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), files.settings);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=SaveCommandRun.GivesOneCommandAsTheOtherUser")});
    ASSERT_TRUE(run.waitForStarted());
    // A run that never ends fails the test (it is ended then); the test never passes by waiting.
    if (!run.waitForFinished(240000)) {
        run.kill();
        run.waitForFinished();
        FAIL() << command.name << ": the command never ended";
    }
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    const qsizetype begin = out.indexOf(QLatin1String(kReportBegin));
    const qsizetype end = out.indexOf(QLatin1String(kReportEnd));
    ASSERT_TRUE(begin >= 0 && end > begin) << out.toStdString();
    const QStringList report = out.mid(begin + qsizetype(std::strlen(kReportBegin)) + 1,
                                       end - begin - qsizetype(std::strlen(kReportBegin)) - 2)
                                   .split(QLatin1Char('\n'));
    if (report.value(0) == QStringLiteral("not dropped"))
        GTEST_SKIP() << "the machine does not let the test take another user's ids (setresuid)";
    ASSERT_EQ(run.exitCode(), 0) << out.toStdString();
    ASSERT_GE(report.size(), 6) << out.toStdString();
    EXPECT_EQ(report[0], QStringLiteral("Permission denied")) << "the system's own open for writing by that user";
    EXPECT_EQ(report[1], QStringLiteral("active"));
    EXPECT_EQ(report[2], command.dialogs.join(QLatin1Char(';'))) << "the command's file dialogs";
    EXPECT_EQ(report[3], QStringLiteral("0")) << "every dialog had its name typed";
    EXPECT_EQ(report[4], QStringLiteral("window kept")) << command.name << " on " << c.name;
    EXPECT_EQ(report[5], QStringLiteral("typed"));
    // The texts of a message box are its own: a multi-line text spans several lines of the report.
    const QString told = report.mid(6).join(QLatin1Char('\n'));
    EXPECT_EQ(told, command.told(files.target).join(QLatin1Char('\n'))) << command.name << " on " << c.name;
    EXPECT_EQ(path_shapes::TreeUnder(files.folder, true), before)
        << command.name << " on " << c.name << path_shapes::Shown(path_shapes::TreeUnder(files.folder, true));
}

INSTANTIATE_TEST_SUITE_P(Commands, SaveCommandRights,
                         testing::Combine(testing::Range(0, int(SaveCommands().size())),
                                          testing::Range(0, int(std::size(kCases)))),
                         [](const testing::TestParamInfo<std::tuple<int, int>> &info) {
                             return std::string(SaveCommands()[size_t(std::get<0>(info.param))].name) + "_" +
                                    kCases[std::get<1>(info.param)].name;
                         });

} // namespace
