#pragma once
// Where a window stands: its normal (restored) rectangle and whether it is shown normal, minimised or maximised.
// Child frames keep one across close and reopen and write it into the configuration.
#include <QRect>
#include <QString>

class QWidget;

namespace platform {

enum class ShowState { Normal = 1, Minimized = 2, Maximized = 3, Hidden = 0 };

struct WindowPlacement {
    QRect normal; // left, top, right, bottom as the saved texts give them
    ShowState show = ShowState::Normal;

    bool operator==(const WindowPlacement &o) const { return normal == o.normal && show == o.show; }

    // Reads the placement of a top-level window or an MDI child (its frame rectangle in the parent).
    static WindowPlacement Of(const QWidget *w);
    // Applies it: geometry first, then the show state.
    void ApplyTo(QWidget *w) const;

    // "%04d %04d %04d %04d" of left, top, right, bottom (right and bottom exclusive, as saved).
    QString ToText() const;
    // Parses four whole numbers separated by blanks; false (and the placement unchanged) on anything else.
    bool FromText(const QString &text);
};

} // namespace platform
