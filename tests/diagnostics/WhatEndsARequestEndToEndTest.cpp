// What ends a request, one table per service family (ISO 14229 and OBD on 7E0 / 7E8, GMLAN on 243 / 643), each
// row against the simulator's engine ECU: a final negative answer, the positive answer, an answer cut before its
// last frame, a segmented request whose flow control never comes (the device saying nothing), a device that stops
// reading, and a device's report that comes after its request ended and the next one was sent. Every end is told
// once, on the request's first row or the answer's row and in its log, with one reason. The program's waits run on
// a fake clock that only the test moves; the simulator's on its own clock, which only the test moves too.
#include "IsoEcuFixture.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespDisplayModel.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespLogSave.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/obd/ObdServices.h"
#include "app/StringListNode.h"
#include "app/TavorlinApp.h"
#include "platform/Clock.h"
#include "platform/TimerHost.h"
#include "app/MonitoringFlags.h"
#include "TestMain.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>

namespace {

enum class Family { Iso, Obd, Gmlan };

const char *FamilyName(Family f)
{
    return f == Family::Iso ? "iso" : f == Family::Obd ? "obd" : "gmlan";
}

class WhatEndsARequest : public diag_test::IsoEcuTest {
protected:
    void SetUp() override
    {
        IsoEcuTest::SetUp();
        d->m_bPhysicalRequest = 1;
        m_nInfoMark = TheApp().m_nInfoLineCount;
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
        d->m_nMultiRespTimeout = 600000;
    }
    static const char *ReadRequest(Family f)
    {
        return f == Family::Iso ? "22 F1 90" : f == Family::Obd ? "03" : "22 00 0D 00 0C";
    }
    // The family's read's answer: its positive service byte and what follows, 4 bytes (one single frame) or 20
    // (a first frame and two consecutive frames).
    static std::string Answer(Family f, bool segmented)
    {
        std::string a = f == Family::Iso ? "62 F1 90" : f == Family::Obd ? "43 09" : "62 00 0D";
        const int more = (segmented ? 20 : 4) - (f == Family::Obd ? 2 : 3);
        for (int k = 0; k < more; ++k)
            a += QString::asprintf(" %02X", 0xA1 + k).toStdString();
        return a;
    }
    static uint8_t Sid(Family f) { return f == Family::Obd ? 0x03 : 0x22; }
    DiagRequestNode *SendRead() { return SendReadExpecting(1); }
    // The read sent while the link is gone: its send reports the failure.
    void SendReadNoCheck() { SendReadExpecting(0); }
    DiagRequestNode *SendReadExpecting(uint32_t sent)
    {
        if (m_family == Family::Iso) {
            d->m_pISODiagSID22->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
            CIsoDiagService *s = d->m_pISODiagSID22;
            s->m_bRecordsInRequest = true;
            s->RebuildRequest();
            s->m_PhysicalRequest.nChannel = d->m_nDiagChannel;
            s->m_PhysicalRequest.nId = 0x7E0;
            s->m_bPhysicalAddressing = 1;
            EXPECT_EQ(s->SendRequest(), sent);
            return d->m_pRequestList->GetLast();
        }
        if (m_family == Family::Obd) {
            CObdDiagService *s = d->m_pISODiagSID3;
            s->m_bTesterPresent = 0;
            s->m_PhysicalRequest.Reset(1, 0x7E0, 1);
            s->m_bPhysicalAddressing = 1;
            EXPECT_EQ(s->SendRequest(), sent);
            return d->m_pRequestList->GetLast();
        }
        CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
        s->SetDataBytes({0x00, 0x0D, 0x00, 0x0C});
        s->m_bPhysicalAddressing = 1;
        EXPECT_EQ(s->SendRequest(), sent);
        return d->m_pRequestList->GetLast();
    }
    // A segmented write: ISO 14229 2E F1 A0 and ten bytes, GMLAN 3B A1 and ten bytes.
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
    RespDisplay View(const DiagRequestNode &n) const
    {
        if (m_family == Family::Iso)
            return respiso::Display(n);
        if (m_family == Family::Obd)
            return respdisplay::Build(n, {respdispatch::Family::Obd, n.nSid});
        return respdisplay::Build(n, respdispatch::GmlanDisplay(n.nSid));
    }
    QString Log(const DiagRequestNode &n) const { return resplog::Record(n, m_family == Family::Gmlan ? 0 : 1); }
    static void ExpectEnded(const DiagRequestNode &n)
    {
        EXPECT_EQ(n.bAwaitResponse, 0u);
        EXPECT_EQ(n.bWaitingForEcho, 0u);
        EXPECT_EQ(n.bActive, 0u);
        EXPECT_EQ(n.bTakesFollowUps, 0u);
        EXPECT_EQ(n.bDone, 1u);
    }
    // The row of the answer's first record and the log: the service name and exactly this result, once.
    void ExpectAnswerRow(const DiagRequestNode &n, const QString &result)
    {
        const RespDisplay view = View(n);
        const qsizetype requestRows = qsizetype(Count(n.pRequestFrames));
        ASSERT_GT(view.aRows.size(), requestRows);
        EXPECT_EQ(view.aRows[requestRows].strDescription, view.strServiceName + result);
        for (qsizetype k = requestRows + 1; k < view.aRows.size(); ++k)
            EXPECT_TRUE(view.aRows[k].strDescription.isEmpty()) << k;
        const QString log = Log(n);
        EXPECT_EQ(log.count(result), 1) << log.toStdString();
        EXPECT_TRUE(log.contains(view.strServiceName + result + QStringLiteral("\r\n"))) << log.toStdString();
        if (result != QLatin1String(" Successful")) {
            EXPECT_FALSE(log.contains(QStringLiteral("Successful"))) << log.toStdString();
        }
        EXPECT_FALSE(log.contains(QStringLiteral("With USDT"))) << log.toStdString();
    }
    // The request's first row and first log line: the service name and the reason, alone.
    void ExpectRequestRow(const DiagRequestNode &n, const QString &reason)
    {
        const RespDisplay view = View(n);
        ASSERT_FALSE(view.aRows.isEmpty());
        EXPECT_EQ(view.aRows[0].strDescription, view.strServiceName + reason);
        EXPECT_EQ(view.aRows.back().strDescription, QStringLiteral("No response received"));
        const QString log = Log(n);
        EXPECT_EQ(log.count(reason), 1) << log.toStdString();
        EXPECT_TRUE(log.contains(view.strServiceName + reason + QStringLiteral("\r\n"))) << log.toStdString();
    }
    QStringList InfoLines() const
    {
        QStringList out;
        uint32_t k = 0;
        const CTavorlinApp &app = TheApp();
        for (const StringListNode *l = app.m_pInfoLineHead ? app.m_pInfoLineHead->pNext : nullptr; l; l = l->pNext)
            if (k++ >= m_nInfoMark)
                out << l->strText;
        return out;
    }
    static void FireWait() { platform::TimerHost::Main().Fire(respwait::kTimerResponseWait); }

