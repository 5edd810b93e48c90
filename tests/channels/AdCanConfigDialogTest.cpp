// The advanced CAN dialog on its own: the bit rate shown while the registers are typed, the Hex/Dec radix, the
// error level, output control and transceiver rules, the controls offered by card and interface, OK's checks,
// Cancel and the help destination.
#include "app/TavorlinApp.h"
#include "channels/AdvancedCanRules.h"
#include "channels/AdvancedCanState.h"
#include "channels/ui/AdCanConfig.h"
#include "channels/ui/HexRegisterEdit.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"

#include "TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests mask m_wChangeMask with this one bit, so other bits in the mask do not affect them.
constexpr uint16_t kHardwareChanged = 0x10;

// Returns a reference into the shared globals object, so what a test writes through it outlives
// the dialog. Tests therefore set the entries they depend on before show().
ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

// A dialog for channel (1..12) with card's flags on interface kind, as the dispatcher prepares it.
std::unique_ptr<CADCANCONFIG> Prepare(uint8_t card, uint32_t kind = 3, uint32_t channel = 1)
{
    // Device kind, card type and the 82527 flag are global, not per dialog. A second Prepare in
    // the same test replaces them for a dialog that is still alive, so finish with one dialog
    // before preparing the next.
    TheApp().m_nDeviceKind = kind;
    // Channels count from 1 and the array from 0, so channel 5 lands in entry 4. Channel 0 would
    // wrap the unsigned index far outside the array.
    Hw().abCardType[channel - 1] = card;
    CanCardFlags f;
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. An unknown card
    // is recorded as a failure, but the dialog is still built.
    EXPECT_TRUE(CanCardFlagsOf(card, &f));
    TheApp().m_bCan82527Card = f.bCan82527Card;
    // For a card whose flag is kept, bCanAdvancedOption stays as it was before this call, so a
    // test that depends on it must set it.
    if (!f.bTerminationFlagKept)
        Hw().bCanAdvancedOption = f.bTerminationSelectable;
    auto dlg = std::make_unique<CADCANCONFIG>();
    dlg->m_bSingleWire = f.bSingleWire;
    dlg->m_bFixedTransceiver = f.bFixedTransceiver;
    dlg->m_bBitRateEntry = f.bBitRateEntry;
    dlg->m_nChannel = channel;
    dlg->m_nErrorReportingLevel = 1;
    // Both rates start at 500, which lets a test recognise a refused OK by m_dBitRate still being
    // 500.
    dlg->m_dBitRate = dlg->m_dBitRateShown = 500.0;
    // Handed back before show(), because the controls are filled from the members when the dialog
    // is shown. Stored values must be set between Prepare and show().
    return dlg;
}

// Replaces the edit's text by typing it.
void Type(QLineEdit *edit, const QString &text)
{
    // With everything selected, the first key replaces the old text. Real key events also make the
    // edit apply its length limit and its handling of each character.
    edit->selectAll();
    // keyClicks sends nothing for an empty string and would leave the old text standing, so the
    // selection is deleted with Backspace instead.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// Returns the ids recorded since the last Clear(). Comparing the whole list checks number and
// order too, so one extra message fails a test.
QList<unsigned> MessageIds()
{
    return testing_support::Messages().Ids();
}

} // namespace

