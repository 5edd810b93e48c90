#pragma once
// The diagnostic setup dialog's open flag, which the hot keys test, and the restart of the hot keys' USDT
// registration that the dialog's OK and Monitoring Start run.
#include <cstdint>

extern uint32_t g_bDiagSetupOpen; // 1 while the setup dialog is open

// The hot keys' USDT registration starts again: the 0x7DF flag recomputed from the functional identifiers and,
// when asked (Monitoring Start always; the setup dialog's OK only while monitoring runs), the three registration
// words cleared.
void ResetHotKeyUsdtRegistration(bool clearRegistrationWords = true);
