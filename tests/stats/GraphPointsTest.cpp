// The points of a graph curve: the ring, the search for the visible part and the reduction to pixel columns.
#include "stats/GraphPoints.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads through At(), so the result is in curve order whatever slot the oldest point occupies in
// the storage.
std::vector<double> Times(const GraphPointRing &r)
{
    std::vector<double> out;
    for (size_t i = 0; i < r.Size(); ++i)
        out.push_back(r.At(i).x);
    return out;
}

TEST(GraphPointRing, TheOldestLeavesInConstantTimeAndTheRingWrapsAndGrows)
{
    GraphPointRing r;
    for (int i = 0; i < 16; ++i)
        r.Append({double(i), 0.0});
    // Remove the oldest and append past the end of the storage: the ring wraps without moving the points.
    for (int i = 16; i < 40; ++i) {
        r.Remove(0);
        r.Append({double(i), double(i)});
    }
    // Each of the 24 rounds drops one point and adds one, so the count stays 16: times 0 to 23 are
    // gone, 24 is the oldest and 39 the newest.
    ASSERT_EQ(r.Size(), 16u);
    EXPECT_EQ(r.At(0).x, 24.0);
    EXPECT_EQ(r.At(15).x, 39.0);
    EXPECT_EQ(r.At(15).y, 39.0);
    // Growing while wrapped keeps the order.
    for (int i = 40; i < 100; ++i)
        r.Append({double(i), 0.0});
    // 16 points plus 60 appended make 76, from time 24 at index 0 to time 99 at index 75. A growth
    // that copied the storage without unwrapping it would break this run.
    ASSERT_EQ(r.Size(), 76u);
    for (size_t i = 0; i < r.Size(); ++i)
        ASSERT_EQ(r.At(i).x, double(24 + i)) << i;
    EXPECT_TRUE(r.TimesNeverFall());
}

TEST(GraphPointRing, InsertRemoveAndTheOrderFlag)
{
    struct Case {
        const char *what;
        std::vector<double> appended;
        // May lie beyond the size: 9 on a curve of two points and 99 on one of three both append.
        size_t insertAt;
        double inserted;
        std::vector<double> after;
        bool ordered;
    };
    const Case cases[] = {
        {"insert in order", {1, 2, 4}, 2, 3, {1, 2, 3, 4}, true},
        {"insert out of order", {1, 2, 4}, 1, 5, {1, 5, 2, 4}, false},
        {"insert past the end appends", {1, 2}, 9, 3, {1, 2, 3}, true},
        {"falling append", {1, 3, 2}, 99, 4, {1, 3, 2, 4}, false},
        {"equal times count as not falling", {1, 1, 1}, 0, 1, {1, 1, 1, 1}, true},
    };
    for (const Case &c : cases) {
        GraphPointRing r;
        for (double x : c.appended)
            r.Append({x, 0.0});
        r.Insert(c.insertAt, {c.inserted, 0.0});
        EXPECT_EQ(Times(r), c.after) << c.what;
        // In the falling append case the flag is already down before the insert. The 4 lands after
        // the 2 without a fall of its own, yet the flag must stay down because 3 still precedes 2.
        EXPECT_EQ(r.TimesNeverFall(), c.ordered) << c.what;
    }
    GraphPointRing r;
    for (double x : {1.0, 5.0, 2.0})
        r.Append({x, 0.0});
    r.Remove(1);
    EXPECT_EQ(Times(r), (std::vector<double>{1, 2}));
    r.Remove(7); // no such point
    EXPECT_EQ(r.Size(), 2u);
    r.Remove(0);
    r.Remove(0);
    EXPECT_TRUE(r.Empty());
    EXPECT_TRUE(r.TimesNeverFall()); // an emptied curve starts ordered again
}

TEST(GraphPointRing, LowerBoundBySearchAndByScan)
{
    GraphPointRing ordered;
    for (double x : {0.0, 0.5, 1.0, 1.0, 2.0, 3.5})
        ordered.Append({x, 0.0});
    GraphPointRing unordered;
    for (double x : {3.0, 0.0, 2.0, 1.0})
        unordered.Append({x, 0.0});
    // The unordered cases below test the scan only if the flag is down; with the flag up a binary
    // search would be allowed to answer.
    ASSERT_FALSE(unordered.TimesNeverFall());
    struct Case {
        const GraphPointRing *ring;
        double x;
        size_t want;
    };
    // The wanted index is the first point whose time is not below x, or the size if there is none.
    // In the ordered ring 1.0 gives 2, the first of two equal times, and 9.0 gives 6. In the
    // unordered ring 1.5 gives 0, because the 3.0 at the front already qualifies although 2.0 is
    // closer.
    const Case cases[] = {{&ordered, -1.0, 0},  {&ordered, 0.0, 0},   {&ordered, 0.7, 2},
                          {&ordered, 1.0, 2},   {&ordered, 3.5, 5},   {&ordered, 9.0, 6},
                          {&unordered, 0.0, 0}, {&unordered, 1.5, 0}, {&unordered, 3.5, 4}};
    for (const Case &c : cases)
        EXPECT_EQ(c.ring->LowerBound(c.x), c.want) << c.x;
}

