// The function keys of the main window, the Help menu's Open and Hot Keys, and the About box.

#include "EditorWindowFixture.h"
#include "ProgramEditorFiles.h"
#include "ui/UserFuncVarFrm.h"
#include "ui/frmSplash.h"

#include <QAction>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

// Records what the desktop was asked to open, in place of its viewer.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    // The handler is set for the whole application and calls the slot by its name, so Open has to
    // stay a slot that takes a QUrl, and the class needs Q_OBJECT and the moc include at the end.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    // The handler outlives this object unless it is taken back; a later file URL would then be
    // sent to a destroyed receiver.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    void Open(const QUrl &url) { urls << url; }
};

namespace {

// Gives each test a shown, active window with the functions Tick and Mix loaded, since key tests
// depend on a real keyboard focus.
class Keys : public EditorWindow
{
protected:
    void SetUp() override
    {
        EditorWindow::SetUp();
        Load(FixturePath("two-functions.psf"));
        window->show();
        window->activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // Press hands its result to keyClick.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Boxes are counted from here, so the tests can expect exact numbers and indexes.
        boxes.shown.clear();
    }
    void Press(QWidget *focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        focus->setFocus();
        // The key goes to whichever widget really holds the focus, not blindly to `focus`: a
        // disabled code box refuses the focus, and the key then arrives where it was before.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void Click(const QString &key) { window->NodeClick(window->Node(key)); }
};

const Qt::KeyboardModifiers kModifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                            Qt::AltModifier};

TEST_F(Keys, F2AndF3MoveTheFocusWithAnyModifier)
{
    for (Qt::KeyboardModifiers m : kModifiers) {
        // The references node enables the code box; on a root the box is disabled and F3 could not
        // move the focus there.
        Click(StvMainFrm::kVariablesKey);
        Press(window->FuncBody, Qt::Key_F2, m);
        EXPECT_EQ(QApplication::focusWidget(), window->CodeTree) << int(m);
        Press(window->CodeTree, Qt::Key_F3, m);
        EXPECT_EQ(QApplication::focusWidget(), window->FuncBody) << int(m);
    }
    for (const QString &root : {StvMainFrm::kEventsKey, StvMainFrm::kFunctionsKey}) {
        Click(root);
        Press(window->CodeTree, Qt::Key_F3);
        EXPECT_EQ(QApplication::focusWidget(), window->CodeTree); // a root has no code box
    }
}

TEST_F(Keys, F4AddsFromAnyNodeAndStoresTheBoxFirst)
{
    int added = 0;
    for (Qt::KeyboardModifiers m : kModifiers) {
        Click(StvMainFrm::kEventsKey + QStringLiteral("2")); // OnFrame
        window->FuncBody_GotFocus();
        // The text carries the number of the modifier, starting with "typed 0", so a store left
        // over from an earlier round cannot pass for this one.
        window->FuncBody->setPlainText(QStringLiteral("typed %1").arg(int(m)));
        const QString name = QStringLiteral("Fn%1").arg(added++);
        // The script plays the user in the dialog that F4 opens, so it has to be set before the
        // key is pressed. It copies the name, because the runner still holds it after this round's
        // variables are gone.
        runner.script = [name](QDialog &d) {
            auto &dialog = static_cast<UserFuncVarFrm &>(d);
            dialog.FuncVarName->setText(name);
            QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        };
        Press(window->FuncBody, Qt::Key_F4, m);
        QString code;
        // Keys count events from 1, the source counts them from 0: the node with the ending "2" is
        // event 1.
        window->Source().GetEventCodeByIndex(1, code);
        EXPECT_EQ(code, QStringLiteral("typed %1").arg(int(m)));
        EXPECT_NE(window->Node(name), nullptr) << int(m);
    }
    // One dialog for each of the four modifiers; a key handled twice would raise the count.
    EXPECT_EQ(runner.runs, 4);
    EXPECT_EQ(window->Source().GetFunctionCount(), 2 + 4);
}

TEST_F(Keys, F5DeletesOnlyAFunction)
{
    // The three roots and an event node stand for everything that is not a function: F5 there must
    // not even ask.
    for (const QString &key : {StvMainFrm::kVariablesKey, StvMainFrm::kFunctionsKey, StvMainFrm::kEventsKey,
                               StvMainFrm::kEventsKey + QStringLiteral("1")}) {
        Click(key);
        Press(window->CodeTree, Qt::Key_F5);
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(runner.runs, 0);
    Click(QStringLiteral("Tick"));
    // The answer is queued before the key, because the question is asked while the key is being
    // handled.
    boxes.answers = {StvMessageBoxes::Answer::Yes};
    Press(window->CodeTree, Qt::Key_F5, Qt::AltModifier);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Delete Tick ?"));
    EXPECT_EQ(window->Node(QStringLiteral("Tick")), nullptr);
    EXPECT_EQ(window->Source().GetFunctionCount(), 1);
    EXPECT_EQ(runner.runs, 0); // no add
}

TEST_F(Keys, ARunTimeFailureUnderAKeyShowsItsFixedBox)
{
    runner.script = [](QDialog &d) {
        auto &dialog = static_cast<UserFuncVarFrm &>(d);
        // Tick is in the loaded file already, so confirming this name leads to the box about a
        // duplicate.
        dialog.FuncVarName->setText(QStringLiteral("Tick"));
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    };
    // Boxes are numbered from 0 here. The box that fails is recorded all the same, so the
    // handler's own message is found at shown[1].
    boxes.throwAt = 0; // the duplicate box fails
    window->Form_KeyDown(Qt::Key_F4, Qt::NoModifier);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("UnhandledError in Form_KeyDown!"));
    EXPECT_EQ(boxes.shown[1].title, QStringLiteral("Program Block Editor and Compiler"));
    EXPECT_EQ(boxes.shown[1].icon, StvMessageBoxes::Icon::None);
}

TEST_F(Keys, TheKeysGoOnToTheFocusedControl)
{
    Click(StvMainFrm::kVariablesKey);
    window->FuncBody->setFocus();
    // With everything selected the first letter replaces the code, so the box holds just the two
    // typed letters at the end.
    window->FuncBody->selectAll();
    QTest::keyClicks(window->FuncBody, QStringLiteral("ab"));
    EXPECT_EQ(window->FuncBody->toPlainText(), QStringLiteral("ab")); // typing is not taken by the window
}

TEST_F(Keys, TheHotKeyBoxListsTheKeys)
{
    window->mnuHelpHotKeys->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Hot-Keys"));
    EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::Information);
    EXPECT_EQ(boxes.shown[0].buttons, StvMessageBoxes::Buttons::Ok);
    const QStringList lines = boxes.shown[0].text.split(QLatin1Char('\n'));
    // The size is asserted before the indexing. F4 stands at index 2 and F5 at index 3; the empty
    // line at index 5 parts the function keys from the text commands.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[2], QStringLiteral("<F4>\tAdd Function"));
    EXPECT_EQ(lines[3], QStringLiteral("<F5>\tDelete Current Function"));
    EXPECT_EQ(lines[5], QString());
    EXPECT_EQ(lines[6], QStringLiteral("<CTRL-C>\tCopy Text"));
}

