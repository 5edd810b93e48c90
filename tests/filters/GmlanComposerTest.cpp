// The GMLAN frame-identifier composer: the split of a given identifier into the user's layout, the composition,
// the digit counts, the base switch, OK's range check and result, and database mode on a HeaderDetails fixture.
#include "../harness/TestMain.h"
#include "ComposerFixture.h"
#include "ParamCases.h"
#include "app/TavorlinApp.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/OzmGlobalsMgr.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace composer_test;

namespace {

// The store is a singleton, so a layout or flag set by one test is still there for the next. Tests
// therefore set the layout before they open a composer, which also takes its result back through
// m_strComposedId.
COzmGlobalsMgr *Store()
{
    return COzmGlobalsMgr::GetInstance();
}

// Hands over the identifier and its base before OnInitDialog(), which splits the one by the other.
// No modal loop is started, so the test can work the controls directly and call accept() or
// reject() itself.
void Open(AdvancedConfigGMLAN &dlg, const QString &id, uint32_t hex)
{
    dlg.strFrameId = id;
    dlg.bHex = hex;
    dlg.OnInitDialog();
}

QStringList Entries(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Priority (29, 3), a 13-bit parameter (26, 13), an 8-bit source (8, 8).
IdFieldLayout ThreeFields()
{
    // The start bit counts from 1 and names the field's highest bit, so the shifts are 29 - 3 =
    // 26, 26 - 13 = 13 and 8 - 8 = 0. Bits 8 to 12 and 29 to 31 belong to no field and disappear
    // when an identifier is composed.
    return Layout({{29, 3, "Prio"}, {26, 13, "Param"}, {8, 8, "Src"}});
}

TEST(GmlanComposer, FieldAtStartBitEightLengthThreeContributesA0)
{
    // Start bit 8 with length 3 gives a shift of 5, and 5 << 5 is 0xA0, or 160. Hexadecimal is
    // padded to eight digits, decimal is not padded.
    struct Case {
        bool asList; // the field first (a list) or second (a value box)
        uint32_t hex;
        const char *expected;
    };
    for (const Case c :
         {Case{true, 1, "000000A0"}, Case{true, 0, "160"}, Case{false, 1, "000000A0"}, Case{false, 0, "160"}}) {
        SCOPED_TRACE(testing::Message() << "list " << c.asList << " hex " << c.hex);
        // The first field of a layout is a list and the following ones are value boxes. To test
        // the field as a box, a priority field goes in front of it and stays 0.
        Store()->m_GmlanIdLayout = c.asList ? Layout({{8, 3, "F"}}) : Layout({{29, 3, "Prio"}, {8, 3, "F"}});
        AdvancedConfigGMLAN dlg;
        Open(dlg, QStringLiteral("0"), c.hex);
        if (c.asList)
            Pick(dlg.m_cboField1, 5);
        else
            dlg.m_aedtValue[1]->setText(QStringLiteral("5"));
        EXPECT_EQ(dlg.m_edtComputedId->text(), QString::fromLatin1(c.expected));
    }
}

// Identifiers with bit 31 set are shown unsigned in both bases.
TEST(GmlanComposer, AnIdentifierWithTheTopBitShowsUnsigned)
{
    for (const uint32_t hex : {0u, 1u}) {
        SCOPED_TRACE(testing::Message() << "hex " << hex);
        Store()->m_GmlanIdLayout = Layout({{32, 8, "Top"}, {24, 8, "Next"}});
        AdvancedConfigGMLAN dlg;
        Open(dlg, QStringLiteral("0"), hex);
        // The first field is 8 bits wide and its list starts at 0, so the index 0xA5 is also the
        // value. A5 << 24 plus 3C << 16 is 2772172800, above the largest signed 32-bit number; a
        // signed conversion would show it as negative.
        Pick(dlg.m_cboField1, 0xA5);
        dlg.m_aedtValue[1]->setText(hex != 0 ? QStringLiteral("3C") : QStringLiteral("60"));
        EXPECT_EQ(dlg.m_edtComputedId->text(), hex != 0 ? QStringLiteral("A53C0000") : QStringLiteral("2772172800"));
    }
}

// The list runs from 0 to the field's highest value: 8 entries for 3 bits, 16 for 4. A base switch
// rewrites the entries in place of the old ones, so entry 15 changes from "15" to "F".
TEST(GmlanComposer, FirstFieldListsEveryValueInTheBase)
{
    Store()->m_GmlanIdLayout = Layout({{29, 3, "Prio"}});
    AdvancedConfigGMLAN three;
    Open(three, QStringLiteral("0"), 1);
    EXPECT_EQ(Entries(three.m_cboField1), QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));

    Store()->m_GmlanIdLayout = Layout({{29, 4, "Prio"}});
    AdvancedConfigGMLAN hex;
    Open(hex, QStringLiteral("0"), 1);
    EXPECT_EQ(Entries(hex.m_cboField1),
              QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"}));
    AdvancedConfigGMLAN dec;
    Open(dec, QStringLiteral("0"), 0);
    EXPECT_EQ(dec.m_cboField1->count(), 16);
    EXPECT_EQ(dec.m_cboField1->itemText(15), QStringLiteral("15"));
    dec.m_rdoHex->click();
    EXPECT_EQ(dec.m_cboField1->itemText(15), QStringLiteral("F"));
}

TEST(GmlanComposer, DigitCountsLimitAndPadTheValueBoxes)
{
    struct Case {
        uint32_t length;
        uint32_t hexDigits;
        uint32_t decDigits;
    };
    // The digit count is the length of the field's largest value in the given base: 13 bits reach
    // 8191 or 1FFF, 8 bits 255 or FF, 16 bits 65535 or FFFF.
    for (const Case c : {Case{13, 4, 4}, Case{8, 2, 3}, Case{16, 4, 5}}) {
        SCOPED_TRACE(c.length);
        // Using the length as the start bit puts the field at bit 0, whatever its width.
        Store()->m_GmlanIdLayout = Layout({{29, 3, "Prio"}, {c.length, c.length, "F"}});
        for (uint32_t hex : {1u, 0u}) {
            AdvancedConfigGMLAN dlg;
            Open(dlg, QStringLiteral("0"), hex);
            const uint32_t digits = hex != 0 ? c.hexDigits : c.decDigits;
            EXPECT_EQ(dlg.nDigitsField2, digits);
            // The same count serves as the input limit and as the width of the zero padding.
            EXPECT_EQ(dlg.m_aedtValue[1]->maxLength(), int(digits));
            EXPECT_EQ(dlg.m_aedtValue[1]->text(), QString(int(digits), QLatin1Char('0')));
        }
    }
}

TEST(GmlanComposer, SplitShowsTheFieldsAndDropsUncoveredBitsAtOnce)
{
    Store()->m_GmlanIdLayout = ThreeFields();
    AdvancedConfigGMLAN dlg;
    // Priority 5, parameter 0x0ABC, source 0xFF, and the uncovered bits 8 to 12 and 31 set.
    Open(dlg, QStringLiteral("95579FFF"), 1);
    EXPECT_EQ(dlg.m_cboField1->currentText(), QStringLiteral("5"));
    EXPECT_EQ(dlg.m_aedtValue[1]->text(), QStringLiteral("0ABC"));
    EXPECT_EQ(dlg.m_aedtValue[2]->text(), QStringLiteral("FF"));
    // The opening itself composes the identifier anew, without waiting for an edit: 95579FFF loses
    // bit 31 and bits 8 to 12 and becomes 155780FF.
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("155780FF"));
    EXPECT_EQ(dlg.m_alblCaption[1]->text(), QStringLiteral("Param"));
    EXPECT_FALSE(dlg.m_alblCaption[3]->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.m_acboValue[1]->isVisibleTo(&dlg)) << "plain mode shows no value list";
}

TEST(GmlanComposer, TypedValuesComposeInTheShownBase)
{
    Store()->m_GmlanIdLayout = ThreeFields();
    AdvancedConfigGMLAN dlg;
    Open(dlg, QString(), 0); // no number: every field 0
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("0"));
    EXPECT_EQ(dlg.m_aedtValue[1]->text(), QStringLiteral("0000"));
    // The box opens with "000", which already fills its three digits, so typed keys would find no
    // room unless it is emptied first.
    dlg.m_aedtValue[2]->clear();
    Type(dlg.m_aedtValue[2], QStringLiteral("241"));
    Pick(dlg.m_cboField1, 3);
    // The shift of 26 places the picked 3 above the other fields, giving 201326592 + 241 =
    // 201326833.
    EXPECT_EQ(dlg.m_edtComputedId->text(), QString::number((3u << 26) | 241u));
    dlg.m_aedtValue[1]->clear(); // an empty box composes as 0
    EXPECT_EQ(dlg.m_edtComputedId->text(), QString::number((3u << 26) | 241u));
}

