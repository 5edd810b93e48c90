// The loads with a main window: views reopened from a saved configuration, the start-up load, File > Load and
// File > New Configuration.
#include "config/ConfigLoad.h"
#include "ScriptedFileChooser.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/CmdUI.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "automation/ui/UcsMain.h"
#include "channels/AdvancedCanState.h"
#include "channels/ChannelConfigState.h"
#include "config/XMLSaveLoad.h"
#include "database/DataSourceRegistry.h"
#include "device/FrameStoreNode.h"
#include "framework/KorChannelDescriptor.h"
#include "device/KorProtocol.h"
#include "device/VXKorvane.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "monitor/InPlaceRows.h"
#include "monitor/ScrollingMonitorState.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/ScrollingMonitorList.h"
#include "monitor/ui/Scrollist.h"
#include "monitoring/BufferConfiguration.h"
#include "app/MonitoringFlags.h"
#include "platform/PrivateProfile.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/PersistentFrame.h"
#include "stats/GraphConfigRecords.h"
#include "transmit/TftRows.h"
#include "transmit/ui/TransmitView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::Messages;

QByteArray ConfigLoadTestText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ConfigLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
        AppIni().WriteString(QStringLiteral("DefaultDirectory"), QStringLiteral("PresentPath"), m_dir.path());
        g_pVXDevice = m_device = new CVXKorvane;
        frame = new CMainFrame;
        frame->resize(1200, 760);
        frame->show();
        TheApp().m_pMainWnd = frame;
        TheApp().m_DocTemplates = CreateDocTemplates();
        // No device answers on this address: the loads' connections fail at once and quietly. The device is
        // reached on its service port, so that port is one nothing listens on (a simulator another test runs on
        // the default port would answer).
        DeviceAddress &a = COzmGlobalsMgr::GetInstance()->m_DeviceAddress;
        a = DeviceAddress{127, 0, 0, 1, 1};
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        kor::SetDeviceServicePortForTest(probe.serverPort());
        probe.close();
    }
    void TearDown() override
    {
        delete frame;
        TheApp().m_pMainWnd = nullptr;
        g_pVXDevice = nullptr;
        delete m_device;
        SetAppIniFilePath(QString());
    }
    int Frames() const { return int(frame->MdiArea()->subWindowList().size()); }
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString SaveTo(const char *name)
    {
        const QString p = Path(name);
        EXPECT_TRUE(frame->SaveConfigurationOnExit(p));
        return p;
    }
    QString WriteFile(const char *name, const QByteArray &bytes) const
    {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    QTemporaryDir m_dir;
    testing_support::ScriptedFileChooser m_chooser;
    CMainFrame *frame = nullptr;
    CVXKorvane *m_device = nullptr;
};

TEST_F(ConfigLoadTest, SavedViewsReopenWhereTheyStood)
{
    CTavorlinApp &app = TheApp();
    app.OnSignalMonitor();
    app.OnInformationView();
    app.OnTransmitFrameTable();
    ASSERT_EQ(Frames(), 3);
    auto *signal = qobject_cast<QMdiSubWindow *>(g_pSignalFrame);
    ASSERT_NE(signal, nullptr);
    signal->setGeometry(QRect(30, 40, 400, 250));
    const QRect placed = signal->geometry();
    g_pStatusFrame->showMinimized();
    const QString path = SaveTo("views.xml");

    frame->MdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    ASSERT_EQ(Frames(), 0);
    g_bHardwareConfigured = 0;
    EXPECT_EQ(app.LoadXmlConfiguration(path), kConfigLoaded);
    EXPECT_EQ(g_bHardwareConfigured, 1u);
    EXPECT_EQ(Frames(), 3);
    ASSERT_NE(g_pSignalFrame, nullptr);
    EXPECT_EQ(g_pSignalFrame->geometry(), placed);
    ASSERT_NE(g_pStatusFrame, nullptr);
    EXPECT_TRUE(g_pStatusFrame->isMinimized());
    EXPECT_EQ(g_bOffline, 1u);
}

// The statistics view is saved among the open views but never reopened by a load; the last view kind, the
// playback view, reopens minimized like any other.
TEST_F(ConfigLoadTest, TheStatisticsViewStaysClosedAndThePlaybackViewReopensMinimized)
{
    CTavorlinApp &app = TheApp();
    app.OnStatisticsView();
    app.OnStartPlayback();
    ASSERT_EQ(Frames(), 2);
    ASSERT_NE(g_pStatisticsFrame, nullptr);
    ASSERT_NE(g_pPlaybackFrame, nullptr);
    g_pPlaybackFrame->showMinimized();
    const QString path = SaveTo("playback.xml");
    ASSERT_TRUE(ConfigLoadTestText(path).contains("DocumentName=\"StatisticsView\""));

    frame->MdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    ASSERT_EQ(Frames(), 0);
    Messages().Clear();
    EXPECT_EQ(app.LoadXmlConfiguration(path), kConfigLoaded);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(g_pStatisticsFrame, nullptr);
    ASSERT_NE(g_pPlaybackFrame, nullptr);
    EXPECT_TRUE(g_pPlaybackFrame->isMinimized());

    // The minimized-views mask alone minimizes the view too, when its placement says it stood normal.
    QByteArray text = ConfigLoadTestText(path);
    ASSERT_TRUE(text.contains("ShowCmd=\"2\""));
    text.replace("ShowCmd=\"2\"", "ShowCmd=\"1\"");
    const QString normal = WriteFile("normal.xml", text);
    frame->MdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    EXPECT_EQ(app.LoadXmlConfiguration(normal), kConfigLoaded);
    ASSERT_NE(g_pPlaybackFrame, nullptr);
    EXPECT_TRUE(g_pPlaybackFrame->isMinimized());
}

TEST_F(ConfigLoadTest, TheLoadedStorageModeIsTheOneInForce)
{
    CTavorlinApp &app = TheApp();
    app.m_bBufferFillClear = 1;
    app.m_nBufferSizeK = 200;
    g_BufferSettings.strFillOnce = QStringLiteral("1");
    g_BufferSettings.strContinuous = QStringLiteral("0");
    g_BufferSettings.strFiltered = QStringLiteral("1");
    const QString path = SaveTo("fill-once.xml");
    g_bFillOnce = 0;
    g_bContinuous = 1;
    g_bStoreFilteredOnly = 0;
    const uint16_t changes = app.m_wChangeMask;
    ASSERT_EQ(app.LoadXmlConfiguration(path), kConfigLoaded);
    EXPECT_EQ(g_bFillOnce, 1u);
    EXPECT_EQ(g_bContinuous, 0u);
    EXPECT_EQ(g_bStoreFilteredOnly, 1u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity, 200000u);
    EXPECT_EQ(app.m_wChangeMask, changes);
}

TEST_F(ConfigLoadTest, ALoadedSizeBeyondTheDialogsLimitsGivesTheDefaultSizeWithOksMessage)
{
    struct Case {
        uint32_t sizeK;
        bool clear;
        uint32_t capacity;
        const char *message; // "" for none
    };
    const Case cases[] = {
        {20000, true, 65000, "Maximum Buffer size should be 10000K"},
        {4294968, true, 65000, "Maximum Buffer size should be 10000K"}, // times 1000 would wrap to 704
        {66, false, 65000, "Maximum Buffer size should be 65K in append mode."},
        {10000, true, 10000000, ""},
        {65, false, 65000, ""},
        {1, true, 1000, ""},
        {0, true, 65000, ""},
    };
    CTavorlinApp &app = TheApp();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sizeK);
        Messages().Clear();
        app.m_nBufferSizeK = c.sizeK;
        app.m_bBufferFillClear = c.clear ? 1 : 0;
        ApplyLoadedBufferSettings();
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity, c.capacity);
        EXPECT_EQ(app.m_nBufferSizeK, c.capacity / 1000);
        EXPECT_EQ(g_BufferSettings.nSizeK, c.capacity / 1000);
        EXPECT_EQ(Messages().Texts(), *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
    }
}

