// The graph's curves, points, extents, codes, formats and zoom history, without windows: a recording frame stands
// in for the frame that passes the codes on to the plot panel and the point list bar.
#include "stats/GraphModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One Notify call. The record is copied, so it can be read after the call that passed it has
// returned.
struct Sent {
    int code;
    GraphNotifyRecord record;
};

// Keeps the notifications in the order they were sent and answers questions about range and view
// state with fixed values. Those differ from what a model without a frame answers (0 to 10 and
// 11), so a test can tell which of the two an answer came from.
class RecordingFrame : public IGraphFrameLink {
public:
    void Notify(int code, const GraphNotifyRecord &record) override { sent.push_back({code, record}); }
    void GetRange(double *xMin, double *xMax, double *yMin, double *yMax) const override
    {
        *xMin = range[0];
        *xMax = range[1];
        *yMin = range[2];
        *yMax = range[3];
    }
    uint32_t GetViewState() const override { return viewState; }
    void ShowPointListBar(bool show) override { bar.push_back(show); }

    std::vector<Sent> sent;
    std::vector<bool> bar;
    // In the order xMin, xMax, yMin, yMax, like the arguments of GetRange.
    double range[4] = {1, 2, 3, 4};
    uint32_t viewState = 6;
};

// The x values in storage order, which shows in one comparison both the sorting and the number of
// points.
std::vector<double> Xs(const CGraphProps &c)
{
    std::vector<double> out;
    for (int i = 0; i < c.GetSize(); ++i)
        out.push_back(c.GetPoint(i).x);
    return out;
}

TEST(GraphModel, ThirtyTwoCurvesAndARemovedCurvesSlotIsTakenAgain)
{
    CGraphModel g(32);
    // An empty model hands out its slots from 0 upwards, and the returned number is the slot.
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(g.AddGraph(ColorRef(i), QStringLiteral("c%1").arg(i)), i);
    EXPECT_EQ(g.AddGraph(0, QStringLiteral("too many")), -1);
    EXPECT_EQ(g.GetGraphCount(), 32);
    // Returns the slot it freed, or -1 where there was no curve, so removing the same slot twice
    // is harmless. The other curves do not move up, which keeps the numbers held by callers valid.
    EXPECT_EQ(g.RemoveGraph(5), 5);
    EXPECT_EQ(g.GetGraph(5), nullptr);
    EXPECT_EQ(g.GetGraph(6)->GetTitle(), QStringLiteral("c6")); // the later curves keep their numbers
    EXPECT_EQ(g.GetGraphCount(), 31);
    EXPECT_EQ(g.RemoveGraph(5), -1);
    EXPECT_EQ(g.RemoveGraph(32), -1);
    EXPECT_EQ(g.RemoveGraph(-1), -1);
    // The new curve goes into the freed slot, so a number kept from before the removal now names
    // another curve.
    EXPECT_EQ(g.AddGraph(0, QStringLiteral("again")), 5);
    EXPECT_EQ(g.GetGraph(-1), nullptr);
    EXPECT_EQ(g.GetGraph(32), nullptr);
    // The walk over the used slots skips free ones.
    g.RemoveGraph(0);
    g.RemoveGraph(2);
    // Starts at an arbitrary number to show that GetFirstGraph does not depend on what pos holds.
    int pos = 99;
    std::vector<int> seen;
    // pos serves as the cursor and is at the same time the slot of the curve just returned. With
    // slots 0 and 2 empty the walk gives 1, 3, 4 and so on, 30 curves in all, and leaves pos at
    // -1. An empty graph ends the same way at once.
    for (CGraphProps *c = g.GetFirstGraph(&pos); c != nullptr; c = g.GetNextGraph(&pos))
        seen.push_back(pos);
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen[1], 3);
    EXPECT_EQ(pos, -1);
    CGraphModel empty(4);
    EXPECT_EQ(empty.GetFirstGraph(&pos), nullptr);
    EXPECT_EQ(pos, -1);
    // Read through a const graph the curves are the same, slot 0 included.
    const CGraphModel &read = g;
    EXPECT_EQ(read.GetGraph(1), g.GetGraph(1));
    EXPECT_EQ(read.GetGraph(5), g.GetGraph(5));
    EXPECT_EQ(read.GetGraph(0), nullptr); // removed above
    CGraphModel one(1);
    one.AddGraph(0, QStringLiteral("only"));
    EXPECT_NE(static_cast<const CGraphModel &>(one).GetGraph(0), nullptr);
    EXPECT_EQ(static_cast<const CGraphModel &>(one).GetGraph(1), nullptr);
    // No slots: no curve.
    CGraphModel none(0);
    EXPECT_EQ(none.AddGraph(0, QStringLiteral("x")), -1);
    // A negative size acts like 0: the model can be built but takes no curve.
    CGraphModel negative(-3);
    EXPECT_EQ(negative.AddGraph(0, QStringLiteral("x")), -1);
}

