// The Program Blocks dialog: what it shows when it opens, the file choice, the download with its start of
// monitoring and its result, and the program block editor it starts.
#include "DeviceTestSupport.h"
#include "KeyAnsweredWindows.h"
#include "PgmBlockFakes.h"
#include "PumpUntil.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/PgmBlockEditor.h"
#include "automation/ProgramBlocksState.h"
#include "automation/ui/PgmBlock.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringControl.h"
#include "app/MonitoringFlags.h"
#include "platform/Clock.h"
#include "platform/ResString.h"
#include "shell/MainFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

using pgm_block_test::FakeMonitoring;
using pgm_block_test::WriteFile;

TEST(PgmBlockOpening, TheBoxFollowsTheDownloadAndTheDeviceSettings)
{
    const struct Case {
        const char *what;
        const char *path;
        uint32_t downloaded, stale, on, saved, loaded;
        bool downloadEnabled, boxEnabled, checked;
        uint32_t onAfter, loadedAfter, ready;
    } cases[] = {
        {"after a successful download, on", "/p/demo.out", 1, 0, 1, 1, 1, true, true, true, 1, 1, 1},
        {"after a successful download, saved on, run off", "/p/demo.out", 1, 0, 0, 1, 1, true, true, true, 0, 1, 1},
        {"after a successful download, saved off", "/p/demo.out", 1, 0, 0, 0, 1, true, true, false, 0, 1, 1},
        {"device changed, file downloaded", "/p/demo.out", 1, 1, 1, 1, 1, true, true, true, 0, 0, 0},
        {"device changed, not downloaded", "/p/demo.out", 0, 1, 1, 1, 1, true, false, false, 0, 0, 0},
        {"chosen, never downloaded", "/p/demo.out", 0, 0, 0, 1, 0, true, false, false, 0, 0, 0},
        {"empty path", "", 0, 0, 1, 1, 0, false, false, false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CTavorlinApp &app = TheApp();
        app.m_strProgramBlockFileName = QString::fromLatin1(c.path);
        g_bProgramBlockDownloaded = c.downloaded;
        g_bProgramBlockStale = c.stale;
        g_bProgramBlocksOn = c.on;
        app.m_bProgramBlocksEnabled = c.saved;
        g_bProgramBlockLoaded = c.loaded;
        const QString before = QDir::currentPath();
        CPgmBlock dlg;
        EXPECT_EQ(dlg.PathEdit()->text(), QString::fromLatin1(c.path));
        EXPECT_EQ(dlg.DownloadButton()->isEnabled(), c.downloadEnabled);
        EXPECT_EQ(dlg.EnableBox()->isEnabled(), c.boxEnabled);
        EXPECT_EQ(dlg.EnableBox()->isChecked(), c.checked);
        EXPECT_EQ(g_bProgramBlocksOn, c.onAfter);
        EXPECT_EQ(g_bProgramBlockLoaded, c.loadedAfter);
        EXPECT_EQ(app.m_bProgramBlocksAvailable, c.ready);
        EXPECT_EQ(QDir::currentPath(), before);
        EXPECT_EQ(GetProgramBlocksResultSink(), &dlg);
    }
}

TEST(PgmBlockOpening, AfterADeviceChangeOkSwitchesTheDownloadedBlockOnAgain)
{
    TheApp().m_strProgramBlockFileName = QStringLiteral("/p/demo.out");
    g_bProgramBlockDownloaded = 1;
    g_bProgramBlockStale = 1;
    g_bProgramBlocksOn = 1;
    TheApp().m_bProgramBlocksEnabled = 1;
    CPgmBlock dlg;
    ASSERT_EQ(g_bProgramBlocksOn, 0u);
    ASSERT_TRUE(dlg.EnableBox()->isChecked());
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(g_bProgramBlocksOn, 1u);
    EXPECT_EQ(g_bProgramBlockStale, 0u);
}

TEST(PgmBlockSelect, ChoosingAFileSwitchesProgramBlocksOffAndCancelChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = WriteFile(dir, QStringLiteral("a-program-block-with-a-name-longer-than-31.out"), 1234);
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = QStringLiteral("/defaults");
    app.m_strProgramBlockFileName = QStringLiteral("/p/old.out");
    testing_support::ScriptedFileChooser chooser;
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        g_bProgramBlockDownloaded = 1;
        g_bProgramBlockStale = 0;
        g_bProgramBlocksOn = 1;
        app.m_bProgramBlocksEnabled = 1;
        app.m_bConfigSaved = 1;
        CPgmBlock dlg;
        ASSERT_TRUE(dlg.EnableBox()->isChecked());
        g_bProgramBlockDownloading = 1;
        if (cancel)
            chooser.Cancel();
        else
            chooser.Answer(path);
        QTest::mouseClick(dlg.SelectButton(), Qt::LeftButton);
        const FileRequest r = chooser.LastRequest();
        EXPECT_TRUE(r.bOpen);
        EXPECT_EQ(r.strDefaultExtension, QStringLiteral("out"));
        EXPECT_EQ(r.strFileName, QStringLiteral("*.out"));
        EXPECT_EQ(r.nFlags, unsigned(OFN_FILEMUSTEXIST | OFN_NOVALIDATE | OFN_HIDEREADONLY));
        EXPECT_EQ(r.strFilter, QStringLiteral("Tavorlin Binary(*.out)|*.out||"));
        EXPECT_EQ(r.strTitle, QStringLiteral("Open"));
        EXPECT_EQ(r.strStartFolder, QStringLiteral("/defaults"));
        if (cancel) {
            EXPECT_EQ(dlg.PathEdit()->text(), QStringLiteral("/p/old.out"));
            EXPECT_EQ(g_bProgramBlocksOn, 1u);
            EXPECT_EQ(g_bProgramBlockLoaded, 1u);
            EXPECT_EQ(g_bProgramBlockDownloaded, 1u);
            EXPECT_EQ(g_bProgramBlockDownloading, 1u);
            EXPECT_TRUE(dlg.EnableBox()->isChecked());
            EXPECT_EQ(app.m_strProgramBlockFileName, QStringLiteral("/p/old.out"));
            EXPECT_EQ(app.m_bConfigSaved, 1u);
            continue;
        }
        EXPECT_EQ(dlg.PathEdit()->text(), path);
        EXPECT_EQ(dlg.m_strFileName, QStringLiteral("a-program-block-with-a-name-longer-than-31.out"));
        EXPECT_EQ(dlg.m_nFileSize, 1234u);
        EXPECT_TRUE(dlg.DownloadButton()->isEnabled());
        EXPECT_FALSE(dlg.EnableBox()->isChecked());
        EXPECT_FALSE(dlg.EnableBox()->isEnabled());
        EXPECT_EQ(g_bProgramBlocksOn, 0u);
        EXPECT_EQ(g_bProgramBlockLoaded, 0u);
        EXPECT_EQ(g_bProgramBlockDownloaded, 0u);
        EXPECT_EQ(g_bProgramBlockDownloading, 0u);
        EXPECT_EQ(app.m_bProgramBlocksEnabled, 0u);
        EXPECT_EQ(app.m_bProgramBlocksAvailable, 0u);
        EXPECT_EQ(app.m_strProgramBlockFileName, path);
        EXPECT_EQ(app.m_strLastFolder, dir.path());
        EXPECT_EQ(app.m_bConfigSaved, 0u);
        // OK keeps them off.
        QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        EXPECT_EQ(g_bProgramBlocksOn, 0u);
    }
}