TEST(AdCanConfigDialogTest, BitRateFollowsTheTypedRegisters)
{
    struct Case {
        const char *what;
        uint32_t kind;
        const char *btr0, *btr1;
        const char *shown;
    };
    // With BTR1 = 1C a bit has 1 + (12 + 1) + (1 + 1) = 16 time quanta, and 2B gives 1 + 12 + 3 =
    // 16 as well. On kind 3, BTR0 = 00 shows 500, and 03 divides by 4 to give 125. Kind 1 shows
    // three times the rate for the same registers, 1500 for 00/1C.
    const Case cases[] = {
        {"Korvane 80/2B", 3, "80", "2B", "500.000"},
        {"Korvane 00/1C", 3, "00", "1C", "500.000"},
        {"Korvane 03/1C", 3, "03", "1C", "125.000"},
        {"ZNA adapter 00/1C", 1, "00", "1C", "1500.000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto dlg = Prepare(0x22, c.kind);
        // 0x11 differs from every typed register value, so the values checked below must come from
        // the typing.
        dlg->m_nBtr0 = 0x11;
        dlg->m_nBtr1 = 0x11;
        dlg->show();
        // Cleared after show(), so the bit found set below was set by typing and not by filling
        // the controls.
        TheApp().m_wChangeMask = 0;
        Type(dlg->Btr0Edit(), QString::fromLatin1(c.btr0));
        Type(dlg->Btr1Edit(), QString::fromLatin1(c.btr1));
        EXPECT_EQ(dlg->BitRateBox()->text(), QLatin1String(c.shown));
        EXPECT_EQ(TheApp().m_wChangeMask & kHardwareChanged, kHardwareChanged);
        EXPECT_EQ(dlg->m_nBtr0, ReadRegisterText(QString::fromLatin1(c.btr0), true));
        EXPECT_EQ(dlg->m_nBtr1, ReadRegisterText(QString::fromLatin1(c.btr1), true));
        // The timing members hold the raw register bits, without the added one of the bit time
        // formula. For 2B, TSEG1 is 11 and TSEG2 is 2.
        EXPECT_EQ(dlg->m_nTseg1, dlg->m_nBtr1 & 15);
        EXPECT_EQ(dlg->m_nTseg2, (dlg->m_nBtr1 >> 4) & 7);
        // BTR0 carries the prescaler in its low six bits and the jump width in its top two: 80
        // gives 0 and 2, 03 gives 3 and 0.
        EXPECT_EQ(dlg->m_nBrp, dlg->m_nBtr0 & 63);
        EXPECT_EQ(dlg->m_nSjw, dlg->m_nBtr0 >> 6);
    }
}

TEST(AdCanConfigDialogTest, OkRefusesARateAboveTheMaximumAndTakesTheShownRate)
{
    // The adapter shows 1500 kbit/s for 00/1C, which OK refuses; 80/2B on the Korvane is taken.
    auto zna = Prepare(0x22, 1);
    zna->show();
    Type(zna->Btr0Edit(), QStringLiteral("00"));
    Type(zna->Btr1Edit(), QStringLiteral("1C"));
    testing_support::Messages().Clear();
    zna->OnOK();
    EXPECT_EQ(MessageIds(), QList<unsigned>{63350});
    EXPECT_TRUE(zna->isVisible());
    // A refused OK must leave the dialog open and must not report the hardware as configured.
    EXPECT_EQ(g_bHardwareConfigured, 0u);

    auto dlg = Prepare(0x22, 3);
    // Starting from 125 makes the 500 expected after OK proof that the rate calculated from the
    // typed registers was taken over.
    dlg->m_dBitRate = dlg->m_dBitRateShown = 125.0;
    dlg->show();
    Type(dlg->Btr0Edit(), QStringLiteral("80"));
    Type(dlg->Btr1Edit(), QStringLiteral("2B"));
    // Drops the 63350 of the first half, which would otherwise spoil the count below.
    testing_support::Messages().Clear();
    dlg->OnOK();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->m_bCancelled, 0u);
    EXPECT_EQ(g_bHardwareConfigured, 1u);
    // OK hands the rate on twice: as a number in the dialog and as text with three decimals in the
    // global string.
    EXPECT_DOUBLE_EQ(dlg->m_dBitRate, 500.0);
    EXPECT_EQ(g_strAdvCanBitRate, QStringLiteral("500.000"));
    EXPECT_EQ(dlg->m_nBtr0, 0x80u);
    EXPECT_EQ(dlg->m_nBtr1, 0x2Bu);
}

