// The monitoring timer procedures, the folder of a path, the transmit rows of a configuration archive, the About
// box's firmware line and the splash screen.
#include "AppTestSupport.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "monitoring/MonitoringTimers.h"
#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "device/FrameStoreNode.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagMonitoring.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/obd/ObdIdGroupList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/Archive.h"
#include "platform/ProgramGlobals.h"
#include "platform/TimerHost.h"
#include "shell/AboutDlg.h"
#include "shell/MainFrame.h"
#include "shell/SplashWnd.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include "transmit/TftFrameNode.h"

#include <cstring>

namespace {

using platform::TimerHost;

// The start guard is a one-shot timer: its procedure clears the busy flag and kills its own timer.
// Fire runs the procedure directly, so the test does not wait for the 500 ms.
TEST(MonitoringTimers, StartGuardEndsTheBusyState)
{
    g_bMonitoringStartBusy = 1;
    TimerHost::Main().SetTimer(TIMER_START_GUARD, 500, &CTavorlinAppCore::OnStartupGuardTimer);
    TimerHost::Main().Fire(TIMER_START_GUARD);
    EXPECT_EQ(g_bMonitoringStartBusy, 0u);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(TIMER_START_GUARD));
}

TEST(MonitoringTimers, BusLoadRequestsGoToEnabledChannelsOnce)
{
    RecordingDevice device;
    g_pVXDevice = &device;
    // Channel numbers are the bit index plus one: bits 1 and 6 ask for channels 2 and 7, which is
    // what the device must have recorded, in ascending order and without a repeat.
    TheApp().m_nChannelMask = (1u << 1) | (1u << 6);
    // Cleared first, so that the 1 expected below can only have been set by the timer procedure.
    TheApp().m_bResetBusStatistics = 0;
    TimerHost::Main().SetTimer(TIMER_BLM_REQUEST, 1000, &CTavorlinAppCore::OnBlmRequestTimer);
    TimerHost::Main().Fire(TIMER_BLM_REQUEST);
    TimerHost::Main().Fire(TIMER_BLM_REQUEST); // killed: no second round
    EXPECT_EQ(device.blmRequests, (std::vector<int32_t>{2, 7}));
    // The answers become the counters' zero points.
    EXPECT_EQ(TheApp().m_bResetBusStatistics, 1u);
    // The device is a local of this test; the global must not point to it once the test returns.
    g_pVXDevice = nullptr;
}

TEST(MonitoringTimers, BufferLevelText)
{
    // The text is index * 100 / capacity with one decimal, padded on the left to four characters
    // before the blank and percent sign. So 1625 of 65000 gives 2.5 and one leading blank, 8125
    // gives 12.5 with none, and a full buffer simply grows to five characters.
    struct Case {
        uint32_t index, capacity;
        const char *text;
    } cases[] = {{13000, 65000, "20.0 %"},
                 {1625, 65000, " 2.5 %"},
                 {65000, 65000, "100.0 %"},
                 {0, 65000, " 0.0 %"},
                 {8125, 65000, "12.5 %"}};
    for (const Case &c : cases)
        EXPECT_EQ(FormatBufferLevel(c.index, c.capacity), QLatin1String(c.text)) << c.index;
}

TEST(MonitoringTimers, BufferLevelShowsInTheStatusBarAndEndsOffline)
{
    // The frame has to exist before the timer fires, because the results are read back from its
    // status bar pane and its progress bar.
    CMainFrame frame;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_FrameBufferSettings.nCapacity = 1000;
    // A new node counts as an empty store: with the deciding flag off, the next test gets 0.0 %
    // from the same setup. The 100.0 % expected here therefore comes from the wrapped flag and not
    // from a fill index.
    auto *node = new CFrameStoreNode;
    store->m_FrameStoreList.SetHead(node);
    g_bScrollingViewOpen = 1;
    g_bBufferWrapped = 1;
    g_bOffline = 0;
    TimerHost::Main().SetTimer(TIMER_BUFFER_LEVEL, 5, &CTavorlinAppCore::OnBufferLevelTimer);
    TimerHost::Main().Fire(TIMER_BUFFER_LEVEL);
    EXPECT_EQ(frame.PaneText(6), QStringLiteral("100.0 %"));
    EXPECT_TRUE(frame.HasProgressBar());
    // The first tick has to bring up the text and the progress bar; the bar's position is checked
    // after a second tick. While online the timer keeps running from tick to tick.
    TimerHost::Main().Fire(TIMER_BUFFER_LEVEL);
    EXPECT_EQ(frame.ProgressPos(), 100);
    EXPECT_TRUE(TimerHost::Main().IsTimerActive(TIMER_BUFFER_LEVEL));
    // Going offline does not stop the timer by itself. The next tick notices the flag and kills
    // the timer.
    g_bOffline = 1;
    TimerHost::Main().Fire(TIMER_BUFFER_LEVEL);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(TIMER_BUFFER_LEVEL));
    // The node belongs to the test. It is taken out of the shared list before it is deleted, so
    // that the list never holds a dangling pointer.
    store->m_FrameStoreList.Clear();
    delete node;
}

