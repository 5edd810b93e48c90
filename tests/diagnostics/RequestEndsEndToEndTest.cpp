// Every request ends, told, in every service family, against the simulator's engine ECU (ISO 14229 and OBD on
// 7E0 / 7E8, GMLAN on 243 / 643): silence after no pending, one or two ends the request once P2 has passed from its
// echo or P2* from its last pending (not a millisecond before); a flow control with a reserved flow status (3, 7,
// F) to a segmented request ends it at once; the device's own transport time-out ends it; each with its reason on
// the request's first row and log line, the request's rows kept. A first frame that announces what a single frame
// carries is ignored and the single frame after it taken. The waits run on a fake clock that only the test moves.
#include "IsoEcuFixture.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespDisplayModel.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespIsoLog.h"
#include "diagnostics/RespLogSave.h"
#include "diagnostics/RespServiceText.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/obd/ObdServices.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

enum class Family { Iso, Obd, Gmlan };

const char *FamilyName(Family f)
{
    return f == Family::Iso ? "iso" : f == Family::Obd ? "obd" : "gmlan";
}

class RequestEnds : public diag_test::IsoEcuTest {
protected:
    void SetUp() override
    {
        IsoEcuTest::SetUp();
        d->m_bPhysicalRequest = 1;
    }
    void TearDown() override
    {
        d->m_nP2Ms = 0;
        d->m_nP2StarMs = 0;
        IsoEcuTest::TearDown();
    }
    void Script(const std::string &text) { ASSERT_TRUE(sim->runScript(text).empty()) << text; }
    void UseFamily(Family f)
    {
        m_family = f;
        if (f != Family::Gmlan)
            return;
        d->m_nProtocolMode = 0;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        d->m_nExtAddr = 0xFE;
        d->m_bEchoSeqWrapped = 0;
        d->m_bRespSeqWrapped = 0;
        // The collection of answers by time (write by identifier's) must not end a request first.
        d->m_nMultiRespTimeout = 600000;
    }
    // The family's read, physically addressed; its request as the ECU receives it.
    static const char *ReadRequest(Family f)
    {
        return f == Family::Iso ? "22 F1 90" : f == Family::Obd ? "03" : "22 00 0D 00 0C";
    }
    DiagRequestNode *SendRead()
    {
        if (m_family == Family::Iso) {
            d->m_pISODiagSID22->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
            return Send(d->m_pISODiagSID22, true, 0x7E0);
        }
        if (m_family == Family::Obd) {
            CObdDiagService *s = d->m_pISODiagSID3;
            s->m_bTesterPresent = 0;
            s->m_PhysicalRequest.Reset(1, 0x7E0, 1);
            s->m_bPhysicalAddressing = 1;
            EXPECT_EQ(s->SendRequest(), 1u);
            return d->m_pRequestList->GetLast();
        }
        CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
        s->SetDataBytes({0x00, 0x0D, 0x00, 0x0C});
        s->m_bPhysicalAddressing = 1;
        EXPECT_EQ(s->SendRequest(), 1u);
        return d->m_pRequestList->GetLast();
    }
    // A segmented write of the family: ISO 14229 2E F1 A0 and ten bytes, GMLAN 3B A1 and ten bytes.
    DiagRequestNode *SendLongWrite()
    {
        if (m_family == Family::Iso) {
            CISODiagSID2E *s = d->m_pISODiagSID2E;
            s->Settings().SetValue("RecordDataHighByte", 0xF1);
            s->Settings().SetValue("RecordDataLowByte", 0xA0);
            s->Settings().SetValue("DataType", CISODiagSID2E::kHex);
            s->Settings().Find("Data")->text = QStringLiteral("01 02 03 04 05 06 07 08 09 0A");
            return Send(s, true, 0x7E0);
        }
        CWrtDtById *s = d->m_pWrtDtById;
        s->Settings().SetValue("DID", 0xA1);
        s->Settings().SetValue("DataType", 0);
        EXPECT_TRUE(s->SetDataText(QStringLiteral("ABCDEFGHIJ")));
        s->m_bPhysicalAddressing = 1;
        EXPECT_EQ(s->SendRequest(), 1u);
        return d->m_pRequestList->GetLast();
    }
    // The first row of the request as the response view shows it, and the request's log record.
    RespDisplay View(const DiagRequestNode &n) const
    {
        if (m_family == Family::Iso)
            return respiso::Display(n);
        if (m_family == Family::Obd)
            return respdisplay::Build(n, {respdispatch::Family::Obd, n.nSid});
        return respdisplay::Build(n, respdispatch::GmlanDisplay(n.nSid));
    }
    QString Log(const DiagRequestNode &n) const { return resplog::Record(n, m_family == Family::Gmlan ? 0 : 1); }
    static void FireWait() { platform::TimerHost::Main().Fire(respwait::kTimerResponseWait); }
    // The request ended with the reason: its first row and its first log line name it after the service name,
    // the request's rows are all kept and the answer rows follow them.
    void ExpectEndedWith(DiagRequestNode &n, const QString &reason, size_t answerRows)
    {
        EXPECT_EQ(n.bAwaitResponse, 0u);
        EXPECT_EQ(n.bWaitingForEcho, 0u);
        EXPECT_EQ(n.bActive, 0u);
        EXPECT_EQ(n.bDone, 1u);
        const RespDisplay view = View(n);
        const qsizetype requestRows = qsizetype(Count(n.pRequestFrames));
        ASSERT_GE(requestRows, 1);
        ASSERT_EQ(view.aRows.size(), requestRows + qsizetype(std::max<size_t>(answerRows, 1)));
        // One reason: the device's transport error texts give way to it in every family.
        EXPECT_EQ(view.aRows[0].strDescription, view.strServiceName + reason);
        for (qsizetype k = 1; k < requestRows; ++k)
            EXPECT_FALSE(view.aRows[k].strDescription.contains(reason)) << k;
        if (answerRows == 0) {
            EXPECT_EQ(view.aRows.back().strDescription, QStringLiteral("No response received"));
        }
        const QString log = Log(n);
        EXPECT_EQ(log.count(reason), 1) << log.toStdString();
        EXPECT_TRUE(log.contains(view.strServiceName + reason + QStringLiteral("\r\n"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("With USDT"))) << log.toStdString();
        EXPECT_FALSE(view.aRows[0].strDescription.contains(QStringLiteral("With USDT")));
    }

    Family m_family = Family::Iso;
};

// ---- Silence after 0, 1 and 2 pendings

struct SilenceParam {
    Family family;
    int pendings;
};

class SilenceAfterPendings : public RequestEnds, public ::testing::WithParamInterface<SilenceParam> {};

TEST_P(SilenceAfterPendings, EndsOnceItsWaitHasPassedAndSaysWhy)
{
    const SilenceParam &c = GetParam();
    UseFamily(c.family);
    const std::string request = ReadRequest(c.family);
    Script("on ECM " + request + " -> " +
           (c.pendings == 0 ? std::string("silent") : "pending " + std::to_string(c.pendings) + " 100ms; silent") +
           "\n");
    for (int round = 0; round < 2; ++round) { // twice: nothing of the first request's wait carries over
        SCOPED_TRACE(round);
        DiagRequestNode *n = SendRead();
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunUntil([&] { return n->bWaitingForEcho == 0; }));
        ASSERT_TRUE(platform::TimerHost::Main().IsTimerActive(respwait::kTimerResponseWait));
        uint32_t limit = respwait::kDefaultP2Ms;
        for (int k = 1; k <= c.pendings; ++k) {
            ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == size_t(k); })) << k;
            limit = respwait::kDefaultP2StarMs;
            if (k < c.pendings) {
                m_clock.advance(limit - 1);
                FireWait();
                ASSERT_EQ(n->bAwaitResponse, 1u) << k;
            }
        }
        m_clock.advance(limit - 1);
        FireWait();
        ASSERT_EQ(n->bAwaitResponse, 1u);
        EXPECT_EQ(View(*n).aRows.back().strDescription,
                  c.pendings == 0 ? QStringLiteral("No response received") : View(*n).aRows.back().strDescription);
        n->bDone = 0; // the view has drawn the request: its end must have it drawn again
        m_clock.advance(1);
        FireWait();
        const QString reason = c.pendings == 0
                                   ? QStringLiteral(" Failed: No Response Within P2")
                                   : QStringLiteral(" Failed: No Final Answer After Response Pending (P2* Passed)");
        ExpectEndedWith(*n, reason, size_t(c.pendings));
        EXPECT_EQ(respwait::Unanswered(*n), c.pendings == 0);
        EXPECT_EQ(respwait::PendingExpired(*n), c.pendings != 0);
        EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(respwait::kTimerResponseWait));
    }
}

