// The main window's timers and messages: the card command timer, the scheduler sequence, the program block's
// trigger, the serial bridge, Clear Buffer and playback.
#include "MainFrameTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/TavorlinView.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "app/StringListNode.h"
#include "monitor/ui/BuffComment.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"

#include "FileSizeLimit.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QRegularExpression>

namespace {

using MessagesTest = MainFrameTest;

// Each firing sends one command on the watched channel and then disarms the watch. The trigger
// flag stays 0 throughout, so a command sent from this timer is not counted as a trigger.
TEST_F(MessagesTest, CardCommandTimerSendsOnceAndMarksNoTrigger)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_nJ1850WatchChannel = 3;
    store->m_bJ1850WatchArmed = 1;
    // A header frame seen after the watch armed: the next switch needs a header of its own again.
    store->m_bJ1850HeaderSeen = 1;
    // The timer is fired by hand, so the test does not wait out the interval. Setting it first
    // gives the later IsTimerActive check a meaning: the timer was running and is gone after one
    // firing.
    platform::TimerHost::Main().SetTimer(TIMER_DEVICE_IOCTL, 5000);
    platform::TimerHost::Main().Fire(TIMER_DEVICE_IOCTL);
    // An ASSERT, because the next line indexes element 0 and would read past the end of an empty
    // vector.
    ASSERT_EQ(device->ioctlChannels.size(), 1u);
    EXPECT_EQ(device->ioctlChannels[0], 3);
    EXPECT_EQ(store->m_bJ1850WatchArmed, 0u);
    EXPECT_EQ(store->m_bJ1850HeaderSeen, 0u);
    // Sending clears the armed and header flags but leaves the channel number, so arming again
    // needs a new channel only when the channel changes.
    EXPECT_EQ(store->m_nJ1850WatchChannel, 3u);
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(TIMER_DEVICE_IOCTL));
    EXPECT_EQ(g_bTriggerOccurred, 0u);

    // The watch armed again on another channel: the second firing sends for that one and clears the same state.
    store->m_nJ1850WatchChannel = 7;
    store->m_bJ1850WatchArmed = 1;
    store->m_bJ1850HeaderSeen = 1;
    platform::TimerHost::Main().SetTimer(TIMER_DEVICE_IOCTL, 5000);
    platform::TimerHost::Main().Fire(TIMER_DEVICE_IOCTL);
    // The device recording is not cleared between the firings, so the list holds both sends in
    // order: 3 from the first, 7 from the second.
    EXPECT_EQ(device->ioctlChannels, (std::vector<uint8_t>{3, 7}));
    EXPECT_EQ(store->m_bJ1850WatchArmed, 0u);
    EXPECT_EQ(store->m_bJ1850HeaderSeen, 0u);
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(TIMER_DEVICE_IOCTL));
    EXPECT_EQ(g_bTriggerOccurred, 0u);
}

