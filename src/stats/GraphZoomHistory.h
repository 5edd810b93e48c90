#pragma once
// The zoom history of a graph: the ranges shown one after the other, the newest on top. The top entry is the
// range shown now, so going back returns the entry below it. It keeps the newest 200 ranges: a push onto a full
// history drops the oldest.
#include <array>
#include <deque>

class CGraphZoomHistory {
public:
    static constexpr int kCapacity = 200;
    using Range = std::array<double, 4>; // x-minimum, x-maximum, y-minimum, y-maximum

    void Push(const Range &r);
    // The entry below the top, which then becomes the top; false (nothing changed) with fewer than two entries.
    bool Pop(Range *r);
    void Clear() { m_aRanges.clear(); }
    int Depth() const { return int(m_aRanges.size()); }

private:
    std::deque<Range> m_aRanges;
};
