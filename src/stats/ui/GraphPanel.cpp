/*
 * Draws the visible curves of a graph into a cached image and copies that image to the widget when
 * it is painted. Notifications, mouse drags and menu commands change the shown range or the option
 * bits, and Redraw then marks the image stale, so the next paint builds it again. SetRange ties
 * range, axis maps and rulers together, since drawing, dragging and tracing all convert through
 * those maps. A point added at either end of a curve can be painted straight into the cached
 * image, which spares a whole draw. Curves with more points than the plot has pixel columns are
 * first reduced to one value range per column.
 */
#include "stats/ui/GraphPanel.h"

#include "app/MonitoringFlags.h"
#include "platform/ui/PopupMenu.h"
#include "stats/ui/GraphPages.h"
#include "stats/ui/GraphRuler.h"
#include "stats/ui/GraphWnd.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Farthest a pixel position is placed outside the plot (the clip cuts it; huge coordinates are not handed on).
constexpr double kFarOutside = 1.0e5;
// A mark's radius in inches (1/48.1).
constexpr double kMarkInches = 0.020790020790020788;
const QColor kGridColour(0, 147, 147);

// The cast drops the fraction towards zero, so 12.9 becomes 12 and -0.5 becomes 0. Clamping comes
// first because converting a double outside int's range is undefined.
int Pixel(double v)
{
    if (std::isnan(v))
        return 0; // a value that is no number has no place: it is put at the edge, never converted as it is
    return int(std::clamp(v, -kFarOutside, kFarOutside));
}

// One past the last pixel: for x = 0 and width = 100 this gives 100, while QRect::right() gives
// 99. The axis maps and the grid's dot pattern are built on this edge.
int RightOf(const QRect &r)
{
    return r.x() + r.width();
}
int BottomOf(const QRect &r)
{
    return r.y() + r.height();
}

// The rectangle with the two points as its corners, whichever way they were dragged.
QRect Spanned(const QPoint &a, const QPoint &b)
{
    // A QRect built from two points includes both, so equal points give a rectangle of one pixel,
    // not an empty one.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Tells whether pixels can be written past the painter. Such writes ignore the painter's
// transformation and clip, so a transformed painter is refused here and callers must cut to the
// image's rectangle themselves.
bool IsDirectImage(const QPainter &painter, QImage **image)
{
    *image = nullptr;
    if (painter.device() == nullptr || painter.device()->devType() != QInternal::Image)
        return false;
    auto *img = static_cast<QImage *>(painter.device());
    if (img->depth() != 32 || !painter.transform().isIdentity())
        return false;
    const QImage::Format f = img->format();
    // These three formats keep a pixel as one 0xAARRGGBB word. With alpha at 0xFF the
    // premultiplied form is the same word, so one QRgb value serves them all.
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    *image = img;
    return true;
}

// A one-pixel line written straight into a 32-bit image, clipped to `clip` first (Liang-Barsky), then walked
// (Bresenham): the painter's cost per line is far above the few pixels that a line between two columns has.
void DirectLine(QImage &image, const QRect &clip, QRgb pixel, QPointF a, QPointF b)
{
    // The part of the line inside the clip, as fractions of the way from a to b. Each edge can
    // only narrow it.
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // p is the direction against an edge and q the distance to it. Negative p means the line
    // enters there and raises t0, positive p means it leaves and lowers t1. For a left edge at 0
    // and a line from x = -50 to x = 50, p = -100 and q = -50, so t0 becomes 0.5 and drawing
    // starts at x = 0.
    const auto edge = [&](double p, double q) {
        // A line parallel to the edge never crosses it: it is kept or dropped whole, and the
        // division by zero is avoided.
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, a.x() - clip.left()) || !edge(dx, clip.right() - a.x()) || !edge(-dy, a.y() - clip.top()) ||
        !edge(dy, clip.bottom() - a.y()))
        return;
    // Rounding to pixels comes after clipping, so the walk below is bounded by the clip's size and
    // not by how far outside the ends lie.
    int x0 = int(std::lround(a.x() + t0 * dx)), y0 = int(std::lround(a.y() + t0 * dy));
    const int x1 = int(std::lround(a.x() + t1 * dx)), y1 = int(std::lround(a.y() + t1 * dy));
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // ay is kept negative, so a single error term serves both axes. When both tests below pass in
    // one turn, the step is diagonal.
    const int ax = std::abs(x1 - x0), ay = -std::abs(y1 - y0);
    int err = ax + ay;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (;;) {
        // The clipping is done in floating point, so each pixel is checked once more before it is
        // written to raw memory.
        if (clip.contains(x0, y0))
            reinterpret_cast<QRgb *>(bits + y0 * stride)[x0] = pixel;
        // Tested after the write, so a line whose ends share a pixel still sets that pixel.
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= ay) {
            err += ay;
            x0 += sx;
        }
        if (e2 <= ax) {
            err += ax;
            y0 += sy;
        }
    }
}

// The columns' spans written straight into the image, a column at a time: neighbouring columns share their rows'
// cache lines.
void FillSpans(QImage &image, QRgb pixel, const std::vector<CGraphPanel::Span> &spans)
{
    // There is no bounds check here: spans must already be cut to the image, as DrawReducedCurve
    // does before it stores them.
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const CGraphPanel::Span &span : spans)
        for (int y = span.y0; y <= span.y1; ++y)
            reinterpret_cast<QRgb *>(bits + y * stride)[span.x] = pixel;
}

void Toggle(uint32_t &options, uint32_t bit)
{
    options = (options & bit) != 0 ? options & ~bit : options | bit;
}

} // namespace

