// ISO 14229 exchanges at the edges of the transport, against the simulator's ECUs on both identifier widths: the
// longest request one device message carries (refused past it with the limit named, sent whole up to it, with
// block size 1 and the longest separation time, and read back); an ECU that sends its answer to a single-frame
// service segmented, whole (the request's answer) or as a malformed first frame (ignored: the single frame after it
// is the answer, and without one the request ends unanswered after P2); an
// ECU that keeps sending flow-control waits after the device has given the request up, which ends the request as
// failed once the wait for its next flow control has passed on the program clock.
#include "IsoEcuFixture.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespIsoLog.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "platform/TimerHost.h"

#include "TestMain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Width {
    const char *name;
    uint8_t channel;
    const char *protocol;
    uint32_t requestId;
    const char *ecu;
    uint32_t answerId;
    size_t longest; // data bytes of the longest USDT message
};
const Width kStd{"11", 1, "CAN - STD", 0x7E0, "ECM", 0x7E8, 4078};
const Width kExt{"29", 3, "CAN - EXT", 0x18DA10F1, "ECM29", 0x18DAF110, 4076};

std::string WidthName(const Width &w)
{
    return std::string(w.name) + "Bit";
}

class TransportEdgesBase : public diag_test::IsoEcuTest {
protected:
    void SetUp() override
    {
        m_bFc29Swap11 = false;
        IsoEcuTest::SetUp();
        d->m_bPhysicalRequest = 1;
        testing_support::Messages().Clear();
    }
    void Use(const Width &w) { UseChannel(w.channel, QString::fromLatin1(w.protocol)); }
    void Script(const std::string &text) { ASSERT_TRUE(sim->runScript(text).empty()) << text; }
    // Lets the simulator's time run in steps of stepMs while the condition does not hold.
    bool RunLong(const std::function<bool()> &done, uint32_t stepMs, int steps)
    {
        for (int step = 0; step < steps && !done(); ++step) {
            sim->advance(stepMs);
            Settle();
        }
        return done();
    }
    static QString Texts(const RespDisplay &view)
    {
        QString all;
        for (const RespRow &row : view.aRows)
            all += row.strDescription + QLatin1Char('|');
        return all;
    }
    static size_t CountWith(const DiagFrameRecord *r, uint8_t pci)
    {
        size_t n = 0;
        for (; r != nullptr; r = r->pNext)
            n += r->abData[0] == pci ? 1 : 0;
        return n;
    }
    static void FireNextFrameWait() { platform::TimerHost::Main().Fire(answerseq::kTimerNextFrame); }
    // Write Data By Identifier of the identifier with the data bytes (as hexadecimal text).
    DiagRequestNode *Write(uint32_t id, uint16_t did, const Bytes &data)
    {
        CISODiagSID2E *s = d->m_pISODiagSID2E;
        s->Settings().SetValue("RecordDataHighByte", did >> 8);
        s->Settings().SetValue("RecordDataLowByte", did & 0xFF);
        s->Settings().SetValue("DataType", CISODiagSID2E::kHex);
        QString text;
        for (uint8_t b : data)
            text += QString::asprintf("%02X ", b);
        s->Settings().Find("Data")->text = text.trimmed();
        return Send(s, true, id);
    }
};

// ---- The longest request

class LongestRequest : public TransportEdgesBase, public ::testing::WithParamInterface<const Width *> {};

