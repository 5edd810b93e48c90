// The setup dialog's OK: the interval check before anything is written, the dialog's values into the diagnostic
// globals, the pages of the list shown stored in the list's order with their refusal stops, the launch services
// view reopened and the two configuration flags.
#include "DiagSetupDlgFixture.h"

#include "TestMain.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/gmlan/TstrPrst.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "mainframe/MainFrameState.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/PersistentFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using diag_test::TestSetupPage;

// Adds to the shared dialog fixture what an OK needs: the functional address lists, and the two
// configuration flags at the reverse of what an accepted OK leaves. OK ends with
// m_bDiagConfigChanged 1 and m_bConfigSaved 0, so starting from 0 and 1 makes both writes visible.
class DiagSetupOkTest : public diag_test::SetupDlgTest {
protected:
    void SetUp() override
    {
        SetupDlgTest::SetUp();
        BuildFunctionalAddressLists();
        TheApp().m_bDiagConfigChanged = 0;
        TheApp().m_bConfigSaved = 1;
    }
    // OK as the user presses it.
    static void PressOk(CDiagSetupDlg &dlg) { dlg.m_btnOk->click(); }
};

TEST_F(DiagSetupOkTest, TheIntervalIsCheckedBeforeAnythingIsWritten)
{
    // The bounds are inclusive: 0 and 30000 pass, 30001 is the first value refused. 99999 stands
    // for a value far outside the range.
    const struct {
        const char *interval;
        bool accepted;
    } cases[] = {{"30000", true}, {"30001", false}, {"0", true}, {"99999", false}};
    // Mode 0 is GMLAN and mode 1 is ISO 14229 / OBD. The check has to come before the
    // mode-specific writes, so both modes run the same four values.
    for (uint8_t mode : {0, 1}) {
        for (const auto &c : cases) {
            // The cast to int matters: a uint8_t would be streamed as a character, not as a
            // number.
            SCOPED_TRACE(testing::Message() << c.interval << " mode " << int(mode));
            diag_test::InstallTestSetupPages();
            diag->m_nProtocolMode = mode;
            diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
            // The starting time and address differ from what the test types later (3000 against
            // the four intervals, 0x101 against 7F1), so a write that slips past a refusal is
            // noticed.
            diag->m_nTstrPrstTime = 3000;
            diag->m_nTstrPrstAddr = 0x101;
            diag->m_nDiagChannel = 1;
            COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
            // The flag is reset for every case, because an accepted OK leaves it at 1 and the
            // refused case that follows expects 0.
            TheApp().m_bDiagConfigChanged = 0;
            CDiagSetupDlg dlg;
            Open(dlg);
            PickChannel(dlg, QStringLiteral("Channel 2"));
            // Counted after the channel was picked, since the switch itself stores the pages of
            // the old list. What is compared later is then the work of OK alone.
            const int storesBefore = TestSetupPage::s_nStores;
            // A copy by value taken after the channel switch. The switch has already put channel 2
            // into m_nDiagChannel, so the later comparison means that the refused OK changed
            // nothing further, not that channel 1 came back.
            const CDiagGlobalsData before = *diag;
            dlg.m_edTesterPresentId->setText(QStringLiteral("7F1"));
            dlg.m_chkUseExtAddr->setChecked(true);
            dlg.m_edTesterPresentInterval->setText(QString::fromLatin1(c.interval));
            PressOk(dlg);
            if (c.accepted) {
                EXPECT_FALSE(dlg.isVisible());
                // The interval is read as decimal and the tester-present identifier as
                // hexadecimal: the typed 30000 is stored as 30000, the typed 7F1 as 0x7F1.
                EXPECT_EQ(diag->m_nTstrPrstTime, QString::fromLatin1(c.interval).toUInt());
                EXPECT_EQ(diag->m_nTstrPrstAddr, 0x7F1u);
                EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag, 1u);
                EXPECT_EQ(g_bDiagSetupOpen, 0u);
                // An accepted dialog has closed itself, so the checks below are for the refused
                // values, where it is still open.
                continue;
            }
            EXPECT_EQ(testing_support::Messages().LastText(),
                      QStringLiteral("Valid Range for Interval is 0 to 30000."));
            EXPECT_TRUE(dlg.isVisible());
            // focusWidget() gives the child that last asked for the focus inside the dialog, so
            // this holds even when the test window is not the active one.
            EXPECT_EQ(dlg.focusWidget(), dlg.m_edTesterPresentInterval);
            // Nothing written: the interval, the identifiers, the flags, the channel, no page stored.
            EXPECT_EQ(diag->m_nTstrPrstTime, before.m_nTstrPrstTime);
            EXPECT_EQ(diag->m_nTstrPrstAddr, before.m_nTstrPrstAddr);
            EXPECT_EQ(diag->m_nFunctAddr, before.m_nFunctAddr);
            EXPECT_EQ(diag->m_nPhyslAddr, before.m_nPhyslAddr);
            EXPECT_EQ(diag->m_nDiagChannel, before.m_nDiagChannel);
            EXPECT_EQ(diag->m_nActiveDiagChannel, before.m_nActiveDiagChannel);
            EXPECT_EQ(diag->m_aIdBlock[0][0], before.m_aIdBlock[0][0]);
            EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag, 0u);
            EXPECT_EQ(TestSetupPage::s_nStores, storesBefore);
            EXPECT_EQ(TheApp().m_bDiagConfigChanged, 0u);
            // The open flag follows the dialog: still 1 after a refusal, 0 after an accepted OK.
            EXPECT_EQ(g_bDiagSetupOpen, 1u);
            dlg.close();
        }
    }
}