TEST(GmlanComposer, ValueAboveTheMaskIsRefusedWithTheRangeInHexAndTheDialogStays)
{
    Store()->m_GmlanIdLayout = ThreeFields();
    Store()->m_strComposedId = QStringLiteral("before");
    AdvancedConfigGMLAN dlg;
    Open(dlg, QStringLiteral("0"), 0);
    // 300 has three digits, as many as the box admits, so the length limit lets it through. The
    // check against the mask at OK is what stops it, and the message gives the limit in
    // hexadecimal even though the dialog is in decimal.
    dlg.m_aedtValue[2]->setText(QStringLiteral("300"));
    dlg.accept();
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("Entered value is out of Range. Valid range is FF(Hex)."));
    EXPECT_EQ(dlg.focusWidget(), dlg.m_aedtValue[2]);
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    // A refused OK must leave the caller's view untouched: neither the shared result nor the
    // dialog's own identifier may change.
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("before"));
    EXPECT_EQ(dlg.strFrameId, QStringLiteral("0"));

    // Two fields out of range: the first in the order of the fields is reported.
    dlg.m_aedtValue[1]->setText(QStringLiteral("8192"));
    dlg.accept();
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("Entered value is out of Range. Valid range is 1FFF(Hex)."));
    EXPECT_EQ(dlg.focusWidget(), dlg.m_aedtValue[1]);

    dlg.m_aedtValue[1]->setText(QStringLiteral("8191"));
    dlg.m_aedtValue[2]->clear(); // empty passes as 0
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Store()->m_strComposedId, QString::number(8191u << 13));
}

