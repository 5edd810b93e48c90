// The waits for an answer that end a request by themselves, against the simulator's engine ECU: a request sent with
// the suppress-positive-response bit that no negative answer follows within P2 has succeeded (its row says the
// positive answer was suppressed), one answered negatively within P2, or pending and then negatively, shows as
// before; after a response pending and then silence the request ends as failed once P2* has passed from the last
// pending. P2 and P2* are the session's, as the ECU's session control answer gave them. The program clock is a
// fake one that only the test moves.
#include "IsoEcuFixture.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagDataFiles.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespIsoLog.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

class ResponseWaitBase : public diag_test::IsoEcuTest {
protected:
    void SetUp() override
    {
        IsoEcuTest::SetUp();
        ASSERT_TRUE(InstallDiagnosticDataFiles().isEmpty());
        platform::PrivateProfile::ClearCache();
        d->m_bPhysicalRequest = 1;
    }
    void TearDown() override
    {
        d->m_nP2Ms = 0;
        d->m_nP2StarMs = 0;
        IsoEcuTest::TearDown();
    }
    void Script(const std::string &text) { ASSERT_TRUE(sim->runScript(text).empty()) << text; }
    // The service's request launched physically to the engine ECU as the launch list does: tester present by its
    // own registered send, any other service by its request.
    DiagRequestNode *Launch(CIsoDiagService *s)
    {
        if (s != d->m_pISODiagSID3E)
            return Send(s, true, 0x7E0);
        CISODiagSID3E *tp = d->m_pISODiagSID3E;
        tp->RebuildRequest();
        tp->m_bPhysicalAddressing = 1;
        tp->m_PhysicalRequest.nId = 0x7E0;
        EXPECT_EQ(tp->SendTesterPresent(d->m_nDiagChannel, 1), 1u);
        return d->m_pRequestList->GetLast();
    }
    static void FireWait() { platform::TimerHost::Main().Fire(respwait::kTimerResponseWait); }
    static QString Texts(const RespDisplay &view)
    {
        QString all;
        for (const RespRow &row : view.aRows)
            all += row.strDescription + QLatin1Char('|');
        return all;
    }
    static std::string HexText(const Bytes &b)
    {
        std::string s;
        for (uint8_t x : b)
            s += (s.empty() ? "" : " ") + QString::asprintf("%02X", x).toStdString();
        return s;
    }
    // The request bytes of the first request record (after its control byte).
    static Bytes Sent(const DiagRequestNode &n)
    {
        const DiagFrameRecord *r = n.pRequestFrames;
        if (r == nullptr)
            return {};
        return Bytes(r->abData + 1, r->abData + 1 + std::min<uint32_t>(r->abData[0], r->nLength - 1));
    }
};

// ---- The suppress-positive-response bit

struct SuppressCase {
    const char *name;
    Bytes request;
    const char *success; // the service's success text
    const char *negative; // its text of code 0x22 in the shipped errors file
    std::function<CIsoDiagService *(CDiagGlobalsMgr *)> prepare;
};

enum class Answer { Silent, Negative, PendingThenNegative };

struct SuppressParam {
    const SuppressCase *service;
    Answer answer;
};

