// The engineering value dialog: opening in both modes, the typed description and its rules while typing, the
// ordered checks of OK and what OK stores into the trigger record or the filter exchange.
#include "TrigEnggValSupport.h"

#include "automation/ui/MultiTrigConfig.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/ResString.h"

#include <QApplication>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <vector>

using namespace engval_test;
using testing_support::Messages;

namespace {

// Holds the starting point the tests share. TypedTrigger leaves a dialog that OK would accept, so
// a test changes the one thing it is about and any refusal or stored value that follows comes from
// that change. The mode and the record go into shared state (COzmGlobalsMgr, TheApp, Rec) before
// the dialog opens, because OnInitDialog reads them there.
class TrigEnggValTest : public TrigEnggValFixture {
protected:
    // A typed UNM description on channel 2 (no database there), CAN - STD, that passes every check.
    void TypedTrigger(CTrigEnggVal &dlg)
    {
        Rec(0).EngVal.ChannelId = 2;
        ASSERT_TRUE(dlg.OnInitDialog());
        ASSERT_FALSE(dlg.UseDatabaseBox()->isChecked());
        dlg.FrameIdEdit()->setText(QStringLiteral("1A0"));
        dlg.AcronymEdit()->setText(QStringLiteral("SPD"));
        // The data type comes before the numbers because choosing one rewrites other edits: SFP
        // sets the length to 32, BLN sets it to 1, and a value that is not a number turns into 0.
        Choose(dlg.DataTypeList(), QStringLiteral("UNM"));
        // With 8 bits, resolution 0.5 and offset 0 the signal reaches from 0 to 255 * 0.5 = 127.5.
        // The limits 0 and 100 and the value 64 lie inside that, with room for tests to step just
        // over an edge.
        Set(dlg.ResolutionEdit(), "0.5");
        Set(dlg.OffsetEdit(), "0");
        Set(dlg.SigLowEdit(), "0");
        Set(dlg.SigHighEdit(), "100");
        Set(dlg.StartByteEdit(), "0");
        Set(dlg.StartBitEdit(), "0");
        // The length goes in before the value, since it sets how many characters the value edit
        // takes.
        Set(dlg.LengthEdit(), "8");
        Set(dlg.SingleValueEdit(), "64");
    }
    // setText replaces the whole text in one step, so the dialog's rules see the finished text and
    // not single key presses. Text that a key filter would stop, such as letters in a numeric
    // edit, can be put in this way too.
    static void Set(QLineEdit *edit, const char *text) { edit->setText(QString::fromLatin1(text)); }
};

// ---- opening

TEST_F(TrigEnggValTest, WithoutAUsableChannelItSaysSoAndTheCallerSeesCancel)
{
    // Two ways to have no usable channel: no bit in the channel mask at all, and one bit set whose
    // card is of a type that offers none. Mask 0x4 is bit 2, which goes with card name index 2.
    for (const char *card : {"", "VX_IO_DIG-PIC"}) {
        SCOPED_TRACE(card);
        Messages().Clear();
        TheApp().m_nChannelMask = 0;
        if (*card != 0) {
            TheApp().m_nChannelMask = 0x4;
            TheApp().m_astrCardTypeName[2] = QString::fromLatin1(card);
        }
        CTrigEnggVal dlg;
        // exec() has to come back by itself here, as nobody is there to close the dialog. The
        // caller gets the same result as from Cancel, and the message is shown once.
        EXPECT_EQ(dlg.exec(), QDialog::Rejected);
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63159});
    }
}

TEST_F(TrigEnggValTest, UseDatabaseIsOfferedOnEveryChannelWithADatabase)
{
    struct Case {
        int channel;
        bool offered;
    };
    // Channels 1 and 8 have a database and channel 2 has none, so the offer must depend on the
    // channel itself and not on its being the first one.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{8, true}}) {
        SCOPED_TRACE(c.channel);
        Rec(0).EngVal.ChannelId = uint8_t(c.channel);
        CTrigEnggVal dlg;
        ASSERT_TRUE(dlg.OnInitDialog());
        // Channel ids in the record count from 1 and the name table from 0, so channel 8 is found
        // at index 7.
        EXPECT_EQ(dlg.ChannelList()->currentText(), g_astrChannelNames[c.channel - 1]);
        EXPECT_EQ(dlg.UseDatabaseBox()->isEnabled(), c.offered);
        if (!c.offered)
            continue;
        // Ticking the box fills the frame list and goes on to select a signal, without a frame
        // being chosen by hand.
        SetChecked(dlg.UseDatabaseBox(), true);
        EXPECT_EQ(dlg.FrameList()->count(), 5);
        EXPECT_EQ(dlg.SignalList()->currentText(), QStringLiteral("SPD"));
    }
}

TEST_F(TrigEnggValTest, ANewTriggerIsNamedAfterItsIndexAndAFilterAfterTheRowsOfItsTable)
{
    {
        // This dialog lives in its own block, so it is gone before the shared store is switched to
        // filter mode below.
        CTrigEnggVal dlg;
        dlg.m_nTrigIndex = 2;
        ASSERT_TRUE(dlg.OnInitDialog());
        // The index counts from 0 and the name from 1: trigger index 2 gives "3", and below filter
        // number 4 gives "5".
        EXPECT_EQ(dlg.NameEdit()->text(), QStringLiteral("EngVal Trigger 3"));
        EXPECT_EQ(dlg.NameEdit()->maxLength(), 32);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Trigger On Engineering Value"));
        EXPECT_TRUE(dlg.ChannelList()->isEnabled());
    }
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The mode is a flag in the shared store and not an argument of the dialog, so it must be set
    // before OnInitDialog.
    store->m_bEngValForFilter = 1;
    CTrigEnggVal dlg;
    dlg.m_nFilterNumber = 4;
    // This is a position in the list of usable channels, not a channel number: positions 0, 1 and
    // 2 are CH01, CH02 and CH08.
    dlg.m_nFilterChannelPos = 2; // CH08
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.NameEdit()->text(), QStringLiteral("EngVal Filter 5"));
    EXPECT_EQ(dlg.windowTitle(), platform::ResString(63754));
    EXPECT_EQ(dlg.NameGroup()->title(), platform::ResString(62586));
    EXPECT_EQ(dlg.SingleRadio()->text(), platform::ResString(63755));
    EXPECT_EQ(dlg.RangeRadio()->text(), platform::ResString(63756));
    // The channel of a filter is fixed by the caller through the position, whereas a trigger may
    // choose its own.
    EXPECT_FALSE(dlg.ChannelList()->isEnabled());
    EXPECT_EQ(dlg.ChannelList()->currentText(), QStringLiteral("CH08"));
}

