// Listener, login, configuration, framing and stage order.
#include <gtest/gtest.h>

#include "SimTestClient.h"
#include "korvane_sim/Simulator.h"

using namespace simtest;
using ksim::SimConfig;
using ksim::Simulator;

namespace {

// Names the profile and leaves the other settings at their defaults; tests change strict, bind or
// port on the returned copy before they build the simulator, which takes the configuration in its
// constructor.
SimConfig Cfg(const std::string& profile = "default12") {
  SimConfig c;
  c.profile = profile;
  return c;
}

}  // namespace

TEST(Connection, StartListensOnAnEphemeralLoopbackPort) {
  Simulator sim(Cfg());
  ASSERT_TRUE(sim.start());
  // The port is known once start() has succeeded, so clients ask for it afterwards.
  EXPECT_NE(sim.port(), 0);
  EXPECT_EQ(sim.address(), "127.0.0.1");
  RawClient c;
  EXPECT_TRUE(c.connect(sim.port()));
}

TEST(Connection, RefusesANonLoopbackBindUnlessAllowed) {
  SimConfig cfg = Cfg();
  cfg.bind = "0.0.0.0";
  Simulator sim(cfg);
  std::string err;
  EXPECT_FALSE(sim.start(&err));
  // The refusal has to say why: the error text must mention authentication, so rewording that
  // message can break this test.
  EXPECT_NE(err.find("authentication"), std::string::npos);
}

TEST(Connection, LoginIsSixtyBytesAndTheAnswerIsExactlyTwelve) {
  Simulator sim(Cfg());
  ASSERT_TRUE(sim.start());
  RawClient c;
  ASSERT_TRUE(c.connect(sim.port()));
  // The login's 60 bytes are an 8-byte header, 4 bytes of code and context, and these 48 bytes.
  c.command(2, 0, 0x50, 0, Bytes(48, 0));
  auto m = c.read();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->raw.size(), 20u);
  Bytes head(m->raw.begin(), m->raw.begin() + 8);
  // The header holds source, source channel, destination, destination channel, a 16-bit length
  // with the high byte first, the type and a zero. The length counts the body alone: 12 here, 20
  // with the header.
  EXPECT_EQ(head, (Bytes{2, 0, 3, m->body[8], 0, 12, 2, 0}));
  EXPECT_EQ(m->code(), 0x50);
  EXPECT_EQ(m->status(), 0u);
  // The new client id is the first byte of the result, after 8 bytes of code, context and status.
  // Later messages carry it as their source channel.
  uint8_t cid = m->body[8];
  EXPECT_GE(cid, 1);
  EXPECT_LE(cid, 0x3F);
  EXPECT_EQ(m->dstCh, cid);

  ASSERT_TRUE(sim.waitForCount(1));
  auto rec = sim.received();
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].raw.size(), 60u);
  EXPECT_TRUE(rec[0].violations.empty());
  EXPECT_TRUE(rec[0].isCommand(0x50));
}

TEST(Connection, ConfigurationListsTheProfileChannels) {
  Simulator sim(Cfg());
  ASSERT_TRUE(sim.start());
  RawClient c;
  ASSERT_TRUE(c.connect(sim.port()));
  ASSERT_NE(c.login(), 0);
  auto m = c.configure();
  ASSERT_TRUE(m);
  // 1032 is 8 bytes up to the status, a 64-byte device block and 12 records of 80 bytes; the
  // 8-byte header makes it 1040.
  EXPECT_EQ(m->length, 1032);
  EXPECT_EQ(m->raw.size(), 1040u);
  EXPECT_EQ(m->src, 2);
  EXPECT_EQ(m->code(), 0x03);
  Bytes r = m->result();
  // Built from a bare pointer, the string ends at the first zero byte, so this also checks that
  // the name is terminated within its field.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data())), "Korvane Simulator");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 20)), "SIM-1.00");
  EXPECT_EQ(r[48], 12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 49)), "KSIM-0001");
  struct {
    uint8_t bus, sub;
  } expect[12] = {{2, 0x20}, {2, 0x20}, {2, 0x1A}, {2, 0x02},  {2, 0x01},  {2, 0x22},
                  {2, 0x23}, {3, 0x02}, {3, 0x01}, {11, 0x02}, {11, 0x01}, {7, 0x03}};
  for (int i = 0; i < 12; ++i) {
    // Channel records follow the 64-byte device block. The last one, i = 11, starts at 944 and
    // ends at 1024, the end of the result.
    const uint8_t* d = r.data() + 64 + 80 * i;
    EXPECT_EQ(d[72], expect[i].bus) << i;
    EXPECT_EQ(d[73], expect[i].sub) << i;
    EXPECT_EQ(d[74], i + 1) << "device channel number = position";
  }
}

