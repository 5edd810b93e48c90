// The setup pages of the write, routine, security, communication, timing, secured data and link control
// services: what each shows of its service, what a store puts into it and what it refuses.
#include "IsoPageSupport.h"

#include "TestMain.h"
#include "diagnostics/iso/ui/IsoControlPages.h"
#include "diagnostics/iso/ui/IsoWriteDataPage.h"
#include "diagnostics/DiagServiceTable.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/OzmDialog.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QComboBox>
#include <QRadioButton>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <map>

namespace {
using Bytes = std::vector<uint8_t>;

class IsoControlPagesTest : public diag_test::IsoPageTest {
protected:
    static QStringList Lines(const QComboBox *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }
    static QString Selected(const CServ3BEdit *box) { return box->textCursor().selectedText(); }
    // A record of n bytes as the boxes hold it.
    static QString Record(int n)
    {
        QStringList bytes;
        for (int i = 0; i < n; ++i)
            bytes << QStringLiteral("AB");
        return bytes.join(QLatin1Char(' '));
    }
};
} // namespace

TEST_F(IsoControlPagesTest, WriteDataPageShowsTheServiceAndItsForm)
{
    CISODiagSID2E *s = d->m_pISODiagSID2E;
    s->Settings().SetValue("DataType", 2);
    s->Settings().SetValue("RecordDataHighByte", 0x0A);
    s->Settings().SetValue("RecordDataLowByte", 0xF5);
    s->Settings().Find("Data")->text = QStringLiteral("01 02\r\n03");
    s->m_bTesterPresent = 1;
    auto *page = PageOf<CISODiagSID2EDLG>("2E - ");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_edHigh->text(), QStringLiteral("0A"));
    EXPECT_EQ(page->m_edLow->text(), QStringLiteral("F5"));
    EXPECT_TRUE(page->m_rbHex->isChecked());
    EXPECT_EQ(page->m_edData->m_nMode, 1u);
    EXPECT_EQ(page->m_edData->toPlainText(), QStringLiteral("01 02\n03"));
    EXPECT_TRUE(page->m_chkTesterPresent->isChecked());
    EXPECT_EQ(page->FirstInputControl(), page->m_edHigh);
    EXPECT_EQ(page->LastInputControl(), page->m_chkTesterPresent);
    // The highest form bit set names the form.
    s->Settings().SetValue("DataType", 0x0C);
    page->FillFromService();
    EXPECT_TRUE(page->m_rbBinary->isChecked());
    EXPECT_EQ(page->m_edData->m_nMode, 3u);
}

TEST_F(IsoControlPagesTest, WriteDataPageChangesOfForm)
{
    CISODiagSID2E *s = d->m_pISODiagSID2E;
    s->Settings().SetValue("DataType", 2);
    auto *page = PageOf<CISODiagSID2EDLG>("2E - ");
    ASSERT_NE(page, nullptr);
    testing_support::Messages().Clear();
    // The current form: nothing asked, nothing changed.
    page->m_edData->setPlainText(QStringLiteral("01 02"));
    page->m_rbHex->click();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(page->m_edData->toPlainText(), QStringLiteral("01 02"));
    // Text in the box: No keeps the text and the entry mode, the radios go back to the stored form.
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    page->m_rbBinary->click();
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    const platform::MessageRequest &asked = testing_support::Messages().Requests().first();
    EXPECT_EQ(asked.text, QStringLiteral("The data entered will be lost. \n Do you want to continue...?"));
    EXPECT_EQ(asked.caption, QStringLiteral("Tavorlin"));
    EXPECT_EQ(asked.flags & platform::MsgButtonMask, unsigned(platform::MsgYesNo));
    EXPECT_EQ(page->m_edData->toPlainText(), QStringLiteral("01 02"));
    EXPECT_EQ(page->m_edData->m_nMode, 1u);
    EXPECT_TRUE(page->m_rbHex->isChecked());
    EXPECT_FALSE(page->m_rbBinary->isChecked());
    // Yes empties the box and switches its entry mode.
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    page->m_rbBcd->click();
    EXPECT_EQ(testing_support::Messages().Count(), 2);
    EXPECT_EQ(page->m_edData->toPlainText(), QString());
    EXPECT_EQ(page->m_edData->m_nMode, 2u);
    // An empty box switches without a question.
    page->m_rbAscii->click();
    EXPECT_EQ(testing_support::Messages().Count(), 2);
    EXPECT_EQ(page->m_edData->m_nMode, 0u);
    EXPECT_TRUE(page->m_rbAscii->isChecked());
    // No after a refused change: the radios show the stored form while the box keeps its mode; a store takes the
    // form from the radios.
    page->m_edData->setPlainText(QStringLiteral("A B"));
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    page->m_rbBinary->click();
    EXPECT_EQ(page->m_edData->m_nMode, 0u);
    EXPECT_TRUE(page->m_rbHex->isChecked());
}

