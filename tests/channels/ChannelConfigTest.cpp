// OK of the hardware and protocol configuration: names, masks, IO flags, LIN clearing; the dialog's OK and
// Cancel; the silent apply; the bit-timing warning.
#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigApply.h"
#include "channels/ui/CanConfig.h"
#include "channels/ui/WarnUserBTR.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/HardwareConfiguration.h"
#include "platform/DesktopServices.h"
#include "app/MonitoringFlags.h"

#include "RecordingDevice.h"
#include "TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Gives each test its own settings file in a temporary folder and default channel names, so
// neither stored settings nor earlier names can affect the result.
class ChannelConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // settings path in a folder that was not created.
        ASSERT_TRUE(m_dir.isValid());
        SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
        for (int i = 0; i < 12; ++i)
            g_astrChannelNames[i] = DefaultChannelName(i);
        TheApp().m_nDeviceKind = 3;
    }
    // Runs before the fixture's members are destroyed, so the settings path is dropped while the
    // temporary folder still exists.
    void TearDown() override { SetAppIniFilePath(QString()); }

    // Channels present with their cards (index = logical channel - 1).
    static void Cards(std::initializer_list<uint8_t> cards)
    {
        ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
        hw.nChannelPresentMask = 0;
        int i = 0;
        for (uint8_t c : cards) {
            hw.abCardType[i] = c;
            if (c != 0)
                hw.nChannelPresentMask |= 1u << i;
            ++i;
        }
    }
    // Takes channel numbers from 1, as the rows are labelled, and stores them from 0: Ticks({2})
    // sets abTicked[1].
    static ChannelConfigInput Ticks(std::initializer_list<int> channels)
    {
        ChannelConfigInput in;
        for (int c : channels)
            in.abTicked[c - 1] = 1;
        return in;
    }

    QTemporaryDir m_dir;
    CanConfigWork m_work;
};

} // namespace

TEST_F(ChannelConfigTest, NameRulesTable)
{
    // Rows are given from 1, but badRow is the index from 0 that the check reports. It is -1 when
    // the names pass and also for a duplicate, which names no single row.
    struct Case {
        std::vector<std::pair<int, const char *>> names; // row (1-based), text
        unsigned message;
        int badRow;
    };
    // A default name is allowed in its own row and refused in another: "ch#b" passes in row 2,
    // while " ch#b " in row 3 gives 63216 with index 2. Two rows with "CH#C" are reported as a
    // duplicate although neither row owns that name. Blank text is accepted.
    const Case cases[] = {
        {{{2, "Body"}, {7, "BODY"}}, 63215, -1}, {{{3, " ch#b "}}, 63216, 2},  {{{1, "CH#A"}, {2, "ch#b"}}, 0, -1},
        {{{12, "All Active"}}, 63216, 11},       {{{5, "ALL ACTIVE"}}, 0, -1}, {{}, 0, -1},
        {{{1, "CH#C"}, {2, "CH#C"}}, 63215, -1}, {{{4, "   "}}, 0, -1},
        {{{1, "Door"}, {12, "DOOR"}}, 63215, -1},  {{{11, "Rear"}, {12, " rear"}}, 63215, -1},
        {{{12, "CH#A"}}, 63216, 11},               {{{11, "Rear"}, {12, "Rear2"}}, 0, -1},
    };
    for (const Case &c : cases) {
        QString names[12];
        for (const auto &[row, text] : c.names)
            names[row - 1] = QString::fromLatin1(text);
        // Starts at a value no row expects, so the check must write its result even when there is
        // nothing to report.
        int bad = -2;
        EXPECT_EQ(CheckChannelNames(names, &bad), c.message) << c.names.size();
        EXPECT_EQ(bad, c.badRow);
    }
}

