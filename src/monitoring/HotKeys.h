#pragma once
// The hot-key callback: key presses become actions of the running system. Offline only "Ctrl B" works (it
// clears the buffer). Online: the key goes to the device program when program blocks are enabled, "Esc" stops
// monitoring, "P" pauses the scrolling monitor, "Ctrl T" is the key trigger of a frame-triggered capture, and
// every transmit-table row bound to the key is sent once or started / stopped periodically, "All Active" rows on
// every enabled channel.
#include <cstdint>

// The callback handed to the hot-key source at start-up.
void OnHotKey(const char *keyText, uint32_t keyCode);

extern uint32_t g_bHotKeyMessageOpen; // a "-channel is not initialized" box is open: keys are dropped
extern uint32_t g_bDbImportBusy;      // a database import runs: keys are dropped
