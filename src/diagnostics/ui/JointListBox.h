#pragma once
// One of the three raw-data lists of the diagnostic response view (HEX, DEC, ASCII), multiple selection. A
// selection change passes the current line to the two partner lists; a change in the HEX or DEC list tells the
// main frame whether Copy has lines to copy. Only the HEX list opens a context menu (Copy, Paste), whose
// commands go to the main window.
#include <QListWidget>

class CJointListBox : public QListWidget {
    Q_OBJECT
public:
    enum Kind { Hex = 1009, Dec = 1012, Ascii = 1011 };
    explicit CJointListBox(Kind kind, QWidget *parent = nullptr);

    Kind ListKind() const { return m_kind; }
    void SetPartners(CJointListBox *first, CJointListBox *second);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void OnSelectionChanged();
    void OnCurrentRowChanged(int row);

    Kind m_kind;
    CJointListBox *m_apPartners[2] = {};
    bool m_bFollowing = false;
};