TEST_F(ConfigLoadTest, TheLoadedStorageModePromptAndConfirmationAreApplied)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        app.m_nBufferSizeK = 65;
        app.m_bBufferFillClear = 1;
        store->m_bPromptSaveBuffer = on ? 1 : 0;
        g_BufferSettings.strFillOnce = QStringLiteral("0");
        g_BufferSettings.strContinuous = on ? QStringLiteral("0") : QStringLiteral("1");
        g_BufferSettings.strTriggered = on ? QStringLiteral("1") : QStringLiteral("0");
        g_bBufferConfirmedSinceLoad = 1;
        ApplyLoadedBufferSettings();
        EXPECT_EQ(g_bBufferTriggered, on ? 1u : 0u);
        EXPECT_EQ(store->m_bTriggeredCapture, on ? 1u : 0u);
        EXPECT_EQ(store->m_bPromptSaveBuffer, on ? 1u : 0u);
        EXPECT_EQ(g_bBufferConfirmedSinceLoad, 0u); // the next OK does not take the trigger dialog's copy
    }
}

TEST_F(ConfigLoadTest, ViewsOfNoTemplateAreReportedOnceAndTheOtherViewsOpen)
{
    CTavorlinApp &app = TheApp();
    app.OnSignalMonitor();
    app.OnInformationView();
    app.OnTransmitFrameTable();
    app.m_nBufferSizeK = 400;
    app.m_bBufferFillClear = 1;
    QString path = SaveTo("views.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    ASSERT_TRUE(text.contains("DocumentName=\"SignalView\""));
    ASSERT_TRUE(text.contains("DocumentName=\"TransmitView\""));
    text.replace("DocumentName=\"SignalView\"", "DocumentName=\"NoSuchView\"");
    text.replace("DocumentName=\"TransmitView\"", "DocumentName=\"NoOtherView\"");
    path = WriteFile("odd.xml", text);
    app.m_nBufferSizeK = 65;
    Messages().Clear();
    // The configuration is loaded and in force; the user hears of the views once, and the one view that can
    // open is open.
    EXPECT_EQ(app.LoadXmlConfiguration(path), kConfigViewMissing);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63296});
    EXPECT_EQ(Frames(), 1);
    EXPECT_NE(g_pStatusFrame, nullptr);
    EXPECT_EQ(app.m_nBufferSizeK, 400u);
}

TEST_F(ConfigLoadTest, StartUpKeepsAConfigurationWhoseViewHasNoTemplate)
{
    CTavorlinApp &app = TheApp();
    app.m_nBufferSizeK = 300;
    app.m_bBufferFillClear = 1;
    QByteArray text = ConfigLoadTestText(SaveTo("start.xml"));
    text.replace("</Tavorlin>",
                 "<OpenedViews><View DocumentName=\"NoSuchView\" DocumentFlag=\"0\"/></OpenedViews></Tavorlin>");
    const QString path = WriteFile("start.xml", text);
    app.m_nBufferSizeK = 65;
    g_pszConfigFilePath = path;
    Messages().Clear();
    EXPECT_TRUE(app.LoadStartupConfiguration());
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63296});
    EXPECT_EQ(app.m_nBufferSizeK, 300u);
    EXPECT_EQ(g_pszConfigFilePath, path);
    EXPECT_EQ(app.m_strConfigBaseName, path.left(path.size() - 4));
    EXPECT_FALSE(QFile::exists(Path("new.xml")));
}

TEST_F(ConfigLoadTest, LoadCommandOfAFileWithAnUnknownViewKeepsTheLoadedConfigurationUnderItsPath)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The file: another device, buffer size, diagnostic protocol and transmit table, and a view of no template.
    app.m_nBufferSizeK = 300;
    app.m_bBufferFillClear = 1;
    store->m_DeviceAddress = DeviceAddress{10, 1, 2, 3, 7007};
    QByteArray text;
    {
        QFile f(SaveTo("other.xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        text = f.readAll();
    }
    ASSERT_TRUE(text.contains("GMLANDiagnostics=\"true\""));
    text.replace("GMLANDiagnostics=\"true\"", "GMLANDiagnostics=\"false\"");
    text.replace("TFTDataSaveStatus=\"false\"", "TFTDataSaveStatus=\"true\"");
    ASSERT_FALSE(text.contains("<OpenedViews"));
    text.replace("</Tavorlin>",
                 "<OpenedViews><View DocumentName=\"NoSuchView\" DocumentFlag=\"0\"/></OpenedViews></Tavorlin>");
    ASSERT_TRUE(text.contains("NoSuchView"));
    const QString path = WriteFile("other.xml", text);

    // The working configuration before the load.
    app.m_nBufferSizeK = 65;
    store->m_DeviceAddress = DeviceAddress{127, 0, 0, 1, 1};
    tft::StartList();
    AppIni().WriteString(QStringLiteral("DIAGNOSTICS"), QStringLiteral("GMLAN"), QStringLiteral("0"));
    g_pszConfigFilePath = QStringLiteral("/kept/cfg.xml");
    app.m_strConfigBaseName = QStringLiteral("cfg");
    app.m_bConfigSaved = 1;
    m_chooser.Answer(path);
    Messages().Clear();
    app.OnLoadXmlConfiguration();
    // Loaded and in force under its own path: a later save writes into this file, never into the previous one.
    EXPECT_EQ(Messages().Ids().count(63296u), 1);
    EXPECT_EQ(app.m_nBufferSizeK, 300u);
    EXPECT_EQ(store->m_DeviceAddress.nIp1, 10u);
    EXPECT_EQ(store->m_DeviceAddress.nPort, 7007u);
    EXPECT_EQ(AppIni().GetString(QStringLiteral("DIAGNOSTICS"), QStringLiteral("GMLAN"), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(g_pszConfigFilePath, path);
    EXPECT_EQ(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QString()), path);
    EXPECT_EQ(app.m_strConfigBaseName, QStringLiteral("other"));
}

TEST_F(ConfigLoadTest, StartUpWithAnUnusableFileGoesOnWithTheTemplate)
{
    CTavorlinApp &app = TheApp();
    app.m_nBufferSizeK = 500;
    g_pszConfigFilePath = WriteFile("broken.xml", "<Tavorlin Version=\"4.0\"/>");
    Messages().Clear();
    EXPECT_FALSE(app.LoadStartupConfiguration());
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63296});
    const QString made = Path("new.xml");
    EXPECT_TRUE(QFile::exists(made));
    EXPECT_EQ(g_pszConfigFilePath, made);
    // The settings file keeps the user's entry: a repaired file is loaded at the next start.
    EXPECT_EQ(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QString()), QString());
    EXPECT_EQ(app.m_nBufferSizeK, 65u);
    EXPECT_EQ(app.m_bConfigSaved, 1u);
}

