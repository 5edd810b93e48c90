#include "lin/LinSignalRows.h"

#include "framework/SignalBits.h"
#include "lin/LdfParser.h"
#include "platform/CLocaleNumbers.h"

#include <algorithm>
#include <cmath>

namespace lin_signals {

namespace {

constexpr int32_t kFrameBits = 8 * kFrameBytes;

QString F(float v)
{
    return platform::FormatF(double(v));
}

bool IsNumber(const QString &type)
{
    return type == QLatin1String("UNM") || type == QLatin1String("SNM");
}

// The encoding that names the signal: that of the first representation listing it, else one named like it.
QString EncodingNameOf(const LDFParser &ldf, const QString &signal)
{
    if (const LdfRepresentation *r = ldf.RepresentationOfSignal(signal))
        return r->encodingName;
    if (ldf.EncodingByName(signal) != nullptr)
        return signal;
    return QString();
}

} // namespace

uint32_t ExtractBits(const uint8_t *data, int32_t start, int32_t length)
{
    if (length <= 0)
        return 0;
    return uint32_t(signal_bits::Raw(data, kFrameBytes, signal_bits::kIntel, start, uint32_t(length)));
}

void ClearBit(uint8_t *data, int32_t bit)
{
    if (bit < 0 || bit >= kFrameBits)
        return;
    data[bit / 8] = uint8_t(data[bit / 8] & ~(1u << (bit % 8)));
}

void InsertBits(uint8_t *data, int32_t start, int32_t length, uint32_t value)
{
    for (int32_t k = 0; k < length; ++k) {
        const int64_t bit = int64_t(start) + k;
        if (bit < 0 || bit >= kFrameBits)
            continue;
        ClearBit(data, int32_t(bit));
        if (k < 32 && ((value >> k) & 1u) != 0)
            data[bit / 8] = uint8_t(data[bit / 8] | (1u << (bit % 8)));
    }
}

QVector<LinSignalRow> BuildSignalRows(const LDFParser &ldf, const QString &frame)
{
    QVector<LinSignalRow> rows;
    const LdfFrame *f = nullptr;
    for (const LdfFrame &x : ldf.frames)
        if (x.name == frame) {
            f = &x;
            break;
        }
    if (f == nullptr)
        return rows;
    for (auto s = f->signalOffsets.cbegin(); s != f->signalOffsets.cend(); ++s) {
        LinSignalRow row;
        row.name = s.key();
        row.startBit = s.value();
        const LdfSignalRecord *signal = ldf.SignalByName(row.name);
        if (signal != nullptr) {
            row.length = signal->length;
            const LdfEncodingType *encoding = nullptr;
            const QString name = EncodingNameOf(ldf, row.name);
            if (!name.isEmpty())
                encoding = ldf.EncodingByName(name);
            if (encoding != nullptr) {
                if (!encoding->logicalValues.isEmpty()) {
                    row.type = QStringLiteral("ENM");
                    const LdfLogicalValues &values = encoding->logicalValues;
                    row.values.reserve(values.size());
                    for (qsizetype i = 0; i < values.size(); ++i) {
                        const LdfLogicalValue v = values[i];
                        row.values << LinSignalValueEntry{v.value, v.text};
                    }
                } else if (!encoding->asciiTexts.isEmpty()) {
                    row.type = QStringLiteral("ASC");
                } else if (!encoding->bcdTexts.isEmpty()) {
                    row.type = QStringLiteral("BCD");
                }
            } else {
                // An unencoded field: its whole range; whole bytes read as characters.
                row.upperLimit = float(std::ldexp(1.0, std::min<int>(row.length, 64)) - 1.0);
                row.type = row.length % 8 == 0 ? QStringLiteral("ASC") : QStringLiteral("UNM");
            }
        }
        rows << row;
    }
    return rows;
}

QString DataText(LinSignalRow &row, const uint8_t *data)
{
    row.rawValue = ExtractBits(data, row.startBit, row.length);
    if (IsNumber(row.type)) {
        float v = float(row.rawValue) * row.scale + float(row.offset);
        if (v < row.lowerLimit)
            v = row.lowerLimit;
        if (v > row.upperLimit)
            v = row.upperLimit;
        return F(v);
    }
    if (row.type == QLatin1String("ENM")) {
        for (const LinSignalValueEntry &e : row.values)
            if (e.raw == row.rawValue)
                return e.text;
        return QString();
    }
    if (row.type == QLatin1String("ASC")) {
        QString text;
        for (int32_t k = 0; k < row.length / 8; ++k) {
            const uint32_t c = ExtractBits(data, row.startBit + 8 * k, 8);
            text += c == 0 ? QChar(QLatin1Char('#')) : QChar(char16_t(c));
        }
        return text;
    }
    return QString::asprintf("%x", unsigned(row.rawValue));
}

QString LowerLimitText(const LinSignalRow &row)
{
    return IsNumber(row.type) ? F(row.lowerLimit) : QString();
}

QString UpperLimitText(const LinSignalRow &row)
{
    return IsNumber(row.type) ? F(row.upperLimit) : QString();
}

QString ResolutionText(const LinSignalRow &row)
{
    return IsNumber(row.type) ? F(row.scale) : QString();
}

bool EncodeDataText(const LinSignalRow &row, const QString &typed, uint8_t *data, QString *shown, bool *editorToo)
{
    *shown = typed;
    *editorToo = false;
    if (row.type == QLatin1String("ENM")) {
        for (const LinSignalValueEntry &e : row.values)
            if (e.text == typed) {
                InsertBits(data, row.startBit, row.length, e.raw);
                return true;
            }
        return false;
    }
    if (IsNumber(row.type)) {
        float v = float(platform::AtoF(typed));
        if (v > row.upperLimit) {
            v = row.upperLimit;
            *editorToo = true;
        }
        // Values below the lower limit are encoded as typed.
        const double raw = std::trunc((double(v) - double(row.offset)) / double(row.scale));
        uint32_t bits = 0;
        if (std::isfinite(raw))
            bits = raw < 0 ? uint32_t(int64_t(std::max(raw, -2147483648.0)))
                           : uint32_t(std::min(raw, 4294967295.0));
        *shown = F(v);
        InsertBits(data, row.startBit, row.length, bits);
        return true;
    }
    if (row.type == QLatin1String("ASC")) {
        const int32_t chars = row.length / 8;
        InsertBits(data, row.startBit, row.length, 0);
        for (qsizetype k = 0; k < typed.size(); ++k) {
            if (k >= chars) {
                *shown = typed.left(chars);
                *editorToo = true;
                break;
            }
            const QChar c = typed[k];
            const uint32_t code = c == QLatin1Char('#') ? 0u : uint32_t(c.unicode() & 0xFF);
            InsertBits(data, row.startBit + 8 * int32_t(k), 8, code);
        }
        return true;
    }
    uint32_t value = 0;
    platform::ScanHexX(typed, &value);
    InsertBits(data, row.startBit, row.length, value);
    return true;
}

} // namespace lin_signals