std::vector<SilenceParam> SilenceParams()
{
    std::vector<SilenceParam> out;
    for (Family f : {Family::Iso, Family::Obd, Family::Gmlan})
        for (int p : {0, 1, 2})
            out.push_back({f, p});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Families, SilenceAfterPendings, ::testing::ValuesIn(SilenceParams()), [](const auto &info) {
    return std::string(FamilyName(info.param.family)) + "_" + std::to_string(info.param.pendings) + "pendings";
});

// An answer within P2 ends the wait: P2 and P2* passing afterwards change nothing.
TEST_F(RequestEnds, AnAnswerWithinP2EndsTheWait)
{
    Script("on ECM 22 F1 90 -> 62 F1 90 41\n");
    DiagRequestNode *n = SendRead();
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(n->nResponseWait, 0u);
    m_clock.advance(respwait::kDefaultP2StarMs);
    FireWait();
    EXPECT_EQ(n->nResponseWaitEnd, 0u);
    EXPECT_EQ(View(*n).aRows[1].strDescription, QStringLiteral("Read Data By Identifier Successful"));
}

// The session's P2 is the first answer's wait too; on J1850 an answer has 100 ms at least.
TEST_F(RequestEnds, TheWaitForTheFirstAnswerIsTheSessionsP2)
{
    d->m_nP2Ms = 20;
    Script("on ECM 22 F1 90 -> silent\n");
    DiagRequestNode *n = SendRead();
    ASSERT_TRUE(RunUntil([&] { return n->bWaitingForEcho == 0; }));
    EXPECT_EQ(platform::TimerHost::Main().TimerInterval(respwait::kTimerResponseWait), 20);
    m_clock.advance(19);
    FireWait();
    EXPECT_EQ(n->bAwaitResponse, 1u);
    m_clock.advance(1);
    FireWait();
    EXPECT_TRUE(respwait::Unanswered(*n));
    DiagRequestNode j1850;
    j1850.nProtocolCode = 4;
    EXPECT_EQ(respwait::FirstAnswerMs(j1850), respwait::kJ1850P2Ms);
    j1850.nProtocolCode = 5;
    EXPECT_EQ(respwait::FirstAnswerMs(j1850), respwait::kJ1850P2Ms);
    d->m_nP2Ms = 150;
    EXPECT_EQ(respwait::FirstAnswerMs(j1850), 150u);
}

