// The selected frame's moment in the in-place monitor: the replay up to the selection, the period and living
// sign of each row, the key and click adjustments, and the store left as it was.
#include "TestMain.h"
#include "ViewsTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/CaptureTimeBase.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/FrameRowText.h"
#include "monitor/InPlaceRows.h"
#include "monitor/SelectedFrameDetails.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/TavorlinView.h"
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace mviews_test;
using namespace inplace;

namespace {

class OfflineDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bOffline = 1;
        g_bCaptureReady = 1;
        g_bMonitoringStopped = 1;
        g_astrChannelNames[0] = "CAN1";
        // Records: 0x100 at 100, 0x200 at 150, 0x100 at 300 (transmitted), 0x100 at 700.
        PutRecord(store.A(), 0, 100, 0x100, 0, {1});
        PutRecord(store.A(), 1, 150, 0x200, 0, {2});
        PutRecord(store.A(), 2, 300, 0x100, 0x2, {3});
        PutRecord(store.A(), 3, 700, 0x100, 0, {4});
        store.A().SetWriteIndex(4);
        store.A().SetReadIndex(4);
        inPlace = std::make_unique<CInPlaceView>();
        for (uint32_t id : {0x100u, 0x200u}) {
            ListRow r;
            r.cells[kColChannel] = "CAN1";
            r.cells[kColFrameId] = QString::number(id, 16).toUpper();
            inPlace->Rows().m_aRows.push_back(r);
        }
        g_aInPlaceSummary[0].m_dwId = 0x100;
        g_aInPlaceSummary[1].m_dwId = 0x200;
        for (int i = 0; i < 2; ++i) {
            g_aInPlaceSummary[i].m_nChannel = 1;
            g_aInPlaceSummary[i].m_wProtocol = 1;
        }
        view = std::make_unique<CTavorlinView>();
    }
    void TearDown() override
    {
        view.reset();
        inPlace.reset();
    }
    // Selects row (0-based) by a click as the list reports it.
    void Click(int row)
    {
        view->List()->selectRow(row);
        view->m_bSelectedByClick = 1;
        view->m_bNavigated = 1;
        view->m_bDetailsShown = 0;
        view->ShowSelectedDetails();
    }
    QString Cell(int row, int col) { return inPlace->Rows().Cell(row, col); }

    StoreNode store{20};
    std::unique_ptr<CInPlaceView> inPlace;
    std::unique_ptr<CTavorlinView> view;
};

TEST_F(OfflineDetailsTest, ClickOnTheFirstLineShowsOneOccurrence)
{
    Click(0);
    EXPECT_EQ(Cell(0, kColTime), "00:00:00:000:000");
    EXPECT_EQ(Cell(0, kColLiving), "/");
    EXPECT_EQ(Cell(0, kColDirection), "Rx");
    EXPECT_EQ(Cell(1, kColTime), " "); // not seen yet
    EXPECT_EQ(Cell(1, kColLiving), " ");
    EXPECT_EQ(view->m_bDetailsShown, 1u);
    EXPECT_EQ(view->m_bSelectedByClick, 0u);
    EXPECT_EQ(store.A().GetReadIndex(), 4u);
    EXPECT_EQ(store.A().GetWriteIndex(), 4u);
}

TEST_F(OfflineDetailsTest, TheFirstPageShowsTheCapturesCommentStartAndStop)
{
    TheApp().m_strBufferComment = QStringLiteral("road run");
    TheApp().m_strCaptureStartText = QStringLiteral("Tue Mar  3 08:15:01 2026");
    TheApp().m_strCaptureStopText = QStringLiteral("Tue Mar  3 09:42:57 2026");
    view->ShowFirstPage();
    EXPECT_EQ(view->CommentEdit()->text(), QStringLiteral("road run"));
    EXPECT_EQ(view->StartTimeEdit()->text(), QStringLiteral("Tue Mar  3 08:15:01 2026"));
    EXPECT_EQ(view->StopTimeEdit()->text(), QStringLiteral("Tue Mar  3 09:42:57 2026"));
}

TEST_F(OfflineDetailsTest, SecondOccurrenceShowsThePeriodAndTheOtherSign)
{
    Click(2);
    EXPECT_EQ(Cell(0, kColTime), frame_row::TickTimeText(200));
    EXPECT_EQ(Cell(0, kColLiving), "\\");
    EXPECT_EQ(Cell(0, kColDirection), "Tx");
    EXPECT_EQ(Cell(1, kColLiving), "/");
    // Once per navigation.
    view->List()->selectRow(3);
    view->ShowSelectedDetails();
    EXPECT_EQ(Cell(0, kColDirection), "Tx");
}