// The OK button runs the check and returns the identifier; the Header group with the computed identifier sits in
// the dialog's layout, before the Base group.
TEST(GmlanComposer, TheOkButtonReturnsTheIdentifierAndTheHeaderSitsBeforeTheBase)
{
    Store()->m_GmlanIdLayout = ThreeFields();
    AdvancedConfigGMLAN dlg;
    // This identifier has no bits outside the three fields (5, 1ABC and FF), so the composed text
    // equals the given one until a field changes.
    Open(dlg, QStringLiteral("175780FF"), 1);
    dlg.show();
    composer_test::ExpectHeaderBeforeBase(dlg, dlg.m_edtComputedId, {dlg.m_rdoHex});
    // Without a database the fields are plain boxes: no value or description lists.
    for (int k = 1; k < 3; ++k) {
        EXPECT_FALSE(dlg.m_aedtValue[k]->isHidden()) << k;
        EXPECT_TRUE(dlg.m_acboValue[k]->isHidden()) << k;
        EXPECT_TRUE(dlg.m_acboDescription[k]->isHidden()) << k;
        EXPECT_TRUE(dlg.m_alblDescription[k]->isHidden()) << k;
    }

    dlg.m_aedtValue[2]->setText(QStringLiteral("12"));
    const QString composed = dlg.m_edtComputedId->text();
    EXPECT_NE(composed, QStringLiteral("175780FF"));
    auto *buttons = dlg.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    // Clicks the real button instead of calling accept(), so the connection from the button box to
    // the check is tested as well.
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.strFrameId, composed);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(GmlanComposer, OkAfterASwitchReturnsTheBaseOfTheOpening)
{
    Store()->m_GmlanIdLayout = ThreeFields();
    AdvancedConfigGMLAN fromHex;
    Open(fromHex, QStringLiteral("175780FF"), 1);
    fromHex.m_rdoDec->click();
    EXPECT_EQ(fromHex.m_edtComputedId->text(), QString::number(0x175780FFu));
    fromHex.accept();
    // The result goes back in the base the caller passed in, whatever base is shown at OK. After a
    // switch it is formatted anew in lower case, although the dialog shows capitals; the caller
    // has to cope with either.
    EXPECT_EQ(fromHex.strFrameId, QStringLiteral("175780ff"));
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("175780ff"));

    AdvancedConfigGMLAN fromDec;
    Open(fromDec, QString::number(0x175780FFu), 0);
    fromDec.m_rdoHex->click();
    EXPECT_EQ(fromDec.m_edtComputedId->text(), QStringLiteral("175780FF"));
    fromDec.accept();
    EXPECT_EQ(fromDec.strFrameId, QString::number(0x175780FFu));
    EXPECT_EQ(Store()->m_strComposedId, QString::number(0x175780FFu));
}

