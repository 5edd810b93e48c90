#pragma once
// The frame pattern of the filter configuration dialog without its widgets: the bit states of the identifier (32,
// element i = identifier bit i) and of the data (81, element 8k + j = bit 7 - j of data byte k), and the
// conversions between those states and the texts the dialog shows and reads back. Every display text maps back
// to the states it was made from, so showing and reading a text never changes a bit within the width.
//
// States: 0 don't care, 1 bit value 0, 2 bit value 1.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace filters {

inline constexpr int kIdStates = 32;    // 29 of them have a button
inline constexpr int kIdButtons = 29;   // identifier bits 0..28
inline constexpr int kDataStates = 81;  // 80 of them have a button
inline constexpr int kDataButtons = 80; // ten bytes
inline constexpr int kDataBytes = 10;

using IdStates = std::array<uint8_t, kIdStates>;
using DataStates = std::array<uint8_t, kDataStates>;

// ---- Protocol layout
// Identifier bits of a protocol (0 for an unknown or empty name).
int PatternIdWidth(const QString &protocol);
// Data bits: 80 for "J1850 - 1H (VPWM)", else 64.
int PatternDataBits(const QString &protocol);
// Characters of the identifier text in the base (0 for an unknown protocol).
int PatternIdDigits(const QString &protocol, bool hex);

// ---- Identifier: bits to texts
// One character per group of four bits from bit 0 up (the last group holds what is left of the width): "X" all
// don't care, "Y" mixed, else the group's hexadecimal digit; most significant group first.
QString IdTextFromBitsHex(const IdStates &s, int width);
// "Z" when a bit within the width is don't care, else the value in the protocol's identifier format, in
// hexadecimal when hex is set, else in decimal.
QString IdTextFromBitsDec(const IdStates &s, int width, const QString &protocol, bool hex);

// ---- Identifier: texts to bits
// The identifier edit's text completed for reading: padded on the left with "0" to the protocol's digits; in
// decimal a "Z" stays as it is.
QString CompleteIdText(const QString &text, const QString &protocol, bool hex);
// Bits width..28 become don't care; then each character from the last covers four bits (clipped to the width):
// "X" don't care, "Y" and "Z" unchanged, else its hexadecimal value (0 for no digit). In decimal a text other
// than "X", "Y", "Z" is read as a number and written in the protocol's hexadecimal format first.
void SetIdBitsFromText(IdStates &s, const QString &text, int width, bool decimal, const QString &protocol);

// ---- Data
// The nibble that holds data element n: "X", "Y", or its value ("%X", or "%d" when decimal).
QString DataNibbleText(const DataStates &s, int element, bool decimal);
// Nibble g (0..19, 2k high, 2k + 1 low of byte k): "X", "Y" or "%X" of its value.
QString NibbleTextOfIndex(const DataStates &s, int nibble);
// The byte that holds data element n: "Z" when any bit is don't care, else "%d".
QString DataByteDecText(const DataStates &s, int element);
// The four elements of nibble 2k (high) or 2k + 1: "X" don't care, "Y" and "Z" unchanged, else the hexadecimal
// value (0 for no digit), first element the most significant bit.
void SetDataNibbleFromChar(DataStates &s, int byte, QChar c, bool high);
// A nibble edit's text: empty counts as "0"; hexadecimal takes its first character; decimal takes "X", "Y", "Z"
// as marks and any other text as a number whose low four bits are the nibble.
void SetDataNibbleFromEditText(DataStates &s, int byte, bool high, const QString &text, bool hex);
// A decimal byte edit's text: "X" both nibbles don't care, "Z" unchanged, else a number (0 when none). A number
// above 255 is refused and the byte keeps its bits: false then, else true.
bool SetDataByteFromDecText(DataStates &s, int byte, const QString &text);
// Data elements 0..63 from per-nibble value and mask texts (two hexadecimal digits and a blank per byte). A
// nibble beyond either text, or a mask digit that is no hexadecimal digit, is don't care; an empty value text
// makes all 64 don't care. Elements 64..80 are left alone.
void RestoreDataBitsFromMasks(DataStates &s, const QString &valueText, const QString &maskText);
// 0 when the mask bit is 0, 1 when it is 1 and the value bit 0, 2 when both are 1.
uint8_t BitStateFromMask(uint32_t value, uint32_t mask, uint32_t weight);

// ---- Stored states texts
// The first count characters of text as states: "0", "1", "2"; any other character and every position past the
// text is don't care. Nothing is read past the text.
template <size_t N>
void StatesFromText(std::array<uint8_t, N> &s, const QString &text)
{
    for (size_t i = 0; i < N; ++i) {
        const QChar c = i < size_t(text.size()) ? text.at(qsizetype(i)) : QChar();
        s[i] = (c == u'1' || c == u'2') ? uint8_t(c.unicode() - u'0') : uint8_t(0);
    }
}

// ---- The frame box
// An entry's identifier (the text before its first blank, at most nine characters) read in the other base and
// written again in the protocol's format; the rest from the blank on is kept. Unknown protocol: unchanged.
QString RewriteFrameEntry(const QString &entry, const QString &protocol, bool toHex);
// A stored hexadecimal identifier shown in decimal: "Z" when it holds "X" or "Y", else in the protocol's decimal
// frame format (unchanged for an unknown protocol).
QString StoredIdAsDecimal(const QString &hexText, const QString &protocol);

// ---- Combo searches
// The first entry that begins with prefix (case-insensitive), searched after entry start and wrapping round to
// it (start -1: from the top); -1 when none does or the prefix is empty.
int FindPrefixEntry(const QStringList &entries, const QString &prefix, int start = -1);
// The entry equal to name; only when none is, the first that begins with it (case-insensitive); -1 when none.
int FindChannelEntry(const QStringList &entries, const QString &name);

// ---- LIN
// The protected identifier of a LIN frame identifier 0..63 (parity bits P0 in bit 6, P1 in bit 7); 0 above 63.
uint32_t LinProtectedId(uint32_t id);

// ---- The dialog's opening
// The protocols the filter configuration offers for a channel's card; vpwmMode and dcxMode are the channel's
// header modes (1 one-byte, 3 three-byte; other values offer nothing).
QStringList FilterConfigProtocols(const QString &cardType, uint32_t vpwmMode, uint32_t dcxMode);
// "Frame Filter " followed by rowCount + 1.
QString DefaultFilterName(int rowCount);
// The manual's destination of the dialog's help.
QString FilterConfigHelpTopic(bool responder);

} // namespace filters