TEST(GraphModel, SortedCurvesOrderReplaceOrInsertEqualX)
{
    for (const bool equalX : {false, true}) {
        CGraphModel g;
        // The last three arguments are redraw, sorted and whether equal x values are kept side by
        // side.
        const int c = g.AddGraph(0, QStringLiteral("a"), 1, 1, equalX ? 1 : 0);
        g.AddPoint(c, 1, 10);
        g.AddPoint(c, 3, 30);
        g.AddPoint(c, 2, 20);
        EXPECT_EQ(Xs(*g.GetGraph(c)), (std::vector<double>{1, 2, 3}));
        // A second point at x = 2 either goes in before the older one, making four points, or
        // replaces it, leaving three.
        g.AddPoint(c, 2, 25);
        // The reference stays usable through the AddPoint calls below, as these change the points
        // inside the curve and not the curve object.
        const CGraphProps &p = *g.GetGraph(c);
        if (equalX) {
            ASSERT_EQ(p.GetSize(), 4);
            EXPECT_EQ(p.GetPoint(1).y, 25.0); // before the older (2, 20)
            EXPECT_EQ(p.GetPoint(2).y, 20.0);
        } else {
            ASSERT_EQ(p.GetSize(), 3);
            EXPECT_EQ(p.GetPoint(1).y, 25.0);
            EXPECT_EQ(p.YMin(), 10.0);
        }
        // A repeated x at the end (two samples at one time) is no later point: replaced, or put before the older.
        const int before = p.GetSize();
        g.AddPoint(c, 3, 5);
        if (equalX) {
            ASSERT_EQ(p.GetSize(), before + 1);
            EXPECT_EQ(Xs(p), (std::vector<double>{1, 2, 2, 3, 3}));
            EXPECT_EQ(p.GetPoint(before - 1).y, 5.0);
            EXPECT_EQ(p.GetPoint(before).y, 30.0);
            EXPECT_EQ(p.YMax(), 30.0);
        } else {
            ASSERT_EQ(p.GetSize(), before);
            EXPECT_EQ(Xs(p), (std::vector<double>{1, 2, 3}));
            EXPECT_EQ(p.GetPoint(before - 1).y, 5.0);
            EXPECT_EQ(p.YMax(), 25.0); // the replaced 30 left the extents
        }
        // An x before every other goes first, once.
        const int now = p.GetSize();
        // Goes in front even though the curve already ends at 3, so a late sample still finds its
        // place.
        g.AddPoint(c, 0, 7);
        ASSERT_EQ(p.GetSize(), now + 1);
        EXPECT_EQ(p.GetPoint(0).x, 0.0);
        EXPECT_EQ(p.GetPoint(1).x, 1.0);
    }
    // Unsorted curves keep the order of adding; an equal x never replaces.
    CGraphModel g;
    const int c = g.AddGraph(0, QStringLiteral("u"), 1, 0, 0);
    g.AddPoint(c, 3, 1);
    g.AddPoint(c, 1, 1);
    g.AddPoint(c, 3, 2);
    EXPECT_EQ(Xs(*g.GetGraph(c)), (std::vector<double>{3, 1, 3}));
}

