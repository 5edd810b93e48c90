// The setup dialog's channel and protocol switches: the protocols of the card, the pages of the old list stored
// before the new list exists, the tester-present group, the selected row, the extended addresses of a channel
// with a database, the identifier texts of the address entries, the title and the physical list's focus loss.
#include "DiagSetupDlgFixture.h"

#include "SignalDatabaseBuilder.h"
#include "database/DbMgr.h"
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using diag_test::TestSetupPage;

// Builds the functional address lists on top of the shared dialog fixture and adds a way to reach
// channels that the dialog's own list does not offer.
class DiagSetupSwitchTest : public diag_test::SetupDlgTest {
protected:
    void SetUp() override
    {
        SetupDlgTest::SetUp();
        BuildFunctionalAddressLists();
    }
    // Adds a channel name to the channel list when the list does not offer it, and switches to it.
    static void ForceChannel(CDiagSetupDlg &dlg, int channel)
    {
        const QString name = QStringLiteral("Channel %1").arg(channel);
        if (dlg.m_cbChannel->findText(name) < 0)
            dlg.m_cbChannel->addItem(name);
        PickChannel(dlg, name);
    }
};

// Shows how the card and its header mode decide the protocols offered. The mode changes the answer
// for CAN cards, where ISO adds "CAN - EXT"; the J1850 cases offer the same in both modes.
TEST_F(DiagSetupSwitchTest, TheProtocolsOfEachCard)
{
    // The position is the channel number less one: the first card is channel 1 and "VX-DCX" is
    // channel 5.
    SetCards({kCan, "VX-HBCC", "VX-DLC", "VN-BDLC", "VX-DCX", "Dual Wire CAN"});
    COzmGlobalsMgr *ozm = COzmGlobalsMgr::GetInstance();
    const struct {
        int channel;
        // Header modes for the channel under test. On channels 3 and 4 the VPWM mode must be 3 to
        // give "J1850 - 3H (VPWM)"; 1 or 0 leaves the list empty. On channel 5 the DCX mode
        // chooses between 3H (3) and 1H (1).
        uint32_t vpwm, dcx;
        QStringList gmlan, iso;
    } cases[] = {
        {1, 0, 0, {"CAN - STD"}, {"CAN - STD", "CAN - EXT"}},
        {6, 0, 0, {"CAN - STD"}, {"CAN - STD", "CAN - EXT"}},
        {2, 0, 0, {"J1850 - 3H (PWM)"}, {"J1850 - 3H (PWM)"}},
        {3, 3, 0, {"J1850 - 3H (VPWM)"}, {"J1850 - 3H (VPWM)"}},
        {3, 1, 0, {}, {}},
        {4, 3, 0, {"J1850 - 3H (VPWM)"}, {"J1850 - 3H (VPWM)"}},
        {4, 0, 0, {}, {}},
        {5, 0, 3, {"J1850 - 3H (VPWM)"}, {"J1850 - 3H (VPWM)"}},
        {5, 0, 1, {"J1850 - 1H (VPWM)"}, {"J1850 - 1H (VPWM)"}},
    };
    for (uint8_t mode : {0, 1}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << "channel " << c.channel << " mode " << int(mode) << " vpwm " << c.vpwm
                                            << " dcx " << c.dcx);
            diag_test::InstallTestSetupPages();
            diag->m_nProtocolMode = mode;
            diag->m_nDiagChannel = 1;
            diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
            // Both tables are zeroed for twelve channels, so a header mode set by an earlier case
            // cannot decide this one.
            for (int i = 0; i < 12; ++i)
                ozm->m_anVpwmHeaderMode[i] = ozm->m_anDcxHeaderMode[i] = 0;
            CDiagSetupDlg dlg;
            Open(dlg);
            // Set after the opening on channel 1, so they take effect in the switch under test.
            ozm->m_anVpwmHeaderMode[c.channel - 1] = c.vpwm;
            ozm->m_anDcxHeaderMode[c.channel - 1] = c.dcx;
            // Remembered before the switch, because in one case the service rows and physical
            // entries must come through it unchanged.
            const int rows = dlg.m_lbServices->count();
            const QStringList physical = Items(dlg.m_cbPhysicalId);
            ForceChannel(dlg, c.channel);
            EXPECT_EQ(Items(dlg.m_cbProtocol), mode == 0 ? c.gmlan : c.iso);
            EXPECT_EQ(diag->m_nDiagChannel, c.channel);
            if (c.dcx == 1 && mode == 1) {
                // A card without a diagnostic protocol of its own: the switch stored the pages and stops.
                EXPECT_EQ(dlg.m_lbServices->count(), rows);
                EXPECT_EQ(Items(dlg.m_cbPhysicalId), physical);
                EXPECT_EQ(diag->m_strDiagProtocol, QStringLiteral("J1850 - 1H (VPWM)"));
                // The rows are still listed although no page stands behind them any more, so a
                // non-empty list does not mean that pages exist.
                EXPECT_EQ(LivePages(dlg.m_apIsoPages, 34), 0);
            }
            dlg.close();
        }
    }
}

