// The hardware and protocol configuration dialog: the rows rebuilt from the device's channel table, the view
// rules of the name boxes, the keystroke check of a name, the opening without a device, Cancel's restoring of
// the LIN settings and the TCP/IP button.
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigApply.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/CanConfig.h"
#include "database/DbMgr.h"
#include "device/KorProtocol.h"
#include "device/ui/TcpIpConfigDialog.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "lin/LinNodeEmulation.h"
#include "monitor/ui/StatusView.h"
#include "monitoring/ConnectionReport.h"
#include "monitoring/HardwareConfiguration.h"
#include "platform/DesktopServices.h"

#include "RecordingDevice.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The dialog works on global state: the channel table and hardware configuration in the globals
// manager, the names, and g_CanConfigWork. A test fills these with Table() and Enabled() first and
// builds the dialog afterwards, because the constructor already refreshes the rows. The recording
// device answers which table positions carry messages.
class CanConfigDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pVXDevice = &m_dev;
        // Positions count from 1. Each question is recorded, so a test can see which table entries
        // the refresh asked about, and a position put into m_notMessage is answered with no.
        m_dev.messageChannel = [this](uint32_t position) {
            m_asked.push_back(position);
            return !m_notMessage.contains(position) && position >= 1 && position <= 12;
        };
        // The names are globals that the dialog writes to, so each test starts from the defaults.
        for (int i = 0; i < 12; ++i)
            g_astrChannelNames[i] = DefaultChannelName(i);
    }
    void TearDown() override
    {
        // The global points at a member of the fixture and must not outlive it. The runner is
        // static in the dialog class and would stay set for the next test.
        g_pVXDevice = nullptr;
        CCANConfig::SetTcpIpRunner(nullptr);
    }

    // The device's channel table by bus type (the configuration received) and the cards of the rows it gives.
    static void Table(std::initializer_list<uint8_t> busTypes, std::initializer_list<uint8_t> cards)
    {
        // The two lists are independent. Bus types are stored by table position, cards by row, and
        // the rows can be fewer because some positions give no row.
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        int n = 0;
        for (uint8_t bus : busTypes)
            store->m_aChannelTable[n++].abRaw[KorChannelDescriptor::kBusTypeOffset] = bus;
        store->m_ConfigHeader[48] = uint8_t(n);
        // These two flags stand for a device that has sent its configuration. With both cleared
        // the dialog opens as if there were no device.
        store->m_LoginState.bConfigured = 1;
        store->m_LoginState.bChannelTableValid = 1;
        ChannelHwConfig &hw = store->m_ChannelHwConfig;
        // The mask is built anew, so a repeated call in a loop does not keep bits of the case
        // before. Bit 0 is the first row: three cards give 0x7.
        hw.nChannelPresentMask = 0;
        int i = 0;
        for (uint8_t c : cards) {
            hw.abCardType[i] = c;
            hw.nChannelPresentMask |= 1u << i;
            ++i;
        }
    }
    static void Enabled(std::initializer_list<int> rows)
    {
        // Rows count from 1 here, as in the table positions, while the work array counts from 0.
        for (int r : rows)
            g_CanConfigWork.m_ChannelWork[r - 1].bEnabled = 1;
    }

    testing_support::RecordingDevice m_dev;
    // The positions in the order they were asked.
    std::vector<uint32_t> m_asked;
    QList<uint32_t> m_notMessage;
};