// The download's ends before any request reaches the device.
TEST(PgmBlockDownload, EndsBeforeTheRequestLeaveEverythingAsItCanBeUsedAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = WriteFile(dir, QStringLiteral("demo.out"), 100);
    const struct Case {
        const char *what;
        QString path;
        bool startWorks;
        QStringList messages;
        bool okEnabled;
        int starts;
    } cases[] = {
        {"missing file", dir.filePath(QStringLiteral("gone.out")), true, {QStringLiteral("File not found.")}, true, 0},
        {"monitoring cannot start", present, false, {}, false, 1},
        // No device to take the request: the download ends at once as a failure.
        {"no device", present, true, {QStringLiteral("Download is not successful.")}, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::Messages().Clear();
        FakeMonitoring monitoring(c.startWorks);
        g_pVXDevice = nullptr;
        TheApp().m_strProgramBlockFileName = c.path;
        g_bProgramBlocksOn = 1;
        g_bProgramBlockDownloaded = 0;
        TheApp().m_wChangeMask = 0;
        CPgmBlock dlg;
        QTest::mouseClick(dlg.DownloadButton(), Qt::LeftButton);
        EXPECT_EQ(testing_support::Messages().Texts(), c.messages);
        EXPECT_EQ(monitoring.starts, c.starts);
        EXPECT_EQ(g_bProgramBlocksOn, 0u);
        EXPECT_EQ(g_bProgramBlockDownloading, 0u);
        EXPECT_EQ(g_bProgramBlockDownloaded, 0u);
        EXPECT_EQ(TheApp().m_wChangeMask, 0);
        EXPECT_EQ(TheApp().m_bStartForDownload, 0u);
        EXPECT_TRUE(dlg.DownloadButton()->isEnabled());
        EXPECT_TRUE(dlg.SelectButton()->isEnabled());
        EXPECT_TRUE(dlg.EditorButton()->isEnabled());
        EXPECT_EQ(dlg.OkButton()->isEnabled(), c.okEnabled);
        if (c.starts != 0) {
            EXPECT_EQ(monitoring.quietStart, 1u); // the start for a download shows no connection window
            // The bar counts the file's one block from an empty start.
            EXPECT_EQ(dlg.Progress()->minimum(), 0);
            EXPECT_EQ(dlg.Progress()->maximum(), 1);
            EXPECT_EQ(dlg.Progress()->value(), 0);
        }
    }
}

// Monitoring is started for the download whenever it is stopped or the program is offline, and only then: a run
// that is stopped while still online is started too, and a running one is not started again.
TEST(PgmBlockDownload, MonitoringStartsFirstWhenItIsStoppedOrOffline)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = WriteFile(dir, QStringLiteral("demo.out"), 100);
    const struct Case {
        uint32_t offline, stopped;
        int starts;
    } cases[] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {0, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "offline " << c.offline << ", stopped " << c.stopped);
        testing_support::Messages().Clear();
        FakeMonitoring monitoring(true);
        g_bOffline = c.offline;
        g_bMonitoringStopped = c.stopped;
        g_pVXDevice = nullptr; // the request then fails at once, after the start
        TheApp().m_strProgramBlockFileName = present;
        CPgmBlock dlg;
        QTest::mouseClick(dlg.DownloadButton(), Qt::LeftButton);
        EXPECT_EQ(monitoring.starts, c.starts);
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("Download is not successful.")});
        EXPECT_EQ(TheApp().m_bStartForDownload, 0u);
    }
    g_bOffline = 1;
    g_bMonitoringStopped = 1;
}

