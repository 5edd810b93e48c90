// The diagnostic setup dialog's frame: opening, the service list and the page of the selected row, the identifier
// combos that follow the row, the Tab hand-over, help, tool tips and every ending without OK.
#include "DiagSetupTestPages.h"
#include "DiagTestSupport.h"

#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/HelpReachability.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/DesktopServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using diag_test::TestSetupPage;

const char *const kCan = "VX-CAN-SJA1000";
const char *const kPwm = "VX-HBCC";

// Every test builds its dialogs on the stack over application-wide state: the card table and
// channel mask, the diagnostic manager, the offline flag and the test pages' counters. A dialog
// therefore has to be closed before the next round reads or resets that state, and values a test
// depends on are set before Open, because the opening reads them.
class DiagSetupDlgTest : public diag_test::DiagTest {
protected:
    // The base runs first, then the state a dialog reads while it opens. Channel numbers are
    // 1-based in m_nDiagChannel but 0-based in the name table and the mask, so name index 0 is
    // "Channel 1". The page makers have to be in place before any dialog opens, since building a
    // service list makes its pages.
    void SetUp() override
    {
        DiagTest::SetUp();
        diag = CDiagGlobalsMgr::GetInstance();
        for (int i = 0; i < 12; ++i)
            g_astrChannelNames[i] = QStringLiteral("Channel %1").arg(i + 1);
        // Channels 1 and 2 on CAN cards, 3 on a J1850 card, 4 on a LIN card.
        SetCards({kCan, kCan, kPwm, "VX-LIN-08"});
        g_bOffline = 1;
        diag->m_nDiagChannel = 1;
        diag_test::InstallTestSetupPages();
    }
    // Undone in reverse order of SetUp: the test page makers go first, then the base state, so no
    // later test finds this test's makers still registered.
    void TearDown() override
    {
        ClearDiagSetupPageMakers();
        DiagTest::TearDown();
    }
    // Bit i of the mask stands for channel i + 1. SetUp's four cards give mask 15; {"", "", "",
    // "VX-LIN-08"} gives 8, the LIN channel alone. Names beyond the end of the list keep their
    // text while their bits are cleared, so {kPwm, kCan, kCan} after SetUp gives mask 7 with the
    // fourth name still stored.
    static void SetCards(std::initializer_list<const char *> cards)
    {
        TheApp().m_dwChannelMask = 0;
        int i = 0;
        for (const char *c : cards) {
            TheApp().m_astrCardTypeName[i] = QString::fromLatin1(c);
            if (c[0] != 0)
                TheApp().m_dwChannelMask |= 1u << i;
            ++i;
        }
    }
    // The dialog initialised as its modal run does it, and shown without a modal loop.
    static void Open(CDiagSetupDlg &dlg)
    {
        dlg.OnInitDialog();
        dlg.show();
    }
    // An unchecked cast, valid because the makers installed in SetUp produce TestSetupPage
    // objects. A null page stays null, so a test that leaves rows without a page must not read
    // members through the result for those rows.
    static TestSetupPage *Page(CDiagSetupPage *p) { return static_cast<TestSetupPage *>(p); }
    // Goes through the list widget, so the dialog's row handler runs when the current row really
    // changes. Selecting the row that is already current has no effect; tests that need the
    // handler again move to another row first. Row -1 clears the selection.
    static void Select(CDiagSetupDlg &dlg, int row) { dlg.m_lbServices->setCurrentRow(row); }
    // Entry 0 of the stack is the blank one and counts as "no page", which lets a test compare the
    // result directly with an entry of the page arrays, null included.
    static QWidget *ShownPage(const CDiagSetupDlg &dlg)
    {
        return dlg.m_pPageStack->currentIndex() == 0 ? nullptr : dlg.m_pPageStack->currentWidget();
    }
    static QStringList Items(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    // Borrowed from GetInstance in SetUp; the fixture does not own it and does not delete it.
    CDiagGlobalsMgr *diag = nullptr;
};

// The one test that can call exec() directly: with just the LIN channel enabled, the
// initialisation ends the dialog before a modal loop could wait for input. The result is Accepted
// even so, so the unchanged configuration flag, the cleared open flag and the empty service list
// are what tell this ending from a real OK.
TEST_F(DiagSetupDlgTest, NoChannelForDiagnosticsEndsTheDialogBeforeItShows)
{
    SetCards({"", "", "", "VX-LIN-08"});
    CDiagSetupDlg dlg;
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("Protocol mismatch. Select appropriate protocol in Hardware Configuration Dialog."));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(g_bDiagSetupOpen, 0u);
    EXPECT_EQ(TheApp().m_bDiagConfigChanged, 0u);
    EXPECT_EQ(dlg.m_lbServices->count(), 0);
}

TEST_F(DiagSetupDlgTest, UnlistedDiagnosticChannelGivesTheFirstListedUntilTheClose)
{
    SetCards({kPwm, kCan, kCan});
    diag->m_nProtocolMode = 1;
    // Only bits 0 to 2 are set by the three cards, so channel 4 is missing from the combo. The
    // dialog moves the manager to channel 1 but keeps 4 in m_nInitialChannel, and the close writes
    // that 4 back.
    diag->m_nDiagChannel = 4; // a channel with no card
    CDiagSetupDlg dlg;
    Open(dlg);
    EXPECT_EQ(g_bDiagSetupOpen, 1u);
    EXPECT_EQ(Items(dlg.m_cbChannel), QStringList({"Channel 1", "Channel 2", "Channel 3"}));
    EXPECT_EQ(dlg.m_cbChannel->currentText(), QStringLiteral("Channel 1"));
    EXPECT_EQ(diag->m_nDiagChannel, 1);
    EXPECT_EQ(dlg.m_nInitialChannel, 4u);
    EXPECT_EQ(dlg.m_lbServices->count(), 10); // the J1850 card's list
    dlg.close();
    EXPECT_EQ(diag->m_nDiagChannel, 4);
    EXPECT_EQ(g_bDiagSetupOpen, 0u);
}

