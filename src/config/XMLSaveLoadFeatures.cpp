// The elements of the features that keep their tables in files of their own (transmit frame table, receive filter
// table, scheduler script, program block), and the loading of the files a configuration names.
#include "config/XMLSaveLoad.h"
#include "config/XmlValues.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "automation/ProgramBlocksState.h"
#include "automation/UcsScript.h"
#include "diagnostics/DiagServiceTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "lin/LdfParser.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "platform/Archive.h"

#include "platform/MessageService.h"
#include "platform/RegularFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

using U = CXMLUtility;

// The filter table is tied to its own file: the filter table dialog marks it so when it opens or saves one, the
// main frame's change marks when a loaded configuration named one.
bool FilterTableTied()
{
    return TheApp().m_nFilterDataSaveStatus != 0 || TheAppFrame().m_bFilterTableInUse != 0;
}

} // namespace

QString CXMLSaveLoad::RelocateFile(const QString &config, const QString &file)
{
    return ::RelocateFile(config, file);
}

void CXMLSaveLoad::WriteTransmitFrameTable()
{
    const CTavorlinApp &app = TheApp();
    XmlNode e = m_XmlUtility.AddChildElement(m_pConfigurationNode, S("TransmitFrameTable"));
    U::SetAttribute(e, S("TFTDataSaveStatus"), FormatXmlBool(app.m_bTftDataSaveStatus));
    U::SetAttribute(e, S("TransmitFrameTableFilename"), app.m_strTftFileName);
}

void CXMLSaveLoad::ReadTransmitFrameTable()
{
    const XmlNode e = U::FindChildElement(m_pConfigurationNode, S("TransmitFrameTable"));
    if (e.empty())
        return;
    CTavorlinApp &app = TheApp();
    app.m_bTftDataSaveStatus = ParseXmlValue(U::GetAttribute(e, S("TFTDataSaveStatus")), XVT_BOOL);
    app.m_strTftFileName = U::GetAttribute(e, S("TransmitFrameTableFilename"));
}

void CXMLSaveLoad::WriteFilterTable()
{
    XmlNode e = m_XmlUtility.AddChildElement(m_pConfigurationNode, S("FilterTable"));
    U::SetAttribute(e, S("FilterDataSaveStatus"), FormatXmlBool(FilterTableTied()));
    U::SetAttribute(e, S("FilterTableFilename"), TheApp().m_strRftFilePath);
}

void CXMLSaveLoad::ReadFilterTable()
{
    const XmlNode e = U::FindChildElement(m_pConfigurationNode, S("FilterTable"));
    if (e.empty())
        return;
    CTavorlinApp &app = TheApp();
    // The filter table dialog reads its rows from the named file when this flag is set.
    app.m_nFilterDataSaveStatus = TheAppFrame().m_bFilterTableInUse =
        ParseXmlValue(U::GetAttribute(e, S("FilterDataSaveStatus")), XVT_BOOL);
    app.m_strRftFilePath = U::GetAttribute(e, S("FilterTableFilename"));
}

void CXMLSaveLoad::WriteUserConfiguredScheduler()
{
    XmlNode e = m_XmlUtility.AddChildElement(m_pConfigurationNode, S("UserConfiguredScheduler"));
    U::SetAttribute(e, S("UCSFilename"), TheApp().m_strUcsFilePath);
}

void CXMLSaveLoad::ReadUserConfiguredScheduler()
{
    const XmlNode e = U::FindChildElement(m_pConfigurationNode, S("UserConfiguredScheduler"));
    if (!e.empty())
        TheApp().m_strUcsFilePath = U::GetAttribute(e, S("UCSFilename"));
}

void CXMLSaveLoad::WriteProgramBlocks()
{
    XmlNode e = m_XmlUtility.AddChildElement(m_pConfigurationNode, S("ProgramBlocks"));
    U::SetAttribute(e, S("ProgramBlockFilename"), TheApp().m_strProgramBlockFileName);
    U::SetAttribute(e, S("ProgramBlockDownloaded"), FormatXmlInt(int32_t(g_bProgramBlockDownloaded)));
}

