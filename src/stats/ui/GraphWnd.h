#pragma once
// The graph control of the signal graphs (and of the statistics graph): curves of (time, value) points over a
// time axis and a value axis, painted with QPainter.
//
// Each curve keeps its points in a ring (GraphPointRing); a redraw reduces the visible points of each curve to one
// minimum-maximum segment per pixel column joined to its neighbours, so its cost follows the pixels and no point
// is lost. Changes ask for a paint with update(), so many changes between two event-loop passes paint once.
//
// What the control's settings mean:
// - axis format value: the most fractional digits of the axis labels (trailing zeros dropped); 4 for the signal
//   graphs.
// - frame option -1: the curves were replaced or their properties changed: the legend is laid out again and the
//   control repaints; 9: the time range moved on: the control repaints. Other options repaint as well.
// - frame-part flags: bit 0 shows the legend (each curve's title in its colour), bit 1 the grid lines.
// - view state: bit 0 auto scale: the value axis follows the lowest and highest visible value of the visible
//   curves when painted (the stored range is kept).
#include "platform/Colour.h"
#include "stats/GraphPoints.h"

#include <QImage>
#include <QLineF>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

using platform::ColorRef;

class QPainter;

// One curve: colour, title, flags, visibility and its points.
class CGraphProps {
public:
    CGraphProps(ColorRef colour, const QString &title, int flags) : m_clr(colour), m_strTitle(title), m_nFlags(flags) {}
    void SetVisible(bool visible) { m_bVisible = visible; }
    bool IsVisible() const { return m_bVisible; }
    ColorRef GetColor() const { return m_clr; }
    void SetColor(ColorRef colour) { m_clr = colour; }
    const QString &GetTitle() const { return m_strTitle; }
    int GetFlags() const { return m_nFlags; }
    GraphPointRing &Points() { return m_points; }
    const GraphPointRing &Points() const { return m_points; }

private:
    ColorRef m_clr;
    QString m_strTitle;
    int m_nFlags;
    bool m_bVisible = true;
    GraphPointRing m_points;
};

class CGraphWnd : public QWidget {
    Q_OBJECT
public:
    enum Axis { kAxisX = 0, kAxisY = 1 };
    static constexpr uint32_t kViewAutoScale = 1;
    static constexpr uint32_t kPartLegend = 1;
    static constexpr uint32_t kPartGrid = 2;

    // capacity: the most curves the control holds.
    explicit CGraphWnd(int capacity = 32, QWidget *parent = nullptr);
    ~CGraphWnd() override;

    // Names the control, puts it on parent at rect with the control id, shown when visible; `data` is kept.
    bool Create(const QString &windowName, bool visible, const QRect &rect, QWidget *parent, int id, intptr_t data = 0);
    int ControlId() const { return m_nId; }

    // Curves. AddGraph returns the new curve's index, -1 when the control holds its capacity.
    int AddGraph(ColorRef colour, const QString &title, int flags = 0);
    void RemoveGraph(int index, bool redraw = true);
    // The curve, null for an index without one.
    CGraphProps *GetGraph(int index);
    const CGraphProps *GetGraph(int index) const;
    int GraphCount() const { return int(m_apCurves.size()); }
    // Removes the points of curve index, or of every curve for -1.
    void ClearGraph(int index, bool redraw = true);

    // Adds (x, y) to the curve before point `pointIndex` (-1 appends); returns the point's index, -1 without the
    // curve.
    int AddPoint(int curve, double x, double y, bool redraw = true, int pointIndex = -1);
    void RemovePoint(int curve, int pointIndex, bool redraw = true);

    // The visible range.
    void SetAxisRange(double xMin, double xMax, double yMin, double yMax, bool redraw = true);
    void GetAxisRange(double *xMin, double *xMax, double *yMin, double *yMax) const;
    void SetAxisProperties(const QString &title, const QString &unit, int format, int axis, bool redraw = true);
    QString AxisTitle(int axis) const;
    QString AxisUnit(int axis) const;
    int AxisFormat(int axis) const;

    void UpdateView(uint32_t viewState, bool redraw = true);
    uint32_t GetViewState() const { return m_nViewState; }
    void SetFrameOption(int option);
    int FrameOption() const { return m_nFrameOption; }
    void ShowFrameParts(uint32_t flags);
    uint32_t FrameParts() const { return m_nFrameParts; }
    // The window that takes the keyboard focus for the graph.
    QWidget *GetGraphFrame() { return this; }

    // Zoom history: SaveZoom pushes a range; RestoreZoom pops the top one into the four out-parameters and
    // returns 0 when the history is empty.
    void SaveZoom(double xMin, double xMax, double yMin, double yMax);
    int RestoreZoom(double *xMin, double *xMax, double *yMin, double *yMax);
    void ClearZoomHistory();
    size_t ZoomDepth() const { return m_aZoom.size(); }

    // Paints the whole control into a painter's device of the given size (the paint event, tests and
    // benchmarks use it).
    void PaintInto(QPainter &painter, const QSize &size) const;
    // The rectangle of the plot inside a control of the given size.
    static QRect PlotRect(const QSize &size);
    // Paint events the control has handled.
    int PaintCount() const { return m_nPaints; }

    // Runs the properties dialog (the curves' colours and visibility) and applies its result.
    void RunPropertiesDialog();

signals:
    // The user changed a curve's colour or visibility in the properties dialog.
    void curvePropertiesChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void Changed(bool redraw);
    void PaintCurve(QPainter &painter, const CGraphProps &curve, const QRect &plot, double xMin, double xMax,
                    double yMin, double yMax) const;
    void PaintAxes(QPainter &painter, const QRect &plot, double xMin, double xMax, double yMin, double yMax) const;
    void PaintLegend(QPainter &painter, const QRect &plot) const;
    // The value range painted: the stored one, or the visible values' under auto scale.
    void PaintedValueRange(double *yMin, double *yMax) const;

    struct AxisProps {
        QString strTitle;
        QString strUnit;
        int nFormat = 2;
    };

    int m_nCapacity;
    int m_nId = 0;
    intptr_t m_nData = 0;
    std::vector<std::unique_ptr<CGraphProps>> m_apCurves;
    double m_dXMin = 0.0, m_dXMax = 10.0, m_dYMin = 0.0, m_dYMax = 10.0;
    AxisProps m_aAxes[2];
    uint32_t m_nViewState = 0;
    int m_nFrameOption = 0;
    uint32_t m_nFrameParts = kPartLegend;
    std::vector<std::array<double, 4>> m_aZoom;
    int m_nPaints = 0;
    // Reused by every paint, so a redraw allocates nothing once they are sized.
    mutable GraphColumns m_columns;
    mutable std::vector<QLineF> m_lines;
    QImage m_buffer; // what the paint event paints into
};
