// The axis map and the ticks that the rulers and the grid share.
#include "stats/AxisScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(AxisMap, PixelsAndValuesBothWays)
{
    // Ten units over 200 pixels make a slope of 0.05 units per pixel, so 15 lies (15 - 10) / 0.05
    // = 100 pixels in.
    const CAxisMap m(0, 200, 10, 20);
    EXPECT_EQ(m.Slope(), 0.05);
    EXPECT_EQ(m.ValueToPixel(15), 100.0);
    EXPECT_EQ(m.PixelToValue(100), 15.0);
    // The slope is (50 - 0) / (0 - 100) = -0.5, and value 50 lands at 100 + 50 / -0.5 = 0.
    const CAxisMap up(100, 0, 0, 50); // y grows upwards
    EXPECT_EQ(up.ValueToPixel(50), 0.0);
    EXPECT_EQ(up.PixelToValue(100), 0.0);
    // With equal pixel ends the slope would divide by zero; it is 0 instead, and a value inside
    // the range maps to the one pixel there is.
    const CAxisMap samePixels(7, 7, 1, 2);
    EXPECT_EQ(samePixels.Slope(), 0.0);
    EXPECT_EQ(samePixels.ValueToPixel(1.5), 7.0);
    const CAxisMap sameValues(0, 100, 3, 3);
    EXPECT_EQ(sameValues.PixelToValue(40), 3.0);
    EXPECT_EQ(sameValues.ValueToPixel(3), 0.0); // no division by the zero slope
    // Equal ends are widened by 1 to each side, 3 to 2 and 4, which puts the value in the middle
    // of the axis. Ends that differ pass through unchanged, as the last check shows.
    const CAxisMap shown = ShownAxisMap(0, 100, 3, 3);
    EXPECT_EQ(shown.Value0(), 2.0);
    EXPECT_EQ(shown.Value1(), 4.0);
    EXPECT_EQ(shown.ValueToPixel(3), 50.0);
    EXPECT_EQ(ShownAxisMap(0, 100, 3, 5).Value0(), 3.0);
}

TEST(AxisScale, ExponentAndStep)
{
    struct E {
        double x;
        int e;
    };
    // The exponent is the power of ten at or below the magnitude: 0.05 gives -2 and 9.99e7 gives
    // 7, with no rounding up. The sign plays no part, and 0, which has no logarithm, gives 0.
    for (const E &c : {E{0, 0}, E{5, 0}, E{-5, 0}, E{10, 1}, E{101, 2}, E{0.5, -1}, E{0.05, -2}, E{-0.5, -1},
                       E{1, 0}, E{9.99e7, 7}})
        EXPECT_EQ(AxisExponent(c.x), c.e) << c.x;
    // The arguments are the tick count and the two ends. The step is the first of 0.1, 0.2, 0.5,
    // 1, 2, 5 and so on that is not below the span divided by the count: 30 / 10 = 3 gives 5, and
    // 1.1 / 10 = 0.11 gives 0.2. The fractions are single-precision constants, so the expected
    // numbers are float values widened to double and compared exactly.
    EXPECT_EQ(AxisTickStep(0, 0, 10), double(0.1f));
    EXPECT_EQ(AxisTickStep(10, -3, 7), 1.0);
    EXPECT_EQ(AxisTickStep(10, 0, 2), 0.20000000298023224);
    EXPECT_EQ(AxisTickStep(10, 0, 1), double(0.1f));
    EXPECT_EQ(AxisTickStep(10, 0, 1.5), double(0.2f));
    EXPECT_EQ(AxisTickStep(10, 0, 4), 0.5);
    EXPECT_EQ(AxisTickStep(10, 0, 30), 5.0);
    EXPECT_EQ(AxisTickStep(10, 0, 300), 50.0);
    EXPECT_EQ(AxisTickStep(10, 0, 150), 20.0);
    EXPECT_EQ(AxisTickStep(10, 0, 1.1), double(0.2f) * 1.0);
    EXPECT_EQ(AxisTickStep(2, 0, 2.2), 2.0);
    EXPECT_GT(AxisTickStep(10, 0, 1e300), 0.0); // ends for any span
    // Comparisons with NaN are false, so this checks that the search for a step still ends and
    // gives a positive one.
    EXPECT_GT(AxisTickStep(1, 0, std::nan("")), 0.0);
}

