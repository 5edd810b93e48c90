// The setup dialog's identifier lists: the fills from the channel database and the address entries, the response
// identifiers derived from the physical one, the set each channel keeps per protocol, the selection handlers,
// the extended addresses, the identifier viewer's buttons and the identifier combo's keys and right button.
#include "DiagSetupDlgFixture.h"
#include "MarkedLanguage.h"

#include "SignalDatabaseBuilder.h"
#include "diagnostics/DiagIdLists.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/ui/AddEditFrmAcrnDiagSetup.h"
#include "diagnostics/ui/ISO29BitAdvancedConfig.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/controls/ProgramFlags.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives the setup dialog through its lists and handlers, then compares what reaches the combo
// boxes, the entry chains and per-channel identifier sets in diag, and the globals singleton. A
// typical test writes the mode (0 for GMLAN, 1 for ISO 14229 / OBD) and the protocol into diag,
// opens a dialog, picks a service row or an identifier, calls the handler itself and reads the
// results. The order matters, because the dialog takes its starting state from diag when it opens.
// Since diag and the globals outlive a dialog, loops reset them between cases. Modal dialogs are
// answered by a zero-delay timer armed before the blocking call.
class DiagSetupIdListsTest : public diag_test::SetupDlgTest {
protected:
    // The base set-up runs first, as the address lists are built on top of what it prepares. Tests
    // that free the channel nodes later call BuildFunctionalAddressLists again before they index
    // m_apChannelIdNodes.
    void SetUp() override
    {
        SetupDlgTest::SetUp();
        BuildFunctionalAddressLists();
    }
    // The match is on the whole text and case-sensitive. A text that is not listed gives index -1,
    // which clears the selection instead of failing, so a test that depends on the choice has to
    // check the current text or index afterwards. Setting an index from code does not emit
    // activated, and the tests therefore call the selection handlers themselves.
    static void Select(QComboBox *c, const QString &text)
    {
        c->setCurrentIndex(c->findText(text));
    }
    // Entries of a channel as "kind:protocol:id:name:enabled".
    QStringList Entries(int channelIndex) const
    {
        // Walks the chain in its stored order and puts the enabled flag last. An entry of kind 4
        // for 24 named Short reads "4:CAN - STD:24:Short:1"; an empty channel gives an empty list.
        // The index counts channels from zero.
        QStringList out;
        for (DiagAddrEntry *e = diag->m_apAddrEntries[channelIndex]; e != nullptr; e = e->next)
            out << QStringLiteral("%1:%2:%3:%4:%5").arg(e->kind).arg(e->protocol, e->idText, e->displayName).arg(e->enabled);
        return out;
    }
};

// Checks the derivation without a dialog. In the 7E0 block USDT is the physical identifier plus 8
// and UUDT lies 0x200 below that: 0x7E0 gives 0x7E8 and 0x5E8. In the 240 block the offsets are
// 0x400 and 0x300: 0x240 gives 0x640 and 0x540.
TEST(DiagIdListsRules, ResponseIdentifiersOfTheBlocks)
{
    // Both ends of each block are covered together with their neighbours: 7E0 to 7E7 and 240 to
    // 25F derive, while 7DF, 7E8, 23F and 260 do not. The blocks value is a mask, so 7E3 is
    // refused when the 240 block alone is asked for, and 245 when the 7E0 block alone is.
    const struct {
        uint32_t physical;
        int blocks;
        bool derived;
        uint32_t usdt, uudt;
    } cases[] = {
        {0x7E0, kDiagBlock7E0, true, 0x7E8, 0x5E8},   {0x7E7, kDiagBlock7E0, true, 0x7EF, 0x5EF},
        {0x7E8, kDiagBlock7E0 | kDiagBlock240, false, 0, 0}, {0x7DF, kDiagBlock7E0, false, 0, 0},
        {0x240, kDiagBlock240, true, 0x640, 0x540},   {0x25F, kDiagBlock240, true, 0x65F, 0x55F},
        {0x260, kDiagBlock240, false, 0, 0},          {0x23F, kDiagBlock240, false, 0, 0},
        {0x7E3, kDiagBlock240, false, 0, 0},          {0x245, kDiagBlock7E0, false, 0, 0},
    };
    for (const auto &c : cases) {
        // Both results start at 0, and the rows that derive nothing expect 0 back, so a refused
        // identifier must not leave a half-computed value in either output.
        uint32_t usdt = 0, uudt = 0;
        EXPECT_EQ(DiagDeriveResponseIds(c.physical, c.blocks, &usdt, &uudt), c.derived) << std::hex << c.physical;
        EXPECT_EQ(usdt, c.usdt) << std::hex << c.physical;
        EXPECT_EQ(uudt, c.uudt) << std::hex << c.physical;
    }
    // The codes run from 1 to 8, and a text that is not recognised gives 0. The lower-case "can -
    // std" row fixes that the comparison is case-sensitive.
    const struct {
        const char *protocol;
        int code;
    } codes[] = {{"CAN - STD", 1}, {"CAN - EXT", 2}, {"J1850 - 1H (VPWM)", 3}, {"J1850 - 3H (VPWM)", 4},
                 {"J1850 - 3H (PWM)", 5}, {"J1939", 6}, {"LIN_1x", 7}, {"LIN_2x", 8}, {"can - std", 0}};
    for (const auto &c : codes)
        EXPECT_EQ(DiagProtocolCode(QString::fromLatin1(c.protocol)), c.code) << c.protocol;
}

} // namespace

namespace {

// Follows database rows through the fill: into the combo boxes, into the channel's entry chain as
// disabled entries, and finally past the save, which must leave them out of the configuration
// file.
TEST_F(DiagSetupIdListsTest, DatabaseFramesFillTheResponseAndPhysicalLists)
{
    // One row of the three should be listed. OFF has DiagFlag 0 and EXT has ProtocolId 2, so each
    // fails a different condition while the dialog is on "CAN - STD"; ECM meets both.
    MakeDatabase(0, [](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("CommandId", "MsgId ProtocolId Acronym DiagFlag",
                {{0x241, 1, "ECM", 1}, {0x242, 1, "OFF", 0}, {0x243, 2, "EXT", 1}});
        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{0x7DE, "05", "Body"}});
    });
    // The database is made once and serves both modes, so a difference between the passes comes
    // from the mode and not from the rows.
    for (uint8_t mode : {0, 1}) {
        SCOPED_TRACE(int(mode));
        diag_test::InstallTestSetupPages();
        // The fills append their rows to diag's own chain. Without this free, entries appended in
        // the first pass could satisfy the checks of the second.
        diag->FreeAddrIdLists();
        diag->BuildDefaultAddrIds(); // the four entries ISO 14229 / OBD mode skips come first
        diag->m_nProtocolMode = mode;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        // Enabled by hand so that the disabled state checked after the fill is the work of the
        // fill and not left from the opening.
        dlg.m_btnAdvancedPhysical->setEnabled(true);
        dlg.FillResponseIdLists();
        EXPECT_FALSE(dlg.m_btnAdvancedPhysical->isEnabled()); // "CAN - STD" identifiers have no advanced view
        dlg.FillFunctionalIdList();
        // Both lists are copied after the two fills, so the checks below look at one state of the
        // dialog even though the entries are read separately.
        const QStringList usdt = Items(dlg.m_cbUsdtRespId);
        const QStringList physical = Items(dlg.m_cbPhysicalId);
        EXPECT_TRUE(usdt.contains(QStringLiteral("241 - ECM")));
        EXPECT_TRUE(physical.contains(QStringLiteral("241 - ECM")));
        // The UUDT list shows the row in GMLAN mode alone. The entry of kind 3 is still created in
        // both modes, as the loop over the kinds below requires.
        EXPECT_EQ(Items(dlg.m_cbUudtRespId).contains(QStringLiteral("241 - ECM")), mode == 0);
        // Joining the items lets one substring test cover a whole list, so a rejected acronym is
        // noticed whatever identifier it would be shown with.
        for (const QStringList &l : {usdt, physical}) {
            EXPECT_FALSE(l.join(',').contains(QStringLiteral("OFF")));
            EXPECT_FALSE(l.join(',').contains(QStringLiteral("EXT")));
        }
        // The rows became entries offered but not enabled, which the configuration does not save.
        const QStringList entries = Entries(0);
        // Kinds 2, 3 and 4 are the USDT, UUDT and physical entries, and kind 1 is the functional
        // one. A single CommandId row therefore yields three entries with the same identifier and
        // name.
        for (int kind : {2, 3, 4})
            EXPECT_TRUE(entries.contains(QStringLiteral("%1:CAN - STD:241:ECM:0").arg(kind))) << kind;
        EXPECT_TRUE(entries.contains(QStringLiteral("1:CAN - STD:7DE:Body:0")));
        EXPECT_TRUE(Items(dlg.m_cbFunctionalId).contains(QStringLiteral("7DE - Body")));
        // ISO 14229 / OBD mode offers its standard range beside the database rows: eight physical
        // identifiers 7E0 to 7E7 and the eight responses 8 above them. The database row must not
        // push these out.
        if (mode == 1) {
            for (uint32_t id = 0x7E8; id <= 0x7EF; ++id)
                EXPECT_TRUE(usdt.contains(QString::asprintf("%X", id)));
            for (uint32_t id = 0x7E0; id <= 0x7E7; ++id)
                EXPECT_TRUE(physical.contains(QString::asprintf("%X", id)));
        }
        dlg.close();
    }
    // The database's functional identifiers are "CAN - STD" ones: another protocol of the channel lists none.
    {
        diag_test::InstallTestSetupPages();
        // Entries for 7DE left by the passes above would make the negative checks of this block
        // fail, so the chain is emptied before the dialog opens.
        diag->FreeAddrIdLists();
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - EXT");
        CDiagSetupDlg dlg;
        Open(dlg);
        ASSERT_EQ(dlg.m_cbProtocol->currentText(), QStringLiteral("CAN - EXT"));
        // Switched off first, so that a fill which wrongly found functional identifiers for this
        // protocol would show up by enabling the list.
        dlg.m_cbExtAddr->setEnabled(false);
        dlg.FillFunctionalIdList();
        EXPECT_FALSE(Items(dlg.m_cbFunctionalId).join(',').contains(QStringLiteral("Body")));
        EXPECT_FALSE(Entries(0).join(',').contains(QStringLiteral("7DE")));
        EXPECT_FALSE(dlg.m_cbExtAddr->isEnabled());
        dlg.close();
    }
    const QString cfg = FilePath(QStringLiteral("saved.cfg"));
    diag->SaveAddrIdLists(cfg);
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("ECM"));
}