TEST_F(TrigEnggValTest, EditingAFilterKeepsItsFormatAndPlaceFixed)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bEngValForFilter = 1;
    // This second flag makes the dialog load the row from the exchange. With the filter flag alone
    // it opens as a new filter with a generated name.
    store->m_bEngValFilterEditing = 1;
    EngValFilterExchange &x = store->m_EngValSignal;
    std::strcpy(x.uchFilterName, "Speed filter");
    std::strcpy(x.uchProtocol, "CAN - EXT");
    // Protocol numbers in the exchange are one lower than in the trigger record: CAN - EXT is 1
    // here and 2 in ProtocolId, CAN - STD is 0 here and 1 there.
    x.uchProtoId = 1;
    x.ulFrameId = 0x1A0;
    x.uchDataType = 8;
    std::strcpy(x.uchDataTypeString, "UNM");
    x.uchSigLen = 8;
    x.uchStrtByte = 3;
    x.uchDataFmt = 2;
    // Every value of the row its own, so that one shown in another's edit shows.
    x.bFiltOnSingleVal = 1;
    // The fractions used here are exact in binary, so the six decimals shown can be compared as
    // text without rounding.
    x.fOffset = 1.5f;
    x.fResolution = 0.25f;
    x.fSigLowLmt = -3.0f;
    x.fSigUppLmt = 250.0f;
    x.fRngLowVal = 7.0f;
    x.fRngUppVal = 9.0f;
    x.fSigValue = 42.0f;
    x.uchStrtBit = 5;
    std::strcpy(x.uchSigAcr, "SPD");
    std::strcpy(x.uchSigName, "Speed");
    std::strcpy(x.uchUnitDesc, "km/h");
    CTrigEnggVal dlg;
    dlg.m_nFilterChannelPos = 1; // CH02
    ASSERT_TRUE(dlg.OnInitDialog());
    const std::pair<QLineEdit *, const char *> shown[] = {
        {dlg.OffsetEdit(), "1.500000"},   {dlg.ResolutionEdit(), "0.250000"}, {dlg.SigLowEdit(), "-3.000000"},
        {dlg.SigHighEdit(), "250.000000"}, {dlg.RangeLowEdit(), "7.000000"},   {dlg.RangeHighEdit(), "9.000000"},
        {dlg.SingleValueEdit(), "42.000000"}, {dlg.StartBitEdit(), "5"},        {dlg.LengthEdit(), "8"},
        {dlg.AcronymEdit(), "SPD"},         {dlg.SignalNameEdit(), "Speed"},       {dlg.UnitEdit(), "km/h"}};
    for (const auto &[edit, text] : shown)
        EXPECT_EQ(edit->text(), QString::fromLatin1(text)) << edit->objectName().toStdString();
    EXPECT_TRUE(dlg.RangeRadio()->isChecked());
    EXPECT_EQ(dlg.NameEdit()->text(), QStringLiteral("Speed filter"));
    EXPECT_EQ(dlg.ProtocolList()->currentText(), QStringLiteral("CAN - EXT"));
    // An extended identifier is padded to eight hex digits, so 0x1A0 gets five leading zeros.
    EXPECT_EQ(dlg.FrameIdEdit()->text(), QStringLiteral("000001A0"));
    EXPECT_EQ(dlg.DataFormatList()->currentText(), QStringLiteral("Intel"));
    EXPECT_EQ(dlg.StartByteEdit()->text(), QStringLiteral("3"));
    // These five describe where and how the signal lies in the frame. They stay closed while an
    // existing filter is edited; the values and limits are not part of this list.
    for (QWidget *w : std::initializer_list<QWidget *>{dlg.DataFormatList(), dlg.StartByteEdit(), dlg.StartBitEdit(),
                                                       dlg.LengthEdit(), dlg.ProtocolList()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Choosing another data type does not open them again.
    Choose(dlg.DataTypeList(), QStringLiteral("SNM"));
    EXPECT_FALSE(dlg.LengthEdit()->isEnabled());
    EXPECT_FALSE(dlg.StartByteEdit()->isEnabled());
}

// ---- typing

TEST_F(TrigEnggValTest, AnotherProtocolReformatsTheTypedIdentifier)
{
    Rec(0).EngVal.ChannelId = 2;
    // In the trigger record 2 stands for CAN - EXT and 1 for CAN - STD.
    Rec(0).EngVal.ProtocolId = 2;
    Rec(0).EngVal.FrameId = 0x1A0;
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.ProtocolList()->currentText(), QStringLiteral("CAN - EXT"));
    EXPECT_EQ(dlg.FrameIdEdit()->text(), QStringLiteral("000001A0"));
    EXPECT_EQ(dlg.FrameIdEdit()->maxLength(), 8);
    // Going to the shorter identifier must rewrite the text as well as the limit. Cutting
    // "000001A0" to three characters would leave "000", whereas the number formatted again gives
    // "1A0".
    Choose(dlg.ProtocolList(), QStringLiteral("CAN - STD"));
    EXPECT_EQ(dlg.FrameIdEdit()->text(), QStringLiteral("1A0"));
    EXPECT_EQ(dlg.FrameIdEdit()->maxLength(), 3);
}

