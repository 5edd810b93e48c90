#pragma once
// What the OBD mode objects share: the mode byte, the configuration section with the tester-present flag and the
// stored step-1 request (the supported-identifier query), the service name from "ISO Service Names", the identifier
// groups of the modes that collect answers per identifier, and the send road over CAN (USDT) and J1850.
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/obd/ObdIdGroupList.h"

#include <memory>
#include <vector>

enum class ObdStoredRequest {
    None,           // the request is the mode byte alone
    SupportedIds,   // "NumOfSupIds" and "SupID<i>" keys
    TestsAndSensors // "SupID<even i>" test ids and "O2SensorNum<odd i>" sensor numbers
};

struct ObdServiceInfo {
    uint8_t mode;
    const char *cfgSection;
    const char *nameKey; // key of section "ISO Service Names"
    const char *defaultName;
    const char *testerPresentKey; // null when the section keeps no flag
    ObdStoredRequest stored;
    bool idGroups; // the mode keeps a CObdIdGroupList
    // Whether tester present also starts after a J1850 request (mode 01); the other modes start it after a CAN
    // request only.
    bool testerPresentOverJ1850 = false;
    // The string of a refused CAN send (mode 09's has its full stop; J1850 refusals never do).
    uint32_t canRefusalText = 63218;
    // The refusal of a request that names no identifier (the mode byte alone), for the modes whose answer is
    // only a negative one then, translated in the context "CObdDiagService"; null where the mode byte alone is
    // the request.
    const char *noIdentifierText = nullptr;
};

class CObdDiagService : public CCanDiagServs {
public:
    explicit CObdDiagService(const ObdServiceInfo &info);

    // Sends the request of the current step on the current protocol; 1 when it went out (then tester present
    // starts when the flag is set and the mode starts it on that bus), 0 when it was refused (its message shown)
    // or nothing was sent.
    uint32_t SendRequest() override;
    void SaveConfig(const QString &path) override;
    void LoadConfig(const QString &path) override;
    uint32_t *TesterPresentFlag() override { return m_info.testerPresentKey != nullptr ? &m_bTesterPresent : nullptr; }

    const ObdServiceInfo &Info() const { return m_info; }
    CObdIdGroupList *IdGroups() const { return m_pIdGroups.get(); }

    uint32_t m_bTesterPresent = 0;
    uint32_t m_nRequestKind = 0;     // 0 supported identifiers (the stored request), 1 values
    std::vector<uint8_t> m_abSupReq; // mode byte, then the stored identifiers
    std::vector<uint8_t> m_abPidReq; // mode byte, then the identifiers whose values are asked for
    uint32_t m_nEntryIndex = 0;      // identifiers filed during one decoding call

    // The ECU-map bit of an ECU: "CAN - STD" request identifiers 0x7E0 to 0x7E7 (answer: 0x7E8 to 0x7EF) give
    // bits 0 to 7, "CAN - EXT" identifiers their target byte (bits 15 to 8); -1 for what the map cannot hold.
    static int EcuMapBit(uint32_t id, bool answer);
    // The oxygen-sensor layout of an answering ECU by the value request's ECU map: 0x13 when its bit is set, else
    // 0x1D (also without a request or for an ECU the map cannot hold). On "CAN - EXT" the bit is that of the
    // physical request identifier given, on "CAN - STD" that of the answer's identifier.
    static uint8_t LayoutOfMap(const DiagRequestNode *req, uint32_t physicalRequestId, uint32_t answerId);

private:
    void ResetRecords();
    uint32_t SendCan();
    uint32_t SendJ1850();
    // Clears the value request's ECU map and sets the bit of the addressed ECU when its id group record knows the
    // PID 0x13 oxygen-sensor layout.
    void MarkEcuMap(DiagRequestNode *node, const DiagRequestRecord &r) const;

    ObdServiceInfo m_info;
    std::unique_ptr<CObdIdGroupList> m_pIdGroups;
};
