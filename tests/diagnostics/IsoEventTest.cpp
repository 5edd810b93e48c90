// ResponseOnEvent: its request bytes and lists, its page, and the answers it keeps under one request.
#include "IsoPageSupport.h"
#include "IsoResponseSupport.h"

#include "TestMain.h"
#include "diagnostics/iso/ui/IsoEventPage.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;
using diag_test::IsoRecords;

class IsoEventPageTest : public diag_test::IsoPageTest {};
class IsoEventAnswersTest : public diag_test::IsoFrameTest {};

const QByteArray kEventIni = "[ISOResponceOnEvent]\nStorageState=1\nParameterDefinition=05\nEventWindowTime=08\n"
                             "[ISO86-StorageState]\n0=0:Do not store\n1=1:Store\n01=01 wrong key form\n"
                             "[ISO86-ParameterDefinition]\n05=05:On DTC change\n03=03:On change of data\n"
                             "[ISO86-EventWindowTime]\n02=02:Infinite\n08=08:Eight\n";
} // namespace

TEST_F(IsoEventPageTest, TheEventTypeByteAndTheRequest)
{
    CISODiagSID86 *s = d->m_pISODiagSID86;
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x86, 0x01, 0x02}));
    struct Case {
        const char *storage, *parameter;
        uint8_t eventType;
    };
    for (const Case &c : {Case{"1", "05", 0x45}, Case{"0", "45", 0x05}, Case{"2", "01", 0x41}, Case{"10", "3F", 0x7F},
                          Case{"0", "FF", 0x3F}}) {
        s->LoadConfig(Cfg(QByteArray("[ISOResponceOnEvent]\nStorageState=") + c.storage +
                          "\nParameterDefinition=" + c.parameter + "\n"));
        EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x86, c.eventType, 0x02})) << c.storage << "/" << c.parameter;
    }
    // Records of 2 and 3 bytes follow each other without a gap.
    s->LoadConfig(Cfg("[ISOResponceOnEvent]\nEventTypeRecord=01 02\nServiceToRespondToRecord=22 F1 90\n"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x86, 0x01, 0x02, 0x01, 0x02, 0x22, 0xF1, 0x90}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 9u);
}

TEST_F(IsoEventPageTest, ListsAndTheirSelections)
{
    Remake({}, kEventIni);
    CISODiagSID86 *s = d->m_pISODiagSID86;
    // The storage states under keys without a leading zero, the others under two digits.
    EXPECT_EQ(s->m_astrStorageStates, (QStringList{"0:Do not store", "1:Store"}));
    EXPECT_EQ(s->m_astrParameterDefinitions, (QStringList{"03:On change of data", "05:On DTC change"}));
    EXPECT_EQ(s->m_astrEventWindowTimes, (QStringList{"02:Infinite", "08:Eight"}));
    auto *page = PageOf<CISODiagSID86DLG>("86 - ");
    EXPECT_EQ(page->m_cbStorageState->currentText(), QStringLiteral("1:Store"));
    EXPECT_EQ(page->m_cbParameterDefinition->currentText(), QStringLiteral("05:On DTC change"));
    EXPECT_EQ(page->m_cbEventWindowTime->currentText(), QStringLiteral("08:Eight"));
    page->m_cbStorageState->setCurrentIndex(0);
    page->m_cbParameterDefinition->setCurrentIndex(0);
    page->m_edEventTypeRecord->setPlainText(QStringLiteral("01 02\n03"));
    page->m_edServiceToRespondToRecord->setPlainText(QStringLiteral("22 F1 90"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x86, 0x03, 0x08, 0x01, 0x02, 0x03, 0x22, 0xF1, 0x90}));
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISOResponceOnEvent", "EventTypeRecord"), QStringLiteral("01 02 03"));
    // A refused record stops the store; the request keeps its bytes.
    page->m_edServiceToRespondToRecord->setPlainText(QStringLiteral("22 F"));
    EXPECT_FALSE(page->StoreToService());
    EXPECT_EQ(dlg->focusWidget(), page->m_edServiceToRespondToRecord);
    EXPECT_EQ(s->m_abPhysReqBytes.size(), 9u);
}

TEST_F(IsoEventAnswersTest, AnswersOfEveryEventStayUnderTheOneRequest)
{
    CISODiagSID86 *s = d->m_pISODiagSID86;
    s->LoadConfig([&] {
        WriteFile(QStringLiteral("e.cfg"), "[ISOResponceOnEvent]\nServiceToRespondToRecord=22 F1 90\n");
        return FilePath(QStringLiteral("e.cfg"));
    }());
    DiagRequestNode *n = Request(0x86);
    Echo(0x7E0, {0x06, 0x86, 0x01, 0x02, 0x22, 0xF1, 0x90});
    Rx(0x7E8, {0x02, 0xC6, 0x01});
    Rx(0x7E8, {0x02, 0xC6, 0x01});
    Rx(0x7E8, {0x05, 0x62, 0xF1, 0x90, 0x41, 0x42});
    Rx(0x7E8, {0x05, 0x63, 0xF1, 0x90, 0x41, 0x42}); // neither
    Rx(0x7E8, {0x10, 0x14, 0x62, 0xF1, 0x90, 1, 2, 3});
    Rx(0x7E8, {0x03, 0x7F, 0x86, 0x31});
    EXPECT_EQ(IsoRecords(n->pResponseFrames).size(), 5u);
    // C6 ended the request, the event answers were its follow-ups; the final negative ends those too.
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bTakesFollowUps, 0u);
    // Without a record to respond to only C6 counts.
    s->LoadConfig([&] {
        WriteFile(QStringLiteral("f.cfg"), "[ISOResponceOnEvent]\n");
        return FilePath(QStringLiteral("f.cfg"));
    }());
    DiagRequestNode *m = Request(0x86);
    Echo(0x7E0, {0x03, 0x86, 0x01, 0x02});
    Rx(0x7E8, {0x05, 0x62, 0xF1, 0x90, 0x41, 0x42});
    Rx(0x7E8, {0x02, 0xC6, 0x01});
    EXPECT_EQ(IsoRecords(m->pResponseFrames).size(), 1u);
    EXPECT_EQ(m->bAwaitResponse, 0u); // C6 is the final answer; the event answers follow it
    EXPECT_EQ(m->bTakesFollowUps, 1u);
    EXPECT_FALSE(n->TakesAnswers()); // the newer request ended the older one's follow-ups
    // A record to respond to that begins with 00 names no service: 0x40 is no answer, only C6 counts.
    s->LoadConfig([&] {
        WriteFile(QStringLiteral("g.cfg"), "[ISOResponceOnEvent]\nServiceToRespondToRecord=00 F1\n");
        return FilePath(QStringLiteral("g.cfg"));
    }());
    DiagRequestNode *z = Request(0x86);
    Echo(0x7E0, {0x05, 0x86, 0x01, 0x02, 0x00, 0xF1});
    Rx(0x7E8, {0x03, 0x40, 0xF1, 0x33});
    Rx(0x7E8, {0x02, 0xC6, 0x04});
    ASSERT_EQ(IsoRecords(z->pResponseFrames).size(), 1u);
    EXPECT_EQ(z->pResponseFrames->abData[1], 0xC6);
}
