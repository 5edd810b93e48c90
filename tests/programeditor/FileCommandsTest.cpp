// The File menu and the save prompt: results and panel texts, the replace question, and what New, Open, Save and
// Exit keep or change.

#include "EditorWindowFixture.h"
#include "ProgramEditorFiles.h"
#include "ui/UserFuncVarFrm.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

namespace {

// Exercises New, Open, Save, Save As and Exit on a loaded window, mostly by calling the click
// handlers and, where the focus matters, through real menu, toolbar and key events. The commands
// are tied together by FuncBodyChangedFlag: an edit sets it, a save or a No to the save question
// clears it, and New, Open and closing ask only while it is set. Outcomes are read from the
// recorded boxes, the status panels and the saved files. Answers and names are queued before a
// command and used up in order, so one left over would reach the next command.
class FileCommands : public EditorWindow
{
protected:
    void SetUp() override
    {
        EditorWindow::SetUp();
        ASSERT_TRUE(dir.isValid());
        Load();
        boxes.shown.clear();
    }
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // An edit typed into the global references.
    void Edit(const QString &text)
    {
        // Follows the order of a real edit: choose the node, enter the box, change the text, leave
        // the box. The focus call must come before the new text, since changes count as edits only
        // while the box is taken to have the focus.
        window->NodeClick(window->Node(StvMainFrm::kVariablesKey));
        window->FuncBody_GotFocus();
        window->FuncBody->setPlainText(text);
        window->FuncBody_LostFocus();
    }
    QString Panel(int n) const { return window->StatusPanel(n)->text(); }
    QString SavedVarCode(const QString &path) const
    {
        // Reads the file into a fresh object, so the result is what was saved and not what the
        // window holds. A file that does not load gives a marker text that no test expects as
        // code.
        StvSrcObj saved;
        if (saved.LoadFile(path) != 0) {
            return QStringLiteral("<not loaded>");
        }
        QString code;
        saved.GetVarCode(code);
        return code;
    }
    QTemporaryDir dir;
};

using A = StvMessageBoxes::Answer;

TEST_F(FileCommands, PromptUserForSaveResultsAndPanelTexts)
{
    struct Case {
        const char *what;
        std::deque<A> answers;
        QString fileName; // mLastOpenedFile ("" unnamed)
        std::deque<QString> dialog;
        int result;
        QString key;
    };
    // The parent folder is missing, so a save to this path fails.
    const QString unwritable = Path("no-such-folder/x.psf");
    const Case cases[] = {
        {"Yes, named", {A::Yes}, Path("named.psf"), {}, 0, "stvMainFrmPrmpt34"},
        {"Yes, unnamed, saved", {A::Yes}, "", {Path("chosen.psf")}, 0, "stvMainFrmPrmpt34"},
        {"No", {A::No}, "", {}, 1, ""},
        {"Cancel", {A::Cancel}, "", {}, 2, "stvMainFrmPrmpt20"},
        {"Yes, dialog cancelled", {A::Yes}, "", {}, 2, "stvMainFrmPrmpt20"},
        {"Yes, write failure", {A::Yes}, unwritable, {}, 3, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        // Both queues are replaced for each row, so nothing unused is carried into the next one.
        boxes.answers = c.answers;
        files.names = c.dialog;
        window->mLastOpenedFile = c.fileName;
        // Emptied first, so a row that expects no key shows that the prompt set none.
        window->StatusPanel2.clear();
        window->FuncBodyChangedFlag = true;
        // The results are 0 for saved, 1 for No, 2 for a cancel in the box or in the file dialog,
        // and 3 for a write that failed. Callers can thus tell "go on" (0 and 1) from "stop" (2
        // and 3).
        EXPECT_EQ(window->PromptUserForSave(), c.result);
        EXPECT_EQ(window->StatusPanel2, c.key);
        if (!c.key.isEmpty()) {
            EXPECT_EQ(Panel(2), window->Prompt(c.key));
        }
        EXPECT_TRUE(window->FuncBodyChangedFlag); // its callers clear it
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Do you wish to save data?"));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Save Dialog"));
        EXPECT_EQ(boxes.shown[0].buttons, StvMessageBoxes::Buttons::YesNoCancel);
        // Only a failed write brings a second box; the cancelled dialog is reported in the panel
        // alone.
        if (c.result == 3) {
            ASSERT_EQ(boxes.shown.size(), 2u);
            EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Please restart the application!"));
            EXPECT_EQ(boxes.shown[1].title, QStringLiteral("File write error!"));
            EXPECT_EQ(boxes.shown[1].icon, StvMessageBoxes::Icon::Critical);
        }
    }
    EXPECT_TRUE(QFile::exists(Path("named.psf")));
    EXPECT_TRUE(QFile::exists(Path("chosen.psf")));
}

