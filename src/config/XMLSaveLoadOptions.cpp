// The BufferConfiguration and GlobalOptions elements, and the check of a loaded document before anything of the
// working configuration changes.
#include "config/XMLSaveLoad.h"
#include "config/XmlElementKeys.h"
#include "config/XmlValues.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/BufferConfiguration.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramGlobals.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

using U = CXMLUtility;

QString Tr(const char *text)
{
    return QCoreApplication::translate("CXMLSaveLoad", text);
}

// The frame colours in the order of the ConfiguredFrameColor attributes, with their entries.
struct FrameColour {
    const char *name;
    int entry;
};
const FrameColour kFrameColours[8] = {{"NormalTx", 0}, {"NormalRx", 1}, {"TriggerTx", 4}, {"TriggerRx", 5},
                                      {"WakeupTx", 2}, {"WakeupRx", 3}, {"RemReqtTx", 6}, {"RemReqtRx", 7}};

QString SizeDigits(const QString &text)
{
    QString digits = text;
    digits.remove(QStringLiteral("KFrames"));
    return digits;
}

} // namespace

// ---- BufferConfiguration

void CXMLSaveLoad::WriteBufferConfiguration()
{
    const CTavorlinApp &app = TheApp();
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const BufferSettingsImage &b = g_BufferSettings;
    const QString one = S("1");
    XmlNode e = m_XmlUtility.AddChildElement(m_pConfigurationNode, S("BufferConfiguration"));
    U::SetAttribute(e, S("BufferConfigured"), FormatXmlBool(g_bBufferConfigured));
    U::SetAttribute(e, S("BufferSize"), FormatXmlInt(int32_t(app.m_nBufferSizeK)) + S("KFrames"));
    U::SetAttribute(e, S("CapturedMode"), b.strFiltered == one ? S("Filtered") : S("All"));
    QString mode = S("Continuous");
    if (b.strFillOnce == one)
        mode = S("FillOnce");
    else if (b.strContinuous == one)
        mode = S("Continuous");
    else if (b.strTriggered == one)
        mode = S("Triggered");
    U::SetAttribute(e, S("StorageMode"), mode);
    U::SetAttribute(e, S("BufferFillMode"), app.m_bBufferFillClear != 0 ? S("Clear") : S("Append"));
    U::SetAttribute(e, S("PromptStatus"), FormatXmlBool(store->m_bPromptSaveBuffer));
}

void CXMLSaveLoad::ReadBufferConfiguration()
{
    const XmlNode e = U::FindChildElement(m_pConfigurationNode, S("BufferConfiguration"));
    if (e.empty())
        return;
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    BufferSettingsImage &b = g_BufferSettings;
    g_bBufferConfigured = ParseXmlValue(U::GetAttribute(e, S("BufferConfigured")), XVT_BOOL);
    // A size beyond the dialog's limits is refused with its message and gives the default size, so the capacity
    // (size times 1000) never wraps.
    const bool append = U::GetAttribute(e, S("BufferFillMode")) != QLatin1String("Clear");
    const uint32_t size =
        buffer_config::LoadedSizeK(ParseXmlValue(SizeDigits(U::GetAttribute(e, S("BufferSize"))), XVT_INT), append);
    app.m_nBufferSizeK = size;
    b.nSizeK = size;
    store->m_FrameBufferSettings.nCapacity = size * 1000u;
    const bool filtered = U::GetAttribute(e, S("CapturedMode")) == QLatin1String("Filtered");
    b.strFiltered = filtered ? S("1") : S("0");
    g_bCapturedModeFiltered = filtered ? 1 : 0;
    b.strFillOnce = b.strContinuous = b.strTriggered = S("0");
    const QString mode = U::GetAttribute(e, S("StorageMode"));
    if (mode == QLatin1String("FillOnce"))
        b.strFillOnce = S("1");
    else if (mode == QLatin1String("Continuous"))
        b.strContinuous = S("1");
    else if (mode == QLatin1String("Triggered"))
        b.strTriggered = S("1");
    store->m_bTriggeredCapture = mode == QLatin1String("Triggered") ? 1 : 0;
    app.m_bBufferFillClear = U::GetAttribute(e, S("BufferFillMode")) == QLatin1String("Clear") ? 1 : 0;
    store->m_bPromptSaveBuffer = ParseXmlValue(U::GetAttribute(e, S("PromptStatus")), XVT_BOOL);
}

// ---- GlobalOptions

QString CXMLSaveLoad::s_strUcsEnabledByFile;

namespace {
void ForgetUcsChoice()
{
    CXMLSaveLoad::KeepUcsChoiceOfFile(0, QString());
}
const bool s_ucsReg = platform::RegisterGlobalsReset(&ForgetUcsChoice);
} // namespace

void CXMLSaveLoad::KeepUcsChoiceOfFile(uint32_t enabled, const QString &script)
{
    s_strUcsEnabledByFile = enabled != 0 ? script.trimmed() : QString();
}

