// Device-side schedulers: upload validation, timed sending, ended events.
#include "Engine.h"

namespace ksim {

uint32_t Engine::startScheduler(Conn& c, const FrameHeader& h, uint8_t ctx, const Bytes& p, uint32_t& number) {
  if (ctx > 31) return 4;
  if (p.size() < 8 || p.size() > 4092) return 4;
  Sched s;
  s.repeat = Get32(p, 0);
  s.critical = Get32(p, 4) != 0;
  if (s.repeat == 0) return 4;
  size_t off = 8;
  while (off < p.size()) {
    if (off + 16 + kDataHeaderSize > p.size()) return 4;
    SchedMsg m;
    m.delay = Get32(p, off);
    m.count = Get32(p, off + 4);
    m.period = Get32(p, off + 8);
    m.flags = Get16(p, off + 12);
    m.ch = p[off + 14];
    size_t r = off + 16;
    size_t exact = kDataHeaderSize + p[r] + Get16(p, r + 2) + p[r + 4];
    if (r + Pad4(exact) > p.size()) return 4;
    if (!DataFrame::Decode(p.data() + r, exact, m.frame).empty()) return 4;
    if (!chan(m.ch)) return 5;
    if (m.count == 0) m.count = 1;
    if (m.delay > 86400000u || m.period > 86400000u) return 4;
    s.msgs.push_back(std::move(m));
    off = r + Pad4(exact);
  }
  if (s.msgs.empty()) return 4;
  size_t mine = 0;
  for (auto& [n, o] : scheds_)
    if (o.conn == c.serial) ++mine;
  if (mine >= 32 || scheds_.size() >= 128) return 1;
  s.number = nextSchedNumber_++;
  s.conn = c.serial;
  s.id = ctx;
  s.ch = h.dstCh;
  number = s.number;
  scheds_[number] = std::move(s);
  log("scheduler " + std::to_string(number) + " started on ch " + std::to_string(h.dstCh));
  return 0;
}

bool Engine::stopScheduler(uint32_t number) {
  auto it = scheds_.find(number);
  if (it == scheds_.end()) return false;
  cancelTimer(it->second.timer);
  scheds_.erase(it);
  log("scheduler " + std::to_string(number) + " stopped");
  return true;
}

void Engine::stopConnSchedulers(uint32_t conn) {
  for (auto it = scheds_.begin(); it != scheds_.end();) {
    if (it->second.conn == conn) {
      cancelTimer(it->second.timer);
      it = scheds_.erase(it);
    } else ++it;
  }
}

void Engine::schedFire(uint32_t number) {
  auto it = scheds_.find(number);
  if (it == scheds_.end()) return;
  Sched& s = it->second;
  s.timer = 0;
  const SchedMsg& m = s.msgs[s.idx];
  transmit(m.ch, m.frame, s.conn, (m.flags & 0x2) != 0);
  if (++s.sent < m.count) {
    s.timer = addTimer(uint64_t(std::max<uint32_t>(m.period, 1)) * 1000, [this, number] { schedFire(number); });
    return;
  }
  s.sent = 0;
  if (++s.idx == s.msgs.size()) {
    s.idx = 0;
    ++s.rep;
    if (s.repeat != 0xFFFFFFFF && s.rep >= s.repeat) {
      uint32_t owner = s.conn;
      uint8_t ch = s.ch;
      scheds_.erase(it);
      log("scheduler " + std::to_string(number) + " ended");
      if (matchFault(FaultKind::SchedulerNoEnd, 0x70, 0, ch, 0, false, true)) return;
      if (Conn* c = conn(owner); c && c->open) {
        Bytes d;
        Put32(d, number);
        sendEventTo(*c, kAddrScheduler, ch, 4, d);
      }
      return;
    }
  }
  uint64_t delay = s.msgs[s.idx].delay;
  // A list whose every delay is 0 would send without end in no time: one frame per millisecond at most.
  if (delay == 0 && s.idx == 0) {
    bool allZero = true;
    for (auto& x : s.msgs) allZero &= x.delay == 0 && (x.count <= 1 || x.period == 0);
    if (allZero) delay = 1;
  }
  s.timer = addTimer(delay * 1000, [this, number] { schedFire(number); });
}

}  // namespace ksim