// Past the device message's room the service refuses the request itself and names its length and the limit of
// the identifier kind; nothing is sent and nothing registered. Up to it the request is handed to the device whole.
TEST_P(LongestRequest, IsRefusedPastTheDeviceMessageWithTheLimitNamed)
{
    const Width &w = *GetParam();
    Use(w);
    CISODiagSID22 *s = d->m_pISODiagSID22;
    s->m_bPhysicalAddressing = 1;
    s->m_PhysicalRequest.nChannel = w.channel;
    // An identifier no ECU answers: the device's transmitter waits for a flow control that never comes.
    s->m_PhysicalRequest.nId = w.requestId + 5;
    for (size_t length : {w.longest + 1, size_t(4095), w.longest}) {
        SCOPED_TRACE(length);
        sim->clearReceived();
        testing_support::Messages().Clear();
        DiagRequestNode *last = d->m_pRequestList->GetLast();
        s->m_abPhysReqBytes.assign(length, 0x5A);
        s->m_abPhysReqBytes[0] = 0x22;
        const bool fits = length <= w.longest;
        ASSERT_EQ(s->SendRequest(), fits ? 1u : 0u);
        Settle();
        if (fits) {
            EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
            ASSERT_EQ(UsdtData().size(), 1u);
            EXPECT_EQ(UsdtData()[0].data, s->m_abPhysReqBytes);
            EXPECT_NE(d->m_pRequestList->GetLast(), last);
        } else {
            EXPECT_TRUE(UsdtData().empty());
            EXPECT_EQ(d->m_pRequestList->GetLast(), last);
            EXPECT_EQ(testing_support::Messages().Texts(),
                      QStringList{QStringLiteral("The diagnostic request is %1 bytes long, but the device sends at "
                                                 "most %2 bytes in one message. Nothing was sent.")
                                      .arg(length)
                                      .arg(w.longest)});
        }
    }
}

// The longest write goes out whole to an ECU that takes one consecutive frame per block with 127 ms between
// frames: every consecutive frame follows a flow control of its own, the ECU confirms the write and a read of the
// identifier returns exactly the bytes written.
TEST_P(LongestRequest, TheLongestWriteGoesOutWholeAndReadsBackExactly)
{
    const Width &w = *GetParam();
    Use(w);
    Script(std::string("ecu-fault ") + w.ecu + " fc 01 7F\n");
    Bytes data(w.longest - 3);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 13 + 1);
    DiagRequestNode *n = Write(w.requestId, 0xF1A0, data);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunLong([&] { return n->bAwaitResponse == 0; }, 250, 800));
    EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
    const auto sent = UsdtData();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].data.size(), w.longest);
    Bytes request{0x2E, 0xF1, 0xA0};
    request.insert(request.end(), data.begin(), data.end());
    EXPECT_EQ(sent[0].data, request);
    // A first frame carries 6 bytes, each consecutive frame 7: (longest - 6) / 7 consecutive frames, each after a
    // flow control of block size 1 and separation time 0x7F.
    const size_t consecutive = (w.longest - 6 + 6) / 7;
    size_t flowControls = 0;
    for (const DiagFrameRecord *r = n->pRequestFrames; r != nullptr; r = r->pNext) {
        if (!r->bFlowControl)
            continue;
        ++flowControls;
        EXPECT_EQ(Bytes(r->abData, r->abData + 3), (Bytes{0x30, 0x01, 0x7F}));
    }
    EXPECT_EQ(flowControls, consecutive);
    EXPECT_EQ(Count(n->pRequestFrames), 1 + consecutive + flowControls);
    // The request's frames as the device sent them: the first frame's bytes after its length, then each
    // consecutive frame's after its control byte.
    Bytes onTheBus(n->pRequestFrames->abData + 2, n->pRequestFrames->abData + n->pRequestFrames->nLength);
    for (const DiagFrameRecord *r = n->pRequestFrames->pNext; r != nullptr; r = r->pNext)
        if (!r->bFlowControl)
            onTheBus.insert(onTheBus.end(), r->abData + 1, r->abData + r->nLength);
    EXPECT_EQ(onTheBus, request);
    const RespDisplay written = respiso::Display(*n);
    EXPECT_TRUE(Texts(written).contains(QStringLiteral("Write Data By Identifier Successful")))
        << Texts(written).toStdString();

    CISODiagSID22 *read = d->m_pISODiagSID22;
    read->Settings().Find("RecordData")->text = QStringLiteral("F1 A0");
    DiagRequestNode *back = Send(read, true, w.requestId);
    ASSERT_TRUE(RunLong([&] { return back->bAwaitResponse == 0; }, 10, 400));
    Bytes expected{0x62, 0xF1, 0xA0};
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(Message(back->pResponseFrames, 2), expected);
    EXPECT_TRUE(Texts(respiso::Display(*back)).contains(QStringLiteral("Read Data By Identifier Successful")));
}