// Covers which address entries a list offers, by protocol, by name and by enabled flag, then the
// four leading places that ISO 14229 / OBD mode passes over, and last the duplicate rule of the
// stored texts.
TEST_F(DiagSetupIdListsTest, AddressEntriesInTheLists)
{
    // Adds to the first channel's chain. The identifier and name are passed twice because an entry
    // keeps its own identifier and name and also a column for its kind; here the two agree, while
    // a later test makes them differ on purpose.
    auto add = [&](int kind, const char *protocol, const char *id, const char *name, uint32_t enabled) {
        diag->AddAddrListEntry(0, QString::number(kind), QString::fromLatin1(protocol), QString::fromLatin1(id),
                               QString::fromLatin1(name), QString::fromLatin1(id), QString::fromLatin1(name), enabled);
    };
    // An unnamed functional entry is listed as the bare 111, but the unnamed physical 555 is
    // expected to be left out. The disabled 222 is listed on "CAN - STD", whereas the disabled
    // 18DB33F2 is not on "CAN - EXT". The physical column is compared in GMLAN mode alone.
    const struct {
        uint8_t mode;
        const char *protocol;
        QStringList functional;
        QStringList physical;
    } cases[] = {
        {0, "CAN - STD", {"111", "222 - Off", "333 - On"}, {"444 - Named"}},
        {1, "CAN - EXT", {"18DB33F1 - On"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.protocol);
        diag_test::InstallTestSetupPages();
        diag->FreeAddrIdLists();
        for (int i = 0; i < 4; ++i) // the four places ISO 14229 / OBD mode skips
            add(4, "CAN - EXT", "18DA0000", "Skip", 1);
        add(1, "CAN - STD", "111", "", 1);
        add(1, "CAN - STD", "333", "On", 1);
        add(4, "CAN - STD", "444", "Named", 1);
        add(4, "CAN - STD", "555", "", 1);
        add(1, "CAN - EXT", "18DB33F1", "On", 1);
        add(1, "CAN - EXT", "18DB33F2", "Off", 0);
        // The text lists belong to diag and keep what earlier dialogs stored, so this one is
        // emptied before the order and content of the new texts can be compared.
        diag->m_aIdTextLists[5].clear();
        diag->m_nProtocolMode = c.mode;
        diag->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        CDiagSetupDlg dlg;
        Open(dlg);
        // A disabled entry (the opening drops those of its channel, so it comes after).
        add(1, "CAN - STD", "222", "Off", 0);
        // Moving to another service refills the lists. That is how the 222 entry, added after the
        // dialog opened, becomes visible without a direct call of a fill.
        dlg.m_lbServices->setCurrentRow(9);
        QStringList functional = Items(dlg.m_cbFunctionalId);
        EXPECT_EQ(functional, c.functional);
        if (c.mode == 0) {
            EXPECT_EQ(Items(dlg.m_cbPhysicalId), c.physical);
            // Named entries only in the text list.
            EXPECT_EQ(diag->m_aIdTextLists[5], QStringList({"333 - On", "222 - Off"}));
        }
        dlg.close();
    }
    // The functional fill of its own: in ISO 14229 / OBD mode on "CAN - STD" the first four entries are never
    // listed, a disabled "CAN - STD" entry is, and a disabled one of "CAN - EXT" is not.
    // The response fill skips them too: the fourth default of the second pass is a response entry.
    for (const int fourthKind : {1, 2}) {
        // With kind 1 the four skipped places are functional entries. With kind 2 the fourth, 704,
        // is a response entry, so the check of the USDT list also shows that the response fill
        // passes over the same places.
        SCOPED_TRACE(fourthKind);
        diag_test::InstallTestSetupPages();
        diag->FreeAddrIdLists();
        // Gives 701 to 704 the four leading places. If the fills counted one place too few, 704
        // would turn up in one of the lists below.
        for (int i = 1; i <= 4; ++i)
            add(i == 4 ? fourthKind : 1, "CAN - STD", qPrintable(QStringLiteral("70%1").arg(i)), "Default", 1);
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        // These three come after the opening and after the four leading places, so position cannot
        // exclude them; protocol and enabled flag decide.
        add(1, "CAN - STD", "105", "Std", 0);
        add(1, "CAN - EXT", "18DB33F1", "On", 1);
        add(1, "CAN - EXT", "18DB33F2", "Off", 0);
        Select(dlg.m_cbProtocol, QStringLiteral("CAN - STD"));
        dlg.FillFunctionalIdList();
        // 7DF is expected although no entry was added for it, and 105 is listed in spite of being
        // disabled. None of 701 to 704 may appear.
        EXPECT_EQ(Items(dlg.m_cbFunctionalId), QStringList({"105 - Std", "7DF"}));
        dlg.FillResponseIdLists();
        EXPECT_EQ(Items(dlg.m_cbUsdtRespId),
                  QStringList({"7E8", "7E9", "7EA", "7EB", "7EC", "7ED", "7EE", "7EF"}));
        Select(dlg.m_cbProtocol, QStringLiteral("CAN - EXT"));
        // The same chain is read again under the other protocol. Now the enabled flag counts:
        // 18DB33F1 is listed, the disabled 18DB33F2 is not, and the "CAN - STD" entries drop out.
        dlg.FillFunctionalIdList();
        EXPECT_EQ(Items(dlg.m_cbFunctionalId), QStringList({"18DB33F1 - On"}));
        dlg.close();
    }
    // The same identifier twice keeps the first text.
    diag->m_aIdTextLists[3].clear();
    CDiagSetupDlg dlg;
    // The dialog need not be open for this, as the texts go straight into diag. Kind 2 is kept in
    // list 3. The second 7E8 is ignored although its name differs, and 7E9 without a name adds no
    // text.
    dlg.StoreIdText(QStringLiteral("CAN - STD"), QStringLiteral("7E8"), QStringLiteral("ECM"), 2);
    dlg.StoreIdText(QStringLiteral("CAN - STD"), QStringLiteral("7E8"), QStringLiteral("TCM"), 2);
    dlg.StoreIdText(QStringLiteral("CAN - STD"), QStringLiteral("7E9"), QString(), 2);
    EXPECT_EQ(diag->m_aIdTextLists[3], QStringList({"7E8 - ECM"}));
}

} // namespace