TEST_F(FileCommands, ARunTimeFailureInThePromptShowsItsBoxAndGivesThree)
{
    boxes.throwAt = 0;
    // The prompt asks although nothing was edited: it does not look at the changed flag, which the
    // commands test before they call it.
    EXPECT_EQ(window->PromptUserForSave(), 3);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Unhandled Error in PromptUserForSave"));
    EXPECT_EQ(boxes.shown[1].title, QStringLiteral("Program Block Editor and Compiler"));
    EXPECT_EQ(boxes.shown[1].icon, StvMessageBoxes::Icon::Warning);
}

TEST_F(FileCommands, SaveAsOntoAnExistingFileAsksAndNoReopensTheDialog)
{
    ASSERT_TRUE(WriteBytes(Path("old.psf"), "old"));
    Edit(QStringLiteral("int replaced;"));
    // No to replacing leads back to the file dialog, and Yes to the second question lets the save
    // go on. Two names are queued because the dialog is shown twice.
    boxes.answers = {A::No, A::Yes};
    files.names = {Path("old.psf"), Path("old.psf")};
    window->mnuSaveAsPSF_Click();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text,
              Path("old.psf") + QStringLiteral("\nThis file already exists\n\nReplace existing file?"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Save As"));
    EXPECT_EQ(boxes.shown[0].buttons, StvMessageBoxes::Buttons::YesNo);
    EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::None);
    EXPECT_EQ(files.asked, (std::vector<QString>{QString(), Path("old.psf")})); // reopened with that name
    EXPECT_EQ(SavedVarCode(Path("old.psf")), QStringLiteral("int replaced;"));
    EXPECT_EQ(window->mLastOpenedFile, Path("old.psf"));
    // Save As clears the flag itself, unlike PromptUserForSave, which leaves that to its callers.
    EXPECT_FALSE(window->FuncBodyChangedFlag);
    EXPECT_EQ(Panel(2), QStringLiteral("File was saved successfully!"));
}

// A write that fails (the folder is not there) says so in its box, by Save and by Save As alike; the window keeps
// the file it had.
TEST_F(FileCommands, AFailedWriteShowsTheWriteErrorBox)
{
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "Save As" : "Save");
        boxes.shown.clear();
        Edit(QStringLiteral("int kept;"));
        const QString missing = Path("no such folder/x.psf");
        if (saveAs) {
            // Starts Save As from an unnamed source, so a failed name that was adopted all the
            // same would show below.
            window->mLastOpenedFile.clear();
            files.names = {missing};
            window->mnuSaveAsPSF_Click();
        } else {
            window->mLastOpenedFile = missing;
            window->mnuSavePSF_Click();
        }
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Please restart the application!"));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("File write error!"));
        EXPECT_EQ(boxes.shown[0].buttons, StvMessageBoxes::Buttons::Ok);
        EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::Critical);
        EXPECT_FALSE(QFile::exists(missing));
        // Save was already working with the missing path and keeps it; Save As must not take over
        // a name it could not write, so the name stays empty.
        EXPECT_EQ(window->mLastOpenedFile, saveAs ? QString() : missing);
    }
}

