// Services outside the common table: the ISO 14229 services the client sends
// less often, periodic answers and the GMLAN-only services.
#include <functional>
#include <memory>

#include "Ecu.h"
#include "EcuText.h"
#include "Engine.h"

namespace ksim {

// The message of a periodic identifier: [6A] id, then its scripted bytes with the counter filled in
// (default: id 11 22 33).
Bytes Ecu::periodicMessage(uint8_t pid) {
  Bytes a;
  if (periodicFormat == 1) a.push_back(0x6A);
  a.push_back(pid);
  uint8_t count = periodicCount_[pid]++;
  auto it = periodicData.find(pid);
  if (it == periodicData.end()) {
    a.insert(a.end(), {pid, 0x11, 0x22, 0x33});
    return a;
  }
  size_t at = a.size();
  a.insert(a.end(), it->second.bytes.begin(), it->second.bytes.end());
  for (size_t pos : it->second.counters) a[at + pos] = count;
  return a;
}

// Starts (or restarts) the messages of one periodic identifier every ms; the counter starts at 0.
void Ecu::startPeriodic(uint8_t pid, uint32_t ms, uint32_t respId, uint32_t testerId) {
  if (auto it = periodic2A_.find(pid); it != periodic2A_.end()) e_.cancelTimer(it->second);
  periodicCount_[pid] = 0;
  auto tick = std::make_shared<std::function<void()>>();
  std::weak_ptr<std::function<void()>> wt = tick;
  *tick = [this, pid, ms, respId, testerId, wt] {
    sendAnswer(periodicMessage(pid), respId, testerId);
    if (auto t = wt.lock()) periodic2A_[pid] = e_.addTimer(uint64_t(ms) * kMs, [t] { (*t)(); });
  };
  periodic2A_[pid] = e_.addTimer(uint64_t(ms) * kMs, [tick] { (*tick)(); });
}

// Answers the services of this file; sets handled when the service is one of them.
std::optional<Bytes> Ecu::gmlanOrExtra(const Bytes& req, bool functionalReq, uint32_t respId, uint32_t testerId,
                                       bool& handled) {
  handled = true;
  uint8_t sid = req[0];
  size_t n = req.size();
  switch (sid) {
    case 0x12:  // GMLAN read failure record
      if (n >= 2 && req[1] == 0x01) {
        Bytes a{0x52, 0x01, uint8_t(dtcs.size())};
        for (auto& [d, st] : dtcs) a.insert(a.end(), {uint8_t(d >> 16), uint8_t(d >> 8)});
        return a;
      }
      if (n >= 2 && req[1] == 0x02) {
        Bytes a{0x52, 0x02};
        a.insert(a.end(), req.begin() + 2, req.end());
        a.insert(a.end(), {0x00, 0x11, 0x22});
        return a;
      }
      return Neg(sid, 0x12);
    case 0x23: {
      if (n < 3) return Neg(sid, 0x13);
      uint8_t alfid = req[1];
      size_t al = alfid & 0x0F, sl = alfid >> 4;
      uint32_t addr = 0, size = 0;
      Bytes a{0x63};
      if (al && sl && n == 2 + al + sl) {  // ISO 14229: address and size lengths in the format byte
        for (size_t i = 0; i < al; ++i) addr = (addr << 8) | req[2 + i];
        for (size_t i = 0; i < sl; ++i) size = (size << 8) | req[2 + al + i];
      } else {  // GMLAN: address bytes, then a 2-byte size; the answer repeats the address
        for (size_t i = 1; i + 2 < n; ++i) addr = (addr << 8) | req[i];
        size = uint32_t(req[n - 2] << 8 | req[n - 1]);
        a.insert(a.end(), req.begin() + 1, req.end() - 2);
      }
      if (size == 0 || size > 4000) return Neg(sid, 0x31);
      for (uint32_t i = 0; i < size; ++i) a.push_back(uint8_t(addr + i));
      return a;
    }
    case 0x24:
      if (n != 3) return Neg(sid, 0x13);
      return Bytes{0x64, req[1], req[2], 0x01, 0x02};
    case 0x2A: {
      if (n < 2) return Neg(sid, 0x13);
      uint8_t mode = req[1];
      if (mode == 0x04) {
        for (size_t i = 2; i < n; ++i)
          if (auto it = periodic2A_.find(req[i]); it != periodic2A_.end())
            e_.cancelTimer(it->second), periodic2A_.erase(it);
        if (n == 2)
          for (auto& [pid, t] : periodic2A_) e_.cancelTimer(t);
        if (n == 2) periodic2A_.clear();
        return Bytes{0x6A};
      }
      uint32_t ms = mode == 0x01 ? 1000 : mode == 0x02 ? 200 : mode == 0x03 ? 50 : 0;
      if (!ms || n < 3) return Neg(sid, 0x31);
      for (size_t i = 2; i < n; ++i) startPeriodic(req[i], ms, respId, testerId);
      return Bytes{0x6A};
    }
    case 0x2C:
      if (n >= 2 && (req[1] & 0x7F) >= 1 && (req[1] & 0x7F) <= 3) {
        if (n < 4 && (req[1] & 0x7F) != 3) return Neg(sid, 0x13);
        Bytes a{0x6C, req[1]};
        if (n >= 4) a.insert(a.end(), {req[2], req[3]});
        return a;
      }
      if (n < 2) return Neg(sid, 0x13);
      return Bytes{0x6C, req[1]};  // GMLAN dynamically defined message
    case 0x2D:
      if (n < 4) return Neg(sid, 0x13);
      return Bytes{0x6D, req[1], req[2]};
    case 0x2F:
      if (n < 4) return Neg(sid, 0x13);
      return Bytes{0x6F, req[1], req[2], req[3], 0x00};
    case 0x34:
    case 0x35:
      if (n < 2) return Neg(sid, 0x13);
      return Bytes{uint8_t(sid + 0x40), 0x20, 0x0F, 0xFF};
    case 0x36:
      if (n < 2) return Neg(sid, 0x13);
      return Bytes{0x76, req[1]};
    case 0x37: return Bytes{0x77};
    case 0x3B:
      if (n < 3) return Neg(sid, 0x13);
      dids[req[1]] = Bytes(req.begin() + 2, req.end());
      return Bytes{0x7B, req[1]};
    case 0x3D:
      if (n < 4) return Neg(sid, 0x13);
      {
        size_t al = req[1] & 0x0F, sl = req[1] >> 4;
        if (n < 2 + al + sl) return Neg(sid, 0x13);
        Bytes a{0x7D};
        a.insert(a.end(), req.begin() + 1, req.begin() + 2 + al + sl);
        return a;
      }
    case 0x83:
    case 0x84:
    case 0x87: {
      if (n < 2) return Neg(sid, 0x13);
      Bytes a{uint8_t(sid + 0x40)};
      a.insert(a.end(), req.begin() + 1, sid == 0x87 ? req.begin() + 2 : req.end());
      return a;
    }
    case 0x86: {
      if (n < 3) return Neg(sid, 0x13);
      uint8_t evt = req[1] & 0x7F, win = req[2];
      e_.cancelTimer(roeTimer_);
      if (evt == 0x00 || evt == 0x06) return Bytes{0xC6, req[1], 0x00, win};  // stop / clear
      Bytes svc;
      for (size_t i = 3; i < n; ++i) svc.push_back(req[i]);
      // The service to respond to is the tail of the request; its answer repeats every 2 s while the window is open.
      size_t skip = svc.size() >= 3 ? svc.size() - 3 : 0;
      Bytes inner(svc.begin() + long(skip), svc.end());
      uint32_t windows = win ? win : 10;
      auto left = std::make_shared<uint32_t>(windows / 2 + 1);
      auto tick = std::make_shared<std::function<void()>>();
      std::weak_ptr<std::function<void()>> wt = tick;
      *tick = [this, inner, respId, testerId, left, wt] {
        int pend = 0;
        if (!inner.empty())
          if (auto a = answer(inner, false, pend)) sendAnswer(*a, respId, testerId);
        if (--*left == 0) return;
        if (auto t = wt.lock()) roeTimer_ = e_.addTimer(2000 * kMs, [t] { (*t)(); });
      };
      roeTimer_ = e_.addTimer(2000 * kMs, [tick] { (*tick)(); });
      return Bytes{0xC6, req[1], 0x00, win};
    }
    case 0xA9: {  // GMLAN read DTC by status: UUDT frames
      if (n < 3) return Neg(sid, 0x13);
      uint8_t sub = req[1];
      if (sub == 0x80) {  // one DTC, HH LL FT: its status when the ECU holds it, no end marker
        if (n != 5) return Neg(sid, 0x13);
        uint32_t want = uint32_t(req[2]) << 16 | uint32_t(req[3]) << 8 | req[4];
        for (auto& [d, st] : dtcs)
          if (d == want) {
            Bytes f{sub, req[2], req[3], req[4], st};
            e_.addTimer(0, [this, f] { sendUudt(f); });
            break;
          }
        return std::nullopt;
      }
      uint8_t mask = req[2];  // by status mask: the matching DTCs, then the end marker
      uint64_t at = 0;
      for (auto& [d, st] : dtcs) {
        if (!(st & mask)) continue;
        Bytes f{sub, uint8_t(d >> 16), uint8_t(d >> 8), uint8_t(d), st};
        e_.addTimer(at * kMs, [this, f] { sendUudt(f); });
        at += 1;
      }
      e_.addTimer(at * kMs, [this, sub] { sendUudt({sub, 0x00, 0x00, 0x00}); });
      return std::nullopt;
    }
    case 0xAA: {  // GMLAN read data by packet identifier: UUDT frames `DPID + 7 bytes`
      if (functionalReq) return std::nullopt;
      if (n < 2) return Neg(sid, 0x13);
      uint8_t mode = req[1];
      if (mode == 0x00) {
        for (auto& [d, t] : periodicAA_) e_.cancelTimer(t);
        periodicAA_.clear();
        return std::nullopt;
      }
      uint32_t ms = mode == 0x02 ? 1000 : mode == 0x03 ? 200 : mode == 0x04 ? 25 : 0;
      if (mode != 0x01 && !ms) return Neg(sid, 0x31);
      for (size_t i = 2; i < n; ++i) {
        uint8_t dpid = req[i];
        Bytes f{dpid, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
        if (mode == 0x01) {
          e_.addTimer(0, [this, f] { sendUudt(f); });
          continue;
        }
        if (auto it = periodicAA_.find(dpid); it != periodicAA_.end()) e_.cancelTimer(it->second);
        auto tick = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> wt = tick;
        *tick = [this, f, dpid, ms, wt] {
          sendUudt(f);
          if (auto t = wt.lock()) periodicAA_[dpid] = e_.addTimer(uint64_t(ms) * kMs, [t] { (*t)(); });
        };
        periodicAA_[dpid] = e_.addTimer(uint64_t(ms) * kMs, [tick] { (*tick)(); });
      }
      return std::nullopt;
    }
    case 0xAE:
      if (n < 2) return Neg(sid, 0x13);
      return Bytes{0xEE, req[1]};
    default: handled = false; return std::nullopt;
  }
}

}  // namespace ksim
