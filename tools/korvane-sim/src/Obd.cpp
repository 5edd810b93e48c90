// OBD answers of an ECU: ISO 15765-4 single messages on CAN and plain frames on J1850.
#include "Ecu.h"
#include "EcuText.h"

namespace ksim {
namespace {

// Value lengths of the built-in PIDs; 0 = not built in (the PID answers exactly the bytes it holds).
size_t BuiltInPidLength(uint8_t pid) {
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
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x07:
    case 0x0D:
    case 0x0E:
    case 0x0F:
    case 0x11:
    case 0x13:
    case 0x1C: return 1;
    default: return 0;
  }
}

// True for 0x00, 0x20, 0x40 and so on up to 0xE0, the ids that ask which of the following ids are
// supported.
bool IsGroup(uint8_t id) { return id % 0x20 == 0; }

// One mode 06 test record: MID TID UASID value(2) min(2) max(2).
Bytes MonitorRecord(uint8_t mid, uint8_t tid) { return {mid, tid, 0x0A, 0x00, 0x64, 0x00, 0x00, 0x03, 0xE8}; }

// Each id has 16 characters. j1850Answers cuts the joined text into blocks of four, and the CAN
// answer states the number of ids as a literal, so both depend on this table.
const char* const kCalibrationIds[] = {"KSIMCAL000000001", "KSIMCAL000000002"};

}  // namespace

// Null means the ECU does not hold the PID. A built-in PID is padded with zeros or cut to its
// length: PID 0C holding only 1A answers 1A 00.
std::optional<Bytes> Ecu::pidValue(uint8_t pid) const {
  auto it = pids.find(pid);
  if (it == pids.end()) return std::nullopt;
  Bytes v = it->second;
  if (size_t n = BuiltInPidLength(pid)) v.resize(n, 0);
  return v;
}

// Mode 02 value of a PID: PID 02 is the DTC that stored the freeze frame.
std::optional<Bytes> Ecu::freezeFrameValue(uint8_t pid) const {
  // A value set for the freeze frame goes first, even for PID 02, and is returned without any
  // length adjustment.
  if (auto own = freezePids.find(pid); own != freezePids.end()) return own->second;
  if (pid != 0x02) return pidValue(pid);
  // Takes the first stored code and sends its upper two bytes: 0x030100 becomes 03 01. Without a
  // code the value is 00 00, meaning no freeze frame.
  uint32_t d = dtcs.empty() ? 0 : dtcs.front().first;
  return Bytes{uint8_t(d >> 16), uint8_t(d >> 8)};
}

// Support bitmap of one group, empty if the ECU does not have it. The highest bit stands for group
// + 1 and the lowest for the next group id. For mode 09, 50 40 00 01 names 02, 04, 0A and 20. Keep
// the bits in step with the ids answered in obdAnswer and j1850Answers.
Bytes Ecu::groupBitmap(uint8_t mode, uint8_t group) const {
  if (!IsGroup(group)) return {};
  if (j1850 && mode == 0x05) return group == 0 ? Bytes{0xE0, 0x00, 0x00, 0x00} : Bytes{};
  if (j1850 && mode == 0x06) return group == 0 ? Bytes{0xC0, 0x00, 0x00, 0x00} : Bytes{};
  if (mode == 0x06 || mode == 0x08)
    return group == 0 ? Bytes{0xC0, 0x00, 0x00, 0x01} : group == 0x20 ? Bytes{0x80, 0x00, 0x00, 0x00} : Bytes{};
  if (mode == 0x09)
    return group == 0 ? Bytes{0x50, 0x40, 0x00, 0x01} : group == 0x20 ? Bytes{0x80, 0x00, 0x00, 0x00} : Bytes{};
  return {};
}

// A CAN request of group ids: each group the ECU has, in request order, with its bitmap.
std::optional<Bytes> Ecu::groupsAnswer(const Bytes& req) const {
  uint8_t mode = req[0];
  // The mode byte and at most six ids; a longer request gets the negative code for a wrong length.
  if (req.size() > 7) return Neg(mode, 0x13);
  Bytes a{uint8_t(mode + 0x40)};
  for (size_t i = 1; i < req.size(); ++i) {
    Bytes bm = groupBitmap(mode, req[i]);
    if (bm.empty()) continue;
    a.push_back(req[i]);
    a.insert(a.end(), bm.begin(), bm.end());
  }
  // None of the groups exists here, so the ECU stays silent instead of sending a bare mode byte.
  if (a.size() == 1) return std::nullopt;
  return a;
}

