// The frame and time-out trigger dialog: its widgets follow the pattern object, the opening, the levels and the
// data area, the base, the Frame ID - Name list, "&Advanced", Clear Fields and what OK and Cancel write.
#include "TestMain.h"

#include "SignalDatabaseBuilder.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/TriggerRecord.h"
#include "automation/ui/MultiTrigConfig.h"
#include "automation/ui/TrigListBox.h"
#include "automation/ui/TrigOnFrm.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/ResString.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Exercises the frame and time-out trigger dialog from a seeded record, through OnInitDialog and
// the pattern that ties text fields and bit buttons together, to the record that OnOK writes. Some
// tests go further and feed the stored record to COzmSFPMgr's matching, or reach the dialog
// through CMultiTrigConfig. Records, channel mask, database associations and recorded messages are
// global, so SetUp resets them and loops over several cases often call it again. Seeds and
// databases must be in place before Open, because the dialog reads them while it opens. Rec
// returns a live reference, so a test that needs the old contents takes a copy.
TriggerRecord &Rec(int i)
{
    return COzmGlobalsMgr::GetInstance()->m_aTriggers[i];
}

QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Emits activated by hand because setCurrentIndex alone does not, and the dialog would not learn
// of the pick. A text that is not in the list fails the test but returns only from here.
void Choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Identifier bits 0..n-1 of a record fully specified as value.
void StoreId(TriggerRecord &r, uint32_t value, int n)
{
    // State 2 means the bit must be 1, state 1 that it must be 0, and 0 is don't care. For 0x123
    // bit 0 gets 2 and bit 2 gets 1. Bits from n upward keep what they had.
    for (int k = 0; k < n; ++k)
        r.FrameCondition.FrameBits[k] = (value >> k) & 1 ? 2 : 1;
}

// Shown once the dialog is: the widget and every parent up to the dialog are not hidden.
bool Shown(const QWidget &dialog, const QWidget *w)
{
    // isVisible would be false for every widget here, since most tests do not show the dialog;
    // isVisibleTo answers as if it were shown.
    return w->isVisibleTo(&dialog);
}

// Collects the bits that must be 1. A must-be-0 bit and a don't-care bit both read as 0, so tests
// that care about the difference look at m_nState as well.
uint32_t IdOfButtons(const CTrigOnFrm &d, int n)
{
    uint32_t v = 0;
    for (int k = 0; k < n; ++k)
        if (d.IdBitButton(k)->m_nState == 2)
            v |= 1u << k;
    return v;
}

// Starts each test with twelve named channels, of which 1 and 3 are enabled, ten empty records and
// no database, and offers helpers to open a dialog and to attach a database to a channel.
class TrigOnFrmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        app.m_nChannelMask = 0;
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
            app.m_astrCardTypeName[c] = QStringLiteral("VX-CAN-82527");
        }
        for (int i = 0; i < 10; ++i)
            Rec(i) = TriggerRecord();
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        store->m_bGmMode = 0;
        for (uint32_t &a : store->m_abChannelDbAssociated)
            a = 0;
        // Gives the mask 0x5. Further Enable calls add to it, so a test that wants fewer channels
        // has to overwrite the mask.
        Enable({1, 3});
        // Tests compare the whole list of message numbers, so messages of an earlier test or case
        // must be gone.
        testing_support::Messages().Clear();
    }
    // The manager outlives the fixture while the temporary folder with the databases goes with it,
    // so an association left set would point later tests at a file that no longer exists.
    void TearDown() override
    {
        for (uint32_t &a : COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated)
            a = 0;
        COzmGlobalsMgr::GetInstance()->m_bGmMode = 0;
    }
    static void Enable(std::initializer_list<int> channels)
    {
        for (int c : channels)
            TheApp().m_nChannelMask |= 1u << (c - 1);
    }
    // A frame or time-out trigger dialog for record index after its opening.
    static std::unique_ptr<CTrigOnFrm> Open(int index, bool timeout = false)
    {
        auto d = std::make_unique<CTrigOnFrm>();
        // Index and kind have to be set before OnInitDialog, which takes the record, the default
        // name and the title from them.
        d->m_nTrigIndex = index;
        d->m_bTimeoutTrigger = timeout ? 1 : 0;
        // Expects the opening to succeed. A test of the refusal, with no channel to offer, has to
        // build its dialog itself.
        EXPECT_TRUE(d->OnInitDialog());
        return d;
    }
    // A frame database for a channel: one row per (identifier, protocol code, acronym).
    void Database(int slot, std::initializer_list<QVariantList> rows, const QStringList &without = {})
    {
        // The slot counts from 0, so slot 7 is the database of channel 8.
        const QString path = m_dir.filePath(QStringLiteral("slot%1.db").arg(slot));
        {
            // The builder lives in its own block and is destroyed before the file is registered
            // under a source name.
            testing_support::SignalDatabaseBuilder db(path, without);
            // Naming tables to leave out makes a deliberately incomplete database, and then no
            // rows are added.
            if (without.isEmpty())
                db.Rows("CommandId", "MsgId ProtocolId Acronym", rows);
        }
        CDbMgr *mgr = CDbMgr::GetInstance();
        // The slot names must exist before the next line looks one up to register the file under
        // it.
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames.value(slot), path);
        // The association is what makes the dialog offer a channel's frames; SetUp clears it, so a
        // test must not call SetUp after this.
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] = 1;
    }
    QTemporaryDir m_dir;
};

TEST_F(TrigOnFrmTest, ANewTriggerIsNamedByItsPlaceAndKind)
{
    for (const bool timeout : {false, true}) {
        auto d = Open(3, timeout);
        EXPECT_EQ(d->NameEdit()->text(),
                  timeout ? QStringLiteral("Timeout Trigger 4") : QStringLiteral("Frame Trigger 4"));
        EXPECT_EQ(d->windowTitle(), platform::ResString(timeout ? 96 : 62973));
        EXPECT_EQ(d->NameEdit()->maxLength(), 32);
        EXPECT_EQ(d->TimeoutEdit()->isEnabled(), timeout);
        // A zero record: CAN - STD, every bit don't care, bit level, hexadecimal, the data area shown.
        EXPECT_EQ(d->ProtocolList()->currentText(), QStringLiteral("CAN - STD"));
        // Eleven identifier bits take three hexadecimal digits, and a digit whose bits are all
        // don't care is shown as X.
        EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("XXX"));
        EXPECT_TRUE(d->HexButton()->isChecked());
        EXPECT_TRUE(d->LevelButton(0)->isChecked());
        EXPECT_EQ(d->m_bDataShown, 1);
        EXPECT_EQ(d->ShowDataButton()->text(), platform::ResString(63592));
    }
}