// Both CAN channels offer "CAN - EXT" in ISO mode, so the switch keeps the user's choice and does
// not fall back to "CAN - STD". The service list is rebuilt with its 34 rows.
TEST_F(DiagSetupSwitchTest, CanExtIsKeptFromOneCanChannelToAnother)
{
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    PickProtocol(dlg, QStringLiteral("CAN - EXT"));
    PickChannel(dlg, QStringLiteral("Channel 2"));
    EXPECT_EQ(dlg.m_cbProtocol->currentText(), QStringLiteral("CAN - EXT"));
    EXPECT_EQ(diag->m_strDiagProtocol, QStringLiteral("CAN - EXT"));
    EXPECT_EQ(dlg.m_lbServices->count(), 34);
    // With "CAN - EXT" the two response identifier lists are locked, and the switch must apply
    // that again on the new channel.
    EXPECT_FALSE(dlg.m_cbUsdtRespId->isEnabled());
    EXPECT_FALSE(dlg.m_cbUudtRespId->isEnabled());
    dlg.close();
}

// Goes from CAN to J1850 and back in GMLAN mode. The two edits are blanked and locked on the J1850
// channel and get their values again on the CAN channel.
TEST_F(DiagSetupSwitchTest, GmlanTesterPresentEditsFollowTheCard)
{
    diag->m_nProtocolMode = 0;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    diag->m_nTstrPrstAddr = 0x101;
    diag->m_nTstrPrstTime = 2500;
    CDiagSetupDlg dlg;
    Open(dlg);
    PickChannel(dlg, QStringLiteral("Channel 3"));
    // Blanked means a single space, not an empty text, so a comparison with an empty string would
    // fail here.
    EXPECT_EQ(dlg.m_edTesterPresentId->text(), QStringLiteral(" "));
    EXPECT_EQ(dlg.m_edTesterPresentInterval->text(), QStringLiteral(" "));
    EXPECT_FALSE(dlg.m_edTesterPresentId->isEnabled());
    EXPECT_FALSE(dlg.m_edTesterPresentInterval->isEnabled());
    EXPECT_EQ(dlg.m_lbServices->count(), 10);
    PickChannel(dlg, QStringLiteral("Channel 2"));
    // The values come back from the globals: 0x101 is shown in hexadecimal as "101", the time in
    // decimal as "2500". The blanks shown in between must therefore not have been stored.
    EXPECT_EQ(dlg.m_edTesterPresentId->text(), QStringLiteral("101"));
    EXPECT_EQ(dlg.m_edTesterPresentInterval->text(), QStringLiteral("2500"));
    EXPECT_TRUE(dlg.m_edTesterPresentId->isEnabled());
    EXPECT_TRUE(dlg.m_edTesterPresentInterval->isEnabled());
    EXPECT_EQ(dlg.m_lbServices->count(), 27);
    dlg.close();
}

