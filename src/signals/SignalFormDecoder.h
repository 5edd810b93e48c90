#pragma once
// What the signal form view ("Advanced Display") shows of one diagnostic request: every response frame (flow
// control frames aside) decoded into signals through the signal database of the request's channel, one row per
// signal with its texts in each display format. Needs no window.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

struct DiagRequestNode;

struct SignalFormRow {
    // Column 0 the parameter's acronym, 1 the shown text, 2 the data type code, 3 Hex, 4 Decimal, 5 Binary,
    // 6 Engineering Units, 7 Interpretation, 8 Strings (the display format codes are these column numbers).
    std::array<QString, 9> astrColumns;
};

namespace signal_form {

enum Format { kHex = 3, kDecimal = 4, kBinary = 5, kEngineering = 6, kInterpretation = 7, kStrings = 8 };

// The rows of every response frame of the request, in list order. A request without a channel of 1 to 12 or
// without a request frame gives none.
std::vector<SignalFormRow> DecodeRequest(const DiagRequestNode &request);

// The rows of one response frame: data[0 .. length - 1] are its data bytes (start bytes count from data[0]), the
// embedded id its first byte; frames of `requestId` in the slot's database, fields in the byte order given.
void DecodeResponseFrame(int slot, uint32_t requestId, uint8_t embeddedId, const uint8_t *data, uint32_t length,
                         uint32_t byteOrder, std::vector<SignalFormRow> &rows);

// The value of a decimal floating field: sign bit, 23-bit decimal mantissa M, exponent sign, 7-bit exponent E;
// M / 10^d x 10^E (or / 10^E) with d the number of M's decimal digits. Bits missing from a short text count 0.
QString DecimalFloatText(const QString &bits);
// The raw value's whole bytes from its least significant end (at most 8), most significant first: a digit or a
// character from 'A' to '}' as itself, any other byte as '#'.
QString StringsText(uint64_t raw, uint32_t lengthBits);
// The default display format of a row by its data type code text (0 when none).
int DefaultFormat(const QString &typeCode);
// Whether a popup item of format code `format` is enabled for data type code `type`.
bool FormatAllowed(int format, int type);

} // namespace signal_form
