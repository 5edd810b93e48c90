// The scrolling monitor view: which records a pause shows and how they are numbered, live and paused states,
// time modes redrawn from the same copy, an empty or wrapped store, Save of the whole store, found frames and
// the published state of an open view.
#include "FileSizeLimit.h"
#include "TestMain.h"
#include "ViewsTestSupport.h"

#include "ScriptedFileChooser.h"
#include "SignalCacheLists.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "mainframe/TavorlinDoc.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "monitor/FrameRowText.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/ScrollingMonitorList.h"
#include "monitor/ui/Scrollist.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "monitor/ui/BuffComment.h"
#include "platform/ResString.h"
#include "shell/PersistentFrame.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalView.h"
#include "transmit/ui/Wait.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollBar>

#include <functional>

#include <gtest/gtest.h>

using namespace mviews_test;

namespace {

QString Cell(const CScrollist &v, int row, int col)
{
    return v.PausedModel()->index(row, col).data().toString();
}

void Fill(StoreNode &s, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        PutRecord(s.A(), i, 100 * (i + 1), 0x100 + i, 0, {uint8_t(i)});
    s.A().SetWriteIndex(count % s.A().GetCapacity());
}

class ScrollistTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bOffline = 1;
        g_bMonitoringStopped = 1;
        g_dwFirstFrameTime = 0;
    }
    void TearDown() override { SetBufferCommentAsker(nullptr); }
};

TEST_F(ScrollistTest, OpeningAfterAStopShowsTheCopyNumberedFromOne)
{
    StoreNode s(50);
    Fill(s, 5);
    g_nStoreStopIndex = 5;
    {
        CScrollist view;
        EXPECT_EQ(g_pScrollingView, &view);
        EXPECT_EQ(g_bScrollingViewOpen, 1u);
        EXPECT_EQ(view.CurrentList(), view.PausedList());
        EXPECT_EQ(g_bMonitorPaused, 1u);
        EXPECT_EQ(g_nScrollRecordTotal, 5u);
        ASSERT_EQ(view.PausedModel()->rowCount(), 5);
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(Cell(view, r, frame_row::kColLine), QString::number(r + 1));
            EXPECT_EQ(Cell(view, r, frame_row::kColFrameId), QString::asprintf("%03X", 0x100 + r));
        }
        // The rows come from the copy: later writes into the receive store do not show.
        PutRecord(s.A(), 0, 1, 0x7FF, 0, {1});
        EXPECT_EQ(Cell(view, 0, frame_row::kColFrameId), "100");
        EXPECT_EQ(g_bScrollPauseEnabled, 0u);
        EXPECT_EQ(g_bScrollAbsoluteEnabled, 1u);
    }
    EXPECT_EQ(g_pScrollingView, nullptr);
    EXPECT_EQ(g_bScrollingViewOpen, 0u);
    EXPECT_EQ(g_bScrollColumnWidthsSaved, 1u);
}

TEST_F(ScrollistTest, NothingShownAfterABufferLoadOrWithAnEmptyStore)
{
    {
        StoreNode s(50);
        Fill(s, 5);
        g_nStoreStopIndex = 5;
        TheApp().m_bBufferLoadedSinceStart = 1;
        CScrollist view;
        EXPECT_EQ(view.PausedModel()->rowCount(), 0);
        TheApp().m_bBufferLoadedSinceStart = 0;
    }
    StoreNode s(50);
    CScrollist view;
    EXPECT_EQ(view.PausedModel()->rowCount(), 0);
    EXPECT_EQ(g_nScrollRecordTotal, 0u);
}

TEST_F(ScrollistTest, WrappedStoreShowsTheWholeCapacity)
{
    StoreNode s(10);
    Fill(s, 10);
    s.A().SetWriteIndex(3);
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped = 1;
    g_nStoreStopIndex = 0;
    CScrollist view;
    EXPECT_EQ(g_nScrollRecordTotal, 10u);
    EXPECT_EQ(view.PausedModel()->rowCount(), 10);
}

