/*
 * Checks that the time-reference command returns two big-endian 32-bit values: milliseconds
 * elapsed, and a time stamp counted on from a configured start.
 */
#include <gtest/gtest.h>

#include "SimTestClient.h"
#include "korvane_sim/Simulator.h"

using namespace simtest;
using ksim::SimConfig;
using ksim::Simulator;

TEST(Commands, TimeReferenceFromTheManualClock) {
  SimConfig cfg;
  cfg.timestampStart = 0xFFFFFF00;
  Simulator sim(cfg);
  ASSERT_TRUE(sim.start());
  RawClient c;
  ASSERT_TRUE(c.open(sim.port()));
  sim.advance(1500);
  c.command(1, 1, 0x06, 0, {});
  auto m = c.read();
  ASSERT_TRUE(m);
  Bytes r = m->result();
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(RdBe32(r, 0), 1500u);
  // 0xFFFFFF00 lies 256 below 2^32, so the expected value is 150000 - 256 = 149744.
  EXPECT_EQ(RdBe32(r, 4), uint32_t(0xFFFFFF00u + 150000u)) << "10 us units, wrapping at 2^32";
}
