// The settings this program holds of the elements it otherwise keeps as the file had them: the signal log file,
// the statistics log and graph, the diagnostic response view's placement, the transmit frame table, filter table
// and scheduler files, and the databases associated with the channels. They are written over the kept copy of
// their element and read from the file; the rest of each element is carried along unchanged.
#include "config/XMLSaveLoad.h"
#include "config/XmlValues.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagServiceTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "lin/LdfParser.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "platform/Archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

using U = CXMLUtility;

QString Name(XmlNode n)
{
    return QString::fromUtf8(n.name());
}

// Calls fn(child, index) for each child whose index attribute is 0 to 11.
template <typename Fn>
void ForEachChannel(XmlNode parent, Fn fn)
{
    for (XmlNode c = U::GetFirstChild(parent); !c.empty(); c = U::GetNextSibling(c)) {
        const QString text = U::GetAttribute(c, S("index"));
        const uint32_t index = ParseXmlValue(text, XVT_INT);
        if (!text.isEmpty() && index < 12)
            fn(c, int(index));
    }
}

// The filter table is tied to its own file: the filter table dialog marks it so when it opens or saves one, the
// main frame's change marks when a loaded configuration named one.
bool FilterTableTied()
{
    return TheApp().m_nFilterDataSaveStatus != 0 || TheAppFrame().m_bFilterTableInUse != 0;
}

} // namespace

QString CXMLSaveLoad::RelocateFile(const QString &config, const QString &file)
{
    QFile f(file);
    if (file.trimmed().isEmpty() || config.isEmpty() || f.open(QIODevice::ReadOnly))
        return file;
    // Either separator: configurations written on Windows hold '\' paths. A reference without a folder gives the
    // file name after a lone separator.
    const int folderCut = int(std::max(config.lastIndexOf(QLatin1Char('/')), config.lastIndexOf(QLatin1Char('\\'))));
    const int nameCut = int(std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\'))));
    return (folderCut < 0 ? QString() : config.left(folderCut)) + QLatin1Char('/') + file.mid(nameCut + 1);
}

void CXMLSaveLoad::OverlayFeatureElement(XmlNode e)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString name = Name(e);
    if (name == QLatin1String("SignalMonitor")) {
        U::SetAttribute(e, S("EnableSignalLogging"), FormatXmlBool(store->m_SignalLog.bEnable));
        U::SetAttribute(e, S("SignalLogFileName"), store->m_SignalLog.strFileName);
    } else if (name == QLatin1String("StatisticsView")) {
        U::SetAttribute(e, S("LoggingStatistics"), FormatXmlBool(store->m_bLoggingStatistics));
        U::SetAttribute(e, S("StatisticsFilename"), store->m_strStatisticsFile);
    } else if (name == QLatin1String("StatisticsGraph")) {
        const StatisticsGraphSettings &g = store->m_StatisticsGraphSettings;
        U::SetAttribute(e, S("StatisticsGraphOpened"),
                        FormatXmlBool(store->m_SavedFramePlacements.bStatisticsGraphOpened));
        WriteWindowPlacements(e, store->m_SavedFramePlacements.wpStatisticsGraph);
        ForEachChannel(U::FindChildElement(e, S("ChannelSettings")), [&](XmlNode c, int i) {
            U::SetAttribute(c, S("Color"), FormatXmlULong(g.acrColor[i]));
            U::SetAttribute(c, S("Visibility"), FormatXmlBool(g.abVisible[i]));
        });
    } else if (name == QLatin1String("DiagnosticView")) {
        U::SetAttribute(e, S("DiagnosticViewOpened"),
                        FormatXmlBool(store->m_SavedFramePlacements.bDiagnosticViewOpened));
        WriteWindowPlacements(e, store->m_SavedFramePlacements.wpDiagnosticView);
    } else if (name == QLatin1String("LINEmulationView")) {
        U::SetAttribute(e, S("LINEmulationViewOpened"), FormatXmlBool(CViewMgr::GetInstance()->m_bLinInfoViewOpen));
        ForEachChannel(U::FindChildElement(e, S("EmulationInfo")), [&](XmlNode c, int i) {
            const LinEmulationEntry &l = app.m_aLinEmulation[i];
            U::SetAttribute(c, S("EmulationConfigured"), FormatXmlBool(l.EmulationConfigured));
            U::SetAttribute(c, S("LDFFile"), l.LDFFile);
            U::SetAttribute(c, S("BusRate"), l.BusRate);
            U::SetAttribute(c, S("SelectedSchedule"), l.SelectedSchedule);
            U::SetAttribute(c, S("MasterChannel"), FormatXmlInt(int32_t(l.MasterChannel)));
        });
    } else if (name == QLatin1String("TransmitFrameTable")) {
        U::SetAttribute(e, S("TFTDataSaveStatus"), FormatXmlBool(app.m_bTftDataSaveStatus));
        U::SetAttribute(e, S("TransmitFrameTableFilename"), app.m_strTftFileName);
    } else if (name == QLatin1String("FilterTable")) {
        U::SetAttribute(e, S("FilterDataSaveStatus"), FormatXmlBool(FilterTableTied()));
        U::SetAttribute(e, S("FilterTableFilename"), app.m_strRftFilePath);
    } else if (name == QLatin1String("UserConfiguredScheduler")) {
        U::SetAttribute(e, S("UCSFilename"), app.m_strUcsFilePath);
    }
}

