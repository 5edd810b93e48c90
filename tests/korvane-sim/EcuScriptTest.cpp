// ECU script lines and the answers they shape: periodic data, J1850 rules and ECUs, GMLAN
// read-outs, written identifiers and PIDs of exactly the bytes given.
#include <gtest/gtest.h>

#include "EcuTestSupport.h"

using namespace simtest;

namespace {

Bytes Sf(const Bytes& req) {
  Bytes f{uint8_t(req.size())};
  f.insert(f.end(), req.begin(), req.end());
  f.resize(8, 0);
  return f;
}

// A bench whose channel 1 has the USDT service registered (the device sends the flow control).
struct UsdtBench : Bench {
  UsdtBench() {
    if (!ready) return;
    pass({1});
    c.command(0x22, 1, 0xB0, 0x22, UsdtRegistration());
    ready = c.readType(2)->status() == 0;
  }
  // Sends a request through the USDT service and waits until its first frame is echoed.
  bool request(uint32_t id, const Bytes& req) {
    c.frame(0x22, 1, id, req);
    return frame().has_value();
  }
  std::map<uint32_t, std::vector<Bytes>> messages() {
    auto f = c.framesUntilBarrier();
    return f ? Messages(*f) : std::map<uint32_t, std::vector<Bytes>>{};
  }
};

Bytes Periodic(uint8_t id, uint8_t count, const Bytes& rest) { return Cat({{id, count}, rest}); }

}  // namespace

TEST(EcuScript, PeriodicDataWithCountersPerIdentifierAndEcu) {
  UsdtBench b;
  ASSERT_TRUE(b.ready);
  ASSERT_TRUE(b.sim
                  .runScript("periodic-data * E1 = count AB\n"
                             "periodic-data ECM E2 = count 01 02 03 04 05 06 07 08 09\n"
                             "periodic-data TCM E2 = count 11 12 13 14 15 16 17 18 19\n")
                  .empty());
  const Bytes ecmE2{1, 2, 3, 4, 5, 6, 7, 8, 9}, tcmE2{0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19};
  // Physical: only the ECM, its E2 message as first frame and consecutive frames after the device's flow control.
  ASSERT_TRUE(b.request(0x7E0, {0x2A, 0x03, 0xE1, 0xE2}));
  b.sim.advance(5);
  EXPECT_EQ(b.messages()[0x7E8], (std::vector<Bytes>{{0x6A}}));
  for (uint8_t n = 0; n < 3; ++n) {
    b.sim.advance(n == 0 ? 45 : 50);
    auto frames = b.c.framesUntilBarrier();
    ASSERT_TRUE(frames);
    auto ecm = FramesOf(*frames, 0x7E8);
    ASSERT_EQ(ecm.size(), 3u) << "E1 single frame, E2 first frame and one consecutive frame";
    EXPECT_EQ(ecm[0].data(), AnswerFrames(Periodic(0xE1, n, {0xAB}))[0]);
    EXPECT_EQ(ecm[1].data(), AnswerFrames(Periodic(0xE2, n, ecmE2))[0]);
    EXPECT_EQ(ecm[2].data(), AnswerFrames(Periodic(0xE2, n, ecmE2))[1]);
    EXPECT_EQ(Messages(*frames).count(0x7E9), 0u);
  }
  ASSERT_TRUE(b.request(0x7E0, {0x2A, 0x04}));
  b.sim.advance(5);
  EXPECT_EQ(b.messages()[0x7E8], (std::vector<Bytes>{{0x6A}}));

  // Functional on 7DF: both ECUs, each counter from 0 again.
  ASSERT_TRUE(b.request(0x7DF, {0x2A, 0x03, 0xE1, 0xE2}));
  b.sim.advance(15);
  auto ok = b.messages();
  EXPECT_EQ(ok[0x7E8], (std::vector<Bytes>{{0x6A}}));
  EXPECT_EQ(ok[0x7E9], (std::vector<Bytes>{{0x6A}}));
  for (uint8_t n = 0; n < 3; ++n) {
    b.sim.advance(n == 0 ? 35 : 50);
    auto m = b.messages();
    EXPECT_EQ(m[0x7E8], (std::vector<Bytes>{Periodic(0xE1, n, {0xAB}), Periodic(0xE2, n, ecmE2)})) << int(n);
    EXPECT_EQ(m[0x7E9], (std::vector<Bytes>{Periodic(0xE1, n, {0xAB}), Periodic(0xE2, n, tcmE2)})) << int(n);
  }
  ASSERT_TRUE(b.request(0x7DF, {0x2A, 0x04}));
  b.sim.advance(15);
  auto stop = b.messages();
  EXPECT_EQ(stop[0x7E8], (std::vector<Bytes>{{0x6A}}));
  EXPECT_EQ(stop[0x7E9], (std::vector<Bytes>{{0x6A}}));
  b.sim.advance(500);
  EXPECT_TRUE(b.c.quiet()) << "2A 04 ended both";
}

