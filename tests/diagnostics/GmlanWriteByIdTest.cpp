// Writes by identifier: the data text by its type, the page (its checks, the data-type question, the identifier
// list shared with the read page), the configuration file and the frames of the request and its answers.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/RespDisplayModel.h"
#include "diagnostics/RespLogSave.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/GmlanWriteDataText.h"
#include "diagnostics/gmlan/ui/ReadDtByIdDlg.h"
#include "diagnostics/gmlan/ui/WrtDtByIdDlg.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "TestMain.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

class GmlanWriteByIdTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        g_bHexEntryMode = 1;
        d->m_nProtocolMode = 0;
        d->m_nDiagChannel = 1;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        d->m_nExtAddr = 0xFE;
        d->m_bEchoSeqWrapped = 0;
        testing_support::Messages().Clear();
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        DiagTest::TearDown();
    }
    void UseIni(const QByteArray &text)
    {
        WriteFile(QStringLiteral("VXDiagConfig.ini"), text);
        platform::PrivateProfile::ClearCache();
        DeleteDiagServiceObjects();
        CreateDiagServiceObjects();
    }
    static Bytes Sent(const CWrtDtById *s) { return s->m_abPhysicalBytes; }
    DiagRequestNode *Node(bool physical, uint32_t id)
    {
        d->m_pRequestList->RemoveAll();
        DiagRequestNode *n = d->m_pRequestList->AddRequest(0x3B, 1);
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
    static QStringList Items(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    uint32_t m_nTime = 0;
};

TEST_F(GmlanWriteByIdTest, TextsWithCarriageReturnsAndLineFeeds)
{
    const struct {
        uint32_t type;
        QString text;
        bool accepted;
        Bytes data;
    } cases[] = {
        {1, "12 34\r\n56", true, {0x12, 0x34, 0x56}},
        {1, "12 34 \r\n56", false, {}},
        {1, "12\r\n\r\n34", false, {}},
        {0, "A B\r\nC ", true, {0x41, 0x42, 0x43}},
        {3, "0100\r\n0001", true, {0x41}},
        {2, "12 3", false, {}},       // a group cut short by the end
        {1, "12 34   ", false, {}},   // more than one blank after a group
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(gmlanwrite::CheckDataText(c.text, c.type).accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(gmlanwrite::ConvertDataText(c.text, c.type), c.data);
        }
    }
    // Trailing blanks are cut before the conversion; a lone last digit is a byte of its own.
    EXPECT_EQ(gmlanwrite::ConvertDataText(QStringLiteral("12 3  "), 1), Bytes({0x12, 0x03}));
    EXPECT_EQ(gmlanwrite::OneLine(QStringLiteral("12\r\n34\n56\r78")), QStringLiteral("12 34 56 78"));
}

TEST_F(GmlanWriteByIdTest, ThePageChecksAndConvertsTheDataTextByItsType)
{
    const struct {
        const char *name;
        int type;
        QString text;
        bool stored;
        Bytes data;  // stored: the data bytes; refused: empty
        int selStart; // refused: the selected stretch
        int selLength;
    } cases[] = {
        {"hex", 1, "12 34 56", true, {0x12, 0x34, 0x56}, 0, 0},
        {"hex with the box's line break", 1, "12 34\n56", true, {0x12, 0x34, 0x56}, 0, 0},
        {"a blank before the line break", 1, "12 34 \n56", false, {}, 6, 1},
        {"a blank inside a group", 1, "1 23", false, {}, 1, 1},
        {"a blank at the start", 1, " 12", false, {}, 0, 1},
        {"no blank after a group", 1, "1234", false, {}, 2, 1},
        {"ascii", 0, "A B C ", true, {0x41, 0x42, 0x43}, 0, 0},
        {"ascii on two lines", 0, "A\nB", true, {0x41, 0x42}, 0, 0},
        {"binary, the last bits dropped", 3, "0100 0001 0100", true, {0x41}, 0, 0},
        {"binary, two bytes", 3, "1111 0000 1010 0101", true, {0xF0, 0xA5}, 0, 0},
        {"binary with a short group", 3, "01 0001", false, {}, 2, 1},
        {"bcd as hex", 2, "12 99", true, {0x12, 0x99}, 0, 0},
        {"nothing", 1, "", true, {}, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::Messages().Clear();
        CWrtDtById *s = d->m_pWrtDtById;
        s->Settings().SetValue("DataType", 1);
        s->Settings().SetValue("DID", 0);
        s->SetDataText(QStringLiteral("EE"));
        s->m_bTesterPresent = 0;
        CWrtDtByIdDlg page;
        page.m_editData->clear();
        page.m_arbDataType[c.type]->click(); // the box is empty: nothing asked
        EXPECT_EQ(testing_support::Messages().Count(), 0) << "no question with an empty box";
        page.m_rbExperimental->click();
        page.m_editId->setText(QStringLiteral("A1"));
        page.m_editData->setPlainText(c.text);
        page.m_chkTesterPresent->setChecked(true);
        const bool stored = page.StoreToService();
        EXPECT_EQ(stored, c.stored);
        // The first steps are kept whatever the text: the tester-present choice and the data type.
        EXPECT_EQ(s->m_bTesterPresent, 1u);
        EXPECT_EQ(s->DataType(), uint32_t(c.type));
        if (c.stored) {
            EXPECT_EQ(testing_support::Messages().Count(), 0);
            EXPECT_EQ(s->DataBytes(), c.data);
            Bytes want{0x3B, 0xA1};
            want.insert(want.end(), c.data.begin(), c.data.end());
            EXPECT_EQ(Sent(s), want);
            EXPECT_EQ(s->m_PhysicalRequest.nLength, uint32_t(want.size()));
            EXPECT_EQ(s->m_FunctionalRequest.nLength, uint32_t(want.size() + 1));
        } else {
            EXPECT_EQ(testing_support::Messages().Texts(),
                      QStringList{QStringLiteral("Invalid data entry in service 3B")});
            EXPECT_EQ(Sent(s), Bytes({0x3B, 0x00, 0xEE})) << "a refused text changes no request";
            const QTextCursor cursor = page.m_editData->textCursor();
            EXPECT_EQ(cursor.selectionStart(), c.selStart);
            EXPECT_EQ(cursor.selectionEnd(), c.selStart + c.selLength);
        }
    }
}

TEST_F(GmlanWriteByIdTest, ADataTypeChangeWithDataEnteredAsksFirst)
{
    CWrtDtById *s = d->m_pWrtDtById;
    s->Settings().SetValue("DataType", 1);
    CWrtDtByIdDlg page;
    EXPECT_TRUE(page.m_arbDataType[1]->isChecked());
    EXPECT_EQ(page.m_editData->m_nMode, 1u);
    page.m_editData->setPlainText(QStringLiteral("12 34"));
    // The same type again: nothing asked.
    page.m_arbDataType[1]->click();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    // No: everything stays.
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    page.m_arbDataType[0]->click();
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("The data entered will be lost. \n Do you want to continue...?")});
    EXPECT_EQ(testing_support::Messages().Requests().first().flags & 0xF, unsigned(platform::MsgYesNo));
    EXPECT_TRUE(page.m_arbDataType[1]->isChecked());
    EXPECT_EQ(page.m_editData->m_nMode, 1u);
    EXPECT_EQ(page.m_editData->toPlainText(), QStringLiteral("12 34"));
    // Yes: the box is emptied and follows the new type.
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    page.m_arbDataType[3]->click();
    EXPECT_EQ(testing_support::Messages().Count(), 2);
    EXPECT_TRUE(page.m_arbDataType[3]->isChecked());
    EXPECT_EQ(page.m_editData->m_nMode, 3u);
    EXPECT_TRUE(page.m_editData->toPlainText().isEmpty());
    // With the box empty a change asks nothing.
    page.m_arbDataType[0]->click();
    EXPECT_EQ(testing_support::Messages().Count(), 2);
    EXPECT_EQ(page.m_editData->m_nMode, 0u);
    // The service takes the type at the store only.
    EXPECT_EQ(s->DataType(), 1u);
    page.m_editData->setPlainText(QStringLiteral("A B"));
    ASSERT_TRUE(page.StoreToService());
    EXPECT_EQ(s->DataType(), 0u);
    EXPECT_EQ(s->DataBytes(), Bytes({0x41, 0x42}));
}

