// Device-side schedulers running on the simulator: the upload and stop commands byte by byte, 32 schedulers of
// 100 messages with repeat counts and their ended events, and a transmit-table row sent periodically by its hot
// key, checked on the device time stamps of the frames.
#include "SchedulerFixture.h"

using namespace device_test;
using namespace scheduler_test;

namespace {

TEST_F(SchedulerTest, UploadAndStopCommandBytes)
{
    uint32_t id = 0;
    ASSERT_EQ(dev->NewScheduler(2, -1, 10, 0x2, &id), VX_OK);
    uint32_t delays[2] = {5, 7}, ids[2] = {0x123, 0x18DAF110}, lengths[2] = {3, 1}, flags[2] = {0, 1};
    uint32_t counts[2] = {2, 1}, periods[2] = {20, 0};
    uint8_t d0[3] = {1, 2, 3}, d1[1] = {9};
    uint8_t *data[2] = {d0, d1};
    uint8_t channels[2] = {2, 3};
    ASSERT_EQ(dev->AddSchedulerMessagesEx(id, 2, delays, ids, lengths, data, flags, channels, counts, periods), VX_OK);
    ASSERT_EQ(dev->StartScheduler(id), VX_OK);
    ASSERT_TRUE(WaitReceived(1));
    const auto start = Commands(0x70);
    ASSERT_EQ(start.size(), 1u);
    const ksim::ReceivedMessage &m = start[0];
    EXPECT_TRUE(m.violations.empty());
    EXPECT_EQ(m.header.dst, 0x10);
    EXPECT_EQ(m.header.dstCh, 2);
    EXPECT_EQ(m.ctx, id);
    const ksim::Bytes &p = m.params;
    ASSERT_GE(p.size(), 8u + 2 * 16u);
    EXPECT_EQ(Be32(p, 0), 0xFFFFFFFFu); // endless
    EXPECT_EQ(Be32(p, 4), 1u);          // critical
    EXPECT_EQ(Be32(p, 8), 15u);         // delay 5 + start delay 10
    EXPECT_EQ(Be32(p, 12), 2u);
    EXPECT_EQ(Be32(p, 16), 20u);
    EXPECT_EQ((p[20] << 8) | p[21], 0x2);
    EXPECT_EQ(p[22], 2);
    // The first record: data header, 2 identifier bytes, 3 data bytes, padded to 24 bytes.
    EXPECT_EQ(p[24], 2);  // identifier length
    EXPECT_EQ(p[25], 11); // identifier bits
    EXPECT_EQ(p[24 + 16], 0x01);
    EXPECT_EQ(p[24 + 17], 0x23);
    const size_t second = 24 + 24;
    EXPECT_EQ(Be32(p, second), 7u); // the start delay goes to the first message only
    EXPECT_EQ((p[second + 12] << 8) | p[second + 13], 0x3);
    EXPECT_EQ(p[second + 14], 3);
    EXPECT_EQ(m.raw.size() % 4, 0u);

    ASSERT_TRUE(PumpUntil([&] { return Running(id); }));
    EXPECT_EQ(dev->StartScheduler(id), VX_SCHEDULER_STATE);
    const uint32_t number = dev->Schedulers().At(id)->nDeviceNumber;
    sim->clearReceived();
    ASSERT_EQ(dev->EndScheduler(id), VX_OK);
    ASSERT_TRUE(WaitReceived(1));
    const auto stop = Commands(0x71);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].raw.size(), 16u);
    EXPECT_EQ(stop[0].header.dst, 0x10);
    EXPECT_EQ(stop[0].header.dstCh, 2);
    EXPECT_EQ(Be32(stop[0].params, 0), number);
    EXPECT_FALSE(Running(id));
    EXPECT_EQ(dev->EndScheduler(id), VX_SCHEDULER_STATE_17); // idle
    EXPECT_EQ(dev->DestroyScheduler(id), VX_OK);
    EXPECT_EQ(dev->Schedulers().At(id), nullptr);
}

