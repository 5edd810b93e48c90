#pragma once
// The response view's per-ECU store of OBD answers (and GMLAN parameter-identifier values): one record per
// answering ECU, each with up to 150 identifier entries. The view owns one while it is open; the services reach
// it through the view manager (CViewMgr::m_pObdEcuList), which is null while no response view is open.
#include "diagnostics/obd/ObdEcuRecord.h"

class CObdEcuRespList {
public:
    // An OBD answer keeps at most six identifier/index entries per ECU.
    static constexpr uint32_t kMaxIdIndexEntries = 6;

    CObdEcuRespList() = default;
    ~CObdEcuRespList();
    CObdEcuRespList(const CObdEcuRespList &) = delete;
    CObdEcuRespList &operator=(const CObdEcuRespList &) = delete;

    // Appends a cleared record with that id, current-identifier fields -1; null when it cannot be allocated.
    ObdEcuRecord *AddEcu(uint32_t ecuId);
    ObdEcuRecord *GetHead() const { return m_pHead; }
    void RemoveAll();
    // Clears everything but the ECU id, the bad-data mark and the record's place (null: nothing).
    static void ResetEcuRecord(ObdEcuRecord *record);
    ObdEcuRecord *FindEcu(uint32_t ecuId) const;

    // Lookups among the record's used entries; null when none matches (or the record is null).
    static ObdEcuEntry *FindIdEntry(ObdEcuRecord *record, uint8_t id);
    // The next used entry after entry with the same identifier byte.
    static ObdEcuEntry *FindNextIdEntry(ObdEcuRecord *record, const ObdEcuEntry *entry);
    static ObdEcuEntry *FindEntryByValue(ObdEcuRecord *record, uint32_t key);
    static ObdEcuEntry *FindEntryByIdAndIndexNoAdd(ObdEcuRecord *record, uint8_t id, uint8_t index);
    // The entry with both bytes; added when missing while fewer than six entries are used, else null.
    static ObdEcuEntry *FindEntryByIdAndIndex(ObdEcuRecord *record, uint8_t id, uint8_t index);
    // The entry with that key and index; added when missing while fewer than 150 entries are used, else null.
    static ObdEcuEntry *FindEntryByValueAndIndex(ObdEcuRecord *record, uint32_t key, uint8_t index);

    ObdEcuRecord *m_pHead = nullptr;
    ObdEcuRecord *m_pTail = nullptr;
};