TEST_F(TrigEnggValTest, UseDatabaseSelectsTheTypedFrameAndSignalAndBackKeepsThem)
{
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    ASSERT_FALSE(dlg.UseDatabaseBox()->isChecked());
    EXPECT_TRUE(dlg.AcronymEdit()->isEnabled()); // typed by hand, the signal is named by hand
    EXPECT_TRUE(dlg.SignalNameEdit()->isEnabled());
    dlg.FrameIdEdit()->setText(QStringLiteral("3C0"));
    // Part of an acronym is typed on purpose: "GE" ends on the signal GEAR once the database is
    // used.
    dlg.AcronymEdit()->setText(QStringLiteral("GE"));
    SetChecked(dlg.UseDatabaseBox(), true);
    EXPECT_EQ(dlg.FrameList()->currentText(), QStringLiteral("3C0 - XFR"));
    EXPECT_EQ(dlg.SignalList()->currentText(), QStringLiteral("GEAR"));
    EXPECT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("ENM"));
    // The lists stand in the place of the two edits.
    EXPECT_TRUE(dlg.FrameIdEdit()->isHidden());
    EXPECT_TRUE(dlg.AcronymEdit()->isHidden());
    EXPECT_FALSE(dlg.FrameList()->isHidden());
    EXPECT_FALSE(dlg.SignalList()->isHidden());
    SetChecked(dlg.UseDatabaseBox(), false);
    EXPECT_EQ(dlg.FrameIdEdit()->text(), QStringLiteral("3C0"));
    // The way back takes over the signal chosen in the list, so the edit holds the full "GEAR" and
    // not the "GE" typed before.
    EXPECT_EQ(dlg.AcronymEdit()->text(), QStringLiteral("GEAR"));
    EXPECT_FALSE(dlg.FrameIdEdit()->isHidden());
    EXPECT_FALSE(dlg.AcronymEdit()->isHidden());
    EXPECT_TRUE(dlg.FrameList()->isHidden());
    EXPECT_TRUE(dlg.SignalList()->isHidden());
    EXPECT_TRUE(dlg.DataTypeList()->isEnabled());
    EXPECT_FALSE(dlg.EmbeddedIdList()->isEnabled());
}

TEST_F(TrigEnggValTest, TheAsciiValueTakesOneCharacterPerByteOfItsLength)
{
    CTrigEnggVal dlg;
    TypedTrigger(dlg);
    Choose(dlg.DataTypeList(), QStringLiteral("ASC"));
    // The length is in bits and a character takes eight: 24 bits give 3 characters, 16 give 2.
    Set(dlg.LengthEdit(), "24");
    EXPECT_TRUE(dlg.SingleValueEdit()->isEnabled());
    EXPECT_EQ(dlg.SingleValueEdit()->maxLength(), 3);
    Set(dlg.SingleValueEdit(), "ABCDE");
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("ABC"));
    // A shorter length also cuts text that is already there, so the value cannot stay longer than
    // the signal.
    Set(dlg.LengthEdit(), "16");
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("AB"));
    // Four bits do not hold a single character, so there is nothing to type and the edit is
    // closed.
    Set(dlg.LengthEdit(), "4");
    EXPECT_FALSE(dlg.SingleValueEdit()->isEnabled());
    // A decimal value becomes its whole part when ASC is chosen.
    Choose(dlg.DataTypeList(), QStringLiteral("UNM"));
    // 16 bits leave room for two characters, which is just enough for the "12" expected after the
    // change to ASC.
    Set(dlg.LengthEdit(), "16");
    Set(dlg.SingleValueEdit(), "12.500000");
    Choose(dlg.DataTypeList(), QStringLiteral("ASC"));
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("12"));
    EXPECT_TRUE(dlg.SingleValueEdit()->m_bUnfiltered);
}

TEST_F(TrigEnggValTest, DataTypesSetTheirControls)
{
    CTrigEnggVal dlg;
    TypedTrigger(dlg);
    // SFP has a fixed size of 32 bits and no scaling, so the length and the resolution are closed
    // while unit and range stay open.
    Choose(dlg.DataTypeList(), QStringLiteral("SFP"));
    EXPECT_EQ(dlg.LengthEdit()->text(), QStringLiteral("32"));
    EXPECT_FALSE(dlg.LengthEdit()->isEnabled());
    EXPECT_TRUE(dlg.OperatorList()->isEnabled()); // a single value is compared by the operator
    EXPECT_FALSE(dlg.ResolutionEdit()->isEnabled());
    EXPECT_TRUE(dlg.UnitEdit()->isEnabled());
    EXPECT_TRUE(dlg.RangeRadio()->isEnabled());
    // BLN is one bit wide. The length is set and closed as for SFP, but the operator is closed
    // too.
    Choose(dlg.DataTypeList(), QStringLiteral("BLN"));
    EXPECT_EQ(dlg.LengthEdit()->text(), QStringLiteral("1"));
    EXPECT_FALSE(dlg.LengthEdit()->isEnabled());
    EXPECT_FALSE(dlg.OperatorList()->isEnabled());
    EXPECT_TRUE(dlg.SingleValueEdit()->m_bIntegerOnly);
    // In trigger mode ENM has no range.
    Choose(dlg.DataTypeList(), QStringLiteral("UNM"));
    // The range is chosen while UNM allows it and then kept through SNM, so the switch to ENM has
    // an active range to take away and not just an unused one.
    dlg.RangeRadio()->click();
    EXPECT_TRUE(dlg.RangeLowEdit()->isEnabled());
    Choose(dlg.DataTypeList(), QStringLiteral("SNM"));
    EXPECT_FALSE(dlg.OperatorList()->isEnabled()); // a range has no operator
    EXPECT_TRUE(dlg.RangeLowEdit()->isEnabled());
    Choose(dlg.DataTypeList(), QStringLiteral("ENM"));
    EXPECT_FALSE(dlg.RangeRadio()->isEnabled());
    EXPECT_FALSE(dlg.RangeLowEdit()->isEnabled());
    EXPECT_FALSE(dlg.RangeHighEdit()->isEnabled());
    EXPECT_TRUE(dlg.LengthEdit()->isEnabled());
}

