// Adding and deleting user functions: the name dialog's checks, the default body, the tree node, the duplicate and
// delete questions.

#include "EditorWindowFixture.h"
#include "ProgramEditorFiles.h"
#include "ui/UserFuncVarFrm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Each test follows the same path: it puts a script in runner.script, then calls a window command
// that opens the name dialog, and the script plays the user inside that dialog. Results are read
// afterwards from what the boxes recorded, from the tree nodes and from the window's source model.
// The script has to be set before the command is given.
class Functions : public EditorWindow
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because Load, the boxes and the window belong to it. The box
        // list is emptied last, so a test's count starts at zero whatever loading showed.
        EditorWindow::SetUp();
        Load();
        boxes.shown.clear();
    }
    // The name dialog's script: each name typed and OK pressed while the dialog stays open; then Cancel, the
    // title bar's close or nothing more.
    enum class Then { Nothing, Cancel, Close };
    // Only stores the script; nothing is typed until a command opens the dialog. The names are
    // tried in order, and the last argument matters only when none of them was accepted.
    void Names(QStringList names, Then then = Then::Nothing)
    {
        // The lambda runs after this method has returned, so names and then are captured by value.
        // Only this is held by pointer, to fill caption and label for the test to check later.
        runner.script = [names, then, this](QDialog &d) {
            // The cast is unchecked, so the script fits only commands that open the function name
            // dialog.
            auto &dialog = static_cast<UserFuncVarFrm &>(d);
            caption = dialog.windowTitle();
            label = dialog.NameLabel->text();
            for (const QString &name : names) {
                // An accepted name hides the dialog, and the names after it are not typed. With
                // "for" and "forEach" the first is refused, the dialog stays visible, and the
                // second is typed into the same dialog.
                if (!dialog.isVisible()) {
                    break;
                }
                dialog.FuncVarName->setText(name);
                QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
            }
            // An accepted name ends the script here, so a table of good and bad names can pass
            // Then::Cancel for both: it closes the dialog after a refusal and does nothing after a
            // success.
            if (!dialog.isVisible()) {
                return;
            }
            if (then == Then::Cancel) {
                QTest::mouseClick(dialog.Cancel, Qt::LeftButton);
            } else if (then == Then::Close) {
                dialog.close();
            }
        };
    }
    int FunctionCount() const { return window->Source().GetFunctionCount(); }
    // The trailing underscore is needed: C++ does not let a member function with a return type
    // carry the name of its class. The node is looked up on each call.
    QTreeWidgetItem *Functions_() const { return window->Node(StvMainFrm::kFunctionsKey); }

    QString caption;
    QString label;
};

// The exact body a new function gets, with one empty line between the braces and no line break at
// the end. It is compared with both the stored code and the code box.
const QString kDefaultTick = QStringLiteral("void Tick(void)\n{\n\n}");

TEST_F(Functions, ADigitFirstGivesTheFirstCharacterBoxAndTheDialogStays)
{
    Names({QStringLiteral("1abc")});
    window->Form_AddFunction();
    // An ASSERT rather than an EXPECT, because the lines below index shown[0] and would read past
    // an empty list if no box had appeared.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Function names cannot have a number for the first character! Function add aborted!"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Function Name Error"));
    EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::Critical);
    // The script ended without closing anything, so this shows that the refusal itself left the
    // dialog open.
    EXPECT_TRUE(runner.stillShown);
    EXPECT_EQ(FunctionCount(), 0); // left open, then closed by the title bar: no verdict
    EXPECT_EQ(caption, QStringLiteral("Add Function"));
    EXPECT_EQ(label, QStringLiteral("Please type in the name of the function you wish to add."));
}