TEST_F(FileCommands, NewWithoutChangesAsksNothingAndStartsAfresh)
{
    // The function goes straight into the source without touching the changed flag, so New has
    // something to throw away and still no reason to ask.
    window->Source().AddFunction(QStringLiteral("Tick"), QString(), QStringLiteral("void Tick(void)\n{\n}"));
    window->mLastOpenedFile = Path("was.psf");
    window->mnuNewPSF_Click();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window->CodeTree->topLevelItemCount(), 3);
    EXPECT_EQ(window->Node(StvMainFrm::kFunctionsKey)->childCount(), 0);
    EXPECT_EQ(window->Node(StvMainFrm::kEventsKey)->childCount(), 8);
    EXPECT_EQ(window->Source().GetFunctionCount(), 0);
    EXPECT_TRUE(window->FuncBody->toPlainText().isEmpty());
    EXPECT_TRUE(window->mLastOpenedFile.isEmpty());
    EXPECT_EQ(Panel(1), QStringLiteral("File="));
    EXPECT_EQ(Panel(2), QStringLiteral("File was created successfully!"));
    EXPECT_EQ(window->StatusPanel2, QStringLiteral("stvMainFrmPrmpt36"));
    EXPECT_EQ(window->mCurrentNode, window->Node(StvMainFrm::kEventsKey));
    EXPECT_FALSE(window->FuncBodyChangedFlag);
}

TEST_F(FileCommands, NewWithChangesAndCancelKeepsTreeBoxAndNode)
{
    window->Source().AddFunction(QStringLiteral("Tick"), QString(), QStringLiteral("void Tick(void)\n{\n}"));
    window->mnuNewPSF_Click(); // no changes yet: the function's node goes with the old tree; add it again
    Edit(QStringLiteral("int keep;"));
    // Comparing this pointer later shows that the same node is still current, which a rebuilt tree
    // could not offer.
    QTreeWidgetItem *node = window->mCurrentNode;
    boxes.answers = {A::Cancel};
    window->mnuNewPSF_Click();
    EXPECT_EQ(Panel(2), QStringLiteral("Command canceled!"));
    EXPECT_EQ(window->mCurrentNode, node);
    EXPECT_EQ(window->FuncBody->toPlainText(), QStringLiteral("int keep;"));
    EXPECT_TRUE(window->FuncBodyChangedFlag);
    // Typing goes on into the node it belongs to.
    window->FuncBody_GotFocus();
    window->FuncBody->setPlainText(QStringLiteral("int keep2;"));
    window->FuncBody_LostFocus();
    // Another node is chosen before the source is read, so the typed text has been stored by then.
    window->NodeClick(window->Node(StvMainFrm::kEventsKey));
    QString code;
    window->Source().GetVarCode(code);
    EXPECT_EQ(code, QStringLiteral("int keep2;"));
}

TEST_F(FileCommands, SaveOfAnUnnamedSourceGoesThroughTheDialog)
{
    Edit(QStringLiteral("int a;"));
    files.names = {Path("first.psf")};
    window->mnuSavePSF_Click();
    EXPECT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(window->mLastOpenedFile, Path("first.psf"));
    EXPECT_EQ(Panel(1), QStringLiteral("File=") + Path("first.psf"));
    EXPECT_FALSE(window->FuncBodyChangedFlag);
    EXPECT_EQ(SavedVarCode(Path("first.psf")), QStringLiteral("int a;"));
    // Named now: the next Save writes without a dialog; a cancelled dialog keeps the flag.
    Edit(QStringLiteral("int b;"));
    window->mnuSavePSF_Click();
    // The count is still 1, so the second Save opened no dialog.
    EXPECT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(SavedVarCode(Path("first.psf")), QStringLiteral("int b;"));
    Edit(QStringLiteral("int c;"));
    // The only queued name was used by the first save, so this dialog comes back cancelled.
    window->mnuSaveAsPSF_Click();
    EXPECT_TRUE(window->FuncBodyChangedFlag);
}

