// The program's initialisation and its orderly end.
#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/DocTemplate.h"
#include "app/SingleInstance.h"
#include "app/SplashWnd.h"
#include "app/SignalDefinitions.h"
#include "app/StartupSettings.h"
#include "app/TavorlinApp.h"
#include "automation/FrResp.h"
#include "automation/MultiTrigConfig.h"
#include "automation/PgmBlock.h"
#include "automation/UcsMain.h"
#include "config/ConfigLoad.h"
#include "database/AssociateDatabase.h"
#include "database/DbMgr.h"
#include "database/EdtParam.h"
#include "database/MsgData.h"
#include "database/UnitDesc.h"
#include "device/FrameStoreNode.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagSetupDlg.h"
#include "diagnostics/FuncAddrData.h"
#include "diagnostics/DiagStartup.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "filters/RxFilterNode.h"
#include "filters/RxFrmFltTable.h"
#include "framework/ViewMgr.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TransmitView.h"
#include "channels/CanConfig.h"
#include "channels/ChnlMapper.h"
#include "channels/WarnUserBTR.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrame.h"
#include "monitor/HotKeys.h"
#include "monitor/MonitoringControl.h"
#include "platform/HotKeySource.h"
#include "platform/MessageService.h"
#include "monitor/InPlaceView.h"
#include "signals/SignalView.h"
#include "monitor/Scrollist.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitor/StatusView.h"
#include "monitor/TavorlinView.h"
#include "device/NetworkFrameIdList.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

using platform::ResString;

namespace {
const QString S(const char *text)
{
    return QString::fromLatin1(text);
}

// Opens a view of the document name when this program has a view class for it: never an empty frame.
void OpenViewIfBuilt(const QString &docName)
{
    if (HasViewFactory(docName))
        if (CDocTemplate *t = FindDocTemplate(docName))
            t->OpenDocumentFile();
}

void ResetCore()
{
    TheApp().ResetCoreState();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetCore);
} // namespace

bool (*CTavorlinAppCore::s_pfnLoadStartupConfiguration)() = nullptr;

CTavorlinAppCore::CTavorlinAppCore() = default;

CTavorlinAppCore::~CTavorlinAppCore()
{
    FreeOwnedLists();
}

void CTavorlinAppCore::FreeOwnedLists()
{
    // The transmit frame list of the data store and the software receive filter list go with the application.
    // At the end of the process the data store may already be gone.
    if (COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance()) {
        TransmitState &ts = store->m_TransmitState;
        FreeTftFrameList(ts.pTftHead);
        ts.pTftHead = ts.pTftCurrent = nullptr;
        for (int c = 0; c < kChannelCount; ++c) {
            FreeAssocFrameList(ts.apAssocFrameHead[c]);
            ts.apAssocFrameHead[c] = ts.apAssocFrameCursor[c] = nullptr;
        }
        // The twelve lists of identifiers seen on the network.
        FreeNetworkFrameIdLists();
    }
    FreeRxFilterList();
    FreeFrRespLines();
    for (int c = 0; c < 12; ++c)
        FreeSignalDefinitions(c);
}