TEST_F(ConfigLoadTest, StartUpAsksBeforeTheTemplateReplacesAnExistingNewXml)
{
    CTavorlinApp &app = TheApp();
    const QByteArray mine("<Tavorlin Version=\"5.0\"><!-- the user's own --></Tavorlin>");
    const QString broken = WriteFile("broken.xml", "<Tavorlin Version=\"4.0\"/>");
    const QString made = Path("new.xml");
    AppIni().WriteString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), broken);
    struct Case {
        int answer;
        bool replaced;
    } cases[] = {{platform::AnswerNo, false}, {platform::AnswerYes, true}};
    for (const Case &c : cases) {
        WriteFile("new.xml", mine);
        app.m_nBufferSizeK = 500;
        g_pszConfigFilePath = broken;
        Messages().Clear();
        Messages().QueueAnswer(platform::AnswerOk);
        Messages().QueueAnswer(c.answer);
        EXPECT_FALSE(app.LoadStartupConfiguration());
        ASSERT_EQ(Messages().Ids().size(), 2);
        EXPECT_EQ(Messages().Ids().first(), 63296u);
        EXPECT_EQ(Messages().Texts().last(),
                  QStringLiteral("File with this name already exists. Do you want to overwrite existing file?"));
        QFile f(made);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll() == mine, !c.replaced) << c.answer;
        // Either way the working configuration is the template's, and the settings file names the user's file.
        EXPECT_EQ(app.m_nBufferSizeK, 65u);
        EXPECT_EQ(g_pszConfigFilePath, c.replaced ? made : QString());
        EXPECT_EQ(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QString()), broken);
    }
}

TEST_F(ConfigLoadTest, StartUpLoadsTheNamedConfiguration)
{
    CTavorlinApp &app = TheApp();
    app.m_nBufferSizeK = 500;
    app.m_bBufferFillClear = 1;
    const QString path = SaveTo("last.xml");
    app.m_nBufferSizeK = 65;
    g_pszConfigFilePath = path;
    Messages().Clear();
    EXPECT_TRUE(app.LoadStartupConfiguration());
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(app.m_nBufferSizeK, 500u);
    EXPECT_EQ(app.m_strConfigBaseName, path.left(path.size() - 4));
}

TEST_F(ConfigLoadTest, LoadCommandRefusesABadFileAndKeepsTheConfiguration)
{
    CTavorlinApp &app = TheApp();
    app.m_bConfigSaved = 1;
    app.m_nBufferSizeK = 500;
    g_pszConfigFilePath = QStringLiteral("/kept/cfg.xml");
    for (const QByteArray &bad :
         {QByteArray("not xml at all"), QByteArray("<Tavorlin Version=\"5.0\"><Display/></Tavorlin>")}) {
        m_chooser.Answer(WriteFile("bad.xml", bad));
        Messages().Clear();
        app.OnLoadXmlConfiguration();
        EXPECT_TRUE(Messages().Ids().contains(63296u));
        EXPECT_EQ(app.m_nBufferSizeK, 500u);
        EXPECT_EQ(g_pszConfigFilePath, QStringLiteral("/kept/cfg.xml"));
    }
    ASSERT_FALSE(m_chooser.Requests().isEmpty());
    EXPECT_EQ(m_chooser.Requests().first().strFileName, QStringLiteral("*.xml"));
    EXPECT_EQ(m_chooser.Requests().first().strFilter, QStringLiteral("Configuration File (*.xml)|*.xml||"));
}

// A file the check refuses for a number out of range says which number it is, after the invalid-file text.
TEST_F(ConfigLoadTest, LoadCommandOfAFileWithANumberOutOfRangeSaysWhichOne)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    app.m_nBufferSizeK = 300;
    app.m_bBufferFillClear = 1;
    store->m_DeviceAddress = DeviceAddress{10, 0, 0, 7, 7001};
    QByteArray saved;
    {
        QFile f(SaveTo("range.xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        saved = f.readAll();
    }
    const struct {
        const char *from;
        const char *to;
        const char *told;
    } rows[] = {
        {"BufferSize=\"300KFrames\"", "BufferSize=\"10001KFrames\"", "The buffer size is out of range."},
        {"PortVal=\"7001\"", "PortVal=\"65536\"", "The device address is out of range."},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.to);
        QByteArray text = saved;
        ASSERT_TRUE(text.contains(r.from));
        text.replace(r.from, r.to);
        app.m_nBufferSizeK = 65;
        m_chooser.Answer(WriteFile("range.xml", text));
        Messages().Clear();
        app.OnLoadXmlConfiguration();
        ASSERT_EQ(Messages().Ids(), QList<unsigned>{63296});
        EXPECT_TRUE(Messages().Texts().first().endsWith(QStringLiteral("\n\n") + QLatin1String(r.told)))
            << Messages().Texts().first().toStdString();
        EXPECT_EQ(app.m_nBufferSizeK, 65u);
    }
}

TEST_F(ConfigLoadTest, LoadCommandLoadsAndRecordsTheChosenFile)
{
    CTavorlinApp &app = TheApp();
    app.m_nBufferSizeK = 300;
    app.m_bBufferFillClear = 1;
    const QString path = SaveTo("bench.xml");
    app.m_nBufferSizeK = 65;
    app.m_bConfigSaved = 1;
    app.m_nPendingConfigParts = 0;
    app.m_bQuietConnect = 0;
    m_chooser.Answer(path);
    Messages().Clear();
    app.OnLoadConfiguration();
    EXPECT_EQ(m_chooser.Requests().last().strFileName, QStringLiteral("*.tvl"));
    EXPECT_EQ(app.m_nBufferSizeK, 300u);
    // The dialogs take the loaded settings at their next opening; the scheduler's was taken by the load itself.
    EXPECT_EQ(app.m_nPendingConfigParts, 0x1Fu);
    // The reconnection after the load tells nothing when the device cannot be reached.
    EXPECT_EQ(app.m_bQuietConnect, 1u);
    EXPECT_EQ(g_pszConfigFilePath, path);
    EXPECT_EQ(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QString()), path);
    EXPECT_EQ(app.m_strConfigBaseName, QStringLiteral("bench"));
    // No device answers: the load says so (no channel is in use afterwards, but that is not the cause).
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63295});
    EXPECT_EQ(app.m_nChannelMask, 0u);
}

// A frame trigger in force is set again by File > Load on the channels the loaded configuration enables; without
// one the image is left alone.
TEST_F(ConfigLoadTest, LoadCommandSetsAFrameTriggerInForceOnTheLoadedChannels)
{
    CTavorlinApp &app = TheApp();
    const QString database = Path("old.mdb");
    {
        testing_support::SignalDatabaseBuilder db(database, {}, testing_support::DatabaseSchema::AllChannel);
        db.Rows("Channel", "ChannelNo ChannelDesc", {{1, "CAN CH#1"}, {2, "CAN CH#2"}, {3, "CAN CH#3"}});
    }
    CDataSourceRegistry::Instance().Register(QStringLiteral("Tavorlin"), database);
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask = 0x6;
    app.m_anChannelConfig[1] = app.m_anChannelConfig[2] = 1;
    const QString path = SaveTo("second-and-third.xml");
    for (const bool inForce : {true, false}) {
        SCOPED_TRACE(inForce ? "a trigger in force" : "no trigger");
        app.m_nChannelMask = 0x1;
        app.m_bFrameTriggerSet = inForce ? 1 : 0;
        app.m_strTrigChannel = QStringLiteral("CH#A");
        app.m_strTrigFrameId = QStringLiteral("7FF");
        g_bHexEntryMode = 0;
        app.m_bConfigSaved = 1;
        m_chooser.Answer(path);
        Messages().Clear();
        app.OnLoadXmlConfiguration();
        EXPECT_EQ(g_pszConfigFilePath, path);
        EXPECT_EQ(app.m_strTrigChannel, inForce ? QStringLiteral("CH#B") : QStringLiteral("CH#A"));
        EXPECT_EQ(app.m_strTrigFrameId, inForce ? QStringLiteral("XXX") : QStringLiteral("7FF"));
        EXPECT_EQ(app.m_bFrameTriggerSet, inForce ? 1u : 0u);
        EXPECT_EQ(g_bHexEntryMode, inForce ? 1u : 0u);
        EXPECT_EQ(app.m_bSilentFrameTriggerRun, 0u);
        EXPECT_EQ(app.m_wChangeMask & 0x08, 0);
        // The run itself shows nothing; the no-device end of the load says that the device was not reached.
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63295});
    }
    CDataSourceRegistry::Instance().Remove(QStringLiteral("Tavorlin"));
}

