// ReadDataByPeriodicIdentifier: its request bytes, its page, and the periodic messages kept one record or chain
// per identifier and ECU.
#include "IsoPageSupport.h"
#include "IsoResponseSupport.h"

#include "TestMain.h"
#include "diagnostics/iso/ui/IsoPeriodicPage.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;
using diag_test::IsoRec;
using diag_test::IsoRecords;

class IsoPeriodicPageTest : public diag_test::IsoPageTest {};

class IsoPeriodicAnswersTest : public diag_test::IsoFrameTest {
protected:
    CISODiagSID2A *s = nullptr;
    void SetUp() override
    {
        IsoFrameTest::SetUp();
        s = d->m_pISODiagSID2A;
    }
    void Requested(const char *ids, uint8_t type)
    {
        s->Settings().Find("PeriodicRecordDataId")->text = QString::fromLatin1(ids);
        s->m_bRecordsInRequest = true;
        s->m_byResponseType = type;
        s->RebuildRequest();
    }
    static std::vector<Bytes> Data(const DiagFrameRecord *r)
    {
        std::vector<Bytes> out;
        for (; r != nullptr; r = r->pNext)
            out.emplace_back(r->abData, r->abData + r->nLength);
        return out;
    }
};
} // namespace

TEST_F(IsoPeriodicPageTest, RequestBytesFromThePageAndTheConfiguration)
{
    Remake("[ISOReadDataByPeriodicIdentifier]\nTransmissionMode=01\nPeriodicRecordDataIdentifier=E1 E2\n"
           "[SID2A-TransmissionMode]\n01=01:Slow\n03=03:Fast\n04=04:Stop\n05=05 no colon\n");
    CISODiagSID2A *s = d->m_pISODiagSID2A;
    // Until a store or a load the request is the mode alone, while the INI's first identifier counts as requested.
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2A, 0x01}));
    EXPECT_EQ(s->RequestedPids(), (Bytes{0xE1}));
    auto *page = PageOf<CISODiagSID2ADLG>("2A - ");
    EXPECT_EQ(page->m_cbTransmissionMode->currentText(), QStringLiteral("01:Slow"));
    EXPECT_EQ(page->m_edPeriodicRecordDataId->toPlainText(), QStringLiteral("E1 E2"));
    page->m_edPeriodicRecordDataId->setPlainText(QStringLiteral("E1\nE2"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2A, 0x01, 0xE1, 0xE2}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{d->m_nExtAddr, 0x2A, 0x01, 0xE1, 0xE2}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 5u);
    EXPECT_EQ(s->RequestedPids(), (Bytes{0xE1, 0xE2}));
    page->m_cbTransmissionMode->setCurrentIndex(page->m_cbTransmissionMode->findText(QStringLiteral("03:Fast")));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes[1], 0x03);
    EXPECT_EQ(s->m_abFuncReqBytes[2], 0x03);
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISOReadDataByPeriodicId", "TransmissionMode"), QStringLiteral("3"));
    EXPECT_EQ(CfgValue("ISOReadDataByPeriodicId", "PeriodicRecordDataId"), QStringLiteral("E1 E2"));
    s->Settings().SetValue("TransmissionMode", 1);
    s->LoadConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2A, 0x03, 0xE1, 0xE2}));
    // A line without a colon keeps the mode.
    page->m_cbTransmissionMode->setCurrentIndex(page->m_cbTransmissionMode->findText(QStringLiteral("05 no colon")));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes[1], 0x03);
    // A configuration's identifiers go into both arrays.
    s->LoadConfig(Cfg("[ISOReadDataByPeriodicId]\nTransmissionMode=1\nPeriodicRecordDataId=E1 E2\n", "v.cfg"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2A, 0x01, 0xE1, 0xE2}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{d->m_nExtAddr, 0x2A, 0x01, 0xE1, 0xE2}));
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 4u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 5u);
    // An empty text: lengths 2 and 3.
    s->LoadConfig(Cfg("[ISOReadDataByPeriodicId]\nTransmissionMode=4\n", "u.cfg"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2A, 0x04}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 3u);
}

