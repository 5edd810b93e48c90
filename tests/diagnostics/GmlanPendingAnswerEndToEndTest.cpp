// GMLAN reads answered after one or more response pendings with a segmented positive answer, against the
// simulator's ECM: the tester's flow control goes with the answer that the first frame begins (the pendings before
// it are single frames of their own), and the answer's last frame ends the request.
#include "GmlanDeviceSupport.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagResponseWait.h"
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

struct ReadCase {
    const char *name;
    uint8_t sid;
    const char *request; // the request's bytes as the ECU receives them
    const char *answer;  // the positive answer, longer than one frame carries
    size_t consecutive;  // its consecutive frames
};

const ReadCase kReads[] = {
    {"parameters", 0x22, "22 00 0D 00 0C", "62 00 0D 11 00 0C 22 33 44 55 66 77 88 99", 2},
    {"memory", 0x23, "23 12 34 00 10", "63 12 34 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF", 2},
};

struct PendingParam {
    const ReadCase *read;
    int pendings;
};

class GmlanPendingAnswer : public diag_test::GmlanDeviceTest, public ::testing::WithParamInterface<PendingParam> {
protected:
    CGmlanDiagService *Prepare(const ReadCase &c)
    {
        if (c.sid == 0x22) {
            d->m_pReadDataByParameterIdentifier->SetDataBytes({0x00, 0x0D, 0x00, 0x0C});
            return d->m_pReadDataByParameterIdentifier;
        }
        CReadMemByAddr *s = d->m_pReadMemByAddr;
        s->Settings().SetValue("MemAddrSize", 2);
        s->Settings().SetValue("MemAddr1", 0x12);
        s->Settings().SetValue("MemAddr2", 0x34);
        s->Settings().SetValue("MemSize", 16);
        s->RebuildRequest();
        return s;
    }
};

TEST_P(GmlanPendingAnswer, TheSegmentedAnswerAfterPendingsEndsTheRequest)
{
    const ReadCase &c = *GetParam().read;
    const int pendings = GetParam().pendings;
    ASSERT_TRUE(sim->runScript(std::string("on ECM ") + c.request + " -> pending " + std::to_string(pendings) +
                               " 100ms; " + c.answer + "\n")
                    .empty());
    CGmlanDiagService *s = Prepare(c);
    s->m_bPhysicalAddressing = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(n->bActive, 0u);

    const std::vector<DiagFrameRecord *> records = List(n->pResponseFrames);
    ASSERT_EQ(records.size(), size_t(pendings) + 2 + c.consecutive);
    for (int k = 0; k < pendings; ++k) {
        EXPECT_EQ(records[size_t(k)]->bNegative, 1u) << k;
        EXPECT_EQ(records[size_t(k)]->abData[2], c.sid) << k;
        EXPECT_EQ(records[size_t(k)]->abData[3], 0x78) << k;
    }
    const DiagFrameRecord *first = records[size_t(pendings)];
    EXPECT_EQ(first->bMessageStart, 1u);
    EXPECT_EQ(first->abData[0] & 0xF0, 0x10);
    EXPECT_EQ(first->abData[2], uint8_t(c.sid + 0x40));
    // The tester's own flow control, on the request's identifier, right after the first frame.
    const DiagFrameRecord *fc = records[size_t(pendings) + 1];
    EXPECT_EQ(fc->bFlowControl, 1u);
    EXPECT_EQ(fc->nIdentifier, 0x243u);
    EXPECT_EQ(fc->abData[0], 0x30);
    for (size_t k = 0; k < c.consecutive; ++k)
        EXPECT_EQ(records[size_t(pendings) + 2 + k]->abData[0], uint8_t(0x21 + k)) << k;
}

std::vector<PendingParam> Params()
{
    std::vector<PendingParam> out;
    for (const ReadCase &c : kReads)
        for (int pendings : {1, 3})
            out.push_back({&c, pendings});
    return out;
}

std::string ParamName(const ::testing::TestParamInfo<PendingParam> &info)
{
    return std::string(info.param.read->name) + "_" + std::to_string(info.param.pendings) + "pending";
}

INSTANTIATE_TEST_SUITE_P(Reads, GmlanPendingAnswer, ::testing::ValuesIn(Params()), ParamName);

class GmlanPendingSilence : public diag_test::GmlanDeviceTest {
protected:
    void SetUp() override
    {
        GmlanDeviceTest::SetUp();
        answerseq::UseClock(&m_clock);
    }
    void TearDown() override
    {
        GmlanDeviceTest::TearDown();
        answerseq::UseClock(nullptr);
    }
    platform::FakeClock m_clock{5000};
};

// A pending and then silence: P2* after the pending (not a millisecond before) the request ends as failed, and its
// first row says so.
TEST_F(GmlanPendingSilence, TheRequestFailsOnceP2StarHasPassed)
{
    ASSERT_TRUE(sim->runScript("on ECM 22 00 0D 00 0C -> pending 2 100ms; silent\n").empty());
    CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
    s->SetDataBytes({0x00, 0x0D, 0x00, 0x0C});
    s->m_bPhysicalAddressing = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return List(n->pResponseFrames).size() == 2; }));
    m_clock.advance(respwait::kDefaultP2StarMs - 1);
    platform::TimerHost::Main().Fire(respwait::kTimerResponseWait);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    m_clock.advance(1);
    platform::TimerHost::Main().Fire(respwait::kTimerResponseWait);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    // The response view's own road: the frame skeleton of the dispatch draws this service.
    const RespDisplay view = respdisplay::Build(*n, respdispatch::GmlanDisplay(0x22));
    ASSERT_FALSE(view.aRows.isEmpty());
    const QString failed = QStringLiteral(" Failed: No Final Answer After Response Pending (P2* Passed)");
    EXPECT_TRUE(view.aRows[0].strDescription.endsWith(failed)) << view.aRows[0].strDescription.toStdString();
    const QString log = resplog::Record(*n, 0);
    EXPECT_EQ(log.count(failed), 1) << log.toStdString();
}