uint32_t CXMLSaveLoad::UcsEnabledToSave()
{
    const CTavorlinApp &app = TheApp();
    uint32_t enabled = app.m_bUcsEnabled;
    // The scheduler of a script that could not be read (damaged, or of a newer version) is off while the
    // program runs, but that is no choice of the user's: the file keeps the configuration's choice until the
    // user switches the scheduler or names another script.
    if (enabled == 0 && app.m_bUcsSettingChanged == 0 && !s_strUcsEnabledByFile.isEmpty() &&
        app.m_strUcsFilePath.trimmed() == s_strUcsEnabledByFile)
        enabled = 1;
    KeepUcsChoiceOfFile(enabled, app.m_strUcsFilePath);
    return enabled;
}

void CXMLSaveLoad::WriteGlobalOptions()
{
    const CTavorlinApp &app = TheApp();
    const CTavorlinAppFrame &s = TheAppFrame();
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    XmlNode e = m_XmlUtility.AddChildElement(m_pConfigurationNode, S("GlobalOptions"));
    U::SetAttribute(e, S("EnableFiltering"), FormatXmlBool(app.m_bEnableFiltering));
    U::SetAttribute(e, S("EnableUCS"), FormatXmlBool(UcsEnabledToSave()));
    U::SetAttribute(e, S("EnableProgrammingBlock"), FormatXmlBool(app.m_bProgramBlocksEnabled));
    U::SetAttribute(e, S("EnableFrameResponder"), FormatXmlBool(app.m_bResponderEnabled));
    U::SetAttribute(e, S("ErrorReporting"), FormatXmlBool(store->m_bErrorReporting));
    U::SetAttribute(e, S("HeaderDetail"), FormatXmlBool(app.m_bGmModeNextStart));
    U::SetAttribute(e, S("UpdateInterval"), FormatXmlInt(int32_t(s.m_nStatisticsInterval)));
    U::SetAttribute(e, S("GMLANDiagnostics"), FormatXmlBool(diag->m_nProtocolMode == 0 ? 1 : 0));
    U::SetAttribute(e, S("ISODiagnostics"), FormatXmlBool(diag->m_nProtocolMode));
    U::SetAttribute(e, S("EnableTesterPresent"), FormatXmlBool(diag->m_bEnableTesterPresent));
    U::SetAttribute(e, S("TesterPresentInterval"), FormatXmlULong(diag->m_nTstrPrstTime));
    U::SetAttribute(e, S("GlobalPadding"), FormatXmlUChar(diag->m_nGlobalPadding));
    U::SetAttribute(e, S("DefaultPath"), store->m_strDefaultFolder);
    WriteConfiguredFrameColor(e);
}

void CXMLSaveLoad::WriteConfiguredFrameColor(XmlNode globalOptions)
{
    const CViewMgr *views = CViewMgr::GetInstance();
    XmlNode e = m_XmlUtility.AddChildElement(globalOptions, S("ConfiguredFrameColor"));
    for (const FrameColour &c : kFrameColours)
        U::SetAttribute(e, S(c.name), FormatXmlULong(views->m_aFrameColors[c.entry]));
}

void CXMLSaveLoad::ReadGlobalOptions()
{
    const XmlNode e = U::FindChildElement(m_pConfigurationNode, S("GlobalOptions"));
    if (e.empty())
        return;
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    QStringList names, values;
    U::GetAllAttributes(e, names, values);
    for (int k = 0; k < names.size(); ++k) {
        const QString &n = names[k];
        const QString &v = values[k];
        const uint32_t flag = ParseXmlValue(v, XVT_BOOL);
        if (n == QLatin1String("EnableFiltering"))
            app.m_bEnableFiltering = flag;
        else if (n == QLatin1String("EnableUCS"))
            app.m_bUcsEnabled = flag;
        else if (n == QLatin1String("EnableProgrammingBlock"))
            app.m_bProgramBlocksEnabled = flag;
        else if (n == QLatin1String("EnableFrameResponder"))
            app.m_bResponderEnabled = flag;
        else if (n == QLatin1String("ErrorReporting"))
            store->m_bErrorReporting = flag;
        else if (n == QLatin1String("HeaderDetail"))
            app.m_bGmModeNextStart = flag;
        else if (n == QLatin1String("UpdateInterval"))
            s.m_nStatisticsInterval = std::max<uint32_t>(ParseXmlValue(v, XVT_ULONG), 1); // as the dialog stores it
        else if (n == QLatin1String("GMLANDiagnostics")) {
            diag->m_nProtocolMode = flag != 0 ? 0 : 1;
            AppIni().WriteString(S("DIAGNOSTICS"), S("GMLAN"), QString::asprintf("%d", int(diag->m_nProtocolMode)));
        } else if (n == QLatin1String("EnableTesterPresent"))
            diag->m_bEnableTesterPresent = flag;
        else if (n == QLatin1String("TesterPresentInterval"))
            diag->m_nTstrPrstTime = ParseXmlValue(v, XVT_ULONG);
        else if (n == QLatin1String("GlobalPadding"))
            diag->m_nGlobalPadding = uint8_t(ParseXmlValue(v, XVT_UCHAR));
        else if (n == QLatin1String("DefaultPath"))
            store->m_strDefaultFolder = v;
    }
    ReadConfiguredFrameColor(e);
}

