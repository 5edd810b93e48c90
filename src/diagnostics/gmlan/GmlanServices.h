#pragma once
// The GMLAN service objects (the TesterPresent service is TstrPrst.h): each is its identity, its key table and
// the layout of its parameters.
#include "diagnostics/gmlan/GmlanDiagService.h"

class CClearDiagInfo : public CGmlanDiagService {
public:
    CClearDiagInfo();

protected:
    uint32_t ExtendedFlag() const override;
};

class CInitDiagOprn : public CGmlanDiagService {
public:
    CInitDiagOprn();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CReadFailRecDt : public CGmlanDiagService {
public:
    CReadFailRecDt();

protected:
    GmlanMatchRules MatchRules() const override;
    // Sub-function 0x01: 12 01; any other: 12 sub-function record-number DTC-high DTC-low failure-type.
    std::vector<uint8_t> BuildParameters() const override;
};

// The configured data identifiers: section "DIDList" of the service INI ("NoOfDIDs", "DID%d" = two hexadecimal
// digits, " : ", a description), shared by the read and write services.
namespace gmlandid {
QStringList ReadDidList();
// Appends an entry to the INI (the count first, in place) and to the lists of both services.
void AppendDid(const QString &entry);
} // namespace gmlandid

class CReadDtById : public CGmlanDiagService {
public:
    CReadDtById();
    // The DID list comes again from the service INI; the rest from the configuration file.
    void LoadConfig(const QString &path) override;
    // Clears the received-sequence wrap first.
    uint32_t SendRequest() override;

    QStringList m_astrDids;

protected:
    GmlanMatchRules MatchRules() const override;
    std::vector<uint8_t> BuildParameters() const override;
};

class CRetNormMode : public CGmlanDiagService {
public:
    CRetNormMode();

protected:
    void AfterSend() override;
};

struct DiagRequestNode;
struct ObdEcuRecord;

class CReadDataByParameterIdentifier : public CGmlanDiagService {
public:
    CReadDataByParameterIdentifier();
    // The request comes back from "RawData" (read as the page reads it) when that is not empty, else from the
    // characters of "Data".
    void LoadConfig(const QString &path) override;
    // The data bytes after the service id: "Data" keeps their characters up to the first zero byte, "DataCount"
    // their number (at most what a request holds).
    void SetDataBytes(const std::vector<uint8_t> &bytes);
    const std::vector<uint8_t> &DataBytes() const { return m_abData; }
    // The identifier text as typed: two-digit hexadecimal groups separated by blanks or line breaks (a lone final
    // digit is a group), at most 5000 bytes, an odd count completed with a zero byte.
    static std::vector<uint8_t> ParseIdentifierText(const QString &text);

    // The response view's decoding of one stored answer frame (kind 0 single, 0x10 first, 0x20 consecutive
    // frame) into the PIDs of the answering ECU's record of the view's list.
    void DecodeCanResponse(DiagRequestNode *request, const uint8_t *data, uint32_t id, uint32_t kind);
    void DecodeSingleFrame(DiagRequestNode *request, const uint8_t *data, uint32_t id);
    void DecodeFirstFrame(DiagRequestNode *request, const uint8_t *data, uint32_t id);
    void DecodeConsecutiveFrame(const uint8_t *data, uint32_t id);
    // The number of data bytes of a PID from the OBD decoding INI ("NumOfDataBytes" of section "PID%02X",
    // "PID%04X" from 0x100, the oxygen-sensor PIDs with "-PID13" or "-PID1D" by the ECU's sensor layout).
    static int GetPidDataByteCount(const ObdEcuRecord *ecu, uint32_t pid);
    // The first count (1 to 7) bytes into the PID's entry of the record.
    static void StorePidData(const uint8_t *bytes, ObdEcuRecord *ecu, uint32_t pid, int count);

protected:
    GmlanMatchRules MatchRules() const override;
    std::vector<uint8_t> BuildParameters() const override;

private:
    // The ECU's record of the view's list for a first or single frame (reset while the live list is shown).
    static ObdEcuRecord *TakeEcuRecord(uint32_t id);
    // The oxygen-sensor layout of a "CAN - STD" answer from the request's ECU map.
    static void SetSensorLayout(ObdEcuRecord *ecu, const DiagRequestNode *request, uint32_t id);

