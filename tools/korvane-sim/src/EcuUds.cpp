// The ECU's common ISO 14229 service table (and the scripted rules checked before it).
#include "Ecu.h"
#include "EcuText.h"
#include "Engine.h"

namespace ksim {
namespace {

// True for services whose second byte is plain data, where bit 7 must not be read as "suppress the
// positive answer". In 22 F1 90 the byte F1 has that bit set, and without this test the read would
// get no answer.
bool NoSuppress(uint8_t sid) {
  return !(sid == 0x10 || sid == 0x11 || sid == 0x28 || sid == 0x3E || sid == 0x85 || sid == 0x31 || sid == 0x19 ||
           sid == 0x27 || sid == 0x2C || sid == 0x87 || sid == 0x83 || sid == 0x84 || sid == 0x86);
}

}  // namespace

// The first scripted rule whose pattern matches the request, or null.
const EcuRule* Ecu::ruleFor(const Bytes& req) const {
  // Rules are tried in stored order, so a narrow rule has to stand before a wildcard rule that
  // also covers it. Lengths must be equal, as a wildcard stands for exactly one byte, and `wild`
  // needs an entry for each pattern byte.
  for (const EcuRule& r : rules) {
    if (r.pattern.size() != req.size()) continue;
    bool match = true;
    for (size_t i = 0; i < req.size() && match; ++i) match = r.wild[i] || r.pattern[i] == req[i];
    if (match) return &r;
  }
  return nullptr;
}

// The rule's answer with its $n references replaced by request bytes.
Bytes Ecu::ruleAnswer(const EcuRule& r, const Bytes& req) {
  // Works on a copy, so the rule keeps its scripted bytes for the next request. A reference
  // outside the answer or the request is skipped and the scripted byte stays.
  Bytes a = r.answer;
  for (auto [pos, idx] : r.refs)
    if (pos < a.size() && idx < req.size()) a[pos] = req[idx];
  return a;
}

// Tries the scripted rules, then OBD, then gmlanOrExtra, then the table below; the first that
// takes the request decides. No value means nothing is sent as the final answer. `pending` is
// reset on entry and only a rule raises it.
std::optional<Bytes> Ecu::answer(const Bytes& req, bool functionalReq, int& pending) {
  pending = 0;
  if (req.empty()) return std::nullopt;
  if (const EcuRule* r = ruleFor(req)) {
    pending = r->pending;
    // Silent after its pendings: the pendings alone go out (an empty final answer is none).
    if (r->silent) return r->pending != 0 ? std::optional<Bytes>(Bytes{}) : std::nullopt;
    return ruleAnswer(*r, req);
  }
  uint8_t sid = req[0];
  // Bit 7 of the sub-function asks for silence on success: 3E 00 gives 7E 00, 3E 80 gives nothing.
  bool suppress = req.size() >= 2 && (req[1] & 0x80) && !NoSuppress(sid);
  std::optional<Bytes> a;
  // Only positive answers go through here. Negative ones are assigned directly, so a malformed
  // request is still refused when it has the suppress bit set.
  auto positive = [&](Bytes b) -> std::optional<Bytes> {
    if (suppress) return std::nullopt;
    return b;
  };
  if (obd && (sid == 0x01 || sid == 0x02 || sid == 0x03 || sid == 0x06 || sid == 0x07 || sid == 0x08 || sid == 0x0A ||
              sid == 0x09 || (sid == 0x04 && req.size() == 1))) {
    return obdAnswer(req);
  }
  bool handled = false;
  // The current response and tester ids go along because periodic services keep them for messages
  // sent later from timers. `handled` tells a service that chose to stay silent from one that is
  // unknown here and goes on to the table.
  std::optional<Bytes> extra = gmlanOrExtra(req, functionalReq, curResp_, curTester_, handled);
  if (handled) {
    // The service has already run at this point, so suppression drops only its reply: 86 with bit
    // 7 set still starts its repeating answers.
    if (extra && suppress && (*extra)[0] != 0x7F) return std::nullopt;
    return extra;
  }
  switch (sid) {
    case 0x10:
      if (req.size() == 2) {
        // The session changes even when the reply is suppressed: 10 83 sets session 3 and sends
        // nothing.
        session = req[1] & 0x7F;
        a = positive({0x50, req[1], 0x00, 0x32, 0x01, 0xF4});
      } else if (req.size() == 1) a = Bytes{0x50};
      else a = Neg(sid, 0x13);
      break;
    case 0x11: a = req.size() == 2 ? positive({0x51, req[1]}) : Neg(sid, 0x13); break;
    case 0x14:
      if (req.size() != 4) a = Neg(sid, 0x13);
      else {
        dtcs.clear();
        a = Bytes{0x54};
      }
      break;
    case 0x19: {
      if (req.size() < 2) {
        a = Neg(sid, 0x13);
        break;
      }
      uint8_t rt = req[1] & 0x7F;
      // parameter bytes each report type carries
      static const int params[0x16] = {-1, 1, 1, 0, 4, 1, 4, 2, 2, 3, 0, 0, 0, 0, 0, 1, 4, 1, 1, 1, 0, 0};
      // The range test must come first, as it keeps `rt` inside the table; -1 marks a report type
      // that is refused.
      if (rt >= 0x16 || params[rt] < 0) {
        a = Neg(sid, 0x12);
        break;
      }
      // This exact length check is what lets the cases below index the request freely: type 04
      // carries 4 parameter bytes, so the request has 6 and req[5] exists.
      if (req.size() != size_t(2 + params[rt])) {
        a = Neg(sid, 0x13);
        break;
      }
      auto dtcBytes = [](uint32_t d) { return Bytes{uint8_t(d >> 16), uint8_t(d >> 8), uint8_t(d)}; };
      Bytes b{0x59, req[1]};
      switch (rt) {
        case 0x01:
        case 0x07:
        case 0x11:
        case 0x12: {  // number of DTCs
          // The status mask is the last byte, because type 07 carries two parameters and the other
          // three carry one.
          uint8_t mask = req.back();
          uint16_t cnt = 0;
          for (auto& [d, st] : dtcs) cnt += (st & mask) ? 1 : 0;
          b.insert(b.end(), {0xFF, 0x01, uint8_t(cnt >> 8), uint8_t(cnt)});
          break;
        }
        case 0x02:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x0E:
        case 0x0F:
        case 0x13: {  // DTC lists
          // Types without a parameter use FF, which passes each DTC with a nonzero status.
          uint8_t mask = params[rt] == 1 ? req[2] : 0xFF;
          b.push_back(0xFF);
          bool onlyOne = rt >= 0x0B && rt <= 0x0E;
          for (auto& [d, st] : dtcs) {
            if (!(st & mask)) continue;
            Bytes x = dtcBytes(d);
            b.insert(b.end(), x.begin(), x.end());
            b.push_back(st);
            if (onlyOne) break;
          }
          break;
        }
        case 0x03:  // snapshot identification
          for (auto& [d, st] : dtcs) {
            Bytes x = dtcBytes(d);
            b.insert(b.end(), x.begin(), x.end());
            b.push_back(0x01);
          }
          break;
        case 0x04:
        case 0x06:
        case 0x10: {  // snapshot / extended data of one DTC
          uint32_t want = uint32_t(req[2]) << 16 | uint32_t(req[3]) << 8 | req[4];
          uint8_t status = 0;
          bool found = false;
          for (auto& [d, st] : dtcs)
            if (d == want) found = true, status = st;
          if (!found) {
            // The break leaves only the inner switch. The check after it sees that `a` is set and
            // keeps this refusal instead of the half-built `b`.
            a = Neg(sid, 0x31);
            break;
          }
          b.insert(b.end(), {req[2], req[3], req[4], status, req[5]});
          if (rt == 0x04) b.insert(b.end(), {0x01, 0xF1, 0x86, session});
          break;
        }
        case 0x05: {
          // With no DTC stored the answer is just 59 and the report type; front() on an empty list
          // would be undefined.
          if (dtcs.empty()) break;
          Bytes x = dtcBytes(dtcs.front().first);
          b.push_back(req[2]);
          b.insert(b.end(), x.begin(), x.end());
          b.insert(b.end(), {dtcs.front().second, 0x01, 0xF1, 0x86, session});
          break;
        }
        case 0x08: {  // by severity
          uint8_t mask = req[3];
          b.push_back(0xFF);
          for (auto& [d, st] : dtcs) {
            if (!(st & mask)) continue;
            Bytes x = dtcBytes(d);
            b.insert(b.end(), {0x20, 0x01});
            b.insert(b.end(), x.begin(), x.end());
            b.push_back(st);
          }
          break;
        }
        case 0x09: {
          // An unknown DTC is not refused here, unlike in types 04, 06 and 10: the reply then ends
          // after the FF.
          uint32_t want = uint32_t(req[2]) << 16 | uint32_t(req[3]) << 8 | req[4];
          b.push_back(0xFF);
          for (auto& [d, st] : dtcs)
            if (d == want) {
              b.insert(b.end(), {0x20, 0x01, req[2], req[3], req[4], st});
            }
          break;
        }
        // Types 14 and 15 end here and answer with the two header bytes alone.
        default: break;
      }
      if (!a) a = positive(b);
      break;
    }
    case 0x1A: {
      if (req.size() != 2) {
        a = Neg(sid, 0x13);
        break;
      }
      if (req[1] == 0x90) {
        Bytes b{0x5A, 0x90};
        Bytes v = Text(vin);
        b.insert(b.end(), v.begin(), v.end());
        a = b;
      } else if (auto it = dids.find(req[1]); it != dids.end()) {
        Bytes b{0x5A, req[1]};
        b.insert(b.end(), it->second.begin(), it->second.end());
        a = b;
      } else a = Neg(sid, 0x31);
      break;
    }
    case 0x20: a = Bytes{0x60}; break;
    case 0x22: {
      // Identifiers come in byte pairs, so a valid length is odd: 22 F1 90 has 3 bytes, while 22
      // F1 90 F1 is refused.
      if (req.size() < 3 || (req.size() - 1) % 2) {
        a = Neg(sid, 0x13);
        break;
      }
      Bytes b{0x62};
      bool any = false;
      // Unknown identifiers are left out of the reply, and only a request with no known one is
      // refused.
      for (size_t i = 1; i + 1 < req.size(); i += 2) {
        uint16_t did = uint16_t((req[i] << 8) | req[i + 1]);
        Bytes v;
        // What 0x2E wrote comes first; 00 nn reads OBD PID nn (the GMLAN form).
        if (auto it = dids.find(did); it != dids.end()) v = it->second;
        else if (did == 0xF190) v = Text(vin);
        else if (did == 0xF186) v = {session};
        else if (auto p = did <= 0xFF ? pidValue(uint8_t(did)) : std::nullopt) v = *p;
        else continue;
        any = true;
        b.push_back(req[i]);
        b.push_back(req[i + 1]);
        b.insert(b.end(), v.begin(), v.end());
      }
      a = any ? b : Neg(sid, 0x31);
      break;
    }
    case 0x27: {
      if (req.size() < 2) {
        a = Neg(sid, 0x13);
        break;
      }
      uint8_t lvl = req[1] & 0x7F;
      // Odd levels ask for a seed and the next even level brings its key. With the default seed,
      // 27 01 gives 67 01 12 34 and 27 02 ED CB unlocks, as 1234 XOR FFFF is EDCB. Once unlocked,
      // the seed reads as zero.
      if (lvl & 1) {
        seedLevel = lvl;
        if (unlocked) a = Bytes{0x67, req[1], 0x00, 0x00};
        else a = Bytes{0x67, req[1], uint8_t(seed >> 8), uint8_t(seed)};
      } else {
        if (req.size() != 4) a = Neg(sid, 0x13);
        else if (seedLevel + 1 != lvl) a = Neg(sid, 0x24);
        else {
          uint16_t key = uint16_t((req[2] << 8) | req[3]);
          if (acceptAnyKey || key == uint16_t(seed ^ 0xFFFF)) {
            unlocked = true;
            a = Bytes{0x67, req[1]};
          } else a = Neg(sid, 0x35);
          // A checked key uses up the seed request, right or wrong. Another 27 02 then meets 0 + 1
          // != 2 and gets 24 until a new seed is requested.
          seedLevel = 0;
        }
      }
      break;
    }
    case 0x28: {
      // Control types 04 and 05 (enhanced address information) carry the two-byte node identification number.
      const size_t wanted = req.size() >= 2 && ((req[1] & 0x7F) == 0x04 || (req[1] & 0x7F) == 0x05) ? 5 : 3;
      if (req.size() == 1) a = Bytes{0x68};
      else a = req.size() == wanted ? positive({0x68, req[1]}) : Neg(sid, 0x13);
      break;
    }
    case 0x2E: {
      if (req.size() < 4) {
        a = Neg(sid, 0x13);
        break;
      }
      uint16_t did = uint16_t((req[1] << 8) | req[2]);
      Bytes v(req.begin() + 3, req.end());
      if (did == 0xF190 && v.size() == 17) {  // the VIN: also what 1A 90 and OBD 09 02 give
        vin.assign(v.begin(), v.end());
        // 0x22 looks in `dids` before `vin`, so an entry left from an earlier write of another
        // length would hide the new VIN.
        dids.erase(did);
      } else {
        dids[did] = v;
      }
      a = Bytes{0x6E, req[1], req[2]};
      break;
    }
    case 0x31:
      if (req.size() < 4) a = Neg(sid, 0x13);
      else a = positive({0x71, req[1], req[2], req[3], 0x00});
      break;
    case 0x3E:
      if (req.size() == 1) a = functionalReq ? std::nullopt : std::optional<Bytes>(Bytes{0x7E});  // GMLAN form
      else a = req.size() == 2 ? positive({0x7E, req[1]}) : Neg(sid, 0x13);
      break;
    case 0x85: a = req.size() >= 2 ? positive({0xC5, req[1]}) : Neg(sid, 0x13); break;
    case 0x04: a = Bytes{0x44}; break;
    case 0xA2: a = Bytes{0xE2, 0x00}; break;
    case 0xA5:
      if (req.size() != 2) a = Neg(sid, 0x13);
      else if (req[1] == 0x03) a = std::nullopt;
      else a = Bytes{0xE5};
      break;
    default: a = Neg(sid, 0x11);
  }
  // Applies to answers from the table only, since rules, OBD and gmlanOrExtra have returned
  // earlier. Other refusals, such as 13 for a wrong length, still go out to functional requests.
  // The size test comes before the bytes are indexed.
  if (a && functionalReq && a->size() == 3 && (*a)[0] == 0x7F &&
      ((*a)[2] == 0x11 || (*a)[2] == 0x12 || (*a)[2] == 0x31))
    return std::nullopt;  // no negative answers of these kinds to functional requests
  return a;
}

}  // namespace ksim
