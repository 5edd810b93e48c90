#pragma once
// What the "Signal Info" dialog shows of one listed frame: the frame's header fields from its channel's signal
// database and every parameter of its parameter map, each decoded from the frame's first eight data bytes by the
// parameter's data type. Needs no window.
#include "signals/FrameDetails.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

struct FrameDetailsResult {
    QString strMessage; // not empty: the dialog is not shown, this message is
    QString strProtocol, strFrameType, strFrameName, strFrameId, strFrameAcronym, strEmbeddedId, strChannel;
    QString strEmbeddedLabel = QStringLiteral("Embedded Id");
    std::vector<std::pair<QString, QString>> aRows; // parameter name, decoded text
};

FrameDetailsResult DecodeFrameDetails(const FrameDetailsTexts &texts);

namespace frame_details_bits {
// The 64-bit stream of the data text: blanks removed, padded with "0" to 16 characters, four bits a character
// (most significant first; a character that is no hexadecimal digit gives its low four bits); for byte order 2
// the bits of each byte reversed. hasData: at least one character was left.
std::vector<uint8_t> Stream(const QString &data, int byteOrder, bool *hasData);
// First stream index of a field at start byte b, start bit bit, by byte order.
uint32_t FirstIndex(uint32_t startByte, uint32_t startBit, int byteOrder);
// The field's raw value (length up to 64 bits; indices past the stream read 0).
uint64_t Raw(const std::vector<uint8_t> &stream, uint32_t first, uint32_t length, int byteOrder);
} // namespace frame_details_bits
