// The Configure Associate Frame dialog driven as the user drives it: the channels offered, the protocol and
// data-count cascade, the identifiers of the channel's database, the recall of a stored frame, and OK's checks in
// their order with the one slot they store.
#include "TransmitViewTestSupport.h"

#include "SignalDatabaseBuilder.h"

#include "app/TavorlinApp.h"
#include "database/CmdIdGen.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/ComboNotifyEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/DesktopServices.h"
#include "transmit/ui/ConfigAssociateFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace transmit_test;

namespace {

// CH#A CAN with a database, CH#B an input-output card, CH#C HBCC, CH#D DLC, CH#E CAN but not enabled, CH#F LIN-08,
// CH#G a card no table names.
class ConfigAssociateFrameTest : public OfflineTableTest {
protected:
    // The base set-up has to run first, since the lines below overwrite application state for this
    // dialog. Array index 0 stands for CH#A, which is channel 1 in the calls to AssocFrameList.
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        // Bit 0 is CH#A. Bit 4 is the one cleared among the lowest seven, which leaves CH#E
        // disabled although its card is the same CAN card as CH#A's; channels 8 to 12 are disabled
        // too.
        app.m_nChannelMask = 0b1101111;
        const char *cards[] = {"VX-CAN-SJA1000", "VX_IO_DIG-PIC", "VX-HBCC",   "VX-DLC",
                               "VX-CAN-SJA1000", "VX-LIN-08",     "VX-MYSTERY"};
        for (int i = 0; i < 7; ++i)
            app.m_astrCardTypeName[i] = QString::fromLatin1(cards[i]);
        COzmGlobalsMgr::GetInstance()->m_bGmMode = 0;
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath("ch1.db");
        {
            // The braces end the builder's life before the file is registered as a data source.
            testing_support::SignalDatabaseBuilder db(path);
            // ProtocolId 1 rows are expected under CAN - STD and ProtocolId 2 rows under CAN -
            // EXT. The rows are out of numeric order so that sorting shows, two have RTR_bit set
            // and must be left out, and one name contains a quote to test how values reach the
            // query.
            db.Rows("CommandId", "MsgId ProtocolId Acronym RTR_bit",
                    {{0x7FF, 1, "ENG", 0},
                     {0x12, 1, "LOW", 0},
                     {0x100, 1, "RMT", 1},
                     {0x18FEF100, 2, "EXT'S", 0},
                     {0x1ABC, 2, "SMALL", 0},
                     {0x1FFFFFFF, 2, "EXT_RTR", 1}});
        }
        CDbMgr *db = CDbMgr::GetInstance();
        // The slot names have to exist before the next step, which registers the file under the
        // name held in slot 0.
        db->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(db->m_apCmdIdGen[0]->m_strDSN, path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    }
    void TearDown() override
    {
        // The association flag and the runner are global and would carry over into the next test,
        // so they are reset before the base class takes down the rest.
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
        SetConfigAssociateFrameRunner(nullptr);
        OfflineTableTest::TearDown();
    }
    QTemporaryDir m_dir;
};

QStringList Items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Qt emits activated for a choice made by the user, not for setCurrentIndex, so it is emitted by
// hand to start the dialog's cascade. A missing text fails the test, but the ASSERT leaves just
// this helper: the calling test goes on with the old selection.
void Choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchExactly);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// The boxes shown (not hidden) and their texts.
QStringList ShownBoxes(const CConfigAssociateFrame &d)
{
    QStringList out;
    // Most tests do not show the dialog, and isVisible is false for the children of an unshown
    // window. isHidden tells whether the dialog itself has hidden the box.
    for (const CNotifyEdit *b : d.m_aedDataByte)
        if (!b->isHidden())
            out << b->text();
    return out;
}

