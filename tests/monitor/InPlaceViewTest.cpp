// The in-place monitor view: opening from the saved rows, the view's timer, closing and reopening.
#include "TransmitTableFixture.h"
#include "ViewsTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/OzmDialog.h"
#include "monitor/ui/InPlaceView.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace inplace;

namespace {

QStringList SavedRow(uint32_t id, int channel)
{
    return {QString::number(id),
            QString(),
            QString::number(channel),
            QString::number(id, 16).toUpper(),
            QString(),
            QString(),
            QStringLiteral("CAN - STD"),
            QString(),
            QString(),
            QString(),
            QString()};
}

class InPlaceViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int k = 0; k < 12; ++k)
            g_astrChannelNames[k] = QStringLiteral("CH%1").arg(k + 1);
        g_astrInPlaceRows = SavedRow(0x7E8, 1) + SavedRow(0x100, 9);
    }
    // The transmit frame table backs the saved rows (rows that nothing backs leave the list when it opens).
    mviews_test::TransmitTable m_tft{{"7E8", 1, "CAN - STD"}, {"100", 9, "CAN - STD"}};
    QString Text(CInPlaceView &v, int row, int col) { return v.List()->model()->index(row, col).data().toString(); }
};

TEST_F(InPlaceViewTest, OpensWhileMonitoringAndShowsReceivedFrameOnTheTimer)
{
    g_bOffline = 0;
    g_bSignalViewOpen = 0;
    auto view = std::make_unique<CInPlaceView>();
    EXPECT_EQ(g_pInPlaceView, view.get());
    EXPECT_EQ(g_bInPlaceViewOpen, 1u);
    EXPECT_EQ(g_bInPlaceRxRowsActive, 1u);
    ASSERT_EQ(view->List()->model()->rowCount(), 2);
    EXPECT_EQ(Text(*view, 0, kColKey), QStringLiteral("2024"));
    EXPECT_EQ(Text(*view, 1, kColChannel), QStringLiteral("CH9"));
    EXPECT_EQ(Text(*view, 0, kColAcronym), QStringLiteral("7E8")); // no database: the identifier text
    EXPECT_EQ(view->Timers().TimerInterval(CInPlaceView::kViewTimer), 10);
    EXPECT_EQ(g_aInPlaceRxRows[1].nChannel, 9u);
    EXPECT_EQ(g_aInPlaceRxRows[1].nIdentifier, 0x100u);

    // What the receive road leaves in the row reaches the list on the next tick.
    g_aInPlaceRxRows[1].bUpdated = 1;
    g_aInPlaceRxRows[1].nLength = 1;
    g_aInPlaceRxRows[1].abData[0] = 0xAB;
    view->Timers().Fire(CInPlaceView::kViewTimer);
    EXPECT_EQ(Text(*view, 1, kColTime), QStringLiteral("00:00:00:000:000"));
    EXPECT_EQ(Text(*view, 1, kColLiving), QStringLiteral("\\"));
    EXPECT_EQ(Text(*view, 1, kColDirection), QStringLiteral("Rx"));
    EXPECT_TRUE(Text(*view, 0, kColTime).isEmpty());
    EXPECT_EQ(TxData(COzmGlobalsMgr::GetInstance()->m_aInPlaceRows[1])[0], 0xAB);
    EXPECT_EQ(g_bInPlaceTimerActive, 1u);

    view->KillRefreshTimers();
    EXPECT_FALSE(view->Timers().IsTimerActive(CInPlaceView::kViewTimer));
    view->StartRefreshTimer(30);
    EXPECT_EQ(view->Timers().TimerInterval(CInPlaceView::kViewTimer), 30);
}

TEST_F(InPlaceViewTest, WithTheSignalMonitorOpenTheViewLeavesItsTimerToMonitoringStart)
{
    g_bOffline = 0;
    g_bSignalViewOpen = 1;
    CInPlaceView view;
    EXPECT_FALSE(view.Timers().IsTimerActive(CInPlaceView::kViewTimer));
    g_bSignalViewOpen = 0;
}

