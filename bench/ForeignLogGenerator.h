#pragma once
// Logs of other tools as the foreign log benchmark reads them, written into the build folder: a trace log
// (blank-separated, as recording tools write it: absolute seconds, channel, identifier with "x" for 29 bits,
// direction, "d", length and data bytes) and a measurement log (comma-separated, a session header, physical
// layer changes, a column header and one frame per line). Frames come from a fixed pseudo-random sequence, so
// every run reads the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>

namespace foreign_log_bench {

struct FrameMaker {
    uint32_t seed = 20261219;

    uint32_t Next()
    {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    }
};

// count frames on twelve channels, 11- and 29-bit identifiers (29-bit ones from 0x800 up, so that a reader
// that goes by the value agrees with one that goes by the "x"), 0 to 8 data bytes, Rx and Tx lines.
inline bool WriteTraceLog(const std::string &path, uint32_t count)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fputs("date Sat Dec 19 07:50:00.000 am 2026\r\n"
               "base hex  timestamps absolute\r\n"
               "internal events logged\r\n"
               "// version 9.0.0\r\n"
               "Begin Triggerblock Sat Dec 19 07:50:00.000 am 2026\r\n"
               "   0.000000 Start of measurement\r\n",
               f);
    FrameMaker m;
    uint64_t micros = 1000;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t r = m.Next();
        micros += 150 + r % 200;
        const uint32_t channel = 1 + m.Next() % 12;
        const bool extended = (r & 0x300) == 0x300;
        const uint32_t id = extended ? 0x800 + m.Next() % (0x20000000u - 0x800) : m.Next() % 0x800;
        const bool tx = (r & 0x3000) == 0x1000;
        const uint32_t length = (r & 0xC000) != 0 ? 8 : m.Next() % 8;
        char ident[16];
        std::snprintf(ident, sizeof ident, extended ? "%Xx" : "%X", id);
        std::fprintf(f, "%4u.%06u %u  %-15s %-4s d %u", unsigned(micros / 1000000), unsigned(micros % 1000000), channel,
                     ident, tx ? "Tx" : "Rx", length);
        for (uint32_t j = 0; j < length; ++j)
            std::fprintf(f, " %02X", m.Next() & 0xFF);
        std::fputs("\r\n", f);
    }
    std::fputs("End TriggerBlock\r\n", f);
    return std::fclose(f) == 0;
}

// count frame lines, with a physical layer change every 50,000 frames and an error line every 10,000.
inline bool WriteMeasurementLog(const std::string &path, uint32_t count)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fputs("Session:,benchmark\r\n"
               "Start of Measurement:,12/19/2026 07:50:00\r\n"
               "End of Measurement:,12/19/2026 08:00:00\r\n"
               "Description:,generated for the import benchmark\r\n",
               f);
    static const char *const kLayers[] = {"HS CAN", "MS CAN", "LS CAN"};
    FrameMaker m;
    uint64_t micros = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (i % 50000 == 0)
            std::fprintf(f, "Physical Layer:,%s\r\nNo.,Delta [ms],Abs Time [ms],ID,Type,Dir,DLC,Data,Rx Error\r\n",
                         kLayers[(i / 50000) % 3]);
        if (i % 10000 == 5000)
            std::fputs(",0.100,,Error Frame\r\n", f);
        const uint32_t r = m.Next();
        const uint32_t delta = 150 + r % 200;
        micros += delta;
        const bool extended = (r & 0x300) == 0x300;
        const uint32_t id = extended ? m.Next() % 0x20000000u : m.Next() % 0x800;
        const bool tx = (r & 0x3000) == 0x1000;
        const uint32_t length = (r & 0xC000) != 0 ? 8 : m.Next() % 8;
        std::fprintf(f, "%u,%u.%03u,%u.%03u,%X,%s,%s,%X", i + 1, delta / 1000, delta % 1000, unsigned(micros / 1000),
                     unsigned(micros % 1000), id, extended ? "EXT" : "STD", tx ? "Tx" : "Rx", length);
        for (uint32_t j = 0; j < length; ++j)
            std::fprintf(f, ",%02X", m.Next() & 0xFF);
        std::fputs("\r\n", f);
    }
    return std::fclose(f) == 0;
}

} // namespace foreign_log_bench
