/*
 * Drives the frame store through its public calls and checks results, indexes, records and the
 * global flags around it. A test sets the mode flags, builds a store whose capacity comes from the
 * global settings, writes frames and reads them back or looks into the slots directly. Recorders
 * put in place of the monitoring control, the main frame and the status view show which calls the
 * store makes and when. The full and wrapped flags live in the shared settings and not in the
 * store, so two stores in one test see the same ones. The sorting tests run the time sort first
 * and the insertion sort after it, since the first leaves short ranges unsorted.
 */
#include "framework/FrameRingBuffer.h"

#include "TestMain.h"
#include "framework/StatusViewSink.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameSink.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringControl.h"
#include "app/MonitoringFlags.h"
#include "platform/ResString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

// Stands in for the monitoring control. It notes the busy flag at the moment of the stop, because
// after the write has returned the flag no longer tells in which order the two happened.
struct StopCounter : IMonitoringControl {
    int stops = 0;
    bool busyAtStop = false;
    void OnMonitoringStop() override
    {
        ++stops;
        busyAtStop = g_bFrameStoreBusy != 0;
        // Goes offline as part of the stop, so whatever the test does afterwards meets the store
        // in the offline state.
        g_bOffline = 1;
    }
};

// Keeps each reported trigger index in call order, so a test can check both how often the store
// reported and which slot it named.
struct MainFrameRecorder : IMainFrameSink {
    std::vector<uint32_t> triggerIndexes;
    int wrapMarkClears = 0;
    void SetTriggerRecordIndex(uint32_t index) override { triggerIndexes.push_back(index); }
    void ClearPlaybackWrapMark() override { ++wrapMarkClears; }
    void SetTesterPresentPane(bool, const QString &) override {}
};

// The call counter tells a view that was not called from one that was given empty texts.
struct StatusRecorder : IStatusViewSink {
    QStringList lines;
    QString tx, rx;
    int countCalls = 0;
    void AppendInfoLine(const QString &text) override { lines << text; }
    void SetChannelCounts(const QString &t, const QString &r) override
    {
        tx = t;
        rx = r;
        ++countCalls;
    }
};

// Puts fresh recorders behind the store's hooks for each test, so the counts start at zero.
class FrameRingBufferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMonitoringControl(&stops);
        SetMainFrameSink(&mainFrame);
    }
    // The hooks hold plain pointers to members of this fixture, so they must be cleared before the
    // fixture goes. This also drops a local control or sink that a test has put in their place.
    void TearDown() override
    {
        SetMonitoringControl(nullptr);
        SetMainFrameSink(nullptr);
    }
    // The constructor takes no capacity but reads it from the global settings, so the value must
    // be set first. It stays there: a store built directly afterwards gets the same capacity.
    static std::unique_ptr<CFrameRingBuffer> Make(uint32_t capacity)
    {
        COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = capacity;
        return std::make_unique<CFrameRingBuffer>();
    }
    // Writes one eight-byte frame on channel 1 without trailing bytes and hands back the result of
    // Write. The identifier follows the time stamp: 77 gives 0x14D.
    static uint32_t WriteTs(CFrameRingBuffer &b, uint32_t ts, uint32_t flags = 0)
    {
        const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        return b.Write(ts, 0x100 + ts, data, 8, 0, flags, 1);
    }
    // Returns a reference, so tests can also set the flags by hand to bring about a state without
    // writing up to it.
    FrameBufferSettings &Settings() { return COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings; }

    StopCounter stops;
    MainFrameRecorder mainFrame;
};

// In a wrap mode, reaching the end and wrapping are two steps: the write into the last slot sets
// the full flag, and the next write turns it into the wrapped flag.
TEST_F(FrameRingBufferTest, ContinuousCapacityFiveWraps)
{
    g_bFillOnce = 0;
    g_bContinuous = 1;
    g_bOffline = 0;
    auto b = Make(5);
    EXPECT_EQ(g_nFrameStoreCapacity, 5u);
    for (uint32_t i = 0; i < 5; ++i)
        WriteTs(*b, i);
    // The fifth write filled slot 4 and sent the write index back to 0, but no record has been
    // overwritten yet, so the wrapped flag is still clear.
    EXPECT_EQ(Settings().bBufferFull, 1u);
    EXPECT_EQ(Settings().bBufferEndReached, 1u);
    EXPECT_EQ(b->GetWriteIndex(), 0u);
    EXPECT_EQ(Settings().bBufferWrapped, 0u);
    // The sixth record goes into slot 0 over time stamp 0; this first overwriting is what marks
    // the store as wrapped.
    WriteTs(*b, 77);
    EXPECT_EQ(b->RecordAt(0)->nTimeStamp, 77u);
    EXPECT_EQ(Settings().bBufferWrapped, 1u);
    EXPECT_EQ(Settings().bBufferFull, 0u);
    EXPECT_EQ(stops.stops, 0);
}