TEST_F(DiagSetupDlgTest, OpeningDropsTheChannelsDisabledAddressEntries)
{
    diag->BuildDefaultAddrIds();
    diag->m_nDiagChannel = 2;
    // Reads the linked list anew at every call and returns copied text such as
    // "kind:protocol:id:enabled". The comparison holds no node pointers, which matters because the
    // opening takes nodes out of this list.
    auto entries = [&](int channel) {
        QStringList out;
        for (DiagAddrEntry *e = diag->m_apAddrEntries[channel]; e != nullptr; e = e->next)
            out << QStringLiteral("%1:%2:%3:%4").arg(e->kind).arg(e->protocol, e->idText).arg(e->enabled);
        return out;
    };
    const QStringList before = entries(1);
    // With three or more entries the second one, disabled below, has neighbours on both sides.
    // Dropping it therefore tests that the node before it is linked to the node after it;
    // removeAt(1) makes the same change in the expected text.
    ASSERT_GE(before.size(), 3);
    diag->m_apAddrEntries[1]->next->enabled = 0;
    const QStringList other = entries(0);
    QStringList expected = before;
    expected.removeAt(1);
    // The second round opens on a list that has already lost its disabled entry and has to leave
    // it as it is. Diagnostic channel 2 is index 1 here, so index 0 is the channel that must not
    // change.
    for (int round = 0; round < 2; ++round) {
        CDiagSetupDlg dlg;
        Open(dlg);
        EXPECT_EQ(dlg.m_nChannelIndex, 1);
        EXPECT_EQ(entries(1), expected) << round;
        EXPECT_EQ(entries(0), other); // another channel keeps its entries
        dlg.close();
    }
}

TEST_F(DiagSetupDlgTest, GmlanPhysicalAbove7FFBecomes243)
{
    // A physical request identifier that no physical entry begins with leaves the list without a selection, so
    // the end of the opening reads nothing back over the address.
    diag->m_nPhysicalReqId = 0x7FF;
    diag->m_nPhyslAddr = 0x18DA10F1;
    CDiagSetupDlg dlg;
    Open(dlg);
    EXPECT_EQ(diag->m_nPhyslAddr, 0x243u);
    EXPECT_EQ(diag->m_strExtTargetAddr, QStringLiteral("243"));
    // Both copies of the hexadecimal entry flag, the manager's own and the application-wide one,
    // have to read 1 after the opening.
    EXPECT_EQ(g_bHexEntryMode, 1u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bHexIdEntry, 1u);
    // The first dialog object lives on to the end of the test, so it is closed explicitly. That
    // ends its hold on the shared state before the second dialog opens with new settings.
    dlg.close();
    // ISO mode keeps a 29-bit physical identifier as its text (the physical list then selects its first entry,
    // which the end of the opening reads back).
    diag->m_nProtocolMode = 1;
    diag->m_nPhyslAddr = 0x18DA10F1;
    CDiagSetupDlg iso;
    Open(iso);
    EXPECT_EQ(diag->m_strExtTargetAddr, QStringLiteral("18DA10F1"));
}

TEST_F(DiagSetupDlgTest, GmlanKeepsEveryElevenBitPhysicalAddress)
{
    const struct {
        uint32_t stored, opened;
        const char *text;
    } cases[] = {{0x7FF, 0x7FF, "7FF"}, {0x800, 0x243, "243"}, {0x7E5, 0x7E5, "7E5"}};
    // The limit is the largest 11-bit value: 0x7FF stays, 0x800 is the first to be replaced by
    // 0x243, and 0x7E5 is an ordinary value in between. Number and text are both checked because
    // the opening has to keep them in step.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        diag->m_nPhysicalReqId = 0x7FE; // no physical entry begins with it: nothing is read back
        diag->m_nPhyslAddr = c.stored;
        CDiagSetupDlg dlg;
        Open(dlg);
        EXPECT_EQ(diag->m_nPhyslAddr, c.opened);
        EXPECT_EQ(diag->m_strExtTargetAddr, QLatin1String(c.text));
        dlg.close();
    }
}

TEST_F(DiagSetupDlgTest, CanStdFunctionalListKeeps11BitIdentifiers)
{
    // The channel switch fills the functional texts from the channel's entries (after the four it skips in ISO
    // 14229 / OBD mode); a 29-bit one is offered by its low 11 bits, a listed one not twice.
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    // Four fillers, 7A0 to 7A3, take the places that the channel switch skips in this mode.
    // Without them the three entries added next would be skipped themselves and the functional
    // list would hold none of them.
    for (int i = 0; i < 4; ++i)
        diag->AddAddrListEntry(0, QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("7A%1").arg(i),
                               QStringLiteral("Skip"), QStringLiteral("7A%1").arg(i), QStringLiteral("Skip"), 1);
    // One 29-bit identifier and one 11-bit identifier given twice. The second "101" has to vanish,
    // so the seven stored entries leave two texts: four skipped, one duplicate.
    for (const char *id : {"18DB33F1", "101", "101"})
        diag->AddAddrListEntry(0, QStringLiteral("1"), QStringLiteral("CAN - STD"), QString::fromLatin1(id),
                               QStringLiteral("Tester"), QString::fromLatin1(id), QStringLiteral("Tester"), 1);
    CDiagSetupDlg dlg;
    Open(dlg);
    EXPECT_EQ(diag->m_aIdTextLists[5], QStringList({"18DB33F1 - Tester", "101 - Tester"}));
    // 0x18DB33F1 & 0x7FF is 0x3F1, which is where the "3F1" entry comes from; the long text stays
    // listed beside it. The order is by text and not by value, so "18DB33F1" stands before "3F1".
    EXPECT_EQ(Items(dlg.m_cbFunctionalId), QStringList({"101 - Tester", "18DB33F1 - Tester", "3F1", "7DF"}));
    EXPECT_EQ(dlg.m_cbUudtRespId->count(), 0);
}