CGraphPanel::CGraphPanel(FVRuler *vertical, FHRuler *horizontal, QWidget *parent)
    : QWidget(parent), m_pVRuler(vertical), m_pHRuler(horizontal)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive with no button held too, which Trace needs to follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // SetRange returns early for an unchanged range, so the maps have to match the initial range
    // from the start.
    RebuildMaps();
}

CGraphPanel::~CGraphPanel() = default;

int CGraphPanel::MarkRadius() const
{
    return MarkRadiusOn(*this);
}

int CGraphPanel::MarkRadiusOn(const QPaintDevice &device)
{
    return int(device.logicalDpiY() * kMarkInches);
}

// Must run whenever the range or the widget's size changes, as SetRange and resizeEvent do. The
// vertical map runs from height() to 0 because pixel rows count downwards while values grow
// upwards.
void CGraphPanel::RebuildMaps()
{
    m_xMap = ShownAxisMap(0, width(), m_adRange[0], m_adRange[1]);
    m_yMap = ShownAxisMap(height(), 0, m_adRange[2], m_adRange[3]);
}

// The central way to change the range: it stores the four ends, rebuilds the maps and passes the
// ends to the rulers. With redraw false the cached image keeps the old range until something calls
// Redraw.
void CGraphPanel::SetRange(double xMin, double xMax, double yMin, double yMax, bool redraw)
{
    // An unchanged range stops here even when redraw is true, so a caller that needs a repaint in
    // any case has to ask for it itself.
    if (xMin == m_adRange[0] && xMax == m_adRange[1] && yMin == m_adRange[2] && yMax == m_adRange[3])
        return;
    m_adRange[0] = xMin;
    m_adRange[1] = xMax;
    m_adRange[2] = yMin;
    m_adRange[3] = yMax;
    RebuildMaps();
    if (m_pVRuler != nullptr)
        m_pVRuler->SetRange(yMin, yMax, redraw);
    if (m_pHRuler != nullptr)
        m_pHRuler->SetRange(xMin, xMax, redraw);
    if (redraw)
        Redraw();
}

void CGraphPanel::GetRange(double *xMin, double *xMax, double *yMin, double *yMax) const
{
    *xMin = m_adRange[0];
    *xMax = m_adRange[1];
    *yMin = m_adRange[2];
    *yMax = m_adRange[3];
}

void CGraphPanel::SetXMin(double v, bool redraw)
{
    double r[4] = {m_adRange[0], m_adRange[1], m_adRange[2], m_adRange[3]};
    // On a reversed axis the smaller value sits in the second slot, and it is that one which is
    // replaced: 10 to 0 with a new minimum of 2 becomes 10 to 2. The axis keeps its direction. The
    // three setters below work in the same way.
    r[r[0] <= r[1] ? 0 : 1] = v;
    SetRange(r[0], r[1], r[2], r[3], redraw);
}

void CGraphPanel::SetXMax(double v, bool redraw)
{
    double r[4] = {m_adRange[0], m_adRange[1], m_adRange[2], m_adRange[3]};
    r[r[0] <= r[1] ? 1 : 0] = v;
    SetRange(r[0], r[1], r[2], r[3], redraw);
}

void CGraphPanel::SetYMin(double v, bool redraw)
{
    double r[4] = {m_adRange[0], m_adRange[1], m_adRange[2], m_adRange[3]};
    r[r[2] <= r[3] ? 2 : 3] = v;
    SetRange(r[0], r[1], r[2], r[3], redraw);
}

void CGraphPanel::SetYMax(double v, bool redraw)
{
    double r[4] = {m_adRange[0], m_adRange[1], m_adRange[2], m_adRange[3]};
    r[r[2] <= r[3] ? 3 : 2] = v;
    SetRange(r[0], r[1], r[2], r[3], redraw);
}

void CGraphPanel::SetOptions(uint32_t options, bool redraw)
{
    if (options == m_nOptions)
        return;
    m_nOptions = options;
    if (redraw)
        Redraw();
}

// Turns the graph's notifications into the smallest matching update. Apart from an added point, a
// change in the curves' data costs a whole draw, and only if the record asks for one.
void CGraphPanel::OnGraphNotify(int code, const GraphNotifyRecord &record)
{
    switch (code) {
    case graph_notify::kPointAdded: DrawNewPoint(record); break;
    case graph_notify::kPointRemoved:
    case graph_notify::kPointChanged:
    case graph_notify::kCurveRemoved:
    case graph_notify::kCurveCleared:
        if (record.bRedraw != 0)
            Redraw();
        break;
    case graph_notify::kRangeSet:
        // Options and range may each ask for a redraw. Redraw only marks the image, so the two
        // together still cost one draw.
        SetOptions(record.nViewState, record.bRedraw != 0);
        SetRange(record.adRange[0], record.adRange[1], record.adRange[2], record.adRange[3], record.bRedraw != 0);
        break;
    case graph_notify::kAxisSet: {
        if (record.pGraph == nullptr)
            break;
        const CGraphAxisProps &axis = record.pGraph->GetAxis(record.nAxis);
        // Every axis other than X is shown by the vertical ruler. The casts give both branches the
        // common base type that the conditional expression needs.
        FRuler *ruler = record.nAxis == CGraphModel::kAxisX ? static_cast<FRuler *>(m_pHRuler)
                                                            : static_cast<FRuler *>(m_pVRuler);
        if (ruler == nullptr)
            break;
        ruler->SetTexts(axis.Unit(), axis.Caption());
        if (record.bRedraw != 0)
            ruler->update();
        break;
    }
    case graph_notify::kFrameOption: {
        // Bit 1 redraws the plot, 4 updates both rulers, 8 the horizontal one alone and 16 the
        // vertical one alone. A value of -1 has all bits set and so refreshes everything.
        const auto bits = uint32_t(record.nValue);
        if (bits & 1)
            Redraw();
        if ((bits & 4) || (bits & 8))
            if (m_pHRuler != nullptr)
                m_pHRuler->update();
        if ((bits & 4) || (bits & 16))
            if (m_pVRuler != nullptr)
                m_pVRuler->update();
        break;
    }
    default: break;
    }
}