TEST_F(IsoPeriodicPageTest, TheResponseTypeButtonsArePairedByThePage)
{
    CISODiagSID2A *s = d->m_pISODiagSID2A;
    auto *page = PageOf<CISODiagSID2ADLG>("2A - ");
    EXPECT_TRUE(page->m_rbType1->isChecked());
    EXPECT_FALSE(page->m_rbType2->isChecked());
    // Neither button is a tab stop.
    EXPECT_EQ(page->m_rbType1->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(page->m_rbType2->focusPolicy(), Qt::ClickFocus);
    page->m_rbType2->click();
    EXPECT_FALSE(page->m_rbType1->isChecked());
    EXPECT_TRUE(page->m_rbType2->isChecked());
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_byResponseType, 2);
    page->m_rbType1->click();
    page->m_rbType1->click(); // a second click keeps it checked
    EXPECT_TRUE(page->m_rbType1->isChecked());
    EXPECT_FALSE(page->m_rbType2->isChecked());
    // Type 5 from a configuration: neither button, and a store keeps 5.
    s->LoadConfig(Cfg("[ISOReadDataByPeriodicId]\nResponceType=5\n"));
    dlg.reset();
    page = PageOf<CISODiagSID2ADLG>("2A - ");
    EXPECT_FALSE(page->m_rbType1->isChecked());
    EXPECT_FALSE(page->m_rbType2->isChecked());
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_byResponseType, 5);
    // A refused text leaves the mode and type stored.
    page->m_rbType2->click();
    page->m_edPeriodicRecordDataId->setPlainText(QStringLiteral("E1 E"));
    EXPECT_FALSE(page->StoreToService());
    EXPECT_EQ(s->m_byResponseType, 2);
}

TEST_F(IsoPeriodicAnswersTest, SingleFrameMessagesKeepOneRecordPerIdentifierAndEcu)
{
    Requested("E1 E2", 1);
    DiagRequestNode *n = Request(0x2A);
    Echo(0x7E0, {0x04, 0x2A, 0x01, 0xE1, 0xE2});
    Rx(0x7E8, {0x01, 0x6A});
    Rx(0x7E8, {0x04, 0x6A, 0xE1, 0x11, 0x22});
    Rx(0x7E8, {0x04, 0x6A, 0xE1, 0x33, 0x44});
    Rx(0x7E8, {0x04, 0x6A, 0xE2, 0x55, 0x66});
    EXPECT_EQ(Data(n->pResponseFrames), (std::vector<Bytes>{{0x01, 0x6A},
                                                           {0x04, 0x6A, 0xE1, 0x33, 0x44},
                                                           {0x04, 0x6A, 0xE2, 0x55, 0x66}}));
    // 6A ended the request; the periodic messages are its follow-ups.
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bTakesFollowUps, 1u);
    // Another ECU's message of the same identifier has a record of its own (a functional request).
    DiagRequestNode *f = Request(0x2A, 0x7DF, false);
    Echo(0x7DF, {0x04, 0x2A, 0x01, 0xE1, 0xE2});
    Rx(0x7E8, {0x04, 0x6A, 0xE1, 0x11, 0x22});
    Rx(0x7E9, {0x04, 0x6A, 0xE1, 0x11, 0x22});
    Rx(0x7E9, {0x04, 0x6A, 0xE1, 0x77, 0x88});
    EXPECT_EQ(IsoRecords(f->pResponseFrames), (std::vector<IsoRec>{{0x7E8, {0x04, 0x6A, 0xE1, 0x11, 0x22}, 1, 0},
                                                                  {0x7E9, {0x04, 0x6A, 0xE1, 0x77, 0x88}, 1, 0}}));
    // The earlier request gets nothing more.
    EXPECT_FALSE(n->TakesAnswers());
    EXPECT_EQ(IsoRecords(n->pResponseFrames).size(), 3u);
}

