#include "automation/ui/UcsMain.h"
#include "../harness/TestMain.h"
#include "ScriptedFileChooser.h"
#include "UcsTestSupport.h"
#include "app/AppDialogs.h"
#include "app/TavorlinApp.h"
#include "automation/UcsCommandNode.h"
#include "automation/UcsScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QValidator>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

class UcsMainDialog_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MakeTable({{"ONE", "100"}, {"TWO", "200"}});
        RegisterUcsMainDialog();
    }
    void TearDown() override
    {
        FreeUcsSequences();
        FreeTable();
    }
    QString Write(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

const QStringList kShown = {"1 [L1] Output Frame  TWO(0x200), 1 times @10ms interval [TFT #2]", "2 [__] Wait 100ms",
                            "3 [__] Jump to [L1]", "4 [__] End"};
// The script the dialog shows as kShown, read against the test's table.
ucs::Script Script()
{
    return FileScript({"[L1] output frame2 r1 x10", "[__] wait x100", "[__] Jump to [L1]", "[__] end"});
}

} // namespace

TEST_F(UcsMainDialog_, PendingLoadCompilesAndClosesByItself)
{
    CTavorlinApp &app = TheApp();
    app.m_strUcsFilePath = Write("s.ucs", ucs::EncodeScriptFile("c", Script()));
    app.m_bUcsEnabled = 1;
    app.m_nPendingConfigParts = 0x20;
    EXPECT_EQ(RunAppDialog(AppDialog::UcsMain), CUcsMain::IDOK);
    EXPECT_EQ(app.m_nPendingConfigParts & 0x20u, 0u);
    EXPECT_EQ(g_bUcsAccepted, 1u);
    EXPECT_EQ(g_bUcsLoaded, 1u);
    EXPECT_EQ(app.m_bUcsEnabled, 1u);
    EXPECT_EQ(g_UcsScriptImage, Script());
    EXPECT_EQ(app.m_bUcsFileSet, 1u); // the configuration save writes the script back to its file
    ASSERT_NE(UcsSequences().m_pLoopHead, nullptr);
    EXPECT_EQ(UcsSequences().m_pLoopHead->nTableLine, 2);
    EXPECT_EQ(UcsSequences().m_pLoopHead->nWaitMs, 100u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(UcsMainDialog_, MissingOrDamagedFilesLeaveTheScript)
{
    CTavorlinApp &app = TheApp();
    g_UcsScriptImage = Script();
    app.m_strUcsFilePath = dir.filePath("missing.ucs");
    app.m_bUcsEnabled = 1;
    app.m_bUcsFileSet = 1;
    CUcsMain dlg;
    EXPECT_FALSE(dlg.LoadFromFile());
    EXPECT_TRUE(app.m_strUcsFilePath.isEmpty());
    EXPECT_EQ(app.m_bUcsFileSet, 0u);
    EXPECT_EQ(app.m_bUcsEnabled, 0u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);

    app.m_strUcsFilePath = Write("bad.ucs", ucs::EncodeScriptFile("c", Script()).left(20));
    EXPECT_FALSE(dlg.LoadFromFile());
    EXPECT_TRUE(testing_support::Messages().LastText().contains("damaged"));
    app.m_strUcsFilePath = Write("new.ucs", QByteArray::fromHex("06766572332E3000000000000000"));
    EXPECT_FALSE(dlg.LoadFromFile());
    EXPECT_EQ(testing_support::Messages().Ids().last(), 63299u);
    EXPECT_EQ(g_UcsScriptImage, Script());
}

TEST_F(UcsMainDialog_, SaveToCurrentFileWritesTheImage)
{
    CTavorlinApp &app = TheApp();
    g_UcsScriptImage = Script();
    g_strUcsComments = "notes";
    const QString path = dir.filePath("out.ucs");
    app.m_strUcsFilePath = path;
    CUcsMain dlg;
    ASSERT_TRUE(dlg.SaveToCurrentFile());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ucs::EncodeScriptFile("notes", Script()));

    // No file yet: the name is asked for, and a name without ".ucs" is refused.
    app.m_strUcsFilePath.clear();
    app.m_strConfigBaseName.clear();
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(dir.filePath("plan.txt"));
    EXPECT_FALSE(dlg.SaveToCurrentFile());
    EXPECT_EQ(chooser.LastRequest().strTitle, "Save Changes To UCS");
    EXPECT_FALSE(chooser.LastRequest().bOpen); // a save dialog, which asks before overwriting
    EXPECT_EQ(chooser.LastRequest().strDefaultExtension, QStringLiteral("ucs"));
    EXPECT_EQ(testing_support::Messages().LastText(), "Invalid File Name File Is not Saved.");
    EXPECT_FALSE(QFile::exists(dir.filePath("plan.txt")));
}

TEST_F(UcsMainDialog_, OkOfAnOpenedScriptStoresItAndAFailedCompileKeepsTheDialog)
{
    CTavorlinApp &app = TheApp();
    g_UcsScriptImage = Script();
    g_bUcsLoaded = 1;
    CUcsMain dlg;
    EXPECT_FALSE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.Lines(), kShown);
    dlg.m_pEnable->setChecked(true);
    dlg.OnOkButton();
    EXPECT_EQ(app.m_bUcsEnabled, 1u);
    EXPECT_EQ(g_bUcsAccepted, 1u);

    dlg.SetLines(FileScript({"[__] wait x5"}));
    g_bUcsAccepted = 0;
    dlg.OnOkButton();
    EXPECT_EQ(testing_support::Messages().LastText(), "End not Encountered.");
    EXPECT_EQ(g_bUcsAccepted, 0u);
    EXPECT_EQ(g_UcsScriptImage, Script());
}