// Which wrapped flag decides a full store: the scrolling monitor's while it is open, the data store's while it is
// closed.
TEST(MonitoringTimers, TheWrappedFlagOfTheOpenOrClosedScrollingMonitor)
{
    CMainFrame frame;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_FrameBufferSettings.nCapacity = 1000;
    auto *node = new CFrameStoreNode;
    store->m_FrameStoreList.SetHead(node);
    // The two wrapped flags differ in each row, so reading the wrong one turns the expected text
    // round: with the monitor open, {1, 0} must give 0.0 % although the store's own flag says
    // full.
    struct Case {
        uint32_t scrollingOpen, viewWrapped, storeWrapped;
        const char *text;
    } cases[] = {
        {1, 1, 0, "100.0 %"},
        {1, 0, 1, " 0.0 %"},
        {0, 1, 0, " 0.0 %"},
        {0, 0, 1, "100.0 %"},
    };
    g_bOffline = 0;
    for (const Case &c : cases) {
        g_bScrollingViewOpen = c.scrollingOpen;
        g_bBufferWrapped = c.viewWrapped;
        store->m_FrameBufferSettings.bBufferWrapped = c.storeWrapped;
        TimerHost::Main().SetTimer(TIMER_BUFFER_LEVEL, 5, &CTavorlinAppCore::OnBufferLevelTimer);
        TimerHost::Main().Fire(TIMER_BUFFER_LEVEL);
        EXPECT_EQ(frame.PaneText(6), QString::fromLatin1(c.text)) << c.scrollingOpen << c.viewWrapped << c.storeWrapped;
    }
    // An online tick leaves the timer active, so it is killed here by hand. The flags and the
    // store's settings are globals shared with other tests and are put back as well.
    TimerHost::Main().KillTimer(TIMER_BUFFER_LEVEL);
    g_bOffline = 1;
    g_bScrollingViewOpen = g_bBufferWrapped = 0;
    store->m_FrameBufferSettings.bBufferWrapped = 0;
    store->m_FrameStoreList.Clear();
    delete node;
}

// Fixture with three armed triggers, T1 to T3, on timers 135 to 137. All three timers share one
// procedure, which has to find its record by timer id. The tests fire the timers in a chosen order
// and look at what the recording device was told.
class TriggerTimers : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pVXDevice = &device;
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        store->m_TriggerSettings.nConfiguredTriggerCount = 3;
        for (uint32_t i = 0; i < 3; ++i) {
            TriggerRecord &r = store->m_aTriggers[i];
            r.TriggerType = 2;
            r.TriggerOccurred = 0;
            // This id ties a timer to its record: timer 136 belongs to index 1, which is named T2
            // because the names count from one. It must match the id given to SetTimer below.
            r.FrameCondition.TimeOutTimerId = 135 + i;
            std::snprintf(r.TriggerName, sizeof r.TriggerName, "T%u", i + 1);
            TimerHost::Main().SetTimer(135 + i, 100, &CTavorlinAppCore::OnTriggerOccurredTimer);
        }
    }
    // The device is a member and dies with the fixture, so the global pointer to it is dropped
    // first.
    void TearDown() override { g_pVXDevice = nullptr; }

    RecordingDevice device;
};

TEST_F(TriggerTimers, StrictOrderReportsAfterTheLast)
{
    // Sequence 0 means that the triggers count only in their configured order. A trigger that
    // comes too early is ignored without being marked, and it can still occur later, as timer 136
    // does here on its second firing.
    COzmGlobalsMgr::GetInstance()->m_TriggerSettings.nTriggerSequence = 0;
    TimerHost::Main().Fire(136); // the second before the first: nothing
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_aTriggers[1].TriggerOccurred, 0u);
    TimerHost::Main().Fire(135);
    TimerHost::Main().Fire(136);
    EXPECT_TRUE(device.triggerReports.isEmpty());
    TimerHost::Main().Fire(137);
    // The finished sequence gives a single report with an empty name, since it stands for all
    // three triggers and not for one of them. The information line does name the last one.
    EXPECT_EQ(device.triggerReports, QStringList{QString()});
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(135));
    EXPECT_EQ(TheApp().m_pInfoLineTail->strText, QStringLiteral("T3 occured"));
}

