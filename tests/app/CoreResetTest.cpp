// The application core's reset: every member goes back to the value a fresh application core starts with, through
// the program-wide reset that runs between runs of the program's state (and between tests).
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/SingleInstance.h"
#include "app/StringListNode.h"
#include "app/TavorlinApp.h"
#include "database/import/ImporterHolder.h"
#include "framework/OzmSFPMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/ProgramGlobals.h"

#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Every member of the core away from its start value (the pointers at objects of the test).
void MoveEveryMember(CTavorlinAppCore &a, QWidget *window)
{
    // The window belongs to the calling test and lives on its stack, so the reset may only forget
    // these two pointers, not delete what they point at.
    a.m_pMainWnd = window;
    a.m_pGlobalOptionsDlg = window;
    // The sequence is consistent in itself: one lead-in and one loop scheduler make the two ids,
    // both counted as created, with the second one current.
    a.m_SchedulerSequence.anSchedulerIds = {7, 8};
    a.m_SchedulerSequence.nLeadInSchedulers = 1;
    a.m_SchedulerSequence.nLoopSchedulers = 1;
    a.m_SchedulerSequence.nCurrentIndex = 1;
    a.m_SchedulerSequence.nCreatedCount = 2;
    a.m_strConfigName = QStringLiteral("bench");
    a.m_nDeviceKind = 1;
    a.m_strDeviceAddress = QStringLiteral("10.0.0.9");
    a.m_nChannelMask = 0x0F;
    a.m_bConfigSaved = 1;
    // This flag starts at 1, so 0 is the value that differs from the start; the same rule picks
    // each value here. A member set to its start value would pass the later check even if the
    // reset skipped it.
    a.m_bConfigVersionKnown = 0;
    a.m_bConfigDatabaseReady = 1;
    a.m_bDatabaseFileOk = 1;
    a.m_bAttachingDatabase = 1;
    a.m_strLastFolder = QStringLiteral("/last");
    a.m_bUcsFileSet = 1;
    a.m_bDiagConfigChanged = 1;
    a.m_bApplyFilterTableSilently = 1;
    a.m_bApplyResponderSilently = 1;
    // The two bytes and the text below agree when the low byte comes first: 0x10 + 0x27 * 256 = 16
    // + 9984 = 10000.
    a.m_abIoCardBytes[0] = 0x10;
    a.m_abIoCardBytes[1] = 0x27;
    a.m_strIoCardBytes = QStringLiteral("10000");
    a.m_nHotKeyResult = 3;
    a.m_strActiveViewName = QStringLiteral("StatusView");
    for (int c = 0; c < 12; ++c) {
        a.m_bBlockRadio[c] = a.m_bPassRadio[c] = a.m_bFilterBlock[c] = a.m_bFilterPass[c] = 1;
        // Taken by reference, so that the member's own columns are filled and not copies of them.
        // One entry per column is enough for the isEmpty check to catch a column left over.
        for (QStringList &col : a.m_arrFilterColumns[c])
            col = QStringList{QStringLiteral("x")};
        a.m_anDbByteOrder[c] = 2;
        a.m_anChannelConfig[c] = 5;
        a.m_abLastBlockFrames[c] = a.m_abLastPassFrames[c] = a.m_abLastShownChannel[c] = 1;
    }
    a.m_bEnableFiltering = a.m_bProgramBlocksEnabled = a.m_bResponderEnabled = 1;
    a.m_astrFilterTableImage = QStringList{QStringLiteral("row")};
    a.m_nFilterDataSaveStatus = 1;
    a.m_bResponderAvailable = a.m_bProgramBlocksAvailable = 1;
    a.m_strProgramBlockFileName = QStringLiteral("/blocks/b.out");
    a.m_bConnectRequested = a.m_bGlobalOptionsChanged = 1;
    a.m_bUcsSettingChanged = a.m_bUcsEnabled = a.m_bLoadingConfiguration = 1;
    a.m_strUcsFilePath = QStringLiteral("/s.ucs");
    a.m_nPendingConfigParts = 4;
    a.m_wChangeMask = 0xFF;
    a.m_strTftFileName = QStringLiteral("/t.tft");
    a.m_bTftEdited = a.m_bTftDataSaveStatus = 1;
    a.m_strRftFilePath = QStringLiteral("/f.rft");
    a.m_strDataFilePath = QStringLiteral("/d.db");
    a.m_strConfigPath = QStringLiteral("/c.xml");
    // Also by reference; a copy would leave the address at its start value and the check would
    // prove nothing.
    for (uint32_t &w : a.m_DeviceConnectAddress)
        w = 9;
    for (int g = 0; g < 4; ++g) {
        a.m_abSignalGraphFrameFlag[g] = a.m_abSignalGraphOpen[g] = 1;
        // One field is moved in each of these structures, and the same field is compared
        // afterwards. The statistics layout and the bit timing defaults below are handled in the
        // same way.
        a.m_aSignalGraphConfig[g].nSignalCount = 2;
    }
    a.m_strTitleConfigFile = QStringLiteral("c.xml");
    a.m_bScrollGridLines = a.m_bQuietConnect = a.m_bIoCard = a.m_bIoCombination = a.m_bCan82527Card = 1;
    a.m_nDbByteOrder = 3;
    a.m_bUcsScriptHasLines = 1;
    a.m_StatisticsLayout.nRowCount = 2;
    a.m_BitTimingDefaults.nCanDwBtr0 = 0x31;
    // The quotation marks are part of the stored text.
    a.m_strManualPath = QStringLiteral("\"/manual\"");
    a.m_strReservedConfigPath = QStringLiteral("/RESERVED.XML");
    a.m_bGmModeNextStart = 1;
    a.m_bConfigReadFailed = 1;
    a.m_strDiagConfigPath = QStringLiteral("/d.cfg");
    a.m_strInstanceName = QStringLiteral("other");
    a.m_DocTemplates.push_back(nullptr); // the templates belong to the main window; the core only lists them
}