void CGraphPanel::Redraw()
{
    // The image is drawn at the next paint: every change between two event-loop passes draws it once.
    ++m_nFullRedraws;
    // update() alone would copy the cached image as it stands; clearing this flag is what makes
    // PlotImage draw again.
    m_bImageValid = false;
    update();
}

// Draws only when the image is stale, so paints caused by the tracker or by uncovering the window
// just copy pixels.
const QImage &CGraphPanel::PlotImage()
{
    // A widget without width or height still gets one pixel, since QPainter cannot paint on a null
    // image.
    if (m_image.size() != size())
        m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (!m_bImageValid) {
        QPainter p(&m_image);
        DrawPlot(p, QRect(QPoint(0, 0), m_image.size()));
        m_bImageValid = true;
    }
    return m_image;
}

void CGraphPanel::paintEvent(QPaintEvent *event)
{
    ++m_nPaints;
    const QImage &image = PlotImage();
    QPainter p(this);
    // Only the damaged part is copied. The tracker's outline goes on top of the widget and never
    // into the image, so it can be moved without drawing the curves again.
    p.drawImage(event->rect(), image, event->rect());
    if (m_bTrackerShown || m_bZoomDrag) {
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(m_rcTracker);
    }
}

void CGraphPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Both maps end at the widget's pixel edges, so a new size makes them wrong as well as the
    // image.
    RebuildMaps();
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(0);
    m_bImageValid = false;
}

// Draws for any painter and rectangle, not just the panel's image. The maps are therefore built
// from `rect` here, instead of using m_xMap and m_yMap, which fit the widget's own size.
void CGraphPanel::DrawPlot(QPainter &painter, const QRect &rect) const
{
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // hence the -1.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    CGraphWnd *graph = const_cast<CGraphPanel *>(this)->GetGraphWnd();
    if (graph != nullptr) {
        painter.save();
        painter.setClipRect(rect);
        const CAxisMap xMap = ShownAxisMap(rect.x(), RightOf(rect), m_adRange[0], m_adRange[1]);
        const CAxisMap yMap = ShownAxisMap(BottomOf(rect), rect.y(), m_adRange[2], m_adRange[3]);
        int pos = -1;
        for (const CGraphProps *c = graph->GetFirstGraph(&pos); c != nullptr; c = graph->GetNextGraph(&pos)) {
            if (!c->IsVisible() || c->GetSize() == 0)
                continue;
            // With more points than pixel columns, several share a column and the reduced form
            // shows the same picture for less work. It divides by the axis's length and counts
            // columns rightwards, so a reversed or zero-length axis goes to DrawCurve.
            if (c->GetSize() > rect.width() && xMap.Value1() > xMap.Value0())
                DrawReducedCurve(painter, *c, rect, xMap, yMap);
            else
                DrawCurve(painter, *c, rect, xMap, yMap);
        }
        painter.restore();
    }
    // Drawn last, so the grid lies over the curves.
    if (m_nOptions & graph_view::kGrid)
        DrawGrid(painter, rect);
    painter.restore();
}

// Without a direct image the caller's pen and brush give the look; with one only `pixel` counts.
// The disc covers 2r + 1 pixels each way, centred on x, y.
void CGraphPanel::DrawMark(QPainter &painter, QImage *direct, const QRect &clip, QRgb pixel, int x, int y,
                           int r) const
{
    if (direct == nullptr) {
        painter.drawEllipse(QRectF(x - r, y - r, 2 * r + 1, 2 * r + 1));
        return;
    }
    // Written straight into the image's pixels: a filled disc of the mark's size.
    uchar *bits = direct->bits();
    const qsizetype stride = direct->bytesPerLine();
    for (int dy = -r; dy <= r; ++dy) {
        const int py = y + dy;
        // Rows are dropped before a pointer to them is formed, so none is made for a row outside
        // the image.
        if (py < clip.top() || py > clip.bottom())
            continue;
        auto *row = reinterpret_cast<QRgb *>(bits + py * stride);
        for (int dx = -r; dx <= r; ++dx) {
            const int px = x + dx;
            // The added r rounds the disc outwards. For r = 1 the limit is 2, so the corners (1 +
            // 1 = 2) are in and the mark is a full 3 by 3 square; for r = 2 the limit is 6 and the
            // corners (4 + 4 = 8) stay out.
            if (px >= clip.left() && px <= clip.right() && dx * dx + dy * dy <= r * r + r)
                row[px] = pixel;
        }
    }
}

