// The transmit frame table view: filling from the image and from a configuration's file, the image it leaves,
// the program-wide list, the command words and Monitoring Start and Stop.
#include "TransmitTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "transmit/TftFile.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace transmit_test;

namespace {

class TransmitViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpChannelsAndAssociations();
        TheApp().m_nChannelMask = 0xFFF;
        g_bOffline = 1;
    }
    void TearDown() override { Release(); }
};

// Rows as a Refresh without databases leaves them (acronym = identifier, numbered in order), so that a view
// opening shows them unchanged.
const tft::RowTexts kRowCh7 =
    Row({"1", "7FF", "", "CAN - STD", "7FF", "11 22", "CH#G", "Ctrl F2", "Periodic", "100", "64", "2", "0", "1"});
const tft::RowTexts kRowAll =
    Row({"2", "18FEF100", "", "CAN - EXT", "18FEF100", "01", "All Active", "", "One Shot", "0", "1", "1", "1", "0"});
// kRowAll after the Refresh of a view's first fill: still a row of every channel in use (a channel carries its
// protocol).
const tft::RowTexts kRowAllRefreshed =
    Row({"2", "18FEF100", "", "CAN - EXT", "18FEF100", "01", "All Active", "", "One Shot", "0", "1", "1", "1", "0"});

