/*
 * Feeds two monitor tables from different sources. The first maps its rows onto the slots of a
 * ring buffer it does not own, builds a row's text when a cell is asked for and keeps the row
 * built last; another store, other rules or another time mode drop that row. Its pin comparison
 * relies on a separate index of input rows, made on first use. The second table owns its rows,
 * which a caller appends at the end and takes off the top. Both change their row count between
 * Qt's begin and end calls, which keeps an attached view in step.
 */
#include "monitor/ui/MonitorListModel.h"

#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "app/CaptureTimeBase.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The headings are texts of the string table, looked up in the running language each time they are shown.
const char *const kOfflineTitles[frame_row::kColumnCount] = {
    QT_TRANSLATE_NOOP("ResString", "Line No "),       QT_TRANSLATE_NOOP("ResString", "TimeStamp(\u00b5s)"),
    QT_TRANSLATE_NOOP("ResString", "Channel"),        QT_TRANSLATE_NOOP("ResString", "Frame Id"),
    QT_TRANSLATE_NOOP("ResString", "Header Details"), QT_TRANSLATE_NOOP("ResString", "Frame Acronym"),
    QT_TRANSLATE_NOOP("ResString", "Protocol"),       QT_TRANSLATE_NOOP("ResString", "Data"),
    QT_TRANSLATE_NOOP("ResString", "Rx/Tx"),          QT_TRANSLATE_NOOP("ResString", "Color"),
    QT_TRANSLATE_NOOP("ResString", "TimeStamp1")};
// The time heading has a space before its bracket here and none in the offline table, so the two
// are looked up as separate texts.
const char *const kScrollTitles[scroll_monitor::kColumnCount] = {
    QT_TRANSLATE_NOOP("ResString", "Line No "),       QT_TRANSLATE_NOOP("ResString", "TimeStamp (\u00b5s)"),
    QT_TRANSLATE_NOOP("ResString", "Channel"),        QT_TRANSLATE_NOOP("ResString", "Frame Id"),
    QT_TRANSLATE_NOOP("ResString", "Header Details"), QT_TRANSLATE_NOOP("ResString", "Frame Acronym"),
    QT_TRANSLATE_NOOP("ResString", "Protocol"),       QT_TRANSLATE_NOOP("ResString", "Data"),
    QT_TRANSLATE_NOOP("ResString", "Rx/Tx"),          ""};

// An empty source gives an empty heading without a lookup, as for the last scrolling column.
QString Heading(const char *source)
{
    return *source == '\0' ? QString() : QCoreApplication::translate("ResString", source);
}

} // namespace

CMonitorListModel::CMonitorListModel(QObject *parent) : QAbstractTableModel(parent) {}

// Resets the whole model, because every row may now stand for another record. The pointers are
// kept, so the store and the name lists must stay alive until another call replaces them. A first
// slot beyond the end wraps: 1005 in a store of 1000 becomes slot 5. A count above the capacity is
// cut to it, and without a store it becomes 0.
void CMonitorListModel::SetStore(const CFrameRingBuffer *store, uint32_t first, uint32_t count,
                                 uint32_t firstLineNumber, CFrameNameNode *const *nameHeads)
{
    beginResetModel();
    m_pStore = store;
    const uint32_t capacity = store != nullptr ? store->GetCapacity() : 0;
    m_nFirst = capacity > 0 ? first % capacity : 0;
    m_nCount = count <= capacity ? count : capacity;
    m_nFirstLine = firstLineNumber;
    m_apNameHeads = nameHeads;
    m_nCachedRow = -1;
    m_bInputRowsKnown = false;
    endResetModel();
}