TEST(EcuScript, PeriodicMessageDueWhileAnotherIsUnderWayWaitsItsTurn) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  ASSERT_TRUE(b.sim
                  .runScript("periodic-data ECM E2 = count 01 02 03 04 05 06 07 08 09\n"
                             "periodic-format ECM 1")
                  .empty());
  b.sim.sendFrame(1, 0x7E0, Sf({0x2A, 0x03, 0xE2, 0xE1}));
  ASSERT_TRUE(b.frame());
  b.sim.advance(50);
  auto f = b.c.framesUntilBarrier();
  ASSERT_TRUE(f);
  auto ecm = FramesOf(*f, 0x7E8);
  ASSERT_EQ(ecm.size(), 2u) << "the positive answer and E2's first frame; E1 waits for the flow control";
  EXPECT_EQ(ecm[1].data(), AnswerFrames(Cat({{0x6A, 0xE2, 0x00}, {1, 2, 3, 4, 5, 6, 7, 8, 9}}))[0]);
  b.sim.sendFrame(1, 0x7E0, {0x30, 0x00, 0x00, 0, 0, 0, 0, 0});
  auto after = b.c.framesUntilBarrier();
  ASSERT_TRUE(after);
  auto rest = FramesOf(*after, 0x7E8);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0].data(), AnswerFrames(Cat({{0x6A, 0xE2, 0x00}, {1, 2, 3, 4, 5, 6, 7, 8, 9}}))[1]);
  EXPECT_EQ(rest[1].data(), AnswerFrames({0x6A, 0xE1, 0xE1, 0x11, 0x22, 0x33})[0]) << "then the queued E1";
}

// The tester's flow control with a block size of one: one consecutive frame, then the ECU waits for the next.
TEST(EcuScript, ABlockSizeOfOneSendsOneConsecutiveFramePerFlowControl) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  b.sim.sendFrame(1, 0x7E0, Sf({0x09, 0x02}));
  ASSERT_TRUE(b.frame());
  b.sim.advance(50);
  auto first = b.c.framesUntilBarrier();
  ASSERT_TRUE(first);
  auto ff = FramesOf(*first, 0x7E8);
  ASSERT_EQ(ff.size(), 1u);
  EXPECT_EQ(ff[0].data()[0], 0x10);
  std::vector<uint8_t> pcis;
  for (int block = 0; block < 2; ++block) {
    b.sim.sendFrame(1, 0x7E0, {0x30, 0x01, 0x00, 0, 0, 0, 0, 0});
    b.sim.advance(50);
    auto got = b.c.framesUntilBarrier();
    ASSERT_TRUE(got);
    for (auto& f : FramesOf(*got, 0x7E8)) pcis.push_back(f.data()[0]);
    EXPECT_EQ(pcis.size(), size_t(block + 1));
  }
  EXPECT_EQ(pcis, (std::vector<uint8_t>{0x21, 0x22}));
}

TEST(EcuScript, PeriodicRatesStopOfOneIdentifierAndRestart) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  auto send = [&](const Bytes& req) {
    b.sim.sendFrame(1, 0x7E0, Sf(req));
    return b.frame().has_value();
  };
  auto ecm = [&] {
    auto f = b.c.framesUntilBarrier();
    return f ? Messages(*f)[0x7E8] : std::vector<Bytes>{};
  };
  ASSERT_TRUE(send({0x2A, 0x05, 0xE1}));
  b.sim.advance(5);
  EXPECT_EQ(ecm(), (std::vector<Bytes>{{0x7F, 0x2A, 0x31}})) << "no such rate";
  b.sim.advance(100);
  EXPECT_TRUE(b.c.quiet());
  ASSERT_TRUE(send({0x2A, 0x03, 0xE1, 0xE2}));
  b.sim.advance(50);
  EXPECT_EQ(ecm(), (std::vector<Bytes>{{0x6A}, {0xE1, 0xE1, 0x11, 0x22, 0x33}, {0xE2, 0xE2, 0x11, 0x22, 0x33}}));
  ASSERT_TRUE(send({0x2A, 0x04, 0xE1}));
  b.sim.advance(45);
  EXPECT_EQ(ecm(), (std::vector<Bytes>{{0x6A}}));
  ASSERT_TRUE(send({0x2A, 0x02, 0xE2}));  // E2 again, at 200 ms: its 50 ms messages end
  b.sim.advance(195);
  EXPECT_EQ(ecm(), (std::vector<Bytes>{{0x6A}})) << "neither the stopped E1 nor E2 at the old rate";
  b.sim.advance(5);
  EXPECT_EQ(ecm(), (std::vector<Bytes>{{0xE2, 0xE2, 0x11, 0x22, 0x33}}));
  b.sim.advance(1000);
  EXPECT_EQ(ecm().size(), 5u) << "every 200 ms";
}