INSTANTIATE_TEST_SUITE_P(Widths, LongestRequest, ::testing::Values(&kStd, &kExt),
                         [](const auto &info) { return WidthName(*info.param); });

// ---- A single-frame service answered segmented

// Whole: the answer segmented; Malformed: a first frame announcing what a single frame carries, then the single
// frame; MalformedAlone: that first frame and nothing after it.
enum class Form { Whole, Malformed, MalformedAlone };

struct SegmentedCase {
    const Width *width;
    uint8_t sid;
    Form form;
};

std::string SegmentedName(const SegmentedCase &c)
{
    return WidthName(*c.width) + QString::asprintf("_%02X_", c.sid).toStdString() +
           (c.form == Form::Whole ? "whole" : c.form == Form::Malformed ? "malformed" : "malformedalone");
}

class SegmentedOneFrameAnswer : public TransportEdgesBase, public ::testing::WithParamInterface<SegmentedCase> {
protected:
    static QString ServiceName(uint8_t sid)
    {
        return sid == 0x2E   ? QStringLiteral("Write Data By Identifier")
               : sid == 0x11 ? QStringLiteral("ECU Reset")
                             : QStringLiteral("Tester Present");
    }
    // The service's request, physically addressed: 2E F1 90 41, 11 01 or 3E 00.
    DiagRequestNode *SendService(uint8_t sid, uint32_t id)
    {
        if (sid == 0x2E)
            return Write(id, 0xF190, {0x41});
        if (sid == 0x11) {
            CISODiagSID11 *s = d->m_pISODiagSID11;
            s->Settings().SetValue("ResetType", 0x01);
            s->m_bySubFunction = 0x01;
            return Send(s, true, id);
        }
        CISODiagSID3E *s = d->m_pISODiagSID3E;
        s->m_bySubFunction = 0x00;
        s->m_bPhysicalAddressing = 1;
        s->RebuildRequest();
        s->m_PhysicalRequest.nId = id;
        EXPECT_EQ(s->SendTesterPresent(d->m_nDiagChannel, 1), 1u);
        return d->m_pRequestList->GetLast();
    }
    static std::string Rule(const char *ecu, uint8_t sid)
    {
        // The service's own positive answer and 12 characters more: a first frame and two consecutive frames.
        const char *pair = sid == 0x2E ? "2E F1 90 41 -> 6E F1 90" : sid == 0x11 ? "11 01 -> 51 01" : "3E 00 -> 7E 00";
        return std::string("on ") + ecu + " " + pair + " \"ABCDEFGHIJKL\"\n";
    }
};

