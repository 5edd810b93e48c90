#pragma once
// The decoded rows of the OBD display that come straight from the per-ECU stores: the names of the supported ids
// of a group (PIDs, OBDMIDs, TIDs, INFOTYPEs) and the trouble codes of an ECU; and the hand-over of every stored
// answer record to the decoder of its mode, which rebuilds the stores.
#include "diagnostics/RespObdRows.h"

#include <cstdint>
#include <functional>

struct DiagFrameRecord;
struct DiagRequestNode;
struct ObdEcuEntry;
struct ObdDtcRecord;

namespace respobd {

// The decoder kind of a stored record: 0 single frame, 16 first frame, 32 any other.
uint32_t FrameKind(const DiagFrameRecord &record);

// What a mode offers the view: the decoder of one stored CAN answer record and the name of id base + position
// (1 to 32). Mode $01 is installed here; the other modes, and the GMLAN parameter identifier read (0x22), install
// theirs with SetModeHooks.
struct ModeHooks {
    std::function<void(DiagRequestNode *node, const DiagFrameRecord &record)> decodeCan;
    std::function<QString(unsigned position, unsigned base, uint8_t o2Variant)> idName;
    // One J1850 answer record: notFirst is false for the first answer of the request decoded, index counts the
    // answers decoded before it.
    std::function<void(DiagRequestNode *node, const DiagFrameRecord &record, bool notFirst, int index)> decodeJ1850;
    // Mode $05: the oxygen-sensor layout of PID 0x13 (the default) rather than 0x1D.
    std::function<bool()> pid13Supported;
};
void SetModeHooks(uint8_t mode, ModeHooks hooks);
const ModeHooks &Hooks(uint8_t mode);

// The record to the decoder of the node's mode (modes $04 and $05 are not decoded; mode $08 only in step 1).
void DecodeObdCanFrame(DiagRequestNode *node, const DiagFrameRecord &record);

// A J1850 answer record to the decoder of the node's mode (single-frame records with data only; mode $08 in step
// 1 only, its step 2 answers become a line of characters from byte 2 on; mode $09 once per answer, either step).
void DecodeJ1850ObdAnswer(DiagRequestNode *node, const DiagFrameRecord &record, bool notFirst, int index,
                          RowSink &sink);

// The names of the supported ids of a group entry (its id is the group base, its data A to D the bitmap), by the
// output rule; an empty name is left out.
void ShowSupportedIds(uint8_t mode, const ObdEcuEntry &entry, uint8_t o2Variant, RowSink &sink);

// The trouble codes of an ECU's record: outside the log mode each a line (the list emptied first); in both modes
// each code and "\r\n" to the log text, emptied first, and one more "\r\n" after the last.
void ShowObdDtcRows(const ObdDtcRecord *record, RowSink &sink);

// "Loading Data For Frame ID %02X  .........." and 68 '-': the head of a mode $02 entry.
void FreezeFrameHead(uint8_t frameIndex, RowSink &sink);

} // namespace respobd