TEST_F(IsoControlPagesTest, WriteDataPageChecksTheTextOfItsForm)
{
    CISODiagSID2E *s = d->m_pISODiagSID2E;
    auto *page = PageOf<CISODiagSID2EDLG>("2E - ");
    ASSERT_NE(page, nullptr);
    page->m_edHigh->setText(QStringLiteral("F1"));
    page->m_edLow->setText(QStringLiteral("90"));
    struct Case {
        QRadioButton *form;
        const char *text;
        bool accepted;
        const char *selected;
        Bytes sent;
    };
    const Case cases[] = {
        {page->m_rbHex, "01 00 02", true, "", {0x2E, 0xF1, 0x90, 0x01, 0x00, 0x02}},
        {page->m_rbHex, "01 02 0", false, "", {}},
        {page->m_rbHex, "01 02\n03", true, "", {0x2E, 0xF1, 0x90, 0x01, 0x02, 0x03}},
        {page->m_rbAscii, "A B C", true, "", {0x2E, 0xF1, 0x90, 0x41, 0x42, 0x43}},
        {page->m_rbAscii, "AB C", false, "B", {}},
        {page->m_rbAscii, "A BC", false, "C", {}},
        {page->m_rbBinary, "0100 0001", true, "", {0x2E, 0xF1, 0x90, 0x41}},
        {page->m_rbBinary, "0100 0001 010", true, "", {0x2E, 0xF1, 0x90, 0x41}},
        {page->m_rbBinary, "0100 001 0", false, " ", {}},
        {page->m_rbBcd, "12 34", true, "", {0x2E, 0xF1, 0x90, 0x12, 0x34}},
        {page->m_rbHex, "", true, "", {0x2E, 0xF1, 0x90}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        c.form->setChecked(true);
        page->m_edData->setPlainText(QString::fromLatin1(c.text));
        testing_support::Messages().Clear();
        const Bytes before = s->m_abPhysReqBytes;
        EXPECT_EQ(page->StoreToService(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(testing_support::Messages().Count(), 0);
            EXPECT_EQ(s->m_abPhysReqBytes, c.sent);
            EXPECT_EQ(s->m_PhysicalRequest.nLength, c.sent.size());
            EXPECT_EQ(s->m_FunctionalRequest.nLength, c.sent.size() + 1);
        } else {
            ASSERT_EQ(testing_support::Messages().Count(), 1);
            EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("Invalid data entry"));
            EXPECT_EQ(Selected(page->m_edData), QString::fromLatin1(c.selected));
            EXPECT_EQ(s->m_abPhysReqBytes, before);
        }
    }
    // Stored as one line, with its form.
    page->m_rbHex->setChecked(true);
    page->m_edData->setPlainText(QStringLiteral("01 02\n03"));
    ASSERT_TRUE(page->StoreToService());
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISOWriteDataById", "Data"), QStringLiteral("01 02 03"));
    EXPECT_EQ(CfgValue("ISOWriteDataById", "DataType"), QStringLiteral("2"));
    // Emptied identifier boxes store 00.
    page->m_edHigh->clear();
    page->m_edLow->clear();
    page->m_edData->clear();
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2E, 0x00, 0x00}));
}

