#pragma once
// The oxygen-sensor layout (PID 0x13's or PID 0x1D's sensor names) a freeze frame's values are named by, for one
// answering ECU: what the ECU reported in its own answer to mode 02's supported-PID request (PID 00 naming PID 13
// or PID 1D), else what mode 01's supported PIDs gave it, else PID 0x1D's.
#include <cstdint>

struct DiagRequestNode;

namespace obdlayout {

// The layout an ECU reported in a supported-PID answer's PID 00 bitmap: 0x1D when PID 1D is supported, else
// 0x13 when PID 13 is, else 0 (none reported).
uint8_t LayoutOfBitmap(const uint8_t bitmap[4]);

// The layout of mode 02's latest supported-PID answer from the ECU answering on answerId (CAN identifier or
// J1850 header) among the requests sent before req on its channel; 0 when none of them holds a PID 00 bitmap of
// that ECU that names one.
uint8_t OwnFreezeFrameLayout(const DiagRequestNode *req, uint32_t answerId);

// The layout of a mode 02 value answer: its own (above), else mode 01's (on CAN by the request's ECU map, on
// J1850 by mode 01's record of the ECU), else 0x1D.
uint8_t FreezeFrameLayout(const DiagRequestNode *req, uint32_t answerId, uint32_t physicalRequestId, bool j1850);

} // namespace obdlayout