namespace {

// In GMLAN mode a physical selection rebuilds both response lists from the derivation rule; in ISO
// 14229 / OBD mode the lists stay and the matching USDT item is selected instead.
TEST_F(DiagSetupIdListsTest, ResponseListsDerivedFromThePhysicalIdentifier)
{
    // Each derived list holds a single value, which is selected and locked: 7E3 gives 7EB and 5EB,
    // 245 gives 645 and 545. 7F0 lies in neither block, so both lists end up empty and the
    // selection is -1.
    const struct {
        const char *name;
        uint8_t mode;
        int row;
        const char *physical;
        QStringList usdt, uudt;
        bool responseEnabled;
        int usdtSelected;
    } cases[] = {
        {"GMLAN OBD row", 0, 0, "7E3", {"7EB"}, {"5EB"}, false, 0},
        {"GMLAN service", 0, 10, "245", {"645"}, {"545"}, false, 0},
        // The selection derives from both blocks whatever the service (the refresh before it from 240 only).
        {"GMLAN service, 7E0 block", 0, 10, "7E3", {"7EB"}, {"5EB"}, false, 0},
        {"GMLAN service outside both", 0, 10, "7F0", {}, {}, false, -1},
        {"GMLAN service 04, 7E0 block", 0, 3, "7E1", {"7E9"}, {"5E9"}, false, 0},
        {"GMLAN service 04, 240 block", 0, 3, "250", {"650"}, {"550"}, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = c.mode;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        dlg.m_lbServices->setCurrentRow(c.row);
        Choose(dlg.m_cbPhysicalId, QString::fromLatin1(c.physical));
        // The expectations below describe the state after this handler. The row change before it
        // refreshes the lists as well, so checking earlier would test a different derivation.
        dlg.OnSelChangePhysicalId();
        EXPECT_EQ(Items(dlg.m_cbUsdtRespId), c.usdt);
        EXPECT_EQ(Items(dlg.m_cbUudtRespId), c.uudt);
        EXPECT_EQ(dlg.m_cbUsdtRespId->isEnabled(), c.responseEnabled);
        EXPECT_EQ(dlg.m_cbUudtRespId->isEnabled(), c.responseEnabled);
        EXPECT_EQ(dlg.m_cbUsdtRespId->currentIndex(), c.usdtSelected);
        dlg.close();
    }
    // ISO 14229 / OBD mode: 7E2 selects USDT 7EA; 5FF changes nothing.
    diag_test::InstallTestSetupPages();
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    // 7EC is picked first because neither identifier tried below leads to it. An unwanted change
    // by 5FF would therefore be visible, and so is the wanted one by 7E2.
    Select(dlg.m_cbUsdtRespId, QStringLiteral("7EC"));
    Choose(dlg.m_cbPhysicalId, QStringLiteral("5FF"));
    dlg.OnSelChangePhysicalId();
    EXPECT_EQ(dlg.m_cbUsdtRespId->currentText(), QStringLiteral("7EC"));
    Select(dlg.m_cbPhysicalId, QStringLiteral("7E2"));
    dlg.OnSelChangePhysicalId();
    // 7E2 plus 8 is 7EA. The list itself is not rebuilt in this mode; the item is found among the
    // eight already there.
    EXPECT_EQ(dlg.m_cbUsdtRespId->currentText(), QStringLiteral("7EA"));
    // The handler writes the number and the text separately, and both have to follow the
    // selection.
    EXPECT_EQ(diag->m_nPhysicalReqId, 0x7E2u);
    EXPECT_EQ(diag->m_strPhysicalIdText, QStringLiteral("7E2"));
    dlg.close();
}

// A change of the service refreshes the lists: the OBD rows and service 04 derive both response lists from the
// chosen physical identifier, each list its own value.
TEST_F(DiagSetupIdListsTest, TheRefreshOfAServiceDerivesBothResponseLists)
{
    // The expected lists have exactly one value each, which also proves that the default response
    // entries were dropped and not merely joined by the derived value.
    const struct {
        const char *name;
        int row;
        const char *physical;
        QStringList usdt, uudt;
    } cases[] = {
        {"an OBD row", 0, "7E3", {"7EB"}, {"5EB"}},
        {"service 04", 3, "7E1", {"7E9"}, {"5E9"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        diag_test::InstallTestSetupPages();
        // With the default address entries, whose USDT and UUDT entries the derived lists do not keep.
        diag->FreeAddrIdLists();
        diag->BuildDefaultAddrIds();
        diag->m_nProtocolMode = 0;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        // The physical identifier is chosen while a GMLAN service is current, so that the row
        // change below has to carry it over as well as derive from it.
        dlg.m_lbServices->setCurrentRow(10);
        Choose(dlg.m_cbPhysicalId, QString::fromLatin1(c.physical));
        dlg.OnSelChangePhysicalId();
        // No handler is called after this line. The refresh caused by the row change has to
        // produce both lists on its own.
        dlg.m_lbServices->setCurrentRow(c.row);
        // Three characters are compared because the item may carry a name after the identifier.
        EXPECT_EQ(dlg.m_cbPhysicalId->currentText().left(3), QString::fromLatin1(c.physical));
        EXPECT_EQ(Items(dlg.m_cbUsdtRespId), c.usdt);
        EXPECT_EQ(Items(dlg.m_cbUudtRespId), c.uudt);
        dlg.close();
    }
}

// A set belongs to one channel node and one protocol. Leaving a protocol keeps its set, and coming
// back restores the selections from it.
TEST_F(DiagSetupIdListsTest, EachChannelKeepsASetPerProtocol)
{
    // A remembered 0x24 selects "243 - DefaultID" (prefix, no "24" entry).
    {
        diag->m_nProtocolMode = 0;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        // The set is placed on the node before the dialog opens, so that the dialog meets a
        // remembered identifier instead of creating a set of its own.
        DiagProtocolIdSet *set = diag->AppendProtocolIdSet(diag->m_apChannelIdNodes[1], QStringLiteral("CAN - STD"));
        set->physicalId = 0x24;
        CDiagSetupDlg dlg;
        Open(dlg);
        dlg.m_lbServices->setCurrentRow(10);
        dlg.m_cbPhysicalId->clear();
        dlg.m_cbPhysicalId->addItems({"243 - DefaultID", "245 - Body"});
        // The identifier is searched as the text "24". Both items begin with it and neither equals
        // it, so the first one in the list is taken.
        dlg.RefreshIdLists(diag->m_apChannelIdNodes[1]);
        EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("243 - DefaultID"));
        dlg.close();
    }
    // "CAN - STD" on a channel survives "CAN - EXT" and back.
    diag->FreeChannelIdNodes();
    // The nodes have just been freed, which also drops the set changed above. They must be rebuilt
    // before a dialog opens or node 1 is read again.
    BuildFunctionalAddressLists();
    diag_test::InstallTestSetupPages();
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    Select(dlg.m_cbPhysicalId, QStringLiteral("7E3"));
    // Each handler call brings the selection just made into the current identifiers. Leaving them
    // out would give the protocol change below nothing new to remember.
    dlg.OnSelChangePhysicalId();
    Select(dlg.m_cbUsdtRespId, QStringLiteral("7EB"));
    dlg.OnSelChangeResponseId();
    PickProtocol(dlg, QStringLiteral("CAN - EXT"));
    // This protocol has no response identifiers to offer here, so both lists hold one blank item
    // and are locked. The blank is a single space and not an empty list, unlike the J1850 case.
    EXPECT_EQ(Items(dlg.m_cbUsdtRespId), QStringList({" "}));
    EXPECT_EQ(Items(dlg.m_cbUudtRespId), QStringList({" "}));
    EXPECT_FALSE(dlg.m_cbUsdtRespId->isEnabled());
    EXPECT_FALSE(dlg.m_cbUudtRespId->isEnabled());
    // An empty physical list gets the identifier and " - DefaultID".
    ASSERT_EQ(dlg.m_cbPhysicalId->count(), 1);
    EXPECT_TRUE(dlg.m_cbPhysicalId->currentText().endsWith(QStringLiteral(" - DefaultID")));
    PickProtocol(dlg, QStringLiteral("CAN - STD"));
    // The restored texts come from the set and not from the list defaults, since the physical list
    // was replaced by a single default entry while the other protocol was shown.
    EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("7E3"));
    EXPECT_EQ(dlg.m_cbUsdtRespId->currentText(), QStringLiteral("7EB"));
    DiagProtocolIdSet *std = diag->FindProtocolIdSet(diag->m_apChannelIdNodes[1], QStringLiteral("CAN - STD"));
    ASSERT_NE(std, nullptr);
    EXPECT_EQ(std->physicalId, 0x7E3u);
    EXPECT_EQ(std->usdtRespId, 0x7EBu);
    // The visit created a second set beside the first, and returning does not remove it.
    ASSERT_NE(diag->FindProtocolIdSet(diag->m_apChannelIdNodes[1], QStringLiteral("CAN - EXT")), nullptr);
    dlg.close();
}

// Covers a refresh that finds no set for the protocol and has to create one: first on a GMLAN
// service, where fixed defaults replace some of the selections, then on "CAN - EXT", where the
// selections are taken as they are.
TEST_F(DiagSetupIdListsTest, ANewProtocolStartsFromTheSelectionsWithTheGmlanDefaults)
{
    diag->m_nProtocolMode = 0;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    dlg.m_lbServices->setCurrentRow(10); // a GMLAN service: S 0x12
    // Freed after the opening on purpose: the dialog has already created a set by then, and with
    // it in place the refresh would restore values instead of seeding new ones.
    diag->FreeChannelIdNodes();
    BuildFunctionalAddressLists();
    for (QComboBox *c : {static_cast<QComboBox *>(dlg.m_cbFunctionalId), static_cast<QComboBox *>(dlg.m_cbPhysicalId),
                         static_cast<QComboBox *>(dlg.m_cbUsdtRespId), static_cast<QComboBox *>(dlg.m_cbUudtRespId)})
        c->clear();
    // 111 matches neither the list nor the default, so it would reveal a seed that kept the old
    // current value.
    diag->m_nCurPhysId = 0x111; // the seed reads the physical list
    dlg.m_cbFunctionalId->addItem(QStringLiteral("7DF"));
    dlg.m_cbPhysicalId->addItem(QStringLiteral("7E0"));
    // The UUDT list stays empty, so its value cannot come from a selection.
    dlg.m_cbUsdtRespId->addItem(QStringLiteral("7E8"));
    dlg.RefreshIdLists(diag->m_apChannelIdNodes[1]);
    DiagProtocolIdSet *set = diag->FindProtocolIdSet(diag->m_apChannelIdNodes[1], QStringLiteral("CAN - STD"));
    ASSERT_NE(set, nullptr);
    // The functional 7DF gives way to 101 and the physical 7E0 to 243, while USDT keeps the listed
    // 7E8. The UUDT value 543 is 243 plus 0x300, the offset of the 240 block. The new set has to
    // hold the same values as the current identifiers.
    EXPECT_EQ(diag->m_nCurFuncId, 0x101u);
    EXPECT_EQ(diag->m_nCurPhysId, 0x243u);
    EXPECT_EQ(diag->m_nCurUsdtRespId, 0x7E8u);
    EXPECT_EQ(diag->m_nCurUudtRespId, 0x543u);
    EXPECT_EQ(set->functionalId, 0x101u);
    EXPECT_EQ(set->physicalId, 0x243u);
    dlg.close();

    // A "CAN - EXT" set new on the channel starts from the functional and the physical selection, each its own.
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    CDiagSetupDlg ext;
    Open(ext);
    ASSERT_EQ(ext.m_cbProtocol->currentText(), QStringLiteral("CAN - EXT"));
    // As above, the set made by the opening has to go before the refresh can be seen to create
    // one.
    diag->FreeChannelIdNodes();
    BuildFunctionalAddressLists();
    ext.m_cbFunctionalId->clear();
    ext.m_cbPhysicalId->clear();
    // Lists without a selection give their first entry.
    ext.m_cbFunctionalId->addItems({QStringLiteral("18DB33F1 - Fun"), QStringLiteral("18DB33F2 - Two")});
    ext.m_cbPhysicalId->addItems({QStringLiteral("18DA10F1 - Phys"), QStringLiteral("18DA10F2 - Two")});
    // Without a selection the current text of a combo box is empty, so the refresh has to read the
    // first item itself. The second item in each list would reveal a wrong choice.
    ext.m_cbFunctionalId->setCurrentIndex(-1);
    ext.m_cbPhysicalId->setCurrentIndex(-1);
    ext.RefreshIdLists(diag->m_apChannelIdNodes[1]);
    // The number is the part before " - ", read as hexadecimal and kept at its full length of
    // eight digits.
    EXPECT_EQ(diag->m_nCurFuncId, 0x18DB33F1u);
    EXPECT_EQ(diag->m_nCurPhysId, 0x18DA10F1u);
    // An empty physical list gets the set's identifier, in upper case, as the default entry.
    ext.m_cbPhysicalId->clear();
    ext.RefreshIdLists(diag->m_apChannelIdNodes[1]);
    EXPECT_EQ(ext.m_cbPhysicalId->currentText(), QStringLiteral("18DA10F1 - DefaultID"));
    ext.close();
}

// On a GMLAN service row a physical selection takes the functional list's selection into the current set too, and
// a functional selection leaves the physical identifier as the list shows it.
TEST_F(DiagSetupIdListsTest, SelectionsOnAGmlanRowTakeBothListsIntoTheCurrentSet)
{
    // Row 10 is a GMLAN service, where a selection in one list copies the other list too. The OBD
    // rows of the same mode behave differently and have their own test below.
    diag->m_nProtocolMode = 0;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    dlg.m_lbServices->setCurrentRow(10);
    Choose(dlg.m_cbFunctionalId, QStringLiteral("1A3"));
    // Set apart from the listed 1A3, so that the physical handler is seen to bring the functional
    // selection along.
    diag->m_nCurFuncId = 0x111;
    Choose(dlg.m_cbPhysicalId, QStringLiteral("7E4"));
    dlg.OnSelChangePhysicalId();
    EXPECT_EQ(diag->m_nCurFuncId, 0x1A3u);
    EXPECT_EQ(diag->m_nCurPhysId, 0x7E4u);
    // A functional selection there keeps the physical identifier apart.
    Choose(dlg.m_cbFunctionalId, QStringLiteral("1B5"));
    // 7E4 is still selected in the physical list, and the functional handler must neither reset it
    // nor replace it with the functional value.
    dlg.OnSelChangeFunctionalId();
    EXPECT_EQ(diag->m_nCurFuncId, 0x1B5u);
    EXPECT_EQ(diag->m_nCurPhysId, 0x7E4u);
    dlg.close();
}

// On an OBD row of GMLAN mode (other than "04") a functional selection takes no list into the current set: each of
// the four identifiers keeps its value, whatever the lists show.
TEST_F(DiagSetupIdListsTest, AFunctionalSelectionOnAGmlanObdRowKeepsTheCurrentSet)
{
    diag->m_nProtocolMode = 0;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    // Two OBD rows are tried, neither of them service 04, which is row 3 and follows another rule.
    for (int row : {0, 8}) {
        SCOPED_TRACE(row);
        dlg.m_lbServices->setCurrentRow(row);
        Choose(dlg.m_cbFunctionalId, QStringLiteral("7DF"));
        Choose(dlg.m_cbPhysicalId, QStringLiteral("7E3"));
        Choose(dlg.m_cbUsdtRespId, QStringLiteral("7EB"));
        Choose(dlg.m_cbUudtRespId, QStringLiteral("5EB"));
        // Each current value differs from what its list shows, for example 7E5 against 7E3 and 7ED
        // against 7EB. A copy from any of the four lists would change at least one of the checks
        // below.
        diag->m_nCurFuncId = 0x111;
        diag->m_nCurPhysId = 0x7E5;
        diag->m_nCurUsdtRespId = 0x7ED;
        diag->m_nCurUudtRespId = 0x5ED;
        dlg.OnSelChangeFunctionalId();
        EXPECT_EQ(diag->m_nCurFuncId, 0x111u);
        EXPECT_EQ(diag->m_nCurPhysId, 0x7E5u);
        EXPECT_EQ(diag->m_nCurUsdtRespId, 0x7EDu);
        EXPECT_EQ(diag->m_nCurUudtRespId, 0x5EDu);
    }
    dlg.close();
}

// The dialog opens on "CAN - STD" with filled lists and reaches J1850 by a channel change, so the
// emptying itself is tested and not just a dialog that started without items.
TEST_F(DiagSetupIdListsTest, J1850EmptiesThePhysicalAndResponseLists)
{
    for (uint8_t mode : {0, 1}) {
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = mode;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        PickChannel(dlg, QStringLiteral("Channel 3"));
        for (QComboBox *c : {static_cast<QComboBox *>(dlg.m_cbPhysicalId), static_cast<QComboBox *>(dlg.m_cbUsdtRespId),
                             static_cast<QComboBox *>(dlg.m_cbUudtRespId)}) {
            EXPECT_EQ(c->count(), 0) << int(mode);
            EXPECT_FALSE(c->isEnabled()) << int(mode);
        }
        // The functional list is the one that remains usable, in both modes.
        EXPECT_TRUE(dlg.m_cbFunctionalId->isEnabled());
        dlg.close();
    }
}

} // namespace

namespace {

// On service 04 the check box decides between the full functional list and the single 7DF, while
// the response list keeps deriving from the physical identifier.
TEST_F(DiagSetupIdListsTest, UseExtAddOnGmlanRowThree)
{
    diag->BuildDefaultAddrIds();
    // An enabled functional entry that is absent from the short list, so its presence shows that
    // the full list was filled.
    diag->AddAddrListEntry(0, QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("101"),
                           QStringLiteral("AllNodes"), QStringLiteral("101"), QStringLiteral("AllNodes"), 1);
    diag->m_nProtocolMode = 0;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    dlg.m_lbServices->setCurrentRow(3);
    Select(dlg.m_cbPhysicalId, QStringLiteral("7E1"));
    dlg.m_chkUseExtAddr->setChecked(true);
    // The handler reads the state of the check box, so the box is set first and the handler is
    // called after it, both when ticking and when clearing.
    dlg.OnUseExtAddr();
    EXPECT_TRUE(dlg.m_cbFunctionalId->isEnabled());
    EXPECT_TRUE(Items(dlg.m_cbFunctionalId).contains(QStringLiteral("101 - AllNodes")));
    EXPECT_EQ(Items(dlg.m_cbUsdtRespId), QStringList({"7E9"}));
    // The state is also published in the globals singleton, which outlives the dialog; the second
    // half of the test brings it back to 0.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag, 1u);
    dlg.m_chkUseExtAddr->setChecked(false);
    dlg.OnUseExtAddr();
    // Clearing the box removes 101 - AllNodes again, selects the remaining 7DF and locks the list.
    EXPECT_EQ(Items(dlg.m_cbFunctionalId), QStringList({"7DF"}));
    EXPECT_EQ(dlg.m_cbFunctionalId->currentText(), QStringLiteral("7DF"));
    EXPECT_FALSE(dlg.m_cbFunctionalId->isEnabled());
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag, 0u);
    dlg.close();
}

// Links a functional identifier to the extended address in the same database row, on a low and on
// the highest of the eight channels set up here.
TEST_F(DiagSetupIdListsTest, AFunctionalSelectionSelectsItsExtendedAddress)
{
    // Eight CAN cards are needed for channel 8 to exist when the loop reaches it.
    SetCards({kCan, kCan, kCan, kCan, kCan, kCan, kCan, kCan});
    auto rows = [](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                {{0x7DF, "05", "Body"}, {0x101, "0A", "Gateway"}, {0x102, "F1", "Tester"}});
    };
    for (int channel : {2, 8}) {
        SCOPED_TRACE(channel);
        // MakeDatabase counts channels from zero, whereas m_nDiagChannel counts from one, so
        // channel 8 uses database 7.
        MakeDatabase(channel - 1, rows);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        diag->m_nDiagChannel = uint8_t(channel);
        // F1 belongs to Tester, a different row from the one chosen below. A list that stayed at
        // its starting address would fail the check for 0A.
        diag->m_nExtAddr = 0xF1;
        CDiagSetupDlg dlg;
        Open(dlg);
        dlg.FillExtAddrCombo();
        EXPECT_EQ(Items(dlg.m_cbExtAddr), QStringList({"05 : Body", "0A : Gateway", "F1 : Tester"}));
        EXPECT_TRUE(dlg.m_cbExtAddr->isEnabled());
        // The database row ties 101 to the extended address 0A, so the handler has to find the
        // item by identifier and not by its position.
        Choose(dlg.m_cbFunctionalId, QStringLiteral("101 - Gateway"));
        // The selection also takes the lists into the current set; the UUDT list of this mode is empty.
        Choose(dlg.m_cbPhysicalId, QStringLiteral("7E2"));
        Choose(dlg.m_cbUsdtRespId, QStringLiteral("7EA"));
        ASSERT_EQ(dlg.m_cbUudtRespId->count(), 0);
        // An empty list has nothing to give, so the handler must keep this value and not overwrite
        // it with 0.
        diag->m_nCurUudtRespId = 0x5AA;
        dlg.OnSelChangeFunctionalId();
        EXPECT_EQ(dlg.m_cbExtAddr->currentText(), QStringLiteral("0A : Gateway"));
        EXPECT_EQ(diag->m_nCurFuncId, 0x101u);
        EXPECT_EQ(diag->m_nCurPhysId, 0x7E2u);
        EXPECT_EQ(diag->m_nCurUsdtRespId, 0x7EAu);
        EXPECT_EQ(diag->m_nCurUudtRespId, 0x5AAu);
        dlg.close();
    }
    // A database without extended addresses leaves the list disabled.
    MakeDatabase(1, [](testing_support::SignalDatabaseBuilder &) {});
    diag_test::InstallTestSetupPages();
    diag->m_nDiagChannel = 2;
    CDiagSetupDlg dlg;
    Open(dlg);
    // Enabled beforehand, so that the fill has to switch the list off itself when it finds no
    // rows.
    dlg.m_cbExtAddr->setEnabled(true);
    dlg.FillExtAddrCombo();
    EXPECT_EQ(dlg.m_cbExtAddr->count(), 0);
    EXPECT_FALSE(dlg.m_cbExtAddr->isEnabled());
    dlg.close();
}

