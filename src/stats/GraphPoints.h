#pragma once
// The points of one graph curve and how a redraw reduces them to pixel columns.
//
// A curve keeps its points in a ring: appending and removing the oldest point cost O(1) however many points the
// curve holds, so a curve at its point limit (one point in, the oldest out, every step) stays cheap. While the
// points' times never fall (every append at or after the last time) the visible part is found by binary search;
// otherwise it is scanned. The reduction keeps, for every pixel column, the lowest and highest value and the first
// and last one in point order, so a line drawn through them loses no point: a single-sample spike among a million
// points still reaches its column.
#include <cstddef>
#include <cstdint>
#include <vector>

struct GraphPoint {
    double x = 0.0;
    double y = 0.0;
};

class GraphPointRing {
public:
    size_t Size() const { return m_nCount; }
    bool Empty() const { return m_nCount == 0; }
    // Point i, 0 the oldest.
    const GraphPoint &At(size_t i) const { return m_aPoints[(m_nHead + i) % m_aPoints.size()]; }
    // True while no point's time is below the time of the point before it.
    bool TimesNeverFall() const { return m_bOrdered; }

    void Append(const GraphPoint &p);
    // Inserts before point i (i >= Size() appends).
    void Insert(size_t i, const GraphPoint &p);
    // Removes point i; nothing when there is none.
    void Remove(size_t i);
    void Clear();

    // The first point whose time is not below x (Size() when none); by binary search while the times never
    // fall, else by a scan from the start (the first such point in point order).
    size_t LowerBound(double x) const;
    // Points from..from+count-1 as at most two runs in memory, in point order (the second run empty when the
    // points do not wrap around the end of the storage).
    void Runs(size_t from, size_t count, const GraphPoint **first, size_t *firstCount, const GraphPoint **second,
              size_t *secondCount) const;

private:
    void Grow();

    std::vector<GraphPoint> m_aPoints;
    size_t m_nHead = 0;
    size_t m_nCount = 0;
    bool m_bOrdered = true;
};

// One pixel column of a reduced curve.
struct GraphColumn {
    double dMin = 0.0;
    double dMax = 0.0;
    double dFirst = 0.0; // value of the column's first point in point order
    double dLast = 0.0;  // and of its last
    double dX = 0.0;     // the point's time, in the two columns outside the range
    bool bUsed = false;
};

// The reduction of one curve over the time range [xMin, xMax] onto `width` columns. Column 0 and column width+1
// hold the nearest point before and after the range (when there is one), so that the line enters and leaves the
// plot; columns 1..width are the visible ones.
struct GraphColumns {
    std::vector<GraphColumn> aColumns;
    // The points looked at (for the cost of a redraw).
    size_t nVisited = 0;
};

// Reduces the ring's points; width must be at least 1 and xMax above xMin (else nothing is used).
void ReduceToColumns(const GraphPointRing &ring, double xMin, double xMax, int width, GraphColumns *out);
