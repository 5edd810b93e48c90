// The J1850 frame-identifier composer: the header byte from its four fields, the split of a given identifier,
// the PWM rule for K, the base switch and OK's result and range check, and database mode on a HeaderDetails
// fixture.
#include "../harness/TestMain.h"
#include "ComposerFixture.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/OzmGlobalsMgr.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace composer_test;

namespace {

const QString kVpwm = QStringLiteral("J1850 - 3H (VPWM)");
const QString kPwm = QStringLiteral("J1850 - 3H (PWM)");

COzmGlobalsMgr *Store()
{
    return COzmGlobalsMgr::GetInstance();
}

void Open(CAdvancedConfigJ1850 &dlg, const QString &id, uint32_t hex, const QString &protocol = kVpwm)
{
    dlg.strFrameId = id;
    dlg.bHex = hex;
    dlg.strProtocol = protocol;
    dlg.OnInitDialog();
}

QStringList Entries(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

QStringList Fields(const CAdvancedConfigJ1850 &dlg)
{
    return {dlg.m_cboPriority->currentText(), dlg.m_cboIfr->currentText(), dlg.m_cboMsgType->currentText(),
            dlg.m_cboAddressing->currentText()};
}

TEST(J1850Composer, HeaderByteFromPriorityKYAndZZ)
{
    struct Case {
        uint32_t hex;
        const char *target;
        const char *source;
        const char *expected;
    };
    for (const Case c :
         {Case{1, "6A", "F1", "A66AF1"}, Case{0, "106", "241", "10906353"}, Case{1, "", "1", "A60001"}}) {
        SCOPED_TRACE(c.expected);
        CAdvancedConfigJ1850 dlg;
        Open(dlg, QString(), c.hex);
        Pick(dlg.m_cboPriority, 5);
        Pick(dlg.m_cboIfr, 0);        // "Required"
        Pick(dlg.m_cboAddressing, 1); // "Physical"
        Pick(dlg.m_cboMsgType, 2);    // "ZZ = 10"
        dlg.m_edtTarget->setText(QString::fromLatin1(c.target));
        dlg.m_edtSource->setText(QString::fromLatin1(c.source));
        EXPECT_EQ(dlg.m_edtComputedId->text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(dlg.nPriorityBits | dlg.nIfrBit | dlg.nAddressingBit | dlg.nMsgType, 0xA6u);
    }
    CAdvancedConfigJ1850 notRequired;
    Open(notRequired, QStringLiteral("A66AF1"), 1);
    Pick(notRequired.m_cboIfr, 1);
    EXPECT_EQ(notRequired.m_edtComputedId->text(), QStringLiteral("AE6AF1"));
}

TEST(J1850Composer, SplitFillsTheFieldsAndPlainModeDropsTheHBitAtOnce)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("b66af1"), 1); // H (0x10) set in the header byte
    EXPECT_EQ(Fields(dlg), QStringList({"5", "Required", "ZZ = 10", "Physical"}));
    EXPECT_EQ(dlg.m_edtTarget->text(), QStringLiteral("6A"));
    EXPECT_EQ(dlg.m_edtSource->text(), QStringLiteral("F1"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("A66AF1"));
    EXPECT_FALSE(dlg.m_cboTargetValue->isVisibleTo(&dlg)) << "plain mode shows no value list";
    EXPECT_TRUE(dlg.m_cboIfr->isEnabled());
}

TEST(J1850Composer, AnEmptyOrUnreadableIdentifierSplitsAsZero)
{
    for (uint32_t hex : {1u, 0u}) {
        for (const char *given : {"", "zz"}) {
            SCOPED_TRACE(testing::Message() << "hex " << hex << " '" << given << "'");
            CAdvancedConfigJ1850 dlg;
            Open(dlg, QString::fromLatin1(given), hex);
            EXPECT_EQ(Fields(dlg), QStringList({"0", "Required", "ZZ = 00", "Functional"}));
            const QString zero = hex != 0 ? QStringLiteral("00") : QStringLiteral("0");
            EXPECT_EQ(dlg.m_edtTarget->text(), zero);
            EXPECT_EQ(dlg.m_edtSource->text(), zero);
            EXPECT_EQ(dlg.m_edtTarget->maxLength(), hex != 0 ? 2 : 3);
        }
    }
}

TEST(J1850Composer, AnIdentifierAboveTwentyFourBitsSplitsItsLowBytes)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("1A66AF1"), 1);
    EXPECT_EQ(Fields(dlg), QStringList({"5", "Required", "ZZ = 10", "Physical"}));
    EXPECT_EQ(dlg.m_edtTarget->text(), QStringLiteral("6A"));
    EXPECT_EQ(dlg.m_edtSource->text(), QStringLiteral("F1"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("A66AF1"));
}

TEST(J1850Composer, PwmAlwaysRequiresTheResponseEvenUntouched)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("AE6AF1"), 1, kPwm);
    EXPECT_EQ(dlg.m_cboIfr->currentText(), QStringLiteral("Required"));
    EXPECT_FALSE(dlg.m_cboIfr->isEnabled());
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("A66AF1"));
    dlg.accept();
    EXPECT_EQ(Store()->m_strComposedId.toUpper(), QStringLiteral("A66AF1"));
}

