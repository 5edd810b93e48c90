// What a pump may deliver while a command runs: no deferred delete of an object under a handler (whatever level
// it was posted from), no user input unless the command's own modal window is up, and the held deletes carried
// out once the handler that pumped has returned.
#include "platform/Clock.h"
#include "platform/EventPump.h"

#include "KeyAnsweredWindows.h"
#include "QueuedKeyPress.h"

#include "platform/MessageService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Posts the delete of its target from inside an event it is sent: one level deeper than the code that sends
// it, as a menu closed with Qt::WA_DeleteOnClose does from its close event.
class DeeperPoster : public QObject {
public:
    explicit DeeperPoster(QObject *target) : m_target(target) {}
    void Post()
    {
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(this, &e);
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        m_target->deleteLater();
        return true;
    }

private:
    QObject *m_target;
};

// Runs handler from a running event loop (as the program's handlers run) and goes on until the loop has had
// one more pass after it, so that a delete posted for "after the handler" has had its chance.
void RunAsHandler(const std::function<void()> &handler)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        handler();
        // Posted after everything the handler left behind: it runs once those have been delivered.
        QMetaObject::invokeMethod(
            &loop, [&] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
}

// Runs a handler from an event sent to it (no event loop runs).
class SentHandler : public QObject {
public:
    explicit SentHandler(std::function<void()> handler) : m_handler(std::move(handler)) {}
    void Run()
    {
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(this, &e);
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        m_handler();
        return true;
    }

private:
    std::function<void()> m_handler;
};

struct PumpCase {
    const char *what;
    std::function<void()> pump;
};

const PumpCase kPumps[] = {
    {"one pass", [] { PumpPending(); }},
    {"a wait",
     [] {
         int passes = 0;
         PumpUntil([&] { return ++passes > 3; }, 100000);
     }},
    {"a nested wait",
     [] {
         PumpUntil(
             [] {
                 PumpPending();
                 return true;
             },
             100000);
     }},
};

TEST(EventPumpRules, QtAloneDeliversADeleteThatWasPostedDeeperThanTheHandler)
{
    // The fault the pump guards against, shown with Qt's own call: without the pump's hold the object goes
    // while its handler is still running.
    QPointer<QObject> victim = new QObject;
    bool aliveAfterPump = true;
    RunAsHandler([&] {
        DeeperPoster(victim).Post();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        aliveAfterPump = !victim.isNull();
    });
    EXPECT_FALSE(aliveAfterPump);
}

TEST(EventPumpRules, ADeleteThatWasPostedDeeperWaitsUntilTheHandlerHasReturned)
{
    for (const PumpCase &c : kPumps) {
        QPointer<QObject> victim = new QObject;
        bool aliveAfterPump = false;
        bool aliveAtHandlersEnd = false;
        RunAsHandler([&] {
            DeeperPoster(victim).Post();
            c.pump();
            aliveAfterPump = !victim.isNull();
            c.pump(); // a second pump in the same handler holds it as well
            aliveAtHandlersEnd = !victim.isNull();
        });
        EXPECT_TRUE(aliveAfterPump) << c.what;
        EXPECT_TRUE(aliveAtHandlersEnd) << c.what;
        EXPECT_TRUE(victim.isNull()) << c.what << ": deleted once the handler has returned";
        EXPECT_EQ(PumpDepth(), 0);
    }
}

TEST(EventPumpRules, ADeletePostedWhileNoLoopRanIsHeldByAPumpInsideAHandler)
{
    // Posted from the test's own level (no loop, no handler), then pumped from a handler that the test sends an
    // event to: Qt would deliver it there.
    QPointer<QObject> victim = new QObject;
    victim->deleteLater();
    bool aliveAfterPump = false;
    SentHandler handler([&] {
        PumpPending();
        aliveAfterPump = !victim.isNull();
    });
    handler.Run();
    EXPECT_TRUE(aliveAfterPump);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(victim.isNull());
}