void CXMLSaveLoad::ReadConfiguredFrameColor(XmlNode globalOptions)
{
    const XmlNode e = U::FindChildElement(globalOptions, S("ConfiguredFrameColor"));
    CViewMgr *views = CViewMgr::GetInstance();
    QStringList names, values;
    U::GetAllAttributes(e, names, values);
    for (int k = 0; k < names.size(); ++k)
        for (const FrameColour &c : kFrameColours)
            if (names[k] == QLatin1String(c.name))
                views->m_aFrameColors[c.entry] = ParseXmlValue(values[k], XVT_ULONG);
}

// ---- The document check

namespace {

// The writers nest elements six levels deep; a file nested far deeper is no configuration, and refusing it keeps
// the copy of kept elements at save and its indentation small.
constexpr int kMaxElementDepth = 64;

// Whether the element carries an attribute name twice (the parser keeps both; the readers would take either).
bool HasRepeatedAttribute(XmlNode e)
{
    std::vector<const char *> names;
    for (pugi::xml_attribute a = e.first_attribute(); !a.empty(); a = a.next_attribute())
        names.push_back(a.name());
    if (names.size() < 2)
        return false;
    std::sort(names.begin(), names.end(), [](const char *x, const char *y) { return std::strcmp(x, y) < 0; });
    for (size_t i = 1; i < names.size(); ++i)
        if (std::strcmp(names[i - 1], names[i]) == 0)
            return true;
    return false;
}

// Walks every element below the root without recursion: empty when the shape is one the readers can take.
QString CheckElementShape(XmlNode root)
{
    int depth = 1;
    XmlNode n = root;
    while (!n.empty()) {
        if (n.type() == pugi::node_element) {
            if (depth > kMaxElementDepth)
                return Tr("The elements are nested too deeply.");
            if (HasRepeatedAttribute(n))
                return Tr("An attribute is repeated.");
        }
        if (!n.first_child().empty()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        while (!n.empty() && n != root && n.next_sibling().empty()) {
            n = n.parent();
            --depth;
        }
        if (n.empty() || n == root)
            break;
        n = n.next_sibling();
    }
    return QString();
}

} // namespace

QString CXMLSaveLoad::ValidateDocument() const
{
    if (m_pRootNode.empty() || QString::fromUtf8(m_pRootNode.name()) != m_XmlUtility.m_strRootName)
        return Tr("The document is not a configuration.");
    if (U::GetAttribute(m_pRootNode, S("Version")) != m_XmlUtility.m_strVersion)
        return Tr("The configuration is not of version 5.0.");
    for (const XmlNode &n :
         {m_pDisplayNode, m_pConfigurationNode, m_pDiagnosticsNode, m_pDatabaseNode, m_pLanguageNode})
        if (n.empty())
            return Tr("A section of the configuration is missing.");
    if (const QString shape = CheckElementShape(m_pRootNode); !shape.isEmpty())
        return shape;
    // The frame store holds at most 10,000 thousand records, and 65 thousand in Append mode.
    const XmlNode buffer = U::FindChildElement(m_pConfigurationNode, S("BufferConfiguration"));
    if (!buffer.empty()) {
        const uint32_t size = ParseXmlValue(SizeDigits(U::GetAttribute(buffer, S("BufferSize"))), XVT_INT);
        const bool append = U::GetAttribute(buffer, S("BufferFillMode")) != QLatin1String("Clear");
        if (size > buffer_config::kMaxSizeK || (append && size > buffer_config::kMaxAppendSizeK))
            return Tr("The buffer size is out of range.");
    }
    // The device's TCP port: a number the port cannot hold is refused rather than cut. (An address that is not four
    // numbers from 0 to 255 loads as no address: the connection tells it and tries nothing, and the rest of the
    // configuration is kept.)
    const XmlNode hardware = U::FindChildElement(m_pConfigurationNode, S("HardwareConfiguration"));
    if (!hardware.empty()) {
        const uint32_t port = ParseXmlValue(U::GetAttribute(hardware, S("PortVal")), XVT_INT);
        if (port > 65535)
            return Tr("The device address is out of range.");
    }
    // Every element of a list is read into the slot its key names: a key that is no whole number names none.
    if (const QString keys = CheckElementKeys(m_pRootNode); !keys.isEmpty())
        return keys;
    return QString();
}
