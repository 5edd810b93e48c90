// The frame responder against the device simulator: lines built from the responder's table answer the frames
// the simulator's bus sends with transmit-table rows, by line number at once or by hot key after a delay (the
// delays run on the test's hand: their timers are fired by the test).
#include "DispatchTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "transmit/TftFrameNode.h"

#include <algorithm>

using namespace device_test;

namespace {

// A responder line as the dialog holds it: CAN - STD on the first channel, identifier states for 11 bits.
frresp::Row Line(int no, uint32_t id, const char *kind, const char *value, const char *delay,
                 const QString &data = QString(81, u'2'))
{
    QString idStates(18, u'2');
    for (int b = 10; b >= 0; --b)
        idStates += QChar(u'0' + ((id >> b) & 1u));
    return {QString::number(no),
            QString::number(id, 16),
            "n",
            "XX",
            "CAN - STD",
            g_astrChannelNames[0],
            kind,
            value,
            delay,
            idStates,
            data,
            QString(81, u'2'),
            "1",
            "1"};
}

class FrRespEndToEnd : public DispatchTest {
protected:
    void SetUp() override
    {
        SetUpLink(); // logical channel 1 on device channel 2
        CTavorlinApp &app = TheApp();
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
        app.m_nChannelCount = 12;
        app.m_nChannelMask = 0x1;
        ASSERT_EQ(dev->SetChannelFilterMode(2, 1), VX_OK); // the device passes channel 1's frames on
        WaitCommands(0x45, 1);
        // Rows 1 to 4 send 0x301 to 0x304; rows 1 and 2 have the hot key "Ctrl F2".
        TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        TftFrameNode **link = &tx.pTftHead;
        for (int n = 1; n <= 4; ++n) {
            auto *e = new TftFrameNode;
            e->nSerial = NextTftFrameSerial();
            e->nLineNo = n;
            e->strFrameId = QString::number(0x300 + n, 16);
            e->strProtocol = "CAN - STD";
            e->strData = "AA";
            e->nDataCount = 1;
            e->nChannel = 1;
            e->strType = "One Shot";
            e->nSchedulerId = -1;
            e->strHotKey = n <= 2 ? "Ctrl F2" : "";
            *link = e;
            link = &e->pNext;
        }
        *link = new TftFrameNode;
        g_bFrameResponderActive = 1;
        g_bMonitoringRunning = 1;
    }
    void TearDown() override
    {
        for (unsigned id : dev->DelayedTxTimers().anTimerId)
            platform::TimerHost::Main().KillTimer(id);
        FreeFrRespLines();
        TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        FreeTftFrameList(tx.pTftHead);
        tx = TransmitState();
        g_bFrameResponderActive = 0;
        g_bMonitoringRunning = 0;
        DispatchTest::TearDown();
    }
    // The identifiers of the frames the tester sent, once both sides are at rest; the record is cleared.
    std::vector<uint32_t> Answers()
    {
        EXPECT_TRUE(Settle());
        std::vector<uint32_t> ids;
        for (const auto &m : Received())
            if (m.frame)
                ids.push_back(m.frame->id);
        sim->clearReceived();
        return ids;
    }
    std::vector<unsigned> PendingTimers() const
    {
        std::vector<unsigned> pending;
        const DelayedTxTimerTable &t = dev->DelayedTxTimers();
        for (uint32_t s = 0; s < t.SlotCount(); ++s)
            if (t.abBusy[s] && platform::TimerHost::Main().IsTimerActive(t.anTimerId[s]))
                pending.push_back(t.anTimerId[s]);
        return pending;
    }
};

} // namespace