// A port of 127.0.0.1 where nothing listens.
uint16_t ClosedLoopbackPort()
{
    // Port 0 lets the system choose a free port. A connection to it fails at once after the probe
    // is closed, so the tests need no wait for a timeout.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    // Has to be read before close(), since a server that does not listen reports port 0.
    const uint16_t port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

TEST_F(CanConfigDialogTest, RowsFollowTheMessageChannelsOfTheTable)
{
    // The second entry has bus type 5 and gives no row, so the rows below it move up: the second
    // card, 0x31, belongs to position 3 and the third, 0xB2, to position 4.
    Table({2, 5, 2, 2}, {0x22, 0x31, 0xB2});
    TheApp().m_astrCardTypeName[2] = QStringLiteral("VX-DLC"); // the name before this refresh
    Enabled({1, 2});
    CCANConfig dlg(g_CanConfigWork);
    EXPECT_EQ(m_asked, (std::vector<uint32_t>{1, 3, 4})); // row 2 asks position 3
    EXPECT_EQ(dlg.TickBox(0)->text(), QStringLiteral("VX-CAN-SJA1000"));
    EXPECT_EQ(dlg.TickBox(1)->text(), QStringLiteral("VX-HBCC"));
    EXPECT_EQ(dlg.TickBox(2)->text(), QStringLiteral("VX-LIN-02"));
    for (int r : {0, 1}) {
        EXPECT_TRUE(dlg.TickBox(r)->isChecked()) << r;
        EXPECT_TRUE(dlg.AdvancedButton(r)->isEnabled()) << r;
        EXPECT_TRUE(dlg.NameBox(r)->isEnabled()) << r;
    }
    // The third row has a channel but was not enabled. It can be ticked, while its button and name
    // box wait for the tick.
    EXPECT_TRUE(dlg.TickBox(2)->isEnabled());
    EXPECT_FALSE(dlg.TickBox(2)->isChecked());
    EXPECT_FALSE(dlg.AdvancedButton(2)->isEnabled());
    EXPECT_FALSE(dlg.NameBox(2)->isEnabled());
    // Rows without a channel cannot even be ticked.
    for (int r = 3; r < 12; ++r) {
        EXPECT_FALSE(dlg.TickBox(r)->isEnabled()) << r;
        EXPECT_FALSE(dlg.TickBox(r)->isChecked()) << r;
        EXPECT_FALSE(dlg.AdvancedButton(r)->isEnabled()) << r;
        EXPECT_FALSE(dlg.NameBox(r)->isEnabled()) << r;
    }
    // The LIN row list follows the card names this refresh wrote.
    EXPECT_EQ(g_astrLinChannelNumbers, QStringList{QStringLiteral("3")});
    // The row is in the LIN list because of its card, but the mark for a ticked row stays 0 until
    // the user ticks it.
    EXPECT_EQ(g_abLinChannelChecked[2], 0u);
}

TEST_F(CanConfigDialogTest, EmptyNameTakesTheDefaultAndANonMessageRowKeepsItsControls)
{
    Table({2, 2}, {0x22, 0x21});
    Enabled({1});
    CCANConfig dlg(g_CanConfigWork);
    dlg.NameBox(1)->setText(QString());
    // Row 2 was not enabled: unticked and disabled. Its device channel now carries no messages, so a hand-made
    // state stays while the card name and the name are renewed.
    EXPECT_FALSE(dlg.TickBox(1)->isChecked());
    // setChecked() changes the control and leaves the row's enabled flag at 0. That is why the
    // last refresh of this test takes the tick away again.
    dlg.TickBox(1)->setChecked(true);
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[1] = 0x23;
    m_notMessage = {2};
    // The box was emptied above, so this refresh also has to put the default name into both the
    // box and the global name.
    dlg.RefreshChannelRows();
    EXPECT_EQ(g_astrChannelNames[1], QStringLiteral("CH#B"));
    EXPECT_EQ(dlg.NameBox(1)->text(), QStringLiteral("CH#B"));
    EXPECT_EQ(dlg.TickBox(1)->text(), QStringLiteral("VX-CAN-82527SW"));
    EXPECT_TRUE(dlg.TickBox(1)->isChecked());
    m_notMessage.clear();
    dlg.RefreshChannelRows();
    EXPECT_FALSE(dlg.TickBox(1)->isChecked()); // a message channel follows its enabled flag again
}

TEST_F(CanConfigDialogTest, NameBoxesStayDisabledWhileANameViewIsOpen)
{
    // The refresh and the click have rules of their own for the name box, hence two expectations.
    // They differ for the signal graph, which blocks the box after a click but not after a
    // refresh.
    struct Case {
        const char *what;
        std::function<void()> open;
        bool refreshEnables; // the refresh leaves ticked rows' name boxes enabled
        bool clickEnables;   // ticking a row by hand enables its name box
    };
    const Case cases[] = {
        {"none", [] {}, true, true},
        {"scrolling monitor", [] { g_bScrollingViewOpen = 1; }, false, false},
        {"status view", [] { CViewMgr::GetInstance()->m_bStatusViewOpen = 1; }, false, false},
        {"statistics view", [] { g_bStatisticsViewClosed = 0; }, false, false},
        {"signal graph", [] { TheApp().m_abSignalGraphOpen[2] = 1; }, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The open step of a case leaves its flag set, so all four are put back to closed first.
        // The statistics flag works the other way round: 1 means closed.
        g_bScrollingViewOpen = 0;
        CViewMgr::GetInstance()->m_bStatusViewOpen = 0;
        g_bStatisticsViewClosed = 1;
        TheApp().m_abSignalGraphOpen[2] = 0;
        g_CanConfigWork = CanConfigWork();
        Table({2, 2}, {0x22, 0x22});
        Enabled({1});
        // Comes before the constructor, whose refresh already decides about the name boxes.
        c.open();
        CCANConfig dlg(g_CanConfigWork);
        // The first row is enabled from the start and shows the rule of the refresh. The second is
        // ticked by hand below and shows the rule of the click.
        EXPECT_EQ(dlg.NameBox(0)->isEnabled(), c.refreshEnables);
        dlg.TickBox(1)->click();
        EXPECT_TRUE(dlg.AdvancedButton(1)->isEnabled());
        EXPECT_EQ(dlg.NameBox(1)->isEnabled(), c.clickEnables);
        EXPECT_EQ(g_CanConfigWork.m_ChannelWork[1].bEnabled, 1u);
        // Bit 0x10 is the mark this dialog leaves for a change of its rows or names.
        EXPECT_NE(TheApp().m_wChangeMask & 0x10, 0);
    }
}

TEST_F(CanConfigDialogTest, TickingALin2xRowMarksItAndUntickingClearsTheIoCardFlag)
{
    Table({11, 11, 11}, {0xB2, 0xB1, 0xB3});
    CCANConfig dlg(g_CanConfigWork);
    // click() is used and not setChecked(), because the marks are set by the handler of the user's
    // click.
    dlg.TickBox(0)->click();
    dlg.TickBox(1)->click();
    dlg.TickBox(2)->click();
    EXPECT_EQ(g_abLinChannelChecked[0], 1u);
    EXPECT_EQ(g_abLinChannelChecked[1], 0u); // a LIN 1.x card is not a LIN 2.x row
    EXPECT_EQ(g_abLinChannelChecked[2], 1u); // the "LIN" card is one
    EXPECT_TRUE(dlg.NameBox(0)->isEnabled());
    // Set by hand, though no IO card is in the table, to show that unticking a LIN 2.x row clears
    // it.
    TheApp().m_bIoCard = 1;
    dlg.TickBox(0)->click();
    EXPECT_EQ(g_abLinChannelChecked[0], 0u);
    EXPECT_EQ(TheApp().m_bIoCard, 0u);
    EXPECT_FALSE(dlg.AdvancedButton(0)->isEnabled());
    EXPECT_FALSE(dlg.NameBox(0)->isEnabled());
    EXPECT_EQ(g_CanConfigWork.m_ChannelWork[0].bEnabled, 0u);
    EXPECT_TRUE(dlg.NameBox(1)->isEnabled()); // the other row keeps its box
}

TEST_F(CanConfigDialogTest, WithoutTheDeviceAllRowsAreDisabledAndOkKeepsTheNames)
{
    Table({2, 2}, {0x22, 0x22});
    // The table and the cards stay filled. The missing login state alone has to be enough to
    // disable the rows.
    COzmGlobalsMgr::GetInstance()->m_LoginState.bConfigured = 0;
    COzmGlobalsMgr::GetInstance()->m_LoginState.bChannelTableValid = 0;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.adBitRate[0] = 250.0;
    Enabled({1, 2});
    g_astrChannelNames[0] = QStringLiteral("Engine");
    g_astrChannelNames[5] = QStringLiteral("Body");
    CCANConfig dlg(g_CanConfigWork);
    for (int r = 0; r < 12; ++r) {
        EXPECT_FALSE(dlg.TickBox(r)->isEnabled()) << r;
        EXPECT_FALSE(dlg.TickBox(r)->isChecked()) << r;
    }
    // Without a configured device no position is looked up, although the table still has two
    // message channels.
    EXPECT_TRUE(m_asked.empty());
    EXPECT_EQ(dlg.NameBox(0)->text(), QStringLiteral("Engine"));
    EXPECT_EQ(dlg.NameBox(5)->text(), QStringLiteral("Body"));
    EXPECT_EQ(dlg.RateBox(0)->text(), QStringLiteral("250.000")); // no rate recomputed
    EXPECT_EQ(dlg.RateBox(3)->text(), QStringLiteral("0.000"));
    // OK has to succeed here too and must not replace the names by defaults because the rows are
    // disabled.
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(g_astrChannelNames[0], QStringLiteral("Engine"));
    EXPECT_EQ(g_astrChannelNames[5], QStringLiteral("Body"));
    // The second row had its default name before, and it keeps it.
    EXPECT_EQ(g_astrChannelNames[1], QStringLiteral("CH#B"));
}

TEST_F(CanConfigDialogTest, OpeningShowsTheRatesByCardRule)
{
    // Each row stands for one card rule. The first is worked out from its registers: 03/1C gives
    // 16000000 / (2 x 4 x 16) = 125 kbit/s. The second takes the stored DCX rate and the third the
    // LIN registers. The last two keep what adBitRate holds.
    Table({2, 3, 11, 7, 2}, {0x21, 0x34, 0xB1, 0x73, 0x26});
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abBtr0_82527[0] = 0x03;
    hw.abBtr1_82527[0] = 0x1C;
    hw.abDcxBusRateIndex[1] = 1; // not evaluated at the opening
    hw.adDcxBusRate[1] = 10.4;
    hw.abBtr0_Lin[2] = 0x1F;
    hw.abBtr1_Lin[2] = 0x4B;
    hw.adBitRate[3] = 1.5; // the IO card keeps its shown rate
    hw.adBitRateSw[4] = 33.333;
    // Has to follow Table(), which marked all five cards as present. Without this line the row
    // would take the 33.333 of the single-wire field.
    hw.nChannelPresentMask &= ~(1u << 4); // absent: keeps its shown rate
    hw.adBitRate[4] = 7.0;
    CCANConfig dlg(g_CanConfigWork);
    const char *expected[] = {"125.000", "10.400", "19.231", "1.500", "7.000"};
    for (int r = 0; r < 5; ++r) {
        // Shown with three decimals, and the same text goes into the global that others read.
        EXPECT_EQ(dlg.RateBox(r)->text(), QLatin1String(expected[r])) << r;
        EXPECT_EQ(g_astrBusRateText[r], QLatin1String(expected[r])) << r;
        EXPECT_FALSE(dlg.RateBox(r)->isEnabled());
        EXPECT_TRUE(dlg.RateBox(r)->isReadOnly());
    }
    // The computed rates are also stored, the first one in the field for its kind of card and the
    // LIN rate in baud, where 19.231 kbit/s is 19231.
    EXPECT_DOUBLE_EQ(hw.adBitRateDw[0], 125.0);
    EXPECT_EQ(hw.anLinBaud[2], 19231u);
}

TEST_F(CanConfigDialogTest, KeystrokeCheckCutsBadNamesOneCharacterAMessage)
{
    // A case fills either the typed or the pasted text. An empty typed text selects the other way.
    struct Case {
        const char *what;
        QString typed; // typed key by key
        QString pasted;
        int messages;
        QString left;
    };
    // The check takes the last character off and looks again until the rest is valid, with a
    // message each time. For AB$CD the characters D, C and $ go, so there are 3 messages and AB is
    // left. With the umlaut at the seventh place of eleven characters there are 5.
    const Case cases[] = {
        {"valid", QStringLiteral("CAN-1 (body)"), QString(), 0, QStringLiteral("CAN-1 (body)")},
        {"asterisk", QStringLiteral("CAN*"), QString(), 1, QStringLiteral("CAN")},
        {"pasted", QString(), QStringLiteral("AB$CD"), 3, QStringLiteral("AB")},
        {"umlaut", QString(), QStringLiteral("Motor:\u00C4rger"), 5, QStringLiteral("Motor:")},
        {"slash and colon", QString(), QStringLiteral("a/b:c_#"), 0, QStringLiteral("a/b:c_#")},
        {"ends of the ranges", QString(), QStringLiteral("AZaz09"), 0, QStringLiteral("AZaz09")},
        {"just past the ranges", QString(), QStringLiteral("Z0[@"), 2, QStringLiteral("Z0")},
    };
    Table({2}, {0x22});
    Enabled({1});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CCANConfig dlg(g_CanConfigWork);
        dlg.NameBox(0)->clear();
        // Cleared after the box was emptied, so that the count belongs to the case alone.
        testing_support::Messages().Clear();
        // Typing runs the check once per key, while setText() gives it the complete text in one
        // change.
        if (!c.typed.isEmpty())
            QTest::keyClicks(dlg.NameBox(0), c.typed);
        else
            dlg.NameBox(0)->setText(c.pasted);
        EXPECT_EQ(testing_support::Messages().Count(), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(testing_support::Messages().Ids().first(), 63853u);
        }
        EXPECT_EQ(dlg.NameBox(0)->text(), c.left);
    }
    // The mask is set to 0 again after the X, so the 0x10 below comes from emptying the box. An
    // empty name is a change like any other.
    CCANConfig dlg(g_CanConfigWork);
    TheApp().m_wChangeMask = 0;
    dlg.NameBox(0)->setText(QStringLiteral("X"));
    TheApp().m_wChangeMask = 0;
    dlg.NameBox(0)->clear();
    EXPECT_EQ(TheApp().m_wChangeMask, 0x10);
}

TEST_F(CanConfigDialogTest, ReservedNameEmptiesAndFocusesTheBox)
{
    Table({2, 2, 2}, {0x22, 0x22, 0x22});
    Enabled({1, 2, 3});
    CCANConfig dlg(g_CanConfigWork);
    dlg.show();
    dlg.NameBox(1)->setText(QStringLiteral("Front"));
    // The name is refused although the second row is now called Front and nobody uses CH#B: a
    // default name of another row stays reserved. Blanks around it and the case of the letters do
    // not matter.
    dlg.NameBox(2)->setText(QStringLiteral(" ch#b "));
    testing_support::Messages().Clear();
    // 0 means refused. The caller has to stop then, with the message already shown.
    EXPECT_EQ(dlg.ValidateChannelNames(), 0u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63216});
    EXPECT_TRUE(dlg.NameBox(2)->text().isEmpty());
    // The box is emptied and gets the focus, so the user can type the new name right away.
    EXPECT_EQ(dlg.focusWidget(), dlg.NameBox(2));
    // The last row's name counts among the duplicates, and a reserved name in it is emptied.
    dlg.NameBox(1)->setText(QStringLiteral("Rear"));
    dlg.NameBox(11)->setText(QStringLiteral("REAR "));
    testing_support::Messages().Clear();
    // Both calls refuse the duplicate, but together they show one message.
    EXPECT_EQ(dlg.ValidateChannelNames(), 0u);
    EXPECT_EQ(dlg.CheckDuplicateNames(), 0u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63215});
    // A duplicate is left in the box, unlike a reserved name, because either of the two rows could
    // be the one to change.
    EXPECT_EQ(dlg.NameBox(11)->text(), QStringLiteral("REAR "));
    dlg.NameBox(11)->setText(QStringLiteral("all active"));
    testing_support::Messages().Clear();
    // The duplicate check knows nothing of reserved names, so this one passes here and is caught
    // by the full check.
    EXPECT_EQ(dlg.CheckDuplicateNames(), 1u);
    EXPECT_EQ(dlg.ValidateChannelNames(), 0u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63216});
    EXPECT_TRUE(dlg.NameBox(11)->text().isEmpty());
    dlg.NameBox(1)->setText(QStringLiteral("Front"));
    // A refused name stops the refresh: the rows keep their state and no name is written.
    dlg.NameBox(0)->setText(QStringLiteral("Body"));
    dlg.NameBox(1)->setText(QStringLiteral("BODY"));
    dlg.TickBox(0)->setChecked(true);
    testing_support::Messages().Clear();
    dlg.RefreshChannelRows();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63215});
    EXPECT_TRUE(dlg.TickBox(0)->isChecked());
    // The box holds Body, but the global name is still the one from before the refused refresh.
    EXPECT_EQ(g_astrChannelNames[0], QStringLiteral("CH#A"));
    // Emptying a refused name is the dialog's own edit, not the user's: it marks nothing changed, and the members
    // stay as the check left them (trimmed, the refused name still in its own).
    dlg.NameBox(0)->setText(QStringLiteral("Body"));
    dlg.NameBox(1)->setText(QStringLiteral(" Front "));
    // The fifth row has no channel in this table of three. Its name is checked all the same.
    dlg.NameBox(4)->setText(QStringLiteral("ch#a"));
    // Set to 0 after the edits above, which do count as changes, so that what is left in it comes
    // from the check alone.
    TheApp().m_wChangeMask = 0;
    testing_support::Messages().Clear();
    EXPECT_EQ(dlg.ValidateChannelNames(), 0u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63216});
    EXPECT_TRUE(dlg.NameBox(4)->text().isEmpty());
    EXPECT_EQ(TheApp().m_wChangeMask, 0);
    EXPECT_EQ(dlg.ChannelNameMember(0), QStringLiteral("Body"));
    EXPECT_EQ(dlg.ChannelNameMember(1), QStringLiteral("Front"));
    EXPECT_EQ(dlg.ChannelNameMember(4), QStringLiteral("ch#a"));
}

