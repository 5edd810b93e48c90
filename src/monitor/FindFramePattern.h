#pragma once
// The bit pattern of the Find Frame dialog and its texts, without a window: identifier and data bits each 0
// (don't care), 1 (must be 0) or 2 (must be 1); nibble characters "X" (all don't care), "Y" (some) or the hex
// digit; the identifier text from the bits and back; the range check of OK; the match of one record.
#include <QChar>
#include <QString>

#include <cstdint>

namespace find_frame {

enum BitState : uint8_t { kDontCare = 0, kMustBe0 = 1, kMustBe1 = 2 };

constexpr int kIdBits = 29;
constexpr int kDataBits = 80;
constexpr int kDataBytes = 10;

struct Pattern {
    uint8_t idBits[kIdBits] = {};         // bit k of the identifier
    uint8_t dataBits[kDataBits + 1] = {}; // button 8b + i is bit 7 - i of data byte b; the 81st stays 0
};

// The protocols of the dialog's list in list order, with their code (0 for "I/O") and layout.
struct ProtocolLayout {
    const char *name;
    int code;
    int idBits;   // bits the dialog edits
    int idDigits; // hex digits of the id text (0: no limit)
    int dataBits; // 64, or 80 for the one-byte J1850 header
    const char *emptyIdText;
};
constexpr int kProtocolCount = 9;
const ProtocolLayout &ProtocolAt(int index);
// The layout of a protocol name; nullptr for a name outside the list.
const ProtocolLayout *LayoutOf(const QString &protocol);
// Index in the list (0 when the code is not found).
int ProtocolIndexOfCode(int code);

// The character of four bit states given most significant first.
QChar NibbleChar(uint8_t msb, uint8_t b2, uint8_t b1, uint8_t lsb);
// The identifier text of bits 0 .. width-1: nibbles from the top (left) to nibble 0 (right); a top group of
// width mod 4 bits is built from those bits alone.
QString IdTextFromBits(const uint8_t *idBits, int width);
// The identifier bits from a text: bits width .. 28 become don't care; nibble n comes from the n-th character
// from the right ("X" don't care, "Y" unchanged, else the hex digit, a non-digit counting as 0); only bits below
// width change.
void SetIdBitsFromText(uint8_t *idBits, const QString &text, int width);
// The text the id edit stands for: an empty text is the protocol's empty-id text, a shorter one is filled on
// the left with "0" up to the protocol's digit count. "I/O" keeps its text.
QString FilledIdText(const QString &text, const QString &protocol);
// The character of the data nibble that holds data bit index j.
QChar DataNibbleChar(const uint8_t *dataBits, int j);
// Sets the four bits of a data nibble from a character ("X", "Y", hex digit, other = 0), most significant bit on
// the nibble's first button.
void SetDataNibbleFromChar(uint8_t *dataBits, int byte, QChar c, bool high);

// The OK check of an id text: 0 when it may be saved, 63449 when its first digit exceeds the protocol's maximum
// (7 for "CAN - STD", 1 for "CAN - EXT" and "J1939", 3 for LIN; only for a text of the full digit count that
// does not start with "X" or "Y"). An empty text gives 63672.
unsigned CheckIdText(const QString &text, const QString &protocol);

// The width the identifier match compares: 11, 29, 24, 8 (one-byte J1850 and LIN), 0 for anything else.
int MatchWidthOf(int protocolCode);
bool MatchIdPattern(const Pattern &p, uint32_t identifier, int protocolCode);
// The data text form: two hex digits a byte, blanks ignored.
bool MatchDataPattern(const Pattern &p, const QString &dataText);
// The same on the bytes themselves.
bool MatchDataBytes(const Pattern &p, const uint8_t *data, uint32_t length);
bool AnyDataBitSet(const Pattern &p);

} // namespace find_frame
