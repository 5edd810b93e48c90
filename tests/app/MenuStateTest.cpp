// Enabled and checked states of the application's menu items and toolbar buttons, the commands' refusals, the
// feature toggles and the Filter Table command's hand-over.
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/TavorlinApp.h"
#include "filters/FilterTableBank.h"
#include "shell/MainFrame.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

using Update = void (CTavorlinAppCore::*)(CCmdUI *) const;

std::optional<bool> EnabledBy(Update update)
{
    CCmdUI cmd;
    (TheApp().*update)(&cmd);
    return cmd.enabled;
}

struct Flags {
    uint32_t offline, triggered, modified, mask, ioCard;
};

TEST(MenuStates, ConfigurationItemsFollowTheMonitoringState)
{
    struct Row {
        const char *item;
        Update update;
        // Expected enabled state for each flag set below, in order.
        bool expected[6];
    } rows[] = {
        {"Trigger Configuration",
         &CTavorlinAppCore::OnUpdateTriggerConfiguration,
         {true, false, false, false, false, false}},
        {"Buffer Configuration", &CTavorlinAppCore::OnUpdateBufferConfiguration, {true, true, false, true, true, true}},
        {"Hardware Configuration",
         &CTavorlinAppCore::OnUpdateHardwareConfiguration,
         {true, true, false, true, true, true}},
        {"Statistics View", &CTavorlinAppCore::OnUpdateStatisticsView, {false, false, true, false, false, false}},
        {"Frame Responder", &CTavorlinAppCore::OnUpdateFrameResponder, {true, false, false, false, true, true}},
        {"User Configured Scheduler",
         &CTavorlinAppCore::OnUpdateUserConfiguredScheduler,
         {true, false, false, false, true, true}},
        {"Program Blocks", &CTavorlinAppCore::OnUpdateProgramBlocks, {true, true, false, true, true, true}},
        {"Start Playback", &CTavorlinAppCore::OnUpdateStartPlayback, {true, false, false, false, true, true}},
        {"Import Database", &CTavorlinAppCore::OnUpdateImportDatabase, {false, false, false, false, false, false}},
        {"Import DBC File", &CTavorlinAppCore::OnUpdateImportDbcFile, {true, true, false, true, true, true}},
        {"Save Diagnostic Configuration",
         &CTavorlinAppCore::OnUpdateSaveDiagnosticConfiguration,
         {true, true, false, true, true, true}},
        {"Load Diagnostic Configuration",
         &CTavorlinAppCore::OnUpdateLoadDiagnosticConfiguration,
         {true, true, false, true, true, true}},
        {"Filter Table", &CTavorlinAppCore::OnUpdateFilterTable, {true, true, false, true, true, false}},
        {"Database items", &CTavorlinAppCore::OnUpdateOfflineOnly, {true, true, false, true, true, true}},
    };
    const Flags sets[6] = {
        {1, 1, 1, 1, 0}, // offline, triggered buffer, modified, channel 1
        {1, 0, 0, 1, 0}, // offline, not triggered, not modified
        {0, 1, 1, 1, 0}, // monitoring runs
        {1, 0, 0, 0, 0}, // offline, no channel
        {1, 0, 1, 0, 0}, // offline, modified, no channel
        {1, 0, 1, 1, 1}, // offline, modified, IO card
    };
    for (int s = 0; s < 6; ++s) {
        g_bOffline = sets[s].offline;
        g_bBufferTriggered = sets[s].triggered;
        g_bConfigModified = sets[s].modified;
        TheApp().m_nChannelMask = sets[s].mask;
        TheApp().m_bIoCard = sets[s].ioCard;
        for (const Row &r : rows)
            EXPECT_EQ(EnabledBy(r.update).value_or(false), r.expected[s]) << r.item << " in set " << s;
    }
}

// Statistics View while monitoring runs: only with an enabled channel and without an IO card.
TEST(MenuStates, StatisticsViewNeedsAChannelAndNoIoCardWhileMonitoring)
{
    struct Case {
        uint32_t mask, ioCard;
        bool enabled;
    } cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}};
    g_bOffline = 0;
    for (const Case &c : cases) {
        TheApp().m_nChannelMask = c.mask;
        TheApp().m_bIoCard = c.ioCard;
        EXPECT_EQ(EnabledBy(&CTavorlinAppCore::OnUpdateStatisticsView).value_or(false), c.enabled)
            << "mask " << c.mask << " IO card " << c.ioCard;
    }
    g_bOffline = 1;
    TheApp().m_nChannelMask = 0;
    TheApp().m_bIoCard = 0;
}

