// Device-side schedulers: the table limits, the checks of the add operations and the periodic starts that are
// refused before anything reaches the device.
#include "SchedulerFixture.h"

#include "app/AppCoreGlobals.h"
#include "device/SchedulerTable.h"

using namespace device_test;
using namespace scheduler_test;

namespace {

// Ids are slot indexes counted from 0, so the 32 successful calls use up the table and the next
// one fails. Slots are then freed in the order 7, 3 and the next id is 3: the lowest free index
// wins, not the one freed first.
TEST_F(SchedulerTest, ThirtyTwoSlotsLowestFreeReused)
{
    uint32_t id = 0;
    for (uint32_t i = 0; i < 32; ++i) {
        ASSERT_EQ(dev->NewScheduler(1, 1, 0, 0, &id), VX_OK);
        EXPECT_EQ(id, i);
    }
    EXPECT_EQ(dev->NewScheduler(1, 1, 0, 0, &id), VX_GENERAL_FAILURE);
    EXPECT_EQ(dev->DestroyScheduler(7), VX_OK);
    EXPECT_EQ(dev->DestroyScheduler(3), VX_OK);
    ASSERT_EQ(dev->NewScheduler(1, 1, 0, 0, &id), VX_OK);
    EXPECT_EQ(id, 3u);
    // Slot 7 is still free here, so these two refusals come from the arguments and not from a full
    // table. A repeat count of 0 is invalid, while -1 stands for endless.
    EXPECT_EQ(dev->NewScheduler(1, 0, 0, 0, &id), VX_BAD_ARGUMENT);
    EXPECT_EQ(dev->NewScheduler(1, 1, 0, 0, nullptr), VX_NULL_POINTER);
    // Emptying the whole table makes numbering start at 0 again; had only slot 7 been free, the
    // next id would be 7.
    dev->FreeSchedulerTable();
    ASSERT_EQ(dev->NewScheduler(1, 1, 0, 0, &id), VX_OK);
    EXPECT_EQ(id, 0u);
}

TEST_F(SchedulerTest, MessageCountsAndImageSize)
{
    // Each of these messages takes 36 bytes: a 16-byte message header, a 16-byte data header, 2
    // identifier bytes and 2 data bytes. The image is 8 + 3600 = 3608 bytes.
    const uint32_t hundred = MakeScheduler(1, 100);
    ASSERT_EQ(dev->StartScheduler(hundred), VX_OK); // 8 + 100 x 36 bytes fit the 4092-byte image
    uint32_t id = 0;
    ASSERT_EQ(dev->NewScheduler(1, 1, 0, 0, &id), VX_OK);
    // One zero-filled vector serves as delays, identifiers, lengths and flags. Its 101 entries are
    // one more than a scheduler accepts, so the first call below fails on the count and not on
    // short arrays.
    std::vector<uint32_t> v(101, 0);
    std::vector<uint8_t> ch(101, 1);
    uint8_t bytes[8] = {};
    std::vector<uint8_t *> data(101, bytes);
    EXPECT_EQ(dev->AddSchedulerMessages(id, 101, v.data(), v.data(), v.data(), data.data(), v.data(), ch.data()),
              VX_BAD_ARGUMENT);
    EXPECT_EQ(dev->AddSchedulerMessages(id, 0, v.data(), v.data(), v.data(), data.data(), v.data(), ch.data()),
              VX_BAD_ARGUMENT);
    // A missing flags array is reported with a different code than a missing delays array in the
    // next check; callers that tell the two codes apart depend on this.
    EXPECT_EQ(dev->AddSchedulerMessages(id, 1, v.data(), v.data(), v.data(), data.data(), nullptr, ch.data()),
              VX_GENERAL_FAILURE);
    EXPECT_EQ(dev->AddSchedulerMessages(id, 1, nullptr, v.data(), v.data(), data.data(), v.data(), ch.data()),
              VX_NULL_POINTER);
    // A channel outside the channel table: refused, the scheduler keeps its list.
    std::vector<uint8_t> bad(1, 40);
    EXPECT_EQ(dev->AddSchedulerMessages(id, 1, v.data(), v.data(), v.data(), data.data(), v.data(), bad.data()),
              VX_CHANNEL_NOT_MAPPED);
    // 100 eight-byte frames do not fit one upload: refused before anything is copied, and the scheduler stays
    // idle so it can be destroyed.
    std::vector<uint32_t> eight(100, 8);
    // The add succeeds because each record is small on its own: 16 + 2 + 8 = 26 bytes, padded to
    // 28. With the message headers the image would be 8 + 100 x 44 = 4408 bytes, and that total is
    // refused only at the start.
    ASSERT_EQ(dev->AddSchedulerMessages(id, 100, v.data(), v.data(), eight.data(), data.data(), v.data(), ch.data()),
              VX_OK);
    EXPECT_EQ(dev->StartScheduler(id), VX_GENERAL_FAILURE);
    EXPECT_FALSE(dev->Schedulers().At(id)->bStartPending);
    EXPECT_EQ(dev->DestroyScheduler(id), VX_OK);
    // A record beyond 264 bytes does not fit a scheduler message.
    ASSERT_EQ(dev->NewScheduler(1, 1, 0, 0, &id), VX_OK);
    uint8_t big[256] = {};
    uint8_t *bigData[1] = {big};
    // 250 data bytes with the 16-byte data header and 2 identifier bytes make 268, just over the
    // limit, so the add itself refuses the message.
    uint32_t bigLength[1] = {250};
    EXPECT_EQ(dev->AddSchedulerMessages(id, 1, v.data(), v.data(), bigLength, bigData, v.data(), ch.data()),
              VX_BAD_ARGUMENT);
}

// Channel 10 carries the LIN card of the fixture. The message is added with two data bytes, yet
// the uploaded record must announce none.
TEST_F(SchedulerTest, LinMessagesGoWithoutData)
{
    uint32_t id = 0;
    ASSERT_EQ(dev->NewScheduler(10, 1, 0, 0, &id), VX_OK);
    uint8_t d[2] = {1, 2};
    ASSERT_EQ(dev->AddSchedulerMessage(id, 0x21, d, 2, 0, 10), VX_OK);
    ASSERT_EQ(dev->StartScheduler(id), VX_OK);
    ASSERT_TRUE(WaitReceived(1));
    const auto start = Commands(0x70);
    ASSERT_EQ(start.size(), 1u);
    const ksim::Bytes &p = start[0].params;
    ASSERT_GE(p.size(), 8u + 16 + 16);
    // Offset 24 is where the record's data header begins, after the scheduler header (8) and the
    // message header (16). Its bytes 2 and 3 hold the data length, high byte first.
    EXPECT_EQ((p[24 + 2] << 8) | p[24 + 3], 0); // data length 0
}

// The limit is taken from the settings file at each start, which is why rewriting the file between
// calls is enough to change the outcome. A limit of 0 has its own wording without a number.
TEST_F(PeriodicEntryTest, LimitRefusalsClearTheTransmittingMark)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    WriteIni("[NOOFSCHEDULERS]\nMAX_SCHEDULERS=0\n");
    dev->StartPeriodicByHotKey();
    EXPECT_TRUE(InfoLines().contains(QStringLiteral(
        "Unable to start periodic transmission using hotkey, Currently there are no periodic frames are getting "
        "transmitted")));
    EXPECT_EQ(entry.bSchedulerActive, 0);
    EXPECT_EQ(entry.nSchedulerId, -1);
    EXPECT_EQ(g->m_nSchedulersInUse, 0u);

