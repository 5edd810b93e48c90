// ISO 14229 requests against the simulator acting as a standard ISO 15765-2 ECU and device: 29-bit normal fixed
// addressing with the tester's flow control on the request identifier, response-pending answers followed by
// segmented ones, answers longer than 4,095 bytes and the ECU's wait frames during a segmented request.
#include "IsoEcuFixture.h"

#include "diagnostics/RespIsoDisplay.h"
#include "framework/OzmGlobalsMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

class IsoStandardEcu : public diag_test::IsoEcuTest {
protected:
    void SetUp() override
    {
        m_bFc29Swap11 = false; // the device sends the tester's flow control as a standard device does
        IsoEcuTest::SetUp();
    }
    DiagRequestNode *SendRoutine(uint32_t id, bool physical = true)
    {
        CISODiagSID31 *s = d->m_pISODiagSID31;
        s->Settings().SetValue("RoutineControlType", 0x01);
        s->Settings().SetValue("RoutineIdHB", 0x02);
        s->Settings().SetValue("RoutineIdLB", 0x03);
        s->m_bySubFunction = 0x01;
        return Send(s, physical, id);
    }
};

// A positive routine answer of 4 + extra bytes: 71 01 02 03 and 00 01 02 ...
Bytes RoutineAnswer(size_t extra)
{
    Bytes a{0x71, 0x01, 0x02, 0x03};
    for (size_t i = 0; i < extra; ++i)
        a.push_back(uint8_t(i));
    return a;
}

std::string Rule(const char *ecu, const char *request, const std::string &pending, const Bytes &answer)
{
    std::string line = std::string("on ") + ecu + " " + request + " -> " + pending;
    for (uint8_t b : answer)
        line += QString::asprintf(" %02X", b).toStdString();
    return line + "\n";
}

} // namespace

// Normal fixed addressing: the answer comes on 18DAF110 and the tester's flow control on 18DA10F1, the answer's
// identifier with its target and source bytes exchanged.
TEST_F(IsoStandardEcu, ASegmentedTwentyNineBitAnswerCompletesOnTheSwappedByteFlowControl)
{
    UseChannel(3, QStringLiteral("CAN - EXT"));
    const Bytes answer = RoutineAnswer(16);
    ASSERT_TRUE(sim->runScript(Rule("ECM29", "31 01 02 03", "", answer)).empty());
    DiagRequestNode *n = SendRoutine(0x18DA10F1);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(Pcis(n->pResponseFrames), (std::vector<uint8_t>{0x10, 0x30, 0x21, 0x22}));
    const DiagFrameRecord *fc = FlowControl(n->pResponseFrames);
    ASSERT_NE(fc, nullptr);
    EXPECT_EQ(fc->nIdentifier, 0x18DA10F1u);
    EXPECT_EQ(fc->bSingleFrame, 0u);
    EXPECT_EQ(n->pResponseFrames->nIdentifier, 0x18DAF110u);
    EXPECT_EQ(Message(n->pResponseFrames, 2), answer);
}

// A functional request: the flow control goes to the answering ECU's physical identifier, which only the first
// frame's identifier tells.
TEST_F(IsoStandardEcu, AFunctionalTwentyNineBitRequestStoresTheFlowControlToTheAnsweringEcu)
{
    UseChannel(3, QStringLiteral("CAN - EXT"));
    ASSERT_TRUE(sim->runScript("answer *\nsilent TCM29\n").empty());
    ASSERT_TRUE(sim->runScript(Rule("ECM29", "31 01 02 03", "", RoutineAnswer(16))).empty());
    DiagRequestNode *n = SendRoutine(0x18DB33F1, false);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Pcis(n->pResponseFrames).size() == 4; }));
    EXPECT_EQ(Pcis(n->pResponseFrames), (std::vector<uint8_t>{0x10, 0x30, 0x21, 0x22}));
    const DiagFrameRecord *fc = FlowControl(n->pResponseFrames);
    ASSERT_NE(fc, nullptr);
    EXPECT_EQ(fc->nIdentifier, 0x18DA10F1u);
}

// A response pending, then a segmented positive answer: the record that begins the positive message decides
// whether the tester's flow control belongs to it.
TEST_F(IsoStandardEcu, APendingAnswerFollowedByASegmentedOneCompletes)
{
    const Bytes answer = RoutineAnswer(12);
    ASSERT_TRUE(sim->runScript(Rule("ECM", "31 01 02 03", "pending 1 50ms;", answer)).empty());
    DiagRequestNode *n = SendRoutine(0x7E0);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(Pcis(n->pResponseFrames), (std::vector<uint8_t>{0x03, 0x10, 0x30, 0x21, 0x22}));
    EXPECT_EQ(n->pResponseFrames->bNegative, 1u);
    const DiagFrameRecord *fc = FlowControl(n->pResponseFrames);
    ASSERT_NE(fc, nullptr);
    EXPECT_EQ(fc->nIdentifier, 0x7E0u);
    EXPECT_EQ(Message(n->pResponseFrames->pNext, 2), answer);
}