// Converts every point to a pixel in one pass, collecting lines and marks, and paints them
// afterwards. Lines and marks hang on separate bits: with kScatter set and kPointMarks clear,
// nothing is painted.
void CGraphPanel::DrawCurve(QPainter &painter, const CGraphProps &curve, const QRect &rect, const CAxisMap &xMap,
                            const CAxisMap &yMap) const
{
    const bool marks = (m_nOptions & graph_view::kPointMarks) != 0;
    const bool lines = (m_nOptions & graph_view::kScatter) == 0;
    const int r = MarkRadiusOn(*painter.device());
    QImage *direct = nullptr;
    const bool isDirect = IsDirectImage(painter, &direct);
    // Direct writes do not pass through the painter's clip, so the rectangle is cut to the image
    // here.
    const QRect clip = isDirect ? rect.intersected(direct->rect()) : rect;
    const QRgb pixel = platform::ToQColor(curve.GetColor()).rgb() | 0xFF000000u;
    m_lines.clear();
    std::vector<QPoint> marked;
    bool first = true;
    QPoint previous;
    const GraphPointRing &points = curve.Points();
    for (size_t i = 0; i < points.Size(); ++i) {
        const GraphPoint &p = points.At(i);
        // A point without a number is left out and `previous` stays, so its two neighbours are
        // joined across the gap.
        if (std::isnan(p.x) || std::isnan(p.y))
            continue;
        const QPoint at(Pixel(xMap.ValueToPixel(p.x)), Pixel(yMap.ValueToPixel(p.y)));
        // Successive points on the same pixel add nothing to see, so they yield neither a line nor
        // a second mark.
        if (!first && at == previous)
            continue;
        if (marks)
            marked.push_back(at);
        if (!first && lines)
            m_lines.emplace_back(previous, at);
        previous = at;
        first = false;
    }
    painter.setPen(curve.Pen());
    if (isDirect) {
        // Lines written this way are one pixel wide in the curve's colour; the pen set above
        // matters only to the painter's own lines.
        for (const QLineF &l : m_lines)
            DirectLine(*direct, clip, pixel, l.p1(), l.p2());
    } else if (!m_lines.empty()) {
        painter.drawLines(m_lines.data(), int(m_lines.size()));
    }
    // Marks come after the lines so that they lie on top of them.
    if (!marked.empty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(curve.Brush());
        for (const QPoint &m : marked)
            DrawMark(painter, isDirect ? direct : nullptr, clip, pixel, m.x(), m.y(), r);
    }
}

// Works on columns instead of points. Column k, counted from 1, covers the pixel at plot.left() +
// k - 1; the first and last entries stand outside that scheme, keep their own x and serve only as
// ends for joining lines.
void CGraphPanel::DrawReducedCurve(QPainter &painter, const CGraphProps &curve, const QRect &plot,
                                   const CAxisMap &xMap, const CAxisMap &yMap) const
{
    const double xMin = xMap.Value0(), xMax = xMap.Value1();
    const double yMin = yMap.Value0(), yMax = yMap.Value1();
    const int width = plot.width();
    ReduceToColumns(curve.Points(), xMin, xMax, width, &m_columns);
    // Also guards cols.size() - 1 below, which would wrap round to a huge index for an empty
    // vector.
    if (m_columns.aColumns.empty())
        return;
    // Pixels per unit of value, measured down from the top: with a height of 200 and a range of 0
    // to 10 the scale is 20, so the value 7.5 lies 50 pixels below the top.
    const double yScale = double(plot.height()) / (yMax - yMin);
    const auto toY = [&](double v) {
        return std::clamp(double(plot.top()) + (yMax - v) * yScale, plot.top() - kFarOutside,
                          plot.bottom() + kFarOutside);
    };
    const double xScale = double(width) / (xMax - xMin);
    const auto outsideX = [&](double x) {
        return std::clamp(double(plot.left()) + (x - xMin) * xScale, plot.left() - kFarOutside,
                          plot.right() + kFarOutside);
    };
    const bool marks = (m_nOptions & graph_view::kPointMarks) != 0;
    const bool lines = (m_nOptions & graph_view::kScatter) == 0;
    const int r = MarkRadiusOn(*painter.device());
    painter.setPen(curve.Pen());
    // Painting into a 32-bit image without a transformation, the columns' spans and the marks are written straight
    // into its pixels (the panel's own image is one); elsewhere they are lines and ellipses.
    QImage *image = nullptr;
    const bool direct = IsDirectImage(painter, &image);
    const QRect clip = direct ? plot.intersected(image->rect()) : plot;
    const QRgb pixel = platform::ToQColor(curve.GetColor()).rgb() | 0xFF000000u;
    std::vector<Span> &spans = m_spans;
    spans.clear();
    // Takes one column's value range as pixel rows. For a direct image it becomes a span already
    // cut to the clip, which FillSpans relies on; otherwise it joins m_lines.
    const auto segment = [&](double x, double top, double bottom) {
        if (!direct) {
            // A column of one value still shows its pixel.
            if (bottom - top < 0.5)
                m_lines.emplace_back(QPointF(x - 0.5, top), QPointF(x + 0.5, top));
            else
                m_lines.emplace_back(QPointF(x, top), QPointF(x, bottom));
            return;
        }
        // x is the middle of a pixel, such as 7.5, so rounding down gives the pixel itself, 7.
        const int px = int(std::floor(x));
        const int y0 = std::max(clip.top(), int(std::lround(top)));
        const int y1 = std::min(clip.bottom(), std::max(int(std::lround(bottom)), int(std::lround(top))));
        if (px < clip.left() || px > clip.right() || y0 > y1)
            return;
        spans.push_back({px, y0, y1});
    };
    const std::vector<GraphColumn> &cols = m_columns.aColumns;
    m_lines.clear();
    std::vector<QPoint> marked;
    bool havePrevious = false;
    QPointF previous;
    size_t previousColumn = 0;
    const size_t last = cols.size() - 1;
    for (size_t k = 0; k <= last; ++k) {
        const GraphColumn &c = cols[k];
        if (!c.bUsed)
            continue;
        // The half puts the line in the middle of its pixel column: column 1 is drawn at
        // plot.left() + 0.5.
        const double x = k == 0 || k == last ? outsideX(c.dX) : double(plot.left()) + double(k - 1) + 0.5;
        if (lines) {
            // Neighbouring columns whose value ranges overlap already touch; only a gap between them, a jump or
            // an end outside the plot needs its joining line.
            const GraphColumn &p = cols[previousColumn];
            // Only directly adjacent columns inside the plot can count as touching. Ranges 3 to 5
            // and 4 to 8 overlap and need no line; 3 to 5 and 6 to 8 leave a gap and do.
            const bool touching = havePrevious && previousColumn + 1 == k && k != last && previousColumn != 0 &&
                                  !(c.dMax < p.dMin || c.dMin > p.dMax);
            // The join runs from the last value of the earlier column to the first value of this
            // one, which follows the order of the data.
            if (havePrevious && !touching)
                m_lines.emplace_back(previous, QPointF(x, toY(c.dFirst)));
            if (k != 0 && k != last)
                segment(x, toY(c.dMax), toY(c.dMin));
        }
        // One mark per column, at its last value, however many points fell into it.
        if (marks && k != 0 && k != last)
            marked.emplace_back(int(std::floor(x)), Pixel(toY(c.dLast)));
        previous = QPointF(x, toY(c.dLast));
        previousColumn = k;
        havePrevious = true;
    }
    if (direct) {
        FillSpans(*image, pixel, spans);
        // For a direct image m_lines holds only the joins, since the columns themselves went into
        // the spans.
        for (const QLineF &l : m_lines)
            DirectLine(*image, clip, pixel, l.p1(), l.p2());
    } else if (!m_lines.empty()) {
        painter.drawLines(m_lines.data(), int(m_lines.size()));
    }
    if (!marked.empty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(curve.Brush());
        for (const QPoint &m : marked)
            DrawMark(painter, direct ? image : nullptr, clip, pixel, m.x(), m.y(), r);
    }
}