// A wrapped store's copy runs from its oldest record, the one behind the newest: after a stop the slot the
// writer stopped at, during a live pause the slot it will write next.
TEST_F(ScrollistTest, WrappedStoreIsCopiedOldestFirst)
{
    struct Case {
        uint32_t offline, stopIndex, writeIndex;
        const char *firstId, *lastId;
    } cases[] = {
        {1, 3, 3, "103", "102"}, // stopped at slot 3
        {1, 0, 0, "100", "109"}, // a stop that sorted the store: the oldest is in slot 0
        {0, 0, 6, "106", "105"}, // live: the writer stands at slot 6
    };
    for (const Case &c : cases) {
        StoreNode s(10);
        Fill(s, 10);
        s.A().SetWriteIndex(c.writeIndex);
        s.A().SetReadIndex(c.writeIndex);
        COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped = 1;
        g_nStoreStopIndex = c.stopIndex;
        g_bOffline = c.offline;
        g_bMonitorPaused = c.offline == 0 ? 1 : 0; // live: the view opens with a fresh pause
        CScrollist view;
        ASSERT_EQ(view.PausedModel()->rowCount(), 10) << c.firstId;
        EXPECT_EQ(Cell(view, 0, frame_row::kColLine), "1");
        EXPECT_EQ(Cell(view, 0, frame_row::kColFrameId), c.firstId);
        EXPECT_EQ(Cell(view, 9, frame_row::kColFrameId), c.lastId);
        EXPECT_EQ(Cell(view, 9, frame_row::kColLine), "10");
        // The receive store is left as it was.
        EXPECT_EQ(s.A().RecordAt(0)->nIdentifier, 0x100u);
        EXPECT_EQ(s.A().GetWriteIndex(), c.writeIndex);
    }
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped = 0;
    g_bMonitorPaused = 0;
}

// The view's frame is titled by its document: the kind of view and the configuration, as every frame is.
TEST_F(ScrollistTest, FocusTitlesTheFrameThroughItsDocument)
{
    CPersistentFrame frame(1, new CTavorlinDoc);
    frame.Document()->onTitleChanged = [&](const QString &t) { frame.setWindowTitle(t); };
    auto *view = new CScrollist;
    frame.setWidget(view);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(view, &in);
    EXPECT_EQ(g_nActiveViewKind, 1u);
    EXPECT_EQ(frame.windowTitle(), CTavorlinDoc::ComposeTitle(1, QStringLiteral("Scrolling Monitor")));
    EXPECT_NE(frame.windowTitle(), QStringLiteral("Scrolling Monitor"));
}

TEST_F(ScrollistTest, PauseWhileLiveCopiesWhatTheRefreshReadAndResumeGoesLive)
{
    StoreNode s(50);
    Fill(s, 8);
    g_bOffline = 0;
    g_bMonitoringStopped = 0;
    g_bMonitorPaused = 0;
    CScrollist view;
    EXPECT_TRUE(view.IsLive());
    EXPECT_EQ(view.CurrentList(), view.LiveList());
    EXPECT_EQ(g_pScrollingMonitorRows, view.LiveList()->Rows());
    EXPECT_EQ(g_bScrollAbsoluteEnabled, 0u);

    s.A().SetReadIndex(3); // the refresh took three records
    view.OnPause();
    EXPECT_EQ(g_bMonitorPaused, 1u);
    EXPECT_EQ(view.CurrentList(), view.PausedList());
    EXPECT_EQ(g_pScrollingMonitorRows, nullptr);
    EXPECT_EQ(view.PausedModel()->rowCount(), 3);
    EXPECT_EQ(g_bScrollAbsoluteEnabled, 1u);

    view.OnPause();
    EXPECT_EQ(g_bMonitorPaused, 0u);
    EXPECT_EQ(view.CurrentList(), view.LiveList());
    EXPECT_EQ(g_pScrollingMonitorRows, view.LiveList()->Rows());
    g_bOffline = 1;
}

TEST_F(ScrollistTest, TimeModesRedrawTheSameCopy)
{
    StoreNode s(50);
    Fill(s, 4);
    g_nStoreStopIndex = 4;
    CScrollist view;
    EXPECT_EQ(Cell(view, 2, frame_row::kColTime), frame_row::TickTimeText(300));
    PutRecord(s.A(), 2, 999, 0x555, 0, {1});
    g_nStoreStopIndex = 2;
    view.OnRelative();
    EXPECT_EQ(TheApp().m_bRelativeTime, 1u);
    ASSERT_EQ(view.PausedModel()->rowCount(), 4);
    EXPECT_EQ(Cell(view, 2, frame_row::kColFrameId), "102");
    EXPECT_EQ(Cell(view, 2, frame_row::kColTime), frame_row::TickTimeText(100));
    EXPECT_EQ(g_bScrollCopyStore, 1u);
    view.OnAbsolute();
    EXPECT_EQ(Cell(view, 2, frame_row::kColTime), frame_row::TickTimeText(300));
    TheApp().m_bAbsoluteTime = 1;
    TheApp().m_bRelativeTime = 0;
}

