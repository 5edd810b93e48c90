#pragma once
// The base of every diagnostic service object (GMLAN services, ISO 14229 services, OBD modes): the two request
// records and the choice between them, the virtual send and frame operations, the tester-present flag that the
// Global Options set on every service, and the global diagnostic settings of the diagnostic configuration file.
#include <QString>

#include <cstdint>

struct DiagRequestNode;
struct ObdEcuEntry;
struct ObdEcuRecord;
namespace platform {
class PrivateProfile;
}

// One ready request: channel, identifier and the bytes handed to the device.
struct DiagRequestRecord {
    static constexpr uint32_t kDataSize = 5000;
    uint8_t nChannel = 0;   // logical channel 1 to 12
    uint32_t nReserved = 0; // always 0
    uint32_t nId = 0;       // 11-bit or 29-bit CAN identifier, or a 3-byte J1850 header
    uint32_t nLength = 0;
    uint8_t abData[kDataSize] = {};

    // Channel, reserved word, identifier and length set; data cleared.
    void Reset(uint8_t channel, uint32_t id, uint32_t length);
};

class CCanDiagServs {
public:
    // Reads [GlobalDiagSettings] of the diagnostic configuration INI file into the diagnostic globals and makes
    // the first two functional identifiers FunctAddr and TstrPrstAddr.
    CCanDiagServs();
    virtual ~CCanDiagServs() = default;
    CCanDiagServs(const CCanDiagServs &) = delete;
    CCanDiagServs &operator=(const CCanDiagServs &) = delete;