    std::vector<uint8_t> m_abData;
};

class CReadMemByAddr : public CGmlanDiagService {
public:
    CReadMemByAddr();

protected:
    GmlanMatchRules MatchRules() const override;
    std::vector<uint8_t> BuildParameters() const override;
};

class CDefinePIDByAddress : public CGmlanDiagService {
public:
    CDefinePIDByAddress();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CSecurityAccess : public CGmlanDiagService {
public:
    CSecurityAccess();
    void LoadConfig(const QString &path) override;

    // The number an entry text begins with: its first two characters read as hexadecimal (0 without a digit).
    static uint8_t EntryNumber(const QString &entry);
    // The sub-function byte, the text of the chosen entry and whether the key is sent (an even entry number):
    // the request and its lengths (2 and 3 without the key, 4 and 5 with it) follow.
    void SetSubFunction(uint8_t subFunction, const QString &entry, bool withKey);
    // The 16-bit key of a key-sending request.
    void SetKey(uint16_t key);
    uint16_t Key() const { return uint16_t(V("KeyValue")); }
    bool SendsKey() const { return m_bSendsKey; }

    uint32_t m_nSubFunction = 0; // the number last read from a "DefaSubFunc" text

protected:
    std::vector<uint8_t> BuildParameters() const override;

private:
    // Sub-function byte and key sending from the "DefaSubFunc" text (construction and configuration load).
    void TakeSubFunctionText();

    uint8_t m_nSubFunctionByte = 0;
    bool m_bSendsKey = false;
};

class CDisNormComm : public CGmlanDiagService {
public:
    CDisNormComm();
};

class CDynDefineMsg : public CGmlanDiagService {
public:
    CDynDefineMsg();
    // Writes the data bytes in use only (DynData1 .. DynData<ConfigNoOfBytes>).
    void SaveConfig(const QString &path) override;

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CRqstDownLd : public CGmlanDiagService {
public:
    CRqstDownLd();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CTransDt : public CGmlanDiagService {
public:
    // The largest file a request carries.
    static constexpr qint64 kMaxFileBytes = 4000;

    CTransDt();
    // The request bytes followed by the bytes of the chosen ".bin" file; refusals (no file, a missing, empty or
    // too large file) show their message and register nothing.
    uint32_t SendRequest() override;
    // Why a file cannot be sent: 0 when it can, else the message's string id. An empty file is refused only
    // with the first sub-function (0x00) of a download.
    static uint32_t CheckFile(const QString &path, bool emptyRefused);

protected:
    GmlanMatchRules MatchRules() const override;
    std::vector<uint8_t> BuildParameters() const override;
};

class CWrtDtById : public CGmlanDiagService {
public:
    // The most data bytes one request carries: what the device sends in one message after the functional header.
    static constexpr uint32_t kMaxDataBytes = 4092;

    CWrtDtById();
    // The data text on one line (its line breaks as blanks).
    void SaveConfig(const QString &path) override;
    // The DID list comes again from the service INI; the data bytes from the loaded text by its data type;
    // "PhysicalAddr" (a key users add) sets the addressing.
    void LoadConfig(const QString &path) override;
    // The data text and its bytes by the current data type: false, nothing changed, when they are more than one
    // request carries.
    bool SetDataText(const QString &text);
    const std::vector<uint8_t> &DataBytes() const { return m_abData; }
    uint32_t DataType() const { return V("DataType"); }

    QStringList m_astrDids;

protected:
    GmlanMatchRules MatchRules() const override;
    std::vector<uint8_t> BuildParameters() const override;

private:
    std::vector<uint8_t> m_abData;
};

class CRprtPgmSt : public CGmlanDiagService {
public:
    CRprtPgmSt();
};

class CPrgmingMode : public CGmlanDiagService {
public:
    CPrgmingMode();
    // Also the load-resistance choice of the diagnostic globals.
    void SaveConfig(const QString &path) override;
    void LoadConfig(const QString &path) override;

protected:
    // No ECU answers sub-function 0x03: neither its positive answer nor a pending one is filed.
    GmlanMatchRules MatchRules() const override;
    std::vector<uint8_t> BuildParameters() const override;
    // Waits 50 ms after every successful send.
    void AfterSend() override;
};

class CReadDiagInfo : public CGmlanDiagService {
public:
    CReadDiagInfo();

protected:
    GmlanMatchRules MatchRules() const override;
    // Sub-function 0x80: A9 80 DTC-high DTC-low failure-type; any other: A9 sub-function mask.
    std::vector<uint8_t> BuildParameters() const override;
};

class CReadDtByPktId : public CGmlanDiagService {
public:
    CReadDtByPktId();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CDeviceCtrl : public CGmlanDiagService {
public:
    CDeviceCtrl();
    // Reads only the first "NoOfCtrlBytes" (default 5, at most 5) control bytes; the others are 0.
    void LoadConfig(const QString &path) override;
    // The number of control bytes sent: "ConfigNoCtrlBytes", at most 5.
    uint32_t ControlByteCount() const;

protected:
    GmlanMatchRules MatchRules() const override;
    std::vector<uint8_t> BuildParameters() const override;
};
