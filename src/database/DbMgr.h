#pragma once
// The database slot manager: for each of the twelve channel database slots the record sets bound to the slot's
// data source name, the data source names and the associated database file names.
#include "database/CmdIdGen.h"

#include <QStringList>

class CDbMgr {
public:
    static constexpr int kSlotCount = 12;

    static CDbMgr *GetInstance();

    CDbMgr();
    virtual ~CDbMgr();
    CDbMgr(const CDbMgr &) = delete;
    CDbMgr &operator=(const CDbMgr &) = delete;

    // New, closed record sets for the slot, named after the slot's data source (call DeleteRecordsets first).
    void CreateRecordsets(int slot);
    // Closes (when open) and deletes the slot's record sets; nothing for a slot already empty.
    void DeleteRecordsets(int slot);
    // The start-up naming: the twelve slot names, copied into the record sets of slots 0 to channelCount - 1.
    void InitSlotNames(int channelCount);
    // Back to the state of construction (tests).
    void Reset();

    static const char *const kSlotDsnNames[kSlotCount];

    CCmdIdGen *m_apCmdIdGen[kSlotCount] = {};
    QStringList m_astrDsnNames;
    QStringList m_astrDbFileNames;

private:
    void DeleteAll();
};
