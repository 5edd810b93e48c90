// The byte fields and the right-click edits ignore the right button; the left button still places the cursor.
#include "TestMain.h"

#include "framework/ui/controls/ValidateEdit.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {
template <class Edit>
void CheckButtons(const char *name)
{
    Edit edit;
    edit.setText(QStringLiteral("ABCD"));
    edit.resize(200, 30);
    edit.show();
    edit.setCursorPosition(4);
    const QPoint start(2, edit.height() / 2);
    QTest::mousePress(&edit, Qt::RightButton, Qt::NoModifier, start);
    QTest::mouseRelease(&edit, Qt::RightButton, Qt::NoModifier, start);
    EXPECT_EQ(edit.cursorPosition(), 4) << name;
    QTest::mousePress(&edit, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseRelease(&edit, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(edit.cursorPosition(), 0) << name;
}
} // namespace

TEST(EditRightButton, OnlyTheLeftButtonPlacesTheCursor)
{
    CheckButtons<CValidateEdit>("CValidateEdit");
    CheckButtons<CRclickHandleEdit>("CRclickHandleEdit");
}
