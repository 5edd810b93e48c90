// Triggers made in their dialogs, armed by Monitoring Start against the simulator: a frame trigger fires on the
// frame its pattern describes only; a time-out trigger waits while its frame keeps coming and fires once it stays
// away (the main window's timers run on the test's clock); an event trigger and an engineering-value trigger in
// strict order run the trigger action with its command and stop monitoring after the post-trigger share.
#include "../monitoring/MonitoringTestSupport.h"

#include "PumpUntil.h"
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/TavorlinAppCore.h"
#include "framework/TriggerRecord.h"
#include "automation/ui/MultiTrigConfig.h"
#include "automation/ui/TrigOnEvent.h"
#include "automation/ui/TrigOnFrm.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "monitor/ui/StatusView.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cstring>

using namespace monitoring_test;

namespace {

// Holds back the real expiry of the main window's timers: the test decides when a timer's time has come.
class TestClockTimers : public QObject {
public:
    bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::Timer; }
};

// Types text into a widget key by key, as the user does (the edits' character filters see every key).
void TypeKeys(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

void Choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

class TriggerDialogsEndToEnd : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        g = COzmGlobalsMgr::GetInstance();
        for (int i = 0; i < 10; ++i)
            g->m_aTriggers[i] = TriggerRecord();
        g->m_TriggerSettings = TriggerSettings();
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        for (int c = 0; c < 12; ++c)
            app.m_astrCardTypeName[c] = QStringLiteral("VX-CAN-82527");
    }
    void TearDown() override
    {
        platform::TimerHost::Main().removeEventFilter(&m_clock);
        if (g_bMonitoringRunning != 0)
            RunMonitoringStopCommand();
        g->m_bTriggeredCapture = 0;
        for (int i = 0; i < 10; ++i)
            g->m_aTriggers[i] = TriggerRecord();
        g->m_TriggerSettings = TriggerSettings();
        MonitoringTest::TearDown();
    }
    void Arm(uint32_t count)
    {
        g->m_TriggerSettings.nConfiguredTriggerCount = count;
        g->m_bTriggeredCapture = 1;
        if (platform::TimerHost::Main().IsTimerActive(250))
            platform::TimerHost::Main().Fire(250);
        RunMonitoringStart();
        ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
        const auto opened = [&] { return sim->channel(1) && sim->channel(1)->pass; };
        ASSERT_TRUE(testing_support::PumpUntil(opened, "the program to open channel 1"));
    }
    static CFrameRingBuffer *Store()
    {
        CFrameStoreNode *n = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
        return n != nullptr ? &n->m_BufferA : nullptr;
    }
    // Waits until the program stored frame number k of the run with identifier id.
    static bool Stored(uint32_t k, uint32_t id)
    {
        return testing_support::PumpUntil(
            [&] {
                const CFrameRingBuffer *a = Store();
                const CFrameRecord *r = a != nullptr ? a->RecordAt(k) : nullptr;
                return r != nullptr && r->nIdentifier == id && a->GetWriteIndex() > k;
            },
            "the program to store the frame");
    }
    static uint32_t FlagsOf(uint32_t k)
    {
        const CFrameRecord *r = Store()->RecordAt(k);
        return r != nullptr ? r->nFrameFlags : 0;
    }
    int Reports() const
    {
        const std::vector<std::string> lines = InfoLines();
        return int(std::count_if(lines.begin(), lines.end(), [](const std::string &l) {
            return l.rfind("Configured triggers occurred at ", 0) == 0;
        }));
    }

    COzmGlobalsMgr *g = nullptr;
    TestClockTimers m_clock;
};

TEST_F(TriggerDialogsEndToEnd, AFrameTriggerMadeInTheDialogFiresOnItsFrameOnly)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    {
        CTrigOnFrm d;
        d.m_nTrigIndex = 0;
        ASSERT_TRUE(d.OnInitDialog());
        d.FrameIdEdit()->clear();
        TypeKeys(d.FrameIdEdit(), QStringLiteral("7EX"));
        d.LevelButton(2)->click();
        d.ByteEdit(0)->clear();
        TypeKeys(d.ByteEdit(0), QStringLiteral("10"));
        Choose(d.ByteOperatorList(0), QStringLiteral(">"));
        d.OnOK();
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    Arm(1);
    // Not above 0x10, or another identifier: nothing.
    sim->sendFrame(1, 0x7E3, {0x10});
    sim->sendFrame(1, 0x7E3, {0x0F});
    sim->sendFrame(1, 0x6E3, {0x11});
    ASSERT_TRUE(Stored(2, 0x6E3));
    EXPECT_EQ(g->m_aTriggers[0].TriggerOccurred, 0u);
    EXPECT_EQ(Reports(), 0);
    sim->sendFrame(1, 0x7E3, {0x11});
    ASSERT_TRUE(testing_support::PumpUntil([&] { return g->m_TriggerSettings.bTriggerOccurred != 0; },
                                           "the trigger action to run"));
    ASSERT_TRUE(Stored(3, 0x7E3));
    EXPECT_EQ(FlagsOf(3) & 0x8, 0x8u) << "the frame that fired the trigger carries the trigger mark";
    EXPECT_EQ(FlagsOf(0) & 0x8, 0u);
    EXPECT_EQ(Reports(), 1);
}

