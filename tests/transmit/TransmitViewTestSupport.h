#pragma once
// Rows, selections and columns of a transmit frame table view for the command tests.
#include "TransmitTestSupport.h"

#include "app/MonitoringFlags.h"
#include "transmit/ui/TransmitView.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>

#include <initializer_list>

namespace transmit_test {

// Channel names and associated-frame lists as start-up makes them, monitoring stopped.
class OfflineTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpChannelsAndAssociations();
        g_bOffline = 1;
    }
    void TearDown() override { Release(); }
};

// Rows 1 to n with identifiers 101, 102, ... on channel "CH#B".
inline std::vector<tft::RowTexts> NumberedRows(int n, const char *type = "One Shot", const char *hotKey = "")
{
    std::vector<tft::RowTexts> rows;
    for (int i = 1; i <= n; ++i) {
        tft::RowTexts r = Row({"", "", "", "CAN - STD", "", "01", "CH#B", hotKey, type, "50", "0", "1", "0", "0"});
        r[tft::kColLineNo] = QString::number(i);
        r[tft::kColFrameId] = QString::number(0x100 + i, 16).toUpper();
        rows.push_back(r);
    }
    return rows;
}

// Selects exactly these rows and clicks the list, as the user would.
inline void SelectRows(CTransmitView &view, std::initializer_list<int> rows)
{
    view.List()->selectionModel()->clearSelection();
    for (int r : rows)
        view.List()->selectionModel()->select(view.Model()->index(r, 1),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.OnClickList();
}

inline QStringList ColumnTexts(const CTransmitView &view, int c)
{
    QStringList out;
    for (const tft::RowTexts &r : view.ViewRows())
        out << r[size_t(c)];
    return out;
}

// The one selected row, -1 when none or several are selected.
inline int SelectedRowOf(const CTransmitView &view)
{
    const QModelIndexList sel = view.List()->selectionModel()->selectedRows();
    return sel.size() == 1 ? sel.first().row() : -1;
}

} // namespace transmit_test