TEST_F(ConfigLoadTest, LoadCommandOfAVanishedFileSaysSo)
{
    CTavorlinApp &app = TheApp();
    app.m_bConfigSaved = 1;
    const QString kept = QStringLiteral("/kept/cfg.xml");
    g_pszConfigFilePath = kept;
    app.m_strConfigBaseName = QStringLiteral("cfg");
    AppIni().WriteString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), kept);
    frame->setWindowTitle(QStringLiteral("Tavorlin - Configuration = cfg.xml"));
    m_chooser.Answer(Path("gone.xml"));
    Messages().Clear();
    app.OnLoadXmlConfiguration();
    EXPECT_TRUE(Messages().Ids().contains(63805u));
    // Nothing of the current file changes.
    EXPECT_EQ(g_pszConfigFilePath, kept);
    EXPECT_EQ(app.m_strConfigBaseName, QStringLiteral("cfg"));
    EXPECT_EQ(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QString()), kept);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tavorlin - Configuration = cfg.xml"));
}

TEST_F(ConfigLoadTest, NewConfigurationAsksFirstWhenThereAreChanges)
{
    CTavorlinApp &app = TheApp();
    app.m_nBufferSizeK = 500;
    app.m_bConfigSaved = 0;
    app.m_bGlobalOptionsChanged = 1;
    KorChannelDescriptor *table = COzmGlobalsMgr::GetInstance()->m_aChannelTable;
    g_abLinChannelChecked[3] = 1;
    table[4].abRaw[KorChannelDescriptor::kSubTypeOffset] = 0x20;
    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerCancel);
    app.OnNewConfiguration();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63297});
    EXPECT_EQ(app.m_nBufferSizeK, 500u);
    // A cancelled question keeps the LIN channel ticks and the device channels' sub types.
    EXPECT_EQ(g_abLinChannelChecked[3], 1u);
    EXPECT_EQ(table[4].SubType(), 0x20);

    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerNo);
    app.OnNewConfiguration();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63297});
    EXPECT_EQ(app.m_nBufferSizeK, 65u);
    EXPECT_EQ(g_abLinChannelChecked[3], 0u);
    EXPECT_EQ(table[4].SubType(), 0);
    EXPECT_EQ(app.m_bGlobalOptionsChanged, 0u);
    EXPECT_EQ(g_pszConfigFilePath, Path("new.xml"));
}

// A new configuration starts afresh: the change bits of the settings areas, the channels in use and the
// reconnection's messages; the header detail choice goes to the settings file first, as the choice stands.
TEST_F(ConfigLoadTest, NewConfigurationStartsFromAFreshStateAndRecordsTheHeaderDetail)
{
    CTavorlinApp &app = TheApp();
    for (const uint32_t gm : {1u, 0u}) {
        SCOPED_TRACE(gm);
        app.m_bConfigSaved = 1;
        g_bBufferUnsaved = 0;
        app.m_bGmModeNextStart = gm;
        app.m_wChangeMask = 0x1FF; // bit 8 is no settings area's
        app.m_nChannelMask = 0x5;
        app.m_bQuietConnect = 0;
        Messages().Clear();
        app.OnNewConfiguration();
        EXPECT_TRUE(Messages().Ids().isEmpty());
        EXPECT_EQ(AppIni().GetString(QStringLiteral("GMNONGM"), QStringLiteral("GM"), QStringLiteral("x")),
                  gm != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(app.m_wChangeMask, 0x100u);
        EXPECT_EQ(app.m_nChannelMask, 0u);
        EXPECT_EQ(app.m_bQuietConnect, 1u);
    }
    // Only while monitoring is stopped.
    for (const uint32_t offline : {1u, 0u}) {
        g_bOffline = offline;
        CCmdUI cmd;
        app.OnUpdateNewConfiguration(&cmd);
        EXPECT_EQ(cmd.enabled, std::optional<bool>(offline != 0));
    }
}

TEST_F(ConfigLoadTest, TheSaveQuestionCountsChangeBitsZeroOneAndThreeToSeven)
{
    CTavorlinApp &app = TheApp();
    ASSERT_FALSE(CMainFrame::IsConfigurationUnsaved());
    for (int bit = 0; bit < 16; ++bit) {
        app.m_wChangeMask = uint16_t(1u << bit);
        EXPECT_EQ(CMainFrame::IsConfigurationUnsaved(), bit <= 7 && bit != 2) << bit;
    }
    app.m_wChangeMask = 0;
}

// When File > Load and File > New Configuration ask whether to save: never while the configuration is saved and
// the buffer holds nothing unsaved, else only when a mark of each of the two groups is set. An unsaved buffer
// counts in both groups of the load and in the first group only of New Configuration. Each case answers Cancel,
// so nothing is loaded.
TEST_F(ConfigLoadTest, TheSaveQuestionOfLoadAndNewFollowsBothGroupsOfMarks)
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    enum Mark : unsigned {
        Unsaved = 1,        // the configuration is not marked saved
        Buffer = 2,         // unsaved frames in the buffer
        TransmitBit = 4,    // change bit 2 (the transmit frame table's own bit)
        FilterFile = 8,     // the filter table saved to a file of its own
        InPlace = 16,       // the in-place monitor's rows edited
        Database = 32,      // a database associated or the windows moved
        GlobalOptions = 64, // the Global Options dialog confirmed
        HardwareBit = 128,  // change bit 4 (channel and hardware configuration)
        ChangeWord = 256,   // one of the six change words
        Language = 512,     // the language switched (every load runs the language command) or the address set
    };
    const struct Case {
        const char *what;
        unsigned marks;
        bool load, create; // asked by File > Load, by File > New Configuration
    } cases[] = {
        {"saved, nothing else", 0, false, false},
        {"saved, only an unsaved buffer", Buffer, true, false},
        {"not saved, no mark", Unsaved, false, false},
        {"only change bit 2", Unsaved | TransmitBit, false, false},
        {"only an unsaved buffer", Unsaved | Buffer, true, false},
        {"buffer and database", Unsaved | Buffer | Database, true, true},
        {"only the filter table's own file", Unsaved | FilterFile, false, false},
        {"filter file and in-place rows", Unsaved | FilterFile | InPlace, true, true},
        {"only change bit 4", Unsaved | HardwareBit, false, false},
        {"change bit 4 and database", Unsaved | HardwareBit | Database, true, true},
        {"global options", Unsaved | GlobalOptions, true, true},
        {"a change word", Unsaved | ChangeWord, true, true},
        {"only the language", Unsaved | Language, false, false},
        {"buffer and language", Unsaved | Buffer | Language, true, true},
    };
    auto apply = [&](unsigned m) {
        app.m_bConfigSaved = (m & Unsaved) != 0 ? 0 : 1;
        g_bBufferUnsaved = (m & Buffer) != 0 ? 1 : 0;
        app.m_wChangeMask = uint16_t(((m & TransmitBit) != 0 ? 0x04 : 0) | ((m & HardwareBit) != 0 ? 0x10 : 0));
        s.m_bFilterTableInUse = (m & FilterFile) != 0 ? 1 : 0;
        s.m_bInPlaceRowsChanged = (m & InPlace) != 0 ? 1 : 0;
        g_bConfigModified = (m & Database) != 0 ? 1 : 0;
        g_bSettingsChanged = (m & Language) != 0 ? 1 : 0;
        app.m_bGlobalOptionsChanged = (m & GlobalOptions) != 0 ? 1 : 0;
        store->m_ConfigModified.Clear();
        store->m_ConfigModified.bDatabases = (m & ChangeWord) != 0 ? 1 : 0;
    };
    const QString before = g_pszConfigFilePath;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool create : {false, true}) {
            SCOPED_TRACE(create ? "New Configuration" : "Load");
            apply(c.marks);
            Messages().Clear();
            Messages().QueueAnswer(platform::AnswerCancel);
            const int requests = int(m_chooser.Requests().size());
            const bool asked = create ? c.create : c.load;
            if (create) {
                if (!asked)
                    continue; // without a question the template replaces the configuration: the next case
                app.OnNewConfiguration();
            } else {
                app.OnLoadXmlConfiguration();
            }
            EXPECT_EQ(Messages().Ids(), asked ? QList<unsigned>{63297} : QList<unsigned>{});
            // A Cancel ends the command before the file dialog; without a question the dialog is shown.
            if (!create) {
                EXPECT_EQ(int(m_chooser.Requests().size()), requests + (asked ? 0 : 1));
            }
            EXPECT_EQ(g_pszConfigFilePath, before);
        }
    }
    apply(0);
    // New Configuration without a question: the template at once.
    for (const unsigned m : {0u, unsigned(Buffer), unsigned(Unsaved | TransmitBit), unsigned(Unsaved | Buffer)}) {
        apply(m);
        Messages().Clear();
        g_pszConfigFilePath = before;
        app.OnNewConfiguration();
        EXPECT_TRUE(Messages().Ids().isEmpty()) << m;
        EXPECT_EQ(g_pszConfigFilePath, Path("new.xml")) << m;
    }
}

