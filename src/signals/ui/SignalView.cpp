/*
 * Shows the monitored signals as a table whose cell texts live in one row list, owned by the view
 * and read by the model. On opening, the rows come from the loaded configuration or from the texts
 * kept at the last close, and OnDestroy writes them back to the application object. In between,
 * the refresh timer hands each row's newly arrived frame to the decoding, while clicks and keys
 * reach the view through an event filter on the list. Staleness counts lie beside the rows by
 * index, so inserting and deleting shift both together.
 */
#include "signals/ui/SignalView.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/ViewRegistry.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "monitor/InPlaceRows.h"
#include "monitor/MonitorViewHooks.h"
#include "monitor/SignalCellFormat.h"
#include "app/MonitoringFlags.h"
#include "signals/SignalSelection.h"
#include "signals/SignalStore.h"
#include "signals/ui/FrameDetailsDlg.h"

#include <QCloseEvent>
#include <QColor>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

#include <cmath>

// The view made last, or null. A view that is destroyed clears this pointer, and the installed
// rows, only if they still refer to itself, so a newer view stays registered.
CSignalView *g_pSignalView = nullptr;

namespace {
const char *const kTitles[8] = {
    QT_TRANSLATE_NOOP("CSignalView", "Signal"),      QT_TRANSLATE_NOOP("CSignalView", "Channel"),
    QT_TRANSLATE_NOOP("CSignalView", "Protocol"),    QT_TRANSLATE_NOOP("CSignalView", "Data"),
    QT_TRANSLATE_NOOP("CSignalView", "Living Sign"), QT_TRANSLATE_NOOP("CSignalView", "DF"),
    QT_TRANSLATE_NOOP("CSignalView", "Valid"),       QT_TRANSLATE_NOOP("CSignalView", "Manual Added")};
// Starting widths by column. The columns of width 0 still carry state: Valid selects the text
// colour of the row, and Manual Added tells which record list the row belongs to.
const int kWidths[8] = {240, 100, 100, 180, 65, 0, 0, 0};
const Qt::Alignment kAlign[8] = {Qt::AlignLeft,    Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignHCenter,
                                 Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};

// The signal's bits, most significant first, as many as its length (at most 64).
QString BitText(uint64_t value, uint32_t length)
{
    // The limit keeps every shift below 64; shifting a 64-bit value by 64 or more is undefined.
    const uint32_t n = std::min<uint32_t>(length, 64);
    QString bits;
    bits.reserve(int(n));
    // Value 5 with length 4 runs from bit 3 down to bit 0 and gives "0101"; length 0 gives an
    // empty text.
    for (uint32_t i = n; i > 0; --i)
        bits += ((value >> (i - 1)) & 1u) != 0 ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

} // namespace

// ---- model

CSignalListModel::CSignalListModel(QList<QStringList> *rows, QObject *parent)
    : QAbstractTableModel(parent), m_pRows(rows)
{
}

int CSignalListModel::rowCount(const QModelIndex &parent) const
{
    // Table cells have no children, so a valid parent has to report 0 rows.
    return parent.isValid() ? 0 : int(m_pRows->size());
}

int CSignalListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 8;
}

QVariant CSignalListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_pRows->size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_pRows->at(index.row()).value(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(kAlign[index.column()] | Qt::AlignVCenter);
    // The colour depends on the row's Valid text whichever column is asked for, so all cells of a
    // row share it.
    if (role == Qt::ForegroundRole)
        return ValidColour(m_pRows->at(index.row()).value(ISignalMonitorRows::Valid));
    return QVariant();
}

QVariant CSignalListModel::ValidColour(const QString &valid)
{
    // An empty or non-numeric cell reads as 0.
    switch (valid.trimmed().toInt()) {
    case 0: return QColor(0, 0, 0);
    case 1: return QColor(0, 150, 0);
    case 2: return QColor(255, 0, 0);
    case 6: return QColor(128, 0, 64);
    case 8:
    case 10:
    case 16: return QColor(255, 0, 255);
    default: return QVariant(); // the list's own text colour
    }
}

QVariant CSignalListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= 8)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("CSignalView", kTitles[section]); // in the running language
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(kAlign[section] | Qt::AlignVCenter);
    return QVariant();
}

void CSignalListModel::CellChanged(int row, int column)
{
    emit dataChanged(index(row, column), index(row, column));
}

// Changes no row itself: the attached list reads the row count and cells again and loses its
// selection and current cell.
void CSignalListModel::Reset()
{
    beginResetModel();
    endResetModel();
}

// ---- view

