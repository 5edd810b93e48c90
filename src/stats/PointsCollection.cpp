#include "stats/PointsCollection.h"

void CPointsCollection::Widen(double x, double y)
{
    if (m_points.Empty()) {
        m_dXMin = m_dXMax = x;
        m_dYMin = m_dYMax = y;
        return;
    }
    if (x > m_dXMax)
        m_dXMax = x;
    if (x < m_dXMin)
        m_dXMin = x;
    if (y > m_dYMax)
        m_dYMax = y;
    if (y < m_dYMin)
        m_dYMin = y;
}

int CPointsCollection::AddPoint(double x, double y, bool recompute)
{
    Widen(x, y);
    const size_t size = m_points.Size();
    if (!m_bSorted || size == 0) {
        m_points.Append({x, y});
        return int(size);
    }
    if (x < m_points.At(0).x) {
        m_points.Insert(0, {x, y});
        return 0;
    }
    if (x > m_points.At(size - 1).x) {
        m_points.Append({x, y});
        return int(size);
    }
    // The first point whose x is not below the new one's (a search, as the curve is ordered).
    const size_t at = m_points.LowerBound(x);
    if (at < size && m_points.At(at).x == x && !m_bEqualX) {
        m_points.Remove(at);
        m_points.Insert(at, {x, y});
        if (recompute)
            RecomputeExtents();
        return int(at);
    }
    m_points.Insert(at, {x, y});
    return int(at);
}

int CPointsCollection::InsertPoint(int index, double x, double y, bool recompute)
{
    if (index < 0 || index > GetSize())
        return -1;
    if (index == GetSize() || m_bSorted)
        return AddPoint(x, y, recompute);
    m_points.Insert(size_t(index), {x, y});
    if (recompute)
        RecomputeExtents();
    return index;
}

int CPointsCollection::EditPoint(int index, double x, double y)
{
    if (index < 0 || index >= GetSize())
        return -1;
    m_points.Remove(size_t(index));
    if (!m_bSorted)
        return InsertPoint(index, x, y, true);
    // The extents follow the remaining points first, so the old point's values leave them.
    RecomputeExtents();
    return AddPoint(x, y, true);
}

void CPointsCollection::RemovePoint(int index, bool recompute)
{
    if (index < 0 || index >= GetSize())
        return;
    const GraphPoint p = m_points.At(size_t(index));
    m_points.Remove(size_t(index));
    if (!recompute)
        return;
    if (m_points.Empty()) {
        RecomputeExtents();
        return;
    }
    // A point inside the extents on every side leaves them as they are; only one on an edge needs the walk. A
    // sorted curve's x extents are its end points, so the oldest point leaving costs a walk only when it held the
    // lowest or highest value.
    const bool onY = p.y == m_dYMin || p.y == m_dYMax || p.y != p.y;
    const bool onX = p.x == m_dXMin || p.x == m_dXMax || p.x != p.x;
    if (onY || (onX && !(m_bSorted && m_points.TimesNeverFall()))) {
        RecomputeExtents();
        return;
    }
    if (onX) {
        m_dXMin = m_points.At(0).x;
        m_dXMax = m_points.At(m_points.Size() - 1).x;
    }
}

void CPointsCollection::RemoveAll()
{
    m_points.Clear();
    m_dXMin = m_dXMax = m_dYMin = m_dYMax = 0.0;
}

void CPointsCollection::RecomputeExtents()
{
    const size_t n = m_points.Size();
    if (n == 0) {
        m_dXMin = m_dXMax = m_dYMin = m_dYMax = 0.0;
        return;
    }
    const GraphPoint &first = m_points.At(0);
    double xMin = first.x, xMax = first.x, yMin = first.y, yMax = first.y;
    for (size_t i = 1; i < n; ++i) {
        const GraphPoint &p = m_points.At(i);
        xMin = p.x < xMin ? p.x : xMin;
        xMax = p.x > xMax ? p.x : xMax;
        yMin = p.y < yMin ? p.y : yMin;
        yMax = p.y > yMax ? p.y : yMax;
    }
    m_dXMin = xMin;
    m_dXMax = xMax;
    m_dYMin = yMin;
    m_dYMax = yMax;
}