TEST(J1850Composer, AfterASwitchTheStoreHoldsTheCallersBaseAndTheDialogTheShownOne)
{
    CAdvancedConfigJ1850 fromHex;
    Open(fromHex, QStringLiteral("A66AF1"), 1);
    fromHex.m_rdoDec->click();
    EXPECT_EQ(fromHex.m_edtComputedId->text(), QStringLiteral("10906353"));
    EXPECT_EQ(fromHex.m_edtTarget->text(), QStringLiteral("106"));
    EXPECT_EQ(fromHex.m_edtSource->text(), QStringLiteral("241"));
    fromHex.accept();
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("a66af1"));
    EXPECT_EQ(fromHex.strFrameId, QStringLiteral("10906353"));

    CAdvancedConfigJ1850 fromDec;
    Open(fromDec, QStringLiteral("10906353"), 0);
    EXPECT_EQ(fromDec.m_edtTarget->text(), QStringLiteral("106"));
    fromDec.m_rdoHex->click();
    EXPECT_EQ(fromDec.m_edtComputedId->text(), QStringLiteral("A66AF1"));
    EXPECT_EQ(fromDec.m_edtTarget->text(), QStringLiteral("6A"));
    fromDec.accept();
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("10906353"));
    EXPECT_EQ(fromDec.strFrameId.toUpper(), QStringLiteral("A66AF1"));
}

TEST(J1850Composer, TheShownBaseAgainChangesNothing)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("10906353"), 0);
    const QStringList before = {dlg.m_edtComputedId->text(), dlg.m_edtTarget->text(), dlg.m_edtSource->text()};
    dlg.m_rdoDec->click();
    EXPECT_EQ(QStringList({dlg.m_edtComputedId->text(), dlg.m_edtTarget->text(), dlg.m_edtSource->text()}), before);
}

// The fields sit right of their captions, in the caption's row; the base the dialog opens in is the one checked.
TEST(J1850Composer, EachFieldSitsRightOfItsCaptionAndTheOpeningBaseIsChecked)
{
    for (const uint32_t hex : {0u, 1u}) {
        CAdvancedConfigJ1850 dlg;
        Open(dlg, QString(), hex);
        dlg.show();
        EXPECT_EQ(dlg.m_rdoHex->isChecked(), hex == 1) << hex;
        EXPECT_EQ(dlg.m_rdoDec->isChecked(), hex == 0) << hex;
        const QList<QPair<QString, QWidget *>> fields = {{QStringLiteral("Priority"), dlg.m_cboPriority},
                                                         {QStringLiteral("IFR (Bit K)"), dlg.m_cboIfr},
                                                         {QStringLiteral("Msg Type (Bit = ZZ)"), dlg.m_cboMsgType},
                                                         {QStringLiteral("Addressing (Bit Y)"), dlg.m_cboAddressing}};
        for (const auto &[text, field] : fields) {
            const QLabel *caption = nullptr;
            for (const QLabel *l : field->parentWidget()->findChildren<QLabel *>())
                if (l->text() == text)
                    caption = l;
            ASSERT_NE(caption, nullptr) << text.toStdString();
            const QRect c = caption->geometry();
            const QRect f = field->geometry();
            EXPECT_GT(f.left(), c.right()) << text.toStdString();
            EXPECT_TRUE(f.top() <= c.center().y() && c.center().y() <= f.bottom()) << text.toStdString();
            // Nothing else sits between the caption and its field.
            const QRect between(c.right() + 1, f.top(), f.left() - c.right() - 1, f.height());
            for (const QWidget *other : {dlg.m_cboPriority, dlg.m_cboIfr, dlg.m_cboMsgType, dlg.m_cboAddressing}) {
                if (other != field) {
                    EXPECT_FALSE(other->geometry().intersects(between)) << text.toStdString();
                }
            }
        }
    }
}

