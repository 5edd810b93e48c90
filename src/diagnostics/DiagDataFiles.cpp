#include "diagnostics/DiagDataFiles.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList ShippedDiagnosticDataFiles()
{
    const CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    return {d->m_strIsoDiagInputIni, d->m_strIsoDiagErrorsIni, d->m_strIsoDiagConfigIni, d->m_strIsoDiagConfig1Ini,
            d->m_strDiagInputIni,
            d->m_strDiagErrorsIni};
}

QStringList InstallDiagnosticDataFiles()
{
    QStringList failed;
    for (const QString &name : ShippedDiagnosticDataFiles()) {
        const QString path = DiagIniPath(name);
        // Any file of that name stays as it is: it may hold the user's own tables.
        if (QFileInfo::exists(path))
            continue;
        QFile shipped(QStringLiteral(":/diagnostics/") + name);
        if (!shipped.open(QIODevice::ReadOnly)) {
            failed << name;
            continue;
        }
        const QByteArray bytes = shipped.readAll();
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!platform::SaveFileBytes(path, bytes))
            failed << name;
    }
    return failed;
}