TEST_F(InPlaceViewTest, ClosingSavesRowsAndWidthsAndTheDataColumnReopensAtItsGivenWidth)
{
    // Twice the layout font's base unit: the data column's given 200 pixels become 400.
    COzmDialog::OverrideBaseUnits(12, 26);
    g_bOffline = 1;
    g_bOpenViewFromMenu = 1;
    {
        CInPlaceView view;
        view.List()->setColumnWidth(kColHeader, 123);
        view.List()->setColumnWidth(kColData, 321);
    }
    EXPECT_EQ(g_bInPlaceViewOpen, 0u);
    EXPECT_EQ(g_bInPlaceRxRowsActive, 0u);
    EXPECT_EQ(g_pInPlaceView, nullptr);
    EXPECT_EQ(g_bInPlaceColWidthsSaved, 1u);
    EXPECT_EQ(g_anInPlaceColWidths[kColHeader], 123);
    EXPECT_EQ(g_anInPlaceColWidths[kColExtra], 0);
    ASSERT_EQ(g_astrInPlaceRows.size(), 22);
    EXPECT_EQ(g_astrInPlaceRows[13], QStringLiteral("9"));

    CInPlaceView again;
    EXPECT_EQ(again.List()->columnWidth(kColHeader), 123);
    EXPECT_EQ(again.List()->columnWidth(kColData), 400);
    EXPECT_EQ(again.List()->columnWidth(kColKey), 0);
}

TEST_F(InPlaceViewTest, ResizedLowTheListKeepsItsLeastHeight)
{
    g_bOffline = 1;
    CInPlaceView view;
    view.resize(400, 50);
    view.show();
    EXPECT_EQ(view.List()->height(), 130);
    EXPECT_EQ(view.List()->width(), 400);
}

TEST_F(InPlaceViewTest, ResizingMarksTheConfigurationModifiedUnlessLoading)
{
    g_bOffline = 1;
    g_bOpenViewFromMenu = 0; // the view was reopened by a configuration load that has ended
    CInPlaceView view;
    struct Case {
        QSize size;
        uint32_t loading;
        uint32_t modified;
    } cases[] = {{{400, 300}, 0, 1}, {{400, 300}, 1, 0}, {{0, 300}, 0, 0}, {{400, 0}, 0, 0}};
    for (const Case &c : cases) {
        g_bConfigModified = 0;
        TheApp().m_bLoadingConfiguration = c.loading;
        QResizeEvent event(c.size, QSize(10, 10));
        QCoreApplication::sendEvent(&view, &event);
        EXPECT_EQ(g_bConfigModified, c.modified) << c.size.width() << "x" << c.size.height() << " " << c.loading;
    }
    TheApp().m_bLoadingConfiguration = 0;
}

TEST_F(InPlaceViewTest, OpeningWithTheWidthsOfAConfigurationMarksNothingAndAUsersWidthDoes)
{
    g_bOffline = 1;
    g_bOpenViewFromMenu = 0;
    TheApp().m_bLoadingConfiguration = 1;
    for (int c = 0; c < kCellCount; ++c)
        g_anInPlaceColWidths[c] = 77;
    g_bConfigModified = 0;
    CInPlaceView view;
    TheApp().m_bLoadingConfiguration = 0;
    EXPECT_EQ(view.List()->columnWidth(2), 77);
    EXPECT_EQ(g_bConfigModified, 0u);
    view.List()->horizontalHeader()->resizeSection(2, 120);
    EXPECT_EQ(g_bConfigModified, 1u);
}