// One step stands for the end of the current scheduler: it ends that one and begins its follower,
// if there is one. The id list holds the lead-in schedulers first and the looping ones after them,
// each part sized by its own count.
TEST_F(MessagesTest, SchedulerSequenceOncePartAndRepeatingPart)
{
    UcsSchedulerSequence &seq = TheApp().m_SchedulerSequence;
    seq.anSchedulerIds = {10, 11, 12};
    seq.nLeadInSchedulers = 3;
    seq.nLoopSchedulers = 0;
    seq.nCurrentIndex = 0;
    g_bSchedulerSequenceRunning = 1;
    for (int i = 0; i < 3; ++i)
        frame->OnSchedulerSequenceStep(0, 0);
    // Scheduler 10 is missing from the begun list because a step begins the follower, never the
    // scheduler at the starting index. The steps go: end 10, begin 11; end 11, begin 12; end 12,
    // begin nothing and drop the running flag.
    EXPECT_EQ(device->begun, (std::vector<uint32_t>{11, 12}));
    EXPECT_EQ(device->ended, (std::vector<uint32_t>{10, 11, 12}));
    EXPECT_EQ(g_bSchedulerSequenceRunning, 0u);

    // Just the begun list is emptied here. The ended list still carries 10, 11 and 12 from the
    // first part, so this part checks begun alone.
    device->begun.clear();
    seq.anSchedulerIds = {20, 21};
    seq.nLeadInSchedulers = 0;
    seq.nLoopSchedulers = 2;
    seq.nCurrentIndex = 0;
    g_bSchedulerSequenceRunning = 1;
    for (int i = 0; i < 4; ++i)
        frame->OnSchedulerSequenceStep(0, 0);
    // With no lead-in the index wraps to 0: from 20 to 21, back to 20, and so on. The running flag
    // stays 1, since a repeating part has no last step.
    EXPECT_EQ(device->begun, (std::vector<uint32_t>{21, 20, 21, 20}));
    EXPECT_EQ(g_bSchedulerSequenceRunning, 1u);

    // A once part and a repeating part: the once part runs once, then the repeating part cycles without it.
    device->begun.clear();
    device->ended.clear();
    seq.anSchedulerIds = {30, 31, 32};
    seq.nLeadInSchedulers = 1;
    seq.nLoopSchedulers = 2;
    seq.nCurrentIndex = 0;
    g_bSchedulerSequenceRunning = 1;
    for (int i = 0; i < 4; ++i)
        frame->OnSchedulerSequenceStep(0, 0);
    // After the last id the index wraps to the lead-in count, here 1, and not to 0. So 32 is
    // followed by 31, and 30 does not come round again.
    EXPECT_EQ(device->ended, (std::vector<uint32_t>{30, 31, 32, 31}));
    EXPECT_EQ(device->begun, (std::vector<uint32_t>{31, 32, 31, 32}));
    EXPECT_EQ(g_bSchedulerSequenceRunning, 1u);
}

TEST_F(MessagesTest, ProgramBlockTriggerCountsOncePerRun)
{
    // While offline the trigger message is ignored, so nothing is latched and the later online
    // call still counts as the first trigger.
    g_bOffline = 1;
    frame->OnProgramBlockTrigger(0, 0);
    EXPECT_EQ(g_bTriggerLatched, 0u);
    g_bOffline = 0;
    // Cleared beforehand so that the 1 expected below can come only from the trigger.
    g_bStopWhenBufferFull = 0;
    frame->OnProgramBlockTrigger(0, 0);
    EXPECT_EQ(g_bTriggerLatched, 1u);
    EXPECT_EQ(g_bTriggerOccurred, 1u);
    EXPECT_EQ(g_bStopWhenBufferFull, 1u); // nothing recorded yet
    // The count is taken after the first trigger has added its lines. An equal count afterwards
    // shows that a second trigger in the same run reports nothing.
    const uint32_t lines = TheApp().m_nInfoLineCount;
    frame->OnProgramBlockTrigger(0, 0);
    EXPECT_EQ(TheApp().m_nInfoLineCount, lines);
}

TEST_F(MessagesTest, ProgramBlockTriggerAfterFramesKeepsRecording)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode node;
    store->m_FrameStoreList.SetHead(&node);
    // A write position other than 0 is how the trigger sees that frames were recorded, in contrast
    // to the test above, where recording is set to stop when the buffer is full.
    node.m_BufferA.SetWriteIndex(5);
    g_bOffline = 0;
    frame->OnProgramBlockTrigger(0, 0);
    // The list holds the address of a node on the stack, so it has to be emptied before the node
    // goes out of scope.
    store->m_FrameStoreList.Clear();
    EXPECT_EQ(g_bStopWhenBufferFull, 0u);
}