TEST_F(GmlanWriteByIdTest, TheConfigurationFileKeepsTheTextAndTheRequest)
{
    CWrtDtById *s = d->m_pWrtDtById;
    // Before any store only the identifier is sent.
    EXPECT_EQ(Sent(s), Bytes({0x3B, 0x00}));
    EXPECT_EQ(s->m_abFunctionalBytes, Bytes({0xFE, 0x3B, 0x00}));
    CWrtDtByIdDlg page;
    page.m_rbExperimental->click();
    page.m_editId->setText(QStringLiteral("A1"));
    page.m_editDescription->setText(QStringLiteral("Mine"));
    page.m_arbDataType[1]->click();
    page.m_editData->setPlainText(QStringLiteral("12 34\n56"));
    page.m_chkTesterPresent->setChecked(true);
    ASSERT_TRUE(page.StoreToService());
    const QString path = FilePath(QStringLiteral("3b.cfg"));
    s->SaveConfig(path);
    const platform::PrivateProfile cfg(path);
    const QString section = QStringLiteral("WriteDataByIdentifierGM");
    EXPECT_EQ(cfg.GetString(section, QStringLiteral("SecurityAccessData")), QStringLiteral("12 34 56"));
    EXPECT_EQ(cfg.GetString(section, QStringLiteral("DID")), QStringLiteral("A1"));
    EXPECT_EQ(cfg.GetString(section, QStringLiteral("DIDType")), QStringLiteral("1"));
    EXPECT_EQ(cfg.GetString(section, QStringLiteral("DataType")), QStringLiteral("1"));
    EXPECT_EQ(cfg.GetString(section, QStringLiteral("DIDDesc")), QStringLiteral("Mine"));
    EXPECT_EQ(cfg.GetString(section, QStringLiteral("TstrPrst")), QStringLiteral("1"));
    EXPECT_TRUE(cfg.GetString(section, QStringLiteral("PhysicalAddr")).isEmpty());
    // The service keeps the text as typed.
    EXPECT_EQ(s->Settings().Find("SecurityAccessData")->text, QStringLiteral("12 34\n56"));
    // A load sends the saved bytes, by the saved type.
    CWrtDtById other;
    other.m_bPhysicalAddressing = 0;
    other.LoadConfig(path);
    EXPECT_EQ(Sent(&other), Bytes({0x3B, 0xA1, 0x12, 0x34, 0x56}));
    EXPECT_EQ(other.m_abFunctionalBytes, Bytes({0xFE, 0x3B, 0xA1, 0x12, 0x34, 0x56}));
    EXPECT_EQ(other.m_PhysicalRequest.nLength, 5u);
    EXPECT_EQ(other.m_FunctionalRequest.nLength, 6u);
    EXPECT_EQ(other.m_bTesterPresent, 1u);
    EXPECT_EQ(other.m_bPhysicalAddressing, 1u) << "no PhysicalAddr: physical";
    EXPECT_EQ(other.Settings().Find("DIDDesc")->text, QStringLiteral("Mine"));
    // ASCII and BINARY texts are read by their type; a user's PhysicalAddr sets the addressing.
    const struct {
        const char *type;
        const char *text;
        Bytes data;
    } loads[] = {{"0", "A B C ", {0x41, 0x42, 0x43}}, {"3", "0100 0001", {0x41}}, {"1", "", {}}};
    for (const auto &l : loads) {
        SCOPED_TRACE(l.text);
        WriteFile(QStringLiteral("load.cfg"), QByteArray("[WriteDataByIdentifierGM]\nDID=7\nDataType=") + l.type +
                                                  "\nSecurityAccessData=" + l.text + "\nPhysicalAddr=0\n");
        platform::PrivateProfile::ClearCache();
        other.LoadConfig(FilePath(QStringLiteral("load.cfg")));
        Bytes want{0x3B, 0x07};
        want.insert(want.end(), l.data.begin(), l.data.end());
        EXPECT_EQ(Sent(&other), want);
        EXPECT_EQ(other.m_bPhysicalAddressing, 0u);
        EXPECT_EQ(other.m_bTesterPresent, 0u);
    }
}

