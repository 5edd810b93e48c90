#pragma once
// The small text rules of the engineering value dialog: numbers read the way the C scan formats read them (a
// leading part is enough, a text without a number is not read), identifier parts of frame texts and the packed
// digits of BCD values.
#include <QString>

#include <cstdint>

namespace engval {

// "%X": leading blanks, an optional sign, then hexadecimal digits up to the first other character.
bool ReadHex(const QString &text, uint32_t *value);
// "%d".
bool ReadDecimal(const QString &text, int *value);
// "%f" / "%lE".
bool ReadDouble(const QString &text, double *value);
// "%d" of a text, 0 when it holds no number.
int DecimalOrZero(const QString &text);
// "%f".
QString FloatText(double value);

// The identifier part of a frame text: the text before its first "-" without surrounding blanks, or the whole
// text; *rest (when given) receives what follows the "-" and one further character.
QString IdPartOf(const QString &frameText, QString *rest = nullptr);

// The width of the typed identifier of a protocol: 3 "CAN - STD", 8 "CAN - EXT" and "J1939", 6 the three-byte
// J1850 headers, 2 the one-byte header and LIN; 0 for an unknown protocol.
int FrameIdWidth(const QString &protocol);

// The BCD value text packed two digits to a byte, most significant first: blanks removed throughout, cut at the
// first ".", a "0" put in front of an odd number of digits; at most 11 bytes, the rest of out cleared.
void PackBcd(const QString &text, char *out, int size);
// The digits of packed BCD bytes back as text, one per four bits of length.
QString UnpackBcd(const char *bytes, int size, int length);

} // namespace engval
