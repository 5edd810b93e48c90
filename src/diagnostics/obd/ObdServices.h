#pragma once
// The OBD mode objects: each is its mode byte, its configuration section and its name.
#include "diagnostics/obd/ObdDiagService.h"
#include "diagnostics/obd/ObdEcuRecord.h"

class CISODiagSID1 : public CObdDiagService {
public:
    CISODiagSID1();

    // Files the echo of the request and every answer of an ECU as frame records of req, collects step-1 bitmaps
    // per channel and ECU into the id groups and notes the channel as answered; 0 for a null req, else 1.
    uint32_t OnResponseFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;

    // The decoders the response view calls per stored answer record (data: the record's 11 bytes): kind 0x00
    // single frame, 0x10 first frame, 0x20 consecutive frame; the results go to the view's OBD answer list (none
    // open: nothing is decoded). req gives the oxygen-sensor layout of a value answer through its ECU map.
    void DecodeCanResponse(DiagRequestNode *req, const uint8_t *data, uint32_t id, uint32_t kind);
    void DecodeJ1850Response(const uint8_t *data, uint32_t header);
    // The layout of every record of the view's answer list that holds a group 0x00 bitmap, from that bitmap.
    void ResolveO2SensorPid();
    // The name of PID groupBase + offset (offset 1 to 32) into text (kDescriptionSize bytes, cleared first).
    static constexpr int kDescriptionSize = 260;
    static void GetPidDescription(char *text, uint16_t offset, uint16_t groupBase, uint8_t layout);
    // The offsets (1 to 32) of the PIDs an id-group record reported in the group of groupPid, ascending, into
    // list (32 bytes, cleared first); empty for records of other protocols or identifier ranges.
    static void GetSupportedIdList(uint8_t *list, const ObdEcuRecord *record, uint8_t groupPid);
    // The PID's number of data bytes from "VXISODiagInput.ini" (0: none given, or an oxygen-sensor PID of an ECU
    // whose layout is not known).
    static int GetPidDataLength(const ObdEcuRecord *record, uint8_t pid);
    // Files count (1 to 4) bytes of pid into the record's entry {pid, 0}.
    void StorePidBytes(const uint8_t *bytes, ObdEcuRecord *record, uint8_t pid, int count);

    // The oxygen-sensor layout rule on a group 0x00 bitmap: PID 0x13's bit gives 0x13, PID 0x1D's gives 0x1D
    // (winning when both are set), neither keeps the layout.
    static void ApplyLayoutRule(ObdEcuRecord *record, const uint8_t bitmap[4]);

private:
    void OnCanFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                    uint8_t *data, uint32_t flags);
    void OnCanResponseFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, ObdEcuRecord *ecu,
                            uint8_t length, uint8_t *data);
    void OnSingleFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, ObdEcuRecord *ecu, uint8_t length,
                       const uint8_t *data);
    void OnFirstFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, ObdEcuRecord *ecu, uint8_t length,
                      const uint8_t *data);
    void OnConsecutiveFrame(DiagRequestNode *req, uint32_t id, ObdEcuRecord *ecu, uint8_t length,
                            const uint8_t *data);
    void OnJ1850Frame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                      uint8_t *data, uint32_t flags);
    void OnJ1850Answer(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, ObdEcuRecord *ecu, uint8_t length,
                       const uint8_t *data);
    // The group and ECU record of an answer on the channel, added when missing; null outside channels 1 to 12.
    ObdEcuRecord *GroupRecord(uint8_t channel, uint32_t ecuId);

    void DecodeCanSingleFrame(DiagRequestNode *req, const uint8_t *data, uint32_t id);
    void DecodeCanFirstFrame(DiagRequestNode *req, const uint8_t *data, uint32_t id);
    void DecodeCanConsecutiveFrame(const uint8_t *data, uint32_t id);
    void FeedAnswerByte(ObdEcuRecord *record, int step, uint8_t b);
    uint8_t MapLayout(const DiagRequestNode *req, uint32_t answerId) const;
};

class CISODiagSID2 : public CObdDiagService {
public:
    CISODiagSID2();
};

class CISODiagSID3 : public CObdDiagService {
public:
    CISODiagSID3();
};

class CISODiagSID4 : public CObdDiagService {
public:
    CISODiagSID4();
};

class CJ1850DiagSID5 : public CObdDiagService {
public:
    CJ1850DiagSID5();
    // The frame handler of the J1850 mode 05 (no virtual operation: the frame dispatch calls it directly).
    void HandleResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t header,
                             uint8_t length, uint8_t *data, uint32_t flags);
};

class CISODiagSID6 : public CObdDiagService {
public:
    CISODiagSID6();
};

class CISODiagSID7 : public CObdDiagService {
public:
    CISODiagSID7();
};

class CISODiagSID8 : public CObdDiagService {
public:
    CISODiagSID8();
};

class CISODiagSID9 : public CObdDiagService {
public:
    CISODiagSID9();
};

class CISODiagSID0A : public CObdDiagService {
public:
    CISODiagSID0A();
};