TEST(Connection, ProfilesWithMoreOrNoChannels) {
  // With 14 channels the length is 8 + 64 + 1120 = 1192, with none it is 72: the answer grows and
  // shrinks with the profile instead of being padded to 12 records.
  for (auto [profile, count] : {std::pair{"over12", 14}, std::pair{"empty", 0}}) {
    Simulator sim(Cfg(profile));
    ASSERT_TRUE(sim.start());
    RawClient c;
    ASSERT_TRUE(c.connect(sim.port()));
    ASSERT_NE(c.login(), 0);
    auto m = c.configure();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->length, 8 + 64 + 80 * count) << profile;
    EXPECT_EQ(m->result()[48], count);
  }
}

TEST(Connection, ClientIdsAreDistinctPerLogin) {
  Simulator sim(Cfg());
  ASSERT_TRUE(sim.start());
  RawClient a, b;
  ASSERT_TRUE(a.connect(sim.port()));
  ASSERT_TRUE(b.connect(sim.port()));
  // Both connections are open at once, so the two ids are in use at the same time.
  uint8_t ia = a.login(), ib = b.login();
  EXPECT_NE(ia, 0);
  EXPECT_NE(ib, 0);
  EXPECT_NE(ia, ib);
}

TEST(Connection, CommandBeforeLoginIsAViolationAndAnsweredWithFailure) {
  Simulator sim(Cfg());
  ASSERT_TRUE(sim.start());
  RawClient c;
  ASSERT_TRUE(c.connect(sim.port()));
  c.command(2, 0, 0x03, 0, {});
  auto m = c.read();
  ASSERT_TRUE(m);
  // Without strict mode a violation is recorded and answered, and the connection is not simply
  // dropped; compare the strict test below.
  EXPECT_EQ(m->status(), 1u);
  auto rec = sim.received();
  ASSERT_EQ(rec.size(), 1u);
  ASSERT_FALSE(rec[0].violations.empty());
  EXPECT_EQ(rec[0].violations[0], "command before login");
}

TEST(Connection, StrictModeClosesOnAViolation) {
  SimConfig cfg = Cfg();
  cfg.strict = true;
  Simulator sim(cfg);
  ASSERT_TRUE(sim.start());
  RawClient c;
  ASSERT_TRUE(c.connect(sim.port()));
  ASSERT_NE(c.login(), 0);
  // The login gave a nonzero id, so 0 no longer matches this connection.
  c.cid = 0;  // wrong source channel
  c.command(2, 0, 0x03, 0, {});
  EXPECT_TRUE(c.peerClosed());
}

TEST(Connection, SecondLoginOnTheSameConnectionGetsStatus32) {
  Simulator sim(Cfg());
  ASSERT_TRUE(sim.start());
  RawClient c;
  ASSERT_TRUE(c.connect(sim.port()));
  uint8_t id = c.login();
  c.command(2, 0, 0x50, 0, Bytes(48, 0));
  auto m = c.read();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->status(), 32u);
  // The refused login reports the id already given instead of handing out a second one.
  EXPECT_EQ(m->body[8], id);
}

TEST(Connection, OversizedLengthClosesTheConnection) {
  Simulator sim(Cfg());
  ASSERT_TRUE(sim.start());
  RawClient c;
  ASSERT_TRUE(c.connect(sim.port()));
  c.login();
  // 0x10, 0x01 is 4097, one above the limit of 4096. No body follows, so the simulator has to
  // decide on the header alone; waiting for the body would leave the connection open.
  Bytes h{3, c.cid, 1, 1, 0x10, 0x01, 3, 0};  // length 4097
  c.sendBytes(h);
  EXPECT_TRUE(c.peerClosed());
  auto rec = sim.received();
  ASSERT_FALSE(rec.empty());
  EXPECT_NE(rec.back().violations.at(0).find("4096"), std::string::npos);
}

