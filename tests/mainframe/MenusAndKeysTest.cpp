// The Database menu's pop-ups, the grid-lines button and the keys of the main window that no menu item shows.
#include "MainFrameTestSupport.h"

#include "ScriptedFileChooser.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "monitor/MonitorViewHooks.h"
#include "monitor/ui/Scrollist.h"
#include "app/MonitoringFlags.h"
#include "shell/DocTemplate.h"
#include "signals/ui/SignalView.h"
#include "transmit/ui/TransmitView.h"
#include "stats/ui/StatisticsViewForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

namespace {

using testing_support::Messages;
using MenusAndKeysTest = MainFrameTest;

// Compares the title with its ampersand included, so the caller has to pass "Data&base" and not
// the text as shown. Returns null when no top-level menu matches.
QMenu *TopMenu(CMainFrame *frame, const QString &title)
{
    for (QAction *a : frame->menuBar()->actions())
        if (a->menu() != nullptr && a->menu()->title() == title)
            return a->menu();
    return nullptr;
}

// An action without data gives 0, so a separator or an extra entry shows up in the list and breaks
// an exact comparison.
QList<uint32_t> IdsOf(const QMenu *menu)
{
    QList<uint32_t> ids;
    for (QAction *a : menu->actions())
        ids.append(a->data().toUInt());
    return ids;
}

// The Alt letter of a menu item: the character after its single '&' (0 without one).
QChar AltLetter(const QString &text)
{
    // A doubled ampersand is stepped over as a pair. In "Save && &Close" the pair at 5 and 6 is
    // skipped and the single one at 8 gives C. An ampersand at the very end has no letter after it
    // and is never looked at.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&'))
                return text[i + 1].toUpper();
            ++i;
        }
    }
    return QChar();
}

// Frame Responder, User Configured Scheduler, Program Blocks, Serial Port Configuration and Global Options each
// have an Alt letter in English, German and Japanese, and no other item of the Configuration menu has it.
TEST_F(MenusAndKeysTest, TheConfigurationCommandsHaveAltLettersOfTheirOwn)
{
    const uint32_t ids[] = {32855, 32916, 32938, 32968, 32955};
    for (int language = 0; language < 3; ++language) {
        // Round 0 switches nothing: it checks the language the window starts in, which has to be
        // English.
        SCOPED_TRACE(language);
        if (language == 1)
            frame->OnLanguageGerman();
        else if (language == 2)
            frame->OnLanguageJapanese();
        // The Configuration menu is reached through one of its own items. This needs the menu to
        // be the first object that item was added to; with any other object first the cast gives
        // null and the assertion stops the test.
        QMenu *config = frame->Action(32816)->associatedObjects().isEmpty()
                            ? nullptr
                            : qobject_cast<QMenu *>(frame->Action(32816)->associatedObjects().first());
        ASSERT_NE(config, nullptr);
        for (uint32_t id : ids) {
            const QString text = frame->Action(id)->text();
            const QChar letter = AltLetter(text);
            ASSERT_FALSE(letter.isNull()) << id << " " << text.toStdString();
            // Every other item is compared by its letter. An item without one gives a null
            // character, which cannot equal the letter asserted above to be non-null.
            for (QAction *other : config->actions()) {
                if (other == frame->Action(id) || other->isSeparator())
                    continue;
                EXPECT_NE(AltLetter(other->text()), letter)
                    << text.toStdString() << " and " << other->text().toStdString();
            }
        }
    }
    frame->OnLanguageEnglish();
}