TEST_F(Functions, OnlyAsciiLettersAndDigitsPass)
{
    struct Case {
        QString name;
        bool letters; // the letters-or-numbers box
    };
    // The bad character stands first, in the middle or last, so a check of one position would not
    // do. The underscore is refused although C allows it. "]" and "_" lie between "Z" and "a" in
    // ASCII, so a single range from "A" to "z" would let them through.
    const Case cases[] = {{"a b", true}, {"a_b", true}, {"a-b", true}, {QStringLiteral("\u00e4b"), true},
                          {"abc\u00e9", true}, {"a,b", true},   {"a]", true},
                          {"abc1", false},     {"Z9z", false}};
    for (const Case &c : cases) {
        boxes.shown.clear();
        Names({c.name}, Then::Cancel);
        window->Form_AddFunction();
        if (c.letters) {
            ASSERT_EQ(boxes.shown.size(), 1u) << Show(c.name);
            EXPECT_EQ(boxes.shown[0].text,
                      QStringLiteral("Function names must only contain letters or numbers! Function add aborted!"));
            EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Function Name Error"));
            EXPECT_EQ(window->Node(c.name), nullptr);
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << Show(c.name);
            // A name that passes must show no box and also have its node, so a silent refusal is
            // caught too.
            EXPECT_NE(window->Node(c.name), nullptr) << Show(c.name);
        }
    }
    // The window is the same for the whole loop, so the functions add up: only "abc1" and "Z9z"
    // were taken.
    EXPECT_EQ(FunctionCount(), 2);
}

// A C keyword as a function name would make the generated source fail to compile: refused with its own box, the
// dialog stays for another name. Names that only look like one pass (C is case-sensitive).
TEST_F(Functions, ACKeywordIsRefusedAndTheDialogStays)
{
    struct Case {
        QString name;
        bool keyword;
    };
    // The names that pass differ from a keyword by case ("Int", "WHILE") or by extra letters at
    // the end ("integer", "returns", "doo"). They would fail if the match ignored case or looked
    // only at the start of the name.
    const Case cases[] = {{"int", true},      {"return", true},   {"while", true},    {"auto", true},
                          {"volatile", true}, {"void", true},     {"sizeof", true},   {"Int", false},
                          {"WHILE", false},   {"integer", false}, {"returns", false}, {"doo", false}};
    int added = 0;
    for (const Case &c : cases) {
        boxes.shown.clear();
        Names({c.name}, Then::Cancel);
        window->Form_AddFunction();
        if (c.keyword) {
            ASSERT_EQ(boxes.shown.size(), 1u) << Show(c.name);
            EXPECT_EQ(boxes.shown[0].text,
                      QStringLiteral("Function names cannot be a C keyword! Function add aborted!"));
            EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Function Name Error"));
            EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::Critical);
            EXPECT_EQ(window->Node(c.name), nullptr) << Show(c.name);
        } else {
            ++added;
            EXPECT_TRUE(boxes.shown.empty()) << Show(c.name);
            EXPECT_NE(window->Node(c.name), nullptr) << Show(c.name);
        }
    }
    // Counts over the whole table: the five names marked false were added and the seven keywords
    // were not.
    EXPECT_EQ(FunctionCount(), added);
    // After a refused keyword a good name in the same dialog is taken.
    boxes.shown.clear();
    // One dialog, two attempts: "for" gives the single box counted below, and "forEach" is then
    // accepted although it begins with that keyword.
    Names({QStringLiteral("for"), QStringLiteral("forEach")});
    window->Form_AddFunction();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(window->Node(QStringLiteral("forEach")), nullptr);
    EXPECT_EQ(window->Node(QStringLiteral("for")), nullptr);
}

TEST_F(Functions, AnEmptyNameCancelAfterAFailedCheckAndTheCloseBoxAddNothing)
{
    // An empty name is no error: OK hides the dialog without a box and without adding a function.
    Names({QString()});
    window->Form_AddFunction();
    EXPECT_FALSE(runner.stillShown); // OK with no name hides it
    Names({QStringLiteral("1x")}, Then::Cancel);
    window->Form_AddFunction();
    Names({QStringLiteral("a b")}, Then::Close); // OK was pressed once, then the title bar closed it
    window->Form_AddFunction();
    // Checked once for all three dialogs. Each refused name had OK pressed before the dialog was
    // closed, so a press that was remembered as a yes would show up here as an added function.
    EXPECT_EQ(FunctionCount(), 0);
    EXPECT_EQ(Functions_()->childCount(), 0);
    EXPECT_FALSE(window->FuncBodyChangedFlag);
    EXPECT_EQ(boxes.shown.size(), 2u); // only the two name checks
}