TEST_F(ScrollistTest, TimesCountFromTheMonitoringStartNotFromTheCapturesFirstFrame)
{
    StoreNode s(50);
    Fill(s, 4); // time stamps 100, 200, 300, 400
    g_nStoreStopIndex = 4;
    g_dwMonitorStartTime = 150;
    g_dwFirstFrameTime = 0;
    CScrollist view;
    EXPECT_EQ(Cell(view, 2, frame_row::kColTime), frame_row::TickTimeText(150));
    EXPECT_EQ(Cell(view, 0, frame_row::kColTime), frame_row::TickTimeText(50)); // before the base: the distance
    view.OnRelative();
    EXPECT_EQ(Cell(view, 0, frame_row::kColTime), frame_row::TickTimeText(50)); // the first row from the base
    EXPECT_EQ(Cell(view, 1, frame_row::kColTime), frame_row::TickTimeText(100));
    view.OnAbsolute();
    TheApp().m_bAbsoluteTime = 1;
    TheApp().m_bRelativeTime = 0;
}

TEST_F(ScrollistTest, RemoteFramesShowTheirDataByHowThePageWasReached)
{
    StoreNode s(50);
    Fill(s, 4);
    PutRecord(s.A(), 1, 200, 0x101, 0x40, {0xAA});  // remote CAN frame
    PutRecord(s.A(), 2, 300, 0x102, 0x240, {0xBB}); // remote LIN record
    g_nStoreStopIndex = 4;
    CScrollist view;
    struct Want {
        const char *can, *lin;
    };
    auto expect = [&](const Want &w, const char *step) {
        EXPECT_EQ(Cell(view, 1, frame_row::kColData), QLatin1String(w.can)) << step;
        EXPECT_EQ(Cell(view, 2, frame_row::kColData), QLatin1String(w.lin)) << step;
        EXPECT_EQ(Cell(view, 3, frame_row::kColData), QStringLiteral("03 ")) << step; // not remote: always
        EXPECT_EQ(Cell(view, 1, frame_row::kColDirection), QStringLiteral("Rx Rm")) << step;
    };
    expect({"AA ", "BB "}, "pause");
    view.PausedList()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    expect({"", "BB "}, "scroll");
    QResizeEvent resize(QSize(500, 300), QSize(400, 200));
    QCoreApplication::sendEvent(view.PausedList(), &resize);
    expect({"AA ", "BB "}, "resize");
    view.ShowFoundRecord(1);
    expect({"", ""}, "found");
    view.OnRelative(); // a new pause shows the page with the bytes again
    expect({"AA ", "BB "}, "pause again");
    TheApp().m_bAbsoluteTime = 1;
    TheApp().m_bRelativeTime = 0;
}

