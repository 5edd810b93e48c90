// Login, configuration, card commands and the program loader.
#include <cstring>

#include "Engine.h"

namespace ksim {
namespace {

std::string Name32(const uint8_t* p, size_t avail) {
  size_t n = 0;
  while (n < 32 && n < avail && p[n]) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

bool ValidProgramName(const std::string& s) {
  if (s.empty() || s.size() > 31) return false;
  for (char ch : s)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '_' || ch == '-')) return false;
  return true;
}

void Put32LE(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

uint32_t Get32LE(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

bool SingleWire(const Chan& c) {
  uint8_t s = c.def.sub;
  return c.isCan() && (s == 0x22 || s == 0x1B || s == 0x13 || s == 0x15 || s == 0x03 || s == 0x06);
}

// Bit rate of an SJA1000 / 82527 bus timing register pair on a 16 MHz clock.
uint32_t RateFromBtr(uint8_t btr0, uint8_t btr1) {
  uint32_t brp = (btr0 & 0x3F) + 1;
  uint32_t tseg1 = (btr1 & 0x0F) + 1, tseg2 = ((btr1 >> 4) & 7) + 1;
  return 16000000u / (2 * brp * (1 + tseg1 + tseg2));
}

// Timing register pair for a bit rate on the same 16 MHz clock (the pair the single-wire speed
// events report); the usual pairs of 33.3 and 83.3 kbit/s first, else the first exact fit.
bool BtrFromRate(uint32_t bps, uint8_t& btr0, uint8_t& btr1) {
  if (bps >= 33200 && bps <= 33400) return btr0 = 0x4F, btr1 = 0x1B, true;
  if (bps >= 83200 && bps <= 83400) return btr0 = 0x47, btr1 = 0x18, true;
  for (uint32_t tq = 16; tq >= 8; --tq)
    for (uint32_t brp = 1; brp <= 64; ++brp)
      if (2 * brp * tq * bps == 16000000u) {
        uint32_t tseg2 = tq / 4, tseg1 = tq - 1 - tseg2;
        btr0 = uint8_t(brp - 1);
        btr1 = uint8_t(((tseg2 - 1) << 4) | (tseg1 - 1));
        return true;
      }
  return false;
}

}  // namespace

Bytes Engine::configResult() const {
  Bytes r(kInfoBlockSize, 0);
  auto put = [&](size_t off, const char* s, size_t max) {
    for (size_t i = 0; s[i] && i < max - 1; ++i) r[off + i] = uint8_t(s[i]);
  };
  put(0, "Korvane Simulator", 20);
  put(20, "SIM-1.00", 28);
  r[48] = uint8_t(profile_.size());
  put(49, "KSIM-0001", 15);
  // A message body holds at most 4096 bytes: 8 response bytes + 64 + 80 per channel.
  size_t maxCh = (kMaxBody - kResponseHeaderSize - kInfoBlockSize) / kDescriptorSize;
  for (size_t i = 0; i < profile_.size() && i < maxCh; ++i) {
    const ChannelConfig& s = profile_[i];
    Bytes d(kDescriptorSize, 0);
    for (size_t k = 0; k < s.name.size() && k < 71; ++k) d[k] = uint8_t(s.name[k]);
    d[72] = s.bus;
    d[73] = s.sub;
    d[74] = s.number;
    r.insert(r.end(), d.begin(), d.end());
  }
  return r;
}

void Engine::applyRate(Chan& ch, uint32_t bps) {
  if (!bps || bps == ch.rate) return;
  uint32_t old = ch.rate;
  ch.rate = bps;
  if (ch.isCan() && RateFromBtr(ch.btr0, ch.btr1) != bps) BtrFromRate(bps, ch.btr0, ch.btr1);
  char line[96];
  std::snprintf(line, sizeof line, "ch %u rate %u -> %u bit/s", ch.def.number, old, bps);
  log(line);
  if (SingleWire(ch) || ch.isJ1850()) cardEvent(ch.def.number, 0x02, {0, ch.btr0, ch.btr1}, false);
  if (ch.isLin()) cardEvent(ch.def.number, 0x47, {0, 0, 0}, false);
}

void Engine::handleCommand(Conn& c, const FrameHeader& h, const Bytes& body, ReceivedMessage& m) {
  uint8_t code = body[0], ctx = body[1];
  m.code = code;
  m.ctx = ctx;
  m.params.assign(body.begin() + kCommandHeaderSize, body.end());
  const Bytes& p = m.params;
  char sum[64];
  std::snprintf(sum, sizeof sum, " code %02X ctx %02X", code, ctx);
  m.summary += sum;
  if (body[2] || body[3]) m.violations.push_back("command header reserved bytes are not 0");

  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    bool hit = it->kind == FaultKind::DropConnection && ((it->when == DropWhen::AfterLoginRequest && code == 0x50) ||
                                                         (it->when == DropWhen::OnCode && it->code == code));
    if (hit) {
      bool rst = it->rst;
      if (!it->persistent) faults_.erase(it);
      closeConn(c, rst, "fault: drop on command");
      return;
    }
  }

  if (!c.loggedIn && code != 0x50) {
    m.violations.push_back("command before login");
    respond(c, h, code, ctx, kFail, {});
    return;
  }

  if (code == 0x50) {
    if (h.dst != kAddrServer || h.dstCh != 0) m.violations.push_back("login not addressed to the server, channel 0");
    if (h.length != 52) m.violations.push_back("login length " + std::to_string(h.length) + " is not 52");
    if (m.raw.size() != 60) m.violations.push_back("login is " + std::to_string(m.raw.size()) + " bytes, not 60");
    if (c.loggedIn) {
      m.violations.push_back("second login on this connection");
      respond(c, h, code, ctx, kAlready, {c.cid, 0, 0, 0});
      return;
    }
    // Client ids 1..0x3F, round robin, never one in use.
    std::set<uint8_t> used;
    for (auto& [s, o] : conns_)
      if (o->open && o->loggedIn) used.insert(o->cid);
    for (int tries = 0; tries < 0x3F; ++tries) {
      uint8_t id = nextCid_;
      nextCid_ = nextCid_ >= 0x3F ? 1 : nextCid_ + 1;
      if (!used.count(id)) {
        c.cid = id;
        break;
      }
    }
    if (!c.cid) {
      respond(c, h, code, ctx, kFail, {0, 0, 0, 0});
      return;
    }
    c.loggedIn = true;
    c.everLoggedIn = true;
    respond(c, h, code, ctx, kOk, {c.cid, 0, 0, 0});
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
      if (it->kind == FaultKind::DropConnection && it->when == DropWhen::AfterLoginResponse) {
        bool rst = it->rst;
        if (!it->persistent) faults_.erase(it);
        closeConn(c, rst, "fault: drop after login response");
        return;
      }
    }
    return;
  }

