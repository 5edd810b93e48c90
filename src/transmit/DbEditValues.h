#pragma once
// The value texts of a frame's signals as the database frame editor shows them, and the typed values it writes
// back into the signal's field, by data type. Every function works on a DataBits and the field's first entry
// and length; a field that does not lie wholly inside the frame's data is neither decoded (empty text) nor
// written. Nothing here needs a window or a database: the caller hands over what the signal's rows hold.
#include "transmit/DbEditBits.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tft {

// Which decoder and encoder a data type description ("Scaled", "ENM", ...) takes; kNone for any other text.
enum class DbValueKind { kNone, kEnumerated, kScaled, kSfp, kAscii, kBcd, kBitmapped };
DbValueKind ValueKindOf(const QString &typeDescription);

// One row of an interpretation list.
struct Interpretation {
    double dValue = 0;
    QString strText;
};

// The scaling of a scaled signal.
struct Scaling {
    double dResolution = 1;
    double dOffset = 0;
    bool bSigned = false;
};

// The value as "%.8f", a blank and the unit.
QString EngineeringText(double value, const QString &unit);

// The interpretation text of the field's raw value: the last of the list whose value equals it; "0" when none.
QString DecodeEnumerated(const DataBits &bits, int start, int length, const QList<Interpretation> &list);
// The engineering value (raw, two's complement when signed, times resolution plus offset) and the unit.
QString DecodeScaled(const DataBits &bits, int start, int length, const Scaling &scaling, const QString &unit);
// The single-precision value of the field's bit pattern and the unit.
QString DecodeSfp(const DataBits &bits, int start, int length, const QString &unit);
// One character a byte of the field, the byte nearest the start first; codes outside the blank, the digits and
// 'A' .. '}' show as "#"; outer blanks trimmed. Empty when the frame has no data.
QString DecodeAscii(const DataBits &bits, int start, int length, bool hasData);
// One digit per four bits, most significant first; nibbles above 9 show as "#". "0" when the frame has no data.
QString DecodeBcd(const DataBits &bits, int start, int length, bool hasData);

// The result of an encoder: message, the numbered text to show when the value was refused (0 when it was
// taken); cellText, the value's text for the editor's list when it was taken.
struct EncodeOutcome {
    unsigned message = 0;
    QString cellText;
};

// Message numbers of the encoders.
constexpr unsigned kMsgBadAsciiCharacter = 63845;
constexpr unsigned kMsgBadBcdCharacter = 63232;
constexpr unsigned kMsgFillValue = 63233;
constexpr unsigned kMsgBelowLowerLimit = 63234;
constexpr unsigned kMsgAboveUpperLimit = 63235;
constexpr unsigned kMsgBadNumber = 63209;
// A scaled signal without its scaling, or with resolution 0: its value cannot be worked out.
constexpr unsigned kMsgNoScaling = 65101;

// The interpretation's value (truncated toward zero) into the field; its low bits when it is wider.
void EncodeEnumerated(DataBits &bits, int start, int length, double value);
// ASCII text: the blank, '#' (code 0), digits and 'A' .. '}' only; the characters land in data-byte order.
EncodeOutcome EncodeAscii(DataBits &bits, int start, int length, const QString &text);
// Decimal digits, padded on the left to length / 4 digits, stored as one number.
EncodeOutcome EncodeBcd(DataBits &bits, int start, int length, const QString &text);
// The checks of a typed scaled value against the shown limits (both given, each read in single precision) and
// its characters; the message number, or 0 when the text is taken.
unsigned ValidateScaledEntry(const QString &text, const std::optional<QString> &lower,
                             const std::optional<QString> &upper);
// A scaled value: the raw integer of (value - offset) / resolution, two's complement in the field's length when
// it is negative. Refused without scaling or with resolution 0.
EncodeOutcome EncodeScaled(DataBits &bits, int start, int length, const QString &text,
                           const std::optional<Scaling> &scaling, const QString &unit);
// A single-precision value: its bit pattern at the field's most significant end, the rest 0.
EncodeOutcome EncodeSfp(DataBits &bits, int start, int length, const QString &text, const QString &unit);

} // namespace tft
