// The advanced dialog of a LIN 2.x channel: Normal and Emulation, the LDF loaded quietly into the channel's parser
// with its schedule tables, the error log of a broken one, OK's checks and writes and what Cancel puts back.
#include "lin/ui/LinAdvCfg.h"

#include "../harness/ScriptedFileChooser.h"
#include "../harness/TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"
#include "lin/LinEmulationSetup.h"
#include "monitor/MonitoringOperations.h"
#include "platform/DesktopServices.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

using testing_support::Messages;

namespace {

QStringList Items(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Every test works on channel index 3 with its own temporary directory. The LDFs are copied there
// because a parse can write its log next to the file it reads: broken.ldf leaves broken.Log beside
// it.
class LinAdvCfgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
        g_nAdvancedChannel = kCh;
        m_lin22 = Copy("ldfparser__lin22.ldf", "lin22.ldf");
        m_lin21 = Copy("ldfparser__lin21.ldf", "lin21.ldf");
        // Records what would be opened instead of starting a desktop program.
        platform::SetUrlOpener([this](const QUrl &u) {
            m_opened << u.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        // The opener captured this fixture, so it has to be taken out before the fixture is
        // destroyed.
        platform::SetUrlOpener(nullptr);
        SetAppIniFilePath(QString());
    }
    QString Copy(const char *name, const char *as)
    {
        const QString to = m_dir.filePath(QLatin1String(as));
        // QFile::copy() does not replace an existing file, so the target name must be new in the
        // directory.
        QFile::copy(QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/") + QLatin1String(name), to);
        return to;
    }
    // The channel in Emulation on path with the master emulated.
    void Emulating(const QString &path)
    {
        LinEmulationEntry &lin = TheApp().m_aLinEmulation[kCh];
        lin.EmulationConfigured = 1;
        lin.LDFFile = path;
        // Written in lower case although the file spells it "Normal_Schedule", which lets the
        // tests show that the look-up ignores case.
        lin.SelectedSchedule = QStringLiteral("normal_schedule");
        // Entry 0 is the master. Its emulate flag decides whether the schedule list can be used.
        LinNodeEmulation master;
        master.EmulateOnKorvane = 1;
        master.bScanned = 1;
        // Channel texts count from 1: index 3 is channel "4".
        master.SelectedChannel = QStringLiteral("4");
        LinNodeEmulationList(kCh) = {master};
    }
    static constexpr uint32_t kCh = 3;
    QTemporaryDir m_dir;
    QString m_lin22, m_lin21;
    QStringList m_opened;
};

} // namespace

TEST_F(LinAdvCfgTest, NormalOpeningShowsTheStoredRateAndNothingOfAnLdf)
{
    // The rate is kept in bit/s and shown as one of the list's kbit/s texts: 19200 selects
    // "19.23".
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.anLinBaud[kCh] = 19200;
    // A leftover entry, so that the empty list checked at the end shows that opening in Normal
    // discards it.
    LinNodeEmulationList(kCh) = {LinNodeEmulation()};
    // The braces matter: with parentheses, dlg(int32_t(kCh)) would declare a function that takes a
    // parameter named kCh.
    CLinAdvCfg dlg{int32_t(kCh)};
    // Called by hand because the dialog is not run modally here; the controls are checked after
    // it.
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_pBusRate->currentText(), "19.23");
    EXPECT_TRUE(dlg.m_pBusRate->isEnabled());
    EXPECT_TRUE(dlg.m_pNormal->isChecked());
    EXPECT_FALSE(dlg.m_pEmulation->isChecked());
    EXPECT_TRUE(dlg.m_pAuto->isChecked());
    EXPECT_FALSE(dlg.m_pSlave->isEnabled());
    EXPECT_FALSE(dlg.m_pMaster->isEnabled());
    EXPECT_FALSE(dlg.m_pMaster->isChecked());
    EXPECT_FALSE(dlg.m_pBrowse->isEnabled());
    EXPECT_FALSE(dlg.m_pConfiguration->isEnabled());
    EXPECT_FALSE(dlg.m_pSchedule->isEnabled());
    // One blank, not an empty text. After a broken LDF the field is really empty.
    EXPECT_EQ(dlg.m_pLdfPath->text(), " ");
    EXPECT_TRUE(LinNodeEmulationList(kCh).isEmpty());
    EXPECT_EQ(CLinAdvCfg::kHelpTopic, 121);
}

TEST_F(LinAdvCfgTest, EmulationOpeningLoadsTheLdfAndOffersItsSchedulesOnceEach)
{
    Emulating(m_lin22);
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    EXPECT_TRUE(dlg.m_pEmulation->isChecked());
    EXPECT_FALSE(dlg.m_pBusRate->isEnabled());
    EXPECT_EQ(dlg.m_pBusRate->currentText(), "19.23"); // the LDF's 19.2 kbit/s, snapped
    EXPECT_EQ(dlg.m_pLdfPath->text(), m_lin22);
    EXPECT_TRUE(dlg.m_pConfiguration->isEnabled());
    // "None" stands at its sorted place among the schedules of the file, not at the top.
    EXPECT_EQ(Items(dlg.m_pSchedule), (QStringList{"Collision_resolver", "Configuration_Schedule", "MRF_schedule",
                                                   "None", "Normal_Schedule", "SRF_schedule"}));
    EXPECT_EQ(dlg.m_pSchedule->currentText(), "Normal_Schedule"); // found without regard to case
    EXPECT_TRUE(dlg.m_pSchedule->isEnabled());                    // the master is emulated
    // The load fills the channel's shared parser, not just the controls of the dialog.
    EXPECT_NE(LdfParserOfChannel(kCh).FrameByName("CEM_Frm1"), nullptr);
    // The quiet flag is global. Left set after the load, it would affect later parses as well.
    EXPECT_EQ(g_bLdfQuiet, 0);
}

TEST_F(LinAdvCfgTest, TheSameLdfAgainChangesNothingANewOneAsksForNodesAtOk)
{
    Emulating(m_lin22);
    testing_support::ScriptedFileChooser chooser;
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    LdfParserOfChannel(kCh).header.speed = 7.0; // a parse would replace it
    chooser.Answer(m_lin22);
    dlg.m_pBrowse->click();
    EXPECT_EQ(chooser.LastRequest().strTitle, "LIN Definition File Name");
    EXPECT_EQ(chooser.LastRequest().strFileName, "*.ldf");
    EXPECT_TRUE(chooser.LastRequest().bOpen);
    EXPECT_DOUBLE_EQ(LdfParserOfChannel(kCh).header.speed, 7.0);
    // Choosing the file the channel already has must not count as a change, since the change flag
    // makes the emulation configuration start with every row off.
    EXPECT_EQ(g_abLinLdfChanged[kCh], 0);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("lin22.Log")));

    chooser.Answer(m_lin21);
    // A different path is parsed at once, while the dialog is still open; Cancel has to undo that.
    dlg.m_pBrowse->click();
    EXPECT_EQ(g_abLinLdfChanged[kCh], 1);
    EXPECT_EQ(dlg.m_pLdfPath->text(), m_lin21);
    EXPECT_EQ(Messages().Count(), 0) << "a file read without a problem offers no log";
    EXPECT_FALSE(QFile::exists(m_dir.filePath("lin21.Log")));
    // The schedule list depends on an emulated master, and the new file has just cleared the
    // emulate flags.
    EXPECT_FALSE(dlg.m_pSchedule->isEnabled());
    EXPECT_TRUE(TheApp().m_aLinEmulation[kCh].SelectedSchedule.isEmpty());
    // Shown first, because a dialog that was never shown is invisible whether or not accept()
    // closes it.
    dlg.show();
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    // A path alone is not enough for OK: the node choices of the former LDF do not carry over to
    // the new one.
    EXPECT_EQ(Messages().LastText(), "Select Nodes in Emulation Configuration prior to click OK or select Cancel");
    EXPECT_EQ(LinNodeEmulationList(kCh)[0].EmulateOnKorvane, 0u); // the new LDF cleared every emulate flag
}

