// The bit-timing search without its window: the rows found per clock and card, their order and limit, and the
// rules of the dialog's two number boxes.
#include "channels/BitTimingSearch.h"

#include "TestMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Pair = std::pair<uint32_t, uint32_t>;

// Runs the search on a table with one slot more than the limit and returns the n rows found. The
// spare slot holds a marker that has to survive. Pairs compare BTR0 first and BTR1 second, which
// is the order the tests expect of the rows.
std::vector<Pair> Search(double clock, bool typed, double kbps, double tolerance)
{
    BtrPair rows[kMaxBtrPairs + 1];
    rows[kMaxBtrPairs] = BtrPair{0xDEAD, 0xBEEF}; // nothing is written past the table
    const int n = SearchBtrPairs(clock, typed, kbps, tolerance, rows);
    EXPECT_EQ(rows[kMaxBtrPairs].nBtr0, 0xDEADu);
    std::vector<Pair> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(rows[i].nBtr0, rows[i].nBtr1);
    return out;
}

// The rate a row gives, as the search rates it.
double RateOf(const Pair &p, double clock, bool typed)
{
    // BTR0 holds the prescaler in its low six bits and SJW in the top two, BTR1 holds TSEG1 in the
    // low four and TSEG2 in the next three. The sampling bit is left out, as it does not change
    // the rate. For 01/14 at 16 MHz this is 16000000 / (2 x 2 x 8) = 500000 bit/s.
    return clock / GetBitTimeDivisor(p.first & 63, p.first >> 6, p.second & 15, (p.second >> 4) & 7, typed);
}

} // namespace

