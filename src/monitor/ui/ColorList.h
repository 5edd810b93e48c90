#pragma once
// The frame list of the monitor views: a table over a monitor list model whose rows are drawn in the colour of
// their frame kind (CViewMgr::m_aFrameColors, read at every drawing, so a colour change shows at the next
// repaint). The two hidden columns (kind code and raw time stamp) stay hidden and cannot be dragged open;
// dragging the divider of another column marks the configuration modified (a width set by code does not). A click
// records the row's line number as the selected line; the wheel pages the list up (away from the user) or down.
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstdint>

// Row text colour by the kind code and protocol of the row (the list's own colour for kinds without one).
class CFrameColourDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// The selected line shared by the list, the offline view and Find Frame.
extern QString g_strSelectedLineNo; // "Line No" text of the row last clicked; empty at program start
extern uint32_t g_bLineNoSelected;  // 1 after a click in the list; cleared when a buffer file is loaded

class CColorList : public QTableView {
    Q_OBJECT
public:
    explicit CColorList(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    // Hides the given columns (the kind code and raw time columns of the list's model).
    void SetHiddenColumns(QList<int> columns);
    // Selects the row of a store record and brings it to the top; false when the model shows no such record.
    bool ShowStoreRecordAtTop(uint32_t storeIndex);

    uint32_t m_nTopRecord = 0;  // store index of the record in the top row (kept by the view)
    uint32_t m_nClickedRow = 0; // 1-based row last clicked; 0 before any click

signals:
    // A row was clicked (row is 0-based); the owning view shows its details.
    void rowClicked(int row);
    // The wheel: up (true) or down (false) one page.
    void pageRequested(bool up);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void OnSectionResized(int logicalIndex, int oldSize, int newSize);
    QList<int> m_aHiddenColumns;
    bool m_bApplyingHidden = false;
    bool m_bUserTracking = false;
};