// Grid lines stand at the ticks computed from the rulers' own tick counts for this device and
// rectangle. A direction without a ruler gets no lines.
void CGraphPanel::DrawGrid(QPainter &painter, const QRect &rect) const
{
    painter.save();
    painter.setPen(QPen(kGridColour, 1, Qt::DotLine));
    painter.setBackgroundMode(Qt::TransparentMode);
    const QPaintDevice &device = *painter.device();
    // Into a 32-bit image the dots are set straight into its pixels, every other one (a dotted line is hundreds
    // of dashes for the painter); elsewhere they are dotted lines.
    QImage *image = nullptr;
    const bool direct = IsDirectImage(painter, &image);
    const QRect clip = direct ? rect.intersected(image->rect()) : rect;
    const QRgb pixel = kGridColour.rgb();
    const auto column = [&](int x) {
        if (!direct) {
            painter.drawLine(x, BottomOf(rect), x, rect.y());
            return;
        }
        if (x < clip.left() || x > clip.right())
            return;
        uchar *bits = image->bits();
        const qsizetype stride = image->bytesPerLine();
        // The dots are counted from the plot's lower edge and not from the clip, so the pattern
        // stays put when the clip cuts it. With the edge at 100 and the clip ending at 99, the
        // difference is odd and the first dot falls on 98, an even row like 100.
        for (int y = clip.bottom() - ((BottomOf(rect) - clip.bottom()) & 1); y >= clip.top(); y -= 2)
            reinterpret_cast<QRgb *>(bits + y * stride)[x] = pixel;
    };
    const auto row = [&](int y) {
        if (!direct) {
            painter.drawLine(RightOf(rect), y, rect.x(), y);
            return;
        }
        if (y < clip.top() || y > clip.bottom())
            return;
        auto *line = reinterpret_cast<QRgb *>(image->bits() + y * image->bytesPerLine());
        // The same rule as for columns, counted from the plot's right edge.
        for (int x = clip.right() - ((RightOf(rect) - clip.right()) & 1); x >= clip.left(); x -= 2)
            line[x] = pixel;
    };
    if (m_pHRuler != nullptr) {
        const AxisTicks x = ComputeAxisTicks(ShownAxisMap(rect.x(), RightOf(rect), m_adRange[0], m_adRange[1]),
                                             m_pHRuler->GetTickCount(device, rect));
        for (double p : x.adPixels)
            column(Pixel(p));
    }
    if (m_pVRuler != nullptr) {
        const AxisTicks y = ComputeAxisTicks(ShownAxisMap(BottomOf(rect), rect.y(), m_adRange[2], m_adRange[3]),
                                             m_pVRuler->GetTickCount(device, rect));
        for (double p : y.adPixels)
            row(Pixel(p));
    }
    painter.restore();
}

