#include "transmit/HotKeyFrameText.h"

#include "platform/HexDigits.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDataBufferSize = 100;
constexpr uint32_t kMaxDataBytes = 72;

} // namespace

bool ParseHotKeyIdentifier(const QString &text, uint32_t *value)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t.size() > 8)
        return false;
    uint32_t v = 0;
    for (QChar c : t) {
        const int d = platform::HexDigitValue(c);
        if (d < 0)
            return false;
        v = (v << 4) | uint32_t(d);
    }
    *value = v;
    return true;
}

int ReadDataTextBytes(const QString &dataText, uint8_t *out, int capacity)
{
    const QString text = dataText.trimmed();
    const int L = int(text.size());
    if (L == 0 || capacity <= 0)
        return 0;
    const int n = 2 * (L / 3) + 2;
    QString digits;
    for (QChar c : text) {
        if (digits.size() >= n)
            break;
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            digits.append(c);
    }
    while (digits.size() < n)
        digits.append(QLatin1Char('0'));
    int k = 0;
    for (; k < n / 2 && k < capacity; ++k) {
        uint32_t value = 0;
        for (int j = 0; j < 2; ++j) {
            const int d = platform::HexDigitValue(digits.at(2 * k + j));
            if (d < 0)
                break;
            value = value * 16 + uint32_t(d);
        }
        out[k] = uint8_t(value);
    }
    return k;
}

uint8_t *BuildHotKeyData(const QString &dataText)
{
    auto *buf = new uint8_t[kDataBufferSize];
    std::memset(buf, 0, kDataBufferSize);
    // Never more than the 72 data bytes the buffer holds.
    if (ReadDataTextBytes(dataText, buf, int(kMaxDataBytes)) == 0 && dataText.trimmed().isEmpty())
        buf[99] = 0x20;
    return buf;
}
