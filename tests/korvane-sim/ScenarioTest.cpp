// Scenarios the device link relies on: transport faults of an ECU, periodic
// answers, 29-bit diagnostics, the acknowledge model, generated and replayed traffic.
#include <gtest/gtest.h>

#include "SimTestClient.h"

using namespace simtest;

namespace {

Bytes RegisterEx(uint32_t req, uint32_t resp) {
  Bytes p{1, 4, 0, 0};
  Be32(p, 0x178);
  Be32(p, req);
  Be32(p, resp);
  Be32(p, 0x5E8);
  return p;
}

// Reads data frames until an event arrives; returns the event.
std::optional<Msg> NextEvent(Bench& b) { return b.c.readType(4); }

Bytes Vin20() {
  Bytes r{0x2E, 0xF1, 0x90};
  for (char c : std::string("1G1TESTVIN0000001")) r.push_back(uint8_t(c));
  return r;
}

}  // namespace

TEST(Scenario, EcuWithoutFlowControlGivesTheUsdtTimeOutEvent) {
  Bench b;
  ASSERT_TRUE(b.ready);
  ASSERT_TRUE(b.sim.runScript("ecu-fault ECM nofc").empty());
  b.c.command(0x22, 1, 0xB0, 0x22, RegisterEx(0x7E0, 0x7E8));
  b.c.readType(2);
  b.c.frame(0x22, 1, 0x7E0, Vin20());
  ASSERT_TRUE(b.sim.waitForCount(4));
  b.sim.advance(999);
  EXPECT_TRUE(b.c.quiet());
  b.sim.advance(1);
  auto ev = NextEvent(b);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->src, 0x22);
  EXPECT_EQ(ev->srcCh, 1);
  EXPECT_EQ(ev->eventData(), (Bytes{3, 0, 0, 0, 0, 0, 0x07, 0xE0}));
}

TEST(Scenario, FlowControlWaitsThenClearToSendCompletesTheRequest) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  ASSERT_TRUE(b.sim.runScript("ecu-fault ECM fcwait 2").empty());
  b.c.command(0x22, 1, 0xB0, 0x22, RegisterEx(0x7E0, 0x7E8));
  b.c.readType(2);
  b.c.frame(0x22, 1, 0x7E0, Vin20());
  ASSERT_TRUE(b.sim.waitForCount(4));
  b.sim.advance(300);
  auto frames = b.c.framesUntilBarrier();
  ASSERT_TRUE(frames);
  std::vector<Bytes> seen;
  for (auto& f : *frames) seen.push_back(f.data());
  ASSERT_EQ(seen.size(), 7u) << "FF, WAIT, WAIT, CTS, CF, CF, answer";
  EXPECT_EQ(seen[1][0], 0x31);
  EXPECT_EQ(seen[2][0], 0x31);
  EXPECT_EQ(seen[3][0], 0x30);
  EXPECT_EQ(seen[4][0], 0x21);
  EXPECT_EQ(seen[5][0], 0x22);
  EXPECT_EQ(seen.back(), (Bytes{0x03, 0x6E, 0xF1, 0x90, 0xAA, 0xAA, 0xAA, 0xAA}));
}

TEST(Scenario, FlowControlOverflowAbortsWithAnErrorEvent) {
  Bench b;
  ASSERT_TRUE(b.ready);
  ASSERT_TRUE(b.sim.runScript("ecu-fault ECM overflow").empty());
  b.c.command(0x22, 1, 0xB0, 0x22, RegisterEx(0x7E0, 0x7E8));
  b.c.readType(2);
  b.c.frame(0x22, 1, 0x7E0, Vin20());
  auto ev = NextEvent(b);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->eventData()[0], 3);
}

TEST(Scenario, WrongSequenceNumberInTheAnswerGivesTheSequenceErrorEvent) {
  Bench b;
  ASSERT_TRUE(b.ready);
  ASSERT_TRUE(b.sim.runScript("ecu-fault ECM wrongsn").empty());
  b.c.command(0x22, 1, 0xB0, 0x22, RegisterEx(0x7E0, 0x7E8));
  b.c.readType(2);
  b.c.frame(0x22, 1, 0x7E0, {0x09, 0x02});
  ASSERT_TRUE(b.sim.waitForCount(4));
  b.sim.advance(5);
  auto ev = NextEvent(b);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->eventData(), (Bytes{2, 0, 0, 0, 0, 0, 0x07, 0xE8}));
}

