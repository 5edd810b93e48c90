/*
 * Checks message boxes that a scripted responder answers in place of a user, and the lookup of
 * string resources by id. The message tests prepare or reach the responder through Messages(),
 * call MessageService::Show and compare the answer and the recorded request. A call from another
 * thread is answered only while the UI thread runs its events.
 */
#include "PumpUntil.h"
#include "TestMain.h"

#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageService, ScriptedResponderRecordsAndAnswersFromQueueThenFirstButton)
{
    auto &m = testing_support::Messages();
    m.QueueAnswer(AnswerNo);
    EXPECT_EQ(MessageService::Show("Save?", MsgYesNoCancel | MsgIconQuestion), AnswerNo);
    EXPECT_EQ(MessageService::Show("Again?", MsgYesNoCancel), AnswerYes);
    m.SetFallback(AnswerCancel);
    EXPECT_EQ(MessageService::Show("Third", MsgOkCancel), AnswerCancel);
    EXPECT_EQ(MessageService::Show("Only ok", MsgOk), AnswerOk); // fallback not offered
    ASSERT_EQ(m.Count(), 4);
    EXPECT_EQ(m.Requests()[0].flags, unsigned(MsgYesNoCancel | MsgIconQuestion));
    EXPECT_EQ(m.Texts().first(), "Save?");
}

TEST(MessageService, CallFromWorkerThreadRunsOnUiThread)
{
    auto &m = testing_support::Messages();
    int answer = 0;
    QThread *worker = QThread::create([&] { answer = MessageService::Show("from worker", MsgRetryCancel); });
    worker->start();
    // Pumping has to come before wait(): blocking here first would leave the worker's call
    // unanswered.
    EXPECT_TRUE(testing_support::PumpUntil([&] { return worker->isFinished(); }, "the worker's message box"));
    worker->wait();
    delete worker;
    // Retry is the first button; a fallback of AnswerCancel still set from another test would be
    // offered here and change the answer.
    EXPECT_EQ(answer, AnswerRetry);
    EXPECT_EQ(m.LastText(), "from worker");
}

TEST(ResString, TableHasNoDuplicateIdsAndUnknownIdIsEmpty)
{
    EXPECT_TRUE(DuplicateResStringIds().isEmpty()) << DuplicateResStringIds().size();
    EXPECT_TRUE(ResString(4000000000u).isEmpty());
    EXPECT_FALSE(HasResString(4000000000u));
}
