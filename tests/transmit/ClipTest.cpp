// Cut, copy and paste of transmit frame table rows.
#include "TransmitViewTestSupport.h"

#include "app/TavorlinApp.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace transmit_test;

namespace {

// Cuts, copies and pastes rows of a CTransmitView table, through direct calls and through key
// events sent to its list, and checks the resulting rows, selection, hot keys and change flags.
// The clip is held by the view and outlives both a paste and SetViewRows, so tests copy from one
// table and paste into another. Where a paste lands depends on the selection: after the one
// selected row, or at the end when none is selected. The save flags are global in TheApp(), so
// tests that check them preset them first.
class ClipTest : public OfflineTableTest {};

} // namespace

TEST_F(ClipTest, CutLeavesTheOthersNumberedAndSelectsAfterThem)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(5));
    SelectRows(view, {1, 3});
    // The three flags start at the opposite of what is expected below, so their new values can
    // only come from the cut.
    TheApp().m_bTftDataSaveStatus = 0;
    TheApp().m_wChangeMask = 0;
    TheApp().m_bConfigSaved = 1;
    view.OnCut();
    // The table and the configuration now have changes to save.
    EXPECT_EQ(TheApp().m_bTftDataSaveStatus, 1u);
    EXPECT_EQ(TheApp().m_wChangeMask, kTftChangeBit);
    EXPECT_EQ(TheApp().m_bConfigSaved, 0u);
    EXPECT_EQ(ColumnTexts(view, tft::kColLineNo), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(ColumnTexts(view, tft::kColFrameId), (QStringList{"101", "103", "105"}));
    // Indexes 1 and 3, frames 102 and 104, are gone; frame 105, which followed the last cut row at
    // index 4, is now at index 2.
    EXPECT_EQ(SelectedRowOf(view), 2); // the last row
    EXPECT_EQ(view.Clip().size(), 2u);
    EXPECT_EQ(tft::ListRowCount(), 3);
    EXPECT_EQ(TheApp().m_bTftEdited, 1u);
}

TEST_F(ClipTest, PasteGoesAfterTheSelectedRowOrAtTheEnd)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(3));
    SelectRows(view, {2});
    view.OnCopy();
    EXPECT_EQ(view.RowCount(), 3); // Copy leaves the table alone
    // The selection moves to 101 after the copy, so the 103 that appears behind it comes from the
    // clip, not from the current selection.
    SelectRows(view, {0});
    TheApp().m_bTftDataSaveStatus = 0;
    TheApp().m_wChangeMask = 0;
    TheApp().m_bConfigSaved = 1;
    view.OnPaste();
    EXPECT_EQ(TheApp().m_bTftDataSaveStatus, 1u);
    EXPECT_EQ(TheApp().m_wChangeMask, kTftChangeBit);
    EXPECT_EQ(TheApp().m_bConfigSaved, 0u);
    EXPECT_EQ(ColumnTexts(view, tft::kColFrameId), (QStringList{"101", "103", "102", "103"}));
    EXPECT_EQ(ColumnTexts(view, tft::kColLineNo), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(SelectedRowOf(view), 1);
    view.List()->selectionModel()->clearSelection();
    view.OnPaste(); // the clip stays: pasted again, at the end
    EXPECT_EQ(ColumnTexts(view, tft::kColFrameId).last(), QStringLiteral("103"));
    // Three rows at first and one from each of the two pastes.
    EXPECT_EQ(tft::ListRowCount(), 5);
}

