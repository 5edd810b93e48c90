// Script lines of the bus side: LIN slave nodes and fixed fields of the bus load reports.
#include <gtest/gtest.h>

#include <cstring>

#include "SimTestClient.h"

using namespace simtest;

namespace {

// Adds a LIN schedule table of one unconditional entry (id every 10 ms) and starts it.
void StartPolling(Bench& b, uint8_t ch, uint8_t id) {
  Bytes p{32 + 7, 0, 0, 0};
  Bytes n(32, 0);
  std::memcpy(n.data(), "Poll", 4);
  p.insert(p.end(), n.begin(), n.end());
  p.insert(p.end(), {0x64, 0, 0, 0, 1, 0x00, id});
  p.insert(p.end(), {0, 0, 0, 0});
  b.c.ioctl(ch, 0x11C00018, p);
  EXPECT_EQ(b.c.readType(2)->status(), 0u);
  b.c.ioctl(ch, 0x11C0001C, n);
  EXPECT_EQ(b.c.readType(2)->status(), 0u);
}

struct Report {
  uint32_t avg = 0, peak = 0;
  std::vector<uint32_t> counters;  // rx, tx, rx lost, tx lost, rx errors, tx errors
  size_t size = 0;
};

Report AskReport(Bench& b, uint8_t ch, uint8_t code = 0xA3) {
  b.c.command(0x23, ch, code, 0, Bytes(code == 0xA3 ? 36 : 0, 0));
  auto r = b.c.readType(2);
  Report out;
  if (!r || r->status() != 0) return out;
  Bytes d = r->result();
  out.size = d.size();
  if (d.size() < 12) return out;
  EXPECT_EQ(d[6] | d[7] | d[10] | d[11], 0) << "reserved";
  out.avg = uint32_t(d[4] << 8 | d[5]);
  out.peak = uint32_t(d[8] << 8 | d[9]);
  for (size_t o = 12; o + 4 <= d.size(); o += 4) out.counters.push_back(RdBe32(d, o));
  return out;
}

}  // namespace

TEST(LinSlave, AnswersTheScheduleHeadersUntilOffAndYieldsToTheCardTable) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({10});
  ASSERT_TRUE(b.sim.runScript("lin ch=10 slave id=22 data=11 22 33").empty());
  StartPolling(b, 10, 0x22);
  b.sim.advance(1);
  auto f = b.c.framesUntilBarrier();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->size(), 1u);
  EXPECT_EQ((*f)[0].id(), 0x22u);
  EXPECT_EQ((*f)[0].mode(), 0x00) << "a node the device does not emulate";
  EXPECT_EQ((*f)[0].data(), (Bytes{0x11, 0x22, 0x33}));

  ASSERT_TRUE(b.sim.runScript("lin ch=10 slave id=22 off").empty());
  b.sim.advance(10);
  f = b.c.framesUntilBarrier();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->size(), 1u);
  EXPECT_EQ((*f)[0].id(), 0x22u);
  EXPECT_TRUE((*f)[0].data().empty()) << "the header alone";

  // With a response in the card's own table, the card answers.
  ASSERT_TRUE(b.sim.runScript("lin ch=10 slave id=22 data=44").empty());
  b.c.frame(1, 10, 0x22, {0x5A}, 1, 6, 0x10);
  ASSERT_TRUE(b.c.quiet());
  b.sim.advance(10);
  f = b.c.framesUntilBarrier();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->size(), 1u);
  EXPECT_EQ((*f)[0].mode(), 0x10);
  EXPECT_EQ((*f)[0].data(), Bytes{0x5A});
}

TEST(LinSlave, AnswersAHeaderTheClientSends) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({10});
  ASSERT_TRUE(b.sim
                  .runScript("lin ch=10 slave id=3F data=01 02 03 04 05 06 07 08\n"
                             "lin ch=11 slave id=21 data=99\n")
                  .empty());
  b.c.frame(1, 10, 0x3F, {}, 1, 6);
  auto f = b.frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id(), 0x3Fu);
  EXPECT_EQ(f->data(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(b.c.quiet());
  b.c.frame(1, 10, 0x21, {}, 1, 6);
  f = b.frame();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->data().empty()) << "a slave on another bus does not answer";
}