TEST_F(GmlanWriteByIdTest, ADataTextLongerThanOneRequestIsRefusedWhole)
{
    CWrtDtById *s = d->m_pWrtDtById;
    const struct {
        int groups;
        bool stored;
    } cases[] = {{5000, false}, {4076, false}, {4075, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.groups);
        testing_support::Messages().Clear();
        s->Settings().SetValue("DataType", 1);
        s->SetDataText(QStringLiteral("EE"));
        CWrtDtByIdDlg page;
        QString text;
        for (int i = 0; i < c.groups; ++i)
            text += QStringLiteral("5A ");
        page.m_editData->setPlainText(text);
        EXPECT_EQ(page.StoreToService(), c.stored);
        if (c.stored) {
            EXPECT_EQ(s->DataBytes().size(), 4075u);
            EXPECT_EQ(s->m_FunctionalRequest.nLength, 4078u);
            EXPECT_EQ(s->m_abFunctionalBytes.back(), 0x5A);
            EXPECT_EQ(testing_support::Messages().Count(), 0);
        } else {
            EXPECT_EQ(s->DataBytes(), Bytes({0xEE})) << "nothing is cut";
            EXPECT_EQ(testing_support::Messages().Texts(),
                      QStringList{QStringLiteral("Invalid data entry in service 3B")});
            const QTextCursor cursor = page.m_editData->textCursor();
            EXPECT_EQ(cursor.selectionStart(), 0);
            EXPECT_EQ(cursor.selectionEnd(), int(text.size()));
        }
    }
    // A file's text of more bytes than one request carries sends none (an edited file: 4999 characters
    // without blanks).
    s->Settings().SetValue("DataType", 1);
    ASSERT_TRUE(s->SetDataText(QStringLiteral("12")));
    WriteFile(QStringLiteral("long.cfg"), "[WriteDataByIdentifierGM]\nDID=7\nDataType=0\nSecurityAccessData=" +
                                               QByteArray(4999, 'A') + "\n");
    platform::PrivateProfile::ClearCache();
    s->LoadConfig(FilePath(QStringLiteral("long.cfg")));
    EXPECT_TRUE(s->DataBytes().empty());
    EXPECT_EQ(Sent(s), Bytes({0x3B, 0x07}));
    // The service itself refuses such a text too.
    QString text;
    for (int i = 0; i < 4093; ++i)
        text += QStringLiteral("5A ");
    EXPECT_FALSE(s->SetDataText(text));
}