void CXMLSaveLoad::ReadFeatureElements()
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    auto element = [](XmlNode section, const char *name) { return U::FindChildElement(section, S(name)); };
    auto flag = [](XmlNode e, const char *name) { return ParseXmlValue(U::GetAttribute(e, S(name)), XVT_BOOL); };

    if (XmlNode e = element(m_pDisplayNode, "SignalMonitor"); !e.empty()) {
        store->m_SignalLog.bEnable = flag(e, "EnableSignalLogging");
        store->m_SignalLog.strFileName = U::GetAttribute(e, S("SignalLogFileName"));
    }
    // The signal graphs' element is carried as the file had it; the load reopens the graphs it marks open.
    if (XmlNode e = element(m_pDisplayNode, "SignalGraph"); !e.empty()) {
        for (XmlNode c = U::GetFirstChild(e); !c.empty(); c = U::GetNextSibling(c)) {
            const QString text = U::GetAttribute(c, S("index"));
            const uint32_t g = ParseXmlValue(text, XVT_INT);
            if (text.isEmpty() || g >= 4)
                continue;
            app.m_abSignalGraphOpen[g] = flag(c, "SignalGraphOpened");
            // An open graph is carried by its opened flag alone; reopening it sets the other flag again.
            app.m_abSignalGraphKept[g] = app.m_abSignalGraphOpen[g] != 0 ? 0 : flag(c, "SignalGraphConfigured");
        }
    }
    if (XmlNode e = element(m_pDisplayNode, "StatisticsView"); !e.empty()) {
        store->m_bLoggingStatistics = flag(e, "LoggingStatistics");
        store->m_strStatisticsFile = U::GetAttribute(e, S("StatisticsFilename"));
    }
    if (XmlNode e = element(m_pDisplayNode, "StatisticsGraph"); !e.empty()) {
        StatisticsGraphSettings &g = store->m_StatisticsGraphSettings;
        store->m_SavedFramePlacements.bStatisticsGraphOpened = flag(e, "StatisticsGraphOpened");
        ReadWindowPlacements(e, &store->m_SavedFramePlacements.wpStatisticsGraph);
        ForEachChannel(U::FindChildElement(e, S("ChannelSettings")), [&](XmlNode c, int i) {
            g.acrColor[i] = ParseXmlValue(U::GetAttribute(c, S("Color")), XVT_ULONG);
            g.abVisible[i] = ParseXmlValue(U::GetAttribute(c, S("Visibility")), XVT_BOOL);
        });
    }
    if (XmlNode e = element(m_pDisplayNode, "DiagnosticView"); !e.empty()) {
        store->m_SavedFramePlacements.bDiagnosticViewOpened = flag(e, "DiagnosticViewOpened");
        ReadWindowPlacements(e, &store->m_SavedFramePlacements.wpDiagnosticView);
    }
    if (XmlNode e = element(m_pDisplayNode, "LINEmulationView"); !e.empty()) {
        CViewMgr::GetInstance()->m_bLinInfoViewOpen = flag(e, "LINEmulationViewOpened");
        g_bLinEmulationConfigured = 0;
        ForEachChannel(U::FindChildElement(e, S("EmulationInfo")), [&](XmlNode c, int i) {
            LinEmulationEntry &l = app.m_aLinEmulation[i];
            l.EmulationConfigured = flag(c, "EmulationConfigured");
            l.LDFFile = U::GetAttribute(c, S("LDFFile"));
            l.BusRate = U::GetAttribute(c, S("BusRate"));
            l.SelectedSchedule = U::GetAttribute(c, S("SelectedSchedule"));
            l.MasterChannel = ParseXmlValue(U::GetAttribute(c, S("MasterChannel")), XVT_INT);
            g_bLinEmulationConfigured |= l.EmulationConfigured;
        });
    }
    if (XmlNode e = element(m_pConfigurationNode, "TransmitFrameTable"); !e.empty()) {
        app.m_bTftDataSaveStatus = flag(e, "TFTDataSaveStatus");
        app.m_strTftFileName = U::GetAttribute(e, S("TransmitFrameTableFilename"));
    }
    if (XmlNode e = element(m_pConfigurationNode, "FilterTable"); !e.empty()) {
        // The filter table dialog reads its rows from the named file when this flag is set.
        app.m_nFilterDataSaveStatus = s.m_bFilterTableInUse = flag(e, "FilterDataSaveStatus");
        app.m_strRftFilePath = U::GetAttribute(e, S("FilterTableFilename"));
    }
    if (XmlNode e = element(m_pConfigurationNode, "UserConfiguredScheduler"); !e.empty())
        app.m_strUcsFilePath = U::GetAttribute(e, S("UCSFilename"));
}

