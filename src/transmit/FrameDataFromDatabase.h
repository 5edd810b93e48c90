#pragma once
// The data bytes of a transmit row rebuilt from its frame's definition in the channel's signal database: the
// frame's byte count, the bits of the frame's signals kept from the row's current data, every other bit 0, and an
// embedded identifier in the first byte of a frame that has one. Nothing here needs a window.
#include <QString>

#include <cstdint>

namespace tft {

struct SlotSignalTables;

// Byte orders of the cell mapping: 1 Motorola (forward), 2 Intel, 3 Motorola (backward), 0 none named.
enum ByteOrder { kByteOrderNone = 0, kMotorolaForward = 1, kIntel = 2, kMotorolaBackward = 3 };

// The byte order of a protocol: the channel's database order for CAN, Motorola (forward) for J1850, Intel for the
// others.
int ByteOrderOfProtocol(const QString &protocol, int channelByteOrder);

// Every data byte a frame may have.
constexpr int kMaxFrameBytes = 64;

// The new data text, each byte as two upper-case hexadecimal digits followed by one blank; empty when the frame
// is not in the tables or has no data byte. *dataCount (when given) receives the frame's byte count (0 when not
// found). Blanks in data are ignored; a character that is no hexadecimal digit counts as 0.
QString ComputeDataFromDatabase(const SlotSignalTables &tables, uint32_t msgId, const QString &data,
                                const QString &protocol, int flags, int byteOrder, int *dataCount = nullptr);

} // namespace tft
