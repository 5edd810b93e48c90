// The engineering value dialog's signal lookup from the channel's database: frames, embedded identifiers,
// signals, proposed values, interpretations and the stored signal shown again.
#include "TrigEnggValSupport.h"

#include "automation/EngValSignalLookup.h"
#include "database/SlotByteOrder.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QLabel>

using namespace engval_test;

namespace {

// Inherits a database bound to channels 1 and 8, with channels 1, 2 and 8 enabled and the first
// ten trigger records cleared before each test.
class TrigEnggValLookupTest : public TrigEnggValFixture {};

TEST_F(TrigEnggValLookupTest, AFrameListsItsSignalsWithoutTheBitMappedOne)
{
    CTrigEnggVal dlg;
    // Frame 0 and an empty acronym match no row, so the dialog falls back to the first frame and
    // its first signal. DbTrigger sets the database flag, which is why the box is already checked.
    DbTrigger(0, 0, "", 0, 8, 0.0f); // a new trigger: no stored frame
    ASSERT_TRUE(dlg.OnInitDialog());
    ASSERT_TRUE(dlg.UseDatabaseBox()->isChecked());
    EXPECT_EQ(Items(dlg.FrameList()), (QStringList{"1A0 - ENG", "2B0 - EMB", "3C0 - XFR", "4D0 - NIL", "5E0 - SW"}));
    EXPECT_EQ(dlg.FrameList()->currentText(), QStringLiteral("1A0 - ENG"));
    // The map of 1A0 places three signals. BIT at byte 1 has data type 5, the bit-mapped one, and
    // is left out.
    EXPECT_EQ(Items(dlg.SignalList()), (QStringList{"SPD", "GEAR"}));
    // ENG has an EmbeddedIDFlag of 0, so there is no embedded identifier to choose.
    EXPECT_FALSE(dlg.EmbeddedIdList()->isEnabled());
    // The first signal's description, from its scaled-type and unit rows.
    EXPECT_EQ(dlg.SignalList()->currentText(), QStringLiteral("SPD"));
    EXPECT_EQ(dlg.SignalNameEdit()->text(), QStringLiteral("Speed"));
    EXPECT_EQ(dlg.ResolutionEdit()->text(), QStringLiteral("0.500000"));
    EXPECT_EQ(dlg.OffsetEdit()->text(), QStringLiteral("10.000000"));
    // The upper limit agrees with the scaling of a full 8-bit value: 255 x 0.5 + 10 = 137.5.
    EXPECT_EQ(dlg.SigHighEdit()->text(), QStringLiteral("137.500000"));
    EXPECT_EQ(dlg.LengthEdit()->text(), QStringLiteral("8"));
    EXPECT_EQ(dlg.UnitEdit()->text(), QStringLiteral("km/h"));
    EXPECT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("UNM"));
    // A new UNM trigger proposes resolution x 128 + offset.
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("74.000000"));
    // The description is the database's: not editable.
    EXPECT_FALSE(dlg.ResolutionEdit()->isEnabled());
    EXPECT_FALSE(dlg.DataTypeList()->isEnabled());
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for both
    // widgets here, because the test does not show the dialog.
    EXPECT_TRUE(dlg.FrameIdEdit()->isHidden());
    EXPECT_FALSE(dlg.FrameList()->isHidden());
}

// TMP and TMN differ in the sign of their default, 3 and -5, while length, resolution and offset
// are the same. The proposals 128 and -128 therefore differ by that sign alone.
TEST_F(TrigEnggValLookupTest, SignedSignalsProposeByTheSignOfTheirDefault)
{
    TriggerRecord &r = DbTrigger(0, 0x2B0, "", 0, 3, 0.0f);
    // DbTrigger does not set the embedded identifier. It is written through the returned
    // reference, before the dialog reads the record.
    r.EngVal.EmbeddedId = 1;
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(Items(dlg.EmbeddedIdList()), (QStringList{"1", "2"}));
    EXPECT_TRUE(dlg.EmbeddedIdList()->isEnabled());
    EXPECT_EQ(Items(dlg.SignalList()), (QStringList{"TMP", "TMN"}));
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("128.000000"));
    // Choose also emits activated(), which setCurrentIndex() does not do by itself, so the dialog
    // reacts as it does to a user's choice.
    Choose(dlg.SignalList(), QStringLiteral("TMN"));
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("-128.000000"));
    EXPECT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("SNM"));
}

