// Small helpers the ECU's service files share.
#pragma once

#include <string>

#include "korvane_sim/Wire.h"

namespace ksim {

constexpr uint64_t kMs = 1000;  // the engine's timers count microseconds

inline Bytes Neg(uint8_t sid, uint8_t nrc) { return {0x7F, sid, nrc}; }

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace ksim
