#pragma once
// The window system's close request for a window that a modal window blocks. Qt drops such a request before any
// event reaches the program (the title bar's close of the main window while a progress dialog or a box is up), so
// a close the user gave during a command would never be answered. The keeper sees each close request as the
// window system hands it over; one for a blocked window is offered to `keep`, which takes it (true) to hand it on
// once the window is free again, or leaves it to Qt (false).
#include <functional>

class QWindow;

namespace platform {

// Installed once per program; a later call changes what is asked.
void KeepBlockedCloses(std::function<bool(QWindow *closed)> keep);

} // namespace platform
