/*
 * Carries a configuration between the program's state and an XML document. A save runs
 * CreateDocument, WriteAllElements and SaveDocument in that order. A load parses the document, has
 * it checked, and then ApplyConfigurationDocument closes the views, empties the working state and
 * runs the element readers. The check and the refill are joined by m_bChecked, without which
 * nothing is emptied. Both directions keep the root and the five section nodes as members.
 */
#include "config/XMLSaveLoad.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "automation/UcsScript.h"
#include "config/SignalMonitorReopen.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "lin/LinEmulationSetup.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "platform/ProgramGlobals.h"
#include "signals/SignalStore.h"
#include "stats/GraphConfigRecords.h"
#include "transmit/TftRows.h"

#include <QFile>

#include <pugixml.hpp>

namespace {

// FindSections pairs these names with its node array by index, so both must keep the same order:
// index 3 is Database and fills m_pDatabaseNode.
const char *const kSections[5] = {"Display", "Configuration", "Diagnostics", "Database", "Language"};

} // namespace

QByteArray BuiltInTemplateBytes()
{
    // The ":/" prefix names a Qt resource, not a file on disk. A failed open shows only as an
    // empty array.
    QFile f(QStringLiteral(":/config/new.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void (*CXMLSaveLoad::s_pfnCloseAllViews)() = nullptr;

CXMLSaveLoad::CXMLSaveLoad() = default;
CXMLSaveLoad::~CXMLSaveLoad() = default;

bool CXMLSaveLoad::CreateDocument()
{
    if (!m_XmlUtility.CreateNewDocument())
        return false;
    // The root has to be fetched before the sections can be hung below it. WriteAllElements writes
    // nothing while the root node is empty, so this call comes first in a save.
    m_pRootNode = m_XmlUtility.GetRootNode();
    m_pDisplayNode = m_XmlUtility.AddChildElement(m_pRootNode, QStringLiteral("Display"));
    m_pConfigurationNode = m_XmlUtility.AddChildElement(m_pRootNode, QStringLiteral("Configuration"));
    m_pDiagnosticsNode = m_XmlUtility.AddChildElement(m_pRootNode, QStringLiteral("Diagnostics"));
    m_pDatabaseNode = m_XmlUtility.AddChildElement(m_pRootNode, QStringLiteral("Database"));
    m_pLanguageNode = m_XmlUtility.AddChildElement(m_pRootNode, QStringLiteral("Language"));
    return true;
}

void CXMLSaveLoad::WriteAllElements()
{
    if (m_pRootNode.empty())
        return;
    WriteScrollingMonitor();
    WriteInplaceMonitor();
    WriteSignalMonitor();
    WriteOfflineBufferView();
    WriteInformationView();
    WriteStatisticsView();
    WriteSignalGraph();
    WriteStatisticsGraph();
    WriteDiagnosticView();
    WriteLINEmulationView();
    WriteTransmitFrameTable();
    WriteBufferConfiguration();
    WriteTriggerConfiguration();
    WriteHardwareConfiguration();
    WriteFilterTable();
    WriteFrameResponder();
    WriteUserConfiguredScheduler();
    WriteProgramBlocks();
    WriteGlobalOptions();
    WriteDiagnostics();
    WriteAssociateDatabase();
    WriteLanguage();
}

bool CXMLSaveLoad::SaveDocument(const QString &path)
{
    return m_XmlUtility.SaveDocument(path);
}

QString CXMLSaveLoad::DocumentText() const
{
    return QString::fromUtf8(m_XmlUtility.DocumentBytes());
}

int CXMLSaveLoad::ProtocolCodeFromName(const QString &name)
{
    // The code is the position in this table counted from 1: "CAN - STD" gives 1, "J1939" gives 6
    // and "LIN_2x" gives 8. The match is exact, including case and spaces, and any other text
    // gives -1. A name inserted in the middle would shift the codes of those after it.
    static const char *const kNames[8] = {
        "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939",
        "LIN_1x",    "LIN_2x"};
    for (int i = 0; i < 8; ++i)
        if (name == QLatin1String(kNames[i]))
            return i + 1;
    return -1;
}

bool CXMLSaveLoad::FindSections()
{
    m_pRootNode = m_XmlUtility.GetRootNode();
    XmlNode *nodes[5] = {&m_pDisplayNode, &m_pConfigurationNode, &m_pDiagnosticsNode, &m_pDatabaseNode,
                         &m_pLanguageNode};
    bool all = true;
    for (int i = 0; i < 5; ++i) {
        *nodes[i] = CXMLUtility::FindChildElement(m_pRootNode, QString::fromLatin1(kSections[i]));
        // The loop goes on past a missing section, so that all five nodes are set from the present
        // document and none is left from an earlier one.
        all = all && !nodes[i]->empty();
    }
    return all;
}

int CXMLSaveLoad::LoadConfiguration(const QString &fileName)
{
    const int r = ReadConfigurationDocument(fileName);
    return r == kConfigLoaded ? ApplyConfigurationDocument() : r;
}

int CXMLSaveLoad::LoadConfigurationBytes(const QByteArray &bytes)
{
    m_strRefusal.clear();
    if (!m_XmlUtility.LoadText(bytes))
        return kConfigNotXml;
    const int r = CheckLoadedDocument();
    return r == kConfigLoaded ? ApplyConfigurationDocument() : r;
}

int CXMLSaveLoad::ReadConfigurationDocument(const QString &fileName)
{
    m_strRefusal.clear();
    if (!m_XmlUtility.LoadDocument(fileName))
        return kConfigNotXml;
    return CheckLoadedDocument();
}

int CXMLSaveLoad::CheckLoadedDocument()
{
    // Called for the nodes it sets, so its result is not used; a missing section is reported by
    // ValidateDocument, whose text becomes the refusal reason. An empty text is what marks the
    // document as usable.
    FindSections();
    m_strRefusal = ValidateDocument();
    m_bChecked = m_strRefusal.isEmpty();
    return m_bChecked ? kConfigLoaded : kConfigInvalid;
}

int CXMLSaveLoad::ApplyConfigurationDocument()
{
    // Nothing of the working configuration changes for a document that is refused.
    if (!m_bChecked)
        return kConfigInvalid;
    // The views close while the configuration they show is still whole, before the reset empties
    // it. Without an installed hook the load simply goes on.
    if (s_pfnCloseAllViews != nullptr)
        s_pfnCloseAllViews();
    ResetBeforeLoad();
    // The graphs before the signal monitor: the database-signal reader renames graph signals of the older form.
    ReadScrollingMonitor();
    ReadInplaceMonitor();
    ReadSignalGraph();
    ReadSignalMonitor();
    ReadOfflineBufferView();
    ReadInformationView();
    ReadStatisticsView();
    ReadStatisticsGraph();
    ReadDiagnosticView();
    ReadLINEmulationView();
    ReadTransmitFrameTable();
    ReadBufferConfiguration();
    ReadTriggerConfiguration();
    ReadHardwareConfiguration();
    ReadFilterTable();
    ReadFrameResponder();
    ReadUserConfiguredScheduler();
    ReadProgramBlocks();
    ReadGlobalOptions();
    ReadDiagnostics();
    ReadAssociateDatabase();
    // Comes after the readers above because it works on the file names they have taken from the
    // document.
    LoadReferencedFiles();
    ReadLanguage();
    ParseEmulationLdfFiles();
    return kConfigLoaded;
}

void CXMLSaveLoad::ResetBeforeLoad(bool keepTransmitTable)
{
    CTavorlinApp &app = TheApp();
    // (The open views were closed before: s_pfnCloseAllViews.)
    ResetConfigurationImage();
    // Nothing of the previous configuration's scheduler script, diagnostic requests or filtering stays.
    g_bUcsAccepted = 0;
    if (CDiagRequestList *requests = CDiagGlobalsMgr::GetInstance()->m_pRequestList)
        requests->RemoveAll();
    // Only the pointers are dropped here; no frame is closed or deleted. A caller that uses this
    // reset directly must therefore have closed the views itself.
    g_pScrollingFrame = g_pInPlaceFrame = g_pSignalFrame = g_pOfflineFrame = nullptr;
    g_pStatusFrame = g_pStatisticsFrame = g_pTransmitFrame = g_pPlaybackFrame = nullptr;
    g_pDiagRespFrame = g_pLinInfoFrame = g_pStatGraphFrame = nullptr;
    for (QWidget *&frame : CViewMgr::GetInstance()->m_apSignalGraphFrames)
        frame = nullptr;
    app.m_bUcsEnabled = 0;
    app.m_strUcsFilePath.clear();
    g_UcsScriptImage.clear();
    app.m_bEnableFiltering = 0;
    // The signal monitor's rows and records: every database list back to its spare record, no signal added by
    // hand.
    g_astrReopenSignalRows.clear();
    g_nReopenSignalCount = 0;
    app.m_astrSignalViewTexts.clear();
    for (int &v : app.m_anSignalValid)
        v = 0;
    ResetDbSignalListsToSpares();
    app.FreeManualSignalLists();
    // The transmit frame table comes from the file the configuration names, or stays empty.
    if (!keepTransmitTable)
        tft::EmptyList();
}

void CXMLSaveLoad::ResetConfigurationImage()
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    app.m_astrBitMappedParamIds.clear();
    // The monitor view has not been closed since this configuration came.
    app.m_bSignalColumnsSaved = 0;
    // Every view opened afterwards starts from its default placement unless the configuration gives one.
    for (KeptPlacement &k : s.m_KeptPlacements)
        k = KeptPlacement();
    for (KeptPlacement &k : s.m_SignalGraphKept)
        k = KeptPlacement();
    s.m_LaunchFrameKept = KeptPlacement();
    for (SavedPlacement &p : g_awpSignalGraphs)
        p = SavedPlacement();
    g_LinViewPlacement = SavedPlacement();
    // Two separate marks are cleared: this one is in the shared frame state, the mask below
    // belongs to this loader object and is what MinimizedViewsMask returns.
    s.m_nMinimizedViews = 0;
    m_nMinimizedViewsMask = 0;
}
