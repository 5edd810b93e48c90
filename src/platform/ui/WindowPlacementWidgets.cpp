// The placement read from and applied to a window: the widget half of WindowPlacement.
#include "platform/WindowPlacement.h"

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

} // namespace platform