    WriteIni("[NOOFSCHEDULERS]\nMAX_SCHEDULERS=3\n");
    // The counter is set by hand to equal the limit, so the start is refused without three real
    // schedulers. It must still be 3 afterwards: a refused start neither takes nor gives back a
    // place.
    g->m_nSchedulersInUse = 3;
    dev->StartPeriodicByHotKey();
    EXPECT_TRUE(InfoLines().contains(QStringLiteral(
        "Unable to start periodic transmission using hotkey, Currently 3 no of periodic frames are getting "
        "transmitted")));
    EXPECT_EQ(entry.bSchedulerActive, 0);
    EXPECT_EQ(g->m_nSchedulersInUse, 3u);
    EXPECT_TRUE(Commands(0x70).empty());
    // The line carries the limit as the file writes it.
    WriteIni("[NOOFSCHEDULERS]\nMAX_SCHEDULERS=03\n");
    // "03" still limits as 3 but is quoted unchanged. The line from the previous start reads "3 no
    // of", so it cannot satisfy this check by itself.
    dev->StartPeriodicByHotKey();
    EXPECT_TRUE(InfoLines().contains(QStringLiteral(
        "Unable to start periodic transmission using hotkey, Currently 03 no of periodic frames are getting "
        "transmitted")));
}

// Unlike a start refused by the limit, these two are silent: no information line, no mark on the
// row and no change to the counter.
TEST_F(PeriodicEntryTest, WrongCardOrChannelZeroStartsNothing)
{
    const int before = InfoLines().size();
    entry.strProtocol = QStringLiteral("J1850 - 1H (VPWM)"); // on a CAN channel
    dev->StartPeriodicByHotKey();
    entry.strProtocol = QStringLiteral("CAN - STD");
    entry.nChannel = 0;
    dev->StartPeriodicByHotKey();
    EXPECT_EQ(InfoLines().size(), before);
    EXPECT_EQ(entry.bSchedulerActive, 0);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse, 0u);
}