TEST_F(UcsMainDialog_, CommandDialogChecks)
{
    EXPECT_EQ(ucs::NormaliseLabel("A"), "_A");
    EXPECT_EQ(ucs::NormaliseLabel(""), "__");
    EXPECT_EQ(ucs::NormaliseLabel("L1"), "L1");
    struct Out {
        const char *count, *interval;
        unsigned id;
    } outs[] = {{"", "5", 63479},  {"1", "", 63480},      {"0", "5", 63482},    {"40000", "5", 63482},
                {"3", "0", 63483}, {"3", "30001", 63483}, {"32767", "30000", 0}};
    for (const Out &o : outs)
        EXPECT_EQ(ucs::CheckOutput(o.count, o.interval), o.id) << o.count << " " << o.interval;
    EXPECT_EQ(ucs::CheckWait(""), 63483u);
    EXPECT_EQ(ucs::CheckWait("30001"), 63484u);
    EXPECT_EQ(ucs::CheckWait("30000"), 0u);
    EXPECT_EQ(ucs::CheckJump("__", "__"), 63461u);
    EXPECT_EQ(ucs::CheckJump("L1", "L1"), 63463u);
    EXPECT_EQ(ucs::CheckJump("__", "_A"), 0u);

    CUcsCommandDialog out(CUcsCommandDialog::Output);
    ASSERT_TRUE(out.OnInitDialog());
    EXPECT_EQ(out.m_pFrames->count(), 2);
    EXPECT_EQ(out.m_pFrames->itemText(1), "#2, TWO(0x200)");
    EXPECT_EQ(out.m_pInterval->text(), "1"); // one transmission needs no interval
    EXPECT_FALSE(out.m_pInterval->isEnabled());
    out.m_pCount->setText("2");
    EXPECT_TRUE(out.m_pInterval->isEnabled());
    EXPECT_EQ(out.m_pInterval->text(), "1000");
}

// An Output with no transmit frame table row to send: the dialog is refused before it shows and the editor adds
// nothing; the other kinds still add.
TEST_F(UcsMainDialog_, AnOutputWithoutTableRowsIsRefusedAndAddsNothing)
{
    MakeTable({});
    CUcsCommandDialog out(CUcsCommandDialog::Output);
    testing_support::Messages().Clear();
    EXPECT_EQ(out.RunModal(), int(QDialog::Rejected));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63776});
    EXPECT_FALSE(out.isVisible());

    CUcsMain dlg;
    dlg.OnInitDialog();
    int shown = 0;
    dlg.m_runCommand = [&](CUcsCommandDialog &d) {
        if (!d.OnInitDialog())
            return int(QDialog::Rejected);
        ++shown;
        d.m_pWait->setText("10");
        return d.OnOK() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    testing_support::Messages().Clear();
    dlg.m_pKinds->setCurrentRow(0);
    dlg.OnAddCommand();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63776});
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(dlg.Lines().isEmpty());
    EXPECT_EQ(dlg.m_bModified, 0u); // nothing was added: the script is unchanged
    EXPECT_EQ(dlg.m_nLastLineNo, 0);

    dlg.m_pKinds->setCurrentRow(1);
    dlg.OnAddCommand();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dlg.Lines(), QStringList{"1 [__] Wait 10ms"});
}

// The Enable check box marks the scheduler setting changed and the configuration unsaved, both ways.
TEST_F(UcsMainDialog_, TheEnableBoxMarksTheSettingChanged)
{
    g_UcsScriptImage = FileScript({"[__] wait x5", "[__] end"});
    CUcsMain dlg;
    dlg.OnInitDialog();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        TheApp().m_bUcsSettingChanged = 0;
        TheApp().m_bConfigSaved = 1;
        ASSERT_TRUE(dlg.m_pEnable->isEnabled());
        QTest::mouseClick(dlg.m_pEnable, Qt::LeftButton);
        EXPECT_EQ(dlg.m_pEnable->isChecked(), on);
        EXPECT_EQ(TheApp().m_bUcsSettingChanged, 1u);
        EXPECT_EQ(TheApp().m_bConfigSaved, 0u);
    }
}

TEST_F(UcsMainDialog_, AddingAndEditingLinesBuildsACompilableScript)
{
    CUcsMain dlg;
    g_bUcsLoaded = 1;
    dlg.OnInitDialog();
    // The command dialogs are answered in place: the first frame entry, count 3, interval 20, the labels below.
    QStringList answers = {"L1", "", "", ""};
    dlg.m_runCommand = [&](CUcsCommandDialog &d) {
        if (!d.OnInitDialog())
            return int(QDialog::Rejected);
        if (d.m_pCount) {
            d.m_pCount->setText("3");
            d.m_pInterval->setText("20");
        }
        if (d.m_pWait)
            d.m_pWait->setText("100");
        if (d.m_pTarget)
            d.m_pTarget->setText("L1");
        d.m_pLabel->setText(answers.takeFirst());
        return d.OnOK() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    for (int kind : {0, 1, 2, 3}) {
        dlg.m_pKinds->setCurrentRow(kind);
        dlg.m_pScript->setCurrentRow(dlg.m_pScript->count() - 1);
        dlg.OnAddCommand();
    }
    const QStringList lines = dlg.Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "1 [L1] Output Frame  ONE(0x100), 3 times @20ms interval [TFT #1]");
    EXPECT_EQ(lines[1], "2 [__] Wait 100ms");
    EXPECT_EQ(lines[2], "3 [__] Jump to [L1]");
    EXPECT_EQ(lines[3], "4 [__] End");

    // Editing the output keeps its frame and takes the new count.
    dlg.m_runCommand = [](CUcsCommandDialog &d) {
        d.OnInitDialog();
        EXPECT_EQ(d.m_pFrames->currentText(), "#1, ONE(0x100)");
        EXPECT_EQ(d.m_pLabel->text(), "L1");
        d.m_pCount->setText("5");
        return d.OnOK() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    dlg.m_pScript->setCurrentRow(0);
    dlg.OnEditCommand();
    EXPECT_EQ(dlg.Lines()[0], "1 [L1] Output Frame  ONE(0x100), 5 times @20ms interval [TFT #1]");

    dlg.m_pEnable->setChecked(true);
    dlg.OnOkButton();
    EXPECT_EQ(g_bUcsAccepted, 1u);
    ASSERT_NE(UcsSequences().m_pLoopHead, nullptr);
    EXPECT_EQ(UcsSequences().m_pLoopHead->nRepeat, 5u);
}

namespace {

// Answers every command dialog with its shown fields (Output: the first frame entry).
int AcceptAsShown(CUcsCommandDialog &d)
{
    if (!d.OnInitDialog())
        return int(QDialog::Rejected);
    return d.OnOK() ? int(QDialog::Accepted) : int(QDialog::Rejected);
}

void Focus(QWidget *w, bool in)
{
    QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut);
    QCoreApplication::sendEvent(w, &e);
}

void Key(QWidget *w, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

struct Buttons {
    bool add, del, edit;
    bool operator==(const Buttons &o) const { return add == o.add && del == o.del && edit == o.edit; }
};
std::ostream &operator<<(std::ostream &os, const Buttons &b)
{
    return os << "add " << b.add << " delete " << b.del << " edit " << b.edit;
}
Buttons States(const CUcsMain &d)
{
    return {d.m_pAdd->isEnabled(), d.m_pDelete->isEnabled(), d.m_pEdit->isEnabled()};
}

} // namespace

TEST_F(UcsMainDialog_, ButtonStatesFollowTheFocusedListAndItsSelection)
{
    g_UcsScriptImage = FileScript({"[__] wait x5", "[__] ; note", "[__] end"});
    g_bUcsLoaded = 1;
    CUcsMain dlg;
    ASSERT_FALSE(dlg.OnInitDialog());
    dlg.m_pKinds->setCurrentRow(-1);
    EXPECT_EQ(States(dlg), (Buttons{false, false, false}));

    Focus(dlg.m_pScript, true); // with lines: all three
    EXPECT_EQ(dlg.m_bScriptListFocus, 1u);
    EXPECT_EQ(dlg.m_pScript->currentRow(), 0);
    EXPECT_EQ(States(dlg), (Buttons{true, true, true}));
    dlg.m_pScript->setCurrentRow(1); // a comment, no kind selected: no Edit; Add needs the kind list's focus
    EXPECT_EQ(States(dlg), (Buttons{false, true, false}));
    dlg.m_pScript->setCurrentRow(0);
    EXPECT_EQ(States(dlg), (Buttons{false, true, true}));
    Focus(dlg.m_pScript, false);
    EXPECT_EQ(dlg.m_bScriptListFocus, 0u);

    Focus(dlg.m_pKinds, true); // the list makes its first kind current
    EXPECT_EQ(dlg.m_pKinds->currentRow(), 0);
    EXPECT_EQ(States(dlg), (Buttons{true, false, false}));
    dlg.m_pKinds->setCurrentRow(2);
    EXPECT_EQ(States(dlg), (Buttons{true, false, false}));
    Focus(dlg.m_pKinds, false);
    dlg.m_pKinds->setCurrentRow(1); // the kind list lost the focus: no Add
    EXPECT_EQ(States(dlg), (Buttons{false, false, false}));
    Focus(dlg.m_pKinds, true);
    EXPECT_EQ(States(dlg), (Buttons{true, false, false}));
    Focus(dlg.m_pKinds, false);

    Focus(dlg.m_pScript, true);
    EXPECT_EQ(States(dlg), (Buttons{true, true, true}));
    dlg.m_pScript->setCurrentRow(1); // a comment while a kind is selected: Edit
    EXPECT_EQ(States(dlg), (Buttons{false, true, true}));

    // The popup greys its items as the buttons (and refreshes them first).
    std::unique_ptr<QMenu> menu(dlg.BuildContextMenu());
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), "Add Command");
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    EXPECT_TRUE(menu->actions()[1]->isEnabled());
    EXPECT_TRUE(menu->actions()[2]->isEnabled());

    EXPECT_EQ(CUcsMain::HelpTopic(), "49");
    const char *topics[] = {"50", "51", "52", "53", "54"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(dlg.m_pCommandDlg[k]->HelpTopic(), topics[k]);
}