// Both buttons open the same modal viewer. The test reads what the viewer was given, closes it,
// and then checks the texts the dialog put aside before opening it.
TEST_F(DiagSetupIdListsTest, AdvancedHandsTheIdentifierToTheViewer)
{
    // The item text is handed over up to the dash, so a named item keeps the space in front of it:
    // "18DA10F1 - DefaultID" becomes "18DA10F1 ". An item without a name is handed over whole.
    const struct {
        const char *entry;
        bool physical;
        const char *handed;
    } cases[] = {{"18DA10F1 - DefaultID", true, "18DA10F1 "}, {"7E0", true, "7E0"},
                 {"18DB33F1 - Fun", false, "18DB33F1 "}, {"7DF", false, "7DF"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        diag_test::InstallTestSetupPages();
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - EXT");
        CDiagSetupDlg dlg;
        Open(dlg);
        Choose(c.physical ? dlg.m_cbPhysicalId : dlg.m_cbFunctionalId, QString::fromLatin1(c.entry));
        // The functional viewer also hands over the physical selection, the first entry too.
        if (!c.physical)
            dlg.m_cbPhysicalId->setCurrentIndex(0);
        // The markers differ from every list text used here, so each check below fails if the
        // button does not write its field.
        diag->m_strExtTargetAddr = QStringLiteral("stale");
        dlg.m_strFunctionalId = dlg.m_strUsdtRespId = dlg.m_strUudtRespId = QStringLiteral("stale");
        QString handed, protocol;
        uint32_t kind = 0;
        // The button call blocks in the viewer's own event loop, so the timer must be armed first;
        // it fires inside that loop. If another widget or none is modal, the cast gives null,
        // handed stays empty and the checks below fail.
        QTimer::singleShot(0, [&] {
            if (auto *viewer = qobject_cast<CISO29BitAdvancedConfig *>(QApplication::activeModalWidget())) {
                handed = viewer->m_strIdentifier;
                protocol = viewer->m_strProtocol;
                kind = viewer->m_nIdKind;
                // Ends the viewer's event loop so that the button call returns. Its fields are
                // copied before this, while the viewer surely exists.
                viewer->reject();
            }
        });
        c.physical ? dlg.OnAdvancedPhysical() : dlg.OnAdvancedFunctional();
        EXPECT_EQ(handed, QString::fromLatin1(c.handed));
        EXPECT_EQ(protocol, QStringLiteral("CAN - EXT"));
        if (!c.physical) {
            ASSERT_GT(dlg.m_cbPhysicalId->count(), 0);
            // The target address takes the full item text, name included, unlike the identifier
            // handed to the viewer.
            EXPECT_EQ(diag->m_strExtTargetAddr, dlg.m_cbPhysicalId->currentText());
        }
        // The texts of the other lists are kept for the return from the viewer.
        EXPECT_EQ(dlg.m_strFunctionalId, dlg.m_cbFunctionalId->currentText());
        EXPECT_EQ(dlg.m_strUsdtRespId, dlg.m_cbUsdtRespId->currentText());
        EXPECT_EQ(dlg.m_strUudtRespId, dlg.m_cbUudtRespId->currentText());
        // These kinds are numbered apart from m_nIdComboKind: here 1 is physical and 2 functional,
        // whereas there 1 is functional and 4 physical.
        EXPECT_EQ(kind, c.physical ? 1u : 2u);
        EXPECT_EQ(dlg.m_nAdvancedIdKind, c.physical ? 1u : 2u);
        dlg.close();
    }
}

// Uses the type-ahead search of a combo box as the probe: a key that gets through moves the
// selection, and a dropped key leaves it on the first item.
TEST_F(DiagSetupIdListsTest, TheComboLetsOnlyIdentifierDigitsThrough)
{
    // A typed character that passes selects the next item beginning with it; one that is dropped leaves the list.
    const struct {
        bool hex;
        const char *key;
        const char *selected;
    } cases[] = {
        {true, "G", "1A"}, {true, "-", "1A"}, {true, " ", "1A"}, {true, "A", "A0"},  {true, "a", "A0"},
        {true, "7", "7E0"}, {false, "A", "1A"}, {false, "f", "1A"}, {false, "7", "7E0"},
        // The ends of each range: 0 and 9, a/A and f/F.
        {true, "F", "F1"},  {true, "f", "F1"}, {true, "0", "05"},   {false, "9", "90"}, {false, "0", "05"},
        {false, "F", "1A"},
    };
    // The flag in the globals switches between hexadecimal and decimal entry. Letters pass in
    // hexadecimal alone, in either case, and the digits pass in both.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " hex " << c.hex);
        COzmGlobalsMgr::GetInstance()->m_bHexIdEntry = c.hex ? 1 : 0;
        // A new combo box for each key, since type-ahead joins keys typed in quick succession into
        // one search text and would carry a key over from the previous case.
        CDiagSetupComboBox combo;
        // The items " 9", "-5" and "G0" are there for the keys that must be dropped. Without an
        // item to reach, a key let through by mistake would leave the selection alone and go
        // unnoticed.
        combo.addItems({"1A", " 9", "-5", "7E0", "A0", "G0", "F1", "90", "05"});
        combo.setCurrentIndex(0);
        QTest::keyClicks(&combo, QString::fromLatin1(c.key));
        EXPECT_EQ(combo.currentText(), QString::fromLatin1(c.selected));
    }
    // Backspace always passes.
    COzmGlobalsMgr::GetInstance()->m_bHexIdEntry = 1;
    CDiagSetupComboBox combo;
    // Made editable so that the effect can be read from the text: Backspace takes the last
    // character off 7E and leaves 7.
    combo.setEditable(true);
    combo.lineEdit()->setText(QStringLiteral("7E"));
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(&combo, &back);
    EXPECT_EQ(combo.lineEdit()->text(), QStringLiteral("7"));
}

