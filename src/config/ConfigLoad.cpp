// Bringing a configuration into the running program: the XML load with the reopening of its views, the start-up
// load, the built-in template ("new.xml"), File > Load and File > New Configuration.
#include "config/ConfigLoad.h"
#include "config/BinaryConfigFile.h"
#include "config/BinaryConfigLoad.h"
#include "config/ConfigWindows.h"
#include "config/SignalMonitorReopen.h"
#include "config/XMLSaveLoad.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "automation/FrameTriggerImage.h"
#include "channels/AdvancedCanState.h"
#include "channels/ChannelConfigState.h"
#include "device/FrameStoreNode.h"
#include "framework/KorChannelDescriptor.h"
#include "device/sinks/SignalGraphFrames.h"
#include "diagnostics/DiagServiceTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitoring/BufferConfiguration.h"
#include "monitoring/ConnectionReport.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "stats/GraphConfigRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using platform::MessageService;
using platform::ResString;

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

constexpr unsigned kMsgInvalidConfig = 63296;
constexpr unsigned kMsgSaveChanges = 63297;
constexpr unsigned kMsgFileNotFound = 63805;
constexpr unsigned kMsgNoChannels = 63159;

// What the built-in template replaces: the configuration of File > New Configuration, or the start-up
// configuration that could not be used.
enum class TemplateUse { NewConfiguration, StartupFallback };
void MakeTemplateConfiguration(CTavorlinAppCore &app, TemplateUse use);

QString kOverwriteQuestion()
{
    return QCoreApplication::translate("CFolderDialog",
                                       "File with this name already exists. Do you want to overwrite existing file?");
}

// Why the last XML load refused its document (empty when it did not, or the file was no XML document).
QString s_strLastRefusal;

// The damaged-file message; with the reason of a refused document after it, so the user learns which element
// and value to mend.
void ShowInvalidConfiguration(const QString &reason)
{
    platform::MessageRequest request;
    request.stringId = kMsgInvalidConfig;
    request.text = ResString(kMsgInvalidConfig);
    if (!reason.isEmpty())
        request.text += QStringLiteral("\n\n") + reason;
    request.flags = platform::MsgOk;
    MessageService::ShowRequest(request);
}

void CloseAllViews()
{
    if (IConfigWindows *windows = GetConfigWindows())
        windows->CloseAllViews();
}

void ApplyLanguage()
{
    if (IConfigWindows *windows = GetConfigWindows())
        windows->ApplyLanguage(int(COzmGlobalsMgr::GetInstance()->m_nLanguage));
}

QString FileNameOf(const QString &path)
{
    const int cut = int(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
    return path.mid(cut + 1);
}

// The present path of the settings file; a blank or missing folder gives the settings file's own folder, so the
// template is always written where the user may write.
QString PresentFolder()
{
    const QString present = AppIni().GetString(S("DefaultDirectory"), S("PresentPath"), S(" "), 255).trimmed();
    if (!present.isEmpty() && QFileInfo(present).isDir())
        return present;
    return QFileInfo(AppIniFilePath()).absolutePath();
}

// "Do you want to save these changes ...": false when the user cancelled.
// The changes the user chose not to save, given up when the new configuration replaces them.
void DiscardUnsavedChanges()
{
    CTavorlinApp &app = TheApp();
    TheApp().m_bTftEdited = 0;
    app.m_bUcsSettingChanged = 0;
    app.m_wChangeMask &= uint16_t(~2u);
}

// False when the user cancelled. With discarded set, No leaves everything as it is and only tells the caller,
// which gives up the changes (and the buffer) once it really replaces the configuration.
bool AskToSaveChanges(bool newConfiguration, bool *discarded = nullptr)
{
    CTavorlinApp &app = TheApp();
    IConfigWindows *windows = GetConfigWindows();
    if (windows != nullptr)
        windows->CheckViewLayoutChanged();
    if (app.m_bConfigSaved != 0 && g_bBufferUnsaved == 0)
        return true;
    // A load asks also for an unsaved buffer alone: it is one of the reasons of both of its tests.
    const bool bufferAlone = !newConfiguration && g_bBufferUnsaved != 0;
    if (windows == nullptr || (!windows->ConfigurationUnsavedAndChanged() && !bufferAlone))
        return true;
    windows->RestoreMinimizedMainWindow();
    const int answer = MessageService::ShowId(kMsgSaveChanges, platform::MsgYesNoCancel | platform::MsgIconQuestion);
    if (answer == platform::AnswerYes) {
        windows->SaveConfiguration();
    } else if (answer == platform::AnswerNo) {
        if (discarded != nullptr) {
            *discarded = true;
            return true;
        }
        if (!newConfiguration)
            windows->ClearBuffer();
        DiscardUnsavedChanges();
    } else {
        return false;
    }
    if (newConfiguration)
        COzmGlobalsMgr::GetInstance()->m_ConfigModified.bGlobalOptions = 0;
    return true;
}

} // namespace

