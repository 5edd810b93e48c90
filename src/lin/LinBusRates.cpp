#include "lin/LinBusRates.h"

const LinBusRate kLinBusRates[13] = {
    {"1.20", 1202},   {"1.30", 1302},   {"1.95", 1953},   {"2.40", 2404}, {"2.60", 2604},
    {"3.91", 3906},   {"4.81", 4808},   {"5.21", 5208},   {"7.81", 7813}, {"9.62", 9615},
    {"10.42", 10417}, {"15.63", 15625}, {"19.23", 19231},
};

QString LinBusRateText(int32_t bitsPerSecond)
{
    for (const LinBusRate &r : kLinBusRates)
        if (r.bitsPerSecond == bitsPerSecond)
            return QString::fromLatin1(r.text);
    return {};
}