TEST(J1850Composer, ADecimalAddressAboveTwoHundredFiftyFiveIsRefusedOnOk)
{
    for (const bool target : {true, false}) {
        SCOPED_TRACE(target ? "target" : "source");
        testing_support::Messages().Clear();
        Store()->m_strComposedId = QStringLiteral("before");
        CAdvancedConfigJ1850 dlg;
        Open(dlg, QStringLiteral("0"), 0);
        QLineEdit *edit = target ? dlg.m_edtTarget : dlg.m_edtSource;
        edit->clear();
        Type(edit, QStringLiteral("300"));
        dlg.accept();
        ASSERT_EQ(testing_support::Messages().Count(), 1);
        EXPECT_EQ(testing_support::Messages().LastText(),
                  QStringLiteral("Entered value is out of Range. Valid range is FF(Hex)."));
        EXPECT_EQ(dlg.focusWidget(), edit);
        EXPECT_NE(dlg.result(), int(QDialog::Accepted));
        EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("before"));
        edit->setText(QStringLiteral("255"));
        dlg.accept();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
}

TEST(J1850Composer, ASwitchKeepsAnAddressTooLargeForItsByteWhole)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("0"), 0);
    dlg.m_edtSource->setText(QStringLiteral("999"));
    dlg.m_rdoHex->click();
    EXPECT_EQ(dlg.m_edtSource->text(), QStringLiteral("3E7"));
    dlg.accept();
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

// The OK button runs the check and returns the identifier (the shown base to the dialog, the caller's base to the
// store); the Header group with the computed identifier sits before the Base group.
TEST(J1850Composer, TheOkButtonReturnsTheIdentifierAndTheHeaderSitsBeforeTheBase)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("A66AF1"), 1);
    dlg.show();
    composer_test::ExpectHeaderBeforeBase(dlg, dlg.m_edtComputedId, {dlg.m_rdoHex, dlg.m_rdoDec});

    auto *buttons = dlg.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    // A decimal address above one byte is refused by the button as by OK itself: the dialog stays open.
    dlg.m_rdoDec->click();
    dlg.m_edtTarget->setText(QStringLiteral("300"));
    testing_support::Messages().Clear();
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(dlg.isVisible());
    dlg.m_edtTarget->setText(QStringLiteral("43"));
    dlg.m_edtSource->setText(QStringLiteral("242"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QString::number(0xA62BF2u));
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.strFrameId, QString::number(0xA62BF2u));
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("a62bf2"));
}

TEST(J1850Composer, CancelClearsTheDatabaseModeFlagInPlainModeToo)
{
    Store()->m_bAdvancedIdDisplay = 1; // no slot given: plain mode
    Store()->m_strComposedId = QStringLiteral("before");
    CAdvancedConfigJ1850 dlg;
    EXPECT_EQ(dlg.bHex, 1u);
    EXPECT_EQ(dlg.nDbSlot, CFrameIdComposer::kNoDbSlot);
    Open(dlg, QStringLiteral("A66AF1"), 1);
    EXPECT_FALSE(dlg.InDatabaseMode());
    dlg.reject();
    EXPECT_EQ(Store()->m_bAdvancedIdDisplay, 0u);
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("before"));
}

// ---- Database mode

