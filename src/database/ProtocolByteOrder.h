#pragma once
// The byte order in which a protocol's frames lay out their signals: what a frame's definition, its editors and
// the transmit table's data rebuild all number bits by.
#include <QString>

namespace tft {

// Byte orders of the cell mapping: 1 Motorola (forward), 2 Intel, 3 Motorola (backward), 0 none named.
enum ByteOrder { kByteOrderNone = 0, kMotorolaForward = 1, kIntel = 2, kMotorolaBackward = 3 };

// The byte order of a protocol: the channel's database order for CAN, Motorola (forward) for J1850, Intel for the
// others.
int ByteOrderOfProtocol(const QString &protocol, int channelByteOrder);

} // namespace tft
