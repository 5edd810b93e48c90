/*
 * Shows the monitored frames one per row and keeps them current from two sources: live rows read
 * by timers while online, and a replay of the receive store while offline; g_bOffline chooses
 * between them. m_rows holds the row data and the button marks. The model reads its cells, the
 * delegate paints the data bytes and the D/T button, and a callback tells the model which row to
 * repaint. The global row tables run parallel to the list, so deleting or renewing rows is
 * followed by RekeyRowTables and SaveRowsToApp.
 */
#include "monitor/ui/InPlaceView.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/ui/RespTransmit.h"
#include "database/ui/SelTxFm.h"
#include "device/FrameStoreNode.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/controls/ColumnWidthRules.h"
#include "framework/ui/ViewRegistry.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "monitor/InPlaceAcronym.h"
#include "monitor/SignalCellWriter.h"
#include "monitor/ui/DataViewConfigDlg.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "platform/ResString.h"
#include "platform/ui/PopupMenu.h"
#include "transmit/TransmitViewHooks.h"
#include "transmit/ui/TransmitView.h"
#include "app/SignalMonitorRows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

using namespace inplace;

namespace {
// This table and the next two are indexed by the column number, so a new column needs an entry at
// the same place in each.
const unsigned kTitleIds[kColumnCount] = {62311, 63723, 63504, 62311, 63500, 63502, 63501, 62175, 63551, 63552};
const int kWidths[kColumnCount] = {0, 90, 50, 50, 90, 80, 70, 200, 40, 85};
const Qt::Alignment kAlign[kColumnCount] = {Qt::AlignRight,   Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight,
                                            Qt::AlignLeft,    Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft,
                                            Qt::AlignHCenter, Qt::AlignLeft};

// The given widths with the cells of a fixed format that each column shows whole.
QList<framework::GivenColumn> InPlaceColumns()
{
    using namespace framework;
    QList<GivenColumn> columns;
    for (int c = 0; c < kColumnCount; ++c)
        columns.append(GivenColumn{kWidths[c], {}});
    columns[kColTime].samples = {TickTimeSample()};
    columns[kColFrameId].samples = {QStringLiteral("$$$$$$$$"), QStringLiteral("#########")};
    columns[kColProtocol].samples = {LongestProtocolName(), QStringLiteral("VX_IO_DIG-PIC")};
    columns[kColData].samples = {EightDataBytesSample()};
    columns[kColDirection].samples = {QStringLiteral("Tx TF HVTx"), QStringLiteral("Rx TF HVRx")};
    return columns;
}

constexpr int kButtonWidth = 20;

// Red is in the lowest byte, as in a Windows COLORREF, the reverse of Qt's 0xRRGGBB: 0x0000FF
// gives (255, 0, 0), red.
QColor FromColorRef(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The array runs parallel to the list rows and is indexed without a check here; RowCells and
// ButtonShown test the row against kMaxRows first.
InPlaceTxRow *LiveRows()
{
    return COzmGlobalsMgr::GetInstance()->m_aInPlaceRows;
}

// Gives null while the list has no node, which callers must allow for.
CFrameRingBuffer *ReceiveStore()
{
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    return node != nullptr ? &node->m_BufferA : nullptr;
}
} // namespace

// ---- model

CInPlaceListModel::CInPlaceListModel(CInPlaceRowList *rows, QObject *parent)
    : QAbstractTableModel(parent), m_pRows(rows)
{
}

int CInPlaceListModel::rowCount(const QModelIndex &parent) const
{
    // Cells of a table have no children, so a valid parent reports none; otherwise the model would
    // look like a tree.
    return parent.isValid() ? 0 : m_pRows->Count();
}

int CInPlaceListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CInPlaceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_pRows->Cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(kAlign[index.column()] | Qt::AlignVCenter);
    return QVariant();
}

QVariant CInPlaceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnCount)
        return platform::ResString(kTitleIds[section]).trimmed(); // in the running language
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section >= 0 && section < kColumnCount)
        return QVariant::fromValue(kAlign[section] | Qt::AlignVCenter);
    return QVariant();
}

// Reports the whole row, so the data cell is painted again even when just its button mark or byte
// colours changed. A row outside the list is ignored, so callers need not check it.
void CInPlaceListModel::RowChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

