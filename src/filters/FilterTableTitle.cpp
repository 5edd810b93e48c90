#include "filters/FilterTableTitle.h"

#include "framework/CaptionPath.h"
#include "platform/ResString.h"

#include <algorithm>

namespace filters {

QString ShortenDatabasePath(const QString &path, int limit, const QString &inserted)
{
    return ShortenedCaptionPath(path, limit, inserted);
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
