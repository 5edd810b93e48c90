// Monitoring Stop keeps where frame store A stands: the kept record count, the write index of the run, the
// wrap count and the line-number offset, as a table of store states.
#include "MonitoringTestSupport.h"

#include "TestMain.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "app/CaptureTimeBase.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "platform/PrivateProfile.h"

#include <QTemporaryDir>

using namespace monitoring_test;

namespace {

// Puts frame store A and the related globals into a chosen state by hand, calls the stop without a
// start before it, and reads back what the stop left. Both tests reuse one store node for all rows
// of their table, so each row sets again every value it depends on.
class StopBufferTest : public MonitoringTest {};

TEST_F(StopBufferTest, PositionsKeptForTheOfflineSide)
{
    struct Case {
        const char *name;
        uint32_t empty, write, read, wrapped, wrapsBefore, offsetBefore;
        uint32_t kept, stopIndex, wrapsAfter, offsetAfter;
    };
    // With wraps already counted, the write index is added to the offset: 100 + 25 = 125, and no
    // record count is kept. A reader at 60 ahead of a writer at 40 raises the wraps from 0 to 1,
    // yet the offset stays 0. With nothing stored, the count and index keep their earlier 5 and 6.
    const Case cases[] = {
        {"read up to the writer", 0, 40, 40, 0, 0, 0, 40, 40, 0, 0},
        {"reader ahead of the writer", 0, 40, 60, 0, 0, 0, 40, 40, 1, 0},
        {"store wrapped", 0, 30, 10, 1, 0, 0, 0, 30, 0, 0},
        {"read wraps counted", 0, 25, 10, 0, 2, 100, 0, 25, 2, 125},
        {"one read wrap counted", 0, 25, 10, 0, 1, 100, 0, 25, 1, 125},
        {"nothing stored", 1, 40, 40, 0, 0, 7, 5, 6, 0, 7},
    };
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_FrameBufferSettings.nCapacity = 100;
    auto *node = new CFrameStoreNode;
    g->m_FrameStoreList.SetHead(node);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g_bBufferEmpty = c.empty;
        node->m_BufferA.SetWriteIndex(c.write);
        node->m_BufferA.SetReadIndex(c.read);
        g->m_FrameBufferSettings.bBufferWrapped = c.wrapped;
        g->m_FrameBufferSettings.bBufferFull = 0;
        g_nBufferWraps = c.wrapsBefore;
        g_nLineNumberOffset = c.offsetBefore;
        // 5 and 6 occur in no other row's expected results, so a stop that fails to write these
        // two values is noticed.
        g_nKeptRecordCount = 5;
        g_nStoreStopIndex = 6;
        RunMonitoringStopCommand();
        EXPECT_EQ(g_nKeptRecordCount, c.kept);
        EXPECT_EQ(g_nStoreStopIndex, c.stopIndex);
        EXPECT_EQ(g_nBufferWraps, c.wrapsAfter);
        EXPECT_EQ(g_nLineNumberOffset, c.offsetAfter);
        EXPECT_EQ(g_bOffline, 1u);
    }
}

// [SORT] Sort=1: the records written in the run are ordered by time, the whole store when it wrapped; a playback's
// stop sorts nothing.
TEST_F(StopBufferTest, TheSortOrdersTheWrittenRecordsOrTheWholeWrappedStoreButNotAPlayback)
{
    struct Case {
        const char *name;
        uint32_t wrapped, playback;
        std::vector<uint32_t> times;
    };
    // Every row begins as 80, 70, 60 down to 10 with the write index at 5. Unwrapped, only the
    // first five are ordered, to 40 through 80, and 30, 20, 10 stay behind them. The playback row
    // is marked wrapped too, so only the playback flag can explain its untouched order.
    const Case cases[] = {
        {"written part only", 0, 0, {40, 50, 60, 70, 80, 30, 20, 10}},
        {"wrapped: the whole store", 1, 0, {10, 20, 30, 40, 50, 60, 70, 80}},
        {"playback", 1, 1, {80, 70, 60, 50, 40, 30, 20, 10}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString iniBefore = TheApp().m_strIniPath;
    // Points the settings at a temporary file, so switching the sort on touches no real one; the
    // old path is put back at the end.
    TheApp().m_strIniPath = dir.filePath(QStringLiteral("VXTavorlin.ini"));
    platform::WritePrivateProfileString(QStringLiteral("SORT"), QStringLiteral("Sort"), QStringLiteral("1"),
                                        TheApp().m_strIniPath);
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // Set before the node is made; the loops below index records 0 to 7 and rely on the buffer
    // having this size, which is asserted first.
    g->m_FrameBufferSettings.nCapacity = 8;
    auto *node = new CFrameStoreNode;
    g->m_FrameStoreList.SetHead(node);
    ASSERT_EQ(node->m_BufferA.GetCapacity(), 8u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each row, since the stop sorts the records in place.
        for (uint32_t i = 0; i < 8; ++i)
            node->m_BufferA.RecordAt(i)->nTimeStamp = 80 - 10 * i;
        node->m_BufferA.SetWriteIndex(5);
        node->m_BufferA.SetReadIndex(5);
        g_bBufferEmpty = 0;
        g->m_FrameBufferSettings.bBufferWrapped = c.wrapped;
        g->m_FrameBufferSettings.bBufferFull = 0;
        g_nBufferWraps = 0;
        g_bPlaybackActive = c.playback;
        RunMonitoringStopCommand();
        std::vector<uint32_t> times;
        for (uint32_t i = 0; i < 8; ++i)
            times.push_back(node->m_BufferA.RecordAt(i)->nTimeStamp);
        EXPECT_EQ(times, c.times);
    }
    TheApp().m_strIniPath = iniBefore;
}

} // namespace
