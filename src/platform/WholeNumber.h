#pragma once
// Whole numbers of outside files, read as their fields take them.
#include <QChar>
#include <QtGlobal>

#include <cstdint>

namespace platform {

inline char16_t WholeChar(char c)
{
    return char16_t(static_cast<unsigned char>(c));
}
inline char16_t WholeChar(QChar c)
{
    return c.unicode();
}

// How a whole-number field of an outside file reads: taken, no number of the form the format writes, or a number
// outside the field's range.
enum class WholeRead { Taken, NotANumber, OutOfRange };
// The one reader of the whole numbers of outside files (identifiers, lengths, counts, start bits, raw
// values): the whole token, white space around it aside, must be the number, in decimal or (with hex) "0x" and
// hexadecimal digits. A sign stands only before a field that can be negative (minimum below 0). A number outside
// [minimum, maximum] is never wrapped or cut: it is out of range however many digits it has. Anything else (an
// exponent, a fraction, letters after the digits, digits of another script, nothing at all) is no number.
// *value is set only for Taken.
template <typename View>
WholeRead ReadWholeNumber(View token, int64_t minimum, int64_t maximum, bool hex, int64_t *value)
{
    const auto isSpace = [](char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype i = 0, n = token.size();
    while (i < n && isSpace(WholeChar(token[i])))
        ++i;
    while (n > i && isSpace(WholeChar(token[n - 1])))
        --n;
    bool negative = false;
    bool sign = false;
    if (i < n && (WholeChar(token[i]) == '+' || WholeChar(token[i]) == '-')) {
        negative = WholeChar(token[i]) == '-';
        sign = true;
        ++i;
    }
    int base = 10;
    if (hex && n - i >= 2 && WholeChar(token[i]) == '0' &&
        (WholeChar(token[i + 1]) == 'x' || WholeChar(token[i + 1]) == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return WholeRead::NotANumber;
    // Past this the value is beyond every field (the widest holds 2^53), so the digits that follow are only
    // checked, not summed.
    constexpr uint64_t kBeyond = uint64_t(1) << 59;
    uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = WholeChar(token[i]);
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return WholeRead::NotANumber;
        // Below 2^59 the product with 16 and a digit still fits 64 bits: it never wraps.
        if (magnitude < kBeyond)
            magnitude = magnitude * uint64_t(base) + uint64_t(digit);
    }
    if (sign && minimum >= 0)
        return WholeRead::NotANumber;
    if (magnitude >= kBeyond)
        return WholeRead::OutOfRange;
    const int64_t v = negative ? -int64_t(magnitude) : int64_t(magnitude);
    if (v < minimum || v > maximum)
        return WholeRead::OutOfRange;
    *value = v;
    return WholeRead::Taken;
}
// ReadWholeNumber into a field of its own type, taken only when it reads and fits; false leaves *field as it was.
template <typename Field, typename View>
bool ReadWholeField(View token, int64_t minimum, int64_t maximum, bool hex, Field *field)
{
    int64_t v = 0;
    if (ReadWholeNumber(token, minimum, maximum, hex, &v) != WholeRead::Taken)
        return false;
    *field = Field(v);
    return true;
}
} // namespace platform
