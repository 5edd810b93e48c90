// The scrolling monitor's paused rows drive the in-place and signal monitors to the selected frame's moment,
// Signal Info hands the selected row's texts to the signal information dialog, and the pop-up carries the
// view's commands with their enabling.
#include "SignalRowsFake.h"
#include "TransmitTableFixture.h"
#include "ViewsTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/FrameRowText.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/Scrollist.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "signals/FrameDetails.h"
#include "app/TavorlinAppSignals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

using namespace mviews_test;
using namespace inplace;

namespace {

// Builds one stopped capture of four frames in which a scrolling view and an in-place view look at
// the same receive store. The tests select a row in the first and read the result from the second,
// whose single row follows 0x100 on CAN1. Most state sits in globals, so SetUp fills them before
// either view exists.
class ScrollDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bOffline = 1;
        g_bMonitoringStopped = 1;
        g_astrChannelNames[0] = "CAN1";
        dev.CountStoreA();
        dev.ListMessageChannels({0});
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0] = 0;
        g_pVXDevice = &dev;
        // 0x100 at 100, 0x200 at 150, 0x100 at 300 (transmitted), 0x100 at 700.
        PutRecord(store.A(), 0, 100, 0x100, 0, {1});
        PutRecord(store.A(), 1, 150, 0x200, 0, {2});
        PutRecord(store.A(), 2, 300, 0x100, 0x2, {3});
        PutRecord(store.A(), 3, 700, 0x100, 0, {4});
        // Both indexes and the stop index stand just behind the last record, so the capture counts
        // as four frames, all already read.
        store.A().SetWriteIndex(4);
        store.A().SetReadIndex(4);
        g_nStoreStopIndex = 4;
        inPlace = std::make_unique<CInPlaceView>();
        ListRow r;
        // The key is the identifier in decimal, 256 being 0x100, while the frame column below
        // holds it in hexadecimal.
        r.cells[kColKey] = "256";
        r.cells[kColChannel] = "CAN1";
        r.cells[kColFrameId] = "100";
        r.cells[kColProtocol] = "CAN - STD";
        ASSERT_TRUE(inPlace->AppendPickedRow(r));
        inPlace->RekeyRowTables();
        // The view takes its rows from the store while it is constructed, so it has to come after
        // the records, the indexes and the stop index.
        view = std::make_unique<CScrollist>();
        ASSERT_EQ(view->PausedModel()->rowCount(), 4);
    }
    void TearDown() override
    {
        view.reset();
        inPlace.reset();
        // A test may have installed a runner that captures its own locals by reference, so it must
        // not outlast that test.
        SetFrameDetailsRunner(nullptr);
        g_pVXDevice = nullptr;
    }
    void Click(int row)
    {
        // The selection is made first because the details are those of the selected row; the
        // signal is then emitted by hand in place of a real mouse click.
        view->PausedList()->selectRow(row);
        emit view->PausedList()->rowClicked(row);
    }
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers synchronously and straight to the list, so the key is handled on
        // return and the list needs no focus.
        QApplication::sendEvent(view->PausedList(), &press);
    }
    QString InPlaceCell(int col) { return inPlace->Rows().Cell(0, col); }

    TransmitTable tft{{"100", 1, "CAN - STD"}};
    RecordingDevice dev;
    StoreNode store{20};
    std::unique_ptr<CInPlaceView> inPlace;
    std::unique_ptr<CScrollist> view;
};

TEST_F(ScrollDetailsTest, AClickShowsTheClickedFramesMomentOncePerNavigation)
{
    Click(2);
    // Row 2 is the 0x100 at 300 and the one before it came at 100, hence 200; the 0x200 at 150
    // does not count.
    EXPECT_EQ(InPlaceCell(kColTime), frame_row::TickTimeText(200));
    EXPECT_EQ(InPlaceCell(kColLiving), "\\");
    EXPECT_EQ(InPlaceCell(kColDirection), "Tx");
    EXPECT_EQ(view->m_bDetailsShown, 1u);
    EXPECT_EQ(g_bScrollDetailsExact, 0u);
    // Showing a past moment must leave the receive store's indexes where they stood.
    EXPECT_EQ(store.A().GetReadIndex(), 4u);
    EXPECT_EQ(store.A().GetWriteIndex(), 4u);
    // The marker text would be overwritten if the next call filled the row again.
    inPlace->Rows().SetCell(0, kColTime, "kept");
    view->ShowSelectedDetails(); // no new navigation
    EXPECT_EQ(InPlaceCell(kColTime), "kept");
}

TEST_F(ScrollDetailsTest, KeysStandOnTheRowTheSelectionMovesTo)
{
    view->PausedList()->selectRow(1);
    Key(Qt::Key_Down); // line 2, moving down: the moment of line 3
    EXPECT_EQ(g_bScrollDetailsUp, 0u);
    EXPECT_EQ(InPlaceCell(kColLiving), "\\");
    view->PausedList()->selectRow(2);
    Key(Qt::Key_Up); // line 3, moving up: the moment of line 2
    EXPECT_EQ(g_bScrollDetailsUp, 1u);
    EXPECT_EQ(InPlaceCell(kColLiving), "/");
    EXPECT_EQ(InPlaceCell(kColTime), "00:00:00:000:000");
}

