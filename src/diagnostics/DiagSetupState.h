#pragma once
// The diagnostic setup dialog's open flag, which the hot keys test.
#include <cstdint>

extern uint32_t g_bDiagSetupOpen; // 1 while the setup dialog is open
