#pragma once
// CVXKorvane: the TCP client of the Korvane protocol and the one implementation of CVXDevice. It runs on the
// user-interface thread: the socket's read notifications feed the receive ring, the receive stages take one
// message at a time (login, configuration, then the dispatcher), and every outgoing message is built in the one
// transmit area and written before the operation returns. Commands that wait for their answer pump the event
// queue, polling the socket themselves.
#include "device/KorProtocol.h"
#include "device/VXDevice.h"

#include <QString>

#include <cstdint>
#include <memory>

class CKorSock;
class CKorPacketBuffer;

// One listener registration.
struct KorListener {
    KorListenerCallback pCallback = nullptr;
    uint32_t nDeviceChannel = 0; // 0 for destination 5
    uint32_t nDestination = 0;
    uint32_t nContext = 0;
    KorListener *pNext = nullptr;
};

// A one-shot permission that lets one LIN frame through on a channel with a configured LIN emulation.
extern uint8_t g_bLinEditTransmit;

class CVXKorvane : public CVXDevice {
public:
    // Waits of the command sender, in milliseconds.
    static constexpr uint32_t kCommandTimeoutMs = 2000;
    static constexpr uint32_t kConfigTimeoutMs = 2000u * 1000u;
    // The TCP connect gives up after this long (the platform's own time-out is minutes).
    static constexpr uint32_t kDefaultConnectTimeoutMs = 5000;
    // The description sent with a program download.
    static constexpr const char *kProgramDescription = "Tavorlin program block";

    CVXKorvane();
    ~CVXKorvane() override;
    CVXKorvane(const CVXKorvane &) = delete;
    CVXKorvane &operator=(const CVXKorvane &) = delete;

