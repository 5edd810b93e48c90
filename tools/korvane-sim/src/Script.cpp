// Script lines: faults, frames, events, LIN and bus load lines; the ECU lines are in ScriptEcu.cpp.
#include <functional>
#include <memory>
#include <sstream>

#include "Engine.h"
#include "ScriptBytes.h"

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

}  // namespace

bool ParseScriptBytes(const std::vector<std::string>& t, size_t from, size_t to, Bytes& out, std::vector<bool>* wild,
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

std::vector<std::string> Engine::runScript(const std::string& text) {
  std::vector<std::string> errors;
  std::istringstream in(text);
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    auto err = [&](const std::string& s) { errors.push_back("line " + std::to_string(no) + ": " + s); };
    if (auto h = line.find('#'); h != std::string::npos) line.erase(h);
    auto t = Tokens(line);
    if (t.empty()) continue;
    const std::string& cmd = t[0];
    if (scriptEcuLine(t, err)) continue;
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
    } else if (cmd == "lin" && t.size() >= 3 && t[2] == "slave") {
      std::string e;
      if (!scriptLinSlave(t, e)) err(e);
    } else if (cmd == "busload") {
      std::string e;
      if (!scriptBusLoad(t, e)) err(e);
    } else if (cmd == "lin") {
      // lin ch=<n> wake|sleep: the LIN bus wakes up (event 0x44) or goes to sleep (0x45)
      Chan* c = t.size() >= 3 && t[1].rfind("ch=", 0) == 0 ? chan(uint8_t(std::strtoul(t[1].c_str() + 3, nullptr, 10)))
                                                           : nullptr;
      if (!c || !c->isLin() || (t[2] != "wake" && t[2] != "sleep")) {
        err("expected: lin ch=<LIN channel> wake|sleep|slave id=<id> data=<bytes>|off");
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
      if (!ParseScriptBytes(t, from, t.size(), b, nullptr, nullptr) || b.empty()) {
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
    } else if (cmd == "usdt") {
      // usdt errors silent | late <ms> | on: the USDT service's error events are not sent, sent that much
      // later (device clock), or sent at once again
      if (t.size() >= 2 && t[1] == "errors") {
        if (t.size() == 3 && (t[2] == "silent" || t[2] == "on")) {
          usdtErrorsSilent_ = t[2] == "silent";
          usdtErrorDelayMs_ = 0;
        } else if (t.size() == 4 && t[2] == "late") {
          usdtErrorsSilent_ = false;
          usdtErrorDelayMs_ = uint32_t(std::strtoul(t[3].c_str(), nullptr, 10));
        } else {
          err("expected: usdt errors silent|on|late <ms>");
        }
        continue;
      }
      // usdt waitlimit <n> [silent]: the transmitter gives a message up after n flow-control waits
      if (t.size() < 3 || t[1] != "waitlimit" || (t.size() == 4 && t[3] != "silent") || t.size() > 4) {
        err("expected: usdt waitlimit <n> [silent] | usdt errors silent|on|late <ms>");
        continue;
      }
      usdtWaitLimit_ = int(std::strtol(t[2].c_str(), nullptr, 10));
      usdtWaitLimitSilent_ = t.size() == 4;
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