TEST(GraphModel, ReplacingAPointOfEqualXDropsItsValuesFromTheExtents)
{
    CGraphModel g;
    const int c = g.AddGraph(0, QStringLiteral("a"));
    g.AddPoint(c, 1, 10);
    g.AddPoint(c, 2, 99);
    g.AddPoint(c, 3, 30);
    // Replaces (2, 99), which held the largest y. Merely widening the extents with the new point
    // would leave the maximum at 99; the remaining values give 30.
    g.AddPoint(c, 2, 20);
    EXPECT_EQ(g.GetGraph(c)->YMax(), 30.0);
}

TEST(GraphModel, EditMovesTheMiddlePointAndReturnsItsNewIndex)
{
    CGraphModel g;
    const int c = g.AddGraph(0, QStringLiteral("a"));
    for (double x : {1.0, 2.0, 3.0, 4.0})
        g.AddPoint(c, x, x * 10);
    // The point at x = 2 becomes 3.5, leaves index 1 and is sorted in between 3 and 4, at index 2.
    // Callers that go on working with the point have to use the returned index. The y values are
    // then 10, 30, 7 and 40.
    EXPECT_EQ(g.EditPoint(c, 1, 3.5, 7), 2);
    EXPECT_EQ(Xs(*g.GetGraph(c)), (std::vector<double>{1, 3, 3.5, 4}));
    EXPECT_EQ(g.GetGraph(c)->YMin(), 7.0);
    EXPECT_EQ(g.GetGraph(c)->YMax(), 40.0);
    // Index 4 is one past the last point. A bad index and a missing curve both give -1.
    EXPECT_EQ(g.EditPoint(c, 4, 1, 1), -1);
    EXPECT_EQ(g.EditPoint(c, -1, 1, 1), -1);
    EXPECT_EQ(g.EditPoint(7, 0, 1, 1), -1);
    // An unsorted curve keeps the point at its index, its old values leave the extents.
    const int u = g.AddGraph(0, QStringLiteral("u"), 1, 0);
    g.AddPoint(u, 5, 50);
    g.AddPoint(u, 1, 10);
    // The changed point (5, 50) was the maximum of both axes, so XMax and YMax have to be found
    // again from (9, 20) and (1, 10).
    EXPECT_EQ(g.EditPoint(u, 0, 9, 20), 0);
    EXPECT_EQ(Xs(*g.GetGraph(u)), (std::vector<double>{9, 1}));
    EXPECT_EQ(g.GetGraph(u)->XMax(), 9.0);
    EXPECT_EQ(g.GetGraph(u)->YMax(), 20.0);
}

TEST(GraphModel, InsertingAtAnIndex)
{
    CGraphModel g;
    const int u = g.AddGraph(0, QStringLiteral("u"), 1, 0);
    g.AddPoint(u, 1, 1);
    g.AddPoint(u, 2, 2);
    // The fourth argument is redraw, the fifth the index to insert at. The index is returned even
    // when nothing was inserted, as the calls below show, so the size and not the result tells
    // whether the point went in.
    EXPECT_EQ(g.AddPoint(u, 9, 90, 1, 1), 1); // the index argument comes back
    EXPECT_EQ(Xs(*g.GetGraph(u)), (std::vector<double>{1, 9, 2}));
    EXPECT_EQ(g.GetGraph(u)->XMax(), 9.0);
    EXPECT_EQ(g.AddPoint(u, 7, 7, 1, 3), 3); // at the size: appended
    EXPECT_EQ(g.GetGraph(u)->GetSize(), 4);
    EXPECT_EQ(g.AddPoint(u, 7, 7, 1, 5), 5); // beyond the size: nothing
    EXPECT_EQ(g.AddPoint(u, 7, 7, 1, -2), -2);
    EXPECT_EQ(g.GetGraph(u)->GetSize(), 4);
    // A missing curve is the case that gives -1.
    EXPECT_EQ(g.AddPoint(u + 1, 7, 7), -1);
    // A sorted curve sorts an inserted point.
    const int s = g.AddGraph(0, QStringLiteral("s"));
    g.AddPoint(s, 1, 1);
    g.AddPoint(s, 3, 3);
    // Asks for index 0, but x = 2 belongs between 1 and 3: on a sorted curve the order wins over
    // the requested index.
    g.AddPoint(s, 2, 2, 1, 0);
    EXPECT_EQ(Xs(*g.GetGraph(s)), (std::vector<double>{1, 2, 3}));
}

