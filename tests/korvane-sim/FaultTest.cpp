// Fault injection and the bounded output of a client that does not read.
#include <gtest/gtest.h>

#include "SimTestClient.h"

using namespace simtest;
using ksim::DropWhen;
using ksim::Fault;
using ksim::FaultKind;

TEST(Faults, ResponseFaultsPerCommandCode) {
  Bench b;
  ASSERT_TRUE(b.ready);
  {
    Fault f;
    f.kind = FaultKind::NoResponse;
    f.code = 0x01;
    b.sim.inject(f);
    b.c.command(1, 1, 0x01, 0, {});
    EXPECT_TRUE(b.c.quiet());
    b.c.command(1, 1, 0x01, 0, {});  // one shot: answered again
    EXPECT_EQ(b.c.readType(2)->status(), 0u);
  }
  {
    Fault f;
    f.kind = FaultKind::ResponseStatus;
    f.code = 0x01;
    f.value = 1;
    f.persistent = true;
    b.sim.inject(f);
    for (int i = 0; i < 2; ++i) {
      b.c.command(1, 1, 0x01, 0, {});
      EXPECT_EQ(b.c.readType(2)->status(), 1u);
    }
    b.sim.clearFaults();
  }
  {
    Fault f;
    f.kind = FaultKind::DelayResponse;
    f.code = 0x47;
    f.ioctl = 0x11100020;
    f.ms = 2500;
    b.sim.inject(f);
    b.c.ioctl(1, 0x11100020, {0x20, 0xA1, 0x07, 0x00, 0, 0, 0, 0});
    b.sim.advance(2499);
    EXPECT_TRUE(b.c.quiet());
    b.sim.advance(1);
    auto r = b.c.readType(2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code(), 0x47);
  }
  {
    Fault f;
    f.kind = FaultKind::ShortResult;
    f.code = 0x06;
    f.value = 2;
    b.sim.inject(f);
    b.c.command(1, 1, 0x06, 0, {});
    EXPECT_EQ(b.c.readType(2)->length, 10);
  }
}

TEST(Faults, LoginFaults) {
  struct Case {
    Fault f;
    bool closes;
    int length;  // login response length seen, -1 = none
  };
  auto drop = [](DropWhen w) {
    Fault f;
    f.kind = FaultKind::DropConnection;
    f.when = w;
    return f;
  };
  Fault len;
  len.kind = FaultKind::LoginLength;
  len.value = 16;
  Case cases[] = {
      {drop(DropWhen::AtAccept), true, -1},
      {drop(DropWhen::AfterLoginRequest), true, -1},
      {drop(DropWhen::AfterLoginResponse), true, 12},
      {len, false, 16},
  };
  for (auto& k : cases) {
    ksim::Simulator sim;
    ASSERT_TRUE(sim.start());
    sim.inject(k.f);
    RawClient c;
    ASSERT_TRUE(c.connect(sim.port()));
    c.command(2, 0, 0x50, 0, Bytes(48, 0));
    auto m = c.read();
    EXPECT_EQ(m ? int(m->length) : -1, k.length);
    if (k.closes) EXPECT_TRUE(c.peerClosed());
    else EXPECT_TRUE(c.quiet()) << "the connection stays open and answers in order";
  }
}

TEST(Faults, SplitWritesStillDeliverWholeMessages) {
  Bench b;
  ASSERT_TRUE(b.ready);
  Fault f;
  f.kind = FaultKind::SplitWrites;
  f.value = 1;
  f.persistent = true;
  b.sim.inject(f);
  b.c.command(2, 0, 0x03, 0, {});
  auto m = b.c.read();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->raw.size(), 1040u);
}

TEST(Faults, RawGarbageAndStateChangeEvents) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.sim.sendRaw({0x01, 0x01, 0x03, b.c.cid, 0x00, 0x01, 0x06, 0x00, 0xFF, 0, 0, 0});
  auto g = b.c.read();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->type, 6);
  // Error level 1 passes state events and holds back error codes unless bypassed.
  b.sim.sendEvent(1, 1, 0x42, {}, false);
  auto e = b.c.readType(4);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 0x42);
  EXPECT_EQ(e->length, 11) << "card events carry at least 3 data bytes";
  b.sim.sendEvent(1, 1, 0x4A, {}, false);
  EXPECT_TRUE(b.c.quiet());
  b.c.ioctl(1, 0x11100017, {2});
  b.c.readType(2);
  b.sim.sendEvent(1, 1, 0x4A, {}, false);
  EXPECT_EQ(b.c.readType(4)->code(), 0x4A);
}

