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
}

CGraphContainer::Places CGraphContainer::PlacesFor(const QSize &size, int V, int B)
{
    const int W = size.width(), H = size.height();
    Places p;
    p.rcVertical = QRect(0, 0, V + 40, H);
    p.rcHorizontal = QRect(40, H - B - 5, std::max(W - 40, 0), H);
    p.rcPanel = QRect(V + 40, 0, std::max(W - V - 40, 0), std::max(H - B - 5, 0));
    return p;
}

void CGraphContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const Places p = PlacesFor(event->size(), m_pVRuler->GetThickness(*m_pVRuler), m_pHRuler->GetThickness(*m_pHRuler));
    m_pVRuler->setGeometry(p.rcVertical);
    m_pHRuler->setGeometry(p.rcHorizontal);
    m_pPanel->setGeometry(p.rcPanel);
}

void CGraphContainer::paintEvent(QPaintEvent *)
{
    // The children cover the container but for a corner too small for them: it is painted white.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
