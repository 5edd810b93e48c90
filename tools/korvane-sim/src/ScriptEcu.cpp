// Script lines about the ECUs: rules, addresses, faults, data and periodic answers.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "Ecu.h"
#include "Engine.h"
#include "ScriptBytes.h"

namespace ksim {

std::vector<Ecu*> Engine::ecusNamed(const std::string& n) {
  std::vector<Ecu*> v;
  for (auto& e : ecus_)
    if (n == "*" || e->name() == n) v.push_back(e.get());
  return v;
}

// J1850 ECUs that answer the same request header on one bus answer one after the other, 10 ms apart: an
// ECU that takes up a header answers after those that have it already.
void Engine::placeJ1850Answer(Ecu& e) {
  Chan* c = chan(e.channel());
  int next = 0;
  for (auto& o : ecus_) {
    if (o.get() == &e || !o->j1850 || o->j1850Req != e.j1850Req) continue;
    Chan* oc = chan(o->channel());
    if (c && oc && oc->def.segment == c->def.segment) next = std::max(next, o->functionalIndex + 1);
  }
  e.functionalIndex = next;
}

bool Engine::scriptEcuLine(const std::vector<std::string>& t, const std::function<void(const std::string&)>& err) {
  const std::string& cmd = t[0];
  if (cmd == "on") {
    // on <ECU|*> <request bytes> -> [pending <n> <ms>ms;] <answer bytes>
    size_t arrow = 0;
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i] == "->") arrow = i;
    if (t.size() < 4 || !arrow) {
      err("expected: on <ECU> <request> -> <answer>");
      return true;
    }
    EcuRule r;
    if (!ParseScriptBytes(t, 2, arrow, r.pattern, &r.wild, nullptr) || r.pattern.empty()) {
      err("bad request pattern");
      return true;
    }
    size_t a = arrow + 1;
    if (a < t.size() && t[a] == "pending" && a + 2 < t.size()) {
      r.pending = int(std::strtol(t[a + 1].c_str(), nullptr, 10));
      std::string ms = t[a + 2];
      if (!ms.empty() && ms.back() == ';') ms.pop_back();
      r.pendingMs = uint32_t(std::strtoul(ms.c_str(), nullptr, 10));
      a += 3;
      if (a < t.size() && t[a] == ";") ++a;
    }
    if (a < t.size() && t[a] == "silent") r.silent = true;
    else {
      // `;` ends one answer frame of a J1850 ECU (alone or at the end of a byte)
      std::vector<std::string> part;
      bool ok = true;
      auto flush = [&](bool last) {
        size_t before = r.answer.size();
        ok = ok && ParseScriptBytes(part, 0, part.size(), r.answer, nullptr, &r.refs) && r.answer.size() > before;
        if (!last) r.frameStarts.push_back(r.answer.size());
        part.clear();
      };
      for (size_t i = a; i < t.size(); ++i) {
        std::string tok = t[i];
        bool ends = !tok.empty() && tok.back() == ';' && tok.front() != '"';
        if (ends) tok.pop_back();
        if (!tok.empty()) part.push_back(tok);
        if (ends) flush(false);
      }
      flush(true);
      if (!ok) {
        err("bad answer bytes");
        return true;
      }
    }
    auto list = ecusNamed(t[1]);
    if (list.empty()) err("no ECU named \"" + t[1] + "\"");
    for (Ecu* e : list) {
      if (!r.frameStarts.empty() && !e->j1850) {
        // `*` gives a J1850 rule to the J1850 ECUs only; a named CAN ECU is told
        if (t[1] != "*") err("answer frames separated by ; are for J1850 ECUs, " + e->name() + " is on CAN");
        continue;
      }
      if (e->j1850 && !r.silent) {
        size_t from = 0;
        bool fits = true;
        for (size_t i = 0; i <= r.frameStarts.size(); ++i) {
          size_t to = i < r.frameStarts.size() ? r.frameStarts[i] : r.answer.size();
          fits = fits && to - from <= 8;
          from = to;
        }
        if (!fits) {
          err("a J1850 answer frame holds at most 8 bytes");
          continue;
        }
      }
      e->rules.push_back(r);
    }
  } else if (cmd == "ecu") {
    // ecu NAME ch=<n> phys=243,7E0 resp=643,7E8 [uudt=543] [func=101:FE,7DF]
    // ecu NAME ch=<n> addr29=10 tester=F1
    // ecu NAME ch=<J1850 n> j1850=<request header>,<answer header>
    if (t.size() < 3) {
      err("expected: ecu <name> ch=<n> phys=... resp=... | addr29=.. tester=..");
      return true;
    }
    Ecu* e = nullptr;
    for (auto& x : ecus_)
      if (x->name() == t[1]) e = x.get();
    uint8_t ch = 0;
    std::vector<uint32_t> phys, resp;
    std::vector<std::pair<uint32_t, int>> func;  // id, extended address or -1
    long addr29 = -1, tester = 0xF1;
    uint32_t uudt = 0;
    std::vector<uint32_t> headers;  // J1850 request and answer header
    bool j1850 = false;
    auto list = [](const std::string& v) {
      std::vector<std::string> out;
      std::string cur;
      for (char c : v) {
        if (c == ',') out.push_back(cur), cur.clear();
        else cur += c;
      }
      if (!cur.empty()) out.push_back(cur);
      return out;
    };
    bool ok = true;
    for (size_t i = 2; i < t.size() && ok; ++i) {
      auto eq = t[i].find('=');
      if (eq == std::string::npos) {
        ok = false;
        break;
      }
      std::string k = t[i].substr(0, eq), v = t[i].substr(eq + 1);
      if (k == "ch") ch = uint8_t(std::strtoul(v.c_str(), nullptr, 10));
      else if (k == "phys")
        for (auto& x : list(v)) phys.push_back(uint32_t(std::strtoul(x.c_str(), nullptr, 16)));
      else if (k == "resp")
        for (auto& x : list(v)) resp.push_back(uint32_t(std::strtoul(x.c_str(), nullptr, 16)));
      else if (k == "uudt") {
        char* end = nullptr;
        uudt = uint32_t(std::strtoul(v.c_str(), &end, 16));
        ok = !v.empty() && *end == 0 && uudt;
      } else if (k == "j1850") {
        j1850 = true;
        for (auto& x : list(v)) {
          char* end = nullptr;
          unsigned long h = std::strtoul(x.c_str(), &end, 16);
          if (x.empty() || *end != 0 || h > 0xFFFFFF) ok = false;
          headers.push_back(uint32_t(h));
        }
      } else if (k == "func")
        for (auto& x : list(v)) {
          auto colon = x.find(':');
          func.push_back({uint32_t(std::strtoul(x.substr(0, colon).c_str(), nullptr, 16)),
                          colon == std::string::npos ? -1 : int(std::strtoul(x.c_str() + colon + 1, nullptr, 16))});
        }
      else if (k == "addr29") addr29 = std::strtol(v.c_str(), nullptr, 16);
      else if (k == "tester") tester = std::strtol(v.c_str(), nullptr, 16);
      else ok = false;
    }
    Chan* c = chan(ch);
    if (j1850) {
      if (!ok || !c || !c->isJ1850() || headers.size() != 2 || !phys.empty() || addr29 >= 0) {
        err("bad J1850 ecu definition (needs an existing J1850 ch= and j1850=<request header>,<answer header>)");
        return true;
      }
      if (!e) {
        ecus_.push_back(std::make_unique<Ecu>(*this, t[1], ch));
        e = ecus_.back().get();
      }
      Chan* was = chan(e->channel());
      bool samePlace = e->j1850 && e->j1850Req == headers[0] && was && was->def.segment == c->def.segment;
      e->setChannel(ch);
      e->setExt29(false);
      e->physical.clear();
      e->functional.clear();
      e->j1850 = true;
      e->j1850Req = headers[0];
      e->j1850Resp = headers[1];
      if (!samePlace) placeJ1850Answer(*e);
      return true;
    }
    if (!ok || !c || !c->isCan() || (addr29 < 0 && (phys.empty() || phys.size() != resp.size()))) {
      err("bad ecu definition (needs an existing CAN ch= and phys/resp pairs or addr29)");
      return true;
    }
    if (!e) {
      ecus_.push_back(std::make_unique<Ecu>(*this, t[1], ch));
      e = ecus_.back().get();
    }
    // A redefinition keeps the ECU's data and state but replaces its addresses.
    if (e->j1850) e->functionalIndex = 0;  // its place among the J1850 answers is given up
    e->setChannel(ch);
    e->j1850 = false;
    e->physical.clear();
    e->functional.clear();
    if (addr29 >= 0) {
      e->setExt29(true);
      e->physical.push_back({0x18DA0000u | uint32_t(addr29 & 0xFF) << 8 | uint32_t(tester & 0xFF),
                             0x18DA0000u | uint32_t(tester & 0xFF) << 8 | uint32_t(addr29 & 0xFF)});
      e->functional.push_back({0x18DB3300u | uint32_t(tester & 0xFF), 0});
    } else {
      e->setExt29(false);
      for (size_t i = 0; i < phys.size(); ++i) e->physical.push_back({phys[i], resp[i]});
      for (auto [id, ext] : func) {
        size_t idx = 0;
        for (size_t i = 0; i < phys.size(); ++i) {
          bool iso = phys[i] >= 0x7E0 && phys[i] <= 0x7E7;
          if ((id == 0x7DF) == iso) {
            idx = i;
            break;
          }
        }
        e->functional.push_back({id, idx});
        if (ext >= 0) e->functionalExtAddr = uint8_t(ext);
      }
    }
    if (uudt) e->uudt = uudt;
  } else if (cmd == "ecu-fault") {
    // ecu-fault <ECU|*> nofc | fcwait <n> | overflow | wrongsn | cfgap <ms> | repeatcf | dropcf <n|last> |
    //   overstate <n> | segment | badff | fs <flow status byte> (hex) | fc <block size> <STmin> (hex) | clear
    if (t.size() < 3) {
      err("expected: ecu-fault <ECU> nofc|fcwait <n>|overflow|wrongsn|cfgap <ms>|repeatcf|dropcf <n|last>|"
          "overstate <n>|segment|badff|fs <byte>|fc <bs> <stmin>|clear");
      return true;
    }
    auto list = ecusNamed(t[1]);
    if (list.empty()) err("no ECU named \"" + t[1] + "\"");
    for (Ecu* e : list) {
      if (t[2] == "nofc") e->noFlowControl = true;
      else if (t[2] == "fcwait" && t.size() > 3) {
        e->flowControlWaits = int(std::strtol(t[3].c_str(), nullptr, 10));
        e->waitsEachBlock = t.size() > 4 && t[4] == "each";
      }
      else if (t[2] == "overflow") e->flowControlOverflow = true;
      else if (t[2] == "wrongsn") e->wrongSequence = true;
      else if (t[2] == "cfgap" && t.size() > 3) e->cfGapMs = uint32_t(std::strtoul(t[3].c_str(), nullptr, 10));
      else if (t[2] == "repeatcf") e->repeatFirstCf = true;
      else if (t[2] == "dropcf" && t.size() > 3 && (t[3] == "last" || std::strtol(t[3].c_str(), nullptr, 10) > 0))
        e->dropCf = t[3] == "last" ? -1 : int(std::strtol(t[3].c_str(), nullptr, 10));
      else if (t[2] == "overstate" && t.size() > 3 && std::strtol(t[3].c_str(), nullptr, 10) > 0)
        e->overstate = uint32_t(std::strtoul(t[3].c_str(), nullptr, 10));
      else if (t[2] == "segment") e->segmentAll = true;
      else if (t[2] == "badff") e->badFirstFrame = true;
      else if (t[2] == "fs" && t.size() > 3) e->flowStatus = uint8_t(std::strtoul(t[3].c_str(), nullptr, 16));
      else if (t[2] == "fc" && t.size() > 4) {
        e->fcBlockSize = uint8_t(std::strtoul(t[3].c_str(), nullptr, 16));
        e->fcStmin = uint8_t(std::strtoul(t[4].c_str(), nullptr, 16));
      } else if (t[2] == "clear") {
        e->noFlowControl = e->flowControlOverflow = e->wrongSequence = e->repeatFirstCf = e->segmentAll = e->badFirstFrame = false;
        e->flowStatus = 0;
        e->fcBlockSize = e->fcStmin = 0;
        e->flowControlWaits = 0;
        e->waitsEachBlock = false;
        e->cfGapMs = 0;
        e->dropCf = 0;
        e->overstate = 0;
      } else {
        err("unknown ECU fault \"" + t[2] + "\"");
        break;
      }
    }
  } else if (cmd == "security") {
    // security <ECU> seed <hex4> | accept-any | strict
    auto list = ecusNamed(t.size() > 1 ? t[1] : "");
    bool ok = !list.empty() && t.size() >= 3 &&
              ((t[2] == "seed" && t.size() == 4) || t[2] == "accept-any" || t[2] == "strict");
    if (!ok) {
      err("expected: security <ECU> seed <hex> | accept-any | strict");
      return true;
    }
    for (Ecu* e : list) {
      if (t[2] == "seed") e->seed = uint16_t(std::strtoul(t[3].c_str(), nullptr, 16));
      else e->acceptAnyKey = t[2] == "accept-any";
      e->unlocked = false;
    }
  } else if (cmd == "periodic") {
    // periodic <ECU> uudt <hex id> every <ms>ms -> <bytes>
    size_t arrow = 0;
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i] == "->") arrow = i;
    auto list = ecusNamed(t.size() > 1 ? t[1] : "");
    if (list.size() != 1 || arrow != 6 || t[2] != "uudt" || t[4] != "every") {
      err("expected: periodic <ECU> uudt <id> every <ms>ms -> <bytes>");
      return true;
    }
    Bytes data;
    uint32_t id = uint32_t(std::strtoul(t[3].c_str(), nullptr, 16));
    uint32_t ms = uint32_t(std::strtoul(t[5].c_str(), nullptr, 10));
    if (!ms || !ParseScriptBytes(t, arrow + 1, t.size(), data, nullptr, nullptr)) {
      err("bad period or bytes");
      return true;
    }
    Chan* c = chan(list[0]->channel());
    if (!c) return true;
    DataFrame f;
    f.idLen = id > 0x7FF ? 4 : 2;
    f.idBits = id > 0x7FF ? 29 : 11;
    f.id = id;
    f.data = data;
    int seg = c->def.segment;
    const Ecu* from = list[0];
    auto tick = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> wt = tick;
    *tick = [this, f, seg, from, ms, wt] {
      if (!from->silent) nodeTransmit(seg, f, from);
      if (auto t2 = wt.lock()) generatorTimers_.push_back(addTimer(uint64_t(ms) * 1000, [t2] { (*t2)(); }));
      if (generatorTimers_.size() > 256)
        generatorTimers_.erase(generatorTimers_.begin(), generatorTimers_.begin() + 128);
    };
    generatorTimers_.push_back(addTimer(uint64_t(ms) * 1000, [tick] { (*tick)(); }));
  } else if (cmd == "periodic-data") {
    // periodic-data <ECU|*> <id> = <bytes, `count` = the message counter>
    const char* usage = "expected: periodic-data <ECU> <id> = <1 to 4093 bytes, count = message counter>";
    Bytes id;
    if (t.size() < 4 || t[3] != "=" || !ParseHex(t[2], id) || id.size() != 1) {
      err(usage);
      return true;
    }
    Ecu::PeriodicData d;
    bool ok = true;
    for (size_t i = 4; i < t.size() && ok; ++i) {
      if (t[i] == "count") {
        d.counters.push_back(d.bytes.size());
        d.bytes.push_back(0);
      } else {
        ok = ParseScriptBytes(t, i, i + 1, d.bytes, nullptr, nullptr);
      }
    }
    if (!ok || d.bytes.empty() || d.bytes.size() > 4093) {
      err(usage);
      return true;
    }
    auto list = ecusNamed(t[1]);
    if (list.empty()) err("no ECU named \"" + t[1] + "\"");
    for (Ecu* e : list) e->periodicData[id[0]] = d;
  } else if (cmd == "periodic-format") {
    if (t.size() < 3 || (t[2] != "1" && t[2] != "2")) {
      err("expected: periodic-format <ECU> 1|2");
      return true;
    }
    for (Ecu* e : ecusNamed(t[1])) e->periodicFormat = uint8_t(t[2][0] - '0');
  } else if (cmd == "silent" || cmd == "answer") {
    if (t.size() < 2) {
      err(cmd + " needs an ECU name");
      return true;
    }
    auto list = ecusNamed(t[1]);
    if (list.empty()) err("no ECU named \"" + t[1] + "\"");
    for (Ecu* e : list) e->silent = cmd == "silent";
  } else if (cmd == "dtc") {
    auto list = ecusNamed(t.size() > 1 ? t[1] : "");
    if (list.empty()) {
      err("no such ECU");
      return true;
    }
    std::vector<std::pair<uint32_t, uint8_t>> d;
    bool ok = true;
    for (size_t i = 2; i < t.size(); ++i) {
      // P0301:2F  (letter P/C/B/U, four hex digits, status)
      const std::string& s = t[i];
      auto colon = s.find(':');
      if (s.size() < 5 || colon == std::string::npos) {
        ok = false;
        break;
      }
      static const std::string letters = "PCBU";
      auto li = letters.find(char(std::toupper(static_cast<unsigned char>(s[0]))));
      if (li == std::string::npos) {
        ok = false;
        break;
      }
      uint32_t code = uint32_t(std::strtoul(s.substr(1, colon - 1).c_str(), nullptr, 16)) | (uint32_t(li) << 14);
      d.push_back({code << 8, uint8_t(std::strtoul(s.c_str() + colon + 1, nullptr, 16))});
    }
    if (!ok) {
      err("bad DTC, expected e.g. P0301:2F");
      return true;
    }
    for (Ecu* e : list) e->dtcs = d;
  } else if (cmd == "obd") {
    // obd <ECU> pid <hex> = <bytes>      (modes 01 and 02)
    // obd <ECU> freeze <hex> = <bytes>   (mode 02 alone, in place of the PID's mode 01 value)
    if (t.size() < 6 || (t[2] != "pid" && t[2] != "freeze") || t[4] != "=") {
      err("expected: obd <ECU> pid|freeze <hex> = <bytes>");
      return true;
    }
    Bytes v;
    if (!ParseScriptBytes(t, 5, t.size(), v, nullptr, nullptr)) {
      err("bad PID bytes");
      return true;
    }
    const uint8_t pid = uint8_t(std::strtoul(t[3].c_str(), nullptr, 16));
    for (Ecu* e : ecusNamed(t[1])) (t[2] == "pid" ? e->pids : e->freezePids)[pid] = v;
  } else if (cmd == "vin") {
    if (t.size() < 3 || t[2].size() < 3) {
      err("expected: vin <ECU> \"<17 characters>\"");
      return true;
    }
    for (Ecu* e : ecusNamed(t[1])) {
      e->vin = t[2].substr(1, t[2].size() - 2);
      e->dids.erase(0xF190);  // an identifier written before no longer hides the VIN
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace ksim
