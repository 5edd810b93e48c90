/*
 * Joins the live rows model to its list widget: the model's signals drive scrolling and
 * deselection, the widget's height sets the page size, and a global pointer offers the rows to the
 * refresh.
 */
#include "monitor/ui/ScrollingMonitorList.h"

#include "monitor/ScrollingMonitorRefresh.h"

#include <QHeaderView>
#include <QItemSelectionModel>

CScrollingMonitorList::CScrollingMonitorList(QWidget *parent) : CColorList(parent)
{
    SetHiddenColumns({scroll_monitor::kColKind});
    setModel(&m_Rows);
    connect(&m_Rows, &CScrollingRowsModel::newestRowAdded, this, [this] { scrollToBottom(); });
    connect(&m_Rows, &CScrollingRowsModel::topRowRemoved, this, &CScrollingMonitorList::OnTopRowRemoved);
    m_Rows.SetRowsPerPage(RowsThatFit());
}

CScrollingMonitorList::~CScrollingMonitorList()
{
    // The global pointer must not outlive the rows, which are a member of this list.
    Publish(false);
}

void CScrollingMonitorList::Publish(bool open)
{
    if (open)
        g_pScrollingMonitorRows = &m_Rows;
    else if (g_pScrollingMonitorRows == &m_Rows)
        g_pScrollingMonitorRows = nullptr;
}

int CScrollingMonitorList::RowsThatFit() const
{
    const int rowHeight = verticalHeader()->defaultSectionSize();
    // A height of 405 with rows of 24 gives 16 whole rows.
    const int rows = rowHeight > 0 ? viewport()->height() / rowHeight : 1;
    return rows > 0 ? rows : 1;
}

void CScrollingMonitorList::resizeEvent(QResizeEvent *event)
{
    CColorList::resizeEvent(event);
    m_Rows.SetRowsPerPage(RowsThatFit());
}

void CScrollingMonitorList::OnTopRowRemoved()
{
    if (m_Rows.RowCount() == 0 || selectionModel() == nullptr)
        return;
    const QModelIndex top = m_Rows.index(0, 0);
    selectionModel()->select(top, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    if (currentIndex().row() == 0)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}
