#pragma once
// The ISO 14229 service objects other than TesterPresent (IsoDiagSID3E.h): each is its identity, its key table
// and, where its request is more than the sub-function and its records, the layout of its parameters.
#include "diagnostics/iso/IsoDiagService.h"

struct DiagFrameRecord;
struct DiagRequestNode;

class CISOClearDiagInfo : public CIsoDiagService {
public:
    CISOClearDiagInfo();
    // Single frames only: the echo, the positive 54 single frame (a physical request's wait ends with it) and
    // negative responses.
    uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;

protected:
    std::vector<uint8_t> BuildParameters() const override;
    // "CAN - STD" 1, "CAN - EXT" 2, any other protocol 0.
    uint32_t RequestProtocolCode() const override;
};

class CISODiagSID10 : public CIsoDiagService {
public:
    CISODiagSID10();
};

class CISODiagSID11 : public CIsoDiagService {
public:
    CISODiagSID11();
    // Single frames only: the echo, the positive answer repeating the reset type, negative responses.
    uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;
};

// The parameters of one report type of ReadDTCInformation: up to four one-byte values with their labels.
struct SubFunctionParamSet {
    uint32_t nCount = 0;
    QString astrName[4];
    QString astrValue[4]; // one hexadecimal byte each
    // The values of the service INI file: what a configuration file without a value's key leaves (the program's
    // own configuration files always hold every value).
    QString astrShipped[4];
};

class CISODiagSID19 : public CIsoDiagService {
public:
    CISODiagSID19();
    // Also the parameter values of every set ("SubFunctionParameterValue" + report type + index); the counts and
    // labels always come from the service INI file.
    void SaveConfig(const QString &path) override;
    void LoadConfig(const QString &path) override;

    // Report types 0x00 to 0x15, every type the service lists.
    static constexpr int kReportTypes = 0x16;
    SubFunctionParamSet m_aParamSets[kReportTypes];
    // The request carries the parameter bytes only after a load or a page store (not after construction).
    bool m_bWithParameters = false;

protected:
    std::vector<uint8_t> BuildParameters() const override;
    const IsoResponseRules *ResponseRules() const override;
    // The report type without bit 7: what a positive answer repeats.
    void CompareBytes(uint8_t out[2]) const override;
};

class CISODiagSID22 : public CIsoDiagService {
public:
    // The record starts empty: the service INI gives only the description and the service id.
    CISODiagSID22();
};

class CISODiagSID23 : public CIsoDiagService {
public:
    CISODiagSID23();
    // The widths of the identifier text's two characters, size first; a character that is no digit 1 to F,
    // or a text that is not two characters, gives width 1.
    void MemoryWidths(int *addressWidth, int *sizeWidth) const override;

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CISODiagSID24 : public CIsoDiagService {
public:
    CISODiagSID24();
    // The identifier text of the .cfg zero-filled to four digits, as the page shows it.
    void LoadConfig(const QString &path) override;
    // A text of one to three characters with zeros in front up to four; other texts unchanged.
    static QString ZeroFilledId(const QString &text);

protected:
    std::vector<uint8_t> BuildParameters() const override;
    const IsoResponseRules *ResponseRules() const override;
};

class CISODiagSID27 : public CIsoDiagService {
public:
    CISODiagSID27();
};

class CISODiagSID28 : public CIsoDiagService {
public:
    CISODiagSID28();
    // Single frames only: the echo, the positive answer repeating the control type as sent, negative responses.
    uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;
    uint8_t CommunicationType() const { return uint8_t(V("CommunicationType")); }
    // Control types 04 and 05 (with enhanced address information) carry the two-byte node identification number
    // after the communication type.
    static bool TakesNodeId(uint8_t subFunction);

