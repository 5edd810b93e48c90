// File > Save Configuration, the save of the close sequence, the view order and rectangle snapshot, and the
// close sequence itself.
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/CmdUI.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "automation/ui/UcsMain.h"
#include "config/XMLSaveLoad.h"
#include "app/VXDevice.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "platform/WriteTarget.h"
#include "shell/MainFrame.h"
#include "signals/ui/SignalView.h"
#include "transmit/TransmitTableFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

using platform::MessageService;
using platform::ResString;

namespace {

const char *const kZOrderKeys[14] = {"StatusViewZOrder",       "ScrollingViewZOrder",    "SignalMonitorZOrder",
                                     "InPlaceMonitorZOrder",   "OffLineBufferZOrder",    "TxFrameTableZOrder",
                                     "PlayBackViewZOrder",     "DiagnosticsViewZOrder",  "StatisticsGraphViewZOrder",
                                     "SignalGraph1ViewZOrder", "SignalGraph2ViewZOrder", "SignalGraph3ViewZOrder",
                                     "SignalGraph4ViewZOrder", "LinFrmInfoViewZOrder"};

// The Z-order key of a view kind (-1: the kind has none).
int ZOrderKeyOf(uint32_t viewKind)
{
    switch (viewKind) {
    case 5: return 0;
    case 1: return 1;
    case 4: return 2;
    case 2: return 3;
    case 3: return 4;
    case 7: return 5;
    case 9: return 6;
    case 10: return 7;
    case 13: return 8;
    case 15:
    case 16:
    case 17:
    case 18: return int(viewKind) - 6;
    case 19: return 13;
    default: return -1;
    }
}

int LastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

QString FolderOf(const QString &path)
{
    const int cut = LastSeparator(path);
    return cut < 0 ? QString() : path.left(cut);
}

QString FileNameOf(const QString &path)
{
    return path.mid(LastSeparator(path) + 1);
}

// The reserved path or the reserved file name: the refusal is shown and true returned.
bool RefuseReserved(const QString &path, bool checkName)
{
    const QString upperPath = path.toUpper();
    const QString reserved = TheApp().m_strReservedConfigPath;
    if (!reserved.isEmpty() && reserved.toUpper() == upperPath) {
        MessageService::Show(
            QCoreApplication::translate("CMainFrame", "Cannot save configuration. Reserved file name."));
        return true;
    }
    if (checkName && FileNameOf(upperPath) == g_strReservedConfigFile.toUpper()) {
        MessageService::Show(ResString(63653) + g_strReservedConfigFile + ResString(63654));
        return true;
    }
    return false;
}

void ReportSaveFailure(const QString &path)
{
    MessageService::ShowRequest(
        {ResString(64500).arg(path), QString(), 64500, platform::MsgOk | platform::MsgIconError});
}

// The folder of the configuration file the program works with (empty while it has none): where the dialogs of
// the files a configuration names start, rather than wherever the last file dialog went.
QString CurrentConfigurationFolder()
{
    return FolderOf(g_pszConfigFilePath.trimmed());
}

// The start folder of the configuration's own save dialog: the default folder the configuration names, else the
// folder of the configuration file, else the folder of the last file dialog.
QString ConfigurationDialogFolder(const QString &defaultFolder)
{
    if (!defaultFolder.trimmed().isEmpty())
        return defaultFolder;
    const QString folder = CurrentConfigurationFolder();
    return folder.isEmpty() ? TheApp().m_strLastFolder : folder;
}

// Each dialog of a file the configuration names (transmit table, diagnostic configuration, scheduler script,
// filter table) starts where the configuration goes: a dialog earlier in the same save that went elsewhere does
// not move the next one.
void StartNextDialogIn(const QString &folder)
{
    if (!folder.isEmpty())
        TheApp().m_strLastFolder = folder;
}

// The scheduler script is written back to its file when one is set and the script changed since. False: its
// dialog was cancelled or the file could not be written (told); true also when there was nothing to save.
bool SaveUcsScriptIfChanged()
{
    const CTavorlinApp &app = TheApp();
    if (app.m_bUcsFileSet != 1 || (app.m_wChangeMask & 0x01) == 0)
        return true;
    CUcsMain ucs; // never shown: it writes the application's script image
    return ucs.SaveToCurrentFile();
}

// The filter table takes part when the configuration names a table file or the table was confirmed or loaded.
bool FilterTableInUse()
{
    return TheAppFrame().m_bFilterTableInUse == 1 || TheApp().m_nFilterDataSaveStatus == 1;
}

// The receive filter table is written to a table file when it is in use and changed since; the result of the
// file dialog and write (1 written, 0 not), or -1 when there was nothing to save.
int SaveFilterTableIfChanged()
{
    if (!FilterTableInUse() || (TheApp().m_wChangeMask & 0x02) == 0)
        return -1;
    CRxFrmFltTable table; // never shown: it writes the application's filter table image
    return table.SaveFilterTableFile();
}

// The file name the save dialogs of the configuration propose: the configuration's name, that of the file it was
// loaded from (or first saved to) when none was given yet, else whenNone.
QString ProposedConfigFileName(const QString &whenNone)
{
    const CTavorlinApp &app = TheApp();
    if (!app.m_strConfigName.isEmpty())
        return app.m_strConfigName + QStringLiteral(".xml");
    const QString file = FileNameOf(g_pszConfigFilePath);
    if (file.isEmpty())
        return whenNone;
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? file.left(dot) : file) + QStringLiteral(".xml");
}

