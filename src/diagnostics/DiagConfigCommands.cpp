// Diagnostics > Save and Load Diagnostic Configuration.
#include "diagnostics/DiagConfigCommands.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/FileChooser.h"
#include "app/TavorlinAppCore.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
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

// The base file's bytes; false when it is missing or cannot be read.
bool ReadBaseFile(const QString &source, QByteArray *bytes)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    *bytes = in.readAll();
    return in.error() == QFileDevice::NoError;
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
    SaveDiagnosticConfiguration();
}

bool CTavorlinAppCore::SaveDiagnosticConfiguration()
{
    FileRequest req;
    req.bOpen = false;
    req.strDefaultExtension = QStringLiteral("cfg");
    // The dialog offers the file the setup was loaded from or last saved to, else the configuration's name.
    req.strFileName = !m_strDiagConfigPath.trimmed().isEmpty() ? m_strDiagConfigPath
                      : m_strConfigName.isEmpty()               ? QString()
                                                                : m_strConfigName + QStringLiteral(".cfg");
    req.nFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    req.strFilter = Filter();
    req.strTitle = platform::ResString(63813);
    req.strStartFolder = m_strLastFolder;
    FileAnswer answer;
    // Cancel changes nothing: the file the setup came from stays named.
    if (!ChooseFile(req, &answer) || answer.strPathName.isEmpty())
        return false;
    QString path = answer.strPathName;
    if (path.right(4).compare(QLatin1String(".CFG"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".CFG");
    // A FIFO, a device node or a folder takes no configuration: refused before any name changes.
    if (!platform::MayWriteTarget(path)) {
        platform::MessageService::ShowId(63814, platform::MsgOk);
        return false;
    }
    // A file that could not be written leaves the names as they were: the setup is still that of its earlier file.
    const QString earlierPath = m_strDiagConfigPath;
    const QString earlierConfigName = m_strConfigName;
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
    // The base file's copy and every writer's sections make one file, written once when all of it is there: a
    // failed write leaves the file as it was and the changes still marked. Without a base file the file at the
    // path is kept (the writers add their sections to it, or make it), and the missing file is told.
    QByteArray base;
    const bool haveBase = ReadBaseFile(DiagConfigBaseFilePath(), &base);
    if (!haveBase)
        platform::MessageService::ShowId(63814, platform::MsgOk);
    std::optional<platform::ProfileWriteBatch> batch;
    if (haveBase)
        batch.emplace(m_strDiagConfigPath, base);
    else
        batch.emplace(m_strDiagConfigPath);
    for (const DiagConfigWriter &w : Writers())
        w(m_strDiagConfigPath);
    // The failure is told by the save itself (the file could not be written).
    if (!batch->Commit()) {
        m_strDiagConfigPath = earlierPath;
        m_strConfigName = earlierConfigName;
        return false;
    }
    // The copy of a read-only base file is the user's to change.
    if (haveBase)
        QFile::setPermissions(m_strDiagConfigPath, QFile::permissions(m_strDiagConfigPath) | QFileDevice::WriteOwner);
    m_bDiagConfigChanged = 0;
    return true;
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
