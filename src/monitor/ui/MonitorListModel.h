#pragma once
// The models of the monitor lists. CMonitorListModel shows the records of a frame store by index (the offline
// buffer view and the paused scrolling monitor): one virtual row per record, its eleven cells made from the
// record when the view asks for them, so the store is never copied into item objects; growth inserts rows, it
// never resets the model. CScrollingRowsModel holds the live rows of the scrolling monitor (at most a page, each
// new row pushing the top one out) as the 60 ms refresh appends them.
//
// Both give every row's kind code and protocol through kKindRole and kProtocolRole, from which the colour
// delegate picks the row's text colour.
#include "monitor/FrameRowText.h"
#include "monitor/ScrollingMonitorRefresh.h"

#include <QAbstractTableModel>
#include <QList>

#include <cstdint>
#include <vector>

class CFrameRingBuffer;
struct CFrameNameNode;

namespace monitor_list {
constexpr int kKindRole = Qt::UserRole + 1;     // uint: the record's flags AND 0x5E
constexpr int kProtocolRole = Qt::UserRole + 2; // QString: the Protocol cell
} // namespace monitor_list

class CMonitorListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CMonitorListModel(QObject *parent = nullptr);

    // Shows count records of store from slot first on (wrapping at the store's end), numbered from
    // firstLineNumber; nameHeads are the frame-name lists by channel 1 to 12 (may be null).
    void SetStore(const CFrameRingBuffer *store, uint32_t first, uint32_t count, uint32_t firstLineNumber,
                  CFrameNameNode *const *nameHeads = nullptr);
    // More records were stored after the shown ones: rows are inserted at the end.
    void SetRecordCount(uint32_t count);
    void SetAbsoluteTime(bool absolute);
    // The rules by which this list's rows differ from the buffer view's.
    void SetRowRules(const frame_row::FrameRowRules &rules);
    // The store slot of a row, and the row of a store slot (-1 when not shown).
    uint32_t StoreIndexOfRow(int row) const;
    int RowOfStoreIndex(uint32_t index) const;
    uint32_t RecordCount() const { return m_nCount; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const frame_row::FrameRow &RowCells(int row) const;
    // The pin state of the nearest input record listed above row; 0xFFFF when there is none.
    uint16_t PreviousPinState(int row) const;

    const CFrameRingBuffer *m_pStore = nullptr;
    uint32_t m_nFirst = 0;
    uint32_t m_nCount = 0;
    uint32_t m_nFirstLine = 1;
    bool m_bAbsolute = true;
    CFrameNameNode *const *m_apNameHeads = nullptr;
    frame_row::FrameRowRules m_Rules;
    // The row built last: a view asks for the cells of one row one after another.
    mutable int m_nCachedRow = -1;
    mutable frame_row::FrameRow m_CachedRow;
    // The rows of the input records, in order, found in one pass the first time an input row is drawn, so that a
    // row's pin change is told without walking back over the frames between two input records at every draw.
    mutable std::vector<int> m_anInputRows;
    mutable bool m_bInputRowsKnown = false;
};

class CScrollingRowsModel : public QAbstractTableModel, public IScrollingMonitorRows {
    Q_OBJECT
public:
    explicit CScrollingRowsModel(QObject *parent = nullptr);

    void SetRowsPerPage(int rows) { m_nRowsPerPage = rows; }
    void Clear();
    const scroll_monitor::Row &RowAt(int row) const { return m_Rows.at(row); }

    // IScrollingMonitorRows
    int RowsPerPage() const override { return m_nRowsPerPage; }
    int RowCount() const override { return int(m_Rows.size()); }
    void RemoveFirstRow() override;
    void AppendRow(const scroll_monitor::Row &row) override;
    void ScrollToNewest() override { emit newestRowAdded(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void newestRowAdded();
    void topRowRemoved();

private:
    QList<scroll_monitor::Row> m_Rows;
    int m_nRowsPerPage = 20;
};
