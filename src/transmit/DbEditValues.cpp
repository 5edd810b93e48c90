#include "transmit/DbEditValues.h"

#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"

#include <algorithm>
#include <cmath>

namespace tft {

namespace {

bool IsShownCharacter(int c)
{
    return c == 0x20 || (c >= 0x30 && c <= 0x39) || (c >= 0x41 && c <= 0x7D);
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The field's value bits grouped from its least significant end, each group's first bit its bit 0.
QList<int> Groups(const DataBits &bits, int start, int length, int width)
{
    QList<int> out;
    for (int g = 0; g + width <= length; g += width) {
        int v = 0;
        for (int t = 0; t < width; ++t) {
            // The walk's k-th entry: Intel upward from the start, Motorola downward from the end.
            const int k = g + t;
            const int e = bits.ByteOrder() == 2 ? start + k : start + length - 1 - k;
            if (bits.Entry(e))
                v |= 1 << t;
        }
        out.append(v);
    }
    return out;
}

} // namespace

DbValueKind ValueKindOf(const QString &d)
{
    if (d == QLatin1String("Enumerated") || d == QLatin1String("ENM") || d == QLatin1String("BLN"))
        return DbValueKind::kEnumerated;
    if (d == QLatin1String("Scaled") || d == QLatin1String("SNM") || d == QLatin1String("UNM"))
        return DbValueKind::kScaled;
    if (d == QLatin1String("SFP") || d == QLatin1String("Single Precision Floating Point"))
        return DbValueKind::kSfp;
    if (d == QLatin1String("ASC") || d == QLatin1String("Fixed Length ASCII"))
        return DbValueKind::kAscii;
    if (d == QLatin1String("BCD"))
        return DbValueKind::kBcd;
    if (d == QLatin1String("BMP"))
        return DbValueKind::kBitmapped;
    return DbValueKind::kNone;
}

QString EngineeringText(double value, const QString &unit)
{
    return platform::CFormat("%.8f", value) + QLatin1Char(' ') + unit;
}

QString DecodeEnumerated(const DataBits &bits, int start, int length, const QList<Interpretation> &list)
{
    if (!bits.Covers(start, length))
        return QString();
    const double raw = double(bits.ReadField(start, length));
    QString text;
    for (const Interpretation &i : list)
        if (i.dValue == raw)
            text = i.strText;
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString DecodeScaled(const DataBits &bits, int start, int length, const Scaling &scaling, const QString &unit)
{
    if (!bits.Covers(start, length))
        return QString();
    double v = 0;
    for (int k = 0; k < length; ++k) {
        const int e = bits.ByteOrder() == 2 ? start + k : start + length - 1 - k;
        if (bits.Entry(e))
            v += std::ldexp(1.0, k);
    }
    if (scaling.bSigned && v != 0 && bits.Entry(bits.MostSignificantEntry(start, length)))
        v -= std::ldexp(1.0, length);
    return EngineeringText(v * scaling.dResolution + scaling.dOffset, unit);
}

QString DecodeSfp(const DataBits &bits, int start, int length, const QString &unit)
{
    if (!bits.Covers(start, length))
        return QString();
    const QString digits = bits.ReadHexDigits(start, length);
    const QString number = COzmSFPMgr::GetInstance()->IeeeBitsToText(digits);
    return EngineeringText(platform::AtoF(number), unit);
}

QString DecodeAscii(const DataBits &bits, int start, int length, bool hasData)
{
    if (!hasData || !bits.Covers(start, length))
        return QString();
    QList<int> codes = Groups(bits, start, length, 8);
    // The walk meets the byte nearest the start first in Intel order and last in the Motorola orders.
    if (bits.ByteOrder() != 2)
        std::reverse(codes.begin(), codes.end());
    QString text;
    for (int c : codes)
        text += IsShownCharacter(c) ? QChar(c) : QLatin1Char('#');
    return text.trimmed();
}

QString DecodeBcd(const DataBits &bits, int start, int length, bool hasData)
{
    if (!hasData)
        return QStringLiteral("0");
    if (!bits.Covers(start, length))
        return QString();
    const QList<int> digits = Groups(bits, start, length, 4);
    QString text;
    for (auto it = digits.crbegin(); it != digits.crend(); ++it)
        text += *it <= 9 ? QChar(u'0' + *it) : QLatin1Char('#');
    return text;
}

void EncodeEnumerated(DataBits &bits, int start, int length, double value)
{
    const double t = std::trunc(value);
    const int64_t v = std::isfinite(t) && std::fabs(t) < 9.2e18 ? int64_t(t) : 0;
    bits.WriteField(start, length, uint64_t(v));
}

EncodeOutcome EncodeAscii(DataBits &bits, int start, int length, const QString &text)
{
    for (QChar c : text)
        if (c.unicode() != u'#' && !IsShownCharacter(c.unicode()))
            return {kMsgBadAsciiCharacter, {}};
    QString h;
    for (QChar c : text)
        h += QStringLiteral("%1").arg(c.unicode() == u'#' ? 0 : int(c.unicode()), 2, 16, QLatin1Char('0'));
    while (h.size() < length / 4)
        h += QLatin1Char('0');
    // Intel order holds the first character in the field's least significant byte.
    if (bits.ByteOrder() == 2 && h.size() > 2) {
        QString reversed;
        for (int i = 0; i + 2 <= h.size(); i += 2)
            reversed.prepend(h.mid(i, 2));
        h = reversed;
    }
    bits.PlaceHexDigits(start, length, h);
    return {0, text};
}

EncodeOutcome EncodeBcd(DataBits &bits, int start, int length, const QString &text)
{
    for (QChar c : text)
        if (!IsDigit(c))
            return {kMsgBadBcdCharacter, {}};
    QString padded = text;
    while (padded.size() < length / 4)
        padded.prepend(QLatin1Char('0'));
    bits.PlaceHexDigits(start, length, padded);
    return {0, padded};
}

unsigned ValidateScaledEntry(const QString &text, const std::optional<QString> &lower,
                             const std::optional<QString> &upper)
{
    if (lower && upper && !lower->isEmpty() && !upper->isEmpty()) {
        const float value = float(platform::AtoF(text));
        if (value < float(platform::AtoF(*lower)))
            return kMsgBelowLowerLimit;
        if (!(value <= float(platform::AtoF(*upper))))
            return kMsgAboveUpperLimit;
    }
    const auto plain = [](QChar c) { return c == QLatin1Char('E') || c == QLatin1Char('+') || IsDigit(c); };
    if (text.size() == 1)
        return plain(text.at(0)) || text.at(0) == QLatin1Char('.') ? 0 : kMsgBadNumber;
    bool point = !text.isEmpty() && text.at(0) == QLatin1Char('.');
    for (int i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (plain(c))
            continue;
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        return kMsgBadNumber;
    }
    return 0;
}

EncodeOutcome EncodeScaled(DataBits &bits, int start, int length, const QString &text,
                           const std::optional<Scaling> &scaling, const QString &unit)
{
    if (text.isEmpty())
        return {kMsgFillValue, {}};
    if (!scaling || scaling->dResolution == 0 || !std::isfinite(scaling->dResolution))
        return {kMsgNoScaling, {}};
    const double d = platform::AtoF(text);
    const double q = (d - scaling->dOffset) / scaling->dResolution;
    const int64_t raw = ToRawInteger(q);
    // The sign is the raw integer's: a value that rounds to 0 stores 0, not a lone sign bit. Two's complement
    // in the field's length is the low bits of the 64-bit form.
    bits.WriteField(start, length, uint64_t(raw));
    if (raw < 0 && bits.Covers(start, length))
        bits.SetEntry(bits.MostSignificantEntry(start, length), true);
    return {0, EngineeringText(d, unit)};
}

EncodeOutcome EncodeSfp(DataBits &bits, int start, int length, const QString &text, const QString &unit)
{
    const QString checked = text.isEmpty() ? QStringLiteral("0.00000000") : text;
    bool point = false;
    for (QChar c : checked) {
        if (IsDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('-'))
            continue;
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        return {kMsgBadNumber, {}};
    }
    bits.WriteField(start, length, 0);
    bits.PlaceHexDigits(start, length, COzmSFPMgr::GetInstance()->TextToIeeeBits(text));
    return {0, EngineeringText(platform::AtoF(text), unit)};
}

} // namespace tft
