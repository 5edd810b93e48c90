#include "config/XMLSaveLoad.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "platform/ProgramGlobals.h"
#include "transmit/TftRows.h"

#include <QFile>
#include <QHash>

#include <pugixml.hpp>

#include <sstream>
#include <utility>
#include <vector>

namespace {

// The elements of features whose settings this program does not hold: kept from the last load as the file had
// them (keyed "Section/Element").
QHash<QString, QByteArray> s_keptElements;

void ResetKept()
{
    s_keptElements.clear();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetKept);

struct KeptElementName {
    const char *section;
    const char *name;
};
const KeptElementName kKeptElements[] = {
    {"Display", "SignalMonitor"},
    {"Display", "StatisticsView"},
    {"Display", "SignalGraph"},
    {"Display", "StatisticsGraph"},
    {"Display", "DiagnosticView"},
    {"Display", "LINEmulationView"},
    {"Configuration", "TransmitFrameTable"},
    {"Configuration", "FilterTable"},
    {"Configuration", "UserConfiguredScheduler"},
    {"Configuration", "ProgramBlocks"},
};

QString Key(const char *section, const char *name)
{
    return QString::fromLatin1(section) + QLatin1Char('/') + QString::fromLatin1(name);
}

QByteArray NodeBytes(XmlNode node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

// The parsed built-in template, made once.
const pugi::xml_document &TemplateDocument()
{
    static pugi::xml_document doc;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        const QByteArray bytes = BuiltInTemplateBytes();
        doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    }
    return doc;
}

const char *const kSections[5] = {"Display", "Configuration", "Diagnostics", "Database", "Language"};

} // namespace

