// Channel tables of the built-in profiles and of profile files.
#include <cmath>
#include <fstream>
#include <sstream>

#include "korvane_sim/Simulator.h"

namespace ksim {
namespace {

ChannelConfig Ch(uint8_t n, uint8_t bus, uint8_t sub, double kbit, const char* name, int segment = 0) {
  ChannelConfig c;
  c.number = n;
  c.bus = bus;
  c.sub = sub;
  c.rateKbit = uint32_t(kbit);
  c.rateBps = uint32_t(std::lround(kbit * 1000.0));
  c.name = name;
  c.segment = segment ? segment : n;
  return c;
}

std::vector<ChannelConfig> Default12() {
  return {
      Ch(1, 2, 0x20, 500, "Dual Wire CAN", 1),
      Ch(2, 2, 0x20, 500, "Dual Wire CAN", 1),
      Ch(3, 2, 0x1A, 500, "CAN-FD"),
      Ch(4, 2, 0x02, 500, "VX-CAN-SJA1000"),
      Ch(5, 2, 0x01, 500, "VX-CAN-82527"),
      Ch(6, 2, 0x22, 33.3, "Single Wire CAN"),
      Ch(7, 2, 0x23, 125, "Fault Tolerant CAN"),
      Ch(8, 3, 0x02, 10.4, "VX-DLC"),
      Ch(9, 3, 0x01, 41.6, "VX-HBCC"),
      Ch(10, 11, 0x02, 19.2, "VX-LIN-02"),
      Ch(11, 11, 0x01, 19.2, "VX-LIN-08"),
      Ch(12, 7, 0x03, 0, "VX_IO_DIG-PIC"),
  };
}

std::vector<ChannelConfig> Legacy() {
  return {
      Ch(1, 2, 0x10, 500, "VX-CAN-SJA1000FT", 1),
      Ch(2, 2, 0x13, 33.3, "VX-CAN-SJA1000SW"),
      Ch(3, 2, 0x03, 500, "VX-CAN-82527SW"),
      Ch(4, 3, 0x04, 10.4, "VX-DCX"),
      Ch(5, 3, 0x03, 10.4, "VN-BDLC"),
      Ch(6, 11, 0x03, 19.2, "LIN"),
  };
}

std::vector<ChannelConfig> Can12() {
  std::vector<ChannelConfig> v;
  for (uint8_t n = 1; n <= 12; ++n) v.push_back(Ch(n, 2, 0x20, 500, "Dual Wire CAN", n <= 2 ? 1 : 0));
  return v;
}

std::vector<ChannelConfig> Shifted() {
  std::vector<ChannelConfig> v;
  v.push_back(Ch(1, 5, 0x00, 0, "Analog IO"));
  auto d = Default12();
  for (size_t i = 0; i + 1 < d.size(); ++i) {
    ChannelConfig c = d[i];
    c.number = uint8_t(i + 2);
    c.segment = (i < 2) ? 2 : c.number;
    v.push_back(c);
  }
  return v;
}

std::vector<ChannelConfig> Over12() {
  auto v = Default12();
  v.push_back(Ch(13, 2, 0x20, 500, "Dual Wire CAN"));
  v.push_back(Ch(14, 2, 0x20, 500, "Dual Wire CAN"));
  return v;
}

bool ParseRate(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == 0 && out >= 0 && out < 100000;
}

bool ParseNum(const std::string& s, long& out) {
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 0);
  return end && *end == 0 && !s.empty();
}

}  // namespace

bool ParseProfileText(const std::string& text, std::vector<ChannelConfig>& out, std::string* error) {
  out.clear();
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "profile line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    std::string tok;
    ChannelConfig c;
    bool any = false, haveCh = false;
    double kbit = 500;
    while (ls >> tok) {
      auto eq = tok.find('=');
      if (eq == std::string::npos) return fail("expected key=value, got \"" + tok + "\"");
      std::string key = tok.substr(0, eq), val = tok.substr(eq + 1);
      if (!val.empty() && val[0] == '"') {
        val.erase(0, 1);
        while (val.empty() || val.back() != '"') {
          std::string more;
          if (!(ls >> more)) return fail("unterminated quoted name");
          val += " " + more;
        }
        val.pop_back();
      }
      any = true;
      long n = 0;
      if (key == "ch") {
        if (!ParseNum(val, n) || n < 1 || n > 255) return fail("bad channel number");
        c.number = uint8_t(n);
        haveCh = true;
      } else if (key == "bus") {
        if (!ParseNum(val, n) || n < 0 || n > 255) return fail("bad bus type");
        c.bus = uint8_t(n);
      } else if (key == "sub") {
        if (!ParseNum(val, n) || n < 0 || n > 255) return fail("bad sub type");
        c.sub = uint8_t(n);
      } else if (key == "rate") {
        if (!ParseRate(val, kbit)) return fail("bad rate");
      } else if (key == "name") {
        c.name = val.substr(0, 71);
      } else if (key == "link") {
        if (!ParseNum(val, n) || n < 1 || n > 100000) return fail("bad link segment");
        c.segment = int(n) + 1000;  // named segments never collide with default per-channel ones
      } else {
        return fail("unknown key \"" + key + "\"");
      }
    }
    if (!any) continue;
    if (!haveCh) return fail("missing ch=");
    c.rateKbit = uint32_t(kbit);
    c.rateBps = uint32_t(std::lround(kbit * 1000.0));
    if (c.segment == 0) c.segment = c.number;
    out.push_back(c);
  }
  if (out.size() > 48) {
    if (error) *error = "profile has more than 48 channels";
    return false;
  }
  return true;
}

bool LoadProfile(const std::string& nameOrPath, std::vector<ChannelConfig>& out, std::string* error) {
  if (nameOrPath == "default12" || nameOrPath.empty()) out = Default12();
  else if (nameOrPath == "legacy") out = Legacy();
  else if (nameOrPath == "can12") out = Can12();
  else if (nameOrPath == "shifted") out = Shifted();
  else if (nameOrPath == "over12") out = Over12();
  else if (nameOrPath == "empty") out.clear();
  else {
    std::ifstream f(nameOrPath);
    if (!f) {
      if (error) *error = "unknown profile \"" + nameOrPath + "\" (not a built-in name and no such file)";
      return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseProfileText(ss.str(), out, error);
  }
  return true;
}

}  // namespace ksim
