// The filter configuration's OK: the checks in their order with their messages, the texts handed to the receive
// filter table (golden rows), and in the responder modes the pattern columns of the responder's line.
#include "FliterConfigFixture.h"

#include "../harness/TestMain.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/ResString.h"

#include <QPushButton>
#include <QRadioButton>

using namespace filters;
using namespace fltcfg_test;
using testing_support::Messages;

namespace {

class FliterConfigOkTest : public FliterConfigTest {};

} // namespace

TEST_F(FliterConfigOkTest, ChecksRunInOrderAndTheFirstFailureShowsItsMessage)
{
    struct Case {
        int channel;
        const char *protocol;
        bool dec;
        const char *name;
        const char *id;
        unsigned message; // 0: OK ends the dialog
    };
    const Case cases[] = {
        {0, "CAN - STD", false, "   ", "123", 63249},
        {0, "CAN - STD", false, "Filter-1 (a)", "123", 0},
        {0, "CAN - STD", false, "Filter #1", "123", 63444},
        {0, "CAN - STD", false, "a,b", "", 63444}, // the name before the identifier
        {0, "CAN - STD", false, "F", "", 63223},
        {0, "CAN - STD", false, "F", "7FF", 0},
        {0, "CAN - STD", false, "F", "800", 63449},
        {0, "CAN - STD", false, "F", "XFF", 0},
        {0, "CAN - STD", true, "F", "2047", 0},
        {0, "CAN - STD", true, "F", "2048", 63251},
        {0, "CAN - EXT", true, "F", "536870912", 41631},
        {0, "J1939", true, "F", "536870912", 63252},
        {3, "LIN_1x", true, "F", "63", 0},
        {3, "LIN_1x", true, "F", "64", 63253},
        {4, "LIN_2x", false, "F", "3F", 0},
        {4, "LIN_2x", false, "F", "40", 63449},
        {1, "J1850 - 3H (PWM)", true, "F", "16777216", 63449},
        {1, "J1850 - 3H (PWM)", true, "F", "16777215", 0},
        {2, "J1850 - 1H (VPWM)", true, "F", "256", 63449},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " \"" + c.name + "\" \"" + c.id + "\"");
        Messages().Clear();
        CFliterConfig d;
        OpenFilterAdd(d, c.channel);
        SelectProtocol(d, c.protocol);
        if (c.dec)
            d.m_rdoDec->click();
        d.m_edtFilterName->setText(QString::fromLatin1(c.name));
        d.m_edtId->setText(QString::fromLatin1(c.id));
        d.m_btnOK->click();
        if (c.message == 0) {
            EXPECT_EQ(Messages().Count(), 0);
            EXPECT_EQ(d.Result(), CFliterConfig::IDOK);
            EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bFilterConfigActive, 0u);
            continue;
        }
        EXPECT_EQ(Messages().Ids(), QList<unsigned>({c.message}));
        EXPECT_EQ(d.Result(), 0); // the dialog stays open
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.m_bCancelled, 0);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bFilterConfigActive, 1u);
        if (c.message == 63249 || c.message == 63444) {
            EXPECT_EQ(d.focusWidget(), d.m_edtFilterName);
        }
        if (c.message == 63449 || c.message == 63251 || c.message == 63252 || c.message == 63253 ||
            c.message == 41631) {
            EXPECT_EQ(d.focusWidget(), d.m_edtId);
            EXPECT_EQ(d.m_edtId->selectedText(), d.m_edtId->text());
        }
        d.OnCancel();
    }
    // The two messages with "\n" show a backslash and an "n".
    EXPECT_TRUE(platform::ResString(63444).contains(QStringLiteral("\\n")));
    EXPECT_TRUE(platform::ResString(63223).contains(QStringLiteral(". \\nEnter")));
}

TEST_F(FliterConfigOkTest, AfterARefusedNameTheBitButtonsStillUpdateTheTexts)
{
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    d.m_edtFilterName->setText(QStringLiteral("bad#"));
    d.m_btnOK->click();
    ASSERT_EQ(Messages().Ids(), QList<unsigned>({63444}));
    d.m_aIdBitLeds[0]->click();
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("XXY"));
    d.m_aDataBitLeds[0]->click();
    EXPECT_EQ(d.m_aBitViewNibbleEdits[0]->text(), QStringLiteral("Y"));
    d.OnCancel();
}

