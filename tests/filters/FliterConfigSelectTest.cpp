// The filter configuration's channel and protocol selection: the protocols of the chosen channel's card, the frame
// list from that channel's own database (a query of its own), the LIN protected identifier and the state of the
// composer button.
#include "FliterConfigFixture.h"

#include "../harness/TestMain.h"
#include "SignalDatabaseBuilder.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace filters;
using namespace fltcfg_test;

namespace {

// Fixture for tests that need a real frame table. SetUp registers one temporary database under the
// data source names of slots 0, 1 and 7, but marks just slots 0 and 7 as associated. Slot 1 (CH2)
// therefore has a reachable file that the dialog still has to ignore, which keeps "no file" and
// "no association" apart in the tests.
class FliterConfigSelectTest : public FliterConfigTest {
protected:
    void SetUp() override
    {
        FliterConfigTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("frames.db");
        testing_support::SignalDatabaseBuilder db(path);
        // The two rows of protocol 1 go in with 7E8 before 100, while the tests expect 100 first,
        // so a list in plain insertion order would not pass. The lower-case "brake" also shows
        // that the acronym is displayed as stored.
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym",
                {{0x7E8, 1, "Engine", "ENGINE"},
                 {0x100, 1, "Brake", "brake"},
                 {0x18DAF110, 2, "Diag", "DIAG"},
                 {0x0CF00400, 6, "Eec1", "EEC1"},
                 {0x3D, 7, "Slave", "SLAVE1"},
                 {0x3C, 8, "Master", "MASTER"},
                 {0x686AF1, 5, "Request", "REQ"}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        // The slot names must exist before the loop below looks them up: value() yields an empty
        // name for a missing slot, and the file would then be registered under that empty name.
        mgr->InitSlotNames(12);
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        for (int slot : {0, 1, 7}) {
            CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames.value(slot), path);
            store->m_abChannelDbAssociated[slot] = slot == 1 ? 0 : 1; // CH2 has a file but no association
        }
    }
    void TearDown() override
    {
        // The flags live in a singleton that outlasts the test. The loop clears the whole array,
        // not just slots 0, 1 and 7, because a test may associate a further slot, as the one for
        // CH10 does with slot 9.
        for (uint32_t &a : COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated)
            a = 0;
        FliterConfigTest::TearDown();
    }
    // Does what a user's pick does. setCurrentIndex() does not raise activated(), so the signal is
    // emitted by hand. That also makes it possible to choose the channel already shown a second
    // time, where the index does not change at all.
    void ChooseChannel(CFliterConfig &d, const char *name)
    {
        d.m_cboChannel->setCurrentIndex(d.m_cboChannel->findText(QLatin1String(name)));
        emit d.m_cboChannel->activated(d.m_cboChannel->currentIndex());
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FliterConfigSelectTest, TheFrameListComesFromTheChannelsDatabaseInTheProtocolsFormat)
{
    CCmdIdGen *shared = CDbMgr::GetInstance()->m_apCmdIdGen[0];
    ASSERT_NE(shared, nullptr);
    // A marker on the slot's shared record set. The dialog has to read the frames through a query
    // of its own, so at the end this filter must be unchanged and the shared set still closed.
    shared->m_strFilter = QStringLiteral("[MsgId] = 5");
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    // A value that is wrong on purpose: finding 0 after the protocol choice proves that filling
    // the list wrote the channel, not that it was 0 from the start.
    d.m_nFilterChannel = 5;
    SelectProtocol(d, "CAN - STD");
    EXPECT_EQ(Items(d.m_cboFrame), QStringList({"100 brake", "7E8 ENGINE"}));
    EXPECT_EQ(d.m_nFilterChannel, 0);
    SelectProtocol(d, "CAN - EXT");
    EXPECT_EQ(Items(d.m_cboFrame), QStringList({"18DAF110 DIAG"}));
    SelectProtocol(d, "J1939");
    EXPECT_EQ(Items(d.m_cboFrame), QStringList({"0CF00400 EEC1"}));
    d.m_rdoDec->click();
    // 0x0CF00400 is 217056256 in decimal. The base switch alone refills the list; no new protocol
    // choice is needed.
    EXPECT_EQ(Items(d.m_cboFrame), QStringList({"217056256 EEC1"}));
    SelectProtocol(d, "CAN - STD");
    // Decimal standard identifiers are padded to four digits, so 0x100 appears as 0256 beside 2024
    // (0x7E8).
    EXPECT_EQ(Items(d.m_cboFrame), QStringList({"0256 brake", "2024 ENGINE"}));
    // A frame chosen from the list sets the identifier.
    d.m_cboFrame->setCurrentIndex(1);
    emit d.m_cboFrame->activated(1);
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("2024"));
    // The string runs from the highest bit to the lowest, with 2 for a set bit and 1 for a clear
    // one. 2024 is 0x7E8, binary 11111101000, hence 22222212111.
    EXPECT_EQ(IdBits(d, 11), QStringLiteral("22222212111"));
    // The slot's shared frame record set is left as it was.
    EXPECT_EQ(shared->m_strFilter, QStringLiteral("[MsgId] = 5"));
    EXPECT_FALSE(shared->IsOpen());
    d.OnCancel();
}

TEST_F(FliterConfigSelectTest, EveryChannelHasItsOwnDatabase)
{
    CFliterConfig d;
    ResponderMode(false, 0);
    d.m_nChannel = 0;
    ASSERT_TRUE(d.OnInitDialog());
    ChooseChannel(d, "CH8"); // card "LIN"
    EXPECT_EQ(d.m_nChannel, 7);
    EXPECT_EQ(Items(d.m_cboProtocol), QStringList({"LIN_2x"}));
    // The table holds two LIN rows under different protocol numbers. LIN_2x lists just the one
    // stored with 8; the slave frame 3D, stored with 7, must not appear.
    EXPECT_EQ(Items(d.m_cboFrame), QStringList({"3C MASTER"}));
    EXPECT_EQ(d.m_nFilterChannel, 7);
    d.m_rdoDec->click();
    // The box already shows CH8, so this runs the channel choice again with decimal selected: 0x3C
    // is now listed as 60.
    ChooseChannel(d, "CH8");
    EXPECT_EQ(Items(d.m_cboFrame), QStringList({"60 MASTER"}));
    ChooseChannel(d, "CH2"); // a file, but not associated
    EXPECT_EQ(Items(d.m_cboProtocol), QStringList({"J1850 - 3H (PWM)"}));
    EXPECT_EQ(Items(d.m_cboFrame), QStringList());
    // A channel without an association empties the list but leaves the filter channel at its last
    // value, here 7 from CH8.
    EXPECT_EQ(d.m_nFilterChannel, 7);
    d.OnCancel();

    // A channel box text that no channel has any more: no database (not channel 1's).
    CFliterConfig renamed;
    OpenFilterAdd(renamed, 0);
    SelectProtocol(renamed, "CAN - STD");
    // Proves that the list was filled before the rename, so that the empty list further down is an
    // effect of the new name.
    ASSERT_EQ(Items(renamed.m_cboFrame).size(), 2);
    // The channel box was filled at opening and still shows the old name. The lookup by that text
    // now finds no channel, and it must not fall back to slot 0.
    g_astrChannelNames[0] = QStringLiteral("Powertrain");
    SelectProtocol(renamed, "CAN - STD");
    EXPECT_EQ(Items(renamed.m_cboFrame), QStringList());
    EXPECT_EQ(renamed.ShowDatabaseInTitle(0), 0);
    renamed.OnCancel();
}

TEST_F(FliterConfigSelectTest, AChannelWithoutAProtocolEmptiesIdentifierAndList)
{
    TheApp().m_astrCardTypeName[9] = QStringLiteral("VX-DLC"); // VPWM mode 2
    // Associates slot 9, so that a missing association cannot be the reason for the empty list;
    // what the channel lacks is a protocol for its card.
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[9] = 1;
    CFliterConfig d;
    ResponderMode(false, 0);
    d.m_nChannel = 0;
    ASSERT_TRUE(d.OnInitDialog());
    // Gives the identifier box and the list some content first. Without it the checks for
    // emptiness after the channel change would also pass if nothing were cleared.
    d.m_edtId->setText(QStringLiteral("7E8"));
    ASSERT_FALSE(Items(d.m_cboFrame).isEmpty());
    ChooseChannel(d, "CH10");
    EXPECT_EQ(d.m_cboProtocol->count(), 0);
    EXPECT_EQ(d.m_edtId->text(), QString());
    EXPECT_EQ(d.m_cboFrame->count(), 0);
    d.OnCancel();
}

TEST_F(FliterConfigSelectTest, LinProtectedIdentifier)
{
    CFliterConfig d;
    OpenFilterAdd(d, 3); // LIN_1x
    struct Case {
        const char *id;
        const char *shown;
    };
    // The two parity bits are placed above the six identifier bits. For 01 the even parity is 1
    // and the inverted one is 1, giving c1; for 00 they are 0 and 1, giving 80. 40 has no bit
    // among the lower six and so gives 80 like 00. X1 is no number and shows nothing. The result
    // is lower-case hexadecimal.
    const Case hex[] = {{"3C", "3c"}, {"01", "c1"}, {"00", "80"}, {"40", "80"}, {"X1", ""}, {"3F", "bf"}};
    for (const Case &c : hex) {
        d.m_edtId->setText(QString::fromLatin1(c.id));
        EXPECT_EQ(d.m_edtLinProtectedId->text(), QString::fromLatin1(c.shown)) << c.id;
    }
    d.m_rdoDec->click(); // the identifier is read in the base it is shown in
    // Read in decimal, 60 is 0x3C, so the result equals that of the first hexadecimal case. The
    // protected identifier itself stays hexadecimal in either base.
    d.m_edtId->setText(QStringLiteral("60"));
    EXPECT_EQ(d.m_edtLinProtectedId->text(), QStringLiteral("3c"));
    d.m_edtId->setText(QStringLiteral("1"));
    EXPECT_EQ(d.m_edtLinProtectedId->text(), QStringLiteral("c1"));
    d.OnCancel();

    // Only "LIN_1x" shows one.
    CFliterConfig lin2;
    OpenFilterAdd(lin2, 4);
    lin2.m_edtId->setText(QStringLiteral("3C"));
    EXPECT_EQ(lin2.m_edtLinProtectedId->text(), QString());
    lin2.OnCancel();
}

TEST_F(FliterConfigSelectTest, TheComposerButtonFollowsProtocolAndIdentifier)
{
    struct Case {
        int channel;
        const char *protocol;
        bool gm;
        bool dec;
        const char *id;
        bool enabled;
    };
    // J1939 and the 3H forms of J1850 need no GM mode, CAN - EXT does, and CAN - STD stays
    // disabled even with it. In hexadecimal a character that is no hex digit disables the button;
    // in decimal the text is not examined, so even "Z" leaves it enabled.
    const Case cases[] = {
        {0, "J1939", false, false, "0CF00400", true},          {0, "J1939", false, false, "0CF0040X", false},
        {0, "J1939", false, false, "0CF0040Y", false},         {0, "J1939", false, true, "Z", true},
        {0, "CAN - EXT", false, false, "18DAF110", false},     {0, "CAN - EXT", true, false, "18DAF110", true},
        {0, "CAN - EXT", true, false, "18DAF11X", false},      {0, "CAN - STD", true, false, "7E8", false},
        {1, "J1850 - 3H (PWM)", false, false, "686AF1", true}, {6, "J1850 - 3H (VPWM)", false, false, "686AFX", false},
        {2, "J1850 - 1H (VPWM)", false, false, "6A", false},   {3, "LIN_1x", false, false, "3C", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " " + c.id);
        // Set for every case before its dialog opens, so that the mode of the preceding case does
        // not carry over through the singleton.
        COzmGlobalsMgr::GetInstance()->m_bGmMode = c.gm ? 1 : 0;
        CFliterConfig d;
        OpenFilterAdd(d, c.channel);
        EXPECT_FALSE(d.m_btnAdvanced->isEnabled()); // filter add opens with it disabled
        SelectProtocol(d, c.protocol);
        if (c.dec)
            d.m_rdoDec->click();
        // The text comes last, after protocol and base, because the button's state depends on all
        // three and the base decides whether the characters are examined.
        d.m_edtId->setText(QString::fromLatin1(c.id));
        EXPECT_EQ(d.m_btnAdvanced->isEnabled(), c.enabled);
        d.OnCancel();
    }
}

TEST_F(FliterConfigSelectTest, FilterEditSetsTheComposerButtonByTheStoredRow)
{
    struct Case {
        const char *protocol;
        const char *id;
        bool advanced;
        bool protocolBox;
    };
    // Unlike filter add, filter edit derives the button from the stored row at opening: a complete
    // J1939 identifier enables it, one with X in place of digits does not. The protocol box is
    // disabled in all three cases.
    const Case cases[] = {
        {"J1939", "0CF00400", true, false}, {"J1939", "0CF004XX", false, false}, {"CAN - STD", "7E8", false, false}};
    FilterMode(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        CFliterConfig d;
        // The stored row has to be in the members before OnInitDialog(), which builds the dialog's
        // state from them.
        d.m_nChannel = 0;
        d.m_strChannelName = QStringLiteral("CH1");
        d.m_strProtocol = QString::fromLatin1(c.protocol);
        d.m_strFrameId = QString::fromLatin1(c.id);
        d.m_strBitNib = QStringLiteral("2");
        d.m_strHexDec = QStringLiteral("1");
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_EQ(d.m_btnAdvanced->isEnabled(), c.advanced);
        EXPECT_EQ(d.m_cboProtocol->isEnabled(), c.protocolBox);
        d.OnCancel();
    }
}

TEST_F(FliterConfigSelectTest, TheTitleNamesTheChannelsDatabase)
{
    const QString seventy = QStringLiteral("C:/") + QString(61, u'd') + QStringLiteral("/ab.db"); // 70 characters
    // 70 characters is the longest path shown whole, 3 + 61 + 6. The count is asserted because the
    // test depends on sitting exactly on that limit; "longer" has one character more and shrinks
    // to C:/../ab.db.
    ASSERT_EQ(seventy.size(), 70);
    const QString longer = QStringLiteral("C:/") + QString(62, u'd') + QStringLiteral("/ab.db");
    struct Case {
        bool responder;
        int channel;
        QString path;
        const char *title;
        int result;
    };
    const Case cases[] = {
        {false, 0, QString(), "Filter Configuration - [DB = None]", 0},
        {false, 0, QStringLiteral("/data/engine.db"), "Filter Configuration - [DB = /data/engine.db]", 1},
        {false, 0, QStringLiteral(" /data/engine.db  "), "Filter Configuration - [DB = /data/engine.db]", 1},
        {false, 0, longer, "Filter Configuration - [DB = C:/../ab.db]", 1},
        {true, 0, QString(), "Frame Responder - [DB = None]", 0},
        {true, 0, QStringLiteral("/data/engine.db"), "Frame Responder - [DB = /data/engine.db]", 1},
        {true, 7, QStringLiteral("/data/lin.db"), "Frame Responder - [DB = /data/lin.db]", 1}, // channel 8
        {false, 1, QStringLiteral("/data/x.db"), "Filter Configuration", 0}, // a path but no association
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The title takes its path from this table and not from the data source registry, so the
        // files named in the cases need not exist.
        CDbMgr::GetInstance()->m_astrDbFileNames[c.channel] = c.path;
        CFliterConfig d;
        if (c.responder) {
            ResponderMode(false, 0);
            d.m_nChannel = c.channel;
            ASSERT_TRUE(d.OnInitDialog());
        } else {
            OpenFilterAdd(d, c.channel);
        }
        EXPECT_EQ(d.windowTitle(), QString::fromLatin1(c.title));
        // The return value tells whether a path is shown: it is 0 for "None" as well as for a
        // channel without an association, where the title has no database part.
        EXPECT_EQ(d.ShowDatabaseInTitle(c.channel), c.result);
        d.OnCancel();
        // This flag is global and outlives the dialog, so it is reset before the next case, which
        // may open the dialog as a filter configuration.
        g_bFrameResponderDlgOpen = 0;
    }
    CDbMgr::GetInstance()->m_astrDbFileNames[0] = seventy;
    CFliterConfig whole;
    OpenFilterAdd(whole, 0);
    EXPECT_EQ(whole.windowTitle(), QStringLiteral("Filter Configuration - [DB = ") + seventy + "]");
    whole.OnCancel();
}

namespace {

// Runs the action on the composer that the next modal run opens and sets *seen.
template <class Composer>
void WhenOpened(QObject *guard, const std::function<void(Composer &)> &action, bool *seen)
{
    *seen = false;
    // Must be queued before the click, because the click blocks in the composer's own event loop
    // and that loop is what fires the timer. The action is copied, but seen is kept as a pointer
    // and has to outlive the timer. Destroying guard cancels a timer that has not fired yet.
    QTimer::singleShot(0, guard, [action, seen] {
        // The cast gives null when no modal dialog is open or when it is of another class; *seen
        // then stays false and the caller's check fails.
        auto *dlg = qobject_cast<Composer *>(QApplication::activeModalWidget());
        if (dlg == nullptr)
            return;
        *seen = true;
        action(*dlg);
        // A composer that refused to close would wait for a user: the test fails instead of hanging.
        if (dlg->isVisible()) {
            ADD_FAILURE() << "the composer stayed open after the test's answer";
            // The qualified call goes straight to QDialog's done(), past an override in the
            // composer that could refuse again.
            dlg->QDialog::done(QDialog::Rejected);
        }
    });
}

} // namespace

TEST_F(FliterConfigSelectTest, AdvancedOpensTheProtocolsComposerAndTakesItsResult)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bGmMode = 1;
    IdFieldLayout &gm = store->m_GmlanIdLayout;
    gm.nFieldCount = 2;
    // A start bit counts from 1 and names the field's highest bit, so the field is shifted by
    // start minus length: 29 - 3 = 26 here and 8 - 8 = 0 for the second field. 140000F1 thus
    // splits into 5 and F1.
    gm.anStartBit[0] = 29;
    gm.anLength[0] = 3;
    gm.anMask[0] = 7;
    gm.anStartBit[1] = 8;
    gm.anLength[1] = 8;
    gm.anMask[1] = 0xFF;
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    SelectProtocol(d, "CAN - EXT");
    d.m_edtId->setText(QStringLiteral("140000F1"));
    ASSERT_TRUE(d.m_btnAdvanced->isEnabled());
    QString given;
    // Neither 0 nor 1, so the later check proves that the action really read the composer's base.
    uint32_t givenHex = 9;
    bool seen = false;
    QObject guard;
    WhenOpened<AdvancedConfigGMLAN>(
        &guard,
        [&](AdvancedConfigGMLAN &c) {
            given = c.strFrameId;
            givenHex = c.bHex;
            c.m_aedtValue[1]->setText(QStringLiteral("12"));
            c.accept();
        },
        &seen);
    d.m_btnAdvanced->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(given, QStringLiteral("140000F1"));
    EXPECT_EQ(givenHex, 1u);
    // Just the second field was changed, from F1 to 12; the 5 in the upper field comes back
    // untouched.
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("14000012"));
    EXPECT_EQ(IdBits(d, 8), QStringLiteral("11121121")); // the change handler set the bits
    // Cancel changes nothing.
    QObject guard2;
    WhenOpened<AdvancedConfigGMLAN>(
        &guard2, [](AdvancedConfigGMLAN &c) { c.reject(); }, &seen);
    d.m_btnAdvanced->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(d.m_edtId->text(), QStringLiteral("14000012"));
    d.OnCancel();

    // J1850: the text padded on the right to six characters, the base and the protocol; the result upper-cased.
    CFliterConfig j;
    OpenFilterAdd(j, 1);
    j.m_edtId->setText(QStringLiteral("A66"));
    QString protocol;
    QObject guard3;
    WhenOpened<CAdvancedConfigJ1850>(
        &guard3,
        [&](CAdvancedConfigJ1850 &c) {
            given = c.strFrameId;
            protocol = c.strProtocol;
            c.m_rdoDec->click();
            // 241 is 0xF1 and replaces the last byte of A66000. The composer was switched to
            // decimal, yet the answer arrives in hexadecimal, the base it was opened in.
            c.m_edtSource->setText(QStringLiteral("241"));
            c.accept();
        },
        &seen);
    j.m_btnAdvanced->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(given, QStringLiteral("A66000"));
    EXPECT_EQ(protocol, QStringLiteral("J1850 - 3H (PWM)"));
    EXPECT_EQ(j.m_edtId->text(), QStringLiteral("A660F1"));
    j.OnCancel();

    // CAN - EXT outside GM mode and the other protocols open nothing.
    store->m_bGmMode = 0;
    CFliterConfig none;
    OpenFilterAdd(none, 0);
    for (const char *p : {"CAN - EXT", "CAN - STD"}) {
        SelectProtocol(none, p);
        none.m_edtId->setText(QStringLiteral("123"));
        // Declared inside the loop so that it is destroyed at the end of the pass. The timer of a
        // composer that never opened is dropped with it and cannot fire during a later modal run.
        QObject guard4;
        WhenOpened<AdvancedConfigGMLAN>(
            &guard4, [](AdvancedConfigGMLAN &c) { c.accept(); }, &seen);
        // Called directly because the button is disabled for these protocols, and a click on a
        // disabled button does nothing.
        none.OnAdvanced();
        EXPECT_FALSE(seen) << p;
        EXPECT_EQ(none.m_edtId->text(), QStringLiteral("123"));
    }
    none.OnCancel();
}