// A load is no change of the user's, so the configuration does not count as changed by it.
void ApplyLoadedBufferSettings()
{
    CTavorlinApp &app = TheApp();
    const BufferSettingsImage &b = g_BufferSettings;
    const QString one = S("1");
    buffer_config::Choice c;
    c.bClear = app.m_bBufferFillClear != 0;
    // The size passes OK's checks as a typed one would; a refused size gives the default.
    c.strSize = QString::number(buffer_config::LoadedSizeK(app.m_nBufferSizeK, !c.bClear));
    c.bPrompt = COzmGlobalsMgr::GetInstance()->m_bPromptSaveBuffer != 0;
    c.bFillOnce = b.strFillOnce == one;
    c.bContinuous = b.strContinuous == one;
    c.bTriggered = b.strTriggered == one;
    c.bFiltered = b.strFiltered == one;
    const uint16_t changes = app.m_wChangeMask;
    const uint32_t configured = g_bBufferConfigured;
    buffer_config::ApplyBufferConfiguration(c);
    app.m_wChangeMask = changes;
    g_bBufferConfigured = configured;
    g_bBufferConfirmedSinceLoad = 0;
}

namespace {

// A graph view of the document name, when this program has one: an empty frame is never opened for it.
void OpenGraphView(const QString &docName)
{
    if (IConfigWindows *windows = GetConfigWindows())
        windows->OpenGraphView(docName);
}

// The signal graphs and the statistics graph the loaded configuration marks open; each graph frame takes the
// placement kept for it.
void ReopenGraphViews()
{
    CTavorlinApp &app = TheApp();
    for (int g = 0; g < 4; ++g) {
        if (app.m_abSignalGraphOpen[g] == 0)
            continue;
        app.m_abSignalGraphFrameFlag[g] = 1;
        OpenGraphView(S("SignalGraph") + QString::number(g + 1));
    }
    if (COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bStatisticsGraphOpened != 0)
        OpenGraphView(S("StatisticsGraph"));
}

// With no signal monitor open no view fills the graphs: each open graph takes the loaded settings of its
// signals itself, and then no graph counts any signal.
void ApplyGraphsWithoutSignalMonitor()
{
    if (g_bSignalViewClosed == 0)
        return;
    CTavorlinApp &app = TheApp();
    for (int g = 0; g < kSignalGraphCount; ++g)
        if (app.m_abSignalGraphOpen[g] != 0)
            if (ISignalGraph *graph = TheApp().m_apSignalGraphView[g])
                graph->ApplyGraphSettings(TheApp().m_aSignalGraphConfig[g].nSignalCount);
    for (SignalGraphSignals &graph : TheApp().m_aSignalGraphConfig)
        graph.nSignalCount = 0;
}

void SetMainTitleFor(const QString &path)
{
    CTavorlinApp &app = TheApp();
    const QString name = FileNameOf(path).trimmed();
    if (app.m_pMainWnd != nullptr)
        if (IConfigWindows *windows = GetConfigWindows())
            windows->SetMainWindowTitle(ResString(63577) + S(" = ") + (name.isEmpty() ? ResString(64100) : name));
}

} // namespace

