#pragma once
// Numbers as the program's files, messages and conversions write and read them: always with the C locale's
// decimal point, whatever locale the process runs under.
#include <QString>

#include <cstdint>

namespace platform {

// printf-style formatting of one double under the C locale, for example CFormat("%4.2f", v).
QString CFormat(const char *format, double value);
// "%f", "%4.2f" and "%.3f".
QString FormatF(double value);
QString Format4_2f(double value);
QString Format3f(double value);

// The general conversion with digits significant digits (the program uses 50): the shortest of fixed and
// exponent notation, no trailing zeros, and a decimal point kept behind a whole number ("1.", "1.e+50").
QString FormatGcvt(double value, int digits = 50);

// atoi: leading blanks, an optional sign and decimal digits; anything else ends the number; no digit gives 0;
// values beyond the int range give INT_MAX or INT_MIN.
int AtoI(const QString &text);
// atof under the C locale: leading blanks, then the longest prefix that is a number; none gives 0.0.
double AtoF(const QString &text);

// "%X" scan: leading blanks, an optional sign, an optional "0x", then hexadecimal digits; the value wraps modulo
// 2^32 ("123456789" gives 0x23456789) and a minus sign negates it modulo 2^32; a number beyond 64 bits gives
// 0xFFFFFFFF whatever its sign, as the C library's scan. Returns false (and *value 0) when no hexadecimal digit
// is found. Single digits: platform::HexDigitValue (HexDigits.h).
bool ScanHexX(QStringView text, uint32_t *value);

} // namespace platform
