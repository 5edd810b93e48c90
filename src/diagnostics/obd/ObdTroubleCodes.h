#pragma once
// The trouble-code modes 03, 07 and 0A: their answers are a count and two bytes a code. The decoders the response
// view calls turn each ECU's stored answer frames into its record of the view's trouble-code list.
#include "diagnostics/obd/ObdAnswerFiling.h"

class CObdTroubleCodeService : public CObdFilingService {
public:
    explicit CObdTroubleCodeService(const ObdServiceInfo &info) : CObdFilingService(info) {}

    // One stored CAN answer record (data: the record's 11 bytes, control byte first; kind 0x00 single frame,
    // 0x10 first frame, 0x20 consecutive frame, any other nothing) into the record of ecuId, added when missing.
    // A single or first frame starts the record's codes afresh; no record holds more than its 4096 code bytes.
    static void DecodeCanResponse(const uint8_t *data, uint32_t ecuId, uint8_t frameKind);
    // One stored J1850 answer (data from the answer byte on): always three codes, empty places 0x0000.
    static void DecodeJ1850Response(const uint8_t *data, uint32_t header);
};
