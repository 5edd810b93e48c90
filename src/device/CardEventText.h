#pragma once
// The Information line text of a card's bus event (without the channel part), by card-type code and event code;
// empty for an event the card's table does not hold. d0 to d2 are the event's first data bytes; bdlc1 and bdlc2
// the two BDLC card codes of the data store.
#include <QString>

#include <cstdint>

QString CardEventText(uint32_t card, uint8_t code, uint8_t d0, uint8_t d1, uint8_t d2, uint32_t bdlc1, uint32_t bdlc2);
