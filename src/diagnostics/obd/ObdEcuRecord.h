#pragma once
// The answers of one ECU to an OBD request (or a GMLAN parameter-identifier read), identifier by identifier, and
// the state of the answer being parsed. Held by the response view's ECU list and by the OBD modes' id groups.
#include <cstdint>

struct ObdEcuEntry {
    uint8_t nId = 0;         // PID, OBDMID, TID or INFOTYPE (the group base in a supported-identifier answer)
    uint8_t nIndex = 0;      // frame or sensor number
    uint8_t abData[10] = {}; // value bytes A, B, C ...; a supported-identifier bitmap in the first four
    uint32_t nKey = 0;       // the 32-bit identifier of a GMLAN parameter identifier
};

struct ObdEcuRecord {
    static constexpr uint32_t kMaxEntries = 150;
    uint32_t m_nEcuId = 0;
    uint32_t m_bInvalid = 0; // set by a decoder when the answer did not fit the request
    uint32_t m_nExpectedFrames = 0;
    uint32_t m_nFramesSeen = 0;
    uint32_t m_nLastFrameBytes = 0;
    // The identifier whose value bytes come next, its index, its number of value bytes and the 1-based position
    // of the next byte; -1 while no identifier is in progress.
    int32_t m_nCurId = 0;
    int32_t m_nCurIndex = 0;
    int32_t m_nCurLength = 0;
    int32_t m_nCurPos = 0;
    uint8_t m_nO2SensorPid = 0; // 0x13 or 0x1D once the first supported-identifier bitmap announced it
    uint32_t m_nEntryCount = 0;
    ObdEcuEntry m_aEntries[kMaxEntries];
    ObdEcuRecord *m_pNext = nullptr;

    // Every field but the ECU id, the bad-data mark and the link cleared; the current-identifier fields at
    // curValue (-1 for the response view's list, 0 for a new record of an id group).
    void Clear(int32_t curValue);
};
