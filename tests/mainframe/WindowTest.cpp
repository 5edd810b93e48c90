// The main window itself, the child frames' placements and the stacking order, and the language switch.
#include "MainFrameTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/FramePlacement.h"
#include "mainframe/MainFrameState.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"
#include "shell/DocTemplate.h"
#include "shell/PersistentFrame.h"

#include "TestMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

// Drives the main window that the MainFrameTest fixture provides by calling its handlers and the
// application's commands directly, then reads the result back from panes, actions, child frames,
// the settings file and recorded messages. Opened views are reached through global frame pointers
// such as g_pSignalFrame, which the commands behind TheApp() fill, so a test opens a view before
// it uses its pointer. Placement and stacking tests go round trip: set a state, close or save,
// disturb it, then reopen or restore and compare. Several tests first put a flag or pane into the
// opposite state, so that a handler that does nothing fails the check.
int ToolBarEntryCount();
void SetTranslationFolder(const QString &folder);

namespace {

using WindowTest = MainFrameTest;

// The button count is not checked directly: it follows from 29 entries less 8 separators, which
// leaves 21. A button added to or taken from the bar needs the name and both totals changed
// together.
TEST_F(WindowTest, ToolbarHoldsTwentyOneButtonsWithIconsAndEightSeparators)
{
    const QList<QAction *> entries = frame->ToolBar()->actions();
    ASSERT_EQ(ToolBarEntryCount(), 29);
    ASSERT_EQ(entries.size(), 29);
    int separators = 0;
    for (QAction *a : entries) {
        if (a->isSeparator()) {
            ++separators;
            continue;
        }
        EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
        // An icon made from a file name can be non-null and still draw nothing, for instance when
        // the resource is absent. Asking for a pixmap of 22 by 22 makes it load the image.
        EXPECT_FALSE(a->icon().pixmap(22, 22).isNull()) << a->text().toStdString();
    }
    EXPECT_EQ(separators, 8);
    EXPECT_EQ(frame->Action(32780)->toolTip(), QStringLiteral("Start"));
    EXPECT_EQ(frame->Action(32780)->statusTip(), QStringLiteral("Switches to Online mode"));
    EXPECT_EQ(frame->Action(32780)->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(frame->Action(32781)->shortcut(), QKeySequence(Qt::Key_Escape));
}

// Whatever size the frame had when the program was last closed, it starts in the top left corner as wide as the
// screen and as high as the work area.
TEST_F(WindowTest, FrameStartsAtTheTopLeftAsWideAsTheScreenAndAsHighAsTheWorkArea)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The width comes from the whole screen but the height from the work area. On a screen of 1920
    // by 1080 with a 40 pixel panel at the bottom, the expected rectangle is 1920 by 1040 at (0,
    // 0).
    EXPECT_EQ(constructedGeometry,
              QRect(0, 0, screen->geometry().width(), screen->availableGeometry().height()));
}

TEST_F(WindowTest, PanesAfterCreation)
{
    EXPECT_EQ(frame->PaneText(0), QStringLiteral("For Help, press F1."));
    EXPECT_EQ(frame->PaneText(1), QStringLiteral("Offline"));
    EXPECT_EQ(frame->PaneText(5), QStringLiteral("    "));
    EXPECT_EQ(frame->PaneText(6), QStringLiteral("0 %"));
    EXPECT_FALSE(frame->HasProgressBar());
}

TEST_F(WindowTest, APromptTakesTheMessagePanesPlaceAndGivesItBack)
{
    // A child widget counts as visible only while its window is shown. Without this call the check
    // that the pane is hidden would pass for the wrong reason, and the later check that it is back
    // would fail.
    frame->show();
    QLabel *pane = frame->findChild<QLabel *>(QStringLiteral("pane0"));
    ASSERT_NE(pane, nullptr);
    // Taken before the prompt appears, so that the comparison below shows that hiding the message
    // pane does not let the neighbouring pane move into its place.
    const QRect panes = frame->findChild<QLabel *>(QStringLiteral("pane1"))->geometry();
    frame->statusBar()->showMessage(frame->Action(32780)->statusTip());
    EXPECT_FALSE(pane->isVisible()) << "the prompt would be drawn over the pane's own text";
    EXPECT_EQ(frame->findChild<QLabel *>(QStringLiteral("pane1"))->geometry(), panes);
    frame->statusBar()->clearMessage();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(frame->PaneText(0), QStringLiteral("For Help, press F1."));
}

TEST_F(WindowTest, FillLevelCreatesTheBarOnceAndTheResetRemovesIt)
{
    // 32500 of 65000 is exactly half, shown with one decimal. The bar's position does not follow
    // this figure: the second report, of 32600, is still about 50 %, yet the position is then 20,
    // because two reports have moved it by 10 each.
    frame->OnBufferProgress(32500, 65000);
    EXPECT_EQ(frame->PaneText(6), QStringLiteral("50.0 %"));
    ASSERT_TRUE(frame->HasProgressBar());
    // The pointer is kept to prove that the second report reuses the bar and does not create
    // another one.
    QProgressBar *bar = frame->ProgressBar();
    frame->OnBufferProgress(32600, 65000);
    EXPECT_EQ(frame->ProgressBar(), bar);
    EXPECT_EQ(frame->ProgressPos(), 20);
    frame->OnBufferProgressReset();
    EXPECT_FALSE(frame->HasProgressBar());
    // The reset writes "0%" without a blank, while the pane reads "0 %" after creation. The two
    // texts are distinct, and each is checked as it stands.
    EXPECT_EQ(frame->PaneText(6), QStringLiteral("0%"));
}

// The bar moves a tenth per report and, once full, starts again at its first tenth.
TEST_F(WindowTest, FillLevelBarStartsAgainAfterItIsFull)
{
    for (int step = 1; step <= 10; ++step)
        frame->OnBufferProgress(uint32_t(step), 10);
    // Ten reports of 10 give 100. The next report repeats the tenth one's values, 10 of 10, and
    // still takes the bar to 10, so the restart depends on the bar's position and not on the level
    // reported.
    EXPECT_EQ(frame->ProgressPos(), 100);
    frame->OnBufferProgress(10, 10);
    EXPECT_EQ(frame->ProgressPos(), 10);
}

TEST_F(WindowTest, GoingOfflineShowsOfflineInTheConnectionPane)
{
    // The pane already reads "Offline" after creation, so it is set to another text first;
    // otherwise the check would pass even if the handler did nothing.
    frame->SetPaneText(1, QStringLiteral("Online"));
    frame->OnSetOffline(0, 0);
    EXPECT_EQ(frame->PaneText(1), QStringLiteral("Offline"));
}

// A view that a configuration load opens (through its template, not its menu command) still gets its own title,
// whatever view kind a command named last.
TEST_F(WindowTest, ViewOpenedThroughItsTemplateIsTitledByItsKind)
{
    struct Case {
        const char *doc;
        const char *title;
    };
    for (const Case c : {Case{"StatusView", "Information View "}, Case{"ScrollingView", "Scrolling Monitor "},
                         Case{"StatisticsView", "Statistics View "}}) {
        // Set again for each case, so that every opening starts with the same leftover kind,
        // whatever the opening before it did to this global.
        g_nCurrentViewKind = 4;
        CDocTemplate *t = FindDocTemplate(QString::fromLatin1(c.doc));
        ASSERT_NE(t, nullptr);
        QWidget *child = t->OpenDocumentFile();
        ASSERT_NE(child, nullptr);
        // Only the beginning is compared, as more text may follow the kind's name. The blank that
        // ends each expected title is part of the comparison.
        EXPECT_TRUE(child->windowTitle().startsWith(QString::fromLatin1(c.title)))
            << c.doc << ": " << child->windowTitle().toStdString();
    }
}

// The third command finds the signal monitor already open. It must bring that frame to the front,
// since the Information view opened after it, and must not add a third frame.
TEST_F(WindowTest, OpeningTwiceGivesOneView)
{
    TheApp().OnSignalMonitor();
    TheApp().OnInformationView();
    TheApp().OnSignalMonitor();
    EXPECT_EQ(Frames(), 2);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), g_pSignalFrame);
}