TEST_F(DiagSetupDlgTest, EachProtocolsFunctionalListShowsItsOwnStoredIdentifiers)
{
    // The stored functional texts of the 29-bit list and of the J1850 list, each unlike the other.
    diag->m_aIdTextLists[6] = QStringList({"18DB33F1 - Ext tester", "18DBFEF1 - Ext all"});
    diag->m_aIdTextLists[7] = QStringList({"6A - J1850 tester"});
    const struct {
        uint8_t mode;
        uint8_t channel;
        const char *protocol;
        QStringList shown;
    } cases[] = {
        {1, 1, "CAN - EXT", {"18DB33F1 - Ext tester", "18DBFEF1 - Ext all"}},
        {1, 3, "J1850 - 3H (PWM)", {"6A - J1850 tester"}},
        {0, 3, "J1850 - 3H (PWM)", {"6A - J1850 tester"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.protocol);
        diag->m_nProtocolMode = c.mode;
        diag->m_nDiagChannel = c.channel;
        diag->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        CDiagSetupDlg dlg;
        Open(dlg);
        ASSERT_EQ(dlg.m_cbProtocol->currentText(), QString::fromLatin1(c.protocol));
        EXPECT_EQ(Items(dlg.m_cbFunctionalId), c.shown);
        EXPECT_EQ(dlg.m_cbFunctionalId->currentText(), c.shown.first());
        // The identifier is the part before the first space, read as hexadecimal: "18DB33F1 - Ext
        // tester" gives 0x18DB33F1 and "6A - J1850 tester" gives 0x6A. This shows that the entry
        // selected by the opening has also become the current functional identifier.
        EXPECT_EQ(diag->m_nCurFuncId, c.shown.first().section(QLatin1Char(' '), 0, 0).toUInt(nullptr, 16));
        if (c.channel == 1) {
            // 29-bit identifiers: the response lists and the extended address are locked, "Advanced" is offered.
            EXPECT_FALSE(dlg.m_cbUsdtRespId->isEnabled());
            EXPECT_FALSE(dlg.m_cbUudtRespId->isEnabled());
            EXPECT_FALSE(dlg.m_chkUseExtAddr->isEnabled());
            EXPECT_FALSE(dlg.m_cbExtAddr->isEnabled());
            EXPECT_TRUE(dlg.m_btnAdvancedPhysical->isEnabled());
            EXPECT_TRUE(dlg.m_btnAdvancedFunctional->isEnabled());
        }
        dlg.close();
    }
}

TEST_F(DiagSetupDlgTest, TesterPresentIdentifierIsLockedWhileMonitoringRuns)
{
    for (uint32_t offline : {1u, 0u}) {
        // The flag is 1 while no monitoring runs. Its two values have to give opposite enabled
        // states for the identifier's field and label, while the stored texts are shown in both:
        // 0x101 as hexadecimal "101", the interval as decimal "2500".
        g_bOffline = offline;
        diag->m_nTstrPrstAddr = 0x101;
        diag->m_nTstrPrstTime = 2500;
        CDiagSetupDlg dlg;
        Open(dlg);
        EXPECT_EQ(dlg.m_edTesterPresentId->isEnabled(), offline == 1) << offline;
        EXPECT_EQ(dlg.m_stTesterPresentId->isEnabled(), offline == 1) << offline;
        EXPECT_EQ(dlg.m_edTesterPresentId->text(), QStringLiteral("101"));
        EXPECT_EQ(dlg.m_edTesterPresentInterval->text(), QStringLiteral("2500"));
        // isHidden asks for the button's own state, so the result does not depend on whether the
        // dialog around it is on the screen.
        EXPECT_TRUE(dlg.m_btnCancel->isHidden());
        dlg.close();
    }
}

TEST_F(DiagSetupDlgTest, IsoModeWithoutProtocolTakesTheFirstAndLocksTheList)
{
    diag->m_nProtocolMode = 1;
    const struct {
        const char *protocol;
        const char *shown;
        bool enabled;
    } cases[] = {{"", "CAN - STD", false}, {"CAN - EXT", "CAN - EXT", true}};
    for (const auto &c : cases) {
        diag->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        CDiagSetupDlg dlg;
        Open(dlg);
        EXPECT_EQ(dlg.m_cbProtocol->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(dlg.m_cbProtocol->isEnabled(), c.enabled) << c.protocol;
        EXPECT_EQ(diag->m_strDiagProtocol, QString::fromLatin1(c.shown));
        EXPECT_EQ(diag->m_strLaunchText, QString::fromLatin1(c.shown));
        // The initial protocol is the one the opening settled on. For the empty case it is "CAN -
        // STD" and not the empty text that was stored before, the same value as in the manager's
        // protocol and launch text.
        EXPECT_EQ(dlg.m_strInitialProtocol, QString::fromLatin1(c.shown));
        EXPECT_EQ(dlg.m_lbServices->count(), 34);
        dlg.close();
    }
}

TEST_F(DiagSetupDlgTest, ListsByModeAndChannel)
{
    // The channel's card outweighs the mode: channel 3 gives the 10-row J1850 list in mode 0 and
    // in mode 1, while CAN channel 1 gives 27 rows in mode 0 and 34 in mode 1. A null last text
    // means that the last row's text is not compared.
    const struct {
        uint8_t mode;
        uint8_t channel;
        int rows;
        const char *last;
    } cases[] = {{0, 1, 27, "AE - DeviceControl"},
                 {1, 1, 34, "87 - LinkControl"},
                 {0, 3, 10,
                  "0A - Request emission-related diagnostic trouble codes with permanent status after a "
                  "Clear/reset emission-related diagnostic information service"},
                 {1, 3, 10, nullptr}};
    for (const auto &c : cases) {
        diag->m_nProtocolMode = c.mode;
        diag->m_nDiagChannel = c.channel;
        // An empty protocol makes the opening choose one that fits the channel, so the text left
        // by the previous case cannot decide which list is built.
        diag->m_strDiagProtocol.clear();
        CDiagSetupDlg dlg;
        Open(dlg);
        ASSERT_EQ(dlg.m_lbServices->count(), c.rows) << int(c.mode) << int(c.channel);
        EXPECT_EQ(dlg.m_astrServiceNames.size(), c.rows);
        if (c.last != nullptr) {
            EXPECT_EQ(dlg.m_lbServices->item(c.rows - 1)->text(), QString::fromLatin1(c.last));
        }
        if (c.rows == 10) {
            EXPECT_EQ(dlg.m_lbServices->item(4)->text(),
                      QStringLiteral("05 - Request oxygen sensor monitoring test results"));
        }
        EXPECT_EQ(dlg.m_bGmlanListBuilt, c.mode == 0 && c.rows == 27 ? 1u : 0u);
        EXPECT_EQ(dlg.m_bJ1850ListBuilt, c.rows == 10 ? 1u : 0u);
        // Row 0's page is shown after the opening; each row has its page, made once.
        CDiagSetupPage *const *pages = c.rows == 27 ? dlg.m_apGmlanPages : dlg.m_apIsoPages;
        EXPECT_EQ(ShownPage(dlg), pages[0]);
        EXPECT_EQ(TestSetupPage::s_nMade, c.rows);
        dlg.close();
        EXPECT_EQ(TestSetupPage::s_nFreed, c.rows);
        // Installing the makers again also restarts the made and freed counts. Without that the
        // second case would compare its 34 rows with a count that still held the first case's 27.
        diag_test::InstallTestSetupPages();
    }
}

TEST_F(DiagSetupDlgTest, BuildingShowsNoPageAndSetsNoSetupIndicesAtOnce)
{
    CDiagSetupDlg dlg;
    Open(dlg);
    // The opening has already built this list, so its pages are deleted before the builder is
    // called by itself. The direct call separates what building does from what the opening does
    // afterwards.
    dlg.DeleteGmlanPages();
    dlg.BuildGmlanServiceList();
    // Row 0 is current but the blank entry is shown: the builder leaves the choice of a page to a
    // later step of the opening.
    EXPECT_EQ(ShownPage(dlg), nullptr);
    EXPECT_EQ(dlg.m_lbServices->currentRow(), 0);
    for (int r = 0; r < 27; ++r) {
        const int index = Page(dlg.m_apGmlanPages[r])->m_nIndex;
        EXPECT_EQ(index, DiagNoSetupIndex(DiagServiceList::Gmlan, r)) << r;
        // A negative index means that the row has none to set. For the others the page must
        // receive its index before it is placed in its host, which the test page records.
        if (index >= 0) {
            EXPECT_TRUE(Page(dlg.m_apGmlanPages[r])->m_bIndexBeforeHost) << r;
        }
    }
    EXPECT_EQ(Page(dlg.m_apGmlanPages[12])->m_nIndex, 12);
    // The J1850 list's rows 6 and 9 carry the indices 5 and 8.
    dlg.DeleteJ1850Pages();
    // Called on a CAN channel on purpose: the builder fills its list whatever the channel is, and
    // the pages land in the array shared with the ISO list.
    dlg.BuildJ1850ServiceList();
    EXPECT_EQ(Page(dlg.m_apIsoPages[6])->m_nIndex, 5);
    EXPECT_EQ(Page(dlg.m_apIsoPages[9])->m_nIndex, 8);
    EXPECT_EQ(Page(dlg.m_apIsoPages[4])->m_nIndex, -1);
}

TEST_F(DiagSetupDlgTest, SelectingShowsOnlyTheRowsPageAndStoresNothing)
{
    BuildFunctionalAddressLists();
    // The argument names the rows that get no page, here row 10. The loops below therefore test
    // each array entry for null before using it.
    diag_test::InstallTestSetupPages({10});
    CDiagSetupDlg dlg;
    Open(dlg);
    for (int r : {4, 9, 26, 3}) {
        Select(dlg, r);
        EXPECT_EQ(ShownPage(dlg), dlg.m_apGmlanPages[r]);
        for (int o = 0; o < 27; ++o) {
            if (dlg.m_apGmlanPages[o] != nullptr) {
                EXPECT_EQ(dlg.m_apGmlanPages[o]->isVisibleTo(&dlg), o == r) << r << " " << o;
            }
        }
        EXPECT_EQ(diag->m_nSelectedServiceIndex, static_cast<uint32_t>(r));
    }
    // A row without a page shows none.
    EXPECT_EQ(dlg.m_apGmlanPages[10], nullptr);
    Select(dlg, 10);
    EXPECT_EQ(ShownPage(dlg), nullptr);
    EXPECT_EQ(TestSetupPage::s_nStores, 0);
    // No selection: no page, the rest of the handler still runs.
    // The change mark is set, and the refresh that follows saves the set and clears it.
    dlg.m_bIdSelectionChanged = 0;
    Select(dlg, 4);
    // The set is looked up under index 1 for channel 1, so this array goes by channel number,
    // unlike the address entries, where channel 2 was index 1.
    DiagProtocolIdSet *set = diag->FindProtocolIdSet(diag->m_apChannelIdNodes[1], diag->m_strDiagProtocol);
    // A marker value placed in the manager alone. Finding 0x5A5 in the set after the deselection
    // shows that the handler saved the current identifiers even with no row selected.
    diag->m_nCurUudtRespId = 0x5A5;
    Select(dlg, -1);
    EXPECT_EQ(ShownPage(dlg), nullptr);
    EXPECT_EQ(dlg.m_bIdSelectionChanged, 0u);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->uudtRespId, 0x5A5u);
    EXPECT_EQ(dlg.focusWidget(), dlg.m_lbServices);
}

TEST_F(DiagSetupDlgTest, ObdRowsTakeTheChannelAndRefillOutsideTheGmlanList)
{
    const struct {
        uint8_t mode;
        uint8_t channel;
        int row;
        int fills;
    } cases[] = {{1, 2, 1, 1}, {0, 2, 1, 0}, {1, 3, 4, 1}, {0, 3, 8, 1}, {1, 2, 2, 0}, {1, 2, 9, 0}};
    // Two conditions have to meet for a refill: the row has an OBD service, and the list is not
    // the GMLAN one. Mode 0 on channel 2, row 1, has the service but no refill; rows 2 and 9 of
    // the ISO list have no service and so neither a refill nor a channel.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << int(c.channel) << " " << c.row);
        diag->m_nProtocolMode = c.mode;
        diag->m_nDiagChannel = c.channel;
        diag->m_strDiagProtocol.clear();
        CDiagSetupDlg dlg;
        Open(dlg);
        // Asked for after the opening, because the protocol was cleared above and the opening
        // fills it in; the list depends on that text as well as on the mode.
        const DiagServiceList list = DiagServiceListFor(c.mode, diag->m_strDiagProtocol);
        for (int r = 0; r < DiagServiceRowCount(list); ++r) {
            if (CCanDiagServs *s = DiagObdRowService(list, r)) {
                // Zeroed after the opening, so that a matching channel number afterwards can only
                // come from selecting the row.
                s->m_PhysicalRequest.nChannel = 0;
            }
        }
        Select(dlg, c.row);
        CDiagSetupPage *const *pages = list == DiagServiceList::Gmlan ? dlg.m_apGmlanPages : dlg.m_apIsoPages;
        EXPECT_EQ(Page(pages[c.row])->m_nFills, c.fills);
        CCanDiagServs *s = DiagObdRowService(list, c.row);
        if (s != nullptr) {
            EXPECT_EQ(s->m_PhysicalRequest.nChannel, c.channel);
        } else {
            EXPECT_TRUE(c.row == 2 || c.row == 9);
        }
        dlg.close();
    }
}

