#pragma once
// The program's table of 140 named colours (the colour combo boxes of the data view configuration): each entry a
// colour, red in the low byte, and its name.
#include "platform/Colour.h"

#include <array>

namespace framework {

constexpr int kNamedColourCount = 140;

struct NamedColour {
    platform::ColorRef colour;
    char name[32];
};

// Built once, before any window exists; never changes.
const std::array<NamedColour, kNamedColourCount> &NamedColours();

} // namespace framework
