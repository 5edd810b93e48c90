#include "stats/ui/GraphWnd.h"

#include "stats/ui/GraphPropsDlg.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLeftMargin = 64;
constexpr int kRightMargin = 12;
constexpr int kTopMargin = 10;
constexpr int kBottomMargin = 40;
// Farthest a line end outside the plot is placed (the clip cuts it; huge coordinates are not handed on).
constexpr double kFarOutside = 1.0e5;

// An axis label with at most `digits` fractional digits, trailing zeros dropped.
QString AxisLabel(double v, int digits)
{
    if (std::fabs(v) < 1e-12)
        v = 0.0;
    QString text = QString::number(v, 'f', std::clamp(digits, 0, 9));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` divisions of span.
double TickStep(double span, int ticks)
{
    if (!(span > 0.0) || !std::isfinite(span))
        return 0.0;
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / power;
    return (m < 1.5 ? 1.0 : m < 3.5 ? 2.0 : m < 7.5 ? 5.0 : 10.0) * power;
}

} // namespace

CGraphWnd::CGraphWnd(int capacity, QWidget *parent) : QWidget(parent), m_nCapacity(capacity)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CGraphWnd::~CGraphWnd() = default;

bool CGraphWnd::Create(const QString &windowName, bool visible, const QRect &rect, QWidget *parent, int id,
                       intptr_t data)
{
    setObjectName(windowName);
    setWindowTitle(windowName);
    if (parent != nullptr && parentWidget() != parent)
        setParent(parent);
    setGeometry(rect);
    m_nId = id;
    m_nData = data;
    setVisible(visible);
    return true;
}

int CGraphWnd::AddGraph(ColorRef colour, const QString &title, int flags)
{
    if (int(m_apCurves.size()) >= m_nCapacity)
        return -1;
    m_apCurves.push_back(std::make_unique<CGraphProps>(colour, title, flags));
    return int(m_apCurves.size()) - 1;
}

void CGraphWnd::RemoveGraph(int index, bool redraw)
{
    if (index < 0 || index >= int(m_apCurves.size()))
        return;
    m_apCurves.erase(m_apCurves.begin() + index);
    Changed(redraw);
}

CGraphProps *CGraphWnd::GetGraph(int index)
{
    return index >= 0 && index < int(m_apCurves.size()) ? m_apCurves[size_t(index)].get() : nullptr;
}

const CGraphProps *CGraphWnd::GetGraph(int index) const
{
    return index >= 0 && index < int(m_apCurves.size()) ? m_apCurves[size_t(index)].get() : nullptr;
}

void CGraphWnd::ClearGraph(int index, bool redraw)
{
    if (index == -1) {
        for (auto &c : m_apCurves)
            c->Points().Clear();
    } else if (CGraphProps *c = GetGraph(index)) {
        c->Points().Clear();
    }
    Changed(redraw);
}

int CGraphWnd::AddPoint(int curve, double x, double y, bool redraw, int pointIndex)
{
    CGraphProps *c = GetGraph(curve);
    if (c == nullptr)
        return -1;
    GraphPointRing &points = c->Points();
    int at = int(points.Size());
    if (pointIndex < 0 || size_t(pointIndex) >= points.Size()) {
        points.Append({x, y});
    } else {
        points.Insert(size_t(pointIndex), {x, y});
        at = pointIndex;
    }
    Changed(redraw);
    return at;
}

void CGraphWnd::RemovePoint(int curve, int pointIndex, bool redraw)
{
    CGraphProps *c = GetGraph(curve);
    if (c == nullptr || pointIndex < 0)
        return;
    c->Points().Remove(size_t(pointIndex));
    Changed(redraw);
}

void CGraphWnd::SetAxisRange(double xMin, double xMax, double yMin, double yMax, bool redraw)
{
    m_dXMin = xMin;
    m_dXMax = xMax;
    m_dYMin = yMin;
    m_dYMax = yMax;
    Changed(redraw);
}

void CGraphWnd::GetAxisRange(double *xMin, double *xMax, double *yMin, double *yMax) const
{
    *xMin = m_dXMin;
    *xMax = m_dXMax;
    *yMin = m_dYMin;
    *yMax = m_dYMax;
}

void CGraphWnd::SetAxisProperties(const QString &title, const QString &unit, int format, int axis, bool redraw)
{
    if (axis != kAxisX && axis != kAxisY)
        return;
    m_aAxes[axis] = AxisProps{title, unit, format};
    Changed(redraw);
}

QString CGraphWnd::AxisTitle(int axis) const
{
    return axis == kAxisX || axis == kAxisY ? m_aAxes[axis].strTitle : QString();
}

QString CGraphWnd::AxisUnit(int axis) const
{
    return axis == kAxisX || axis == kAxisY ? m_aAxes[axis].strUnit : QString();
}

int CGraphWnd::AxisFormat(int axis) const
{
    return axis == kAxisX || axis == kAxisY ? m_aAxes[axis].nFormat : 0;
}

void CGraphWnd::UpdateView(uint32_t viewState, bool redraw)
{
    m_nViewState = viewState;
    Changed(redraw);
}

void CGraphWnd::SetFrameOption(int option)
{
    m_nFrameOption = option;
    update();
}

void CGraphWnd::ShowFrameParts(uint32_t flags)
{
    m_nFrameParts = flags;
    update();
}

void CGraphWnd::SaveZoom(double xMin, double xMax, double yMin, double yMax)
{
    m_aZoom.push_back({xMin, xMax, yMin, yMax});
}

int CGraphWnd::RestoreZoom(double *xMin, double *xMax, double *yMin, double *yMax)
{
    if (m_aZoom.empty())
        return 0;
    const std::array<double, 4> r = m_aZoom.back();
    m_aZoom.pop_back();
    *xMin = r[0];
    *xMax = r[1];
    *yMin = r[2];
    *yMax = r[3];
    return 1;
}

void CGraphWnd::ClearZoomHistory()
{
    m_aZoom.clear();
}

void CGraphWnd::Changed(bool redraw)
{
    // Coalesced: every change between two event-loop passes paints once.
    if (redraw)
        update();
}

QRect CGraphWnd::PlotRect(const QSize &size)
{
    return QRect(kLeftMargin, kTopMargin, std::max(1, size.width() - kLeftMargin - kRightMargin),
                 std::max(1, size.height() - kTopMargin - kBottomMargin));
}

void CGraphWnd::PaintedValueRange(double *yMin, double *yMax) const
{
    *yMin = m_dYMin;
    *yMax = m_dYMax;
    if ((m_nViewState & kViewAutoScale) == 0)
        return;
    bool any = false;
    double lo = 0.0, hi = 0.0;
    for (const auto &c : m_apCurves) {
        if (!c->IsVisible())
            continue;
        const GraphPointRing &points = c->Points();
        const bool ordered = points.TimesNeverFall();
        for (size_t i = ordered ? points.LowerBound(m_dXMin) : 0; i < points.Size(); ++i) {
            const GraphPoint &p = points.At(i);
            if (p.x > m_dXMax) {
                if (ordered)
                    break;
                continue;
            }
            if (p.x < m_dXMin)
                continue;
            lo = any ? std::min(lo, p.y) : p.y;
            hi = any ? std::max(hi, p.y) : p.y;
            any = true;
        }
    }
    if (!any)
        return;
    if (hi - lo < 1e-9) {
        lo -= 1.0;
        hi += 1.0;
    }
    *yMin = lo;
    *yMax = hi;
}

void CGraphWnd::PaintInto(QPainter &painter, const QSize &size) const
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    const QRect plot = PlotRect(size);
    double yMin = 0.0, yMax = 0.0;
    PaintedValueRange(&yMin, &yMax);
    PaintAxes(painter, plot, m_dXMin, m_dXMax, yMin, yMax);
    painter.save();
    painter.setClipRect(plot);
    for (const auto &c : m_apCurves)
        if (c->IsVisible())
            PaintCurve(painter, *c, plot, m_dXMin, m_dXMax, yMin, yMax);
    painter.restore();
    if ((m_nFrameParts & kPartLegend) != 0)
        PaintLegend(painter, plot);
}

void CGraphWnd::PaintCurve(QPainter &painter, const CGraphProps &curve, const QRect &plot, double xMin, double xMax,
                           double yMin, double yMax) const
{
    const int width = plot.width();
    ReduceToColumns(curve.Points(), xMin, xMax, width, &m_columns);
    if (m_columns.aColumns.empty())
        return;
    const double ySpan = yMax - yMin != 0.0 ? yMax - yMin : 1.0;
    const double yScale = double(plot.height()) / ySpan;
    const auto toY = [&](double v) {
        return std::clamp(double(plot.top()) + (yMax - v) * yScale, plot.top() - kFarOutside,
                          plot.bottom() + kFarOutside);
    };
    const double xScale = double(width) / (xMax - xMin);
    const auto outsideX = [&](double x) {
        return std::clamp(double(plot.left()) + (x - xMin) * xScale, plot.left() - kFarOutside,
                          plot.right() + kFarOutside);
    };
    painter.setPen(QPen(platform::ToQColor(curve.GetColor()), 0));
    // Painting into a 32-bit image without a transformation, the columns' segments are written straight into
    // its pixels (the paint event paints through such an image too); elsewhere they are lines like the joins.
    QImage *image = painter.device() != nullptr && painter.device()->devType() == QInternal::Image
                        ? static_cast<QImage *>(painter.device())
                        : nullptr;
    const bool direct = image != nullptr && image->depth() == 32 && painter.transform().isIdentity() &&
                        (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32 ||
                         image->format() == QImage::Format_ARGB32_Premultiplied);
    const QRect clip = plot.intersected(image != nullptr ? image->rect() : plot);
    const QRgb pixel = platform::ToQColor(curve.GetColor()).rgb() | 0xFF000000u;
    const auto segment = [&](double x, double top, double bottom) {
        if (!direct) {
            // A column of one value still shows its pixel.
            if (bottom - top < 0.5)
                m_lines.emplace_back(QPointF(x - 0.5, top), QPointF(x + 0.5, top));
            else
                m_lines.emplace_back(QPointF(x, top), QPointF(x, bottom));
            return;
        }
        const int px = int(std::floor(x));
        const int y0 = std::max(clip.top(), int(std::lround(top)));
        const int y1 = std::min(clip.bottom(), std::max(int(std::lround(bottom)), int(std::lround(top))));
        if (px < clip.left() || px > clip.right() || y0 > y1)
            return;
        // The image is painted on, so it is not shared: its pixels are written in place.
        uchar *bits = const_cast<uchar *>(image->constBits());
        const qsizetype stride = image->bytesPerLine();
        for (int y = y0; y <= y1; ++y)
            reinterpret_cast<QRgb *>(bits + y * stride)[px] = pixel;
    };
    const std::vector<GraphColumn> &cols = m_columns.aColumns;
    // One batch of lines a curve: at most two a column.
    m_lines.clear();
    bool havePrevious = false;
    QPointF previous;
    size_t previousColumn = 0;
    const size_t last = cols.size() - 1;
    for (size_t k = 0; k <= last; ++k) {
        const GraphColumn &c = cols[k];
        if (!c.bUsed)
            continue;
        const double x = k == 0 || k == last ? outsideX(c.dX) : double(plot.left()) + double(k - 1) + 0.5;
        // Neighbouring columns whose value ranges overlap already touch; only a gap between them, a jump or an
        // end outside the plot needs its joining line.
        const GraphColumn &p = cols[previousColumn];
        const bool touching = havePrevious && previousColumn + 1 == k && k != last && previousColumn != 0 &&
                              !(c.dMax < p.dMin || c.dMin > p.dMax);
        if (havePrevious && !touching)
            m_lines.emplace_back(previous, QPointF(x, toY(c.dFirst)));
        if (k != 0 && k != last)
            segment(x, toY(c.dMax), toY(c.dMin));
        previous = QPointF(x, toY(c.dLast));
        previousColumn = k;
        havePrevious = true;
    }
    if (!m_lines.empty())
        painter.drawLines(m_lines.data(), int(m_lines.size()));
}

void CGraphWnd::PaintAxes(QPainter &painter, const QRect &plot, double xMin, double xMax, double yMin,
                          double yMax) const
{
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    const QFontMetrics fm = painter.fontMetrics();
    const bool grid = (m_nFrameParts & kPartGrid) != 0;
    const auto ticks = [&](double lo, double hi, int n, auto &&draw) {
        const double step = TickStep(hi - lo, n);
        if (step <= 0.0)
            return;
        for (double v = std::ceil(lo / step) * step; v <= hi + step * 1e-9; v += step)
            draw(v);
    };
    const double xScale = xMax > xMin ? plot.width() / (xMax - xMin) : 0.0;
    ticks(xMin, xMax, 8, [&](double v) {
        const int x = plot.left() + int(std::lround((v - xMin) * xScale));
        if (grid) {
            painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 0, Qt::DotLine));
            painter.drawLine(x, plot.top(), x, plot.bottom());
        }
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(x, plot.bottom(), x, plot.bottom() + 4);
        const QString text = AxisLabel(v, m_aAxes[kAxisX].nFormat);
        painter.drawText(x - fm.horizontalAdvance(text) / 2, plot.bottom() + 5 + fm.ascent(), text);
    });
    const double ySpan = yMax - yMin != 0.0 ? yMax - yMin : 1.0;
    ticks(yMin, yMax, 6, [&](double v) {
        const int y = plot.top() + int(std::lround((yMax - v) * plot.height() / ySpan));
        if (grid) {
            painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 0, Qt::DotLine));
            painter.drawLine(plot.left(), y, plot.right(), y);
        }
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(plot.left() - 4, y, plot.left(), y);
        const QString text = AxisLabel(v, m_aAxes[kAxisY].nFormat);
        painter.drawText(plot.left() - 6 - fm.horizontalAdvance(text), y + fm.ascent() / 2, text);
    });
    const auto caption = [](const AxisProps &a) {
        return a.strUnit.isEmpty() ? a.strTitle : a.strTitle + QStringLiteral(" (") + a.strUnit + QLatin1Char(')');
    };
    const QString xText = caption(m_aAxes[kAxisX]);
    painter.drawText(plot.center().x() - fm.horizontalAdvance(xText) / 2, plot.bottom() + 8 + fm.height() + fm.ascent(),
                     xText);
    const QString yText = caption(m_aAxes[kAxisY]);
    painter.save();
    painter.translate(fm.ascent(), plot.center().y() + fm.horizontalAdvance(yText) / 2);
    painter.rotate(-90.0);
    painter.drawText(0, 0, yText);
    painter.restore();
}

void CGraphWnd::PaintLegend(QPainter &painter, const QRect &plot) const
{
    const QFontMetrics fm = painter.fontMetrics();
    int y = plot.top() + 4 + fm.ascent();
    for (const auto &c : m_apCurves) {
        const QString &title = c->GetTitle();
        const int x = plot.right() - 8 - fm.horizontalAdvance(title);
        painter.setPen(c->IsVisible() ? platform::ToQColor(c->GetColor()) : QColor(Qt::gray));
        painter.drawText(x, y, title);
        y += fm.height();
    }
}

void CGraphWnd::paintEvent(QPaintEvent *)
{
    ++m_nPaints;
    // Painted into an image of the control's size first, where the curves' columns are written directly.
    if (m_buffer.size() != size())
        m_buffer = QImage(size(), QImage::Format_RGB32);
    {
        QPainter into(&m_buffer);
        PaintInto(into, size());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_buffer);
}

void CGraphWnd::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    RunPropertiesDialog();
}

void CGraphWnd::RunPropertiesDialog()
{
    CGraphPropsDlg dlg(this);
    if (dlg.exec() == QDialog::Accepted)
        emit curvePropertiesChanged();
}