TEST(GmlanComposer, TheShownBaseAgainChangesNothing)
{
    Store()->m_GmlanIdLayout = ThreeFields();
    AdvancedConfigGMLAN dlg;
    Open(dlg, QStringLiteral("175780FF"), 1);
    const QStringList before = {dlg.m_edtComputedId->text(), dlg.m_aedtValue[1]->text(), dlg.m_aedtValue[2]->text()};
    // A radio button emits clicked() even when it is already checked, so the handler runs here
    // without a change of base. It must not read and rewrite the boxes as if one had happened.
    dlg.m_rdoHex->click();
    dlg.m_rdoHex->click();
    EXPECT_EQ(QStringList({dlg.m_edtComputedId->text(), dlg.m_aedtValue[1]->text(), dlg.m_aedtValue[2]->text()}),
              before);
    EXPECT_TRUE(dlg.m_rdoHex->isChecked());
    EXPECT_FALSE(dlg.m_rdoDec->isChecked());
}

TEST(GmlanComposer, SwitchedBoxesKeepThePaddingOfTheOpeningAndTakeTheWholeRange)
{
    Store()->m_GmlanIdLayout = Layout({{29, 3, "Prio"}, {8, 8, "Src"}});
    AdvancedConfigGMLAN dec;
    Open(dec, QStringLiteral("255"), 0);
    EXPECT_EQ(dec.m_aedtValue[1]->text(), QStringLiteral("255"));
    dec.m_rdoHex->click();
    // The padding width is fixed at opening. Decimal needs three digits for 8 bits, so the same
    // box shows 0FF in hexadecimal, and not FF.
    EXPECT_EQ(dec.m_aedtValue[1]->text(), QStringLiteral("0FF"));
    dec.m_rdoDec->click();
    EXPECT_EQ(dec.m_aedtValue[1]->text(), QStringLiteral("255"));

    // Opened in hexadecimal (two digits): in decimal the box takes 255 whole.
    AdvancedConfigGMLAN hex;
    Open(hex, QStringLiteral("0"), 1);
    hex.m_rdoDec->click();
    // Emptied so that the input limit alone decides: had it stayed at the two hexadecimal digits
    // of the opening, the last key of 255 would be dropped.
    hex.m_aedtValue[1]->clear();
    Type(hex.m_aedtValue[1], QStringLiteral("255"));
    EXPECT_EQ(hex.m_aedtValue[1]->text(), QStringLiteral("255"));
    EXPECT_EQ(hex.m_edtComputedId->text(), QStringLiteral("255"));
    hex.m_rdoHex->click();
    EXPECT_EQ(hex.m_aedtValue[1]->text(), QStringLiteral("FF"));
}

TEST(GmlanComposer, ASwitchConvertsTheComputedIdWithNoneOrOneField)
{
    // With no field or just the list there is no value box whose change could recompute the
    // identifier, so the switch itself has to convert it. A0 is 5 << 5 and fits the field (8, 3)
    // without loss.
    for (const IdFieldLayout &layout : {Layout({}), Layout({{8, 3, "F"}})}) {
        SCOPED_TRACE(layout.nFieldCount);
        Store()->m_GmlanIdLayout = layout;
        AdvancedConfigGMLAN dlg;
        Open(dlg, QStringLiteral("000000A0"), 1);
        dlg.m_rdoDec->click();
        EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("160"));
        dlg.accept();
        // The accepted result is back in the opening base, lower case and padded to eight digits.
        EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("000000a0"));
    }
    // No field, no switch: the caller's text comes back as it was.
    Store()->m_GmlanIdLayout = Layout({});
    AdvancedConfigGMLAN same;
    Open(same, QStringLiteral("1234abcd"), 1);
    same.accept();
    EXPECT_EQ(same.strFrameId, QStringLiteral("1234abcd"));
}

