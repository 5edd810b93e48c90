#pragma once
// The File menu's first item chosen as a user does it with the keys: Alt+F opens the menu with its first item
// current, Return chooses it; both go through the window system's queue.
#include "QueuedKeyPress.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

namespace testing_support {

// Opens file by Alt+F in frame, expects first to be current, chooses it by Return and handles events until
// answered() holds (a few passes at most), then hides the menu. A failed step fails the running test.
inline void ChooseFirstFileItemByKeys(QWidget *frame, QMenu *file, QAction *first,
                                      const std::function<bool()> &answered)
{
    frame->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QueueKeyPress(frame->windowHandle(), Qt::Key_F, QStringLiteral("f"), Qt::AltModifier));
    for (int i = 0; i < 5 && !file->isVisible(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(file->isVisible()) << "Alt+F opened no File menu";
    EXPECT_EQ(file->activeAction(), first);
    ASSERT_NE(file->windowHandle(), nullptr);
    ASSERT_TRUE(QueueKeyPress(file->windowHandle(), Qt::Key_Return, QStringLiteral("\r")));
    for (int i = 0; i < 5 && !answered(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(file->isVisible()) << "the chosen item closes its menu";
    file->hide();
}

} // namespace testing_support