TEST_F(LinAdvCfgTest, ANewLdfOffersItsSchedulesWithNoneSelected)
{
    // Both files hold a schedule of the kept name: only the file the channel had selects it.
    Emulating(m_lin22);
    TheApp().m_aLinEmulation[kCh].SelectedSchedule = QStringLiteral("configuration_schedule");
    testing_support::ScriptedFileChooser chooser;
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_pSchedule->currentText(), "Configuration_Schedule");
    chooser.Answer(m_lin21);
    dlg.m_pBrowse->click();
    ASSERT_EQ(g_abLinLdfChanged[kCh], 1);
    // Proves that the kept name exists in the new file too, so the selected "None" below is a
    // decision and not a failed look-up.
    EXPECT_GE(dlg.m_pSchedule->findText(QStringLiteral("Configuration_Schedule")), 0);
    EXPECT_EQ(dlg.m_pSchedule->currentText(), "None");
}

TEST_F(LinAdvCfgTest, CancelRestoresThePathTheNodesAndTheParser)
{
    Emulating(m_lin22);
    testing_support::ScriptedFileChooser chooser;
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    chooser.Answer(m_lin21);
    dlg.m_pBrowse->click();
    // Makes sure the parser really holds the second file; without this the restore checks below
    // would prove nothing.
    ASSERT_NE(LdfParserOfChannel(kCh).FrameByName("LSM_Frm1"), nullptr);
    // Browsing had replaced the path, emptied the schedule, cleared the emulate flags and set the
    // change flag, so each of these has to come back.
    dlg.reject();
    const LinEmulationEntry &lin = TheApp().m_aLinEmulation[kCh];
    EXPECT_EQ(lin.LDFFile, m_lin22);
    EXPECT_EQ(lin.EmulationConfigured, 1u);
    // Back in the stored lower-case spelling: Cancel restores the old text and does not take over
    // the one shown in the list.
    EXPECT_EQ(lin.SelectedSchedule, "normal_schedule");
    ASSERT_EQ(LinNodeEmulationList(kCh).size(), 1);
    EXPECT_EQ(LinNodeEmulationList(kCh)[0].SelectedChannel, "4");
    EXPECT_EQ(g_abLinLdfChanged[kCh], 0);
    // The parser holds the restored file again.
    EXPECT_EQ(g_strLdfPath, m_lin22);
    // The version is read from the parser, so the restored file has been parsed again and not
    // merely had its path put back.
    EXPECT_EQ(LdfParserOfChannel(kCh).header.protocolVersion, "2.2");

    // Restored to Normal without a file: the parser is emptied.
    TheApp().m_aLinEmulation[kCh] = LinEmulationEntry();
    CLinAdvCfg normal{int32_t(kCh)};
    normal.OnInitDialog();
    // Browse is disabled in Normal, and click() on a disabled button does nothing, so Emulation
    // has to be chosen first.
    normal.m_pEmulation->click();
    chooser.Answer(m_lin21);
    normal.m_pBrowse->click();
    ASSERT_FALSE(LdfParserOfChannel(kCh).frames.isEmpty());
    normal.reject();
    EXPECT_TRUE(LdfParserOfChannel(kCh).frames.isEmpty());
    EXPECT_TRUE(TheApp().m_aLinEmulation[kCh].LDFFile.isEmpty());
}

