/*
 * Joins the ruler container and the dockable point list bar in one main window and passes the
 * graph's notifications to them. Notify serves two replaceable receivers, the panel's first, while
 * range and view state come from the plot panel itself even when another receiver is set. The
 * dock's own hidden state is the only record of whether the bar is shown.
 */
#include "stats/ui/GraphFrame.h"

#include "stats/ui/GraphContainer.h"
#include "stats/ui/GraphPanel.h"
#include "stats/ui/PointViewBar.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QPointer>

CGraphFrame::CGraphFrame(int frameTimerFlag, QWidget *parent)
    : QMainWindow(parent), m_nFrameTimerFlag(frameTimerFlag)
{
    // A QMainWindow is a top-level window by default; Qt::Widget lets it sit inside its parent as
    // an ordinary child.
    setWindowFlags(Qt::Widget);
    // The frame paints nothing of its own, yet the point list bar's dock (its title and the bar's margins) shows
    // the frame through it: the frame fills its background, or those pixels keep whatever was drawn there before.
    setAutoFillBackground(true);
    m_pContainer = new CGraphContainer(this);
    setCentralWidget(m_pContainer);
    m_pDock = new QDockWidget(tr("Graph List"), this);
    m_pDock->setObjectName(QStringLiteral("GraphList"));
    m_pDock->setAllowedAreas(Qt::LeftDockWidgetArea);
    m_pDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_pBar = new CPointViewBar(m_pDock);
    m_pDock->setWidget(m_pBar);
    addDockWidget(Qt::LeftDockWidgetArea, m_pDock);
    resizeDocks({m_pDock}, {150}, Qt::Horizontal);
    QAction *command = m_pDock->toggleViewAction();
    // Qt shows or hides the dock by itself when this action is triggered. Passing the same trigger
    // on to OnBarCommand() would toggle the bar twice.
    command->setData(graph_cmd::kBarToggle);
    addAction(command);
    m_pPanelReceiver = m_pContainer->Panel();
    m_pBarReceiver = m_pBar;
}

CGraphPanel *CGraphFrame::Panel() const
{
    return m_pContainer->Panel();
}

void CGraphFrame::SetReceivers(IGraphNotifyReceiver *panel, IGraphNotifyReceiver *bar)
{
    m_pPanelReceiver = panel;
    m_pBarReceiver = bar;
}

void CGraphFrame::Notify(int code, const GraphNotifyRecord &record)
{
    // A null receiver is skipped, and the other one still gets the code.
    if (code != graph_notify::kFollowCurves && code != graph_notify::kStopFollowing && m_pPanelReceiver != nullptr)
        m_pPanelReceiver->OnGraphNotify(code, record);
    if (m_pBarReceiver != nullptr)
        m_pBarReceiver->OnGraphNotify(code, record);
}

void CGraphFrame::GetRange(double *xMin, double *xMax, double *yMin, double *yMax) const
{
    Panel()->GetRange(xMin, xMax, yMin, yMax);
}

uint32_t CGraphFrame::GetViewState() const
{
    return Panel()->Options();
}

bool CGraphFrame::BarShown() const
{
    // isHidden() tells the dock's own state. isVisible() would also be false while a parent window
    // is not shown, and the toggle would then go the wrong way.
    return !m_pDock->isHidden();
}

QAction *CGraphFrame::BarCommand() const
{
    return m_pDock->toggleViewAction();
}

void CGraphFrame::ShowPointListBar(bool show)
{
    m_pDock->setVisible(show);
}

void CGraphFrame::OnBarCommand()
{
    ShowPointListBar(!BarShown());
}

void CGraphFrame::AppendMenuItems(QMenu *menu)
{
    // The separator is added only after items of windows earlier in the chain, so the menu does
    // not begin with a line.
    if (!menu->isEmpty())
        menu->addSeparator();
    QMenu *view = menu->addMenu(tr("&View"));
    QAction *list = view->addAction(tr("Graph List"));
    list->setData(graph_cmd::kGraphList);
    list->setCheckable(true);
    list->setChecked(BarShown());
    QPointer<CGraphFrame> self(this);
    connect(list, &QAction::triggered, this, [self] {
        if (self)
            graph_chain::OnMenuCommand(self, graph_cmd::kGraphList);
    });
}

void CGraphFrame::OnMenuCommand(int command)
{
    if (command == graph_cmd::kGraphList || command == graph_cmd::kBarToggle)
        OnBarCommand();
}
