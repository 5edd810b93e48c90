// TransferData, RequestTransferExit and InputOutputControlByIdentifier: their pages' stores and refusals, their
// configuration sections and the answers they take.
#include "IsoPageSupport.h"
#include "IsoResponseSupport.h"

#include "TestMain.h"
#include "diagnostics/iso/ui/IsoTransferPages.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;

class IsoTransferPagesTest : public diag_test::IsoPageTest {
protected:
    Bytes WithExt(Bytes b) const
    {
        b.insert(b.begin(), d->m_nExtAddr);
        return b;
    }
    static void AddRow(CISODiagSID2FDLG *page, const char *id, const char *option, const char *mask)
    {
        page->m_cbInputOutputId->setEditText(QString::fromLatin1(id));
        page->m_edControlOptionRecord->setPlainText(QString::fromLatin1(option));
        page->m_edControlEnableMaskRecord->setPlainText(QString::fromLatin1(mask));
        page->m_btnAdd->click();
    }
    static QStringList Row(const CISODiagSID2FDLG *page, int i)
    {
        const QTreeWidgetItem *r = page->m_lcEntries->topLevelItem(i);
        return r == nullptr ? QStringList() : QStringList{r->text(0), r->text(1), r->text(2)};
    }
};
class IsoTransferAnswersTest : public diag_test::IsoFrameTest {};
} // namespace

TEST_F(IsoTransferPagesTest, TransferDataCounterAndRecord)
{
    CISODiagSID36 *s = d->m_pISODiagSID36;
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x36, 0x00}));
    auto *page = PageOf<CISODiagSID36DLG>("36 - ");
    EXPECT_EQ(page->m_edBlockSequenceCounter->text(), QStringLiteral("00"));
    page->m_edBlockSequenceCounter->setText(QStringLiteral("05"));
    page->m_edParameterRecord->setPlainText(QStringLiteral("01 02\n03"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x36, 0x05, 0x01, 0x02, 0x03}));
    EXPECT_EQ(s->m_abFuncReqBytes, WithExt({0x36, 0x05, 0x01, 0x02, 0x03}));
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 5u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 6u);
    // Saved under ParameterRecord on one line and loaded back.
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISOTransferData", "ParameterRecord"), QStringLiteral("01 02 03"));
    EXPECT_EQ(CfgValue("ISOTransferData", "TransferRequestParameterRecord"), QStringLiteral("(none)"));
    EXPECT_EQ(CfgValue("ISOTransferData", "BlockSequenceCounter"), QStringLiteral("5"));
    s->LoadConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x36, 0x05, 0x01, 0x02, 0x03}));
    s->LoadConfig(Cfg("[ISOTransferData]\nBlockSequenceCounter=7\nTransferRequestParameterRecord=01\n", "u.cfg"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x36, 0x07}));
    // An empty counter box is 00.
    page->m_edBlockSequenceCounter->clear();
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes[1], 0x00);
}

TEST_F(IsoTransferPagesTest, TransferRecordsOfTheIniOnlyAfterAStore)
{
    Remake({}, "[ISOTransferData]\nBlockSequenceCounter=03\nTransferRequestParameterRecord=AA BB\n"
               "[ISORequestTransferExit]\nTransferRequestParameterRecord=CC\n");
    EXPECT_EQ(d->m_pISODiagSID36->m_abPhysReqBytes, (Bytes{0x36, 0x03}));
    EXPECT_EQ(d->m_pISODiagSID37->m_abPhysReqBytes, (Bytes{0x37}));
    EXPECT_EQ(PageOf<CISODiagSID36DLG>("36 - ")->m_edParameterRecord->toPlainText(), QStringLiteral("AA BB"));
    auto *exit = PageOf<CISODiagSID37DLG>("37 - ");
    EXPECT_EQ(exit->m_edParameterRecord->toPlainText(), QStringLiteral("CC"));
    EXPECT_TRUE(exit->StoreToService());
    EXPECT_EQ(d->m_pISODiagSID37->m_abPhysReqBytes, (Bytes{0x37, 0xCC}));
    exit->m_edParameterRecord->clear();
    EXPECT_TRUE(exit->StoreToService());
    EXPECT_EQ(d->m_pISODiagSID37->m_PhysicalRequest.nLength, 1u);
    EXPECT_EQ(d->m_pISODiagSID37->m_FunctionalRequest.nLength, 2u);
    exit->m_edParameterRecord->setPlainText(QStringLiteral("05 06\n07"));
    EXPECT_TRUE(exit->StoreToService());
    d->m_pISODiagSID37->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISORequestTransferExit", "TransferRequestParameterRecord"), QStringLiteral("05 06 07"));
    d->m_pISODiagSID37->LoadConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(d->m_pISODiagSID37->m_abPhysReqBytes, (Bytes{0x37, 0x05, 0x06, 0x07}));
}

