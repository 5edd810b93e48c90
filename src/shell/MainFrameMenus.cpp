// The menus, the toolbar and the accelerators of the main window, and their retranslation.
#include "app/AppCoreGlobals.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "mainframe/TavorlinDoc.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/MonitorCommandStates.h"
#include "monitor/MonitorViewHooks.h"
#include "monitor/ui/LinEmulationViewCommand.h"
#include "monitoring/CommunicationCheck.h"
#include "monitoring/HardwareConfiguration.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "monitoring/ui/BuffCnfg.h"
#include "monitoring/ui/Playback.h"
#include "platform/ResString.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "signals/ui/SignalView.h"
#include "transmit/ui/TransmitView.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The toolbar: command, icon, tooltip and prompt (0 for a separator).
struct ToolButton {
    // Key into m_actions, so it must equal the id given to AddCommand for the same command. An id
    // with no registered action gets neither a button nor tips.
    uint32_t id;
    // Base name of the image: "start" becomes ":/icons/start.png" in BuildToolBar, so a new name
    // needs a matching PNG in the Qt resources.
    const char *icon;
    // Source text, not the translation. It may be null, as in the row for 33170; RetranslateUi
    // then sets an empty tooltip, and Qt falls back to the action's own text.
    const char *tip;
    // Source text of the status tip, which Qt shows in the status bar while the pointer is over
    // the command. Null gives an empty status tip.
    const char *prompt;
};
// Row order is button order. QT_TRANSLATE_NOOP only marks the strings for extraction and leaves
// them as they are, so each is also the lookup key of its translation: the odd leading and
// trailing spaces belong to the key, and tidying them here would lose the translation. The bound
// is explicit, so a row added without raising 29 does not compile, while a row removed without
// lowering it leaves a zeroed row at the end, which counts as a separator.
const ToolButton kToolBar[29] = {
    {32780, "start", QT_TRANSLATE_NOOP("CMainFrame", "Start"),
     QT_TRANSLATE_NOOP("CMainFrame", "Switches to Online mode")},
    {32781, "stop", QT_TRANSLATE_NOOP("CMainFrame", "Stop"),
     QT_TRANSLATE_NOOP("CMainFrame", "Switches to Offline mode")},
    {0, nullptr, nullptr, nullptr},
    {32774, "scrolling", QT_TRANSLATE_NOOP("CMainFrame", "Scrolling Monitor"),
     QT_TRANSLATE_NOOP("CMainFrame", "Display the Scrolling Monitor to view the incomming Frame in online mode")},
    {32990, "gridlines", QT_TRANSLATE_NOOP("CMainFrame", " Enable Lines in Scrolling Monitor"),
     QT_TRANSLATE_NOOP("CMainFrame", "To enable or disable lines in scrolling monitor")},
    {32784, "inplace", QT_TRANSLATE_NOOP("CMainFrame", " InPlace Monitor"),
     QT_TRANSLATE_NOOP("CMainFrame", "Display the InPlace Monitor to view the incomming Frame in online mode")},
    {32787, "signal", QT_TRANSLATE_NOOP("CMainFrame", "Signal Monitor"),
     QT_TRANSLATE_NOOP(
         "CMainFrame",
         "Displays the Signal Monitor to view the incomming Frames in online mode with corresponding Display Format")},
    {32790, "info", QT_TRANSLATE_NOOP("CMainFrame", "Information View"),
     QT_TRANSLATE_NOOP("CMainFrame", "Displays the current status")},
    {0, nullptr, nullptr, nullptr},
    {32801, "filtertable", QT_TRANSLATE_NOOP("CMainFrame", " Filter Table"),
     QT_TRANSLATE_NOOP("CMainFrame", "Sets the Filter Depending on the Frame ID or Frame Data")},
    {32985, "filter", QT_TRANSLATE_NOOP("CMainFrame", "Enable/Disable Filter"),
     QT_TRANSLATE_NOOP("CMainFrame", "Enables or Disables Filter")},
    {0, nullptr, nullptr, nullptr},
    {32798, "saveconfig", QT_TRANSLATE_NOOP("CMainFrame", " Save Configuration"),
     QT_TRANSLATE_NOOP("CMainFrame", "Save the Current Configuration into a file")},
    {32799, "loadconfig", QT_TRANSLATE_NOOP("CMainFrame", "Load Configuration"),
     QT_TRANSLATE_NOOP("CMainFrame", "Loads the previously saved configuration")},
    {0, nullptr, nullptr, nullptr},
    {32952, "playback", QT_TRANSLATE_NOOP("CMainFrame", "Playback"),
     QT_TRANSLATE_NOOP("CMainFrame", "Open playback window")},
    {32882, "diagnostic", QT_TRANSLATE_NOOP("CMainFrame", "Diagnostic View"),
     QT_TRANSLATE_NOOP("CMainFrame", "Displays diagnostic View")},
    {32943, "checkcomm", QT_TRANSLATE_NOOP("CMainFrame", " Check Communication"),
     QT_TRANSLATE_NOOP("CMainFrame", "Test Communication")},
    {32967, "clearbuffer", QT_TRANSLATE_NOOP("CMainFrame", " Clear Buffer"),
     QT_TRANSLATE_NOOP("CMainFrame", "Clears the buffer ")},
    {0, nullptr, nullptr, nullptr},
    {32855, "responder", QT_TRANSLATE_NOOP("CMainFrame", "Frame Responder"),
     QT_TRANSLATE_NOOP("CMainFrame", "Displays Frame Responder dialog")},
    {32986, "responder-toggle", QT_TRANSLATE_NOOP("CMainFrame", "Enable/Disable Frame Responder"),
     QT_TRANSLATE_NOOP("CMainFrame", "Enables or disables frame responder")},
    {0, nullptr, nullptr, nullptr},
    {32987, "ucs", QT_TRANSLATE_NOOP("CMainFrame", "Enable/Disable UCS"),
     QT_TRANSLATE_NOOP("CMainFrame", "Enables or disables UCS")},
    {32988, "pgmblock", QT_TRANSLATE_NOOP("CMainFrame", "Enable/Disable Program Blocks     "),
     QT_TRANSLATE_NOOP("CMainFrame", "Enables or Disables Program Block")},
    {0, nullptr, nullptr, nullptr},
    {33170, "lin", nullptr, nullptr},
    {0, nullptr, nullptr, nullptr},
    {57667, "help", QT_TRANSLATE_NOOP("CMainFrame", " Help Topics"),
     QT_TRANSLATE_NOOP("CMainFrame", "Lists Help Topics")},
};

} // namespace

