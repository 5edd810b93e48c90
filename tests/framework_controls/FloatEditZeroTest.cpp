// The number edits take the digit zero like any other digit.
#include "TestMain.h"

#include "framework/ui/controls/FloatEdit.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(FloatEditZero, ZeroIsTypedLikeTheOtherDigits)
{
    CFloatEdit edit;
    edit.SetInputOptions(true, false, false);
    edit.show();
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("1009"));
    EXPECT_EQ(edit.text(), QStringLiteral("1009"));
}
