// A GMLAN segmented request whose transfer the ECU holds with flow-control waits, against the simulator's ECM
// (a read of ten parameters, long enough for three consecutive frames): the tester takes as many waits in a row as the
// device does, each "continue to send" starts the count afresh, and a transfer held past the wait for the ECU's
// next flow control has stopped. A request ended so says on its first row and log line that the ECU kept asking
// to wait.
#include "GmlanDeviceSupport.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespDisplayModel.h"
#include "diagnostics/RespLogSave.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kPids{0x00, 0x0D, 0x00, 0x0C, 0x00, 0x0D, 0x00, 0x0C, 0x00, 0x0D,
                  0x00, 0x0C, 0x00, 0x0D, 0x00, 0x0C, 0x00, 0x0D, 0x00, 0x0C};

const QString kKeptWaiting = QStringLiteral(" Failed: The ECU Kept Asking To Wait (Flow Control Wait)");

class GmlanTransferWaits : public diag_test::GmlanDeviceTest {
protected:
    void SetUp() override
    {
        // The program clock stands still unless a test moves it: only the waits' count can end a request.
        GmlanDeviceTest::SetUp();
        answerseq::UseClock(&m_clock);
    }
    void TearDown() override
    {
        GmlanDeviceTest::TearDown();
        answerseq::UseClock(nullptr);
    }
    void Script(const std::string &text) { ASSERT_TRUE(sim->runScript(text).empty()) << text; }
    // Reads ten parameters: 22 and their identifiers are 21 bytes, a first and three consecutive frames.
    DiagRequestNode *SendLong()
    {
        CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
        s->SetDataBytes(kPids);
        s->m_bPhysicalAddressing = 1;
        if (s->SendRequest() != 1)
            return nullptr;
        return d->m_pRequestList->GetLast();
    }
    // The simulator's time in steps of 50 ms (10 s at the most) until done holds; whether it holds.
    bool RunLong(const std::function<bool()> &done)
    {
        for (int step = 0; step < 200 && !done(); ++step) {
            sim->advance(50);
            Settle();
        }
        return done();
    }
    // The protocol control bytes of the records sent by the identifier (the reads file the ECU's flow control
    // with the answers).
    static Bytes Pcis(DiagFrameRecord *r, uint32_t id)
    {
        Bytes out;
        for (; r != nullptr; r = r->pNext)
            if (r->nIdentifier == id)
                out.push_back(r->nLength > 0 ? r->abData[0] : 0xEE);
        return out;
    }
    static Bytes EcuFlowControls(DiagFrameRecord *r)
    {
        Bytes out;
        for (; r != nullptr; r = r->pNext)
            if (r->nIdentifier == 0x643 && r->bFlowControl != 0)
                out.push_back(r->abData[0]);
        return out;
    }
    static RespDisplay View(const DiagRequestNode &n) { return respdisplay::Build(n, {respdispatch::Family::Gm, 0x22}); }
    static QString Texts(const RespDisplay &view)
    {
        QString all;
        for (const RespRow &row : view.aRows)
            all += row.strDescription + QLatin1Char('|');
        return all;
    }

    platform::FakeClock m_clock{7000};
};