void SelectRow(CTransmitView &view, int row)
{
    view.List()->selectionModel()->select(view.Model()->index(row, 1),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

TEST_F(TransmitViewTest, ClosingLeavesTheImageAndReopeningShowsTheSameRows)
{
    auto view = std::make_unique<CTransmitView>();
    EXPECT_EQ(CViewMgr::GetInstance()->m_bTransmitViewOpen, 1u);
    EXPECT_EQ(OpenTransmitTableView(), view.get());
    EXPECT_EQ(view->Model()->columnCount(), 15);
    view->SetViewRows({kRowCh7, kRowAll});
    view.reset();

    const CTavorlinAppTransmit &tx = TheAppTransmit();
    EXPECT_EQ(CViewMgr::GetInstance()->m_bTransmitViewOpen, 0u);
    EXPECT_EQ(OpenTransmitTableView(), nullptr);
    EXPECT_EQ(CViewMgr::GetInstance()->m_pTransmitView, nullptr);
    EXPECT_EQ(tx.m_bTftImageValid, 1u);
    EXPECT_EQ(tx.m_nTftImageRows, 2u);
    ASSERT_EQ(tx.m_astrTftImage.size(), 30);
    EXPECT_EQ(tx.m_astrTftImage[7], QStringLiteral("7"));
    EXPECT_EQ(tx.m_astrTftImage[15 + 7], QStringLiteral("0"));
    EXPECT_EQ(TheAppFrame().m_KeptPlacements[6].bKept, 1u);
    // While stopped the list is rebuilt from the view as it goes.
    EXPECT_EQ(ListLines(), (std::vector<QString>{QStringLiteral("1|7FF|CAN - STD|11 22|7|Ctrl F2|Periodic|100|64"),
                                                 QStringLiteral("2|18FEF100|CAN - EXT|01|0||One Shot|0|1")}));

    CTransmitView again;
    EXPECT_EQ(again.ViewRows(), (std::vector<tft::RowTexts>{kRowCh7, kRowAllRefreshed}));
}

TEST_F(TransmitViewTest, ListRowsFollowTheRowRules)
{
    tft::RowTexts padded = kRowCh7;
    padded[tft::kColData] = QStringLiteral(" 11 22 ");
    padded[tft::kColChannel] = QStringLiteral("No Such Channel");
    padded[tft::kColLineNo] = QStringLiteral("x");
    tft::RebuildList({padded, padded});
    tft::RebuildList({padded}); // rebuilding again replaces the rows
    EXPECT_EQ(ListLines(), (std::vector<QString>{QStringLiteral("0|7FF|CAN - STD|11 22|0|Ctrl F2|Periodic|100|64")}));
    const TftFrameNode *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    EXPECT_EQ(head->bSchedulerActive, 0);
    EXPECT_EQ(head->nSchedulerId, -1);
    ASSERT_NE(head->pNext, nullptr);
    EXPECT_EQ(head->pNext->pNext, nullptr); // one spare node after the row
    tft::RebuildList({});
    EXPECT_EQ(tft::ListRowCount(), 0);
    EXPECT_NE(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead, nullptr);
}

// Every column of a view row lands in its own field of the node: the frame responder, the scheduler and the
// in-place monitor read the ones that no transmission shows.
TEST_F(TransmitViewTest, ListNodeTakesEveryColumnOfItsRow)
{
    const tft::RowTexts row = Row({"9", "18FEF1A5", "PGN:FEF1 SA:A5", "J1939", "EngineTemp", "0A 0B 0C", "CH#E",
                                   "Ctrl J", "One Shot", "250", "32833", "3", "1", "0"});
    tft::RebuildList({row});
    ASSERT_EQ(tft::ListRowCount(), 1);
    const TftFrameNode &n = *COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    EXPECT_EQ(n.nLineNo, 9);
    EXPECT_EQ(n.strFrameId, QStringLiteral("18FEF1A5"));
    EXPECT_EQ(n.strHeaderDetails, QStringLiteral("PGN:FEF1 SA:A5"));
    EXPECT_EQ(n.strProtocol, QStringLiteral("J1939"));
    EXPECT_EQ(n.strAcronym, QStringLiteral("EngineTemp"));
    EXPECT_EQ(n.strData, QStringLiteral("0A 0B 0C"));
    EXPECT_EQ(n.nChannel, 5);
    EXPECT_EQ(n.strHotKey, QStringLiteral("Ctrl J"));
    EXPECT_EQ(n.strType, QStringLiteral("One Shot"));
    EXPECT_EQ(n.nIntervalMs, 250);
    EXPECT_EQ(n.nFlags, 0x8041);
    EXPECT_EQ(n.nDataCount, 3);
    EXPECT_EQ(n.nEditedManually, 1);
    EXPECT_EQ(n.nAssociate, 0);
}

TEST_F(TransmitViewTest, RowsReadIntoTheListByAConfigurationAreShownNotDropped)
{
    tft::RebuildList({kRowCh7});
    CTransmitView view;
    ASSERT_EQ(view.RowCount(), 1);
    EXPECT_EQ(view.ViewRows().at(0)[tft::kColChannel], QStringLiteral("CH#G"));
    EXPECT_EQ(tft::ListRowCount(), 1);
}

TEST_F(TransmitViewTest, AConfigurationsTableFileFillsTheViewOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cfg.tft"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        tft::RowTexts first = kRowAll;
        first[tft::kColLineNo] = QStringLiteral("1");
        f.write(tft::WriteTableFile({tft::ToStoredForm(first)}, false));
    }
    CTavorlinApp &app = TheApp();
    TheApp().m_bTftDataSaveStatus = 1;
    app.m_strTftFileName = path;
    app.m_nPendingConfigParts = 0x3f;
    TheAppTransmit().m_astrTftImage = tft::ToImage({tft::ToStoredForm(kRowCh7)});
    {
        CTransmitView view;
        ASSERT_EQ(view.RowCount(), 1);
        EXPECT_EQ(view.ViewRows()[0][tft::kColFrameId], QStringLiteral("18FEF100"));
        EXPECT_EQ(view.ViewRows()[0][tft::kColChannel], QStringLiteral("All Active")); // kept by the refresh
        EXPECT_EQ(view.m_bLoadedFromFile, 1u);
        EXPECT_EQ(app.m_nPendingConfigParts, 0x3bu);
        view.SetViewRows({kRowCh7});
    }
    CTransmitView next; // the image this time
    EXPECT_EQ(next.ViewRows(), (std::vector<tft::RowTexts>{kRowCh7}));
}

TEST_F(TransmitViewTest, MissingConfigurationFileLeavesTheViewEmptyWithoutAMessage)
{
    TheApp().m_bTftDataSaveStatus = 1;
    TheApp().m_strTftFileName = QStringLiteral("/nonexistent/dir/none.tft");
    TheApp().m_nPendingConfigParts = 4;
    CTransmitView view;
    EXPECT_EQ(view.RowCount(), 0);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(TransmitViewTest, ClickStatesFollowMonitoringAndSelection)
{
    CTransmitView view;
    EXPECT_EQ(view.m_bSelectEnabled, 1u);
    EXPECT_EQ(view.m_bOpenEnabled, 1u);
    EXPECT_EQ(view.m_bSaveEnabled, 0u);
    view.OnClickList(); // empty list, nothing selected
    EXPECT_EQ(view.m_bSaveEnabled, 0u);
    view.SetViewRows({kRowCh7, kRowAll});
    view.OnClickList();
    EXPECT_EQ(view.m_bSaveEnabled, 1u);
    EXPECT_EQ(view.m_bDeleteEnabled, 0u);
    SelectRow(view, 1);
    view.OnClickList();
    EXPECT_EQ(view.m_bDeleteEnabled, 1u);
    EXPECT_EQ(view.m_bCutCopyEnabled, 1u);
    EXPECT_EQ(view.m_bRowSelected, 1u);
    g_bOffline = 0;
    view.OnClickList();
    EXPECT_EQ(view.m_bEditManuallyEnabled, 1u);
    EXPECT_EQ(view.m_bTransmitEnabled, 1u);
    EXPECT_EQ(view.m_bDeleteEnabled, 0u);
    EXPECT_EQ(view.m_bOpenEnabled, 0u);
    // A click on no row while monitoring runs leaves every command off, Save too although rows exist.
    view.List()->selectionModel()->clearSelection();
    view.List()->setCurrentIndex(QModelIndex());
    g_bOffline = 1;
    view.OnClickList();
    ASSERT_EQ(view.m_bSaveEnabled, 1u);
    g_bOffline = 0;
    view.OnClickList();
    for (uint32_t w : {view.m_bSelectEnabled, view.m_bRefreshEnabled, view.m_bOpenEnabled, view.m_bSaveEnabled,
                       view.m_bEditManuallyEnabled, view.m_bTransmitEnabled})
        EXPECT_EQ(w, 0u);
}

TEST_F(TransmitViewTest, MonitoringStartAndStopSwitchTheRunTimeWordsAndSelection)
{
    CTransmitView view;
    view.SetViewRows({kRowCh7, kRowAll});
    SelectRow(view, 0);
    g_bOffline = 0;
    NotifyTransmitTableMonitoringStarted();
    EXPECT_EQ(view.List()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_NE(TheAppTransmit().m_dwTftListStyle & kTftListSingleSelection, 0u);
    for (uint32_t w : {view.m_bSelectEnabled, view.m_bDeleteEnabled, view.m_bEditDbEnabled, view.m_bOpenEnabled,
                       view.m_bSaveEnabled, view.m_bRefreshEnabled})
        EXPECT_EQ(w, 0u);
    EXPECT_EQ(view.m_bEditManuallyEnabled, 1u);
    EXPECT_EQ(view.m_bTransmitEnabled, 1u);
    EXPECT_EQ(tft::ListRowCount(), 2);

    g_bOffline = 1;
    NotifyTransmitTableMonitoringStopped();
    EXPECT_EQ(view.List()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(TheAppTransmit().m_dwTftListStyle & kTftListSingleSelection, 0u);
    for (uint32_t w : {view.m_bSelectEnabled, view.m_bDeleteEnabled, view.m_bEditDbEnabled, view.m_bOpenEnabled,
                       view.m_bSaveEnabled, view.m_bRefreshEnabled, view.m_bEditManuallyEnabled})
        EXPECT_EQ(w, 1u);
    EXPECT_EQ(view.m_bTransmitEnabled, 0u);
}

TEST_F(TransmitViewTest, WhileOnlineTheListKeepsItsRunningRows)
{
    tft::RebuildList({kRowCh7});
    TftFrameNode *row = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    row->bSchedulerActive = 1;
    row->nSchedulerId = 5;
    g_bOffline = 0;
    {
        CTransmitView view;
        EXPECT_EQ(view.List()->selectionMode(), QAbstractItemView::SingleSelection);
    }
    row = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    EXPECT_EQ(row->bSchedulerActive, 1);
    EXPECT_EQ(row->nSchedulerId, 5);
}

TEST_F(TransmitViewTest, NotificationsWithoutAViewDoNothing)
{
    NotifyTransmitTableMonitoringStarted();
    NotifyTransmitTableMonitoringStopped();
    EXPECT_EQ(OpenTransmitTableView(), nullptr);
}
