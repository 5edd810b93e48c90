// Transmit-table entries sent by the device link: data texts, identifiers, once-only sends on one or every enabled
// channel, the delayed-transmission timers and the responder's bit text.
#include "DeviceTestSupport.h"

#include "app/TavorlinApp.h"
#include "device/sinks/MainFrameDeviceEvents.h"
#include "framework/StatusViewSink.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "transmit/TftFrameNode.h"

#include <cstring>

using namespace device_test;

namespace {

TEST(TransmitEntryData, DataTextToBytes)
{
    struct Case {
        const char *text;
        int32_t count;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"01 02 A0", 3, {0x01, 0x02, 0xA0}}, {"5", 1, {0x50}}, {"1 2", 2, {0x12, 0x00}},
        {"  ff 7 ", 2, {0xFF, 0x70}},        {"", 0, {0x00}},
    };
    CVXKorvane dev;
    TftFrameNode entry;
    COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftCurrent = &entry;
    for (const Case &c : cases) {
        entry.strData = QString::fromLatin1(c.text);
        entry.nDataCount = c.count;
        uint8_t *data = dev.BuildHotKeyFrameData();
        ASSERT_NE(data, nullptr);
        for (size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(data[i], c.bytes[i]) << c.text << " byte " << i;
        EXPECT_EQ(data[99], 0) << c.text;
        delete[] data;
    }
    // A data count above 100 bytes gets a buffer that holds all of it.
    entry.strData = QString();
    for (int i = 0; i < 120; ++i)
        entry.strData += QStringLiteral("%1 ").arg(i, 2, 16, QLatin1Char('0'));
    entry.nDataCount = 120;
    uint8_t *data = dev.BuildHotKeyFrameData();
    EXPECT_EQ(data[119], 119);
    delete[] data;
    COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftCurrent = nullptr;
}

TEST(TransmitEntryData, HexTextToBitText)
{
    char bits[64];
    CVXKorvane::HexTextToBitText("A5f0", bits);
    EXPECT_EQ(std::string(bits, 16), "1010010111110000");
    EXPECT_EQ(std::string(bits + 16, 48), std::string(48, '0')); // missing characters count as code 0
    CVXKorvane::HexTextToBitText("X", bits);                     // other characters give the low 4 bits of their code
    EXPECT_EQ(std::string(bits, 4), "1000");
    CVXKorvane::HexTextToBitText("0123456789ABCDEF9", bits); // the first 16 characters only
    EXPECT_EQ(std::string(bits + 60, 4), "1111");
}

class EntrySendTest : public LinkTest {
protected:
    void SetUp() override
    {
        StartSim();
        ASSERT_EQ(ConnectDevice(), VX_OK);
        MapIdentity();
        sim->clearReceived();
        g_bMonitoringRunning = 1;
        entry.strFrameId = QStringLiteral("123");
        entry.strProtocol = QStringLiteral("CAN - STD");
        entry.strData = QStringLiteral("11 22");
        entry.nDataCount = 2;
        entry.nChannel = 1;
        entry.strType = QStringLiteral("One Shot");
        entry.pNext = &spare;
        COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead = &entry;
        COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftCurrent = &entry;
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        // The rows belong to the test: the application must not free them at exit.
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        ts.pTftHead = ts.pTftCurrent = ts.pAssocEntry = nullptr;
        SetMainFrameDeviceEvents(nullptr);
        LinkTest::TearDown();
    }
    std::vector<ksim::ReceivedMessage> Frames()
    {
        EXPECT_TRUE(Settle());
        std::vector<ksim::ReceivedMessage> out;
        for (const auto &m : Received())
            if (m.header.type == 3)
                out.push_back(m);
        return out;
    }
    TftFrameNode entry;
    TftFrameNode spare;
};

TEST_F(EntrySendTest, ChannelZeroGoesOnEveryEnabledChannelInOrder)
{
    TheApp().m_dwChannelMask = 0x1 | 0x4 | 0x20; // channels 1, 3, 6
    entry.nChannel = 0;
    dev->TransmitCurrentEntry();
    ASSERT_TRUE(WaitReceived(3));
    const auto f = Frames();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].header.dstCh, 1);
    EXPECT_EQ(f[1].header.dstCh, 3);
    EXPECT_EQ(f[2].header.dstCh, 6);
    EXPECT_EQ(ksim::Bytes(f[0].body.begin() + 16, f[0].body.end()), (ksim::Bytes{0x01, 0x23, 0x11, 0x22}));
}