TEST_F(IsoTransferPagesTest, TransferRecordRefusals)
{
    QStringList pairs;
    for (int i = 0; i < 4077; ++i)
        pairs << QStringLiteral("AA");
    struct Case {
        const char *row;
        QString text;
        bool stored;
    };
    const Case cases[] = {
        {"36 - ", QStringLiteral("01 0"), false},
        {"36 - ", pairs.join(QLatin1Char(' ')), false}, // 36, the counter and 4077 bytes: 4079
        {"36 - ", QStringList(pairs.mid(1)).join(QLatin1Char(' ')), true},
        {"37 - ", QStringLiteral(" 01"), false},
        {"37 - ", pairs.join(QLatin1Char(' ')) + QStringLiteral(" AA"), false},
        {"37 - ", pairs.join(QLatin1Char(' ')), true},
    };
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        CIsoSetupPage *page = PageOf<CIsoSetupPage>(c.row);
        CServ3BEdit *box = c.row[1] == '6' ? static_cast<CISODiagSID36DLG *>(page)->m_edParameterRecord
                                           : static_cast<CISODiagSID37DLG *>(page)->m_edParameterRecord;
        box->setPlainText(c.text);
        dlg->m_btnOk->setFocus();
        EXPECT_EQ(page->StoreToService(), c.stored) << c.row << c.text.size();
        EXPECT_EQ(testing_support::Messages().Count(), c.stored ? 0 : 1);
        if (!c.stored) {
            EXPECT_EQ(dlg->focusWidget(), box);
        }
    }
    EXPECT_EQ(d->m_pISODiagSID36->m_abPhysReqBytes.size(), 4078u);
    EXPECT_EQ(d->m_pISODiagSID37->m_abPhysReqBytes.size(), 4078u);
}

TEST_F(IsoTransferAnswersTest, TransferAnswersByCounterAndByTheResponseByteAlone)
{
    struct Case {
        uint8_t sid;
        Bytes request;
        Bytes answer;
        bool taken;
    };
    const Case cases[] = {
        {0x36, {0x36, 0x05, 0x01}, {0x02, 0x76, 0x05}, true},
        {0x36, {0x36, 0x05, 0x01}, {0x02, 0x76, 0x06}, false},
        {0x37, {0x37}, {0x01, 0x77}, true},
        {0x37, {0x37}, {0x03, 0x77, 0x12, 0x34}, true},
        {0x2F, {0x2F, 0x01, 0x00, 0x03}, {0x04, 0x6F, 0x01, 0x00, 0x03}, true},
        {0x2F, {0x2F, 0x01, 0x00, 0x03, 0x02, 0x00}, {0x04, 0x6F, 0x02, 0x00, 0x00}, false},
    };
    for (const Case &c : cases) {
        CIsoDiagService *s = c.sid == 0x36   ? static_cast<CIsoDiagService *>(d->m_pISODiagSID36)
                             : c.sid == 0x37 ? static_cast<CIsoDiagService *>(d->m_pISODiagSID37)
                                             : static_cast<CIsoDiagService *>(d->m_pISODiagSID2F);
        s->m_abPhysReqBytes = c.request;
        DiagRequestNode *n = Request(c.sid);
        Echo(0x7E0, {0x02, c.sid, 0x05});
        Rx(0x7E8, c.answer);
        EXPECT_EQ(n->pResponseFrames != nullptr, c.taken) << std::hex << int(c.sid);
    }
}