    Family m_family = Family::Iso;
    uint32_t m_nInfoMark = 0;
};

class EachFamily : public WhatEndsARequest, public ::testing::WithParamInterface<Family> {};

// A final negative answer ends the request when it comes: no wait of the program runs on, nothing after it is the
// request's, and a response pending before it ended nothing.
TEST_P(EachFamily, AFinalNegativeAnswerEndsTheRequest)
{
    UseFamily(GetParam());
    const std::string nrc = m_family == Family::Obd ? "7F 03 31" : "7F 22 31";
    Script("on ECM " + std::string(ReadRequest(m_family)) + " -> pending 1 100ms; " + nrc + "\n");
    DiagRequestNode *n = SendRead();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 1; }));
    EXPECT_EQ(n->bAwaitResponse, 1u); // the pending
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 2; }));
    ExpectEnded(*n);
    EXPECT_EQ(n->nResponseWait, 0u);
    EXPECT_EQ(n->nResponseWaitEnd, 0u);
    EXPECT_EQ(n->pResponseFramesTail->abData[3], 0x31);
    EXPECT_EQ(n->pResponseFramesTail->bNegative, 1u);
    // The ECU's positive answer after its final word is no answer to the request.
    Script("on ECM " + std::string(ReadRequest(m_family)) + " -> " + Answer(m_family, false) + "\n");
    const uint8_t answer[] = {0x04, uint8_t(Sid(m_family) + 0x40), 0xA1, 0xA2, 0xA3};
    sim->sendFrame(1, m_family == Family::Gmlan ? 0x643 : 0x7E8, Bytes(answer, answer + sizeof answer));
    RunUntil([] { return false; });
    EXPECT_EQ(Count(n->pResponseFrames), 2u);
    m_clock.advance(respwait::kDefaultP2StarMs);
    FireWait();
    EXPECT_EQ(n->nResponseWaitEnd, 0u);
}

