#pragma once
// The live list of the scrolling monitor: a colour list over its own live rows, as many per page as the list
// shows at once. The 60 ms refresh appends to it while it is published; the newest row is kept in view and the
// row that becomes the top row is neither selected nor focused. The kind code column stays hidden.
#include "monitor/ui/ColorList.h"
#include "monitor/ui/MonitorListModel.h"

class CScrollingMonitorList : public CColorList {
    Q_OBJECT
public:
    explicit CScrollingMonitorList(QWidget *parent = nullptr);
    ~CScrollingMonitorList() override;

    CScrollingRowsModel *Rows() { return &m_Rows; }
    // Makes this list the one the refresh writes to (open), or withdraws it.
    void Publish(bool open);
    // Rows that fit the list's height (at least 1).
    int RowsThatFit() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void OnTopRowRemoved();
    CScrollingRowsModel m_Rows;
};