// The main window's items and toolbar buttons take these states from the same rules: offline with everything
// that the items need, then while monitoring runs.
TEST(MenuStates, MainWindowItemsFollowTheRules)
{
    CMainFrame frame;
    CTavorlinApp &app = TheApp();
    g_bBufferTriggered = 1;
    app.m_nChannelMask = 1;
    app.m_bIoCard = 0;
    app.m_bResponderAvailable = 1;
    app.m_bUcsScriptHasLines = 1;
    app.m_bProgramBlocksAvailable = 1;
    app.m_bEnableFiltering = 1;
    g_bConfigModified = 1; // as start-up leaves it
    struct Row {
        uint32_t id;
        bool offline;
        bool monitoring;
    } rows[] = {
        {32808, true, false}, {32788, true, false}, {32800, true, false}, {32791, false, true}, {32855, true, false},
        {32916, true, false}, {32938, true, false}, {32952, true, false}, {32792, true, true},  {32793, true, false},
        {32794, true, false}, {32771, true, false}, {32777, true, false}, {32778, true, false}, {32779, true, false},
        {32948, true, false}, {32949, true, false}, {32950, true, false}, {32799, true, false}, {33172, true, false},
        {32955, true, true},  {32985, true, true},  {32986, true, false}, {32987, true, false}, {32988, true, false},
        {33093, true, false}, {33094, true, false}, {33162, true, false},
    };
    for (int running = 0; running < 2; ++running) {
        g_bOffline = running == 0 ? 1 : 0;
        frame.UpdateCommandStates();
        for (const Row &r : rows) {
            QAction *a = frame.Action(r.id);
            ASSERT_NE(a, nullptr) << r.id;
            EXPECT_EQ(a->isEnabled(), running == 0 ? r.offline : r.monitoring) << r.id << " running " << running;
        }
        // The toggles show their feature's switch.
        EXPECT_TRUE(frame.Action(32985)->isChecked());
        EXPECT_FALSE(frame.Action(32986)->isChecked());
    }
    g_bOffline = 1;
}

TEST(MenuStates, SetupDiagnosticsIsLeftAloneWithAnIoCard)
{
    TheApp().m_bIoCard = 0;
    EXPECT_EQ(EnabledBy(&CTavorlinAppCore::OnUpdateSetupDiagnosticConfiguration), std::optional<bool>(true));
    TheApp().m_bIoCard = 1;
    EXPECT_FALSE(EnabledBy(&CTavorlinAppCore::OnUpdateSetupDiagnosticConfiguration).has_value());
}

TEST(MenuStates, ScrollingGridItemsSwap)
{
    CTavorlinApp &app = TheApp();
    struct Case {
        uint32_t open, grid;
        bool withGrid, noGrid;
    } cases[] = {{0, 0, true, true}, {0, 1, true, true}, {1, 0, true, false}, {1, 1, false, true}};
    for (const Case &c : cases) {
        g_bScrollingViewOpen = c.open;
        app.m_bScrollGridLines = c.grid;
        EXPECT_EQ(EnabledBy(&CTavorlinAppCore::OnUpdateScrollingWithGrid).value_or(false), c.withGrid);
        EXPECT_EQ(EnabledBy(&CTavorlinAppCore::OnUpdateScrollingNoGrid).value_or(false), c.noGrid);
    }
}

TEST(MenuCommands, RefusalsWithoutChannels)
{
    CTavorlinApp &app = TheApp();
    int responderRuns = 0;
    int setupRuns = 0;
    SetDialogRunner(AppDialog::FrameResponder, [&] { return ++responderRuns, 1; });
    SetDialogRunner(AppDialog::DiagSetup, [&] { return ++setupRuns, 1; });
    app.m_nChannelMask = 0;
    app.OnFrameResponder();
    app.OnSetupDiagnosticConfiguration();
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63159, 63159}));
    EXPECT_EQ(responderRuns + setupRuns, 0);

    // The IO-combination flag refuses the frame responder only.
    app.m_nChannelMask = 1;
    app.m_bIoCombination = 1;
    app.OnFrameResponder();
    app.OnSetupDiagnosticConfiguration();
    EXPECT_EQ(testing_support::Messages().Count(), 3);
    EXPECT_EQ(responderRuns, 0);
    EXPECT_EQ(setupRuns, 1);
    // With a channel, no IO combination and no IO card the frame responder opens without a message.
    app.m_bIoCombination = 0;
    app.m_bIoCard = 0;
    app.OnFrameResponder();
    EXPECT_EQ(testing_support::Messages().Count(), 3);
    EXPECT_EQ(responderRuns, 1);
    app.m_nChannelMask = 0;
    SetDialogRunner(AppDialog::FrameResponder, nullptr);
    SetDialogRunner(AppDialog::DiagSetup, nullptr);
}

