#pragma once
// The device interface. Every part of the program reaches the Korvane only through CVXDevice and the one object
// held in g_pVXDevice; callers get a device status code back and read results through out-parameters. The order of
// the operations is the order the callers rely on; CVXKorvane keeps it.
#include <QString>

#include <cstdint>

class CKorReceiveRing;
struct ChannelInitParams;

// Device status codes shared by every operation that reports a status.
enum VXStatus : uint32_t {
    VX_OK = 0,
    VX_GENERAL_FAILURE = 1, // no frame store, a store read that found nothing; scheduler failures
    VX_NULL_POINTER = 3,    // a required pointer is null, a table is too small, or the channel has no device channel
    VX_BAD_ARGUMENT = 4,    // length too long, address kind out of range, bad listener kind, repeat count, count
    VX_NO_SUCH_CHANNEL = 5, // the device channel is not in the table, exceeds 255, or no program block channel
    VX_TIMEOUT = 10,        // no response within the time-out
    VX_NOT_CONNECTED = 11,  // not connected, not configured, or no configuration answer yet
    VX_CHANNEL_NOT_MAPPED = 13, // the device channel is not a mapped channel, or the channel table is not valid
    VX_SCHEDULER_STATE_17 = 17, // EndScheduler/DestroyScheduler where the called operation returned 34
    VX_STORE_EMPTY = 19,        // the frame store is empty
    VX_BUFFER_TOO_SMALL = 21,
    VX_COMMAND_WAITING = 23, // another command is waiting for its response
    VX_NOT_SUPPORTED = 26,
    VX_SOCKET_ERROR = 29, // creating, connecting or writing the socket failed
    VX_ALREADY = 32,      // already configured, or USDT already registered on the channel
    VX_LOGIN_FAILED = 33,
    VX_SCHEDULER_STATE = 34, // the scheduler is in the wrong state
    VX_NO_CHANNELS = 35,     // the device reported no channels
    VX_USDT_NOT_REGISTERED = 36,
};

// Counts return this instead of a status when there is nothing to count.
constexpr uint32_t VX_NO_COUNT = 0xFFFFFFFFu;

// The most data bytes one USDT message to the device carries: its body holds 4,096 bytes, of which the data header
// takes 16 and the identifier 2 (11 bits) or 4 (29 bits). TransmitUsdtMessage refuses a longer one (status 4)
// although its own length check lets up to 4,095 bytes through.
constexpr uint32_t kUsdtMaxData11Bit = 4078;
constexpr uint32_t kUsdtMaxData29Bit = 4076;
constexpr uint32_t UsdtMaxData(bool extended)
{
    return extended ? kUsdtMaxData29Bit : kUsdtMaxData11Bit;
}

// The callback of a listener registration: seven u32 {device channel, bus type, sub type, destination, code,
// value, context value} and the count 7.
using KorListenerCallback = void (*)(uint32_t *values, uint32_t count);

class CVXDevice {
public:
    virtual ~CVXDevice() = default;