TEST_F(DiagSetupDlgTest, GmlanObdRowsHoldTheFunctionalIdentifier7DF)
{
    CDiagSetupDlg dlg;
    Open(dlg);
    EXPECT_EQ(Items(dlg.m_cbFunctionalId), QStringList({"7DF"}));
    EXPECT_FALSE(dlg.m_cbFunctionalId->isEnabled());
    for (int r : {1, 8}) {
        Select(dlg, r);
        EXPECT_EQ(Items(dlg.m_cbFunctionalId), QStringList({"7DF"})) << r;
        EXPECT_FALSE(dlg.m_cbFunctionalId->isEnabled()) << r;
        EXPECT_FALSE(dlg.m_cbUsdtRespId->isEnabled());
        EXPECT_FALSE(dlg.m_cbUudtRespId->isEnabled());
        EXPECT_FALSE(dlg.m_btnAdvancedPhysical->isEnabled());
    }
    // Leaving the OBD rows has to undo their special state: the combo is usable again and 7DF is
    // gone from it.
    Select(dlg, 9);
    EXPECT_TRUE(dlg.m_cbFunctionalId->isEnabled());
    EXPECT_FALSE(Items(dlg.m_cbFunctionalId).contains(QStringLiteral("7DF")));
    EXPECT_FALSE(dlg.m_btnAdvancedFunctional->isEnabled());
    // With extended addressing the clear service's row re-enables it.
    Select(dlg, 2);
    EXPECT_FALSE(dlg.m_cbFunctionalId->isEnabled());
    dlg.m_chkUseExtAddr->setChecked(true);
    Select(dlg, 3);
    EXPECT_TRUE(dlg.m_cbFunctionalId->isEnabled());
    dlg.m_chkUseExtAddr->setChecked(false);
    // A detour over row 5: row 3 is still current, and selecting it again would not run the
    // handler that looks at the changed check box.
    Select(dlg, 5);
    Select(dlg, 3);
    EXPECT_FALSE(dlg.m_cbFunctionalId->isEnabled());
}