// Goes from the stored identifier to its signals and back out again: identifier 2 leads to map 3
// with FLT, TXT and NUM, identifier 1 to map 2 with TMP and TMN.
TEST_F(TrigEnggValLookupTest, TheEmbeddedListSelectsTheStoredIdentifierAndLoadsItsSignals)
{
    TriggerRecord &r = DbTrigger(0, 0x2B0, "TXT", 5, 2, 0.0f);
    r.EngVal.EmbeddedId = 2;
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.EmbeddedIdList()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(Items(dlg.SignalList()), (QStringList{"FLT", "TXT", "NUM"}));
    EXPECT_EQ(dlg.SignalList()->currentText(), QStringLiteral("TXT"));
    EXPECT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("ASC"));
    Choose(dlg.SignalList(), QStringLiteral("FLT"));
    // FLT has no scaled-type row. Its unit comes from TypeSFP, where UnitId 2 leads to "V".
    EXPECT_EQ(dlg.UnitEdit()->text(), QStringLiteral("V"));
    EXPECT_EQ(dlg.LengthEdit()->text(), QStringLiteral("32"));
    Choose(dlg.EmbeddedIdList(), QStringLiteral("1"));
    EXPECT_EQ(Items(dlg.SignalList()), (QStringList{"TMP", "TMN"}));
    // OK stores the chosen embedded identifier.
    dlg.OnOK();
    // r refers to the global record that the dialog writes on OK, so the checks below read the
    // stored result. It held identifier 2 and TXT before.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(r.EngVal.EmbeddedIdUsed, 1u);
    EXPECT_EQ(r.EngVal.EmbeddedId, 1u);
    // The first signal of the newly chosen identifier is stored. The comparison goes through
    // std::string because == on character arrays would compare addresses.
    EXPECT_EQ(std::string(r.EngVal.SignalAcronym), "TMP");
}

// GEAR has eight interpretation rows and six are offered. 2.9 is cut to 2, not rounded to 3.
// 4294967296 and -2147483649 lie outside the 32-bit field and drop out. 4294967295 has the same 32
// bits as -1, so -1 appears twice with different names.
TEST_F(TrigEnggValLookupTest, InterpretationsAreListedByTheirWholeValueAndTheStoredOneIsSelected)
{
    DbTrigger(0, 0x1A0, "GEAR", 2, 6, 1.0f);
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.SignalList()->currentText(), QStringLiteral("GEAR"));
    // A value of 2^32 or more (or below -2^31) names no value of the 32-bit field and is not offered; 4294967295
    // is the field of all ones, shown as the list shows every value.
    EXPECT_EQ(Items(dlg.InterpretationList()),
              (QStringList{"0 - A", "10 - B", "1 - C", "2 - D", "-1 - Off", "-1 - All"}));
    EXPECT_FALSE(dlg.InterpretationList()->isHidden());
    EXPECT_TRUE(dlg.UnitEdit()->isHidden());
    EXPECT_EQ(dlg.UnitLabel()->text(), QStringLiteral("Interpretations"));
    // The search for "1" starts at the second item.
    EXPECT_EQ(dlg.InterpretationList()->currentText(), QStringLiteral("10 - B"));
    // The value follows the selected item, not the record: 1 was stored, but "10 - B" at index 1
    // is met before "1 - C" at index 2.
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("10"));
    // Choosing this item leaves the value empty, where "2 - D" below fills in its number.
    Choose(dlg.InterpretationList(), QStringLiteral("-1 - Off"));
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QString());
    Choose(dlg.InterpretationList(), QStringLiteral("2 - D"));
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("2"));
    // Back to a signal without interpretations: the unit again.
    Choose(dlg.SignalList(), QStringLiteral("SPD"));
    EXPECT_TRUE(dlg.InterpretationList()->isHidden());
    EXPECT_FALSE(dlg.UnitEdit()->isHidden());
    EXPECT_EQ(dlg.UnitLabel()->text(), QStringLiteral("Unit Description"));
}

