// USDT segmentation and flow control against the ECU emulator.
#include <gtest/gtest.h>

#include "SimTestClient.h"

using namespace simtest;

namespace {

Bytes Register(uint8_t action, uint8_t opt1, uint8_t opt2, std::vector<uint32_t> ids, bool ex = false, uint32_t req = 0,
               uint32_t resp = 0) {
  Bytes p{action, opt1, opt2, uint8_t(ids.size())};
  for (uint32_t id : ids) Be32(p, id);
  if (ex) {
    Be32(p, 0x178);
    Be32(p, req);
    Be32(p, resp);
    Be32(p, 0x5E8);
  }
  return p;
}

Bytes Pad8(Bytes b, uint8_t v = 0xAA) {
  b.resize(8, v);
  return b;
}

}  // namespace

TEST(Usdt, RegistrationChecksItsLengthAndEchoesTheContext) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 2, {0x101, 0x7DF, 0x102}));
  auto r = b.c.readType(2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->src, 0x22);
  EXPECT_EQ(r->ctx(), 0x22);
  EXPECT_EQ(r->status(), 0u);
  EXPECT_TRUE(b.sim.channel(1)->usdtRegistered);
  Bytes bad = Register(1, 4, 2, {0x101});
  bad.push_back(0);
  b.c.command(0x22, 1, 0xB0, 0x22, bad);
  EXPECT_EQ(b.c.readType(2)->status(), 4u);
  b.c.command(0x22, 1, 0xB0, 0xF7, Register(0, 4, 2, {}));
  auto u = b.c.readType(2);
  EXPECT_EQ(u->ctx(), 0xF7);
  EXPECT_FALSE(b.sim.channel(1)->usdtRegistered);
}

TEST(Usdt, DataOfAnyOtherIdentifierLayoutThanElevenOrTwentyNineBitsIsAViolation) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}, true, 0x7E0, 0x7E8));
  b.c.readType(2);
  const std::vector<std::string> bad{"USDT identifier layout is not 2/11 or 4/29"};
  struct Case {
    uint8_t idLen, idBits;
    uint32_t id;
    bool ok;
  } cases[] = {{2, 11, 0x7E0, true}, {4, 29, 0x18DA10F1, true}, {4, 11, 0x7E0, false}, {2, 29, 0x7E0, false}};
  for (auto& k : cases) {
    b.sim.clearReceived();
    b.c.frame(0x22, 1, k.id, {0x3E, 0x00}, k.idLen, k.idBits);
    ASSERT_TRUE(b.sim.waitForCount(1));
    EXPECT_EQ(b.sim.received()[0].violations, k.ok ? std::vector<std::string>{} : bad)
        << int(k.idLen) << "/" << int(k.idBits);
  }
}

TEST(Usdt, TwentyByteRequestGoesAsFirstFrameThenConsecutiveFramesAfterTheEcuFlowControl) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}, true, 0x7E0, 0x7E8));
  b.c.readType(2);
  Bytes req{0x2E, 0xF1, 0x90};
  std::string vin = "1G1TESTVIN0000001";
  req.insert(req.end(), vin.begin(), vin.end());
  ASSERT_EQ(req.size(), 20u);
  b.c.frame(0x22, 1, 0x7E0, req);
  struct Exp {
    uint32_t id;
    uint8_t mode;
    Bytes data;
  } expect[] = {
      {0x7E0, 0x80, {0x10, 0x14, 0x2E, 0xF1, 0x90, '1', 'G', '1'}},
      {0x7E8, 0x00, Pad8({0x30, 0x00, 0x00})},
      {0x7E0, 0x80, {0x21, 'T', 'E', 'S', 'T', 'V', 'I', 'N'}},
      {0x7E0, 0x80, {0x22, '0', '0', '0', '0', '0', '0', '1'}},
  };
  for (auto& e : expect) {
    auto f = b.frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->id(), e.id);
    EXPECT_EQ(f->mode(), e.mode);
    EXPECT_EQ(f->data(), e.data);
  }
  EXPECT_TRUE(b.c.quiet()) << "the answer comes after P2";
  b.sim.advance(5);
  auto a = b.frame();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->id(), 0x7E8u);
  EXPECT_EQ(a->data(), Pad8({0x03, 0x6E, 0xF1, 0x90}));
}