TEST(GraphModel, ExtentsAfterRemovingAndClearing)
{
    CGraphModel g;
    const int c = g.AddGraph(0, QStringLiteral("a"));
    g.AddPoint(c, 1, 5);
    g.AddPoint(c, 2, -3);
    g.AddPoint(c, 4, 9);
    const CGraphProps &p = *g.GetGraph(c);
    EXPECT_EQ(p.XMax(), 4.0);
    // (4, 9) held both maxima, which fall back to 2 and 5, while the minima of the other two
    // points stay.
    EXPECT_EQ(g.RemovePoint(c, 2), 2);
    EXPECT_EQ(p.XMax(), 2.0);
    EXPECT_EQ(p.YMax(), 5.0);
    EXPECT_EQ(p.XMin(), 1.0);
    EXPECT_EQ(p.YMin(), -3.0);
    g.RemovePoint(c, 0);
    EXPECT_EQ(p.XMin(), 2.0);
    EXPECT_EQ(p.YMax(), -3.0);
    // Like an insertion, a removal gives back the index it was passed even if there is no such
    // point; only a missing curve gives -1.
    EXPECT_EQ(g.RemovePoint(c, 5), 5); // no such point: nothing removed
    EXPECT_EQ(p.GetSize(), 1);
    EXPECT_EQ(g.RemovePoint(c + 3, 0), -1);
    g.AddPoint(c, 8, 8);
    // Empties the curve but keeps the curve object, so p can still be read, and the extents go
    // back to zeros.
    g.ClearGraph(c);
    EXPECT_EQ(p.GetSize(), 0);
    EXPECT_EQ(p.XMin(), 0.0);
    EXPECT_EQ(p.XMax(), 0.0);
    EXPECT_EQ(p.YMin(), 0.0);
    EXPECT_EQ(p.YMax(), 0.0);
}

TEST(GraphModel, ExtentsWhenTheRemovedPointHeldOnlyAnXEdgeOrWasTheLast)
{
    // One removal per row, with the points in the order they are added and the extents expected
    // afterwards.
    struct Case {
        const char *what;
        bool sorted;
        std::vector<GraphPoint> points;
        int remove;
        double xMin, xMax, yMin, yMax;
    };
    // On a sorted curve the x edges are the first and last point; on an unsorted one they can
    // stand anywhere. Taking 5 out of 5, 1, 3 has to find 3 as the new maximum, not the last one
    // added by position. Removing an x edge whose y lies inside must leave the y extents alone,
    // and the last removal leaves zeros.
    const Case cases[] = {
        {"sorted: the oldest, y inside", true, {{1, 5}, {2, -3}, {4, 9}, {5, 0}}, 0, 2, 5, -3, 9},
        {"sorted: the newest, y inside", true, {{1, 5}, {2, -3}, {4, 9}, {5, 0}}, 3, 1, 4, -3, 9},
        {"unsorted: the x-maximum first", false, {{5, 1}, {1, 0}, {3, 2}}, 0, 1, 3, 0, 2},
        {"unsorted: the x-minimum in the middle", false, {{5, 1}, {1, 0.5}, {3, 2}, {4, 0}}, 1, 3, 5, 0, 2},
        {"the last point", true, {{7, 8}}, 0, 0, 0, 0, 0},
        {"a middle point inside every edge", true, {{1, 0}, {2, 5}, {3, 10}}, 1, 1, 3, 0, 10},
    };
    for (const Case &c : cases) {
        CGraphModel g;
        const int k = g.AddGraph(0, QStringLiteral("a"), 1, c.sorted ? 1 : 0);
        for (const GraphPoint &p : c.points)
            g.AddPoint(k, p.x, p.y);
        g.RemovePoint(k, c.remove);
        const CGraphProps &p = *g.GetGraph(k);
        EXPECT_EQ(p.XMin(), c.xMin) << c.what;
        EXPECT_EQ(p.XMax(), c.xMax) << c.what;
        EXPECT_EQ(p.YMin(), c.yMin) << c.what;
        EXPECT_EQ(p.YMax(), c.yMax) << c.what;
    }
}

