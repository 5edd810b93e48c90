#pragma once
// Program-wide state of the offline view that outlives it.
#include <cstdint>

extern uint32_t g_nPageFirstRecord;     // store index of the record in the top row
extern uint32_t g_nOfflineRecordCount;  // records the view shows
extern int g_anOfflineColumnWidths[11]; // column widths kept when the view closes (stored in the configuration)
extern uint32_t g_bOfflineAbsoluteTime; // time mode kept while the view is closed (1 Absolute)
