// Hot-key transmission of transmit table rows, the data bytes and identifiers of a row, and the delay slots.
#include "MainFrameTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/StatusViewSink.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/TimerHost.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFrameNode.h"

#include "TestMain.h"

namespace {

class HotKeyTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        g_bMonitoringStarted = 1;
        auto &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
        hw.abCardType[0] = 0x21; // CAN
        hw.abCardType[1] = 0x31; // J1850
        hw.abCardType[2] = 0x21;
        hw.abCardType[3] = 0xB1; // LIN
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        ts.pTftHead = ts.pTftCurrent = new TftFrameNode;
    }
    void TearDown() override
    {
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        FreeTftFrameList(ts.pTftHead);
        ts.pTftHead = ts.pTftCurrent = nullptr;
        AssocFrameList::FreeAll();
        MainFrameTest::TearDown();
    }
    // Appends a row to the list (before its spare node) and returns it.
    TftFrameNode *Row(const char *id, const char *protocol, const char *data, int channel, int count,
                      const char *type = "One Shot", int interval = 0, int flag = 0)
    {
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        TftFrameNode *row = ts.pTftCurrent;
        row->strFrameId = QString::fromLatin1(id);
        row->strProtocol = QString::fromLatin1(protocol);
        row->strData = QString::fromLatin1(data);
        row->nChannel = channel;
        row->nDataCount = count;
        row->strType = QString::fromLatin1(type);
        row->nIntervalMs = interval;
        row->nFlags = flag;
        row->pNext = new TftFrameNode;
        ts.pTftCurrent = row->pNext;
        return row;
    }
};

QByteArray Bytes(const uint8_t *buf, int n)
{
    return QByteArray(reinterpret_cast<const char *>(buf), n);
}

TEST_F(HotKeyTest, DataBytesOfADataText)
{
    struct Case {
        const char *text;
        QByteArray bytes;
    } cases[] = {
        {"11 22 33", QByteArray::fromHex("112233")},
        {"112233", QByteArray::fromHex("112233")},
        {"1122334", QByteArray::fromHex("112233")},
        {"  AB  ", QByteArray::fromHex("ab")},
        // A pair is read up to its first character that is no digit, as "%x" reads it; tabs count as blanks.
        {"1G 22", QByteArray::fromHex("0122")},
        {"11\t22", QByteArray::fromHex("1122")},
    };
    for (const Case &c : cases) {
        uint8_t *buf = CMainFrame::BuildHotKeyFrameData(QString::fromLatin1(c.text));
        EXPECT_EQ(Bytes(buf, int(c.bytes.size())), c.bytes) << c.text;
        EXPECT_EQ(buf[c.bytes.size()], 0) << c.text;
        delete[] buf;
    }
    uint8_t *empty = CMainFrame::BuildHotKeyFrameData(QString());
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(empty[99], 0x20);
    delete[] empty;
}

TEST_F(HotKeyTest, DataBufferHoldsAtMostSeventyTwoBytes)
{
    // 200 pairs would be 200 bytes: only 72 are taken and the 100-byte buffer is not overrun (ASan checks).
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("FF ");
    uint8_t *buf = CMainFrame::BuildHotKeyFrameData(text);
    EXPECT_EQ(buf[71], 0xFF);
    EXPECT_EQ(buf[72], 0);
    EXPECT_EQ(buf[99], 0);
    delete[] buf;
}

TEST_F(HotKeyTest, IdentifierTextMustBeHexadecimal)
{
    uint32_t v = 0;
    EXPECT_TRUE(CMainFrame::ParseIdentifierText(QStringLiteral(" 7DF "), &v));
    EXPECT_EQ(v, 0x7DFu);
    EXPECT_TRUE(CMainFrame::ParseIdentifierText(QStringLiteral("18DAF110"), &v));
    EXPECT_EQ(v, 0x18DAF110u);
    for (const char *bad : {"7G0", "12 34", "", "x1", "123456789"})
        EXPECT_FALSE(CMainFrame::ParseIdentifierText(QString::fromLatin1(bad), &v)) << bad;
    // A row with such an identifier is not sent at all.
    frame->SendOneShotHotKeyFrames(Row("7G0", "CAN - STD", "01", 1, 1));
    EXPECT_TRUE(device->sent.empty());
}