CSignalView::CSignalView(QWidget *parent) : QWidget(parent)
{
    KeysChanged();
    g_pSignalView = this;
    g_bSignalViewOpen = 1;
    SetSignalMonitorRows(this);

    m_pModel = new CSignalListModel(&m_aRows, this);
    m_pList = new QTableView(this);
    m_pList->setObjectName(QStringLiteral("list1037"));
    m_pList->setModel(m_pModel);
    m_pList->setShowGrid(true);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setWordWrap(false);
    m_pList->verticalHeader()->hide();
    m_pList->horizontalHeader()->setMinimumSectionSize(0);
    m_pList->installEventFilter(this);
    QList<framework::GivenColumn> columns;
    for (int c = 0; c < 8; ++c)
        columns.append(framework::GivenColumn{kWidths[c], {}});
    for (int c = 0; c < 8; ++c)
        m_pList->setColumnWidth(c, framework::FittedColumnWidth(m_pList, c, columns[c]));
    framework::KeepColumnsReadable(m_pList, columns);
    // Living Sign keeps its width and the DF, Valid and Manual Added columns stay hidden: a width they get
    // somehow is taken back at the next header change.
    for (int c = 4; c < 8; ++c)
        m_pList->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    // The width is taken back through a queued call, so the header finishes the resize it is
    // reporting before it gets another one. That second resize reports size 0 and so ends the
    // exchange.
    connect(m_pList->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column >= 5 && column < 8 && size > 0)
            QMetaObject::invokeMethod(
                m_pList, [this, column]() { m_pList->setColumnWidth(column, 0); }, Qt::QueuedConnection);
    });
    // A divider of Signal, Channel, Protocol or Data dragged by the user changes the configuration.
    m_pList->horizontalHeader()->viewport()->installEventFilter(this);
    // Widths set by code send the same signal; the flag, true only between press and release on
    // the header, keeps them from marking the configuration as changed.
    connect(m_pList->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (m_bUserResizing && column >= 0 && column < 4)
            g_bConfigModified = 1;
    });
    // Scroll bar values then count rows, which the wheel handling in eventFilter relies on for its
    // one-line steps.
    m_pList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_pList->viewport()->installEventFilter(this);

    // Reopened by a configuration load: the rows the file named; opened by the command: the rows kept when the
    // view closed.
    if (g_bViewOpenedByCommand == 0)
        RestoreConfiguredRows();
    else
        RestoreRows();
    // Comes after the restore so that the saved widths win over the defaults; columns 5 to 7 get 0
    // whatever was stored for them.
    if (TheApp().m_bSignalColumnsSaved != 0)
        for (int c = 0; c < 8; ++c)
            m_pList->setColumnWidth(c, c < 5 ? g_anSignalColumnWidths[c] : 0);
    if (g_bOffline == 0 && g_bInPlaceViewOpen == 0)
        StartRefreshTimer(60);
    FreeSelWorkLists(); // nothing of an earlier selection run is left
    // Needs the restored rows, since the tables are built from their texts.
    RebuildRowTables();
    // Rows from a configuration bring no Valid text, so it is filled in from the numbers kept in
    // the application object.
    ShowValidColumn(RowCount());
    if (g_bOffline != 0 && RowCount() > 0)
        TheApp().LoadDatabaseCaches();
    setMinimumSize(200, 130);
}

CSignalView::~CSignalView()
{
    // Still able to read the column widths here: the list is a child widget and lives until the
    // base class destructor runs.
    OnDestroy();
    m_timers.KillAllTimers();
    if (GetSignalMonitorRows() == this)
        SetSignalMonitorRows(nullptr);
    if (g_pSignalView == this)
        g_pSignalView = nullptr;
}