// Only the page the pause shows labels the response bytes of a one-byte-header VPWM frame on the card that
// delivers them; only the page Find Frame shows reads an I/O record's pins from its identifier.
TEST_F(ScrollistTest, ResponseLabelsAndPinTextsByHowThePageWasReached)
{
    StoreNode s(50);
    Fill(s, 3);
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abCardType[1] = 0x34;
    PutRecord(s.A(), 0, 100, 0x10, 0x100, {0x01, 0x03, 0xA1, 0xB2}, 2); // J1850 - 1H (VPWM), one data byte
    s.A().RecordAt(0)->nLength = 1;
    // Two I/O records whose identifiers and first data bytes differ: the second one's pin change is told against
    // the first one, from the data byte or from the identifier.
    PutRecord(s.A(), 1, 200, 0x02, 0x300, {0x01}, 3);
    PutRecord(s.A(), 2, 300, 0x01, 0x300, {0x02}, 3);
    g_nStoreStopIndex = 3;
    CScrollist view;

    TheApp().m_bDigPin1Reported = 1;
    TheApp().m_bDigPin2Reported = 1;
    auto pinsOf = [](uint32_t before, uint32_t now) {
        TheApp().m_wLastDigitalPins = uint16_t(before);
        return COzmSFPMgr::GetInstance()->FormatDigitalPinChange(now);
    };
    const QString fromData = pinsOf(0x01, 0x02);
    const QString fromId = pinsOf(0x02, 0x01);
    ASSERT_NE(fromData, fromId);
    struct Want {
        const char *vpwmData;
        QString pins;
    };
    auto expect = [&](const Want &w, const char *step) {
        EXPECT_EQ(Cell(view, 0, frame_row::kColProtocol), QStringLiteral("J1850 - 1H (VPWM)")) << step;
        EXPECT_EQ(Cell(view, 0, frame_row::kColData), QLatin1String(w.vpwmData)) << step;
        EXPECT_EQ(Cell(view, 2, frame_row::kColHeader), w.pins) << step;
    };
    const char *labelled = "01  : IFR Data   (  B2 00   )  ";
    expect({labelled, fromData}, "pause");
    view.PausedList()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    expect({"01 ", fromData}, "scroll");
    view.OnRelative(); // a new pause
    expect({labelled, fromData}, "pause again");
    QResizeEvent resize(QSize(500, 300), QSize(400, 200));
    QCoreApplication::sendEvent(view.PausedList(), &resize);
    expect({"01 ", fromData}, "resize");
    view.ShowFoundRecord(0);
    expect({"01 ", fromId}, "found");
    TheApp().m_bAbsoluteTime = 1;
    TheApp().m_bRelativeTime = 0;
    hw.abCardType[1] = 0;
}

// The paused rows name only the message channels; a 29-bit frame of another channel has no protocol and shows its
// identifier as its name, an input record keeps its protocol; frame names come from the application's cache of
// the channels' open databases.
TEST_F(ScrollistTest, PausedRowsNameOnlyMessageChannelsAndTakeTheCachedFrameNames)
{
    RecordingDevice dev;
    dev.ListMessageChannels({2});
    g_pVXDevice = &dev;
    for (int i = 0; i < 12; ++i)
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[i] = uint8_t(i + 1);
    g_astrChannelNames[1] = QStringLiteral("CAN2");
    g_astrChannelNames[2] = QStringLiteral("IO3");
    FrameIdNode engine;
    engine.nMsgId = 0x123;
    engine.nProtocolId = 1;
    engine.strAcronym = QStringLiteral("ENGINE_2");
    FrameIdNode diag;
    diag.nMsgId = 0x18DAF110;
    diag.nProtocolId = 2;
    diag.strAcronym = QStringLiteral("DIAG_EXT");
    testing_support::SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 1, {engine, diag});
    testing_support::SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 2, {diag});

    StoreNode s(50);
    PutRecord(s.A(), 0, 100, 0x123, 0x000, {1}, 2);
    PutRecord(s.A(), 1, 200, 0x18DAF110, 0x001, {2}, 3);
    PutRecord(s.A(), 2, 300, 0x05, 0x300, {3}, 3);
    PutRecord(s.A(), 3, 400, 0x18DAF110, 0x001, {4}, 2);
    s.A().SetWriteIndex(4);
    g_nStoreStopIndex = 4;
    CScrollist view;
    struct Want {
        const char *channel, *id, *acronym, *protocol;
    } rows[] = {
        {"CAN2", "123", "ENGINE_2", "CAN - STD"},
        {"", "18DAF110", "18DAF110", ""},
        {"", "05", "05", "I/O"},
        {"CAN2", "18DAF110", "DIAG_EXT", "CAN - EXT"},
    };
    ASSERT_EQ(view.PausedModel()->rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Cell(view, r, frame_row::kColChannel), QLatin1String(rows[r].channel));
        EXPECT_EQ(Cell(view, r, frame_row::kColFrameId), QLatin1String(rows[r].id));
        EXPECT_EQ(Cell(view, r, frame_row::kColAcronym), QLatin1String(rows[r].acronym));
        EXPECT_EQ(Cell(view, r, frame_row::kColProtocol), QLatin1String(rows[r].protocol));
    }
    testing_support::SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 1, {});
    testing_support::SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 2, {});
    g_pVXDevice = nullptr;
}

