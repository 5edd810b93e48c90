#pragma once
// The report list shared by the virtual device signals dialog and the frame picker. It keeps the data columns of
// the open one hidden (columns 1 and 2 while the signals dialog is open, column 3 while the picker is), puts one
// shown by any means back at the next header notification, and in the picker turns clicks on the identifier and
// acronym headings into a new order. It does not know its host: the two open flags of the data store tell.
#include <QList>
#include <QTableWidget>

class CVirtualSignalListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CVirtualSignalListCtrl(QWidget *parent = nullptr);

    // The columns the open flags keep hidden (none while neither host is open).
    static QList<int> HiddenColumns();
    // One header notification: true when it was consumed here (a kept-hidden column was shown: its hiding is
    // posted to the control). A hidden column has no divider of its own, so it cannot be dragged open.
    bool OnNotify();
    // A click on a heading: in the open picker, columns 0 and 2 order its list anew.
    void OnColumnClick(int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PostHide(int column);
};
