#pragma once
// Display > LIN Emulation View: opens the LIN emulation view, or brings its frame forward when it is open.
void ShowLinEmulationView();