TEST_F(IsoPeriodicAnswersTest, TypeTwoMessagesBeginWithARequestedIdentifier)
{
    Requested("E1 E2", 2);
    DiagRequestNode *n = Request(0x2A);
    Echo(0x7E0, {0x04, 0x2A, 0x01, 0xE1, 0xE2});
    Rx(0x7E8, {0x01, 0x6A});
    Rx(0x7E8, {0x03, 0xE1, 0x11, 0x22});
    Rx(0x7E8, {0x03, 0xE3, 0x11, 0x22});
    Rx(0x7E8, {0x03, 0xE1, 0x33, 0x44});
    Rx(0x7E8, {0x03, 0x7F, 0x2A, 0x31});
    // The positive answer 6A is the request's final answer, the periodic messages its follow-ups; a final
    // negative ends those.
    EXPECT_EQ(IsoRecords(n->pResponseFrames), (std::vector<IsoRec>{{0x7E8, {0x01, 0x6A}, 1, 0},
                                                                  {0x7E8, {0x03, 0xE1, 0x33, 0x44}, 1, 0},
                                                                  {0x7E8, {0x03, 0x7F, 0x2A, 0x31}, 1, 1}}));
    EXPECT_FALSE(n->TakesAnswers());
    // An identifier list ends at its first zero byte.
    EXPECT_TRUE(CISODiagSID2A::IsRequestedPid(0xE2, {0xE1, 0xE2}));
    EXPECT_FALSE(CISODiagSID2A::IsRequestedPid(0xE2, {0xE1, 0x00, 0xE2}));
    EXPECT_FALSE(CISODiagSID2A::IsRequestedPid(0x00, {0xE1, 0x00}));
}