// In ISO mode a J1850 channel locks the labels and edits of tester present as well as the extended
// address controls, while the functional list and its Advanced button stay usable.
TEST_F(DiagSetupSwitchTest, IsoJ1850ChannelLocksTheTesterPresentGroup)
{
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    // An entry is put in first, so the count of 0 after the switch shows that the list was emptied
    // and was not merely empty before.
    dlg.m_cbExtAddr->addItem(QStringLiteral("01 : x"));
    PickChannel(dlg, QStringLiteral("Channel 3"));
    // The controls have different classes; the casts give the braced list the one element type
    // that the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(dlg.m_stTesterPresentId), static_cast<QWidget *>(dlg.m_edTesterPresentId),
                       static_cast<QWidget *>(dlg.m_stInterval), static_cast<QWidget *>(dlg.m_edTesterPresentInterval),
                       static_cast<QWidget *>(dlg.m_chkUseExtAddr), static_cast<QWidget *>(dlg.m_cbExtAddr)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(dlg.m_cbExtAddr->count(), 0);
    // Six hexadecimal digits on a J1850 channel, against three for "CAN - STD".
    EXPECT_EQ(dlg.m_edTesterPresentId->maxLength(), 6);
    EXPECT_TRUE(dlg.m_cbFunctionalId->isEnabled());
    EXPECT_TRUE(dlg.m_btnAdvancedFunctional->isEnabled());
    EXPECT_EQ(dlg.m_cbFunctionalId->TextLimit(), 6);
    PickChannel(dlg, QStringLiteral("Channel 1"));
    // The extended address controls are left out on the way back, because whether they are enabled
    // depends on the channel having a database.
    for (QWidget *w : {static_cast<QWidget *>(dlg.m_stTesterPresentId), static_cast<QWidget *>(dlg.m_edTesterPresentId),
                       static_cast<QWidget *>(dlg.m_stInterval), static_cast<QWidget *>(dlg.m_edTesterPresentInterval)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    dlg.close();
}

// The log fixes the order of a switch: the old list is stored and freed page by page, and after
// that the new pages are made. A page created earlier would put an "M" among the old list's
// entries.
TEST_F(DiagSetupSwitchTest, TheOldPagesAreStoredBeforeTheNewListExists)
{
    const struct {
        uint8_t mode;
        int from, to;
        char oldList;
        int oldRows, newRows;
    } cases[] = {
        {0, 1, 3, 'G', 27, 10}, {0, 3, 2, 'J', 10, 27}, {1, 1, 2, 'I', 34, 34}, {1, 3, 1, 'J', 10, 34},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " from " << c.from);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = c.mode;
        diag->m_nDiagChannel = uint8_t(c.from);
        // Left empty so that the opening settles the protocol from the channel. Starting on
        // channel 3 this gives the J1850 list without the test naming it.
        diag->m_strDiagProtocol.clear();
        CDiagSetupDlg dlg;
        Open(dlg);
        // The opening makes pages too, and their entries would stand before the expected ones.
        TestSetupPage::s_log.clear();
        PickChannel(dlg, QStringLiteral("Channel %1").arg(c.to));
        // For the first case this is S:G0, D:G0 up to S:G26, D:G26, followed by ten "M" entries,
        // one for each page of the J1850 list.
        QStringList expected;
        for (int r = 0; r < c.oldRows; ++r)
            expected << QStringLiteral("S:%1%2").arg(c.oldList).arg(r) << QStringLiteral("D:%1%2").arg(c.oldList).arg(r);
        for (int r = 0; r < c.newRows; ++r)
            expected << QStringLiteral("M");
        EXPECT_EQ(TestSetupPage::s_log, expected);
        dlg.close();
    }
}

// The row survives when the new channel still offers the old protocol, as from CAN to CAN. From
// CAN to J1850 the old row has no meaning in the new list and row 0 is taken; no selection stays
// no selection.
TEST_F(DiagSetupSwitchTest, TheSelectedRowComesBackWhileItsProtocolIsOffered)
{
    const struct {
        const char *name;
        uint8_t mode;
        int rowBefore;
        const char *to;
        int rowAfter;
    } cases[] = {
        {"GMLAN, CAN to CAN", 0, 12, "Channel 2", 12},
        {"ISO, CAN to CAN", 1, 30, "Channel 2", 30},
        {"ISO, CAN to J1850: row 0", 1, 5, "Channel 3", 0},
        {"GMLAN, no row before, none after", 0, -1, "Channel 2", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = c.mode;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        dlg.m_lbServices->setCurrentRow(c.rowBefore);
        PickChannel(dlg, QString::fromLatin1(c.to));
        EXPECT_EQ(dlg.m_lbServices->currentRow(), c.rowAfter);
        // The page shown is row 0's, the one shown by the rebuild.
        CDiagSetupPage *row0 = c.mode == 0 && QString::fromLatin1(c.to) != QLatin1String("Channel 3")
                                   ? dlg.m_apGmlanPages[0]
                                   : dlg.m_apIsoPages[0];
        // Row and page can differ after a switch: with row 12 selected again, the stack still
        // shows the page of row 0. The current row must not be used to tell which page is visible.
        EXPECT_EQ(dlg.m_pPageStack->currentWidget(), row0);
        dlg.close();
    }
}

// Entries are built as "identifier : description", and the stored extended address chooses among
// them. A channel without a database keeps the entries loaded earlier but locks the list and its
// check box.
TEST_F(DiagSetupSwitchTest, ExtendedAddressesOfAChannelWithADatabase)
{
    SetCards({kCan, kCan, kCan, kCan, kCan, kCan, kCan, kCan});
    // One filler for three databases, so the same list is expected on the channels that have one.
    // Rows of different functional identifiers, 0x7DF and 0x101, all end up in it.
    auto rows = [](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                {{0x7DF, "05", "Body"}, {0x7DF, "0A", "Gateway"}, {0x101, "F1", "Tester"}});
    };
    // The index is the channel number less one: 0, 1 and 7 serve channels 1, 2 and 8. Channel 3
    // has none, which the last case relies on.
    MakeDatabase(0, rows);
    MakeDatabase(1, rows);
    MakeDatabase(7, rows);
    const struct {
        uint8_t mode;
        int channel;
        uint8_t extAddr;
        QStringList items;
        // The index of the entry equal to extAddr: 0x0A is found at 1 and 0xF1 at 2. 0x77 is not
        // in the list, so the first entry is taken.
        int selected;
        bool enabled;
    } cases[] = {
        {1, 1, 0x0A, {"05 : Body", "0A : Gateway", "F1 : Tester"}, 1, true},
        {1, 2, 0x0A, {"05 : Body", "0A : Gateway", "F1 : Tester"}, 1, true},
        {1, 8, 0x0A, {"05 : Body", "0A : Gateway", "F1 : Tester"}, 1, true}, // channels 7-12 as 1-6
        {1, 8, 0x77, {"05 : Body", "0A : Gateway", "F1 : Tester"}, 0, true},
        {0, 8, 0xF1, {"05 : Body", "0A : Gateway", "F1 : Tester"}, 2, true},
        {1, 3, 0x0A, {"05 : Body", "0A : Gateway", "F1 : Tester"}, 1, false}, // no database: kept, disabled
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " channel " << c.channel);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = c.mode;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        diag->m_nExtAddr = c.extAddr;
        // The dialog has to open on another channel, or picking the target would be no switch:
        // channel 1 is reached from 3, the others from 1. For the last case, opening on channel 1
        // also loads the entries that channel 3 then keeps.
        diag->m_nDiagChannel = uint8_t(c.channel == 1 ? 3 : 1);
        CDiagSetupDlg dlg;
        Open(dlg);
        PickChannel(dlg, QStringLiteral("Channel %1").arg(c.channel));
        EXPECT_EQ(Items(dlg.m_cbExtAddr), c.items);
        EXPECT_EQ(dlg.m_cbExtAddr->currentIndex(), c.selected);
        EXPECT_EQ(dlg.m_cbExtAddr->isEnabled(), c.enabled);
        EXPECT_EQ(dlg.m_chkUseExtAddr->isEnabled(), c.enabled);
        dlg.close();
    }
}