TEST_F(SchedulerTest, ThirtyTwoSchedulersOfHundredMessagesEndWithTheirEvents)
{
    std::vector<uint32_t> ids;
    for (int i = 0; i < 32; ++i)
        ids.push_back(MakeScheduler(2, 100));
    for (uint32_t id : ids)
        ASSERT_EQ(dev->BeginScheduler(id), VX_OK);
    ASSERT_TRUE(
        PumpUntil([&] { return std::all_of(ids.begin(), ids.end(), [&](uint32_t id) { return Running(id); }); }));
    // Each run sends 100 frames 1 ms apart; two runs take 200 ms.
    sim->advance(150);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), [&](uint32_t id) { return Running(id); }));
    sim->advance(100);
    EXPECT_TRUE(
        PumpUntil([&] { return std::none_of(ids.begin(), ids.end(), [&](uint32_t id) { return Running(id); }); }));
    // Ended schedulers are idle: they can be destroyed and their slots reused.
    for (uint32_t id : ids)
        EXPECT_EQ(dev->DestroyScheduler(id), VX_OK);
}

TEST_F(SchedulerTest, RemoveStopsARunningScheduler)
{
    const uint32_t id = MakeScheduler(-1, 1);
    ASSERT_EQ(dev->StartScheduler(id), VX_OK);
    EXPECT_EQ(dev->DestroyScheduler(id), VX_SCHEDULER_STATE_17); // still start pending
    ASSERT_TRUE(PumpUntil([&] { return Running(id); }));
    sim->clearReceived();
    EXPECT_EQ(dev->DestroyScheduler(id), VX_OK);
    ASSERT_TRUE(WaitReceived(1));
    EXPECT_EQ(Commands(0x71).size(), 1u);
    EXPECT_EQ(dev->Schedulers().At(id), nullptr);
}

TEST_F(PeriodicEntryTest, HotKeyStartSendsEveryIntervalAndStopEndsIt)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    dev->StartPeriodicByHotKey();
    EXPECT_TRUE(InfoLines().contains(QStringLiteral("Start : Periodic Transmission")));
    EXPECT_EQ(entry.bSchedulerActive, 1);
    ASSERT_GE(entry.nSchedulerId, 0);
    EXPECT_EQ(g->m_nSchedulersInUse, 1u);
    const uint32_t id = uint32_t(entry.nSchedulerId);
    ASSERT_TRUE(PumpUntil([&] { return Running(id); }));
    const auto start = Commands(0x70);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(Be32(start[0].params, 0), 0xFFFFFFFFu); // endless
    EXPECT_EQ(Be32(start[0].params, 8), 50u);         // start delay = the interval, message delay 0
    sim->advance(1000);
    // Echoes (and frames received on a second channel of the bus) of one sending carry the same device time.
    std::vector<uint32_t> stamps;
    auto unique = [&] {
        std::sort(stamps.begin(), stamps.end());
        stamps.erase(std::unique(stamps.begin(), stamps.end()), stamps.end());
        return stamps.size();
    };
    ASSERT_TRUE(PumpUntil([&] {
        auto more = StampsOf(0x1A5);
        stamps.insert(stamps.end(), more.begin(), more.end());
        return unique() >= 20;
    }));
    EXPECT_EQ(stamps.size(), 20u);
    for (size_t i = 1; i < stamps.size(); ++i)
        EXPECT_EQ(stamps[i] - stamps[i - 1], 5000u) << i; // 50 ms in 10 us units
    // The transmit table's stop: end and destroy.
    EXPECT_EQ(dev->EndScheduler(id), VX_OK);
    EXPECT_EQ(dev->DestroyScheduler(id), VX_OK);
    ASSERT_TRUE(Settle());
    StampsOf(0x1A5);
    sim->advance(500);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(StampsOf(0x1A5).empty());
}

} // namespace