// For changes in the number of rows, which RowChanged cannot report. The rows are already changed
// when this runs; the view then drops its selection and reads everything again.
void CInPlaceListModel::Reset()
{
    beginResetModel();
    endResetModel();
}

// ---- data cell painting

CInPlaceDataDelegate::CInPlaceDataDelegate(CInPlaceRowList *rows, QObject *parent)
    : QStyledItemDelegate(parent), m_pRows(rows)
{
}

// Gives the colour of each byte, from the live row or the stored summary. dMarking is true while
// the row's button stands at 'D'. A row out of range gives no cells, so no bytes are painted for
// it.
std::vector<ByteCell> CInPlaceDataDelegate::RowCells(int row, bool dMarking)
{
    if (row < 0 || row >= kMaxRows)
        return {};
    const DataViewSettings &s = COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
    return g_bOffline == 0 ? LiveByteCells(LiveRows()[row], dMarking, s)
                           : StoredByteCells(g_aInPlaceSummary[row], dMarking, s);
}

// A row gets its button once it has a frame to show: online a nonzero buffer value or tick is
// enough, offline a nonzero last time.
bool CInPlaceDataDelegate::ButtonShown(int row)
{
    if (row < 0 || row >= kMaxRows)
        return false;
    if (g_bOffline == 0) {
        InPlaceTxRow &tx = LiveRows()[row];
        return TxFromBuffer(tx) != 0 || TxTick(tx) != 0;
    }
    return g_aInPlaceSummary[row].m_dwLastTime != 0;
}

// The data column is painted by hand because each byte has its own colour; the other columns go to
// the base class. The button state is kept in m_rows, where editorEvent reads it.
void CInPlaceDataDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != kColData || index.row() >= kMaxRows) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const int row = index.row();
    RowButton &button = m_pRows->m_aButtons[row];
    // The first paint of a row only marks its button as existing and draws no bytes; they come
    // with the next paint.
    const bool firstPaint = !button.bExists;
    button.bExists = true;
    button.bVisible = ButtonShown(row);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool focused = (option.state & QStyle::State_HasFocus) != 0 || (option.state & QStyle::State_Active) != 0;

    // The strip of the button is cut off at the right, so the bytes never run under it.
    QRect area = option.rect.adjusted(1, 1, -kButtonWidth, -1);
    painter->save();
    painter->fillRect(area, selected && focused ? option.palette.highlight().color() : QColor(Qt::white));
    if (!firstPaint) {
        const bool dMarking = button.cMark == QLatin1Char('D');
        const std::vector<ByteCell> cells = RowCells(row, dMarking);
        // Has to come from the same source as RowCells, or the digits and the colours would belong
        // to different frames.
        const uint8_t *data = g_bOffline == 0 ? TxData(LiveRows()[row]) : g_aInPlaceSummary[row].m_abData;
        const QFontMetrics fm(option.font);
        painter->setFont(option.font);
        int x = area.left() + 2;
        const int blank = fm.horizontalAdvance(QLatin1Char(' '));
        for (size_t j = 0; j < cells.size(); ++j) {
            const QString digits = QString::asprintf("%02X", data[j]);
            const int w = fm.horizontalAdvance(digits);
            // A byte that does not fit whole is left out together with those after it, so no half
            // number is shown.
            if (x + w > area.right())
                break;
            const QRect cell(x, area.top(), w, area.height());
            const QColor colour = FromColorRef(cells[j].colour);
            // On a highlighted row the byte's colour moves from the background to the digits, so
            // it can still be told while the highlight stays unbroken.
            if (selected && focused) {
                painter->fillRect(cell, option.palette.highlight().color());
                painter->setPen(colour);
            } else {
                painter->fillRect(cell, colour);
                painter->setPen(Qt::black);
            }
            painter->drawText(cell, Qt::AlignCenter, digits);
            x += w + blank;
        }
    }
    if (button.bVisible) {
        // The same rectangle as in editorEvent; if they differ, clicks miss the drawn button.
        // QRect::right() is the last pixel inside, hence the + 1: a cell from 0 to 199 gives a box
        // from 180 to 199.
        const QRect box(option.rect.right() - kButtonWidth + 1, option.rect.top(), kButtonWidth, option.rect.height());
        QFont small(QStringLiteral("Lucida Sans Unicode"));
        small.setPixelSize(8);
        painter->setFont(small);
        painter->setPen(Qt::black);
        painter->fillRect(box.adjusted(1, 1, -1, -1), option.palette.button().color());
        painter->drawRect(box.adjusted(1, 1, -2, -2));
        painter->drawText(box, Qt::AlignCenter, QString(button.cMark));
    }
    painter->restore();
}