TEST_F(HotKeyTest, OneShotOnChannelZeroGoesToEveryEnabledChannel)
{
    TheApp().m_nChannelMask = 0x005;
    TftFrameNode *row = Row("100", "CAN - STD", "01 02", 0, 2);
    frame->SendOneShotHotKeyFrames(row);
    ASSERT_EQ(device->sent.size(), 2u);
    EXPECT_EQ(device->sent[0].channel, 1u);
    EXPECT_EQ(device->sent[1].channel, 3u);
    EXPECT_EQ(device->sent[0].data, QByteArray::fromHex("0102"));
    // Periodic and associated sending never start a row of channel 0.
    frame->SendPeriodicHotKeyFrames(row);
    frame->SendHotKeyFrames(row);
    EXPECT_EQ(device->sent.size(), 2u);
    EXPECT_TRUE(device->created.empty());
    // While monitoring is stopped nothing goes out.
    g_bMonitoringStarted = 0;
    frame->SendOneShotHotKeyFrames(row);
    EXPECT_EQ(device->sent.size(), 2u);
}

TEST_F(HotKeyTest, ProtocolRules)
{
    frame->SendOneShotHotKeyFrames(Row("6af110", "J1850 - 3H (PWM)", "01 02 03 04 05 06 07 08", 2, 8));
    ASSERT_EQ(device->sent.size(), 1u);
    EXPECT_EQ(device->sent[0].id, 0x10F16Au);
    EXPECT_EQ(device->sent[0].length, 7u);
    frame->SendOneShotHotKeyFrames(Row("21", "LIN_2x", "01", 4, 1, "One Shot", 0, 0x200));
    EXPECT_EQ(device->sent.back().flags, 0x20000u);
    // A card that does not fit the protocol sends nothing.
    frame->SendOneShotHotKeyFrames(Row("100", "CAN - STD", "01", 2, 1));
    EXPECT_EQ(device->sent.size(), 2u);
    // Periodic: the LIN flag and the critical bit below 40 ms.
    g_bSchedulerCriticalTft = 1;
    frame->SendPeriodicHotKeyFrames(Row("21", "LIN_2x", "01", 4, 1, "Periodic", 20, 0x200));
    ASSERT_EQ(device->created.size(), 1u);
    EXPECT_EQ(device->created[0].nFlags, 0x20002u);
}

TEST_F(HotKeyTest, PeriodicToggleAndTheSchedulerLimit)
{
    TftFrameNode *row = Row("100", "CAN - STD", "01", 1, 1, "Periodic", 100);
    frame->SendPeriodicHotKeyFrames(row);
    EXPECT_EQ(row->bSchedulerActive, 1);
    EXPECT_EQ(TheAppFrame().m_nRunningHotKeySchedulers, 1);
    EXPECT_EQ(device->begun.size(), 1u);
    frame->SendPeriodicHotKeyFrames(row);
    EXPECT_EQ(row->bSchedulerActive, 0);
    EXPECT_EQ(row->nSchedulerId, -1);
    EXPECT_EQ(device->destroyed.size(), 1u);
    EXPECT_EQ(TheAppFrame().m_nRunningHotKeySchedulers, 0);

    frame->m_nMaxSchedulers = 0;
    frame->SendPeriodicHotKeyFrames(row);
    EXPECT_EQ(row->bSchedulerActive, 0);
    const StringListNode *last = TheApp().m_pInfoLineTail;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->strText, QStringLiteral("Unable to start periodic transmission using hotkey, Currently there "
                                            "are no periodic frames are getting transmitted"));
}

TEST_F(HotKeyTest, AssociatedFrameFirstThenTheRowAfterItsDelay)
{
    AssocFrameList::BuildAll();
    AssocFrameList::Store(1, QStringLiteral("CAN - STD"), QStringLiteral("AA BB"), 2, QStringLiteral("7E0"),
                          QStringLiteral("Wake"), 25);
    TftFrameNode *row = Row("100", "CAN - STD", "01", 1, 1);
    row->nAssociate = 1;
    frame->SendHotKeyFrames(row);
    ASSERT_EQ(device->sent.size(), 1u);
    EXPECT_EQ(device->sent[0].id, 0x7E0u);
    EXPECT_TRUE(platform::TimerHost::Main().IsTimerActive(6600));
    EXPECT_EQ(platform::TimerHost::Main().TimerInterval(6600), 25); // the entry's time delay
    EXPECT_EQ(g_nHotKeySlot, 1u);
    platform::TimerHost::Main().Fire(6600);
    ASSERT_EQ(device->sent.size(), 2u);
    EXPECT_EQ(device->sent[1].id, 0x100u);
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(6600));
    // A delay timer marks no trigger of the run.
    EXPECT_EQ(g_bTriggerOccurred, 0u);
}