// The enable states of Absolute, Relative and Pause through the live, paused and stopped states.
TEST_F(ScrollistTest, CommandStatesFollowLivePausedAndStopped)
{
    StoreNode s(50);
    Fill(s, 3);
    struct States {
        uint32_t absolute, relative, pause;
    };
    const auto now = [] { return States{g_bScrollAbsoluteEnabled, g_bScrollRelativeEnabled, g_bScrollPauseEnabled}; };
    const auto expect = [&](States want, const char *step) {
        const States got = now();
        EXPECT_EQ(got.absolute, want.absolute) << step;
        EXPECT_EQ(got.relative, want.relative) << step;
        EXPECT_EQ(got.pause, want.pause) << step;
    };
    g_bOffline = 0;
    g_bMonitorPaused = 0;
    g_bScrollPauseEnabled = 0;
    CScrollist view;
    expect({0, 0, 1}, "opened live");
    view.OnPause();
    expect({1, 1, 1}, "paused");
    view.OnPause();
    expect({0, 0, 1}, "resumed");
    g_bOffline = 1;
    view.StopMonitoring();
    expect({1, 1, 0}, "stopped");
    g_bOffline = 0;
    view.StartMonitoring(true);
    expect({0, 0, 1}, "started");
    g_bOffline = 1;
    g_bMonitorPaused = 0;
}

TEST_F(ScrollistTest, SaveWritesTheWholeReceiveStoreEvenWhenTheCommentIsCancelled)
{
    StoreNode s(50);
    Fill(s, 3);
    g_nStoreStopIndex = 3;
    QTemporaryDir dir;
    const QString bin = dir.filePath("scroll.BIN");
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(bin);
    int asked = 0;
    SetBufferCommentAsker([&](QString *c) {
        ++asked;
        *c = "ignored";
        return false;
    });
    CScrollist view;
    g_bBufferUnsaved = 1;
    view.SaveBuffer();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(QFileInfo(bin).size(), 304 + 3 * 88);
    EXPECT_EQ(g_bBufferUnsaved, 0u);
    EXPECT_EQ(TheApp().m_strLastFolder, dir.path());
    for (const FileRequest &req : chooser.Requests())
        EXPECT_EQ(req.strTitle, "Save Buffer");

    // Cancel in the file dialog writes nothing and keeps the unsaved flag.
    QFile::remove(bin);
    g_bBufferUnsaved = 1;
    chooser.AnswerAlways(QString());
    view.SaveBuffer();
    EXPECT_FALSE(QFileInfo::exists(bin));
    EXPECT_EQ(g_bBufferUnsaved, 1u);
}

// A long Save shows the wait dialog while it writes and keeps the event loop running; a Save that fails is told,
// leaves the earlier file and the capture unsaved.
TEST_F(ScrollistTest, ALongSaveShowsItsProgressAndAFailedOneKeepsTheCaptureUnsaved)
{
    StoreNode s(50000);
    Fill(s, 40000);
    g_nStoreStopIndex = 40000;
    QTemporaryDir dir;
    const QString bin = dir.filePath("scroll.bin");
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(bin);
    SetBufferCommentAsker([](QString *) { return false; });
    CScrollist view;
    bool shownDuring = false;
    QMetaObject::invokeMethod(
        qApp, [&] { shownDuring = WaitDialog().isVisible(); }, Qt::QueuedConnection);
    g_bBufferUnsaved = 1;
    view.SaveBuffer();
    EXPECT_TRUE(shownDuring);
    EXPECT_FALSE(WaitDialog().isVisible());
    EXPECT_EQ(QFileInfo(bin).size(), 304 + 40000 * 88);
    EXPECT_EQ(g_bBufferUnsaved, 0u);

    QFile earlier(bin);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    earlier.write("earlier");
    earlier.close();
    g_bBufferUnsaved = 1;
    testing_support::Messages().Clear();
    {
        testing_support::FileSizeLimit cut(1000000);
        view.SaveBuffer();
    }
    EXPECT_FALSE(WaitDialog().isVisible());
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{platform::ResString(64961).arg(bin)});
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_EQ(g_bBufferUnsaved, 1u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("scroll.bin")});
}

