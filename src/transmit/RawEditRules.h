#pragma once
// The rules of the Edit Manually dialog that need no window: identifier forms and ranges per protocol, the cards
// that offer each protocol and frame type, the LIN length and protected identifier, and the frame's names in the
// channel's signal database.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace rawedit {

bool IsLinProtocol(const QString &protocol);
bool IsCanProtocol(const QString &protocol); // "CAN - STD", "CAN - EXT", "J1939"

// The identifier of a protocol: how many bits it has, its hexadecimal width, the field's limit in decimal and the
// highest value the bit buttons take (0: no range of its own).
struct IdForm {
    const char *protocol;
    int bits;
    int hexDigits;
    int decLimit;
    uint32_t highest;
};
// The form of one of the eight protocol names; null for any other text.
const IdForm *FormOf(const QString &protocol);

// The leading number of a text as a scan reads it (blanks, then digits of the base); ok false when there is none.
uint32_t ReadNumber(const QString &text, bool hex, bool *ok = nullptr);

// Counts whose data fields are shown with their labels: 1 to 10, 12, 16, 20, 24, 32, 48, 64.
bool IsLabelledCount(int n);

// Card type names that carry remote frames; channel sub types that carry wake-up frames.
const QStringList &RemoteCapableCards();
bool IsWakeUpSubType(uint8_t subType);

// The protocols a card type name offers (add mode: the J1850 VPWM cards by their header mode, 1 or 3).
QStringList ProtocolsOfCard(const QString &card, bool addMode, uint32_t vpwmMode, uint32_t dcxMode);

// LIN 1.x data length from bits 5 and 4 of the identifier: 00 and 01 two bytes, 10 four, 11 eight.
int Lin1xLength(uint32_t id);
// The LIN protected identifier (parity bits 6 and 7 over the six identifier bits); 0 for values above 0x3F.
uint32_t ComputeProtectedId(uint32_t id);

// The frame with this identifier, protocol code and remote bit in the frame table of a database slot whose record
// sets are ready. True with *name and *acronym (either may be null) when found. Every value is bound. Database
// errors (CDBException) reach the caller.
bool LookupFrameNames(int slot, uint32_t id, int protocolCode, bool remote, QString *name, QString *acronym);

} // namespace rawedit