TEST_F(GmlanWriteByIdTest, TheIdentifierControlsAndTheListSharedWithTheReadPage)
{
    UseIni("[DIDList]\nNoOfDIDs=4\nDID0=90 : VIN\nDID1=92 : Part\nDID2=05 : Five\nDID3=50 : Fifty\n");
    CWrtDtById *s = d->m_pWrtDtById;
    // Configured 05: the entry of its two digits, not "50".
    s->Settings().SetValue("DID", 0x05);
    s->Settings().SetValue("DIDType", 0);
    QWidget host;
    auto *write = new CWrtDtByIdDlg(&host);
    auto *read = new CReadDtByIdDlg(&host);
    EXPECT_EQ(write->m_cbDid->currentText(), QStringLiteral("05 : Five"));
    EXPECT_FALSE(write->m_editId->isEnabled());
    EXPECT_FALSE(write->m_btnSave->isEnabled());
    EXPECT_EQ(write->m_btnSave->text(), QStringLiteral("&Save"));
    // Configured store: the selected entry's identifier, the first entry's too.
    write->m_cbDid->setCurrentIndex(0);
    ASSERT_TRUE(write->StoreToService());
    EXPECT_EQ(Sent(s), Bytes({0x3B, 0x05}));
    write->m_cbDid->setCurrentIndex(write->FindDidEntry(QStringLiteral("92")));
    ASSERT_TRUE(write->StoreToService());
    EXPECT_EQ(Sent(s), Bytes({0x3B, 0x92}));
    EXPECT_EQ(s->Settings().Value("DIDType"), 0u);
    // Experimental: the ID field takes the selected entry's digits and shows its description.
    write->m_rbExperimental->click();
    EXPECT_EQ(write->m_editId->text(), QStringLiteral("92"));
    EXPECT_EQ(write->m_editDescription->text(), QStringLiteral("Part"));
    EXPECT_FALSE(write->m_btnSave->isEnabled());
    // A new identifier: Save adds it to the INI, both services and both pages.
    write->m_editId->setText(QStringLiteral("A1"));
    EXPECT_TRUE(write->m_btnSave->isEnabled());
    EXPECT_TRUE(write->m_editDescription->text().isEmpty());
    write->m_editDescription->setText(QStringLiteral("Test"));
    write->m_btnSave->click();
    const platform::PrivateProfile ini(FilePath(QStringLiteral("VXDiagConfig.ini")));
    EXPECT_EQ(ini.GetString(QStringLiteral("DIDList"), QStringLiteral("NoOfDIDs")), QStringLiteral("5"));
    EXPECT_EQ(ini.GetString(QStringLiteral("DIDList"), QStringLiteral("DID4")), QStringLiteral("A1 : Test"));
    EXPECT_EQ(d->m_pReadDtById->m_astrDids.last(), QStringLiteral("A1 : Test"));
    EXPECT_EQ(s->m_astrDids.last(), QStringLiteral("A1 : Test"));
    EXPECT_EQ(write->m_cbDid->currentText(), QStringLiteral("A1 : Test"));
    EXPECT_TRUE(Items(read->m_cbDid).contains(QStringLiteral("A1 : Test")));
    EXPECT_FALSE(write->m_btnSave->isEnabled());
    EXPECT_FALSE(write->m_editDescription->isEnabled());
    ASSERT_TRUE(write->StoreToService());
    EXPECT_EQ(Sent(s), Bytes({0x3B, 0xA1}));
    EXPECT_EQ(s->Settings().Find("DIDDesc")->text, QStringLiteral("Test"));
    EXPECT_EQ(s->Settings().Value("DIDType"), 1u);
    // The read page's Save reaches the write page as well.
    read->m_rbExperimental->click();
    read->m_editId->setText(QStringLiteral("B2"));
    read->OnDidTextChange();
    read->m_editDescription->setText(QStringLiteral("Other"));
    read->m_btnSave->click();
    EXPECT_TRUE(Items(write->m_cbDid).contains(QStringLiteral("B2 : Other")));
    EXPECT_EQ(s->m_astrDids.last(), QStringLiteral("B2 : Other"));
    EXPECT_EQ(Items(write->m_cbDid).count(QStringLiteral("B2 : Other")), 1);
    // A fresh page of an experimental identifier shows it, its description, and Save only for a new one.
    EXPECT_EQ(s->m_bTesterPresent, 0u);
    EXPECT_FALSE(CWrtDtByIdDlg().m_chkTesterPresent->isChecked());
    s->m_bTesterPresent = 1;
    CWrtDtByIdDlg again;
    EXPECT_TRUE(again.m_chkTesterPresent->isChecked());
    EXPECT_TRUE(again.m_rbExperimental->isChecked());
    EXPECT_FALSE(again.m_cbDid->isEnabled());
    EXPECT_EQ(again.m_editId->text(), QStringLiteral("A1"));
    EXPECT_EQ(again.m_editDescription->text(), QStringLiteral("Test"));
    EXPECT_FALSE(again.m_btnSave->isEnabled());
    s->Settings().SetValue("DID", 0x07);
    s->Settings().Find("DIDDesc")->text = QStringLiteral("Seven");
    CWrtDtByIdDlg fresh;
    EXPECT_EQ(fresh.m_editId->text(), QStringLiteral("07"));
    EXPECT_EQ(fresh.m_editDescription->text(), QStringLiteral("Seven"));
    EXPECT_TRUE(fresh.m_btnSave->isEnabled());
    // Back to configured: the entry of the typed identifier, else the remembered one.
    fresh.m_rbConfigured->click();
    EXPECT_EQ(fresh.m_cbDid->currentIndex(), 0);
    fresh.m_rbExperimental->click();
    fresh.m_editId->setText(QStringLiteral("92"));
    fresh.m_rbConfigured->click();
    EXPECT_EQ(fresh.m_cbDid->currentText(), QStringLiteral("92 : Part"));
    EXPECT_FALSE(fresh.m_editId->isEnabled());
}