// A buffer that wrapped round back to write position 0 holds frames: the store keeps recording.
TEST_F(MessagesTest, ProgramBlockTriggerOnAWrappedBufferKeepsRecordingAndListsItsLines)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode node;
    store->m_FrameStoreList.SetHead(&node);
    node.m_BufferA.SetWriteIndex(0);
    // Write position 0 alone looks the same as a buffer with nothing recorded; the wrapped flag is
    // what tells the two apart.
    g_bBufferWrapped = 1;
    // Starts at 1 so that the 0 expected below proves the trigger clears the flag, not merely
    // leaves it alone.
    g_bStopWhenBufferFull = 1;
    g_bOffline = 0;
    frame->OnProgramBlockTrigger(0, 0);
    store->m_FrameStoreList.Clear();
    g_bBufferWrapped = 0;
    EXPECT_EQ(g_bTriggerLatched, 1u);
    EXPECT_EQ(g_bStopWhenBufferFull, 0u);
    // The message list gets the report first, then the time of day.
    QStringList lines;
    // The head node's own text is left out; lines are collected from the node after it.
    for (const StringListNode *n = TheApp().m_pInfoLineHead; n != nullptr; n = n->pNext)
        if (n != TheApp().m_pInfoLineHead)
            lines << n->strText;
    // Guards the index size() - 2 on the next line.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("Program Blocks Trigger has occurred"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(lines.last()).hasMatch())
        << lines.last().toStdString();
}

TEST_F(MessagesTest, SerialByteOfAPortOutsideOneToFourIsDropped)
{
    // Ports 5 and 0 lie just outside both ends of the range. Each returns -1 and passes no event
    // to the device.
    EXPECT_EQ(frame->OnSerialRxChar(0x41, 5), -1);
    EXPECT_EQ(frame->OnSerialRxChar(0x41, 0), -1);
    EXPECT_TRUE(device->clientEvents.empty());
    // Only the low byte of the character is passed on: 0x141 on port 2 reaches the device as 0x41.
    EXPECT_EQ(frame->OnSerialRxChar(0x141, 2), 1);
    ASSERT_EQ(device->clientEvents.size(), 1u);
    EXPECT_EQ(device->clientEvents[0], 0x41);
}

TEST_F(MessagesTest, ClearBufferAsksAndKeepsTheBufferWhenTheSaveIsCancelled)
{
    g_bBufferUnsaved = 1;
    g_bBufferEmpty = 0;
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    QueueFile(QString()); // cancel the save dialog
    frame->OnClearBuffer();
    // A cancelled file choice after Yes counts as not saved, so the clear is given up: the buffer
    // stays unsaved and not empty, and the keep flag goes up.
    EXPECT_EQ(frame->m_bBufferSaveCancelled, 1u);
    EXPECT_EQ(TheAppFrame().m_bKeepBuffer, 1u);
    EXPECT_EQ(g_bBufferUnsaved, 1u);
    EXPECT_EQ(g_bBufferEmpty, 0u);

    // No clears without saving, and also takes back the keep flag left at 1 by the cancelled
    // attempt.
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    frame->OnClearBuffer();
    EXPECT_EQ(g_bBufferUnsaved, 0u);
    EXPECT_EQ(g_bBufferEmpty, 1u);
    EXPECT_EQ(TheAppFrame().m_bKeepBuffer, 0u);
    // Two boxes in all, one question per call: cancelling the file choice brings up no message of
    // its own.
    EXPECT_EQ(testing_support::Messages().Count(), 2);

    // While the question is open a second Clear Buffer does nothing.
    g_bBufferUnsaved = 1;
    // Set by hand to imitate a question still on screen. The handler returns before asking, so the
    // message count stays at 2 and the buffer stays unsaved.
    g_bClearBufferAsking = 1;
    frame->OnClearBuffer();
    EXPECT_EQ(testing_support::Messages().Count(), 2);
    EXPECT_EQ(g_bBufferUnsaved, 1u);
}