// A Cancel in the save question keeps the XML choice of File > Load xml Configuration for the next run; a run
// that got past the question gives it up.
TEST_F(ConfigLoadTest, TheXmlChoiceOutlivesACancelledSaveQuestionOnly)
{
    CTavorlinApp &app = TheApp();
    app.m_bConfigSaved = 0;
    app.m_bGlobalOptionsChanged = 1;
    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerCancel);
    app.OnLoadXmlConfiguration();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63297});
    EXPECT_TRUE(m_chooser.Requests().isEmpty());
    EXPECT_EQ(app.m_bXmlLoadDialog, 1u);

    app.m_bConfigSaved = 1;
    app.m_bGlobalOptionsChanged = 0;
    m_chooser.Cancel();
    app.OnLoadConfiguration();
    ASSERT_EQ(m_chooser.Requests().size(), 1);
    EXPECT_EQ(m_chooser.Requests().last().strFileName, QStringLiteral("*.xml"));
    EXPECT_EQ(m_chooser.Requests().last().strDefaultExtension, QStringLiteral("xml"));
    EXPECT_EQ(m_chooser.Requests().last().strFilter, QStringLiteral("Configuration File (*.xml)|*.xml||"));
    EXPECT_EQ(app.m_bXmlLoadDialog, 0u);

    m_chooser.Cancel();
    app.OnLoadConfiguration();
    ASSERT_EQ(m_chooser.Requests().size(), 2);
    EXPECT_EQ(m_chooser.Requests().last().strFileName, QStringLiteral("*.tvl"));
    EXPECT_EQ(m_chooser.Requests().last().strFilter, QStringLiteral("Configuration File (*.tvl)|*.tvl||"));
    EXPECT_EQ(m_chooser.Requests().last().strTitle, QStringLiteral("Open"));
    EXPECT_EQ(m_chooser.Requests().last().nFlags, 0x1104u);
}

// The title after a load names the file; a file name of blanks gives "None".
TEST_F(ConfigLoadTest, TheTitleAfterALoadNamesTheChosenFile)
{
    CTavorlinApp &app = TheApp();
    const struct Case {
        const char *name, *title;
    } cases[] = {
        {"bench.xml", "Tavorlin - Configuration = bench.xml"},
        {"  padded.xml", "Tavorlin - Configuration = padded.xml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = SaveTo(c.name);
        app.m_bConfigSaved = 1;
        m_chooser.Answer(path);
        Messages().Clear();
        frame->setWindowTitle(QString());
        app.OnLoadXmlConfiguration();
        EXPECT_EQ(frame->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QString()), path);
        EXPECT_EQ(g_pszConfigFilePath, path);
    }
}

// Where New Configuration writes "new.xml": the present folder of the settings file when it names one that
// exists, else the settings file's own folder, never the root of the drive.
TEST_F(ConfigLoadTest, NewConfigurationWritesTheTemplateWhereTheUserMayWrite)
{
    CTavorlinApp &app = TheApp();
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("configs")));
    const QString configs = Path("configs");
    const struct Case {
        const char *what;
        bool present;
        QString value, folder;
    } cases[] = {
        {"no PresentPath", false, {}, m_dir.path()},
        {"a blank PresentPath", true, QStringLiteral(" "), m_dir.path()},
        {"a folder that does not exist", true, Path("gone"), m_dir.path()},
        {"an existing folder, blanks around it", true, QStringLiteral("  ") + configs + QStringLiteral(" "), configs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.present)
            AppIni().WriteString(QStringLiteral("DefaultDirectory"), QStringLiteral("PresentPath"), c.value);
        else
            AppIni().DeleteKey(QStringLiteral("DefaultDirectory"), QStringLiteral("PresentPath"));
        app.m_bConfigSaved = 1;
        g_bBufferUnsaved = 0;
        Messages().Clear();
        app.OnNewConfiguration();
        const QString expected = QDir(c.folder).filePath(QStringLiteral("new.xml"));
        EXPECT_EQ(g_pszConfigFilePath, expected);
        EXPECT_TRUE(QFile::exists(expected));
        EXPECT_EQ(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QString()),
                  expected);
        EXPECT_EQ(AppIni().GetString(QStringLiteral("DefaultDirectory"), QStringLiteral("PresentPath"), QString()),
                  c.folder);
        EXPECT_TRUE(Messages().Ids().isEmpty());
        QFile::remove(expected);
    }
}

// No to the save question of File > Load gives up the transmit table's edits, the scheduler switch and the filter
// table's change bit; the other change bits stay for the question of the next command.
TEST_F(ConfigLoadTest, NoToTheLoadsQuestionGivesUpTheChangesTheLoadReplaces)
{
    CTavorlinApp &app = TheApp();
    const QString path = SaveTo("next.xml");
    app.m_bConfigSaved = 0;
    app.m_bTftEdited = 1;
    app.m_bUcsSettingChanged = 1;
    app.m_wChangeMask = 0x8A; // bits 1, 3 and 7
    g_bConfigModified = 1;
    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerNo);
    m_chooser.Answer(path);
    app.OnLoadXmlConfiguration();
    ASSERT_FALSE(Messages().Ids().isEmpty());
    EXPECT_EQ(Messages().Ids().first(), 63297u);
    EXPECT_EQ(g_pszConfigFilePath, path);
    EXPECT_EQ(app.m_bTftEdited, 0u);
    EXPECT_EQ(app.m_bUcsSettingChanged, 0u);
    EXPECT_EQ(app.m_wChangeMask & 0x02, 0);
    EXPECT_EQ(app.m_wChangeMask & 0x88, 0x88);
}

