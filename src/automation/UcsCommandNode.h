#pragma once
// The compiled run-time form of a User Configured Scheduler script: two doubly linked lists of output entries,
// a lead-in that runs once and a loop that repeats. The wait lines are folded into the entries' wait times.
#include <QByteArray>
#include <QString>

#include <cstdint>

// The frame an output entry sends; refreshed from the transmit frame table row at every start.
struct UcsOutputFrame {
    QString strFrameId;   // identifier text (hex)
    QString strData;      // data text (hex byte pairs)
    int32_t nChannel = 0; // logical channel 1..12; 0 = every enabled channel
    int32_t nDataCount = 0;
    uint32_t nFlags = 0;
};

struct UcsCommandNode {
    int32_t nTftLine = 0; // 1-based row of the transmit frame list
    UcsOutputFrame Frame;
    uint32_t nRepeatCount = 0;
    uint32_t nWaitMs = 0;     // sum of the wait lines before the entry: the scheduler message's delay
    uint32_t nIntervalMs = 0; // between repeats
    UcsCommandNode *pPrev = nullptr;
    UcsCommandNode *pNext = nullptr;
};

// The bytes of the hex pairs of a data text ("01 A2" or "01A2"); characters that are not hex digits separate
// pairs, a lone last digit counts as one byte.
QByteArray ParseHexDataText(const QString &dataText);

// The two run-time sequences of the program-wide User Configured Scheduler.
struct UcsRunSequences {
    UcsCommandNode *pLeadInHead = nullptr;
    uint32_t nLeadInCount = 0;
    UcsCommandNode *pLoopHead = nullptr;
    uint32_t nLoopCount = 0;
};

// The User Configured Scheduler's compiled sequences (owned by the scheduler dialog's object).
UcsRunSequences &UcsSequences();
// Deletes every step of both sequences and zeroes their counts.
void FreeUcsSequences();
// Deletes a step and every step after it.
void FreeUcsSteps(UcsCommandNode *first);
