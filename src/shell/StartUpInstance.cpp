// The program's initialisation: the main window, the views and dialogs, the settings and the last configuration.
#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "signals/SignalDefinitions.h"
#include "app/SingleInstance.h"
#include "wiring/StartupSettings.h"
#include "app/TavorlinApp.h"
#include "shell/DocTemplate.h"
#include "shell/SplashWnd.h"
#include "automation/FrameTriggerImage.h"
#include "automation/ui/FrResp.h"
#include "automation/ui/MultiTrigConfig.h"
#include "automation/ui/PgmBlock.h"
#include "automation/ui/UcsMain.h"
#include "channels/ui/CanConfig.h"
#include "channels/ui/ChannelMapperRegistration.h"
#include "channels/ui/WarnUserBTR.h"
#include "config/ConfigLoad.h"
#include "config/XmlValues.h"
#include "database/DbMgr.h"
#include "database/ui/AssociateDatabase.h"
#include "database/ui/EdtParam.h"
#include "database/ui/MsgData.h"
#include "database/ui/UnitDesc.h"
#include "device/FrameStoreNode.h"
#include "device/NetworkFrameIdList.h"
#include "device/VXKorvane.h"
#include "device/sinks/SignalGraphFrames.h"
#include "diagnostics/DiagDataFiles.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/obd/ui/ObdSetupPages.h"
#include "diagnostics/iso/ui/IsoSetupPages.h"
#include "diagnostics/gmlan/ui/GmlanSetupPages.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "diagnostics/ui/FuncAddrData.h"
#include "filters/RxFilterNode.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "mainframe/ConfigFilePath.h"
#include "shell/MainFrame.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/StatusView.h"
#include "monitor/ui/TavorlinView.h"
#include "monitoring/ConnectionReport.h"
#include "monitoring/HotKeys.h"
#include "monitoring/MonitoringControl.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/ui/HotKeySource.h"
#include "signals/ui/SignalDisplayDlg.h"
#include "signals/ui/SignalGraph.h"
#include "signals/ui/SignalView.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFrameNode.h"
#include "transmit/ui/TransmitView.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>

using platform::ResString;

namespace {
// Where this copy shows its windows, as a second start names it: the display of the window system it runs on.
QString DisplayPlace()
{
    const QString platform = QGuiApplication::platformName();
    const QString x11 = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (platform == QLatin1String("xcb") && !x11.isEmpty())
        return QStringLiteral("display ") + x11;
    if (platform.startsWith(QLatin1String("wayland")) && !wayland.isEmpty())
        return QStringLiteral("Wayland display ") + wayland;
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return QStringLiteral("no display (%1)").arg(platform);
    return platform.isEmpty() ? QString() : QStringLiteral("the %1 window system").arg(platform);
}

const QString S(const char *text)
{
    return QString::fromLatin1(text);
}

// Runs show now, or, while a modal dialog is open, as soon as that dialog is closed.
void ShowAfterOpenDialog(const std::function<void()> &show)
{
    auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (open == nullptr || !open->isVisible()) {
        show();
        return;
    }
    QObject::connect(open, &QDialog::finished, qApp, show,
                     Qt::ConnectionType(Qt::SingleShotConnection | Qt::QueuedConnection));
}

// Opens a view of the document name when this program has a view class for it: never an empty frame.
void OpenViewIfBuilt(const QString &docName)
{
    if (HasViewFactory(docName))
        if (CDocTemplate *t = FindDocTemplate(docName))
            t->OpenDocumentFile();
}
} // namespace

bool CTavorlinAppCore::InitInstance(const QStringList &arguments)
{
    TheApp();
    COzmGlobalsMgr::GetInstance();
    CViewMgr::GetInstance();
    if (g_pVXDevice == nullptr)
        g_pVXDevice = new CVXKorvane;
    // The shipped diagnostic data files that the settings folder lacks, before anything reads them.
    InstallDiagnosticDataFiles();
    // The diagnostic service objects exist before the last configuration is loaded.
    SetUpDiagnosticServices();
    const platform::PrivateProfile ini = AppIni();

    InitStartupFlagsAndFolders(ini);
    if (!AcquireSingleInstance())
        return false;
    CMainFrame *frame = CreateMainWindow();
    ReadStartupSettings(ini);
    RegisterViewsAndDialogs();
    if (!OpenCommandLineFile(arguments))
        return false;
    ShowMainWindow(frame, ini);

    // 25. Load the last configuration. A read that fails is reported by the loader; start-up goes on with the
    // remaining steps so that the hot keys, the connection and the diagnostic defaults are still set up.
    if (!g_pszConfigFilePath.isEmpty() && !LoadLastConfiguration())
        return true;

    ApplyLoadedConfiguration();
    StartHotKeysAndConnection();
    FinishStartup(frame, ini);
    return true;
}