int CTavorlinAppCore::LoadXmlConfiguration(const QString &fileName)
{
    CXMLSaveLoad::s_pfnCloseAllViews = &CloseAllViews;
    CXMLSaveLoad xml;
    int r = xml.ReadConfigurationDocument(fileName);
    s_strLastRefusal = xml.RefusalReason();
    if (r == kConfigLoaded)
        r = xml.ApplyConfigurationDocument();
    if (r == kConfigLoaded) {
        ApplyLoadedBufferSettings();
        ApplyLanguage();
        const uint32_t fromMenu = g_bOpenViewFromMenu;
        g_bOpenViewFromMenu = 0;
        const int n = xml.CountOpenedViews();
        for (int i = 0; i < n; ++i) {
            xml.ReadOpenedView(i);
            const QString name = xml.PendingDocName();
            if (name == QLatin1String("StatisticsView"))
                continue;
            // The signal monitor builds its list from the rows its View entry carried.
            if (name == QLatin1String("SignalView"))
                HandReopenRowsToSignalView();
            IConfigWindows *windows = GetConfigWindows();
            if (windows == nullptr || !windows->OpenMonitorView(name)) {
                // The configuration is loaded and stays in force: the user is told once, and every view that
                // can open is opened.
                if (r != kConfigViewMissing)
                    MessageService::ShowId(kMsgInvalidConfig, platform::MsgOk);
                r = kConfigViewMissing;
                continue;
            }
            const uint32_t mask = xml.MinimizedViewsMask();
            for (int b = 0; b < 8; ++b)
                if ((mask & (1u << b)) != 0)
                    windows->MinimizeFrameOfKind(b);
        }
        g_bOpenViewFromMenu = fromMenu;
    }
    // Whatever the result, the program is offline with a configuration in force; the status text then says
    // that monitoring has not started rather than that no hardware is connected.
    g_bOffline = 1;
    g_bHardwareConfigured = 1;
    TheAppFrame().m_nMinimizedViews = 0;
    return r;
}

void MinimizeGraphFramesOfMask(uint32_t mask)
{
    IConfigWindows *windows = GetConfigWindows();
    if (windows == nullptr)
        return;
    if ((mask & (1u << 12)) != 0)
        windows->MinimizeFrame(IConfigWindows::PlacedFrame::StatisticsGraph, 0);
    for (int g = 0; g < 4; ++g)
        if ((mask & (1u << (8 + g))) != 0)
            windows->MinimizeFrame(IConfigWindows::PlacedFrame::SignalGraph, g);
}

bool LoadStartupConfigurationFile()
{
    CTavorlinApp &app = TheApp();
    app.m_nPendingConfigParts |= 0x3F;
    app.m_bConfigReadFailed = 0;
    const QString path = g_pszConfigFilePath;
    const int r = app.LoadXmlConfiguration(path);
    // A view that could not open was reported by the load; the loaded configuration is kept.
    if (r == kConfigLoaded || r == kConfigViewMissing) {
        app.m_strConfigBaseName = path.left(std::max<int>(0, int(path.size()) - 4));
        return true;
    }
    if (r == kConfigNotXml) {
        // The older binary form. A file of an unknown version or a damaged one has been reported and changed
        // nothing; the start-up goes on without a configuration of the file's.
        const BinaryLoadResult b = LoadBinaryConfiguration(path);
        if (b == BinaryLoadResult::Loaded || b == BinaryLoadResult::ViewMissing) {
            app.m_strConfigBaseName = path.left(std::max<int>(0, int(path.size()) - 4));
            TheAppFrame().m_nMinimizedViews = 0;
            return true;
        }
        if (b == BinaryLoadResult::Refused)
            return false;
    }
    // Not a valid configuration, or no file: the user is told (with what the check refused) and the program goes
    // on with the built-in template. The settings file keeps naming the user's file, so a repaired file is loaded
    // at the next start.
    ShowInvalidConfiguration(r == kConfigInvalid ? s_strLastRefusal : QString());
    MakeTemplateConfiguration(app, TemplateUse::StartupFallback);
    return false;
}

