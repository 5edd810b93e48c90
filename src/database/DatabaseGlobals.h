#pragma once
// Program-wide flags of the signal databases.
#include <cstdint>

extern uint32_t g_bDbPresent;     // 1 while a signal database is available
extern uint32_t g_bDefaultDbOpen; // cleared when the default database is (re)opened