void CSignalView::RestoreConfiguredRows()
{
    // Five texts per row: Signal, channel number, Protocol, DF, Manual Added.
    const QStringList &cells = g_astrSignalMonitorCells;
    // A row is taken only with all five of its texts: with 12 texts and a row count of 3, rows 0
    // and 1 are read and the remaining two texts are ignored.
    for (int row = 0; row < g_nSignalMonitorRows && (row + 1) * 5 <= cells.size() && row < kMaxRows; ++row) {
        QStringList texts(8);
        texts[Signal] = cells[row * 5];
        bool ok = false;
        const int channel = cells[row * 5 + 1].toInt(&ok);
        // Channels count from 1 while the arrays start at 0. For a number outside the range, or a
        // text that is no number, the channel cell stays empty and the label from the file is
        // kept.
        const bool known = ok && channel >= 1 && channel <= 12;
        texts[Channel] = known ? g_astrChannelNames[channel - 1] : QString();
        texts[Protocol] = cells[row * 5 + 2];
        texts[DF] = cells[row * 5 + 3];
        texts[Manual] = cells[row * 5 + 4];
        // The label comes from the record that shows the row.
        if (known && texts[Manual].isEmpty()) {
            // The walk ends before the record that has no successor, so that one is not compared;
            // the manual list below is searched to its end. If no record carries the row number,
            // the label from the file stays.
            for (const DbSignalRecord *r = g_apDbSignalHead[channel - 1]; r != nullptr && r->pNext != nullptr;
                 r = r->pNext)
                if (r->nRowNo == row) {
                    texts[Signal] = r->strSignalAcronym + QStringLiteral("<>") + r->strFrameAcronym;
                    break;
                }
        } else if (known) {
            for (const ManualSignalRecord *r = TheApp().m_apManualSignalHead[channel - 1]; r != nullptr; r = r->pNext)
                if (r->nRowNo == row) {
                    texts[Signal] = r->strSignalAcronym + QStringLiteral("<>") + r->strFrameAcronym;
                    break;
                }
        }
        m_aRows.append(texts);
    }
    // The rows were appended directly, past SetCell, so the key version has to be renewed here.
    KeysChanged();
    m_pModel->Reset();
    for (int c = 0; c < 8; ++c)
        m_pList->setColumnWidth(c, g_anSignalColumnWidths[c]);
}

void CSignalView::RestoreRows()
{
    // Eight texts per row, the channel as its number.
    const QStringList &kept = TheApp().m_astrSignalViewTexts;
    // Reads what KeptTexts wrote, in groups of eight; an incomplete last group is dropped.
    for (int i = 0; i + 8 <= kept.size() && RowCount() < kMaxRows; i += 8) {
        QStringList cells = kept.mid(i, 8);
        bool ok = false;
        const int channel = cells[Channel].toInt(&ok);
        // Any other text stays as it is, because KeptTexts writes a channel name unchanged when it
        // finds no number for it.
        if (ok && channel >= 1 && channel <= 12)
            cells[Channel] = g_astrChannelNames[channel - 1];
        m_aRows.append(cells);
    }
    KeysChanged();
    m_pModel->Reset();
}

// Storing the channel as a number lets the restored row show whatever name that channel has at
// that time.
QStringList CSignalView::KeptTexts() const
{
    QStringList out;
    for (const QStringList &row : m_aRows) {
        for (int c = 0; c < 8; ++c) {
            const uint32_t channel = c == Channel ? SignalChannelOfName(row.value(c)) : 0;
            out << (channel != 0 ? QString::number(channel) : row.value(c));
        }
    }
    return out;
}

void CSignalView::SaveRowsToApp()
{
    TheApp().m_astrSignalViewTexts = KeptTexts();
    // ShowValidColumn reads these numbers back at the next opening. An empty Valid cell is stored
    // as 0 and returns as "0", which has the same colour.
    for (int r = 0; r < RowCount() && r < kMaxRows; ++r)
        TheApp().m_anSignalValid[r] = m_aRows[r].value(Valid).toInt();
}

void CSignalView::OnDestroy()
{
    // The widths and rows are stored once; a second call, such as the one from the destructor,
    // must not overwrite them or hand over the decoding again.
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    for (int c = 0; c < 5; ++c)
        g_anSignalColumnWidths[c] = m_pList->columnWidth(c);
    TheApp().m_bSignalColumnsSaved = 1;
    SaveRowsToApp();
    g_bSignalViewOpen = 0;
    g_bSignalViewClosed = 1; // the view's kind is kept for the next opening
    if (GetSignalMonitorRows() == this)
        SetSignalMonitorRows(nullptr);
    // The in-place monitor takes over the decoding while monitoring runs.
    if (g_bOffline == 0 && g_bInPlaceViewOpen != 0)
        if (auto *inPlace = dynamic_cast<IInPlaceMonitorView *>(g_pInPlaceView))
            inPlace->StartRefreshTimer(30);
}

QString CSignalView::Cell(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= 8)
        return QString();
    // The column index relies on every row holding eight texts; InsertRow and both restore methods
    // see to that, and any new way of adding rows has to as well.
    return m_aRows[row][column];
}

void CSignalView::SetCell(int row, int column, const QString &text)
{
    // An unchanged text stops here, so a repeated value causes neither a model notification nor a
    // new key version.
    if (row < 0 || row >= RowCount() || column < 0 || column >= 8 || m_aRows[row][column] == text)
        return;
    m_aRows[row][column] = text;
    // The three columns left out change without altering what the row stands for. A change in any
    // other column, DF included, gives the rows a new version.
    if (column != Data && column != LivingSign && column != Valid)
        KeysChanged();
    m_pModel->CellChanged(row, column);
}

