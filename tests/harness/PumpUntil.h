#pragma once
// Waiting in a test for what the test itself set in motion (the simulator's script, a posted call, a socket): the
// Qt event loop runs until a condition on an observable state holds. The bound is a safety net for a broken test,
// never a time-out that a test may count on: reaching it fails the running test at the line that waited and says
// what it waited for.
#include <QElapsedTimer>

#include <functional>
#include <source_location>

namespace testing_support {

// Real milliseconds after which a wait of a test is taken to be broken: a loaded machine running the sanitizer
// build reaches every situation of the suite far sooner.
constexpr int kSafetyBoundMs = 60000;

// Handles Qt events, giving the processor to the other threads between passes, until pred holds; true when it
// held. When the bound is reached first the running test fails with a message that names what.
bool PumpUntil(const std::function<bool()> &pred, const char *what = "the condition of the test",
               std::source_location where = std::source_location::current());

// Runs an event loop that waits for events, as the program's own loop does once a command is over (so the event
// dispatcher's aboutToBlock comes), until done() holds, then a few more passes show that nothing came twice; false
// when the bound of real time was reached first.
bool IdleLoopUntil(const std::function<bool()> &done);

// Watches the real time a fake clock spends in waits that only an event may end (time stands still while the
// program waits for an answer). Once a stretch without progress passes the bound, the running test fails (once,
// naming the clock and its situation) and Expired() stays true, so that the clock lets the wait run out and the
// test ends instead of hanging.
class StuckWaitWatch {
public:
    explicit StuckWaitWatch(const char *clockName, int boundMs = kSafetyBoundMs);
    // One pass of a wait that time may not end: yields the processor briefly; true once the bound has been
    // passed (the test has failed then).
    bool Poll();
    // Time moved on: a new stretch begins.
    void Progress() { m_bRunning = false; }
    bool Expired() const { return m_bExpired; }

private:
    const char *m_clockName;
    int m_boundMs;
    bool m_bRunning = false;
    bool m_bExpired = false;
    QElapsedTimer m_stretch;
};

} // namespace testing_support
