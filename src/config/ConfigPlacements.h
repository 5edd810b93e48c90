#pragma once
// The saved placement record of the configuration file and the placement a child frame keeps and applies.
#include "framework/OzmGlobalsTypes.h"
#include "platform/WindowPlacement.h"

// The frame's placement: the record's normal rectangle and show command (2 minimised, 3 maximised, else normal).
platform::WindowPlacement FramePlacementOf(const SavedPlacement &sp);
// The frame's normal rectangle and show command laid into the record; its other fields stay, a record that
// was never filled gets the length of a filled one.
void StoreFramePlacement(SavedPlacement *sp, const platform::WindowPlacement &wp);