// With card 0x25 the rate itself is typed and both register edits are closed. The rows place the
// limit: 1000 is taken and 1000.5 is refused.
TEST(AdCanConfigDialogTest, TypedRateCardTakesItsRateUpToTheMaximum)
{
    // messages lists the ids expected from OK alone, and rate is read only for rows that close the
    // dialog.
    struct Case {
        const char *typed;
        QList<unsigned> messages;
        bool closed;
        double rate;
    };
    // 1e300 is a valid number and fails on the maximum. inf and nan must fail earlier, as text
    // that is no number: nan compares false with everything, so a test for "greater than the
    // maximum" alone would let it pass.
    const Case cases[] = {
        {"1000", {}, true, 1000.0},     {"250.5", {}, true, 250.5}, {"1000.5", {63350}, false, 0.0},
        {"1e300", {63350}, false, 0.0}, {"fast", {0}, false, 0.0}, // refused by the number check with its own message
        {"inf", {0}, false, 0.0},       {"nan", {0}, false, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        auto dlg = Prepare(0x25);
        dlg->show();
        EXPECT_FALSE(dlg->Btr0Edit()->isEnabled());
        EXPECT_FALSE(dlg->Btr1Edit()->isEnabled());
        // Typing into a closed or read-only box would change nothing and make the later checks
        // misleading, so the test stops here.
        ASSERT_TRUE(dlg->BitRateBox()->isEnabled());
        ASSERT_FALSE(dlg->BitRateBox()->isReadOnly());
        Type(dlg->BitRateBox(), QString::fromLatin1(c.typed));
        // Cleared after typing, so only messages raised by OK are compared.
        testing_support::Messages().Clear();
        dlg->OnOK();
        EXPECT_EQ(MessageIds(), c.messages);
        EXPECT_EQ(!dlg->isVisible(), c.closed);
        // A refused rate must not reach m_dBitRate, which keeps the 500 set by Prepare.
        EXPECT_DOUBLE_EQ(dlg->m_dBitRate, c.closed ? c.rate : 500.0);
    }
}

// The message follows the radix, not the register: 63115 for a decimal value above 255 and 63114
// for a hexadecimal one.
TEST(AdCanConfigDialogTest, RegisterRangeIsCheckedAtOkInTheEntryRadix)
{
    auto dlg = Prepare(0x22);
    dlg->m_bHexEntry = 0;
    dlg->show();
    Type(dlg->Btr1Edit(), QStringLiteral("300"));
    testing_support::Messages().Clear();
    dlg->OnOK();
    EXPECT_EQ(MessageIds(), QList<unsigned>{63115});
    EXPECT_TRUE(dlg->isVisible());
    // A hexadecimal value the box cannot hold through typing, written by hand.
    auto hex = Prepare(0x22);
    hex->show();
    // setText also cuts its text to the length limit. With two characters allowed, 1FF would
    // become 1F, which is in range, and the check would never be reached.
    hex->Btr0Edit()->setMaxLength(3);
    hex->Btr0Edit()->setText(QStringLiteral("1FF"));
    testing_support::Messages().Clear();
    hex->OnOK();
    EXPECT_EQ(MessageIds(), QList<unsigned>{63114});
    EXPECT_TRUE(hex->isVisible());
    // 255 is the last value each register takes.
    auto top = Prepare(0x22);
    top->m_bHexEntry = 0;
    top->show();
    Type(top->Btr0Edit(), QStringLiteral("255"));
    Type(top->Btr1Edit(), QStringLiteral("255"));
    testing_support::Messages().Clear();
    // On kind 3, FF/FF gives 8000 / (64 * 25) = 5 kbit/s, so the maximum rate does not get in the
    // way of the register check.
    top->OnOK();
    EXPECT_TRUE(MessageIds().isEmpty());
    EXPECT_FALSE(top->isVisible());
    EXPECT_EQ(top->m_nBtr0, 255u);
    EXPECT_EQ(top->m_nBtr1, 255u);
}

TEST(AdCanConfigDialogTest, RadixSwitchesConvertTheRegisterTexts)
{
    auto dlg = Prepare(0x22);
    dlg->m_nBtr0 = 0xFF;
    dlg->m_nBtr1 = 0x2B;
    dlg->show();
    EXPECT_TRUE(dlg->HexRadio()->isChecked());
    EXPECT_EQ(g_bHexEntryMode, 1u);
    // The first fill writes lower case letters, while the switch back from decimal further down
    // writes upper case. The comparisons are case sensitive, so each spelling is pinned.
    EXPECT_EQ(dlg->Btr0Edit()->text(), QStringLiteral("ff"));
    EXPECT_EQ(dlg->Btr1Edit()->text(), QStringLiteral("2b"));
    // Cleared so that the bit checked after the click can only come from the radix switch.
    TheApp().m_wChangeMask = 0;
    dlg->DecRadio()->click();
    EXPECT_EQ(dlg->Btr0Edit()->text(), QStringLiteral("255")); // the limit grows before the text is written
    EXPECT_EQ(dlg->Btr1Edit()->text(), QStringLiteral("43"));
    EXPECT_EQ(dlg->m_bHexEntry, 0u);
    EXPECT_EQ(dlg->m_bHexShown, 0u);
    EXPECT_EQ(g_bHexEntryMode, 0u);
    EXPECT_EQ(TheApp().m_wChangeMask & kHardwareChanged, kHardwareChanged);
    // FF/2B would work out to 8000 / (64 * 16) = 7.8125, so the unchanged 500 shows that rewriting
    // the texts did not recalculate the rate.
    EXPECT_DOUBLE_EQ(dlg->m_dBitRateShown, 500.0); // a radix switch changes no value
    dlg->HexRadio()->click();
    EXPECT_EQ(dlg->Btr0Edit()->text(), QStringLiteral("FF"));
    EXPECT_EQ(dlg->Btr1Edit()->text(), QStringLiteral("2B"));
    EXPECT_EQ(dlg->m_bHexEntry, 1u);
    EXPECT_EQ(dlg->m_bHexShown, 1u);
    EXPECT_EQ(g_bHexEntryMode, 1u);
    // Nothing was cleared in this test, so this covers show() and both switches.
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    // Back in hexadecimal each box takes two digits again.
    Type(dlg->Btr0Edit(), QStringLiteral("FF0"));
    Type(dlg->Btr1Edit(), QStringLiteral("2B7"));
    EXPECT_EQ(dlg->Btr0Edit()->text(), QStringLiteral("FF"));
    EXPECT_EQ(dlg->Btr1Edit()->text(), QStringLiteral("2B"));

    // A decimal value above 255 stays decimal.
    dlg->DecRadio()->click();
    // Three decimal digits fit the box, so 300 can be typed and is caught only when the switch has
    // to convert it.
    Type(dlg->Btr0Edit(), QStringLiteral("300"));
    dlg->HexRadio()->click();
    EXPECT_EQ(MessageIds(), QList<unsigned>{63115});
    // After the refusal, the radio buttons, both dialog flags and the global mode must agree on
    // decimal again, otherwise 300 would be read in the wrong radix.
    EXPECT_TRUE(dlg->DecRadio()->isChecked());
    EXPECT_FALSE(dlg->HexRadio()->isChecked());
    EXPECT_EQ(dlg->m_bHexEntry, 0u);
    EXPECT_EQ(dlg->m_bHexShown, 0u);
    EXPECT_EQ(g_bHexEntryMode, 0u);
    EXPECT_EQ(dlg->Btr0Edit()->text(), QStringLiteral("300"));
}

// Values of one digit are padded with a zero in either radix: decimal 5 shows as 05 and
// hexadecimal 7 as 07.
TEST(AdCanConfigDialogTest, DecimalStartShowsDecimalTextsOfAtLeastTwoCharacters)
{
    auto dlg = Prepare(0x22);
    dlg->m_bHexEntry = 0;
    dlg->m_nBtr0 = 5;
    dlg->m_nBtr1 = 0;
    dlg->show();
    EXPECT_TRUE(dlg->DecRadio()->isChecked());
    EXPECT_EQ(g_bHexEntryMode, 0u);
    EXPECT_EQ(dlg->Btr0Edit()->text(), QStringLiteral("05"));
    EXPECT_EQ(dlg->Btr1Edit()->text(), QStringLiteral("00"));
    auto hex = Prepare(0x22);
    hex->m_nBtr0 = 0;
    hex->m_nBtr1 = 7;
    hex->show();
    EXPECT_EQ(hex->Btr0Edit()->text(), QStringLiteral("00"));
    EXPECT_EQ(hex->Btr1Edit()->text(), QStringLiteral("07"));
}

TEST(AdCanConfigDialogTest, ErrorLevelAboveSevenIsRefusedAndTheLevelReturns)
{
    auto dlg = Prepare(0x22);
    dlg->m_nErrorReportingLevel = 3;
    dlg->show();
    EXPECT_EQ(dlg->ErrorLevelEdit()->text(), QStringLiteral("3"));
    // The level is checked while typing, without OK. The 8 replaces the selected 3, is refused,
    // and the last accepted level is written back.
    Type(dlg->ErrorLevelEdit(), QStringLiteral("8"));
    EXPECT_EQ(MessageIds(), QList<unsigned>{63116});
    EXPECT_EQ(dlg->ErrorLevelEdit()->text(), QStringLiteral("3"));
    EXPECT_EQ(dlg->m_nErrorReportingLevel, 3u);
    testing_support::Messages().Clear();
    // 7 is the highest level taken, and it reaches the member at once; OK must leave it as it is.
    Type(dlg->ErrorLevelEdit(), QStringLiteral("7"));
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(dlg->m_nErrorReportingLevel, 7u);
    dlg->OnOK();
    EXPECT_EQ(dlg->m_nErrorReportingLevel, 7u);
}

// While the transceiver is internal, the card decides the output control value and the edit is
// closed. The loop goes from external to internal, the second half the other way.
TEST(AdCanConfigDialogTest, InternalTransceiverStoresTheCardsOutputControl)
{
    struct Case {
        uint8_t card;
        const char *shown;
        uint8_t stored;
        bool termination; // the termination list opens again with the internal transceiver
    };
    const Case cases[] = {{0x22, "DA", 0xDA, true}, {0x25, "DA", 0xDA, true}, {0x21, "4A", 0x4A, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.card));
        auto dlg = Prepare(c.card);
        dlg->m_nTransceiver = 1; // External
        // 3C is neither DA nor 4A, so the value expected after the change cannot be left over from
        // the start.
        dlg->m_nOutputControl = 0x3C;
        dlg->show();
        EXPECT_EQ(dlg->OutputControlEdit()->text(), QStringLiteral("3C"));
        EXPECT_TRUE(dlg->OutputControlEdit()->isEnabled());
        // The user picks "Internal" in the list.
        dlg->TransceiverList()->setEnabled(true);
        dlg->TransceiverList()->setFocus();
        // Moves the list from index 1 to 0 as a user does. The key also emits activated, which
        // setCurrentIndex would not.
        QTest::keyClick(dlg->TransceiverList(), Qt::Key_Up);
        EXPECT_EQ(dlg->m_nTransceiver, 0u);
        EXPECT_EQ(dlg->OutputControlEdit()->text(), QLatin1String(c.shown));
        EXPECT_FALSE(dlg->OutputControlEdit()->isEnabled());
        EXPECT_EQ(dlg->TerminationList()->isEnabled(), c.termination);
        dlg->OutputControlEdit()->setText(QStringLiteral("12")); // whatever the edit shows
        dlg->OnOK();
        // OK stores the card's own value, not the 12 just written into the edit.
        EXPECT_EQ(dlg->m_nOutputControl, c.stored);
    }
    // The external transceiver keeps the typed register and fixes the termination to External.
    auto dlg = Prepare(0x22);
    // The two lists number their entries in opposite order: Internal is 0 for the transceiver but
    // 1 for the termination. The termination therefore has to drop from 1 to 0 when the
    // transceiver becomes external.
    dlg->m_nTermination = 1;
    dlg->show();
    EXPECT_TRUE(dlg->TerminationList()->isEnabled());
    dlg->TransceiverList()->setFocus();
    QTest::keyClick(dlg->TransceiverList(), Qt::Key_Down);
    EXPECT_EQ(dlg->m_nTransceiver, 1u);
    EXPECT_EQ(dlg->TerminationList()->currentIndex(), 0);
    EXPECT_FALSE(dlg->TerminationList()->isEnabled());
    ASSERT_TRUE(dlg->OutputControlEdit()->isEnabled());
    Type(dlg->OutputControlEdit(), QStringLiteral("5e"));
    EXPECT_EQ(dlg->OutputControlEdit()->text(), QStringLiteral("5E"));
    dlg->OnOK();
    EXPECT_EQ(dlg->m_nOutputControl, 0x5Eu);
}

