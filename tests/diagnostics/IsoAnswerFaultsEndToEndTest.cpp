// ISO 14229 answers with transport faults, against the simulator's ECUs: consecutive frames out of sequence
// (a wrong number, the first one sent twice) break the answer off, an answer missing its last frame is incomplete
// once its request ends, and the ECU's padding is no answer data on either identifier width.
#include "IsoEcuFixture.h"

#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespIsoLog.h"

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
};
const Width kStd{"11", 1, "CAN - STD", 0x7E0, "ECM"};
const Width kExt{"29", 3, "CAN - EXT", 0x18DA10F1, "ECM29"};

class AnswerFaultsBase : public diag_test::IsoEcuTest {
protected:
    void SetUp() override
    {
        m_bFc29Swap11 = false;
        IsoEcuTest::SetUp();
        d->m_bPhysicalRequest = 1;
    }
    void Use(const Width &w) { UseChannel(w.channel, QString::fromLatin1(w.protocol)); }
    DiagRequestNode *ReadVin(uint32_t id)
    {
        CISODiagSID22 *s = d->m_pISODiagSID22;
        s->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
        return Send(s, true, id);
    }
    DiagRequestNode *SessionChange(uint32_t id)
    {
        CISODiagSID10 *s = d->m_pISODiagSID10;
        s->Settings().SetValue("DiagnosticSessionType", 0x03);
        s->m_bySubFunction = 0x03;
        return Send(s, true, id);
    }
    // Runs the simulator until the ECU has sent all it will: the USDT receive time-out of the device has passed.
    void RunOut()
    {
        for (int step = 0; step < 30; ++step) {
            sim->advance(100);
            Settle();
        }
    }
    static QString AnswerText(const RespDisplay &view)
    {
        QString all;
        for (const RespRow &row : view.aRows)
            all += row.strDescription + QLatin1Char('|');
        return all;
    }
};

// Each fault on each identifier width.
struct SequenceCase {
    const Width *width;
    const char *fault;
    std::vector<uint8_t> stored; // the answer's records: first frame, the tester's flow control, consecutive frames
};

class AnswerOutOfSequence : public AnswerFaultsBase, public ::testing::WithParamInterface<SequenceCase> {};