// The positive answer, whole, ends the request at once and reads as successful.
TEST_P(EachFamily, ThePositiveAnswerEndsTheRequest)
{
    UseFamily(GetParam());
    Script("on ECM " + std::string(ReadRequest(m_family)) + " -> " + Answer(m_family, false) + "\n");
    DiagRequestNode *n = SendRead();
    ASSERT_TRUE(RunUntil([&] { return n->pResponseFrames != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ExpectEnded(*n);
    EXPECT_EQ(n->nResponseWait, 0u);
    ExpectAnswerRow(*n, QStringLiteral(" Successful"));
    // The OBD log decodes a whole answer: its ECU has its block.
    if (m_family == Family::Obd) {
        EXPECT_TRUE(Log(*n).contains(QStringLiteral("For ECU 7E8\r\n"))) << Log(*n).toStdString();
    }
}

// An answer cut after its first consecutive frame: it reads as still arriving, then, once the transport's wait for
// its next frame has passed on the program's clock (not a millisecond before), as incomplete, its bytes not shown.
TEST_P(EachFamily, AnAnswerCutBeforeItsLastFrameIsIncomplete)
{
    UseFamily(GetParam());
    Script("ecu-fault ECM dropcf last\non ECM " + std::string(ReadRequest(m_family)) + " -> " +
           Answer(m_family, true) + "\n");
    DiagRequestNode *n = SendRead();
    ASSERT_TRUE(RunUntil([&] {
        size_t consecutive = 0;
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
            consecutive += (r->abData[0] & 0xF0) == 0x20 ? 1 : 0;
        return consecutive == 1;
    }));
    const DiagFrameRecord *first = n->pResponseFrames;
    ASSERT_EQ(first->abData[0], 0x10);
    ASSERT_EQ(first->abData[1], 20);
    EXPECT_EQ(View(*n).aRows[Count(n->pRequestFrames)].strDescription,
              View(*n).strServiceName + QStringLiteral(" Receiving: Answer Still Arriving"));
    m_clock.advance(answerseq::kDefaultNextFrameWaitMs - 1);
    platform::TimerHost::Main().Fire(answerseq::kTimerNextFrame);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    m_clock.advance(1);
    platform::TimerHost::Main().Fire(answerseq::kTimerNextFrame);
    ExpectEnded(*n);
    ExpectAnswerRow(*n, QStringLiteral(" Incomplete: Answer Ended Before Its Last Frame"));
    // None of the cut answer's bytes (A1 onwards, in its first and its consecutive frame) is shown as data.
    const QString shown = View(*n).astrHex.join(QLatin1Char('|'));
    for (int k = 0; k < 16; ++k)
        EXPECT_FALSE(shown.contains(QString::asprintf("%02X", 0xA1 + k))) << shown.toStdString();
    // Nor does the OBD log decode it: its ECU gets no block of values.
    if (m_family == Family::Obd) {
        EXPECT_FALSE(Log(*n).contains(QStringLiteral("For ECU"))) << Log(*n).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Families, EachFamily, ::testing::Values(Family::Iso, Family::Obd, Family::Gmlan),
                         [](const auto &info) { return std::string(FamilyName(info.param)); });

// The device stops reading (as a stopped process does): a request it never echoes is not ended before the
// transport's wait and the device's margin have passed on the program's clock; then the device is asked for one
// answer, whose bound (the command's) runs on the program's clock too. None comes: the link ends as a lost one,
// once: the program is offline and says so by one message, the request ends with that one reason on its row and
// in its log (no line of an unconfirmed transmission), and neither a second request nor the device's resuming
// says anything more or brings the ended request back.
TEST_P(EachFamily, ARequestToADeviceThatStoppedEndsAsTheLinkIsLost)
{
    UseFamily(GetParam());
    Script("on ECM " + std::string(ReadRequest(m_family)) + " -> " + Answer(m_family, false) + "\n");
    // A request answered before the device stopped keeps its answer.
    DiagRequestNode *answered = SendRead();
    ASSERT_TRUE(RunUntil([&] { return answered->bAwaitResponse == 0 && answered->pResponseFrames != nullptr; }));
    const QString answeredLog = Log(*answered);
    Script("fault stopreading\n");
    g_bOffline = 0;
    testing_support::Messages().Clear();
    DiagRequestNode *n = SendRead();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(platform::TimerHost::Main().IsTimerActive(respwait::kTimerResponseWait));
    m_clock.advance(respwait::TransferBoundMs() - 1);
    FireWait();
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    m_clock.advance(1);
    FireWait();
    // The device is asked first: the request waits for its answer.
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_EQ(dev->m_bConfigured, 1u);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());

    platform::FakeClock linkClock(70000);
    platform::Clock::Install(&linkClock);
    QCoreApplication::processEvents();
    platform::Clock::Install(nullptr);
    EXPECT_EQ(linkClock.tickMs() - 70000u, dev->CommandTimeoutMs());
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(dev->m_bConfigured, 0u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63278});
    ExpectEnded(*n);
    EXPECT_TRUE(respwait::LinkLost(*n));
    const QString reason = QStringLiteral(" Failed: The Link To The Device Was Lost");
    EXPECT_EQ(answerseq::RequestFaultText(*n), reason);
    ExpectRequestRow(*n, reason);
    EXPECT_TRUE(InfoLines().isEmpty()) << InfoLines().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(respwait::LinkLost(*answered));
    EXPECT_EQ(Log(*answered), answeredLog);

    // A second request is refused by its own send (its own message), and the link's end is not said again.
    const uint32_t requests = d->m_pRequestList->CountShown();
    SendReadNoCheck();
    EXPECT_EQ(d->m_pRequestList->CountShown(), requests);
    Script("fault stopreading value=1\n");
    RunUntil([] { return false; });
    EXPECT_EQ(testing_support::Messages().Ids().count(63278u), 1);
    EXPECT_EQ(testing_support::Messages().Ids().size(), 2);
    ASSERT_EQ(Count(n->pRequestFrames), 1u);
    EXPECT_EQ(n->pRequestFrames->nLength, 0u);
    EXPECT_EQ(n->pResponseFrames, nullptr);
    ExpectEnded(*n);
    EXPECT_TRUE(respwait::LinkLost(*n));
    // What the device was asked, read once it read again: the configuration request, which changes nothing.
    std::vector<ksim::ReceivedMessage> after;
    bool sent = false;
    for (const ksim::ReceivedMessage &m : sim->received()) {
        if (m.header.type == ksim::kTypeData && m.header.dst == 0x22) {
            sent = true;
            after.clear();
        } else if (sent) {
            after.push_back(m);
        }
    }
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(after[0].isCommand(0x03));
    EXPECT_EQ(after[0].header.dst, 2);
}

// The device closes the link while a request waits for its final answer after a response pending: the request
// ends at once with the link's reason on its first row and in its log, its pending answer kept; told once.
TEST_P(EachFamily, ARequestOpenWhenTheDeviceClosesTheLinkEndsWithThatReason)
{
    UseFamily(GetParam());
    Script("on ECM " + std::string(ReadRequest(m_family)) + " -> pending 1 100ms; silent\n");
    testing_support::Messages().Clear();
    DiagRequestNode *n = SendRead();
    ASSERT_TRUE(RunUntil([&] { return n->pResponseFrames != nullptr; }));
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Script("fault drop\n");
    ASSERT_TRUE(RunUntil([&] { return dev->m_bConfigured == 0; }));
    ExpectEnded(*n);
    const QString reason = QStringLiteral(" Failed: The Link To The Device Was Lost");
    EXPECT_EQ(answerseq::RequestFaultText(*n), reason);
    const RespDisplay view = View(*n);
    EXPECT_EQ(view.aRows[0].strDescription, view.strServiceName + reason);
    EXPECT_EQ(Count(n->pResponseFrames), 1u);
    EXPECT_EQ(Log(*n).count(reason), 1) << Log(*n).toStdString();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63278});
    m_clock.advance(respwait::kDefaultP2StarMs);
    FireWait();
    EXPECT_TRUE(respwait::LinkLost(*n));
}

