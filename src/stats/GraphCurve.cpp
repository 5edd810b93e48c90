/*
 * Keeps a curve's pen and brush in step with its colour. A curve that owns them stores both and
 * remakes them on each colour change; any other builds them from the colour on request.
 */
#include "stats/GraphCurve.h"

namespace {

QPen SolidPen(ColorRef c)
{
    QPen pen(platform::ToQColor(c));
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    return pen;
}

} // namespace

CGraphProps::CGraphProps(ColorRef colour, const QString &title, bool sorted, bool equalX, bool ownsDrawing)
    : CPointsCollection(sorted, equalX), m_bOwnsDrawing(ownsDrawing), m_clr(colour), m_strTitle(title)
{
    if (m_bOwnsDrawing) {
        m_pen = SolidPen(colour);
        m_brush = QBrush(platform::ToQColor(colour));
    }
}

void CGraphProps::SetColor(ColorRef colour)
{
    m_clr = colour;
    if (m_bOwnsDrawing) {
        m_pen = SolidPen(colour);
        m_brush = QBrush(platform::ToQColor(colour));
    }
}

QPen CGraphProps::Pen() const
{
    return m_bOwnsDrawing ? m_pen : SolidPen(m_clr);
}

QBrush CGraphProps::Brush() const
{
    return m_bOwnsDrawing ? m_brush : QBrush(platform::ToQColor(m_clr));
}

void CGraphProps::AssignProperties(const CGraphProps &other)
{
    // The flag goes first because SetColor reads it: the other way round, a curve that becomes an
    // owner here would keep its old pen and brush.
    m_bOwnsDrawing = other.m_bOwnsDrawing;
    SetColor(other.m_clr);
    m_strTitle = other.m_strTitle;
    m_bVisible = other.m_bVisible;
    m_nSlotIndex = other.m_nSlotIndex;
}
