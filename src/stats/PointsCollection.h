#pragma once
// The points of one curve with their extents and the ordering rules: a sorted curve keeps its points ordered by
// x; a point whose x equals an existing point's x then stands before it (equal-x set) or replaces it (clear).
//
// The points live in a GraphPointRing, so removing the oldest point and appending stay O(1); an insert in the
// middle moves the later points.
#include "stats/GraphPoints.h"

class CPointsCollection {
public:
    CPointsCollection(bool sorted, bool equalX) : m_bSorted(sorted), m_bEqualX(equalX) {}

    // Adds the point by the ordering rules; returns the index at which it stands. Replacing a point of equal x
    // recomputes the extents when `recompute` is set.
    int AddPoint(double x, double y, bool recompute);
    // Inserts at index: -1 for an index below 0 or above the size; the size itself, or any index of a sorted
    // curve, goes through AddPoint; an unsorted curve takes it at the index and recomputes the extents only when
    // asked. Returns the index where the point stands.
    int InsertPoint(int index, double x, double y, bool recompute);
    // Replaces point index (a sorted curve may move it); returns its new index, -1 for an index outside.
    int EditPoint(int index, double x, double y);
    // Removes point index when there is one; recomputes the extents when asked.
    void RemovePoint(int index, bool recompute);
    void RemoveAll();
    void RecomputeExtents();

    int GetSize() const { return int(m_points.Size()); }
    const GraphPoint &GetPoint(int index) const { return m_points.At(size_t(index)); }
    const GraphPointRing &Points() const { return m_points; }

    double XMin() const { return m_dXMin; }
    double XMax() const { return m_dXMax; }
    double YMin() const { return m_dYMin; }
    double YMax() const { return m_dYMax; }
    bool IsSorted() const { return m_bSorted; }
    bool EqualXInserted() const { return m_bEqualX; }

private:
    void Widen(double x, double y);

    GraphPointRing m_points;
    double m_dXMax = 0.0;
    double m_dYMax = 0.0;
    double m_dXMin = 0.0;
    double m_dYMin = 0.0;
    bool m_bSorted;
    bool m_bEqualX;
};
