#pragma once
// The rules of the advanced configuration that need no window: which dialog a card opens (the dispatch table in
// its order), the slot of a channel, the flags the CAN cards give their dialog, the bit rate the advanced CAN
// dialog shows for a register pair on either interface, and the register texts it reads and writes.
#include <QString>

#include <cstdint>

// The row of card's code in the dispatch table, 1..13 in the table's order (the fixed codes before the two
// configurable VN-BDLC codes, so a configured code equal to a fixed one takes the fixed row); 0 for no row.
//  1 82527 family, 2 SJA1000 family, 3 Dual Wire CAN, 4 CAN-FD, 5 Single Wire CAN, 6 Fault Tolerant CAN,
//  7 VX-HBCC, 8 VX-DLC, 9 VX-DCX, 10 VN-BDLC, 11 VX-LIN-08, 12 VX-LIN-02 and LIN, 13 VX_IO_DIG-PIC.
int AdvancedDispatchRow(uint8_t card);
// Rows 1 to 6 open the advanced CAN dialog.
inline bool IsCanAdvancedRow(int row)
{
    return row >= 1 && row <= 6;
}

// The slot of channel index 0..11: channels 1, 2, 3 use slots 2, 1, 0, channel n (4..12) slot n - 1.
uint32_t AdvancedSlotOfChannel(uint32_t channel);
// The channel index of a slot; -1 for a value outside 0..11.
int AdvancedChannelOfSlot(uint32_t slot);

// The name the advanced dialogs show for channel index c: its name, or "CAN CH#<c + 1>" when it has none.
QString AdvancedCanChannelName(uint32_t channel, const QString &name);

// What a CAN card tells its advanced dialog before it runs.
struct CanCardFlags {
    uint8_t bSingleWire = 0;
    uint8_t bFixedTransceiver = 0;
    uint8_t bBitRateEntry = 0; // the card is given a bit rate, not registers
    uint32_t bCan82527Card = 0;
    bool bTerminationFlagKept = false;   // the termination flag is not written
    uint32_t bTerminationSelectable = 0; // its value when it is written
};
// The flags of a CAN card; false for a card that is not one of the nine CAN cards. The 82527 cards give the fixed
// transceiver the value of the single-wire flag on every channel.
bool CanCardFlagsOf(uint8_t card, CanCardFlags *flags);

// The bit rate in kbit/s that the advanced CAN dialog shows for BTR0/BTR1: on the ZNA protocol adapter
// (deviceKind 1) 24 MHz / ((BRP + 1) (TSEG1 + TSEG2 + 3)); otherwise 16 MHz / (2 (BRP + 1) (TSEG1 + TSEG2 + 3)),
// and for a card given its bit rate the 24 MHz clock with the result doubled.
double AdvancedCanBitRateKbps(uint32_t deviceKind, bool bitRateEntry, uint32_t btr0, uint32_t btr1);

// The register fields of a pair.
inline uint32_t Tseg1Of(uint32_t btr1)
{
    return btr1 & 15;
}
inline uint32_t Tseg2Of(uint32_t btr1)
{
    return (btr1 >> 4) & 7;
}
inline uint32_t BrpOf(uint32_t btr0)
{
    return btr0 & 63;
}
inline uint32_t SjwOf(uint32_t btr0)
{
    return btr0 >> 6;
}

// value in lower-case hexadecimal digits without leading zeros; 0 gives the empty text.
QString ToHexText(uint32_t value);
// A one-character text with a leading "0" (5 becomes 05); other texts as they are.
QString PadRegisterText(const QString &text);
// The number that the leading digits of text give (blanks before them skipped), hexadecimal or decimal; text
// without such digits reads 0. A value too large for 32 bits reads 0xFFFFFFFF.
uint32_t ReadRegisterText(const QString &text, bool hex);

// The help destination of the advanced CAN dialog by the channel's card: "81" for the 82527 family, "36" for the
// fault-tolerant cards, "35" for the other CAN cards, empty for any other code.
QString AdvancedCanHelpDestination(uint8_t card, bool can82527Card);
