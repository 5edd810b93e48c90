// The offline buffer view: which records it shows and how they are numbered (plain and wrapped stores, while
// monitoring runs), the time mode, key T, Save and Open through the file chooser, Map Channels, Find Frame's
// found record, and what the view leaves behind when it closes.
#include "ScriptedFileChooser.h"
#include "ViewsTestSupport.h"

#include "FileSizeLimit.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/controls/ColumnWidthRules.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "monitor/FrameRowText.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/TavorlinView.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/TimerHost.h"
#include "transmit/ui/Wait.h"

#include "app/DeviceAndChannelState.h"
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <memory>

using namespace mviews_test;

namespace {

constexpr uint32_t kCanStd = 0x000;
constexpr uint32_t kTriggerRx = 0x008;

QString Cell(CTavorlinView &v, int row, int col)
{
    return v.Model()->index(row, col).data().toString();
}

class OfflineViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bOffline = 1;
        g_bCaptureReady = 1;
        g_bMonitoringStopped = 1;
        g_dwFirstFrameTime = 0;
    }
    void TearDown() override { SetFileChooser(nullptr); }

    // count records in slots 0.., time stamps 100 * (slot + 1), identifiers 0x100 + slot.
    void Fill(StoreNode &s, uint32_t count, uint32_t flags = kCanStd, uint32_t channel = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
            PutRecord(s.A(), i, 100 * (i + 1), 0x100 + i, flags, {uint8_t(i), 2}, channel);
        s.A().SetWriteIndex(count % s.A().GetCapacity());
    }
};

TEST_F(OfflineViewTest, ShowsEveryStoredRecordNumberedFromOneAndRegistersItself)
{
    StoreNode s(100);
    Fill(s, 5);
    s.A().SetReadIndex(5); // read through once: the capture is still shown
    auto view = std::make_unique<CTavorlinView>();
    EXPECT_EQ(CViewMgr::GetInstance()->m_pOfflineView, view.get());
    EXPECT_EQ(CViewMgr::GetInstance()->m_bOfflineViewOpen, 1u);
    ASSERT_EQ(view->Model()->rowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(Cell(*view, r, frame_row::kColLine), QString::number(r + 1));
        EXPECT_EQ(Cell(*view, r, frame_row::kColFrameId), QString::asprintf("%03X", 0x100 + r));
    }
    EXPECT_TRUE(view->FindButton()->isEnabled());
    EXPECT_FALSE(view->MapButton()->isEnabled());
    EXPECT_TRUE(platform::TimerHost::Main().IsTimerActive(CTavorlinView::kFirstPageTimer));

    // The one-shot timer shows the store as it is then, and runs once.
    PutRecord(s.A(), 5, 600, 0x105, kCanStd, {5});
    s.A().SetWriteIndex(6);
    platform::TimerHost::Main().Fire(CTavorlinView::kFirstPageTimer);
    EXPECT_EQ(view->Model()->rowCount(), 6);
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(CTavorlinView::kFirstPageTimer));

    // The data column's given 120 pixels, scaled by the list's font, and at least eight data bytes wide.
    const int dataWidth = std::max(framework::ScaleGivenWidth(120, framework::ListBaseUnitX(view->List())),
                                   framework::CellTextWidth(view->List(), framework::EightDataBytesSample()));
    view.reset();
    EXPECT_EQ(CViewMgr::GetInstance()->m_pOfflineView, nullptr);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bOfflineViewOpen, 0u);
    EXPECT_EQ(g_bOfflineViewClosed, 1u);
    EXPECT_EQ(g_anOfflineColumnWidths[frame_row::kColData], dataWidth);
    EXPECT_EQ(g_anOfflineColumnWidths[frame_row::kColColor], 0);
}