// SWT lists "1 - On", "0 - Off" and "1 - Active". A stored 1 matches both the first and the last,
// and the search from index 1 reaches "1 - Active" at index 2 first.
TEST_F(TrigEnggValLookupTest, TheStoredValueIsLookedForFromTheSecondInterpretationOn)
{
    DbTrigger(0, 0x5E0, "SWT", 3, 9, 1.0f);
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.SignalList()->currentText(), QStringLiteral("SWT"));
    EXPECT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("BLN"));
    EXPECT_EQ(dlg.LengthEdit()->text(), QStringLiteral("1"));
    EXPECT_EQ(dlg.InterpretationList()->currentText(), QStringLiteral("1 - Active"));
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("1"));
}

// No label of GEAR starts with 7, so the search finds nothing and index 0 is selected. The value
// shown becomes that item's 0, and the stored 7 is not displayed.
TEST_F(TrigEnggValLookupTest, AStoredValueNoInterpretationNamesSelectsTheFirst)
{
    DbTrigger(0, 0x1A0, "GEAR", 2, 6, 7.0f);
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.InterpretationList()->currentText(), QStringLiteral("0 - A"));
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("0"));
}

TEST_F(TrigEnggValLookupTest, TheStoredSignalShowsTheStoredValueAndAnXInTheFrameTextKeepsTheValue)
{
    // 80.5 differs from the 74 that would be proposed for SPD, so the checks can tell a stored
    // value from a proposal.
    DbTrigger(0, 0x1A0, "SPD", 0, 8, 80.5f);
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("80.500000"));
    Choose(dlg.SignalList(), QStringLiteral("GEAR")); // another place: its own value
    Choose(dlg.SignalList(), QStringLiteral("SPD"));
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("80.500000"));
    // The same signal in another frame: the proposal.
    Choose(dlg.FrameList(), QStringLiteral("4D0 - NIL"));
    // 4D0 has no signals and empties the value. Coming back to 1A0 selects SPD again and brings
    // back the stored value.
    Choose(dlg.FrameList(), QStringLiteral("1A0 - ENG"));
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("80.500000"));
    // 99 is neither the stored 80.5 nor the proposed 74, so finding it after the change of frame
    // proves that the text was left alone. 3C0 uses the same parameter map as 1A0, and SPD is
    // again its first signal.
    dlg.SingleValueEdit()->setText(QStringLiteral("99"));
    Choose(dlg.FrameList(), QStringLiteral("3C0 - XFR"));
    EXPECT_EQ(dlg.SignalList()->currentText(), QStringLiteral("SPD"));
    EXPECT_EQ(dlg.SingleValueEdit()->text(), QStringLiteral("99"));
}

// The frame NIL names parameter map 9, for which ParameterMapDetails has no rows. Channels 1 and 8
// are bound to the same file, so both must show the same empty description.
TEST_F(TrigEnggValLookupTest, AFrameWithoutSignalsEmptiesTheDescriptionOnEveryChannelWithADatabase)
{
    for (int channel : {1, 8}) {
        SCOPED_TRACE(channel);
        TriggerRecord &r = DbTrigger(0, 0x1A0, "SPD", 0, 8, 1.0f);
        // DbTrigger stores channel 1. The loop's channel replaces it before the dialog opens.
        r.EngVal.ChannelId = uint8_t(channel);
        CTrigEnggVal dlg;
        ASSERT_TRUE(dlg.OnInitDialog());
        ASSERT_EQ(dlg.ChannelList()->currentText(), g_astrChannelNames[channel - 1]);
        ASSERT_TRUE(dlg.UseDatabaseBox()->isChecked());
        Choose(dlg.FrameList(), QStringLiteral("4D0 - NIL"));
        EXPECT_EQ(dlg.SignalList()->count(), 0);
        EXPECT_FALSE(dlg.SignalList()->isEnabled());
        EXPECT_FALSE(dlg.SingleValueEdit()->isEnabled());
        EXPECT_EQ(dlg.SingleValueEdit()->text(), QString());
        // The casts give the braced list one element type. Without them the numeric edits' own
        // pointer type would conflict with the plain QLineEdit pointers and the list could not be
        // deduced.
        for (QLineEdit *e : {(QLineEdit *)dlg.ResolutionEdit(), (QLineEdit *)dlg.LengthEdit(),
                             (QLineEdit *)dlg.StartByteEdit(), dlg.SignalNameEdit(), dlg.UnitEdit()})
            EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    }
}

