#pragma once
// The two-digit hexadecimal edits of the J1850 advanced dialogs: what a text reads as and how a byte is shown.
#include <QString>

#include <cstdint>

// The leading hexadecimal number of text as the C library's conversion reads it ("1A" 0x1A, "7g" 7, "" and "zz"
// 0), cut to 32 bits.
uint32_t HexPrefix(const QString &text);
// A value as two (or more) upper-case hexadecimal digits, "%02X".
QString HexByteText(uint32_t value);