TEST_F(DiagSetupSwitchTest, AddressEntriesGiveTheIdentifierTexts)
{
    // Five enabled functional entries of "CAN - STD"; ISO 14229 / OBD mode never lists the first four.
    for (uint8_t mode : {0, 1}) {
        SCOPED_TRACE(int(mode));
        diag_test::InstallTestSetupPages();
        // Drops the entries SetUp built, so the lists below consist of what this test adds.
        diag->FreeAddrIdLists();
        // Makes the entries N0 to N4 with identifiers 7E0 to 7E4. The text shown joins the
        // identifier with the description, as in "7E0 - F0"; the N name does not appear in it.
        for (int i = 0; i < 5; ++i)
            diag->AddAddrListEntry(1, QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("0"),
                                   QStringLiteral("N%1").arg(i), QStringLiteral("7E%1").arg(i),
                                   QStringLiteral("F%1").arg(i), 1);
        // The "2" in the second argument makes this a response entry: its text is expected in list
        // 3, while the "1" entries go to list 5.
        diag->AddAddrListEntry(1, QStringLiteral("2"), QStringLiteral("CAN - STD"), QStringLiteral("0"),
                               QStringLiteral("R"), QStringLiteral("7E9"), QStringLiteral("Resp"), 1);
        // The closing 0 marks the entry as disabled.
        diag->AddAddrListEntry(1, QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("0"),
                               QStringLiteral("D"), QStringLiteral("7D0"), QStringLiteral("Off"), 0);
        diag->m_nProtocolMode = mode;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        diag->m_nDiagChannel = 1;
        diag->m_aIdTextLists[3].clear();
        CDiagSetupDlg dlg;
        Open(dlg);
        PickChannel(dlg, QStringLiteral("Channel 2"));
        const QStringList all = {"7E0 - F0", "7E1 - F1", "7E2 - F2", "7E3 - F3", "7E4 - F4"};
        // GMLAN mode also refills the functional list, which lists the disabled "CAN - STD" entry too.
        EXPECT_EQ(diag->m_aIdTextLists[5], mode == 0 ? all + QStringList({"7D0 - Off"}) : QStringList({"7E4 - F4"}));
        EXPECT_EQ(diag->m_aIdTextLists[3], QStringList({"7E9 - Resp"}));
        dlg.close();
    }
}

