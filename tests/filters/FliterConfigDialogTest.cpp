// The filter configuration dialog driven through its callers' contract in its four modes (filter add and edit
// with the receive filter table open, responder add and edit with the frame responder open): the opening, the
// loading of a stored row, the bit buttons and the texts in both directions, the four views, Show Data, Clear
// Fields, the frame box, Cancel and help.
#include "FliterConfigFixture.h"

#include "../harness/TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/ui/FrResp.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/DesktopServices.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace filters;
using namespace fltcfg_test;
using testing_support::Messages;

// Channel numbers here are zero-based, so index 5 is the channel the dialog calls CH6. What a
// channel offers depends on its card and, for some cards, the card's mode, so changing the
// fixture's channels changes these lists. A channel that offers no protocol must still open.
TEST_F(FliterConfigTest, ProtocolsOfEachCardAtOpening)
{
    struct Case {
        int channel;
        QStringList protocols;
    };
    const Case cases[] = {
        {0, {"CAN - STD", "CAN - EXT", "J1939"}},
        {1, {"J1850 - 3H (PWM)"}},
        {2, {"J1850 - 1H (VPWM)"}}, // DLC, mode 1
        {3, {"LIN_1x"}},
        {4, {"LIN_2x"}},
        {5, {}},                    // the input-output card
        {6, {"J1850 - 3H (VPWM)"}}, // DCX, mode 3
        {7, {"LIN_2x"}},
        {9, {}}, // BDLC, mode 2
        {10, {"CAN - STD", "CAN - EXT", "J1939"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.channel);
        CFliterConfig d;
        OpenFilterAdd(d, c.channel);
        EXPECT_EQ(Items(d.m_cboProtocol), c.protocols);
        // An empty combo box reports -1 as its current index. With at least one protocol the first
        // is preselected, so the identifier edit has a width to work with from the start.
        EXPECT_EQ(d.m_cboProtocol->currentIndex(), c.protocols.isEmpty() ? -1 : 0);
        if (c.protocols.isEmpty()) {
            EXPECT_EQ(d.m_edtId->text(), QString());
        }
        // Opening sets the active flag in COzmGlobalsMgr to 1 and OnCancel takes it back to 0, so
        // the next case does not start with the flag of this dialog still set.
        d.OnCancel();
    }
}

// The modes find their channel differently: the filter modes go by the channel's name, the
// responder modes by the zero-based m_nChannel. The channel box can be changed only in responder
// add; filter add, filter edit and responder edit keep it locked.
TEST_F(FliterConfigTest, OpeningInEachModeSetsNamesCaptionsAndTheChannelBox)
{
    {
        CFliterConfig d;
        OpenFilterAdd(d, 0, 0);
        EXPECT_EQ(d.m_edtFilterName->text(), QStringLiteral("Frame Filter 1"));
        EXPECT_EQ(d.m_grpFilterNo->title(), platform::ResString(62585));
        EXPECT_EQ(d.m_grpFilterName->title(), platform::ResString(62586));
        EXPECT_TRUE(d.m_edtFilterName->isEnabled());
        // Channels without the input-output card (6) and the unconfigured one (12).
        EXPECT_EQ(Items(d.m_cboChannel),
                  QStringList({"CH1", "CH2", "CH3", "CH4", "CH5", "CH7", "CH8", "CH9", "CH10", "CH11"}));
        EXPECT_FALSE(d.m_cboChannel->isEnabled());
        EXPECT_EQ(d.m_cboChannel->currentText(), QStringLiteral("CH1"));
        EXPECT_FALSE(d.m_btnAdvanced->isEnabled()); // filter add
        // The prefix is exactly 20 characters long. Only this start of the title is checked, so
        // text after it may vary without failing the test.
        EXPECT_EQ(d.windowTitle().left(20), QStringLiteral("Filter Configuration"));
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bFilterConfigActive, 1u);
        EXPECT_EQ(d.m_bCancelled, 0);
        d.OnCancel();
    }
    {
        CFliterConfig d;
        // The last argument is the zero-based filter row, and the proposed name counts from one:
        // row 0 gives "Frame Filter 1" and row 3 gives "Frame Filter 4".
        OpenFilterAdd(d, 0, 3);
        EXPECT_EQ(d.m_edtFilterName->text(), QStringLiteral("Frame Filter 4"));
        d.OnCancel();
    }
    {
        // "CH1" and "CH10": a filter row of channel 10 opens on its own channel, not the first that begins so.
        CFliterConfig d;
        FilterMode(false);
        d.m_nChannel = 9;
        d.m_strChannelName = QStringLiteral("CH10");
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_EQ(d.m_cboChannel->currentText(), QStringLiteral("CH10"));
        d.OnCancel();
        // No entry is named "Powertrain", so the lookup by name ends without a selection. The
        // dialog still opens, and it does not fall back to the first entry as the responder modes
        // do.
        CFliterConfig none;
        none.m_strChannelName = QStringLiteral("Powertrain");
        ASSERT_TRUE(none.OnInitDialog());
        EXPECT_EQ(none.m_cboChannel->currentIndex(), -1);
        none.OnCancel();
    }
    {
        CFliterConfig d;
        ResponderMode(false, 1);
        // Channel 6 is CH7, but CH7 is entry 5 of the box because CH6 is left out. Using the
        // channel number directly as the box index would select CH8, so the two must not be mixed
        // up.
        d.m_nChannel = 6;
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_EQ(d.m_edtFilterNo->text(), QStringLiteral("2")); // column 0 of its row
        EXPECT_EQ(d.m_strFilterNo, QStringLiteral("2"));
        EXPECT_EQ(d.m_grpFilterNo->title(), platform::ResString(63532));
        EXPECT_EQ(d.m_grpFilterName->title(), platform::ResString(41783));
        EXPECT_FALSE(d.m_edtFilterName->isEnabled());
        EXPECT_TRUE(d.m_cboChannel->isEnabled());
        EXPECT_TRUE(d.m_cboProtocol->isEnabled());
        EXPECT_EQ(d.m_cboChannel->currentText(), QStringLiteral("CH7"));
        EXPECT_FALSE(d.m_btnAdvanced->isEnabled()); // responder add
        d.OnCancel();
    }
    {
        // The responder's channel is the input-output card: the first entry stands in.
        CFliterConfig d;
        ResponderMode(true, 0);
        d.m_nChannel = 5;
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_EQ(d.m_cboChannel->currentIndex(), 0);
        EXPECT_EQ(d.m_edtFilterNo->text(), QStringLiteral("1"));
        d.OnCancel();
    }
}