// A press inside the drawn button switches the mark between 'D' and 'T', which the next paint
// passes to RowCells as dMarking. Presses elsewhere and other events go to the base class.
bool CInPlaceDataDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    if (index.column() == kColData && index.row() < kMaxRows && event->type() == QEvent::MouseButtonPress) {
        // The row was tested against kMaxRows above, which keeps this index inside the button
        // array.
        RowButton &button = m_pRows->m_aButtons[index.row()];
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QRect box(option.rect.right() - kButtonWidth + 1, option.rect.top(), kButtonWidth, option.rect.height());
        if (button.bExists && button.bVisible && box.contains(mouse->position().toPoint())) {
            button.cMark = button.cMark == QLatin1Char('D') ? QLatin1Char('T') : QLatin1Char('D');
            // The mark is not part of the model's own data, so the repaint has to be asked for.
            if (auto *m = qobject_cast<CInPlaceListModel *>(model))
                m->RowChanged(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---- view

CInPlaceView::CInPlaceView(QWidget *parent) : QWidget(parent)
{
    // The flags are set before the timers start, because OnTimer returns early while
    // g_bInPlaceViewOpen is 0.
    g_pInPlaceView = this;
    g_bInPlaceViewOpen = 1;
    g_bInPlaceViewActive = 1;
    g_bInPlaceRxRowsActive = 1;

    m_pModel = new CInPlaceListModel(&m_rows, this);
    // The row list does not know the model; through this callback a changed row gets repainted.
    m_rows.m_fnRowChanged = [this](int row) { m_pModel->RowChanged(row); };
    m_pList = new QTableView(this);
    m_pList->setModel(m_pModel);
    m_pList->setItemDelegate(new CInPlaceDataDelegate(&m_rows, m_pList));
    m_pList->setShowGrid(true);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->verticalHeader()->hide();
    // Both need the filter: keys arrive at the table, wheel turns and double clicks at its
    // viewport.
    m_pList->installEventFilter(this);
    m_pList->viewport()->installEventFilter(this);
    m_pList->setWordWrap(false);
    // The default minimum width would keep the key column visible, which is set to 0 below.
    m_pList->horizontalHeader()->setMinimumSectionSize(0);
    const QList<framework::GivenColumn> columns = InPlaceColumns();
    for (int c = 0; c < kColumnCount; ++c)
        m_pList->setColumnWidth(c, framework::FittedColumnWidth(m_pList, c, columns[c]));
    // The data and direction columns keep their widths; the key column stays hidden.
    m_pList->horizontalHeader()->setSectionResizeMode(kColKey, QHeaderView::Fixed);
    m_pList->horizontalHeader()->setSectionResizeMode(kColData, QHeaderView::Fixed);
    m_pList->horizontalHeader()->setSectionResizeMode(kColDirection, QHeaderView::Fixed);
    connect(m_pList, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { OnDblclkList(index.row()); });

    RenewChannelRecordsets();
    m_rows.Restore(g_astrInPlaceRows, [this](uint32_t id, const QString &text, uint32_t ch, int proto) {
        return AcronymOf(id, text, ch, proto);
    });
    // Restore filled the row list behind the model's back, so the view learns of the rows here.
    m_pModel->Reset();
    // Saved widths are skipped only when the view is opened from the menu and none were saved. A
    // saved width of 0 or less is ignored except for the key column, so no other column vanishes.
    if (g_bOpenViewFromMenu == 0 || g_bInPlaceColWidthsSaved != 0)
        for (int c = 0; c < kColumnCount; ++c)
            if (g_anInPlaceColWidths[c] > 0 || c == kColKey)
                m_pList->setColumnWidth(c, g_anInPlaceColWidths[c]);
    // Set once more because the saved widths may have changed both: the key column stays hidden,
    // and the data column gets its fitted width back.
    m_pList->setColumnWidth(kColKey, 0);
    m_pList->setColumnWidth(kColData, framework::FittedColumnWidth(m_pList, kColData, columns[kColData]));
    framework::KeepColumnsReadable(m_pList, columns);
    // Only a width the user changes marks the configuration, not the widths the view opens with.
    connect(m_pList->horizontalHeader(), &QHeaderView::sectionResized, this,
            [](int, int, int) { g_bConfigModified = 1; });
    m_bHasSelection = m_rows.Count() > 0 ? 1 : 0;

    // Started offline too; OnAgeTimer itself returns then, so the ages begin to grow as soon as
    // g_bOffline becomes 0.
    m_timers.SetTimer(kAgeTimer, 1, [this](unsigned) { OnAgeTimer(); });
    if (g_bOffline == 0 && g_bSignalViewOpen == 0)
        StartRefreshTimer(10);
    SaveRowsToApp();
    // While this flag is set, OnDeleteFrame leaves out its own replay of the store; the offline
    // replay runs once, at the end.
    m_bOpening = true;
    OnRefresh();
    m_bOpening = false;
    // OnRefresh rekeys only after a database change, so the tables are matched to the rows here in
    // any case, before RefreshList fills the summary.
    RekeyRowTables();
    if (g_bOffline != 0)
        RefreshList();
    setMinimumSize(200, 130);
}

// OnDestroy does nothing if it has already run. The global pointer is cleared only while it still
// names this view, so that a newer view keeps its entry.
CInPlaceView::~CInPlaceView()
{
    OnDestroy();
    m_timers.KillAllTimers();
    if (g_pInPlaceView == this)
        g_pInPlaceView = nullptr;
}

// Saves the widths and rows for the next opening. It needs m_pList, which still exists when the
// destructor calls it, as Qt deletes child widgets only after the destructor body.
void CInPlaceView::OnDestroy()
{
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    g_bInPlaceViewOpen = 0;
    g_bInPlaceRxRowsActive = 0;
    // The saved array has kCellCount entries; those behind the table's columns are set to 0.
    for (int c = 0; c < kCellCount; ++c)
        g_anInPlaceColWidths[c] = c < kColumnCount ? m_pList->columnWidth(c) : 0;
    g_bInPlaceColWidthsSaved = 1;
    SaveRowsToApp();
    // The signal monitor takes over the feed of its cells.
    if (g_bOffline == 0 && g_bSignalViewOpen != 0)
        if (ISignalMonitorRows *signalRows = GetSignalMonitorRows())
            signalRows->StartRefreshTimer(35);
}

QString CInPlaceView::AcronymOf(uint32_t id, const QString &idText, uint32_t channel, int protocol) const
{
    // The qualifier is needed: without it the name would find this method again, which would call
    // itself without end.
    return inplace::AcronymOf(id, idText, channel, protocol);
}

// Stops the age timer as well, so the ages stand still too.
void CInPlaceView::KillRefreshTimers()
{
    m_timers.KillTimer(kViewTimer);
    m_timers.KillTimer(kAgeTimer);
}

void CInPlaceView::StartRefreshTimer(int ms)
{
    m_timers.SetTimer(kViewTimer, ms, [this](unsigned id) { OnTimer(id); });
}

void CInPlaceView::SaveRowsToApp()
{
    g_astrInPlaceRows = m_rows.SavedForm();
}

// Both global tables are indexed by row number. After rows were removed or renewed, an old index
// would show the data of another row, so this runs before the tables are used again.
void CInPlaceView::RekeyRowTables()
{
    m_rows.RekeyRowTables(g_aInPlaceRxRows, g_aInPlaceSummary);
}

void CInPlaceView::OnTimer(unsigned)
{
    g_bInPlaceTimerActive = 1;
    if (g_bInPlaceViewOpen == 0)
        return;
    m_rows.LiveTick(g_aInPlaceRxRows, LiveRows(), COzmGlobalsMgr::GetTimeOfDayMs());
    // While this view is open its timer also feeds the signal monitor's cells.
    ISignalMonitorRows *signalRows = GetSignalMonitorRows();
    if (g_bSignalViewOpen == 0 || signalRows == nullptr)
        return;
    // The row number is also the slot index, so the count is held to the size of
    // g_aSignalRowFrames.
    const int count = std::min<int>(signalRows->RowCount(), int(kSignalRowFrames));
    for (int r = 0; r < count; ++r) {
        SignalRowFrame &slot = g_aSignalRowFrames[r];
        if (slot.bUpdated == 0)
            continue;
        // A length above 72 is passed on as 72, through a local copy; the slot keeps its own
        // value.
        const uint32_t length = std::min<uint32_t>(slot.nLength, 72);
        UpdateSignalCells(&slot.nIdentifier, slot.abData, &length, &slot.nFlags, &slot.nChannel, &slot.nProtocol);
        // Cleared after the cells are written, so later ticks skip the slot until the flag is set
        // again.
        slot.bUpdated = 0;
    }
}

void CInPlaceView::OnAgeTimer()
{
    if (g_bOffline != 0)
        return;
    // The timer is set to 1 ms, so only the rows that GrowAges returns are repainted, not the
    // whole list.
    for (int row : GrowAges(m_rows.Count(), LiveRows(), COzmGlobalsMgr::GetTimeOfDayMs()))
        m_pModel->RowChanged(row);
}

// Rebuilds the stored summary by replaying the receive store. The work here is to find out how
// much of the ring is filled and where its oldest record lies.
void CInPlaceView::RefreshList()
{
    CFrameRingBuffer *store = ReceiveStore();
    // The store's own marks: it wrapped (the writer went round) or reached its end.
    const FrameBufferSettings &fb = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    const bool wrapped = fb.bBufferWrapped != 0 || g_nBufferWraps > 0;
    // The ring counts as full after a wrap, at the end mark, or when the write index has reached
    // the capacity: with a capacity of 1000, index 1000 is full and index 400 is not. The test for
    // a capacity above 0 keeps an empty store from passing as 0 >= 0.
    const bool wholeRing =
        wrapped || fb.bBufferEndReached != 0 ||
        (store != nullptr && store->GetCapacity() > 0 && store->GetWriteIndex() >= store->GetCapacity());
    // A wrapped store is replayed from its oldest record, so that each row ends on its latest frame.
    const uint32_t start =
        wrapped && store != nullptr && g_nStoreStopIndex < store->GetCapacity() ? g_nStoreStopIndex : 0;
    // With a capacity of 1000, a wrapped store whose stop index is 250 is replayed from 250. A
    // stop index of 1000 or more lies outside the ring and gives 0, as does a store that has not
    // wrapped.
    ReplayStore(store, wholeRing, m_rows, g_aInPlaceSummary, start);
    m_pList->viewport()->update();
}

void CInPlaceView::PrepareRowsForStart()
{
    // The replay comes first, so that the summary handed on below matches the store.
    RefreshList();
    // The qualifier picks the function of the namespace; the plain name would find this method,
    // which takes no arguments.
    inplace::PrepareRowsForStart(m_rows, g_aInPlaceSummary, LiveRows());
    m_pList->viewport()->update();
}

void CInPlaceView::ResetRows()
{
    m_rows.ResetRows(g_aInPlaceSummary);
}

void CInPlaceView::ResetToggleButtons()
{
    m_rows.ResetToggleButtons();
}

void CInPlaceView::ClearRowCells()
{
    m_rows.ClearRowCells();
}

void CInPlaceView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sizes set while a configuration is loading, or with no width or height, do not count as a
    // change by the user.
    if (event->size().width() != 0 && event->size().height() != 0 && TheApp().m_bLoadingConfiguration == 0)
        g_bConfigModified = 1;
    // The list keeps a height of 130 even in a lower view, the same value as the minimum height
    // set in the constructor.
    m_pList->setGeometry(0, 0, width(), std::max(height(), 130));
    m_pList->show();
}

// Only lowers the flags; with g_bInPlaceViewOpen at 0, OnTimer no longer touches the rows even if
// its timer still runs. Widths and rows are saved in OnDestroy, at the latest from the destructor.
void CInPlaceView::closeEvent(QCloseEvent *event)
{
    g_bConfigModified = 1;
    g_bInPlaceViewOpen = 0;
    g_bInPlaceRxRowsActive = 0;
    QWidget::closeEvent(event);
}

void CInPlaceView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    g_nActiveViewKind = 2;
    if (parentWidget() != nullptr)
        parentWidget()->setWindowTitle(platform::ResString(63785));
    // Passes the focus on, since the list receives the keys that eventFilter handles.
    m_pList->setFocus();
}

void CInPlaceView::contextMenuEvent(QContextMenuEvent *event)
{
    // indexAt expects viewport coordinates, while the event gives those of this view.
    const QModelIndex hit = m_pList->indexAt(m_pList->viewport()->mapFrom(this, event->pos()));
    // Set before the menu is built, because its entries are enabled or disabled during the
    // building.
    m_bHasSelection = hit.isValid() ? 1 : 0;
    QMenu *menu = BuildContextMenu(this);
    platform::PopupMenu(menu, event->globalPos());
}

QMenu *CInPlaceView::BuildContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(platform::ResString(9), parent);
    // The texts in the running language: the menu is made anew at every opening.
    auto add = [&](const char *text, bool enabled, void (CInPlaceView::*handler)()) {
        // The lookup needs the same context and text that QT_TRANSLATE_NOOP marks below; the macro
        // itself translates nothing. The handler runs on this view, whichever widget owns the
        // menu.
        QAction *a = menu->addAction(QCoreApplication::translate("CInPlaceView", text), this, handler);
        a->setEnabled(enabled);
    };
    add(QT_TRANSLATE_NOOP("CInPlaceView", "Select Frame From Database"), CanSelectFromDatabase(),
        &CInPlaceView::OnSelectFrameFromDatabase);
    add(QT_TRANSLATE_NOOP("CInPlaceView", "Delete Frame"), CanDeleteFrame(), &CInPlaceView::OnDeleteFrame);
    add(QT_TRANSLATE_NOOP("CInPlaceView", "Refresh       (F5)"), CanRefresh(), &CInPlaceView::OnRefresh);
    menu->addSeparator();
    add(QT_TRANSLATE_NOOP("CInPlaceView", "Cut                      Ctrl+X"), CanCut(), &CInPlaceView::OnCut);
    add(QT_TRANSLATE_NOOP("CInPlaceView", "Paste                  Ctrl+V"), CanPaste(), &CInPlaceView::OnPaste);
    menu->addSeparator();
    add(QT_TRANSLATE_NOOP("CInPlaceView", "Configure Data View"), true, &CInPlaceView::OnConfigureDataView);
    menu->addSeparator();
    add(QT_TRANSLATE_NOOP("CInPlaceView", "Select Frame From Transmit Frame Table"), CanSelectFromTransmitTable(),
        &CInPlaceView::OnSelectFrameFromTft);
    add(QT_TRANSLATE_NOOP("CInPlaceView", "Add New Frame to Inplace Monitor and Transmit Frame Table"),
        CanAddNewFrame(), &CInPlaceView::OnAddNewFrame);
    return menu;
}