// A view's place in the main window's view area: the main window moving on the screen (as a window manager moves
// it when it places and decorates the window) moves no view in it.
QRect PlaceInViewArea(const QWidget *w)
{
    return w->geometry();
}

} // namespace

bool CMainFrame::SaveCore(CXMLSaveLoad &xml)
{
    platform::PrivateProfile ini = AppIni();
    // The view order keys of one save: the settings file is replaced once, when the save is through.
    platform::ProfileWriteBatch batch(ini.path());
    for (const char *k : kZOrderKeys)
        ini.WriteString(QStringLiteral("ZORDERFORVIEWS"), QString::fromLatin1(k), QStringLiteral("0"));
    g_bSavingViews = 1;
    const bool started = xml.CreateDocument();
    if (started)
        xml.WriteAllElements();
    CTavorlinAppFrame &s = TheAppFrame();
    // The stacking order of the MDI area gives each view its place, the front one 1; each frame records itself
    // once and its View element follows.
    bool written[14] = {};
    uint32_t place = 1;
    for (CPersistentFrame *f : FramesFrontToBack()) {
        s.m_bViewRecorded = 0;
        f->OnSetFocus();
        const int key = ZOrderKeyOf(f->ViewKind());
        if (key >= 0 && !written[key]) {
            written[key] = true;
            ini.WriteString(QStringLiteral("ZORDERFORVIEWS"), QString::fromLatin1(kZOrderKeys[key]),
                            QString::number(place));
            ++place;
        }
        if (started)
            xml.WriteOpenedViews();
    }
    s.m_bViewRecorded = 0;
    batch.Commit();
    return started;
}

void CMainFrame::OnSaveConfiguration()
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    FileRequest req;
    req.bOpen = false;
    req.strDefaultExtension = QStringLiteral("xml");
    req.strFileName = ProposedConfigFileName(QStringLiteral("*.xml"));
    req.nFlags = 0x1104;
    req.strFilter = QStringLiteral("Configuration File (*.xml)|*.xml||");
    req.strTitle = ResString(63772);
    req.strStartFolder = ConfigurationDialogFolder(store->m_strDefaultFolder);
    FileAnswer ans;
    const bool chosen = ChooseFile(req, &ans);
    // The signal monitor's rows are checked against the databases again, whether or not a file was chosen.
    if (g_bSignalViewOpen != 0 && g_pSignalView != nullptr)
        g_pSignalView->OnRefresh();
    if (!chosen)
        return;
    const QString path = ans.strPathName;
    const QString fileName = FileNameOf(path);
    const QString folder = FolderOf(path);
    app.m_strLastFolder = folder;
    const QString earlierName = app.m_strConfigName;
    const QString earlierBaseName = app.m_strConfigBaseName;
    app.m_strConfigName = fileName.left(std::max<int>(0, int(fileName.size()) - 4));
    // The files saved with it propose the new configuration's name.
    app.m_strConfigBaseName = app.m_strConfigName;
    if (RefuseReserved(path, false))
        return;
    SaveViewPlacements();
    if (RefuseReserved(path, true))
        return;
    const QString previousPath = g_pszConfigFilePath;
    g_pszConfigFilePath = path;
    // The last folder was set to the configuration's above: the transmit table's dialog starts there.
    tft::SaveTableForConfiguration();
    if (app.m_bDiagConfigChanged != 0 || CDiagGlobalsMgr::GetInstance()->m_bDiagSettingsChanged != 0) {
        StartNextDialogIn(folder);
        app.OnSaveDiagnosticConfiguration();
    }
    StartNextDialogIn(folder);
    SaveUcsScriptIfChanged();
    StartNextDialogIn(folder);
    SaveFilterTableIfChanged();
    if (g_bBufferUnsaved != 0)
        SaveBuffer();
    CXMLSaveLoad xml;
    const bool started = SaveCore(xml);
    app.RestoreViewZOrder();
    g_bSavingViews = 0;
    s.m_nMinimizedViews = 0;
    s.m_nRecordedViews = 0;
    // A document that could not be written is reported, and the configuration stays unsaved: it is still the
    // configuration of the file it came from (the earlier file at the chosen path is as it was).
    if (!started || !xml.SaveDocument(path)) {
        ReportSaveFailure(path);
        app.m_bConfigSaved = 0;
        g_pszConfigFilePath = previousPath;
        app.m_strConfigName = earlierName;
        app.m_strConfigBaseName = earlierBaseName;
        return;
    }
    app.m_bConfigSaved = 1;
    app.m_wChangeMask = 0;
    s.m_bViewSettingsChanged = 0;
    s.m_bStatisticsChanged = 0;
    app.m_bUcsSettingChanged = 0;
    g_bBufferUnsaved = 0;
    app.m_strConfigPath = path;
    AppIni().WriteString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), path);
    g_pszConfigFilePath = path;
    store->m_ConfigModified.Clear();
    g_bConfigModified = 0;
    app.m_strLastFolder = store->m_strDefaultFolder;
    const QString shown = fileName.trimmed();
    setWindowTitle(ResString(63577) + QStringLiteral(" = ") + (shown.isEmpty() ? ResString(64100) : shown));
    app.SetConfigurationFileName();
    app.m_bDiagConfigChanged = 0;
    CDiagGlobalsMgr::GetInstance()->m_bDiagSettingsChanged = 0;
}

