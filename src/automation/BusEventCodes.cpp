#include "automation/BusEventCodes.h"

#include <cstring>

namespace bus_events {

namespace {
// The listed events of each table in row order, one character each; OTHER and ANY follow them.
constexpr const char *kCodes[7] = {
    "ABCIFGHJKL",    // 82527
    "ABCDEHIJQPRS",  // SJA1000
    "ABCDEHIJQPRST", // SJA1000 fault tolerant
    "BACDEFG",       // HBCC
    "ABCDEFGH",      // DLC
    "EBqr",          // DCX
    "ABCDEF",        // LIN
};

int ListedRows(int table)
{
    return table >= 0 && table < 7 ? int(std::strlen(kCodes[table])) : -1;
}
} // namespace

int RowCount(int table)
{
    const int listed = ListedRows(table);
    return listed < 0 ? 0 : listed + 2;
}

uint8_t CodeOfRow(int table, int row)
{
    const int listed = ListedRows(table);
    return row >= 0 && row < listed ? uint8_t(kCodes[table][row]) : kOtherOrAnyCode;
}

int OtherRow(int table)
{
    return ListedRows(table);
}

int RowOfCode(int table, uint8_t code)
{
    for (int r = 0; r < ListedRows(table); ++r)
        if (uint8_t(kCodes[table][r]) == code)
            return r;
    return -1;
}

} // namespace bus_events
