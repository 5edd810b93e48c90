// The title of a monitor view's frame outside a child frame of the main window: the kind's base text.
#include "mainframe/TavorlinDoc.h"
#include "framework/ui/ViewFrameTitle.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <gtest/gtest.h>

TEST(ViewFrameTitle, AViewOutsideAChildFrameGivesItsParentTheKindsBaseText)
{
    const struct {
        uint32_t kind;
    } cases[] = {{1}, {3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_FALSE(CTavorlinDoc::TitleBase(c.kind).isEmpty());
        QMdiSubWindow plain;
        auto *view = new QWidget;
        plain.setWidget(view);
        plain.setWindowTitle(QStringLiteral("before"));
        RetitleViewFrame(view, c.kind);
        EXPECT_EQ(plain.windowTitle(), CTavorlinDoc::TitleBase(c.kind));
    }
    // Without a parent, or without a view, nothing is titled.
    QWidget alone;
    RetitleViewFrame(&alone, 1);
    RetitleViewFrame(nullptr, 1);
    EXPECT_TRUE(alone.windowTitle().isEmpty());
}