class J1850Database : public ComposerDatabase {
protected:
    void SetUp() override
    {
        MakeDatabase({{4, 15, 8, 0x6A, "Body"},
                      {4, 15, 8, 0x10, "Engine"},
                      {4, 7, 8, 0xF1, "Tester"},
                      {5, 15, 8, 0x6A, "PWM body"},
                      {4, 15, 16, 0x11, "Other length"}});
        AskDatabaseMode();
    }
    void Open(CAdvancedConfigJ1850 &dlg, const QString &id, uint32_t hex, const QString &protocol = kVpwm)
    {
        dlg.nDbSlot = kSlot;
        ::Open(dlg, id, hex, protocol);
        ASSERT_TRUE(dlg.InDatabaseMode());
    }
    static bool Has(const std::vector<HeaderRow> &rows, const HeaderRow &r)
    {
        return std::find(rows.begin(), rows.end(), r) != rows.end();
    }
};

TEST_F(J1850Database, ListsTheRowsOfTheProtocolAndSelectsTheGivenAddresses)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("B66AF1"), 1);
    EXPECT_EQ(Entries(dlg.m_cboTargetValue), QStringList({"6A", "10"}));
    EXPECT_EQ(Entries(dlg.m_cboTargetDesc), QStringList({"Body", "Engine"}));
    EXPECT_EQ(dlg.m_cboTargetDesc->currentText(), QStringLiteral("Body"));
    EXPECT_EQ(dlg.m_cboSourceValue->currentText(), QStringLiteral("F1"));
    EXPECT_EQ(dlg.m_cboSourceDesc->currentText(), QStringLiteral("Tester"));
    EXPECT_FALSE(dlg.m_edtTarget->isVisibleTo(&dlg));
    // Untouched, the identifier comes back as given, H bit and all.
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("B66AF1"));
    dlg.accept();
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("B66AF1"));

    CAdvancedConfigJ1850 pwm;
    Open(pwm, QStringLiteral("A66AF1"), 0 + 1, kPwm);
    EXPECT_EQ(Entries(pwm.m_cboTargetDesc), QStringList({"PWM body"}));
    EXPECT_EQ(Entries(pwm.m_cboSourceValue), QStringList({"F1"})) << "appended: PWM has no source rows";
}

TEST_F(J1850Database, AChangedFieldDropsTheHBit)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("B66AF1"), 1);
    Pick(dlg.m_cboTargetValue, 1);
    EXPECT_EQ(dlg.m_cboTargetDesc->currentText(), QStringLiteral("Engine"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("A610F1"));
}

// A source picked from its list selects its description and composes, as a picked target does.
TEST_F(J1850Database, APickedSourceSelectsItsDescriptionAndComposes)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("B66A10"), 1); // source 10 has no row: appended, no description
    ASSERT_EQ(Entries(dlg.m_cboSourceValue), QStringList({"F1", "10"}));
    EXPECT_EQ(dlg.m_cboSourceDesc->currentIndex(), -1);
    Pick(dlg.m_cboSourceValue, 0);
    EXPECT_EQ(dlg.m_cboSourceDesc->currentText(), QStringLiteral("Tester"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("A66AF1"));
}

// In database mode each description caption sits on its address's row, between the value list and the
// description list.
TEST_F(J1850Database, EachDescriptionCaptionSitsBetweenItsLists)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("B66AF1"), 1);
    dlg.show();
    const struct {
        const char *what;
        QWidget *value, *caption, *list;
    } rows[] = {{"source", dlg.m_cboSourceValue, dlg.m_lblSourceDesc, dlg.m_cboSourceDesc},
                {"target", dlg.m_cboTargetValue, dlg.m_lblTargetDesc, dlg.m_cboTargetDesc}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(r.caption->isVisible());
        const QRect value = r.value->geometry(), caption = r.caption->geometry(), list = r.list->geometry();
        EXPECT_LT(value.right(), caption.left());
        EXPECT_LT(caption.right(), list.left());
        EXPECT_GE(caption.center().y(), list.top());
        EXPECT_LE(caption.center().y(), list.bottom());
    }
}

TEST_F(J1850Database, DecimalListsFindAValueByItsNumberNotItsFirstDigits)
{
    MakeDatabase({{4, 15, 8, 100, "Hundred"}, {4, 15, 8, 10, "Ten"}});
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QString::number(0x000A00), 0); // target 10
    EXPECT_EQ(Entries(dlg.m_cboTargetValue), QStringList({"100", "010"}));
    EXPECT_EQ(dlg.m_cboTargetValue->currentIndex(), 1);
    EXPECT_EQ(dlg.m_cboTargetDesc->currentText(), QStringLiteral("Ten"));
}

