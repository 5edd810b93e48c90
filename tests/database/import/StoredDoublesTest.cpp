// The doubles of a scaled parameter as the database writers store them: the value its six-decimal text reads back.
#include "database/import/StoredDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace {

// The six-decimal text of the value read back, as the C library prints and reads it.
double ThroughText(double value)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.6f", value);
    return std::strtod(text, nullptr);
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(StoredDoubles, SixDecimalsIsTheValueItsSixDecimalTextReadsBack)
{
    const double cases[] = {
        0.0, -0.0, 1.0, -1.0, 255.0, 0.1, 0.01, 0.001, 0.05, 0.125, 1e-6, -1e-6, 4e-9, -4e-9, 1e-7,
        0.0000005,           // exactly half a millionth as text, below it as a double
        0.0000015, 2.0000025, -0.0000025, 1.2345675, 1.23456789, 0.3333333333, 2.0 / 3.0, -2.0 / 3.0,
        123456.789012345, 1125899906.8424999, 1125899906.842625, -1125899906.842625, // about 2^50 millionths
        1e10 + 0.0000005, 9007199254.740993, 1e15 + 0.3, 1e300, -1e300, 5e-324, std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(), 0.49999999999999994e-6, 0.50000000000000006e-6,
    };
    for (double v : cases) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(SameBits(SixDecimals(v), ThroughText(v))) << SixDecimals(v) << " vs " << ThroughText(v);
    }
    // Values near a half millionth, where the shortcut must not decide: each and its neighbours on both sides.
    for (long k = -2000; k <= 2000; ++k) {
        double v = (double(k) + 0.5) / 1e6;
        for (int step = 0; step < 3; ++step, v = std::nextafter(v, 1e9)) {
            SCOPED_TRACE(v);
            ASSERT_TRUE(SameBits(SixDecimals(v), ThroughText(v)));
        }
    }
    // Scale factors, offsets and limits as real files hold them, over many magnitudes.
    std::mt19937_64 random(134);
    for (int i = 0; i < 100000; ++i) {
        const int digits = int(random() % 10);
        const double magnitude = std::pow(10.0, double(int(random() % 22) - 10));
        const double v = std::round(double(random() % 2000001) - 1000000.0) / std::pow(10.0, digits) * magnitude;
        ASSERT_TRUE(SameBits(SixDecimals(v), ThroughText(v))) << v;
        const double raw = std::ldexp(double(random() >> 11), int(random() % 100) - 60);
        ASSERT_TRUE(SameBits(SixDecimals(raw), ThroughText(raw))) << raw;
    }
}

TEST(StoredDoubles, NotANumberAndInfinityReadBackAsTheirTexts)
{
    EXPECT_TRUE(std::isnan(SixDecimals(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(SixDecimals(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(SixDecimals(-std::numeric_limits<double>::infinity()), -std::numeric_limits<double>::infinity());
}

TEST(StoredDoubles, AResolutionKeepsItsValueWhereSixDecimalsWouldLoseIt)
{
    EXPECT_EQ(StoredResolution(1.23456789), ThroughText(1.23456789));
    EXPECT_EQ(StoredResolution(0.0000004), 0.0000004);
    EXPECT_EQ(StoredResolution(4e-9), 4e-9);
    EXPECT_EQ(StoredResolution(0.5), 0.5);
    EXPECT_EQ(StoredResolution(0.0), 0.0);
}

} // namespace