// A whole positive answer of the request's service and identifier is the request's answer, however many frames it
// took: shown as successful with the tester's flow control and both consecutive frames, and the request ends. A
// first frame that announces what a single frame carries is no first frame (ISO 15765-2): it is not stored, no
// flow control goes out for it, and the single frame after it is the answer, shown as successful with its own
// data; with none after it the request ends unanswered once P2 has passed from its echo.
TEST_P(SegmentedOneFrameAnswer, IsTheRequestsAnswerOrIgnoredForTheSingleFrameAfterIt)
{
    const SegmentedCase &c = GetParam();
    const Width &w = *c.width;
    Use(w);
    Script(c.form == Form::Whole     ? Rule(w.ecu, c.sid)
           : c.form == Form::Malformed ? std::string("ecu-fault ") + w.ecu + " badff\n"
                                       : std::string("ecu-fault ") + w.ecu + " segment\n");
    DiagRequestNode *n = SendService(c.sid, w.requestId);
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(n->nSid, c.sid);
    const QString name = ServiceName(c.sid);
    const qsizetype requestRows = 1;
    if (c.form == Form::MalformedAlone) {
        ASSERT_TRUE(RunUntil([&] { return n->bWaitingForEcho == 0; }));
        // The ECU has sent its first frame: nothing of it is stored.
        sim->advance(50);
        Settle();
        EXPECT_EQ(n->pResponseFrames, nullptr);
        EXPECT_EQ(Count(n->pRequestFrames), 1u);
        EXPECT_EQ(n->bAwaitResponse, 1u);
        m_clock.advance(respwait::kDefaultP2Ms - 1);
        platform::TimerHost::Main().Fire(respwait::kTimerResponseWait);
        EXPECT_EQ(n->bAwaitResponse, 1u);
        m_clock.advance(1);
        platform::TimerHost::Main().Fire(respwait::kTimerResponseWait);
        EXPECT_EQ(n->bAwaitResponse, 0u);
        const RespDisplay view = respiso::Display(*n);
        ASSERT_EQ(view.aRows.size(), 2);
        EXPECT_EQ(view.aRows[0].strDescription, name + QStringLiteral(" Failed: No Response Within P2"));
        EXPECT_EQ(view.aRows[1].strDescription, QStringLiteral("No response received"));
        const QString log = respiso::Record(*n);
        EXPECT_TRUE(log.contains(name + QStringLiteral(" Failed: No Response Within P2\r\n"))) << log.toStdString();
    } else {
        ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; })) << Hex(Pcis(n->pResponseFrames));
        ASSERT_NE(n->pResponseFrames, nullptr);
        EXPECT_EQ(n->pResponseFrames->nIdentifier, w.answerId);
        const RespDisplay view = respiso::Display(*n);
        const QString texts = Texts(view);
        const QString log = respiso::Record(*n);
        EXPECT_FALSE(texts.contains(QStringLiteral("No response received"))) << texts.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("No response received"))) << log.toStdString();
        ASSERT_EQ(qsizetype(Count(n->pRequestFrames)), requestRows);
        if (c.form == Form::Whole) {
            const uint8_t announced = uint8_t((c.sid == 0x2E ? 3 : 2) + 12);
            EXPECT_EQ(Pcis(n->pResponseFrames), (Bytes{0x10, 0x30, 0x21, 0x22}));
            EXPECT_EQ(n->pResponseFrames->abData[1], announced);
            ASSERT_EQ(view.aRows.size(), requestRows + 4);
            const Bytes message = Message(n->pResponseFrames, 2);
            ASSERT_EQ(message.size(), size_t(announced));
            EXPECT_EQ(std::string(message.end() - 12, message.end()), "ABCDEFGHIJKL");
        } else {
            // Only the single frame is stored: the bytes of the ignored first frame appear nowhere.
            const Bytes single = c.sid == 0x2E   ? Bytes{0x03, 0x6E, 0xF1, 0x90}
                                 : c.sid == 0x11 ? Bytes{0x02, 0x51, 0x01}
                                                 : Bytes{0x02, 0x7E, 0x00};
            ASSERT_EQ(Count(n->pResponseFrames), 1u);
            EXPECT_EQ(Bytes(n->pResponseFrames->abData, n->pResponseFrames->abData + single.size()), single);
            EXPECT_EQ(n->pResponseFrames->bSingleFrame, 1u);
            ASSERT_EQ(view.aRows.size(), requestRows + 1);
            EXPECT_EQ(FlowControl(n->pResponseFrames), nullptr);
        }
        EXPECT_EQ(view.aRows[requestRows].strDescription, name + QStringLiteral(" Successful"));
        EXPECT_TRUE(log.contains(name + QStringLiteral(" Successful"))) << log.toStdString();
    }
    // The next request is answered as usual.
    Script(std::string("ecu-fault ") + w.ecu + " clear\n");
    DiagRequestNode *next = SendService(c.sid, w.requestId);
    ASSERT_NE(next, n);
    ASSERT_TRUE(RunUntil([&] { return next->bAwaitResponse == 0; }));
    EXPECT_EQ(Pcis(next->pResponseFrames).size(), c.form == Form::Whole ? 4u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Services, SegmentedOneFrameAnswer,
                         ::testing::Values(SegmentedCase{&kStd, 0x2E, Form::Whole}, SegmentedCase{&kStd, 0x11, Form::Whole},
                                           SegmentedCase{&kStd, 0x3E, Form::Whole},
                                           SegmentedCase{&kStd, 0x2E, Form::Malformed},
                                           SegmentedCase{&kStd, 0x11, Form::Malformed},
                                           SegmentedCase{&kStd, 0x3E, Form::Malformed},
                                           SegmentedCase{&kStd, 0x2E, Form::MalformedAlone},
                                           SegmentedCase{&kStd, 0x3E, Form::MalformedAlone},
                                           SegmentedCase{&kExt, 0x2E, Form::Whole}, SegmentedCase{&kExt, 0x11, Form::Whole},
                                           SegmentedCase{&kExt, 0x3E, Form::Whole},
                                           SegmentedCase{&kExt, 0x2E, Form::Malformed},
                                           SegmentedCase{&kExt, 0x11, Form::Malformed},
                                           SegmentedCase{&kExt, 0x3E, Form::Malformed},
                                           SegmentedCase{&kExt, 0x11, Form::MalformedAlone}),
                         [](const auto &info) { return SegmentedName(info.param); });

