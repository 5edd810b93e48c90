#pragma once
// How a graph's changes reach its windows: every operation that changes the curves, the range, the axes or the
// options hands a code and a record to the graph's frame, which passes them synchronously to the plot panel and
// then to the point list bar, so that when the operation returns both have reacted.
#include <cstdint>

class CGraphModel;

namespace graph_notify {

// The window message number the codes travel under.
constexpr int kMessage = 50000;

enum Code : int {
    kPointAdded = 1,
    kPointRemoved = 2,
    kPointChanged = 3,
    kCurveAdded = 4,
    kCurveRemoved = 5,
    kCurveCleared = 6,
    // 7 is never sent.
    kRangeSet = 8,
    kAxisSet = 9,
    kFrameOption = 10,
    kFollowCurves = 11,
    kStopFollowing = 12,
};

} // namespace graph_notify

// The record of a code. Codes 1 to 6 use the curve (-1 for all curves at 6), the point index (1 to 3) and the
// redraw flag; 8 the range, the view state and the flag; 9 the axis number (1 = X) and the flag; 10 to 12 the
// value alone.
struct GraphNotifyRecord {
    int nCurve = 0;
    int nPoint = 0;
    int bRedraw = 0;
    double adRange[4] = {}; // x-minimum, x-maximum, y-minimum, y-maximum
    uint32_t nViewState = 0;
    int nAxis = 0;
    intptr_t nValue = 0;
    CGraphModel *pGraph = nullptr;
};

class IGraphNotifyReceiver {
public:
    virtual ~IGraphNotifyReceiver() = default;
    virtual void OnGraphNotify(int code, const GraphNotifyRecord &record) = 0;
};

// What the graph needs of its frame: the passing on of the codes, the range and option word that the plot panel
// holds, and the point list bar shown or hidden.
class IGraphFrameLink {
public:
    virtual ~IGraphFrameLink() = default;
    virtual void Notify(int code, const GraphNotifyRecord &record) = 0;
    virtual void GetRange(double *xMin, double *xMax, double *yMin, double *yMax) const = 0;
    virtual uint32_t GetViewState() const = 0;
    virtual void ShowPointListBar(bool show) = 0;
};