TEST(EcuScript, J1850RulesAnswerFramesAndASecondEcuFollows) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({8});
  ASSERT_TRUE(b.sim
                  .runScript("on ECMV 03 -> 43 01 03 04 20 01 33 ; 43 02 00 00 00 00 00\n"
                             "on ECMV 01 0D -> 7F 01 12\n"
                             "on ECMV 01 0C -> silent\n"
                             "on ECMV 01 XX -> 41 $1 01\n"
                             "ecu ECMP2 ch=9 j1850=686AF1,416B18\n"  // same header on the other J1850 bus
                             "ecu ECMV3 ch=8 j1850=6C10F1,6CF110\n"  // another header on this bus
                             "ecu ECMV2 ch=8 j1850=686AF1,486B18\n")
                  .empty());
  struct Case {
    Bytes req;
    std::vector<std::tuple<uint32_t, uint32_t, Bytes>> frames;  // header, 10 µs after the request, data
  } cases[] = {
      {{0x03},
       {{0x486B10, 500, {0x43, 0x01, 0x03, 0x04, 0x20, 0x01, 0x33}},
        {0x486B10, 1000, {0x43, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0x486B18, 1500, {0x43, 0x03, 0x01, 0x04, 0x20, 0x00, 0x00}}}},
      {{0x01, 0x0D}, {{0x486B10, 500, {0x7F, 0x01, 0x12}}, {0x486B18, 1500, {0x41, 0x0D, 0x32}}}},
      {{0x01, 0x0C}, {{0x486B18, 1500, {0x41, 0x0C, 0x1A, 0xF8}}}},
      {{0x01, 0x05}, {{0x486B10, 500, {0x41, 0x05, 0x01}}, {0x486B18, 1500, {0x41, 0x05, 0x7B}}}},
  };
  for (auto& k : cases) {
    b.c.frame(1, 8, 0x686AF1, k.req, 3, 24);
    auto echo = b.frame();
    ASSERT_TRUE(echo);
    b.sim.advance(100);
    auto frames = b.c.framesUntilBarrier();
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), k.frames.size()) << int(k.req[0]);
    for (size_t i = 0; i < frames->size(); ++i) {
      auto& [id, at, data] = k.frames[i];
      EXPECT_EQ((*frames)[i].id(), id);
      EXPECT_EQ((*frames)[i].timestamp() - echo->timestamp(), at);
      EXPECT_EQ((*frames)[i].data(), data);
    }
  }
  // The only ECU on its header answers at P2.
  b.c.frame(1, 8, 0x6C10F1, {0x01, 0x0D}, 3, 24);
  auto own = b.frame();
  ASSERT_TRUE(own);
  b.sim.advance(100);
  auto v3 = b.c.framesUntilBarrier();
  ASSERT_TRUE(v3);
  ASSERT_EQ(v3->size(), 1u);
  EXPECT_EQ((*v3)[0].id(), 0x6CF110u);
  EXPECT_EQ((*v3)[0].timestamp() - own->timestamp(), 500u);
  // Re-addressed: the ECU answers on its new header, its rules stay.
  ASSERT_TRUE(b.sim.runScript("ecu ECMV ch=8 j1850=686AF1,486B1A").empty());
  b.c.frame(1, 8, 0x686AF1, {0x01, 0x0D}, 3, 24);
  ASSERT_TRUE(b.frame());
  b.sim.advance(100);
  auto frames = b.c.framesUntilBarrier();
  ASSERT_TRUE(frames);
  ASSERT_EQ(frames->size(), 2u);
  EXPECT_EQ((*frames)[0].id(), 0x486B1Au);
  EXPECT_EQ((*frames)[0].data(), (Bytes{0x7F, 0x01, 0x12}));
}

