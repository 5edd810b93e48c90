// The in-place rows follow the transmit frame table: a row stays while its channel database or a frame of the
// table with the same identifier text, channel and protocol backs it; Add New Frame goes through the table.
#include "TransmitTableFixture.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/RespTransmitState.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/ViewMgr.h"
#include "monitor/InPlaceAcronym.h"
#include "monitor/InPlaceTransmitSync.h"
#include "monitor/ui/InPlaceView.h"
#include "shell/DocTemplate.h"
#include "transmit/TransmitViewHooks.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace inplace;
using mviews_test::TransmitTable;

namespace {

ListRow Row(const char *idText, const char *channel, const char *protocol = "CAN - STD")
{
    ListRow r;
    r.cells[kColKey] = QString::number(QString::fromLatin1(idText).toUInt(nullptr, 16));
    r.cells[kColChannel] = QString::fromLatin1(channel);
    r.cells[kColFrameId] = QString::fromLatin1(idText);
    r.cells[kColAcronym] = QStringLiteral("acr");
    r.cells[kColProtocol] = QString::fromLatin1(protocol);
    return r;
}

QString Ids(const CInPlaceRowList &rows)
{
    QStringList ids;
    for (int i = 0; i < rows.Count(); ++i)
        ids << rows.Cell(i, kColFrameId);
    return ids.join(QLatin1Char(' '));
}

class InPlaceSyncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int k = 0; k < 12; ++k)
            g_astrChannelNames[k] = QStringLiteral("CH%1").arg(k + 1);
        g_bOffline = 1;
        TheApp().m_nChannelMask = 0xFFF;
    }
    void TearDown() override
    {
        for (int k = 0; k < 12; ++k)
            COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[k] = 0;
    }
    // Channel 2 (or the slot given) gets a database with 0x7E8 (CAN - STD) and 0x21 (LIN_2x).
    void DatabaseOnChannelTwo(int slot = 1)
    {
        const QString path = m_dir.filePath("sync.db");
        testing_support::SignalDatabaseBuilder db(path);
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit DataCount",
                {{2024, 1, "Diag", "DIAG", 0, 8}, {33, 8, "Lin", "LINF", 0, 8}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_apCmdIdGen[slot]->m_strDSN, path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] = 1;
        RenewChannelRecordsets();
    }
    QTemporaryDir m_dir;
};

TEST_F(InPlaceSyncTest, TransmitFramesBackRowsByTextChannelAndProtocol)
{
    TransmitTable tft{{"7e8", 1, "can - std"}, {"07E9", 1, "CAN - STD"}, {"100", 3, "CAN - EXT"}};
    CInPlaceRowList rows;
    rows.m_aRows = {Row("7E8", "CH1"), Row("7E9", "CH1"), Row("100", "CH3"), Row("100", "CH4", "CAN - EXT"),
                    Row("100", "CH3", "CAN - EXT")};
    const std::vector<bool> expected = {false, true, true, true, false};
    EXPECT_EQ(UnbackedRows(rows, COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead), expected);
    EXPECT_EQ(TransmitFrameCount(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead), 3);
}

TEST_F(InPlaceSyncTest, ChannelDatabasesBackRowsAndLin2CountsAsLin2x)
{
    DatabaseOnChannelTwo();
    TransmitTable empty;
    CInPlaceRowList rows;
    rows.m_aRows = {Row("7E8", "CH2"), Row("21", "CH2", "LIN2"), Row("21", "CH2", "LIN_2x"), Row("7E9", "CH2"),
                    Row("7E8", "renamed")};
    // A channel name that is no channel's any more is looked up in channel 1, which has no database.
    const std::vector<bool> expected = {false, false, false, true, true};
    EXPECT_EQ(UnbackedRows(rows, COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead), expected);
    TheApp().m_nChannelMask = 0x1; // channel 2 disabled: its database backs nothing
    EXPECT_EQ(UnbackedRows(rows, COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead), std::vector<bool>(5, true));
}

