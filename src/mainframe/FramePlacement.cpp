#include "mainframe/FramePlacement.h"

#include <QStringList>

namespace frame_placement {

QRect DefaultRect()
{
    return QRect(QPoint(10, 10), QSize(490, 390));
}

QRect ParsePendingPlacement(const QString &text)
{
    if (text.isEmpty())
        return DefaultRect();
    // Fields are split on blanks, so every field width and a sign read the same.
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int v[4] = {};
    for (int i = 0; i < 4 && i < fields.size(); ++i) {
        bool ok = false;
        const int n = fields[i].toInt(&ok);
        v[i] = ok ? n : 0;
    }
    return PlacementRect(v[0], v[1], v[2], v[3], DefaultRect());
}

QRect PlacementRect(int64_t left, int64_t top, int64_t right, int64_t bottom, const QRect &fallback)
{
    // Window positions travel as 16-bit numbers; a placement beyond them was never a window's, and its width
    // and height need not even fit an int.
    constexpr int64_t kLimit = 32767;
    for (const int64_t v : {left, top, right, bottom})
        if (v < -kLimit || v > kLimit)
            return fallback;
    return QRect(QPoint(int(left), int(top)), QSize(int(right - left), int(bottom - top)));
}

} // namespace frame_placement