// A start the device side cannot take (the row's channel is not mapped to a device channel) frees its scheduler
// again and leaves the row without one, so a later stop of the row touches no other row's scheduler.
TEST_F(PeriodicEntryTest, AStartWhoseFrameCannotBeBuiltLeavesTheRowWithoutAScheduler)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // Index 0 belongs to logical channel 1, the row's channel. Its card type stays CAN, so the
    // missing mapping is the only obstacle.
    g->m_ChannelHwConfig.abChannelMap[0] = 0;
    dev->StartPeriodicByHotKey();
    EXPECT_EQ(entry.bSchedulerActive, 0);
    EXPECT_EQ(entry.nSchedulerId, -1);
    EXPECT_EQ(g->m_nSchedulersInUse, 0u);
    // The lowest free slot being 0 shows that no scheduler was left behind in the table.
    EXPECT_EQ(dev->Schedulers().FirstFree(), 0);
    EXPECT_TRUE(Commands(0x70).empty());
}

// Stands in for the status view and keeps the lines it is given, so a test can compare their exact
// text and number.
class LineView : public IStatusViewSink {
public:
    void AppendInfoLine(const QString &text) override { lines << text; }
    void SetChannelCounts(const QString &, const QString &) override {}
    QStringList lines;
};

TEST_F(PeriodicEntryTest, LinEmulationChannelRefusesWithItsLine)
{
    LineView view;
    CViewMgr::GetInstance()->m_bStatusViewOpen = 1;
    CViewMgr::GetInstance()->m_pStatusView = &view;
    entry.strProtocol = QStringLiteral("LIN_2x");
    // Channel 10 is index 9 in both the emulation table and the channel names.
    entry.nChannel = 10;
    TheApp().m_aLinEmulation[9].EmulationConfigured = 1;
    dev->StartPeriodicByHotKey();
    EXPECT_EQ(entry.bSchedulerActive, 0);
    EXPECT_EQ(entry.nSchedulerId, -1);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse, 0u);
    EXPECT_EQ(dev->Schedulers().FirstFree(), 0);
    EXPECT_EQ(view.lines, QStringList{QStringLiteral("Emulation is configured on ") + g_astrChannelNames[9] +
                                      QStringLiteral(", periodic transmission is blocked from TFT")});
    // Not while playback runs.
    g_bPlaybackActive = 1;
    dev->StartPeriodicByHotKey();
    // The view's list is not cleared between starts, so a size of still 1 means this start added
    // no second line.
    EXPECT_EQ(view.lines.size(), 1);
    // Nor while the User Configured Scheduler is active.
    g_bPlaybackActive = 0;
    TheApp().m_bUcsEnabled = 1;
    dev->StartPeriodicByHotKey();
    EXPECT_EQ(view.lines.size(), 1);
    TheApp().m_bUcsEnabled = 0;
    CViewMgr::GetInstance()->m_bStatusViewOpen = 0;
    // The view is a local object while the manager outlives the test, so the pointer has to be
    // taken back before the function returns.
    CViewMgr::GetInstance()->m_pStatusView = nullptr;
}

