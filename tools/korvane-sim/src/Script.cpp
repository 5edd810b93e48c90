// Script lines: faults, frames, events and ECU rules, one command per line.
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
      {"drop", FaultKind::DropConnection},      {"delay", FaultKind::DelayResponse},
      {"noresponse", FaultKind::NoResponse},    {"status", FaultKind::ResponseStatus},
      {"loginlength", FaultKind::LoginLength},  {"short", FaultKind::ShortResult},
      {"duplicate", FaultKind::DuplicateResponse}, {"split", FaultKind::SplitWrites},
      {"stopreading", FaultKind::StopReading},  {"schedulernoend", FaultKind::SchedulerNoEnd},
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
      if (f.kind == FaultKind::StopReading) {
        for (auto& [s, c] : conns_) c->stopReading = f.value == 0;
        continue;
      }
      faults_.push_back(f);
    } else if (cmd == "frame") {
      uint8_t ch = 0;
      DataFrame f;
      std::string e;
      if (!parseFrameSpec(t, 1, ch, f, &e)) {
        err(e);
        continue;
      }
      nodeTransmit(chan(ch)->spec.segment, f, nullptr);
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
      std::vector<std::string> spec{"frame", "ch=" + std::to_string(ch), "id=" + Hex(Bytes{uint8_t(id >> 24), uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id)}, "")};
      uint8_t dummy = 0;
      parseFrameSpec(spec, 1, dummy, f, nullptr);
      f.data.assign(len, 0);
      for (uint32_t i = 0; i < count; ++i) {
        f.data[0] = uint8_t(i);
        nodeTransmit(c->spec.segment, f, nullptr);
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