// The fixture gives slot 0 the byte order 2 and slot 7 the order 3, shown as "Intel" and "Motorola
// (backward)". While the database is used the list is locked, since the order belongs to the
// database.
TEST_F(TrigEnggValLookupTest, TheDataFormatFollowsTheDatabaseByteOrderOfTheChannel)
{
    DbTrigger(0, 0x1A0, "SPD", 0, 8, 1.0f);
    {
        CTrigEnggVal dlg;
        ASSERT_TRUE(dlg.OnInitDialog());
        EXPECT_EQ(dlg.DataFormatList()->currentText(), QStringLiteral("Intel"));
        EXPECT_FALSE(dlg.DataFormatList()->isEnabled());
        Choose(dlg.ChannelList(), QStringLiteral("CH08"));
        EXPECT_EQ(dlg.DataFormatList()->currentText(), QStringLiteral("Motorola (backward)"));
        // Typed by hand: CAN lets the user choose.
        SetChecked(dlg.UseDatabaseBox(), false);
        EXPECT_TRUE(dlg.DataFormatList()->isEnabled());
        // J1939 takes the choice away again: the format returns to Intel and the list is locked,
        // although the signal is typed by hand.
        Choose(dlg.ProtocolList(), QStringLiteral("J1939"));
        EXPECT_EQ(dlg.DataFormatList()->currentText(), QStringLiteral("Intel"));
        EXPECT_FALSE(dlg.DataFormatList()->isEnabled());
    }
    {
        // A LIN 1.x channel without a database fixes the format as J1939 does.
        TheApp().m_astrCardTypeName[1] = QStringLiteral("VX-LIN-08");
        // A second dialog is made after the card type of channel 2 has changed. The fixture
        // enables that channel but binds no database to it.
        CTrigEnggVal dlg;
        ASSERT_TRUE(dlg.OnInitDialog());
        Choose(dlg.ChannelList(), QStringLiteral("CH02"));
        EXPECT_EQ(dlg.ProtocolList()->currentText(), QStringLiteral("LIN_1x"));
        EXPECT_EQ(dlg.DataFormatList()->currentIndex(), 1);
        EXPECT_FALSE(dlg.DataFormatList()->isEnabled());
    }
}

// The arguments are data type, length in bits, resolution, offset and default value. Types 8 and 3
// are UNM and SNM in the fixture. For 8 bits the raw proposal is 128, so the first case gives 128
// x 0.5 + 10 = 74.
TEST(EngValSignalLookup, ProposedValues)
{
    EXPECT_FLOAT_EQ(EngValSignalLookup::ProposedValue(8, 8, 0.5f, 10.0f, 0.0), 74.0f);
    EXPECT_FLOAT_EQ(EngValSignalLookup::ProposedValue(3, 8, 1.0f, 0.0f, 0.0), 128.0f);
    // A default of -0.5 shows that the sign is taken from the fractional value. Cut to an integer
    // it would be 0 and the sign would be lost.
    EXPECT_FLOAT_EQ(EngValSignalLookup::ProposedValue(3, 8, 1.0f, 0.0f, -0.5), -128.0f);
    EXPECT_FLOAT_EQ(EngValSignalLookup::ProposedValue(8, 8, 1.0f, 0.0f, -0.5), 128.0f); // unsigned: no sign
}

// A database whose signal table is missing: the frames are listed, the signals cannot be read.
class TrigEnggValBrokenDatabaseTest : public TrigEnggValFixture {
protected:
    // SetUp calls this, not the constructor, so the override is in effect when the database is
    // built. Naming the table here leaves out both the table and its rows.
    QStringList Without() const override { return {QStringLiteral("Parameters")}; }
};