TEST_F(HotKeyTest, DelayTimerOfARowNoLongerInTheListSendsNothing)
{
    g_nHotKeySlot = 399;
    g_anHotKeySlotRow[399] = 123456; // a row that is not in the list
    platform::TimerHost::Main().Fire(6999);
    platform::TimerHost::Main().Fire(7000);
    EXPECT_TRUE(device->sent.empty());
}

TEST_F(HotKeyTest, SixteenRowsPerHotKey)
{
    for (int i = 0; i < 16; ++i)
        Row("100", "CAN - STD", "01", 1, 1)->strHotKey = QStringLiteral("F5");
    EXPECT_TRUE(frame->CanAssignHotKey(QStringLiteral("F5")));
    Row("100", "CAN - STD", "01", 1, 1)->strHotKey = QStringLiteral("F5");
    EXPECT_FALSE(frame->CanAssignHotKey(QStringLiteral("F5")));
}

QString LastInfoLine()
{
    const StringListNode *last = TheApp().m_pInfoLineTail;
    return last != nullptr ? last->strText : QString();
}

TEST_F(HotKeyTest, PeriodicStartStopAndRefusalsWithTheirLines)
{
    CTavorlinAppFrame &s = TheAppFrame();
    g_bSchedulerCriticalTft = 1;
    // Started: a scheduler of the row's interval and flag word, the critical bit only below 40 ms.
    struct Case {
        int interval;
        uint32_t critical;
        uint32_t flags;
    } cases[] = {{39, 1, 0x0102u}, {40, 1, 0x0100u}, {20, 0, 0x0100u}};
    for (const Case &c : cases) {
        g_bSchedulerCriticalTft = c.critical;
        TftFrameNode *row = Row("1ABCDEF", "CAN - EXT", "01 02", 3, 2, "Periodic", c.interval, 0x100);
        device->created.clear();
        frame->SendPeriodicHotKeyFrames(row);
        ASSERT_EQ(device->created.size(), 1u) << c.interval;
        EXPECT_EQ(device->created[0].nFlags, c.flags) << c.interval;
        EXPECT_EQ(device->created[0].nChannel, 3u);
        EXPECT_EQ(device->created[0].nRepeat, -1);
        ASSERT_EQ(device->created[0].ids.size(), 1u);
        EXPECT_EQ(device->created[0].ids[0], 0x1ABCDEFu);
        EXPECT_EQ(int32_t(device->created[0].nId), row->nSchedulerId);
        EXPECT_EQ(LastInfoLine(), QStringLiteral("Start : Periodic Transmission"));
        frame->SendPeriodicHotKeyFrames(row);
        EXPECT_EQ(LastInfoLine(), QStringLiteral("End : Periodic Transmission"));
    }
    EXPECT_EQ(s.m_nRunningHotKeySchedulers, 0);

    // A LIN channel with emulation configured starts nothing and says why.
    TheApp().m_aLinEmulation[3].EmulationConfigured = 1;
    g_astrChannelNames[3] = QStringLiteral("LIN-A");
    TftFrameNode *lin = Row("21", "LIN_1x", "01", 4, 1, "Periodic", 100);
    device->created.clear();
    frame->SendPeriodicHotKeyFrames(lin);
    EXPECT_TRUE(device->created.empty());
    EXPECT_EQ(lin->bSchedulerActive, 0);
    EXPECT_EQ(LastInfoLine(), QStringLiteral("Emulation is configured on LIN-A.Unable to start periodic transmission"));
    TheApp().m_aLinEmulation[3].EmulationConfigured = 0;

    // A card of another family: no scheduler and no line.
    const QString before = LastInfoLine();
    TftFrameNode *other = Row("100", "CAN - STD", "01", 2, 1, "Periodic", 100);
    frame->SendPeriodicHotKeyFrames(other);
    EXPECT_TRUE(device->created.empty());
    EXPECT_EQ(other->bSchedulerActive, 0);
    EXPECT_EQ(LastInfoLine(), before);

    // The limit of two: the third row is refused with the kept text of the limit and is tried again later.
    frame->m_nMaxSchedulers = 2;
    frame->m_szMaxSchedulers = QStringLiteral("2");
    TftFrameNode *rows[3];
    for (TftFrameNode *&r : rows) {
        r = Row("100", "CAN - STD", "01", 1, 1, "Periodic", 100);
        frame->SendPeriodicHotKeyFrames(r);
    }
    EXPECT_EQ(rows[0]->bSchedulerActive, 1);
    EXPECT_EQ(rows[1]->bSchedulerActive, 1);
    EXPECT_EQ(rows[2]->bSchedulerActive, 0);
    EXPECT_EQ(rows[2]->nSchedulerId, -1);
    EXPECT_EQ(device->created.size(), 2u);
    EXPECT_EQ(LastInfoLine(), QStringLiteral("Unable to start periodic transmission using hotkey, Currently 2 no of "
                                             "periodic frames are getting transmitted"));
    frame->SendPeriodicHotKeyFrames(rows[0]); // stopped: a place is free
    frame->SendPeriodicHotKeyFrames(rows[2]);
    EXPECT_EQ(rows[2]->bSchedulerActive, 1);
    EXPECT_EQ(s.m_nRunningHotKeySchedulers, 2);

    // Stopping ends and destroys the row's own scheduler; the running count never goes below 0.
    const uint32_t id = uint32_t(rows[2]->nSchedulerId);
    s.m_nRunningHotKeySchedulers = 0;
    device->ended.clear();
    device->destroyed.clear();
    frame->SendPeriodicHotKeyFrames(rows[2]);
    EXPECT_EQ(s.m_nRunningHotKeySchedulers, 0);
    EXPECT_EQ(device->ended, std::vector<uint32_t>{id});
    EXPECT_EQ(device->destroyed, std::vector<uint32_t>{id});
    EXPECT_EQ(rows[2]->nSchedulerId, -1);
}

