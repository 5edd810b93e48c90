// Helpers of the ECU emulator tests: the frames an ISO-TP answer takes and the
// messages a list of frames holds, laid out here on their own.
#pragma once

#include <map>

#include "SimTestClient.h"

namespace simtest {

// USDT registration of a channel: padding option 4 (none), no separation time, no extended ids.
inline Bytes UsdtRegistration() { return {1, 4, 0, 0}; }

// The CAN frames of one ECU answer: a single frame, or a first frame and consecutive frames,
// each padded to 8 bytes with the ECUs' 0xAA.
inline std::vector<Bytes> AnswerFrames(const Bytes& msg) {
  std::vector<Bytes> out;
  if (msg.size() <= 7) {
    Bytes f{uint8_t(msg.size())};
    f.insert(f.end(), msg.begin(), msg.end());
    f.resize(8, 0xAA);
    out.push_back(f);
    return out;
  }
  Bytes ff{uint8_t(0x10 | (msg.size() >> 8)), uint8_t(msg.size())};
  ff.insert(ff.end(), msg.begin(), msg.begin() + 6);
  out.push_back(ff);
  uint8_t sn = 1;
  for (size_t off = 6; off < msg.size(); off += 7) {
    Bytes cf{uint8_t(0x20 | sn)};
    cf.insert(cf.end(), msg.begin() + long(off), msg.begin() + long(std::min(msg.size(), off + 7)));
    cf.resize(8, 0xAA);
    out.push_back(cf);
    sn = uint8_t((sn + 1) & 0x0F);
  }
  return out;
}

// The whole messages in the CAN frames of each identifier (flow control frames skipped).
inline std::map<uint32_t, std::vector<Bytes>> Messages(const std::vector<Msg>& frames) {
  std::map<uint32_t, std::vector<Bytes>> out;
  std::map<uint32_t, std::pair<size_t, Bytes>> open;  // id -> expected length, bytes so far
  for (auto& f : frames) {
    Bytes d = f.data();
    if (d.empty()) continue;
    uint8_t pci = d[0] >> 4;
    if (pci == 0) {
      out[f.id()].emplace_back(d.begin() + 1, d.begin() + 1 + (d[0] & 0x0F));
    } else if (pci == 1) {
      open[f.id()] = {size_t(d[0] & 0x0F) << 8 | d[1], Bytes(d.begin() + 2, d.end())};
    } else if (pci == 2 && open.count(f.id())) {
      auto& [len, b] = open[f.id()];
      b.insert(b.end(), d.begin() + 1, d.end());
      if (b.size() >= len) {
        b.resize(len);
        out[f.id()].push_back(b);
        open.erase(f.id());
      }
    }
  }
  return out;
}

inline std::vector<Msg> FramesOf(const std::vector<Msg>& frames, uint32_t id) {
  std::vector<Msg> out;
  for (auto& f : frames)
    if (f.id() == id) out.push_back(f);
  return out;
}

inline Bytes Ascii(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace simtest
