// Any bytes as a LIN description file, parsed as a channel's LIN settings parse it. The parse ends with one error
// entry or none; a parse that succeeds holds a frame; every logical value of every encoding can be shown; and every
// frame, signal, schedule entry and section of the file is kept or named (the conservation check against the
// grammar counter, which includes nothing of the reader).
#include "FuzzSupport.h"
#include "SourceCounts.h"

#include "lin/LdfParser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString FilePath()
{
    static const QString path = fuzz_support::ScratchPath(QStringLiteral("input.ldf"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!fuzz_support::WriteInput(FilePath(), data, size))
        return 0;
    LDFParser &parser = LdfParserOfChannel(0);
    const bool parsed = parser.Parse(FilePath());
    if (g_LdfErrorDescriptions.size() != g_LdfErrorTypes.size() || g_LdfErrorTypes.count(QStringLiteral("Error")) > 1)
        std::abort();
    const bool noFrame =
        parser.frames.isEmpty() && parser.eventTriggeredFrames.isEmpty() && parser.diagnosticFrames.isEmpty();
    if (parsed && (g_bLdfErrors != 0 || noFrame))
        std::abort();
    // The counter knows a file's sections by its braces: a file whose braces do not pair is not counted.
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bool paired = false;
    const source_counts::Counted counted =
        source_counts::CountLdf(bytes, source_counts::LdfSectionsNotRead(parser), &paired);
    if (parsed && paired) {
        const source_counts::Counted kept = source_counts::LdfKept(parser);
        const source_counts::Counted named = source_counts::LdfNamed(parser);
        if (kept.frames + named.frames != counted.frames || kept.sigs + named.sigs != counted.sigs ||
            kept.entries + named.entries != counted.entries || kept.sections + named.sections != counted.sections) {
            std::fprintf(stderr,
                         "frames %d+%d/%d signals %d+%d/%d entries %d+%d/%d sections %d+%d/%d (kept+named/counted)\n",
                         kept.frames, named.frames, counted.frames, kept.sigs, named.sigs, counted.sigs, kept.entries,
                         named.entries, counted.entries, kept.sections, named.sections, counted.sections);
            std::abort(); // an item left out without a name
        }
    }
    for (const LdfEncodingType &e : parser.encodingTypes) {
        const LdfLogicalValues &values = e.logicalValues;
        if (values.size() > qsizetype(e.logicalValueCount) + qsizetype(e.physicalRangeCount) * 65536)
            std::abort(); // more values than the file can describe
        // The ends of the sequence and of every range, and a raw value lookup, as the views ask for them.
        for (const qsizetype i : {qsizetype(0), values.size() / 2, values.size() - 1})
            (void)values[i];
        for (const LdfPhysicalRange &r : values.Ranges()) {
            (void)r.At(0);
            (void)r.At(r.Count() - 1);
        }
        QString text;
        (void)values.TextOfRaw(uint16_t(size), &text);
    }
    parser.ResetFrameData();
    parser.ClearFrameFlags();
    parser.Clear();
    return 0;
}
