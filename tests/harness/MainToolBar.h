#pragma once
// The main window's tool bar button of a command id, as a user clicks it: the action the bar holds for the id.
#include <QAction>
#include <QPointF>
#include <QToolBar>
#include <QWidget>

#include <cstdint>

namespace testing_support {

inline QAction *MainToolBarAction(QWidget *frame, uint32_t id)
{
    auto *bar = frame->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    if (bar == nullptr)
        return nullptr;
    for (QAction *a : bar->actions())
        if (a->data().toUInt() == id)
            return a;
    return nullptr;
}

// The middle of the tool bar button of a command id in the main window's own coordinates (where a click on it
// lands), or (-1, -1) when the bar shows no button for it.
inline QPointF MainToolBarButtonPoint(QWidget *frame, uint32_t id)
{
    auto *bar = frame->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QAction *action = MainToolBarAction(frame, id);
    QWidget *button = bar != nullptr && action != nullptr ? bar->widgetForAction(action) : nullptr;
    if (button == nullptr || !button->isVisible())
        return QPointF(-1, -1);
    return QPointF(button->mapTo(frame->window(), button->rect().center()));
}

} // namespace testing_support