TEST(BusLoadScript, FixedFieldsUntilAuto) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.c.command(0x23, 99, 0xA3, 0, Bytes(36, 0));
  EXPECT_EQ(b.c.readType(2)->status(), 5u) << "no such channel";
  b.c.command(0x23, 1, 0xA1, 0, {});
  EXPECT_EQ(b.c.readType(2)->status(), 26u) << "no such command";
  ASSERT_TRUE(b.sim.runScript("busload ch=1 avg=1000").empty());
  EXPECT_EQ(AskReport(b, 1).avg, 1000u);
  ASSERT_TRUE(b.sim.runScript("busload ch=12 avg=1234").empty()) << "a channel number of two digits";
  EXPECT_EQ(AskReport(b, 12).avg, 1234u);
  ASSERT_TRUE(b.sim.runScript("busload ch=1 avg=2000").empty());
  Report r = AskReport(b, 1);
  EXPECT_EQ(r.avg, 2000u);
  EXPECT_EQ(r.size, 36u);
  Report load = AskReport(b, 1, 0xA2);
  EXPECT_EQ(load.size, 12u);
  EXPECT_EQ(load.avg, 2000u) << "the load-only report too";

  b.c.command(0x23, 1, 0xA0, 0, {0, 0, 0, 1, 0, 0, 0xEA, 0x60});
  b.c.readType(2);
  for (int i = 0; i < 100; ++i) b.c.frame(1, 1, 0x123, Bytes(8, 0));
  ASSERT_TRUE(b.sim.waitFor([](auto& v) { return v.size() >= 103; }));
  b.sim.advance(1000);
  ASSERT_TRUE(b.sim.runScript("busload ch=1 tx=1 rxerr=7 peak=9999").empty());
  r = AskReport(b, 1);
  EXPECT_EQ(r.avg, 2000u) << "still fixed";
  EXPECT_EQ(r.peak, 9999u);
  EXPECT_EQ(r.counters, (std::vector<uint32_t>{0, 1, 0, 0, 7, 0})) << "tx set below the running 100";
  EXPECT_EQ(AskReport(b, 2).counters[0], 100u) << "the other channel stays live";

  ASSERT_TRUE(b.sim.runScript("busload ch=1 auto").empty());
  r = AskReport(b, 1);
  EXPECT_EQ(r.avg, 266u) << "live again";
  EXPECT_EQ(r.peak, 266u);
  EXPECT_EQ(r.counters, (std::vector<uint32_t>{0, 100, 0, 0, 0, 0}));
  // A restarted window starts from nothing; the counters run on.
  b.c.command(0x23, 1, 0xA0, 0, {0, 0, 0, 1, 0, 0, 0xEA, 0x60});
  b.c.readType(2);
  r = AskReport(b, 1);
  EXPECT_EQ(r.avg, 0u);
  EXPECT_EQ(r.peak, 0u);
  EXPECT_EQ(r.counters[1], 100u);
}

TEST(LinScript, WakeAndSleepAreTheBusEventsOfALinChannelOnly) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.c.ioctl(10, 0x11100017, {2});  // every event, not only the state changes
  ASSERT_EQ(b.c.readType(2)->status(), 0u);
  ASSERT_TRUE(b.sim.runScript("lin ch=10 wake\nlin ch=10 sleep").empty());
  std::vector<std::pair<int, int>> got;
  for (int i = 0; i < 2; ++i) {
    auto e = b.c.readType(4);
    ASSERT_TRUE(e);
    got.push_back({e->srcCh, e->code()});
  }
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{10, 0x44}, {10, 0x45}}));
  EXPECT_EQ(b.sim.runScript("lin ch=1 wake").size(), 1u) << "not a LIN channel";
  EXPECT_EQ(b.sim.runScript("lin ch=10").size(), 1u) << "no state";
  EXPECT_EQ(b.sim.runScript("lin 10 wake").size(), 1u) << "no ch=";
  EXPECT_TRUE(b.c.quiet());
}

TEST(BusScript, FrameLineSendsAFrameOnTheBusAndABadOneIsRefused) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  ASSERT_TRUE(b.sim.runScript("frame ch=2 id=123 data=01 02 03").empty());
  auto f = b.c.framesUntilBarrier();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->size(), 1u) << "received on the linked channel 1";
  EXPECT_EQ((*f)[0].id(), 0x123u);
  EXPECT_EQ((*f)[0].mode(), 0x00);
  EXPECT_EQ((*f)[0].data(), (Bytes{1, 2, 3}));
  EXPECT_EQ(b.sim.runScript("frame ch=99 id=1 data=01").size(), 1u);
  EXPECT_TRUE(b.c.quiet());
  // A flood's frames carry their index in the first byte.
  ASSERT_TRUE(b.sim.runScript("flood ch=2 id=2A5 count=3 len=2").empty());
  f = b.c.framesUntilBarrier();
  ASSERT_TRUE(f);
  std::vector<Bytes> data;
  for (auto& x : *f) data.push_back(x.data());
  EXPECT_EQ(data, (std::vector<Bytes>{{0, 0}, {1, 0}, {2, 0}}));
}
