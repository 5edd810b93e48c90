/*
 * Turns the text of an identifier or data nibble into one state per bit, turns the states back
 * into text, and tests a record against them. Identifier text is read from its right end, so
 * character n stands for bits 4n to 4n + 3, while data bits run from the top bit of a byte
 * downwards. A protocol name leads through LayoutOf to a code, and the code picks how many
 * identifier bits are compared. Nothing is kept between calls: the caller owns the bit arrays,
 * which must have kIdBits or kDataBits entries.
 */
#include "monitor/FindFramePattern.h"

#include "platform/HexDigits.h"

namespace find_frame {

namespace {

// The place in this table is not the code: LIN_2x with code 8 stands at index 6, LIN_1x with code
// 7 at index 7. The first row is also the fallback of ProtocolAt and ProtocolIndexOfCode, so
// moving it changes what an unknown index or code yields.
constexpr ProtocolLayout kProtocols[kProtocolCount] = {
    {"CAN - STD", 1, 11, 3, 64, "000"},
    {"CAN - EXT", 2, 29, 8, 64, "00000000"},
    {"J1850 - 1H (VPWM)", 3, 8, 2, 80, "00"},
    {"J1850 - 3H (VPWM)", 4, 24, 6, 64, "000000"},
    {"J1850 - 3H (PWM)", 5, 24, 6, 64, "000000"},
    {"J1939", 6, 29, 8, 64, "00000000"},
    {"LIN_2x", 8, 6, 2, 64, "00"},
    {"LIN_1x", 7, 6, 2, 64, "00"},
    {"I/O", 0, 0, 0, 0, ""},
};

int HexValue(QChar c)
{
    return platform::HexDigitValue(c);
}

uint8_t StateOfBit(int value, int bit)
{
    return ((value >> bit) & 1) != 0 ? kMustBe1 : kMustBe0;
}

} // namespace

const ProtocolLayout &ProtocolAt(int index)
{
    return kProtocols[index >= 0 && index < kProtocolCount ? index : 0];
}

const ProtocolLayout *LayoutOf(const QString &protocol)
{
    for (const ProtocolLayout &p : kProtocols) {
        if (protocol == QLatin1String(p.name))
            return &p;
    }
    return nullptr;
}

// Code 0 is not looked up, although the "I/O" row carries it: it gives index 0, as an unknown code
// does.
int ProtocolIndexOfCode(int code)
{
    for (int i = 0; i < kProtocolCount; ++i) {
        if (code != 0 && kProtocols[i].code == code)
            return i;
    }
    return 0;
}

QChar NibbleChar(uint8_t b3, uint8_t b2, uint8_t b1, uint8_t b0)
{
    const uint8_t s[4] = {b3, b2, b1, b0};
    int dontCare = 0;
    int value = 0;
    for (uint8_t st : s) {
        value <<= 1;
        if (st == kDontCare)
            ++dontCare;
        else if (st == kMustBe1)
            value |= 1;
    }
    // The value counts only when all four states are definite, since a don't care bit leaves a 0
    // in it: states 2, 1, 2, 1 give "A", but 2, 0, 1, 1 give "Y".
    if (dontCare == 4)
        return QLatin1Char('X');
    if (dontCare > 0)
        return QLatin1Char('Y');
    return QLatin1Char("0123456789ABCDEF"[value]);
}

QString IdTextFromBits(const uint8_t *bits, int width)
{
    QString text;
    if (width <= 0)
        return text;
    width = width > kIdBits ? kIdBits : width;
    int k = 0;
    // Width 11 takes bits 0 to 7 here as two nibbles and leaves bits 8 to 10 for the rest, so a
    // definite 0x7FF reads "7FF". Width 29 gives seven nibbles and one single bit, eight
    // characters in all.
    for (; k + 4 <= width; k += 4)
        text.prepend(NibbleChar(bits[k + 3], bits[k + 2], bits[k + 1], bits[k]));
    const int rest = width - k;
    if (rest > 0) {
        // Only the bits of the width take part; the missing upper ones neither mix the character nor add to it.
        int dontCare = 0;
        int value = 0;
        for (int i = rest - 1; i >= 0; --i) {
            value <<= 1;
            if (bits[k + i] == kDontCare)
                ++dontCare;
            else if (bits[k + i] == kMustBe1)
                value |= 1;
        }
        if (dontCare == rest)
            text.prepend(QLatin1Char('X'));
        else if (dontCare > 0)
            text.prepend(QLatin1Char('Y'));
        else
            text.prepend(QLatin1Char("0123456789ABCDEF"[value]));
    }
    return text;
}

void SetIdBitsFromText(uint8_t *bits, const QString &text, int width)
{
    width = width < 0 ? 0 : (width > kIdBits ? kIdBits : width);
    for (int k = width; k < kIdBits; ++k)
        bits[k] = kDontCare;
    const int len = int(text.size());
    // A text shorter than the width leaves the bits above its last character as they were. With
    // "12Y" and width 11, bits 0 to 3 stay, bits 4 to 7 take the 2 (bit 5 must be 1), and bits 8
    // to 10 take the 1.
    for (int n = 0; 4 * n < width && n < len; ++n) {
        const QChar c = text.at(len - 1 - n).toUpper();
        if (c == QLatin1Char('Y'))
            continue;
        const bool x = c == QLatin1Char('X');
        int v = HexValue(c);
        if (v < 0)
            v = 0;
        for (int i = 0; i < 4 && 4 * n + i < width; ++i)
            bits[4 * n + i] = x ? uint8_t(kDontCare) : StateOfBit(v, i);
    }
}

QString FilledIdText(const QString &text, const QString &protocol)
{
    const ProtocolLayout *p = LayoutOf(protocol);
    if (p == nullptr || p->code == 0)
        return text;
    if (text.isEmpty())
        return QLatin1String(p->emptyIdText);
    // "1A" becomes "0000001A" for "CAN - EXT". A text that is too long is returned uncut.
    if (text.size() < p->idDigits)
        return QString(p->idDigits - int(text.size()), QLatin1Char('0')) + text;
    return text;
}

QChar DataNibbleChar(const uint8_t *bits, int j)
{
    if (j < 0 || j >= kDataBits)
        return QLatin1Char('X');
    // Rounds j down to the first bit of its nibble: j = 13 gives 8 + 4 = 12, the low nibble of
    // byte 1. That bit is the most significant one, the order NibbleChar expects.
    const int first = (j / 8) * 8 + (j % 8 <= 3 ? 0 : 4);
    return NibbleChar(bits[first], bits[first + 1], bits[first + 2], bits[first + 3]);
}

void SetDataNibbleFromChar(uint8_t *bits, int byte, QChar c, bool high)
{
    if (byte < 0 || byte >= kDataBytes)
        return;
    c = c.toUpper();
    if (c == QLatin1Char('Y'))
        return;
    const int first = byte * 8 + (high ? 0 : 4);
    if (c == QLatin1Char('X')) {
        for (int i = 0; i < 4; ++i)
            bits[first + i] = kDontCare;
        return;
    }
    int v = HexValue(c);
    if (v < 0)
        v = 0;
    // The order is reversed against the identifier: "A" in the low nibble of byte 1 sets entries
    // 12 to 15 to 2, 1, 2, 1.
    for (int i = 0; i < 4; ++i)
        bits[first + i] = StateOfBit(v, 3 - i);
}

unsigned CheckIdText(const QString &text, const QString &protocol)
{
    if (text.isEmpty())
        return 63672;
    int digits = 0;
    int maxFirst = 0;
    if (protocol == QLatin1String("CAN - STD")) {
        digits = 3;
        maxFirst = 7;
    } else if (protocol == QLatin1String("CAN - EXT") || protocol == QLatin1String("J1939")) {
        digits = 8;
        maxFirst = 1;
    } else if (protocol == QLatin1String("LIN_1x") || protocol == QLatin1String("LIN_2x")) {
        digits = 2;
        maxFirst = 3;
    } else {
        return 0;
    }
    if (text.size() != digits)
        return 0;
    const QChar first = text.at(0).toUpper();
    if (first == QLatin1Char('X') || first == QLatin1Char('Y'))
        return 0;
    // Checking the first digit is enough, because the identifier's bits fill the other digits
    // completely: "7FF" passes for "CAN - STD" and "800" does not. A first character that is no
    // hex digit has a negative value and passes.
    return HexValue(first) > maxFirst ? 63449 : 0;
}

int MatchWidthOf(int code)
{
    switch (code) {
    case 1: return 11;
    case 2:
    case 6: return 29;
    case 4:
    case 5: return 24;
    case 3:
    case 7:
    case 8: return 8;
    default: return 0;
    }
}

bool MatchIdPattern(const Pattern &p, uint32_t identifier, int code)
{
    // Width 0, for a code without an identifier layout, compares nothing and so accepts any
    // identifier. The widest case, 29, equals kIdBits and must not grow past it, as k indexes
    // idBits.
    const int w = MatchWidthOf(code);
    for (int k = 0; k < w; ++k) {
        const uint8_t s = p.idBits[k];
        if (s == kDontCare)
            continue;
        const bool bit = ((identifier >> k) & 1) != 0;
        if (bit != (s == kMustBe1))
            return false;
    }
    return true;
}

bool AnyDataBitSet(const Pattern &p)
{
    for (int i = 0; i < kDataBits; ++i) {
        if (p.dataBits[i] != kDontCare)
            return true;
    }
    return false;
}

bool MatchDataBytes(const Pattern &p, const uint8_t *data, uint32_t n)
{
    // With a pattern of don't care bits alone the data is not touched, so even a record without
    // data fits.
    if (!AnyDataBitSet(p))
        return true;
    // Bytes after the tenth have no pattern bits and are ignored. In a record of 2 bytes, entries
    // 16 to 79 must be don't care for a match.
    const uint32_t compared = n < uint32_t(kDataBytes) ? n : uint32_t(kDataBytes);
    for (uint32_t b = 0; b < compared; ++b) {
        for (int i = 0; i < 8; ++i) {
            const uint8_t s = p.dataBits[8 * b + i];
            if (s == kDontCare)
                continue;
            if ((((data[b] >> (7 - i)) & 1) != 0) != (s == kMustBe1))
                return false;
        }
    }
    // A pattern that asks for bytes the record does not have.
    for (uint32_t j = 8 * compared; j < uint32_t(kDataBits); ++j) {
        if (p.dataBits[j] != kDontCare)
            return false;
    }
    return true;
}

bool MatchDataPattern(const Pattern &p, const QString &dataText)
{
    QString t = dataText;
    t.remove(QLatin1Char(' '));
    // A single digit left over at the end is dropped: "12 3" counts as one byte. n may be larger
    // than the array, which is filled up to kDataBytes; MatchDataBytes applies the same limit when
    // it reads.
    const int n = int(t.size()) / 2;
    uint8_t bytes[kDataBytes] = {};
    for (int b = 0; b < n && b < kDataBytes; ++b) {
        const int hi = HexValue(t.at(2 * b));
        const int lo = HexValue(t.at(2 * b + 1));
        bytes[b] = uint8_t(((hi < 0 ? 0 : hi) << 4) | (lo < 0 ? 0 : lo));
    }
    return MatchDataBytes(p, bytes, uint32_t(n));
}

} // namespace find_frame
