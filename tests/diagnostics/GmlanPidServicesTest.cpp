// Parameter-identifier reads, memory reads and device control: their requests and pages, the segmented frames of
// their requests and answers filed through the request list's dispatch, and the decoder of the PID answers.
#include "DiagTestSupport.h"

#include "TestMain.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/DeviceCtrlDlg.h"
#include "diagnostics/gmlan/ui/ReadDataByParameterIdentifierDlg.h"
#include "diagnostics/gmlan/ui/ReadMemByAddrDlg.h"
#include "diagnostics/obd/ObdEcuRecord.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/PrivateProfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

class GmlanPidTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        g_bHexEntryMode = 1;
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nDiagChannel = 1;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        d->m_nExtAddr = 0xFE;
        d->m_bEchoSeqWrapped = 0;
        d->m_bRespSeqWrapped = 0;
        d->m_bShowSelectedRecord = 0;
        for (CGmlanDiagService *s : std::initializer_list<CGmlanDiagService *>{
                 d->m_pReadDataByParameterIdentifier, d->m_pReadMemByAddr, d->m_pDeviceCtrl})
            s->RebuildRequest();
        testing_support::Messages().Clear();
        CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
    }
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
        ecus.RemoveAll();
        d->m_bEchoSeqWrapped = 0;
        d->m_bRespSeqWrapped = 0;
        DiagTest::TearDown();
    }
    static Bytes Of(const std::vector<uint8_t> &v, uint32_t length) { return Bytes(v.begin(), v.begin() + length); }
    DiagRequestNode *Node(uint8_t sid, bool physical, uint32_t id)
    {
        d->m_pRequestList->RemoveAll();
        DiagRequestNode *n = d->m_pRequestList->AddRequest(sid, 1);
        n->nChannel = 1;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        return n;
    }
    void Feed(uint32_t flags, uint32_t id, Bytes data)
    {
        d->m_pRequestList->OnDiagFrame(1, ++m_nTime, id, uint8_t(data.size()), data.data(), flags);
    }
    static int Count(const DiagFrameRecord *r)
    {
        int n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    void WriteDecodingIni()
    {
        WriteFile(QStringLiteral("VXISODiagInput.ini"),
                  "[PID0C]\nNumOfDataBytes=1\n[PID0D]\nNumOfDataBytes=1\n[PID15-PID1D]\nNumOfDataBytes=2\n"
                  "[PID15-PID13]\nNumOfDataBytes=3\n[PID1D]\nNumOfDataBytes=1\n[PID0101]\nNumOfDataBytes=4\n"
                  "[PID00]\nNumOfDataBytes=4\n");
        platform::PrivateProfile::ClearCache();
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CObdEcuRespList ecus;
    uint32_t m_nTime = 0;
};

TEST_F(GmlanPidTest, TheIdentifierPageBuildsTheRequest)
{
    CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
    const struct {
        const char *text;
        Bytes physical;
    } cases[] = {
        {"00 0C 00 0D", {0x22, 0x00, 0x0C, 0x00, 0x0D}},
        {"00 0C 0D", {0x22, 0x00, 0x0C, 0x0D, 0x00}},
        {"00 0C\r\n00 0D", {0x22, 0x00, 0x0C, 0x00, 0x0D}},
        {"00 0C\n00 0D", {0x22, 0x00, 0x0C, 0x00, 0x0D}},
        {"", {0x22}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        CReadDataByParameterIdentifierDlg page;
        page.m_editIdentifiers->setPlainText(QString::fromLatin1(c.text));
        EXPECT_TRUE(page.StoreToService());
        EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), c.physical);
        EXPECT_EQ(s->m_FunctionalRequest.nLength, c.physical.size() + 1);
        EXPECT_EQ(s->m_abFunctionalBytes[0], 0xFE);
        EXPECT_EQ(s->Settings().Value("DataCount"), c.physical.size() - 1);
        // The box gives its line breaks as LF.
        const QString typed = QString::fromLatin1(c.text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        EXPECT_EQ(s->Settings().Find("RawData")->text, typed);
        CReadDataByParameterIdentifierDlg again;
        EXPECT_EQ(again.m_editIdentifiers->toPlainText(), typed);
    }
}

TEST_F(GmlanPidTest, AMisplacedGroupIsRefusedWithItsStretchSelected)
{
    CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
    {
        CReadDataByParameterIdentifierDlg page;
        page.m_editIdentifiers->setPlainText(QStringLiteral("00 0C"));
        page.StoreToService();
    }
    const struct {
        const char *text;
        int start, length;
    } cases[] = {{" 00 0C", 0, 1}, {"00  0C", 2, 2}, {"000 0C", 2, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        testing_support::Messages().Clear();
        CReadDataByParameterIdentifierDlg page;
        page.m_editIdentifiers->setPlainText(QString::fromLatin1(c.text));
        EXPECT_FALSE(page.StoreToService());
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("Invalid data entry in service 22")});
        const QTextCursor cursor = page.m_editIdentifiers->textCursor();
        EXPECT_EQ(cursor.selectionStart(), c.start);
        EXPECT_EQ(cursor.selectionEnd() - cursor.selectionStart(), c.length);
        // The request stays as it was.
        EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), Bytes({0x22, 0x00, 0x0C}));
        EXPECT_EQ(s->Settings().Find("RawData")->text, QStringLiteral("00 0C"));
    }
}