TEST(Faults, ANonReadingClientIsBoundedAndStillGetsItsResponses) {
  ksim::SimConfig cfg;
  cfg.outputLimit = 64 * 1024;
  Bench b(cfg);
  ASSERT_TRUE(b.ready);
  b.pass({1});
  ASSERT_TRUE(b.sim.runScript("flood ch=1 id=100 count=300000 len=8").empty());
  auto info = b.sim.connections();
  ASSERT_FALSE(info.empty());
  EXPECT_GT(info.back().droppedOutput, 0u);
  b.c.command(1, 1, 0x04, 0, {0});
  auto r = b.c.readType(2);
  ASSERT_TRUE(r) << "responses are never dropped";
  EXPECT_EQ(r->code(), 0x04);
}

TEST(Faults, DropAfterMessagesAndMidMessage) {
  {
    ksim::Simulator sim;
    ASSERT_TRUE(sim.start());
    Fault f;
    f.kind = FaultKind::DropConnection;
    f.when = DropWhen::AfterMessages;
    f.count = 1;
    sim.inject(f);
    RawClient c;
    ASSERT_TRUE(c.connect(sim.port()));
    EXPECT_NE(c.login(), 0);
    c.command(2, 0, 0x03, 0, {});
    EXPECT_TRUE(c.peerClosed());
  }
  {
    ksim::Simulator sim;
    ASSERT_TRUE(sim.start());
    Fault f;
    f.kind = FaultKind::DropConnection;
    f.when = DropWhen::MidMessage;
    f.count = 5;
    sim.inject(f);
    RawClient c;
    ASSERT_TRUE(c.connect(sim.port()));
    c.command(2, 0, 0x50, 0, Bytes(48, 0));
    EXPECT_TRUE(c.peerClosed());
    EXPECT_EQ(c.buffered(), 5u);
  }
  {
    // With a command code only that command's response is cut: the login answer before it arrives whole.
    ksim::Simulator sim;
    ASSERT_TRUE(sim.start());
    Fault f;
    f.kind = FaultKind::DropConnection;
    f.when = DropWhen::MidMessage;
    f.code = 0x03;
    f.count = 5;
    sim.inject(f);
    RawClient c;
    ASSERT_TRUE(c.connect(sim.port()));
    EXPECT_NE(c.login(), 0);
    c.command(2, 0, 0x03, 0, {});
    EXPECT_TRUE(c.peerClosed());
    EXPECT_EQ(c.buffered(), 5u);
  }
}

TEST(Faults, SlowReaderAndHeldOutput) {
  Bench b;
  ASSERT_TRUE(b.ready);
  Fault stop;
  stop.kind = FaultKind::StopReading;
  stop.value = 0;
  b.sim.inject(stop);
  const size_t recorded = b.sim.received().size();
  b.c.command(1, 1, 0x04, 0, {0});
  // The command's 16 bytes wait with the system, unread: the simulator has not taken it in, so nothing answered it.
  auto unread = [&] { return b.sim.connections().back().unreadInput; };
  ASSERT_TRUE(WaitUntil([&] { return unread() >= 16 || b.sim.received().size() > recorded; }));
  EXPECT_EQ(unread(), 16u);
  EXPECT_EQ(b.sim.received().size(), recorded);
  EXPECT_TRUE(b.c.nothingArrived());
  stop.value = 1;
  b.sim.inject(stop);
  EXPECT_EQ(b.c.readType(2)->code(), 0x04);
  EXPECT_TRUE(b.c.quiet());

  Fault hold;
  hold.kind = FaultKind::Coalesce;
  hold.value = 0;
  b.sim.inject(hold);
  const uint64_t written = b.sim.connections().back().written;
  b.c.command(1, 1, 0x04, 0, {0});
  b.c.command(1, 1, 0x45, 0, {});
  ASSERT_TRUE(b.sim.waitForCount(5));
  // Both answers were made (the commands are recorded after their answers are queued) and none was written.
  EXPECT_EQ(b.sim.connections().back().written, written) << "held output left the simulator";
  EXPECT_TRUE(b.c.nothingArrived());
  b.sim.advance(0);
  EXPECT_EQ(b.c.readType(2)->code(), 0x04);
  EXPECT_EQ(b.c.readType(2)->code(), 0x45);
  hold.value = 1;
  b.sim.inject(hold);
  EXPECT_TRUE(b.c.quiet()) << "each answer once";
}

TEST(Faults, ScriptRawBytesAndDropNow) {
  Bench b;
  ASSERT_TRUE(b.ready);
  ASSERT_TRUE(b.sim.runScript("raw 02 00 03 01 00 00 07 00").empty());
  auto m = b.c.read();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->type, 7);
  EXPECT_FALSE(b.sim.runScript("raw zz").empty());
  ASSERT_TRUE(b.sim.runScript("fault drop rst").empty());
  EXPECT_TRUE(b.c.peerClosed());
  EXPECT_FALSE(b.sim.connections().back().open);
}