// Nothing on the bus acknowledges the request, but the device answers its commands: the request ends at the same
// bound as unconfirmed, with that reason on its row and in its log and one Information line; the link stays.
TEST_P(EachFamily, ARequestTheBusDoesNotTakeEndsUnconfirmedAndTheLinkStays)
{
    UseFamily(GetParam());
    Script("noack ch=1 on\n");
    g_bOffline = 0;
    testing_support::Messages().Clear();
    DiagRequestNode *n = SendRead();
    ASSERT_NE(n, nullptr);
    m_clock.advance(respwait::TransferBoundMs() - 1);
    FireWait();
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    m_clock.advance(1);
    FireWait();
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ExpectEnded(*n);
    EXPECT_TRUE(respwait::TransferUnconfirmed(*n));
    const QString reason = QStringLiteral(" Failed: The Device Did Not Confirm The Request's Transmission (N_Bs Passed)");
    EXPECT_EQ(answerseq::RequestFaultText(*n), reason);
    ExpectRequestRow(*n, reason);
    EXPECT_EQ(InfoLines().count(QString::asprintf("Transmission Not Confirmed By The Device On Frame ID : %X",
                                                  m_family == Family::Gmlan ? 0x243u : 0x7E0u)),
              1);
    EXPECT_EQ(g_bOffline, 0u);
    EXPECT_EQ(dev->m_bConfigured, 1u);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
    const auto asked = [&] {
        size_t k = 0;
        for (const ksim::ReceivedMessage &m : sim->received())
            k += m.isCommand(0x03) && m.header.dst == 2 ? 1 : 0;
        return k;
    };
    EXPECT_EQ(asked(), 1u);
    // The next request the bus does not take has the device asked again, and ends the same way.
    DiagRequestNode *next = SendRead();
    m_clock.advance(respwait::TransferBoundMs());
    FireWait();
    ASSERT_TRUE(RunUntil([&] { return next->bAwaitResponse == 0; }));
    EXPECT_TRUE(respwait::TransferUnconfirmed(*next));
    EXPECT_EQ(asked(), 2u);
    g_bOffline = 1;
}