// A click on the list itself: each clicked row shows its own moment, also after another row's was shown.
TEST_F(OfflineDetailsTest, EachClickOnTheListShowsTheClickedRowsMoment)
{
    view->resize(900, 500);
    view->show();
    CColorList *list = view->List();
    list->doItemsLayout();
    auto click = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    };
    click(2); // line 3: the transmitted 0x100, its second occurrence
    EXPECT_EQ(g_strSelectedLineNo, QStringLiteral("3"));
    EXPECT_EQ(Cell(0, kColDirection), "Tx");
    EXPECT_EQ(Cell(0, kColLiving), "\\");
    EXPECT_EQ(Cell(0, kColTime), frame_row::TickTimeText(200));
    click(3); // line 4: the received 0x100 400 ticks later, its third occurrence
    EXPECT_EQ(g_strSelectedLineNo, QStringLiteral("4"));
    EXPECT_EQ(list->m_nClickedRow, 4u);
    EXPECT_EQ(Cell(0, kColDirection), "Rx");
    EXPECT_EQ(Cell(0, kColLiving), "/");
    EXPECT_EQ(Cell(0, kColTime), frame_row::TickTimeText(400));
}

TEST_F(OfflineDetailsTest, KeysStandOnTheRowTheSelectionMovesTo)
{
    // Down on line 2: the replay runs to line 3.
    view->List()->selectRow(1);
    view->m_bNavigated = 1;
    view->m_bSelectedByKeyUp = 0;
    view->UpdateInPlaceDetails(1);
    EXPECT_EQ(Cell(0, kColLiving), "\\");
    // Up on line 1 stays on line 1.
    view->m_bSelectedByKeyUp = 1;
    view->UpdateInPlaceDetails(0);
    EXPECT_EQ(Cell(0, kColLiving), "/");
    // Down on the last line stays there.
    view->m_bSelectedByKeyUp = 0;
    view->UpdateInPlaceDetails(3);
    EXPECT_EQ(Cell(0, kColTime), frame_row::TickTimeText(400));
    EXPECT_EQ(Cell(0, kColLiving), "/"); // third occurrence
}

// A wrapped capture is listed from its oldest record: its first lines show the moments of the oldest frames, not
// of store slots 0 and 1, which hold the newest ones.
TEST_F(OfflineDetailsTest, AWrappedCapturesLinesCountFromItsOldestRecord)
{
    PutRecord(store.A(), 0, 900, 0x100, 0, {5}); // newest
    PutRecord(store.A(), 1, 950, 0x100, 0, {6});
    PutRecord(store.A(), 2, 100, 0x200, 0, {1}); // oldest
    PutRecord(store.A(), 3, 200, 0x100, 0x2, {2});
    store.A().SetWriteIndex(2);
    store.A().SetReadIndex(2);
    FrameBufferSettings &s = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    s.bBufferWrapped = 1;
    g_nStoreStopIndex = 2;
    view = std::make_unique<CTavorlinView>();
    ASSERT_EQ(view->List()->model()->index(0, frame_row::kColLine).data().toString(), QStringLiteral("1"));

    Click(0); // line 1: the frame 0x200 at slot 2
    EXPECT_EQ(Cell(1, kColTime), "00:00:00:000:000");
    EXPECT_EQ(Cell(1, kColLiving), "/");
    EXPECT_EQ(Cell(0, kColTime), " ");
    Click(1); // line 2: the transmitted 0x100 at slot 3
    EXPECT_EQ(Cell(0, kColTime), "00:00:00:000:000");
    EXPECT_EQ(Cell(0, kColDirection), "Tx");
    EXPECT_EQ(Cell(0, kColLiving), "/");
    Click(19); // the last line: slot 1, after the whole ring
    EXPECT_EQ(Cell(0, kColTime), frame_row::TickTimeText(50));
    EXPECT_EQ(Cell(0, kColLiving), "/"); // third occurrence of 0x100
    EXPECT_EQ(store.A().GetReadIndex(), 2u);
    EXPECT_EQ(store.A().GetWriteIndex(), 2u);
    s.bBufferWrapped = 0;
    g_nStoreStopIndex = 0;
}

TEST_F(OfflineDetailsTest, NothingWithoutTheInPlaceMonitor)
{
    inPlace.reset();
    Click(2);
    EXPECT_EQ(view->m_bDetailsShown, 0u); // neither monitor open: the step does not run
}

} // namespace

#include "SignalRowsFake.h"

#include "app/TavorlinApp.h"
#include "app/TavorlinAppSignals.h"
#include "monitor/SignalDetails.h"
#include "signals/SignalDefinitions.h"