// Each answer to the save question: whether the buffer is cleared and whether the buffer configuration is told
// to stay open (the keep flag), the keep flag left alone by a Cancel while that dialog is closed.
TEST_F(MessagesTest, ClearBufferAnswersDecideTheBufferAndTheKeepFlag)
{
    // Saving asks for a comment through this hook when no offline view supplies one. Returning
    // true accepts the text, so the Yes case can run without a dialog.
    SetBufferCommentAsker([](QString *c) {
        *c = QStringLiteral("kept run");
        return true;
    });
    // Where the keep flag should change, keepBefore is the opposite of keepAfter, so a flag left
    // untouched fails the row. The third row starts and ends at 0: Cancel with the dialog closed
    // must not raise it, while the second row, with the dialog open, goes from 0 to 1.
    struct Case {
        int answer;
        uint32_t dialogOpen, keepBefore;
        bool cleared;
        uint32_t keepAfter;
    } cases[] = {
        {platform::AnswerYes, 0, 1, true, 0},
        {platform::AnswerCancel, 1, 0, false, 1},
        {platform::AnswerCancel, 0, 0, false, 0},
        {platform::AnswerNo, 1, 1, true, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        g_bBufferUnsaved = 1;
        g_bBufferEmpty = 0;
        TheAppFrame().m_bBufferDialogOpen = c.dialogOpen;
        TheAppFrame().m_bKeepBuffer = c.keepBefore;
        testing_support::Messages().QueueAnswer(c.answer);
        // A file name is queued just for Yes, the one answer that reaches the file chooser; for
        // the others it would stay in the queue and be handed to a later save.
        if (c.answer == platform::AnswerYes)
            QueueFile(TempPath(QStringLiteral("saved%1.txt").arg(n)));
        frame->OnClearBuffer();
        EXPECT_EQ(g_bBufferUnsaved, c.cleared ? 0u : 1u);
        EXPECT_EQ(g_bBufferEmpty, c.cleared ? 1u : 0u);
        EXPECT_EQ(TheAppFrame().m_bKeepBuffer, c.keepAfter);
        // The asking flag has to drop after Cancel as well, or the next Clear Buffer would be
        // ignored as if a question were still open.
        EXPECT_EQ(g_bClearBufferAsking, 0u);
        ++n;
    }
    // Row 0 is the one Yes row, hence saved0.txt.
    EXPECT_TRUE(QFile::exists(TempPath(QStringLiteral("saved0.txt"))));
    TheAppFrame().m_bBufferDialogOpen = 0;
}

// Clear Buffer is offered only while monitoring is stopped and a configuration is in use.
TEST_F(MessagesTest, ClearBufferIsEnabledOnlyOfflineWithAConfiguration)
{
    // The four rows are all the combinations of the two flags; the command is enabled only when
    // both are set.
    const struct {
        uint32_t modified, offline;
        bool enabled;
    } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {0, 0, false}};
    for (const auto &c : cases) {
        g_bConfigModified = c.modified;
        g_bOffline = c.offline;
        // A new object for each row, so a value in enabled must have been set by this call and not
        // by the row before.
        CCmdUI cmd;
        frame->OnUpdateClearBuffer(&cmd);
        ASSERT_TRUE(cmd.enabled.has_value());
        EXPECT_EQ(*cmd.enabled, c.enabled) << c.modified << c.offline;
    }
}

// A small buffer file saved over an earlier one on a disk that fills up: the earlier file stays byte for byte, the
// user is told, and Clear Buffer keeps the capture that was not saved.
TEST_F(MessagesTest, ABufferSaveThatFailsKeepsTheEarlierFileAndTheBuffer)
{
    const QString path = TempPath(QStringLiteral("run1.txt"));
    // Known contents, compared byte for byte after the failed save. The block below closes the
    // file before Clear Buffer runs, so the bytes are written out by then.
    const QByteArray earlier("the earlier buffer file\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    SetBufferCommentAsker([](QString *c) {
        *c = QStringLiteral("a comment");
        return true;
    });
    g_bBufferUnsaved = 1;
    g_bBufferEmpty = 0;
    // Emptied so that the count of 2 further down covers this save alone.
    testing_support::Messages().Clear();
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    QueueFile(path);
    {
        // The limit is tied to this block, so it is lifted again before the file is read back and
        // the folder is listed.
        testing_support::FileSizeLimit cut(64);
        frame->OnClearBuffer();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), earlier);
    // The pattern takes in hidden files and longer names that begin with run1, so a partly written
    // temporary file left beside the target would show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("run1*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("run1.txt")});
    // The first box is the save question, the second the failure message with the path filled in.
    ASSERT_EQ(testing_support::Messages().Count(), 2);
    EXPECT_EQ(testing_support::Messages().Texts().last(),
              platform::ResString(64961).arg(path));
    // A failed write ends in the same state as a cancelled file choice: the clear is given up and
    // the keep flag is raised.
    EXPECT_EQ(frame->m_bBufferSaveCancelled, 1u);
    EXPECT_EQ(TheAppFrame().m_bKeepBuffer, 1u);
    EXPECT_EQ(g_bBufferUnsaved, 1u);
    EXPECT_EQ(g_bBufferEmpty, 0u);
}

