#pragma once
// Numbers of the frame-identifier composers as their boxes show them: read the way formatted input reads them and
// written in the dialog's base.
#include <QString>

#include <cstdint>

namespace filters {

// Reads text as an unsigned number in hexadecimal or decimal: leading blanks are skipped, "0x" is accepted in
// hexadecimal, reading stops at the first character that is no digit of the base. A text without a number reads
// as 0; a number beyond 32 bits reads as 0xFFFFFFFF.
uint32_t ReadIdNumber(const QString &text, bool hex);

// The value in upper-case hexadecimal or in decimal, zero-padded to width digits (0: no padding).
QString IdNumberText(uint32_t value, bool hex, int width = 0);

// The number of decimal digits of value (1 for 0).
int DecimalDigits(uint32_t value);

} // namespace filters