void CTavorlinAppCore::ResetCoreState()
{
    FreeOwnedLists();
    if (m_pInstanceGuard)
        m_pInstanceGuard->Release();
    m_pInstanceGuard.reset();
    m_strInstanceName.clear();
    m_DocTemplates.clear();
    m_pMainWnd = nullptr;
    m_SchedulerSequence = UcsSchedulerSequence();
    m_strConfigName.clear();
    m_nDeviceKind = 3;
    m_strDeviceAddress.clear();
    m_nChannelMask = 0;
    m_bConfigSaved = 0;
    m_bConfigVersionKnown = 1;
    m_bConfigDatabaseReady = 0;
    m_strLastFolder.clear();
    m_bUcsFileSet = 0;
    m_bDiagConfigChanged = 0;
    m_bApplyFilterTableSilently = m_bApplyResponderSilently = 0;
    m_abIoCardBytes[0] = m_abIoCardBytes[1] = 0;
    m_strIoCardBytes.clear();
    m_nHotKeyResult = 0;
    m_strActiveViewName.clear();
    for (int c = 0; c < 12; ++c) {
        m_bBlockRadio[c] = m_bPassRadio[c] = m_bFilterBlock[c] = m_bFilterPass[c] = 0;
        for (QStringList &col : m_arrFilterColumns[c])
            col.clear();
        m_anDbByteOrder[c] = 0;
        m_abLinEmulationConfigured[c] = 0;
        m_anChannelConfig[c] = 0;
    }
    m_bEnableFiltering = m_bProgramBlocksEnabled = m_bResponderEnabled = 0;
    m_astrFilterTableImage.clear();
    m_nFilterDataSaveStatus = 0;
    for (int c = 0; c < 12; ++c)
        m_abLastBlockFrames[c] = m_abLastPassFrames[c] = m_abLastShownChannel[c] = 0;
    m_bResponderAvailable = m_bProgramBlocksAvailable = 0;
    m_bConnectRequested = m_bGlobalOptionsChanged = 0;
    m_bUcsSettingChanged = m_bUcsEnabled = m_bLoadingConfiguration = 0;
    m_strUcsFilePath.clear();
    m_nPendingConfigParts = 0;
    m_wChangeMask = 0;
    m_strTftFilePath = S(" ");
    m_strRftFilePath = S(" ");
    m_strDataFilePath.clear();
    m_strConfigPath.clear();
    for (uint32_t &w : m_DeviceConnectAddress)
        w = 0;
    for (int g = 0; g < 4; ++g)
        m_abSignalGraphKept[g] = m_abSignalGraphOpen[g] = 0;
    m_strTitleConfigFile.clear();
    m_bScrollGridLines = 0;
    m_bQuietConnect = 0;
    m_bIoCard = m_bIoCombination = 0;
    m_nDbByteOrder = 0;
    m_bBlmReportPending = m_nBlmReportsOutstanding = m_nBlmReportsExpected = 0;
    m_bUcsScriptHasLines = 0;
    m_StatisticsLayout = StatisticsLayout();
    m_BitTimingDefaults = BitTimingDefaults();
    m_astrSelectedBitNumbers.clear();
    m_strManualPath.clear();
    m_strReservedConfigPath.clear();
    m_bGmModeNextStart = 0;
    m_bConfigReadFailed = 0;
    m_strDiagConfigPath.clear();
    m_pSplashWnd = nullptr;
    m_pGlobalOptionsDlg = nullptr;
}

bool CTavorlinAppCore::LoadStartupConfiguration()
{
    return LoadStartupConfigurationFile();
}

