#include "monitor/ui/ColorList.h"

#include "app/DeviceAndChannelState.h"
#include "framework/ViewMgr.h"
#include "monitor/ui/MonitorListModel.h"
#include "platform/ProgramGlobals.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

QString g_strSelectedLineNo;
uint32_t g_bLineNoSelected = 0;

namespace {
void ResetColorListGlobals()
{
    g_strSelectedLineNo.clear();
    g_bLineNoSelected = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetColorListGlobals);
} // namespace

void CFrameColourDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const uint32_t kind = index.data(monitor_list::kKindRole).toUInt();
    const QString protocol = index.data(monitor_list::kProtocolRole).toString();
    platform::ColorRef colour = 0;
    if (CViewMgr::GetInstance()->RowColour(kind, protocol, &colour)) {
        const QColor c = platform::ToQColor(colour);
        option->palette.setColor(QPalette::Text, c);
        option->palette.setColor(QPalette::HighlightedText, c);
    }
}

CColorList::CColorList(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new CFrameColourDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &CColorList::OnSectionResized);
    horizontalHeader()->viewport()->installEventFilter(this);
}

bool CColorList::eventFilter(QObject *watched, QEvent *event)
{
    // A resize counts as the user's while a mouse button is held on the header (a divider being dragged).
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_bUserTracking = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_bUserTracking = false;
    }
    return QTableView::eventFilter(watched, event);
}

void CColorList::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    SetHiddenColumns(m_aHiddenColumns);
}

void CColorList::SetHiddenColumns(QList<int> columns)
{
    m_bApplyingHidden = true;
    for (int c : m_aHiddenColumns)
        setColumnHidden(c, false);
    m_aHiddenColumns = columns;
    for (int c : m_aHiddenColumns)
        setColumnHidden(c, true);
    m_bApplyingHidden = false;
}

void CColorList::OnSectionResized(int logicalIndex, int, int newSize)
{
    if (m_bApplyingHidden)
        return;
    if (m_aHiddenColumns.contains(logicalIndex)) {
        // The hidden columns are never opened by dragging.
        if (newSize > 0) {
            m_bApplyingHidden = true;
            setColumnHidden(logicalIndex, true);
            m_bApplyingHidden = false;
        }
        return;
    }
    if (m_bUserTracking)
        g_bConfigModified = 1;
}

void CColorList::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        m_nClickedRow = uint32_t(index.row() + 1);
        g_strSelectedLineNo = model()->index(index.row(), 0).data().toString();
    }
    g_bLineNoSelected = 1;
    if (index.isValid())
        emit rowClicked(index.row());
}

void CColorList::wheelEvent(QWheelEvent *event)
{
    const bool up = event->angleDelta().y() > 0;
    verticalScrollBar()->triggerAction(up ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
    emit pageRequested(up);
    event->accept();
}

bool CColorList::ShowStoreRecordAtTop(uint32_t storeIndex)
{
    const auto *listModel = qobject_cast<const CMonitorListModel *>(model());
    const int row = listModel ? listModel->RowOfStoreIndex(storeIndex) : -1;
    if (row < 0)
        return false;
    const QModelIndex index = listModel->index(row, 0);
    setCurrentIndex(index);
    selectRow(row);
    scrollTo(index, QAbstractItemView::PositionAtTop);
    setFocus();
    return true;
}