// Clear Buffer empties the lists of the open scrolling monitor and offline buffer view and the offline view's
// comment and times, and forgets the record counts of the cleared buffer.
TEST_F(MessagesTest, ClearBufferEmptiesTheOpenListViews)
{
    // Both view types are registered before the commands further down open them.
    RegisterScrollingMonitorView();
    RegisterOfflineBufferView();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // The list does not delete its nodes when cleared, so this test owns the node and deletes it
    // at the end.
    g->m_FrameStoreList.SetHead(new CFrameStoreNode);
    CFrameRingBuffer &ring = g->m_FrameStoreList.GetHead()->m_BufferA;
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Twenty frames spaced 100 apart with ids 0x100 to 0x113. Write returns 0 when it fails, which
    // would leave the row counts below wrong.
    for (uint32_t i = 0; i < 20; ++i)
        ASSERT_NE(ring.Write(i * 100, 0x100 + i, data, 8, 0, 0, 1), 0u);
    g_bBufferEmpty = 0;
    // From here on, each count, index and flag gets a value other than its cleared one, so that
    // the checks after ClearBuffer cannot pass on a value that was never touched.
    g_nStoreStopIndex = 20;
    g_nKeptRecordCount = 20;
    ring.SetReadIndex(7);
    g_bBufferWrapped = 1;
    g->m_FrameBufferSettings.bBufferWrapped = 1;
    g->m_FrameBufferSettings.bBufferFull = 1;
    g->m_FrameBufferSettings.bBufferEndReached = 1;
    TheApp().m_strDataFilePath = QStringLiteral("/tmp/run1.txt");
    // Halfway, 32500 of 65000, brings up the progress bar that clearing must take away again.
    frame->OnBufferProgress(32500, 65000);
    ASSERT_TRUE(frame->HasProgressBar());
    g_bMonitoringStopped = 1;
    TheApp().OnScrollingMonitor();
    TheApp().OnOfflineBufferView();
    // The global holds a base pointer; the cast gives null if another kind of view was opened,
    // which the ASSERT below catches.
    auto *scrolling = dynamic_cast<CScrollist *>(g_pScrollingView);
    CTavorlinView *offline = CViewMgr::GetInstance()->m_pOfflineView;
    ASSERT_NE(scrolling, nullptr);
    ASSERT_NE(offline, nullptr);
    // The model reads straight from this ring, so the ring must outlive the view.
    offline->Model()->SetStore(&ring, 0, 20, 1);
    EXPECT_GT(scrolling->PausedModel()->rowCount(), 0);
    EXPECT_EQ(offline->Model()->rowCount(), 20);
    offline->CommentEdit()->setText(QStringLiteral("run 1"));
    offline->StartTimeEdit()->setText(QStringLiteral("start"));
    offline->StopTimeEdit()->setText(QStringLiteral("stop"));

    // Called directly and not through OnClearBuffer, so no save question is asked.
    frame->ClearBuffer();
    EXPECT_EQ(scrolling->PausedModel()->rowCount(), 0);
    EXPECT_EQ(offline->Model()->rowCount(), 0);
    EXPECT_EQ(offline->CommentEdit()->text(), "");
    EXPECT_EQ(offline->StartTimeEdit()->text(), "");
    EXPECT_EQ(offline->StopTimeEdit()->text(), "");
    EXPECT_EQ(g_nStoreStopIndex, 0u);
    EXPECT_EQ(g_nKeptRecordCount, 0u);
    EXPECT_EQ(ring.GetWriteIndex(), 0u);
    EXPECT_EQ(ring.GetReadIndex(), 0u);
    EXPECT_EQ(g_bBufferWrapped, 0u);
    EXPECT_EQ(g->m_FrameBufferSettings.bBufferWrapped, 0u);
    EXPECT_EQ(g->m_FrameBufferSettings.bBufferFull, 0u);
    EXPECT_EQ(g->m_FrameBufferSettings.bBufferEndReached, 0u);
    EXPECT_EQ(TheApp().m_strDataFilePath, QString());
    EXPECT_FALSE(frame->HasProgressBar());
    EXPECT_EQ(frame->PaneText(6), QStringLiteral("0%"));
    EXPECT_EQ(g_bBufferEmpty, 1u);
    // The views go first because the offline model points into the ring inside the node that is
    // deleted below.
    frame->MdiArea()->closeAllSubWindows();
    // The pointer is fetched before Clear, which unlinks the node without freeing it.
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    delete node;
}