void CTavorlinAppCore::InitStartupFlagsAndFolders(const platform::PrivateProfile &ini)
{
    // 1. Start-up flags.
    g_nChannelMaskCopy = m_nChannelMask;
    g_bQuietConnect = 1;
    g_bRequestAllChannelBtr = 1;
    m_bQuietConnect = 1;

    // 2.-4. Install folder, manual, last and default folder.
    const QString installDir = QCoreApplication::applicationDirPath();
    m_strManualPath = QLatin1Char('"') + installDir + S("/Manuals/Tavorlin.pdf") + QLatin1Char('"');
    ReadStartupFolders(ini, *this, installDir);
}

bool CTavorlinAppCore::AcquireSingleInstance()
{
    // 5. One copy per user: a second start brings the first copy's window forward and ends.
    m_pInstanceGuard = std::make_unique<CSingleInstance>();
    const QString instanceName = m_strInstanceName.isEmpty() ? CSingleInstance::InstanceName() : m_strInstanceName;
    const CSingleInstance::Result result = m_pInstanceGuard->Acquire(instanceName);
    m_bOtherCopyRunning = result != CSingleInstance::First;
    if (m_bOtherCopyRunning) {
        // The start ends without a window: the standard error says why, and where the copy that stays runs (it
        // may be on another display than the one this start was made on).
        const QString place = m_pInstanceGuard->OtherCopyPlace();
        const QString text =
            QStringLiteral("Tavorlin: another copy of the program is running for this user%1; %2\n")
                .arg(place.isEmpty() ? QString() : QStringLiteral(" (") + place + QLatin1Char(')'),
                     result == CSingleInstance::RaisedOther ? QStringLiteral("it was asked to come to the front.")
                                                            : QStringLiteral("it did not answer."));
        std::fputs(text.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        m_pInstanceGuard.reset();
        return false;
    }
    m_pInstanceGuard->SetWhere(DisplayPlace());
    return true;
}

CMainFrame *CTavorlinAppCore::CreateMainWindow()
{
    CTavorlinApp &app = TheApp();
    // 6. No digital pin state reported yet.
    app.m_wLastDigitalPinsRx = 0xFFFF;
    app.m_wLastDigitalPins = 0xFFFF;

    // 7. Main frame.
    auto *frame = new CMainFrame;
    m_pMainWnd = frame;
    QObject::connect(m_pInstanceGuard.get(), &CSingleInstance::raiseRequested, frame, &CMainFrame::BringToFront);

    // 8. Splash screen.
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(frame);
    return frame;
}

void CTavorlinAppCore::ReadStartupSettings(const platform::PrivateProfile &ini)
{
    // 9.-15. Settings of the device, the channels and the identifier layouts.
    ReadDeviceAddress(ini);
    for (int i = 0; i < 12; ++i)
        g_astrChannelNames[i] = S("CH#") + QChar(u'A' + i);
    ReadBitTimingDefaults(ini, *this);
    ReadIdLayouts(ini);
    ReadModes(ini, *this);
    // 15. The associated-frame lists of every channel, every slot empty.
    AssocFrameList::BuildAll();

    // 16.
    m_wChangeMask &= uint16_t(~2u);
    m_bConfigSaved = 1;
}

void CTavorlinAppCore::RegisterViewsAndDialogs()
{
    // 19. Document templates, with the views, dialogs and monitoring control of the subsystems: all of them before
    // the configuration load, which reopens views and applies its settings through them.
    m_DocTemplates = CreateDocTemplates();
    RegisterOfflineBufferView();
    RegisterStatusView();
    RegisterScrollingMonitorView();
    RegisterInPlaceView();
    RegisterSignalView();
    RegisterSignalGraphViews();
    RegisterSignalDisplayView();
    RegisterFilterTableDialog();
    RegisterUcsMainDialog();
    RegisterFrameResponderDialog();
    RegisterMultiTrigConfigDialog();
    RegisterTrigEnggValDialog();
    RegisterPgmBlockDialog();
    RegisterDiagSetupDialog();
    RegisterObdSetupPages();
    RegisterIsoSetupPages();
    RegisterGmlanSetupPages();
    RegisterFuncAddrDataDialog();
    RegisterAssociateDatabaseDialog();
    RegisterMsgDataDialog();
    RegisterEdtParamDialog();
    RegisterUnitDescDialog();
    InstallMonitoringControl();
    RegisterTransmitView();
    RegisterChannelConfiguration();
    RegisterChannelMapper();
    RegisterBitTimingWarning();
}

bool CTavorlinAppCore::OpenCommandLineFile(const QStringList &arguments)
{
    // 20. Command line: an optional file; without one no document is made.
    QCommandLineParser parser;
    parser.addPositionalArgument(S("file"), S("File to open."), S("[file]"));
    parser.parse(arguments);
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty()) {
        if (!QFileInfo(files.first()).isFile()) {
            platform::MessageService::Show(files.first() + S("\nCannot find this file.\nPlease verify that the "
                                                             "correct path and file name are given."),
                                           platform::MsgOk | platform::MsgIconWarning);
            return false;
        }
        if (!m_DocTemplates.empty())
            m_DocTemplates.front()->OpenDocumentFile();
    }
    return true;
}