bool CInPlaceView::g_bOfflineView()
{
    return g_bOffline != 0;
}

void CInPlaceView::OnDeleteFrame()
{
    // The selection is read before the reset, which clears it.
    const int lowest = m_rows.DeleteRows(SelectedRowFlags());
    m_pModel->Reset(); // the rows are inserted again: no row stays selected
    RekeyRowTables();
    SaveRowsToApp();
    const int count = m_rows.Count();
    int select = -1;
    // The row that moved into the lowest deleted place is selected, or else the one before it. Of
    // 5 rows, deleting 1 and 2 selects row 1; deleting row 4 selects row 3; deleting the only row
    // selects none.
    if (lowest != -1 && lowest < count)
        select = lowest;
    else if (lowest != -1 && lowest - 1 >= 0)
        select = lowest - 1;
    if (select >= 0) {
        m_pList->selectRow(select);
        m_pList->setFocus();
    }
    // The stored frames are replayed for the rows that remain, after their old contents are reset.
    if (!m_bOpening) {
        ResetRows();
        RefreshList();
    }
    MarkRowsChanged();
}

void CInPlaceView::OnRefresh()
{
    // Rows that neither a database nor the transmit frame table backs go first.
    SyncWithTransmitTable();
    // The tables and the saved form are renewed only when the databases changed a row.
    if (RefreshRowsFromDatabases(m_rows)) {
        RekeyRowTables();
        SaveRowsToApp();
    }
}

