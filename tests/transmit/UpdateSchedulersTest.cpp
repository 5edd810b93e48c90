// Update of the device schedulers of running periodic rows.
#include "TransmitTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "device/VXKorvane.h"
#include "monitoring/MonitoringGlobals.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

#include <gtest/gtest.h>

using namespace transmit_test;

namespace {

// Records the periodic scheduler calls.
class SchedulerRecorder : public CVXKorvane {
public:
    struct Message {
        uint32_t scheduler, id, length, flags, channel, interval;
        QByteArray data;
    };
    std::vector<Message> messages;
    std::vector<uint32_t> begun, ended, destroyed;
    uint32_t nextId = 20;
    uint32_t lastInterval = 0;

    uint32_t NewPeriodicScheduler(uint32_t, int32_t, uint32_t interval, uint32_t, uint32_t *id) override
    {
        lastInterval = interval;
        *id = nextId++;
        return 0;
    }
    uint32_t AddSchedulerMessage(uint32_t scheduler, uint32_t id, uint8_t *data, uint32_t length, uint32_t flags,
                                 uint32_t channel) override
    {
        messages.push_back({scheduler, id, length, flags, channel, lastInterval,
                            QByteArray(reinterpret_cast<const char *>(data), int(length))});
        return 0;
    }
    uint32_t BeginScheduler(uint32_t id) override
    {
        begun.push_back(id);
        return 0;
    }
    uint32_t EndScheduler(uint32_t id) override
    {
        ended.push_back(id);
        return 0;
    }
    uint32_t DestroyScheduler(uint32_t id) override
    {
        destroyed.push_back(id);
        return 0;
    }
};

class UpdateSchedulersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpChannelsAndAssociations();
        m_saved = g_pVXDevice;
        g_pVXDevice = &m_device;
        g_bOffline = 1;
    }
    void TearDown() override
    {
        g_pVXDevice = m_saved;
        Release();
    }
    // Marks the rows as running on schedulers 1, 2, ...
    static void MarkRunning()
    {
        int id = 1;
        for (TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead; n != nullptr && n->pNext;
             n = n->pNext) {
            n->bPeriodicRunning = 1;
            n->nSchedulerId = id++;
        }
    }

    SchedulerRecorder m_device;
    CVXDevice *m_saved = nullptr;
};

} // namespace

TEST_F(UpdateSchedulersTest, RestartsTheRunningRowsOfTheEditedHotKey)
{
    CTransmitView view;
    tft::RebuildList({
        Row({"1", "A1B2C3", "", "J1850 - 3H (VPWM)", "", "01 02", "CH#A", "Ctrl F3", "Periodic", "10", "1", "2", "0",
             "0"}),
        Row({"2", "123", "", "J1850 - 3H (PWM)", "", "01 02 03 04 05 06 07 08", "CH#B", "Ctrl F3", "Periodic", "40",
             "1", "8", "0", "0"}),
        Row({"3", "7FF", "", "CAN - STD", "", "AA", "CH#C", "Ctrl F5", "Periodic", "100", "0", "1", "0", "0"}),
    });
    MarkRunning();
    g_strScheduledHotKey = QStringLiteral("Ctrl F3");
    g_bTftUpdatePending = 1;
    g_bSchedulerCriticalTft = 1;
    view.OnUpdateSchedulers();

    EXPECT_EQ(g_bTftUpdatePending, 0u);
    EXPECT_EQ(m_device.ended, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(m_device.destroyed, (std::vector<uint32_t>{1, 2}));
    ASSERT_EQ(m_device.messages.size(), 2u);
    const auto &vpwm = m_device.messages[0];
    EXPECT_EQ(vpwm.id, 0x00C3B2A1u);
    EXPECT_EQ(vpwm.flags, 1u | 2u); // below 40 ms with the critical setting
    EXPECT_EQ(vpwm.channel, 1u);
    EXPECT_EQ(vpwm.interval, 10u);
    EXPECT_EQ(vpwm.data, QByteArray("\x01\x02", 2));
    const auto &pwm = m_device.messages[1];
    EXPECT_EQ(pwm.length, 7u);
    EXPECT_EQ(pwm.flags, 1u);
    EXPECT_EQ(m_device.begun, (std::vector<uint32_t>{20, 21}));
    const TftFrameNode *first = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    EXPECT_EQ(first->nSchedulerId, 20);
    EXPECT_EQ(first->bPeriodicRunning, 1);
    EXPECT_EQ(first->pNext->pNext->nSchedulerId, 3); // another hot key: left alone
}

TEST_F(UpdateSchedulersTest, NothingRunningChangesNothingOnTheDevice)
{
    CTransmitView view;
    tft::RebuildList({Row({"1", "7FF", "", "CAN - STD", "", "AA", "CH#C", "", "Periodic", "100", "0", "1", "0", "0"})});
    view.OnUpdateSchedulers();
    EXPECT_TRUE(m_device.messages.empty());
    EXPECT_TRUE(m_device.ended.empty());
}

TEST_F(UpdateSchedulersTest, EnabledAfterAnEditOrWhileTheSchedulerScriptRunsOnline)
{
    CTransmitView view;
    struct Case {
        uint32_t pending, ucs, offline;
        bool enabled;
    };
    const Case cases[] = {{0, 0, 1, false}, {1, 0, 1, true}, {0, 1, 1, false}, {0, 1, 0, true}, {0, 0, 0, false}};
    for (const Case &c : cases) {
        g_bTftUpdatePending = c.pending;
        TheApp().m_bUcsEnabled = c.ucs;
        g_bOffline = c.offline;
        CCmdUI cmd;
        view.OnUpdateUpdateSchedulers(&cmd);
        EXPECT_EQ(cmd.enabled.value_or(false), c.enabled) << c.pending << c.ucs << c.offline;
    }
}
