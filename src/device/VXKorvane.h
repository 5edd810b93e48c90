#pragma once
// CVXKorvane: the TCP client of the Korvane protocol and the one implementation of CVXDevice. It runs on the
// user-interface thread: the socket's read notifications feed the receive ring, the receive stages take one
// message at a time (login, configuration, then the dispatcher), and every outgoing message is built in the one
// transmit area and written before the operation returns. Commands that wait for their answer pump the event
// queue, polling the socket themselves.
#include "device/DelayedTxTimerTable.h"
#include "device/KorProtocol.h"
#include "device/SchedulerTable.h"
#include "app/VXDevice.h"

#include <QString>

#include <cstdint>
#include <memory>

class CKorSock;
class CKorPacketBuffer;
class CFrameStoreNode;
struct EngValCondition;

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
// 1 while the bit-timing requests run (set at start-up and by the channel configuration, cleared by Monitoring
// Start): IOCTL answers then go to the bit-timing response handler.
extern uint32_t g_bBtrRequestActive;

struct EngValCondition;
class TftFrameNode;

// The parameter block of a channel initialisation, owned by the caller.
struct ChannelInitParams {
    uint32_t dwParam0 = 0;
    uint32_t dwParam1 = 0;
    uint32_t dwParam2 = 0;
    uint32_t dwDeviceChannel = 0; // 1-based device channel number
};

// Protocol kinds of CVXDevice::InitChannel.
enum ChannelInitKind : uint32_t {
    INIT_CAN_82527 = 0,
    INIT_CAN_SJA1000 = 1,
    INIT_J1850_PWM = 2,
    INIT_J1850_VPWM = 3,
    INIT_J1850_DCX = 4,
    INIT_LIN = 5,
    INIT_DIGITAL_IO = 6,
    INIT_CAN_BITRATE = 7,
};

// Frame flags of received frames.
constexpr uint32_t FRAME_FLAG_EXTENDED = 0x1;
constexpr uint32_t FRAME_FLAG_TRANSMITTED = 0x2;
constexpr uint32_t FRAME_FLAG_HV_WAKEUP = 0x4;
constexpr uint32_t TRIGGER_FRAME_MARK = 0x8;
constexpr uint32_t FRAME_FLAG_LIN = 0x40;
constexpr uint32_t FRAME_FLAG_J1850_HDR3 = 0x80;
constexpr uint32_t FRAME_CLASS_MASK = 0x700;
constexpr uint32_t FRAME_CLASS_J1850 = 0x100;
constexpr uint32_t FRAME_CLASS_LIN = 0x200;
constexpr uint32_t FRAME_CLASS_DIGITAL = 0x300;
constexpr uint32_t FRAME_FLAG_J1850_PWM = 0x40000;

