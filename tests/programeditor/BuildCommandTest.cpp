// Build Exe: the save check, the settings check, the C source, the ".out" path handed to the batch as one
// argument, and the panel text that tells how the batch ended.

#include "EditorWindowFixture.h"
#include "ProgramEditorFiles.h"
#include "ui/BuildOutputWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// Runs the editor's build command against a small shell script that takes the place of the
// compiler batch. SetUp puts a fixture source into a folder with a blank in its name and writes a
// script that succeeds; a test loads the source, points the window at both, triggers the build and
// checks boxes, panel, files and output window. The base fixture's scripted boxes and file dialogs
// answer at once, so no user is needed. The batch runs beside the editor, so its arguments and
// output may be read only after Ended has returned true.
class Build : public EditorWindow
{
protected:
    void SetUp() override
    {
        EditorWindow::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("my dir"))));
        source = dir.filePath(QStringLiteral("my dir/my prog.psf"));
        ASSERT_TRUE(WriteBytes(source, ReadBytes(FixturePath("init.psf"))));
        Batch(0);
    }
    // A batch that records its arguments, one a line after their count, prints a line and ends with `status`.
    void Batch(int status)
    {
        // The path is the same on each call, so Batch(1) in a test overwrites the succeeding
        // script that SetUp wrote.
        batch = dir.filePath(QStringLiteral("batch.sh"));
        args = dir.filePath(QStringLiteral("args.txt"));
        // With the old record gone, a missing args file proves that no batch was started since.
        QFile::remove(args);
        // For the one argument "/t/my prog.out" the record is "1" and then the path on a line of
        // its own; a path split at the blank would give "2" and two lines. The record's path
        // stands in single quotes, so the temporary folder's name must not contain one.
        const QByteArray script = "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" +
                                  args.toLocal8Bit() + "'\necho compiling \"$1\"\nexit " +
                                  QByteArray::number(status) + "\n";
        ASSERT_TRUE(WriteBytes(batch, script));
        // A script can be started by its path only when it has an execute bit, so the owner's is
        // added to whatever the new file got.
        QFile::setPermissions(batch, QFile::permissions(batch) | QFileDevice::ExeOwner);
    }
    // The order matters: Load makes a new window, and Settings writes into that window's fields,
    // so settings applied first would be lost.
    StvMainFrm &Named()
    {
        Load(source);
        Settings();
        return *window;
    }
    // Replaces the installation's compiler paths from the base fixture with paths in the temporary
    // folder. The value of `batch` at this moment counts, so a test with its own script assigns it
    // before calling Named.
    void Settings()
    {
        window->mCompBat = batch;
        window->mCompFileName = dir.filePath(QStringLiteral("vxprog.c"));
        // Boxes raised while loading are dropped, so the tests count only those of the build.
        boxes.shown.clear();
    }
    // Waits until the batch has ended: panel 2 then tells how.
    bool Ended() const
    {
        // qWaitFor runs the event loop while it polls, which lets the news of the ended process
        // arrive. The key must be empty when the build starts, or the wait would be over at once.
        // After 20 seconds the result is false.
        return QTest::qWaitFor([this] { return !window->StatusPanel2.isEmpty(); }, 20000);
    }
    QStringList Arguments() const
    {
        QStringList lines = QString::fromLocal8Bit(ReadBytes(args)).split(QLatin1Char('\n'));
        // Each echo ends its line, so "1\n/t/a.out\n" splits into "1", "/t/a.out" and an empty
        // string, which is dropped here. Even an empty record splits into one empty string, so
        // there is something to remove.
        lines.removeLast();
        return lines;
    }
    QString Panel2() const { return window->StatusPanel(2)->text(); }

    // Deletes the folder and the files in it when the fixture goes, so each test starts with an
    // empty one.
    QTemporaryDir dir;
    QString source;
    QString batch;
    QString args;
};

using A = StvMessageBoxes::Answer;

