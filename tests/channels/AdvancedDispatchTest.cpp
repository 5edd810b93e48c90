// The Advanced Configuration buttons of the configuration dialog: which card opens the advanced CAN dialog, the
// channel name and slot handed to it, the stored settings given to it and taken back per card family, Cancel,
// the name check, cards without a dialog, and the status view's error level after OK.
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/AdvancedCanState.h"
#include "channels/ChannelConfigApply.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/AdCanConfig.h"
#include "channels/ui/CanConfig.h"
#include "channels/ui/HexRegisterEdit.h"
#include "channels/ui/NonCanAdvancedPaths.h"
#include "device/KorProtocol.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "monitor/ui/StatusView.h"
#include "monitoring/HardwareConfiguration.h"

#include "RecordingDevice.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Returned by reference, so what a test assigns through it lands in the same global settings that
// the dialogs read and write.
ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

// Runs the advanced dialogs against a recording device instead of hardware. The modal runner takes
// the place of the dialog's blocking loop: it counts each run in m_runs and hands the dialog to
// m_run, or cancels it when a test has set no m_run.
class AdvancedDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pVXDevice = &m_dev;
        // Device positions count from 1, matching the channel map that Cards fills with n + 1.
        m_dev.messageChannel = [](uint32_t position) { return position >= 1 && position <= 12; };
        // The names are global and some tests overwrite them, so each test starts again from the
        // defaults.
        for (int i = 0; i < 12; ++i)
            g_astrChannelNames[i] = DefaultChannelName(i);
        CADCANCONFIG::SetModalRunner([this](CADCANCONFIG &dlg) {
            ++m_runs;
            if (m_run)
                m_run(dlg);
            else
                dlg.OnCancel();
        });
    }
    void TearDown() override
    {
        // The runner captures this fixture and the device pointer refers to one of its members, so
        // both global references must be dropped before the fixture is destroyed.
        CADCANCONFIG::SetModalRunner(nullptr);
        g_pVXDevice = nullptr;
    }

    // The device's channel table: one CAN channel (bus type 2) per card, all present and enabled.
    static void Cards(std::initializer_list<uint8_t> cards)
    {
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        int n = 0;
        for (uint8_t c : cards) {
            // The high digit of the card code chooses the bus type: 0xB1 would give 11, while 0x21
            // gives 2.
            store->m_aChannelTable[n].abRaw[KorChannelDescriptor::kBusTypeOffset] = (c >> 4) == 0xB ? 11 : 2;
            Hw().abCardType[n] = c;
            // The bit is added to the mask and nothing is cleared, so a shorter card list later in
            // the same test keeps the bits of a longer one before it.
            Hw().nChannelPresentMask |= 1u << n;
            Hw().abChannelMap[n] = uint8_t(n + 1);
            g_CanConfigWork.m_ChannelWork[n].bEnabled = 1;
            ++n;
        }
        // The header byte carries the number of cards just entered, so it has to be written after
        // the loop.
        store->m_ConfigHeader[48] = uint8_t(n);
        store->m_LoginState.bConfigured = 1;
        store->m_LoginState.bChannelTableValid = 1;
    }

    testing_support::RecordingDevice m_dev;
    int m_runs = 0;
    std::function<void(CADCANCONFIG &)> m_run;
};

// Shows the dialog, types the registers and the error level, then OK.
void TypeAndOk(CADCANCONFIG &dlg, const char *btr0, const char *btr1, const char *level)
{
    // Each field is selected first so that the typed text replaces the old content instead of
    // being added to it. The register texts must suit the number base that the dialog has at that
    // moment: 0x80 is "80" in hexadecimal but "128" in decimal.
    dlg.show();
    dlg.Btr0Edit()->selectAll();
    QTest::keyClicks(dlg.Btr0Edit(), QString::fromLatin1(btr0));
    dlg.Btr1Edit()->selectAll();
    QTest::keyClicks(dlg.Btr1Edit(), QString::fromLatin1(btr1));
    dlg.ErrorLevelEdit()->selectAll();
    QTest::keyClicks(dlg.ErrorLevelEdit(), QString::fromLatin1(level));
    dlg.OnOK();
}

} // namespace