TEST_F(OfflineViewTest, WrappedStoreRunsFromTheOldestRecord)
{
    StoreNode s(10);
    Fill(s, 10);
    s.A().SetWriteIndex(4);
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped = 1;
    // The stop left its write index; opening the view keeps it (a stop that sorted the store left 0 instead).
    g_nStoreStopIndex = 4;
    CTavorlinView view;
    EXPECT_EQ(g_nStoreStopIndex, 4u);
    ASSERT_EQ(view.Model()->rowCount(), 10);
    EXPECT_EQ(Cell(view, 0, frame_row::kColLine), "1");
    EXPECT_EQ(Cell(view, 0, frame_row::kColFrameId), "104"); // store index K = 4 is the oldest
    EXPECT_EQ(Cell(view, 5, frame_row::kColFrameId), "109");
    EXPECT_EQ(Cell(view, 6, frame_row::kColFrameId), "100"); // store index 0 is line C - K + 1 = 7
    EXPECT_EQ(Cell(view, 6, frame_row::kColLine), "7");
    EXPECT_EQ(Cell(view, 9, frame_row::kColFrameId), "103");
}

// The listed records tell whether message frames are shown (read by Map Channels after a file load): input
// records alone are none, a CAN, J1850 or LIN frame is.
TEST_F(OfflineViewTest, OnlyMessageFramesMarkMessageFramesShown)
{
    StoreNode s(10);
    Fill(s, 3, 0x300); // input card records
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_bMessageFramesShown = 0;
    {
        CTavorlinView view;
        ASSERT_EQ(view.Model()->rowCount(), 3);
        EXPECT_EQ(g->m_bMessageFramesShown, 0u);
    }
    for (uint32_t flags : {0x000u, 0x100u, 0x200u}) {
        PutRecord(s.A(), 2, 300, 0x7, flags, {1});
        g->m_bMessageFramesShown = 0;
        CTavorlinView view;
        EXPECT_EQ(g->m_bMessageFramesShown, 1u) << flags;
    }
    g->m_bMessageFramesShown = 0;
}

TEST_F(OfflineViewTest, NoRowsWhileMonitoringRunsOrWithoutCapture)
{
    struct Case {
        uint32_t offline, captureReady, stopped, written;
        int rows;
    } cases[] = {
        {1, 1, 1, 3, 3}, // a stopped capture
        {0, 0, 0, 3, 0}, // monitoring runs
        {1, 0, 1, 3, 0}, // offline without a capture
        {1, 1, 1, 0, 0}, // nothing stored
    };
    for (const Case &c : cases) {
        StoreNode s(50);
        Fill(s, c.written);
        g_bOffline = c.offline;
        g_bCaptureReady = c.captureReady;
        g_bMonitoringStopped = c.stopped;
        CTavorlinView view;
        EXPECT_EQ(view.Model()->rowCount(), c.rows) << c.offline << c.captureReady << c.stopped << c.written;
    }
    CTavorlinView noStore;
    EXPECT_EQ(noStore.Model()->rowCount(), 0);
    EXPECT_FALSE(noStore.FindButton()->isEnabled());
}

TEST_F(OfflineViewTest, TimeModeSwitchKeepsTheRowsAndIsKeptAfterClosing)
{
    StoreNode s(20);
    Fill(s, 3);
    {
        CTavorlinView view;
        EXPECT_TRUE(view.AbsoluteButton()->isChecked());
        EXPECT_EQ(Cell(view, 1, frame_row::kColTime), frame_row::TickTimeText(200));
        view.OnRelative();
        EXPECT_TRUE(view.RelativeButton()->isChecked());
        ASSERT_EQ(view.Model()->rowCount(), 3);
        EXPECT_EQ(Cell(view, 1, frame_row::kColTime), frame_row::TickTimeText(100)); // 200 - 100
        EXPECT_EQ(Cell(view, 1, frame_row::kColLine), "2");
    }
    EXPECT_EQ(g_bOfflineAbsoluteTime, 0u);
    CTavorlinView again;
    EXPECT_EQ(again.m_bAbsoluteTime, 0u);
    EXPECT_TRUE(again.RelativeButton()->isChecked());
}

