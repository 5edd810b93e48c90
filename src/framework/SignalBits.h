#pragma once
// The one home of signal bit extraction: where a signal's bits lie in a frame's data bytes for each of the three
// byte orders, the raw value they make, and the sign and scaling rules applied to it. The signal monitor's cells,
// the device link's engineering-value trigger and filter stages, the signal graphs and the frame details all take
// their raw values from here. Needs no window and allocates nothing, so the receive road may call it per frame.
//
// Bit numbering: within a byte bit 0 is the least significant. Two layouts of the data bytes d[0], d[1], ...:
// the most-significant-first stream S (S[8i + j] = bit 7 - j of d[i]) for the two Motorola orders, and the
// least-significant-first stream T (T[8i + j] = bit j of d[i]) for Intel. Indices outside the data read as 0.
#include <QString>

#include <algorithm>
#include <cstdint>

namespace signal_bits {

enum ByteOrder : uint32_t {
    kMotorolaForward = 1,  // start bit counts from the byte's least significant bit; most significant bit first
    kIntel = 2,            // least significant bit at the start position
    kMotorolaBackward = 3, // start bit counts from the byte's most significant bit; most significant bit first
};

constexpr bool IsByteOrder(uint32_t order)
{
    return order >= kMotorolaForward && order <= kMotorolaBackward;
}

// Stream index of the field's start (in S for the Motorola orders, in T for Intel). A start bit beyond 7 is taken
// as it stands: the index may then lie before the data, where bits read as 0.
constexpr int64_t FirstIndex(uint32_t order, int64_t startByte, int64_t startBit)
{
    return order == kMotorolaForward ? 8 * startByte + 7 - startBit : 8 * startByte + startBit;
}

// Bit at stream index i of the first `bytes` data bytes, in the stream layout of the order.
inline uint32_t StreamBit(const uint8_t *data, uint32_t bytes, uint32_t order, int64_t i)
{
    if (i < 0 || uint64_t(i) / 8 >= bytes)
        return 0;
    const uint32_t bit = order == kIntel ? uint32_t(i % 8) : 7 - uint32_t(i % 8);
    return (data[i / 8] >> bit) & 1u;
}

// Stream index of the k-th bit of a field of `length` bits, k = 0 being the field's most significant bit.
constexpr int64_t TakenIndex(uint32_t order, int64_t first, uint32_t length, uint32_t k)
{
    return order == kIntel ? first + int64_t(length) - 1 - int64_t(k) : first + int64_t(k);
}

inline uint32_t TakenBit(const uint8_t *data, uint32_t bytes, uint32_t order, int64_t first, uint32_t length,
                         uint32_t k)
{
    return StreamBit(data, bytes, order, TakenIndex(order, first, length, k));
}

// The field read as an unsigned number, its most significant bit first. Of a field longer than 64 bits the last
// 64 taken remain (the low 32 of the result are likewise the last 32 taken). An order that is none of the three
// takes no bit: 0. Whole runs of a byte are taken at once, so a field costs a few steps per byte it touches.
inline uint64_t Raw(const uint8_t *data, uint32_t bytes, uint32_t order, int64_t first, uint32_t length)
{
    if (!IsByteOrder(order) || length == 0)
        return 0;
    uint64_t v = 0;
    if (order == kIntel) {
        // The last 64 bits taken are the lowest 64 indices of the field.
        const uint32_t n = length > 64 ? 64 : length;
        uint32_t got = 0;
        int64_t i = first;
        while (got < n) {
            const uint32_t off = uint32_t(((i % 8) + 8) % 8);
            const int64_t byteIndex = (i - int64_t(off)) / 8;
            const uint32_t take = std::min<uint32_t>(8 - off, n - got);
            const uint32_t byte = byteIndex >= 0 && uint64_t(byteIndex) < bytes ? data[byteIndex] : 0u;
            v |= uint64_t((byte >> off) & ((1u << take) - 1u)) << got;
            got += take;
            i += take;
        }
        return v;
    }
    uint32_t left = length;
    int64_t i = first;
    while (left > 0) {
        const uint32_t off = uint32_t(((i % 8) + 8) % 8); // from the byte's most significant bit
        const int64_t byteIndex = (i - int64_t(off)) / 8;
        const uint32_t take = std::min<uint32_t>(8 - off, left);
        const uint32_t byte = byteIndex >= 0 && uint64_t(byteIndex) < bytes ? data[byteIndex] : 0u;
        const uint32_t part = (byte >> (8 - off - take)) & ((1u << take) - 1u);
        v = (v << take) | part;
        left -= take;
        i += take;
    }
    return v;
}

// True when every bit of the field lies inside the first `bytes` data bytes.
constexpr bool Fits(int64_t first, uint32_t length, uint32_t bytes)
{
    return first >= 0 && uint64_t(first) + length <= 8ull * bytes;
}

// The field as text of '1'/'0', its most significant bit first.
QString BitText(const uint8_t *data, uint32_t bytes, uint32_t order, int64_t first, uint32_t length);

// The raw value of an L-bit field read as an L-bit two's-complement number (fields of 64 bits and more as
// 64-bit ones; a field of no bits is 0).
constexpr int64_t SignedRaw(uint64_t raw, uint32_t length)
{
    if (length == 0)
        return 0;
    if (length >= 64)
        return int64_t(raw);
    const uint64_t field = raw & ((uint64_t(1) << length) - 1u);
    const uint64_t sign = uint64_t(1) << (length - 1);
    return (field & sign) != 0 ? -int64_t((~field + 1u) & ((uint64_t(1) << length) - 1u)) : int64_t(field);
}

// The one scaling of a signal's raw value: raw, read as an L-bit two's-complement number when the signal is
// signed, times resolution plus offset. Every cell, graph, details and form decoder takes its value from here.
constexpr double ScaledValue(uint64_t raw, uint32_t length, bool isSigned, double resolution, double offset)
{
    const double r = isSigned ? double(SignedRaw(raw, length)) : double(raw);
    return r * resolution + offset;
}

// Sign rule of the scaled cells and of the engineering-value conditions: the magnitude of a negative value, the
// two's complement of the raw value's low 32 bits kept to the low `length` bits (a mask of at most 32 bits).
constexpr uint32_t TwosComplementMagnitude(uint64_t raw, uint32_t length)
{
    const uint32_t mask = length >= 32 ? 0xFFFFFFFFu : ((1u << length) - 1u);
    return (0u - uint32_t(raw)) & mask;
}

// Scaling with the magnitude rule: value x resolution + offset, and for a negative value the sign put in front
// of the whole: -(magnitude x resolution + offset).
template <typename Real>
constexpr Real ScaledMagnitude(Real value, Real resolution, Real offset, bool negative)
{
    const Real e = value * resolution + offset;
    return negative ? -e : e;
}

// Sign rule of the frame details: the two's complement value of a raw value over `length` bits, -(2^length - raw).
double TwosComplementValue(uint64_t raw, uint32_t length);

} // namespace signal_bits

// The bit functions of the decoders and the device client on hexadecimal data texts.
// The `length` bits of value whose highest bit is bit msbIndex, moved down to bit 0. Defined for lengths 0 to 32:
// a length of 0 gives 0, a length of 32 the whole value; bits below bit 0 or above bit 31 read as 0.
uint32_t ExtractBitField(uint32_t value, int32_t msbIndex, int32_t length);
// The first 20 characters of hex (fewer when its terminator comes first; the missing ones count as '0') as 80
// characters '1'/'0', each digit's most significant bit first. A character that is no hexadecimal digit gives
// its low four bits. Exactly 80 characters are written, no terminator.
void HexTextToBitString(const char *hex, char *bits);
// The same text read as 10 bytes of two digits each, written as 80 characters, bit 0 of each byte first.
void HexTextToBitStringLsbFirst(const char *hex, char *bits);