TEST(GraphColumns, ASingleSpikeAmongAMillionPointsReachesItsColumn)
{
    GraphPointRing r;
    const int n = 1000000;
    for (int i = 0; i < n; ++i)
        r.Append({i * 0.001, i == 654321 ? 40.0 : 1.0});
    GraphColumns cols;
    ReduceToColumns(r, 0.0, 1000.0, 800, &cols);
    // 800 pixel columns plus one at each end for the neighbours outside the range, so pixel column
    // k sits at index k + 1.
    ASSERT_EQ(cols.aColumns.size(), 802u);
    EXPECT_EQ(cols.nVisited, size_t(n));
    // 654.321 / 1000 * 800 is 523.46, cut to pixel 523, which is index 524.
    const size_t spike = 1 + size_t(654.321 / 1000.0 * 800);
    EXPECT_EQ(cols.aColumns[spike].dMax, 40.0);
    EXPECT_EQ(cols.aColumns[spike].dMin, 1.0);
    for (size_t c = 1; c <= 800; ++c) {
        ASSERT_TRUE(cols.aColumns[c].bUsed) << c;
        if (c != spike) {
            ASSERT_EQ(cols.aColumns[c].dMax, 1.0) << c;
        }
    }
    // A tenth of the range: the search looks only at the points in it (and the column sums are the same).
    ReduceToColumns(r, 600.0, 700.0, 800, &cols);
    // 600 to 700 holds about 100000 points at steps of 0.001; the extra one leaves room for a
    // point on the upper bound.
    EXPECT_LE(cols.nVisited, size_t(n / 10 + 1));
    // Measured from the new left edge: 54.321 / 100 * 800 is 434.57, so the spike is now at index
    // 435.
    EXPECT_EQ(cols.aColumns[1 + size_t(54.321 / 100.0 * 800)].dMax, 40.0);
}

TEST(GraphColumns, NeighboursOutsideTheRangeAndFirstAndLastOfAColumn)
{
    struct Case {
        const char *what;
        std::vector<GraphPoint> points;
        double xMin, xMax;
        int width;
        // column index, min, max, first, last
        std::vector<std::vector<double>> used;
        // Whether the first and last columns, which stand for the points left and right of the
        // range, are filled.
        bool before, after;
    };
    // The range 10 to 20 over 10 pixels makes each column one unit wide: 10 to 10.4 fall in index
    // 1, 12 in index 3 and 19.99 in index 10. First and last follow the order in the ring, not
    // time, so the unordered 10.4 before 10 gives first 3 and last 1.
    const Case cases[] = {
        {"ordered: one column each side",
         {{0, 5}, {10, 1}, {10.2, 9}, {10.4, 3}, {30, 7}},
         10,
         20,
         10,
         {{1, 1, 9, 1, 3}},
         true,
         true},
        {"ordered: the lowest point last in its column",
         {{0, 5}, {10, 4}, {10.2, 9}, {10.4, 2}, {30, 7}},
         10,
         20,
         10,
         {{1, 2, 9, 4, 2}},
         true,
         true},
        {"unordered: nearest points on each side",
         {{25, 7}, {10.4, 3}, {0, 5}, {10, 1}, {22, 8}, {5, 6}},
         10,
         20,
         10,
         {{1, 1, 3, 3, 1}},
         true,
         true},
        {"unordered: the highest point last in its column",
         {{25, 7}, {10.4, 3}, {10, 8}, {5, 6}},
         10,
         20,
         10,
         {{1, 3, 8, 3, 8}},
         true,
         true},
        {"nothing before the first point",
         {{12, 2}, {19.99, 4}},
         10,
         20,
         10,
         {{3, 2, 2, 2, 2}, {10, 4, 4, 4, 4}},
         false,
         false},
        {"an empty range draws nothing", {{12, 2}}, 10, 10, 10, {}, false, false},
    };
    for (const Case &c : cases) {
        GraphPointRing r;
        for (const GraphPoint &p : c.points)
            r.Append(p);
        GraphColumns cols;
        ReduceToColumns(r, c.xMin, c.xMax, c.width, &cols);
        // A case with no used columns skips this loop, so the empty range never indexes a column
        // array that may be empty.
        for (const std::vector<double> &u : c.used) {
            const GraphColumn &col = cols.aColumns[size_t(u[0])];
            EXPECT_TRUE(col.bUsed) << c.what;
            EXPECT_EQ(col.dMin, u[1]) << c.what;
            EXPECT_EQ(col.dMax, u[2]) << c.what;
            EXPECT_EQ(col.dFirst, u[3]) << c.what;
            EXPECT_EQ(col.dLast, u[4]) << c.what;
        }
        // Counting the used columns catches one that was filled but is not listed in the case.
        int usedInside = 0;
        for (int k = 1; k <= c.width && size_t(k) < cols.aColumns.size(); ++k)
            usedInside += cols.aColumns[size_t(k)].bUsed ? 1 : 0;
        EXPECT_EQ(usedInside, int(c.used.size())) << c.what;
        EXPECT_EQ(!cols.aColumns.empty() && cols.aColumns.front().bUsed, c.before) << c.what;
        EXPECT_EQ(!cols.aColumns.empty() && cols.aColumns.back().bUsed, c.after) << c.what;
    }
    // The nearest neighbours carry their times.
    GraphPointRing r;
    // Of 0 and 5 on the left, 5 is nearer to the range; of 25 and 22 on the right, 22 is. Neither
    // is the first of its side in the ring, so taking the first one met would fail.
    for (const GraphPoint &p : std::vector<GraphPoint>{{25, 7}, {10.4, 3}, {0, 5}, {22, 8}, {5, 6}})
        r.Append(p);
    GraphColumns cols;
    ReduceToColumns(r, 10, 20, 10, &cols);
    EXPECT_EQ(cols.aColumns.front().dX, 5.0);
    EXPECT_EQ(cols.aColumns.front().dLast, 6.0);
    EXPECT_EQ(cols.aColumns.back().dX, 22.0);
}

} // namespace