class PgmBlockDeviceTest : public device_test::LinkTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        StartSim("default12", [](ksim::SimConfig &cfg) { cfg.maxDownload = 20000; });
        ASSERT_EQ(ConnectDevice(), VX_OK);
        sim->clearReceived();
        g_pVXDevice = dev.get();
        // The pause after each block passes at the next turn of the event loop.
        dev->SetProgramBlockPauseMs(0);
        platform::Clock::Install(&clock);
    }
    void TearDown() override
    {
        g_pVXDevice = nullptr;
        platform::Clock::Install(nullptr);
        LinkTest::TearDown();
    }
    QTemporaryDir dir;
    platform::FakeClock clock;
};

// The download from the dialog against the device: a file the device takes arrives block by block, one it
// refuses (too large for it) is reported; either way the download ends and monitoring stops.
TEST_F(PgmBlockDeviceTest, ADownloadReachesTheDeviceAndAlwaysEndsWithItsResult)
{
    const struct Case {
        int size;
        const char *message;
        bool boxEnabled;
        int blocks;
    } cases[] = {{10000, "Download is successful!", true, 3}, {30000, "Download is not successful.", false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        testing_support::Messages().Clear();
        sim->clearReceived();
        const QString path = WriteFile(dir, QStringLiteral("block %1.out").arg(c.size), c.size);
        FakeMonitoring monitoring(true);
        TheApp().m_strProgramBlockFileName = path;
        TheApp().m_wChangeMask = 0;
        g_bProgramBlockDownloaded = 0;
        g_bSettingsChanged = 0;
        CPgmBlock dlg;
        dlg.EnableBox()->setChecked(true);
        int marked = -1; // the downloading mark as the first block goes out
        struct Progress : IProgramBlocksSink {
            CPgmBlock *dlg;
            int *marked;
            void AdvanceDownloadBlock() override
            {
                if (*marked < 0)
                    *marked = int(g_bProgramBlockDownloading);
                dlg->AdvanceDownloadBlock();
            }
        } progress;
        progress.dlg = &dlg;
        progress.marked = &marked;
        QTest::mouseClick(dlg.DownloadButton(), Qt::LeftButton);
        SetProgramBlocksSink(&progress);
        EXPECT_EQ(monitoring.starts, 1);
        EXPECT_EQ(g_bProgramBlockDownloading, 1u);
        EXPECT_EQ(g_bProgramBlockDownloaded, 1u);
        // The download's own change bit, never the hardware's; the save questions count it.
        EXPECT_EQ(TheApp().m_wChangeMask, kProgramBlockChangeBit);
        EXPECT_TRUE(CMainFrame::IsConfigurationUnsaved());
        EXPECT_EQ(g_bSettingsChanged, 1u);
        EXPECT_FALSE(dlg.OkButton()->isEnabled());
        EXPECT_FALSE(dlg.DownloadButton()->isEnabled());
        EXPECT_FALSE(dlg.SelectButton()->isEnabled()); // no other file chosen while this one goes out
        EXPECT_FALSE(dlg.EditorButton()->isEnabled());
        EXPECT_EQ(dlg.Progress()->maximum(), (c.size + 4088) / 4089); // the blocks of 4089 bytes
        ASSERT_TRUE(testing_support::PumpUntil([] { return testing_support::Messages().Count() > 0; }));
        ASSERT_TRUE(Settle());
        SetProgramBlocksSink(nullptr);
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(dlg.EnableBox()->isEnabled(), c.boxEnabled);
        EXPECT_EQ(dlg.EnableBox()->isChecked(), c.boxEnabled);
        EXPECT_EQ(g_bProgramBlockDownloading, 0u);
        EXPECT_EQ(g_bProgramBlockLoaded, c.boxEnabled ? 1u : 0u);
        EXPECT_EQ(monitoring.stops, 1);
        EXPECT_TRUE(dlg.OkButton()->isEnabled());
        EXPECT_TRUE(dlg.SelectButton()->isEnabled());
        const auto blocks = Commands(0x91);
        ASSERT_EQ(int(blocks.size()), c.blocks);
        if (c.blocks == 0)
            continue;
        EXPECT_EQ(testing_support::Messages().Requests()[0].caption, QStringLiteral("Tavorlin"));
        EXPECT_EQ(marked, 1);
        EXPECT_EQ(dlg.Progress()->value(), 3);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray file = f.readAll();
        const int sizes[3] = {4089, 4089, 1822};
        int offset = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(blocks[i].params.data() + 3), sizes[i]),
                      file.mid(offset, sizes[i]));
            offset += sizes[i];
        }
    }
}