// The right button belongs to the context menu, so the press has to be consumed without the usual
// reaction of a combo box.
TEST_F(DiagSetupIdListsTest, ARightPressNeitherOpensNorSelects)
{
    CDiagSetupDlg dlg;
    Open(dlg);
    CDiagSetupComboBox *combo = dlg.m_cbPhysicalId;
    const int before = combo->currentIndex();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so its accepted flag and the state of the
    // popup can be read at once.
    QApplication::sendEvent(combo, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentIndex(), before);
    // A left press still opens it.
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(combo, &left);
    EXPECT_TRUE(combo->view()->isVisible());
    // The popup is closed before the dialog, so that it does not stay open over a dialog that is
    // going away.
    combo->hidePopup();
    dlg.close();
}

} // namespace

namespace {

// Answers the identifier dialog when it opens: the texts it shows, then the new texts and OK, or a cancel.
struct IdDialogAnswer {
    // Without arguments both texts are null, which stands for a cancel. The test is for null and
    // not for empty, so an empty but non-null identifier would still be typed in and confirmed.
    explicit IdDialogAnswer(QString i = QString(), QString d = QString()) : id(std::move(i)), description(std::move(d)) {}
    QString id, description; // null: cancel
    QString shownId, shownDescription;
    QStringList entries; // the list's entries the dialog was given
    // Set once the dialog is found. Tests assert it, because a command that opened no dialog would
    // otherwise look like a cancelled one.
    bool opened = false;
    // Call it directly before the command that opens the dialog, once per dialog. The timer keeps
    // a pointer to this object, so the object has to live until the timer has fired.
    void Arm()
    {
        QTimer::singleShot(0, [this] {
            // Null when a different widget or none is modal at that moment; nothing is recorded
            // and opened stays false.
            auto *d = qobject_cast<CAddEditFrmAcrnDiagSetup *>(QApplication::activeModalWidget());
            if (d == nullptr)
                return;
            opened = true;
            // The shown texts are read before the new ones are written, as the same edit boxes
            // serve for both.
            shownId = d->m_editFrameId->text();
            shownDescription = d->m_editDescription->text();
            entries = d->m_astrEntries;
            if (id.isNull()) {
                d->reject();
                return;
            }
            d->m_editFrameId->setText(id);
            d->m_editDescription->setText(description);
            // Calls the handler directly, so the checks made on OK run and may keep the dialog
            // open.
            d->OnOK();
            // A refused input leaves the dialog visible, and its event loop would then block the
            // test for good.
            if (d->isVisible())
                d->reject(); // refused: the test sees no change
        });
    }
};

// 24 is the beginning of the listed 243, so a search by prefix would replace the wrong item. Both
// items have to be present after the command.
TEST_F(DiagSetupIdListsTest, AddFrameReplacesOnlyItsOwnIdentifier)
{
    diag->m_nProtocolMode = 0;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    dlg.m_lbServices->setCurrentRow(10);
    ASSERT_TRUE(Items(dlg.m_cbPhysicalId).contains(QStringLiteral("243 - DefaultID")));
    // Names the list that the command works on: 1 functional, 2 USDT, 3 UUDT, 4 physical. In the
    // dialog the context menu sets it.
    diag->m_nIdComboKind = 4;
    IdDialogAnswer answer(QStringLiteral("24"), QStringLiteral("Short"));
    answer.Arm();
    dlg.AddAddrFrame();
    ASSERT_TRUE(answer.opened);
    EXPECT_TRUE(Items(dlg.m_cbPhysicalId).contains(QStringLiteral("243 - DefaultID")));
    EXPECT_TRUE(Items(dlg.m_cbPhysicalId).contains(QStringLiteral("24 - Short")));
    EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("24 - Short"));
    // The command updates the current identifier and the physical address separately, on top of
    // selecting the new item.
    EXPECT_EQ(diag->m_nCurPhysId, 0x24u);
    EXPECT_EQ(diag->m_nPhyslAddr, 0x24u);
    EXPECT_TRUE(Entries(0).contains(QStringLiteral("4:CAN - STD:24:Short:1")));
    // A cancelled Add Frame changes nothing.
    const QStringList before = Entries(0);
    IdDialogAnswer cancel;
    cancel.Arm();
    dlg.AddAddrFrame();
    EXPECT_TRUE(cancel.opened);
    EXPECT_EQ(Entries(0), before);
    dlg.close();
}