// Needs room for another row and at least one channel that has a database, is in the channel mask
// and has a card type other than VX_IO_DIG-PIC. Channel c is bit c of the mask: 0x005 stands for
// channels 0 and 2.
bool CInPlaceView::CanSelectFromDatabase() const
{
    if (!g_bOfflineView() || m_rows.Count() >= kMaxRows)
        return false;
    const CTavorlinApp &app = TheApp();
    for (int c = 0; c < 12; ++c)
        if (COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] != 0 && (app.m_nChannelMask & (1u << c)) != 0 &&
            app.m_astrCardTypeName[c] != QLatin1String("VX_IO_DIG-PIC"))
            return true;
    return false;
}

bool CInPlaceView::CanSelectFromTransmitTable() const
{
    // 0xFFF covers the same twelve channels as the loop above, but no database is asked for.
    return g_bOfflineView() && m_rows.Count() < kMaxRows && (TheApp().m_nChannelMask & 0xFFF) != 0;
}

void CInPlaceView::OnConfigureDataView()
{
    CDataViewConfigDlg dlg(this);
    dlg.exec();
    // Repainted after Cancel as well, because the dialog stores band ends while it is open.
    // RowCells reads the settings at each paint, so nothing else has to be updated.
    m_pList->viewport()->update();
}

