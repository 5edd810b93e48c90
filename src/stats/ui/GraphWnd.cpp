/*
 * Joins the curve model to the windows that show it: Create makes the frame once and links it to
 * the model, resizing keeps it filling the control, and the destructor unlinks and deletes it. The
 * accessors and the painting cope with a null frame, so they may be called before Create. The
 * property page is borrowed from the sheet between AddPropertyPages and ApplyPropertyPages.
 */
#include "stats/ui/GraphWnd.h"

#include "stats/ui/GraphContainer.h"
#include "stats/ui/GraphFrame.h"
#include "stats/ui/GraphPages.h"
#include "stats/ui/GraphPanel.h"
#include "stats/ui/GraphRuler.h"

#include <QPainter>
#include <QResizeEvent>

CGraphWnd::CGraphWnd(int capacity, QWidget *parent) : QWidget(parent), CGraphModel(capacity)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

CGraphWnd::~CGraphWnd()
{
    // The frame and its windows go before the curves they show.
    SetFrameLink(nullptr);
    // Left to QWidget's own child clean-up, the frame would go only after the CGraphModel base,
    // since bases are destroyed in reverse order.
    delete m_pFrame;
    m_pFrame = nullptr;
}

bool CGraphWnd::Create(const QString &windowName, const QRect &rect, QWidget *parent, int id, bool visible,
                       int frameTimerFlag)
{
    setObjectName(windowName);
    setWindowTitle(windowName);
    if (parent != nullptr && parentWidget() != parent)
        setParent(parent);
    setGeometry(rect);
    m_nId = id;
    // A second call renames and moves the control but keeps the first frame, so its frameTimerFlag
    // has no effect.
    if (m_pFrame == nullptr) {
        m_pFrame = new CGraphFrame(frameTimerFlag, this);
        m_pFrame->setGeometry(QRect(QPoint(0, 0), rect.size()));
        m_pFrame->show();
        SetFrameLink(m_pFrame);
    }
    setVisible(visible);
    return true;
}

CGraphPanel *CGraphWnd::Panel() const
{
    return m_pFrame != nullptr ? m_pFrame->Panel() : nullptr;
}

CPointViewBar *CGraphWnd::Bar() const
{
    return m_pFrame != nullptr ? m_pFrame->Bar() : nullptr;
}

void CGraphWnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_pFrame != nullptr)
        m_pFrame->setGeometry(QRect(QPoint(0, 0), event->size()));
}

QRect CGraphWnd::PlotRect(const QSize &size, int dpi)
{
    return CGraphContainer::PlacesFor(size, FRuler::Thickness(dpi), FRuler::Thickness(dpi)).rcPanel;
}

void CGraphWnd::PaintInto(QPainter &painter, const QSize &size) const
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (m_pFrame == nullptr)
        return;
    CGraphContainer *c = m_pFrame->Container();
    const QPaintDevice &device = *painter.device();
    const CGraphContainer::Places p = c->CurrentPlaces(size, device);
    const QRect all(QPoint(0, 0), size);
    painter.save();
    // Each part is clipped to its place because the rulers fill one pixel beyond their rectangle
    // and could paint over a neighbour.
    painter.setClipRect(p.rcHorizontal.intersected(all));
    c->HorizontalRuler()->Draw(painter, p.rcHorizontal);
    painter.setClipRect(p.rcVertical.intersected(all));
    c->VerticalRuler()->Draw(painter, p.rcVertical);
    painter.setClipRect(p.rcPanel);
    c->Panel()->DrawPlot(painter, p.rcPanel);
    painter.restore();
}

int CGraphWnd::PaintCount() const
{
    return Panel() != nullptr ? Panel()->PaintCount() : 0;
}

void CGraphWnd::AddPropertyPages(CGraphSheet *sheet)
{
    m_pGraphsPage = new CGraphicsPropertyPage(this, sheet);
    sheet->AddPage(m_pGraphsPage, tr("Graphs"));
}

void CGraphWnd::ApplyPropertyPages(int result)
{
    if (m_pGraphsPage == nullptr)
        return;
    // Cancel skips Apply but still drops the pointer, which would otherwise dangle once the sheet
    // is gone.
    if (result == QDialog::Accepted)
        m_pGraphsPage->Apply();
    m_pGraphsPage = nullptr; // the sheet deletes its pages
}
