// The binary configuration through the program's own loads, with a main window: the start-up load of the file the
// settings file names, and File > Load whichever dialog chose the file.
#include "BinaryConfigBuilder.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"

#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "monitor/ScrollingMonitorState.h"
#include "platform/PrivateProfile.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace binary_config_test;
using testing_support::Messages;

// Fixture that gives each test its own settings file, device and main window. The program reaches
// these through globals, so SetUp fills the globals and TearDown clears them again; nothing of one
// test is meant to reach the next. File dialogs are answered by m_chooser.
class BinaryConfigCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assert here skips the test body but still runs TearDown, which then deletes the
        // null start values of frame and m_device.
        ASSERT_TRUE(m_dir.isValid());
        // The settings path is set before anything is written through AppIni(), so the two entries
        // below land in the temporary directory.
        SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
        AppIni().WriteString(QStringLiteral("DefaultDirectory"), QStringLiteral("PresentPath"), m_dir.path());
        AppIni().WriteString(QStringLiteral("WARNING BTR"), QStringLiteral("WARNING"), QStringLiteral("0"));
        // The global and the fixture's member point to the same object; the fixture owns it.
        g_pVXDevice = m_device = new CVXKorvane;
        frame = new CMainFrame;
        frame->resize(1200, 760);
        frame->show();
        TheApp().m_pMainWnd = frame;
        TheApp().m_DocTemplates = CreateDocTemplates();
    }
    void TearDown() override
    {
        // The device outlives the window, so whatever the window's destruction reads through
        // g_pVXDevice still exists. The global is cleared before the device is freed.
        delete frame;
        TheApp().m_pMainWnd = nullptr;
        g_pVXDevice = nullptr;
        delete m_device;
        // The directory goes away with m_dir, so the settings path must not go on naming a file in
        // it.
        SetAppIniFilePath(QString());
    }
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // The local QFile is closed by its destructor, so the bytes are on disk before the caller uses
    // the returned path. A file that cannot be opened fails the test without stopping it.
    QString WriteFile(const char *name, const QByteArray &bytes) const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    int Frames() const { return int(frame->MdiArea()->subWindowList().size()); }
    // The default "-" tells a missing entry from an empty one: a test that expects an empty name
    // cannot pass because the entry is absent.
    QString CfgFileName() const
    {
        return AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QStringLiteral("-"));
    }

    // A newest file whose device address no device answers (the loads' connections fail at once) and that left
    // the scrolling monitor open and minimised.
    static QByteArray FileWithAView()
    {
        Image im = FullImage("ver3.6.9");
        im.device.anAddress[0] = 127;
        im.device.anAddress[1] = 0;
        im.device.anAddress[2] = 0;
        im.device.anAddress[3] = 1;
        // The fifth element is the port, after the four address parts.
        im.device.anAddress[4] = 1;
        ViewSection v;
        v.nKind = 0;
        v.strDocName = QStringLiteral("ScrollingView");
        v.nMinimizedMask = 1;
        v.strPlacement = QStringLiteral("0010 0010 0500 0300");
        v.bHasWidths = true;
        // One width for each of ten columns; the start-up test reads the last, index 9, to see
        // that all ten arrived.
        v.anWidths.assign(10, 90);
        im.aSections = {v};
        return Builder::File(im);
    }

    QTemporaryDir m_dir;
    testing_support::ScriptedFileChooser m_chooser;
    // Both objects are made in SetUp and deleted in TearDown.
    CMainFrame *frame = nullptr;
    CVXKorvane *m_device = nullptr;
};

TEST_F(BinaryConfigCommand, StartUpLoadsTheNamedBinaryFileAndOpensItsViews)
{
    CTavorlinApp &app = TheApp();
    const QString path = WriteFile("bench.tvl", FileWithAView());
    g_pszConfigFilePath = path;
    Messages().Clear();
    EXPECT_TRUE(app.LoadStartupConfiguration());
    EXPECT_TRUE(Messages().Ids().isEmpty()) << Messages().Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(app.m_nBufferSizeK, 10u);
    // A start keeps the directory in the base name and drops only the four characters of ".tvl".
    // File > Load keeps the bare name instead, "bench".
    EXPECT_EQ(app.m_strConfigBaseName, path.left(path.size() - 4));
    ASSERT_EQ(Frames(), 1);
    // The mask of 1 written by FileWithAView must bring the view back minimised, not merely open.
    EXPECT_TRUE(frame->MdiArea()->subWindowList().first()->isMinimized());
    EXPECT_EQ(g_anScrollColumnWidths[9], 90);
    EXPECT_FALSE(QFile::exists(Path("new.xml")));
}

TEST_F(BinaryConfigCommand, StartUpOfADamagedBinaryFileReportsItAndLoadsNoTemplate)
{
    CTavorlinApp &app = TheApp();
    // A value the file could not have supplied, so that finding 500 afterwards shows the refused
    // load left the buffer size alone.
    app.m_nBufferSizeK = 500;
    const QString path = WriteFile("old.tvl", QByteArray::fromHex("06766572322e38"));
    // The settings file and the global both name the damaged file. The refused start must empty
    // the entry, or the next start would run into the same file.
    AppIni().WriteString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), path);
    g_pszConfigFilePath = path;
    Messages().Clear();
    EXPECT_FALSE(app.LoadStartupConfiguration());
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63296});
    EXPECT_EQ(app.m_bConfigReadFailed, 1u);
    EXPECT_EQ(CfgFileName(), QString());
    EXPECT_EQ(app.m_nBufferSizeK, 500u);
    EXPECT_FALSE(QFile::exists(Path("new.xml")));
}

