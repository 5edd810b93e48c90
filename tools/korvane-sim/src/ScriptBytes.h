// Byte lists of script lines, shared by the script files.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "korvane_sim/Wire.h"

namespace ksim {

// Request/answer byte lists: hex bytes, "quoted ASCII", XX wildcards (patterns, when wild is given),
// $n request byte references (answers, when refs is given).
bool ParseScriptBytes(const std::vector<std::string>& t, size_t from, size_t to, Bytes& out, std::vector<bool>* wild,
                      std::vector<std::pair<size_t, size_t>>* refs);

}  // namespace ksim
