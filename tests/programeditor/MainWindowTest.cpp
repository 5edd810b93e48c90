// The main window: its start with and without a program source file, the code tree and the code box, the
// language pass and the proportional layout.

#include "EditorWindowFixture.h"
#include "ProgramEditorFiles.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <map>

namespace {

// The tree's nodes in the order they were added (the tree's node numbers from 1).
std::vector<QTreeWidgetItem *> Nodes(const StvMainFrm &w)
{
    // Collects the roots first, then the events and then the functions, which matches the order of
    // adding: three roots, eight events and, with the two-function file, two more make 13. The
    // references root is not searched for children.
    std::vector<QTreeWidgetItem *> nodes;
    for (int i = 0; i < w.CodeTree->topLevelItemCount(); ++i) {
        nodes.push_back(w.CodeTree->topLevelItem(i));
    }
    // The roots are found by key, because their captions change with the language.
    QTreeWidgetItem *events = w.Node(StvMainFrm::kEventsKey);
    for (int i = 0; i < events->childCount(); ++i) {
        nodes.push_back(events->child(i));
    }
    QTreeWidgetItem *functions = w.Node(StvMainFrm::kFunctionsKey);
    for (int i = 0; i < functions->childCount(); ++i) {
        nodes.push_back(functions->child(i));
    }
    return nodes;
}

// Turns the nodes into their captions in the same order, so that a whole tree can be compared with
// one list.
QStringList Texts(const std::vector<QTreeWidgetItem *> &nodes)
{
    QStringList texts;
    for (const QTreeWidgetItem *node : nodes) {
        texts.append(node->text(0));
    }
    return texts;
}

// Describes the window without a loaded file, for a start with no path and for a path that cannot
// be opened. The ASSERT inside needs a void function and ends only this helper, so the calling
// test goes on after it fails.
void ExpectFreshStart(const StvMainFrm &w)
{
    const auto nodes = Nodes(w);
    // The checks below index up to 10, so a shorter list must stop here.
    ASSERT_EQ(nodes.size(), 11u);
    EXPECT_EQ(Texts(nodes), (QStringList{"References", "Functions", "Events", "OnError()", "OnFrame()", "OnKey()",
                                         "OnStart()", "OnStop()", "OnTimer()", "OnTrigger()", "OnSerial()"}));
    const char *keys[] = {"_0v", "_0f", "_0e", "_0e1", "_0e2", "_0e3", "_0e4", "_0e5", "_0e6", "_0e7", "_0e8"};
    for (int i = 0; i < 11; ++i) {
        // Events are keyed by the events root's key and a number from 1, so nodes[3] is "_0e1".
        EXPECT_EQ(StvMainFrm::NodeKey(nodes[i]), QLatin1String(keys[i]));
    }
    EXPECT_EQ(StvMainFrm::NodeTag(nodes[0]), QStringLiteral("variable"));
    EXPECT_EQ(StvMainFrm::NodeTag(nodes[1]), QStringLiteral("function"));
    EXPECT_EQ(StvMainFrm::NodeTag(nodes[2]), QStringLiteral("event"));
    EXPECT_TRUE(nodes[0]->isExpanded() && nodes[1]->isExpanded() && nodes[2]->isExpanded());
    EXPECT_EQ(w.CodeTree->currentItem(), nodes[2]);
    // The tree's own selection and the window's idea of the current node are kept apart and have
    // to agree; later stores go by mCurrentNode.
    EXPECT_EQ(w.mCurrentNode, nodes[2]);
    EXPECT_EQ(w.FuncBody->toPlainText(), QString());
    EXPECT_FALSE(w.FuncBody->isEnabled());
    EXPECT_TRUE(w.StvToolBar->actions().isEmpty());
    EXPECT_EQ(w.FuncLabel->text(), QStringLiteral("Event Code"));
    EXPECT_EQ(w.lblcodeTreeViewer->text(), QStringLiteral("Code Viewer"));
    EXPECT_EQ(w.StatusPanel(1)->text(), QStringLiteral("File="));
    EXPECT_EQ(w.StatusPanel(2)->text(), QString());
    EXPECT_EQ(w.StatusPanel2, QString());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Program Block Editor and Compiler"));
    EXPECT_FALSE(w.FuncBodyChangedFlag);
    EXPECT_EQ(w.mLastOpenedFile, QString());
    EXPECT_EQ(w.Source().GetFunctionCount(), 0);
}

TEST_F(EditorWindow, StartWithoutAFile)
{
    ExpectFreshStart(Load());
    EXPECT_TRUE(boxes.shown.empty());
}

// The editor's window opens in the middle of the screen, clear of the top edge where the analyser's menus are.
TEST_F(EditorWindow, TheWindowOpensInTheMiddleOfTheScreen)
{
    // The window is built directly here, not by Load, so its position comes from its own
    // construction and showing.
    StvMainFrm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A window as high as the free area could not be centred and still keep clear of the top edge.
    ASSERT_LT(w.height(), area.height());
    // Two pixels allow for the rounding when odd widths and heights are halved.
    EXPECT_LE(std::abs(w.geometry().center().x() - area.center().x()), 2);
    EXPECT_LE(std::abs(w.geometry().center().y() - area.center().y()), 2);
    EXPECT_GT(w.geometry().top(), area.top());
}

TEST_F(EditorWindow, StartWithAFileOfTwoFunctions)
{
    const QString path = FixturePath("two-functions.psf");
    StvMainFrm &w = Load(path);
    const auto nodes = Nodes(w);
    // The 11 fixed nodes are followed by the functions in file order, at 11 and 12.
    ASSERT_EQ(nodes.size(), 13u);
    EXPECT_EQ(nodes[11]->text(0), QStringLiteral("Tick"));
    EXPECT_EQ(StvMainFrm::NodeKey(nodes[11]), QStringLiteral("Tick"));
    EXPECT_EQ(nodes[12]->text(0), QStringLiteral("Mix"));
    EXPECT_EQ(nodes[12]->parent(), w.Node(StvMainFrm::kFunctionsKey));
    EXPECT_EQ(w.StatusPanel(1)->text(), QStringLiteral("File=") + path);
    EXPECT_EQ(w.StatusPanel(2)->text(), QStringLiteral("File was opened successfully!"));
    // The field holds the key of the message while the panel shows its text; the key is what lets
    // a change of language write the message again.
    EXPECT_EQ(w.StatusPanel2, QStringLiteral("stvMainFrmPrmpt37"));
    EXPECT_EQ(w.mLastOpenedFile, path);
    EXPECT_FALSE(w.FuncBodyChangedFlag);
    EXPECT_TRUE(w.StvToolBar->actions().isEmpty());
    // Loading leaves the events root selected, not the first function, which is why the code box
    // is still disabled.
    EXPECT_EQ(w.mCurrentNode, w.Node(StvMainFrm::kEventsKey));
    EXPECT_FALSE(w.FuncBody->isEnabled());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EditorWindow, AMissingOrQuotedPathStartsAsWithoutOne)
{
    // The quotes become part of the path, so the second case names a file that does not exist
    // although the fixture itself does.
    for (const QString &path : {QStringLiteral("/no/such/file.psf"),
                                QLatin1Char('"') + FixturePath("two-functions.psf") + QLatin1Char('"')}) {
        ExpectFreshStart(Load(path));
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(EditorWindow, AFailedLoadLeavesTheEmptySource)
{
    // The file reads its global references and first function, then ends before the end marker.
    StvMainFrm &w = Load(FixturePath("endpsf-in-functions.psf"));
    QString text;
    w.Source().GetVarCode(text);
    // What was read before the failure must not stay behind: the references are the default text
    // again, not those of the file.
    EXPECT_EQ(text, StvSrcObj::DefaultVarCode());
    EXPECT_EQ(w.Source().GetFunctionCount(), 0);
}

TEST_F(EditorWindow, GermanWithAndWithoutAFile)
{
    // The setting has to be there before Load, because the window takes its language at the start.
    settings.User(QStringLiteral("Language"), 1);
    StvMainFrm &w = Load();
    EXPECT_EQ(Texts(Nodes(w)).mid(0, 3), (QStringList{"Referenzen", "Funktionen", "Ereignisse"}));
    EXPECT_EQ(w.StatusPanel(1)->text(), QStringLiteral("Datei="));
    // German uses one word for the root and for the caption over the code box, where English has
    // "Events" and "Event Code".
    EXPECT_EQ(w.FuncLabel->text(), QStringLiteral("Ereignisse"));
    const QString path = FixturePath("two-functions.psf");
    StvMainFrm &withFile = Load(path);
    // The tree reset after the load writes the roots in the current language too.
    EXPECT_EQ(Texts(Nodes(withFile)).mid(0, 3), (QStringList{"Referenzen", "Funktionen", "Ereignisse"}));
    EXPECT_EQ(withFile.StatusPanel(1)->text(), QStringLiteral("Datei=") + path);
    EXPECT_EQ(withFile.StatusPanel(2)->text(), QStringLiteral("Datei wurde erfolgreich ge\u00f6ffnet!"));
    EXPECT_EQ(withFile.lblcodeTreeViewer->text(), QStringLiteral("Ereignistypauswahl"));
    EXPECT_EQ(withFile.mnuOpenPSF->text(), QStringLiteral("Programmquelldatei &\u00f6ffnen"));
}

// Works on the file with two functions and drives the window through its handlers: Click selects a
// node, Type edits the box, and Event reads back what the source has stored.
class CodeTree : public EditorWindow
{
protected:
    void SetUp() override
    {
        EditorWindow::SetUp();
        Load(FixturePath("two-functions.psf"));
    }
    void Click(const QString &key)
    {
        QTreeWidgetItem *node = window->Node(key);
        // An unknown key gives a null node. The ASSERT returns from Click only, so the test itself
        // runs on.
        ASSERT_NE(node, nullptr) << key.toStdString();
        window->NodeClick(node);
    }
    // Typing with the focus in the code box, as the user does.
    void Type(const QString &text)
    {
        // The focus handlers are called by hand around the edit, so typing is treated as the
        // user's without a real focus change. The text goes to the end of what the box holds.
        window->FuncBody_GotFocus();
        window->FuncBody->moveCursor(QTextCursor::End);
        window->FuncBody->insertPlainText(text);
        window->FuncBody_LostFocus();
    }
    // Takes the source's index, which is one less than the number in the node's key: Event(0)
    // belongs to "_0e1".
    QString Event(int index) const
    {
        QString code;
        window->Source().GetEventCodeByIndex(index, code);
        return code;
    }
};

TEST_F(CodeTree, EachNodeKindShowsItsTextCaptionAndToolbar)
{
    // Each row gives a node's key, whether the code box is enabled, the caption over it and the
    // number of toolbar buttons. Only the functions root and the function nodes carry buttons.
    const struct {
        const char *key;
        bool enabled;
        const char *caption;
        int buttons;
    } cases[] = {
        {"_0v", true, "Global References", 0}, {"_0f", false, "Function Code", 2}, {"_0e", false, "Event Code", 0},
        {"_0e1", true, "Event Code", 0},       {"_0e8", true, "Event Code", 0},     {"Tick", true, "Function Code", 2},
    };
    for (const auto &c : cases) {
        Click(QLatin1String(c.key));
        EXPECT_EQ(window->FuncBody->isEnabled(), c.enabled) << c.key;
        EXPECT_EQ(window->FuncLabel->text(), QLatin1String(c.caption)) << c.key;
        // The button count is asserted because the next checks read both actions by index.
        ASSERT_EQ(window->StvToolBar->actions().size(), c.buttons) << c.key;
        if (c.buttons == 2) {
            EXPECT_EQ(window->StvToolBar->actions()[0]->data().toString(), QStringLiteral("Add"));
            EXPECT_EQ(window->StvToolBar->actions()[1]->data().toString(), QStringLiteral("Delete"));
        }
        // The rows run in order, so "_0f" is clicked while the box still shows the references; a
        // box that was only disabled would keep that text.
        if (!c.enabled) {
            EXPECT_EQ(window->FuncBody->toPlainText(), QString()) << c.key;
        }
        EXPECT_EQ(window->mCurrentNode, window->Node(QLatin1String(c.key)));
    }
    Click(QStringLiteral("_0v"));
    EXPECT_EQ(window->FuncBody->toPlainText(), QStringLiteral("#include <string.h>\nint counter;"));
    Click(QStringLiteral("_0e2"));
    EXPECT_EQ(window->FuncBody->toPlainText(), QStringLiteral("void OnFrame(DataFrame *frame, uchar channel)\n{\n\tTick();\n}"));
    Click(QStringLiteral("Mix"));
    EXPECT_EQ(window->FuncBody->toPlainText(), QStringLiteral("int Mix(int a) {\n\treturn a * 2; /* caf\u00e9 \u20ac */\n}"));
    // Showing a node's code replaces the text of the box too, but must not count as an edit.
    EXPECT_FALSE(window->FuncBodyChangedFlag);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CodeTree, EventPositionsZeroAndSeven)
{
    Click(QStringLiteral("_0e1"));
    EXPECT_EQ(window->FuncBody->toPlainText(), StvSrcObj::DefaultEventCode(0));
    Type(QStringLiteral("//first"));
    Click(QStringLiteral("_0e8"));
    EXPECT_EQ(window->FuncBody->toPlainText(), StvSrcObj::DefaultEventCode(7));
    Type(QStringLiteral("//last"));
    // Leaving the last event makes its text take the same way into the source as the first one's
    // did.
    Click(QStringLiteral("_0e"));
    EXPECT_EQ(Event(0), StvSrcObj::DefaultEventCode(0) + QStringLiteral("//first"));
    EXPECT_EQ(Event(7), StvSrcObj::DefaultEventCode(7) + QStringLiteral("//last"));
    // The tree has nodes for events 0 to 7, while the source also holds an event 8. A store that
    // was one position too far would show up here.
    EXPECT_EQ(Event(8), StvSrcObj::DefaultEventCode(8));
    EXPECT_EQ(Event(1), QStringLiteral("void OnFrame(DataFrame *frame, uchar channel)\n{\n\tTick();\n}"));
}

TEST_F(CodeTree, TypedTextIsKeptAcrossClicksAndOnlyTypingSetsTheFlag)
{
    Click(QStringLiteral("_0v"));
    EXPECT_FALSE(window->FuncBodyChangedFlag);
    // Clicking the current node again stores the box and fills it from the source, so the text
    // must come back unchanged and the flag stay clear.
    Click(QStringLiteral("_0v"));
    EXPECT_EQ(window->FuncBody->toPlainText(), QStringLiteral("#include <string.h>\nint counter;"));
    EXPECT_FALSE(window->FuncBodyChangedFlag);
    Type(QStringLiteral("\nint more;"));
    EXPECT_TRUE(window->FuncBodyChangedFlag);
    // The detour over another node proves that the text comes back from the source and not from
    // what was left in the box.
    Click(QStringLiteral("_0e3"));
    Click(QStringLiteral("_0v"));
    EXPECT_EQ(window->FuncBody->toPlainText(), QStringLiteral("#include <string.h>\nint counter;\nint more;"));
    QString text;
    window->Source().GetVarCode(text);
    EXPECT_EQ(text, QStringLiteral("#include <string.h>\nint counter;\nint more;"));
}

TEST_F(CodeTree, AFunctionLeftGetsTheBoxTextAndAnEmptyPrototype)
{
    Click(QStringLiteral("Mix"));
    Type(QStringLiteral("\n"));
    Click(QStringLiteral("_0f"));
    // Starts as "x", so an empty prototype afterwards was really written by GetFunction.
    QString proto = QStringLiteral("x");
    QString code;
    window->Source().GetFunction(QStringLiteral("Mix"), proto, code);
    EXPECT_EQ(proto, QString());
    EXPECT_EQ(code, QStringLiteral("int Mix(int a) {\n\treturn a * 2; /* caf\u00e9 \u20ac */\n}\n"));
}

TEST_F(CodeTree, AClickEmptiesPanelTwoAndTheStoreEmptiesOnlyTheKey)
{
    EXPECT_EQ(window->StatusPanel(2)->text(), QStringLiteral("File was opened successfully!"));
    // Storing a node's code forgets the message's key but leaves the visible text alone; only the
    // click below empties both.
    window->UpdateNodeCode(window->mCurrentNode);
    EXPECT_EQ(window->StatusPanel2, QString());
    EXPECT_EQ(window->StatusPanel(2)->text(), QStringLiteral("File was opened successfully!"));
    // Sets key and text again, so the click has something to clear.
    window->ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt38"));
    Click(QStringLiteral("_0e"));
    EXPECT_EQ(window->StatusPanel(2)->text(), QString());
    EXPECT_EQ(window->StatusPanel2, QString());
}

TEST_F(EditorWindow, AFunctionNodeWithoutFunctionsInTheSourceLeavesTheBoxEmptyAndAvailable)
{
    StvMainFrm &w = Load(FixturePath("two-functions.psf"));
    // Empties the source behind the tree's back: the node of Tick stays, but there is no function
    // for it any more.
    w.Source().Init();
    w.ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt37"));
    w.NodeClick(w.Node(QStringLiteral("Tick")));
    // The kind of the node decides whether the box is enabled, not whether its code was found.
    EXPECT_TRUE(w.FuncBody->isEnabled());
    EXPECT_EQ(w.FuncBody->toPlainText(), QString());
    EXPECT_EQ(w.StatusPanel(2)->text(), QString());
    EXPECT_EQ(w.FuncLabel->text(), QStringLiteral("Function Code"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EditorWindow, AnotherToolbarSetNameShowsTheErrorBox)
{
    StvMainFrm &w = Load();
    // This name is accepted without a box and fills the toolbar with its two buttons, which the
    // last check relies on.
    w.SetUpToolBar(QStringLiteral("FuncVarTool"));
    w.SetUpToolBar(QStringLiteral("eventtool"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("This installation has been corrupted.  Please reinstall the software."));
    EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::Critical);
    // The refused name leaves the earlier buttons in place.
    EXPECT_EQ(w.StvToolBar->actions().size(), 2);
}

TEST_F(EditorWindow, LanguagePassesReshowPanelTwoAndCaptions)
{
    StvMainFrm &w = Load(FixturePath("two-functions.psf"));
    w.NodeClick(w.Node(QStringLiteral("Tick")));
    // Shows the message for a saved file without saving, so there is a text in the panel to
    // translate.
    w.ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt38"));
    w.mnuGerman_Click();
    EXPECT_EQ(w.StatusPanel(2)->text(), QStringLiteral("Datei wurde erfolgreich gespeichert!"));
    EXPECT_EQ(w.FuncLabel->text(), QStringLiteral("Funktionen"));
    EXPECT_TRUE(w.mnuGermanItem->isChecked());
    EXPECT_FALSE(w.mnuEnglishItem->isChecked());
    EXPECT_EQ(w.mnuHelpHotKeys->text(), QStringLiteral("Ho&t Keys"));
    EXPECT_EQ(w.Prompt(QStringLiteral("stvMainFrmPrmpt43")), QStringLiteral("Hot-Keys"));
    // A key without a message gives the general error text of the current language, not an empty
    // string.
    EXPECT_EQ(w.Prompt(QStringLiteral("unknown")), QStringLiteral("Unbekannter Fehler!"));
    // Choosing the same language twice must change nothing; the file panel in particular must not
    // get its prefix a second time.
    w.mnuGerman_Click();
    EXPECT_EQ(w.StatusPanel(2)->text(), QStringLiteral("Datei wurde erfolgreich gespeichert!"));
    EXPECT_EQ(w.StatusPanel(1)->text(), QStringLiteral("Datei=") + FixturePath("two-functions.psf"));
    // Storing the code clears the message's key, so the following change of language finds nothing
    // to show and leaves the panel empty.
    w.UpdateNodeCode(w.mCurrentNode);
    w.mnuEnglish_Click();
    EXPECT_EQ(w.StatusPanel(2)->text(), QString());
    EXPECT_EQ(w.FuncLabel->text(), QStringLiteral("Function Code"));
    EXPECT_TRUE(w.mnuEnglishItem->isChecked());
    EXPECT_FALSE(w.mnuGermanItem->isChecked());
    EXPECT_EQ(w.Node(StvMainFrm::kVariablesKey)->text(0), QStringLiteral("References"));
    // The captions and the panel were rewritten twice, and none of that counts as typing.
    EXPECT_FALSE(w.FuncBodyChangedFlag);
}

TEST_F(EditorWindow, EveryMenuItemHasItsCaption)
{
    StvMainFrm &w = Load();
    const char *english[] = {"&File",       "&New Program Source File", "O&pen Program Source File",
                             "&Save Program Source File", "S&ave Program Source File As", "E&xit",
                             "&Compile",    "&Build Exe", "&Language", "&English", "&German", "&Help", "&Open",
                             "Ho&t Keys",   "&About"};
    const QList<QObject *> items = w.MenuItems();
    // Four menu titles and their 5, 1, 2 and 3 items make 15, each title standing before its own
    // items.
    ASSERT_EQ(items.size(), 15);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(qobject_cast<QAction *>(items[i])->text(), QLatin1String(english[i])) << i;
    }
}

TEST_F(EditorWindow, DoubleSizeDoublesTheScaledControlsAndBackRestoresThem)
{
    StvMainFrm &w = Load();
    w.show();
    QWidget *client = w.centralWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The first sizes are taken only after the window is shown, when the layout has settled.
    const QRect tree = w.CodeTree->geometry();
    const QRect box = w.FuncBody->geometry();
    const QRect label = w.FuncLabel->geometry();
    const QRect treeLabel = w.lblcodeTreeViewer->geometry();
    const QSize size = client->size();
    // The window is larger than its client area by the bars and edges around it. Adding the
    // client's size to the window, not doubling the window, is what doubles the client exactly.
    w.resize(w.width() + size.width(), w.height() + size.height());
    ASSERT_EQ(client->size(), size * 2);
    // One pixel is allowed for rounding the scaled values to whole pixels.
    EXPECT_NEAR(w.CodeTree->height(), tree.height() * 2, 1);
    EXPECT_NEAR(w.CodeTree->width(), tree.width() * 2, 1);
    EXPECT_NEAR(w.FuncBody->height(), box.height() * 2, 1);
    EXPECT_NEAR(w.FuncBody->width(), box.width() * 2, 1);
    EXPECT_NEAR(w.FuncBody->x(), box.x() * 2, 1);
    EXPECT_NEAR(w.FuncLabel->x(), label.x() * 2, 1);
    // A label moves with the width but keeps its size, and the top edges of all controls stay
    // where they were.
    EXPECT_EQ(w.FuncLabel->size(), label.size());
    EXPECT_EQ(w.CodeTree->y(), tree.y());
    EXPECT_EQ(w.FuncBody->y(), box.y());
    EXPECT_EQ(w.FuncLabel->y(), label.y());
    EXPECT_EQ(w.lblcodeTreeViewer->geometry(), treeLabel);
    EXPECT_EQ(w.StatusBar1->width(), client->width());
    // QRect's bottom() is the last row inside, hence the 1 taken off the height.
    EXPECT_EQ(w.StatusBar1->geometry().bottom(), client->height() - 1);
    // The number of tab stops follows the width of the code box: 23 here, against 11 at the first
    // size.
    EXPECT_EQ(w.TabStopCount(), 23);
    // A minimised window of no size scales nothing; the way back restores the first sizes.
    client->resize(0, 0);
    // Only the client was made empty; the window itself still has its doubled size, so taking the
    // first client size off leads back to the start.
    w.resize(w.width() - size.width(), w.height() - size.height());
    EXPECT_NEAR(w.CodeTree->height(), tree.height(), 1);
    EXPECT_NEAR(w.CodeTree->width(), tree.width(), 1);
    EXPECT_NEAR(w.FuncBody->x(), box.x(), 1);
    EXPECT_NEAR(w.FuncBody->width(), box.width(), 1);
    EXPECT_NEAR(w.FuncLabel->x(), label.x(), 1);
}

// Widths and left edges follow the width alone, heights the height alone.
TEST_F(EditorWindow, TwiceAsWideAndHalfAgainAsHighScalesEachSideByItsOwnRatio)
{
    StvMainFrm &w = Load();
    w.show();
    QWidget *client = w.centralWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect tree = w.CodeTree->geometry();
    const QRect box = w.FuncBody->geometry();
    const QRect label = w.FuncLabel->geometry();
    const QSize size = client->size();
    w.resize(w.width() + size.width(), w.height() + size.height() / 2);
    // The half is a whole-number division here as in the resize, so an odd height gives the same
    // value on both sides.
    ASSERT_EQ(client->size(), QSize(size.width() * 2, size.height() + size.height() / 2));
    EXPECT_NEAR(w.CodeTree->width(), tree.width() * 2, 1);
    // The height grows by 1.5 while the width doubles, so using one ratio for both sides would
    // fail by far more than the pixel allowed.
    EXPECT_NEAR(w.CodeTree->height(), tree.height() * 1.5, 1);
    EXPECT_NEAR(w.FuncBody->x(), box.x() * 2, 1);
    EXPECT_NEAR(w.FuncBody->width(), box.width() * 2, 1);
    EXPECT_NEAR(w.FuncBody->height(), box.height() * 1.5, 1);
    EXPECT_NEAR(w.FuncLabel->x(), label.x() * 2, 1);
    EXPECT_EQ(w.FuncLabel->size(), label.size());
}

TEST_F(EditorWindow, ResizingStoresTheCodeBoxFirst)
{
    StvMainFrm &w = Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.NodeClick(w.Node(QStringLiteral("_0v")));
    // The text is set without leaving the node, so the resize has to bring it into the source.
    w.FuncBody->setPlainText(QStringLiteral("int resized;"));
    w.resize(w.width() + 30, w.height() + 20);
    QString text;
    w.Source().GetVarCode(text);
    EXPECT_EQ(text, QStringLiteral("int resized;"));
}

TEST_F(EditorWindow, TabInsertsATabAndReachesNoControl)
{
    StvMainFrm &w = Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // An event node enables the code box; the events root of a fresh start would leave it
    // disabled.
    w.NodeClick(w.Node(QStringLiteral("_0e3")));
    w.activateWindow();
    w.FuncBody->setFocus();
    // The Tab has to land before the default code for the check on the first character.
    w.FuncBody->moveCursor(QTextCursor::Start);
    QTest::keyClick(w.FuncBody, Qt::Key_Tab);
    EXPECT_TRUE(w.FuncBody->toPlainText().startsWith(QLatin1Char('\t')));
    // Every child widget is looked at, because a single one with a tab focus policy could take the
    // focus away from the code box.
    for (QWidget *control : w.findChildren<QWidget *>()) {
        EXPECT_FALSE(control->focusPolicy() & Qt::TabFocus) << control->metaObject()->className();
    }
    EXPECT_EQ(w.TabStopCount(), 11);
    // Stops are 400/15, about 26.67, apart. The list begins at 0, so entry 10 lies ten steps on,
    // at about 266.67.
    EXPECT_NEAR(w.FuncBody->document()->defaultTextOption().tabStopDistance(), 400.0 / 15.0, 0.01);
    const QList<QTextOption::Tab> tabs = w.FuncBody->document()->defaultTextOption().tabs();
    ASSERT_EQ(tabs.size(), 11);
    EXPECT_DOUBLE_EQ(tabs[0].position, 0.0);
    EXPECT_NEAR(tabs[10].position, 4000.0 / 15.0, 0.01);
}

} // namespace

namespace {

// The letter after a single "&" of a menu text (lower case), or none.
QChar MnemonicOf(const QString &text)
{
    // The loop ends one character early, so an "&" at the very end marks no letter. A doubled "&&"
    // stands for a plain sign and is stepped over: "A && &B" gives b.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    // A null QChar means no mnemonic; the caller tests for it with isNull().
    return QChar();
}

// "menu: letter shared by a | b" for each letter two items of one menu share, sub-menus walked as well.
void MnemonicClashes(const QString &where, const QList<QAction *> &actions, QStringList *clashes, int *items)
{
    // The map belongs to one menu, so a letter may come back in another: "S&ave Program Source
    // File As" and "&About" both use a and do not clash. Being sorted, it also reports the letters
    // in a fixed order.
    std::map<QChar, QStringList> byLetter;
    for (QAction *a : actions) {
        if (a->isSeparator())
            continue;
        // A sub-menu's title counts as an item itself, and its entries are added by the recursive
        // call through the same pointer.
        ++*items;
        // Items without a mnemonic are counted but never entered, so they cannot clash with each
        // other.
        if (const QChar m = MnemonicOf(a->text()); !m.isNull())
            byLetter[m] << a->text();
        if (QMenu *sub = a->menu())
            MnemonicClashes(where + QStringLiteral(" > ") + a->text(), sub->actions(), clashes, items);
    }
    for (const auto &[letter, texts] : byLetter)
        if (texts.size() > 1)
            *clashes << QStringLiteral("%1: %2 shared by %3").arg(where, letter, texts.join(QStringLiteral(" | ")));
}

} // namespace

// Alt and a letter opens or runs one item of the editor's menus, in English and in German, never only highlights
// one of several.
TEST_F(EditorWindow, EveryMenuHasEachMnemonicOnceInBothLanguages)
{
    StvMainFrm &w = Load();
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        if (german)
            w.mnuGerman_Click();
        else
            w.mnuEnglish_Click();
        QStringList clashes;
        int items = 0;
        MnemonicClashes(QStringLiteral("menu bar"), w.menuBar()->actions(), &clashes, &items);
        // Four titles and eleven entries. Without this count a walk that found no menus would
        // report no clashes and pass.
        EXPECT_EQ(items, 15) << "every item of the menus was walked";
        EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QStringLiteral("\n")).toStdString();
    }
    w.mnuEnglish_Click();
}