TEST_F(FileCommands, ExitAsksAndOnlyNoOrASaveCloses)
{
    struct Case {
        const char *what;
        std::deque<A> answers;
        QString fileName;
        // Also decides the flag expected at the end: it is cleared exactly in the rows where the
        // window closes.
        bool closes;
        QString panel2;
    };
    const Case cases[] = {
        {"Cancel", {A::Cancel}, "", false, "Command canceled!"},
        {"Yes, dialog cancelled", {A::Yes}, "", false, "Command canceled!"},
        {"Yes, write failure", {A::Yes}, Path("no-such-folder/x.psf"), false, ""},
        {"No", {A::No}, "", true, ""},
        {"Yes, saved", {A::Yes}, Path("exit.psf"), true, "Your file has been saved!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each row, because an earlier row may have closed the last one. Edit
        // then sets the changed flag that makes Exit ask.
        Load();
        window->show();
        Edit(QStringLiteral("int x;"));
        // Loading may have left a text here; once it is cleared, an empty panel means that the
        // command wrote nothing.
        window->StatusPanel(2)->clear();
        boxes.shown.clear();
        boxes.answers = c.answers;
        window->mLastOpenedFile = c.fileName;
        window->mnuExit_Click();
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(Panel(2), c.panel2);
        // A failed write adds the error box to the save question. The label is compared as a
        // std::string, since comparing two char pointers would compare addresses.
        EXPECT_EQ(boxes.shown.size(), c.what == std::string("Yes, write failure") ? 2u : 1u);
        EXPECT_EQ(window->FuncBodyChangedFlag, !c.closes);
    }
}

TEST_F(FileCommands, OpenOfAMissingNameKeepsTheNameTheTreeAndTheSource)
{
    window->Source().AddFunction(QStringLiteral("Tick"), QString(), QStringLiteral("void Tick(void)\n{\n}"));
    // The name is used up by this first save, so the Open right after it finds the queue empty and
    // counts as cancelled.
    files.names = {Path("first.psf")};
    window->mnuSaveAsPSF_Click();
    window->mnuOpenPSF_Click(); // the dialog is cancelled: nothing
    files.names = {FixturePath("two-functions.psf")};
    window->mnuOpenPSF_Click();
    ASSERT_EQ(window->mLastOpenedFile, FixturePath("two-functions.psf"));
    ASSERT_EQ(window->Node(StvMainFrm::kFunctionsKey)->childCount(), 2);
    EXPECT_EQ(Panel(2), QStringLiteral("File was opened successfully!"));
    Edit(QStringLiteral("int mine;"));
    window->mnuSaveAsPSF_Click(); // cancelled; the edit stays in the window's source
    boxes.shown.clear();
    // No lets the Open go on to its file dialog without saving the edit.
    boxes.answers = {A::No};
    files.names = {Path("missing.psf")};
    window->mnuOpenPSF_Click();
    // The first box is the save question, the second the report that the file could not be loaded.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Program Source File is incorrect or not found.  Load aborted!"));
    EXPECT_EQ(boxes.shown[1].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.shown[1].icon, StvMessageBoxes::Icon::Warning);
    EXPECT_EQ(Panel(2), QStringLiteral("Program Source File is incorrect or not found.  Load aborted!"));
    // The panel shows the message itself, without a prompt key, so the key stays empty although
    // there is text.
    EXPECT_TRUE(window->StatusPanel2.isEmpty());
    EXPECT_EQ(window->mLastOpenedFile, FixturePath("two-functions.psf"));
    EXPECT_EQ(Panel(1), QStringLiteral("File=") + FixturePath("two-functions.psf"));
    EXPECT_EQ(window->Node(StvMainFrm::kFunctionsKey)->childCount(), 2);
    // Each Open dialog proposes the file the window works with: the one saved, then the one opened.
    ASSERT_EQ(files.asked.size(), 5u);
    EXPECT_EQ(files.asked[1], Path("first.psf"));
    EXPECT_EQ(files.asked[2], Path("first.psf"));
    EXPECT_EQ(files.asked[4], FixturePath("two-functions.psf"));
    EXPECT_FALSE(window->FuncBodyChangedFlag); // cleared before the dialog, as the menu command does
    // A failed open keeps the window's own source: a Save now writes it, not an empty one.
    QString code;
    window->Source().GetVarCode(code);
    EXPECT_EQ(code, QStringLiteral("int mine;"));
    // A new name makes Save write without a dialog and keeps it away from the fixture file, which
    // is still the current one.
    window->mLastOpenedFile = Path("after.psf");
    window->mnuSavePSF_Click();
    EXPECT_EQ(SavedVarCode(Path("after.psf")), QStringLiteral("int mine;"));
    EXPECT_EQ(window->Source().GetFunctionCount(), 2);
}

// New and Open empty the code box while it may have the focus: the emptying is no edit of the user's.
TEST_F(FileCommands, NewAndOpenWhileTheCodeBoxHasTheFocusLeaveNoEdit)
{
    files.names = {FixturePath("two-functions.psf")};
    window->mnuOpenPSF_Click();
    window->NodeClick(window->Node(QStringLiteral("Tick")));
    ASSERT_FALSE(window->FuncBody->toPlainText().isEmpty());
    // Called by hand, so the window takes the box as focused when Open empties it.
    window->FuncBody_GotFocus();
    files.names = {FixturePath("init.psf")};
    window->mnuOpenPSF_Click();
    EXPECT_TRUE(window->FuncBody->toPlainText().isEmpty());
    EXPECT_FALSE(window->FuncBodyChangedFlag);
    // Gives New a text to remove; without it, emptying the box would change nothing and prove
    // nothing. The flag is reset afterwards, so only the emptying could set it.
    window->FuncBody->setPlainText(QStringLiteral("x"));
    window->FuncBodyChangedFlag = false;
    window->FuncBody_GotFocus();
    window->mnuNewPSF_Click();
    EXPECT_TRUE(window->FuncBody->toPlainText().isEmpty());
    EXPECT_FALSE(window->FuncBodyChangedFlag);
}

// A command that keeps the code box's text leaves the focused box counting edits: text typed right after it, in
// the box that kept the focus through the menu, the toolbar or the key, is unsaved, and the next New, Open or close
// asks before it is lost.
TEST_F(FileCommands, TypingInTheFocusedCodeBoxAfterACommandCountsAsAnEditThatNewOpenAndCloseAskAbout)
{
    // Real key presses and focus changes need a visible, active window, unlike the direct handler
    // calls in the other tests.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->mCompBat.clear(); // Build stops at the missing compiler, after its save
    // These helpers do not run a command but return a function that does, so the table can hold it
    // until its row has been prepared.
    const auto menu = [](QAction *item) { return [item] { item->trigger(); }; };
    const auto key = [this](Qt::Key k) { return [this, k] { QTest::keyClick(window->FuncBody, k); }; };
    // Finds the button by the tag stored in its action and clicks the widget the toolbar made for
    // it, as a user would. A tag that matches no button fails the test instead of silently doing
    // nothing.
    const auto tool = [this](const char *tag) {
        return [this, tag] {
            for (QAction *button : window->StvToolBar->actions()) {
                if (button->data().toString() == QLatin1String(tag)) {
                    QTest::mouseClick(window->StvToolBar->widgetForAction(button), Qt::LeftButton);
                    return;
                }
            }
            ADD_FAILURE() << "no tool button " << tag;
        };
    };
    const auto cancelName = [this] {
        // The cast assumes that the dialog shown is the name dialog. The rows that add a function,
        // F4 and the Add button, are the ones that need this.
        runner.script = [](QDialog &d) { QTest::mouseClick(static_cast<UserFuncVarFrm &>(d).Cancel, Qt::LeftButton); };
    };
    enum class Then { New, Open, Close };
    // A row names the node shown, the command and its answers, and which of New, Open or close
    // then has to ask. Spreading these three over the rows avoids testing every pair.
    struct Case {
        const char *what;
        QString node;               // the node whose code the box shows
        bool typeBefore;            // an edit typed before the command (the saving commands write it)
        std::function<void()> command;
        std::deque<A> answers;      // the boxes' answers up to the command's end
        std::deque<QString> dialog; // the names the save dialog gives
        QString written;            // the file the command saved ("" none)
        Then then;
    };
    const QString tick = QStringLiteral("Tick");
    const QString event3 = StvMainFrm::kEventsKey + QLatin1Char('3');
    const Case cases[] = {
        {"Save", StvMainFrm::kVariablesKey, true, menu(window->mnuSavePSF), {}, {}, Path("named.psf"), Then::New},
        {"Save As", StvMainFrm::kVariablesKey, true, menu(window->mnuSaveAsPSF), {}, {Path("other.psf")},
         Path("other.psf"), Then::Open},
        {"Build, saving first", StvMainFrm::kVariablesKey, true, menu(window->mnuBuildExe), {A::Yes}, {},
         Path("named.psf"), Then::Close},
        {"F10, saving first", tick, true, key(Qt::Key_F10), {A::Yes}, {}, Path("named.psf"), Then::New},
        {"F5 on a function, answered No", tick, false, key(Qt::Key_F5), {A::No}, {}, {}, Then::Open},
        {"F5 on an event", event3, false, key(Qt::Key_F5), {}, {}, {}, Then::Close},
        {"F4, name dialog cancelled", event3, false, key(Qt::Key_F4), {}, {}, {}, Then::New},
        {"Delete button on a function, answered No", tick, false, tool("Delete"), {A::No}, {}, {}, Then::Close},
        {"Add button, name dialog cancelled", tick, false, tool("Add"), {}, {}, {}, Then::Open},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!window->isVisible()) { // a failed row let the window close
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        // Takes the focus off the code box, so that giving it back further down is a real change
        // of focus that the window notices.
        window->CodeTree->setFocus();
        files.names = {FixturePath("two-functions.psf")};
        // Opening the fixture gives each row the same tree and source. The flag is still clear
        // from the end of the previous row, so no question uses up an answer.
        window->mnuOpenPSF_Click();
        ASSERT_FALSE(window->FuncBodyChangedFlag);
        window->NodeClick(window->Node(c.node));
        // Done after the Open, which has set the fixture's own name; without this the saving rows
        // would overwrite the fixture file.
        window->mLastOpenedFile = Path("named.psf");
        files.names = c.dialog;
        boxes.answers = c.answers;
        boxes.shown.clear();
        cancelName();
        window->FuncBody->setFocus();
        ASSERT_TRUE(window->FuncBody->hasFocus());
        // Typing goes in at the cursor, so only at the end is the result simply the old text with
        // the new one behind it.
        window->FuncBody->moveCursor(QTextCursor::End);
        const QString before = window->FuncBody->toPlainText();
        if (c.typeBefore) {
            QTest::keyClicks(window->FuncBody, QStringLiteral(" int a;"));
            EXPECT_TRUE(window->FuncBodyChangedFlag);
        }
        c.command();
        // True for both kinds of row: the saving commands clear the flag, and the others start
        // without an edit and make none.
        EXPECT_FALSE(window->FuncBodyChangedFlag);
        if (!c.written.isEmpty()) {
            StvSrcObj saved;
            ASSERT_EQ(saved.LoadFile(c.written), 0);
            QString code;
            QString protoType;
            // The F10 row edits the function Tick, while the other saving rows edit the global
            // variables, so the text is read back from a different place.
            if (c.node == tick) {
                saved.GetFunction(tick, protoType, code);
            } else {
                saved.GetVarCode(code);
            }
            EXPECT_EQ(code, before + QStringLiteral(" int a;"));
        }
        // The point of the test: the command must have left the focus in the box, so that no new
        // focus event is there to start the counting again.
        ASSERT_TRUE(window->FuncBody->hasFocus());
        QTest::keyClicks(window->FuncBody, QStringLiteral(" int b;"));
        EXPECT_TRUE(window->FuncBodyChangedFlag);
        // A row that typed before its command keeps that text in the box: for a function shown as
        // "x" the result is "x int a; int b;", otherwise "x int b;".
        const QString typed = before + (c.typeBefore ? QStringLiteral(" int a; int b;") : QStringLiteral(" int b;"));
        EXPECT_EQ(window->FuncBody->toPlainText(), typed);

        // The save question, answered Cancel: the window, its tree and the typed text stay as they were.
        const size_t shownBefore = boxes.shown.size();
        const size_t askedBefore = files.asked.size();
        boxes.answers = {A::Cancel};
        if (c.then == Then::New) {
            window->mnuNewPSF->trigger();
        } else if (c.then == Then::Open) {
            window->mnuOpenPSF->trigger();
        } else {
            window->close();
        }
        EXPECT_EQ(boxes.shown.size(), shownBefore + 1);
        // Keeps back() from being called on an empty list when the expected box did not appear, so
        // the row can go on to its other checks.
        if (boxes.shown.size() > shownBefore) {
            EXPECT_EQ(boxes.shown.back().text, window->Prompt(QStringLiteral("stvMainFrmPrmpt32")));
            EXPECT_EQ(boxes.shown.back().buttons, StvMessageBoxes::Buttons::YesNoCancel);
        }
        EXPECT_EQ(files.asked.size(), askedBefore);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->FuncBodyChangedFlag);
        // The node is looked up again by its key, so this fails if the tree was rebuilt or another
        // node became current.
        EXPECT_EQ(window->mCurrentNode, window->Node(c.node));
        EXPECT_NE(window->Node(tick), nullptr);
        EXPECT_EQ(window->FuncBody->toPlainText(), typed);

        // Whatever the flag, the box counts edits again once it has lost the focus and taken it anew.
        window->FuncBodyChangedFlag = false;
        window->CodeTree->setFocus();
        window->FuncBody->setFocus();
        QTest::keyClicks(window->FuncBody, QStringLiteral(" int c;"));
        EXPECT_TRUE(window->FuncBodyChangedFlag);
        // Leaves the next row without a pending edit, or its Open would ask first and take that
        // row's first answer.
        window->FuncBodyChangedFlag = false;
    }
}

