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
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

const QStringList kScript = {"1 [L1] Output Frame  TWO(0x200), 1 times @10ms interval [TFT #2]", "2 [__] Wait 100ms",
                             "3 [__] Jump to [L1]", "4 [__] End"};

} // namespace

TEST_F(UcsMainDialog_, PendingLoadCompilesAndClosesByItself)
{
    CTavorlinApp &app = TheApp();
    app.m_strUcsFilePath = Write("s.ucs", ucs::EncodeScriptFile("c", kScript));
    app.m_bUcsEnabled = 1;
    app.m_nPendingConfigParts = 0x20;
    EXPECT_EQ(RunAppDialog(AppDialog::UcsMain), CUcsMain::IDOK);
    EXPECT_EQ(app.m_nPendingConfigParts & 0x20u, 0u);
    EXPECT_EQ(g_bUcsAccepted, 1u);
    EXPECT_EQ(g_bUcsLoaded, 1u);
    EXPECT_EQ(app.m_bUcsEnabled, 1u);
    EXPECT_EQ(g_UcsScriptImage, kScript);
    EXPECT_EQ(app.m_bUcsFileSet, 1u); // the configuration save writes the script back to its file
    ASSERT_NE(UcsSequences().pLoopHead, nullptr);
    EXPECT_EQ(UcsSequences().pLoopHead->nTftLine, 2);
    EXPECT_EQ(UcsSequences().pLoopHead->nWaitMs, 100u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(UcsMainDialog_, MissingOrDamagedFilesLeaveTheScript)
{
    CTavorlinApp &app = TheApp();
    g_UcsScriptImage = kScript;
    app.m_strUcsFilePath = dir.filePath("missing.ucs");
    app.m_bUcsEnabled = 1;
    app.m_bUcsFileSet = 1;
    CUcsMain dlg;
    EXPECT_FALSE(dlg.LoadFromFile());
    EXPECT_TRUE(app.m_strUcsFilePath.isEmpty());
    EXPECT_EQ(app.m_bUcsFileSet, 0u);
    EXPECT_EQ(app.m_bUcsEnabled, 0u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);

    app.m_strUcsFilePath = Write("bad.ucs", ucs::EncodeScriptFile("c", kScript).left(20));
    EXPECT_FALSE(dlg.LoadFromFile());
    EXPECT_TRUE(testing_support::Messages().LastText().contains("damaged"));
    app.m_strUcsFilePath = Write("new.ucs", QByteArray::fromHex("06766572332E3000000000000000"));
    EXPECT_FALSE(dlg.LoadFromFile());
    EXPECT_EQ(testing_support::Messages().Ids().last(), 63299u);
    EXPECT_EQ(g_UcsScriptImage, kScript);
}

TEST_F(UcsMainDialog_, SaveToCurrentFileWritesTheImage)
{
    CTavorlinApp &app = TheApp();
    g_UcsScriptImage = kScript;
    g_strUcsComments = "notes";
    const QString path = dir.filePath("out.ucs");
    app.m_strUcsFilePath = path;
    CUcsMain dlg;
    ASSERT_TRUE(dlg.SaveToCurrentFile());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ucs::EncodeScriptFile("notes", kScript));

    // No file yet: the name is asked for, and a name without ".ucs" is refused.
    app.m_strUcsFilePath.clear();
    app.m_strConfigBaseName.clear();
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(dir.filePath("plan.txt"));
    EXPECT_FALSE(dlg.SaveToCurrentFile());
    EXPECT_EQ(chooser.LastRequest().strTitle, "Save Changes To UCS");
    EXPECT_EQ(testing_support::Messages().LastText(), "Invalid File Name File Is not Saved.");
    EXPECT_FALSE(QFile::exists(dir.filePath("plan.txt")));
}

TEST_F(UcsMainDialog_, OkOfAnOpenedScriptStoresItAndAFailedCompileKeepsTheDialog)
{
    CTavorlinApp &app = TheApp();
    g_UcsScriptImage = kScript;
    g_bUcsLoaded = 1;
    CUcsMain dlg;
    EXPECT_FALSE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.Lines(), kScript);
    dlg.m_pEnable->setChecked(true);
    dlg.OnOkButton();
    EXPECT_EQ(app.m_bUcsEnabled, 1u);
    EXPECT_EQ(g_bUcsAccepted, 1u);

    dlg.SetLines({"1 [__] Wait 5ms"});
    g_bUcsAccepted = 0;
    dlg.OnOkButton();
    EXPECT_EQ(testing_support::Messages().LastText(), "End not Encountered.");
    EXPECT_EQ(g_bUcsAccepted, 0u);
    EXPECT_EQ(g_UcsScriptImage, kScript);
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
    ASSERT_NE(UcsSequences().pLoopHead, nullptr);
    EXPECT_EQ(UcsSequences().pLoopHead->nRepeatCount, 5u);
}