// Ends in one of three ways: the range has to grow, which makes the whole image stale; the point
// lies in the middle of the curve, which needs a whole draw; or it is an end point and is added to
// the cached image.
void CGraphPanel::DrawNewPoint(const GraphNotifyRecord &record)
{
    CGraphModel *graph = record.pGraph;
    CGraphProps *curve = graph != nullptr ? graph->GetGraph(record.nCurve) : nullptr;
    if (curve == nullptr || !curve->IsVisible() || record.nPoint < 0 || record.nPoint >= curve->GetSize())
        return;
    const GraphPoint p = curve->GetPoint(record.nPoint);
    const bool redraw = record.bRedraw != 0;
    if (m_nOptions & graph_view::kWidenOnAdd) {
        double r[4] = {m_adRange[0], m_adRange[1], m_adRange[2], m_adRange[3]};
        // Takes an axis's two ends in either order and moves the one that v passes: 0 to 10 with
        // 12 becomes 0 to 12, and 10 to 0 becomes 12 to 0. A value that is not a number fails both
        // comparisons and changes nothing.
        const auto widen = [](double *ends, double v) {
            double &lo = ends[0] <= ends[1] ? ends[0] : ends[1];
            double &hi = ends[0] <= ends[1] ? ends[1] : ends[0];
            if (v < lo)
                lo = v;
            else if (v > hi)
                hi = v;
        };
        widen(&r[0], p.x);
        widen(&r[2], p.y);
        if (r[0] != m_adRange[0] || r[1] != m_adRange[1] || r[2] != m_adRange[2] || r[3] != m_adRange[3]) {
            // The range grows even if the record asks for no redraw; the repaint of plot and
            // rulers is then decided separately below.
            SetRange(r[0], r[1], r[2], r[3], false);
            if (redraw) {
                Redraw();
                if (m_pHRuler != nullptr)
                    m_pHRuler->update();
                if (m_pVRuler != nullptr)
                    m_pVRuler->update();
            }
            return;
        }
    }
    if (!redraw)
        return;
    const int last = curve->GetSize() - 1;
    // A point between two others replaces the line that joined them. That line is already in the
    // image and cannot be taken out, so everything is drawn again.
    if (record.nPoint != 0 && record.nPoint != last) {
        Redraw();
        return;
    }
    if (!m_bImageValid || m_image.size() != size())
        return; // a whole draw is pending and takes the point in
    const bool marks = (m_nOptions & graph_view::kPointMarks) != 0;
    const int r = MarkRadius();
    const QPoint at(Pixel(m_xMap.ValueToPixel(p.x)), Pixel(m_yMap.ValueToPixel(p.y)));
    QPainter painter(&m_image);
    const QRect client(QPoint(0, 0), m_image.size());
    painter.setClipRect(client);
    painter.setPen(curve->Pen());
    painter.setBrush(curve->Brush());
    const QRgb pixel = platform::ToQColor(curve->GetColor()).rgb() | 0xFF000000u;
    QRect changed;
    if (curve->GetSize() < 2) {
        // A lone point has no line, so without marks there is nothing to add.
        if (!marks)
            return;
        DrawMark(painter, &m_image, client, pixel, at.x(), at.y(), r);
        changed = QRect(at, at).adjusted(-r - 2, -r - 2, r + 2, r + 2);
    } else {
        // The new point's only neighbour: for five points, index 0 joins index 1 and index 4 joins
        // index 3.
        const GraphPoint n = curve->GetPoint(record.nPoint == 0 ? 1 : last - 1);
        const QPoint near(Pixel(m_xMap.ValueToPixel(n.x)), Pixel(m_yMap.ValueToPixel(n.y)));
        // On the neighbour's pixel the point would add nothing visible, as in DrawCurve.
        if (near != at) {
            if ((m_nOptions & graph_view::kScatter) == 0)
                painter.drawLine(at, near);
            if (marks)
                DrawMark(painter, &m_image, client, pixel, at.x(), at.y(), r);
        }
        // Widened by the mark's radius and two spare pixels, so that a mark at either end is
        // copied to the screen whole.
        changed = Spanned(at, near).adjusted(-r - 2, -r - 2, r + 2, r + 2);
    }
    painter.end();
    ++m_nPartialRedraws;
    update(changed.intersected(rect()));
}

void CGraphPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // Closes a drag whose release never arrived, so that at most one kind of drag is active from
    // here on.
    EndDrags(at);
    if ((event->modifiers() & Qt::ShiftModifier) == 0) {
        // A plain press starts a zoom rectangle only while g_bOffline is set and no tracker is
        // shown. With a tracker on screen, a press inside it moves it; with Shift held the plot is
        // panned instead.
        if (!m_bTrackerShown && g_bOffline != 0) {
            m_bZoomDrag = true;
            m_ptDragStart = m_ptDragCurrent = at;
            m_rcTracker = QRect(at, at);
        } else if (m_bTrackerShown && m_rcTracker.contains(at)) {
            m_bTrackerDrag = true;
            m_ptTrackerGrab = at;
        }
    } else {
        m_bPanDrag = true;
        m_ptPanPrevious = m_ptPanLast = at;
    }
}

void CGraphPanel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_bZoomDrag) {
        const QRect old = m_rcTracker;
        m_ptDragCurrent = at;
        m_rcTracker = Spanned(m_ptDragStart, m_ptDragCurrent);
        // Covers the old outline and the new one. The outline runs a pixel beyond the rectangle at
        // the right and bottom, so without the margin traces of it would stay behind.
        update(old.united(m_rcTracker).adjusted(-2, -2, 2, 2));
    } else if (m_bTrackerDrag) {
        const QRect old = m_rcTracker;
        m_rcTracker.translate(at - m_ptTrackerGrab);
        // The grab point moves along, so each move shifts the tracker only by the newest step.
        m_ptTrackerGrab = at;
        update(old.adjusted(-2, -2, 2, 2));
        update(m_rcTracker.adjusted(-2, -2, 2, 2));
    } else if (m_bPanDrag) {
        PanTo(at);
    }
    Trace(at);
}

void CGraphPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        auto *menu = new QMenu(this);
        graph_chain::BuildContextMenu(this, menu);
        // Needs the finished menu, because its size hint is used to centre it on the pointer.
        platform::PopupMenu(menu,
                            mapToGlobal(at - QPoint(menu->sizeHint().width() / 2, menu->sizeHint().height() / 2)));
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    EndDrags(at);
    setFocus(Qt::MouseFocusReason);
}

void CGraphPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_bTrackerShown)
        ApplyTracker();
}

void CGraphPanel::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept(); // the menu opens on the right button's release
}

