// The Global Options dialog: what it shows, what it stores, and the tester-present range.
#include "MainFrameTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"
#include "database/DbMgr.h"
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FolderDialog.h"
#include "mainframe/MainFrameState.h"
#include "platform/PrivateProfile.h"
#include "shell/GlobalOptions.h"
#include "shell/PersistentFrame.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftRows.h"

#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QDir>
#include <QApplication>

namespace {

class GlobalOptionsTest : public MainFrameTest {
protected:
    CGlobalOptions *Open()
    {
        EXPECT_EQ(RunAppDialog(AppDialog::GlobalOptions), 1);
        return CGlobalOptions::Current();
    }
    QString Ini(const char *section, const char *key)
    {
        return AppIni().GetString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
};

TEST_F(GlobalOptionsTest, OneDialogAtATime)
{
    CGlobalOptions *first = Open();
    ASSERT_NE(first, nullptr);
    CGlobalOptions *second = Open();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(CGlobalOptions::Current(), second);
    EXPECT_EQ(frame->findChildren<CGlobalOptions *>().size(), 1);
}

TEST_F(GlobalOptionsTest, WhileMonitoringRunsTheOfflineOptionsAreDisabled)
{
    g_bOffline = 0;
    TheApp().m_bResponderEnabled = 1;
    TheApp().m_bUcsEnabled = 1;
    CGlobalOptions *dlg = Open();
    for (QWidget *w :
         std::initializer_list<QWidget *>{dlg->m_pResponder, dlg->m_pUcs, dlg->m_pHeaderDetail, dlg->m_pStatInterval,
                                          dlg->m_pGmlan, dlg->m_pUds, dlg->m_pPadding})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(dlg->m_pResponder->isChecked());
    EXPECT_TRUE(dlg->m_pUcs->isChecked());
    EXPECT_TRUE(dlg->m_pFiltering->isEnabled());
}

TEST_F(GlobalOptionsTest, SchedulerBoxFollowsTheScriptFileAndTheMonitoringState)
{
    struct Case {
        uint32_t fileSet, offline, enabled;
        bool boxEnabled, boxChecked;
    } cases[] = {
        {1, 1, 1, true, true},   // a script is set and monitoring is stopped
        {0, 1, 1, false, false}, // no script: disabled, and not shown as checked
        {1, 0, 1, false, true},  // while monitoring runs the check follows the setting alone
        {1, 1, 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileSet << c.offline << c.enabled);
        TheApp().m_bUcsFileSet = c.fileSet;
        TheApp().m_bUcsEnabled = c.enabled;
        g_bOffline = c.offline;
        CGlobalOptions *dlg = Open();
        EXPECT_EQ(dlg->m_pUcs->isEnabled(), c.boxEnabled);
        EXPECT_EQ(dlg->m_pUcs->isChecked(), c.boxChecked);
    }
    TheApp().m_bUcsFileSet = 0;
    g_bOffline = 1;
}

TEST_F(GlobalOptionsTest, EmptyTransmitTableMakesTheResponderUnusable)
{
    g_bOffline = 1;
    TheApp().m_bResponderEnabled = 1;
    TheApp().m_bResponderAvailable = 1;
    CGlobalOptions *dlg = Open();
    EXPECT_FALSE(dlg->m_pResponder->isChecked());
    EXPECT_FALSE(dlg->m_pResponder->isEnabled());
    EXPECT_EQ(TheApp().m_bResponderEnabled, 0u);
    EXPECT_EQ(TheApp().m_bResponderAvailable, 0u);
}

TEST_F(GlobalOptionsTest, TesterPresentTimeAboveTheRangeIsRefusedBeforeAnythingIsApplied)
{
    g_bOffline = 1;
    CGlobalOptions *dlg = Open();
    dlg->m_pUds->setChecked(true);
    dlg->m_pFiltering->setChecked(true);
    dlg->m_pTstrPrstTime->setText(QStringLiteral("30001"));
    QTest::mouseClick(dlg->findChild<QWidget *>(QStringLiteral("ctl1")), Qt::LeftButton);
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63652}));
    EXPECT_EQ(CGlobalOptions::Current(), dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nTstrPrstTime, 3000u);
    EXPECT_EQ(Ini("DIAGNOSTICS", "GMLAN"), QStringLiteral("<none>"));
    EXPECT_EQ(TheApp().m_bEnableFiltering, 0u);
    EXPECT_EQ(TheApp().m_bGlobalOptionsChanged, 0u);

    dlg->m_pTstrPrstTime->setText(QStringLiteral("30000"));
    QTest::mouseClick(dlg->findChild<QWidget *>(QStringLiteral("ctl1")), Qt::LeftButton);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nTstrPrstTime, 30000u);
    EXPECT_EQ(Ini("DIAGNOSTICS", "GMLAN"), QStringLiteral("1"));
    EXPECT_EQ(TheApp().m_bEnableFiltering, 1u);
    EXPECT_EQ(TheApp().m_wChangeMask & 2, 2);
    EXPECT_EQ(TheApp().m_bGlobalOptionsChanged, 1u);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_bDiagSettingsChanged, 1u);
    EXPECT_EQ(TheApp().m_bConfigSaved, 0);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(GlobalOptionsTest, EmptyStatisticsIntervalStoresOneSecondAndPaddingGoesIntoBitsOneAndTwo)
{
    g_bOffline = 1;
    CGlobalOptions *dlg = Open();
    dlg->m_pStatInterval->setText(QString());
    dlg->m_pPadding->setCurrentIndex(1);
    ASSERT_TRUE(dlg->OnOK());
    EXPECT_EQ(TheAppFrame().m_nStatisticsInterval, 1u);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nTransmitOptions & 6, 2);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nSavedTransmitOptions,
              CDiagGlobalsMgr::GetInstance()->m_nTransmitOptions);
    EXPECT_EQ(Ini("WARNING BTR", "WARNING"), QStringLiteral("1"));
}

