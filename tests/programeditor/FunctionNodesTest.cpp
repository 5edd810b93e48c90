// Function nodes of a loaded source: one per function in the file's order, none for a name the tree holds already.

#include "EditorWindowFixture.h"
#include "ProgramEditorFiles.h"

#include <QPlainTextEdit>

#include <QTreeWidget>

namespace {

// Loads sources into the editor window and compares the function nodes with the functions the
// source holds. The first test builds its source in memory and saves it to a temporary folder
// before the load; the second clicks the one function of a fixture file. Roots, events and
// functions share one set of node keys, so a function can be named like a node that is already
// there.
TEST_F(EditorWindow, AFunctionWhoseNameIsAKeyGetsNoNodeAndStaysInTheSource)
{
    QTemporaryDir dir;
    StvSrcObj src;
    src.Init();
    ASSERT_EQ(src.AddFunction(QStringLiteral("_0e1"), QString(), QStringLiteral("void x(void)\n{}")), 0);
    ASSERT_EQ(src.AddFunction(QStringLiteral("Tick"), QString(), QStringLiteral("void Tick(void)\n{}")), 0);
    ASSERT_EQ(src.AddFunction(QStringLiteral("_0v"), QString(), QStringLiteral("void y(void)\n{}")), 0);
    const QString path = dir.filePath(QStringLiteral("keys.psf"));
    ASSERT_EQ(src.SaveFile(path), 0);
    StvMainFrm &w = Load(path);
    QTreeWidgetItem *functions = w.Node(StvMainFrm::kFunctionsKey);
    ASSERT_EQ(functions->childCount(), 1);
    EXPECT_EQ(functions->child(0)->text(0), QStringLiteral("Tick"));
    // The key still finds the event's node, so the function of the same name neither replaced it
    // nor moved it.
    EXPECT_EQ(w.Node(QStringLiteral("_0e1"))->parent(), w.Node(StvMainFrm::kEventsKey));
    // The source counts three functions while the tree shows one: a skipped node loses no code.
    EXPECT_EQ(w.Source().GetFunctionCount(), 3);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EditorWindow, TheOnlyFunctionShowsItsCode)
{
    StvMainFrm &w = Load(FixturePath("full.psf"));
    ASSERT_EQ(w.Source().GetFunctionCount(), 1);
    w.NodeClick(w.Node(QStringLiteral("f")));
    EXPECT_TRUE(w.FuncBody->isEnabled());
    EXPECT_TRUE(w.FuncBody->toPlainText().startsWith(QStringLiteral("void f(void)")));
}

} // namespace