TEST_F(ChannelConfigTest, OkTakesTheTickedPresentChannelsIntoUse)
{
    // Channels 1 to 5 are CAN, CAN, HBCC, absent and LIN, so one OK covers each kind of row.
    Cards({0x21, 0x21, 0x31, 0, 0xB2});
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_abJ1939Channel[1] = 1;
    store->m_ChannelHwConfig.adHbccBusRate[2] = 41.6;
    m_work.m_ChannelWork[3].bEnabled = 1; // an absent channel keeps its flag but is not in use
    // Channel 1 is present but unticked and channel 4 is ticked but absent. Neither may come into
    // use.
    ChannelConfigInput in = Ticks({2, 3, 4, 5});
    in.adBusRate[1] = 250.0;
    in.astrNames[1] = QStringLiteral(" Body ");
    g_bStartConnectFailed = 1;
    ASSERT_TRUE(ApplyChannelConfiguration(in, m_work));
    const CTavorlinApp &app = TheApp();
    // Bits 1, 2 and 4 stand for channels 2, 3 and 5; the tick on the absent channel 4 adds no bit.
    EXPECT_EQ(app.m_nChannelMask, 0b10110u);
    EXPECT_EQ(m_work.m_ChannelWork[0].bEnabled, 0u);
    EXPECT_EQ(m_work.m_ChannelWork[3].bEnabled, 1u);
    EXPECT_DOUBLE_EQ(m_work.m_ChannelWork[1].dCurrentBitRate, 250.0);
    EXPECT_DOUBLE_EQ(store->m_ChannelHwConfig.adBitRate[1], 250.0);
    // The HBCC row has no rate entered and takes 41.6 from its own controller's field.
    EXPECT_DOUBLE_EQ(store->m_ChannelHwConfig.adBitRate[2], 41.6);
    EXPECT_EQ(store->m_nJ1939ChannelMask, 0b10u);
    EXPECT_EQ(g_astrChannelNames[1], QStringLiteral("Body"));
    EXPECT_EQ(g_astrChannelNames[6], QStringLiteral("CH#G"));
    EXPECT_EQ(g_bStartConnectFailed, 0u); // a LIN card is fitted
    EXPECT_EQ(app.m_bIoCard, 0u);
    EXPECT_EQ(app.m_bIoCombination, 0u);
}

// The IO card flag depends on the ticked rows, with a CAN card among them clearing it even when
// another IO card follows. With nothing ticked the flag is not written.
TEST_F(ChannelConfigTest, IoFlagsByTheTickedCardsInRowOrder)
{
    struct Case {
        std::initializer_list<uint8_t> cards;
        std::initializer_list<int> ticked;
        uint32_t ioCard, ioOnly;
    };
    const Case cases[] = {
        {{0x73, 0x21, 0x73}, {1, 2, 3}, 0, 0},
        {{0x73, 0x73}, {1, 2}, 1, 1},
        {{0x21, 0x73}, {}, 7, 1}, // nothing ticked: the IO card flag keeps its value
    };
    for (const Case &c : cases) {
        Cards(c.cards);
        // 7 is neither 0 nor 1, so a flag that was left alone can be told from one that was
        // written.
        TheApp().m_bIoCard = 7;
        ChannelConfigInput in = Ticks(c.ticked);
        ASSERT_TRUE(ApplyChannelConfiguration(in, m_work));
        EXPECT_EQ(TheApp().m_bIoCard, c.ioCard);
        EXPECT_EQ(TheApp().m_bIoCombination, c.ioOnly);
    }
}

TEST_F(ChannelConfigTest, UntickedOrWrongCardChannelsLoseTheirLinEmulation)
{
    // Channel 1 is a ticked CAN card, channel 2 a ticked LIN card and channel 3 an unticked CAN
    // card. All three start with an emulation, and only the LIN card may keep it.
    Cards({0x21, 0xB2, 0x21});
    CTavorlinApp &app = TheApp();
    for (int i = 0; i < 3; ++i) {
        app.m_aLinEmulation[i].EmulationConfigured = 1;
        app.m_aLinEmulation[i].LDFFile = QStringLiteral("a.ldf");
    }
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abBtr0_Lin[2] = 0x11;
    ChannelConfigInput in = Ticks({1, 2});
    ASSERT_TRUE(ApplyChannelConfiguration(in, m_work));
    EXPECT_EQ(app.m_aLinEmulation[0].EmulationConfigured, 0u); // ticked CAN card
    EXPECT_TRUE(app.m_aLinEmulation[0].LDFFile.isEmpty());
    EXPECT_EQ(app.m_aLinEmulation[1].EmulationConfigured, 1u); // ticked LIN card keeps it
    EXPECT_EQ(app.m_aLinEmulation[2].EmulationConfigured, 0u); // unticked
    // The unused channel's 0x11 is replaced by the default pair 0xB1/0x28, which is 0x28B1 = 10417
    // baud.
    EXPECT_EQ(hw.abBtr0_Lin[2], 0xB1u);
    EXPECT_EQ(hw.abBtr1_Lin[2], 0x28u);
}