void CMonitorListModel::SetRecordCount(uint32_t count)
{
    const uint32_t capacity = m_pStore != nullptr ? m_pStore->GetCapacity() : 0;
    count = count <= capacity ? count : capacity;
    // The index of input rows covers only the rows counted when it was made, so another count has
    // it made again.
    if (count != m_nCount)
        m_bInputRowsKnown = false;
    if (count > m_nCount) {
        // Qt takes the first and last row inclusively: growing from 5 to 8 records inserts rows 5
        // to 7.
        beginInsertRows(QModelIndex(), int(m_nCount), int(count - 1));
        m_nCount = count;
        endInsertRows();
    } else if (count < m_nCount) {
        beginRemoveRows(QModelIndex(), int(count), int(m_nCount - 1));
        m_nCount = count;
        // The cached row may be among those removed. Growth can keep it, since new rows come after
        // it.
        m_nCachedRow = -1;
        endRemoveRows();
    }
}

void CMonitorListModel::SetRowRules(const frame_row::FrameRowRules &rules)
{
    m_Rules = rules;
    // The cached cells were made under the old rules. The index of input rows can stay, as it
    // depends on the record flags alone.
    m_nCachedRow = -1;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void CMonitorListModel::SetAbsoluteTime(bool absolute)
{
    if (absolute == m_bAbsolute)
        return;
    m_bAbsolute = absolute;
    m_nCachedRow = -1;
    // Only the time cells depend on the mode, so the other columns need no repaint.
    if (m_nCount > 0)
        emit dataChanged(index(0, frame_row::kColTime), index(int(m_nCount) - 1, frame_row::kColTime));
}

// Adds in 64 bits so that the sum cannot overflow before it wraps. With first slot 990 and
// capacity 1000, row 15 is slot 1005 % 1000 = 5.
uint32_t CMonitorListModel::StoreIndexOfRow(int row) const
{
    const uint32_t capacity = m_pStore != nullptr ? m_pStore->GetCapacity() : 1;
    return uint32_t((uint64_t(m_nFirst) + uint64_t(row)) % capacity);
}

// Inverse of StoreIndexOfRow. With first slot 990 and capacity 1000, slot 5 gives row 1000 - 990 +
// 5 = 15; if only 12 rows are shown, the answer is -1.
int CMonitorListModel::RowOfStoreIndex(uint32_t index) const
{
    if (m_pStore == nullptr || index >= m_pStore->GetCapacity())
        return -1;
    const uint32_t capacity = m_pStore->GetCapacity();
    const uint32_t row = index >= m_nFirst ? index - m_nFirst : capacity - m_nFirst + index;
    return row < m_nCount ? int(row) : -1;
}

int CMonitorListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_nCount);
}

int CMonitorListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : frame_row::kColumnCount;
}

uint16_t CMonitorListModel::PreviousPinState(int row) const
{
    if (!m_bInputRowsKnown) {
        m_anInputRows.clear();
        for (int k = 0; k < int(m_nCount); ++k) {
            const CFrameRecord *rec = m_pStore->RecordAt(StoreIndexOfRow(k));
            if (rec != nullptr && ((rec->nFrameFlags >> 8) & 7) == 3)
                m_anInputRows.push_back(k);
        }
        m_bInputRowsKnown = true;
    }
    // Finds the first input row at or below the asked one, so the entry before it lies strictly
    // above. With input rows 2, 7 and 12, row 7 is compared with row 2, and row 2 has nothing
    // above it.
    const auto next = std::lower_bound(m_anInputRows.begin(), m_anInputRows.end(), row);
    if (next == m_anInputRows.begin())
        return 0xFFFF;
    const CFrameRecord *above = m_pStore->RecordAt(StoreIndexOfRow(*(next - 1)));
    // Pin states are cut to 8 bits, so 0xFFFF cannot be mistaken for one.
    return above != nullptr ? uint16_t((m_Rules.bIoPinsFromId ? above->nIdentifier : above->abData[0]) & 0xFF) : 0xFFFF;
}