// The dialog shows the settings file's protocol family and warning by the settings reader's whole-number rule: a
// family other than 0 or 1, or a text that is no whole number, is the default GMLAN; a warning that is none is
// shown ticked (its default).
TEST_F(GlobalOptionsTest, ProtocolAndWarningAreShownByTheWholeNumberRule)
{
    struct Case {
        const char *family;
        const char *warning;
        bool uds;
        bool warned;
    } cases[] = {
        {"1", "0", true, false}, {"0", "1", false, true},   {"2", "0abc", false, true},
        {"257", "4294967296", false, true}, {"1abc", "3", false, true}, {"-1", "-1", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.family) + " / " + c.warning);
        g_bOffline = 1;
        AppIni().WriteString(QStringLiteral("DIAGNOSTICS"), QStringLiteral("GMLAN"), QString::fromLatin1(c.family));
        AppIni().WriteString(QStringLiteral("WARNING BTR"), QStringLiteral("WARNING"), QString::fromLatin1(c.warning));
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 7;
        CGlobalOptions *dlg = Open();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->m_pUds->isChecked(), c.uds);
        EXPECT_EQ(dlg->m_pGmlan->isChecked(), !c.uds);
        EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nProtocolMode, c.uds ? 1 : 0);
        EXPECT_EQ(dlg->m_pWarning->isChecked(), c.warned);
        dlg->close();
    }
}

TEST_F(GlobalOptionsTest, GmModeAlwaysOpensChecked)
{
    COzmGlobalsMgr::GetInstance()->m_bGmMode = 1;
    TheApp().m_bGmModeNextStart = 0;
    CGlobalOptions *dlg = Open();
    EXPECT_TRUE(dlg->m_pHeaderDetail->isChecked());
    EXPECT_EQ(TheApp().m_bGmModeNextStart, 1u);
}