void CTavorlinAppCore::CreateConfigurationFromTemplate()
{
    MakeTemplateConfiguration(*this, TemplateUse::NewConfiguration);
}

namespace {

void MakeTemplateConfiguration(CTavorlinAppCore &app, TemplateUse use)
{
    platform::PrivateProfile ini = AppIni();
    const QString folder = PresentFolder();
    app.m_strReservedConfigPath = QDir(folder).filePath(S("new.cfg")).toUpper();
    QString path = QDir(folder).filePath(S("new.xml"));
    const QByteArray bytes = BuiltInTemplateBytes();
    // New Configuration makes "new.xml" afresh; after a failed start-up load a "new.xml" already there may be
    // the user's own work, so it is replaced only when the user agrees. Kept, the template is loaded from
    // memory and the configuration has no file yet.
    bool write = true;
    if (use == TemplateUse::StartupFallback && QFileInfo::exists(path))
        write = MessageService::Show(kOverwriteQuestion(), platform::MsgYesNo) == platform::AnswerYes;
    if (!write)
        path.clear();
    g_pszConfigFilePath = path;
    if (use == TemplateUse::NewConfiguration)
        ini.WriteString(S("CONFIGFILENAME"), S("CFILENAME"), path);

    // The template of the current language: the program carries one, in English.
    const bool written = write && !bytes.isEmpty() && platform::SaveFileBytes(path, bytes);
    ini.WriteString(S("DefaultDirectory"), S("PresentPath"), folder);
    LoadAllDiagServiceSettings(QDir(folder).filePath(S("new.cfg")));

    if (IConfigWindows *windows = GetConfigWindows())
        windows->ClearBuffer();
    // The template's device address is a placeholder: the device the user set up stays the one connected to.
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const DeviceAddress address = store->m_DeviceAddress;
    int r = written ? app.LoadXmlConfiguration(path) : int(kConfigNotXml);
    if (r != kConfigLoaded && r != kConfigViewMissing) {
        // The folder could not take the file: the configuration still comes from the template itself.
        CXMLSaveLoad xml;
        xml.LoadConfigurationBytes(bytes);
        g_bOffline = 1;
    }
    store->m_DeviceAddress = address;
    g_anDeviceAddress[0] = address.nIp1;
    g_anDeviceAddress[1] = address.nIp2;
    g_anDeviceAddress[2] = address.nIp3;
    g_anDeviceAddress[3] = address.nIp4;
    g_nDevicePort = address.nPort;
    app.m_nPendingConfigParts &= ~0x20u;
    app.m_wChangeMask &= uint16_t(~0xFFu);
    TheAppFrame().m_bSerialConfigChanged = 0;
    g_bBufferUnsaved = 0;
    app.m_bGlobalOptionsChanged = 0;
    app.m_bDiagConfigChanged = 0;
    g_bScrollingViewOpen = 0;
    g_bPlaybackActive = 0;
    app.m_bLoadingConfiguration = 0;
    app.m_nChannelMask = 0;
    store->m_LoginState.bConfigured = 0;
    store->m_LoginState.bChannelTableValid = 0;
    g_bScrollingViewClosed = g_bTransmitViewClosed = g_bSignalViewClosed = g_bStatisticsViewClosed = 1;
    g_bInPlaceViewClosed = g_bOfflineViewClosed = g_bStatusViewClosed = g_bPlaybackViewClosed = 1;
    g_bMonitoringStopped = 1;
    app.m_bQuietConnect = 1;
    if (IConfigWindows *windows = GetConfigWindows())
        windows->SetConfigurationFileName();
    app.m_bConfigSaved = 1;
    if (IConfigWindows *windows = GetConfigWindows())
        windows->SaveViewPlacements();
}

} // namespace

