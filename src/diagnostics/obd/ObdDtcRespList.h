#pragma once
// The response view's per-ECU byte buffers of OBD trouble-code and information answers. The view owns one while
// it is open; the services reach it through the view manager (CViewMgr::m_pObdDtcList).
#include <cstdint>

struct ObdDtcRecord {
    static constexpr uint32_t kDataSize = 4096;
    uint32_t m_nEcuId = 0;
    uint32_t m_bInvalid = 0;  // set by a decoder when the answer is malformed
    uint32_t m_nInfoType = 0; // the identifier the answer belongs to (mode 09: the INFOTYPE)
    uint32_t m_nExpectedFrames = 0;
    uint32_t m_nFramesSeen = 0;
    uint32_t m_nLastFrameBytes = 0;
    uint32_t m_nItemCount = 0;   // trouble codes or data items the answer announces
    uint32_t m_nBytesStored = 0; // bytes collected in m_abData
    uint8_t m_abData[kDataSize] = {};
    ObdDtcRecord *m_pNext = nullptr;
};

class CObdDtcRespList {
public:
    CObdDtcRespList() = default;
    ~CObdDtcRespList();
    CObdDtcRespList(const CObdDtcRespList &) = delete;
    CObdDtcRespList &operator=(const CObdDtcRespList &) = delete;

    // Appends a cleared record with that id; null when it cannot be allocated.
    ObdDtcRecord *AddEcu(uint32_t ecuId);
    ObdDtcRecord *GetHead() const { return m_pHead; }
    ObdDtcRecord *FindEcu(uint32_t ecuId) const;
    void RemoveAll();
    // Clears the answer (info type to stored byte count, the data); keeps the ECU id, the bad-data mark and the
    // link (null: nothing).
    static void ResetRecord(ObdDtcRecord *record);

    ObdDtcRecord *m_pHead = nullptr;
    ObdDtcRecord *m_pTail = nullptr;
};