TEST_F(SchedulerTest, ASecondListReplacesTheFirst)
{
    uint32_t id = 0;
    ASSERT_EQ(dev->NewScheduler(1, 1, 30, 0, &id), VX_OK);
    uint32_t delays[2] = {5, 6}, ids[2] = {1, 2}, lengths[2] = {0, 0}, flags[2] = {0, 0};
    // Null data pointers are accepted here because both lengths are 0.
    uint8_t *data[2] = {nullptr, nullptr};
    uint8_t channels[2] = {1, 1};
    ASSERT_EQ(dev->AddSchedulerMessages(id, 2, delays, ids, lengths, data, flags, channels), VX_OK);
    // Passing delays + 1 makes the second list start with delay 6. If the lists were joined, the
    // count would be 2 and the first delay 35 (5 + 30).
    ASSERT_EQ(dev->AddSchedulerMessages(id, 1, delays + 1, ids, lengths, data, flags, channels), VX_OK);
    const CDeviceScheduler *s = dev->Schedulers().At(id);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->MessageCount(), 1u);
    EXPECT_EQ(s->apMessages[0]->header.nDelay, 36u); // 6 + the start delay, once
    EXPECT_EQ(s->apMessages[0]->header.nTransmitCount, 1u);
    // The caller passed flags 0, so 0x2 is added by the scheduler. In UploadAndStopCommandBytes a
    // flag of 1 goes out as 0x3 in the same way.
    EXPECT_EQ(s->apMessages[0]->header.wTransmitFlags, 0x2);
}

TEST_F(PeriodicEntryTest, ThePeriodicStartIsCriticalOnlyBelowFortyMilliseconds)
{
    g_bSchedulerCriticalTft = 1;
    for (const int32_t interval : {39, 40}) {
        // Forgets the upload of the previous interval; otherwise the second pass would count two
        // start commands and the wait could end on the old one.
        sim->clearReceived();
        entry.nIntervalMs = interval;
        dev->StartPeriodicByHotKey();
        ASSERT_TRUE(WaitReceived(1));
        const auto start = Commands(0x70);
        ASSERT_EQ(start.size(), 1u) << interval;
        EXPECT_EQ(Be32(start[0].params, 4), interval < 40 ? 1u : 0u) << interval;
    }
    // The setting is global and would otherwise carry over into later tests.
    g_bSchedulerCriticalTft = 0;
}

// Works on the table alone, without a device. The slot index and the number given by the device
// are separate: slot 3 is found by device number 7 even after it stopped running.
TEST(SchedulerTableRecords, ClearingTheRunningStateKeepsTheDeviceNumber)
{
    CSchedulerTable t;
    t.apSlots[3] = new CDeviceScheduler;
    ASSERT_TRUE(t.MarkRunning(3, 7, 1));
    ASSERT_TRUE(t.ClearRunning(3));
    uint32_t id = 99;
    EXPECT_TRUE(t.FindByDeviceNumber(7, &id));
    EXPECT_EQ(id, 3u);
    EXPECT_EQ(t.apSlots[3]->bRunning, 0u);
    EXPECT_FALSE(t.MarkRunning(4, 7, 1)); // a free slot
    // Started again, it takes the device's new number, 0 too.
    ASSERT_TRUE(t.MarkRunning(3, 0, 1));
    EXPECT_FALSE(t.FindByDeviceNumber(7, &id));
    // Reset to a value that is no slot, so the 3 below can only come from this lookup. Device
    // number 0 is a valid number and must not be read as "none".
    id = 99;
    EXPECT_TRUE(t.FindByDeviceNumber(0, &id));
    EXPECT_EQ(id, 3u);
    EXPECT_EQ(t.apSlots[3]->bRunning, 1u);
}