// Follows the functional identifier from the list's text into the address, the identifier array,
// the text list and the channel's set. A text with a name, such as "7E2 - Body", is written into
// the set, while a bare "7E0" gives way to the value the set already holds.
TEST_F(DiagSetupOkTest, GmlanFunctionalIdentifierAndTheChannelsSet)
{
    const struct {
        const char *name;
        const char *functional;
        bool withSet;
        uint32_t functAddr;
        // The value the set must hold after OK; it is compared when withSet is true, and the 0 of
        // the other cases is a filler.
        uint32_t setAfter;
        uint32_t have7DF;
        QStringList canStdFunctionalTexts;
    } cases[] = {
        {"named entry", "7E0 - Eng", false, 0x7E0, 0, 0, {"7E0 - Eng"}},
        {"7DF", "7DF", false, 0x7DF, 0, 1, {}},
        {"the set wins over a bare identifier", "7E0", true, 0x241, 0x241, 0, {}},
        {"a named entry goes into the set", "7E2 - Body", true, 0x7E2, 0x7E2, 0, {"7E2 - Body"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = 0;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        // List 5 starts empty, so the texts found in it at the end come from this case. A named
        // entry is added there; the bare "7DF" and "7E0" leave it empty.
        diag->m_aIdTextLists[5].clear();
        diag->m_nTstrPrstAddr = 0x101;
        // The freeing has to precede the append below, otherwise the set this case adds would not
        // be there for the dialog.
        diag->FreeChannelIdNodes();
        BuildFunctionalAddressLists();
        DiagProtocolIdSet *set = nullptr;
        if (c.withSet) {
            // The nodes are indexed by channel number, so element 2 belongs to the channel
            // selected for this case. Inside a node the set is found by its protocol name.
            set = diag->AppendProtocolIdSet(diag->m_apChannelIdNodes[2], QStringLiteral("CAN - STD"));
            set->functionalId = 0x241;
            set->physicalId = 0x245;
        }
        diag->m_nDiagChannel = 2;
        CDiagSetupDlg dlg;
        Open(dlg);
        // Row 9 matters: at GMLAN rows such as 0 and 8 the functional list is locked and holds
        // nothing but "7DF", while row 9 lets another identifier be chosen.
        dlg.m_lbServices->setCurrentRow(9); // a GMLAN service
        if (set != nullptr)
            set->functionalId = 0x241; // after the refills, which give the set the functional address
        dlg.m_cbFunctionalId->setEnabled(true);
        Choose(dlg.m_cbFunctionalId, QString::fromLatin1(c.functional));
        Choose(dlg.m_cbPhysicalId, QStringLiteral("7E4"));
        // The list is emptied so that 5E4 lands at index 0. Index 0 is a real selection and must
        // not be mistaken for none, which is why 0x5E4 is expected at the end.
        dlg.m_cbUudtRespId->clear();
        Choose(dlg.m_cbUudtRespId, QStringLiteral("5E4")); // the first item
        PressOk(dlg);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(diag->m_nFunctAddr, c.functAddr);
        // Two identifiers are registered: the functional address comes first and the
        // tester-present address 0x101 second. The 7DF flag is 1 in the case where the first of
        // them is 0x7DF.
        EXPECT_EQ(diag->m_nFunctionalIdCount, 2u);
        EXPECT_EQ(diag->m_anFunctionalIds[0], c.functAddr);
        EXPECT_EQ(diag->m_anFunctionalIds[1], 0x101u);
        EXPECT_EQ(diag->m_bFunctionalIdsHave7DF, c.have7DF);
        EXPECT_EQ(diag->m_aIdTextLists[5], c.canStdFunctionalTexts);
        if (set != nullptr) {
            // With a set at 0x241, the bare "7E0" leaves it at 0x241, and "7E2 - Body" changes it
            // to 0x7E2.
            EXPECT_EQ(set->functionalId, c.setAfter);
        }
        // The GMLAN block 0, the physical address and the channel.
        EXPECT_EQ(diag->m_aIdBlock[0][0], 0x20u);
        EXPECT_EQ(diag->m_aIdBlock[0][1], 0x240u);
        EXPECT_EQ(diag->m_aIdBlock[0][2], 0x640u);
        EXPECT_EQ(diag->m_aIdBlock[0][3], 0x540u);
        // One selection feeds three places: the text "7E4" is kept as the target address text, and
        // its number goes into the physical address and the physical request identifier.
        EXPECT_EQ(diag->m_nPhyslAddr, 0x7E4u);
        EXPECT_EQ(diag->m_nPhysicalReqId, 0x7E4u);
        EXPECT_EQ(diag->m_strExtTargetAddr, QStringLiteral("7E4"));
        EXPECT_EQ(diag->m_nDiagChannel, 2);
        EXPECT_EQ(diag->m_nActiveDiagChannel, 2u);
        EXPECT_EQ(diag->m_nCurPhysId, 0x7E4u);
        // The current identifier follows the text shown, not the set. In the third case
        // m_nFunctAddr is 0x241 while this one is 0x7E0, the leading hexadecimal number of the
        // selection.
        EXPECT_EQ(diag->m_nCurFuncId, DiagLeadingHex(QString::fromLatin1(c.functional)));
        EXPECT_EQ(diag->m_nCurUudtRespId, 0x5E4u);
    }
}

// In ISO mode the channel's set has the last word on the physical and functional addresses, but
// not on the request identifiers, which keep following the physical selection.
TEST_F(DiagSetupOkTest, IsoAddressesResponseIdsAndTheSet)
{
    const struct {
        const char *name;
        bool withSet;
        const char *usdt;
        const char *uudt;
        uint32_t phys, funct, usdtId;
        QStringList usdtTexts;
    } cases[] = {
        {"the selections", false, "7EA - ECM", "", 0x7E2, 0x7DF, 0x7EA, {"7EA - ECM"}},
        {"the set overrides both", true, "7EA", "", 0x6F1, 0x6F2, 0x7EA, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        diag->m_aIdTextLists[3].clear();
        // Both response identifiers start at values that OK must replace: 0x5E8 becomes 0x543
        // because nothing is selected, and 0x643 becomes 0x7EA from the list.
        diag->m_nUudtRespId = 0x5E8;
        diag->m_nUsdtRespId = 0x643;
        diag->FreeChannelIdNodes();
        BuildFunctionalAddressLists();
        CDiagSetupDlg dlg;
        Open(dlg);
        // The user's selections (each handler keeps the channel's set in step with them).
        Choose(dlg.m_cbPhysicalId, QStringLiteral("7E2"));
        dlg.OnSelChangePhysicalId();
        Choose(dlg.m_cbFunctionalId, QStringLiteral("7DF"));
        dlg.OnSelChangeFunctionalId();
        Choose(dlg.m_cbUsdtRespId, QString::fromLatin1(c.usdt));
        // An empty list has no selection, which is the condition for the fixed value expected
        // below.
        dlg.m_cbUudtRespId->clear();
        // The set is changed after the two handlers have run. Done earlier, their update would put
        // 7E2 and 7DF over the values meant to override them.
        if (c.withSet) {
            DiagProtocolIdSet *set = diag->FindProtocolIdSet(diag->m_apChannelIdNodes[1], QStringLiteral("CAN - STD"));
            // The test appends no set of its own here, so it must exist by now through the
            // dialog's work. The assertion stops the test before a null pointer is used.
            ASSERT_NE(set, nullptr);
            set->physicalId = 0x6F1;
            set->functionalId = 0x6F2;
        }
        PressOk(dlg);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(diag->m_nPhyslAddr, c.phys);
        EXPECT_EQ(diag->m_nFunctAddr, c.funct);
        // Taken from the selected 7E2 in both cases, even when the set moves the physical address
        // to 0x6F1.
        EXPECT_EQ(diag->m_nObdPhysicalReqId, 0x7E2u);
        EXPECT_EQ(diag->m_nPhysicalReqId, 0x7E2u);
        EXPECT_EQ(diag->m_strPhysicalIdText, QStringLiteral("7E2"));
        EXPECT_EQ(diag->m_nUsdtRespId, c.usdtId);
        // No UUDT selection: 0x543.
        EXPECT_EQ(diag->m_nUudtRespId, 0x543u);
        // A text is kept when the selection carries a name: "7EA - ECM" is added, the bare "7EA"
        // is not, though both store 0x7EA.
        EXPECT_EQ(diag->m_aIdTextLists[3], c.usdtTexts);
        // The accepted ranges around what OK stored: the new USDT identifier (entry named or not) and the
        // physical address the set gave.
        EXPECT_EQ(diag->m_nRespIdRangeFirst, 0x7EAu - 0x7F);
        // The range reaches 0x7F to either side: for 0x7EA it runs from 0x76B to 0x869. The upper
        // end is not cut at 0x7FF.
        EXPECT_EQ(diag->m_nRespIdRangeLast, 0x7EAu + 0x7F);
        // Built from the address after the set was applied: 0x7E2 gives 0x763 to 0x861, and the
        // overriding 0x6F1 gives 0x672 to 0x770.
        EXPECT_EQ(diag->m_nPhysRangeFirst, c.phys - 0x7F);
        EXPECT_EQ(diag->m_nPhysRangeLast, c.phys + 0x7F);
        EXPECT_EQ(diag->m_nCurUsdtRespId, 0x7EAu);
    }
}

TEST_F(DiagSetupOkTest, IsoPhysicalTextWithoutANumberKeepsTheRequestIdentifiers)
{
    diag_test::InstallTestSetupPages();
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    // No physical selection and a kept text that names no identifier: the physical request identifier stays the
    // one the registration uses, whatever the physical address holds.
    dlg.m_cbPhysicalId->setCurrentIndex(-1);
    // These values go in after Open, because the channel switch during the opening rewrites the
    // target text from the physical request identifier. The three numbers differ, so the result
    // shows which one was the source: 0x7E5 from m_nObdPhysicalReqId.
    diag->m_strExtTargetAddr = QStringLiteral("none");
    diag->m_nObdPhysicalReqId = 0x7E5;
    diag->m_nPhysicalReqId = 0x7E6;
    diag->m_nPhyslAddr = 0x243;
    PressOk(dlg);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(diag->m_nObdPhysicalReqId, 0x7E5u);
    EXPECT_EQ(diag->m_nPhysicalReqId, 0x7E5u);
}

// The same change from channel 1 to channel 2 is made online and offline. The channel and the
// extended address are taken over both times; the three registration words are cleared online and
// keep their 1 offline.
TEST_F(DiagSetupOkTest, ExtendedAddressChannelAndRegistrationWords)
{
    for (bool online : {false, true}) {
        SCOPED_TRACE(online);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        g_bOffline = online ? 0 : 1;
        diag->m_bHotKeyUsdtRegSent = diag->m_bUsdtRegWithout7DF = diag->m_bUsdtRegWith7DF = 1;
        diag->m_nActiveDiagChannel = 1;
        CDiagSetupDlg dlg;
        Open(dlg);
        PickChannel(dlg, QStringLiteral("Channel 2"));
        // Filled after the channel switch, since a switch may refill or empty this list itself.
        dlg.m_cbExtAddr->clear();
        dlg.m_cbExtAddr->addItems({"05 : Body", "0A : Gateway"});
        dlg.m_cbExtAddr->setCurrentIndex(1);
        PressOk(dlg);
        EXPECT_FALSE(dlg.isVisible());
        // The number is the leading hexadecimal part of the entry: "0A : Gateway" gives 0x0A, and
        // the name after the colon plays no part.
        EXPECT_EQ(diag->m_nExtAddr, 0x0A);
        EXPECT_EQ(diag->m_nDiagChannel, 2);
        EXPECT_EQ(diag->m_nActiveDiagChannel, 2u);
        const uint32_t words = online ? 0u : 1u;
        EXPECT_EQ(diag->m_bHotKeyUsdtRegSent, words);
        EXPECT_EQ(diag->m_bUsdtRegWithout7DF, words);
        EXPECT_EQ(diag->m_bUsdtRegWith7DF, words);
    }
}

// The page of row 13 is stored when its row is the selected one: no store with row 5 selected, one
// with row 13. A single refusal keeps the dialog open with its 27 pages alive and leaves both
// flags as they were.
TEST_F(DiagSetupOkTest, GmlanPagesAndTheirRefusals)
{
    const struct {
        const char *name;
        int selected;
        // Pages are named by the letter of their list and their row, so "G21" is row 21 of the
        // GMLAN list.
        QSet<QString> refusing;
        bool closes;
        int storesOfRow13;
        int liveAfter;
    } cases[] = {
        {"all accepted", 5, {}, true, 0, 0},
        {"row 21 refuses", 5, {"G21"}, false, 0, 27},
        {"row 13 selected and refusing", 13, {"G13"}, false, 1, 27},
        {"row 13 selected and accepting", 13, {}, true, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = 0;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        diag->m_nTstrPrstAddr = 0x101;
        CDiagSetupDlg dlg;
        Open(dlg);
        // The opening's channel switch set up tester present already; the OK's own set-up is looked for.
        diag->m_pTstrPrst->m_FunctionalRequest.nId = 0;
        TheApp().m_bDiagConfigChanged = 0;
        TheApp().m_bConfigSaved = 1;
        dlg.m_lbServices->setCurrentRow(c.selected);
        // Fetched before OK, because an accepted OK frees the pages. The pointer is used again in
        // the refused cases, where the page still lives.
        TestSetupPage *row13 = Page(dlg.m_apGmlanPages[13]);
        // Cleared once the row is selected, so the log holds nothing from the opening or the
        // selection.
        TestSetupPage::s_log.clear();
        TestSetupPage::s_refusing = c.refusing;
        PressOk(dlg);
        EXPECT_EQ(dlg.isVisible(), !c.closes);
        EXPECT_EQ(LivePages(dlg.m_apGmlanPages, 27), c.liveAfter);
        EXPECT_EQ(TestSetupPage::s_log.count(QStringLiteral("S:G13")), c.storesOfRow13);
        EXPECT_EQ(TheApp().m_bDiagConfigChanged, c.closes ? 1u : 0u);
        EXPECT_EQ(TheApp().m_bConfigSaved, c.closes ? 0 : 1);
        // Tester present is set up after the pages have been accepted: the identifier goes from 0
        // to 0x101 then, and stays 0 when a page refuses.
        EXPECT_EQ(diag->m_pTstrPrst->m_FunctionalRequest.nId, c.closes ? 0x101u : 0u);
        if (!c.closes) {
            // Left open, the pages are stored again by the next OK.
            EXPECT_EQ(g_bDiagSetupOpen, 1u);
            // The page counts a refused store as well, so the refusing row 13 stands at 1 although
            // OK failed.
            EXPECT_EQ(row13->m_nStores, c.storesOfRow13);
            dlg.close();
        }
    }
}

// Covers the other two lists and the case of none. ISO pages that can refuse are asked before the
// rest, so a refusal leaves the pages in place and a second OK on the same dialog can still
// succeed.
TEST_F(DiagSetupOkTest, IsoPagesAndAProtocolWithoutAList)
{
    // The 2A page refuses: the three checking pages before it were stored, nothing freed, the dialog open.
    {
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        TestSetupPage::s_log.clear();
        TestSetupPage::s_refusing = {"I18"};
        PressOk(dlg);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(TestSetupPage::s_log, QStringList({"S:I13", "S:I16", "S:I18"}));
        EXPECT_EQ(LivePages(dlg.m_apIsoPages, 34), 34);
        TestSetupPage::s_refusing.clear();
        TestSetupPage::s_log.clear();
        PressOk(dlg);
        EXPECT_FALSE(dlg.isVisible());
        // 34 stores and 34 frees make 68 entries. The log opens with row 13, not row 0, because
        // the checking pages go ahead of the list's order, and it ends with the freeing of row 33.
        EXPECT_EQ(TestSetupPage::s_log.count(), 68);
        EXPECT_EQ(TestSetupPage::s_log.first(), QStringLiteral("S:I13"));
        EXPECT_EQ(TestSetupPage::s_log.last(), QStringLiteral("D:I33"));
        EXPECT_EQ(LivePages(dlg.m_apIsoPages, 34), 0);
    }
    // A J1850 list in either mode: its ten pages stored and freed.
    for (uint8_t mode : {0, 1}) {
        SCOPED_TRACE(int(mode));
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = mode;
        diag->m_nDiagChannel = 3;
        diag->m_strDiagProtocol = QStringLiteral("J1850 - 3H (PWM)");
        diag->m_nTstrPrstAddr = 0x101;
        CDiagSetupDlg dlg;
        Open(dlg);
        diag->m_pTstrPrst->m_FunctionalRequest.nId = 0;
        // An assertion, since the expected log below is built for exactly ten rows.
        ASSERT_EQ(dlg.m_lbServices->count(), 10);
        TestSetupPage::s_log.clear();
        PressOk(dlg);
        EXPECT_FALSE(dlg.isVisible());
        QStringList expected;
        for (int r = 0; r < 10; ++r)
            expected << QStringLiteral("S:J%1").arg(r) << QStringLiteral("D:J%1").arg(r);
        // Stores and frees alternate: S:J0, D:J0, S:J1, D:J1 and so on. A page is freed right
        // after its own store, not after the whole list has been stored.
        EXPECT_EQ(TestSetupPage::s_log, expected);
        // No tester-present set-up after a J1850 list.
        EXPECT_EQ(diag->m_pTstrPrst->m_FunctionalRequest.nId, 0u);
        EXPECT_EQ(TheApp().m_bDiagConfigChanged, 1u);
    }
    // ISO 14229 / OBD mode with a protocol that carries no list: the dialog stays open.
    diag_test::InstallTestSetupPages();
    diag->m_nProtocolMode = 1;
    diag->m_nDiagChannel = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    TheApp().m_bDiagConfigChanged = 0;
    CDiagSetupDlg dlg;
    Open(dlg);
    // Changed behind the dialog's back after it opened with the CAN list. OK goes by the protocol
    // in the globals, finds no list for it, and leaves the 34 pages and the changed flag alone.
    diag->m_strDiagProtocol = QStringLiteral("J1850 - 1H (VPWM)");
    PressOk(dlg);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(TheApp().m_bDiagConfigChanged, 0u);
    EXPECT_EQ(LivePages(dlg.m_apIsoPages, 34), 34);
    dlg.close();
}

// Adds a main frame and the document templates, which opening the launch services view needs. The
// frame belongs to the fixture: SetUp creates it and TearDown deletes it.
class DiagSetupOkFrameTest : public DiagSetupOkTest {
protected:
    void SetUp() override
    {
        DiagSetupOkTest::SetUp();
        frame = new CMainFrame;
        TheApp().m_pMainWnd = frame;
        TheApp().m_DocTemplates = CreateDocTemplates();
    }
    void TearDown() override
    {
        // The frame goes first, while the application still points to it and the base fixture's
        // state still stands; the pointer is cleared straight after so that it does not dangle.
        delete frame;
        TheApp().m_pMainWnd = nullptr;
        TheApp().m_DocTemplates.clear();
        DiagSetupOkTest::TearDown();
    }
    int LaunchFrames() const
    {
        // View kind 12 is the launch services view; other frames are not counted.
        int n = 0;
        for (CPersistentFrame *f : frame->FramesFrontToBack())
            n += f->ViewKind() == 12 ? 1 : 0;
        return n;
    }
    CMainFrame *frame = nullptr;
};

TEST_F(DiagSetupOkFrameTest, AnOpenLaunchViewIsClosedAndOpenedAgain)
{
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        diag_test::InstallTestSetupPages();
        TheAppFrame().m_bLaunchFrameOpen = 0;
        // A QPointer turns null when its object is destroyed. That tells a new frame from the old
        // one kept open, which a count of 1 alone could not.
        QPointer<CPersistentFrame> before;
        if (open) {
            TheApp().OnLaunchDiagnosticServices();
            ASSERT_EQ(LaunchFrames(), 1);
            for (CPersistentFrame *f : frame->FramesFrontToBack())
                if (f->ViewKind() == 12)
                    before = f;
        }
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        PressOk(dlg);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(LaunchFrames(), open ? 1 : 0);
        // With a view open before, this proves that the old frame was destroyed by the time OK
        // returned. In the second round nothing was assigned, so it is null from the start.
        EXPECT_TRUE(before.isNull());
        // Removes the frame OK opened, so the second round starts without a launch view and its
        // expected count of 0 holds.
        for (CPersistentFrame *f : frame->FramesFrontToBack())
            if (f->ViewKind() == 12)
                delete f;
    }
}

} // namespace
