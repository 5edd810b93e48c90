#pragma once
// Whether a stored frame's signals fit a new data count: every signal of the frame's own map, or of the maps of
// its embedded identifiers, must end within the data. Reads only.
#include <cstdint>

namespace frameedit {

// The number of data bytes a signal needs (its end byte). The forward rule: the start bit counts from 7 (the
// start byte's most significant bit) down to 0 and the signal runs on into the following bytes.
int ForwardEndByte(int startByte, int startBit, int lengthInBits);

struct DataCountRequest {
    uint32_t msgId = 0;
    int code = 1;
    bool diagnostic = false;
    bool usesEmbedded = false; // the dialog's check boxes
    bool remote = false;
    int newDataCount = 0;
    int byteOrder = 0; // of the database; the frame's bit numbering follows from it and the protocol
};
// 0 when accepted, else the refusal's message: 63326 (zero for a frame with embedded identifiers), 63327 (a signal
// ends beyond the data). A frame not stored accepts every count. A signal's end is taken in the frame's bit
// numbering, or by the forward rule when the frame has none.
unsigned CheckDataCountAgainstSignals(int slot, const DataCountRequest &request);

} // namespace frameedit
