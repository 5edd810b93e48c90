// Data frames, echoes, filters, virtual buses, time stamps and bus load.
#include <gtest/gtest.h>

#include "SimTestClient.h"

using namespace simtest;

TEST(Bus, FrameIsEchoedOnTheSenderAndReceivedOnTheLinkedChannel) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1, 2});
  b.sim.advance(10);
  b.c.frame(1, 1, 0x123, {1, 2, 3});
  // The order matters: the echo comes first, then the copy on the linked channel. Mode 0x80 marks
  // the echo, 0x00 the reception.
  auto echo = b.frame();
  auto rx = b.frame();
  ASSERT_TRUE(echo && rx);
  EXPECT_EQ(echo->src, 1);
  EXPECT_EQ(echo->srcCh, 1);
  EXPECT_EQ(echo->dstCh, b.c.cid);
  EXPECT_EQ(echo->mode(), 0x80);
  EXPECT_EQ(echo->id(), 0x123u);
  EXPECT_EQ(echo->data(), (Bytes{1, 2, 3}));
  EXPECT_EQ(echo->timestamp(), 1000u) << "10 ms in 10 us units";
  EXPECT_EQ(rx->srcCh, 2);
  EXPECT_EQ(rx->mode(), 0x00);
  EXPECT_EQ(rx->data(), (Bytes{1, 2, 3}));
  EXPECT_TRUE(b.c.quiet()) << "channel 3 is on another bus";
}

TEST(Bus, NothingIsForwardedUntilTheFilterPassesAndAfterItBlocks) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.sim.sendFrame(1, 0x100, {1});
  EXPECT_TRUE(b.c.quiet());
  b.pass({1});
  // The frame sent before pass() was dropped, not held back: the first one read here carries 2,
  // not 1.
  b.sim.sendFrame(1, 0x100, {2});
  auto f = b.frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->data(), Bytes{2});
  b.c.command(1, 1, 0x4D, 0, {4});
  // Reading the command's answer first makes sure the block is in force before the next frame goes
  // out.
  b.c.readType(2);
  b.sim.sendFrame(1, 0x100, {3});
  EXPECT_TRUE(b.c.quiet());
}

TEST(Bus, FramesAboveTheBusLimitAreNotSentAndRecorded) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  // Nine data bytes are one more than channel 1 takes. No echo appears, but the message still
  // lands in received(), with the bus limit as its last violation.
  b.c.frame(1, 1, 0x123, Bytes(9, 0));
  EXPECT_TRUE(b.c.quiet());
  auto rec = b.sim.received();
  ASSERT_FALSE(rec.empty());
  ASSERT_FALSE(rec.back().violations.empty());
  EXPECT_NE(rec.back().violations.back().find("bus limit"), std::string::npos);
}

TEST(Bus, IdentifierLayoutsPerBusType) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1, 8, 10});
  struct Case {
    uint8_t ch, idLen, idBits;
    uint32_t id;
    bool ok;
  } cases[] = {
      {1, 2, 11, 0x7E0, true}, {1, 4, 29, 0x18DAF110, true}, {1, 1, 8, 0x10, false},   {8, 3, 24, 0x686AF1, true},
      {8, 1, 8, 0x6A, true},   {10, 1, 6, 0x21, true},       {10, 2, 11, 0x21, false},
  };
  for (auto& k : cases) {
    // Emptied for each case, so that waitForCount(1) waits for this frame and rec[0] is its
    // record.
    b.sim.clearReceived();
    b.c.frame(1, k.ch, k.id, {0x11}, k.idLen, k.idBits);
    ASSERT_TRUE(b.sim.waitForCount(1));
    auto rec = b.sim.received();
    EXPECT_EQ(rec[0].violations.empty(), k.ok) << int(k.ch) << " " << std::hex << k.id;
    // A refused frame has no echo to wait for. If one came, the next accepted case would read it
    // first and fail on the identifier: after 0x10 is refused on channel 1, the next echo must be
    // 0x686AF1.
    if (k.ok && k.ch != 10) {
      auto echo = b.frame();
      ASSERT_TRUE(echo);
      EXPECT_EQ(echo->id(), k.id) << "wire bytes are read most significant first";
    }
  }
}

TEST(Bus, RemoteRequestAndHighVoltageWakeUp) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({6});
  // Wake-up frame (status 4) on the single wire channel: echo 0x90 with status 4.
  b.c.frame(1, 6, 0x100, {}, 2, 11, 0x80, 4);
  auto e = b.frame();
  ASSERT_TRUE(e);
  // 0x90 is the echo mark 0x80 combined with the wake-up's 0x10; the received frame below shows
  // 0x10 alone.
  EXPECT_EQ(e->mode(), 0x90);
  EXPECT_EQ(e->frameStatus(), 4);
  // A received wake-up frame: mode 0x10 status 4.
  b.sim.sendFrame(6, 0x100, {}, 0x10, 4);
  auto r = b.frame();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mode(), 0x10);
  EXPECT_EQ(r->frameStatus(), 4);
}

TEST(Bus, BusLoadReportFromCountedBits) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.c.command(0x23, 1, 0xA0, 0, {0, 0, 0, 1, 0, 0, 0xEA, 0x60});
  auto st = b.c.readType(2);
  ASSERT_TRUE(st);
  EXPECT_EQ(st->src, 0x23);
  EXPECT_EQ(st->srcCh, 1);
  for (int i = 0; i < 100; ++i) b.c.frame(1, 1, 0x123, Bytes(8, 0));
  // The 103 messages are login, configuration, the 0xA0 command and 100 frames. Waiting for them
  // before advance() puts the frames into the second being measured.
  ASSERT_TRUE(b.sim.waitFor([](auto& v) { return v.size() >= 103; }));
  b.sim.advance(1000);
  // The 0xCC filler matches none of the values expected below, so a request merely sent back would
  // fail.
  b.c.command(0x23, 1, 0xA3, 0, Bytes(36, 0xCC));
  auto r = b.c.readType(2);
  ASSERT_TRUE(r);
  Bytes d = r->result();
  ASSERT_EQ(d.size(), 36u);
  // 100 frames x (47 + 64) bits x 1.2 stuffing = 13320 bits in 1 s at 500 kbit/s = 2.66 %.
  EXPECT_EQ(d[4] << 8 | d[5], 266);
  EXPECT_EQ(d[8] << 8 | d[9], 266);
  EXPECT_EQ(RdBe32(d, 12), 0u);    // received on channel 1
  EXPECT_EQ(RdBe32(d, 16), 100u);  // transmitted
  b.c.command(0x23, 2, 0xA3, 0, Bytes(36, 0));
  auto r2 = b.c.readType(2);
  ASSERT_TRUE(r2);
  EXPECT_EQ(RdBe32(r2->result(), 12), 100u) << "channel 2 received them on the shared bus";
}