// A capture of unsaved frames and an unsaved transmit table, then Load xml Configuration answered No to the
// save question: given up in the file dialog the load changes nothing; gone ahead it empties the buffer, frees
// the frame store and gives up the changes.
TEST_F(ConfigLoadTest, ACancelledLoadKeepsTheCaptureAndTheChanges)
{
    CTavorlinApp &app = TheApp();
    const QString path = SaveTo("next.xml");
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    auto capture = [&] {
        auto *node = new CFrameStoreNode;
        store->m_FrameStoreList.SetHead(node);
        const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        for (uint32_t i = 0; i < 20; ++i)
            EXPECT_NE(node->m_BufferA.Write(i * 100, 0x200u + i, data, 8, 0, 0, 1), 0u);
        g_bBufferEmpty = 0;
        g_bBufferUnsaved = 1;
        TheApp().m_bTftEdited = 1;
        app.m_bConfigSaved = 0;
        return node;
    };
    CFrameStoreNode *node = capture();
    app.m_bQuietConnect = 0;
    for (const bool xml : {true, false}) {
        SCOPED_TRACE(xml ? "xml" : "tvl");
        Messages().Clear();
        Messages().QueueAnswer(platform::AnswerNo);
        if (xml)
            app.OnLoadXmlConfiguration();
        else
            app.OnLoadConfiguration();
        ASSERT_FALSE(m_chooser.Requests().isEmpty());
        // The unsaved buffer is one of the question's reasons; no "No channels" message of the load's end.
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63297});
        EXPECT_EQ(store->m_FrameStoreList.GetHead(), node);
        EXPECT_EQ(node->m_BufferA.GetWriteIndex(), 20u);
        EXPECT_EQ(g_bBufferUnsaved, 1u);
        EXPECT_EQ(g_bBufferEmpty, 0u);
        EXPECT_EQ(TheApp().m_bTftEdited, 1u);
        EXPECT_EQ(app.m_bConfigSaved, 0u);
        EXPECT_EQ(app.m_bQuietConnect, 0u); // no reconnection
    }

    // Gone ahead, the same answers give up the frames and the changes before the file is read.
    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerNo);
    m_chooser.Answer(path);
    app.OnLoadXmlConfiguration();
    EXPECT_EQ(Messages().Ids().first(), 63297u);
    EXPECT_EQ(store->m_FrameStoreList.GetHead(), nullptr);
    EXPECT_EQ(g_bBufferUnsaved, 0u);
    EXPECT_EQ(g_bBufferEmpty, 1u);
    EXPECT_EQ(TheApp().m_bTftEdited, 0u);
    EXPECT_EQ(app.m_bConfigSaved, 1u);
    EXPECT_EQ(g_pszConfigFilePath, path);

    // Cancel in the save question ends the command before the file dialog.
    node = capture();
    const int requests = int(m_chooser.Requests().size());
    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerCancel);
    app.OnLoadXmlConfiguration();
    EXPECT_EQ(int(m_chooser.Requests().size()), requests);
    EXPECT_EQ(store->m_FrameStoreList.GetHead(), node);
    EXPECT_EQ(g_bBufferUnsaved, 1u);
    store->m_FrameStoreList.Clear();
    delete node;
    g_bBufferUnsaved = 0;
}

TEST_F(ConfigLoadTest, LoadCommandAppliesTheLoadedSchedulerAndFilterTableSilently)
{
    CTavorlinApp &app = TheApp();
    QStringList runs;
    SetDialogRunner(AppDialog::UcsMain, [&] {
        runs << QStringLiteral("ucs");
        return 1;
    });
    SetDialogRunner(AppDialog::RxFrmFltTable, [&] {
        runs << (app.m_bApplyFilterTableSilently != 0 ? QStringLiteral("filter silently") : QStringLiteral("filter"));
        app.m_wChangeMask |= 2u; // the dialog's OK marks the table changed
        return 1;
    });
    for (const uint32_t enabled : {1u, 0u}) {
        app.m_bUcsEnabled = enabled;
        const QString path = SaveTo(enabled != 0 ? "with-ucs.xml" : "without-ucs.xml");
        app.m_bConfigSaved = 1;
        app.m_wChangeMask = 0;
        runs.clear();
        m_chooser.Answer(path);
        app.OnLoadXmlConfiguration();
        const QStringList expected = enabled != 0
                                         ? QStringList{QStringLiteral("ucs"), QStringLiteral("filter silently")}
                                         : QStringList{QStringLiteral("filter silently")};
        EXPECT_EQ(runs, expected);
        EXPECT_EQ(app.m_bApplyFilterTableSilently, 0u);
        EXPECT_EQ(app.m_wChangeMask & 2u, 0u); // a load is no change of the user's
    }
    SetDialogRunner(AppDialog::UcsMain, nullptr);
    SetDialogRunner(AppDialog::RxFrmFltTable, nullptr);
}

TEST_F(ConfigLoadTest, ADamagedSchedulerScriptKeepsTheConfigurationsChoiceAtTheNextSave)
{
    CTavorlinApp &app = TheApp();
    RegisterUcsMainDialog(); // the scheduler dialog the load runs, as the program has it
    // A script cut in its line count: reported when the load reads it.
    const QString script = WriteFile("cut.ucs", QByteArray::fromHex("08766572322E312E3100FFFFFFFF"));
    app.m_strUcsFilePath = script;
    app.m_bUcsEnabled = 1;
    const QString path = SaveTo("with-ucs.xml");
    ASSERT_TRUE(ConfigLoadTestText(path).contains("EnableUCS=\"true\""));
    for (const bool userSwitchesItOff : {false, true}) {
        app.m_bConfigSaved = 1;
        m_chooser.Answer(path);
        Messages().Clear();
        app.OnLoadXmlConfiguration();
        ASSERT_TRUE(Messages().Texts().join(QLatin1Char('|')).contains(QStringLiteral("is damaged and was not read")));
        EXPECT_EQ(app.m_bUcsEnabled, 0u); // nothing to run
        if (userSwitchesItOff) {
            app.OnToggleUcs();
            app.OnToggleUcs();
        }
        const QString again = SaveTo("again.xml");
        EXPECT_TRUE(
            ConfigLoadTestText(again).contains(userSwitchesItOff ? "EnableUCS=\"false\"" : "EnableUCS=\"true\""))
            << userSwitchesItOff;
    }
    SetDialogRunner(AppDialog::UcsMain, nullptr);
}

