#include "device/KorProtocol.h"

#include "platform/ProgramGlobals.h"

#include <cstring>

namespace kor {

namespace {
uint16_t s_nServicePort = kDefaultPort;
void ResetServicePort()
{
    s_nServicePort = kDefaultPort;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetServicePort);
} // namespace

uint16_t DeviceServicePort()
{
    return s_nServicePort;
}

void SetDeviceServicePortForTest(uint16_t port)
{
    s_nServicePort = port;
}

void KorFrameHeader::Encode(uint8_t *out) const
{
    out[0] = nSource;
    out[1] = nSourceChannel;
    out[2] = nDestination;
    out[3] = nDestinationChannel;
    PutU16(out + 4, nLength);
    out[6] = nFrameType;
    out[7] = nReserved;
}

KorFrameHeader KorFrameHeader::Decode(const uint8_t *in)
{
    KorFrameHeader h;
    h.nSource = in[0];
    h.nSourceChannel = in[1];
    h.nDestination = in[2];
    h.nDestinationChannel = in[3];
    h.nLength = GetU16(in + 4);
    h.nFrameType = in[6];
    h.nReserved = in[7];
    return h;
}

bool IsMessageBusType(uint8_t busType)
{
    return busType == BusCan || busType == BusJ1850 || busType == BusOneByteId || busType == BusLin;
}

bool ParseResponse(const uint8_t *message, uint32_t available, KorResponseView *out)
{
    if (!message || !out || available < kFrameHeaderSize + kResponseHeaderSize)
        return false;
    const KorFrameHeader h = KorFrameHeader::Decode(message);
    if (h.nFrameType != FrameResponse || h.nLength < kResponseHeaderSize || h.nLength > available - kFrameHeaderSize)
        return false;
    const uint8_t *body = message + kFrameHeaderSize;
    out->nCommand = body[0];
    out->nContext = body[1];
    out->nStatus = GetU32(body + 4);
    out->pResult = body + kResponseHeaderSize;
    out->nResultLength = h.nLength - kResponseHeaderSize;
    return true;
}

bool ParseConfigResult(const uint8_t *result, uint32_t length, KorConfigResult *out)
{
    if (!result || !out || length < kDeviceInfoSize)
        return false;
    out->pDeviceInfo = result;
    out->nReportedCount = result[kChannelCountOffset];
    uint32_t count = out->nReportedCount;
    if (count > kMaxChannels)
        count = kMaxChannels;
    // Keep only descriptors that the message really holds.
    const uint32_t present = (length - kDeviceInfoSize) / kChannelDescriptorSize;
    if (count > present)
        count = present;
    out->nChannelCount = count;
    out->pDescriptors = result + kDeviceInfoSize;
    return true;
}

namespace {

// Writes the frame header and zero padding; returns the padded size.
uint32_t Finish(uint8_t *out, uint8_t sourceChannel, uint8_t destination, uint8_t destinationChannel, uint8_t frameType,
                uint32_t length)
{
    KorFrameHeader h;
    h.nSource = AddrClient;
    h.nSourceChannel = sourceChannel;
    h.nDestination = destination;
    h.nDestinationChannel = destinationChannel;
    h.nLength = uint16_t(length);
    h.nFrameType = frameType;
    h.Encode(out);
    const uint32_t n = kFrameHeaderSize + length;
    const uint32_t padded = Padded(n);
    for (uint32_t i = n; i < padded; ++i)
        out[i] = 0;
    return padded;
}

void PutCommandHeader(uint8_t *body, uint8_t code, uint8_t context)
{
    body[0] = code;
    body[1] = context;
    body[2] = 0;
    body[3] = 0;
}

} // namespace

void PutFixedText(uint8_t *field, uint32_t size, const char *text)
{
    std::memset(field, 0, size);
    if (!text || size == 0)
        return;
    const size_t n = strnlen(text, size - 1);
    std::memcpy(field, text, n);
}

uint32_t BuildCommand(uint8_t *out, uint8_t sourceChannel, uint8_t destination, uint8_t destinationChannel,
                      uint8_t code, uint8_t context, const uint8_t *params, uint32_t paramLength)
{
    if (paramLength > kMaxBody - kCommandHeaderSize || (paramLength && !params))
        return 0;
    uint8_t *body = out + kFrameHeaderSize;
    PutCommandHeader(body, code, context);
    if (paramLength)
        std::memcpy(body + kCommandHeaderSize, params, paramLength);
    return Finish(out, sourceChannel, destination, destinationChannel, FrameCommand, kCommandHeaderSize + paramLength);
}

uint32_t BuildLogin(uint8_t *out)
{
    const uint8_t zeros[kLoginParamSize] = {};
    return BuildCommand(out, 0, AddrServer, 0, CMD_LOGIN, 0, zeros, kLoginParamSize);
}

uint32_t BuildConfigRequest(uint8_t *out, uint8_t clientId)
{
    return BuildCommand(out, clientId, AddrServer, 0, CMD_CONFIGURATION, 0, nullptr, 0);
}

uint32_t BuildCommand04(uint8_t *out, uint8_t clientId, uint8_t deviceChannel)
{
    const uint8_t zero = 0;
    return BuildCommand(out, clientId, AddrCard, deviceChannel, CMD_START_CHANNEL, 0, &zero, 1);
}

uint8_t DataModeForFlags(uint32_t flags)
{
    const bool wakeUp =
        ((flags & TxFlagWakeUpA) && (flags & TxFlagWakeUpB)) || (flags & TxFlagModeMask) == TxFlagModeWakeUp;
    return wakeUp ? 0x10 : 0x80;
}

uint32_t BuildDataMessage(uint8_t *out, const DataMessageArgs &a)
{
    uint8_t idBytes[4] = {};
    uint8_t idLength = 0;
    uint8_t idBits = 0;
    switch (a.nBusType) {
    case BusCan:
        if (a.nFlags & TxFlagExtended) {
            PutU32(idBytes, a.nIdentifier & 0x1FFFFFFFu);
            idLength = 4;
            idBits = 29;
        } else {
            PutU16(idBytes, uint16_t(a.nIdentifier & 0x7FFu));
            idLength = 2;
            idBits = 11;
        }
        break;
    case BusJ1850:
        if (a.nFlags & (TxFlagExtended | TxFlagJ1850Hdr3)) {
            // The three-byte J1850 header is the one identifier sent least significant byte first.
            idBytes[0] = uint8_t(a.nIdentifier);
            idBytes[1] = uint8_t(a.nIdentifier >> 8);
            idBytes[2] = uint8_t(a.nIdentifier >> 16);
            idLength = 3;
            idBits = 24;
        } else {
            idBytes[0] = uint8_t(a.nIdentifier);
            idLength = 1;
            idBits = 8;
        }
        break;
    case BusLin:
        idBytes[0] = uint8_t(a.nIdentifier);
        idLength = 1;
        idBits = 6;
        break;
    case BusOneByteId:
        idBytes[0] = uint8_t(a.nIdentifier);
        idLength = 1;
        idBits = 8;
        break;
    default:
        // A channel that carries no frames gets no identifier; the message stays self-consistent.
        break;
    }
    const uint32_t length = kDataHeaderSize + idLength + a.nLength;
    if (length > kMaxBody || (a.nLength && !a.pData))
        return 0;
    uint8_t *body = out + kFrameHeaderSize;
    body[0] = idLength;
    body[1] = idBits;
    PutU16(body + 2, uint16_t(a.nLength));
    body[4] = 0; // extra length
    body[5] = DataModeForFlags(a.nFlags);
    body[6] = 0;
    body[7] = (a.nFlags & TxFlagStatus4) ? 4 : 0;
    PutU32(body + 8, 0); // time stamp
    body[12] = 0;
    body[13] = 0;
    body[14] = 0;
    body[15] = 0;
    std::memcpy(body + kDataHeaderSize, idBytes, idLength);
    if (a.nLength)
        std::memcpy(body + kDataHeaderSize + idLength, a.pData, a.nLength);
    return Finish(out, a.nClientId, a.nDestination, a.nDeviceChannel, FrameData, length);
}

uint32_t BuildUsdtRegister(uint8_t *out, uint8_t clientId, uint8_t deviceChannel, uint8_t context, uint8_t action,
                           uint8_t option1, uint8_t option2, uint8_t count, const uint32_t *ids,
                           const uint32_t *responseIds)
{
    if (count && !ids)
        return 0;
    const bool withResponse = responseIds && action != 5;
    const uint32_t paramLength = 4 + 4u * count + (withResponse ? 16u : 0u);
    if (kCommandHeaderSize + paramLength > kMaxBody)
        return 0;
    uint8_t *body = out + kFrameHeaderSize;
    PutCommandHeader(body, CMD_USDT_REGISTER, context);
    uint8_t *p = body + kCommandHeaderSize;
    p[0] = action;
    p[1] = option1;
    p[2] = option2;
    p[3] = count;
    p += 4;
    for (uint32_t i = 0; i < count; ++i, p += 4)
        PutU32(p, ids[i]);
    if (withResponse) {
        for (int i = 0; i < 4; ++i, p += 4)
            PutU32(p, responseIds[i]);
    }
    return Finish(out, clientId, SD_USDT, deviceChannel, FrameCommand, kCommandHeaderSize + paramLength);
}

uint32_t BuildDownloadStart(uint8_t *out, uint8_t clientId, uint32_t fileSize, const char *description)
{
    uint8_t params[kDownloadStartSize];
    PutU32(params, fileSize);
    PutFixedText(params + 4, kProgramNameSize, kDeviceProgramFile);
    PutFixedText(params + 36, kProgramDescriptionSize, description);
    return BuildCommand(out, clientId, AddrProgramLoader, 0, CMD_DOWNLOAD_START, 0, params, kDownloadStartSize);
}

uint32_t BuildDownloadBlock(uint8_t *out, uint8_t clientId, uint16_t blockNumber, uint8_t handle, const uint8_t *bytes,
                            uint32_t n)
{
    if (n == 0 || n > kMaxDownloadBlock || !bytes)
        return 0;
    uint8_t *body = out + kFrameHeaderSize;
    PutCommandHeader(body, CMD_DOWNLOAD_BLOCK, 0);
    PutU16(body + 4, blockNumber);
    body[6] = handle;
    std::memcpy(body + 7, bytes, n);
    KorFrameHeader h;
    h.nSource = AddrClient;
    h.nSourceChannel = clientId;
    h.nDestination = AddrProgramLoader;
    h.nDestinationChannel = 0;
    h.nLength = uint16_t(7 + n);
    h.nFrameType = FrameCommand;
    h.Encode(out);
    // The download block is the one message sent without padding.
    return kFrameHeaderSize + 7 + n;
}

uint32_t BuildRunProgram(uint8_t *out, uint8_t clientId, const char *programName)
{
    uint8_t params[kProgramNameSize];
    PutFixedText(params, kProgramNameSize, programName);
    return BuildCommand(out, clientId, AddrProgramLoader, 0, CMD_RUN_PROGRAM, 0, params, kProgramNameSize);
}

uint32_t BuildStopProgram(uint8_t *out, uint8_t clientId, uint16_t handle)
{
    // The one parameter of the protocol sent least significant byte first.
    const uint8_t params[kStopProgramSize] = {uint8_t(handle), uint8_t(handle >> 8)};
    return BuildCommand(out, clientId, AddrProgramLoader, 0, CMD_STOP_PROGRAM, 0, params, kStopProgramSize);
}

uint32_t BuildClientEvent(uint8_t *out, uint8_t clientId, uint8_t programChannel, uint32_t kind, uint8_t value)
{
    uint8_t *body = out + kFrameHeaderSize;
    std::memset(body, 0, kEventHeaderSize);
    uint32_t dataLength = 0;
    uint8_t *data = body + kEventHeaderSize;
    switch (kind) {
    case 1:
        body[0] = EVT_KEY;
        data[0] = value;
        dataLength = 1;
        break;
    case 2:
        body[0] = EVT_CLIENT_NAME;
        std::memcpy(data, kClientName, sizeof kClientName);
        dataLength = sizeof kClientName;
        break;
    case 3: body[0] = EVT_TRIGGER; break;
    case 4: body[0] = EVT_PROGRAM_START; break;
    case 5: body[0] = EVT_PROGRAM_STOP; break;
    case 6:
        body[0] = EVT_SERIAL_BYTE;
        data[0] = value;
        dataLength = 1;
        break;
    default: break;
    }
    return Finish(out, clientId, AddrClient, programChannel, FrameEvent, kEventHeaderSize + dataLength);
}

} // namespace kor