TEST_F(FileCommands, OpenListsTheFunctionsInIndexOrder)
{
    files.names = {FixturePath("two-functions.psf")};
    window->mnuOpenPSF_Click();
    QTreeWidgetItem *functions = window->Node(StvMainFrm::kFunctionsKey);
    ASSERT_EQ(functions->childCount(), 2);
    // Tick stands before Mix, which is not alphabetical, so a sorted tree would fail here.
    EXPECT_EQ(functions->child(0)->text(0), QStringLiteral("Tick"));
    EXPECT_EQ(functions->child(1)->text(0), QStringLiteral("Mix"));
    EXPECT_EQ(window->mCurrentNode, window->Node(StvMainFrm::kEventsKey));
    EXPECT_EQ(window->StatusPanel2, QStringLiteral("stvMainFrmPrmpt37"));
}

TEST_F(FileCommands, AFailedOpenLeavesPanelTwosKeyEmpty)
{
    // Puts a key in place first; otherwise the empty key checked below could simply be one that
    // was never set.
    window->ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt38"));
    files.names = {Path("missing.psf")};
    window->mnuOpenPSF_Click();
    EXPECT_TRUE(window->StatusPanel2.isEmpty()); // the store of the code box left it so
    EXPECT_EQ(Panel(2), QStringLiteral("Program Source File is incorrect or not found.  Load aborted!"));
}