TEST(Scenario, PeriodicIdentifiersUntilStopped) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  b.sim.sendFrame(1, 0x7E0, {0x03, 0x2A, 0x03, 0xF2, 0, 0, 0, 0});
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  EXPECT_EQ(b.frame()->data()[1], 0x6A);
  b.sim.advance(100);
  for (int i = 0; i < 2; ++i) {
    auto p = b.frame();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id(), 0x7E8u);
    EXPECT_EQ(p->data()[1], 0xF2) << "type 2: the periodic identifier first";
  }
  b.sim.sendFrame(1, 0x7E0, {0x02, 0x2A, 0x04, 0, 0, 0, 0, 0});
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  EXPECT_EQ(b.frame()->data()[1], 0x6A);
  b.sim.advance(500);
  EXPECT_TRUE(b.c.quiet());
}

TEST(Scenario, GmlanPacketsOnTheUudtIdentifier) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  b.sim.sendFrame(1, 0x243, {0x03, 0xAA, 0x02, 0xFE, 0, 0, 0, 0});
  ASSERT_TRUE(b.frame());
  b.sim.advance(1000);
  auto f = b.frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id(), 0x543u);
  EXPECT_EQ(f->data(), (Bytes{0xFE, 1, 2, 3, 4, 5, 6, 7}));
  b.sim.sendFrame(1, 0x243, {0x02, 0xAA, 0x00, 0, 0, 0, 0, 0});
  ASSERT_TRUE(b.frame());
  b.sim.advance(3000);
  EXPECT_TRUE(b.c.quiet());
}

TEST(Scenario, TwentyNineBitPhysicalMultiFrameAnswer) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({3});
  ASSERT_TRUE(b.sim.runScript("vin ECM29 \"1G1TESTVIN0000029\"").empty());
  b.c.frame(0x22, 3, 0x18DA10F1, {0x22, 0xF1, 0x90}, 4, 29);
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  auto ff = b.frame();
  ASSERT_TRUE(ff);
  EXPECT_EQ(ff->id(), 0x18DAF110u);
  EXPECT_EQ(ff->data()[0], 0x10);
  auto fc = b.frame();
  ASSERT_TRUE(fc);
  EXPECT_EQ(fc->id(), 0x18DA10F1u) << "the device's flow control goes to the ECU's request id";
  EXPECT_EQ(fc->mode(), 0x80);
  auto cfs = b.c.framesUntilBarrier();
  ASSERT_TRUE(cfs);
  for (auto& cf : *cfs) EXPECT_EQ(cf.id(), 0x18DAF110u);
  EXPECT_EQ(cfs->size(), 2u);  // 20 bytes: 6 in the first frame, 7 + 7
}

TEST(Scenario, UnacknowledgedFramesRaiseErrorsThenBusOff) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({4});
  b.c.ioctl(4, 0x11100017, {2});
  b.c.readType(2);
  ASSERT_TRUE(b.sim.runScript("noack ch=4 on").empty());
  for (int i = 0; i < 300; ++i) b.c.frame(1, 4, 0x100, {1});
  int ack = 0, warn = 0, off = 0;
  auto all = b.c.untilBarrier();
  ASSERT_TRUE(all);
  for (auto& m : *all) {
    ASSERT_NE(m.type, 3) << "no echo of an unacknowledged frame";
    if (m.code() == 0x4A) ++ack;
    if (m.code() == 0x42) ++warn;
    if (m.code() == 0x41) ++off;
  }
  EXPECT_EQ(ack, 256);
  EXPECT_EQ(warn, 1);
  EXPECT_EQ(off, 1);
  ASSERT_TRUE(b.sim.runScript("noack ch=4 off").empty());
  EXPECT_EQ(b.c.readType(4)->code(), 0x43);
  b.c.frame(1, 4, 0x100, {1});
  EXPECT_EQ(b.frame()->mode(), 0x80);
}

TEST(Scenario, ReceiverAtAnotherBitRateSeesErrorFramesWhenStrict) {
  ksim::SimConfig cfg;
  cfg.strictBitrate = true;
  Bench b(cfg);
  ASSERT_TRUE(b.ready);
  b.pass({1, 2});
  b.c.ioctl(2, 0x11100017, {2});
  b.c.ioctl(2, 0x11100020, {0x90, 0xD0, 0x03, 0x00, 0, 0, 0, 0});
  b.c.readType(2);
  b.c.readType(2);
  b.c.frame(1, 1, 0x123, {1});
  auto echo = b.c.read();
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->type, 3);
  auto ev = b.c.read();
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->type, 4);
  EXPECT_EQ(ev->srcCh, 2);
  EXPECT_EQ(ev->code(), 0x44);
}

