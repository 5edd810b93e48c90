#pragma once
// The channel requests after a connection: the device's channel table is walked twice. The first pass sends
// the card queries of the CAN channels; the second rebuilds the channel-present mask, the card-type codes and
// names and the two channel maps (logical to device channel and back).
#include <QString>

#include <cstdint>

// Both passes (nothing but clearing the present mask and the card names while not logged in).
void RequestAllChannelBtr();
// The connection entry of the second device kind (and of a start-up whose configuration failed to load): the
// device check, which this device never passes, then the connection failure text (unless quiet) and no channel
// present or enabled.
void RequestChannelBtr();
// The message of a failed socket creation or connection: its own text for the statuses that have one, else the
// connection failure text with the status code (never an empty box).
QString ConnectFailureText(uint32_t status);
// The message of a failed configuration request after the connection.
QString ConfigurationFailureText(uint32_t status);
// The card-type code of a channel-table entry; pass 2 reads the FD-mode answer of sub type 0x1A.
uint8_t CardTypeCodeOf(uint8_t busType, uint8_t subType, bool secondPass, uint8_t fdMode);
// The card name of a card-type code ("" for a code without one).
QString CardTypeName(uint8_t cardType);