const SuppressCase kSuppressed[] = {
    {"session", {0x10, 0x83}, "Diagnostic Session Control Successful", "Conditions Not Correct",
     [](CDiagGlobalsMgr *d) -> CIsoDiagService * {
         d->m_pISODiagSID10->m_bResponseRequired = 0;
         d->m_pISODiagSID10->m_bySubFunction = 0x83;
         return d->m_pISODiagSID10;
     }},
    {"reset", {0x11, 0x81}, "ECU Reset Successful", "Conditions Not Correct",
     [](CDiagGlobalsMgr *d) -> CIsoDiagService * {
         d->m_pISODiagSID11->m_bySubFunction = 0x81;
         return d->m_pISODiagSID11;
     }},
    {"routine", {0x31, 0x81, 0xFF, 0x02}, "Routine Control Successful", "Conditions Not Correct",
     [](CDiagGlobalsMgr *d) -> CIsoDiagService * {
         CISODiagSID31 *s = d->m_pISODiagSID31;
         s->m_bResponseRequired = 0;
         s->m_bySubFunction = 0x81;
         s->Settings().SetValue("RoutineIdHB", 0xFF);
         s->Settings().SetValue("RoutineIdLB", 0x02);
         s->Settings().Find("RoutineControlOptionRecord")->text.clear();
         return s;
     }},
    {"dtcsetting", {0x85, 0x82}, "Control DTC Setting Successful", "Conditions Not Correct",
     [](CDiagGlobalsMgr *d) -> CIsoDiagService * {
         CISODiagSID85 *s = d->m_pISODiagSID85;
         s->m_bResponseRequired = 0;
         s->m_bySubFunction = 0x82;
         s->Settings().Find("DTCSettingCtlOptRec")->text.clear();
         return s;
     }},
    {"communication", {0x28, 0x80, 0x01}, "Communication Control Enable Rx And Tx Successful", "Conditions Not Correct",
     [](CDiagGlobalsMgr *d) -> CIsoDiagService * {
         d->m_pISODiagSID28->m_bResponseRequired = 0;
         d->m_pISODiagSID28->m_bySubFunction = 0x80;
         return d->m_pISODiagSID28;
     }},
    {"testerpresent", {0x3E, 0x80}, "Tester Present Successful", "Conditions Not Correct",
     [](CDiagGlobalsMgr *d) -> CIsoDiagService * {
         d->m_pISODiagSID3E->m_bResponseRequired = 0;
         d->m_pISODiagSID3E->m_bySubFunction = 0x80;
         return d->m_pISODiagSID3E;
     }},
};

class SuppressedAnswer : public ResponseWaitBase, public ::testing::WithParamInterface<SuppressParam> {};

// Silent: the request waits P2 from its echo (not a millisecond less) and then reads the service's success text
// with the suppressed answer named, on the view and in the log. Negative within P2, or pending and then negative:
// the answers show as before and P2 passing changes nothing.
TEST_P(SuppressedAnswer, EndsAfterP2AsSuccessOrShowsTheNegativeAnswer)
{
    const SuppressCase &c = *GetParam().service;
    const Answer answer = GetParam().answer;
    const std::string request = HexText(c.request);
    const std::string code = QString::asprintf("%02X", c.request[0]).toStdString();
    switch (answer) {
    case Answer::Silent: Script("on ECM " + request + " -> silent\n"); break;
    case Answer::Negative: Script("on ECM " + request + " -> 7F " + code + " 22\n"); break;
    case Answer::PendingThenNegative: Script("on ECM " + request + " -> pending 1 100ms; 7F " + code + " 22\n"); break;
    }
    DiagRequestNode *n = Launch(c.prepare(d));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->bSuppressPositive, 1u);
    ASSERT_TRUE(RunUntil([&] { return n->bWaitingForEcho == 0; }));
    EXPECT_EQ(Sent(*n), c.request);
    const QString suppressed = QString::fromLatin1(c.success) + QStringLiteral(" (positive response suppressed)");
    if (answer == Answer::Silent) {
        ASSERT_TRUE(platform::TimerHost::Main().IsTimerActive(respwait::kTimerResponseWait));
        m_clock.advance(respwait::kDefaultP2Ms - 1);
        FireWait();
        EXPECT_EQ(n->bAwaitResponse, 1u);
        EXPECT_EQ(respiso::Display(*n).aRows.back().strDescription, QStringLiteral("No response received"));
        n->bDone = 0; // the view has drawn the request: its end must have it drawn again
        m_clock.advance(1);
        FireWait();
        EXPECT_EQ(n->bAwaitResponse, 0u);
        EXPECT_EQ(n->bActive, 0u);
        EXPECT_EQ(n->bDone, 1u);
        EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(respwait::kTimerResponseWait));
        const RespDisplay view = respiso::Display(*n);
        ASSERT_EQ(view.aRows.size(), 2);
        EXPECT_EQ(view.aRows[1].strDescription, suppressed);
        const QString log = respiso::Record(*n);
        EXPECT_TRUE(log.contains(view.strServiceName + QStringLiteral(" Successful (positive response suppressed)\r\n")))
            << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("No response received")));
        return;
    }
    const size_t records = answer == Answer::Negative ? 1 : 2;
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == records; }));
    m_clock.advance(respwait::kDefaultP2StarMs);
    FireWait();
    const RespDisplay view = respiso::Display(*n);
    EXPECT_FALSE(Texts(view).contains(QStringLiteral("suppressed"))) << Texts(view).toStdString();
    EXPECT_FALSE(Texts(view).contains(QStringLiteral("P2*"))) << Texts(view).toStdString();
    EXPECT_EQ(view.aRows.back().strDescription, QString::fromLatin1(c.negative));
    if (answer == Answer::PendingThenNegative) {
        EXPECT_EQ(view.aRows[1].strDescription, QStringLiteral("Request Correctly Received - Response Pending"));
    }
    EXPECT_EQ(n->nResponseWaitEnd, 0u);
}