void CTavorlinAppCore::OnUpdateNewConfiguration(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline != 0);
}

void CTavorlinAppCore::OnNewConfiguration()
{
    AppIni().WriteString(S("GMNONGM"), S("GM"), m_bGmModeNextStart != 0 ? S("1") : S("0"));
    if (!AskToSaveChanges(true))
        return;
    // The new configuration starts with no LIN channel ticked and no sub type known of any device channel; a
    // cancelled question keeps both.
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    for (int c = 0; c < 12; ++c) {
        g_abLinChannelChecked[c] = 0;
        store->m_aChannelTable[c + 1].abRaw[KorChannelDescriptor::kSubTypeOffset] = 0;
    }
    CreateConfigurationFromTemplate();
}

void CTavorlinAppCore::OnLoadXmlConfiguration()
{
    m_bXmlLoadDialog = 1;
    OnLoadConfiguration();
}

void CTavorlinAppCore::OnLoadConfiguration()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    bool discarded = false;
    if (!AskToSaveChanges(false, &discarded))
        return;
    IConfigWindows *windows = GetConfigWindows();
    FileRequest req;
    req.bOpen = true;
    const bool xmlDialog = m_bXmlLoadDialog != 0;
    m_bXmlLoadDialog = 0;
    req.strFileName = xmlDialog ? S("*.xml") : S("*.tvl");
    req.strDefaultExtension = xmlDialog ? S("xml") : S("tvl");
    req.strFilter = ResString(xmlDialog ? 64147 : 63708);
    req.strTitle = ResString(63783);
    req.nFlags = 0x1104;
    req.strStartFolder = store->m_strDefaultFolder;
    FileAnswer ans;
    // A load given up in the file dialog changes nothing: the captured frames, the change marks and the
    // connection stay as they were.
    if (!ChooseFile(req, &ans))
        return;
    if (discarded)
        DiscardUnsavedChanges();
    if (windows != nullptr)
        windows->ClearBuffer();
    // The frame store is built again for the loaded configuration when monitoring starts.
    if (CFrameStoreNode *node = store->m_FrameStoreList.GetHead()) {
        store->m_FrameStoreList.Clear();
        if (g_pMonitorStoreNode == node)
            g_pMonitorStoreNode = nullptr;
        delete node;
    }
    {
        const QString path = ans.strPathName;
        const QString previous = g_pszConfigFilePath;
        QFile probe(path);
        const bool readable = probe.open(QIODevice::ReadOnly);
        probe.close();
        const QString name = FileNameOf(path);
        const QString previousBaseName = m_strConfigBaseName;
        if (!readable) {
            // Nothing of the current file changes: its path, the settings file's entry, base name and title.
            MessageService::ShowId(kMsgFileNotFound, platform::MsgOk);
        } else {
            m_strConfigBaseName = name.left(std::max<int>(0, int(name.size()) - 4));
            g_pszConfigFilePath = path;
            const uint32_t pendingParts = m_nPendingConfigParts;
            m_nPendingConfigParts |= 0x3F;
            m_bLoadingConfiguration = 1;
            int r = LoadXmlConfiguration(path);
            if (r == kConfigNotXml) {
                // The content decides: a file that is no XML is read as an older binary configuration. One of
                // an unknown version gives the previous path back itself; a damaged one has been reported.
                BinaryConfigLoad().bPreviousPathKept = 1;
                BinaryConfigLoad().strPreviousConfigPath = previous;
                const BinaryLoadResult b = LoadBinaryConfiguration(path);
                BinaryConfigLoad().bPreviousPathKept = 0;
                m_bLoadingConfiguration = 0;
                if (b != BinaryLoadResult::Loaded && b != BinaryLoadResult::ViewMissing) {
                    g_pszConfigFilePath = previous;
                    m_strConfigBaseName = previousBaseName;
                    m_nPendingConfigParts = pendingParts;
                    if (b == BinaryLoadResult::NotOpened || b == BinaryLoadResult::NotBinary)
                        MessageService::ShowId(kMsgInvalidConfig, platform::MsgOk);
                    return;
                }
                r = kConfigLoaded;
            }
            m_bLoadingConfiguration = 0;
            if (r != kConfigLoaded && r != kConfigViewMissing) {
                // A file that cannot be used leaves the working configuration as it was: the whole document,
                // its views too, was checked before anything was taken from it.
                g_pszConfigFilePath = previous;
                m_strConfigBaseName = previousBaseName;
                m_nPendingConfigParts = pendingParts;
                ShowInvalidConfiguration(r == kConfigInvalid ? s_strLastRefusal : QString());
                return;
            }
            // The loaded scheduler script takes effect as at start-up, without the dialog being shown.
            if (m_bUcsEnabled != 0)
                RunAppDialog(AppDialog::UcsMain);
            // A frame trigger in force is set again on the loaded configuration's channels: the channel it named
            // may be one the loaded configuration does not enable.
            if (TheApp().m_bFrameTriggerSet != 0 && g_dlgFrameTrigger.RunAtStartUp() == CTrigger::Outcome::Confirmed)
                if (windows != nullptr)
                    windows->UseHexadecimalEntry();
            // The filter table is built again from the loaded configuration; as at start-up it is applied at
            // once, so the receive filter of the previous configuration does not stay in force. Applying a
            // loaded table is no change of the user's.
            for (auto &channel : m_arrFilterColumns)
                for (QStringList &column : channel)
                    column.clear();
            const uint16_t changes = m_wChangeMask;
            m_bApplyFilterTableSilently = 1;
            RunAppDialog(AppDialog::RxFrmFltTable);
            m_bApplyFilterTableSilently = 0;
            m_wChangeMask = changes;
            AppIni().WriteString(S("CONFIGFILENAME"), S("CFILENAME"), path);
            m_strConfigPath = path;
            // A configuration without a default folder keeps the folder the dialogs worked in.
            if (!store->m_strDefaultFolder.trimmed().isEmpty())
                m_strLastFolder = store->m_strDefaultFolder;
            ReopenGraphViews();
            MinimizeGraphFramesOfMask(TheAppFrame().m_nMinimizedViews);
            ApplyGraphsWithoutSignalMonitor();
            if (windows == nullptr || !windows->RestoreViewZOrder())
                SetMainTitleFor(path);
            if (ReadBitTimingWarning(AppIni()))
                RunAppDialog(AppDialog::WarnUserBtr);
        }
    }
    // The connection with the loaded address, quietly; then the channels in use.
    m_bQuietConnect = 1;
    ConnectDevice();
    ResetChannelConfigFlags();
    if (windows != nullptr) {
        if (CViewMgr::GetInstance()->m_bLinInfoViewOpen != 0)
            windows->OpenDocumentView(S("LinFrmInfoView"));
        windows->RestoreViewZOrder();
    }
    // The loaded responder lines are applied as the Frame Responder dialog's OK applies them.
    m_bApplyResponderSilently = 1;
    RunAppDialog(AppDialog::FrameResponder);
    m_bApplyResponderSilently = 0;
    m_nPendingConfigParts &= ~0x20u;
    // A device that was not reached leaves no channel either: the user is told where it was looked for and why.
    if (connection_report::Failed())
        connection_report::Show();
    else if (m_nChannelMask == 0)
        MessageService::ShowId(kMsgNoChannels, platform::MsgOk);
    m_bConfigSaved = 1;
    if (windows != nullptr)
        windows->SaveViewPlacements();
}
