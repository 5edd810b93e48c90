#include "stats/ui/GraphContainer.h"

#include "stats/ui/GraphPanel.h"
#include "stats/ui/GraphRuler.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

CGraphContainer::CGraphContainer(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_pHRuler = new FHRuler(this);
    m_pVRuler = new FVRuler(this);
    m_pHRuler->setGeometry(0, 0, 100, 100);
    m_pVRuler->setGeometry(0, 0, 100, 100);
    m_pHRuler->SetRange(0.0, 10.0, true);
    m_pVRuler->SetRange(0.0, 10.0, true);
    m_pPanel = new CGraphPanel(m_pVRuler, m_pHRuler, this);
    // A new title may need another width of the vertical ruler.
    connect(m_pVRuler, &FRuler::textsChanged, this, &CGraphContainer::LayOut);
}

CGraphContainer::Places CGraphContainer::PlacesFor(const QSize &size, int V, int B, int titleWidth)
{
    const int W = size.width(), H = size.height();
    Places p;
    // A title wider than the ruler would be cut at the ruler's edge: the ruler takes the room it needs.
    const int vertical = std::max(V + 40, titleWidth);
    p.rcVertical = QRect(0, 0, vertical, H);
    p.rcHorizontal = QRect(40, H - B - 5, std::max(W - 40, 0), H);
    p.rcPanel = QRect(vertical, 0, std::max(W - vertical, 0), std::max(H - B - 5, 0));
    return p;
}

CGraphContainer::Places CGraphContainer::CurrentPlaces(const QSize &size, const QPaintDevice &device) const
{
    return PlacesFor(size, m_pVRuler->GetThickness(device), m_pHRuler->GetThickness(device),
                     m_pVRuler->TitleWidth(device));
}

void CGraphContainer::LayOut()
{
    const Places p = CurrentPlaces(size(), *m_pVRuler);
    m_pVRuler->setGeometry(p.rcVertical);
    m_pHRuler->setGeometry(p.rcHorizontal);
    m_pPanel->setGeometry(p.rcPanel);
}

void CGraphContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void CGraphContainer::paintEvent(QPaintEvent *)
{
    // The children cover the container but for a corner too small for them: it is painted white.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