TEST_F(FliterConfigOkTest, FilterTextsGoldenRows)
{
    {
        CFliterConfig d;
        OpenFilterAdd(d, 0);
        d.m_edtId->setText(QStringLiteral("123"));
        d.m_btnOK->click();
        ASSERT_EQ(d.Result(), CFliterConfig::IDOK);
        EXPECT_EQ(d.m_bCancelled, 0);
        EXPECT_EQ(d.m_strFrameId, QStringLiteral("123"));
        EXPECT_EQ(d.m_strData, QStringLiteral("XX XX XX XX XX XX XX XX "));
        EXPECT_EQ(d.m_strFrameData, QStringLiteral("0123"));
        EXPECT_EQ(d.m_strMsgMask, QStringLiteral("07FF"));
        EXPECT_EQ(d.m_strDataStr, QStringLiteral("00 00 00 00 00 00 00 00 "));
        EXPECT_EQ(d.m_strDataMask, QStringLiteral("00 00 00 00 00 00 00 00 "));
        EXPECT_EQ(d.m_strSelLevel, QStringLiteral("0"));
        EXPECT_EQ(d.m_strBitNib, QStringLiteral("2"));
        EXPECT_EQ(d.m_strHexDec, QStringLiteral("1"));
        EXPECT_EQ(d.m_strIdBitStates, QStringLiteral("22111211211") + QString(21, u'0'));
        EXPECT_EQ(d.m_strDataBitStates, QString(81, u'0'));
        EXPECT_EQ(d.m_strProtocol, QStringLiteral("CAN - STD"));
        EXPECT_EQ(d.m_strFilterName, QStringLiteral("Frame Filter 1"));
        EXPECT_EQ(g_nResponderPatternMode, 1u);
    }
    {
        CFliterConfig d;
        OpenFilterAdd(d, 0);
        d.m_edtId->setText(QStringLiteral("12X"));
        d.m_btnOK->click();
        EXPECT_EQ(d.m_strFrameId, QStringLiteral("12X"));
        EXPECT_EQ(d.m_strFrameData, QStringLiteral("0120"));
        EXPECT_EQ(d.m_strMsgMask, QStringLiteral("07F0"));
    }
    {
        CFliterConfig d;
        OpenFilterAdd(d, 0);
        SelectProtocol(d, "CAN - EXT");
        d.m_edtId->setText(QStringLiteral("00000123"));
        Type(d.m_aBitViewNibbleEdits[0], "A");
        d.m_rdoNibble->click();
        d.m_btnOK->click();
        EXPECT_EQ(d.m_strMsgMask, QStringLiteral("1FFFFFFF"));
        EXPECT_EQ(d.m_strFrameData, QStringLiteral("0123"));
        EXPECT_EQ(d.m_strFrameId, QStringLiteral("00000123"));
        EXPECT_EQ(d.m_strData, QStringLiteral("AX XX XX XX XX XX XX XX "));
        EXPECT_EQ(d.m_strDataStr, QStringLiteral("A0 00 00 00 00 00 00 00 "));
        EXPECT_EQ(d.m_strDataMask, QStringLiteral("F0 00 00 00 00 00 00 00 "));
        EXPECT_EQ(d.m_strSelLevel, QStringLiteral("1"));
        EXPECT_EQ(d.m_strBitNib, QStringLiteral("1"));
        EXPECT_EQ(g_nResponderPatternMode, 0u);
    }
    {
        CFliterConfig d;
        OpenFilterAdd(d, 2); // J1850 - 1H (VPWM): ten data bytes
        d.m_edtId->setText(QStringLiteral("6A"));
        d.m_btnOK->click();
        EXPECT_EQ(d.m_strData, QStringLiteral("XX XX XX XX XX XX XX XX XX XX "));
        EXPECT_EQ(d.m_strDataMask.count(u' '), 10);
    }
    {
        // Decimal with don't-care bits: the hexadecimal text for the moment, then back to decimal.
        CFliterConfig d;
        OpenFilterAdd(d, 0);
        d.m_edtId->setText(QStringLiteral("12X"));
        d.m_rdoDec->click();
        ASSERT_EQ(d.m_edtId->text(), QStringLiteral("Z"));
        d.m_btnOK->click();
        EXPECT_EQ(d.m_strFrameId, QStringLiteral("12X"));
        EXPECT_EQ(d.m_strHexDec, QStringLiteral("2"));
        EXPECT_TRUE(d.m_rdoDec->isChecked());
        EXPECT_EQ(d.m_edtId->text(), QStringLiteral("Z"));
        EXPECT_EQ(d.m_strMsgMask, QStringLiteral("07F0"));
    }
    {
        // Decimal, every bit defined: the value in the protocol's hexadecimal format.
        CFliterConfig d;
        OpenFilterAdd(d, 0);
        d.m_rdoDec->click();
        d.m_edtId->setText(QStringLiteral("2024"));
        d.m_btnOK->click();
        EXPECT_EQ(d.m_strIdBitStates.left(11), QStringLiteral("11121222222"));
        EXPECT_EQ(d.m_strFrameId, QStringLiteral("7E8"));
        EXPECT_EQ(d.m_strFrameData, QStringLiteral("07E8"));
    }
}

