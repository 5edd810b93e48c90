// Update of the transmit frame table's running periodic rows on the simulator: the stop and start commands it
// sends for the rows of the edited hot key, and a start the device refuses.
#include "SchedulerFixture.h"

#include "../transmit/TransmitTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

using namespace device_test;
using namespace scheduler_test;
using transmit_test::Row;

namespace {

// A J1850 card on channel 8 (device channel 8 of the default profile) and CAN cards below it.
class TransmitTableUpdateTest : public SchedulerTest {
protected:
    void SetUp() override
    {
        SchedulerTest::SetUp();
        transmit_test::SetUpChannelsAndAssociations();
        m_saved = g_pVXDevice;
        g_pVXDevice = dev.get();
        g_bOffline = 0;
        g_bSchedulerCriticalTft = 1;
        g_strScheduledHotKey = QStringLiteral("Ctrl F3");
    }
    void TearDown() override
    {
        g_bSchedulerCriticalTft = 0;
        g_pVXDevice = m_saved;
        transmit_test::Release();
        SchedulerTest::TearDown();
    }
    TftFrameNode *RowAt(int index) const
    {
        TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
        for (int i = 0; i < index && n != nullptr; ++i)
            n = n->pNext;
        return n;
    }
    // Starts a running scheduler for the row as a hot key would, waits until the device runs it and marks the row.
    void StartRow(TftFrameNode *row)
    {
        uint32_t id = 99;
        ASSERT_EQ(dev->NewPeriodicScheduler(uint32_t(row->nChannel), -1, 100, 0, &id), VX_OK);
        uint8_t bytes[1] = {0x55};
        ASSERT_EQ(dev->AddSchedulerMessage(id, 0x111, bytes, 1, 0, uint32_t(row->nChannel)), VX_OK);
        ASSERT_EQ(dev->BeginScheduler(id), VX_OK);
        ASSERT_TRUE(PumpUntil([&] { return Running(id); }));
        row->bSchedulerActive = 1;
        row->nSchedulerId = int32_t(id);
    }
    uint32_t DeviceNumberOf(int32_t id) const { return dev->Schedulers().At(uint32_t(id))->nDeviceNumber; }

