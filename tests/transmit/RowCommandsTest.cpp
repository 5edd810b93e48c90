// Delete Frame and Clear of the transmit frame table view.
#include "TransmitViewTestSupport.h"

#include "ScriptedFileChooser.h"
#include "app/CmdUI.h"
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

class RowCommandsTest : public OfflineTableTest {};

} // namespace

TEST_F(RowCommandsTest, DeletedRowsLeaveTheOthersNumberedFromOne)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(8));
    SelectRows(view, {2, 4}); // rows 3 and 5
    view.OnDeleteFrame();
    EXPECT_EQ(ColumnTexts(view, tft::kColLineNo), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(ColumnTexts(view, tft::kColFrameId), (QStringList{"101", "102", "104", "106", "107", "108"}));
    EXPECT_EQ(SelectedRowOf(view), 2); // the row that was row 4
    EXPECT_EQ(view.focusWidget(), view.List()); // and has the focus
    EXPECT_EQ(tft::ListRowCount(), 6);
    EXPECT_EQ(TheApp().m_bTftEdited, 1u);
    EXPECT_EQ(TheApp().m_bTftDataSaveStatus, 1u);
    EXPECT_NE(TheApp().m_wChangeMask & 4, 0);
    EXPECT_EQ(g_bTftChanged, 1u);
}

TEST_F(RowCommandsTest, DeletingTheLastRowsSelectsTheRowBeforeThem)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(5));
    SelectRows(view, {3, 4});
    view.OnDeleteFrame();
    EXPECT_EQ(view.RowCount(), 3);
    EXPECT_EQ(SelectedRowOf(view), 2);
    EXPECT_EQ(view.focusWidget(), nullptr); // the keyboard focus stays where it was

    SelectRows(view, {0, 1, 2});
    view.OnDeleteFrame();
    EXPECT_EQ(view.RowCount(), 0);
    EXPECT_EQ(tft::ListRowCount(), 0);
    EXPECT_NE(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead, nullptr); // one spare node
}

TEST_F(RowCommandsTest, DeleteKeyWithoutASelectionSaysWhy)
{
    CTransmitView view;
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(view.List(), &del);
    view.SetViewRows(NumberedRows(2));
    QCoreApplication::sendEvent(view.List(), &del);
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63436, 63747}));
    EXPECT_EQ(view.RowCount(), 2);
    SelectRows(view, {1});
    QCoreApplication::sendEvent(view.List(), &del);
    EXPECT_EQ(view.RowCount(), 1);
    EXPECT_EQ(g_bTftDeleteByKey, 0u);
}

TEST_F(RowCommandsTest, TheNoticeComesOnceForSeveralDeletedRows)
{
    TheApp().m_bResponderEnabled = 1;
    CTransmitView view;
    view.SetViewRows(NumberedRows(4));
    SelectRows(view, {0, 1, 2});
    view.OnDeleteFrame();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63441});
    EXPECT_EQ(TheApp().m_bResponderEnabled, 0u);
    SelectRows(view, {0});
    view.OnDeleteFrame();
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

TEST_F(RowCommandsTest, ClearAsksForAnUnsavedTable)
{
    struct Case {
        int answer;
        bool saveCancelled;
        int rowsLeft;
    };
    const Case cases[] = {
        {platform::AnswerCancel, false, 3}, {platform::AnswerNo, false, 0}, {platform::AnswerYes, true, 3}};
    testing_support::ScriptedFileChooser cancelled; // every file dialog is cancelled
    for (const Case &c : cases) {
        CTransmitView view;
        view.SetViewRows(NumberedRows(3));
        g_bTftChanged = 1;
        testing_support::Messages().Clear();
        testing_support::Messages().QueueAnswer(c.answer);
        view.OnClear();
        EXPECT_EQ(testing_support::Messages().Ids().value(0), 63753u) << c.answer;
        EXPECT_EQ(view.RowCount(), c.rowsLeft) << c.answer;
        EXPECT_EQ(view.m_bSaveCancelled, c.saveCancelled ? 1u : 0u) << c.answer;
        EXPECT_EQ(g_bTftChanged, 1u);
        EXPECT_EQ(TheApp().m_bTftDataSaveStatus, 1u) << c.answer; // the table stays part of the configuration
    }
}

TEST_F(RowCommandsTest, ClearOfASavedOrEmptyTableAsksNothing)
{
    CTransmitView view;
    view.OnClear();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    view.SetViewRows(NumberedRows(2));
    g_bTftChanged = 0;
    view.OnClear();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(view.RowCount(), 0);
    EXPECT_EQ(TheApp().m_bTftEdited, 1u);
    EXPECT_EQ(g_bTftChanged, 1u); // cleared while open: Open and Clear ask before discarding it again
    EXPECT_EQ(tft::ListRowCount(), 0);
}