// Window timer of the J1850 4X watch on the main window.
constexpr unsigned TIMER_DEVICE_IOCTL = 7077;
// Window timer of the pause after each program block sent.
constexpr unsigned TIMER_PROGRAM_BLOCK = 7078;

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
    uint32_t ReadMessage(uint32_t *channel, uint32_t *timeStamp, uint32_t *identifier, uint8_t *data, uint32_t dataSize,
                         uint32_t *frameFlags, uint32_t *dataLength) override;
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
    uint32_t NewScheduler(uint32_t logicalChannel, int32_t repeatCount, uint32_t startDelayMs, uint32_t creationFlags,
                          uint32_t *schedulerId) override;
    uint32_t AddSchedulerMessagesEx(uint32_t schedulerId, uint32_t count, uint32_t delays[], uint32_t frameIds[],
                                    uint32_t lengths[], uint8_t *data[], uint32_t flags[], uint8_t deviceChannels[],
                                    uint32_t transmitCounts[], uint32_t transmitPeriods[]) override;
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
    void AbandonDownload() override;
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
    bool CheckDeviceAnswers() override;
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
    // Whether the last wait ended because its time ran out: not by the user's close, nor by a connection that
    // is gone, nor at once for a flag already set or a bad argument.
    bool LastWaitTimedOut() const { return m_bLastWaitTimedOut; }
    // Handles every event waiting in the user-interface thread's queue, and reads the socket.
    void PumpMessages();
    // Lays out a data message for a device channel in the transmit area: 13 no such mapped channel, 4 it would
    // not fit, else 0 with the bytes to send in *messageLength.
    uint32_t BuildDataMessage(uint8_t deviceChannel, uint32_t identifier, const uint8_t *data, uint32_t length,
                              uint32_t flags, uint32_t *messageLength);
    // Starts sending the program file read at the request: its first block goes out now, each further one when
    // the pause after the block before it has passed (the main window's timer TIMER_PROGRAM_BLOCK), so that the
    // user's input is answered between the blocks. The number of file bytes the transfer sends, or -1 when not even
    // the first block went out.
    int32_t SendProgramFile(uint8_t handle);
    // The end of the pause after a block: the next block, or, after the last, the end of the transfer (received
    // frames are stored again). Monitoring stopped meanwhile or a block that cannot be sent ends it as failed.
    void OnProgramBlockPause();
    // A transfer is under way: a block or the pause after it.
    bool ProgramTransferRunning() const { return m_bTransferRunning; }
    // Ends a transfer under way: no further block goes out.
    void EndProgramTransfer();
    // Sends the next block and starts the pause after it; false (the transfer ended) when it could not go out.
    bool SendNextProgramBlock();
    // Ends the transfer as failed: received frames are stored again and the result tells the failure, unless the
    // link's end told it already.
    void FailProgramTransfer();
    // The pause after each block (tests shorten it).
    void SetProgramBlockPauseMs(int ms) { m_nProgramBlockPauseMs = ms; }
    int ProgramBlockPauseMs() const { return m_nProgramBlockPauseMs; }
    // The device's answer to a download block: the last good answer ends the download as a success once every
    // block is out, a refusal as a failure (and no further block goes). Answers when no download waits change
    // nothing.
    void HandleDownloadBlockAnswer(uint32_t status);
    // Calls the listener registered for (device channel, destination), when there is one.
    void NotifyListeners(uint32_t deviceChannel, uint32_t value, uint32_t destination, uint32_t code);

    // The host text and port of a Connect address: address kinds 1 (host text, the service port), 2 (host text,
    // port), 4 (four numbers, the service port) and 5 (four numbers, port); 3 for a null pointer, 4 for another kind
    // or a number above 255.
    static uint32_t ResolveAddress(const uint32_t *address, uint32_t kind, QString *host, uint32_t *port);

    // ---- Receive dispatcher (the message in the packet buffer; 1 handled, 0 failed or nothing to take)
    uint32_t DispatchReceivedMessage(CKorPacketBuffer *packet);
    // The 0-based logical index of a device channel through the data store's maps; false when the device channel
    // is outside the map or no logical channel maps back to it.
    static bool LogicalIndexOfDeviceChannel(uint32_t deviceChannel, uint32_t *logicalIndex);
    // Bit-timing response handler (IOCTL answers while g_bBtrRequestActive is set).
    uint32_t OnBtrResponse(uint32_t logicalIndex);
    // Bus load report handlers (logical channel 1 to 12).
    uint32_t OnBlmReport(uint32_t logicalChannel);
    void OnBlmLoadReport(uint32_t logicalChannel);
    // Software receive filter: 0 mask bit clear, 1 mask set and pattern clear, 2 both set.
    static uint32_t ClassifyPatternBit(uint32_t pattern, uint32_t mask, uint32_t bit);
    // Diagnostic identifiers of the GMLAN request list.
    static bool IsDiagnosticId(uint32_t id);
    // Signal graph frame table update for a received frame (data holds 72 bytes).
    void UpdateSignalGraphFrames(uint32_t logicalChannel, uint8_t *data, uint32_t identifier, uint32_t length,
                                 uint32_t flags);
    // Identifiers seen on the network, per logical channel 1 to 12.
    void AddNetworkFrameId(uint32_t logicalChannel, uint32_t frameFlags, uint32_t frameId);
    // 6 ("J1939") when the channel's bit of the J1939 mask is set, else 2 ("CAN - EXT").
    uint32_t GetExtendedCanProtocolCode(uint32_t logicalChannel);

    // ---- Card command builders used by the channel initialisation and the dispatcher
    uint32_t SetCanOutputControl(uint8_t deviceChannel, uint8_t value);
    uint32_t SetCanTransceiver(uint8_t deviceChannel, uint8_t value);
    uint32_t SetCanTermination(uint8_t deviceChannel, uint8_t value);
    uint32_t SetSjaMode(uint8_t deviceChannel, uint8_t mode);
    uint32_t SetPwmNodeAddress(uint8_t deviceChannel, uint8_t id);
    uint32_t ClearPwmFunctionalIds(uint8_t deviceChannel);
    uint32_t AddPwmFunctionalId(uint8_t deviceChannel, uint8_t id);
    uint32_t ClearPwmFunctionalReads(uint8_t deviceChannel);
    uint32_t AddPwmFunctionalReadId(uint8_t deviceChannel, uint8_t id);
    uint32_t AddPwmFunctionalReadData(uint8_t deviceChannel, uint8_t data);
    uint32_t SetVpwmHeaderMode(uint8_t deviceChannel, uint8_t mode);
    uint32_t ClearDcxIfr(uint8_t deviceChannel);
    uint32_t SetDcxIfr(uint8_t deviceChannel, uint16_t filterLength, uint16_t ifrDataLength, uint16_t normalisationBit,
                       uint16_t messageLength, const uint8_t *filterData, const uint8_t *filterMask,
                       const uint8_t *ifrData);
    uint32_t SetLinMode(uint8_t deviceChannel, uint8_t mode);
    uint32_t SetDefaultFilterPass(uint8_t deviceChannel);
    uint32_t SendInit(uint8_t deviceChannel);
    uint32_t EnterJ1850HighSpeed(uint8_t deviceChannel);
    uint32_t SendRawCommand(uint8_t deviceChannel, uint8_t command, uint32_t length, const uint8_t *parameters,
                            uint8_t context);
    uint32_t SendLinFrameUpdate(uint32_t frameId, uint32_t length, uint32_t logicalChannel, uint8_t *data);
    uint32_t SendLinFrameId(uint32_t frameId, uint32_t notUsed, uint32_t logicalChannel, uint8_t *data);

    // ---- Settings
    // The waits of the command sender (tests shorten them).
    void SetResponseTimeouts(uint32_t commandMs, uint32_t configMs);
    uint32_t CommandTimeoutMs() const { return m_nCommandTimeoutMs; }
    uint32_t ConfigTimeoutMs() const { return m_nConfigTimeoutMs; }
    void SetConnectTimeoutMs(uint32_t ms) { m_nConnectTimeoutMs = ms; }
    uint32_t ConnectTimeoutMs() const { return m_nConnectTimeoutMs; }

    // ---- State
    CKorSock *Socket() const { return m_pSocket; }
    // Why the last Connect did not leave the link configured, in words that follow "could not be reached: "
    // (empty after a Connect that succeeded).
    const QString &LinkFailure() const { return m_strLinkFailure; }
    // Whether the last Connect received an answer to its login or configuration request and dropped it (a refusal,
    // or an answer that could not be read): its wait still runs out, but the device did answer.
    bool DroppedLinkAnswer() const
    {
        return m_nLoginRefusal != 0 || m_nConfigRefusal != 0 || !m_strLoginUnread.isEmpty() ||
               !m_strConfigUnread.isEmpty();
    }
    // The status of the server's answer that refused the last login (0 when none did).
    uint32_t LoginRefusal() const { return m_nLoginRefusal; }
    // The status of the server's answer that refused the last configuration request (0 when none did).
    uint32_t ConfigRefusal() const { return m_nConfigRefusal; }
    // Why the server's last answer to the login or to the configuration request could not be read, in words that
    // follow "could not be read " (empty when every such answer could be read, or none came).
    const QString &LoginAnswerUnread() const { return m_strLoginUnread; }
    const QString &ConfigAnswerUnread() const { return m_strConfigUnread; }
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
    bool m_bLastWaitTimedOut = false;
    uint32_t m_bResponseFlag = 1;
    // The last response the dispatcher recorded.
    uint32_t m_nLastResponseStatus = 0;
    uint8_t m_nLastResponseCommand = 0;
    uint8_t m_nLastResponseContext = 0;
    // Answers of the cards to their IOCTLs without a context, per device channel: how many arrived and the
    // status of the latest one (the channel initialisation reads the answer to its bit-timing IOCTL here).
    uint32_t m_anCardIoctlAnswers[256] = {};
    uint32_t m_anCardIoctlStatus[256] = {};
    // Program blocks.
    uint8_t m_nProgramChannel = 0; // the channel of the running program block; never cleared
    // Dispatcher state: the time reference word of the latest 0x06 answer, the LIN schedule table count.
    uint32_t m_dwTimeReferenceWord = 0;
    int16_t m_nLinScheduleCount = 0;
    // The message the dispatcher is handling (null outside it); the report handlers read their fields here.
    const uint8_t *m_pDispatchMessage = nullptr;
    uint32_t m_nDispatchLength = 0;

    // ---- Frame triggers (while the capture is triggered; the dispatcher picks one by the sequence mode)
    // The checks may set the trigger-frame mark (0x08) in *frameFlags.
    void CheckFrameTriggersStrict(uint8_t deviceChannel, uint8_t idBits, uint32_t identifier, const uint8_t *data,
                                  uint8_t length, uint32_t *frameFlags, const QString &protocol);
    void CheckFrameTriggersAnyOrder(uint8_t deviceChannel, uint8_t idBits, uint32_t identifier, const uint8_t *data,
                                    uint8_t length, uint32_t *frameFlags, const QString &protocol);
    void CheckFrameTriggersAnyTrigger(uint8_t deviceChannel, uint8_t idBits, uint32_t identifier, const uint8_t *data,
                                      uint8_t length, uint32_t *frameFlags, const QString &protocol);
    // ---- Event triggers (for every card event while the capture is triggered) and the trigger command
    void CheckEventTriggersStrict(uint8_t deviceChannel, uint8_t eventCode);
    void CheckEventTriggersAnyOrder(uint8_t deviceChannel, uint8_t eventCode);
    void CheckEventTriggersAnyTrigger(uint8_t deviceChannel, uint8_t eventCode);
    void SendTriggerCommand();
    // ---- Signal value decoding: 1 when the frame carries the condition's signal and its value satisfies it.
    int MatchEngValCondition(EngValCondition condition, uint8_t deviceChannel, uint8_t idBits, uint32_t identifier,
                             uint8_t length, const uint8_t *data, const QString &protocol);

    // ---- Device-side schedulers
    uint32_t NewSched(uint32_t deviceChannel, int32_t repeatCount, uint32_t startDelayMs, uint32_t creationFlags,
                      uint32_t periodic, uint32_t *schedulerId);
    // Deletes every scheduler without any device command (Monitoring Stop, after ending those in use).
    void FreeSchedulerTable();
    CSchedulerTable &Schedulers() { return m_SchedulerTable; }

    // ---- Transmit-table entries sent by the device link (responder, associated frames, delayed answers)
    uint8_t *BuildAssociatedFrameData(); // a new 100-byte buffer (delete[]) with the associated entry's data
    void TransmitAssociatedEntry(uint32_t length);
    // The timer procedure of the delayed transmissions (timer ids of the delayed-transmission slots, main window).
    void OnDelayedTxTimer(unsigned timerId);
    // 64 characters '0'/'1' (no terminator) from the first 16 characters of a hexadecimal text.
    static void HexTextToBitText(const char *hexText, char *bits);
    DelayedTxTimerTable &DelayedTxTimers() { return m_DelayedTxTimers; }

    // ---- LIN emulation upload (CMD_CARD_IOCTL to the card of a device channel)
    uint32_t UploadLinFrameTable(uint8_t deviceChannel, uint32_t index);
    uint32_t UploadLinScheduleTable(const char *scheduleName, uint32_t deviceChannel, uint32_t index);
    uint32_t AddLINScheduler(const char *scheduleName, uint8_t deviceChannel, uint32_t index);
    uint32_t SendLinScheduleCommand(const char *scheduleName, uint8_t deviceChannel, uint32_t index);
    uint32_t StopLinSchedule(uint8_t deviceChannel);
    uint32_t QueryLinScheduleCount(uint8_t deviceChannel);
    uint32_t QueryLinScheduleNames(uint8_t deviceChannel, uint16_t count);
    uint32_t RemoveLinSchedule(const char *scheduleName, uint8_t deviceChannel);

