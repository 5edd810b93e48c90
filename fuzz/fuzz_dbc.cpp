// Any bytes as a DBC file, read by the DBC import, given the default data types and dumped as JSON. What must
// hold: the parse completes, or refuses a file without a frame, signal or value line and keeps nothing; the frame
// list is linked both ways and ends at its tail; every text of the model fits its 259 characters; every refused
// frame keeps only its own signals; and every frame, signal and value text of the source is kept or named (the
// conservation check: what the model holds plus what the parse named equals what the grammar counter finds).
#include "FuzzSupport.h"
#include "SourceCounts.h"

#include "database/import/DbcDump.h"
#include "database/import/DbcImporter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void CheckText(const VectorText &t)
{
    if (t.Text().size() > VectorText::kMaxLength)
        std::abort();
}

void CheckSignals(const VectorSignalNode *s)
{
    for (; s; s = s->pNext) {
        CheckText(s->szSignalName);
        CheckText(s->szAcronym);
        CheckText(s->szComment);
        CheckText(s->szUnit);
        CheckText(s->szByteOrder);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::Start(argc, argv);
    fuzz_support::Answers(); // the refusals and the limits' messages, forgotten after each input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_support::Answers().Clear();
    CDbcImporter dbc;
    const QByteArray bytes = fuzz_support::Bytes(data, size);
    if (dbc.ParseBytes(bytes, QStringLiteral("fuzz.dbc")) != 1) {
        // Nothing cancels here: only a file without content is refused, and it leaves no frame behind.
        if (dbc.pFrameHead || dbc.pInvalidFrameHead)
            std::abort();
        return 0;
    }
    const VectorFrameNode *prev = nullptr;
    for (const VectorFrameNode *f = dbc.pFrameHead; f; prev = f, f = f->pNext) {
        if (f->pPrev != prev)
            std::abort();
        CheckText(f->szFrameName);
        CheckText(f->szComment);
        if (f->bMultiplexed && f->pSignals)
            std::abort(); // the plain signals of a multiplexed frame went into its groups
        CheckSignals(f->pSignals);
        for (const VectorModeGroup *g = f->pModeGroups; g; g = g->pNext)
            CheckSignals(g->pSignals);
    }
    if (dbc.pFrameTail != prev)
        std::abort();
    const source_counts::Counted counted = source_counts::CountDbc(bytes);
    const source_counts::Counted kept = source_counts::DbcKept(dbc);
    const source_counts::Counted named = source_counts::DbcNamed(dbc);
    if (kept.frames + named.frames != counted.frames || kept.sigs + named.sigs != counted.sigs ||
        kept.values + named.values != counted.values) {
        std::fprintf(stderr, "frames %d+%d/%d signals %d+%d/%d values %d+%d/%d (kept+named/counted)\n", kept.frames,
                     named.frames, counted.frames, kept.sigs, named.sigs, counted.sigs, kept.values, named.values,
                     counted.values);
        std::abort(); // an item left out without a name
    }
    for (const VectorFrameNode *f = dbc.pInvalidFrameHead; f; f = f->pNext)
        CheckSignals(f->pSignals);
    dbc.AssignDefaultDataTypes();
    (void)DbcModelToJson(dbc, QString());
    dbc.FreeFrames();
    return 0;
}