TEST_F(DiagSetupIdListsTest, AddFrameOfAListedIdentifierUpdatesItsEntry)
{
    MakeDatabase(0);
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    CDiagSetupDlg dlg;
    Open(dlg);
    diag->m_nIdComboKind = 4;
    // The same identifier is added twice with different names, so the second pass meets its own
    // entry from the first.
    for (const char *name : {"ECU", "ECU2"}) {
        IdDialogAnswer answer(QStringLiteral("18DA10F1"), QString::fromLatin1(name));
        answer.Arm();
        dlg.AddAddrFrame();
        ASSERT_TRUE(answer.opened);
    }
    // Exactly one item and one entry may remain, both with the later name. A second Add Frame that
    // appended would give two.
    EXPECT_EQ(Items(dlg.m_cbPhysicalId).filter(QStringLiteral("18DA10F1")), QStringList({"18DA10F1 - ECU2"}));
    EXPECT_EQ(Entries(0).filter(QStringLiteral(":18DA10F1:")), QStringList({"4:CAN - EXT:18DA10F1:ECU2:1"}));
    dlg.close();
}

// The entry is stored disabled in one case of the four: "CAN - STD" on a channel with a database
// that already has entries. The first entry of a channel is enabled whatever the database.
TEST_F(DiagSetupIdListsTest, AddFrameEnabledFlag)
{
    const struct {
        const char *name;
        const char *protocol;
        bool database;
        bool firstEntry;
        uint32_t enabled;
    } cases[] = {
        {"the channel's first entry", "CAN - STD", true, true, 1},
        {"CAN - STD with a database", "CAN - STD", true, false, 0},
        {"CAN - STD without a database", "CAN - STD", false, false, 1},
        {"CAN - EXT with a database", "CAN - EXT", true, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        diag_test::InstallTestSetupPages();
        diag->FreeAddrIdLists();
        // Default entries make sure that the added one is not the first, which would be enabled
        // for that reason alone.
        if (!c.firstEntry)
            diag->BuildDefaultAddrIds();
        if (c.database)
            MakeDatabase(0);
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        CDiagSetupDlg dlg;
        Open(dlg);
        // Opening the dialog may have created entries, so the chain is emptied once more to make
        // the added entry truly the first.
        if (c.firstEntry)
            diag->FreeAddrIdLists();
        diag->m_nIdComboKind = 2;
        IdDialogAnswer answer(QStringLiteral("7F3"), QStringLiteral("Added"));
        answer.Arm();
        dlg.AddAddrFrame();
        ASSERT_TRUE(answer.opened);
        EXPECT_EQ(Entries(0).filter(QStringLiteral(":7F3:")),
                  QStringList({QStringLiteral("2:%1:7F3:Added:%2").arg(QString::fromLatin1(c.protocol)).arg(c.enabled)}));
        dlg.close();
        // The association flags live in the globals singleton and outlast the case; a set flag
        // would turn the next case without a database into one with it.
        for (uint32_t &a : COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated)
            a = 0;
    }
}

// Takes four edits in turn on one dialog: an unnamed item, a cancelled edit, a confirmed edit of a
// named entry, and the first row. The later steps rely on the 7E9 entry still being there after
// the cancel.
TEST_F(DiagSetupIdListsTest, EditFrameReplacesItsRowAndChangesEntriesOnlyOnOk)
{
    diag->FreeAddrIdLists();
    diag->BuildDefaultAddrIds();
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    // A disabled entry (the opening drops those of the channel, so it comes after).
    diag->AddAddrListEntry(0, QStringLiteral("2"), QStringLiteral("CAN - STD"), QStringLiteral("7E9"), QStringLiteral("TCM"),
                           QStringLiteral("7E9"), QStringLiteral("TCM"), 0);
    diag->m_nIdComboKind = 2;
    // An item without " - " opens with empty boxes; its row takes the new entry.
    Select(dlg.m_cbUsdtRespId, QStringLiteral("7EA"));
    // The row is remembered because the edit replaces the text: afterwards 7EA can no longer be
    // searched for.
    const int row = dlg.m_cbUsdtRespId->currentIndex();
    IdDialogAnswer plain(QStringLiteral("7F0"), QStringLiteral("Eng"));
    plain.Arm();
    dlg.EditAddrFrame();
    ASSERT_TRUE(plain.opened);
    EXPECT_EQ(plain.shownId, QString());
    EXPECT_EQ(plain.shownDescription, QString());
    EXPECT_EQ(dlg.m_cbUsdtRespId->itemText(row), QStringLiteral("7F0 - Eng"));
    EXPECT_EQ(diag->m_nCurUsdtRespId, 0x7F0u);
    // A cancelled edit of a named item changes no entry (the disabled entry stays disabled), and refreshes.
    Choose(dlg.m_cbUsdtRespId, QStringLiteral("7E9 - TCM"));
    DiagProtocolIdSet *set = diag->FindProtocolIdSet(diag->m_apChannelIdNodes[1], QStringLiteral("CAN - STD"));
    ASSERT_NE(set, nullptr);
    // A value no list contains. The cancel path still refreshes, and the refresh writes the
    // current identifier over it.
    set->usdtRespId = 1;
    IdDialogAnswer cancel;
    cancel.Arm();
    dlg.EditAddrFrame();
    ASSERT_TRUE(cancel.opened);
    EXPECT_EQ(cancel.shownId, QStringLiteral("7E9"));
    EXPECT_EQ(cancel.shownDescription, QStringLiteral("TCM"));
    EXPECT_TRUE(Entries(0).contains(QStringLiteral("2:CAN - STD:7E9:TCM:0")));
    EXPECT_NE(set->usdtRespId, 1u); // the refresh saved the current set
    // OK: the entry takes the new identifier and name, enabled.
    Choose(dlg.m_cbUsdtRespId, QStringLiteral("7E9 - TCM"));
    // Taken after the item is chosen, so the check shows that the new text sits in the same row
    // and was not appended at the end.
    const int tcmRow = dlg.m_cbUsdtRespId->currentIndex();
    IdDialogAnswer edit(QStringLiteral("7F1"), QStringLiteral("Trans"));
    edit.Arm();
    dlg.EditAddrFrame();
    ASSERT_TRUE(edit.opened);
    EXPECT_EQ(dlg.m_cbUsdtRespId->itemText(tcmRow), QStringLiteral("7F1 - Trans"));
    EXPECT_TRUE(Entries(0).contains(QStringLiteral("2:CAN - STD:7F1:Trans:1")));
    // The old name must be gone, which rules out an edit that added a second entry and left the
    // first.
    EXPECT_FALSE(Entries(0).join(',').contains(QStringLiteral("TCM")));
    // The list's first row is replaced in its place too.
    dlg.m_cbUsdtRespId->setCurrentIndex(0);
    IdDialogAnswer top(QStringLiteral("7F2"), QStringLiteral("Top"));
    top.Arm();
    dlg.EditAddrFrame();
    ASSERT_TRUE(top.opened);
    EXPECT_EQ(dlg.m_cbUsdtRespId->itemText(0), QStringLiteral("7F2 - Top"));
    dlg.close();
}

// A UUDT identifier, default or added through the dialog, keeps its text in its kind's column, so that Edit
// Frame finds its entry.
TEST_F(DiagSetupIdListsTest, EditFrameOfAUudtIdentifierChangesItsEntry)
{
    diag->FreeAddrIdLists();
    diag->BuildDefaultAddrIds();
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    // Kind 3 directs both Add Frame and Edit Frame to the UUDT list for the whole test.
    diag->m_nIdComboKind = 3;
    IdDialogAnswer add(QStringLiteral("5E9"), QStringLiteral("Body"));
    add.Arm();
    dlg.AddAddrFrame();
    ASSERT_TRUE(add.opened);
    ASSERT_TRUE(Entries(0).contains(QStringLiteral("3:CAN - STD:5E9:Body:1")));
    // The first edit changes the entry added above, the second a default entry, so both origins
    // are covered.
    const struct {
        const char *shown, *id, *name, *entry;
    } edits[] = {{"5E9 - Body", "5EA", "Chassis", "3:CAN - STD:5EA:Chassis:1"},
                 {"543 - UUDT", "544", "Door", "3:CAN - STD:544:Door:1"}};
    for (const auto &e : edits) {
        SCOPED_TRACE(e.shown);
        Choose(dlg.m_cbUudtRespId, QString::fromLatin1(e.shown));
        IdDialogAnswer edit(QString::fromLatin1(e.id), QString::fromLatin1(e.name));
        edit.Arm();
        dlg.EditAddrFrame();
        ASSERT_TRUE(edit.opened);
        EXPECT_TRUE(Entries(0).contains(QString::fromLatin1(e.entry))) << Entries(0).join(QLatin1Char(',')).toStdString();
    }
    EXPECT_FALSE(Entries(0).join(QLatin1Char(',')).contains(QStringLiteral("Body")));
    // Edit Frame finds an entry by the column of its kind. If an edit changed idText and left this
    // column behind, the next edit of the same item would miss its entry.
    for (DiagAddrEntry *e = diag->m_apAddrEntries[0]; e != nullptr; e = e->next) {
        if (e->kind == 3) {
            EXPECT_EQ(e->uudtOrPhysicalIdText, e->idText);
        }
    }
    dlg.close();
}

// On a channel with a database the edited entry lives in the database: Edit Frame leaves it disabled in the list
// of address entries (Add Frame on "CAN - EXT" had it enabled).
TEST_F(DiagSetupIdListsTest, EditFrameOnAChannelWithADatabaseDisablesTheEntry)
{
    diag->FreeAddrIdLists();
    diag->BuildDefaultAddrIds();
    MakeDatabase(0);
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    CDiagSetupDlg dlg;
    Open(dlg);
    diag->m_nIdComboKind = 2;
    IdDialogAnswer add(QStringLiteral("18DAF110"), QStringLiteral("Eng"));
    add.Arm();
    dlg.AddAddrFrame();
    ASSERT_TRUE(add.opened);
    // Fixes the starting point: the entry is enabled here, so the 0 expected at the end can come
    // from the edit alone.
    ASSERT_TRUE(Entries(0).contains(QStringLiteral("2:CAN - EXT:18DAF110:Eng:1")));
    Choose(dlg.m_cbUsdtRespId, QStringLiteral("18DAF110 - Eng"));
    IdDialogAnswer edit(QStringLiteral("18DAF111"), QStringLiteral("Eng2"));
    edit.Arm();
    dlg.EditAddrFrame();
    ASSERT_TRUE(edit.opened);
    EXPECT_TRUE(Entries(0).contains(QStringLiteral("2:CAN - EXT:18DAF111:Eng2:0"))) << Entries(0).join(',').toStdString();
    dlg.close();
    for (uint32_t &a : COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated)
        a = 0;
}

// Add Frame hands the identifier dialog the list's entries and, on a channel with a database, refills the
// extended-address list.
// An edited functional identifier of the first channel's database shows its new text in the extended-address list.
TEST_F(DiagSetupIdListsTest, EditFrameOnTheFirstChannelsDatabaseRefillsTheExtendedAddresses)
{
    SetCards({kCan, kCan, kCan, kCan, kCan, kCan, kCan, kCan});
    MakeDatabase(0, [](testing_support::SignalDatabaseBuilder &db) {
        db.Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description",
                {{0x7DF, "05", "Body"}, {0x101, "FE", "Gateway"}});
    });
    diag_test::InstallTestSetupPages();
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    diag->m_nDiagChannel = 1;
    CDiagSetupDlg dlg;
    Open(dlg);
    dlg.FillExtAddrCombo();
    // The two rows as the database holds them. After the edit the address FE must keep its row,
    // with the description changed from Gateway to Gate2.
    ASSERT_EQ(Items(dlg.m_cbExtAddr), QStringList({"05 : Body", "FE : Gateway"}));
    Choose(dlg.m_cbFunctionalId, QStringLiteral("101 - Gateway"));
    // Kind 1 is the functional list, whose rows in the database carry the extended addresses.
    diag->m_nIdComboKind = 1;
    IdDialogAnswer edit(QStringLiteral("103"), QStringLiteral("Gate2"));
    edit.Arm();
    dlg.EditAddrFrame();
    ASSERT_TRUE(edit.opened);
    EXPECT_EQ(Items(dlg.m_cbExtAddr), QStringList({"05 : Body", "FE : Gate2"}));
    dlg.close();
    for (uint32_t &a : COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated)
        a = 0;
}