TEST(Usdt, ExtendedAddressingForRegisteredIdsAndTooLongFunctionalMessages) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {0x101}));
  b.c.readType(2);
  b.c.frame(0x22, 1, 0x101, {0xFE, 0x10, 0x01});
  auto f = b.frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->data(), (Bytes{0xFE, 0x02, 0x10, 0x01}));
  b.sim.advance(50);
  // Both GMLAN ECUs answer a functional session request, 10 ms apart, with normal addressing.
  auto e1 = b.frame();
  auto e2 = b.frame();
  ASSERT_TRUE(e1 && e2);
  EXPECT_EQ(e1->id(), 0x643u);
  EXPECT_EQ(e2->id(), 0x644u);
  EXPECT_EQ(e1->data()[1], 0x50);
  EXPECT_EQ(e2->timestamp() - e1->timestamp(), 1000u);
  // Seven bytes still fit the single frame of a functional request; eight do not.
  b.c.frame(0x22, 1, 0x7DF, {0x3E, 0x80, 0x11, 0x22, 0x33, 0x44, 0x55});
  auto single = b.frame();
  ASSERT_TRUE(single);
  EXPECT_EQ(single->id(), 0x7DFu);
  EXPECT_EQ(single->data(), (Bytes{0x07, 0x3E, 0x80, 0x11, 0x22, 0x33, 0x44, 0x55}));
  b.c.frame(0x22, 1, 0x7DF, Bytes(8, 0x01));
  auto ev = b.c.readType(4);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->src, 0x22);
  EXPECT_EQ(ev->code(), 0x40);
  EXPECT_EQ(ev->length, 16);
  EXPECT_EQ(ev->eventData(), (Bytes{3, 0, 0, 0, 0, 0, 0x07, 0xDF}));
}

// A strict device drops USDT data of a channel that has no registration, and only there.
TEST(Usdt, StrictDeviceDropsDataOnlyOfAChannelWithoutRegistration) {
  ksim::SimConfig cfg;
  cfg.strictUsdt = true;
  Bench b(cfg);
  ASSERT_TRUE(b.ready);
  b.pass({1, 3});
  b.c.frame(0x22, 3, 0x7E0, {0x3E, 0x00});
  auto ev = b.c.readType(4);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->src, 0x22);
  EXPECT_EQ(ev->code(), 0x40);
  EXPECT_EQ(ev->eventData(), (Bytes{3, 0, 0, 0, 0, 0, 0x07, 0xE0}));
  b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}));
  ASSERT_EQ(b.c.readType(2)->status(), 0u);
  b.c.frame(0x22, 1, 0x7E0, {0x3E, 0x00});
  auto f = b.frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id(), 0x7E0u);
  EXPECT_EQ(f->data(), (Bytes{0x02, 0x3E, 0x00})) << "unpadded, as registered";
}

