// The LIN emulation information view: the tree of each emulated cluster, what a selected item shows and enables,
// items of two channels, the channel, master and slave panels, and what the rest of the program asks of the view.
#include "LinViewFixture.h"

#include "../harness/TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "channels/ChannelConfigApply.h"
#include "framework/ViewMgr.h"
#include "lin/LinFrmInfoFormView.h"
#include "lin/LinViewTree.h"
#include "mainframe/MainFrameState.h"
#include "monitor/MonitorCommandStates.h"
#include "monitor/MonitoringOperations.h"
#include "monitoring/HardwareConfiguration.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace lin_view_test;

namespace {

// The tree is compared as indented text, two spaces a level. The master's item has exactly two
// spaces before "(Master)", however many the node list has, and the paths given to Select() must
// be written the same way. The master stands first because it is the master, and the slaves follow
// by name.
TEST_F(LinViewTest, Lin22ClusterWithTheMasterFirstAndNodesAndFramesInNameOrder)
{
    Lin22();
    Open();
    EXPECT_EQ(Lines(), (QStringList{"CH10", "  CEM  (Master)", "    CEM_Frm1", "  LSM", "    LSM_Frm1",
                                    "    LSM_Frm2", "  RSM", "    RSM_Frm1", "    RSM_Frm2"}));
    EXPECT_TRUE(view->m_pTree->isHeaderHidden()); // the items alone, under no heading
    EXPECT_TRUE(view->m_pTree->topLevelItem(0)->font(0).bold());
    EXPECT_FALSE(Item("CH10/LSM")->font(0).bold());
    EXPECT_EQ(GetLinFrmInfoFormView(), view.get());
    // The first item is selected: the channel panel.
    EXPECT_EQ(view->m_pTree->currentItem(), Item("CH10"));
    // The panel numbers used throughout these tests: 0 is the channel, 1 the master, 2 a slave and
    // 3 a frame, with -1 when none is shown.
    EXPECT_EQ(ShownPanel(), 0);
    EXPECT_EQ(g_nLinChannel, kIndex);
}

TEST_F(LinViewTest, TheDiagnosticFramesFollowTheMastersOwnFrames)
{
    // Motor2 is given an emulate flag of 0 and still appears with its frames. The flag decides
    // what may be sent or edited, not what the tree lists.
    Emulate(kIndex, "ecubus__2.1.ldf", {Node("SeatECU      (Master)", 1), Node("Motor1", 1), Node("Motor2", 0)});
    Open();
    // The two diagnostic frames are added after the master's sorted frames. By name alone,
    // MasterReq would stand before Motor1Control.
    EXPECT_EQ(Lines(), (QStringList{"CH10", "  SeatECU  (Master)", "    Motor1Control", "    Motor2Control",
                                    "    MotorsControl", "    MasterReq", "    SlaveResp", "  Motor1",
                                    "    Motor1State_Cycl", "    Motor1State_Event", "  Motor2", "    Motor2State_Cycl",
                                    "    Motor2State_Event"}));
}

TEST_F(LinViewTest, AChannelShowsItsClusterOnlyInEmulationOnAConfiguredLinCard)
{
    struct Case {
        const char *what;
        uint8_t sub;
        uint8_t configured; // the device's configuration arrived
        uint32_t emulation;
        bool root;
    };
    // The first two rows meet the three conditions: sub type 2 or 3, the configuration arrived,
    // and emulation on. Each later row breaks one of them and leaves the others met, so a failure
    // points to the condition that is not checked.
    const Case cases[] = {
        {"sub type 2", 2, 1, 1, true},
        {"sub type 3", 3, 1, 1, true},
        {"sub type 1", 1, 1, 1, false},
        {"sub type 4", 4, 1, 1, false},
        {"before the configuration arrived", 2, 0, 1, false},
        {"not in emulation", 2, 1, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Lin22();
        // The sub type lives in the channel's raw descriptor bytes, so it is written at its offset
        // there. This and the two settings below must come before Open(), which builds the tree
        // from them.
        COzmGlobalsMgr::GetInstance()->m_aChannelTable[kIndex].abRaw[KorChannelDescriptor::kSubTypeOffset] = c.sub;
        COzmGlobalsMgr::GetInstance()->m_LoginState.bConfigured = c.configured;
        TheApp().m_aLinEmulation[kIndex].EmulationConfigured = c.emulation;
        // Online on purpose: offline, the update and send buttons would be off anyway and the
        // checks below would prove nothing.
        g_bOffline = 0;
        Open();
        EXPECT_EQ(view->m_pTree->topLevelItemCount(), c.root ? 1 : 0);
        if (!c.root) {
            // Nothing to act on: no panel, no number form, no send.
            EXPECT_EQ(ShownPanel(), -1);
            EXPECT_FALSE(view->m_pUpdate->isEnabled());
            EXPECT_FALSE(view->m_pSendId->isEnabled());
            EXPECT_FALSE(view->m_pHex->isEnabled());
        }
        view.reset();
    }
}

// As after a configuration load: the channels' names are known, the channel configuration's OK has not run.
TEST_F(LinViewTest, ChannelsAreListedInChannelOrderUnderTheirChannelNames)
{
    Lin22();
    // The second cluster is loaded after the first one but on a lower channel index, so the order
    // found below cannot be the order of loading.
    Emulate(2, "ecubus__2.1.ldf", {Node("SeatECU      (Master)", 1)}, 3);
    TheApp().m_nChannelCount = 12;
    // With the view's own names empty, the texts of the roots have to come from the channel names
    // set next.
    for (QString &name : g_astrLinViewChannelNames)
        name.clear();
    g_astrChannelNames[2] = QStringLiteral("Seats");
    g_astrChannelNames[kIndex] = QStringLiteral("Body");
    Open();
    ASSERT_EQ(view->m_pTree->topLevelItemCount(), 2);
    // Index 2 comes before kIndex, so "Seats" is first although "Body" would be first by name.
    EXPECT_EQ(view->m_pTree->topLevelItem(0)->text(0), QStringLiteral("Seats"));
    EXPECT_EQ(view->m_pTree->topLevelItem(1)->text(0), QStringLiteral("Body"));
    // "&Update" and "&Send ID" find the channel number of the selected item's root by its name.
    Select(QStringLiteral("Body/LSM/LSM_Frm1"));
    EXPECT_EQ(view->m_pFrameInfo->m_Fields.channel->text(), QStringLiteral("Body"));
    // Channel numbers count from 1 while indices count from 0: the root "Seats" at index 2 gives
    // 3.
    EXPECT_EQ(lin_view::ChannelNumberOfName(g_strLinRootText), kIndex + 1);
    Select(QStringLiteral("Seats/Motor1/Motor1State_Cycl"));
    EXPECT_EQ(lin_view::ChannelNumberOfName(g_strLinRootText), 3);
}

TEST_F(LinViewTest, ChannelAndMasterItemsDisableEveryButton)
{
    Lin22();
    // Online, so that a frame of an emulated node has its buttons on and the disabling by the
    // other items can be seen.
    g_bOffline = 0;
    Open();
    // The frame is selected again before each of the two other items, so both start from enabled
    // buttons and must switch them off themselves.
    for (const char *path : {"CH10/LSM/LSM_Frm1", "CH10", "CH10/LSM/LSM_Frm1", "CH10/CEM  (Master)"}) {
        Select(QString::fromLatin1(path));
        const bool frame = QString::fromLatin1(path).endsWith(QLatin1String("Frm1"));
        EXPECT_EQ(view->m_pHex->isEnabled(), frame) << path;
        EXPECT_EQ(view->m_pDecimal->isEnabled(), frame) << path;
        EXPECT_EQ(view->m_pUpdate->isEnabled(), frame) << path;
        EXPECT_EQ(view->m_pSendId->isEnabled(), frame) << path;
    }
    EXPECT_EQ(g_nLinSelKind, kLinItemMaster);
    EXPECT_EQ(ShownPanel(), 1);
}

TEST_F(LinViewTest, ASlavesNadFollowsHexAndDecimal)
{
    Lin22();
    Open();
    Select(QStringLiteral("CH10/RSM"));
    EXPECT_EQ(ShownPanel(), 2);
    EXPECT_EQ(g_nLinSelKind, kLinItemSlave);
    QLineEdit *nad = view->m_pSlaveInfo->m_pNad;
    // RSM's NAD of 32 is 0x20 in hexadecimal form, and LSM's, used at the end, is 33 or 0x21.
    EXPECT_EQ(nad->text(), QStringLiteral("32"));
    EXPECT_TRUE(view->m_pHex->isEnabled());
    EXPECT_FALSE(view->m_pUpdate->isEnabled());
    view->m_pHex->click();
    EXPECT_EQ(nad->text(), QStringLiteral("20"));
    // Switching to hexadecimal leaves the reload flag at 0. The configuration OK test further down
    // starts from this state and expects the flag to return to 1.
    EXPECT_EQ(g_bLinViewReload, 0u);
    // If the shown "20" were read as decimal and converted again, it would become "14".
    view->m_pHex->click(); // already hexadecimal: nothing
    EXPECT_EQ(nad->text(), QStringLiteral("20"));
    view->m_pDecimal->click();
    EXPECT_EQ(nad->text(), QStringLiteral("32"));
    // In the same way, "32" read as hexadecimal would become "50", so a click on the form already
    // in use must leave the text alone.
    view->m_pDecimal->click();
    EXPECT_EQ(nad->text(), QStringLiteral("32"));
    // A slave selected in hexadecimal form shows its NAD in that form.
    view->m_pHex->click();
    Select(QStringLiteral("CH10/LSM"));
    EXPECT_EQ(nad->text(), QStringLiteral("21"));
}

TEST_F(LinViewTest, ANadOutsideOneTo127IsEmptyAndTheRadiosAreOff)
{
    struct Case {
        uint32_t nad;
        const char *text;
    };
    // Both ends of the range and their outer neighbours: 1 and 127 are shown, 0 and 128 are not.
    // With an empty field there is no number to convert, so the two radios go off with it.
    for (const Case &c : {Case{0, ""}, Case{1, "1"}, Case{127, "127"}, Case{128, ""}}) {
        Lin22();
        // Changed before Open() on a freshly loaded parser, so each case tests its own NAD and not
        // one left by the case before.
        LdfParserOfChannel(kIndex).nodes[QStringLiteral("RSM")].configuredNad = c.nad;
        Open();
        Select(QStringLiteral("CH10/RSM"));
        EXPECT_EQ(view->m_pSlaveInfo->m_pNad->text(), QString::fromLatin1(c.text)) << c.nad;
        EXPECT_EQ(view->m_pHex->isEnabled(), *c.text != 0) << c.nad;
        EXPECT_EQ(view->m_pDecimal->isEnabled(), *c.text != 0) << c.nad;
        view.reset();
    }
}

TEST_F(LinViewTest, FrameButtonsAreOffOfflineAndFollowTheEmulateFlagsOnline)
{
    struct Case {
        const char *frame;
        uint32_t master, lsm;
        bool update, sendId;
    };
    // "&Update" follows the flag of the node that publishes the frame and "&Send ID" follows the
    // master's flag. RSM is passed as 0 throughout, so its frame cannot be updated but its
    // identifier can be sent. For CEM_Frm1 the publisher is the master, so both buttons follow the
    // same flag.
    const Case cases[] = {
        {"CH10/LSM/LSM_Frm1", 1, 1, true, true},
        {"CH10/LSM/LSM_Frm1", 0, 1, true, false},
        {"CH10/RSM/RSM_Frm1", 1, 1, false, true},
        {"CH10/CEM  (Master)/CEM_Frm1", 1, 0, true, true},
        {"CH10/CEM  (Master)/CEM_Frm1", 0, 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frame);
        Lin22(c.master, c.lsm, 0);
        Open();
        Select(QString::fromLatin1(c.frame));
        EXPECT_EQ(ShownPanel(), 3);
        // The view was opened offline, so both buttons are off whatever the flags say. The number
        // form stays usable, since converting texts needs no bus.
        EXPECT_FALSE(view->m_pUpdate->isEnabled());
        EXPECT_FALSE(view->m_pSendId->isEnabled());
        EXPECT_TRUE(view->m_pHex->isEnabled());
        // Monitoring Start, then Stop.
        g_bOffline = 0;
        // The frame stays selected while the monitoring state changes, so this call is what has to
        // bring the buttons up to date.
        lin::UpdateSendButtonsOfOpenView();
        EXPECT_EQ(view->m_pUpdate->isEnabled(), c.update);
        EXPECT_EQ(view->m_pSendId->isEnabled(), c.sendId);
        g_bOffline = 1;
        lin::UpdateSendButtonsOfOpenView();
        EXPECT_FALSE(view->m_pUpdate->isEnabled());
        EXPECT_FALSE(view->m_pSendId->isEnabled());
        view.reset();
    }
}

// Monitoring Start with a node selected after a frame: the buttons follow the node, not the frame's flags.
TEST_F(LinViewTest, SendButtonsStayOffForANodeSelectedAfterAFrame)
{
    Lin22(1, 1, 0);
    g_bOffline = 0;
    Open();
    EXPECT_TRUE(view->m_pTree->rootIsDecorated());
    Select(QStringLiteral("CH10/LSM/LSM_Frm1"));
    // Asserted so that the checks below mean something: the buttons were on before the node was
    // selected.
    ASSERT_TRUE(view->m_pUpdate->isEnabled());
    Select(QStringLiteral("CH10/LSM"));
    lin::UpdateSendButtonsOfOpenView();
    EXPECT_FALSE(view->m_pUpdate->isEnabled());
    EXPECT_FALSE(view->m_pSendId->isEnabled());
}

TEST_F(LinViewTest, AFramesTextsComeFromItsChannelsParser)
{
    Lin22();
    // Later entries of the same nodes do not count: the first entry of a name gives its flag.
    LinNodeEmulationList(kIndex) << Node("LSM", 0) << Node("CEM (Master)", 0);
    Open();
    Select(QStringLiteral("CH10/LSM/LSM_Frm2"));
    EXPECT_EQ(g_strLinFrameId, QStringLiteral("3"));
    // Identifier 3 has both parity bits at 0, so its protected form is 3 as well. The expected
    // text is computed to keep the rule in one place.
    EXPECT_EQ(g_strLinProtectedId, QString::number(ComputeLinProtectedId(3)));
    EXPECT_EQ(g_strLinFrameLength, QStringLiteral("1"));
    EXPECT_EQ(view->m_pFrameInfo->m_pFrameName->text(), QStringLiteral("LSM_Frm2"));
    EXPECT_EQ(view->m_pFrameInfo->m_pFrameId->text(), QStringLiteral("3"));
    EXPECT_EQ(view->m_pFrameInfo->m_pLength->text(), QStringLiteral("1"));
    EXPECT_EQ(view->m_pFrameInfo->m_Fields.channel->text(), QStringLiteral("CH10"));
    EXPECT_EQ(g_bPublisherEmulated, 1);
    EXPECT_EQ(g_bMasterEmulated, 1);
    // RSM is not emulated in the default cluster, so the publisher flag must drop when its frame
    // follows one of LSM.
    Select(QStringLiteral("CH10/RSM/RSM_Frm1"));
    EXPECT_EQ(g_bPublisherEmulated, 0);
}

TEST_F(LinViewTest, AMasterRequestWithoutNadDisablesBothButtonsOnline)
{
    struct Case {
        uint8_t nad; // the first byte of the request's initial data
        bool enabled;
    };
    for (const Case &c : {Case{0, false}, Case{2, true}}) {
        Emulate(kIndex, "ecubus__2.1.ldf", {Node("SeatECU      (Master)", 1), Node("Motor1", 1)});
        // The view takes the request's NAD from the initial data, so the byte is set after the
        // load and before Open(). The 2 stands for a usable NAD.
        LdfParserOfChannel(kIndex).DiagnosticByName(QStringLiteral("MasterReq"))->initialData[0] = c.nad;
        g_bOffline = 0;
        Open();
        // From a frame whose bytes were shown: the fields are emptied, not set to 0.
        Select(QStringLiteral("CH10/SeatECU  (Master)/Motor1Control"));
        // The earlier frame leaves "0" in the field. If the request did not clear it, that "0"
        // would remain and the comparison with an empty text would fail.
        ASSERT_EQ(Byte(0), QStringLiteral("0"));
        Select(QStringLiteral("CH10/SeatECU  (Master)/MasterReq"));
        EXPECT_EQ(view->m_pFrameInfo->DataByteEnabled(0), c.enabled) << int(c.nad);
        if (!c.enabled) {
            // The eight fields are checked, not just the NAD's, because a request without a NAD
            // has no data to show or edit at all.
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(Byte(i), QString()) << i;
        }
        EXPECT_EQ(Byte(0), c.enabled ? QStringLiteral("2") : QString()) << int(c.nad);
        EXPECT_EQ(view->m_pUpdate->isEnabled(), c.enabled) << int(c.nad);
        EXPECT_EQ(view->m_pSendId->isEnabled(), c.enabled) << int(c.nad);
        view.reset();
    }
}

// Two channels whose files hold the same frame name: each item shows its own channel's frame, and a frame named
// like a slave of the other channel is still a frame.
TEST_F(LinViewTest, EachItemShowsItsOwnChannelsData)
{
    // Builds a small cluster by hand instead of parsing an LDF file, so that two channels can
    // share names. It fills the parser, switches the channel's emulation on, and sets a sub type
    // that the tree accepts. The parser is cleared first because it outlives a single test.
    auto cluster = [](int index, const char *master, const char *slave, uint16_t f1, const char *extra) {
        LDFParser &p = LdfParserOfChannel(uint32_t(index));
        p.Clear();
        p.masterNode = QString::fromLatin1(master);
        // The master and the slave are registered with different index values, and the frames
        // below name the slave as their publisher, which puts them under its item.
        p.nodeIndex.insert(p.masterNode, 1);
        p.nodeIndex.insert(QString::fromLatin1(slave), 2);
        p.header.speed = 19.2;
        auto frame = [&p](const char *name, uint16_t id, const char *publisher, uint16_t length) {
            LdfFrame f;
            f.name = QString::fromLatin1(name);
            f.id = id;
            f.publisher = QString::fromLatin1(publisher);
            f.length = length;
            p.frames << f;
        };
        frame("F1", f1, slave, 2);
        if (extra != nullptr)
            frame(extra, 0x21, slave, 4);
        LinEmulationEntry &e = TheApp().m_aLinEmulation[index];
        e.EmulationConfigured = 1;
        COzmGlobalsMgr::GetInstance()->m_aChannelTable[index].abRaw[KorChannelDescriptor::kSubTypeOffset] = 2;
        LinNodeEmulationList(uint32_t(index)) = {Node(master, 1), Node(slave, 1)};
    };
    // Both clusters have a frame F1 of the same length, but with identifier 0x10 (16) on the first
    // channel and 0x20 (32) on the second. The identifier text therefore tells whose frame is
    // shown.
    cluster(0, "M1", "S1", 0x10, nullptr);
    cluster(1, "M2", "S2", 0x20, "S1"); // "S1" is a slave of the first channel
    Open();
    Select(QStringLiteral("CH2/S2/F1"));
    EXPECT_EQ(g_nLinChannel, 1);
    EXPECT_EQ(g_strLinFrameId, QStringLiteral("32"));
    EXPECT_EQ(g_strLinRootText, QStringLiteral("CH2"));
    Select(QStringLiteral("CH1/S1/F1"));
    EXPECT_EQ(g_nLinChannel, 0);
    EXPECT_EQ(g_strLinFrameId, QStringLiteral("16"));
    // The first channel was selected just before, so its index and slave names are the ones a
    // wrong lookup would find. The item's place in the tree makes it a frame, and the length of 4
    // confirms it is the second channel's extra frame.
    Select(QStringLiteral("CH2/S2/S1"));
    EXPECT_EQ(g_nLinSelKind, kLinItemFrame);
    EXPECT_EQ(ShownPanel(), 3);
    EXPECT_EQ(g_nLinChannel, 1);
    EXPECT_EQ(g_strLinFrameLength, QStringLiteral("4"));
    EXPECT_EQ(view->m_pFrameInfo->m_Fields.channel->text(), QStringLiteral("CH2"));
}

TEST_F(LinViewTest, ChannelFieldsSplitTheLdfPathAndShowTheSpeed)
{
    struct Case {
        const char *path, *folder, *file;
    };
    // The path is cut at its last separator, slash or backslash, and the separator itself belongs
    // to neither part. So "/lin22.ldf" gives an empty folder and not "/", and a bare file name
    // gives an empty folder too.
    const Case cases[] = {
        {"/home/lin/ldf/lin22.ldf", "/home/lin/ldf", "lin22.ldf"},
        {"lin22.ldf", "", "lin22.ldf"},
        {"C:\\LDF\\lin22.ldf", "C:\\LDF", "lin22.ldf"},
        {"/lin22.ldf", "", "lin22.ldf"},
    };
    Lin22();
    Open();
    for (const Case &c : cases) {
        TheApp().m_aLinEmulation[kIndex].LDFFile = QString::fromLatin1(c.path);
        // The path changes while the root may already be the current item, and selecting the
        // current item again reports no change. Going by way of the slave makes the channel panel
        // fill anew.
        Select(QStringLiteral("CH10/LSM"));
        Select(QStringLiteral("CH10"));
        const LinChannelFieldEdits &f = view->m_pChannelInfo->m_Fields;
        EXPECT_EQ(f.path->text(), QString::fromLatin1(c.folder)) << c.path;
        EXPECT_EQ(f.file->text(), QString::fromLatin1(c.file)) << c.path;
        // The speed of 19.2 is written with six decimals and its unit.
        EXPECT_EQ(f.speed->text(), QStringLiteral("19.200000 kbps"));
        EXPECT_EQ(f.channel->text(), QStringLiteral("CH10"));
    }
    // The slave panel has fields of its own for the same channel data, and they must be filled as
    // well.
    Select(QStringLiteral("CH10/RSM"));
    EXPECT_EQ(view->m_pSlaveInfo->m_Fields.file->text(), QStringLiteral("lin22.ldf"));
    EXPECT_EQ(view->m_pSlaveInfo->m_Fields.channel->text(), QStringLiteral("CH10"));
}

TEST_F(LinViewTest, SlaveAndMasterPanels)
{
    Lin22();
    // With no protocol of its own, LSM has to show the version from the file's header. RSM keeps
    // its own "2.0", which shows that the header is a fallback and does not override a node.
    LdfParserOfChannel(kIndex).nodes[QStringLiteral("LSM")].linProtocol.clear();
    Open();
    Select(QStringLiteral("CH10/LSM"));
    EXPECT_EQ(view->m_pSlaveInfo->m_pSlaveNode->text(), QStringLiteral("LSM"));
    EXPECT_EQ(view->m_pSlaveInfo->m_pProtocol->text(), QStringLiteral("2.2")); // the header's version
    Select(QStringLiteral("CH10/RSM"));
    EXPECT_EQ(view->m_pSlaveInfo->m_pProtocol->text(), QStringLiteral("2.0"));
    // In the loaded header both versions could read the same. A different language version shows
    // that the two fields do not take the same source. It is set after Open(), so it must be read
    // when the master is selected.
    LdfParserOfChannel(kIndex).header.languageVersion = QStringLiteral("2.1"); // a value of its own
    Select(QStringLiteral("CH10/CEM  (Master)"));
    CMasterInfo *m = view->m_pMasterInfo;
    EXPECT_EQ(m->m_pMasterNode->text(), QStringLiteral("CEM"));
    EXPECT_EQ(m->m_pProtocolVersion->text(), QStringLiteral("2.2"));
    EXPECT_EQ(m->m_pLanguageVersion->text(), QStringLiteral("2.1"));
    EXPECT_EQ(m->m_Fields.channel->text(), QStringLiteral("CH10"));
    // Each field under its own label, the schedule list in its own group.
    const auto labelOf = [](QLineEdit *field) {
        auto *form = qobject_cast<QFormLayout *>(field->parentWidget()->layout());
        const auto *label = form ? qobject_cast<const QLabel *>(form->labelForField(field)) : nullptr;
        return label ? label->text() : QStringLiteral("(no label)");
    };
    EXPECT_EQ(labelOf(m->m_pMasterNode), QStringLiteral("Master Node :"));
    EXPECT_EQ(labelOf(m->m_pProtocolVersion), QStringLiteral("LIN Protocol Version :  "));
    EXPECT_EQ(labelOf(m->m_pLanguageVersion), QStringLiteral("LIN Language Version :"));
    const auto *group = qobject_cast<const QGroupBox *>(m->m_pSchedule->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Select Schedule"));
}

TEST_F(LinViewTest, TheScheduleListHoldsEachNameOnceAndTheChannelsChoice)
{
    Lin22();
    LDFParser &p = LdfParserOfChannel(kIndex);
    LdfScheduleTable t;
    t.name = QStringLiteral("normal_schedule"); // differs only in case from Normal_Schedule
    p.scheduleTables << t;
    // This differs only in case from the "None" entry that heads the list, so it must not appear a
    // second time. The same table object can be reused because the list stores a copy at each
    // append.
    t.name = QStringLiteral("NONE");
    p.scheduleTables << t;
    TheApp().m_aLinEmulation[kIndex].SelectedSchedule = QStringLiteral("MRF_schedule");
    Open();
    Select(QStringLiteral("CH10/CEM  (Master)"));
    QComboBox *combo = view->m_pMasterInfo->m_pSchedule;
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // "None" comes first and the tables follow in the order of the file, not by name. Where two
    // names differ just in case, the first spelling stays.
    EXPECT_EQ(items, (QStringList{"None", "Configuration_Schedule", "Normal_Schedule", "MRF_schedule", "SRF_schedule",
                                  "Collision_resolver"}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("MRF_schedule"));
    TheApp().m_aLinEmulation[kIndex].SelectedSchedule = QStringLiteral("Unknown");
    // The list is filled and its choice set when the master is selected, so the test has to leave
    // the item and come back. A schedule name that is not in the list falls back to "None".
    Select(QStringLiteral("CH10"));
    Select(QStringLiteral("CH10/CEM  (Master)"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("None"));
}

// The choice is the channel's schedule from then on, on the first channel too, also with no device to tell.
TEST_F(LinViewTest, AChosenScheduleBecomesTheChannelsSchedule)
{
    // Index 0 is a valid channel here, so code must not take a channel index of 0 to mean that no
    // channel is selected.
    Emulate(0, "ldfparser__lin22.ldf", {Node("CEM      (Master)", 1), Node("LSM", 1)});
    g_bOffline = 0;
    Open();
    Select(QStringLiteral("CH1/CEM  (Master)"));
    QComboBox *combo = view->m_pMasterInfo->m_pSchedule;
    const int index = combo->findText(QStringLiteral("MRF_schedule"));
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which QComboBox keeps for a choice made by the
    // user. The test sends it by hand to stand for that choice.
    emit combo->activated(index);
    EXPECT_EQ(TheApp().m_aLinEmulation[0].SelectedSchedule, QStringLiteral("MRF_schedule"));
    // Besides the channel's setting, the name of the running schedule must follow the choice at
    // once.
    EXPECT_EQ(g_strLinRunningSchedule, QStringLiteral("MRF_schedule"));
}

TEST_F(LinViewTest, TheScheduleListIsUsableOnlineWithTheFirstEntryEmulating)
{
    struct Case {
        uint32_t offline, firstEmulates;
        bool noEntries;
        bool enabled;
    };
    // The fields are offline, first entry emulating, no entries, and the expected state. The list
    // is usable in the first row alone: online, with entries, and the first one emulating. Each
    // other row breaks one of these.
    const Case cases[] = {{0, 1, false, true}, {1, 1, false, false}, {0, 0, false, false}, {0, 1, true, false}};
    for (const Case &c : cases) {
        // The master is the first entry of the node list, so its flag is the one this rule looks
        // at.
        Lin22(c.firstEmulates, 1, 1);
        if (c.noEntries)
            LinNodeEmulationList(kIndex).clear();
        Open();
        Select(QStringLiteral("CH10/CEM  (Master)"));
        // Set after the selection, so the refresh call below has to change the list's state
        // without the item being selected again.
        g_bOffline = c.offline;
        lin::UpdateSendButtonsOfOpenView();
        EXPECT_EQ(view->m_pMasterInfo->m_pSchedule->isEnabled(), c.enabled)
            << c.offline << c.firstEmulates << c.noEntries;
        // Put back before the next round, because the next view is to open offline like the
        // others.
        g_bOffline = 1;
        view.reset();
    }
}

TEST_F(LinViewTest, TheChannelConfigurationsOkReloadsInDecimalAndClosesWithoutEmulation)
{
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[kIndex] = 0xB2;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask = 1u << kIndex;
    Lin22();
    Open();
    Select(QStringLiteral("CH10/RSM"));
    // The view is put into hexadecimal form and away from the root, so the return to decimal and
    // to the first item can both be seen after the OK.
    view->m_pHex->click();
    ASSERT_EQ(g_bLinViewReload, 0u);
    // Changes the current data and leaves the initial data as it is, so the rebuild has something
    // to undo.
    LdfParserOfChannel(kIndex).FrameByName(QStringLiteral("LSM_Frm1"))->data[1] = 0x77;
    CanConfigWork work;
    ChannelConfigInput in;
    in.abTicked[kIndex] = 1;
    in.astrNames[kIndex] = QStringLiteral("Body");
    ASSERT_TRUE(ApplyChannelConfiguration(in, work));
    // The configuration's OK raises the flag again, and the radios must agree with it. If the
    // hexadecimal radio stayed checked, the texts and the chosen form would differ.
    EXPECT_EQ(g_bLinViewReload, 1u);
    EXPECT_TRUE(view->m_pDecimal->isChecked());
    EXPECT_FALSE(view->m_pHex->isChecked());
    // The channel name given in the input replaces "CH10" as the root's text, so paths to its
    // items begin with the new name from here on.
    EXPECT_EQ(Lines().value(0), QStringLiteral("Body"));
    EXPECT_EQ(view->m_pTree->currentItem(), Item("Body"));
    // The rebuild puts every frame back to its initial data.
    EXPECT_EQ(LdfParserOfChannel(kIndex).FrameByName(QStringLiteral("LSM_Frm1"))->data[1], 0);
    EXPECT_EQ(GetLinFrmInfoFormView(), view.get());

    // Cleared so that the 1 expected below is known to come from closing the view.
    g_bConfigModified = 0;
    in.abTicked[kIndex] = 0; // the last channel in emulation goes
    ASSERT_TRUE(ApplyChannelConfiguration(in, work));
    EXPECT_EQ(GetLinFrmInfoFormView(), nullptr);
    EXPECT_EQ(g_bConfigModified, 1u);
    // Closing takes the view out of the global lookup and hides it, while the test's pointer still
    // holds the object. That is why it can be asked here.
    EXPECT_FALSE(view->isVisible());
}

TEST_F(LinViewTest, TheCommandsEnableRuleClosesTheOpenViewItDisables)
{
    Lin22();
    Open();
    // Marks the view as open for the view manager, as it would be in the running program, so that
    // the rule finds a view to close.
    CViewMgr::GetInstance()->m_bLinInfoViewOpen = 1;
    g_bConfigModified = 0;
    CCmdUI cmd;
    OnUpdateLinEmulationView(&cmd); // no channel in use: disabled
    // The optional has to hold false: an enable rule that sets nothing at all would fail here too.
    EXPECT_EQ(cmd.enabled, std::optional<bool>(false));
    EXPECT_EQ(GetLinFrmInfoFormView(), nullptr);
    EXPECT_EQ(g_bConfigModified, 1u);
}

TEST_F(LinViewTest, TheViewDeregistersAndKeepsItsPlacementWhenItGoes)
{
    Lin22();
    Open();
    // Set to 1 first, so that the 0 found after the view is gone shows that its destruction
    // cleared the mark.
    COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bLinInfoViewOpened = 1;
    ASSERT_EQ(GetLinFrmInfoFormView(), view.get());
    view.reset();
    EXPECT_EQ(GetLinFrmInfoFormView(), nullptr);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bLinInfoViewOpened, 0u);
    // The placement has to be kept while the view still exists, because its geometry cannot be
    // read afterwards.
    EXPECT_EQ(TheAppFrame().m_KeptPlacements[8].bKept, 1u);
    // Monitoring Start finds no view.
    lin::UpdateSendButtonsOfOpenView();
}

TEST_F(LinViewTest, FocusMakesItTheActiveViewKind)
{
    Lin22();
    Open();
    view->show();
    view->activateWindow();
    g_nActiveViewKind = 0;
    QFocusEvent in(QEvent::FocusIn);
    // The focus event is sent straight to the view, so the result does not depend on whether the
    // window system really gives the test window the focus.
    QCoreApplication::sendEvent(view.get(), &in);
    EXPECT_EQ(g_nActiveViewKind, 19u);
}

} // namespace
