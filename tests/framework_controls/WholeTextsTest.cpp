// Texts at fixed places are widened up to the next control beside them; a control above or below is no limit.
#include "framework/ui/controls/WholeTexts.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

TEST(WholeTexts, ALabelIsWidenedUpToTheControlBesideIt)
{
    struct Case {
        int siblingLeft;
        int siblingTop;
        int width; // the label's width after the widening
    };
    // The label covers the rows 10 to 29; the control on its right (20 rows high) starts at x 100, two pixels
    // kept free before it; the parent ends at x 399. 0: the whole text. A control that starts left of the label
    // (here one that covers its top-left corner, as a panel behind it would) is no limit: only a group box is.
    for (const Case &c : {Case{100, 29, 100 - 2 - 10 + 1}, Case{100, -9, 100 - 2 - 10 + 1}, Case{100, 30, 0},
                          Case{100, -10, 0}, Case{5, 5, 0}}) {
        QWidget parent;
        parent.resize(400, 100);
        auto *label = new QLabel(QStringLiteral("A caption much longer than its place in this dialog"), &parent);
        label->setGeometry(10, 10, 40, 20);
        auto *beside = new QWidget(&parent);
        beside->setGeometry(c.siblingLeft, c.siblingTop, 50, 20);
        const int whole = label->sizeHint().width();
        ASSERT_GT(whole, 100);
        framework::WidenCutTexts(&parent);
        EXPECT_EQ(label->width(), c.width != 0 ? c.width : std::min(whole, 400 - 10)) << c.siblingLeft << ' ' << c.siblingTop;
        EXPECT_EQ(label->height(), 20);
    }
}
