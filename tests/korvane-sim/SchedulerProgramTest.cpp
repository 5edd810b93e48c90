// Device-side schedulers, program download and program blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "SimTestClient.h"

using namespace simtest;

namespace {

// Lays out the parameters of command 0x70: the repeat count for the whole list, a zero word, then
// the messages back to back. SchedMessage has already padded each record to four bytes, so nothing
// is added between them.
Bytes Upload(uint32_t repeat, const std::vector<Bytes>& msgs) {
  Bytes p;
  Be32(p, repeat);
  Be32(p, 0);
  for (auto& m : msgs) p.insert(p.end(), m.begin(), m.end());
  return p;
}

}  // namespace

TEST(Scheduler, FiniteRunSendsOnTimeThenReportsItsEnd) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  b.c.command(0x10, 1, 0x70, 5, Upload(2, {SchedMessage(10, 3, 5, 0x0002, 1, 0x321, {0xAB})}));
  auto r = b.c.readType(2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->src, 0x10);
  EXPECT_EQ(r->ctx(), 5);
  EXPECT_EQ(r->status(), 0u);
  uint32_t number = RdBe32(r->result(), 0);
  EXPECT_GE(number, 1u);

  // The first message is due at 10 ms, so at 9 ms the barrier's answer must still come first.
  b.sim.advance(9);
  EXPECT_TRUE(b.c.quiet());
  b.sim.advance(100);  // timers fire in order, each at its own time
  std::vector<uint32_t> times;
  for (int i = 0; i < 7; ++i) {
    auto f = b.c.read();
    ASSERT_TRUE(f);
    if (f->type == 3) {
      EXPECT_EQ(f->mode(), 0x80);
      EXPECT_EQ(f->id(), 0x321u);
      times.push_back(f->timestamp());
    } else {
      ASSERT_EQ(f->type, 4);
      EXPECT_EQ(times.size(), 6u) << "the end event follows the last echo";
      EXPECT_EQ(f->src, 0x10);
      EXPECT_EQ(f->srcCh, 1);
      EXPECT_EQ(f->length, 12);
      EXPECT_EQ(f->code(), 4);
      EXPECT_EQ(RdBe32(f->body, 8), number);
      // A marker in place of a timestamp, so the comparison below also fixes the event's position
      // after the echoes.
      times.push_back(9999);
    }
  }
  // Timestamps count units of 10 us. Delay 10, count 3 and period 5 give 10, 15 and 20 ms; the
  // second round applies the delay again from 20 ms, giving 30, 35 and 40 ms.
  EXPECT_EQ(times, (std::vector<uint32_t>{1000, 1500, 2000, 3000, 3500, 4000, 9999}));
}

TEST(Scheduler, StopEndsWithoutAnEventAndUnknownNumbersFail) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  // With this repeat count the run is still active when the stop arrives; delay 100 and count 1
  // make each round last 100 ms.
  b.c.command(0x10, 1, 0x70, 0, Upload(0xFFFFFFFF, {SchedMessage(100, 1, 0, 2, 1, 0x10, {1})}));
  uint32_t number = RdBe32(b.c.readType(2)->result(), 0);
  b.sim.advance(100);
  // Takes the frame due at 100 ms off the connection, so that quiet() below sees only what follows
  // the stop.
  ASSERT_TRUE(b.frame());
  Bytes p;
  Be32(p, number);
  b.c.command(0x10, 1, 0x71, 0, p);
  EXPECT_EQ(b.c.readType(2)->status(), 0u);
  // Five more rounds would fit in here, so silence rules out further frames as well as an end
  // event.
  b.sim.advance(500);
  EXPECT_TRUE(b.c.quiet());
  // The first stop ended the run, so its number is now unknown and fails with status 1.
  b.c.command(0x10, 1, 0x71, 0, p);
  EXPECT_EQ(b.c.readType(2)->status(), 1u);
}