TEST_F(UcsMainDialog_, EnterAndDeleteWorkOnTheFocusedList)
{
    g_bUcsLoaded = 1;
    CUcsMain dlg;
    dlg.OnInitDialog();
    int runs = 0;
    dlg.m_runCommand = [&](CUcsCommandDialog &d) {
        ++runs;
        return AcceptAsShown(d);
    };
    dlg.m_pKinds->setCurrentRow(1);
    Key(dlg.m_pKinds, Qt::Key_Return); // the kind list lacks the focus: nothing
    EXPECT_EQ(runs, 0);
    Focus(dlg.m_pKinds, true);
    Key(dlg.m_pKinds, Qt::Key_Return);
    EXPECT_EQ(dlg.Lines(), QStringList{"1 [__] Wait 1000ms"});
    EXPECT_FALSE(dlg.m_pAdd->isEnabled());
    Focus(dlg.m_pKinds, false);
    Key(dlg.m_pKinds, Qt::Key_Delete); // Delete only in the script list
    EXPECT_EQ(dlg.m_pScript->count(), 1);

    Focus(dlg.m_pScript, true);
    dlg.m_pScript->setCurrentRow(0);
    Key(dlg.m_pScript, Qt::Key_Enter);
    EXPECT_EQ(runs, 2); // edited
    Key(dlg.m_pScript, Qt::Key_Delete);
    EXPECT_EQ(dlg.m_pScript->count(), 0);
}

TEST_F(UcsMainDialog_, AddingPlacesTheLineAndDeletingMovesTheSelection)
{
    g_bUcsLoaded = 1;
    CUcsMain dlg;
    dlg.OnInitDialog();
    dlg.m_runCommand = AcceptAsShown;
    auto addWait = [&](int selected) {
        dlg.m_pKinds->setCurrentRow(1);
        dlg.m_pScript->setCurrentRow(selected);
        dlg.OnAddCommand();
    };
    addWait(-1);
    addWait(-1);
    addWait(-1); // three lines, nothing selected: appended
    dlg.m_pCommandDlg[1]->m_strWait = "7";
    addWait(2); // the last line selected: appended
    EXPECT_EQ(dlg.Lines().last(), "4 [__] Wait 7ms");
    dlg.m_pCommandDlg[1]->m_strWait = "8";
    addWait(1); // a middle line: right after it
    EXPECT_EQ(dlg.Lines()[2], "3 [__] Wait 8ms");
    EXPECT_EQ(dlg.m_pScript->currentRow(), 2);
    dlg.m_pCommandDlg[1]->m_strWait = "9";
    addWait(-1);
    EXPECT_EQ(dlg.Lines().last(), "6 [__] Wait 9ms");

    // The enable flag stays as it was while lines go; only an empty script clears it.
    TheApp().m_bUcsEnabled = 1;
    dlg.m_pEnable->setChecked(true);
    dlg.m_pScript->setCurrentRow(3);
    dlg.OnDeleteCommand();
    EXPECT_EQ(dlg.m_pScript->currentRow(), 2);
    EXPECT_EQ(TheApp().m_bUcsEnabled, 1u);
    dlg.m_pScript->setCurrentRow(0);
    dlg.OnDeleteCommand();
    EXPECT_EQ(dlg.m_pScript->currentRow(), -1); // the first line went: no selection
    EXPECT_EQ(dlg.m_pScript->count(), 4);
    while (dlg.m_pScript->count() > 0) {
        dlg.m_pScript->setCurrentRow(0);
        dlg.OnDeleteCommand();
    }
    EXPECT_FALSE(dlg.m_pEnable->isEnabled());
    EXPECT_FALSE(dlg.m_pEnable->isChecked());
    EXPECT_EQ(TheApp().m_bUcsEnabled, 0u);
    EXPECT_FALSE(dlg.m_pDelete->isEnabled());
    EXPECT_FALSE(dlg.m_pEdit->isEnabled());

    // The 301st line is refused and taken out again.
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("[__] wait x1");
    dlg.SetLines(FileScript(many));
    addWait(-1);
    EXPECT_EQ(testing_support::Messages().Ids().last(), 63456u);
    EXPECT_EQ(dlg.m_pScript->count(), 300);
}

