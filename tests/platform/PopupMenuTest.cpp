// A context menu popped up through PopupMenu: chosen with the mouse or the keyboard, in the menu itself or in a
// sub-menu, the menu outlives its action's handler whatever that handler lets the event queue do (a plain
// processEvents as Qt offers it, a nested modal dialog), and goes once the handling is over; a dismissed or
// closed menu goes too, and a menu borrowed as a sub-menu stays.
#include "platform/ui/PopupMenu.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

struct HandlerCase {
    const char *what;
    std::function<void()> pumps;
};

const HandlerCase kHandlers[] = {
    {"processEvents", [] { QCoreApplication::processEvents(); }},
    {"processEvents without input", [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }},
    {"a nested modal dialog",
     [] {
         QDialog dialog;
         QTimer::singleShot(0, &dialog, &QDialog::accept);
         dialog.exec();
     }},
};

struct Observed {
    int runs = 0;
    bool aliveAfterPump = false;
};

// A menu of two actions and a sub-menu of one; every action pumps events and then notes whether the menu lives.
QMenu *MakeMenu(QWidget *parent, QPointer<QMenu> &guard, const std::function<void()> &pumps, Observed &seen)
{
    auto *menu = new QMenu(parent);
    // What a builder may have set: the helper must not honour it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    guard = menu;
    const auto handler = [&guard, pumps, &seen] {
        ++seen.runs;
        // Twice: a delete posted by the first pass would be carried out by the second.
        pumps();
        pumps();
        seen.aliveAfterPump = !guard.isNull();
    };
    menu->addAction(QStringLiteral("First"), handler);
    menu->addAction(QStringLiteral("Second"), handler);
    QMenu *sub = menu->addMenu(QStringLiteral("More"));
    sub->addAction(QStringLiteral("Inner"), handler);
    return menu;
}

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(200, 200);
        host.show();
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QWidget host;
};

TEST_F(PopupMenuTest, AChosenActionsHandlerRunsWithTheMenuAliveAndTheMenuGoesAfterwards)
{
    for (const HandlerCase &c : kHandlers) {
        QPointer<QMenu> guard;
        Observed seen;
        QMenu *menu = MakeMenu(&host, guard, c.pumps, seen);
        platform::PopupMenu(menu, host.mapToGlobal(QPoint(10, 10)));
        ASSERT_EQ(QApplication::activePopupWidget(), menu) << c.what;
        QAction *second = menu->actions()[1];
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(second).center());
        EXPECT_EQ(seen.runs, 1) << c.what;
        EXPECT_TRUE(seen.aliveAfterPump) << c.what << ": the menu was destroyed under its handler";
        ASSERT_FALSE(guard.isNull()) << c.what;
        EXPECT_FALSE(menu->isVisible()) << c.what;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << c.what << ": the menu stayed";
    }
}

TEST_F(PopupMenuTest, TheKeyboardAndASubMenuChooseUnderTheSameRule)
{
    for (const HandlerCase &c : kHandlers) {
        {
            QPointer<QMenu> guard;
            Observed seen;
            QMenu *menu = MakeMenu(&host, guard, c.pumps, seen);
            platform::PopupMenu(menu, host.mapToGlobal(QPoint(10, 10)));
            menu->setActiveAction(menu->actions()[0]);
            QTest::keyClick(menu, Qt::Key_Return);
            EXPECT_EQ(seen.runs, 1) << c.what;
            EXPECT_TRUE(seen.aliveAfterPump) << c.what << " (keyboard)";
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(guard.isNull()) << c.what << " (keyboard)";
        }
        {
            QPointer<QMenu> guard;
            Observed seen;
            QMenu *menu = MakeMenu(&host, guard, c.pumps, seen);
            platform::PopupMenu(menu, host.mapToGlobal(QPoint(10, 10)));
            QMenu *sub = menu->actions()[2]->menu();
            menu->setActiveAction(menu->actions()[2]);
            QTest::keyClick(menu, Qt::Key_Right); // opens the sub-menu as the pointer would
            ASSERT_EQ(QApplication::activePopupWidget(), sub) << c.what;
            QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(sub->actions()[0]).center());
            EXPECT_EQ(seen.runs, 1) << c.what;
            EXPECT_TRUE(seen.aliveAfterPump) << c.what << " (sub-menu)";
            EXPECT_FALSE(menu->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(guard.isNull()) << c.what << " (sub-menu)";
        }
    }
}

TEST_F(PopupMenuTest, ADismissedOrClosedMenuGoesAndABorrowedSubMenuStays)
{
    QMenu borrowed; // a menu of the main window that a context menu shows as its sub-menu
    borrowed.addAction(QStringLiteral("Kept"));
    {
        QPointer<QMenu> guard = new QMenu(&host);
        guard->addAction(QStringLiteral("One"));
        guard->addMenu(&borrowed);
        platform::PopupMenu(guard, host.mapToGlobal(QPoint(10, 10)));
        QTest::keyClick(guard, Qt::Key_Escape);
        EXPECT_FALSE(guard.isNull()) << "deleted inside its own key handling";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
    {
        QPointer<QMenu> guard = new QMenu(&host);
        guard->addAction(QStringLiteral("One"));
        platform::PopupMenu(guard, host.mapToGlobal(QPoint(10, 10)));
        guard->close();
        // From the event loop: the posted check, then the delete.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
    EXPECT_EQ(borrowed.actions().size(), 1);
    EXPECT_FALSE(borrowed.testAttribute(Qt::WA_DeleteOnClose));
}

} // namespace