TEST_F(OfflineViewTest, KeyTSelectsTheFirstTriggerFrameElseTheLastRowInView)
{
    StoreNode s(20);
    Fill(s, 6);
    PutRecord(s.A(), 2, 300, 0x102, kTriggerRx, {1});
    PutRecord(s.A(), 4, 500, 0x104, kTriggerRx, {1});
    CTavorlinView view;
    view.resize(900, 600);
    view.show();
    QTest::keyClick(view.List(), Qt::Key_T);
    QModelIndexList sel = view.List()->selectionModel()->selectedRows();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(sel.first().row(), 2);

    PutRecord(s.A(), 2, 300, 0x102, kCanStd, {1});
    PutRecord(s.A(), 4, 500, 0x104, kCanStd, {1});
    view.ShowFirstPage();
    view.SelectTriggerFrame();
    sel = view.List()->selectionModel()->selectedRows();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(sel.first().row(), 5);
}

// Each of the four trigger words is a trigger frame for key T; "Rx TF-KT" is none.
TEST_F(OfflineViewTest, KeyTKnowsEachTriggerWordAndNoOther)
{
    struct Case {
        uint32_t flags;
        const char *word;
        int selected;
    } cases[] = {
        {0x0C, "Rx TF HVRx", 3},
        {0x08, "Rx TF", 3},
        {0x0E, "Tx TF HVTx", 3},
        {0x0A, "Tx TF", 3},
        {0x18, "Rx TF-KT", 5},
    };
    StoreNode s(20);
    Fill(s, 6);
    CTavorlinView view;
    view.resize(900, 600);
    view.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        PutRecord(s.A(), 3, 400, 0x103, c.flags, {1});
        view.ShowFirstPage();
        ASSERT_EQ(Cell(view, 3, frame_row::kColDirection), c.word);
        view.SelectTriggerFrame();
        const QModelIndexList sel = view.List()->selectionModel()->selectedRows();
        ASSERT_EQ(sel.size(), 1);
        EXPECT_EQ(sel.first().row(), c.selected);
    }
}

TEST_F(OfflineViewTest, NavigationKeysMarkTheViewNavigated)
{
    StoreNode s(20);
    Fill(s, 6);
    CTavorlinView view;
    view.show();
    view.m_bDetailsShown = 1;
    QTest::keyClick(view.List(), Qt::Key_Up);
    EXPECT_EQ(view.m_bNavigated, 1u);
    EXPECT_EQ(view.m_bDetailsShown, 0u);
    EXPECT_EQ(view.m_bSelectedByKeyUp, 1u);
    EXPECT_EQ(view.m_bListKeyDown, 1u);
    QTest::keyClick(view.List(), Qt::Key_End);
    EXPECT_EQ(view.m_bSelectedByKeyUp, 0u);
}

// The view's long Save shows the wait dialog while it writes; a Save that fails leaves the earlier file, keeps the
// capture unsaved and the file it came from named.
TEST_F(OfflineViewTest, ALongSaveShowsItsProgressAndAFailedOneKeepsTheCaptureUnsaved)
{
    StoreNode s(50000);
    Fill(s, 40000);
    QTemporaryDir dir;
    const QString bin = dir.filePath("cap.bin");
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(bin);
    CTavorlinView view;
    bool shownDuring = false;
    QMetaObject::invokeMethod(
        qApp, [&] { shownDuring = WaitDialog().isVisible(); }, Qt::QueuedConnection);
    g_bBufferUnsaved = 1;
    view.OnSave();
    EXPECT_TRUE(shownDuring);
    EXPECT_FALSE(WaitDialog().isVisible());
    EXPECT_EQ(QFileInfo(bin).size(), 304 + 40000 * 88);
    EXPECT_EQ(g_bBufferUnsaved, 0u);
    EXPECT_EQ(TheApp().m_strBufferFilePath, bin);

    const QString other = dir.filePath("other.bin");
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    chooser.AnswerAlways(other);
    g_bBufferUnsaved = 1;
    testing_support::Messages().Clear();
    {
        testing_support::FileSizeLimit cut(1000000);
        view.OnSave();
    }
    EXPECT_FALSE(WaitDialog().isVisible());
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier"));
    EXPECT_EQ(g_bBufferUnsaved, 1u);
    EXPECT_EQ(TheApp().m_strBufferFilePath, bin);
    EXPECT_EQ(TheApp().m_strDataFilePath, bin);
}