// Eight waits (as many as the tester takes) and the request goes out whole and is answered; a ninth ends it there
// as failed, with the program clock not moved at all, and nothing of the transfer or an answer is filed after it.
TEST_F(GmlanTransferWaits, MoreWaitsInARowThanTheTesterTakesEndTheRequest)
{
    for (const uint8_t waits : {uint8_t(answerseq::kTesterMaxWaits), uint8_t(answerseq::kTesterMaxWaits + 1)}) {
        SCOPED_TRACE(int(waits));
        const bool beyond = waits > answerseq::kTesterMaxWaits;
        Script("usdt waitlimit 20\necu-fault ECM fcwait " + std::to_string(waits) + "\n");
        DiagRequestNode *n = SendLong();
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunLong([&] { return n->bAwaitResponse == 0; })) << int(n->bWaitingForEcho);
        // Whatever the device and the ECU still send.
        for (int step = 0; step < 10; ++step) {
            sim->advance(100);
            Settle();
        }
        Bytes flowControls(waits, 0x31);
        if (!beyond)
            flowControls.push_back(0x30);
        EXPECT_EQ(EcuFlowControls(n->pResponseFrames), flowControls);
        EXPECT_EQ(Pcis(n->pRequestFrames, 0x243), beyond ? Bytes{0x10} : (Bytes{0x10, 0x21, 0x22, 0x23}));
        EXPECT_EQ(n->bWaitingForEcho, 0u);
        EXPECT_EQ(n->bKeptWaiting, beyond ? 1u : 0u);
        const RespDisplay view = View(*n);
        ASSERT_FALSE(view.aRows.isEmpty());
        const QString log = resplog::Record(*n, 0);
        // The answer: a first frame of 36 bytes and its five consecutive frames.
        const Bytes answer = Pcis(n->pResponseFrames, 0x643);
        if (beyond) {
            EXPECT_EQ(answer, flowControls);
            EXPECT_TRUE(view.aRows[0].strDescription.endsWith(kKeptWaiting)) << Texts(view).toStdString();
            EXPECT_EQ(log.count(kKeptWaiting), 1) << log.toStdString();
        } else {
            EXPECT_EQ(Bytes(answer.begin() + waits + 1, answer.end()), (Bytes{0x10, 0x21, 0x22, 0x23, 0x24, 0x25}));
            EXPECT_FALSE(Texts(view).contains(QStringLiteral("Wait"))) << Texts(view).toStdString();
            EXPECT_FALSE(log.contains(QStringLiteral("Wait"))) << log.toStdString();
        }
        Script("usdt waitlimit 10\necu-fault ECM clear\n");
    }
}

// The waits are counted in a row: with block size 1 and eight waits before every block's flow control, 24 waits
// in all let the request go out and be answered.
TEST_F(GmlanTransferWaits, EachContinueToSendStartsTheCountAfresh)
{
    Script("usdt waitlimit 20\necu-fault ECM fcwait 8 each\necu-fault ECM fc 1 0\n");
    DiagRequestNode *n = SendLong();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunLong([&] { return n->bAwaitResponse == 0; })) << int(n->bWaitingForEcho);
    Bytes flowControls;
    for (int block = 0; block < 3; ++block) {
        flowControls.insert(flowControls.end(), 8, 0x31);
        flowControls.push_back(0x30);
    }
    EXPECT_EQ(EcuFlowControls(n->pResponseFrames), flowControls);
    EXPECT_EQ(Pcis(n->pRequestFrames, 0x243), (Bytes{0x10, 0x21, 0x22, 0x23}));
    EXPECT_EQ(n->bKeptWaiting, 0u);
    const Bytes answer = Pcis(n->pResponseFrames, 0x643);
    EXPECT_EQ(Bytes(answer.end() - 6, answer.end()), (Bytes{0x10, 0x21, 0x22, 0x23, 0x24, 0x25}));
    EXPECT_FALSE(Texts(View(*n)).contains(QStringLiteral("Wait"))) << Texts(View(*n)).toStdString();
}

// The device gives the request up after 7 waits and says nothing: once the wait for the ECU's next flow control
// has passed after the last wait (not a millisecond before), the request ends as failed.
TEST_F(GmlanTransferWaits, ATransferHeldPastTheWaitForTheNextFlowControlFails)
{
    Script("usdt waitlimit 7 silent\necu-fault ECM fcwait 8\n");
    DiagRequestNode *n = SendLong();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunLong([&] { return EcuFlowControls(n->pResponseFrames).size() == 9; }));
    for (int step = 0; step < 10; ++step) {
        sim->advance(100);
        Settle();
    }
    EXPECT_EQ(EcuFlowControls(n->pResponseFrames), (Bytes{0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x30}));
    EXPECT_EQ(Pcis(n->pRequestFrames, 0x243), Bytes{0x10});
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    ASSERT_TRUE(platform::TimerHost::Main().IsTimerActive(answerseq::kTimerNextFrame));
    m_clock.advance(answerseq::kDefaultNextFrameWaitMs - 1);
    platform::TimerHost::Main().Fire(answerseq::kTimerNextFrame);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    m_clock.advance(1);
    platform::TimerHost::Main().Fire(answerseq::kTimerNextFrame);
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bKeptWaiting, 1u);
    const RespDisplay view = View(*n);
    ASSERT_FALSE(view.aRows.isEmpty());
    EXPECT_TRUE(view.aRows[0].strDescription.endsWith(kKeptWaiting)) << Texts(view).toStdString();
    EXPECT_EQ(resplog::Record(*n, 0).count(kKeptWaiting), 1);
}

} // namespace