TEST(EcuScript, ScriptLineErrorsChangeNothing) {
  Bench b;
  ASSERT_TRUE(b.ready);
  const char* bad[] = {
      "ecu ECMX ch=1 j1850=686AF1,486B18",  // a J1850 ECU on a CAN channel
      "ecu ECMX ch=8 j1850=686AF1",
      "ecu ECMX ch=8 j1850=,486B18",
      "ecu ECMX ch=8 j1850=686AF1,1000000",
      "ecu ECMX ch=8 phys=7E0 resp=7E8",  // a CAN ECU on a J1850 channel
      "periodic-data ECM E2 =",           // no bytes
      "periodic-data ECM E2 count 01",
      "periodic-data ECM E2E3 = 01",
      "periodic-data ECM E2 = 01 ZZ",
      "periodic-data NOPE E2 = 01",
      "busload ch=99 avg=1000",  // no such channel
      "busload ch=1",
      "busload ch=1 avg=10001",
      "busload ch=1 rx=-1",
      "busload ch=1 load=5",
      "lin ch=1 slave id=22 data=01",
      "lin ch=10 slave id=40 data=01",
      "lin ch=10 slave id=22 data=",
      "lin ch=10 slave id=22 data=01 02 03 04 05 06 07 08 09",
      "lin ch=10 slave id=22",
      "busload ch=1 avg=",
      "busload ch=1 rx=-0",
      "on ECM 10 0G -> 50 99",
      "lin ch=10 slave id= data=01",
      "lin ch=10 slave id=22 value=01",
      "ecu BCM ch=1 phys=241,7E2 resp=641",
      "ecu BCM ch=1",
      "ecu BCM ch=1 phys=241 resp=641 bogus=1",
      "ecu BCM ch=1 phys=241 resp=641 x",
      "ecu BCM ch=1 phys=241 resp=641 uudt=",
      "ecu BCM phys=241 resp=641",
      "lin ch=10 slave id=22 dataX01 02",
      "ecu BCM ch=8 j1850=686AF1,486B18 phys=7E0",
      "ecu BCM ch=8 j1850=686AF1,486B18 addr29=00",
      "periodic-data ECM E2 = 01 $1",
      "busload ch=1x avg=1",
      "busload ch=257 avg=1",
      "on ECM 0G -> 01",
      "on ECM 01 02",
      "on ECM -> 01",
      "on ECM 01 ->",
      "on ECM 03 -> 43 01 ; 43 02",  // frames separated by ; on a CAN ECU
      "on ECMV 03 -> 43 01 02 03 04 05 06 07 08",
      "on ECMV 03 -> 43 ; ; 44",
  };
  for (const char* line : bad) {
    auto errs = b.sim.runScript(line);
    ASSERT_EQ(errs.size(), 1u) << line;
    EXPECT_EQ(errs[0].rfind("line 1: ", 0), 0u) << errs[0];
  }
  EXPECT_EQ(b.sim.runScript("on ECMX 01 -> 41").size(), 1u) << "no ECU was made";
  EXPECT_EQ(b.sim.runScript("on BCM 01 -> 41").size(), 1u) << "no ECU was made";
  // Lines at their limits are taken.
  EXPECT_TRUE(b.sim
                  .runScript("on ECM 22 12 34 -> 62 12 34 01 02 03 04 05 06\n"
                             "on ECMV 01 0E -> 41 0E 01 02 03 04 05 06 ; 41 0E 07\n"
                             "busload ch=4 avg=10000 rx=4294967295\n"
                             "ecu ECMP3 ch=9 j1850=FFFFFF,FFFFFE\n")
                  .empty());
  b.c.command(0x23, 4, 0xA3, 0, Bytes(36, 0));
  auto limits = b.c.readType(2);
  ASSERT_TRUE(limits);
  EXPECT_EQ(limits->result()[4] << 8 | limits->result()[5], 10000);
  EXPECT_EQ(RdBe32(limits->result(), 12), 0xFFFFFFFFu);
  b.c.command(0x23, 1, 0xA3, 0, Bytes(36, 0));
  auto r = b.c.readType(2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result()[4] << 8 | r->result()[5], 0) << "no load was fixed";
  // The refused lines left the answers as they were.
  b.pass({1, 8});
  b.c.frame(1, 8, 0x686AF1, {0x03}, 3, 24);
  ASSERT_TRUE(b.frame());
  b.sim.sendFrame(1, 0x7E0, Sf({0x03}));
  ASSERT_TRUE(b.frame());
  b.sim.advance(100);
  auto frames = b.c.framesUntilBarrier();
  ASSERT_TRUE(frames);
  auto can = FramesOf(*frames, 0x7E8), j1850 = FramesOf(*frames, 0x486B10);
  EXPECT_EQ(frames->size(), 2u);
  ASSERT_EQ(can.size(), 1u);
  ASSERT_EQ(j1850.size(), 1u);
  EXPECT_EQ(can[0].data(), AnswerFrames({0x43, 0x02, 0x03, 0x01, 0x04, 0x20})[0]);
  EXPECT_EQ(j1850[0].data(), (Bytes{0x43, 0x03, 0x01, 0x04, 0x20, 0x00, 0x00}));
  // A refused rule does not answer; the ECM's E2 messages kept their default bytes.
  b.sim.sendFrame(1, 0x7E0, Sf({0x10}));
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  EXPECT_EQ(b.frame()->data(), AnswerFrames({0x50})[0]);
  b.sim.sendFrame(1, 0x7E0, Sf({0x2A, 0x03, 0xE2}));
  ASSERT_TRUE(b.frame());
  b.sim.advance(50);
  auto periodic = b.c.framesUntilBarrier();
  ASSERT_TRUE(periodic);
  EXPECT_EQ(Messages(*periodic)[0x7E8], (std::vector<Bytes>{{0x6A}, {0xE2, 0xE2, 0x11, 0x22, 0x33}}));
}