// A request sent while the device is being asked (a hot key, a tester's timer), whose own bound passes meanwhile,
// waits for that one check: with the device stopped it ends with the link's reason too, not as unconfirmed, and the
// request it replaced says nothing.
TEST_P(EachFamily, ARequestWhoseBoundPassesDuringTheCheckWaitsForIt)
{
    UseFamily(GetParam());
    Script("fault stopreading\n");
    testing_support::Messages().Clear();
    DiagRequestNode *first = SendRead();
    m_clock.advance(respwait::TransferBoundMs());
    FireWait();
    ASSERT_EQ(first->bAwaitResponse, 1u);
    DiagRequestNode *second = nullptr;
    // A zero timer: it runs on the first pass of the check's wait (a posted call would wait for the check's end).
    constexpr unsigned kDuringTheCheck = 0xC0DE;
    platform::TimerHost::Main().SetTimer(kDuringTheCheck, 0, [&](unsigned) {
        platform::TimerHost::Main().KillTimer(kDuringTheCheck);
        EXPECT_EQ(dev->m_bCommandWaiting, 1u); // inside the check
        second = SendRead();
        m_clock.advance(respwait::TransferBoundMs());
        FireWait();
    });
    platform::FakeClock linkClock(70000);
    platform::Clock::Install(&linkClock);
    for (int pass = 0; pass < 4 && dev->m_bConfigured != 0; ++pass)
        QCoreApplication::processEvents();
    platform::Clock::Install(nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(dev->m_bConfigured, 0u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63278});
    ExpectEnded(*second);
    EXPECT_TRUE(respwait::LinkLost(*second));
    EXPECT_EQ(answerseq::RequestFaultText(*first), QString());
    EXPECT_TRUE(InfoLines().isEmpty()) << InfoLines().join(QLatin1Char('|')).toStdString();
}

// A functional request is confirmed by its echo: its transmission's bound ends nothing, though no ECU answers and
// its wait for echoes runs until the next request.
TEST_F(WhatEndsARequest, AFunctionalRequestIsConfirmedByItsEcho)
{
    Script("silent ECM\nsilent TCM\n");
    d->m_pISODiagSID22->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
    DiagRequestNode *n = Send(d->m_pISODiagSID22, false, 0x7DF);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->pRequestFrames != nullptr; }));
    EXPECT_EQ(n->nResponseWait, 0u);
    m_clock.advance(respwait::TransferBoundMs());
    FireWait();
    EXPECT_EQ(n->nResponseWaitEnd, 0u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_TRUE(InfoLines().isEmpty());
}

