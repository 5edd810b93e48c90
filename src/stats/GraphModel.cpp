/*
 * Keeps the curves in a fixed table of slots and tells the frame of each change by a code and a
 * record. The table is changed before the code is sent, so a receiver that reads back through the
 * record's graph pointer finds the new state. The shown range and the view state are not stored
 * here: they are read from the frame, or taken from the start values while there is none.
 */
#include "stats/GraphModel.h"

#include <algorithm>

// A negative capacity becomes 0, and every AddGraph then returns -1. The slots are sized from
// m_nCapacity, which must therefore stay declared before them.
CGraphModel::CGraphModel(int capacity) : m_nCapacity(std::max(capacity, 0)), m_apSlots(size_t(m_nCapacity)) {}

CGraphModel::~CGraphModel() = default;

void CGraphModel::Send(int code, const GraphNotifyRecord &record)
{
    if (m_pFrameLink != nullptr)
        m_pFrameLink->Notify(code, record);
}

GraphNotifyRecord CGraphModel::Record(int curve, int point, int redraw)
{
    GraphNotifyRecord r;
    r.nCurve = curve;
    r.nPoint = point;
    r.bRedraw = redraw;
    r.pGraph = this;
    return r;
}

int CGraphModel::AddGraph(ColorRef colour, const QString &title, int redraw, int sorted, int equalX)
{
    // With slots 0, 1 and 2 used and 1 removed, the next curve becomes number 1 again, so a number
    // kept after a removal may come to mean another curve.
    for (int slot = 0; slot < m_nCapacity; ++slot) {
        if (m_apSlots[size_t(slot)])
            continue;
        m_apSlots[size_t(slot)] = std::make_unique<CGraphProps>(colour, title, sorted != 0, equalX != 0, true);
        ++m_nCount;
        Send(graph_notify::kCurveAdded, Record(slot, 0, redraw));
        return slot;
    }
    return -1;
}

int CGraphModel::RemoveGraph(int curve, int redraw)
{
    if (GetGraph(curve) == nullptr)
        return -1;
    // The curve is destroyed before the code goes out: receivers get null for this number, and
    // pointers taken earlier must not be used any more.
    m_apSlots[size_t(curve)].reset();
    --m_nCount;
    Send(graph_notify::kCurveRemoved, Record(curve, 0, redraw));
    return curve;
}

CGraphProps *CGraphModel::GetGraph(int curve)
{
    return curve >= 0 && curve < m_nCapacity ? m_apSlots[size_t(curve)].get() : nullptr;
}

const CGraphProps *CGraphModel::GetGraph(int curve) const
{
    return curve >= 0 && curve < m_nCapacity ? m_apSlots[size_t(curve)].get() : nullptr;
}

CGraphProps *CGraphModel::GetFirstGraph(int *pos)
{
    *pos = -1;
    // Position -1 makes the search start at slot 0.
    return GetNextGraph(pos);
}

CGraphProps *CGraphModel::GetNextGraph(int *pos)
{
    // Resumes after the slot in pos, so curves may be removed during a walk. With slots 0 and 3
    // used, pos runs 0, 3, -1; one more call would start over at slot 0.
    for (int slot = std::max(*pos + 1, 0); slot < m_nCapacity; ++slot) {
        if (m_apSlots[size_t(slot)]) {
            *pos = slot;
            return m_apSlots[size_t(slot)].get();
        }
    }
    *pos = -1;
    return nullptr;
}

int CGraphModel::AddPoint(int curve, double x, double y, int redraw, int pointIndex)
{
    CGraphProps *c = GetGraph(curve);
    if (c == nullptr)
        return -1;
    // The record carries the index where the point landed, while the caller gets its own argument
    // back. A negative result means nothing was added, and nothing is announced.
    const int at = pointIndex == -1 ? c->AddPoint(x, y, true) : c->InsertPoint(pointIndex, x, y, true);
    if (at >= 0)
        Send(graph_notify::kPointAdded, Record(curve, at, redraw));
    return pointIndex;
}

int CGraphModel::EditPoint(int curve, int pointIndex, double x, double y, int redraw)
{
    CGraphProps *c = GetGraph(curve);
    if (c == nullptr)
        return -1;
    // The record names the point by its index before the edit; the index after it goes only to the
    // caller.
    const int at = c->EditPoint(pointIndex, x, y);
    Send(graph_notify::kPointChanged, Record(curve, pointIndex, redraw));
    return at;
}

int CGraphModel::RemovePoint(int curve, int pointIndex, int redraw)
{
    CGraphProps *c = GetGraph(curve);
    if (c == nullptr)
        return -1;
    c->RemovePoint(pointIndex, true);
    Send(graph_notify::kPointRemoved, Record(curve, pointIndex, redraw));
    return pointIndex;
}

void CGraphModel::ClearGraph(int curve, int redraw)
{
    // Clearing takes the points but keeps the curves, so slots and count stay. The record carries
    // the -1 on to the receivers as "all curves"; a number without a curve sends nothing.
    if (curve == -1) {
        for (auto &slot : m_apSlots)
            if (slot)
                slot->RemoveAll();
    } else if (CGraphProps *c = GetGraph(curve)) {
        c->RemoveAll();
    } else {
        return;
    }
    Send(graph_notify::kCurveCleared, Record(curve, 0, redraw));
}

