// ClearDiagnosticInformation, ReadDataByIdentifier and ReadScalingDataByIdentifier: their pages' stores, their
// configuration sections and the answers each takes as its own.
#include "IsoPageSupport.h"
#include "IsoResponseSupport.h"

#include "TestMain.h"
#include "diagnostics/iso/ui/IsoReadPages.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;
using diag_test::IsoRec;
using diag_test::IsoRecords;

class IsoReadPagesTest : public diag_test::IsoPageTest {};
class IsoReadAnswersTest : public diag_test::IsoFrameTest {};
} // namespace

TEST_F(IsoReadPagesTest, ClearGroupBytesFromTheBoxes)
{
    CISOClearDiagInfo *s = d->m_pISOClearDiagInfo;
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x14, 0x00, 0x00, 0x00}));
    auto *page = PageOf<CISODiagSID14DLG>("14 - ");
    EXPECT_EQ(page->m_edHigh->text(), QStringLiteral("00"));
    EXPECT_EQ(g_bHexEntryMode, 1u);
    struct Case {
        const char *high, *middle, *low;
        Bytes sent;
    };
    const Case cases[] = {
        {"FF", "12", "3", {0x14, 0xFF, 0x12, 0x03}},
        {"12", "", "34", {0x14, 0x12, 0x00, 0x34}}, // an empty box is 00, not the box before it
        {"", "", "", {0x14, 0x00, 0x00, 0x00}},
        {"ab", "C", "0", {0x14, 0xAB, 0x0C, 0x00}},
    };
    for (const Case &c : cases) {
        page->m_edHigh->setText(QString::fromLatin1(c.high));
        page->m_edMiddle->setText(QString::fromLatin1(c.middle));
        page->m_edLow->setText(QString::fromLatin1(c.low));
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(s->m_abPhysReqBytes, c.sent) << c.high << c.middle << c.low;
        Bytes func = c.sent;
        func.insert(func.begin(), d->m_nExtAddr);
        EXPECT_EQ(s->m_abFuncReqBytes, func);
        EXPECT_EQ(s->m_FunctionalRequest.nLength, 5u);
    }
    // Saved and loaded back; the page of the next opening shows them.
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISOClearDiagnosticInformation", "GroupOfDTCMidByte"), QStringLiteral("0C"));
    s->m_abPhysReqBytes = {0x14, 0, 0, 0};
    s->LoadConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x14, 0xAB, 0x0C, 0x00}));
}

TEST_F(IsoReadPagesTest, ClearBoxesDropALetterThatIsNoDigitWithoutAMessage)
{
    auto *page = PageOf<CISODiagSID14DLG>("14 - ");
    page->m_edHigh->clear();
    page->m_edHigh->setFocus();
    QTest::keyClicks(page->m_edHigh, QStringLiteral("Gg"));
    EXPECT_EQ(page->m_edHigh->text(), QString());
    QTest::keyClicks(page->m_edHigh, QStringLiteral("a1f"));
    EXPECT_EQ(page->m_edHigh->text(), QStringLiteral("A1")); // upper case, two characters
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(IsoReadPagesTest, ClearLoadTakesTheOwnServiceIdentifier)
{
    Remake("[ISOClearDiagnosticInformation]\nServiceID=15\nGroupOfDTCHighByte=FF\n");
    EXPECT_EQ(d->m_pISOClearDiagInfo->m_abPhysReqBytes, (Bytes{0x15, 0xFF, 0x00, 0x00}));
    d->m_pISOClearDiagInfo->LoadConfig(Cfg("[ISOClearDiagnosticInformation]\nGroupOfDTCLowByte=01\n"));
    EXPECT_EQ(d->m_pISOClearDiagInfo->m_abPhysReqBytes, (Bytes{0x14, 0x00, 0x00, 0x01}));
}

TEST_F(IsoReadPagesTest, ReadDataRecordOverLinesIsOneLineInTheConfiguration)
{
    CISODiagSID22 *s = d->m_pISODiagSID22;
    auto *page = PageOf<CISODiagSID22DLG>("22 - ");
    page->m_edRecordData->setPlainText(QStringLiteral("F1 90"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x22, 0xF1, 0x90}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{d->m_nExtAddr, 0x22, 0xF1, 0x90}));
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 3u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 4u);
    page->m_edRecordData->setPlainText(QStringLiteral("F1 90\nF1 8C"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x22, 0xF1, 0x90, 0xF1, 0x8C}));
    const QString cfg = FilePath(QStringLiteral("t.cfg"));
    s->SaveConfig(cfg);
    EXPECT_EQ(CfgValue("ISOReadDataByIdentifier", "RecordData"), QStringLiteral("F1 90 F1 8C"));
    s->m_abPhysReqBytes = {0x22};
    s->LoadConfig(cfg);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x22, 0xF1, 0x90, 0xF1, 0x8C}));
    // An empty record: the service byte alone.
    page->m_edRecordData->clear();
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 1u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 2u);
}