TEST(EventPumpRules, AnObjectDeletedMeanwhileIsNotDeletedTwice)
{
    QObject parent;
    QPointer<QObject> child = new QObject(&parent);
    auto *other = new QObject;
    QPointer<QObject> otherGuard = other;
    RunAsHandler([&] {
        DeeperPoster(child).Post();
        DeeperPoster(other).Post();
        PumpPending();
        EXPECT_FALSE(child.isNull());
        delete child.data(); // gone before the held deletes are carried out
    });
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(otherGuard.isNull());
    EXPECT_TRUE(parent.children().isEmpty());
}

TEST(EventPumpRules, EverythingElseIsDeliveredAndADeleteOutsideAPumpIsQtsAsBefore)
{
    bool called = false;
    QObject receiver;
    RunAsHandler([&] {
        QMetaObject::invokeMethod(
            &receiver, [&] { called = true; }, Qt::QueuedConnection);
        PumpPending();
        EXPECT_TRUE(called);
    });
    // No pump: the loop carries out a delete as it always does.
    QPointer<QObject> plain = new QObject;
    RunAsHandler([&] { plain->deleteLater(); });
    EXPECT_TRUE(plain.isNull());
}

class KeyWindow : public QWindow {
public:
    int keys = 0;
    QEventLoop *quitOnKey = nullptr;

protected:
    void keyPressEvent(QKeyEvent *) override
    {
        ++keys;
        if (quitOnKey)
            quitOnKey->quit();
    }
};

TEST(EventPumpRules, UserInputWaitsUnlessTheCommandsModalWindowIsUp)
{
    KeyWindow window;
    window.resize(50, 50);
    window.show();
    window.requestActivate(); // keys go to the focus window
    QCoreApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusWindow(), &window);
    ASSERT_TRUE(testing_support::QueueKeyPress(&window, Qt::Key_M, QStringLiteral("m")));
    PumpPending();
    int passes = 0;
    PumpUntil([&] { return ++passes > 3; }, 100000);
    EXPECT_EQ(window.keys, 0) << "a key press reached a window during a command";

    // The loop that follows the command delivers it at once, with nothing else to wake it (the timer only
    // bounds a failing wait).
    QEventLoop loop;
    window.quitOnKey = &loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    window.quitOnKey = nullptr;
    EXPECT_EQ(window.keys, 1) << "the key that waited was not delivered after the command";

    ASSERT_TRUE(testing_support::QueueKeyPress(&window, Qt::Key_N, QStringLiteral("n")));
    PumpOptions modal;
    modal.modalWindowShown = true;
    PumpPending(modal);
    EXPECT_EQ(window.keys, 2) << "a pump with the command's modal window up lets input through";
}

// A key held by a pump goes to the window it was pressed in, or nowhere. A window system that picks a key's window
// when it hands the key over (X11: the focus window then) would give it to a modal box opened after the pump, which
// has the focus by then: taken from the queue before the box opens, the key does not reach the box, and the window
// the box blocks drops it. Without such a box the key reaches the line edit it was typed into.
TEST(EventPumpRules, AHeldKeyNeverReachesAWindowOpenedAfterThePump)
{
    QWidget main;
    auto *edit = new QLineEdit(&main);
    main.resize(120, 60);
    main.show();
    QApplication::setActiveWindow(&main);
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    struct Case {
        const char *name;
        bool take; // taken from the queue, as before a message box
        bool boxAfter;
    };
    for (const Case c : {Case{"a box opened after the pump", true, true}, Case{"taken, no box", true, false},
                         Case{"left queued, no box", false, false}}) {
        SCOPED_TRACE(c.name);
        const bool boxAfter = c.boxAfter;
        edit->clear();
        ASSERT_TRUE(testing_support::QueueKeyPress(nullptr, Qt::Key_X, QStringLiteral("x")));
        int passes = 0;
        PumpUntil([&] { return ++passes > 2; }, 100000);
        EXPECT_EQ(edit->text(), QString()) << "the key was delivered during the command";
        QDialog box(&main);
        auto *boxEdit = new QLineEdit(&box);
        (new QVBoxLayout(&box))->addWidget(boxEdit);
        if (c.take)
            TakeHeldInput(); // as a message box does before it opens
        if (boxAfter) {
            box.setModal(true);
            ASSERT_TRUE(testing_support::SetSynchronousWindowSystemEvents(true));
            box.show();
            testing_support::SetSynchronousWindowSystemEvents(false);
            boxEdit->setFocus();
            ASSERT_EQ(QApplication::activeModalWidget(), &box);
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxEdit->text(), QString()) << "a key pressed before the box opened reached it";
        EXPECT_EQ(edit->text(), boxAfter ? QString() : QStringLiteral("x"));
        box.hide();
        QApplication::setActiveWindow(&main);
        edit->setFocus();
        QCoreApplication::processEvents();
    }
}