TEST_F(IsoTransferPagesTest, ControlRowsMakeOneRequest)
{
    CISODiagSID2F *s = d->m_pISODiagSID2F;
    auto *page = PageOf<CISODiagSID2FDLG>("2F - ");
    EXPECT_EQ(page->m_cbInputOutputId->currentText(), QStringLiteral("0100"));
    // A heading that needs more than its given width takes what its text and margins need.
    QHeaderView *header = page->m_lcEntries->header();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    EXPECT_EQ(header->sectionSize(0),
              std::max(90, header->fontMetrics().horizontalAdvance(QStringLiteral("Input Output ID")) + 2 * margin));
    EXPECT_EQ(page->m_lcEntries->header()->sectionSize(1), 110);
    EXPECT_EQ(page->m_lcEntries->header()->sectionSize(2), 130);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2F}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 2u);
    AddRow(page, "0100", "03 01", "FF");
    EXPECT_EQ(Row(page, 0), (QStringList{"0100", "03 01", "FF"}));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2F, 0x01, 0x00, 0x03, 0x01, 0xFF}));
    EXPECT_EQ(s->m_abFuncReqBytes, WithExt({0x2F, 0x01, 0x00, 0x03, 0x01, 0xFF}));
    AddRow(page, "200", "00", "");
    EXPECT_EQ(Row(page, 1), (QStringList{"0200", "00", ""}));
    AddRow(page, "1F", "", "");
    EXPECT_EQ(Row(page, 2), (QStringList{"001F", "", ""}));
    EXPECT_EQ(page->m_cbInputOutputId->currentText(), QStringLiteral("001F"));
    // The marked row goes.
    page->m_lcEntries->setCurrentItem(page->m_lcEntries->topLevelItem(2));
    page->m_btnDelete->click();
    EXPECT_EQ(page->m_lcEntries->topLevelItemCount(), 2);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2F, 0x01, 0x00, 0x03, 0x01, 0xFF, 0x02, 0x00, 0x00}));
    // Saved and loaded: the same bytes; the box texts are not saved.
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISOInputOutputControlByIdentifier", "ListCount"), QStringLiteral("2"));
    EXPECT_EQ(CfgValue("ISOInputOutputControlByIdentifier", "InputOutputId"), QStringLiteral("(none)"));
    s->m_entries.clear();
    s->LoadConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2F, 0x01, 0x00, 0x03, 0x01, 0xFF, 0x02, 0x00, 0x00}));
    // The box texts stay for the next opening, and the rows come back.
    dlg.reset();
    page = PageOf<CISODiagSID2FDLG>("2F - ");
    EXPECT_EQ(page->m_cbInputOutputId->currentText(), QStringLiteral("001F"));
    EXPECT_EQ(page->m_lcEntries->topLevelItemCount(), 2);
    EXPECT_EQ(Row(page, 1), (QStringList{"0200", "00", ""}));
}

TEST_F(IsoTransferPagesTest, ControlRowRefusals)
{
    auto *page = PageOf<CISODiagSID2FDLG>("2F - ");
    // A record the text check refuses adds nothing; an empty identifier neither.
    AddRow(page, "0100", "03 0", "");
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("Invalid data entry"));
    AddRow(page, "0100", "", "F");
    AddRow(page, "", "01", "");
    EXPECT_EQ(page->m_lcEntries->topLevelItemCount(), 0);
    // G typed: the text before it stays, with the message.
    testing_support::Messages().Clear();
    page->m_cbInputOutputId->setEditText(QString());
    page->m_cbInputOutputId->setFocus();
    QTest::keyClicks(page->m_cbInputOutputId->lineEdit(), QStringLiteral("1aG"));
    EXPECT_EQ(page->m_cbInputOutputId->currentText(), QStringLiteral("1A"));
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("Invalid data entry"));
    // At 1000 rows Add adds nothing and says nothing.
    for (int i = 0; i < CISODiagSID2FDLG::kMaxRows; ++i)
        page->m_lcEntries->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("0100"), QString(), QString()}));
    testing_support::Messages().Clear();
    AddRow(page, "0200", "", "");
    EXPECT_EQ(page->m_lcEntries->topLevelItemCount(), CISODiagSID2FDLG::kMaxRows);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    // Delete without a marked row changes nothing.
    page->m_lcEntries->setCurrentItem(nullptr);
    page->m_btnDelete->click();
    EXPECT_EQ(page->m_lcEntries->topLevelItemCount(), CISODiagSID2FDLG::kMaxRows);
}

TEST_F(IsoTransferPagesTest, ARequestOfLongRowsIsRefusedWhenSent)
{
    CISODiagSID2F *s = d->m_pISODiagSID2F;
    QStringList pairs;
    for (int i = 0; i < 2046; ++i)
        pairs << QStringLiteral("AA");
    const QString record = pairs.join(QLatin1Char(' '));
    // Two rows of 2 + 2046 + 2046 bytes: the request holds them all, the send refuses it.
    s->m_entries = {{QStringLiteral("0100"), record, record}, {QStringLiteral("0200"), record, record}};
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    EXPECT_EQ(s->m_abPhysReqBytes.size(), 1u + 2 * (2 + 2 * 2046));
    DiagRequestNode *last = d->m_pRequestList->GetLast();
    EXPECT_EQ(s->SendRequest(), 0u);
    EXPECT_EQ(d->m_pRequestList->GetLast(), last);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("at most 4078 bytes")));
}