TEST_F(HotKeyTest, AssociatedSendingTakesTheFirstEntryOfTheRowsProtocolOrSendsTheRowItself)
{
    AssocFrameList::BuildAll();
    for (const char *p : kAssocProtocolSlots) // the J1850 channel
        AssocFrameList::Store(2, QString::fromLatin1(p), QStringLiteral("01 02 03 04 05 06 07 08"), 8,
                              QStringLiteral("6af110"), QStringLiteral("F"), 10);
    // A later slot of the same protocol is not the one used.
    AssocFrameNode *pwm = AssocFrameList::Find(2, QStringLiteral("J1850 - 3H (PWM)"));
    ASSERT_NE(pwm, nullptr);
    // The one-header slot names another channel: it holds no frame of the row's.
    for (AssocFrameNode *e = AssocFrameList::Header(2)->m_pFirst; e != nullptr; e = e->m_pNext)
        if (e->m_strProtocol == QLatin1String("J1850 - 1H (VPWM)"))
            e->m_nChannel = 3;
    auto *later = new AssocFrameNode(*pwm);
    later->m_strFrameId = QStringLiteral("123");
    later->m_pNext = pwm->m_pNext;
    pwm->m_pNext = later;

    struct Case {
        const char *protocol;
        int associate;
        const char *type;
        int interval;
        testing_support::RecordingDevice::Sent sent; // the first frame that goes out at once
        bool delayed;                                // the row waits for its delay slot
        bool scheduled;
    } cases[] = {
        {"J1850 - 3H (PWM)", 1, "One Shot", 0, {2, 0x10F16A, 7, 1, QByteArray::fromHex("01020304050607")}, true, false},
        {"J1850 - 3H (VPWM)",
         1,
         "One Shot",
         0,
         {2, 0x10F16A, 8, 1, QByteArray::fromHex("0102030405060708")},
         true,
         false},
        {"J1850 - 1H (VPWM)", 1, "One Shot", 0, {2, 0x700, 1, 0, QByteArray::fromHex("55")}, false, false},
        {"J1850 - 3H (VPWM)", 0, "One Shot", 0, {2, 0x10F16A, 1, 0, QByteArray::fromHex("55")}, false, false},
        {"J1850 - 3H (VPWM)", 0, "Periodic", 0, {2, 0x10F16A, 1, 0, QByteArray::fromHex("55")}, false, false},
        {"J1850 - 3H (VPWM)", 0, "Periodic", 100, {}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocol + std::string(" ") + c.type + " " + std::to_string(c.associate));
        device->sent.clear();
        device->created.clear();
        const uint32_t slot = g_nHotKeySlot;
        const bool threeBytes = QByteArray(c.protocol).contains("3H");
        TftFrameNode *row = Row(threeBytes ? "6af110" : "700", c.protocol, "55", 2, 1, c.type, c.interval);
        row->nAssociate = c.associate;
        frame->SendHotKeyFrames(row);
        if (c.scheduled) {
            EXPECT_TRUE(device->sent.empty());
            EXPECT_EQ(device->created.size(), 1u);
            frame->SendPeriodicHotKeyFrames(row);
            continue;
        }
        ASSERT_EQ(device->sent.size(), 1u);
        EXPECT_EQ(device->sent[0], c.sent);
        EXPECT_EQ(g_nHotKeySlot, c.delayed ? (slot + 1) % 400 : slot);
        if (c.delayed) {
            EXPECT_TRUE(platform::TimerHost::Main().IsTimerActive(6600 + slot));
            platform::TimerHost::Main().Fire(6600 + slot);
            ASSERT_EQ(device->sent.size(), 2u);
            EXPECT_EQ(device->sent[1].length, 1u);
            EXPECT_EQ(device->sent[1].data, QByteArray::fromHex("55"));
        }
    }
}