// In Fill Once mode the write that takes the last slot ends the monitoring and clears the pending
// trigger flags.
TEST_F(FrameRingBufferTest, FillOnceOnlineStopsMonitoringAtTheEnd)
{
    g_bFillOnce = 1;
    g_bOffline = 0;
    g_bManualTriggerTaken = 1;
    g_bDeferredStopPending = 1;
    g_bFrameTriggerOn = 1;
    auto b = Make(5);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_NE(WriteTs(*b, i), 0u);
    // The result 0 does not mean that the record was lost: it is stored, as the count of 5 below
    // shows, and 0 reports that the capture has ended.
    EXPECT_EQ(WriteTs(*b, 4), 0u);
    EXPECT_EQ(stops.stops, 1);
    // The busy flag must be down before the stop is sent, otherwise a handler that uses the store
    // would be refused.
    EXPECT_FALSE(stops.busyAtStop);
    EXPECT_EQ(Settings().bBufferFull, 1u);
    EXPECT_EQ(Settings().bBufferEndReached, 0u);
    EXPECT_EQ(g_bManualTriggerTaken, 0u);
    EXPECT_EQ(g_bDeferredStopPending, 0u);
    EXPECT_EQ(g_bFillOnce, 0u); // cleared because a frame trigger is on
    // Without a wrap the write index stays at the capacity, one past the last slot 4. That
    // position marks the store as full.
    EXPECT_EQ(b->GetWriteIndex(), 5u);
    EXPECT_EQ(b->GetCount(), 5u);
}

// With the multi-frame monitor open the store does not stop the monitoring itself; it sets the
// end-reached flag, which the ordinary Fill Once stop leaves at 0.
TEST_F(FrameRingBufferTest, FillOnceLeavesFullStoreToMultiFrameMonitor)
{
    g_bFillOnce = 1;
    g_bOffline = 0;
    g_bMultiFrameMonitorOpen = 1;
    auto b = Make(3);
    WriteTs(*b, 0);
    WriteTs(*b, 1);
    EXPECT_EQ(WriteTs(*b, 2), 0u);
    EXPECT_EQ(stops.stops, 0);
    EXPECT_EQ(Settings().bBufferEndReached, 1u);
    // Full without a wrap mode: nothing more is stored.
    EXPECT_EQ(WriteTs(*b, 3), 0u);
    EXPECT_EQ(b->GetWriteIndex(), 3u);
}

// With Fill Once off and no wrap mode chosen, a full store keeps what it has: the third write
// gives 0 and moves neither the index nor the record in slot 1.
TEST_F(FrameRingBufferTest, FullStoreWithoutModeTakesNoMore)
{
    g_bFillOnce = 0;
    auto b = Make(2);
    WriteTs(*b, 0);
    WriteTs(*b, 1);
    EXPECT_EQ(b->GetWriteIndex(), 2u);
    EXPECT_EQ(WriteTs(*b, 2), 0u);
    EXPECT_EQ(b->GetWriteIndex(), 2u);
    EXPECT_EQ(b->RecordAt(1)->nTimeStamp, 1u);
}

// The empty-store flag goes with the first stored record; a write the store refuses leaves it set.
TEST_F(FrameRingBufferTest, StoredRecordClearsTheEmptyFlagARefusedWriteDoesNot)
{
    g_bFillOnce = 0;
    // A store of one record is full after its first write, so the next one is certain to be
    // refused.
    auto full = Make(1);
    WriteTs(*full, 0);
    g_bBufferEmpty = 1;
    EXPECT_EQ(WriteTs(*full, 1), 0u);
    EXPECT_EQ(g_bBufferEmpty, 1u);

    auto b = Make(4);
    g_bBufferEmpty = 1;
    WriteTs(*b, 0);
    EXPECT_EQ(g_bBufferEmpty, 0u);
}

// The result of Write tells how the store was found: 2 for the first record of an empty store, 3
// for the first write that finds capacity - 1 unread records, 1 for an ordinary write. 0 stands
// for a refused write and also for one that stored its record and reached the end in a wrap mode.
TEST_F(FrameRingBufferTest, ResultsTwoThreeOne)
{
    g_bFillOnce = 0;
    auto plain = Make(10);
    EXPECT_EQ(WriteTs(*plain, 0), 2u);
    for (uint32_t i = 1; i < 9; ++i)
        EXPECT_EQ(WriteTs(*plain, i), 1u) << i;
    EXPECT_EQ(WriteTs(*plain, 9), 3u); // found capacity-1 unread records; the store is now at its end
    EXPECT_EQ(WriteTs(*plain, 10), 0u);

    g_bContinuous = 1;
    auto b = Make(10);
    uint32_t ts, id, flags, len, ch;
    uint8_t data[72];
    for (uint32_t i = 0; i < 9; ++i)
        WriteTs(*b, i);
    EXPECT_EQ(b->ReadNext(&ts, &id, data, sizeof data, &flags, &len, &ch), 1u);
    EXPECT_EQ(ts, 0u);
    // One of nine records has been read, so this write finds 8 unread and cannot give 3. It takes
    // slot 9 and sends the write index to 0.
    EXPECT_EQ(WriteTs(*b, 9), 0u); // reaches the end and wraps
    EXPECT_EQ(b->GetWriteIndex(), 0u);
    // Write index 0 and read index 1 in ten slots: 10 - 1 + 0 = 9 unread.
    EXPECT_EQ(b->GetCount(), 9u);
    // Nine unread records are capacity - 1, and this is the first write to find them, hence 3.
    EXPECT_EQ(WriteTs(*b, 10), 3u);
    EXPECT_EQ(b->GetReadIndex(), 1u);
    b->SetReadIndex(2); // as if read on
    EXPECT_EQ(b->GetCount(), 9u);
    // Nine unread records again, but the result is 1: 3 is given once until a read comes in
    // between, and moving the read index with SetReadIndex does not count as a read.
    EXPECT_EQ(WriteTs(*b, 11), 1u); // nFullWrites is 2 now: no read in between
    b->SetReadIndex(3);
    EXPECT_EQ(b->ReadNext(&ts, &id, data, sizeof data, &flags, &len, &ch), 1u); // resets the full writes
    // The read moved the index on to 4; putting it back to 3 with the write index at 2 makes nine
    // unread records again, so the 3 below comes from the reset alone.
    b->SetReadIndex(3);
    EXPECT_EQ(WriteTs(*b, 12), 3u);
}