TEST_F(Functions, TickGetsTheDefaultBodyTheLastNodeAndTheFlag)
{
    // A first function is added so that Tick has a sibling, and its place as the last child can be
    // told from being the only one.
    Names({QStringLiteral("Mix")});
    window->Form_AddFunction();
    // Adding sets this flag, so it is cleared after Mix; otherwise the check at the end would hold
    // even if adding Tick did nothing to it.
    window->FuncBodyChangedFlag = false;
    // Starting from an event node shows that the new node goes under the functions root and
    // becomes current wherever the selection was.
    window->NodeClick(window->Node(StvMainFrm::kEventsKey + QStringLiteral("2"))); // from an event node
    Names({QStringLiteral("Tick")});
    window->Form_AddFunction();
    QString proto, code;
    // A return of 0 means the function was found; the prototype and code come back through the two
    // arguments.
    ASSERT_EQ(window->Source().GetFunction(QStringLiteral("Tick"), proto, code), 0);
    EXPECT_EQ(code, kDefaultTick);
    EXPECT_TRUE(proto.isEmpty());
    EXPECT_EQ(window->FuncBody->toPlainText(), kDefaultTick);
    EXPECT_TRUE(window->FuncBody->isEnabled());
    ASSERT_EQ(Functions_()->childCount(), 2);
    QTreeWidgetItem *tick = Functions_()->child(1);
    EXPECT_EQ(tick->text(0), QStringLiteral("Tick"));
    EXPECT_EQ(StvMainFrm::NodeKey(tick), QStringLiteral("Tick"));
    // The window's own current node and the tree's current item are separate records of the
    // selection and have to agree, so both are checked.
    EXPECT_EQ(window->mCurrentNode, tick);
    EXPECT_EQ(window->CodeTree->currentItem(), tick);
    EXPECT_TRUE(window->FuncBodyChangedFlag);
}

// The box keeps the code it showed, and the node it belongs to stays the current one (typing there is kept).
TEST_F(Functions, ADuplicateNameShowsItsBoxAndLeavesTheNodeShownCurrent)
{
    Names({QStringLiteral("Tick")});
    window->Form_AddFunction();
    // This text is only in the code box, while the model still holds the default body. If the
    // refused add reloaded the box from the model, the last check would find the default body
    // instead of "typed".
    window->FuncBody->setPlainText(QStringLiteral("typed"));
    // Names are compared without regard to case, so TICK collides with Tick.
    Names({QStringLiteral("TICK")});
    window->Form_AddFunction();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("The function you are trying to enter already exists.\n"
                                                  "Please choose an alternate name."));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Duplicate Function Error!"));
    EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::Critical);
    EXPECT_EQ(window->mCurrentNode, window->Node(QStringLiteral("Tick")));
    EXPECT_EQ(window->CodeTree->currentItem(), window->Node(QStringLiteral("Tick")));
    EXPECT_EQ(Functions_()->childCount(), 1);
    EXPECT_EQ(window->Node(QStringLiteral("TICK")), nullptr);
    EXPECT_EQ(window->FuncBody->toPlainText(), QStringLiteral("typed")); // the box keeps its text
}

TEST_F(Functions, DeleteActsOnlyOnAFunctionNode)
{
    Names({QStringLiteral("Tick")});
    window->Form_AddFunction();
    // The three root nodes and one event node. For none of them is the delete question even asked,
    // which is why the box list stays empty.
    for (const QString &key : {StvMainFrm::kVariablesKey, StvMainFrm::kFunctionsKey, StvMainFrm::kEventsKey,
                               StvMainFrm::kEventsKey + QStringLiteral("3")}) {
        window->NodeClick(window->Node(key));
        window->Form_DeleteFunction();
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(FunctionCount(), 1);
}

TEST_F(Functions, NoKeepsTheFunctionYesDeletesIt)
{
    Names({QStringLiteral("Tick")});
    window->Form_AddFunction();
    // Cleared after the add has set it, so that it tells the two answers apart: still false after
    // No, true after Yes.
    window->FuncBodyChangedFlag = false;
    window->NodeClick(window->Node(QStringLiteral("Tick")));
    boxes.answers = {StvMessageBoxes::Answer::No};
    window->Form_DeleteFunction();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Delete Tick ?"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Delete function"));
    EXPECT_EQ(boxes.shown[0].buttons, StvMessageBoxes::Buttons::YesNo);
    EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::None);
    EXPECT_EQ(FunctionCount(), 1);
    EXPECT_NE(window->Node(QStringLiteral("Tick")), nullptr);
    EXPECT_FALSE(window->FuncBodyChangedFlag);

    boxes.answers = {StvMessageBoxes::Answer::Yes};
    // No new click is needed: answering No left Tick as the current node.
    window->Form_DeleteFunction();
    EXPECT_EQ(FunctionCount(), 0);
    EXPECT_EQ(window->Node(QStringLiteral("Tick")), nullptr);
    EXPECT_EQ(Functions_()->childCount(), 0);
    // Once the function is gone the selection falls back to the functions root, which has no code
    // of its own, so the code box is empty and disabled.
    EXPECT_EQ(window->mCurrentNode, Functions_());
    EXPECT_EQ(window->CodeTree->currentItem(), Functions_());
    EXPECT_TRUE(window->FuncBody->toPlainText().isEmpty());
    EXPECT_FALSE(window->FuncBody->isEnabled());
    EXPECT_TRUE(window->FuncBodyChangedFlag);
}

