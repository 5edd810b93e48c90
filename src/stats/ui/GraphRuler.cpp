/*
 * Paints the axis line, ticks, labels and title of a ruler, with lengths worked out from the
 * device's resolution. SetRange and SetTexts store what to show; a paint event, or a caller with
 * its own painter, then runs Draw. Draw clears the record in m_drawn, fills the background, draws
 * the axis line and stops there when the room is too small. Otherwise it maps the range onto
 * pixels, computes the ticks that fit and notes in m_drawn what it puts on the ruler.
 */
#include "stats/ui/GraphRuler.h"

#include "stats/AxisScale.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The fractions of an inch, computed once.
const double kThicknessInches = 1.0 / 6.0;
const double kFontInches = (1.0 / 6.0) / 1.13;
const double kTickInches = (1.0 / 6.0) / 4.0;
const double kGapInches = 0.016666666666666666;
// The vertical ruler's title and labels start this far in from its left edge.
constexpr int kTitleLeft = 5;

// Cuts the fraction off and lifts zero to one pixel: at 96 dpi the title gap is 1.6 and gives 1,
// the label font 14.16 and gives 14; at 50 dpi the gap is 0.83, which would vanish, and gives 1.
int Inches(double inches, int dpi)
{
    const int px = int(inches * dpi);
    return px == 0 ? 1 : px;
}

QFont LabelFont(int dpi)
{
    QFont f;
    f.setPixelSize(FRuler::FontHeight(dpi));
    return f;
}

QString Printf(const char *format, double v)
{
    return QString::asprintf(format, v);
}

// The right and bottom edges of a rectangle as a window system gives them (one past the last pixel).
int RightOf(const QRect &r)
{
    return r.x() + r.width();
}
int BottomOf(const QRect &r)
{
    return r.y() + r.height();
}

// QPainter places text by its baseline, so the ascent is added to make top the upper edge of the
// line.
void DrawTextAt(QPainter &p, int left, int top, const QString &text)
{
    p.drawText(left, top + p.fontMetrics().ascent(), text);
}

} // namespace

const QColor FRuler::kTickColour(50, 88, 72);

int FRuler::Thickness(int dpi)
{
    return Inches(kThicknessInches, dpi);
}

int FRuler::FontHeight(int dpi)
{
    return Inches(kFontInches, dpi);
}

int FRuler::TickLength(int dpi)
{
    return Inches(kTickInches, dpi);
}

int FRuler::TitleGap(int dpi)
{
    return Inches(kGapInches, dpi);
}

FRuler::FRuler(QWidget *parent) : QWidget(parent)
{
    // Qt does not clear the background of an opaque widget, so Draw has to cover the whole
    // rectangle before its early return.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void FRuler::SetRange(double minimum, double maximum, bool repaintNow)
{
    m_dMin = minimum;
    m_dMax = maximum;
    if (repaintNow)
        repaint();
}

void FRuler::SetTexts(const QString &label, const QString &tooltip)
{
    m_strLabel = label;
    m_strTooltip = tooltip;
    setToolTip(tooltip);
    emit textsChanged();
}

void FRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Draw(p, rect());
}

int FRuler::ProbeWidth(const QPaintDevice &device) const
{
    const QFontMetrics fm(LabelFont(device.logicalDpiY()), &device);
    return fm.horizontalAdvance(QStringLiteral("9.99 "));
}

int FHRuler::GetThickness(const QPaintDevice &device) const
{
    return Thickness(device.logicalDpiY());
}

int FHRuler::GetTickCount(const QPaintDevice &device, const QRect &rect) const
{
    return RulerTickCount(rect.width(), GetThickness(device), ProbeWidth(device));
}

void FHRuler::Draw(QPainter &p, const QRect &rect)
{
    m_drawn = Drawn();
    const QPaintDevice &device = *p.device();
    const int dpi = device.logicalDpiY();
    const int T = GetThickness(device);
    const int left = rect.x(), top = rect.y(), bottom = BottomOf(rect);
    p.save();
    p.fillRect(QRect(left, top, rect.width() + 1, rect.height() + 1), Qt::white);
    const int R = RightOf(rect) - 1;
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(left + T, top, R, top);
    // Ticks need the full thickness in height and more than T + 5 pixels in length: with T = 16
    // that is 16 high and 23 wide.
    if (!(bottom - 1 >= top + T - 1 && R - left > T + 5)) {
        p.restore();
        return;
    }
    m_drawn.bRoom = true;
    p.setFont(LabelFont(dpi));
    const QFontMetrics fm = p.fontMetrics();
    // The "-10" keeps room behind the title for the exponent that may be added to it below.
    const int reserve = fm.horizontalAdvance(m_strLabel + QStringLiteral("-10")) + TitleGap(dpi);
    const CAxisMap map = ShownAxisMap(left + T, R, m_dMin, m_dMax);
    const AxisTicks ticks = ComputeAxisTicks(map, GetTickCount(device, QRect(left, top, R - left, bottom - 1 - top)));
    const int tick = TickLength(dpi);
    // The labels read in the axis unit (seconds on a time axis), as the vertical ruler's do; one decimal, more
    // where the ticks stand closer than a tenth.
    const int digits = RulerLabelDigits(ticks, 1);
    const int blank = fm.horizontalAdvance(QLatin1Char(' '));
    QRect previous;
    for (int i = 0; i < ticks.Count(); ++i) {
        // Converting a double outside int's range is undefined, so far-off ticks are clamped
        // before the cast.
        const int x = int(std::clamp(ticks.adPixels[size_t(i)], -1.0e6, 1.0e6));
        p.setPen(QPen(kTickColour, 0));
        p.drawLine(x, top, x, top + tick);
        m_drawn.anTicks.push_back(x);
        const QString text =
            QString::asprintf("%.*f", digits, RulerLabelValue(ticks.adValues[size_t(i)], ticks.nExponent));
        const int half = fm.horizontalAdvance(text) / 2;
        const QRect place(x - half, top, 2 * half, fm.height());
        // A label that would run into the one before it is left out, as one under the margin or the title is.
        const bool crowded = !previous.isNull() && place.adjusted(-blank, 0, blank, 0).intersects(previous);
        // The tick mark stays even when its label is left out, and previous moves on only with a
        // drawn label, so a skipped one does not push out the next. With left 0, T 16 and half 15
        // the first x that can carry a label is 32.
        if (x - half > left + T && x + half < R - reserve && !crowded) {
            p.setPen(Qt::black);
            DrawTextAt(p, x - half, top, text);
            m_drawn.astrLabels.push_back(text);
            m_drawn.arcLabels.push_back(place);
            previous = place;
        }
    }
    m_drawn.strTitle = m_strLabel;
    if (RulerTitleCarriesExponent(ticks))
        m_drawn.strTitle += QStringLiteral("*") + QString::number(ticks.nExponent);
    p.setPen(Qt::black);
    DrawTextAt(p, R - reserve - 1, top, m_drawn.strTitle);
    p.restore();
}