TEST_F(TrigOnFrmTest, OnlyEnabledChannelsWithoutTheIoCardAreListed)
{
    // Array index 1 is channel 2, which is enabled on the next line and still must not be listed.
    TheApp().m_astrCardTypeName[1] = QStringLiteral("VX_IO_DIG-PIC");
    Enable({2});
    auto d = Open(0);
    EXPECT_EQ(Items(d->ChannelList()), (QStringList{QStringLiteral("CH1"), QStringLiteral("CH3")}));

    TheApp().m_nChannelMask = 0x2; // only the input-output card
    // Built by hand because Open expects OnInitDialog to return true.
    CTrigOnFrm none;
    none.m_nTrigIndex = 0;
    EXPECT_FALSE(none.OnInitDialog());
    // value(0) yields 0 when no message was recorded, so a missing message fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(testing_support::Messages().Ids().value(0), 63159u);
    // exec has to come back by itself here; nothing in the test would close a dialog that waited
    // for the user.
    EXPECT_EQ(none.exec(), QDialog::Rejected);
}

TEST_F(TrigOnFrmTest, AFrameTriggerKeepsItsStoredTimeoutInADisabledEdit)
{
    std::strcpy(Rec(0).TriggerName, "Stored");
    // Type 0, the frame trigger, does not use this value, yet OK must write it back and not clear
    // it.
    Rec(0).FrameCondition.TimeOutTriggerVal = 777;
    Rec(0).FrameCondition.ChannelId = 3;
    Rec(0).FrameCondition.ProtocolId = 1;
    auto d = Open(0);
    EXPECT_EQ(d->TimeoutEdit()->text(), QStringLiteral("777"));
    EXPECT_FALSE(d->TimeoutEdit()->isEnabled());
    EXPECT_EQ(d->ChannelList()->currentText(), QStringLiteral("CH3"));
    d->OnOK();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(Rec(0).FrameCondition.TimeOutTriggerVal, 777u);
    EXPECT_EQ(Rec(0).TriggerType, 0);
    EXPECT_EQ(Rec(0).FrameCondition.ChannelId, 3);
    EXPECT_STREQ(Rec(0).TriggerName, "Stored");
}

TEST_F(TrigOnFrmTest, ATimeoutOutsideItsRangeKeepsTheDialogOpen)
{
    struct Case {
        const char *text;
        bool accepted;
    };
    // Both limits count as valid: 55 and 15000 pass, one below and one above do not, and neither
    // does an empty field.
    const Case cases[] = {{"54", false}, {"15001", false}, {"", false}, {"55", true}, {"15000", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Also clears the messages; otherwise the message of a refused case would still be found
        // when an accepted case is checked.
        SetUp();
        auto d = Open(1, true);
        d->TimeoutEdit()->setText(QString::fromLatin1(c.text));
        d->OnOK();
        EXPECT_EQ(d->result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(testing_support::Messages().Ids().contains(63448u), !c.accepted);
        // The name was emptied by SetUp, so its first character tells whether anything at all was
        // stored.
        EXPECT_EQ(Rec(1).TriggerName[0] != 0, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(Rec(1).TriggerType, 2);
            EXPECT_EQ(Rec(1).FrameCondition.TimeOutTriggerVal, uint32_t(std::atoi(c.text)));
        }
    }
}

TEST_F(TrigOnFrmTest, AnEmptyNameOrIdentifierKeepsTheDialogOpen)
{
    auto d = Open(0);
    d->NameEdit()->clear();
    d->OnOK();
    EXPECT_NE(d->result(), QDialog::Accepted);
    // An empty name is refused silently, unlike an empty identifier below, which brings a message.
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
    // The name has to be filled in again, or OK would stop at it before it reached the identifier.
    d->NameEdit()->setText(QStringLiteral("N"));
    d->FrameIdEdit()->clear();
    d->OnOK();
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63223u});
    EXPECT_EQ(Rec(0).TriggerName[0], 0);
}

TEST_F(TrigOnFrmTest, FromCanExtToCanStdTheUpperBitsGoAndBecomeDontCare)
{
    Rec(0).FrameCondition.ProtocolId = 2;
    Rec(0).FrameCondition.ChannelId = 1;
    StoreId(Rec(0), 0x1ABCDEF0, 29);
    auto d = Open(0);
    // The bit labels over the identifier buttons: one per nibble in use, a part-used last nibble included.
    const auto labelShown = [&d](const char *text) {
        for (const QLabel *l : d->FrameIdEdit()->parentWidget()->findChildren<QLabel *>())
            if (l->text() == QLatin1String(text))
                return !l->isHidden();
        // A label that does not exist fails the test here; returning false alone would look like a
        // label correctly hidden.
        ADD_FAILURE() << "no bit label " << text;
        return false;
    };
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("1ABCDEF0"));
    EXPECT_FALSE(d->IdBitButton(28)->isHidden());
    EXPECT_TRUE(d->IdBitButton(29)->isHidden());
    // 29 bits are seven full nibbles and bit 28 alone, and that single bit still gets its label.
    EXPECT_TRUE(labelShown("28"));
    Choose(d->ProtocolList(), QStringLiteral("CAN - STD"));
    // Of 11 bits the last nibble holds 8 to 10, so label 8 stays and 12 is the first to go.
    EXPECT_TRUE(labelShown("8"));
    EXPECT_FALSE(labelShown("12"));
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("6F0")); // bits 0 to 10 of 1ABCDEF0
    EXPECT_EQ(d->FrameIdEdit()->maxLength(), 3);
    EXPECT_FALSE(d->IdBitButton(10)->isHidden());
    for (int k = 11; k < 32; ++k) {
        EXPECT_TRUE(d->IdBitButton(k)->isHidden()) << k;
        // Hiding a button is not enough: a state left in it would still belong to the pattern
        // although the user can no longer see it.
        EXPECT_EQ(d->IdBitButton(k)->m_nState, 0) << k;
    }
    d->OnOK();
    EXPECT_EQ(Rec(0).FrameCondition.ProtocolId, 1);
    EXPECT_EQ(Rec(0).FrameCondition.FrameNibblesMask[3], 0);
    // The mask marks the bits that count. Bits 8 to 10 fill only three of the nibble's four
    // places, hence 0x7 and not 0xF.
    EXPECT_EQ(Rec(0).FrameCondition.FrameNibblesMask[2], 0x7);
}