TEST(Scenario, RefusedSchedulerStartSendsNothing) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  ASSERT_TRUE(b.sim.runScript("fault status code=70 value=1").empty());
  Bytes p;
  Be32(p, 0xFFFFFFFF);
  Be32(p, 0);
  Bytes m = SchedMessage(10, 1, 0, 2, 1, 0x55, {1});
  p.insert(p.end(), m.begin(), m.end());
  b.c.command(0x10, 1, 0x70, 3, p);
  auto r = b.c.readType(2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status(), 1u);
  EXPECT_EQ(RdBe32(r->result(), 0), 0xFFFFFFFFu);
  b.sim.advance(100);
  EXPECT_TRUE(b.c.quiet());
}

TEST(Scenario, GeneratedTrafficOfTheDefaultRun) {
  ksim::SimConfig cfg;
  cfg.generator = true;
  Bench b(cfg);
  ASSERT_TRUE(b.ready);
  b.pass({1, 3});
  b.sim.advance(100);
  std::set<uint32_t> ids;
  auto frames = b.c.framesUntilBarrier();
  ASSERT_TRUE(frames);
  for (auto& f : *frames) {
    ids.insert(f.id());
    EXPECT_EQ(f.timestamp(), 10000u);
    EXPECT_EQ(f.mode(), 0x00);
  }
  EXPECT_TRUE(ids.count(0x0C9));
  EXPECT_TRUE(ids.count(0x1E9));
  EXPECT_TRUE(ids.count(0x0CF00400));
  EXPECT_FALSE(ids.count(0x3C1)) << "the 1 s frame is not due yet";
}

TEST(Scenario, ReplayAtTheRecordedTimes) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  std::string err;
  // An event line goes out at the time of the line before it; one without a channel has nowhere to go.
  ASSERT_TRUE(b.sim.startReplay("0 ch=1 id=123 data=01\n50 ch=1 id=18DAF110x data=02 03 mode=10\n"
                                "event ch=2 code=F5 data=0A 0B 0C\nevent code=F4\n",
                                false, &err))
      << err;
  EXPECT_FALSE(b.sim.startReplay("x ch=1 id=1\n", false, &err));
  b.sim.advance(50);
  auto a = b.frame();
  auto c = b.frame();
  ASSERT_TRUE(a && c);
  EXPECT_EQ(a->timestamp(), 0u);
  EXPECT_EQ(c->timestamp(), 5000u);
  EXPECT_EQ(c->id(), 0x18DAF110u);
  EXPECT_EQ(c->data(), (Bytes{2, 3}));
  EXPECT_EQ(c->mode(), 0x10);
  auto ev = b.c.readType(4);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->srcCh, 2);
  EXPECT_EQ(ev->code(), 0xF5);
  EXPECT_EQ(ev->eventData(), (Bytes{0x0A, 0x0B, 0x0C}));
  EXPECT_TRUE(b.c.quiet());
}

TEST(Scenario, TextNotesComeBackToTheirSender) {
  Bench b;
  ASSERT_TRUE(b.ready);
  std::string note = " 3 Frame ID 10 sent via Edit window";
  Bytes body(note.begin(), note.end());
  Bytes msg = RawClient::Build(b.c.cid, 3, b.c.cid, 5, body);
  b.c.sendBytes(msg);
  auto t = b.c.read();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->type, 5);
  EXPECT_EQ(t->length, note.size());
  EXPECT_EQ(std::string(t->body.begin(), t->body.end()), note);
  EXPECT_EQ(b.sim.received().back().text, note);
}

TEST(Scenario, LastConnectionClosingBlocksTheFilters) {
  ksim::Simulator sim;
  ASSERT_TRUE(sim.start());
  {
    RawClient a;
    ASSERT_TRUE(a.open(sim.port()));
    a.command(1, 1, 0x4D, 0, {5});
    a.readType(2);
    EXPECT_TRUE(sim.channel(1)->pass);
  }
  // The simulator has handled A's close before B connects.
  ASSERT_TRUE(WaitUntil([&] { return !sim.connections().back().open; }));
  RawClient b;
  ASSERT_TRUE(b.open(sim.port()));
  EXPECT_FALSE(sim.channel(1)->pass);
  sim.sendFrame(1, 0x100, {1});
  EXPECT_TRUE(b.quiet());
}

TEST(Scenario, DeviceTimeStampsWrap) {
  ksim::SimConfig cfg;
  cfg.timestampStart = 0xFFFFFFF0;
  Bench b(cfg);
  ASSERT_TRUE(b.ready);
  b.pass({1});
  b.sim.advance(1);
  b.sim.sendFrame(1, 0x10, {});
  EXPECT_EQ(b.frame()->timestamp(), 0x54u);
}