int FVRuler::TitleWidth(const QPaintDevice &device) const
{
    const int dpi = device.logicalDpiX();
    const QFontMetrics fm(LabelFont(dpi), &device);
    return kTitleLeft + fm.horizontalAdvance(m_strLabel) + TitleGap(dpi);
}

int FVRuler::GetThickness(const QPaintDevice &device) const
{
    return Thickness(device.logicalDpiX());
}

int FVRuler::GetTickCount(const QPaintDevice &device, const QRect &rect) const
{
    // A turned font measures the probe along the ruler: the same width as unturned.
    return RulerTickCount(rect.height(), GetThickness(device), ProbeWidth(device));
}

void FVRuler::Draw(QPainter &p, const QRect &rect)
{
    m_drawn = Drawn();
    const QPaintDevice &device = *p.device();
    const int dpi = device.logicalDpiX();
    const int T = GetThickness(device);
    const int left = rect.x(), top = rect.y();
    p.save();
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    // Pen and brush do the frame and the fill in one call; the right and bottom lines land outside
    // rect and vanish when the painter is clipped to it.
    p.drawRect(QRect(left, top, rect.width() + 1, rect.height() + 1));
    const int R = RightOf(rect) - 1;
    const int B = BottomOf(rect) - 5;
    p.drawLine(R, B - T, R, top);
    if (!(B - top > T + 5 && R >= left + T - 1)) {
        p.restore();
        return;
    }
    m_drawn.bRoom = true;
    p.setFont(LabelFont(dpi));
    const QFontMetrics fm = p.fontMetrics();
    const int reserve = fm.horizontalAdvance(m_strLabel + QStringLiteral("-10")) + TitleGap(dpi);
    // The map runs from B up to top + T and each mark is drawn T higher, which puts the marks on
    // the axis line's stretch. For a ruler 200 high at top 0 with T = 16, B is 195, the map covers
    // 195 to 16 and the marks 179 to 0.
    const CAxisMap map = ShownAxisMap(B, top + T, m_dMin, m_dMax);
    const AxisTicks ticks = ComputeAxisTicks(map, GetTickCount(device, QRect(left, top, R - left, B - top)));
    const int tick = TickLength(dpi);
    for (int i = 0; i < ticks.Count(); ++i) {
        const int y = int(std::clamp(ticks.adPixels[size_t(i)], -1.0e6, 1.0e6));
        const double shown = RulerLabelValue(ticks.adValues[size_t(i)], ticks.nExponent);
        p.setPen(QPen(kTickColour, 0));
        p.drawLine(R, y - T, R - tick, y - T);
        m_drawn.anTicks.push_back(y - T);
        const QString text = Printf("%1.2f", shown);
        const int half = fm.horizontalAdvance(text) / 2;
        // Here y is still the position before the shift by T, and half is half the text's width:
        // with B = 195, T = 16 and half 12 the lowest y that gets a label is 182, drawn around
        // 166.
        if (y + half < B && y - half + 40 > top + T + reserve) {
            p.setPen(Qt::black);
            // The label's middle on its tick, whatever its width: a wide label ("5000.00") placed by its
            // width would sit wholly below its tick.
            const int textTop = y - T - fm.height() / 2;
            DrawTextAt(p, left + 5, textTop, text);
            m_drawn.astrLabels.push_back(text);
            m_drawn.arcLabels.push_back(QRect(left + 5, textTop, 2 * half, fm.height()));
        }
    }
    m_drawn.strTitle = m_strLabel;
    if (RulerTitleCarriesExponent(ticks))
        m_drawn.strTitle += QStringLiteral("*") + QString::number(ticks.nExponent);
    p.setPen(kTickColour);
    DrawTextAt(p, left + kTitleLeft, top - 49 + reserve, m_drawn.strTitle);
    p.restore();
}