TEST_F(GlobalOptionsTest, DatabaseColumn)
{
    const QString long45 = QStringLiteral("C:\\Projects\\Vehicle\\Databases\\Chassis\\db.mdb");
    ASSERT_GT(long45.size(), 30);
    EXPECT_EQ(CGlobalOptions::ShortDatabasePath(long45), QStringLiteral("C:\\..\\db.mdb"));
    const QString exact30 = QStringLiteral("C:\\abcdefghijklmnopqrstu\\x.mdb");
    ASSERT_EQ(exact30.size(), 30);
    EXPECT_EQ(CGlobalOptions::ShortDatabasePath(exact30), exact30);
    EXPECT_EQ(CGlobalOptions::ShortDatabasePath(QString()), QStringLiteral("None"));
    TheApp().m_anDbByteOrder[0] = 2;
    CGlobalOptions *dlg = Open();
    ASSERT_EQ(dlg->m_pDatabases->rowCount(), 12);
    EXPECT_EQ(dlg->m_pDatabases->item(0, 0)->text(), g_astrChannelNames[0]);
    EXPECT_EQ(dlg->m_pDatabases->item(0, 1)->text(), QStringLiteral("None"));
    EXPECT_EQ(dlg->m_pDatabases->item(0, 2)->text(), QString());
}

TEST_F(GlobalOptionsTest, ClosingWithChangesAsksAndAppliesOnYes)
{
    g_bOffline = 1;
    CGlobalOptions *dlg = Open();
    QTest::mouseClick(dlg->m_pErrorReporting, Qt::LeftButton);
    EXPECT_EQ(dlg->m_bChanged, 1u);
    testing_support::Messages().QueueAnswer(platform::AnswerYes);
    dlg->close();
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63273}));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bErrorReporting, 0u);
}

TEST_F(GlobalOptionsTest, TheDatabaseListNamesEachByteOrderAndTheHeaderBoxWarnsOfTheRestart)
{
    g_bOffline = 1;
    QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    const QStringList kept = paths;
    paths.clear();
    for (int i = 0; i < 12; ++i)
        paths << (i < 5 ? QStringLiteral("/db/c%1.db").arg(i + 1) : QString());
    const uint32_t orders[5] = {1, 2, 3, 4, 2};
    for (int i = 0; i < 5; ++i)
        TheApp().m_anDbByteOrder[i] = orders[i];
    TheApp().m_anDbByteOrder[5] = 2; // no database: no format
    CGlobalOptions *dlg = Open();
    ASSERT_NE(dlg, nullptr);
    const char *formats[6] = {"Motorola (forward)", "Intel", "Motorola (backward)", "", "Intel", ""};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dlg->m_pDatabases->item(i, 1)->text(), i < 5 ? paths[i] : QStringLiteral("None")) << i;
        EXPECT_EQ(dlg->m_pDatabases->item(i, 2)->text(), QString::fromLatin1(formats[i])) << i;
    }
    paths = kept;

    // The header box says that the switch waits for the next start.
    testing_support::Messages().Clear();
    dlg->m_pHeaderDetail->click();
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63274}));
}

TEST_F(GlobalOptionsTest, ClosingWithChangesAndNoAppliesNothingButMarksTheConfiguration)
{
    g_bOffline = 1;
    COzmGlobalsMgr::GetInstance()->m_bErrorReporting = 1;
    TheApp().m_bConfigSaved = 1;
    CGlobalOptions *dlg = Open();
    QTest::mouseClick(dlg->m_pErrorReporting, Qt::LeftButton);
    testing_support::Messages().Clear();
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    dlg->close();
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63273}));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bErrorReporting, 1u);
    EXPECT_EQ(TheApp().m_bConfigSaved, 0);
}

TEST_F(GlobalOptionsTest, OkSetsTheFilterBitOfTheChangeMaskAndAStaleDownloadMakesTheBlocksUnavailable)
{
    g_bOffline = 1;
    CTavorlinApp &app = TheApp();
    for (bool filtering : {true, false, true}) {
        SCOPED_TRACE(filtering);
        app.m_wChangeMask = filtering ? 0x11 : 0x13;
        CGlobalOptions *dlg = Open();
        ASSERT_NE(dlg, nullptr);
        dlg->m_pFiltering->setChecked(filtering);
        ASSERT_TRUE(dlg->OnOK());
        EXPECT_EQ(app.m_wChangeMask, filtering ? 0x13 : 0x11);
    }
    // A download made before the device or the configuration changed no longer counts, offline only.
    for (uint32_t offline : {0u, 1u}) {
        g_bOffline = offline;
        g_bProgramBlockStale = 1;
        app.m_bProgramBlocksAvailable = 1;
        Open();
        EXPECT_EQ(app.m_bProgramBlocksAvailable, offline != 0 ? 0u : 1u) << offline;
    }
    g_bProgramBlockStale = 0;
}

} // namespace