TEST_F(TriggerTimers, AnyTriggerReportsEachAtOnce)
{
    // Sequence 2 drops the order: each trigger is reported by its own name as soon as it fires.
    // The reports stand in firing order, T2 before T1, and the information line is worded
    // differently from the strict mode.
    COzmGlobalsMgr::GetInstance()->m_TriggerSettings.nTriggerSequence = 2;
    TimerHost::Main().Fire(136);
    EXPECT_EQ(device.triggerReports, QStringList{QStringLiteral("T2")});
    EXPECT_EQ(TheApp().m_pInfoLineTail->strText, QStringLiteral("Trigger \"T2\" occurred"));
    TimerHost::Main().Fire(135);
    EXPECT_EQ(device.triggerReports, (QStringList{QStringLiteral("T2"), QStringLiteral("T1")}));
}

TEST(FolderOfPath, CutsBeforeTheLastBackslash)
{
    // The last backslash goes together with the file name, so a file in the root gives "C:"
    // without a backslash. A trailing backslash counts as the last one and only it is removed; a
    // path with no backslash gives an empty folder.
    struct Case {
        const char *path, *folder;
    } cases[] = {{"C:\\Data\\cfg\\run.xml", "C:\\Data\\cfg"},
                 {"C:\\run.xml", "C:"},
                 {"run.xml", ""},
                 {"C:\\Data\\", "C:\\Data"},
                 {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(CTavorlinAppCore::GetFolderOfPath(QLatin1String(c.path)), QLatin1String(c.folder)) << c.path;
}

// ---- Transmit rows of a configuration archive

QByteArray Block15(int count, int rows, const QString &data = QStringLiteral("  01 02  "))
{
    // Builds a block in the newer layout: version text, row count, then fifteen texts a row,
    // numbers included. The count and the rows really written are separate arguments, so that a
    // header can promise more than follows. The default data has blanks on both sides to show that
    // the reader trims them.
    platform::ArchiveWriter w;
    w.WriteString(QStringLiteral("ver3.01"));
    w.WriteI32(count);
    for (int r = 0; r < rows; ++r) {
        w.WriteString(QStringLiteral("%1").arg(r + 1)); // first column
        w.WriteString(QStringLiteral("%1").arg(r + 1));
        for (const char *t : {"7E0", "hdr", "CAN - STD", "ACR"})
            w.WriteString(QString::fromLatin1(t));
        w.WriteString(data);
        // In order: channel, hot key, type, interval, flags, data count, edited mark and associate
        // value. The eight texts all differ, so two swapped columns would show up in the field
        // checks.
        for (const char *t : {"3", "F1", "Periodic", "100", "4", "2", "1", "0"})
            w.WriteString(QString::fromLatin1(t));
    }
    return w.Data();
}

// The transmit list belongs to the application, which frees it at its end; each test frees its own.
class TransmitRows : public ::testing::Test {
protected:
    void TearDown() override { TheApp().FreeOwnedLists(); }
};

// Counts the rows of the transmit list. The list ends in a spare node that is not a row, so the
// last node is left out: two rows are three nodes. An empty list and one holding only its spare
// both give 0; the node handed back through last tells them apart, being null only for the empty
// list.
int ListRows(TftFrameNode **last = nullptr)
{
    int n = 0;
    TftFrameNode *node = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    while (node != nullptr && node->pNext != nullptr) {
        ++n;
        node = node->pNext;
    }
    if (last)
        *last = node;
    return n;
}

TEST_F(TransmitRows, FifteenTextForm)
{
    EXPECT_TRUE(TheApp().ReadTftRows(Block15(2, 2)));
    TftFrameNode *spare = nullptr;
    EXPECT_EQ(ListRows(&spare), 2);
    ASSERT_NE(spare, nullptr);
    EXPECT_TRUE(spare->strFrameId.isEmpty());
    const TftFrameNode *first = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    EXPECT_EQ(first->nLineNo, 1);
    EXPECT_EQ(first->strFrameId, QStringLiteral("7E0"));
    EXPECT_EQ(first->strHeaderDetails, QStringLiteral("hdr"));
    EXPECT_EQ(first->strData, QStringLiteral("01 02"));
    EXPECT_EQ(first->nChannel, 3);
    EXPECT_EQ(first->strType, QStringLiteral("Periodic"));
    EXPECT_EQ(first->nIntervalMs, 100);
    EXPECT_EQ(first->nDataCount, 2);
    EXPECT_EQ(first->nEditedManually, 1);
    // No text of the block carries a scheduler id. The reader sets -1 itself, and the scheduler
    // starts inactive.
    EXPECT_EQ(first->nSchedulerId, -1);
    EXPECT_EQ(first->strProtocol, QStringLiteral("CAN - STD"));
    EXPECT_EQ(first->strAcronym, QStringLiteral("ACR"));
    EXPECT_EQ(first->strHotKey, QStringLiteral("F1"));
    EXPECT_EQ(first->nFlags, 4);
    EXPECT_EQ(first->nAssociate, 0);
    EXPECT_EQ(first->bSchedulerActive, 0);
    EXPECT_EQ(first->pNext->nLineNo, 2);
    // Four hundred rows are the most a block may hold, and are read.
    EXPECT_TRUE(TheApp().ReadTftRows(Block15(400, 400)));
    // This read follows one of two rows without any clearing between them. 400 and not 402 shows
    // that a read replaces the list instead of adding to it.
    EXPECT_EQ(ListRows(), 400);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(TransmitRows, MoreThanFourHundredIsRefused)
{
    // The header says 401 but no row follows. The limit named in the message shows that the count
    // itself was refused, not that the data ran out.
    EXPECT_FALSE(TheApp().ReadTftRows(Block15(401, 0)));
    EXPECT_EQ(ListRows(), 0);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("400")));
    // A count of zero is a valid block: it reads successfully, leaves no rows and adds no message,
    // so the total stays at 1.
    EXPECT_TRUE(TheApp().ReadTftRows(Block15(0, 0)));
    EXPECT_EQ(ListRows(), 0);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

TEST_F(TransmitRows, ElevenTextForm)
{
    platform::ArchiveWriter w;
    w.WriteString(QStringLiteral("ver2.1.1"));
    w.WriteI32(1);
    // This layout has no header, protocol or hot key columns in the places the newer one has them.
    // It starts with line number, identifier, acronym and data, then the channel; the version text
    // above decides which layout is used.
    for (const char *t : {"5", "18FEF100", "EEC1", " AA ", "2", "", "One Shot", "0", "0", "1", "x"})
        w.WriteString(QString::fromLatin1(t));
    EXPECT_TRUE(TheApp().ReadTftRows(w.Data()));
    ASSERT_EQ(ListRows(), 1);
    const TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    EXPECT_EQ(n->nLineNo, 5);
    EXPECT_EQ(n->strAcronym, QStringLiteral("EEC1"));
    EXPECT_EQ(n->strData, QStringLiteral("AA"));
    EXPECT_TRUE(n->strHeaderDetails.isEmpty());
    // Old rows get their protocol by identifier length and no scheduler.
    EXPECT_EQ(n->strProtocol, QStringLiteral("CAN - EXT"));
    EXPECT_EQ(n->nChannel, 2);
    EXPECT_EQ(n->nSchedulerId, -1);

    // The older form holds 400 rows at most as well: 400 are read, 401 refused with the message.
    struct Case {
        // All rows are written even for 401, so the refusal cannot come from missing data. The 401
        // case runs right after the 400 one, and its 0 rows show that a refused block does not
        // leave the previous list in place.
        int count;
        bool read;
        int rows;
    } cases[] = {{400, true, 400}, {401, false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        testing_support::Messages().Clear();
        platform::ArchiveWriter b;
        b.WriteString(QStringLiteral("ver2.1.1"));
        b.WriteI32(c.count);
        for (int r = 0; r < c.count; ++r)
            for (const char *t : {"5", "18FEF100", "EEC1", " AA ", "2", "", "One Shot", "0", "0", "1", "x"})
                b.WriteString(QString::fromLatin1(t));
        EXPECT_EQ(TheApp().ReadTftRows(b.Data()), c.read);
        EXPECT_EQ(ListRows(), c.rows);
        EXPECT_EQ(testing_support::Messages().Count(), c.read ? 0 : 1);
    }
}

TEST_F(TransmitRows, AVersionLessFileIsReadAsOne)
{
    platform::ArchiveWriter w;
    w.WriteI32(1); // the count comes first, no version text
    // The same eleven columns as in the older form, but the channel stands as a name: "MS CAN"
    // must become channel 2. The three-digit identifier gives the standard protocol, where the
    // eight digits of 18FEF100 gave the extended one.
    for (const char *t : {"1", "123", "ACR", "01", "MS CAN", "", "One Shot", "0", "0", "1", "0"})
        w.WriteString(QString::fromLatin1(t));
    EXPECT_TRUE(TheApp().ReadTftRows(w.Data()));
    ASSERT_EQ(ListRows(), 1);
    const TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    EXPECT_EQ(n->strFrameId, QStringLiteral("123"));
    EXPECT_EQ(n->strProtocol, QStringLiteral("CAN - STD"));
    EXPECT_EQ(n->nChannel, 2);
    EXPECT_EQ(n->nSchedulerId, -1);
}

TEST_F(TransmitRows, ATruncatedBlockIsReportedAndLeavesAListEndingInItsSpare)
{
    QByteArray block = Block15(3, 3);
    // The header still promises three rows while the end of the last one is missing, so the reader
    // runs out of data in the middle of a row.
    block.chop(5);
    EXPECT_FALSE(TheApp().ReadTftRows(block, QStringLiteral("cut.tft")));
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    TftFrameNode *last = nullptr;
    // The number of rows kept is deliberately left unchecked; only the closing node matters,
    // because code walking the list relies on it.
    ListRows(&last);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->pNext, nullptr);
}

TEST(AboutBox, FirmwareLine)
{
    // The line is put together as fourth text, blank, third text, underscore, first text: V2, R1
    // and 1234 give "V2 R1_1234". Empty parts keep their separators, which is why the last case
    // shows an extra blank before "_1234".
    struct Case {
        const char *texts[4];
        const char *line;
    } cases[] = {
        {{"", "", "", ""}, "Firmware Version     :  Not Found"},
        // Only the first text decides whether a version was reported.
        {{"", "B7", "R1", "V2"}, "Firmware Version     :  Not Found"},
        // The second text is not part of the line.
        {{"1234", "B7", "R1", "V2"}, "Firmware Version     :  V2 R1_1234"},
        {{"1234", "", "", ""}, "Firmware Version     :   _1234"},
    };
    for (const Case &c : cases) {
        QString texts[4];
        for (int i = 0; i < 4; ++i)
            texts[i] = QString::fromLatin1(c.texts[i]);
        EXPECT_EQ(CAboutDlg::FirmwareLine(texts), QString::fromLatin1(c.line)) << c.texts[0] << "/" << c.texts[3];
    }
}

TEST(AboutBox, ASecondCommandReplacesTheBox)
{
    // The command disables the main window while the box is open, so the application needs one
    // here. It is a local, and the application's pointer to it is reset at the end.
    QWidget main;
    TheApp().m_pMainWnd = &main;
    TheApp().OnAppAbout();
    CAboutDlg *first = g_pAboutDlg;
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_EQ(first->FirmwareText(), QStringLiteral("Firmware Version     :  Not Found"));
    // The fresh box reads the version the device has reported since.
    QString *info = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.astrDeviceInfo;
    const QString reported[4] = {QStringLiteral("1234"), QStringLiteral("B7"), QStringLiteral("R1"),
                                 QStringLiteral("V2")};
    for (int i = 0; i < 4; ++i)
        info[i] = reported[i];
    // The command returns with the box still open, so it can be given again. After this call the
    // first pointer must not be used, and the main window has to stay disabled until the new box
    // is accepted.
    TheApp().OnAppAbout();
    // The device texts are shared state and are cleared before the box is checked. The check still
    // passes because the box took its text when it was opened.
    for (int i = 0; i < 4; ++i)
        info[i].clear();
    ASSERT_NE(g_pAboutDlg, nullptr);
    EXPECT_EQ(g_pAboutDlg->FirmwareText(), QStringLiteral("Firmware Version     :  V2 R1_1234"));
    EXPECT_FALSE(main.isEnabled());
    g_pAboutDlg->accept();
    EXPECT_TRUE(main.isEnabled());
    delete g_pAboutDlg;
    TheApp().m_pMainWnd = nullptr;
}

TEST(Splash, ShownOnceAtItsSizeAndGoneAfterItsTimer)
{
    CSplashWnd::ShowSplashScreen(nullptr); // not enabled: nothing
    EXPECT_EQ(CSplashWnd::c_pSplashWnd, nullptr);
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(nullptr);
    CSplashWnd *w = CSplashWnd::c_pSplashWnd;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(640, 390));
    // A second call while the splash is up must keep the existing window and not create another.
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::c_pSplashWnd, w);
    EXPECT_EQ(w->Timers().TimerInterval(CSplashWnd::kTimerId), 2000);
    w->Timers().Fire(CSplashWnd::kTimerId);
    EXPECT_EQ(CSplashWnd::c_pSplashWnd, nullptr);
}