TEST_F(Build, ANamedUnchangedSourceBuildsWithoutAQuestion)
{
    Named();
    window->mnuBuildExe_Click();
    EXPECT_TRUE(boxes.shown.empty());
    // The C source is complete when the click handler returns; only the batch needs waiting for.
    EXPECT_EQ(ReadBytes(window->mCompFileName), ReadBytes(FixturePath("init.c")));
    // Started, not awaited: the editor goes on while the batch runs.
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Arguments(), (QStringList{"1", dir.filePath(QStringLiteral("my dir/my prog.out"))}));
    EXPECT_EQ(Panel2(), QStringLiteral("Compilation Complete!"));
    EXPECT_EQ(window->StatusPanel2, QStringLiteral("stvMainFrmPrmpt39"));
    // The cast gives null for a missing window as well as for one of another type, so the
    // assertion below covers both before the members are used.
    auto *output = qobject_cast<BuildOutputWindow *>(window->LastBuildOutput());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->isMaximized());
    EXPECT_TRUE(output->Output->toPlainText().contains(QStringLiteral("compiling ")));
    EXPECT_EQ(output->Status->text(), QStringLiteral("The batch ended with exit status 0."));
}

TEST_F(Build, AFailingBatchShowsErrorAndKeepsItsOutput)
{
    // Has to precede the click, since the script's content at the start of the batch decides the
    // exit status.
    Batch(1);
    Named();
    window->mnuBuildExe_Click();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Panel2(), QStringLiteral("Error"));
    EXPECT_EQ(window->StatusPanel2, QStringLiteral("stvMainFrmPrmpt6"));
    auto *output = qobject_cast<BuildOutputWindow *>(window->LastBuildOutput());
    ASSERT_NE(output, nullptr);
    // The compiler's messages matter most after a failure, so the window must still hold what was
    // printed before the exit.
    EXPECT_TRUE(output->Output->toPlainText().contains(QStringLiteral("compiling ")));
    EXPECT_EQ(output->Status->text(), QStringLiteral("The batch ended with exit status 1."));
}

TEST_F(Build, AnUnnamedSourceAsksAndACancelledDialogEndsTheBuild)
{
    Load();
    Settings();
    window->FuncBodyChangedFlag = true;
    // Yes leads to the file dialog, and with no name queued the scripted dialog returns an empty
    // one, which stands for Cancel.
    boxes.answers = {A::Yes};
    window->mnuBuildExe_Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Program source code must be saved to a file before compiling\n"
                                                  "Do you wish to do this now?"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Save As"));
    EXPECT_EQ(boxes.shown[0].buttons, StvMessageBoxes::Buttons::YesNo);
    EXPECT_EQ(files.asked.size(), 1u);
    // Nothing was saved, so the edit must still count as unsaved.
    EXPECT_TRUE(window->FuncBodyChangedFlag);
    EXPECT_FALSE(QFile::exists(window->mCompFileName));
    EXPECT_EQ(window->LastBuildOutput(), nullptr);

    // The second round ends at the question itself: the number of dialogs stays at 1 from the
    // first round.
    boxes.answers = {A::No};
    window->mnuBuildExe_Click();
    EXPECT_EQ(Panel2(), QStringLiteral("Command canceled!"));
    EXPECT_EQ(window->StatusPanel2, QStringLiteral("stvMainFrmPrmpt20"));
    EXPECT_EQ(files.asked.size(), 1u);
    EXPECT_FALSE(QFile::exists(window->mCompFileName));
}

TEST_F(Build, ChangesOnANamedFileAreSavedWithoutADialog)
{
    Named();
    window->Source().UpdateVarCode(QStringLiteral("int built;"));
    window->FuncBodyChangedFlag = true;
    boxes.answers = {A::Yes};
    window->mnuBuildExe_Click();
    EXPECT_TRUE(files.asked.empty());
    EXPECT_FALSE(window->FuncBodyChangedFlag);
    // A separate object reads the file back, so the check sees what is on disk and not what the
    // window holds in memory.
    StvSrcObj saved;
    ASSERT_EQ(saved.LoadFile(source), 0);
    QString code;
    saved.GetVarCode(code);
    EXPECT_EQ(code, QStringLiteral("int built;"));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Panel2(), QStringLiteral("Compilation Complete!"));
}

