// ISO 14229 exchanges that do not end with one whole answer, against the simulator's ECUs on both identifier
// widths: two ECUs' segmented answers to one functional request interleaved on the bus, each shown as its own
// message; an answer that stops short (its first frame announces more than comes, or its last consecutive frame
// never comes), shown as still arriving and then incomplete once the device reports its time-out or the tester's
// own wait for the next consecutive frame has passed; an overflow flow control that ends a segmented request.
#include "IsoEcuFixture.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespIsoLog.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Width {
    const char *name;
    uint8_t channel;
    const char *protocol;
    uint32_t requestId, functionalId;
    const char *ecu, *otherEcu;
    uint32_t answerId, otherAnswerId;
};
const Width kStd{"11", 1, "CAN - STD", 0x7E0, 0x7DF, "ECM", "TCM", 0x7E8, 0x7E9};
const Width kExt{"29", 3, "CAN - EXT", 0x18DA10F1, 0x18DB33F1, "ECM29", "TCM29", 0x18DAF110, 0x18DAF118};

const QString kReceiving = QStringLiteral("Read Data By Identifier Receiving: Answer Still Arriving");
const QString kIncomplete = QStringLiteral("Read Data By Identifier Incomplete: Answer Ended Before Its Last Frame");

class AnswerEndsBase : public diag_test::IsoEcuTest {
protected:
    void SetUp() override
    {
        m_bFc29Swap11 = false;
        IsoEcuTest::SetUp();
        d->m_bPhysicalRequest = 1;
    }
    void Use(const Width &w) { UseChannel(w.channel, QString::fromLatin1(w.protocol)); }
    void Script(const std::string &text) { ASSERT_TRUE(sim->runScript(text).empty()) << text; }
    DiagRequestNode *ReadVin(uint32_t id, bool physical)
    {
        d->m_bPhysicalRequest = physical ? 1 : 0;
        CISODiagSID22 *s = d->m_pISODiagSID22;
        s->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
        return Send(s, physical, id);
    }
    static QString Texts(const RespDisplay &view)
    {
        QString all;
        for (const RespRow &row : view.aRows)
            all += row.strDescription + QLatin1Char('|');
        return all;
    }
    static QString Spaced(const std::string &text)
    {
        QString out;
        for (char c : text)
            out += QString(QLatin1Char(c)) + QLatin1Char(' ');
        return out;
    }
    static void FireNextFrameWait() { platform::TimerHost::Main().Fire(answerseq::kTimerNextFrame); }
};

// ---- Two ECUs answering one functional request

class TwoEcusInterleaved : public AnswerEndsBase, public ::testing::WithParamInterface<const Width *> {};

