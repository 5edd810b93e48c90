#pragma once
// The signals of one parameter map into the bit layout grid, read through the slot's shared record sets of
// ParameterMapDetails, Parameters and DataTypes with bound values. A map row outside start byte 0..9 or start bit
// 0..7, or without its Parameters row, gets no cell; a signal without its DataTypes row gets an empty data type. A
// later map row at the same start position replaces the earlier one. The record-set layer's exceptions reach the
// caller.
#include "database/BitLayoutGrid.h"

#include <cstdint>

// Places the map's signals (the grid's used flags are not cleared first) and leaves the map set filtered on the map
// at its first row. Returns how many rows were placed; 0 when the slot has no record sets.
int LoadSignalGrid(int slot, int32_t mapId, BitLayoutGrid &grid);