// The link ends after the download request went out and before the device answered it: the download ends as
// failed, received frames are stored again and the dialog can be used again.
TEST_F(PgmBlockDeviceTest, ALinkThatEndsBeforeTheAnswerEndsTheDownloadAsFailed)
{
    testing_support::Messages().Clear();
    const QString path = WriteFile(dir, QStringLiteral("block.out"), 5000);
    FakeMonitoring monitoring(true);
    TheApp().m_strProgramBlockFileName = path;
    CPgmBlock dlg;
    ksim::Fault drop;
    drop.kind = ksim::FaultKind::DropConnection;
    drop.when = ksim::DropWhen::OnCode;
    drop.code = 0x90; // the download request
    sim->inject(drop);
    QTest::mouseClick(dlg.DownloadButton(), Qt::LeftButton);
    EXPECT_EQ(g_bProgramBlockDownloading, 1u);
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    ASSERT_TRUE(testing_support::PumpUntil(
        [] { return testing_support::Messages().Texts().contains(QStringLiteral("Download is not successful.")); },
        "the download's result"));
    EXPECT_EQ(testing_support::Messages().Ids().first(), 63278u); // the lost link is told first
    EXPECT_EQ(g_bProgramBlockDownloading, 0u);
    EXPECT_EQ(g_bProgramBlockLoaded, 0u);
    EXPECT_FALSE(dlg.EnableBox()->isChecked());
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
    EXPECT_TRUE(dlg.DownloadButton()->isEnabled());
    EXPECT_EQ(monitoring.stops, 1);
}

