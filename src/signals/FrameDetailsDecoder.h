#pragma once
// What the "Signal Info" dialog shows of one listed frame: the frame's header fields from its channel's signal
// database and every parameter of its parameter map, each decoded from the frame's data bytes (all of them, at
// most 72) by the parameter's data type. Needs no window.
#include "signals/FrameDetails.h"

#include <QString>

#include <array>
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
// The data bytes of a data text: blanks removed, a byte each two characters (a character that is no hexadecimal
// digit gives the low four bits of its code, a lone last digit is the byte's high half), at most 72 bytes.
// hasData: at least one character was left. The fields are read from them by signal_bits (SignalBits.h).
struct FrameData {
    std::array<uint8_t, 72> bytes{};
    uint32_t nCount = 0;
};
FrameData DataBytes(const QString &data, bool *hasData);
// The signal_bits byte order by which the fields of a frame of byte order byteOrder are read: 1 and 2 as they
// are, any other as Motorola backward.
uint32_t BitLayout(int byteOrder);
} // namespace frame_details_bits
