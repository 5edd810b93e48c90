// A capture made against the simulator, then File > Load xml Configuration answered No to the save question and
// given up in the file dialog: the frames stay stored and listed, the fill level and the unsaved mark stay, and
// nothing asks or reconnects behind the user's back.
#include "../monitoring/MonitoringTestSupport.h"

#include "PumpUntil.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/Scrollist.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"

#include <QTemporaryDir>

using namespace monitoring_test;

namespace {

// Captures twenty simulator frames with the scrolling monitor open, stops, then has the load
// command given up at the file dialog and compares the capture with what it was before. SetUp lays
// a main frame, document templates and a temporary settings file over the monitoring fixture, and
// TearDown takes them away again. Store and ListedRows look up the global store list and the
// global view afresh at each call, so they see a store or view that the command replaced.
class LoadCancelTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The settings path is held in two places, and both are pointed at the temporary folder;
        // setting one alone would leave the other at its former value.
        SetAppIniFilePath(dir.filePath(QStringLiteral("VXTavorlin.ini")));
        TheApp().m_strIniPath = dir.filePath(QStringLiteral("VXTavorlin.ini"));
        frame = new CMainFrame;
        TheApp().m_pMainWnd = frame;
        TheApp().m_DocTemplates = CreateDocTemplates();
        RegisterScrollingMonitorView();
    }
    void TearDown() override
    {
        // The test owns the frame, while the application holds a plain pointer to it. That pointer
        // is cleared before the base fixture's own teardown runs.
        delete frame;
        TheApp().m_pMainWnd = nullptr;
        MonitoringTest::TearDown();
        SetAppIniFilePath(QString());
    }
    // Null while the store list is empty, so callers test the result before reading through it.
    static CFrameRingBuffer *Store()
    {
        CFrameStoreNode *n = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
        return n != nullptr ? &n->m_BufferA : nullptr;
    }
    // The rows the open scrolling monitor lists after the stop (its paused pages).
    static int ListedRows()
    {
        auto *view = dynamic_cast<CScrollist *>(g_pScrollingView);
        // -1 means that no scrolling monitor is open, which keeps it apart from an open one that
        // lists 0 rows.
        return view != nullptr ? view->PausedModel()->rowCount() : -1;
    }

    QTemporaryDir dir;
    CMainFrame *frame = nullptr;
};

TEST_F(LoadCancelTest, CancelInTheFileDialogKeepsTheCapturedFrames)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    TheApp().m_dwChannelMask = 0x1;
    TheApp().OnScrollingMonitor();
    ASSERT_NE(g_pScrollingView, nullptr);
    if (platform::TimerHost::Main().IsTimerActive(250))
        platform::TimerHost::Main().Fire(250);
    RunMonitoringStart();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    // The device forwards frames only once the program has opened the channel, so sending waits
    // for that.
    const auto opened = [&] { return sim->channel(1) && sim->channel(1)->pass; };
    ASSERT_TRUE(testing_support::PumpUntil(opened, "the program to open channel 1"));
    constexpr uint32_t kFrames = 20;
    for (uint32_t k = 0; k < kFrames; ++k) {
        sim->sendFrame(1, 0x300 + k, {uint8_t(k)});
        sim->advance(2);
    }
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Store() != nullptr && Store()->GetWriteIndex() >= kFrames; },
                                           "the program to store the frames the device forwarded"));
    RunMonitoringStopCommand();
    ASSERT_EQ(g_bOffline, 1u);
    const int listed = ListedRows();
    ASSERT_EQ(listed, int(kFrames));
    g_bBufferUnsaved = 1; // the capture was not saved
    TheApp().m_bConfigSaved = 0;
    const QString fill = frame->PaneText(6);
    // Kept to compare identity: a store rebuilt with equal content would still be a different
    // node.
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();

    testing_support::ScriptedFileChooser chooser; // answers Cancel
    testing_support::Messages().Clear();
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    TheApp().OnLoadXmlConfiguration();
    ASSERT_EQ(chooser.Requests().size(), 1);
    // Exactly one message is allowed, the save question; a further question about the unsaved
    // capture would lengthen this list and fail.
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63297});
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead(), node);
    ASSERT_NE(Store(), nullptr);
    EXPECT_EQ(Store()->GetWriteIndex(), kFrames);
    // The last frame stored carries 0x300 + 19 = 0x313.
    EXPECT_EQ(Store()->RecordAt(kFrames - 1)->nIdentifier, 0x300 + kFrames - 1);
    EXPECT_EQ(ListedRows(), listed);
    EXPECT_EQ(frame->PaneText(6), fill);
    EXPECT_EQ(g_bBufferUnsaved, 1u);
    EXPECT_EQ(g_bOffline, 1u);
}

} // namespace