// One row of the table below. "first" decides whether the bad field becomes the list or a value
// box, since the two are hidden in different ways.
struct BadField : testing_support::NamedCase {
    LayoutField field;
    bool first;
};

class GmlanBadLayout : public ::testing::TestWithParam<BadField> {};

TEST_P(GmlanBadLayout, AFieldOutsideThirtyTwoBitsTakesNoPartAndStaysHidden)
{
    const BadField &c = GetParam();
    // The bad field, and a good 8-bit field at bits 0 to 7 that composes alone.
    Store()->m_GmlanIdLayout =
        c.first ? Layout({c.field, {8, 8, "Src"}}) : Layout({{29, 3, "Prio"}, c.field, {8, 8, "Src"}});
    const int bad = c.first ? 0 : 1;
    const int good = c.first ? 1 : 2;
    AdvancedConfigGMLAN dlg;
    // With all 32 bits set, a bad field that still took part would leave its bits in the computed
    // identifier.
    Open(dlg, QStringLiteral("FFFFFFFF"), 1);
    EXPECT_FALSE(dlg.m_alblCaption[bad]->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.m_alblCaption[good]->isVisibleTo(&dlg));
    // The list of a bad first field is left empty, whereas a bad value box is hidden.
    if (c.first)
        EXPECT_EQ(dlg.m_cboField1->count(), 0);
    else
        EXPECT_FALSE(dlg.m_aedtValue[1]->isVisibleTo(&dlg));
    dlg.m_aedtValue[good]->setText(QStringLiteral("5A"));
    // A good priority field reads 7 from FFFFFFFF and contributes 1C000000, so the expected
    // identifier is 1C00005A; with the bad field in first place nothing but 0000005A is left.
    const uint32_t prio = c.first ? 0 : (7u << 26);
    EXPECT_EQ(dlg.m_edtComputedId->text(), QString::asprintf("%08X", prio | 0x5Au));
}

// The rows cover a zero length, a length and a start above 32, a start below the length, where the
// shift would be negative, and a start near the top of the 32-bit range, where unsigned arithmetic
// can wrap. A 17-bit field fits into 32 bits but is refused as the first one, whose list would
// need 131072 entries.
INSTANTIATE_TEST_SUITE_P(Table, GmlanBadLayout,
                         ::testing::Values(BadField{{"length 0"}, {8, 0, "Bad"}, false},
                                           BadField{{"length 33"}, {33, 33, "Bad"}, false},
                                           BadField{{"start below length"}, {4, 8, "Bad"}, false},
                                           BadField{{"start 33"}, {33, 8, "Bad"}, false},
                                           BadField{{"huge start"}, {0xFFFFFFF0u, 8, "Bad"}, false},
                                           BadField{{"first of 17 bits"}, {29, 17, "Bad"}, true},
                                           BadField{{"first of length 0"}, {29, 0, "Bad"}, true}),
                         testing_support::CaseName());

TEST(GmlanComposer, CallerWithoutBaseOrSlotGetsHexAndPlainMode)
{
    Store()->m_GmlanIdLayout = ThreeFields();
    // The flag alone must not bring up database mode; a slot with a database is needed too. The
    // composer is opened without the Open helper here, so that the defaults of bHex and nDbSlot
    // take effect.
    Store()->m_bAdvancedIdDisplay = 1; // left set by a caller that gave no slot
    AdvancedConfigGMLAN dlg;
    EXPECT_EQ(dlg.bHex, 1u);
    EXPECT_EQ(dlg.nDbSlot, CFrameIdComposer::kNoDbSlot);
    dlg.strFrameId = QStringLiteral("175780FF");
    dlg.OnInitDialog();
    EXPECT_FALSE(dlg.InDatabaseMode());
    EXPECT_TRUE(dlg.m_aedtValue[1]->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.m_rdoHex->isChecked());
    EXPECT_EQ(dlg.m_aedtValue[1]->text(), QStringLiteral("1ABC"));

    AdvancedConfigGMLAN noDatabase; // a slot whose channel has no database
    noDatabase.nDbSlot = 4;
    noDatabase.OnInitDialog();
    EXPECT_FALSE(noDatabase.InDatabaseMode());
}

