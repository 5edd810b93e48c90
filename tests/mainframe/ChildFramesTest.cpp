// The child frames' kept placements: minimised from maximised, the signal graphs' kept flags shared with the
// configuration loaders, a graph opened beside a maximised child, and which moves count as view changes.
#include "MainFrameTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/StatusView.h"
#include "shell/PersistentFrame.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using ChildFramesTest = MainFrameTest;

// A signal graph frame (graph g of 0..3) as its template would make it.
CPersistentFrame *OpenGraph(CMainFrame *frame, int g)
{
    // Graph g uses placement record 15 + g, so graph 0 has record 15 and graph 2 record 17. These
    // are the records the tests below fill before they open a graph.
    auto *f = new CPersistentFrame(uint32_t(15 + g), nullptr);
    f->setWidget(new QWidget);
    // The MDI area becomes the parent of the frame here. A test may still delete the frame itself,
    // since a QObject leaves its parent when it is destroyed.
    frame->MdiArea()->addSubWindow(f);
    // Once this returns, a kept placement is in force: callers compare the geometry straight after
    // OpenGraph, without running the event loop.
    f->ActivateFrame();
    return f;
}

// Each case opens the signal frame, brings it into a state and deletes it, then reads record 4,
// which the closing frame fills. The two flags are independent: a frame maximised and then
// minimised must leave both at 1, or the maximised state would be lost on reopening.
TEST_F(ChildFramesTest, AFrameMinimisedFromMaximisedIsKeptMaximised)
{
    CTavorlinApp &app = TheApp();
    struct Case {
        const char *name;
        bool maximiseFirst;
        bool minimise;
        uint32_t minimized, maximized;
    };
    const Case cases[] = {
        {"normal", false, false, 0, 0},
        {"maximised", true, false, 0, 1},
        {"minimised from normal", false, true, 1, 0},
        {"minimised from maximised", true, true, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CPersistentFrame::KeptRecordOf(4)->bKept = 0; // each case opens a fresh, normal frame
        app.OnSignalMonitor();
        auto *f = qobject_cast<QMdiSubWindow *>(g_pSignalFrame);
        ASSERT_NE(f, nullptr);
        if (c.maximiseFirst)
            f->showMaximized();
        if (c.minimise)
            f->showMinimized();
        // Closing is what writes the record: bKept was cleared above and must read 1 afterwards.
        delete f;
        const KeptPlacement &kept = *CPersistentFrame::KeptRecordOf(4);
        EXPECT_EQ(kept.bKept, 1u);
        EXPECT_EQ(kept.bMinimized, c.minimized);
        EXPECT_EQ(kept.bMaximized, c.maximized);
    }
}

// A minimised frame can come from a configuration load, from its kept record or from the user. In
// all three ways the first restore must bring back the maximised state it had before, and that
// memory must be used up by this one restore.
TEST_F(ChildFramesTest, AFrameMinimisedFromMaximisedIsRestoredMaximised)
{
    CTavorlinApp &app = TheApp();
    enum class Way { Pending, Kept, User };
    struct Case {
        const char *name;
        Way way;
        bool maximised; // saved, kept or shown maximised before the minimising
        bool restoredMaximised;
    };
    const Case cases[] = {
        {"reopened by a configuration, saved minimised from maximised", Way::Pending, true, true},
        {"reopened by a configuration, saved minimised", Way::Pending, false, false},
        {"reopened from its kept placement, minimised from maximised", Way::Kept, true, true},
        {"reopened from its kept placement, minimised", Way::Kept, false, false},
        {"minimised by the user from maximised", Way::User, true, true},
        {"minimised by the user from normal", Way::User, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeptPlacement &kept = *CPersistentFrame::KeptRecordOf(4);
        // Deleting the frame at the end of the previous case filled this record again. Without the
        // reset, the Pending and User cases would start from that placement.
        kept.bKept = 0;
        g_bOpenViewFromMenu = 1;
        if (c.way == Way::Pending) {
            g_bOpenViewFromMenu = 0;
            // The first two numbers are the left and top checked below, 20 and 30. The other two
            // match the far edges of the rectangle in the Kept case: 20 + 400 = 420 and 30 + 300 =
            // 330.
            g_strPendingPlacement = QStringLiteral("0020 0030 0420 0330");
            g_bPendingMinimized = 1;
            g_bPendingMaximized = c.maximised ? 1 : 0;
        } else if (c.way == Way::Kept) {
            kept.bKept = 1;
            kept.wp.normal = QRect(20, 30, 400, 300);
            kept.wp.show = platform::ShowState::Minimized;
            kept.bMinimized = 1;
            kept.bMaximized = c.maximised ? 1 : 0;
        }
        if (c.way == Way::Pending)
            app.OpenMonitorView(QStringLiteral("SignalView")); // as the configuration load opens it
        else
            app.OnSignalMonitor();
        // The Pending case cleared this global; it goes back to 1 before anything else opens a
        // view.
        g_bOpenViewFromMenu = 1;
        auto *f = qobject_cast<QMdiSubWindow *>(g_pSignalFrame);
        ASSERT_NE(f, nullptr);
        if (c.way == Way::User) {
            if (c.maximised)
                f->showMaximized();
            f->showMinimized();
        }
        ASSERT_TRUE(f->isMinimized());
        // The restore button of a minimised child.
        f->showNormal();
        // Events posted to the frame during the restore are delivered here, so the checks see its
        // final state.
        QCoreApplication::sendPostedEvents(f);
        EXPECT_FALSE(f->isMinimized());
        EXPECT_EQ(f->isMaximized(), c.restoredMaximised);
        // Restored once, the frame is an ordinary one again: the next restore leaves it normal, at its place.
        f->showNormal();
        QCoreApplication::sendPostedEvents(f);
        EXPECT_FALSE(f->isMaximized());
        // The User case sets no placement, so its position is wherever the MDI area put the frame
        // and can't be compared.
        if (c.way != Way::User) {
            EXPECT_EQ(f->geometry().topLeft(), QPoint(20, 30));
        }
        // This time the frame is minimised from normal, so a leftover maximised mark from the
        // first round would show up here.
        f->showMinimized();
        f->showNormal();
        QCoreApplication::sendPostedEvents(f);
        EXPECT_FALSE(f->isMaximized());
        EXPECT_FALSE(f->isMinimized());
        delete f;
    }
}

TEST_F(ChildFramesTest, SignalGraphsKeepOneFlagWithTheLoadersAndYieldToAMaximisedChild)
{
    CTavorlinApp &app = TheApp();
    // The flag a configuration loader writes is the one the frame reads.
    KeptPlacement &record = *CPersistentFrame::KeptRecordOf(15);
    record.wp.normal = QRect(40, 50, 300, 200);
    record.wp.show = platform::ShowState::Normal;
    // The flag is set through the application's array, not through record.bKept, to prove that
    // both reach the same value.
    app.m_abSignalGraphFrameFlag[0] = 1;
    CPersistentFrame *graph = OpenGraph(frame, 0);
    EXPECT_EQ(graph->geometry(), QRect(40, 50, 300, 200));
    graph->setGeometry(QRect(60, 70, 320, 210));
    delete graph;
    EXPECT_EQ(app.m_abSignalGraphFrameFlag[0], 1u);
    EXPECT_EQ(record.wp.normal, QRect(60, 70, 320, 210));

    // Not kept: the graph takes its default size where the MDI area puts it.
    app.m_abSignalGraphFrameFlag[1] = 0;
    // A decoy: if the cleared flag were ignored, the graph would open at 100 x 100 instead of its
    // default 620 x 345.
    CPersistentFrame::KeptRecordOf(16)->wp.normal = QRect(5, 5, 100, 100);
    graph = OpenGraph(frame, 1);
    EXPECT_EQ(graph->size(), QSize(620, 345));
    delete graph;
    // Closing turns the flag from 0 to 1, so a graph that opened at its default size is kept from
    // then on.
    EXPECT_EQ(app.m_abSignalGraphFrameFlag[1], 1u);

    // Kept, but another child is maximised: the kept placement is not applied.
    app.OnInformationView();
    auto *info = qobject_cast<QMdiSubWindow *>(g_pStatusFrame);
    ASSERT_NE(info, nullptr);
    info->showMaximized();
    // The maximised child must also be the active one when the graph opens, which the next
    // assertion confirms.
    frame->MdiArea()->setActiveSubWindow(info);
    ASSERT_TRUE(frame->MdiArea()->activeSubWindow()->isMaximized());
    app.m_abSignalGraphFrameFlag[2] = 1;
    CPersistentFrame::KeptRecordOf(17)->wp.normal = QRect(33, 44, 250, 150);
    graph = OpenGraph(frame, 2);
    // The MDI area shows it maximised like the others; restored, it has the MDI area's placement, not the kept one.
    EXPECT_TRUE(graph->isMaximized());
    graph->showNormal();
    EXPECT_NE(graph->geometry(), QRect(33, 44, 250, 150));
    delete graph;
}

TEST_F(ChildFramesTest, OnlyTheViewFramesMovesCountAsViewChanges)
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    app.m_abSignalGraphFrameFlag[0] = 0;
    CPersistentFrame *graph = OpenGraph(frame, 0);
    // Moves caused by opening the frame are delivered before the mark is cleared; arriving later,
    // they could be taken for the move under test.
    QCoreApplication::processEvents();
    s.m_bViewSettingsChanged = 0;
    graph->move(graph->pos() + QPoint(25, 15));
    EXPECT_EQ(s.m_bViewSettingsChanged, 0u);

    app.OnSignalMonitor();
    auto *signal = qobject_cast<QMdiSubWindow *>(g_pSignalFrame);
    ASSERT_NE(signal, nullptr);
    QCoreApplication::processEvents();
    s.m_bViewSettingsChanged = 0;
    app.m_bLoadingConfiguration = 1;
    signal->move(signal->pos() + QPoint(10, 10));
    EXPECT_EQ(s.m_bViewSettingsChanged, 0u); // moves of a configuration load are no changes
    app.m_bLoadingConfiguration = 0;
    // The offset is added to the current position again, so this is a real second move. Moving to
    // the place the frame already has would raise no move event.
    signal->move(signal->pos() + QPoint(10, 10));
    EXPECT_EQ(s.m_bViewSettingsChanged, 1u);
    delete graph;
}

} // namespace