TEST_F(DiagSetupSwitchTest, GmlanTakesThePhysicalAddressFromTheChannelsSet)
{
    // Channel 2 gets two sets with different physical identifiers. The switch must choose by
    // protocol name as well as by channel: 0x245 for "CAN - STD", not the "CAN - EXT" value.
    DiagProtocolIdSet *set = diag->AppendProtocolIdSet(diag->m_apChannelIdNodes[2], QStringLiteral("CAN - STD"));
    set->physicalId = 0x245;
    diag->AppendProtocolIdSet(diag->m_apChannelIdNodes[2], QStringLiteral("CAN - EXT"))->physicalId = 0x18DA10F1;
    diag->m_nProtocolMode = 0;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    // Differs from both sets, so 0x245 afterwards can come from nowhere but the right set.
    diag->m_nPhyslAddr = 0x243;
    CDiagSetupDlg dlg;
    Open(dlg);
    PickChannel(dlg, QStringLiteral("Channel 2"));
    EXPECT_EQ(diag->m_nPhyslAddr, 0x245u);
    // The channel number from an unknown name (count + 1) is not stored.
    dlg.m_cbChannel->addItem(QStringLiteral("Nowhere"));
    // The name stands in the list but matches no channel. The stored channel stays 2, so code that
    // uses it as an index keeps a valid value.
    PickChannel(dlg, QStringLiteral("Nowhere"));
    EXPECT_EQ(diag->m_nDiagChannel, 2);
    dlg.close();
}