TEST(GraphModel, DataExtentsSkipHiddenAndEmptyCurves)
{
    CGraphModel g;
    // Filled with -7, which no point here has, so that an output written in spite of a result of 0
    // would show.
    double box[4] = {-7, -7, -7, -7};
    EXPECT_EQ(g.GetDataExtents(&box[0], &box[1], &box[2], &box[3]), 0);
    const int a = g.AddGraph(0, QStringLiteral("a"));
    const int b = g.AddGraph(0, QStringLiteral("b"));
    const int hidden = g.AddGraph(0, QStringLiteral("hidden"));
    g.AddGraph(0, QStringLiteral("empty"));
    g.AddPoint(hidden, -100, 100);
    // At this moment the only curve with a point is hidden, so there is still nothing to measure
    // and the result stays 0.
    g.GetGraph(hidden)->SetVisible(0);
    EXPECT_EQ(g.GetDataExtents(&box[0], &box[1], &box[2], &box[3]), 0);
    EXPECT_EQ(box[0], -7.0); // untouched
    g.AddPoint(a, 1, 5);
    g.AddPoint(a, 2, 6);
    g.AddPoint(b, 3, -1);
    // Curve a spans x 1 to 2 and y 5 to 6, b is the single point (3, -1), and together they give 1
    // to 3 and -1 to 6. The empty curve must be skipped, because its zero extents would pull the x
    // minimum down to 0.
    ASSERT_EQ(g.GetDataExtents(&box[0], &box[1], &box[2], &box[3]), 1);
    EXPECT_EQ(box[0], 1.0);
    EXPECT_EQ(box[1], 3.0);
    EXPECT_EQ(box[2], -1.0);
    EXPECT_EQ(box[3], 6.0);
    // The first curve's box is taken as it is, then widened.
    g.RemovePoint(b, 0);
    ASSERT_EQ(g.GetDataExtents(&box[0], &box[1], &box[2], &box[3]), 1);
    EXPECT_EQ(box[0], 1.0);
    EXPECT_EQ(box[1], 2.0);
    EXPECT_EQ(box[2], 5.0);
}