TEST(Usdt, EcuMultiFrameAnswerWithDeviceFlowControl) {
  ksim::SimConfig cfg;
  Bench b(cfg);
  ASSERT_TRUE(b.ready);
  std::string dtcs = "dtc ECM";
  for (int i = 0; i < 72; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, " P%04X:08", i + 1);
    dtcs += buf;
  }
  ASSERT_TRUE(b.sim.runScript(dtcs).empty());
  b.pass({1});
  b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}));
  b.c.readType(2);
  b.c.frame(0x22, 1, 0x7E0, {0x19, 0x02, 0xFF});
  ASSERT_TRUE(b.frame());  // echo of the request
  b.sim.advance(5);
  auto ff = b.frame();
  ASSERT_TRUE(ff);
  EXPECT_EQ(ff->id(), 0x7E8u);
  EXPECT_EQ(ff->data()[0], 0x11);
  EXPECT_EQ(ff->data()[1], 0x23) << "3 + 72 x 4 = 0x123 bytes";
  auto fc = b.frame();
  ASSERT_TRUE(fc);
  EXPECT_EQ(fc->id(), 0x7E0u);
  EXPECT_EQ(fc->mode(), 0x80) << "the device's flow control is echoed";
  EXPECT_EQ(fc->data()[0], 0x30);
  int ecuFrames = 1;
  uint8_t sn = 1;
  auto cfs = b.c.framesUntilBarrier();
  ASSERT_TRUE(cfs);
  for (auto& f : *cfs) {
    ASSERT_EQ(f.id(), 0x7E8u);
    EXPECT_EQ(f.data()[0], 0x20 | sn);
    sn = (sn + 1) & 0x0F;
    ++ecuFrames;
  }
  EXPECT_EQ(ecuFrames, 42);
}

TEST(Ecu, DiagnosticServicesAnswerFromState) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  struct Case {
    Bytes req;
    Bytes answer;
  } cases[] = {
      {{0x10, 0x03}, {0x50, 0x03, 0x00, 0x32, 0x01, 0xF4}},
      {{0x3E, 0x00}, {0x7E, 0x00}},
      {{0x27, 0x01}, {0x67, 0x01, 0x12, 0x34}},
      {{0x27, 0x02, 0x00, 0x00}, {0x7F, 0x27, 0x35}},
      {{0x27, 0x01}, {0x67, 0x01, 0x12, 0x34}},
      {{0x27, 0x02, 0xED, 0xCB}, {0x67, 0x02}},
      {{0x22, 0x12, 0x34}, {0x7F, 0x22, 0x31}},
      {{0x22, 0xF1}, {0x7F, 0x22, 0x13}},
      {{0x99}, {0x7F, 0x99, 0x11}},
      {{0x01, 0x0C}, {0x41, 0x0C, 0x1A, 0xF8}},
  };
  for (auto& k : cases) {
    Bytes sf{uint8_t(k.req.size())};
    sf.insert(sf.end(), k.req.begin(), k.req.end());
    b.sim.sendFrame(1, 0x7E0, Pad8(sf, 0));
    ASSERT_TRUE(b.frame());  // the tester frame itself
    b.sim.advance(5);
    auto a = b.frame();
    ASSERT_TRUE(a);
    Bytes expect{uint8_t(k.answer.size())};
    expect.insert(expect.end(), k.answer.begin(), k.answer.end());
    EXPECT_EQ(a->data(), Pad8(expect)) << "request " << int(k.req[0]);
  }
  b.sim.sendFrame(1, 0x7E0, Pad8({0x02, 0x3E, 0x80}, 0));
  ASSERT_TRUE(b.frame());
  b.sim.advance(20);
  EXPECT_TRUE(b.c.quiet()) << "suppressed positive answer";
}

TEST(Ecu, ObdVinComesSegmentedAndJ1850AnswersPlainFrames) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1, 8});
  ASSERT_TRUE(b.sim.runScript("vin ECM \"1G1TESTVIN0000001\"").empty());
  b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}));
  b.c.readType(2);
  b.c.frame(0x22, 1, 0x7E0, {0x09, 0x02});
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  Bytes got;
  auto ff = b.frame();
  ASSERT_TRUE(ff);
  ASSERT_EQ(ff->data()[0], 0x10);
  ASSERT_EQ(ff->data()[1], 20);
  Bytes fd = ff->data();
  got.insert(got.end(), fd.begin() + 2, fd.end());
  ASSERT_TRUE(b.frame());  // device flow control
  for (int i = 0; i < 2; ++i) {
    auto cf = b.frame();
    ASSERT_TRUE(cf);
    Bytes cd = cf->data();
    got.insert(got.end(), cd.begin() + 1, cd.end());
  }
  got.resize(20);
  EXPECT_EQ(std::string(got.begin() + 3, got.end()), "1G1TESTVIN0000001");

  b.c.frame(1, 8, 0x686AF1, {0x01, 0x0C}, 3, 24);
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  auto j = b.frame();
  ASSERT_TRUE(j);
  EXPECT_EQ(j->id(), 0x486B10u);
  EXPECT_EQ(j->data(), (Bytes{0x41, 0x0C, 0x1A, 0xF8}));
}

