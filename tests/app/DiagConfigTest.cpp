// Diagnostics > Save and Load Diagnostic Configuration.
#include "AppTestSupport.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"

#include "diagnostics/DiagConfigCommands.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

class DiagConfigTest : public IniFixture {
protected:
    void SetUp() override
    {
        IniFixture::SetUp();
        AddDiagConfigWriter([this](const QString &p) { written << QStringLiteral("global ") + p; });
        AddDiagConfigWriter([this](const QString &p) { written << QStringLiteral("service ") + p; });
    }
    void WriteBase()
    {
        QFile f(DiagConfigBaseFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[BASE]\r\nKEY=1\r\n");
    }
    testing_support::ScriptedFileChooser chooser;
    QStringList written;
};

TEST_F(DiagConfigTest, SaveProposesTheConfigurationNameAndAddsTheExtension)
{
    WriteBase();
    CTavorlinApp &app = TheApp();
    app.m_strConfigName = QStringLiteral("BENCH");
    app.m_bDiagConfigChanged = 1;
    chooser.AnswerAlways(TempPath(QStringLiteral("diag")));
    app.OnSaveDiagnosticConfiguration();
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests()[0].strFileName, QStringLiteral("BENCH.cfg"));
    EXPECT_FALSE(chooser.Requests()[0].bOpen);
    EXPECT_EQ(chooser.Requests()[0].strTitle, QStringLiteral("Save Diagnostic changes to *.cfg file"));
    EXPECT_EQ(chooser.Requests()[0].strFilter, QStringLiteral("Diagnostic Configuration Files (*.cfg)|*.cfg||"));
    const QString saved = TempPath(QStringLiteral("diag.CFG"));
    EXPECT_EQ(app.m_strDiagConfigPath, saved);
    EXPECT_EQ(written, (QStringList{QStringLiteral("global ") + saved, QStringLiteral("service ") + saved}));
    EXPECT_EQ(app.m_bDiagConfigChanged, 0u);
    QFile copy(saved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("[BASE]\r\nKEY=1\r\n"));
    EXPECT_EQ(app.m_strLastFolder, m_dir.path());
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
}

TEST_F(DiagConfigTest, OnlyANameWithoutTheCfgEndingGetsIt)
{
    WriteBase();
    struct Case {
        const char *chosen, *saved;
    };
    for (const Case &c : {Case{"a.cfg", "a.cfg"}, Case{"a.CfG", "a.CfG"}, Case{"a.txt", "a.txt.CFG"},
                          Case{"cfg", "cfg.CFG"}, Case{"a.cfgx", "a.cfgx.CFG"}}) {
        written.clear();
        chooser.AnswerAlways(TempPath(QString::fromLatin1(c.chosen)));
        TheApp().OnSaveDiagnosticConfiguration();
        EXPECT_EQ(TheApp().m_strDiagConfigPath, TempPath(QString::fromLatin1(c.saved))) << c.chosen;
        EXPECT_EQ(written.size(), 2) << c.chosen;
        EXPECT_TRUE(QFile::exists(TempPath(QString::fromLatin1(c.saved)))) << c.chosen;
    }
}

TEST_F(DiagConfigTest, ChosenCfgNameIsKeptAndNamesTheConfiguration)
{
    WriteBase();
    chooser.AnswerAlways(TempPath(QStringLiteral("abc.cfg")));
    TheApp().OnSaveDiagnosticConfiguration();
    EXPECT_EQ(chooser.Requests()[0].strFileName, QString());
    EXPECT_EQ(TheApp().m_strDiagConfigPath, TempPath(QStringLiteral("abc.cfg")));
    EXPECT_EQ(TheApp().m_strConfigName, QStringLiteral("ABC"));
}

