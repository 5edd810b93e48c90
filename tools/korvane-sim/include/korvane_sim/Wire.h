// Korvane wire format: headers, byte order and message builders of the
// simulator's own codec. Every field is written and read byte by byte in
// network (big-endian) order unless a field says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ksim {

using Bytes = std::vector<uint8_t>;

// Address codes of the frame header's source and destination.
enum Address : uint8_t {
  kAddrCard = 0x01,
  kAddrServer = 0x02,
  kAddrClient = 0x03,
  kAddrScheduler = 0x10,
  kAddrLoader = 0x21,
  kAddrUsdt = 0x22,
  kAddrBusLoad = 0x23,
  // The simulator's own test hook, no part of the device: a command to this address is a barrier (see
  // kBarrierCode). It is answered in order with the connection's other output, is never recorded, never counted
  // and never touched by a fault.
  kAddrSimControl = 0xFE,
};

// Command code of the barrier: the answer (src kAddrSimControl, code and context echoed, status 0, the
// parameters echoed as result) leaves after everything the simulator sent this client before it read the
// barrier, including all that the client's earlier messages set off at once. Other codes get status 26.
constexpr uint8_t kBarrierCode = 0x01;

enum FrameType : uint8_t {
  kTypeCommand = 1,
  kTypeResponse = 2,
  kTypeData = 3,
  kTypeEvent = 4,
  kTypeText = 5,
};

constexpr size_t kHeaderSize = 8;
constexpr size_t kMaxBody = 4096;
constexpr size_t kCommandHeaderSize = 4;
constexpr size_t kResponseHeaderSize = 8;
constexpr size_t kDataHeaderSize = 16;
constexpr size_t kEventHeaderSize = 8;
constexpr size_t kInfoBlockSize = 64;
constexpr size_t kDescriptorSize = 80;

inline size_t Pad4(size_t n) { return (n + 3) & ~size_t(3); }

void Put16(Bytes& b, uint16_t v);
void Put32(Bytes& b, uint32_t v);
uint16_t Get16(const uint8_t* p);
uint32_t Get32(const uint8_t* p);
uint16_t Get16(const Bytes& b, size_t off);  // 0 when out of range
uint32_t Get32(const Bytes& b, size_t off);  // 0 when out of range

struct FrameHeader {
  uint8_t src = 0;
  uint8_t srcCh = 0;
  uint8_t dst = 0;
  uint8_t dstCh = 0;
  uint16_t length = 0;  // body bytes, padding excluded
  uint8_t type = 0;
  uint8_t reserved = 0;

  static FrameHeader Decode(const uint8_t* p);
  void EncodeTo(Bytes& out) const;
};

// A whole message: header followed by the body, padded with zero bytes to a
// multiple of four. The header's length is set from the body unless
// forceLength is given (fault injection only).
Bytes BuildMessage(FrameHeader h, const Bytes& body, std::optional<uint16_t> forceLength = {});

// Body of a response: code, context echoed, reserved, u32 status, result.
Bytes ResponseBody(uint8_t code, uint8_t ctx, uint32_t status, const Bytes& result);
// Body of an event: code, seven zero bytes, event data.
Bytes EventBody(uint8_t code, const Bytes& data);

// The 16-byte data header and what follows it.
struct DataFrame {
  uint8_t idLen = 2;
  uint8_t idBits = 11;
  uint32_t id = 0;  // assembled most significant byte first
  uint8_t mode = 0;
  uint8_t reserved = 0;
  uint8_t status = 0;
  uint32_t timestamp = 0;
  uint8_t ctx = 0;
  Bytes data;
  Bytes extra;

  Bytes Encode() const;
  // Decodes a data body; returns a text describing the first inconsistency
  // (lengths that do not match the body) or an empty string.
  static std::string Decode(const uint8_t* body, size_t len, DataFrame& out);
  // Identifier bytes as they stand on the wire for this idLen.
  Bytes IdBytes() const;
};

std::string Hex(const uint8_t* p, size_t n, const char* sep = " ");
inline std::string Hex(const Bytes& b, const char* sep = " ") { return Hex(b.data(), b.size(), sep); }
// Parses "01 02 A0" / "0102a0"; returns false on a bad digit.
bool ParseHex(const std::string& text, Bytes& out);

}  // namespace ksim