TEST_F(UcsMainDialog_, OpeningRenumbersAndMarksLinesWhoseRowWent)
{
    g_UcsScriptImage = FileScript({"[L1] output frame2 r2 x10", "[__] wait x5",
                        "[__] Jump to [L1]", "[__] end"});
    g_bUcsLoaded = 1;
    MakeTable({{"ONE", "100"}}); // row 2 went
    CUcsMain dlg;
    dlg.OnInitDialog();
    const QStringList lines = dlg.Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "1 [L1] Output Frame  2 2 times @10ms interval [***Does not exist in the TFT window***]");
    EXPECT_EQ(lines[1], "2 [__] Wait 5ms");
    EXPECT_EQ(lines[2], "3 [__] Jump to [L1]");
    EXPECT_EQ(lines[3], "4 [__] End");
    // Edit on it opens the Output dialog with the defaults, on the first entry.
    dlg.m_runCommand = [](CUcsCommandDialog &d) {
        d.OnInitDialog();
        EXPECT_EQ(d.m_pFrames->currentIndex(), 0);
        EXPECT_EQ(d.m_pCount->text(), "1");
        EXPECT_EQ(d.m_pInterval->text(), "1");
        EXPECT_EQ(d.m_pLabel->text(), "__");
        return int(QDialog::Rejected);
    };
    dlg.m_pScript->setCurrentRow(0);
    dlg.OnEditCommand();
    EXPECT_EQ(dlg.Lines(), lines);
}

TEST_F(UcsMainDialog_, UnsavedBitFollowsTheSaveButtonAlsoAfterCancel)
{
    g_UcsScriptImage = FileScript({"[__] wait x5", "[__] end"});
    g_bUcsLoaded = 1;
    CTavorlinApp &app = TheApp();
    app.m_wChangeMask = 0;
    CUcsMain dlg;
    dlg.OnInitDialog();
    EXPECT_FALSE(dlg.m_pSave->isEnabled());
    dlg.m_pScript->setCurrentRow(0);
    dlg.OnDeleteCommand();
    EXPECT_TRUE(dlg.m_pSave->isEnabled());
    EXPECT_EQ(app.m_wChangeMask & 1u, 1u);
    dlg.OnCancel();
    dlg.OnInitDialog(); // the image is unchanged, Save starts enabled as it was left
    EXPECT_EQ(dlg.m_pScript->count(), 2);
    EXPECT_TRUE(dlg.m_pSave->isEnabled());

    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    app.m_bConfigSaved = 1;
    dlg.OnNew();
    EXPECT_FALSE(dlg.m_pSave->isEnabled());
    // New marks the script unsaved while Save is disabled.
    EXPECT_EQ(app.m_wChangeMask & 1u, 1u);
    EXPECT_EQ(app.m_bConfigSaved, 0u);
    dlg.OnCancel();
    dlg.OnInitDialog(); // the mark left by New: Save starts enabled
    EXPECT_TRUE(dlg.m_pSave->isEnabled());
    dlg.m_pComments->setPlainText("x");
    EXPECT_TRUE(dlg.m_pSave->isEnabled());
    EXPECT_EQ(app.m_wChangeMask & 1u, 1u);
    EXPECT_EQ(dlg.m_bModified, 1u);
}

TEST_F(UcsMainDialog_, ConfigurationSaveKeepsRefusedNamesAndReadOnlyFiles)
{
    CTavorlinApp &app = TheApp();
    g_UcsScriptImage = Script();
    app.m_strUcsFilePath.clear();
    app.m_strConfigBaseName.clear();
    app.m_bUcsFileSet = 0;
    CUcsMain dlg;
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(dir.filePath("plan.txt"));
    EXPECT_FALSE(dlg.SaveToCurrentFile());
    EXPECT_EQ(testing_support::Messages().Ids().last(), 63469u);
    EXPECT_TRUE(app.m_strUcsFilePath.isEmpty()); // no name of a file never written
    EXPECT_EQ(app.m_bUcsFileSet, 0u);
    EXPECT_TRUE(app.m_strConfigBaseName.isEmpty());

    // A script file without write permission is written only where the system lets this user write it (the
    // super-user here; an ordinary user is refused), and its mode stays as it was: nothing makes it writable.
    const QString path = Write("locked.ucs", "old");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    app.m_strUcsFilePath = path;
    g_strUcsComments = "c";
    const int before = testing_support::Messages().Count();
    EXPECT_TRUE(dlg.SaveToCurrentFile());
    EXPECT_EQ(testing_support::Messages().Count(), before);
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner); // the file's own bits
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ucs::EncodeScriptFile("c", Script()));
    f.close();

    // A file that cannot be written is told with its name, and the configuration keeps naming it.
    const QString blocked = dir.filePath("no-such-folder/plan.ucs");
    app.m_strUcsFilePath = blocked;
    EXPECT_FALSE(dlg.SaveToCurrentFile());
    EXPECT_TRUE(testing_support::Messages().LastText().contains("could not be written"));
    EXPECT_TRUE(testing_support::Messages().LastText().contains(blocked));
    EXPECT_EQ(app.m_strUcsFilePath, blocked);
}