TEST_F(Functions, ARunTimeFailureInDeleteShowsItsFixedBox)
{
    Names({QStringLiteral("Tick")});
    window->Form_AddFunction();
    window->NodeClick(window->Node(QStringLiteral("Tick")));
    // The index counts boxes from 0. The question is box 0 and is still recorded when it fails, so
    // the error report is box 1. The failure comes before anything is removed, and the function
    // stays.
    boxes.throwAt = 0; // the question itself fails
    window->Form_DeleteFunction();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("UnhandledError in Form_DeleteFunction!"));
    EXPECT_EQ(boxes.shown[1].title, QStringLiteral("Program Block Editor and Compiler"));
    EXPECT_EQ(boxes.shown[1].icon, StvMessageBoxes::Icon::None);
    EXPECT_EQ(FunctionCount(), 1);
}

TEST_F(Functions, TheToolbarButtonsStoreTheBoxFirstAndRunTheirCommand)
{
    Names({QStringLiteral("Tick")});
    window->Form_AddFunction();
    window->NodeClick(window->Node(QStringLiteral("Tick")));
    // The edit is only in the code box at this point. It must reach the model before the Add
    // button's command shows the new function's body in the same box, or it would be lost.
    window->FuncBody->setPlainText(QStringLiteral("void Tick(void)\n{\n\tedited();\n}"));
    QList<QAction *> buttons = window->StvToolBar->actions();
    ASSERT_EQ(buttons.size(), 2);
    // The script is set before the button is triggered, because the trigger opens the dialog at
    // once.
    Names({QStringLiteral("Mix")});
    buttons[0]->trigger(); // Add
    QString proto, code;
    window->Source().GetFunction(QStringLiteral("Tick"), proto, code);
    EXPECT_EQ(code, QStringLiteral("void Tick(void)\n{\n\tedited();\n}"));
    EXPECT_NE(window->Node(QStringLiteral("Mix")), nullptr);
    // Two name dialogs so far: Tick by the direct call and Mix by the button. Delete asks through
    // a message box instead, so the count is still 2 after it.
    EXPECT_EQ(runner.runs, 2);
    boxes.answers = {StvMessageBoxes::Answer::Yes};
    window->StvToolBar->actions()[1]->trigger(); // Delete: the current Mix
    EXPECT_EQ(window->Node(QStringLiteral("Mix")), nullptr);
    EXPECT_EQ(runner.runs, 2);
    EXPECT_EQ(FunctionCount(), 1);
}

TEST_F(Functions, EveryDigitFirstIsRefusedAndEscapeCancels)
{
    // "0abc" and "9x" cover both ends of the digit range, and "5" is a name with nothing after its
    // digit.
    for (const char *name : {"0abc", "9x", "5"}) {
        boxes.shown.clear();
        Names({QLatin1String(name)}, Then::Cancel);
        window->Form_AddFunction();
        ASSERT_EQ(boxes.shown.size(), 1u) << name;
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("Function names cannot have a number for the first character! Function add aborted!"));
    }
    // Escape is the Cancel button: a verdict of 0 although OK was pressed before on a refused name.
    runner.script = [](QDialog &d) {
        auto &dialog = static_cast<UserFuncVarFrm &>(d);
        dialog.FuncVarName->setText(QStringLiteral("1x"));
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        // Names only clicks buttons, so this test needs its own script to send a key. The refused
        // "1x" comes first to show that the earlier OK leaves no trace in the verdict.
        QTest::keyClick(dialog.FuncVarName, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Tag, QStringLiteral("0"));
    };
    window->Form_AddFunction();
    EXPECT_EQ(FunctionCount(), 0);
}