bool CTavorlinAppCore::InitInstance(const QStringList &arguments)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CViewMgr::GetInstance();
    if (g_pVXDevice == nullptr)
        g_pVXDevice = new CVXKorvane;
    // The diagnostic service objects exist before the last configuration is loaded.
    SetUpDiagnosticServices();
    const platform::PrivateProfile ini = AppIni();

    // 1. Start-up flags.
    g_nChannelMaskCopy = m_nChannelMask;
    g_bQuietConnect = 1;
    g_bRequestAllChannelBtr = 1;
    m_bQuietConnect = 1;

    // 2.-4. Install folder, manual, last and default folder.
    const QString installDir = QCoreApplication::applicationDirPath();
    m_strManualPath = QLatin1Char('"') + installDir + S("/Manuals/Tavorlin.pdf") + QLatin1Char('"');
    ReadStartupFolders(ini, *this, installDir);

    // 5. One copy per user: a second start brings the first copy's window forward and ends.
    m_pInstanceGuard = std::make_unique<CSingleInstance>();
    const QString instanceName = m_strInstanceName.isEmpty() ? CSingleInstance::InstanceName() : m_strInstanceName;
    if (m_pInstanceGuard->Acquire(instanceName) != CSingleInstance::First) {
        m_pInstanceGuard.reset();
        return false;
    }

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

    // 9.-15. Settings of the device, the channels and the identifier layouts.
    ReadDeviceAddress(ini);
    for (int i = 0; i < 12; ++i)
        g_astrChannelNames[i] = S("CH#") + QChar(u'A' + i);
    ReadBitTimingDefaults(ini, *this);
    ReadIdLayouts(ini);
    ReadModes(ini, *this);
    // 15. The associated-frame list skeleton of every channel.
    for (int c = 0; c < kChannelCount; ++c) {
        FreeAssocFrameList(store->m_TransmitState.apAssocFrameHead[c]);
        store->m_TransmitState.apAssocFrameHead[c] = store->m_TransmitState.apAssocFrameCursor[c] =
            BuildAssocFrameSkeleton(c + 1);
    }

    // 16.
    m_wChangeMask &= uint16_t(~2u);
    m_bConfigSaved = 1;

    // 19. Document templates, with the views, dialogs and monitoring control of the subsystems: all of them before
    // the configuration load, which reopens views and applies its settings through them.
    m_DocTemplates = CreateDocTemplates();
    RegisterOfflineBufferView();
    RegisterStatusView();
    RegisterScrollingMonitorView();
    RegisterInPlaceView();
    RegisterSignalView();
    RegisterFilterTableDialog();
    RegisterUcsMainDialog();
    RegisterFrameResponderDialog();
    RegisterMultiTrigConfigDialog();
    RegisterPgmBlockDialog();
    RegisterDiagSetupDialog();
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

    // 21.-22. Name the database slots and show the main frame.
    CDbMgr::GetInstance()->InitSlotNames(app.m_nChannelCount);
    frame->show();
    frame->setWindowTitle(ResString(63577) + S(" = ") + ResString(64100));

    // 23.-24. Serial port, the last configuration, the diagnostic protocol.
    ReadSerialSettings(ini);
    g_pszConfigFilePath = ini.GetString(S("CONFIGFILENAME"), S("CFILENAME"), QString());
    CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = uint8_t(ini.GetInt(S("DIAGNOSTICS"), S("GMLAN"), 0));

    // 25. Load the last configuration. A read that fails is reported by the loader; start-up goes on with the
    // remaining steps so that the hot keys, the connection and the diagnostic defaults are still set up.
    if (!g_pszConfigFilePath.isEmpty() && !LoadLastConfiguration())
        return true;

    // 26. Default diagnostic address identifiers.
    CDiagGlobalsMgr::GetInstance()->BuildDefaultAddrIds();

    // 27.-28. IO card settings.
    if (m_bLoadingConfiguration == 0) {
        m_abIoCardBytes[0] = 1;
        m_abIoCardBytes[1] = 0;
    } else {
        const uint16_t v = uint16_t(DecimalPrefix(m_strIoCardBytes));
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

    // 36. Bit-timing warning after a configuration was loaded.
    if (!g_pszConfigFilePath.isEmpty() && ini.GetInt(S("WARNING BTR"), S("WARNING"), 1) != 0)
        RunAppDialog(AppDialog::WarnUserBtr);

    // 37.
    if (m_nChannelMask == 0)
        platform::MessageService::ShowId(63159, platform::MsgOk);

    // 38.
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
    return true;
}

bool CTavorlinAppCore::LoadLastConfiguration()
{
    CTavorlinApp &app = TheApp();
    m_bLoadingConfiguration = 1;
    m_bConfigReadFailed = 0;
    m_bConfigVersionKnown = 1;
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
        app.m_abSignalGraphKept[g] = 1;
        OpenViewIfBuilt(S("SignalGraph") + QString::number(g + 1));
    }
    if (COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bStatisticsGraphOpened != 0)
        OpenViewIfBuilt(S("StatisticsGraph"));

    RestoreViewZOrder();
    return true;
}

int CTavorlinAppCore::ExitInstance()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (m_pInstanceGuard)
        m_pInstanceGuard->Release();
    if (CFrameStoreNode *node = store->m_FrameStoreList.GetHead()) {
        store->m_FrameStoreList.Clear();
        // The scrolling monitor's refresh keeps its own pointer to the node: it must not outlive it.
        if (g_pMonitorStoreNode == node)
            g_pMonitorStoreNode = nullptr;
        delete node;
    }
    COzmSFPMgr::GetInstance()->EndDdeConversation();
    if (g_bOffline != 0 && g_pVXDevice != nullptr)
        g_pVXDevice->Disconnect();
    for (int slot = 0; slot < TheApp().m_nChannelCount && slot < CDbMgr::kSlotCount; ++slot)
        CDbMgr::GetInstance()->DeleteRecordsets(slot);
    return 0;
}