TEST(MenuCommands, EditorsGetTheirFrameMode)
{
    QList<uint32_t> modes;
    SetDialogRunner(AppDialog::MsgData, [&] { return modes.append(g_bDiagFrameMode), 1; });
    SetDialogRunner(AppDialog::EdtParam, [&] { return modes.append(10 + g_bDiagFrameMode), 1; });
    for (uint32_t id : {32948u, 32777u, 32949u, 32778u})
        TheApp().OnDatabaseEditor(id);
    EXPECT_EQ(modes, (QList<uint32_t>{1, 0, 11, 10}));
    SetDialogRunner(AppDialog::MsgData, nullptr);
    SetDialogRunner(AppDialog::EdtParam, nullptr);
}

TEST(FeatureToggles, ResponderUcsAndProgramBlocks)
{
    CTavorlinApp &app = TheApp();
    g_bOffline = 1;
    // No responder configuration: the button is disabled; the toggle flips only the choice.
    app.m_bConfigSaved = 1;
    app.OnToggleResponder();
    EXPECT_EQ(app.m_bResponderEnabled, 1u);
    EXPECT_EQ(g_bFrameResponderOn, 0u);
    EXPECT_EQ(app.m_wChangeMask & 0x80, 0x80);
    EXPECT_EQ(app.m_bConfigSaved, 0);
    CCmdUI cmd;
    app.OnUpdateToggleResponder(&cmd);
    EXPECT_EQ(cmd.enabled, std::optional<bool>(false));
    EXPECT_EQ(cmd.checked, std::optional<bool>(true));
    app.m_bResponderAvailable = 1;
    app.OnToggleResponder();
    EXPECT_EQ(g_bFrameResponderOn, 0u);
    app.OnToggleResponder();
    EXPECT_EQ(g_bFrameResponderOn, 1u);

    // UCS: marks the configuration changed without a change-mask bit; needs a script line.
    app.m_wChangeMask = 0;
    app.m_bConfigSaved = 1;
    app.OnToggleUcs();
    EXPECT_EQ(app.m_bUcsEnabled, 1u);
    EXPECT_EQ(app.m_bUcsSettingChanged, 1u);
    EXPECT_EQ(app.m_bConfigSaved, 0);
    EXPECT_EQ(app.m_wChangeMask, 0);
    CCmdUI ucs;
    app.OnUpdateToggleUcs(&ucs);
    EXPECT_EQ(ucs.enabled, std::optional<bool>(false));
    app.m_bUcsScriptHasLines = 1;
    CCmdUI ucs2;
    app.OnUpdateToggleUcs(&ucs2);
    EXPECT_EQ(ucs2.enabled, std::optional<bool>(true));

    // Program blocks: a stale block disables the button and clears the availability at the first update.
    app.m_bConfigSaved = 1;
    app.m_bProgramBlocksAvailable = 1;
    app.OnToggleProgramBlocks();
    EXPECT_EQ(g_bProgramBlocksOn, 1u);
    EXPECT_EQ(app.m_bConfigSaved, 1);
    // The running flag follows the program blocks choice, not the responder's (still on here).
    app.OnToggleProgramBlocks();
    EXPECT_EQ(app.m_bProgramBlocksEnabled, 0u);
    EXPECT_EQ(g_bProgramBlocksOn, 0u);
    // Without a block on the device only the choice flips.
    app.m_bProgramBlocksAvailable = 0;
    app.OnToggleProgramBlocks();
    EXPECT_EQ(app.m_bProgramBlocksEnabled, 1u);
    EXPECT_EQ(g_bProgramBlocksOn, 0u);
    app.m_bProgramBlocksAvailable = 1;
    g_bProgramBlockStale = 1;
    CCmdUI pb;
    app.OnUpdateToggleProgramBlocks(&pb);
    EXPECT_EQ(pb.enabled, std::optional<bool>(false));
    EXPECT_EQ(app.m_bProgramBlocksAvailable, 0u);

    // While monitoring runs only the filter button stays enabled.
    g_bOffline = 0;
    app.m_bProgramBlocksAvailable = 1;
    g_bProgramBlockStale = 0;
    for (auto update : {&CTavorlinAppCore::OnUpdateToggleResponder, &CTavorlinAppCore::OnUpdateToggleUcs}) {
        CCmdUI c;
        (app.*update)(&c);
        EXPECT_EQ(c.enabled, std::optional<bool>(false));
    }
    CCmdUI pb2;
    app.OnUpdateToggleProgramBlocks(&pb2);
    EXPECT_EQ(pb2.enabled, std::optional<bool>(false));
    CCmdUI filter;
    g_bConfigModified = 0;
    app.OnUpdateToggleFilter(&filter);
    EXPECT_EQ(filter.enabled, std::optional<bool>(true));
    EXPECT_EQ(g_bConfigModified, 1u);
}

// ---- Filter Table command

