// The command sequences of Monitoring Start and Stop, answered one by one in order.
#include <gtest/gtest.h>

#include <cstring>

#include "SimTestClient.h"

using namespace simtest;

namespace {

// One command and, through its address, channel, code and context, the answer expected for it. The
// same table drives the sending, the reading and the check of the simulator's record.
struct Step {
  uint8_t dst, ch, code, ctx;
  uint32_t ioctl;  // 0: not an IOCTL
  Bytes params;
};

// Zero-fills the 32-byte name field; n may hold at most 32 characters, as the copy goes by its
// length alone.
Bytes Name(const char* n) {
  Bytes b(32, 0);
  std::memcpy(b.data(), n, std::strlen(n));
  return b;
}

}  // namespace

TEST(Sequence, MonitoringStartAndStopAreAnsweredInOrder) {
  Bench b;
  ASSERT_TRUE(b.ready);
  // A size of 0 completes the download without blocks, so the 0x94 step further down finds a
  // program to run.
  Bytes dl;
  Be32(dl, 0);
  Bytes nm = Name("current.out");
  dl.insert(dl.end(), nm.begin(), nm.end());
  dl.resize(116, 0);
  // IOCTL codes are sent big-endian, but their data goes out as listed: 20 A1 07 00 is
  // little-endian 0x0007A120, or 500000 bit/s.
  std::vector<Step> steps = {
      // channel 1, dual wire CAN: bit rate, apply twice, init, default filter, bus load start
      {1, 1, 0x47, 0, 0x11100020, {0x20, 0xA1, 0x07, 0x00, 0, 0, 0, 0}},
      {1, 1, 0x47, 0, 0x11100001, {1}},
      {1, 1, 0x47, 0, 0x11100001, {1}},
      {1, 1, 0x01, 0, 0, {}},
      {1, 1, 0x4B, 0, 0, {1}},
      {0x23, 1, 0xA0, 0, 0, {0, 0, 0, 1, 0, 0, 0xEA, 0x60}},
      // channel 4, SJA1000: BTR, termination, mode
      {1, 4, 0x47, 0, 0x11200002, {0x00, 0x1C}},
      {1, 4, 0x47, 0, 0x11250011, {1}},
      {1, 4, 0x47, 0, 0x11250002, {0}},
      {1, 4, 0x01, 0, 0, {}},
      {1, 4, 0x4B, 0, 0, {1}},
      // channel 10, LIN: pre-init, timing, mode
      {1, 10, 0x47, 0, 0x11800009, {0}},
      {1, 10, 0x47, 0, 0x11C00002, {0x01, 0x02}},
      {1, 10, 0x47, 0, 0x11C00015, {1}},
      {1, 10, 0x4B, 0, 0, {1}},
      // program, time reference, error level, command 0x04
      {0x21, 0, 0x90, 0, 0, dl},
      {1, 1, 0x06, 0, 0, {}},
      {1, 1, 0x4D, 0, 0, {5}},
      {1, 1, 0x45, 0, 0, {}},
      {1, 1, 0x47, 0, 0x11100017, {1}},
      {1, 1, 0x04, 0, 0, {0}},
      {0x21, 0, 0x94, 0, 0, nm},
      // stop
      {1, 1, 0x4D, 0, 0, {4}},
      {1, 1, 0x45, 0, 0, {}},
      {1, 7, 0x47, 0xF6, 0x11220001, {0, 0}},
      {1, 7, 0x47, 0, 0x11220002, {0x02}},
      {1, 1, 0x47, 0, 0x11100017, {0}},
      {1, 12, 0x47, 0, 0x11900005, {0}},
      {1, 10, 0x47, 0, 0x11C0001D, {}},
      {1, 10, 0x47, 0xF8, 0x11C0001F, {0, 0}},
      {0x22, 1, 0xB0, 0xF7, 0, {0, 4, 2, 0}},
      {0x21, 0, 0x95, 0, 0, {0, 0}},
  };
  // All commands are sent before the first answer is read, so the order must hold with requests
  // queued up.
  for (const Step& s : steps) {
    if (s.ioctl) {
      Bytes p;
      Be32(p, s.ioctl);
      p.insert(p.end(), s.params.begin(), s.params.end());
      b.c.command(s.dst, s.ch, s.code, s.ctx, p);
    } else {
      b.c.command(s.dst, s.ch, s.code, s.ctx, s.params);
    }
  }
  for (const Step& s : steps) {
    // Messages of other types are skipped, so events between the answers do not upset the
    // comparison.
    auto r = b.c.readType(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code(), s.code);
    EXPECT_EQ(r->ctx(), s.ctx);
    EXPECT_EQ(r->src, s.dst);
    EXPECT_EQ(r->srcCh, s.ch);
    EXPECT_EQ(r->status(), 0u) << std::hex << int(s.code) << " " << s.ioctl;
  }
  auto rec = b.sim.received();
  // The two extra entries are the login and configuration sent by Bench, hence the offset in rec[i
  // + 2].
  ASSERT_EQ(rec.size(), steps.size() + 2);
  for (size_t i = 0; i < steps.size(); ++i) {
    const auto& m = rec[i + 2];
    EXPECT_EQ(m.code, steps[i].code);
    EXPECT_EQ(m.isIoctl, steps[i].ioctl != 0);
    if (m.isIoctl) {
      EXPECT_EQ(m.ioctl, steps[i].ioctl);
    }
    EXPECT_TRUE(m.violations.empty()) << m.summary << " " << (m.violations.empty() ? "" : m.violations[0]);
  }
  // In SJA1000 terms, BTR 00 1C means 1 + 13 + 2 = 16 quanta of 125 ns at a 16 MHz clock, a bit of
  // 2 us.
  EXPECT_EQ(b.sim.channel(4)->rateBps, 500000u);
  // The stop part sent 0x4D with 4 after the start's 5, which closed forwarding again.
  EXPECT_FALSE(b.sim.channel(1)->pass);
  EXPECT_EQ(b.sim.channel(1)->errorLevel, 0);
}