bool CMainFrame::SaveConfigurationOnExit(const QString &path)
{
    g_pszConfigFilePath = path;
    CXMLSaveLoad xml;
    const bool started = SaveCore(xml);
    const bool saved = started && xml.SaveDocument(path);
    if (!saved)
        ReportSaveFailure(path);
    g_bSavingViews = 0;
    TheAppFrame().m_nRecordedViews = 0;
    return saved;
}

void CMainFrame::OnUpdateSaveConfiguration(CCmdUI *cmd) const
{
    cmd->Enable(g_bOffline != 0);
}

void CMainFrame::SaveViewPlacements()
{
    QStringList &snap = TheAppFrame().m_astrViewPlacements;
    snap.clear();
    for (QMdiSubWindow *w : m_pMdi->subWindowList()) {
        platform::WindowPlacement wp;
        wp.normal = PlaceInViewArea(w);
        snap.append(QStringLiteral(",") + wp.ToText());
    }
}

void CMainFrame::CheckViewLayoutChanged()
{
    g_bViewLayoutChanged = 0;
    g_nViewLayoutCount = 0;
    const QStringList &snap = TheAppFrame().m_astrViewPlacements;
    for (QMdiSubWindow *w : m_pMdi->subWindowList()) {
        platform::WindowPlacement wp;
        wp.normal = PlaceInViewArea(w);
        const QString text = wp.ToText();
        const bool found = std::any_of(snap.cbegin(), snap.cend(), [&](const QString &e) { return e.contains(text); });
        if (!found)
            g_bViewLayoutChanged = 1;
        ++g_nViewLayoutCount;
    }
    if (g_nViewLayoutCount < uint32_t(snap.size()))
        g_bViewLayoutChanged = 1;
    if (g_bViewLayoutChanged != 0) {
        TheApp().m_bConfigSaved = 0;
        g_bConfigModified = 1;
        COzmGlobalsMgr::GetInstance()->m_ConfigModified.bGlobalOptions = 1;
    }
}

bool CMainFrame::IsConfigurationUnsaved()
{
    // The load's save question also counts a confirmed frame trigger image; the close's question does not.
    return HasUnsavedMarks() || TheApp().m_bFrameTriggerSet != 0;
}

bool CMainFrame::HasUnsavedMarks()
{
    const CTavorlinApp &app = TheApp();
    const CTavorlinAppFrame &s = TheAppFrame();
    // Change bits 0, 1 and 3 to 7 count; bit 2 (the transmit frame table) has its own marks.
    return (app.m_wChangeMask & 0xFB) != 0 || app.m_bUcsSettingChanged != 0 || s.m_bSerialConfigChanged != 0 ||
           g_bBufferUnsaved != 0 || app.m_bGlobalOptionsChanged != 0 || app.m_bTftEdited != 0 ||
           s.m_bStatisticsChanged != 0 || app.m_bDiagConfigChanged != 0 || s.m_bInPlaceRowsChanged != 0 ||
           COzmGlobalsMgr::GetInstance()->m_ConfigModified.IsAnySet();
}

