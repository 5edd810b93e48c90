#pragma once
// The frame inside every graph window: the container (rulers and plot panel) as its central part and the point
// list bar "Graph List" docked on its left. It passes each of the graph's codes to the plot panel and then to the
// bar (codes 11 and 12 to the bar only), synchronously.
//
// The bar's command state needs no timer here: the "Graph List" items follow the bar's visibility as they are
// made.
#include "stats/GraphNotify.h"
#include "stats/ui/GraphBaseClass.h"

#include <QMainWindow>

class CGraphContainer;
class CGraphPanel;
class CPointViewBar;
class QDockWidget;

class CGraphFrame : public QMainWindow, public CGraphBaseClass, public IGraphFrameLink {
    Q_OBJECT
public:
    explicit CGraphFrame(int frameTimerFlag, QWidget *parent = nullptr);

    CGraphContainer *Container() const { return m_pContainer; }
    CGraphPanel *Panel() const;
    CPointViewBar *Bar() const { return m_pBar; }
    QDockWidget *BarDock() const { return m_pDock; }
    int FrameTimerFlag() const { return m_nFrameTimerFlag; }
    // The receivers of the codes: the plot panel and the bar unless others are set.
    void SetReceivers(IGraphNotifyReceiver *panel, IGraphNotifyReceiver *bar);

    // Command 11003: the bar shown when hidden, hidden when shown.
    void OnBarCommand();
    bool BarShown() const;
    // The action of command 11003, checked while the bar is shown.
    QAction *BarCommand() const;

    // IGraphFrameLink
    void Notify(int code, const GraphNotifyRecord &record) override;
    void GetRange(double *xMin, double *xMax, double *yMin, double *yMax) const override;
    uint32_t GetViewState() const override;
    void ShowPointListBar(bool show) override;

    // CGraphBaseClass
    void AppendMenuItems(QMenu *menu) override;
    void OnMenuCommand(int command) override;

private:
    CGraphContainer *m_pContainer;
    QDockWidget *m_pDock;
    CPointViewBar *m_pBar;
    int m_nFrameTimerFlag;
    IGraphNotifyReceiver *m_pPanelReceiver;
    IGraphNotifyReceiver *m_pBarReceiver;
};