TEST_F(MessagesTest, BufferSaveProposesTheConfigurationNameAndWritesTheChosenFile)
{
    TheApp().m_strConfigName = QStringLiteral("TEST");
    SetBufferCommentAsker([](QString *c) {
        *c = QStringLiteral("a comment");
        return true;
    });
    const QString path = TempPath(QStringLiteral("run1.txt"));
    QueueFile(path);
    frame->SaveBuffer();
    ASSERT_EQ(m_chooser.Requests().size(), 1);
    // The proposed name is the configuration name with .txt added, TEST giving TEST.txt, even
    // though another file is chosen.
    EXPECT_EQ(m_chooser.Requests()[0].strFileName, QStringLiteral("TEST.txt"));
    EXPECT_EQ(frame->m_bBufferSaveCancelled, 0u);
    // The folder of the chosen file is remembered, not the file's full path.
    EXPECT_EQ(TheApp().m_strLastFolder, m_dir.path());
    QueueFile(QString());
    frame->SaveBuffer();
    // The flag follows the latest save: 0 after the one that wrote a file, 1 after this cancelled
    // one.
    EXPECT_EQ(frame->m_bBufferSaveCancelled, 1u);
}

TEST_F(MessagesTest, BufferSaveTakesTheCommentOfTheOpenOfflineViewWithoutAsking)
{
    // Counts the calls of the hook, so the test can tell a comment taken from the view from one
    // that was asked for.
    int asked = 0;
    SetBufferCommentAsker([&asked](QString *c) {
        ++asked;
        *c = QStringLiteral("asked");
        return true;
    });
    RegisterOfflineBufferView();
    TheApp().OnOfflineBufferView();
    CTavorlinView *offline = CViewMgr::GetInstance()->m_pOfflineView;
    ASSERT_NE(offline, nullptr);
    offline->CommentEdit()->setText(QStringLiteral("bench run"));
    QueueFile(TempPath(QStringLiteral("run2.txt")));
    frame->SaveBuffer();
    EXPECT_EQ(asked, 0);
    // Checks for the text inside the stored comment, not for equality, so other text around it
    // does not matter.
    EXPECT_TRUE(TheApp().m_strBufferComment.contains(QStringLiteral("bench run")))
        << TheApp().m_strBufferComment.toStdString();
    // Closing the view removes its comment field as a source, so the next save has to use the
    // hook.
    frame->MdiArea()->closeAllSubWindows();

    // With the view closed the comment is asked for.
    QueueFile(TempPath(QStringLiteral("run3.txt")));
    frame->SaveBuffer();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(TheApp().m_strBufferComment.contains(QStringLiteral("asked")));
    // The hook captures the local counter by reference and must not stay installed after the test
    // returns.
    SetBufferCommentAsker(nullptr);
}

