#pragma once
// Extraction of a signal's bits from a frame's data for the signal monitor.
#include "signals/SignalDecoderIndex.h"

#include <QString>

#include <cstdint>
#include <vector>

class ISignalMonitorRows;

// The frame's data as two strings of '1'/'0', eight characters a byte: most significant bit of each byte first,
// or bit 0 of each byte first. They cover every data byte (at most 72).
QString DataToBitStringMsbFirst(const uint8_t *data, uint32_t length);
QString DataToBitStringLsbFirst(const uint8_t *data, uint32_t length);

// The byte-order class of a frame by protocol code: CAN (1, 2) takes the database byte order of the channel
// (1 Motorola forward, 2 Intel, 3 Motorola backward), J1850 (3, 4, 5) class 1, J1939 and LIN (6, 7, 8) class 2.
// 0 when there is none.
uint32_t ByteOrderClass(uint32_t protocolCode, uint32_t dbByteOrder);

// The window of a signal of byte-order class cls with start position s (bits, as the class counts them) and
// length L in the frame's data, and its value read as an unsigned base-2 number, first character most
// significant. False (nothing written) when the window's last character lies past the data (class 1 counts
// its positions from 1, so its window ends at s + L - 2; classes 2 and 3 end at s + L - 1).
bool SignalWindowAt(const uint8_t *data, uint32_t length, uint32_t cls, uint32_t s, uint32_t bitLength, QString *window,
                    uint64_t *value);
// The start position of a signal with start byte B and start bit b in class cls: (8 - b) + 8B for class 1,
// b + 8B otherwise.
uint32_t SignalStartPosition(uint32_t cls, uint32_t startByte, uint32_t startBit);
// Both together.
bool ExtractSignal(const uint8_t *data, uint32_t length, uint32_t cls, uint32_t startByte, uint32_t startBit,
                   uint32_t bitLength, QString *window, uint64_t *value);

// The decoder's index of the signal monitor's rows.
signal_decode::CSignalDecodeIndex &SignalDecodeIndex();
// The signals of one frame (length: its data bytes, at most 72) that the rows show, cut out of the data into
// their raw values in the order they are written: the channel's database signals, then its hand-made ones. A
// signal whose last bit lies past the data is left out. Goes through the index (brought in line first) and
// allocates nothing once it stands. Empty for a channel outside 1..12.
const std::vector<signal_decode::DecodedSignal> &DecodeFrameValues(const ISignalMonitorRows &rows, const uint8_t *data,
                                                                   uint32_t length, uint32_t frameId, uint32_t protocol,
                                                                   uint32_t logicalChannel);