// The frames come from CommandId, which is still there, so all five are listed. Only the step from
// a frame to its signals fails, and it must leave an empty list, a message and a dialog that can
// still store a trigger.
TEST_F(TrigEnggValBrokenDatabaseTest, AnUnreadableRecordSetIsReportedWithTheDatabaseAndTheDialogStaysUsable)
{
    DbTrigger(0, 0x1A0, "SPD", 0, 8, 1.0f);
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    // At least one message, not exactly one: how many reads fail on the way is left open. The
    // first must name both the file and the channel.
    ASSERT_GE(testing_support::Messages().Count(), 1);
    const QString text = testing_support::Messages().Texts().first();
    EXPECT_TRUE(text.contains(m_path)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CH01"))) << text.toStdString();
    EXPECT_EQ(Items(dlg.FrameList()).size(), 5);
    EXPECT_EQ(dlg.SignalList()->count(), 0);
    EXPECT_TRUE(dlg.Signals().empty());
    // Still usable: typed by hand, OK stores the trigger.
    SetChecked(dlg.UseDatabaseBox(), false);
    // Unchecking the box carries the frame over to the typed field, so it need not be entered
    // again.
    EXPECT_EQ(dlg.FrameIdEdit()->text(), QStringLiteral("1A0"));
    dlg.AcronymEdit()->setText(QStringLiteral("SPD"));
    // The first element fixes the pair type as QLineEdit pointer and C string, and the other
    // braces convert to it. Inside the loop text is that C string and hides the message text
    // above.
    for (auto [edit, text] : {std::pair{(QLineEdit *)dlg.ResolutionEdit(), "1"},
                              {dlg.OffsetEdit(), "0"},
                              {dlg.SigLowEdit(), "0"},
                              {dlg.SigHighEdit(), "100"},
                              {dlg.StartByteEdit(), "0"},
                              {dlg.StartBitEdit(), "0"},
                              {dlg.LengthEdit(), "8"},
                              {dlg.SingleValueEdit(), "5"}})
        edit->setText(QString::fromLatin1(text));
    Choose(dlg.DataTypeList(), QStringLiteral("UNM"));
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Rec(0).EngVal.FrameId, 0x1A0u);
    // The record was stored with 1, so 5 shows that OK wrote the typed value.
    EXPECT_FLOAT_EQ(Rec(0).EngVal.TriggerSingleValue, 5.0f);
}

