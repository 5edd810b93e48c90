#pragma once
// The base of every diagnostic service object (GMLAN services, ISO 14229 services, OBD modes): the two request
// records and the choice between them, the virtual send and frame operations, the tester-present flag that the
// Global Options set on every service, and the global diagnostic settings of the diagnostic configuration file.
#include <QString>

#include <cstdint>

struct DiagRequestNode;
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

    DiagRequestRecord m_PhysicalRequest;
    DiagRequestRecord m_FunctionalRequest;
    uint32_t m_bPhysicalAddressing = 1; // 1 physical, 0 functional
    QString m_strServiceName;
    QString m_strServiceIdText;

protected:
    // The addressing and timing keys of [GlobalDiagSettings] into the diagnostic globals.
    static void ReadAddressKeys(const platform::PrivateProfile &ini, const char *testerPresentTimeDefault);
    // Hands bytes to the device's USDT transmit; the device status (non-zero: refused or not connected).
    static uint32_t TransmitUsdt(uint8_t channel, uint32_t id, uint8_t *data, uint32_t length, uint32_t extended);
    // Registers a sent request in the request list and fills its node; null when there is no list.
    static DiagRequestNode *RegisterRequest(uint8_t sid, uint32_t protocolCode, const DiagRequestRecord &record,
                                            bool physical);
    // The message box of a refused send, by string resource.
    static void ShowSendFailure(uint32_t resourceId);
};
