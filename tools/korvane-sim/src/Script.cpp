// Script lines: faults, frames, events and ECU rules, one command per line.
#include <functional>
#include <memory>
#include <sstream>

#include "Ecu.h"
#include "Engine.h"

namespace ksim {
namespace {

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> v;
  std::string cur;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      cur += c;
      quoted = !quoted;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (!cur.empty()) v.push_back(cur), cur.clear();
    } else cur += c;
  }
  if (!cur.empty()) v.push_back(cur);
  return v;
}

bool FaultKindFrom(const std::string& s, FaultKind& k) {
  static const std::pair<const char*, FaultKind> names[] = {
      {"drop", FaultKind::DropConnection},         {"delay", FaultKind::DelayResponse},
      {"noresponse", FaultKind::NoResponse},       {"status", FaultKind::ResponseStatus},
      {"loginlength", FaultKind::LoginLength},     {"short", FaultKind::ShortResult},
      {"duplicate", FaultKind::DuplicateResponse}, {"split", FaultKind::SplitWrites},
      {"stopreading", FaultKind::StopReading},     {"schedulernoend", FaultKind::SchedulerNoEnd},
      {"coalesce", FaultKind::Coalesce},
  };
  for (auto& [n, v] : names)
    if (s == n) {
      k = v;
      return true;
    }
  return false;
}