private:
    uint32_t LoginStage();
    // "(13 bytes after its header where 12 were expected)".
    static QString UnreadAnswerText(uint32_t length, uint32_t expected, bool atLeast);
    uint32_t ConfigurationStage();
    void DispatchReceived();
    void RenewFrameStoreIfMonitoring(bool renew);
    bool ReceiveRingIsCurrent(CKorReceiveRing *ring) const;
    void ProtocolError();
    // The device (or an error) ended the connection.
    void OnConnectionClosed();
    uint8_t ClientId() const;
    // The words for a login or configuration request whose wait ended with status.
    QString WaitFailureText(uint32_t status, const QString &what, uint32_t refusal, const QString &unread,
                            uint32_t waitMs) const;
    uint32_t DeviceChannelOfLogical(uint32_t logicalChannel) const; // 0 when none
    uint32_t UsdtRegistration(uint8_t action, uint8_t option1, uint8_t option2, uint8_t count, uint32_t *ids,
                              const uint32_t *responseIds, uint8_t deviceChannel, bool extended);
    uint32_t SendClientEventNow(uint32_t kind, uint8_t value);
    // Receive dispatcher branches and stages.
    uint32_t DispatchResponse(const uint8_t *message, uint32_t length);
    uint32_t DispatchDataFrame(const uint8_t *message, uint32_t length);
    // The stages of DispatchDataFrame, in their order, on the frame as they see it.
    struct ReceivedDataFrame;
    bool DecodeDataFrame(const uint8_t *message, uint32_t length, ReceivedDataFrame *frame);
    void ClassifyDataFrame(ReceivedDataFrame &frame);
    void SendAssociatedFrames(const ReceivedDataFrame &frame);
    void WatchJ1850HighSpeed(const ReceivedDataFrame &frame);
    void CheckDataFrameTriggers(ReceivedDataFrame &frame);
    void StoreDataFrame(ReceivedDataFrame &frame, CFrameStoreNode *node);
    void ReportDataFrameLines(const ReceivedDataFrame &frame);
    void HandDataFrameOn(const ReceivedDataFrame &frame);
    // The stages of InitChannel after its argument checks.
    uint32_t SendChannelFirstIoctl(uint32_t kind, const ChannelInitParams &params, uint8_t deviceChannel);
    uint32_t SendChannelOptions(uint32_t kind, uint8_t deviceChannel, uint8_t subType, uint32_t logicalIndex,
                                uint8_t p0, uint8_t p1, uint8_t p2, bool *defaultFilter);
    uint32_t DispatchEvent(const uint8_t *message, uint32_t length);
    void DispatchCardEvent(uint8_t deviceChannel, uint8_t code, const uint8_t *eventData, uint32_t eventLength);
    void DispatchUsdtError(const uint8_t *eventData, uint32_t eventLength);
    bool RunFilterStage(uint32_t logicalIndex, uint8_t deviceChannel, uint8_t idBits, uint32_t identifier,
                        uint8_t length, uint8_t *data, const QString &protocol, const char *paddedText,
                        const char *unpaddedText);
    void RunResponderStage(uint32_t logicalIndex, const QString &protocol, uint32_t identifier, const char *idBitText,
                           const char *compactText);
    // Card command helpers: one IOCTL or card command built in the transmit area and sent without waiting.
    uint32_t SendCardIoctl(uint8_t deviceChannel, uint32_t code, uint8_t context, const uint8_t *params,
                           uint32_t paramLength);
    uint32_t SendCardCommand(uint8_t deviceChannel, uint8_t command, uint8_t context, const uint8_t *params,
                             uint32_t paramLength);
    uint32_t SendIoctlWithFollowUp(uint8_t deviceChannel, uint32_t code, uint8_t context, const uint8_t *params,
                                   uint32_t paramLength, bool pauseAndRepeat, uint8_t followUpLength);
    uint32_t SendLinNote(const char *text, uint32_t length);

    CKorSock *m_pSocket = nullptr;
    std::unique_ptr<CKorPacketBuffer> m_pPacket;
    KorListener *m_pListeners = nullptr;
    char m_szLogin1[16] = {};
    char m_szLogin2[16] = {};
    uint8_t m_abTransmit[kor::kMessageAreaSize] = {};

    QString m_strProgramFilePath; // held whole; only the device file name goes on the wire
    uint32_t m_nDownloadSize = 0;
    // The program file as read once at the download request: these bytes, and no later state of the file, go out.
    QByteArray m_abProgramFile;
    // Blocks sent whose answer has not come yet: the download succeeds on the answer to the last one.
    uint32_t m_nProgramBlocksAwaited = 0;
    // The transfer: the handle the device gave, the next byte and block number to send, the pause after a block.
    bool m_bTransferRunning = false;
    uint8_t m_nTransferHandle = 0;
    qsizetype m_nTransferOffset = 0;
    uint32_t m_nTransferBlock = 0;
    int m_nProgramBlockPauseMs = 1000;
    // The link's end told the download's failure while the blocks were being sent: the send that failed with it
    // does not tell it a second time.
    bool m_bDownloadFailureTold = false;

    // The last Connect's failure, and the status of a login or configuration answer that refused it (0: none).
    QString m_strLinkFailure;
    uint32_t m_nLoginRefusal = 0;
    uint32_t m_nConfigRefusal = 0;
    // An answer of the server to the login or the configuration request that was dropped as unreadable.
    QString m_strLoginUnread;
    QString m_strConfigUnread;

    uint32_t m_nCommandTimeoutMs = kCommandTimeoutMs;
    uint32_t m_nConfigTimeoutMs = kConfigTimeoutMs;
    uint32_t m_nConnectTimeoutMs = kDefaultConnectTimeoutMs;

    CSchedulerTable m_SchedulerTable;
    DelayedTxTimerTable m_DelayedTxTimers;

    // Client events queued from another thread hold a weak reference: a device deleted before the queue runs
    // drops them instead of being used after its end.
    std::shared_ptr<int> m_pAliveToken = std::make_shared<int>(0);
};