// Stored settings are shown first, then each is changed and taken by OK. Channel 5 shows that the
// load resistance goes to entry 4 and leaves entry 0 alone.
TEST(AdCanConfigDialogTest, OkTakesTheProtocolModeAndLoadResistance)
{
    auto dlg = Prepare(0x2D, 3, 5); // single wire: the load resistance is offered
    dlg->m_bJ1939 = 1;
    dlg->m_nMode = 3;
    // The click below toggles the box, so it must start unchecked to end up as 1.
    Hw().abLoadResistance[4] = 0;
    dlg->show();
    EXPECT_TRUE(dlg->J1939Radio()->isChecked());
    EXPECT_TRUE(dlg->ModeRadio(3)->isChecked());
    ASSERT_TRUE(dlg->LoadResistanceCheck()->isVisibleTo(dlg.get()));
    dlg->CanExtRadio()->click();
    dlg->ModeRadio(1)->click();
    dlg->LoadResistanceCheck()->click();
    dlg->OnOK();
    EXPECT_EQ(dlg->m_bJ1939, 0u);
    EXPECT_EQ(dlg->m_nMode, 1u);
    EXPECT_EQ(Hw().abLoadResistance[4], 1u);
    EXPECT_EQ(Hw().abLoadResistance[0], 0u);
    // Each mode radio gives its own mode.
    for (uint8_t mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(int(mode));
        auto each = Prepare(0x22, 3, 2);
        // Starts two modes away (0 from 2, 1 from 3, 2 from 0, 3 from 1), so each click is a real
        // change.
        each->m_nMode = uint8_t((mode + 2) % 4);
        each->show();
        each->ModeRadio(mode)->click();
        each->OnOK();
        EXPECT_EQ(each->m_nMode, mode);
    }
}