// The splash stands centred over the main window while that is visible, else over the screen's work area, and the
// first tick takes it off the screen at once.
TEST(Splash, CentredOverAVisibleOwnerElseOverTheScreenAndHiddenByItsTick)
{
    QWidget owner;
    // Placed away from the middle of the screen, so that centring over the owner and centring over
    // the screen give different positions. The assertion in the loop stops the test on a screen
    // where they coincide.
    owner.setGeometry(900, 640, 420, 260);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        bool ownerShown;
        QPoint centre;
    } cases[] = {{true, QPoint()}, {false, screen.center()}};
    for (Case &c : cases) {
        SCOPED_TRACE(c.ownerShown);
        owner.setVisible(c.ownerShown);
        // The owner's centre is filled in only after it is shown, because its frame geometry may
        // change when the window appears.
        if (c.ownerShown)
            c.centre = owner.frameGeometry().center();
        ASSERT_NE(owner.frameGeometry().center(), screen.center()); // the two cases apart
        CSplashWnd::EnableSplashScreen(true);
        CSplashWnd::ShowSplashScreen(&owner);
        // A QPointer becomes null when its object is destroyed, so the checks after the tick can
        // tell a hidden splash from a deleted one.
        QPointer<CSplashWnd> w = CSplashWnd::c_pSplashWnd;
        ASSERT_FALSE(w.isNull());
        // Half of the 640 by 390 window is 320 by 195; taking that from the wanted centre gives
        // the top left corner.
        EXPECT_EQ(w->pos(), c.centre - QPoint(320, 195));
        EXPECT_TRUE(w->isVisible());
        w->Timers().Fire(CSplashWnd::kTimerId);
        ASSERT_FALSE(w.isNull()); // deleted later, by the event loop
        EXPECT_FALSE(w->isVisible());
        // No event loop runs between the rounds, so the window is deleted here and not left to the
        // deferred deletion. Destroying a QObject also removes its pending events.
        delete w.data();
    }
}

} // namespace