TEST_F(DiagSetupDlgTest, PacketIdentifierRowRebuildsItsPageList)
{
    CDiagSetupDlg dlg;
    Open(dlg);
    Select(dlg, 24);
    EXPECT_EQ(Page(dlg.m_apGmlanPages[24])->m_nPacketFills, 0);
    Select(dlg, 25);
    // The packet list has its own counter: row 25 rebuilds it once without the general refill, and
    // its neighbour row 24 does not rebuild it at all.
    EXPECT_EQ(Page(dlg.m_apGmlanPages[25])->m_nPacketFills, 1);
    EXPECT_EQ(Page(dlg.m_apGmlanPages[25])->m_nFills, 0);
}

TEST_F(DiagSetupDlgTest, TabHandsTheFocusToTheShownPage)
{
    diag->m_nProtocolMode = 1;
    for (uint8_t channel : {1, 3}) {
        diag->m_nDiagChannel = channel;
        diag->m_strDiagProtocol.clear();
        CDiagSetupDlg dlg;
        Open(dlg);
        Select(dlg, 7);
        auto *page = Page(dlg.m_apIsoPages[7]);
        dlg.m_lbServices->setFocus();
        QTest::keyClick(dlg.m_lbServices, Qt::Key_Tab);
        // focusWidget gives the child that holds the focus within the dialog, so the check does
        // not need the window to be the active one. Tab from the list enters the page at its first
        // control; Shift+Tab from OK enters it at its last.
        EXPECT_EQ(dlg.focusWidget(), page->m_pFirst) << int(channel);
        dlg.m_btnOk->setFocus();
        QTest::keyClick(dlg.m_btnOk, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(dlg.focusWidget(), page->m_pLast) << int(channel);
        dlg.close();
    }
}

TEST_F(DiagSetupDlgTest, EndingsWithoutOkRestoreAndFree)
{
    const struct {
        const char *name;
        bool ends;
        // The lambdas capture nothing, so they convert to plain function pointers and each
        // receives the dialog of its own round.
        void (*end)(CDiagSetupDlg &);
    } cases[] = {
        {"close box", true, [](CDiagSetupDlg &d) { d.close(); }},
        {"Escape on the list", true, [](CDiagSetupDlg &d) { QTest::keyClick(d.m_lbServices, Qt::Key_Escape); }},
        {"Escape on a combo", true, [](CDiagSetupDlg &d) { QTest::keyClick(d.m_cbPhysicalId, Qt::Key_Escape); }},
        {"Escape in a page", false,
         [](CDiagSetupDlg &d) {
             QTest::keyClick(static_cast<TestSetupPage *>(d.m_apIsoPages[0])->m_pFirst, Qt::Key_Escape);
         }},
        {"Cancel", true, [](CDiagSetupDlg &d) { d.m_btnCancel->click(); }},
        {"page cancel", true, [](CDiagSetupDlg &d) { d.OnServiceDlgClose(); }},
    };
    for (uint8_t mode : {0, 1}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " mode " << int(mode));
            diag_test::InstallTestSetupPages();
            diag->m_nProtocolMode = mode;
            diag->m_nDiagChannel = 1;
            diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
            TheApp().m_bDiagConfigChanged = 0;
            CDiagSetupDlg dlg;
            Open(dlg);
            // The user switches to the J1850 channel.
            dlg.m_cbChannel->setCurrentIndex(2);
            dlg.OnSelChangeChannel();
            ASSERT_EQ(diag->m_nDiagChannel, 3);
            ASSERT_EQ(diag->m_strDiagProtocol, QStringLiteral("J1850 - 3H (PWM)"));
            ASSERT_EQ(dlg.m_lbServices->count(), 10);
            // The switch stored the pages of the list it left; the ending stores none.
            ASSERT_EQ(TestSetupPage::s_nStores, mode == 0 ? 27 : 34);
            c.end(dlg);
            EXPECT_EQ(dlg.isVisible(), !c.ends);
            EXPECT_EQ(g_bDiagSetupOpen, c.ends ? 0u : 1u);
            EXPECT_EQ(diag->m_nDiagChannel, c.ends ? 1 : 3);
            EXPECT_EQ(diag->m_strDiagProtocol, QString::fromLatin1(c.ends ? "CAN - STD" : "J1850 - 3H (PWM)"));
            for (int r = 0; r < 10; ++r)
                EXPECT_EQ(dlg.m_apIsoPages[r] == nullptr, c.ends) << r;
            // An ending frees every page made. When Escape in a page leaves the dialog open, the
            // ten pages of the J1850 list are still held, so the freed count stays ten behind.
            EXPECT_EQ(TestSetupPage::s_nFreed, c.ends ? TestSetupPage::s_nMade : TestSetupPage::s_nMade - 10);
            EXPECT_EQ(TestSetupPage::s_nStores, mode == 0 ? 27 : 34);
            EXPECT_EQ(TheApp().m_bDiagConfigChanged, 0u);
            if (!c.ends)
                dlg.close();
        }
    }
}