TEST_F(GmlanPidTest, AConfigurationRoundTripKeepsZeroBytes)
{
    CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
    s->Settings().Find("RawData")->text = QStringLiteral("00 0C 00 0D");
    s->SetDataBytes(CReadDataByParameterIdentifier::ParseIdentifierText(QStringLiteral("00 0C 00 0D")));
    const QString path = FilePath(QStringLiteral("pid.cfg"));
    s->SaveConfig(path);
    // "Data" is still the characters up to the first zero byte: none here.
    EXPECT_EQ(platform::PrivateProfile(path).GetString(QStringLiteral("ReadDataByParameterIdentifierGM"),
                                                       QStringLiteral("Data")),
              QString());
    s->SetDataBytes({});
    s->LoadConfig(path);
    EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), Bytes({0x22, 0x00, 0x0C, 0x00, 0x0D}));
    // A count beyond a request's room stays bounded.
    WriteFile(QStringLiteral("big.cfg"), "[ReadDataByParameterIdentifierGM]\nDataCount=FFFFF\nData=AB\n");
    platform::PrivateProfile::ClearCache();
    s->LoadConfig(FilePath(QStringLiteral("big.cfg")));
    EXPECT_LE(s->m_PhysicalRequest.nLength + 1, DiagRequestRecord::kDataSize);
    EXPECT_EQ(s->m_abPhysicalBytes[1], 'A');
}

// Identifiers typed on several lines are saved and read back as the same request: the file holds no line end, so
// the write used to refuse the value and keep the one before.
TEST_F(GmlanPidTest, IdentifiersTypedOnSeveralLinesSurviveTheConfigurationFile)
{
    CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
    const QString path = FilePath(QStringLiteral("lines.cfg"));
    s->Settings().Find("RawData")->text = QStringLiteral("00 01");
    s->SaveConfig(path);
    {
        CReadDataByParameterIdentifierDlg page;
        page.m_editIdentifiers->setPlainText(QStringLiteral("00 0C\n00 0D"));
        ASSERT_TRUE(page.StoreToService());
    }
    s->SaveConfig(path);
    EXPECT_EQ(platform::PrivateProfile(path).GetString(QStringLiteral("ReadDataByParameterIdentifierGM"),
                                                       QStringLiteral("RawData")),
              QStringLiteral("00 0C 00 0D"));
    s->SetDataBytes({});
    s->Settings().Find("RawData")->text.clear();
    s->LoadConfig(path);
    EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), Bytes({0x22, 0x00, 0x0C, 0x00, 0x0D}));
    EXPECT_EQ(s->Settings().Find("RawData")->text, QStringLiteral("00 0C 00 0D"));
}