// A pattern typed at byte level is shown digit by digit at the other levels, each nibble in its own field; the
// data area sets two bytes a row at bit level and four at the nibble and byte levels.
TEST_F(TrigOnFrmTest, EachLevelShowsEveryNibbleInItsOwnFieldAndSetsItsBytesPerRow)
{
    Rec(0).FrameCondition.TriggerValueType = 2;
    auto d = Open(0);
    // The positions compared below exist only after the layout has run, which needs a shown
    // dialog.
    d->show();
    if (d->DataArea()->isHidden())
        d->ShowDataButton()->click();
    ASSERT_FALSE(d->DataArea()->isHidden());
    const QString digits = QStringLiteral("0123456789ABCDEF");
    for (int b = 0; b < 8; ++b) {
        d->ByteEdit(b)->clear();
        // Byte b takes digits 2b and 2b+1, so byte 3 gets "67". No digit occurs twice, so a
        // swapped or repeated nibble would be noticed.
        QTest::keyClicks(d->ByteEdit(b), digits.mid(2 * b, 2));
    }
    // Where each of the eight bytes' groups stands: its row and column among the groups' distinct places.
    const auto places = [&] {
        // A click on a level only schedules the new layout; without this the old positions would
        // be read.
        QApplication::processEvents();
        QList<int> xs, ys;
        QList<QPoint> at;
        for (int b = 0; b < 8; ++b) {
            const QPoint p = d->ByteEdit(b)->parentWidget()->parentWidget()->mapTo(d.get(), QPoint(0, 0));
            at << p;
            if (!xs.contains(p.x()))
                xs << p.x();
            if (!ys.contains(p.y()))
                ys << p.y();
        }
        std::sort(xs.begin(), xs.end());
        std::sort(ys.begin(), ys.end());
        QList<QPoint> cells;
        for (const QPoint &p : at)
            cells << QPoint(int(xs.indexOf(p.x())), int(ys.indexOf(p.y())));
        return cells;
    };
    const auto grid = [](int perRow) {
        QList<QPoint> cells;
        for (int b = 0; b < 8; ++b)
            cells << QPoint(b % perRow, b / perRow);
        return cells;
    };
    EXPECT_EQ(places(), grid(4));
    d->LevelButton(0)->click();
    EXPECT_EQ(places(), grid(2));
    QString shown;
    for (int n = 0; n < 16; ++n)
        shown += d->BitNibbleEdit(n)->text();
    EXPECT_EQ(shown, digits);
    d->LevelButton(1)->click();
    EXPECT_EQ(places(), grid(4));
    shown.clear();
    for (int n = 0; n < 16; ++n)
        shown += d->NibbleEdit(n)->text();
    EXPECT_EQ(shown, digits);
    d->hide();
}

TEST_F(TrigOnFrmTest, NibbleLevelInDecimalHidesTheDataArea)
{
    Rec(0).FrameCondition.TriggerValueType = 1;
    // In BaseTypeHex the value 1 stands for decimal and 0 for hexadecimal.
    Rec(0).FrameCondition.BaseTypeHex = 1;
    auto d = Open(0);
    EXPECT_TRUE(d->DecButton()->isChecked());
    EXPECT_EQ(d->m_bDataShown, 0);
    EXPECT_TRUE(d->DataArea()->isHidden());
    EXPECT_FALSE(d->ShowDataButton()->isEnabled());
    d->HexButton()->click();
    EXPECT_TRUE(d->ShowDataButton()->isEnabled());
    // Going back to hexadecimal only unlocks the button. The data area stays closed until the user
    // asks for it.
    EXPECT_TRUE(d->DataArea()->isHidden());
    // The button names what a click would do, so its text differs from the one checked below with
    // the area open.
    EXPECT_EQ(d->ShowDataButton()->text(), platform::ResString(63100));
    d->ShowDataButton()->click();
    EXPECT_FALSE(d->DataArea()->isHidden());
    EXPECT_TRUE(Shown(*d, d->NibbleEdit(0)));
    EXPECT_FALSE(Shown(*d, d->ByteEdit(0)));
    EXPECT_EQ(d->ShowDataButton()->text(), platform::ResString(63592));
    d->ShowDataButton()->click();
    EXPECT_TRUE(d->DataArea()->isHidden());
}

TEST_F(TrigOnFrmTest, TheLevelsShowTheirOwnRows)
{
    auto d = Open(0);
    // Bit level in hexadecimal: nibble edits and bit buttons; in decimal the byte edits.
    EXPECT_TRUE(Shown(*d, d->BitNibbleEdit(0)));
    EXPECT_TRUE(Shown(*d, d->DataBitButton(0)));
    EXPECT_FALSE(Shown(*d, d->BitByteEdit(0)));
    d->DecButton()->click();
    EXPECT_FALSE(Shown(*d, d->BitNibbleEdit(0)));
    EXPECT_TRUE(Shown(*d, d->BitByteEdit(0)));
    // Decimal has no digit for single unknown bits, so a byte that is not fully known is shown as
    // one "Z".
    EXPECT_EQ(d->BitByteEdit(0)->text(), QStringLiteral("Z"));
    d->LevelButton(2)->click();
    EXPECT_FALSE(Shown(*d, d->DataBitButton(0)));
    EXPECT_TRUE(Shown(*d, d->ByteEdit(0)));
    // Three characters are needed for 255 in decimal, two for FF in hexadecimal.
    EXPECT_EQ(d->ByteEdit(0)->maxLength(), 3);
    EXPECT_EQ(Items(d->ByteOperatorList(0)), (QStringList{"=", "<>", "<", ">", "<=", ">="}));
    d->HexButton()->click();
    EXPECT_EQ(d->ByteEdit(0)->maxLength(), 2);
    EXPECT_EQ(d->ByteEdit(0)->text(), QStringLiteral("XX"));
    // Bytes 8 and 9 only for the protocol with 80 data bits.
    EXPECT_TRUE(Shown(*d, d->ByteEdit(7)->parentWidget()->parentWidget()));
    EXPECT_FALSE(Shown(*d, d->ByteEdit(8)->parentWidget()->parentWidget()));
}