TEST(GraphModel, EachOperationSendsItsCodeAndRecord)
{
    RecordingFrame frame;
    CGraphModel g;
    g.SetFrameLink(&frame);
    // One operation with the codes it must send, in order. The three numbers are what the first
    // record must carry; they are compared only for the codes that use them.
    struct Case {
        const char *what;
        std::function<void()> act;
        std::vector<int> codes;
        int curve, point, redraw;
    };
    // Set by the first case and captured by reference, so the cases build on one another and must
    // keep their order. After the three additions the curve holds x = 1, 3, 5; the edit makes it
    // 3, 5, 9, and the removal 3, 9.
    int c = -1;
    const Case cases[] = {
        {"curve added", [&] { c = g.AddGraph(0, QStringLiteral("a"), 0); }, {4}, 0, 0, 0},
        {"point added", [&] { g.AddPoint(c, 5, 5, 1); }, {1}, 0, 0, 1},
        {"point added before", [&] { g.AddPoint(c, 1, 1, 0); }, {1}, 0, 0, 0},
        {"point added between", [&] { g.AddPoint(c, 3, 3, 1); }, {1}, 0, 1, 1},
        {"point inserted out of range", [&] { g.AddPoint(c, 3, 3, 1, 9); }, {}, 0, 0, 0},
        {"point edited", [&] { g.EditPoint(c, 0, 9, 9, 1); }, {3}, 0, 0, 1},
        {"bad point edited", [&] { g.EditPoint(c, 7, 9, 9, 0); }, {3}, 0, 7, 0},
        {"point removed", [&] { g.RemovePoint(c, 1, 0); }, {2}, 0, 1, 0},
        {"bad point removed", [&] { g.RemovePoint(c, 40, 1); }, {2}, 0, 40, 1},
        {"curve cleared", [&] { g.ClearGraph(c, 1); }, {6}, 0, 0, 1},
        {"all cleared", [&] { g.ClearGraph(-1, 0); }, {6}, -1, 0, 0},
        {"curve removed", [&] { g.RemoveGraph(c, 1); }, {5}, 0, 0, 1},
        {"missing curve: add point", [&] { g.AddPoint(3, 1, 1); }, {}, 0, 0, 0},
        {"missing curve: edit", [&] { g.EditPoint(3, 0, 1, 1); }, {}, 0, 0, 0},
        {"missing curve: remove point", [&] { g.RemovePoint(3, 0); }, {}, 0, 0, 0},
        {"missing curve: clear", [&] { g.ClearGraph(3); }, {}, 0, 0, 0},
        {"missing curve: remove", [&] { g.RemoveGraph(3); }, {}, 0, 0, 0},
        {"frame option", [&] { g.SetFrameOption(9); }, {10}, 0, 0, 0},
        {"show parts 1|2|4|8", [&] { g.ShowFrameParts(15); }, {12, 11}, 0, 0, 0},
        {"follow only", [&] { g.ShowFrameParts(8); }, {11}, 0, 0, 0},
    };
    // A bad point index on an existing curve is still announced, with the index as passed, whereas
    // a missing curve or an insertion out of range sends nothing. For a point added, the record
    // names the index where it landed, 1 for the x = 3 between 1 and 5.
    for (const Case &k : cases) {
        frame.sent.clear();
        k.act();
        ASSERT_EQ(frame.sent.size(), k.codes.size()) << k.what;
        for (size_t i = 0; i < k.codes.size(); ++i) {
            EXPECT_EQ(frame.sent[i].code, k.codes[i]) << k.what;
            EXPECT_EQ(frame.sent[i].record.pGraph, &g) << k.what;
        }
        // Codes up to 6 are about curves and carry the curve and redraw; only 1 to 3 are about a
        // single point, so the point is compared just for those.
        if (!k.codes.empty() && k.codes[0] <= 6) {
            EXPECT_EQ(frame.sent[0].record.nCurve, k.curve) << k.what;
            if (k.codes[0] <= 3) {
                EXPECT_EQ(frame.sent[0].record.nPoint, k.point) << k.what;
            }
            EXPECT_EQ(frame.sent[0].record.bRedraw, k.redraw) << k.what;
        }
    }
    // The first call included the point list bar among the parts and the second did not, so it was
    // shown once and hidden once.
    EXPECT_EQ(frame.bar, (std::vector<bool>{true, false}));
    frame.sent.clear();
    // The option goes through as it is, negative numbers included.
    g.SetFrameOption(-1);
    EXPECT_EQ(frame.sent.at(0).record.nValue, -1);
}