// A functional request's response pending starts no P2* of its own: other ECUs may still answer, and the request
// waits until the next one.
TEST_F(WhatEndsARequest, AFunctionalRequestOutlivesAPendingsP2Star)
{
    Script("silent TCM\non ECM 22 F1 90 -> pending 1 100ms; silent\n");
    d->m_pISODiagSID22->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
    DiagRequestNode *n = Send(d->m_pISODiagSID22, false, 0x7DF);
    ASSERT_TRUE(RunUntil([&] { return n->pResponseFrames != nullptr; }));
    EXPECT_EQ(n->pResponseFrames->abData[3], 0x78);
    m_clock.advance(respwait::kDefaultP2StarMs);
    FireWait();
    EXPECT_EQ(n->nResponseWaitEnd, 0u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
}

// The reason a request ended takes the place of the device's transport texts on its first row: one reason.
TEST(RequestFaultText, NamesOneReason)
{
    struct Case {
        const char *text, *fault, *shown;
    };
    for (const Case &c : {Case{"Read With USDT Timeout Error", " Failed: A", "Read Failed: A"},
                          Case{"Read With USDT Sequence Error", " Failed: B", "Read Failed: B"},
                          Case{"Read With USDT Timeout Error With USDT Sequence Error", " Failed: C", "Read Failed: C"},
                          Case{"Read With USDT Timeout Error", "", "Read With USDT Timeout Error"},
                          Case{"Scheduling Read", " Failed: D", "Scheduling Read Failed: D"}})
        EXPECT_EQ(answerseq::WithRequestFault(QString::fromLatin1(c.text), QString::fromLatin1(c.fault)),
                  QString::fromLatin1(c.shown))
            << c.text;
}

// ---- The segmented requests: ISO 14229 and GMLAN (OBD requests are single frames)

class SegmentedFamily : public WhatEndsARequest, public ::testing::WithParamInterface<Family> {};

// No flow control comes and the device says nothing: the request ends at the transport's wait and the device's
// margin from its sending (not a millisecond before), with its reason.
TEST_P(SegmentedFamily, NoFlowControlEndsTheRequestThoughTheDeviceSaysNothing)
{
    UseFamily(GetParam());
    Script("usdt errors silent\necu-fault ECM nofc\n");
    DiagRequestNode *n = SendLongWrite();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->pRequestFrames != nullptr; }));
    RunUntil([] { return false; }); // four seconds of the device: it reports nothing
    EXPECT_EQ(n->pRequestFrames->nUsdtErrorBits, 0u);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    m_clock.advance(respwait::TransferBoundMs() - 1);
    FireWait();
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    m_clock.advance(1);
    FireWait();
    ExpectEnded(*n);
    ExpectRequestRow(*n, QStringLiteral(" Failed: No Flow Control From The ECU (N_Bs Passed)"));
    EXPECT_EQ(InfoLines(), QStringList{QString::asprintf("No Flow Control Within N_Bs On Frame ID : %X",
                                                         m_family == Family::Gmlan ? 0x243u : 0x7E0u)});
}

// The ECU ends the write with a reserved flow status; the device's report of it comes late, after the next request
// (a read on the same identifier) was sent and answered: the report is the write's, the read stays successful.
TEST_P(SegmentedFamily, ALateReportGoesToTheRequestItIsAbout)
{
    UseFamily(GetParam());
    Script("usdt errors late 1500\necu-fault ECM fs 35\non ECM " + std::string(ReadRequest(m_family)) + " -> " +
           Answer(m_family, false) + "\n");
    DiagRequestNode *write = SendLongWrite();
    ASSERT_TRUE(RunUntil([&] { return write->bWaitingForEcho == 0; }));
    const QString reason = QStringLiteral(" Failed: The ECU Sent A Reserved Flow Status (Flow Control 35)");
    ExpectEnded(*write);
    Script("ecu-fault ECM clear\n");
    m_clock.advance(200);
    DiagRequestNode *read = SendRead();
    ASSERT_NE(read, write);
    ASSERT_TRUE(RunUntil([&] { return read->bAwaitResponse == 0; }));
    ASSERT_TRUE(RunUntil([&] { return write->pRequestFrames->nUsdtErrorBits != 0; }));
    EXPECT_EQ(write->pRequestFrames->nUsdtErrorBits, 0x01);
    ExpectRequestRow(*write, reason);
    for (const DiagFrameRecord *r : {read->pRequestFrames, read->pResponseFrames})
        for (; r != nullptr; r = r->pNext)
            EXPECT_EQ(r->nUsdtErrorBits, 0u);
    EXPECT_EQ(read->nResponseWaitEnd, 0u);
    ExpectAnswerRow(*read, QStringLiteral(" Successful"));
}

