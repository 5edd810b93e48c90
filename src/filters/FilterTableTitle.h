#pragma once
// The title of the receive filter table: "Filter Table - [DB = <database or None>] - [FT = <file or None>]".
// The shortening of a long database path is shared with the other dialogs whose titles name a channel's database.
#include <QString>

namespace filters {

// A path of more than limit characters becomes its first three characters, the inserted text and the text after
// its last separator ('/' or '\'; nothing without one); a shorter path stays whole. Without an inserted text the
// path's own separator follows "..". Blanks at both ends are removed.
QString ShortenDatabasePath(const QString &path, int limit = 70, const QString &inserted = QString());

// The title for the database path of the shown channel (empty: none) and the filter table file (empty: none).
// *namesDatabase is set to whether the title names a database (the shortened path is not empty).
QString FilterTableTitle(const QString &databasePath, const QString &tableFile, bool *namesDatabase);

} // namespace filters
