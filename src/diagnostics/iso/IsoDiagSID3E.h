#pragma once
// The ISO 14229 TesterPresent service: sent once as a launched service (registered in the request list) or
// periodically by the tester-present timers to the tester-present address (registered nowhere). Its slot-0
// SendRequest is the base one, which sends nothing.
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/iso/IsoDiagService.h"

class CISODiagSID3E : public CIsoDiagService, public IIsoTesterPresent {
public:
    CISODiagSID3E();

    uint32_t SendRequest() override { return CCanDiagServs::SendRequest(); }
    // Single frames only: the echo, the positive answer repeating the sub-function, negative responses.
    uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;
    // The service has no tester-present flag of its own.
    uint32_t *TesterPresentFlag() override { return nullptr; }
    // Sends the request on channel: registered like a launched service (bRegister 1) or the periodic form.
    // 1 sent, 0 refused by the device (a refused registered send has shown the message).
    uint32_t SendTesterPresent(uint8_t channel, uint32_t bRegister);
    // The periodic form on logical channel n (the tester-present timers).
    void SendTesterPresent(uint32_t logicalChannel) override { SendTesterPresent(uint8_t(logicalChannel), 0); }
};
