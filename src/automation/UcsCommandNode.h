#pragma once
// A User Configured Scheduler command and a step of its compiled form. The compiler builds one command per script
// line, then follows the jumps into two doubly linked step lists, a sequence that runs once and a loop that repeats;
// the wait lines are folded into the steps' wait times.
#include <QByteArray>
#include <QString>

#include <cstdint>

// The frame an output sends; refreshed from the transmit frame table row at every start.
struct UcsFrameRecord {
    QString strId;        // identifier text (hex)
    QString strData;      // data text (hex byte pairs)
    int32_t nChannel = 0; // logical channel 1..12; 0 = every enabled channel
    int32_t nDataCount = 0;
    uint32_t dwFlags = 0;
};

struct UcsCommandNode {
    uint32_t nCommand = 0;    // command list: 'o' output, 'w' wait, 'j' jump, 'e' end; steps: 0
    int32_t nNumber = 0;      // command list: the number jumps name; steps: 1-based position in the list
    int32_t nTableLine = 0;   // 1-based row of the transmit frame list
    UcsFrameRecord Frame;     // held by value: every step owns its copy, refreshed from its row at each start
    uint32_t nIntervalMs = 0; // between repeats
    uint32_t nWaitMs = 0;     // wait command: its time; step: the waits before it (the scheduler message's delay)
    uint32_t nRepeat = 0;
    int32_t nJumpTarget = 0; // jump: the number of its destination
    uint32_t bVisited = 0;   // jump: passed by the walk that looks for the loop
    UcsCommandNode *pNext = nullptr;
    UcsCommandNode *pPrev = nullptr;
};

// The bytes of the hex pairs of a data text ("01 A2" or "01A2"); characters that are not hex digits separate
// pairs, a lone last digit counts as one byte.
QByteArray ParseHexDataText(const QString &dataText);

// The two step lists of the program-wide User Configured Scheduler.
struct UcsRunSequences {
    UcsCommandNode *m_pSeqHead = nullptr;
    uint32_t m_nSeqSteps = 0;
    UcsCommandNode *m_pLoopHead = nullptr;
    uint32_t m_nLoopSteps = 0;
};

// The User Configured Scheduler's compiled sequences (owned by the scheduler dialog's object).
UcsRunSequences &UcsSequences();
// Deletes every step of both sequences and zeroes their counts.
void FreeUcsSequences();
// Deletes a step and every step after it.
void FreeUcsSteps(UcsCommandNode *first);