// 62 F1 90 and 17 characters: a first frame and two consecutive frames. The second consecutive frame carries 23
// (wrongsn) or repeats 21 (repeatcf): the answer is broken off there, the request ends, the first frame's row
// says so and none of the bytes is shown as the answer's data, on screen or in the saved log.
TEST_P(AnswerOutOfSequence, BreaksTheAnswerOffAndShowsNoData)
{
    const SequenceCase &c = GetParam();
    Use(*c.width);
    ASSERT_TRUE(sim->runScript(std::string("ecu-fault ") + c.width->ecu + " " + c.fault + "\n").empty());
    DiagRequestNode *n = ReadVin(c.width->requestId);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    RunOut();
    EXPECT_EQ(Pcis(n->pResponseFrames), c.stored);
    ASSERT_NE(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->pResponseFrames->nAnswerState, 2u);

    const RespDisplay view = respiso::Display(*n);
    const QString texts = AnswerText(view);
    EXPECT_TRUE(texts.contains(QStringLiteral("Read Data By Identifier Failed: Answer Broken Off (Wrong Sequence "
                                              "Number)")))
        << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Successful"))) << texts.toStdString();
    EXPECT_TRUE(view.astrHex.isEmpty());
    EXPECT_TRUE(view.astrAscii.isEmpty());
    // The records received stay visible.
    EXPECT_EQ(view.aRows.size(), qsizetype(1 + c.stored.size()));

    const QString log = respiso::Record(*n);
    EXPECT_TRUE(log.contains(QStringLiteral("Failed: Answer Broken Off"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("K S I M"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Successful"))) << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, AnswerOutOfSequence,
                         ::testing::Values(SequenceCase{&kStd, "wrongsn", {0x10, 0x30, 0x21}},
                                           SequenceCase{&kStd, "repeatcf", {0x10, 0x30, 0x21}},
                                           SequenceCase{&kExt, "wrongsn", {0x10, 0x30, 0x21}},
                                           SequenceCase{&kExt, "repeatcf", {0x10, 0x30, 0x21}}),
                         [](const auto &info) {
                             return std::string(info.param.width->name) + "Bit_" + info.param.fault;
                         });

class AnswerMissingItsLastFrame : public AnswerFaultsBase, public ::testing::WithParamInterface<const Width *> {};

// The last consecutive frame never comes: while the request waits the answer is open (shown as still arriving,
// its data as it stands); when the next request ends it before any wait has run out, the first frame's row and
// the log say the answer is incomplete and show no data.
TEST_P(AnswerMissingItsLastFrame, IsIncompleteOnceItsRequestEnds)
{
    const Width &w = *GetParam();
    Use(w);
    ASSERT_TRUE(sim->runScript(std::string("ecu-fault ") + w.ecu + " dropcf last\n").empty());
    DiagRequestNode *n = ReadVin(w.requestId);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Pcis(n->pResponseFrames).size() == 3; }));
    EXPECT_EQ(Pcis(n->pResponseFrames), (std::vector<uint8_t>{0x10, 0x30, 0x21}));
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_FALSE(AnswerText(respiso::Display(*n)).contains(QStringLiteral("Incomplete")));
    EXPECT_TRUE(AnswerText(respiso::Display(*n)).contains(QStringLiteral("Read Data By Identifier Receiving")));
    EXPECT_EQ(respiso::Display(*n).astrHex.size(), 2);

    ASSERT_TRUE(sim->runScript(std::string("ecu-fault ") + w.ecu + " clear\n").empty());
    DiagRequestNode *next = SessionChange(w.requestId);
    ASSERT_NE(next, n);
    ASSERT_TRUE(RunUntil([&] { return next->bAwaitResponse == 0; }));
    const RespDisplay view = respiso::Display(*n);
    const QString texts = AnswerText(view);
    EXPECT_TRUE(texts.contains(QStringLiteral("Read Data By Identifier Incomplete: Answer Ended Before Its Last "
                                              "Frame")))
        << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Successful"))) << texts.toStdString();
    EXPECT_TRUE(view.astrHex.isEmpty());
    const QString log = respiso::Record(*n);
    EXPECT_TRUE(log.contains(QStringLiteral("Read Data By Identifier Incomplete"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Successful"))) << log.toStdString();
    // The next answer is whole.
    EXPECT_TRUE(AnswerText(respiso::Display(*next)).contains(QStringLiteral("Successful")));
}

INSTANTIATE_TEST_SUITE_P(Widths, AnswerMissingItsLastFrame, ::testing::Values(&kStd, &kExt),
                         [](const auto &info) { return std::string(info.param->name) + "Bit"; });

// The same requests answered whole: every frame is shown, nothing is marked.
TEST_F(AnswerFaultsBase, AWholeAnswerIsShownOnBothWidths)
{
    for (const Width *w : {&kStd, &kExt}) {
        Use(*w);
        DiagRequestNode *n = ReadVin(w->requestId);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
        EXPECT_EQ(Pcis(n->pResponseFrames), (std::vector<uint8_t>{0x10, 0x30, 0x21, 0x22}));
        EXPECT_EQ(n->pResponseFrames->nAnswerState, 0u);
        const RespDisplay view = respiso::Display(*n);
        EXPECT_TRUE(AnswerText(view).contains(QStringLiteral("Read Data By Identifier Successful")));
        EXPECT_EQ(view.astrHex.size(), 3);
    }
}

struct PaddingCase {
    const Width *width;
    uint8_t pad;
};

class AnswerPadding : public AnswerFaultsBase, public ::testing::WithParamInterface<PaddingCase> {
protected:
    void SetUp() override
    {
        m_nEcuPadding = GetParam().pad;
        AnswerFaultsBase::SetUp();
    }
};

// 10 03 answers 50 03 00 32 01 F4 in a single frame padded to 8 bytes; an answer of 16 bytes ends with a
// consecutive frame of 3 of its bytes and 4 of padding. The shown data ends with the answer's own bytes on both widths.
TEST_P(AnswerPadding, IsNoAnswerData)
{
    const PaddingCase &c = GetParam();
    Use(*c.width);
    DiagRequestNode *n = SessionChange(c.width->requestId);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ASSERT_NE(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->pResponseFrames->nLength, 7u);
    RespDisplay view = respiso::Display(*n);
    ASSERT_EQ(view.astrHex.size(), 1);
    EXPECT_EQ(view.astrHex[0].trimmed(), QStringLiteral("00 32 01 F4"));

    ASSERT_TRUE(sim->runScript(std::string("on ") + c.width->ecu + " 22 F1 A0 -> 62 F1 A0 \"ABCDEFGHIJKLM\"\n").empty());
    CISODiagSID22 *s = d->m_pISODiagSID22;
    s->Settings().Find("RecordData")->text = QStringLiteral("F1 A0");
    n = Send(s, true, c.width->requestId);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    view = respiso::Display(*n);
    ASSERT_EQ(view.astrHex.size(), 3);
    EXPECT_EQ(view.astrHex[2].trimmed(), QStringLiteral("4B 4C 4D")); // "KLM"
    EXPECT_FALSE(respiso::Record(*n).contains(QString::asprintf("%02X %02X", c.pad, c.pad)));
}

INSTANTIATE_TEST_SUITE_P(Pads, AnswerPadding,
                         ::testing::Values(PaddingCase{&kStd, 0xAA}, PaddingCase{&kStd, 0x55},
                                           PaddingCase{&kExt, 0xAA}, PaddingCase{&kExt, 0x55}),
                         [](const auto &info) {
                             return std::string(info.param.width->name) + "Bit_" +
                                    QString::asprintf("%02X", info.param.pad).toStdString();
                         });

} // namespace
