#pragma once
// The signal database caches: per database slot (slot s serves channel s + 1) the rows of the signal database
// that decoding needs, copied into singly linked lists when the caches are built, so that the decoders never
// query a database per frame. Every list ends in an empty spare node whose next pointer is null; a walk stops
// at it without reading its fields, and a list without entries is the spare alone. Beside each head a cursor:
// the tail while a list is built, afterwards a free walking position. The builders are members of the
// application object (CTavorlinAppCore::Cache...); FreeSignalDatabaseCaches releases every node.
#include "database/import/VectorImportModel.h"

#include <QString>

#include <cstdint>

constexpr int kCacheSlots = 12;

// The parameters of a slot that its monitored database signals use.
struct ParamListNode {
    uint32_t nParamId = 0;
    int32_t nDataTypeId = 0;
    uint32_t nInterpListId = 0; // the interpretation list of an ENM or BLN parameter
    ParamListNode *pNext = nullptr;
};

// One bit row of a bit-mapped parameter.
struct BitMappedTypeNode {
    uint32_t nParamId = 0;
    uint32_t nStartBitNumber = 0;
    uint32_t nParamIdStateEncoded = 0; // the parameter that describes the bit
    BitMappedTypeNode *pNext = nullptr;
};

struct StateEncodedTypeNode {
    uint32_t nParamId = 0;
    uint32_t nInterpListId = 0;
    StateEncodedTypeNode *pNext = nullptr;
};

struct InterpretationNode {
    uint32_t nInterpListId = 0;
    int64_t nValue = 0; // the table's value cut toward zero (the column holds whole numbers exactly to 2^53)
    QString strInterpretation;
    InterpretationNode *pNext = nullptr;
};

// A Value of the Interpretations table as a whole number, when it is one the 64 bits hold (false for a fraction,
// a value beyond them, or no number).
inline bool WholeInterpretationValue(double value, int64_t *whole)
{
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0) || value != double(int64_t(value)))
        return false;
    *whole = int64_t(value);
    return true;
}

// Whether an interpretation's value names the raw value of a field of lengthBits bits (read unsigned): a value of
// 0 or more is the raw value itself (4294967295 names a 32-bit field of all ones); a negative one is the field's
// two's complement, for the signed fields whose value tables give their values with a sign (-1 names an 8-bit
// field of all ones), as far as the field reaches (-129 names no 8-bit raw value). A length of 0 or 64 and more
// counts as 64 bits.
inline bool InterpretationNamesRaw(int64_t value, uint64_t raw, uint32_t lengthBits)
{
    if (value >= 0)
        return uint64_t(value) == raw;
    if (lengthBits == 0 || lengthBits >= 64)
        return uint64_t(value) == raw;
    if (value < -(int64_t(1) << (lengthBits - 1)))
        return false;
    return (uint64_t(value) & ((uint64_t(1) << lengthBits) - 1u)) == raw;
}

struct ScaledTypeNode {
    uint32_t nParamId = 0;
    double dResolution = 1.0;
    double dOffset = 0.0;
    double dLowerLimit = 0.0;
    double dUpperLimit = 0.0;
    double dUserLowerLimit = 0.0;
    double dUserUpperLimit = 0.0;
    uint32_t bSigned = 0;
    uint32_t nUnitId = 0;
    ScaledTypeNode *pNext = nullptr;
};

struct SfpTypeNode {
    uint32_t nParamId = 0;
    uint32_t nUnitId = 0;
    SfpTypeNode *pNext = nullptr;
};

// One bit of a bit-mapped parameter with the name and length of the parameter that describes it.
struct BitParamNode {
    QString strParameterName;
    uint32_t nParamId = 0;
    uint32_t nParamIdStateEncoded = 0;
    uint32_t nLengthInBits = 0;
    uint32_t nStartBitNumber = 0;
    BitParamNode *pNext = nullptr;
};

struct FrameIdNode {
    uint32_t nMsgId = 0;
    QString strMsgName;
    uint32_t nProtocolId = 0;
    QString strAcronym;
    uint32_t nChannel = 0; // slot + 1
    uint32_t bRtrBit = 0;
    FrameIdNode *pNext = nullptr;
};

// Heads and cursors per slot.
extern ParamListNode *g_apParamListHead[kCacheSlots], *g_apParamListCursor[kCacheSlots];
extern BitMappedTypeNode *g_apBitMappedTypeHead[kCacheSlots], *g_apBitMappedTypeCursor[kCacheSlots];
extern ScaledTypeNode *g_apScaledTypeHead[kCacheSlots], *g_apScaledTypeCursor[kCacheSlots];
extern InterpretationNode *g_apInterpretationHead[kCacheSlots], *g_apInterpretationCursor[kCacheSlots];
extern ValueTextNode *g_apUnitHead[kCacheSlots], *g_apUnitCursor[kCacheSlots];
extern SfpTypeNode *g_apSfpTypeHead[kCacheSlots], *g_apSfpTypeCursor[kCacheSlots];
extern ValueTextNode *g_apAsciiDelimiterHead[kCacheSlots], *g_apAsciiDelimiterCursor[kCacheSlots];
extern StateEncodedTypeNode *g_apStateEncodedTypeHead[kCacheSlots], *g_apStateEncodedTypeCursor[kCacheSlots];
extern StateEncodedTypeNode *g_apBitMappedStateEncodingHead[kCacheSlots],
    *g_apBitMappedStateEncodingCursor[kCacheSlots];
extern InterpretationNode *g_apBitMappedInterpretationHead[kCacheSlots],
    *g_apBitMappedInterpretationCursor[kCacheSlots];
extern BitParamNode *g_apBitParamHead[kCacheSlots], *g_apBitParamCursor[kCacheSlots];
extern FrameIdNode *g_apFrameIdHead[kCacheSlots], *g_apFrameIdCursor[kCacheSlots];

namespace signal_cache {

// A new list: the spare alone, head and cursor on it.
template <typename T>
T *StartList(T *&head, T *&cursor)
{
    head = cursor = new T;
    return head;
}
// Appending: the spare (the cursor) has been filled; a fresh spare is linked behind it and becomes the cursor.
template <typename T>
T *Append(T *&cursor)
{
    cursor->pNext = new T;
    cursor = cursor->pNext;
    return cursor;
}
template <typename T>
void FreeList(T *&head, T *&cursor)
{
    while (head != nullptr) {
        T *next = head->pNext;
        delete head;
        head = next;
    }
    cursor = nullptr;
}
// The filled nodes of a list, spare excluded: for (auto *n = head; Filled(n); n = n->pNext).
template <typename T>
constexpr bool Filled(const T *n)
{
    return n != nullptr && n->pNext != nullptr;
}

} // namespace signal_cache

// Releases every node of every cache of every slot; the heads and cursors are null afterwards.
void FreeSignalDatabaseCaches();

// Look-ups of the readers, by channel 1 to 12; nullptr when there is no entry.
const ScaledTypeNode *FindScaledType(uint32_t channel, uint32_t paramId);
const SfpTypeNode *FindSfpType(uint32_t channel, uint32_t paramId);
const ValueTextNode *FindUnit(uint32_t channel, uint32_t unitId);