TEST_F(IsoControlPagesTest, RecordsThatMakeTheRequestTooLongAreRefused)
{
    struct Case {
        const char *row;
        int overhead; // the request bytes before the record
    };
    const Case cases[] = {{"2E - ", 3}, {"31 - ", 4}, {"27 - ", 2}, {"83 - ", 2}, {"84 - ", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        CIsoSetupPage *page = PageOf<CIsoSetupPage>(c.row);
        ASSERT_NE(page, nullptr);
        CServ3BEdit *box = page->findChild<CServ3BEdit *>();
        ASSERT_NE(box, nullptr);
        if (auto *write = dynamic_cast<CISODiagSID2EDLG *>(page))
            write->m_rbHex->setChecked(true);
        box->setPlainText(Record(4078 - c.overhead));
        testing_support::Messages().Clear();
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(testing_support::Messages().Count(), 0);
        box->setPlainText(Record(4079 - c.overhead));
        EXPECT_FALSE(page->StoreToService());
        ASSERT_EQ(testing_support::Messages().Count(), 1);
        EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("4079")));
        EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("4078")));
        EXPECT_EQ(dlg->focusWidget(), box);
    }
}

TEST_F(IsoControlPagesTest, RoutineControlPage)
{
    Remake({}, "[ISORoutineControl]\r\nRoutineControlType=01\r\nRoutineIdHB=02\r\nRoutineIdLB=03\r\n"
               "[ISO31-RoutineControlType]\r\n03=03:Request Results\r\n01=01:Start Routine\r\n"
               "04=02:Stop Routine\r\n02=No colon here\r\n05=0\r\n");
    CISODiagSID31 *s = d->m_pISODiagSID31;
    auto *page = PageOf<CISODiagSID31DLG>("31 - ");
    ASSERT_NE(page, nullptr);
    // In key order, not text order.
    EXPECT_EQ(Lines(page->m_cbControlType),
              (QStringList{QStringLiteral("01:Start Routine"), QStringLiteral("No colon here"),
                           QStringLiteral("03:Request Results"), QStringLiteral("02:Stop Routine")}));
    EXPECT_EQ(page->m_cbControlType->currentIndex(), 0);
    EXPECT_EQ(page->m_edIdHigh->text(), QStringLiteral("02"));
    EXPECT_EQ(g_bHexEntryMode, 1u);
    EXPECT_EQ(page->m_edOption->m_nMode, 1u);
    // Response Required off: bit 7 set; the option record over two lines is three bytes.
    page->m_cbControlType->setCurrentIndex(2);
    page->m_chkResponseRequired->setChecked(false);
    page->m_edOption->setPlainText(QStringLiteral("01 02\n03"));
    page->m_edIdLow->clear();
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x31, 0x83, 0x02, 0x00, 0x01, 0x02, 0x03}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 8u);
    // A line without a colon, or none selected, keeps the type.
    page->m_chkResponseRequired->setChecked(true);
    page->m_cbControlType->setCurrentIndex(1);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x83);
    page->m_cbControlType->setCurrentIndex(-1);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x83);
    // A type the list does not hold selects nothing, and applying keeps it.
    s->m_bySubFunction = 0x05;
    page->FillFromService();
    EXPECT_EQ(page->m_cbControlType->currentIndex(), -1);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x05);
    // A refused record: the type and identifier are stored, the record stays.
    page->m_cbControlType->setCurrentIndex(3);
    page->m_edIdHigh->setText(QStringLiteral("7"));
    page->m_edOption->setPlainText(QStringLiteral("01 0"));
    EXPECT_FALSE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x31, 0x02, 0x07, 0x00, 0x01, 0x02, 0x03}));
    // Opened with Response Required off: the type is found with bit 7 cleared.
    s->m_bySubFunction = 0x83;
    s->m_bResponseRequired = 0;
    page->FillFromService();
    EXPECT_EQ(page->m_cbControlType->currentText(), QStringLiteral("03:Request Results"));
    EXPECT_FALSE(page->m_chkResponseRequired->isChecked());
}