TEST(Scheduler, InvalidUploadsAreRefused) {
  Bench b;
  ASSERT_TRUE(b.ready);
  struct Case {
    Bytes params;
    uint32_t status;
  } cases[] = {
      {Upload(0, {SchedMessage(1, 1, 0, 2, 1, 0x10, {1})}), 4},   // repeat 0
      {Upload(1, {}), 4},                                         // no messages
      {Upload(1, {SchedMessage(1, 1, 0, 2, 99, 0x10, {1})}), 5},  // unknown channel
  };
  for (auto& k : cases) {
    Bytes p = k.params;
    b.c.command(0x10, 1, 0x70, 0, p);
    auto r = b.c.readType(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status(), k.status);
    EXPECT_EQ(RdBe32(r->result(), 0), 0xFFFFFFFFu);
  }
  // The record is 16 header bytes, 2 of identifier and 4 of data, padded from 22 to 24. Cutting 4
  // leaves 20, two short of what its own length field calls for.
  Bytes cut = Upload(1, {SchedMessage(1, 1, 0, 2, 1, 0x10, {1, 2, 3, 4})});
  cut.resize(cut.size() - 4);  // record runs past the body
  b.c.command(0x10, 1, 0x70, 0, cut);
  EXPECT_EQ(b.c.readType(2)->status(), 4u);
}

TEST(Program, DownloadInUnpaddedBlocksRunAndClientEvents) {
  Bench b;
  ASSERT_TRUE(b.ready);
  Bytes start;
  Be32(start, 10000);
  Bytes name(32, 0);
  std::memcpy(name.data(), "current.out", 11);
  start.insert(start.end(), name.begin(), name.end());
  // The start parameters fill 116 bytes: 4 of program size, 32 of zero-filled name, the rest zero.
  start.resize(116, 0);
  b.c.command(0x21, 0, 0x90, 0, start);
  auto r = b.c.readType(2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status(), 0u);
  uint8_t handle = r->result().at(1);
  EXPECT_NE(handle, 0);
  // With block number, handle and the four-byte command head, 4089 data bytes make a 4096-byte
  // body; the three sizes add up to the announced 10000.
  size_t sizes[] = {4089, 4089, 1822};
  for (uint16_t blk = 0; blk < 3; ++blk) {
    Bytes p;
    Be16(p, blk);
    p.push_back(handle);
    // The fill value is the block number plus one, so the stored copy shows which block a byte
    // came from.
    p.resize(3 + sizes[blk], uint8_t(blk + 1));
    b.c.command(0x21, 0, 0x91, 0, p, /*pad=*/false);
    auto br = b.c.readType(2);
    ASSERT_TRUE(br);
    EXPECT_EQ(br->code(), 0x91);
    EXPECT_EQ(br->status(), 0u);
  }
  auto rec = b.sim.received();
  // The 15 bytes are the message header (8), command head (4), block number (2) and handle (1).
  // The total of 1837 is no multiple of four, so this block, unlike the first two, tells unpadded
  // from padded.
  EXPECT_EQ(rec.back().raw.size(), 15u + 1822u) << "the block is consumed unpadded";
  auto stored = b.sim.storedProgram("current.out");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), 10000u);
  EXPECT_EQ((*stored)[9999], 3);

  b.c.command(0x21, 0, 0x94, 0, name);
  auto run = b.c.readType(2);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->status(), 0u);
  // The simulator picks the channel on which the block's events travel in both directions, so the
  // test takes it from the answer.
  uint8_t bch = run->result().at(0);
  EXPECT_GE(bch, 0x40);
  EXPECT_LE(bch, 0x7F);
  b.c.event(bch, 0xF0, {});
  auto t = b.c.readType(4);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->src, 3);
  EXPECT_EQ(t->srcCh, bch);
  EXPECT_EQ(t->code(), 0xF3);
  EXPECT_STREQ(reinterpret_cast<const char*>(t->eventData().data()), "Program block started");
  b.c.event(bch, 0xF5, {0x41});
  auto s = b.c.readType(4);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->code(), 0xF5);
  EXPECT_EQ(s->eventData(), Bytes{0x41});

  b.c.command(0x21, 0, 0x95, 0, {0, 0});
  EXPECT_EQ(b.c.readType(2)->status(), 0u);
  b.c.event(bch, 0xF4, {});
  EXPECT_TRUE(b.c.quiet()) << "no block runs any more";
}

TEST(Program, RunOfAMissingProgramFailsAndBadNamesAreRefused) {
  Bench b;
  ASSERT_TRUE(b.ready);
  Bytes name(32, 0);
  std::memcpy(name.data(), "current.out", 11);
  // Nothing was downloaded to this fresh simulator, so a well-formed name still has no program
  // behind it.
  b.c.command(0x21, 0, 0x94, 0, name);
  auto r = b.c.readType(2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status(), 1u);
  EXPECT_EQ(r->result().at(0), 0);
  Bytes start;
  Be32(start, 10);
  Bytes bad(32, 0);
  std::memcpy(bad.data(), "../etc/passwd", 13);
  start.insert(start.end(), bad.begin(), bad.end());
  start.resize(116, 0);
  // The name is refused at the start command already, before any data block is sent.
  b.c.command(0x21, 0, 0x90, 0, start);
  EXPECT_EQ(b.c.readType(2)->status(), 4u);
}