// Counts separators as well as buttons: the table has 21 buttons and 8 separators, so the result
// is 29.
int ToolBarEntryCount()
{
    return int(sizeof(kToolBar) / sizeof(kToolBar[0]));
}

// Creates the menus and registers the commands by id, including those that only the toolbar or a
// context menu uses. It has to run before BuildToolBar, which finds its actions in m_actions. A
// second call would append a second set of menus, since nothing is cleared first. The order of the
// addMenu and AddCommand calls is the order on screen.
void CMainFrame::BuildMenus()
{
    CTavorlinApp &app = TheApp();
    // Turns a member function of the application into a Handler. The application is captured by
    // reference and the member pointer by value, so the handler stays valid after this method
    // returns for as long as the application object lives.
    auto cmd = [&app](void (CTavorlinAppCore::*fn)()) { return Handler([&app, fn] { (app.*fn)(); }); };
    // Same wrapping for the functions that set a command's state. They must be const members
    // taking a CCmdUI pointer; an update function of another form is passed as a lambda of its own
    // further down.
    auto upd = [&app](void (CTavorlinAppCore::*fn)(CCmdUI *) const) {
        return UpdateHandler([&app, fn](CCmdUI *c) { (app.*fn)(c); });
    };
    // One shared state rule, passed by copy to most of the database commands below.
    auto offline = upd(&CTavorlinAppCore::OnUpdateOfflineOnly);
    auto disabled = upd(&CTavorlinAppCore::OnUpdateAlwaysDisabled);
    // OnDatabaseEditor serves several commands and tells them apart by the id bound here. The id
    // passed to db must therefore match the id of the AddCommand call around it, as in 32777 with
    // db(32777).
    auto db = [&app](uint32_t id) { return Handler([&app, id] { app.OnDatabaseEditor(id); }); };
    // Adds a pop-up under the given parent, or to the menu bar when the parent is null. The new
    // menu is owned by that parent or by the menu bar, so nothing here deletes it.
    auto addMenu = [this](QMenu *parent, const char *title) {
        const QString text = QCoreApplication::translate("CMainFrame", title);
        QMenu *m = parent != nullptr ? parent->addMenu(text) : menuBar()->addMenu(text);
        // Keeps the source title beside the menu. RetranslateUi needs the source text for each
        // lookup, because a title already translated to German could not serve as the key for the
        // Japanese one.
        m_menus.append({m, QByteArray(title)});
        return m;
    };

    QMenu *file = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "&File"));
    // The text goes in untranslated, like the menu titles. The same id stands in kToolBar, so the
    // toolbar button and this item are one QAction and share their enabled state.
    AddCommand(
        file, 32798, QT_TRANSLATE_NOOP("CMainFrame", "&Save Configuration"), [this] { OnSaveConfiguration(); },
        [this](CCmdUI *c) { OnUpdateSaveConfiguration(c); });
    AddCommand(file, 33160, QT_TRANSLATE_NOOP("CMainFrame", "&New Configuration"),
               cmd(&CTavorlinAppCore::OnNewConfiguration), upd(&CTavorlinAppCore::OnUpdateNewConfiguration));
    AddCommand(file, 32799, QT_TRANSLATE_NOOP("CMainFrame", "&Load tvl Configuration"),
               cmd(&CTavorlinAppCore::OnLoadConfiguration), upd(&CTavorlinAppCore::OnUpdateOfflineOnly));
    AddCommand(file, 33172, QT_TRANSLATE_NOOP("CMainFrame", "Load x&ml Configuration"),
               cmd(&CTavorlinAppCore::OnLoadXmlConfiguration), upd(&CTavorlinAppCore::OnUpdateOfflineOnly));
    file->addSeparator();
    // Goes through QWidget::close, so the window receives its close event just as when the user
    // closes it from the title bar, and the event can still be refused there.
    AddCommand(file, 57665, QT_TRANSLATE_NOOP("CMainFrame", "E&xit"), [this] { close(); });

    QMenu *display = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "&Display"));
    QMenu *scrolling = addMenu(display, QT_TRANSLATE_NOOP("CMainFrame", "Scrolling Monitor"));
    AddCommand(scrolling, 32993, QT_TRANSLATE_NOOP("CMainFrame", "With Grid"),
               cmd(&CTavorlinAppCore::OnScrollingWithGrid), upd(&CTavorlinAppCore::OnUpdateScrollingWithGrid));
    AddCommand(scrolling, 32994, QT_TRANSLATE_NOOP("CMainFrame", "No Grid"), cmd(&CTavorlinAppCore::OnScrollingNoGrid),
               upd(&CTavorlinAppCore::OnUpdateScrollingNoGrid));
    AddCommand(display, 32784, QT_TRANSLATE_NOOP("CMainFrame", "InPlace Monitor"),
               cmd(&CTavorlinAppCore::OnInPlaceMonitor));
    // Usable when either flag is set: monitoring may be stopped, or the program may be offline.
    // The Playback menu reuses this action, so the rule holds in both places.
    AddCommand(display, 32786, QT_TRANSLATE_NOOP("CMainFrame", "Offline Buffer View"),
               cmd(&CTavorlinAppCore::OnOfflineBufferView),
               [](CCmdUI *c) { c->Enable(g_bMonitoringStopped != 0 || g_bOffline != 0); });
    AddCommand(display, 32787, QT_TRANSLATE_NOOP("CMainFrame", "Signal Monitor"),
               cmd(&CTavorlinAppCore::OnSignalMonitor));
    AddCommand(
        display, 33113, QT_TRANSLATE_NOOP("CMainFrame", "Signal Graph"), [&app] { app.OnDisplaySignalGraph(); },
        [](CCmdUI *c) { OnUpdateSignalGraph(c); });
    AddCommand(display, 33141, QT_TRANSLATE_NOOP("CMainFrame", "Statistics Graph"),
               cmd(&CTavorlinAppCore::OnDisplayStatisticsGraph), [](CCmdUI *c) { OnUpdateStatisticsGraph(c); });
    AddCommand(display, 32790, QT_TRANSLATE_NOOP("CMainFrame", "Information View"),
               cmd(&CTavorlinAppCore::OnInformationView));
    AddCommand(display, 32791, QT_TRANSLATE_NOOP("CMainFrame", "Statistics &View"),
               cmd(&CTavorlinAppCore::OnStatisticsView), upd(&CTavorlinAppCore::OnUpdateStatisticsView));
    AddCommand(display, 32882, QT_TRANSLATE_NOOP("CMainFrame", "Diagnostic View"),
               cmd(&CTavorlinAppCore::OnDiagnosticView));
    // Handled by free functions rather than by the application or this window, so the lambdas
    // capture nothing. Its toolbar row has no tip, and the item's text here is what the button
    // shows as its tooltip.
    AddCommand(
        display, 33170, QT_TRANSLATE_NOOP("CMainFrame", "LIN Emulation View"), [] { ShowLinEmulationView(); },
        [](CCmdUI *c) { OnUpdateLinEmulationView(c); });

    QMenu *config = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "&Configuration"));
    AddCommand(config, 32816, QT_TRANSLATE_NOOP("CMainFrame", "&Transmit Frame Table"),
               cmd(&CTavorlinAppCore::OnTransmitFrameTable));
    AddCommand(config, 32801, QT_TRANSLATE_NOOP("CMainFrame", "F&ilter Table"), cmd(&CTavorlinAppCore::OnFilterTable),
               upd(&CTavorlinAppCore::OnUpdateFilterTable));
    AddCommand(
        config, 32788, QT_TRANSLATE_NOOP("CMainFrame", "&Buffer Configuration"), [] { OnBufferConfiguration(); },
        upd(&CTavorlinAppCore::OnUpdateBufferConfiguration));
    AddCommand(
        config, 32800, QT_TRANSLATE_NOOP("CMainFrame", "&Hardware Configuration"), [] { OnHardwareConfiguration(); },
        upd(&CTavorlinAppCore::OnUpdateHardwareConfiguration));
    AddCommand(config, 32808, QT_TRANSLATE_NOOP("CMainFrame", "T&rigger Configuration"),
               cmd(&CTavorlinAppCore::OnTriggerConfiguration), upd(&CTavorlinAppCore::OnUpdateTriggerConfiguration));
    AddCommand(config, 32855, QT_TRANSLATE_NOOP("CMainFrame", "&Frame Responder"),
               cmd(&CTavorlinAppCore::OnFrameResponder), upd(&CTavorlinAppCore::OnUpdateFrameResponder));
    AddCommand(config, 32916, QT_TRANSLATE_NOOP("CMainFrame", "&User Configured Scheduler"),
               cmd(&CTavorlinAppCore::OnUserConfiguredScheduler),
               upd(&CTavorlinAppCore::OnUpdateUserConfiguredScheduler));
    AddCommand(config, 32938, QT_TRANSLATE_NOOP("CMainFrame", "&Program Blocks"),
               cmd(&CTavorlinAppCore::OnProgramBlocks), upd(&CTavorlinAppCore::OnUpdateProgramBlocks));
    AddCommand(
        config, 32968, QT_TRANSLATE_NOOP("CMainFrame", "&Serial Port Configuration"),
        [this] { OnSerialPortConfiguration(); }, [](CCmdUI *c) { c->Enable(g_bOffline != 0); });
    config->addSeparator();
    AddCommand(config, 32955, QT_TRANSLATE_NOOP("CMainFrame", "&Global Options"),
               cmd(&CTavorlinAppCore::OnGlobalOptions));
    QMenu *filterMode = addMenu(config, QT_TRANSLATE_NOOP("CMainFrame", "Fi&lterMode"));
    AddCommand(filterMode, 32818, QT_TRANSLATE_NOOP("CMainFrame", "Filter &ON"), cmd(&CTavorlinAppCore::OnFilterOn),
               upd(&CTavorlinAppCore::OnUpdateFilterOn));
    AddCommand(filterMode, 32819, QT_TRANSLATE_NOOP("CMainFrame", "Filter O&FF"), cmd(&CTavorlinAppCore::OnFilterOff),
               upd(&CTavorlinAppCore::OnUpdateFilterOff));

    QMenu *monitoring = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "&Monitoring"));
    // AddCommand returns the new action, which lets the shortcut be set in the same statement.
    // Start asks for g_bOffline to be nonzero and Stop for it to be zero, so the two are never
    // enabled by the same state.
    AddCommand(
        monitoring, 32780, QT_TRANSLATE_NOOP("CMainFrame", "&Start"), [] { RunMonitoringStart(); },
        [](CCmdUI *c) { c->Enable(g_bOffline != 0); })
        ->setShortcut(QKeySequence(Qt::Key_F9));
    // This update handler does more than set the state of Stop: it may also touch the playback
    // view, so that part runs whenever the state of Stop is refreshed and not only on a click. It
    // has to stay cheap and harmless when repeated.
    AddCommand(
        monitoring, 32781, QT_TRANSLATE_NOOP("CMainFrame", "S&top"), [] { RunMonitoringStopCommand(); },
        [](CCmdUI *c) {
            // With g_bOffline at 0 Stop is usable; with 1 it is greyed, and only then can the
            // playback branch below run. That branch also needs an active playback, an existing
            // view and a nonzero m_nPlaybackViewState, and it compares the button's text with the
            // string resource, so the text must come from the same resource in the same language
            // to match.
            c->Enable(g_bOffline == 0);
            // A playback that went offline leaves its view's Start button usable.
            if (g_bPlaybackActive != 0 && g_bOffline != 0 && g_pPlaybackView != nullptr &&
                COzmGlobalsMgr::GetInstance()->m_nPlaybackViewState != 0)
                if (auto *view = dynamic_cast<CPlayback *>(g_pPlaybackView))
                    if (view->StartStopText() == platform::ResString(63656))
                        view->EnableStartStop(true);
        })
        ->setShortcut(QKeySequence(Qt::Key_Escape));
    monitoring->addSeparator();
    AddCommand(
        monitoring, 32943, QT_TRANSLATE_NOOP("CMainFrame", "&Check Communication"),
        [] { CCommunicationCheck::OnCheckCommunication(); }, [](CCmdUI *c) { c->Enable(g_bOffline != 0); });
    AddCommand(
        monitoring, 32967, QT_TRANSLATE_NOOP("CMainFrame", "C&lear Buffer"), [this] { OnClearBuffer(); },
        [this](CCmdUI *c) { OnUpdateClearBuffer(c); });

    QMenu *playback = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "&Playback"));
    AddCommand(playback, 32952, QT_TRANSLATE_NOOP("CMainFrame", "Start Playback"),
               cmd(&CTavorlinAppCore::OnStartPlayback), upd(&CTavorlinAppCore::OnUpdateStartPlayback));
    // Puts the existing Offline Buffer View action into a second menu instead of registering the
    // id again, so text, state and handler stay shared. The Display menu must already be built,
    // otherwise the lookup in m_actions yields null.
    playback->addAction(m_actions.value(32786));

    QMenu *diag = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "Dia&gnostics"));
    AddCommand(diag, 32792, QT_TRANSLATE_NOOP("CMainFrame", "Setup &Diagnostic Configuration"),
               cmd(&CTavorlinAppCore::OnSetupDiagnosticConfiguration),
               upd(&CTavorlinAppCore::OnUpdateSetupDiagnosticConfiguration));
    AddCommand(diag, 32793, QT_TRANSLATE_NOOP("CMainFrame", "Load Diagnostic Configuration"),
               cmd(&CTavorlinAppCore::OnLoadDiagnosticConfiguration),
               upd(&CTavorlinAppCore::OnUpdateLoadDiagnosticConfiguration));
    AddCommand(diag, 32794, QT_TRANSLATE_NOOP("CMainFrame", "Save Diagnostic Configuration"),
               cmd(&CTavorlinAppCore::OnSaveDiagnosticConfiguration),
               upd(&CTavorlinAppCore::OnUpdateSaveDiagnosticConfiguration));
    AddCommand(
        diag, 33131, QT_TRANSLATE_NOOP("CMainFrame", "Launch Diagnostic Services"),
        [&app] { app.OnLaunchDiagnosticServices(); }, [&app](CCmdUI *c) { app.OnUpdateLaunchDiagnosticServices(c); });

    // The Database menu: its pop-ups sit at positions 0, 4 and 9 (separators counted). The items of the Create
    // New Database and Import Database pop-ups are the database commands' own; they are usable while monitoring
    // is stopped.
    QMenu *database = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "Data&base"));
    QMenu *createDb = addMenu(database, QT_TRANSLATE_NOOP("CMainFrame", "Create New Database"));
    // The handler is null: this call supplies the id, the text and the offline rule but nothing to
    // run. The same holds for the other rows of this menu that pass nullptr.
    AddCommand(createDb, 33016, QT_TRANSLATE_NOOP("CMainFrame", "Motorola (forward)"), nullptr, offline);
    AddCommand(createDb, 33017, QT_TRANSLATE_NOOP("CMainFrame", "Intel"), nullptr, offline);
    AddCommand(createDb, 33018, QT_TRANSLATE_NOOP("CMainFrame", "Motorola (backward)"), nullptr, offline);
    AddCommand(database, 32771, QT_TRANSLATE_NOOP("CMainFrame", "Associate Database(s)"), db(32771), offline);
    AddCommand(database, 33092, QT_TRANSLATE_NOOP("CMainFrame", "Merge Database"), nullptr, offline);
    database->addSeparator();
    QMenu *importDb = addMenu(database, QT_TRANSLATE_NOOP("CMainFrame", "Import Database"));
    AddCommand(importDb, 33093, QT_TRANSLATE_NOOP("CMainFrame", "From Uef File"),
               Handler([&app] { app.OnImportUefFile(); }), offline);
    AddCommand(importDb, 33094, QT_TRANSLATE_NOOP("CMainFrame", "From Vector Database File (TXT)"),
               Handler([&app] { app.OnImportVectorTxt(); }), offline);
    // The one import item with an update function of its own; its neighbours use the shared
    // offline rule. Changing that rule therefore does not change this item.
    AddCommand(importDb, 33095, QT_TRANSLATE_NOOP("CMainFrame", "From Vector Database File (DBC)"),
               Handler([&app] { app.OnImportDbcFile(); }), upd(&CTavorlinAppCore::OnUpdateImportDbcFile));
    AddCommand(importDb, 33162, QT_TRANSLATE_NOOP("CMainFrame", "From LIN Definition File (LDF)"),
               Handler([&app] { app.OnImportLdfFile(); }), offline);
    AddCommand(importDb, 33132, QT_TRANSLATE_NOOP("CMainFrame", "Convert  Database"), nullptr, offline);
    database->addSeparator();
    AddCommand(database, 32777, QT_TRANSLATE_NOOP("CMainFrame", "Non-Diag. Frame Data"), db(32777), offline);
    AddCommand(database, 32778, QT_TRANSLATE_NOOP("CMainFrame", "Non-Diag. Signal Data"), db(32778), offline);
    AddCommand(database, 32779, QT_TRANSLATE_NOOP("CMainFrame", "Unit Description"), db(32779), offline);
    QMenu *diagFrame = addMenu(database, QT_TRANSLATE_NOOP("CMainFrame", "Diag. Frame"));
    AddCommand(diagFrame, 32948, QT_TRANSLATE_NOOP("CMainFrame", "Diag. Frame Physical Address"), db(32948), offline);
    AddCommand(diagFrame, 32950, QT_TRANSLATE_NOOP("CMainFrame", "Diag. Frame Functional Address"), db(32950), offline);
    AddCommand(database, 32949, QT_TRANSLATE_NOOP("CMainFrame", "Diag. Signal Data"), db(32949), offline);

    // The transmit frame table's commands, shown while its view is the active window (the view fills it).
    m_pTransmitMenu = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "&Transmit Frame Table"));
    // A QMenu is shown or hidden in the menu bar through its menuAction, not through the menu
    // widget itself. It starts hidden because no transmit view is active yet.
    m_pTransmitMenu->menuAction()->setVisible(false);
    // The items are rebuilt at each opening, so they follow the view's present state. Without the
    // clear they would pile up, one more set per opening.
    connect(m_pTransmitMenu, &QMenu::aboutToShow, this, [this] {
        m_pTransmitMenu->clear();
        CViewMgr *views = CViewMgr::GetInstance();
        // Both the open flag and the pointer are tested before the view is used. If either says
        // there is no view, the menu stays empty after the clear.
        if (views->m_bTransmitViewOpen != 0 && views->m_pTransmitView != nullptr)
            views->m_pTransmitView->FillCommandMenu(m_pTransmitMenu);
    });

    // The signal monitor's commands, shown while its view is the active window (the view fills it).
    m_pSignalMenu = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "&Signal Monitor"));
    m_pSignalMenu->menuAction()->setVisible(false);
    // Same refill as for the transmit menu, but the view is found through a global pointer, and a
    // null pointer leaves the menu empty.
    connect(m_pSignalMenu, &QMenu::aboutToShow, this, [this] {
        m_pSignalMenu->clear();
        if (g_pSignalView != nullptr)
            g_pSignalView->FillCommandMenu(m_pSignalMenu);
    });

    QMenu *view = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "&View"));
    // The update handler allows for a null m_pToolBar because the toolbar is created in
    // BuildToolBar, after this menu. It tests isHidden rather than isVisible, so the item stays
    // checked while the main window itself is not on screen and the toolbar was never explicitly
    // hidden.
    AddCommand(
        view, 59392, QT_TRANSLATE_NOOP("CMainFrame", "&Toolbar"),
        [this] { m_pToolBar->setVisible(!m_pToolBar->isVisible()); },
        [this](CCmdUI *c) { c->SetCheck(m_pToolBar != nullptr && !m_pToolBar->isHidden()); }, true);
    AddCommand(
        view, 59393, QT_TRANSLATE_NOOP("CMainFrame", "&Status Bar"),
        [this] { statusBar()->setVisible(statusBar()->isHidden()); },
        [this](CCmdUI *c) { c->SetCheck(!statusBar()->isHidden()); }, true);

    QMenu *language = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "&Language"));
    // Points at the manager's field instead of copying its value, so the language items see a
    // change of language at their next refresh without being rebuilt.
    const uint32_t *lang = &COzmGlobalsMgr::GetInstance()->m_nLanguage;
    // Makes the state rule for language number n: the current language is checked and greyed, the
    // others are unchecked and usable. With m_nLanguage at 1, German is checked and cannot be
    // chosen again, while English (0) and Japanese (2) can.
    auto langUpd = [lang](uint32_t n) {
        return UpdateHandler([lang, n](CCmdUI *c) {
            c->Enable(*lang != n);
            c->SetCheck(*lang == n);
        });
    };
    AddCommand(
        language, 32809, QT_TRANSLATE_NOOP("CMainFrame", "&English"), [this] { OnLanguageEnglish(); }, langUpd(0),
        true);
    AddCommand(
        language, 32810, QT_TRANSLATE_NOOP("CMainFrame", "&German"), [this] { OnLanguageGerman(); }, langUpd(1), true);
    AddCommand(
        language, 33149, QT_TRANSLATE_NOOP("CMainFrame", "&Japanese"), [this] { OnLanguageJapanese(); }, langUpd(2),
        true);

    QMenu *window = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "&Window"));
    // Arranging needs at least one child window, so the four window commands are greyed while the
    // MDI area is empty.
    auto hasChild = [this](CCmdUI *c) { c->Enable(!m_pMdi->subWindowList().isEmpty()); };
    AddCommand(
        window, 57650, QT_TRANSLATE_NOOP("CMainFrame", "&Cascade"), [this] { OnWindowArrange(57650); }, hasChild);
    AddCommand(
        window, 57651, QT_TRANSLATE_NOOP("CMainFrame", "&Tile"), [this] { OnWindowArrange(57651); }, hasChild);
    // With a null menu the command is registered but appears in no pop-up here. This and Tile
    // Vertically keep their ids, texts and state rules all the same.
    AddCommand(
        nullptr, 57649, QT_TRANSLATE_NOOP("CMainFrame", "&Arrange Icons"), [this] { OnWindowArrange(57649); },
        hasChild);
    AddCommand(
        nullptr, 57652, QT_TRANSLATE_NOOP("CMainFrame", "Tile &Vertically"), [this] { OnWindowArrange(57652); },
        hasChild);

    QMenu *help = addMenu(nullptr, QT_TRANSLATE_NOOP("CMainFrame", "&Help"));
    // QKeySequence::HelpContents is the platform's own help key, F1 on Windows, so no key is fixed
    // here.
    AddCommand(help, 57667, QT_TRANSLATE_NOOP("CMainFrame", "&Help Topics"), [this] {
        OnHelpInfo();
    })->setShortcut(QKeySequence::HelpContents);
    help->addSeparator();
    AddCommand(help, 57664, QT_TRANSLATE_NOOP("CMainFrame", "&About Tavorlin..."), cmd(&CTavorlinAppCore::OnAppAbout));

    // Commands of the toolbar and the context menus that no menu shows.
    AddCommand(nullptr, 32774, QT_TRANSLATE_NOOP("CMainFrame", "Scrolling Monitor"),
               cmd(&CTavorlinAppCore::OnScrollingMonitor));
    // The grid lines of the open scrolling monitor, which answers the command; checked while they show.
    AddCommand(
        nullptr, 32990, QT_TRANSLATE_NOOP("CMainFrame", "Enable Lines in Scrolling Monitor"),
        [] {
            // dynamic_cast of a null pointer gives null, so the command does nothing when no
            // scrolling view is open or when the view lacks this interface.
            if (auto *view = dynamic_cast<IScrollingMonitorView *>(g_pScrollingView))
                view->OnEnableLines();
        },
        [&app](CCmdUI *c) {
            // Uses the same test as the handler, so the command is usable exactly when a click
            // would reach a view.
            c->Enable(dynamic_cast<IScrollingMonitorView *>(g_pScrollingView) != nullptr);
            // The check mark comes from the application's flag and not from the view, so it can be
            // set even while the command is greyed for want of a view.
            c->SetCheck(app.m_bScrollGridLines != 0);
        },
        true);
    AddCommand(nullptr, 32985, QT_TRANSLATE_NOOP("CMainFrame", "Enable/Disable Filter"),
               cmd(&CTavorlinAppCore::OnToggleFilter), upd(&CTavorlinAppCore::OnUpdateToggleFilter), true);
    AddCommand(nullptr, 32986, QT_TRANSLATE_NOOP("CMainFrame", "Enable/Disable Frame Responder"),
               cmd(&CTavorlinAppCore::OnToggleResponder), upd(&CTavorlinAppCore::OnUpdateToggleResponder), true);
    AddCommand(nullptr, 32987, QT_TRANSLATE_NOOP("CMainFrame", "Enable/Disable UCS"),
               cmd(&CTavorlinAppCore::OnToggleUcs), upd(&CTavorlinAppCore::OnUpdateToggleUcs), true);
    AddCommand(nullptr, 32988, QT_TRANSLATE_NOOP("CMainFrame", "Enable/Disable Program Blocks"),
               cmd(&CTavorlinAppCore::OnToggleProgramBlocks),
               UpdateHandler([&app](CCmdUI *c) { app.OnUpdateToggleProgramBlocks(c); }), true);
    // Copy and Paste follow two separate flags of this window: one says that copying is possible,
    // the other that copied lines are held. Paste can thus be usable while Copy is greyed.
    AddCommand(
        nullptr, 32998, QT_TRANSLATE_NOOP("CMainFrame", "Copy"), [this] { OnEditCopy(); },
        [this](CCmdUI *c) { c->Enable(m_bCopyEnabled != 0); });
    AddCommand(
        nullptr, 33000, QT_TRANSLATE_NOOP("CMainFrame", "Paste"), [this] { OnEditPaste(); },
        [this](CCmdUI *c) { c->Enable(m_bCopiedLinesHeld != 0); });

    AddForwardedCommands();
    ConnectDatabaseCommands();
    // The Create New Database, Import Database and Diag. Frame pop-ups are greyed while monitoring runs; the items
    // inside keep their own states.
    uint32_t popupId = 0xFFFF0001u;
    // Pop-ups have no command id, so they get made-up ones: 0xFFFF0001 for Create New Database,
    // 0xFFFF0002 for Import Database and 0xFFFF0003 for Diag. Frame. These lie far above the
    // command ids used in this method, the highest being 59393, and so cannot replace one of their
    // entries in the maps.
    for (QMenu *popup : {createDb, importDb, diagFrame}) {
        // The rule and the menu's action go in under the same id, the way a command's are paired.
        // No source text is stored here, since the titles of these pop-ups are already in m_menus.
        m_updates.insert(popupId, [](CCmdUI *c) { c->Enable(g_bOffline != 0); });
        m_actions.insert(popupId, popup->menuAction());
        ++popupId;
    }

    AddAccelerators();

    // findChildren searches recursively, so nested pop-ups such as FilterMode are connected too.
    // It sees only menus that exist now, so a menu added after this loop would open without
    // refreshing its states. Qt calls slots in the order of connection, so the transmit and signal
    // menus are filled first and refreshed afterwards.
    for (QMenu *m : menuBar()->findChildren<QMenu *>())
        connect(m, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}

