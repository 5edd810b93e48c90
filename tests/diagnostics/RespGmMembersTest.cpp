// The GMLAN members drawn and recorded on the skeleton alone: ClearDiagnosticInformation,
// InitiateDiagnosticOperation, ReturnToNormalMode and DisableNormalCommunication.
#include "RespGmTestSupport.h"

#include "diagnostics/gmlan/GmlanServices.h"

#include <gtest/gtest.h>

using namespace gm_test;

namespace {

class RespGmMembers : public RespGmTest {};

QString Dashes(int n) { return QString(n, QLatin1Char('-')); }
QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace

TEST_F(RespGmMembers, ClearShowsSuccessAndTheBytesFromByteTwoInEachList)
{
    struct Case {
        std::vector<uint8_t> bytes;
        QString hex, dec, ascii;
    };
    const Case cases[] = {
        {{0x01, 0x44}, "", "", ""},
        {{0x01, 0x44, 0x55, 0x55, 0x41, 0x00, 0x42, 0x55}, "55 55 41 00 42 55 ", "085 085 065 000 066 085 ",
         "U U A "},
    };
    for (const Case &c : cases) {
        DiagRequestNode *node = Store({0x04, {Req(0x7E0, {0x01, 0x04})}, {Sf(0x7E8, c.bytes)}});
        const RespDisplay d = Draw(node);
        ASSERT_EQ(d.aRows.size(), 2);
        EXPECT_EQ(d.aRows[0].strDescription, QStringLiteral("Clear Diagnostic Information"));
        EXPECT_EQ(d.aRows[1].strDescription, QStringLiteral("Clear Diagnostic Information Successful"));
        EXPECT_EQ(d.astrHex, QStringList{c.hex});
        EXPECT_EQ(d.astrDec, QStringList{c.dec});
        EXPECT_EQ(d.astrAscii, QStringList{c.ascii});
    }
}

TEST_F(RespGmMembers, NegativeTextsByTheCodeInUpperCaseHexWithoutLeadingZero)
{
    struct Case {
        uint8_t sid, code;
        const char *text;
    };
    const Case cases[] = {
        {0x04, 0x12, "Clear Sub Function Not Supported"},
        {0x04, 0x0A, "Clear Code Ten"},
        {0x04, 0x31, "Unknown Error Has Occurred"},
        {0x10, 0x12, "Init Sub Function Not Supported"},
        {0x20, 0x22, "Return Conditions Not Correct"},
        {0x28, 0x22, "Disable Conditions Not Correct"},
    };
    for (const Case &c : cases) {
        DiagRequestNode *node = Store({c.sid, {Req(0x7E0, {0x02, c.sid, 0x02})}, {Neg(0x7E8, c.sid, c.code)}});
        const RespDisplay d = Draw(node);
        ASSERT_EQ(d.aRows.size(), 2) << int(c.sid);
        EXPECT_EQ(d.aRows[1].strDescription, QLatin1String(c.text)) << int(c.sid) << " " << int(c.code);
        EXPECT_TRUE(d.astrHex.isEmpty());
        EXPECT_TRUE(Log(node).contains(QStringLiteral("7E8 03 7F %1 %2 ").arg(c.sid, 2, 16, QLatin1Char('0')).toUpper()
                                       .arg(c.code, 2, 16, QLatin1Char('0')).toUpper() +
                                       Blanks(12) + " " + QLatin1String(c.text) + "\r\n"))
            << Log(node).toStdString();
    }
}

TEST_F(RespGmMembers, TheClearLogTakesTheObdTextWithoutExtendedAddressingTheViewNever)
{
    DiagRequestNode *node = Store({0x04, {Req(0x7E0, {0x01, 0x04})}, {Neg(0x7E8, 0x04, 0x22)}});
    DiagRequestNode *init = Store({0x10, {Req(0x7E0, {0x02, 0x10, 0x02})}, {Neg(0x7E8, 0x10, 0x12)}});
    for (uint32_t ext : {0u, 1u}) {
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = ext;
        // Only $04 doubles as an OBD mode.
        EXPECT_TRUE(Log(init).contains(QStringLiteral(" Init Sub Function Not Supported\r\n")));
        EXPECT_EQ(Draw(node).aRows[1].strDescription, QStringLiteral("Clear Conditions Not Correct"));
        const QString log = Log(node);
        EXPECT_EQ(log.contains(QStringLiteral(" Obd Conditions Not Correct\r\n")), ext == 0);
        EXPECT_EQ(log.contains(QStringLiteral(" Clear Conditions Not Correct\r\n")), ext == 1);
    }
}

TEST_F(RespGmMembers, ClearRecordGolden)
{
    DiagRequestNode *node = Store({0x04,
                                   {Req(0x7E0, {0x01, 0x04})},
                                   {Ff(0x7E8, {0x10, 0x09, 0x44, 1, 2, 3, 4, 5}), Cf(0x7E8, {0x21, 6, 7}),
                                    Neg(0x7E9, 0x04, 0x12)}});
    node->nRequestTime = 123456;
    node->nResponseTime = 234567;
    ExpectGolden(Log(node), "gm-clear-record.txt");
}

TEST_F(RespGmMembers, InitiateIsLabelledByTheSubFunctionItWasSentWith)
{
    struct Case {
        std::vector<uint8_t> request;
        bool physical;
        const char *requestText, *positiveText;
    };
    const Case cases[] = {
        {{0x02, 0x10, 0x02}, true, "Disable All DTCs", "Disable All DTCs Is Confirmed"},
        {{0x02, 0x10, 0x03}, true, "Enable All DTCs During Device Control",
         "Enable All DTCs During Device Control Is Confirmed"},
        {{0x02, 0x10, 0x04}, true, "WakeUp Links", "WakeUp Links Is Confirmed"},
        {{0xFE, 0x02, 0x10, 0x02}, false, "Disable All DTCs", "Disable All DTCs Is Confirmed"},
        {{0x02, 0x10, 0x05}, true, "", ""},
        {{0x01, 0x10}, true, "", ""},
    };
    // The setting now differs from every sent byte.
    CDiagGlobalsMgr::GetInstance()->m_pInitDiagOprn->Settings().Find("DefaSubFunc")->text = QStringLiteral("04:Wake");
    for (const Case &c : cases) {
        DiagRequestNode *node = Store({0x10, {Req(0x7E0, c.request)}, {Sf(0x7E8, {0x01, 0x50})}, c.physical});
        const RespDisplay d = Draw(node);
        ASSERT_EQ(d.aRows.size(), 2);
        EXPECT_EQ(d.aRows[0].strDescription, QLatin1String(c.requestText));
        EXPECT_EQ(d.aRows[1].strDescription, QLatin1String(c.positiveText));
        const QString log = Log(node);
        const QString request = *c.requestText ? QStringLiteral(" ") + QLatin1String(c.requestText) : QString();
        EXPECT_TRUE(log.contains(resplog::FrameLine(*node->pRequestFrames) + request + "\r\n"));
        const QString positive = *c.positiveText ? QStringLiteral(" ") + QLatin1String(c.positiveText) : QString();
        EXPECT_TRUE(log.contains(QStringLiteral("7E8 01 50 ") + Blanks(18) + positive + "\r\n"));
    }
    // No request record: no text at all.
    DiagRequestNode *bare = Store({0x10, {}, {Sf(0x7E8, {0x01, 0x50})}});
    EXPECT_EQ(Draw(bare).aRows[0].strDescription, QString());
}

TEST_F(RespGmMembers, InitiateIdentifiersByProtocolInTheViewAndThreeDigitsInTheLog)
{
    struct Case {
        uint32_t protocol;
        uint32_t id;
        const char *shown, *logged;
    };
    const Case cases[] = {
        {2, 0x0012ABCD, "0012ABCD", "12ABCD"},
        {1, 0x07E0, "7E0", "7E0"},
        {4, 0x00F110, "00F110", "F110"},
        {5, 0x00F110, "00F110", "F110"},
    };
    for (const Case &c : cases) {
        DiagRequestNode *node =
            Store({0x10, {Req(c.id, {0x02, 0x10, 0x02})}, {Sf(c.id, {0x01, 0x50})}, true, c.protocol});
        const RespDisplay d = Draw(node);
        EXPECT_EQ(Ids(d), (QStringList{c.shown, c.shown}));
        EXPECT_TRUE(Log(node).contains(QStringLiteral("\r\n") + QLatin1String(c.logged) + " 02 10 02 "));
    }
    // The other members keep three digits whatever the protocol.
    DiagRequestNode *clear = Store({0x04, {Req(0x0012ABCD, {0x01, 0x04})}, {}, true, 2});
    EXPECT_EQ(Draw(clear).aRows[0].strId, QStringLiteral("12ABCD"));
}

TEST_F(RespGmMembers, LineEndsOfARecordWithoutTheResponseId)
{
    struct Case {
        uint8_t sid;
        bool ends;
        int hexLines; // list lines of the two response records
        const char *positive; // the positive text on the first frame, which carries the response id
    };
    const Case cases[] = {{0x04, false, 2, "Clear Diagnostic Information Successful"},
                          {0x10, true, 2, "Disable All DTCs Is Confirmed"},
                          {0x20, false, 0, "Return To Normal Mode Successful"},
                          {0x28, false, 0, "Normal Communication Is Being Disabled"}};
    for (const Case &c : cases) {
        DiagRequestNode *node = Store({c.sid,
                                       {Req(0x7E0, {0x02, c.sid, 0x02})},
                                       {Ff(0x7E8, {0x10, 0x08, uint8_t(c.sid + 0x40), 1, 2, 3, 4, 5}),
                                        Cf(0x7E8, {0x21, 6, 7})}});
        const QString log = Log(node);
        const QString cfLine = QStringLiteral("7E8 21 06 07 ") + Blanks(15);
        EXPECT_TRUE(log.contains(cfLine + (c.ends ? QStringLiteral("\r\n\r\n===") : QStringLiteral("\r\n==="))))
            << int(c.sid);
        const RespDisplay d = Draw(node);
        EXPECT_EQ(d.astrHex.size(), c.hexLines) << int(c.sid);
        EXPECT_EQ(d.astrDec.size(), c.hexLines);
        EXPECT_EQ(d.astrAscii.size(), c.hexLines);
        EXPECT_EQ(d.aRows[1].strDescription, QLatin1String(c.positive)) << int(c.sid);
        EXPECT_EQ(d.aRows[2].strDescription, QString());
        EXPECT_TRUE(log.contains(resplog::FrameLine(*node->pResponseFrames) + QLatin1Char(' ') +
                                 QLatin1String(c.positive) + QStringLiteral("\r\n")))
            << int(c.sid);
        if (c.hexLines > 0) {
            EXPECT_EQ(d.astrHex[1], QStringLiteral("07 "));
        }
    }
}

TEST_F(RespGmMembers, DisableAndReturnTextsAndTheirRules)
{
    DiagRequestNode *disable = Store({0x28, {Req(0x7E0, {0x01, 0x28})}, {Sf(0x7E8, {0x01, 0x68})}});
    EXPECT_EQ(Draw(disable).aRows[1].strDescription, QStringLiteral("Normal Communication Is Being Disabled"));
    const QString disableLog = Log(disable);
    EXPECT_TRUE(disableLog.contains(QStringLiteral("7E8 01 68 ") + Blanks(18) +
                                    " Normal Communication Is Being Disabled\r\n"));
    EXPECT_TRUE(disableLog.contains(QStringLiteral("Request Information\t:") + Dashes(86) + "\r\n"));
    EXPECT_TRUE(disableLog.endsWith(QStringLiteral("\r\n") + QString(111, QLatin1Char('=')) + "\r\n\r\n"));

    DiagRequestNode *ret = Store({0x20, {Req(0x7E0, {0x01, 0x20})}, {Sf(0x7E8, {0x01, 0x60})}});
    EXPECT_EQ(Draw(ret).aRows[1].strDescription, QStringLiteral("Return To Normal Mode Successful"));
    const QString retLog = Log(ret);
    EXPECT_TRUE(retLog.contains(QStringLiteral("7E0 01 20 ") + Blanks(18) + " Return To Normal Mode\r\n"));
    EXPECT_TRUE(retLog.contains(QStringLiteral("Response Information\t:") + Dashes(89) + "\r\n"));
    EXPECT_TRUE(retLog.endsWith(QStringLiteral("\r\n") + QString(114, QLatin1Char('=')) + "\r\n\r\n"));
}

TEST_F(RespGmMembers, NoResponseRowAndLine)
{
    for (uint8_t sid : {0x04, 0x10, 0x20, 0x28}) {
        DiagRequestNode *node = Store({sid, {Req(0x7E0, {0x01, sid})}, {}});
        const RespDisplay d = Draw(node);
        ASSERT_EQ(d.aRows.size(), 2);
        EXPECT_EQ(d.aRows[1], (RespRow{QString(), QString(), QStringLiteral("No response received")}));
        EXPECT_TRUE(Log(node).contains(QStringLiteral("-\r\nNo response received\r\n\r\n===")));
    }
}

TEST_F(RespGmMembers, OnlyTheFirstRequestRowIsLabelledWhileEveryRequestLineOfTheLogIs)
{
    DiagRequestNode *node = Store({0x04,
                                   {Req(0x7E0, {0x10, 0x09, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55}),
                                    Req(0x7E0, {0x21, 0x66, 0x77})},
                                   {Sf(0x7E8, {0x01, 0x44})}});
    const RespDisplay d = Draw(node);
    ASSERT_EQ(d.aRows.size(), 3);
    EXPECT_EQ(d.aRows[0].strDescription, QStringLiteral("Clear Diagnostic Information"));
    EXPECT_EQ(d.aRows[1], (RespRow{QStringLiteral("7E0"), QStringLiteral("21 66 77 "), QString()}));
    const QString log = Log(node);
    EXPECT_TRUE(log.contains(QStringLiteral("7E0 10 09 04 11 22 33 44 55  Clear Diagnostic Information\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("7E0 21 66 77 ") + Blanks(15) + " Clear Diagnostic Information\r\n"));
}
