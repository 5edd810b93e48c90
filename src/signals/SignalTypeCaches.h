#pragma once
// The type caches of the signal databases that the value cells need beside SignalDecodeCaches: scaled types,
// floating-point types and units, per logical channel (index channel - 1). Each list ends with a null pointer.
// The database caching fills them when databases are opened; FreeSignalTypeCaches empties them.
#include <QString>

#include <cstdint>

struct ScaledTypeNode {
    uint32_t nParamId = 0;
    double dResolution = 1.0;
    double dOffset = 0.0;
    double dLowerLimit = 0.0;
    double dUpperLimit = 0.0;
    uint32_t bSigned = 0;
    uint32_t nUnitId = 0;
    ScaledTypeNode *pNext = nullptr;
};

struct SfpTypeNode {
    uint32_t nParamId = 0;
    uint32_t nUnitId = 0;
    SfpTypeNode *pNext = nullptr;
};

struct UnitNode {
    uint32_t nUnitId = 0;
    QString strDescription;
    UnitNode *pNext = nullptr;
};

struct SignalTypeCaches {
    ScaledTypeNode *apScaled[12] = {};
    SfpTypeNode *apSfp[12] = {};
    UnitNode *apUnits[12] = {};
};
SignalTypeCaches &TypeCaches();
void FreeSignalTypeCaches();

// Lookups of one channel (1 to 12); nullptr when not found.
const ScaledTypeNode *FindScaledType(uint32_t channel, uint32_t paramId);
const SfpTypeNode *FindSfpType(uint32_t channel, uint32_t paramId);
const UnitNode *FindUnit(uint32_t channel, uint32_t unitId);