    // ---- CVXDevice, in the interface's order
    uint32_t CreateSocket(uint32_t a, uint32_t b) override;
    uint32_t GetChannelList(uint32_t *table, uint32_t tableSizeBytes) override;
    uint32_t Connect(uint32_t *address, uint32_t addressKind) override;
    uint32_t Disconnect() override;
    uint32_t GetConfiguration(uint8_t *image, uint32_t imageSize) override;
    uint32_t InitChannel(uint32_t kind, uint32_t notUsed, ChannelInitParams *params, uint32_t count,
                         uint32_t *deviceChannel) override;
    uint32_t Reserved07(uint32_t, uint32_t, uint32_t) override;
    uint32_t SetChannelFilterMode(uint32_t deviceChannel, uint32_t pass) override;
    uint32_t Reserved09(uint32_t) override;
    uint32_t ReadMessage(uint32_t *channel, uint32_t *timeStamp, uint32_t *identifier, uint8_t *data,
                         uint32_t dataSize, uint32_t *frameFlags, uint32_t *dataLength) override;
    uint32_t TransmitMessage(uint32_t logicalChannel, uint32_t identifier, uint8_t *data, uint32_t length,
                             uint32_t flags) override;
    uint32_t NewPeriodicScheduler(uint32_t logicalChannel, int32_t repeatCount, uint32_t startDelayMs,
                                  uint32_t creationFlags, uint32_t *schedulerId) override;
    uint32_t StartLinEmulationOnDevice(uint32_t emulationIndex) override;
    uint32_t StopLinEmulationOnDevice(uint32_t logicalChannel, uint32_t notUsed) override;
    uint32_t AddSchedulerMessage(uint32_t schedulerId, uint32_t identifier, uint8_t *data, uint32_t length,
                                 uint32_t flags, uint32_t logicalChannel) override;
    uint32_t BeginScheduler(uint32_t schedulerId) override;
    uint32_t EndScheduler(uint32_t schedulerId) override;
    uint32_t DestroyScheduler(uint32_t schedulerId) override;
    uint32_t GetMessageCount(uint32_t, uint32_t) override;
    uint32_t NewScheduler(uint32_t logicalChannel, int32_t repeatCount, uint32_t startDelayMs,
                          uint32_t creationFlags, uint32_t *schedulerId) override;
    uint32_t AddSchedulerMessagesEx(uint32_t schedulerId, uint32_t count, uint32_t delays[], uint32_t frameIds[],
                                    uint32_t lengths[], uint8_t *data[], uint32_t flags[],
                                    uint8_t deviceChannels[], uint32_t transmitCounts[],
                                    uint32_t transmitPeriods[]) override;
    uint32_t AddSchedulerMessages(uint32_t schedulerId, uint32_t count, uint32_t delays[], uint32_t frameIds[],
                                  uint32_t lengths[], uint8_t *data[], uint32_t flags[],
                                  uint8_t deviceChannels[]) override;
    uint32_t StartScheduler(uint32_t schedulerId) override;
    uint32_t StopScheduler(uint32_t schedulerId) override;
    uint32_t RemoveScheduler(uint32_t schedulerId) override;
    uint32_t SetLoginStrings(const char *first, const char *second, uint32_t notUsed) override;
    uint32_t RegisterListener(KorListenerCallback callback, uint32_t *context, int32_t kind, uint32_t deviceChannel,
                              uint32_t destination) override;
    uint32_t UnregisterListener(uint32_t deviceChannel, uint32_t destination) override;
    uint32_t RunProgram(const char *programName, uint32_t notUsed) override;
    uint32_t StopProgram(uint8_t handle) override;
    uint32_t DownloadProgram(const QString &filePath, uint32_t fileSize) override;
    uint32_t SendClientEvent(uint32_t kind, uint8_t value) override;
    uint32_t UsdtRegister(uint8_t action, uint8_t option1, uint8_t option2, uint8_t identifierCount,
                          uint32_t *identifiers, uint8_t deviceChannel) override;
    uint32_t UsdtRegisterEx(uint8_t action, uint8_t option1, uint8_t option2, uint8_t identifierCount,
                            uint32_t *identifiers, uint32_t *responseIdentifiers, uint8_t deviceChannel) override;
    uint32_t TransmitUsdtMessage(uint32_t logicalChannel, uint32_t identifier, uint8_t *data, uint32_t length,
                                 uint32_t extended) override;
    uint32_t ReadStoredMessage(uint32_t *channel, uint32_t *timeStamp, uint32_t *identifier, uint8_t *data,
                               uint32_t dataSize, uint32_t *frameFlags, uint32_t *dataLength) override;
    uint32_t ResetTimerSlots() override;
    uint32_t GetStoredMessageCount(uint32_t, uint32_t) override;
    uint8_t *BuildHotKeyFrameData() override;
    void TransmitCurrentEntry() override;
    uint32_t StartBlm(uint8_t deviceChannel) override;
    void OnReceiveData(CKorReceiveRing *ring) override;
    void OnSocketError() override;
    uint32_t RequestBlmReport(int32_t logicalChannel) override;
    uint32_t SendCommand04(uint8_t deviceChannel) override;
    void ClearLinkFlags() override;
    void SetLinkFlags() override;
    bool IsMessageChannel(uint32_t position) override;
    uint8_t GetChannelSubType(uint32_t position) override;
    uint32_t CardIoctl11220002(uint8_t deviceChannel, uint8_t value) override;
    uint32_t CardIoctl11220001(uint8_t deviceChannel) override;
    uint32_t CardCommand06(uint8_t deviceChannel) override;
    uint32_t CardIoctl11200005(uint8_t deviceChannel) override;
    uint32_t CardIoctl11200003(uint8_t deviceChannel) override;
    uint32_t CardIoctl11200009(uint8_t deviceChannel) override;
    uint32_t CardIoctl11100016(uint8_t deviceChannel) override;
    uint32_t CardIoctl11250010(uint8_t deviceChannel) override;
    uint32_t CardIoctl11100017(uint8_t deviceChannel, uint8_t value) override;
    uint32_t CardIoctl11200002(uint8_t deviceChannel, uint8_t btr0, uint8_t btr1) override;
    uint32_t CardIoctl11100020(uint8_t deviceChannel, int32_t bitRate, uint32_t value) override;
    uint32_t CardIoctl11800009(uint8_t deviceChannel) override;
    uint32_t CardIoctl11900005Set(uint8_t deviceChannel, uint8_t a, uint8_t b) override;
    uint32_t CardIoctl11900005Clear(uint8_t deviceChannel) override;
    void ReportTriggerOccurred(const QString &triggerName, bool stopAtOnce, bool keyTrigger) override;
    void StartPeriodicByHotKey() override;
    uint32_t CardIoctl11400002(uint8_t deviceChannel) override;