    // The three communication type lines ("SID28-CommunicationType" keys "001", "010", "100"); in text order
    // they stand for 0x01, 0x02 and 0x04.
    QStringList m_astrCommunicationTypes;

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CISODiagSID2A : public CIsoDiagService {
public:
    CISODiagSID2A();
    void LoadConfig(const QString &path) override;
    // The echo, the ECU's flow control during the request and negative answers go the common way; the periodic
    // messages are kept one record or chain per identifier and ECU, written over in place; the positive answer
    // (6A alone) ends the request, whose periodic messages are still filed to it until the next one is registered.
    uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;
    // Whether the identifier stands in the list before its first zero byte.
    static bool IsRequestedPid(uint8_t pid, const std::vector<uint8_t> &requested);
    // The identifiers of the request: its identifier bytes, or until a load or a page store the INI's first one.
    std::vector<uint8_t> RequestedPids() const;

    uint8_t m_byResponseType = 1; // "ResponceType": 1 messages begin 6A, id; 2 they begin with a requested id
    // The multi-frame message being written over its older copy (0xFF none), and its frames still to place and in
    // all. The counts hold the longest message: 585 consecutive frames and the tester's flow control.
    uint8_t m_byUpdatingPid = 0xFF;
    // The ECU whose message is being written over: the tester's flow control to it carries the tester's
    // identifier, so its place is found by this sender.
    uint32_t m_nUpdatingEcuId = 0;
    uint32_t m_byUpdateFramesLeft = 0;
    uint32_t m_byUpdateFramesTotal = 0;
    // The low byte of the INI's identifier text, requested before any load or page store.
    uint8_t m_byIniPid = 0;

private:
    void ClearUpdate();
    DiagFrameRecord *UpdatedFirstFrame(const DiagRequestNode *node, const uint32_t *id) const;
    // Places a frame of the message being updated after the ones placed so far; false when its first frame is
    // not among the records (the caller appends it).
    bool PlaceUpdateFrame(DiagRequestNode *node, uint32_t id, uint8_t length, const uint8_t *data, bool flowControl);

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

// A row of the define-by-identifier list: the source identifier (four hexadecimal digits), position and size.
struct DefineByIdRow {
    QString strSourceDataId = QStringLiteral("0000");
    uint8_t byPosition = 0;
    uint8_t byMemorySize = 0;
};
// A row of the define-by-memory-address list: the address and size as hexadecimal byte texts.
struct DefineByMemoryRow {
    QString strMemoryAddress = QStringLiteral("00");
    QString strMemorySize = QStringLiteral("00");
};
// The row a list operation appended: the one of its list set, both null for a number that selects no list.
struct DefinitionNode {
    DefineByIdRow *id = nullptr;
    DefineByMemoryRow *memory = nullptr;
};

class CISODiagSID2C : public CIsoDiagService {
public:
    CISODiagSID2C();
    // The two row lists behind their count keys, list 1 before the two length keys of list 2.
    void SaveConfig(const QString &path) override;
    void LoadConfig(const QString &path) override;

    // ---- The list operations: a number selects a list by its low seven bits, 1 the define-by-identifier rows,
    // 2 the define-by-memory-address rows; any other number selects none.
    static int DefinitionList(int list);
    void ClearDefinitionList(int list);
    // A row with the default values appended at the list's end (valid until that list next changes).
    DefinitionNode AppendDefinitionNode(int list);
    // The number of rows; 0 for a number that selects no list.
    size_t CountDefinitionNodes(int list) const;
    // The list data of the list written behind the identifier in both request byte arrays, whatever stood there
    // before removed; its number of bytes. A number that selects no list changes nothing and gives 0.
    uint32_t BuildDefinitionData(int list);
    // The physical request's length (4 plus the list data) and the functional one's, one more.
    void SetRequestLength(uint32_t physicalLength);

    // What the page's entry boxes showed when it last stored; neither sent nor saved.
    QString m_strSourceDataIdEntry = QStringLiteral("0000");
    uint8_t m_byPositionEntry = 0;
    uint8_t m_byMemorySizeEntry = 0;
    QString m_strMemoryAddressEntry = QStringLiteral("00");
    QString m_strMemorySizeEntry = QStringLiteral("00");

    std::vector<DefineByIdRow> m_idRows;
    std::vector<DefineByMemoryRow> m_memRows;

protected:
    std::vector<uint8_t> BuildParameters() const override;

private:
    std::vector<uint8_t> DefinitionData(int list) const;
};

class CISODiagSID2E : public CIsoDiagService {
public:
    CISODiagSID2E();
    // The DataType bits and the form index of the page (0 ASCII, 1 HEX, 2 BCD, 3 BINARY).
    static constexpr uint32_t kAscii = 1, kHex = 2, kBcd = 4, kBinary = 8;
    // The index of the highest form bit set in a DataType (0 when none is).
    static int FormIndexOf(uint32_t dataType);
    static uint32_t DataTypeOf(int formIndex) { return formIndex >= 0 && formIndex <= 3 ? 1u << formIndex : kAscii; }
    // The data record text as bytes by its form (DataType bits: 1 ASCII, 2 HEX, 4 BCD, 8 BINARY; HEX or BCD
    // first, then ASCII, then BINARY; another value gives no bytes).
    static std::vector<uint8_t> ConvertDataText(const QString &text, uint32_t dataType);

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

// One row of the input-output control list: the identifier (four hexadecimal digits) and its two records.
struct IoControlEntry {
    QString strInputOutputId = QStringLiteral("0100");
    QString strControlOptionRecord;
    QString strControlEnableMaskRecord;
};

class CISODiagSID2F : public CIsoDiagService {
public:
    CISODiagSID2F();
    // The entries as rows "InputOutputId<i>", "ControlOptionRecord<i>" and "ControlEnableMaskRecord<i>" after
    // "ListCount".
    void SaveConfig(const QString &path) override;
    void LoadConfig(const QString &path) override;

    std::vector<IoControlEntry> m_entries;
    // The texts of the page's three boxes (from the INI, then as the page left them): neither sent nor saved.
    QString m_strInputOutputId;
    QString m_strControlOptionRecord;
    QString m_strControlEnableMaskRecord;

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CISODiagSID31 : public CIsoDiagService {
public:
    CISODiagSID31();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CISODiagSID34 : public CIsoDiagService {
public:
    CISODiagSID34();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CISODiagSID35 : public CIsoDiagService {
public:
    CISODiagSID35();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CISODiagSID36 : public CIsoDiagService {
public:
    CISODiagSID36();

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CISODiagSID37 : public CIsoDiagService {
public:
    CISODiagSID37();
};

class CISODiagSID3D : public CIsoDiagService {
public:
    CISODiagSID3D();
    // The request carries its data record's length in one byte: a longer record (from a .cfg) is refused with
    // a message and nothing is sent.
    uint32_t SendRequest() override;
    static constexpr size_t kMaxDataRecord = 255;

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CISODiagSID83 : public CIsoDiagService {
public:
    CISODiagSID83();
};

class CISODiagSID84 : public CIsoDiagService {
public:
    CISODiagSID84();
    void LoadConfig(const QString &path) override;

    // The record text of the service INI stays text: the request carries its bytes only after a load.
    bool m_bRecordInRequest = false;

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CISODiagSID85 : public CIsoDiagService {
public:
    CISODiagSID85();
    void LoadConfig(const QString &path) override;

    // The record text of the service INI stays text: the request carries its bytes only after a load.
    bool m_bRecordInRequest = false;

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CISODiagSID86 : public CIsoDiagService {
public:
    CISODiagSID86();
    // Positive are 0xC6 and, when the service-to-respond-to record begins with a service, that service plus
    // 0x40; the request waits on until the next one is registered, so every event's answers are stored under it.
    uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;

    // The page's lists: storage states (keys "%X"), parameter definitions and event window times ("%02X").
    QStringList m_astrStorageStates;
    QStringList m_astrParameterDefinitions;
    QStringList m_astrEventWindowTimes;

protected:
    std::vector<uint8_t> BuildParameters() const override;
};

class CISODiagSID87 : public CIsoDiagService {
public:
    CISODiagSID87();
    // Single frames only: the echo, the positive answer repeating the link control type (bit 7 cleared on both
    // sides), negative responses.
    uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override;
    // The baud rate record of a link control type: type 1 the identifier, type 2 the three bytes of the specific
    // rate, any other type none.
    std::vector<uint8_t> BuildLinkBaudRateRecord(uint8_t type) const;

    // The lines of "ISO87-BaudRateIdentifier", read in one pass with the link control type lines.
    QStringList m_astrBaudRateIdentifiers;

protected:
    std::vector<uint8_t> BuildParameters() const override;
};