namespace {

TEST_F(ChildFramesTest, TheInformationViewGrowsItsFrameToTheFormUnlessItsPlacementWasKept)
{
    // fitsForm casts the frame's widget to CStatusView and uses the result unchecked, so the real
    // view must be registered before the frame opens.
    RegisterStatusView();
    CTavorlinApp &app = TheApp();
    const auto fitsForm = [] {
        auto *view = dynamic_cast<CStatusView *>(qobject_cast<QMdiSubWindow *>(g_pStatusFrame)->widget());
        const QSize form = view->Form()->sizeHint();
        return view->width() >= form.width() && view->height() >= form.height();
    };
    KeptPlacement &kept = *CPersistentFrame::KeptRecordOf(5);
    kept.bKept = 1;
    // Chosen smaller than the form, so that a frame grown despite its kept placement fails both
    // the size check and the fitsForm check.
    kept.wp.normal = QRect(20, 30, 120, 90);
    kept.wp.show = platform::ShowState::Normal;
    app.OnInformationView();
    ASSERT_NE(g_pStatusFrame, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(g_pStatusFrame->size(), QSize(120, 90));
    EXPECT_FALSE(fitsForm());
    delete g_pStatusFrame;

    // The record still counts as kept from the first half. Only with the flag cleared may the
    // frame grow to the form's size hint.
    kept.bKept = 0;
    app.OnInformationView();
    ASSERT_NE(g_pStatusFrame, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fitsForm());
    delete g_pStatusFrame;
}

} // namespace

namespace {

// Closing a frame rewrites the main title from the configuration path, using just the file name
// after the last slash or backslash: C:\configs\car.xml gives car.xml, and an empty path gives
// None. A title that already names something else, such as "Tavorlin - other", stays as it is.
TEST_F(ChildFramesTest, TheMainTitleNamesTheConfigurationWhenAFrameCloses)
{
    struct Case {
        const char *name;
        const char *titleBefore;
        const char *path;
        const char *titleAfter;
    };
    const Case cases[] = {
        {"no configuration file", "Tavorlin", "", "Tavorlin - Configuration = None"},
        {"a file", "Tavorlin", "/work/configs/bench.xml", "Tavorlin - Configuration = bench.xml"},
        {"a file named with backslashes", "Tavorlin", "C:\\configs\\car.xml", "Tavorlin - Configuration = car.xml"},
        {"a title that names a document", "Tavorlin - other", "/work/configs/bench.xml", "Tavorlin - other"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g_pszConfigFilePath = QString::fromLatin1(c.path);
        TheApp().OnSignalMonitor();
        ASSERT_NE(g_pSignalFrame, nullptr);
        // Set after the view has opened, so whatever opening did to the title is overwritten and
        // the closing alone accounts for the result.
        frame->setWindowTitle(QString::fromLatin1(c.titleBefore));
        delete g_pSignalFrame;
        ASSERT_EQ(Frames(), 0);
        EXPECT_EQ(frame->windowTitle(), QString::fromLatin1(c.titleAfter));
    }
    // The path is a global, so it is emptied to keep the last case's file name out of later tests.
    g_pszConfigFilePath.clear();
}

} // namespace