// A wrapped store is shown oldest first; the moment of a selected row is that of the frame the row shows, not
// of the frame in the store slot of the same number.
TEST_F(ScrollDetailsTest, AWrappedStoresRowShowsTheMomentOfItsOwnFrame)
{
    // The rows of the view from SetUp come from the unwrapped store, so a new view is built once
    // the wrapped contents and indexes are in place.
    view.reset();
    // Slots 2 to 19 hold the oldest frames (another identifier), slot 0 the transmitted 0x100 at 300, slot 1 the
    // newest, a received 0x100 at 700; the writer stopped at slot 2.
    for (uint32_t slot = 2; slot < 20; ++slot)
        PutRecord(store.A(), slot, 10 * slot, 0x300, 0, {9});
    PutRecord(store.A(), 0, 300, 0x100, 0x2, {3});
    PutRecord(store.A(), 1, 700, 0x100, 0, {4});
    store.A().SetWriteIndex(2);
    store.A().SetReadIndex(2);
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped = 1;
    g_nStoreStopIndex = 2;
    view = std::make_unique<CScrollist>();
    ASSERT_EQ(view->PausedModel()->rowCount(), 20);
    ASSERT_EQ(view->PausedModel()->index(18, frame_row::kColDirection).data().toString(), "Tx");
    // Row 18 shows slot (2 + 18) % 20 = 0. Slot 18 itself holds a 0x300 frame, which the in-place
    // row does not follow.
    Click(18); // line 19: the transmitted 0x100, the first 0x100 of the capture
    EXPECT_EQ(InPlaceCell(kColDirection), "Tx");
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped = 0;
}

TEST_F(ScrollDetailsTest, NoDetailsWhileMonitoringRuns)
{
    // Only the flag changes; the paused rows stay, so the click still lands on a valid row and the
    // cell keeps its initial emptiness.
    g_bOffline = 0;
    Click(2);
    EXPECT_TRUE(InPlaceCell(kColTime).isEmpty());
}

TEST_F(ScrollDetailsTest, TheSignalMonitorGetsTheLatestFrameOfItsRowWithTheCount)
{
    inPlace.reset();
    SignalRows rows;
    rows.AddRow(QStringLiteral("Speed<>Frame1"), QStringLiteral("CAN1"), QStringLiteral("1:6"));
    SetSignalMonitorRows(&rows);
    g_bSignalViewOpen = 1;
    TheApp().m_anDbByteOrder[0] = 3;
    mviews_test::DefineBcdSignal(0, 0x100, QStringLiteral("Speed<>Frame1"));
    TheApp().m_aSignalRowMatch[0] = {0x100, 1, 1, 0, 0};
    Click(3);
    EXPECT_TRUE(rows.cells[0][ISignalMonitorRows::Data].startsWith(QStringLiteral("04")));
    // Rows 0, 2 and 3 carry 0x100, which makes three; the 0x200 in row 1 is left out. The data
    // above is that of the last of them, 04.
    EXPECT_EQ(TheApp().m_aSignalRowMatch[0].nCounter, 3u);
    EXPECT_EQ(store.A().GetWriteIndex(), 4u);
    // The global points at a local of this test, so it is cleared before that goes out of scope.
    SetSignalMonitorRows(nullptr);
    FreeSignalDefinitions(0);
}

TEST_F(ScrollDetailsTest, SignalInfoTakesTheSelectedRowsTextsWhileStoppedOrPaused)
{
    QList<FrameDetailsTexts> shown;
    // The runner stands in for the dialog and collects the texts, so a refused request shows as an
    // unchanged count.
    SetFrameDetailsRunner([&](const FrameDetailsTexts &t) { shown.append(t); });
    EXPECT_FALSE(view->CanShowSignalInfo()); // no row selected
    view->ShowSignalInfo();
    EXPECT_TRUE(shown.isEmpty());

    view->PausedList()->selectRow(1);
    EXPECT_TRUE(view->CanShowSignalInfo());
    emit view->PausedList()->doubleClicked(view->PausedModel()->index(1, 0));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].strFrameId, QStringLiteral("200"));
    EXPECT_EQ(shown[0].strChannel, QStringLiteral("CAN1"));
    EXPECT_EQ(shown[0].strProtocol, QStringLiteral("CAN - STD"));
    EXPECT_EQ(shown[0].strData, view->PausedModel()->index(1, frame_row::kColData).data().toString());

    g_bOffline = 0;
    g_bMonitorPaused = 0; // live
    // Row 1 is still selected, so it is the live state alone that refuses here; pausing below
    // allows the command again while still online.
    EXPECT_FALSE(view->CanShowSignalInfo());
    emit view->PausedList()->doubleClicked(view->PausedModel()->index(1, 0));
    EXPECT_EQ(shown.size(), 1);
    g_bMonitorPaused = 1;
    EXPECT_TRUE(view->CanShowSignalInfo());
}

TEST_F(ScrollDetailsTest, ThePopUpCarriesTheCommandsWithTheirStates)
{
    // Signal Info needs a selected row, so the selection precedes the building of the menu.
    view->PausedList()->selectRow(0);
    // With no parent given, the test owns the menu and frees it through the pointer.
    std::unique_ptr<QMenu> menu(view->BuildContextMenu(nullptr));
    QStringList enabled;
    for (QAction *a : menu->actions())
        if (a->isEnabled())
            enabled << a->text();
    // The texts are gathered in menu order, so this checks the order of the enabled commands as
    // well as which ones they are.
    EXPECT_EQ(enabled, (QStringList{"Absolute", "Relative", "Save", "Find Frame", "Signal Info"}));
    EXPECT_TRUE(menu->actions().at(0)->isChecked());
    EXPECT_FALSE(menu->actions().at(2)->isChecked());
    EXPECT_EQ(menu->title(), QStringLiteral("&Scroll Monitor"));
}

} // namespace