TEST_F(OfflineViewTest, SaveChoosesTheFormatByExtensionAndCancelKeepsOnlyTheFileName)
{
    StoreNode s(20);
    Fill(s, 3);
    QTemporaryDir dir;
    const QString bin = dir.filePath("cap.bin");
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(bin);
    CTavorlinView view;
    g_bBufferUnsaved = 1;
    view.OnSave();
    const FileRequest seen = chooser.LastRequest();
    EXPECT_FALSE(seen.bOpen);
    EXPECT_EQ(seen.strTitle, "Save Buffer");
    EXPECT_EQ(seen.strDefaultExtension, "txt");
    EXPECT_EQ(QFileInfo(bin).size(), 304 + 3 * 88);
    EXPECT_EQ(g_bBufferUnsaved, 0u);
    EXPECT_EQ(TheApp().m_strBufferFilePath, bin);
    EXPECT_EQ(TheApp().m_strLastFolder, dir.path());

    const QString txt = dir.filePath("cap.Txt");
    chooser.AnswerAlways(txt);
    view.OnSave();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().startsWith(QByteArray(1, '\0')));

    chooser.AnswerAlways(QString()); // Cancel
    view.OnSave();
    EXPECT_EQ(g_bBufferUnsaved, 1u);
    EXPECT_EQ(TheApp().m_strBufferFilePath, "cap.Txt");
    EXPECT_EQ(TheApp().m_strLastFolder, "");
}

TEST_F(OfflineViewTest, OpenAsksOnceForAnUnsavedCaptureAndLoadsTheFile)
{
    StoreNode s(20);
    Fill(s, 3);
    QTemporaryDir dir;
    const QString bin = dir.filePath("cap.BIN");
    {
        CTavorlinView writer;
        testing_support::ScriptedFileChooser chooser;
        chooser.AnswerAlways(bin);
        writer.OnSave();
    }
    ASSERT_TRUE(QFileInfo::exists(bin));
    Fill(s, 1);
    CTavorlinView view;
    ASSERT_EQ(view.Model()->rowCount(), 1);
    g_bBufferUnsaved = 1;
    int asks = 0;
    FileRequest openReq;
    SetFileChooser([&](const FileRequest &req, FileAnswer *a) {
        if (!req.bOpen)
            return false; // the Save that Yes starts is cancelled
        openReq = req;
        ++asks;
        a->strPathName = bin;
        return true;
    });
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    view.OnOpen();
    EXPECT_EQ(testing_support::Messages().Ids().count(63294u), 1);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bRestartStoreAtStart, 1u);
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(openReq.strTitle, "Open");
    EXPECT_EQ(view.Model()->rowCount(), 3);
    EXPECT_EQ(g_bBufferUnsaved, 0u);
    EXPECT_EQ(TheApp().m_bBufferLoadedSinceStart, 1u);
    EXPECT_TRUE(view.FindButton()->isEnabled());
}

// Only Yes to the question about an unsaved capture restarts the store at the next Monitoring Start; the marks
// of the channels and protocols of the file loaded before are gone once Open ran, whatever it read.
TEST_F(OfflineViewTest, OpenRestartsTheStoreAtStartOnlyAfterYes)
{
    struct Case {
        int answer;
        uint32_t restart;
        int saveAsked;
    } cases[] = {
        {platform::AnswerYes, 1, 1},
        {platform::AnswerNo, 0, 0},
    };
    StoreNode s(20);
    Fill(s, 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        CTavorlinView view;
        view.m_abChannelProtocols[4][2] = 1;
        COzmGlobalsMgr::GetInstance()->m_bRestartStoreAtStart = 0;
        g_bBufferUnsaved = 1;
        testing_support::ScriptedFileChooser chooser; // every dialog cancelled
        testing_support::Messages().Clear();
        testing_support::Messages().QueueAnswer(c.answer);
        view.OnOpen();
        EXPECT_EQ(testing_support::Messages().Ids().count(63294u), 1);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bRestartStoreAtStart, c.restart);
        int saves = 0;
        for (const FileRequest &r : chooser.Requests())
            saves += r.bOpen ? 0 : 1;
        EXPECT_EQ(saves, c.saveAsked);
        EXPECT_EQ(view.m_abChannelProtocols[4][2], 0);
    }
}

