#pragma once
// Answers of several ECUs grouped by a one-byte key (the OBD modes key them by logical channel): a list of groups,
// each a list of ECU records.
#include <cstdint>

struct ObdEcuEntry {
    uint8_t nId = 0;
    uint8_t nIndex = 0;
    uint8_t abData[10] = {};
    uint32_t nKey = 0;
};

struct ObdEcuRecord {
    uint32_t m_nEcuId = 0;
    uint32_t m_nExpectedFrames = 0;
    uint32_t m_nFramesSeen = 0;
    uint32_t m_nLastFrameBytes = 0;
    uint32_t m_nCurId = 0;
    uint32_t m_nCurIndex = 0;
    uint32_t m_nCurLength = 0;
    uint32_t m_nCurPos = 0;
    uint8_t m_nO2SensorPid = 0;
    uint32_t m_nEntryCount = 0;
    ObdEcuEntry m_aEntries[150];
    ObdEcuRecord *m_pNext = nullptr;
};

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
    ObdIdGroup *FindGroup(uint8_t key) const;
    ObdEcuRecord *FindEcuInGroup(ObdIdGroup *group, uint32_t ecuId) const;
    // Frees every group with its records; the list is empty afterwards.
    void RemoveAll();

    ObdIdGroup *m_pHead = nullptr;
    ObdIdGroup *m_pTail = nullptr;
};
