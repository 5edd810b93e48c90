// Any bytes as a Vector database text report, read by its reader. What must hold: the parse ends (0 only when
// the report has no " Messages" line); the frame list is linked both ways and ends at its tail; every text fits
// its 259 characters and every name and comment its 50 where the reader cuts them; and every frame and signal of
// the report, and every value text of its signals, is kept or named (the conservation check against the grammar
// counter).
#include "FuzzSupport.h"
#include "SourceCounts.h"

#include "database/import/VectorTxtImporter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CVectorTxtImporter txt;
    const QByteArray bytes = fuzz_support::Bytes(data, size);
    const int result = txt.ParseBytes(bytes, QStringLiteral("fuzz.txt"));
    if (result != 1 && txt.pFrameHead)
        std::abort(); // a report without " Messages" has no frames
    const VectorFrameNode *prev = nullptr;
    for (const VectorFrameNode *f = txt.pFrameHead; f; prev = f, f = f->pNext) {
        if (f->pPrev != prev || f->szFrameName.Text().size() > 50 || f->szComment.Text().size() > 50)
            std::abort();
        if (f->uiFrameId > 0x1FFFFFFFu)
            std::abort();
        for (const VectorSignalNode *s = f->pSignals; s; s = s->pNext) {
            if (s->szSignalName.Text().size() > VectorText::kMaxLength || s->szComment.Text().size() > 50)
                std::abort();
        }
    }
    if (txt.pFrameTail != prev)
        std::abort();
    if (result == 1) {
        const source_counts::Counted counted = source_counts::CountTextReport(bytes);
        const source_counts::Counted kept = source_counts::TextReportKept(txt);
        const source_counts::Counted named = source_counts::TextReportNamed(txt);
        if (kept.frames + named.frames != counted.frames || kept.sigs + named.sigs != counted.sigs ||
            kept.values + named.values != counted.values) {
            std::fprintf(stderr, "frames %d+%d/%d signals %d+%d/%d values %d+%d/%d (kept+named/counted)\n",
                         kept.frames, named.frames, counted.frames, kept.sigs, named.sigs, counted.sigs, kept.values,
                         named.values, counted.values);
            std::abort(); // an item left out without a name
        }
    }
    txt.FreeLists();
    return 0;
}