// ---- An ECU that keeps asking to wait

struct WaitCase {
    const Width *width;
    const char *name;
    uint32_t namedWaitMs; // 0: the default wait
};

class EcuKeepsWaiting : public TransportEdgesBase, public ::testing::WithParamInterface<WaitCase> {
protected:
    DiagRequestNode *SendLong(uint32_t id)
    {
        CISODiagSID22 *s = d->m_pISODiagSID22;
        s->Settings().Find("RecordData")->text = QStringLiteral("F1 90 F1 8C F1 87 F1 90");
        return Send(s, true, id);
    }
};

// The device gives the request up after 7 waits and says nothing; the ECU sends 8 (as many as the tester takes)
// and then its "continue to send", which the device no longer heeds. The request lists them all while its transfer is held; once the wait
// for the transfer's next frame has passed after the last of them (not a millisecond before), the request ends as
// failed and its first row and the log's say the ECU kept asking to wait.
TEST_P(EcuKeepsWaiting, TheRequestFailsOnceTheWaitForTheNextFlowControlHasPassed)
{
    const WaitCase &c = GetParam();
    const Width &w = *c.width;
    Use(w);
    if (c.namedWaitMs != 0)
        d->m_nNextFrameWaitMs = c.namedWaitMs;
    const uint32_t wait = c.namedWaitMs != 0 ? c.namedWaitMs : answerseq::kDefaultNextFrameWaitMs;
    Script(std::string("usdt waitlimit 7 silent\necu-fault ") + w.ecu + " fcwait 8\n");
    DiagRequestNode *n = SendLong(w.requestId);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return CountWith(n->pRequestFrames, 0x30) == 1; })) << Hex(Pcis(n->pRequestFrames));
    // Time enough for the device's own waits: it never sends the rest of the request, nor reports anything.
    for (int step = 0; step < 30; ++step) {
        sim->advance(100);
        Settle();
    }
    EXPECT_EQ(Pcis(n->pRequestFrames), (Bytes{0x10, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x30}));
    EXPECT_EQ(n->pRequestFrames->nUsdtErrorBits, 0u);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    const QString failed =
        QStringLiteral("Read Data By Identifier Failed: The ECU Kept Asking To Wait (Flow Control Wait)");
    EXPECT_FALSE(Texts(respiso::Display(*n)).contains(failed));

    ASSERT_TRUE(platform::TimerHost::Main().IsTimerActive(answerseq::kTimerNextFrame));
    m_clock.advance(wait - 1);
    FireNextFrameWait();
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    m_clock.advance(1);
    FireNextFrameWait();
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(answerseq::kTimerNextFrame));

    const RespDisplay view = respiso::Display(*n);
    ASSERT_EQ(view.aRows.size(), 11);
    EXPECT_EQ(view.aRows[0].strDescription, failed);
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(view.aRows[i].strData.startsWith(QStringLiteral("31 00 00"))) << i;
    EXPECT_TRUE(view.aRows[9].strData.startsWith(QStringLiteral("30 00 00")));
    EXPECT_EQ(view.aRows.back().strDescription, QStringLiteral("No response received"));
    const QString log = respiso::Record(*n);
    EXPECT_EQ(log.count(QStringLiteral("Kept Asking To Wait")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(failed + QStringLiteral("\r\n"))) << log.toStdString();

    // The next request is sent and answered.
    Script(std::string("usdt waitlimit 10\necu-fault ") + w.ecu + " clear\n");
    DiagRequestNode *next = SendLong(w.requestId);
    ASSERT_TRUE(RunUntil([&] { return next->bAwaitResponse == 0; }));
    EXPECT_TRUE(Texts(respiso::Display(*next)).contains(QStringLiteral("Read Data By Identifier Successful")));
    EXPECT_FALSE(Texts(respiso::Display(*next)).contains(QStringLiteral("Wait")));
}

