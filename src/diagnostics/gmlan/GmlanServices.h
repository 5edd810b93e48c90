#pragma once
// The GMLAN service objects (the TesterPresent service is TstrPrst.h): each is its identity, its key table and
// the layout of its parameters.
#include "app/VXDevice.h"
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

// Defines a PID of one ECU as memory bytes at an address: physical requests only, 2D PID-high PID-low, the
// address bytes of its count (at most 4) and the memory size; the positive answer must repeat the PID.
class CDefinePIDByAddress : public CGmlanDiagService {
public:
    CDefinePIDByAddress();
    // A functional request is refused with its message and nothing is sent.
    uint32_t SendRequest() override;
    // The number of address bytes the request carries (the configured count, at most 4).
    uint32_t AddressByteCount() const;

protected:
    GmlanMatchRules MatchRules() const override;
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

// Defines the content of one dynamic packet in an ECU: 2C DPID and up to 15 PID data bytes, physically or
// functionally, with 29-bit identifiers under "CAN - EXT".
class CDynDefineMsg : public CGmlanDiagService {
public:
    static constexpr uint32_t kMaxDataBytes = 15;

    CDynDefineMsg();
    // Writes the data bytes in use only (DynData1 .. DynData<ConfigNoOfBytes>).
    void SaveConfig(const QString &path) override;
    // Reads the data bytes in use only; the others are 0.
    void LoadConfig(const QString &path) override;
    // The number of data bytes the request carries (the configured count, at most 15).
    uint32_t DataByteCount() const;
    // The count and the data bytes (byte i of the list is DynData<i + 1>); the request follows.
    void SetDataBytes(uint32_t count, const std::vector<uint8_t> &bytes);

protected:
    GmlanMatchRules MatchRules() const override;
    std::vector<uint8_t> BuildParameters() const override;
    uint32_t ExtendedFlag() const override;

private:
    // DynData<count + 1> .. DynData15 back to 0.
    void ClearUnusedBytes();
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
    // The most data bytes one request carries: what the device sends in one message (on 11-bit identifiers) after
    // the functional header of three bytes.
    static constexpr uint32_t kMaxDataBytes = kUsdtMaxData11Bit - 3;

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

// Asks one ECU for a list of data packets (DPIDs), once or at a rate (the sub-function): physical requests only,
// AA sub-function and the DPIDs. The packets come back as unsegmented frames, one packet a frame, and are filed one
// record per DPID, the newest packet of each; a successful send switches the device link's packet decoding on.
class CReadDtByPktId : public CGmlanDiagService {
public:
    static constexpr int kMaxPacketIds = 260;

    CReadDtByPktId();
    uint32_t SendRequest() override;
    void SaveConfig(const QString &path) override;
    void LoadConfig(const QString &path) override;

    // The entry text ("DefaSubFunc", the INI's until the page or a configuration file chooses one) and the
    // sub-function of both requests: its number (SubFunction); an empty text gives sub-function 0.
    void SetSubFunctionText(const QString &entry);
    // The DPIDs to request, in order; at most kMaxPacketIds are kept, the first ones.
    void SetPacketIds(const std::vector<uint8_t> &ids);
    const std::vector<uint8_t> &PacketIds() const { return m_abPacketIds; }
    // "DPIDList" of a configuration file: two hexadecimal digits a DPID, each followed by one character.
    static std::vector<uint8_t> ParsePacketIdText(const QString &text);
    static QString PacketIdText(const std::vector<uint8_t> &ids);

protected:
    GmlanMatchRules MatchRules() const override;
    std::vector<uint8_t> BuildParameters() const override;

private:
    std::vector<uint8_t> m_abPacketIds;
};

class CDeviceCtrl : public CGmlanDiagService {
public:
    // Takes the service INI's control bytes up to its "NoOfCtrlBytes"; the others are 0.
    CDeviceCtrl();
    // Reads only the first "NoOfCtrlBytes" (default 5, at most 5) control bytes; the others are 0.
    void LoadConfig(const QString &path) override;
    // The number of control bytes sent: "ConfigNoCtrlBytes", at most 5.
    uint32_t ControlByteCount() const;

protected:
    GmlanMatchRules MatchRules() const override;
    std::vector<uint8_t> BuildParameters() const override;
};