// When the write index lies behind the read index, the count runs round the end: slots 4 to 9 and
// 0 to 1 make 6 + 2 = 8. Otherwise it is the plain difference, 7 - 4 = 3.
TEST_F(FrameRingBufferTest, GetCountWrapsAround)
{
    auto b = Make(10);
    b->SetWriteIndex(2);
    b->SetReadIndex(4);
    EXPECT_EQ(b->GetCount(), 8u);
    b->SetWriteIndex(7);
    EXPECT_EQ(b->GetCount(), 3u);
}

// A record keeps its data, then one count byte, then the trailing bytes. The length stays that of
// the data alone, so a reader finds the count at out[len], here out[8], and the trailing bytes
// from out[9] on.
TEST_F(FrameRingBufferTest, TrailingBytesAreStoredBehindTheCountByte)
{
    auto b = Make(4);
    uint8_t frame[10] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0xA1, 0xA2};
    EXPECT_EQ(b->Write(5, 0x7E8, frame, 8, 2, 0x2, 3), 2u);
    uint8_t out[80];
    std::memset(out, 0xEE, sizeof out);
    uint32_t ts = 0, id = 0, flags = 0, len = 0, ch = 0;
    ASSERT_EQ(b->ReadNext(&ts, &id, out, 72, &flags, &len, &ch), 1u);
    EXPECT_EQ(len, 8u);
    EXPECT_EQ(ts, 5u);
    EXPECT_EQ(id, 0x7E8u);
    EXPECT_EQ(flags, 0x2u);
    EXPECT_EQ(ch, 3u);
    EXPECT_EQ(0, std::memcmp(out, frame, 8));
    EXPECT_EQ(out[8], 2);
    EXPECT_EQ(out[9], 0xA1);
    EXPECT_EQ(out[10], 0xA2);
    EXPECT_EQ(out[11], 0xEE); // 11 bytes copied, no more
}

// Data, count byte and trailing bytes share 72 bytes, and the data goes first: the length is cut
// to 72, the trailing bytes to what is left after the count byte. 64 + 8 keeps 72 - 64 - 1 = 7
// trailing bytes, 70 + 5 keeps 1, 0 + 200 keeps 71.
TEST_F(FrameRingBufferTest, RecordNeverOverrunsItsDataArea)
{
    struct Case {
        uint32_t length;
        uint8_t trailing;
        uint32_t storedLength;
        uint32_t storedTrailing;
    };
    const Case cases[] = {{64, 7, 64, 7}, {64, 8, 64, 7},  {70, 5, 70, 1}, {71, 3, 71, 0},
                          {72, 4, 72, 0}, {100, 0, 72, 0}, {0, 0, 0, 0},   {0, 200, 0, 71}};
    for (const Case &c : cases) {
        auto b = Make(2);
        std::vector<uint8_t> frame(c.length + c.trailing);
        for (size_t i = 0; i < frame.size(); ++i)
            frame[i] = uint8_t(i + 1);
        b->Write(1, 1, frame.data(), c.length, c.trailing, 0, 1);
        const CFrameRecord *r = b->RecordAt(0);
        EXPECT_EQ(r->nLength, c.storedLength) << c.length << "+" << int(c.trailing);
        EXPECT_EQ(r->TrailingCount(), c.storedTrailing) << c.length << "+" << int(c.trailing);
        EXPECT_LE(r->UsedBytes(), 72u);
        // Data of 72 bytes leaves no room for a count byte, and reading one at that place would go
        // past the array.
        if (c.storedLength < 72) { // the count byte a reader of the record sees says what was kept
            EXPECT_EQ(r->abData[c.storedLength], c.storedTrailing) << c.length << "+" << int(c.trailing);
        }
        if (c.storedTrailing > 0) {
            // The frame holds i + 1 at place i, so its first trailing byte is length + 1: for 70 +
            // 5 the value 71 must stand at place 71.
            EXPECT_EQ(r->abData[c.storedLength + 1], uint8_t(c.length + 1)); // first trailing byte
        }
    }
}

