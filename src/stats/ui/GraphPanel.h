#pragma once
// The plot panel: the curves, point marks and grid of a graph drawn into an image of the panel's size and copied
// on paint; it holds the graph's visible range and option word (the view state), follows the graph's codes, and
// lets the user zoom with a rectangle (while monitoring is stopped), pan with Shift held, fit the range to the
// data, see the mouse coordinates as a tooltip and open "Configure Graph".
//
// A point added at either end of a curve is drawn into the image at once and only its small rectangle is
// repainted; any other change draws the whole plot again. Repaints are coalesced by update(). Where a curve has
// more points than the plot has pixel columns, each column's lowest-to-highest span stands in for the lines.
#include "stats/AxisScale.h"
#include "stats/GraphModel.h"
#include "stats/GraphPoints.h"
#include "stats/ui/GraphBaseClass.h"

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <vector>

class CGraphPropertyPage;
class FHRuler;
class FVRuler;

class CGraphPanel : public QWidget, public CGraphBaseClass, public IGraphNotifyReceiver {
    Q_OBJECT
public:
    CGraphPanel(FVRuler *vertical, FHRuler *horizontal, QWidget *parent = nullptr);
    ~CGraphPanel() override;

    // The range: equal to the current one, nothing happens; else the maps and the rulers follow, repainted and
    // the plot redrawn when asked.
    void SetRange(double xMin, double xMax, double yMin, double yMax, bool redraw);
    void GetRange(double *xMin, double *xMax, double *yMin, double *yMax) const;
    // One end: the lower (or higher) of the two x (or y) values is replaced.
    void SetXMin(double v, bool redraw);
    void SetXMax(double v, bool redraw);
    void SetYMin(double v, bool redraw);
    void SetYMax(double v, bool redraw);
    uint32_t Options() const { return m_nOptions; }
    void SetOptions(uint32_t options, bool redraw);

    void OnGraphNotify(int code, const GraphNotifyRecord &record) override;

    // Draws the whole plot into the image (when it has one) and repaints the panel.
    void Redraw();
    // Draws the plot of the graph into rect of a painter's device.
    void DrawPlot(QPainter &painter, const QRect &rect) const;
    // The image the plot is drawn into, drawn first when it is not up to date.
    const QImage &PlotImage();

    // CGraphBaseClass
    void AppendMenuItems(QMenu *menu) override;
    void OnMenuCommand(int command) override;
    void AddPropertyPages(CGraphSheet *sheet) override;
    void ApplyPropertyPages(int result) override;

    // The tracker (the zoom rectangle waiting to be applied).
    bool TrackerShown() const { return m_bTrackerShown; }
    QRect TrackerRect() const { return m_rcTracker; }
    // The mouse coordinates text last shown ("x=..., y=...").
    const QString &TraceText() const { return m_strTrace; }
    // Whole-plot redraws asked for, partial draws of a new point, and paints.
    int FullRedraws() const { return m_nFullRedraws; }
    int PartialRedraws() const { return m_nPartialRedraws; }
    int PaintCount() const { return m_nPaints; }
    int MarkRadius() const;
    static int MarkRadiusOn(const QPaintDevice &device);

    // A column's span of pixels, top to bottom.
    struct Span {
        int x, y0, y1;
    };

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void RebuildMaps();
    void DrawNewPoint(const GraphNotifyRecord &record);
    void EndDrags(const QPoint &at);
    void ApplyTracker();
    void Fit(int command);
    void PanTo(const QPoint &at);
    void Trace(const QPoint &at);
    void ShowConfigureSheet();
    void DrawCurve(QPainter &painter, const CGraphProps &curve, const QRect &rect, const CAxisMap &xMap,
                   const CAxisMap &yMap) const;
    void DrawReducedCurve(QPainter &painter, const CGraphProps &curve, const QRect &rect, const CAxisMap &xMap,
                          const CAxisMap &yMap) const;
    void DrawMark(QPainter &painter, QImage *direct, const QRect &clip, QRgb pixel, int x, int y, int r) const;
    void DrawGrid(QPainter &painter, const QRect &rect) const;

    FVRuler *m_pVRuler;
    FHRuler *m_pHRuler;
    CAxisMap m_xMap;
    CAxisMap m_yMap;
    bool m_bMaps = false;
    double m_adRange[4] = {graph_view::kStartMin, graph_view::kStartMax, graph_view::kStartMin,
                           graph_view::kStartMax};
    uint32_t m_nOptions = graph_view::kStartOptions;
    QImage m_image;
    bool m_bImageValid = false;
    bool m_bTrackerShown = false;
    QRect m_rcTracker = QRect(QPoint(10, 10), QPoint(50, 50));
    bool m_bZoomDrag = false;
    QPoint m_ptDragStart, m_ptDragCurrent;
    bool m_bTrackerDrag = false;
    QPoint m_ptTrackerGrab;
    bool m_bPanDrag = false;
    QPoint m_ptPanPrevious, m_ptPanLast;
    int m_nTraceCountdown = 0;
    QString m_strTrace;
    CGraphPropertyPage *m_pGeneralPage = nullptr;
    int m_nFullRedraws = 0;
    int m_nPartialRedraws = 0;
    int m_nPaints = 0;
    // Reused by every draw, so a redraw allocates nothing once they are sized.
    mutable GraphColumns m_columns;
    mutable std::vector<QLineF> m_lines;
    mutable std::vector<Span> m_spans;
};