// Each wait the ECU sends starts the wait for its next flow control afresh, and its "continue to send" ends it:
// a request whose waits come within the wait of each other is sent whole and answered.
TEST_P(EcuKeepsWaiting, EachWaitStartsTheWaitAfreshAndTheContinueEndsIt)
{
    const WaitCase &c = GetParam();
    const Width &w = *c.width;
    Use(w);
    if (c.namedWaitMs != 0)
        d->m_nNextFrameWaitMs = c.namedWaitMs;
    const uint32_t wait = c.namedWaitMs != 0 ? c.namedWaitMs : answerseq::kDefaultNextFrameWaitMs;
    Script(std::string("ecu-fault ") + w.ecu + " fcwait 3\n");
    DiagRequestNode *n = SendLong(w.requestId);
    ASSERT_NE(n, nullptr);
    for (size_t waits = 1; waits <= 3; ++waits) {
        ASSERT_TRUE(RunUntil([&] { return CountWith(n->pRequestFrames, 0x31) == waits; }));
        ASSERT_EQ(CountWith(n->pRequestFrames, 0x30), 0u);
        m_clock.advance(wait - 1);
        FireNextFrameWait();
        ASSERT_EQ(n->bWaitingForEcho, 1u) << waits;
    }
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(Pcis(n->pRequestFrames), (Bytes{0x10, 0x31, 0x31, 0x31, 0x30, 0x21}));
    m_clock.advance(wait);
    FireNextFrameWait();
    const RespDisplay view = respiso::Display(*n);
    EXPECT_FALSE(Texts(view).contains(QStringLiteral("Wait"))) << Texts(view).toStdString();
    EXPECT_TRUE(Texts(view).contains(QStringLiteral("Read Data By Identifier Successful")));
}