TEST_F(GmlanWriteByIdTest, AConfiguredPageWithoutEntriesWritesIdentifierZero)
{
    UseIni("");
    CWrtDtById *s = d->m_pWrtDtById;
    EXPECT_TRUE(s->m_astrDids.isEmpty());
    s->Settings().SetValue("DID", 0x33);
    CWrtDtByIdDlg page;
    EXPECT_EQ(page.m_cbDid->currentIndex(), -1);
    ASSERT_TRUE(page.StoreToService());
    EXPECT_EQ(Sent(s), Bytes({0x3B, 0x00}));
    // Experimental with no selection: the ID field is emptied.
    page.m_editId->setText(QStringLiteral("12"));
    page.m_rbExperimental->click();
    EXPECT_TRUE(page.m_editId->text().isEmpty());
}

// The ECU answers the segmented request's first frame with an overflow flow control: the request ends with it
// (its consecutive frame is no longer taken, no answer awaited) and its first row and log line say the ECU
// refused it.
TEST_F(GmlanWriteByIdTest, AnOverflowFlowControlEndsTheRequest)
{
    DiagRequestNode *n = Node(true, 0x243);
    n->bWaitingForEcho = 1;
    n->bAwaitResponse = 1;
    Feed(2, 0x243, {0x10, 0x0A, 0x3B, 0xA1, 1, 2, 3, 4});
    ASSERT_EQ(n->bWaitingForEcho, 1u);
    Feed(0, 0x643, {0x32, 0x00, 0x00});
    ASSERT_EQ(Count(n->pRequestFrames), 2);
    EXPECT_EQ(n->pRequestFrames->pNext->bFlowControl, 1u);
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bActive, 0u);
    Feed(2, 0x243, {0x21, 5, 6, 7, 8});
    EXPECT_EQ(Count(n->pRequestFrames), 2);
    const QString refused = QStringLiteral("Failed: The ECU Refused The Request's Length (Flow Control Overflow)");
    const RespDisplay view = respdisplay::Build(*n, {respdispatch::Family::Gm, 0x3B});
    ASSERT_FALSE(view.aRows.isEmpty());
    EXPECT_TRUE(view.aRows[0].strDescription.endsWith(refused)) << view.aRows[0].strDescription.toStdString();
    EXPECT_FALSE(view.aRows[1].strDescription.contains(refused));
    const QString log = resplog::Record(*n, 0);
    EXPECT_EQ(log.count(refused), 1) << log.toStdString();
    // A continue-to-send is no refusal.
    n = Node(true, 0x243);
    n->bWaitingForEcho = 1;
    n->bAwaitResponse = 1;
    Feed(2, 0x243, {0x10, 0x0A, 0x3B, 0xA1, 1, 2, 3, 4});
    Feed(0, 0x643, {0x30, 0x00, 0x00});
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_FALSE(respdisplay::Build(*n, {respdispatch::Family::Gm, 0x3B}).aRows[0].strDescription.contains(refused));
}