TEST(AdCanConfigDialogTest, CancelMarksTheDialogAndClearsTheChange)
{
    // Set beforehand so that the 0 after Cancel proves the flag was cleared.
    g_bHardwareConfigured = 1;
    auto dlg = Prepare(0x22, 3, 2);
    dlg->m_nMode = 0;
    Hw().abLoadResistance[1] = 0;
    dlg->show();
    Type(dlg->Btr0Edit(), QStringLiteral("03"));
    // Set directly because card 0x22 does not show this box. Its state must still not reach the
    // hardware settings without OK.
    dlg->LoadResistanceCheck()->setChecked(true);
    EXPECT_EQ(TheApp().m_wChangeMask & kHardwareChanged, kHardwareChanged);
    // QDialog turns Escape into reject, so this takes the keyboard's way to Cancel.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->m_bCancelled, 1u);
    EXPECT_EQ(g_bHardwareConfigured, 0u);
    EXPECT_EQ(TheApp().m_wChangeMask & kHardwareChanged, 0);
    EXPECT_EQ(Hw().abLoadResistance[1], 0u);
}

TEST(AdCanConfigDialogTest, ControlsOfferedByCardAndInterface)
{
    // Stored: transceiver Internal, termination Internal, mode Self-Test, BTR radix hexadecimal.
    struct States {
        // An index or mode of -1 means that nothing is selected. In each row btr and rateTyped are
        // opposites: either the registers are typed or the rate is.
        bool btr, advanced, rateTyped, transceiver, termination, output, j1939, load, sja, errorEdit;
        int transceiverIndex, terminationIndex, modeChecked;
    };
    // Every card appears under both kinds, as the same card offers fewer controls on kind 1.
    struct Case {
        uint8_t card;
        uint32_t kind;
        States s;
    };
    // clang-format off
    const Case cases[] = {
        //                btr    adv    typed  trans  term   out    j1939  load   sja    errEd  tI  teI mode
        {0x21, 3, {true,  true,  false, true,  false, false, true,  false, false, true,  0,  0, -1}},
        {0x23, 3, {true,  true,  false, false, false, false, true,  true,  false, true,  0,  1, -1}},
        {0x22, 3, {true,  true,  false, true,  true,  false, true,  false, true,  true,  0,  1,  2}},
        {0x2D, 3, {true,  true,  false, false, false, false, true,  true,  true,  true,  0,  1,  2}},
        {0x2F, 3, {true,  true,  false, false, false, false, true,  false, true,  true,  0,  0,  2}},
        {0x25, 3, {false, false, true,  false, true,  false, true,  false, true,  true,  0,  1,  2}},
        {0x28, 3, {false, false, true,  false, true,  false, true,  false, true,  true,  0,  1,  2}},
        {0x26, 3, {false, false, true,  false, false, false, true,  true,  true,  true,  0,  1,  2}},
        {0x27, 3, {false, false, true,  false, false, false, true,  false, true,  true,  0,  0,  2}},
        {0x21, 1, {true,  true,  false, false, false, false, true,  false, false, false, -1, -1, -1}},
        {0x23, 1, {true,  true,  false, false, false, false, false, false, false, false, -1, -1, -1}},
        {0x22, 1, {true,  true,  false, false, false, false, true,  false, false, false, -1, -1, -1}},
        {0x2D, 1, {true,  true,  false, false, false, false, false, false, false, false, -1, -1, -1}},
        {0x2F, 1, {true,  true,  false, false, false, false, true,  false, false, false, -1, -1, -1}},
        {0x25, 1, {false, false, true,  false, false, false, true,  false, false, false, -1, -1, -1}},
        {0x28, 1, {false, false, true,  false, false, false, true,  false, false, false, -1, -1, -1}},
        {0x26, 1, {false, false, true,  false, false, false, false, false, false, false, -1, -1, -1}},
        {0x27, 1, {false, false, true,  false, false, false, true,  false, false, false, -1, -1, -1}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.card) << " kind " << c.kind);
        auto dlg = Prepare(c.card, c.kind);
        // The same stored values for each row, so differences come from card and kind. They are
        // not always what is shown: cards 0x21, 0x2F and 0x27 show termination 0 on kind 3
        // although 1 is stored.
        dlg->m_nTransceiver = 0;
        dlg->m_nTermination = 1;
        dlg->m_nMode = 2;
        dlg->m_nOutputControl = 0xDA;
        dlg->show();
        const States &s = c.s;
        EXPECT_EQ(dlg->Btr0Edit()->isEnabled(), s.btr);
        EXPECT_EQ(dlg->Btr1Edit()->isEnabled(), s.btr);
        EXPECT_EQ(dlg->HexRadio()->isEnabled(), s.btr);
        EXPECT_EQ(dlg->AdvancedButton()->isEnabled(), s.advanced);
        EXPECT_EQ(dlg->BitRateBox()->isEnabled(), s.rateTyped);
        EXPECT_EQ(!dlg->BitRateBox()->isReadOnly(), s.rateTyped);
        EXPECT_EQ(dlg->TransceiverList()->isEnabled(), s.transceiver);
        EXPECT_EQ(dlg->TerminationList()->isEnabled(), s.termination);
        EXPECT_EQ(dlg->OutputControlEdit()->isEnabled(), s.output);
        EXPECT_EQ(dlg->J1939Radio()->isEnabled(), s.j1939);
        // isVisibleTo asks whether the control would show with the dialog, so the result does not
        // depend on the dialog being on screen.
        EXPECT_EQ(dlg->LoadResistanceCheck()->isVisibleTo(dlg.get()), s.load);
        EXPECT_EQ(dlg->SjaGroup()->isVisibleTo(dlg.get()), s.sja);
        EXPECT_EQ(dlg->ErrorLevelEdit()->isVisibleTo(dlg.get()), s.errorEdit);
        // Edit and list stand in for each other, so exactly one of them is offered.
        EXPECT_EQ(dlg->ErrorLevelList()->isVisibleTo(dlg.get()), !s.errorEdit);
        EXPECT_EQ(dlg->TransceiverList()->currentIndex(), s.transceiverIndex);
        EXPECT_EQ(dlg->TerminationList()->currentIndex(), s.terminationIndex);
        // Stays -1 if no mode radio is checked, matching the table.
        int checked = -1;
        for (int m = 0; m < 4; ++m)
            if (dlg->ModeRadio(m)->isChecked())
                checked = m;
        EXPECT_EQ(checked, s.modeChecked);
        // Kind 1 leaves the transceiver list empty and the output control blank despite the stored
        // DA, and it shows the error level as a list entry.
        if (c.kind == 1) {
            EXPECT_TRUE(dlg->CanExtRadio()->isChecked());
            EXPECT_EQ(dlg->OutputControlEdit()->text(), QString());
            EXPECT_EQ(dlg->TransceiverList()->count(), 0);
            EXPECT_EQ(dlg->ErrorLevelList()->currentIndex(), 1); // level 1: "On"
        } else {
            EXPECT_EQ(dlg->OutputControlEdit()->text(), QStringLiteral("DA"));
            EXPECT_EQ(dlg->ErrorLevelEdit()->text(), QStringLiteral("1"));
        }
    }
}