TEST_F(Build, TheOutPathReplacesOnlyTheFilesOwnSuffix)
{
    // The suffix counts only at the very end and in any letter case. "/p/a.psf.psf" loses just the
    // last one, "/p/prog.psfx" does not end in it and gets ".out" added, and a folder called
    // "old.psf" is left alone.
    const struct {
        QString source, out;
    } cases[] = {
        {"/p/prog.psf", "/p/prog.out"},
        {"/p/prog.PsF", "/p/prog.out"},
        {"/p/prog.PSF", "/p/prog.out"},
        {"/x/old.psf/prog.psf", "/x/old.psf/prog.out"},
        {"/x/old.psf/prog", "/x/old.psf/prog.out"},
        {"prog", "prog.out"},
        {"/p/a.psf.psf", "/p/a.psf.out"},
        {"/p/prog.psfx", "/p/prog.psfx.out"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BuildOutputPath(c.source), c.out) << Show(c.source);
}

TEST_F(Build, AMissingSettingShowsTheCompilerBoxAndWritesNothing)
{
    for (int missing : {0, 1}) {
        // Each round needs a new window, since the previous one has a cleared setting; Named also
        // empties the list of boxes, so one box is expected in both rounds.
        Named();
        (missing == 0 ? window->mCompBat : window->mCompFileName).clear();
        window->mnuBuildExe_Click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("The compiler could not be found!  Please reinstall the software!"));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Error"));
        EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::Critical);
        // The path is spelled out because in the second round the window's own field is empty.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("vxprog.c"))));
        EXPECT_EQ(window->LastBuildOutput(), nullptr);
    }
}

TEST_F(Build, ACSourceThatCannotBeGeneratedStartsNoBatch)
{
    Named();
    // A function text that begins with a brace leaves no header to cut a prototype from, which
    // makes the generator fail.
    window->Source().AddFunction(QStringLiteral("Bad"), QString(), QStringLiteral("{ no header }"));
    window->mnuBuildExe_Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("This installation has been corrupted.  Please reinstall the software."));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::Critical);
    EXPECT_EQ(window->LastBuildOutput(), nullptr);
    EXPECT_FALSE(QFile::exists(args));
}

TEST_F(Build, AMissingBatchShowsTheBoxAfterTheCSource)
{
    Named();
    window->mCompBat = dir.filePath(QStringLiteral("no such batch"));
    window->mnuBuildExe_Click();
    // The C source is written before the batch is started, so it is there although the start
    // fails.
    EXPECT_EQ(ReadBytes(window->mCompFileName), ReadBytes(FixturePath("init.c")));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("This installation has been corrupted.  Please reinstall the software."));
    EXPECT_EQ(window->LastBuildOutput(), nullptr);
    // Only a batch that has ended sets the key, and here none ran.
    EXPECT_TRUE(window->StatusPanel2.isEmpty());
}

TEST_F(Build, APathWithQuotesAndBlanksStaysOneArgument)
{
    // Put into a shell command as plain text, this name would be split at its blanks and at the
    // semicolon, and "$(touch x)" would be executed.
    const QString odd = dir.filePath(QStringLiteral("a \"b\" $(touch x); c.psf"));
    ASSERT_TRUE(WriteBytes(odd, ReadBytes(FixturePath("init.psf"))));
    Load(odd);
    Settings();
    window->mnuBuildExe_Click();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Arguments(), (QStringList{"1", dir.filePath(QStringLiteral("a \"b\" $(touch x); c.out"))}));
    // The relative name looks in the test's working directory, which a started process inherits
    // unless it is told otherwise.
    EXPECT_FALSE(QFile::exists(QStringLiteral("x")));
}

