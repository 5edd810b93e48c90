// OBD answers of an ECU: ISO 15765-4 single messages on CAN and plain frames on J1850.
#include "Ecu.h"

#include "EcuText.h"

namespace ksim {
namespace {

size_t PidLength(uint8_t pid) {
  switch (pid) {
    case 0x00:
    case 0x20:
    case 0x40:
    case 0x01: return 4;
    case 0x03:
    case 0x0C:
    case 0x10:
    case 0x15:
    case 0x1F:
    case 0x21:
    case 0x42: return 2;
    default: return 1;
  }
}

}  // namespace

std::optional<Bytes> Ecu::obdAnswer(const Bytes& req) {
  uint8_t mode = req[0];
  switch (mode) {
    case 0x01: {
      if (req.size() < 2 || req.size() > 7) return Neg(mode, 0x13);
      Bytes a{0x41};
      for (size_t i = 1; i < req.size(); ++i) {
        auto it = pids.find(req[i]);
        if (it == pids.end()) continue;
        a.push_back(req[i]);
        Bytes v = it->second;
        v.resize(PidLength(req[i]), 0);
        a.insert(a.end(), v.begin(), v.end());
      }
      if (a.size() == 1) return std::nullopt;
      return a;
    }
    case 0x03:
    case 0x07:
    case 0x0A: {
      Bytes a{uint8_t(mode + 0x40)};
      if (mode != 0x03) {
        a.push_back(0);
        return a;
      }
      a.push_back(uint8_t(dtcs.size()));
      for (auto& [d, st] : dtcs) {
        a.push_back(uint8_t(d >> 16));
        a.push_back(uint8_t(d >> 8));
      }
      return a;
    }
    case 0x04: dtcs.clear(); return Bytes{0x44};
    case 0x02: {
      if (req.size() != 3) return Neg(mode, 0x13);
      uint8_t pid = req[1], frame = req[2];
      if (pid == 0x02) {
        uint32_t d = dtcs.empty() ? 0 : dtcs.front().first;
        return Bytes{0x42, 0x02, frame, uint8_t(d >> 16), uint8_t(d >> 8)};
      }
      auto it = pids.find(pid);
      if (it == pids.end()) return std::nullopt;
      Bytes a{0x42, pid, frame};
      Bytes v = it->second;
      v.resize(PidLength(pid), 0);
      a.insert(a.end(), v.begin(), v.end());
      return a;
    }
    case 0x06: {
      if (req.size() != 2) return Neg(mode, 0x13);
      uint8_t mid = req[1];
      if (mid % 0x20 == 0) return Bytes{0x46, mid, 0xC0, 0x00, 0x00, 0x01};
      // MID TID UASID value min max
      return Bytes{0x46, mid, 0x01, 0x0A, 0x00, 0x64, 0x00, 0x00, 0x03, 0xE8};
    }
    case 0x08:
      if (req.size() < 2) return Neg(mode, 0x13);
      return Bytes{0x48, req[1], 0x00, 0x00, 0x00, 0x00, 0x00};
    case 0x09: {
      if (req.size() != 2) return Neg(mode, 0x13);
      switch (req[1]) {
        case 0x00: return Bytes{0x49, 0x00, 0x50, 0x40, 0x00, 0x00};
        case 0x02: {
          Bytes a{0x49, 0x02, 0x01};
          Bytes v = Text(vin);
          v.resize(17, 0);
          a.insert(a.end(), v.begin(), v.end());
          return a;
        }
        case 0x04: {
          Bytes a{0x49, 0x04, 0x01};
          Bytes v = Text("KSIMCAL000000001");
          a.insert(a.end(), v.begin(), v.end());
          return a;
        }
        case 0x0A: {
          Bytes a{0x49, 0x0A, 0x01};
          Bytes v = Text(name_ + "-EngineControl");
          v.resize(20, 0);
          a.insert(a.end(), v.begin(), v.end());
          return a;
        }
        default: return std::nullopt;
      }
    }
    default: return std::nullopt;
  }
}

std::vector<Bytes> Ecu::j1850Answers(const Bytes& req) {
  std::vector<Bytes> out;
  uint8_t mode = req[0];
  if (mode == 0x01 && req.size() >= 2) {
    auto it = pids.find(req[1]);
    if (it != pids.end()) {
      Bytes a{0x41, req[1]};
      Bytes v = it->second;
      v.resize(PidLength(req[1]), 0);
      a.insert(a.end(), v.begin(), v.end());
      out.push_back(a);
    }
  } else if (mode == 0x03 || mode == 0x07 || mode == 0x0A) {
    size_t n = mode == 0x03 ? dtcs.size() : 0;
    size_t frames = std::max<size_t>(1, (n + 2) / 3);
    for (size_t fr = 0; fr < frames; ++fr) {
      Bytes a{uint8_t(mode + 0x40)};
      for (size_t k = 0; k < 3; ++k) {
        size_t i = fr * 3 + k;
        uint32_t d = i < n ? dtcs[i].first : 0;
        a.push_back(uint8_t(d >> 16));
        a.push_back(uint8_t(d >> 8));
      }
      out.push_back(a);
    }
  } else if (mode == 0x04) {
    dtcs.clear();
    out.push_back({0x44});
  } else if (mode == 0x05 && req.size() >= 3) {
    out.push_back({0x45, req[1], req[2], 0x80, 0x40});
  } else if (mode == 0x09 && req.size() >= 2 && req[1] == 0x02) {
    Bytes v(3, 0);
    Bytes t = Text(vin);
    t.resize(17, 0);
    v.insert(v.end(), t.begin(), t.end());
    for (uint8_t i = 0; i < 5; ++i) {
      Bytes a{0x49, 0x02, uint8_t(i + 1)};
      a.insert(a.end(), v.begin() + i * 4, v.begin() + i * 4 + 4);
      out.push_back(a);
    }
  }
  return out;
}

}  // namespace ksim