TEST_F(UcsMainDialog_, CommandDialogsNormaliseTheirFieldsOnOk)
{
    struct Case {
        CUcsCommandDialog::Kind kind;
        const char *label, *field; // field: the wait, the jump target or the comment
        unsigned message;          // 0: accepted
        const char *storedLabel, *storedField;
    } cases[] = {
        {CUcsCommandDialog::Wait, "A", "30000", 0, "_A", "30000"},
        {CUcsCommandDialog::Wait, "", "1", 0, "__", "1"},
        {CUcsCommandDialog::Wait, "", "30001", 63484, nullptr, nullptr},
        {CUcsCommandDialog::Wait, "", "", 63483, nullptr, nullptr},
        {CUcsCommandDialog::Jump, "", "__", 63461, nullptr, nullptr},
        {CUcsCommandDialog::Jump, "", "", 63461, nullptr, nullptr},
        {CUcsCommandDialog::Jump, "L1", "L1", 63463, nullptr, nullptr},
        {CUcsCommandDialog::Jump, "", "A", 0, "__", "_A"},
        {CUcsCommandDialog::Comment, "", "", 0, "__", ""},
        {CUcsCommandDialog::End, "E", "", 0, "_E", ""},
    };
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        CUcsCommandDialog d(c.kind);
        ASSERT_TRUE(d.OnInitDialog());
        d.m_pLabel->setText(c.label);
        QLineEdit *field = c.kind == CUcsCommandDialog::Wait   ? d.m_pWait
                           : c.kind == CUcsCommandDialog::Jump ? d.m_pTarget
                                                               : d.m_pComment;
        if (field)
            field->setText(c.field);
        EXPECT_EQ(d.OnOK(), c.message == 0) << c.kind << " " << c.label << " " << c.field;
        if (c.message != 0) {
            EXPECT_EQ(testing_support::Messages().Ids().last(), c.message) << c.kind << " " << c.field;
            continue;
        }
        EXPECT_EQ(d.m_strLabel, c.storedLabel);
        const QString stored = c.kind == CUcsCommandDialog::Wait   ? d.m_strWait
                               : c.kind == CUcsCommandDialog::Jump ? d.m_strTarget
                                                                   : d.m_strComment;
        EXPECT_EQ(stored, c.storedField) << c.kind;
    }

    // The edits: limits, upper-case labels, digits-only numbers, the captions.
    CUcsOutput out;
    ASSERT_TRUE(out.OnInitDialog());
    EXPECT_EQ(out.windowTitle(), "UCS: Output");
    EXPECT_EQ(out.m_pCount->maxLength(), 5);
    EXPECT_EQ(out.m_pInterval->maxLength(), 5);
    EXPECT_EQ(out.m_pLabel->maxLength(), 2);
    int pos = 0;
    QString typed = "1a";
    EXPECT_NE(out.m_pCount->validator()->validate(typed, pos), QValidator::Acceptable);
    out.m_pLabel->clear();
    QTest::keyClicks(out.m_pLabel, "ab");
    EXPECT_EQ(out.m_pLabel->text(), "AB");
    out.m_pCount->setText("");
    EXPECT_FALSE(out.OnOK());
    EXPECT_EQ(testing_support::Messages().Ids().last(), 63479u);
    out.m_pCount->setText("3");
    out.m_pInterval->setText("");
    EXPECT_FALSE(out.OnOK());
    EXPECT_EQ(testing_support::Messages().Ids().last(), 63480u);
    out.m_pInterval->setText("0");
    EXPECT_FALSE(out.OnOK());
    EXPECT_EQ(testing_support::Messages().Ids().last(), 63483u);
    EXPECT_EQ(CUcsWait().windowTitle(), "UCS: Wait");
    EXPECT_EQ(CUcsJump().windowTitle(), "UCS: Jump");
    EXPECT_EQ(CUcsEnd().windowTitle(), "UCS: End Command");
    CUcsComment comment;
    EXPECT_EQ(comment.windowTitle(), "UCS: Comment/Insert a Blank Line");
    EXPECT_EQ(comment.m_pComment->maxLength(), 50);
    EXPECT_FALSE(comment.m_pLabel->isEnabled());
}

// New in each of its cases: without changes nothing is asked; with changes Cancel keeps everything, No and Yes
// empty the script (Yes after saving it); Add Command goes off after Yes and without changes, Save As without
// changes only.
TEST_F(UcsMainDialog_, NewAsksOnlyAboutChangesAndEmptiesTheScript)
{
    struct Case {
        const char *name;
        bool modified;
        int answer; // -1: no question
        bool emptied, addOn, saveAsOn, written;
    };
    for (const Case &c : {Case{"NoChanges", false, -1, true, false, false, false},
                          Case{"Cancel", true, platform::AnswerCancel, false, true, true, false},
                          Case{"No", true, platform::AnswerNo, true, true, true, false},
                          Case{"Yes", true, platform::AnswerYes, true, false, true, true}}) {
        SCOPED_TRACE(c.name);
        testing_support::Messages().Clear();
        CTavorlinApp &app = TheApp();
        g_UcsScriptImage = Script();
        g_bUcsLoaded = 1;
        const QString path = dir.filePath(QStringLiteral("new-%1.ucs").arg(QString::fromLatin1(c.name)));
        app.m_strUcsFilePath = path;
        CUcsMain dlg;
        dlg.OnInitDialog();
        dlg.m_pFileName->setText(path);
        dlg.m_bModified = c.modified ? 1 : 0;
        dlg.m_bHasFile = 1;
        dlg.m_pAdd->setEnabled(true);
        dlg.m_pSaveAs->setEnabled(true);
        app.m_wChangeMask = 0;
        app.m_bConfigSaved = 1;
        if (c.answer >= 0)
            testing_support::Messages().QueueAnswer(c.answer);
        dlg.OnNew();
        EXPECT_EQ(testing_support::Messages().Ids(), c.answer >= 0 ? QList<unsigned>{63468} : QList<unsigned>{});
        EXPECT_EQ(QFile::exists(path), c.written);
        EXPECT_EQ(dlg.m_pScript->count() == 0, c.emptied);
        EXPECT_EQ(dlg.m_pFileName->text().isEmpty(), c.emptied);
        EXPECT_EQ(dlg.m_pAdd->isEnabled(), c.addOn);
        EXPECT_EQ(dlg.m_pSaveAs->isEnabled(), c.saveAsOn);
        if (!c.emptied) {
            EXPECT_EQ(dlg.m_bModified, 1u);
            EXPECT_EQ(app.m_bConfigSaved, 1u);
            continue;
        }
        EXPECT_EQ(dlg.m_bModified, 0u);
        EXPECT_EQ(dlg.m_bHasFile, 0u);
        EXPECT_FALSE(dlg.m_pSave->isEnabled());
        EXPECT_EQ(app.m_wChangeMask & 1u, 1u);
        EXPECT_EQ(app.m_bConfigSaved, 0u);
        EXPECT_TRUE(dlg.windowTitle().endsWith(QStringLiteral(" - [None]"))) << dlg.windowTitle().toStdString();
    }
}

