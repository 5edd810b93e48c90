// The filter table's list is the editable list: a click on a row's Type or State lays the in-place choice over the
// cell, the choice goes back into the row through the dialog, and OK builds the receive filter from it. Also the
// keyboard focus after Delete Filter.
#include "../harness/TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "filters/FilterRowTexts.h"
#include "filters/RxFilterNode.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/ui/controls/ListCombo.h"
#include "transmit/EditListGlobals.h"
#include "transmit/ui/EditListCtrl.h"

#include <QApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

using namespace filters;

namespace {

QStringList RowNamed(int no, const QString &name)
{
    FrameFilterTexts t;
    t.name = name;
    t.protocol = "CAN - STD";
    t.frameId = QString::number(0x100 + no, 16).toUpper();
    t.data = "XX XX XX XX XX XX XX XX ";
    t.dataStr = "00 00 00 00 00 00 00 00 ";
    t.dataMask = "00 00 00 00 00 00 00 00 ";
    t.selLevel = "0";
    t.frameData = "0100";
    t.msgMask = "07FF";
    t.bitNib = "2";
    t.hexDec = "1";
    t.dataBitStates = QString(81, u'0');
    t.idBitStates = "00100000000" + QString(21, u'0');
    return NewFrameFilterRow(no, t);
}

class FilterTableInPlaceChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
            app.m_astrCardTypeName[c] = c < 3 ? QStringLiteral("VX-CAN-SJA1000") : QString();
        }
        app.m_nChannelMask = 0x7;
        app.m_nFilterDataSaveStatus = 1;
    }
    void TearDown() override
    {
        g_pFilterTableDlg = nullptr;
        FreeRxFilterList();
    }
    // Channel 1 holds rows r1, r2, r3 ("Pass", "Active"); the dialog is opened, shown and active.
    void Open(CRxFrmFltTable &dlg, int rows = 3)
    {
        for (int r = 0; r < rows; ++r) {
            const QStringList row = RowNamed(r + 1, QStringLiteral("r%1").arg(r + 1));
            for (int c = 0; c < kFilterColumns; ++c)
                dlg.m_astrTable[0][c] << row[c];
        }
        dlg.OnInitDialog();
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        TheApp().m_wChangeMask = 0;
        TheApp().m_bConfigSaved = 1;
        testing_support::Messages().Clear();
    }
    static void Click(CRxFrmFltTable &dlg, int row, int column)
    {
        const QRect cell = dlg.m_pList->visualRect(dlg.m_pRows->index(row, column));
        QTest::mouseClick(dlg.m_pList->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The open choice: "<entries>|<current>", or "none".
    static QString OpenChoice(const CRxFrmFltTable &dlg)
    {
        const CListCombo *combo = dlg.m_pList->m_pListCombo;
        if (combo == nullptr || !combo->isVisible())
            return QStringLiteral("none");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items.join(',') + '|' + combo->currentText();
    }
    // Takes the entry in the open choice and ends it as leaving the drop-down does (the focus goes back to the
    // list).
    static void Choose(CRxFrmFltTable &dlg, const QString &entry)
    {
        CListCombo *combo = dlg.m_pList->m_pListCombo;
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(combo->findText(entry));
        dlg.m_pList->setFocus();
    }
    static QString Cell(const CRxFrmFltTable &dlg, int r, int c) { return dlg.m_pList->CellText(r, c); }
    static QStringList Column(const CRxFrmFltTable &dlg, int c)
    {
        QStringList texts;
        for (int r = 0; r < dlg.m_pRows->rowCount(); ++r)
            texts << Cell(dlg, r, c);
        return texts;
    }
};

} // namespace

