#pragma once
// Channel list of the Map Channels dialog: a click on column 2 (or F2 or Alt+Down on a row) opens a drop-down of
// the channels whose card carries the row's protocol; the drop-down writes its choice into the cell itself.
#include <QComboBox>
#include <QPointer>
#include <QTableWidget>

class CCoolListCtrl;

class CCoolCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CCoolCombo(CCoolListCtrl *owner);

    // Wired after the entries are in, so that filling them writes nothing.
    void StartReporting();

protected:
    void focusOutEvent(QFocusEvent *e) override;

private:
    void WriteBack();

    CCoolListCtrl *m_pOwner;
    bool m_bReporting = false;
};

class CCoolListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CCoolListCtrl(QWidget *parent = nullptr);
    ~CCoolListCtrl() override;

    CCoolCombo *Combo() const { return m_pCombo; }
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString &text);

    int m_nItem = 0;
    int m_nSubItem = 0;

    // Opens the drop-down over the mapped-channel cell of a row, its list shown.
    void OpenDropDown(int row);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QPointer<CCoolCombo> m_pCombo;
    QPersistentModelIndex m_pressed; // the cell the left button went down on
};
