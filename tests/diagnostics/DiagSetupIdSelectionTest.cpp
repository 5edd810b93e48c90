// The setup dialog's fills select each identifier list by its own remembered text, and the functional fill
// writes the functional identifier into the channel's set of the protocol, which the next refresh shows.
#include "DiagSetupDlgFixture.h"

#include "diagnostics/DiagSetupApply.h"
#include "diagnostics/DiagStartup.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class DiagSetupIdSelectionTest : public diag_test::SetupDlgTest {
protected:
    void SetUp() override
    {
        SetupDlgTest::SetUp();
        BuildFunctionalAddressLists();
    }
    void Add(int kind, const char *id, const char *name)
    {
        diag->AddAddrListEntry(0, QString::number(kind), QStringLiteral("CAN - STD"), QString::fromLatin1(id),
                               QString::fromLatin1(name), QString::fromLatin1(id), QString::fromLatin1(name), 1);
    }
};

TEST_F(DiagSetupIdSelectionTest, EachResponseListIsSelectedByItsOwnText)
{
    diag->FreeAddrIdLists();
    // Two entries of every kind, each identifier its own.
    Add(2, "641", "UsdtA");
    Add(2, "642", "UsdtB");
    Add(3, "541", "UudtA");
    Add(3, "542", "UudtB");
    Add(4, "241", "PhysA");
    Add(4, "242", "PhysB");
    diag->m_nProtocolMode = 0;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    const struct {
        const char *physical, *usdt, *uudt;
        const char *shownPhysical, *shownUsdt, *shownUudt;
    } cases[] = {
        {"242", "642", "541", "242 - PhysB", "642 - UsdtB", "541 - UudtA"},
        // A second fill takes the new texts, nothing of the first.
        {"241", "641", "542", "241 - PhysA", "641 - UsdtA", "542 - UudtB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.usdt);
        diag->m_strPhysicalIdText = QString::fromLatin1(c.physical);
        dlg.m_strUsdtRespId = QString::fromLatin1(c.usdt);
        dlg.m_strUudtRespId = QString::fromLatin1(c.uudt);
        dlg.FillResponseIdLists();
        EXPECT_EQ(Items(dlg.m_cbUsdtRespId), QStringList({"641 - UsdtA", "642 - UsdtB"}));
        EXPECT_EQ(Items(dlg.m_cbUudtRespId), QStringList({"541 - UudtA", "542 - UudtB"}));
        EXPECT_EQ(Items(dlg.m_cbPhysicalId), QStringList({"241 - PhysA", "242 - PhysB"}));
        EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QString::fromLatin1(c.shownPhysical));
        EXPECT_EQ(dlg.m_cbUsdtRespId->currentText(), QString::fromLatin1(c.shownUsdt));
        EXPECT_EQ(dlg.m_cbUudtRespId->currentText(), QString::fromLatin1(c.shownUudt));
    }
    dlg.close();
}

TEST_F(DiagSetupIdSelectionTest, TheFunctionalFillUpdatesTheChannelSetThatTheRefreshShows)
{
    diag->FreeAddrIdLists();
    Add(1, "111", "FunA");
    Add(1, "222", "FunB");
    Add(1, "333", "FunC");
    diag->m_nProtocolMode = 0;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    dlg.m_lbServices->setCurrentRow(10); // a GMLAN service: the refresh selects the set's functional identifier
    DiagChannelIdNode *node = DiagCurrentChannelNode();
    DiagProtocolIdSet *set = diag->FindProtocolIdSet(node, QStringLiteral("CAN - STD"));
    ASSERT_NE(set, nullptr);
    const DiagProtocolIdSet before = *set;
    // Twice, with another identifier each time: the set and the list follow the last one.
    for (const auto &[addr, shown] : {std::pair<uint32_t, const char *>{0x333, "333 - FunC"}, {0x222, "222 - FunB"}}) {
        SCOPED_TRACE(shown);
        set->functionalId = 0x111;
        diag->m_nFunctAddr = addr;
        dlg.FillFunctionalIdList();
        EXPECT_EQ(Items(dlg.m_cbFunctionalId), QStringList({"111 - FunA", "222 - FunB", "333 - FunC"}));
        EXPECT_EQ(diag->m_strExtSourceAddr, QString::asprintf("%X", addr));
        EXPECT_EQ(dlg.m_cbFunctionalId->currentText(), QString::fromLatin1(shown));
        // Only the functional identifier of the set changed.
        EXPECT_EQ(set->functionalId, addr);
        EXPECT_EQ(set->physicalId, before.physicalId);
        EXPECT_EQ(set->usdtRespId, before.usdtRespId);
        EXPECT_EQ(set->uudtRespId, before.uudtRespId);
        EXPECT_EQ(set->protocol, before.protocol);
        // The next refresh selects what the set holds.
        dlg.m_cbFunctionalId->setCurrentIndex(0);
        dlg.m_bIdSelectionChanged = 0;
        dlg.RefreshIdLists(node);
        EXPECT_EQ(dlg.m_cbFunctionalId->currentText(), QString::fromLatin1(shown));
    }
    dlg.close();
}

