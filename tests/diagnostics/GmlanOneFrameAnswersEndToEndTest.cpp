// The GMLAN services whose positive answer is one single frame ($10, $20, $27, $28, $2C, $34, $36, $3B, $A2, $A5,
// $AE), against the simulator's ECM answering each segmented all the same: the answer is the request's, taken by the
// rule the ISO 14229 services share (its first frame, the tester's flow control, its consecutive frames), the last
// frame ends the request, and the view shows it answered.
#include "GmlanDeviceSupport.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespDisplayModel.h"
#include "diagnostics/RespLogSave.h"
#include "diagnostics/gmlan/GmlanServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class GmlanOneFrameAnswers : public diag_test::GmlanDeviceTest, public ::testing::WithParamInterface<uint8_t> {
protected:
    void SetUp() override
    {
        GmlanDeviceTest::SetUp();
        // The collection of answers by time (write by identifier's) must not end a request first.
        d->m_nMultiRespTimeout = 600000;
    }
    CGmlanDiagService *Service(uint8_t sid)
    {
        CGmlanDiagService *s = nullptr;
        switch (sid) {
        case 0x10: s = d->m_pInitDiagOprn; break;
        case 0x20: s = d->m_pRetNormMode; break;
        case 0x27: s = d->m_pSecurityAccess; break;
        case 0x28: s = d->m_pDisNormComm; break;
        case 0x2C: s = d->m_pDynDefineMsg; break;
        case 0x34: s = d->m_pRqstDownLd; break;
        case 0x36:
            // Download and execute: a request without file data.
            d->m_pTransDt->Settings().Find("DefaSubFunc")->text = QStringLiteral("80:downloadAndExecute");
            s = d->m_pTransDt;
            break;
        case 0x3B: {
            CWrtDtById *w = d->m_pWrtDtById;
            w->Settings().SetValue("DID", 0xA1);
            w->Settings().SetValue("DataType", 0);
            EXPECT_TRUE(w->SetDataText(QStringLiteral("AB")));
            s = w;
            break;
        }
        case 0xA2: s = d->m_pRprtPgmSt; break;
        case 0xA5: s = d->m_pPrgmingMode; break;
        case 0xAE: s = d->m_pDeviceCtrl; break;
        default: break;
        }
        if (s != nullptr)
            s->m_bPhysicalAddressing = 1;
        return s;
    }
    // The answer the ECM gives to the service's request as it will be sent.
    std::string Rule(const CGmlanDiagService *s, const Bytes &answer) const
    {
        std::string text = "on ECM";
        for (uint8_t b : s->m_abPhysicalBytes)
            text += QString::asprintf(" %02X", b).toStdString();
        text += " ->";
        for (uint8_t b : answer)
            text += QString::asprintf(" %02X", b).toStdString();
        return text + "\n";
    }
    static Bytes Pcis(const DiagFrameRecord *r)
    {
        Bytes out;
        for (; r != nullptr; r = r->pNext)
            out.push_back(r->abData[0]);
        return out;
    }
};