// A store that wrapped is replayed whole, from its oldest record (where the writer stopped) round to the newest,
// so that each row ends on its latest frame.
TEST_F(InPlaceViewTest, AWrappedStoreIsReplayedWholeFromItsOldestRecord)
{
    mviews_test::StoreNode node(6);
    for (uint32_t slot = 2; slot < 6; ++slot) // the oldest frames
        mviews_test::PutRecord(node.A(), slot, 100 * (slot - 1), 0x7E8, 0, {uint8_t(slot)}, 1);
    mviews_test::PutRecord(node.A(), 0, 1000, 0x7E8, 0, {7}, 1); // the newest two
    mviews_test::PutRecord(node.A(), 1, 1600, 0x7E8, 2, {8}, 1);
    node.A().SetWriteIndex(2);
    FrameBufferSettings &fb = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    fb.bBufferWrapped = 1;
    g_nStoreStopIndex = 2;
    g_bOffline = 1;
    g_bInPlaceDetailsShown = 1;
    CInPlaceView view;
    EXPECT_EQ(g_aInPlaceSummary[0].m_nCount, 6u);
    EXPECT_EQ(g_aInPlaceSummary[0].m_abData[0], 8);
    EXPECT_EQ(Text(view, 0, kColTime), TimeText(600));
    EXPECT_EQ(Text(view, 0, kColDirection), QStringLiteral("Tx"));
    EXPECT_EQ(node.A().GetWriteIndex(), 2u);
    fb.bBufferWrapped = 0;
    g_nStoreStopIndex = 0;
}

TEST_F(InPlaceViewTest, StoppedOpenReplaysTheStoreIntoTheRows)
{
    mviews_test::StoreNode node(8);
    mviews_test::PutRecord(node.A(), 0, 100, 0x7E8, 0, {1}, 1);
    mviews_test::PutRecord(node.A(), 1, 250, 0x7E8, 2, {2}, 1);
    node.A().SetWriteIndex(2);
    g_bOffline = 1;
    g_bInPlaceDetailsShown = 1;
    CInPlaceView view;
    EXPECT_EQ(Text(view, 0, kColTime), TimeText(150));
    EXPECT_EQ(Text(view, 0, kColLiving), QStringLiteral("\\"));
    EXPECT_EQ(Text(view, 0, kColDirection), QStringLiteral("Tx"));
    EXPECT_EQ(g_aInPlaceSummary[0].m_nCount, 2u);
    EXPECT_TRUE(CInPlaceDataDelegate::ButtonShown(0));
    EXPECT_FALSE(CInPlaceDataDelegate::ButtonShown(1));

    // Append-mode start: stored data shown as old until the first live frame.
    view.PrepareRowsForStart();
    InPlaceTxRow &live = COzmGlobalsMgr::GetInstance()->m_aInPlaceRows[0];
    EXPECT_EQ(TxFromBuffer(live), 1u);
    EXPECT_EQ(TxAge(live), 10001u);
    EXPECT_EQ(TxData(live)[0], 2);
}

} // namespace

