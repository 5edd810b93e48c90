#pragma once
// The real message boxes of the message service: QMessageBox on the user-interface thread.

namespace platform {

// Makes the message service show QMessageBoxes (called once at program start).
void InstallMessageBoxes();

} // namespace platform
