#pragma once
// The one reading of a hexadecimal digit. Whole numbers in "%x" style are read by platform::ScanHexX
// (CLocaleNumbers.h), which uses it too.
#include <QChar>

namespace platform {

// Value 0 to 15 of '0'-'9', 'a'-'f' and 'A'-'F'; -1 for any other character.
constexpr int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}
// An 8-bit character is taken as its unsigned code, so no byte above 0x7F is a digit.
constexpr int HexDigitValue(char c)
{
    return HexDigitValue(char16_t(static_cast<unsigned char>(c)));
}
constexpr int HexDigitValue(QChar c)
{
    return HexDigitValue(c.unicode());
}

// The bit-row conversions of hexadecimal data texts: a digit's value, and for any other character the low four
// bits of its code (so '\0' gives 0).
constexpr int HexDigitOrLowBits(char16_t c)
{
    const int d = HexDigitValue(c);
    return d >= 0 ? d : int(c & 0xF);
}
constexpr int HexDigitOrLowBits(char c)
{
    return HexDigitOrLowBits(char16_t(static_cast<unsigned char>(c)));
}
constexpr int HexDigitOrLowBits(QChar c)
{
    return HexDigitOrLowBits(c.unicode());
}

} // namespace platform