TEST_F(ConfigLoadTest, LoadCommandReopensTheGraphsTheFileMarksOpen)
{
    CTavorlinApp &app = TheApp();
    QByteArray saved;
    {
        QFile f(SaveTo("graphs.xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        saved = f.readAll();
    }
    const char from[] = "<Graph index=\"2\" SignalGraphConfigured=\"false\" SignalGraphOpened=\"false\"";
    ASSERT_TRUE(saved.contains(from));
    saved.replace(from, "<Graph index=\"2\" SignalGraphConfigured=\"true\" SignalGraphOpened=\"true\"");
    const QString path = WriteFile("graphs.xml", saved);
    // Without a graph view of its own the program opens no empty frame for the graph.
    m_chooser.Answer(path);
    app.m_bConfigSaved = 1;
    app.OnLoadXmlConfiguration();
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(app.m_abSignalGraphFrameFlag[2], 1u);

    m_chooser.Answer(path);
    app.m_bConfigSaved = 1;
    RegisterViewFactory(QStringLiteral("SignalGraph3"), [](CTavorlinDoc *) { return new QWidget; });
    app.OnLoadXmlConfiguration();
    RegisterViewFactory(QStringLiteral("SignalGraph3"), nullptr);
    QList<uint32_t> kinds;
    for (QMdiSubWindow *w : frame->MdiArea()->subWindowList())
        if (auto *p = qobject_cast<CPersistentFrame *>(w))
            kinds << p->ViewKind();
    EXPECT_EQ(kinds, QList<uint32_t>{17}); // the third signal graph
    EXPECT_EQ(app.m_abSignalGraphFrameFlag[2], 1u);
    EXPECT_EQ(app.m_abSignalGraphFrameFlag[1], 0u);
}

// The graph frames a file left minimized: bits 8 to 11 the signal graphs, bit 12 the statistics graph; a bit of a
// graph that is not open minimizes nothing.
TEST_F(ConfigLoadTest, TheGraphFramesOfTheMaskAreMinimized)
{
    const char *const names[] = {"SignalGraph1", "SignalGraph3", "StatisticsGraph"};
    for (const char *name : names)
        RegisterViewFactory(QString::fromLatin1(name), [](CTavorlinDoc *) { return new QWidget; });
    struct Unregister {
        const char *const *names;
        ~Unregister()
        {
            for (int i = 0; i < 3; ++i)
                RegisterViewFactory(QString::fromLatin1(names[i]), nullptr);
        }
    } unregister{names};
    for (const char *name : names) {
        CDocTemplate *t = FindDocTemplate(QString::fromLatin1(name));
        ASSERT_NE(t, nullptr) << name;
        t->OpenDocumentFile();
    }
    QWidget *first = CViewMgr::GetInstance()->m_apSignalGraphFrames[0];
    QWidget *third = CViewMgr::GetInstance()->m_apSignalGraphFrames[2];
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(g_pStatGraphFrame, nullptr);
    MinimizeGraphFramesOfMask(0xFF); // the view kinds' bits only
    EXPECT_FALSE(first->isMinimized());
    EXPECT_FALSE(g_pStatGraphFrame->isMinimized());
    MinimizeGraphFramesOfMask((1u << 8) | (1u << 9) | (1u << 12));
    EXPECT_TRUE(first->isMinimized());
    EXPECT_FALSE(third->isMinimized());
    EXPECT_TRUE(g_pStatGraphFrame->isMinimized());
    MinimizeGraphFramesOfMask(1u << 10);
    EXPECT_TRUE(third->isMinimized());
}

// With no signal monitor open, each open graph takes its loaded settings for its signals itself, and then no
// graph counts any signal.
TEST_F(ConfigLoadTest, LoadCommandWithTheSignalMonitorClosedHandsTheGraphsTheirSettings)
{
    struct FakeGraph : ISignalGraph {
        void OnFrameReceived(uint32_t) override {}
        void ApplyGraphSettings(int signalCount) override { m_counts.push_back(signalCount); }
        std::vector<int> m_counts;
    } graph0, graph1;
    CTavorlinApp &app = TheApp();
    TheApp().m_aSignalGraphConfig[0].nSignalCount = 2;
    TheApp().m_aSignalGraphConfig[1].nSignalCount = 3;
    app.m_abSignalGraphFrameFlag[0] = 1; // configured, so its signals are saved
    app.m_abSignalGraphFrameFlag[1] = 1;
    QByteArray saved = ConfigLoadTestText(SaveTo("graphs.xml"));
    const char from[] = "<Graph index=\"0\" SignalGraphConfigured=\"true\" SignalGraphOpened=\"false\"";
    ASSERT_TRUE(saved.contains(from));
    saved.replace(from, "<Graph index=\"0\" SignalGraphConfigured=\"true\" SignalGraphOpened=\"true\"");
    const QString path = WriteFile("graphs.xml", saved);
    app.m_apSignalGraphView[0] = &graph0;
    app.m_apSignalGraphView[1] = &graph1;
    g_bSignalViewClosed = 1;
    m_chooser.Answer(path);
    app.m_bConfigSaved = 1;
    app.OnLoadXmlConfiguration();
    app.m_apSignalGraphView[0] = app.m_apSignalGraphView[1] = nullptr;
    EXPECT_EQ(graph0.m_counts, std::vector<int>{2});
    EXPECT_TRUE(graph1.m_counts.empty()); // graph 1 is not open
    for (const SignalGraphSignals &g : TheApp().m_aSignalGraphConfig)
        EXPECT_EQ(g.nSignalCount, 0);
}

// The graph and diagnostic response frames open at save time are written with the placement they stand in, and a
// load reopens them there: the frames of the earlier configuration are gone before the readers run, so they cannot
// clear what was read.
TEST_F(ConfigLoadTest, LoadCommandReopensTheGraphAndTheDiagnosticViewWhereTheyStood)
{
    CTavorlinApp &app = TheApp();
    RegisterViewFactory(QStringLiteral("SignalGraph3"), [](CTavorlinDoc *) { return new QWidget; });
    RegisterViewFactory(QStringLiteral("DiagnosticView"), [](CTavorlinDoc *) { return new QWidget; });
    struct Unregister {
        ~Unregister()
        {
            RegisterViewFactory(QStringLiteral("SignalGraph3"), nullptr);
            RegisterViewFactory(QStringLiteral("DiagnosticView"), nullptr);
        }
    } unregister;
    CDocTemplate *graph = nullptr;
    for (CDocTemplate *t : app.m_DocTemplates)
        if (t->GetDocName() == QLatin1String("SignalGraph3"))
            graph = t;
    ASSERT_NE(graph, nullptr);
    graph->OpenDocumentFile();
    app.OnDiagnosticView();
    QWidget *graphFrame = CViewMgr::GetInstance()->m_apSignalGraphFrames[2];
    ASSERT_NE(graphFrame, nullptr);
    ASSERT_NE(g_pDiagRespFrame, nullptr);
    graphFrame->setGeometry(QRect(40, 30, 320, 210));
    g_pDiagRespFrame->setGeometry(QRect(400, 50, 300, 200));
    const QRect graphPlaced = graphFrame->geometry();
    const QRect diagPlaced = g_pDiagRespFrame->geometry();
    const QString path = SaveTo("placed.xml");
    const QByteArray text = ConfigLoadTestText(path);
    EXPECT_TRUE(text.contains("<Graph index=\"2\" SignalGraphConfigured=\"true\" SignalGraphOpened=\"true\""));
    EXPECT_TRUE(text.contains("DiagnosticViewOpened=\"true\""));

    // Moved away before the load: the file's placements are the ones taken.
    graphFrame->setGeometry(QRect(0, 0, 100, 100));
    g_pDiagRespFrame->setGeometry(QRect(0, 0, 100, 100));
    const QPointer<QWidget> oldGraph = graphFrame, oldDiag = g_pDiagRespFrame;
    m_chooser.Answer(path);
    app.m_bConfigSaved = 1;
    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerNo); // the moved frames are not saved
    app.OnLoadXmlConfiguration();
    EXPECT_TRUE(oldGraph.isNull());
    EXPECT_TRUE(oldDiag.isNull());
    ASSERT_NE(CViewMgr::GetInstance()->m_apSignalGraphFrames[2], nullptr);
    EXPECT_EQ(CViewMgr::GetInstance()->m_apSignalGraphFrames[2]->geometry(), graphPlaced);
    EXPECT_EQ(app.m_abSignalGraphOpen[2], 1u);
    ASSERT_NE(g_pDiagRespFrame, nullptr);
    EXPECT_EQ(g_pDiagRespFrame->geometry(), diagPlaced);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bRespViewOpen, 1u);
    EXPECT_EQ(Frames(), 2);
}