TEST_F(GmlanPidTest, ASegmentedRequestAndAnswerAreFollowed)
{
    // An echoed first frame of 20 bytes expects three frames, done after the ECU's flow control.
    DiagRequestNode *n = Node(0x22, true, 0x243);
    Feed(2, 0x243, {0x10, 0x14, 0x22, 0x00, 0x0C, 0x00, 0x0D, 0x00});
    EXPECT_EQ(n->nExpectedFrames, 3u);
    Feed(2, 0x243, {0x21, 0, 0, 0, 0, 0, 0, 0});
    Feed(0, 0x643, {0x30, 0x00, 0x00});
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Feed(2, 0x243, {0x22, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(Count(n->pRequestFrames), 3);
    ASSERT_EQ(Count(n->pResponseFrames), 1); // the ECU's flow control goes with the answer
    EXPECT_EQ(n->pResponseFrames->bFlowControl, 1u);
    // A pending answer keeps waiting, another negative one ends it.
    n = Node(0x22, true, 0x243);
    Feed(0, 0x643, {0x03, 0x7F, 0x22, 0x78});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Feed(0, 0x643, {0x03, 0x7F, 0x22, 0x31});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Count(n->pResponseFrames), 2);
    // A single frame positive answer ends a physical request; an 8-byte frame with 62 is no single frame.
    n = Node(0x22, true, 0x243);
    Feed(0, 0x643, {0x08, 0x62, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(n->pResponseFrames, nullptr);
    Feed(0, 0x643, {0x05, 0x62, 0x00, 0x0C, 0x1A, 0xF8});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->pResponseFrames->bMessageStart, 1u);
    // Consecutive frames before a first frame are nobody's; an answer of 256 bytes or more is not followed.
    n = Node(0x22, true, 0x243);
    Feed(0, 0x643, {0x21, 1, 2, 3, 4, 5, 6, 7});
    Feed(0, 0x643, {0x11, 0x00, 0x62, 0, 0, 0, 0, 0});
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->bAwaitResponse, 1u);
}

// An echoed frame 0x20 belongs to the request only once its sequence wrapped past 0x2F.
TEST_F(GmlanPidTest, ALongRequestIsFollowedAcrossItsSequenceWrap)
{
    const struct {
        const char *name;
        uint8_t total; // message bytes
        int frames;    // first frame and consecutive frames
    } cases[] = {{"20 bytes", 20, 3}, {"128 bytes", 128, 19}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        d->m_bEchoSeqWrapped = 0;
        DiagRequestNode *n = Node(0x22, true, 0x243);
        Feed(2, 0x243, {0x10, c.total, 0x22, 0x00, 0x0C, 0x00, 0x0D, 0x00});
        EXPECT_EQ(n->nExpectedFrames, uint32_t(c.frames));
        Feed(2, 0x243, {0x20, 0x00, 0x0E, 0, 0, 0, 0, 0});
        EXPECT_EQ(n->nFrameCount, 1u);
        Feed(0, 0x643, {0x30, 0x00, 0x00});
        for (int k = 1; k < c.frames; ++k) {
            EXPECT_EQ(n->bWaitingForEcho, 1u) << k;
            if (k == 15) {
                // Only the frame 0x2F itself wraps the sequence: a frame 0x20 after 0x2E is still refused.
                Feed(2, 0x243, {0x20, 0x00, 0x0F, 0, 0, 0, 0, 0});
                EXPECT_EQ(n->nFrameCount, 15u);
            }
            Feed(2, 0x243, {uint8_t(0x20 | (k & 0x0F)), 0x00, 0x22, 0, 0, 0, 0, 0});
        }
        EXPECT_EQ(n->nFrameCount, uint32_t(c.frames));
        EXPECT_EQ(n->bWaitingForEcho, 0u);
        EXPECT_EQ(Count(n->pRequestFrames), c.frames);
        EXPECT_EQ(d->m_bEchoSeqWrapped, c.frames > 16 ? 1u : 0u);
    }
}

TEST_F(GmlanPidTest, ALongAnswerWaitsForTheOwnFlowControl)
{
    // Every frame of the answer filed marks the request updated.
    DiagRequestNode *n = Node(0x22, true, 0x2A0);
    Feed(0, 0x6A0, {0x10, 0x14, 0x62, 0x00, 0x0C, 1, 2, 3});
    EXPECT_EQ(n->bDone, 1u);
    EXPECT_EQ(n->bActive, 1u);
    n->bDone = 0;
    Feed(0, 0x6A0, {0x21, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(n->bDone, 1u);
    // The last frame before the flow control went out does not end the wait; the flow control then does.
    Feed(0, 0x6A0, {0x22, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    n->bDone = 0;
    Feed(2, 0x2A0, {0x30, 0x00, 0x00}); // the tester's flow control, from the physical request's own identifier
    EXPECT_EQ(n->bDone, 1u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    // A functional request takes the tester's flow control from the request identifiers 240-25F and 7E0-7E7.
    const struct {
        uint32_t id;
        int filed;
    } cases[] = {{0x243, 1}, {0x7E0, 1}, {0x7E7, 1}, {0x240, 1}, {0x25F, 1}, {0x2A0, 0}, {0x260, 0}, {0x7E8, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        n = Node(0x22, false, 0x101);
        Feed(0, 0x7E8, {0x10, 0x14, 0x62, 0x00, 0x0C, 1, 2, 3});
        Feed(2, c.id, {0x30, 0x00, 0x00});
        int flowControls = 0;
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
            flowControls += r->bFlowControl != 0 ? 1 : 0;
        EXPECT_EQ(flowControls, c.filed);
    }
}

TEST_F(GmlanPidTest, AnAnswerOfMoreThanSixteenFramesWrapsItsSequenceNumbers)
{
    // 240 bytes: a first frame and 34 consecutive frames, 0x21 to 0x2F, then 0x20 again.
    DiagRequestNode *n = Node(0x22, true, 0x243);
    Feed(0, 0x643, {0x10, 0xF0, 0x62, 0x00, 0x0C, 1, 2, 3});
    EXPECT_EQ(n->nExpectedFrames, 35u);
    Feed(2, 0x243, {0x30, 0x00, 0x00});
    for (int k = 1; k <= 34; ++k) {
        EXPECT_EQ(n->bAwaitResponse, 1u) << k;
        Feed(0, 0x643, {uint8_t(0x20 | (k & 0x0F)), 1, 2, 3, 4, 5, 6, 7});
    }
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(d->m_bRespSeqWrapped, 1u);
    EXPECT_EQ(n->nFrameCount2, 35u);
}

TEST_F(GmlanPidTest, TheRealAnswerOfAnEcuToAPhysicalRead)
{
    // The answer frames of the 7EC ECU to 22 01 01 (a log of real traffic); the request went out on 0x7E4.
    QFile log(QString::fromLatin1(TAVORLIN_TESTDATA_DIR) + QStringLiteral("/css_kona_ev_uds_7EC_7BB.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<Bytes> answer;
    while (!log.atEnd() && answer.size() < 9) {
        const QString line = QString::fromLatin1(log.readLine()).trimmed();
        const int hash = line.indexOf(QLatin1String("7EC#"));
        if (hash < 0)
            continue;
        const QByteArray hex = QByteArray::fromHex(line.mid(hash + 4).toLatin1());
        answer.emplace_back(hex.begin(), hex.end());
    }
    ASSERT_EQ(answer.size(), 9u);
    ASSERT_EQ(answer[0][0], 0x10);
    DiagRequestNode *n = Node(0x22, true, 0x7E4);
    Feed(2, 0x7E4, {0x03, 0x22, 0x01, 0x01, 0xAA, 0xAA, 0xAA, 0xAA});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    Feed(0, 0x7EC, answer[0]);
    EXPECT_EQ(n->nExpectedFrames, 9u);
    // The device's flow control to the first frame, as the device echoes it.
    Feed(2, 0x7E4, {0x30, 0x00, 0x00, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA});
    for (size_t k = 1; k < answer.size(); ++k) {
        EXPECT_EQ(n->bAwaitResponse, 1u) << k;
        Feed(0, 0x7EC, answer[k]);
    }
    EXPECT_EQ(n->bAwaitResponse, 0u);
    int answers = 0, flowControls = 0;
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
        (r->bFlowControl != 0 ? flowControls : answers) += 1;
    EXPECT_EQ(answers, 9);
    EXPECT_EQ(flowControls, 1);
}

TEST_F(GmlanPidTest, TheDecoderSplitsAnswersIntoPids)
{
    WriteDecodingIni();
    CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
    DiagRequestNode *n = Node(0x22, true, 0x7E0);
    const uint8_t single[11] = {0x05, 0x62, 0x00, 0x0C, 0x1A, 0xF8};
    // PID0C has one byte in this file: 1A only.
    s->DecodeCanResponse(n, single, 0x7E8, 0x00);
    ObdEcuRecord *ecu = ecus.FindEcu(0x7E8);
    ASSERT_NE(ecu, nullptr);
    ASSERT_EQ(ecu->m_nEntryCount, 1u);
    EXPECT_EQ(ecu->m_aEntries[0].nKey, 0x000Cu);
    EXPECT_EQ(ecu->m_aEntries[0].nIndex, 0);
    EXPECT_EQ(ecu->m_aEntries[0].abData[0], 0x1A);
    EXPECT_EQ(ecu->m_aEntries[0].abData[1], 0x00);
    // First and consecutive frame: 000C 1A, 000D 42, the zero pair ends the frame.
    const uint8_t first[11] = {0x10, 0x08, 0x62, 0x00, 0x0C, 0x1A, 0x00, 0x0D};
    const uint8_t next[11] = {0x21, 0x42, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00};
    s->DecodeCanResponse(n, first, 0x7E9, 0x10);
    s->DecodeCanResponse(n, next, 0x7E9, 0x20);
    ecu = ecus.FindEcu(0x7E9);
    ASSERT_NE(ecu, nullptr);
    ASSERT_EQ(ecu->m_nEntryCount, 2u);
    EXPECT_EQ(ecu->m_aEntries[0].nKey, 0x000Cu);
    EXPECT_EQ(ecu->m_aEntries[0].abData[0], 0x1A);
    EXPECT_EQ(ecu->m_aEntries[1].nKey, 0x000Du);
    EXPECT_EQ(ecu->m_aEntries[1].abData[0], 0x42);
    // A PID whose high byte is zero, at the start of a consecutive frame, is a PID and no padding.
    const uint8_t longFirst[11] = {0x10, 0x0B, 0x62, 0x01, 0x01, 0xA1, 0xA2, 0xA3};
    const uint8_t longNext[11] = {0x21, 0xA4, 0x00, 0x0D, 0x42, 0x00, 0x00, 0x00};
    s->DecodeCanResponse(n, longFirst, 0x7EC, 0x10);
    s->DecodeCanResponse(n, longNext, 0x7EC, 0x20);
    ecu = ecus.FindEcu(0x7EC);
    ASSERT_EQ(ecu->m_nEntryCount, 2u);
    EXPECT_EQ(ecu->m_aEntries[0].nKey, 0x0101u);
    EXPECT_EQ(Bytes(ecu->m_aEntries[0].abData, ecu->m_aEntries[0].abData + 4), Bytes({0xA1, 0xA2, 0xA3, 0xA4}));
    EXPECT_EQ(ecu->m_aEntries[1].nKey, 0x000Du);
    EXPECT_EQ(ecu->m_aEntries[1].abData[0], 0x42);
    // A PID without a count takes the rest of the answer.
    const uint8_t unknown[11] = {0x10, 0x08, 0x62, 0x12, 0x34, 0x01, 0x02, 0x03};
    const uint8_t rest[11] = {0x21, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
    s->DecodeCanResponse(n, unknown, 0x7EA, 0x10);
    s->DecodeCanResponse(n, rest, 0x7EA, 0x20);
    ecu = ecus.FindEcu(0x7EA);
    ASSERT_EQ(ecu->m_nEntryCount, 1u);
    EXPECT_EQ(Bytes(ecu->m_aEntries[0].abData, ecu->m_aEntries[0].abData + 7), Bytes({1, 2, 3, 4, 5, 6, 7}));
    // Another kind does nothing; a consecutive frame of an unknown ECU neither.
    s->DecodeCanResponse(n, rest, 0x7EB, 0x30);
    s->DecodeCanResponse(n, rest, 0x7EB, 0x20);
    EXPECT_EQ(ecus.FindEcu(0x7EB), nullptr);
}

TEST_F(GmlanPidTest, TheOxygenSensorLayoutOfAnAnswer)
{
    WriteDecodingIni();
    CReadDataByParameterIdentifier *s = d->m_pReadDataByParameterIdentifier;
    DiagRequestNode *n = Node(0x22, true, 0x7E0);
    n->abEcuMap[0] = 0x02; // the ECU of 0x7E9 describes its sensors by PID 0x13
    const uint8_t o2[11] = {0x06, 0x62, 0x00, 0x15, 0xAA, 0xBB, 0xCC};
    const struct {
        uint32_t id;
        const char *protocol;
        uint8_t layout;
        Bytes data;
    } cases[] = {
        {0x7E8, "CAN - STD", 0x1D, {0xAA, 0xBB, 0x00}},
        {0x7E9, "CAN - STD", 0x13, {0xAA, 0xBB, 0xCC}},
        {0x643, "CAN - STD", 0x1D, {0xAA, 0xBB, 0x00}}, // no map bit outside 0x7E8 to 0x7EF
        {0x7F8, "CAN - STD", 0x1D, {0xAA, 0xBB, 0x00}},
        {0x7EA, "CAN - EXT", 0x00, {0x00, 0x00, 0x00}}, // no layout: an oxygen-sensor PID has no count
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        s->DecodeCanResponse(n, o2, c.id, 0x00);
        ObdEcuRecord *ecu = ecus.FindEcu(c.id);
        ASSERT_NE(ecu, nullptr);
        EXPECT_EQ(ecu->m_nO2SensorPid, c.layout);
        EXPECT_EQ(Bytes(ecu->m_aEntries[0].abData, ecu->m_aEntries[0].abData + 3), c.data);
    }
    // PID 0 names the layout from its bitmap: 0x1D wins over 0x13.
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    const uint8_t pid0[11] = {0x07, 0x62, 0x00, 0x00, 0x00, 0x00, 0x20, 0x08};
    s->DecodeCanResponse(n, pid0, 0x7EC, 0x00);
    EXPECT_EQ(ecus.FindEcu(0x7EC)->m_nO2SensorPid, 0x1D);
    const uint8_t pid0only13[11] = {0x07, 0x62, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00};
    s->DecodeCanResponse(n, pid0only13, 0x7ED, 0x00);
    EXPECT_EQ(ecus.FindEcu(0x7ED)->m_nO2SensorPid, 0x13);
    EXPECT_EQ(CReadDataByParameterIdentifier::GetPidDataByteCount(nullptr, 0x0101), 4);
    EXPECT_EQ(CReadDataByParameterIdentifier::GetPidDataByteCount(nullptr, 0x0015), 0);
}

TEST_F(GmlanPidTest, AFullEcuRecordTakesNoMorePids)
{
    ObdEcuRecord *ecu = ecus.AddEcu(0x7E8);
    const uint8_t bytes[7] = {1, 2, 3, 4, 5, 6, 7};
    for (uint32_t pid = 1; pid <= ObdEcuRecord::kMaxEntries + 5; ++pid)
        CReadDataByParameterIdentifier::StorePidData(bytes, ecu, pid, 2);
    EXPECT_EQ(ecu->m_nEntryCount, ObdEcuRecord::kMaxEntries);
    EXPECT_EQ(ecu->m_aEntries[149].nKey, 150u);
    // Counts outside 1 to 7 copy nothing.
    ObdEcuRecord *other = ecus.AddEcu(0x7E9);
    CReadDataByParameterIdentifier::StorePidData(bytes, other, 5, 8);
    EXPECT_EQ(other->m_aEntries[0].abData[0], 0);
    CReadDataByParameterIdentifier::StorePidData(bytes, other, 6, 7);
    EXPECT_EQ(other->m_aEntries[1].abData[6], 7);
}

TEST_F(GmlanPidTest, MemoryReadsTakeTheAddressBytesOfTheirSize)
{
    CReadMemByAddr *s = d->m_pReadMemByAddr;
    CReadMemByAddrDlg page;
    const struct {
        int sizeIndex; // entries "2", "3", "4"
        const char *bytes[4];
        const char *size;
        Bytes physical;
    } cases[] = {
        {1, {"01", "20", "00", "00"}, "256", {0x23, 0x01, 0x20, 0x00, 0x01, 0x00}},
        {0, {"12", "34", "56", "78"}, "2", {0x23, 0x12, 0x34, 0x00, 0x02}},
        {2, {"A", "B", "C", "D"}, "9999", {0x23, 0x0A, 0x0B, 0x0C, 0x0D, 0x27, 0x0F}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        page.m_cbAddressSize->setCurrentIndex(c.sizeIndex);
        for (int i = 0; i < 4; ++i)
            page.m_aeditAddress[i]->setText(QString::fromLatin1(c.bytes[i]));
        page.m_editSize->setText(QString::fromLatin1(c.size));
        page.StoreToService();
        EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), c.physical);
        EXPECT_EQ(s->m_FunctionalRequest.nLength, c.physical.size() + 1);
    }
    EXPECT_EQ(page.m_editSize->maxLength(), 4);
    // A selection change enables the edits only: the lengths change when the page stores.
    page.m_cbAddressSize->setCurrentIndex(0);
    EXPECT_TRUE(page.m_aeditAddress[1]->isEnabled());
    EXPECT_FALSE(page.m_aeditAddress[2]->isEnabled());
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 7u);
    // MemSize of the service INI is hexadecimal.
    WriteFile(QStringLiteral("VXDiagConfig.ini"), "[ReadMemoryByAddressGM]\nMemAddrSize=2\nMemSize=0102\n");
    platform::PrivateProfile::ClearCache();
    CReadMemByAddr fromIni;
    EXPECT_EQ(Of(fromIni.m_abPhysicalBytes, fromIni.m_PhysicalRequest.nLength), Bytes({0x23, 0x00, 0x00, 0x01, 0x02}));
    // An address size beyond four from a file sends four.
    WriteFile(QStringLiteral("m.cfg"), "[ReadMemoryByAddressGM]\nMemAddrSize=9\nMemAddr1=1\nMemSize=1\n");
    platform::PrivateProfile::ClearCache();
    s->LoadConfig(FilePath(QStringLiteral("m.cfg")));
    EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), Bytes({0x23, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01}));
}

TEST_F(GmlanPidTest, MemoryReadPageShowsALoadedConfiguration)
{
    WriteFile(QStringLiteral("shown.cfg"), "[ReadMemoryByAddressGM]\nTstrPrst=1\nMemAddrSize=3\nMemAddr1=A\n"
                                           "MemAddr2=1B\nMemAddr3=2C\nMemAddr4=3D\nMemSize=513\n");
    platform::PrivateProfile::ClearCache();
    d->m_pReadMemByAddr->LoadConfig(FilePath(QStringLiteral("shown.cfg")));
    CReadMemByAddrDlg page;
    EXPECT_EQ(page.m_cbAddressSize->currentText(), QStringLiteral("3"));
    const char *const shown[4] = {"A", "1B", "2C", "3D"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(page.m_aeditAddress[i]->text(), QLatin1String(shown[i])) << i;
        EXPECT_EQ(page.m_aeditAddress[i]->isEnabled(), i < 3) << i;
    }
    EXPECT_EQ(page.m_editSize->text(), QStringLiteral("513"));
    EXPECT_TRUE(page.m_chkTesterPresent->isChecked());
}

TEST_F(GmlanPidTest, MemoryReadEchoesAndAnswers)
{
    DiagRequestNode *n = Node(0x23, true, 0x243);
    // The request fits one frame: only data byte 1 marks its echo.
    Feed(2, 0x243, {0x10, 0x08, 0x23, 0, 0, 0, 0, 0});
    EXPECT_EQ(n->pRequestFrames, nullptr);
    Feed(2, 0x243, {0x06, 0x23, 0x01, 0x20, 0x00, 0x01, 0x00});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    // A segmented answer: first frame, own flow control, consecutive frames up to the last.
    Feed(0, 0x643, {0x10, 0x14, 0x63, 1, 2, 3, 4, 5});
    EXPECT_EQ(n->nExpectedFrames, 3u);
    Feed(2, 0x243, {0x30, 0x00, 0x00});
    Feed(0, 0x643, {0x21, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Feed(0, 0x643, {0x22, 13, 14, 15, 16, 17, 18, 19});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Count(n->pResponseFrames), 4);
}

TEST_F(GmlanPidTest, TheEcuFlowControlToASegmentedFunctionalMemoryReadIsFiledWithTheAnswer)
{
    // Four address bytes make the functional request eight bytes long: the device sends it segmented.
    DiagRequestNode *n = Node(0x23, false, 0x101);
    Feed(2, 0x101, {0x10, 0x08, 0xFE, 0x23, 0x01, 0x02, 0x03, 0x04});
    ASSERT_EQ(Count(n->pRequestFrames), 1);
    Feed(0, 0x643, {0x30, 0x00, 0x05});
    EXPECT_EQ(Count(n->pRequestFrames), 1);
    ASSERT_EQ(Count(n->pResponseFrames), 1);
    EXPECT_EQ(n->pResponseFrames->bFlowControl, 1u);
    EXPECT_EQ(n->pResponseFrames->abData[2], 0x05);
}

TEST_F(GmlanPidTest, EchoedConsecutiveFramesOfMemoryReadAndDeviceControlRequests)
{
    // A memory read never takes an echoed frame 20, even after a sequence wrap; device control takes every
    // echoed consecutive frame, 20 before any wrap included.
    const struct {
        uint8_t sid;
        uint32_t wrapped;
        uint8_t pci;
        int taken;
    } cases[] = {{0x23, 1, 0x20, 0}, {0x23, 1, 0x21, 1}, {0xAE, 0, 0x20, 1}, {0xAE, 0, 0x2F, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.sid) << " " << int(c.pci));
        DiagRequestNode *n = Node(c.sid, true, 0x243);
        d->m_bEchoSeqWrapped = c.wrapped;
        Feed(2, 0x243, {c.pci, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77});
        EXPECT_EQ(Count(n->pRequestFrames), c.taken);
    }
}

TEST_F(GmlanPidTest, AMemoryReadOfFourThousandBytesIsFollowedToItsLastFrame)
{
    DiagRequestNode *n = Node(0x23, true, 0x243);
    Feed(2, 0x243, {0x06, 0x23, 0x01, 0x20, 0x00, 0x0F, 0xA0});
    // 4000 bytes: the first frame's six and 571 consecutive frames, the sequence numbers wrapping.
    Feed(0, 0x643, {0x1F, 0xA0, 0x63, 0x01, 0x20, 0x00, 0xAA, 0xBB});
    EXPECT_EQ(n->nExpectedFrames, 572u);
    Feed(2, 0x243, {0x30, 0x00, 0x00});
    for (int i = 1; i <= 571; ++i) {
        EXPECT_EQ(n->bAwaitResponse, 1u) << i;
        Feed(0, 0x643, {uint8_t(0x20 | (i & 0x0F)), uint8_t(i), 1, 2, 3, 4, 5, 6});
    }
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Count(n->pResponseFrames), 573); // with the tester's flow control
}

TEST_F(GmlanPidTest, DeviceControlSendsItsCountOfControlBytes)
{
    CDeviceCtrl *s = d->m_pDeviceCtrl;
    CDeviceCtrlDlg page;
    page.m_editCpid->setText(QStringLiteral("10"));
    const char *const bytes[5] = {"01", "02", "03", "04", "05"};
    for (int i = 0; i < 5; ++i)
        page.m_aeditControl[i]->setText(QString::fromLatin1(bytes[i]));
    const struct {
        int size;
        Bytes physical;
    } cases[] = {{2, {0xAE, 0x10, 0x01, 0x02}}, {0, {0xAE, 0x10}}, {5, {0xAE, 0x10, 1, 2, 3, 4, 5}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        page.m_cbSize->setCurrentIndex(c.size);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(page.m_aeditControl[i]->isEnabled(), i < c.size);
        page.StoreToService();
        EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), c.physical);
        EXPECT_EQ(s->m_FunctionalRequest.nLength, c.physical.size() + 1);
    }
    // Saved and loaded: CPID, the five bytes, the count and the flag.
    page.m_cbSize->setCurrentIndex(3);
    page.m_chkTesterPresent->setChecked(true);
    page.StoreToService();
    const QString path = FilePath(QStringLiteral("dc.cfg"));
    s->SaveConfig(path);
    CDeviceCtrl other;
    other.LoadConfig(path);
    EXPECT_EQ(Of(other.m_abPhysicalBytes, other.m_PhysicalRequest.nLength), Bytes({0xAE, 0x10, 1, 2, 3}));
    EXPECT_EQ(other.Settings().Value("CtrlByte5"), 5u);
    EXPECT_EQ(other.m_bTesterPresent, 1u);
    // A count beyond five from a file sends five.
    WriteFile(QStringLiteral("dc9.cfg"), "[DeviceControlGM]\nConfigNoCtrlBytes=9\n");
    platform::PrivateProfile::ClearCache();
    other.LoadConfig(FilePath(QStringLiteral("dc9.cfg")));
    EXPECT_EQ(other.m_PhysicalRequest.nLength, 7u);
}

TEST_F(GmlanPidTest, DeviceControlPageShowsALoadedConfiguration)
{
    WriteFile(QStringLiteral("dcshown.cfg"), "[DeviceControlGM]\nTstrPrst=1\nCPIDNo=A\nConfigNoCtrlBytes=3\n"
                                             "CtrlByte1=C1\nCtrlByte2=2\nCtrlByte3=E3\nCtrlByte4=4\nCtrlByte5=F5\n");
    platform::PrivateProfile::ClearCache();
    d->m_pDeviceCtrl->LoadConfig(FilePath(QStringLiteral("dcshown.cfg")));
    CDeviceCtrlDlg page;
    EXPECT_EQ(page.m_editCpid->text(), QStringLiteral("0A"));
    EXPECT_EQ(page.m_cbSize->currentIndex(), 3);
    const char *const shown[5] = {"C1", "02", "E3", "04", "F5"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(page.m_aeditControl[i]->text(), QLatin1String(shown[i])) << i;
        EXPECT_EQ(page.m_aeditControl[i]->isEnabled(), i < 3) << i;
    }
    EXPECT_TRUE(page.m_chkTesterPresent->isChecked());
}

// Device control is answered by one single frame; a positive answer the ECU sends segmented all the same is the
// answer too (its first frame, the tester's flow control, its consecutive frame), and the last frame ends the request.
TEST_F(GmlanPidTest, DeviceControlTakesItsAnswerSingleOrSegmented)
{
    DiagRequestNode *n = Node(0xAE, true, 0x243);
    Feed(2, 0x243, {0x04, 0xAE, 0x10, 0x01, 0x02});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    Feed(0, 0x643, {0x03, 0xEE, 0x10, 0x00});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Count(n->pResponseFrames), 1);

    DiagRequestNode *m = Node(0xAE, true, 0x243);
    Feed(2, 0x243, {0x04, 0xAE, 0x10, 0x01, 0x02});
    Feed(0, 0x643, {0x10, 0x0A, 0xEF, 0x10, 1, 2, 3, 4}); // another service's answer
    EXPECT_EQ(m->pResponseFrames, nullptr);
    Feed(0, 0x643, {0x10, 0x0A, 0xEE, 0x10, 1, 2, 3, 4});
    ASSERT_NE(m->pResponseFrames, nullptr);
    EXPECT_EQ(m->pResponseFrames->bMessageStart, 1u);
    EXPECT_EQ(m->pResponseFrames->bSingleFrame, 0u);
    EXPECT_EQ(m->bAwaitResponse, 1u);
    Feed(2, 0x244, {0x30, 0x00, 0x00}); // not the request's identifier
    Feed(2, 0x243, {0x30, 0x00, 0x00});
    Feed(0, 0x643, {0x21, 5, 6, 7, 8, 0xAA, 0xAA, 0xAA});
    EXPECT_EQ(m->bAwaitResponse, 0u);
    const std::vector<uint8_t> pcis = [&] {
        std::vector<uint8_t> out;
        for (const DiagFrameRecord *r = m->pResponseFrames; r != nullptr; r = r->pNext)
            out.push_back(r->abData[0]);
        return out;
    }();
    EXPECT_EQ(pcis, (std::vector<uint8_t>{0x10, 0x30, 0x21}));
    EXPECT_EQ(m->pResponseFrames->pNext->bFlowControl, 1u);
    EXPECT_EQ(m->pResponseFrames->pNext->nIdentifier, 0x243u);
}

} // namespace
