#pragma once
// The identifier and data pattern of a frame or time-out trigger without its widgets: one three-state value per
// identifier bit (32) and per data bit (80), the texts shown for them, the states read back from typed texts and
// the packing into the frame group of a trigger record. The frame trigger dialog mirrors this object in its bit
// buttons and edits.
//
// States: 0 don't care, 1 the bit must be 0, 2 the bit must be 1. Identifier state k is identifier bit k. Data
// state 8b + i is bit 7 - i of data byte b; data nibble n holds states 4n to 4n + 3 (2b the high nibble of byte b,
// 2b + 1 its low nibble), the first of them the nibble's bit 3.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct FrameTriggerCondition;

namespace trigger_pattern {

inline constexpr int kIdStates = 32;
inline constexpr int kDataStates = 80;
inline constexpr int kDataBytes = 10;
inline constexpr int kDataNibbles = 20;

// Identifier bits of a protocol (0 for an unknown name), digits of its identifier text in the base, data bits.
int IdBits(const QString &protocol);
int IdDigits(const QString &protocol, bool hex);
int DataBits(const QString &protocol);

// What the identifier edit's text does to the states after a change.
struct TypedId {
    enum Kind {
        HandOn,  // text goes on to SetIdBitsFromText
        Shorten, // the value exceeds the protocol: message 63449 and the edit takes text
        Keep,    // decimal text with a don't-care mark: the states stay
    } kind = Keep;
    QString text;
};
TypedId ReadTypedId(const QString &text, const QString &protocol, bool hex);

class TriggerPattern {
public:
    std::array<uint8_t, kIdStates> id{};
    std::array<uint8_t, kDataStates> data{};

    // ---- Texts from states
    // One character per four identifier bits from bit 0 up (the last group holds what is left of n): "X" all
    // don't care, "Y" mixed, else the hexadecimal digit; highest group first.
    QString IdTextHex(int n) const;
    // "Z" when one of the n bits is don't care, else the value in the protocol's decimal identifier format.
    QString IdTextDec(int n, const QString &protocol) const;
    // Data nibble n: "X", "Y" or its hexadecimal digit.
    QString NibbleText(int nibble) const;
    // Data byte b: "Z" when one of its bits is don't care, else "%d".
    QString ByteTextDec(int byte) const;
    // Data byte b: the high nibble's character followed by the low nibble's.
    QString ByteTextHex(int byte) const;

    // ---- States from texts
    // "X" don't care, "Y" and "Z" unchanged, else the hexadecimal digit (a missing or non-digit character is 0).
    void SetNibbleFromChar(int nibble, QChar c);
    // A nibble edit: its first character (an empty edit counts as "0").
    void SetNibbleFromEdit(int nibble, const QString &text);
    // A byte-level edit: in decimal a number (not "X"/"Z") becomes its "%02X" text first; one character sets the
    // low nibble, two both, none makes both don't care, three or more change nothing.
    void SetByteFromText(int byte, QString text, bool decimal);
    // A bit-level decimal byte edit: "X" both nibbles don't care, "Z" nothing, a number 0 to 255 both nibbles, a
    // larger one nothing.
    void SetByteFromDecText(int byte, const QString &text);
    // States n to 31 become don't care; in decimal a text other than "X", "Y", "Z" is read as a number and taken
    // in the protocol's hexadecimal format; each character from the last covers four bits below n.
    void SetIdBitsFromText(QString text, int n, bool decimal, const QString &protocol);

    // All 112 states don't care.
    void Clear();
    // True when one of the first n identifier states is don't care.
    bool AnyIdDontCare(int n) const;

    // ---- The record's frame group
    void LoadFrom(const FrameTriggerCondition &c);
    // FrameBits, FrameNibbles, FrameNibblesMask, DataBits, DataNibbles and DataNibblesMask from the states.
    void PackInto(FrameTriggerCondition &c) const;

private:
    void SetNibbleStates(int nibble, int value);
};

// The operators of the level chosen (0 bit, 1 nibble: 20 entries, 2 byte: 10 entries) into the record; the other
// level's operators keep their values.
void StoreLevelOperators(FrameTriggerCondition &c, int level, const uint8_t *nibbleOps, const uint8_t *byteOps);

// ---- The Frame ID - Name list
// "identifier - acronym" with the identifier in the protocol's format in the base.
QString FrameNameEntry(uint32_t frameId, const QString &acronym, int protocolCode, bool hex);
// The text before the first "-", trimmed (the whole text without "-").
QString IdPartOfEntry(const QString &entry);
// The entry's identifier read in the old base and written in the new one; the rest from the "-" on kept after a
// space.
QString ConvertFrameNameEntry(const QString &entry, const QString &protocol, bool toHex);
// The entry that begins with text (case ignored): the second entry is tried first, the first one last; -1 when
// none does or the text is empty.
int FindIdEntry(const QStringList &entries, const QString &text);
// Sorted as the list box keeps them.
void SortFrameNameEntries(QStringList &entries);

// "&Advanced": the protocols with an identifier composer, and then only when no used identifier bit is don't care.
bool AdvancedAvailable(const QString &protocol, bool gmMode, const TriggerPattern &p);

} // namespace trigger_pattern
