// "Add Comment": at most 255 characters; OK returns the text, Esc returns nothing.
#include "monitoring/ui/BuffComment.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(BuffComment, TypingStopsAt255Characters)
{
    CBuffComment dlg;
    auto *edit = dlg.findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QString(300, QLatin1Char('x')));
    EXPECT_EQ(edit->text().size(), 255);
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.m_strComment.size(), 255);
}

TEST(BuffComment, EmptyOkAndEscape)
{
    CBuffComment ok;
    ok.accept();
    EXPECT_EQ(ok.result(), int(QDialog::Accepted));
    EXPECT_TRUE(ok.m_strComment.isEmpty());

    CBuffComment esc;
    esc.show();
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_EQ(esc.result(), int(QDialog::Rejected));
    EXPECT_TRUE(esc.m_strComment.isEmpty());
}

} // namespace