TEST_F(FliterConfigOkTest, NoProtocolKeepsTheTypedText)
{
    FilterMode(false);
    CFliterConfig d;
    d.m_nChannel = 9; // no protocol on this card
    d.m_strChannelName = QStringLiteral("CH10");
    d.m_strProtocol = QStringLiteral("preset");
    d.m_strFilterName = QStringLiteral("preset name");
    ASSERT_TRUE(d.OnInitDialog());
    ASSERT_EQ(d.m_cboProtocol->count(), 0);
    d.m_rdoDec->click();
    d.m_edtId->setText(QStringLiteral("77"));
    d.m_btnOK->click();
    ASSERT_EQ(d.Result(), CFliterConfig::IDOK);
    EXPECT_EQ(d.m_strFrameId, QStringLiteral("4D"));
    EXPECT_EQ(d.m_strProtocol, QStringLiteral("preset"));
    EXPECT_EQ(d.m_strFilterName, QStringLiteral("preset name"));
    EXPECT_EQ(d.m_strData, QString());
    EXPECT_EQ(d.m_strFrameData, QStringLiteral("00"));

    CFliterConfig typed;
    typed.m_nChannel = 9;
    typed.m_strChannelName = QStringLiteral("CH10");
    ASSERT_TRUE(typed.OnInitDialog());
    typed.m_rdoDec->click();
    typed.m_edtId->setText(QStringLiteral("Z"));
    typed.m_btnOK->click();
    EXPECT_EQ(typed.m_strFrameId, QStringLiteral("Z"));
}