  if (code == 0x03 && h.dst == kAddrServer) {
    if (h.length != 4) m.violations.push_back("configuration request with parameters");
    respond(c, h, code, ctx, kOk, configResult());
    c.configured = true;
    return;
  }

  if (!c.configured) m.violations.push_back("command before the configuration");

  switch (h.dst) {
    case kAddrCard: {
      Chan* ch = chan(h.dstCh);
      if (!ch) {
        respond(c, h, code, ctx, kNoChannel, {});
        return;
      }
      switch (code) {
        case 0x01:
          if (ch->pendingRate) applyRate(*ch, ch->pendingRate), ch->pendingRate = 0;
          respond(c, h, code, ctx, kOk, {});
          return;
        case 0x04:
          if (p.size() != 1) m.violations.push_back("command 0x04 expects 1 parameter byte");
          respond(c, h, code, ctx, kOk, {});
          return;
        case 0x06: {
          Bytes r;
          Put32(r, uint32_t(now() / 1000));
          Put32(r, timestamp());
          respond(c, h, code, ctx, kOk, r);
          return;
        }
        case 0x40:
          if (p.size() == 4) ch->pendingRate = 0, applyRate(*ch, Get32(p, 0));
          respond(c, h, code, ctx, kOk, {});
          return;
        case 0x45: respond(c, h, code, ctx, kOk, {}); return;
        case 0x47:
          if (p.size() < 4) {
            m.violations.push_back("IOCTL without its 4-byte code");
            respond(c, h, code, ctx, kBadParam, {});
            return;
          }
          m.isIoctl = true;
          m.ioctl = Get32(p, 0);
          {
            char s[24];
            std::snprintf(s, sizeof s, " ioctl %08X", m.ioctl);
            m.summary += s;
          }
          handleIoctl(c, h, ctx, m.ioctl, Bytes(p.begin() + 4, p.end()), m);
          return;
        case 0x4B:
          if (p.size() != 1) m.violations.push_back("command 0x4B expects 1 parameter byte");
          ch->acceptAll = p.empty() || p[0] != 0;
          respond(c, h, code, ctx, kOk, {});
          return;
        case 0x4D:
          if (p.size() != 1 || (p[0] != 4 && p[0] != 5)) {
            respond(c, h, code, ctx, kBadParam, {});
            return;
          }
          ch->pass = p[0] == 5;
          respond(c, h, code, ctx, kOk, {});
          return;
        default: respond(c, h, code, ctx, kUnsupported, {}); return;
      }
    }
    case kAddrScheduler: {
      if (code == 0x70) {
        uint32_t number = 0xFFFFFFFF;
        uint32_t st = startScheduler(c, h, ctx, p, number);
        // A refused start (injected status) must not leave the scheduler running.
        const Fault* refused = matchFault(FaultKind::ResponseStatus, code, ctx, h.dstCh, 0, false, false);
        if (st == kOk && refused && refused->value != 0) {
          scheds_.erase(number);
          Bytes r;
          Put32(r, 0xFFFFFFFF);
          respond(c, h, code, ctx, kOk, r);
          return;
        }
        Bytes r;
        Put32(r, st == kOk ? number : 0xFFFFFFFF);
        respond(c, h, code, ctx, st, r);
        if (st == kOk) {
          Sched& s = scheds_[number];
          s.timer = addTimer(uint64_t(s.msgs[0].delay) * 1000, [this, number] { schedFire(number); });
        }
        return;
      }
      if (code == 0x71) {
        if (p.size() != 4) {
          respond(c, h, code, ctx, kBadParam, {});
          return;
        }
        respond(c, h, code, ctx, stopScheduler(Get32(p, 0)) ? kOk : kFail, {});
        return;
      }
      respond(c, h, code, ctx, kUnsupported, {});
      return;
    }
    case kAddrLoader: {
      if (code == 0x90) {
        if (p.size() != 116) {
          m.violations.push_back("download start parameters are not 116 bytes");
          respond(c, h, code, ctx, kBadParam, {0, 0, 0, 0});
          return;
        }
        uint32_t size = Get32(p, 0);
        std::string name = Name32(p.data() + 4, 32);
        if (size > cfg_.maxDownload || !ValidProgramName(name)) {
          respond(c, h, code, ctx, kBadParam, {0, 0, 0, 0});
          return;
        }
        upload_ = Upload{};
        upload_.handle = nextHandle_;
        nextHandle_ = nextHandle_ == 255 ? 1 : nextHandle_ + 1;
        upload_.name = name;
        upload_.size = size;
        upload_.conn = c.serial;
        upload_.active = size > 0;
        if (size == 0) programs_[name] = {};
        respond(c, h, code, ctx, kOk, {0, upload_.handle, 0, 0});
        return;
      }
      if (code == 0x91) {
        uint32_t st = kOk;
        if (p.size() < 3) st = kBadParam;
        else {
          uint16_t no = Get16(p, 0);
          uint8_t handle = p[2];
          size_t n = p.size() - 3;
          if (n > 4089) m.violations.push_back("download block above 4089 bytes");
          if (!upload_.active || handle != upload_.handle || no != upload_.nextBlock || upload_.conn != c.serial)
            st = kBadParam;
          else if (upload_.data.size() + n > upload_.size) {
            st = kBadParam;
            upload_.active = false;
          } else {
            upload_.data.insert(upload_.data.end(), p.begin() + 3, p.end());
            ++upload_.nextBlock;
            if (upload_.data.size() == upload_.size) {
              programs_[upload_.name] = upload_.data;
              upload_.active = false;
              log("program \"" + upload_.name + "\" stored, " + std::to_string(upload_.size) + " bytes");
            }
          }
        }
        if (cfg_.blockResponses || st != kOk) respond(c, h, code, ctx, st, {});
        return;
      }
      if (code == 0x94) {
        if (p.size() != 32) m.violations.push_back("run program name is not 32 bytes");
        std::string name = Name32(p.data(), p.size());
        if (!programs_.count(name)) {
          respond(c, h, code, ctx, kFail, {0, 0, 0, 0});
          return;
        }
        std::vector<uint8_t> mine;
        for (auto& [bch, b] : blocks_)
          if (b.conn == c.serial) mine.push_back(bch);
        for (uint8_t bch : mine) stopBlock(bch);
        uint8_t bch = 0;
        for (uint8_t k = 0x40; k <= 0x7F; ++k)
          if (!blocks_.count(k)) {
            bch = k;
            break;
          }
        if (!bch) {
          respond(c, h, code, ctx, kFail, {0, 0, 0, 0});
          return;
        }
        Block& b = blocks_[bch];
        b.channel = bch;
        b.conn = c.serial;
        b.program = name;
        respond(c, h, code, ctx, kOk, {bch, 0, 0, 0});
        startBlock(b);
        return;
      }
      if (code == 0x95) {
        if (p.size() != 2) m.violations.push_back("stop program parameter is not 2 bytes");
        uint16_t handle = p.size() >= 2 ? uint16_t(p[0] | (p[1] << 8)) : 0;
        respond(c, h, code, ctx, kOk, {});
        if (handle == 0) {
          std::vector<uint8_t> mine;
          for (auto& [bch, b] : blocks_)
            if (b.conn == c.serial) mine.push_back(bch);
          for (uint8_t bch : mine) stopBlock(bch);
        } else if (handle <= 0xFF && blocks_.count(uint8_t(handle))) {
          stopBlock(uint8_t(handle));
        }
        return;
      }
      respond(c, h, code, ctx, kUnsupported, {});
      return;
    }
    case kAddrUsdt:
      if (code == 0xB0) {
        uint32_t st = usdtRegister(c, h, p);
        respond(c, h, code, ctx, st, {});
        return;
      }
      respond(c, h, code, ctx, kUnsupported, {});
      return;
    case kAddrBusLoad: handleBusLoad(c, h, code, ctx, p, m); return;
    default: respond(c, h, code, ctx, kUnsupported, {});
  }
}