TEST_F(CanConfigDialogTest, CancelRestoresTheLinSettingsSavedAtTheOpening)
{
    Table({11, 2}, {0xB2, 0x22});
    CTavorlinApp &app = TheApp();
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    // All of this has to be in place before the constructor runs, because that is where the
    // settings are saved.
    hw.abBtr0_Lin[0] = 0x1F;
    hw.abBtr1_Lin[0] = 0x4B;
    app.m_aLinEmulation[0].EmulationConfigured = 1;
    app.m_aLinEmulation[0].LDFFile = QStringLiteral("body.ldf");
    app.m_aLinEmulation[0].SelectedSchedule = QStringLiteral("Normal");
    LinNodeEmulation node;
    node.NodeName = QStringLiteral("Door");
    LinNodeEmulationList(0) = {node};
    {
        // The inner block destroys the dialog before the values are compared, so they also have to
        // survive its end.
        CCANConfig dlg(g_CanConfigWork);
        // What OK (refused) or an advanced dialog changed meanwhile.
        hw.abBtr0_Lin[0] = 0xB1;
        hw.abBtr1_Lin[0] = 0x28;
        app.m_aLinEmulation[0].EmulationConfigured = 0;
        app.m_aLinEmulation[0].LDFFile.clear();
        app.m_aLinEmulation[0].SelectedSchedule.clear();
        LinNodeEmulationList(0).clear();
        // Bit 0x04 does not belong to this dialog. Cancel may take back 0x10 and has to leave the
        // other bit.
        app.m_wChangeMask = 0x14;
        // Shown first, as otherwise the check that reject() hides the dialog would hold without
        // it.
        dlg.show();
        dlg.reject();
        EXPECT_EQ(g_CanConfigWork.m_bCancelled, 1u);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_EQ(hw.abBtr0_Lin[0], 0x1Fu);
    EXPECT_EQ(hw.abBtr1_Lin[0], 0x4Bu);
    EXPECT_EQ(app.m_aLinEmulation[0].EmulationConfigured, 1u);
    EXPECT_EQ(app.m_aLinEmulation[0].LDFFile, QStringLiteral("body.ldf"));
    EXPECT_EQ(app.m_aLinEmulation[0].SelectedSchedule, QStringLiteral("Normal"));
    // The list is indexed in the next line, so its size has to be certain.
    ASSERT_EQ(LinNodeEmulationList(0).size(), 1);
    EXPECT_EQ(LinNodeEmulationList(0)[0].NodeName, QStringLiteral("Door"));
    EXPECT_EQ(app.m_wChangeMask, 0x04);
}

TEST_F(CanConfigDialogTest, TcpIpPathsByAddressAndPresentChannels)
{
    // The path with the reset is taken for a changed address or port, and also for the same
    // address when no channel is present. The expectations after the call follow from that one
    // flag.
    struct Case {
        const char *what;
        uint32_t presentMask;
        bool newAddress;
        bool newPort;
        bool accepted;
        bool reset; // the path of a changed address: LIN set-up and enabled flags cleared, timer armed
    };
    // The mask 0xF00 shows that channels 9 to 12 count as present on their own, even with the
    // first eight absent.
    const Case cases[] = {
        {"same address, channels present", 0x3, false, false, true, false},
        {"same address, only channels 9 to 12", 0xF00, false, false, true, false},
        {"same address, no channel", 0x0, false, false, true, true},
        {"new address", 0x3, true, false, true, true},
        {"new port alone", 0x3, false, true, true, true},
        {"dialog cancelled", 0x3, true, true, false, false},
    };
    const uint16_t closedPort = ClosedLoopbackPort();
    ASSERT_NE(closedPort, 0u);
    // The connection goes to this port and fails at once. The port in the device address is a
    // separate value and is the one compared.
    kor::SetDeviceServicePortForTest(closedPort);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Called in each pass, because an accepted dialog leaves the mask of present channels at
        // 0.
        Table({2, 2}, {0x22, 0x22});
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        store->m_DeviceAddress = DeviceAddress{127, 0, 0, 1, 7000};
        CTavorlinApp &app = TheApp();
        g_CanConfigWork = CanConfigWork();
        Enabled({1});
        app.m_anChannelConfig[0] = 1;
        CCANConfig dlg(g_CanConfigWork);
        // Set after the constructor, so the opening has run with both cards present and the mask
        // of the case is what the button handler finds.
        store->m_ChannelHwConfig.nChannelPresentMask = c.presentMask;
        app.m_aLinEmulation[1].EmulationConfigured = 1;
        app.m_aLinEmulation[1].LDFFile = QStringLiteral("x.ldf");
        g_bLinEmulationConfigured = 1;
        // Both are set to 1 so that clearing them can be seen. If they stayed set, the failed
        // connection would not be told.
        g_bQuietConnect = 1;
        app.m_bQuietConnect = 1;
        // Plays the user in the address dialog. It first checks that the dialog was given the
        // current address, then changes the copy and returns the answer.
        CCANConfig::SetTcpIpRunner([&c](CHardware &tcp) {
            EXPECT_EQ(tcp.m_nAddress[0], 127u);
            EXPECT_EQ(tcp.m_nPort, 7000u);
            if (c.newAddress)
                tcp.m_nAddress[3] = 2;
            if (c.newPort)
                tcp.m_nPort = 7013;
            return c.accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        testing_support::Messages().Clear();
        dlg.OnTcpIpConfiguration();
        if (!c.accepted) {
            // The runner did change address and port in this case, so these lines show that a
            // cancelled dialog writes nothing back.
            EXPECT_EQ(store->m_ChannelHwConfig.nChannelPresentMask, c.presentMask);
            EXPECT_EQ(store->m_DeviceAddress.nIp4, 1u);
            EXPECT_EQ(store->m_DeviceAddress.nPort, 7000u);
            EXPECT_EQ(testing_support::Messages().Count(), 0);
            EXPECT_FALSE(dlg.Timers().IsTimerActive(333));
            continue;
        }
        // The device cannot be reached and says so: both quiet flags were cleared.
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63295});
        EXPECT_EQ(g_bQuietConnect, 0u);
        EXPECT_EQ(app.m_bQuietConnect, 0u);
        // The channels of the old connection are forgotten in both accepted paths, since the
        // device did not answer.
        EXPECT_EQ(store->m_ChannelHwConfig.nChannelPresentMask, 0u);
        EXPECT_EQ(dlg.Timers().IsTimerActive(333), c.reset);
        // The flag is raised together with the timer, so that the next connection asks for the bit
        // timing of all channels.
        EXPECT_EQ(g_bRequestAllChannelBtr, c.reset ? 1u : 0u);
        EXPECT_EQ(app.m_aLinEmulation[1].EmulationConfigured, c.reset ? 0u : 1u);
        EXPECT_EQ(app.m_aLinEmulation[1].LDFFile.isEmpty(), c.reset);
        EXPECT_EQ(g_bLinEmulationConfigured, c.reset ? 0u : 1u);
        // The enabled flags belong to the channels of the former device, so they fall with the
        // reset and stay when the same device is connected again.
        EXPECT_EQ(g_CanConfigWork.m_ChannelWork[0].bEnabled, c.reset ? 0u : 1u);
        EXPECT_EQ(app.m_anChannelConfig[0], c.reset ? 0u : 1u);
        EXPECT_EQ(store->m_DeviceAddress.nIp4, c.newAddress ? 2u : 1u);
        EXPECT_EQ(store->m_DeviceAddress.nPort, c.newPort ? 7013u : 7000u);
        if (c.reset) {
            // The timer carries on after the handler has returned, 100 ms later.
            EXPECT_EQ(dlg.Timers().TimerInterval(333), 100);
            // The LIN change marks are set for channels without any LIN set-up too, here the sixth
            // of a two-channel table.
            EXPECT_EQ(g_abLinLdfChanged[5], 1u);
            // The second connection after the defaults does not tell the same failure again.
            dlg.Timers().Fire(333);
            EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63295});
            EXPECT_EQ(g_bQuietConnect, 0u);
        }
        // With no device answering, no row may be left to tick, whichever path was taken.
        for (int r = 0; r < 12; ++r)
            EXPECT_FALSE(dlg.TickBox(r)->isEnabled()) << r;
    }
}