// The entry base is kept twice, in the application and in the store, and the two must move
// together: at opening and at each switch. The inner block destroys the dialog, so the last checks
// show that closing does not restore an earlier value.
TEST(GmlanComposer, EntryBaseFlagsFollowEverySwitchAndStayAfterTheDialog)
{
    Store()->m_GmlanIdLayout = ThreeFields();
    CTavorlinApp &app = TheApp();
    {
        AdvancedConfigGMLAN dlg;
        Open(dlg, QStringLiteral("0"), 0);
        EXPECT_EQ(app.m_bFilterHexEntry, 0u);
        EXPECT_EQ(Store()->m_bHexIdEntry, 0u);
        dlg.m_rdoHex->click();
        EXPECT_EQ(app.m_bFilterHexEntry, 1u);
        EXPECT_EQ(Store()->m_bHexIdEntry, 1u);
        dlg.m_rdoDec->click();
        EXPECT_EQ(app.m_bFilterHexEntry, 0u);
        EXPECT_EQ(Store()->m_bHexIdEntry, 0u);
        dlg.accept();
    }
    EXPECT_EQ(app.m_bFilterHexEntry, 0u);
    EXPECT_EQ(Store()->m_bHexIdEntry, 0u);
}

TEST(GmlanComposer, CancelReturnsNothingAndClearsTheDatabaseModeFlag)
{
    Store()->m_GmlanIdLayout = ThreeFields();
    Store()->m_strComposedId = QStringLiteral("before");
    // Stands for a caller that asked for database mode. Cancel has to clear the request, or it
    // would still be set when the next composer opens.
    Store()->m_bAdvancedIdDisplay = 1;
    AdvancedConfigGMLAN dlg;
    Open(dlg, QStringLiteral("175780FF"), 1);
    dlg.m_aedtValue[2]->setText(QStringLiteral("01"));
    dlg.reject();
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_EQ(Store()->m_bAdvancedIdDisplay, 0u);
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("before"));

    // The Escape key cancels the same way.
    Store()->m_bAdvancedIdDisplay = 1;
    AdvancedConfigGMLAN esc;
    Open(esc, QStringLiteral("175780FF"), 1);
    esc.show();
    // QDialog turns Escape into reject(), so the same cleanup has to run. The flag was set again
    // above because the first cancel had already cleared it.
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_FALSE(esc.isVisible());
    EXPECT_EQ(Store()->m_bAdvancedIdDisplay, 0u);
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("before"));
}

// ---- Database mode: the parameter field (26, 13) and the source field (8, 8) have HeaderDetails rows.

class GmlanDatabase : public ComposerDatabase {
protected:
    void SetUp() override
    {
        Store()->m_GmlanIdLayout = ThreeFields();
        // Each row holds protocol, start bit, length, value and description. The last two rows
        // differ from the source field in protocol or in length alone, so they must not show up in
        // its lists.
        MakeDatabase({{2, 8, 8, 0x10, "Engine"},
                      {2, 8, 8, 0x20, "Body"},
                      {2, 26, 13, 0x0ABC, "Speed"},
                      {4, 8, 8, 0x30, "Other protocol"},
                      {2, 8, 4, 0x40, "Other length"}});
        AskDatabaseMode();
    }
    // Hides the outer Open() to add the slot, which has to be set before OnInitDialog() decides on
    // database mode. A failed ASSERT leaves this helper but not the calling test.
    void Open(AdvancedConfigGMLAN &dlg, const QString &id, uint32_t hex)
    {
        dlg.nDbSlot = kSlot;
        ::Open(dlg, id, hex);
        ASSERT_TRUE(dlg.InDatabaseMode());
    }
};

TEST_F(GmlanDatabase, ListsTheFieldsRecordsAndSelectsTheGivenValue)
{
    AdvancedConfigGMLAN dlg;
    Open(dlg, QStringLiteral("15579F20"), 1);
    // The rows 30 and 40 are missing because they belong to another protocol and to another field
    // length.
    EXPECT_EQ(Entries(dlg.m_acboValue[2]), QStringList({"10", "20"}));
    EXPECT_EQ(Entries(dlg.m_acboDescription[2]), QStringList({"Engine", "Body"}));
    EXPECT_EQ(dlg.m_acboValue[2]->currentIndex(), 1);
    EXPECT_EQ(dlg.m_acboDescription[2]->currentText(), QStringLiteral("Body"));
    EXPECT_EQ(Entries(dlg.m_acboValue[1]), QStringList({"0ABC"}));
    EXPECT_TRUE(dlg.m_acboValue[1]->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.m_aedtValue[1]->isVisibleTo(&dlg));
    // Database mode shows the caller's text until a field changes.
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("15579F20"));
}

