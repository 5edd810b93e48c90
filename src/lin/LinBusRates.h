#pragma once
// The thirteen LIN bus rates the LIN advanced dialogs list: each text (kbit/s, as the list shows it) with the rate
// in bit/s it stands for, slowest first.
#include <QString>

#include <cstdint>

struct LinBusRate {
    const char *text;
    int32_t bitsPerSecond;
};

extern const LinBusRate kLinBusRates[13];

// The list text of a rate of the table ("10.42" for 10417); an empty text for any other rate.
QString LinBusRateText(int32_t bitsPerSecond);