// The Delete button takes the focus from the script list when it is clicked; deleting the first line still leaves
// no line selected, so a second click deletes nothing (the list's focus coming back picks no line either).
TEST_F(UcsMainDialog_, TheDeleteButtonAfterTheFirstLineLeavesNoLineToDelete)
{
    g_UcsScriptImage = FileScript({"[__] wait x1", "[__] wait x2", "[__] wait x3", "[__] wait x4"});
    g_bUcsLoaded = 1;
    CUcsMain dlg;
    ASSERT_FALSE(dlg.OnInitDialog());
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    auto clickLine = [&](int row) {
        QListWidget *list = dlg.m_pScript;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(list->currentRow(), row);
        ASSERT_TRUE(list->hasFocus());
    };
    clickLine(0);
    ASSERT_TRUE(dlg.m_pDelete->isEnabled());
    QTest::mouseClick(dlg.m_pDelete, Qt::LeftButton);
    EXPECT_EQ(dlg.Lines(), (QStringList{"1 [__] Wait 2ms", "2 [__] Wait 3ms", "3 [__] Wait 4ms"}));
    EXPECT_EQ(dlg.m_pScript->currentRow(), -1);
    EXPECT_TRUE(dlg.m_pScript->selectedItems().isEmpty());
    EXPECT_TRUE(dlg.m_pScript->hasFocus()); // the list has the focus back, without a line
    EXPECT_EQ(States(dlg), (Buttons{true, true, true}));
    QTest::mouseClick(dlg.m_pDelete, Qt::LeftButton);
    EXPECT_EQ(dlg.m_pScript->count(), 3);
    // The list getting the focus by the keyboard picks no line either.
    dlg.m_pOk->setFocus(Qt::TabFocusReason);
    dlg.m_pScript->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(dlg.m_pScript->hasFocus());
    EXPECT_EQ(dlg.m_pScript->currentRow(), -1);
    QTest::mouseClick(dlg.m_pDelete, Qt::LeftButton);
    EXPECT_EQ(dlg.m_pScript->count(), 3);

    // A later line: the line above takes the selection, and the next click deletes that one.
    clickLine(2);
    QTest::mouseClick(dlg.m_pDelete, Qt::LeftButton);
    EXPECT_EQ(dlg.Lines(), (QStringList{"1 [__] Wait 2ms", "2 [__] Wait 3ms"}));
    EXPECT_EQ(dlg.m_pScript->currentRow(), 1);
    QTest::mouseClick(dlg.m_pDelete, Qt::LeftButton);
    EXPECT_EQ(dlg.Lines(), (QStringList{"1 [__] Wait 2ms"}));
    EXPECT_EQ(dlg.m_pScript->currentRow(), 0);

    // With a line chosen again the list's focus rule is back: a list without a current line makes its first current.
    dlg.SetLines(FileScript({"[__] wait x5", "[__] wait x6"}));
    dlg.m_pOk->setFocus(Qt::TabFocusReason);
    dlg.m_pScript->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dlg.m_pScript->currentRow(), 0);

    // The Delete key on the first line: no selection, and a second Delete deletes nothing.
    dlg.SetLines(FileScript({"[__] wait x7", "[__] wait x8", "[__] wait x9"}));
    clickLine(0);
    QTest::keyClick(dlg.m_pScript, Qt::Key_Delete);
    EXPECT_EQ(dlg.Lines(), (QStringList{"1 [__] Wait 8ms", "2 [__] Wait 9ms"}));
    EXPECT_EQ(dlg.m_pScript->currentRow(), -1);
    EXPECT_EQ(States(dlg), (Buttons{true, true, true})); // lines are left: Add, Delete and Edit on
    QTest::keyClick(dlg.m_pScript, Qt::Key_Delete);
    EXPECT_EQ(dlg.m_pScript->count(), 2);
    dlg.hide();
}

namespace {

// What a command dialog showed when it opened, field by field.
struct Shown {
    QString frame, count, interval, label, wait, target, comment;
};

// Opens the dialog as the editor does, records each shown field and presses OK without changing anything.
int RecordAndAccept(CUcsCommandDialog &d, Shown *shown)
{
    if (!d.OnInitDialog())
        return int(QDialog::Rejected);
    *shown = Shown{};
    shown->label = d.m_pLabel->text();
    if (d.m_pFrames)
        shown->frame = d.m_pFrames->currentText();
    if (d.m_pCount) {
        shown->count = d.m_pCount->text();
        shown->interval = d.m_pInterval->text();
    }
    if (d.m_pWait)
        shown->wait = d.m_pWait->text();
    if (d.m_pTarget)
        shown->target = d.m_pTarget->text();
    if (d.m_pComment)
        shown->comment = d.m_pComment->text();
    return d.OnOK() ? int(QDialog::Accepted) : int(QDialog::Rejected);
}

} // namespace

// Every line editor opens on the line's own fields (each away from its default), and OK without a change stores the
// line as it was.
TEST_F(UcsMainDialog_, EachLineEditorShowsTheLinesFieldsAndOkUnchangedKeepsTheLine)
{
    struct Case {
        const char *line; // as shown
        const char *stored;
        Shown shown;
    } cases[] = {
        {"1 [L1] Output Frame  TWO(0x200), 3 times @20ms interval [TFT #2]",
         "[L1] output frame2 r3 x20",
         {"#2, TWO(0x200)", "3", "20", "L1", "", "", ""}},
        {"2 [W2] Wait 250ms", "[W2] wait x250", {"", "", "", "W2", "250", "", ""}},
        {"3 [J3] Jump to [L1]", "[J3] Jump to [L1]", {"", "", "", "J3", "", "L1", ""}},
        {"4 [E4] End", "[E4] end", {"", "", "", "E4", "", "", ""}},
        {"5 [__] ; a note", "[__] ; a note", {"", "", "", "__", "", "", "a note"}},
    };
    QStringList lines, stored;
    for (const Case &c : cases) {
        lines << QString::fromLatin1(c.line);
        stored << QString::fromLatin1(c.stored);
    }
    g_bUcsLoaded = 1;
    CUcsMain dlg;
    dlg.OnInitDialog();
    dlg.SetLines(FileScript(stored));
    dlg.m_pKinds->setCurrentRow(-1);
    Shown shown;
    dlg.m_runCommand = [&](CUcsCommandDialog &d) { return RecordAndAccept(d, &shown); };
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const Case &c = cases[row];
        SCOPED_TRACE(c.line);
        dlg.m_pScript->setCurrentRow(row);
        dlg.OnEditCommand();
        EXPECT_EQ(shown.frame, c.shown.frame);
        EXPECT_EQ(shown.count, c.shown.count);
        EXPECT_EQ(shown.interval, c.shown.interval);
        EXPECT_EQ(shown.label, c.shown.label);
        EXPECT_EQ(shown.wait, c.shown.wait);
        EXPECT_EQ(shown.target, c.shown.target);
        EXPECT_EQ(shown.comment, c.shown.comment);
        EXPECT_EQ(dlg.Lines(), lines);
        EXPECT_EQ(dlg.Script(), FileScript(stored));
    }

    // Editing only the label of the output keeps its frame, count and interval.
    dlg.m_runCommand = [](CUcsCommandDialog &d) {
        d.OnInitDialog();
        d.m_pLabel->setText("ZZ");
        return d.OnOK() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    dlg.m_pScript->setCurrentRow(0);
    dlg.OnEditCommand();
    EXPECT_EQ(dlg.Lines()[0], "1 [ZZ] Output Frame  TWO(0x200), 3 times @20ms interval [TFT #2]");
    // The editors are back to their defaults afterwards.
    EXPECT_EQ(dlg.m_pCommandDlg[CUcsCommandDialog::Output]->m_strCount, "1");
    EXPECT_EQ(dlg.m_pCommandDlg[CUcsCommandDialog::Output]->m_strInterval, "1000");
}