// The services whose view and log draw their own rows: a pending and then silence, the request's first row and
// first log line say it failed after P2*, and no other line does.
struct OwnRowsCase {
    const char *name;
    const char *request; // as the ECU receives it
    const char *firstText; // what the first request row reads, the fault text after it
};

const OwnRowsCase kOwnRows[] = {
    {"failureRecords", "12 01", "ReadFailureRecordData"},
    {"diagInfo", "A9 81 FF", "Read Status Of DTC By Status Mask"},
    {"dataById", "1A A1", "Read Data By Identifier"},
};

class GmlanOwnRowsSilence : public GmlanPendingSilence, public ::testing::WithParamInterface<OwnRowsCase> {
protected:
    CGmlanDiagService *Prepare(const std::string &name)
    {
        if (name == "failureRecords")
            return d->m_pReadFailRecDt;
        if (name == "diagInfo") {
            CReadDiagInfo *s = d->m_pReadDiagInfo;
            s->Settings().Find("DefaSubFunc")->text = QStringLiteral("81:x");
            s->Settings().SetValue("StatusMask", 0xFF);
            s->RebuildRequest();
            return s;
        }
        CReadDtById *s = d->m_pReadDtById;
        s->Settings().SetValue("DID", 0xA1);
        s->RebuildRequest();
        return s;
    }
};

TEST_P(GmlanOwnRowsSilence, TheFirstRowAndLogLineSayTheRequestFailedAfterP2Star)
{
    const OwnRowsCase &c = GetParam();
    // The collection of answers by time must not end the request first.
    d->m_nMultiRespTimeout = 600000;
    ASSERT_TRUE(sim->runScript(std::string("on ECM ") + c.request + " -> pending 1 100ms; silent\n").empty());
    CGmlanDiagService *s = Prepare(c.name);
    s->m_bPhysicalAddressing = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->pResponseFrames != nullptr; }));
    ASSERT_EQ(n->pResponseFrames->bNegative, 1u);
    ASSERT_EQ(n->pResponseFrames->abData[3], 0x78);
    const QString failed = QStringLiteral(" Failed: No Final Answer After Response Pending (P2* Passed)");
    const RespDisplay before = respdisplay::Build(*n, respdispatch::GmlanDisplay(n->nSid));
    ASSERT_FALSE(before.aRows.isEmpty());
    EXPECT_EQ(before.aRows[0].strDescription, QString::fromLatin1(c.firstText));
    m_clock.advance(respwait::kDefaultP2StarMs);
    platform::TimerHost::Main().Fire(respwait::kTimerResponseWait);
    ASSERT_EQ(n->bAwaitResponse, 0u);
    const RespDisplay view = respdisplay::Build(*n, respdispatch::GmlanDisplay(n->nSid));
    ASSERT_FALSE(view.aRows.isEmpty());
    EXPECT_EQ(view.aRows[0].strDescription, QString::fromLatin1(c.firstText) + failed);
    for (int i = 1; i < view.aRows.size(); ++i)
        EXPECT_FALSE(view.aRows[i].strDescription.contains(QStringLiteral("Failed"))) << i;
    const QString log = resplog::Record(*n, 0);
    EXPECT_EQ(log.count(failed), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromLatin1(c.firstText) + failed + QStringLiteral("\r\n"))) << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Services, GmlanOwnRowsSilence, ::testing::ValuesIn(kOwnRows),
                         [](const ::testing::TestParamInfo<OwnRowsCase> &info) { return std::string(info.param.name); });

// A failure record read by trouble code names the code on its first row: a fault of the request comes after the
// service name, the code's text after it.
TEST_F(GmlanPendingSilence, AFailureRecordReadByCodeKeepsTheCodesTextAfterTheFault)
{
    d->m_pRequestList->RemoveAll();
    DiagRequestNode *n = d->m_pRequestList->AddRequest(0x12, 1);
    DiagFrameRecord *r = d->m_pRequestList->AddFrameRecord(0x12, 1);
    ASSERT_NE(r, nullptr);
    const uint8_t request[] = {0x06, 0x12, 0x02, 0x00, 0x03, 0x01, 0x2F};
    r->Fill(0x243, sizeof request, request);
    const auto view = [&] { return respdisplay::Build(*n, respdispatch::GmlanDisplay(0x12)); };
    const QString code = view().aRows.value(0).strDescription;
    ASSERT_FALSE(code.isEmpty());
    const QString name = QStringLiteral("ReadFailureRecordData");
    ASSERT_NE(code, name);
    n->nResponseWaitEnd = 2; // ended after P2*, the pending unanswered
    n->bAwaitResponse = 0;
    const QString first = name + QStringLiteral(" Failed: No Final Answer After Response Pending (P2* Passed), ") + code;
    EXPECT_EQ(view().aRows.value(0).strDescription, first);
    EXPECT_TRUE(resplog::Record(*n, 0).contains(first + QStringLiteral("\r\n"))) << resplog::Record(*n, 0).toStdString();
}

} // namespace
