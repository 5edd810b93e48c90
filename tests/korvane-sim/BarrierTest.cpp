// The simulator's barrier: the test hook every "nothing was sent" check of these tests stands on.
#include <gtest/gtest.h>

#include "SimTestClient.h"

using namespace simtest;

namespace {

// The token follows the four fixed bytes of the body and comes back as the answer's result, so a
// test recognises its own barrier by the bytes it chose. A cid of 0 will do on a connection that
// has not logged in.
Bytes BarrierMessage(uint8_t cid, uint8_t code, uint8_t ctx, const Bytes& token) {
  Bytes body{code, ctx, 0, 0};
  body.insert(body.end(), token.begin(), token.end());
  return RawClient::Build(cid, kBarrierAddr, 0, 1, body);
}

// Reads up to the barrier's answer; the messages before it.
std::vector<Msg> ReadToBarrier(RawClient& c, std::optional<Msg>& answer) {
  std::vector<Msg> before;
  // The loop also ends when read() yields nothing; answer then stays empty, so callers assert it
  // before they look at the messages returned.
  while (auto m = c.read()) {
    // Answers to ordinary commands are type 2 as well; the source address tells the barrier's
    // answer from them.
    if (m->type == 2 && m->src == kBarrierAddr) {
      answer = m;
      break;
    }
    before.push_back(*m);
  }
  return before;
}

// Writes the identifier as two bytes, high byte first, so bits above 0xFFFF are dropped: pass
// 11-bit identifiers, not 29-bit ones.
Bytes DataMessage(uint8_t cid, uint8_t dst, uint8_t ch, uint32_t id, const Bytes& data) {
  Bytes body{2, 11};
  Be16(body, uint16_t(data.size()));
  body.insert(body.end(), {0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  body.push_back(uint8_t(id >> 8));
  body.push_back(uint8_t(id));
  body.insert(body.end(), data.begin(), data.end());
  return RawClient::Build(cid, dst, ch, 3, body);
}

}  // namespace

TEST(Barrier, AnsweredAfterAllThatTheMessageBeforeItSetOffAtOnce) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  // Extended registration of 0x7E0 / 0x7E8 without a separation time: the whole exchange runs at once.
  Bytes reg{1, 4, 0, 0};
  for (uint32_t v : {0x178u, 0x7E0u, 0x7E8u, 0x5E8u}) Be32(reg, v);
  b.c.command(0x22, 1, 0xB0, 0x22, reg);
  ASSERT_EQ(b.c.readType(2)->status(), 0u);
  Bytes req{0x2E, 0xF1, 0x90};
  // The request is 3 + 17 = 20 bytes, too long for a single frame: the first frame carries 6 bytes
  // and two consecutive frames 7 each, which with the flow control makes the four messages
  // expected below.
  for (char ch : std::string("1G1TESTVIN0000001")) req.push_back(uint8_t(ch));
  // Request and barrier in one write, so that the simulator reads both at once.
  Bytes both = DataMessage(b.c.cid, 0x22, 1, 0x7E0, req);
  Bytes bar = BarrierMessage(b.c.cid, kBarrierCode, 0x5C, {0xDE, 0xAD, 0xBE, 0xEF});
  both.insert(both.end(), bar.begin(), bar.end());
  b.c.sendBytes(both);
  std::optional<Msg> answer;
  auto before = ReadToBarrier(b.c, answer);
  ASSERT_TRUE(answer);
  ASSERT_EQ(before.size(), 4u) << "first frame, the ECU's flow control, two consecutive frames";
  EXPECT_EQ(before[0].data()[0], 0x10);
  EXPECT_EQ(before[1].data()[0], 0x30);
  EXPECT_EQ(before[2].data()[0], 0x21);
  EXPECT_EQ(before[3].data()[0], 0x22);
  EXPECT_EQ(answer->code(), kBarrierCode);
  EXPECT_EQ(answer->ctx(), 0x5C);
  EXPECT_EQ(answer->status(), 0u);
  EXPECT_EQ(answer->result(), (Bytes{0xDE, 0xAD, 0xBE, 0xEF}));
  EXPECT_EQ(answer->dstCh, b.c.cid);
  // The ECU's answer waits for its 5 ms.
  EXPECT_TRUE(b.c.quiet());
  // The delay runs on the simulator's manual clock, so the answer comes out through this call,
  // however long the test itself takes.
  b.sim.advance(5);
  auto a = b.frame();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->id(), 0x7E8u);
  EXPECT_TRUE(b.c.quiet());
}

TEST(Barrier, IsNeitherRecordedNorCountedNorTouchedByFaults) {
  Bench b;
  ASSERT_TRUE(b.ready);
  const size_t recorded = b.sim.received().size();
  for (ksim::FaultKind k : {ksim::FaultKind::NoResponse, ksim::FaultKind::DuplicateResponse}) {
    ksim::Fault f;
    f.kind = k;  // any code, any context
    f.persistent = true;
    b.sim.inject(f);
    EXPECT_TRUE(b.c.quiet());
    EXPECT_TRUE(b.c.quiet());
    b.sim.clearFaults();
  }
  ksim::Fault drop;
  drop.kind = ksim::FaultKind::DropConnection;
  drop.when = ksim::DropWhen::AfterMessages;
  // The limit is already reached when the fault is set, so a barrier that counted would close the
  // connection inside the next quiet().
  drop.count = 2;  // login and configuration are the two
  b.sim.inject(drop);
  EXPECT_TRUE(b.c.quiet());
  EXPECT_EQ(b.sim.received().size(), recorded);
  b.c.command(1, 1, 0x04, 0, {0});
  EXPECT_TRUE(b.c.peerClosed()) << "the third message is the first one counted";
}

TEST(Barrier, OtherCodesAreRefusedAndTheStageDoesNotMatter) {
  ksim::Simulator sim;
  ASSERT_TRUE(sim.start());
  RawClient c;
  ASSERT_TRUE(c.connect(sim.port()));
  // A code other than kBarrierCode gets status 26, yet the token still comes back.
  c.sendBytes(BarrierMessage(0, 0x02, 7, {1, 2}));
  std::optional<Msg> answer;
  auto before = ReadToBarrier(c, answer);
  ASSERT_TRUE(answer) << "answered before the login";
  EXPECT_TRUE(before.empty());
  EXPECT_EQ(answer->code(), 0x02);
  EXPECT_EQ(answer->ctx(), 7);
  EXPECT_EQ(answer->status(), 26u);
  EXPECT_EQ(answer->result(), (Bytes{1, 2}));
  EXPECT_TRUE(sim.received().empty()) << "no violation: the barrier is no client message";
  EXPECT_TRUE(c.quiet());
  // The refused barrier leaves the connection usable: a normal login still gets a client id.
  EXPECT_NE(c.login(), 0);
}