TEST_F(EntrySendTest, ChannelZeroReachesTheTwelfthChannelAndNoFurther)
{
    TheApp().m_dwChannelMask = 0x1 | 0x800 | 0x1000; // channels 1 and 12, and a bit beyond the twelve channels
    entry.nChannel = 0;
    dev->TransmitCurrentEntry();
    const auto f = Frames(); // once the device has read everything that was sent
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].header.dstCh, 1);
    EXPECT_EQ(f[1].header.dstCh, 12);
}

struct TransmitStatusView : IStatusViewSink {
    void AppendInfoLine(const QString &text) override { lines << text; }
    void SetChannelCounts(const QString &, const QString &) override {}
    void SetTransmitStatus(const QString &text) override { status = text; }
    QStringList lines;
    QString status;
};

TEST_F(EntrySendTest, NothingWhileMonitoringIsStopped)
{
    TransmitStatusView view;
    CViewMgr::GetInstance()->m_bStatusViewOpen = 1;
    CViewMgr::GetInstance()->m_pStatusView = &view;
    g_bMonitoringRunning = 0;
    dev->TransmitCurrentEntry();
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(view.status.isEmpty());
    // While monitoring runs the Information view's transmit status tells so; no line is added for it.
    g_bMonitoringRunning = 1;
    dev->TransmitCurrentEntry();
    EXPECT_EQ(Frames().size(), 1u);
    EXPECT_EQ(view.status, QStringLiteral("Transmitting Frames"));
    EXPECT_TRUE(view.lines.isEmpty());
    CViewMgr::GetInstance()->m_bStatusViewOpen = 0;
    CViewMgr::GetInstance()->m_pStatusView = nullptr;
}

TEST_F(EntrySendTest, ThreeByteJ1850HeaderGoesOutMostSignificantFirst)
{
    entry.strFrameId = QStringLiteral("6A6BF1");
    entry.strProtocol = QStringLiteral("J1850 - 3H (PWM)");
    entry.nChannel = 9;
    entry.nFlags = 0x80;
    dev->TransmitCurrentEntry();
    ASSERT_TRUE(WaitReceived(1));
    const auto f = Frames();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(ksim::Bytes(f[0].body.begin() + 16, f[0].body.begin() + 19), (ksim::Bytes{0x6A, 0x6B, 0xF1}));
}

TEST_F(EntrySendTest, AssociatedEntryUsesTheFramesLength)
{
    COzmGlobalsMgr::GetInstance()->m_TransmitState.pAssocEntry = &entry;
    dev->TransmitAssociatedEntry(4);
    ASSERT_TRUE(WaitReceived(1));
    const auto f = Frames();
    ASSERT_EQ(f.size(), 1u);
    // The frame's length, not the row's data count (2), is what goes out.
    ASSERT_TRUE(f[0].frame.has_value());
    ASSERT_EQ(f[0].frame->data, (ksim::Bytes{0x11, 0x22, 0, 0}));
    EXPECT_EQ(ksim::Bytes(f[0].body.begin() + 18, f[0].body.begin() + 22), (ksim::Bytes{0x11, 0x22, 0, 0}));
}

TEST_F(EntrySendTest, DelayedTimerSendsItsRowOnce)
{
    DelayedTxTimerTable &t = dev->DelayedTxTimers();
    const uint32_t slot = t.Claim(&entry);
    const unsigned id = t.anTimerId[slot];
    platform::TimerHost::Main().SetTimer(id, 100, [this](unsigned timer) { dev->OnDelayedTxTimer(timer); });
    platform::TimerHost::Main().Fire(id);
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(id)); // fires once
    EXPECT_EQ(t.abBusy[slot], 0u);
    ASSERT_TRUE(WaitReceived(1));
    EXPECT_EQ(Frames().size(), 1u);
}