TEST_F(SchedulerTest, AFreeSlotAndALinkNotConfiguredAreRefused)
{
    uint32_t v[1] = {0};
    uint8_t ch[1] = {1};
    uint8_t bytes[8] = {};
    uint8_t *data[1] = {bytes};
    // Slot 5 is inside the table but empty, 40 lies beyond its 32 slots; both must give the same
    // codes. The codes do depend on the operation, and DestroyScheduler has its own.
    for (const uint32_t free : {5u, 40u}) {
        EXPECT_EQ(dev->AddSchedulerMessages(free, 1, v, v, v, data, v, ch), VX_GENERAL_FAILURE) << free;
        EXPECT_EQ(dev->StartScheduler(free), VX_GENERAL_FAILURE) << free;
        EXPECT_EQ(dev->StopScheduler(free), VX_SCHEDULER_STATE) << free;
        EXPECT_EQ(dev->RemoveScheduler(free), VX_SCHEDULER_STATE) << free;
        EXPECT_EQ(dev->DestroyScheduler(free), VX_SCHEDULER_STATE_17) << free;
    }
    EXPECT_EQ(dev->Schedulers().FirstFree(), 0); // nothing was made on the way
    // A device object whose link has not been configured starts and stops nothing.
    CVXKorvane unlinked;
    uint32_t id = 0;
    // Creating and filling a scheduler needs no link; only starting and stopping do.
    ASSERT_EQ(unlinked.NewScheduler(1, 1, 0, 0, &id), VX_OK);
    ASSERT_EQ(unlinked.AddSchedulerMessages(id, 1, v, v, v, data, v, ch), VX_OK);
    EXPECT_EQ(unlinked.StartScheduler(id), VX_GENERAL_FAILURE);
    // A start left pending would make the DestroyScheduler call below fail, as it does for a
    // scheduler still waiting for its start.
    EXPECT_FALSE(unlinked.Schedulers().At(id)->bStartPending);
    EXPECT_EQ(unlinked.StopScheduler(id), VX_GENERAL_FAILURE);
    // An idle scheduler on a configured link gives VX_SCHEDULER_STATE_17 here, so the general
    // failure shows that the link is checked before the state.
    EXPECT_EQ(unlinked.EndScheduler(id), VX_GENERAL_FAILURE);
    EXPECT_EQ(unlinked.DestroyScheduler(id), VX_OK); // idle: freed without a device command
}

TEST_F(PeriodicEntryTest, AThreeByteJ1850HeaderIsUploadedMostSignificantFirst)
{
    entry.strFrameId = QStringLiteral("6A6BF1");
    entry.strProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    // Channel 8 is the one with the J1850 card; on a CAN channel this protocol would start
    // nothing.
    entry.nChannel = 8;
    entry.nFlags = 0x80;
    dev->StartPeriodicByHotKey();
    ASSERT_TRUE(WaitReceived(1));
    const auto start = Commands(0x70);
    ASSERT_EQ(start.size(), 1u);
    // Behind the scheduler header (8) and the message header (16): the record's data header (16), then the
    // three header bytes as they go on the bus.
    const ksim::Bytes &p = start[0].params;
    ASSERT_GE(p.size(), 43u);
    // Least significant byte first would give F1 6B 6A here.
    EXPECT_EQ(ksim::Bytes(p.begin() + 40, p.begin() + 43), (ksim::Bytes{0x6A, 0x6B, 0xF1}));
}

} // namespace