TEST_F(FrRespEndToEnd, ALineNumberAnswersAtOnceAndAHotKeyAfterItsDelay)
{
    frresp::BuildLines({Line(1, 0x100, "Line#", "3", "0"), Line(2, 0x200, "HotKey", "Ctrl F2", "100")});
    sim->sendFrame(2, 0x100, {1, 2});
    EXPECT_EQ(Answers(), std::vector<uint32_t>{0x303});
    EXPECT_TRUE(PendingTimers().empty());

    sim->sendFrame(2, 0x200, {1});
    EXPECT_EQ(Answers(), std::vector<uint32_t>{}); // not yet
    const std::vector<unsigned> pending = PendingTimers();
    ASSERT_EQ(pending.size(), 2u);
    for (unsigned id : pending) {
        EXPECT_EQ(platform::TimerHost::Main().TimerInterval(id), 100);
        platform::TimerHost::Main().Fire(id);
    }
    std::vector<uint32_t> sent = Answers();
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<uint32_t>{0x301, 0x302})); // every "Ctrl F2" row
}

TEST_F(FrRespEndToEnd, DataStatesAndTheIdentifierWidthOfTheProtocol)
{
    // Line 1: bytes 2 to 7 don't care; line 2: those bytes 0; line 3: a 1 needed in byte 3. Byte 0 is 0x12 for all.
    const QString byte0 = "00010010";
    const QString dontCare = byte0 + QString(73, u'2');
    const QString zeros = byte0 + QString(8, u'2') + QString(48, u'0') + QString(17, u'2');
    QString needsOne = dontCare;
    needsOne[3 * 8 + 7] = u'1';
    frresp::Row wide = Line(4, 0x150, "Line#", "4", "0");
    wide[9] = QString(18, u'1') + wide[9].mid(18); // states above bit 10 are not compared for CAN - STD
    frresp::BuildLines({Line(1, 0x150, "Line#", "1", "0", dontCare), Line(2, 0x150, "Line#", "2", "0", zeros),
                        Line(3, 0x150, "Line#", "3", "0", needsOne), wide});
    sim->sendFrame(2, 0x150, {0x12, 0x34});
    EXPECT_EQ(Answers(), (std::vector<uint32_t>{0x301, 0x302, 0x304}));
    sim->sendFrame(2, 0x150, {0x13, 0x34}); // byte 0 differs: only the wide line, which has no data states
    EXPECT_EQ(Answers(), std::vector<uint32_t>{0x304});
    sim->sendFrame(2, 0x151, {0x12}); // another identifier: none
    EXPECT_EQ(Answers(), std::vector<uint32_t>{});
}

TEST_F(FrRespEndToEnd, FramesTheTesterSentItselfAreNeverAnswered)
{
    frresp::BuildLines({Line(1, 0x100, "Line#", "3", "0")});
    sim->sendFrame(2, 0x100, {1}, 0x80); // the device reports it as transmitted by the tester
    EXPECT_EQ(Answers(), std::vector<uint32_t>{});
    sim->sendFrame(2, 0x100, {1});
    EXPECT_EQ(Answers(), std::vector<uint32_t>{0x303});
}

// The delayed answers pending at once are bounded by the table's 50 slots: the ten frames beyond them are not
// answered, and the user is told once (not once per dropped answer). Once the slots are free, answers are kept again.
TEST_F(FrRespEndToEnd, SixtyFramesWithinOneDelayGiveFiftyAnswersAndOneNotice)
{
    frresp::BuildLines({Line(1, 0x100, "Line#", "4", "250")});
    ClearInfoLines();
    for (int i = 0; i < 60; ++i)
        sim->sendFrame(2, 0x100, {uint8_t(i)});
    EXPECT_EQ(Answers(), std::vector<uint32_t>{});
    const std::vector<unsigned> pending = PendingTimers();
    ASSERT_EQ(pending.size(), 50u);
    EXPECT_EQ(dev->DelayedTxTimers().SlotCount(), 50u);
    EXPECT_EQ(InfoLines(), QStringList{"Frame Responder: 50 delayed answers are pending; further answers are "
                                       "dropped until one is sent."});
    for (unsigned id : pending)
        platform::TimerHost::Main().Fire(id);
    EXPECT_EQ(Answers(), std::vector<uint32_t>(50, 0x304));
    EXPECT_TRUE(PendingTimers().empty());
    sim->sendFrame(2, 0x100, {0x77});
    EXPECT_EQ(Answers(), std::vector<uint32_t>{});
    ASSERT_EQ(PendingTimers().size(), 1u);
    EXPECT_EQ(InfoLines().size(), 1);
}