TEST_F(IsoControlPagesTest, SecurityAccessPage)
{
    Remake("[SID27-SecurityAccessType]\r\n02=02:Send Key\r\n01=01:Request Seed\r\n03=Odd\r\n", {});
    CISODiagSID27 *s = d->m_pISODiagSID27;
    auto *page = PageOf<CISODiagSID27DLG>("27 - ");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Lines(page->m_cbAccessType),
              (QStringList{QStringLiteral("01:Request Seed"), QStringLiteral("02:Send Key"), QStringLiteral("Odd")}));
    EXPECT_EQ(page->m_cbAccessType->currentText(), QStringLiteral("01:Request Seed"));
    page->m_cbAccessType->setCurrentIndex(1);
    page->m_edData->setPlainText(QStringLiteral("12 34\n56"));
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x27, 0x02, 0x12, 0x34, 0x56}));
    EXPECT_EQ(s->m_abFuncReqBytes[0], d->m_nExtAddr);
    page->m_chkResponseRequired->setChecked(false);
    page->m_cbAccessType->setCurrentIndex(0);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x81);
    // No colon: the type stays.
    page->m_cbAccessType->setCurrentIndex(2);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x81);
    // A refused record: the type picked is stored, the record, its bytes and the tester-present option stay.
    d->m_bEnableTesterPresent = 1;
    page->m_chkTesterPresent->setChecked(false);
    page->m_cbAccessType->setCurrentIndex(1);
    page->m_edData->setPlainText(QStringLiteral(" 12"));
    EXPECT_FALSE(page->StoreToService());
    EXPECT_EQ(Selected(page->m_edData), QStringLiteral(" "));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x27, 0x82, 0x12, 0x34, 0x56}));
    EXPECT_EQ(s->Settings().Find("SecurityAccessData")->text, QStringLiteral("12 34\r\n56"));
    EXPECT_EQ(d->m_bEnableTesterPresent, 1u);
}

TEST_F(IsoControlPagesTest, CommunicationControlPage)
{
    Remake("[SID28-ControlType]\r\n00=00:Enable Rx And Tx\r\n03=03:Disable Rx And Tx\r\n05=Without colon\r\n", {});
    CISODiagSID28 *s = d->m_pISODiagSID28;
    auto *page = PageOf<CISODiagSID28DLG>("28 - ");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_cbControlType->currentIndex(), 0);
    EXPECT_EQ(Lines(page->m_cbCommunicationType).size(), 3);
    EXPECT_EQ(page->m_cbCommunicationType->currentIndex(), 0);
    page->m_cbCommunicationType->setCurrentIndex(1);
    page->m_cbControlType->setCurrentIndex(1);
    page->m_chkResponseRequired->setChecked(false);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x28, 0x83, 0x02}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{d->m_nExtAddr, 0x28, 0x83, 0x02}));
    page->m_cbCommunicationType->setCurrentIndex(2);
    page->m_cbControlType->setCurrentIndex(2); // a line without a colon keeps the control type
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x28, 0x83, 0x04}));
    // A configuration's type 03 goes as 03: the page selects no line and applying keeps it.
    s->LoadConfig(Cfg("[ISOCommunicationControl]\r\nControlType=3\r\nCommunicationType=3\r\n"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x28, 0x03, 0x03}));
    page->FillFromService();
    EXPECT_EQ(page->m_cbCommunicationType->currentIndex(), -1);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x28, 0x03, 0x03}));
}

TEST_F(IsoControlPagesTest, CommunicationTypesStandByTheirPositionInTextOrder)
{
    // Other texts: the first line in text order stands for 0x01 whichever key it came from.
    Remake("[SID28-CommunicationType]\r\n001=C Normal\r\n010=A Network\r\n100=B Diagnostics\r\n", {});
    CISODiagSID28 *s = d->m_pISODiagSID28;
    auto *page = PageOf<CISODiagSID28DLG>("28 - ");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Lines(page->m_cbCommunicationType),
              (QStringList{QStringLiteral("A Network"), QStringLiteral("B Diagnostics"), QStringLiteral("C Normal")}));
    EXPECT_EQ(page->m_cbCommunicationType->currentText(), QStringLiteral("A Network"));
    page->m_cbCommunicationType->setCurrentIndex(2);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes[2], 0x04);
}