namespace {

// Before monitoring starts the OBD answers grouped by identifier are dropped, for a service only when one of its
// groups belongs to the diagnostic channel, and then every group of that service goes.
TEST(ObdIdGroups, ClearedPerServiceWhenAGroupIsOfTheDiagnosticChannel)
{
    // The service pointers copied into the table below are read from the manager, so the objects
    // must be created first.
    CreateDiagServiceObjects();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    diag->m_nDiagChannel = 3;
    struct Case {
        CObdDiagService *service;
        QList<uint8_t> keys;
        int left;
    };
    // Channel 3 appears first, second and alone, so its place among the groups must not matter.
    // The other keys, such as 5 or 7, have to disappear with it, which leaves 0 groups in each
    // service.
    const Case cases[] = {
        {diag->m_pISODiagSID1, {3, 5}, 0}, {diag->m_pISODiagSID2, {5, 3}, 0}, {diag->m_pISODiagSID6, {4, 3}, 0},
        {diag->m_pISODiagSID8, {7, 3}, 0}, {diag->m_pISODiagSID9, {3}, 0},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.service, nullptr);
        ASSERT_NE(c.service->IdGroups(), nullptr);
        for (uint8_t key : c.keys)
            c.service->IdGroups()->AddGroup(key);
    }
    ClearObdIdGroups();
    for (const Case &c : cases) {
        int left = 0;
        for (uint8_t key : c.keys)
            left += c.service->IdGroups()->FindGroup(key) != nullptr ? 1 : 0;
        EXPECT_EQ(left, c.left) << int(&c - cases);
    }
    // Groups none of which is of the diagnostic channel stay, in every service.
    for (const Case &c : cases)
        c.service->IdGroups()->AddGroup(uint8_t(6 + (&c - cases)));
    ClearObdIdGroups();
    for (const Case &c : cases)
        EXPECT_NE(c.service->IdGroups()->FindGroup(uint8_t(6 + (&c - cases))), nullptr) << int(&c - cases);
    // The channel and the service objects live in program globals that other tests share. The
    // reset comes last because the table above still points to those objects.
    ResetProgramGlobalsForTest();
}

} // namespace
