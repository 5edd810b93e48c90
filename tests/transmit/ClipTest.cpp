// Cut, copy and paste of transmit frame table rows.
#include "TransmitTestSupport.h"

#include "app/TavorlinApp.h"
#include "mainframe/MainFrameState.h"
#include "monitor/MonitoringGlobals.h"
#include "transmit/TransmitView.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace transmit_test;

namespace {

class ClipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpChannelsAndAssociations();
        g_bOffline = 1;
    }
    void TearDown() override { Release(); }

    static std::vector<tft::RowTexts> Rows(int n, const char *type = "One Shot", const char *hotKey = "")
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
    static void Select(CTransmitView &view, std::initializer_list<int> rows)
    {
        view.List()->selectionModel()->clearSelection();
        for (int r : rows)
            view.List()->selectionModel()->select(view.Model()->index(r, 1),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view.OnClickList();
    }
    static QStringList Column(const CTransmitView &view, int c)
    {
        QStringList out;
        for (const tft::RowTexts &r : view.ViewRows())
            out << r[size_t(c)];
        return out;
    }
    static int SelectedRow(const CTransmitView &view)
    {
        const QModelIndexList sel = view.List()->selectionModel()->selectedRows();
        return sel.size() == 1 ? sel.first().row() : -1;
    }
};

} // namespace

TEST_F(ClipTest, CutLeavesTheOthersNumberedAndSelectsAfterThem)
{
    CTransmitView view;
    view.SetViewRows(Rows(5));
    Select(view, {1, 3});
    view.OnCut();
    EXPECT_EQ(Column(view, tft::kColLineNo), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(view, tft::kColFrameId), (QStringList{"101", "103", "105"}));
    EXPECT_EQ(SelectedRow(view), 2); // the last row
    EXPECT_EQ(view.Clip().size(), 2u);
    EXPECT_EQ(tft::ListRowCount(), 3);
    EXPECT_EQ(TheAppFrame().m_bTftModified, 1u);
}

TEST_F(ClipTest, PasteGoesAfterTheSelectedRowOrAtTheEnd)
{
    CTransmitView view;
    view.SetViewRows(Rows(3));
    Select(view, {2});
    view.OnCopy();
    EXPECT_EQ(view.RowCount(), 3); // Copy leaves the table alone
    Select(view, {0});
    view.OnPaste();
    EXPECT_EQ(Column(view, tft::kColFrameId), (QStringList{"101", "103", "102", "103"}));
    EXPECT_EQ(Column(view, tft::kColLineNo), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(SelectedRow(view), 1);
    view.List()->selectionModel()->clearSelection();
    view.OnPaste(); // the clip stays: pasted again, at the end
    EXPECT_EQ(Column(view, tft::kColFrameId).last(), QStringLiteral("103"));
    EXPECT_EQ(tft::ListRowCount(), 5);
}

TEST_F(ClipTest, PastedRowsTakeTheFirstHotKeyUnderItsLimit)
{
    CTransmitView view;
    std::vector<tft::RowTexts> rows = Rows(16, "Periodic", "Ctrl F2");
    view.SetViewRows(rows);
    Select(view, {0});
    view.OnCopy();
    view.List()->selectionModel()->clearSelection();
    view.OnPaste();
    EXPECT_EQ(Column(view, tft::kColHotKey).last(), QStringLiteral("Ctrl F3"));
    EXPECT_EQ(Column(view, tft::kColInterval).last(), QStringLiteral("50"));

    view.SetViewRows(Rows(3));
    Select(view, {0, 1, 2});
    view.OnCopy();
    view.SetViewRows({});
    view.OnPaste();
    EXPECT_EQ(Column(view, tft::kColHotKey), (QStringList{"Ctrl F2", "Ctrl F2", "Ctrl F2"}));
    EXPECT_EQ(Column(view, tft::kColInterval), (QStringList{"", "", ""})); // one-shot rows carry no interval
}

TEST_F(ClipTest, PasteStopsAtFourHundredRows)
{
    CTransmitView view;
    view.SetViewRows(Rows(2));
    Select(view, {0, 1});
    view.OnCopy();
    view.SetViewRows(Rows(399));
    view.List()->selectionModel()->clearSelection();
    view.OnPaste();
    EXPECT_EQ(view.RowCount(), 400);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63421});
}

TEST_F(ClipTest, KeysAndStates)
{
    CTransmitView view;
    view.SetViewRows(Rows(3));
    EXPECT_FALSE(view.CanPaste());
    Select(view, {1});
    EXPECT_TRUE(view.CanCutCopy());
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(view.List(), &copy);
    EXPECT_EQ(view.Clip().size(), 1u);
    EXPECT_TRUE(view.CanPaste());
    Select(view, {0, 2});
    EXPECT_FALSE(view.CanPaste()); // two rows selected
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(view.List(), &paste);
    EXPECT_EQ(view.RowCount(), 3);
    view.List()->selectionModel()->clearSelection();
    view.OnClickList();
    QCoreApplication::sendEvent(view.List(), &copy); // nothing selected: the clip is emptied
    EXPECT_TRUE(view.Clip().empty());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(view.List(), &release); // the held Ctrl goes for the tests after this one
    g_bOffline = 0;
    EXPECT_FALSE(view.CanCutCopy());
}