TEST_F(GlobalOptionsTest, TheTesterPresentChoiceReachesEveryDiagnosticService)
{
    CreateDiagServiceObjects();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    CGlobalOptions *dlg = Open();
    dlg->m_pTesterPresent->setChecked(true);
    ASSERT_TRUE(dlg->OnOK());
    EXPECT_EQ(diag->m_bTesterPresentEnabled, 1u);
    uint32_t flagged = 0;
    ForEachDiagService([&](CCanDiagServs *s) {
        if (uint32_t *flag = s->TesterPresentFlag()) {
            EXPECT_EQ(*flag, 1u);
            ++flagged;
        }
    });
    EXPECT_GT(flagged, 50u);
    DeleteDiagServiceObjects();
}

namespace {

// A transmit table of one row and a responder line of each case: a line whose response reference is blank makes
// the responder box unusable but, unlike an empty table, leaves the application's responder flags alone.
TEST_F(GlobalOptionsTest, AResponderLineWithABlankReferenceDisablesTheBoxAndKeepsTheFlags)
{
    auto *row = new TftFrameNode;
    row->pNext = new TftFrameNode;
    COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead = row;
    auto *line = new FrRespLine;
    line->pNext = new FrRespLine;
    line->strLinkKind = QStringLiteral("Line#");
    FreeFrRespLines();
    g_pFrRespLineHead = line;
    g_bOffline = 1;
    struct Case {
        const char *reference;
        bool usable;
    };
    for (const Case &c : {Case{"1", true}, Case{"   ", false}, Case{"", false}}) {
        SCOPED_TRACE(c.reference);
        line->strLinkValue = QString::fromLatin1(c.reference);
        TheApp().m_bResponderEnabled = 1;
        TheApp().m_bResponderAvailable = 1;
        CGlobalOptions *dlg = Open();
        if (dlg == nullptr) {
            ADD_FAILURE() << "no dialog";
            continue;
        }
        EXPECT_EQ(dlg->m_pResponder->isEnabled(), c.usable);
        EXPECT_EQ(dlg->m_pResponder->isChecked(), c.usable);
        EXPECT_EQ(TheApp().m_bResponderEnabled, 1u);
        EXPECT_EQ(TheApp().m_bResponderAvailable, 1u);
    }
    // A responder list of nothing but its spare line is no more usable, and leaves the flags alike.
    FreeFrRespLines();
    g_pFrRespLineHead = new FrRespLine;
    TheApp().m_bResponderEnabled = 1;
    TheApp().m_bResponderAvailable = 1;
    if (CGlobalOptions *dlg = Open()) {
        EXPECT_FALSE(dlg->m_pResponder->isEnabled());
        EXPECT_FALSE(dlg->m_pResponder->isChecked());
    } else {
        ADD_FAILURE() << "no dialog";
    }
    EXPECT_EQ(TheApp().m_bResponderEnabled, 1u);
    EXPECT_EQ(TheApp().m_bResponderAvailable, 1u);
    FreeFrRespLines();
    tft::EmptyList();
}

} // namespace

