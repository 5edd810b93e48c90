// The device's USDT service: registration, ISO 15765-2 segmentation of the
// client's diagnostic messages, flow control for multi-frame answers and the
// service's error events.
#include "Engine.h"

namespace ksim {
namespace {

constexpr uint64_t kNbsUs = 1000000;  // wait for a flow control
constexpr uint64_t kNcrUs = 1000000;  // wait for the next consecutive frame
constexpr size_t kMaxQueued = 64;

// The channel sits above the 32-bit id, so the same id on two channels gets two entries: channel 1
// with id 0x7E8 gives 0x1000007E8.
uint64_t Key(uint8_t ch, uint32_t id) { return (uint64_t(ch) << 32) | id; }

// Request ids that address several ECUs at once. No single receiver could steer a multi-frame
// transfer, so usdtTransmit holds messages to these ids to one frame.
bool IsFunctional(uint32_t id) { return id == 0x7DF || id == 0x101 || id == 0x18DB33F1; }

// Converts a flow control's separation time to microseconds: 0x14 gives 20000 (20 ms) and 0xF3
// gives 300. Reserved values fall back to 127 ms, the longest time the byte can express.
uint64_t StminUs(uint8_t st) {
  if (st <= 0x7F) return uint64_t(st) * 1000;
  if (st >= 0xF1 && st <= 0xF9) return uint64_t(st - 0xF0) * 100;
  return 127000;
}

// Exchanges the target and source address bytes, so 0x18DA10F1 becomes 0x18DAF110. Applying it
// twice restores the id, which lets it map request to response and back.
uint32_t Swap29(uint32_t id) { return (id & 0xFFFF0000) | ((id & 0xFF) << 8) | ((id >> 8) & 0xFF); }

}  // namespace

// Returns a status: 0 on success, 4 for a malformed request, 5 for an unknown channel. The payload
// is action, two options and an id count, then the ids, then an optional block of four more 32-bit
// values.
uint32_t Engine::usdtRegister(Conn& c, const FrameHeader& h, const Bytes& p) {
  if (p.size() < 4) return 4;
  UsdtReg r;
  r.conn = c.serial;
  r.action = p[0];
  r.opt1 = p[1];
  r.opt2 = p[2];
  size_t count = p[3];
  size_t base = 4 + 4 * count;
  // With two ids the base is 12 bytes, so 12 or 28 bytes are accepted, but action 5 may not carry
  // the extra block. The check also keeps the Get32 calls below within the payload.
  if (p.size() != base && !(p.size() == base + 16 && r.action != 5)) return 4;
  if (!chan(h.dstCh)) return 5;
  for (size_t i = 0; i < count; ++i) r.ids.push_back(Get32(p, 4 + 4 * i));
  if (p.size() == base + 16) {
    r.ex = true;
    r.bs = Get32(p, base);
    r.reqId = Get32(p, base + 4);
    r.respId = Get32(p, base + 8);
    r.uudtId = Get32(p, base + 12);
  }
  // Unregistering succeeds even if the channel had no registration. Messages already queued on the
  // channel stay queued.
  if (r.action == 0) {
    usdt_.erase(h.dstCh);
    log("USDT unregistered on ch " + std::to_string(h.dstCh));
    return 0;
  }
  if (r.action != 1 && r.action != 5) return 4;
  // A channel holds one registration; a later one replaces it, whichever connection sent it.
  usdt_[h.dstCh] = r;
  log("USDT registered on ch " + std::to_string(h.dstCh));
  return 0;
}

// Padding option 2 fills the frame to eight bytes with 0xFF and option 0 with zeros; other values
// leave the length as it is. Callers pass at most eight bytes, so the resize never cuts data off.
void Engine::usdtSendFrame(uint8_t ch, uint32_t conn, uint32_t id, bool ext29, Bytes data, uint8_t padOpt) {
  if (padOpt == 2) data.resize(8, 0xFF);
  else if (padOpt == 0) data.resize(8, 0x00);
  DataFrame f;
  f.idLen = ext29 ? 4 : 2;
  f.idBits = ext29 ? 29 : 11;
  f.id = id;
  // usdtOnRx skips frames with this bit, so the service does not take its own frames for ECU
  // answers.
  f.mode = 0x80;
  f.data = std::move(data);
  (void)conn;
  transmit(ch, f, 0, true);
}

void Engine::usdtError(uint8_t ch, uint32_t conn, uint8_t kind, uint32_t id) {
  if (usdtErrorsSilent_) {
    log("USDT: error event left out (usdt errors silent)");
    return;
  }
  if (usdtErrorDelayMs_ != 0) {
    // The delayed event keeps the connection's serial instead of a pointer, so usdtErrorNow looks
    // the connection up again when the timer fires.
    addTimer(uint64_t(usdtErrorDelayMs_) * 1000, [this, ch, conn, kind, id] { usdtErrorNow(ch, conn, kind, id); });
    return;
  }
  usdtErrorNow(ch, conn, kind, id);
}

// The event data is the kind, three zero bytes and the id: kind 3 for id 0x7E0 gives 03 00 00 00
// 00 00 07 E0. Serial 0 broadcasts the event, while a serial whose connection is gone, closed or
// not configured sends nothing.
void Engine::usdtErrorNow(uint8_t ch, uint32_t conn, uint8_t kind, uint32_t id) {
  Bytes d{kind, 0, 0, 0};
  Put32(d, id);
  Conn* c = conn ? this->conn(conn) : nullptr;
  if (c && c->open && c->configured) sendEventTo(*c, kAddrUsdt, ch, 0x40, d);
  else if (!conn) broadcastEvent(kAddrUsdt, ch, 0x40, d);
}

// Checks a client message, works out its addressing and queues it on its channel. Each refusal is
// reported to the sender as an error of kind 3.
void Engine::usdtTransmit(Conn& c, const FrameHeader& h, const DataFrame& f) {
  uint8_t ch = h.dstCh;
  UsdtTx t;
  t.conn = c.serial;
  t.ch = ch;
  t.id = f.id;
  t.ext29 = f.idLen == 4;
  auto reg = usdt_.find(ch);
  if (reg == usdt_.end() && cfg_.strictUsdt) {
    log("USDT: data on a channel without registration, dropped");
    usdtError(ch, c.serial, 3, f.id);
    return;
  }
  // An 11-bit id listed in the registration uses extended addressing: the first data byte is the
  // address and the rest is the payload. FE 01 3E becomes address FE with payload 01 3E.
  if (reg != usdt_.end() && !t.ext29 && reg->second.action != 5) {
    for (uint32_t x : reg->second.ids)
      if (x == f.id) t.extAddr = true;
  }
  if (t.extAddr && !f.data.empty()) {
    t.addr = f.data[0];
    t.payload.assign(f.data.begin() + 1, f.data.end());
  } else {
    // An empty message has no address byte to take, so it goes out with normal addressing.
    t.extAddr = false;
    t.payload = f.data;
  }
  bool functional = IsFunctional(f.id) || t.extAddr;
  // The address byte takes one place in the frame, which leaves six payload bytes instead of seven
  // beside the length byte.
  if (functional && t.payload.size() > (t.extAddr ? 6u : 7u)) {
    log("USDT: functional message too long for a single frame, dropped");
    usdtError(ch, c.serial, 3, f.id);
    return;
  }
  auto& q = usdtTx_[ch];
  if (q.size() >= kMaxQueued) {
    log("USDT: transmit queue full, message dropped");
    usdtError(ch, c.serial, 3, f.id);
    return;
  }
  // Recorded before usdtStep can send anything, because usdtOnRx matches answers against this id
  // and reports their errors to this connection.
  usdtLastReq_[ch] = f.id;
  usdtLastConn_[ch] = c.serial;
  q.push_back(std::move(t));
  // Size 1 means nothing was in progress. Otherwise usdtFinish starts this message once those
  // ahead of it are done.
  if (q.size() == 1) usdtStep(ch);
}

// Drops the front message, whether sent or given up, and schedules the next one. The next step
// goes through defer because usdtStep itself calls this function.
void Engine::usdtFinish(uint8_t ch) {
  auto& q = usdtTx_[ch];
  if (q.empty()) return;
  cancelTimer(q.front().timer);
  q.pop_front();
  if (!q.empty()) defer([this, ch] { usdtStep(ch); });
}

// Sends one frame of the front message and arranges what triggers the next. A 20-byte payload goes
// out as 10 14 with 6 bytes, then, after a flow control, 21 and 22 with 7 bytes each.
void Engine::usdtStep(uint8_t ch) {
  auto& q = usdtTx_[ch];
  if (q.empty()) return;
  UsdtTx& t = q.front();
  if (t.waitingFc) return;
  // Without a registration the value 4 matches neither padding option, so frames keep their
  // natural length.
  uint8_t pad = 4;
  if (auto r = usdt_.find(ch); r != usdt_.end()) pad = r->second.opt1;
  size_t n = t.payload.size();
  Bytes fr;
  // One CAN frame. Reserved up front, or g++ 12 at -O3 reports the inserts below as copies out of bounds.
  fr.reserve(8);
  if (t.extAddr) fr.push_back(t.addr);
  if (t.off == 0) {
    size_t cap = t.extAddr ? 6 : 7;
    if (n <= cap) {
      fr.push_back(uint8_t(n));
      fr.insert(fr.end(), t.payload.begin(), t.payload.end());
      usdtSendFrame(ch, t.conn, t.id, t.ext29, fr, pad);
      usdtFinish(ch);
      return;
    }
    size_t first = t.extAddr ? 5 : 6;
    // The length is split over 12 bits: 300 bytes, 0x12C, gives 11 2C.
    fr.push_back(uint8_t(0x10 | ((n >> 8) & 0x0F)));
    fr.push_back(uint8_t(n));
    fr.insert(fr.end(), t.payload.begin(), t.payload.begin() + first);
    // The state is advanced before the send, and id and connection are copied, since the queue may
    // have changed by the time usdtSendFrame returns. The check after the send relies on this.
    t.off = first;
    t.sn = 1;
    t.waitingFc = true;
    uint32_t id = t.id;
    uint32_t conn = t.conn;
    usdtSendFrame(ch, t.conn, t.id, t.ext29, fr, pad);
    if (!q.empty() && q.front().waitingFc && q.front().id == id)
      q.front().timer = addTimer(kNbsUs, [this, ch, conn, id] {
        auto& qq = usdtTx_[ch];
        if (qq.empty()) return;
        // This timer has already fired; clearing its handle keeps usdtFinish from cancelling a
        // spent one.
        qq.front().timer = 0;
        usdtError(ch, conn, 3, id);
        usdtFinish(ch);
      });
    return;
  }
  size_t cap = t.extAddr ? 6 : 7;
  size_t k = std::min(cap, n - t.off);
  fr.push_back(uint8_t(0x20 | (t.sn & 0x0F)));
  fr.insert(fr.end(), t.payload.begin() + t.off, t.payload.begin() + t.off + k);
  t.off += k;
  t.sn = uint8_t((t.sn + 1) & 0x0F);
  bool done = t.off >= n;
  // A block size of 0 sets no limit. With a block size of 2 the count goes 2, 1, 0 and the second
  // frame stops to wait for a flow control; the last frame of a message never waits.
  bool block = !done && t.bsLeft && --t.bsLeft == 0;
  uint32_t id = t.id, conn = t.conn;
  uint8_t st = t.stmin;
  if (block) t.waitingFc = true;
  usdtSendFrame(ch, t.conn, t.id, t.ext29, fr, pad);
  // The front message may have been removed during the send, so t must not be used from here on.
  if (q.empty() || q.front().id != id) return;
  if (done) {
    usdtFinish(ch);
  } else if (block) {
    q.front().timer = addTimer(kNbsUs, [this, ch, conn, id] {
      auto& qq = usdtTx_[ch];
      if (qq.empty()) return;
      qq.front().timer = 0;
      usdtError(ch, conn, 3, id);
      usdtFinish(ch);
    });
  } else if (st == 0) {
    defer([this, ch] { usdtStep(ch); });
  } else {
    q.front().timer = addTimer(StminUs(st), [this, ch] {
      auto& qq = usdtTx_[ch];
      if (!qq.empty()) qq.front().timer = 0;
      usdtStep(ch);
    });
  }
}

// An id pair from the registration is tried first, then the fixed ranges: 0x7E0 is answered by
// 0x7E8 and 0x241 by 0x641. Functional requests accept a whole range of responders.
bool Engine::usdtIsResponse(uint8_t ch, uint32_t req, uint32_t resp) const {
  if (auto r = usdt_.find(ch); r != usdt_.end() && r->second.ex && r->second.reqId == req && r->second.respId == resp)
    return true;
  if (req >= 0x7E0 && req <= 0x7E7) return resp == req + 8;
  if (req >= 0x240 && req <= 0x25F) return resp == req + 0x400;
  if (req == 0x7DF) return resp >= 0x7E8 && resp <= 0x7EF;
  if (req == 0x101) return (resp >= 0x640 && resp <= 0x65F) || (resp >= 0x7E8 && resp <= 0x7EF);
  if (req == 0x18DB33F1) return (resp & 0xFFFFFF00) == 0x18DAF100;
  if ((req & 0xFFFF0000) == 0x18DA0000) return resp == Swap29(req);
  return false;
}

// Works backwards from a response id to the physical request id of that ECU, so 0x7E9 gives 0x7E1.
// Returns 0 if no rule fits.
uint32_t Engine::usdtTesterId(uint8_t ch, uint32_t resp) const {
  if (auto r = usdt_.find(ch); r != usdt_.end() && r->second.ex && r->second.respId == resp) return r->second.reqId;
  if (resp >= 0x7E8 && resp <= 0x7EF) return resp - 8;
  if (resp >= 0x640 && resp <= 0x65F) return resp - 0x400;
  if ((resp & 0xFFFF0000) == 0x18DA0000) return Swap29(resp);
  return 0;
}

// Handles a received frame first as flow control for the message being sent, then as part of a
// multi-frame answer. Answer data is not stored here; only the length and sequence are followed.
void Engine::usdtOnRx(uint8_t ch, const DataFrame& f) {
  if (f.data.empty() || (f.mode & 0x80)) return;
  // Flow control for our own multi-frame transmission.
  auto& q = usdtTx_[ch];
  if (!q.empty() && q.front().waitingFc) {
    UsdtTx& t = q.front();
    // The flow control byte may come first or after an address byte; 9 marks neither. In 30 08 14
    // the block size is 8 and the separation time 20 ms.
    size_t pci = (f.data[0] & 0xF0) == 0x30 ? 0 : (f.data.size() > 1 && (f.data[1] & 0xF0) == 0x30 ? 1 : 9);
    if (pci != 9 && usdtIsResponse(ch, t.id, f.id) && f.data.size() >= pci + 3) {
      uint8_t fs = f.data[pci] & 0x0F;
      cancelTimer(t.timer);
      if (fs == 0) {
        t.waitingFc = false;
        t.bsLeft = f.data[pci + 1];
        t.stmin = f.data[pci + 2];
        t.waits = 0;
        if (t.stmin == 0) defer([this, ch] { usdtStep(ch); });
        else
          t.timer = addTimer(StminUs(t.stmin), [this, ch] {
            auto& qq = usdtTx_[ch];
            if (!qq.empty()) qq.front().timer = 0;
            usdtStep(ch);
          });
      } else if (fs == 1 && ++t.waits <= usdtWaitLimit_) {
        // A wait status restarts the one-second timeout, up to usdtWaitLimit_ times in a row; a
        // clear-to-send resets the count.
        uint32_t id = t.id, conn = t.conn;
        t.timer = addTimer(kNbsUs, [this, ch, conn, id] {
          auto& qq = usdtTx_[ch];
          if (qq.empty()) return;
          qq.front().timer = 0;
          usdtError(ch, conn, 3, id);
          usdtFinish(ch);
        });
      } else {
        // Reached on overflow, an unknown status or too many waits. Only the last of these can be
        // given up without an error event.
        if (fs != 1 || !usdtWaitLimitSilent_) usdtError(ch, t.conn, 3, t.id);
        else log("USDT: flow-control wait limit reached, message given up silently");
        usdtFinish(ch);
      }
      return;
    }
  }
  // Multi-frame answers to the channel's last request: flow control and sequence watch.
  auto last = usdtLastReq_.find(ch);
  if (last == usdtLastReq_.end()) return;
  uint32_t conn = usdtLastConn_[ch];
  uint8_t pciType = f.data[0] >> 4;
  bool ext29 = f.idLen == 4;
  if (pciType == 1 && f.data.size() >= 2 && usdtIsResponse(ch, last->second, f.id)) {
    // After a functional request the flow control must go to the one ECU that answered: a reply
    // from 0x7E9 to 0x7DF is steered through 0x7E1.
    uint32_t tester = IsFunctional(last->second) ? usdtTesterId(ch, f.id) : last->second;
    if (!tester) tester = last->second;
    if (ext29 && cfg_.fc29Swap11) tester = Swap11BitFields(f.id);
    uint8_t pad = 4, st = 0;
    if (auto r = usdt_.find(ch); r != usdt_.end()) pad = r->second.opt1, st = r->second.opt2;
    size_t len = (size_t(f.data[0] & 0x0F) << 8) | f.data[1];
    size_t inFirst = 6;
    if (len == 0 && f.data.size() >= 6) {  // the escape form of a message longer than 4,095 bytes
      len = Get32(f.data, 2);
      inFirst = f.data.size() - 6;
    }
    // A first frame announcing what a single frame carries is no first frame (ISO 15765-2): ignored.
    if (inFirst == 6 ? len <= 7 : len <= 4095) return;
    // A new first frame from the same id reuses the entry, so it restarts the watch and its old
    // timer has to be cancelled.
    UsdtRx& w = usdtRx_[Key(ch, f.id)];
    cancelTimer(w.timer);
    w.respId = f.id;
    w.expectSn = 1;
    w.remaining = len > inFirst ? len - inFirst : 0;
    uint32_t resp = f.id;
    w.timer = addTimer(kNcrUs, [this, ch, conn, resp] {
      usdtRx_.erase(Key(ch, resp));
      usdtError(ch, conn, 3, resp);
    });
    // Block size 0 lets the ECU send all remaining frames without another flow control; the
    // separation time is the registration's second option.
    defer([this, ch, conn, tester, ext29, st, pad] { usdtSendFrame(ch, conn, tester, ext29, {0x30, 0x00, st}, pad); });
    return;
  }
  if (pciType == 2) {
    auto it = usdtRx_.find(Key(ch, f.id));
    // Consecutive frames without an accepted first frame are ignored, as are those that follow a
    // sequence error.
    if (it == usdtRx_.end()) return;
    UsdtRx& w = it->second;
    cancelTimer(w.timer);
    // After 21 the next frame must be 22; if 23 arrives, the watch ends with an error of kind 2.
    if ((f.data[0] & 0x0F) != w.expectSn) {
      uint32_t resp = f.id;
      usdtRx_.erase(it);
      usdtError(ch, conn, 2, resp);
      return;
    }
    w.expectSn = uint8_t((w.expectSn + 1) & 0x0F);
    // A 20-byte answer leaves 14 bytes after the first frame, then 7, then 0. The timer was
    // cancelled above, so a finished answer raises no timeout.
    w.remaining = w.remaining > 7 ? w.remaining - 7 : 0;
    if (w.remaining == 0) {
      usdtRx_.erase(it);
      return;
    }
    uint32_t resp = f.id;
    w.timer = addTimer(kNcrUs, [this, ch, conn, resp] {
      usdtRx_.erase(Key(ch, resp));
      usdtError(ch, conn, 3, resp);
    });
  }
}

}  // namespace ksim
