#pragma once
// The one-byte codes of the bus events that an event trigger can wait for, row by row beside the event names of
// the data store's bus-event tables (the table of a card type comes from COzmGlobalsMgr::BusEventTableOfCard).
// Each table ends with the rows OTHER (a code typed by the user) and ANY (every event); both store 0xFF.
#include <cstdint>

namespace bus_events {

constexpr uint8_t kOtherOrAnyCode = 0xFF;

// Rows of table t (0 to 6), OTHER and ANY included; 0 for a table that does not exist.
int RowCount(int table);
// The code of row r of table t: the event's character code, 0xFF for OTHER and ANY and rows that do not exist.
uint8_t CodeOfRow(int table, int row);
// The OTHER row of table t (ANY follows it); -1 for a table that does not exist.
int OtherRow(int table);
// The row of table t whose event has the code; -1 when none has (OTHER and ANY have no code).
int RowOfCode(int table, uint8_t code);

} // namespace bus_events