TEST_F(DiagSetupDlgTest, EnterInAPageRunsTheDialogsOk)
{
    CDiagSetupDlg dlg;
    Open(dlg);
    // Cleared after the opening, so the 1 found below comes from the OK that Return in the page's
    // field has set off.
    TheApp().m_bDiagConfigChanged = 0;
    QTest::keyClick(Page(dlg.m_apGmlanPages[0])->m_pFirst, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(TheApp().m_bDiagConfigChanged, 1u);
    EXPECT_EQ(g_bDiagSetupOpen, 0u);
}

TEST_F(DiagSetupDlgTest, HelpToolTipsAndExtent)
{
    CDiagSetupDlg dlg;
    Open(dlg);
    int opened = 0;
    // Counts the requests and reports success instead of opening a browser. The lambda refers to
    // the local counter, so it must be taken out again before the test returns.
    platform::SetUrlOpener([&](const QUrl &) {
        ++opened;
        return true;
    });
    help::SetNetworkReachSource([] { return help::NetworkReach::Online; });
    TheApp().m_strManualAddress = QStringLiteral("https://manual.example/Tavorlin.pdf");
    QTest::keyClick(dlg.m_lbServices, Qt::Key_F1);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(dlg.OnHelpInfo());
    EXPECT_EQ(opened, 2);
    platform::SetUrlOpener(nullptr);
    help::SetNetworkReachSource(nullptr);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.m_cbPhysicalId->toolTip(), QStringLiteral("Right click to Add/Edit Physical Id"));
    EXPECT_EQ(dlg.m_cbFunctionalId->toolTip(), QStringLiteral("Right click to Add/Edit Functional Id"));
    EXPECT_EQ(dlg.m_cbUsdtRespId->toolTip(), QStringLiteral("Right click to Add/Edit USDT Id"));
    EXPECT_EQ(dlg.m_cbUudtRespId->toolTip(), QStringLiteral("Right click to Add/Edit UUDT Id"));
    EXPECT_EQ(CDiagSetupDlg::ToolTipColour(), QColor(255, 255, 231));
    // The same colour in style sheet form: 255, 255, 231 is ff, ff, e7.
    EXPECT_TRUE(dlg.m_cbUudtRespId->styleSheet().contains(QStringLiteral("#ffffe7")));
    // The GMLAN list's longest row has more than 65 characters.
    EXPECT_EQ(dlg.ServiceListExtent(), 10 * dlg.m_lbServices->item(8)->text().size());
    dlg.m_lbServices->clear();
    dlg.UpdateServiceListExtent();
    EXPECT_EQ(dlg.ServiceListExtent(), 0);
    dlg.m_lbServices->addItem(QString(70, QLatin1Char('x')));
    dlg.m_lbServices->addItem(QString(65, QLatin1Char('y')));
    dlg.UpdateServiceListExtent();
    // Ten units per character of the longest row: 70 characters give 700. The 65-character row
    // comes last and must not replace the larger value; the empty list before it gave 0.
    EXPECT_EQ(dlg.ServiceListExtent(), 700);
}

