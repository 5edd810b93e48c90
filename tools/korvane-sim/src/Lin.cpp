// LIN schedules on the card: headers in table order, answered from the
// card's response table, a simulated slave or nobody.
#include <algorithm>

#include "Engine.h"

namespace ksim {

void Engine::linStart(Chan& c, const std::string& name) {
  linStop(c);
  c.linRunning = name;
  c.linPos = 0;
  uint8_t ch = c.def.number;
  c.linTimer = addTimer(1000, [this, ch] { linStep(ch); });
  log("LIN schedule \"" + name + "\" started on ch " + std::to_string(ch));
}

void Engine::linStop(Chan& c) {
  cancelTimer(c.linTimer);
  c.linRunning.clear();
}

void Engine::linHeader(Chan& c, uint8_t id, bool fromSchedule) {
  (void)fromSchedule;
  DataFrame f;
  f.idLen = 1;
  f.idBits = 6;
  f.id = id & 0x3F;
  if (auto it = c.linResp.find(f.id); it != c.linResp.end()) {
    f.data = it->second;
    f.mode = 0x10;  // answered from the card's own table
  } else if (auto s = c.linSlave.find(f.id); s != c.linSlave.end()) {
    f.data = s->second;
    f.mode = 0x00;
  }
  ++c.tx;
  accountLoad(c, frameBits(c, f));
  c.linLastSent[f.id] = f.data;
  deliverFrame(c.def.number, f, 0);
  for (auto& [n, o] : chans_)
    if (n != c.def.number && o.def.segment == c.def.segment && o.isLin()) {
      ++o.rx;
      DataFrame r = f;
      r.mode = 0x00;
      deliverFrame(n, r, 0);
    }
}

void Engine::linStep(uint8_t ch) {
  Chan* c = chan(ch);
  if (!c) return;
  c->linTimer = 0;
  const Chan::LinTable* t = nullptr;
  for (auto& x : c->linTables)
    if (x.name == c->linRunning) t = &x;
  if (!t || t->entries.empty()) {
    c->linRunning.clear();
    return;
  }
  if (c->linPos >= t->entries.size()) c->linPos = 0;
  const Chan::LinEntry e = t->entries[c->linPos];
  auto changed = [&](uint8_t id) {
    auto r = c->linResp.find(id);
    if (r == c->linResp.end()) return false;
    auto l = c->linLastSent.find(id);
    return l == c->linLastSent.end() || l->second != r->second;
  };
  if (e.kind & 0x80) {
    // The entry's ids, each followed by the ids its frame-table entry links (0xC0 | next).
    std::vector<uint8_t> chain;
    for (uint8_t id : e.ids) {
      uint8_t cur = id;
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
  uint64_t delayUs = std::max<uint64_t>(1000, uint64_t(e.delay01ms) * 100);
  c->linTimer = addTimer(delayUs, [this, ch] { linStep(ch); });
}

}  // namespace ksim
