#pragma once
// The texts of the signal monitor's value cells (Data, Valid, Living Sign) by data type and display format,
// without a list: ASCII, BCD, numeric (scaled), floating-point and state-encoded signals. Each formatter says
// which cells it writes; CSignalCellWriter applies them to a row.
#include <QString>

#include <cstdint>

struct ScaledTypeNode;
struct ValueTextNode;
struct InterpretationNode;

namespace signal_cell {

// Display-format codes of the DF cell ("code:digits").
enum DisplayCode { kHex = 1, kDecimal = 2, kBinary = 3, kEngineering = 4, kInterpretation = 5, kString = 6 };

struct Cells {
    bool bData = false;
    QString strData;
    bool bValid = false;
    QString strValid;
    bool bLiving = false; // the living sign turns
};

// The code before the first ':' of a DF cell (0 without ':'), and its digits: the characters after the last ':'
// taken in reverse order (6 when they give no number from 1 to 8).
int CodeOf(const QString &df);
int DigitsOf(const QString &df);
// The living sign after one more value: with count 0 it turns ("\" after "/", " " or nothing, else "/"); a
// non-zero count gives "/" when odd and "\" when even.
QString NextLivingSign(const QString &current, uint32_t count);
// Upper-case hex of value, zero-padded by the signal length (2, 4, 6 or 8 digits for 5 to 32 bits), then in
// groups of two digits separated by one blank (a final odd digit alone).
QString GroupedHex(uint64_t value, uint32_t lengthBits);
// The raw value of a field as a decimal number without sign.
QString UnsignedText(uint64_t raw);
// "%-*.*Lf" with width 60 and digits, trailing blanks removed.
QString FixedText(long double value, int digits);
// The physical value of a scaled signal (signal_bits::ScaledValue over the bit text's length): raw, read as a
// two's-complement number when the type is signed, x resolution + offset.
long double PhysicalValue(const ScaledTypeNode &type, const QString &bits, uint64_t raw);

// ASCII (codes 1 and 6): the bit text in bytes; Valid "1" when the last byte is printable, else "2"; byte
// order 2 (Intel) holds the bytes in reverse frame order, so the list is turned back into frame order.
Cells Ascii(int code, const QString &bits, uint32_t byteOrder);
// BCD (codes 1 and 6): the bit text in digits of four bits, in pairs followed by a blank.
Cells Bcd(int code, const QString &bits);
// Numeric (types 3 and 8) with the signal's scaled type; unit null: not in the unit cache.
Cells Numeric(int code, const QString &bits, uint64_t raw, uint32_t lengthBits, const ScaledTypeNode &type,
              const ValueTextNode *unit, int digits);
// Floating-point (type 4); unit null: not in the unit cache.
Cells Sfp(int code, uint64_t raw, uint32_t lengthBits, const ValueTextNode *unit, int digits);
// State-encoded (types 6 and 9) with the signal's interpretation list (interpretations: the channel's list;
// an entry matches when its value names the raw value of a field as long as the bit text, InterpretationNamesRaw). A value without an
// entry in the signal's list is a blank; a signal whose list has no entry at all shows its raw value.
Cells StateEncoded(int code, int dataType, const QString &bits, uint64_t raw, uint32_t interpListId,
                   const InterpretationNode *interpretations);

} // namespace signal_cell
