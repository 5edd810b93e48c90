#pragma once
// The Korvane wire format: message headers, addressing, frame types, size limits, command and event codes, and
// the builders and parsers of every message the device client sends or reads. Every multi-byte field is
// big-endian unless a builder says otherwise; every message except the program download block is padded to a
// multiple of four bytes. Records are encoded field by field; nothing is cast over a buffer.
#include "framework/KorChannelDescriptor.h"

#include <cstddef>
#include <cstdint>

namespace kor {

// Sizes in bytes.
constexpr uint32_t kFrameHeaderSize = 8;
constexpr uint32_t kCommandHeaderSize = 4;
constexpr uint32_t kResponseHeaderSize = 8;
constexpr uint32_t kDataHeaderSize = 16;
constexpr uint32_t kEventHeaderSize = 8;
constexpr uint32_t kDeviceInfoSize = 64;
constexpr uint32_t kChannelCountOffset = 48; // in the device information block
constexpr uint32_t kChannelDescriptorSize = 80;
constexpr uint32_t kLoginParamSize = 48;
constexpr uint32_t kLoginResponseLength = kResponseHeaderSize + 4; // the response header and 4 result bytes
constexpr uint32_t kDownloadStartSize = 116;
constexpr uint32_t kStopProgramSize = 2;
constexpr uint32_t kProgramNameSize = 32;
constexpr uint32_t kProgramDescriptionSize = 80;
constexpr uint32_t kMaxBody = 4096;                                // body bytes of one message
constexpr uint32_t kMessageAreaSize = kFrameHeaderSize + kMaxBody; // transmit area, receive assembly buffer
constexpr uint32_t kMaxDataBytes = 256;                            // data bytes of one data message from the program
constexpr uint32_t kMaxUsdtData = 4095;                            // the length check of a USDT message
constexpr uint32_t kMaxDownloadBlock = 4089;                       // file bytes in one download block
constexpr uint32_t kConfigImageSize = 9999;
constexpr uint32_t kMaxChannels = 12;       // descriptors the program keeps
constexpr uint32_t kChannelTableSlots = 16; // descriptor slots of the channel table
constexpr uint16_t kDefaultPort = 7000;

// The TCP port the device is reached on for address kinds 1 and 4 and by the communication check: always
// kDefaultPort in the program. Tests point it at their simulator's port; the program-globals reset restores it.
uint16_t DeviceServicePort();
void SetDeviceServicePortForTest(uint16_t port);

// Address codes (source and destination).
enum Address : uint8_t {
    AddrCard = 1,
    AddrServer = 2,
    AddrClient = 3,
    AddrScheduler = 0x10,
    AddrProgramLoader = 0x21,
    SD_USDT = 0x22,
    AddrBusLoad = 0x23,
};

enum FrameType : uint8_t {
    FrameCommand = 1,
    FrameResponse = 2,
    FrameData = 3,
    FrameEvent = 4,
    FrameText = 5,
};

// Command codes the program sends.
enum Command : uint8_t {
    CMD_INIT = 0x01,
    CMD_CONFIGURATION = 0x03,
    CMD_START_CHANNEL = 0x04,
    CMD_CARD_06 = 0x06,
    CMD_CARD_SET_SPEED = 0x40,
    CMD_CARD_45 = 0x45,
    CMD_CARD_IOCTL = 0x47,
    CMD_CARD_SET_DEFAULT_FILTER = 0x4B,
    CMD_CARD_SET_FILTER_MODE = 0x4D,
    CMD_LOGIN = 0x50,
    CMD_SCHEDULER_START = 0x70,
    CMD_SCHEDULER_STOP = 0x71,
    CMD_DOWNLOAD_START = 0x90,
    CMD_DOWNLOAD_BLOCK = 0x91,
    CMD_RUN_PROGRAM = 0x94,
    CMD_STOP_PROGRAM = 0x95,
    CMD_BLM_START = 0xA0,
    CMD_BLM_REPORT = 0xA3,
    CMD_USDT_REGISTER = 0xB0,
};

// Event codes of the client events the program sends to a program block.
enum ClientEvent : uint8_t {
    EVT_PROGRAM_START = 0xF0, // kind 4
    EVT_PROGRAM_STOP = 0xF1,  // kind 5
    EVT_KEY = 0xF2,           // kind 1
    EVT_CLIENT_NAME = 0xF3,   // kind 2
    EVT_TRIGGER = 0xF4,       // kind 3
    EVT_SERIAL_BYTE = 0xF5,   // kind 6
};

// Bus types of a channel descriptor.
enum BusType : uint8_t {
    BusCan = 2,
    BusJ1850 = 3,
    BusOneByteId = 7,
    BusLin = 11,
};

// The client name of client event kind 2, with its NUL: 16 bytes.
inline constexpr char kClientName[] = "Tavorlin Client";

// The device file name of a downloaded program block.
inline constexpr char kDeviceProgramFile[] = "current.out";

// Transmit flags read by the data-frame builder.
constexpr uint32_t TxFlagExtended = 0x1;   // CAN 29-bit identifier; J1850 three-byte header
constexpr uint32_t TxFlagStatus4 = 0x4;    // data header status byte 4
constexpr uint32_t TxFlagWakeUpA = 0x40;   // together with 0x8000: high-voltage wake-up
constexpr uint32_t TxFlagJ1850Hdr3 = 0x80; // J1850 three-byte header
constexpr uint32_t TxFlagWakeUpB = 0x8000;
constexpr uint32_t TxFlagModeMask = 0x30000;
constexpr uint32_t TxFlagModeWakeUp = 0x20000;

// Big-endian field helpers.
inline void PutU16(uint8_t *p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void PutU32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
inline uint16_t GetU16(const uint8_t *p)
{
    return uint16_t((p[0] << 8) | p[1]);
}
inline uint32_t GetU32(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// n rounded up to a multiple of four.
constexpr uint32_t Padded(uint32_t n)
{
    return (n + 3u) & ~3u;
}
// Bytes a receiver consumes for a message whose length field is length.
constexpr uint32_t WireSize(uint32_t length)
{
    return kFrameHeaderSize + Padded(length);
}

// KorFrameHeader: first 8 bytes of every message.
struct KorFrameHeader {
    uint8_t nSource = 0;
    uint8_t nSourceChannel = 0;
    uint8_t nDestination = 0;
    uint8_t nDestinationChannel = 0;
    uint16_t nLength = 0; // bytes after the header, padding excluded
    uint8_t nFrameType = 0;
    uint8_t nReserved = 0;

    void Encode(uint8_t *out) const;
    static KorFrameHeader Decode(const uint8_t *in);
};

bool IsMessageBusType(uint8_t busType);

// A response as it stands in a received message.
struct KorResponseView {
    uint8_t nCommand = 0;
    uint8_t nContext = 0;
    uint32_t nStatus = 0;
    const uint8_t *pResult = nullptr; // result data (after the 8-byte response header)
    uint32_t nResultLength = 0;
};

// Reads the response of a message (header + body, available bytes). False when the message is not a response or
// its length field does not hold a response header, or claims more bytes than are available.
bool ParseResponse(const uint8_t *message, uint32_t available, KorResponseView *out);

// The parts of a configuration response that the program keeps, bounded by the result data's length.
struct KorConfigResult {
    const uint8_t *pDeviceInfo = nullptr; // 64 bytes
    uint32_t nReportedCount = 0;          // byte 48 of the device information block
    uint32_t nChannelCount = 0;           // kept descriptors: at most 12 and at most those present
    const uint8_t *pDescriptors = nullptr;
};

// False when the result data is shorter than the device information block.
bool ParseConfigResult(const uint8_t *result, uint32_t length, KorConfigResult *out);

// ---- Builders. Each writes one whole message at out (room for kMessageAreaSize bytes unless said otherwise) and
// returns the number of bytes to send (header, body and padding; the download block is not padded). Padding bytes
// are written as zeros.

// Login: source channel 0, to the server, 48 zero parameter bytes; 60 bytes.
uint32_t BuildLogin(uint8_t *out);

// A command of code to destination/destination channel with the given parameters (nullptr allowed when n is 0).
// Returns 0 when the parameters do not fit one message body.
uint32_t BuildCommand(uint8_t *out, uint8_t sourceChannel, uint8_t destination, uint8_t destinationChannel,
                      uint8_t code, uint8_t context, const uint8_t *params, uint32_t paramLength);

// Configuration request: to the server, no parameters; 12 bytes.
uint32_t BuildConfigRequest(uint8_t *out, uint8_t clientId);

// Command 0x04 to a card with its one zero parameter byte; 16 bytes.
uint32_t BuildCommand04(uint8_t *out, uint8_t clientId, uint8_t deviceChannel);

// Data message (data frame or USDT message): identifier laid out by bus type and transmit flags. Returns 0 when the
// message does not fit one message body.
struct DataMessageArgs {
    uint8_t nClientId = 0;
    uint8_t nDestination = AddrCard;
    uint8_t nDeviceChannel = 0;
    uint8_t nBusType = BusCan;
    uint32_t nIdentifier = 0;
    const uint8_t *pData = nullptr;
    uint32_t nLength = 0;
    uint32_t nFlags = 0;
};
uint32_t BuildDataMessage(uint8_t *out, const DataMessageArgs &args);

// The mode byte of the data header for transmit flags: 0x10 for a high-voltage wake-up frame, else 0x80.
uint8_t DataModeForFlags(uint32_t flags);

// USDT registration (command 0xB0 to SD_USDT). responseIds (four u32) are added when not null and action is not 5.
// Returns 0 when the identifiers do not fit one message body.
uint32_t BuildUsdtRegister(uint8_t *out, uint8_t clientId, uint8_t deviceChannel, uint8_t context, uint8_t action,
                           uint8_t option1, uint8_t option2, uint8_t count, const uint32_t *ids,
                           const uint32_t *responseIds);

// Download start (0x90): file size, "current.out", the description (cut to 79 characters); 128 bytes.
uint32_t BuildDownloadStart(uint8_t *out, uint8_t clientId, uint32_t fileSize, const char *description);

// Download block (0x91): block number, handle and 1 to 4089 file bytes; 15 + n bytes, not padded. 0 when n is 0 or
// more than 4089.
uint32_t BuildDownloadBlock(uint8_t *out, uint8_t clientId, uint16_t blockNumber, uint8_t handle, const uint8_t *bytes,
                            uint32_t n);

// Run program (0x94): the program name cut to 31 characters, NUL-padded to 32 bytes; 44 bytes.
uint32_t BuildRunProgram(uint8_t *out, uint8_t clientId, const char *programName);

// Stop program (0x95): the handle as 16 bits, least significant byte first; 16 bytes.
uint32_t BuildStopProgram(uint8_t *out, uint8_t clientId, uint16_t handle);

// Client event of kind 1 to 6 to the program block's channel; a kind outside 1 to 6 sends code 0 without data.
uint32_t BuildClientEvent(uint8_t *out, uint8_t clientId, uint8_t programChannel, uint32_t kind, uint8_t value);

// Copies text into a fixed field of size bytes, cut to size - 1 characters, NUL-padded.
void PutFixedText(uint8_t *field, uint32_t size, const char *text);

} // namespace kor