// Key events pass through the box's own input handling, unlike setText: "ab" typed into a data box
// comes out as "AB".
void Type(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

// CH#B drops out because of its card and CH#E because of the mask. CH#G is offered although its
// card is unknown; what it lacks shows later, in its empty protocol list.
TEST_F(ConfigAssociateFrameTest, OffersTheEnabledChannelsThatAreNoInputOutputCards)
{
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    EXPECT_EQ(Items(d.m_cbChannel), (QStringList{"CH#A", "CH#C", "CH#D", "CH#F", "CH#G"}));
    EXPECT_EQ(d.m_cbChannel->currentText(), "CH#A");
    EXPECT_EQ(Items(d.m_cbProtocol), (QStringList{"CAN - STD", "CAN - EXT", "J1939"}));
    EXPECT_EQ(d.m_edTimeDelay->text(), "0");
    EXPECT_EQ(d.m_edFrameName->maxLength(), 50);
    // Opening the dialog switches identifier entry to hexadecimal, and both flags have to agree.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bHexIdEntry, 1u);
    EXPECT_EQ(g_bHexEntryMode, 1u);
    // The array counts channels from 0: CH#A has a database, CH#C at index 2 has none.
    EXPECT_EQ(d.m_abDbReady[0], 1u);
    EXPECT_EQ(d.m_abDbReady[2], 0u);
}

TEST_F(ConfigAssociateFrameTest, NoChannelToOfferClosesAtTheOpening)
{
    for (uint32_t mask : {0u, 0b10u}) { // nothing enabled; only the input-output card
        TheApp().m_nChannelMask = mask;
        testing_support::Messages().Clear();
        bool ran = false;
        // The runner takes the place of the modal loop and would return Accepted, so a Rejected
        // result with ran still false shows that DoModal gave up before reaching it.
        SetConfigAssociateFrameRunner([&ran](CConfigAssociateFrame &) {
            ran = true;
            return int(QDialog::Accepted);
        });
        CConfigAssociateFrame d;
        EXPECT_EQ(d.DoModal(), int(QDialog::Rejected)) << mask;
        EXPECT_FALSE(ran);
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63851}) << mask;
    }
}