TEST_F(DiagSetupDlgTest, TabFromTheFirstRowAndWithoutAPage)
{
    diag_test::InstallTestSetupPages({10});
    CDiagSetupDlg dlg;
    Open(dlg);
    Select(dlg, 0);
    dlg.m_lbServices->setFocus();
    QTest::keyClick(dlg.m_lbServices, Qt::Key_Tab);
    EXPECT_EQ(dlg.focusWidget(), Page(dlg.m_apGmlanPages[0])->m_pFirst);
    // A row without a page leaves Tab to the dialog's own order.
    Select(dlg, 10);
    dlg.m_lbServices->setFocus();
    QTest::keyClick(dlg.m_lbServices, Qt::Key_Tab);
    // Which control comes next is left open. What counts is that the focus leaves the list and
    // does not land inside any row's page, including those that are not shown.
    EXPECT_NE(dlg.focusWidget(), dlg.m_lbServices);
    for (int r = 0; r < 27; ++r) {
        if (dlg.m_apGmlanPages[r] != nullptr) {
            EXPECT_FALSE(dlg.m_apGmlanPages[r]->isAncestorOf(dlg.focusWidget())) << r;
        }
    }
}

TEST_F(DiagSetupDlgTest, GmlanObdRowsLockTheResponseCombos)
{
    CDiagSetupDlg dlg;
    Open(dlg);
    Select(dlg, 9);
    // All four controls are switched on by hand first, so that finding them disabled proves that
    // row 1 locks them and did not just inherit the state of row 9.
    dlg.m_cbUsdtRespId->setEnabled(true);
    dlg.m_cbUudtRespId->setEnabled(true);
    dlg.m_btnAdvancedPhysical->setEnabled(true);
    dlg.m_btnAdvancedFunctional->setEnabled(true);
    Select(dlg, 1);
    EXPECT_FALSE(dlg.m_cbUsdtRespId->isEnabled());
    EXPECT_FALSE(dlg.m_cbUudtRespId->isEnabled());
    EXPECT_FALSE(dlg.m_btnAdvancedPhysical->isEnabled());
    EXPECT_FALSE(dlg.m_btnAdvancedFunctional->isEnabled());
}

