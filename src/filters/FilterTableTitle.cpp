#include "filters/FilterTableTitle.h"

#include "framework/CaptionPath.h"
#include "platform/ResString.h"

#include <algorithm>

namespace filters {

QString ShortenDatabasePath(const QString &path, int limit, const QString &inserted)
{
    if (inserted.isEmpty() || path.size() <= limit)
        return ShortenedCaptionPath(path, limit);
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return (path.left(3) + inserted + (cut < 0 ? QString() : path.mid(cut + 1))).trimmed();
}

QString FilterTableTitle(const QString &databasePath, const QString &tableFile, bool *namesDatabase)
{
    using platform::ResString;
    const QString db = ShortenDatabasePath(databasePath);
    if (namesDatabase)
        *namesDatabase = !db.isEmpty();
    if (db.isEmpty())
        return tableFile.isEmpty() ? ResString(98) : ResString(99) + tableFile + ResString(42004);
    return ResString(100) + db + (tableFile.isEmpty() ? ResString(125) : ResString(126) + tableFile + ResString(42004));
}

} // namespace filters