TEST_F(AdvancedDispatchTest, TheChannelsNameAndSlotGoToTheDialog)
{
    struct Case {
        uint32_t channel; // index
        const char *nameBox;
        const char *shownName;
        uint32_t slot;
    };
    // The slots follow the channel mapping in which indexes 0 and 2 change places, so channel 0
    // expects slot 2 and channel 2 expects slot 0. An empty name box calls for the numbered
    // default name.
    const Case cases[] = {
        {0, "", "CAN CH#1", 2},
        {2, "Engine", "Engine", 0},
        {3, "", "CAN CH#4", 3},
        {11, "Body", "Body", 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.channel);
        g_CanConfigWork = CanConfigWork();
        Cards({0x21, 0x22, 0x2D, 0x25, 0x28, 0x26, 0x27, 0x23, 0x2F, 0x22, 0x22, 0x21});
        // Every channel gets its own register value, 0x40 for the first up to 0x4B for the last,
        // so a dialog filled from the wrong working set is noticed.
        for (uint32_t i = 0; i < 12; ++i)
            g_CanConfigWork.m_ChannelWork[i].nBtr0 = 0x40 + i;
        CCANConfig config(g_CanConfigWork);
        config.NameBox(int(c.channel))->setText(QString::fromLatin1(c.nameBox));
        // No channel has slot 99, so the value cannot be mistaken for a result of the dialog path.
        uint32_t slot = 99, number = 0, btr0 = 0;
        QString name;
        m_run = [&](CADCANCONFIG &dlg) {
            slot = g_nAdvancedCanSlot;
            name = g_astrAdvancedChannelNames[c.channel];
            number = dlg.m_nChannel;
            btr0 = dlg.m_nBtr0;
            dlg.OnCancel();
        };
        // The counter belongs to the fixture and would otherwise add up over the cases.
        m_runs = 0;
        config.AdvancedButton(int(c.channel))->click();
        ASSERT_EQ(m_runs, 1);
        EXPECT_EQ(slot, c.slot);
        EXPECT_EQ(name, QLatin1String(c.shownName));
        // The dialog is given the channel number counted from 1, whereas g_nAdvancedChannel keeps
        // the index counted from 0.
        EXPECT_EQ(number, c.channel + 1);
        EXPECT_EQ(btr0, 0x40 + c.channel); // the channel's own working set
        EXPECT_EQ(g_nAdvancedChannel, c.channel);
        // What the path wrote before the dialog stays after Cancel.
        EXPECT_EQ(g_nAdvancedCanSlot, c.slot);
        EXPECT_EQ(g_astrAdvancedChannelNames[c.channel], QLatin1String(c.shownName));
    }
}

TEST_F(AdvancedDispatchTest, CardFlagsAreGivenBeforeTheDialogRuns)
{
    struct Case {
        uint8_t card;
        uint8_t singleWire, fixed, typed;
        uint32_t can82527, selectable;
    };
    // 82527 cards keep the termination flag as it was (set to 7 here); channel 1 is one of channels 1 to 3, whose
    // fixed-transceiver flag is the single-wire flag as on the other channels.
    const Case cases[] = {
        {0x21, 0, 0, 0, 1, 7}, {0x23, 1, 1, 0, 1, 7}, {0x22, 0, 0, 0, 0, 1},
        {0x2D, 1, 0, 0, 0, 1}, {0x2F, 0, 1, 0, 0, 0}, {0x25, 0, 0, 1, 0, 1},
        {0x28, 0, 0, 1, 0, 1}, {0x26, 1, 0, 1, 0, 1}, {0x27, 0, 1, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.card));
        g_CanConfigWork = CanConfigWork();
        Cards({c.card});
        // Neither 7 nor 5 is a value that the card flags take. The 82527 cards must leave the 7
        // standing, and each card must replace the 5 with 0 or 1.
        Hw().bCanAdvancedOption = 7;
        TheApp().m_bCan82527Card = 5;
        CCANConfig config(g_CanConfigWork);
        Case got{};
        m_run = [&](CADCANCONFIG &dlg) {
            // The values are copied inside the runner because the point is what the dialog finds
            // at its start, before any input and before its result is handled.
            got = {c.card,
                   dlg.m_bSingleWire,
                   dlg.m_bFixedTransceiver,
                   dlg.m_bBitRateEntry,
                   TheApp().m_bCan82527Card,
                   Hw().bCanAdvancedOption};
            dlg.OnCancel();
        };
        config.OpenAdvancedConfiguration(0);
        EXPECT_EQ(got.singleWire, c.singleWire);
        EXPECT_EQ(got.fixed, c.fixed);
        EXPECT_EQ(got.typed, c.typed);
        EXPECT_EQ(got.can82527, c.can82527);
        EXPECT_EQ(got.selectable, c.selectable);
    }
}

