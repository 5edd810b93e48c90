#pragma once
// The graph control of the statistics graph and the signal graphs: a window holding the curves, axes and zoom
// history of CGraphModel, which makes its frame (the point list bar, the rulers and the plot panel) when it is
// created and hands it every change.
//
// Before Create there is no frame: the operations keep the curves and axes, the range reads 0 to 10 on both axes
// and the view state 11, and nothing is drawn.
#include "stats/GraphModel.h"
#include "stats/ui/GraphBaseClass.h"

#include <QRect>
#include <QString>
#include <QWidget>

class CGraphFrame;
class CGraphPanel;
class CGraphicsPropertyPage;
class CPointViewBar;
class QPainter;

class CGraphWnd : public QWidget, public CGraphModel, public CGraphBaseClass {
    Q_OBJECT
public:
    explicit CGraphWnd(int capacity = 32, QWidget *parent = nullptr);
    ~CGraphWnd() override;

    // Names the window, puts it on parent at rect with the control id and makes its frame (shown when visible);
    // the frame timer flag goes to the frame.
    bool Create(const QString &windowName, const QRect &rect, QWidget *parent, int id, bool visible = true,
                int frameTimerFlag = 0);
    int ControlId() const { return m_nId; }
    // The frame, null before Create.
    CGraphFrame *GetGraphFrame() const { return m_pFrame; }
    CGraphPanel *Panel() const;
    CPointViewBar *Bar() const;

    // Paints the rulers and the plot as the container places them into a painter's device of the given size (the
    // point list bar left out); for pictures and benchmarks.
    void PaintInto(QPainter &painter, const QSize &size) const;
    // The plot's rectangle inside such a picture (at 96 pixels per inch).
    static QRect PlotRect(const QSize &size, int dpi = 96);
    // Paints of the plot panel.
    int PaintCount() const;

    // CGraphBaseClass: the Graphs page.
    CGraphWnd *GetGraphWnd() override { return this; }
    void AddPropertyPages(CGraphSheet *sheet) override;
    void ApplyPropertyPages(int result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_nId = 0;
    CGraphFrame *m_pFrame = nullptr;
    CGraphicsPropertyPage *m_pGraphsPage = nullptr;
};
