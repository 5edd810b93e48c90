#pragma once
// Identifiers of the main window's timers that the application core's procedures serve.
#include <QString>

#include <cstdint>

enum : unsigned {
    TIMER_TRIGGER_TIMEOUT_FIRST = 135, // 135 + trigger index
    TIMER_START_GUARD = 250,
    TIMER_BUFFER_LEVEL = 5500,
    TIMER_BLM_REQUEST = 6666,
    TIMER_UCS_START = 9215,
};

// The fill-level text of the status bar ("%4.1f %c" with '%'), and the percentage it shows.
QString FormatBufferLevel(uint32_t index, uint32_t capacity, float *percent = nullptr);