TEST_F(Build, ARunTimeFailureShowsTheCorruptedBox)
{
    // The changed flag is not set here: a source without a file name raises the save question even
    // when nothing was edited.
    Load();
    Settings();
    boxes.throwAt = 0; // the save request fails
    window->mnuBuildExe_Click();
    // ScriptedBoxes records a box before it throws, so the failed question is entry 0 and the
    // report of the failure is entry 1.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("This installation has been corrupted.  Please reinstall the software."));
    EXPECT_EQ(boxes.shown[1].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.shown[1].icon, StvMessageBoxes::Icon::Critical);
    EXPECT_EQ(window->LastBuildOutput(), nullptr);
}

TEST_F(Build, F10BuildsAsTheMenuItemDoes)
{
    Named();
    window->show();
    window->activateWindow();
    // Qt delivers focus and shortcuts to the active window, so the key press has to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->CodeTree->setFocus();
    // Shift and Ctrl are held to show that the key builds with modifiers too.
    QTest::keyClick(window->CodeTree, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Arguments(), (QStringList{"1", dir.filePath(QStringLiteral("my dir/my prog.out"))}));
    EXPECT_EQ(Panel2(), QStringLiteral("Compilation Complete!"));
}

TEST_F(Build, TheOutputWindowShowsBothStreamsInOrderAndGoesWhenClosed)
{
    // Assigned before Named, which hands the path to the window. This script records no arguments,
    // so Arguments cannot be used here.
    batch = dir.filePath(QStringLiteral("two-streams.sh"));
    ASSERT_TRUE(WriteBytes(batch, "#!/bin/sh\necho first\necho second >&2\nexit 0\n"));
    QFile::setPermissions(batch, QFile::permissions(batch) | QFileDevice::ExeOwner);
    Named();
    window->mnuBuildExe_Click();
    ASSERT_TRUE(Ended());
    auto *output = qobject_cast<BuildOutputWindow *>(window->LastBuildOutput());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->Output->isReadOnly());
    // A compiler's columns line up: every character of the output takes the same width.
    const QFontMetrics metrics(output->Output->font());
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiiiiiii")),
              metrics.horizontalAdvance(QStringLiteral("WWWWWWWW")));
    EXPECT_EQ(output->Output->toPlainText(), QStringLiteral("first\nsecond\n"));
    // With the cursor moved to the start, the next check shows that Append adds at the end
    // wherever the cursor is.
    output->Output->moveCursor(QTextCursor::Start);
    output->Append("third\n");
    EXPECT_EQ(output->Output->toPlainText(), QStringLiteral("first\nsecond\nthird\n"));
    output->close();
    // The window may go only when the event loop runs again, hence the polling. `output` must not
    // be used from here on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->LastBuildOutput() == nullptr; }, 5000));
}

// Closing the editor while its batch still runs: the batch ends with the window, and what it reports on ending
// reaches no part of the window being taken apart.
TEST_F(Build, TheWindowGoesWhileItsBatchStillRuns)
{
    batch = dir.filePath(QStringLiteral("long.sh"));
    const QString started = dir.filePath(QStringLiteral("started.txt"));
    // The shell writes its own process number, and exec then puts sleep into the same process, so
    // the number stays valid for what is running.
    ASSERT_TRUE(WriteBytes(batch, "#!/bin/sh\necho $$ > '" + started.toLocal8Bit() + "'\nexec sleep 600\n"));
    QFile::setPermissions(batch, QFile::permissions(batch) | QFileDevice::ExeOwner);
    Named();
    window->mnuBuildExe_Click();
    ASSERT_NE(window->LastBuildOutput(), nullptr);
    // The closing line feed shows that the number has been written whole; the mere existence of
    // the file would not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadBytes(started).endsWith('\n'); }, 20000));
    EXPECT_TRUE(window->StatusPanel2.isEmpty()); // still running
    window.reset();
    const QByteArray pid = ReadBytes(started).trimmed();
    // On Linux the entry lasts until the process has ended and its parent has collected the
    // status, so a missing one shows that both have happened.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
}

} // namespace
