/*
 * Stores graph points in a growing ring and reduces a stretch of them to one record per pixel
 * column. Index i counts from the oldest point and lies at slot (head + i) modulo the storage
 * size. An order flag falls with the first point whose x is below its predecessor's and comes back
 * only when the ring is empty; LowerBound relies on it for its binary search. ReduceToColumns uses
 * LowerBound and Runs when the times never fall, and otherwise scans every point.
 */
#include "stats/GraphPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>

void GraphPointRing::Grow()
{
    // Doubling keeps appends O(1) on average; the points are laid out again from the oldest.
    std::vector<GraphPoint> bigger(std::max<size_t>(16, m_aPoints.size() * 2));
    for (size_t i = 0; i < m_nCount; ++i)
        bigger[i] = At(i);
    m_aPoints.swap(bigger);
    // The oldest point now lies at slot 0. The head must not be reset before the copy, which still
    // reads the old layout.
    m_nHead = 0;
}

void GraphPointRing::Append(const GraphPoint &p)
{
    // Growing first also keeps the modulo below from dividing by zero while there is no storage
    // yet.
    if (m_nCount == m_aPoints.size())
        Grow();
    if (m_nCount > 0 && p.x < At(m_nCount - 1).x)
        m_bOrdered = false;
    // With 16 slots, head 14 and 3 points, the new one goes to 17 % 16, slot 1.
    m_aPoints[(m_nHead + m_nCount) % m_aPoints.size()] = p;
    ++m_nCount;
}

void GraphPointRing::Insert(size_t i, const GraphPoint &p)
{
    if (i >= m_nCount) {
        Append(p);
        return;
    }
    if (m_nCount == m_aPoints.size())
        Grow();
    // Checked before the shift, while index i still holds the point that will follow the new one.
    // Equal times keep the order.
    if ((i > 0 && p.x < At(i - 1).x) || p.x > At(i).x)
        m_bOrdered = false;
    const size_t n = m_aPoints.size();
    // Runs from the end backwards, so that each point is copied before its slot is overwritten.
    for (size_t k = m_nCount; k > i; --k)
        m_aPoints[(m_nHead + k) % n] = m_aPoints[(m_nHead + k - 1) % n];
    m_aPoints[(m_nHead + i) % n] = p;
    ++m_nCount;
}

void GraphPointRing::Remove(size_t i)
{
    if (i >= m_nCount)
        return;
    const size_t n = m_aPoints.size();
    if (i == 0) {
        m_nHead = (m_nHead + 1) % n; // the oldest point: O(1)
    } else {
        for (size_t k = i; k + 1 < m_nCount; ++k)
            m_aPoints[(m_nHead + k) % n] = m_aPoints[(m_nHead + k + 1) % n];
    }
    --m_nCount;
    // A removal does not test the order again: once lost, it returns only with an empty ring.
    if (m_nCount == 0) {
        m_nHead = 0;
        m_bOrdered = true;
    }
}

void GraphPointRing::Clear()
{
    // The storage is kept for the points to come.
    m_nHead = 0;
    m_nCount = 0;
    m_bOrdered = true;
}

