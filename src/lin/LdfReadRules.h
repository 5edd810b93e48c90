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
// *fraction is also set when the text is no integer of the file's form at all (letters after the digits, an
// exponent, a sign, nothing), so that the field's warning names it.
uint32_t Integer(const QString &raw, bool *fraction = nullptr);
// An integer as the file writes it, decimal or "0x" hexadecimal, all of the text (white space around it aside),
// within 0 to maximum: Taken only then, *value untouched otherwise.
bool IsWhole(const QString &raw, int64_t maximum, int64_t *value);
// Whether the text is an integer of the file's form (decimal or "0x" hexadecimal, with an optional sign), of any
// size: all of it, white space around it aside.
bool IsIntegerText(const QString &raw);

} // namespace ldf