TEST_F(WindowTest, ClosedViewComesBackAtItsKeptPlacement)
{
    TheApp().OnTransmitFrameTable();
    auto *f = qobject_cast<CPersistentFrame *>(g_pTransmitFrame);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->size(), QSize(840, 312)); // the kind's size when opened from the menu
    f->setGeometry(QRect(30, 40, 500, 220));
    f->close();
    // A deletion asked for with deleteLater waits for the event loop, which does not run between
    // these lines. Sending the deferred deletes here removes the closed frame before the frames
    // are counted and the view is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Frames(), 0);
    EXPECT_EQ(g_bTransmitViewClosed, 1u);
    TheApp().OnTransmitFrameTable();
    ASSERT_NE(g_pTransmitFrame, nullptr);
    EXPECT_EQ(g_pTransmitFrame->geometry(), QRect(30, 40, 500, 220));

    // A maximised view comes back maximised.
    g_pTransmitFrame->setGeometry(QRect(5, 6, 400, 200));
    // Maximised only after the geometry is set, so that the rectangle (5, 6, 400, 200) becomes the
    // normal geometry to which the view returns.
    qobject_cast<QMdiSubWindow *>(g_pTransmitFrame)->showMaximized();
    g_pTransmitFrame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TheApp().OnTransmitFrameTable();
    auto *again = qobject_cast<CPersistentFrame *>(g_pTransmitFrame);
    EXPECT_TRUE(again->isMaximized());
    // While maximised, the frame's geometry is the enlarged one. Going back to normal brings out
    // the kept rectangle, which shows that both the state and the normal placement survived the
    // close.
    again->showNormal();
    EXPECT_EQ(again->geometry(), QRect(5, 6, 400, 200));
}

