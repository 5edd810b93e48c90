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

using namespace monitoring_test;

namespace {

class StopBufferTest : public MonitoringTest {};

TEST_F(StopBufferTest, PositionsKeptForTheOfflineSide)
{
    struct Case {
        const char *name;
        uint32_t empty, write, read, wrapped, wrapsBefore, offsetBefore;
        uint32_t kept, stopIndex, wrapsAfter, offsetAfter;
    };
    const Case cases[] = {
        {"read up to the writer", 0, 40, 40, 0, 0, 0, 40, 40, 0, 0},
        {"reader ahead of the writer", 0, 40, 60, 0, 0, 0, 40, 40, 1, 0},
        {"store wrapped", 0, 30, 10, 1, 0, 0, 0, 30, 0, 0},
        {"read wraps counted", 0, 25, 10, 0, 2, 100, 0, 25, 2, 125},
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

} // namespace