TEST(Scenario, FunctionalRequestWithTwoMultiFrameAnswersGetsAFlowControlForEach) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  b.c.frame(0x22, 1, 0x7DF, {0x09, 0x02});
  ASSERT_TRUE(b.frame());
  b.sim.advance(30);
  std::map<uint32_t, int> frames;
  std::vector<uint32_t> flowControlIds;
  auto seen = b.c.framesUntilBarrier();
  ASSERT_TRUE(seen);
  for (auto& f : *seen) {
    if (f.mode() == 0x80 && f.data()[0] == 0x30) flowControlIds.push_back(f.id());
    else ++frames[f.id()];
  }
  EXPECT_EQ(flowControlIds, (std::vector<uint32_t>{0x7E0, 0x7E1}));
  EXPECT_EQ(frames[0x7E8], 3);
  EXPECT_EQ(frames[0x7E9], 3);
}

TEST(Scenario, GmlanFunctionalTesterPresentIsNotAnswered) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  b.sim.sendFrame(1, 0x101, {0xFE, 0x01, 0x3E, 0, 0, 0, 0, 0});
  ASSERT_TRUE(b.frame());
  b.sim.advance(50);
  EXPECT_TRUE(b.c.quiet());
}

TEST(Scenario, SecurityKeyRuleFromTheScript) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  ASSERT_TRUE(b.sim.runScript("security ECM seed BEEF").empty());
  b.sim.sendFrame(1, 0x7E0, {0x02, 0x27, 0x01, 0, 0, 0, 0, 0});
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  EXPECT_EQ(b.frame()->data(), (Bytes{0x04, 0x67, 0x01, 0xBE, 0xEF, 0xAA, 0xAA, 0xAA}));
  b.sim.sendFrame(1, 0x7E0, {0x04, 0x27, 0x02, 0x41, 0x10, 0, 0, 0});
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  EXPECT_EQ(b.frame()->data(), (Bytes{0x02, 0x67, 0x02, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
}

TEST(Scenario, ScriptedEcuRulesAndPeriodicUudt) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  auto errs = b.sim.runScript(
      "on ECM 31 01 XX XX -> pending 2 100ms; 71 01 $2 $3 00\n"
      "periodic ECM uudt 5E8 every 100ms -> 01 00 11 22 33 44 55 66\n"
      "on TCM 3E 00 -> silent\n"
      "bogus line\n");
  ASSERT_EQ(errs.size(), 1u);
  EXPECT_NE(errs[0].find("line 4"), std::string::npos);
  b.sim.sendFrame(1, 0x7E0, {0x04, 0x31, 0x01, 0xAB, 0xCD, 0, 0, 0});
  ASSERT_TRUE(b.frame());
  Bytes pending{0x03, 0x7F, 0x31, 0x78, 0xAA, 0xAA, 0xAA, 0xAA};
  Bytes uudt{0x01, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
  b.sim.advance(5);
  EXPECT_EQ(b.frame()->data(), pending);
  b.sim.advance(95);
  auto u = b.frame();
  ASSERT_TRUE(u);
  EXPECT_EQ(u->id(), 0x5E8u);
  EXPECT_EQ(u->data(), uudt);
  b.sim.advance(5);
  EXPECT_EQ(b.frame()->data(), pending);
  b.sim.advance(100);
  EXPECT_EQ(b.frame()->data(), uudt);
  EXPECT_EQ(b.frame()->data(), (Bytes{0x05, 0x71, 0x01, 0xAB, 0xCD, 0x00, 0xAA, 0xAA}));
  // The TCM rule silences its tester present answer.
  b.sim.sendFrame(1, 0x7E1, {0x02, 0x3E, 0x00, 0, 0, 0, 0, 0});
  ASSERT_TRUE(b.frame());
  b.sim.advance(95);  // to 300 ms: the next periodic frame is due, a TCM answer would have come at 210 ms
  auto last = b.frame();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->data(), uudt) << "only the periodic frame, no TCM answer";
  EXPECT_TRUE(b.c.quiet());
}

TEST(Scenario, TwentyNineBitFlowControlOnTheExchangedFieldsIdWhenAsked) {
  ksim::SimConfig cfg;
  cfg.fc29Swap11 = true;
  Bench b(cfg);
  ASSERT_TRUE(b.ready);
  b.pass({3});
  b.c.frame(0x22, 3, 0x18DA10F1, {0x22, 0xF1, 0x90}, 4, 29);
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  ASSERT_EQ(b.frame()->id(), 0x18DAF110u);
  auto fc = b.frame();
  ASSERT_TRUE(fc);
  EXPECT_EQ(fc->id(), ksim::Swap11BitFields(0x18DAF110u));
  auto cfs = b.c.framesUntilBarrier();
  ASSERT_TRUE(cfs);
  EXPECT_EQ(cfs->size(), 2u) << "the ECU took the flow control on that id";
}