TEST_F(CanConfigDialogTest, TimerRunWithAnUnreachableDeviceKeepsTheRates)
{
    const uint16_t closedPort = ClosedLoopbackPort();
    ASSERT_NE(closedPort, 0u);
    kor::SetDeviceServicePortForTest(closedPort);
    Table({2, 2}, {0x22, 0x32});
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_DeviceAddress = DeviceAddress{127, 0, 0, 1, 7000};
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    CCANConfig dlg(g_CanConfigWork);
    // Written after the opening, so the boxes do not show these rates yet. They can get there only
    // through the timer run.
    hw.adBitRate[0] = 83.3333;
    hw.adBitRate[1] = 41.6;
    // A row without a channel, to show that the rates of all rows are kept and not just those in
    // the table.
    hw.adBitRate[7] = 2.0;
    // Differs from the default 0x80 on purpose, so that the return of the defaults can be seen.
    hw.abBtr0_Sja[0] = 0x01;
    // Armed as after a change of address. The handler is then called directly, without waiting for
    // the interval.
    dlg.Timers().SetTimer(333, 100, [&dlg](unsigned id) { dlg.OnTimer(id); });
    testing_support::Messages().Clear();
    dlg.OnTimer(333);
    // The handler stops the timer itself, as the refresh is meant to happen once.
    EXPECT_FALSE(dlg.Timers().IsTimerActive(333));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63295});
    EXPECT_EQ(hw.abBtr0_Sja[0], 0x80u); // the defaults are back
    EXPECT_EQ(dlg.RateBox(0)->text(), QStringLiteral("83.333"));
    EXPECT_EQ(dlg.RateBox(1)->text(), QStringLiteral("41.600"));
    EXPECT_EQ(dlg.RateBox(7)->text(), QStringLiteral("2.000"));
}