TEST(PgmBlockEditorPath, OnlyTheFilesOwnSuffixIsReplaced)
{
    const struct {
        const char *path, *source;
    } cases[] = {
        {"/prog/demo.out", "/prog/demo.psf"},         {"/data/rel.2/demo.out", "/data/rel.2/demo.psf"},
        {"/data/rel.2/demo", "/data/rel.2/demo.psf"}, {"/p/demo.v2.out", "/p/demo.v2.psf"},
        {"/my blocks/a b.out", "/my blocks/a b.psf"}, {"/p/.hidden", "/p/.hidden.psf"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PgmBlockSourcePath(QString::fromLatin1(c.path)), QString::fromLatin1(c.source)) << c.path;
}

// A stand-in for the editor: it writes the arguments it was given, one a line, and stays open when asked to.
class PgmBlockEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        script = dir.filePath(QStringLiteral("editor"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "out=\"$(dirname \"$0\")/args\"\n"
                "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$out.tmp\"\n"
                "mv \"$out.tmp\" \"$out\"\n"
                "[ -e \"$(dirname \"$0\")/stay\" ] && exec tail -f /dev/null\n"
                "exit 0\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        CPgmBlockEditor::Instance().SetProgram(script);
        // An editor name of the test's own: the user's real editor is never asked.
        qputenv("TAVOCOMP_INSTANCE_NAME",
                (QStringLiteral("TavoCompTest-") + QUuid::createUuid().toString(QUuid::Id128)).toUtf8());
    }
    void TearDown() override
    {
        if (QProcess *p = CPgmBlockEditor::Instance().Started()) {
            p->kill();
            p->waitForFinished(-1);
        }
        CPgmBlockEditor::Instance().SetProgram(QString());
        // A killed editor cannot remove its lock file and server socket: the test removes what its editor made.
        QFile::remove(QDir(QDir::tempPath()).filePath(CPgmBlockEditor::EditorName() + QStringLiteral(".lock")));
        QLocalServer::removeServer(CPgmBlockEditor::EditorName());
        qunsetenv("TAVOCOMP_INSTANCE_NAME");
    }
    QStringList ArgsSeen()
    {
        EXPECT_TRUE(testing_support::PumpUntil([this] { return QFile::exists(dir.filePath(QStringLiteral("args"))); }));
        QFile f(dir.filePath(QStringLiteral("args")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        f.close();
        QFile::remove(dir.filePath(QStringLiteral("args")));
        return lines;
    }
    QTemporaryDir dir;
    QString script;
};

TEST_F(PgmBlockEditorTest, TheEditorStartsOnTheSourceWithOneArgument)
{
    const struct {
        const char *shown;
        QStringList args;
    } cases[] = {
        {"/prog/demo.out", {QStringLiteral("1"), QStringLiteral("/prog/demo.psf")}},
        {"/my blocks/rel.2/a b.out", {QStringLiteral("1"), QStringLiteral("/my blocks/rel.2/a b.psf")}},
        {"", {QStringLiteral("0")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        TheApp().m_strProgramBlockFileName = QString::fromLatin1(c.shown);
        CPgmBlock dlg;
        const QString before = QDir::currentPath();
        QTest::mouseClick(dlg.EditorButton(), Qt::LeftButton);
        EXPECT_EQ(ArgsSeen(), c.args);
        EXPECT_EQ(testing_support::Messages().Count(), 0);
        EXPECT_EQ(QDir::currentPath(), before);
    }
}

// A running editor of the user's, standing in for TavoComp's close request: it answers when the test says so.
class RunningEditor {
public:
    RunningEditor()
    {
        EXPECT_TRUE(server.listen(CPgmBlockEditor::EditorName()));
        QObject::connect(&server, &QLocalServer::newConnection, [this] {
            while (QLocalSocket *s = server.nextPendingConnection()) {
                client = s;
                QObject::connect(s, &QLocalSocket::readyRead, [this, s] { requests += s->readAll(); });
            }
        });
    }
    void Answer(const QByteArray &answer)
    {
        client->write(answer);
        client->flush();
    }
    QLocalServer server;
    QPointer<QLocalSocket> client;
    QByteArray requests;
};

TEST_F(PgmBlockEditorTest, TheRunningEditorIsAskedToCloseAndTheNewOneStartsWhenItDid)
{
    RunningEditor running;
    TheApp().m_strProgramBlockFileName = QStringLiteral("/prog/demo.out");
    CPgmBlock dlg;
    QTest::mouseClick(dlg.EditorButton(), Qt::LeftButton);
    // The click has returned while the editor still asks its user: nothing is started before the answer.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return running.requests == "close\n"; }));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("args"))));
    running.Answer("closed\n");
    EXPECT_EQ(ArgsSeen(), (QStringList{QStringLiteral("1"), QStringLiteral("/prog/demo.psf")}));
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(PgmBlockEditorTest, AnEditorKeptOpenStartsNothing)
{
    RunningEditor running;
    QPointer<QProcess> before = CPgmBlockEditor::Instance().Started();
    std::optional<CPgmBlockEditor::Outcome> outcome;
    CPgmBlockEditor::Instance().Open(QStringLiteral("/prog/demo.psf"),
                                     [&outcome](CPgmBlockEditor::Outcome o) { outcome = o; });
    ASSERT_TRUE(testing_support::PumpUntil([&] { return running.requests == "close\n"; }));
    running.Answer("kept\n");
    ASSERT_TRUE(testing_support::PumpUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, CPgmBlockEditor::Outcome::Kept);
    EXPECT_EQ(CPgmBlockEditor::Instance().Started(), before.data());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("args"))));
}

TEST_F(PgmBlockEditorTest, AnEditorThatEndsBeforeItAnswersLetsTheNewOneStart)
{
    auto running = std::make_unique<RunningEditor>();
    std::optional<CPgmBlockEditor::Outcome> outcome;
    CPgmBlockEditor::Instance().Open(QStringLiteral("/prog/a.psf"),
                                     [&outcome](CPgmBlockEditor::Outcome o) { outcome = o; });
    ASSERT_TRUE(testing_support::PumpUntil([&] { return running->requests == "close\n"; }));
    running->client->disconnectFromServer();
    ASSERT_TRUE(testing_support::PumpUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, CPgmBlockEditor::Outcome::Started);
    EXPECT_EQ(ArgsSeen(), (QStringList{QStringLiteral("1"), QStringLiteral("/prog/a.psf")}));
}

// The real editor: none running, then one that closes on the request so that the new one starts.
TEST_F(PgmBlockEditorTest, TheRealEditorClosesForTheNextOne)
{
    QTemporaryDir config;
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("system/VX")));
    {
        QFile conf(QDir(config.path()).filePath(QStringLiteral("system/VX/VXCompiler.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[General]\nFCompBat=/opt/vx/build\nFCompFileName=/tmp/vxprog.c\nFHelp=/opt/vx/help.html\n");
    }
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_HOME", QDir(config.path()).filePath(QStringLiteral("user")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", QDir(config.path()).filePath(QStringLiteral("system")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CPgmBlockEditor::Instance().SetProgram(QStringLiteral(TAVOCOMP_PROGRAM));
    std::optional<CPgmBlockEditor::Outcome> outcome;
    const auto open = [&outcome](const char *path) {
        outcome.reset();
        CPgmBlockEditor::Instance().Open(QLatin1String(path), [&outcome](CPgmBlockEditor::Outcome o) { outcome = o; });
        return testing_support::PumpUntil([&] { return outcome.has_value(); });
    };
    ASSERT_TRUE(open("/prog/first.psf"));
    EXPECT_EQ(*outcome, CPgmBlockEditor::Outcome::Started);
    QPointer<QProcess> first = CPgmBlockEditor::Instance().Started();
    ASSERT_TRUE(first);
    // Up once it takes requests.
    ASSERT_TRUE(testing_support::PumpUntil([&] {
        QLocalSocket probe;
        probe.connectToServer(CPgmBlockEditor::EditorName());
        return probe.waitForConnected(-1) || first->state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(first->state(), QProcess::Running);
    QProcess *firstProcess = first.data();
    ASSERT_TRUE(open("/prog/second.psf"));
    EXPECT_EQ(*outcome, CPgmBlockEditor::Outcome::Started);
    QPointer<QProcess> second = CPgmBlockEditor::Instance().Started();
    ASSERT_TRUE(second);
    EXPECT_NE(second.data(), firstProcess);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return !first || first->state() == QProcess::NotRunning; }));
    if (first) {
        EXPECT_EQ(first->exitCode(), 0);
    }
    // The new editor runs and holds the user's editor name (it takes requests).
    ASSERT_TRUE(testing_support::PumpUntil([&] {
        QLocalSocket probe;
        probe.connectToServer(CPgmBlockEditor::EditorName());
        return probe.waitForConnected(-1) || second->state() == QProcess::NotRunning;
    }));
    EXPECT_EQ(second->state(), QProcess::Running);
    qputenv("XDG_CONFIG_HOME", oldHome);
    qputenv("XDG_CONFIG_DIRS", oldDirs);
}

TEST_F(PgmBlockEditorTest, AnEditorThatCannotStartIsReported)
{
    CPgmBlockEditor::Instance().SetProgram(dir.filePath(QStringLiteral("no-such-editor")));
    TheApp().m_strProgramBlockFileName = QStringLiteral("/prog/demo.out");
    CPgmBlock dlg;
    QTest::mouseClick(dlg.EditorButton(), Qt::LeftButton);
    ASSERT_TRUE(testing_support::PumpUntil([] { return testing_support::Messages().Count() > 0; }));
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("The Tavorlin Program Compiler has not been found.  Please reinstall!")});
    EXPECT_EQ(CPgmBlockEditor::Instance().Started(), nullptr);
}

// The link ends while the blocks go out (the device drops it on the first block): the download's failure is told
// once, whether the send notices the end or only the link does, and the dialog can be used again.
TEST_F(PgmBlockDeviceTest, ALinkThatEndsDuringTheBlocksTellsTheFailureOnce)
{
    testing_support::Messages().Clear();
    const QString path = WriteFile(dir, QStringLiteral("three blocks.out"), 10000);
    FakeMonitoring monitoring(true);
    TheApp().m_strProgramBlockFileName = path;
    CPgmBlock dlg;
    ksim::Fault drop;
    drop.kind = ksim::FaultKind::DropConnection;
    drop.when = ksim::DropWhen::OnCode;
    drop.code = 0x91; // the first block
    sim->inject(drop);
    QTest::mouseClick(dlg.DownloadButton(), Qt::LeftButton);
    const QString failed = QStringLiteral("Download is not successful.");
    ASSERT_TRUE(testing_support::PumpUntil([&] { return testing_support::Messages().Texts().contains(failed); },
                                           "the download's result"));
    // A second telling would have been posted in the same handling as the first: it is in the queue by now.
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::Messages().Texts().count(failed), 1) << testing_support::Messages().Texts().join(" | ").toStdString();
    EXPECT_FALSE(dlg.DownloadRunning());
    EXPECT_EQ(g_bProgramBlockDownloading, 0u);
    EXPECT_EQ(g_bProgramBlockLoaded, 0u);
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
    EXPECT_TRUE(dlg.DownloadButton()->isEnabled());
    EXPECT_EQ(monitoring.stops, 1);
}

// The close box or Escape while a download waits for the device's answer: the dialog asks. No keeps it open with
// the download going on; Yes ends it at once as the result would have: received frames are stored again and the
// monitoring run the download started is stopped; no result is told after it.
TEST_F(PgmBlockDeviceTest, ClosingDuringADownloadAsksAndYesStopsTheRunItStarted)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        testing_support::Messages().Clear();
        const QString path = WriteFile(dir, QStringLiteral("waiting.out"), 5000);
        FakeMonitoring monitoring(true);
        TheApp().m_strProgramBlockFileName = path;
        ksim::Fault silent;
        silent.kind = ksim::FaultKind::NoResponse;
        silent.code = 0x90; // the download request is never answered
        sim->inject(silent);
        CPgmBlock dlg;
        dlg.show();
        QTest::mouseClick(dlg.DownloadButton(), Qt::LeftButton);
        ASSERT_TRUE(dlg.DownloadRunning());
        ASSERT_EQ(monitoring.starts, 1);
        const auto end = [&] {
            if (escape)
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                dlg.close();
        };
        const QString question = QStringLiteral("The download has not ended yet. Close the dialog now? Its result "
                                                "is then not shown, and monitoring is stopped.");
        testing_support::Messages().QueueAnswer(platform::AnswerNo);
        end();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{question});
        EXPECT_EQ(monitoring.stops, 0);
        EXPECT_EQ(g_bProgramBlockDownloading, 1u);
        EXPECT_EQ(GetProgramBlocksResultSink(), &dlg);

        testing_support::Messages().QueueAnswer(platform::AnswerYes);
        end();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(testing_support::Messages().Texts(), (QStringList{question, question}));
        EXPECT_EQ(monitoring.stops, 1);
        EXPECT_FALSE(dlg.DownloadRunning());
        EXPECT_EQ(g_bProgramBlockDownloading, 0u);
        EXPECT_EQ(g_bProgramBlockLoaded, 0u);
        // Nothing was loaded: the box cannot switch program blocks on.
        EXPECT_FALSE(dlg.EnableBox()->isChecked());
        EXPECT_FALSE(dlg.EnableBox()->isEnabled());
        EXPECT_EQ(GetProgramBlocksResultSink(), nullptr);
        ASSERT_TRUE(Settle());
        QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::Messages().Count(), 2);
    }
}