TEST_F(DiagSetupIdListsTest, TheIdentifierCommandsOnTheirEdges)
{
    diag->FreeAddrIdLists();
    diag->BuildDefaultAddrIds();
    MakeDatabase(0);
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    CDiagSetupDlg dlg;
    Open(dlg);
    diag->m_nIdComboKind = 2;
    // Copied before the command, because Add Frame changes the list; the dialog must have received
    // the items as they were.
    const QStringList listed = Items(dlg.m_cbUsdtRespId);
    ASSERT_FALSE(listed.isEmpty());
    // An item that no database row could produce. It disappears if the extended-address list is
    // emptied and filled again, so its absence proves the refill.
    dlg.m_cbExtAddr->addItem(QStringLiteral("stale"));
    IdDialogAnswer add(QStringLiteral("18DAF120"), QStringLiteral("Eng"));
    add.Arm();
    dlg.AddAddrFrame();
    ASSERT_TRUE(add.opened);
    EXPECT_EQ(add.entries, listed);
    EXPECT_EQ(dlg.m_cbExtAddr->findText(QStringLiteral("stale")), -1);

    dlg.close();
    for (uint32_t &a : COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated)
        a = 0;
}

// An entry whose kind column and identifier text differ (as a configuration file may hold them) is found by its
// kind column; the list's first row is edited in place like any other.
TEST_F(DiagSetupIdListsTest, EditFrameFindsAnEntryByItsKindColumn)
{
    diag->FreeAddrIdLists();
    diag->BuildDefaultAddrIds();
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    // The entry's identifier reads 7D9 while its USDT column reads 7E9, and the list shows the
    // column's value. A search by idText for the shown 7E9 would find nothing.
    diag->AddAddrListEntry(0, QStringLiteral("2"), QStringLiteral("CAN - STD"), QStringLiteral("7D9"), QStringLiteral("TCM"),
                           QStringLiteral("7E9"), QStringLiteral("TCM"), 1);
    diag->m_nIdComboKind = 2;
    Choose(dlg.m_cbUsdtRespId, QStringLiteral("7E9 - TCM"));
    IdDialogAnswer edit(QStringLiteral("7F1"), QStringLiteral("Trans"));
    edit.Arm();
    dlg.EditAddrFrame();
    ASSERT_TRUE(edit.opened);
    // The edit brings the two together again: the identifier becomes 7F1, and no entry with the
    // old name is left.
    EXPECT_TRUE(Entries(0).contains(QStringLiteral("2:CAN - STD:7F1:Trans:1"))) << Entries(0).join(',').toStdString();
    EXPECT_FALSE(Entries(0).join(',').contains(QStringLiteral("TCM")));
    dlg.close();
}

// An identifier typed in lower case is listed and stored upper-cased, and a later edit of its shown entry changes
// the stored entry too; an entry stored in lower case by an older configuration is still found by its edit.
TEST_F(DiagSetupIdListsTest, IdentifiersTypedInLowerCaseAreStoredUpperCasedAndEditable)
{
    diag->FreeAddrIdLists();
    diag->BuildDefaultAddrIds();
    diag->m_nProtocolMode = 1;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    diag->m_nIdComboKind = 2;
    IdDialogAnswer add(QStringLiteral("7f3"), QStringLiteral("Low"));
    add.Arm();
    dlg.AddAddrFrame();
    ASSERT_TRUE(add.opened);
    EXPECT_EQ(dlg.m_cbUsdtRespId->currentText(), QStringLiteral("7F3 - Low"));
    EXPECT_EQ(Entries(0).filter(QStringLiteral("Low")), QStringList({"2:CAN - STD:7F3:Low:1"}));
    for (DiagAddrEntry *e = diag->m_apAddrEntries[0]; e != nullptr; e = e->next) {
        // The column of the kind needs the upper case as well as idText, since it is what a later
        // edit is matched against.
        if (e->displayName == QLatin1String("Low")) {
            EXPECT_EQ(e->usdtIdText, QStringLiteral("7F3"));
        }
    }
    EXPECT_EQ(diag->m_nCurUsdtRespId, 0x7F3u);
    const struct {
        const char *shown, *id, *name, *entry;
    } edits[] = {{"7F3 - Low", "7f4", "New", "2:CAN - STD:7F4:New:1"},
                 {"7e8 - Old", "7e6", "Older", "2:CAN - STD:7E6:Older:1"}};
    // An entry of an older configuration, stored as typed.
    diag->AddAddrListEntry(0, QStringLiteral("2"), QStringLiteral("CAN - STD"), QStringLiteral("7e8"), QStringLiteral("Old"),
                           QStringLiteral("7e8"), QStringLiteral("Old"), 1);
    // The list item is added by hand in the same lower-case form as the stored entry, so the edit
    // starts from a text that was not upper-cased.
    dlg.m_cbUsdtRespId->addItem(QStringLiteral("7e8 - Old"));
    for (const auto &e : edits) {
        SCOPED_TRACE(e.shown);
        Choose(dlg.m_cbUsdtRespId, QString::fromLatin1(e.shown));
        ASSERT_EQ(dlg.m_cbUsdtRespId->currentText(), QString::fromLatin1(e.shown));
        IdDialogAnswer edit(QString::fromLatin1(e.id), QString::fromLatin1(e.name));
        edit.Arm();
        dlg.EditAddrFrame();
        ASSERT_TRUE(edit.opened);
        // Field 2 of the expected entry is its identifier: "2:CAN - STD:7F4:New:1" gives 7F4, so
        // the list must show "7F4 - New" although 7f4 was typed.
        EXPECT_TRUE(Items(dlg.m_cbUsdtRespId).contains(QString::fromLatin1(e.entry).section(QLatin1Char(':'), 2, 2) +
                                                        QStringLiteral(" - ") + QString::fromLatin1(e.name)));
        EXPECT_TRUE(Entries(0).contains(QString::fromLatin1(e.entry))) << Entries(0).join(QLatin1Char(',')).toStdString();
    }
    const QString all = Entries(0).join(QLatin1Char(','));
    EXPECT_FALSE(all.contains(QStringLiteral(":Low:")));
    EXPECT_FALSE(all.contains(QStringLiteral(":Old:")));
    // Holds the identifier of the last edit, typed as 7e6; reading it as a number makes the case
    // irrelevant.
    EXPECT_EQ(diag->m_nCurUsdtRespId, 0x7E6u);
    dlg.close();
}

