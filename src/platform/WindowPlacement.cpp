#include "platform/WindowPlacement.h"

#include <climits>
#include <cstdint>

#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace platform {

WindowPlacement WindowPlacement::Of(const QWidget *w)
{
    WindowPlacement p;
    if (!w)
        return p;
    const QRect g = w->isWindow() ? w->normalGeometry() : w->geometry();
    const QRect r = g.isValid() ? g : w->frameGeometry();
    // Saved rectangles carry an exclusive right and bottom edge.
    p.normal = QRect(QPoint(r.left(), r.top()), QSize(r.width(), r.height()));
    if (w->isMinimized())
        p.show = ShowState::Minimized;
    else if (w->isMaximized())
        p.show = ShowState::Maximized;
    else if (w->isHidden())
        p.show = ShowState::Hidden;
    else
        p.show = ShowState::Normal;
    return p;
}

void WindowPlacement::ApplyTo(QWidget *w) const
{
    if (!w)
        return;
    if (normal.isValid())
        w->setGeometry(normal);
    switch (show) {
    case ShowState::Minimized: w->showMinimized(); break;
    case ShowState::Maximized: w->showMaximized(); break;
    case ShowState::Hidden: w->hide(); break;
    case ShowState::Normal: w->showNormal(); break;
    }
}

QString WindowPlacement::ToText() const
{
    const int right = normal.left() + normal.width();
    const int bottom = normal.top() + normal.height();
    return QString::asprintf("%04d %04d %04d %04d", normal.left(), normal.top(), right, bottom);
}

bool WindowPlacement::FromText(const QString &text)
{
    const QStringList parts = text.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return false;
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
