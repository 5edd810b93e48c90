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

QString ShortenedCaptionPath(const QString &path, int limit, const QString &inserted)
{
    if (inserted.isEmpty() || path.size() <= limit)
        return ShortenedCaptionPath(path, limit);
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return (path.left(3) + inserted + (cut < 0 ? QString() : path.mid(cut + 1))).trimmed();
}