void Engine::handleIoctl(Conn& c, const FrameHeader& h, uint8_t ctx, uint32_t code, const Bytes& p,
                         ReceivedMessage& m) {
  Chan& ch = *chan(h.dstCh);
  auto ok = [&](Bytes r = {}) { respond(c, h, 0x47, ctx, kOk, std::move(r), code, true); };
  auto fail = [&](uint32_t st) { respond(c, h, 0x47, ctx, st, {}, code, true); };
  auto need = [&](size_t n) {
    if (p.size() < n) {
      m.violations.push_back("IOCTL data shorter than " + std::to_string(n) + " bytes");
      fail(kBadParam);
      return false;
    }
    return true;
  };
  uint32_t group = code >> 16;
  bool valid = true;
  switch (group) {
    case 0x1120:
    case 0x1122:
    case 0x1125: valid = ch.isCan(); break;
    case 0x1130:
    case 0x1140:
    case 0x1141: valid = ch.isJ1850(); break;
    case 0x1180:
    case 0x11C0: valid = ch.isLin(); break;
    case 0x1190: valid = !ch.isMessage() || ch.def.bus == 7; break;
    default: break;
  }
  if (!valid) {
    fail(kUnsupported);
    return;
  }
  switch (code) {
    case 0x11100001:
      if (ch.pendingRate) applyRate(ch, ch.pendingRate), ch.pendingRate = 0;
      ok();
      return;
    case 0x11100016: {
      Bytes r;
      Put32LE(r, ch.rate);
      ok(r);
      return;
    }
    case 0x11100017:
      if (!need(1)) return;
      ch.errLevel = p[0];
      ok();
      return;
    case 0x11100020:
      if (!need(4)) return;
      applyRate(ch, Get32LE(p.data()));
      ok();
      return;
    case 0x11200002:
      if (!need(2)) return;
      ch.btr0 = p[0];
      ch.btr1 = p[1];
      applyRate(ch, RateFromBtr(p[0], p[1]));
      ok();
      return;
    case 0x11200003:
    case 0x11200009: ok({ch.btr0, ch.btr1}); return;
    case 0x11200004:
      if (!need(1)) return;
      ch.outputCtrl = p[0];
      ok();
      return;
    case 0x11200005: {
      uint8_t s = ch.def.sub;
      ok({uint8_t(s == 0x1A || s == 0x19 || s == 0x30 ? 1 : 0)});
      return;
    }
    case 0x1120000A:
      if (!need(1)) return;
      ch.transceiver = p[0];
      ok();
      return;
    case 0x11220001: ok({ch.loadRes}); return;
    case 0x11220002:
      if (!need(1)) return;
      ch.loadRes = p[0];
      ok();
      return;
    case 0x11250002:
      if (!need(1)) return;
      ch.listenOnly = p[0] == 1;
      ok();
      return;
    case 0x11250004:
      if (!need(1)) return;
      ch.selfTest = p[0] == 1;
      ok();
      return;
    case 0x11250006:
      if (!need(1)) return;
      ch.noRetry = p[0] == 1;
      ok();
      return;
    case 0x11250010: ok({ch.termination}); return;
    case 0x11250011:
      if (!need(1)) return;
      ch.termination = p[0];
      ok();
      return;
    case 0x11300002: {
      if (!need(1)) return;
      static const uint32_t rates[] = {10400, 20800, 41600, 83200};
      if (p[0] > 3) {
        fail(kBadParam);
        return;
      }
      applyRate(ch, rates[p[0]]);
      ok();
      return;
    }
    case 0x11300004:
      if (!need(1)) return;
      ch.pwmNode = p[0];
      ok();
      return;
    case 0x11300005:
    case 0x11300006:
    case 0x11300007:
    case 0x11300008:
    case 0x1130000A:
    case 0x11410001:
    case 0x11410002:
    case 0x11800009:
    case 0x11C00015:
      if (code == 0x11C00015 && !p.empty()) ch.linMode = p[0];
      ok();
      return;
    case 0x11400002:
      if (!need(1)) return;
      if (p[0] > 1) {
        fail(kBadParam);
        return;
      }
      applyRate(ch, p[0] ? 41600 : 10400);
      ok();
      return;
    case 0x11400008:
      if (!need(1)) return;
      ch.vpwmHeader = p[0];
      ok();
      return;
    case 0x11900005: {
      if (!need(1)) return;
      ch.ioA = p[0];
      if (p.size() >= 2) ch.ioB = p[1];
      else if (ctx == 0x82) {
        // The client puts the second byte of this set in the padding after the counted bytes.
        size_t off = kHeaderSize + m.header.length;
        if (off < m.raw.size()) {
          ch.ioB = m.raw[off];
          log("ioctl 11900005: second byte taken from the padding");
        }
      }
      ok();
      return;
    }
    case 0x11C00002:
      if (!need(2)) return;
      if (p[0] != ch.linV1 || p[1] != ch.linV2) {
        ch.linV1 = p[0];
        ch.linV2 = p[1];
        cardEvent(ch.def.number, 0x47, {0, 0, 0}, false);
      }
      ok();
      return;
    case 0x11C00018: {
      if (!need(36)) return;
      // The count is the number of bytes from the name to the end of the last entry (4 zero bytes follow).
      uint32_t n = Get32LE(p.data());
      Chan::LinTable t;
      t.name = Name32(p.data() + 4, 32);
      size_t off = 36;
      const size_t end = 4 + size_t(n);
      bool bad = t.name.empty() || n < 32 || end > p.size();
      while (!bad && off < end) {
        if (off + 6 > end || t.entries.size() >= 256) {
          bad = true;
          break;
        }
        Chan::LinEntry e;
        e.delay01ms = Get32LE(p.data() + off);
        uint8_t k = p[off + 4];
        e.kind = p[off + 5];
        off += 6;
        if (off + k > end) {
          bad = true;
          break;
        }
        e.ids.assign(p.begin() + off, p.begin() + off + k);
        off += k;
        t.entries.push_back(e);
      }
      if (bad) {
        m.violations.push_back("LIN schedule table does not fit its data");
        fail(kBadParam);
        return;
      }
      for (auto it = ch.linTables.begin(); it != ch.linTables.end(); ++it)
        if (it->name == t.name) {
          ch.linTables.erase(it);
          break;
        }
      ch.linTables.push_back(t);
      ok();
      return;
    }
    case 0x11C0001B: {
      if (!need(1)) return;
      std::string name = Name32(p.data(), p.size());
      for (auto it = ch.linTables.begin(); it != ch.linTables.end(); ++it)
        if (it->name == name) {
          if (ch.linRunning == name) linStop(ch);
          ch.linTables.erase(it);
          break;
        }
      ok();
      return;
    }
    case 0x11C0001C: {
      if (!need(1)) return;
      std::string name = Name32(p.data(), p.size());
      bool found = false;
      for (auto& t : ch.linTables) found |= t.name == name;
      if (!found) {
        fail(kBadParam);
        return;
      }
      ok();
      linStart(ch, name);
      return;
    }
    case 0x11C0001D:
      linStop(ch);
      ok();
      return;
    case 0x11C0001F: {
      uint16_t n = uint16_t(ch.linTables.size());
      ok({uint8_t(n), uint8_t(n >> 8)});
      return;
    }
    case 0x11C00020: {
      Bytes r;
      for (auto& t : ch.linTables) {
        Bytes nm(32, 0);
        std::memcpy(nm.data(), t.name.data(), std::min<size_t>(31, t.name.size()));
        r.insert(r.end(), nm.begin(), nm.end());
      }
      ok(r);
      return;
    }
    case 0x11C00021: {
      if (!need(2)) return;
      size_t n = std::min<size_t>(p[1], 60);
      for (size_t i = 0; i < n && 2 + i < p.size(); ++i) ch.linFrameFlags[i] = p[2 + i];
      ok();
      return;
    }
    default: fail(kUnsupported);
  }
}

void Engine::handleClientEvent(Conn& c, const FrameHeader& h, const Bytes& body, ReceivedMessage& m) {
  char s[48];
  std::snprintf(s, sizeof s, " event %02X", body[0]);
  m.summary += s;
  if (h.dst != kAddrClient) {
    m.violations.push_back("event not addressed to a client");
    return;
  }
  auto it = blocks_.find(h.dstCh);
  if (it == blocks_.end()) {
    m.summary += " (no program block runs on that channel: dropped)";
    return;
  }
  blockEvent(c, it->second, body[0], Bytes(body.begin() + kEventHeaderSize, body.end()));
}

}  // namespace ksim