TEST_F(IsoControlPagesTest, AccessTimingAndSecuredDataPages)
{
    Remake({}, "[ISO83-TimingParameterAccessType]\r\n01=01:Read Extended\r\n02=02:Set Default\r\n03=0a:lower\r\n"
               "04=Broken\r\n");
    CISODiagSID83 *t = d->m_pISODiagSID83;
    auto *timing = PageOf<CISODiagSID83DLG>("83 - ");
    ASSERT_NE(timing, nullptr);
    EXPECT_EQ(timing->m_cbAccessType->currentText(), QStringLiteral("01:Read Extended"));
    timing->m_cbAccessType->setCurrentIndex(1);
    timing->m_chkResponseRequired->setChecked(false);
    timing->m_edRecord->setPlainText(QStringLiteral("01 02\n03"));
    ASSERT_TRUE(timing->StoreToService());
    EXPECT_EQ(t->m_abPhysReqBytes, (Bytes{0x83, 0x82, 0x01, 0x02, 0x03}));
    t->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISOAccessTimingParameter", "TimingParameterAccessType"), QStringLiteral("2"));
    EXPECT_EQ(CfgValue("ISOAccessTimingParameter", "TimingParameterRequestRecord"), QStringLiteral("01 02 03"));
    // A line without ':' reads as type 0; the type is matched without regard to case.
    timing->m_chkResponseRequired->setChecked(true);
    timing->m_cbAccessType->setCurrentIndex(3);
    ASSERT_TRUE(timing->StoreToService());
    EXPECT_EQ(t->m_bySubFunction, 0x00);
    t->m_bySubFunction = 0x0A;
    timing->FillFromService();
    EXPECT_EQ(timing->m_cbAccessType->currentText(), QStringLiteral("0a:lower"));

    CISODiagSID84 *s = d->m_pISODiagSID84;
    auto *secured = PageOf<CISODiagSID84DLG>("84 - ");
    ASSERT_NE(secured, nullptr);
    EXPECT_EQ(secured->FirstInputControl(), secured->m_edRecord);
    secured->m_edRecord->setPlainText(QStringLiteral("01 02\n03"));
    ASSERT_TRUE(secured->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x84, 0x01, 0x02, 0x03}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 5u);
    // A refused record: the addressing is taken all the same, the request bytes stay.
    d->m_nPhyslAddr = 0x7E3;
    d->m_nFunctAddr = 0x7DF;
    d->m_nExtAddr = 0x55;
    d->m_nDiagChannel = 2;
    d->m_bEnableTesterPresent = 1;
    s->m_bTesterPresent = 1;
    secured->m_chkTesterPresent->setChecked(false);
    secured->m_edRecord->setPlainText(QStringLiteral("01 0"));
    EXPECT_FALSE(secured->StoreToService());
    // ... and the tester-present box and its program-wide option before the record was refused.
    EXPECT_EQ(s->m_bTesterPresent, 0u);
    EXPECT_EQ(d->m_bEnableTesterPresent, 0u);
    EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E3u);
    EXPECT_EQ(s->m_FunctionalRequest.nId, 0x7DFu);
    EXPECT_EQ(s->m_PhysicalRequest.nChannel, 2);
    EXPECT_EQ(s->m_FunctionalRequest.nChannel, 2);
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{0x55, 0x84, 0x01, 0x02, 0x03}));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x84, 0x01, 0x02, 0x03}));
}

TEST_F(IsoControlPagesTest, LinkControlPage)
{
    Remake({}, "[ISOLinkControl]\r\nLinkControlType=02\r\nBaudRateHighByte=07\r\nBaudRateMiddleByte=A1\r\n"
               "BaudRateLowByte=20\r\nBaudRateIdentifier=10\r\n"
               "[ISO87-LinkControlType]\r\n01=01:Fixed\r\n02=02:Specific\r\n03=03:Transition\r\n09=No colon\r\n"
               "[ISO87-BaudRateIdentifier]\r\n01=01:PC 9600\r\n10=10:CAN 125k\r\n");
    CISODiagSID87 *s = d->m_pISODiagSID87;
    // Unlike the other pages it leaves the program-wide hexadecimal entry mode as it is.
    g_bHexEntryMode = 0;
    {
        CISODiagSID87DLG alone;
        EXPECT_EQ(g_bHexEntryMode, 0u);
        CISODiagSID31DLG routine;
        EXPECT_EQ(g_bHexEntryMode, 1u);
    }
    auto *page = PageOf<CISODiagSID87DLG>("87 - ");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_cbLinkType->currentText(), QStringLiteral("02:Specific"));
    EXPECT_EQ(page->m_cbBaudRate->currentText(), QStringLiteral("10:CAN 125k"));
    EXPECT_EQ(page->m_edRateMiddle->text(), QStringLiteral("A1"));
    // 2 -> 1 -> 2 keeps the rate bytes.
    page->m_cbLinkType->setCurrentIndex(0);
    page->m_cbBaudRate->setCurrentIndex(0);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x87, 0x01, 0x01}));
    page->m_cbLinkType->setCurrentIndex(1);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x87, 0x02, 0x07, 0xA1, 0x20}));
    // Emptied rate boxes store 00; a line without a colon keeps the type.
    page->m_edRateLow->clear();
    page->m_cbLinkType->setCurrentIndex(3);
    page->m_chkResponseRequired->setChecked(false);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x87, 0x02, 0x07, 0xA1, 0x00}));
    page->m_cbLinkType->setCurrentIndex(2);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x87, 0x83}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 3u);
}