TEST(AxisScale, MinusThreeToSevenWithTenTicks)
{
    const AxisTicks t = ComputeAxisTicks(CAxisMap(0, 100, -3, 7), 10);
    EXPECT_EQ(t.nExponent, 0);
    EXPECT_EQ(t.dStep, 1.0);
    // Ten steps of 1 cover -3 to 7 exactly, and both ends get a tick, hence eleven.
    ASSERT_EQ(t.Count(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(t.adValues[size_t(i)], -3.0 + i);
        EXPECT_DOUBLE_EQ(t.adPixels[size_t(i)], i * 10.0);
    }
}

TEST(AxisScale, ZeroToTwoStopsBeforeTwo)
{
    const AxisTicks t = ComputeAxisTicks(CAxisMap(0, 100, 0, 2), 10);
    EXPECT_EQ(t.nExponent, 0);
    EXPECT_EQ(t.dStep, 0.20000000298023224);
    // Ten steps of 0.20000000298 make 2.0000000298, just past the end, so the last tick is the
    // ninth step at about 1.8.
    ASSERT_EQ(t.Count(), 10);
    EXPECT_EQ(t.adValues.front(), 0.0);
    EXPECT_NEAR(t.adValues.back(), 1.8, 1e-6);
    EXPECT_LT(t.adValues.back(), 2.0);
}

TEST(AxisScale, AHundredToAHundredAndOneLowersTheExponent)
{
    const AxisTicks t = ComputeAxisTicks(CAxisMap(0, 100, 100, 101), 10);
    EXPECT_EQ(t.nExponent, 0); // 1 and 1.01, then 10 and 10.1 are closer than 0.2
    EXPECT_EQ(t.dStep, double(0.1f));
    ASSERT_GE(t.Count(), 10);
    EXPECT_NEAR(t.adValues.front(), 100.0, 1e-5);
    // The mantissas 1 and 2 are already 1 apart, well over 0.2, so the exponent is not lowered.
    const AxisTicks big = ComputeAxisTicks(CAxisMap(0, 100, 100, 200), 10);
    EXPECT_EQ(big.nExponent, 2);
}

TEST(AxisScale, TenDownToZeroWalksDownwards)
{
    const AxisTicks t = ComputeAxisTicks(CAxisMap(0, 100, 10, 0), 5);
    EXPECT_EQ(t.nExponent, 1);
    ASSERT_GE(t.Count(), 2);
    // The candidate nearest 10 inside the span: 1.0000000149 (five single-precision steps) lies above it, so 8.
    EXPECT_NEAR(t.adValues.front(), 8.0, 1e-6);
    // The map puts 10 at pixel 0 and 0 at pixel 100, so the values fall while the pixels rise.
    for (int i = 1; i < t.Count(); ++i) {
        EXPECT_LT(t.adValues[size_t(i)], t.adValues[size_t(i) - 1]);
        EXPECT_GT(t.adPixels[size_t(i)], t.adPixels[size_t(i) - 1]);
    }
    EXPECT_GE(t.Count(), 4);
    EXPECT_GE(t.adValues.back(), 0.0);
}

TEST(AxisScale, EqualEndsAndNoRoom)
{
    // Equal ends have no span to divide: the result is the value itself as often as ticks were
    // asked for, with a step of 0. The unwidened map has no slope, so the tick checked stands at
    // the first pixel.
    const AxisTicks same = ComputeAxisTicks(CAxisMap(0, 100, 5, 5), 4);
    EXPECT_EQ(same.dStep, 0.0);
    ASSERT_EQ(same.Count(), 4);
    EXPECT_EQ(same.adValues[3], 5.0);
    ASSERT_EQ(same.adPixels.size(), 4u);
    EXPECT_EQ(same.adPixels[3], 0.0);
    // Shown as 4 to 6: ticks at finite pixels across the axis.
    const AxisTicks shown = ComputeAxisTicks(ShownAxisMap(0, 100, 5, 5), 10);
    ASSERT_GT(shown.Count(), 2);
    for (double p : shown.adPixels) {
        EXPECT_TRUE(std::isfinite(p));
        EXPECT_GE(p, 0.0);
        EXPECT_LE(p, 100.0);
    }
    // No tick fits: a span below the step.
    EXPECT_EQ(ComputeAxisTicks(CAxisMap(0, 100, 0, 2.5), 1).Count(), 0); // step 5
    // A span of exactly one step has a tick at each end.
    const AxisTicks one = ComputeAxisTicks(CAxisMap(20, 120, 0, 5), 1);
    EXPECT_EQ(one.dStep, 5.0);
    EXPECT_EQ(one.adValues, (std::vector<double>{0.0, 5.0}));
    EXPECT_EQ(one.adPixels, (std::vector<double>{20.0, 120.0}));
    // A span that a step cannot walk in doubles ends all the same.
    const AxisTicks huge = ComputeAxisTicks(CAxisMap(0, 100, 1e15, 1e15 + 1), 10);
    EXPECT_LE(huge.Count(), 1000);
}

TEST(AxisScale, TheExponentStopsFallingAtAMantissaOfAHundredAndANegativeCountIsNone)
{
    // 99.9 to 100: at e = 0 the mantissa 100 is not below 100, so e stays there although they are close.
    EXPECT_EQ(ComputeAxisTicks(CAxisMap(0, 100, 99.9, 100), 10).nExponent, 0);
    // Compared with a count of 0 rather than with fixed numbers: a negative count is treated the
    // same way.
    const AxisTicks none = ComputeAxisTicks(CAxisMap(0, 100, 0, 10), -5);
    const AxisTicks zero = ComputeAxisTicks(CAxisMap(0, 100, 0, 10), 0);
    EXPECT_EQ(none.dStep, zero.dStep);
    EXPECT_EQ(none.Count(), zero.Count());
    // The step multiplied by 10^1 is the distance in axis units, so these ticks lie 10 apart.
    EXPECT_EQ(ComputeAxisTicks(CAxisMap(0, 100, 0, 10), 1).dStep, 1.0); // in mantissa units (e = 1)
}

// Builds ticks from their values alone. The pixels are zeros, there only to keep both lists
// equally long, and dStep is not set, so this suits functions that judge by the values and the
// exponent.
AxisTicks TicksOf(int exponent, std::vector<double> values)
{
    AxisTicks t;
    t.nExponent = exponent;
    t.adValues = std::move(values);
    t.adPixels.assign(t.adValues.size(), 0.0);
    return t;
}

// The labels show values in the axis unit up to ten million either way, mantissas beyond; the title carries the
// exponent only then.
TEST(AxisScale, RulerLabelsReadInTheAxisUnitUpToTenMillion)
{
    // The limit of 1e7 itself still reads in the axis unit. Above it the value is divided by 10 to
    // the exponent: 2e7 with exponent 7 reads 2, and the sign is kept.
    EXPECT_EQ(RulerLabelValue(40.0, 1), 40.0);
    EXPECT_EQ(RulerLabelValue(1e7, 7), 1e7);
    EXPECT_EQ(RulerLabelValue(-1e7, 7), -1e7);
    EXPECT_EQ(RulerLabelValue(2e7, 7), 2.0);
    EXPECT_EQ(RulerLabelValue(-3e7, 7), -3.0);
    EXPECT_FALSE(RulerTitleCarriesExponent(TicksOf(1, {0, 10, 20})));
    // The largest magnitude among the ticks decides, with the same limit as the labels. Title and
    // labels have to agree, or a label of 2 would stand for 2e7 with no exponent shown.
    EXPECT_FALSE(RulerTitleCarriesExponent(TicksOf(7, {0, 1e7})));
    EXPECT_FALSE(RulerTitleCarriesExponent(TicksOf(7, {0, -1e7})));
    EXPECT_TRUE(RulerTitleCarriesExponent(TicksOf(7, {0, 2e7})));
    EXPECT_TRUE(RulerTitleCarriesExponent(TicksOf(7, {0, -2e7})));
    EXPECT_FALSE(RulerTitleCarriesExponent(TicksOf(0, {0, 2e7}))); // exponent 0: nothing to carry
    EXPECT_FALSE(RulerTitleCarriesExponent(TicksOf(7, {})));
}

TEST(AxisScale, RulerLabelDigitsFollowTheStep)
{
    // The digits are as many as it takes to tell neighbouring ticks apart: 0.05 needs two, 0.0002
    // needs four. They are never fewer than `least` and go no higher than nine. A tiny deviation
    // does not add digits, so 0.1f and 0.09999995 count as 0.1. Beyond ten million the mantissas
    // count: 1e8 and 1.5e8 read 1 and 1.5, one digit. With one tick or equal ticks there is no
    // step, and `least` remains.
    const struct {
        const char *what;
        AxisTicks ticks;
        int least, digits;
    } cases[] = {
        {"half seconds", TicksOf(1, {0, 0.5}), 1, 1},
        {"whole seconds", TicksOf(1, {0, 2}), 1, 1},
        {"single-precision tenths", TicksOf(0, {0, double(0.1f)}), 1, 1},
        {"single-precision fiftieths", TicksOf(-1, {0, double(0.2f) * 0.1}), 1, 2},
        {"twentieths", TicksOf(-1, {0, 0.05}), 1, 2},
        {"a step of one and a half tenths", TicksOf(0, {0, 0.15}), 1, 2},
        {"a tenth less half a millionth of it", TicksOf(0, {0, 0.09999995}), 1, 1},
        {"ten-thousandths", TicksOf(-3, {0.0002, 0.0004}), 1, 4},
        {"at most nine", TicksOf(-12, {0, 1e-12}), 1, 9},
        {"mantissas beyond ten million", TicksOf(8, {1e8, 1.5e8}), 1, 1},
        {"one tick", TicksOf(0, {0.05}), 1, 1},
        {"no tick", TicksOf(0, {}), 2, 2},
        {"equal ticks", TicksOf(0, {5, 5}), 1, 1},
        {"more than asked for", TicksOf(0, {0, 1}), 2, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RulerLabelDigits(c.ticks, c.least), c.digits) << c.what;
}

TEST(AxisScale, RulerTickCountRoundsUp)
{
    // (116 - 16) / 25 is exactly 4; one pixel more makes 4.04 and gives 5. No length gives 0, and
    // so does a spacing of 0, by which nothing can be divided.
    EXPECT_EQ(RulerTickCount(116, 16, 25), 4);
    EXPECT_EQ(RulerTickCount(117, 16, 25), 5);
    EXPECT_EQ(RulerTickCount(16, 16, 25), 0);
    EXPECT_EQ(RulerTickCount(100, 16, 0), 0);
}

} // namespace
