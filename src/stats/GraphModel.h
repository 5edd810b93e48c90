#pragma once
// The curves, axes and zoom history of a graph, and the operations its clients use. Every change is announced to
// the graph's frame (IGraphFrameLink) by a code of graph_notify; without a frame nothing is announced, and the
// operations that only address the frame (the range, the view state, the frame options and parts) do nothing.
//
// A curve's number is its slot: removing a curve frees its slot, which the next added curve takes (the lowest
// free one).
#include "platform/Colour.h"
#include "stats/GraphAxis.h"
#include "stats/GraphCurve.h"
#include "stats/GraphNotify.h"
#include "stats/GraphZoomHistory.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

using platform::ColorRef;

// The plot panel's option word (the graph's view state).
namespace graph_view {
constexpr uint32_t kWidenOnAdd = 1; // the range widens to take in every added point
constexpr uint32_t kPointMarks = 2;
constexpr uint32_t kTrace = 4; // the mouse coordinates as tooltip
constexpr uint32_t kGrid = 8;
constexpr uint32_t kScatter = 16; // points only, no lines
// The panel's option word before any is set, and the range it shows then.
constexpr uint32_t kStartOptions = 11;
constexpr double kStartMin = 0.0;
constexpr double kStartMax = 10.0;
} // namespace graph_view

// The flags of ShowFrameParts.
namespace graph_parts {
constexpr uint32_t kShowBar = 1;
constexpr uint32_t kHideBar = 2;
constexpr uint32_t kStopFollowing = 4; // code 12
constexpr uint32_t kFollowCurves = 8;  // code 11
} // namespace graph_parts

class CGraphModel {
public:
    enum Axis { kAxisY = 0, kAxisX = 1 };

    explicit CGraphModel(int capacity = 32);
    virtual ~CGraphModel();
    CGraphModel(const CGraphModel &) = delete;
    CGraphModel &operator=(const CGraphModel &) = delete;

    // The frame the codes go to (null: none).
    void SetFrameLink(IGraphFrameLink *frame) { m_pFrameLink = frame; }
    IGraphFrameLink *FrameLink() const { return m_pFrameLink; }
    int Capacity() const { return m_nCapacity; }

    // Curves. AddGraph takes the lowest free slot and returns its number, -1 when every slot is used;
    // RemoveGraph returns the number, -1 for a number without a curve.
    virtual int AddGraph(ColorRef colour, const QString &title, int redraw = 1, int sorted = 1, int equalX = 0);
    virtual int RemoveGraph(int curve, int redraw = 1);
    virtual CGraphProps *GetGraph(int curve);
    const CGraphProps *GetGraph(int curve) const;
    virtual int GetGraphCount() const { return m_nCount; }
    int GraphCount() const { return m_nCount; }
    // Walks the used slots: the first sets pos to the lowest one; at the end pos is -1 and the result null.
    virtual CGraphProps *GetFirstGraph(int *pos);
    virtual CGraphProps *GetNextGraph(int *pos);

    // Points. AddPoint with index -1 adds by the curve's ordering, else inserts at the index; returns -1 without
    // the curve, else the index argument. EditPoint returns the point's new index (-1 without curve or point);
    // RemovePoint the index (-1 without the curve); ClearGraph takes -1 for every curve.
    virtual int AddPoint(int curve, double x, double y, int redraw = 1, int pointIndex = -1);
    virtual int EditPoint(int curve, int pointIndex, double x, double y, int redraw = 1);
    virtual int RemovePoint(int curve, int pointIndex, int redraw = 1);
    virtual void ClearGraph(int curve, int redraw = 1);

    // The range and view state held by the plot panel: before there is a frame the range reads 0 to 10 on both
    // axes and the view state 11.
    virtual void UpdateView(uint32_t viewState, int redraw = 1);
    virtual uint32_t GetViewState() const;
    virtual void SetAxisRange(double xMin, double xMax, double yMin, double yMax, int redraw = 1);
    virtual void GetAxisRange(double *xMin, double *xMax, double *yMin, double *yMax) const;
    // The box of every visible curve with points; 0 (outputs untouched) when there is none.
    virtual int GetDataExtents(double *xMin, double *xMax, double *yMin, double *yMax) const;

    // Axes: number 1 is X, any other Y.
    CGraphAxisProps &GetAxis(int axis) { return axis == kAxisX ? m_axisX : m_axisY; }
    const CGraphAxisProps &GetAxis(int axis) const { return axis == kAxisX ? m_axisX : m_axisY; }
    virtual void SetAxisProperties(const QString &title, const QString &unit, int precision, int axis,
                                   int redraw = 1);
    virtual void FormatAxisValue(double value, int axis, int format, QString *out) const;
    QString AxisTitle(int axis) const { return GetAxis(axis).Title(); }
    QString AxisUnit(int axis) const { return GetAxis(axis).Unit(); }
    int AxisFormat(int axis) const { return GetAxis(axis).Precision(); }

    // Code 10 with the redraw bits; the flags of graph_parts in the order 1, 2, 4, 8.
    virtual void SetFrameOption(int option);
    virtual void ShowFrameParts(uint32_t flags);
    // The last values given (what a client last asked for).
    int FrameOption() const { return m_nFrameOption; }
    uint32_t FrameParts() const { return m_nFrameParts; }

    // Zoom history.
    void SaveZoom(double xMin, double xMax, double yMin, double yMax);
    // The range before the one shown (1), or 0 when there is nothing to go back to.
    int RestoreZoom(double *xMin, double *xMax, double *yMin, double *yMax);
    void ClearZoomHistory() { m_zoom.Clear(); }
    size_t ZoomDepth() const { return size_t(m_zoom.Depth()); }

protected:
    void Send(int code, const GraphNotifyRecord &record);
    GraphNotifyRecord Record(int curve, int point, int redraw);

private:
    int m_nCapacity;
    std::vector<std::unique_ptr<CGraphProps>> m_apSlots;
    int m_nCount = 0;
    CGraphAxisProps m_axisY;
    CGraphAxisProps m_axisX;
    CGraphZoomHistory m_zoom;
    IGraphFrameLink *m_pFrameLink = nullptr;
    int m_nFrameOption = 0;
    uint32_t m_nFrameParts = 0;
};