// Bit states are 0 for don't care, 1 for a zero bit and 2 for a one bit. IdBits and ByteStates
// print them with the highest bit first, so 0x12 reads 1112 1121.
TEST_F(FliterConfigTest, FilterEditLoadsTheStoredRow)
{
    FilterMode(true);
    {
        CFliterConfig d;
        d.m_nChannel = 0;
        d.m_strChannelName = QStringLiteral("CH1");
        d.m_strFilterName = QStringLiteral("Engine");
        d.m_strProtocol = QStringLiteral("CAN - STD");
        d.m_strFrameId = QStringLiteral("12X");
        d.m_strBitNib = QStringLiteral("2");
        d.m_strHexDec = QStringLiteral("1");
        d.m_strDataStr = QStringLiteral("12 34 00 00 00 00 00 00 ");
        // A cleared mask bit makes the data bit don't care whatever the data text holds. Byte 1 is
        // 34 with mask F0: the 3 becomes 1122, while the 4 is dropped and its nibble reads 0000.
        // Bytes 2 to 7 have mask 00 and so are wholly don't care.
        d.m_strDataMask = QStringLiteral("FF F0 00 00 00 00 00 00 ");
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_EQ(d.m_edtFilterName->text(), QStringLiteral("Engine"));
        EXPECT_EQ(d.m_cboProtocol->currentText(), QStringLiteral("CAN - STD"));
        EXPECT_FALSE(d.m_cboProtocol->isEnabled());
        EXPECT_EQ(d.m_edtId->text(), QStringLiteral("12X"));
        // The identifier has 11 bits, so its first digit covers only bits 10 to 8: "1" gives 112,
        // "2" gives 1121 and "X" gives 0000.
        EXPECT_EQ(IdBits(d, 11), QStringLiteral("11211210000"));
        EXPECT_EQ(ByteStates(d, 0), QStringLiteral("11121121"));
        EXPECT_EQ(ByteStates(d, 1), QStringLiteral("11220000"));
        for (int k = 2; k < kDataBytes; ++k)
            EXPECT_EQ(ByteStates(d, k), QStringLiteral("00000000")) << k;
        EXPECT_EQ(d.m_aBitViewNibbleEdits[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(d.m_aBitViewNibbleEdits[3]->text(), QStringLiteral("X"));
        d.OnCancel();
    }
    struct DecCase {
        const char *protocol;
        const char *stored;
        const char *shown;
    };
    // The stored identifier is hexadecimal text even when the row is shown in decimal. A decimal
    // number cannot express single unknown digits, so one "X" turns the whole display into "Z".
    // The others convert as numbers: 7FF is 2047 and 0CF00400 is 217056256.
    const DecCase decCases[] = {
        {"CAN - STD", "1X3", "Z"}, {"CAN - STD", "7FF", "2047"}, {"J1939", "0CF00400", "217056256"}};
    for (const DecCase &c : decCases) {
        SCOPED_TRACE(c.stored);
        CFliterConfig d;
        d.m_nChannel = 0;
        d.m_strChannelName = QStringLiteral("CH1");
        d.m_strProtocol = QString::fromLatin1(c.protocol);
        d.m_strFrameId = QString::fromLatin1(c.stored);
        // The two stored choices are numbered separately: "1" here selects Nibble, while "2" in
        // m_strHexDec selects Dec.
        d.m_strBitNib = QStringLiteral("1");
        d.m_strHexDec = QStringLiteral("2");
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_TRUE(d.m_rdoDec->isChecked());
        EXPECT_TRUE(d.m_rdoNibble->isChecked());
        EXPECT_EQ(d.m_bHexMode, 0);
        EXPECT_EQ(d.m_edtId->text(), QString::fromLatin1(c.shown));
        d.OnCancel();
    }
    {
        // States texts as OK writes them, short ones and garbled ones: what is missing or no state is don't care.
        CFliterConfig d;
        d.m_nChannel = 0;
        d.m_strChannelName = QStringLiteral("CH1");
        d.m_strProtocol = QStringLiteral("CAN - STD");
        d.m_strFrameId = QStringLiteral("1Y3");
        d.m_strBitNib = QStringLiteral("2");
        d.m_strHexDec = QStringLiteral("1");
        // The text is read by position after one leading character, and spaces further on are not
        // skipped. Characters 1 to 8 are "2121 12q", so the space and the q become 0 and byte 0
        // reads 21210120. Byte 1 begins with "9 2", giving 002, and the missing rest is filled
        // with 0.
        d.m_strDataBitStates = QStringLiteral(" 2121 12q9 2");
        d.m_strIdBitStates = QStringLiteral("11221112"); // bits 0..7; bit 7 set, bits 4..6 zero
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_EQ(ByteStates(d, 0), QStringLiteral("21210120"));
        EXPECT_EQ(ByteStates(d, 1), QStringLiteral("00200000"));
        EXPECT_EQ(d.m_edtId->text(), QStringLiteral("1Y3"));
        // The "Y" group keeps the stored states of bits 4..7; the others follow the text.
        EXPECT_EQ(IdBits(d, 11), QStringLiteral("11221111122"));
        for (int i = 11; i < kIdStates; ++i)
            EXPECT_EQ(d.m_aIdBitLeds[i]->m_nState, 0) << i;
        d.OnCancel();
    }
}

// The row names LIN_1x while this channel offers only LIN_2x. The opening must end with message
// 44, leave the row's values untouched and release the active flag. m_bCancelled stays 0, which
// tells this ending apart from a press of Cancel, which sets it to 1.
TEST_F(FliterConfigTest, FilterEditOfAProtocolTheChannelDoesNotOfferEndsBeforeShowing)
{
    FilterMode(true);
    CFliterConfig d;
    d.m_nChannel = 4; // VX-LIN-02
    d.m_strChannelName = QStringLiteral("CH5");
    d.m_strProtocol = QStringLiteral("LIN_1x");
    d.m_strFrameId = QStringLiteral("3C");
    EXPECT_EQ(d.DoModal(), CFliterConfig::IDCANCEL);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.m_bCancelled, 0);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bFilterConfigActive, 0u);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({44}));
    EXPECT_EQ(d.m_strFrameId, QStringLiteral("3C"));
    EXPECT_EQ(d.m_strProtocol, QStringLiteral("LIN_1x"));
}

