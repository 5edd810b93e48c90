#pragma once
// The device client's device-side schedulers: up to 32 in-memory schedulers, each a list of up to 100 data
// messages with a delay, a transmit count and a transmit period, uploaded with command 0x70 and stopped with
// 0x71. A scheduler is named to callers by its slot index (0 to 31); the device gives each started scheduler a
// number of its own, kept in the slot for the stop command and the scheduler-ended event.
#include <cstdint>

// The upload header of a scheduler (host byte order here; written big-endian).
struct KorSchedulerHeader {
    static constexpr uint32_t kSize = 8;
    uint32_t nRepeatCount = 0; // 0xFFFFFFFF: endlessly
    uint32_t nCritical = 0;    // 1 when bit 1 of the creation flags was set

    void Encode(uint8_t *out) const;
};

// The header of one scheduler message (host byte order here; written big-endian), followed by its record.
struct KorSchedulerMessageHeader {
    static constexpr uint32_t kSize = 16;
    uint32_t nDelay = 0; // ms before the message is sent
    uint32_t nTransmitCount = 1;
    uint32_t nTransmitPeriod = 0; // ms between repeated transmissions
    uint16_t wTransmitFlags = 0;  // low 16 bits of the message flags with bit 1 set
    uint8_t nDeviceChannel = 0;
    uint8_t nReserved = 0;

    void Encode(uint8_t *out) const;
};

class CSchedulerMessage {
public:
    static constexpr uint32_t kMaxRecord = 264;

    KorSchedulerMessageHeader header;
    // The data record: data header, identifier, data and padding, exactly as the data-frame builder lays them out
    // after the frame header (already in wire byte order).
    uint8_t abRecord[kMaxRecord] = {};
    uint32_t nImageLength = 0; // record length + 16

    uint32_t RecordLength() const { return nImageLength - KorSchedulerMessageHeader::kSize; }
};

class CDeviceScheduler {
public:
    static constexpr uint32_t kMaxMessages = 100;

    CDeviceScheduler() = default;
    ~CDeviceScheduler();
    CDeviceScheduler(const CDeviceScheduler &) = delete;
    CDeviceScheduler &operator=(const CDeviceScheduler &) = delete;

    // Deletes the current messages and takes the given ones (count at most 100; ownership passes here).
    void ReplaceMessages(CSchedulerMessage *const *messages, uint32_t count);
    // Messages up to the first null entry.
    uint32_t MessageCount() const;
    // Bytes of the upload image: the upload header and every message with its record.
    uint32_t ImageLength() const;

    uint32_t nDeviceChannel = 0;
    uint32_t nDeviceNumber = 0; // from the start response
    uint32_t nStartDelay = 0;   // ms, added to the first message's delay when a list is installed
    uint32_t nFlagBit0 = 0;
    uint32_t bRunning = 0;
    uint32_t bStartPending = 0;
    uint32_t bPeriodic = 0;
    CSchedulerMessage *apMessages[kMaxMessages] = {};
    KorSchedulerHeader header;
};

class CSchedulerTable {
public:
    static constexpr uint32_t kSlots = 32;
    static constexpr uint32_t kMaxImage = 4092; // upload header and messages of one start command

    CSchedulerTable() = default;
    ~CSchedulerTable();
    CSchedulerTable(const CSchedulerTable &) = delete;
    CSchedulerTable &operator=(const CSchedulerTable &) = delete;

    // The scheduler in slot id, or nullptr for an id that is not a slot in use.
    CDeviceScheduler *At(uint32_t id) const { return id < kSlots ? apSlots[id] : nullptr; }
    // The lowest free slot, or -1 when all 32 are in use.
    int FirstFree() const;
    // Deletes the scheduler of a slot and frees the slot.
    void Remove(uint32_t id);
    // Deletes every scheduler and frees all slots.
    void FreeAll();

    // ---- Operations of the receive dispatcher
    // False when id is not a slot in use; else the device number is stored when value is non-zero, running
    // becomes value and start pending 0. The start response passes 1; ClearRunning is the same with 0.
    bool MarkRunning(uint32_t id, uint32_t deviceNumber, uint32_t value);
    bool ClearRunning(uint32_t id) { return MarkRunning(id, 0, 0); }
    // The lowest slot in use that holds the device number; false when none does.
    bool FindByDeviceNumber(uint32_t deviceNumber, uint32_t *id) const;
    // The device channel of a scheduler; false for a slot not in use.
    bool DeviceChannelOf(uint32_t id, uint32_t *deviceChannel) const;
    // The periodic flag of a scheduler; 0 for a slot not in use.
    uint32_t PeriodicOf(uint32_t id) const;

    // Writes the whole start command of scheduler id (frame header, command header with the id as context, upload
    // image) into out, which holds outSize bytes. The size is checked before anything is written: 0 with the
    // byte count in *length; 1 when id is not in use or the image exceeds 4092 bytes or out is too small.
    uint32_t BuildStartCommand(uint32_t id, uint8_t clientId, uint8_t *out, uint32_t outSize, uint32_t *length) const;
    // The 16-byte stop command of scheduler id (its device number).
    static uint32_t BuildStopCommand(uint8_t *out, uint8_t clientId, uint8_t deviceChannel, uint32_t deviceNumber);

    CDeviceScheduler *apSlots[kSlots] = {};
    // The messages of one add operation while they are being built; empty between operations.
    CSchedulerMessage *apStaging[CDeviceScheduler::kMaxMessages] = {};
};