TEST_F(FliterConfigOkTest, ResponderOkWritesThePatternColumnsOfItsLine)
{
    {
        CFliterConfig d;
        ResponderMode(false, 1);
        d.m_nChannel = 0;
        ASSERT_TRUE(d.OnInitDialog());
        SelectProtocol(d, "CAN - EXT");
        d.m_edtId->setText(QStringLiteral("10000000"));
        d.m_aIdBitLeds[0]->m_nState = 0; // bit 0 don't care
        d.m_aIdBitLeds[1]->m_nState = 2;
        d.m_aDataBitLeds[0]->click(); // 0 -> 1
        d.m_aDataBitLeds[1]->click();
        d.m_aDataBitLeds[1]->click(); // 0 -> 2
        d.m_cboFrame->setEditText(QStringLiteral("10000000 TESTER"));
        d.m_btnOK->click();
        ASSERT_EQ(d.Result(), CFliterConfig::IDOK);
        QTableWidget *list = responder->m_pList;
        EXPECT_EQ(list->item(1, 9)->text(), QStringLiteral("1") + QString(26, u'0') + QStringLiteral("12"));
        EXPECT_EQ(list->item(1, 10)->text(), QStringLiteral("01") + QString(79, u'2'));
        EXPECT_EQ(list->item(1, 11)->text(), QStringLiteral("c11")); // the nibble column is left alone
        EXPECT_EQ(list->item(1, 12)->text(), QStringLiteral("1"));
        EXPECT_EQ(list->item(1, 13)->text(), QStringLiteral("1"));
        EXPECT_EQ(list->item(0, 9)->text(), QStringLiteral("c9"));
        EXPECT_EQ(d.m_strFrameId, QStringLiteral("10000000")); // the text as shown
        EXPECT_EQ(d.m_strProtocol, QStringLiteral("CAN - EXT"));
        EXPECT_EQ(d.m_strRespChannel, QStringLiteral("CH1"));
        EXPECT_EQ(d.m_strFrameName, QStringLiteral(" TESTER"));
        EXPECT_EQ(d.m_strData, QStringLiteral("YX XX XX XX XX XX XX XX "));
        EXPECT_EQ(g_nResponderPatternMode, 1u);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bFilterConfigActive, 0u);
    }
    {
        // Nibble level and decimal: column 11 and the nibble states text, "0" and "0"; the frame name falls back
        // to the identifier.
        CFliterConfig d;
        ResponderMode(true, 0);
        d.m_nChannel = 0;
        d.m_strProtocol = QStringLiteral("CAN - STD");
        d.m_strFrameId = QStringLiteral("7E8");
        d.m_bRespHex = 0;
        g_nFrRespEditLevel = 0;
        ASSERT_TRUE(d.OnInitDialog());
        ASSERT_EQ(d.m_edtId->text(), QStringLiteral("2024"));
        d.m_aNibbleViewEdits[19]->setText(QStringLiteral("1"));
        d.m_btnOK->click();
        ASSERT_EQ(d.Result(), CFliterConfig::IDOK);
        QTableWidget *list = responder->m_pList;
        EXPECT_EQ(list->item(0, 11)->text().left(76), QString(76, u'2'));
        EXPECT_EQ(list->item(0, 11)->text().mid(76), QStringLiteral("00012"));
        EXPECT_EQ(g_strResponderNibbleStates, list->item(0, 11)->text());
        EXPECT_EQ(list->item(0, 10)->text(), QStringLiteral("c10"));
        EXPECT_EQ(list->item(0, 12)->text(), QStringLiteral("0"));
        EXPECT_EQ(list->item(0, 13)->text(), QStringLiteral("0"));
        EXPECT_EQ(list->item(0, 9)->text(), QString(18, u'2') + QStringLiteral("11111101000"));
        EXPECT_EQ(d.m_strFrameId, QStringLiteral("7E8"));
        EXPECT_EQ(d.m_strFrameName, QStringLiteral("7E8"));
        EXPECT_EQ(g_nResponderPatternMode, 0u);
    }
    {
        // A frame text that starts with its blank is the name as a whole.
        CFliterConfig d;
        ResponderMode(false, 1);
        d.m_nChannel = 0;
        ASSERT_TRUE(d.OnInitDialog());
        d.m_edtId->setText(QStringLiteral("7E8"));
        d.m_cboFrame->setEditText(QStringLiteral(" TESTER 2"));
        d.m_btnOK->click();
        ASSERT_EQ(d.Result(), CFliterConfig::IDOK);
        EXPECT_EQ(d.m_strFrameName, QStringLiteral(" TESTER 2"));
    }
}

TEST_F(FliterConfigOkTest, ResponderWarnsOfAnAllDontCareIdentifierAndStillCloses)
{
    CFliterConfig d;
    ResponderMode(false, 0);
    d.m_nChannel = 0;
    ASSERT_TRUE(d.OnInitDialog());
    ASSERT_EQ(d.m_edtId->text(), QStringLiteral("XXX"));
    d.m_btnOK->click();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({64097}));
    EXPECT_EQ(d.Result(), CFliterConfig::IDOK);
    EXPECT_EQ(responder->m_pList->item(0, 9)->text(), QString(29, u'2'));
}