TEST(AdCanConfigDialogTest, ExternalTransceiverOpensTheOutputControlAndClosesTheTermination)
{
    auto dlg = Prepare(0x22);
    dlg->m_nTransceiver = 1;
    dlg->m_nTermination = 1;
    dlg->show();
    EXPECT_TRUE(dlg->OutputControlEdit()->isEnabled());
    EXPECT_FALSE(dlg->TerminationList()->isEnabled());
    EXPECT_EQ(dlg->TransceiverList()->currentIndex(), 1);
    // Without a selectable termination the list stays closed with the internal transceiver too.
    auto fixed = Prepare(0x22);
    // Written after Prepare, which may set the flag itself, and before show(), which opens or
    // closes the list.
    Hw().bCanAdvancedOption = 0;
    fixed->show();
    EXPECT_FALSE(fixed->TerminationList()->isEnabled());
}

// On kind 1 the list index is the level: 0 is Off and 1 is On. A stored level without an entry,
// such as 5, selects nothing.
TEST(AdCanConfigDialogTest, ZnaErrorLevelListSetsTheLevel)
{
    auto dlg = Prepare(0x22, 1);
    dlg->m_nErrorReportingLevel = 0;
    dlg->show();
    EXPECT_EQ(dlg->ErrorLevelList()->currentIndex(), 0);
    EXPECT_EQ(dlg->ErrorLevelList()->itemText(0), QStringLiteral("Off"));
    dlg->ErrorLevelList()->setFocus();
    QTest::keyClick(dlg->ErrorLevelList(), Qt::Key_Down);
    EXPECT_EQ(dlg->m_nErrorReportingLevel, 1u);
    auto other = Prepare(0x22, 1);
    other->m_nErrorReportingLevel = 5;
    other->show();
    EXPECT_EQ(other->ErrorLevelList()->currentIndex(), -1);
}