TEST_F(IsoReadPagesTest, ReadDataRefusalsKeepTheRequest)
{
    CISODiagSID22 *s = d->m_pISODiagSID22;
    auto *page = PageOf<CISODiagSID22DLG>("22 - ");
    page->m_edRecordData->setPlainText(QStringLiteral("F1 90"));
    ASSERT_TRUE(page->StoreToService());
    struct Case {
        QString text;
        bool stored;
        const char *message;
    };
    auto record = [](int bytes) {
        QStringList pairs;
        for (int i = 0; i < bytes; ++i)
            pairs << QStringLiteral("AA");
        return pairs.join(QLatin1Char(' '));
    };
    const Case cases[] = {
        {QStringLiteral("F1 9"), false, "Invalid data entry"},
        {record(4078), false,
         "The record makes the request 4079 bytes long, but the device sends at most 4078 bytes in one message."},
        {record(4077), true, nullptr},
    };
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        dlg->m_btnOk->setFocus();
        page->m_edRecordData->setPlainText(c.text);
        EXPECT_EQ(page->StoreToService(), c.stored);
        if (c.stored) {
            EXPECT_EQ(s->m_abPhysReqBytes.size(), 4078u);
            EXPECT_EQ(testing_support::Messages().Count(), 0);
        } else {
            EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x22, 0xF1, 0x90}));
            EXPECT_EQ(testing_support::Messages().LastText(), QString::fromLatin1(c.message));
            EXPECT_EQ(dlg->focusWidget(), page->m_edRecordData);
        }
    }
}

TEST_F(IsoReadPagesTest, ReadDataStartsWithTheServiceByteAloneWhateverTheIniRecord)
{
    Remake("[ISOReadDataByIdentifier]\nServiceDescription=Read\nRecordData=F1 90\n");
    CISODiagSID22 *s = d->m_pISODiagSID22;
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x22}));
    EXPECT_EQ(s->m_strServiceDescription, QStringLiteral("Read"));
    auto *page = PageOf<CISODiagSID22DLG>("22 - ");
    EXPECT_EQ(page->m_edRecordData->toPlainText(), QString());
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x22}));
}

TEST_F(IsoReadPagesTest, ScalingIdentifierIsZeroFilledOnThePage)
{
    CISODiagSID24 *s = d->m_pISODiagSID24;
    auto *page = PageOf<CISODiagSID24DLG>("24 - ");
    struct Case {
        const char *typed;
        const char *kept;
        Bytes sent;
    };
    const Case cases[] = {
        {"F190", "F190", {0x24, 0xF1, 0x90}},
        {"190", "0190", {0x24, 0x01, 0x90}},
        {"5", "0005", {0x24, 0x00, 0x05}},
        {"", "", {0x24, 0x00, 0x00}},
    };
    for (const Case &c : cases) {
        page->m_edRecordDataId->setText(QString::fromLatin1(c.typed));
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(s->m_abPhysReqBytes, c.sent) << c.typed;
        EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{d->m_nExtAddr, c.sent[0], c.sent[1], c.sent[2]}));
        s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
        EXPECT_EQ(CfgValue("ISOReadScalingDataById", "RecordDataId"), QString::fromLatin1(c.kept)) << c.typed;
    }
    page->m_edRecordDataId->setText(QStringLiteral("190"));
    page->StoreToService();
    dlg.reset();
    EXPECT_EQ(PageOf<CISODiagSID24DLG>("24 - ")->m_edRecordDataId->text(), QStringLiteral("0190"));
}

TEST_F(IsoReadPagesTest, ScalingIdentifierOfAConfigurationIsZeroFilledWhenLoaded)
{
    CISODiagSID24 *s = d->m_pISODiagSID24;
    struct Case {
        const char *cfg;
        Bytes sent;
    };
    for (const Case &c : {Case{"F19", {0x24, 0x0F, 0x19}}, Case{"1", {0x24, 0x00, 0x01}},
                          Case{"F190", {0x24, 0xF1, 0x90}}, Case{"F19012", {0x24, 0xF1, 0x90}}}) {
        s->LoadConfig(Cfg(QByteArray("[ISOReadScalingDataById]\nRecordDataId=") + c.cfg + "\n"));
        EXPECT_EQ(s->m_abPhysReqBytes, c.sent) << c.cfg;
    }
}