// Needs BuildMenus to have filled m_actions, and m_pMdi to exist, because the closing call to
// RetranslateUi walks the child windows.
void CMainFrame::BuildToolBar()
{
    m_pToolBar = addToolBar(QCoreApplication::translate("CMainFrame", "Toolbar"));
    // QMainWindow recognises a toolbar by its object name when it saves and restores its layout.
    // The name is fixed and untranslated, so a change of language does not affect it; renaming it
    // would make a saved layout miss this toolbar.
    m_pToolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_pToolBar->setIconSize(QSize(22, 22));
    for (const ToolButton &b : kToolBar) {
        if (b.id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        // Reuses the menu's action, so clicking the button, its greying and its check mark need no
        // code here. The icon is set on the shared action and can therefore appear beside the menu
        // item as well.
        if (QAction *a = m_actions.value(b.id)) {
            a->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QString::fromLatin1(b.icon))));
            m_pToolBar->addAction(a);
        }
    }
    // The buttons have no tips until this call, which sets them from kToolBar; a change of
    // language goes through the same code.
    RetranslateUi();
}

// Looks up each text again from its stored source string, so it can be called any number of times
// and in any order of languages. The toolbar and the status panes may still be missing, but m_pMdi
// may not.
void CMainFrame::RetranslateUi()
{
    for (const auto &m : m_menus)
        m.first->setTitle(QCoreApplication::translate("CMainFrame", m.second.constData()));
    // m_texts maps a command id to its source text. An id without an action is passed over.
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        if (QAction *a = m_actions.value(it.key()))
            a->setText(QCoreApplication::translate("CMainFrame", it.value().constData()));
    }
    for (const ToolButton &b : kToolBar) {
        QAction *a = b.id != 0 ? m_actions.value(b.id) : nullptr;
        if (a == nullptr)
            continue;
        // The translation is looked up with the untouched source string and only the result is
        // trimmed: " InPlace Monitor" is the key, and the tooltip shows without the leading space.
        // Trimming first would miss the entry.
        a->setToolTip(b.tip != nullptr ? QCoreApplication::translate("CMainFrame", b.tip).trimmed() : QString());
        a->setStatusTip(b.prompt != nullptr ? QCoreApplication::translate("CMainFrame", b.prompt).trimmed()
                                            : QString());
    }
    if (m_pToolBar != nullptr)
        m_pToolBar->setWindowTitle(QCoreApplication::translate("CMainFrame", "Toolbar"));
    // The panes may not have been created when this runs, and writing to pane 0 is done only once
    // there are some. Pane 1 is rewritten only while offline; otherwise it keeps its present text.
    if (!m_panes.isEmpty()) {
        SetPaneText(0, platform::ResString(63715));
        if (g_bOffline != 0)
            SetPaneText(1, platform::ResString(103));
    }
    // The open views take their titles in the new language, each the title of its own kind of view.
    const uint32_t currentKind = g_nCurrentViewKind;
    // Child windows that are not a CPersistentFrame, or that have no document, are skipped and
    // keep their titles.
    for (QMdiSubWindow *w : m_pMdi->subWindowList()) {
        auto *f = qobject_cast<CPersistentFrame *>(w);
        if (f == nullptr || f->Document() == nullptr)
            continue;
        // SetTitle is given no view kind, so the global has to hold this frame's kind before the
        // call. Swapping the two lines would title each window with the kind of the one before it.
        g_nCurrentViewKind = f->ViewKind();
        f->Document()->SetTitle(QString());
    }
    // Puts back the kind saved before the loop; otherwise the global would keep the kind of the
    // last frame visited. An early return added inside the loop would skip this.
    g_nCurrentViewKind = currentKind;
}