void CSignalView::KeysChanged()
{
    // One sequence over every view, so that a view made where a closed one lived never repeats its numbers.
    static uint64_t s_nLastVersion = 0;
    m_nKeyVersion = ++s_nLastVersion;
}

void CSignalView::ResetStaleness(int row)
{
    if (row >= 0 && row < kMaxRows)
        m_anStale[row] = 0;
}

void CSignalView::StartRefreshTimer(int ms)
{
    m_timers.SetTimer(kRefreshTimer, ms, [this](unsigned id) { OnTimer(id); });
}

void CSignalView::KillRefreshTimer()
{
    m_timers.KillTimer(kRefreshTimer);
}

void CSignalView::OnTimer(unsigned)
{
    inplace::g_bInPlaceTimerActive = 0; // this view made the last decoding tick
    if (g_bSignalViewOpen == 0)
        return;
    // Rows beyond the number of frame slots are neither counted nor decoded here.
    const int count = std::min<int>(RowCount(), int(kSignalRowFrames));
    for (int r = 0; r < count; ++r) {
        // Counts the ticks since the row's last reset: at 60 ms a tick, 50 means three seconds. It
        // stops at the largest signed 32-bit value instead of overflowing, and a decoded frame
        // does not set it back in this loop; ResetStaleness does.
        if (m_anStale[r] < 0x7FFFFFFF)
            ++m_anStale[r];
        SignalRowFrame &slot = g_aSignalRowFrames[r];
        // The flag is cleared once the cells are updated, so a frame is decoded once and a row
        // without a new one only ages.
        if (slot.bUpdated == 0)
            continue;
        const uint32_t length = std::min<uint32_t>(slot.nLength, 72);
        UpdateSignalCells(&slot.nIdentifier, slot.abData, &length, &slot.nFlags, &slot.nChannel, &slot.nProtocol);
        slot.bUpdated = 0;
    }
}

bool CSignalView::InsertRow(int at, const QStringList &cells)
{
    // A full list refuses the row before anything has changed.
    if (RowCount() >= kMaxRows)
        return false;
    // With 3 rows, position 10 becomes 3 and appends, and -1 becomes 0. As the list is not full,
    // the result is also a valid index into the staleness counts.
    at = std::clamp(at, 0, RowCount());
    QStringList row = cells;
    while (row.size() < 8)
        row << QString();
    m_pModel->Reset();
    m_aRows.insert(at, row.mid(0, 8));
    KeysChanged();
    // Runs downwards so that each count is read before it is overwritten; upwards, the count at
    // the insertion point would be copied into every later row.
    for (int r = kMaxRows - 1; r > at; --r)
        m_anStale[r] = m_anStale[r - 1];
    m_anStale[at] = 0;
    m_pModel->Reset();
    return true;
}

void CSignalView::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    m_aRows.removeAt(row);
    KeysChanged();
    // Moves the counts of the following rows up by one so that each stays with its signal; the
    // last place, now free, starts at 0.
    for (int r = row; r < kMaxRows - 1; ++r)
        m_anStale[r] = m_anStale[r + 1];
    m_anStale[kMaxRows - 1] = 0;
    m_pModel->Reset();
}

// InsertRow and DeleteRow do not call this, so after them the tables match the new row order only
// once it has run. A row counts as manually added when its Manual Added text is not empty.
void CSignalView::RebuildRowTables()
{
    std::vector<SignalRowKey> keys;
    for (const QStringList &row : m_aRows)
        keys.push_back({row[Signal], row[Channel], !row[Manual].isEmpty()});
    RebuildSignalRowTables(keys);
}

void CSignalView::ShowValidColumn(int n)
{
    for (int r = 0; r < n && r < RowCount() && r < kMaxRows; ++r)
        SetCell(r, Valid, QString::number(TheApp().m_anSignalValid[r]));
}

// ---- cells of the signals added without the database

void CSignalView::FormatFloat(int format, uint64_t value, int row, const ManualSignalRecord &e, int digits)
{
    // All three methods leave the formatting to the application object and pass this view as the
    // rows; the scaled and flag forms also pass the value's bits as text, cut to the record's
    // length.
    TheApp().FormatSignalCellFloat(format, *this, row, 1, e, value, digits);
}

void CSignalView::FormatScaled(int format, uint64_t value, int row, const ManualSignalRecord &e, int digits)
{
    TheApp().FormatSignalCellScaled(format, BitText(value, e.nLength), *this, row, 1, e, value, digits);
}

