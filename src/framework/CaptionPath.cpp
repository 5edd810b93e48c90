#include "framework/CaptionPath.h"

#include <algorithm>

QString ShortenedCaptionPath(const QString &path, int limit)
{
    if (path.size() <= limit)
        return path.trimmed();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype backslash = path.lastIndexOf(QLatin1Char('\\'));
    const qsizetype cut = std::max(slash, backslash);
    const QLatin1Char separator(backslash > slash ? '\\' : '/');
    return (path.left(3) + QStringLiteral("..") + separator + (cut < 0 ? QString() : path.mid(cut + 1))).trimmed();
}