// A row whose channel name is no channel's any more is looked up in the database of channel 1.
TEST_F(InPlaceSyncTest, ARenamedChannelsRowIsLookedUpInChannelOne)
{
    DatabaseOnChannelTwo(0);
    TransmitTable empty;
    CInPlaceRowList rows;
    rows.m_aRows = {Row("7E8", "renamed"), Row("7E9", "renamed"), Row("7E8", "CH1")};
    const std::vector<bool> expected = {false, true, false};
    EXPECT_EQ(UnbackedRows(rows, COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead), expected);
}

class InPlaceSyncViewTest : public InPlaceSyncTest {
protected:
    static void Add(CInPlaceView &view, std::initializer_list<ListRow> rows)
    {
        for (const ListRow &r : rows)
            view.AppendPickedRow(r);
        view.RekeyRowTables();
    }
};

TEST_F(InPlaceSyncViewTest, DeletingATransmitFrameRemovesOnlyItsRow)
{
    TransmitTable tft{{"100", 1, "CAN - STD"}, {"200", 1, "CAN - STD"}, {"300", 1, "CAN - STD"}};
    CInPlaceView view;
    Add(view, {Row("100", "CH1"), Row("200", "CH1"), Row("300", "CH1")});
    view.SyncWithTransmitTable();
    EXPECT_EQ(Ids(view.Rows()), QStringLiteral("100 200 300"));
    EXPECT_TRUE(view.List()->selectionModel()->selectedRows().isEmpty());

    tft.Set({{"100", 1, "CAN - STD"}, {"300", 1, "CAN - STD"}});
    view.SyncWithTransmitTable();
    EXPECT_EQ(Ids(view.Rows()), QStringLiteral("100 300"));
    EXPECT_EQ(g_aInPlaceRxRows[1].nIdentifier, 0x300u); // re-keyed
    EXPECT_EQ(g_astrInPlaceRows.size(), 2 * kCellCount);
}

TEST_F(InPlaceSyncViewTest, ClearingTheTableKeepsRowsADatabaseDefines)
{
    DatabaseOnChannelTwo();
    TransmitTable tft{{"7E8", 2, "CAN - STD"}, {"123", 2, "CAN - STD"}};
    CInPlaceView view;
    Add(view, {Row("7E8", "CH2"), Row("123", "CH2")});
    tft.Set({});
    view.SyncWithTransmitTable();
    EXPECT_EQ(Ids(view.Rows()), QStringLiteral("7E8"));
}

TEST_F(InPlaceSyncViewTest, RefreshDropsUnbackedRowsAndNamesTableRowsWithoutDatabaseByIdentifier)
{
    TransmitTable tft{{"7E8", 1, "CAN - STD"}};
    CInPlaceView view;
    Add(view, {Row("7E8", "CH1"), Row("7E9", "CH1")});
    view.OnRefresh();
    EXPECT_EQ(Ids(view.Rows()), QStringLiteral("7E8"));
    EXPECT_EQ(view.Rows().Cell(0, kColAcronym), QStringLiteral("7E8"));
}

TEST_F(InPlaceSyncViewTest, AddNewFrameRefusesAFullTableOrAFullList)
{
    auto &messages = testing_support::Messages();
    CViewMgr *views = CViewMgr::GetInstance();
    QWidget frame;
    frame.show();
    int fakeView = 0;
    views->m_pTransmitView = reinterpret_cast<CTransmitView *>(&fakeView);
    views->m_bTransmitViewOpen = 1;
    g_pTransmitFrame = &frame;
    int adds = 0;
    SetInPlaceTransmitAddFrame([&] { ++adds; });

    TransmitTable tft;
    {
        // 400 frames in the table.
        TftFrameNode *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
        TftFrameNode *tail = head;
        for (int i = 0; i < 400; ++i) {
            tail->pNext = new TftFrameNode;
            tail = tail->pNext;
        }
    }
    CInPlaceView view;
    view.OnAddNewFrame();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.LastText(), QStringLiteral("More than 400 frames cannot be added into TFT"));
    EXPECT_EQ(adds, 0);
    EXPECT_EQ(TheApp().m_bAddingInPlaceFrame, 0u);

    tft.Set({});
    for (int i = 0; i < kMaxRows; ++i)
        view.AppendPickedRow(Row(qPrintable(QString::number(0x100 + i, 16)), "CH1"));
    view.OnAddNewFrame();
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(messages.LastText(), QStringLiteral("More than 50 frames cannot be added into Inplace monitor"));
    EXPECT_EQ(adds, 0);
    EXPECT_EQ(view.Rows().Count(), kMaxRows);

    views->m_pTransmitView = nullptr;
    views->m_bTransmitViewOpen = 0;
    g_pTransmitFrame = nullptr;
}

