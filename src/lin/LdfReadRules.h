#pragma once
// The value and problem rules every reader of a LIN description file shares.
#include <QString>

#include <cstdint>

namespace ldf {

// Adds (message, "Error") to the problem lists and sets g_bLdfErrors: the parse ends with it. Always false.
bool Fail(const QString &message);
// Adds (text, "Warning") to the problem lists; setFlag sets g_bLdfWarnings too.
void Warn(const QString &text, bool setFlag = true);
// A value as the file writes it: hexadecimal when its lower-case text holds "x" (the digits after it), else decimal
// with an optional fraction (*fraction tells whether the decimal text holds a ".").
double Number(const QString &raw, bool *fraction = nullptr);
// Number's value as an unsigned 32-bit integer: its integer part, 0 for anything not above 0, held at 2^32 - 1.
uint32_t Integer(const QString &raw, bool *fraction = nullptr);

} // namespace ldf