TEST_F(CanConfigDialogTest, HelpKeyOpensTheManualAndTheDialogStaysOpen)
{
    QList<QUrl> opened;
    // The opener records the address in place of starting a viewer. Returning true reports
    // success, so the dialog has no reason to show a message.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manuals/Tavorlin.pdf");
    Table({2}, {0x22});
    CCANConfig dlg(g_CanConfigWork);
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_F1);
    EXPECT_TRUE(dlg.isVisible());
    // Called once more directly, which makes the second of the two opened addresses.
    EXPECT_FALSE(dlg.OnHelpInfo());
    // Has to be taken out before the test ends, because it refers to the local list.
    platform::SetUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("file:///manuals/Tavorlin.pdf")));
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(CanConfigDialogTest, OpeningFillsTheDatabaseBoxesAndRemembersTheOpeningState)
{
    Table({2, 2}, {0x22, 0x22});
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // A reference to the list of the singleton, which lives on after the test. It is emptied again
    // at the end for that reason.
    QStringList &files = CDbMgr::GetInstance()->m_astrDbFileNames;
    files.clear();
    for (int i = 0; i < 12; ++i)
        files << QStringLiteral("db%1.mdb").arg(i);
    // All twelve file names exist, but the second channel alone is associated, so the other boxes
    // have to stay empty.
    store->m_abChannelDbAssociated[1] = 1;
    // The opposite of what the opening has to set, so a missing assignment would show.
    g_bHexEntryMode = 0;
    TheApp().m_nChannelMask = 0x5;
    g_astrChannelNames[0] = QStringLiteral("Chassis");
    g_astrChannelNames[4] = QStringLiteral("Gateway");
    g_astrChannelNames[5] = QStringLiteral("Trailer");
    g_astrAdvancedChannelNames[5] = QStringLiteral("Earlier");
    TheApp().m_nChannelCount = 5; // the advanced dialogs' names are renewed for the device's channels only
    g_CanConfigWork.m_bCancelled = 1; // the last opening was cancelled
    CCANConfig dlg(g_CanConfigWork);
    EXPECT_TRUE(dlg.DatabaseBox(0)->text().isEmpty());
    EXPECT_EQ(dlg.DatabaseBox(1)->text(), QStringLiteral("db1.mdb"));
    EXPECT_TRUE(dlg.DatabaseBox(1)->isReadOnly());
    EXPECT_EQ(g_bHexEntryMode, 1u);
    // The mask is kept as it was at the opening, separately from the current one.
    EXPECT_EQ(g_dwChannelMaskAtOpen, 0x5u);
    EXPECT_EQ(g_astrAdvancedChannelNames[0], QStringLiteral("Chassis"));
    EXPECT_EQ(g_astrAdvancedChannelNames[4], QStringLiteral("Gateway"));
    EXPECT_EQ(g_astrAdvancedChannelNames[5], QStringLiteral("Earlier"));
    EXPECT_EQ(g_CanConfigWork.m_bCancelled, 0u);
    files.clear();
}

