// Card IOCTLs: wire bytes in, answer and device state out.
#include <gtest/gtest.h>

#include <cstring>

#include "SimTestClient.h"

using namespace simtest;

TEST(Ioctl, AnswersTheClientReads) {
  Bench b;
  ASSERT_TRUE(b.ready);
  struct Case {
    uint8_t ch;
    uint32_t code;
    Bytes data;
    uint8_t ctx;
    uint32_t status;
    Bytes result;
  } cases[] = {
      {3, 0x11200005, {0}, 0xFA, 0, {1}},  // FD-capable channel
      {1, 0x11200005, {0}, 0xFA, 0, {0}},
      {7, 0x11220001, {0, 0}, 0xF6, 0, {0x03}},                 // load resistance register
      {7, 0x11220002, {0x05}, 0xE1, 0, {}},                     // set, then read back
      {7, 0x11220001, {0, 0}, 0xE2, 0, {0x05}},
      {4, 0x11250010, {0}, 0xF4, 0, {0x01}},                    // termination
      {1, 0x11100016, {0}, 0xF3, 0, {0x20, 0xA1, 0x07, 0x00}},  // 500000 little endian
      {10, 0x11C0001F, {0, 0}, 0xF8, 0, {0, 0}},                // no LIN tables yet
      {1, 0x11C0001F, {0, 0}, 0xF8, 26, {}},                    // LIN IOCTL on a CAN card
      {1, 0x12345678, {}, 0, 26, {}},
      {1, 0x11100017, {}, 0, 4, {}},  // level byte missing
  };
  for (auto& k : cases) {
    b.c.ioctl(k.ch, k.code, k.data, k.ctx);
    auto r = b.c.readType(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->src, 1);
    EXPECT_EQ(r->srcCh, k.ch);
    EXPECT_EQ(r->ctx(), k.ctx);
    EXPECT_EQ(r->status(), k.status) << std::hex << k.code;
    EXPECT_EQ(r->result(), k.result) << std::hex << k.code;
  }
}

TEST(Ioctl, BitRatesFromEachInitKind) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.c.ioctl(1, 0x11100020, {0x90, 0xD0, 0x03, 0x00, 0, 0, 0, 0});  // 250000 LE
  b.c.ioctl(4, 0x11200002, {0x00, 0x1C});                          // SJA1000 BTR: 500 kbit/s
  b.c.ioctl(9, 0x11300002, {2});                                   // PWM 41.6k
  for (int i = 0; i < 3; ++i) b.c.readType(2);
  EXPECT_EQ(b.sim.channel(1)->rateBps, 250000u);
  EXPECT_EQ(b.sim.channel(4)->rateBps, 500000u);
  b.c.ioctl(4, 0x11200003, {0, 0}, 0xF1);
  EXPECT_EQ(b.c.readType(2)->result(), (Bytes{0x00, 0x1C}));
  EXPECT_EQ(b.sim.channel(9)->rateBps, 41600u);
}

TEST(Ioctl, SingleWireSpeedChangeEmitsTheBtrEvent) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.c.ioctl(6, 0x11200002, {0x47, 0x18});  // 83.3 kbit/s
  auto ev = b.c.readType(4);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->src, 1);
  EXPECT_EQ(ev->srcCh, 6);
  EXPECT_EQ(ev->code(), 0x02);
  EXPECT_EQ(ev->eventData(), (Bytes{0x00, 0x47, 0x18}));
  EXPECT_EQ(b.sim.channel(6)->rateBps, 83333u);
}

TEST(Ioctl, LinTablesAddCountNamesRemove) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({10});
  auto table = [](const char* name, std::vector<uint8_t> ids) {
    // The count covers the name and the entries: 32 + 7 bytes per one-identifier entry.
    Bytes p{uint8_t(32 + 7 * ids.size()), 0, 0, 0};
    Bytes n(32, 0);
    std::memcpy(n.data(), name, std::strlen(name));
    p.insert(p.end(), n.begin(), n.end());
    for (uint8_t id : ids) p.insert(p.end(), {0x64, 0, 0, 0, 1, 0, id});  // 10 ms, one id
    p.insert(p.end(), {0, 0, 0, 0});
    return p;
  };
  b.c.ioctl(10, 0x11C00018, table("Main", {0x10, 0x11}));
  b.c.ioctl(10, 0x11C00018, table("Diag", {0x3C}));
  EXPECT_EQ(b.c.readType(2)->status(), 0u);
  EXPECT_EQ(b.c.readType(2)->status(), 0u);
  b.c.ioctl(10, 0x11C0001F, {0, 0}, 0xF8);
  EXPECT_EQ(b.c.readType(2)->result(), (Bytes{2, 0}));
  b.c.ioctl(10, 0x11C00020, Bytes(64, 0), 0xF9);
  Bytes names = b.c.readType(2)->result();
  ASSERT_EQ(names.size(), 64u);
  EXPECT_STREQ(reinterpret_cast<const char*>(names.data()), "Main");
  EXPECT_STREQ(reinterpret_cast<const char*>(names.data() + 32), "Diag");

  // A slave response set through a mode 0x10 frame answers the schedule's header from the card's table.
  b.c.frame(1, 10, 0x10, {0xA1, 0xA2}, 1, 6, 0x10);
  EXPECT_TRUE(b.c.quiet()) << "the table update sends nothing";
  Bytes start(32, 0);
  std::memcpy(start.data(), "Main", 4);
  b.c.ioctl(10, 0x11C0001C, start);
  EXPECT_EQ(b.c.readType(2)->status(), 0u);
  b.sim.advance(1);
  auto f = b.frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id(), 0x10u);
  EXPECT_EQ(f->mode(), 0x10);
  EXPECT_EQ(f->data(), (Bytes{0xA1, 0xA2}));
  b.sim.advance(10);
  auto h = b.frame();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->id(), 0x11u);
  EXPECT_TRUE(h->data().empty()) << "nobody answers 0x11: header only";
  b.c.ioctl(10, 0x11C0001D, {});
  b.c.readType(2);
  b.sim.advance(100);
  EXPECT_TRUE(b.c.quiet());
  b.c.ioctl(10, 0x11C0001B, start);
  b.c.readType(2);
  b.c.ioctl(10, 0x11C0001F, {0, 0}, 0xF8);
  EXPECT_EQ(b.c.readType(2)->result(), (Bytes{1, 0}));
}

