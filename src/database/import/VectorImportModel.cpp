/*
 * Walks the import model's linked records to free them, deep-copy them or flatten a frame for the
 * error log. Freeing and copying follow ownership: a group hands its signals to the signal
 * routine, which hands each value table to the value routine. Chains are walked in loops, so their
 * length costs no stack.
 */
#include "database/import/VectorImportModel.h"

void FreeValueChain(ValueTextNode *values)
{
    while (values) {
        // Read before the delete, since a released block's first bytes become the pool's free-list
        // link.
        ValueTextNode *next = values->pNext;
        delete values;
        values = next;
    }
}

void FreeSignalChain(VectorSignalNode *chain)
{
    while (chain) {
        VectorSignalNode *next = chain->pNext;
        FreeValueChain(chain->pValues);
        delete chain;
        chain = next;
    }
}

void FreeModeGroupChain(VectorModeGroup *groups)
{
    while (groups) {
        VectorModeGroup *next = groups->pNext;
        FreeSignalChain(groups->pSignals);
        delete groups;
        groups = next;
    }
}

// Start at the head: pPrev is ignored, so an earlier frame would keep a dangling pNext.
void FreeFrameChain(VectorFrameNode *frames)
{
    while (frames) {
        VectorFrameNode *next = frames->pNext;
        FreeSignalChain(frames->pSignals);
        FreeModeGroupChain(frames->pModeGroups);
        delete frames;
        frames = next;
    }
}

ValueTextNode *CopyValueChainOf(const ValueTextNode *values)
{
    ValueTextNode *head = nullptr;
    // The slot the next copy goes into: head first, then the last copy's pNext, which keeps the
    // source order.
    ValueTextNode **link = &head;
    for (; values; values = values->pNext) {
        auto *copy = new ValueTextNode;
        copy->lValue = values->lValue;
        copy->strText = values->strText;
        *link = copy;
        link = &copy->pNext;
    }
    return head;
}

VectorSignalNode *CopySignalChainOf(const VectorSignalNode *chain)
{
    VectorSignalNode *head = nullptr;
    VectorSignalNode **link = &head;
    for (; chain; chain = chain->pNext) {
        // Copies all fields, pointers included; unless both are replaced below, freeing the two
        // chains would release the same records twice.
        auto *copy = new VectorSignalNode(*chain);
        copy->pValues = CopyValueChainOf(chain->pValues);
        copy->pNext = nullptr;
        *link = copy;
        link = &copy->pNext;
    }
    return head;
}

VectorModeGroup *CopyModeGroupChainOf(const VectorModeGroup *groups)
{
    VectorModeGroup *head = nullptr;
    VectorModeGroup **link = &head;
    for (; groups; groups = groups->pNext) {
        auto *copy = new VectorModeGroup;
        copy->uiModeValue = groups->uiModeValue;
        copy->pSignals = CopySignalChainOf(groups->pSignals);
        *link = copy;
        link = &copy->pNext;
    }
    return head;
}

ImportErrorFrame ToImportErrorFrame(const VectorFrameNode *frame)
{
    ImportErrorFrame e;
    e.uiFrameId = frame->uiFrameId;
    e.szFrameName = frame->szFrameName;
    e.szAcronym = frame->szAcronym;
    // Signals held in pModeGroups are not listed.
    for (const VectorSignalNode *s = frame->pSignals; s; s = s->pNext)
        e.astrSignalNames.append(s->szSignalName);
    return e;
}