TEST_F(AdvancedDispatchTest, SettingsGoInAndComeBackByFamily)
{
    struct Case {
        const char *what;
        uint8_t card;
        bool family82527;
        bool termination; // the termination is given and taken back
        uint8_t hexBefore, hexAfter; // the stored number base, and the one the registers are typed in
    };
    // One card stands for each way of exchanging settings: the 82527 fields, the SJA1000 fields
    // with termination, and the SJA1000 fields without it for the fixed transceiver. The number
    // base is kept in the first case and switched in opposite directions in the other two.
    const Case cases[] = {
        {"VX-CAN-82527", 0x21, true, false, 1, 1},
        {"VX-CAN-SJA1000", 0x22, false, true, 0, 1},
        {"VX-CAN-SJA1000FT", 0x2F, false, false, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g_CanConfigWork = CanConfigWork();
        Cards({0x22, c.card});
        const uint32_t i = 1;
        ChannelWorkSet &w = g_CanConfigWork.m_ChannelWork[i];
        w.nBtr0 = 0x03;
        w.nBtr1 = 0x1C;
        // The values 20 to 24 differ from each other, so two timing fields that changed places on
        // the way into the dialog would show.
        for (uint32_t k = 0; k < 5; ++k)
            w.anAdvBitTiming[k] = 20 + k;
        ChannelHwConfig &hw = Hw();
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        hw.abBtrHexBase[i] = c.hexBefore;
        store->m_abJ1939Channel[i] = 1;
        hw.abCanOpCtrlReg[i] = 0x11;
        // External for the dialog's own family, Internal for the other, so a family swap shows.
        hw.abCanIntTrsci[i] = c.family82527 ? 1 : 0;
        // The two families hold different levels and output registers, 2 and 0x11 against 3 and
        // 0x22, so reading from or writing to the wrong family is visible.
        hw.abCanErrRepLev[i] = 2;
        hw.abSjaOpCtrlReg[i] = 0x22;
        hw.abSjaIntTrsci[i] = c.family82527 ? 0 : 1;
        hw.abSjaErrRepLev[i] = 3;
        hw.abSjaTrm[i] = 1;
        hw.abSjaMode[i] = 2;
        CCANConfig config(g_CanConfigWork);
        hw.adBitRate[i] = 125.0; // the opening showed the rate of the stored pair
        CADCANCONFIG *seen = nullptr;
        uint32_t in[16] = {};
        m_run = [&](CADCANCONFIG &dlg) {
            seen = &dlg;
            const uint32_t values[16] = {dlg.m_nBtr0,
                                         dlg.m_nBtr1,
                                         dlg.m_nTseg1,
                                         dlg.m_nTseg2,
                                         dlg.m_nBrp,
                                         dlg.m_nSjw,
                                         dlg.m_nSampling,
                                         uint32_t(dlg.m_dBitRate),
                                         uint32_t(dlg.m_dBitRateShown),
                                         dlg.m_bHexEntry,
                                         dlg.m_bJ1939,
                                         dlg.m_nOutputControl,
                                         dlg.m_nTransceiver,
                                         dlg.m_nErrorReportingLevel,
                                         dlg.m_nTermination,
                                         dlg.m_nMode};
            std::copy(values, values + 16, in);
            dlg.show();
            // External transceiver kept; new registers, level 5, Listen Only, J1939 off, termination Internal→0.
            dlg.CanExtRadio()->click();
            dlg.ModeRadio(1)->click();
            dlg.m_nTermination = 0;
            // The output register is typed before the number base is switched. The SJA1000 case
            // opens with base flag 0 and still has to end with 0x5E.
            dlg.OutputControlEdit()->selectAll();
            QTest::keyClicks(dlg.OutputControlEdit(), QStringLiteral("5E"));
            if (c.hexAfter != c.hexBefore)
                (c.hexAfter != 0 ? dlg.HexRadio() : dlg.DecRadio())->click();
            // Both branches enter the same register pair, since 128 is 0x80 and 43 is 0x2B. The
            // expectations after OK can therefore be shared by all cases.
            if (c.hexAfter != 0)
                TypeAndOk(dlg, "80", "2B", "5");
            else
                TypeAndOk(dlg, "128", "43", "5");
        };
        config.OpenAdvancedConfiguration(i);
        // If the runner had not been called, the array would still hold zeros and the comparisons
        // below would only report misleading differences.
        ASSERT_NE(seen, nullptr);
        // The order follows the list copied in the runner. Termination reaches the dialog only for
        // the SJA1000 card, and the 82527 card gets mode 0 although a mode of 2 is stored for the
        // channel.
        const uint32_t expectIn[16] = {0x03,
                                       0x1C,
                                       20,
                                       21,
                                       22,
                                       23,
                                       24,
                                       125,
                                       125,
                                       c.hexBefore,
                                       1,
                                       c.family82527 ? 0x11u : 0x22u,
                                       1,
                                       c.family82527 ? 2u : 3u,
                                       c.termination ? 1u : 0u,
                                       c.family82527 ? 0u : 2u};
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(in[k], expectIn[k]) << "in " << k;

        EXPECT_EQ(w.nBtr0, 0x80u);
        EXPECT_EQ(w.nBtr1, 0x2Bu);
        // From 0x2B come 11 in the low four bits and 2 in the next three; from 0x80 come prescaler
        // field 0 and jump width 2 in the top two bits. The last field is not part of the pair and
        // stays 24.
        const uint32_t timing[5] = {11, 2, 0, 2, 24}; // fields of the typed pair; sampling as handed in
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(w.anAdvBitTiming[k], timing[k]) << "timing " << k;
        // The pair gives 1 + 12 + 3 = 16 quanta with prescaler 1, and 8000 / 16 = 500. The rate
        // has to reach both the hardware settings and the working set.
        EXPECT_DOUBLE_EQ(hw.adBitRate[i], 500.0);
        EXPECT_DOUBLE_EQ(w.dCurrentBitRate, 500.0);
        EXPECT_EQ(hw.abBtrHexBase[i], c.hexAfter);
        EXPECT_EQ(store->m_abJ1939Channel[i], 0u);
        EXPECT_EQ(g_bHardwareConfigured, 1u);
        if (c.family82527) {
            EXPECT_EQ(hw.abCanOpCtrlReg[i], 0x5E);
            EXPECT_EQ(hw.abCanErrRepLev[i], 5);
            EXPECT_EQ(hw.abCanIntTrsci[i], 1u);
            EXPECT_EQ(hw.abSjaOpCtrlReg[i], 0x22); // the other family's settings stay
            EXPECT_EQ(hw.abSjaErrRepLev[i], 3);
            EXPECT_EQ(hw.abSjaMode[i], 2); // mode and termination are dropped
            EXPECT_EQ(hw.abSjaTrm[i], 1u);
            EXPECT_EQ(hw.abSjaIntTrsci[i], 0u);
        } else {
            // The fixed transceiver's output-control edit is closed and keeps the stored register.
            EXPECT_EQ(hw.abSjaOpCtrlReg[i], c.termination ? 0x5E : 0x22);
            EXPECT_EQ(hw.abSjaErrRepLev[i], 5);
            EXPECT_EQ(hw.abSjaMode[i], 1);
            // The fixed transceiver card neither gives nor takes back the termination, so its
            // stored 1 survives even though the runner set the dialog's field to 0.
            EXPECT_EQ(hw.abSjaTrm[i], c.termination ? 0u : 1u);
            EXPECT_EQ(hw.abCanOpCtrlReg[i], 0x11);
            EXPECT_EQ(hw.abCanErrRepLev[i], 2);
            EXPECT_EQ(hw.abSjaIntTrsci[i], 1u);
            EXPECT_EQ(hw.abCanIntTrsci[i], 0u);
        }
    }
}

TEST_F(AdvancedDispatchTest, CancelChangesNoSettingAndNoControl)
{
    g_CanConfigWork = CanConfigWork();
    Cards({0x22, 0x22});
    ChannelWorkSet &w = g_CanConfigWork.m_ChannelWork[1];
    w.nBtr0 = 0x03;
    w.nBtr1 = 0x1C;
    Hw().abSjaErrRepLev[1] = 3;
    Hw().abSjaOpCtrlReg[1] = 0x22;
    Hw().abBtrHexBase[1] = 1;
    CCANConfig config(g_CanConfigWork);
    // Set after the configuration dialog is built, because building it shows the rate of the
    // stored pair and would hide where the value came from.
    Hw().adBitRate[1] = 125.0;
    config.NameBox(1)->setText(QStringLiteral("Engine"));
    const QString rateText = config.RateBox(1)->text();
    // Starts at 1 so that the 0 expected after Cancel is a real change. An accepted dialog leaves
    // this flag at 1 instead.
    g_bHardwareConfigured = 1;
    TheApp().m_wChangeMask = 0;
    CADCANCONFIG *seen = nullptr;
    m_run = [&](CADCANCONFIG &dlg) {
        seen = &dlg;
        dlg.show();
        dlg.Btr0Edit()->selectAll();
        QTest::keyClicks(dlg.Btr0Edit(), QStringLiteral("80"));
        dlg.ErrorLevelEdit()->selectAll();
        QTest::keyClicks(dlg.ErrorLevelEdit(), QStringLiteral("6"));
        // Typing alone already raises bit 0x10 of the change mask, before any OK. Cancel has to
        // take it back, which is checked after the dialog has closed.
        EXPECT_NE(TheApp().m_wChangeMask & 0x10, 0);
        // The key goes through the dialog's own key handling rather than a direct call of
        // OnCancel, so this also covers Escape as a way to cancel.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_EQ(dlg.m_bCancelled, 1u);
    };
    config.OpenAdvancedConfiguration(1);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(g_bHardwareConfigured, 0u);
    EXPECT_EQ(TheApp().m_wChangeMask & 0x10, 0);
    EXPECT_EQ(w.nBtr0, 0x03u);
    EXPECT_EQ(w.nBtr1, 0x1Cu);
    // The working set was created anew and its current rate is written on OK, so it must still be
    // 0 here.
    EXPECT_DOUBLE_EQ(w.dCurrentBitRate, 0.0);
    EXPECT_DOUBLE_EQ(Hw().adBitRate[1], 125.0);
    EXPECT_EQ(Hw().abSjaErrRepLev[1], 3);
    EXPECT_EQ(Hw().abSjaOpCtrlReg[1], 0x22);
    EXPECT_EQ(config.NameBox(1)->text(), QStringLiteral("Engine"));
    EXPECT_EQ(config.RateBox(1)->text(), rateText);
    EXPECT_TRUE(config.TickBox(1)->isChecked());
}

TEST_F(AdvancedDispatchTest, ARefusedNameOpensNothing)
{
    g_CanConfigWork = CanConfigWork();
    Cards({0x21, 0x22});
    CCANConfig config(g_CanConfigWork);
    config.NameBox(0)->setText(QStringLiteral("Motor"));
    // The two names differ only in case and a trailing blank, and the check still treats them as
    // equal.
    config.NameBox(1)->setText(QStringLiteral("motor "));
    TheApp().m_bCan82527Card = 0;
    testing_support::Messages().Clear();
    config.AdvancedButton(0)->click();
    EXPECT_EQ(m_runs, 0);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63215});
    EXPECT_EQ(TheApp().m_bCan82527Card, 1u);                        // the card flags were given before the check
    EXPECT_EQ(config.NameBox(1)->text(), QStringLiteral("motor ")); // no data exchange back
}