TEST(Usdt, PaddingFollowsTheRegistrationOption) {
  struct Case {
    uint8_t opt1;
    Bytes frame;
  } cases[] = {
      {4, {0x02, 0x3E, 0x00}},
      {2, {0x02, 0x3E, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0, {0x02, 0x3E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
  };
  for (auto& k : cases) {
    Bench b;
    ASSERT_TRUE(b.ready);
    b.pass({1});
    b.c.command(0x22, 1, 0xB0, 0x22, Register(1, k.opt1, 0, {}));
    b.c.readType(2);
    b.c.frame(0x22, 1, 0x7E0, {0x3E, 0x00});
    auto f = b.frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->data(), k.frame) << int(k.opt1);
  }
}

TEST(Usdt, DeviceFlowControlCarriesTheRegisteredSeparationTime) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 2, {}));
  b.c.readType(2);
  b.c.frame(0x22, 1, 0x7E0, {0x09, 0x02});
  ASSERT_TRUE(b.frame());
  b.sim.advance(5);
  ASSERT_EQ(b.frame()->data()[0], 0x10);
  auto fc = b.frame();
  ASSERT_TRUE(fc);
  EXPECT_EQ(fc->data(), (Bytes{0x30, 0x00, 0x02}));
  EXPECT_EQ(b.frame()->data()[0], 0x21) << "the first consecutive frame follows the flow control";
  EXPECT_TRUE(b.c.quiet()) << "the next one waits the separation time";
  b.sim.advance(2);
  auto cf2 = b.frame();
  ASSERT_TRUE(cf2);
  EXPECT_EQ(cf2->data()[0], 0x22);
}

TEST(Ecu, ReadDtcInformationReportTypes) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  ASSERT_TRUE(b.sim.runScript("dtc TCM P0301:2F").empty());
  struct Case {
    Bytes req;
    Bytes answer;
  } cases[] = {
      {{0x19, 0x01, 0xFF}, {0x59, 0x01, 0xFF, 0x01, 0x00, 0x01}},
      {{0x19, 0x02, 0x08}, {0x59, 0x02, 0xFF, 0x03, 0x01, 0x00, 0x2F}},
      {{0x19, 0x02, 0x40}, {0x59, 0x02, 0xFF}},
      {{0x19, 0x0A}, {0x59, 0x0A, 0xFF, 0x03, 0x01, 0x00, 0x2F}},
      {{0x19, 0x06, 0x03, 0x01, 0x00, 0xFF}, {0x59, 0x06, 0x03, 0x01, 0x00, 0x2F, 0xFF}},
      {{0x19, 0x06, 0x09, 0x09, 0x09, 0xFF}, {0x7F, 0x19, 0x31}},
      {{0x19, 0x02}, {0x7F, 0x19, 0x13}},
      {{0x19, 0x55}, {0x7F, 0x19, 0x12}},
      {{0x19}, {0x7F, 0x19, 0x13}},
  };
  for (auto& k : cases) {
    Bytes sf{uint8_t(k.req.size())};
    sf.insert(sf.end(), k.req.begin(), k.req.end());
    b.sim.sendFrame(1, 0x7E1, Pad8(sf, 0));
    ASSERT_TRUE(b.frame());
    b.sim.advance(5);
    auto a = b.frame();
    ASSERT_TRUE(a);
    Bytes expect{uint8_t(k.answer.size())};
    expect.insert(expect.end(), k.answer.begin(), k.answer.end());
    EXPECT_EQ(a->data(), Pad8(expect)) << "report type " << (k.req.size() > 1 ? int(k.req[1]) : -1);
  }
}

