#include "channels/BitTimingSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

double GetBitTimeDivisor(uint32_t brp, uint32_t sjw, uint32_t tseg1, uint32_t tseg2, bool bitRateEntry)
{
    (void)sjw; // the jump width does not change the bit time
    const double divisor = 2.0 * double(brp + 1) * double(tseg1 + tseg2 + 3);
    return bitRateEntry ? divisor / 2.0 : divisor;
}

double BitTimingSearchClockHz(uint32_t deviceKind, bool bitRateEntry)
{
    return deviceKind == 1 || bitRateEntry ? 24000000.0 : 16000000.0;
}

int SearchBtrPairs(double clockHz, bool bitRateEntry, double busRateKbps, double toleranceKbps, BtrPair *results)
{
    int count = 0;
    const double wanted = busRateKbps * 1000.0;
    const double tolerance = toleranceKbps * 1000.0;
    for (uint32_t tseg1 = 2; tseg1 <= 15; ++tseg1)
        for (uint32_t tseg2 = 1; tseg2 <= 7; ++tseg2)
            for (uint32_t brp = 0; brp <= 63; ++brp)
                for (uint32_t sjw = 0; sjw <= 3; ++sjw) {
                    const double rate = clockHz / GetBitTimeDivisor(brp, sjw, tseg1, tseg2, bitRateEntry);
                    if (!(tolerance >= std::fabs(rate - wanted)) || count >= kMaxBtrPairs)
                        continue;
                    const uint32_t btr0 = brp | (sjw << 6);
                    const uint32_t btr1 = tseg1 | (tseg2 << 4);
                    results[count++] = BtrPair{btr0, btr1};
                    results[count++] = BtrPair{btr0, btr1 | 0x80};
                }
    std::sort(results, results + count, [](const BtrPair &a, const BtrPair &b) {
        return a.nBtr0 != b.nBtr0 ? a.nBtr0 < b.nBtr0 : a.nBtr1 < b.nBtr1;
    });
    return count;
}

SearchEntryVerdict CheckSearchEntry(const QString &text, bool busRate)
{
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (point)
                return SearchEntryVerdict::BadCharacter;
            point = true;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return SearchEntryVerdict::BadCharacter;
        }
    }
    if (!busRate || text.isEmpty() || text[0] == QLatin1Char('.'))
        return SearchEntryVerdict::Accepted;
    // Only the whole kilobits count: 1000.9 passes.
    uint64_t whole = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            break;
        whole = std::min<uint64_t>(whole * 10 + uint64_t(c.unicode() - '0'), 1000000);
    }
    return whole >= 1001 ? SearchEntryVerdict::AboveMaximum : SearchEntryVerdict::Accepted;
}

double ReadSearchNumber(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    char *end = nullptr;
    const double v = std::strtod(latin.constData(), &end);
    return end == latin.constData() || !std::isfinite(v) ? 0.0 : v;
}

QString SearchNumberText(double value)
{
    return QString::asprintf("%.15g", value);
}
