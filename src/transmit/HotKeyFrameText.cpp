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

uint8_t *BuildHotKeyData(const QString &dataText)
{
    auto *buf = new uint8_t[kDataBufferSize];
    std::memset(buf, 0, kDataBufferSize);
    const QString text = dataText.trimmed();
    const int L = int(text.size());
    if (L == 0) {
        buf[99] = 0x20;
        return buf;
    }
    // Twice the byte count of blank-separated pairs, never more than the 72 data bytes the buffer holds.
    const int n = std::min(2 * ((2 * L / 3) / 2) + 2, int(2 * kMaxDataBytes));
    QString digits;
    for (QChar c : text) {
        if (digits.size() >= n)
            break;
        if (c != QLatin1Char(' '))
            digits.append(c);
    }
    while (digits.size() < n)
        digits.append(QLatin1Char('0'));
    for (int k = 0; k < n / 2; ++k) {
        bool ok = false;
        const uint32_t b = digits.mid(2 * k, 2).toUInt(&ok, 16);
        buf[k] = ok ? uint8_t(b) : 0;
    }
    return buf;
}