// Program Blocks run from the main window's menu, in real windows that the test answers with keys through the
// window system's queue, while the device holds its answers to the blocks: the title bar's close or Escape during
// the download asks first, and what comes with the close or while the question is up (the device's answers, or
// the link's end when the simulator is killed) is told once, after the answer; No keeps the dialog, Yes ends it.
// The device lost with no question tells the lost link and then the failure. Each time the main window runs its
// next menu command and a box takes its key afterwards.
enum class EndTrigger { Close, Escape, DeviceLost };
// What waits in the socket when the close or Escape comes (the device's answers), or what comes once the question
// is up (the answers, the link's end).
enum class WhileAsked { Nothing, AnswersWaiting, Answers, Kill };
struct EarlyEnd {
    const char *what;
    EndTrigger trigger;
    WhileAsked during;
    bool yes;
};
const EarlyEnd kEarlyEnds[] = {
    {"CloseAnswersWaitingNo", EndTrigger::Close, WhileAsked::AnswersWaiting, false},
    {"EscapeAnswersWaitingYes", EndTrigger::Escape, WhileAsked::AnswersWaiting, true},
    {"CloseKilledNo", EndTrigger::Close, WhileAsked::Kill, false},
    {"CloseAnswersNo", EndTrigger::Close, WhileAsked::Answers, false},
    {"EscapeKilledYes", EndTrigger::Escape, WhileAsked::Kill, true},
    {"CloseNothingYes", EndTrigger::Close, WhileAsked::Nothing, true},
    {"KilledNothingAsked", EndTrigger::DeviceLost, WhileAsked::Nothing, false},
};

