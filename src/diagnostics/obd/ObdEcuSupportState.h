#pragma once
// The per-ECU record of supported-identifier bitmaps that the modes 06, 08 and 09 collect from their own step-1
// answers (255 per mode object), and the ECU index of an answer or of a physical request identifier.
#include "diagnostics/obd/ObdEcuRecord.h"

#include <cstdint>

struct ObdEcuSupportState {
    uint32_t bNotSupportedAnswer = 0; // the identifier byte read last was no supported-identifier query
    uint32_t nFramesExpected = 0;
    uint32_t nFramesReceived = 0;
    uint32_t nLastFrameBytes = 0; // message bytes of the last consecutive frame (1 to 7)
    int32_t nCurrentGroup = 0;    // group (0 to 7) whose bitmap bytes come next; -1: the next byte is an identifier
    uint32_t nBitmapBytePos = 0;  // 1 to 4
    ObdEcuEntry aEntries[ObdEcuRecord::kMaxEntries]; // entry g: the bitmap of group g in its first four data bytes
};

namespace obdsupport {

constexpr int kEcuStates = 255;

// The table index of an answer: "CAN - STD" identifier - 0x7E8, "CAN - EXT" its source byte, J1850 always 0;
// -1 for what the table cannot hold (11-bit answers below 0x7E8 or above 0x8E6, source address 0xFF).
int AnswerIndex(uint32_t id);
// The table index of a physical request identifier: 0x7E0 to 0x7E7 on "CAN - STD", the target byte of
// 0x18DA00F1 to 0x18DAFFF1 on "CAN - EXT"; -1 otherwise.
int RequestIndex(uint32_t id);
// A whole bitmap of a single, first or J1850 frame: the group's entry takes the four bytes; an identifier that is
// no supported-identifier query marks the state.
void StoreGroup(ObdEcuSupportState &state, uint8_t id, const uint8_t bitmap[4]);
// One message byte of a consecutive frame of a step-1 answer: an identifier, or the next bitmap byte.
void FeedByte(ObdEcuSupportState &state, uint8_t b);
// The positions (1 to 32) set in the bitmap of the group of groupId that the ECU of a physical request identifier
// reported, into out (32 bytes, cleared first).
void SupportedList(const ObdEcuSupportState *table, uint8_t *out, uint32_t requestId, uint8_t groupId);

} // namespace obdsupport
