// Update of the device schedulers of running periodic rows.
#include "TransmitTestSupport.h"

#include "RecordingDevice.h"

#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "automation/UcsCommandNode.h"
#include "device/VXKorvane.h"
#include "app/MonitoringFlags.h"
#include "transmit/RefusedSchedulerRows.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace transmit_test;

namespace {

using testing_support::RecordingDevice;

class UpdateSchedulersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpChannelsAndAssociations();
        m_saved = g_pVXDevice;
        m_device.nextId = 20;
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
            n->bSchedulerActive = 1;
            n->nSchedulerId = id++;
        }
    }

    RecordingDevice m_device;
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
    // One periodic scheduler of one message per restarted row.
    ASSERT_EQ(m_device.created.size(), 2u);
    const RecordingDevice::Scheduler &vpwm = m_device.created[0];
    ASSERT_EQ(vpwm.ids.size(), 1u);
    EXPECT_EQ(vpwm.ids[0], 0x00C3B2A1u);
    EXPECT_EQ(vpwm.flags[0], 1u | 2u); // below 40 ms with the critical setting
    EXPECT_EQ(vpwm.nFlags, 1u | 2u);    // the scheduler takes the message's flags
    EXPECT_EQ(vpwm.channels[0], 1u);
    EXPECT_EQ(vpwm.nChannel, 1u);
    EXPECT_EQ(vpwm.nRepeat, -1);
    EXPECT_EQ(vpwm.nStartDelay, 10u);
    EXPECT_EQ(vpwm.data[0], QByteArray("\x01\x02", 2));
    const RecordingDevice::Scheduler &pwm = m_device.created[1];
    ASSERT_EQ(pwm.ids.size(), 1u);
    EXPECT_EQ(pwm.lengths[0], 7u);
    EXPECT_EQ(pwm.flags[0], 1u);
    EXPECT_EQ(pwm.nFlags, 1u);
    EXPECT_EQ(pwm.nChannel, 2u);
    EXPECT_EQ(pwm.nStartDelay, 40u);
    EXPECT_EQ(m_device.begun, (std::vector<uint32_t>{20, 21}));
    const TftFrameNode *first = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    EXPECT_EQ(first->nSchedulerId, 20);
    EXPECT_EQ(first->bSchedulerActive, 1);
    EXPECT_EQ(first->pNext->pNext->nSchedulerId, 3); // another hot key: left alone
}

// A device that refuses one step of a new scheduler with a status.
class RefusingDevice : public RecordingDevice {
public:
    const char *refuse = "";
    uint32_t NewPeriodicScheduler(uint32_t channel, int32_t repeat, uint32_t startDelay, uint32_t flags,
                                  uint32_t *id) override
    {
        const uint32_t s = RecordingDevice::NewPeriodicScheduler(channel, repeat, startDelay, flags, id);
        return std::string(refuse) == "new" ? 34u : s;
    }
    uint32_t AddSchedulerMessage(uint32_t scheduler, uint32_t id, uint8_t *data, uint32_t length, uint32_t flags,
                                 uint32_t channel) override
    {
        const uint32_t s = RecordingDevice::AddSchedulerMessage(scheduler, id, data, length, flags, channel);
        return std::string(refuse) == "add" ? 35u : s;
    }
    uint32_t BeginScheduler(uint32_t id) override
    {
        const uint32_t s = RecordingDevice::BeginScheduler(id);
        return std::string(refuse) == "begin" ? 36u : s;
    }
};

QStringList InformationLines()
{
    QStringList out;
    for (const StringListNode *n = TheApp().m_pInfoLineHead; n != nullptr; n = n->pNext)
        if (!n->strText.isEmpty())
            out << n->strText;
    return out;
}

TEST_F(UpdateSchedulersTest, ARefusedRestartStopsTheRowWithoutAnId)
{
    for (const char *step : {"new", "add", "begin"}) {
        RefusingDevice device;
        device.nextId = 40;
        device.refuse = step;
        g_pVXDevice = &device;
        CTransmitView view;
        tft::RebuildList(
            {Row({"1", "7FF", "", "CAN - STD", "", "AA", "CH#C", "Ctrl F3", "Periodic", "100", "0", "1", "0", "0"})});
        MarkRunning();
        g_strScheduledHotKey = QStringLiteral("Ctrl F3");
        const qsizetype linesBefore = InformationLines().size();
        view.OnUpdateSchedulers();
        const TftFrameNode *row = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
        EXPECT_EQ(row->bSchedulerActive, 0) << step;
        EXPECT_EQ(row->nSchedulerId, -1) << step;
        // What was made is destroyed again: the old scheduler 1 and the new one 40 (a refused one was not made).
        EXPECT_EQ(device.destroyed,
                  (std::string(step) == "new" ? std::vector<uint32_t>{1} : std::vector<uint32_t>{1, 40}))
            << step;
        const QStringList lines = InformationLines();
        ASSERT_EQ(lines.size(), linesBefore + 1) << step;
        const char *status = std::string(step) == "new" ? "34" : std::string(step) == "add" ? "35" : "36";
        EXPECT_EQ(lines.last(), QStringLiteral("Update: the device refused the scheduler of frame 7FF on channel 3 "
                                               "(status %1); the frame is stopped.")
                                    .arg(QLatin1String(status)))
            << step;
        g_pVXDevice = &m_device;
    }
}

TEST_F(UpdateSchedulersTest, NothingRunningChangesNothingOnTheDevice)
{
    CTransmitView view;
    tft::RebuildList({Row({"1", "7FF", "", "CAN - STD", "", "AA", "CH#C", "", "Periodic", "100", "0", "1", "0", "0"})});
    view.OnUpdateSchedulers();
    EXPECT_TRUE(m_device.calls.filter(QRegularExpression(QStringLiteral("^add "))).isEmpty());
    EXPECT_TRUE(m_device.ended.empty());
}