// Without a base file "File Not Found" is shown and the writers still run with the path: a file of that name is
// not replaced by the copy (the writers add their sections to it), and without one they make it.
TEST_F(DiagConfigTest, MissingBaseFileIsReportedAndTheWritersStillRun)
{
    const QString path = TempPath(QStringLiteral("Run.cfg"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[OLD]\r\nSTALE=1\r\n");
    }
    chooser.AnswerAlways(path);
    TheApp().m_bDiagConfigChanged = 1;
    TheApp().OnSaveDiagnosticConfiguration();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63814});
    EXPECT_EQ(written, (QStringList{QStringLiteral("global ") + path, QStringLiteral("service ") + path}));
    EXPECT_EQ(TheApp().m_strDiagConfigPath, path);
    EXPECT_EQ(TheApp().m_bDiagConfigChanged, 0u);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("[OLD]\r\nSTALE=1\r\n"));

    // A folder named as the base file is no base file either.
    ASSERT_TRUE(QDir().mkpath(DiagConfigBaseFilePath()));
    testing_support::Messages().Clear();
    written.clear();
    chooser.AnswerAlways(TempPath(QStringLiteral("New.cfg")));
    TheApp().OnSaveDiagnosticConfiguration();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63814});
    EXPECT_EQ(written.size(), 2);
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("New.cfg"))));
}

// A name in a folder that is not there reaches no file the system could make: it is refused as a name that is no
// file is, before any writer runs (none of them could create it).
TEST_F(DiagConfigTest, ACopyThatCannotBeWrittenIsReported)
{
    WriteBase();
    chooser.AnswerAlways(TempPath(QStringLiteral("no-such-folder/Run.cfg")));
    TheApp().OnSaveDiagnosticConfiguration();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63814});
    EXPECT_EQ(written.size(), 0);
    EXPECT_FALSE(QDir(TempPath(QStringLiteral("no-such-folder"))).exists());
}

// A folder (or a FIFO, a device node) under the name is refused before anything is written or renamed.
TEST_F(DiagConfigTest, ATargetThatIsNoFileIsRefusedAndTheNamesStay)
{
    WriteBase();
    ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral("folder.cfg"))));
    TheApp().m_strDiagConfigPath = QStringLiteral("/old.cfg");
    TheApp().m_strConfigName.clear();
    TheApp().m_bDiagConfigChanged = 1;
    chooser.AnswerAlways(TempPath(QStringLiteral("folder.cfg")));
    TheApp().OnSaveDiagnosticConfiguration();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63814});
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(TheApp().m_strDiagConfigPath, QStringLiteral("/old.cfg"));
    EXPECT_TRUE(TheApp().m_strConfigName.isEmpty());
    EXPECT_EQ(TheApp().m_bDiagConfigChanged, 1u);
    EXPECT_TRUE(QFileInfo(TempPath(QStringLiteral("folder.cfg"))).isDir());
}

// Cancel in the save dialog keeps the file the setup came from named (a later save offers it again); Cancel in the
// load dialog leaves no diagnostic configuration named. Nothing is written or read.
TEST_F(DiagConfigTest, CancelWritesNothingAndOnlyTheLoadsCancelClearsThePath)
{
    TheApp().m_strDiagConfigPath = QStringLiteral("/old.cfg");
    TheApp().m_bDiagConfigChanged = 1;
    TheApp().OnSaveDiagnosticConfiguration();
    EXPECT_EQ(TheApp().m_strDiagConfigPath, QStringLiteral("/old.cfg"));
    EXPECT_EQ(chooser.Requests().last().strFileName, QStringLiteral("/old.cfg"));
    EXPECT_EQ(TheApp().m_bDiagConfigChanged, 1u);
    EXPECT_TRUE(written.isEmpty());
    QStringList loaded;
    SetDiagConfigLoader([&](const QString &p) { loaded << p; });
    TheApp().m_strDiagConfigPath = QStringLiteral("/old.cfg");
    TheApp().OnLoadDiagnosticConfiguration();
    EXPECT_TRUE(TheApp().m_strDiagConfigPath.isEmpty());
    EXPECT_TRUE(loaded.isEmpty());
    chooser.AnswerAlways(TempPath(QStringLiteral("x.cfg")));
    TheApp().m_bDiagConfigChanged = 1;
    TheApp().OnLoadDiagnosticConfiguration();
    EXPECT_EQ(loaded, QStringList{TempPath(QStringLiteral("x.cfg"))});
    EXPECT_EQ(TheApp().m_strDiagConfigPath, TempPath(QStringLiteral("x.cfg")));
    EXPECT_EQ(chooser.Requests().last().strFileName, QStringLiteral("*.cfg"));
    EXPECT_TRUE(chooser.Requests().last().bOpen);
    EXPECT_EQ(TheApp().m_bDiagConfigChanged, 1u);
}