namespace {

int LaunchFrames(CMainFrame *main)
{
    int n = 0;
    for (CPersistentFrame *f : main->FramesFrontToBack())
        n += f->ViewKind() == 12 ? 1 : 0;
    return n;
}

// With the launch services view open, OK rebuilds it; only a change of diagnostic protocol tells it not to bring
// back its earlier service rows. With the view closed nothing opens and the mark stays.
TEST_F(GlobalOptionsTest, OkRebuildsAnOpenLaunchViewAndAProtocolChangeClearsItsRestoreMark)
{
    struct Case {
        const char *what;
        bool viewOpen;
        uint8_t initialMode; // 0 GMLAN, 1 UDS
        bool chooseUds;
        uint32_t restoreAfter;
        int framesAfter;
    };
    const Case cases[] = {
        {"GMLAN to UDS, open", true, 0, true, 0, 1},  {"UDS to GMLAN, open", true, 1, false, 0, 1},
        {"GMLAN kept, open", true, 0, false, 1, 1},   {"UDS kept, open", true, 1, true, 1, 1},
        {"GMLAN to UDS, closed", false, 0, true, 1, 0},
    };
    g_bOffline = 1;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (CPersistentFrame *f : frame->FramesFrontToBack())
            if (f->ViewKind() == 12)
                delete f;
        TheAppFrame().m_bLaunchFrameOpen = 0;
        if (c.viewOpen) {
            TheApp().OnLaunchDiagnosticServices();
            ASSERT_EQ(LaunchFrames(frame), 1);
            ASSERT_EQ(TheAppFrame().m_bLaunchFrameOpen, 1u);
        }
        AppIni().WriteString(QStringLiteral("DIAGNOSTICS"), QStringLiteral("GMLAN"), QString::number(c.initialMode));
        diag->m_bRestoreLaunchList = 1;
        CGlobalOptions *dlg = Open();
        ASSERT_NE(dlg, nullptr);
        (c.chooseUds ? dlg->m_pUds : dlg->m_pGmlan)->setChecked(true);
        ASSERT_TRUE(dlg->OnOK());
        EXPECT_EQ(diag->m_bRestoreLaunchList, c.restoreAfter);
        EXPECT_EQ(LaunchFrames(frame), c.framesAfter);
        EXPECT_EQ(diag->m_nProtocolMode, c.chooseUds ? 1u : 0u);
    }
}

} // namespace

namespace {

// Each box reaches its own field: the rows give every pair of boxes different states, so two fields swapped or
// one read from its neighbour's box shows in some row.
TEST_F(GlobalOptionsTest, OkStoresEachFeatureBoxInItsOwnField)
{
    g_bOffline = 1;
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    struct Row {
        bool autoJump, auto4X, blocks, responder;
    };
    const Row rows[] = {{true, false, true, false}, {false, true, false, true}, {true, true, false, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.autoJump << r.auto4X << r.blocks << r.responder);
        app.m_bResponderAvailable = 1;
        app.m_bProgramBlocksAvailable = 1;
        CGlobalOptions *dlg = Open();
        ASSERT_NE(dlg, nullptr);
        dlg->m_pAutoJump->setChecked(r.autoJump);
        dlg->m_pAuto4X->setChecked(r.auto4X);
        dlg->m_pProgramBlocks->setChecked(r.blocks);
        dlg->m_pResponder->setChecked(r.responder);
        ASSERT_TRUE(dlg->OnOK());
        EXPECT_EQ(s.m_bAutoJumpHighSpeed, r.autoJump ? 1u : 0u);
        EXPECT_EQ(s.m_bJ1850HighSpeed4X, r.auto4X ? 1u : 0u);
        EXPECT_EQ(app.m_bProgramBlocksEnabled, r.blocks ? 1u : 0u);
        EXPECT_EQ(g_bProgramBlocksOn, r.blocks ? 1u : 0u);
        EXPECT_EQ(app.m_bResponderEnabled, r.responder ? 1u : 0u);
        EXPECT_EQ(g_bFrameResponderOn, r.responder ? 1u : 0u);
    }
}

// The chosen folder becomes the application's last folder and the default folder of configuration files.
TEST_F(GlobalOptionsTest, TheBrowsedFolderIsShownAndStoredInBothPlaces)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = QDir(dir.path()).canonicalPath();
    TheApp().m_strLastFolder = QStringLiteral("/last/before");
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = QStringLiteral("/default/before");
    CGlobalOptions *dlg = Open();
    ASSERT_NE(dlg, nullptr);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto *folders = qobject_cast<CFolderDialog *>(QApplication::activeModalWidget());
        if (folders == nullptr)
            return;
        opened = true;
        folders->setDirectory(chosen);
        folders->accept();
        if (folders->isVisible())
            folders->reject();
    });
    dlg->OnBrowseFolder();
    ASSERT_TRUE(opened);
    EXPECT_EQ(QDir(TheApp().m_strLastFolder).canonicalPath(), chosen);
    EXPECT_EQ(QDir(COzmGlobalsMgr::GetInstance()->m_strDefaultFolder).canonicalPath(), chosen);
    EXPECT_EQ(dlg->m_pFolder->text(), TheApp().m_strLastFolder);
}

} // namespace