// A file read into the store of an earlier capture is listed whatever that capture left behind: also when a
// Monitoring Start cleared the capture and went no further.
TEST_F(OfflineViewTest, AFileReadIntoAnExistingStoreIsListed)
{
    StoreNode s(20);
    Fill(s, 3);
    QTemporaryDir dir;
    const QString txt = dir.filePath("cap.txt");
    {
        CTavorlinView writer;
        testing_support::ScriptedFileChooser chooser;
        chooser.Answer(txt);
        writer.OnSave();
    }
    Fill(s, 1);
    g_bCaptureReady = 0;
    CTavorlinView view;
    ASSERT_EQ(view.Model()->rowCount(), 0);
    testing_support::ScriptedFileChooser chooser;
    chooser.Answer(txt);
    view.OnOpen();
    EXPECT_EQ(g_bCaptureReady, 1u);
    EXPECT_EQ(view.Model()->rowCount(), 3);
    EXPECT_TRUE(view.FindButton()->isEnabled());
}

// Save clears the cancelled-save mark; Open forgets the clicked line at once and keeps the folder of the file it
// read; Find Frame starts at the clicked line only while the click is kept.
TEST_F(OfflineViewTest, SaveOpenAndFindFrameKeepTheirMarks)
{
    StoreNode s(20);
    Fill(s, 2);
    QTemporaryDir dir;
    const QString txt = dir.filePath("marks.txt");
    CTavorlinView view;
    COzmGlobalsMgr::GetInstance()->m_bBufferSaveCancelled = 1;
    {
        testing_support::ScriptedFileChooser chooser;
        chooser.Answer(txt);
        view.OnSave();
    }
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bBufferSaveCancelled, 0u);

    g_strSelectedLineNo = QStringLiteral("12");
    g_bLineNoSelected = 1;
    EXPECT_EQ(view.FindFrameStartLine(), 12u);
    TheApp().m_strLastFolder = QStringLiteral("/elsewhere");
    {
        testing_support::ScriptedFileChooser chooser;
        chooser.Cancel();
        view.OnOpen();
    }
    EXPECT_EQ(g_bLineNoSelected, 0u);
    EXPECT_EQ(view.FindFrameStartLine(), 0u);
    EXPECT_EQ(TheApp().m_strLastFolder, QStringLiteral("/elsewhere"));
    {
        testing_support::ScriptedFileChooser chooser;
        chooser.Answer(txt);
        view.OnOpen();
    }
    EXPECT_EQ(TheApp().m_strLastFolder, dir.path());
    EXPECT_EQ(view.Model()->rowCount(), 2);
    g_strSelectedLineNo.clear();
    g_bLineNoSelected = 1;
    EXPECT_EQ(view.FindFrameStartLine(), 0u);
}

TEST_F(OfflineViewTest, MapChannelsMovesOnlyTheChosenChannelAndProtocol)
{
    StoreNode s(20);
    Fill(s, 4, kCanStd, 2);
    PutRecord(s.A(), 1, 200, 0x101, kCanStd, {1}, 3);
    PutRecord(s.A(), 2, 300, 0x101, 0x001, {1}, 2); // 29-bit: another protocol
    CTavorlinView view;
    view.m_abChannelProtocols[2][1] = 1;
    const uint8_t(*shown)[20] = nullptr;
    uint8_t shownCopy[20][20] = {};
    SetChannelMapperRunner([&](const uint8_t present[20][20], uint8_t mapping[20][20]) {
        std::memcpy(shownCopy, present, sizeof shownCopy);
        shown = shownCopy;
        mapping[2][1] = uint8_t(1 | (5 << 1));
        mapping[3][1] = 1; // chosen without a target channel: stays
        return true;
    });
    view.MapButton()->setEnabled(true);
    view.OnMapChannels();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown[2][1], 1);
    EXPECT_EQ(s.A().RecordAt(0)->nChannel, 5u);
    EXPECT_EQ(s.A().RecordAt(1)->nChannel, 3u);
    EXPECT_EQ(s.A().RecordAt(2)->nChannel, 2u);
    EXPECT_EQ(s.A().RecordAt(3)->nChannel, 5u);
    EXPECT_FALSE(view.MapButton()->isEnabled());

    // A cancelled mapper changes nothing.
    SetChannelMapperRunner([](const uint8_t[20][20], uint8_t mapping[20][20]) {
        mapping[5][1] = 1 | (7 << 1);
        return false;
    });
    view.OnMapChannels();
    EXPECT_EQ(s.A().RecordAt(0)->nChannel, 5u);
}

