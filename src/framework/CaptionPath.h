#pragma once
// The path of a file as captions and lists show it when it is too long: its first three characters, "..", the
// separator and the file's name.
#include <QString>

// A path of at most limit characters is shown whole; a longer one as its first three characters, ".." and the
// path's own separator ('/' for the program's paths, '\' for one a file of the older program stored), then the
// text after its last separator of either kind (nothing when it has none). Blanks at both ends are removed.
QString ShortenedCaptionPath(const QString &path, int limit);

// The same with an inserted text in place of ".." and the separator when the path is longer than limit; without an
// inserted text, the form above.
QString ShortenedCaptionPath(const QString &path, int limit, const QString &inserted);