// While monitoring runs, Update also renews the scheduler script's schedulers: the running ones are ended first.
TEST_F(UpdateSchedulersTest, TheSchedulerScriptIsRenewedOnline)
{
    CTransmitView view;
    tft::RebuildList({Row({"1", "7FF", "", "CAN - STD", "", "AA", "CH#C", "", "Periodic", "100", "0", "1", "0", "0"})});
    g_bOffline = 0;
    TheApp().m_bUcsEnabled = 1;
    TheApp().m_SchedulerSequence.anSchedulerIds = {31, 32};
    // The script's loop: one entry that sends line 1 on channel 3.
    TheApp().m_nChannelMask |= 1u << 2;
    UcsCommandNode entry;
    entry.nTableLine = 1;
    entry.Frame.strId = QStringLiteral("7FF");
    entry.Frame.strData = QStringLiteral("AA");
    entry.Frame.nDataCount = 1;
    entry.Frame.nChannel = 3;
    entry.nIntervalMs = 5;
    entry.nRepeat = 1;
    UcsSequences().m_pLoopHead = &entry;
    UcsSequences().m_nLoopSteps = 1;
    m_device.created.clear();
    m_device.begun.clear();
    view.OnUpdateSchedulers();
    UcsSequences() = UcsRunSequences();
    EXPECT_EQ(m_device.ended, (std::vector<uint32_t>{31, 32}));
    EXPECT_EQ(m_device.destroyed, (std::vector<uint32_t>{31, 32}));
    // ... and started afresh: one scheduler repeating the loop, begun.
    ASSERT_EQ(m_device.created.size(), 1u);
    EXPECT_EQ(m_device.created[0].nRepeat, -1);
    EXPECT_EQ(m_device.created[0].ids, std::vector<uint32_t>{0x7FF});
    EXPECT_EQ(m_device.begun, std::vector<uint32_t>{m_device.created[0].nId});
    EXPECT_EQ(TheApp().m_SchedulerSequence.anSchedulerIds, std::vector<uint32_t>{m_device.created[0].nId});
    TheApp().DestroyAllSchedulers();
    TheApp().m_bUcsEnabled = 0;
    g_bOffline = 1;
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

// A running row whose restart gave it no scheduler id (-1) has nothing on the device to end: only the rows with an
// id have theirs ended and destroyed, and the id -1 never reaches the device.
TEST_F(UpdateSchedulersTest, ARunningRowWithoutASchedulerIdEndsNothing)
{
    CTransmitView view;
    tft::RebuildList({
        Row({"1", "7FF", "", "CAN - STD", "", "AA", "CH#C", "Ctrl F3", "Periodic", "100", "0", "1", "0", "0"}),
        Row({"2", "123", "", "CAN - STD", "", "BB", "CH#B", "Ctrl F3", "Periodic", "50", "0", "1", "0", "0"}),
    });
    MarkRunning();
    TftFrameNode *first = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    first->nSchedulerId = -1;
    g_strScheduledHotKey = QStringLiteral("Ctrl F3");
    view.OnUpdateSchedulers();
    EXPECT_EQ(m_device.ended, (std::vector<uint32_t>{2}));
    EXPECT_EQ(m_device.destroyed, (std::vector<uint32_t>{2}));
    EXPECT_EQ(m_device.begun, (std::vector<uint32_t>{20, 21})); // both rows run again on new schedulers
    EXPECT_EQ(first->nSchedulerId, 20);
    EXPECT_EQ(first->pNext->nSchedulerId, 21);
}

// A scheduler start the device refused stops the rows running on that scheduler, each with its line; a row on
// another scheduler, a stopped row and an All Active row (its schedulers are kept per channel) stay as they are.
TEST_F(UpdateSchedulersTest, ARefusedSchedulerStartStopsOnlyTheRowsRunningOnIt)
{
    const struct {
        const char *channel;
        uint32_t active;
        int scheduler;
        bool stopped;
    } rows[] = {
        {"CH#C", 1, 7, true}, {"CH#B", 1, 8, false}, {"CH#A", 0, 7, false}, {"All Active", 1, 7, false},
        {"CH#L", 1, 7, true},
    };
    std::vector<tft::RowTexts> texts;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        texts.push_back(Row({"", "", "", "CAN - STD", "", "AA", rows[i].channel, "Ctrl F3", "Periodic", "100", "0",
                             "1", "0", "0"}));
        texts.back()[tft::kColLineNo] = QString::number(i + 1);
        texts.back()[tft::kColFrameId] = QString::number(0x700 + i, 16).toUpper();
    }
    tft::RebuildList(texts);
    TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    for (const auto &r : rows) {
        ASSERT_NE(n, nullptr);
        n->bSchedulerActive = r.active;
        n->nSchedulerId = r.scheduler;
        n = n->pNext;
    }
    const qsizetype linesBefore = InformationLines().size();
    EXPECT_EQ(tft::StopRowsOfRefusedScheduler(7, 33), 2);
    n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.channel);
        EXPECT_EQ(n->bSchedulerActive, r.stopped ? 0u : r.active);
        EXPECT_EQ(n->nSchedulerId, r.stopped ? -1 : r.scheduler);
        n = n->pNext;
    }
    EXPECT_EQ(InformationLines().mid(linesBefore),
              QStringList({"The device refused the scheduler of frame 700 on channel 3 (status 33); the frame is "
                           "stopped.",
                           "The device refused the scheduler of frame 704 on channel 12 (status 33); the frame is "
                           "stopped."}));
}
