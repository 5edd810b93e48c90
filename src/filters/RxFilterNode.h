#pragma once
// One entry of the software receive filter list that the receive filter table builds at OK and the device link
// and the playback filter check apply. The list ends in an empty spare node whose next pointer is null.
#include "automation/TriggerRecord.h"

#include <QString>

#include <cstdint>

struct RxFilterNode {
    QString Type;      // "Pass" or "Block"
    QString Protocol;  // "0" selects the 11-bit identifier test, any other text the 29-bit one
    QString FrameData; // identifier pattern (hex)
    QString MsgMsk;    // identifier care mask (hex)
    QString DataStr;   // 8 byte groups of two hex digits at characters 3i, 3i+1
    QString DataMsk;   // care masks in the same layout
    int kind = 0;      // 0 frame pattern, 1 engineering value
    EngValCondition EngVal; // the condition of a kind-1 entry (ChannelId 0 to 11)
    int channel = 0;   // logical channel - 1 (0..11)
    RxFilterNode *pNext = nullptr;
};

// The walking cursor over the list, shared by the receive road and the playback filter.
extern RxFilterNode *g_pRxFilterCursor;
// Bit i set: frames of logical index i that match no entry pass; clear: they are blocked (0x3F at start).
extern uint32_t g_dwRxFilterDefaultPassMask;
// Head of the software receive filter list (null or the first node; the list ends in a spare node).
extern RxFilterNode *g_pRxFilterHead;
// Deletes every node of the list and leaves the head null.
void FreeRxFilterList();