TEST_F(FliterConfigTest, BitButtonsAndIdentifierTexts)
{
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("XXX"));
    // Bits 0..7 defined, bit 8 = 1, bit 9 = 0, bit 10 don't care: the text begins with "Y".
    SetIdBitsMsbFirst(d, "01111111111");
    // Identifier buttons are indexed by bit number, lowest first, and a click steps the state 1,
    // 2, 0. Bits 10 to 8 now read 0, 1, 2 from the lowest up in part and stay mixed, so the first
    // digit remains "Y", while the two fully defined lower groups show 00.
    d.m_aIdBitLeds[8]->click(); // 1 -> 2
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("Y00"));
    d.m_rdoDec->click();
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("Z"));
    d.m_rdoHex->click();

    // Typing 7: the identifier becomes 0x007 while the edit keeps the one character.
    Type(d.m_edtId, "7");
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("7"));
    EXPECT_EQ(IdBits(d, 11), QStringLiteral("11111111222"));
    // An emptied edit: every bit within the width 0.
    Type(d.m_edtId, "");
    // An empty edit means zero, not don't care, so the bits become 1 and not 0. Bits beyond the
    // protocol's width stay don't care, as bit 11 shows.
    EXPECT_EQ(IdBits(d, 11), QStringLiteral("11111111111"));
    EXPECT_EQ(d.m_aIdBitLeds[11]->m_nState, 0);

    // Decimal 4095: bits 0..10 set (cut to twelve bits, bit 11 is outside the width).
    d.m_rdoDec->click();
    Type(d.m_edtId, "4095");
    EXPECT_EQ(IdBits(d, 12), QStringLiteral("022222222222"));
    d.m_aIdBitLeds[0]->click(); // 2 -> 0: a don't-care bit
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("Z"));
    d.m_rdoHex->click();
    // Going back to hexadecimal shows how little was unknown behind the "Z": bits 10 to 8 give 7,
    // bits 7 to 4 give F, and only the last digit, with bit 0 don't care, becomes "Y".
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("7FY"));
    d.OnCancel();
}

// The bits outlive a change of protocol, but those above the new width are reset to don't care.
// Widening again therefore does not bring the old values back.
TEST_F(FliterConfigTest, ANarrowerProtocolMakesTheUpperBitsDontCare)
{
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    SelectProtocol(d, "CAN - EXT");
    Type(d.m_edtId, "1FFFFFFF");
    EXPECT_EQ(IdBits(d, 29), QString(29, u'2'));
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("1FFFFFFF"));
    SelectProtocol(d, "CAN - STD");
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("7FF"));
    EXPECT_EQ(IdBits(d, 29), QString(18, u'0') + QString(11, u'2'));
    EXPECT_FALSE(d.m_aIdBitLeds[11]->isVisibleTo(&d));
    EXPECT_TRUE(d.m_aIdBitLeds[10]->isVisibleTo(&d));
    SelectProtocol(d, "J1939");
    // The 11 bits kept from CAN - STD are all ones. They fill the two lowest digits as FF; the
    // third has bits 8 to 10 set and bit 11 don't care, which makes it "Y", and the five digits
    // above are wholly don't care.
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("XXXXXYFF"));
    d.OnCancel();

    // LIN after a wider identifier: the text reads the same, the bits above 5 still become don't care.
    CFliterConfig lin;
    OpenFilterAdd(lin, 2); // J1850 - 1H (VPWM)
    Type(lin.m_edtId, "3F");
    EXPECT_EQ(IdBits(lin, 8), QStringLiteral("11222222"));
    // This channel does not offer LIN_1x, so the entry is added by hand to reach a change from 8
    // to 6 identifier bits within one dialog.
    lin.m_cboProtocol->addItem(QStringLiteral("LIN_1x"));
    SelectProtocol(lin, "LIN_1x");
    EXPECT_EQ(lin.m_edtId->text(), QStringLiteral("3F"));
    EXPECT_EQ(IdBits(lin, 8), QStringLiteral("00222222"));
    lin.OnCancel();
}

