#include "transmit/DbEditBits.h"

#include "platform/HexDigits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tft {

namespace {

constexpr int kMaxBytes = 64;
constexpr int kIntelOrder = 2;

} // namespace

int64_t FieldStartEntry(int byteOrder, int startByte, int startBit)
{
    // In 64 bits: a start byte read from a database may be anything an int holds.
    switch (byteOrder) {
    case 1: return 8 * int64_t(startByte) + 8 - (int64_t(startBit) + 1);
    case 2:
    case 3: return 8 * int64_t(startByte) + startBit;
    default: return 0;
    }
}

uint64_t AddBitWeight(uint64_t value, int bit)
{
    if (bit < 0 || bit > 63)
        return value;
    return value + (uint64_t(1) << bit);
}

int64_t ToRawInteger(double q)
{
    if (std::isnan(q))
        return 0;
    // Beyond these the truncation has no integer to go to.
    if (q >= 9.2233720368547748e18)
        return std::numeric_limits<int64_t>::max();
    if (q <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    const int64_t t = int64_t(q);
    return double(t) + 0.5 <= q ? t + 1 : t;
}

DataBits::DataBits(int byteOrder, int dataCount)
    : m_nOrder(byteOrder), m_entries(size_t(std::clamp(dataCount, 0, kMaxBytes)) * 8, 0)
{
}

DataBits DataBits::FromDataText(const QString &text, int byteOrder, int dataCount)
{
    DataBits bits(byteOrder, dataCount);
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    for (int b = 0; b < bits.ByteCount(); ++b) {
        const int hi = 2 * b < digits.size() ? platform::HexDigitValue(digits.at(2 * b)) : 0;
        const int lo = 2 * b + 1 < digits.size() ? platform::HexDigitValue(digits.at(2 * b + 1)) : 0;
        bits.SetByte(b, std::max(hi, 0) * 16 + std::max(lo, 0));
    }
    return bits;
}

int DataBits::Byte(int b) const
{
    int v = 0;
    for (int j = 0; j < 8; ++j)
        if (m_entries[size_t(8 * b + j)] != 0)
            v |= 1 << (m_nOrder == kIntelOrder ? j : 7 - j);
    return v;
}

void DataBits::SetByte(int b, int value)
{
    for (int j = 0; j < 8; ++j)
        m_entries[size_t(8 * b + j)] = uint8_t((value >> (m_nOrder == kIntelOrder ? j : 7 - j)) & 1);
}

bool DataBits::Covers(int start, int length) const
{
    return length > 0 && start >= 0 && int64_t(start) + length <= int64_t(m_entries.size());
}

int DataBits::MostSignificantEntry(int start, int length) const
{
    return m_nOrder == kIntelOrder ? start + length - 1 : start;
}

int DataBits::Visit(int start, int length, int k) const
{
    return m_nOrder == kIntelOrder ? start + k : start + length - 1 - k;
}

uint64_t DataBits::ReadField(int start, int length) const
{
    if (!Covers(start, length))
        return 0;
    uint64_t v = 0;
    for (int k = 0; k < std::min(length, 64); ++k)
        if (Entry(Visit(start, length, k)))
            v |= uint64_t(1) << k;
    return v;
}

void DataBits::WriteField(int start, int length, uint64_t value)
{
    if (!Covers(start, length))
        return;
    for (int k = 0; k < length; ++k)
        SetEntry(Visit(start, length, k), k < 64 && ((value >> k) & 1) != 0);
}

QString DataBits::ReadHexDigits(int start, int length) const
{
    QString out;
    if (!Covers(start, length))
        return out;
    for (int g = 0; g + 4 <= length; g += 4) {
        int digit = 0;
        for (int t = 0; t < 4; ++t)
            digit = digit * 2 + (Entry(Visit(start, length, length - 1 - (g + t))) ? 1 : 0);
        out += QString::number(digit, 16).toUpper();
    }
    return out;
}

void DataBits::PlaceHexDigits(int start, int length, const QString &digits)
{
    if (!Covers(start, length))
        return;
    for (int t = 0; t < length; ++t) {
        const int d = t / 4 < digits.size() ? std::max(platform::HexDigitValue(digits.at(t / 4)), 0) : 0;
        SetEntry(Visit(start, length, length - 1 - t), ((d >> (3 - t % 4)) & 1) != 0);
    }
}

QString DataBits::Pack() const
{
    QString out;
    out.reserve(ByteCount() * 2);
    for (int b = 0; b < ByteCount(); ++b)
        out += QStringLiteral("%1").arg(Byte(b), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

} // namespace tft
