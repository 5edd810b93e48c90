/*
 * Holds the signal selection as global state: names, hand-over lists and one linked work list per
 * channel. A work list ends in an empty spare record whose next pointer is null; AppendSelWork
 * fills that spare and adds a new one, and the walks that count or remove stop before it.
 */
#include "signals/SignalSelection.h"

#include "platform/ProgramGlobals.h"

QString g_astrSelSignalNames[kMaxSelSignals];
int g_nSelSignalCount = 0;
QStringList g_astrSelParamIds;
QStringList g_astrSelChannels;
QStringList g_astrSelProtocols;
QStringList g_astrSelChannelsCopy;

SelWorkRecord *g_apSelWorkHead[12] = {};
SelWorkRecord *g_apSelWorkCursor[12] = {};
SelWorkRecord *g_apSelWorkSpare[12] = {};

namespace {
// The names and their count are cleared only here; ClearSelectionHandOver leaves them alone.
void ResetSelection()
{
    FreeSelWorkLists();
    ClearSelectionHandOver();
    for (QString &name : g_astrSelSignalNames)
        name.clear();
    g_nSelSignalCount = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSelection);

bool ValidChannel(int c)
{
    return c >= 0 && c < 12;
}
} // namespace

void NewSelWorkLists()
{
    FreeSelWorkLists(); // nothing is left behind should a list still exist
    // Head, cursor and spare share one record, which is what an empty list looks like.
    for (int c = 0; c < 12; ++c)
        g_apSelWorkHead[c] = g_apSelWorkCursor[c] = g_apSelWorkSpare[c] = new SelWorkRecord;
}

void FreeSelWorkLists()
{
    for (int c = 0; c < 12; ++c) {
        SelWorkRecord *r = g_apSelWorkHead[c];
        while (r != nullptr) {
            SelWorkRecord *next = r->pNext;
            delete r;
            r = next;
        }
        g_apSelWorkHead[c] = g_apSelWorkCursor[c] = g_apSelWorkSpare[c] = nullptr;
    }
}

// Returns the filled record, which the list still owns, or null for a channel outside 0 to 11.
SelWorkRecord *AppendSelWork(int c, const SelWorkRecord &record)
{
    if (!ValidChannel(c))
        return nullptr;
    if (g_apSelWorkHead[c] == nullptr)
        g_apSelWorkHead[c] = g_apSelWorkCursor[c] = g_apSelWorkSpare[c] = new SelWorkRecord;
    SelWorkRecord *filled = g_apSelWorkSpare[c];
    *filled = record;
    // Must follow the copy, which also overwrites pNext with the caller's value.
    filled->pNext = new SelWorkRecord;
    g_apSelWorkSpare[c] = g_apSelWorkCursor[c] = filled->pNext;
    return filled;
}

bool RemoveSelWork(int c, uint32_t paramId)
{
    if (!ValidChannel(c))
        return false;
    // Points at the link that leads to the record, so the head needs no special case.
    SelWorkRecord **link = &g_apSelWorkHead[c];
    while (*link != nullptr && (*link)->pNext != nullptr) {
        SelWorkRecord *r = *link;
        if (r->nParamId == paramId) {
            *link = r->pNext;
            // Moves the cursor off the record before it is deleted.
            if (g_apSelWorkCursor[c] == r)
                g_apSelWorkCursor[c] = g_apSelWorkSpare[c];
            delete r;
            return true;
        }
        link = &r->pNext;
    }
    return false;
}

// The spare is not counted; an invalid channel or a missing list gives 0.
int SelWorkCount(int c)
{
    int n = 0;
    if (ValidChannel(c))
        for (const SelWorkRecord *r = g_apSelWorkHead[c]; r != nullptr && r->pNext != nullptr; r = r->pNext)
            ++n;
    return n;
}

void ClearSelectionHandOver()
{
    g_astrSelParamIds.clear();
    g_astrSelChannels.clear();
    g_astrSelProtocols.clear();
    g_astrSelChannelsCopy.clear();
}
