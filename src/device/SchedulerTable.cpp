#include "device/SchedulerTable.h"

#include "device/KorProtocol.h"

#include <cstring>

void KorSchedulerHeader::Encode(uint8_t *out) const
{
    kor::PutU32(out, nRepeatCount);
    kor::PutU32(out + 4, nCritical);
}

void KorSchedulerMessageHeader::Encode(uint8_t *out) const
{
    kor::PutU32(out, nDelay);
    kor::PutU32(out + 4, nTransmitCount);
    kor::PutU32(out + 8, nTransmitPeriod);
    kor::PutU16(out + 12, wTransmitFlags);
    out[14] = nDeviceChannel;
    out[15] = nReserved;
}

CDeviceScheduler::~CDeviceScheduler()
{
    ReplaceMessages(nullptr, 0);
}

void CDeviceScheduler::ReplaceMessages(CSchedulerMessage *const *messages, uint32_t count)
{
    for (CSchedulerMessage *&m : apMessages) {
        delete m;
        m = nullptr;
    }
    if (count > kMaxMessages)
        count = kMaxMessages;
    for (uint32_t i = 0; i < count && messages; ++i)
        apMessages[i] = messages[i];
}

uint32_t CDeviceScheduler::MessageCount() const
{
    uint32_t n = 0;
    while (n < kMaxMessages && apMessages[n])
        ++n;
    return n;
}

uint32_t CDeviceScheduler::ImageLength() const
{
    uint32_t n = KorSchedulerHeader::kSize;
    for (uint32_t i = 0; i < kMaxMessages && apMessages[i]; ++i)
        n += apMessages[i]->nImageLength;
    return n;
}

CSchedulerTable::~CSchedulerTable()
{
    FreeAll();
    for (CSchedulerMessage *&m : apStaging) {
        delete m;
        m = nullptr;
    }
}

int CSchedulerTable::FirstFree() const
{
    for (uint32_t i = 0; i < kSlots; ++i)
        if (!apSlots[i])
            return int(i);
    return -1;
}

void CSchedulerTable::Remove(uint32_t id)
{
    if (id >= kSlots)
        return;
    delete apSlots[id];
    apSlots[id] = nullptr;
}

void CSchedulerTable::FreeAll()
{
    for (uint32_t i = 0; i < kSlots; ++i)
        Remove(i);
}

bool CSchedulerTable::MarkRunning(uint32_t id, uint32_t deviceNumber, uint32_t value)
{
    CDeviceScheduler *s = At(id);
    if (!s)
        return false;
    if (value)
        s->nDeviceNumber = deviceNumber;
    s->bRunning = value;
    s->bStartPending = 0;
    return true;
}

bool CSchedulerTable::FindByDeviceNumber(uint32_t deviceNumber, uint32_t *id) const
{
    for (uint32_t i = 0; i < kSlots; ++i) {
        if (apSlots[i] && apSlots[i]->nDeviceNumber == deviceNumber) {
            if (id)
                *id = i;
            return true;
        }
    }
    return false;
}

bool CSchedulerTable::DeviceChannelOf(uint32_t id, uint32_t *deviceChannel) const
{
    const CDeviceScheduler *s = At(id);
    if (!s)
        return false;
    if (deviceChannel)
        *deviceChannel = s->nDeviceChannel;
    return true;
}

uint32_t CSchedulerTable::PeriodicOf(uint32_t id) const
{
    const CDeviceScheduler *s = At(id);
    return s ? s->bPeriodic : 0;
}

uint32_t CSchedulerTable::BuildStartCommand(uint32_t id, uint8_t clientId, uint8_t *out, uint32_t outSize,
                                            uint32_t *length) const
{
    const CDeviceScheduler *s = At(id);
    if (!s || !out)
        return 1;
    const uint32_t image = s->ImageLength();
    const uint32_t total = kor::kFrameHeaderSize + kor::kCommandHeaderSize + image;
    if (image > kMaxImage || total > outSize)
        return 1;

    kor::KorFrameHeader h;
    h.nSource = kor::AddrClient;
    h.nSourceChannel = clientId;
    h.nDestination = kor::AddrScheduler;
    h.nDestinationChannel = uint8_t(s->nDeviceChannel);
    h.nLength = uint16_t(kor::kCommandHeaderSize + image);
    h.nFrameType = kor::FrameCommand;
    h.Encode(out);
    uint8_t *p = out + kor::kFrameHeaderSize;
    p[0] = kor::CMD_SCHEDULER_START;
    p[1] = uint8_t(id);
    kor::PutU16(p + 2, 0);
    p += kor::kCommandHeaderSize;
    s->header.Encode(p);
    p += KorSchedulerHeader::kSize;
    for (uint32_t i = 0; i < CDeviceScheduler::kMaxMessages && s->apMessages[i]; ++i) {
        const CSchedulerMessage *m = s->apMessages[i];
        m->header.Encode(p);
        std::memcpy(p + KorSchedulerMessageHeader::kSize, m->abRecord, m->RecordLength());
        p += m->nImageLength;
    }
    if (length)
        *length = total;
    return 0;
}

uint32_t CSchedulerTable::BuildStopCommand(uint8_t *out, uint8_t clientId, uint8_t deviceChannel, uint32_t deviceNumber)
{
    kor::KorFrameHeader h;
    h.nSource = kor::AddrClient;
    h.nSourceChannel = clientId;
    h.nDestination = kor::AddrScheduler;
    h.nDestinationChannel = deviceChannel;
    h.nLength = 8;
    h.nFrameType = kor::FrameCommand;
    h.Encode(out);
    out[8] = kor::CMD_SCHEDULER_STOP;
    out[9] = 0;
    kor::PutU16(out + 10, 0);
    kor::PutU32(out + 12, deviceNumber);
    return 16;
}