// The tester takes as many waits in a row as the device does, however soon each follows the last: with the
// device's own limit far off, eight waits are taken and the request answered; a ninth ends the request there as
// failed, before the program clock has moved at all, and nothing of the transfer or the answer is filed after it.
TEST_P(EcuKeepsWaiting, MoreWaitsInARowThanTheTesterTakesEndTheRequestAtOnce)
{
    const WaitCase &c = GetParam();
    const Width &w = *c.width;
    Use(w);
    if (c.namedWaitMs != 0)
        d->m_nNextFrameWaitMs = c.namedWaitMs;
    const QString failed =
        QStringLiteral("Read Data By Identifier Failed: The ECU Kept Asking To Wait (Flow Control Wait)");
    for (const uint8_t waits : {uint8_t(answerseq::kTesterMaxWaits), uint8_t(answerseq::kTesterMaxWaits + 1)}) {
        SCOPED_TRACE(int(waits));
        const bool beyond = waits > answerseq::kTesterMaxWaits;
        Script(std::string("usdt waitlimit 20\necu-fault ") + w.ecu + " fcwait " + std::to_string(waits) + "\n");
        DiagRequestNode *n = SendLong(w.requestId);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunLong([&] { return n->bAwaitResponse == 0; }, 50, 60)) << Hex(Pcis(n->pRequestFrames));
        // Let the device and the ECU finish whatever they still send.
        RunLong([] { return false; }, 100, 5);
        Bytes expected{0x10};
        expected.insert(expected.end(), waits, 0x31);
        if (!beyond)
            expected.insert(expected.end(), {0x30, 0x21});
        EXPECT_EQ(Pcis(n->pRequestFrames), expected);
        EXPECT_EQ(n->bWaitingForEcho, 0u);
        EXPECT_EQ(n->bKeptWaiting, beyond ? 1u : 0u);
        const RespDisplay view = respiso::Display(*n);
        if (beyond) {
            EXPECT_EQ(n->pResponseFrames, nullptr);
            EXPECT_EQ(view.aRows[0].strDescription, failed);
            EXPECT_TRUE(respiso::Record(*n).contains(failed + QStringLiteral("\r\n")));
        } else {
            EXPECT_FALSE(Texts(view).contains(QStringLiteral("Wait"))) << Texts(view).toStdString();
            EXPECT_TRUE(Texts(view).contains(QStringLiteral("Read Data By Identifier Successful")));
        }
        Script(std::string("usdt waitlimit 10\necu-fault ") + w.ecu + " clear\n");
    }
}

// The waits are counted in a row: each "continue to send" starts the count afresh. With block size 1 and eight
// waits (as many as the tester takes) before every block's flow control, 24 waits in all let the request go out.
TEST_P(EcuKeepsWaiting, WaitsAreCountedInARowBetweenBlocks)
{
    const WaitCase &c = GetParam();
    const Width &w = *c.width;
    Use(w);
    if (c.namedWaitMs != 0)
        d->m_nNextFrameWaitMs = c.namedWaitMs;
    Script(std::string("usdt waitlimit 20\necu-fault ") + w.ecu + " fcwait 8 each\necu-fault " + w.ecu +
           " fc 1 0\n");
    CISODiagSID22 *s = d->m_pISODiagSID22;
    // 22 and ten identifiers: 21 bytes, a first frame and three consecutive frames, one block each.
    s->Settings().Find("RecordData")->text =
        QStringLiteral("F1 90 F1 8C F1 87 F1 90 F1 8C F1 87 F1 90 F1 8C F1 87 F1 90");
    DiagRequestNode *n = Send(s, true, w.requestId);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunLong([&] { return n->bWaitingForEcho == 0; }, 50, 120)) << Hex(Pcis(n->pRequestFrames));
    EXPECT_EQ(n->bKeptWaiting, 0u);
    EXPECT_EQ(CountWith(n->pRequestFrames, 0x31), 24u);
    EXPECT_EQ(CountWith(n->pRequestFrames, 0x30), 3u);
    EXPECT_EQ(CountWith(n->pRequestFrames, 0x23), 1u) << Hex(Pcis(n->pRequestFrames));
    EXPECT_FALSE(Texts(respiso::Display(*n)).contains(QStringLiteral("Wait")));
    Script(std::string("usdt waitlimit 10\necu-fault ") + w.ecu + " clear\n");
}

INSTANTIATE_TEST_SUITE_P(Waits, EcuKeepsWaiting,
                         ::testing::Values(WaitCase{&kStd, "defaultwait", 0}, WaitCase{&kStd, "namedwait", 300},
                                           WaitCase{&kExt, "defaultwait", 0}, WaitCase{&kExt, "namedwait", 300}),
                         [](const auto &info) { return WidthName(*info.param.width) + "_" + info.param.name; });

} // namespace
