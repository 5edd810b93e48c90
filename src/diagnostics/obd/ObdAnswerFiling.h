#pragma once
// The receive road of the OBD modes that file their answers raw and leave them to the response view's decoders
// (the trouble-code modes 03, 07, 0A, the clear mode 04 and the freeze-frame mode 02): the echo and the device's
// flow control of the request, and every positive or negative answer frame of an ECU as a frame record.
#include "diagnostics/obd/ObdDiagService.h"

class CObdFilingService : public CObdDiagService {
public:
    explicit CObdFilingService(const ObdServiceInfo &info) : CObdDiagService(info) {}

    // Files the frame when it belongs to req (its channel, still waiting, an accepted identifier); 0 for a null
    // req, else 1. The clear mode 04 files only single frames and negative answers; over J1850 only positive
    // answers are filed.
    uint32_t OnResponseFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;

    // The positive answer byte (the mode byte + 0x40).
    uint8_t PositiveByte() const { return uint8_t(Info().mode + 0x40); }

private:
    void OnCanFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                    uint8_t *data, uint32_t flags);
    void OnJ1850Frame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                      uint8_t *data, uint32_t flags);
    // A whole positive answer (a single frame, or a J1850 answer): the start of a message; a physical request
    // has its answer.
    void FileMessageStart(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length, const uint8_t *data);
    void OnSingleFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length, const uint8_t *data);
    void OnFirstFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length, const uint8_t *data);
    void OnConsecutiveFrame(DiagRequestNode *req, uint32_t id, uint8_t length, const uint8_t *data);
};