// The protocol decides how many characters the identifier lists take: 3 for the 11-bit identifiers
// of "CAN - STD", 8 for the 29-bit ones of "CAN - EXT", 6 for J1850. Which controls are enabled
// depends on the mode, and in GMLAN also on the selected row.
TEST_F(DiagSetupSwitchTest, ProtocolSwitchLimitsAndEnabledControls)
{
    const struct {
        uint8_t mode;
        const char *protocol;
        int row;
        int limit;
        bool usdt, uudt, advPhys, advFunc, functional;
        // True when the functional list holds "7DF" and nothing else. GMLAN rows 0 and 8 have that
        // and a locked list; rows 9 and 20 offer more and open it. ISO with "CAN - STD" offers 7DF
        // alone yet leaves the list enabled.
        bool only7DF;
    } cases[] = {
        {1, "CAN - STD", 0, 3, true, false, false, false, true, true},  // the refill offers "7DF" alone
        {1, "CAN - EXT", 0, 8, false, false, false, true, true, false}, // no physical selection at the refill
        {0, "CAN - STD", 0, 3, false, false, false, false, false, true},
        {0, "CAN - STD", 8, 3, false, false, false, false, false, true},
        {0, "CAN - STD", 9, 3, false, false, false, false, true, false},
        {0, "CAN - STD", 20, 3, false, false, false, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.protocol << " row " << c.row);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = c.mode;
        // The dialog opens with "CAN - STD" even in the "CAN - EXT" case; the protocol under test
        // is then picked by hand, so the switch handler is what gets checked.
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        // The row is selected before the protocol, because the switch looks at it when it fills
        // and enables the functional list.
        dlg.m_lbServices->setCurrentRow(c.row);
        PickProtocol(dlg, QString::fromLatin1(c.protocol));
        EXPECT_EQ(diag->m_strDiagProtocol, QString::fromLatin1(c.protocol));
        EXPECT_EQ(dlg.m_cbFunctionalId->TextLimit(), c.limit);
        EXPECT_EQ(dlg.m_cbUsdtRespId->TextLimit(), c.limit);
        EXPECT_EQ(dlg.m_cbUudtRespId->TextLimit(), c.limit);
        EXPECT_EQ(dlg.m_cbUsdtRespId->isEnabled(), c.usdt);
        EXPECT_EQ(dlg.m_cbUudtRespId->isEnabled(), c.uudt);
        EXPECT_EQ(dlg.m_btnAdvancedPhysical->isEnabled(), c.advPhys);
        EXPECT_EQ(dlg.m_btnAdvancedFunctional->isEnabled(), c.advFunc);
        EXPECT_EQ(dlg.m_cbFunctionalId->isEnabled(), c.functional);
        // Compares two truth values, so the cases with false also fail if the list has shrunk to
        // "7DF".
        EXPECT_EQ(Items(dlg.m_cbFunctionalId) == QStringList({"7DF"}), c.only7DF);
        dlg.close();
    }
    // The J1850 width through the channel switch.
    diag_test::InstallTestSetupPages();
    diag->m_nProtocolMode = 0;
    CDiagSetupDlg dlg;
    Open(dlg);
    PickChannel(dlg, QStringLiteral("Channel 3"));
    EXPECT_EQ(dlg.m_cbPhysicalId->TextLimit(), 6);
    EXPECT_EQ(dlg.m_cbUsdtRespId->TextLimit(), 6);
    dlg.close();
}