namespace {
TEST_F(InPlaceViewTest, DeleteSelectsTheNextRowOrTheNewLast)
{
    g_bOffline = 1;
    g_astrInPlaceRows = SavedRow(1, 1) + SavedRow(2, 1) + SavedRow(3, 1);
    m_tft.Set({{"1", 1, "CAN - STD"}, {"2", 1, "CAN - STD"}, {"3", 1, "CAN - STD"}});
    CInPlaceView view;
    view.List()->selectRow(2);
    view.OnDeleteFrame();
    ASSERT_EQ(view.Rows().Count(), 2);
    EXPECT_EQ(view.List()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(view.List()->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(g_astrInPlaceRows.size(), 22);
    EXPECT_EQ(g_aInPlaceRxRows[2].nIdentifier, 0u);
    EXPECT_EQ(g_bInPlaceRowsChanged, 1u);

    view.List()->selectRow(0);
    view.OnDeleteFrame();
    EXPECT_EQ(view.List()->selectionModel()->selectedRows().value(0).row(), 0);
    EXPECT_EQ(g_aInPlaceRxRows[0].nIdentifier, 2u);
    view.List()->selectRow(0);
    view.OnDeleteFrame();
    EXPECT_EQ(view.Rows().Count(), 0);
    EXPECT_TRUE(view.List()->selectionModel()->selectedRows().isEmpty());
    EXPECT_TRUE(g_astrInPlaceRows.isEmpty());
}
// Delete removes the selected row and F5 runs Refresh (which drops rows the transmit frame table no longer
// backs) only while monitoring is stopped; while it runs both keys leave the rows alone.
TEST_F(InPlaceViewTest, DeleteAndF5ActOnlyWhileMonitoringIsStopped)
{
    g_bOffline = 1;
    g_astrInPlaceRows = SavedRow(1, 1) + SavedRow(2, 1) + SavedRow(3, 1);
    m_tft.Set({{"1", 1, "CAN - STD"}, {"2", 1, "CAN - STD"}, {"3", 1, "CAN - STD"}});
    CInPlaceView view;
    ASSERT_EQ(view.Rows().Count(), 3);
    m_tft.Set({{"1", 1, "CAN - STD"}, {"2", 1, "CAN - STD"}});
    auto press = [&view](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(view.List(), &event);
    };
    g_bOffline = 0;
    view.List()->selectRow(0);
    press(Qt::Key_F5);
    press(Qt::Key_Delete);
    EXPECT_EQ(view.Rows().Count(), 3);
    g_bOffline = 1;
    press(Qt::Key_F5);
    ASSERT_EQ(view.Rows().Count(), 2);
    EXPECT_EQ(Text(view, 1, 0), QStringLiteral("2"));
    view.List()->selectRow(0);
    press(Qt::Key_Delete);
    ASSERT_EQ(view.Rows().Count(), 1);
    EXPECT_EQ(Text(view, 0, 0), QStringLiteral("2"));
}
// Closing the window marks the configuration modified and stops the device link's writes into the receive rows.
TEST_F(InPlaceViewTest, ClosingTheWindowMarksTheConfigurationAndClosesTheRows)
{
    g_bOffline = 1;
    CInPlaceView view;
    view.show();
    ASSERT_EQ(g_bInPlaceViewOpen, 1u);
    g_bConfigModified = 0;
    view.close();
    EXPECT_EQ(g_bConfigModified, 1u);
    EXPECT_EQ(g_bInPlaceViewOpen, 0u);
}

// The button at the right end of a row's data cell switches the row between change and value marking; a row
// whose frame has not been seen shows no button, and a press there changes nothing.
TEST_F(InPlaceViewTest, ThePressedButtonSwitchesTheRowsMarking)
{
    g_bOffline = 1;
    CInPlaceView view;
    view.resize(900, 300);
    view.show();
    ASSERT_EQ(view.Rows().Count(), 2);
    g_aInPlaceSummary[0].m_dwLastTime = 500; // row 0 was seen in the store, row 1 not
    g_aInPlaceSummary[1].m_dwLastTime = 0;
    view.List()->viewport()->grab(); // paints the rows, which makes their buttons
    auto pressButton = [&view](int row) {
        const QRect cell = view.List()->visualRect(view.List()->model()->index(row, kColData));
        QTest::mouseClick(view.List()->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 5, cell.center().y()));
    };
    ASSERT_TRUE(view.Rows().m_aButtons[0].bVisible);
    pressButton(0);
    EXPECT_EQ(view.Rows().m_aButtons[0].cMark, QLatin1Char('D'));
    pressButton(0);
    EXPECT_EQ(view.Rows().m_aButtons[0].cMark, QLatin1Char('T'));
    EXPECT_FALSE(view.Rows().m_aButtons[1].bVisible);
    pressButton(1);
    EXPECT_EQ(view.Rows().m_aButtons[1].cMark, QLatin1Char('T'));
    // A press on the bytes beside the button is no button press.
    const QRect cell = view.List()->visualRect(view.List()->model()->index(0, kColData));
    QTest::mouseClick(view.List()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 5, cell.center().y()));
    EXPECT_EQ(view.Rows().m_aButtons[0].cMark, QLatin1Char('T'));
}
} // namespace

#include "app/TavorlinApp.h"

