#pragma once
// How a transmit table row goes on the wire, shared by every sender of rows (the table's Transmit and delays, the
// main frame's hot keys, Update's restarts): the card kind a protocol needs, the identifier with a J1850 three-byte
// header in the order the device link sends it, the length (a PWM frame of 8 bytes is sent as 7) and the LIN role
// flags. The data bytes come from BuildHotKeyData (HotKeyFrameText.h). Nothing here needs a window.
#include <QString>

#include <cstdint>

namespace tft {

constexpr uint32_t kMaxWireDataBytes = 72;

bool IsThreeByteHeaderProtocol(const QString &protocol);
bool IsLinProtocol(const QString &protocol);
// The card kind (high nibble of the card type) a protocol needs: 2 CAN and J1939, 3 J1850, 0xB LIN; -1 unknown.
int CardKindOfProtocol(const QString &protocol);
// Channel 1..12 has a card of the protocol's kind.
bool ChannelCarries(int channel, const QString &protocol);
// The three header bytes in reverse order: the first byte of the text becomes the least significant.
uint32_t ReverseHeaderBytes(uint32_t id);
// The identifier text (hexadecimal, blanks around it ignored) as the device takes it; false when it is not
// hexadecimal.
bool WireIdentifier(const QString &idText, const QString &protocol, uint32_t *id);
// The data count as sent: negative counts as 0, at most 72, 8 as 7 for "J1850 - 3H (PWM)".
uint32_t WireLength(int dataCount, const QString &protocol);
// The LIN flag word of a row's flag: role 0 (header only) 0, 1 0x10000, 2 0x20000; role 3 keeps the flag.
uint32_t LinRoleFlags(uint32_t rowFlags);
// The flag word of a row: the LIN role flags for LIN rows, the row's flag otherwise.
uint32_t RowWireFlags(uint32_t rowFlags, const QString &protocol);
// The flag word of an associated frame: 1 (extended) for "CAN - EXT", "J1939" and both three-byte headers.
uint32_t AssociatedFrameFlags(const QString &protocol);

} // namespace tft