// A store filled to its last slot (write index 0 again) is mapped whole while it counts as full, else not at all.
TEST_F(OfflineViewTest, MapChannelsCoversAFullStoreWhoseWriteIndexTurnedToZero)
{
    struct Case {
        uint32_t full;
        uint32_t channel;
    } cases[] = {
        {1, 6},
        {0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.full);
        StoreNode s(3);
        Fill(s, 3, kCanStd, 4);
        ASSERT_EQ(s.A().GetWriteIndex(), 0u);
        COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferFull = c.full;
        CTavorlinView view;
        SetChannelMapperRunner([](const uint8_t[20][20], uint8_t mapping[20][20]) {
            mapping[4][1] = uint8_t(1 | (6 << 1));
            return true;
        });
        view.OnMapChannels();
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(s.A().RecordAt(i)->nChannel, c.channel) << i;
    }
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferFull = 0;
}

TEST_F(OfflineViewTest, FoundRecordIsSelected)
{
    StoreNode s(10);
    Fill(s, 10);
    s.A().SetWriteIndex(3);
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped = 1;
    CTavorlinView view;
    g_nStoreStopIndex = 3;
    view.ShowFirstPage();
    view.ShowFoundRecord(1);
    const QModelIndexList sel = view.List()->selectionModel()->selectedRows();
    ASSERT_EQ(sel.size(), 1);
    EXPECT_EQ(Cell(view, sel.first().row(), frame_row::kColFrameId), "101");
    EXPECT_EQ(Cell(view, sel.first().row(), frame_row::kColLine), "9");
}

} // namespace

namespace {

TEST(OfflineViewCloseTest, CloseButtonClosesTheFrameAndWithdrawsTheView)
{
    auto *frame = new QWidget;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    auto *view = new CTavorlinView(frame);
    QPointer<QWidget> watch(frame);
    frame->show();
    ASSERT_EQ(CViewMgr::GetInstance()->m_pOfflineView, view);
    view->OnCloseButton();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(CViewMgr::GetInstance()->m_pOfflineView, nullptr);
    EXPECT_EQ(g_bConfigModified, 1u);
}

} // namespace

// An empty view (nothing captured) shows the time mode it was left in, and once shown its keys go to the list.
TEST_F(OfflineViewTest, AnEmptyViewShowsItsTimeModeAndItsListHasTheFocus)
{
    for (uint32_t absolute : {0u, 1u}) {
        SCOPED_TRACE(absolute);
        g_bOfflineAbsoluteTime = absolute;
        CTavorlinView v;
        EXPECT_EQ(v.Model()->rowCount(), 0);
        EXPECT_EQ(v.AbsoluteButton()->isChecked(), absolute == 1);
        EXPECT_EQ(v.RelativeButton()->isChecked(), absolute == 0);
        v.show();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        EXPECT_EQ(QApplication::focusWidget(), v.List());
    }
    g_bOfflineAbsoluteTime = 0;
}

// Save clears the read-only mark of a regular file only: a FIFO chosen as the file keeps its mode, is not written
// and the capture stays unsaved.
TEST_F(OfflineViewTest, SaveLeavesTheModeOfAFifoAlone)
{
    StoreNode s(20);
    Fill(s, 2);
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0444), 0);
    const QFileDevice::Permissions before = QFile::permissions(fifo);
    ASSERT_FALSE(before & QFileDevice::WriteOwner);
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(fifo);
    CTavorlinView view;
    g_bBufferUnsaved = 1;
    view.OnSave();
    EXPECT_EQ(QFile::permissions(fifo), before);
    EXPECT_EQ(g_bBufferUnsaved, 1u);
}

