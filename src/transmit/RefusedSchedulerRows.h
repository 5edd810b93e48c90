#pragma once
// Rows of the transmit frame table whose device scheduler the device refused to start: the device link's start
// answer comes after the start call has returned, so the rows are stopped when the refusal arrives.
#include <cstdint>

namespace tft {

// Stops every running row on one channel that holds the scheduler (bSchedulerActive 0, nSchedulerId -1) and writes
// an Information line for each; returns how many rows were stopped.
int StopRowsOfRefusedScheduler(uint32_t schedulerId, uint32_t status);

} // namespace tft