namespace {
TEST_F(InPlaceViewTest, CommandsAreEnabledOnlyWhileStopped)
{
    g_bOffline = 1;
    TheApp().m_nChannelMask = 1;
    CInPlaceView view;
    EXPECT_TRUE(view.CanRefresh());
    EXPECT_TRUE(view.CanSelectFromTransmitTable());
    EXPECT_FALSE(view.CanSelectFromDatabase()); // no channel has a database
    EXPECT_TRUE(view.CanDeleteFrame());
    view.m_bHasSelection = 0;
    EXPECT_FALSE(view.CanDeleteFrame());
    TheApp().m_nChannelMask = 0;
    EXPECT_FALSE(view.CanSelectFromTransmitTable());
    g_bOffline = 0;
    view.m_bHasSelection = 1;
    EXPECT_FALSE(view.CanRefresh());
    EXPECT_FALSE(view.CanDeleteFrame());
}

TEST_F(InPlaceViewTest, TakingTheFocusNamesTheViewKindAndTitlesItsFrame)
{
    g_bOffline = 1;
    g_nActiveViewKind = 5;
    QWidget frame;
    frame.setWindowTitle(QStringLiteral("Earlier"));
    auto *view = new CInPlaceView(&frame);
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(view, &in);
    EXPECT_EQ(g_nActiveViewKind, 2u);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("InPlace Monitor"));
}

TEST_F(InPlaceViewTest, ARightClickOnEmptySpaceDisablesDeleteUntilOneHitsARow)
{
    g_bOffline = 1;
    CInPlaceView view;
    view.resize(400, 300);
    view.show();
    ASSERT_EQ(view.List()->model()->rowCount(), 2);
    QWidget *viewport = view.List()->viewport();
    const QPoint onRow = viewport->mapTo(&view, view.List()->visualRect(view.List()->model()->index(1, 2)).center());
    const QPoint below = viewport->mapTo(&view, QPoint(10, viewport->height() - 4));
    ASSERT_FALSE(view.List()->indexAt(viewport->mapFrom(&view, below)).isValid());

    QContextMenuEvent onEmpty(QContextMenuEvent::Mouse, below, view.mapToGlobal(below));
    QCoreApplication::sendEvent(&view, &onEmpty);
    EXPECT_FALSE(view.CanDeleteFrame());
    QContextMenuEvent onSecond(QContextMenuEvent::Mouse, onRow, view.mapToGlobal(onRow));
    QCoreApplication::sendEvent(&view, &onSecond);
    EXPECT_TRUE(view.CanDeleteFrame());
}
} // namespace

#include "TestMain.h"
#include "framework/OzmGlobalsMgr.h"

namespace {
TEST_F(InPlaceViewTest, DoubleClickExplainsAnUnusableChannelAndElseRunsThePicker)
{
    g_bOffline = 1;
    m_tft.Set({{"7E8", 1, "CAN - STD"}, {"100", 9, "CAN - STD"}, {"12C", 1, "CAN - STD"}});
    CInPlaceView view;
    int picks = 0;
    SetInPlaceDatabasePicker([&](CInPlaceView &v) {
        ++picks;
        ListRow r;
        r.cells[kColKey] = "300";
        r.cells[kColChannel] = "CH1";
        r.cells[kColFrameId] = "12C";
        r.cells[kColProtocol] = "CAN - STD";
        EXPECT_TRUE(v.AppendPickedRow(r));
        EXPECT_FALSE(v.AppendPickedRow(r)); // same key: refused
        return true;
    });
    TheApp().m_nChannelMask = 0;
    view.OnDblclkList(0);
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("CH1-channel is not initialized"));
    TheApp().m_nChannelMask = 1;
    view.OnDblclkList(0);
    EXPECT_EQ(testing_support::Messages().Ids().value(1), 63650u);
    EXPECT_EQ(picks, 0);

    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    view.OnDblclkList(-1);
    EXPECT_EQ(picks, 1);
    ASSERT_EQ(view.Rows().Count(), 3);
    EXPECT_EQ(g_aInPlaceRxRows[2].nIdentifier, 300u);
    EXPECT_EQ(g_astrInPlaceRows.size(), 33);
    EXPECT_EQ(g_bInPlaceRowsChanged, 1u);