// Needs a store and a row below the record count, which data() checks first. The reference
// returned is to the single cached row, so building another row overwrites what it refers to.
const frame_row::FrameRow &CMonitorListModel::RowCells(int row) const
{
    if (row == m_nCachedRow)
        return m_CachedRow;
    const uint32_t slot = StoreIndexOfRow(row);
    const CFrameRecord *rec = m_pStore->RecordAt(slot);
    frame_row::FrameRowRecord r;
    r.nChannel = rec->nChannel;
    r.nTimeStamp = rec->nTimeStamp;
    r.nIdentifier = rec->nIdentifier;
    r.pData = rec->abData;
    r.nFlags = rec->nFrameFlags;
    r.nLength = rec->nLength;
    // Relative times: the first row from the time base, every other from the record shown above it.
    uint32_t previous = frame_row::TimeBaseOf(m_Rules);
    if (row > 0) {
        const CFrameRecord *above = m_pStore->RecordAt(StoreIndexOfRow(row - 1));
        previous = above != nullptr ? above->nTimeStamp : previous;
    }
    // The pin change of an input record is told against the input record listed before it, whichever row was
    // drawn last; the first one of the list changes nothing. The live rows' own pin memory is left as it was.
    uint16_t &pins = TheApp().m_wLastDigitalPins;
    const uint16_t livePins = pins;
    if (((rec->nFrameFlags >> 8) & 7) == 3)
        pins = PreviousPinState(row);
    m_CachedRow =
        frame_row::BuildFrameRow(r, m_bAbsolute, &previous, int(m_nFirstLine + uint32_t(row)), m_apNameHeads, m_Rules);
    pins = livePins;
    m_nCachedRow = row;
    return m_CachedRow;
}

QVariant CMonitorListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || m_pStore == nullptr || index.row() >= int(m_nCount) ||
        index.column() >= frame_row::kColumnCount)
        return QVariant();
    // A view also asks for fonts, brushes and the like; those roles leave here, before a row is
    // built for them.
    if (role != Qt::DisplayRole && role != monitor_list::kKindRole && role != monitor_list::kProtocolRole)
        return QVariant();
    const frame_row::FrameRow &row = RowCells(index.row());
    // The kind code and the protocol are given for whichever column is asked, so every cell of a
    // row can be coloured alike.
    if (role == monitor_list::kKindRole)
        return row.cells[frame_row::kColColor].toUInt();
    if (role == monitor_list::kProtocolRole)
        return row.cells[frame_row::kColProtocol];
    return row.cells[index.column()];
}

QVariant CMonitorListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= frame_row::kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Headings stand at the left of their columns, as the cells do: the wide last column (Rx/Tx) would
    // otherwise show its heading far beyond the visible part of the list.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Heading(kOfflineTitles[section]);
}

CScrollingRowsModel::CScrollingRowsModel(QObject *parent) : QAbstractTableModel(parent) {}

void CScrollingRowsModel::Clear()
{
    // An empty list has no valid range to announce: the last row would be -1.
    if (m_Rows.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, int(m_Rows.size()) - 1);
    m_Rows.clear();
    endRemoveRows();
}

void CScrollingRowsModel::RemoveFirstRow()
{
    if (m_Rows.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, 0);
    m_Rows.removeFirst();
    endRemoveRows();
    // Sent after the removal is complete, so a receiver finds the new top row at index 0.
    emit topRowRemoved();
}

// Does not look at the page size; the caller keeps the limit by removing top rows.
void CScrollingRowsModel::AppendRow(const scroll_monitor::Row &row)
{
    const int n = int(m_Rows.size());
    beginInsertRows(QModelIndex(), n, n);
    m_Rows.append(row);
    endInsertRows();
}

int CScrollingRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_Rows.size());
}

int CScrollingRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : scroll_monitor::kColumnCount;
}

QVariant CScrollingRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_Rows.size() || index.column() >= scroll_monitor::kColumnCount)
        return QVariant();
    const scroll_monitor::Row &row = m_Rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return row.cells[index.column()];
    case monitor_list::kKindRole: return row.nKindCode;
    case monitor_list::kProtocolRole: return row.cells[scroll_monitor::kColProtocol];
    default: return QVariant();
    }
}

QVariant CScrollingRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= scroll_monitor::kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Heading(kScrollTitles[section]);
}