// The button rules at their edges: the script list getting the focus without lines enables nothing; a change of
// kind takes Edit and Delete away; the popup names each item as its command.
TEST_F(UcsMainDialog_, FocusWithoutLinesAndAChangeOfKindLeaveEditAndDeleteOff)
{
    g_bUcsLoaded = 1;
    CUcsMain dlg;
    ASSERT_FALSE(dlg.OnInitDialog());
    dlg.m_pKinds->setCurrentRow(-1);
    Focus(dlg.m_pScript, true);
    EXPECT_EQ(States(dlg), (Buttons{false, false, false}));
    Focus(dlg.m_pScript, false);

    dlg.SetLines(FileScript({"[__] wait x5", "[__] end"}));
    Focus(dlg.m_pScript, true);
    dlg.m_pScript->setCurrentRow(1); // a command line
    ASSERT_EQ(States(dlg), (Buttons{false, true, true}));
    dlg.m_pKinds->setCurrentRow(2);
    EXPECT_EQ(States(dlg), (Buttons{false, false, false}));

    std::unique_ptr<QMenu> menu(dlg.BuildContextMenu());
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[1]->text(), "Delete Command");
    EXPECT_EQ(menu->actions()[2]->text(), "Edit Command");

    // An added line leaves the script changed with Delete and Edit on (Add off) whichever list had the focus.
    Focus(dlg.m_pScript, false);
    dlg.m_bModified = 0;
    dlg.m_runCommand = AcceptAsShown;
    dlg.m_pKinds->setCurrentRow(1);
    dlg.OnAddCommand();
    EXPECT_EQ(dlg.m_pScript->count(), 3);
    EXPECT_EQ(dlg.m_bModified, 1u);
    EXPECT_EQ(States(dlg), (Buttons{false, true, true}));
}

