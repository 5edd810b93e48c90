// A simulated ECU on a virtual bus: its own ISO-TP peer on CAN (or plain
// frames on J1850); the answers come from the service files.
#include "Ecu.h"

#include "EcuText.h"
#include "Engine.h"

namespace ksim {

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
      std::vector<Bytes> answers;
      if (const EcuRule* r = ruleFor(f.data)) {  // scripted: one frame per `;` part, 7F answers as they are
        if (r->silent) return;
        Bytes a = ruleAnswer(*r, f.data);
        size_t from = 0;
        for (size_t to : r->frameStarts) {
          answers.emplace_back(a.begin() + long(from), a.begin() + long(to));
          from = to;
        }
        answers.emplace_back(a.begin() + long(from), a.end());
      } else {
        answers = j1850Answers(f.data);
      }
      // ECUs answering the same header follow each other 10 ms apart, frames of one answer 5 ms apart.
      uint64_t at = p2Ms + uint64_t(functionalIndex) * 10;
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
    } else if (fcBlockSize != 0 && --rx_.blockLeft == 0) {
      // The block is over: the sender waits for the next flow control.
      e_.defer([this, resp] { sendFlowControl(resp, waitsEachBlock ? flowControlWaits : 0); });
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
  if (ans.empty()) return;  // the ECU stays silent after its pendings
  e_.addTimer(at * kMs, [this, ans, respId, testerId] { sendAnswer(ans, respId, testerId); });
}

void Ecu::sendAnswer(const Bytes& a, uint32_t respId, uint32_t testerId) {
  if (silent) return;
  if (tx_.active) {
    if (queued_.size() < 16) queued_.push_back({a, {respId, testerId}});
    return;
  }
  if (a.size() <= 7 && badFirstFrame) {
    Bytes ff{0x10, uint8_t(a.size())};
    ff.insert(ff.end(), a.begin(), a.begin() + long(std::min<size_t>(6, a.size())));
    sendFrame(respId, ff);
  }
  if (a.size() <= 7 && !segmentAll) {
    Bytes fr{uint8_t(a.size())};
    fr.insert(fr.end(), a.begin(), a.end());
    sendFrame(respId, fr);
    return;
  }
  tx_ = Tx{};
  tx_.active = true;
  tx_.id = respId;
  tx_.tester = testerId;
  tx_.payload = a;
  Bytes fr;
  const size_t announced = a.size() + overstate;
  if (announced <= 4095) {
    fr = {uint8_t(0x10 | (announced >> 8)), uint8_t(announced)};
  } else {  // the escape form: a 12-bit length of 0, then the 32-bit length
    uint32_t n = uint32_t(announced);
    fr = {0x10, 0x00, uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
  }
  tx_.off = std::min(8 - fr.size(), a.size());
  fr.insert(fr.end(), a.begin(), a.begin() + long(tx_.off));
  tx_.waitingFc = true;
  sentWrongSn_ = false;
  cfIndex_ = 0;
  sendFrame(respId, fr);
  tx_.timer = e_.addTimer(1000 * kMs, [this] {
    tx_ = Tx{};
    e_.log("ECU " + name_ + ": no flow control, answer abandoned");
    // The answers that waited behind it go out now.
    if (!queued_.empty()) {
      auto q = queued_.front();
      queued_.erase(queued_.begin());
      e_.defer([this, q] { sendAnswer(q.first, q.second.first, q.second.second); });
    }
  });
}

void Ecu::txStep() {
  if (!tx_.active || tx_.waitingFc) return;
  if (tx_.off >= tx_.payload.size()) {  // a first frame that held the whole answer (segmentAll)
    tx_ = Tx{};
    return;
  }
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
  ++cfIndex_;
  const bool last = tx_.off >= tx_.payload.size();
  if (dropCf != cfIndex_ && !(dropCf == -1 && last)) sendFrame(tx_.id, fr);
  if (repeatFirstCf && cfIndex_ == 1) sendFrame(tx_.id, fr);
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

void Ecu::sendFlowControl(uint32_t respId, int waitsLeft) {
  if (flowControlOverflow) {
    sendFrame(respId, {0x32, 0x00, 0x00});
    return;
  }
  if (flowStatus != 0) {
    sendFrame(respId, {flowStatus, 0x00, 0x00});
    return;
  }
  if (waitsLeft > 0) {
    sendFrame(respId, {0x31, 0x00, 0x00});
    e_.addTimer(100 * kMs, [this, respId, waitsLeft] { sendFlowControl(respId, waitsLeft - 1); });
    return;
  }
  rx_.blockLeft = fcBlockSize;
  sendFrame(respId, {0x30, fcBlockSize, fcStmin});
}

void Ecu::sendUudt(const Bytes& data) {
  if (!uudt || silent) return;
  sendFrame(uudt, data);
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