// Playback against the recording device: 70 stored records, schedulers of 31 messages.
class PlaybackTest : public MainFrameTest {
protected:
    // Records what playback reports: each frames-sent text in order, and how often it was told to
    // stop.
    struct View : IPlaybackView {
        QStringList frames;
        int stops = 0;
        void SetStartStopText(const QString &) override {}
        void EnableStartStop(bool) override {}
        void SetFramesSent(const QString &t) override { frames << t; }
        void StopPlayback() override { ++stops; }
    } view;
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // The global points at a member of the fixture, so it is valid only while this test object
        // lives.
        g_pPlaybackView = &view;
        g_bBufferEmpty = 0;
        // Bit 0 stands for logical channel 1, whose card type and device channel sit at index 0 of
        // the two arrays below.
        TheApp().m_nChannelMask = 1;
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = 0x21;
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0] = 1;
    }
    void Store(int n, uint32_t step = 1000)
    {
        // Fields in order: logical channel, time stamp, id, flags and length. Record i gets time i
        // * step and id 0x100 + i.
        for (int i = 0; i < n; ++i)
            device->records.push_back({1, uint32_t(i) * step, 0x100u + uint32_t(i), 0, 8});
    }
};

TEST_F(PlaybackTest, SeventyRecordsGoOutInThreeSchedulers)
{
    Store(70);
    frame->StartPlayback();
    EXPECT_EQ(g_bPlaybackActive, 1u);
    EXPECT_EQ(g_bOffline, 0u);
    // 70 records split as 31 + 31 + 8. The ASSERT protects the indexing that follows.
    ASSERT_EQ(device->created.size(), 3u);
    EXPECT_EQ(device->created[0].ids.size(), 31u);
    EXPECT_EQ(device->created[1].ids.size(), 31u);
    EXPECT_EQ(device->created[2].ids.size(), 8u);
    // The first frame goes out at once; the record spacing of 1000 then becomes a delay of 10.
    EXPECT_EQ(device->created[0].delays[0], 0u);
    EXPECT_EQ(device->created[0].delays[1], 10u);
    // Starting playback begins the first scheduler alone; the others are begun by the sequence
    // steps as each one ends.
    EXPECT_EQ(device->begun, (std::vector<uint32_t>{0}));
    // The device reports each scheduler's end.
    for (int i = 0; i < 3; ++i)
        frame->OnSchedulerSequenceStep(0, 0);
    // The texts are running totals, not the size of each scheduler: 31, then 31 + 31, then 62 + 8.
    EXPECT_EQ(view.frames, (QStringList{QStringLiteral("31"), QStringLiteral("62"), QStringLiteral("70")}));
    EXPECT_EQ(view.stops, 1);
    // The end of playback zeroes the sent counter and raises the restart flag, so a later start
    // counts from the beginning.
    EXPECT_EQ(g_nPlaybackFramesSent, 0u);
    EXPECT_EQ(g_bPlaybackRestart, 1u);
}

TEST_F(PlaybackTest, DelayRules)
{
    device->records.push_back({1, 1000, 1, 0, 1});
    device->records.push_back({1, 1050, 2, 0, 1});
    device->records.push_back({1, 1300, 3, 0, 1});
    frame->StartPlayback();
    ASSERT_EQ(device->created.size(), 1u);
    // The first delay is 0 whatever the first time stamp is. The gap of 50 gives 5 and the gap of
    // 250 gives 2, so the two gaps are not scaled by the same factor.
    EXPECT_EQ(device->created[0].delays, (std::vector<uint32_t>{0, 5, 2}));
}