TEST_F(LinAdvCfgTest, ABrokenLdfFallsBackToNormalAndOffersItsLog)
{
    const QString broken = m_dir.filePath("broken.ldf");
    {
        // The inner scope closes the file, so its text is on disk before the dialog parses it.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The Nodes block names a master but no slaves, and the file ends after it.
        f.write("LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
                "LIN_speed = 19.2 kbps;\nNodes {\n  Master: M, 5 ms, 0 ms;\n}\n");
    }
    testing_support::ScriptedFileChooser chooser;
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    dlg.m_pEmulation->click();
    chooser.Answer(broken);
    // Queued ahead of the click, because the question is asked while the click is still being
    // handled.
    Messages().QueueAnswer(platform::AnswerYes);
    dlg.m_pBrowse->click();
    EXPECT_TRUE(dlg.m_pNormal->isChecked());
    EXPECT_FALSE(dlg.m_pEmulation->isChecked());
    // The rate selected when the dialog falls back to Normal; OK turns this text into 10417 bit/s.
    EXPECT_EQ(dlg.m_pBusRate->currentText(), "10.42");
    EXPECT_TRUE(dlg.m_pBusRate->isEnabled());
    EXPECT_FALSE(dlg.m_pConfiguration->isEnabled());
    EXPECT_TRUE(dlg.m_pLdfPath->text().isEmpty());
    EXPECT_TRUE(dlg.m_strLdfPath.isEmpty());
    // The parser is emptied as well, so the master read before the failure does not stay behind as
    // a half-loaded file.
    EXPECT_TRUE(LdfParserOfChannel(kCh).nodeIndex.isEmpty());
    const QString log = m_dir.filePath("broken.Log");
    ASSERT_TRUE(QFile::exists(log));
    EXPECT_EQ(Messages().Texts(), QStringList{"Problem occured during LDF Parsing. Do you wish to see the error log?"});
    // Yes opens the log that lies beside the LDF, through the opener installed in SetUp().
    EXPECT_EQ(m_opened, QStringList{log});
    // The error flag is global and must not outlast this load, or the next file could be taken for
    // a broken one.
    EXPECT_EQ(g_bLdfErrors, 0);
    EXPECT_EQ(g_bLdfQuiet, 0);
}