// A write of 112 bytes goes out in 17 frames: its echo runs 21 to 2F and wraps to 20, which counts only after
// the 2F (before it, a frame 20 belongs to no frame of this request).
TEST_F(GmlanWriteByIdTest, ALongWriteIsEchoedAcrossTheSequenceWrap)
{
    DiagRequestNode *n = Node(true, 0x243);
    Feed(2, 0x243, {0x10, 0x70, 0x3B, 0xA1, 1, 2, 3, 4});
    EXPECT_EQ(n->nExpectedFrames, 17u);
    Feed(0, 0x643, {0x30, 0x00, 0x00});
    Feed(2, 0x243, {0x20, 0xEE});
    EXPECT_EQ(Count(n->pRequestFrames), 2);
    for (uint8_t seq = 0x21; seq <= 0x2F; ++seq)
        Feed(2, 0x243, {seq, seq});
    EXPECT_EQ(d->m_bEchoSeqWrapped, 1u);
    EXPECT_EQ(n->nFrameCount, 16u);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Feed(2, 0x243, {0x20, 0x5A});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(Count(n->pRequestFrames), 18);
    EXPECT_EQ(n->pRequestFramesTail->abData[1], 0x5A);
}

TEST_F(GmlanWriteByIdTest, TheRequestEchoAndTheAnswersAreFiled)
{
    // A single-frame physical request: its echo, then the positive answer.
    DiagRequestNode *n = Node(true, 0x243);
    Feed(2, 0x243, {0x05, 0x3B, 0xA1, 0x41, 0x42, 0x43});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->nExpectedFrames, 1u);
    EXPECT_EQ(Count(n->pRequestFrames), 1);
    Feed(0, 0x643, {0x02, 0x7B, 0xA1});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Count(n->pResponseFrames), 1);
    EXPECT_EQ(n->pResponseFrames->bMessageStart, 1u);
    // A segmented request: first frame of 10 bytes = two frames, the ECU's flow control with the request, then
    // the consecutive frame ends the echo.
    n = Node(true, 0x243);
    Feed(2, 0x243, {0x10, 0x0A, 0x3B, 0xA1, 1, 2, 3, 4});
    EXPECT_EQ(n->nExpectedFrames, 2u);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Feed(0, 0x643, {0x30, 0x00, 0x00});
    ASSERT_EQ(Count(n->pRequestFrames), 2);
    EXPECT_EQ(n->pRequestFrames->pNext->bFlowControl, 1u);
    EXPECT_EQ(n->pResponseFrames, nullptr);
    Feed(2, 0x243, {0x21, 5, 6, 7, 8});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(Count(n->pRequestFrames), 3);
    // Pending waits, a refusal ends.
    Feed(0, 0x643, {0x03, 0x7F, 0x3B, 0x78});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Feed(0, 0x643, {0x03, 0x7F, 0x3B, 0x31});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->pResponseFrames->pNext->bNegative, 1u);
    // Another service's answer and a frame from a foreign identifier are not filed.
    n = Node(true, 0x243);
    Feed(0, 0x643, {0x02, 0x5A, 0xA1});
    Feed(0, 0x123, {0x02, 0x7B, 0xA1});
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    // Functional: the echo (extended address first) keeps the echo wait, every ECU's answer is filed, and the
    // multi-response time-out ends it.
    n = Node(false, 0x101);
    Feed(2, 0x101, {0xFE, 0x04, 0x3B, 0xA1, 0x41, 0x42});
    EXPECT_EQ(Count(n->pRequestFrames), 1);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Feed(0, 0x643, {0x02, 0x7B, 0xA1});
    Feed(0, 0x644, {0x02, 0x7B, 0xA1});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    EXPECT_EQ(Count(n->pResponseFrames), 2);
    platform::TimerHost::Main().Fire(CDiagRequestList::kTimerMultiResponse);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bTimedOut, 1u);
}

} // namespace