// Called from both press and release. A zoom drag that moved is applied at once, while a plain
// click only drops the rectangle.
void CGraphPanel::EndDrags(const QPoint &at)
{
    if (m_bZoomDrag) {
        m_bZoomDrag = false;
        if (at != m_ptDragStart) {
            m_bTrackerShown = true;
            m_rcTracker = Spanned(m_ptDragStart, at);
            update();
            ApplyTracker();
        } else {
            update();
        }
    }
    m_bTrackerDrag = false;
    if (m_bPanDrag) {
        PanTo(at);
        m_bPanDrag = false;
        // The zoom is saved once, at the end of a pan, and not for each step of it.
        if (CGraphWnd *graph = GetGraphWnd())
            graph->SaveZoom(m_adRange[0], m_adRange[1], m_adRange[2], m_adRange[3]);
    }
}

// All four values are read before SetRange, which rebuilds the maps they come from. The lower edge
// gives the first vertical end because pixel rows count downwards, and a reversed axis stays
// reversed.
void CGraphPanel::ApplyTracker()
{
    m_bTrackerShown = false;
    const QRect &r = m_rcTracker;
    // The rectangle's edges: the two corners' pixels as dragged.
    const double x0 = m_xMap.PixelToValue(r.left());
    const double x1 = m_xMap.PixelToValue(r.right());
    const double y0 = m_yMap.PixelToValue(r.bottom());
    const double y1 = m_yMap.PixelToValue(r.top());
    if (CGraphWnd *graph = GetGraphWnd())
        graph->SaveZoom(x0, x1, y0, y1);
    SetRange(x0, x1, y0, y1, true);
    // SetRange does nothing for an unchanged range, yet the outline must still vanish from the
    // screen.
    update();
}

void CGraphPanel::PanTo(const QPoint &at)
{
    // Old position minus new, so the curves follow the pointer. At ten pixels to a unit, a move of
    // 20 pixels to the right gives -2, and 0 to 10 becomes -2 to 8.
    const double dx = m_xMap.PixelToValue(m_ptPanLast.x()) - m_xMap.PixelToValue(at.x());
    const double dy = m_yMap.PixelToValue(m_ptPanLast.y()) - m_yMap.PixelToValue(at.y());
    m_ptPanPrevious = m_ptPanLast;
    m_ptPanLast = at;
    SetRange(m_adRange[0] + dx, m_adRange[1] + dx, m_adRange[2] + dy, m_adRange[3] + dy, true);
}

void CGraphPanel::Trace(const QPoint &at)
{
    --m_nTraceCountdown;
    if (m_nTraceCountdown > 0)
        return;
    // Only every fourth move from here on gets past the countdown, which limits the work of
    // formatting and showing the text.
    m_nTraceCountdown = 4;
    const bool on = (m_nOptions & graph_view::kTrace) != 0;
    CGraphWnd *graph = GetGraphWnd();
    if (!on || graph == nullptr) {
        QToolTip::hideText();
        return;
    }
    QString x, y;
    graph->FormatAxisValue(m_xMap.PixelToValue(at.x()), CGraphModel::kAxisX, 1, &x);
    graph->FormatAxisValue(m_yMap.PixelToValue(at.y()), CGraphModel::kAxisY, 1, &y);
    // Passing both texts in one arg() call fills the places in one go, so a percent sign with a
    // digit in the first text is not taken for a place.
    m_strTrace = QStringLiteral("x=%1, y=%2").arg(x, y);
    if (isVisible())
        QToolTip::showText(mapToGlobal(at), m_strTrace, this, rect(), 32767);
}

void CGraphPanel::Fit(int command)
{
    CGraphWnd *graph = GetGraphWnd();
    double e[4] = {};
    // Without a graph or any data extents the present range stays.
    if (graph == nullptr || graph->GetDataExtents(&e[0], &e[1], &e[2], &e[3]) == 0)
        return;
    // Starts from the present range, so fitting only the width or only the height leaves the other
    // axis alone.
    double r[4] = {m_adRange[0], m_adRange[1], m_adRange[2], m_adRange[3]};
    // An axis whose data have one value shows it in the middle of a tenth on either side (-1 to 1 for 0).
    const auto single = [](double v, double *lo, double *hi) {
        // A tenth of zero is zero and would leave the axis without length. For negative values the
        // minimum and maximum below sort the ends: -10 gives -11 to -9.
        if (v == 0.0) {
            *lo = -1.0;
            *hi = 1.0;
            return;
        }
        *lo = std::min(0.9 * v, 1.1 * v);
        *hi = std::max(0.9 * v, 1.1 * v);
    };
    if (command == graph_cmd::kFitWidth || command == graph_cmd::kFitPage) {
        if (e[0] == e[1]) {
            single(e[0], &r[0], &r[1]);
        } else {
            r[0] = e[0];
            // Room is added on the right only: data from 0 to 100 are shown from 0 to 110.
            r[1] = e[1] + std::fabs(e[1] - e[0]) / 10.0;
        }
    }
    if (command == graph_cmd::kFitHeight || command == graph_cmd::kFitPage) {
        if (e[2] == e[3]) {
            single(e[2], &r[2], &r[3]);
        } else {
            // Vertically the room goes on both sides: 0 to 50 is shown as -5 to 55.
            const double tenth = std::fabs(e[3] - e[2]) / 10.0;
            r[2] = e[2] - tenth;
            r[3] = e[3] + tenth;
        }
    }
    graph->SaveZoom(r[0], r[1], r[2], r[3]);
    SetRange(r[0], r[1], r[2], r[3], true);
}