// Data buttons run the other way from identifier buttons: button 8 * byte + 0 is bit 7 of that
// byte and + 7 is bit 0. Nibble edit 2 * byte is the high nibble and the next one the low nibble.
TEST_F(FliterConfigTest, DataButtonsNibbleEditsAndByteEdits)
{
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    // Hexadecimal, bit level: a click shows the nibble's text in its Bit-view edit.
    d.m_aDataBitLeds[4]->click(); // byte 0, bit 3 -> 0
    EXPECT_EQ(d.m_aBitViewNibbleEdits[1]->text(), QStringLiteral("Y"));
    Type(d.m_aBitViewNibbleEdits[1], "X");
    EXPECT_EQ(ByteStates(d, 0), QStringLiteral("00000000"));
    Type(d.m_aBitViewNibbleEdits[0], "");
    EXPECT_EQ(ByteStates(d, 0), QStringLiteral("11110000"));
    // Lower-case digits are accepted: c is 1100, so the low nibble becomes 2211 and the high
    // nibble keeps its zeros.
    Type(d.m_aBitViewNibbleEdits[1], "c");
    EXPECT_EQ(ByteStates(d, 0), QStringLiteral("11112211"));
    d.m_aDataBitLeds[1]->click(); // 1 -> 2
    d.m_aDataBitLeds[2]->click();
    d.m_aDataBitLeds[2]->click();                                       // 1 -> 2 -> 0
    EXPECT_EQ(d.m_aBitViewNibbleEdits[0]->text(), QStringLiteral("Y")); // read back: leaves the bits as they are
    EXPECT_EQ(ByteStates(d, 0), QStringLiteral("12012211"));

    // Decimal: the byte edits; one don't-care bit shows "Z".
    d.m_rdoDec->click();
    EXPECT_EQ(d.m_aDecByteEdits[0]->text(), QStringLiteral("Z"));
    EXPECT_TRUE(d.m_aDecByteEdits[0]->isVisibleTo(&d));
    // 171 is 0xAB, binary 10101011, which gives 2121 for the high nibble and 2122 for the low one.
    Type(d.m_aDecByteEdits[1], "171");
    EXPECT_EQ(ByteStates(d, 1), QStringLiteral("21212122"));
    // "Z" only reports that some bit is unknown and does not say which, so reading it back must
    // leave the states alone. If it cleared them, refreshing the edit after a button click would
    // wipe the byte.
    d.m_aDecByteEdits[1]->setText(QStringLiteral("Z"));
    EXPECT_EQ(ByteStates(d, 1), QStringLiteral("21212122"));
    Type(d.m_aDecByteEdits[1], "0");
    EXPECT_EQ(ByteStates(d, 1), QStringLiteral("11111111"));
    d.m_aDecByteEdits[1]->setText(QStringLiteral("300")); // refused: the byte keeps its bits
    EXPECT_EQ(ByteStates(d, 1), QStringLiteral("11111111"));
    // Data button 8 is byte 1, bit 7: its click updates the byte edit of byte 1 (control 2348).
    d.m_aDataBitLeds[8]->click();
    EXPECT_EQ(d.m_aDecByteEdits[1]->text(), QStringLiteral("128"));
    EXPECT_EQ(d.m_aDecByteEdits[0]->text(), QStringLiteral("Z"));
    EXPECT_EQ(d.m_aDecByteEdits[2]->text(), QStringLiteral("Z"));
    d.m_aDataBitLeds[15]->click(); // 1 -> 2
    EXPECT_EQ(d.m_aDecByteEdits[1]->text(), QStringLiteral("129"));
    d.m_aDecByteEdits[2]->setText(QStringLiteral("5"));
    // This sets the text through the control number instead of the widget pointer. Byte 1 is
    // control 2348, so 2349 is byte 2. Unlike "Z", the "X" makes all eight bits don't care.
    d.SetDlgItemText(2349, QStringLiteral("X"));
    EXPECT_EQ(ByteStates(d, 2), QStringLiteral("00000000"));
    Type(d.m_aDecByteEdits[0], "6"); // the first byte's edit as well
    EXPECT_EQ(ByteStates(d, 0), QStringLiteral("11111221"));
    d.m_rdoHex->click();
    EXPECT_EQ(d.m_aBitViewNibbleEdits[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(d.m_aBitViewNibbleEdits[1]->text(), QStringLiteral("6"));
    // Byte 1 was left at 129, which is 0x81, so its nibble edits must show 8 and 1. This proves
    // that the hexadecimal edits are refilled from the bits on the change of base, not left with
    // their earlier texts.
    EXPECT_EQ(d.m_aBitViewNibbleEdits[2]->text(), QStringLiteral("8"));
    EXPECT_EQ(d.m_aBitViewNibbleEdits[3]->text(), QStringLiteral("1"));
    d.OnCancel();
}

// The displayed form may be longer than the typing limit: 63 appears as "063" and 1234 is padded
// with spaces to eight characters. Parsing has to accept both, because a padded text that was cut
// or refused would change the bits on a mere change of base.
TEST_F(FliterConfigTest, DecimalIdentifiersShownWiderThanTypedReadBackToTheSameBits)
{
    CFliterConfig lin;
    OpenFilterAdd(lin, 3); // LIN_1x
    Type(lin.m_edtId, "3F");
    lin.m_rdoDec->click();
    EXPECT_EQ(lin.m_edtId->text(), QStringLiteral("063"));
    EXPECT_EQ(IdBits(lin, 6), QStringLiteral("222222"));
    QTest::keyClicks(lin.m_edtId, QStringLiteral("1")); // two characters may be typed
    EXPECT_EQ(lin.m_edtId->text(), QStringLiteral("063"));
    lin.OnCancel();

    CFliterConfig j1850;
    OpenFilterAdd(j1850, 1); // J1850 - 3H (PWM)
    Type(j1850.m_edtId, "4D2");
    j1850.m_rdoDec->click();
    EXPECT_EQ(j1850.m_edtId->text(), QStringLiteral("    1234"));
    uint32_t v = 0;
    for (int i = 0; i < 24; ++i) {
        // Don't-care bits would also add nothing to v, so the sum alone could not tell them from
        // zeros. This check makes sure that all 24 bits are still defined.
        ASSERT_NE(j1850.m_aIdBitLeds[i]->m_nState, 0);
        v |= j1850.m_aIdBitLeds[i]->m_nState == 2 ? 1u << i : 0;
    }
    EXPECT_EQ(v, 1234u);
    j1850.OnCancel();
}

// A new dialog has don't-care data bits, and the decimal Nibble view has no way to show them. That
// is why this one combination hides the data area and disables Show Data, while the other three
// each show their own set of controls.
TEST_F(FliterConfigTest, TheFourViews)
{
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    const auto shows = [&d](QWidget *w) { return w->isVisibleTo(&d); };
    // Hex, Bit
    EXPECT_TRUE(shows(d.m_pDataArea));
    EXPECT_TRUE(shows(d.m_aDataBitLeds[0]));
    EXPECT_TRUE(shows(d.m_aBitViewNibbleEdits[0]));
    EXPECT_FALSE(shows(d.m_aDecByteEdits[0]));
    EXPECT_FALSE(shows(d.m_aNibbleViewEdits[0]));
    EXPECT_FALSE(shows(d.m_apByteGroups[8])); // eight data bytes for CAN
    EXPECT_EQ(d.m_bDataShown, 1);
    EXPECT_EQ(d.m_btnShowData->text(), platform::ResString(63592));
    // Dec, Bit
    d.m_rdoDec->click();
    EXPECT_TRUE(shows(d.m_aDataBitLeds[0]));
    EXPECT_TRUE(shows(d.m_aDecByteEdits[0]));
    EXPECT_FALSE(shows(d.m_aBitViewNibbleEdits[0]));
    EXPECT_FALSE(shows(d.m_aNibbleViewEdits[0]));
    EXPECT_TRUE(d.m_btnShowData->isEnabled());
    // Dec, Nibble: nothing, and Show Data disabled.
    d.m_rdoNibble->click();
    EXPECT_FALSE(shows(d.m_pDataArea));
    EXPECT_FALSE(d.m_btnShowData->isEnabled());
    EXPECT_EQ(d.m_btnShowData->text(), platform::ResString(63100));
    EXPECT_EQ(d.m_bNibbleMode, 1);
    EXPECT_EQ(d.m_bBitMode, 0);
    // Hex, Nibble: the area opens again.
    d.m_rdoHex->click();
    EXPECT_TRUE(d.m_btnShowData->isEnabled());
    EXPECT_TRUE(shows(d.m_pDataArea));
    EXPECT_TRUE(shows(d.m_aNibbleViewEdits[0]));
    EXPECT_FALSE(shows(d.m_aDataBitLeds[0]));
    EXPECT_FALSE(shows(d.m_aBitViewNibbleEdits[0]));
    EXPECT_EQ(d.m_aNibbleViewEdits[0]->text(), QStringLiteral("X"));
    // Back to Hex, Bit
    d.m_rdoBit->click();
    EXPECT_TRUE(shows(d.m_aDataBitLeds[0]));
    EXPECT_TRUE(shows(d.m_aBitViewNibbleEdits[0]));
    EXPECT_FALSE(shows(d.m_aNibbleViewEdits[0]));
    d.OnCancel();
}

// The top row's fields stand left to right above the frame box; in the Nibble view each nibble's edit stands
// left of its label, the low nibble's right of the high nibble's label.
TEST_F(FliterConfigTest, TheTopRowAndTheNibbleEditsStandBesideTheirNeighbours)
{
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    d.m_rdoNibble->click();
    // Activating the layout applies pending geometry at once. Without it the positions read below
    // could still be those from before the switch to the Nibble view.
    d.layout()->activate();
    // The compared widgets may have different parents, so their own coordinates are not
    // comparable; each rectangle is mapped into the dialog first. QRect counts the last pixel as
    // right and bottom, so a strict less-than means that the two do not overlap.
    const auto box = [&d](const QWidget *w) { return QRect(w->mapTo(&d, QPoint(0, 0)), w->size()); };
    const QWidget *const row[] = {d.m_edtFilterNo, d.m_edtFilterName, d.m_cboProtocol, d.m_cboChannel};
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(box(row[i]).bottom(), box(d.m_cboFrame).top()) << i;
        if (i > 0) {
            EXPECT_LT(box(row[i - 1]).right(), box(row[i]).left()) << i;
            EXPECT_LT(box(row[i]).top(), box(row[i - 1]).bottom()) << i; // one row
        }
    }
    for (int k = 0; k < 2; ++k) {
        const QLabel *highLabel = nullptr, *lowLabel = nullptr;
        for (const QLabel *l : d.m_apByteGroups[k]->findChildren<QLabel *>()) {
            if (l->text() == QLatin1String("High Nibble"))
                highLabel = l;
            else if (l->text() == QLatin1String("Low Nibble"))
                lowLabel = l;
        }
        // Both pointers are dereferenced by box below, so the test must stop here if a label's
        // text was not found; an EXPECT would carry on with a null pointer.
        ASSERT_TRUE(highLabel != nullptr && lowLabel != nullptr) << k;
        const QWidget *high = d.m_aNibbleViewEdits[2 * k], *low = d.m_aNibbleViewEdits[2 * k + 1];
        ASSERT_TRUE(low->isVisibleTo(&d)) << k;
        EXPECT_LT(box(high).right(), box(highLabel).left()) << k;
        EXPECT_LT(box(highLabel).right(), box(low).left()) << k;
        EXPECT_LT(box(low).right(), box(lowLabel).left()) << k;
    }
    d.OnCancel();
}

// Heights are compared between states and dialogs, not with fixed pixel numbers, so the test does
// not depend on fonts or style. The layout is activated before each reading because the new size
// may otherwise still be pending.
TEST_F(FliterConfigTest, ShowDataCollapsesAndExpandsAndTheTenByteProtocolIsTaller)
{
    CFliterConfig can;
    OpenFilterAdd(can, 0);
    can.layout()->activate();
    const int expanded = can.height();
    can.m_btnShowData->click();
    can.layout()->activate();
    EXPECT_EQ(can.m_btnShowData->text(), platform::ResString(63100));
    EXPECT_EQ(can.m_bDataShown, 0);
    EXPECT_FALSE(can.m_pDataArea->isVisibleTo(&can));
    EXPECT_LT(can.height(), expanded);
    can.m_btnShowData->click();
    can.layout()->activate();
    EXPECT_EQ(can.m_btnShowData->text(), platform::ResString(63592));
    EXPECT_EQ(can.m_bDataShown, 1);
    EXPECT_EQ(can.height(), expanded);

    CFliterConfig vpwm;
    OpenFilterAdd(vpwm, 2); // J1850 - 1H (VPWM): ten data bytes
    vpwm.layout()->activate();
    EXPECT_TRUE(vpwm.m_apByteGroups[9]->isVisibleTo(&vpwm));
    EXPECT_GT(vpwm.height(), expanded);
    can.OnCancel();
    vpwm.OnCancel();
}

TEST_F(FliterConfigTest, ClearFieldsMakesEveryBitDontCareAndKeepsTheRest)
{
    // Both bases are run because the cleared state is displayed differently: hexadecimal shows one
    // "X" for each digit, eight for J1939, while decimal shows a single "Z".
    for (bool dec : {false, true}) {
        SCOPED_TRACE(dec);
        CFliterConfig d;
        OpenFilterAdd(d, 0);
        SelectProtocol(d, "J1939");
        d.m_edtFilterName->setText(QStringLiteral("Kept"));
        Type(d.m_edtId, "18FEF100");
        Type(d.m_aBitViewNibbleEdits[5], "7");
        if (dec)
            d.m_rdoDec->click();
        d.m_btnClearFields->click();
        for (int i = 0; i < kIdButtons; ++i)
            ASSERT_EQ(d.m_aIdBitLeds[i]->m_nState, 0) << i;
        for (int n = 0; n < kDataButtons; ++n)
            ASSERT_EQ(d.m_aDataBitLeds[n]->m_nState, 0) << n;
        EXPECT_EQ(d.m_edtId->text(), dec ? QStringLiteral("Z") : QStringLiteral("XXXXXXXX"));
        EXPECT_EQ(d.m_edtFilterName->text(), QStringLiteral("Kept"));
        EXPECT_EQ(d.m_cboProtocol->currentText(), QStringLiteral("J1939"));
        EXPECT_EQ(d.m_cboChannel->currentText(), QStringLiteral("CH1"));
        EXPECT_EQ(d.m_rdoDec->isChecked(), dec);
        if (!dec) {
            EXPECT_EQ(d.m_aBitViewNibbleEdits[5]->text(), QStringLiteral("X"));
        } else {
            // Nibble edit 5, filled above, is the low nibble of byte 2, so in decimal the same
            // data is seen in byte edit 2.
            EXPECT_EQ(d.m_aDecByteEdits[2]->text(), QStringLiteral("Z"));
        }
        d.OnCancel();
    }
}

// Converting an entry changes only the number before the first space and keeps the name. CAN - STD
// numbers are padded to four decimal digits, so 100 becomes 0256 and 7E8 becomes 2024. The
// conversion must run only on a real change of base, or 0256 would be read as hexadecimal the
// second time.
TEST_F(FliterConfigTest, TheFrameBoxFollowsTheBase)
{
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    const QStringList hex = {"100 BRAKE", "7E8 ENGINE_RESP", "7DF"};
    d.m_cboFrame->addItems(hex);
    d.m_rdoHex->click(); // already hexadecimal: nothing is converted
    EXPECT_EQ(Items(d.m_cboFrame), hex);
    d.m_rdoDec->click();
    EXPECT_EQ(Items(d.m_cboFrame), QStringList({"0256 BRAKE", "2024 ENGINE_RESP", "2015"}));
    d.m_rdoDec->click(); // pressed again: nothing more
    EXPECT_EQ(Items(d.m_cboFrame), QStringList({"0256 BRAKE", "2024 ENGINE_RESP", "2015"}));
    d.m_rdoHex->click();
    EXPECT_EQ(Items(d.m_cboFrame), hex);

    // A chosen entry sets the identifier; typing into the box's own field leaves it empty.
    d.m_cboFrame->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
    // the test emits it to run the dialog's handler.
    emit d.m_cboFrame->activated(1);
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("7E8"));
    EXPECT_EQ(IdBits(d, 11), QStringLiteral("22222212111"));
    QTest::keyClicks(d.m_cboFrame->lineEdit(), QStringLiteral("1"));
    EXPECT_EQ(d.m_cboFrame->currentText(), QString());
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("7E8"));
    d.OnCancel();

    // LIN_2x entries convert like LIN_1x ones.
    CFliterConfig lin;
    OpenFilterAdd(lin, 4);
    lin.m_cboFrame->addItem(QStringLiteral("3C MASTER_REQ"));
    lin.m_rdoDec->click();
    EXPECT_EQ(lin.m_cboFrame->itemText(0), QStringLiteral("60 MASTER_REQ"));
    lin.m_rdoHex->click();
    EXPECT_EQ(lin.m_cboFrame->itemText(0), QStringLiteral("3C MASTER_REQ"));
    lin.OnCancel();
}

