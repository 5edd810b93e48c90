#pragma once
// The diagnostic request list as the device link uses it: every frame of the active diagnostic channel goes to
// OnDiagFrame, and USDT errors mark the frame records of the last request. The diagnostic services implement the
// list; the device link only holds the pointer of the diagnostic globals.
#include <cstdint>

struct DiagFrameRecord {
    uint32_t nIdentifier = 0;
    uint32_t bFirstNegativeResponse = 0;
    uint8_t nUsdtErrorBits = 0; // bit 0 time-out, bit 1 sequence error
    DiagFrameRecord *pNext = nullptr;
};

struct DiagRequestNode {
    uint32_t nRequestId = 0;
    uint32_t bWaitingForEcho = 0;
    uint32_t bDone = 0;
    uint32_t bTimedOut = 0;
    DiagFrameRecord *pRequestFrames = nullptr;
    DiagFrameRecord *pResponseFrames = nullptr;
};

class CDiagRequestList {
public:
    virtual ~CDiagRequestList() = default;
    virtual void OnDiagFrame(uint8_t logicalChannel, uint32_t timeStamp, uint32_t identifier, uint8_t length,
                             uint8_t *data, uint32_t frameFlags) = 0;
    // The last request, or null.
    virtual DiagRequestNode *GetLast() = 0;
};