TEST(Program, ScriptedBlockReactsDeclaratively) {
  Bench b;
  ASSERT_TRUE(b.ready);
  std::string file = "#KSIM-BLOCK\non key 41 -> text \"got A\"\nevery 100 -> trigger\n";
  Bytes start;
  Be32(start, uint32_t(file.size()));
  Bytes name(32, 0);
  std::memcpy(name.data(), "current.out", 11);
  start.insert(start.end(), name.begin(), name.end());
  start.resize(116, 0);
  b.c.command(0x21, 0, 0x90, 0, start);
  uint8_t handle = b.c.readType(2)->result().at(1);
  Bytes p{0, 0, handle};
  p.insert(p.end(), file.begin(), file.end());
  b.c.command(0x21, 0, 0x91, 0, p, false);
  // Consumes the block's answer; otherwise the next readType(2) would take it for the answer to
  // the run command.
  b.c.readType(2);
  b.c.command(0x21, 0, 0x94, 0, name);
  uint8_t bch = b.c.readType(2)->result().at(0);
  b.c.event(bch, 0xF2, {0x41});
  auto t = b.c.readType(4);
  ASSERT_TRUE(t);
  EXPECT_STREQ(reinterpret_cast<const char*>(t->eventData().data()), "got A");
  // The clock is manual, so the rule's 100 ms period passes only through this call.
  b.sim.advance(100);
  auto trig = b.c.readType(4);
  ASSERT_TRUE(trig);
  EXPECT_EQ(trig->code(), 0xF4);
}

TEST(Program, EachDownloadTakesTheNextHandle) {
  Bench b;
  ASSERT_TRUE(b.ready);
  std::vector<int> handles;
  for (std::string n : {"first.out", "second.out", "third.out"}) {
    Bytes start;
    // A program of size 0 needs no data blocks; the start command alone hands out the handle.
    Be32(start, 0);
    Bytes name(32, 0);
    std::memcpy(name.data(), n.data(), n.size());
    start.insert(start.end(), name.begin(), name.end());
    start.resize(116, 0);
    b.c.command(0x21, 0, 0x90, 0, start);
    auto r = b.c.readType(2);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status(), 0u) << n;
    handles.push_back(r->result().at(1));
  }
  // Only the steps between the handles are fixed, not the first value.
  EXPECT_EQ(handles, (std::vector<int>{handles[0], handles[0] + 1, handles[0] + 2}));
}

TEST(Program, BlockRuleOnAReceivedFrame) {
  Bench b;
  ASSERT_TRUE(b.ready);
  // The action may follow the arrow straight away.
  std::string file = "#KSIM-BLOCK\non frame ch=2 id=123 -> serial 01 02\non frame ch=2 id=3A5 ->serial 7C 0E\n";
  Bytes start;
  Be32(start, uint32_t(file.size()));
  Bytes name(32, 0);
  std::memcpy(name.data(), "current.out", 11);
  start.insert(start.end(), name.begin(), name.end());
  start.resize(116, 0);
  b.c.command(0x21, 0, 0x90, 0, start);
  uint8_t handle = b.c.readType(2)->result().at(1);
  Bytes p{0, 0, handle};
  p.insert(p.end(), file.begin(), file.end());
  b.c.command(0x21, 0, 0x91, 0, p, false);
  b.c.readType(2);
  b.c.command(0x21, 0, 0x94, 0, name);
  ASSERT_EQ(b.c.readType(2)->status(), 0u);
  b.c.frame(1, 1, 0x123, {0x00});  // sent on channel 1, received on channel 2
  auto ev = b.c.readType(4);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->code(), 0xF5);
  // The two rules send different bytes, so the data shows which identifier matched.
  EXPECT_EQ(ev->eventData(), (Bytes{0x01, 0x02}));
  b.c.frame(1, 1, 0x3A5, {0x00});
  ev = b.c.readType(4);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->code(), 0xF5);
  EXPECT_EQ(ev->eventData(), (Bytes{0x7C, 0x0E}));
}