// The pumps of the program's commands: a device wait (it reads the socket itself on each pass), a buffer file's
// progress (one pass), a wait inside another, one that refuses nesting, and one with the command's own modal
// window up (a progress dialog), which holds no input.
struct HoldingPump {
    const char *what;
    bool holds;
    std::function<void()> run;
};

const HoldingPump kHoldingPumps[] = {
    {"one pass", true, [] { PumpPending(); }},
    {"a wait", true,
     [] {
         int passes = 0;
         PumpUntil([&] { return ++passes > 3; }, 100000);
     }},
    {"a wait that polls", true,
     [] {
         int polls = 0;
         PumpOptions o;
         o.poll = [&] { ++polls; };
         PumpUntil([&] { return polls > 3; }, 100000, o);
     }},
    {"a nested wait", true,
     [] {
         PumpUntil(
             [] {
                 PumpPending();
                 return true;
             },
             100000);
     }},
    {"a wait that refuses nesting", true,
     [] {
         int passes = 0;
         PumpOptions o;
         o.allowNested = false;
         PumpUntil([&] { return ++passes > 2; }, 100000, o);
     }},
    {"the command's modal window up", false,
     [] {
         PumpOptions o;
         o.modalWindowShown = true;
         PumpPending(o);
     }},
};

// A box shown after a command's pump while a posted call waits that opens a modal window of its own: the box is up
// before the call runs, the call's window opens over it (a box with nothing to choose waits until the box has been
// answered) and each takes the key the user presses for it, through the window system's queue. A key pressed during
// the command reaches neither.
TEST(EventPumpRules, AWindowThatAPostedCallOpensWhileHeldInputIsTakenTakesItsOwnKey)
{
    QWidget main;
    auto *edit = new QLineEdit(&main);
    main.resize(120, 60);
    main.show();
    for (const HoldingPump &pump : kHoldingPumps) {
        for (const bool dialog : {false, true}) {
            SCOPED_TRACE(testing::Message() << pump.what << (dialog ? ", a posted dialog" : ", a posted box"));
            QApplication::setActiveWindow(&main);
            edit->setFocus();
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), edit);
            edit->clear();
            ASSERT_TRUE(testing_support::QueueKeyPress(nullptr, Qt::Key_X, QStringLiteral("x")));
            pump.run();
            int postedAnswer = 0;
            int dialogResult = -1;
            QString typedInDialog = QStringLiteral("none");
            PostCall(&main, [&] {
                if (!dialog) {
                    postedAnswer = MessageService::Show(QStringLiteral("posted box"), MsgOk);
                    return;
                }
                QDialog d(&main);
                d.setWindowTitle(QStringLiteral("posted dialog"));
                auto *dialogEdit = new QLineEdit(&d);
                (new QVBoxLayout(&d))->addWidget(dialogEdit);
                d.setModal(true);
                dialogResult = d.exec();
                typedInDialog = dialogEdit->text();
            });
            int answer = 0;
            QStringList seen;
            {
                testing_support::KeyAnsweredWindows keys([](const QString &text) {
                    return text == QStringLiteral("posted dialog") ? Qt::Key_Escape : Qt::Key_Return;
                });
                answer = MessageService::Show(QStringLiteral("asked"), MsgYesNo);
                seen = keys.Seen();
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(answer, AnswerYes) << "the box was not answered by its key";
            if (dialog) {
                // The take runs the call once the box is up, so the dialog waits for input first; without a take
                // the box's own loop runs it.
                const QStringList order = pump.holds
                                              ? QStringList{QStringLiteral("posted dialog"), QStringLiteral("asked")}
                                              : QStringList{QStringLiteral("asked"), QStringLiteral("posted dialog")};
                EXPECT_EQ(seen, order);
                EXPECT_EQ(dialogResult, int(QDialog::Rejected));
            } else {
                EXPECT_EQ(seen, (QStringList{QStringLiteral("asked"), QStringLiteral("posted box")}));
                EXPECT_EQ(postedAnswer, AnswerOk);
            }
            // Held, the key went to the window the box blocked, which dropped it; let through, it was typed.
            EXPECT_EQ(edit->text(), pump.holds ? QString() : QStringLiteral("x"));
        }
    }
}