// The table holds 50 pending responses, no more: the 51st is refused (its caller drops it) and a fired slot is
// the next one taken. Timer ids outside 22102 to 22151 name no slot; the reset forgets the reported drop.
TEST_F(EntrySendTest, DelayedSlotsAreBoundedByTheFiftyTimers)
{
    DelayedTxTimerTable &t = dev->DelayedTxTimers();
    for (int k = 0; k < 50; ++k)
        ASSERT_EQ(t.Claim(&entry), k);
    EXPECT_EQ(t.Claim(&entry), -1);
    EXPECT_EQ(t.SlotCount(), 50u);
    t.Release(7);
    EXPECT_EQ(t.Claim(&entry), 7);
    EXPECT_EQ(t.Claim(&entry), -1);
    EXPECT_EQ(t.SlotOfTimer(22102), 0);
    EXPECT_EQ(t.SlotOfTimer(22151), 49);
    EXPECT_EQ(t.SlotOfTimer(22152), -1);
    EXPECT_EQ(t.SlotOfTimer(22101), -1);
    t.bDropReported = 1;
    EXPECT_EQ(dev->ResetTimerSlots(), 50u);
    EXPECT_EQ(t.bDropReported, 0u);
    EXPECT_EQ(t.Claim(&entry), 0);
    // A slot claimed without a row names none, whatever serial the rows carry.
    TftFrameNode first, spare;
    first.nSerial = 1;
    first.pNext = &spare;
    const int empty = t.Claim(nullptr);
    ASSERT_EQ(empty, 1);
    EXPECT_EQ(t.FindEntry(uint32_t(empty), &first), nullptr);
}

TEST_F(EntrySendTest, DelayedTimerOfADeletedRowSendsNothing)
{
    DelayedTxTimerTable &t = dev->DelayedTxTimers();
    auto *gone = new TftFrameNode(entry);
    gone->nSerial = NextTftFrameSerial();
    const uint32_t slot = t.Claim(gone);
    delete gone; // the row left the table before its timer fired
    dev->OnDelayedTxTimer(t.anTimerId[slot]);
    EXPECT_TRUE(Frames().empty());
}

struct HandedEntries : IMainFrameDeviceEvents {
    void OnProgramBlockTrigger() override {}
    void OnSchedulerSequenceStep() override {}
    void OnSerialTxData(const uint8_t *, uint32_t) override {}
    void SendHotKeyFrames(TftFrameNode *entry) override { handed.push_back(entry); }
    std::vector<TftFrameNode *> handed;
};

TEST_F(EntrySendTest, DelayedRowsWithAssociatedFramesGoToTheMainWindow)
{
    entry.nAssociate = 1;
    DelayedTxTimerTable &t = dev->DelayedTxTimers();
    // Without a main window such a row is not sent at all.
    uint32_t slot = t.Claim(&entry);
    dev->OnDelayedTxTimer(t.anTimerId[slot]);
    EXPECT_TRUE(Frames().empty());

    HandedEntries mainWindow;
    SetMainFrameDeviceEvents(&mainWindow);
    for (const char *type : {"One Shot", "Periodic"}) {
        entry.strType = QString::fromLatin1(type);
        slot = t.Claim(&entry);
        dev->OnDelayedTxTimer(t.anTimerId[slot]);
        EXPECT_EQ(t.abBusy[slot], 0u) << type;
    }
    ASSERT_EQ(mainWindow.handed.size(), 2u);
    EXPECT_EQ(mainWindow.handed[0], &entry);
    EXPECT_EQ(mainWindow.handed[1], &entry);
    EXPECT_TRUE(Frames().empty());
}

TEST_F(EntrySendTest, DelayedPeriodicRowWithIntervalZeroIsSentOnce)
{
    entry.strType = QStringLiteral("Periodic");
    entry.nIntervalMs = 0;
    DelayedTxTimerTable &t = dev->DelayedTxTimers();
    const uint32_t slot = t.Claim(&entry);
    dev->OnDelayedTxTimer(t.anTimerId[slot]);
    ASSERT_TRUE(WaitReceived(1));
    EXPECT_EQ(Frames().size(), 1u);
    EXPECT_TRUE(Commands(0x70).empty());
}

// The row is left alone, and its slot is free again: the timer has fired, so nothing is pending on it.
TEST_F(EntrySendTest, DelayedRowsThatAreRunningOrOfAnotherTypeAreLeftAlone)
{
    struct Case {
        const char *type;
        int32_t schedulerId;
    };
    for (const Case c : {Case{"Periodic", 5}, Case{"Other", -1}}) {
        entry.strType = QString::fromLatin1(c.type);
        entry.nIntervalMs = 0;
        entry.nSchedulerId = c.schedulerId;
        DelayedTxTimerTable &t = dev->DelayedTxTimers();
        const uint32_t slot = t.Claim(&entry);
        dev->OnDelayedTxTimer(t.anTimerId[slot]);
        EXPECT_TRUE(Frames().empty()) << c.type;
        EXPECT_EQ(t.abBusy[slot], 0u) << c.type;
    }
    entry.nSchedulerId = -1;
}

} // namespace