TEST_F(MenusAndKeysTest, DatabaseMenuHoldsItsThreePopupsWhereTheirPositionsAre)
{
    QMenu *db = TopMenu(frame, QStringLiteral("Data&base"));
    ASSERT_NE(db, nullptr);
    const QList<QAction *> entries = db->actions();
    // The positions count separators too. The highest one used is 9, so the size is checked before
    // any entry is indexed.
    ASSERT_GE(entries.size(), 11);
    struct Popup {
        int position;
        const char *title;
        QList<uint32_t> ids;
    };
    // The ids are compared in order and in full, so an added, missing or moved item fails as well
    // as a wrong one.
    const Popup popups[] = {
        {0, "Create New Database", {33016, 33017, 33018}},
        {4, "Import Database", {33093, 33094, 33095, 33162, 33132}},
        {9, "Diag. Frame", {32948, 32950}},
    };
    for (const Popup &p : popups) {
        SCOPED_TRACE(p.title);
        QMenu *sub = entries[p.position]->menu();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->title(), QString::fromLatin1(p.title));
        EXPECT_EQ(IdsOf(sub), p.ids);
    }
    EXPECT_TRUE(entries[3]->isSeparator());
    EXPECT_TRUE(entries[5]->isSeparator());

    // Online the three pop-ups and their items are greyed; offline usable again.
    for (const uint32_t offline : {0u, 1u, 0u, 1u}) {
        // The flag alone greys nothing; the states follow at UpdateCommandStates. Going through 0,
        // 1, 0, 1 shows that the greying can be undone and set again.
        g_bOffline = offline;
        frame->UpdateCommandStates();
        for (const Popup &p : popups) {
            SCOPED_TRACE(p.title);
            EXPECT_EQ(entries[p.position]->isEnabled(), offline != 0);
            for (uint32_t id : p.ids)
                EXPECT_EQ(frame->Action(id)->isEnabled(), offline != 0) << id;
        }
    }
}

TEST_F(MenusAndKeysTest, TheLinDefinitionFileItemRunsTheLdfImport)
{
    // The request is read from this chooser, not from the fixture's m_chooser. Its answer is
    // Cancel, so only the dialog's title and extension are tested and no file is converted.
    testing_support::ScriptedFileChooser files;
    files.Cancel();
    // The item is greyed while online, so the offline flag and the update have to come before the
    // trigger.
    g_bOffline = 1;
    frame->UpdateCommandStates();
    frame->Trigger(33162);
    ASSERT_EQ(files.Asked(), 1);
    EXPECT_EQ(files.LastRequest().strTitle, QStringLiteral("Select LIN Definition File To Convert"));
    EXPECT_EQ(files.LastRequest().strDefaultExtension, QStringLiteral("ldf"));
}

TEST_F(MenusAndKeysTest, GridLinesButtonSwitchesTheOpenMonitorsLinesAndOpensNothing)
{
    CTavorlinApp &app = TheApp();
    QAction *lines = frame->Action(32990);
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(lines->isCheckable());
    // Without a scrolling monitor nothing answers the button.
    app.m_bScrollGridLines = 0;
    // The flag was set to 0 by hand, so the later check that it is still 0 shows that the disabled
    // command did not touch it.
    frame->UpdateCommandStates();
    EXPECT_FALSE(lines->isEnabled());
    frame->Trigger(32990);
    EXPECT_EQ(Frames(), 0);
    EXPECT_EQ(app.m_bScrollGridLines, 0u);

    RegisterScrollingMonitorView();
    app.OnScrollingNoGrid();
    ASSERT_EQ(Frames(), 1);
    ASSERT_NE(g_pScrollingView, nullptr);
    QTableView *list = g_pScrollingView->findChild<QTableView *>();
    ASSERT_NE(list, nullptr);
    // The starting state is remembered and not assumed. If the flag is 0, the first press must
    // make it 1 and the second 0 again, with the list's lines following each time.
    const bool before = list->showGrid();
    const uint32_t flag = app.m_bScrollGridLines;
    frame->UpdateCommandStates();
    EXPECT_TRUE(lines->isEnabled());
    EXPECT_EQ(lines->isChecked(), flag != 0);
    lines->trigger();
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(app.m_bScrollGridLines, flag != 0 ? 0u : 1u);
    EXPECT_NE(list->showGrid(), before);
    // Triggering a checkable action flips its own check mark as well, so this confirms that button
    // and flag still agree after the command has run.
    EXPECT_EQ(lines->isChecked(), app.m_bScrollGridLines != 0);
    lines->trigger();
    EXPECT_EQ(app.m_bScrollGridLines, flag);
    EXPECT_EQ(list->showGrid(), before);
}