TEST_P(GmlanOneFrameAnswers, ASegmentedPositiveAnswerIsTheRequestsAnswer)
{
    const uint8_t sid = GetParam();
    CGmlanDiagService *s = Service(sid);
    ASSERT_NE(s, nullptr);
    s->RebuildRequest();
    ASSERT_GE(s->m_abPhysicalBytes.size(), 1u);
    // The response service id, the request's second byte where it has one (a sub-function, an identifier), and
    // bytes enough for a first frame and two consecutive frames.
    Bytes answer{uint8_t(sid + 0x40)};
    if (s->m_abPhysicalBytes.size() > 1)
        answer.push_back(s->m_abPhysicalBytes[1]);
    while (answer.size() < 16)
        answer.push_back(uint8_t(0xA0 + answer.size()));
    ASSERT_TRUE(sim->runScript(Rule(s, answer)).empty()) << Rule(s, answer);
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(n->nSid, sid);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; })) << "records " << Pcis(n->pResponseFrames).size();
    EXPECT_EQ(Pcis(n->pResponseFrames), (Bytes{0x10, 0x30, 0x21, 0x22}));
    const DiagFrameRecord *first = n->pResponseFrames;
    EXPECT_EQ(first->nIdentifier, 0x643u);
    EXPECT_EQ(first->abData[1], answer.size());
    EXPECT_EQ(first->bMessageStart, 1u);
    EXPECT_EQ(first->bSingleFrame, 0u);
    EXPECT_EQ(answerseq::StateOf(*n, *first), answerseq::State::Whole);
    const DiagFrameRecord *fc = first->pNext;
    EXPECT_EQ(fc->bFlowControl, 1u);
    EXPECT_EQ(fc->nIdentifier, 0x243u);
    // The message whole: the first frame's bytes after the length, then each consecutive frame's.
    Bytes message(first->abData + 2, first->abData + 8);
    for (const DiagFrameRecord *r = fc->pNext; r != nullptr; r = r->pNext)
        message.insert(message.end(), r->abData + 1, r->abData + std::min<uint32_t>(r->nLength, 8));
    message.resize(answer.size());
    EXPECT_EQ(message, answer);
    const RespDisplay view = respdisplay::Build(*n, respdispatch::GmlanDisplay(sid));
    for (const RespRow &row : view.aRows)
        EXPECT_NE(row.strDescription, QStringLiteral("No response received"));
    EXPECT_FALSE(resplog::Record(*n, 0).contains(QStringLiteral("No response received")));
}

// Another service's segmented answer, or one that does not repeat the request's second byte where the service
// compares it, is no answer of the request: nothing of it is stored.
TEST_F(GmlanOneFrameAnswers, AnotherServicesSegmentedAnswerIsNotTaken)
{
    CGmlanDiagService *s = Service(0x10);
    s->RebuildRequest();
    ASSERT_TRUE(sim->runScript(Rule(s, {0x51, 0x02, 1, 2, 3, 4, 5, 6, 7, 8})).empty());
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return n->bWaitingForEcho == 0; }));
    Run(100);
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->bAwaitResponse, 1u);
}

INSTANTIATE_TEST_SUITE_P(Services, GmlanOneFrameAnswers,
                         ::testing::Values(0x10, 0x20, 0x27, 0x28, 0x2C, 0x34, 0x36, 0x3B, 0xA2, 0xA5, 0xAE),
                         [](const auto &info) { return QString::asprintf("sid%02X", info.param).toStdString(); });

} // namespace

namespace {

// Programming mode's enable is answered by no ECU when it succeeds: with no negative answer within P2 of its echo
// the request has succeeded, and is no unanswered request.
TEST_F(GmlanOneFrameAnswers, EnablingProgrammingModeSucceedsWithoutAnAnswer)
{
    CPrgmingMode *s = d->m_pPrgmingMode;
    s->Settings().Find("DefaSubFunc")->text = QStringLiteral("03:enableProgrammingMode");
    s->m_bPhysicalAddressing = 1;
    s->RebuildRequest();
    ASSERT_EQ(s->m_abPhysicalBytes, (Bytes{0xA5, 0x03}));
    ASSERT_TRUE(sim->runScript("on ECM A5 03 -> silent\n").empty());
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return n->bWaitingForEcho == 0; }));
    EXPECT_EQ(n->bSuppressPositive, 1u);
    m_waitClock.advance(respwait::kDefaultP2Ms - 1);
    platform::TimerHost::Main().Fire(respwait::kTimerResponseWait);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    m_waitClock.advance(1);
    platform::TimerHost::Main().Fire(respwait::kTimerResponseWait);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_TRUE(respwait::PositiveSuppressed(*n));
    EXPECT_FALSE(respwait::Unanswered(*n));
    // Requesting programming mode is answered: it is no suppressed request.
    s->Settings().Find("DefaSubFunc")->text = QStringLiteral("01:requestProgrammingMode");
    s->RebuildRequest();
    ASSERT_EQ(s->SendRequest(), 1u);
    EXPECT_EQ(d->m_pRequestList->GetLast()->bSuppressPositive, 0u);
}

} // namespace