// In ISO 14229 / OBD mode on "CAN - STD" the lists hold the channel's entries after its four GMLAN defaults, then
// the OBD identifiers: USDT 7E8 to 7EF, physical 7E0 to 7E7, and no UUDT list at all.
TEST_F(DiagSetupIdSelectionTest, TheObdModeListsHoldTheEntriesAndTheOBDIdentifiersExactly)
{
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    // The channel's entries as the opening leaves them for this mode: its own list from here.
    diag->FreeAddrIdLists();
    for (int i = 0; i < 4; ++i) // the GMLAN defaults this mode passes over
        Add(4, "7F0", "Skipped");
    Add(2, "6A1", "UsdtA");
    Add(3, "5A1", "UudtA");
    Add(4, "2A1", "PhysA");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        dlg.FillResponseIdLists();
        EXPECT_EQ(Items(dlg.m_cbUsdtRespId),
                  QStringList({"6A1 - UsdtA", "7E8", "7E9", "7EA", "7EB", "7EC", "7ED", "7EE", "7EF"}));
        EXPECT_EQ(Items(dlg.m_cbUudtRespId), QStringList());
        EXPECT_EQ(Items(dlg.m_cbPhysicalId),
                  QStringList({"2A1 - PhysA", "7E0", "7E1", "7E2", "7E3", "7E4", "7E5", "7E6", "7E7"}));
    }
    dlg.close();
}

// On "CAN - EXT" the physical Advanced button follows the physical list: offered while an identifier is selected,
// not while the list is empty; "CAN - EXT" has no UUDT list of entries.
TEST_F(DiagSetupIdSelectionTest, TheExtendedPhysicalAdvancedButtonFollowsTheSelectedIdentifier)
{
    diag->FreeAddrIdLists();
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    CDiagSetupDlg dlg;
    Open(dlg);
    ASSERT_EQ(dlg.m_cbProtocol->currentText(), QStringLiteral("CAN - EXT"));
    auto add = [&](int kind, const char *id, const char *name) {
        diag->AddAddrListEntry(0, QString::number(kind), QStringLiteral("CAN - EXT"), QString::fromLatin1(id),
                               QString::fromLatin1(name), QString::fromLatin1(id), QString::fromLatin1(name), 1);
    };
    add(4, "18DA10F1", "Engine");
    add(2, "18DAF110", "Answer");
    dlg.m_btnAdvancedPhysical->setEnabled(false);
    dlg.FillResponseIdLists();
    EXPECT_EQ(Items(dlg.m_cbPhysicalId), QStringList({"18DA10F1 - Engine"}));
    EXPECT_EQ(Items(dlg.m_cbUsdtRespId), QStringList({"18DAF110 - Answer"}));
    EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("18DA10F1 - Engine"));
    EXPECT_TRUE(dlg.m_btnAdvancedPhysical->isEnabled());
    // The entries gone, the next fill leaves the list empty and the button off.
    diag->FreeAddrIdLists();
    dlg.FillResponseIdLists();
    EXPECT_EQ(Items(dlg.m_cbPhysicalId), QStringList());
    EXPECT_FALSE(dlg.m_btnAdvancedPhysical->isEnabled());
    dlg.close();
}

} // namespace