TEST_F(Functions, EnterInTheNameBoxIsOkAndTheDialogHasItsLayout)
{
    runner.script = [](QDialog &d) {
        auto &dialog = static_cast<UserFuncVarFrm &>(d);
        // 4680 x 1470 twips; the prompt's label keeps its place and width and grows to show its wrapped text
        // whole, moving the rest of the dialog down by as much.
        const int grow = dialog.NameLabel->height() - 25;
        // Everything below the label shifts by grow, its height beyond 25 pixels. At 15 twips to
        // the pixel the base size is 4680 / 15 = 312 by 1470 / 15 = 98, so a label 40 high gives
        // grow = 15 and a dialog of 312 x 113.
        EXPECT_GE(grow, 0);
        EXPECT_TRUE(dialog.NameLabel->wordWrap());
        // The width passed here has to be the label's own width, 281, or the wrapped height would
        // be worked out for other line breaks.
        EXPECT_LE(dialog.NameLabel->heightForWidth(281), dialog.NameLabel->height());
        EXPECT_EQ(dialog.size(), QSize(312, 98 + grow));
        EXPECT_EQ(dialog.NameLabel->geometry(), QRect(16, 8, 281, 25 + grow));
        EXPECT_EQ(dialog.FuncVarName->geometry(), QRect(8, 40 + grow, 297, 19));
        EXPECT_EQ(dialog.OKButton->geometry(), QRect(80, 72 + grow, 81, 25));
        EXPECT_EQ(dialog.Cancel->geometry(), QRect(176, 72 + grow, 81, 25));
        EXPECT_EQ(dialog.OKButton->text(), QStringLiteral("OK"));
        EXPECT_EQ(dialog.Cancel->text(), QStringLiteral("Cancel"));
        dialog.activateWindow();
        dialog.FuncVarName->setFocus();
        dialog.FuncVarName->setText(QStringLiteral("Enter1"));
        // Return goes to the name box, not to the OK button. The node found after the command
        // shows that it counts as OK.
        QTest::keyClick(dialog.FuncVarName, Qt::Key_Return);
    };
    window->Form_AddFunction();
    EXPECT_NE(window->Node(QStringLiteral("Enter1")), nullptr);
}

// The Add Function prompt shows whole: "...the function you wish to add." is not cut at the label's edge.
TEST_F(Functions, TheNamePromptShowsWhole)
{
    // The checks sit inside the script, so without this flag the test would pass with nothing
    // checked if the dialog never opened.
    bool seen = false;
    runner.script = [&seen](QDialog &d) {
        auto &dialog = static_cast<UserFuncVarFrm &>(d);
        seen = true;
        QLabel *label = dialog.NameLabel;
        EXPECT_TRUE(label->text().endsWith(QStringLiteral("you wish to add."))) << label->text().toStdString();
        // A wrapped label is cut when its height is too small for the text at its width, an
        // unwrapped one when its width is too small; each case is measured its own way.
        const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                            : label->sizeHint().width() <= label->width();
        EXPECT_TRUE(fits) << label->width() << "x" << label->height();
        // Nothing of the dialog covers it.
        EXPECT_LT(label->geometry().bottom(), dialog.FuncVarName->geometry().top());
        EXPECT_LE(dialog.Cancel->geometry().bottom(), dialog.height());
        QTest::mouseClick(dialog.Cancel, Qt::LeftButton);
    };
    window->Form_AddFunction();
    EXPECT_TRUE(seen);
}

TEST_F(Functions, AFromTheRootEnablesTheBoxAndADuplicateKeepsTheNodeShown)
{
    window->NodeClick(Functions_());
    // Makes sure the code box starts disabled, so that finding it enabled below is the work of the
    // add.
    ASSERT_FALSE(window->FuncBody->isEnabled());
    Names({QStringLiteral("Tick")});
    window->Form_AddFunction();
    EXPECT_TRUE(window->FuncBody->isEnabled());
    Names({QStringLiteral("tick")});
    window->Form_AddFunction();
    EXPECT_EQ(window->CodeTree->currentItem(), window->Node(QStringLiteral("Tick")));
    EXPECT_EQ(window->mCurrentNode, window->Node(QStringLiteral("Tick")));
    // Refused with the root current (the box shows no code): the root stays current.
    window->NodeClick(Functions_());
    Names({QStringLiteral("TICK")});
    window->Form_AddFunction();
    EXPECT_EQ(window->CodeTree->currentItem(), Functions_());
    EXPECT_EQ(window->mCurrentNode, Functions_());
    EXPECT_FALSE(window->FuncBody->isEnabled());
    EXPECT_EQ(FunctionCount(), 1);
}

