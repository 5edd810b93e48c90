/*
 * Drives the timers, the replaceable clock and the nested event pump against the real Qt event
 * loop. Timers are set on a local host and then delivered either by pumping events or by a direct
 * Fire, which needs no waiting. Tests about elapsed time install a FakeClock, which is
 * process-wide state: each installs its own before the calls that read it and puts nullptr back
 * before that clock goes out of scope.
 */
#include "platform/TimerHost.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

TEST(TimerHost, SetTimerRestartsAndKillOfUnknownIdIsNoOp)
{
    TimerHost host;
    host.SetTimer(7, 100);
    // Setting a running id again replaces its interval and adds no second timer, so 250 is read
    // back and one timer is active.
    host.SetTimer(7, 250);
    EXPECT_TRUE(host.IsTimerActive(7));
    EXPECT_EQ(host.TimerInterval(7), 250);
    EXPECT_EQ(host.ActiveTimers().size(), 1);
    EXPECT_FALSE(host.KillTimer(99));
    EXPECT_TRUE(host.KillTimer(7));
    EXPECT_FALSE(host.IsTimerActive(7));
    // A negative interval runs as none at all.
    host.SetTimer(8, -40);
    EXPECT_EQ(host.TimerInterval(8), 0);
}

// A killed timer is heard of no more, while one set beside it goes on.
TEST(TimerHost, AKilledTimerNeverFires)
{
    TimerHost host;
    QList<unsigned> heard;
    QObject::connect(&host, &TimerHost::timeout, [&](unsigned id) { heard.append(id); });
    host.SetTimer(4, 0);
    host.SetTimer(6, 0);
    ASSERT_TRUE(host.KillTimer(4));
    PumpUntil([&] { return heard.contains(6); }, 1000);
    // Timer 6 may be heard before a leftover event of timer 4, so a few more passes give a wrongly
    // surviving one the chance to show.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(heard.contains(4));
    EXPECT_TRUE(heard.contains(6));
    host.KillAllTimers();
}

TEST(TimerHost, FireUsesProcedureElseOnTimer)
{
    TimerHost host;
    QList<unsigned> viaProc, viaSignal;
    QObject::connect(&host, &TimerHost::timeout, [&](unsigned id) { viaSignal.append(id); });
    host.SetTimer(1, 1000, [&](unsigned id) { viaProc.append(id); });
    host.SetTimer(2, 1000);
    // The event loop never runs here, so the 1000 ms intervals play no part and each delivery
    // comes from Fire alone.
    host.Fire(1);
    host.Fire(2);
    host.Fire(3); // not running: still reaches OnTimer, as a direct call does
    EXPECT_EQ(viaProc, QList<unsigned>({1}));
    EXPECT_EQ(viaSignal, QList<unsigned>({2, 3}));
}

// A timer has run out once its interval has passed on the program's clock since it was set or delivered, whether or
// not the event loop has delivered it yet.
TEST(TimerHost, HasRunOutWhenItsIntervalPassedOnTheProgramsClock)
{
    struct Case {
        const char *what;
        std::function<void(TimerHost &, FakeClock &)> step;
        bool runOut;
    };
    const std::vector<Case> cases = {
        {"just set", [](TimerHost &, FakeClock &) {}, false},
        {"one short of its interval", [](TimerHost &, FakeClock &c) { c.advance(499); }, false},
        {"its interval passed", [](TimerHost &, FakeClock &c) { c.advance(500); }, true},
        {"long past", [](TimerHost &, FakeClock &c) { c.advance(100000); }, true},
        {"delivered: it counts afresh",
         [](TimerHost &h, FakeClock &c) {
             // 1099 ms pass in all, but only 499 since the delivery at 600, one short of the
             // interval.
             c.advance(600);
             h.Fire(9);
             c.advance(499);
         },
         false},
        {"set again: it counts afresh",
         [](TimerHost &h, FakeClock &c) {
             c.advance(600);
             h.SetTimer(9, 500);
             c.advance(100);
         },
         false},
        {"killed", [](TimerHost &h, FakeClock &c) {
             c.advance(600);
             h.KillTimer(9);
         },
         false},
        {"across the clock's wrap", [](TimerHost &, FakeClock &c) { c.advance(500); }, true},
    };
    for (const Case &k : cases) {
        // The wrap case is picked by its label, so the two strings must stay equal. From
        // 0xFFFFFF00, 500 ms later the 32-bit tick reads 244, and only an unsigned difference
        // still gives 500.
        FakeClock clock(std::string(k.what) == "across the clock's wrap" ? 0xFFFFFF00u : 1000u);
        Clock::Install(&clock);
        TimerHost host;
        host.SetTimer(9, 500, [](unsigned) {});
        k.step(host, clock);
        EXPECT_EQ(host.HasRunOut(9), k.runOut) << k.what;
        EXPECT_FALSE(host.HasRunOut(10)) << k.what << ": a timer that was never set";
        Clock::Install(nullptr);
    }
}

TEST(TimerHost, ProcedureMayKillItsOwnTimer)
{
    TimerHost host;
    int fired = 0;
    // The procedure removes the timer it is being called for, so the host must cope with its entry
    // going away during the call.
    host.SetTimer(5, 0, [&](unsigned id) {
        ++fired;
        host.KillTimer(id);
    });
    PumpUntil([&] { return fired > 0; }, 1000);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(host.IsTimerActive(5));
}

TEST(EventPump, SatisfiedByQueuedCallAndTimesOutOnFakeClock)
{
    bool flag = false;
    QObject target;
    PostCall(&target, [&] { flag = true; });
    EXPECT_EQ(PumpUntil([&] { return flag; }, 2000), PumpResult::Satisfied);

    FakeClock clock(0xFFFFFFF0u); // the wait must survive the tick counter's wrap
    Clock::Install(&clock);
    // The condition never holds and the test never advances the clock, so time has to move during
    // the wait itself.
    EXPECT_EQ(PumpUntil([] { return false; }, 2000), PumpResult::TimedOut);
    // The subtraction is cut to 32 bits: after 2000 ms the tick reads 1984, and 1984 minus
    // 0xFFFFFFF0 gives 2000 again.
    EXPECT_GE(uint32_t(clock.tickMs() - 0xFFFFFFF0u), 2000u);
    Clock::Install(nullptr);
}

TEST(EventPump, PollRunsEveryPassAndNestingCanBeRefused)
{
    FakeClock clock;
    Clock::Install(&clock);
    int polls = 0;
    PumpOptions opts;
    opts.poll = [&] { ++polls; };
    EXPECT_EQ(PumpUntil([&] { return polls >= 3; }, 100, opts), PumpResult::Satisfied);
    // Exactly 3 shows one poll per pass and none after the condition holds.
    EXPECT_EQ(polls, 3);

    PumpResult inner = PumpResult::Satisfied;
    PumpOptions refuse;
    refuse.allowNested = false;
    // The inner pump runs inside the outer one's condition. Its own condition is already true, yet
    // Busy comes back, so the refusal takes precedence.
    EXPECT_EQ(PumpUntil(
                  [&] {
                      inner = PumpUntil([] { return true; }, 100, refuse);
                      return true;
                  },
                  100),
              PumpResult::Satisfied);
    EXPECT_EQ(inner, PumpResult::Busy);
    // The refused call must leave the depth balanced too, or later pumps that refuse nesting would
    // find it busy.
    EXPECT_EQ(PumpDepth(), 0);
    Clock::Install(nullptr);
}