namespace {

// The text of the form label beside a field, as the user reads it.
QString LabelOf(QWidget *field)
{
    auto *form = field ? field->parentWidget()->findChild<QFormLayout *>() : nullptr;
    auto *label = form ? qobject_cast<QLabel *>(form->labelForField(field)) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

// Each command dialog labels each of its fields with its own text, and each edit takes no more characters than its
// command holds: typing past the end keeps the first ones.
TEST_F(UcsMainDialog_, EachCommandDialogLabelsItsFieldsAndLimitsWhatTheyTake)
{
    const QString jumpName = "Define symbolic JUMP \nname for current line";
    struct Field {
        CUcsCommandDialog::Kind kind;
        QLineEdit *CUcsCommandDialog::*edit; // null: the frame list
        const char *label;
        const char *typed, *shown;
    } fields[] = {
        {CUcsCommandDialog::Output, nullptr, "TFT Line #, Frame Name (ID) ", nullptr, nullptr},
        {CUcsCommandDialog::Output, &CUcsCommandDialog::m_pCount, "Count", "1234567", "12345"},
        {CUcsCommandDialog::Output, &CUcsCommandDialog::m_pInterval, "Interval (1ms to 30000ms)", "9876543", "98765"},
        {CUcsCommandDialog::Output, &CUcsCommandDialog::m_pLabel, "Name of current line", "abc", "AB"},
        {CUcsCommandDialog::Wait, &CUcsCommandDialog::m_pWait, "Interval in 1ms to 30000ms", "1234567", "12345"},
        {CUcsCommandDialog::Wait, &CUcsCommandDialog::m_pLabel, nullptr, "xyz", "XY"},
        {CUcsCommandDialog::Jump, &CUcsCommandDialog::m_pLabel, nullptr, "pqr", "PQ"},
        {CUcsCommandDialog::Jump, &CUcsCommandDialog::m_pTarget,
         "Enter symbolic JUMP \nname for JUMP statement  Jump to", "lmn", "LM"},
        {CUcsCommandDialog::End, &CUcsCommandDialog::m_pLabel, "Symbolic current line label for End Command", "efg",
         "EF"},
        {CUcsCommandDialog::Comment, &CUcsCommandDialog::m_pComment, "Enter comments upto 50 maximum characters",
         "a comment that runs on past the fifty characters it may hold",
         "a comment that runs on past the fifty characters i"},
        {CUcsCommandDialog::Comment, &CUcsCommandDialog::m_pLabel, nullptr, nullptr, nullptr},
    };
    for (const Field &f : fields) {
        CUcsCommandDialog d(f.kind);
        ASSERT_TRUE(d.OnInitDialog());
        QWidget *field = f.edit ? static_cast<QWidget *>(d.*(f.edit)) : d.m_pFrames;
        SCOPED_TRACE(LabelOf(field).toStdString());
        EXPECT_EQ(LabelOf(field), f.label ? QString::fromLatin1(f.label) : jumpName);
        if (f.typed) {
            if (d.m_pCount)
                d.m_pCount->setText("5"); // an interval is typed only for more than one transmission
            QLineEdit *edit = d.*(f.edit);
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(f.typed));
            EXPECT_EQ(edit->text(), QString::fromLatin1(f.shown));
        }
    }
}

// After a line is added, the next dialog of the same kind opens on the defaults again: an empty comment, the
// target "00", a count of 1.
TEST_F(UcsMainDialog_, TheNextCommandOpensOnTheDefaultsAgain)
{
    g_bUcsLoaded = 1;
    CUcsMain dlg;
    dlg.OnInitDialog();
    dlg.m_runCommand = [](CUcsCommandDialog &d) {
        d.OnInitDialog();
        if (d.m_pComment)
            d.m_pComment->setText("first note");
        if (d.m_pTarget) {
            d.m_pTarget->setText("L7");
            d.m_pLabel->setText("J2");
        }
        if (d.CommandKind() == CUcsCommandDialog::End)
            d.m_pLabel->setText("E1");
        return d.OnOK() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    for (const int kind :
         {int(CUcsCommandDialog::Comment), int(CUcsCommandDialog::Jump), int(CUcsCommandDialog::End)}) {
        dlg.m_pKinds->setCurrentRow(kind);
        dlg.OnAddCommand();
    }
    ASSERT_EQ(dlg.Lines(), (QStringList{"1 [__] ; first note", "2 [J2] Jump to [L7]", "3 [E1] End"}));
    Shown shown;
    dlg.m_runCommand = [&](CUcsCommandDialog &d) { return RecordAndAccept(d, &shown); };
    dlg.m_pKinds->setCurrentRow(CUcsCommandDialog::Comment);
    dlg.OnAddCommand();
    EXPECT_EQ(shown.comment, "");
    dlg.m_pKinds->setCurrentRow(CUcsCommandDialog::Jump);
    dlg.OnAddCommand();
    EXPECT_EQ(shown.target, "00");
    EXPECT_EQ(shown.label, "__");
    // Only the End dialog keeps its last label.
    dlg.m_pKinds->setCurrentRow(CUcsCommandDialog::End);
    dlg.OnAddCommand();
    EXPECT_EQ(shown.label, "E1");
}

// A row's name is only shown: whatever separators it holds, Edit opens on the line's own count and interval, OK
// keeps them, Save writes them, and the next opening shows the row's new name or its loss.
TEST_F(UcsMainDialog_, LinesOnRowsWhoseNamesHoldSeparatorsEditAndSaveTheirOwnFields)
{
    const char *const names[] = {"A@B", "C, D", "F(0x1), 2 times @3ms", "X [TFT #7]"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        MakeTable({{"ONE", "100"}, {name, "1A5"}});
        g_UcsScriptImage = FileScript({"[L2] output frame2 r5 x1000", "[__] wait x40", "[__] end"});
        g_bUcsLoaded = 1;
        CUcsMain dlg;
        dlg.OnInitDialog();
        const QString shownLine =
            QStringLiteral("1 [L2] Output Frame  %1(0x1A5), 5 times @1000ms interval [TFT #2]").arg(name);
        ASSERT_EQ(dlg.Lines().value(0), shownLine);
        Shown shown;
        dlg.m_runCommand = [&](CUcsCommandDialog &d) { return RecordAndAccept(d, &shown); };
        dlg.m_pScript->setCurrentRow(0);
        dlg.OnEditCommand();
        EXPECT_EQ(shown.frame, QStringLiteral("#2, %1(0x1A5)").arg(name));
        EXPECT_EQ(shown.count, "5");
        EXPECT_EQ(shown.interval, "1000");
        EXPECT_EQ(shown.label, "L2");
        EXPECT_EQ(dlg.Lines().value(0), shownLine);
        EXPECT_EQ(dlg.Script().value(0), g_UcsScriptImage.value(0));

        const QString path = dir.filePath("names.ucs");
        dlg.m_pFileName->setText(path);
        dlg.OnSave();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray saved = f.readAll();
        EXPECT_EQ(saved, ucs::EncodeScriptFile(QString(), FileScript({"[L2] output frame2 r5 x1000", "[__] wait x40",
                                                                        "[__] end"})));
        dlg.OnOkButton();
        ASSERT_EQ(g_bUcsAccepted, 1u) << testing_support::Messages().LastText().toStdString();

        // The row renamed: the next opening shows the new name; the row deleted: the missing mark. The fields stay.
        COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead->pNext->strAcronym = QStringLiteral("Re, named@");
        CUcsMain again;
        again.OnInitDialog();
        EXPECT_EQ(again.Lines().value(0),
                  "1 [L2] Output Frame  Re, named@(0x1A5), 5 times @1000ms interval [TFT #2]");
        MakeTable({{"ONE", "100"}});
        CUcsMain third;
        third.OnInitDialog();
        EXPECT_EQ(third.Lines().value(0),
                  "1 [L2] Output Frame  2 5 times @1000ms interval [***Does not exist in the TFT window***]");
        EXPECT_EQ(ucs::EncodeScriptFile(QString(), third.Script()), saved);
    }
}

// A label or jump target the saved script could not read back is refused at OK with the message naming the
// character; nothing of the dialog's fields is taken.
TEST_F(UcsMainDialog_, ALabelOrTargetHoldingTheLabelEndIsRefusedAtOk)
{
    struct Case {
        CUcsCommandDialog::Kind kind;
        const char *label, *target;
        const char *message; // null: accepted
    } cases[] = {
        {CUcsCommandDialog::Wait, "A]", nullptr,
         "The label \"A]\" cannot hold \"]\": the saved script could not read it back."},
        {CUcsCommandDialog::End, "]", nullptr,
         "The label \"_]\" cannot hold \"]\": the saved script could not read it back."},
        {CUcsCommandDialog::Jump, "AB", "]A",
         "The label \"]A\" cannot hold \"]\": the saved script could not read it back."},
        {CUcsCommandDialog::Jump, "] ", "CD",
         "The label \"] \" cannot hold \"]\": the saved script could not read it back."},
        {CUcsCommandDialog::Wait, "A\n", nullptr,
         "The label cannot hold a line end: the saved script could not read it back."},
        {CUcsCommandDialog::Wait, "[A", nullptr, nullptr},
        {CUcsCommandDialog::Jump, "; ", "[ ", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::Messages().Clear();
        CUcsCommandDialog d(c.kind);
        ASSERT_TRUE(d.OnInitDialog());
        d.m_pLabel->setText(QString::fromLatin1(c.label));
        if (c.target != nullptr)
            d.m_pTarget->setText(QString::fromLatin1(c.target));
        EXPECT_EQ(d.OnOK(), c.message == nullptr);
        if (c.message == nullptr) {
            EXPECT_EQ(testing_support::Messages().Count(), 0);
            EXPECT_EQ(d.m_strLabel, QString::fromLatin1(c.label));
            continue;
        }
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(d.m_strLabel, QStringLiteral("__"));
        EXPECT_EQ(d.m_strTarget, QStringLiteral("00"));
    }
    // A comment keeps its label "__" and any text.
    CUcsCommandDialog comment(CUcsCommandDialog::Comment);
    ASSERT_TRUE(comment.OnInitDialog());
    comment.m_pComment->setText(QStringLiteral("a] ;b"));
    EXPECT_TRUE(comment.OnOK());
    EXPECT_EQ(comment.m_strComment, QStringLiteral("a] ;b"));
    testing_support::Messages().Clear();
    comment.m_pComment->setText(QStringLiteral("x\u03a9"));
    EXPECT_FALSE(comment.OnOK());
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("The comment cannot hold \"\u03a9\": the saved script could not read it back.")});
    EXPECT_EQ(comment.m_strComment, QStringLiteral("a] ;b"));
}