// Null means no answer at all, as opposed to the negative responses built by Neg. The request must
// hold at least the mode byte.
std::optional<Bytes> Ecu::obdAnswer(const Bytes& req) {
  uint8_t mode = req[0];
  switch (mode) {
    case 0x01: {
      if (req.size() < 2 || req.size() > 7) return Neg(mode, 0x13);
      Bytes a{0x41};
      // Up to six PIDs in one request, answered in request order. Those the ECU lacks are left
      // out, and if none remains it stays silent.
      for (size_t i = 1; i < req.size(); ++i) {
        auto v = pidValue(req[i]);
        if (!v) continue;
        a.push_back(req[i]);
        a.insert(a.end(), v->begin(), v->end());
      }
      if (a.size() == 1) return std::nullopt;
      return a;
    }
    case 0x03:
    case 0x07:
    case 0x0A: {
      Bytes a{uint8_t(mode + 0x40)};
      // Modes 07 and 0A report a count of zero whatever is stored; only mode 03 lists the codes.
      if (mode != 0x03) {
        a.push_back(0);
        return a;
      }
      // A count and then two bytes per code: the single code 0x030100 gives 43 01 03 01.
      a.push_back(uint8_t(dtcs.size()));
      for (auto& [d, st] : dtcs) {
        a.push_back(uint8_t(d >> 16));
        a.push_back(uint8_t(d >> 8));
      }
      return a;
    }
    // Clearing also changes mode 02, where PID 02 falls back to 00 00 unless it has its own freeze
    // value.
    case 0x04: dtcs.clear(); return Bytes{0x44};
    case 0x02: {  // pairs of PID and frame number
      // The mode byte plus whole pairs makes an odd length, so 3, 5 and 7 bytes are accepted.
      if (req.size() % 2 == 0 || req.size() > 7) return Neg(mode, 0x13);
      Bytes a{0x42};
      for (size_t i = 1; i + 1 < req.size(); i += 2) {
        auto v = freezeFrameValue(req[i]);
        if (!v) continue;
        a.insert(a.end(), {req[i], req[i + 1]});
        a.insert(a.end(), v->begin(), v->end());
      }
      if (a.size() == 1) return std::nullopt;
      return a;
    }
    case 0x06: {
      if (req.size() < 2) return Neg(mode, 0x13);
      // Tested before the length, since a group request may carry several ids while a test request
      // has exactly one.
      if (IsGroup(req[1])) return groupsAnswer(req);
      if (req.size() != 2) return Neg(mode, 0x13);
      uint8_t mid = req[1];
      Bytes a{0x46};
      if (mid == 0x01 || mid == 0x21) {
        Bytes r = MonitorRecord(mid, 0x01);
        a.insert(a.end(), r.begin(), r.end());
      } else if (mid == 0x02) {
        for (uint8_t tid : {0x01, 0x02}) {
          Bytes r = MonitorRecord(mid, tid);
          a.insert(a.end(), r.begin(), r.end());
        }
      } else {
        return std::nullopt;
      }
      return a;
    }
    case 0x08: {
      if (req.size() < 2) return Neg(mode, 0x13);
      if (IsGroup(req[1])) return groupsAnswer(req);
      uint8_t tid = req[1];
      if (tid != 0x01 && tid != 0x02 && tid != 0x21) return Neg(mode, 0x12);
      // The five data bytes are zero whatever the request carried.
      return Bytes{0x48, tid, 0x00, 0x00, 0x00, 0x00, 0x00};
    }
    case 0x09: {
      if (req.size() < 2) return Neg(mode, 0x13);
      if (IsGroup(req[1])) return groupsAnswer(req);
      if (req.size() != 2) return Neg(mode, 0x13);
      switch (req[1]) {
        case 0x02: {
          Bytes a{0x49, 0x02, 0x01};
          Bytes v = Text(vin);
          // A VIN of another length is padded with zeros or cut, so the answer keeps its fixed 17
          // characters.
          v.resize(17, 0);
          a.insert(a.end(), v.begin(), v.end());
          return a;
        }
        case 0x04: {
          Bytes a{0x49, 0x04, 0x02};
          for (const char* id : kCalibrationIds) {
            Bytes v = Text(id);
            a.insert(a.end(), v.begin(), v.end());
          }
          return a;
        }
        case 0x0A: {
          Bytes a{0x49, 0x0A, 0x01};
          Bytes v = Text(name_ + "-EngineControl");
          // The suffix takes 14 of the 20 bytes, so a name longer than 6 characters loses the end
          // of the suffix.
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

// J1850 OBD: one frame per answer, several for the long ones (DTC lists, VIN, calibration ids).
std::vector<Bytes> Ecu::j1850Answers(const Bytes& req) {
  // An empty list means silence; this path sends no negative responses. Only the first id of a
  // request is answered, unlike on CAN.
  std::vector<Bytes> out;
  uint8_t mode = req[0];
  auto withBitmap = [&](Bytes head, uint8_t group) {
    Bytes bm = groupBitmap(mode, group);
    if (bm.empty()) return;
    head.insert(head.end(), bm.begin(), bm.end());
    out.push_back(head);
  };
  if (mode == 0x01 && req.size() >= 2) {
    if (auto v = pidValue(req[1])) {
      Bytes a{0x41, req[1]};
      a.insert(a.end(), v->begin(), v->end());
      out.push_back(a);
    }
  } else if (mode == 0x02 && req.size() >= 3) {
    if (auto v = freezeFrameValue(req[1])) {
      Bytes a{0x42, req[1], req[2]};
      a.insert(a.end(), v->begin(), v->end());
      out.push_back(a);
    }
  } else if (mode == 0x03 || mode == 0x07 || mode == 0x0A) {
    size_t n = mode == 0x03 ? dtcs.size() : 0;
    // Three codes per frame, rounded up, and at least one frame: 4 codes give 2 frames, the second
    // filled up with two zero pairs, and no codes give one frame of zeros.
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
  } else if (mode == 0x05 && req.size() >= 3) {  // TID, sensor
    uint8_t tid = req[1];
    if (IsGroup(tid)) withBitmap({0x45, tid, req[2]}, tid);
    else if (tid >= 0x01 && tid <= 0x03) out.push_back({0x45, tid, req[2], 0x80, 0x40});
  } else if (mode == 0x06 && req.size() >= 2) {
    uint8_t tid = req[1];
    if (IsGroup(tid)) withBitmap({0x46, tid, 0x00}, tid);
    else if (tid == 0x01 || tid == 0x02) out.push_back({0x46, tid, 0x11, 0x00, 0x64, 0x03, 0xE8});
  } else if (mode == 0x08 && req.size() >= 2) {  // TID and the five data bytes A..E
    uint8_t tid = req[1];
    if (IsGroup(tid)) withBitmap({0x48, tid, 0x00}, tid);
    else if (tid == 0x01 || tid == 0x02 || tid == 0x21) {
      Bytes a{0x48, tid};
      // Takes what follows the TID, at most five bytes, and fills the rest with zeros. A request
      // of only mode and TID gives five zeros.
      Bytes data(req.begin() + 2, req.begin() + long(std::min<size_t>(req.size(), 7)));
      data.resize(5, 0);
      a.insert(a.end(), data.begin(), data.end());
      out.push_back(a);
    }
  } else if (mode == 0x09 && req.size() >= 2) {
    uint8_t info = req[1];
    Bytes text;
    if (IsGroup(info)) withBitmap({0x49, info, 0x01}, info);
    else if (info == 0x02) {
      text = Bytes(3, 0);  // the VIN is sent as 20 bytes, the first three zero
      Bytes v = Text(vin);
      v.resize(17, 0);
      text.insert(text.end(), v.begin(), v.end());
    } else if (info == 0x04) {
      for (const char* id : kCalibrationIds) {
        Bytes v = Text(id);
        text.insert(text.end(), v.begin(), v.end());
      }
    }
    // Splits the text into numbered frames of four bytes, counted from 1: the 20 VIN bytes make 5
    // frames, the 32 calibration bytes 8. The length must be a multiple of 4, or the last copy
    // would run past the end. Text left empty adds no frame.
    for (size_t i = 0; i * 4 < text.size(); ++i) {
      Bytes a{0x49, info, uint8_t(i + 1)};
      a.insert(a.end(), text.begin() + long(i * 4), text.begin() + long(i * 4 + 4));
      out.push_back(a);
    }
  }
  return out;
}

}  // namespace ksim