namespace {
// Each page of this family: its row, its service, and whether it has "&Response Required".
struct PageRow {
    const char *row;
    uint8_t sid;
    bool responseRequired;
};
const PageRow kPages[] = {{"27 - ", 0x27, true}, {"28 - ", 0x28, true}, {"2E - ", 0x2E, false},
                          {"31 - ", 0x31, true}, {"83 - ", 0x83, true}, {"84 - ", 0x84, false},
                          {"87 - ", 0x87, true}};
CIsoDiagService *ServiceOf(uint8_t sid)
{
    CIsoDiagService *found = nullptr;
    ForEachDiagService([&](CCanDiagServs *s) {
        if (auto *iso = dynamic_cast<CIsoDiagService *>(s); iso != nullptr && iso->Info().sid == sid)
            found = iso;
    });
    return found;
}
} // namespace

TEST_F(IsoControlPagesTest, EachPageShowsAndStoresItsChecksAndAddressing)
{
    for (const PageRow &p : kPages) {
        SCOPED_TRACE(p.row);
        CIsoDiagService *s = ServiceOf(p.sid);
        ASSERT_NE(s, nullptr);
        for (uint32_t on : {1u, 0u}) {
            s->m_bTesterPresent = on;
            s->m_bResponseRequired = 1 - on;
            dlg.reset();
            auto *page = PageOf<CIsoSetupPage>(p.row);
            ASSERT_NE(page, nullptr);
            QCheckBox *tester = nullptr, *response = nullptr;
            for (QCheckBox *box : page->findChildren<QCheckBox *>()) {
                if (box->text() == QStringLiteral("&Send Tester Present"))
                    tester = box;
                if (box->text() == QStringLiteral("&Response Required"))
                    response = box;
            }
            ASSERT_NE(tester, nullptr);
            EXPECT_EQ(tester->isChecked(), on == 1);
            ASSERT_EQ(response != nullptr, p.responseRequired);
            if (response != nullptr) {
                EXPECT_EQ(response->isChecked(), on == 0);
            }
            // Stored: the boxes and the addressing of the diagnostic globals.
            d->m_nPhyslAddr = 0x7E0 + on;
            d->m_nFunctAddr = 0x7DF - on;
            d->m_nDiagChannel = uint8_t(2 + on);
            d->m_nExtAddr = uint8_t(0xF0 + on);
            tester->setChecked(on == 0);
            if (response != nullptr)
                response->setChecked(on == 1);
            EXPECT_TRUE(page->StoreToService());
            EXPECT_EQ(s->m_bTesterPresent, 1 - on);
            if (response != nullptr) {
                EXPECT_EQ(s->m_bResponseRequired, on);
            }
            EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E0 + on);
            EXPECT_EQ(s->m_FunctionalRequest.nId, 0x7DF - on);
            EXPECT_EQ(s->m_PhysicalRequest.nChannel, 2 + on);
            EXPECT_EQ(s->m_FunctionalRequest.nChannel, 2 + on);
            EXPECT_EQ(s->m_abFuncReqBytes[0], 0xF0 + on);
            d->m_nDiagChannel = 1;
        }
    }
}