TEST_F(TrigOnFrmTest, TheWidgetsFollowThePattern)
{
    auto d = Open(0);
    // This application-wide flag follows the base of the dialog: 1 in hexadecimal and 0 after the
    // change to decimal below.
    EXPECT_EQ(TheApp().m_bFilterHexEntry, 1u);
    // An identifier above the protocol's maximum: message, last character gone.
    d->FrameIdEdit()->clear();
    // CAN - STD ends at 7FF. "80" is still allowed, and only the third key makes the value too
    // large.
    QTest::keyClicks(d->FrameIdEdit(), QStringLiteral("800"));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63449u});
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("80"));
    EXPECT_EQ(IdOfButtons(*d, 11), 0x080u);
    // The short text "80" stands for 080: the leading bits count as must be 0 and not as don't
    // care.
    EXPECT_EQ(d->IdBitButton(10)->m_nState, 1);
    // A click on a bit button rewrites the text.
    d->FrameIdEdit()->setText(QStringLiteral("7E8"));
    d->IdBitButton(0)->click(); // must be 0 → must be 1
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("7E9"));
    d->IdBitButton(0)->click(); // → don't care
    // Bits 1 to 3 of the last nibble are still fixed, so it shows Y; X is kept for a nibble with
    // no known bit.
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("7EY"));
    // Data bits at bit level in hexadecimal and in decimal.
    d->DataBitButton(0)->click();
    // One click takes the bit from don't care to must be 0, which makes the nibble part-known.
    EXPECT_EQ(d->BitNibbleEdit(0)->text(), QStringLiteral("Y"));
    d->BitNibbleEdit(1)->clear();
    QTest::keyClicks(d->BitNibbleEdit(1), QStringLiteral("a"));
    EXPECT_EQ(d->BitNibbleEdit(1)->text(), QStringLiteral("A"));
    // A is 1010, so button 4 is the nibble's highest bit and 5 the next. Data buttons count from
    // the high end, identifier buttons from the low end.
    EXPECT_EQ(d->DataBitButton(4)->m_nState, 2);
    EXPECT_EQ(d->DataBitButton(5)->m_nState, 1);
    d->DecButton()->click();
    EXPECT_EQ(TheApp().m_bFilterHexEntry, 0u);
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("Z"));
    d->BitByteEdit(1)->clear();
    QTest::keyClicks(d->BitByteEdit(1), QStringLiteral("255"));
    // Byte 1 owns buttons 8 to 15, and 255 sets all of them.
    for (int k = 8; k < 16; ++k)
        EXPECT_EQ(d->DataBitButton(k)->m_nState, 2) << k;
    d->DataBitButton(8)->click(); // 2 → 0
    // One unknown bit is enough to lose the number 255 from the decimal field.
    EXPECT_EQ(d->BitByteEdit(1)->text(), QStringLiteral("Z"));
    // In decimal a letter is refused with the decimal message.
    testing_support::Messages().Clear();
    // The field still holds "Z" from its don't-care bits, and the refused letter must leave that
    // in place.
    QTest::keyClicks(d->BitByteEdit(2), QStringLiteral("A"));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63247u});
    EXPECT_TRUE(d->BitByteEdit(2)->text() == QStringLiteral("Z"));
}

TEST_F(TrigOnFrmTest, ClearFieldsMakesEverythingDontCareAndKeepsTheRest)
{
    std::strcpy(Rec(0).TriggerName, "Keep");
    Rec(0).FrameCondition.ChannelId = 3;
    Rec(0).FrameCondition.ProtocolId = 1;
    Rec(0).FrameCondition.TriggerValueType = 2;
    // Operators are stored as their position in the list "=", "<>", "<", ">", "<=", ">=", so 3 is
    // ">".
    Rec(0).FrameCondition.ByteOperator[0] = 3;
    StoreId(Rec(0), 0x7E8, 11);
    for (int k = 0; k < 8; ++k)
        Rec(0).FrameCondition.DataBits[k] = 2;
    auto d = Open(0, true);
    d->TimeoutEdit()->setText(QStringLiteral("500"));
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("7E8"));
    EXPECT_EQ(d->ByteEdit(0)->text(), QStringLiteral("FF"));
    // Only identifier and data are cleared; name, channel, protocol, time-out and operators are
    // checked below to have stayed.
    d->OnClearFields();
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("XXX"));
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(d->ByteEdit(b)->text(), QStringLiteral("XX")) << b;
    EXPECT_EQ(d->NameEdit()->text(), QStringLiteral("Keep"));
    EXPECT_EQ(d->ChannelList()->currentText(), QStringLiteral("CH3"));
    EXPECT_EQ(d->ProtocolList()->currentText(), QStringLiteral("CAN - STD"));
    EXPECT_EQ(d->TimeoutEdit()->text(), QStringLiteral("500"));
    EXPECT_EQ(d->ByteOperatorList(0)->currentText(), QStringLiteral(">"));
    d->DecButton()->click();
    // 2024 is 0x7E8, so the second clearing again starts from a fully known identifier, this time
    // in decimal.
    d->FrameIdEdit()->setText(QStringLiteral("2024"));
    d->OnClearFields();
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("Z"));
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(d->ByteEdit(b)->text(), QStringLiteral("Z")) << b;
    // All 32 buttons are checked, including those beyond the 11 bits that the protocol uses.
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(d->IdBitButton(k)->m_nState, 0);
}

TEST_F(TrigOnFrmTest, AdvancedOnlyForComposerProtocolsWithoutDontCareBits)
{
    // Every identifier bit is fixed, so the button is disabled because of the protocol and not
    // because of unknown bits.
    StoreId(Rec(0), 0x123, 11);
    Rec(0).FrameCondition.ProtocolId = 1;
    auto std = Open(0);
    EXPECT_FALSE(std->AdvancedButton()->isEnabled());

    StoreId(Rec(0), 0x18DAF110, 29);
    Rec(0).FrameCondition.ProtocolId = 2;
    auto ext = Open(0);
    EXPECT_FALSE(ext->AdvancedButton()->isEnabled()); // CAN - EXT without GM mode
    // The two dialogs see the same record, so GM mode is all that differs between them.
    COzmGlobalsMgr::GetInstance()->m_bGmMode = 1;
    auto gm = Open(0);
    EXPECT_TRUE(gm->AdvancedButton()->isEnabled());
    // 0x18DAF110 has bit 4 set, so its button stands at 2 and one click moves it on to 0.
    gm->IdBitButton(4)->click(); // 2 → don't care
    EXPECT_EQ(gm->IdBitButton(4)->m_nState, 0);
    EXPECT_FALSE(gm->AdvancedButton()->isEnabled());
    Choose(gm->ProtocolList(), QStringLiteral("J1939"));
    // J1939 has a composer as well, but the unknown bit 4 survives the change of protocol and
    // keeps the button disabled.
    EXPECT_FALSE(gm->AdvancedButton()->isEnabled());
    // Eight digits fix all 29 bits, and with the last unknown bit gone the button is enabled.
    gm->FrameIdEdit()->setText(QStringLiteral("0CF00400"));
    EXPECT_TRUE(gm->AdvancedButton()->isEnabled());
}