TEST(Connection, BytesSplitAnywhereAreJoined) {
  Simulator sim(Cfg());
  ASSERT_TRUE(sim.start());
  RawClient c;
  ASSERT_TRUE(c.connect(sim.port()));
  Bytes login = RawClient::Build(0, 2, 0, 1, [] {
    Bytes b{0x50, 0, 0, 0};
    // 4 + 48 bytes: the same body as an ordinary login.
    b.resize(52, 0);
    return b;
  }());
  // Sixty separate sends: header and body both arrive in pieces and must still give one login and
  // one answer.
  for (uint8_t byte : login) c.sendBytes({byte});
  auto m = c.read();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->length, 12);
}

TEST(Connection, CommunicationCheckConnectAndCloseLeavesOthersAlone) {
  Simulator sim(Cfg());
  ASSERT_TRUE(sim.start());
  RawClient a;
  ASSERT_TRUE(a.open(sim.port()));
  {
    // Connects without logging in and is gone at the end of this block, before the other client
    // sends its command.
    RawClient check;
    ASSERT_TRUE(check.connect(sim.port()));
  }
  a.command(1, 1, 0x04, 0, {0});
  auto m = a.read();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->code(), 0x04);
  EXPECT_EQ(m->status(), 0u);
}

TEST(Connection, FixedPortOnOwnLoopbackAddresses) {
  SimConfig a = Cfg(), b = Cfg();
  a.bind = "127.0.0.201";
  b.bind = "127.0.0.202";
  a.port = b.port = 7000;
  Simulator sa(a), sb(b);
  std::string err;
  if (!sa.start(&err)) GTEST_SKIP() << "port 7000 on 127.0.0.201 not free: " << err;
  ASSERT_TRUE(sb.start(&err)) << err;
  EXPECT_EQ(sa.port(), 7000);
  EXPECT_EQ(sb.port(), 7000);
  RawClient c;
  ASSERT_TRUE(c.connect(7000, "127.0.0.202"));
  EXPECT_NE(c.login(), 0);
  // The login went to the second address, so it must show up in that simulator's record and leave
  // the first one's empty.
  EXPECT_TRUE(sa.received().empty());
  EXPECT_EQ(sb.received().size(), 1u);
}

TEST(Connection, AStoppedSimulatorRefusesToStartAgain) {
  Simulator sim(Cfg());
  ASSERT_TRUE(sim.start());
  // Read before stop(), so that the connection attempt below aims at the port that was really in
  // use.
  uint16_t port = sim.port();
  sim.stop();
  RawClient c;
  EXPECT_FALSE(c.connect(port));
  std::string err;
  EXPECT_FALSE(sim.start(&err));
  EXPECT_FALSE(err.empty());
}

TEST(Connection, AClientThatResetsWhileOutputIsPendingIsClosedAndOthersGoOn) {
  Simulator sim(Cfg());
  ASSERT_TRUE(sim.start());
  {
    RawClient gone;
    ASSERT_TRUE(gone.open(sim.port()));
    gone.command(1, 1, 0x4D, 0, {5});
    // Takes the answer off the socket, so the command has been handled before the connection is
    // reset.
    ASSERT_TRUE(gone.read());
    // Reset instead of a normal close: the simulator's next send fails.
    linger lg{1, 0};
    // Linger on with a time of 0 makes the close send a reset and discard unsent data. It must be
    // set before the block ends, because that is where the socket is closed.
    setsockopt(gone.fd(), SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
  }
  for (int i = 0; i < 20; ++i) sim.sendFrame(1, 0x100 + i, {1, 2, 3, 4, 5, 6, 7, 8});
  RawClient next;
  // A full open and an answered command show that the simulator still serves new clients after the
  // failed one.
  ASSERT_TRUE(next.open(sim.port()));
  next.command(1, 1, 0x04, 0, {0});
  auto m = next.read();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->code(), 0x04);
}