// Read Data By Identifier F190 sent functionally; both ECUs answer with a first frame and two consecutive frames,
// 20 ms between their consecutive frames, the second ECU 10 ms after the first: their frames alternate on the
// bus. The view's rows, its HEX, DEC and ASCII lines and the saved log take each ECU's answer whole, in its own
// order under its own identifier, the tester's flow control with the answer it was sent for.
TEST_P(TwoEcusInterleaved, EachEcusAnswerIsShownAsItsOwnMessage)
{
    const Width &w = *GetParam();
    Use(w);
    const std::string vin1 = "1G1JC5444R7252367", vin2 = "WVWZZZ1JZXW000001";
    Script(std::string("vin ") + w.ecu + " \"" + vin1 + "\"\nvin " + w.otherEcu + " \"" + vin2 + "\"\n");
    Script(std::string("ecu-fault ") + w.ecu + " cfgap 20\necu-fault " + w.otherEcu + " cfgap 20\n");
    DiagRequestNode *n = ReadVin(w.functionalId, false);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 8; }));

    // The bus order: the first ECU's last consecutive frame comes after the second ECU's first frame.
    std::vector<uint32_t> busIds;
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
        if (!r->bFlowControl)
            busIds.push_back(r->nIdentifier);
    ASSERT_EQ(busIds.size(), 6u);
    ASSERT_NE(busIds, (std::vector<uint32_t>{w.answerId, w.answerId, w.answerId, w.otherAnswerId, w.otherAnswerId,
                                             w.otherAnswerId}))
        << "the answers were not interleaved";

    const RespDisplay view = respiso::Display(*n);
    const qsizetype requestRows = qsizetype(Count(n->pRequestFrames));
    ASSERT_EQ(view.aRows.size(), requestRows + 8);
    // Each ECU's rows: first frame, the tester's flow control to it, its two consecutive frames.
    std::vector<QString> ids, pcis;
    for (qsizetype i = requestRows; i < view.aRows.size(); ++i) {
        ids.push_back(view.aRows[i].strId);
        pcis.push_back(view.aRows[i].strData.left(2));
    }
    const QString a = QString::asprintf("%03X", w.answerId), b = QString::asprintf("%03X", w.otherAnswerId);
    EXPECT_EQ((std::vector<QString>{ids[0], ids[2], ids[3], ids[4], ids[6], ids[7]}),
              (std::vector<QString>{a, a, a, b, b, b}));
    EXPECT_NE(ids[1], a); // the tester's flow control goes out on the request identifier of that ECU
    EXPECT_NE(ids[5], b);
    EXPECT_NE(ids[1], ids[5]);
    EXPECT_EQ(pcis, (std::vector<QString>{"10", "30", "21", "22", "10", "30", "21", "22"}));
    EXPECT_EQ(view.aRows[requestRows].strDescription, QStringLiteral("Read Data By Identifier Successful"));
    EXPECT_EQ(view.aRows[requestRows + 4].strDescription, QStringLiteral("Read Data By Identifier Successful"));

    ASSERT_EQ(view.astrAscii.size(), 6);
    EXPECT_EQ(view.astrAscii[0] + view.astrAscii[1] + view.astrAscii[2], Spaced(vin1));
    EXPECT_EQ(view.astrAscii[3] + view.astrAscii[4] + view.astrAscii[5], Spaced(vin2));
    ASSERT_EQ(view.astrHex.size(), 6);
    EXPECT_EQ(view.astrHex[0].trimmed(), QStringLiteral("31 47 31"));   // "1G1"
    EXPECT_EQ(view.astrHex[3].trimmed(), QStringLiteral("57 56 57"));   // "WVW"
    EXPECT_EQ(view.astrDec[3].trimmed(), QStringLiteral("087 086 087"));

    // The saved log: the frame lines and the dump table in the same order.
    const QString log = respiso::Record(*n);
    qsizetype at = 0;
    for (const QString &fragment : {QStringLiteral("1 G 1 \r\n"), QStringLiteral("J C 5 4 4 4 R \r\n"),
                                 QStringLiteral("7 2 5 2 3 6 7 \r\n"), QStringLiteral("W V W \r\n"),
                                 QStringLiteral("Z Z Z 1 J Z X \r\n"), QStringLiteral("W 0 0 0 0 0 1 \r\n")}) {
        const qsizetype next = log.indexOf(fragment, at);
        EXPECT_GT(next, at - 1) << fragment.toStdString() << "\n" << log.toStdString();
        at = next < 0 ? at : next;
    }
    const qsizetype firstOwn = log.indexOf(QLatin1Char('\n') + b);
    const qsizetype lastOther = log.lastIndexOf(QLatin1Char('\n') + a);
    EXPECT_GT(firstOwn, lastOther) << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, TwoEcusInterleaved, ::testing::Values(&kStd, &kExt),
                         [](const auto &info) { return std::string(info.param->name) + "Bit"; });

// ---- Answers that stop short

enum class Ending { DeviceTimeOut, OwnWait, NamedWait };

struct ShortCase {
    const Width *width;
    const char *name;
    const char *script; // %1: the ECU
    uint8_t announced;  // the first frame's length
    size_t records;     // what the answer leaves: first frame, flow control, consecutive frames
    Ending ending;
    uint32_t namedWaitMs; // with NamedWait: the setup's wait
};

class AnswerStopsShort : public AnswerEndsBase, public ::testing::WithParamInterface<ShortCase> {};

