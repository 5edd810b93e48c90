/*
 * Owns the single set of per-channel type and unit lists and searches them in sequence by id. The
 * nodes belong to the lists, so a pointer returned by a lookup ends with FreeSignalTypeCaches,
 * which also runs on a globals reset.
 */
#include "signals/SignalTypeCaches.h"

#include "platform/ProgramGlobals.h"

namespace {

SignalTypeCaches s_types;

// Works for any node type with a pNext made by new; the head ends up null, so a second call does
// nothing.
template <typename T>
void FreeList(T *&head)
{
    while (head != nullptr) {
        T *next = head->pNext;
        delete head;
        head = next;
    }
}

const bool s_reg = platform::RegisterGlobalsReset(&FreeSignalTypeCaches);

template <typename T, typename Pred>
const T *Find(T *head, Pred pred)
{
    for (const T *n = head; n != nullptr; n = n->pNext) {
        if (pred(*n))
            return n;
    }
    return nullptr;
}

} // namespace

SignalTypeCaches &TypeCaches()
{
    return s_types;
}

void FreeSignalTypeCaches()
{
    for (int c = 0; c < 12; ++c) {
        FreeList(s_types.apScaled[c]);
        FreeList(s_types.apSfp[c]);
        FreeList(s_types.apUnits[c]);
    }
}

const ScaledTypeNode *FindScaledType(uint32_t channel, uint32_t paramId)
{
    // The channel is unsigned, so without this test 0 - 1 would wrap to a huge index.
    if (channel < 1 || channel > 12)
        return nullptr;
    return Find(s_types.apScaled[channel - 1], [paramId](const ScaledTypeNode &n) { return n.nParamId == paramId; });
}

const SfpTypeNode *FindSfpType(uint32_t channel, uint32_t paramId)
{
    if (channel < 1 || channel > 12)
        return nullptr;
    return Find(s_types.apSfp[channel - 1], [paramId](const SfpTypeNode &n) { return n.nParamId == paramId; });
}

const UnitNode *FindUnit(uint32_t channel, uint32_t unitId)
{
    if (channel < 1 || channel > 12)
        return nullptr;
    return Find(s_types.apUnits[channel - 1], [unitId](const UnitNode &n) { return n.nUnitId == unitId; });
}