TEST(BitTimingSearchTest, RowsByRateClockAndCard)
{
    // The clock is in Hz, the rate and the tolerance in kbit/s. The last pair is not looked at
    // when no rows are expected.
    struct Case {
        const char *what;
        double clock;
        bool typed;
        double kbps, tolerance;
        size_t rows;
        std::vector<Pair> first;
        Pair last;
    };
    // The 80 rows are 20 segment and prescaler choices (ten without the sampling bit, ten with it)
    // times four SJW values. For 33.333 the divisor 480 has 304 matches, so the limit of 300 drops
    // four. The list still ends with E7/92, the highest match, which means that the limit acts
    // before the sorting.
    const Case cases[] = {
        {"16 MHz 500",
         16e6,
         false,
         500,
         0.1,
         80,
         {{0x00, 0x1C}, {0x00, 0x2B}, {0x00, 0x3A}, {0x00, 0x49}, {0x00, 0x58}, {0x00, 0x67}, {0x00, 0x76},
          {0x00, 0x9C}, {0x00, 0xAB}, {0x00, 0xBA}, {0x00, 0xC9}, {0x00, 0xD8}, {0x00, 0xE7}, {0x00, 0xF6},
          {0x01, 0x14}, {0x01, 0x23}, {0x01, 0x32}, {0x01, 0x94}, {0x01, 0xA3}, {0x01, 0xB2}, {0x40, 0x1C}},
         {0xC1, 0xB2}},
        {"16 MHz 1000 exactly",
         16e6,
         false,
         1000,
         0,
         24,
         {{0x00, 0x14}, {0x00, 0x23}, {0x00, 0x32}, {0x00, 0x94}},
         {0xC0, 0xB2}},
        {"16 MHz 33.333 cut at 300",
         16e6,
         false,
         33.333,
         0.1,
         300,
         {{0x09, 0x6F}, {0x09, 0x7E}, {0x09, 0xEF}, {0x09, 0xFE}},
         {0xE7, 0x92}},
        {"typed-rate card 500", 24e6, true, 500, 0.1, 160, {{0x01, 0x6F}, {0x01, 0x7E}}, {0xC7, 0x92}},
        {"ZNA adapter 500", 24e6, false, 500, 0.1, 104, {{0x00, 0x6F}, {0x00, 0x7E}}, {0xC3, 0x92}},
        {"no match", 16e6, false, 1, 0.1, 0, {}, {0, 0}},
        // 16 MHz / (2 x 65 x 25): a prescaler of 64 would reach it, but the prescaler field ends at 63.
        {"just below the slowest rate", 16e6, false, 4.923, 0.01, 0, {}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Pair> got = Search(c.clock, c.typed, c.kbps, c.tolerance);
        // The comparisons below index into the list, so a wrong count has to end the test here.
        ASSERT_EQ(got.size(), c.rows);
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(got[i], c.first[i]) << i;
        // back() on an empty vector is undefined, and two of the cases expect no rows.
        if (c.rows > 0) {
            EXPECT_EQ(got.back(), c.last);
        }
        for (size_t i = 0; i < got.size(); ++i) {
            // The rate is in bit/s, hence the factor 1000. The small allowance is for rounding and
            // matters where the tolerance is 0.
            EXPECT_LE(std::fabs(RateOf(got[i], c.clock, c.typed) - c.kbps * 1000), c.tolerance * 1000 + 1e-6) << i;
            if (i > 0) {
                EXPECT_LT(got[i - 1], got[i]) << i; // sorted, no row twice
            }
        }
    }
}

TEST(BitTimingSearchTest, EveryMatchComesWithAndWithoutTheSamplingBit)
{
    // This rate has 80 rows, well below the limit. In a list that was cut, one row of a pair could
    // be gone.
    const std::vector<Pair> got = Search(16e6, false, 500, 0.1);
    for (const Pair &p : got) {
        // Flipping bit 7 checks both directions, from 1C to 9C and from 9C to 1C.
        const Pair twin{p.first, p.second ^ 0x80};
        EXPECT_NE(std::find(got.begin(), got.end(), twin), got.end()) << p.first << "/" << p.second;
    }
}

TEST(BitTimingSearchTest, DivisorAndClock)
{
    // The divisor is 2 x (prescaler + 1) x (TSEG1 + TSEG2 + 3), here 2 x 1 x 16. The largest
    // fields give 2 x 64 x 25 = 3200, and the typed-rate card drops the factor 2.
    EXPECT_DOUBLE_EQ(GetBitTimeDivisor(0, 0, 12, 1, false), 32.0);
    EXPECT_DOUBLE_EQ(GetBitTimeDivisor(0, 3, 12, 1, false), 32.0); // SJW does not enter
    EXPECT_DOUBLE_EQ(GetBitTimeDivisor(63, 0, 15, 7, false), 3200.0);
    EXPECT_DOUBLE_EQ(GetBitTimeDivisor(63, 0, 15, 7, true), 1600.0);
    // The clock depends on the device kind and on the typed-rate flag: kind 3 has 16 MHz, or 24
    // MHz with the flag, and kind 1 has 24 MHz without it.
    EXPECT_DOUBLE_EQ(BitTimingSearchClockHz(3, false), 16e6);
    EXPECT_DOUBLE_EQ(BitTimingSearchClockHz(3, true), 24e6);
    EXPECT_DOUBLE_EQ(BitTimingSearchClockHz(1, false), 24e6);
}

TEST(BitTimingSearchTest, NumberBoxRules)
{
    struct Case {
        const char *text;
        bool busRate;
        SearchEntryVerdict verdict;
    };
    // The maximum is compared with the digits before the point, so 1000.9 passes and 1001 does
    // not. Leading zeros do not count as size, and a number too long for 64 bits has to be above
    // the maximum and must not wrap round to a small one. The tolerance box has no maximum. Signs,
    // exponents and blanks are bad characters in both boxes.
    const Case cases[] = {
        {"", true, SearchEntryVerdict::Accepted},
        {"500", true, SearchEntryVerdict::Accepted},
        {"33.333", true, SearchEntryVerdict::Accepted},
        {".5", true, SearchEntryVerdict::Accepted},
        {"1000", true, SearchEntryVerdict::Accepted},
        {"1000.9", true, SearchEntryVerdict::Accepted},
        {"1001", true, SearchEntryVerdict::AboveMaximum},
        {"1200", true, SearchEntryVerdict::AboveMaximum},
        {"00001200", true, SearchEntryVerdict::AboveMaximum},
        {"99999999999999999999", true, SearchEntryVerdict::AboveMaximum},
        {"1200", false, SearchEntryVerdict::Accepted},
        {"abc", true, SearchEntryVerdict::BadCharacter},
        {"12.5.1", true, SearchEntryVerdict::BadCharacter},
        {"12.5.", false, SearchEntryVerdict::BadCharacter},
        {"-1", false, SearchEntryVerdict::BadCharacter},
        {"1e3", true, SearchEntryVerdict::BadCharacter},
        {"5 ", true, SearchEntryVerdict::BadCharacter},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckSearchEntry(QString::fromLatin1(c.text), c.busRate), c.verdict) << c.text << " " << c.busRate;
}

TEST(BitTimingSearchTest, NumbersReadAndShown)
{
    // Reading takes the number at the beginning of the text and stops at the first character that
    // does not fit, so 12.5x is 12.5 and a text without a number is 0. Showing drops trailing
    // zeros, which is why 500.000 comes back as 500 in the box.
    EXPECT_DOUBLE_EQ(ReadSearchNumber(QStringLiteral("500.000")), 500.0);
    EXPECT_DOUBLE_EQ(ReadSearchNumber(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(ReadSearchNumber(QString()), 0.0);
    EXPECT_DOUBLE_EQ(ReadSearchNumber(QStringLiteral("12.5x")), 12.5);
    EXPECT_EQ(SearchNumberText(500.0), QStringLiteral("500"));
    EXPECT_EQ(SearchNumberText(33.333), QStringLiteral("33.333"));
    EXPECT_EQ(SearchNumberText(0.1), QStringLiteral("0.1"));
}