// Request/answer byte lists: hex bytes, "quoted ASCII", XX wildcards (patterns), $n (answers).
bool ParseBytes(const std::vector<std::string>& t, size_t from, size_t to, Bytes& out, std::vector<bool>* wild,
                std::vector<std::pair<size_t, size_t>>* refs) {
  for (size_t i = from; i < to; ++i) {
    const std::string& s = t[i];
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
      for (size_t k = 1; k + 1 < s.size(); ++k) {
        out.push_back(uint8_t(s[k]));
        if (wild) wild->push_back(false);
      }
    } else if ((s == "XX" || s == "xx") && wild) {
      out.push_back(0);
      wild->push_back(true);
    } else if (s.size() >= 2 && s[0] == '$' && refs) {
      refs->push_back({out.size(), size_t(std::strtoul(s.c_str() + 1, nullptr, 10))});
      out.push_back(0);
    } else {
      Bytes b;
      if (!ParseHex(s, b) || b.size() != 1) return false;
      out.push_back(b[0]);
      if (wild) wild->push_back(false);
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> Engine::runScript(const std::string& text) {
  std::vector<std::string> errors;
  std::istringstream in(text);
  std::string line;
  int no = 0;
  auto ecusNamed = [&](const std::string& n) {
    std::vector<Ecu*> v;
    for (auto& e : ecus_)
      if (n == "*" || e->name() == n) v.push_back(e.get());
    return v;
  };
  while (std::getline(in, line)) {
    ++no;
    auto err = [&](const std::string& s) { errors.push_back("line " + std::to_string(no) + ": " + s); };
    if (auto h = line.find('#'); h != std::string::npos) line.erase(h);
    auto t = Tokens(line);
    if (t.empty()) continue;
    const std::string& cmd = t[0];
    if (cmd == "fault") {
      if (t.size() < 2) {
        err("fault needs a kind");
        continue;
      }
      Fault f;
      if (!FaultKindFrom(t[1], f.kind)) {
        err("unknown fault kind \"" + t[1] + "\"");
        continue;
      }
      bool ok = true;
      for (size_t i = 2; i < t.size(); ++i) {
        const std::string& s = t[i];
        auto eq = s.find('=');
        std::string k = s.substr(0, eq), v = eq == std::string::npos ? "" : s.substr(eq + 1);
        if (k == "code") f.code = int(std::strtol(v.c_str(), nullptr, 16));
        else if (k == "ioctl") f.ioctl = int64_t(std::strtoul(v.c_str(), nullptr, 16));
        else if (k == "ctx") f.ctx = int(std::strtol(v.c_str(), nullptr, 16));
        else if (k == "ch") f.channel = int(std::strtol(v.c_str(), nullptr, 10));
        else if (k == "value") f.value = uint32_t(std::strtoul(v.c_str(), nullptr, 0));
        else if (k == "ms") f.ms = uint32_t(std::strtoul(v.c_str(), nullptr, 10));
        else if (k == "count") f.count = uint32_t(std::strtoul(v.c_str(), nullptr, 10));
        else if (k == "rst") f.rst = true;
        else if (k == "persistent") f.persistent = true;
        else if (k == "when") {
          if (v == "accept") f.when = DropWhen::AtAccept;
          else if (v == "login-request") f.when = DropWhen::AfterLoginRequest;
          else if (v == "login-response") f.when = DropWhen::AfterLoginResponse;
          else if (v == "messages") f.when = DropWhen::AfterMessages;
          else if (v == "code") f.when = DropWhen::OnCode;
          else if (v == "mid") f.when = DropWhen::MidMessage;
          else ok = false;
        } else ok = false;
      }
      if (!ok) {
        err("bad fault field");
        continue;
      }
      addFault(f);
    } else if (cmd == "frame") {
      uint8_t ch = 0;
      DataFrame f;
      std::string e;
      if (!parseFrameFields(t, 1, ch, f, &e)) {
        err(e);
        continue;
      }
      nodeTransmit(chan(ch)->def.segment, f, nullptr);
    } else if (cmd == "lin") {
      // lin ch=<n> wake|sleep: the LIN bus wakes up (event 0x44) or goes to sleep (0x45)
      Chan* c = t.size() >= 3 && t[1].rfind("ch=", 0) == 0 ? chan(uint8_t(std::strtoul(t[1].c_str() + 3, nullptr, 10)))
                                                           : nullptr;
      if (!c || !c->isLin() || (t[2] != "wake" && t[2] != "sleep")) {
        err("expected: lin ch=<LIN channel> wake|sleep");
        continue;
      }
      cardEvent(c->def.number, t[2] == "wake" ? 0x44 : 0x45, {0, 0, 0}, false);
    } else if (cmd == "raw") {
      // raw [conn=<serial>] <hex bytes>: unframed bytes to one or every connection
      uint32_t to = 0;
      size_t from = 1;
      if (t.size() > 1 && t[1].rfind("conn=", 0) == 0) {
        to = uint32_t(std::strtoul(t[1].c_str() + 5, nullptr, 10));
        from = 2;
      }
      Bytes b;
      if (!ParseBytes(t, from, t.size(), b, nullptr, nullptr) || b.empty()) {
        err("expected: raw [conn=<n>] <hex bytes>");
        continue;
      }
      sendRawTo(to, b);
    } else if (cmd == "flood") {
      // flood ch=<n> id=<hex> count=<n> [len=<n>]: a burst of received frames in no time
      uint8_t ch = 0;
      uint32_t id = 0x7FF, count = 0;
      size_t len = 8;
      for (size_t i = 1; i < t.size(); ++i) {
        if (t[i].rfind("ch=", 0) == 0) ch = uint8_t(std::strtoul(t[i].c_str() + 3, nullptr, 10));
        else if (t[i].rfind("id=", 0) == 0) id = uint32_t(std::strtoul(t[i].c_str() + 3, nullptr, 16));
        else if (t[i].rfind("count=", 0) == 0) count = uint32_t(std::strtoul(t[i].c_str() + 6, nullptr, 10));
        else if (t[i].rfind("len=", 0) == 0) len = std::min<size_t>(64, std::strtoul(t[i].c_str() + 4, nullptr, 10));
      }
      Chan* c = chan(ch);
      if (!c || count == 0 || count > 10000000) {
        err("flood needs ch=<existing channel> and count=<1..10000000>");
        continue;
      }
      DataFrame f;
      std::vector<std::string> fields{
          "frame", "ch=" + std::to_string(ch),
          "id=" + Hex(Bytes{uint8_t(id >> 24), uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id)}, "")};
      uint8_t dummy = 0;
      parseFrameFields(fields, 1, dummy, f, nullptr);
      f.data.assign(len, 0);
      beginBatch();
      for (uint32_t i = 0; i < count; ++i) {
        f.data[0] = uint8_t(i);
        nodeTransmit(c->def.segment, f, nullptr);
      }
      endBatch();
    } else if (cmd == "noack") {
      // noack ch=<n> on|off: nobody acknowledges frames of that CAN channel
      Chan* c = t.size() >= 3 && t[1].rfind("ch=", 0) == 0 ? chan(uint8_t(std::strtoul(t[1].c_str() + 3, nullptr, 10)))
                                                           : nullptr;
      if (!c || !c->isCan() || (t[2] != "on" && t[2] != "off")) {
        err("expected: noack ch=<CAN channel> on|off");
        continue;
      }
      c->noAck = t[2] == "on";
      if (!c->noAck && c->busOff) {
        c->busOff = false;
        c->ackFails = 0;
        cardEvent(c->def.number, 0x43, {0, 0, 0}, false);
      }
    } else if (cmd == "event") {
      uint8_t ch = 0, code = 0;
      Bytes d;
      for (size_t i = 1; i < t.size(); ++i) {
        if (t[i].rfind("ch=", 0) == 0) ch = uint8_t(std::strtoul(t[i].c_str() + 3, nullptr, 10));
        else if (t[i].rfind("code=", 0) == 0) code = uint8_t(std::strtoul(t[i].c_str() + 5, nullptr, 16));
        else if (t[i].rfind("data=", 0) == 0) {
          std::string v = t[i].substr(5);
          while (i + 1 < t.size() && t[i + 1].find('=') == std::string::npos) v += " " + t[++i];
          ParseHex(v, d);
        }
      }
      cardEvent(ch, code, d, true);
    } else if (cmd == "on") {
      // on <ECU|*> <request bytes> -> [pending <n> <ms>ms;] <answer bytes>
      size_t arrow = 0;
      for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == "->") arrow = i;
      if (t.size() < 4 || !arrow) {
        err("expected: on <ECU> <request> -> <answer>");
        continue;
      }
      EcuRule r;
      if (!ParseBytes(t, 2, arrow, r.pattern, &r.wild, nullptr)) {
        err("bad request pattern");
        continue;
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
      else if (!ParseBytes(t, a, t.size(), r.answer, nullptr, &r.refs)) {
        err("bad answer bytes");
        continue;
      }
      auto list = ecusNamed(t[1]);
      if (list.empty()) err("no ECU named \"" + t[1] + "\"");
      for (Ecu* e : list) e->rules.push_back(r);
    } else if (cmd == "ecu") {
      // ecu NAME ch=<n> phys=243,7E0 resp=643,7E8 [uudt=543] [func=101:FE,7DF]
      // ecu NAME ch=<n> addr29=10 tester=F1
      if (t.size() < 3) {
        err("expected: ecu <name> ch=<n> phys=... resp=... | addr29=.. tester=..");
        continue;
      }
      Ecu* e = nullptr;
      for (auto& x : ecus_)
        if (x->name() == t[1]) e = x.get();
      uint8_t ch = 0;
      std::vector<uint32_t> phys, resp;
      std::vector<std::pair<uint32_t, int>> func;  // id, extended address or -1
      long addr29 = -1, tester = 0xF1;
      uint32_t uudt = 0;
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
        else if (k == "uudt") uudt = uint32_t(std::strtoul(list(v).at(0).c_str(), nullptr, 16));
        else if (k == "func")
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
      if (!ok || !c || !c->isCan() || (addr29 < 0 && (phys.empty() || phys.size() != resp.size()))) {
        err("bad ecu definition (needs an existing CAN ch= and phys/resp pairs or addr29)");
        continue;
      }
      if (!e) {
        ecus_.push_back(std::make_unique<Ecu>(*this, t[1], ch));
        e = ecus_.back().get();
      }
      // A redefinition keeps the ECU's data and state but replaces its addresses.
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
      // ecu-fault <ECU|*> nofc | fcwait <n> | overflow | wrongsn | cfgap <ms> | clear
      if (t.size() < 3) {
        err("expected: ecu-fault <ECU> nofc|fcwait <n>|overflow|wrongsn|cfgap <ms>|clear");
        continue;
      }
      auto list = ecusNamed(t[1]);
      if (list.empty()) err("no ECU named \"" + t[1] + "\"");
      for (Ecu* e : list) {
        if (t[2] == "nofc") e->noFlowControl = true;
        else if (t[2] == "fcwait" && t.size() > 3) e->flowControlWaits = int(std::strtol(t[3].c_str(), nullptr, 10));
        else if (t[2] == "overflow") e->flowControlOverflow = true;
        else if (t[2] == "wrongsn") e->wrongSequence = true;
        else if (t[2] == "cfgap" && t.size() > 3) e->cfGapMs = uint32_t(std::strtoul(t[3].c_str(), nullptr, 10));
        else if (t[2] == "clear") {
          e->noFlowControl = e->flowControlOverflow = e->wrongSequence = false;
          e->flowControlWaits = 0;
          e->cfGapMs = 0;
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
        continue;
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
        continue;
      }
      Bytes data;
      uint32_t id = uint32_t(std::strtoul(t[3].c_str(), nullptr, 16));
      uint32_t ms = uint32_t(std::strtoul(t[5].c_str(), nullptr, 10));
      if (!ms || !ParseBytes(t, arrow + 1, t.size(), data, nullptr, nullptr)) {
        err("bad period or bytes");
        continue;
      }
      Chan* c = chan(list[0]->channel());
      if (!c) continue;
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
    } else if (cmd == "periodic-format") {
      if (t.size() < 3 || (t[2] != "1" && t[2] != "2")) {
        err("expected: periodic-format <ECU> 1|2");
        continue;
      }
      for (Ecu* e : ecusNamed(t[1])) e->periodicFormat = uint8_t(t[2][0] - '0');
    } else if (cmd == "silent" || cmd == "answer") {
      if (t.size() < 2) {
        err(cmd + " needs an ECU name");
        continue;
      }
      auto list = ecusNamed(t[1]);
      if (list.empty()) err("no ECU named \"" + t[1] + "\"");
      for (Ecu* e : list) e->silent = cmd == "silent";
    } else if (cmd == "dtc") {
      auto list = ecusNamed(t.size() > 1 ? t[1] : "");
      if (list.empty()) {
        err("no such ECU");
        continue;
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
        continue;
      }
      for (Ecu* e : list) e->dtcs = d;
    } else if (cmd == "obd") {
      // obd <ECU> pid <hex> = <bytes>
      if (t.size() < 6 || t[2] != "pid" || t[4] != "=") {
        err("expected: obd <ECU> pid <hex> = <bytes>");
        continue;
      }
      Bytes v;
      if (!ParseBytes(t, 5, t.size(), v, nullptr, nullptr)) {
        err("bad PID bytes");
        continue;
      }
      for (Ecu* e : ecusNamed(t[1])) e->pids[uint8_t(std::strtoul(t[3].c_str(), nullptr, 16))] = v;
    } else if (cmd == "vin") {
      if (t.size() < 3 || t[2].size() < 3) {
        err("expected: vin <ECU> \"<17 characters>\"");
        continue;
      }
      for (Ecu* e : ecusNamed(t[1])) e->vin = t[2].substr(1, t[2].size() - 2);
    } else if (cmd == "advance") {
      if (t.size() < 2) {
        err("advance needs milliseconds");
        continue;
      }
      advanceLoop(uint32_t(std::strtoul(t[1].c_str(), nullptr, 10)));
    } else {
      err("unknown command \"" + cmd + "\"");
    }
  }
  return errors;
}

}  // namespace ksim
