/*
 * Tests an import's source and target files before a pass runs. RefuseImportTarget applies the
 * target tests in a fixed order and is the one function here that shows messages; the others just
 * answer.
 */
#include "database/ImportChecks.h"

#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/WriteTarget.h"

#include <QFile>
#include <QFileInfo>

using platform::MessageService;

bool IsEmptyImportSource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == 0;
}

bool IsTemplateDatabaseName(const QString &fileName)
{
    for (const QString &name : COzmGlobalsMgr::GetInstance()->m_astrEmbIdDbNames) {
        if (fileName.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IsDatabaseInUse(const QString &targetPath, const QString &databaseInUse)
{
    // An empty path means no database is in use.
    if (databaseInUse.isEmpty())
        return false;
    // The same file by any name (a link, "sub/../"), and also a name that differs from it in letter case only.
    return platform::SameFile(targetPath, databaseInUse) || targetPath.compare(databaseInUse, Qt::CaseInsensitive) == 0;
}

bool RefuseImportTarget(const QString &targetPath, const QString &databaseInUse)
{
    if (IsDatabaseInUse(targetPath, databaseInUse)) {
        MessageService::ShowId(63657);
        return true;
    }
    // Only the file name counts, so a template's name is refused in any folder.
    if (IsTemplateDatabaseName(QFileInfo(targetPath).fileName())) {
        MessageService::ShowId(63286);
        return true;
    }
    // The suffix follows the last dot: "a.b.mdb" passes, "a.mdb.bak" does not.
    if (QFileInfo(targetPath).suffix().toUpper() != QLatin1String("MDB")) {
        MessageService::ShowId(63308);
        return true;
    }
    return false;
}