TEST_F(MenusAndKeysTest, AltRResetsTheStatisticsOfTheActiveStatisticsView)
{
    CTavorlinApp &app = TheApp();
    // 0x5 is binary 101: bits 0 and 2 are set, which stand for channels 1 and 3. The device is
    // later asked with these channel numbers, not with the bit positions.
    app.m_nChannelMask = 0x5; // channels 1 and 3
    QAction *reset = frame->Action(1343);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->shortcut(), QKeySequence(Qt::ALT | Qt::Key_R));

    // Another view active: the key reaches no Reset.
    g_bOffline = 0;
    // Monitoring is online here, so the missing request can only come from the active view being
    // the wrong one and not from the offline case tested last.
    app.OnInformationView();
    device->blmRequests.clear();
    Messages().Clear();
    app.m_bResetBusStatistics = 0;
    frame->Trigger(1343);
    EXPECT_TRUE(device->blmRequests.empty());
    EXPECT_EQ(app.m_bResetBusStatistics, 0u);

    RegisterStatisticsView();
    app.OnStatisticsView();
    ASSERT_NE(g_pStatisticsFrame, nullptr);
    // The reset goes to the active view, so the statistics view must really be in front before the
    // key is tried.
    ASSERT_EQ(frame->MdiArea()->activeSubWindow(), g_pStatisticsFrame);
    device->blmRequests.clear();
    frame->Trigger(1343);
    EXPECT_EQ(app.m_bResetBusStatistics, 1u);
    EXPECT_EQ(device->blmRequests, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(Messages().Ids().isEmpty());

    // Offline it says so and asks the device nothing.
    g_bOffline = 1;
    app.m_bResetBusStatistics = 0;
    // The flag and the recorded requests are emptied again, since the successful reset above left
    // both filled.
    device->blmRequests.clear();
    frame->Trigger(1343);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63431});
    EXPECT_EQ(Messages().Texts().value(0), QStringLiteral("Tavorlin is Offline."));
    EXPECT_TRUE(device->blmRequests.empty());
    EXPECT_EQ(app.m_bResetBusStatistics, 0u);
}

TEST_F(MenusAndKeysTest, EditHelpAndPaneKeysHaveTheirCommands)
{
    struct Case {
        uint32_t id;
        QKeySequence key;
    };
    const Case cases[] = {
        {57643, QKeySequence(Qt::ALT | Qt::Key_Backspace)}, {57635, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {57634, QKeySequence(Qt::CTRL | Qt::Key_Insert)},   {57637, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {57669, QKeySequence(Qt::SHIFT | Qt::Key_F1)},      {57680, QKeySequence(Qt::Key_F6)},
        {57681, QKeySequence(Qt::SHIFT | Qt::Key_F6)},
    };
    for (const Case &c : cases) {
        QAction *a = frame->Action(c.id);
        ASSERT_NE(a, nullptr) << c.id;
        EXPECT_EQ(a->shortcut(), c.key) << c.id;
        // Qt handles an action's shortcut only when the action belongs to a widget. These keys
        // have no menu item to provide that, so the window itself must hold the actions.
        EXPECT_TRUE(frame->actions().contains(a)) << c.id;
    }
    // For these two commands only their existence is checked, not a key.
    for (uint32_t id : {57670u, 57671u})
        EXPECT_NE(frame->Action(id), nullptr) << id;

    // The edit keys act on the focused edit.
    QLineEdit window;
    QLineEdit *edit = &window;
    edit->setText(QStringLiteral("7E8"));
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    // The edit commands look for the focused widget. Without this check a window that did not get
    // the focus would make the text comparisons below fail for an unclear reason.
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->selectAll();
    // Copy comes first, while the text is still selected. Cut then empties the field and leaves
    // 7E8 on the clipboard, two pastes give 7E87E8, and one undo takes back only the second paste.
    frame->Trigger(57634); // copy
    frame->Trigger(57635); // cut
    EXPECT_EQ(edit->text(), QString());
    frame->Trigger(57637); // paste
    frame->Trigger(57637);
    EXPECT_EQ(edit->text(), QStringLiteral("7E87E8"));
    frame->Trigger(57643); // undo
    EXPECT_EQ(edit->text(), QStringLiteral("7E8"));

    // The paste key goes through a filtered field's own rule.
    g_bHexEntryMode = 0;
    CNotifyEdit decimal;
    decimal.SetShowErrors(false);
    decimal.show();
    QApplication::setActiveWindow(&decimal);
    decimal.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &decimal);
    // The text holds a valid digit, yet the field must stay empty: the paste is refused as a whole
    // and not reduced to 9. The plain 19 afterwards shows that the field does accept a paste.
    QApplication::clipboard()->setText(QStringLiteral("abc-9"));
    frame->Trigger(57637);
    EXPECT_EQ(decimal.text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("19"));
    frame->Trigger(57637);
    EXPECT_EQ(decimal.text(), QStringLiteral("19"));
}

TEST_F(MenusAndKeysTest, F6AndShiftF6StepThroughTheViews)
{
    CTavorlinApp &app = TheApp();
    app.OnInformationView();
    app.OnSignalMonitor();
    app.OnTransmitFrameTable();
    ASSERT_EQ(Frames(), 3);
    QMdiArea *mdi = frame->MdiArea();
    // Creation order stays the same when another view is activated, so the indexes keep meaning
    // Information, Signal Monitor and Transmit Frame Table. From 0 the steps go to 1, to 2 and
    // back to 1.
    const QList<QMdiSubWindow *> order = mdi->subWindowList(QMdiArea::CreationOrder);
    mdi->setActiveSubWindow(order[0]);
    frame->Trigger(57680);
    EXPECT_EQ(mdi->activeSubWindow(), order[1]);
    frame->Trigger(57680);
    EXPECT_EQ(mdi->activeSubWindow(), order[2]);
    frame->Trigger(57681);
    EXPECT_EQ(mdi->activeSubWindow(), order[1]);
}

} // namespace