TEST_F(TrigEnggValTest, ASignedValueWithAPlusIsRefusedAndLettersBecomeZeroOnTheNextChoice)
{
    CTrigEnggVal dlg;
    TypedTrigger(dlg);
    Choose(dlg.DataTypeList(), QStringLiteral("SNM"));
    Messages().Clear();
    // The message appears while the text is being set, before OK. The text is not corrected, so
    // the user still sees what was refused.
    Set(dlg.SingleValueEdit(), "+5");
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63247});
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("+5"));
    EXPECT_EQ(dlg.SingleValueEdit()->maxLength(), 19);
    Messages().Clear();
    Set(dlg.SingleValueEdit(), "abc");
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("abc"));
    // The next choice of a type reads the old text as a number. "abc" has none, so 0 takes its
    // place.
    Choose(dlg.DataTypeList(), QStringLiteral("UNM"));
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("0"));
}

TEST_F(TrigEnggValTest, TheValueLengthFollowsTheDataTypeWhileTyping)
{
    struct Case {
        const char *type;
        const char *length;
        int afterLength; // limit once the length is typed
        int afterValue;  // limit once the value is typed
    };
    // 32767 is the limit a QLineEdit starts with, so an empty length means no limit of the
    // dialog's own. BCD is the one type here that keeps the limit of its length after a value is
    // typed: 16 stays 16, while UNM goes on to 19.
    const Case cases[] = {
        {"UNM", "8", 16, 19},      {"SNM", "", 32767, 19}, {"BCD", "8", 16, 16},
        {"BCD", "", 32767, 32767}, {"ENM", "8", 16, 20},   {"BMP", "", 32767, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " length " + c.length);
        CTrigEnggVal dlg;
        TypedTrigger(dlg);
        Choose(dlg.DataTypeList(), QString::fromLatin1(c.type));
        Set(dlg.LengthEdit(), c.length);
        EXPECT_EQ(dlg.SingleValueEdit()->maxLength(), c.afterLength);
        Set(dlg.SingleValueEdit(), "1");
        EXPECT_EQ(dlg.SingleValueEdit()->maxLength(), c.afterValue);
    }
}

TEST_F(TrigEnggValTest, InFilterModeTheSingleValueRadioResetsTheOperatorOfScaledTypes)
{
    COzmGlobalsMgr::GetInstance()->m_bEngValForFilter = 1;
    CTrigEnggVal dlg;
    dlg.m_nFilterChannelPos = 1; // CH02, no database
    ASSERT_TRUE(dlg.OnInitDialog());
    Choose(dlg.DataTypeList(), QStringLiteral("UNM"));
    // An operator other than "=" is chosen first, otherwise the reset by the Single radio could
    // not be seen.
    Choose(dlg.OperatorList(), QStringLiteral(">"));
    dlg.RangeRadio()->click();
    EXPECT_FALSE(dlg.OperatorList()->isEnabled());
    dlg.SingleRadio()->click();
    EXPECT_EQ(dlg.OperatorList()->currentText(), QStringLiteral("="));
    EXPECT_TRUE(dlg.OperatorList()->isEnabled());
    // ASC outside 8 to 64 bits leaves nothing to type.
    Choose(dlg.DataTypeList(), QStringLiteral("ASC"));
    // Both sides of the allowed size are tried: 4 bits are less than one character, 72 bits are
    // nine characters, and 64 bits are the largest size that opens the edit.
    Set(dlg.LengthEdit(), "4");
    // click() signals a click even when the radio is already checked, so the rule is applied again
    // after each new length.
    dlg.SingleRadio()->click();
    EXPECT_FALSE(dlg.SingleValueEdit()->isEnabled());
    Set(dlg.LengthEdit(), "72");
    dlg.SingleRadio()->click();
    EXPECT_FALSE(dlg.SingleValueEdit()->isEnabled());
    Set(dlg.LengthEdit(), "64");
    dlg.SingleRadio()->click();
    EXPECT_TRUE(dlg.SingleValueEdit()->isEnabled());
    // ENM: the Range radio stays as the filter table's rules leave it.
    Choose(dlg.DataTypeList(), QStringLiteral("UNM"));
    Choose(dlg.DataTypeList(), QStringLiteral("ENM"));
    EXPECT_FALSE(dlg.RangeLowEdit()->isEnabled());
    EXPECT_FALSE(dlg.RangeRadio()->isEnabled());
}

// ---- checks

struct CheckCase {
    const char *name;
    // Runs after TypedTrigger and before OK, on a dialog that would otherwise be accepted.
    std::function<void(CTrigEnggVal &)> change;
    unsigned message; // 0: refused without a message
    std::function<QWidget *(CTrigEnggVal &)> focus;
};

