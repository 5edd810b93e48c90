// The import progress dialog: ends asked for before it shows, cancel requests, a worker's progress and question.
#include "database/ui/ProgressDbDlg.h"
#include "app/TavorlinApp.h"
#include "platform/MessageService.h"

#include "QueuedKeyPress.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

using testing_support::Messages;

namespace {

// Runs fn on the dialog's thread and waits for it (from the worker).
template <typename Fn>
void OnDialogThread(CProgressDbDlg &dlg, Fn fn)
{
    QMetaObject::invokeMethod(&dlg, fn, Qt::BlockingQueuedConnection);
}

class ProgressDbDlgTest : public ::testing::Test {
protected:
    void SetUp() override { TheApp().m_bCancelRequested = 0; }
    void TearDown() override { TheApp().m_bCancelRequested = 0; }
};

TEST_F(ProgressDbDlgTest, AnEndBeforeTheDialogShowsStillEndsItsLoop)
{
    for (const bool succeeded : {true, false}) {
        SCOPED_TRACE(succeeded);
        CProgressDbDlg dlg;
        dlg.BeginRun();
        std::thread worker([&dlg, succeeded] { dlg.End(succeeded); });
        worker.join();
        // Whether the queued end is met while the dialog is still hidden or only once its loop runs, it ends it.
        if (!succeeded)
            QCoreApplication::processEvents();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.exec(), succeeded ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dlg.m_nEndMode, succeeded ? 1 : 2);
        EXPECT_FALSE(dlg.HasWindow());
    }
}

TEST_F(ProgressDbDlgTest, AnEndOfAnEarlierRunDoesNotEndTheNext)
{
    CProgressDbDlg dlg;
    dlg.End(false);
    QCoreApplication::processEvents(); // kept while hidden
    bool shownDuringWork = false;
    const int result = dlg.RunPass([&] {
        OnDialogThread(dlg, [&] { shownDuringWork = dlg.isVisible(); });
        dlg.End(true);
    });
    EXPECT_TRUE(shownDuringWork);
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(ProgressDbDlgTest, CancelEscAndCloseOnlyRaiseTheRequest)
{
    CProgressDbDlg dlg;
    bool stillUp = false;
    uint32_t flagAfterTwo = 0;
    uint32_t flagAfterEsc = 0;
    const int result = dlg.RunPass([&] {
        OnDialogThread(dlg, [&] {
            QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
            QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
            flagAfterTwo = TheApp().m_bCancelRequested;
            TheApp().m_bCancelRequested = 0;
            QTest::keyClick(&dlg, Qt::Key_Escape);
            flagAfterEsc = TheApp().m_bCancelRequested;
            dlg.close();
            stillUp = dlg.isVisible();
        });
        dlg.End(true);
    });
    EXPECT_EQ(flagAfterTwo, 1u);
    EXPECT_EQ(flagAfterEsc, 1u);
    EXPECT_EQ(TheApp().m_bCancelRequested, 1u);
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(result, QDialog::Accepted); // the worker's end, not the cancel, closed it
}

TEST_F(ProgressDbDlgTest, TheWorkersProgressAndQuestionReachTheDialog)
{
    CProgressDbDlg dlg;
    Messages().QueueAnswer(platform::AnswerNo);
    int answer = -1;
    int value = -1;
    int maximum = -1;
    QString status;
    QString caption;
    const int result = dlg.RunPass([&] {
        IImportProgress &p = dlg;
        p.SetRange(0, 16);
        p.SetStep(1);
        p.SetPos(0);
        p.StepIt();
        p.StepIt();
        p.SetCaption(QStringLiteral("LDF File Conversion..."));
        p.SetStatus(QStringLiteral("Building Tavorlin database..."));
        EXPECT_EQ(p.Pos(), 2);
        answer = platform::MessageService::ShowId(63778, platform::MsgYesNo | platform::MsgIconQuestion);
        OnDialogThread(dlg, [&] {
            value = dlg.Progress()->value();
            maximum = dlg.Progress()->maximum();
            status = dlg.Status()->text();
            caption = dlg.windowTitle();
        });
        EXPECT_TRUE(p.HasWindow()); // the dialog's loop ran the call above, so it is up
        p.End(false);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(answer, platform::AnswerNo);
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(maximum, 16);
    EXPECT_EQ(status, "Building Tavorlin database...");
    EXPECT_EQ(caption, "LDF File Conversion...");
}

// Keys pressed and the close box used while the worker runs, through the window system's queue: Return and Enter
// are no Cancel (a key still held from the dialog before, or pressed by habit, must not stop a run unasked), while
// Escape and the close box raise the request at once, each while the worker goes on.
TEST_F(ProgressDbDlgTest, ReturnIsNoCancelWhileEscapeAndTheCloseBoxAre)
{
    struct Case {
        const char *what;
        int key; // 0: the close box
        uint32_t cancel;
    } cases[] = {
        {"Return", Qt::Key_Return, 0}, {"Enter", Qt::Key_Enter, 0}, {"Escape", Qt::Key_Escape, 1}, {"close box", 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TheApp().m_bCancelRequested = 0;
        CProgressDbDlg dlg;
        // Whether the window took the key or the close request.
        struct Seen : QObject {
            int events = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::KeyPress || e->type() == QEvent::Close)
                    ++events;
                return false;
            }
        } seen;
        uint32_t cancelWhileRunning = 2;
        const int result = dlg.RunPass([&] {
            OnDialogThread(dlg, [&] {
                dlg.windowHandle()->installEventFilter(&seen);
                if (c.key == 0)
                    EXPECT_TRUE(testing_support::QueueCloseRequest(dlg.windowHandle()));
                else
                    EXPECT_TRUE(testing_support::QueueKeyPress(
                        dlg.windowHandle(), c.key, c.key == Qt::Key_Escape ? QStringLiteral("\x1b") : QStringLiteral("\r")));
            });
            // The worker goes on until the dialog's window has had the key.
            for (bool had = false; !had;)
                OnDialogThread(dlg, [&] { had = seen.events > 0; });
            OnDialogThread(dlg, [&] {
                QCoreApplication::sendPostedEvents();
                cancelWhileRunning = TheApp().m_bCancelRequested;
            });
            dlg.End(true);
        });
        EXPECT_EQ(cancelWhileRunning, c.cancel);
        EXPECT_EQ(result, QDialog::Accepted); // the worker's end closed it, whatever the key
        EXPECT_FALSE(dlg.CancelButton()->isDefault());
    }
}

TEST_F(ProgressDbDlgTest, AWorkerThatEndsWithoutAWordEndsTheDialogAsFailed)
{
    CProgressDbDlg dlg;
    EXPECT_EQ(dlg.RunPass([] {}), QDialog::Rejected);
    EXPECT_EQ(dlg.m_nEndMode, 2);
}

} // namespace