TEST_F(IsoPeriodicAnswersTest, AMultiFrameMessageReceivedAgainKeepsItsRecordsAndOrder)
{
    Requested("E2", 1);
    DiagRequestNode *n = Request(0x2A);
    Echo(0x7E0, {0x03, 0x2A, 0x01, 0xE2});
    auto message = [&](uint8_t v) {
        Rx(0x7E8, {0x10, 0x14, 0x6A, 0xE2, v, v, v, v});
        Echo(0x7E0, {0x30, 0x00, 0x00});
        Rx(0x7E8, {0x21, v, v, v, v, v, v, v});
        Rx(0x7E8, {0x22, v, v, v, v, v, v, v});
    };
    message(1);
    Rx(0x7E8, {0x04, 0x6A, 0xE1, 0x55, 0x66});
    EXPECT_EQ(IsoRecords(n->pResponseFrames).size(), 5u);
    message(2);
    message(3);
    const std::vector<Bytes> r = Data(n->pResponseFrames);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], (Bytes{0x10, 0x14, 0x6A, 0xE2, 3, 3, 3, 3}));
    EXPECT_EQ(r[1], (Bytes{0x30, 0x00, 0x00}));
    EXPECT_EQ(r[2], (Bytes{0x21, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(r[3], (Bytes{0x22, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(r[4], (Bytes{0x04, 0x6A, 0xE1, 0x55, 0x66}));
    EXPECT_EQ(n->pResponseFrames->pNext->bFlowControl, 1u);
    EXPECT_EQ(n->pResponseFramesTail->abData[2], 0xE1);
    // The placed frames belong to a segmented message; the first frame keeps the transfer open.
    for (const DiagFrameRecord *r = n->pResponseFrames; r != n->pResponseFramesTail; r = r->pNext)
        EXPECT_EQ(r->bSingleFrame, 0u);
    EXPECT_EQ(n->pResponseFramesTail->bSingleFrame, 1u);
    EXPECT_EQ(s->m_byUpdatingPid, 0xFF);
    EXPECT_EQ(s->m_byUpdateFramesLeft, 0u);
    // A message broken off by another leaves its remaining frames at the end, as they come.
    Rx(0x7E8, {0x10, 0x14, 0x6A, 0xE2, 4, 4, 4, 4});
    Rx(0x7E8, {0x04, 0x6A, 0xE1, 0x77, 0x88});
    Rx(0x7E8, {0x21, 4, 4, 4, 4, 4, 4, 4});
    const std::vector<Bytes> b = Data(n->pResponseFrames);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[1], (Bytes{0x04, 0x6A, 0xE1, 0x77, 0x88}));
    EXPECT_EQ(b[2], (Bytes{0x21, 4, 4, 4, 4, 4, 4, 4}));
}

TEST_F(IsoPeriodicAnswersTest, ASingleFrameNeverTakesTheRecordOfAnotherKind)
{
    Requested("E1", 1);
    DiagRequestNode *n = Request(0x2A, 0x7DF, false);
    Echo(0x7DF, {0x03, 0x2A, 0x01, 0xE1});
    // A first frame from the lowest identifier of the range opens the transfer; its consecutive frame holds E1
    // where a single frame holds its key.
    Rx(d->m_nRespIdRangeFirst, {0x10, 0x0A, 0x6A, 0xE1, 1, 2, 3, 4});
    EXPECT_EQ(n->bActive, 1u);
    Rx(d->m_nRespIdRangeFirst, {0x21, 0x05, 0xE1, 0, 0, 0, 0, 0});
    Rx(d->m_nRespIdRangeFirst, {0x04, 0x6A, 0xE1, 0x33, 0x44});
    const std::vector<Bytes> r = Data(n->pResponseFrames);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1], (Bytes{0x21, 0x05, 0xE1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r[2], (Bytes{0x04, 0x6A, 0xE1, 0x33, 0x44}));
    // Every frame looked at gives 1; a null request 0.
    uint8_t cf[] = {0x22, 0, 0, 0, 0, 0, 0, 0};
    uint8_t sf[] = {0x04, 0x6A, 0xE1, 0x55, 0x66};
    uint8_t fc[] = {0x30, 0, 0};
    EXPECT_EQ(s->OnResponseFrame(n, 1, 0, 0x7E8, 5, sf, 0), 1u); // a new record
    EXPECT_EQ(s->OnResponseFrame(n, 1, 0, 0x7E8, 5, sf, 0), 1u); // written over
    EXPECT_EQ(s->OnResponseFrame(n, 1, 0, 0x7E8, 8, cf, 0), 1u);
    EXPECT_EQ(s->OnResponseFrame(n, 1, 0, 0x700, 3, fc, 2), 1u); // not the expected flow control
    DiagRequestNode *m = Request(0x2A);
    EXPECT_EQ(s->OnResponseFrame(m, 1, 0, 0x7E8, 8, cf, 0), 1u); // no record yet
    EXPECT_EQ(s->OnResponseFrame(nullptr, 1, 0, 0x7E8, 5, sf, 0), 0u);
    // A record too short to hold a key is no older copy of a message whose key is 00.
    DiagRequestNode *k = Request(0x2A);
    Echo(0x7E0, {0x03, 0x2A, 0x01, 0xE1});
    Rx(0x7E8, {0x01, 0x6A});
    Rx(0x7E8, {0x03, 0x6A, 0x00, 0x11});
    EXPECT_EQ(Data(k->pResponseFrames), (std::vector<Bytes>{{0x01, 0x6A}, {0x03, 0x6A, 0x00, 0x11}}));
}

TEST_F(IsoPeriodicAnswersTest, ALongMessageIsPlacedLikeAShortOne)
{
    Requested("E2", 1);
    DiagRequestNode *n = Request(0x2A);
    Echo(0x7E0, {0x03, 0x2A, 0x01, 0xE2});
    // 4095 bytes: a first frame and 585 consecutive frames.
    auto message = [&](uint8_t v) {
        Rx(0x7E8, {0x1F, 0xFF, 0x6A, 0xE2, v, v, v, v});
        Echo(0x7E0, {0x30, 0x00, 0x00});
        for (int k = 1; k <= 585; ++k)
            Rx(0x7E8, {uint8_t(0x20 | (k & 0x0F)), v, v, v, v, v, v, uint8_t(k)});
    };
    message(1);
    message(2);
    const std::vector<Bytes> r = Data(n->pResponseFrames);
    ASSERT_EQ(r.size(), 587u);
    EXPECT_EQ(r[0][4], 2);
    EXPECT_EQ(r[1][0], 0x30);
    // Each consecutive frame in its place (the last one carries the message's last byte alone).
    for (size_t k = 1; k <= 585; ++k) {
        ASSERT_GE(r[k + 1].size(), 2u) << k;
        ASSERT_EQ(r[k + 1][0], uint8_t(0x20 | (k & 0x0F))) << k;
        ASSERT_EQ(r[k + 1][1], 2) << k;
        if (k < 585) {
            ASSERT_EQ(r[k + 1].size(), 8u) << k;
            ASSERT_EQ(r[k + 1][7], uint8_t(k)) << k;
        }
    }
}

TEST_F(IsoPeriodicAnswersTest, AnUnknownResponseTypeKeepsOnlyFlowControlsConsecutiveFramesAndNegatives)
{
    Requested("E1", 5);
    DiagRequestNode *n = Request(0x2A);
    Echo(0x7E0, {0x03, 0x2A, 0x01, 0xE1});
    Rx(0x7E8, {0x04, 0x6A, 0xE1, 0x11, 0x22});
    Rx(0x7E8, {0x03, 0xE1, 0x11, 0x22});
    EXPECT_EQ(n->pResponseFrames, nullptr);
    Rx(0x7E8, {0x03, 0x7F, 0x2A, 0x78});
    Rx(0x7E8, {0x30, 0x00, 0x00});
    Rx(0x7E8, {0x21, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Data(n->pResponseFrames),
              (std::vector<Bytes>{{0x03, 0x7F, 0x2A, 0x78}, {0x30, 0x00, 0x00}, {0x21, 1, 2, 3, 4, 5, 6, 7}}));
}

TEST_F(IsoPeriodicAnswersTest, TheTestersFlowControlOfAFunctionalAnswerGoesToTheAnsweringEcusPhysicalIdentifier)
{
    Requested("E2", 1);
    d->m_nPhyslAddr = 0x7E0;
    DiagRequestNode *n = Request(0x2A, 0x7DF, false);
    Echo(0x7DF, {0x03, 0x2A, 0x01, 0xE2});
    Rx(0x7E9, {0x10, 0x14, 0x6A, 0xE2, 1, 1, 1, 1});
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nFuncMultiFrameResponderId, 0x7E9u);
    Echo(0x7E0, {0x30, 0x00, 0x00}); // not the responder's
    Echo(0x7E1, {0x30, 0x00, 0x00});
    EXPECT_EQ(IsoRecords(n->pResponseFrames),
              (std::vector<IsoRec>{{0x7E9, {0x10, 0x14, 0x6A, 0xE2, 1, 1, 1, 1}, 1, 0}, {0x7E1, {0x30, 0x00, 0x00}, 0, 0}}));
    EXPECT_EQ(n->pResponseFramesTail->bFlowControl, 1u);
}

TEST_F(IsoPeriodicAnswersTest, TwoEcusSendingTheSameIdentifierSegmentedKeepAChainEach)
{
    Requested("E2", 1);
    d->m_nPhyslAddr = 0x7E0;
    DiagRequestNode *n = Request(0x2A, 0x7DF, false);
    Echo(0x7DF, {0x03, 0x2A, 0x01, 0xE2});
    // Each ECU's message is answered by the tester's flow control on that ECU's physical identifier.
    auto message = [&](uint32_t ecu, uint32_t tester, uint8_t v) {
        Rx(ecu, {0x10, 0x14, 0x6A, 0xE2, v, v, v, v});
        Echo(tester, {0x30, 0x00, v});
        Rx(ecu, {0x21, v, v, v, v, v, v, v});
        Rx(ecu, {0x22, v, v, v, v, v, v, 0x2E});
    };
    message(0x7E8, 0x7E0, 1);
    message(0x7E9, 0x7E1, 2);
    message(0x7E8, 0x7E0, 3);
    message(0x7E9, 0x7E1, 4);
    auto chain = [](uint32_t ecu, uint32_t tester, uint8_t v) {
        return std::vector<IsoRec>{{ecu, {0x10, 0x14, 0x6A, 0xE2, v, v, v, v}, 1, 0},
                                   {tester, {0x30, 0x00, v}, 0, 0},
                                   {ecu, {0x21, v, v, v, v, v, v, v}, 0, 0},
                                   {ecu, {0x22, v, v, v, v, v, v, 0x2E}, 0, 0}};
    };
    std::vector<IsoRec> expected = chain(0x7E8, 0x7E0, 3);
    for (const IsoRec &r : chain(0x7E9, 0x7E1, 4))
        expected.push_back(r);
    EXPECT_EQ(IsoRecords(n->pResponseFrames), expected);
    EXPECT_EQ(s->m_byUpdatingPid, 0xFF);
}