TEST(Ecu, ServiceTableOfSingleFrameAnswers) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  struct Case {
    uint32_t id;
    Bytes req;
    Bytes answer;
  } cases[] = {
      {0x243, {0x12, 0x01}, {0x52, 0x01, 0x02, 0x03, 0x01, 0x04, 0x20}},
      {0x7E0, {0x11, 0x01}, {0x51, 0x01}},
      {0x7E0, {0x14, 0xFF, 0xFF, 0xFF}, {0x54}},
      {0x243, {0x12, 0x01}, {0x52, 0x01, 0x00}},  // cleared by the service above
      {0x7E0, {0x23, 0x12, 0x10, 0x00, 0x03}, {0x63, 0x00, 0x01, 0x02}},
      {0x7E0, {0x24, 0xF1, 0x90}, {0x64, 0xF1, 0x90, 0x01, 0x02}},
      {0x7E0, {0x28, 0x03, 0x01}, {0x68, 0x03}},
      {0x7E0, {0x2C, 0x01, 0xF3, 0x00}, {0x6C, 0x01, 0xF3, 0x00}},
      {0x7E0, {0x2E, 0x12, 0x34, 0x55}, {0x6E, 0x12, 0x34}},
      {0x7E0, {0x22, 0x12, 0x34}, {0x62, 0x12, 0x34, 0x55}},
      {0x7E0, {0x2F, 0x12, 0x34, 0x03}, {0x6F, 0x12, 0x34, 0x03, 0x00}},
      {0x7E0, {0x31, 0x01, 0xFF, 0x00}, {0x71, 0x01, 0xFF, 0x00, 0x00}},
      {0x7E0, {0x34, 0x00, 0x44}, {0x74, 0x20, 0x0F, 0xFF}},
      {0x7E0, {0x35, 0x00, 0x44}, {0x75, 0x20, 0x0F, 0xFF}},
      {0x7E0, {0x36, 0x01, 0xAA}, {0x76, 0x01}},
      {0x7E0, {0x37}, {0x77}},
      {0x7E0, {0x3D, 0x11, 0x20, 0x01, 0x99}, {0x7D, 0x11, 0x20, 0x01}},
      {0x7E0, {0x83, 0x01}, {0xC3, 0x01}},
      {0x7E0, {0x84, 0x00}, {0xC4, 0x00}},
      {0x7E0, {0x85, 0x02}, {0xC5, 0x02}},
      {0x7E0, {0x87, 0x01, 0x13}, {0xC7, 0x01}},
      {0x243, {0x20}, {0x60}},
      {0x243, {0xA2}, {0xE2, 0x00}},
      {0x243, {0xA5, 0x01}, {0xE5}},
      {0x243, {0x3B, 0x90, 0x41}, {0x7B, 0x90}},
      {0x243, {0x2D, 0xFE, 0x00, 0x00, 0x10, 0x00, 0x02}, {0x6D, 0xFE, 0x00}},
      {0x243, {0xAE, 0x10, 0x01}, {0xEE, 0x10}},
      {0x243, {0x1A, 0xC1}, {0x7F, 0x1A, 0x31}},
      {0x243, {0x3E}, {0x7E}},
      {0x243, {0x23, 0x51, 0x40, 0x00, 0x02}, {0x63, 0x51, 0x40, 0x40, 0x41}},  // GMLAN: the address repeated
      {0x243, {0x2D, 0x01}, {0x7F, 0x2D, 0x13}},
      {0x7E0, {0x10, 0x03}, {0x50, 0x03, 0x00, 0x32, 0x01, 0xF4}},
      {0x7E0, {0x22, 0xF1, 0x86}, {0x62, 0xF1, 0x86, 0x03}},  // the session just entered
  };
  for (auto& k : cases) {
    Bytes sf{uint8_t(k.req.size())};
    sf.insert(sf.end(), k.req.begin(), k.req.end());
    b.sim.sendFrame(1, k.id, Pad8(sf, 0));
    ASSERT_TRUE(b.frame());
    b.sim.advance(5);
    auto a = b.frame();
    ASSERT_TRUE(a) << "request " << std::hex << int(k.req[0]);
    EXPECT_EQ(a->id(), k.id == 0x243 ? 0x643u : 0x7E8u);
    Bytes expect{uint8_t(k.answer.size())};
    expect.insert(expect.end(), k.answer.begin(), k.answer.end());
    EXPECT_EQ(a->data(), Pad8(expect)) << "request " << std::hex << int(k.req[0]);
  }
}

