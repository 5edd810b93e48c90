#pragma once
// The frame responder's lines: each waits for a frame (channel, protocol, identifier and data pattern) and names
// the transmit-table rows to send when it arrives, at once or after a delay. The list ends with a spare line that
// is never evaluated; a program-wide head and walking cursor reach it.
#include <QString>

#include <cstdint>

struct FrRespLine {
    uint32_t anIdPattern[29] = {};   // 0, 1 or 2 (any); entry 28 - j for identifier bit j
    uint32_t anDataPattern[64] = {}; // entry k: bit 7 - (k mod 8) of data byte k div 8
    QString strDataText;             // 16 hexadecimal characters, "X" = any digit
    QString strProtocol;
    uint32_t nChannelIndex = 0;      // logical index 0 to 11
    QString strRefKind;              // "Line#" or a hot-key reference
    QString strReference;            // a line number (decimal) or a hot-key text
    uint32_t nDelay = 0;             // ms; 0 answers at once
    uint32_t bBitMode = 0;           // non-zero: the two patterns; 0: the data text
    FrRespLine *pNext = nullptr;
};

extern FrRespLine *g_pFrRespHead;
extern FrRespLine *g_pFrRespCursor;
// 1 while the frame responder is enabled (the same word as the application's responder switch).
extern uint32_t &g_bResponderEnabled;

// Deletes every line and leaves the head and cursor null.
void FreeFrRespLines();