TEST(GraphModel, RangeViewStateAndAxisCodes)
{
    RecordingFrame frame;
    CGraphModel g;
    // Without a frame: nothing sent, the start range and view state read back.
    double r[4] = {};
    // Without a frame the new range is not kept for later: the read below gives the start range of
    // 0 to 10 on both axes, and the view state stays 11.
    g.SetAxisRange(5, 6, 7, 8);
    g.UpdateView(3);
    g.GetAxisRange(&r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[1], 10.0);
    EXPECT_EQ(r[2], 0.0);
    EXPECT_EQ(r[3], 10.0);
    EXPECT_EQ(g.GetViewState(), 11u);
    g.SetFrameLink(&frame);
    g.SetAxisRange(5, 6, 7, 8, 0);
    ASSERT_EQ(frame.sent.size(), 1u);
    // This refers into frame.sent, so it may be read only until the next notification, which can
    // move the vector's elements. The checks on it therefore all stand before UpdateView.
    const GraphNotifyRecord &set = frame.sent[0].record;
    EXPECT_EQ(frame.sent[0].code, 8);
    EXPECT_EQ(set.adRange[0], 5.0);
    EXPECT_EQ(set.adRange[1], 6.0);
    EXPECT_EQ(set.adRange[2], 7.0);
    EXPECT_EQ(set.adRange[3], 8.0);
    EXPECT_EQ(set.nViewState, 6u); // the panel's current one
    EXPECT_EQ(set.bRedraw, 0);
    // SetAxisRange and UpdateView send the same code with a full record. Each fills in the half it
    // was not given from the frame: the first takes the view state, this one the range. Otherwise
    // a change of view would also reset the range.
    g.UpdateView(19, 1);
    ASSERT_EQ(frame.sent.size(), 2u);
    const GraphNotifyRecord &view = frame.sent[1].record;
    EXPECT_EQ(frame.sent[1].code, 8);
    EXPECT_EQ(view.adRange[0], 1.0); // the range the panel holds
    EXPECT_EQ(view.adRange[3], 4.0);
    EXPECT_EQ(view.nViewState, 19u);
    EXPECT_EQ(view.bRedraw, 1);
    g.GetAxisRange(&r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ(r[2], 3.0);
    EXPECT_EQ(g.GetViewState(), 6u);
    // Axis 1 is passed on as 1 and any other number tried here as 0, so 7 changes the same axis as
    // 0.
    for (const int axis : {0, 1, 7}) {
        frame.sent.clear();
        g.SetAxisProperties(QStringLiteral("T"), QStringLiteral("U"), 2, axis, axis == 1 ? 1 : 0);
        ASSERT_EQ(frame.sent.size(), 1u);
        EXPECT_EQ(frame.sent[0].code, 9);
        EXPECT_EQ(frame.sent[0].record.nAxis, axis == 1 ? 1 : 0);
        EXPECT_EQ(frame.sent[0].record.bRedraw, axis == 1 ? 1 : 0);
    }
}

TEST(GraphModel, AxisFormats)
{
    CGraphModel g;
    g.SetAxisProperties(QStringLiteral("Average Bus Load"), QStringLiteral("ABL (%)"), 2, 0);
    g.SetAxisProperties(QStringLiteral("Time"), QStringLiteral("Sec"), 4, 1);
    struct Case {
        int axis, format;
        double value;
        const char *want;
    };
    // Format 0 is the number alone, 1 adds the unit, 2 puts the title in front as well, and the
    // others tried give an empty text. -1.005 reads -1.00 because the nearest double is slightly
    // closer to -1 than to -1.01.
    const Case cases[] = {
        {0, 1, 45, "45.00 ABL (%)"},
        {0, 0, 45, "45.00"},
        {0, 2, -1.005, "Average Bus Load: -1.00 ABL (%)"},
        {0, 3, 45, ""},
        {0, -1, 45, ""},
        {1, 1, 2.5, "2.5000 Sec"},
        {7, 1, 45, "45.00 ABL (%)"}, // any other number is Y
    };
    for (const Case &c : cases) {
        // Starts with a text so that an unknown format has to empty it rather than leave it alone.
        QString out = QStringLiteral("old");
        g.FormatAxisValue(c.value, c.axis, c.format, &out);
        EXPECT_EQ(out, QString::fromLatin1(c.want)) << c.axis << " " << c.format;
    }
    EXPECT_EQ(g.GetAxis(1).Format(1), QStringLiteral("%0.4f Sec"));
    EXPECT_EQ(g.GetAxis(1).Format(0), QStringLiteral("%0.4f"));
    EXPECT_EQ(g.GetAxis(1).Format(2), QStringLiteral("Time: %0.4f Sec"));
    EXPECT_EQ(g.GetAxis(1).Caption(), QStringLiteral("Time, Sec"));
    // A unit with printf directives is printed as written.
    g.SetAxisProperties(QStringLiteral("%s"), QStringLiteral("%n%d"), 1, 1);
    QString out;
    // The title and the unit must not pass through a printf format: %n and %s would then ask for
    // arguments that are not there.
    g.FormatAxisValue(3, 1, 2, &out);
    EXPECT_EQ(out, QStringLiteral("%s: 3.0 %n%d"));
    // The defaults: precision 3, empty title and unit.
    CGraphAxisProps fresh;
    EXPECT_EQ(fresh.Precision(), 3);
    // The blank between number and unit stays even when the unit is empty.
    EXPECT_EQ(fresh.FormatValue(1, 1), QStringLiteral("1.000 "));
}

TEST(GraphModel, TheZoomHistoryGoesBackToTheRangeBeforeTheOneShown)
{
    CGraphModel g;
    double r[4] = {-1, -1, -1, -1};
    // With nothing saved the result is 0 and the outputs keep their -1, so a caller has to test
    // the result before using the range.
    EXPECT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 0);
    EXPECT_EQ(r[0], -1.0);
    g.SaveZoom(1, 2, 3, 4); // A
    // The newest entry is the range on screen, so going back takes two entries. The refused call
    // leaves A in the history, as the restore after B returns it.
    EXPECT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 0); // A is shown: nothing before it
    g.SaveZoom(5, 6, 7, 8); // B
    // Drops B and gives back A, which then counts as the one shown, so the next call finds nothing
    // before it.
    ASSERT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 1);
    EXPECT_EQ(r[0], 1.0);
    EXPECT_EQ(r[1], 2.0);
    EXPECT_EQ(r[2], 3.0);
    EXPECT_EQ(r[3], 4.0);
    EXPECT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 0);
    g.ClearZoomHistory();
    EXPECT_EQ(g.ZoomDepth(), 0u);
    // An empty history that was popped does not come back with a stale entry.
    g.SaveZoom(9, 9, 9, 9);
    EXPECT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 0);
}