void CXMLSaveLoad::ReadProgramBlocks()
{
    const XmlNode e = U::FindChildElement(m_pConfigurationNode, S("ProgramBlocks"));
    if (e.empty())
        return;
    TheApp().m_strProgramBlockFileName = U::GetAttribute(e, S("ProgramBlockFilename"));
    // Any number but 0 in the file reads as downloaded.
    g_bProgramBlockDownloaded = ParseXmlValue(U::GetAttribute(e, S("ProgramBlockDownloaded")), XVT_INT) != 0 ? 1 : 0;
    // The block on the device belongs to the configuration it was downloaded with, not to a loaded one.
    g_bProgramBlockStale = 1;
}

void CXMLSaveLoad::LoadReferencedFiles()
{
    CTavorlinApp &app = TheApp();
    // The transmit frame table named by the configuration, found beside it when it was moved with it.
    if (app.m_bTftDataSaveStatus != 0) {
        app.m_strTftFileName = RelocateFile(g_pszConfigFilePath, app.m_strTftFileName);
        // A table file that does not open is skipped; one that is no regular file or too large is named in a
        // message and not read; a damaged one is reported and leaves the list empty.
        QByteArray bytes;
        switch (platform::ReadRegularFile(app.m_strTftFileName, &bytes)) {
        case platform::RegularFileStatus::Ok: app.ReadTftRows(bytes, app.m_strTftFileName); break;
        case platform::RegularFileStatus::Missing: break;
        case platform::RegularFileStatus::NotRegular:
        case platform::RegularFileStatus::TooLarge:
            platform::MessageService::Show(platform::RefusedFileMessage(app.m_strTftFileName));
            break;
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
    if (!app.m_strUcsFilePath.isEmpty())
        app.m_strUcsFilePath = RelocateFile(g_pszConfigFilePath, app.m_strUcsFilePath);
    LoadSchedulerScript();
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

void CXMLSaveLoad::LoadSchedulerScript()
{
    CTavorlinApp &app = TheApp();
    const QString path = app.m_strUcsFilePath.trimmed();
    QByteArray bytes;
    const platform::RegularFileStatus status =
        path.isEmpty() ? platform::RegularFileStatus::Missing : platform::ReadRegularFile(path, &bytes);
    if (path.isEmpty()) {
        // No script named: the scheduler keeps the choice the file made.
        app.m_strUcsFilePath.clear();
    } else if (status != platform::RegularFileStatus::Ok) {
        // A named script that does not open is no script: the scheduler is off and names no file. One that is
        // no regular file or too large is named in a message.
        if (status != platform::RegularFileStatus::Missing)
            platform::MessageService::Show(platform::RefusedFileMessage(path));
        app.m_strUcsFilePath.clear();
        app.m_bUcsEnabled = 0;
    } else {
        ucs::ScriptFileContent content;
        QString detail;
        // A damaged script gives no lines; the scheduler dialog reports it when it reads the file again.
        if (ucs::DecodeScriptFile(bytes, &content, &detail) == ucs::ScriptFileStatus::Ok) {
            g_UcsScriptImage = content.lines;
            g_strUcsComments = content.comments;
        }
    }
    // The scheduler dialog learns by this that a script was loaded.
    g_bUcsLoaded = 1;
}

void CXMLSaveLoad::ParseEmulationLdfFiles()
{
    CTavorlinApp &app = TheApp();
    for (uint32_t c = 0; c < 12; ++c) {
        const LinEmulationEntry &l = app.m_aLinEmulation[c];
        // A file that cannot be read is reported by the parser; the configuration stays loaded.
        if (l.EmulationConfigured != 0 && !l.LDFFile.isEmpty())
            LdfParserOfChannel(c).ParseQuietly(l.LDFFile);
    }
}