TEST(EcuScript, PeriodicDataUpTo4093Bytes) {
  Bench b;
  ASSERT_TRUE(b.ready);
  std::string line = "periodic-data ECM E2 =";
  for (int i = 0; i < 4093; ++i) line += " 5A";
  EXPECT_TRUE(b.sim.runScript(line).empty());
  EXPECT_EQ(b.sim.runScript(line + " 5A").size(), 1u);
}

TEST(EcuScript, EcuLinesAddReaddressAndMoveEcus) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1, 3, 8});
  ASSERT_TRUE(b.sim
                  .runScript("ecu BCM ch=1 phys=241,7E2 resp=641,7EA uudt=541 func=101:FD,7DF\n"
                             "ecu GW ch=1 phys=245,246,7E7 resp=645,646,7EF func=101:00,7DF\n"
                             "ecu ECM ch=1 phys=243,7E0 resp=643,7E8 func=101:FE,7DF\n"
                             "ecu E00 ch=3 addr29=00 tester=F1\n"
                             "ecu ECMV2 ch=8 j1850=686AF1,486B18\n")
                  .empty());
  // One request, the answers it gets: (answer id, 10 µs after the request, data).
  struct Case {
    uint8_t ch;
    uint32_t id;
    Bytes data;
    std::vector<std::tuple<uint32_t, uint32_t, Bytes>> answers;
  };
  auto run = [&](const Case& k) {
    if (k.ch == 3) b.c.frame(1, 3, k.id, k.data, 4, 29);
    else if (k.ch == 8) b.c.frame(1, 8, k.id, k.data, 3, 24);
    else b.c.frame(1, k.ch, k.id, k.data);
    auto echo = b.frame();
    ASSERT_TRUE(echo);
    b.sim.advance(100);
    auto frames = b.c.framesUntilBarrier();
    ASSERT_TRUE(frames);
    std::vector<std::tuple<uint32_t, uint32_t, Bytes>> got;
    for (auto& f : *frames) got.emplace_back(f.id(), f.timestamp() - echo->timestamp(), f.data());
    EXPECT_EQ(got, k.answers) << std::hex << k.id;
  };
  const Bytes tp{0x02, 0x3E, 0x00, 0, 0, 0, 0, 0};
  const Bytes tpAnswer = AnswerFrames({0x7E, 0x00})[0];
  run({1, 0x241, tp, {{0x641, 500, tpAnswer}}});
  run({1, 0x7E2, tp, {{0x7EA, 500, tpAnswer}}});
  run({1, 0x101, {0xFD, 0x02, 0x3E, 0x00, 0, 0, 0, 0}, {{0x641, 500, tpAnswer}}});  // its extended address
  run({3, 0x18DA00F1, tp, {{0x18DAF100, 500, tpAnswer}}});
  // The functional request of the 29-bit bus: each of its ECUs answers, the second of the pair a millisecond later.
  run({3, 0x18DB33F1, tp, {{0x18DAF110, 500, tpAnswer}, {0x18DAF100, 500, tpAnswer}, {0x18DAF118, 1500, tpAnswer}}});
  run({1, 0x101, {0x00, 0x02, 0x3E, 0x00, 0, 0, 0, 0}, {{0x645, 500, tpAnswer}}});  // the first of its ids
  // The ECM redefined as it was: 7DF is answered on the ISO identifier.
  run({1,
       0x7DF,
       {0x02, 0x01, 0x0D, 0, 0, 0, 0, 0},
       {{0x7E8, 500, AnswerFrames({0x41, 0x0D, 0x32})[0]},
        {0x7EA, 500, AnswerFrames({0x41, 0x0D, 0x32})[0]},
        {0x7EF, 500, AnswerFrames({0x41, 0x0D, 0x32})[0]},
        {0x7E9, 1500, AnswerFrames({0x41, 0x0D, 0x32})[0]}}});
  // A 29-bit ECU moved to 11-bit identifiers.
  ASSERT_TRUE(b.sim.runScript("ecu ECM29 ch=1 phys=7E6 resp=7EE").empty());
  run({1, 0x7E6, tp, {{0x7EE, 500, tpAnswer}}});
  // Re-addressed: the old addresses no longer answer, the new ones do.
  ASSERT_TRUE(b.sim.runScript("ecu BCM ch=1 phys=7E4 resp=7EC").empty());
  run({1, 0x241, tp, {}});
  run({1, 0x101, {0xFD, 0x02, 0x3E, 0x00, 0, 0, 0, 0}, {}});
  run({1, 0x7E4, tp, {{0x7EC, 500, tpAnswer}}});
  // A J1850 ECU moved to CAN answers there at once (no longer second on its J1850 header), and back.
  ASSERT_TRUE(b.sim.runScript("ecu ECMV2 ch=1 phys=7E5 resp=7ED func=7DF").empty());
  run({8, 0x686AF1, {0x01, 0x0D}, {{0x486B10, 500, {0x41, 0x0D, 0x32}}}});
  run({1, 0x7E5, tp, {{0x7ED, 500, tpAnswer}}});
  run({1,
       0x7DF,
       {0x02, 0x01, 0x0D, 0, 0, 0, 0, 0},
       {{0x7E8, 500, AnswerFrames({0x41, 0x0D, 0x32})[0]},
        {0x7EF, 500, AnswerFrames({0x41, 0x0D, 0x32})[0]},
        {0x7ED, 500, AnswerFrames({0x41, 0x0D, 0x32})[0]},
        {0x7E9, 1500, AnswerFrames({0x41, 0x0D, 0x32})[0]}}});
  ASSERT_TRUE(b.sim.runScript("ecu TCM ch=8 j1850=686AF1,486B19").empty());
  run({8, 0x686AF1, {0x01, 0x0D}, {{0x486B10, 500, {0x41, 0x0D, 0x32}}, {0x486B19, 1500, {0x41, 0x0D, 0x32}}}});
  run({1, 0x7E1, tp, {}});
}