class PgmBlockEarlyEndTest : public PgmBlockDeviceTest, public testing::WithParamInterface<EarlyEnd> {
protected:
    // The device has handed all it sends to the system: the answers wait in the client's socket.
    bool AnswersWritten()
    {
        QElapsedTimer bound;
        bound.start();
        for (;;) {
            const auto links = sim->connections();
            if (!links.empty() && links.front().unsentOutput == 0)
                return true;
            if (bound.elapsed() > testing_support::kSafetyBoundMs)
                return false;
            QThread::msleep(1);
        }
    }
};

TEST_P(PgmBlockEarlyEndTest, EveryWindowTakesItsKeyAndTheMainWindowGoesOn)
{
    using Trigger = EndTrigger;
    using During = WhileAsked;
    const EarlyEnd &c = GetParam();
    const QString dialog = QStringLiteral("Program Blocks");
    const QString question = QStringLiteral("The download has not ended yet. Close the dialog now? Its result is then "
                                            "not shown, and monitoring is stopped.");
    const QString lost = platform::ResString(63278);
    const QString success = QStringLiteral("Download is successful!");
    const QString failure = QStringLiteral("Download is not successful.");
    const QString after = QStringLiteral("the main window's next box");
    // The menu command runs the dialog as the program does (installed at its start-up).
    RegisterPgmBlockDialog();
    struct Unregister {
        ~Unregister() { SetDialogRunner(AppDialog::PgmBlock, nullptr); }
    } unregister;
    {
        // The device takes the blocks and holds its answers until its clock moves on.
        ksim::Fault slow;
        slow.kind = ksim::FaultKind::DelayResponse;
        slow.code = 0x91;
        slow.ms = 1000;
        slow.persistent = true;
        sim->inject(slow);
        const QString path = WriteFile(dir, QStringLiteral("three blocks.out"), 10000);
        FakeMonitoring monitoring(true);
        TheApp().m_strProgramBlockFileName = path;
        g_bProgramBlockLoaded = 0;
        CMainFrame frame;
        frame.show();
        QCoreApplication::processEvents();

        int runs = 0;
        bool triggered = false;
        int dialogResult = -1;
        QStringList seen, closed;
        {
            testing_support::KeyAnsweredWindows keys([&](QWidget *w, int visit) -> int {
                const QString text = testing_support::TextOfWindow(w);
                auto *pgm = qobject_cast<CPgmBlock *>(w);
                if (pgm != nullptr && runs == 1) {
                    // The second run from the menu: nothing runs in it, Escape ends it.
                    return Qt::Key_Escape;
                }
                if (pgm != nullptr) {
                    if (visit == 0) {
                        QTest::mouseClick(pgm->DownloadButton(), Qt::LeftButton);
                        return 0;
                    }
                    if (!triggered) {
                        if (Commands(0x91).size() < 3)
                            return 0; // the blocks are still on their way
                        triggered = true;
                        if (c.during == During::AnswersWaiting) {
                            sim->advance(1000);
                            EXPECT_TRUE(AnswersWritten());
                        }
                        if (c.trigger == Trigger::Close)
                            EXPECT_TRUE(testing_support::QueueCloseRequest(pgm->windowHandle()));
                        else if (c.trigger == Trigger::Escape)
                            EXPECT_TRUE(testing_support::QueueKeyPress(pgm->windowHandle(), Qt::Key_Escape,
                                                                       QStringLiteral("\x1b")));
                        else
                            sim->stop();
                        return 0;
                    }
                    // Kept, and the download over: the user ends the dialog now, with nothing to ask.
                    return pgm->DownloadRunning() ? 0 : Qt::Key_Escape;
                }
                if (text == question) {
                    if (visit == 0) {
                        if (c.during == During::Answers)
                            sim->advance(1000);
                        else if (c.during == During::Kill)
                            sim->stop();
                    }
                    // What the device does has arrived before the user answers.
                    const bool answers = c.during == During::Answers || c.during == During::AnswersWaiting;
                    const bool kill = c.during == During::Kill;
                    if (answers && g_bProgramBlockLoaded == 0)
                        return 0;
                    if (kill && dev->m_bConnected != 0)
                        return 0;
                    return c.yes ? Qt::Key_Return : Qt::Key_Escape;
                }
                return Qt::Key_Return;
            });
            frame.UpdateCommandStates();
            ASSERT_TRUE(frame.Action(32938)->isEnabled());
            frame.Action(32938)->trigger();
            ++runs;
            EXPECT_EQ(monitoring.stops, 1);
            EXPECT_EQ(g_bProgramBlockDownloading, 0u);
            const bool answered = c.during == During::Answers || c.during == During::AnswersWaiting;
            EXPECT_EQ(g_bProgramBlockLoaded, answered ? 1u : 0u);
            // The menu command runs again, and a box of the main window takes its key.
            frame.UpdateCommandStates();
            ASSERT_TRUE(frame.Action(32938)->isEnabled());
            frame.Action(32938)->trigger();
            dialogResult = platform::MessageService::Show(after, platform::MsgOkCancel);
            seen = keys.Seen();
            closed = keys.Closed();
        }
        const bool answers = c.during == During::Answers || c.during == During::AnswersWaiting;
        const bool kill = c.during == During::Kill;
        QStringList told;
        if (c.trigger != Trigger::DeviceLost)
            told << question;
        if (answers)
            told << success;
        if (kill || c.trigger == Trigger::DeviceLost)
            told << lost << failure;
        // Each waits for its key after the one before it has been answered; the dialog goes after them.
        EXPECT_EQ(seen, (QStringList{dialog} + told + QStringList{dialog, after}));
        EXPECT_EQ(closed, (told + QStringList{dialog, dialog, after}));
        EXPECT_EQ(dialogResult, platform::AnswerOk);
        // A late answer finds no dialog and tells nothing.
        if (c.during == During::Nothing && c.trigger != Trigger::DeviceLost) {
            testing_support::Messages().Clear();
            sim->advance(1000);
            ASSERT_TRUE(Settle());
            QCoreApplication::processEvents();
            EXPECT_EQ(testing_support::Messages().Count(), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Triggers, PgmBlockEarlyEndTest, testing::ValuesIn(kEarlyEnds),
                         [](const testing::TestParamInfo<EarlyEnd> &i) { return std::string(i.param.what); });

// Without a download the close box and Escape end the dialog at once, as before: nothing is asked.
TEST(PgmBlockEnding, WithoutADownloadNothingIsAsked)
{
    TheApp().m_strProgramBlockFileName = QStringLiteral("/p/demo.out");
    for (const bool escape : {false, true}) {
        testing_support::Messages().Clear();
        CPgmBlock dlg;
        dlg.show();
        if (escape)
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            dlg.close();
        EXPECT_FALSE(dlg.isVisible()) << escape;
        EXPECT_EQ(testing_support::Messages().Count(), 0) << escape;
    }
}

TEST(PgmBlockEditorDefault, TheEditorIsLookedForBesideTheProgram)
{
    EXPECT_EQ(CPgmBlockEditor::Instance().Program(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavocomp")));
}

// The title bar's close takes the box as OK does but ends with Cancel; Escape ends without any of it.
TEST(PgmBlockEnding, CloseTakesTheBoxAndEscapeDoesNot)
{
    const struct {
        bool escape;
        uint32_t onAfter;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.escape);
        TheApp().m_strProgramBlockFileName = QStringLiteral("/p/demo.out");
        g_bProgramBlockDownloaded = 1;
        g_bProgramBlockStale = 1;
        g_bProgramBlocksOn = 0;
        TheApp().m_bProgramBlocksEnabled = 0;
        CPgmBlock dlg;
        dlg.show();
        dlg.EnableBox()->setChecked(true);
        g_bProgramBlockDownloading = 1;
        if (c.escape)
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            dlg.close();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(g_bProgramBlocksOn, c.onAfter);
        EXPECT_EQ(TheApp().m_bProgramBlocksEnabled, c.onAfter);
        EXPECT_EQ(g_bProgramBlockStale, c.escape ? 1u : 0u);
        EXPECT_EQ(g_bProgramBlockDownloading, c.escape ? 1u : 0u);
        EXPECT_EQ(GetProgramBlocksResultSink(), nullptr);
    }
    EXPECT_STREQ(CPgmBlock::kHelpTopic, "55");
}

// The dialog's rows: the path with Select at its right; Open Editor and Download under the path; the Enable box;
// the progress bar across the whole dialog; OK at the bottom right, the button Enter presses.
TEST(PgmBlockLayout, TheRowsOfTheDialog)
{
    TheApp().m_strProgramBlockFileName.clear();
    CPgmBlock dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QRect path = dlg.PathEdit()->geometry();
    const QRect select = dlg.SelectButton()->geometry();
    const QRect editor = dlg.EditorButton()->geometry();
    const QRect download = dlg.DownloadButton()->geometry();
    const QRect box = dlg.EnableBox()->geometry();
    const QRect progress = dlg.Progress()->geometry();
    const QRect ok = dlg.OkButton()->geometry();
    // Row by row, top to bottom.
    EXPECT_EQ(select.center().y(), path.center().y());
    EXPECT_GT(select.left(), path.right());
    EXPECT_GT(editor.top(), path.bottom());
    EXPECT_EQ(download.top(), editor.top());
    EXPECT_GT(download.left(), editor.right());
    EXPECT_LT(download.right(), select.left());
    EXPECT_GT(box.top(), editor.bottom());
    EXPECT_EQ(box.left(), path.left());
    EXPECT_GT(progress.top(), box.bottom());
    EXPECT_GT(ok.top(), progress.bottom());
    // The progress bar spans the three columns; OK stands in the last one, under Select.
    EXPECT_EQ(progress.left(), path.left());
    EXPECT_EQ(progress.right(), select.right());
    EXPECT_EQ(ok.right(), select.right());
    EXPECT_EQ(editor.left(), path.left());
    EXPECT_TRUE(dlg.OkButton()->isDefault());
    for (QPushButton *b : {dlg.SelectButton(), dlg.EditorButton(), dlg.DownloadButton()})
        EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
}

} // namespace