    g_bOffline = 0; // monitoring runs: nothing
    view.OnDblclkList(-1);
    EXPECT_EQ(picks, 1);
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
    SetInPlaceDatabasePicker(nullptr);
}

// A double click on a row of a full list (50 rows) does nothing, not even the channel's message.
TEST_F(InPlaceViewTest, ADoubleClickOnAFullListDoesNothing)
{
    g_bOffline = 1;
    CInPlaceView view;
    ListRow r;
    r.cells[kColChannel] = "CH1";
    r.cells[kColProtocol] = "CAN - STD";
    view.Rows().m_aRows.assign(50, r);
    TheApp().m_nChannelMask = 0; // channel 1 not initialised
    testing_support::Messages().Clear();
    view.OnDblclkList(0);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    view.Rows().m_aRows.pop_back();
    view.OnDblclkList(0);
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("CH1-channel is not initialized"));
    view.Rows().m_aRows.clear();
}

// A row taken from the transmit frame table starts in time marking, whatever the button of its position showed.
TEST_F(InPlaceViewTest, ARowPickedFromTheTransmitTableStartsInTimeMarking)
{
    g_bOffline = 1;
    m_tft.Set({{"7E8", 1, "CAN - STD"}, {"100", 9, "CAN - STD"}, {"12C", 1, "CAN - STD"}});
    CInPlaceView view;
    ASSERT_EQ(view.Rows().Count(), 2);
    view.Rows().m_aButtons[2] = {true, true, QLatin1Char('D')}; // left by a row that was there before
    SetInPlaceTransmitPicker([](CInPlaceView &v) {
        ListRow r;
        r.cells[kColKey] = "300";
        r.cells[kColChannel] = "CH1";
        r.cells[kColFrameId] = "12C";
        r.cells[kColProtocol] = "CAN - STD";
        return v.AppendPickedRow(r);
    });
    view.OnSelectFrameFromTft();
    ASSERT_EQ(view.Rows().Count(), 3);
    EXPECT_EQ(view.Rows().m_aButtons[2].cMark, QLatin1Char('T'));
    EXPECT_EQ(g_bInPlaceRowsChanged, 1u);
    SetInPlaceTransmitPicker(nullptr);
}

// After a pick Delete Frame is offered exactly when the list holds rows, whatever a click or an earlier pick left.
TEST_F(InPlaceViewTest, APickOffersDeleteExactlyWhenTheListHoldsRows)
{
    g_bOffline = 1;
    g_astrInPlaceRows.clear();
    CInPlaceView view;
    ASSERT_EQ(view.Rows().Count(), 0);
    int picks = 1;
    SetInPlaceDatabasePicker([&picks](CInPlaceView &v) {
        for (; picks > 0; --picks) {
            ListRow r;
            r.cells[kColKey] = "2024";
            r.cells[kColChannel] = "CH1";
            r.cells[kColFrameId] = "7E8";
            r.cells[kColProtocol] = "CAN - STD";
            v.AppendPickedRow(r);
        }
        return true;
    });
    view.OnSelectFrameFromDatabase();
    ASSERT_EQ(view.Rows().Count(), 1);
    EXPECT_TRUE(view.CanDeleteFrame());

    view.List()->selectRow(0);
    view.OnDeleteFrame();
    ASSERT_EQ(view.Rows().Count(), 0);
    view.OnSelectFrameFromDatabase(); // confirmed with nothing chosen
    EXPECT_FALSE(view.CanDeleteFrame());
    SetInPlaceDatabasePicker(nullptr);
}
} // namespace

#include <QMenu>

