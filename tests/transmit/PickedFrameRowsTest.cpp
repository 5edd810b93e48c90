// The rows made from frames picked in a channel's database and the hot keys new rows are given.
#include "transmit/PickedFrameRows.h"

#include <gtest/gtest.h>

using namespace tft;

namespace {

struct FlagCase {
    const char *name;
    const char *protocol;
    const char *card;
    uint32_t typeBits;
    uint32_t flag;
};

class PickedFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(PickedFlag, FollowsProtocolCardAndFrameType)
{
    const FlagCase &c = GetParam();
    EXPECT_EQ(PickedFrameFlag(c.protocol, c.card, c.typeBits), c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickedFlag,
    ::testing::Values(FlagCase{"StdNormal", "CAN - STD", "VX-CAN-SJA1000", 0, 256},
                      FlagCase{"StdRemoteResponse", "CAN - STD", "VX-CAN-SJA1000", 0x40, 256 | 0x40},
                      FlagCase{"ExtRemoteRequest", "CAN - EXT", "Dual Wire CAN", 0x8040, 1 | 0x8040},
                      FlagCase{"J1939OnCanFd", "J1939", "CAN-FD", 0x40, 1 | 0x40},
                      FlagCase{"SingleWire", "CAN - STD", "Single Wire CAN", 0x8040, 256 | 0x8040},
                      FlagCase{"FaultTolerant", "CAN - EXT", "Fault Tolerant CAN", 0x40, 1 | 0x40},
                      FlagCase{"SjaSingleWire", "CAN - STD", "VX-CAN-SJA1000SW", 0x40, 256 | 0x40},
                      FlagCase{"SjaFaultTolerant", "CAN - STD", "VX-CAN-SJA1000FT", 0x40, 256 | 0x40},
                      // A card without remote frames takes none of the bits.
                      FlagCase{"NoRemoteCard", "CAN - STD", "VX-CAN-82527", 0x8040, 256},
                      FlagCase{"Vpwm1H", "J1850 - 1H (VPWM)", "VX-DLC", 0, 256},
                      FlagCase{"Vpwm3H", "J1850 - 3H (VPWM)", "VX-DLC", 0, 1},
                      FlagCase{"Pwm3H", "J1850 - 3H (PWM)", "VX-HBCC", 0, 1},
                      FlagCase{"Lin1x", "LIN_1x", "LIN", 0, 256}, FlagCase{"Lin2x", "LIN_2x", "LIN", 0, 256},
                      FlagCase{"UnknownProtocol", "Bogus", "VX-CAN-SJA1000", 0x40, 0x40},
                      // Bits that are not frame-type bits are never taken over.
                      FlagCase{"OtherBitsDropped", "CAN - STD", "VX-CAN-SJA1000", 0x7, 256}),
    [](const ::testing::TestParamInfo<FlagCase> &i) { return std::string(i.param.name); });

TEST(PickedFrameRow, PeriodicAndOneShotRowsWithZeroData)
{
    PickedFrame periodic{"7FF", "", "ENG", 0x40, 250, 3};
    const RowTexts p = PickedFrameRow(periodic, "CAN - STD", "CH#A", "VX-CAN-SJA1000", 4);
    const RowTexts expected = {"",        "5",        "7FF", "",    "CAN - STD", "ENG", "00 00 00", "CH#A",
                               "Ctrl F2", "Periodic", "250", "320", "3",         "0",   "0"};
    EXPECT_EQ(p, expected);

    PickedFrame oneShot{"18FEF100", "PGN FEF1", "EEC", 0, 0, 0};
    const RowTexts o = PickedFrameRow(oneShot, "J1939", "CH#B", "VX-CAN-82527", 0);
    EXPECT_EQ(o[kColLineNo], "1");
    EXPECT_EQ(o[kColHeaderDetails], "PGN FEF1");
    EXPECT_EQ(o[kColType], "One Shot");
    EXPECT_EQ(o[kColInterval], "");
    EXPECT_EQ(o[kColData], "");
    EXPECT_EQ(o[kColDataCount], "0");
    EXPECT_EQ(o[kColFlag], "1");

    // A negative rate is no rate; a byte count a frame cannot carry is held to 0..64.
    PickedFrame odd{"1", "", "", 0, -5, 200};
    const RowTexts d = PickedFrameRow(odd, "CAN - STD", "CH#A", "VX-CAN-SJA1000", 0);
    EXPECT_EQ(d[kColType], "One Shot");
    EXPECT_EQ(d[kColDataCount], "64");
    EXPECT_EQ(d[kColData].split(' ').size(), 64);
    odd.nDataCount = -1;
    EXPECT_EQ(PickedFrameRow(odd, "CAN - STD", "CH#A", "", 0)[kColDataCount], "0");
}

struct AppendCase {
    const char *name;
    int before;
    int picked;
    int added;
};

class PickedAppend : public ::testing::TestWithParam<AppendCase> {};

TEST_P(PickedAppend, StopsAtFourHundredRows)
{
    const AppendCase &c = GetParam();
    std::vector<RowTexts> rows(size_t(c.before));
    std::vector<PickedFrame> frames;
    for (int i = 0; i < c.picked; ++i)
        frames.push_back({QString::number(0x100 + i, 16), "", QStringLiteral("F%1").arg(i), 0, 0, 1});
    EXPECT_EQ(AppendPickedFrames(rows, frames, "CAN - STD", "CH#A", "VX-CAN-SJA1000"), c.added);
    ASSERT_EQ(int(rows.size()), c.before + c.added);
    for (int i = 0; i < c.added; ++i) {
        // In list order, numbered by their position.
        EXPECT_EQ(rows[size_t(c.before + i)][kColAcronym], QStringLiteral("F%1").arg(i));
        EXPECT_EQ(rows[size_t(c.before + i)][kColLineNo], QString::number(c.before + i + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PickedAppend,
                         ::testing::Values(AppendCase{"EmptyTable", 0, 3, 3}, AppendCase{"TwoRowsLeft", 398, 5, 2},
                                           AppendCase{"ExactlyFull", 395, 5, 5}, AppendCase{"Full", 400, 5, 0},
                                           AppendCase{"NothingPicked", 10, 0, 0}),
                         [](const ::testing::TestParamInfo<AppendCase> &i) { return std::string(i.param.name); });

TEST(HotKeySpread, NewRowsFillEachKeyUpToTheLimit)
{
    for (const int limit : {16, 15}) {
        // 14 old rows on "Ctrl F2", then 20 new rows.
        std::vector<RowTexts> rows(34);
        for (RowTexts &r : rows)
            r[kColHotKey] = QString::fromLatin1(kHotKeyTexts[0]);
        const std::array<int, 30> counts = CountHotKeys(std::vector<RowTexts>(rows.begin(), rows.begin() + 14));
        EXPECT_EQ(counts[0], 14);
        EXPECT_EQ(SpreadHotKeys(rows, 14, counts, limit), 20);
        std::array<int, 30> after = CountHotKeys(rows);
        EXPECT_EQ(after[0], limit) << limit;
        EXPECT_EQ(after[1], limit) << limit;
        EXPECT_EQ(after[2], 34 - 2 * limit) << limit;
        // The old rows keep their keys.
        for (int r = 0; r < 14; ++r)
            EXPECT_EQ(rows[size_t(r)][kColHotKey], "Ctrl F2");
    }
}

TEST(HotKeySpread, EveryKeyFullLeavesTheRowsKey)
{
    std::vector<RowTexts> rows(1);
    rows[0][kColHotKey] = QStringLiteral("Ctrl F2");
    std::array<int, 30> full{};
    full.fill(16);
    EXPECT_EQ(SpreadHotKeys(rows, 0, full, 16), 0);
    EXPECT_EQ(rows[0][kColHotKey], "Ctrl F2");
    full[29] = 15;
    EXPECT_EQ(SpreadHotKeys(rows, 0, full, 16), 1);
    EXPECT_EQ(rows[0][kColHotKey], QString::fromLatin1(kHotKeyTexts[29]));
}

TEST(HotKeySpread, LimitByDeviceKind)
{
    EXPECT_EQ(HotKeyShareLimitOf(1, 0), 15);
    EXPECT_EQ(HotKeyShareLimitOf(3, 0), 16);
    EXPECT_EQ(HotKeyShareLimitOf(2, 7), 7);
}

} // namespace