// The title names the database of the channel and the selected service. A path of up to 70
// characters is shown whole; a longer one is cut to its first three characters, two dots, a
// backslash and the file name.
TEST_F(DiagSetupSwitchTest, TitleNamesTheChannelsDatabase)
{
    // One slash, sixty letters and the ten characters of "/db.sqlite" make 71, the shortest length
    // that is cut. It becomes "/dd", "..", a backslash and "db.sqlite".
    const QString seventy = QStringLiteral("/") + QString(60, QLatin1Char('d')) + QStringLiteral("/db.sqlite");
    ASSERT_EQ(seventy.size(), 71);
    // The same path without its leading slash has 70 characters and must appear unchanged, which
    // pins the limit from the other side.
    const QString exact = seventy.mid(1);
    const struct {
        QString path;
        // Null means that the title shows the path as it is; for the empty path the title says
        // "None" instead.
        const char *shown;
    } cases[] = {
        {QString(), nullptr},
        {exact, nullptr},
        {seventy, "/dd..\\db.sqlite"},
        {QStringLiteral("C:\\") + QString(60, QLatin1Char('d')) + QStringLiteral("\\db.sqlite3"), "C:\\..\\db.sqlite3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        // Element 0 is the database of channel 1. It is set before the opening, so the title built
        // there and at the row change can show it.
        CDbMgr::GetInstance()->m_astrDbFileNames[0] = c.path;
        CDiagSetupDlg dlg;
        Open(dlg);
        dlg.m_lbServices->setCurrentRow(13);
        const QString row = QStringLiteral("22 - ReadDataByIdentifier");
        const QString shown = c.shown != nullptr ? QString::fromLatin1(c.shown) : c.path;
        const QString expected = c.path.isEmpty()
                                     ? QStringLiteral("Setup Diagnostic Configuration - [DB = None] : ") + row
                                     : QStringLiteral("Setup Diagnostic Configuration - [DB = ") + shown +
                                           QStringLiteral("] : ") + row;
        EXPECT_EQ(dlg.windowTitle(), expected);
        // No selected row: the title stays.
        dlg.m_lbServices->setCurrentRow(-1);
        dlg.UpdateTitle(0);
        EXPECT_EQ(dlg.windowTitle(), expected);
        dlg.close();
    }
}

// When the physical list loses the focus, the physical request identifier goes to the services of
// OBD modes 01, 02, 06, 08 and 09. In GMLAN mode with row 25 selected, that row's page is
// refreshed too.
TEST_F(DiagSetupSwitchTest, LeavingThePhysicalListGivesTheObdServicesItsIdentifier)
{
    for (uint8_t mode : {0, 1}) {
        SCOPED_TRACE(int(mode));
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = mode;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        dlg.m_lbServices->setCurrentRow(25);
        TestSetupPage *row25 = Page(mode == 0 ? dlg.m_apGmlanPages[25] : dlg.m_apIsoPages[25]);
        // Opening the dialog and selecting the row may already have filled the page, so the test
        // compares the increase and not the totals.
        const int packetFills = row25->m_nPacketFills;
        const int fills = row25->m_nFills;
        // Changed after the opening, so the services can have received 0x7E5 only through the
        // focus loss.
        diag->m_nPhysicalReqId = 0x7E5;
        QFocusEvent out(QEvent::FocusOut);
        // sendEvent delivers at once, so the handler is done when the checks begin, and no window
        // has to be active for it.
        QApplication::sendEvent(dlg.m_cbPhysicalId, &out);
        CCanDiagServs *obd[] = {diag->m_pISODiagSID1, diag->m_pISODiagSID2, diag->m_pISODiagSID6, diag->m_pISODiagSID8,
                                diag->m_pISODiagSID9};
        for (CCanDiagServs *s : obd)
            EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E5u);
        // GMLAN row 25's page rebuilds its packet identifiers and refills.
        EXPECT_EQ(row25->m_nPacketFills - packetFills, mode == 0 ? 1 : 0);
        EXPECT_EQ(row25->m_nFills - fills, mode == 0 ? 1 : 0);
        dlg.close();
    }
}

// The switch replaces the texts left from before: the target text is written anew from the
// physical request identifier, the old entry in list 0 goes, and the five OBD services get both
// request identifiers.
TEST_F(DiagSetupSwitchTest, TheSwitchTakesTheIdentifierTextsAndTheRequestIdentifiers)
{
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    diag->m_nPhysicalReqId = 0x7E0;
    // 0x7DE and not the usual 0x7DF, so a service that fell back to the common functional
    // identifier would be found out.
    diag->m_nFunctionalReqId = 0x7DE;
    CDiagSetupDlg dlg;
    Open(dlg);
    // Stale values placed after the opening, whose own channel switch would otherwise have
    // replaced them already.
    diag->m_strExtTargetAddr = QStringLiteral("old");
    diag->m_aIdTextLists[0] = QStringList({"7E5 - Old"});
    PickChannel(dlg, QStringLiteral("Channel 2"));
    EXPECT_EQ(diag->m_strExtTargetAddr, QStringLiteral("7E0"));
    EXPECT_TRUE(diag->m_aIdTextLists[0].isEmpty());
    CCanDiagServs *obd[] = {diag->m_pISODiagSID1, diag->m_pISODiagSID2, diag->m_pISODiagSID6, diag->m_pISODiagSID8,
                            diag->m_pISODiagSID9};
    for (CCanDiagServs *s : obd) {
        EXPECT_EQ(s->m_FunctionalRequest.nId, 0x7DEu);
        EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E0u);
    }
    dlg.close();
}