TEST_F(ChannelConfigTest, RefusedNameKeepsTheNamesButTheMasksAreApplied)
{
    Cards({0x21, 0x21});
    g_astrChannelNames[0] = QStringLiteral("Old");
    ChannelConfigInput in = Ticks({1});
    // This is channel 2's default name in channel 1's row, so it is refused whatever its case.
    in.astrNames[0] = QStringLiteral("ch#b");
    EXPECT_FALSE(ApplyChannelConfiguration(in, m_work));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63216});
    // The refused text is emptied in the caller's input, while the stored name stays as it was.
    EXPECT_TRUE(in.astrNames[0].isEmpty());
    EXPECT_EQ(g_astrChannelNames[0], QStringLiteral("Old"));
    EXPECT_EQ(TheApp().m_nChannelMask, 1u);
}

TEST_F(ChannelConfigTest, DialogOkCopiesBackAndCancelLeavesTheSettings)
{
    Cards({0x21, 0x21});
    // The device's channel table: two CAN channels that carry messages.
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    for (int p = 0; p < 2; ++p)
        store->m_aChannelTable[p].abRaw[KorChannelDescriptor::kBusTypeOffset] = 2;
    store->m_ConfigHeader[48] = 2;
    store->m_LoginState.bConfigured = store->m_LoginState.bChannelTableValid = 1;
    // This pair computes to 500.000, the same rate as the field set below, so the box shows
    // 500.000 whichever of the two it is filled from.
    store->m_ChannelHwConfig.abBtr0_82527[0] = 0x80;
    store->m_ChannelHwConfig.abBtr1_82527[0] = 0x2B;
    testing_support::RecordingDevice device;
    // The global points at a local object, so it has to be reset before this test returns.
    g_pVXDevice = &device;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.adBitRateDw[0] = 500.0;
    TheApp().m_anChannelConfig[0] = 1;
    // The runner stands in for showing the dialog: it fills in the boxes and calls accept()
    // directly, so no event loop has to wait for a user.
    SetCanConfigRunner([](CanConfigWork &work) {
        CCANConfig dlg(work);
        EXPECT_TRUE(dlg.TickBox(0)->isChecked());
        EXPECT_EQ(dlg.RateBox(0)->text(), QStringLiteral("500.000"));
        dlg.TickBox(1)->setChecked(true);
        dlg.RateBox(0)->setText(QStringLiteral("125.000"));
        dlg.NameBox(1)->setText(QStringLiteral("Chassis"));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    });
    OnHardwareConfiguration();
    // The tick was made on the dialog's work copy; finding it here shows that OK copied it back to
    // the application.
    EXPECT_EQ(TheApp().m_anChannelConfig[1], 1u);
    EXPECT_DOUBLE_EQ(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.adBitRateDw[0], 125.0);
    EXPECT_EQ(g_astrChannelNames[1], QStringLiteral("Chassis"));
    EXPECT_EQ(TheApp().m_nChannelMask, 3u);

    SetCanConfigRunner([](CanConfigWork &work) {
        CCANConfig dlg(work);
        // The box is cleared and the dialog then cancelled, so the stored tick for channel 1 must
        // still be 1 afterwards.
        dlg.TickBox(0)->setChecked(false);
        dlg.reject();
    });
    OnHardwareConfiguration();
    EXPECT_EQ(TheApp().m_anChannelConfig[0], 1u);
    EXPECT_EQ(g_CanConfigWork.m_bCancelled, 1u);
    g_pVXDevice = nullptr;
}

TEST_F(ChannelConfigTest, DialogStaysOpenOnADuplicateName)
{
    Cards({0x21, 0x21});
    CCANConfig dlg(g_CanConfigWork);
    dlg.NameBox(0)->setText(QStringLiteral("Body"));
    dlg.NameBox(1)->setText(QStringLiteral("body"));
    dlg.accept();
    // accept() returned without closing the dialog, so the result is still the initial 0 and the
    // user can correct the name.
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63215});
}