// A record whose count byte claims more trailing bytes than it holds (filled by other code than Write) is read
// and copied only within its 72 bytes.
TEST_F(FrameRingBufferTest, OverclaimingCountByteStaysInsideTheRecord)
{
    g_bFillOnce = 0;
    auto b = Make(3);
    const uint8_t frame[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    b->Write(1, 1, frame, 8, 0, 0, 4);
    b->Write(2, 2, frame, 8, 0, 0, 5);
    // The count byte follows the eight data bytes. It now claims 200, but only 72 - 8 - 1 = 63
    // bytes lie behind it, and TrailingCount cuts it to that.
    b->RecordAt(0)->abData[8] = 200;
    EXPECT_EQ(b->RecordAt(0)->TrailingCount(), 63u);
    EXPECT_EQ(b->RecordAt(0)->UsedBytes(), 72u);

    // The second record is checked as well, because a copy running over the end of the first would
    // show in its neighbour.
    auto dst = Make(3);
    dst->CopyFrom(*b, 2);
    EXPECT_EQ(dst->RecordAt(0)->nChannel, 4u);
    EXPECT_EQ(dst->RecordAt(1)->nTimeStamp, 2u);
    EXPECT_EQ(dst->RecordAt(1)->nChannel, 5u);

    // The buffer is larger than a record, so the limit on the copy has to come from the record and
    // not from the size passed in.
    uint8_t out[100];
    std::memset(out, 0xEE, sizeof out);
    uint32_t len = 0, ch = 0;
    ASSERT_EQ(b->ReadNext(nullptr, nullptr, out, sizeof out, nullptr, &len, &ch), 1u);
    EXPECT_EQ(len, 8u);
    EXPECT_EQ(ch, 4u);
    // The count byte is handed out as it stands, not cut to 63; only the number of bytes copied is
    // limited.
    EXPECT_EQ(out[8], 200);
    EXPECT_EQ(out[72], 0xEE); // nothing beyond the record
}

// A frame written without data keeps its length and reads as zeros: nothing of what the slot held before.
TEST_F(FrameRingBufferTest, AFrameWithoutDataReadsAsZeros)
{
    g_bFillOnce = 0;
    auto b = Make(2);
    // Fills the slot with a value other than zero, so the zeros read below must come from the
    // write.
    std::memset(b->RecordAt(0)->abData, 0xAA, CFrameRecord::kDataSize);
    ASSERT_EQ(b->Write(1, 0x123, nullptr, 8, 0, 0, 1), 2u); // the first record of an empty store
    uint8_t out[CFrameRecord::kDataSize];
    std::memset(out, 0xEE, sizeof out);
    uint32_t len = 0;
    ASSERT_EQ(b->ReadNext(nullptr, nullptr, out, sizeof out, nullptr, &len, nullptr), 1u);
    EXPECT_EQ(len, 8u);
    EXPECT_EQ(b->RecordAt(0)->TrailingCount(), 0u);
    // Nine bytes are compared: the eight of the frame and the count byte behind them, which must
    // be zero as well.
    EXPECT_EQ(std::vector<uint8_t>(out, out + 9), std::vector<uint8_t>(9, 0));
}

// The length comes back as the stored 8 although only 4 bytes fit, so a caller can tell that the
// data was cut.
TEST_F(FrameRingBufferTest, ReadNextCopiesAtMostTheCallersSize)
{
    auto b = Make(4);
    uint8_t frame[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    b->Write(1, 1, frame, 8, 0, 0, 1);
    uint8_t out[8];
    std::memset(out, 0xEE, sizeof out);
    uint32_t len = 0;
    ASSERT_EQ(b->ReadNext(nullptr, nullptr, out, 4, nullptr, &len, nullptr), 1u);
    EXPECT_EQ(len, 8u);
    EXPECT_EQ(out[3], 4);
    EXPECT_EQ(out[4], 0xEE);
}

// Reads, writes and resets are refused with 0 while the busy flag is set, and each works once it
// is cleared.
TEST_F(FrameRingBufferTest, EmptyAndBusyReadsAndWrites)
{
    auto b = Make(4);
    uint32_t len = 0;
    uint8_t out[72];
    EXPECT_EQ(b->ReadNext(nullptr, nullptr, out, 72, nullptr, &len, nullptr), 0u);
    g_bFrameStoreBusy = 1;
    g_bStoreRenewed = 1;
    EXPECT_EQ(WriteTs(*b, 1), 0u);
    EXPECT_EQ(g_bStoreRenewed, 0u); // marked as holding data even when busy
    EXPECT_EQ(g_bBufferUnsaved, 1u);
    EXPECT_EQ(b->GetWriteIndex(), 0u);
    EXPECT_EQ(b->Reset(), 0u);
    g_bFrameStoreBusy = 0;
    // Stores a record first, so the refused read that follows is due to the busy flag and not to
    // an empty store.
    WriteTs(*b, 1);
    g_bFrameStoreBusy = 1;
    EXPECT_EQ(b->ReadNext(nullptr, nullptr, out, 72, nullptr, &len, nullptr), 0u);
    EXPECT_EQ(b->GetReadIndex(), 0u);
    g_bFrameStoreBusy = 0;
    EXPECT_EQ(b->Reset(), 1u);
    EXPECT_EQ(b->GetCount(), 0u);
}

// A nested pump that runs inside a store operation finds the store busy.
TEST_F(FrameRingBufferTest, BusyReentryFromMonitoringStop)
{
    struct Reentrant : IMonitoringControl {
        CFrameRingBuffer *b = nullptr;
        // 99 is not a result Write gives in these tests, so it would show that the nested call did
        // not run.
        uint32_t nestedResult = 99;
        void OnMonitoringStop() override
        {
            uint8_t d[1] = {0};
            nestedResult = b->Write(9, 9, d, 1, 0, 0, 1);
        }
    } control;
    g_bFillOnce = 1;
    g_bOffline = 0;
    // With two slots the second write fills the store and so brings on the stop from which the
    // nested write is made.
    auto b = Make(2);
    control.b = b.get();
    SetMonitoringControl(&control);
    WriteTs(*b, 0);
    WriteTs(*b, 1);
    // The stop runs after the busy flag was cleared, so the nested write is not refused as busy but finds the
    // store full; nothing is overwritten.
    EXPECT_EQ(control.nestedResult, 0u);
    EXPECT_EQ(b->RecordAt(1)->nTimeStamp, 1u);
    EXPECT_EQ(g_bFrameStoreBusy, 0u);
}

// A nested event pump inside a write (here: the main frame's trigger hook) finds the store busy: its read,
// write and reset are refused and the record being written stays whole.
TEST_F(FrameRingBufferTest, BusyReentryInsideAWrite)
{
    struct Nested : IMainFrameSink {
        CFrameRingBuffer *b = nullptr;
        // The preset 99 keeps a refusal, which is 0, apart from a hook that was not called.
        uint32_t read = 99, write = 99, reset = 99;
        void SetTriggerRecordIndex(uint32_t) override
        {
            uint8_t out[72];
            uint32_t len = 0;
            read = b->ReadNext(nullptr, nullptr, out, 72, nullptr, &len, nullptr);
            const uint8_t d[1] = {0x55};
            write = b->Write(1000, 0x55, d, 1, 0, 0, 1);
            reset = b->Reset();
        }
        void ClearPlaybackWrapMark() override {}
        void SetTesterPresentPane(bool, const QString &) override {}
    } nested;
    g_bFillOnce = 0;
    auto b = Make(4);
    nested.b = b.get();
    SetMainFrameSink(&nested);
    WriteTs(*b, 1);
    // The flag 0x8 makes the store report a trigger index from inside the write. By then the first
    // record lies unread and slots are free, so the nested 0 results can come only from the busy
    // flag.
    WriteTs(*b, 2, 0x8);
    EXPECT_EQ(nested.read, 0u);
    EXPECT_EQ(nested.write, 0u);
    EXPECT_EQ(nested.reset, 0u);
    EXPECT_EQ(b->GetWriteIndex(), 2u);
    EXPECT_EQ(b->GetReadIndex(), 0u);
    EXPECT_EQ(b->RecordAt(1)->nTimeStamp, 2u);
    EXPECT_EQ(b->RecordAt(1)->nLength, 8u);
    EXPECT_EQ(g_bFrameStoreBusy, 0u);
}

// After a trigger the capture ends when the write index reaches the stop index, long before the
// store is full: the third write moves the index to 3 and gives 0, with seven of ten slots still
// free.
TEST_F(FrameRingBufferTest, TriggeredCaptureEndsAtStopIndex)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g_bFillOnce = 0;
    g_bFrameTriggerOn = 1;
    g_bOffline = 0;
    g->m_bTriggeredCapture = 1;
    g->m_TriggerSettings.bTriggerOccurred = 1;
    g->m_TriggerSettings.nTriggerStopIndex = 3;
    g_bManualTriggerTaken = 1;
    auto b = Make(10);
    EXPECT_EQ(WriteTs(*b, 0), 2u);
    EXPECT_EQ(WriteTs(*b, 1, 0x8), 1u);
    EXPECT_EQ(WriteTs(*b, 2), 0u);
    EXPECT_EQ(stops.stops, 1);
    EXPECT_FALSE(stops.busyAtStop);
    EXPECT_EQ(g_bTriggerStopDone, 1u);
    EXPECT_EQ(g_bManualTriggerTaken, 0u);
    // The report names the slot of the record written with flag 0x8, which is slot 1, and not the
    // stop index 3.
    ASSERT_EQ(mainFrame.triggerIndexes.size(), 1u);
    EXPECT_EQ(mainFrame.triggerIndexes[0], 1u);
}

// The read index wraps late: after the last slot it stays at the capacity, and the next read
// starts again at slot 0. The wrap is counted, and the main frame told, at that next read.
TEST_F(FrameRingBufferTest, ReadWrapsAndCountsOnlyOnline)
{
    g_bFillOnce = 0;
    g_bEventTriggerOn = 1;
    g_bOffline = 0;
    auto b = Make(3);
    uint8_t out[72];
    uint32_t len;
    WriteTs(*b, 0);
    WriteTs(*b, 1);
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_EQ(b->ReadNext(nullptr, nullptr, out, 72, nullptr, &len, nullptr), 1u);
    // The event trigger is a wrap mode, so the write index goes to 0 while the read index stands
    // at 2 with one record unread.
    EXPECT_EQ(WriteTs(*b, 2), 0u); // wraps the write index
    EXPECT_EQ(b->ReadNext(nullptr, nullptr, out, 72, nullptr, &len, nullptr), 1u);
    EXPECT_EQ(b->GetReadIndex(), 3u);
    EXPECT_EQ(g_nBufferWraps, 0u);
    WriteTs(*b, 3);
    uint32_t ts = 0;
    // The read index stood at 3, so this read takes slot 0, where time stamp 3 has just replaced
    // 0, and counts one wrap.
    EXPECT_EQ(b->ReadNext(&ts, nullptr, out, 72, nullptr, &len, nullptr), 1u);
    EXPECT_EQ(ts, 3u);
    EXPECT_EQ(g_nBufferWraps, 1u);
    EXPECT_EQ(mainFrame.wrapMarkClears, 1);
    g_bOffline = 1;
    // Sets up the same step once more; offline the index still goes round to 1 but the counter
    // stays.
    b->SetReadIndex(3);
    b->ReadNext(nullptr, nullptr, out, 72, nullptr, &len, nullptr);
    EXPECT_EQ(g_nBufferWraps, 1u); // offline: the wrap is not counted
    EXPECT_EQ(b->GetReadIndex(), 1u);
}

uint32_t s_failedAllocations = 0;
// Fails each request and counts it, so a test can tell how often the store really asked for
// memory.
CFrameRecord *FailingAllocator(size_t)
{
    ++s_failedAllocations;
    return nullptr;
}

// Two stores that fail while both exist show one message between them. A store without memory
// stays usable as an object: writes and reads give 0, and Grow gives false.
TEST_F(FrameRingBufferTest, AllocationFailureShowsOneMessagePerPair)
{
    s_failedAllocations = 0;
    CFrameRingBuffer::SetRecordAllocator(&FailingAllocator);
    {
        auto a = Make(100);
        // Built without Make, it takes the capacity of 100 still standing in the settings.
        auto b = std::make_unique<CFrameRingBuffer>();
        EXPECT_EQ(g_bFrameStoreAllocated, 0u);
        EXPECT_FALSE(a->IsAllocated());
        EXPECT_EQ(testing_support::Messages().Count(), 1);
        EXPECT_EQ(testing_support::Messages().Ids().value(0), 63212u);
        EXPECT_EQ(testing_support::Messages().LastText(),
                  QStringLiteral(" Memory allocation failed.\n  Please select lower amount of memory."));
        EXPECT_EQ(WriteTs(*a, 1), 0u);
        uint8_t out[72];
        uint32_t len;
        EXPECT_EQ(a->ReadNext(nullptr, nullptr, out, 72, nullptr, &len, nullptr), 0u);
        EXPECT_FALSE(a->Grow(200));
    }
    // Two requests for two stores: neither the refused write and read nor Grow(200) asked the
    // allocator again.
    EXPECT_EQ(s_failedAllocations, 2u);
    EXPECT_EQ(g_nAllocFailMessage, 1u);
    // The allocator belongs to the class and not to one store, so it would outlast this test; null
    // brings back the one that works, as the next store shows.
    CFrameRingBuffer::SetRecordAllocator(nullptr);
    auto ok = Make(10);
    EXPECT_EQ(g_bFrameStoreAllocated, 1u);
    EXPECT_TRUE(ok->IsAllocated());
}

TEST_F(FrameRingBufferTest, AFreedNodeLetsTheNextFailureShowItsMessage)
{
    // One failing buffer alone (its node's partner never built), freed: the next failing node tells the user again.
    CFrameRingBuffer::SetRecordAllocator(&FailingAllocator);
    // The store is freed within this line, before the second one is built. While both exist, as in
    // the test above, the second failure shows no message.
    Make(100).reset();
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_EQ(g_nAllocFailMessage, 1u);
    auto again = Make(100);
    EXPECT_EQ(testing_support::Messages().Count(), 2);
    CFrameRingBuffer::SetRecordAllocator(nullptr);
}

// Each round turns on one mode and starts from a store marked full but not wrapped. A wrap mode
// moves the mark from full to wrapped at the next write; Fill Once leaves it as it is.
TEST_F(FrameRingBufferTest, FullFlagTurnsIntoWrappedOnlyInAWrapMode)
{
    struct Case {
        const char *mode;
        uint32_t *flag; // null: Fill Once
        uint32_t wrapped;
    } cases[] = {{"Fill Once", nullptr, 0},
                 {"Continuous", &g_bContinuous, 1},
                 {"frame trigger", &g_bFrameTriggerOn, 1},
                 {"time-out trigger", &g_bTimeoutTriggerOn, 1},
                 {"event trigger", &g_bEventTriggerOn, 1}};
    for (const Case &c : cases) {
        g_bFillOnce = c.flag == nullptr ? 1 : 0;
        g_bContinuous = g_bFrameTriggerOn = g_bTimeoutTriggerOn = g_bEventTriggerOn = 0;
        if (c.flag != nullptr)
            *c.flag = 1;
        g_bOffline = 1;
        // The store has to be built before the flags are set, since building one clears the wrap
        // flags.
        auto b = Make(5);
        // The end was reached before and the wrap is not recorded yet.
        Settings().bBufferFull = 1;
        Settings().bBufferWrapped = 0;
        EXPECT_NE(WriteTs(*b, 1), 0u) << c.mode;
        EXPECT_EQ(Settings().bBufferWrapped, c.wrapped) << c.mode;
        // One of the two flags is set after the write, not both: 1 - 1 = 0 in a wrap mode, 1 - 0 =
        // 1 in Fill Once.
        EXPECT_EQ(Settings().bBufferFull, 1u - c.wrapped) << c.mode;
    }
}

// RecordAt gives null from the capacity on, and Grow adds zeroed slots behind the old ones. A
// request below the present capacity counts as met: Grow(6) on eight slots gives true and keeps
// all eight.
TEST_F(FrameRingBufferTest, PointerTableFollowsTheCapacity)
{
    auto b = Make(5);
    EXPECT_EQ(b->GetCapacity(), 5u);
    EXPECT_EQ(b->RecordAt(5), nullptr);
    EXPECT_TRUE(b->Grow(8));
    EXPECT_EQ(b->GetCapacity(), 8u);
    ASSERT_NE(b->RecordAt(7), nullptr);
    EXPECT_EQ(b->RecordAt(7)->nTimeStamp, 0u);
    EXPECT_TRUE(b->Grow(6)); // smaller: nothing changes
    EXPECT_EQ(b->GetCapacity(), 8u);
    // Fills old and new slots in one run; a wrong entry in the table would make two indexes share
    // a record or lose one.
    g_bFillOnce = 0;
    for (uint32_t i = 0; i < 8; ++i)
        WriteTs(*b, i);
    EXPECT_EQ(b->RecordAt(7)->nTimeStamp, 7u);
    EXPECT_EQ(b->RecordAt(4)->nTimeStamp, 4u);
}

// CopyFrom takes the given number of records from an unwrapped source, but the whole source, as
// far as it fits, when the store counts as wrapped. The write index of the destination follows the
// number copied.
TEST_F(FrameRingBufferTest, CopyFromUnwrappedAndWrapped)
{
    g_bFillOnce = 0;
    auto src = Make(6);
    uint8_t frame[6] = {9, 8, 7, 6, 0xA1, 0xA2};
    for (uint32_t i = 0; i < 5; ++i)
        src->Write(i, 0x300 + i, frame, 4, i == 1 ? 2 : 0, 0x2, 7);
    auto dst = Make(6);
    dst->RecordAt(2)->abData[10] = 0x55; // stale bytes must not survive
    dst->CopyFrom(*src, 3);
    EXPECT_EQ(dst->GetWriteIndex(), 3u);
    // Every field of a record is copied to its own field.
    const CFrameRecord &second = *dst->RecordAt(1);
    EXPECT_EQ(second.nTimeStamp, 1u);
    EXPECT_EQ(second.nIdentifier, 0x301u);
    EXPECT_EQ(second.nFrameFlags, 0x2u);
    EXPECT_EQ(second.nChannel, 7u);
    EXPECT_EQ(second.nLength, 4u);
    EXPECT_EQ(std::vector<uint8_t>(second.abData, second.abData + 4), std::vector<uint8_t>({9, 8, 7, 6}));
    EXPECT_EQ(dst->RecordAt(2)->nTimeStamp, 2u);
    EXPECT_EQ(dst->RecordAt(2)->abData[10], 0);
    EXPECT_EQ(dst->RecordAt(1)->TrailingCount(), 2u);
    EXPECT_EQ(dst->RecordAt(1)->abData[6], 0xA2);
    // The source holds five records, but three were asked for, so slot 3 keeps its zeros.
    EXPECT_EQ(dst->RecordAt(3)->nTimeStamp, 0u);

    src->CopyFrom(*src, 2); // onto itself: the records stay, the write index follows the copy
    EXPECT_EQ(src->GetWriteIndex(), 2u);
    EXPECT_EQ(src->RecordAt(1)->nTimeStamp, 1u);
    EXPECT_EQ(src->RecordAt(1)->TrailingCount(), 2u);

    auto small = Make(4); // building a store clears the wrap flags
    Settings().bBufferWrapped = 1;
    // The count of 1 no longer matters: the wrapped source has six slots, the destination four, so
    // four are copied. Slots 2 to 5 of the source kept their contents when its write index went
    // back to 2.
    small->CopyFrom(*src, 1);
    EXPECT_EQ(small->GetWriteIndex(), 4u); // wrapped source copied whole, bounded by the destination
    EXPECT_EQ(small->RecordAt(3)->nTimeStamp, 3u);

    // One read round the store is enough for the source to count as wrapped.
    auto once = Make(4);
    g_nBufferWraps = 1;
    once->CopyFrom(*src, 1);
    EXPECT_EQ(once->GetWriteIndex(), 4u);
    g_nBufferWraps = 0;
    // With neither the wrap flag nor a counted wrap, the given count applies again.
    once->CopyFrom(*src, 1);
    EXPECT_EQ(once->GetWriteIndex(), 1u);
}

// The identifier of each record is its first place, so the order of equal time stamps can be seen.
// For 30, 10, 30, 10 the stable order is 1, 3, 0, 2; a fifth record with 20 comes between the
// pairs.
TEST_F(FrameRingBufferTest, SortByTimeSkipsShortRangesAndInsertionSortIsStable)
{
    g_bFillOnce = 0;
    // Four records, and five: the longest range the time sort leaves to the insertion sort.
    const uint32_t ts[5] = {30, 10, 30, 10, 20};
    const uint32_t sorted[2][5] = {{1, 3, 0, 2}, {1, 3, 4, 0, 2}};
    for (uint32_t n = 4; n <= 5; ++n) {
        auto b = Make(n);
        for (uint32_t i = 0; i < n; ++i) {
            uint8_t d[1] = {uint8_t(i)};
            b->Write(ts[i], i, d, 1, 0, 0, 1);
        }
        b->SortByTime(0, n - 1);
        // The time sort must leave a range of up to five records as it was, which is why the
        // insertion sort has to follow.
        for (uint32_t i = 0; i < n; ++i)
            EXPECT_EQ(b->RecordAt(i)->nIdentifier, i) << n << " records";
        b->InsertionSort(0, n - 1);
        for (uint32_t i = 0; i < n; ++i)
            EXPECT_EQ(b->RecordAt(i)->nIdentifier, sorted[n - 4][i]) << n << " records, slot " << i;
    }
}

// Both sorts together order the store as std::stable_sort orders its time stamps, on random data, on nearly
// sorted data, with many ties, and on sorted and reversed data.
TEST_F(FrameRingBufferTest, SortAgreesWithStableSort)
{
    g_bFillOnce = 0;
    std::mt19937 rng(12345);
    enum Kind { Random, NearlySorted, ManyTies, Sorted, Reversed };
    for (Kind kind : {Random, NearlySorted, ManyTies, Sorted, Reversed}) {
        // Six is the shortest length the time sort works on itself; 1 and 2 try the ends of the
        // range, where n - 1 is 0 or 1.
        for (uint32_t n : {1u, 2u, 6u, 7u, 100u, 5000u}) {
            auto b = Make(n);
            std::vector<std::pair<uint32_t, uint32_t>> expected; // time stamp, identifier
            for (uint32_t i = 0; i < n; ++i) {
                uint32_t t = 0;
                switch (kind) {
                // These values span all 32 bits, so a signed comparison would put those from
                // 0x80000000 on before the small ones.
                case Random: t = rng(); break;
                // Steps of 10 with up to 24 added: a record can be later than the next one or the
                // one after that, but not than the third, which is at least 30 further on.
                case NearlySorted: t = i * 10 + (rng() % 25); break;
                case ManyTies: t = rng() % 4; break;
                case Sorted: t = i; break;
                case Reversed: t = 0xFFFFFFFFu - i; break;
                }
                uint8_t d[1] = {0};
                b->Write(t, i, d, 1, 0, 0, 1);
                expected.emplace_back(t, i);
            }
            b->SortByTime(0, n - 1);
            b->InsertionSort(0, n - 1);
            std::stable_sort(expected.begin(), expected.end(),
                             [](const auto &a, const auto &c) { return a.first < c.first; });
            // Equal time stamps could hide a record that was copied over another; marking each
            // identifier once shows that the sort only moved records.
            std::vector<bool> seen(n, false);
            for (uint32_t i = 0; i < n; ++i) {
                ASSERT_EQ(b->RecordAt(i)->nTimeStamp, expected[i].first) << kind << " n=" << n << " i=" << i;
                ASSERT_FALSE(seen[b->RecordAt(i)->nIdentifier]);
                seen[b->RecordAt(i)->nIdentifier] = true;
            }
        }
    }
}

// The index 3 equals the capacity and lies outside: setting a channel there does nothing, and
// asking for it gives false. The flags come back whole as written, 0x41.
TEST_F(FrameRingBufferTest, RecordChannelAccess)
{
    auto b = Make(3);
    uint8_t d[1] = {0};
    b->Write(1, 1, d, 1, 0, 0x41, 4);
    uint32_t ch = 0, flags = 0;
    EXPECT_TRUE(b->GetRecordChannelAndKind(0, &ch, &flags));
    EXPECT_EQ(ch, 4u);
    EXPECT_EQ(flags, 0x41u);
    b->SetRecordChannel(0, 9);
    b->SetRecordChannel(3, 9); // outside: ignored
    EXPECT_TRUE(b->GetRecordChannelAndKind(0, &ch, &flags));
    EXPECT_EQ(ch, 9u);
    EXPECT_FALSE(b->GetRecordChannelAndKind(3, &ch, &flags));
}

// The counts go to the view only when one is open and the channel is one it shows: 0, 5 and 13
// give no call, 4 gives one.
TEST_F(FrameRingBufferTest, ShowChannelCounts)
{
    StatusRecorder status;
    CViewMgr *v = CViewMgr::GetInstance();
    auto b = Make(2);
    b->ShowChannelCounts(1); // no status view: nothing to write
    v->m_bStatusViewOpen = 1;
    v->m_pStatusView = &status;
    for (uint32_t ch : {0u, 5u, 13u})
        b->ShowChannelCounts(ch);
    EXPECT_EQ(status.countCalls, 0);
    b->ShowChannelCounts(4);
    EXPECT_EQ(status.countCalls, 1);
    EXPECT_EQ(status.tx, QStringLiteral("0"));
    EXPECT_EQ(status.rx, QStringLiteral("0"));
}

} // namespace

// The time sort alone leaves only short runs for the insertion pass: every record is no later than each record
// five or more places after it, so the insertion pass moves a record by at most four places.
TEST_F(FrameRingBufferTest, TheTimeSortAloneLeavesOnlyShortRunsOutOfOrder)
{
    g_bFillOnce = 0;
    std::mt19937 rng(777);
    for (uint32_t n : {6u, 50u, 3000u}) {
        auto b = Make(n);
        for (uint32_t i = 0; i < n; ++i) {
            uint8_t d[1] = {0};
            b->Write(n % 2 == 0 ? rng() % 1000 : rng(), i, d, 1, 0, 0, 1);
        }
        b->SortByTime(0, n - 1);
        // Keeping the maximum so far lets one comparison per place cover each pair five or more
        // places apart: at i = 2, place 7 is checked against places 0 to 2 together.
        uint32_t latest = 0; // the latest time stamp of places 0 .. i
        for (uint32_t i = 0; i + 5 < n; ++i) {
            latest = std::max(latest, b->RecordAt(i)->nTimeStamp);
            ASSERT_LE(latest, b->RecordAt(i + 5)->nTimeStamp) << "n=" << n << " i=" << i;
        }
    }
}