TEST(EcuScript, CanRulesAnswerBeforeTheServiceTable) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  ASSERT_TRUE(b.sim
                  .runScript("on ECM 22 12 34 -> 62 12 34 01 02 03 04 05 06\n"
                             "on ECM 3E 05 -> 7E 05 01\n"
                             "on ECM 31 01 XX XX -> 71 01 $2 $3 $9\n")
                  .empty());
  struct Case {
    Bytes req, answer;
  } cases[] = {
      {{0x22, 0x12, 0x34}, {0x62, 0x12, 0x34, 1, 2, 3, 4, 5, 6}},
      {{0x3E, 0x05}, {0x7E, 0x05, 0x01}},
      {{0x3F, 0x05}, {0x7F, 0x3F, 0x11}},                          // the first byte counts too
      {{0x31, 0x01, 0xAB, 0xCD}, {0x71, 0x01, 0xAB, 0xCD, 0x00}},  // $9: beyond the request, stays 0
  };
  for (auto& k : cases) {
    b.sim.sendFrame(1, 0x7E0, Sf(k.req));
    ASSERT_TRUE(b.frame());
    b.sim.advance(5);
    auto first = b.c.framesUntilBarrier();
    ASSERT_TRUE(first);
    if (k.answer.size() > 7) b.sim.sendFrame(1, 0x7E0, {0x30, 0x00, 0x00, 0, 0, 0, 0, 0});
    auto rest = b.c.framesUntilBarrier();
    ASSERT_TRUE(rest);
    first->insert(first->end(), rest->begin(), rest->end());
    EXPECT_EQ(Messages(*first)[0x7E8], std::vector<Bytes>{k.answer}) << int(k.req[0]);
  }
}

