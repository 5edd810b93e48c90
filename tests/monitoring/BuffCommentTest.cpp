// "Add Comment": at most 255 characters; OK returns the text, Esc returns nothing.
#include "monitor/ui/BuffComment.h"
#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "framework/HelpReachability.h"
#include "framework/OzmSFPMgr.h"
#include "platform/DesktopServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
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

// The save's question: OK hands over the text as typed, spaces and all; Esc hands over an empty comment.
TEST(BuffComment, TheQuestionGivesTheTypedTextOnOkAndNothingOnEscape)
{
    for (const bool ok : {true, false}) {
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<CBuffComment *>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto *edit = dlg->findChild<QLineEdit *>();
            ASSERT_NE(edit, nullptr);
            QTest::keyClicks(edit, QStringLiteral(" bench run 4 "));
            answered = true;
            if (ok)
                dlg->accept();
            else
                QTest::keyClick(dlg, Qt::Key_Escape);
        });
        QString comment = QStringLiteral("of the last file");
        EXPECT_EQ(AskBufferComment(&comment), ok);
        EXPECT_TRUE(answered);
        EXPECT_EQ(comment, ok ? QStringLiteral(" bench run 4 ") : QString()) << ok;
    }
}

// The help key opens the manual and leaves the dialog open with its text.
TEST(BuffComment, HelpKeyOpensTheManual)
{
    help::SetNetworkReachSource([] { return help::NetworkReach::Online; });
    QList<QUrl> opened;
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("https://manual.example/Tavorlin.pdf");
    CBuffComment dlg;
    dlg.show();
    auto *edit = dlg.findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("run 4"));
    QTest::keyClick(edit, Qt::Key_F1);
    platform::SetUrlOpener(nullptr);
    help::SetNetworkReachSource(nullptr);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://manual.example/Tavorlin.pdf"))});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("run 4"));
    EXPECT_FALSE(dlg.OnHelpInfo());
}

} // namespace