// Enter in a value or description list adds no entry, so the entries of the two lists stay pairs; each
// description label sits on its field's row between the value list and the description list.
TEST_F(GmlanDatabase, EnterAddsNoEntryAndEachDescriptionLabelSitsBeforeItsList)
{
    AdvancedConfigGMLAN dlg;
    Open(dlg, QStringLiteral("15579F20"), 1);
    dlg.show();
    for (int k = 1; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(dlg.m_aedtValue[k]->isHidden());
        EXPECT_FALSE(dlg.m_acboValue[k]->isHidden());
        EXPECT_FALSE(dlg.m_acboDescription[k]->isHidden());
        // Positions are meaningful here because the dialog was shown above, which runs its layout.
        const QRect value = dlg.m_acboValue[k]->geometry();
        const QRect label = dlg.m_alblDescription[k]->geometry();
        const QRect list = dlg.m_acboDescription[k]->geometry();
        EXPECT_LT(value.right(), label.left());
        EXPECT_LT(label.right(), list.left());
        EXPECT_GE(label.center().y(), list.top());
        EXPECT_LE(label.center().y(), list.bottom());
    }
    QComboBox *values = dlg.m_acboValue[2];
    QComboBox *descriptions = dlg.m_acboDescription[2];
    // By default an editable QComboBox appends the typed text on Return. One list would then be
    // longer than the other, and an index would no longer lead from a value to its own
    // description.
    values->lineEdit()->setText(QStringLiteral("55"));
    QTest::keyClick(values->lineEdit(), Qt::Key_Return);
    descriptions->lineEdit()->setText(QStringLiteral("Cabin"));
    QTest::keyClick(descriptions->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Entries(values), QStringList({"10", "20"}));
    EXPECT_EQ(Entries(descriptions), QStringList({"Engine", "Body"}));
}

TEST_F(GmlanDatabase, AValueWithoutRecordIsAppendedWithNoDescription)
{
    AdvancedConfigGMLAN dlg;
    Open(dlg, QStringLiteral("00000033"), 1);
    // A value without a record still has to be selectable, or the identifier could not be shown in
    // the lists. It goes to the end, so the indexes of the stored pairs stay valid; having no
    // partner, it leaves the description unselected (-1).
    EXPECT_EQ(Entries(dlg.m_acboValue[2]), QStringList({"10", "20", "33"}));
    EXPECT_EQ(dlg.m_acboValue[2]->currentIndex(), 2);
    EXPECT_EQ(dlg.m_acboDescription[2]->currentIndex(), -1);
}