void CTavorlinAppCore::ShowMainWindow(CMainFrame *frame, const platform::PrivateProfile &ini)
{
    CTavorlinApp &app = TheApp();
    // 21.-22. Name the database slots and show the main frame.
    app.InitDbSlotNames();
    frame->show();
    frame->setWindowTitle(ResString(63577) + S(" = ") + ResString(64100));

    // 23.-24. Serial port, the last configuration, the diagnostic protocol.
    ReadSerialSettings(ini);
    g_pszConfigFilePath = ini.GetString(S("CONFIGFILENAME"), S("CFILENAME"), QString());
    CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = ReadDiagProtocolMode(ini);
}

void CTavorlinAppCore::ApplyLoadedConfiguration()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // 26. Default diagnostic address identifiers.
    CDiagGlobalsMgr::GetInstance()->BuildDefaultAddrIds();

    // 27.-28. IO card settings.
    if (m_bLoadingConfiguration == 0) {
        m_abIoCardBytes[0] = 1;
        m_abIoCardBytes[1] = 0;
    } else {
        // Read as the configuration's loader reads it: a text that is no whole number of 16 bits gives 0.
        const uint16_t v = uint16_t(ParseXmlValueIn(m_strIoCardBytes, 0, 0xFFFF));
        m_abIoCardBytes[0] = uint8_t(v & 0xFF);
        m_abIoCardBytes[1] = uint8_t(v >> 8);
    }
    m_wChangeMask &= uint16_t(~2u);
    m_bConfigSaved = 1;

    // 29. A German or Japanese configuration switched the language while it loaded: that is no change of the
    // user's. (The menus follow the language through the translations.)
    if (m_bLoadingConfiguration != 0 && (store->m_nLanguage == 1 || store->m_nLanguage == 2)) {
        g_bSettingsChanged = 0;
        m_wChangeMask &= uint16_t(~0x10u);
    }

    // 30. Title.
    SetConfigurationFileName();
    m_bLoadingConfiguration = 0;
}

void CTavorlinAppCore::StartHotKeysAndConnection()
{
    // 31. Hot keys through the application-wide key filter.
    m_nHotKeyResult = platform::InitiateHotKey(&OnHotKey);

    // 32. Connection (quiet: an unreachable device only leaves the program offline).
    ConnectDevice();
    ResetChannelConfigFlags();
    g_bQuietConnect = 0;
    m_bQuietConnect = 0;

    // 33. Functional address lists and the default identifiers of the diagnostic setup (with the DTC names of
    // step 35, which nothing between needs).
    SetUpDiagnosticDefaults();

    // 34. Frame responder settings applied without showing the dialog.
    m_bApplyResponderSilently = 1;
    RunAppDialog(AppDialog::FrameResponder);
    m_bApplyResponderSilently = 0;

    // 35.
    m_nPendingConfigParts &= ~0x20u;
}

void CTavorlinAppCore::FinishStartup(CMainFrame *frame, const platform::PrivateProfile &ini)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // 36. Bit-timing warning after a configuration was loaded.
    if (!g_pszConfigFilePath.isEmpty() && ReadBitTimingWarning(ini))
        RunAppDialog(AppDialog::WarnUserBtr);

    // 37. One message at a time: while the warning (or any dialog the start-up left open) is up, the message
    // about unconfigured channels waits until it is closed, so the user reads the two one after the other. A
    // device that was not reached leaves no channel either: then the user is told where it was looked for and
    // why it was not reached, not that no channel is configured.
    if (connection_report::Failed())
        ShowAfterOpenDialog([] { connection_report::Show(); });
    else if (m_nChannelMask == 0)
        ShowAfterOpenDialog([] { platform::MessageService::ShowId(63159, platform::MsgOk); });

    // 38. A configuration without a default folder keeps the folder of the settings file's present path.
    if (!store->m_strDefaultFolder.trimmed().isEmpty())
        m_strLastFolder = store->m_strDefaultFolder;
    m_wChangeMask &= uint16_t(~2u);
    m_bConfigSaved = 1;

    // 39. The LIN frame information view that the configuration left open.
    if (CViewMgr::GetInstance()->m_bLinInfoViewOpen != 0) {
        if (CDocTemplate *t = FindDocTemplate(S("LinFrmInfoView")))
            t->OpenDocumentFile();
    }

    // 40. The view rectangles as they stand now, against which the close sequence finds layout changes.
    frame->SaveViewPlacements();

    // The configuration-modified flag is kept set from the first idle moment on (the filter toggle's update
    // sets it too); set here, the items that need it do not depend on the order of the first update pass.
    g_bConfigModified = 1;
}