TEST_F(DiagSetupIdListsTest, TheContextMenuNamesOnlyTheFourKinds)
{
    CDiagSetupDlg dlg;
    Open(dlg);
    for (uint32_t kind : {1u, 4u, 0u, 7u}) {
        // Set back to 3 in each pass. As 3 is not among the kinds tried, a kind that was taken
        // over is told apart from one that was ignored: 1 and 4 replace it, 0 and 7 do not.
        diag->m_nIdComboKind = 3;
        dlg.m_cbPhysicalId->m_nComboKind = kind;
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), QPoint(3, 3));
        QApplication::sendEvent(dlg.m_cbPhysicalId, &menu);
        EXPECT_EQ(diag->m_nIdComboKind, kind >= 1 && kind <= 4 ? kind : 3u) << kind;
    }
    dlg.close();
}

} // namespace

namespace {

// The direction of the copy depends on the mode. In ISO 14229 / OBD mode the selection goes into
// the set, and in GMLAN mode on an OBD row the set determines the selection.
TEST_F(DiagSetupIdListsTest, TheRefreshCapturesAndShowsTheChannelsSet)
{
    // ISO 14229 / OBD mode keeps the set in step with the physical selection and shows the set's identifier.
    {
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
        CDiagSetupDlg dlg;
        Open(dlg);
        dlg.m_lbServices->setCurrentRow(3); // service 04 takes the ISO 14229 rule here
        DiagChannelIdNode *node = diag->m_apChannelIdNodes[1];
        DiagProtocolIdSet *set = diag->FindProtocolIdSet(node, QStringLiteral("CAN - STD"));
        ASSERT_NE(set, nullptr);
        // Selected without calling the handler, so the refresh itself has to carry 7E5 into the
        // set.
        Select(dlg.m_cbPhysicalId, QStringLiteral("7E5"));
        dlg.RefreshIdLists(node);
        EXPECT_EQ(set->physicalId, 0x7E5u);
        EXPECT_EQ(dlg.m_cbUsdtRespId->count(), 8); // the response list is not derived in this mode
        // With nothing selected the refresh falls back on the current identifier, stores it in the
        // set and selects its item.
        dlg.m_cbPhysicalId->setCurrentIndex(-1);
        diag->m_nCurPhysId = 0x7E6;
        dlg.RefreshIdLists(node);
        EXPECT_EQ(set->physicalId, 0x7E6u);
        EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("7E6"));
        // Without a protocol selection a saving refresh keeps the protocol it saved for.
        dlg.m_cbProtocol->setCurrentIndex(-1);
        // Marks the selections as changed, which makes the next refresh save. With no protocol
        // selected it must not replace the remembered protocol by an empty text.
        dlg.m_bIdSelectionChanged = 1;
        dlg.RefreshIdLists(node);
        EXPECT_EQ(dlg.m_strProtocolAtInit, QStringLiteral("CAN - STD"));
        dlg.close();
    }
    // GMLAN mode: an OBD row selects the set's physical identifier; a GMLAN service enables the list.
    diag_test::InstallTestSetupPages();
    diag->m_nProtocolMode = 0;
    diag->m_strDiagProtocol = QStringLiteral("CAN - STD");
    CDiagSetupDlg dlg;
    Open(dlg);
    DiagChannelIdNode *node = diag->m_apChannelIdNodes[1];
    DiagProtocolIdSet *set = diag->FindProtocolIdSet(node, QStringLiteral("CAN - STD"));
    ASSERT_NE(set, nullptr);
    // Written straight into the set, past the dialog, so the selection checked below can have come
    // from nowhere else.
    set->physicalId = 0x7E4;
    dlg.RefreshIdLists(node);
    EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("7E4"));
    dlg.m_lbServices->setCurrentRow(10);
    // Locked by hand, so that the refresh on a GMLAN service is seen to enable the list.
    dlg.m_cbPhysicalId->setEnabled(false);
    dlg.RefreshIdLists(node);
    EXPECT_TRUE(dlg.m_cbPhysicalId->isEnabled());
    // The second search is for three digits.
    dlg.m_cbPhysicalId->clear();
    dlg.m_cbPhysicalId->addItems({"010 - A", "043 - Low"});
    // 0x43 is searched first as "43", which starts neither item, and then padded to "043", which
    // finds the second one.
    set->physicalId = 0x43;
    dlg.RefreshIdLists(node);
    EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("043 - Low"));
    // The first search is for the identifier's own digits.
    dlg.m_cbPhysicalId->clear();
    dlg.m_cbPhysicalId->addItems({"043 - Low", "43 - Plain"});
    // The set still holds 0x43. "43 - Plain" wins although "043 - Low" stands before it, because
    // the search without padding runs over the whole list first.
    dlg.RefreshIdLists(node);
    EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("43 - Plain"));
    dlg.close();
}

} // namespace

// The default entries' name shows in the language; the lists, the stored texts and Edit Frame keep "DefaultID":
// the edit opens with the stored name and finds the channel's entry to change. A language change with the dialog
// open shows the new language and keeps the entries.
TEST_F(DiagSetupIdListsTest, TheDefaultNameIsShownInTheLanguageAndKeptAsDefaultID)
{
    for (const testing_support::Language &l : testing_support::kLanguages) {
        SCOPED_TRACE(l.name);
        // Installed before the dialog is built, so the lists are filled in this language from the
        // start. The next test changes the language while the dialog is open.
        const auto language = l.Install({QStringLiteral("CDiagSetupDlg")});
        const QString shown = QStringLiteral("18DA10F1 - ") + l.Shown(QStringLiteral("DefaultID"));
        // The previous language pass renamed the default entry to Engine, so the defaults are
        // built anew for each language.
        diag->FreeAddrIdLists();
        diag->BuildDefaultAddrIds();
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - EXT");
        CDiagSetupDlg dlg;
        Open(dlg);
        ASSERT_TRUE(Items(dlg.m_cbPhysicalId).contains(shown)) << Items(dlg.m_cbPhysicalId).join('|').toStdString();
        // The shown text is the translated one, so the selection has to use it; the English name
        // would not be found in every language.
        Select(dlg.m_cbPhysicalId, shown);
        ASSERT_GE(dlg.m_cbPhysicalId->currentIndex(), 0);
        diag->m_nIdComboKind = 4;
        IdDialogAnswer edit(QStringLiteral("18DA10F1"), QStringLiteral("Engine"));
        edit.Arm();
        dlg.EditAddrFrame();
        ASSERT_TRUE(edit.opened);
        // The identifier dialog works with the stored form: its edit boxes and its list of entries
        // carry "DefaultID" while the combo box shows the translation.
        EXPECT_EQ(edit.shownId, QStringLiteral("18DA10F1"));
        EXPECT_EQ(edit.shownDescription, QStringLiteral("DefaultID"));
        EXPECT_TRUE(edit.entries.contains(QStringLiteral("18DA10F1 - DefaultID"))) << edit.entries.join('|').toStdString();
        // Proof that the edit found the stored entry behind the translated item: the same
        // identifier now carries the new name.
        EXPECT_TRUE(Entries(0).contains(QStringLiteral("4:CAN - EXT:18DA10F1:Engine:1"))) << Entries(0).join('|').toStdString();
        EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("18DA10F1 - Engine"));
        dlg.close();
    }
}

// Switches the language twice and back while the dialog is open, then confirms with a translation
// showing. The saved text must still be the English one.
TEST_F(DiagSetupIdListsTest, TheDefaultNameFollowsALanguageChangeAndIsStoredAsDefaultID)
{
    const QString english = QStringLiteral("18DA10F1 - DefaultID");
    for (const testing_support::Language &l : testing_support::kLanguages) {
        SCOPED_TRACE(l.name);
        diag->FreeAddrIdLists();
        diag->BuildDefaultAddrIds();
        diag->m_nProtocolMode = 1;
        diag->m_strDiagProtocol = QStringLiteral("CAN - EXT");
        // Emptied because the previous pass left exactly the text that the last check expects.
        diag->m_strPhysicalIdText.clear();
        CDiagSetupDlg dlg;
        Open(dlg);
        Select(dlg.m_cbPhysicalId, english);
        ASSERT_GE(dlg.m_cbPhysicalId->currentIndex(), 0);
        const QStringList englishItems = Items(dlg.m_cbPhysicalId);
        QStringList expected;
        // Builds the expected items from the English ones. "DefaultID" has nine characters, so
        // chopping nine off "18DA10F1 - DefaultID" leaves "18DA10F1 - " for the translated name;
        // other items stay as they are.
        for (const QString &item : englishItems)
            expected << (item.endsWith(QStringLiteral(" - DefaultID"))
                             ? item.chopped(9) + l.Shown(QStringLiteral("DefaultID"))
                             : item);
        {
            // Held in a block of its own, so that the language goes away at its end and the
            // English items can be checked while the dialog is still open.
            const auto language = l.Install({QStringLiteral("CDiagSetupDlg")});
            // Qt posts the language change to the widgets, and no event loop runs here. Delivering
            // it by hand makes the dialog react before the checks; the same holds for the later
            // calls.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("18DA10F1 - ") + l.Shown(QStringLiteral("DefaultID")));
            EXPECT_EQ(Items(dlg.m_cbPhysicalId), expected);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        EXPECT_EQ(Items(dlg.m_cbPhysicalId), englishItems);
        // Installed once more so that the dialog shows the translated name at the moment of OK,
        // which is when the text has to be turned back into the stored form.
        const auto again = l.Install({QStringLiteral("CDiagSetupDlg")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        dlg.OnOkButton();
        // Text and number are stored separately, and neither may depend on the language shown.
        EXPECT_EQ(diag->m_strPhysicalIdText, english);
        EXPECT_EQ(diag->m_nPhyslAddr, 0x18DA10F1u);
        dlg.close();
    }
}
