#include "Ecu.h"

#include <functional>

#include "Engine.h"

namespace ksim {
namespace {

constexpr uint64_t kMs = 1000;

bool NoSuppress(uint8_t sid) {
  return !(sid == 0x10 || sid == 0x11 || sid == 0x28 || sid == 0x3E || sid == 0x85 || sid == 0x31 || sid == 0x19 ||
           sid == 0x27 || sid == 0x2C || sid == 0x87 || sid == 0x83 || sid == 0x84 || sid == 0x86);
}

Bytes Neg(uint8_t sid, uint8_t nrc) { return {0x7F, sid, nrc}; }

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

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

Ecu::Ecu(Engine& e, std::string name, uint8_t ch) : e_(e), name_(std::move(name)), ch_(ch) {
  dtcs = {{0x030100, 0x2F}, {0x042000, 0x08}};
  pids = {{0x00, {0xBE, 0x1F, 0xA8, 0x13}},
          {0x20, {0x80, 0x00, 0x00, 0x01}},
          {0x40, {0x40, 0x00, 0x00, 0x00}},
          {0x01, {0x82, 0x07, 0x65, 0x04}},
          {0x03, {0x02, 0x00}},
          {0x04, {0x3F}},
          {0x05, {0x7B}},
          {0x06, {0x80}},
          {0x07, {0x81}},
          {0x0C, {0x1A, 0xF8}},
          {0x0D, {0x32}},
          {0x0E, {0x8C}},
          {0x0F, {0x46}},
          {0x10, {0x01, 0xF4}},
          {0x11, {0x26}},
          {0x13, {0x03}},
          {0x15, {0x5A, 0x80}},
          {0x1C, {0x01}},
          {0x1F, {0x02, 0x58}},
          {0x21, {0x00, 0x00}},
          {0x42, {0x36, 0xB0}}};
  dids[0xF18C] = Text("KSIM0001");
  dids[0xF187] = Text("KSIM-PART-01");
}

void Ecu::sendFrame(uint32_t id, Bytes data, bool pad) {
  if (pad && !j1850) data.resize(8, e_.cfg_.ecuPadding);
  DataFrame f;
  if (j1850) {
    f.idLen = 3;
    f.idBits = 24;
  } else {
    f.idLen = ext29_ ? 4 : 2;
    f.idBits = ext29_ ? 29 : 11;
  }
  f.id = id;
  f.mode = 0x00;
  f.data = std::move(data);
  Chan* c = e_.chan(ch_);
  if (c) e_.nodeTransmit(c->def.segment, f, this);
}

void Ecu::onFrame(const DataFrame& f) {
  if (silent || f.data.empty()) return;
  if (j1850) {
    if (f.idLen == 3 && f.id == j1850Req) {
      auto answers = j1850Answers(f.data);
      uint64_t at = p2Ms;
      for (auto& a : answers) {
        e_.addTimer(at * kMs, [this, a] { sendFrame(j1850Resp, a, false); });
        at += 5;
      }
    }
    return;
  }
  if ((f.idLen == 4) != ext29_) return;
  uint8_t pci = f.data[0] >> 4;
  bool fcForUs = f.id == tx_.tester || (ext29_ && e_.cfg_.fc29Swap11 && f.id == Swap11BitFields(tx_.id));
  if (pci == 3 && tx_.active && tx_.waitingFc && fcForUs) {
    if (f.data.size() < 3) return;
    uint8_t fs = f.data[0] & 0x0F;
    e_.cancelTimer(tx_.timer);
    if (fs == 0) {
      tx_.waitingFc = false;
      tx_.bsLeft = f.data[1];
      tx_.stmin = f.data[2] <= 0x7F ? f.data[2] : 1;
      e_.defer([this] { txStep(); });
    } else if (fs == 1) {
      tx_.timer = e_.addTimer(1000 * kMs, [this] { tx_ = Tx{}; });
    } else {
      tx_ = Tx{};
    }
    return;
  }
  uint32_t resp = 0, tester = 0;
  bool functionalReq = false;
  Bytes d = f.data;
  for (auto& a : physical)
    if (a.req == f.id) resp = a.resp, tester = a.req;
  if (!resp) {
    for (auto& [fid, idx] : functional) {
      if (fid != f.id || idx >= physical.size()) continue;
      if (fid == 0x101) {
        if (d[0] != functionalExtAddr) return;  // extended addressing: the first byte is the address
        d.erase(d.begin());
        if (d.empty()) return;
      }
      functionalReq = true;
      resp = physical[idx].resp;
      tester = physical[idx].req;
      break;
    }
  }
  if (!resp) return;
  pci = d[0] >> 4;
  if (pci == 0) {
    size_t len = d[0] & 0x0F;
    if (len == 0 || len + 1 > d.size()) return;
    request(Bytes(d.begin() + 1, d.begin() + 1 + len), resp, functionalReq, tester);
  } else if (pci == 1 && !functionalReq && d.size() >= 2) {
    rx_ = Rx{};
    rx_.active = true;
    rx_.reqId = f.id;
    rx_.respId = resp;
    rx_.len = (size_t(d[0] & 0x0F) << 8) | d[1];
    rx_.buf.assign(d.begin() + 2, d.end());
    if (!noFlowControl) e_.defer([this, resp] { sendFlowControl(resp, flowControlWaits); });
  } else if (pci == 2 && rx_.active && f.id == rx_.reqId) {
    if ((d[0] & 0x0F) != rx_.sn) {
      rx_ = Rx{};
      return;
    }
    rx_.sn = uint8_t((rx_.sn + 1) & 0x0F);
    rx_.buf.insert(rx_.buf.end(), d.begin() + 1, d.end());
    if (rx_.buf.size() >= rx_.len) {
      rx_.buf.resize(rx_.len);
      Bytes req = rx_.buf;
      rx_ = Rx{};
      request(req, resp, false, tester);
    }
  }
}

void Ecu::request(const Bytes& req, uint32_t respId, bool functionalReq, uint32_t testerId) {
  int pending = 0;
  curResp_ = respId;
  curTester_ = testerId;
  std::optional<Bytes> a = answer(req, functionalReq, pending);
  if (!a) return;
  uint64_t at = p2Ms + (functionalReq ? uint64_t(functionalIndex) * 10 : 0);
  uint32_t pendingMs = 100;
  for (auto& r : rules)
    if (r.pending) pendingMs = r.pendingMs;
  for (int i = 0; i < pending; ++i) {
    Bytes nr = Neg(req[0], 0x78);
    e_.addTimer(at * kMs, [this, nr, respId, testerId] { sendAnswer(nr, respId, testerId); });
    at += pendingMs;
  }
  Bytes ans = *a;
  e_.addTimer(at * kMs, [this, ans, respId, testerId] { sendAnswer(ans, respId, testerId); });
}

void Ecu::sendAnswer(const Bytes& a, uint32_t respId, uint32_t testerId) {
  if (silent) return;
  if (tx_.active) {
    if (queued_.size() < 16) queued_.push_back({a, {respId, testerId}});
    return;
  }
  if (a.size() <= 7) {
    Bytes fr{uint8_t(a.size())};
    fr.insert(fr.end(), a.begin(), a.end());
    sendFrame(respId, fr);
    return;
  }
  size_t n = std::min<size_t>(a.size(), 4095);
  tx_ = Tx{};
  tx_.active = true;
  tx_.id = respId;
  tx_.tester = testerId;
  tx_.payload.assign(a.begin(), a.begin() + n);
  Bytes fr{uint8_t(0x10 | (n >> 8)), uint8_t(n)};
  fr.insert(fr.end(), a.begin(), a.begin() + 6);
  tx_.off = 6;
  tx_.waitingFc = true;
  sentWrongSn_ = false;
  sendFrame(respId, fr);
  tx_.timer = e_.addTimer(1000 * kMs, [this] {
    tx_ = Tx{};
    e_.log("ECU " + name_ + ": no flow control, answer abandoned");
  });
}

void Ecu::txStep() {
  if (!tx_.active || tx_.waitingFc) return;
  size_t k = std::min<size_t>(7, tx_.payload.size() - tx_.off);
  uint8_t sn = tx_.sn;
  if (wrongSequence && !sentWrongSn_ && tx_.off > 6) {
    sn = uint8_t((sn + 1) & 0x0F);
    sentWrongSn_ = true;
  }
  Bytes fr{uint8_t(0x20 | sn)};
  fr.insert(fr.end(), tx_.payload.begin() + tx_.off, tx_.payload.begin() + tx_.off + k);
  tx_.off += k;
  tx_.sn = uint8_t((tx_.sn + 1) & 0x0F);
  sendFrame(tx_.id, fr);
  if (tx_.off >= tx_.payload.size()) {
    tx_ = Tx{};
    if (!queued_.empty()) {
      auto q = queued_.front();
      queued_.erase(queued_.begin());
      e_.defer([this, q] { sendAnswer(q.first, q.second.first, q.second.second); });
    }
    return;
  }
  if (tx_.bsLeft && --tx_.bsLeft == 0) {
    tx_.waitingFc = true;
    tx_.timer = e_.addTimer(1000 * kMs, [this] { tx_ = Tx{}; });
    return;
  }
  uint64_t gap = std::max<uint64_t>(tx_.stmin, cfGapMs);
  if (gap == 0) e_.defer([this] { txStep(); });
  else
    tx_.timer = e_.addTimer(gap * kMs, [this] {
      tx_.timer = 0;
      txStep();
    });
}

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

std::optional<Bytes> Ecu::answer(const Bytes& req, bool functionalReq, int& pending) {
  pending = 0;
  if (req.empty()) return std::nullopt;
  for (const EcuRule& r : rules) {
    if (r.pattern.size() != req.size()) continue;
    bool match = true;
    for (size_t i = 0; i < req.size() && match; ++i) match = r.wild[i] || r.pattern[i] == req[i];
    if (!match) continue;
    if (r.silent) return std::nullopt;
    Bytes a = r.answer;
    for (auto [pos, idx] : r.refs)
      if (pos < a.size() && idx < req.size()) a[pos] = req[idx];
    pending = r.pending;
    return a;
  }
  uint8_t sid = req[0];
  bool suppress = req.size() >= 2 && (req[1] & 0x80) && !NoSuppress(sid);
  std::optional<Bytes> a;
  auto positive = [&](Bytes b) -> std::optional<Bytes> {
    if (suppress) return std::nullopt;
    return b;
  };
  if (obd && (sid == 0x01 || sid == 0x02 || sid == 0x03 || sid == 0x06 || sid == 0x07 || sid == 0x08 || sid == 0x0A ||
              sid == 0x09 || (sid == 0x04 && req.size() == 1))) {
    return obdAnswer(req);
  }
  bool handled = false;
  std::optional<Bytes> extra = gmlanOrExtra(req, functionalReq, curResp_, curTester_, handled);
  if (handled) {
    if (extra && suppress && (*extra)[0] != 0x7F) return std::nullopt;
    return extra;
  }
  switch (sid) {
    case 0x10:
      if (req.size() == 2) {
        session = req[1] & 0x7F;
        a = positive({0x50, req[1], 0x00, 0x32, 0x01, 0xF4});
      } else if (req.size() == 1) a = Bytes{0x50};
      else a = Neg(sid, 0x13);
      break;
    case 0x11: a = req.size() == 2 ? positive({0x51, req[1]}) : Neg(sid, 0x13); break;
    case 0x14:
      if (req.size() != 4) a = Neg(sid, 0x13);
      else {
        dtcs.clear();
        a = Bytes{0x54};
      }
      break;
    case 0x19: {
      if (req.size() < 2) {
        a = Neg(sid, 0x13);
        break;
      }
      uint8_t rt = req[1] & 0x7F;
      // parameter bytes each report type carries
      static const int params[0x14] = {-1, 1, 1, 0, 4, 1, 4, 2, 2, 3, 0, 0, 0, 0, 0, 1, 4, 1, 1, 1};
      if (rt >= 0x14 || params[rt] < 0) {
        a = Neg(sid, 0x12);
        break;
      }
      if (req.size() != size_t(2 + params[rt])) {
        a = Neg(sid, 0x13);
        break;
      }
      auto dtcBytes = [](uint32_t d) { return Bytes{uint8_t(d >> 16), uint8_t(d >> 8), uint8_t(d)}; };
      Bytes b{0x59, req[1]};
      switch (rt) {
        case 0x01:
        case 0x07:
        case 0x11:
        case 0x12: {  // number of DTCs
          uint8_t mask = req.back();
          uint16_t cnt = 0;
          for (auto& [d, st] : dtcs) cnt += (st & mask) ? 1 : 0;
          b.insert(b.end(), {0xFF, 0x01, uint8_t(cnt >> 8), uint8_t(cnt)});
          break;
        }
        case 0x02:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x0E:
        case 0x0F:
        case 0x13: {  // DTC lists
          uint8_t mask = params[rt] == 1 ? req[2] : 0xFF;
          b.push_back(0xFF);
          bool onlyOne = rt >= 0x0B && rt <= 0x0E;
          for (auto& [d, st] : dtcs) {
            if (!(st & mask)) continue;
            Bytes x = dtcBytes(d);
            b.insert(b.end(), x.begin(), x.end());
            b.push_back(st);
            if (onlyOne) break;
          }
          break;
        }
        case 0x03:  // snapshot identification
          for (auto& [d, st] : dtcs) {
            Bytes x = dtcBytes(d);
            b.insert(b.end(), x.begin(), x.end());
            b.push_back(0x01);
          }
          break;
        case 0x04:
        case 0x06:
        case 0x10: {  // snapshot / extended data of one DTC
          uint32_t want = uint32_t(req[2]) << 16 | uint32_t(req[3]) << 8 | req[4];
          uint8_t status = 0;
          bool found = false;
          for (auto& [d, st] : dtcs)
            if (d == want) found = true, status = st;
          if (!found) {
            a = Neg(sid, 0x31);
            break;
          }
          b.insert(b.end(), {req[2], req[3], req[4], status, req[5]});
          if (rt == 0x04) b.insert(b.end(), {0x01, 0xF1, 0x86, session});
          break;
        }
        case 0x05: {
          if (dtcs.empty()) break;
          Bytes x = dtcBytes(dtcs.front().first);
          b.push_back(req[2]);
          b.insert(b.end(), x.begin(), x.end());
          b.insert(b.end(), {dtcs.front().second, 0x01, 0xF1, 0x86, session});
          break;
        }
        case 0x08: {  // by severity
          uint8_t mask = req[3];
          b.push_back(0xFF);
          for (auto& [d, st] : dtcs) {
            if (!(st & mask)) continue;
            Bytes x = dtcBytes(d);
            b.insert(b.end(), {0x20, 0x01});
            b.insert(b.end(), x.begin(), x.end());
            b.push_back(st);
          }
          break;
        }
        case 0x09: {
          uint32_t want = uint32_t(req[2]) << 16 | uint32_t(req[3]) << 8 | req[4];
          b.push_back(0xFF);
          for (auto& [d, st] : dtcs)
            if (d == want) {
              b.insert(b.end(), {0x20, 0x01, req[2], req[3], req[4], st});
            }
          break;
        }
        default: break;
      }
      if (!a) a = positive(b);
      break;
    }
    case 0x1A: {
      if (req.size() != 2) {
        a = Neg(sid, 0x13);
        break;
      }
      if (req[1] == 0x90) {
        Bytes b{0x5A, 0x90};
        Bytes v = Text(vin);
        b.insert(b.end(), v.begin(), v.end());
        a = b;
      } else if (auto it = dids.find(req[1]); it != dids.end()) {
        Bytes b{0x5A, req[1]};
        b.insert(b.end(), it->second.begin(), it->second.end());
        a = b;
      } else a = Neg(sid, 0x31);
      break;
    }
    case 0x20: a = Bytes{0x60}; break;
    case 0x22: {
      if (req.size() < 3 || (req.size() - 1) % 2) {
        a = Neg(sid, 0x13);
        break;
      }
      Bytes b{0x62};
      bool any = false;
      for (size_t i = 1; i + 1 < req.size(); i += 2) {
        uint16_t did = uint16_t((req[i] << 8) | req[i + 1]);
        Bytes v;
        if (did == 0xF190) v = Text(vin);
        else if (did == 0xF186) v = {session};
        else if (auto it = dids.find(did); it != dids.end()) v = it->second;
        else continue;
        any = true;
        b.push_back(req[i]);
        b.push_back(req[i + 1]);
        b.insert(b.end(), v.begin(), v.end());
      }
      a = any ? b : Neg(sid, 0x31);
      break;
    }
    case 0x27: {
      if (req.size() < 2) {
        a = Neg(sid, 0x13);
        break;
      }
      uint8_t lvl = req[1] & 0x7F;
      if (lvl & 1) {
        seedLevel = lvl;
        if (unlocked) a = Bytes{0x67, req[1], 0x00, 0x00};
        else a = Bytes{0x67, req[1], uint8_t(seed >> 8), uint8_t(seed)};
      } else {
        if (req.size() != 4) a = Neg(sid, 0x13);
        else if (seedLevel + 1 != lvl) a = Neg(sid, 0x24);
        else {
          uint16_t key = uint16_t((req[2] << 8) | req[3]);
          if (acceptAnyKey || key == uint16_t(seed ^ 0xFFFF)) {
            unlocked = true;
            a = Bytes{0x67, req[1]};
          } else a = Neg(sid, 0x35);
          seedLevel = 0;
        }
      }
      break;
    }
    case 0x28:
      if (req.size() == 1) a = Bytes{0x68};
      else a = req.size() >= 3 ? positive({0x68, req[1]}) : Neg(sid, 0x13);
      break;
    case 0x2E: {
      if (req.size() < 4) {
        a = Neg(sid, 0x13);
        break;
      }
      uint16_t did = uint16_t((req[1] << 8) | req[2]);
      dids[did] = Bytes(req.begin() + 3, req.end());
      a = Bytes{0x6E, req[1], req[2]};
      break;
    }
    case 0x31:
      if (req.size() < 4) a = Neg(sid, 0x13);
      else a = positive({0x71, req[1], req[2], req[3], 0x00});
      break;
    case 0x3E:
      if (req.size() == 1) a = functionalReq ? std::nullopt : std::optional<Bytes>(Bytes{0x7E});  // GMLAN form
      else a = req.size() == 2 ? positive({0x7E, req[1]}) : Neg(sid, 0x13);
      break;
    case 0x85: a = req.size() >= 2 ? positive({0xC5, req[1]}) : Neg(sid, 0x13); break;
    case 0x04: a = Bytes{0x44}; break;
    case 0xA2: a = Bytes{0xE2, 0x00}; break;
    case 0xA5:
      if (req.size() != 2) a = Neg(sid, 0x13);
      else if (req[1] == 0x03) a = std::nullopt;
      else a = Bytes{0xE5};
      break;
    default: a = Neg(sid, 0x11);
  }
  if (a && functionalReq && a->size() == 3 && (*a)[0] == 0x7F &&
      ((*a)[2] == 0x11 || (*a)[2] == 0x12 || (*a)[2] == 0x31))
    return std::nullopt;  // no negative answers of these kinds to functional requests
  return a;
}

void Ecu::sendFlowControl(uint32_t respId, int waitsLeft) {
  if (flowControlOverflow) {
    sendFrame(respId, {0x32, 0x00, 0x00});
    return;
  }
  if (waitsLeft > 0) {
    sendFrame(respId, {0x31, 0x00, 0x00});
    e_.addTimer(100 * kMs, [this, respId, waitsLeft] { sendFlowControl(respId, waitsLeft - 1); });
    return;
  }
  sendFrame(respId, {0x30, 0x00, 0x00});
}

void Ecu::sendUudt(const Bytes& data) {
  if (!uudt || silent) return;
  sendFrame(uudt, data);
}

// Services outside the common table: the ISO 14229 services the client sends less often and the
// GMLAN-only ones. Sets handled when the service is one of them.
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
      for (size_t i = 2; i < n; ++i) {
        uint8_t pid = req[i];
        if (auto it = periodic2A_.find(pid); it != periodic2A_.end()) e_.cancelTimer(it->second);
        auto tick = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> wt = tick;
        *tick = [this, pid, ms, respId, testerId, wt] {
          Bytes a;
          if (periodicFormat == 1) a.push_back(0x6A);
          a.push_back(pid);
          a.insert(a.end(), {uint8_t(pid), 0x11, 0x22, 0x33});
          sendAnswer(a, respId, testerId);
          if (auto t = wt.lock()) periodic2A_[pid] = e_.addTimer(uint64_t(ms) * kMs, [t] { (*t)(); });
        };
        periodic2A_[pid] = e_.addTimer(uint64_t(ms) * kMs, [tick] { (*tick)(); });
      }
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
    case 0xA9: {  // GMLAN read DTC by status: UUDT frames, then the end marker
      if (n < 3) return Neg(sid, 0x13);
      uint8_t sub = req[1], mask = req[2];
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

void CreateDefaultEcus(Engine& e, std::vector<std::unique_ptr<Ecu>>& out) {
  auto isBus = [&](uint8_t ch, uint8_t bus) {
    Chan* c = e.chan(ch);
    return c && c->def.bus == bus;
  };
  // 11-bit ECUs on the diagnostic channel's bus.
  uint8_t diag = 0;
  for (auto& [n, c] : e.chans_)
    if (c.isCan() && !diag) diag = n;
  if (diag) {
    auto ecm = std::make_unique<Ecu>(e, "ECM", diag);
    ecm->physical = {{0x243, 0x643}, {0x7E0, 0x7E8}};
    ecm->functional = {{0x101, 0}, {0x7DF, 1}};
    ecm->uudt = 0x543;
    auto tcm = std::make_unique<Ecu>(e, "TCM", diag);
    tcm->physical = {{0x244, 0x644}, {0x7E1, 0x7E9}};
    tcm->functional = {{0x101, 0}, {0x7DF, 1}};
    tcm->uudt = 0x544;
    tcm->functionalIndex = 1;
    tcm->vin = "1KSIM000000000002";
    tcm->dtcs = {{0x070000, 0x08}};
    out.push_back(std::move(ecm));
    out.push_back(std::move(tcm));
  }
  if (isBus(3, 2)) {
    auto ecm = std::make_unique<Ecu>(e, "ECM29", 3);
    ecm->setExt29(true);
    ecm->physical = {{0x18DA10F1, 0x18DAF110}};
    ecm->functional = {{0x18DB33F1, 0}};
    auto tcm = std::make_unique<Ecu>(e, "TCM29", 3);
    tcm->setExt29(true);
    tcm->physical = {{0x18DA18F1, 0x18DAF118}};
    tcm->functional = {{0x18DB33F1, 0}};
    tcm->functionalIndex = 1;
    out.push_back(std::move(ecm));
    out.push_back(std::move(tcm));
  }
  if (isBus(8, 3)) {
    auto v = std::make_unique<Ecu>(e, "ECMV", 8);
    v->j1850 = true;
    v->j1850Req = 0x686AF1;
    v->j1850Resp = 0x486B10;
    out.push_back(std::move(v));
  }
  if (isBus(9, 3)) {
    auto p = std::make_unique<Ecu>(e, "ECMP", 9);
    p->j1850 = true;
    p->j1850Req = 0x616AF1;
    p->j1850Resp = 0x416B10;
    out.push_back(std::move(p));
  }
}

}  // namespace ksim