// The four column headings, each over its column.
TEST_F(CanConfigDialogTest, EachHeadingStandsOverItsColumn)
{
    Table({2}, {0x22});
    CCANConfig dlg(g_CanConfigWork);
    dlg.show();
    // Lets the pending layout events run. Before that the positions compared below may not be
    // final.
    QCoreApplication::processEvents();
    const struct {
        const char *text;
        QWidget *column;
    } headings[] = {{"Available Channels", dlg.NameBox(0)},
                    {"Bus Rate (Kbps)", dlg.RateBox(0)},
                    {"Attached Database", dlg.DatabaseBox(0)},
                    {"Configuration", dlg.AdvancedButton(0)}};
    for (const auto &h : headings) {
        SCOPED_TRACE(h.text);
        QLabel *found = nullptr;
        // The headings are found by their text.
        for (QLabel *label : dlg.findChildren<QLabel *>())
            if (label->text() == QLatin1String(h.text))
                found = label;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->x(), h.column->x());
        // The heading has to end above the first row of its column, with no overlap.
        EXPECT_LT(found->geometry().bottom(), h.column->y());
    }
}

// OK applies the rows and closes the dialog.
TEST_F(CanConfigDialogTest, TheOkButtonAppliesAndCloses)
{
    Table({2}, {0x22});
    Enabled({1});
    CCANConfig dlg(g_CanConfigWork);
    dlg.show();
    dlg.NameBox(0)->setText(QStringLiteral("Engine"));
    QPushButton *ok = nullptr;
    // The button is looked up by its text and clicked, so its connection to the dialog is tested
    // as well and not just accept().
    for (QPushButton *b : dlg.findChildren<QPushButton *>())
        if (b->text() == QLatin1String("OK"))
            ok = b;
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The name went from the box to the global name, which other parts of the program read.
    EXPECT_EQ(g_astrChannelNames[0], QStringLiteral("Engine"));
}