// A file read with warnings only is kept and still offers its log.
TEST_F(LinAdvCfgTest, AnLdfWithWarningsOnlyIsKeptAndOffersItsLog)
{
    QFile source(m_lin21);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    const QByteArray language = "LIN_language_version = \"2.1\";";
    // Without this text replace() would change nothing, and the test would go on to parse an
    // unchanged file.
    ASSERT_TRUE(text.contains(language));
    text.replace(language, "LIN_language_version = \"100\";"); // out of range: a warning, no error
    const QString warned = m_dir.filePath("warned.ldf");
    {
        // Closed by the end of the block, before Browse reads it.
        QFile f(warned);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    testing_support::ScriptedFileChooser chooser;
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    dlg.m_pEmulation->click();
    chooser.Answer(warned);
    // The question is the same as for a broken file; what differs is that the LDF and Emulation
    // are kept.
    Messages().QueueAnswer(platform::AnswerNo);
    dlg.m_pBrowse->click();
    EXPECT_EQ(Messages().Texts(), QStringList{"Problem occured during LDF Parsing. Do you wish to see the error log?"});
    EXPECT_TRUE(QFile::exists(m_dir.filePath("warned.Log")));
    EXPECT_TRUE(m_opened.isEmpty()); // answered No
    EXPECT_EQ(dlg.m_pLdfPath->text(), warned);
    EXPECT_TRUE(dlg.m_pEmulation->isChecked());
    EXPECT_EQ(g_bLdfWarnings, 0);
}

TEST_F(LinAdvCfgTest, EmulationOkWithoutASelectedRateTakesTheLdfSpeed)
{
    Emulating(m_lin22);
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    dlg.m_pEmulation->click(); // clicking Emulation again clears the rate
    // -1 means that no rate is selected, which leaves OK to take the speed from the LDF.
    EXPECT_EQ(dlg.m_pBusRate->currentIndex(), -1);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The 19.2 kbit/s of the LDF are stored as the matching entry of the rate list, so the number
    // is 19231 and the text "19.23".
    EXPECT_FLOAT_EQ(g_fLinBaudRate, 19231.0f);
    // The same text goes to three places: the channel's emulation entry, the per-channel texts and
    // the common text.
    EXPECT_EQ(TheApp().m_aLinEmulation[kCh].BusRate, "19.23");
    EXPECT_EQ(LinSetup().m_astrLinBusRateText[kCh], "19.23");
    EXPECT_EQ(LinSetup().m_strLinBusRateText, "19.23");
    EXPECT_EQ(g_bLinEmulationConfigured, 1u);
    EXPECT_EQ(LinSetup().m_nLinEmulationChannel, int32_t(kCh));
    // OK stores the spelling of the list, which replaces the lower-case name set by Emulating().
    EXPECT_EQ(TheApp().m_aLinEmulation[kCh].SelectedSchedule, "Normal_Schedule");
    EXPECT_EQ(g_strLinRunningSchedule, "Normal_Schedule");
    // The first entry of the list is taken as well.
    CLinAdvCfg again{int32_t(kCh)};
    again.OnInitDialog();
    // Index 0 is a real choice and must not be mistaken for no selection.
    again.m_pSchedule->setCurrentIndex(0);
    again.accept();
    EXPECT_EQ(TheApp().m_aLinEmulation[kCh].SelectedSchedule, "Collision_resolver");
}

TEST_F(LinAdvCfgTest, NormalOkRecomputesTheEmulationFlagFromEveryChannel)
{
    // A second channel, index 7, that emulates, so the common flag has to survive this channel's
    // change to Normal.
    TheApp().m_aLinEmulation[7].EmulationConfigured = 1;
    g_bLinEmulationConfigured = 1;
    // Names this channel as the emulation channel; OK in Normal resets it to -1.
    LinSetup().m_nLinEmulationChannel = int32_t(kCh);
    Emulating(m_lin22);
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    dlg.m_pNormal->click();
    dlg.accept();
    EXPECT_EQ(TheApp().m_aLinEmulation[kCh].EmulationConfigured, 0u);
    EXPECT_EQ(g_bLinEmulationConfigured, 1u); // channel 8 still emulates
    EXPECT_EQ(LinSetup().m_nLinEmulationChannel, -1);
    EXPECT_EQ(g_fLinBaudRate, 10417.0f);
    EXPECT_TRUE(TheApp().m_aLinEmulation[kCh].LDFFile.isEmpty());
    // With both channels off, the next OK finds no emulating one and the common flag drops to 0.
    TheApp().m_aLinEmulation[7].EmulationConfigured = 0;
    CLinAdvCfg again{int32_t(kCh)};
    again.OnInitDialog();
    again.accept();
    EXPECT_EQ(g_bLinEmulationConfigured, 0u);
}

TEST_F(LinAdvCfgTest, OpenedFromTheDeviceAdapterItStoresNoPerChannelText)
{
    // A marker: without a channel of its own, the dialog must leave this number as it is.
    LinSetup().m_nLinEmulationChannel = 5;
    CLinAdvCfg dlg(-1);
    EXPECT_EQ(dlg.m_nChannel, -1);
    dlg.OnInitDialog();
    dlg.accept();
    for (const QString &t : LinSetup().m_astrLinBusRateText)
        EXPECT_TRUE(t.isEmpty());
    // The common text is still written; just the per-channel texts stay empty.
    EXPECT_FALSE(LinSetup().m_strLinBusRateText.isEmpty());
    EXPECT_EQ(LinSetup().m_nLinEmulationChannel, 5);
}

TEST_F(LinAdvCfgTest, EmulationOkWithoutAnLdfAsksForOne)
{
    TheApp().m_aLinEmulation[kCh].EmulationConfigured = 1; // Emulation without a file
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    EXPECT_FALSE(dlg.m_pConfiguration->isEnabled());
    // Shown so that the visibility check can tell a refused OK from a closed dialog.
    dlg.show();
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Messages().LastText(),
              "Select an LDF and Select Nodes in Emulation Configuration prior to click OK or select Cancel");
    // Configuration with a file that is gone.
    dlg.m_pLdfPath->setText(m_dir.filePath("gone.ldf"));
    // Called directly, because the Configuration button was disabled at opening and click() on it
    // would do nothing.
    dlg.OnConfiguration();
    EXPECT_EQ(Messages().LastText(), "The LDF file not found");
}