TEST(AdCanConfigDialogTest, HelpDestinationOfTheChannelsCard)
{
    const std::pair<uint8_t, const char *> table[] = {
        {0x21, "81"}, {0x23, "81"}, {0x2F, "36"}, {0x27, "36"}, {0x22, "35"},
        {0x2D, "35"}, {0x25, "35"}, {0x28, "35"}, {0x26, "35"},
    };
    for (const auto &[card, destination] : table) {
        // Channel 7 puts the card into entry 6, so the destination has to be looked up by the
        // dialog's own channel. The dialog need not be shown for this.
        auto dlg = Prepare(card, 3, 7);
        EXPECT_EQ(dlg->HelpDestination(), QLatin1String(destination)) << int(card);
    }
    auto dlg = Prepare(0x22);
    dlg->show();
    // F1 asks for help and must leave the dialog open.
    QTest::keyClick(dlg.get(), Qt::Key_F1);
    EXPECT_TRUE(dlg->isVisible());
}

TEST(HexRegisterEdit, APasteByNameTakesOnlyHexadecimalDigitsUpperCased)
{
    CHexRegisterEdit edit;
    testing_support::Messages().Clear();
    QApplication::clipboard()->setText(QStringLiteral("1g"));
    // invokeMethod finds the slot by name at run time and returns false if there is none, so
    // ASSERT guards against an empty result that only means nothing was called.
    ASSERT_TRUE(QMetaObject::invokeMethod(&edit, "paste"));
    // One wrong character refuses the whole paste; the valid 1 in front of the g is not kept.
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63222});
    QApplication::clipboard()->setText(QStringLiteral("a5"));
    ASSERT_TRUE(QMetaObject::invokeMethod(&edit, "paste"));
    EXPECT_EQ(edit.text(), QStringLiteral("A5"));
}

TEST(HexRegisterEdit, ATypedCharacterThatIsNoHexadecimalDigitIsRefusedAndTold)
{
    CHexRegisterEdit edit;
    testing_support::Messages().Clear();
    // Typing is judged key by key, unlike a paste: 7 stays, g is dropped with one message, and b
    // still arrives as B.
    QTest::keyClicks(&edit, QStringLiteral("7gb"));
    EXPECT_EQ(edit.text(), QStringLiteral("7B"));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63222});
}