namespace {
TEST_F(InPlaceViewTest, ContextMenuCarriesTheCommandsWithTheirEnabling)
{
    g_bOffline = 1;
    TheApp().m_nChannelMask = 1;
    CInPlaceView view;
    view.m_bHasSelection = 0;
    std::unique_ptr<QMenu> menu(view.BuildContextMenu(nullptr));
    QStringList enabled;
    for (QAction *a : menu->actions())
        if (!a->isSeparator() && a->isEnabled())
            enabled << a->text();
    EXPECT_EQ(enabled,
              (QStringList{"Refresh       (F5)", "Configure Data View", "Select Frame From Transmit Frame Table",
                           "Add New Frame to Inplace Monitor and Transmit Frame Table"}));
    g_bOffline = 0;
    std::unique_ptr<QMenu> running(view.BuildContextMenu(nullptr));
    int on = 0;
    for (QAction *a : running->actions())
        on += !a->isSeparator() && a->isEnabled() ? 1 : 0;
    EXPECT_EQ(on, 1); // Configure Data View only
}
} // namespace

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
TEST_F(InPlaceViewTest, OneWheelNotchMovesTheListOneLine)
{
    g_bOffline = 1;
    g_astrInPlaceRows.clear();
    static std::vector<QByteArray> ids;
    ids.clear();
    for (int i = 1; i <= 40; ++i) {
        g_astrInPlaceRows += SavedRow(uint32_t(i), 1);
        ids.push_back(QByteArray::number(i, 16).toUpper());
    }
    m_tft.Set({});
    TftFrameNode *tail = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    for (const QByteArray &id : ids) { // the table backs all 40 rows
        tail->strFrameId = QString::fromLatin1(id);
        tail->nChannel = 1;
        tail->strProtocol = QStringLiteral("CAN - STD");
        tail->pNext = new TftFrameNode;
        tail = tail->pNext;
    }
    CInPlaceView view;
    view.resize(500, 200);
    view.show();
    QScrollBar *bar = view.List()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 2);
    auto notch = [&](int dy) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.List()->viewport(), &e);
    };
    notch(-120);
    EXPECT_EQ(bar->value(), 1);
    notch(-120);
    notch(120);
    EXPECT_EQ(bar->value(), 1);
}
} // namespace

#include "SignalRowsFake.h"

#include "signals/SignalDefinitions.h"
#include "device/sinks/SignalGraphFrames.h"

namespace {
TEST_F(InPlaceViewTest, ItsTimerFeedsTheSignalMonitorAndHandsTheFeedBackOnClosing)
{
    g_bOffline = 0;
    g_bSignalViewOpen = 1;
    mviews_test::SignalRows signalRows;
    signalRows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CH1"), QStringLiteral("1:6"));
    SetSignalMonitorRows(&signalRows);
    TheApp().m_anDbByteOrder[0] = 3;
    mviews_test::DefineBcdSignal(0, 0x100, QStringLiteral("Speed<>Frame1"));

    auto view = std::make_unique<CInPlaceView>();
    SignalRowFrame &slot = g_aSignalRowFrames[0];
    slot = SignalRowFrame();
    slot.nIdentifier = 0x100;
    slot.nChannel = 1;
    slot.nProtocol = 1;
    slot.nLength = 1;
    slot.abData[0] = 0x42;
    slot.bUpdated = 1;
    g_aSignalRowFrames[1].bUpdated = 1; // no signal row of its own: left alone
    view->OnTimer(CInPlaceView::kViewTimer);
    EXPECT_TRUE(signalRows.cells[0][ISignalMonitorRows::Data].startsWith(QStringLiteral("42")));
    EXPECT_EQ(slot.bUpdated, 0u);
    EXPECT_EQ(g_aSignalRowFrames[1].bUpdated, 1u);

    signalRows.cells[0][ISignalMonitorRows::Data].clear();
    view->OnTimer(CInPlaceView::kViewTimer); // nothing new
    EXPECT_TRUE(signalRows.cells[0][ISignalMonitorRows::Data].isEmpty());

    view.reset();
    EXPECT_EQ(signalRows.timerPeriods, (QList<int>{35}));
    g_aSignalRowFrames[1].bUpdated = 0;
    SetSignalMonitorRows(nullptr);
    FreeSignalDefinitions(0);
}
} // namespace