TEST(EcuScript, GmlanDtcByNumberAndTwoByteIdentifiersOfPids) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  // A9 80 HH LL FT: that DTC's status when the ECU holds it, no end marker.
  b.sim.sendFrame(1, 0x243, Sf({0xA9, 0x80, 0x03, 0x01, 0x00}));
  auto req = b.frame();
  ASSERT_TRUE(req);
  b.sim.advance(5);
  auto f = b.c.framesUntilBarrier();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->size(), 1u);
  EXPECT_EQ((*f)[0].id(), 0x543u);
  EXPECT_EQ((*f)[0].data(), (Bytes{0x80, 0x03, 0x01, 0x00, 0x2F, 0xAA, 0xAA, 0xAA}));
  EXPECT_EQ((*f)[0].timestamp(), req->timestamp()) << "at once";
  // A DTC held twice still gives one frame.
  ASSERT_TRUE(b.sim.runScript("dtc TCM P0301:2F P0301:08").empty());
  b.sim.sendFrame(1, 0x244, Sf({0xA9, 0x80, 0x03, 0x01, 0x00}));
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  f = b.c.framesUntilBarrier();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->size(), 1u);
  EXPECT_EQ((*f)[0].id(), 0x544u);
  EXPECT_EQ((*f)[0].data(), (Bytes{0x80, 0x03, 0x01, 0x00, 0x2F, 0xAA, 0xAA, 0xAA}));
  b.sim.sendFrame(1, 0x243, Sf({0xA9, 0x80, 0x03, 0x01, 0x01}));
  ASSERT_TRUE(b.frame());
  b.sim.advance(20);
  EXPECT_TRUE(b.c.quiet()) << "a DTC the ECU does not hold: nothing";
  b.sim.sendFrame(1, 0x243, Sf({0xA9, 0x80, 0x03, 0x01}));
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  EXPECT_EQ(b.frame()->data(), AnswerFrames({0x7F, 0xA9, 0x13})[0]);
  // A9 81 mask: the matching DTCs, then the end marker.
  b.sim.sendFrame(1, 0x243, Sf({0xA9, 0x81, 0x08}));
  req = b.frame();
  ASSERT_TRUE(req);
  b.sim.advance(5);
  auto m = b.c.framesUntilBarrier();
  ASSERT_TRUE(m);
  ASSERT_EQ(m->size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ((*m)[i].timestamp() - req->timestamp(), 100u * i) << "1 ms apart";
  EXPECT_EQ((*m)[0].data(), (Bytes{0x81, 0x03, 0x01, 0x00, 0x2F, 0xAA, 0xAA, 0xAA}));
  EXPECT_EQ((*m)[1].data(), (Bytes{0x81, 0x04, 0x20, 0x00, 0x08, 0xAA, 0xAA, 0xAA}));
  EXPECT_EQ((*m)[2].data(), (Bytes{0x81, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0xAA, 0xAA}));

  // 22 00 nn: OBD PID nn's value, several in one request.
  b.sim.sendFrame(1, 0x243, Sf({0x22, 0x00, 0x0C, 0x00, 0x0D}));
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  auto ff = b.frame();
  ASSERT_TRUE(ff);
  const Bytes answer{0x62, 0x00, 0x0C, 0x1A, 0xF8, 0x00, 0x0D, 0x32};
  EXPECT_EQ(ff->data(), AnswerFrames(answer)[0]);
  b.sim.sendFrame(1, 0x243, {0x30, 0x00, 0x00, 0, 0, 0, 0, 0});
  auto cf = b.c.framesUntilBarrier();
  ASSERT_TRUE(cf);
  auto ecm = FramesOf(*cf, 0x643);
  ASSERT_EQ(ecm.size(), 1u);
  EXPECT_EQ(ecm[0].data(), AnswerFrames(answer)[1]);
  b.sim.sendFrame(1, 0x243, Sf({0x22, 0x00, 0x99}));
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  EXPECT_EQ(b.frame()->data(), AnswerFrames({0x7F, 0x22, 0x31})[0]) << "a PID the ECU lacks";
}

TEST(EcuScript, ObdPidsAnswerExactlyTheBytesGivenExceptTheBuiltInOnes) {
  UsdtBench b;
  ASSERT_TRUE(b.ready);
  b.pass({8});
  ASSERT_TRUE(b.sim
                  .runScript("obd ECM pid 16 = 5A 80\n"
                             "obd ECM pid 0C = 1B\n"
                             "obd ECM pid 0D = 33 01\n"
                             "obd ECMV pid 16 = 01 02 03\n"
                             "obd ECM pid FF = 77\n")
                  .empty());
  struct Case {
    Bytes req, answer;
  } cases[] = {
      {{0x01, 0x16}, {0x41, 0x16, 0x5A, 0x80}},
      {{0x01, 0x0C, 0x0D}, {0x41, 0x0C, 0x1B, 0x00, 0x0D, 0x33}},  // built-in lengths
      {{0x02, 0x16, 0x00}, {0x42, 0x16, 0x00, 0x5A, 0x80}},
      {{0x22, 0x00, 0x16}, {0x62, 0x00, 0x16, 0x5A, 0x80}},
      {{0x22, 0x00, 0xFF}, {0x62, 0x00, 0xFF, 0x77}},
  };
  for (auto& k : cases) {
    ASSERT_TRUE(b.request(0x7E0, k.req));
    b.sim.advance(5);
    EXPECT_EQ(b.messages()[0x7E8], std::vector<Bytes>{k.answer}) << int(k.req[0]);
  }
  b.c.frame(1, 8, 0x686AF1, {0x01, 0x16}, 3, 24);
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  EXPECT_EQ(b.frame()->data(), (Bytes{0x41, 0x16, 0x01, 0x02, 0x03}));
}

