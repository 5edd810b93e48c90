// LIN schedules on the card: headers in table order, answered from the
// card's response table, a simulated slave or nobody.
#include <algorithm>
#include <cstdlib>

#include "Engine.h"

namespace ksim {

// Replaces whatever schedule is running and begins at the first entry after 1 ms. The name is not
// checked here; linStep clears linRunning if no table carries it.
void Engine::linStart(Chan& c, const std::string& name) {
  linStop(c);
  c.linRunning = name;
  c.linPos = 0;
  // The timer captures the channel number, not the reference, and linStep looks the channel up
  // again when it fires.
  uint8_t ch = c.def.number;
  c.linTimer = addTimer(1000, [this, ch] { linStep(ch); });
  log("LIN schedule \"" + name + "\" started on ch " + std::to_string(ch));
}

void Engine::linStop(Chan& c) {
  cancelTimer(c.linTimer);
  c.linRunning.clear();
}

// A slave node on the bus of channel c that answers the header id, or null.
const Bytes* Engine::linSlaveAnswer(const Chan& c, uint8_t id) const {
  // Covers every LIN channel on the segment, c included. The map is walked in channel order, so
  // the lowest channel number wins if several define the id. The result points into linSlave and
  // is valid until that entry is changed or removed.
  for (auto& [n, o] : chans_) {
    if (o.def.segment != c.def.segment || !o.isLin()) continue;
    if (auto s = o.linSlave.find(id); s != o.linSlave.end()) return &s->second;
  }
  return nullptr;
}

// lin ch=<n> slave id=<hex> data=<hex bytes> | lin ch=<n> slave id=<hex> off
bool Engine::scriptLinSlave(const std::vector<std::string>& t, std::string& error) {
  const std::string usage = "expected: lin ch=<LIN channel> slave id=<00..3F> data=<1 to 8 bytes> | off";
  Chan* c = t[1].rfind("ch=", 0) == 0 && t[1].size() > 3 ? chan(uint8_t(std::strtoul(t[1].c_str() + 3, nullptr, 10)))
                                                         : nullptr;
  if (!c || !c->isLin() || t.size() < 5 || t[3].rfind("id=", 0) != 0) {
    error = usage;
    return false;
  }
  char* end = nullptr;
  unsigned long id = std::strtoul(t[3].c_str() + 3, &end, 16);
  // A size of 3 means nothing follows "id=". The upper limit is the 6-bit range of a LIN id.
  if (t[3].size() == 3 || *end != 0 || id > 0x3F) {
    error = usage;
    return false;
  }
  if (t.size() == 5 && t[4] == "off") {
    c->linSlave.erase(uint8_t(id));
    return true;
  }
  if (t[4].rfind("data=", 0) != 0) {
    error = usage;
    return false;
  }
  std::string hex = t[4].substr(5);
  // Data bytes split at blanks are joined again before parsing.
  for (size_t i = 5; i < t.size(); ++i) hex += " " + t[i];
  Bytes d;
  if (!ParseHex(hex, d) || d.empty() || d.size() > 8) {
    error = usage;
    return false;
  }
  c->linSlave[uint8_t(id)] = d;
  return true;
}

// Sends one header with its answer. The card's own response table goes before a slave's answer;
// with neither, the frame goes out without data and still counts in tx and the bus load.
void Engine::linHeader(Chan& c, uint8_t id, bool fromSchedule) {
  (void)fromSchedule;
  DataFrame f;
  f.idLen = 1;
  f.idBits = 6;
  f.id = id & 0x3F;
  if (auto it = c.linResp.find(f.id); it != c.linResp.end()) {
    f.data = it->second;
    f.mode = 0x10;  // answered from the card's own table
  } else if (const Bytes* s = linSlaveAnswer(c, f.id)) {
    f.data = *s;
    f.mode = 0x00;
  }
  ++c.tx;
  accountLoad(c, frameBits(c, f));
  // This is what linStep compares with the response table to tell whether an answer has changed.
  c.linLastSent[f.id] = f.data;
  deliverFrame(c.def.number, f, 0);
  for (auto& [n, o] : chans_)
    if (n != c.def.number && o.def.segment == c.def.segment && o.isLin()) {
      ++o.rx;
      // Other LIN channels on the segment receive the frame as ordinary traffic, so the mark for
      // the sender's own table is removed in their copy.
      DataFrame r = f;
      r.mode = 0x00;
      deliverFrame(n, r, 0);
    }
}

// Handles one table entry per call and then arms the timer for the next, so the schedule runs
// until linStop or until its table is gone or empty.
void Engine::linStep(uint8_t ch) {
  Chan* c = chan(ch);
  if (!c) return;
  // This timer has just fired, so its id is forgotten before anything can try to cancel it.
  c->linTimer = 0;
  const Chan::LinTable* t = nullptr;
  for (auto& x : c->linTables)
    if (x.name == c->linRunning) t = &x;
  if (!t || t->entries.empty()) {
    c->linRunning.clear();
    return;
  }
  // The table may have been replaced by a shorter one since the last step.
  if (c->linPos >= t->entries.size()) c->linPos = 0;
  const Chan::LinEntry e = t->entries[c->linPos];
  // True if the card holds a response for the id that differs from the last data sent, or if
  // nothing was sent yet. An id without a response is never reported as changed.
  auto changed = [&](uint8_t id) {
    auto r = c->linResp.find(id);
    if (r == c->linResp.end()) return false;
    auto l = c->linLastSent.find(id);
    return l == c->linLastSent.end() || l->second != r->second;
  };
  // The kind bits choose what goes out: 0x80 sends the first changed id only, 0x40 sends each
  // changed id, and neither sends all ids unconditionally.
  if (e.kind & 0x80) {
    // The entry's ids, each followed by the ids its frame-table entry links (0xC0 | next).
    std::vector<uint8_t> chain;
    for (uint8_t id : e.ids) {
      uint8_t cur = id;
      // Flags 0xC6 on id 0x05 lead on to id 0x06. An id already in the chain ends the walk, so
      // links that form a ring still terminate.
      for (int guard = 0; guard < 60; ++guard) {
        if (std::find(chain.begin(), chain.end(), cur) != chain.end()) break;
        chain.push_back(cur);
        uint8_t fl = cur < 60 ? c->linFrameFlags[cur] : 0;
        if ((fl & 0xC0) != 0xC0) break;
        cur = fl & 0x3F;
      }
    }
    for (uint8_t id : chain)
      if (changed(id)) {
        linHeader(*c, id, true);
        break;
      }
  } else if (e.kind & 0x40) {
    for (uint8_t id : e.ids)
      if (changed(id)) linHeader(*c, id, true);
  } else {
    for (uint8_t id : e.ids) linHeader(*c, id, true);
  }
  c->linPos = (c->linPos + 1) % t->entries.size();
  // The delay is in units of 0.1 ms: 150 gives 15000 us. Values below 10 are raised to 1 ms so
  // that a zero delay cannot keep the loop thread busy.
  uint64_t delayUs = std::max<uint64_t>(1000, uint64_t(e.delay01ms) * 100);
  c->linTimer = addTimer(delayUs, [this, ch] { linStep(ch); });
}

}  // namespace ksim
