// Whatever a client sends, the simulator keeps serving others.
#include <gtest/gtest.h>

#include <random>

#include "SimTestClient.h"

using namespace simtest;

TEST(Robustness, RandomMessagesFromALoggedInClientNeverStopTheSimulator) {
  ksim::Simulator sim;
  ASSERT_TRUE(sim.start());
  std::mt19937 rng(12345);
  const uint8_t dsts[] = {1, 2, 3, 0x10, 0x21, 0x22, 0x23, 0x77, kBarrierAddr};
  const uint8_t codes[] = {0x01, 0x03, 0x04, 0x06, 0x40, 0x45, 0x47, 0x4B, 0x4D, 0x50, 0x70,
                           0x71, 0x90, 0x91, 0x94, 0x95, 0xA0, 0xA2, 0xA3, 0xB0, 0xEE};
  const uint32_t ioctls[] = {0x11100001, 0x11100017, 0x11100020, 0x11200002, 0x11220002, 0x11300002,
                             0x11400002, 0x11900005, 0x11C00018, 0x11C0001C, 0x11C00020, 0x11C00021};
  for (int round = 0; round < 8; ++round) {
    RawClient c;
    ASSERT_TRUE(c.open(sim.port()));
    for (int i = 0; i < 400; ++i) {
      uint8_t type = uint8_t(1 + rng() % 5);
      uint8_t dst = dsts[rng() % std::size(dsts)];
      uint8_t ch = uint8_t(rng() % 16);
      Bytes body;
      size_t len = rng() % 80;
      if (type == 1) {
        uint8_t code = codes[rng() % std::size(codes)];
        body = {code, uint8_t(rng()), 0, 0};
        if (code == 0x47) Be32(body, ioctls[rng() % std::size(ioctls)]);
      } else if (type == 3) {
        body = {uint8_t(rng() % 6),
                uint8_t(rng()),
                0,
                uint8_t(rng() % 12),
                uint8_t(rng() % 2),
                0x80,
                0,
                uint8_t(rng() % 5),
                0,
                0,
                0,
                0,
                0,
                0,
                0,
                0};
      }
      for (size_t k = 0; k < len; ++k) body.push_back(uint8_t(rng()));
      if (type == 1 && body[0] == 0x91) continue;  // framing of the download block depends on its length
      c.sendBytes(RawClient::Build(c.cid, dst, ch, type, body));
      if (i % 50 == 0) sim.advance(uint32_t(rng() % 2000));
    }
    sim.advance(5000);
  }
  RawClient fresh;
  ASSERT_TRUE(fresh.connect(sim.port()));
  EXPECT_NE(fresh.login(), 0);
  auto cfg = fresh.configure();
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->length, 1032);
}

TEST(Robustness, GarbageBeforeLoginAndTruncatedMessages) {
  ksim::Simulator sim;
  ASSERT_TRUE(sim.start());
  std::mt19937 rng(99);
  for (int round = 0; round < 20; ++round) {
    RawClient c;
    ASSERT_TRUE(c.connect(sim.port()));
    Bytes junk(size_t(rng() % 200));
    for (auto& x : junk) x = uint8_t(rng());
    c.sendBytes(junk);
  }
  RawClient fresh;
  ASSERT_TRUE(fresh.open(sim.port()));
}
