/*
 * Keeps the merge dialog's file table and decides where its floating browse button stands. A left
 * click is handled here first and then by the table, so the button and the current row are settled
 * before the selection changes. The button and the menu only raise signals; the dialog that owns
 * the list acts on them and also inserts and removes the rows.
 */
#include "database/convert/ui/MergListCtrl.h"

#include "mainframe/MainFrameState.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>

CMergListCtrl::CMergListCtrl(QWidget *parent) : QTableWidget(0, 3, parent)
{
    setObjectName(QStringLiteral("control1535"));
    setHorizontalHeaderLabels({QStringLiteral("  "), tr("Database File Name"), QString()});
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed); // the dividers cannot be dragged
    horizontalHeader()->setStretchLastSection(false);
    // Qt holds a section to at least the minimum size, so this comes before the 20 pixel width of
    // the mark column.
    horizontalHeader()->setMinimumSectionSize(0);
    setColumnWidth(0, 20);
    setColumnWidth(1, 397);
    setColumnHidden(2, true);
    verticalHeader()->hide();
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
}

void CMergListCtrl::DeleteBrowseButton()
{
    delete m_pBrowse;
    m_pBrowse = nullptr;
}

// The blank entry row holds a run of spaces in its path cell; trimming makes it read as empty, as
// does a row without an item.
QString CMergListCtrl::PathOf(int row) const
{
    const QTableWidgetItem *it = item(row, 1);
    return it != nullptr ? it->text().trimmed() : QString();
}

void CMergListCtrl::ClickAt(const QPoint &point)
{
    DeleteBrowseButton();
    const QModelIndex hit = indexAt(point);
    // A click on a source row or below the last row leaves m_nCurrentRow as it was.
    if (!hit.isValid() || !PathOf(hit.row()).isEmpty())
        return;
    m_nCurrentRow = hit.row();
    if (hit.column() != 1)
        return;
    // A button 35 pixels wide that ends 15 pixels inside the path cell.
    const QRect path = visualRect(hit);
    // With the cell's right edge at 416 the button starts at 366 and its last pixel is 400.
    const QRect cell(path.right() - 50, path.top(), 35, path.height());
    m_pBrowse = new QPushButton(QStringLiteral("..."), viewport());
    m_pBrowse->setObjectName(QStringLiteral("browse4545"));
    m_pBrowse->setGeometry(cell);
    connect(m_pBrowse, &QPushButton::clicked, this, &CMergListCtrl::BrowseRequested);
    m_pBrowse->show();
}

void CMergListCtrl::ContextAt(const QPoint &point)
{
    const QModelIndex hit = indexAt(point);
    m_nCurrentRow = hit.isValid() ? hit.row() : -1;
}

void CMergListCtrl::mousePressEvent(QMouseEvent *event)
{
    if (g_bMergeRunning != 0)
        return; // no selection change while merging
    if (event->button() == Qt::LeftButton)
        ClickAt(event->position().toPoint());
    QTableWidget::mousePressEvent(event);
}

void CMergListCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    // The row is set before the signal, because the dialog's handler reads it to enable its
    // commands.
    ContextAt(viewport()->mapFromGlobal(event->globalPos()));
    emit ContextMenuRequested(event->globalPos());
}

void CMergListCtrl::scrollContentsBy(int dx, int dy)
{
    // Only a vertical scroll takes the button away; a sideways one keeps it.
    if (m_pBrowse != nullptr && dy != 0)
        DeleteBrowseButton();
    QTableWidget::scrollContentsBy(dx, dy);
}
