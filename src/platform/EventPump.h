#pragma once
// Waiting without blocking the user interface: a command that waits for its answer keeps handling the event
// queue (timers, key presses, socket notifications) until its condition holds or the time runs out.
#include <cstdint>
#include <functional>

#include <QObject>

namespace platform {

enum class PumpResult {
    Satisfied, // the condition held
    TimedOut,  // the time ran out first
    Busy,      // a pump was already running on this thread and nesting was refused
};

struct PumpOptions {
    // Called on every pass before the condition is checked. A wait that runs inside a socket's own read handler
    // never sees another readyRead, so it must read the socket itself here.
    std::function<void()> poll;
    // When false, a pump started while another one runs returns Busy at once.
    bool allowNested = true;
};

// Handles events until predicate() is true or timeoutMs pass on Clock::Current().
PumpResult PumpUntil(const std::function<bool()> &predicate, uint32_t timeoutMs,
                     const PumpOptions &options = PumpOptions());

// Depth of running pumps on the UI thread.
int PumpDepth();

// Runs fn later on obj's thread, in the order posted (the form of a posted window message).
template <typename Fn>
void PostCall(QObject *obj, Fn &&fn)
{
    QMetaObject::invokeMethod(obj, std::forward<Fn>(fn), Qt::QueuedConnection);
}

} // namespace platform