// The Information View opened while monitoring runs, after the triggers have fired, says so in Trigger Status;
// opened after the next Monitoring Start, before any trigger, it says nothing there.
TEST_F(TriggerDialogsEndToEnd, TheInformationViewOpenedOnlineAfterTheTriggerShowsIt)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    {
        CTrigOnFrm d;
        d.m_nTrigIndex = 0;
        ASSERT_TRUE(d.OnInitDialog());
        d.FrameIdEdit()->clear();
        TypeKeys(d.FrameIdEdit(), QStringLiteral("7E3"));
        d.OnOK();
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    Arm(1);
    {
        CStatusView before;
        EXPECT_EQ(before.TriggerStatusEdit()->text(), QString());
    }
    sim->sendFrame(1, 0x7E3, {0x11});
    ASSERT_TRUE(testing_support::PumpUntil([&] { return g->m_TriggerSettings.bTriggerOccurred != 0; },
                                           "the trigger action to run"));
    ASSERT_EQ(g_bOffline, 0u);
    CStatusView view;
    EXPECT_EQ(view.TriggerStatusEdit()->text(), QStringLiteral("Trigger Occurred"));
}

TEST_F(TriggerDialogsEndToEnd, ATimeoutTriggerFiresOnlyAfterItsFrameStaysAway)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    {
        CTrigOnFrm d;
        d.m_nTrigIndex = 0;
        d.m_bTimeoutTrigger = 1;
        ASSERT_TRUE(d.OnInitDialog());
        d.FrameIdEdit()->clear();
        TypeKeys(d.FrameIdEdit(), QStringLiteral("7E8"));
        d.TimeoutEdit()->setText(QStringLiteral("100"));
        d.OnOK();
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    Arm(1);
    const unsigned timer = g->m_aTriggers[0].FrameCondition.TimeOutTimerId;
    EXPECT_EQ(timer, 135u);
    platform::TimerHost::Main().installEventFilter(&m_clock);
    // The frame every 50 ms of the test's clock: each one starts the 100 ms anew, so it never runs out.
    for (uint32_t k = 0; k < 6; ++k) {
        sim->sendFrame(1, 0x7E8, {uint8_t(k)});
        sim->advance(50);
        ASSERT_TRUE(Stored(k, 0x7E8));
        EXPECT_TRUE(platform::TimerHost::Main().IsTimerActive(timer)) << k;
        EXPECT_EQ(platform::TimerHost::Main().TimerInterval(timer), 100) << k;
        EXPECT_EQ(g->m_aTriggers[0].FrameCondition.TimeOutArmed, 1u);
        EXPECT_EQ(g->m_aTriggers[0].TriggerOccurred, 0u) << k;
    }
    // Another frame does not keep it waiting: after it, the timer is the one the last 7E8 started.
    platform::TimerHost::Main().KillTimer(timer);
    sim->sendFrame(1, 0x7E9, {0});
    ASSERT_TRUE(Stored(6, 0x7E9));
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(timer));
    EXPECT_EQ(Reports(), 0);
    platform::TimerHost::Main().SetTimer(timer, 100, &CTavorlinAppCore::OnTriggerOccurredTimer);
    // 100 ms after the last frame the timer runs out.
    platform::TimerHost::Main().Fire(timer);
    EXPECT_EQ(g->m_aTriggers[0].TriggerOccurred, 1u);
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(timer));
    EXPECT_EQ(Reports(), 1);
}

