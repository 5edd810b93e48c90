#pragma once
// The database slot manager: for each of the twelve channel database slots one record set of every per-slot
// class bound to the slot's data source name, the data source names and the associated database file names.
#include "database/CmdIdGen.h"
#include "database/SlotFrameRecordsets.h"
#include "database/SlotParameterRecordsets.h"
#include "database/SlotTypeRecordsets.h"

#include <QStringList>

#include <array>

class CDbMgr {
public:
    static constexpr int kSlotCount = 12;
    static constexpr int kSetsPerSlot = 19;

    static CDbMgr *GetInstance();

    CDbMgr();
    virtual ~CDbMgr();
    CDbMgr(const CDbMgr &) = delete;
    CDbMgr &operator=(const CDbMgr &) = delete;

    // New, closed record sets for the slot, named after the slot's data source (call DeleteRecordsets first).
    void CreateRecordsets(int slot);
    // Closes (when open) and deletes the slot's record sets; nothing for a slot already empty. A failure ends the
    // operation quietly, the sets not reached yet keep their pointers.
    void DeleteRecordsets(int slot);
    // The start-up naming: the twelve slot names, copied into the record sets of slots 0 to channelCount - 1.
    void InitSlotNames(int channelCount);
    // The nineteen record sets of a slot in member order (null entries for a slot after DeleteRecordsets).
    std::array<CSlotRecordset *, kSetsPerSlot> SlotRecordsets(int slot) const;
    // Back to the state of construction (tests).
    void Reset();

    static const char *const kSlotDsnNames[kSlotCount];

    CCmdIdGen *m_apCmdIdGen[kSlotCount] = {};
    CDataTypesGen *m_apDataTypesGen[kSlotCount] = {};
    CEmbIdGen *m_apEmbIdGen[kSlotCount] = {};
    CFunExtDataGen *m_apFunExtDataGen[kSlotCount] = {};
    CHeaderDetGen *m_apHeaderDetGen[kSlotCount] = {};
    CTvlVerGen *m_apTvlVerGen[kSlotCount] = {};
    CInterpListGen *m_apInterpListGen[kSlotCount] = {};
    CInterpretationsGen *m_apInterpretationsGen[kSlotCount] = {};
    CParamMapDetGen *m_apParamMapDetGen[kSlotCount] = {};
    CParamMapGen *m_apParamMapGen[kSlotCount] = {};
    CParametersGen *m_apParametersGen[kSlotCount] = {};
    CTypAsciiDeLimitGen *m_apTypAsciiDeLimitGen[kSlotCount] = {};
    CTypBitMapGen *m_apTypBitMapGen[kSlotCount] = {};
    CTypScaledGen *m_apTypScaledGen[kSlotCount] = {};
    CTypSfpGen *m_apTypSfpGen[kSlotCount] = {};
    CTypStateEncoGen *m_apTypStateEncoGen[kSlotCount] = {};
    CUnitsGen *m_apUnitsGen[kSlotCount] = {};
    CVirtualDevMapGen *m_apVirtualDevMapGen[kSlotCount] = {};
    CVirtualDevSigGen *m_apVirtualDevSigGen[kSlotCount] = {};
    QStringList m_astrDsnNames;
    QStringList m_astrDbFileNames;

private:
    void NewSlotSets(int slot);
    void DeleteAll();
};