TEST_F(IsoControlPagesTest, EachPageTabsThroughItsControlsInOrderAndPlacesThem)
{
    Open();
    auto *p27 = PageOf<CISODiagSID27DLG>("27 - ");
    auto *p28 = PageOf<CISODiagSID28DLG>("28 - ");
    auto *p2E = PageOf<CISODiagSID2EDLG>("2E - ");
    auto *p31 = PageOf<CISODiagSID31DLG>("31 - ");
    auto *p83 = PageOf<CISODiagSID83DLG>("83 - ");
    auto *p84 = PageOf<CISODiagSID84DLG>("84 - ");
    auto *p87 = PageOf<CISODiagSID87DLG>("87 - ");
    p2E->m_rbHex->setChecked(true);
    struct Case {
        const char *row;
        std::vector<QWidget *> order;
    };
    const Case cases[] = {
        {"27 - ", {p27->m_chkResponseRequired, p27->m_cbAccessType, p27->m_edData, p27->m_chkTesterPresent}},
        {"28 - ",
         {p28->m_chkResponseRequired, p28->m_cbControlType, p28->m_cbCommunicationType, p28->m_chkTesterPresent}},
        {"2E - ",
         {p2E->m_edHigh, p2E->m_edLow, p2E->m_edData, p2E->m_rbAscii, p2E->m_rbHex, p2E->m_rbBcd, p2E->m_rbBinary,
          p2E->m_chkTesterPresent}},
        {"31 - ",
         {p31->m_chkResponseRequired, p31->m_cbControlType, p31->m_edIdHigh, p31->m_edIdLow, p31->m_edOption,
          p31->m_chkTesterPresent}},
        {"83 - ", {p83->m_chkResponseRequired, p83->m_cbAccessType, p83->m_edRecord, p83->m_chkTesterPresent}},
        {"84 - ", {p84->m_edRecord, p84->m_chkTesterPresent}},
        {"87 - ",
         {p87->m_chkResponseRequired, p87->m_cbLinkType, p87->m_cbBaudRate, p87->m_edRateHigh, p87->m_edRateMiddle,
          p87->m_edRateLow, p87->m_chkTesterPresent}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        CIsoSetupPage *page = PageOf<CIsoSetupPage>(c.row);
        ASSERT_NE(page, nullptr);
        c.order.front()->setFocus();
        for (size_t i = 1; i < c.order.size(); ++i) {
            QTest::keyClick(dlg->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(dlg->focusWidget(), c.order[i]) << i;
        }
        // Every input control placed on the page, none over another.
        const QRect area = page->rect();
        for (size_t i = 0; i < c.order.size(); ++i) {
            const QRect r = c.order[i]->geometry();
            EXPECT_TRUE(r.left() > 0 && r.top() > 0 && area.contains(r)) << i;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(r.intersects(c.order[j]->geometry())) << i << " " << j;
        }
    }
    // Where the placement is given, in dialog units of the page's font.
    const QSize units = framework::DialogBaseUnitsOfFont(p27->font());
    const auto at = [&](int x, int y) {
        return QPoint(framework::DluToPixel(x, units.width(), 4), framework::DluToPixel(y, units.height(), 8));
    };
    EXPECT_EQ(p27->m_edData->pos(), at(9, 70));
    EXPECT_EQ(p28->m_cbControlType->pos(), at(14, 56));
    EXPECT_EQ(p28->m_chkTesterPresent->pos(), at(4, 147));
    EXPECT_EQ(p31->m_edIdLow->pos(), at(89, 52));
    EXPECT_EQ(p31->m_edOption->pos(), at(10, 78));
    // The labels' hot keys lead to their boxes.
    std::map<QString, QWidget *> buddies;
    for (QLabel *label : p2E->findChildren<QLabel *>())
        buddies[label->text()] = label->buddy();
    EXPECT_EQ(buddies[QStringLiteral("&High Byte")], p2E->m_edHigh);
    EXPECT_EQ(buddies[QStringLiteral("&Low Byte")], p2E->m_edLow);
}

TEST_F(IsoControlPagesTest, WithoutTheirServicesThePagesStoreNothingAndRefuseNothing)
{
    Open();
    std::vector<CIsoSetupPage *> pages;
    for (const PageRow &p : kPages)
        pages.push_back(PageOf<CIsoSetupPage>(p.row));
    DeleteDiagServiceObjects();
    for (CIsoSetupPage *page : pages) {
        ASSERT_NE(page, nullptr);
        page->FillFromService();
        EXPECT_TRUE(page->StoreToService());
    }
    CreateDiagServiceObjects();
}

TEST_F(IsoControlPagesTest, PagesMadeShowTheirServicesRecords)
{
    d->m_pISODiagSID84->Settings().Find("SecDataRespRecord")->text = QStringLiteral("01 02");
    d->m_pISODiagSID83->Settings().Find("TimingParameterRequestRecord")->text = QStringLiteral("03");
    d->m_pISODiagSID27->Settings().Find("SecurityAccessData")->text = QStringLiteral("04");
    d->m_pISODiagSID31->Settings().Find("RoutineControlOptionRecord")->text = QStringLiteral("05");
    EXPECT_EQ(PageOf<CISODiagSID84DLG>("84 - ")->m_edRecord->toPlainText(), QStringLiteral("01 02"));
    EXPECT_EQ(PageOf<CISODiagSID83DLG>("83 - ")->m_edRecord->toPlainText(), QStringLiteral("03"));
    EXPECT_EQ(PageOf<CISODiagSID27DLG>("27 - ")->m_edData->toPlainText(), QStringLiteral("04"));
    EXPECT_EQ(PageOf<CISODiagSID31DLG>("31 - ")->m_edOption->toPlainText(), QStringLiteral("05"));
    // A refused secured data record keeps the request as it was.
    auto *secured = PageOf<CISODiagSID84DLG>("84 - ");
    secured->m_edRecord->setPlainText(QStringLiteral("01 0"));
    testing_support::Messages().Clear();
    EXPECT_FALSE(secured->StoreToService());
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("Invalid data entry"));
    EXPECT_EQ(d->m_pISODiagSID84->m_abPhysReqBytes, (Bytes{0x84}));
}

TEST_F(IsoControlPagesTest, AccessTimingFirstLineAndAnUnlistedType)
{
    Remake({}, "[ISO83-TimingParameterAccessType]\r\n01=01:Read Extended\r\n02=02:Set Default\r\n");
    CISODiagSID83 *t = d->m_pISODiagSID83;
    auto *page = PageOf<CISODiagSID83DLG>("83 - ");
    ASSERT_NE(page, nullptr);
    page->m_cbAccessType->setCurrentIndex(1);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(t->m_bySubFunction, 0x02);
    page->m_cbAccessType->setCurrentIndex(0);
    page->m_chkResponseRequired->setChecked(false);
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(t->m_bySubFunction, 0x81);
    t->m_bySubFunction = 0x07;
    page->FillFromService();
    EXPECT_EQ(page->m_cbAccessType->currentIndex(), -1);
}

namespace {

// Whether a caption shows whole in its control.
bool Whole(const QWidget *w)
{
    return w->sizeHint().width() <= w->width();
}

QWidget *Caption(QWidget *page, const QString &text)
{
    for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *label = qobject_cast<QLabel *>(w); label != nullptr && label->text() == text)
            return w;
        if (auto *box = qobject_cast<QCheckBox *>(w); box != nullptr && box->text() == text)
            return w;
    }
    return nullptr;
}

} // namespace

