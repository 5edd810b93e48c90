#pragma once
// Waiting without blocking the user interface. Every place that lets the event queue run while a command is under
// way (a wait for the device's answer, the progress of a buffer file, an import or a refresh, the start-up's
// connection check) goes through PumpUntil, which decides what may be delivered meanwhile:
//
// - Timers, posted calls, paint and socket notifications (Qt's glib event dispatcher, the one of Linux desktops,
//   has no way to hold socket notifications back, so no pump offers it).
// - No user input (mouse, keys, wheel, touch): Qt keeps it queued until the command is over, so the user cannot
//   start a second command inside the first (Monitoring Start during the start-up's connection check, a second
//   save from the scrolling monitor). Only a pump whose caller has shown a modal window of its own for the
//   command (a progress dialog with a Cancel button) lets input through, and Qt's modality then sends it to that
//   window alone.
// - Held input goes to the window it was pressed in, or nowhere. A window system may pick a queued key's window
//   only when it hands the key over (X11: the focus window then), so a message box opened after a pump would get
//   the keys pressed during it. A box is shown first and then TakeHeldInput takes them out of the queue (no
//   shortcut fires) and posts each to the window it was queued for, except those queued for the box itself,
//   which are dropped: the window the box blocks drops the rest, as it drops any input while blocked. Nothing a
//   pass over the queue delivers runs before the box is up, so a posted call, a timer or a socket that opens a
//   window of its own meanwhile opens it over the box, and such a window receives its own input while the take
//   goes on (it takes what was held back for it in turn). Without a box, the loop after the pump delivers held
//   input as it was queued.
// - No deferred deletes. Qt's own rule is not enough: processEvents() withholds a deleteLater() posted at the
//   pump's level or a shallower one, but delivers one that was posted deeper (inside an event that a handler was
//   sent, as a menu with Qt::WA_DeleteOnClose posts its own from the close event it gets) or posted while no event
//   loop and no handler ran. Such a delete would destroy an object whose handler is on the stack under the pump.
//   The pump therefore holds every deferred delete it meets, and when the outermost pump returns it posts them
//   again as one deleteLater() from its caller's level, which Qt carries out only after that caller's handler has
//   returned.
// - A wait the user may end (a wait for the device's answer, up to its time-out) does not leave the input in the
//   window system's queue: it takes and keeps every input that reaches a window shown before the wait, as a take
//   does, so that the window system's own close request (the title bar's close) and Escape in a dialog are seen.
//   Either one is kept with the rest and ends the wait at once; every later wait of that kind ends at once too,
//   until an event loop with no pump running waits for events again, so that a sequence of commands ends at its
//   next wait instead of waiting through each. The close (or Escape) and the input after it reach their window
//   once no pump runs and no modal window blocks it: the close question is not asked inside the command, nor over
//   a box the command shows after the wait.
#include <cstdint>
#include <functional>

#include <QObject>

class QWindow;

namespace platform {

enum class PumpResult {
    Satisfied, // the condition held
    TimedOut,  // the time ran out first
    Busy,      // a pump was already running on this thread and nesting was refused
    Interrupted, // the user closed a window shown before the wait, or pressed Escape in such a dialog
};

struct PumpOptions {
    // Called on every pass before the condition is checked. A wait that runs inside a socket's own read handler
    // never sees another readyRead, so it must read the socket itself here.
    std::function<void()> poll;
    // When false, a pump started while another one runs returns Busy at once.
    bool allowNested = true;
    // True when the caller has shown a modal window of its own for the command: user input is delivered, and
    // Qt's modality keeps it to that window.
    bool modalWindowShown = false;
    // True for a wait the user may end by closing a window or by Escape in a dialog (see above). Ignored when
    // modalWindowShown is true.
    bool endOnUserClose = false;
};

// Handles events until predicate() is true or timeoutMs pass on Clock::Current().
PumpResult PumpUntil(const std::function<bool()> &predicate, uint32_t timeoutMs,
                     const PumpOptions &options = PumpOptions());

// One pass over the events that are waiting, under PumpUntil's rules.
void PumpPending(const PumpOptions &options = PumpOptions());

// Depth of running pumps on the UI thread.
int PumpDepth();

// True from the user's close or Escape that ended a wait until an event loop with no pump running waits for
// events again: a wait with endOnUserClose ends at once meanwhile.
bool UserCloseInForce();

// Once a modal window the user did not ask for (a message box) is shown, before it takes input: the input that
// pumps held back since the last call is taken out of the window system's queue and posted to the windows it was
// queued for (kept while a holding pump still runs, until the last one has ended), that of `opened` dropped; one
// pass over the waiting events. Input for a window that was not shown yet when the take began is not taken.
// Nothing at all when no pump has held input back since, unless another take is running (a window opened by an
// event of that take's pass).
void TakeHeldInput(QWindow *opened = nullptr);

// Runs fn later on obj's thread, in the order posted (the form of a posted window message).
template <typename Fn>
void PostCall(QObject *obj, Fn &&fn)
{
    QMetaObject::invokeMethod(obj, std::forward<Fn>(fn), Qt::QueuedConnection);
}

} // namespace platform
