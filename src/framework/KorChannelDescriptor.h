#pragma once
// One channel descriptor of the device's configuration response: 80 bytes as received. Only the bus type, the
// sub type and the device channel number are interpreted; the other bytes are kept as they came.
#include <cstdint>
#include <cstring>

struct KorChannelDescriptor {
    static constexpr int kSize = 80;
    static constexpr int kBusTypeOffset = 72;
    static constexpr int kSubTypeOffset = 73;
    static constexpr int kChannelNumberOffset = 74;

    uint8_t abRaw[kSize] = {};

    uint8_t BusType() const { return abRaw[kBusTypeOffset]; }
    uint8_t SubType() const { return abRaw[kSubTypeOffset]; }
    uint8_t DeviceChannelNumber() const { return abRaw[kChannelNumberOffset]; }

    // Copies one descriptor from a received body (at least kSize bytes at bytes).
    void Assign(const uint8_t *bytes) { std::memcpy(abRaw, bytes, kSize); }
    void Clear() { std::memset(abRaw, 0, kSize); }

    // Bus types 2 CAN, 3 J1850, 7 one-byte identifiers and 11 LIN carry frames.
    bool IsMessageChannel() const
    {
        const uint8_t t = BusType();
        return t == 2 || t == 3 || t == 7 || t == 11;
    }
};