// A posted call that opens a box while held input is taken with no box of its own (the take's own pass delivers
// it): that box takes its key; the held key, handed over while the box blocked the window it was typed in, is
// dropped and reaches neither.
TEST(EventPumpRules, ABoxThatOpensDuringTheTakeTakesItsOwnKey)
{
    QWidget main;
    auto *edit = new QLineEdit(&main);
    main.resize(120, 60);
    main.show();
    QApplication::setActiveWindow(&main);
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    ASSERT_TRUE(testing_support::QueueKeyPress(nullptr, Qt::Key_Y, QStringLiteral("y")));
    PumpPending();
    int answer = 0;
    QStringList seen;
    {
        testing_support::KeyAnsweredWindows keys([](const QString &) { return Qt::Key_Escape; });
        PostCall(&main, [&] { answer = MessageService::Show(QStringLiteral("opened in the take"), MsgYesNo); });
        TakeHeldInput();
        seen = keys.Seen();
    }
    EXPECT_EQ(seen, QStringList{QStringLiteral("opened in the take")});
    EXPECT_EQ(answer, AnswerNo) << "the box did not take its key";
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), QString());
}

TEST(EventPumpRules, APassIsOnePollAndNoPauseAndAHeldConditionDeliversNothing)
{
    FakeClock clock(100);
    Clock::Install(&clock);
    int polls = 0;
    PumpOptions counted;
    counted.poll = [&] { ++polls; };
    PumpPending(counted);
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(clock.tickMs(), 100u) << "a single pass paused";

    bool delivered = false;
    QObject target;
    PostCall(&target, [&] { delivered = true; });
    EXPECT_EQ(PumpUntil([] { return true; }, 1000), PumpResult::Satisfied);
    EXPECT_FALSE(delivered) << "a wait whose condition held ran the queue";
    // A wait is given its whole time, to the millisecond.
    EXPECT_EQ(PumpUntil([] { return false; }, 7), PumpResult::TimedOut);
    EXPECT_EQ(clock.tickMs(), 107u);
    Clock::Install(nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered);
}

TEST(EventPumpRules, NestingIsRefusedOnlyInsideAnotherPump)
{
    PumpOptions refuse;
    refuse.allowNested = false;
    EXPECT_EQ(PumpUntil([] { return true; }, 100, refuse), PumpResult::Satisfied);
    PumpResult inner = PumpResult::Satisfied;
    PumpUntil(
        [&] {
            inner = PumpUntil([] { return true; }, 100, refuse);
            return true;
        },
        100);
    EXPECT_EQ(inner, PumpResult::Busy);
}

} // namespace