// Sixteen rows fill Ctrl F2, so a row pasted after them is given Ctrl F3, whatever key the copied
// row had.
TEST_F(ClipTest, PastedRowsTakeTheFirstHotKeyUnderItsLimit)
{
    CTransmitView view;
    std::vector<tft::RowTexts> rows = NumberedRows(16, "Periodic", "Ctrl F2");
    view.SetViewRows(rows);
    SelectRows(view, {0});
    view.OnCopy();
    view.List()->selectionModel()->clearSelection();
    view.OnPaste();
    EXPECT_EQ(ColumnTexts(view, tft::kColHotKey).last(), QStringLiteral("Ctrl F3"));
    EXPECT_EQ(ColumnTexts(view, tft::kColInterval).last(), QStringLiteral("50"));

    view.SetViewRows(NumberedRows(3));
    SelectRows(view, {0, 1, 2});
    view.OnCopy();
    // With the table emptied, the rows that used up Ctrl F2 no longer count, and the three pasted
    // rows fit under its limit.
    view.SetViewRows({});
    view.OnPaste();
    EXPECT_EQ(ColumnTexts(view, tft::kColHotKey), (QStringList{"Ctrl F2", "Ctrl F2", "Ctrl F2"}));
    EXPECT_EQ(ColumnTexts(view, tft::kColInterval), (QStringList{"", "", ""})); // one-shot rows carry no interval

    // A key that reaches its limit during the paste passes the next rows on to the following key.
    view.SetViewRows(NumberedRows(15, "Periodic", "Ctrl F2"));
    view.List()->selectionModel()->clearSelection();
    // The clip still holds the three one-shot rows. The first brings Ctrl F2 from 15 to 16 rows,
    // its limit, so the count has to be renewed for each pasted row; the other two get Ctrl F3.
    view.OnPaste();
    EXPECT_EQ(ColumnTexts(view, tft::kColHotKey).mid(15), (QStringList{"Ctrl F2", "Ctrl F3", "Ctrl F3"}));
}

TEST_F(ClipTest, PasteStopsAtFourHundredRows)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(2));
    SelectRows(view, {0, 1});
    view.OnCopy();
    // One place is left for two rows: the first is pasted as row 400, the second is dropped, and a
    // single message is shown.
    view.SetViewRows(NumberedRows(399));
    view.List()->selectionModel()->clearSelection();
    view.OnPaste();
    EXPECT_EQ(view.RowCount(), 400);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63421});
}

TEST_F(ClipTest, KeysAndStates)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(3));
    // Nothing has been copied yet, so there is nothing to paste.
    EXPECT_FALSE(view.CanPaste());
    SelectRows(view, {1});
    EXPECT_TRUE(view.CanCutCopy());
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(view.List(), &copy);
    EXPECT_EQ(view.Clip().size(), 1u);
    EXPECT_TRUE(view.CanPaste());
    SelectRows(view, {0, 2});
    EXPECT_FALSE(view.CanPaste()); // two rows selected
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(view.List(), &paste);
    // The key obeys the same rule as CanPaste: with two rows selected there is no single place to
    // insert after, and the table stays as it was.
    EXPECT_EQ(view.RowCount(), 3);
    view.List()->selectionModel()->clearSelection();
    // No mouse click takes place here, so the view's click handler is called directly after the
    // selection is cleared.
    view.OnClickList();
    QCoreApplication::sendEvent(view.List(), &copy); // nothing selected: the clip is emptied
    EXPECT_TRUE(view.Clip().empty());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(view.List(), &release); // the held Ctrl goes for the tests after this one
    g_bOffline = 0;
    EXPECT_FALSE(view.CanCutCopy());
}

// A pasted row keeps every field of the row copied; its channel travels as a number and its data trimmed.
TEST_F(ClipTest, PastedRowKeepsEveryFieldOfItsCopy)
{
    CTransmitView view;
    // Several values are chosen because the paste has to change them: line number 7 becomes 1, the
    // blanks around the data go, the channel "Gone" turns into "All Active", and Ctrl Q gives way
    // to the first free key, Ctrl F2.
    view.SetViewRows({Row({"7", "18DAF110", "Pri 6", "CAN - EXT", "DiagReq", " 02 10 03 ", "Gone", "Ctrl Q", "Periodic",
                           "120", "1", "3", "1", "1"})});
    SelectRows(view, {0});
    view.OnCopy();
    view.SetViewRows({});
    view.OnPaste();
    EXPECT_EQ(view.ViewRows(), (std::vector<tft::RowTexts>{Row({"1", "18DAF110", "Pri 6", "CAN - EXT", "DiagReq",
                                                                "02 10 03", "All Active", "Ctrl F2", "Periodic", "120",
                                                                "1", "3", "1", "1"})}));
}