    CVXDevice *m_saved = nullptr;
};

// The record of the single message of a start command: identifier bytes and data behind the record's data header.
struct StartedMessage {
    uint32_t schedulerFlags = 0;
    uint32_t length = 0;
    ksim::Bytes identifier;
    ksim::Bytes data;
};

StartedMessage ReadStart(const ksim::ReceivedMessage &m)
{
    StartedMessage out;
    const ksim::Bytes &p = m.params;
    if (p.size() < 8u + 16u + 16u)
        return out;
    out.schedulerFlags = Be32(p, 4);
    const size_t record = 8 + 16;
    const size_t idLength = p[record];
    out.length = (uint32_t(p[record + 2]) << 8) | p[record + 3];
    const size_t at = record + 16;
    if (p.size() < at + idLength + out.length)
        return out;
    out.identifier.assign(p.begin() + long(at), p.begin() + long(at + idLength));
    out.data.assign(p.begin() + long(at + idLength), p.begin() + long(at + idLength + out.length));
    return out;
}

TEST_F(TransmitTableUpdateTest, RestartsTheRunningRowsOfTheEditedHotKeyOnly)
{
    CTransmitView view;
    tft::RebuildList({
        Row({"1", "A1B2C3", "", "J1850 - 3H (VPWM)", "", "01 02", "CH#H", "Ctrl F3", "Periodic", "10", "128", "2", "0",
             "0"}),
        Row({"2", "123", "", "J1850 - 3H (PWM)", "", "01 02 03 04 05 06 07 08", "CH#H", "Ctrl F3", "Periodic", "40",
             "0", "8", "0", "0"}),
        Row({"3", "7FF", "", "CAN - STD", "", "AA", "CH#A", "Ctrl F5", "Periodic", "100", "0", "1", "0", "0"}),
    });
    for (int i = 0; i < 3; ++i)
        StartRow(RowAt(i));
    ASSERT_EQ(RowAt(0)->nChannel, 8);
    ASSERT_EQ(RowAt(2)->nChannel, 1);
    const uint32_t vpwmNumber = DeviceNumberOf(RowAt(0)->nSchedulerId);
    const uint32_t pwmNumber = DeviceNumberOf(RowAt(1)->nSchedulerId);
    const int32_t otherId = RowAt(2)->nSchedulerId;
    ASSERT_TRUE(Settle());
    sim->clearReceived();

    view.OnUpdateSchedulers();
    ASSERT_TRUE(Settle());

    // The two rows of the hot key are stopped on the device, the row of the other key is not.
    std::vector<uint32_t> stopped;
    for (const ksim::ReceivedMessage &m : Commands(0x71))
        stopped.push_back(Be32(m.params, 0));
    EXPECT_EQ(stopped, (std::vector<uint32_t>{vpwmNumber, pwmNumber}));
    // And started again with their current data.
    const auto starts = Commands(0x70);
    ASSERT_EQ(starts.size(), 2u);
    const StartedMessage vpwm = ReadStart(starts[0]);
    EXPECT_EQ(starts[0].header.dstCh, 8);
    // The header goes to the device as the identifier 00 C3 B2 A1, which the link sends least significant byte
    // first: on the bus the three header bytes stand in the row's order.
    EXPECT_EQ(vpwm.identifier, (ksim::Bytes{0xA1, 0xB2, 0xC3}));
    EXPECT_EQ(vpwm.data, (ksim::Bytes{0x01, 0x02}));
    EXPECT_EQ(vpwm.schedulerFlags, 1u); // critical: below 40 ms
    const StartedMessage pwm = ReadStart(starts[1]);
    EXPECT_EQ(pwm.length, 7u); // eight PWM bytes go as seven
    EXPECT_EQ(pwm.data, (ksim::Bytes{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(pwm.schedulerFlags, 0u); // 40 ms is not critical

    for (int i = 0; i < 2; ++i) {
        const TftFrameNode *row = RowAt(i);
        EXPECT_EQ(row->bSchedulerActive, 1) << i;
        ASSERT_GE(row->nSchedulerId, 0) << i;
        EXPECT_TRUE(Running(uint32_t(row->nSchedulerId))) << i;
    }
    EXPECT_NE(RowAt(0)->nSchedulerId, RowAt(1)->nSchedulerId);
    EXPECT_EQ(RowAt(2)->nSchedulerId, otherId);
    EXPECT_TRUE(Running(uint32_t(otherId)));
}

TEST_F(TransmitTableUpdateTest, AStartTheDeviceRefusesLeavesTheRowStopped)
{
    CTransmitView view;
    tft::RebuildList(
        {Row({"1", "7FF", "", "CAN - STD", "", "AA", "CH#A", "Ctrl F3", "Periodic", "100", "0", "1", "0", "0"}),
         Row({"2", "100", "", "CAN - STD", "", "BB", "CH#B", "Ctrl F5", "Periodic", "100", "0", "1", "0", "0"})});
    StartRow(RowAt(0));
    StartRow(RowAt(1));
    const int32_t otherId = RowAt(1)->nSchedulerId;
    ASSERT_TRUE(Settle());
    ksim::Fault refuse;
    refuse.kind = ksim::FaultKind::ResponseStatus;
    refuse.code = 0x70;
    refuse.value = 34;
    sim->inject(refuse);
    const qsizetype linesBefore = InfoLines().size();
    sim->clearReceived();

    view.OnUpdateSchedulers();
    ASSERT_TRUE(Settle());

    ASSERT_EQ(Commands(0x70).size(), 1u); // the restart went out and was refused
    const TftFrameNode *row = RowAt(0);
    EXPECT_EQ(row->bSchedulerActive, 0);
    EXPECT_EQ(row->nSchedulerId, -1);
    const QStringList lines = InfoLines();
    ASSERT_EQ(lines.size(), linesBefore + 1);
    EXPECT_TRUE(lines.last().contains(QStringLiteral("7FF")));
    EXPECT_TRUE(lines.last().contains(QStringLiteral("34")));
    // The refused scheduler is freed; the other row keeps its running scheduler.
    EXPECT_EQ(dev->Schedulers().FirstFree(), 0);
    EXPECT_EQ(RowAt(1)->nSchedulerId, otherId);
    EXPECT_TRUE(Running(uint32_t(otherId)));
}

} // namespace