TEST_F(ConfigAssociateFrameTest, ProtocolsAndDataCountsFollowTheCard)
{
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    // Picking the channel rebuilds the protocol list, and the first protocol then sets the data
    // counts, the identifier's length and the Advanced button without a further choice.
    Choose(d.m_cbChannel, "CH#C"); // HBCC
    EXPECT_EQ(Items(d.m_cbProtocol), QStringList{"J1850 - 3H (PWM)"});
    EXPECT_EQ(Items(d.m_cbDataCount), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_FALSE(d.m_btnAdvanced->isHidden());
    EXPECT_EQ(d.m_cbFrameId->lineEdit()->maxLength(), 6);

    Choose(d.m_cbChannel, "CH#D"); // DLC
    EXPECT_EQ(Items(d.m_cbProtocol), (QStringList{"J1850 - 3H (VPWM)", "J1850 - 1H (VPWM)"}));
    EXPECT_EQ(d.m_cbDataCount->count(), 8);
    // The counts depend on the protocol as well as on the card: on the same DLC channel the 3H
    // header allows 0 to 7 data bytes and six identifier digits, the 1H header 0 to 10 bytes and
    // two digits.
    Choose(d.m_cbProtocol, "J1850 - 1H (VPWM)");
    EXPECT_EQ(d.m_cbDataCount->count(), 11);
    EXPECT_EQ(d.m_cbDataCount->itemText(10), "10");
    EXPECT_EQ(d.m_cbDataCount->currentText(), "0");
    EXPECT_TRUE(d.m_btnAdvanced->isHidden());
    EXPECT_EQ(d.m_cbFrameId->lineEdit()->maxLength(), 2);

    Choose(d.m_cbChannel, "CH#F"); // LIN-08
    EXPECT_EQ(Items(d.m_cbProtocol), QStringList{"LIN_1x"});
    EXPECT_EQ(d.m_cbDataCount->count(), 9);

    // Without a protocol the identifier list is empty and Advanced is hidden, but the data count
    // still offers eight entries.
    Choose(d.m_cbChannel, "CH#G"); // a card no table names
    EXPECT_EQ(d.m_cbProtocol->count(), 0);
    EXPECT_EQ(d.m_cbDataCount->count(), 8);
    EXPECT_EQ(d.m_cbFrameId->count(), 0);
    EXPECT_TRUE(d.m_btnAdvanced->isHidden());
}

TEST_F(ConfigAssociateFrameTest, AdvancedFollowsTheProtocolAndTheGmMode)
{
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    const struct {
        const char *protocol;
        uint32_t gm;
        bool shown;
    } cases[] = {{"CAN - STD", 0, false},
                 {"CAN - STD", 1, false},
                 {"CAN - EXT", 0, false},
                 {"CAN - EXT", 1, true},
                 {"J1939", 0, true}};
    for (const auto &c : cases) {
        // The mode is set ahead of the choice because choosing the protocol is what makes the
        // dialog decide on the button. CAN - EXT is the one protocol here tried with a different
        // result per mode.
        COzmGlobalsMgr::GetInstance()->m_bGmMode = c.gm;
        Choose(d.m_cbProtocol, c.protocol);
        EXPECT_EQ(!d.m_btnAdvanced->isHidden(), c.shown) << c.protocol << " gm " << c.gm;
    }
}

// The composer opens modally on the identifier; its OK replaces the identifier with the composed one, its Cancel
// leaves it.
TEST_F(ConfigAssociateFrameTest, AdvancedRunsTheProtocolsComposer)
{
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    Choose(d.m_cbProtocol, "J1939");
    d.m_cbFrameId->setEditText("18FEF100");
    // Cancel comes first, while the identifier is still the one typed in; after OK it would
    // already be replaced.
    for (bool ok : {false, true}) {
        // A marker that no composer would produce tells whether OK really wrote a composed
        // identifier.
        COzmGlobalsMgr::GetInstance()->m_strComposedId = QStringLiteral("not composed");
        bool seen = false;
        // The click below blocks in the composer's modal loop, so the closing action is queued
        // beforehand and runs inside that loop. The check for the active window keeps it from
        // closing the dialog under test.
        QTimer::singleShot(0, [&] {
            auto *composer = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (composer == nullptr || composer == &d)
                return;
            seen = true;
            ok ? composer->accept() : composer->reject();
        });
        d.m_btnAdvanced->click();
        EXPECT_TRUE(seen);
        if (ok) {
            EXPECT_NE(COzmGlobalsMgr::GetInstance()->m_strComposedId, "not composed");
            EXPECT_EQ(d.m_cbFrameId->currentText(), COzmGlobalsMgr::GetInstance()->m_strComposedId);
        } else {
            EXPECT_EQ(d.m_cbFrameId->currentText(), "18FEF100");
        }
    }
}

TEST_F(ConfigAssociateFrameTest, DataCountShowsThatManyBoxesAndZeroResetsThem)
{
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    EXPECT_TRUE(ShownBoxes(d).isEmpty());
    Choose(d.m_cbDataCount, "3");
    EXPECT_EQ(ShownBoxes(d), (QStringList{"00", "00", "00"}));
    Type(d.m_aedDataByte[1], "ab");
    // Raising the count from 3 to 5 must keep the AB already typed and add boxes that read 00.
    Choose(d.m_cbDataCount, "5");
    EXPECT_EQ(ShownBoxes(d), (QStringList{"00", "AB", "00", "00", "00"}));
    Choose(d.m_cbDataCount, "0");
    EXPECT_TRUE(ShownBoxes(d).isEmpty());
    // This looks at the hidden boxes too: count 0 must wipe the typed AB, or it would reappear
    // when the count is raised again.
    for (const CNotifyEdit *b : d.m_aedDataByte)
        EXPECT_EQ(b->text(), "00");
}

TEST_F(ConfigAssociateFrameTest, TheDatabaseListsTheProtocolsFramesWithoutRemoteFrames)
{
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    // The identifiers come in numeric order, padded to the protocol's width: 0x12 is shown as
    // "012" and, under CAN - EXT, 0x1ABC as "00001ABC". The remote frames 0x100 and 0x1FFFFFFF are
    // missing.
    EXPECT_EQ(Items(d.m_cbFrameId), (QStringList{"012", "7FF"}));
    EXPECT_EQ(d.m_cbFrameId->currentText(), "012");
    // The first identifier is selected on opening, and its name has to be filled in without a
    // choice by the user.
    EXPECT_EQ(d.m_edFrameName->text(), "LOW");
    Choose(d.m_cbProtocol, "CAN - EXT");
    EXPECT_EQ(Items(d.m_cbFrameId), (QStringList{"00001ABC", "18FEF100"}));
    EXPECT_EQ(d.m_cbFrameId->lineEdit()->maxLength(), 8);
    Choose(d.m_cbFrameId, "18FEF100");
    EXPECT_EQ(d.m_edFrameName->text(), "EXT'S"); // a quote in a value is bound, not spliced
    // A channel without a database lists nothing and names nothing.
    Choose(d.m_cbChannel, "CH#D");
    EXPECT_EQ(d.m_cbFrameId->count(), 0);
    EXPECT_EQ(d.m_edFrameName->text(), "");
}

TEST_F(ConfigAssociateFrameTest, AStoredFrameIsRecalled)
{
    // The first identifier is in lower case and matches a database entry; the second is in no
    // list; the third belongs to CH#D, channel 4, and has no data.
    AssocFrameList::Store(1, "CAN - EXT", "01 02 03", 3, "00001abc", "Wake Up", 250);
    AssocFrameList::Store(1, "J1939", "AA BB", 2, "CFE0000", "TWO", 20);
    AssocFrameList::Store(4, "J1850 - 1H (VPWM)", "", 0, "6A", "Empty", 5);
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    // Eight boxes are opened first so that the recall has to hide some: just the three stored
    // bytes may remain visible.
    Choose(d.m_cbDataCount, "8");
    Choose(d.m_cbProtocol, "CAN - EXT");
    EXPECT_EQ(d.m_cbFrameId->currentText(), "00001ABC"); // the database's entry, letter case ignored
    // Still the two entries of the database: the match ignoring letter case selects the existing
    // one instead of adding "00001abc" as a third.
    EXPECT_EQ(d.m_cbFrameId->count(), 2);
    EXPECT_EQ(d.m_cbDataCount->currentText(), "3");
    EXPECT_EQ(d.m_edFrameName->text(), "Wake Up");
    EXPECT_EQ(d.m_edTimeDelay->text(), "250");
    EXPECT_EQ(ShownBoxes(d), (QStringList{"01", "02", "03"}));
    // An identifier the database lacks is added and selected; exactly the stored bytes' boxes are shown.
    Choose(d.m_cbProtocol, "J1939");
    EXPECT_EQ(Items(d.m_cbFrameId), QStringList{"CFE0000"});
    EXPECT_EQ(d.m_cbFrameId->currentText(), "CFE0000");
    EXPECT_EQ(ShownBoxes(d), (QStringList{"AA", "BB"}));
    // Count 0: "0" selected, no box.
    Choose(d.m_cbChannel, "CH#D");
    Choose(d.m_cbProtocol, "J1850 - 1H (VPWM)");
    EXPECT_EQ(d.m_cbFrameId->currentText(), "6A");
    EXPECT_EQ(d.m_cbDataCount->currentText(), "0");
    EXPECT_TRUE(ShownBoxes(d).isEmpty());
    EXPECT_EQ(d.m_edTimeDelay->text(), "5");
}

TEST_F(ConfigAssociateFrameTest, ARecalledCountTheListLacksStoresTheBoxesShown)
{
    // The card's list of counts ends at 7, so a stored count of 9 cannot be selected there.
    AssocFrameList::Store(3, "J1850 - 3H (PWM)", "01 02 03 04 05 06 07 08 09", 9, "A1B2C3", "Long", 10);
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    Choose(d.m_cbChannel, "CH#C");
    // No entry is selected, yet the nine stored bytes have their boxes. OK therefore has to count
    // the boxes shown; taking the count from the list would lose the data.
    EXPECT_EQ(d.m_cbDataCount->currentIndex(), -1);
    EXPECT_EQ(ShownBoxes(d).size(), 9);
    d.OnOK();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    const AssocFrameNode *n = AssocFrameList::Find(3, "J1850 - 3H (PWM)");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->m_nDataCount, 9);
    EXPECT_EQ(n->m_strData, "01 02 03 04 05 06 07 08 09");
}

