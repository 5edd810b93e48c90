#pragma once
// Return, Enter and Escape answer a message box or a dialog only when they were pressed while that window was
// open: the auto-repeat of a key held down (a press that began before the window opened, or a key held on in it)
// does nothing there, so that a key meant for one window never answers the next one. One filter on the
// application, which every box and dialog of the program passes.
namespace platform {

void InstallDialogKeyGate();

} // namespace platform
