#pragma once
// Answers of several ECUs grouped by a one-byte key (the OBD modes key them by logical channel): a list of groups,
// each a list of ECU records.
#include "diagnostics/obd/ObdEcuRecord.h"

#include <cstdint>

struct ObdIdGroup {
    uint8_t nKey = 0;
    ObdEcuRecord *pHead = nullptr;
    ObdEcuRecord *pTail = nullptr;
    ObdIdGroup *pNext = nullptr;
};

class CObdIdGroupList {
public:
    CObdIdGroupList() = default;
    ~CObdIdGroupList();
    CObdIdGroupList(const CObdIdGroupList &) = delete;
    CObdIdGroupList &operator=(const CObdIdGroupList &) = delete;

    // Appends an empty group with that key; null when it cannot be allocated.
    ObdIdGroup *AddGroup(uint8_t key);
    // Appends a cleared record (current-identifier fields 0) with that ECU id to the group; null for a null group.
    ObdEcuRecord *AddEcuToGroup(ObdIdGroup *group, uint32_t ecuId);
    ObdIdGroup *GetHead() const { return m_pHead; }
    ObdIdGroup *FindGroup(uint8_t key) const;
    ObdEcuRecord *FindEcuInGroup(ObdIdGroup *group, uint32_t ecuId) const;
    // Frees every group with its records; the list is empty afterwards.
    void RemoveAll();

    ObdIdGroup *m_pHead = nullptr;
    ObdIdGroup *m_pTail = nullptr;
};