    virtual uint32_t CreateSocket(uint32_t a, uint32_t b) = 0;
    virtual uint32_t GetChannelList(uint32_t *table, uint32_t tableSizeBytes) = 0;
    virtual uint32_t Connect(uint32_t *address, uint32_t addressKind) = 0;
    virtual uint32_t Disconnect() = 0;
    virtual uint32_t GetConfiguration(uint8_t *image, uint32_t imageSize) = 0;
    virtual uint32_t InitChannel(uint32_t kind, uint32_t notUsed, ChannelInitParams *params, uint32_t count,
                                 uint32_t *deviceChannel) = 0;
    virtual uint32_t Reserved07(uint32_t, uint32_t, uint32_t) = 0;
    virtual uint32_t SetChannelFilterMode(uint32_t deviceChannel, uint32_t pass) = 0;
    virtual uint32_t Reserved09(uint32_t) = 0;
    virtual uint32_t ReadMessage(uint32_t *channel, uint32_t *timeStamp, uint32_t *identifier, uint8_t *data,
                                 uint32_t dataSize, uint32_t *frameFlags, uint32_t *dataLength) = 0;
    virtual uint32_t TransmitMessage(uint32_t logicalChannel, uint32_t identifier, uint8_t *data, uint32_t length,
                                     uint32_t flags) = 0;
    virtual uint32_t NewPeriodicScheduler(uint32_t logicalChannel, int32_t repeatCount, uint32_t startDelayMs,
                                          uint32_t creationFlags, uint32_t *schedulerId) = 0;
    virtual uint32_t StartLinEmulationOnDevice(uint32_t emulationIndex) = 0;
    virtual uint32_t StopLinEmulationOnDevice(uint32_t logicalChannel, uint32_t notUsed) = 0;
    virtual uint32_t AddSchedulerMessage(uint32_t schedulerId, uint32_t identifier, uint8_t *data, uint32_t length,
                                         uint32_t flags, uint32_t logicalChannel) = 0;
    virtual uint32_t BeginScheduler(uint32_t schedulerId) = 0;
    virtual uint32_t EndScheduler(uint32_t schedulerId) = 0;
    virtual uint32_t DestroyScheduler(uint32_t schedulerId) = 0;
    virtual uint32_t GetMessageCount(uint32_t, uint32_t) = 0;
    virtual uint32_t NewScheduler(uint32_t logicalChannel, int32_t repeatCount, uint32_t startDelayMs,
                                  uint32_t creationFlags, uint32_t *schedulerId) = 0;
    virtual uint32_t AddSchedulerMessagesEx(uint32_t schedulerId, uint32_t count, uint32_t delays[],
                                            uint32_t frameIds[], uint32_t lengths[], uint8_t *data[], uint32_t flags[],
                                            uint8_t deviceChannels[], uint32_t transmitCounts[],
                                            uint32_t transmitPeriods[]) = 0;
    virtual uint32_t AddSchedulerMessages(uint32_t schedulerId, uint32_t count, uint32_t delays[], uint32_t frameIds[],
                                          uint32_t lengths[], uint8_t *data[], uint32_t flags[],
                                          uint8_t deviceChannels[]) = 0;
    virtual uint32_t StartScheduler(uint32_t schedulerId) = 0;
    virtual uint32_t StopScheduler(uint32_t schedulerId) = 0;
    virtual uint32_t RemoveScheduler(uint32_t schedulerId) = 0;
    virtual uint32_t SetLoginStrings(const char *first, const char *second, uint32_t notUsed) = 0;
    virtual uint32_t RegisterListener(KorListenerCallback callback, uint32_t *context, int32_t kind,
                                      uint32_t deviceChannel, uint32_t destination) = 0;
    virtual uint32_t UnregisterListener(uint32_t deviceChannel, uint32_t destination) = 0;
    virtual uint32_t RunProgram(const char *programName, uint32_t notUsed) = 0;
    virtual uint32_t StopProgram(uint8_t handle) = 0;
    virtual uint32_t DownloadProgram(const QString &filePath, uint32_t fileSize) = 0;
    // Gives up the download under way: no further block goes out and no result is told.
    virtual void AbandonDownload() = 0;
    virtual uint32_t SendClientEvent(uint32_t kind, uint8_t value) = 0;
    virtual uint32_t UsdtRegister(uint8_t action, uint8_t option1, uint8_t option2, uint8_t identifierCount,
                                  uint32_t *identifiers, uint8_t deviceChannel) = 0;
    virtual uint32_t UsdtRegisterEx(uint8_t action, uint8_t option1, uint8_t option2, uint8_t identifierCount,
                                    uint32_t *identifiers, uint32_t *responseIdentifiers, uint8_t deviceChannel) = 0;
    virtual uint32_t TransmitUsdtMessage(uint32_t logicalChannel, uint32_t identifier, uint8_t *data, uint32_t length,
                                         uint32_t extended) = 0;
    virtual uint32_t ReadStoredMessage(uint32_t *channel, uint32_t *timeStamp, uint32_t *identifier, uint8_t *data,
                                       uint32_t dataSize, uint32_t *frameFlags, uint32_t *dataLength) = 0;
    virtual uint32_t ResetTimerSlots() = 0;
    virtual uint32_t GetStoredMessageCount(uint32_t, uint32_t) = 0;
    virtual uint8_t *BuildHotKeyFrameData() = 0;
    virtual void TransmitCurrentEntry() = 0;
    virtual uint32_t StartBlm(uint8_t deviceChannel) = 0;
    virtual void OnReceiveData(CKorReceiveRing *ring) = 0;
    virtual void OnSocketError() = 0;
    // Whether the device still answers its commands: one command whose answer is bounded (the command sender's
    // wait) goes out. A device that lets the bound pass on a made link has stopped: the link is then ended as a
    // lost one (offline, the stop's steps, the message said once) and the result is false. True when the device
    // answered, or when it cannot be asked now (no link, another command waits, the user ended the wait).
    virtual bool CheckDeviceAnswers() { return true; }
    virtual uint32_t RequestBlmReport(int32_t logicalChannel) = 0;
    // The one-byte command 0x04 that Monitoring Start sends to each channel of its start mask; it does not wait
    // for an answer.
    virtual uint32_t SendCommand04(uint8_t deviceChannel) = 0;
    virtual void ClearLinkFlags() = 0;
    virtual void SetLinkFlags() = 0;
    virtual bool IsMessageChannel(uint32_t position) = 0;
    virtual uint8_t GetChannelSubType(uint32_t position) = 0;
    // Card commands. Each sends one card command (0x47 CMD_CARD_IOCTL unless named otherwise) to the card of a
    // device channel and returns the command sender's status unchanged (VX_COMMAND_WAITING, VX_SOCKET_ERROR,
    // VX_TIMEOUT; after VX_SOCKET_ERROR the program is offline). Sequences stop at the first status that is not
    // VX_OK. None of them examines the card's own answer status.
    // Load resistance register (IOCTL 0x11220002; bit 0 of the value switches the load resistance on). Monitoring
    // Start sends 1 to single-wire CAN channels whose load resistance setting is on; the receive dispatcher sends
    // the answer of CardIoctl11220001 back with bit 0 cleared.
    virtual uint32_t CardIoctl11220002(uint8_t deviceChannel, uint8_t value) = 0;
    // Asks for the register that CardIoctl11220002 sets (IOCTL 0x11220001, context 0xF6): Monitoring Stop on
    // fault-tolerant CAN channels, to switch their load resistance off.
    virtual uint32_t CardIoctl11220001(uint8_t deviceChannel) = 0;
    // Card command 0x06 (no parameters): Monitoring Start sends it to every enabled channel; a VX_OK answer sets
    // the channels to pass (SetChannelFilterMode).
    virtual uint32_t CardCommand06(uint8_t deviceChannel) = 0;
    // CAN FD capability request (IOCTL 0x11200005, context 0xFA); the answer is handled by the bit-timing reader.
    virtual uint32_t CardIoctl11200005(uint8_t deviceChannel) = 0;
    // Bit timing request (IOCTL 0x11200003, context 0xF1).
    virtual uint32_t CardIoctl11200003(uint8_t deviceChannel) = 0;
    // Bit timing request (IOCTL 0x11200009, context 0xF2).
    virtual uint32_t CardIoctl11200009(uint8_t deviceChannel) = 0;
    // Bit timing request (IOCTL 0x11100016, context 0xF3).
    virtual uint32_t CardIoctl11100016(uint8_t deviceChannel) = 0;
    // Termination request (IOCTL 0x11250010, context 0xF4); the answer is handled by the bit-timing reader.
    virtual uint32_t CardIoctl11250010(uint8_t deviceChannel) = 0;
    // Error reporting level of a CAN channel (IOCTL 0x11100017, then the follow-up 0x11100001 twice with a 5 ms
    // pause): Monitoring Start sets each CAN channel's level, Monitoring Stop sets 0 on fault-tolerant CAN.
    virtual uint32_t CardIoctl11100017(uint8_t deviceChannel, uint8_t value) = 0;
    // CAN bit timing registers BTR0/BTR1 (IOCTL 0x11200002, context 0xF1, then the follow-up 0x11100001 twice).
    // No caller; kept as part of the interface.
    virtual uint32_t CardIoctl11200002(uint8_t deviceChannel, uint8_t btr0, uint8_t btr1) = 0;
    // CAN bit rate (IOCTL 0x11100020, context 0xF1: the bit rate and the value x 10, least significant byte
    // first; then the follow-up 0x11100001 twice). No caller; kept as part of the interface.
    virtual uint32_t CardIoctl11100020(uint8_t deviceChannel, int32_t bitRate, uint32_t value) = 0;
    // LIN card set-up before a LIN channel is initialised (IOCTL 0x11800009), followed by a 200 ms pause even
    // when the send fails.
    virtual uint32_t CardIoctl11800009(uint8_t deviceChannel) = 0;
    // Digital input/output card configuration (IOCTL 0x11900005, context 0x82, bytes a and b): InitChannel kind 6.
    virtual uint32_t CardIoctl11900005Set(uint8_t deviceChannel, uint8_t a, uint8_t b) = 0;
    // Clears the digital input/output card configuration (IOCTL 0x11900005 with 0): Monitoring Stop.
    virtual uint32_t CardIoctl11900005Clear(uint8_t deviceChannel) = 0;
    virtual void ReportTriggerOccurred(const QString &triggerName, bool stopAtOnce, bool keyTrigger) = 0;
    virtual void StartPeriodicByHotKey() = 0;
    // J1850 VPWM back to 10.4 kbit/s (IOCTL 0x11400002 with rate 0, then the follow-up 0x11100001): the end of
    // 4X mode, when main-frame timer 7077 fires.
    virtual uint32_t CardIoctl11400002(uint8_t deviceChannel) = 0;
};