TEST_F(GmlanDatabase, PickingAKnownValueSelectsItsDescriptionAndComposes)
{
    AdvancedConfigGMLAN dlg;
    // Priority 5 from the opening stays in the identifier the pick composes.
    Open(dlg, QStringLiteral("14000033"), 1);
    // Entry 0 is 10, which replaces the 33 of the opening: 5 << 26 is 14000000, and with 10 that
    // makes 14000010.
    Pick(dlg.m_acboValue[2], 0);
    EXPECT_EQ(dlg.m_acboDescription[2]->currentText(), QStringLiteral("Engine"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("14000010"));
}

TEST_F(GmlanDatabase, OkChangesADifferentDescriptionAndAddsANewValue)
{
    AdvancedConfigGMLAN dlg;
    Open(dlg, QStringLiteral("00000010"), 1);
    // setEditText() selects no entry, so OK must work from the texts. Value 10 has a record and
    // gets its description changed; 0123 has none and is added as a new row for field (26, 13).
    dlg.m_acboDescription[2]->setEditText(QStringLiteral("Engine ECU"));
    dlg.m_acboValue[1]->setEditText(QStringLiteral("0123"));
    dlg.m_acboDescription[1]->setEditText(QStringLiteral("Torque"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Rows(), (std::vector<HeaderRow>{{2, 8, 8, 0x10, "Engine ECU"},
                                              {2, 8, 8, 0x20, "Body"},
                                              {2, 8, 4, 0x40, "Other length"},
                                              {2, 26, 13, 0x0123, "Torque"},
                                              {2, 26, 13, 0x0ABC, "Speed"},
                                              {4, 8, 8, 0x30, "Other protocol"}}));
}

TEST_F(GmlanDatabase, EqualOrEmptyDescriptionsAndCancelWriteNothing)
{
    const std::vector<HeaderRow> before = Rows();
    {
        AdvancedConfigGMLAN dlg; // "Body" as stored; the parameter's value without record has no description
        // The parameter is 0 here, a value without a record. With an empty description, OK must
        // not create a row for it.
        Open(dlg, QStringLiteral("00000020"), 1);
        dlg.accept();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
    {
        AdvancedConfigGMLAN dlg;
        Open(dlg, QStringLiteral("00000020"), 1);
        dlg.m_acboDescription[2]->setEditText(QStringLiteral("body")); // case counts: a change
        dlg.m_acboDescription[1]->setEditText(QStringLiteral("New"));
        // Both edits would be written by OK, one as a change and one as a new row, so unchanged
        // rows prove that cancel skips the writing.
        dlg.reject();
    }
    EXPECT_EQ(Rows(), before);
}

TEST_F(GmlanDatabase, APickAfterTheSwitchToDecimalIsReadInDecimal)
{
    AdvancedConfigGMLAN dlg;
    Open(dlg, QStringLiteral("00000033"), 1);
    dlg.m_rdoDec->click();
    EXPECT_EQ(Entries(dlg.m_acboValue[2]), QStringList({"16", "32", "51"}));
    EXPECT_EQ(dlg.m_acboValue[2]->currentIndex(), 2) << "the selection stays";
    // Entry 1 now reads "32", which is 0x20 and has the record "Body". Read in hexadecimal it
    // would be 50, a value with no record, and OK would add a sixth row.
    Pick(dlg.m_acboValue[2], 1);
    EXPECT_EQ(dlg.m_acboDescription[2]->currentText(), QStringLiteral("Body"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("32"));
    dlg.m_acboDescription[2]->setEditText(QStringLiteral("Body ECU"));
    dlg.accept();
    // Opened in hexadecimal, so the decimal 32 is returned as 00000020.
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("00000020"));
    const std::vector<HeaderRow> rows = Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), HeaderRow{2, 8, 8, 0x20, "Body ECU"}), rows.end());
    EXPECT_EQ(rows.size(), 5u) << "no record for a value read in the wrong base";
}

TEST_F(GmlanDatabase, ADatabaseWithoutTheTableIsReportedAndTheDialogStaysUsable)
{
    // Replaces the fixture's database by one without the HeaderDetails table; database mode is
    // then asked for again, as in SetUp.
    MakeDatabase({}, false);
    AskDatabaseMode();
    AdvancedConfigGMLAN dlg;
    Open(dlg, QStringLiteral("00000033"), 1);
    // At least one message, since the exact number is not part of what this test fixes. The later
    // checks matter more: the value is still listed and OK still returns it.
    ASSERT_GE(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("HeaderDetails")))
        << testing_support::Messages().LastText().toStdString();
    EXPECT_EQ(dlg.m_acboValue[2]->currentText(), QStringLiteral("33"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("00000033"));
}

TEST_F(GmlanDatabase, AFailedDescriptionWriteKeepsTheDialogOpenAndReturnsNothing)
{
    // Made read-only before the opening, so the lists still load and the first access to fail is
    // the write at OK.
    MakeReadOnly();
    Store()->m_strComposedId = QStringLiteral("before");
    AdvancedConfigGMLAN dlg;
    Open(dlg, QStringLiteral("00000010"), 1);
    EXPECT_EQ(testing_support::Messages().Count(), 0) << "reading works";
    dlg.m_acboDescription[2]->setEditText(QStringLiteral("Engine ECU"));
    dlg.accept();
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    // The write comes before the result is handed over, so a failure leaves the dialog open with
    // both the shared result and strFrameId unchanged.
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("before"));
    EXPECT_EQ(dlg.strFrameId, QStringLiteral("00000010"));
    // A description equal to the stored one needs no write, so OK succeeds even on a read-only
    // database and the user is not locked in the dialog.
    dlg.m_acboDescription[2]->setEditText(QStringLiteral("Engine")); // as stored: nothing to write
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("00000010"));
}

} // namespace