TEST_F(ChannelConfigTest, SilentApplyConfirmsTheStoredSettings)
{
    Cards({0x21, 0x73});
    // The silent apply has no boxes to read, so the tick comes from the stored channel settings
    // and the name from the stored names.
    TheApp().m_anChannelConfig[0] = 1;
    g_astrChannelNames[0] = QStringLiteral("Engine");
    EXPECT_TRUE(ApplyChannelConfigurationSilently());
    EXPECT_EQ(TheApp().m_nChannelMask, 1u);
    // The IO card in row 2 is not ticked; the one ticked card is a CAN card, so this is not an
    // IO-only setup.
    EXPECT_EQ(TheApp().m_bIoCombination, 0u);
    EXPECT_EQ(g_astrChannelNames[0], QStringLiteral("Engine"));
}

TEST_F(ChannelConfigTest, WarningWritesZeroOnlyWhenTickedAndConfirmed)
{
    const QString section = QStringLiteral("WARNING BTR");
    const QString key = QStringLiteral("WARNING");
    {
        CWarnUserBTR dlg;
        dlg.DontShowBox()->setChecked(true);
        dlg.reject(); // Esc
    }
    // The fallback 1 comes back because Esc wrote no key, even though the box was ticked.
    EXPECT_EQ(AppIni().GetInt(section, key, 1), 1);
    {
        CWarnUserBTR dlg;
        dlg.accept(); // OK, box clear
    }
    EXPECT_EQ(AppIni().GetInt(section, key, 1), 1);
    {
        CWarnUserBTR dlg;
        dlg.DontShowBox()->setChecked(true);
        dlg.accept();
    }
    // Read as text with a different fallback, so the "0" must really be in the file.
    EXPECT_EQ(AppIni().GetString(section, key, QStringLiteral("x")), QStringLiteral("0"));
}

// F1 on the warning opens the manual; the warning stays up and nothing is written.
TEST_F(ChannelConfigTest, WarningHelpKeyOpensTheManual)
{
    QList<QUrl> opened;
    // The opener captures a local list by reference, so it is removed again before that list goes
    // out of scope.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manuals/Warning.pdf");
    CWarnUserBTR dlg;
    // With the box ticked, a help key that also confirmed the dialog would write the key and fail
    // the last check.
    dlg.DontShowBox()->setChecked(true);
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_F1);
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("file:///manuals/Warning.pdf"))});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(AppIni().GetString(QStringLiteral("WARNING BTR"), QStringLiteral("WARNING"), QStringLiteral("unset")),
              QStringLiteral("unset"));
}

TEST_F(ChannelConfigTest, WarningRunnerShowsTheDialogWithoutWaiting)
{
    RegisterBitTimingWarning();
    // The call returns 0 at once while the dialog stays on screen, so the caller gets no answer
    // from the user here.
    EXPECT_EQ(RunAppDialog(AppDialog::WarnUserBtr), 0);
    CWarnUserBTR *shown = nullptr;
    // The runner does not hand back the dialog, so it is looked up among the application's
    // top-level windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<CWarnUserBTR *>(w))
            shown = d;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    // What it says.
    QStringList texts = {shown->windowTitle()};
    // The icon's label has no text and is skipped, which leaves the title, the message and the box
    // text for the comparison below.
    for (const QLabel *l : shown->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            texts << l->text();
    texts << shown->DontShowBox()->text();
    // Every label (the warning icon too) and the box sit in the dialog's layout.
    const std::function<bool(const QLayout *, const QWidget *)> laidOut = [&](const QLayout *l, const QWidget *w) {
        for (int i = 0; l != nullptr && i < l->count(); ++i)
            if (l->itemAt(i)->widget() == w || laidOut(l->itemAt(i)->layout(), w))
                return true;
        return false;
    };
    const QList<QLabel *> labels = shown->findChildren<QLabel *>();
    EXPECT_EQ(labels.size(), 2);
    for (const QWidget *w : QList<const QWidget *>{labels.value(0), labels.value(1), shown->DontShowBox()})
        EXPECT_TRUE(laidOut(shown->layout(), w)) << w->metaObject()->className();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Warning"),
                                  QStringLiteral("BTR/baud rate values are loaded from the configuration file. This "
                                                 "will affect other users connected to the Hardware"),
                                  QStringLiteral("&Don't show this message again")}));
    // Its OK closes it as accepted.
    auto *buttons = shown->findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(shown->result(), int(QDialog::Accepted));
    // The closed dialog still exists, as its result was just read, so the test has to delete it.
    delete shown;
}
