#pragma once
// State of the User Configured Scheduler's run on the device: the device-side schedulers made from the lead-in
// and loop sequences, and which of them runs now (the main frame's scheduler-sequence step advances it).
#include <cstdint>
#include <vector>

struct UcsSchedulerSequence {
    // One entry per created scheduler, holding the id the device interface assigned; empty while none exist.
    std::vector<uint32_t> anSchedulerIds;
    uint32_t nLeadInSchedulers = 0; // N1
    uint32_t nLoopSchedulers = 0;   // N2
    uint32_t nCurrentIndex = 0;
    uint32_t nCreatedCount = 0;
};

// Most messages one scheduler batch holds.
constexpr uint32_t kUcsBatchLimit = 32;