// The ECU's consecutive-frame faults: its answer to 09 02 (49 02 01 and the VIN, 20 bytes) is a first frame and
// two consecutive frames; a fault repeats the first of them, or never sends one.
TEST(Usdt, EcuFaultsRepeatOrDropAConsecutiveFrame) {
  const struct {
    const char* fault;
    std::vector<uint8_t> pcis;  // what the bus carries after the request's echo
  } cases[] = {
      {"", {0x10, 0x30, 0x21, 0x22}},
      {"repeatcf", {0x10, 0x30, 0x21, 0x21, 0x22}},
      {"dropcf 1", {0x10, 0x30, 0x22}},
      {"dropcf last", {0x10, 0x30, 0x21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    Bench b;
    ASSERT_TRUE(b.ready);
    b.pass({1});
    if (*c.fault) {
      ASSERT_TRUE(b.sim.runScript(std::string("ecu-fault ECM ") + c.fault).empty());
    }
    b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}));
    b.c.readType(2);
    b.c.frame(0x22, 1, 0x7E0, {0x09, 0x02});
    ASSERT_TRUE(b.frame());  // the echo
    b.sim.advance(5);
    std::vector<uint8_t> pcis;
    for (size_t i = 0; i < c.pcis.size(); ++i) {
      auto f = b.frame();
      ASSERT_TRUE(f);
      pcis.push_back(f->data()[0]);
    }
    EXPECT_EQ(pcis, c.pcis);
  }
}

// An ECU that announces more than it sends: the first frame of its 20-byte answer to 09 02 names 20 + n bytes, and
// the consecutive frames end with the answer's own bytes; "clear" announces the true length again. A length above
// 4095 takes the escape form (a 12-bit length of 0, then 32 bits), which leaves the first frame two answer bytes.
TEST(Usdt, EcuFaultOverstateAnnouncesMoreThanItSends) {
  const struct {
    const char* script;
    Bytes head;
    std::vector<uint8_t> pcis;
    std::string last;
  } cases[] = {
      {"", {0x10, 0x14}, {0x21, 0x22}, "0000001"},
      {"ecu-fault ECM overstate 14", {0x10, 0x22}, {0x21, 0x22}, "0000001"},
      {"ecu-fault ECM overstate 1\necu-fault ECM clear", {0x10, 0x14}, {0x21, 0x22}, "0000001"},
      {"ecu-fault ECM overstate 33554416", {0x10, 0x00, 0x02, 0x00, 0x00, 0x04, 0x49, 0x02}, {0x21, 0x22, 0x23},
       "0001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Bench b;
    ASSERT_TRUE(b.ready);
    b.pass({1});
    if (*c.script) {
      ASSERT_TRUE(b.sim.runScript(c.script).empty());
    }
    b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}));
    b.c.readType(2);
    b.c.frame(0x22, 1, 0x7E0, {0x09, 0x02});
    ASSERT_TRUE(b.frame());  // the echo
    b.sim.advance(5);
    auto first = b.frame();
    ASSERT_TRUE(first);
    const Bytes head = first->data();
    ASSERT_GE(head.size(), c.head.size());
    EXPECT_EQ(Bytes(head.begin(), head.begin() + long(c.head.size())), c.head);
    ASSERT_TRUE(b.frame());  // the device's flow control
    std::vector<uint8_t> pcis;
    Bytes last;
    for (size_t i = 0; i < c.pcis.size(); ++i) {
      auto f = b.frame();
      ASSERT_TRUE(f);
      pcis.push_back(f->data()[0]);
      last = f->data();
    }
    EXPECT_EQ(pcis, c.pcis);
    // 49 02 01 and 17 VIN characters: the last frame ends with the VIN's last characters.
    ASSERT_GT(last.size(), c.last.size());
    EXPECT_EQ(std::string(last.begin() + 1, last.begin() + 1 + long(c.last.size())), c.last);
  }
}