TEST_F(TrigOnFrmTest, TheComposersOkReplacesTheIdentifierAndCancelKeepsIt)
{
    TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-HBCC");
    Rec(0).FrameCondition.ChannelId = 1;
    Rec(0).FrameCondition.ProtocolId = 5; // J1850 - 3H (PWM)
    auto d = Open(0);
    ASSERT_EQ(d->ProtocolList()->currentText(), QStringLiteral("J1850 - 3H (PWM)"));
    d->FrameIdEdit()->setText(QStringLiteral("12")); // the states: 000012, every bit set
    ASSERT_TRUE(d->AdvancedButton()->isEnabled());
    // Cancel comes first because it must leave "12" in place for the second round, which expects
    // the same text to be handed over.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        QString handed;
        // Has to be queued before the click: the click runs the composer modally, and the timer
        // fires inside that dialog's event loop.
        QTimer::singleShot(0, [&] {
            auto *composer = qobject_cast<CAdvancedConfigJ1850 *>(QApplication::activeModalWidget());
            if (composer == nullptr)
                return;
            // Kept in a variable of the test because the comparison is made after the click has
            // returned and the composer is closed.
            handed = composer->strFrameId;
            composer->m_edtComputedId->setText(QStringLiteral("6a6b6c"));
            if (confirm)
                composer->accept();
            else
                composer->reject();
        });
        d->AdvancedButton()->click();
        // The J1850 composer gets the text with "0" appended up to six characters.
        EXPECT_EQ(handed, QStringLiteral("120000"));
        if (!confirm) {
            EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("12"));
            continue;
        }
        // The composer leaves its result in the manager. The text field shows it in capitals
        // although it may have been typed in small letters.
        EXPECT_EQ(d->FrameIdEdit()->text(), COzmGlobalsMgr::GetInstance()->m_strComposedId.toUpper());
        EXPECT_NE(d->FrameIdEdit()->text(), QStringLiteral("12"));
        EXPECT_EQ(d->FrameIdEdit()->text(), d->m_pattern.IdTextHex(24)); // the states follow the composed text
    }
}

TEST_F(TrigOnFrmTest, TheFrameNameListFollowsTheBaseAndTheIdentifier)
{
    // "Diag" has protocol code 2, so it must not appear while CAN - STD, code 1, is chosen.
    Database(0, {{0x7E8, 1, "Speed"}, {0x100, 1, "Brake"}, {0x18DAF110, 2, "Diag"}});
    auto d = Open(0);
    EXPECT_TRUE(d->FrameNameList()->isEnabled());
    // The entries are ordered by identifier and not by the order in which the rows were added.
    EXPECT_EQ(Items(d->FrameNameList()), (QStringList{"100 - Brake", "7E8 - Speed"}));
    Choose(d->FrameNameList(), QStringLiteral("7E8 - Speed"));
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("7E8"));
    EXPECT_EQ(IdOfButtons(*d, 11), 0x7E8u);
    d->DecButton()->click();
    // Decimal identifiers are filled up to four digits: 0x100 is 0256 and 0x7E8 is 2024.
    EXPECT_EQ(Items(d->FrameNameList()), (QStringList{"0256 - Brake", "2024 - Speed"}));
    // The list is rebuilt for the new base, and the chosen frame has to be found again under its
    // new text.
    EXPECT_EQ(d->FrameNameList()->currentText(), QStringLiteral("2024 - Speed"));
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("2024"));
    d->HexButton()->click();
    EXPECT_EQ(d->FrameNameList()->currentText(), QStringLiteral("7E8 - Speed"));
    // Typing an identifier selects its entry; one that is no entry shows in the edit field.
    d->FrameIdEdit()->setText(QStringLiteral("100"));
    EXPECT_EQ(d->FrameNameList()->currentText(), QStringLiteral("100 - Brake"));
    d->FrameIdEdit()->setText(QStringLiteral("3"));
    // Index -1 means that no entry is selected; the edit field still shows the identifier so that
    // the two do not disagree.
    EXPECT_EQ(d->FrameNameList()->currentIndex(), -1);
    EXPECT_EQ(d->FrameNameList()->currentText(), QStringLiteral("3"));
    // Typing into the edit field leaves it empty.
    QTest::keyClicks(d->FrameNameList()->lineEdit(), QStringLiteral("7"));
    // The edit field only displays: a typed key is thrown away, and the identifier is entered in
    // its own field.
    EXPECT_EQ(d->FrameNameList()->lineEdit()->text(), QString());
    // The protocol decides which frames are offered.
    Choose(d->ProtocolList(), QStringLiteral("CAN - EXT"));
    EXPECT_EQ(Items(d->FrameNameList()), (QStringList{"18DAF110 - Diag"}));
}