TEST_F(TrigEnggValTest, TheChecksOfOkInTheirOrder)
{
    // Builds a change that sets one edit, named by its accessor, to a fixed text. The closure
    // keeps the bare pointer to the text, so pass string literals, which outlive the table.
    auto set = [](QLineEdit *(CTrigEnggVal::*edit)() const, const char *text) {
        return [edit, text](CTrigEnggVal &d) { (d.*edit)()->setText(QString::fromLatin1(text)); };
    };
    // Where a wrong input could break two rules, the one expected message shows which check comes
    // first. Resolution 0 would also put the highest value at 0, below the upper limit of 100, yet
    // 63762 is the answer. An empty name gets a message, while one of blanks is refused silently;
    // length "00" passes as filled in and fails as zero.
    const CheckCase cases[] = {
        {"no name", set(&CTrigEnggVal::NameEdit, ""), 63442, [](CTrigEnggVal &d) { return (QWidget *)d.NameEdit(); }},
        {"no frame", [](CTrigEnggVal &d) { d.FrameIdEdit()->clear(); }, 63223,
         [](CTrigEnggVal &d) { return (QWidget *)d.FrameIdEdit(); }},
        {"blank name", set(&CTrigEnggVal::NameEdit, "   "), 0, [](CTrigEnggVal &d) { return (QWidget *)d.NameEdit(); }},
        {"name with +", set(&CTrigEnggVal::NameEdit, "a+b"), 63757, nullptr},
        {"no value", [](CTrigEnggVal &d) { d.SingleValueEdit()->clear(); }, 0,
         [](CTrigEnggVal &d) { return (QWidget *)d.SingleValueEdit(); }},
        {"no lower range",
         [](CTrigEnggVal &d) {
             d.RangeRadio()->click();
             d.RangeLowEdit()->clear();
             d.RangeHighEdit()->setText(QStringLiteral("5"));
         },
         0, [](CTrigEnggVal &d) { return (QWidget *)d.RangeLowEdit(); }},
        {"no upper range",
         [](CTrigEnggVal &d) {
             d.RangeRadio()->click();
             d.RangeLowEdit()->setText(QStringLiteral("5"));
             d.RangeHighEdit()->clear();
         },
         0, [](CTrigEnggVal &d) { return (QWidget *)d.RangeHighEdit(); }},
        {"no resolution", [](CTrigEnggVal &d) { d.ResolutionEdit()->clear(); }, 0,
         [](CTrigEnggVal &d) { return (QWidget *)d.ResolutionEdit(); }},
        {"no offset", [](CTrigEnggVal &d) { d.OffsetEdit()->clear(); }, 0,
         [](CTrigEnggVal &d) { return (QWidget *)d.OffsetEdit(); }},
        {"no lower limit", [](CTrigEnggVal &d) { d.SigLowEdit()->clear(); }, 0,
         [](CTrigEnggVal &d) { return (QWidget *)d.SigLowEdit(); }},
        {"no upper limit", [](CTrigEnggVal &d) { d.SigHighEdit()->clear(); }, 0,
         [](CTrigEnggVal &d) { return (QWidget *)d.SigHighEdit(); }},
        {"no start byte", [](CTrigEnggVal &d) { d.StartByteEdit()->clear(); }, 0,
         [](CTrigEnggVal &d) { return (QWidget *)d.StartByteEdit(); }},
        {"start byte 9", [](CTrigEnggVal &d) { d.StartByteEdit()->setText(QStringLiteral("9")); }, 63131, nullptr},
        {"no start bit", [](CTrigEnggVal &d) { d.StartBitEdit()->clear(); }, 0,
         [](CTrigEnggVal &d) { return (QWidget *)d.StartBitEdit(); }},
        {"start bit 8", [](CTrigEnggVal &d) { d.StartBitEdit()->setText(QStringLiteral("8")); }, 63860, nullptr},
        {"no length", [](CTrigEnggVal &d) { d.LengthEdit()->clear(); }, 0,
         [](CTrigEnggVal &d) { return (QWidget *)d.LengthEdit(); }},
        {"length 00", [](CTrigEnggVal &d) { d.LengthEdit()->setText(QStringLiteral("00")); }, 63758, nullptr},
        {"ASC 12 bits",
         [](CTrigEnggVal &d) {
             Choose(d.DataTypeList(), QStringLiteral("ASC"));
             // 12 bits are one and a half characters. The length must be a multiple of 8 for ASC.
             d.LengthEdit()->setText(QStringLiteral("12"));
             d.SingleValueEdit()->setText(QStringLiteral("A"));
         },
         63759, nullptr},
        {"BCD 36 bits",
         [](CTrigEnggVal &d) {
             Choose(d.DataTypeList(), QStringLiteral("BCD"));
             // 36 is a multiple of 4, so this fails on the size alone: nine digits where 32 bits
             // allow eight.
             d.LengthEdit()->setText(QStringLiteral("36"));
         },
         63760, nullptr},
        {"BCD 10 bits",
         [](CTrigEnggVal &d) {
             Choose(d.DataTypeList(), QStringLiteral("BCD"));
             // 10 bits are within the size but are two and a half digits, which separates this
             // message from the one above.
             d.LengthEdit()->setText(QStringLiteral("10"));
         },
         63761, nullptr},
        {"resolution 0", [](CTrigEnggVal &d) { d.ResolutionEdit()->setText(QStringLiteral("0")); }, 63762,
         [](CTrigEnggVal &d) { return (QWidget *)d.ResolutionEdit(); }},
        {"length 65", [](CTrigEnggVal &d) { d.LengthEdit()->setText(QStringLiteral("65")); }, 63158, nullptr},
        {"upper above the highest", [](CTrigEnggVal &d) { d.SigHighEdit()->setText(QStringLiteral("128")); }, 63763,
         [](CTrigEnggVal &d) { return (QWidget *)d.SigHighEdit(); }},
        {"lower below the offset", [](CTrigEnggVal &d) { d.SigLowEdit()->setText(QStringLiteral("-1")); }, 63764,
         [](CTrigEnggVal &d) { return (QWidget *)d.SigLowEdit(); }},
        {"lower above upper", [](CTrigEnggVal &d) { d.SigLowEdit()->setText(QStringLiteral("101")); }, 63175, nullptr},
        {"ENM 65 bits",
         [](CTrigEnggVal &d) {
             Choose(d.DataTypeList(), QStringLiteral("ENM"));
             // The limit of 64 bits holds for a type without scaling as well, with the same
             // message as for UNM.
             d.LengthEdit()->setText(QStringLiteral("65"));
         },
         63158, nullptr},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record gives each case the same start, and its TriggerType of 0 is what shows
        // below that OK stored nothing.
        Rec(0) = TriggerRecord();
        CTrigEnggVal dlg;
        TypedTrigger(dlg);
        c.change(dlg);
        // Cleared after the change, because setting a text can raise messages of its own and the
        // ones from OK are wanted here.
        Messages().Clear();
        dlg.OnOK();
        // A QDialog that was never closed also reports Rejected, so this says that OK did not
        // accept, not that the dialog was cancelled.
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(Rec(0).TriggerType, 0) << "nothing stored";
        if (c.message == 0) {
            EXPECT_EQ(Messages().Count(), 0);
        } else {
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{c.message});
        }
        if (c.focus) {
            // focusWidget() names the child that last asked for the focus, so it works without the
            // window being active.
            EXPECT_EQ(dlg.focusWidget(), c.focus(dlg));
        }
    }
    // A zero resolution is put back to one in its own edit; the length stays as typed.
    {
        Rec(0) = TriggerRecord();
        CTrigEnggVal dlg;
        TypedTrigger(dlg);
        const QString length = dlg.LengthEdit()->text();
        dlg.ResolutionEdit()->setText(QStringLiteral("0"));
        dlg.OnOK();
        // The value put back has eight decimals, unlike the six of numbers loaded from a record.
        EXPECT_EQ(dlg.ResolutionEdit()->text(), QStringLiteral("1.00000000"));
        EXPECT_EQ(dlg.LengthEdit()->text(), length);
    }
    // The unchanged description passes, and so does each limit itself.
    const std::pair<const char *, std::function<void(CTrigEnggVal &)>> accepted[] = {
        {"unchanged", [](CTrigEnggVal &) {}},
        {"BCD 32 bits",
         [](CTrigEnggVal &d) {
             Choose(d.DataTypeList(), QStringLiteral("BCD"));
             d.LengthEdit()->setText(QStringLiteral("32"));
         }},
        {"BCD 8 bits",
         [](CTrigEnggVal &d) {
             Choose(d.DataTypeList(), QStringLiteral("BCD"));
             d.LengthEdit()->setText(QStringLiteral("8"));
         }},
        {"ASC 64 bits",
         [](CTrigEnggVal &d) {
             Choose(d.DataTypeList(), QStringLiteral("ASC"));
             d.LengthEdit()->setText(QStringLiteral("64"));
             d.SingleValueEdit()->setText(QStringLiteral("AB"));
         }},
        {"start byte and bit 7",
         [](CTrigEnggVal &d) {
             d.StartByteEdit()->setText(QStringLiteral("7"));
             d.StartBitEdit()->setText(QStringLiteral("7"));
         }},
        {"upper at the highest", [](CTrigEnggVal &d) { d.SigHighEdit()->setText(QStringLiteral("127.5")); }},
    };
    for (const auto &[name, change] : accepted) {
        SCOPED_TRACE(name);
        Rec(0) = TriggerRecord();
        CTrigEnggVal dlg;
        TypedTrigger(dlg);
        change(dlg);
        Messages().Clear();
        dlg.OnOK();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(Messages().Texts(), QStringList());
    }
}