// Compares with a newly constructed core instead of literals, so a changed default needs no edit
// here. Pointers and owned lists are checked directly for null or empty. A new member has to be
// added both here and in MoveEveryMember: without the move, the comparison can pass on a value
// that never changed.
void ExpectStartValues(const CTavorlinAppCore &a)
{
    const CTavorlinAppCore fresh;
    EXPECT_EQ(a.m_pMainWnd, nullptr);
    EXPECT_EQ(a.m_pGlobalOptionsDlg, nullptr);
    EXPECT_EQ(a.m_pSplashWnd, nullptr);
    // MoveEveryMember sets no guard; the single-instance test below covers a guard that is really
    // held.
    EXPECT_EQ(a.m_pInstanceGuard, nullptr);
    EXPECT_TRUE(a.m_SchedulerSequence.anSchedulerIds.empty());
    // One sum covers four counters that start at zero. Left as MoveEveryMember set them, they
    // would give 1 + 1 + 1 + 2 = 5.
    EXPECT_EQ(a.m_SchedulerSequence.nLeadInSchedulers + a.m_SchedulerSequence.nLoopSchedulers +
                  a.m_SchedulerSequence.nCurrentIndex + a.m_SchedulerSequence.nCreatedCount,
              0u);
    EXPECT_TRUE(a.m_DocTemplates.empty());
    EXPECT_EQ(a.m_strConfigName, fresh.m_strConfigName);
    EXPECT_EQ(a.m_nDeviceKind, fresh.m_nDeviceKind);
    EXPECT_EQ(a.m_strDeviceAddress, fresh.m_strDeviceAddress);
    EXPECT_EQ(a.m_nChannelMask, fresh.m_nChannelMask);
    EXPECT_EQ(a.m_bConfigSaved, fresh.m_bConfigSaved);
    EXPECT_EQ(a.m_bConfigVersionKnown, fresh.m_bConfigVersionKnown);
    EXPECT_EQ(a.m_bConfigDatabaseReady, fresh.m_bConfigDatabaseReady);
    EXPECT_EQ(a.m_bDatabaseFileOk, fresh.m_bDatabaseFileOk);
    EXPECT_EQ(a.m_bAttachingDatabase, fresh.m_bAttachingDatabase);
    EXPECT_EQ(a.m_strLastFolder, fresh.m_strLastFolder);
    EXPECT_EQ(a.m_bUcsFileSet, fresh.m_bUcsFileSet);
    EXPECT_EQ(a.m_bDiagConfigChanged, fresh.m_bDiagConfigChanged);
    EXPECT_EQ(a.m_bApplyFilterTableSilently, fresh.m_bApplyFilterTableSilently);
    EXPECT_EQ(a.m_bApplyResponderSilently, fresh.m_bApplyResponderSilently);
    EXPECT_EQ(a.m_abIoCardBytes[0], fresh.m_abIoCardBytes[0]);
    EXPECT_EQ(a.m_abIoCardBytes[1], fresh.m_abIoCardBytes[1]);
    EXPECT_EQ(a.m_strIoCardBytes, fresh.m_strIoCardBytes);
    EXPECT_EQ(a.m_nHotKeyResult, fresh.m_nHotKeyResult);
    EXPECT_EQ(a.m_strActiveViewName, fresh.m_strActiveViewName);
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(a.m_bBlockRadio[c], fresh.m_bBlockRadio[c]);
        EXPECT_EQ(a.m_bPassRadio[c], fresh.m_bPassRadio[c]);
        EXPECT_EQ(a.m_bFilterBlock[c], fresh.m_bFilterBlock[c]);
        EXPECT_EQ(a.m_bFilterPass[c], fresh.m_bFilterPass[c]);
        // MoveEveryMember left one text in each column, so a column that was missed shows up here
        // with its channel and its index.
        for (int k = 0; k < CTavorlinAppCore::kFilterColumns; ++k)
            EXPECT_TRUE(a.m_arrFilterColumns[c][k].isEmpty()) << k;
        EXPECT_EQ(a.m_anDbByteOrder[c], fresh.m_anDbByteOrder[c]);
        EXPECT_EQ(a.m_anChannelConfig[c], fresh.m_anChannelConfig[c]);
        EXPECT_EQ(a.m_abLastBlockFrames[c], fresh.m_abLastBlockFrames[c]);
        EXPECT_EQ(a.m_abLastPassFrames[c], fresh.m_abLastPassFrames[c]);
        EXPECT_EQ(a.m_abLastShownChannel[c], fresh.m_abLastShownChannel[c]);
    }
    EXPECT_EQ(a.m_bEnableFiltering, fresh.m_bEnableFiltering);
    EXPECT_EQ(a.m_bProgramBlocksEnabled, fresh.m_bProgramBlocksEnabled);
    EXPECT_EQ(a.m_bResponderEnabled, fresh.m_bResponderEnabled);
    EXPECT_EQ(a.m_astrFilterTableImage, fresh.m_astrFilterTableImage);
    EXPECT_EQ(a.m_nFilterDataSaveStatus, fresh.m_nFilterDataSaveStatus);
    EXPECT_EQ(a.m_bResponderAvailable, fresh.m_bResponderAvailable);
    EXPECT_EQ(a.m_bProgramBlocksAvailable, fresh.m_bProgramBlocksAvailable);
    EXPECT_EQ(a.m_strProgramBlockFileName, fresh.m_strProgramBlockFileName);
    EXPECT_EQ(a.m_bConnectRequested, fresh.m_bConnectRequested);
    EXPECT_EQ(a.m_bGlobalOptionsChanged, fresh.m_bGlobalOptionsChanged);
    EXPECT_EQ(a.m_bUcsSettingChanged, fresh.m_bUcsSettingChanged);
    EXPECT_EQ(a.m_bUcsEnabled, fresh.m_bUcsEnabled);
    EXPECT_EQ(a.m_bLoadingConfiguration, fresh.m_bLoadingConfiguration);
    EXPECT_EQ(a.m_strUcsFilePath, fresh.m_strUcsFilePath);
    EXPECT_EQ(a.m_nPendingConfigParts, fresh.m_nPendingConfigParts);
    EXPECT_EQ(a.m_wChangeMask, fresh.m_wChangeMask);
    EXPECT_EQ(a.m_strTftFileName, fresh.m_strTftFileName);
    EXPECT_EQ(a.m_bTftEdited, fresh.m_bTftEdited);
    EXPECT_EQ(a.m_bTftDataSaveStatus, fresh.m_bTftDataSaveStatus);
    EXPECT_EQ(a.m_strRftFilePath, fresh.m_strRftFilePath);
    EXPECT_EQ(a.m_strDataFilePath, fresh.m_strDataFilePath);
    EXPECT_EQ(a.m_strConfigPath, fresh.m_strConfigPath);
    // The address is compared word by word, so a failure names the word that kept its 9.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(a.m_DeviceConnectAddress[k], fresh.m_DeviceConnectAddress[k]) << k;
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(a.m_abSignalGraphFrameFlag[g], fresh.m_abSignalGraphFrameFlag[g]);
        EXPECT_EQ(a.m_abSignalGraphOpen[g], fresh.m_abSignalGraphOpen[g]);
        EXPECT_EQ(a.m_apSignalGraphView[g], nullptr);
        EXPECT_EQ(a.m_aSignalGraphConfig[g].nSignalCount, fresh.m_aSignalGraphConfig[g].nSignalCount);
    }
    EXPECT_EQ(a.m_strTitleConfigFile, fresh.m_strTitleConfigFile);
    EXPECT_EQ(a.m_bScrollGridLines, fresh.m_bScrollGridLines);
    EXPECT_EQ(a.m_bQuietConnect, fresh.m_bQuietConnect);
    EXPECT_EQ(a.m_bIoCard, fresh.m_bIoCard);
    EXPECT_EQ(a.m_bIoCombination, fresh.m_bIoCombination);
    EXPECT_EQ(a.m_bCan82527Card, fresh.m_bCan82527Card);
    EXPECT_EQ(a.m_nDbByteOrder, fresh.m_nDbByteOrder);
    EXPECT_EQ(a.m_bUcsScriptHasLines, fresh.m_bUcsScriptHasLines);
    EXPECT_EQ(a.m_StatisticsLayout.nRowCount, fresh.m_StatisticsLayout.nRowCount);
    EXPECT_EQ(a.m_BitTimingDefaults.nCanDwBtr0, fresh.m_BitTimingDefaults.nCanDwBtr0);
    EXPECT_EQ(a.m_strManualPath, fresh.m_strManualPath);
    EXPECT_EQ(a.m_strReservedConfigPath, fresh.m_strReservedConfigPath);
    EXPECT_EQ(a.m_bGmModeNextStart, fresh.m_bGmModeNextStart);
    EXPECT_EQ(a.m_bConfigReadFailed, fresh.m_bConfigReadFailed);
    EXPECT_EQ(a.m_strDiagConfigPath, fresh.m_strDiagConfigPath);
    EXPECT_EQ(a.m_strInstanceName, fresh.m_strInstanceName);
}