TEST_F(IsoReadPagesTest, ScalingStartsWithIdentifierZeroWhileThePageShowsTheIniOne)
{
    Remake("[ISOReadScalingDataByIdentifier]\nRecordDataIdentifier=F19\n");
    EXPECT_EQ(d->m_pISODiagSID24->m_abPhysReqBytes, (Bytes{0x24, 0x00, 0x00}));
    EXPECT_EQ(PageOf<CISODiagSID24DLG>("24 - ")->m_edRecordDataId->text(), QStringLiteral("0F19"));
    EXPECT_EQ(d->m_pISODiagSID24->m_abPhysReqBytes, (Bytes{0x24, 0x00, 0x00}));
    // Showing the page keeps the filled identifier in the service: a configuration saved now holds it.
    d->m_pISODiagSID24->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISOReadScalingDataById", "RecordDataId"), QStringLiteral("0F19"));
}

TEST_F(IsoReadAnswersTest, ClearTakesSingleFramesAndWaitsForItsOwnAnswer)
{
    DiagRequestNode *n = Request(0x14);
    Echo(0x7E0, {0x04, 0x14, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    Rx(0x7E8, {0x03, 0x7F, 0x14, 0x78});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Rx(0x7E8, {0x02, 0x51, 0x01});                          // another service's answer: the wait goes on
    Rx(0x7E8, {0x10, 0x08, 0x54, 0, 0, 0, 0, 0});            // a first frame is no answer of this service
    Rx(0x7E9, {0x01, 0x54});                                 // not the response identifier
    Rx(0x7E8, {0x01, 0x54}, 2);                              // another channel
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Rx(0x7E8, {0x01, 0x54});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bActive, 0u);
    EXPECT_EQ(IsoRecords(n->pRequestFrames), (std::vector<IsoRec>{{0x7E0, {0x04, 0x14, 0xFF, 0xFF, 0xFF}, 0, 0}}));
    EXPECT_EQ(IsoRecords(n->pResponseFrames),
              (std::vector<IsoRec>{{0x7E8, {0x03, 0x7F, 0x14, 0x78}, 1, 1}, {0x7E8, {0x01, 0x54}, 1, 0}}));
}

TEST_F(IsoReadAnswersTest, ClearTakesOnlyItsFirstEchoOnItsOwnIdentifier)
{
    DiagRequestNode *n = Request(0x14);
    Echo(0x7E1, {0x04, 0x14, 0, 0, 0}); // another identifier
    EXPECT_EQ(n->pRequestFrames, nullptr);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Echo(0x7E0, {0x04, 0x14, 0, 0, 0});
    Echo(0x7E0, {0x04, 0x14, 0, 0, 0}); // after the echo was taken
    EXPECT_EQ(IsoRecords(n->pRequestFrames).size(), 1u);
    // A functional echo too short to hold the service byte after the extended address byte.
    DiagRequestNode *f = Request(0x14, 0x101, false);
    Echo(0x101, {0x01, 0xFE});
    EXPECT_EQ(f->pRequestFrames, nullptr);
    // A frame after the wait ended is looked at and left: the result is 1.
    Echo(0x101, {0x05, 0xFE, 0x14, 0, 0, 0});
    f->bAwaitResponse = 0;
    uint8_t positive[] = {0x01, 0x54};
    EXPECT_EQ(d->m_pISOClearDiagInfo->OnResponseFrame(f, 1, 0, 0x7E8, 2, positive, 0), 1u);
    EXPECT_EQ(f->pResponseFrames, nullptr);
}

TEST_F(IsoReadAnswersTest, ClearFunctionalEchoesAndAnswersOfEveryEcu)
{
    struct Case {
        uint32_t id;
        bool useExtAddr;
        Bytes echo;
        bool taken;
    };
    const Case cases[] = {
        {0x7DF, false, {0x04, 0x14, 0, 0, 0}, true},
        {0x7DF, true, {0x05, 0xFE, 0x14, 0, 0, 0}, true},
        {0x7DF, true, {0x04, 0x14, 0, 0, 0}, false},
        {0x101, false, {0x05, 0xFE, 0x14, 0, 0, 0}, true},
    };
    for (const Case &c : cases) {
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = c.useExtAddr ? 1 : 0;
        DiagRequestNode *n = Request(0x14, c.id, false);
        Echo(c.id, c.echo);
        EXPECT_EQ(n->pRequestFrames != nullptr, c.taken) << std::hex << c.id;
        if (!c.taken)
            continue;
        Rx(0x7E8, {0x01, 0x54});
        Rx(0x7E9, {0x01, 0x54});
        Rx(0x6E8, {0x01, 0x54}); // outside the response range
        EXPECT_EQ(IsoRecords(n->pResponseFrames).size(), 2u);
        EXPECT_EQ(n->bAwaitResponse, 1u);
    }
}

TEST_F(IsoReadAnswersTest, ClearOnExtendedIdentifiersAndOtherProtocols)
{
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
    DiagRequestNode *n = Request(0x14, 0x18DA10F1);
    Echo(0x18DA10F1, {0x04, 0x14, 0, 0, 0});
    uint8_t positive[] = {0x01, 0x54};
    EXPECT_EQ(d->m_pISOClearDiagInfo->OnResponseFrame(n, 1, 0, 0x18DAF111, 2, positive, 0), 0u); // not addressed
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_EQ(d->m_pISOClearDiagInfo->OnResponseFrame(n, 1, 0, 0x18DAF110, 2, positive, 0), 1u);
    EXPECT_EQ(IsoRecords(n->pResponseFrames).size(), 1u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(d->m_pISOClearDiagInfo->OnResponseFrame(nullptr, 1, 0, 0x18DAF110, 2, positive, 0), 0u);
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    DiagRequestNode *j = Request(0x14);
    Echo(0x7E0, {0x04, 0x14, 0, 0, 0});
    Rx(0x7E8, {0x01, 0x54});
    EXPECT_EQ(j->pRequestFrames, nullptr);
    EXPECT_EQ(j->pResponseFrames, nullptr);
}

TEST_F(IsoReadAnswersTest, ReadDataAndScalingAnswersByTheirRules)
{
    struct Case {
        uint8_t sid;
        Bytes request;
        Bytes answer;
        bool taken;
        bool negative;
    };
    const Case cases[] = {
        {0x22, {0x22, 0xF1, 0x90}, {0x05, 0x62, 0xF1, 0x90, 0x41, 0x42}, true, false},
        {0x22, {0x22, 0xF1, 0x90}, {0x05, 0x62, 0xF1, 0x8C, 0x41, 0x42}, true, false}, // other identifiers
        {0x22, {0x22, 0xF1, 0x90}, {0x05, 0x62, 0x01, 0x0C, 0x41, 0x42}, true, false}, // no byte compared
        {0x22, {0x22, 0xF1, 0x90}, {0x03, 0x7F, 0x22, 0x31}, true, true},
        {0x24, {0x24, 0xF1, 0x90}, {0x05, 0x64, 0xF1, 0x90, 0x01, 0x02}, true, false},
        {0x24, {0x24, 0xF1, 0x90}, {0x05, 0x64, 0xF1, 0x91, 0x01, 0x02}, false, false},
        {0x24, {0x24, 0xF1, 0x90}, {0x05, 0x64, 0xF0, 0x90, 0x01, 0x02}, false, false},
        {0x24, {0x24, 0xF1, 0x90}, {0x03, 0x7F, 0x24, 0x31}, true, true},
        {0x24, {0x24, 0xF1, 0x90}, {0x10, 0x14, 0x64, 0xF1, 0x90, 1, 2, 3}, true, false},
        {0x24, {0x24, 0xF1, 0x90}, {0x10, 0x14, 0x64, 0xF1, 0x91, 1, 2, 3}, false, false},
    };
    for (const Case &c : cases) {
        CIsoDiagService *s = c.sid == 0x22 ? static_cast<CIsoDiagService *>(d->m_pISODiagSID22) : d->m_pISODiagSID24;
        s->m_abPhysReqBytes = c.request;
        DiagRequestNode *n = Request(c.sid);
        Echo(0x7E0, {0x03, c.sid, 0xF1, 0x90});
        EXPECT_EQ(n->bWaitingForEcho, 0u);
        Rx(0x7E8, c.answer);
        ASSERT_EQ(n->pResponseFrames != nullptr, c.taken) << std::hex << int(c.sid) << " " << int(c.answer[3]);
        if (c.taken) {
            EXPECT_EQ(n->pResponseFrames->bNegative, c.negative ? 1u : 0u);
        }
    }
}

TEST_F(IsoReadAnswersTest, ScalingTakesItsRequestAsOneSingleFrame)
{
    d->m_pISODiagSID24->m_abPhysReqBytes = {0x24, 0xF1, 0x90};
    // A functional echo on 11 bits: the service byte after the extended address byte when that was kept.
    struct Case {
        uint32_t id;
        bool physical;
        bool useExtAddr;
        Bytes echo;
        bool taken;
    };
    const Case cases[] = {
        {0x7E0, true, false, {0x03, 0x24, 0xF1, 0x90}, true},
        {0x7DF, false, false, {0x03, 0x24, 0xF1, 0x90}, true},
        {0x7DF, false, true, {0x04, 0xFE, 0x24, 0xF1, 0x90}, true},
        {0x7DF, false, true, {0x03, 0x24, 0xF1, 0x90}, false},
        // The functional identifier 0x101 keeps the extended address byte without "Use Ext. Add.".
        {0x101, false, false, {0x04, 0xFE, 0x24, 0xF1, 0x90}, true},
        {0x101, false, false, {0x03, 0x24, 0xF1, 0x90}, false},
        {0x7E0, true, false, {0x10, 0x08, 0x24, 0xF1, 0x90, 0, 0, 0}, false},
    };
    for (const Case &c : cases) {
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = c.useExtAddr ? 1 : 0;
        DiagRequestNode *n = Request(0x24, c.id, c.physical);
        Echo(c.id, c.echo);
        EXPECT_EQ(n->pRequestFrames != nullptr, c.taken) << std::hex << c.id;
        EXPECT_EQ(n->bWaitingForEcho, c.taken ? 0u : 1u);
        // Neither the request's consecutive frames nor the ECU's flow control are the request's.
        Echo(c.id, {0x21, 1, 2, 3, 4, 5, 6, 7});
        Rx(0x7E8, {0x30, 0, 0});
        EXPECT_EQ(IsoRecords(n->pRequestFrames).size(), c.taken ? 1u : 0u);
        EXPECT_EQ(n->bActive, 1u); // the echo leaves the transfer state
    }
}

TEST_F(IsoReadAnswersTest, ReadDataOnExtendedIdentifiersKeepsTheTesterFlowControlAfterASingleFrameAnswer)
{
    // A functional request that one ECU answers in a segmented message and, before the tester's flow control to
    // it, another in one single frame: on 29-bit identifiers that flow control belongs to the answers of
    // ReadDataByIdentifier, while the 11-bit identifiers and the other services ask that the latest answer began
    // segmented.
    struct Case {
        uint8_t sid;
        const char *protocol;
        uint32_t request, single, first, flowControl;
        bool flowControlKept;
    };
    const Case cases[] = {
        {0x22, "CAN - EXT", 0x18DB33F1, 0x18DAF110, 0x18DAF118, 0, true},
        {0x24, "CAN - EXT", 0x18DB33F1, 0x18DAF110, 0x18DAF118, 0, false},
        {0x22, "CAN - STD", 0x7DF, 0x7E8, 0x7E9, 0x7E1, false},
    };
    d->m_strExtSourceAddr = QStringLiteral("18DB33F1");
    for (const Case &c : cases) {
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        CIsoDiagService *s = c.sid == 0x22 ? static_cast<CIsoDiagService *>(d->m_pISODiagSID22) : d->m_pISODiagSID24;
        s->m_abPhysReqBytes = {c.sid, 0xF1, 0x90};
        s->m_bPhysicalAddressing = 0;
        const uint8_t rsid = uint8_t(c.sid + 0x40);
        DiagRequestNode *n = Request(c.sid, c.request, false);
        Echo(c.request, {0x03, c.sid, 0xF1, 0x90});
        Rx(c.first, {0x10, 0x0A, rsid, 0xF1, 0x90, 0x33, 0x44, 0x55});
        Rx(c.single, {0x05, rsid, 0xF1, 0x90, 0x11, 0x22});
        const uint32_t fc = c.flowControl != 0 ? c.flowControl : d->m_nExpectedRespId29;
        Echo(fc, {0x30, 0x00, 0x05});
        std::vector<IsoRec> expected = {{c.first, {0x10, 0x0A, rsid, 0xF1, 0x90, 0x33, 0x44, 0x55}, 1, 0},
                                        {c.single, {0x05, rsid, 0xF1, 0x90, 0x11, 0x22}, 1, 0}};
        if (c.flowControlKept)
            expected.push_back({fc, {0x30, 0x00, 0x05}, 0, 0});
        EXPECT_EQ(IsoRecords(n->pResponseFrames), expected) << std::hex << int(c.sid) << " " << c.protocol;
        s->m_bPhysicalAddressing = 1;
    }
}
