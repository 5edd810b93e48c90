#pragma once
// The data bytes of a transmit row rebuilt from its frame's definition in the channel's signal database: the
// frame's byte count, the bits of the frame's signals kept from the row's current data, every other bit 0, and an
// embedded identifier in the first byte of a frame that has one, or in the bits of the frame's multiplexor when the
// database keeps its place (there the page the data holds is kept, else the frame's first). Nothing here needs a
// window.
#include "database/ProtocolByteOrder.h"

#include <QString>

#include <cstdint>

namespace tft {

struct SlotSignalTables;

// Every data byte a frame may have.
constexpr int kMaxFrameBytes = 64;

// The new data text, each byte as two upper-case hexadecimal digits followed by one blank; empty when the frame
// is not in the tables or has no data byte. *dataCount (when given) receives the frame's byte count (0 when not
// found). Blanks in data are ignored; a character that is no hexadecimal digit counts as 0.
QString ComputeDataFromDatabase(const SlotSignalTables &tables, uint32_t msgId, const QString &data,
                                const QString &protocol, int flags, int byteOrder, int *dataCount = nullptr);

} // namespace tft