size_t GraphPointRing::LowerBound(double x) const
{
    if (!m_bOrdered) {
        for (size_t i = 0; i < m_nCount; ++i)
            if (!(At(i).x < x))
                return i;
        return m_nCount;
    }
    // Points before lo are below x, and those from hi on are not. For times 1, 3, 3, 7 an x of 3
    // gives 1 and an x of 8 gives 4, the count.
    size_t lo = 0, hi = m_nCount;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (At(mid).x < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Gives the stretch as at most two blocks of memory, the second only when it wraps. The pointers
// lead into the storage, so they hold only until the ring next changes.
void GraphPointRing::Runs(size_t from, size_t count, const GraphPoint **first, size_t *firstCount,
                          const GraphPoint **second, size_t *secondCount) const
{
    *first = *second = nullptr;
    *firstCount = *secondCount = 0;
    if (from >= m_nCount || count == 0)
        return;
    count = std::min(count, m_nCount - from);
    const size_t n = m_aPoints.size();
    // With 16 slots, start 14 and count 5, the first run has 2 points and the second 3, from slot
    // 0.
    const size_t start = (m_nHead + from) % n;
    *first = m_aPoints.data() + start;
    *firstCount = std::min(count, n - start);
    if (*firstCount < count) {
        *second = m_aPoints.data();
        *secondCount = count - *firstCount;
    }
}

namespace {

void Take(GraphColumn &c, double y)
{
    if (!c.bUsed) {
        c.dMin = c.dMax = c.dFirst = c.dLast = y;
        c.bUsed = true;
        return;
    }
    c.dMin = std::min(c.dMin, y);
    c.dMax = std::max(c.dMax, y);
    c.dLast = y;
}

void TakeOutside(GraphColumn &c, const GraphPoint &p)
{
    // The time is kept as well, since a column outside the range does not tell it.
    Take(c, p.y);
    c.dX = p.x;
}

} // namespace

void ReduceToColumns(const GraphPointRing &ring, double xMin, double xMax, int width, GraphColumns *out)
{
    // Columns 1 to width are the pixels; the first and the last hold the nearest point on either
    // side, so that lines can run out of the plot.
    out->aColumns.assign(size_t(std::max(width, 0)) + 2, GraphColumn());
    out->nVisited = 0;
    // Written as a negation so that a NaN limit also ends here, with every column unused.
    if (width < 1 || !(xMax > xMin) || ring.Empty())
        return;
    const double scale = double(width) / (xMax - xMin);
    const auto columnOf = [&](double x) {
        // For 0 to 10 over 100 pixels, 2.57 gives 25 and so column 26. The time 10 gives 100,
        // which the clamp brings back to 99, column 100.
        const double c = std::floor((x - xMin) * scale);
        return 1 + size_t(std::clamp(c, 0.0, double(width - 1)));
    };
    const size_t n = ring.Size();
    if (ring.TimesNeverFall()) {
        const size_t lo = ring.LowerBound(xMin);
        // The points are walked in their runs in memory; the column moves on at its right edge, so a point costs
        // a comparison and its minimum and maximum.
        const GraphPoint *runs[2] = {};
        size_t counts[2] = {};
        ring.Runs(lo, n - lo, &runs[0], &counts[0], &runs[1], &counts[1]);
        const double step = (xMax - xMin) / double(width);
        // Column 0 with its edge at xMin stands for "none yet", so the first point looks up its
        // column.
        size_t column = 0;
        double edge = xMin; // right edge of the current column
        GraphColumn current;
        size_t visited = 0;
        bool past = false;
        for (int r = 0; r < 2 && !past; ++r) {
            const GraphPoint *p = runs[r];
            for (size_t k = 0; k < counts[r]; ++k, ++p) {
                if (p->x > xMax) {
                    past = true;
                    break;
                }
                if (!(p->x < edge) && column < size_t(width)) {
                    const size_t next = columnOf(p->x);
                    // Rounding can return the current column again; the point then stays in it and
                    // only the edge moves on.
                    if (next > column) {
                        if (current.bUsed)
                            out->aColumns[column] = current;
                        current = GraphColumn();
                        column = next;
                    }
                    // An edge that rounding put at or below this point's time moves past it.
                    edge = column < size_t(width)
                               ? std::max(xMin + double(column) * step,
                                          std::nextafter(p->x, std::numeric_limits<double>::infinity()))
                               : xMax;
                }
                ++visited;
                if (!current.bUsed) {
                    current.dMin = current.dMax = current.dFirst = current.dLast = p->y;
                    current.bUsed = true;
                    continue;
                }
                current.dMin = p->y < current.dMin ? p->y : current.dMin;
                current.dMax = p->y > current.dMax ? p->y : current.dMax;
                current.dLast = p->y;
            }
        }
        if (current.bUsed)
            out->aColumns[column] = current;
        out->nVisited = visited;
        // In order, the points in range follow each other from lo, so lo + visited is the first
        // one beyond xMax, or n if there is none.
        const size_t after = lo + visited;
        if (lo > 0)
            TakeOutside(out->aColumns.front(), ring.At(lo - 1));
        if (after < n)
            TakeOutside(out->aColumns.back(), ring.At(after));
        return;
    }
    // Times that fall somewhere: every point is looked at; the nearest point on each side of the range joins it.
    size_t before = n, after = n;
    for (size_t i = 0; i < n; ++i) {
        const GraphPoint &p = ring.At(i);
        if (p.x < xMin) {
            // The value n means none found yet. Among equal times the last point wins before the
            // range and the first one after it, the ones next to the range in drawing order.
            if (before == n || p.x >= ring.At(before).x)
                before = i;
        } else if (p.x > xMax) {
            if (after == n || p.x < ring.At(after).x)
                after = i;
        } else {
            Take(out->aColumns[columnOf(p.x)], p.y);
        }
    }
    out->nVisited = n;
    if (before < n)
        TakeOutside(out->aColumns.front(), ring.At(before));
    if (after < n)
        TakeOutside(out->aColumns.back(), ring.At(after));
}