// With row 25 selected, the page must rebuild its packet identifiers before the switch stores it,
// or it would store the old ones. With another row selected the rebuild does not happen.
TEST_F(DiagSetupSwitchTest, GmlanRow25RebuildsItsPacketIdentifiersBeforeItIsStored)
{
    for (int row : {25, 24}) {
        SCOPED_TRACE(row);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = 0;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        dlg.m_lbServices->setCurrentRow(row);
        TestSetupPage::s_log.clear();
        PickChannel(dlg, QStringLiteral("Channel 2"));
        // indexOf gives -1 when the entry is missing. Row 24 expects that, and row 25 checks for
        // it first, because -1 would also pass as "earlier than the store".
        const int fill = TestSetupPage::s_log.indexOf(QStringLiteral("P:G25"));
        if (row == 25) {
            EXPECT_GE(fill, 0);
            EXPECT_LT(fill, TestSetupPage::s_log.indexOf(QStringLiteral("S:G25")));
        } else {
            EXPECT_LT(fill, 0);
        }
        dlg.close();
    }
}

} // namespace

// Stands after the end of the unnamed namespace, whose fixture stays visible in the rest of the
// file. Rows 4 and 7 belong to the OBD modes that take the identifier; rows 5 and 8 lie next to
// them and do not.
TEST_F(DiagSetupSwitchTest, AKeptListGivesTheObdRowsThePhysicalRequestIdentifier)
{
    // A card without a diagnostic protocol of its own keeps the GMLAN list and its selected row: the rows of the
    // OBD modes 01, 02, 06, 08 and 09 hand the physical request identifier to those modes, the others do not.
    SetCards({kCan, kCan, kCan, kCan, "VX-DCX"});
    COzmGlobalsMgr *ozm = COzmGlobalsMgr::GetInstance();
    CCanDiagServs *obd[] = {diag->m_pISODiagSID1, diag->m_pISODiagSID2, diag->m_pISODiagSID6, diag->m_pISODiagSID8,
                            diag->m_pISODiagSID9};
    for (const auto &[row, handed] :
         {std::pair{7, true}, std::pair{8, false}, std::pair{4, true}, std::pair{5, false}}) {
        SCOPED_TRACE(row);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = 0;
        diag->m_nDiagChannel = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        // Element 4 is channel 5. Header mode 1 on this card gives "J1850 - 1H (VPWM)", the
        // protocol that has no list of its own.
        ozm->m_anDcxHeaderMode[4] = 1;
        CDiagSetupDlg dlg;
        Open(dlg);
        dlg.m_lbServices->setCurrentRow(row);
        for (CCanDiagServs *s : obd)
            s->m_PhysicalRequest.nId = 0x111;
        // Set after the row was selected and after the services got the marker 0x111. Whatever
        // differs from the marker at the end was therefore written by the switch: 0x7E3 for rows 4
        // and 7, still 0x111 for rows 5 and 8.
        diag->m_nPhysicalReqId = 0x7E3;
        ForceChannel(dlg, 5);
        // Makes sure that the switch really took the path that keeps the list; with another
        // protocol the checks below would prove nothing about it.
        ASSERT_EQ(diag->m_strDiagProtocol, QStringLiteral("J1850 - 1H (VPWM)"));
        for (CCanDiagServs *s : obd)
            EXPECT_EQ(s->m_PhysicalRequest.nId, handed ? 0x7E3u : 0x111u);
        dlg.close();
    }
}