std::vector<SuppressParam> SuppressParams()
{
    std::vector<SuppressParam> out;
    for (const SuppressCase &c : kSuppressed)
        for (Answer a : {Answer::Silent, Answer::Negative, Answer::PendingThenNegative})
            out.push_back({&c, a});
    return out;
}

std::string SuppressName(const ::testing::TestParamInfo<SuppressParam> &info)
{
    static const char *const answers[] = {"silent", "negative", "pendingthennegative"};
    return std::string(info.param.service->name) + "_" + answers[int(info.param.answer)];
}

INSTANTIATE_TEST_SUITE_P(Services, SuppressedAnswer, ::testing::ValuesIn(SuppressParams()), SuppressName);

// A request without the bit that gets no answer is not taken for a suppressed success: P2 after its echo it ends
// as failed, unanswered.
TEST_F(ResponseWaitBase, ARequestWithoutTheBitIsNoSuppressedSuccess)
{
    Script("on ECM 10 03 -> silent\n");
    d->m_pISODiagSID10->m_bResponseRequired = 1;
    d->m_pISODiagSID10->m_bySubFunction = 0x03;
    DiagRequestNode *n = Send(d->m_pISODiagSID10, true, 0x7E0);
    ASSERT_TRUE(RunUntil([&] { return n->bWaitingForEcho == 0; }));
    EXPECT_EQ(n->bSuppressPositive, 0u);
    m_clock.advance(respwait::kDefaultP2Ms);
    FireWait();
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_FALSE(respwait::PositiveSuppressed(*n));
    EXPECT_TRUE(respwait::Unanswered(*n));
    const RespDisplay view = respiso::Display(*n);
    EXPECT_EQ(view.aRows[0].strDescription, QStringLiteral("Diagnostic Session Control Failed: No Response Within P2"));
    EXPECT_EQ(view.aRows.back().strDescription, QStringLiteral("No response received"));
    EXPECT_FALSE(Texts(view).contains(QStringLiteral("suppressed")));
}