TEST_F(TriggerDialogsEndToEnd, AnEventThenAValueInStrictOrderSendTheCommandAndStopAfterThePostShare)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    {
        CTrigOnEvent ev;
        ev.m_nTrigIndex = 0;
        ev.OnInitDialog();
        Choose(ev.EventList(), QStringLiteral("Bus Off"));
        ev.OnOK();
        ASSERT_EQ(ev.result(), QDialog::Accepted);
    }
    // The engineering-value trigger: a signed byte at the start of frame 0x123, -5 x 1 + 10 = 5.
    TriggerRecord &v = g->m_aTriggers[1];
    std::strcpy(v.TriggerName, "Value");
    v.TriggerType = 1;
    EngValCondition &c = v.EngVal;
    c.ChannelId = 1;
    c.ProtocolId = 1;
    c.FrameId = 0x123;
    c.DataFormat = 1;
    c.StartByte = 0;
    c.StartBit = 7;
    c.Length = 8;
    c.DataType = 3;
    c.Resolution = 1.0f;
    c.Offset = 10.0f;
    c.TriggerOnSingleValueOperator = 0;
    c.TriggerSingleValue = 5.0f;
    g->m_TriggerSettings.nConfiguredTriggerCount = 2;
    {
        CMultiTrigConfig dlg;
        dlg.findChild<QLineEdit *>(QStringLiteral("edit1681"))->setText(QStringLiteral("100"));
        emit dlg.findChild<QLineEdit *>(QStringLiteral("edit1681"))->textEdited(QStringLiteral("100"));
        dlg.findChild<QCheckBox *>()->setChecked(true);
        dlg.findChild<QComboBox *>(QStringLiteral("combo1683"))->setCurrentIndex(1); // CMD_CARD_IOCTL
        dlg.findChildren<QCheckBox *>().at(1)->setChecked(true);                     // "&Initialize"
        dlg.findChild<QComboBox *>(QStringLiteral("combo1060"))->setCurrentIndex(3);
        const char *bytes[3] = {"11", "22", "33"};
        for (int i = 0; i < 3; ++i)
            dlg.findChild<QLineEdit *>(QStringLiteral("edit%1").arg(2259 + i))->setText(QLatin1String(bytes[i]));
        dlg.accept();
    }
    ASSERT_EQ(g->m_TriggerSettings.nPreTriggerVal, 100u);
    ASSERT_EQ(g->m_TriggerSettings.nCommandNo, 0x47u);
    Arm(2);
    sim->clearReceived();
    // The value before the event does not count in strict order.
    sim->sendFrame(1, 0x123, {0xFB});
    ASSERT_TRUE(Stored(0, 0x123));
    EXPECT_EQ(g->m_TriggerSettings.nTriggerState, 0u);
    sim->sendEvent(ksim::kAddrCard, 1, 0x41, {});
    ASSERT_TRUE(testing_support::PumpUntil([&] { return g->m_TriggerSettings.nTriggerState == 1; },
                                           "the event trigger to occur"));
    sim->sendFrame(1, 0x123, {0xFA}); // -6 + 10 = 4: not the value
    ASSERT_TRUE(Stored(1, 0x123));
    EXPECT_EQ(Reports(), 0);
    sim->sendFrame(1, 0x123, {0xFB});
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Reports() == 1; }, "the trigger action to run"));
    // Pre 100: monitoring stops with the record being written, the one that completed the sequence.
    ASSERT_TRUE(testing_support::PumpUntil([] { return g_bMonitoringRunning == 0; },
                                           "monitoring to stop after the post-trigger share"));
    ASSERT_TRUE(Stored(2, 0x123));
    EXPECT_EQ(Store()->GetWriteIndex(), 3u);
    EXPECT_EQ(FlagsOf(2) & 0x8, 0x8u);
    EXPECT_EQ(Reports(), 1);
    // The command with its three bytes, then CMD_INIT, to channel 1.
    ASSERT_TRUE(testing_support::PumpUntil(
        [&] {
            for (const ksim::ReceivedMessage &m : sim->received())
                if (m.isCommand(0x01) && m.header.dstCh == 1)
                    return true;
            return false;
        },
        "CMD_INIT after the trigger command"));
    int command = -1;
    int init = -1;
    const std::vector<ksim::ReceivedMessage> log = sim->received();
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].isCommand(0x47) && command < 0) {
            command = int(i);
            const ksim::Bytes &raw = log[i].raw;
            const ksim::Bytes want = {0x11, 0x22, 0x33};
            EXPECT_NE(std::search(raw.begin(), raw.end(), want.begin(), want.end()), raw.end());
            EXPECT_EQ(log[i].header.dstCh, 1u);
        }
        if (command >= 0 && init < 0 && int(i) > command && log[i].isCommand(0x01) && log[i].header.dstCh == 1)
            init = int(i);
    }
    ASSERT_GE(command, 0);
    EXPECT_GT(init, command) << "CMD_INIT follows the trigger command";
}

} // namespace