bool CTavorlinAppCore::LoadLastConfiguration()
{
    CTavorlinApp &app = TheApp();
    m_bLoadingConfiguration = 1;
    m_bConfigReadFailed = 0;
    m_bConfigVersionKnown = 1;
    // Whether the named file itself opens, before a missing one is replaced by the template.
    QFile last(g_pszConfigFilePath);
    const bool lastOpens = last.open(QIODevice::ReadOnly);
    last.close();
    if (s_pfnLoadStartupConfiguration != nullptr)
        s_pfnLoadStartupConfiguration();
    else
        LoadStartupConfiguration();
    m_bDiagConfigChanged = 0;

    // A file that could not be read: the reader has reported it and cleared the settings file's entry. Nothing of
    // it is applied; the rest of the start-up still runs.
    if (m_bConfigReadFailed != 0) {
        g_pszConfigFilePath.clear();
        m_bLoadingConfiguration = 0;
        return true;
    }

    // A file of a newer version: the reader has refused it. Only the hot keys and the connection follow.
    if (m_bConfigVersionKnown == 0) {
        m_nHotKeyResult = platform::InitiateHotKey(&OnHotKey);
        ConnectDevice();
        ResetChannelConfigFlags();
        g_bQuietConnect = 0;
        m_bQuietConnect = 0;
        g_bConfigModified = 1; // as at the end of a full start-up
        return false;
    }

    // The title names the loaded file.
    const QString path = g_pszConfigFilePath;
    const int cut = int(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
    const QString name = path.isEmpty() ? ResString(64100) : path.mid(cut + 1);
    if (m_pMainWnd != nullptr)
        m_pMainWnd->setWindowTitle(ResString(63577) + S(" = ") + name);
    m_strTitleConfigFile = S("None");

    // The frame trigger image takes the default trigger of the loaded configuration's channels, when the file
    // named as the last configuration opened (a missing one was replaced by the built-in template).
    if (lastOpens && g_dlgFrameTrigger.RunAtStartUp() == CTrigger::Outcome::Confirmed)
        g_bHexEntryMode = 1;

    // The loaded settings take effect without their dialogs being shown. (The buffer configuration was applied by
    // the load itself, through the buffer dialog's own apply; a configuration made from the template clears the
    // loading flag.)
    if (m_bUcsEnabled != 0)
        RunAppDialog(AppDialog::UcsMain);
    m_bApplyFilterTableSilently = 1;
    RunAppDialog(AppDialog::RxFrmFltTable);
    m_bApplyFilterTableSilently = 0;

    // The graphs the configuration left open, each in the placement kept for it; a graph kind that this program
    // has no view for opens no empty frame.
    for (int g = 0; g < 4; ++g) {
        if (m_bLoadingConfiguration == 0 || app.m_abSignalGraphOpen[g] == 0)
            continue;
        app.m_abSignalGraphFrameFlag[g] = 1;
        OpenViewIfBuilt(S("SignalGraph") + QString::number(g + 1));
    }
    if (COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bStatisticsGraphOpened != 0)
        OpenViewIfBuilt(S("StatisticsGraph"));

    RestoreViewZOrder();

    // With no signal monitor open, each open graph takes the loaded settings of its signals itself, and then no
    // graph counts any signal.
    if (g_bSignalViewClosed != 0) {
        for (int g = 0; g < 4; ++g)
            if (app.m_abSignalGraphOpen[g] != 0 && app.m_apSignalGraphView[g] != nullptr)
                app.m_apSignalGraphView[g]->ApplyGraphSettings(app.m_aSignalGraphConfig[g].nSignalCount);
        for (SignalGraphSignals &graph : app.m_aSignalGraphConfig)
            graph.nSignalCount = 0;
    }
    return true;
}
