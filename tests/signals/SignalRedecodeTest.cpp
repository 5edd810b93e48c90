// The decoding of stored frames into the signal monitor's rows after a database edit: each row's match count and
// decoded flag by its whole key, the wrapped store and the store's indexes, and the protocol of extended frames.
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using V = CSignalView;

struct Frame {
    uint32_t id;
    uint8_t first;
    uint32_t flags; // bit 0: extended identifier
};

class SignalRedecodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        g_bOffline = 1;
        COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 8;
        view = std::make_unique<CSignalView>();
    }
    void TearDown() override
    {
        view.reset();
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.Clear();
    }
    void Row(const char *label, uint32_t id, uint32_t protocol, uint32_t embedded)
    {
        DbSignalRecord r;
        r.nFrameId = id;
        r.nProtocol = protocol;
        r.strFrameSignalAcronym = QString::fromLatin1(label);
        r.bEmbeddedIdPresent = embedded != 0 ? 1 : 0;
        r.nEmbeddedId = embedded;
        r.nRowNo = view->RowCount();
        AppendDbSignal(0, r);
        QStringList cells(8);
        cells[V::Signal] = r.strFrameSignalAcronym;
        cells[V::Channel] = g_astrChannelNames[0];
        cells[V::Protocol] = SignalProtocolName(protocol);
        view->InsertRow(view->RowCount(), cells);
        view->RebuildRowTables();
    }
    CFrameRingBuffer &Store(std::initializer_list<Frame> frames)
    {
        node = std::make_unique<CFrameStoreNode>();
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.SetHead(node.get());
        uint32_t t = 0;
        for (const Frame &f : frames) {
            const uint8_t data[8] = {f.first, 0x11, 0x22, 0x33, 0, 0, 0, 0};
            node->m_BufferA.Write(++t, f.id, data, 8, 0, f.flags, 1);
        }
        return node->m_BufferA;
    }
    const SignalRowMatch &Match(int r) const { return TheApp().m_aSignalRowMatch[r]; }

    std::unique_ptr<CSignalView> view;
    std::unique_ptr<CFrameStoreNode> node;
};

TEST_F(SignalRedecodeTest, WithoutAStoreNothingChanges)
{
    Row("a<>F", 0x100, 1, 0);
    TheApp().m_aSignalRowMatch[0].nCounter = 7;
    view->RedecodeBufferedFrames();
    EXPECT_EQ(Match(0).nCounter, 7u);
}

TEST_F(SignalRedecodeTest, RowsCountAndDecodeTheFramesOfTheirOwnKey)
{
    // Row 0 and 1: two embedded ids of frame 0x100; row 2: a frame never stored; row 3: the same key as row 0.
    Row("e1<>F", 0x100, 1, 1);
    Row("e2<>F", 0x100, 1, 2);
    Row("x<>G", 0x300, 1, 0);
    Row("e1b<>F", 0x100, 1, 1);
    CFrameRingBuffer &store = Store({{0x100, 1, 0}, {0x100, 2, 0}, {0x200, 1, 0}, {0x100, 1, 0}, {0x100, 3, 0}});
    store.SetReadIndex(2);
    const uint32_t write = store.GetWriteIndex();
    view->RedecodeBufferedFrames();
    EXPECT_EQ(Match(0).nCounter, 2u);
    EXPECT_EQ(Match(0).bDone, 1u);
    EXPECT_EQ(Match(1).nCounter, 1u); // its own frame, not hidden by the newer frame of embedded id 1
    EXPECT_EQ(Match(1).bDone, 1u);
    EXPECT_EQ(Match(2).nCounter, 0u);
    EXPECT_EQ(Match(2).bDone, 0u);
    EXPECT_EQ(Match(3).nCounter, 0u); // the first row of a key takes its frames
    EXPECT_EQ(store.GetReadIndex(), 2u);
    EXPECT_EQ(store.GetWriteIndex(), write);
}

TEST_F(SignalRedecodeTest, ExtendedFramesOnAJ1939ChannelMatchJ1939Rows)
{
    Row("ext<>F", 0x18FEF100, 2, 0);
    Row("j<>F", 0x18FEF100, 6, 0);
    Store({{0x18FEF100, 0, 1}, {0x18FEF100, 0, 1}});
    view->RedecodeBufferedFrames();
    EXPECT_EQ(Match(0).nCounter, 2u);
    EXPECT_EQ(Match(1).nCounter, 0u);
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1;
    view->RedecodeBufferedFrames();
    EXPECT_EQ(Match(0).nCounter, 0u);
    EXPECT_EQ(Match(1).nCounter, 2u);
    EXPECT_EQ(Match(1).bDone, 1u);
}

TEST_F(SignalRedecodeTest, AWrappedStoreIsScannedToItsCapacityAndItsIndexesComeBack)
{
    Row("a<>F", 0x100, 1, 0);
    CFrameRingBuffer &store = Store({{0x100, 0, 0},
                                     {0x100, 0, 0},
                                     {0x100, 0, 0},
                                     {0x100, 0, 0},
                                     {0x100, 0, 0},
                                     {0x100, 0, 0},
                                     {0x100, 0, 0},
                                     {0x100, 0, 0}});
    ASSERT_EQ(store.GetCapacity(), 8u);
    // Pretend the write came round to position 3.
    store.SetWriteIndex(3);
    store.SetReadIndex(1);
    view->RedecodeBufferedFrames();
    EXPECT_EQ(Match(0).nCounter, 3u); // unwrapped: records 0 to 2 only
    // Each of the three signs of a wrapped store alone scans the whole capacity.
    FrameBufferSettings &fb = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    struct Sign {
        uint32_t wraps, wrapped, endReached;
    } const signs[] = {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Sign &sign : signs) {
        g_nBufferWraps = sign.wraps;
        fb.bBufferWrapped = sign.wrapped;
        fb.bBufferEndReached = sign.endReached;
        view->RedecodeBufferedFrames();
        EXPECT_EQ(Match(0).nCounter, 8u) << sign.wraps << sign.wrapped << sign.endReached;
        EXPECT_EQ(store.GetWriteIndex(), 3u);
        EXPECT_EQ(store.GetReadIndex(), 1u);
    }
    g_nBufferWraps = 0;
}

TEST(SignalExtendedCanProtocol, ByChannelSetting)
{
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1u << 2;
    const std::pair<int, uint32_t> cases[] = {{1, 2}, {3, 6}, {12, 2}, {0, 0}, {13, 0}, {-1, 0}};
    for (const auto &[channel, code] : cases)
        EXPECT_EQ(CSignalView::GetExtendedCanProtocolCode(channel), code) << channel;
}

} // namespace