INSTANTIATE_TEST_SUITE_P(Families, SegmentedFamily, ::testing::Values(Family::Iso, Family::Gmlan),
                         [](const auto &info) { return std::string(FamilyName(info.param)); });

// ---- A late report of a cut answer

struct CutParam {
    Family family;
    bool wrongSequence; // broken off by a wrong sequence number, else ended by the wait for its last frame
};

class LateReportOfACutAnswer : public WhatEndsARequest, public ::testing::WithParamInterface<CutParam> {};

// The device's receiver reports the cut answer late, after the next request (the same read) was sent and answered
// whole: the report marks the cut answer's request, and the next one stays successful, with no device text.
TEST_P(LateReportOfACutAnswer, GoesToTheRequestWhoseAnswerWasCut)
{
    const CutParam &c = GetParam();
    UseFamily(c.family);
    Script(std::string("usdt errors late 1500\necu-fault ECM ") + (c.wrongSequence ? "wrongsn" : "dropcf last") +
           "\non ECM " + ReadRequest(m_family) + " -> " + Answer(m_family, true) + "\n");
    DiagRequestNode *cut = SendRead();
    ASSERT_TRUE(RunUntil([&] { return cut->pResponseFrames != nullptr && cut->pResponseFrames->pNext != nullptr; }));
    if (c.wrongSequence) {
        ASSERT_TRUE(RunUntil([&] { return cut->bAwaitResponse == 0; }));
    } else {
        ASSERT_TRUE(RunUntil([&] { return Count(cut->pResponseFrames) >= 3; })); // first frame, flow control, one
        m_clock.advance(answerseq::kDefaultNextFrameWaitMs);
        platform::TimerHost::Main().Fire(answerseq::kTimerNextFrame);
        // The device's own wait for the last frame runs out too (its report is due 1.5 s later).
        sim->advance(1100);
        Settle();
    }
    ExpectEnded(*cut);
    EXPECT_FALSE(answerseq::IsWhole(*cut, *cut->pResponseFrames));
    EXPECT_EQ(cut->pResponseFrames->nUsdtErrorBits & 0x01, 0);
    Script("ecu-fault ECM clear\n");
    DiagRequestNode *next = SendRead();
    ASSERT_NE(next, cut);
    ASSERT_TRUE(RunUntil([&] { return next->bAwaitResponse == 0; }));
    // The device's report: its Information line, then its mark on the cut answer's first record.
    const QString line = QString::asprintf(c.wrongSequence ? "USDT Sequence Error On Frame ID : %X"
                                                           : "USDT Time Out Error On Frame ID : %X",
                                           m_family == Family::Gmlan ? 0x643u : 0x7E8u);
    ASSERT_TRUE(RunUntil([&] { return InfoLines().contains(line); }));
    EXPECT_EQ(cut->pResponseFrames->nUsdtErrorBits, c.wrongSequence ? 0x02 : 0x01);
    for (const DiagFrameRecord *r : {next->pRequestFrames, next->pResponseFrames})
        for (; r != nullptr; r = r->pNext)
            EXPECT_EQ(r->nUsdtErrorBits, 0u);
    EXPECT_TRUE(answerseq::IsWhole(*next, *next->pResponseFrames));
    ExpectAnswerRow(*next, QStringLiteral(" Successful"));
}

INSTANTIATE_TEST_SUITE_P(Families, LateReportOfACutAnswer,
                         ::testing::Values(CutParam{Family::Iso, false}, CutParam{Family::Iso, true},
                                           CutParam{Family::Obd, false}, CutParam{Family::Obd, true},
                                           CutParam{Family::Gmlan, false}, CutParam{Family::Gmlan, true}),
                         [](const auto &info) {
                             return std::string(FamilyName(info.param.family)) +
                                    (info.param.wrongSequence ? "_wrongsn" : "_lastframe");
                         });

} // namespace