// An identifier with don't-care bits shows "Z" in decimal and "Y" in hexadecimal for a part-known nibble; the frame
// list of the channel's database, which holds no such entry, must not read it as a number.
TEST_F(TrigOnFrmTest, AnIdentifierWithDontCareBitsSurvivesTheFrameList)
{
    Database(0, {{0x7E8, 1, "Speed"}});
    const struct {
        uint32_t base;
        const char *shown;
    } cases[] = {{1, "Z"}, {0, "YYY"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // Only the record is reset. SetUp would also drop the database association, and the frame
        // list would no longer be involved.
        Rec(0) = TriggerRecord();
        Rec(0).FrameCondition.ProtocolId = 1;
        Rec(0).FrameCondition.ChannelId = 1;
        Rec(0).FrameCondition.BaseTypeHex = c.base;
        // Bits 0, 5 and 9 lie in three different nibbles, so each of the three digits is
        // part-known and shows Y.
        Rec(0).FrameCondition.FrameBits[0] = 2;
        Rec(0).FrameCondition.FrameBits[5] = 1;
        Rec(0).FrameCondition.FrameBits[9] = 2;
        auto d = Open(0);
        EXPECT_EQ(d->FrameIdEdit()->text(), QLatin1String(c.shown));
        EXPECT_EQ(d->FrameNameList()->currentIndex(), -1);
        EXPECT_EQ(d->IdBitButton(0)->m_nState, 2);
        // A must-be-0 bit is the first thing lost if the text were read back as a number or as all
        // don't care, so it is checked apart from bit 1.
        EXPECT_EQ(d->IdBitButton(5)->m_nState, 1);
        EXPECT_EQ(d->IdBitButton(9)->m_nState, 2);
        EXPECT_EQ(d->IdBitButton(1)->m_nState, 0);
    }
}

TEST_F(TrigOnFrmTest, ChannelsSevenToTwelveListTheirOwnFrames)
{
    Enable({8, 9});
    Database(0, {{0x100, 1, "Brake"}});
    // Slot 7 belongs to CH8; CH9 is enabled as well but gets no database.
    Database(7, {{0x200, 1, "Door"}});
    auto d = Open(0);
    EXPECT_EQ(Items(d->FrameNameList()), (QStringList{"100 - Brake"}));
    Choose(d->ChannelList(), QStringLiteral("CH8"));
    EXPECT_EQ(Items(d->FrameNameList()), (QStringList{"200 - Door"}));
    EXPECT_TRUE(d->FrameNameList()->isEnabled());
    // A channel without a database offers no frame, not those of the channel shown before.
    Choose(d->ChannelList(), QStringLiteral("CH9"));
    EXPECT_EQ(d->FrameNameList()->count(), 0);
    EXPECT_FALSE(d->FrameNameList()->isEnabled());
}

TEST_F(TrigOnFrmTest, ADatabaseThatCannotBeReadLeavesTheListEmptyWithAMessage)
{
    // The database file exists and is associated, but the table that holds the frames is left out.
    Database(0, {}, {QStringLiteral("CommandId")});
    auto d = Open(0);
    EXPECT_EQ(d->FrameNameList()->count(), 0);
    EXPECT_FALSE(d->FrameNameList()->isEnabled());
    // Ends the test when no message came, since the next line reads the last one.
    ASSERT_FALSE(testing_support::Messages().Texts().isEmpty());
    EXPECT_TRUE(testing_support::Messages().LastText().startsWith(QStringLiteral("The frame list")));
    // The trigger can still be made.
    d->FrameIdEdit()->setText(QStringLiteral("123"));
    d->OnOK();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Identifier nibbles count from the low end, so the leading 1 of "123" is in nibble 2.
    EXPECT_EQ(Rec(0).FrameCondition.FrameNibbles[2], 1);
}

TEST_F(TrigOnFrmTest, CancelAfterEditsLeavesTheRecord)
{
    std::strcpy(Rec(2).TriggerName, "Before");
    StoreId(Rec(2), 0x155, 11);
    Rec(2).FrameCondition.ChannelId = 1;
    Rec(2).FrameCondition.ProtocolId = 1;
    // A copy, because Rec(2) itself is what an early write would change.
    const TriggerRecord before = Rec(2);
    auto d = Open(2);
    d->NameEdit()->setText(QStringLiteral("After"));
    d->FrameIdEdit()->setText(QStringLiteral("7E8"));
    // The edits reach name, identifier, data bits and level, and so touch each part of the record
    // compared below.
    d->DataBitButton(3)->click();
    d->LevelButton(2)->click();
    d->OnClearFields();
    d->reject();
    EXPECT_STREQ(Rec(2).TriggerName, "Before");
    EXPECT_EQ(std::memcmp(Rec(2).FrameCondition.FrameBits, before.FrameCondition.FrameBits, 33), 0);
    EXPECT_EQ(std::memcmp(Rec(2).FrameCondition.DataBits, before.FrameCondition.DataBits, 81), 0);
    EXPECT_EQ(Rec(2).FrameCondition.TriggerValueType, 0);
}

TEST_F(TrigOnFrmTest, OkWritesOnlyTheChosenLevelsOperators)
{
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        SetUp();
        TriggerRecord &r = Rec(0);
        // Value 5 is ">=" and 4 is "<=". The two levels start with different values, so a mix-up
        // between them would show.
        std::fill(r.FrameCondition.NibbleOperator, r.FrameCondition.NibbleOperator + 21, uint8_t(5));
        std::fill(r.FrameCondition.ByteOperator, r.FrameCondition.ByteOperator + 81, uint8_t(4));
        r.FrameCondition.TriggerValueType = uint8_t(level);
        // FrameId has no part in this dialog's fields, so OK must hand it back unchanged.
        r.FrameCondition.FrameId = 0xABC;
        auto d = Open(0);
        QComboBox *ops = level == 1 ? d->NibbleOperatorList(0) : d->ByteOperatorList(0);
        EXPECT_EQ(ops->currentIndex(), level == 1 ? 5 : 4);
        // Moves only the first operator, to position 3; its neighbours must keep their stored
        // values.
        Choose(ops, QStringLiteral(">"));
        d->OnOK();
        ASSERT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(r.FrameCondition.TriggerValueType, level);
        EXPECT_EQ(r.FrameCondition.FrameId, 0xABCu);
        if (level == 1) {
            EXPECT_EQ(r.FrameCondition.NibbleOperator[0], 3);
            EXPECT_EQ(r.FrameCondition.NibbleOperator[1], 5);
            EXPECT_EQ(r.FrameCondition.ByteOperator[0], 4);
        } else {
            EXPECT_EQ(r.FrameCondition.ByteOperator[0], 3);
            EXPECT_EQ(r.FrameCondition.ByteOperator[1], 4);
            // The operators of the level not chosen stay as stored, so they are still there when
            // the user returns to that level.
            EXPECT_EQ(r.FrameCondition.NibbleOperator[0], 5);
        }
    }
}