TEST_F(Functions, AFailedDeleteShowsTheErrorAndTheNodeStaysOut)
{
    Names({QStringLiteral("Tick")});
    window->Form_AddFunction();
    window->NodeClick(window->Node(QStringLiteral("Tick")));
    // Removed behind the window's back: the tree still shows Tick, so the command asks its
    // question and only then fails in the model. The question is box 0 and the error box 1.
    window->Source().DeleteFunction(QStringLiteral("Tick")); // the model no longer holds it
    boxes.answers = {StvMessageBoxes::Answer::Yes};
    window->Form_DeleteFunction();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Error 65535 has occurred! Please contact technical support!"));
    EXPECT_EQ(boxes.shown[1].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.shown[1].icon, StvMessageBoxes::Icon::Critical);
    // The node goes even though the model reported an error, and the selection moves to the root
    // as after a normal delete.
    EXPECT_EQ(window->Node(QStringLiteral("Tick")), nullptr);
    EXPECT_EQ(window->mCurrentNode, Functions_());
}

TEST_F(Functions, TheNameBoxHasTheFocusAndTheTabOrderAndCancelHides)
{
    runner.script = [](QDialog &d) {
        auto &dialog = static_cast<UserFuncVarFrm &>(d);
        EXPECT_EQ(dialog.focusWidget(), dialog.FuncVarName);
        EXPECT_EQ(dialog.FuncVarName->nextInFocusChain(), dialog.OKButton);
        EXPECT_EQ(dialog.OKButton->nextInFocusChain(), dialog.Cancel);
        // The name would pass the checks, so the count of 0 at the end is due to Cancel and not to
        // a refusal.
        dialog.FuncVarName->setText(QStringLiteral("Fine"));
        QTest::mouseClick(dialog.Cancel, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Verdict(), 0);
    };
    window->Form_AddFunction();
    EXPECT_FALSE(runner.stillShown);
    EXPECT_EQ(FunctionCount(), 0);
}

TEST_F(Functions, DeletingAFunctionWithASiblingSelectsTheRoot)
{
    Names({QStringLiteral("First")});
    window->Form_AddFunction();
    Names({QStringLiteral("Second")});
    window->Form_AddFunction();
    window->NodeClick(window->Node(QStringLiteral("First")));
    // NodeClick is called directly here, without a mouse click in the tree, so the tree's own
    // current item is set as well.
    window->CodeTree->setCurrentItem(window->Node(QStringLiteral("First")));
    boxes.answers = {StvMessageBoxes::Answer::Yes};
    window->Form_DeleteFunction();
    // When its current item is removed, a Qt tree picks a neighbour by itself, which could be
    // Second. The root has to be selected by the command.
    EXPECT_EQ(window->CodeTree->currentItem(), Functions_());
    EXPECT_EQ(window->mCurrentNode, Functions_());
    EXPECT_NE(window->Node(QStringLiteral("Second")), nullptr);
}

