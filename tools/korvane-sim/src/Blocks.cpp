// Program blocks. A downloaded file is never executed: a block reacts to the
// client's events with fixed answers, or, when the file starts with the line
// "#KSIM-BLOCK", with the declarative rules of that file.
#include <sstream>

#include "Engine.h"

namespace ksim {
namespace {

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  std::string t;
  while (in >> t) v.push_back(t);
  return v;
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

}  // namespace

void Engine::startBlock(Block& b) {
  const Bytes& file = programs_[b.program];
  std::string text(file.begin(), file.end());
  b.script.clear();
  if (text.rfind("#KSIM-BLOCK", 0) == 0) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      line = Trim(line);
      if (line.empty() || line[0] == '#') continue;
      b.script.push_back(line);
    }
  }
  log("program block \"" + b.program + "\" running on channel " + Hex(&b.channel, 1));
  uint8_t bch = b.channel;
  for (const std::string& l : b.script) {
    auto t = Split(l);
    if (t.size() >= 3 && t[0] == "every") {
      long ms = std::strtol(t[1].c_str(), nullptr, 10);
      if (ms < 1) continue;
      auto arrow = l.find("->");
      if (arrow == std::string::npos) continue;
      std::string action = Trim(l.substr(arrow + 2));
      auto tick = std::make_shared<std::function<void()>>();
      std::weak_ptr<std::function<void()>> wtick = tick;
      *tick = [this, bch, ms, action, wtick] {
        auto it = blocks_.find(bch);
        if (it == blocks_.end()) return;
        blockSend(it->second, action);
        auto& tv = it->second.timers;
        if (tv.size() > 64) tv.erase(tv.begin(), tv.begin() + 32);
        tv.push_back(addTimer(uint64_t(ms) * 1000, [t = wtick.lock()] { (*t)(); }));
      };
      b.timers.push_back(addTimer(uint64_t(ms) * 1000, [tick] { (*tick)(); }));
    }
  }
}

void Engine::stopBlock(uint8_t channel) {
  auto it = blocks_.find(channel);
  if (it == blocks_.end()) return;
  for (uint64_t& t : it->second.timers) cancelTimer(t);
  log("program block on channel " + Hex(&channel, 1) + " stopped");
  blocks_.erase(it);
}

void Engine::blockSend(Block& b, const std::string& action) {
  Conn* c = conn(b.conn);
  if (!c || !c->open) return;
  if (action.rfind("text", 0) == 0) {
    auto q1 = action.find('"'), q2 = action.rfind('"');
    std::string t = (q1 != std::string::npos && q2 > q1) ? action.substr(q1 + 1, q2 - q1 - 1) : "";
    Bytes d(t.begin(), t.end());
    d.push_back(0);
    sendEventTo(*c, kAddrClient, b.channel, 0xF3, d);
  } else if (action == "trigger") {
    sendEventTo(*c, kAddrClient, b.channel, 0xF4, {});
  } else if (action.rfind("serial", 0) == 0) {
    Bytes d;
    if (ParseHex(action.substr(6), d)) sendEventTo(*c, kAddrClient, b.channel, 0xF5, d);
  }
}

void Engine::blockEvent(Conn& c, Block& b, uint8_t code, const Bytes& data) {
  (void)c;
  if (!b.script.empty()) {
    for (const std::string& l : b.script) {
      auto arrow = l.find("->");
      if (arrow == std::string::npos) continue;
      auto t = Split(l.substr(0, arrow));
      if (t.size() < 2 || t[0] != "on") continue;
      bool hit = false;
      if (t[1] == "start") hit = code == 0xF0;
      else if (t[1] == "stop") hit = code == 0xF1;
      else if (t[1] == "trigger") hit = code == 0xF4;
      else if (t[1] == "hello") hit = code == 0xF3;
      else if ((t[1] == "key" || t[1] == "serial") && t.size() >= 3 && !data.empty())
        hit = code == (t[1] == "key" ? 0xF2 : 0xF5) && std::strtoul(t[2].c_str(), nullptr, 16) == data[0];
      if (hit) blockSend(b, Trim(l.substr(arrow + 2)));
    }
    return;
  }
  char buf[32];
  switch (code) {
    case 0xF0: blockSend(b, "text \"Program block started\""); break;
    case 0xF1: blockSend(b, "text \"Program block stopping\""); break;
    case 0xF2:
      std::snprintf(buf, sizeof buf, "text \"Key 0x%02X\"", data.empty() ? 0 : data[0]);
      blockSend(b, buf);
      break;
    case 0xF3: blockSend(b, "text \"Hello Tavorlin Client\""); break;
    case 0xF4: blockSend(b, "text \"Trigger received\""); break;
    case 0xF5:
      if (Conn* o = conn(b.conn); o && o->open && !data.empty()) sendEventTo(*o, kAddrClient, b.channel, 0xF5, data);
      break;
    default: break;
  }
}

void Engine::blockOnFrame(uint8_t ch, const DataFrame& f) {
  if (blocks_.empty()) return;
  std::vector<std::pair<uint8_t, std::string>> todo;
  for (auto& [bch, b] : blocks_) {
    for (const std::string& l : b.script) {
      auto arrow = l.find("->");
      if (arrow == std::string::npos) continue;
      auto t = Split(l.substr(0, arrow));
      if (t.size() < 4 || t[0] != "on" || t[1] != "frame") continue;
      if (t[2] != "ch=" + std::to_string(ch)) continue;
      if (t[3].rfind("id=", 0) != 0 || std::strtoul(t[3].c_str() + 3, nullptr, 16) != f.id) continue;
      todo.push_back({bch, Trim(l.substr(arrow + 2))});
    }
  }
  for (auto& [bch, action] : todo)
    if (auto it = blocks_.find(bch); it != blocks_.end()) blockSend(it->second, action);
}

}  // namespace ksim