// With the status view open, OK rebuilds its channel list from the channels now in use under their new names.
TEST_F(CanConfigDialogTest, OkRefillsTheOpenStatusViewsChannelList)
{
    Table({2, 2, 2}, {0x22, 0x22, 0x22});
    Enabled({1, 2});
    // Two channels are in use before the dialog opens, so the list of the view starts with two
    // entries and has to grow to three.
    TheApp().m_nChannelMask = 0b011;
    auto status = std::make_unique<CStatusView>();
    ASSERT_EQ(status->ChannelBox()->count(), 2);
    CCANConfig dlg(g_CanConfigWork);
    dlg.NameBox(1)->setText(QStringLiteral("Brake"));
    // The tick comes before the name, in the order a user would work, because the name box of an
    // unticked row is disabled.
    dlg.TickBox(2)->click();
    dlg.NameBox(2)->setText(QStringLiteral("Wiper"));
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    QStringList shown;
    for (int k = 0; k < status->ChannelBox()->count(); ++k)
        shown << status->ChannelBox()->itemText(k);
    // The first row was not touched and keeps its default name. The entries follow the order of
    // the rows.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("CH#A"), QStringLiteral("Brake"), QStringLiteral("Wiper")}));
}

// The names the opening writes into the boxes (a default for an empty name) are no change of the user's.
TEST_F(CanConfigDialogTest, TheOpeningsOwnNamesMarkNothingChanged)
{
    Table({2, 2}, {0x22, 0x22});
    // An empty name makes the opening write a default into the box, which is a change of text like
    // one the user makes.
    g_astrChannelNames[1].clear();
    TheApp().m_wChangeMask = 0;
    CCANConfig dlg(g_CanConfigWork);
    EXPECT_EQ(g_astrChannelNames[1], QStringLiteral("CH#B"));
    // If this bit were set, opening and closing the dialog would already count as a changed
    // configuration.
    EXPECT_EQ(TheApp().m_wChangeMask & 0x10, 0);
}