namespace {

// The File pop-up of the main window's right-click menu.
QMenu *ContextFile(QMenu *menu)
{
    // The title is matched in English with its ampersand, so this finds nothing while another
    // language is running.
    for (QAction *a : menu->actions())
        if (a->menu() != nullptr && a->menu()->title() == QStringLiteral("&File"))
            return a->menu();
    return nullptr;
}

TEST_F(MenusAndKeysTest, RightClickMenuGreysNewAndLoadWhileMonitoringRuns)
{
    // The round without a view has to come first, because the view opened in the second round
    // stays open.
    for (const bool viewOpen : {false, true}) {
        SCOPED_TRACE(viewOpen ? "menu with Window" : "menu with Language");
        if (viewOpen)
            TheApp().OnInformationView();
        for (const uint32_t offline : {0u, 1u}) {
            g_bOffline = offline;
            // No UpdateCommandStates call follows the change of the flag, so building the menu has
            // to bring the states up to date itself.
            QMenu *menu = frame->BuildContextMenu();
            EXPECT_EQ(menu->objectName(), viewOpen ? QStringLiteral("menu195") : QStringLiteral("menu184"));
            QMenu *file = ContextFile(menu);
            ASSERT_NE(file, nullptr);
            // Counts the two items found. Without it the loop would pass silently if New and Load
            // were missing from the menu.
            int seen = 0;
            for (QAction *a : file->actions()) {
                const uint32_t id = a->data().toUInt();
                if (id == 33160 || id == 33172) {
                    ++seen;
                    EXPECT_EQ(a->isEnabled(), offline != 0) << id;
                }
            }
            EXPECT_EQ(seen, 2);
            // Save Configuration is usable only while monitoring is stopped.
            EXPECT_EQ(frame->Action(32798)->isEnabled(), offline != 0);
            // Other items keep their own states: the Information view command is always usable.
            EXPECT_TRUE(frame->Action(32790)->isEnabled());
            // The menu is built anew at each call and belongs to the caller.
            delete menu;
        }
    }
}

TEST_F(MenusAndKeysTest, AnyOneOpenViewSwitchesTheRightClickMenuToTheWindowPopup)
{
    CViewMgr *views = CViewMgr::GetInstance();
    // The flags come in two senses: in the first group 1 means closed, in the second 1 means open.
    // The helper below therefore writes 1 to one group and 0 to the other to close everything.
    uint32_t *const closedFlags[] = {&g_bScrollingViewClosed, &g_bInPlaceViewClosed, &g_bSignalViewClosed,
                                     &g_bOfflineViewClosed,   &g_bStatusViewClosed,  &g_bStatisticsViewClosed,
                                     &g_bTransmitViewClosed,  &g_bPlaybackViewClosed};
    uint32_t *const openFlags[] = {&views->m_bRespViewOpen, &views->m_bLinInfoViewOpen};
    auto allClosed = [&] {
        for (uint32_t *f : closedFlags)
            *f = 1;
        for (uint32_t *f : openFlags)
            *f = 0;
    };
    auto menuName = [this] {
        QMenu *menu = frame->BuildContextMenu();
        // The name is copied before the menu is deleted, so no menu is left over from any of the
        // rounds.
        const QString name = menu->objectName();
        delete menu;
        return name;
    };
    allClosed();
    EXPECT_EQ(menuName(), QStringLiteral("menu184"));
    // Runs over 8 + 2 = 10 flags. Rounds 0 to 7 clear one closed flag each, rounds 8 and 9 set an
    // open flag; round 9 sets openFlags[9 - 8], the LIN one.
    for (size_t i = 0; i < std::size(closedFlags) + std::size(openFlags); ++i) {
        SCOPED_TRACE(i);
        // Resets all flags in each round, so exactly one view counts as open and the menu's change
        // can be put down to that flag.
        allClosed();
        if (i < std::size(closedFlags))
            *closedFlags[i] = 0;
        else
            *openFlags[i - std::size(closedFlags)] = 1;
        EXPECT_EQ(menuName(), QStringLiteral("menu195"));
    }
    // These flags are not part of the fixture and outlive the test, so they are left in the closed
    // state.
    allClosed();
}

} // namespace

