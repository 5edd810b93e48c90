#pragma once
// What the advanced CAN dialog and its bit-timing search hand to each other and leave for the rest of the
// program: the texts the search starts from, the slot of the channel whose dialog is open and whether a
// hardware configuration was accepted.
#include <QString>

#include <cstdint>

extern QString g_strAdvCanBitRate;  // the advanced dialog's bit-rate box text
extern QString g_strAdvCanBtr0;     // its current BTR0, two upper-case hexadecimal digits
extern QString g_strAdvCanBtr1;     // its current BTR1, the same
extern uint32_t g_nAdvancedCanSlot; // slot (channel 1 → 2, 2 → 1, 3 → 0, n → n - 1) of the open dialog's channel
extern uint32_t
    g_bHardwareConfigured; // 1 after the advanced CAN dialog's OK or a configuration load, 0 after its Cancel
