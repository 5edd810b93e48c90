// Virtual buses: frames sent by channels and by simulated nodes, echoes,
// delivery to clients and bus load accounting.
#include <algorithm>

#include "Ecu.h"
#include "Engine.h"

namespace ksim {
namespace {

bool Family82527(uint8_t sub) { return sub == 1 || sub == 5 || sub == 7 || sub == 3 || sub == 6; }
bool SingleWireSub(uint8_t s) { return s == 0x22 || s == 0x1B || s == 0x13 || s == 0x15 || s == 0x03 || s == 0x06; }

}  // namespace

double Engine::frameBits(const Chan& c, const DataFrame& f) const {
  size_t n = f.data.size();
  if (c.isCan()) return ((f.idBits == 29 ? 67.0 : 47.0) + 8.0 * double(n)) * 1.2;
  if (c.isJ1850()) return 8.0 * double(f.idLen + n + 1) + 12.0;
  if (c.isLin()) return 34.0 + 10.0 * double(n + 1);
  return 0;
}

void Engine::accountLoad(Chan& c, double bits) {
  uint64_t slot = now() / 1000000;
  if (slot != c.slot) {
    if (c.rate) c.peak = std::max<uint32_t>(c.peak, uint32_t(std::min(10000.0, c.slotBits * 10000.0 / c.rate)));
    c.slot = slot;
    c.slotBits = 0;
  }
  c.slotBits += bits;
  c.busyBits += bits;
}

uint32_t Engine::currentLoad(Chan& c, uint32_t* peak) {
  accountLoad(c, 0);
  uint32_t cur = c.rate ? uint32_t(std::min(10000.0, c.slotBits * 10000.0 / c.rate)) : 0;
  double secs = double(now() - c.windowStartUs) / 1e6;
  uint32_t avg = 0;
  if (c.rate && secs > 0) avg = uint32_t(std::min(10000.0, c.busyBits * 10000.0 / (double(c.rate) * secs)));
  if (peak) *peak = std::max(c.peak, cur);
  return avg;
}

void Engine::deliverFrame(uint8_t ch, const DataFrame& f0, uint32_t onlyConn) {
  Chan* c = chan(ch);
  if (!c || !c->pass || !c->acceptAll) return;
  DataFrame f = f0;
  f.timestamp = timestamp();
  // A VPWM channel in one-byte header mode reports only the first header byte.
  if (c->isJ1850() && c->def.sub != 0x01 && c->vpwmHeader == 1 && f.idLen == 3) {
    f.idLen = 1;
    f.idBits = 8;
    f.id = (f.id >> 16) & 0xFF;
  }
  FrameHeader h{kAddrCard, ch, kAddrClient, 0, 0, kTypeData, 0};
  for (auto& [s, cn] : conns_) {
    if (!cn->open || !cn->configured) continue;
    if (onlyConn && s != onlyConn) continue;
    h.dstCh = cn->cid;
    send(*cn, BuildMessage(h, f.Encode()), true);
  }
}

void Engine::transmit(uint8_t ch, DataFrame f, uint32_t echoTo, bool echo) {
  Chan* c = chan(ch);
  if (!c || c->listenOnly || c->busOff) return;
  if (c->isCan() && c->noAck) {
    // Unacknowledged: the frame is not delivered; error counters climb to warning and bus off.
    ++c->txErr;
    ++c->ackFails;
    cardEvent(ch, 0x4A, {0, 0, 0}, false);
    if (c->ackFails == 96) cardEvent(ch, 0x42, {0, 0, 0}, false);
    if (c->ackFails == 256) {
      cardEvent(ch, 0x41, {0, 0, 0}, false);
      c->busOff = true;
    }
    return;
  }
  if (c->ackFails) {
    if (c->ackFails >= 96) cardEvent(ch, 0x43, {0, 0, 0}, false);
    c->ackFails = 0;
  }
  ++c->tx;
  double bits = frameBits(*c, f);
  bool remote = c->isCan() && f.mode == 0x10 && f.status != 4;
  bool wake = c->isCan() && f.status == 4 && SingleWireSub(c->def.sub);
  if (echo) {
    DataFrame e = f;
    e.mode = uint8_t(0x80 | (wake ? 0x10 : 0));
    e.extra.clear();
    deliverFrame(ch, e, echoTo);
  }
  for (auto& [n, o] : chans_)
    if (o.def.segment == c->def.segment) accountLoad(o, bits);
  if (c->selfTest) return;
  for (auto& [n, o] : chans_) {
    if (n == ch || o.def.segment != c->def.segment) continue;
    if (o.def.bus != c->def.bus) continue;
    if (o.rate != c->rate) {  // a receiver at another rate sees no frame
      if (cfg_.strictBitrate) {
        ++o.rxErr;
        cardEvent(n, 0x44, {0, 0, 0}, false);
      }
      continue;
    }
    ++o.rx;
    DataFrame r = f;
    r.mode = 0x00;
    r.status = 0;
    if (remote) r.mode = Family82527(o.def.sub) ? 0x00 : 0x50;
    if (wake && SingleWireSub(o.def.sub)) {
      r.mode = 0x10;
      r.status = 4;
    }
    deliverFrame(n, r, 0);
    usdtOnRx(n, r);
    blockOnFrame(n, r);
  }
  for (auto& e : ecus_)
    if (chan(e->channel()) && chan(e->channel())->def.segment == c->def.segment) e->onFrame(f);
}

void Engine::nodeTransmit(int segment, DataFrame f, const Ecu* from) {
  bool first = true;
  for (auto& [n, o] : chans_) {
    if (o.def.segment != segment) continue;
    if (first) {
      double bits = frameBits(o, f);
      for (auto& [m, p] : chans_)
        if (p.def.segment == segment) accountLoad(p, bits);
      first = false;
    }
    ++o.rx;
    deliverFrame(n, f, 0);
    usdtOnRx(n, f);
    blockOnFrame(n, f);
  }
  for (auto& e : ecus_)
    if (e.get() != from && chan(e->channel()) && chan(e->channel())->def.segment == segment) e->onFrame(f);
}

void Engine::handleClientData(Conn& c, const FrameHeader& h, const DataFrame& f, ReceivedMessage& m) {
  if (h.dst == kAddrUsdt) {
    if (!chan(h.dstCh)) {
      m.violations.push_back("USDT data for unknown device channel " + std::to_string(h.dstCh));
      return;
    }
    if (!((f.idLen == 2 && f.idBits == 11) || (f.idLen == 4 && f.idBits == 29)))
      m.violations.push_back("USDT identifier layout is not 2/11 or 4/29");
    if (f.data.size() > 4095) m.violations.push_back("USDT data above 4095 bytes");
    usdtTransmit(c, h, f);
    return;
  }
  if (h.dst != kAddrCard) {
    m.violations.push_back("data frame for destination " + std::to_string(h.dst));
    return;
  }
  Chan* ch = chan(h.dstCh);
  if (!ch) {
    m.violations.push_back("data frame for unknown device channel " + std::to_string(h.dstCh));
    return;
  }
  if (f.data.size() > 256) m.violations.push_back("data frame above 256 data bytes");
  if (!f.extra.empty()) m.violations.push_back("client data frame with extra bytes");
  if (f.timestamp) m.violations.push_back("client data frame with a time stamp");
  bool layoutOk = true;
  size_t limit = 8;
  switch (ch->def.bus) {
    case 2:
      layoutOk = (f.idLen == 2 && f.idBits == 11) || (f.idLen == 4 && f.idBits == 29);
      if (ch->def.sub == 0x1A || ch->def.sub == 0x19 || ch->def.sub == 0x30) limit = 64;
      if (f.idLen == 2 && f.id > 0x7FF) m.violations.push_back("11-bit identifier above 0x7FF");
      break;
    case 3:
      layoutOk = (f.idLen == 3 && f.idBits == 24) || (f.idLen == 1 && f.idBits == 8);
      limit = f.idLen == 3 ? 8 : 11;
      break;
    case 11: layoutOk = f.idLen == 1 && f.idBits == 6; break;
    case 7: layoutOk = f.idLen == 1 && f.idBits == 8; break;
    default: m.violations.push_back("data frame for a channel that carries no frames"); return;
  }
  if (!layoutOk) {
    m.violations.push_back("identifier layout does not match the channel's bus type: not sent");
    return;
  }
  if (f.mode != 0x80 && f.mode != 0x10) m.violations.push_back("mode byte " + Hex(&f.mode, 1));
  if (f.data.size() > limit) {
    m.violations.push_back("data length " + std::to_string(f.data.size()) + " above the bus limit " +
                           std::to_string(limit) + ": not sent");
    return;
  }
  if (ch->isLin()) {
    uint8_t id = uint8_t(f.id & 0x3F);
    if (f.mode == 0x10) {  // slave response table update, nothing goes on the bus
      ch->linResp[id] = f.data;
      return;
    }
    if (f.data.empty()) {  // master header: answered from the table or a simulated slave
      linHeader(*ch, id, false);
      return;
    }
  }
  DataFrame t = f;
  t.timestamp = 0;
  transmit(h.dstCh, t, 0, true);
}

}  // namespace ksim