TEST_F(FliterConfigOkTest, ResponderDecimalIdentifiersAreWrittenInHexadecimal)
{
    struct Case {
        int channel;
        const char *protocol;
        const char *bitsOrDec; // typed decimal text
        const char *frameId;
    };
    const Case cases[] = {
        {0, "CAN - STD", "2024", "7E8"},  {4, "LIN_2x", "60", "3C"}, // as "LIN_1x"
        {3, "LIN_1x", "60", "3C"},        {1, "J1850 - 3H (PWM)", "106", "00006A"},
        {0, "J1939", "2024", "000007E8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocol);
        CFliterConfig d;
        ResponderMode(false, 0);
        d.m_nChannel = c.channel;
        ASSERT_TRUE(d.OnInitDialog());
        SelectProtocol(d, c.protocol);
        d.m_rdoDec->click();
        d.m_edtId->setText(QString::fromLatin1(c.bitsOrDec));
        d.m_btnOK->click();
        ASSERT_EQ(d.Result(), CFliterConfig::IDOK);
        EXPECT_EQ(d.m_strFrameId, QString::fromLatin1(c.frameId));
    }
    // Don't-care bits in decimal ("Z"): the hexadecimal text, and the dialog back in decimal.
    CFliterConfig d;
    ResponderMode(false, 0);
    d.m_nChannel = 0;
    ASSERT_TRUE(d.OnInitDialog());
    d.m_edtId->setText(QStringLiteral("7EX"));
    d.m_rdoDec->click();
    ASSERT_EQ(d.m_edtId->text(), QStringLiteral("Z"));
    d.m_btnOK->click();
    EXPECT_EQ(d.m_strFrameId, QStringLiteral("7EX"));
    EXPECT_TRUE(d.m_rdoDec->isChecked());
    EXPECT_EQ(responder->m_pList->item(0, 13)->text(), QStringLiteral("0"));
}

TEST_F(FliterConfigOkTest, ResponderEditOpensFromTheLinesIdentifierStates)
{
    for (bool withStates : {true, false}) {
        SCOPED_TRACE(withStates);
        CFliterConfig d;
        ResponderMode(true, 0);
        d.m_nChannel = 0;
        d.m_strProtocol = QStringLiteral("CAN - STD");
        d.m_strFrameId = QStringLiteral("1Y3");
        // The data states of the line: every byte its own mix of 0, 1 and 2.
        const QString dataStates = QStringLiteral("2110012201201021"
                                                  "1200211002101202"
                                                  "0011222010120210"
                                                  "2021010212000221") +
                                   QString(17, u'0');
        if (withStates) {
            d.m_strIdBitStates = QStringLiteral("22111012211");
            d.m_strDataBitStates = dataStates;
        }
        g_nFrRespEditLevel = 1;
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_TRUE(d.m_rdoBit->isChecked());
        if (withStates) {
            QString shown;
            for (int k = 0; k < 8; ++k)
                shown += ByteStates(d, k);
            EXPECT_EQ(shown, dataStates.left(64));
        }
        d.m_rdoDec->click();
        d.m_rdoHex->click();
        // Shown again from the bits: the mixed nibble stays "Y" only when its states came with the line.
        EXPECT_EQ(d.m_edtId->text(), withStates ? QStringLiteral("1Y3") : QStringLiteral("1X3"));
        d.OnCancel();
    }
}

TEST_F(FliterConfigOkTest, DoModalEndsWithOkForTheResponder)
{
    CFliterConfig d;
    ResponderMode(false, 2);
    d.m_nChannel = 0;
    QMetaObject::invokeMethod(
        &d,
        [&d] {
            d.m_edtId->setText(QStringLiteral("7E8"));
            d.m_btnOK->click();
        },
        Qt::QueuedConnection);
    EXPECT_EQ(d.DoModal(), CFliterConfig::IDOK);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.m_strFrameId, QStringLiteral("7E8"));
    EXPECT_EQ(responder->m_pList->rowCount(), 3); // OK fills the new line, it does not remove it
    EXPECT_EQ(responder->m_pList->item(2, 9)->text(), QString(18, u'2') + QStringLiteral("11111101000"));
}