// Add refused because the name is taken leaves the code box showing the code it showed: the user, who clicks into
// it and types, edits that node, and Save writes the typed text into it. Through the window: the node clicked in
// the tree, Add given by the toolbar's button or F4, the name typed with Return, the code box clicked and typed in.
TEST_F(Functions, TextTypedAfterARefusedAddIsStoredInTheCodeShownAndSaved)
{
    struct Case {
        const char *what;
        QString node;   // the node clicked first
        bool byButton;  // Add by the toolbar's button, else by F4
        QByteArray was; // the node's code in the file, and what follows it
    };
    // Each byte string ends with the line end and the header of the next section. That ties it to
    // one place in the file and lets the code's end be found: line breaks inside the code are a
    // bare \n, and \r\n comes only after it.
    const Case cases[] = {
        {"a function, by the Add button", QStringLiteral("Tick"), true,
         "FuncBody=void Tick(void)\n{\n\n}\r\n[Mix]"},
        {"a function, by F4", QStringLiteral("Tick"), false, "FuncBody=void Tick(void)\n{\n\n}\r\n[Mix]"},
        {"an event, by F4", StvMainFrm::kEventsKey + QLatin1Char('2'), false,
         "FuncBody=void OnFrame(DataFrame *frame, uchar channel)\n{\n\tTick();\n}\r\n[OnKey]"},
    };
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("edited.psf"));
    const QByteArray fixture = ReadBytes(FixturePath("two-functions.psf"));
    window->show();
    window->activateWindow();
    // Focus and the F4 shortcut need an active window, so the test stops here if the window does
    // not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written afresh for each case, because the save at the end of the previous
        // case changed it.
        ASSERT_TRUE(WriteBytes(saved, fixture));
        files.names = {saved};
        window->mnuOpenPSF_Click();
        ASSERT_EQ(FunctionCount(), 2);
        QTreeWidgetItem *node = window->Node(c.node);
        ASSERT_NE(node, nullptr);
        // Scrolled into view first, because the click lands at the item's rectangle in the
        // viewport, and an item out of sight has its rectangle outside it.
        window->CodeTree->scrollToItem(node);
        QTest::mouseClick(window->CodeTree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          window->CodeTree->visualItemRect(node).center());
        ASSERT_EQ(window->mCurrentNode, node);
        const QString before = window->FuncBody->toPlainText();
        boxes.shown.clear();
        runner.script = [](QDialog &d) {
            auto &dialog = static_cast<UserFuncVarFrm &>(d);
            dialog.FuncVarName->setFocus();
            QTest::keyClicks(dialog.FuncVarName, QStringLiteral("Mix"));
            QTest::keyClick(dialog.FuncVarName, Qt::Key_Return);
        };
        if (c.byButton) {
            // value(0) gives a null pointer for an empty list instead of reading out of range, and
            // the next line catches it.
            QAction *add = window->StvToolBar->actions().value(0);
            ASSERT_NE(add, nullptr);
            ASSERT_EQ(add->data().toString(), QStringLiteral("Add"));
            QTest::mouseClick(window->StvToolBar->widgetForAction(add), Qt::LeftButton);
        } else {
            window->CodeTree->setFocus();
            QTest::keyClick(window->CodeTree, Qt::Key_F4);
        }
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, window->Prompt(QStringLiteral("stvMainFrmPrmpt24")));
        EXPECT_EQ(boxes.shown[0].title, window->Prompt(QStringLiteral("stvMainFrmPrmpt25")));
        EXPECT_EQ(FunctionCount(), 2);
        EXPECT_EQ(window->FuncBody->toPlainText(), before);
        EXPECT_EQ(window->CodeTree->currentItem(), node) << "the tree marks the node the box shows";

        QTest::mouseClick(window->FuncBody->viewport(), Qt::LeftButton);
        ASSERT_TRUE(window->FuncBody->hasFocus());
        // The click put the cursor somewhere inside the text; moving it to the end makes the typed
        // text a plain suffix of what was shown.
        window->FuncBody->moveCursor(QTextCursor::End);
        QTest::keyClicks(window->FuncBody, QStringLiteral(" more();"));
        EXPECT_TRUE(window->FuncBodyChangedFlag);
        window->mnuSavePSF->trigger();
        EXPECT_EQ(boxes.shown.size(), 1u) << "the save says nothing";
        QString proto;
        QString code;
        if (c.node == QLatin1String("Tick")) {
            ASSERT_EQ(window->Source().GetFunction(c.node, proto, code), 0);
        } else {
            // The event's node key ends in 2 while the index used here is 1: keys count from one,
            // indexes from zero.
            window->Source().GetEventCodeByIndex(1, code);
        }
        EXPECT_EQ(code, before + QStringLiteral(" more();"));
        QByteArray expected = fixture;
        // Puts the typed text between the end of the code and its \r\n, so "}\r\n[Mix]" becomes "}
        // more();\r\n[Mix]".
        const QByteArray now = c.was.left(c.was.lastIndexOf("\r\n")) + " more();" + c.was.mid(c.was.lastIndexOf("\r\n"));
        // replace changes every match, so the old text must occur exactly once for the expected
        // file to differ in this one place.
        ASSERT_EQ(expected.count(c.was), 1);
        expected.replace(c.was, now);
        // Compares the whole file byte for byte, so the save must also leave the other sections
        // and their line ends as they were.
        EXPECT_EQ(ReadBytes(saved), expected);
    }
}

} // namespace