    // ---- Send road (command transmission and response wait)
    // Writes all length bytes to the socket: 3 null bytes, 11 no socket, 29 a write failed or wrote nothing, 0.
    uint32_t SendBytes(const uint8_t *bytes, uint32_t length);
    // Refuses with 23 while another command waits; sends, then waits for *responseFlag (2,000,000 ms when it is
    // the configured flag, else 2000 ms): 0, 10 (time-out, offline) or 29 (send failed, offline).
    uint32_t SendCommand(const uint8_t *message, uint32_t length, uint32_t *responseFlag);
    // A command that does not wait: the response flag is set to 1 and the message goes through the command
    // sender (23 while another command waits, leaving that command's flag alone).
    uint32_t SendCommandNoWait(const uint8_t *message, uint32_t length);
    // 1 when *flag is or becomes non-zero in time; 0 when the time ran out or an argument is null or 0.
    uint32_t WaitForFlag(uint32_t *flag, uint32_t milliseconds);
    // Handles every event waiting in the user-interface thread's queue, and reads the socket.
    void PumpMessages();
    // Lays out a data message for a device channel in the transmit area: 13 no such mapped channel, 4 it would
    // not fit, else 0 with the bytes to send in *messageLength.
    uint32_t BuildDataMessage(uint8_t deviceChannel, uint32_t identifier, const uint8_t *data, uint32_t length,
                              uint32_t flags, uint32_t *messageLength);
    // Sends the stored program file block by block; the number of file bytes sent or -1.
    int32_t SendProgramFile(uint8_t handle);
    // Calls the listener registered for (device channel, destination), when there is one.
    void NotifyListeners(uint32_t deviceChannel, uint32_t value, uint32_t destination, uint32_t code);

    // The host text and port of a Connect address: address kinds 1 (host text, port 7000), 2 (host text, port),
    // 4 (four numbers, port 7000) and 5 (four numbers, port); 3 for a null pointer, 4 for another kind.
    static uint32_t ResolveAddress(const uint32_t *address, uint32_t kind, QString *host, uint32_t *port);

    // ---- Settings
    // The waits of the command sender (tests shorten them).
    void SetResponseTimeouts(uint32_t commandMs, uint32_t configMs);
    uint32_t CommandTimeoutMs() const { return m_nCommandTimeoutMs; }
    uint32_t ConfigTimeoutMs() const { return m_nConfigTimeoutMs; }
    void SetConnectTimeoutMs(uint32_t ms) { m_nConnectTimeoutMs = ms; }
    uint32_t ConnectTimeoutMs() const { return m_nConnectTimeoutMs; }

    // ---- State
    CKorSock *Socket() const { return m_pSocket; }
    // The message the receive stages are handling (header and padded body, wire byte order).
    const uint8_t *ReceivedMessage() const;
    uint32_t ReceivedLength() const;
    const uint8_t *TransmitArea() const { return m_abTransmit; }
    const QString &ProgramFilePath() const { return m_strProgramFilePath; }
    uint32_t DownloadSize() const { return m_nDownloadSize; }
    const char *LoginString(int which) const { return which == 0 ? m_szLogin1 : m_szLogin2; }
    const KorListener *Listeners() const { return m_pListeners; }

    // Link flags (0 or 1).
    uint32_t m_bConnected = 0;
    uint32_t m_bLoggedIn = 0;
    uint32_t m_bConfigured = 0;
    uint32_t m_bReady = 1;
    uint32_t m_bReceiveGuard = 0;
    // Command sender.
    uint32_t m_bCommandWaiting = 0;
    uint32_t m_bResponseFlag = 1;
    // The last response the dispatcher recorded.
    uint32_t m_nLastResponseStatus = 0;
    uint8_t m_nLastResponseCommand = 0;
    uint8_t m_nLastResponseContext = 0;
    // Program blocks.
    uint8_t m_nProgramChannel = 0; // the channel of the running program block; never cleared

private:
    uint32_t LoginStage();
    uint32_t ConfigurationStage();
    void DispatchReceived();
    void RenewFrameStoreIfMonitoring(bool renew);
    bool ReceiveRingIsCurrent(CKorReceiveRing *ring) const;
    void ProtocolError();
    uint8_t ClientId() const;
    uint32_t DeviceChannelOfLogical(uint32_t logicalChannel) const; // 0 when none
    uint32_t UsdtRegistration(uint8_t action, uint8_t option1, uint8_t option2, uint8_t count, uint32_t *ids,
                              const uint32_t *responseIds, uint8_t deviceChannel, bool extended);
    uint32_t SendClientEventNow(uint32_t kind, uint8_t value);

    CKorSock *m_pSocket = nullptr;
    std::unique_ptr<CKorPacketBuffer> m_pPacket;
    KorListener *m_pListeners = nullptr;
    char m_szLogin1[16] = {};
    char m_szLogin2[16] = {};
    uint8_t m_abTransmit[kor::kMessageAreaSize] = {};

    QString m_strProgramFilePath; // held whole; only the device file name goes on the wire
    uint32_t m_nDownloadSize = 0;

    uint32_t m_nCommandTimeoutMs = kCommandTimeoutMs;
    uint32_t m_nConfigTimeoutMs = kConfigTimeoutMs;
    uint32_t m_nConnectTimeoutMs = kDefaultConnectTimeoutMs;
};
