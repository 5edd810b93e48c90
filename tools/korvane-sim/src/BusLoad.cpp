// The bus load measurement service (0x23) and the script line that fixes fields of its reports.
#include <cstdlib>

#include "Engine.h"

namespace ksim {
namespace {

// The report fields a script may fix, in the order of Chan::fixedReport.
constexpr const char* kReportFields[] = {"avg", "peak", "rx", "tx", "rxlost", "txlost", "rxerr", "txerr"};

}  // namespace

void Engine::handleBusLoad(Conn& c, const FrameHeader& h, uint8_t code, uint8_t ctx, const Bytes& p,
                           ReceivedMessage& m) {
  Chan* ch = chan(h.dstCh);
  if (!ch) {
    respond(c, h, code, ctx, kNoChannel, {});
    return;
  }
  if (code == 0xA0) {
    if (p.size() != 8) m.violations.push_back("bus load start parameters are not 8 bytes");
    ch->windowStartUs = now();
    ch->busyBits = 0;
    ch->peak = 0;
    ch->slotBits = 0;
    ch->slot = now() / 1000000;
    respond(c, h, code, ctx, kOk, {});
    return;
  }
  if (code == 0xA3 || code == 0xA2) {
    if (code == 0xA3 && p.size() != 36) m.violations.push_back("bus load report parameters are not 36 bytes");
    uint32_t peak = 0;
    uint32_t avg = currentLoad(*ch, &peak);
    const uint32_t live[8] = {avg, peak, ch->rx, ch->tx, ch->rxLost, ch->txLost, ch->rxErr, ch->txErr};
    uint32_t v[8];
    for (size_t i = 0; i < 8; ++i) v[i] = ch->fixedReport[i].value_or(live[i]);
    Bytes r;
    Put32(r, uint32_t((now() - ch->windowStartUs) / 1000));
    Put16(r, uint16_t(v[0]));
    Put16(r, 0);
    Put16(r, uint16_t(v[1]));
    Put16(r, 0);
    if (code == 0xA3)
      for (size_t i = 2; i < 8; ++i) Put32(r, v[i]);
    respond(c, h, code, ctx, kOk, r);
    return;
  }
  respond(c, h, code, ctx, kUnsupported, {});
}

// busload ch=<n> auto | busload ch=<n> <field>=<decimal>…
bool Engine::scriptBusLoad(const std::vector<std::string>& t, std::string& error) {
  const std::string usage =
      "expected: busload ch=<channel> auto | [avg=<0.01 %>] [peak=..] [rx=..] [tx=..] [rxlost=..] [txlost=..] "
      "[rxerr=..] [txerr=..]";
  if (t.size() < 3 || t[1].rfind("ch=", 0) != 0 || t[1].size() == 3) {
    error = usage;
    return false;
  }
  char* end = nullptr;
  unsigned long n = std::strtoul(t[1].c_str() + 3, &end, 10);
  Chan* c = *end == 0 && n <= 0xFF ? chan(uint8_t(n)) : nullptr;
  if (!c) {
    error = "busload: no channel " + t[1].substr(3);
    return false;
  }
  if (t.size() == 3 && t[2] == "auto") {
    for (auto& f : c->fixedReport) f.reset();
    return true;
  }
  std::optional<uint32_t> set[8];
  for (size_t i = 2; i < t.size(); ++i) {
    auto eq = t[i].find('=');
    std::string k = t[i].substr(0, eq), v = eq == std::string::npos ? "" : t[i].substr(eq + 1);
    size_t field = 8;
    for (size_t f = 0; f < 8; ++f)
      if (k == kReportFields[f]) field = f;
    char* end = nullptr;
    unsigned long long n = v.empty() ? 0 : std::strtoull(v.c_str(), &end, 10);
    bool number = !v.empty() && v[0] != '-' && end && *end == 0;
    uint64_t limit = field < 2 ? 10000 : 0xFFFFFFFFull;  // loads in 0.01 %, counters u32
    if (field == 8 || !number || n > limit) {
      error = field == 8 ? usage : "busload: bad value \"" + t[i] + "\"";
      return false;
    }
    set[field] = uint32_t(n);
  }
  for (size_t f = 0; f < 8; ++f)
    if (set[f]) c->fixedReport[f] = set[f];
  return true;
}

}  // namespace ksim
