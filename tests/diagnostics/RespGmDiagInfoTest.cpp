// ReadDiagInfo and ReadDataByIdentifier in the response view: trouble-code lines with status, payload lines, the
// time-out row of a wait ended by the timer, and their log records.
#include "RespGmTestSupport.h"

#include "diagnostics/gmlan/GmlanServices.h"

#include <gtest/gtest.h>

using namespace gm_test;

namespace {

class RespGmDiagInfo : public RespGmTest {
protected:
    // A functional $A9 request by status mask, answered by two ECUs with two trouble codes and the empty frame
    // each; the timer then ends the wait.
    DiagRequestNode *TwoEcus()
    {
        DiagRequestNode *node = Store({0xA9,
                                       {Req(0x101, {0xFE, 0x03, 0xA9, 0x81, 0xFF})},
                                       {Uudt(0x541, {0x81, 0x01, 0x23, 0x05, 0x12, 0x00, 0x00, 0x00}),
                                        Uudt(0x542, {0x81, 0x04, 0x56, 0x1A, 0x10, 0x00, 0x00, 0x00}),
                                        Uudt(0x541, {0x81, 0x20, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00}),
                                        Uudt(0x542, {0x81, 0x01, 0x23, 0x77, 0x00, 0x00, 0x00, 0x00}),
                                        Uudt(0x541, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
                                        Uudt(0x542, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})},
                                       false});
        node->bAwaitResponse = 1;
        CDiagRequestList::OnMultiResponseTimeout(CDiagRequestList::kTimerMultiResponse);
        return node;
    }
    const QString byMask = QStringLiteral("Read Status Of DTC By Status Mask");
    const QString readById = QStringLiteral("Read Data By Identifier");
};

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace

TEST_F(RespGmDiagInfo, TwoEcusAndTheWaitEndedByTheTimer)
{
    DiagRequestNode *node = TwoEcus();
    ASSERT_EQ(node->bTimedOut, 1u);
    const RespDisplay d = Draw(node);
    const QString ok = byMask + " Is Successful";
    EXPECT_EQ(Descriptions(d), (QStringList{byMask, ok, ok, ok, ok, ok, ok, "Diagnostic Service Timeout"}));
    EXPECT_EQ(d.aRows.last().strId, QString());
    EXPECT_EQ(d.astrHex, (QStringList{"01 23 05 12 00 00 00 ", "04 56 1A 10 00 00 00 ", "20 04 00 02 00 00 00 ",
                                      "01 23 77 00 00 00 00 "}));
    EXPECT_EQ(d.astrDec.first(), QStringLiteral("001 035 005 018 000 000 000 "));
    EXPECT_EQ(d.astrAscii, (QStringList{"Throttle Sensor Circuit, Circuit Open, DTC is Current and History",
                                        "Knock Sensor Circuit, Signal Low, DTC is History",
                                        "Oxygen Sensor Heater, No Symptom, DTC is Current",
                                        "Throttle Sensor Circuit, Unknown"}));
    ExpectGolden(Log(node), "gm-diag-info-record.txt");
}

TEST_F(RespGmDiagInfo, TextsOfTheSubFunctionItWasSentWith)
{
    struct Case {
        std::vector<uint8_t> request;
        bool physical;
        const char *request_text, *positive;
    };
    const Case cases[] = {
        {{0x03, 0xA9, 0x80, 0x01}, true, "Read Status Of DTC By DTC Number",
         "Read Status Of DTC By DTC Number Is Successful"},
        {{0xFE, 0x03, 0xA9, 0x81, 0xFF}, false, "Read Status Of DTC By Status Mask",
         "Read Status Of DTC By Status Mask Is Successful"},
        {{0x02, 0xA9, 0x82}, true, "Send On Change DTC Count", "Send On Change DTC Count Is Confirmed"},
        {{0x02, 0xA9, 0x83}, true, "", ""},
    };
    CDiagGlobalsMgr::GetInstance()->m_pReadDiagInfo->Settings().Find("DefaSubFunc")->text = QStringLiteral("82:x");
    for (const Case &c : cases) {
        DiagRequestNode *node = Store({0xA9,
                                       {Req(0x241, c.request), Req(0x241, {0x21, 0x00})},
                                       {Uudt(0x541, {c.request[c.physical ? 2 : 3], 0x01, 0x23, 0x05, 0x00})},
                                       c.physical});
        const RespDisplay d = Draw(node);
        EXPECT_EQ(Descriptions(d), (QStringList{c.request_text, "", c.positive}));
        const QString log = Log(node);
        const QString line = resplog::FrameLine(*node->pRequestFrames);
        if (*c.request_text) {
            EXPECT_TRUE(log.contains(line + " " + QLatin1String(c.request_text) + "\r\n"));
            EXPECT_TRUE(log.contains(QStringLiteral("241 21 00 ") + Blanks(18) + " " + c.request_text + "\r\n"));
            EXPECT_TRUE(log.contains(QStringLiteral(" ") + c.positive + "\r\n"));
        } else {
            // Nothing, not even a line break, on the request lines of another sub-function.
            EXPECT_TRUE(log.contains(line + resplog::FrameLine(*node->pRequestFrames->pNext) + resplog::ResponseHead(89)));
            EXPECT_TRUE(log.contains(QStringLiteral("541 83 01 23 05 00 ") + Blanks(9) + resplog::DumpHeadFull()));
        }
    }
}

TEST_F(RespGmDiagInfo, StatusTexts)
{
    struct Case {
        uint8_t status;
        const char *text;
    };
    const Case cases[] = {{0x12, ", DTC is Current and History"},
                          {0x10, ", DTC is History"},
                          {0x02, ", DTC is Current"},
                          {0x00, ""},
                          {0xED, ""}};
    for (const Case &c : cases) {
        DiagRequestNode *node = Store({0xA9, {Req(0x241, {0x02, 0xA9, 0x81})},
                                       {Uudt(0x541, {0x81, 0x01, 0x23, 0x05, c.status})}});
        const QString line = QStringLiteral("Throttle Sensor Circuit, Circuit Open") + QLatin1String(c.text);
        EXPECT_EQ(Draw(node).astrAscii, QStringList{line});
        EXPECT_TRUE(Log(node).contains(QStringLiteral("001 035 005 ") + QString::asprintf("%03d ", c.status) +
                                       Blanks(28) + line + "\r\n"));
    }
}

TEST_F(RespGmDiagInfo, AFrameOfElevenBytesLeavesOneColumnOfFill)
{
    DiagRequestNode *node = Store({0xA9, {Req(0x241, {0x02, 0xA9, 0x81})},
                                   {Uudt(0x541, {0x81, 0x01, 0x23, 0x05, 0x00, 1, 2, 3, 4, 5, 6})}});
    EXPECT_TRUE(Log(node).contains(QStringLiteral("01 23 05 00 01 02 03 04 05 06    001 035 005 000 001 002 003 004 005 006     "
                                                  "Throttle Sensor Circuit, Circuit Open\r\n")));
}

TEST_F(RespGmDiagInfo, AnEmptyFrameAndANegativeAnswer)
{
    DiagRequestNode *node = Store({0xA9,
                                   {Req(0x241, {0x02, 0xA9, 0x81})},
                                   {Neg(0x641, 0xA9, 0x12), Uudt(0x541, {0x81, 0x00, 0x00, 0x00, 0x00}),
                                    Plain(0x541, {0x81, 0x01, 0x23, 0x05, 0x02})}});
    const RespDisplay d = Draw(node);
    EXPECT_EQ(Descriptions(d), (QStringList{byMask, "Diag Info Sub Function Not Supported",
                                            byMask + " Is Successful", ""}));
    EXPECT_EQ(d.astrHex, QStringList{"01 23 05 02 "});
    const QString log = Log(node);
    EXPECT_TRUE(log.contains(QStringLiteral("641 03 7F A9 12 ") + Blanks(12) + " Diag Info Sub Function Not Supported\r\n"));
    // The empty frame's row is blanks only; the frame without the response id gets a row but no line end.
    EXPECT_TRUE(log.contains(resplog::DumpHeadFull() + Blanks(21) + Blanks(28) + "\r\n01 23 05 02 "));
    EXPECT_TRUE(log.contains(QStringLiteral("541 81 01 23 05 02 ") + Blanks(9) + resplog::DumpHeadFull()));
    EXPECT_FALSE(log.contains(QStringLiteral("Diagnostic Service Timeout")));
    EXPECT_EQ(d.aRows.size(), 4);
}

TEST_F(RespGmDiagInfo, NoResponseWithAndWithoutTheTimeOutMark)
{
    for (bool timedOut : {false, true}) {
        DiagRequestNode *node = Store({0xA9, {Req(0x241, {0x02, 0xA9, 0x81})}, {}, true, 1, 1, timedOut});
        QStringList rows{byMask, "No response received"};
        if (timedOut)
            rows << "Diagnostic Service Timeout";
        EXPECT_EQ(Descriptions(Draw(node)), rows);
        EXPECT_TRUE(Log(node).endsWith(QStringLiteral("-\r\nNo response received\r\n") +
                                       (timedOut ? QStringLiteral("\r\nDiagnostic Service Timeout") : QString()) +
                                       resplog::ClosingRule(79)));
    }
}

TEST_F(RespGmDiagInfo, ReadByIdentifierLinesFromEachFramesDataStart)
{
    DiagRequestNode *node = Store({0x1A,
                                   {Req(0x241, {0x02, 0x1A, 0x90})},
                                   {Ff(0x641, {0x10, 0x0E, 0x5A, 0x90, 0x31, 0x47, 0x31, 0x4A}), Fc(0x241),
                                    Cf(0x641, {0x21, 0x43, 0x44, 0x00, 0x45, 0x46, 0x47, 0x48}),
                                    Cf(0x641, {0x22, 0x49, 0x4A})}});
    const RespDisplay d = Draw(node);
    EXPECT_EQ(Descriptions(d), (QStringList{readById, readById + " Successful", "", "", ""}));
    EXPECT_EQ(d.astrHex, (QStringList{"31 47 31 4A ", "43 44 00 45 46 47 48 ", "49 4A "}));
    EXPECT_EQ(d.astrDec, (QStringList{"049 071 049 074 ", "067 068 000 069 070 071 072 ", "073 074 "}));
    EXPECT_EQ(d.astrAscii, (QStringList{"1 G 1 J ", "C D ", "I J "}));
    // A single frame from byte 3; a negative answer adds no line.
    DiagRequestNode *single = Store({0x1A, {Req(0x241, {0x02, 0x1A, 0x90})},
                                     {Sf(0x641, {0x04, 0x5A, 0x90, 0x41, 0x42}), Neg(0x642, 0x1A, 0x31)}});
    const RespDisplay s = Draw(single);
    EXPECT_EQ(s.astrHex, QStringList{"41 42 "});
    EXPECT_EQ(Descriptions(s), (QStringList{readById, readById + " Successful", "Identifier Out Of Range"}));
}

TEST_F(RespGmDiagInfo, ACompletedPhysicalRequestMarkedByTheTimer)
{
    DiagRequestNode *node = Store({0x1A, {Req(0x241, {0x02, 0x1A, 0x90})},
                                   {WithUsdt(Sf(0x641, {0x04, 0x5A, 0x90, 0x41, 0x42}), 0x01)}});
    node->bAwaitResponse = 0; // every frame is in
    CDiagRequestList::OnMultiResponseTimeout(CDiagRequestList::kTimerMultiResponse);
    const RespDisplay d = Draw(node);
    EXPECT_EQ(Descriptions(d), (QStringList{readById, readById + " Successful With USDT Timeout Error",
                                            "Diagnostic Service Timeout"}));
    EXPECT_TRUE(Log(node).contains(QStringLiteral("\r\nDiagnostic Service Timeout") + resplog::DumpHeadFull()));
}

TEST_F(RespGmDiagInfo, ReadByIdentifierRecordGolden)
{
    DiagRequestNode *node = Store({0x1A,
                                   {Req(0x241, {0x02, 0x1A, 0x90})},
                                   {Ff(0x641, {0x10, 0x0E, 0x5A, 0x90, 0x31, 0x47, 0x31, 0x4A}), Fc(0x241),
                                    WithUsdt(Cf(0x641, {0x21, 0x43, 0x44, 0x00, 0x45, 0x46, 0x47, 0x48}), 0x02),
                                    Cf(0x641, {0x22, 0x49, 0x4A}), Neg(0x642, 0x1A, 0x31)},
                                   true, 1, 1, true});
    node->nRequestTime = 100;
    node->nResponseTime = 90000;
    ExpectGolden(Log(node), "gm-read-by-id-record.txt");
}
