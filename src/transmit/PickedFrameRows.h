#pragma once
// The transmit rows made from frames picked in a channel's signal database, and the hot keys that new rows of the
// table are given. Nothing here needs a window.
#include "transmit/TftRows.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tft {

// A frame as the picker lists it: identifier, header details and acronym texts, the frame-type bits of its list
// (0, 0x40 for a remote response, 0x8040 for a remote request) and the frame record's rate and byte count; with
// bDataBuilt, the data text built from the database (empty, with an empty count, for a frame not found).
struct PickedFrame {
    QString strFrameId;
    QString strHeaderDetails;
    QString strAcronym;
    uint32_t nFrameTypeBits = 0;
    int32_t nRepetitionRate = 0;
    int32_t nDataCount = 0;
    bool bDataBuilt = false;
    bool bFound = true;
    QString strData = {};
};

// The Flag of a picked frame: 256 for the one-byte-header protocols and LIN, 1 for the extended identifiers and the
// three-byte-header J1850 protocols, with the frame-type bits on the CAN cards that send remote frames.
uint32_t PickedFrameFlag(const QString &protocol, const QString &cardName, uint32_t frameTypeBits);

// The row of a picked frame at a position of the table (0-based): hot key "Ctrl F2", "Periodic" at the frame's rate
// or "One Shot", the built data (else the frame's byte count, 0 to 64, of 00 bytes), not edited by hand, not
// associated.
RowTexts PickedFrameRow(const PickedFrame &frame, const QString &protocol, const QString &channel,
                        const QString &cardName, int position);

// Appends the rows of the picked frames in order while the table holds fewer than 400 rows; returns how many.
int AppendPickedFrames(std::vector<RowTexts> &rows, const std::vector<PickedFrame> &frames, const QString &protocol,
                       const QString &channel, const QString &cardName);

// How many rows of each of the 30 hot keys the rows carry.
std::array<int, 30> CountHotKeys(const std::vector<RowTexts> &rows);

// The number of rows that may share a hot key with this device kind (15 with the protocol adapter, 16 with the
// Korvane); another kind keeps the current limit.
int16_t HotKeyShareLimitOf(int deviceKind, int16_t current);

// Gives every row from `first` on the first hot key that fewer than `limit` rows carry, counting from `counts`
// (the rows before the new ones); a row keeps its key when every key is full. Returns how many keys were written.
int SpreadHotKeys(std::vector<RowTexts> &rows, int first, std::array<int, 30> counts, int limit);

} // namespace tft