TEST_F(TrigEnggValTest, TheHighestSignedValueIsNamedInTheRefusal)
{
    CTrigEnggVal dlg;
    TypedTrigger(dlg);
    // With a sign, 8 bits hold -128 to 127. At resolution 0.5 and offset 0 that is -64 to 63.5,
    // the two numbers the messages name.
    Choose(dlg.DataTypeList(), QStringLiteral("SNM"));
    Set(dlg.SigLowEdit(), "-10");
    Set(dlg.SigHighEdit(), "64");
    Messages().Clear();
    dlg.OnOK();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Upper Limit cannot exceed63.500000")});
    // The upper limit goes back inside its bound first, so that the lower limit is the one thing
    // wrong in the second try.
    Set(dlg.SigHighEdit(), "63");
    Set(dlg.SigLowEdit(), "-65");
    Messages().Clear();
    dlg.OnOK();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Lower Limit cannot be less than-64.000000")});
}

TEST_F(TrigEnggValTest, StartByteNineIsAcceptedForTheOneByteJ1850HeaderOnly)
{
    // The card and header tables count from 0, so index 1 belongs to channel 2, the channel
    // TypedTrigger uses. Both must be set before the dialog opens, since they decide which
    // protocol it offers.
    TheApp().m_astrCardTypeName[1] = QStringLiteral("VX-DLC");
    COzmGlobalsMgr::GetInstance()->m_anVpwmHeaderMode[1] = 1;
    CTrigEnggVal dlg;
    TypedTrigger(dlg);
    ASSERT_EQ(dlg.ProtocolList()->currentText(), QStringLiteral("J1850 - 1H (VPWM)"));
    // A one-byte header takes two hex digits, so the three digits from TypedTrigger are replaced.
    Set(dlg.FrameIdEdit(), "1A");
    // The same start byte on CAN - STD is refused with 63131 in the table of checks.
    Set(dlg.StartByteEdit(), "9");
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Rec(0).EngVal.StartByte, 9);
    EXPECT_EQ(Rec(0).EngVal.ProtocolId, 3);
    EXPECT_EQ(Rec(0).EngVal.DataFormat, 1); // J1850: Motorola (forward)
}

TEST_F(TrigEnggValTest, AnEmptyDatabaseFrameListEndsTheDialogAsCancelled)
{
    Rec(0).EngVal.ChannelId = 8;
    Rec(0).EngVal.ProtocolId = 2; // no frame of CAN - EXT in the database
    Rec(0).EngVal.EngValTrigger_DatabaseUsed = 1;
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    ASSERT_TRUE(dlg.UseDatabaseBox()->isChecked());
    EXPECT_EQ(dlg.FrameList()->count(), 0);
    EXPECT_FALSE(dlg.FrameList()->isEnabled());
    // result() is Rejected even before OK is pressed, so the signal is counted to show that the
    // dialog was really closed.
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    dlg.OnOK();
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(Rec(0).TriggerType, 0);
}

// ---- storing