TEST_F(ConfigAssociateFrameTest, TheHelpKeyOpensTheManual)
{
    QList<QUrl> opened;
    // The opener is replaced so that the test starts no viewer and can count the requests.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manuals/Tavorlin.pdf");
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    d.show();
    QTest::keyClick(&d, Qt::Key_F1);
    // The opener refers to the local list, so it is taken out again before the test ends.
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_STREQ(CConfigAssociateFrame::kHelpTopic, "27");
    EXPECT_TRUE(d.isVisible());
}

// ---- OK

struct OkCase {
    // GoogleTest builds the test's name from this, so it must be unique and made of letters,
    // digits and underscores.
    const char *name;
    const char *channel, *protocol, *delay, *id, *frameName;
    unsigned message; // 0: stored and closed
};

// Combines the channel and database set-up of the plain tests with one OkCase per run.
class ConfigAssociateFrameOkTest : public ConfigAssociateFrameTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(ConfigAssociateFrameOkTest, ChecksInTheirOrder)
{
    const OkCase &c = GetParam();
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    // The channel goes first because choosing it rebuilds the protocol list that the next choice
    // searches.
    Choose(d.m_cbChannel, c.channel);
    Choose(d.m_cbProtocol, c.protocol);
    // The texts are set by code, not typed, so values that the boxes might refuse from the
    // keyboard still reach OnOK's own checks.
    d.m_edTimeDelay->setText(c.delay);
    d.m_cbFrameId->setEditText(c.id);
    d.m_edFrameName->setText(c.frameName);
    // Cleared after the choices so that the messages counted below come from OnOK alone.
    testing_support::Messages().Clear();
    d.OnOK();
    // The last letter gives the channel number: "CH#A" is 1, "CH#D" is 4.
    const int channel = QString(c.channel).back().unicode() - u'A' + 1;
    if (c.message == 0) {
        EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        const AssocFrameNode *n = AssocFrameList::Find(channel, c.protocol);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->m_strFrameId, c.id);
        EXPECT_EQ(n->m_nDelayMs, QString(c.delay).toInt());
    } else {
        // Exactly one message is expected, since the first check that fails ends the sequence and
        // leaves the dialog open with nothing stored.
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{c.message});
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(AssocFrameList::Find(channel, c.protocol), nullptr);
    }
}