bool CInPlaceView::eventFilter(QObject *watched, QEvent *event)
{
    // The doubleClicked signal comes only for a valid cell, so a double click on the empty area is
    // caught here and passed on as row -1.
    if (watched == m_pList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pList->indexAt(mouse->position().toPoint()).isValid())
            OnDblclkList(-1);
    }
    if (watched == m_pList->viewport() && event->type() == QEvent::Wheel) {
        // One line per notch: away from the user up, toward the user (or no rotation) down.
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = m_pList->verticalScrollBar();
        // A turn away from the user takes the bar from 5 to 4; at 0 it stays, as setValue keeps to
        // the range. Returning true below stops the table from scrolling by its own step too.
        bar->setValue(bar->value() + (wheel->angleDelta().y() > 0 ? -1 : 1));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && g_bOffline != 0)
            OnDeleteFrame();
        if (key->key() == Qt::Key_F1) {
            COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("4"));
            return true;
        }
        if (key->key() == Qt::Key_F5 && g_bOffline != 0) {
            OnRefresh();
            return true;
        }
        const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
        // Both shortcuts are consumed even when they do nothing, so the table never handles them
        // itself.
        if (ctrl && key->key() == Qt::Key_V) {
            int selected = 0;
            for (bool s : SelectedRowFlags())
                selected += s ? 1 : 0;
            // Pasting needs a filled clip, the offline state and at most one selected row; an
            // empty list passes in any case.
            if (!m_aClip.empty() && g_bOffline != 0 && (m_rows.Count() == 0 || selected < 2))
                OnPaste();
            return true;
        }
        if (ctrl && key->key() == Qt::Key_X) {
            if (g_bOffline != 0)
                OnCut();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Joins the view with the transmit and database dialogs through callbacks. They look up the open
// views when they are called, so the registration does not depend on a view being open.
void RegisterInPlaceView()
{
    RegisterViewFactory(QStringLiteral("InPlaceView"), [](CTavorlinDoc *) -> QWidget * { return new CInPlaceView; });
    SetInPlaceTransmitPicker([](CInPlaceView &view) { return PickTransmitRowsForInPlace(view); });
    SetInPlaceDatabasePicker([](CInPlaceView &view) { return PickDatabaseFramesForInPlace(view); });
    // The monitor's Add New Frame runs the command on the open transmit view.
    SetInPlaceTransmitAddFrame([] {
        // With no transmit view open the command does nothing.
        if (CTransmitView *view = CViewMgr::GetInstance()->m_pTransmitView)
            view->OnAddNewFrame();
    });
    // The monitor drops the rows that no frame of the transmit frame table backs any more.
    SetTransmitTableChangedHandler([] {
        // A null pointer or a view of another class gives null from the cast, so the change is
        // then ignored.
        if (auto *inplace = dynamic_cast<CInPlaceView *>(g_pInPlaceView))
            inplace->SyncWithTransmitTable();
    });
}
