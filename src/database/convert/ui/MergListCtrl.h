#pragma once
// The merge dialog's file list: three fixed columns (the merge mark, the database path, a hidden marker that is
// "0" in the blank entry row), the source rows in the order they were added and the blank entry row last. A click
// into the path cell of the blank entry row places the "..." browse button there; the next click anywhere, a
// scroll, a handled file or a deleted row removes it. Clicks are dropped while a merge runs; the context menu
// offers the main window's commands 33099 to 33103.
#include <QTableWidget>

class QPushButton;

class CMergListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CMergListCtrl(QWidget *parent = nullptr);

    // The number of source rows: where the next source row is inserted (the blank entry row's index).
    int m_nFileRows = 0;
    // The row of the last click on the blank entry row or of the last context menu (-1: none).
    int m_nCurrentRow = -1;

    QPushButton *BrowseButton() const { return m_pBrowse; }
    void DeleteBrowseButton();
    // Column 1 of row, trimmed (empty for the blank entry row).
    QString PathOf(int row) const;
    // A left click at a point of the list's viewport, as the mouse gives it.
    void ClickAt(const QPoint &point);
    // The context menu's current row for a point of the viewport.
    void ContextAt(const QPoint &point);

signals:
    // The browse button was pressed.
    void BrowseRequested();
    // The context menu was asked for at a global point.
    void ContextMenuRequested(const QPoint &global);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QPushButton *m_pBrowse = nullptr;
};
