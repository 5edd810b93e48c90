// Background traffic of the default run and replay of recorded frames.
#include <memory>
#include <sstream>

#include "Engine.h"

namespace ksim {
namespace {

// Picks the id length and bit width from the channel's bus, so callers give only the id and the
// payload. The ext flag counts on CAN alone; J1850 goes by the size of the id, and LIN has its
// fixed 6-bit id. Mode and status are left for the caller to set.
DataFrame MakeFrame(const Chan& c, uint32_t id, bool ext, Bytes data) {
  DataFrame f;
  if (c.isCan()) {
    f.idLen = ext ? 4 : 2;
    f.idBits = ext ? 29 : 11;
  } else if (c.isJ1850()) {
    // An id above one byte is taken as a full three-byte header: 0x488A10 gives length 3 and 24
    // bits, while 0x48 gives length 1 and 8 bits.
    f.idLen = id > 0xFF ? 3 : 1;
    f.idBits = id > 0xFF ? 24 : 8;
  } else if (c.isLin()) {
    f.idLen = 1;
    f.idBits = 6;
  } else {
    f.idLen = 1;
    f.idBits = 8;
  }
  f.id = id;
  f.data = std::move(data);
  return f;
}

}  // namespace

// Gives each table entry a timer that sends one frame through nodeTransmit and then arms the next,
// so a frame first appears one period after the start. The timer ids are collected in
// generatorTimers_, which startReplay shares.
void Engine::startGenerator() {
  struct Gen {
    uint8_t ch;
    uint8_t bus;
    uint32_t id;
    bool ext;
    // Period between two frames of this entry, in milliseconds.
    uint32_t ms;
    uint8_t mode;
    uint8_t status;
    // Builds the payload from the number of frames this entry has sent so far.
    std::function<Bytes(uint32_t)> data;
  };
  auto counter = [](size_t len) {
    return [len](uint32_t n) {
      Bytes b(len, 0);
      // Lowest byte first, repeating after four bytes: n = 0x0102 with len 8 gives 02 01 00 00 02
      // 01 00 00. The modulo also keeps the shift below the 32 bits of n, where a larger one would
      // be undefined.
      for (size_t i = 0; i < len; ++i) b[i] = uint8_t(n >> (8 * (i % 4)));
      return b;
    };
  };
  auto rpm = [](uint32_t n) {
    // Runs from 3200 to 11160, that is 800 to 2790 rpm in steps of 10 rpm, and starts again after
    // 200 frames.
    uint16_t r = uint16_t(3200 + (n % 200) * 40);  // rolling engine speed, 0.25 rpm units
    return Bytes{0x00, uint8_t(r >> 8), uint8_t(r), 0x00, 0x00, 0x00, 0x00, uint8_t(n)};
  };
  std::vector<Gen> gens = {
      {1, 2, 0x0C9, false, 100, 0, 0, rpm},
      {1, 2, 0x1E9, false, 100, 0, 0, counter(8)},
      {1, 2, 0x3C1, false, 1000, 0, 0, counter(4)},
      {3, 2, 0x0CF00400, true, 100, 0, 0, counter(8)},
      {3, 2, 0x18FEF100, true, 100, 0, 0, counter(8)},
      {3, 2, 0x18FEEE00, true, 1000, 0, 0, counter(8)},
      {4, 2, 0x100, false, 250, 0, 0, counter(8)},
      {4, 2, 0x200, false, 250, 0, 0, counter(8)},
      {4, 2, 0x300, false, 5000, 0x50, 0, [](uint32_t) { return Bytes{}; }},
      {5, 2, 0x100, false, 250, 0, 0, counter(8)},
      {5, 2, 0x200, false, 250, 0, 0, counter(8)},
      {6, 2, 0x10242040, true, 500, 0, 0, counter(4)},
      {6, 2, 0x100, false, 30000, 0x10, 4, [](uint32_t) { return Bytes{}; }},
      {7, 2, 0x300, false, 200, 0, 0, counter(8)},
      {8, 3, 0x488A10, false, 500, 0, 0, counter(2)},
      {9, 3, 0x611A10, false, 500, 0, 0, counter(2)},
      {12, 7, 0x01, false, 2000, 0, 0, [](uint32_t n) { return Bytes{uint8_t(n & 1)}; }},
  };
  for (const Gen& g : gens) {
    Chan* c = chan(g.ch);
    // The table is written for the default profile. An entry whose channel is absent or is on
    // another bus type is skipped, so a different profile simply has less traffic.
    if (!c || c->def.bus != g.bus) continue;
    auto n = std::make_shared<uint32_t>(0);
    auto tick = std::make_shared<std::function<void()>>();
    // The function refers to itself through a weak pointer because a shared one stored inside it
    // would form a cycle and never be freed. The strong reference lives in the pending timer's
    // callback; lock() succeeds during a run because the callback being executed still holds one.
    std::weak_ptr<std::function<void()>> wtick = tick;
    int seg = c->def.segment;
    // Segment and frame layout are fixed here, so the tick needs no channel lookup later.
    Chan snapshot = *c;
    *tick = [this, g, n, wtick, seg, snapshot] {
      // The count is raised after use, so the first payload is built from 0.
      DataFrame f = MakeFrame(snapshot, g.id, g.ext, g.data((*n)++));
      f.mode = g.mode;
      f.status = g.status;
      nodeTransmit(seg, f, nullptr);
      generatorTimers_.push_back(addTimer(uint64_t(g.ms) * 1000, [t = wtick.lock()] { (*t)(); }));
      if (generatorTimers_.size() > 256)
        generatorTimers_.erase(generatorTimers_.begin(), generatorTimers_.begin() + 128);
    };
    generatorTimers_.push_back(addTimer(uint64_t(g.ms) * 1000, [tick] { (*tick)(); }));
  }
  // Simulated LIN master on channel 11: headers 0x10..0x13 every 50 ms, answered by simulated slaves.
  if (Chan* lin = chan(11); lin && lin->isLin()) {
    // Each answer is the id, a rolling count and two zero bytes. As they sit in linSlave,
    // linSlaveAnswer finds them too, and a card schedule on the same segment that asks for
    // 0x10..0x13 gets the same data.
    for (uint8_t id = 0x10; id <= 0x13; ++id) lin->linSlave[id] = {id, 0x00, 0x00, 0x00};
    auto n = std::make_shared<uint32_t>(0);
    auto tick = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> wtick = tick;
    *tick = [this, n, wtick] {
      Chan* c = chan(11);
      if (!c) return;
      // One id per tick in turn. A tick comes every 12.5 ms, so four ticks bring each id round
      // once in 50 ms.
      uint8_t id = uint8_t(0x10 + (*n % 4));
      c->linSlave[id][1] = uint8_t(*n);
      ++*n;
      DataFrame f = MakeFrame(*c, id, false, c->linSlave[id]);
      nodeTransmit(c->def.segment, f, nullptr);
      generatorTimers_.push_back(addTimer(50000 / 4, [t = wtick.lock()] { (*t)(); }));
    };
    generatorTimers_.push_back(addTimer(50000 / 4, [tick] { (*tick)(); }));
  }
}

// Reads the key=value tokens from index from onward, in any order. ch and id are required; data,
// mode and status may be left out. f is written only on success, but ch is set as soon as its
// token is read. error may be null.
bool Engine::parseFrameFields(const std::vector<std::string>& t, size_t from, uint8_t& ch, DataFrame& f,
                              std::string* error) {
  bool haveCh = false, haveId = false, ext = false;
  uint32_t id = 0;
  Bytes data;
  uint8_t mode = 0, status = 0;
  for (size_t i = from; i < t.size(); ++i) {
    const std::string& s = t[i];
    if (s.rfind("ch=", 0) == 0) {
      ch = uint8_t(std::strtoul(s.c_str() + 3, nullptr, 10));
      haveCh = true;
    } else if (s.rfind("id=", 0) == 0) {
      std::string v = s.substr(3);
      // A trailing x marks an extended id, as in 100x, and has to come off before the hex
      // conversion.
      if (!v.empty() && (v.back() == 'x' || v.back() == 'X')) {
        ext = true;
        v.pop_back();
      }
      id = uint32_t(std::strtoul(v.c_str(), nullptr, 16));
      haveId = true;
    } else if (s.rfind("data=", 0) == 0) {
      // The bytes may be separated by blanks, which the caller has already split into tokens.
      // Following tokens without '=' are joined back on, so "data=01", "02", "03" becomes "01 02
      // 03". Advancing i here keeps them from being rejected as unknown fields.
      std::string v = s.substr(5);
      while (i + 1 < t.size() && t[i + 1].find('=') == std::string::npos) v += " " + t[++i];
      if (!ParseHex(v, data)) {
        if (error) *error = "bad data bytes";
        return false;
      }
    } else if (s.rfind("mode=", 0) == 0) {
      mode = uint8_t(std::strtoul(s.c_str() + 5, nullptr, 16));
    } else if (s.rfind("status=", 0) == 0) {
      status = uint8_t(std::strtoul(s.c_str() + 7, nullptr, 16));
    } else {
      if (error) *error = "unknown field \"" + s + "\"";
      return false;
    }
  }
  Chan* c = haveCh ? chan(ch) : nullptr;
  if (!c || !haveId) {
    if (error) *error = "frame needs ch=<existing channel> and id=<hex>";
    return false;
  }
  // A CAN id above 0x7FF does not fit 11 bits and becomes extended even without the x.
  f = MakeFrame(*c, id, ext || (c->isCan() && id > 0x7FF), data);
  f.mode = mode;
  f.status = status;
  return true;
}

// Parses the whole text first and then schedules the timed lines as one pass. "every" lines are
// separate: each starts its own repeating timer while the text is read and does not depend on the
// loop setting. Errors name the line number, counted from 1 with blank and comment lines included.
bool Engine::startReplay(const std::string& text, bool loopAll, std::string* error) {
  struct Item {
    uint64_t atMs;
    uint8_t ch;
    DataFrame f;
    bool event;
    uint8_t code;
  };
  auto items = std::make_shared<std::vector<Item>>();
  std::istringstream in(text);
  std::string line;
  int no = 0;
  bool loop = loopAll;
  while (std::getline(in, line)) {
    ++no;
    if (auto h = line.find('#'); h != std::string::npos) line.erase(h);
    std::istringstream ls(line);
    std::vector<std::string> t;
    std::string w;
    while (ls >> w) t.push_back(w);
    if (t.empty()) continue;
    std::string err;
    if (t[0] == "loop") {
      // The line may stand anywhere in the text and applies to the whole replay.
      loop = true;
      continue;
    }
    if (t[0] == "every" && t.size() >= 2) {
      uint8_t ch = 0;
      DataFrame f;
      // Text that is not a number converts to 0 and is refused like a zero period, which would
      // rearm without any delay. err stays empty in that case, which selects the "bad period"
      // message.
      uint32_t ms = uint32_t(std::strtoul(t[1].c_str(), nullptr, 10));
      if (!ms || !parseFrameFields(t, 2, ch, f, &err)) {
        if (error) *error = "replay line " + std::to_string(no) + ": " + (err.empty() ? "bad period" : err);
        return false;
      }
      auto tick = std::make_shared<std::function<void()>>();
      std::weak_ptr<std::function<void()>> wtick = tick;
      *tick = [this, ch, f, ms, wtick] {
        if (Chan* c = chan(ch)) nodeTransmit(c->def.segment, f, nullptr);
        generatorTimers_.push_back(addTimer(uint64_t(ms) * 1000, [t = wtick.lock()] { (*t)(); }));
      };
      generatorTimers_.push_back(addTimer(uint64_t(ms) * 1000, [tick] { (*tick)(); }));
      continue;
    }
    if (t[0] == "event") {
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
      // An event line has no time of its own. It takes the time of the item listed before it, or 0
      // when it comes first.
      Item it{items->empty() ? 0 : items->back().atMs, ch, {}, true, code};
      it.f.data = d;
      items->push_back(it);
      continue;
    }
    char* end = nullptr;
    uint64_t at = std::strtoull(t[0].c_str(), &end, 10);
    // The whole token must be a number: "100" passes, "100ms" leaves end on the m and is refused.
    if (!end || *end) {
      if (error) *error = "replay line " + std::to_string(no) + ": expected a time in ms";
      return false;
    }
    Item it{at, 0, {}, false, 0};
    if (!parseFrameFields(t, 1, it.ch, it.f, &err)) {
      if (error) *error = "replay line " + std::to_string(no) + ": " + err;
      return false;
    }
    items->push_back(it);
  }
  // A text with nothing but "every" lines, or an empty one, is a success with no pass to run.
  if (items->empty()) return true;
  uint64_t span = 0;
  // The lines need not be in time order, so the length of a pass is the largest time and not the
  // last one.
  for (auto& i : *items) span = std::max(span, i.atMs);
  auto run = std::make_shared<std::function<void()>>();
  std::weak_ptr<std::function<void()>> wrun = run;
  *run = [this, items, loop, span, wrun] {
    for (const Item& i : *items) {
      Item copy = i;
      // A pass arms one timer per item at once, each offset counted from the start of the pass.
      // The channel is looked up when the timer fires, and a frame whose channel is gone by then
      // is dropped.
      generatorTimers_.push_back(addTimer(i.atMs * 1000, [this, copy] {
        if (copy.event) cardEvent(copy.ch, copy.code, copy.f.data, true);
        else if (Chan* c = chan(copy.ch)) nodeTransmit(c->def.segment, copy.f, nullptr);
      }));
    }
    // The next pass starts 1 ms after the last item: times 0, 100 and 250 repeat every 251 ms. The
    // extra millisecond keeps a replay with all items at time 0 from restarting with no delay.
    if (loop) generatorTimers_.push_back(addTimer((span + 1) * 1000, [r = wrun.lock()] { (*r)(); }));
  };
  (*run)();
  return true;
}

}  // namespace ksim
