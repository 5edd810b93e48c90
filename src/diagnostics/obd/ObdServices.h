#pragma once
// The OBD mode objects: each is its mode byte, its configuration section and its name.
#include "diagnostics/obd/ObdDiagService.h"
#include "diagnostics/obd/ObdEcuRecord.h"
#include "diagnostics/obd/ObdEcuSupportState.h"
#include "diagnostics/obd/ObdTroubleCodes.h"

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

// Freeze frames: each request names up to three pairs of a PID and a frame number (at most 7 bytes with the mode
// byte); the answers are filed raw and decoded for the response view into per-ECU entries {PID, frame number}.
class CISODiagSID2 : public CObdFilingService {
public:
    CISODiagSID2();

    // The setup page's "None" rows of each request: 1 where a row holds no pair (the pairs of the other rows stand
    // in the request in row order).
    uint32_t m_abSupRowNone[3] = {};
    uint32_t m_abPidRowNone[3] = {};
    static constexpr size_t kMaxRequestBytes = 7;

    // One stored CAN answer record (data: 11 bytes, control byte first; kind 0x00, 0x10, 0x20, any other
    // nothing) and one stored J1850 answer (data from 0x42 on) into the response view's ECU list.
    // The oxygen sensors of a value answer are named by the layout the ECU reported in mode 02's own supported-PID
    // answer before the request, else by mode 01's (the request's ECU map on CAN), else PID 0x1D's.
    void DecodeCanResponse(const uint8_t *data, uint32_t ecuId, uint8_t frameKind,
                           const DiagRequestNode *req = nullptr);
    void DecodeJ1850Response(const uint8_t *data, uint32_t header, const DiagRequestNode *req = nullptr);
    // Feeds answer bytes to the record's item parser: PID, frame number, the PID's data bytes (at most four
    // kept; further bytes of the PID skipped).
    void StoreItemBytes(const uint8_t *bytes, ObdEcuRecord *record, uint32_t count);
    // The PID's number of data bytes from "VXISODiagInput.ini"; the oxygen-sensor PIDs by the record's layout.
    static int GetPidDataLength(const ObdEcuRecord *record, uint8_t pid);
    void ClearPidRequest();

private:
    // The item parser waits for the frame number of its PID while the record's current index is this.
    static constexpr int32_t kFrameAwaited = -2;
};

class CISODiagSID3 : public CObdTroubleCodeService {
public:
    CISODiagSID3();
};

class CISODiagSID4 : public CObdFilingService {
public:
    CISODiagSID4();
};

// Oxygen sensor tests, J1850 only: a request is 05, a test id and a sensor number.
class CJ1850DiagSID5 : public CObdDiagService {
public:
    CJ1850DiagSID5();
    // Sends over J1850 only; under the CAN protocols nothing is sent and 1 is returned.
    uint32_t SendRequest() override;
    // The frame handler of the J1850 mode 05 (no virtual operation: the frame dispatch calls it directly): files
    // the echo and the positive answers; negative answers are not filed.
    void HandleResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t header,
                             uint8_t length, uint8_t *data, uint32_t flags);
    // One stored answer (data from 0x45 on, length bytes) into entry 0 of the header's record of the response
    // view's ECU list: test id, sensor number and up to four data bytes; the record's byte count says how many
    // data bytes count (4 in step 1, GetTestIdFormat in step 2).
    void DecodeJ1850Response(const uint8_t *data, uint32_t header, uint32_t unused, uint32_t length);
    // 3 for a test whose "Format-Data" says "Calculated", else 1.
    static uint32_t GetTestIdFormat(const ObdEcuRecord *record, uint8_t testId);
    // The label of test id groupBase + position from "VXISO1850DiagConfig.ini" (out: 260 bytes, cleared first).
    static void GetTestIdDescription(char *out, uint8_t position, uint8_t groupBase);

    uint32_t m_bPid13Supported = 1; // the sensors are laid out as PID 0x13 tells (0: as PID 0x1D)
};

// On-board monitoring test results: step 1 the supported OBDMIDs (test ids over J1850), step 2 the test records
// of one identifier. Its own step-1 answers feed a table of the ECUs' bitmaps that the page offers from.
class CISODiagSID6 : public CObdDiagService {
public:
    CISODiagSID6();

    uint32_t OnResponseFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;

