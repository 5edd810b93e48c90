// The GMLAN members that interpret one byte of the answer, label records by their own transport errors or add dump
// blocks: memory reads, dynamic messages, PIDs by address, packet identifiers, security access, download,
// programmed state, programming mode, transfer, write and device control.
#include "RespGmTestSupport.h"

#include "diagnostics/gmlan/GmlanServices.h"

#include <gtest/gtest.h>

using namespace gm_test;

namespace {

class RespGmServiceMembers : public RespGmTest {
protected:
    void SetUp() override
    {
        RespGmTest::SetUp();
        WriteFile(QStringLiteral("VXDiagErrors.ini"),
                  "[ReadMemoryByAddressGM]\r\n31=Memory Out Of Range\r\n"
                  "[SecurityAccessGM]\r\n35=Invalid Key\r\n5=Code Five\r\n"
                  "[ProgrammingModeGM]\r\n78=Programming Pending\r\n"
                  "[ReportPrgmmingStateGM]\r\n12=State Error\r\n"
                  "[TransferDataGM]\r\n73=Wrong Sequence\r\n"
                  "[DeviceControlGM]\r\nA=Control Code Ten\r\n"
                  "[WriteDataByIdentifierGM]\r\n31=Write Out Of Range\r\n");
        WriteFile(QStringLiteral("VXDiagConfig.ini"), "[ReportPrgmmingStateGM]\r\nState0A=Fully Programmed\r\n");
        platform::PrivateProfile::ClearCache();
    }
    static DiagSetting *Setting(CGmlanDiagService *s, const char *key) { return s->Settings().Find(key); }
};

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace

TEST_F(RespGmServiceMembers, MemoryReadFromTheStartIndexAfterTheEchoedAddress)
{
    Setting(CDiagGlobalsMgr::GetInstance()->m_pReadMemByAddr, "MemAddrSize")->value = 4;
    DiagRequestNode *node = Store({0x23, {Req(0x241, {0x07, 0x23, 0x00, 0x01, 0x02, 0x03, 0x02})},
                                   {Sf(0x641, {0x07, 0x63, 0x00, 0x01, 0x02, 0x03, 0x41, 0x42})}});
    RespDisplay d = Draw(node);
    EXPECT_EQ(d.astrHex, QStringList{"41 42 "});
    EXPECT_EQ(d.astrDec, QStringList{"065 066 "});
    EXPECT_EQ(d.astrAscii, QStringList{"A B "});
    EXPECT_EQ(Descriptions(d), (QStringList{"Read Memory By Address", "Read Memory By Address Successful"}));
    EXPECT_TRUE(Log(node).endsWith(resplog::DumpHeadFull(114, 114) + "41 42 " + Blanks(30) + "065 066 " + Blanks(40) +
                                   "A B \r\n" + resplog::ClosingRule(114)));

    // A first frame shows only its byte 7, consecutive frames from byte 1; a zero first byte: no ASCII line.
    DiagRequestNode *seg = Store({0x23, {Req(0x241, {0x07, 0x23, 0x00, 0x01, 0x02, 0x03, 0x0A})},
                                  {Ff(0x641, {0x10, 0x0F, 0x63, 0x00, 0x01, 0x02, 0x03, 0x00}), Fc(0x241),
                                   Cf(0x641, {0x21, 0x43, 0x44})}});
    d = Draw(seg);
    EXPECT_EQ(d.astrHex, (QStringList{"00 ", "43 44 "}));
    EXPECT_EQ(d.astrAscii, QStringList{"C D "});
    const QString log = Log(seg);
    EXPECT_TRUE(log.contains(resplog::DumpHeadFull(114, 114) + "00 " + Blanks(33) + "000 " + Blanks(44) + "\r\n43 44 "));
    EXPECT_TRUE(log.contains(QStringLiteral("241 30 00 00 ") + Blanks(15) + "\r\n"));

    // An answer shorter than its start index: no line, no row; a negative text right after the bytes.
    DiagRequestNode *shortAnswer = Store({0x23, {Req(0x241, {0x02, 0x23, 0x00})},
                                          {Sf(0x641, {0x05, 0x63, 0x00, 0x01, 0x02, 0x03}), Neg(0x642, 0x23, 0x31)}});
    d = Draw(shortAnswer);
    EXPECT_TRUE(d.astrHex.isEmpty());
    EXPECT_TRUE(d.astrAscii.isEmpty());
    EXPECT_EQ(Descriptions(d).last(), QStringLiteral("Memory Out Of Range"));
    const QString shortLog = Log(shortAnswer);
    EXPECT_TRUE(shortLog.endsWith(resplog::DumpHeadFull(114, 114) + resplog::ClosingRule(114)));
    EXPECT_TRUE(shortLog.contains(QStringLiteral("642 03 7F 23 31 ") + Blanks(12) + "Memory Out Of Range\r\n"));
}

TEST_F(RespGmServiceMembers, DynamicMessageAndPidByAddress)
{
    CDiagGlobalsMgr::GetInstance()->m_pDefinePIDByAddress->m_strServiceName = QStringLiteral("My PID Definer");
    DiagRequestNode *pid = Store({0x2D, {Req(0x241, {0x02, 0x2D, 0x01})}, {WithUsdt(Sf(0x641, {0x01, 0x6D}), 1)}});
    EXPECT_EQ(Descriptions(Draw(pid)), (QStringList{"My PID Definer", "DefinePIDByAddress Successful"}));
    EXPECT_TRUE(Log(pid).contains(QStringLiteral("641 01 6D ") + Blanks(18) + " My PID Definer Successful\r\n"));
    EXPECT_TRUE(Log(pid).contains(QStringLiteral("Request Information\t:") + QString(86, QLatin1Char('-'))));

    DiagRequestNode *dyn = Store({0x2C, {WithUsdt(Req(0x241, {0x02, 0x2C, 0x01}), 2)},
                                  {WithUsdt(Sf(0x641, {0x01, 0x6C}), 1), Plain(0x641, {0x21, 0x00})}});
    const QString name = QStringLiteral("Dynamically Define Message");
    EXPECT_EQ(Descriptions(Draw(dyn)),
              (QStringList{name + " With USDT Sequence Error", name + " Successful With USDT Timeout Error", ""}));
    EXPECT_TRUE(Draw(dyn).astrHex.isEmpty());
    const QString log = Log(dyn);
    EXPECT_TRUE(log.contains(QStringLiteral("241 02 2C 01 ") + Blanks(15) + " " + name + " With USDT Sequence Error\r\n"));
    EXPECT_TRUE(log.contains(QStringLiteral("641 01 6C ") + Blanks(18) + " " + name +
                             " Successful\r\n With USDT Timeout Error\r\n641 21 00 " + Blanks(18) + "\r\n===="));
}

TEST_F(RespGmServiceMembers, PacketIdentifiersAndTheDpidsWithoutARecord)
{
    CReadDtByPktId *service = CDiagGlobalsMgr::GetInstance()->m_pReadDtByPktId;
    Setting(service, "DPIDList")->text = QStringLiteral("01 02 03");
    const QString name = QStringLiteral("Read Data By Packet Identifier");
    struct Case {
        const char *subFunction;
        const char *rowEnd;
    };
    const Case cases[] = {{"01:stopSending", " Except DPID(s) 02 "}, {"00:sendOneResponse", ""}};
    for (const Case &c : cases) {
        Setting(service, "DefaSubFunc")->text = QLatin1String(c.subFunction);
        const QString sched = QLatin1String(c.subFunction).mid(3) + " For Scheduled DPID(s)";
        DiagRequestNode *node = Store({0xAA,
                                       {Ff(0x241, {0x10, 0x08, 0xAA, 0x01, 0x01, 0x02, 0x03, 0x00}),
                                        Fc(0x641), Cf(0x241, {0x21, 0x00})},
                                       {Uudt(0x541, {0x01, 0x11, 0x22}), Plain(0x541, {0x03, 0x33})}});
        const RespDisplay d = Draw(node);
        EXPECT_EQ(Descriptions(d), (QStringList{name + " " + sched, "", "",
                                                name + " " + sched + " Successful" + QLatin1String(c.rowEnd), ""}));
        const QString log = Log(node);
        EXPECT_TRUE(log.contains(QStringLiteral("541 01 11 22 ") + Blanks(15) + " " + name + " " + sched +
                                 " Successful Except Dpids 02 \r\n541 03 33 " + Blanks(18) + "\r\n"))
            << log.toStdString();
        EXPECT_EQ(log.count(QStringLiteral(" ") + name + " " + sched + "\r\n"), 3);
    }
}

TEST_F(RespGmServiceMembers, SecurityAccessByItsLevel)
{
    struct Case {
        std::vector<uint8_t> bytes;
        const char *text;
    };
    const Case cases[] = {{{0x04, 0x67, 0x01, 0xAB, 0xCD}, "Security Access SPSrequestSeed Is Confirmed"},
                          {{0x02, 0x67, 0x02}, "Security Access SPSsendKey Is Confirmed"},
                          {{0x04, 0x67, 0x03, 0xAB, 0xCD}, "Security Access DevCtrlrequestSeed Is Confirmed"},
                          {{0x02, 0x67, 0x04}, "Security Access DevCtrlsendKey Is Confirmed"},
                          {{0x02, 0x67, 0x05}, ""}};
    for (const Case &c : cases) {
        DiagRequestNode *node = Store({0x27, {Req(0x241, {0x02, 0x27, 0x01})}, {Sf(0x641, c.bytes)}});
        EXPECT_EQ(Descriptions(Draw(node)).last(), QLatin1String(c.text));
        EXPECT_TRUE(Draw(node).astrHex.isEmpty());
        const DiagFrameRecord *r = node->pResponseFrames;
        EXPECT_TRUE(Log(node).contains(resplog::FrameLine(*r) + QLatin1String(c.text) + "\r\n\r\n==="));
    }
    // A segmented positive answer is read by its level too: the level follows the first frame's two length bytes.
    DiagRequestNode *segmented =
        Store({0x27,
               {Req(0x241, {0x02, 0x27, 0x03})},
               {Ff(0x641, {0x10, 0x09, 0x67, 0x03, 0xA1, 0xA2, 0xA3, 0xA4}), Fc(0x241), Cf(0x641, {0x21, 0xA5, 0xA6, 0xA7})}});
    EXPECT_EQ(Descriptions(Draw(segmented)),
              (QStringList{QStringLiteral("Security Access"), QStringLiteral("Security Access DevCtrlrequestSeed Is Confirmed"), QString(),
                           QString()}));
    EXPECT_TRUE(Log(segmented).contains(resplog::FrameLine(*segmented->pResponseFrames) +
                                        QStringLiteral("Security Access DevCtrlrequestSeed Is Confirmed\r\n")));
    for (auto [code, text] : {std::pair{uint8_t(0x35), "Invalid Key"}, std::pair{uint8_t(0x05), "Code Five"}}) {
        DiagRequestNode *node = Store({0x27, {Req(0x241, {0x02, 0x27, 0x01})}, {Neg(0x641, 0x27, code)}});
        EXPECT_EQ(Descriptions(Draw(node)).last(), QLatin1String(text));
        EXPECT_TRUE(Log(node).contains(QStringLiteral(" ") + text + "\r\n"));
    }
    // A record without the response id still ends its line.
    DiagRequestNode *other = Store({0x27, {Req(0x241, {0x02, 0x27, 0x01})}, {Plain(0x641, {0x21, 0x01})}});
    EXPECT_TRUE(Log(other).contains(QStringLiteral("641 21 01 ") + Blanks(18) + "\r\n\r\n==="));
}

TEST_F(RespGmServiceMembers, DownloadStateAndProgrammingMode)
{
    // $34: lines of every non-negative record and a dump block with its own head after each.
    DiagRequestNode *down = Store({0x34,
                                   {Req(0x241, {0x02, 0x34, 0x00})},
                                   {Sf(0x641, {0x07, 0x74, 0x41, 0x00, 0x42, 0x43, 0x44, 0x45}),
                                    Sf(0x642, {0x01, 0x74}), Sf(0x643, {0x02, 0x74, 0x46}), Neg(0x644, 0x34, 0x31)}});
    RespDisplay d = Draw(down);
    EXPECT_EQ(d.astrHex, (QStringList{"41 00 42 43 44 45 ", "", "46 "}));
    EXPECT_EQ(d.astrAscii, (QStringList{"A ", "", "F "}));
    const QString downLog = Log(down);
    EXPECT_EQ(downLog.count(QStringLiteral("\r\nHex") + Blanks(33) + "Decimal"), 3);
    EXPECT_TRUE(downLog.contains(resplog::DumpHeadFull(114, 114) + "41 00 42 43 44 45 " + Blanks(18) +
                                 "065 000 066 067 068 069 " + Blanks(24) + "A 642 01 74 ")); // no line end after a download row
    EXPECT_TRUE(downLog.contains(resplog::DumpHeadFull(114, 114) + Blanks(36) + Blanks(48) + "643 02 74 46 "));

    // $A2: the state text of byte 2.
    DiagRequestNode *state = Store({0xA2, {Req(0x241, {0x01, 0xA2})},
                                    {Sf(0x641, {0x02, 0xE2, 0x0A}), Sf(0x642, {0x02, 0xE2, 0x0B}), Neg(0x643, 0xA2, 0x12)}});
    EXPECT_EQ(Descriptions(Draw(state)),
              (QStringList{"Report Programming State", "Programming State : Fully Programmed",
                           "Programming State : Unknown State", "State Error"}));
    EXPECT_TRUE(Log(state).contains(QStringLiteral(" Programming State : Fully Programmed\r\n")));
    EXPECT_TRUE(Draw(state).astrHex.isEmpty());

    // $A5: labelled by the byte it was sent with, whatever the setting now.
    Setting(CDiagGlobalsMgr::GetInstance()->m_pPrgmingMode, "DefaSubFunc")->text = QStringLiteral("03:enable");
    DiagRequestNode *prog = Store({0xA5, {Req(0x241, {0x02, 0xA5, 0x01})},
                                   {Sf(0x641, {0x01, 0xE5}), Neg(0x642, 0xA5, 0x78)}});
    d = Draw(prog);
    EXPECT_EQ(Descriptions(d), (QStringList{"Request Programming Mode", "Request Programming Mode Successful",
                                            "Programming Pending"}));
    EXPECT_EQ(d.astrHex, QStringList{""});
    const QString progLog = Log(prog);
    EXPECT_TRUE(progLog.contains(QStringLiteral("241 02 A5 01 ") + Blanks(15) + " Request Programming Mode\r\n"));
    EXPECT_TRUE(progLog.contains(QStringLiteral(" Request Programming Mode Successful\r\n") +
                                 resplog::DumpHeadFull(114, 114) + Blanks(84) + "\r\n642 "));
    DiagRequestNode *enable = Store({0xA5, {Req(0x241, {0x02, 0xA5, 0x03})}, {Neg(0x642, 0xA5, 0x78)}});
    EXPECT_EQ(Descriptions(Draw(enable)), (QStringList{"Enable Programming Mode", "Error Code Not supported"}));
    EXPECT_TRUE(Log(enable).contains(QStringLiteral(" Programming Pending\r\n")));
    DiagRequestNode *none = Store({0xA5, {Req(0x241, {0x02, 0xA5, 0x04})}, {Sf(0x641, {0x01, 0xE5})}});
    EXPECT_EQ(Descriptions(Draw(none)), (QStringList{"", ""}));
    EXPECT_TRUE(Log(none).contains(QStringLiteral("241 02 A5 04 ") + Blanks(15) + "\r\n"));
}

TEST_F(RespGmServiceMembers, TransferWriteAndDeviceControl)
{
    const QString usdt = QStringLiteral(" With USDT Timeout Error With USDT Sequence Error");
    DiagRequestNode *transfer = Store({0x36,
                                       {WithUsdt(Ff(0x241, {0x10, 0x10, 0x36, 0x00, 1, 2, 3, 4}), 3), Fc(0x641),
                                        Cf(0x241, {0x21, 5, 6, 7}), WithUsdt(Cf(0x241, {0x22, 8}), 1)},
                                       {Sf(0x641, {0x01, 0x76}), WithUsdt(Neg(0x642, 0x36, 0x73), 2)}});
    const RespDisplay d = Draw(transfer);
    EXPECT_EQ(Descriptions(d), (QStringList{"Transfer Data" + usdt, "", "", "", "Transfer Data Successful",
                                            "Wrong Sequence With USDT Sequence Error"}));
    EXPECT_TRUE(d.astrHex.isEmpty());
    const QString log = Log(transfer);
    EXPECT_TRUE(log.contains(QStringLiteral("241 10 10 36 00 01 02 03 04  Transfer Data") + usdt + "\r\n"));
    EXPECT_TRUE(log.contains(QStringLiteral("641 30 00 00 ") + Blanks(15) + " Transfer Data\r\n"));
    EXPECT_TRUE(log.contains(QStringLiteral("241 22 08 ") + Blanks(18) + " Transfer Data With USDT Timeout Error\r\n"));
    EXPECT_TRUE(log.contains(QStringLiteral(" Wrong Sequence With USDT Sequence Error\r\n")));

    DiagRequestNode *write = Store({0x3B, {Req(0x241, {0x02, 0x3B, 0x90})}, {}, true, 1, 1, true});
    EXPECT_EQ(Descriptions(Draw(write)),
              (QStringList{"Write Data By Identifier", "No response received", "Diagnostic Service Timeout"}));
    EXPECT_TRUE(Log(write).endsWith(QStringLiteral("No response received\r\n\r\nDiagnostic Service Timeout") +
                                    resplog::ClosingRule(114)));
    DiagRequestNode *written = Store({0x3B, {Req(0x241, {0x02, 0x3B, 0x90})}, {WithUsdt(Sf(0x641, {0x02, 0x7B, 0x90}), 1)}});
    EXPECT_EQ(Descriptions(Draw(written)).last(),
              QStringLiteral("Data Is written By Identifier Successfully With USDT Timeout Error"));
    EXPECT_TRUE(Log(written).contains(QStringLiteral(" Data Is written By Identifier Successfully With USDT Timeout Error\r\n")));

    DiagRequestNode *control = Store({0xAE, {WithUsdt(Req(0x241, {0x02, 0xAE, 0x01}), 1)},
                                      {WithUsdt(Sf(0x641, {0x01, 0xEE}), 3), WithUsdt(Neg(0x642, 0xAE, 0x0A), 3)}});
    EXPECT_EQ(Descriptions(Draw(control)), (QStringList{"Device Control With USDT Timeout Error",
                                                        "Device Control Successful", "Control Code Ten"}));
    const QString controlLog = Log(control);
    EXPECT_TRUE(controlLog.contains(QStringLiteral(" Device Control Successful\r\n")));
    EXPECT_TRUE(controlLog.contains(QStringLiteral(" Control Code Ten\r\n")));
    EXPECT_TRUE(controlLog.endsWith(QStringLiteral("\r\n") + QString(111, QLatin1Char('=')) + "\r\n\r\n"));
}

TEST_F(RespGmServiceMembers, RecordGoldens)
{
    Setting(CDiagGlobalsMgr::GetInstance()->m_pReadMemByAddr, "MemAddrSize")->value = 2;
    DiagRequestNode *mem = Store({0x23, {Req(0x241, {0x05, 0x23, 0x12, 0x34, 0x04})},
                                  {Sf(0x641, {0x07, 0x63, 0x12, 0x34, 0x31, 0x32, 0x00, 0x33})}});
    ExpectGolden(Log(mem), "gm-read-memory-record.txt");
    DiagRequestNode *prog = Store({0xA5, {Req(0x241, {0x02, 0xA5, 0x02})}, {Sf(0x641, {0x01, 0xE5}), Sf(0x642, {0x03, 0xE5, 0x41, 0x42})}});
    ExpectGolden(Log(prog), "gm-programming-mode-record.txt");
}

TEST_F(RespGmServiceMembers, OnlyTheWriteRequestHasATimeOutRow)
{
    for (uint8_t sid : {0x23, 0x2C, 0x2D, 0xAA, 0x27, 0x34, 0xA2, 0xA5, 0x36, 0x3B, 0xAE}) {
        DiagRequestNode *node = Store({sid, {Req(0x241, {0x02, sid, 0x01})}, {}, true, 1, 1, true});
        const RespDisplay d = Draw(node);
        EXPECT_EQ(d.aRows.first().strData, QStringLiteral("02 %1 01 ").arg(sid, 2, 16, QLatin1Char('0')).toUpper());
        EXPECT_EQ(Descriptions(d).contains(QStringLiteral("Diagnostic Service Timeout")), sid == 0x3B) << int(sid);
        EXPECT_EQ(Log(node).contains(QStringLiteral("Diagnostic Service Timeout")), sid == 0x3B) << int(sid);
    }
}

// A negative answer's own transport errors are named after its text by transfer and write alone, on the view's
// row and in the log.
TEST_F(RespGmServiceMembers, OnlyTransferAndWriteNameTheTransportErrorsOfANegativeAnswer)
{
    for (uint8_t sid : {0x23, 0x2C, 0x2D, 0xAA, 0x27, 0x34, 0xA2, 0xA5, 0x36, 0x3B, 0xAE}) {
        SCOPED_TRACE(int(sid));
        DiagRequestNode *node = Store({sid, {Req(0x241, {0x02, sid, 0x01})}, {WithUsdt(Neg(0x642, sid, 0x22), 1)}});
        const bool named = sid == 0x36 || sid == 0x3B;
        const QString negative = Descriptions(Draw(node)).last();
        EXPECT_EQ(negative.endsWith(QStringLiteral(" With USDT Timeout Error")), named) << negative.toStdString();
        const QString log = Log(node);
        const QString gap = sid == 0x23 ? QString() : QStringLiteral(" "); // the memory read writes no blank first
        EXPECT_TRUE(log.contains(QStringLiteral("642 03 7F %1 22 ").arg(sid, 2, 16, QLatin1Char('0')).toUpper() +
                                 Blanks(12) + gap + negative + "\r\n"))
            << log.toStdString();
        EXPECT_EQ(log.contains(QStringLiteral(" With USDT Timeout Error")), named) << log.toStdString();
    }
}
