#pragma once
// Decoding the engineering value of a signal from a received frame's data bytes and comparing it with an
// engineering-value condition (the trigger on engineering value and the engineering-value entries of the software
// receive filter). The signal's position and coding come from the condition: start byte, start bit, length, bit
// numbering and order (1 Motorola forward, 2 Intel, 3 Motorola backward) and the data type code.
#include <cstdint>

struct EngValCondition;

namespace signal_value {

// Data type codes (position in the data type list + 2).
enum DataTypeCode : uint8_t {
    kTypeAsc = 2,
    kTypeSnm = 3,
    kTypeSfp = 4,
    kTypeBmp = 5,
    kTypeEnm = 6,
    kTypeBcd = 7,
    kTypeUnm = 8,
    kTypeBln = 9,
};

struct DecodedSignal {
    uint32_t nRaw = 0;    // the last 32 bits taken, the first taken most significant
    char szText[16] = {}; // "ASC"/"BCD": the signal's bytes as characters, at most 15
};

// Takes the signal's bits from the frame's data: the data are first copied into a cleared 10-byte work area (at
// most length and 10 bytes), so bytes the frame does not have, and positions beyond the tenth byte, read as 0.
// A format outside 1 to 3 takes no bit. collectText gathers the text of "ASC" and "BCD" signals.
DecodedSignal ExtractSignal(const uint8_t *data, uint32_t length, uint8_t format, uint8_t startByte, uint8_t startBit,
                            uint8_t bitLength, bool collectText);

// Decodes the condition's signal from the data and compares it by the condition's data type: true when it holds.
bool TestValue(const EngValCondition &condition, const uint8_t *data, uint32_t length);

} // namespace signal_value