TEST_F(TrigOnFrmTest, OkPacksTheTypedPatternIntoTheRecord)
{
    auto d = Open(4);
    d->NameEdit()->setText(QStringLiteral("Over 10"));
    Choose(d->ChannelList(), QStringLiteral("CH3"));
    d->FrameIdEdit()->clear();
    // Typed key by key: letters become capitals, and x marks a digit as don't care.
    QTest::keyClicks(d->FrameIdEdit(), QStringLiteral("7ex"));
    EXPECT_EQ(d->FrameIdEdit()->text(), QStringLiteral("7EX"));
    d->LevelButton(2)->click();
    d->ByteEdit(0)->clear();
    QTest::keyClicks(d->ByteEdit(0), QStringLiteral("10"));
    Choose(d->ByteOperatorList(0), QStringLiteral(">"));
    d->OnOK();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    const FrameTriggerCondition &f = Rec(4).FrameCondition;
    EXPECT_STREQ(Rec(4).TriggerName, "Over 10");
    EXPECT_EQ(f.ChannelId, 3);
    EXPECT_EQ(f.ProtocolId, 1);
    EXPECT_EQ(f.TriggerValueType, 2);
    EXPECT_EQ(f.BaseTypeHex, 0u);
    EXPECT_EQ(f.FrameNibblesMask[0], 0);
    EXPECT_EQ(f.FrameNibbles[1], 0xE);
    // The identifier has only 11 bits, so even a fully known top digit has three bits that count.
    EXPECT_EQ(f.FrameNibblesMask[2], 0x7);
    // Data nibbles count from the first digit typed: "10" puts 1 in nibble 0 and 0 in nibble 1.
    // Identifier nibbles run the other way.
    EXPECT_EQ(f.DataNibbles[0], 1);
    EXPECT_EQ(f.DataNibblesMask[1], 0xF);
    EXPECT_EQ(f.ByteOperator[0], 3);
    const COzmSFPMgr *m = COzmSFPMgr::GetInstance();
    EXPECT_EQ(m->MatchIdPattern(0x7E3, f), 1);
    // 0x6E3 differs from 7EX in bit 8, which is fixed; the last digit may be anything.
    EXPECT_EQ(m->MatchIdPattern(0x6E3, f), 0);
    // 0x11 is above 0x10 and fires, the equal value does not. The remaining bytes are don't care,
    // so their zeros have no effect.
    const uint8_t over[10] = {0x11};
    const uint8_t equal[10] = {0x10};
    EXPECT_EQ(m->MatchDataPattern(over, f), 1);
    EXPECT_EQ(m->MatchDataPattern(equal, f), 0);
}

// Bytes typed at byte level while Dec is chosen are read as decimal numbers: 16 is 0x10 and 200 is 0xC8.
TEST_F(TrigOnFrmTest, OkPacksDecimalBytesTypedAtByteLevel)
{
    auto d = Open(5);
    d->NameEdit()->setText(QStringLiteral("Dec bytes"));
    Choose(d->ChannelList(), QStringLiteral("CH3"));
    d->FrameIdEdit()->clear();
    // The identifier has to be typed before the change to decimal, where the letter e would be
    // refused.
    QTest::keyClicks(d->FrameIdEdit(), QStringLiteral("7e3"));
    d->LevelButton(2)->click();
    d->DecButton()->click();
    d->ByteEdit(0)->clear();
    QTest::keyClicks(d->ByteEdit(0), QStringLiteral("16"));
    Choose(d->ByteOperatorList(0), QStringLiteral("="));
    d->ByteEdit(1)->clear();
    QTest::keyClicks(d->ByteEdit(1), QStringLiteral("200"));
    Choose(d->ByteOperatorList(1), QStringLiteral(">"));
    d->OnOK();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    const FrameTriggerCondition &f = Rec(5).FrameCondition;
    EXPECT_STREQ(Rec(5).TriggerName, "Dec bytes");
    EXPECT_EQ(f.BaseTypeHex, 1u);
    EXPECT_EQ(f.TriggerValueType, 2);
    EXPECT_EQ(f.DataNibbles[0], 0x1);
    EXPECT_EQ(f.DataNibbles[1], 0x0);
    // 200 is 12 * 16 + 8, which gives the nibbles C and 8.
    EXPECT_EQ(f.DataNibbles[2], 0xC);
    EXPECT_EQ(f.DataNibbles[3], 0x8);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(f.DataNibblesMask[n], 0xF) << n;
    // The third byte was left alone, so its mask is empty and the bytes from there on match
    // anything.
    EXPECT_EQ(f.DataNibblesMask[4], 0);
    EXPECT_EQ(f.ByteOperator[1], 3);
    const COzmSFPMgr *m = COzmSFPMgr::GetInstance();
    EXPECT_EQ(m->MatchIdPattern(0x7E3, f), 1);
    // 0x10 equals 16, 0xC9 is 201 and so above 200, and 0x55 falls on a don't-care byte.
    const uint8_t fires[10] = {0x10, 0xC9, 0x55};
    // 0x16 is 22. It would match only if the typed "16" had been taken as hexadecimal.
    const uint8_t hexSixteen[10] = {0x16, 0xC9};
    // 0xC8 is exactly 200, and ">" excludes the limit itself.
    const uint8_t notAbove[10] = {0x10, 0xC8};
    EXPECT_EQ(m->MatchDataPattern(fires, f), 1);
    EXPECT_EQ(m->MatchDataPattern(hexSixteen, f), 0);
    EXPECT_EQ(m->MatchDataPattern(notAbove, f), 0);
}

TEST_F(TrigOnFrmTest, TheMultipleTriggerDialogOpensItForFrameAndTimeoutTriggers)
{
    // Connects the dialog under test as the editor that the multiple trigger dialog opens for
    // these kinds.
    RegisterMultiTrigConfigDialog();
    // The number serves both as the place of the radio button and as the TriggerType expected in
    // the record, 0 for frame and 2 for time-out.
    for (const int kind : {0, 2}) {
        SCOPED_TRACE(kind);
        SetUp();
        CMultiTrigConfig dlg;
        dlg.findChildren<QRadioButton *>().at(kind)->click();
        bool seen = false;
        // Queued first, because OnAdd returns only after the dialog it opens has been closed.
        QTimer::singleShot(0, [&] {
            auto *frm = qobject_cast<CTrigOnFrm *>(QApplication::activeModalWidget());
            if (frm == nullptr)
                return;
            seen = frm->m_bTimeoutTrigger == (kind == 2 ? 1 : 0);
            // Any value from 55 to 15000 would do; without a valid one a time-out trigger would
            // not let OK close the dialog.
            frm->TimeoutEdit()->setText(QStringLiteral("100"));
            frm->OnOK();
        });
        dlg.OnAdd();
        EXPECT_TRUE(seen);
        ASSERT_EQ(dlg.TriggerList()->count(), 1);
        EXPECT_EQ(dlg.TriggerList()->item(0)->text(),
                  kind == 2 ? QStringLiteral("Timeout Trigger 1") : QStringLiteral("Frame Trigger 1"));
        EXPECT_EQ(Rec(0).TriggerType, kind);
    }
    // The registered editors are global, so they are emptied again for the tests that follow.
    for (int kind = 0; kind < 3; ++kind)
        SetTriggerEditor(kind, {});
}

} // namespace

