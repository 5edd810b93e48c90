#pragma once
// What the filter configuration's OK makes of a pattern, without the dialog: the range checks of the identifier,
// the identifier value and care mask, the data texts (per nibble a value, a care mask and a pattern character),
// the states as stored digits and in the frame responder's own digits, and the frame list entries and titles.
#include "filters/FilterPattern.h"

#include <QString>

#include <cstdint>

namespace filters {

// 0 when a hexadecimal identifier of the protocol's full width leads with a digit above the protocol's top
// digit (code 1 "CAN - STD": above 7; 2 "CAN - EXT": 2 or more; 7 and 8 LIN: 4 or more); a leading "X" or "Y"
// and every shorter text give 1.
int IsIdLeadDigitInRange(const QString &text, int protocolCode);
// The message of the identifier's range check (0 when it passes): in hexadecimal the lead digit check (63449),
// in decimal the number (a text that is no number counts as 0) against the protocol's largest identifier.
unsigned IdRangeMessage(const QString &protocol, bool hex, const QString &text);

// Identifier value (bit i set when state i is 2) and care mask (bit i set when state i is 1 or 2), all 32 bits.
void IdValueAndMask(const IdStates &s, uint32_t *value, uint32_t *mask);
// "%x" with one "0" put in front when the length is odd.
QString EvenLengthHex(uint32_t v);

struct DataTexts {
    QString pattern; // per nibble "%x" of its value, "x" all don't care, "y" mixed
    QString value;   // per nibble "%x" of the defined bits' value
    QString mask;    // per nibble "%x" of the care mask
};
// Elements 0..count-1 in groups of four (an incomplete last group is left out), a blank after every second.
DataTexts ComposeDataTexts(const DataStates &s, int count);

// The states as decimal digits, element 0 first.
template <size_t N>
QString StatesDigits(const std::array<uint8_t, N> &s)
{
    QString out;
    for (uint8_t v : s)
        out += QChar(u'0' + v);
    return out;
}
// The frame responder's digit of a state: "0" bit value 0, "1" bit value 1, "2" don't care.
QChar ResponderDigit(uint8_t state);
// Identifier bits 28 down to 0 in responder digits.
QString ResponderIdDigits(const IdStates &s);
// The 81 data states in responder digits, element 0 first.
QString ResponderDataDigits(const DataStates &s);
// A decimal identifier written as the responder keeps it (unknown protocol: empty).
QString ResponderHexId(uint32_t value, const QString &protocol);

// A frame list entry: the identifier in the protocol's format, a blank and the acronym.
QString FrameListEntry(uint32_t id, const QString &acronym, const QString &protocol, bool hex);

} // namespace filters
