/*
 * Converts between the simulator's structures and the bytes of its protocol, with multi-byte
 * numbers in big-endian order. Outgoing messages are built in layers: a body comes from
 * ResponseBody, EventBody or DataFrame::Encode, and BuildMessage puts the header before it and
 * pads the end. Incoming bytes go through FrameHeader::Decode and DataFrame::Decode, of which only
 * the latter checks lengths. The two hex functions at the end turn bytes into text and back.
 * Nothing here keeps state between calls.
 */
#include "korvane_sim/Wire.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace ksim {

void Put16(Bytes& b, uint16_t v) {
  b.push_back(uint8_t(v >> 8));
  b.push_back(uint8_t(v));
}

void Put32(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v >> 24));
  b.push_back(uint8_t(v >> 16));
  b.push_back(uint8_t(v >> 8));
  b.push_back(uint8_t(v));
}

// The pointer forms do not check bounds; the caller must guarantee two or four readable bytes.
uint16_t Get16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

uint32_t Get32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A read that would pass the end gives 0, which a caller cannot tell from a stored zero.
uint16_t Get16(const Bytes& b, size_t off) { return off + 2 <= b.size() ? Get16(b.data() + off) : 0; }
uint32_t Get32(const Bytes& b, size_t off) { return off + 4 <= b.size() ? Get32(b.data() + off) : 0; }

// Needs eight readable bytes at p and does not judge the values it finds.
FrameHeader FrameHeader::Decode(const uint8_t* p) {
  FrameHeader h;
  h.src = p[0];
  h.srcCh = p[1];
  h.dst = p[2];
  h.dstCh = p[3];
  h.length = Get16(p + 4);
  h.type = p[6];
  h.reserved = p[7];
  return h;
}

void FrameHeader::EncodeTo(Bytes& out) const {
  out.push_back(src);
  out.push_back(srcCh);
  out.push_back(dst);
  out.push_back(dstCh);
  Put16(out, length);
  out.push_back(type);
  out.push_back(reserved);
}

Bytes BuildMessage(FrameHeader h, const Bytes& body, std::optional<uint16_t> forceLength) {
  // The length field holds the body size without padding, so a 5-byte body is announced as 5
  // although zeros follow it up to Pad4(5). A forced length changes only this field, not the bytes
  // sent.
  h.length = forceLength ? *forceLength : uint16_t(body.size());
  Bytes out;
  out.reserve(kHeaderSize + Pad4(body.size()));
  h.EncodeTo(out);
  out.insert(out.end(), body.begin(), body.end());
  out.resize(kHeaderSize + Pad4(body.size()), 0);
  return out;
}

Bytes ResponseBody(uint8_t code, uint8_t ctx, uint32_t status, const Bytes& result) {
  Bytes b{code, ctx, 0, 0};
  Put32(b, status);
  b.insert(b.end(), result.begin(), result.end());
  return b;
}

Bytes EventBody(uint8_t code, const Bytes& data) {
  // Code, seven reserved bytes, data. Sized at once: an insert after a list initialisation makes g++ 12 at -O3
  // report a copy out of bounds that is not there.
  Bytes b(8 + data.size(), 0);
  b[0] = code;
  std::copy(data.begin(), data.end(), b.begin() + 8);
  return b;
}

// Writes the lowest idLen bytes, highest first: id 0x7E0 with idLen 2 gives 07 E0, and idLen 0
// gives nothing.
Bytes DataFrame::IdBytes() const {
  Bytes b;
  for (int i = idLen - 1; i >= 0; --i) b.push_back(uint8_t(id >> (8 * i)));
  return b;
}

// Writes a 16-byte header, then id, data and extra bytes in that order. Decode finds the parts by
// the sizes written here, so both must change together.
Bytes DataFrame::Encode() const {
  Bytes b;
  b.push_back(idLen);
  b.push_back(idBits);
  Put16(b, uint16_t(data.size()));
  b.push_back(uint8_t(extra.size()));
  b.push_back(mode);
  b.push_back(reserved);
  b.push_back(status);
  Put32(b, timestamp);
  b.push_back(ctx);
  b.push_back(0);
  b.push_back(0);
  b.push_back(0);
  Bytes idb = IdBytes();
  b.insert(b.end(), idb.begin(), idb.end());
  b.insert(b.end(), data.begin(), data.end());
  b.insert(b.end(), extra.begin(), extra.end());
  return b;
}

// Returns an empty string on success and otherwise the reason. On failure out may already hold
// some header fields.
std::string DataFrame::Decode(const uint8_t* body, size_t len, DataFrame& out) {
  if (len < kDataHeaderSize) return "data message shorter than its 16-byte header";
  out.idLen = body[0];
  out.idBits = body[1];
  uint16_t dlen = Get16(body + 2);
  uint8_t xlen = body[4];
  out.mode = body[5];
  out.reserved = body[6];
  out.status = body[7];
  out.timestamp = Get32(body + 8);
  out.ctx = body[12];
  if (out.idLen > 4) return "identifier length " + std::to_string(out.idLen) + " above 4";
  size_t need = kDataHeaderSize + out.idLen + dlen + xlen;
  // The sizes must add up exactly, for example 16 + 2 + 8 + 0 = 26. This has to come before the
  // copies below, which trust the sizes in the header.
  if (need != len)
    return "length " + std::to_string(len) + " does not match data header (16 + " + std::to_string(out.idLen) + " + " +
           std::to_string(dlen) + " + " + std::to_string(xlen) + ")";
  out.id = 0;
  for (size_t i = 0; i < out.idLen; ++i) out.id = (out.id << 8) | body[kDataHeaderSize + i];
  const uint8_t* d = body + kDataHeaderSize + out.idLen;
  out.data.assign(d, d + dlen);
  out.extra.assign(d + dlen, d + dlen + xlen);
  return {};
}

// A null separator joins the digits directly; otherwise it goes between bytes, not at the ends.
std::string Hex(const uint8_t* p, size_t n, const char* sep) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < n; ++i) {
    if (i && sep) s += sep;
    std::snprintf(buf, sizeof buf, "%02X", p[i]);
    s += buf;
  }
  return s;
}

// Spaces and commas end a byte, so a lone digit counts as a whole one: "1 23 4" gives 01 23 04.
// Bytes are appended to out, and those read before a bad character stay there when it returns
// false.
bool ParseHex(const std::string& text, Bytes& out) {
  int nib = -1;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
      if (nib >= 0) {
        out.push_back(uint8_t(nib));
        nib = -1;
      }
      continue;
    }
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else return false;
    if (nib < 0) nib = v;
    else {
      out.push_back(uint8_t(nib * 16 + v));
      nib = -1;
    }
  }
  if (nib >= 0) out.push_back(uint8_t(nib));
  return true;
}

}  // namespace ksim