TEST_F(ScrollistTest, FoundRecordAndGridLines)
{
    StoreNode s(50);
    Fill(s, 6);
    g_nStoreStopIndex = 6;
    CScrollist view;
    view.ShowFoundRecord(4);
    const QModelIndexList sel = view.PausedList()->selectionModel()->selectedRows();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(Cell(view, sel.first().row(), frame_row::kColLine), "5");
    EXPECT_FALSE(view.PausedList()->showGrid());
    view.OnEnableLines();
    EXPECT_EQ(TheApp().m_bScrollGridLines, 1u);
    EXPECT_TRUE(view.PausedList()->showGrid());
    view.OnEnableLines();
    EXPECT_EQ(TheApp().m_bScrollGridLines, 0u);
}

} // namespace

namespace {

// The scrolling monitor below a signal monitor with its rows and a signal graph in the main window's area, the
// graph the current frame: a start of monitoring, a stop and the pause key given elsewhere leave the graph current
// and both windows above the scrolling monitor, shown with their rows (a frame one of whose widgets takes the focus
// is raised). With its own frame current, the scrolling monitor's list takes the focus at a start as before.
class ScrollistFramesTest : public ScrollistTest {};

TEST_F(ScrollistFramesTest, AStartOrStopLeavesTheWindowsAboveTheScrollingMonitorOnTop)
{
    StoreNode s(50);
    Fill(s, 5);
    g_astrSignalMonitorCells = {QStringLiteral("RPM<>ENG"), QStringLiteral("1"), QStringLiteral("CAN - STD"),
                                QStringLiteral("6"),        QStringLiteral("0"), QStringLiteral("Door<>BODY"),
                                QStringLiteral("2"),        QStringLiteral("CAN - EXT"), QStringLiteral("0"),
                                QStringLiteral("1")};
    g_nSignalMonitorRows = 2;
    g_bViewOpenedByCommand = 0; // opened by the configuration's load: the rows the file named
    g_bOffline = 1;
    QWidget window;
    QApplication::setActiveWindow(&window);
    auto *area = new QMdiArea(&window);
    window.resize(800, 600);
    area->resize(800, 600);
    window.show();
    auto *scroll = new CScrollist;
    QMdiSubWindow *scrollFrame = area->addSubWindow(scroll);
    scrollFrame->setGeometry(0, 0, 500, 300);
    scrollFrame->show();
    auto *signalView = new CSignalView;
    QMdiSubWindow *signalFrame = area->addSubWindow(signalView);
    signalFrame->setGeometry(0, 150, 500, 300);
    signalFrame->show();
    auto *graph = new QWidget;
    QMdiSubWindow *graphFrame = area->addSubWindow(graph);
    graphFrame->setGeometry(20, 20, 300, 200);
    graphFrame->show();
    area->setActiveSubWindow(graphFrame);
    QCoreApplication::processEvents();
    ASSERT_EQ(area->currentSubWindow(), graphFrame);
    ASSERT_EQ(signalView->RowCount(), 2);

    const auto order = [area] { return area->subWindowList(QMdiArea::StackingOrder); };
    const QList<QMdiSubWindow *> before = order();
    ASSERT_EQ(before.first(), scrollFrame);
    const struct {
        const char *step;
        std::function<void()> run;
    } steps[] = {{"online start", [&] { g_bOffline = 0; scroll->StartMonitoring(true); }},
                 {"pause key", [&] { scroll->OnPause(); }},
                 {"resume", [&] { scroll->OnPause(); }},
                 {"stop", [&] { g_bOffline = 1; scroll->StopMonitoring(); }}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        step.run();
        QCoreApplication::processEvents();
        EXPECT_EQ(area->currentSubWindow(), graphFrame);
        EXPECT_EQ(order(), before);
        EXPECT_TRUE(signalFrame->isVisible());
        EXPECT_TRUE(graphFrame->isVisible());
        EXPECT_EQ(signalView->List()->model()->rowCount(), 2);
        EXPECT_FALSE(signalView->List()->visibleRegion().isEmpty());
    }

    // The scrolling monitor's frame current: a start gives its live list the focus.
    area->setActiveSubWindow(scrollFrame);
    signalView->List()->setFocus();
    QCoreApplication::processEvents();
    area->setActiveSubWindow(scrollFrame);
    g_bOffline = 0;
    scroll->StartMonitoring(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), scroll->LiveList());
    EXPECT_EQ(area->currentSubWindow(), scrollFrame);
    g_bOffline = 1;
    g_bMonitorPaused = 0;
    g_astrSignalMonitorCells.clear();
    g_nSignalMonitorRows = 0;
}

} // namespace