TEST_F(FilterTableInPlaceChoice, TypeAndStateAreChosenInPlaceAndReachTheReceiveFilter)
{
    CRxFrmFltTable dlg;
    Open(dlg);
    EXPECT_EQ(dlg.m_pList->ListId(), int(kFilterListId));
    EXPECT_EQ(g_bFilterTableActive, 1u);

    struct Case {
        int row, column;
        const char *offered; // the choice the click opens
        const char *chosen;  // nullptr: Escape
    };
    const Case cases[] = {
        {1, 2, "Pass,Block|Pass", "Block"},
        {2, 5, "Active,Inactive|Active", nullptr},
        {2, 5, "Active,Inactive|Active", "Inactive"},
        {1, 2, "Pass,Block|Block", "Block"}, // the cell's text is preselected
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.column));
        TheApp().m_wChangeMask = 0;
        TheApp().m_bConfigSaved = 1;
        Click(dlg, c.row, c.column);
        ASSERT_EQ(OpenChoice(dlg), QLatin1String(c.offered));
        EXPECT_EQ(g_nEditListId, kFilterListId);
        // The click that opens a choice marks the filter table changed.
        EXPECT_EQ(TheApp().m_wChangeMask & 2u, 2u);
        EXPECT_EQ(TheApp().m_bConfigSaved, 0u);
        if (c.chosen != nullptr) {
            Choose(dlg, QLatin1String(c.chosen));
        } else {
            QTest::keyClick(dlg.m_pList->m_pListCombo, Qt::Key_Escape);
            EXPECT_TRUE(dlg.isVisible()); // Escape ended the choice, not the dialog
        }
        EXPECT_EQ(OpenChoice(dlg), "none");
    }
    EXPECT_EQ(Column(dlg, 2), (QStringList{"Pass", "Block", "Pass"}));
    EXPECT_EQ(Column(dlg, 5), (QStringList{"Active", "Active", "Inactive"}));
    EXPECT_EQ(Column(dlg, 1), (QStringList{"r1", "r2", "r3"}));

    // Name, Frame Id and Protocol offer nothing.
    for (int column : {1, 3, 7}) {
        Click(dlg, 0, column);
        EXPECT_EQ(OpenChoice(dlg), "none") << column;
    }

    // OK: the chosen type is the row's, the inactive row becomes no filter.
    dlg.OnOK();
    EXPECT_EQ(g_bFilterTableActive, 0u);
    EXPECT_EQ(dlg.m_astrTable[0][2], (QStringList{"Pass", "Block", "Pass"}));
    QStringList kept;
    for (RxFilterNode *n = g_apRxFilterChannelHead[0]; n != nullptr; n = n->m_pNextOnChannel)
        kept << n->m_strName + ':' + n->m_strType;
    EXPECT_EQ(kept, (QStringList{"r1:Pass", "r2:Block"}));
}

TEST_F(FilterTableInPlaceChoice, AnOpenChoiceKeepsTheDeleteKeyAndWritesIntoItsOwnRow)
{
    CRxFrmFltTable dlg;
    Open(dlg);
    Click(dlg, 0, 2);
    ASSERT_EQ(OpenChoice(dlg), "Pass,Block|Pass");
    QTest::keyClick(dlg.m_pList->m_pListCombo, Qt::Key_Delete);
    EXPECT_EQ(dlg.m_pRows->rowCount(), 3);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
    Choose(dlg, QStringLiteral("Block"));
    EXPECT_EQ(Column(dlg, 2), (QStringList{"Block", "Pass", "Pass"}));
    EXPECT_EQ(Column(dlg, 1), (QStringList{"r1", "r2", "r3"}));

    // With the choice closed, Delete on the list deletes the selected row again.
    dlg.m_pList->selectRow(0);
    QTest::keyClick(dlg.m_pList, Qt::Key_Delete);
    EXPECT_EQ(Column(dlg, 1), (QStringList{"r2", "r3"}));
}

TEST_F(FilterTableInPlaceChoice, CancelAndCloseLeaveTheListInactive)
{
    {
        CRxFrmFltTable dlg;
        Open(dlg);
        EXPECT_EQ(g_bFilterTableActive, 1u);
        dlg.OnCancel();
        EXPECT_EQ(g_bFilterTableActive, 0u);
    }
    {
        CRxFrmFltTable dlg;
        Open(dlg);
        testing_support::Messages().Clear();
        dlg.m_bSaved = 1; // nothing to ask about
        dlg.close();
        EXPECT_EQ(g_bFilterTableActive, 0u);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(FilterTableInPlaceChoice, DeleteGivesTheListTheFocusOnlyWhenARowTakesTheDeletedPlace)
{
    CRxFrmFltTable dlg;
    Open(dlg, 5);
    struct Case {
        QList<int> selected;
        QStringList left;
        int selectedAfter;    // -1: none
        bool listHasTheFocus; // else the focus stays where it was (the Open button)
    };
    const Case cases[] = {
        {{1, 3}, {"r1", "r3", "r5"}, 1, true}, // r3 took the place of r2
        {{2}, {"r1", "r3"}, 1, false},         // the last row went: the new last row, the focus stays
        {{0, 1}, {}, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left.join(' ').toStdString());
        dlg.m_pList->clearSelection();
        for (int r : c.selected)
            dlg.m_pList->selectionModel()->select(dlg.m_pRows->index(r, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dlg.m_pOpen->setFocus(); // Delete pressed on the Open button
        ASSERT_EQ(QApplication::focusWidget(), dlg.m_pOpen);
        QTest::keyClick(dlg.m_pOpen, Qt::Key_Delete);
        EXPECT_EQ(Column(dlg, 1), c.left);
        const QModelIndexList rows = dlg.m_pList->selectionModel()->selectedRows();
        ASSERT_EQ(rows.size(), c.selectedAfter < 0 ? 0 : 1);
        if (c.selectedAfter >= 0) {
            EXPECT_EQ(rows.first().row(), c.selectedAfter);
        }
        EXPECT_EQ(QApplication::focusWidget(),
                  c.listHasTheFocus ? static_cast<QWidget *>(dlg.m_pList) : static_cast<QWidget *>(dlg.m_pOpen));
    }
}