// The program-wide state a run starts in, as the program's own start sees it (taken while the test program loads,
// before any reset runs) and as each reset between runs puts it back.
struct ProgramStartState {
    // TakeStartState fills this structure by position. The members share one type, so swapping two
    // of them here, or two values there, would still compile and only mix up what the checks
    // report.
    uint32_t offline, monitoringStopped, monitoringStarted, playbackActive, bufferEmpty, sequenceRunning;
    uint32_t capturedFiltered, programBlocks, configModified, settingsChanged, maskCopy, fillOnce;
    uint32_t infoViewActive, signalViewOpen;
    // In the order TakeStartState lists the views, which is what the index in a failure message
    // refers to: view 0 is the transmit view, view 7 the playback view.
    uint32_t closed[8];
};
// Copies the globals at the moment of the call, so one set of checks serves both the load-time
// state and the state after a reset. The fourteen single values come first, then the eight closed
// flags, in the order of the structure's members.
ProgramStartState TakeStartState()
{
    return {g_bOffline,
            g_bMonitoringStopped,
            g_bMonitoringStarted,
            g_bPlaybackActive,
            g_bBufferEmpty,
            g_bSchedulerSequenceRunning,
            g_bCapturedModeFiltered,
            g_bProgramBlocksEnabled,
            g_bConfigModified,
            g_bSettingsChanged,
            g_nChannelMaskCopy,
            g_bFillOnce,
            g_bInfoViewActive,
            g_bSignalViewOpen,
            {g_bTransmitViewClosed, g_bScrollingViewClosed, g_bSignalViewClosed, g_bStatisticsViewClosed,
             g_bInPlaceViewClosed, g_bOfflineViewClosed, g_bStatusViewClosed, g_bPlaybackViewClosed}};
}
// Initialised before main runs. Globals with constant initialisers already hold their values by
// then; one set by running code in another source file might not, because the order between files
// is not fixed.
const ProgramStartState s_loadState = TakeStartState();