void CSignalView::FormatFlag(int format, uint64_t value, int row, const ManualSignalRecord &e, int)
{
    TheApp().FormatSignalCellFlag(format, BitText(value, e.nLength), *this, row, 1, e, value, int(e.nDataType));
}

// ---- window events

void CSignalView::closeEvent(QCloseEvent *event)
{
    g_bConfigModified = 1;
    // Cleared already at closing, so a timer tick before the destruction returns without decoding.
    // The rows are saved later, in OnDestroy.
    g_bSignalViewOpen = 0;
    QWidget::closeEvent(event);
}

void CSignalView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    g_nActiveViewKind = 4;
    // The key handling is filtered from the list, so the list has to hold the focus.
    m_pList->setFocus();
}

void CSignalView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sizes set while a configuration is loading are not changes by the user.
    if (TheApp().m_bLoadingConfiguration == 0 && width() != 0 && height() != 0)
        g_bConfigModified = 1;
    // The list is at least 207 pixels high, even when the view is at its minimum height of 130.
    m_pList->setGeometry(0, 0, width(), std::max(height(), 207));
    m_pList->show();
}

void CSignalView::PickRow(const QPoint &pos, bool right)
{
    const QModelIndex index = m_pList->indexAt(pos);
    if (!index.isValid()) {
        // A left click beside the rows only drops the picked flag and leaves the row number and
        // text as they were; a right click clears those too.
        g_bSignalRowPicked = 0;
        if (right) {
            g_nSignalViewSelRow = -1;
            g_strSignalClickedText.clear();
            g_nSignalClickedColumn = 0;
        }
        return;
    }
    // A right click, or a left click in columns 0 to 5, picks the text of column 0: clicking a
    // Data cell yields the signal's label. Column 4 is read only for a left click in column 6 or
    // 7.
    g_nSignalClickedColumn = right || index.column() <= 5 ? 0 : 4;
    g_nSignalViewSelRow = index.row();
    g_strSignalClickedText = Cell(index.row(), g_nSignalClickedColumn);
    // A row whose text is empty becomes the selected row but does not count as picked.
    g_bSignalRowPicked = g_strSignalClickedText.isEmpty() ? 0 : 1;
}

// Serves three watched widgets: the header's viewport for divider drags, the list for keys, and
// the list's viewport for clicks and the wheel. Returning true keeps an event from the widget;
// what falls through also gets the widget's normal handling, so a click still selects the row.
bool CSignalView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pList->horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_bUserResizing = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_bUserResizing = false;
    }
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        g_bSignalRowPicked = RowCount() > 0 ? 1 : 0; // keys move in the list, the picked row stays
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
            COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("6"));
            return true;
        }
    }
    if (watched == m_pList->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton)
                PickRow(mouse->position().toPoint(), mouse->button() == Qt::RightButton);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            OnNotifyList(m_pList->indexAt(mouse->position().toPoint()).isValid());
        } else if (event->type() == QEvent::Wheel) {
            // One line per wheel step.
            const auto *wheel = static_cast<QWheelEvent *>(event);
            QScrollBar *bar = m_pList->verticalScrollBar();
            // The bar limits the value to its own range, so neither end needs a check. The event
            // is then consumed, or the list would scroll a second time.
            bar->setValue(bar->value() + (wheel->angleDelta().y() > 0 ? -1 : 1));
            return true;
        }
    }
    // The keys that refresh or edit the rows work only while monitoring is stopped.
    if (watched == m_pList && event->type() == QEvent::KeyPress && g_bOffline != 0) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F5) {
            // F5 is consumed even when there are no rows to refresh.
            if (RowCount() > 0)
                OnRefresh();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            OnDeleteSignal();
            return false; // the key goes on to the list's own handling
        }
        if ((key->modifiers() & Qt::ControlModifier) != 0) {
            // With nothing selected, Ctrl+X and Ctrl+C are not taken and go on to the list.
            const size_t selected = SelectedRows().size();
            if (key->key() == Qt::Key_X && selected > 0) {
                OnCut();
                return true;
            }
            if (key->key() == Qt::Key_C && selected > 0) {
                OnCopy();
                return true;
            }
            if (key->key() == Qt::Key_V && CanPaste()) {
                OnPaste();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterSignalView()
{
    // The view is made without a parent, so whoever calls the factory has to take it over.
    RegisterViewFactory(QStringLiteral("SignalView"), [](CTavorlinDoc *) -> QWidget * { return new CSignalView; });
    // The scrolling monitor's Signal Info.
    SetFrameDetailsRunner(&RunFrameDetailsDialog);
}