// The four fields are left, top, right and bottom, and the size is the difference: "0100 0050 0700
// 0450" gives 700 - 100 = 600 by 450 - 50 = 400. Missing fields read as 0, so "12" gives a width
// of 0 - 12 = -12, which is kept as it is. Empty text, or a field beyond 32767 in either
// direction, gives the default of 490 by 390 at (10, 10). Fields of two to five digits work alike,
// so the text must not be cut at fixed columns.
TEST_F(WindowTest, PendingPlacementIsSplitOnBlanks)
{
    struct Case {
        const char *text;
        QRect rect;
    } cases[] = {
        {"0100 0050 0700 0450", QRect(QPoint(100, 50), QSize(600, 400))},
        {"", QRect(QPoint(10, 10), QSize(490, 390))},
        {"12", QRect(QPoint(12, 0), QSize(-12, 0))},
        {"-008 -004 0600 0300", QRect(QPoint(-8, -4), QSize(608, 304))},
        {"100 50 700 450", QRect(QPoint(100, 50), QSize(600, 400))},
        {"01000 00500 07000 04500", QRect(QPoint(1000, 500), QSize(6000, 4000))},
        // Beyond the range of window positions (the width would not even fit an int): the default placement.
        {"-2147483648 0010 0500 0400", QRect(QPoint(10, 10), QSize(490, 390))},
        {"0010 0010 2147483647 0400", QRect(QPoint(10, 10), QSize(490, 390))},
        {"0010 -2147483648 0500 2147483647", QRect(QPoint(10, 10), QSize(490, 390))},
        {"-32767 -32767 32767 32767", QRect(QPoint(-32767, -32767), QSize(65534, 65534))},
        {"0010 0020 0500 32768", QRect(QPoint(10, 10), QSize(490, 390))},
        // A field that is no number reads as 0; fields past the fourth are not read.
        {"0100 abc 0700 0450", QRect(QPoint(100, 0), QSize(600, 450))},
        {"0110 0060 0710 0460 0999 0888", QRect(QPoint(110, 60), QSize(600, 400))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frame_placement::ParsePendingPlacement(QString::fromLatin1(c.text)), c.rect) << c.text;
}

TEST_F(WindowTest, ViewReopenedByTheConfigurationTakesThePendingPlacement)
{
    // With this flag at 0 the opening takes its placement from the pending text; with 1, as set
    // further down, it takes the menu's placement.
    g_bOpenViewFromMenu = 0;
    g_strPendingPlacement = QStringLiteral("0100 0050 0700 0450");
    TheApp().OpenMonitorView(QStringLiteral("StatusView"));
    ASSERT_NE(g_pStatusFrame, nullptr);
    EXPECT_EQ(g_pStatusFrame->geometry(), QRect(QPoint(100, 50), QSize(600, 400)));
    // From the menu the pending text is ignored.
    g_bOpenViewFromMenu = 1;
    g_strPendingPlacement = QStringLiteral("0001 0002 0300 0300");
    TheApp().OnSignalMonitor();
    // This is the kind's own size. Had the pending text been used, the size would be 299 by 298.
    EXPECT_EQ(g_pSignalFrame->size(), QSize(496, 207));
}

TEST_F(WindowTest, SaveWritesStackingOrderAndRestoreBringsItBack)
{
    CTavorlinApp &app = TheApp();
    app.OnSignalMonitor();
    app.OnInformationView();
    app.OnTransmitFrameTable();
    frame->ActivateChildFrame(g_pStatusFrame); // front: Information, then transmit table, then signal monitor
    const QString path = TempPath(QStringLiteral("order.xml"));
    // The save writes both the configuration file and the order keys in the settings, and both are
    // checked below.
    ASSERT_TRUE(frame->SaveConfigurationOnExit(path));
    platform::PrivateProfile ini = AppIni();
    auto key = [&](const char *k) {
        // The fallback "?" tells a key that was never written from a stored "0", which is what a
        // view that is not open gets.
        return ini.GetString(QStringLiteral("ZORDERFORVIEWS"), QString::fromLatin1(k), QStringLiteral("?"));
    };
    EXPECT_EQ(key("StatusViewZOrder"), QStringLiteral("1"));
    EXPECT_EQ(key("TxFrameTableZOrder"), QStringLiteral("2"));
    EXPECT_EQ(key("SignalMonitorZOrder"), QStringLiteral("3"));
    EXPECT_EQ(key("ScrollingViewZOrder"), QStringLiteral("0"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    EXPECT_EQ(xml.count(QStringLiteral("<View ")), 3);
    EXPECT_LT(xml.indexOf(QStringLiteral("StatusView")), xml.indexOf(QStringLiteral("TransmitView")));

    // Another order, then the restore: the saved order is back.
    frame->ActivateChildFrame(g_pSignalFrame);
    // The activation above makes the order signal monitor, Information, transmit table. That
    // differs from the saved order in every place, so the checks below pass only if the restore
    // really moves the frames.
    app.RestoreViewZOrder();
    const QList<CPersistentFrame *> order = frame->FramesFrontToBack();
    ASSERT_EQ(order.size(), 3);
    EXPECT_EQ(order[0], g_pStatusFrame);
    EXPECT_EQ(order[1], g_pTransmitFrame);
    EXPECT_EQ(order[2], g_pSignalFrame);
}

// The window closes through the close timer the close sequence starts: the timer ends with it, and a close
// asked for in any other way goes through the close sequence first.
TEST_F(WindowTest, TheCloseTimerClosesTheWindow)
{
    frame->show();
    // With the configuration marked as saved, the close has nothing to ask about, and the test
    // queues no answer.
    TheApp().m_bConfigSaved = 1;
    platform::TimerHost &timers = platform::TimerHost::Main();
    // An accepted request only starts the timer; the window must stay visible until the timer
    // fires.
    ASSERT_TRUE(frame->OnCloseRequest());
    ASSERT_TRUE(timers.IsTimerActive(TIMER_CLOSE_FRAME));
    EXPECT_TRUE(frame->isVisible());
    // Fired by hand, so the test neither waits nor depends on the timer's interval.
    timers.Fire(TIMER_CLOSE_FRAME);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(timers.IsTimerActive(TIMER_CLOSE_FRAME));
}

// A view kind without an order key of its own (the statistics view) takes no place: the views behind it
// follow on without a gap.
TEST_F(WindowTest, AViewWithoutAnOrderKeyTakesNoPlace)
{
    CTavorlinApp &app = TheApp();
    app.OnSignalMonitor();
    app.OnStatisticsView();
    app.OnInformationView();
    CPersistentFrame *statistics = nullptr;
    // The frame is looked up by its kind number, 6. The test opened one statistics view, so at
    // most one frame matches.
    for (CPersistentFrame *f : frame->FramesFrontToBack())
        if (f->ViewKind() == 6)
            statistics = f;
    ASSERT_NE(statistics, nullptr);
    frame->ActivateChildFrame(statistics); // front: statistics, then Information, then signal monitor
    ASSERT_TRUE(frame->SaveConfigurationOnExit(TempPath(QStringLiteral("order.xml"))));
    platform::PrivateProfile ini = AppIni();
    auto key = [&](const char *k) {
        return ini.GetString(QStringLiteral("ZORDERFORVIEWS"), QString::fromLatin1(k), QStringLiteral("?"));
    };
    EXPECT_EQ(key("StatusViewZOrder"), QStringLiteral("1"));
    EXPECT_EQ(key("SignalMonitorZOrder"), QStringLiteral("2"));
    // The key is present with the value 0 although the view is open and in front. Information
    // therefore gets 1 and the signal monitor 2, not 2 and 3.
    EXPECT_EQ(key("StatisticsGraphViewZOrder"), QStringLiteral("0"));
}

TEST_F(WindowTest, LanguageSwitchRetranslatesTheOpenWindow)
{
    TheApp().OnSignalMonitor();
    TheApp().OnInformationView(); // opened last: each view still gets the title of its own kind
    // The same menu pointer is read after each switch, so the switch has to retitle the existing
    // menu. Rebuilding the menu bar would leave this pointer dangling.
    QMenu *fileMenu = frame->menuBar()->actions().first()->menu();
    EXPECT_EQ(fileMenu->title(), QStringLiteral("&File"));
    frame->OnLanguageGerman();
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nLanguage, 1u);
    EXPECT_EQ(fileMenu->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(frame->Action(32780)->toolTip(), QStringLiteral("Start"));
    // "Start" and "Offline" are the same word in both languages, so they cannot show that a switch
    // happened; "Stopp" can.
    EXPECT_EQ(frame->Action(32781)->toolTip(), QStringLiteral("Stopp"));
    EXPECT_EQ(frame->PaneText(0), QStringLiteral("Drücken Sie F1, um Hilfe zu erhalten."));
    EXPECT_EQ(frame->PaneText(1), QStringLiteral("Offline"));
    EXPECT_TRUE(g_pSignalFrame->windowTitle().startsWith(QStringLiteral("Signalmonitor")))
        << g_pSignalFrame->windowTitle().toStdString();
    EXPECT_TRUE(g_pStatusFrame->windowTitle().startsWith(QStringLiteral("Informationsansicht")))
        << g_pStatusFrame->windowTitle().toStdString();
    // Bit 0x10 marks the language as changed. It is set after the switch to German and must be
    // clear again once the window is back in English, as checked at the end of the test.
    EXPECT_EQ(TheApp().m_wChangeMask & 0x10, 0x10);
    // Refreshes the commands' enabled and checked states before they are read. The command of the
    // language in use is then checked and disabled.
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(32810)->isEnabled());
    EXPECT_TRUE(frame->Action(32810)->isChecked());

    frame->OnLanguageJapanese();
    EXPECT_EQ(fileMenu->title(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(frame->Action(32790)->toolTip(), QStringLiteral("情報ビュー"));
    frame->OnLanguageEnglish();
    EXPECT_EQ(fileMenu->title(), QStringLiteral("&File"));
    EXPECT_TRUE(g_pSignalFrame->windowTitle().startsWith(QStringLiteral("Signal Monitor")));
    EXPECT_TRUE(g_pStatusFrame->windowTitle().startsWith(QStringLiteral("Information View")));
    EXPECT_EQ(TheApp().m_wChangeMask & 0x10, 0);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(WindowTest, TranslationThatFailsToLoadLeavesEnglishAndSaysSo)
{
    SetTranslationFolder(TempPath(QStringLiteral("missing")));
    frame->OnLanguageGerman();
    // The language number stays 0, the value for English, so a failed load must not leave the
    // window in one language and the stored setting in another.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nLanguage, 0u);
    EXPECT_EQ(frame->menuBar()->actions().first()->menu()->title(), QStringLiteral("&File"));
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("stays in English")));
}

TEST_F(WindowTest, WindowArrangementMarksTheConfigurationChanged)
{
    TheApp().OnSignalMonitor();
    // Arrange Icons, Cascade, Tile and Tile Vertically are each handled and each marks the configuration.
    for (const uint32_t id : {57649u, 57650u, 57651u, 57652u}) {
        SCOPED_TRACE(id);
        // All three marks are cleared on each pass, so each arrangement command has to set them
        // itself and cannot pass on what the one before it left.
        TheApp().m_bConfigSaved = 1;
        g_bConfigModified = 0;
        COzmGlobalsMgr::GetInstance()->m_ConfigModified.bGlobalOptions = 0;
        EXPECT_TRUE(frame->OnWindowArrange(id));
        EXPECT_EQ(TheApp().m_bConfigSaved, 0);
        EXPECT_EQ(g_bConfigModified, 1u);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_ConfigModified.bGlobalOptions, 1u);
    }
}

TEST_F(WindowTest, ContextMenuShowsLanguageWithNoViewAndWindowWithOne)
{
    auto titles = [this] {
        // The menu is built anew for each call, because its entries depend on whether a view is
        // open at that moment.
        QStringList t;
        QMenu *m = frame->BuildContextMenu();
        for (QAction *a : m->actions())
            t << a->text();
        // The menu belongs to the caller. Its texts are copied into the list first, since its
        // actions may go with it.
        delete m;
        return t;
    };
    EXPECT_TRUE(titles().contains(QStringLiteral("&Language")));
    EXPECT_FALSE(titles().contains(QStringLiteral("&Window")));
    TheApp().OnScrollingMonitor();
    EXPECT_FALSE(titles().contains(QStringLiteral("&Language")));
    EXPECT_TRUE(titles().contains(QStringLiteral("&Window")));
}

} // namespace