TEST_F(InPlaceSyncViewTest, AddNewFrameMakesTheConfirmedFrameARowAndClosesAHiddenTable)
{
    TransmitTable tft{{"7E8", 1, "CAN - STD"}};
    auto *frame = new QWidget; // the transmit frame table's frame, opened by the command
    frame->setAttribute(Qt::WA_DeleteOnClose);
    bool sawAdding = false;
    SetInPlaceTransmitAddFrame([&] {
        g_pTransmitFrame = frame;
        frame->show();
        TheApp().m_nNewTftRow = 0;
    });
    SetInPlaceTransmitPicker([&](CInPlaceView &v) {
        sawAdding = TheApp().m_bAddingInPlaceFrame == 1;
        v.AppendPickedRow(Row("7E8", "CH1"));
        return true;
    });
    QObject::connect(frame, &QObject::destroyed, [] { g_pTransmitFrame = nullptr; });
    CInPlaceView view;
    view.OnAddNewFrame();
    EXPECT_TRUE(sawAdding);
    EXPECT_EQ(Ids(view.Rows()), QStringLiteral("7E8"));
    EXPECT_EQ(TheApp().m_bAddingInPlaceFrame, 0u);
    EXPECT_FALSE(frame->isVisible()) << "the table was not shown before: it is closed again";
    EXPECT_EQ(g_bInPlaceRowsChanged, 1u);
    if (g_pTransmitFrame != nullptr)
        delete g_pTransmitFrame;
    g_pTransmitFrame = nullptr;
}

TEST_F(InPlaceSyncViewTest, PickingFromAnEmptyTableRunsAddNewFrame)
{
    TransmitTable tft;
    int adds = 0;
    SetInPlaceTransmitAddFrame([&] { ++adds; }); // the user cancels the new frame
    SetInPlaceTransmitPicker([](CInPlaceView &) {
        g_bTftEmptyOnSelect = 1;
        return true;
    });
    CInPlaceView view;
    view.OnSelectFrameFromTft();
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(g_bTftEmptyOnSelect, 0u);
    EXPECT_EQ(view.Rows().Count(), 0);
    EXPECT_EQ(TheApp().m_bAddingInPlaceFrame, 0u);
    EXPECT_EQ(g_bInPlaceRowsChanged, 0u) << "the cancelled new frame changed the rows";
}

} // namespace

namespace {

TEST_F(InPlaceSyncViewTest, TheRegisteredViewFollowsTheTransmitTablesChangeNotice)
{
    TransmitTable tft{{"100", 1, "CAN - STD"}, {"200", 1, "CAN - STD"}};
    CInPlaceView view;
    Add(view, {Row("100", "CH1"), Row("200", "CH1")});
    tft.Set({{"100", 1, "CAN - STD"}});
    SetTransmitTableChangedHandler(nullptr);
    NotifyTransmitTableChanged(); // nothing registered: the rows stay
    EXPECT_EQ(Ids(view.Rows()), QStringLiteral("100 200"));
    RegisterInPlaceView();
    NotifyTransmitTableChanged();
    EXPECT_EQ(Ids(view.Rows()), QStringLiteral("100"));
    RegisterViewFactory(QStringLiteral("InPlaceView"), nullptr);
    SetTransmitTableChangedHandler(nullptr);
}

} // namespace
