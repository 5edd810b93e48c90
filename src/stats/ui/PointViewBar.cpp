/*
 * Shows the curves of a graph in one list and the chosen curve's points in a table below it, kept
 * up to date by the graph's notifications. The table model stores a row count rather than the
 * points and reads each text from the curve when the view asks, so that count has to be kept in
 * step with the curve. While m_bFollow is zero, added, removed and changed points are passed over,
 * and kFollowCurves makes up for them with a reload. Releasing the right button opens the menu,
 * which leads to the property sheet.
 */
#include "stats/ui/PointViewBar.h"

#include "platform/ui/PopupMenu.h"
#include "stats/GraphModel.h"
#include "stats/ui/GraphPages.h"
#include "stats/ui/GraphWnd.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int kItemHeight = 20;

// Hides a change from the screen while it is made, when the change asked for no redraw.
class QuietChange {
public:
    // Does nothing when updates are already off, so a widget that someone else has silenced is not
    // switched on again by the destructor.
    QuietChange(QWidget *w, bool quiet) : m_pWidget(quiet && w->updatesEnabled() ? w : nullptr)
    {
        if (m_pWidget != nullptr)
            m_pWidget->setUpdatesEnabled(false);
    }
    ~QuietChange()
    {
        if (m_pWidget != nullptr)
            m_pWidget->setUpdatesEnabled(true);
    }

private:
    QWidget *m_pWidget;
};

} // namespace

namespace graph_chain {

void PopupContextMenu(QWidget *from, const QPoint &at)
{
    auto *menu = new QMenu(from);
    BuildContextMenu(from, menu);
    platform::PopupMenu(menu, from->mapToGlobal(at));
}

} // namespace graph_chain

CPointListModel::CPointListModel(CPointViewBar *bar) : QAbstractTableModel(bar), m_pBar(bar) {}

int CPointListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_nRows;
}

int CPointListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CPointListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    CGraphWnd *graph = m_pBar->GetGraphWnd();
    const CGraphProps *curve = graph != nullptr ? graph->GetGraph(m_pBar->ShownCurve()) : nullptr;
    if (curve == nullptr || index.row() >= curve->GetSize())
        return QVariant(); // a row beyond the curve's points has no text
    ++m_nTextRequests;
    const GraphPoint &p = curve->GetPoint(index.row());
    QString text;
    if (index.column() == 0)
        graph->FormatAxisValue(p.x, CGraphModel::kAxisX, 1, &text);
    else
        graph->FormatAxisValue(p.y, CGraphModel::kAxisY, 1, &text);
    return text;
}

QVariant CPointListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return section == 0 ? tr("X") : tr("Y");
    return QAbstractTableModel::headerData(section, orientation, role);
}

void CPointListModel::SetRows(int rows)
{
    // A reset makes the view drop its selection, so single added or removed points go through
    // InsertRow and RemoveRow instead.
    beginResetModel();
    m_nRows = std::max(rows, 0);
    endResetModel();
}

void CPointListModel::InsertRow(int at)
{
    // A position past the end appends: with 5 rows, 9 becomes 5. The count must change between the
    // begin and end calls, or the view and the model disagree.
    at = std::clamp(at, 0, m_nRows);
    beginInsertRows(QModelIndex(), at, at);
    ++m_nRows;
    endInsertRows();
}

void CPointListModel::RemoveRow(int at)
{
    if (at < 0 || at >= m_nRows)
        return;
    beginRemoveRows(QModelIndex(), at, at);
    --m_nRows;
    endRemoveRows();
}

void CPointListModel::RowChanged(int row)
{
    if (row >= 0 && row < m_nRows)
        emit dataChanged(index(row, 0), index(row, 1));
}

void CPointListModel::AllChanged()
{
    if (m_nRows > 0)
        emit dataChanged(index(0, 0), index(m_nRows - 1, 1));
}

