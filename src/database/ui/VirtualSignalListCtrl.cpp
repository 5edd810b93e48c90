/*
 * Reacts to header changes and mouse presses by hiding again the columns that the open dialogs'
 * flags rule out. Header signals and the event filter both lead to OnNotify, which asks
 * HiddenColumns for the current list and hands a visible column to PostHide. The flags are read
 * afresh at each notification, so nothing is remembered here. Heading clicks take a separate path
 * to the frame picker.
 */
#include "database/ui/VirtualSignalListCtrl.h"

#include "database/ui/SelTxFm.h"
#include "framework/OzmGlobalsMgr.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>

CVirtualSignalListCtrl::CVirtualSignalListCtrl(QWidget *parent) : QTableWidget(parent)
{
    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(true);
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this] { OnNotify(); });
    connect(header, &QHeaderView::sectionCountChanged, this, [this] { OnNotify(); });
    connect(header, &QHeaderView::sectionClicked, this, &CVirtualSignalListCtrl::OnColumnClick);
}

QList<int> CVirtualSignalListCtrl::HiddenColumns()
{
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    QList<int> columns;
    if (store->m_bVirtualSignalsDlgOpen != 0)
        columns << 1 << 2;
    if (store->m_bSelectFramesDlgOpen != 0)
        columns << 3;
    return columns;
}

bool CVirtualSignalListCtrl::OnNotify()
{
    // One column is posted per call; the header change from hiding it brings the next
    // notification, which takes the next column. A hidden column has width 0, which ends the
    // cycle.
    for (int c : HiddenColumns()) {
        if (c < columnCount() && columnWidth(c) > 0) {
            PostHide(c);
            return true;
        }
    }
    return false;
}

void CVirtualSignalListCtrl::PostHide(int column)
{
    // Posted, not done at once: the header is still inside its own notification.
    QMetaObject::invokeMethod(
        this,
        [this, column] {
            // Checked again because the column count may have shrunk before the posted call runs.
            if (column < columnCount())
                setColumnHidden(column, true);
        },
        Qt::QueuedConnection);
}

void CVirtualSignalListCtrl::OnColumnClick(int column)
{
    if (COzmGlobalsMgr::GetInstance()->m_bSelectFramesDlgOpen == 0 || (column != 0 && column != 2))
        return;
    // Only a picker that exists is reached.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *picker = qobject_cast<CSelTxFm *>(top)) {
            picker->SetTargetAndFill(column);
            return;
        }
    }
}

bool CVirtualSignalListCtrl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress)
        OnNotify();
    return QTableWidget::eventFilter(watched, event);
}