// `segment`: an answer that one single frame carries goes out as a first frame all the same, announcing its own
// length, and the ECU sends no consecutive frame after the flow control.
TEST(Usdt, EcuFaultSegmentSendsAShortAnswerAsAFirstFrame) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  ASSERT_TRUE(b.sim.runScript("ecu-fault ECM segment").empty());
  b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}));
  b.c.readType(2);
  b.c.frame(0x22, 1, 0x7E0, {0x3E, 0x00});
  ASSERT_TRUE(b.frame());  // the echo
  b.sim.advance(5);
  auto first = b.frame();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->data(), (Bytes{0x10, 0x02, 0x7E, 0x00, 0xAA, 0xAA, 0xAA, 0xAA}));
  // A first frame announcing what a single frame carries is no first frame: the device sends no flow control.
  b.sim.advance(100);
  EXPECT_TRUE(b.c.quiet()) << "no flow control, no consecutive frame";
}

// `badff`: an answer a single frame carries goes out first as a first frame announcing it, then as the single frame;
// the device answers neither with a flow control.
TEST(Usdt, EcuFaultBadFirstFrameSendsTheSingleFrameAfterIt) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  ASSERT_TRUE(b.sim.runScript("ecu-fault ECM badff").empty());
  b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}));
  b.c.readType(2);
  b.c.frame(0x22, 1, 0x7E0, {0x3E, 0x00});
  ASSERT_TRUE(b.frame());  // the echo
  b.sim.advance(5);
  auto first = b.frame();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->data(), (Bytes{0x10, 0x02, 0x7E, 0x00, 0xAA, 0xAA, 0xAA, 0xAA}));
  auto single = b.frame();
  ASSERT_TRUE(single);
  EXPECT_EQ(single->data(), (Bytes{0x02, 0x7E, 0x00, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
  b.sim.advance(100);
  EXPECT_TRUE(b.c.quiet());
}

// `fc <bs> <stmin>`: the ECU's "continue to send" carries them, and it sends a further one after each block; the
// device keeps the separation time between consecutive frames.
TEST(Usdt, EcuFlowControlOfBlockSizeOneComesAfterEachConsecutiveFrame) {
  Bench b;
  ASSERT_TRUE(b.ready);
  b.pass({1});
  EXPECT_EQ(b.sim.runScript("ecu-fault ECM fc 01").size(), 1u) << "the STmin is missing";
  ASSERT_TRUE(b.sim.runScript("ecu-fault ECM fc 01 7F").empty());
  b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}));
  b.c.readType(2);
  Bytes request{0x2E, 0xF1, 0xA0};
  for (int i = 0; i < 17; ++i) request.push_back(uint8_t(i));  // 20 bytes: a first frame and two consecutive frames
  b.c.frame(0x22, 1, 0x7E0, request);
  auto ff = b.frame();
  ASSERT_TRUE(ff);
  EXPECT_EQ(ff->data()[0], 0x10);
  for (uint8_t sn : {uint8_t(0x21), uint8_t(0x22)}) {
    auto fc = b.frame();
    ASSERT_TRUE(fc);
    const Bytes control = fc->data();
    EXPECT_EQ(Bytes(control.begin(), control.begin() + 3), (Bytes{0x30, 0x01, 0x7F}));
    b.sim.advance(126);
    EXPECT_TRUE(b.c.quiet()) << "the separation time has not passed";
    b.sim.advance(1);
    auto cf = b.frame();
    ASSERT_TRUE(cf);
    EXPECT_EQ(cf->data()[0], sn);
  }
  b.sim.advance(5);
  auto answer = b.frame();
  ASSERT_TRUE(answer);
  const Bytes written = answer->data();
  EXPECT_EQ(Bytes(written.begin(), written.begin() + 4), (Bytes{0x03, 0x6E, 0xF1, 0xA0}));
}