// The dialog asks for "*.xml" but the answer is a .tvl file: the command has to follow the chosen
// file, not the dialog it came from.
TEST_F(BinaryConfigCommand, ABinaryFileChosenInTheXmlDialogIsLoadedAndRecorded)
{
    CTavorlinApp &app = TheApp();
    app.m_bConfigSaved = 1;
    const QString path = WriteFile("bench.tvl", FileWithAView());
    m_chooser.Answer(path);
    Messages().Clear();
    app.OnLoadXmlConfiguration();
    EXPECT_EQ(m_chooser.Requests().last().strFileName, QStringLiteral("*.xml"));
    EXPECT_FALSE(Messages().Ids().contains(63296u));
    EXPECT_EQ(app.m_nBufferSizeK, 10u);
    // A successful command records the path twice, in the global for this run and in the settings
    // file for the next start.
    EXPECT_EQ(g_pszConfigFilePath, path);
    EXPECT_EQ(CfgFileName(), path);
    EXPECT_EQ(app.m_strConfigBaseName, QStringLiteral("bench"));
    EXPECT_EQ(Frames(), 1);
    // The flag that marks a load in progress must be down again once the command returns.
    EXPECT_EQ(app.m_bLoadingConfiguration, 0u);
}

TEST_F(BinaryConfigCommand, ALoadCommandOfARefusedBinaryFileKeepsTheConfigurationAndItsPath)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        unsigned message;
        QString cfgFileName; // CFILENAME afterwards
    };
    // The body keeps the form of ver3.6.9 and only the version text is raised, so the refusal can
    // come from the version alone. It has its own message, 63299, apart from 63296 for damage.
    Image newer = FullImage("ver3.6.9");
    newer.strVersion = QStringLiteral("ver3.7");
    const Case cases[] = {
        {"newer version", Builder::File(newer), 63299, QStringLiteral("/kept/cfg.xml")},
        // The settings file names the configuration in force, not the damaged file: the next start opens it.
        {"damaged", QByteArray::fromHex("06766572322e38"), 63296, QStringLiteral("/kept/cfg.xml")},
    };
    CTavorlinApp &app = TheApp();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The state is set anew in each round, so that the second case does not lean on what the
        // first left behind. WriteFile truncates, so both cases can share the name chosen.tvl.
        app.m_bConfigSaved = 1;
        app.m_nBufferSizeK = 500;
        // The test never creates this file; the path serves only as a mark that has to survive the
        // command.
        g_pszConfigFilePath = QStringLiteral("/kept/cfg.xml");
        app.m_strConfigBaseName = QStringLiteral("cfg");
        AppIni().WriteString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), g_pszConfigFilePath);
        m_chooser.Answer(WriteFile("chosen.tvl", c.bytes));
        Messages().Clear();
        app.OnLoadConfiguration();
        // The reader's message alone: the command ends there.
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{c.message});
        EXPECT_EQ(app.m_nBufferSizeK, 500u);
        EXPECT_EQ(g_pszConfigFilePath, QStringLiteral("/kept/cfg.xml"));
        EXPECT_EQ(app.m_strConfigBaseName, QStringLiteral("cfg"));
        EXPECT_EQ(CfgFileName(), c.cfgFileName);
        EXPECT_EQ(Frames(), 0);
    }
}

// The settings file that names the damaged file itself (also through a link) no longer names it.
TEST_F(BinaryConfigCommand, ALoadCommandOfADamagedFileTheSettingsNameForgetsIt)
{
    CTavorlinApp &app = TheApp();
    const QString damaged = WriteFile("chosen.tvl", QByteArray::fromHex("06766572322e38"));
    ASSERT_TRUE(QFile::link(damaged, Path("link.tvl")));
    // Three spellings of one file: its path, a link to it, and its path with blanks around it.
    // Comparing the texts alone would miss the last two.
    for (const QString &remembered : {damaged, Path("link.tvl"), QStringLiteral("  ") + damaged + QStringLiteral(" ")}) {
        SCOPED_TRACE(remembered.toStdString());
        app.m_bConfigSaved = 1;
        g_pszConfigFilePath = QStringLiteral("/kept/cfg.xml");
        AppIni().WriteString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), remembered);
        m_chooser.Answer(damaged);
        Messages().Clear();
        app.OnLoadConfiguration();
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63296});
        EXPECT_EQ(CfgFileName(), QString());
    }
    // An intact configuration that the settings file names stays named.
    const QString intact = WriteFile("intact.xml", QByteArray("<?xml version=\"1.0\"?><Tavorlin/>"));
    // The chooser still returns the damaged file, but now the entry names another one. Only an
    // entry that leads to the refused file may be emptied.
    AppIni().WriteString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), intact);
    m_chooser.Answer(damaged);
    Messages().Clear();
    app.OnLoadConfiguration();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63296});
    EXPECT_EQ(CfgFileName(), intact);
}

} // namespace