TEST_F(Keys, F1AndHelpOpenOpenTheHelpFileOnce)
{
    OpenedUrls opened;
    QTest::keyClick(window->CodeTree, Qt::Key_F1);
    // F1 is also the shortcut of the menu's action, so a key that reached both the action and the
    // window's key handling would open the file twice.
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(QStringLiteral("/opt/vx/help.html")));
    window->mnuOpenHelp->trigger();
    EXPECT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(window->mnuOpenHelp->shortcut(), QKeySequence(Qt::Key_F1));
    // Without a whole installation start-up set no help file: nothing opens.
    window->ProgramHelpFile.clear();
    QTest::keyClick(window->CodeTree, Qt::Key_F1);
    window->mnuOpenHelp->trigger();
    EXPECT_EQ(opened.urls.size(), 2);
}

// The box can be reached only from the runner's script while it is open, so the script copies its
// texts and its logo into fields that the tests check afterwards.
class About : public Keys
{
protected:
    // Opens the box and plays `keys` on it; whether it was still open after them.
    bool AfterKeys(const QList<Qt::Key> &keys)
    {
        bool open = false;
        // The script refers to local variables, which holds only because trigger() comes back
        // after the script has run. A test that opens the box again has to set a new script first.
        runner.script = [&](QDialog &d) {
            auto &box = static_cast<frmSplash &>(d);
            product = box.lblProductName->text();
            version = box.lblVersion->text();
            title = box.windowTitle();
            logo = box.imgLogo->pixmap().toImage();
            for (Qt::Key key : keys)
                QTest::keyClick(&box, key);
            // Visibility is read after the last key, so a sequence such as Up, Return tells
            // whether some key in it closed the box.
            open = box.isVisible();
        };
        window->mnuAbout->trigger();
        return open;
    }
    QString product, version, title;
    QImage logo;
};

// The logo's block sits on a board with six gold pins on each side.
TEST_F(About, TheLogoShowsSixPinsOnEachSideOfTheBlock)
{
    AfterKeys({Qt::Key_Escape});
    // The pixel positions below are absolute and hold for this logo size only.
    ASSERT_EQ(logo.size(), QSize(231, 229));
    const QColor gold(220, 180, 60);
    for (int i = 0; i < 6; ++i) {
        // Pins lie 26 pixels apart: 49, 75, 101, 127, 153 and 179. Half a step lower, at 62 for
        // the first, the board has to show between them, so one long gold bar would not pass.
        const int y = 49 + i * 26;
        EXPECT_EQ(QColor(logo.pixel(40, y)), gold) << "left pin " << i;
        EXPECT_EQ(QColor(logo.pixel(191, y)), gold) << "right pin " << i;
        EXPECT_NE(QColor(logo.pixel(191, y + 13)), gold) << "between pins " << i;
    }
}