// `usdt waitlimit <n> [silent]`: past n waits the device gives the message up, with the time-out event, or with
// nothing at all when silent; either way no consecutive frame goes out.
TEST(Usdt, TheWaitLimitGivesTheMessageUpSilentlyOrWithAnEvent) {
  for (bool silent : {false, true}) {
    SCOPED_TRACE(silent);
    Bench b;
    ASSERT_TRUE(b.ready);
    b.pass({1});
    ASSERT_TRUE(b.sim.runScript(std::string("usdt waitlimit 2") + (silent ? " silent" : "") +
                                "\necu-fault ECM fcwait 4")
                    .empty());
    b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}));
    b.c.readType(2);
    b.c.frame(0x22, 1, 0x7E0, {0x22, 0xF1, 0x90, 0xF1, 0x8C, 0xF1, 0x87, 0xF1});
    ASSERT_TRUE(b.frame());  // the first frame
    for (int i = 0; i < 6; ++i) b.sim.advance(100);
    auto all = b.c.untilBarrier();
    ASSERT_TRUE(all);
    std::vector<uint8_t> pcis;
    int events = 0;
    for (const Msg& m : *all) {
      if (m.type == 3) pcis.push_back(m.data()[0]);
      if (m.type == 4 && m.src == 0x22) ++events;
    }
    // The ECU's four waits and its "continue to send", which the device no longer heeds.
    EXPECT_EQ(pcis, (std::vector<uint8_t>{0x31, 0x31, 0x31, 0x31, 0x30}));
    EXPECT_EQ(events, silent ? 0 : 1);
  }
}

// `usdt errors on | silent | late <ms>`: the time-out event of a message the ECU never gives a flow control goes
// out at the wait's end, never, or that much later on the device clock (not a millisecond before).
TEST(Usdt, ErrorEventsGoOutAtOnceNeverOrLate) {
  struct Case {
    const char* mode;
    int firstMs;  // the device time (ms after the first frame) from which the event is out; -1 never
  };
  for (const Case& c : {Case{"on", 1000}, Case{"silent", -1}, Case{"late 700", 1700}}) {
    SCOPED_TRACE(c.mode);
    Bench b;
    ASSERT_TRUE(b.ready);
    b.pass({1});
    ASSERT_TRUE(b.sim.runScript(std::string("usdt errors ") + c.mode + "\necu-fault ECM nofc").empty());
    b.c.command(0x22, 1, 0xB0, 0x22, Register(1, 4, 0, {}));
    b.c.readType(2);
    b.c.frame(0x22, 1, 0x7E0, {0x22, 0xF1, 0x90, 0xF1, 0x8C, 0xF1, 0x87, 0xF1});
    ASSERT_TRUE(b.frame());  // the first frame
    int events = 0;
    for (int ms = 100; ms <= 3000; ms += 100) {
      b.sim.advance(100);
      auto all = b.c.untilBarrier();
      ASSERT_TRUE(all);
      for (const Msg& m : *all)
        if (m.type == 4 && m.src == 0x22) {
          ++events;
          EXPECT_EQ(ms, c.firstMs);
          // The event's data, last in its body: the time-out kind and the message's identifier.
          ASSERT_GE(m.body.size(), 8u);
          EXPECT_EQ(Bytes(m.body.end() - 8, m.body.end()), (Bytes{3, 0, 0, 0, 0, 0, 0x07, 0xE0}));
        }
    }
    EXPECT_EQ(events, c.firstMs < 0 ? 0 : 1);
  }
  Bench bad;
  ASSERT_TRUE(bad.ready);
  EXPECT_FALSE(bad.sim.runScript("usdt errors sometimes").empty());
  EXPECT_FALSE(bad.sim.runScript("usdt errors late").empty());
}