// A file without write permission chosen for Save, by a user the system lets write it (the super-user here; an
// ordinary user is refused), is replaced by the capture and keeps its mode: nothing makes it writable.
TEST_F(OfflineViewTest, SaveOverAReadOnlyFileReplacesItAndKeepsItsMode)
{
    StoreNode s(20);
    Fill(s, 2);
    QTemporaryDir dir;
    const QString bin = dir.filePath("kept.bin");
    {
        QFile f(bin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    ASSERT_TRUE(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    testing_support::ScriptedFileChooser chooser;
    chooser.AnswerAlways(bin);
    CTavorlinView view;
    g_bBufferUnsaved = 1;
    view.OnSave();
    EXPECT_EQ(QFileInfo(bin).size(), 304 + 2 * 88);
    EXPECT_EQ(QFile::permissions(bin) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(g_bBufferUnsaved, 0u);
}

// A file opened in the view shows its own comment, whatever the comment of the capture before it was; a Save
// right after keeps that comment, and so does a switch of the time mode after a Save.
TEST_F(OfflineViewTest, AnOpenedFileShowsItsOwnCommentInBothFormats)
{
    for (const char *name : {"commented.bin", "commented.txt"}) {
        SCOPED_TRACE(name);
        StoreNode s(20);
        Fill(s, 2);
        QTemporaryDir dir;
        const QString path = dir.filePath(QLatin1String(name));
        {
            CTavorlinViewCore writer;
            ASSERT_TRUE(writer.WriteBufferFile(path, QFileInfo(path).suffix(), QStringLiteral("file comment"), 1));
        }
        TheApp().m_strBufferComment = QStringLiteral("older comment");
        CTavorlinView view;
        testing_support::ScriptedFileChooser chooser;
        chooser.Answer(path);
        view.OnOpen();
        ASSERT_EQ(view.Model()->rowCount(), 2);
        EXPECT_EQ(view.CommentEdit()->text(), QStringLiteral("file comment"));
        const QString again = dir.filePath(QStringLiteral("again.txt"));
        chooser.Answer(again);
        view.OnSave();
        QFile f(again);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        ASSERT_GT(lines.size(), 2);
        EXPECT_EQ(lines[1], "file comment\r");

        // A comment typed and saved in either format stays in the box when the time mode is switched.
        view.CommentEdit()->setText(QStringLiteral("typed words"));
        chooser.Answer(dir.filePath(QStringLiteral("typed.") + QFileInfo(path).suffix()));
        view.OnSave();
        view.OnRelative();
        EXPECT_EQ(view.CommentEdit()->text(), QStringLiteral("typed words"));
    }
}

// A log of another tool opened in the view leaves the comment box empty, also once the rows are refilled: the
// comment of the capture before it is not brought back.
TEST_F(OfflineViewTest, AForeignLogLeavesTheCommentEmptyAfterARefill)
{
    StoreNode s(20);
    Fill(s, 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Session:,1\r\n"
                "Physical Layer:,HS CAN\r\n"
                "No.,Delta [ms],Abs,ID,Type,Dir,DLC,D0,D1,Rx Error\r\n"
                "1,1.5,,100,STD,Rx,0\r\n"
                "2,2.5,,101,STD,Rx,0\r\n"
                "3,3.5,,102,STD,Rx,0\r\n");
    }
    TheApp().m_strBufferComment = QStringLiteral("older comment");
    CTavorlinView view;
    testing_support::ScriptedFileChooser chooser;
    chooser.Answer(path);
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    view.OnOpen();
    ASSERT_EQ(view.Model()->rowCount(), 3);
    EXPECT_EQ(view.CommentEdit()->text(), QString());
    view.OnRelative();
    EXPECT_EQ(view.CommentEdit()->text(), QString());
}