TEST(Ioctl, IoConfigSecondByteFromThePadding) {
  Bench b;
  ASSERT_TRUE(b.ready);
  // Set {a} with the counted length covering one byte; b stands in the padding, as the client sends it.
  Bytes body{0x47, 0x82, 0, 0};
  Be32(body, 0x11900005);
  body.push_back(0x01);
  Bytes msg{3, b.c.cid, 1, 12};
  Be16(msg, uint16_t(body.size()));
  msg.insert(msg.end(), {1, 0});
  msg.insert(msg.end(), body.begin(), body.end());
  msg.insert(msg.end(), {0x07, 0x01, 0x82});
  b.c.sendBytes(msg);
  auto r = b.c.readType(2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->ctx(), 0x82);
  EXPECT_EQ(r->status(), 0u);
}

TEST(Ioctl, SingleWireRateByBitRateIoctlReportsTheMatchingBtrPair) {
  Bench b;
  ASSERT_TRUE(b.ready);
  Bytes rate;
  for (uint32_t v = 83333, i = 0; i < 4; ++i) rate.push_back(uint8_t(v >> (8 * i)));
  rate.insert(rate.end(), {0, 0, 0, 0});
  b.c.ioctl(6, 0x11100020, rate);
  auto ev = b.c.readType(4);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->eventData(), (Bytes{0x00, 0x47, 0x18}));
}

TEST(Ioctl, SporadicLinEntrySendsOnlyChangedResponses) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({10});
  Bytes p{32 + 7, 0, 0, 0};
  Bytes n(32, 0);
  std::memcpy(n.data(), "Spor", 4);
  p.insert(p.end(), n.begin(), n.end());
  p.insert(p.end(), {0x64, 0, 0, 0, 1, 0x40, 0x20});  // every 10 ms, sporadic, id 0x20
  p.insert(p.end(), {0, 0, 0, 0});
  b.c.ioctl(10, 0x11C00018, p);
  b.c.readType(2);
  b.c.ioctl(10, 0x11C0001C, n);
  b.c.readType(2);
  b.sim.advance(50);
  EXPECT_TRUE(b.c.quiet()) << "nothing changed yet";
  b.c.frame(1, 10, 0x20, {0x5A}, 1, 6, 0x10);
  ASSERT_TRUE(b.sim.waitForCount(6));
  b.sim.advance(50);
  auto f = b.frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id(), 0x20u);
  EXPECT_EQ(f->data(), Bytes{0x5A});
  EXPECT_TRUE(b.c.quiet()) << "sent once per change";
}

TEST(Ioctl, EventTriggeredLinEntryFollowsTheFrameTableChain) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({10});
  Bytes ft{0, 60};
  Bytes flags(60, 0);
  flags[0x21] = 0xC0 | 0x22;  // 0x21 links 0x22
  ft.insert(ft.end(), flags.begin(), flags.end());
  b.c.ioctl(10, 0x11C00021, ft);
  b.c.readType(2);
  Bytes p{32 + 7, 0, 0, 0};
  Bytes n(32, 0);
  std::memcpy(n.data(), "Evt", 3);
  p.insert(p.end(), n.begin(), n.end());
  p.insert(p.end(), {0x64, 0, 0, 0, 1, 0x80, 0x21});
  p.insert(p.end(), {0, 0, 0, 0});
  b.c.ioctl(10, 0x11C00018, p);
  b.c.readType(2);
  b.c.frame(1, 10, 0x22, {0x77}, 1, 6, 0x10);
  b.c.ioctl(10, 0x11C0001C, n);
  b.c.readType(2);
  b.sim.advance(5);
  auto f = b.frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id(), 0x22u) << "the changed frame of the chain answers";
  EXPECT_EQ(f->data(), Bytes{0x77});
}

TEST(Ioctl, LinTableWhoseByteCountPassesItsDataIsRefused) {
  Bench b;
  ASSERT_TRUE(b.ready);
  Bytes p{32 + 7 + 7, 0, 0, 0};  // claims two entries, holds one
  Bytes n(32, 0);
  std::memcpy(n.data(), "Short", 5);
  p.insert(p.end(), n.begin(), n.end());
  p.insert(p.end(), {0x64, 0, 0, 0, 1, 0, 0x10});
  b.c.ioctl(10, 0x11C00018, p);
  auto r = b.c.readType(2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status(), 4u);
  b.c.ioctl(10, 0x11C0001F, {0, 0}, 0xF8);
  auto count = b.c.readType(2);
  ASSERT_TRUE(count);
  EXPECT_EQ(count->result(), (Bytes{0, 0})) << "nothing was added";
}