// GMLAN's packet read is answered at the rate it scheduled, by no message of its own: its echo starts no wait for
// a first answer; any other request's does, in every family, unless it awaits no answer.
TEST_F(RequestEnds, APacketReadWaitsForNoFirstAnswer)
{
    struct Case {
        uint8_t mode;
        uint8_t sid;
        bool waits;
    };
    for (const Case &c : {Case{0, 0xAA, false}, Case{0, 0xA9, true}, Case{1, 0xAA, true}, Case{1, 0x03, true}}) {
        SCOPED_TRACE(int(c.sid));
        DiagRequestNode node;
        node.nProtocolMode = c.mode;
        node.nSid = c.sid;
        node.bAwaitResponse = 1;
        respwait::Follow(node, true, nullptr, false);
        EXPECT_EQ(node.nResponseWait != 0, c.waits);
        DiagRequestNode done = node;
        done.nResponseWait = 0;
        done.bAwaitResponse = 0;
        respwait::Follow(done, true, nullptr, false);
        EXPECT_EQ(done.nResponseWait, 0u);
    }
    platform::TimerHost::Main().KillTimer(respwait::kTimerResponseWait);
}

// ---- A reserved flow status, the device's own time-out

struct FlowParam {
    Family family;
    uint8_t flowStatus;
};

class ReservedFlowStatus : public RequestEnds, public ::testing::WithParamInterface<FlowParam> {};

// The ECU's flow control is stored with the request and ends it at once, before any wait of the program or of the
// device has passed; the device's time-out report that follows changes neither the end nor its reason.
TEST_P(ReservedFlowStatus, EndsTheSegmentedRequestAtOnce)
{
    const FlowParam &c = GetParam();
    UseFamily(c.family);
    Script(QString::asprintf("ecu-fault ECM fs %02X\n", c.flowStatus).toStdString());
    DiagRequestNode *n = SendLongWrite();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bWaitingForEcho == 0; }));
    const QString reason =
        QString::asprintf(" Failed: The ECU Sent A Reserved Flow Status (Flow Control %02X)", c.flowStatus);
    const DiagFrameRecord *fc = FlowControl(n->pRequestFrames);
    ASSERT_NE(fc, nullptr);
    EXPECT_EQ(fc->abData[0], c.flowStatus);
    EXPECT_EQ(fc->nIdentifier, c.family == Family::Gmlan ? 0x643u : 0x7E8u);
    // The first frame and the flow control: no consecutive frame went out.
    EXPECT_EQ(Pcis(n->pRequestFrames), (Bytes{0x10, c.flowStatus}));
    EXPECT_TRUE(answerseq::ReservedFlowStatus(*n));
    EXPECT_FALSE(answerseq::Refused(*n));
    ExpectEndedWith(*n, reason, 0);
    // The device gives the message up and reports its time-out for the request's identifier.
    ASSERT_TRUE(RunUntil([&] { return n->pRequestFrames->nUsdtErrorBits != 0; }));
    ExpectEndedWith(*n, reason, 0);
    EXPECT_FALSE(respwait::DeviceTimedOut(*n));
}