// Decimal nibbles range from 0 to 15 and so need two characters where a hexadecimal digit needs
// one. Here 12 is 1100, which gives 2211 in the high nibble of byte 0.
TEST_F(FliterConfigTest, NibbleEditsTakeTwoDigitsInDecimalWhenNoDataBitIsDontCare)
{
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    DataStates s{};
    s.fill(1);
    s[80] = 0;
    // The states go in before the switch to decimal: with a single don't-care data bit, the
    // decimal Nibble view would be empty and there would be no edit to type into.
    d.ApplyDataStates(s);
    d.m_rdoNibble->click();
    d.m_rdoDec->click();
    EXPECT_TRUE(d.m_btnShowData->isEnabled());
    EXPECT_TRUE(d.m_aNibbleViewEdits[0]->isVisibleTo(&d));
    Type(d.m_aNibbleViewEdits[0], "12");
    EXPECT_EQ(d.m_aNibbleViewEdits[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(ByteStates(d, 0), QStringLiteral("22111111"));
    d.OnCancel();

    // With a don't-care data bit the same switch empties the area.
    CFliterConfig dc;
    OpenFilterAdd(dc, 0);
    dc.m_rdoNibble->click();
    dc.m_rdoDec->click();
    EXPECT_FALSE(dc.m_btnShowData->isEnabled());
    EXPECT_FALSE(dc.m_pDataArea->isVisibleTo(&dc));
    dc.OnCancel();
}

// Responder add works on a line that is already in the list, so Cancel has to take it out again,
// leaving two rows. Responder edit works on an existing line, which Cancel must leave in place, so
// three remain.
TEST_F(FliterConfigTest, CancelRemovesTheNewResponderLineAndStopsTheCallbacks)
{
    {
        CFliterConfig d;
        ResponderMode(false, 2);
        d.m_nChannel = 0;
        ASSERT_TRUE(d.OnInitDialog());
        d.OnCancel();
        EXPECT_EQ(d.Result(), CFliterConfig::IDCANCEL);
        EXPECT_EQ(d.m_bCancelled, 1);
        EXPECT_EQ(responder->m_pList->rowCount(), 2);
    }
    {
        CFliterConfig d;
        ResponderMode(true, 2);
        d.m_nChannel = 0;
        d.m_strProtocol = QStringLiteral("CAN - EXT");
        d.m_strFrameId = QStringLiteral("18DAF110");
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_FALSE(d.m_cboProtocol->isEnabled());
        EXPECT_FALSE(d.m_cboChannel->isEnabled());
        EXPECT_EQ(d.m_cboProtocol->currentText(), QStringLiteral("CAN - EXT"));
        EXPECT_EQ(d.m_edtId->text(), QStringLiteral("18DAF110"));
        d.OnCancel();
        EXPECT_EQ(responder->m_pList->rowCount(), 3);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bFilterConfigActive, 0u);
        const QString shown = d.m_edtId->text();
        d.m_aIdBitLeds[0]->click();
        EXPECT_EQ(d.m_edtId->text(), shown); // the button no longer calls back
    }
}

TEST_F(FliterConfigTest, DoModalRunsUntilCancel)
{
    CFliterConfig d;
    FilterMode(false);
    d.m_strChannelName = QStringLiteral("CH1");
    // DoModal blocks, so the click has to be posted beforehand. The queued connection delays it
    // until the dialog's own event loop runs; a direct call would press Cancel before the dialog
    // had opened.
    QMetaObject::invokeMethod(
        &d, [&d] { d.m_btnCancel->click(); }, Qt::QueuedConnection);
    EXPECT_EQ(d.DoModal(), CFliterConfig::IDCANCEL);
    EXPECT_EQ(d.m_bCancelled, 1);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(FliterConfigTest, HelpOpensTheManual)
{
    QList<QUrl> opened;
    // The opener refers to the local list opened, so it is reset below before that list goes out
    // of scope. F1 and the direct call each have to open the manual once, which makes two.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manuals/Tavorlin.pdf");
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    QTest::keyClick(d.m_edtId, Qt::Key_F1);
    EXPECT_FALSE(d.OnHelpInfo());
    EXPECT_TRUE(d.isVisible());
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened.size(), 2);
    d.OnCancel();
}

// Random states in every protocol, shown through every view and base and read back: the states within the
// identifier's width and every data state are unchanged.
TEST_F(FliterConfigTest, RandomPatternsSurviveEveryViewAndBase)
{
    struct Where {
        int channel;
        const char *protocol;
    };
    const Where where[] = {{0, "CAN - STD"},         {0, "CAN - EXT"},        {0, "J1939"},  {2, "J1850 - 1H (VPWM)"},
                           {6, "J1850 - 3H (VPWM)"}, {1, "J1850 - 3H (PWM)"}, {3, "LIN_1x"}, {4, "LIN_2x"}};
    // The fixed seed makes a failure repeatable; the trace names the protocol and the assertion
    // text gives the round and the step.
    std::mt19937 rng(1219);
    std::uniform_int_distribution<int> state(0, 2);
    for (const Where &w : where) {
        SCOPED_TRACE(w.protocol);
        CFliterConfig d;
        OpenFilterAdd(d, w.channel);
        SelectProtocol(d, w.protocol);
        const int width = PatternIdWidth(QString::fromLatin1(w.protocol));
        for (int round = 0; round < 12; ++round) {
            // Starting from the current states keeps the entries above the protocol's width as the
            // dialog has them; only those within the width are randomised and later compared.
            IdStates id = d.IdStatesNow();
            for (int i = 0; i < width; ++i)
                id[size_t(i)] = uint8_t(state(rng));
            DataStates data{};
            // Every third round uses only states 1 and 2, so that the decimal Nibble view, which
            // needs fully defined data, is exercised too. The other rounds mix in don't care.
            // Entries the loop does not reach stay 0 from the initialisation and take part in the
            // comparison as well.
            for (int n = 0; n < kDataButtons; ++n)
                data[size_t(n)] = uint8_t(round % 3 == 0 ? 1 + state(rng) % 2 : state(rng));
            d.ApplyIdStates(id);
            d.ApplyDataStates(data);
            const auto same = [&] {
                const IdStates nowId = d.IdStatesNow();
                for (int i = 0; i < width; ++i)
                    if (nowId[size_t(i)] != id[size_t(i)])
                        return false;
                return d.DataStatesNow() == data;
            };
            d.OnSelchangeProtocol();
            ASSERT_TRUE(same()) << round << " protocol";
            d.m_rdoDec->click();
            ASSERT_TRUE(same()) << round << " dec";
            d.m_rdoNibble->click();
            ASSERT_TRUE(same()) << round << " dec nibble";
            // With don't-care data the button is disabled in this view and click does nothing.
            // With defined data it toggles the area, so the following change of base also runs
            // after a toggle.
            d.m_btnShowData->click();
            d.m_rdoHex->click();
            ASSERT_TRUE(same()) << round << " hex nibble";
            d.m_rdoDec->click();
            ASSERT_TRUE(same()) << round << " dec nibble again";
            d.m_rdoBit->click();
            ASSERT_TRUE(same()) << round << " dec bit";
            d.m_rdoHex->click();
            ASSERT_TRUE(same()) << round << " hex bit";
            d.m_btnShowData->click();
            d.m_btnShowData->click();
            ASSERT_TRUE(same()) << round << " show data";
        }
        d.OnCancel();
    }
}

// The limit of 25 applies to typing only. QLineEdit's own maximum length would also cut a text set
// by the program, and a stored name of 30 characters would be shortened just by opening its row.
TEST_F(FliterConfigTest, TheNameTakesTwentyFiveTypedCharactersAndAStoredLongerNameWhole)
{
    {
        CFliterConfig d;
        OpenFilterAdd(d, 0);
        d.m_edtFilterName->clear();
        QTest::keyClicks(d.m_edtFilterName, QString(30, u'n'));
        EXPECT_EQ(d.m_edtFilterName->text(), QString(25, u'n'));
        d.OnCancel();
    }
    FilterMode(true);
    CFliterConfig d;
    d.m_nChannel = 0;
    d.m_strChannelName = QStringLiteral("CH1");
    d.m_strProtocol = QStringLiteral("CAN - STD");
    d.m_strFrameId = QStringLiteral("123");
    d.m_strFilterName = QString(30, u'a');
    ASSERT_TRUE(d.OnInitDialog());
    d.show();
    EXPECT_EQ(d.m_edtFilterName->text(), QString(30, u'a')); // nothing of a stored name is lost
    d.m_edtFilterName->end(false);
    // The name is already over the limit, so further typing is refused, but deleting must still
    // work, as the Backspace below shows by leaving 29 characters.
    QTest::keyClicks(d.m_edtFilterName, QStringLiteral("b"));
    EXPECT_EQ(d.m_edtFilterName->text(), QString(30, u'a'));
    QTest::keyClick(d.m_edtFilterName, Qt::Key_Backspace);
    EXPECT_EQ(d.m_edtFilterName->text(), QString(29, u'a'));
    d.OnCancel();
}