// After the dialog emptied a refused name, or cut a bad character, what is typed next is checked as before.
TEST_F(CanConfigDialogTest, TheKeystrokeCheckGoesOnAfterTheDialogsOwnEdits)
{
    Table({2, 2, 2}, {0x22, 0x22, 0x22});
    Enabled({1, 2, 3});
    CCANConfig dlg(g_CanConfigWork);
    dlg.show();
    dlg.NameBox(1)->setText(QStringLiteral("Front"));
    // Refused because it matches the default name of the second row, although that row is now
    // called Front.
    dlg.NameBox(2)->setText(QStringLiteral(" ch#b ")); // another row's default name
    testing_support::Messages().Clear();
    EXPECT_EQ(dlg.ValidateChannelNames(), 0u);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63216});
    EXPECT_TRUE(dlg.NameBox(2)->text().isEmpty());
    testing_support::Messages().Clear();
    // The A is accepted and the asterisk cut, so the check is running again after the dialog
    // emptied the box itself.
    QTest::keyClicks(dlg.NameBox(2), QStringLiteral("A*"));
    EXPECT_EQ(dlg.NameBox(2)->text(), QStringLiteral("A"));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63853});
    testing_support::Messages().Clear();
    // The second round follows the dialog's own cut. The $ is removed and the B still arrives
    // behind the A, with one message for both keys.
    QTest::keyClicks(dlg.NameBox(2), QStringLiteral("$B"));
    EXPECT_EQ(dlg.NameBox(2)->text(), QStringLiteral("AB"));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63853});
}

// The data exchange from the controls takes what the name boxes hold.
TEST_F(CanConfigDialogTest, TheExchangeFromTheControlsReadsTheNameBoxes)
{
    Table({2}, {0x22});
    CCANConfig dlg(g_CanConfigWork);
    // With the signals blocked the change handler does not see the new text, so the member keeps
    // the old name. What arrives there afterwards can only come from the exchange.
    dlg.NameBox(3)->blockSignals(true);
    dlg.NameBox(3)->setText(QStringLiteral("Gear"));
    dlg.NameBox(3)->blockSignals(false);
    EXPECT_NE(dlg.ChannelNameMember(3), QStringLiteral("Gear"));
    dlg.UpdateData(true);
    EXPECT_EQ(dlg.ChannelNameMember(3), QStringLiteral("Gear"));
}

// A row outside the twelve is no row: nothing is read, changed or opened.
TEST_F(CanConfigDialogTest, ARowOutsideTheTwelveIsIgnored)
{
    Table({2}, {0x22});
    CCANConfig dlg(g_CanConfigWork);
    // The rows count from 0 to 11 here, so these are the nearest values outside on both sides.
    for (int row : {-1, 12}) {
        SCOPED_TRACE(row);
        TheApp().m_wChangeMask = 0;
        dlg.OnChangeChannelName(row);
        dlg.OnChannelCheck(row);
        EXPECT_EQ(TheApp().m_wChangeMask, 0);
    }
    // An index one past the end could reach a neighbouring control. The first row and the TCP/IP
    // button are looked at to show that they were left alone.
    dlg.DisableChannelRow(12);
    EXPECT_TRUE(dlg.TickBox(0)->isEnabled());
    EXPECT_TRUE(dlg.TcpIpButton()->isEnabled());
    EXPECT_FALSE(dlg.RateBox(0)->isEnabled()); // as the opening left it
}

// A failure of the new address that was not shown yet is told by the timer's connection.
TEST_F(CanConfigDialogTest, TheTimerRunTellsAFailureNotShownYet)
{
    const uint16_t closedPort = ClosedLoopbackPort();
    ASSERT_NE(closedPort, 0u);
    kor::SetDeviceServicePortForTest(closedPort);
    Table({2}, {0x22});
    COzmGlobalsMgr::GetInstance()->m_DeviceAddress = DeviceAddress{127, 0, 0, 1, 7000};
    CCANConfig dlg(g_CanConfigWork);
    // Reports a failure without showing it, the state in which a quiet connection leaves things.
    connection_report::Unreachable(QStringLiteral("127.0.0.1"), closedPort, QStringLiteral("refused"));
    // The two conditions the case depends on. If the failure counted as shown, the timer run would
    // have good reason to stay silent.
    ASSERT_TRUE(connection_report::Failed());
    ASSERT_FALSE(connection_report::Shown());
    g_bQuietConnect = 0;
    testing_support::Messages().Clear();
    // The handler tries the connection again, which fails on the closed port, and this time the
    // message has to appear once.
    dlg.OnTimer(CCANConfig::kTimerHwConfigRefresh);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63295});
    EXPECT_EQ(g_bQuietConnect, 0u);
}
