/*
 * Writes the whole UEF text in one pass: a header, then the signals, then the messages, then the
 * devices. WriteUefFile draws its random values from one running seed, so an added, removed or
 * reordered draw changes everything written after it. The sections are tied together only by
 * arithmetic on the counts: signal and message numbers start at 1 and follow each other without
 * gaps, so a later section works out a number instead of looking it up.
 */
#pragma once
// A UEF file made from a fixed seed: signals of every plain type with scaling, units and states, messages on
// three subnets (standard and extended identifiers, some with an embedded identifier) holding ten signals each,
// and devices transmitting signals of their subnet's messages. The same counts give the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>

namespace uef_bench {

// The defaults give 2000 * 10 = 20,000 signals and 50 * 40 = 2000 device entries.
struct UefCounts {
    uint32_t messages = 2000;
    uint32_t signalsPerMessage = 10;
    uint32_t devices = 50;
    uint32_t signalsPerDevice = 40;
};

// When devices are written, messages must be at least 3 and signalsPerMessage at least 1, because
// both are used in divisors below.
inline bool WriteUefFile(const std::string &path, const UefCounts &counts)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    uint32_t seed = 20261219;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        // Drops the low eight bits, which repeat with short periods in this kind of generator, and
        // leaves 24 bits for the shifts below.
        return (seed >> 8) & 0xFFFFFF;
    };
    static const char *const kTypes[] = {"UNM", "SNM", "ENM", "BLN", "ASC", "UNM", "SNM", "BCD"};
    static const char *const kUnits[] = {"km/h", "rpm", "C", "%", "V", "A", "", "bar"};
    static const char *const kSubnets[] = {"HS", "LS", "MS"};
    std::fprintf(f, "// generated for the import benchmark\nGeneratedOn = 19/12/2026\nVersion = 2.6\n\n");
    const uint32_t signalCount = counts.messages * counts.signalsPerMessage;
    for (uint32_t s = 1; s <= signalCount; ++s) {
        const uint32_t r = next();
        const char *type = kTypes[r % 8];
        // One to six bits, which fits the six-bit spacing of the start positions in the messages.
        const uint32_t length = 1 + (r >> 3) % 6;
        std::fprintf(f,
                     "SignalID = %u\nSignalLongName = \"Generated signal number %u of the file\" // long name\n"
                     "SignalShortName = GS%u\nSignalLength = %u\nSignalDataType = %s\nSignalComment = Comment %u\n"
                     "SignalNumericUnits = %s\nSignalNumericResolution = %u.%03u\nSignalNumericOffset = -%u\n"
                     "TxSignalPeriodicInterval = %u\n",
                     s, s, s, length, type, s, kUnits[(r >> 6) % 8], 1 + (r >> 9) % 3, (r >> 11) % 1000, (r >> 13) % 50,
                     10 * (1 + (r >> 17) % 10));
        // The first letter decides: BLN and BCD get two states, ENM gets four.
        if (type[0] == 'E' || type[0] == 'B') {
            std::fprintf(f, "SignalState($0) = Off\nSignalState($1) = On\n");
            if (type[0] == 'E')
                std::fprintf(f, "SignalState($2) = Error\nSignalState($3) = Not available\n");
        }
        std::fprintf(f, "\n");
    }
    for (uint32_t m = 1; m <= counts.messages; ++m) {
        const uint32_t r = next();
        const bool extended = m % 4 == 0;
        const bool embedded = m % 25 == 0;
        // Standard identifiers run from 0x100 to 0x5FF and repeat after 1280 messages: 1 and 1281
        // both get 0x101, but on different subnets.
        const uint32_t id = extended ? 0x18000000u + (m << 8) : 0x100u + m % 0x500;
        std::fprintf(f,
                     "MessageID = %u\nMessageSubnet = %s\nMessageCANID = $%X\nMessageName = \"Generated  frame %u\"\n",
                     m, kSubnets[m % 3], id, m);
        if (embedded)
            std::fprintf(f, "MessageEmbeddedID = $%X\n", r % 0x100);
        if (r % 5 == 0)
            std::fprintf(f, "MessagePadToEnd = Y\n");
        // Ten signals fill bits 0 to 59; an eleventh could pass bit 63. Message 2 holds signals 11
        // to 20.
        for (uint32_t k = 0; k < counts.signalsPerMessage; ++k)
            std::fprintf(f, "MessageStartBitPos(%u) = %u\n", k * 6, (m - 1) * counts.signalsPerMessage + k + 1);
        std::fprintf(f, "\n");
    }
    for (uint32_t d = 1; d <= counts.devices; ++d) {
        std::fprintf(f, "DeviceName = \"Device %u\"\nDeviceSourceID = $%X\n", d, d);
        for (uint32_t k = 0; k < counts.signalsPerDevice; ++k) {
            // Messages of the device's subnet, so that the signals of one device lie in one database.
            const uint32_t m = 1 + ((next() % (counts.messages / 3)) * 3 + d % 3) % counts.messages;
            const uint32_t s = (m - 1) * counts.signalsPerMessage + 1 + next() % counts.signalsPerMessage;
            std::fprintf(f, "%s = %u\nTxSignalMessage = %u\n", k % 2 == 0 ? "TxSignalID" : "RxSignalID", s, m);
        }
        std::fprintf(f, "\n");
    }
    // Closing flushes the remaining buffer, so a failure there is reported too.
    return std::fclose(f) == 0;
}

} // namespace uef_bench