TEST_F(HotKeyTest, DelaySlotsWrapFrom399ToZeroAndOneShotLinesNeedMonitoring)
{
    AssocFrameList::BuildAll();
    AssocFrameList::Store(1, QStringLiteral("CAN - STD"), QString(), 0, QStringLiteral("7E0"), QStringLiteral("W"), 5);
    TftFrameNode *row = Row("100", "CAN - STD", "01", 1, 1);
    row->nAssociate = 1;
    g_nHotKeySlot = 399;
    frame->SendHotKeyFrames(row);
    EXPECT_TRUE(platform::TimerHost::Main().IsTimerActive(6999));
    EXPECT_EQ(g_nHotKeySlot, 0u);
    frame->SendHotKeyFrames(row);
    EXPECT_TRUE(platform::TimerHost::Main().IsTimerActive(6600));
    EXPECT_EQ(g_nHotKeySlot, 1u);
    platform::TimerHost::Main().Fire(6999);
    platform::TimerHost::Main().Fire(6600);
    EXPECT_EQ(device->sent.size(), 4u);

    // One-shot sending leaves its line only while monitoring runs.
    frame->SendOneShotHotKeyFrames(Row("100", "CAN - STD", "01", 1, 1));
    EXPECT_EQ(LastInfoLine(), QStringLiteral("Transmitting Frames"));
    const StringListNode *tail = TheApp().m_pInfoLineTail;
    g_bMonitoringStarted = 0;
    const size_t sent = device->sent.size();
    frame->SendOneShotHotKeyFrames(Row("100", "CAN - STD", "01", 1, 1));
    EXPECT_EQ(TheApp().m_pInfoLineTail, tail);
    EXPECT_EQ(device->sent.size(), sent);
}

} // namespace

namespace {

TEST_F(HotKeyTest, ADelaySlotStillPendingGivesTheNewDelayATimerOfItsOwn)
{
    AssocFrameList::BuildAll();
    AssocFrameList::Store(1, QStringLiteral("CAN - STD"), QString(), 0, QStringLiteral("7E0"), QStringLiteral("W"), 5);
    TftFrameNode *first = Row("100", "CAN - STD", "01", 1, 1);
    TftFrameNode *second = Row("200", "CAN - STD", "02", 1, 1);
    first->nAssociate = second->nAssociate = 1;
    platform::TimerHost &timers = platform::TimerHost::Main();
    for (int i = 0; i < 400; ++i)
        frame->SendHotKeyFrames(first);
    EXPECT_EQ(g_nHotKeySlot, 0u);
    frame->SendHotKeyFrames(second); // slot 0 is still pending with the first row
    EXPECT_EQ(g_nHotKeySlot, 1u);
    const QList<unsigned> pending = timers.ActiveTimers();
    int delays = 0;
    for (unsigned id : pending)
        if ((id >= 6600 && id <= 7000) || id >= 0x20000)
            ++delays;
    ASSERT_EQ(delays, 401);
    device->sent.clear();
    for (unsigned id : pending)
        if ((id >= 6600 && id <= 7000) || id >= 0x20000)
            timers.Fire(id);
    ASSERT_EQ(device->sent.size(), 401u);
    int firstRows = 0, secondRows = 0;
    for (const auto &s : device->sent)
        (s.id == 0x100u ? firstRows : secondRows) += 1;
    EXPECT_EQ(firstRows, 400);
    EXPECT_EQ(secondRows, 1);
}

} // namespace