    // Sends the service's configured request; the base sends nothing and returns 1.
    virtual uint32_t SendRequest();
    // One received or echoed diagnostic frame for a request node; the base does nothing and returns 1.
    virtual uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                     uint8_t length, uint8_t *data, uint32_t flags);
    // The text of a negative response code: key "%02X" of its low byte in [Response code parameter defination] of
    // "VXISODiagErrors.ini", "Unknown Error Has Occurred" when missing; text holds kNrcTextSize bytes.
    static constexpr int kNrcTextSize = 260;
    virtual void GetNrcText(char *text, int responseCode);
    // The echo of the node's own CAN request (identifier the request's, data byte 1 the service id) while the node
    // waits for it: a filled record among the request frames of the newest request; the node is done and no
    // longer active.
    virtual void StoreRequestEcho(DiagRequestNode *node, uint32_t timeStamp, uint32_t id, uint8_t length, uint8_t *data,
                                  uint8_t sid);
    // A CAN negative response (the caller has seen 0x7F in data byte 1) whose data byte 2 is the service id: a
    // response record marked as the start of a negative message; a physical request stops waiting unless the
    // code is 0x78 (response pending), a functional one keeps waiting for other ECUs.
    virtual void StoreNegativeResponse(DiagRequestNode *node, uint32_t timeStamp, uint32_t id, uint8_t length,
                                       uint8_t *data, uint8_t sid);
    // The flow-control frame of a segmented response, once the node holds a response frame.
    virtual void StoreFlowControlFrame(DiagRequestNode *node, uint32_t id, uint8_t length, uint8_t *data, uint8_t sid);
    // The service's section(s) of a diagnostic configuration file; the base writes and reads nothing.
    virtual void SaveConfig(const QString &path);
    virtual void LoadConfig(const QString &path);
    // The service's "send tester present after a request" flag, null when the service has none.
    virtual uint32_t *TesterPresentFlag() { return nullptr; }

    // [DiagProtocol], [GlobalDiagSettings] and the default address-id lists of a diagnostic configuration file.
    void SaveGlobalSettings(const QString &path);
    void LoadGlobalSettings(const QString &path);

    // 1 "CAN - STD", 2 "CAN - EXT", 4 "J1850 - 3H (VPWM)", 5 "J1850 - 3H (PWM)", 0 any other name.
    static uint32_t ProtocolCode(const QString &protocol);
    // A request identifier of the current protocol and mode (the OBD modes register only such requests).
    static bool IsDiagRequestId(uint32_t id);
    // An OBD request header sent by a tester: first byte 0x68 or 0x61, second 0x6A, third at least 0xF1.
    static bool IsJ1850ObdRequestHeader(uint32_t header);
    // An OBD response header: second byte 0x6B, first byte 0x48 while the functional address starts with 0x68, or
    // 0x41 while it starts with 0x61.
    static bool IsJ1850ObdResponseHeader(uint32_t header);

    // Whether id answers the node's request on the current protocol and mode (wordTest chooses the 29-bit test
    // form; both give the same result).
    bool IsResponseIdForRequest(const DiagRequestNode *node, uint32_t id, uint32_t wordTest) const;
    // GMLAN USDT and UUDT response identifiers of a request.
    static bool IsGmUsdtResponseId(const DiagRequestNode *node, uint32_t id);
    static bool IsGmUudtResponseId(const DiagRequestNode *node, uint32_t id);
    // A 29-bit response of the current addressing: physically the request's target and source swapped, else
    // addressed to the tester of the functional request.
    bool IsExtResponseIdWord(uint32_t id) const;
    bool IsExtResponseIdByte(uint32_t id) const;
    // The 29-bit response identifier of a request (its two 11-bit fields exchanged) into m_nExpectedRespId29.
    static void Compute29BitResponseId(uint32_t requestId);

    // The J1850 forms of the echo and negative stores: the service id in data byte 0 (echo) or 1 (negative, the
    // code in byte 2), as J1850 frames carry no protocol control byte.
    void StoreJ1850RequestEcho(DiagRequestNode *node, uint32_t timeStamp, uint32_t header, uint8_t length,
                               uint8_t *data, uint8_t sid);
    void StoreJ1850NegativeResponse(DiagRequestNode *node, uint32_t timeStamp, uint32_t header, uint8_t length,
                                    uint8_t *data, uint8_t sid);

    // OBD supported identifiers. IsSupportedIdQuery: by the step of the request the response view works on, a
    // supported-identifier query (step 0, a multiple of 0x20) or a value identifier (step 1, not a multiple).
    static bool IsSupportedIdQuery(uint8_t id);
    // id / 0x20 for a multiple of 0x20, else -1.
    static int SupportedIdGroup(uint8_t id);
    // 0 for the multiples of 0x20, 1 for every other identifier.
    static int IsNotSupportedIdQuery(uint8_t id);
    // The four bitmap bytes of the entry key of ECU id in the response view's ECU list, for ECU ids 0x7E8 to
    // 0x7EF; out is left as it was otherwise (and while no response view is open).
    static void GetSupportedIdBitmap(uint8_t out[4], uint32_t ecuId, uint8_t key);
    // The 1-based positions (1 to 32) of the set bits of a bitmap, ascending, into out[0], out[1], ...
    static void DecodeSupportedIdBitmap(uint8_t *out, const uint8_t bitmap[4]);
    // The same for an entry's first four data bytes (none for a null entry).
    static void DecodeSupportedIdsFromRecord(uint8_t *out, const ObdEcuEntry *entry);
    // The next value byte of the identifier an OBD answer is filling (positions 1 to 4), or a GMLAN parameter
    // identifier's (positions 1 to 7); see ObdEcuRecord's current-identifier fields.
    static void StoreObdByteB(ObdEcuRecord *record, uint8_t value);
    static void StoreObdByteA(ObdEcuRecord *record, uint8_t value);

    DiagRequestRecord m_PhysicalRequest;
    DiagRequestRecord m_FunctionalRequest;
    uint32_t m_bPhysicalAddressing = 1; // 1 physical, 0 functional
    QString m_strServiceName;
    QString m_strServiceIdText;

protected:
    // The addressing and timing keys of [GlobalDiagSettings] into the diagnostic globals. A "DiagChannel" outside
    // 1 to 12 gives the key's default 1 (the service INI) or keeps the current channel (a configuration file).
    enum class BadChannel { GivesDefault, KeepsCurrent };
    static void ReadAddressKeys(const platform::PrivateProfile &ini, const char *testerPresentTimeDefault,
                                BadChannel badChannel);
    // True when a request of this length fits one device message on identifiers of this kind; otherwise says so
    // (unless silent) with the limit: the device link would refuse it as a communication problem.
    static bool FitsOneDeviceMessage(size_t length, bool extended, bool silent = false);
    // Hands bytes to the device's USDT transmit; the device status (non-zero: refused or not connected).
    static uint32_t TransmitUsdt(uint8_t channel, uint32_t id, uint8_t *data, uint32_t length, uint32_t extended);
    // Registers a sent request in the request list and fills its node; null when there is no list.
    static DiagRequestNode *RegisterRequest(uint8_t sid, uint32_t protocolCode, const DiagRequestRecord &record,
                                            bool physical);
    // The message box of a refused send, by string resource.
    static void ShowSendFailure(uint32_t resourceId);
};