// The RoutineControl page as the user sees it: its captions are not cut at their right edge.
TEST_F(IsoControlPagesTest, TheRoutinePagesCaptionsShowWhole)
{
    auto *page = PageOf<CISODiagSID31DLG>("31 - ");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    for (const char *text : {"&Response Required", "Routine Identifier", "&Send Tester Present"}) {
        QWidget *w = Caption(page, QString::fromLatin1(text));
        ASSERT_NE(w, nullptr) << text;
        EXPECT_TRUE(Whole(w)) << text << " " << w->width() << " < " << w->sizeHint().width();
    }
    // Widened, a caption still stops short of the boxes on its right.
    QWidget *identifier = Caption(page, QStringLiteral("Routine Identifier"));
    EXPECT_LT(identifier->geometry().right(), page->m_edIdHigh->x());
}

// Every ISO page's "Response Required" shows whole.
TEST_F(IsoControlPagesTest, EveryResponseRequiredShowsWhole)
{
    Open();
    int seen = 0;
    for (int row = 0; row < dlg->m_lbServices->count(); ++row) {
        dlg->m_lbServices->setCurrentRow(row);
        QWidget *page = dlg->m_apIsoPages[row];
        if (page == nullptr || !page->isVisible())
            continue;
        for (QCheckBox *box : page->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly)) {
            if (!box->text().contains(QStringLiteral("Response Required")))
                continue;
            ++seen;
            EXPECT_TRUE(Whole(box)) << dlg->m_lbServices->item(row)->text().toStdString();
        }
    }
    EXPECT_GE(seen, 9);
}