// Uses literals, not a comparison of the two snapshots: a start value that was wrong both at load
// and after the reset would otherwise go unnoticed.
void ExpectProgramStartState(const ProgramStartState &s)
{
    EXPECT_EQ(s.offline, 1u);
    // Stopped and started are two separate flags, so each is checked; at the start they are
    // opposites.
    EXPECT_EQ(s.monitoringStopped, 1u);
    EXPECT_EQ(s.monitoringStarted, 0u);
    EXPECT_EQ(s.playbackActive, 0u);
    EXPECT_EQ(s.bufferEmpty, 1u);
    EXPECT_EQ(s.sequenceRunning, 0u);
    EXPECT_EQ(s.capturedFiltered, 0u);
    EXPECT_EQ(s.programBlocks, 0u);
    EXPECT_EQ(s.configModified, 0u);
    EXPECT_EQ(s.settingsChanged, 0u);
    EXPECT_EQ(s.maskCopy, 0u);
    EXPECT_EQ(s.fillOnce, 1u);
    EXPECT_EQ(s.infoViewActive, 0u);
    EXPECT_EQ(s.signalViewOpen, 0u);
    for (int v = 0; v < 8; ++v)
        EXPECT_EQ(s.closed[v], 1u) << "view " << v;
}

TEST(CoreReset, ARunStartsOfflineWithEveryViewClosedAndNoChannel)
{
    {
        // The inner block ends this trace before the reset part, so that a failure names the right
        // one of the two snapshots.
        SCOPED_TRACE("as the program loads");
        ExpectProgramStartState(s_loadState);
    }
    // Each value that ProgramStartState holds is moved off its start: the ones go to zero, the
    // zeros to one, and the mask to 5. Any of them that the reset forgets then fails its own
    // check.
    g_bOffline = g_bMonitoringStopped = g_bBufferEmpty = g_bFillOnce = 0;
    g_bMonitoringStarted = g_bPlaybackActive = g_bSchedulerSequenceRunning = g_bCapturedModeFiltered = 1;
    g_bProgramBlocksEnabled = g_bConfigModified = g_bSettingsChanged = 1;
    g_nChannelMaskCopy = 0x5;
    g_bInfoViewActive = g_bSignalViewOpen = 1;
    // Goes through addresses, so that the globals themselves are cleared.
    for (uint32_t *f : {&g_bTransmitViewClosed, &g_bScrollingViewClosed, &g_bSignalViewClosed,
                        &g_bStatisticsViewClosed, &g_bInPlaceViewClosed, &g_bOfflineViewClosed, &g_bStatusViewClosed,
                        &g_bPlaybackViewClosed})
        *f = 0;
    CTavorlinApp &app = TheApp();
    // ExpectStartValues does not look at the channel count, so its return from 4 to 12 is checked
    // only in this test.
    app.m_nChannelCount = 4;
    // Adds a message before the reset; afterwards the Information lines must be down to their
    // first node.
    COzmSFPMgr::GetInstance()->AppendStatusMessage(QStringLiteral("line"));
    ResetProgramGlobalsForTest();
    {
        SCOPED_TRACE("after a reset");
        ExpectProgramStartState(TakeStartState());
    }
    // Literals pin the defaults themselves. ExpectStartValues would accept a changed default,
    // because the fresh core would change along with it.
    EXPECT_EQ(app.m_nChannelCount, 12);
    EXPECT_EQ(app.m_nChannelMask, 0u);
    EXPECT_EQ(app.m_nDeviceKind, 3u);
    EXPECT_EQ(app.m_bConfigVersionKnown, 1u);
    // A single blank, not an empty text: isEmpty() is false for these two names at the start.
    EXPECT_EQ(app.m_strTftFileName, QStringLiteral(" "));
    EXPECT_EQ(app.m_strRftFilePath, QStringLiteral(" "));
    // The Information lines hold only their empty first node.
    ASSERT_NE(app.m_pInfoLineHead, nullptr);
    // Head and tail are the same node and nothing follows it, so the list has exactly one. The
    // count is still 0, because that first node is not counted as a line.
    EXPECT_EQ(app.m_pInfoLineHead, app.m_pInfoLineTail);
    EXPECT_EQ(app.m_pInfoLineHead->pNext, nullptr);
    EXPECT_TRUE(app.m_pInfoLineHead->strText.isEmpty());
    EXPECT_EQ(app.m_nInfoLineCount, 0u);
}