// The session control answer's timing record is the session's P2 (ms) and P2* (10 ms): a suppressed request then
// waits the ECU's P2, and a pending the ECU's P2*.
TEST_F(ResponseWaitBase, TheSessionAnswerGivesP2AndP2Star)
{
    Script("on ECM 10 03 -> 50 03 00 64 00 C8\non ECM 22 F1 90 -> pending 1 100ms; silent\n");
    d->m_pISODiagSID10->m_bResponseRequired = 1;
    d->m_pISODiagSID10->m_bySubFunction = 0x03;
    DiagRequestNode *session = Send(d->m_pISODiagSID10, true, 0x7E0);
    ASSERT_TRUE(RunUntil([&] { return session->pResponseFrames != nullptr; }));
    EXPECT_EQ(respwait::P2Ms(), 100u);
    EXPECT_EQ(respwait::P2StarMs(), 2000u);

    d->m_pISODiagSID3E->m_bySubFunction = 0x80;
    DiagRequestNode *n = Launch(d->m_pISODiagSID3E);
    ASSERT_TRUE(RunUntil([&] { return n->bWaitingForEcho == 0; }));
    m_clock.advance(99);
    FireWait();
    EXPECT_EQ(n->bAwaitResponse, 1u);
    m_clock.advance(1);
    FireWait();
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_TRUE(respwait::PositiveSuppressed(*n));

    d->m_pISODiagSID22->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
    DiagRequestNode *read = Send(d->m_pISODiagSID22, true, 0x7E0);
    ASSERT_TRUE(RunUntil([&] { return read->pResponseFrames != nullptr; }));
    m_clock.advance(1999);
    FireWait();
    EXPECT_EQ(read->bAwaitResponse, 1u);
    m_clock.advance(1);
    FireWait();
    EXPECT_TRUE(respwait::PendingExpired(*read));
}

// One timer serves every wait: it runs for the earliest one. A shorter wait brings it forward; a pending after the suppressed request's echo keeps
// the earlier P2 timer, which then runs on for what is left of P2*; a later request's P2 brings it forward again.
TEST_F(ResponseWaitBase, TheTimerRunsForTheEarliestWait)
{
    Script("on ECM 22 F1 93 -> pending 1 100ms; silent\non ECM 3E 80 -> pending 1 100ms; silent\n"
           "on ECM 10 83 -> silent\n");
    platform::TimerHost &host = platform::TimerHost::Main();
    // A pending first: the timer runs for P2*, until the next request's shorter P2 brings it forward.
    d->m_pISODiagSID22->Settings().Find("RecordData")->text = QStringLiteral("F1 93");
    DiagRequestNode *read = Send(d->m_pISODiagSID22, true, 0x7E0);
    ASSERT_TRUE(RunUntil([&] { return read->pResponseFrames != nullptr; }));
    // The first answer's wait, started at the echo, is due first; when it runs it goes on for P2*.
    EXPECT_EQ(host.TimerInterval(respwait::kTimerResponseWait), int(respwait::kDefaultP2Ms));
    m_clock.advance(respwait::kDefaultP2Ms);
    FireWait();
    EXPECT_EQ(read->bAwaitResponse, 1u);
    EXPECT_EQ(host.TimerInterval(respwait::kTimerResponseWait),
              int(respwait::kDefaultP2StarMs - respwait::kDefaultP2Ms));
    d->m_pISODiagSID3E->m_bySubFunction = 0x80;
    DiagRequestNode *a = Launch(d->m_pISODiagSID3E);
    ASSERT_TRUE(RunUntil([&] { return a->bWaitingForEcho == 0; }));
    EXPECT_EQ(host.TimerInterval(respwait::kTimerResponseWait), int(respwait::kDefaultP2Ms));
    ASSERT_TRUE(RunUntil([&] { return a->pResponseFrames != nullptr; }));
    EXPECT_EQ(host.TimerInterval(respwait::kTimerResponseWait), int(respwait::kDefaultP2Ms));
    m_clock.advance(respwait::kDefaultP2Ms);
    FireWait();
    EXPECT_EQ(a->bAwaitResponse, 1u);
    EXPECT_EQ(host.TimerInterval(respwait::kTimerResponseWait),
              int(respwait::kDefaultP2StarMs - respwait::kDefaultP2Ms));

    d->m_pISODiagSID10->m_bResponseRequired = 0;
    d->m_pISODiagSID10->m_bySubFunction = 0x83;
    DiagRequestNode *b = Launch(d->m_pISODiagSID10);
    ASSERT_TRUE(RunUntil([&] { return b->bWaitingForEcho == 0; }));
    EXPECT_EQ(host.TimerInterval(respwait::kTimerResponseWait), int(respwait::kDefaultP2Ms));
    m_clock.advance(respwait::kDefaultP2Ms);
    FireWait();
    EXPECT_TRUE(respwait::PositiveSuppressed(*b));
    // The first request ended when the second was sent: its wait is over, and so is the timer.
    EXPECT_FALSE(respwait::PendingExpired(*a));
    EXPECT_FALSE(host.IsTimerActive(respwait::kTimerResponseWait));
}

