#pragma once
// Return, Enter and Escape answer a message box or a dialog only when they were pressed while that window was
// open: the auto-repeat of a key held down (a press that began before the window opened, or a key held on in it)
// does nothing there, and neither does a separate press the user made before the window opened that the window
// system hands over only once it is up (two fast Returns while the program was busy opening the next window), nor
// that press's release. The window counts as open from when the program shows it, and, where the program takes
// its first activation later (busy filling it, or in a wait that holds input back), from then. So a key meant for
// one window never answers the next one. One filter on the application, which every box and dialog passes.
//
// When a press was made is told by the window system's own time on the event, in milliseconds of a clock of its own
// (32 bits, wrapping). The filter relates it to the program's clock by the smallest delay (arrival − time on the
// event) of the keys of the last few minutes: no event arrives before it was made, so that bound is the
// offset of the two clocks plus the shortest delivery. A press that carries no window-system time (0, an event the
// program made itself), or one that comes before any key has told the offset, goes through as before.
#include <cstdint>

namespace platform {

void InstallDialogKeyGate();

// The clock the filter reads: milliseconds that never go back. nullptr restores the program's monotonic clock.
// Changing it forgets what the filter had learnt of the window system's clock.
using DialogKeyClock = int64_t (*)();
void SetDialogKeyGateClock(DialogKeyClock clock);

} // namespace platform