void CGraphModel::UpdateView(uint32_t viewState, int redraw)
{
    if (m_pFrameLink == nullptr)
        return;
    GraphNotifyRecord r = Record(0, 0, redraw);
    // The code carries range and view state together, so the range now shown is read back and sent
    // along unchanged. SetAxisRange does the same with the view state.
    GetAxisRange(&r.adRange[0], &r.adRange[1], &r.adRange[2], &r.adRange[3]);
    r.nViewState = viewState;
    Send(graph_notify::kRangeSet, r);
}

uint32_t CGraphModel::GetViewState() const
{
    return m_pFrameLink != nullptr ? m_pFrameLink->GetViewState() : graph_view::kStartOptions;
}

void CGraphModel::SetAxisRange(double xMin, double xMax, double yMin, double yMax, int redraw)
{
    if (m_pFrameLink == nullptr)
        return;
    GraphNotifyRecord r = Record(0, 0, redraw);
    r.adRange[0] = xMin;
    r.adRange[1] = xMax;
    r.adRange[2] = yMin;
    r.adRange[3] = yMax;
    r.nViewState = GetViewState();
    Send(graph_notify::kRangeSet, r);
}

void CGraphModel::GetAxisRange(double *xMin, double *xMax, double *yMin, double *yMax) const
{
    if (m_pFrameLink != nullptr) {
        m_pFrameLink->GetRange(xMin, xMax, yMin, yMax);
        return;
    }
    *xMin = *yMin = graph_view::kStartMin;
    *xMax = *yMax = graph_view::kStartMax;
}

int CGraphModel::GetDataExtents(double *xMin, double *xMax, double *yMin, double *yMax) const
{
    bool any = false;
    double box[4] = {};
    for (const auto &slot : m_apSlots) {
        if (!slot || slot->GetSize() == 0 || !slot->IsVisible())
            continue;
        // The first curve sets the box instead of widening the zeros in it: curves over 5 to 8 and
        // 7 to 12 give 5 to 12, not 0 to 12.
        if (!any) {
            box[0] = slot->XMin();
            box[1] = slot->XMax();
            box[2] = slot->YMin();
            box[3] = slot->YMax();
            any = true;
            continue;
        }
        box[0] = std::min(box[0], slot->XMin());
        box[1] = std::max(box[1], slot->XMax());
        box[2] = std::min(box[2], slot->YMin());
        box[3] = std::max(box[3], slot->YMax());
    }
    // The outputs are written only past this point, so a caller can preset a range that survives a
    // graph without visible points.
    if (!any)
        return 0;
    *xMin = box[0];
    *xMax = box[1];
    *yMin = box[2];
    *yMax = box[3];
    return 1;
}

void CGraphModel::SetAxisProperties(const QString &title, const QString &unit, int precision, int axis, int redraw)
{
    GetAxis(axis).Set(title, unit, precision);
    GraphNotifyRecord r = Record(0, 0, redraw);
    // Follows GetAxis, where any number but 1 means Y: axis 5 sets the Y axis and is announced as
    // 0.
    r.nAxis = axis == kAxisX ? kAxisX : kAxisY;
    Send(graph_notify::kAxisSet, r);
}

void CGraphModel::FormatAxisValue(double value, int axis, int format, QString *out) const
{
    *out = GetAxis(axis).FormatValue(value, format);
}

void CGraphModel::SetFrameOption(int option)
{
    // Kept even without a frame, so that FrameOption can report it.
    m_nFrameOption = option;
    if (m_pFrameLink == nullptr)
        return;
    GraphNotifyRecord r = Record(0, 0, 0);
    r.nValue = option;
    Send(graph_notify::kFrameOption, r);
}

void CGraphModel::ShowFrameParts(uint32_t flags)
{
    m_nFrameParts = flags;
    if (m_pFrameLink == nullptr)
        return;
    // Each flag is tested by itself, so they combine: 9 shows the bar and then sends
    // kFollowCurves. With both bar flags set, the hide call comes last.
    if (flags & graph_parts::kShowBar)
        m_pFrameLink->ShowPointListBar(true);
    if (flags & graph_parts::kHideBar)
        m_pFrameLink->ShowPointListBar(false);
    GraphNotifyRecord r = Record(0, 0, 0);
    if (flags & graph_parts::kStopFollowing)
        Send(graph_notify::kStopFollowing, r);
    if (flags & graph_parts::kFollowCurves)
        Send(graph_notify::kFollowCurves, r);
}

void CGraphModel::SaveZoom(double xMin, double xMax, double yMin, double yMax)
{
    m_zoom.Push({xMin, xMax, yMin, yMax});
}

int CGraphModel::RestoreZoom(double *xMin, double *xMax, double *yMin, double *yMax)
{
    CGraphZoomHistory::Range r{};
    // With an empty history the outputs stay untouched.
    if (!m_zoom.Pop(&r))
        return 0;
    *xMin = r[0];
    *xMax = r[1];
    *yMin = r[2];
    *yMax = r[3];
    return 1;
}