TEST_F(J1850Database, OkChangesADifferentDescriptionAndAddsANewAddress)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("A66A22"), 1, kVpwm);
    dlg.m_cboTargetDesc->setEditText(QStringLiteral("Body ECU"));
    dlg.m_cboSourceDesc->setEditText(QStringLiteral("Scan tool"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    const std::vector<HeaderRow> rows = Rows();
    EXPECT_EQ(rows.size(), 6u);
    EXPECT_TRUE(Has(rows, {4, 15, 8, 0x6A, "Body ECU"}));
    EXPECT_TRUE(Has(rows, {4, 7, 8, 0x22, "Scan tool"}));
    EXPECT_TRUE(Has(rows, {5, 15, 8, 0x6A, "PWM body"}));

    CAdvancedConfigJ1850 pwm;
    Open(pwm, QStringLiteral("A6AA01"), 1, kPwm);
    pwm.m_cboTargetDesc->setEditText(QStringLiteral("PWM node"));
    pwm.accept();
    EXPECT_TRUE(Has(Rows(), {5, 15, 8, 0xAA, "PWM node"}));
}

TEST_F(J1850Database, EqualOrEmptyDescriptionsAndCancelWriteNothing)
{
    const std::vector<HeaderRow> before = Rows();
    {
        CAdvancedConfigJ1850 dlg; // both as stored
        Open(dlg, QStringLiteral("A66AF1"), 1);
        dlg.accept();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
    {
        CAdvancedConfigJ1850 dlg; // a target without a row and an empty description
        Open(dlg, QStringLiteral("A633F1"), 1);
        EXPECT_EQ(dlg.m_cboTargetDesc->currentIndex(), -1);
        dlg.accept();
    }
    {
        CAdvancedConfigJ1850 dlg;
        Open(dlg, QStringLiteral("A66AF1"), 1);
        dlg.m_cboTargetDesc->setEditText(QStringLiteral("Changed"));
        dlg.reject();
        EXPECT_EQ(Store()->m_bAdvancedIdDisplay, 0u);
    }
    EXPECT_EQ(Rows(), before);
}

TEST_F(J1850Database, APickAfterTheSwitchToDecimalIsReadInDecimal)
{
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("A633F1"), 1);
    dlg.m_rdoDec->click();
    EXPECT_EQ(Entries(dlg.m_cboTargetValue), QStringList({"106", "16", "51"}));
    EXPECT_EQ(dlg.m_cboTargetValue->currentIndex(), 2);
    Pick(dlg.m_cboTargetValue, 1);
    EXPECT_EQ(dlg.m_cboTargetDesc->currentText(), QStringLiteral("Engine"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QString::number(0xA610F1));
    dlg.m_cboTargetDesc->setEditText(QStringLiteral("Engine ECU"));
    dlg.accept();
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("a610f1"));
    const std::vector<HeaderRow> rows = Rows();
    EXPECT_TRUE(Has(rows, {4, 15, 8, 0x10, "Engine ECU"}));
    EXPECT_EQ(rows.size(), 5u);
}

TEST_F(J1850Database, ADatabaseWithoutTheTableIsReportedAndTheDialogStaysUsable)
{
    MakeDatabase({}, false);
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("A66AF1"), 1);
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("HeaderDetails")));
    EXPECT_EQ(dlg.m_cboTargetValue->currentText(), QStringLiteral("6A"));
    Pick(dlg.m_cboMsgType, 0);
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("A46AF1"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
}

TEST_F(J1850Database, AFailedDescriptionWriteKeepsTheDialogOpenAndReturnsNothing)
{
    MakeReadOnly();
    Store()->m_strComposedId = QStringLiteral("before");
    CAdvancedConfigJ1850 dlg;
    Open(dlg, QStringLiteral("A66AF1"), 1);
    dlg.m_cboSourceDesc->setEditText(QStringLiteral("Scan tool"));
    dlg.accept();
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("before"));
    dlg.m_cboSourceDesc->setEditText(QString());
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("A66AF1"));
}

} // namespace