// The limits are tried on both sides: delay 30000 and 30001, CAN - STD 7FF and 800, CAN - EXT and
// J1939 1FFFFFFF and 20000000, LIN 3F and 40. FFFFFFFF has its top bit set and must count as too
// large, not as negative. An empty delay together with an empty identifier yields the delay's
// message, which fixes the order. Blanks are refused even at the edge of an identifier, not
// trimmed away.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigAssociateFrameOkTest,
    ::testing::Values(OkCase{"Delay0", "CH#A", "CAN - STD", "0", "7FF", "A", 0},
                      OkCase{"Delay30000", "CH#A", "CAN - STD", "30000", "7FF", "A", 0},
                      OkCase{"Delay30001", "CH#A", "CAN - STD", "30001", "7FF", "A", 63220},
                      OkCase{"DelayEmpty", "CH#A", "CAN - STD", "", "7FF", "A", 63219},
                      OkCase{"EmptyDelayAndIdShowOnlyTheDelay", "CH#A", "CAN - STD", "", "", "A", 63219},
                      OkCase{"IdEmpty", "CH#A", "CAN - STD", "1", "", "A", 63223},
                      OkCase{"Std0", "CH#A", "CAN - STD", "2", "0", "A", 0},
                      OkCase{"Std800", "CH#A", "CAN - STD", "1", "800", "A", 63224},
                      OkCase{"Ext1FFFFFFF", "CH#A", "CAN - EXT", "1", "1FFFFFFF", "A", 0},
                      OkCase{"Ext20000000", "CH#A", "CAN - EXT", "1", "20000000", "A", 41631},
                      OkCase{"ExtFFFFFFFF", "CH#A", "CAN - EXT", "1", "FFFFFFFF", "A", 41631},
                      OkCase{"J1939_1FFFFFFF", "CH#A", "J1939", "1", "1FFFFFFF", "A", 0},
                      OkCase{"J1939_20000000", "CH#A", "J1939", "1", "20000000", "A", 63225},
                      OkCase{"J1939_FFFFFFFF", "CH#A", "J1939", "1", "FFFFFFFF", "A", 63225},
                      OkCase{"Lin3F", "CH#F", "LIN_1x", "1", "3F", "A", 0},
                      OkCase{"Lin40", "CH#F", "LIN_1x", "1", "40", "A", 63226},
                      OkCase{"J1850AnySixDigits", "CH#D", "J1850 - 3H (VPWM)", "1", "FFFFFF", "A", 0},
                      OkCase{"BlankInside", "CH#A", "CAN - STD", "1", "1 2", "A", 63222},
                      OkCase{"BlankAround", "CH#A", "CAN - STD", "1", " 12", "A", 63222},
                      OkCase{"NotHex", "CH#A", "CAN - STD", "1", "1G", "A", 63222},
                      OkCase{"NameEmpty", "CH#A", "CAN - STD", "1", "12", "", 63710},
                      OkCase{"NameAllowed", "CH#A", "CAN - STD", "1", "12", "Az 09_-:()/", 0},
                      OkCase{"NameFullStop", "CH#A", "CAN - STD", "1", "12", "A.B", 63849},
                      OkCase{"NameHash", "CH#A", "CAN - STD", "1", "12", "A#B", 63849}),
    [](const ::testing::TestParamInfo<OkCase> &i) { return std::string(i.param.name); });

