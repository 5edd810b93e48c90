#include "filters/SignalPatternTexts.h"

#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"
#include "framework/SignalBits.h"

#include <QByteArray>

#include <cmath>
#include <functional>

namespace filters {

namespace {

constexpr int kCellBytes = 10;

// Ten data bytes of eight cells; cell (b, k) is bit k of byte b: 0 outside the signal, 1 must be 0, 2 must be 1.
struct SignalCells {
    uint8_t cell[kCellBytes][8] = {};

    // Places the signal's taken bits k = 0 .. length - 1 (k = 0 the first the evaluation takes, its most
    // significant) where the evaluation reads them; bit(k) gives each one's value.
    void Place(uint8_t order, uint8_t startByte, uint8_t startBit, uint8_t length,
               const std::function<uint32_t(uint32_t)> &bit)
    {
        const int64_t first = signal_bits::FirstIndex(order, startByte, startBit);
        for (uint32_t k = 0; k < length; ++k) {
            const int64_t i = signal_bits::TakenIndex(order, first, length, k);
            if (i < 0 || i / 8 >= kCellBytes)
                continue; // outside the ten bytes: shown nowhere
            const int within = order == signal_bits::kIntel ? int(i % 8) : 7 - int(i % 8);
            cell[i / 8][within] = bit(k) != 0 ? 2 : 1;
        }
    }
};

void Render(const SignalCells &cells, const QString &protocol, QString &data, QString &dataStr, QString &dataMsk)
{
    const int bits = SignalPatternDataBits(protocol);
    QString d, s, m;
    for (int b = 0; b < bits / 8; ++b) {
        if (b != 0) {
            d += u' ';
            s += u' ';
            m += u' ';
        }
        for (int half = 1; half >= 0; --half) {
            int value = 0, mask = 0;
            for (int j = 3; j >= 0; --j) {
                const uint8_t c = cells.cell[b][4 * half + j];
                value = value * 2 + (c == 2 ? 1 : 0);
                mask = mask * 2 + (c != 0 ? 1 : 0);
            }
            const QChar hexValue = QLatin1Char("0123456789ABCDEF"[value]);
            d += mask == 0 ? QChar(u'X') : mask == 0xF ? hexValue : QChar(u'Y');
            s += hexValue;
            m += QLatin1Char("0123456789ABCDEF"[mask]);
        }
    }
    data = d;
    dataStr = s;
    dataMsk = m;
}

// A number's bit n (n = 0 least significant) for the taken bit k of a signal of `length` bits.
uint32_t NumberBit(uint64_t raw, unsigned width, uint8_t length, uint32_t k)
{
    const uint32_t n = uint32_t(length) - 1 - k;
    return n < width ? uint32_t((raw >> n) & 1u) : 0u;
}

void PlaceNumber(uint8_t startByte, uint8_t startBit, uint8_t length, uint64_t raw, unsigned width,
                 const QString &protocol, uint8_t order, QString &data, QString &dataStr, QString &dataMsk)
{
    if (!signal_bits::IsByteOrder(order))
        return;
    SignalCells cells;
    cells.Place(order, startByte, startBit, length, [&](uint32_t k) { return NumberBit(raw, width, length, k); });
    Render(cells, protocol, data, dataStr, dataMsk);
}

// Characters as the evaluation collects them: in the Motorola orders character c is the taken bits 8c .. 8c + 7,
// first taken most significant; in Intel order character c is bits 8c .. 8c + 7 from the signal's least
// significant end (the character of the lowest data byte first).
void PlaceCharacters(uint8_t startByte, uint8_t startBit, uint8_t length, const QByteArray &chars,
                     const QString &protocol, uint8_t order, QString &data, QString &dataStr, QString &dataMsk)
{
    if (!signal_bits::IsByteOrder(order))
        return;
    auto charBit = [&](uint32_t c, uint32_t bit) -> uint32_t {
        return c < uint32_t(chars.size()) ? (uint8_t(chars[qsizetype(c)]) >> bit) & 1u : 0u;
    };
    SignalCells cells;
    cells.Place(order, startByte, startBit, length, [&](uint32_t k) {
        if (order == signal_bits::kIntel) {
            const uint32_t n = uint32_t(length) - 1 - k;
            return charBit(n / 8, n % 8);
        }
        return charBit(k / 8, 7 - k % 8);
    });
    Render(cells, protocol, data, dataStr, dataMsk);
}

} // namespace

int SignalPatternDataBits(const QString &protocol)
{
    if (protocol == QLatin1String("J1850 - 1H (VPWM)"))
        return 80;
    for (const char *name :
         {"CAN - STD", "CAN - EXT", "J1939", "J1850 - 3H (PWM)", "J1850 - 3H (VPWM)", "LIN_1x", "LIN_2x"}) {
        if (protocol == QLatin1String(name))
            return 64;
    }
    return 0;
}

void MakeAscPatternTexts(uint8_t startByte, uint8_t startBit, uint8_t length, const QString &value,
                         const QString &protocol, uint8_t order, QString &data, QString &dataStr, QString &dataMsk)
{
    PlaceCharacters(startByte, startBit, length, value.toLatin1(), protocol, order, data, dataStr, dataMsk);
}

void MakeScaledPatternTexts(uint8_t startByte, uint8_t startBit, uint8_t length, float value, float resolution,
                            float offset, const QString &protocol, uint8_t order, QString &data, QString &dataStr,
                            QString &dataMsk)
{
    int64_t raw = 0;
    if (resolution != 0.0f) {
        const double r = std::round((double(value) - double(offset)) / double(resolution));
        // A quotient beyond the 64-bit range (or not a number) has no raw value: 0.
        if (r > -9.2e18 && r < 9.2e18)
            raw = int64_t(r);
    }
    PlaceNumber(startByte, startBit, length, uint64_t(raw), 64, protocol, order, data, dataStr, dataMsk);
}

void MakeEnumPatternTexts(uint8_t startByte, uint8_t startBit, uint8_t length, float value, const QString &protocol,
                          uint8_t order, QString &data, QString &dataStr, QString &dataMsk)
{
    const double t = std::trunc(double(value));
    const uint32_t raw = (t > -2147483649.0 && t < 4294967296.0) ? uint32_t(int64_t(t)) : 0u;
    PlaceNumber(startByte, startBit, length, raw, 32, protocol, order, data, dataStr, dataMsk);
}

void MakeBcdPatternTexts(uint8_t startByte, uint8_t startBit, uint8_t length, const QString &value,
                         const QString &protocol, uint8_t order, QString &data, QString &dataStr, QString &dataMsk)
{
    uint32_t raw = 0;
    platform::ScanHexX(value, &raw);
    if (order == signal_bits::kIntel && length % 8 == 0) {
        // The evaluation compares whole-byte digits as characters, most significant digits in the lowest byte.
        const uint32_t bytes = length / 8;
        QByteArray chars;
        for (uint32_t i = 0; i < bytes; ++i) {
            const uint32_t shift = 8 * (bytes - 1 - i);
            chars += char(shift < 32 ? (raw >> shift) & 0xFFu : 0u);
        }
        PlaceCharacters(startByte, startBit, length, chars, protocol, order, data, dataStr, dataMsk);
        return;
    }
    PlaceNumber(startByte, startBit, length, raw, 32, protocol, order, data, dataStr, dataMsk);
}

void MakeSfpPatternTexts(uint8_t startByte, uint8_t startBit, uint8_t length, float value, const QString &protocol,
                         uint8_t order, QString &data, QString &dataStr, QString &dataMsk)
{
    uint32_t bits = 0;
    platform::ScanHexX(COzmSFPMgr::GetInstance()->TextToIeeeBits(platform::FormatF(double(value))), &bits);
    PlaceNumber(startByte, startBit, length, bits, 32, protocol, order, data, dataStr, dataMsk);
}

} // namespace filters
