// The interpretation list without windows: value texts and their reading in both bases, the exact range of
// every length up to 80 bits, the row limit, the proposals of the next value and the missing-input text.
#include "database/InterpretationList.h"

#include "TestMain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<InterpretationRow> RowsOf(std::initializer_list<double> values)
{
    std::vector<InterpretationRow> rows;
    for (double v : values)
        rows.push_back({v, QStringLiteral("t")});
    return rows;
}

TEST(InterpretationList, ValueTextsInEachBaseAndCase)
{
    const struct {
        double value;
        bool hex, upper;
        const char *text;
    } cases[] = {
        {0, true, true, "0"},
        {31, true, true, "1F"},
        {31, true, false, "1f"},
        {31.9, true, true, "1F"},
        {31, false, true, "31"},
        {255, true, false, "ff"},
        {-2, true, true, "-2"},
        {18446744073709549568.0, true, true, "FFFFFFFFFFFFF800"},   // the largest double below 2^64
        {18446744073709551616.0, true, true, "10000000000000000"},  // 2^64
        {std::ldexp(1.0, 79) * 3 / 2, true, true, "C0000000000000000000"}, // 2^79 + 2^78
        {std::ldexp(1.0, 67) + std::ldexp(1.0, 15), true, false, "80000000000008000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InterpretationValueText(c.value, c.hex, c.upper), QLatin1String(c.text));
    }
}

TEST(InterpretationList, TypedValuesAreReadWhole)
{
    const struct {
        const char *text;
        bool hex, ok;
        double value;
    } cases[] = {
        {"1f", true, true, 31},
        {"1F", true, true, 31},
        {"0", true, true, 0},
        {"FFFFFFFFFFFFFFFF", true, true, 18446744073709551615.0},
        {"10000000000000000", true, false, 0}, // 17 digits
        {"", true, false, 0},
        {"1g", true, false, 0},
        {"-1", true, false, 0},
        {"1 2", true, false, 0},
        {"19", false, true, 19},
        {"1f", false, false, 0},
        {"1\xb2", true, false, 0}, // "1²": a character outside ASCII
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        double v = -7;
        EXPECT_EQ(ReadInterpretationValue(QLatin1String(c.text), c.hex, &v), c.ok);
        if (c.ok)
            EXPECT_EQ(v, c.value);
        else
            EXPECT_EQ(v, -7);
    }
}

TEST(InterpretationList, OnlyValuesTheValueColumnHoldsWholeAreStoredExactly)
{
    const struct {
        const char *text;
        bool hex, exact;
    } cases[] = {
        {"1F", true, true},
        {"0", true, true},
        {"20000000000000", true, true},    // 2^53
        {"20000000000001", true, false},   // 2^53 + 1
        {"20000000000002", true, true},    // 2^53 + 2
        {"FFFFFFFFFFFFF800", true, true},  // the largest double below 2^64
        {"FFFFFFFFFFFFFBFF", true, false}, // between two doubles
        {"FFFFFFFFFFFFFFFE", true, false},
        {"FFFFFFFFFFFFFFFF", true, false}, // would be 2^64
        {"8000000000000000", true, true},
        {"9007199254740993", false, false},
        {"9007199254740992", false, true},
        {"", true, false},
        {"1g", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InterpretationValueStoredExactly(QLatin1String(c.text), c.hex), c.exact);
    }
    EXPECT_EQ(InexactInterpretationValueText(QStringLiteral(" FFFFFFFFFFFFFFFF ")),
              QStringLiteral("The value FFFFFFFFFFFFFFFF cannot be stored exactly: the database keeps the 53 leading "
                             "bits of a value and zeros below them."));
}

TEST(InterpretationList, TheRangeIsExactForEveryLength)
{
    const struct {
        const char *text;
        int bits;
        bool in;
    } cases[] = {
        {"3", 2, true},
        {"4", 2, false},
        {"0", 0, true}, // a list of no bits holds 0 alone
        {"1", 0, false},
        {"0", 1, true},
        {"1", 1, true},
        {"2", 1, false},
        {"FF", 8, true},
        {"100", 8, false},
        {"1FFFFFFFFFFFFF", 53, true},
        {"20000000000000", 53, false},
        {"3FFFFFFFFFFFFF", 54, true}, // 2^54 - 1: no longer a double, still exact
        {"40000000000000", 54, false},
        {"7FFFFFFFFFFFFFFF", 63, true},
        {"8000000000000000", 63, false},
        {"FFFFFFFFFFFFFFFF", 64, true},
        {"FFFFFFFFFFFFFFFF", 72, true},
        {"FFFFFFFFFFFFFFFF", 80, true},
        {"zz", 80, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " of " + std::to_string(c.bits));
        EXPECT_EQ(InterpretationValueInRange(QLatin1String(c.text), true, c.bits), c.in);
    }
}

TEST(InterpretationList, TheLargestValueAndTheRowLimit)
{
    const struct {
        int bits;
        const char *text;
        double max;
    } cases[] = {
        {1, "1", 1}, {2, "3", 3}, {8, "FF", 255}, {9, "1FF", 511}, {32, "FFFFFFFF", 4294967295.0},
        {64, "FFFFFFFFFFFFFFFF", std::ldexp(1.0, 64)}, {80, "FFFFFFFFFFFFFFFFFFFF", std::ldexp(1.0, 80)},
        {0, "0", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(InterpretationMaxValueText(c.bits), QLatin1String(c.text));
        EXPECT_EQ(InterpretationMaxValue(c.bits), c.max);
    }
    EXPECT_FALSE(InterpretationListFull(3, 2));
    EXPECT_TRUE(InterpretationListFull(4, 2));
    EXPECT_TRUE(InterpretationListFull(5, 2));
    EXPECT_FALSE(InterpretationListFull(511, 9));
    EXPECT_TRUE(InterpretationListFull(512, 9));
    EXPECT_FALSE(InterpretationListFull(2147483647, 64));
    EXPECT_FALSE(InterpretationListFull(2147483647, 80));
}

TEST(InterpretationList, TheNextValueProposed)
{
    const struct {
        const char *name;
        std::vector<InterpretationRow> rows;
        int bits;
        double start;
        double next;
        bool maxUsed;
    } opening[] = {
        {"largest shown", RowsOf({0, 5, 2}), 8, 0, 5, false},
        {"kept when larger", RowsOf({0, 1}), 8, 7, 7, false},
        {"full list", RowsOf({0, 1, 2, 3}), 2, 0, 3, true},
        {"full after all", RowsOf({3, 2, 1, 0}), 2, 9, 3, true},
        {"empty", RowsOf({}), 8, 0, 0, false},
        {"no bits: one row fills it", RowsOf({5}), -1, 0, 0, true},
    };
    for (const auto &c : opening) {
        SCOPED_TRACE(c.name);
        double next = c.start;
        bool maxUsed = false;
        InitNextValue(c.rows, c.bits, &next, &maxUsed);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(maxUsed, c.maxUsed);
    }
    const struct {
        const char *name;
        std::vector<InterpretationRow> rows;
        bool maxUsed;
        double start;
        double next;
    } advance[] = {
        {"one more", RowsOf({0, 1, 2}), false, 3, 4},
        {"first gap", RowsOf({0, 1, 3}), true, 4, 2},
        {"gap at 0", RowsOf({1, 3}), true, 4, 0},
        {"no gap", RowsOf({0, 1, 2, 3}), true, 3, 3},
    };
    for (const auto &c : advance) {
        SCOPED_TRACE(c.name);
        double next = c.start;
        AdvanceNextValue(c.rows, c.maxUsed, &next);
        EXPECT_EQ(next, c.next);
    }
}

TEST(InterpretationList, TheMissingInputNamesWhatIsMissing)
{
    EXPECT_EQ(MissingInterpretationInputText(true, true),
              "Please fill the value of the signal and the interpretation description for the signal");
    EXPECT_EQ(MissingInterpretationInputText(true, false), "Please fill the value of the signal");
    EXPECT_EQ(MissingInterpretationInputText(false, true),
              "Please fill the interpretation description for the signal");
}

} // namespace