TEST_F(PlaybackTest, MoreThanThirtyTwoSchedulersWaitForTheNextPass)
{
    // 32 * 31 + 5 = 997 records, five more than a full pass of 32 schedulers can hold.
    Store(32 * 31 + 5);
    frame->StartPlayback();
    EXPECT_EQ(device->created.size(), 32u);
    EXPECT_EQ(g_bPlaybackMorePending, 1u);
    // The pass takes 992 records from the device and leaves the other five there for the next
    // load.
    EXPECT_EQ(device->records.size(), 5u);
    // The pass runs through; its last step starts the next pass.
    for (int i = 0; i < 32; ++i)
        frame->OnSchedulerSequenceStep(0, 0);
    // The recording keeps the first pass's 32 schedulers, so one more makes 33. It holds the five
    // remaining records, which clears the pending flag.
    EXPECT_EQ(device->created.size(), 33u);
    EXPECT_EQ(device->created.back().ids.size(), 5u);
    EXPECT_EQ(g_bPlaybackMorePending, 0u);
}

TEST_F(PlaybackTest, EmptyBufferIsRefused)
{
    g_bBufferEmpty = 1;
    frame->StartPlayback();
    // The refusal comes before playback is marked active, and the user sees one message.
    EXPECT_EQ(g_bPlaybackActive, 0u);
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63398}));
}

TEST_F(PlaybackTest, InputOutputCardRecordsAreNotPlayed)
{
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[1] = 0x73;
    // This record is on logical channel 2, whose card type is the one at index 1 set above; the
    // next is on channel 1. Only the id of the second reaches a scheduler.
    device->records.push_back({2, 0, 1, 0, 1});
    device->records.push_back({1, 0, 2, 0, 1});
    frame->StartPlayback();
    ASSERT_EQ(device->created.size(), 1u);
    EXPECT_EQ(device->created[0].ids, (std::vector<uint32_t>{2}));
}

} // namespace

namespace {

// A playback load hands each stored frame to the scheduler on the device channel its logical channel maps to,
// with the three header bytes of a J1850 frame in the order the bus wants them and the spacing of the records.
TEST_F(MessagesTest, APlaybackLoadSendsEachFrameOnItsDeviceChannelWithItsHeaderForTheBus)
{
    auto &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abCardType[1] = 0x32; // J1850
    hw.abCardType[2] = 0x21; // CAN
    // Index 1 belongs to logical channel 2 and index 2 to channel 3, so frames of those channels
    // go out on device channels 7 and 9.
    hw.abChannelMap[1] = 7;
    hw.abChannelMap[2] = 9;
    // Bits 1 and 2, for logical channels 2 and 3.
    TheApp().m_nChannelMask = 0x6;
    g_bBufferEmpty = 0;
    // A further load of a pass: monitoring already runs.
    g_bPlaybackRestart = 0;
    g_bPlaybackMorePending = 1;
    device->servesRecords = true;
    device->records = {{2, 1000, 0x6AF110, 0x80, 3}, {3, 1250, 0x6AF110, 0x40, 2}};
    // Evaluated at each call, so the count follows the records as they are taken out.
    device->messageCount = [this] { return uint32_t(device->records.size()); };
    frame->StartPlayback();
    ASSERT_EQ(device->created.size(), 1u);
    const auto &s = device->created[0];
    // Both records carry the id 0x6AF110. The J1850 one has its three bytes reversed to 0x10F16A,
    // while the CAN one passes unchanged.
    EXPECT_EQ(s.ids, (std::vector<uint32_t>{0x10F16A, 0x6AF110}));
    EXPECT_EQ(s.channels, (std::vector<uint32_t>{7, 9}));
    // The time stamps 1000 and 1250 are 250 apart, which gives the delay of 2.
    EXPECT_EQ(s.delays, (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(s.lengths, (std::vector<uint32_t>{3, 2}));
    EXPECT_EQ(s.flags, (std::vector<uint32_t>{0x80, 0x40}));
    EXPECT_EQ(device->begun, std::vector<uint32_t>{s.nId});
    // No sequence step is sent here, so playback has not ended by itself and the global flag is
    // put back by hand.
    g_bPlaybackActive = 0;
}

} // namespace