TEST_F(IsoStandardEcu, APendingAnswerFollowedByASegmentedOneCompletesOnTwentyNineBits)
{
    UseChannel(3, QStringLiteral("CAN - EXT"));
    ASSERT_TRUE(sim->runScript(Rule("ECM29", "31 01 02 03", "pending 2 50ms;", RoutineAnswer(12))).empty());
    DiagRequestNode *n = SendRoutine(0x18DA10F1);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(Pcis(n->pResponseFrames), (std::vector<uint8_t>{0x03, 0x03, 0x10, 0x30, 0x21, 0x22}));
    ASSERT_NE(FlowControl(n->pResponseFrames), nullptr);
    EXPECT_EQ(FlowControl(n->pResponseFrames)->nIdentifier, 0x18DA10F1u);
}

// A pending answer and a positive single frame: no flow control is taken for it, the request ends at once.
TEST_F(IsoStandardEcu, APendingAnswerFollowedByASingleFrameCompletes)
{
    ASSERT_TRUE(sim->runScript(Rule("ECM", "31 01 02 03", "pending 1 50ms;", RoutineAnswer(0))).empty());
    DiagRequestNode *n = SendRoutine(0x7E0);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(Pcis(n->pResponseFrames), (std::vector<uint8_t>{0x03, 0x04}));
}

// 5,000 bytes: the first frame in the escape form (10 00 and the 32-bit length), 714 consecutive frames.
TEST_F(IsoStandardEcu, AnAnswerLongerThan4095BytesIsStoredWhole)
{
    Bytes answer{0x62, 0xF1, 0xA0};
    for (size_t i = 3; i < 5000; ++i)
        answer.push_back(uint8_t(i * 7));
    ASSERT_TRUE(sim->runScript(Rule("ECM", "22 F1 A0", "", answer)).empty());
    CISODiagSID22 *s = d->m_pISODiagSID22;
    s->Settings().Find("RecordData")->text = QStringLiteral("F1 A0");
    DiagRequestNode *n = Send(s, true, 0x7E0);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ASSERT_NE(n->pResponseFrames, nullptr);
    EXPECT_EQ(Hex(Bytes(n->pResponseFrames->abData, n->pResponseFrames->abData + 8)), "10 00 00 00 13 88 62 F1");
    EXPECT_EQ(n->pResponseFrames->bMessageStart, 1u);
    EXPECT_EQ(n->nExpectedFrames, 715u);
    EXPECT_EQ(n->nFrameCount2, 715u);
    EXPECT_EQ(Pcis(n->pResponseFrames).size(), 716u); // with the tester's flow control
    EXPECT_EQ(Message(n->pResponseFrames, 6), answer);
    // The view shows the message's bytes, not the length field: the first frame holds none past the service's
    // leading bytes.
    const RespDisplay view = respiso::Display(*n);
    ASSERT_FALSE(view.astrHex.isEmpty());
    EXPECT_EQ(view.astrHex[0], QString());
}

// The ECU's wait frames during a segmented request are stored as its flow control; the request goes on with the
// later "continue to send".
TEST_F(IsoStandardEcu, TheEcusWaitFramesAreStoredAndTheRequestCompletesOnTheLaterFlowControl)
{
    ASSERT_TRUE(sim->runScript("ecu-fault ECM fcwait 2\n").empty());
    CISODiagSID22 *s = d->m_pISODiagSID22;
    s->Settings().Find("RecordData")->text = QStringLiteral("F1 90 F1 8C F1 87 F1 90");
    DiagRequestNode *n = Send(s, true, 0x7E0);
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bWaitingForEcho == 0; }));
    EXPECT_EQ(Pcis(n->pRequestFrames), (std::vector<uint8_t>{0x10, 0x31, 0x31, 0x30, 0x21}));
    int flowControls = 0;
    for (const DiagFrameRecord *r = n->pRequestFrames; r != nullptr; r = r->pNext) {
        if ((r->abData[0] & 0xF0) != 0x30)
            continue;
        ++flowControls;
        EXPECT_EQ(r->bFlowControl, 1u);
        EXPECT_EQ(r->bSingleFrame, 0u);
        EXPECT_EQ(r->nIdentifier, 0x7E8u);
    }
    EXPECT_EQ(flowControls, 3);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ASSERT_NE(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->pResponseFrames->abData[2], 0x62);
}