// While frames are still to come the answer is shown as arriving, never as a success; it becomes incomplete
// (its request ended, no data shown, on screen and in the log) when the device reports the time-out of its
// receiver, or when the tester's wait for the next consecutive frame has passed on the program clock: not a
// millisecond before.
TEST_P(AnswerStopsShort, IsArrivingThenIncomplete)
{
    const ShortCase &c = GetParam();
    const Width &w = *c.width;
    Use(w);
    Script(QString::fromLatin1(c.script).arg(QString::fromLatin1(w.ecu)).toStdString());
    DiagRequestNode *n = ReadVin(w.requestId, true);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == c.records; })) << Hex(Pcis(n->pResponseFrames));
    EXPECT_EQ(n->pResponseFrames->abData[1], c.announced);
    ASSERT_NE(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    QString texts = Texts(respiso::Display(*n));
    EXPECT_TRUE(texts.contains(kReceiving)) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Successful"))) << texts.toStdString();
    EXPECT_FALSE(respiso::Record(*n).contains(QStringLiteral("Successful")));
    EXPECT_TRUE(respiso::Record(*n).contains(kReceiving));

    if (c.ending == Ending::DeviceTimeOut) {
        // The program clock stands still: only the device's report ends the answer.
        ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
        EXPECT_EQ(n->pResponseFrames->nUsdtErrorBits & 0x01, 0x01);
    } else {
        const uint32_t wait = c.ending == Ending::NamedWait ? c.namedWaitMs : 1000;
        if (c.ending == Ending::NamedWait)
            d->m_nNextFrameWaitMs = c.namedWaitMs;
        ASSERT_TRUE(platform::TimerHost::Main().IsTimerActive(answerseq::kTimerNextFrame));
        m_clock.advance(wait - 1);
        FireNextFrameWait();
        EXPECT_EQ(n->bAwaitResponse, 1u);
        EXPECT_TRUE(Texts(respiso::Display(*n)).contains(kReceiving));
        m_clock.advance(1);
        FireNextFrameWait();
        EXPECT_EQ(n->bAwaitResponse, 0u);
        EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(answerseq::kTimerNextFrame));
        // The device's own time-out had not come.
        EXPECT_EQ(n->pResponseFrames->nUsdtErrorBits, 0u);
    }
    const RespDisplay view = respiso::Display(*n);
    texts = Texts(view);
    EXPECT_TRUE(texts.contains(kIncomplete)) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Successful"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(kReceiving)) << texts.toStdString();
    EXPECT_TRUE(view.astrHex.isEmpty());
    EXPECT_TRUE(view.astrAscii.isEmpty());
    EXPECT_EQ(view.aRows.size(), qsizetype(Count(n->pRequestFrames) + c.records));
    const QString log = respiso::Record(*n);
    EXPECT_TRUE(log.contains(kIncomplete)) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Successful"))) << log.toStdString();

    // A frame the ECU might still send is no part of the ended answer, and the next request is answered whole.
    Script(std::string("ecu-fault ") + w.ecu + " clear\n");
    DiagRequestNode *next = ReadVin(w.requestId, true);
    ASSERT_NE(next, n);
    ASSERT_TRUE(RunUntil([&] { return next->bAwaitResponse == 0; }));
    EXPECT_EQ(Count(n->pResponseFrames), c.records);
    EXPECT_TRUE(Texts(respiso::Display(*next)).contains(QStringLiteral("Read Data By Identifier Successful")));
}

// 62 F1 90 and 200 characters: 203 bytes, a first frame and 29 consecutive frames; announced as 217.
const char *const kLongShort = "on %1 22 F1 90 -> 62 F1 90 "
                               "\"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ"
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ"
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQR\"\n"
                               "ecu-fault %1 overstate 14\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, AnswerStopsShort,
    ::testing::Values(ShortCase{&kStd, "announces217of203_device", kLongShort, 217, 31, Ending::DeviceTimeOut, 0},
                      ShortCase{&kStd, "announces217of203_wait", kLongShort, 217, 31, Ending::OwnWait, 0},
                      ShortCase{&kStd, "overstate_device", "ecu-fault %1 overstate 14\n", 34, 4, Ending::DeviceTimeOut, 0},
                      ShortCase{&kStd, "overstate_namedwait", "ecu-fault %1 overstate 14\n", 34, 4, Ending::NamedWait, 250},
                      ShortCase{&kStd, "droplast_device", "ecu-fault %1 dropcf last\n", 20, 3, Ending::DeviceTimeOut, 0},
                      ShortCase{&kStd, "droplast_wait", "ecu-fault %1 dropcf last\n", 20, 3, Ending::OwnWait, 0},
                      ShortCase{&kExt, "announces217of203_device", kLongShort, 217, 31, Ending::DeviceTimeOut, 0},
                      ShortCase{&kExt, "announces217of203_namedwait", kLongShort, 217, 31, Ending::NamedWait, 40},
                      ShortCase{&kExt, "overstate_wait", "ecu-fault %1 overstate 14\n", 34, 4, Ending::OwnWait, 0},
                      ShortCase{&kExt, "droplast_device", "ecu-fault %1 dropcf last\n", 20, 3, Ending::DeviceTimeOut, 0},
                      ShortCase{&kExt, "droplast_wait", "ecu-fault %1 dropcf last\n", 20, 3, Ending::OwnWait, 0}),
    [](const auto &info) { return std::string(info.param.width->name) + "Bit_" + info.param.name; });

// ---- An overflow flow control during a segmented request

struct OverflowCase {
    const Width *width;
    const char *name;
    uint8_t sid;
    const char *serviceName;
};