TEST_F(MainFrameTest, TheSignalMonitorMenuIsThereWhileItsViewIsActive)
{
    CTavorlinApp &app = TheApp();
    QMenu *menu = frame->SignalMenu();
    ASSERT_NE(menu, nullptr);
    RegisterSignalView();
    app.OnInformationView();
    app.OnSignalMonitor();
    // The factory is needed only while the view is being opened, so its entry is set back to null
    // at once and does not stay behind for other tests.
    RegisterViewFactory(QStringLiteral("SignalView"), nullptr);
    ASSERT_EQ(Frames(), 2);
    ASSERT_NE(g_pSignalView, nullptr);
    QMdiArea *mdi = frame->MdiArea();
    const QList<QMdiSubWindow *> order = mdi->subWindowList(QMdiArea::CreationOrder);
    // The Information view was opened first, so index 1 is the Signal Monitor and index 0 the view
    // that hides the menu at the end.
    mdi->setActiveSubWindow(order[1]);
    EXPECT_TRUE(menu->menuAction()->isVisible());
    // The menu is filled when it is about to open. Sending the signal by hand fills it without
    // showing a pop-up.
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    // Separators are not filtered out, so the exact comparison also says that the menu has none.
    EXPECT_EQ(texts, (QStringList{"Display Format", "Select Signal", "Delete Signal", "Add New Signal", "Edit Signal",
                                  "Refresh     (F5)", "Cut", "Copy", "Paste"}));
    // Opened after a switch, the menu holds only the new language's commands: none of the earlier ones stay.
    frame->OnLanguageGerman();
    emit menu->aboutToShow();
    texts.clear();
    for (QAction *a : menu->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Anzeigeformat", "Signal auswählen", "Signal löschen", "Neues Signal hinzufügen",
                                  "Signal bearbeiten", "Aktualisieren     (F5)", "Ausschneiden", "Kopieren",
                                  "Einfügen"}));
    frame->OnLanguageEnglish();
    mdi->setActiveSubWindow(order[0]);
    EXPECT_FALSE(menu->menuAction()->isVisible());
}

TEST_F(MainFrameTest, TheTransmitFrameTableMenuHoldsOnlyTheRunningLanguagesCommands)
{
    QMenu *menu = frame->TransmitMenu();
    ASSERT_NE(menu, nullptr);
    RegisterTransmitView();
    TheApp().OnTransmitFrameTable();
    RegisterViewFactory(QStringLiteral("TransmitView"), nullptr);
    CViewMgr *views = CViewMgr::GetInstance();
    ASSERT_EQ(views->m_bTransmitViewOpen, 1u);
    ASSERT_NE(views->m_pTransmitView, nullptr);
    // Each call stands for one opening of the menu and reads what it then holds. Separators are
    // dropped, so the sizes compared below count commands only.
    const auto shown = [menu] {
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                texts << a->text();
        return texts;
    };
    const QStringList english = shown();
    ASSERT_FALSE(english.isEmpty());
    EXPECT_EQ(english.first(), QStringLiteral("Add New Frame"));
    EXPECT_EQ(shown(), english); // opened again, nothing is added twice
    frame->OnLanguageGerman();
    const QStringList german = shown();
    // Equal sizes show that the commands were replaced. Had the German ones been added to the
    // English ones, the count would be twice as high.
    EXPECT_EQ(german.size(), english.size());
    ASSERT_FALSE(german.isEmpty());
    EXPECT_EQ(german.first(), QStringLiteral("Neuen Frame hinzufügen"));
    EXPECT_FALSE(german.contains(english.first()));
    frame->OnLanguageEnglish();
}