C3DListCtrl::C3DListCtrl(QWidget *parent) : QTableView(parent)
{
    setFrameShadow(QFrame::Sunken);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(true);
    setSortingEnabled(false);
    // The menu opens on the right button's release instead, so Qt's context menu event must not
    // open a second one.
    setContextMenuPolicy(Qt::PreventContextMenu);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void C3DListCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        graph_chain::PopupContextMenu(this, event->position().toPoint());
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void C3DListCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

CPointViewBar::CPointViewBar(QWidget *parent)
    : QWidget(parent), m_pCurves(new CGraphComboBox(this)), m_pPoints(new C3DListCtrl(this)),
      m_pModel(new CPointListModel(this))
{
    m_pCurves->setObjectName(QStringLiteral("curveList"));
    m_pPoints->setObjectName(QStringLiteral("pointList"));
    m_pPoints->setModel(m_pModel);
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(m_pCurves, &QListWidget::currentItemChanged, this, [this] { Reload(); });
    LayOut();
}

int CPointViewBar::ShownCurve() const
{
    return CGraphComboBox::CurveOf(m_pCurves->currentItem());
}

void CPointViewBar::Reload(CGraphModel *graph)
{
    if (m_bFollow == 0)
        return;
    if (graph == nullptr)
        graph = GetGraphWnd();
    const CGraphProps *curve = graph != nullptr ? graph->GetGraph(ShownCurve()) : nullptr;
    if (m_pCurves->currentItem() == nullptr || curve == nullptr) {
        m_pModel->SetRows(0);
        return;
    }
    // With an unchanged count the texts are refreshed in place, which keeps the selection; another
    // count needs a reset.
    if (m_pModel->rowCount() == curve->GetSize())
        m_pModel->AllChanged();
    else
        m_pModel->SetRows(curve->GetSize());
}

void CPointViewBar::OnGraphNotify(int code, const GraphNotifyRecord &record)
{
    const bool shown = record.nCurve == ShownCurve() && m_pCurves->currentItem() != nullptr;
    const CGraphProps *curve = record.pGraph != nullptr ? record.pGraph->GetGraph(record.nCurve) : nullptr;
    // A change that the bar shows (its curves, or the shown curve's points while following) is kept off the screen
    // until the next repaint when it asked for no redraw.
    const bool showsIt = code >= graph_notify::kCurveAdded || (m_bFollow != 0 && shown);
    // Declared outside the if so that updates stay off until the switch is done. The codes are
    // compared as ranges, so the numeric order of the graph_notify constants decides which changes
    // are covered.
    std::unique_ptr<QuietChange> quiet;
    if (code >= graph_notify::kPointAdded && code <= graph_notify::kCurveCleared && showsIt && isVisible())
        quiet = std::make_unique<QuietChange>(this, record.bRedraw == 0);
    switch (code) {
    case graph_notify::kPointAdded:
        // The curve has already changed when the code arrives, so comparing counts tells the cases
        // apart: 5 rows against 6 points is a new point and gets a row, 5 against 5 is a replaced
        // one.
        if (m_bFollow != 0 && shown) {
            // A point that replaced one of equal x leaves the count as it was: its row is drawn anew.
            if (curve != nullptr && m_pModel->rowCount() >= curve->GetSize())
                m_pModel->RowChanged(record.nPoint);
            else
                m_pModel->InsertRow(record.nPoint);
        }
        break;
    // The counts work the other way round here: 5 rows against 4 points drops a row, 5 against 5
    // leaves them all. Without a curve to compare, the index is taken as given, and RemoveRow
    // ignores it when out of range.
    case graph_notify::kPointRemoved:
        // A point index outside the curve removed nothing: no row goes.
        if (m_bFollow != 0 && shown && (curve == nullptr || m_pModel->rowCount() > curve->GetSize()))
            m_pModel->RemoveRow(record.nPoint);
        break;
    case graph_notify::kPointChanged:
        if (m_bFollow != 0 && shown)
            m_pModel->AllChanged();
        break;
    case graph_notify::kCurveAdded: {
        auto *item = new QListWidgetItem(QString());
        // The item carries the curve's number because its row in the list stops matching once an
        // earlier curve is removed: after curve 1 of 0, 1, 2 goes, curve 2 stands in row 1.
        item->setData(Qt::UserRole, record.nCurve);
        item->setSizeHint(QSize(0, kItemHeight));
        m_pCurves->addItem(item);
        if (m_pCurves->currentItem() == nullptr)
            m_pCurves->setCurrentItem(item);
        LayOut();
        break;
    }
    case graph_notify::kCurveRemoved: {
        for (int i = 0; i < m_pCurves->count(); ++i) {
            QListWidgetItem *item = m_pCurves->item(i);
            if (CGraphComboBox::CurveOf(item) != record.nCurve)
                continue;
            const bool wasSelected = item == m_pCurves->currentItem();
            // Without the block, takeItem and setCurrentRow could each start a Reload through
            // currentItemChanged; with it, the table is loaded once, from record.pGraph, after row
            // 0 is selected.
            const QSignalBlocker block(m_pCurves);
            delete m_pCurves->takeItem(i);
            if (m_pCurves->count() == 0) {
                m_pModel->SetRows(0);
                m_pCurves->clear();
            } else if (wasSelected) {
                m_pCurves->setCurrentRow(0);
                Reload(record.pGraph);
            }
            break;
        }
        LayOut();
        break;
    }
    case graph_notify::kCurveCleared:
        // With -1 the table is emptied whichever curve is shown, and in both cases even while
        // following is off.
        if (record.nCurve == -1 || shown)
            m_pModel->SetRows(0);
        break;
    case graph_notify::kRangeSet: m_pCurves->viewport()->update(); break;
    case graph_notify::kAxisSet:
        if (record.bRedraw != 0)
            Reload(record.pGraph);
        break;
    case graph_notify::kFrameOption: Reload(record.pGraph); break;
    case graph_notify::kFollowCurves:
        // Set before Reload, which returns at once while the flag is zero.
        m_bFollow = 1;
        m_pCurves->viewport()->repaint();
        Reload(record.pGraph);
        break;
    case graph_notify::kStopFollowing: m_bFollow = 0; break;
    default: break;
    }
}

void CPointViewBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void CPointViewBar::LayOut()
{
    // The curve list takes the room of its items (at most half the bar), the point list the rest below it.
    const int w = std::max(width() - 10, 1);
    const int wanted = m_pCurves->count() * kItemHeight + 2 * m_pCurves->frameWidth();
    // For 3 curves in a bar 300 high with a frame 1 wide the list wants 62, within 22 to 150, so
    // the points start at 72 and are 223 high, ending 5 above the bottom. std::clamp needs a lower
    // bound no greater than the upper; in a low bar the 24 gives that for items of 20 and a frame
    // up to 2 wide.
    const int listHeight = std::clamp(wanted, kItemHeight + 2 * m_pCurves->frameWidth(), std::max(height() / 2, 24));
    m_pCurves->setGeometry(5, 5, w, listHeight);
    const int L = m_pCurves->height();
    m_pPoints->setGeometry(5, L + 10, w, std::max(height() - L - 15, 1));
    const int half = std::max(m_pPoints->viewport()->width() / 2, 1);
    m_pPoints->setColumnWidth(0, half);
    m_pPoints->setColumnWidth(1, half);
}

void CPointViewBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        graph_chain::PopupContextMenu(this, event->position().toPoint());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CPointViewBar::AppendMenuItems(QMenu *menu)
{
    QAction *a = menu->addAction(tr("Properties"));
    a->setData(graph_cmd::kConfigure);
    QPointer<CPointViewBar> self(this);
    connect(a, &QAction::triggered, this, [self] {
        if (self)
            graph_chain::OnMenuCommand(self, graph_cmd::kConfigure);
    });
}

void CPointViewBar::OnMenuCommand(int command)
{
    if (command == graph_cmd::kConfigure)
        ShowProperties();
}

void CPointViewBar::ShowProperties()
{
    CGraphSheet sheet(tr("Properties"), this);
    graph_chain::AddPropertyPages(this, &sheet);
    const int result = RunGraphSheet(sheet);
    // Runs for Cancel too, so that an object that added a page can forget it, as CGraphWnd does,
    // before the sheet and its pages are destroyed at the end of this function.
    graph_chain::ApplyPropertyPages(this, result);
    if (result == QDialog::Accepted)
        if (CGraphWnd *graph = GetGraphWnd())
            graph->SetFrameOption(-1);
}