TEST_F(RowCommandsTest, MenuStates)
{
    CTransmitView view;
    CCmdUI clear;
    view.OnUpdateClear(&clear);
    EXPECT_FALSE(clear.enabled.value_or(true));
    view.SetViewRows(NumberedRows(2));
    view.OnUpdateClear(&clear);
    EXPECT_TRUE(clear.enabled.value_or(false));
    SelectRows(view, {1});
    view.OnClickList();
    CCmdUI del;
    view.OnUpdateDeleteFrame(&del);
    EXPECT_TRUE(del.enabled.value_or(false));
    EXPECT_EQ(view.m_nClickedRow, 1);
    EXPECT_EQ(view.m_bRowSelected, 1u);
    // The selection gone since the last click: Delete Frame is off although its click word still says on.
    view.List()->selectionModel()->clearSelection();
    CCmdUI none;
    view.OnUpdateDeleteFrame(&none);
    EXPECT_FALSE(none.enabled.value_or(true));
    EXPECT_EQ(view.m_bRowSelected, 0u);
}

TEST_F(RowCommandsTest, AssociateFrameTogglesTheMarkOfTheClickedRow)
{
    CTransmitView view;
    std::vector<tft::RowTexts> rows = NumberedRows(2);
    rows[1][tft::kColFlag] = QStringLiteral("64"); // a remote frame
    view.SetViewRows(rows);
    SelectRows(view, {1});
    view.OnClickList();
    CCmdUI state;
    view.OnUpdateDeleteFrame(&state);
    view.OnUpdateAssociateFrame(&state);
    EXPECT_TRUE(state.enabled.value_or(false));
    EXPECT_FALSE(state.checked.value_or(true));
    view.OnAssociateFrame();
    EXPECT_EQ(view.ViewRows()[1][tft::kColAssociate], QStringLiteral("1"));
    EXPECT_EQ(tft::RowMarkImage(view.ViewRows()[1]), 3);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead->pNext->nAssociate, 1);
    view.OnUpdateDeleteFrame(&state); // records the new value
    view.OnUpdateAssociateFrame(&state);
    EXPECT_TRUE(state.checked.value_or(false));
    view.OnAssociateFrame();
    EXPECT_EQ(view.ViewRows()[1][tft::kColAssociate], QStringLiteral("0"));
    EXPECT_EQ(tft::RowMarkImage(view.ViewRows()[1]), 2);

    SelectRows(view, {0, 1});
    view.OnUpdateAssociateFrame(&state);
    EXPECT_FALSE(state.enabled.value_or(true));
    g_bOffline = 0;
    SelectRows(view, {0});
    view.OnUpdateAssociateFrame(&state);
    EXPECT_FALSE(state.enabled.value_or(true));
}

// Both ways the command marks the table edited and part of the saved configuration (its change bit alone), tells a running responder or compiled script, and rebuilds the data store copy of the row.
TEST_F(RowCommandsTest, AssociateFrameMarksTheTableAndTheConfigurationEachWay)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(3));
    CTavorlinApp &app = TheApp();
    for (const char *expected : {"1", "0"}) {
        SCOPED_TRACE(expected);
        app.m_bTftEdited = 0;
        app.m_bTftDataSaveStatus = 0;
        app.m_wChangeMask = 0;
        app.m_bResponderEnabled = 1;
        testing_support::Messages().Clear();
        SelectRows(view, {2});
        CCmdUI state;
        view.OnUpdateDeleteFrame(&state); // records the row's Associate value
        view.OnAssociateFrame();
        EXPECT_EQ(view.ViewRows()[2][tft::kColAssociate], QString::fromLatin1(expected));
        EXPECT_EQ(tft::RowMarkImage(view.ViewRows()[2]), expected[0] == '1' ? 1 : 0);
        EXPECT_EQ(view.ViewRows()[1][tft::kColAssociate], QStringLiteral("0")); // the other rows stay
        EXPECT_EQ(app.m_bTftEdited, 1u);
        EXPECT_EQ(app.m_bTftDataSaveStatus, 1u);
        EXPECT_EQ(app.m_wChangeMask, kTftChangeBit);
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63441});
        EXPECT_EQ(app.m_bResponderEnabled, 0u);
        const TftFrameNode *node = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->pNext, nullptr);
        ASSERT_NE(node->pNext->pNext, nullptr);
        EXPECT_EQ(node->pNext->pNext->nAssociate, expected[0] == '1' ? 1 : 0);
        EXPECT_EQ(node->pNext->nAssociate, 0);
    }
}

// Without a clicked row (or one past the end) the command changes nothing and marks nothing.
TEST_F(RowCommandsTest, AssociateFrameWithoutARowMarksNothing)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(2));
    CTavorlinApp &app = TheApp();
    app.m_bTftEdited = 0;
    app.m_bTftDataSaveStatus = 0;
    app.m_wChangeMask = 0;
    g_bTftChanged = 0;
    for (int row : {-1, 2}) {
        view.m_nClickedRow = row;
        view.OnAssociateFrame();
    }
    EXPECT_EQ(ColumnTexts(view, tft::kColAssociate), (QStringList{"0", "0"}));
    EXPECT_EQ(app.m_bTftEdited, 0u);
    EXPECT_EQ(app.m_bTftDataSaveStatus, 0u);
    EXPECT_EQ(app.m_wChangeMask, 0);
    EXPECT_EQ(g_bTftChanged, 0u);
}