QByteArray BuiltInTemplateBytes()
{
    QFile f(QStringLiteral(":/config/new.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void ClearKeptConfigElements()
{
    s_keptElements.clear();
}

void (*CXMLSaveLoad::s_pfnCloseAllViews)() = nullptr;

CXMLSaveLoad::CXMLSaveLoad() = default;
CXMLSaveLoad::~CXMLSaveLoad() = default;

bool CXMLSaveLoad::CreateDocument()
{
    if (!m_XmlUtility.CreateNewDocument())
        return false;
    m_pRootNode = m_XmlUtility.GetRootNode();
    m_pDisplayNode = m_XmlUtility.AddChildElement(m_pRootNode, QStringLiteral("Display"));
    m_pConfigurationNode = m_XmlUtility.AddChildElement(m_pRootNode, QStringLiteral("Configuration"));
    m_pDiagnosticsNode = m_XmlUtility.AddChildElement(m_pRootNode, QStringLiteral("Diagnostics"));
    m_pDatabaseNode = m_XmlUtility.AddChildElement(m_pRootNode, QStringLiteral("Database"));
    m_pLanguageNode = m_XmlUtility.AddChildElement(m_pRootNode, QStringLiteral("Language"));
    return true;
}

void CXMLSaveLoad::CopyTree(XmlNode from, XmlNode toParent)
{
    // Element by element in document order with a stack of the copies made, so the depth of the kept element
    // costs no call depth.
    auto copyElement = [this](XmlNode source, XmlNode parent) {
        XmlNode to = m_XmlUtility.AddChildElement(parent, QString::fromUtf8(source.name()));
        for (pugi::xml_attribute a = source.first_attribute(); !a.empty(); a = a.next_attribute())
            to.append_attribute(a.name()).set_value(a.value());
        return to;
    };
    std::vector<std::pair<XmlNode, XmlNode>> open; // (source element, its copy)
    open.emplace_back(from, copyElement(from, toParent));
    XmlNode next = CXMLUtility::GetFirstChild(from);
    while (!open.empty()) {
        if (!next.empty()) {
            open.emplace_back(next, copyElement(next, open.back().second));
            next = CXMLUtility::GetFirstChild(next);
            continue;
        }
        const XmlNode done = open.back().first;
        open.pop_back();
        if (!open.empty())
            next = CXMLUtility::GetNextSibling(done);
    }
}

XmlNode CXMLSaveLoad::WriteKeptElement(XmlNode section, const char *sectionName, const char *name)
{
    const auto it = s_keptElements.constFind(Key(sectionName, name));
    XmlNode written;
    if (it != s_keptElements.constEnd()) {
        pugi::xml_document kept;
        if (kept.load_buffer(it->constData(), size_t(it->size())) && !kept.document_element().empty())
            CopyTree(kept.document_element(), section);
    }
    if (section.last_child().empty() || QString::fromUtf8(section.last_child().name()) != QLatin1String(name)) {
        const XmlNode fromTemplate = TemplateDocument().document_element().child(sectionName).child(name);
        if (!fromTemplate.empty())
            CopyTree(fromTemplate, section);
    }
    written = section.last_child();
    if (QString::fromUtf8(written.name()) != QLatin1String(name))
        return XmlNode();
    OverlayFeatureElement(written);
    return written;
}

void CXMLSaveLoad::KeepElements()
{
    s_keptElements.clear();
    for (const KeptElementName &k : kKeptElements) {
        const XmlNode e = m_pRootNode.child(k.section).child(k.name);
        if (!e.empty())
            s_keptElements.insert(Key(k.section, k.name), NodeBytes(e));
    }
}

void CXMLSaveLoad::WriteAllElements()
{
    if (m_pRootNode.empty())
        return;
    WriteScrollingMonitor();
    WriteInplaceMonitor();
    WriteKeptElement(m_pDisplayNode, "Display", "SignalMonitor");
    WriteOfflineBufferView();
    WriteInformationView();
    WriteKeptElement(m_pDisplayNode, "Display", "StatisticsView");
    WriteKeptElement(m_pDisplayNode, "Display", "SignalGraph");
    WriteKeptElement(m_pDisplayNode, "Display", "StatisticsGraph");
    WriteKeptElement(m_pDisplayNode, "Display", "DiagnosticView");
    WriteKeptElement(m_pDisplayNode, "Display", "LINEmulationView");
    WriteKeptElement(m_pConfigurationNode, "Configuration", "TransmitFrameTable");
    WriteBufferConfiguration();
    WriteTriggerConfiguration();
    WriteHardwareConfiguration();
    WriteKeptElement(m_pConfigurationNode, "Configuration", "FilterTable");
    WriteFrameResponder();
    WriteKeptElement(m_pConfigurationNode, "Configuration", "UserConfiguredScheduler");
    WriteKeptElement(m_pConfigurationNode, "Configuration", "ProgramBlocks");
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
    if (!m_XmlUtility.LoadText(bytes))
        return kConfigNotXml;
    const int r = CheckLoadedDocument();
    return r == kConfigLoaded ? ApplyConfigurationDocument() : r;
}

int CXMLSaveLoad::ReadConfigurationDocument(const QString &fileName)
{
    if (!m_XmlUtility.LoadDocument(fileName))
        return kConfigNotXml;
    return CheckLoadedDocument();
}

int CXMLSaveLoad::CheckLoadedDocument()
{
    FindSections();
    m_bChecked = ValidateDocument().isEmpty();
    return m_bChecked ? kConfigLoaded : kConfigInvalid;
}

int CXMLSaveLoad::ApplyConfigurationDocument()
{
    // Nothing of the working configuration changes for a document that is refused.
    if (!m_bChecked)
        return kConfigInvalid;
    if (s_pfnCloseAllViews != nullptr)
        s_pfnCloseAllViews();
    ResetBeforeLoad();
    ReadScrollingMonitor();
    ReadInplaceMonitor();
    ReadOfflineBufferView();
    ReadInformationView();
    ReadBufferConfiguration();
    ReadTriggerConfiguration();
    ReadHardwareConfiguration();
    ReadFrameResponder();
    ReadGlobalOptions();
    ReadDiagnostics();
    ReadFeatureElements();
    ReadAssociateDatabase();
    KeepElements();
    LoadReferencedFiles();
    ReadLanguage();
    ParseEmulationLdfFiles();
    return kConfigLoaded;
}

void CXMLSaveLoad::ResetBeforeLoad()
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    // Every view opened afterwards starts from its default placement unless the configuration gives one.
    for (KeptPlacement &k : s.m_KeptPlacements)
        k = KeptPlacement();
    for (KeptPlacement &k : s.m_SignalGraphKept)
        k = KeptPlacement();
    s.m_LaunchFrameKept = KeptPlacement();
    s.m_nMinimizedViews = 0;
    m_nMinimizedViewsMask = 0;
    app.m_bEnableFiltering = 0;
    // The transmit frame table comes from the file the configuration names, or stays empty.
    tft::EmptyList();
}