// ---- A response pending, then silence

struct PendingCase {
    const char *name;
    int pendings;
    uint32_t namedP2StarMs; // 0: the default
};

class PendingThenSilence : public ResponseWaitBase, public ::testing::WithParamInterface<PendingCase> {};

// Each pending starts P2* afresh; once it has passed from the last one (not a millisecond before) the request ends
// as failed and its first row and the log's say so; the pending rows stay as they were.
TEST_P(PendingThenSilence, EndsAsFailedOnceP2StarHasPassedFromTheLastPending)
{
    const PendingCase &c = GetParam();
    if (c.namedP2StarMs != 0)
        d->m_nP2StarMs = c.namedP2StarMs;
    const uint32_t p2Star = c.namedP2StarMs != 0 ? c.namedP2StarMs : respwait::kDefaultP2StarMs;
    Script("on ECM 22 F1 90 -> pending " + std::to_string(c.pendings) + " 100ms; silent\n");
    d->m_pISODiagSID22->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
    DiagRequestNode *n = Send(d->m_pISODiagSID22, true, 0x7E0);
    ASSERT_NE(n, nullptr);
    const QString failed =
        QStringLiteral("Read Data By Identifier Failed: No Final Answer After Response Pending (P2* Passed)");
    for (int k = 1; k <= c.pendings; ++k) {
        ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == size_t(k); })) << k;
        m_clock.advance(p2Star - 1);
        FireWait();
        ASSERT_EQ(n->bAwaitResponse, 1u) << k;
        EXPECT_FALSE(Texts(respiso::Display(*n)).contains(failed));
    }
    n->bDone = 0; // the view has drawn the request: its end must have it drawn again
    m_clock.advance(1);
    FireWait();
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bActive, 0u);
    EXPECT_EQ(n->bDone, 1u);
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(respwait::kTimerResponseWait));
    const RespDisplay view = respiso::Display(*n);
    ASSERT_EQ(view.aRows.size(), 1 + c.pendings);
    EXPECT_EQ(view.aRows[0].strDescription, failed);
    for (int k = 1; k <= c.pendings; ++k)
        EXPECT_EQ(view.aRows[k].strDescription, QStringLiteral("Request Correctly Received - Response Pending"));
    const QString log = respiso::Record(*n);
    EXPECT_TRUE(log.contains(failed + QStringLiteral("\r\n"))) << log.toStdString();

    // The next request is answered as ever.
    Script("on ECM 22 F1 91 -> 62 F1 91 41\n");
    d->m_pISODiagSID22->Settings().Find("RecordData")->text = QStringLiteral("F1 91");
    DiagRequestNode *next = Send(d->m_pISODiagSID22, true, 0x7E0);
    ASSERT_TRUE(RunUntil([&] { return next->pResponseFrames != nullptr; }));
    EXPECT_TRUE(Texts(respiso::Display(*next)).contains(QStringLiteral("Read Data By Identifier Successful")));
    EXPECT_FALSE(Texts(respiso::Display(*next)).contains(QStringLiteral("P2*")));
}

INSTANTIATE_TEST_SUITE_P(Pendings, PendingThenSilence,
                         ::testing::Values(PendingCase{"one", 1, 0}, PendingCase{"three", 3, 0},
                                           PendingCase{"threenamed", 3, 700}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