TEST_F(DiagSetupDlgTest, IdCombosFollowTheRowByModeAndProtocol)
{
    const struct {
        uint8_t mode;
        uint8_t channel;
        bool physical, functional, usdt, uudt, advPhysical, advFunctional;
    } cases[] = {
        {1, 1, true, true, true, false, false, false},  // ISO 14229 list
        {1, 3, true, true, true, false, false, true},   // J1850 list in ISO mode: the refill enables it
        {0, 3, false, true, false, false, false, true}, // J1850 list in GMLAN mode
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << int(c.channel));
        diag->m_nProtocolMode = c.mode;
        diag->m_nDiagChannel = c.channel;
        diag->m_strDiagProtocol.clear();
        // A J1850 functional identifier, so that the functional "Advanced" has something to show.
        diag->AddAddrListEntry(2, QStringLiteral("1"), QStringLiteral("J1850 - 3H (PWM)"), QStringLiteral("6A"),
                               QStringLiteral("Fn"), QStringLiteral("6A"), QStringLiteral("Fn"), 1);
        CDiagSetupDlg dlg;
        Open(dlg);
        // The opposite of what the row's rule gives, then the row selected.
        dlg.m_cbPhysicalId->setEnabled(!c.physical);
        dlg.m_cbFunctionalId->setEnabled(!c.functional);
        dlg.m_cbUsdtRespId->setEnabled(!c.usdt);
        dlg.m_cbUudtRespId->setEnabled(!c.uudt);
        dlg.m_btnAdvancedPhysical->setEnabled(!c.advPhysical);
        dlg.m_btnAdvancedFunctional->setEnabled(!c.advFunctional);
        Select(dlg, 1);
        // Both mode 1 lists give the same four values, so they are written out here. In mode 0 the
        // table's entries for these controls set the starting state, and the two functional
        // controls are the ones compared.
        if (c.mode == 1) {
            EXPECT_TRUE(dlg.m_cbPhysicalId->isEnabled());
            EXPECT_TRUE(dlg.m_cbUsdtRespId->isEnabled());
            EXPECT_FALSE(dlg.m_cbUudtRespId->isEnabled());
            EXPECT_FALSE(dlg.m_btnAdvancedPhysical->isEnabled());
        }
        EXPECT_EQ(dlg.m_cbFunctionalId->isEnabled(), c.functional);
        EXPECT_EQ(dlg.m_btnAdvancedFunctional->isEnabled(), c.advFunctional);
        dlg.close();
    }
}

TEST_F(DiagSetupDlgTest, GmlanObdRowZeroAndThePhysicalRequestIdentifier)
{
    CDiagSetupDlg dlg;
    Open(dlg);
    Select(dlg, 9);
    ASSERT_TRUE(dlg.m_cbFunctionalId->isEnabled());
    dlg.m_cbPhysicalId->addItem(QStringLiteral("7E0"));
    dlg.m_cbPhysicalId->addItem(QStringLiteral("7E5"));
    dlg.m_cbPhysicalId->setCurrentIndex(0);
    // Zeroed so that 0x7E0 below must have been read from the physical combo's current entry when
    // row 0 was selected. Row 9 was selected earlier so that going to row 0 is a real change of
    // row.
    diag->m_nPhysicalReqId = 0;
    Select(dlg, 0);
    EXPECT_EQ(Items(dlg.m_cbFunctionalId), QStringList({"7DF"}));
    EXPECT_FALSE(dlg.m_cbFunctionalId->isEnabled());
    EXPECT_EQ(diag->m_nPhysicalReqId, 0x7E0u);
}

TEST_F(DiagSetupDlgTest, IsoAndJ1850BuildersAddTheTemplatePhysicalIdentifiersAgain)
{
    const struct {
        const char *name;
        void (CDiagSetupDlg::*build)();
        int added;
    } cases[] = {{"GMLAN", &CDiagSetupDlg::BuildGmlanServiceList, 0},
                 {"ISO 14229", &CDiagSetupDlg::BuildIsoServiceList, 1},
                 {"J1850", &CDiagSetupDlg::BuildJ1850ServiceList, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CDiagSetupDlg dlg;
        Open(dlg);
        // The opening has already put its own identifiers in the combo, so the expectation is
        // relative: one more of each for the ISO and J1850 builders, none for GMLAN. Only items
        // that are exactly "7E0" or "7E7" are counted, not ones with a name behind the number.
        const int before0 = Items(dlg.m_cbPhysicalId).count(QStringLiteral("7E0"));
        const int before7 = Items(dlg.m_cbPhysicalId).count(QStringLiteral("7E7"));
        (dlg.*c.build)();
        EXPECT_EQ(Items(dlg.m_cbPhysicalId).count(QStringLiteral("7E0")), before0 + c.added);
        EXPECT_EQ(Items(dlg.m_cbPhysicalId).count(QStringLiteral("7E7")), before7 + c.added);
        dlg.close();
    }
}

TEST_F(DiagSetupDlgTest, PageAreaSitsOneUnitFurtherRightInJapanese)
{
    // By mode, language and list: channel 1 is a CAN channel, channel 3 a J1850 one.
    const struct {
        uint8_t mode;
        uint32_t language;
        uint8_t channel;
        int x, y;
    } cases[] = {{1, 0, 1, 225, 113}, {1, 2, 1, 226, 115}, {0, 0, 1, 225, 115},
                 {0, 2, 1, 226, 115}, {0, 0, 3, 225, 115}, {0, 2, 3, 226, 113}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " language " << c.language << " channel "
                                        << int(c.channel));
        diag_test::InstallTestSetupPages();
        // Set before the dialog is constructed, since the position depends on it: language 2 gives
        // x 226, language 0 gives 225. The height depends on language, mode and list together, as
        // the table shows with 113 and 115.
        COzmGlobalsMgr::GetInstance()->m_nLanguage = c.language;
        diag->m_nProtocolMode = c.mode;
        diag->m_nDiagChannel = c.channel;
        CDiagSetupDlg dlg;
        Open(dlg);
        Select(dlg, 4);
        // The table holds dialog units, so the dialog's own conversion is applied to them; the
        // comparison then holds for whatever font size the test runs with.
        EXPECT_EQ(dlg.m_pPageStack->x(), dlg.DluToPixelX(c.x));
        EXPECT_EQ(dlg.m_pPageStack->y(), dlg.DluToPixelY(c.y));
        dlg.close();
    }
    // The language lives in a shared object and would carry over into later tests. The checks in
    // the loop are EXPECTs, which do not leave the test when they fail, so this line is still
    // reached.
    COzmGlobalsMgr::GetInstance()->m_nLanguage = 0;
}

} // namespace
