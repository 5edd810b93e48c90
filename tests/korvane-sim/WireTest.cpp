#include <gtest/gtest.h>

#include "korvane_sim/Simulator.h"
#include "korvane_sim/Wire.h"

using namespace ksim;

TEST(Wire, MessagesArePaddedToFourWithTheLengthCountingTheBodyOnly) {
  struct Case {
    size_t body;
    size_t wire;
  } cases[] = {{0, 8}, {1, 12}, {5, 16}, {8, 16}, {52, 60}, {1032, 1040}};
  for (auto c : cases) {
    Bytes m = BuildMessage({1, 2, 3, 4, 0, 2, 0}, Bytes(c.body, 0xEE));
    EXPECT_EQ(m.size(), c.wire) << c.body;
    EXPECT_EQ(Get16(m.data() + 4), c.body);
    for (size_t i = 8 + c.body; i < m.size(); ++i) EXPECT_EQ(m[i], 0) << "padding must be zero";
  }
}

TEST(Wire, DataHeaderIsBigEndianFieldByField) {
  DataFrame f;
  f.idLen = 4;
  f.idBits = 29;
  f.id = 0x18DAF110;
  f.mode = 0x80;
  f.status = 4;
  f.timestamp = 0x01020304;
  f.data = {0xAA, 0xBB};
  Bytes b = f.Encode();
  Bytes expect{4, 29, 0, 2, 0, 0x80, 0, 4, 1, 2, 3, 4, 0, 0, 0, 0, 0x18, 0xDA, 0xF1, 0x10, 0xAA, 0xBB};
  EXPECT_EQ(b, expect);
  DataFrame back;
  EXPECT_EQ(DataFrame::Decode(b.data(), b.size(), back), "");
  EXPECT_EQ(back.id, 0x18DAF110u);
  EXPECT_EQ(back.data, f.data);
}

TEST(Wire, DataDecodeReportsLengthsThatDoNotMatchTheBody) {
  Bytes ok{2, 11, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x07, 0xE0, 0x55};
  DataFrame f;
  EXPECT_EQ(DataFrame::Decode(ok.data(), ok.size(), f), "");
  Bytes longer = ok;
  longer[3] = 9;  // data length beyond the body
  EXPECT_NE(DataFrame::Decode(longer.data(), longer.size(), f), "");
  Bytes idlen = ok;
  idlen[0] = 5;
  EXPECT_NE(DataFrame::Decode(idlen.data(), idlen.size(), f), "");
  EXPECT_NE(DataFrame::Decode(ok.data(), 10, f), "");
}

TEST(Wire, HexParsing) {
  Bytes b;
  ASSERT_TRUE(ParseHex("01 02 a0", b));
  EXPECT_EQ(b, (Bytes{1, 2, 0xA0}));
  b.clear();
  ASSERT_TRUE(ParseHex("0102FF", b));
  EXPECT_EQ(b, (Bytes{1, 2, 0xFF}));
  EXPECT_FALSE(ParseHex("0G", b));
}

TEST(Profile, BuiltInAndFileProfiles) {
  std::vector<ChannelConfig> v;
  ASSERT_TRUE(LoadProfile("default12", v, nullptr));
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].segment, v[1].segment) << "channels 1 and 2 share a bus";
  EXPECT_NE(v[0].segment, v[2].segment);
  EXPECT_EQ(v[5].rateBps, 33300u);
  ASSERT_TRUE(LoadProfile("over12", v, nullptr));
  std::vector<int> numbers;
  for (auto& c : v) numbers.push_back(c.number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  ASSERT_TRUE(LoadProfile("can12", v, nullptr));
  std::vector<int> segments;
  for (auto& c : v) segments.push_back(c.segment);
  EXPECT_EQ(segments, (std::vector<int>{1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << "only channels 1 and 2 share a bus";
  ASSERT_TRUE(LoadProfile("empty", v, nullptr));
  EXPECT_TRUE(v.empty());
  ASSERT_TRUE(LoadProfile("shifted", v, nullptr));
  EXPECT_EQ(v[0].bus, 5);

  std::string err;
  ASSERT_TRUE(
      ParseProfileText("ch=1 bus=2 sub=0x20 rate=500 name=\"Dual Wire\" link=1\n"
                       "# comment\nch=2 bus=2 sub=32 rate=83.3 link=1\n",
                       v, &err))
      << err;
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].name, "Dual Wire");
  EXPECT_EQ(v[1].rateBps, 83300u);
  EXPECT_EQ(v[0].segment, v[1].segment);
  EXPECT_FALSE(ParseProfileText("ch=1 bogus=2\n", v, &err));
  EXPECT_NE(err.find("line 1"), std::string::npos);
  // The highest sub type is taken, one more is refused; a quoted name needs its closing quote.
  ASSERT_TRUE(ParseProfileText("ch=3 bus=2 sub=255\n", v, &err)) << err;
  EXPECT_EQ(v.at(0).sub, 255);
  EXPECT_FALSE(ParseProfileText("ch=3 bus=2 sub=256\n", v, &err));
  EXPECT_NE(err.find("bad sub type"), std::string::npos) << err;
  EXPECT_FALSE(ParseProfileText("ch=3 name=\"Dual Wire\n", v, &err));
  EXPECT_NE(err.find("unterminated quoted name"), std::string::npos) << err;
  EXPECT_FALSE(LoadProfile("/nonexistent/profile", v, &err));
}