class FakeFilterTable : public IFilterTableDialog {
public:
    std::function<void(FakeFilterTable &)> onRun;
    int result = 1; // IDOK; 2 is IDCANCEL
    int RunModal() override
    {
        EXPECT_EQ(g_bFilterTableOpen, 1u);
        if (onRun)
            onRun(*this);
        return result;
    }
};

// The radio choices the dialog ends with come back into the application, Pass as well as Block.
TEST(FilterTableCommand, TheDialogsRadioChoicesComeBack)
{
    CTavorlinApp &app = TheApp();
    app.m_nChannelMask = 1;
    app.m_bBlockRadio[6] = 1;
    app.m_bPassRadio[6] = 0;
    SetFilterTableDialogFactory([] {
        auto d = std::make_unique<FakeFilterTable>();
        d->onRun = [](FakeFilterTable &dlg) {
            dlg.m_anBlock[6] = 0;
            dlg.m_anPass[6] = 1;
        };
        return d;
    });
    app.OnFilterTable();
    EXPECT_EQ(app.m_bBlockRadio[6], 0u);
    EXPECT_EQ(app.m_bPassRadio[6], 1u);
    SetFilterTableDialogFactory(nullptr);
    app.m_bPassRadio[6] = 0;
    app.m_nChannelMask = 0;
}

TEST(FilterTableCommand, CarriesTheBankAcrossRuns)
{
    CTavorlinApp &app = TheApp();
    app.m_nChannelMask = 1;
    // Channel 3 holds two rows, channel 5 only its radio memory, the last channel one row of its own.
    for (int col = 0; col < 38; ++col) {
        app.m_arrFilterColumns[2][col] << QStringLiteral("r0c%1").arg(col) << QStringLiteral("r1c%1").arg(col);
        app.m_arrFilterColumns[11][col] << QStringLiteral("last%1").arg(col);
    }
    app.m_bPassRadio[11] = 1;
    app.m_bBlockRadio[4] = 1;
    app.m_bPassRadio[2] = 1;
    std::function<void(FakeFilterTable &)> edit;
    SetFilterTableDialogFactory([&] {
        auto d = std::make_unique<FakeFilterTable>();
        d->onRun = edit;
        return d;
    });
    // Two runs without edits: nothing grows, the radio memory travels.
    for (int run = 0; run < 2; ++run) {
        app.OnFilterTable();
        EXPECT_EQ(g_bFilterTableOpen, 0u);
        for (int col = 0; col < 38; ++col)
            ASSERT_EQ(app.m_arrFilterColumns[2][col],
                      (QStringList{QStringLiteral("r0c%1").arg(col), QStringLiteral("r1c%1").arg(col)}));
        EXPECT_EQ(app.m_bBlockRadio[4], 1u);
        EXPECT_EQ(app.m_bPassRadio[2], 1u);
        for (int col = 0; col < 38; ++col)
            ASSERT_EQ(app.m_arrFilterColumns[11][col], QStringList{QStringLiteral("last%1").arg(col)});
        EXPECT_EQ(app.m_bPassRadio[11], 1u);
    }
    // Cancel keeps the table as the dialog received it: the row deleted and the radio changed in the dialog
    // come back only with OK.
    int result = 2;
    edit = [&](FakeFilterTable &d) {
        for (int col = 0; col < 38; ++col)
            d.m_astrTable[2][col].removeFirst();
        d.m_anBlock[4] = 0;
        d.result = result;
    };
    app.OnFilterTable();
    EXPECT_EQ(app.m_arrFilterColumns[2][0], (QStringList{QStringLiteral("r0c0"), QStringLiteral("r1c0")}));
    EXPECT_EQ(app.m_bBlockRadio[4], 1u);
    result = 1;
    app.OnFilterTable();
    EXPECT_EQ(app.m_arrFilterColumns[2][0], QStringList{QStringLiteral("r1c0")});
    EXPECT_EQ(app.m_bBlockRadio[4], 0u);
    SetFilterTableDialogFactory(nullptr);
    for (int col = 0; col < 38; ++col) {
        app.m_arrFilterColumns[2][col].clear();
        app.m_arrFilterColumns[11][col].clear();
    }
    app.m_bPassRadio[2] = 0;
    app.m_bPassRadio[11] = 0;
}

TEST(FilterTableCommand, NoChannelShowsOnlyTheMessage)
{
    int built = 0;
    SetFilterTableDialogFactory([&] {
        ++built;
        return std::unique_ptr<IFilterTableDialog>(new FakeFilterTable);
    });
    TheApp().m_nChannelMask = 0;
    TheApp().OnFilterTable();
    EXPECT_EQ(built, 0);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63159});
    SetFilterTableDialogFactory(nullptr);
}

} // namespace