TEST_F(TrigEnggValTest, BcdDigitsArePackedTwoToAByte)
{
    struct Case {
        const char *text;
        std::vector<uint8_t> bytes;
    };
    // An odd number of digits gets a leading zero, so "12345" becomes 01 23 45 and "7" becomes 07.
    // Whatever follows the decimal point is dropped, and so are blanks. Keep "7" last: the
    // reopening below reads the record it leaves.
    const Case cases[] = {{"12345", {0x01, 0x23, 0x45}}, {"12.9", {0x12}}, {" 1 2 ", {0x12}}, {"7", {0x07}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Rec(0) = TriggerRecord();
        // The filler makes untouched bytes visible. Without it, zeros written behind the digits
        // would look the same as bytes never written.
        std::memset(Rec(0).EngVal.AsciiData, 0x55, sizeof Rec(0).EngVal.AsciiData);
        CTrigEnggVal dlg;
        TypedTrigger(dlg);
        Choose(dlg.DataTypeList(), QStringLiteral("BCD"));
        Set(dlg.LengthEdit(), "24");
        Set(dlg.SingleValueEdit(), c.text);
        dlg.OnOK();
        ASSERT_EQ(dlg.result(), QDialog::Accepted);
        std::vector<uint8_t> expected = c.bytes;
        expected.resize(sizeof Rec(0).EngVal.AsciiData, 0);
        expected.back() = 0x55; // the record's twelfth byte is outside the eleven stored
        const auto *data = reinterpret_cast<const uint8_t *>(Rec(0).EngVal.AsciiData);
        EXPECT_EQ(std::vector<uint8_t>(data, data + sizeof Rec(0).EngVal.AsciiData), expected);
    }
    // Opening again shows the digits of the length.
    Rec(0).EngVal.Length = 20;
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("07000"));
}

TEST_F(TrigEnggValTest, OkStoresTheTypedTriggerWithItsCodes)
{
    CTrigEnggVal dlg;
    // Index 3 shows that the record is picked by the index. It is set before TypedTrigger because
    // that opens the dialog, and record 3 gets its channel here because the helper fills record 0.
    dlg.m_nTrigIndex = 3;
    Rec(3).EngVal.ChannelId = 2;
    TypedTrigger(dlg);
    Choose(dlg.OperatorList(), QStringLiteral(">="));
    Choose(dlg.DataFormatList(), QStringLiteral("Motorola (backward)"));
    Set(dlg.SignalNameEdit(), "Speed");
    Set(dlg.UnitEdit(), "km/h");
    // The blanks around the name are trimmed before it is stored.
    Set(dlg.NameEdit(), "  Fast  ");
    Set(dlg.StartBitEdit(), "3");
    // Every value its own, so that one stored into or shown from another's field shows.
    Set(dlg.OffsetEdit(), "2");
    Set(dlg.SigLowEdit(), "4");
    Set(dlg.StartByteEdit(), "6");
    // The range is stored even though the single value is selected, so switching between the two
    // later does not lose it.
    Set(dlg.RangeLowEdit(), "11");
    Set(dlg.RangeHighEdit(), "13");
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    const TriggerRecord &r = Rec(3);
    EXPECT_EQ(r.TriggerType, 1);
    EXPECT_EQ(std::string(r.TriggerName), "Fast");
    EXPECT_EQ(r.EngVal.ChannelId, 2);
    EXPECT_EQ(r.EngVal.ProtocolId, 1);
    EXPECT_EQ(r.EngVal.FrameId, 0x1A0u);
    EXPECT_EQ(r.EngVal.DataType, 8);
    // The operator and the byte order are stored as codes, not as list positions: ">=" is 5 and
    // "Motorola (backward)" is 3.
    EXPECT_EQ(r.EngVal.TriggerOnSingleValueOperator, 5);
    EXPECT_EQ(r.EngVal.DataFormat, 3);
    EXPECT_EQ(r.EngVal.ValueType, 0u);
    EXPECT_EQ(r.EngVal.EngValTrigger_DatabaseUsed, 0u);
    EXPECT_EQ(r.EngVal.EmbeddedIdUsed, 0u);
    EXPECT_FLOAT_EQ(r.EngVal.Resolution, 0.5f);
    EXPECT_FLOAT_EQ(r.EngVal.Offset, 2.0f);
    EXPECT_FLOAT_EQ(r.EngVal.LowerLimit, 4.0f);
    EXPECT_FLOAT_EQ(r.EngVal.TriggerOnRangeLowerLimit, 11.0f);
    EXPECT_FLOAT_EQ(r.EngVal.TriggerOnRangeUpperLimit, 13.0f);
    EXPECT_EQ(r.EngVal.StartByte, 6);
    EXPECT_FLOAT_EQ(r.EngVal.UpperLimit, 100.0f);
    EXPECT_FLOAT_EQ(r.EngVal.TriggerSingleValue, 64.0f);
    EXPECT_EQ(r.EngVal.Length, 8);
    EXPECT_EQ(r.EngVal.StartBit, 3);
    EXPECT_EQ(std::string(r.EngVal.SignalAcronym), "SPD");
    EXPECT_EQ(std::string(r.EngVal.SignalName), "Speed");
    EXPECT_EQ(std::string(r.EngVal.Unit), "km/h");
    // OK also leaves the choice about the database in the shared store, apart from the flag in the
    // record.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bEngValUseDatabase, 0u);
    // The stored record opens again as it was stored.
    CTrigEnggVal again;
    again.m_nTrigIndex = 3;
    ASSERT_TRUE(again.OnInitDialog());
    EXPECT_EQ(again.NameEdit()->text(), QStringLiteral("Fast"));
    EXPECT_EQ(again.OperatorList()->currentText(), QStringLiteral(">="));
    // "64" was typed, but the value passes through the float of the record and comes back with six
    // decimals.
    EXPECT_EQ(again.SingleValueEdit()->text(), QStringLiteral("64.000000"));
    EXPECT_EQ(again.FrameIdEdit()->text(), QStringLiteral("1A0"));
    EXPECT_EQ(again.AcronymEdit()->text(), QStringLiteral("SPD"));
    const std::pair<QLineEdit *, const char *> shown[] = {
        {again.ResolutionEdit(), "0.500000"}, {again.OffsetEdit(), "2.000000"},   {again.SigLowEdit(), "4.000000"},
        {again.SigHighEdit(), "100.000000"},  {again.RangeLowEdit(), "11.000000"}, {again.RangeHighEdit(), "13.000000"},
        {again.StartByteEdit(), "6"},         {again.StartBitEdit(), "3"},         {again.LengthEdit(), "8"},
        {again.SignalNameEdit(), "Speed"},    {again.UnitEdit(), "km/h"}};
    for (const auto &[edit, text] : shown)
        EXPECT_EQ(edit->text(), QString::fromLatin1(text)) << edit->objectName().toStdString();
    EXPECT_EQ(again.DataFormatList()->currentText(), QStringLiteral("Motorola (backward)"));
    EXPECT_EQ(again.DataTypeList()->currentText(), QStringLiteral("UNM"));
}