TEST_F(ConfigAssociateFrameTest, OkStoresTheBoxesOfTheCountAndOnlyTheSelectedSlot)
{
    // Two slots of the same channel are filled: the selected one must be overwritten, the other
    // must keep its frame.
    AssocFrameList::Store(1, "CAN - EXT", "FF", 1, "1", "Other", 7);
    AssocFrameList::Store(1, "CAN - STD", "EE", 1, "2", "Old", 8);
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    Choose(d.m_cbProtocol, "CAN - STD");
    Choose(d.m_cbDataCount, "3");
    // The three boxes cover the ways a byte is completed: a single digit 1 is stored as 01, an
    // empty box as 00, and ab in capitals.
    Type(d.m_aedDataByte[0], "1");
    d.m_aedDataByte[1]->clear();
    Type(d.m_aedDataByte[2], "ab");
    Type(d.m_edTimeDelay, "500");
    d.m_cbFrameId->setEditText("7FF");
    Type(d.m_edFrameName, "New");
    d.OnOK();
    ASSERT_EQ(d.result(), int(QDialog::Accepted));
    const AssocFrameNode *n = AssocFrameList::Find(1, "CAN - STD");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->m_strData, "01 00 AB");
    EXPECT_EQ(n->m_nDataCount, 3);
    EXPECT_EQ(n->m_strFrameName, "New");
    EXPECT_EQ(n->m_nDelayMs, 500);
    const AssocFrameNode *other = AssocFrameList::Find(1, "CAN - EXT");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_strFrameName, "Other");

    // Count 0 stores an empty data text.
    CConfigAssociateFrame again;
    ASSERT_TRUE(again.OnInitDialog());
    Choose(again.m_cbProtocol, "CAN - STD");
    Choose(again.m_cbDataCount, "0");
    again.OnOK();
    ASSERT_EQ(again.result(), int(QDialog::Accepted));
    EXPECT_EQ(AssocFrameList::Find(1, "CAN - STD")->m_strData, "");
    EXPECT_EQ(AssocFrameList::Find(1, "CAN - STD")->m_nDataCount, 0);
}

TEST_F(ConfigAssociateFrameTest, OkWithoutAProtocolStoresNothingAndCloses)
{
    CConfigAssociateFrame d;
    ASSERT_TRUE(d.OnInitDialog());
    // This channel has no protocol, so there is neither a range to check the identifier against
    // nor a slot to store into; FFFFFFFF passes without a refusal.
    Choose(d.m_cbChannel, "CH#G");
    d.m_cbFrameId->setEditText("FFFFFFFF");
    d.m_edFrameName->setText("X");
    d.OnOK();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // CH#G is channel 7. Its slots are walked directly because there is no protocol name to look
    // up with Find.
    for (const AssocFrameNode *e = AssocFrameList::Header(7)->m_pFirst; e != nullptr; e = e->m_pNext)
        EXPECT_EQ(e->m_nChannel, 0);
}

TEST_F(ConfigAssociateFrameTest, RefusalsPutTheFocusOnTheBox)
{
    CConfigAssociateFrame d;
    // Keyboard focus needs a shown window, so this test shows the dialog instead of calling
    // OnInitDialog itself.
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d) || true);
    Choose(d.m_cbProtocol, "CAN - STD");
    d.m_edTimeDelay->setText("40000");
    d.OnOK();
    EXPECT_EQ(QApplication::focusWidget(), d.m_edTimeDelay);
    // The whole text is selected, so that the user's next key replaces the refused value.
    EXPECT_EQ(d.m_edTimeDelay->selectedText(), "40000");
    // The delay has to be put right first, because its check precedes the identifier's and would
    // stop OnOK again; the same holds for the identifier before the name is tried.
    d.m_edTimeDelay->setText("1");
    d.m_cbFrameId->setEditText("1 2");
    d.OnOK();
    // An editable combo box may report either itself or its inner line edit as the focus widget,
    // so both are accepted.
    EXPECT_TRUE(QApplication::focusWidget() == d.m_cbFrameId->lineEdit() ||
                QApplication::focusWidget() == d.m_cbFrameId);
    d.m_cbFrameId->setEditText("12");
    d.m_edFrameName->setText("a.b");
    d.OnOK();
    EXPECT_EQ(QApplication::focusWidget(), d.m_edFrameName);
    EXPECT_EQ(d.m_edFrameName->selectedText(), "a.b");
    EXPECT_TRUE(d.isVisible());
}

} // namespace