namespace {

// The Information view's transmit status field as the hot-key sending sets it.
struct TransmitStatusField : IStatusViewSink {
    QString status = QStringLiteral("untouched");
    void AppendInfoLine(const QString &) override {}
    void SetChannelCounts(const QString &, const QString &) override {}
    void SetTransmitStatus(const QString &text) override { status = text; }
};

TEST_F(HotKeyTest, PeriodicSchedulerCarriesTheRowsIntervalBytesAndFlagsAndTheStatusFollowsIt)
{
    TransmitStatusField field;
    CViewMgr *views = CViewMgr::GetInstance();
    views->m_pStatusView = &field;
    views->m_bStatusViewOpen = 1;
    struct Closed {
        CViewMgr *views;
        ~Closed()
        {
            views->m_pStatusView = nullptr;
            views->m_bStatusViewOpen = 0;
        }
    } closed{views};
    g_bSchedulerCriticalTft = 1;
    TftFrameNode *row = Row("21", "LIN_2x", "0A 0B 0C", 4, 3, "Periodic", 20, 0x200);
    frame->SendPeriodicHotKeyFrames(row);
    ASSERT_EQ(device->created.size(), 1u);
    const auto &s = device->created[0];
    EXPECT_EQ(s.nStartDelay, 20u);
    EXPECT_EQ(s.nChannel, 4u);
    ASSERT_EQ(s.ids.size(), 1u);
    EXPECT_EQ(s.ids[0], 0x21u);
    EXPECT_EQ(s.lengths[0], 3u);
    EXPECT_EQ(s.flags[0], 0x20002u);
    EXPECT_EQ(s.channels[0], 4u);
    EXPECT_EQ(s.data[0], QByteArray::fromHex("0a0b0c"));
    EXPECT_EQ(field.status, QStringLiteral("Transmitting Frames"));
    frame->SendPeriodicHotKeyFrames(row);
    EXPECT_EQ(field.status, QString());

    field.status = QStringLiteral("untouched");
    frame->SendOneShotHotKeyFrames(Row("100", "CAN - STD", "01", 1, 1));
    EXPECT_EQ(field.status, QStringLiteral("Transmitting Frames"));
}

TEST_F(HotKeyTest, TheDelayedHalfSendsAPeriodicRowPeriodicallyAndOneWithoutIntervalOnce)
{
    AssocFrameList::BuildAll();
    AssocFrameList::Store(1, QStringLiteral("CAN - STD"), QStringLiteral("AA"), 1, QStringLiteral("7E0"),
                          QStringLiteral("W"), 5);
    TftFrameNode *periodic = Row("100", "CAN - STD", "01", 1, 1, "Periodic", 100);
    TftFrameNode *once = Row("200", "CAN - STD", "02", 1, 1, "Periodic", 0);
    periodic->nAssociate = once->nAssociate = 1;
    frame->SendHotKeyFrames(periodic);
    frame->SendHotKeyFrames(once);
    device->sent.clear();
    platform::TimerHost::Main().Fire(6600);
    EXPECT_TRUE(device->sent.empty());
    ASSERT_EQ(device->created.size(), 1u);
    EXPECT_EQ(device->created[0].ids, std::vector<uint32_t>{0x100u});
    EXPECT_EQ(periodic->bSchedulerActive, 1);
    platform::TimerHost::Main().Fire(6601);
    ASSERT_EQ(device->sent.size(), 1u);
    EXPECT_EQ(device->sent[0].id, 0x200u);
    EXPECT_EQ(device->created.size(), 1u);
}

} // namespace
