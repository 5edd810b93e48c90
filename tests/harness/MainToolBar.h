#pragma once
// The main window's tool bar button of a command id, as a user clicks it: the action the bar holds for the id.
#include <QAction>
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

} // namespace testing_support