// Gives the schedule list's "None" entry another shown text, as a language other than English does.
class NoneInAnotherLanguage : public QTranslator {
public:
    // The other language lasts exactly as long as the object, from here to the destructor.
    NoneInAnotherLanguage() { QCoreApplication::installTranslator(this); }
    ~NoneInAnotherLanguage() override { QCoreApplication::removeTranslator(this); }
    // No translation file is loaded, so the base class would report itself as empty.
    bool isEmpty() const override { return false; }
    // A null QString tells Qt that there is no translation, and the source text is shown. The
    // context is compared too, so a "None" used by another class keeps its text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return QByteArray(context) == "CLinAdvCfg" && QByteArray(source) == "None" ? QStringLiteral("Keine")
                                                                                   : QString();
    }
};

TEST_F(LinAdvCfgTest, NoneIsShownInTheLanguageAndStoredAsNone)
{
    // Declared before the dialog, so that the list is filled in the other language and the
    // translator outlives the dialog.
    NoneInAnotherLanguage language;
    Emulating(m_lin22);
    TheApp().m_aLinEmulation[kCh].SelectedSchedule = QStringLiteral("none");
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    // Sorted and found by the stored name, shown in the language.
    EXPECT_EQ(Items(dlg.m_pSchedule), (QStringList{"Collision_resolver", "Configuration_Schedule", "MRF_schedule",
                                                   "Keine", "Normal_Schedule", "SRF_schedule"}));
    EXPECT_EQ(dlg.m_pSchedule->currentText(), "Keine");
    // The shown "Keine" must not reach the settings: a stored translated name would no longer be
    // found after a change of language.
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(TheApp().m_aLinEmulation[kCh].SelectedSchedule, "None");
    EXPECT_EQ(g_strLinRunningSchedule, "None");
}

