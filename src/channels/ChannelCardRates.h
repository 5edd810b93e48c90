#pragma once
// The card table's rules beyond the names: the bus rate each card's stored settings give, the CAN rate of a
// register pair, the LIN baud rate kept as two device bytes and the snapping of a LIN rate to the standard
// rates. The card names themselves come from CardTypeName (the one table, applied at every connection).
#include <cstdint>

// The CAN bus rate in kbit/s of a BTR0/BTR1 pair on the 16 MHz controller clock (SJW and sampling do not enter).
double CalcCanBitRateKbps(uint32_t btr0, uint32_t btr1);

// The LIN baud rate in bit/s of the two device bytes, computed in 16 bits.
uint16_t CombineLinBaudBytes(uint16_t low, uint16_t high);

// The 13 standard LIN baud rates in bit/s, ascending.
extern const int32_t kLinStandardBaudRates[13];

// Replaces *baud by the nearest standard LIN rate (halfway takes the lower; below or above the table its end).
// 1 when a rate was chosen.
uint32_t SnapLinBaudRate(int32_t *baud);

// Stores the snapped rate of baud as channel's two LIN device bytes; the stored baud rate itself is not changed.
void StoreLinBaud(int32_t baud, uint32_t channel);

// Writes the card name of channel's code (0..11) into the application's card names; an absent channel or a code
// without a name keeps the name it had.
void SetCardTypeName(uint32_t channel);

// How a channel's shown bus rate was found.
enum class BusRateRule {
    None,       // absent channel, IO card or a code outside the table: nothing changed
    Controller, // computed from the card's register pair
    RateEntry,  // taken from the card's rate field (a card that is given its rate, not registers)
    J1850,      // from the card's rate index (or left when the index is outside the table)
    Lin,        // from the two LIN device bytes
};

// Applies the bus-rate rule of channel's card (0..11): the card's rate field and the shown rate. With
// btr0/btr1 not null they receive the pair the rate was computed from (controller cards) or the card's kept
// pair (rate-entry cards). fromIndex false takes the J1850 rate fields as they stand instead of their indexes
// (the dialog's opening). Returns the rule that applied.
BusRateRule ApplyBusRateRule(uint32_t channel, bool fromIndex, uint32_t *btr0 = nullptr, uint32_t *btr1 = nullptr);

// 1 for a card of the CAN family.
bool IsCanFamilyCard(uint8_t card);
// 1 for a VN-BDLC card (either configured code).
bool IsBdlcCard(uint8_t card);