TEST(EcuScript, WrittenIdentifiersReadBackAndTheVinSetsTheVin) {
  UsdtBench b;
  ASSERT_TRUE(b.ready);
  auto ask = [&](const Bytes& req) {
    EXPECT_TRUE(b.request(0x7E0, req));
    b.sim.advance(5);
    auto m = b.messages()[0x7E8];
    return m.empty() ? Bytes{} : m.back();
  };
  const Bytes vin = Ascii("1G1TESTVIN0000001");
  EXPECT_EQ(ask({0x22, 0xF1, 0x86}), (Bytes{0x62, 0xF1, 0x86, 0x01})) << "the session until written";
  EXPECT_EQ(ask({0x2E, 0xF1, 0x86, 0x03, 0x04}), (Bytes{0x6E, 0xF1, 0x86}));
  EXPECT_EQ(ask({0x22, 0xF1, 0x86}), (Bytes{0x62, 0xF1, 0x86, 0x03, 0x04}));
  EXPECT_EQ(ask(Cat({{0x2E, 0xF1, 0x90}, vin})), (Bytes{0x6E, 0xF1, 0x90}));
  EXPECT_EQ(ask({0x22, 0xF1, 0x90}), Cat({{0x62, 0xF1, 0x90}, vin}));
  EXPECT_EQ(ask({0x1A, 0x90}), Cat({{0x5A, 0x90}, vin}));
  EXPECT_EQ(ask({0x09, 0x02}), Cat({{0x49, 0x02, 0x01}, vin}));
  // Another length is kept and read back, but is no VIN.
  EXPECT_EQ(ask({0x2E, 0xF1, 0x90, 0x41, 0x42}), (Bytes{0x6E, 0xF1, 0x90}));
  EXPECT_EQ(ask({0x22, 0xF1, 0x90}), (Bytes{0x62, 0xF1, 0x90, 0x41, 0x42}));
  EXPECT_EQ(ask({0x1A, 0x90}), Cat({{0x5A, 0x90}, vin}));
  // The vin line sets the VIN that 22 F1 90 reads again.
  ASSERT_TRUE(b.sim.runScript("vin ECM \"1G1OTHERVIN000002\"").empty());
  EXPECT_EQ(ask({0x22, 0xF1, 0x90}), Cat({{0x62, 0xF1, 0x90}, Ascii("1G1OTHERVIN000002")}));
  // The TCM kept its own.
  EXPECT_TRUE(b.request(0x7E1, {0x1A, 0x90}));
  b.sim.advance(5);
  EXPECT_EQ(b.messages()[0x7E9], std::vector<Bytes>{Cat({{0x5A, 0x90}, Ascii("1KSIM000000000002")})});
}

TEST(EcuScript, FunctionalIdWithoutAMatchingKindGoesToTheFirstAddress) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  ASSERT_TRUE(b.sim.runScript("ecu SOLO ch=1 phys=248 resp=648 func=7DF").empty());
  b.sim.sendFrame(1, 0x7DF, Sf({0x01, 0x0D}));
  ASSERT_TRUE(b.frame());
  b.sim.advance(20);
  auto f = b.c.framesUntilBarrier();
  ASSERT_TRUE(f);
  EXPECT_EQ(Messages(*f)[0x648], (std::vector<Bytes>{{0x41, 0x0D, 0x32}}));
}

TEST(EcuScript, SecurityAccessStaysUnlockedAndAKeyNeedsANewSeed) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  auto ask = [&](const Bytes& req) {
    b.sim.sendFrame(1, 0x7E0, Sf(req));
    EXPECT_TRUE(b.frame());
    b.sim.advance(5);
    auto f = b.c.framesUntilBarrier();
    auto m = f ? Messages(*f)[0x7E8] : std::vector<Bytes>{};
    return m.empty() ? Bytes{} : m.back();
  };
  EXPECT_EQ(ask({0x27, 0x01}), (Bytes{0x67, 0x01, 0x12, 0x34}));
  EXPECT_EQ(ask({0x27, 0x02, 0xED, 0xCB}), (Bytes{0x67, 0x02}));
  EXPECT_EQ(ask({0x27, 0x02, 0xED, 0xCB}), (Bytes{0x7F, 0x27, 0x24})) << "the seed was used up";
  EXPECT_EQ(ask({0x27, 0x01}), (Bytes{0x67, 0x01, 0x00, 0x00})) << "unlocked: a zero seed";
}