// A database made by the DBC import: the trigger's description comes from it.
TEST_F(TrigEnggValLookupTest, ATriggerOnAnImportedSignalTakesItsPlaceScalingAndByteOrder)
{
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    const QString target = m_dir.filePath(QStringLiteral("motohawk.mdb"));
    QString error;
    ASSERT_EQ(RunHeadlessImport(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/others/motohawk.dbc"), target, &error), 1)
        << error.toStdString();
    CDbMgr *db = CDbMgr::GetInstance();
    // The same slot name now leads to the imported file and replaces the fixture's database for
    // channel 1. Channel 8 keeps the old one.
    CDataSourceRegistry::Instance().Register(db->m_astrDsnNames[0], target); // channel 1
    db->m_astrDbFileNames[0] = target;
    CTavorlinApp &app = TheApp();
    // Set to 2 first, so that the 1 expected below can only come from ReadSlotByteOrder.
    app.m_anDbByteOrder[0] = 2;
    ReadSlotByteOrder(0); // the import wrote the byte order of the file's first signal
    ASSERT_EQ(app.m_anDbByteOrder[0], 1u);
    // Where the import placed the signal, read from its rows.
    CParametersGen params;
    params.m_strDSN = db->m_astrDsnNames[0];
    params.m_strFilter = QStringLiteral("[ParameterAcronym] = ?");
    params.m_filterParams = {QStringLiteral("Temperature")};
    params.Open();
    // An empty result must stop the test here, because the next query is built from this row's
    // m_ParamId.
    ASSERT_FALSE(params.IsEOF());
    CParamMapDetGen place;
    place.m_strDSN = db->m_astrDsnNames[0];
    place.m_strFilter = QStringLiteral("[ParamId] = ?");
    place.m_filterParams = {params.m_ParamId};
    place.Open();
    ASSERT_FALSE(place.IsEOF());
    // Kept as text before the record sets are closed, since the dialog shows text. Reading the
    // place from the rows avoids fixing in the test where the import puts the signal.
    const QString startByte = QString::number(place.m_StartByte);
    const QString startBit = QString::number(place.m_StartBit);
    params.Close();
    place.Close();

    // Only the database flag is set. With no stored channel, frame or signal the dialog opens on
    // the first of each, which is Temperature.
    Rec(0) = TriggerRecord();
    Rec(0).EngVal.EngValTrigger_DatabaseUsed = 1;
    CTrigEnggVal dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(Items(dlg.FrameList()), QStringList{QStringLiteral("1F0 - ExampleMessage_1F0")});
    EXPECT_EQ(Items(dlg.SignalList()),
              (QStringList{QStringLiteral("Temperature"), QStringLiteral("AverageRadius"), QStringLiteral("Enable")}));
    EXPECT_EQ(dlg.SignalList()->currentText(), QStringLiteral("Temperature"));
    EXPECT_EQ(dlg.StartByteEdit()->text(), startByte);
    EXPECT_EQ(dlg.StartBitEdit()->text(), startBit);
    EXPECT_EQ(dlg.LengthEdit()->text(), QStringLiteral("12"));
    EXPECT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("SNM"));
    EXPECT_EQ(dlg.ResolutionEdit()->text(), QStringLiteral("0.010000"));
    EXPECT_EQ(dlg.OffsetEdit()->text(), QStringLiteral("250.000000"));
    EXPECT_EQ(dlg.UnitEdit()->text(), QStringLiteral("degK"));
    EXPECT_EQ(dlg.DataFormatList()->currentText(), QStringLiteral("DU-Vavezar / Motorola (forward)"));
    // 260 is the raw value 1000: 1000 x 0.01 + 250. A signed 12-bit field reaches from -2048 to
    // 2047, so it can hold it.
    dlg.SingleValueEdit()->setText(QStringLiteral("260"));
    dlg.OnOK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // The same description is checked again in the record, now as numbers: data type 3 is the
    // "SNM" shown above, and format 1 is the byte order read from the import.
    const EngValCondition &c = Rec(0).EngVal;
    EXPECT_EQ(c.FrameId, 0x1F0u);
    EXPECT_EQ(QString::number(c.StartByte), startByte);
    EXPECT_EQ(QString::number(c.StartBit), startBit);
    EXPECT_EQ(c.Length, 12);
    EXPECT_EQ(c.DataType, 3);
    EXPECT_FLOAT_EQ(c.Resolution, 0.01f);
    EXPECT_FLOAT_EQ(c.Offset, 250.0f);
    EXPECT_EQ(c.DataFormat, 1);
    EXPECT_EQ(std::string(c.SignalAcronym), "Temperature");
}

} // namespace

// A stored protocol the channel does not offer opens on the channel's first one; a stored channel that is not
// in the list opens on the first channel with its own protocols. The identifier is shown in the protocol shown.
TEST_F(TrigEnggValLookupTest, AStoredProtocolOrChannelNotOfferedOpensOnTheFirstAndShowsTheIdentifierInIt)
{
    // Protocol 7 is not among the three offered, so the first case falls back to CAN - STD with
    // three digits. Channel 5 is not enabled, so the second opens on CH01, but its protocol 2 is
    // offered there and stays: CAN - EXT with eight digits.
    const struct {
        int channelId, protocolId;
        const char *channel, *protocol, *frameId;
    } cases[] = {{1, 7, "CH01", "CAN - STD", "1A0"}, {5, 2, "CH01", "CAN - EXT", "000001A0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.protocolId);
        TriggerRecord &r = Rec(0);
        // Clears what the previous case left. The database flag stays off, so the identifier
        // appears in the typed field and not in the frame list.
        r = TriggerRecord();
        std::strcpy(r.TriggerName, "Stored");
        r.TriggerType = 1;
        r.EngVal.ChannelId = uint8_t(c.channelId);
        r.EngVal.ProtocolId = uint8_t(c.protocolId);
        r.EngVal.FrameId = 0x1A0;
        CTrigEnggVal dlg;
        ASSERT_TRUE(dlg.OnInitDialog());
        EXPECT_EQ(Items(dlg.ProtocolList()), (QStringList{"CAN - STD", "CAN - EXT", "J1939"}));
        EXPECT_EQ(dlg.ChannelList()->currentText(), QLatin1String(c.channel));
        EXPECT_EQ(dlg.ProtocolList()->currentText(), QLatin1String(c.protocol));
        EXPECT_EQ(dlg.FrameIdEdit()->text(), QLatin1String(c.frameId));
    }
}