void CXMLSaveLoad::LoadReferencedFiles()
{
    CTavorlinApp &app = TheApp();
    // The transmit frame table named by the configuration, found beside it when it was moved with it.
    if (app.m_bTftDataSaveStatus != 0) {
        app.m_strTftFileName = RelocateFile(g_pszConfigFilePath, app.m_strTftFileName);
        QFile f(app.m_strTftFileName);
        if (f.open(QIODevice::ReadOnly)) {
            try {
                platform::ArchiveReader ar(&f);
                app.ReadTftRows(ar);
            } catch (...) {
                // A damaged table file leaves what was read so far; the configuration itself is loaded.
            }
        }
    }
    if (app.m_bResponderEnabled != 0 && app.m_bResponderAvailable != 0)
        g_bFrameResponderOn = 1;
    if (FilterTableTied())
        app.m_strRftFilePath = RelocateFile(g_pszConfigFilePath, app.m_strRftFilePath);
    if (app.m_bEnableFiltering != 0)
        app.OnFilterOn();
    else
        app.OnFilterOff();
    app.m_wChangeMask &= uint16_t(~2u);
    if (!app.m_strUcsFilePath.isEmpty()) {
        app.m_strUcsFilePath = RelocateFile(g_pszConfigFilePath, app.m_strUcsFilePath);
        if (!QFile::exists(app.m_strUcsFilePath)) {
            app.m_strUcsFilePath.clear();
            app.m_bUcsEnabled = 0;
        }
    }
    app.m_bUcsFileSet = app.m_strUcsFilePath.isEmpty() ? 0 : 1;
    KeepUcsChoiceOfFile(app.m_bUcsEnabled, app.m_strUcsFilePath);
    // The diagnostic settings: from the configuration's own file, else from the template settings beside the
    // settings file.
    if (app.m_bDiagConfigChanged != 0) {
        app.m_strDiagConfigPath = RelocateFile(g_pszConfigFilePath, app.m_strDiagConfigPath);
        if (!app.m_strDiagConfigPath.isEmpty())
            LoadAllDiagServiceSettings(app.m_strDiagConfigPath);
    } else {
        LoadAllDiagServiceSettings(QFileInfo(AppIniFilePath()).dir().filePath(S("DiagTemplate.ini")));
    }
    app.m_bDiagConfigChanged = 0;
}

void CXMLSaveLoad::ParseEmulationLdfFiles()
{
    CTavorlinApp &app = TheApp();
    for (uint32_t c = 0; c < 12; ++c) {
        const LinEmulationEntry &l = app.m_aLinEmulation[c];
        // A file that cannot be read is reported by the parser; the configuration stays loaded.
        if (l.EmulationConfigured != 0 && !l.LDFFile.isEmpty())
            LdfParserOfChannel(c).Parse(l.LDFFile);
    }
}
