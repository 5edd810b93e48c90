// Diagnostics > Save and Load Diagnostic Configuration.
#include "diagnostics/DiagConfigCommands.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/FileChooser.h"
#include "app/TavorlinAppCore.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {
std::vector<DiagConfigWriter> &Writers()
{
    static std::vector<DiagConfigWriter> w;
    return w;
}
DiagConfigWriter s_loader;

void ResetDiagHooks()
{
    Writers().clear();
    s_loader = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDiagHooks);

QString Filter()
{
    return platform::ResString(63812) + QStringLiteral(" (*.cfg)|*.cfg||");
}

// Replaces path by a copy of source and makes it writable; false when the source is missing or cannot be read, or
// the copy cannot be written. Without a base file the file at the path is left as it was (the writers then add
// their sections to it, or make it), and the caller reports the missing file.
bool CopyBaseFile(const QString &source, const QString &path)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || !platform::SaveFileBytes(path, bytes))
        return false;
    return QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}
} // namespace

QString DiagConfigBaseFilePath()
{
    return QFileInfo(AppIniFilePath()).dir().filePath(QStringLiteral("VXDiagConfig.ini"));
}

void AddDiagConfigWriter(DiagConfigWriter writer)
{
    Writers().push_back(std::move(writer));
}

void SetDiagConfigLoader(DiagConfigWriter loader)
{
    s_loader = std::move(loader);
}

void CTavorlinAppCore::OnSaveDiagnosticConfiguration()
{
    FileRequest req;
    req.bOpen = false;
    req.strDefaultExtension = QStringLiteral("cfg");
    req.strFileName = m_strConfigName.isEmpty() ? QString() : m_strConfigName + QStringLiteral(".cfg");
    req.nFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    req.strFilter = Filter();
    req.strTitle = platform::ResString(63813);
    req.strStartFolder = m_strLastFolder;
    FileAnswer answer;
    // Cancel leaves no diagnostic configuration file named.
    if (!ChooseFile(req, &answer) || answer.strPathName.isEmpty()) {
        m_strDiagConfigPath.clear();
        return;
    }
    QString path = answer.strPathName;
    if (path.right(4).compare(QLatin1String(".CFG"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".CFG");
    // A FIFO, a device node or a folder takes no configuration: refused before any name changes.
    if (!platform::MayWriteTarget(path)) {
        platform::MessageService::ShowId(63814, platform::MsgOk);
        return;
    }
    m_strDiagConfigPath = answer.strPathName;
    m_strLastFolder = QFileInfo(answer.strPathName).absolutePath();
    if (m_strConfigName.isEmpty()) {
        QString name = answer.strFileName.toUpper();
        if (name.endsWith(QLatin1String(".CFG")))
            name.chop(4);
        m_strConfigName = name;
    }
    if (m_strDiagConfigPath.right(4).compare(QLatin1String(".CFG"), Qt::CaseInsensitive) != 0)
        m_strDiagConfigPath += QStringLiteral(".CFG");
    if (!CopyBaseFile(DiagConfigBaseFilePath(), m_strDiagConfigPath))
        platform::MessageService::ShowId(63814, platform::MsgOk);
    m_bDiagConfigChanged = 0;
    for (const DiagConfigWriter &w : Writers())
        w(m_strDiagConfigPath);
}

void CTavorlinAppCore::OnLoadDiagnosticConfiguration()
{
    FileRequest req;
    req.bOpen = true;
    req.strFileName = QStringLiteral("*.cfg");
    req.nFlags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    req.strFilter = Filter();
    req.strTitle = platform::ResString(63783);
    req.strStartFolder = m_strLastFolder;
    FileAnswer answer;
    if (!ChooseFile(req, &answer) || answer.strPathName.isEmpty()) {
        m_strDiagConfigPath.clear();
        return;
    }
    m_strDiagConfigPath = answer.strPathName;
    m_strLastFolder = QFileInfo(answer.strPathName).absolutePath();
    if (s_loader)
        s_loader(m_strDiagConfigPath);
}