std::vector<FlowParam> FlowParams()
{
    std::vector<FlowParam> out;
    for (Family f : {Family::Iso, Family::Gmlan})
        for (uint8_t fs : {uint8_t(0x33), uint8_t(0x37), uint8_t(0x3F)})
            out.push_back({f, fs});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Families, ReservedFlowStatus, ::testing::ValuesIn(FlowParams()), [](const auto &info) {
    return std::string(FamilyName(info.param.family)) + QString::asprintf("_%02X", info.param.flowStatus).toStdString();
});

class DeviceTimeOut : public RequestEnds, public ::testing::WithParamInterface<Family> {};

// No flow control at all: the device waits its own time for one, reports the time-out and the request ends with
// it, its first row saying so.
TEST_P(DeviceTimeOut, EndsTheRequestTheDeviceGaveUp)
{
    UseFamily(GetParam());
    Script("ecu-fault ECM nofc\n");
    DiagRequestNode *n = SendLongWrite();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->pRequestFrames != nullptr; }));
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    ASSERT_TRUE(RunUntil([&] { return n->pRequestFrames->nUsdtErrorBits != 0; }));
    EXPECT_TRUE(respwait::DeviceTimedOut(*n));
    ExpectEndedWith(*n, QStringLiteral(" Failed: The Device's Transport Timed Out (USDT Timeout Error)"), 0);
    // The next request is answered as ever.
    Script("ecu-fault ECM clear\n");
    DiagRequestNode *next = SendLongWrite();
    ASSERT_TRUE(RunUntil([&] { return next->bAwaitResponse == 0; }));
    EXPECT_EQ(next->nResponseWaitEnd, 0u);
    EXPECT_NE(next->pResponseFrames, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Families, DeviceTimeOut, ::testing::Values(Family::Iso, Family::Gmlan),
                         [](const auto &info) { return std::string(FamilyName(info.param)); });

// ---- A first frame that a single frame would carry

class IgnoredFirstFrame : public RequestEnds, public ::testing::WithParamInterface<Family> {};

// The ECU sends its seven-byte answer first as a first frame announcing 7 bytes, then as the single frame: only the
// single frame is stored and shown, the request ends with it.
TEST_P(IgnoredFirstFrame, TheSingleFrameAfterItIsTheAnswer)
{
    UseFamily(GetParam());
    const Family f = GetParam();
    const Bytes answer = f == Family::Iso   ? Bytes{0x62, 0xF1, 0x90, 0xA1, 0xA2, 0xA3, 0xA4}
                         : f == Family::Obd ? Bytes{0x43, 0x02, 0x01, 0x23, 0x04, 0x56}
                                            : Bytes{0x62, 0x00, 0x0D, 0xA1, 0xA2, 0xA3, 0xA4};
    std::string text;
    for (uint8_t b : answer)
        text += QString::asprintf(" %02X", b).toStdString();
    Script("ecu-fault ECM badff\non ECM " + std::string(ReadRequest(f)) + " ->" + text + "\n");
    DiagRequestNode *n = SendRead();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->pResponseFrames != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0 || f == Family::Obd; }));
    ASSERT_EQ(Count(n->pResponseFrames), 1u);
    const DiagFrameRecord *r = n->pResponseFrames;
    Bytes single{uint8_t(answer.size())};
    single.insert(single.end(), answer.begin(), answer.end());
    EXPECT_EQ(Bytes(r->abData, r->abData + single.size()), single);
    EXPECT_EQ(r->bSingleFrame, 1u);
    EXPECT_EQ(r->bMessageStart, 1u);
    EXPECT_EQ(FlowControl(n->pResponseFrames), nullptr);
    const RespDisplay view = View(*n);
    EXPECT_EQ(view.aRows.back().strDescription, view.strServiceName + QStringLiteral(" Successful"));
}

INSTANTIATE_TEST_SUITE_P(Families, IgnoredFirstFrame, ::testing::Values(Family::Iso, Family::Obd, Family::Gmlan),
                         [](const auto &info) { return std::string(FamilyName(info.param)); });

} // namespace