TEST(CoreReset, EveryMemberGoesBackToTheStartValueOfAFreshCore)
{
    // Declared here so that it outlives the reset; the core still points at it when the reset
    // runs.
    QWidget window;
    CTavorlinApp &app = TheApp();
    MoveEveryMember(app, &window);
    ResetProgramGlobalsForTest();
    ExpectStartValues(app);
}

// The reset frees the lists the folders above the core own (here the held import parsers, which nothing else
// frees), so that the next run starts without them.
TEST(CoreReset, TheListsOwnedByTheFoldersAreFreed)
{
    // Called for its effect only: afterwards a parser is held. The assertion that follows makes
    // sure there is something to free, since the last check would also pass if none had ever been
    // created.
    HeldVectorTxtImporter();
    ASSERT_NE(ExistingVectorTxtImporter(), nullptr);
    ResetProgramGlobalsForTest();
    EXPECT_EQ(ExistingVectorTxtImporter(), nullptr);
}

// The reset gives up the single instance the core held: another holder can take the same name at once.
TEST(CoreReset, TheSingleInstanceHeldIsGivenUp)
{
    // A random name keeps the test apart from a running program and from other test runs on the
    // same machine, which could otherwise hold the name already.
    const QString name = QStringLiteral("TavorlinTest ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    CTavorlinApp &app = TheApp();
    app.m_pInstanceGuard = std::make_unique<CSingleInstance>();
    // The test goes on only if the guard really holds the name; otherwise the second Acquire would
    // prove nothing about the reset.
    ASSERT_EQ(app.m_pInstanceGuard->Acquire(name, 1000), CSingleInstance::First);
    ResetProgramGlobalsForTest();
    EXPECT_EQ(app.m_pInstanceGuard, nullptr);
    CSingleInstance next;
    // Being First again under the same name shows that the reset released the name itself and did
    // not merely clear the pointer.
    EXPECT_EQ(next.Acquire(name, 1000), CSingleInstance::First);
    next.Release();
}

} // namespace