TEST_F(FileCommands, CancelAsksNoDialogAndSaveAsThatCannotWriteKeepsTheName)
{
    boxes.answers = {A::Cancel};
    EXPECT_EQ(window->PromptUserForSave(), 2);
    EXPECT_TRUE(files.asked.empty());
    window->mLastOpenedFile = Path("kept.psf");
    files.names = {Path("no-such-folder/x.psf")};
    // A failed write gives 2 here, the same value the prompt uses for a cancel, although
    // PromptUserForSave answers 3 when its own save cannot be written.
    EXPECT_EQ(window->SaveAsPSFFunc(), 2);
    EXPECT_EQ(window->mLastOpenedFile, Path("kept.psf"));
    // The save question from the first call and the write error from the second; no replace
    // question, because the target does not exist.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Please restart the application!"));
}

TEST_F(FileCommands, OpenReplacesTheTreesFunctionsAndEmptiesTheBox)
{
    window->Source().AddFunction(QStringLiteral("Old"), QString(), QStringLiteral("void Old(void)\n{\n}"));
    files.names = {FixturePath("two-functions.psf")};
    // Opened first to put nodes into the tree, so that the second Open, of a file without
    // functions, has something to remove.
    window->mnuOpenPSF_Click(); // lists Tick and Mix
    window->NodeClick(window->Node(QStringLiteral("Tick")));
    ASSERT_FALSE(window->FuncBody->toPlainText().isEmpty());
    files.names = {FixturePath("init.psf")};
    window->mnuOpenPSF_Click();
    // Node gives null for a key that is no longer in the tree.
    EXPECT_EQ(window->Node(QStringLiteral("Tick")), nullptr);
    EXPECT_EQ(window->Node(StvMainFrm::kFunctionsKey)->childCount(), 0);
    EXPECT_TRUE(window->FuncBody->toPlainText().isEmpty());
    // An empty box is not enough: it must also refuse typing, as the Open has left it showing no
    // code.
    EXPECT_FALSE(window->FuncBody->isEnabled());
}

} // namespace