// The Load dialog is an open dialog titled "Open", with the configuration filter, in the last folder; the folder
// of the chosen file becomes the last folder.
TEST_F(DiagConfigTest, LoadDialogIsTitledOpenAndStartsInTheLastFolder)
{
    ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral("sub"))));
    TheApp().m_strLastFolder = QStringLiteral("/start/here");
    QStringList loaded;
    SetDiagConfigLoader([&](const QString &p) { loaded << p; });
    chooser.AnswerAlways(TempPath(QStringLiteral("sub/y.cfg")));
    TheApp().OnLoadDiagnosticConfiguration();
    ASSERT_EQ(chooser.Requests().size(), 1);
    const FileRequest &req = chooser.Requests()[0];
    EXPECT_EQ(req.strTitle, QStringLiteral("Open"));
    EXPECT_EQ(req.strStartFolder, QStringLiteral("/start/here"));
    EXPECT_EQ(req.strFilter, QStringLiteral("Diagnostic Configuration Files (*.cfg)|*.cfg||"));
    EXPECT_TRUE(req.bOpen);
    EXPECT_EQ(TheApp().m_strLastFolder, TempPath(QStringLiteral("sub")));
    EXPECT_EQ(loaded, QStringList{TempPath(QStringLiteral("sub/y.cfg"))});
}

// The Save dialog starts in the last folder too.
TEST_F(DiagConfigTest, SaveDialogStartsInTheLastFolder)
{
    WriteBase();
    TheApp().m_strLastFolder = QStringLiteral("/start/there");
    chooser.AnswerAlways(TempPath(QStringLiteral("z.cfg")));
    TheApp().OnSaveDiagnosticConfiguration();
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests()[0].strStartFolder, QStringLiteral("/start/there"));
    EXPECT_EQ(TheApp().m_strLastFolder, m_dir.path());
}

} // namespace

namespace {

int FailingSync(int)
{
    errno = EIO;
    return -1;
}

// The base file's copy and every writer's sections are one write: when its last step (the sync before the file
// takes the earlier one's place) fails, the earlier file stays byte for byte, the changes stay marked and the user
// is told, each time; a save that works afterwards clears the mark.
TEST_F(DiagConfigTest, AFailingFinalWriteKeepsTheFileAndTheChangedMarkAndIsToldEachTime)
{
    WriteBase();
    const QString path = TempPath(QStringLiteral("Kept.cfg"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[OLD]\r\nSTALE=1\r\n");
    }
    CTavorlinApp &app = TheApp();
    chooser.AnswerAlways(path);
    platform::SetSyncCallForTest(&FailingSync);
    for (int attempt = 0; attempt < 2; ++attempt) {
        testing_support::Messages().Clear();
        written.clear();
        app.m_bDiagConfigChanged = 1;
        app.OnSaveDiagnosticConfiguration();
        EXPECT_EQ(written.size(), 2) << attempt;
        EXPECT_EQ(app.m_bDiagConfigChanged, 1u) << attempt;
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{platform::SaveFailureMessage(path)}) << attempt;
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), QByteArray("[OLD]\r\nSTALE=1\r\n")) << attempt;
        EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral(".Kept.cfg*")}, QDir::Hidden | QDir::Files),
                  QStringList()) << "the save's own file went";
    }
    platform::SetSyncCallForTest(nullptr);
    testing_support::Messages().Clear();
    app.OnSaveDiagnosticConfiguration();
    EXPECT_EQ(app.m_bDiagConfigChanged, 0u);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("[BASE]\r\nKEY=1\r\n"));
}

} // namespace