class OverflowFlowControl : public AnswerEndsBase, public ::testing::WithParamInterface<OverflowCase> {
protected:
    DiagRequestNode *SendLong(uint8_t sid, uint32_t id)
    {
        switch (sid) {
        case 0x22: {
            CISODiagSID22 *s = d->m_pISODiagSID22;
            s->Settings().Find("RecordData")->text = QStringLiteral("F1 90 F1 8C F1 87 F1 90");
            return Send(s, true, id);
        }
        case 0x2E: {
            CISODiagSID2E *s = d->m_pISODiagSID2E;
            s->Settings().SetValue("RecordDataHighByte", 0xF1);
            s->Settings().SetValue("RecordDataLowByte", 0x90);
            s->Settings().SetValue("DataType", CISODiagSID2E::kAscii);
            s->Settings().Find("Data")->text = QStringLiteral("T E S T V I N 0 1 2 3 4 5 6 7 8 9");
            return Send(s, true, id);
        }
        default: {
            CISODiagSID27 *s = d->m_pISODiagSID27;
            s->m_bySubFunction = 0x02;
            s->Settings().Find("SecurityAccessData")->text = QStringLiteral("01 02 03 04 05 06 07 08");
            return Send(s, true, id);
        }
        }
    }
};

// The ECU answers the request's first frame with 32 00 00: the request ends there and then (no echo, no answer
// awaited), its first row and the log's first request line say the ECU refused it, no further frame of it goes
// out, and the next request is answered.
TEST_P(OverflowFlowControl, EndsTheRequestAndSaysTheEcuRefusedIt)
{
    const OverflowCase &c = GetParam();
    const Width &w = *c.width;
    Use(w);
    Script(std::string("ecu-fault ") + w.ecu + " overflow\n");
    DiagRequestNode *n = SendLong(c.sid, w.requestId);
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(n->nSid, c.sid);
    ASSERT_TRUE(RunUntil([&] { return FlowControl(n->pRequestFrames) != nullptr; }));
    // At once, with the overflow itself.
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bActive, 0u);
    for (int step = 0; step < 20; ++step) {
        sim->advance(100);
        Settle();
    }
    EXPECT_EQ(Pcis(n->pRequestFrames), (Bytes{0x10, 0x32}));
    EXPECT_EQ(n->pResponseFrames, nullptr);

    const QString refused = QString::fromLatin1(c.serviceName) +
                            QStringLiteral(" Failed: The ECU Refused The Request's Length (Flow Control Overflow)");
    const RespDisplay view = respiso::Display(*n);
    ASSERT_GE(view.aRows.size(), 3);
    EXPECT_EQ(view.aRows[0].strDescription, refused);
    EXPECT_TRUE(view.aRows[1].strData.startsWith(QStringLiteral("32 00 00 "))) << view.aRows[1].strData.toStdString();
    EXPECT_EQ(view.aRows[1].strDescription, QString());
    EXPECT_EQ(view.aRows.back().strDescription, QStringLiteral("No response received"));
    const QString log = respiso::Record(*n);
    EXPECT_EQ(log.count(QStringLiteral("Refused")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(refused + QStringLiteral("\r\n"))) << log.toStdString();

    Script(std::string("ecu-fault ") + w.ecu + " clear\n");
    DiagRequestNode *next = SendLong(c.sid, w.requestId);
    ASSERT_TRUE(RunUntil([&] { return next->pResponseFrames != nullptr; }));
    EXPECT_FALSE(Texts(respiso::Display(*next)).contains(QStringLiteral("Refused")));
    EXPECT_EQ(FlowControl(next->pRequestFrames)->abData[0], 0x30);
}

INSTANTIATE_TEST_SUITE_P(
    Services, OverflowFlowControl,
    ::testing::Values(OverflowCase{&kStd, "ReadDataByIdentifier", 0x22, "Read Data By Identifier"},
                      OverflowCase{&kStd, "WriteDataByIdentifier", 0x2E, "Write Data By Identifier"},
                      OverflowCase{&kStd, "SecurityAccess", 0x27, "Security Access"},
                      OverflowCase{&kExt, "ReadDataByIdentifier", 0x22, "Read Data By Identifier"},
                      OverflowCase{&kExt, "WriteDataByIdentifier", 0x2E, "Write Data By Identifier"},
                      OverflowCase{&kExt, "SecurityAccess", 0x27, "Security Access"}),
    [](const auto &info) { return std::string(info.param.width->name) + "Bit_" + info.param.name; });

} // namespace