TEST(GraphModel, TheZoomHistoryKeepsTheNewest200Ranges)
{
    CGraphModel g;
    // The 201st range pushes out the oldest, leaving 2 to 201.
    for (int i = 1; i <= 201; ++i)
        g.SaveZoom(i, i, i, i);
    EXPECT_EQ(g.ZoomDepth(), 200u);
    double r[4] = {};
    // 201 is the range shown, so going back starts at 200 and reaches 2 after 199 steps. The
    // oldest entry kept is the last that can be restored.
    for (int i = 200; i >= 2; --i) {
        ASSERT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 1) << i;
        EXPECT_EQ(r[0], double(i));
    }
    EXPECT_EQ(g.RestoreZoom(&r[0], &r[1], &r[2], &r[3]), 0);
}

TEST(GraphProps, ColourPenAndAssignedProperties)
{
    // The colour number holds red in its lowest byte and blue in its highest, the reverse of the
    // usual RGB notation: 0x0000FF is red and 0xFF0000 is blue.
    CGraphProps a(0x0000FF, QStringLiteral("a"));
    EXPECT_EQ(a.Pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(a.Brush().color(), QColor(255, 0, 0));
    // The pen must follow the colour; one made once and kept would still draw in red.
    a.SetColor(0x00FF00);
    EXPECT_EQ(a.Pen().color(), QColor(0, 255, 0));
    EXPECT_EQ(a.GetSlotIndex(), -1);
    EXPECT_TRUE(a.IsVisible());
    CGraphProps b(0xFF0000, QStringLiteral("b"), true, false, false);
    EXPECT_EQ(b.Pen().color(), QColor(0, 0, 255)); // a fresh one in its colour
    b.AddPoint(1, 1, true);
    b.SetVisible(0);
    b.SetSlotIndex(4);
    a.AddPoint(5, 5, true);
    // Takes over colour, title, visibility, slot number and the ownership flag, and leaves the
    // points alone: a keeps its (5, 5) and does not get b's (1, 1).
    a.AssignProperties(b);
    EXPECT_EQ(a.GetColor(), 0xFF0000u);
    EXPECT_EQ(a.GetTitle(), QStringLiteral("b"));
    EXPECT_FALSE(a.IsVisible());
    EXPECT_EQ(a.GetSlotIndex(), 4);
    EXPECT_FALSE(a.OwnsDrawingObjects());
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a.GetPoint(0).x, 5.0); // the points stay
}

} // namespace