TEST_F(About, ShowsTheTitleInQuotesAndTheVersion)
{
    EXPECT_FALSE(AfterKeys({Qt::Key_Escape}));
    EXPECT_EQ(product, QStringLiteral("\"Program Block Editor and Compiler\""));
    EXPECT_EQ(version, AboutVersionText(TavoCompFileVersion()));
    EXPECT_TRUE(title.isEmpty());
    // The box takes its title when it opens, so the language is changed between two openings.
    window->mnuGerman_Click();
    AfterKeys({Qt::Key_Escape});
    EXPECT_EQ(product, QStringLiteral("\"Programm Block Editor und Compiler\""));
    EXPECT_TRUE(version.startsWith(QStringLiteral("Version ")));
}

TEST_F(About, TheVersionLineSkipsTheBuildNumber)
{
    EXPECT_EQ(AboutVersionText(QStringLiteral("1.7.0.5")), QStringLiteral("Version 1.7.5"));
    EXPECT_EQ(AboutVersionText(QStringLiteral("10.02.3.40")), QStringLiteral("Version 10.2.40"));
    EXPECT_EQ(AboutVersionText(TavoCompFileVersion()), QStringLiteral("Version 1.2.3"));
}

TEST_F(About, ArrowsAndFunctionKeysKeepItCharactersCloseIt)
{
    EXPECT_TRUE(AfterKeys({Qt::Key_Left, Qt::Key_Down, Qt::Key_F2, Qt::Key_F10, Qt::Key_Shift}));
    // Up alone would keep the box open, as the line above shows for other arrows; Return is what
    // closes it.
    EXPECT_FALSE(AfterKeys({Qt::Key_Up, Qt::Key_Return}));
    EXPECT_FALSE(AfterKeys({Qt::Key_Enter}));
    EXPECT_FALSE(AfterKeys({Qt::Key_A}));
    EXPECT_EQ(window->Source().GetFunctionCount(), 2); // F-keys on the box are not the window's
    EXPECT_TRUE(window->StatusPanel2.isEmpty());
    EXPECT_TRUE(boxes.shown.empty()); // F10 built nothing
    // F10 was among the keys played on the box, so a build started behind it would have left an
    // output here.
    EXPECT_EQ(window->LastBuildOutput(), nullptr);
}

TEST_F(About, AClickOnTheFrameClosesItOneOnALabelDoesNot)
{
    // Both start with the opposite of the expected value, so a script that never ran fails the
    // test.
    bool afterLabel = false, afterFrame = true;
    runner.script = [&](QDialog &d) {
        auto &box = static_cast<frmSplash &>(d);
        QTest::mouseClick(box.lblVersion, Qt::LeftButton);
        QTest::mouseClick(box.imgLogo, Qt::LeftButton);
        afterLabel = box.isVisible();
        // A click without a position goes to the middle of the widget, where a label may lie; the
        // point near the corner hits the frame itself.
        QTest::mouseClick(box.Frame1, Qt::LeftButton, {}, QPoint(3, 3));
        afterFrame = box.isVisible();
    };
    window->mnuAbout->trigger();
    EXPECT_TRUE(afterLabel);
    EXPECT_FALSE(afterFrame);
}

TEST_F(About, TypedTextIsStoredFirst)
{
    Click(StvMainFrm::kVariablesKey);
    // No other node is clicked after this, so opening the box is what has to bring the text into
    // the source.
    window->FuncBody->setPlainText(QStringLiteral("int typed;"));
    AfterKeys({Qt::Key_Escape});
    QString code;
    window->Source().GetVarCode(code);
    EXPECT_EQ(code, QStringLiteral("int typed;"));
}

// The window sees the key before the focused control: a control that takes the key itself does not stop it.
TEST_F(Keys, TheWindowSeesTheKeyBeforeAControlThatTakesIt)
{
    struct Swallow : QObject {
        // Returning true ends the handling of a key press at the code box. F2 can work only if the
        // window catches the key before the box's own filters run.
        bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::KeyPress; }
    } swallow;
    Click(StvMainFrm::kVariablesKey);
    window->FuncBody->installEventFilter(&swallow);
    Press(window->FuncBody, Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), window->CodeTree);
    window->FuncBody->removeEventFilter(&swallow);
}

// A command's dialog that leaves no control with the focus: the key, going on to the window, counts once.
TEST_F(Keys, AKeyWhoseDialogTookTheFocusAwayCountsOnce)
{
    Click(StvMainFrm::kVariablesKey);
    runner.script = [this](QDialog &d) {
        window->FuncBody->clearFocus();
        auto &dialog = static_cast<UserFuncVarFrm &>(d);
        dialog.FuncVarName->setText(QStringLiteral("Once"));
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        // Hiding the dialog can give the focus back to a control of the window, so the focus is
        // cleared once more for the key to return to a window without one.
        dialog.hide();
        window->FuncBody->clearFocus();
    };
    Press(window->FuncBody, Qt::Key_F4);
    EXPECT_EQ(runner.runs, 1);
    EXPECT_NE(window->Node(QStringLiteral("Once")), nullptr);
}

} // namespace

#include "HotKeysHelpAboutTest.moc"