TEST_F(ConfigLoadTest, LoadCommandReopensTheLinInformationViewWhereItStood)
{
    CTavorlinApp &app = TheApp();
    RegisterViewFactory(QStringLiteral("LinFrmInfoView"), [](CTavorlinDoc *) { return new QWidget; });
    struct Unregister {
        ~Unregister() { RegisterViewFactory(QStringLiteral("LinFrmInfoView"), nullptr); }
    } unregister;
    for (CDocTemplate *t : app.m_DocTemplates)
        if (t->GetDocName() == QLatin1String("LinFrmInfoView"))
            t->OpenDocumentFile();
    ASSERT_NE(g_pLinInfoFrame, nullptr);
    g_pLinInfoFrame->setGeometry(QRect(60, 70, 330, 220));
    const QRect placed = g_pLinInfoFrame->geometry();
    const QString path = SaveTo("lin.xml");
    EXPECT_TRUE(ConfigLoadTestText(path).contains("LINEmulationViewOpened=\"true\""));
    g_pLinInfoFrame->setGeometry(QRect(0, 0, 100, 100));
    m_chooser.Answer(path);
    app.m_bConfigSaved = 1;
    Messages().Clear();
    Messages().QueueAnswer(platform::AnswerNo); // the moved frame is not saved
    app.OnLoadXmlConfiguration();
    ASSERT_NE(g_pLinInfoFrame, nullptr);
    EXPECT_EQ(g_pLinInfoFrame->geometry(), placed);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bLinInfoViewOpen, 1u);
}

// The widths of the three views that keep them in the configuration, as their lists show them.
struct OpenedViewWidths {
    QList<int> transmit, scrolling, inPlace;
    QList<bool> transmitHidden;
};

template <typename View>
View *OpenView(const QMdiArea *area)
{
    for (QMdiSubWindow *w : area->subWindowList())
        for (QWidget *child : w->findChildren<QWidget *>())
            if (auto *v = dynamic_cast<View *>(child))
                return v;
    return nullptr;
}

QList<int> Widths(const QTableView *list)
{
    QList<int> widths;
    for (int c = 0; list != nullptr && c < list->model()->columnCount(); ++c)
        widths << list->columnWidth(c);
    return widths;
}

OpenedViewWidths WidthsOfOpenViews(const QMdiArea *area)
{
    OpenedViewWidths w;
    if (auto *t = OpenView<CTransmitView>(area)) {
        w.transmit = Widths(t->List());
        for (int c = 0; c < tft::kColFlag; ++c)
            w.transmitHidden << t->List()->isColumnHidden(c);
    }
    if (auto *s = OpenView<CScrollist>(area))
        w.scrolling = Widths(s->LiveList());
    if (auto *i = OpenView<CInPlaceView>(area))
        w.inPlace = Widths(i->List());
    return w;
}

// Nothing kept from earlier views: the state of a program that has just started.
void ForgetKeptColumnWidths(int keptWidth)
{
    std::fill(std::begin(CViewMgr::GetInstance()->m_anTftColumnWidths),
              std::end(CViewMgr::GetInstance()->m_anTftColumnWidths), 0u);
    std::fill(std::begin(g_anScrollColumnWidths), std::end(g_anScrollColumnWidths), keptWidth);
    std::fill(std::begin(inplace::g_anInPlaceColWidths), std::end(inplace::g_anInPlaceColWidths), keptWidth);
}

TEST_F(ConfigLoadTest, AViewWithoutReadableColumnWidthsOpensWithItsDefaultsAndSavesThem)
{
    CTavorlinApp &app = TheApp();
    RegisterTransmitView();
    RegisterScrollingMonitorView();
    RegisterInPlaceView();
    struct Unregister {
        ~Unregister()
        {
            for (const char *name : {"TransmitView", "ScrollingView", "InPlaceView"})
                RegisterViewFactory(QString::fromLatin1(name), nullptr);
        }
    } unregister;
    const auto CloseAllViews = [this] {
        frame->MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    struct Case {
        const char *name;
        const char *widths; // nullptr: the attribute is left out
        int keptWidth;      // what an earlier view of the run left behind
    };
    const Case cases[] = {
        {"missing", nullptr, 0},
        {"missing after other views", nullptr, 7},
        {"unreadable", "wide_-40_0x50_ 12a__", 0},
        {"empty", "", 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseAllViews();
        ForgetKeptColumnWidths(0);
        app.OnTransmitFrameTable();
        app.OnScrollingMonitor();
        app.OnInPlaceMonitor();
        const OpenedViewWidths defaults = WidthsOfOpenViews(frame->MdiArea());
        ASSERT_EQ(defaults.transmit.size(), tft::kColumnCount);
        ASSERT_EQ(defaults.scrolling.size(), 10);
        ASSERT_FALSE(defaults.inPlace.isEmpty());
        ASSERT_FALSE(defaults.transmitHidden.contains(true));
        QByteArray text = ConfigLoadTestText(SaveTo("views.xml"));
        const QRegularExpression attribute(QStringLiteral(" ColumnWidths=\"[^\"]*\""));
        ASSERT_EQ(QString::fromUtf8(text).count(attribute), 3);
        QString edited = QString::fromUtf8(text);
        edited.replace(attribute, c.widths == nullptr
                                      ? QString()
                                      : QStringLiteral(" ColumnWidths=\"%1\"").arg(QString::fromLatin1(c.widths)));
        const QString path = WriteFile("views.xml", edited.toUtf8());

        CloseAllViews();
        ForgetKeptColumnWidths(c.keptWidth);
        ASSERT_EQ(app.LoadXmlConfiguration(path), kConfigLoaded);
        OpenedViewWidths loaded = WidthsOfOpenViews(frame->MdiArea());
        EXPECT_EQ(loaded.transmit, defaults.transmit);
        EXPECT_EQ(loaded.transmitHidden, defaults.transmitHidden);
        EXPECT_EQ(loaded.scrolling, defaults.scrolling);
        EXPECT_EQ(loaded.inPlace, defaults.inPlace);

        // Saved again and read back, the file keeps the defaults, not zeros.
        text = ConfigLoadTestText(SaveTo("again.xml"));
        ASSERT_EQ(QString::fromUtf8(text).count(attribute), 3);
        CloseAllViews();
        ForgetKeptColumnWidths(0);
        ASSERT_EQ(app.LoadXmlConfiguration(Path("again.xml")), kConfigLoaded);
        loaded = WidthsOfOpenViews(frame->MdiArea());
        EXPECT_EQ(loaded.transmit, defaults.transmit);
        EXPECT_EQ(loaded.transmitHidden, defaults.transmitHidden);
        EXPECT_EQ(loaded.scrolling, defaults.scrolling);
        EXPECT_EQ(loaded.inPlace, defaults.inPlace);
    }
}

} // namespace