    // The response view's decoders: bitmaps into its ECU list, the stream of 9-byte test records into its byte
    // buffers (a record never holds more than its 4096 bytes).
    void DecodeCanResponse(const uint8_t *frame, uint32_t id, uint32_t kind);
    void DecodeJ1850Response(const uint8_t *data, uint32_t header);
    // The positions the ECU of a physical request identifier reported in the group of groupId (mode 6 only).
    void GetSupportedObdmids(uint8_t *out, uint32_t requestId, uint8_t groupId, uint8_t mode) const;
    // The label of identifier groupBase + position (out: 260 bytes, cleared first): "OBDMID " sections over CAN,
    // "TestID " sections of the J1850 file over J1850.
    static void GetObdmidDescription(char *out, uint8_t position, uint8_t groupBase);
    // A test-value answer's length: the answer byte and whole 9-byte records.
    static bool IsTestValueLength(uint32_t length) { return length >= 1 && (length - 1) % 9 == 0; }

    ObdEcuSupportState m_aEcuState[obdsupport::kEcuStates];

private:
    void OnCanFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                    uint8_t *data, uint32_t flags);
    void OnJ1850Frame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                      uint8_t *data, uint32_t flags);
};

class CISODiagSID7 : public CObdTroubleCodeService {
public:
    CISODiagSID7();
};

// What modes 08 and 09 share: their step-1 answers feed a table of the ECUs' supported-identifier bitmaps (source
// 8 or 9, the mode), and their decoders fill the response view's records (source 0).
class CObdControlService : public CObdDiagService {
public:
    explicit CObdControlService(const ObdServiceInfo &info) : CObdDiagService(info) {}

    uint32_t OnResponseFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;
    // One CAN answer frame (kind 0x00, 0x10, 0x20; length its bytes) into the table (source: the mode) or the
    // response view (source 0): bitmaps of step 1; mode 09's values of step 2 into the view's byte buffers.
    void DecodeCanResponse(const uint8_t *data, uint32_t id, uint32_t kind, uint32_t length, uint8_t source);
    // One J1850 answer (data from the answer byte on); the view passes kind 0 for a request's first answer.
    void DecodeJ1850Response(const uint8_t *data, uint32_t header, uint32_t kind, uint32_t length, uint8_t source,
                             uint32_t ecuIndex = 0);
    // The positions the ECU of a physical request identifier reported in the group of groupId (source: the mode).
    void GetSupportedList(uint8_t *out, uint32_t requestId, uint8_t groupId, uint8_t source) const;

    ObdEcuSupportState m_aEcuState[obdsupport::kEcuStates];

protected:
    // The label of identifier groupBase + position from "VXISODiagConfig.ini", sections sectionPrefix + "%02X" of
    // the group (out: 260 bytes, cleared first; empty for a base that is no group).
    static void GetDescription(char *out, uint8_t position, uint8_t groupBase, const char *sectionPrefix);

private:
    void ParseCanFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length, uint8_t *data);
    void OnJ1850Positive(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length, const uint8_t *data);
    void DecodeInfoValue(const uint8_t *data, uint32_t id, uint32_t kind, uint32_t length);
};

// Control of on-board tests: step 1 the supported TIDs, step 2 one TID (over J1850 with its five data bytes).
class CISODiagSID8 : public CObdControlService {
public:
    CISODiagSID8();
    static void GetTidDescription(char *out, uint8_t position, uint8_t groupBase)
    {
        GetDescription(out, position, groupBase, "TID ");
    }
    void GetSupportedTidList(uint8_t *out, uint32_t requestId, uint8_t groupTid, uint8_t source) const
    {
        GetSupportedList(out, requestId, groupTid, source);
    }
};

// Vehicle information: step 1 the supported INFOTYPEs, step 2 the value of one INFOTYPE.
class CISODiagSID9 : public CObdControlService {
public:
    CISODiagSID9();
    static void GetInfoTypeDescription(char *out, uint8_t position, uint8_t groupBase)
    {
        GetDescription(out, position, groupBase, "INFO TYPE ");
    }
    void GetSupportedInfoTypeList(uint8_t *out, uint32_t requestId, uint8_t groupInfoType, uint8_t source) const
    {
        GetSupportedList(out, requestId, groupInfoType, source);
    }
};

class CISODiagSID0A : public CObdTroubleCodeService {
public:
    CISODiagSID0A();
};