TEST_F(FliterConfigSelectTest, AdvancedGivesTheComposerTheDecimalBase)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    IdFieldLayout &l = store->m_J1939IdLayout;
    // With lengths 3, 8, 8 and 8 the fields cover bits 26 to 28 and 0 to 23. Bits 24 and 25 belong
    // to no field and would be lost; they are 0 in 0x18FEF100, so the identifier survives the
    // round trip.
    const uint32_t starts[4] = {29, 24, 16, 8};
    for (int i = 0; i < 4; ++i) {
        l.anStartBit[i] = starts[i];
        l.anLength[i] = i == 0 ? 3 : 8;
        l.anMask[i] = i == 0 ? 7 : 0xFF;
    }
    l.nFieldCount = 4;
    CFliterConfig d;
    OpenFilterAdd(d, 0);
    SelectProtocol(d, "J1939");
    d.m_rdoDec->click();
    d.m_edtId->setText(QStringLiteral("419361024")); // 0x18FEF100
    QString given;
    uint32_t givenHex = 9;
    bool seen = false;
    QObject guard;
    WhenOpened<AdvancedConfigJ1939>(
        &guard,
        [&](AdvancedConfigJ1939 &c) {
            given = c.strFrameId;
            givenHex = c.bHex;
            c.accept();
        },
        &seen);
    d.m_btnAdvanced->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(given, QStringLiteral("419361024"));
    EXPECT_EQ(givenHex, 0u);
    EXPECT_EQ(d.m_edtId->text(), store->m_strComposedId.toUpper());
    uint32_t v = 0;
    // Rebuilds the number from the bit display, where element i stands for bit i and state 2 means
    // set. This checks the value apart from the text's base and format.
    for (int i = 0; i < 29; ++i)
        v |= d.m_aIdBitLeds[i]->m_nState == 2 ? 1u << i : 0;
    EXPECT_EQ(v, 0x18FEF100u);
    d.OnCancel();
}