void CGraphPanel::AppendMenuItems(QMenu *menu)
{
    // A negative `checked` makes a plain entry; 0 or 1 makes one with a check mark in that state.
    const auto item = [this](QMenu *m, const QString &text, int command, int checked) {
        QAction *a = m->addAction(text);
        a->setData(command);
        if (checked >= 0) {
            a->setCheckable(true);
            a->setChecked(checked != 0);
        }
        QPointer<CGraphPanel> self(this);
        // The choice goes through graph_chain and not directly to this panel's OnMenuCommand. The
        // captured pointer becomes null if the panel is destroyed.
        connect(a, &QAction::triggered, this, [self, command] {
            if (self)
                graph_chain::OnMenuCommand(self, command);
        });
    };
    item(menu, tr("&Point marks"), graph_cmd::kPointMarks, (m_nOptions & graph_view::kPointMarks) != 0);
    item(menu, tr("&Scatter graph"), graph_cmd::kScatter, (m_nOptions & graph_view::kScatter) != 0);
    item(menu, tr("&Trace mouse coordinates"), graph_cmd::kTrace, (m_nOptions & graph_view::kTrace) != 0);
    item(menu, tr("&Grid"), graph_cmd::kGrid, (m_nOptions & graph_view::kGrid) != 0);
    menu->addSeparator();
    QMenu *fit = menu->addMenu(tr("Fit"));
    item(fit, tr("Width"), graph_cmd::kFitWidth, -1);
    item(fit, tr("Height"), graph_cmd::kFitHeight, -1);
    item(fit, tr("Page"), graph_cmd::kFitPage, -1);
    menu->addSeparator();
    item(menu, tr("&Configure Graph"), graph_cmd::kConfigure, -1);
}

void CGraphPanel::OnMenuCommand(int command)
{
    switch (command) {
    case graph_cmd::kPointMarks:
        Toggle(m_nOptions, graph_view::kPointMarks);
        Redraw();
        break;
    case graph_cmd::kScatter:
        Toggle(m_nOptions, graph_view::kScatter);
        Redraw();
        break;
    // No redraw, since tracing changes only the tooltip and not the image.
    case graph_cmd::kTrace: Toggle(m_nOptions, graph_view::kTrace); break;
    case graph_cmd::kGrid:
        Toggle(m_nOptions, graph_view::kGrid);
        Redraw();
        break;
    case graph_cmd::kZoomTool:
        if (!m_bTrackerShown) {
            m_bTrackerShown = true;
            // A starting rectangle near the upper left corner, which can then be dragged and is
            // applied by a double click.
            m_rcTracker = QRect(QPoint(5, 5), QPoint(50, 50));
        } else {
            m_bTrackerShown = false;
        }
        // m_rcTracker keeps its place when hidden, so the same call erases the outline as well as
        // drawing it.
        update(m_rcTracker.adjusted(-2, -2, 2, 2));
        break;
    case graph_cmd::kApplyTracker: ApplyTracker(); break;
    case graph_cmd::kFitWidth:
    case graph_cmd::kFitHeight:
    case graph_cmd::kFitPage: Fit(command); break;
    case graph_cmd::kConfigure: ShowConfigureSheet(); break;
    case graph_cmd::kShrink:
        // Fixed amounts in axis units, not a share of the range: 0 to 100 becomes 2 to 98 across,
        // and 0 to 1 becomes 0.04 to 0.96 upwards.
        SetRange(m_adRange[0] + 2.0, m_adRange[1] - 2.0, m_adRange[2] + 0.04, m_adRange[3] - 0.04, true);
        break;
    default: break;
    }
}

void CGraphPanel::ShowConfigureSheet()
{
    CGraphSheet sheet(tr("Configure Graph"), this);
    graph_chain::AddPropertyPages(this, &sheet);
    const int result = RunGraphSheet(sheet);
    // Must run while `sheet` still exists, because the values are read from its pages. It runs
    // after a cancel too, so that the page pointer is cleared.
    graph_chain::ApplyPropertyPages(this, result);
    if (result == QDialog::Accepted)
        if (CGraphWnd *graph = GetGraphWnd())
            graph->SetFrameOption(-1);
}

void CGraphPanel::AddPropertyPages(CGraphSheet *sheet)
{
    // The sheet owns the page; the member only borrows it until ApplyPropertyPages has read it.
    m_pGeneralPage = new CGraphPropertyPage(sheet);
    m_pGeneralPage->SetRange(m_adRange[0], m_adRange[1], m_adRange[2], m_adRange[3]);
    m_pGeneralPage->SetChecks((m_nOptions & graph_view::kPointMarks) != 0, (m_nOptions & graph_view::kTrace) != 0,
                              (m_nOptions & graph_view::kGrid) != 0);
    sheet->AddPage(m_pGeneralPage, tr("General"));
}

void CGraphPanel::ApplyPropertyPages(int result)
{
    if (m_pGeneralPage == nullptr)
        return;
    if (result == QDialog::Accepted) {
        double r[4] = {};
        m_pGeneralPage->Range(&r[0], &r[1], &r[2], &r[3]);
        // Range and options are stored without a redraw here; ShowConfigureSheet calls
        // SetFrameOption once everything has been applied.
        SetRange(r[0], r[1], r[2], r[3], false);
        // Changes one bit and leaves the others, so options without a check on the page, such as
        // kScatter, keep their state.
        const auto set = [this](uint32_t bit, bool on) { m_nOptions = on ? m_nOptions | bit : m_nOptions & ~bit; };
        set(graph_view::kPointMarks, m_pGeneralPage->PointMarks());
        set(graph_view::kTrace, m_pGeneralPage->Trace());
        set(graph_view::kGrid, m_pGeneralPage->Grid());
    }
    m_pGeneralPage = nullptr; // the sheet deletes its pages
}
