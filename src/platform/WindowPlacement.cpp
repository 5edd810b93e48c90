/*
 * Turns the restored rectangle into a line of four numbers and back; the show state is not part of
 * the text.
 */
#include "platform/WindowPlacement.h"

#include <climits>
#include <cstdint>

#include <QRegularExpression>
#include <QStringList>

namespace platform {

QString WindowPlacement::ToText() const
{
    // QRect::right() is the last column inside, so the exclusive edge is summed: left 10 and width
    // 100 give 110, not 109.
    const int right = normal.left() + normal.width();
    const int bottom = normal.top() + normal.height();
    return QString::asprintf("%04d %04d %04d %04d", normal.left(), normal.top(), right, bottom);
}

bool WindowPlacement::FromText(const QString &text)
{
    const QStringList parts = text.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return false;
    // Collected here first, so that normal changes only once all four pass.
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok)
            return false;
    }
    // The width and height must fit an int too.
    if (v[2] < v[0] || v[3] < v[1] || int64_t(v[2]) - v[0] > INT_MAX || int64_t(v[3]) - v[1] > INT_MAX)
        return false;
    normal = QRect(QPoint(v[0], v[1]), QSize(v[2] - v[0], v[3] - v[1]));
    return true;
}

} // namespace platform