TEST_F(AdvancedDispatchTest, CardsWithoutTheCanDialogOpenNothingHereAndExchangeNoData)
{
    // Card 0 and an unlisted code open nothing; a J1850 card goes to its own dialogs, which check no names.
    int nonCanRuns = 0;
    // The runner rejects the dialog at once so that the test does not wait for input. It holds a
    // reference to a local counter and must be removed before the test ends.
    SetNonCanDialogRunner([&](QDialog &d) {
        ++nonCanRuns;
        d.reject();
        return d.result();
    });
    // Of these codes only 0x31 has a dispatch row, so the runner for the other dialogs is expected
    // to be called once over the whole loop.
    for (uint8_t card : {0x00, 0x24, 0x70, 0x31}) {
        SCOPED_TRACE(int(card));
        g_CanConfigWork = CanConfigWork();
        Cards({0x22, 0x22});
        Hw().abCardType[1] = card;
        CCANConfig config(g_CanConfigWork);
        config.NameBox(0)->setText(QStringLiteral("Dup"));
        config.NameBox(1)->setText(QStringLiteral(" Dup"));
        // The 7 and 5 must survive: the card flags are given only on the CAN rows, and there they
        // would replace the 5 at least.
        Hw().bCanAdvancedOption = 7;
        TheApp().m_bCan82527Card = 5;
        testing_support::Messages().Clear();
        config.OpenAdvancedConfiguration(1);
        EXPECT_EQ(m_runs, 0);
        EXPECT_EQ(testing_support::Messages().Count(), 0);
        EXPECT_EQ(config.NameBox(1)->text(), QStringLiteral(" Dup"));
        EXPECT_EQ(Hw().bCanAdvancedOption, 7u);
        EXPECT_EQ(TheApp().m_bCan82527Card, 5u);
        // The CAN path would have stored slot 1 for this channel, so a remaining 0 shows that it
        // was not entered.
        EXPECT_EQ(g_nAdvancedCanSlot, 0u);
    }
    SetNonCanDialogRunner(nullptr);
    EXPECT_EQ(nonCanRuns, 1); // the J1850 card's own dialog
    // The same names on a CAN row: checked (and refused), so the rows above were not checked.
    g_CanConfigWork = CanConfigWork();
    Cards({0x22, 0x22});
    CCANConfig config(g_CanConfigWork);
    config.NameBox(0)->setText(QStringLiteral("Dup"));
    config.NameBox(1)->setText(QStringLiteral(" Dup"));
    config.OpenAdvancedConfiguration(1);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63215});
}

