// The application object's own lists and state and its reset (its initialisation, which makes the windows, is
// shell/StartUpInstance.cpp; its orderly end is wiring/StartUp.cpp).
#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/OwnedLists.h"
#include "app/SingleInstance.h"
#include "app/TavorlinApp.h"
#include "app/MonitoringStopHook.h"
#include "platform/MessageService.h"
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

void ResetCore()
{
    TheApp().ResetCoreState();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetCore);
} // namespace

CTavorlinAppCore::CTavorlinAppCore() = default;

CTavorlinAppCore::~CTavorlinAppCore() = default;

void CTavorlinAppCore::FreeOwnedLists()
{
    // Every list is kept by a folder above the application state, which registers its release: the transmit
    // frame list of the data store and the associated frames (while the data store exists), the software receive
    // filter list, the twelve lists of identifiers seen on the network, the frame responder's lines, the signal
    // definitions of the twelve channels, the database part's record sets and lists, and the import parsers.
    ReleaseOwnedLists();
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
    m_bDatabaseFileOk = 0;
    m_bAttachingDatabase = 0;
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
        m_anChannelConfig[c] = 0;
    }
    m_bEnableFiltering = m_bProgramBlocksEnabled = m_bResponderEnabled = 0;
    m_astrFilterTableImage.clear();
    m_nFilterDataSaveStatus = 0;
    for (int c = 0; c < 12; ++c)
        m_abLastBlockFrames[c] = m_abLastPassFrames[c] = m_abLastShownChannel[c] = 0;
    m_bResponderAvailable = m_bProgramBlocksAvailable = 0;
    m_strProgramBlockFileName.clear();
    m_bConnectRequested = m_bGlobalOptionsChanged = 0;
    m_bUcsSettingChanged = m_bUcsEnabled = m_bLoadingConfiguration = 0;
    m_strUcsFilePath.clear();
    m_nPendingConfigParts = 0;
    m_wChangeMask = 0;
    m_strTftFileName = S(" ");
    m_bTftEdited = m_bTftDataSaveStatus = 0;
    m_strRftFilePath = S(" ");
    m_strDataFilePath.clear();
    m_strConfigPath.clear();
    for (uint32_t &w : m_DeviceConnectAddress)
        w = 0;
    for (int g = 0; g < 4; ++g) {
        m_abSignalGraphFrameFlag[g] = m_abSignalGraphOpen[g] = 0;
        m_apSignalGraphView[g] = nullptr;
        m_aSignalGraphConfig[g] = SignalGraphSignals();
    }
    m_strTitleConfigFile.clear();
    m_bScrollGridLines = 0;
    m_bQuietConnect = 0;
    m_bIoCard = m_bIoCombination = 0;
    m_bCan82527Card = 0;
    m_nDbByteOrder = 0;
    m_bUcsScriptHasLines = 0;
    m_StatisticsLayout = StatisticsLayout();
    m_BitTimingDefaults = BitTimingDefaults();
    m_strManualPath.clear();
    m_strReservedConfigPath.clear();
    m_bGmModeNextStart = 0;
    m_bConfigReadFailed = 0;
    m_strDiagConfigPath.clear();
    m_pSplashWnd = nullptr;
    m_pGlobalOptionsDlg = nullptr;
}