// Opened on a time-out trigger whose fields are all away from their defaults (a name, the third channel, decimal
// base, byte level, a time-out of 2000 ms), the dialog shows each of them, and OK without a change stores them as
// they were.
TEST_F(TrigOnFrmTest, ARecordAwayFromItsDefaultsIsShownAndOkUnchangedKeepsIt)
{
    // Nibble level is left out because together with decimal it hides the data area, which is
    // expected to be visible here.
    for (const int level : {0, 2}) {
        SCOPED_TRACE(level);
        SetUp();
        TriggerRecord &r = Rec(6);
        std::strcpy(r.TriggerName, "Slow frame");
        r.TriggerType = 2;
        // f and r refer to the record itself, so after OK they show what was written, while before
        // keeps the seed.
        FrameTriggerCondition &f = r.FrameCondition;
        StoreId(r, 0x2A5, 11);
        f.ChannelId = 3;
        f.ProtocolId = 1;
        f.BaseTypeHex = 1;
        f.TriggerValueType = uint8_t(level);
        f.TimeOutTriggerVal = 2000;
        // 2 is "<" and not the default "=". The operators must come back unchanged even at bit
        // level, where they are not in use.
        std::fill(f.ByteOperator, f.ByteOperator + 81, uint8_t(2));
        const TriggerRecord before = r;
        // The kind is passed in by the caller, so it has to agree with the TriggerType seeded
        // above.
        auto d = Open(6, true);
        EXPECT_EQ(d->NameEdit()->text(), QStringLiteral("Slow frame"));
        EXPECT_EQ(d->ChannelList()->currentText(), QStringLiteral("CH3"));
        EXPECT_TRUE(d->DecButton()->isChecked());
        EXPECT_FALSE(d->HexButton()->isChecked());
        EXPECT_TRUE(d->LevelButton(level)->isChecked());
        EXPECT_EQ(d->TimeoutEdit()->text(), QStringLiteral("2000"));
        EXPECT_EQ(IdOfButtons(*d, 11), 0x2A5u);
        EXPECT_FALSE(d->DataArea()->isHidden()); // only nibble level in decimal keeps the data away
        EXPECT_TRUE(d->ShowDataButton()->isEnabled());
        d->OnOK();
        ASSERT_EQ(d->result(), QDialog::Accepted);
        EXPECT_STREQ(r.TriggerName, "Slow frame");
        EXPECT_EQ(r.TriggerType, 2);
        EXPECT_EQ(f.ChannelId, 3);
        EXPECT_EQ(f.ProtocolId, 1);
        EXPECT_EQ(f.BaseTypeHex, 1u);
        EXPECT_EQ(f.TriggerValueType, level);
        EXPECT_EQ(f.TimeOutTriggerVal, 2000u);
        EXPECT_EQ(std::memcmp(f.FrameBits, before.FrameCondition.FrameBits, sizeof f.FrameBits), 0);
        EXPECT_EQ(std::memcmp(f.ByteOperator, before.FrameCondition.ByteOperator, sizeof f.ByteOperator), 0);
    }
}

// Laid out on the screen: the buttons sit on one row, Show Data, Clear Fields, OK and Cancel from left to right, and
// at byte level each byte's value edit stands right of its operator list, on its line.
TEST_F(TrigOnFrmTest, TheButtonsAndEachBytesFieldsSitInTheirRows)
{
    Rec(0).FrameCondition.TriggerValueType = 2;
    auto d = Open(0);
    d->show();
    QApplication::processEvents();
    QList<QPushButton *> buttons;
    // Searching text by text puts the buttons in the expected screen order, whatever order
    // findChildren returns them in.
    for (const char *text : {"C&lear Fields", "OK", "Cancel"})
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == QLatin1String(text))
                buttons << b;
    // Exactly one button for each text, or the comparison of neighbours below would pair the wrong
    // ones.
    ASSERT_EQ(buttons.size(), 3);
    // Show Data comes from its accessor because its text changes with the state of the data area.
    buttons.prepend(d->ShowDataButton());
    // Rectangles in the dialog's coordinates, so that widgets with different parents can be
    // compared.
    const auto at = [&](QWidget *w) { return QRect(w->mapTo(d.get(), QPoint(0, 0)), w->size()); };
    for (int i = 1; i < buttons.size(); ++i) {
        SCOPED_TRACE(buttons[i]->text().toStdString());
        EXPECT_GT(at(buttons[i]).left(), at(buttons[i - 1]).right());
        EXPECT_EQ(at(buttons[i]).center().y(), at(buttons[0]).center().y());
    }
    // "&Hex" stands left of "&Dec", on the same line.
    EXPECT_GT(at(d->DecButton()).left(), at(d->HexButton()).right());
    EXPECT_EQ(at(d->DecButton()).center().y(), at(d->HexButton()).center().y());
    for (int b = 0; b < 8; ++b) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(Shown(*d, d->ByteEdit(b)));
        const QRect op = at(d->ByteOperatorList(b)), edit = at(d->ByteEdit(b));
        EXPECT_GT(edit.left(), op.right());
        EXPECT_FALSE(edit.intersects(op));
        // The centre of the list must lie within the height of the edit; equal tops are not
        // required, since the two kinds of widget can differ in height.
        EXPECT_TRUE(edit.top() <= op.center().y() && op.center().y() <= edit.bottom());
    }
    // At nibble level each nibble's operator list is wide enough to show its operators, left of its edit.
    d->LevelButton(1)->click();
    QApplication::processEvents();
    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(Shown(*d, d->NibbleEdit(n)));
        QComboBox *list = d->NibbleOperatorList(n);
        const QRect op = at(list), edit = at(d->NibbleEdit(n));
        // Below its minimum size hint a combo box would cut off the operator it shows.
        EXPECT_GE(op.width(), list->minimumSizeHint().width());
        EXPECT_GT(edit.left(), op.right());
    }
    d->LevelButton(2)->click();
    // The colour key shows "0", "1" and "Don't Care" from left to right, and a click does not change it.
    QGroupBox *key = nullptr;
    for (QGroupBox *g : d->findChildren<QGroupBox *>())
        if (g->title() == QLatin1String("Color Reference"))
            key = g;
    ASSERT_NE(key, nullptr);
    QList<COzmLedBtn *> leds = key->findChildren<COzmLedBtn *>();
    ASSERT_EQ(leds.size(), 3);
    // findChildren gives no screen order, so the three are sorted by position before their states
    // are checked.
    std::sort(leds.begin(), leds.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    for (int i = 0; i < 3; ++i) {
        const int state = leds[i]->m_nState;
        // From left to right the states are 1, 2 and 0, that is must be 0, must be 1 and don't
        // care.
        EXPECT_EQ(state, (i + 1) % 3);
        leds[i]->click();
        // The same kind of button steps through its states in the pattern; in the key a click must
        // leave it alone, or its colour would no longer fit its label.
        EXPECT_EQ(leds[i]->m_nState, state);
    }
    d->hide();
}