TEST_F(AdvancedDispatchTest, StatusViewShowsTheLevelOfItsSelectedChannelAfterOk)
{
    struct Case {
        const char *what;
        uint32_t configuredMask; // channels listed in the status view
        int selectedEntry;       // -1: none
        uint32_t edited;         // channel index edited
        const char *expected;    // nullptr: the box keeps its text
    };
    // The selected entry is a position in the list, not a channel index. With mask 0x5 the list
    // holds indexes 0 and 2, so entry 1 is index 2 with level 3; taken as an index it would show
    // level 2. When another channel is edited, the box is still rewritten with the level of the
    // selected one.
    const Case cases[] = {
        {"every channel, edited one selected", 0x7, 1, 1, "05 "},
        {"edited channel 82527, selected", 0x7, 0, 0, "05 "},
        {"only channels 1 and 3 listed, channel 3 selected", 0x5, 1, 0, "03 "},
        {"another channel selected", 0x7, 2, 1, "03 "},
        {"no channel listed", 0x0, -1, 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g_CanConfigWork = CanConfigWork();
        Cards({0x21, 0x22, 0x2F});
        g_astrChannelNames[0] = QStringLiteral("Motor");
        g_astrChannelNames[1] = QStringLiteral("Body");
        g_astrChannelNames[2] = QStringLiteral("Gateway");
        Hw().abCanErrRepLev[0] = 1;
        Hw().abSjaErrRepLev[1] = 2; // the level a list position read as an index would show
        Hw().abSjaErrRepLev[2] = 3;
        // The mask must be set before the combo box is filled, because it decides which channels
        // are listed.
        TheApp().m_nChannelMask = c.configuredMask;
        auto status = std::make_unique<CStatusView>();
        status->FillChannelCombo();
        status->ChannelBox()->setCurrentIndex(c.selectedEntry);
        // Written after the selection, so the box starts from a known text and a refresh after OK
        // can be recognised. With no channel listed this text has to remain.
        status->ErrorLevelEdit()->setText(QStringLiteral("kept"));
        CCANConfig config(g_CanConfigWork);
        m_run = [](CADCANCONFIG &dlg) { TypeAndOk(dlg, "00", "1C", "5"); };
        config.OpenAdvancedConfiguration(c.edited);
        EXPECT_EQ(status->ErrorLevelEdit()->text(), c.expected ? QLatin1String(c.expected) : QLatin1String("kept"));
    }
}

TEST_F(AdvancedDispatchTest, OkWithTheStatusViewClosedStoresTheSettings)
{
    g_CanConfigWork = CanConfigWork();
    Cards({0x22});
    // Confirms the precondition: no status view is registered, so the handling after OK has to
    // work without one to refresh.
    ASSERT_EQ(CViewMgr::GetInstance()->m_pStatusView, nullptr);
    CCANConfig config(g_CanConfigWork);
    // The text "1C" needs hexadecimal entry. With prescaler 1 and 16 quanta the pair 00/1C gives
    // the 500.000 expected in the rate box.
    m_run = [](CADCANCONFIG &dlg) { TypeAndOk(dlg, "00", "1C", "4"); };
    config.AdvancedButton(0)->click();
    EXPECT_EQ(Hw().abSjaErrRepLev[0], 4);
    EXPECT_EQ(config.RateBox(0)->text(), QStringLiteral("500.000")); // the button's handler shows the new rate
}

TEST_F(AdvancedDispatchTest, AcceptedRegistersReachTheCardThroughTheHardwareConfigurationCommand)
{
    // Configuration > Hardware Configuration, Advanced on the SJA1000 row, 03/1C typed, OK in both dialogs: the
    // card's register pair, its rate field and the advanced bit timing of the channel hold the new values.
    Cards({0x22});
    ChannelHwConfig &hw = Hw();
    // The card starts with a pair for 500, so every value checked at the end has to change to
    // match 03/1C and its rate of 125.
    hw.abBtr0_Sja[0] = 0x80;
    hw.abBtr1_Sja[0] = 0x2B;
    hw.adBitRateNewDw[0] = 500.0;
    TheApp().m_anChannelConfig[0] = 1;
    m_run = [](CADCANCONFIG &dlg) { TypeAndOk(dlg, "03", "1C", "2"); };
    bool accepted = false;
    // This runner takes the place of the outer dialog that the command opens, and works on the
    // working set passed in by the command. The inner dialog is still driven by m_run when the
    // button is clicked.
    SetCanConfigRunner([&](CanConfigWork &work) {
        CCANConfig config(work);
        config.AdvancedButton(0)->click();
        EXPECT_EQ(config.RateBox(0)->text(), QStringLiteral("125.000"));
        // Accepting the outer dialog is a separate step from OK in the advanced one. The card's
        // registers are checked only after the whole command has returned.
        config.accept();
        accepted = work.m_bCancelled == 0;
    });
    OnHardwareConfiguration();
    SetCanConfigRunner(nullptr);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(m_runs, 1);
    EXPECT_EQ(hw.abBtr0_Sja[0], 0x03u);
    EXPECT_EQ(hw.abBtr1_Sja[0], 0x1Cu);
    EXPECT_DOUBLE_EQ(hw.adBitRateNewDw[0], 125.0);
    EXPECT_DOUBLE_EQ(hw.adBitRate[0], 125.0);
    EXPECT_EQ(hw.abSjaErrRepLev[0], 2);
    // The index is the slot that channel 0 has in the advanced slot table. The starting pair 80/2B
    // would give 11, 2 and 0 in these fields, so stale values cannot pass.
    const BitTimingFields &f = TheApp().m_aBitTimingFields[2]; // channel index 0 stands in the third record
    EXPECT_EQ(f.SEG1, 12u);                                    // TSEG1 of 1C
    EXPECT_EQ(f.SEG2, 1u);                                     // TSEG2
    EXPECT_EQ(f.BRP, 3u);                                      // BRP of 03
}