namespace {

// The signal monitor shows one BCD signal of frame 0x100 on CAN1; its row's frame entry is keyed by the monitor.
class OfflineSignalDetailsTest : public OfflineDetailsTest {
protected:
    void SetUp() override
    {
        OfflineDetailsTest::SetUp();
        g_bSignalViewOpen = 1;
        TheApp().m_anDbByteOrder[0] = 3;
        mviews_test::DefineBcdSignal(0, 0x100, QStringLiteral("Speed<>Frame1"));
        rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CAN1"), QStringLiteral("1:6"));
        TheApp().m_aSignalRowMatch[0] = {0x100, 1, 1, 99, 0};
        SetSignalMonitorRows(&rows);
    }
    void TearDown() override
    {
        SetSignalMonitorRows(nullptr);
        FreeSignalDefinitions(0);
        OfflineDetailsTest::TearDown();
    }
    QString Data() const { return rows.cells[0][ISignalMonitorRows::Data]; }
    QString Living() const { return rows.cells[0][ISignalMonitorRows::LivingSign]; }
    SignalRows rows;
};

TEST_F(OfflineSignalDetailsTest, TheLatestFrameOfTheRowAtTheSelectionIsDecodedWithItsCount)
{
    Click(2); // line 3: the second 0x100 frame, data 03
    EXPECT_TRUE(Data().startsWith(QStringLiteral("03"))) << Data().toStdString();
    EXPECT_EQ(Living(), QStringLiteral("\\")); // two occurrences
    EXPECT_EQ(TheApp().m_aSignalRowMatch[0].nCounter, 2u);
    EXPECT_EQ(TheApp().m_aSignalRowMatch[0].bDone, 1u);
    EXPECT_EQ(view->m_bSelectedByClick, 0u);
    EXPECT_EQ(store.A().GetReadIndex(), 4u);
    EXPECT_EQ(store.A().GetWriteIndex(), 4u);
    EXPECT_EQ(Cell(0, kColLiving), "\\"); // the in-place step ran too

    // Line 2 is a frame of no row: the 0x100 frame before it is decoded.
    view->m_bNavigated = 1;
    view->m_bDetailsShown = 0;
    view->m_bSelectedByClick = 1;
    view->List()->selectRow(1);
    view->ShowSelectedDetails();
    EXPECT_TRUE(Data().startsWith(QStringLiteral("01"))) << Data().toStdString();
    EXPECT_EQ(Living(), QStringLiteral("/"));
}

TEST_F(OfflineSignalDetailsTest, WithTheInPlaceMonitorClosedOnlyTheSignalStepRuns)
{
    inPlace.reset();
    Click(3);
    EXPECT_TRUE(Data().startsWith(QStringLiteral("04"))) << Data().toStdString();
    EXPECT_EQ(TheApp().m_aSignalRowMatch[0].nCounter, 3u);
    EXPECT_EQ(view->m_bDetailsShown, 1u);
}

// A navigation key in the list runs the details step when either monitor is open, and not when both are closed.
TEST_F(OfflineSignalDetailsTest, ANavigationKeyShowsTheDetailsWithEitherMonitorOpen)
{
    struct Case {
        uint32_t inPlaceOpen, signalOpen, shown;
    } cases[] = {
        {1, 0, 1},
        {0, 1, 1},
        {0, 0, 0},
    };
    view->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.inPlaceOpen << c.signalOpen);
        g_bInPlaceViewOpen = c.inPlaceOpen;
        g_bSignalViewOpen = c.signalOpen;
        view->List()->selectRow(1);
        view->m_bDetailsShown = 0;
        QTest::keyClick(view->List(), Qt::Key_Down);
        EXPECT_EQ(view->m_bDetailsShown, c.shown);
    }
}

TEST_F(OfflineSignalDetailsTest, CountingStartsWhereTheCallerSaysAndNoRowMeansNoDecode)
{
    // From index 2 two records are counted; the latest frame of the row below line 2 is record 0.
    signal_details::UpdateSignalDetails(store.A(), 2, 2);
    EXPECT_EQ(TheApp().m_aSignalRowMatch[0].nCounter, 2u);
    EXPECT_TRUE(Data().startsWith(QStringLiteral("01"))) << Data().toStdString();
    EXPECT_EQ(store.A().GetReadIndex(), 4u);

    TheApp().m_aSignalRowMatch[0].nIdentifier = 0x300; // the row's frame was never stored
    rows.cells[0][ISignalMonitorRows::Data].clear();
    signal_details::UpdateSignalDetails(store.A(), 0, 4);
    EXPECT_EQ(TheApp().m_aSignalRowMatch[0].nCounter, 0u);
    EXPECT_EQ(TheApp().m_aSignalRowMatch[0].bDone, 0u);
    EXPECT_TRUE(Data().isEmpty());
}

} // namespace

namespace {
// The line a selection lands on, at both ends of the store: a click keeps the line, Up goes back but not below
// the first line, any other key goes on but not past the last record.
TEST(SelectedFrameLanding, ClickKeepsUpGoesBackOtherKeysGoOnWithinTheStore)
{
    const struct {
        uint32_t line;
        bool exact, up;
        uint32_t count, landing;
    } cases[] = {
        {7, true, true, 9, 7},   {2, false, true, 9, 1},  {1, false, true, 9, 1},
        {8, false, false, 9, 9}, {9, false, false, 9, 9}, {5, false, false, 9, 6},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frame_details::LandingLine(c.line, c.exact, c.up, c.count), c.landing)
            << c.line << " exact " << c.exact << " up " << c.up;
}
} // namespace