TEST_F(TrigEnggValTest, AsciiTextUpToEightCharacters)
{
    CTrigEnggVal dlg;
    TypedTrigger(dlg);
    Choose(dlg.DataTypeList(), QStringLiteral("ASC"));
    Set(dlg.LengthEdit(), "64");
    // Ten characters are typed into a signal of 64 bits, which takes eight, so the last two are
    // already gone before OK.
    Set(dlg.SingleValueEdit(), "ABCDEFGHIJ");
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("ABCDEFGH"));
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(std::string(Rec(0).EngVal.AsciiData), "ABCDEFGH");
    // Codes of the data types seen in these tests are 2 for ASC, 3 for SNM and 8 for UNM, and the
    // filter exchange uses the same ones.
    EXPECT_EQ(Rec(0).EngVal.DataType, 2);
    CTrigEnggVal again;
    ASSERT_TRUE(again.OnInitDialog());
    EXPECT_EQ(again.SingleValueEdit()->text(), QStringLiteral("ABCDEFGH"));
}

TEST_F(TrigEnggValTest, FilterModeFillsTheExchangeAndNoEmbeddedIdentifier)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bEngValForFilter = 1;
    // In filter mode the box starts from the flag in the store, and the frame and signal to select
    // come from the exchange.
    store->m_bEngValUseDatabase = 1;
    std::strcpy(store->m_EngValSignal.uchSigAcr, "TMN");
    store->m_EngValSignal.ulFrameId = 0x2B0;
    CTrigEnggVal dlg;
    dlg.m_nFilterNumber = 1;
    dlg.m_nFilterChannelPos = 0; // CH01
    ASSERT_TRUE(dlg.OnInitDialog());
    ASSERT_TRUE(dlg.UseDatabaseBox()->isChecked());
    Choose(dlg.FrameList(), QStringLiteral("2B0 - EMB"));
    EXPECT_EQ(dlg.EmbeddedIdList()->currentText(), QStringLiteral("1")); // the first: the exchange holds none
    EXPECT_EQ(dlg.SignalList()->currentText(), QStringLiteral("TMN"));
    Choose(dlg.OperatorList(), QStringLiteral("<"));
    // The value lies between two steps of the resolution 1 and is still accepted and stored as
    // typed.
    dlg.SingleValueEdit()->setText(QStringLiteral("-20.5"));
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    const EngValFilterExchange &x = store->m_EngValSignal;
    EXPECT_EQ(std::string(x.uchFilterName), "EngVal Filter 2");
    EXPECT_EQ(x.ulFrameId, 0x2B0u);
    EXPECT_EQ(std::string(x.uchProtocol), "CAN - STD");
    // CAN - STD is 0 in the exchange, where the trigger record has 1.
    EXPECT_EQ(x.uchProtoId, 0);
    EXPECT_EQ(x.bFiltOnSingleVal, 0u);
    EXPECT_EQ(x.bUseDatabase, 1u);
    EXPECT_FLOAT_EQ(x.fResolution, 1.0f);
    EXPECT_FLOAT_EQ(x.fOffset, 0.0f);
    // Nothing was typed for the scaling and the limits; they come from the database signal and
    // match 8 signed bits at resolution 1.
    EXPECT_FLOAT_EQ(x.fSigLowLmt, -128.0f);
    EXPECT_FLOAT_EQ(x.fSigUppLmt, 127.0f);
    EXPECT_FLOAT_EQ(x.fSigValue, -20.5f);
    EXPECT_EQ(x.uchChnlId, 1);
    EXPECT_EQ(x.uchDataFmt, 2); // the database's byte order
    EXPECT_EQ(x.uchDataType, 3);
    EXPECT_EQ(std::string(x.uchDataTypeString), "SNM");
    EXPECT_EQ(x.uchOperator, 2);
    EXPECT_EQ(std::string(x.uchOperatorString), "<");
    EXPECT_EQ(std::string(x.uchSigAcr), "TMN");
    EXPECT_EQ(std::string(x.uchSigName), "Cold");
    EXPECT_EQ(x.uchSigLen, 8);
    EXPECT_EQ(x.uchStrtByte, 2);
    EXPECT_EQ(x.uchStrtBit, 0);
    EXPECT_EQ(store->m_bEngValFilterEditing, 0u);
    // Both modes share the dialog and its OK, so the trigger records are searched to show that the
    // filter path stayed away from them.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Rec(i).TriggerType, 0) << "no trigger record written";
}

TEST_F(TrigEnggValTest, TheEngineeringValueKindOfTheTriggerListOpensThisDialog)
{
    // The dialog must be registered before the trigger list can open it by its kind.
    RegisterTrigEnggValDialog();
    bool opened = false;
    // Queued before the call below, because that call blocks in the dialog's own event loop. The
    // timer fires inside that loop, notes which dialog is open and closes it so that the call can
    // return.
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<CTrigEnggVal *>(QApplication::activeModalWidget());
        opened = dlg != nullptr;
        if (dlg)
            dlg->reject();
    });
    // The 1 is the kind of trigger, the same number that OK stores as TriggerType.
    EXPECT_EQ(OpenTriggerEditor(1, 0, nullptr), QDialog::Rejected);
    EXPECT_TRUE(opened);
}

} // namespace