bool CMainFrame::IsConfigurationChanged()
{
    const CTavorlinApp &app = TheApp();
    const CTavorlinAppFrame &s = TheAppFrame();
    return s.m_bInPlaceRowsChanged != 0 || s.m_bFilterTableInUse != 0 || app.m_bTftDataSaveStatus != 0 ||
           g_bConfigModified != 0 || g_bSettingsChanged != 0 || app.m_bUcsSettingChanged != 0 ||
           s.m_bSerialConfigChanged != 0 || app.m_bGlobalOptionsChanged != 0 || app.m_bDiagConfigChanged != 0 ||
           COzmGlobalsMgr::GetInstance()->m_ConfigModified.IsAnySet();
}

bool CMainFrame::OnCloseRequest()
{
    CTavorlinApp &app = TheApp();
    platform::TimerHost &timers = platform::TimerHost::Main();
    CheckViewLayoutChanged();
    AppIni().WriteString(QStringLiteral("GMNONGM"), QStringLiteral("GM"),
                         app.m_bGmModeNextStart != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    if (app.m_bConfigSaved != 0 || !HasUnsavedMarks()) {
        timers.SetTimer(TIMER_CLOSE_FRAME, 1000);
        return true;
    }
    // An unsaved configuration always asks, also when none of the changed marks is set.
    if (isMinimized())
        showNormal();
    const int answer = MessageService::ShowId(63297, platform::MsgYesNoCancel | platform::MsgIconQuestion);
    if (answer != platform::AnswerYes && answer != platform::AnswerNo)
        return false;
    if (g_bOffline == 0)
        RunMonitoringStopCommand();
    if (answer == platform::AnswerNo) {
        if (g_pVXDevice != nullptr)
            g_pVXDevice->Disconnect();
        timers.SetTimer(TIMER_CLOSE_FRAME, 1000);
        return true;
    }
    // The files the configuration names are asked for before the configuration itself: each dialog starts in
    // the folder of the configuration file the program works with. Cancel in any of them, or a file that could
    // not be written (told), stops the close there: the program stays open with every change still unsaved.
    const QString folder = CurrentConfigurationFolder();
    if (app.m_bDiagConfigChanged != 0 || CDiagGlobalsMgr::GetInstance()->m_bDiagSettingsChanged != 0) {
        StartNextDialogIn(folder);
        if (!app.SaveDiagnosticConfiguration())
            return false;
    }
    StartNextDialogIn(folder);
    if (!tft::SaveTableForConfiguration())
        return false;
    StartNextDialogIn(folder);
    if (!SaveUcsScriptIfChanged())
        return false;
    StartNextDialogIn(folder);
    if (SaveFilterTableIfChanged() == 0)
        return false;
    if (g_bBufferUnsaved != 0) {
        SaveBuffer();
        if (m_bBufferSaveCancelled != 0)
            return false;
        ClearBuffer();
    }
    FileRequest req;
    req.bOpen = false;
    req.strDefaultExtension = QStringLiteral("xml");
    req.strFileName = ProposedConfigFileName(QStringLiteral("*.xml"));
    req.nFlags = 0x1104;
    req.strFilter = QStringLiteral("Configuration File (*.xml)|*.xml||");
    req.strTitle = ResString(63854);
    req.strStartFolder = folder.isEmpty() ? app.m_strLastFolder : folder;
    FileAnswer ans;
    // Cancel in the file dialog cancels the close: the configuration is still unsaved.
    if (!ChooseFile(req, &ans))
        return false;
    app.m_strConfigPath = ans.strPathName;
    app.m_strLastFolder = FolderOf(ans.strPathName);
    if (RefuseReserved(ans.strPathName, false))
        return false;
    if (RefuseReserved(ans.strPathName, true))
        return false;
    // A configuration that could not be written keeps the program open, and the settings file names the file
    // it names now: the next start does not open a file that does not hold this configuration.
    const QString previousPath = g_pszConfigFilePath;
    if (!SaveConfigurationOnExit(app.m_strConfigPath)) {
        g_pszConfigFilePath = previousPath;
        return false;
    }
    AppIni().WriteString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), app.m_strConfigPath);
    COzmGlobalsMgr::GetInstance()->m_ConfigModified.Clear();
    timers.SetTimer(TIMER_CLOSE_FRAME, 1000);
    return true;
}