// Schedules that all sort after "None" follow it, and a schedule that bears its name (in any case) is not offered
// a second time: with no stored schedule of the file, "None" is the one selected.
TEST_F(LinAdvCfgTest, ScheduleNamedNoneIsOfferedOnceAndNoneIsSelected)
{
    const QString path = m_dir.filePath(QStringLiteral("none.ldf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Three schedules, in the order Wake, none, Slow. The one named "none" merges with the
        // fixed "None" entry, which leaves three entries and not four.
        f.write("LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
                "LIN_speed = 19.2 kbps;\nNodes {\n  Master: M1, 5 ms, 0.1 ms;\n  Slaves: A;\n}\n"
                "Signals {\n  S8: 8, 0, M1, A;\n}\nFrames {\n  F1: 0x10, M1, 1 {\n    S8, 0;\n  }\n}\n"
                "Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n    configured_NAD = 0x02;\n  }\n}\n"
                "Schedule_tables {\n  Wake { F1 delay 10 ms; }\n  none { F1 delay 10 ms; }\n"
                "  Slow { F1 delay 10 ms; }\n}\n");
    }
    Emulating(path);
    // A name the file does not have, so the selection has to fall back to "None".
    TheApp().m_aLinEmulation[kCh].SelectedSchedule = QStringLiteral("Fast");
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    // A file that failed to parse would leave this field empty, so this confirms that the
    // hand-written LDF was accepted.
    ASSERT_EQ(dlg.m_pLdfPath->text(), path);
    EXPECT_EQ(Items(dlg.m_pSchedule), (QStringList{"None", "Slow", "Wake"}));
    EXPECT_EQ(dlg.m_pSchedule->currentText(), "None");
}

// The channel modes stand in one row, left to right: Master, Slave, Auto.
TEST_F(LinAdvCfgTest, TheChannelModesStandInOneRowInTheirOrder)
{
    CLinAdvCfg dlg{int32_t(kCh)};
    dlg.OnInitDialog();
    // The button positions are settled by the layout when the dialog is shown, so they are read
    // after this.
    dlg.show();
    const QRect master = dlg.m_pMaster->geometry(), slave = dlg.m_pSlave->geometry(), automatic = dlg.m_pAuto->geometry();
    EXPECT_LT(master.right(), slave.left());
    EXPECT_LT(slave.right(), automatic.left());
    EXPECT_EQ(master.top(), slave.top());
    EXPECT_EQ(slave.top(), automatic.top());
    dlg.reject();
}
