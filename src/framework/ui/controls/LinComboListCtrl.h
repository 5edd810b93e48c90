#pragma once
// Signal list of the LIN frame information dialog: column 2 is edited in place, with a drop-down of the
// encoded values for "ENM" rows and an edit field (whose characters follow the data type) for the others.
#include "framework/ui/controls/ListNotify.h"

#include <QTableWidget>

class CLinComboListCtrl : public QTableWidget, public IListNotifyReceiver {
    Q_OBJECT
public:
    explicit CLinComboListCtrl(QWidget *parent = nullptr);
    ~CLinComboListCtrl() override;

    void SetColumnReadOnly(int column, bool readOnly);
    bool IsColumnReadOnly(int column) const { return m_readOnlyColumns.contains(column); }
    // The edit-labels style of the list (cells may be edited at all).
    void SetEditLabels(bool on) { m_bEditLabels = on; }

    long OnListNotify(int listId, const NmLvDispInfo &info) override;

    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString &text);

    static constexpr unsigned kEditStyle = 0x1C0;
    static constexpr unsigned kDropDownStyle = 0x508008C3;

    QString m_strValidChars;

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    void ShowDropDown(int row, int column, const QStringList &texts, const QString &cellText);
    void ShowEdit(int row, int column, const QString &cellText);
    QRect CellRect(int row, int column);
    void TakeFocusBeforeScroll();

    QList<int> m_readOnlyColumns;
    bool m_bEditLabels = false;
};
