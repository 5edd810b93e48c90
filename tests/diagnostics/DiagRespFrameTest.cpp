// The diagnostic response view's frame (its placement record, the main title when it goes, its view kind) and
// the three joint raw-data lists, which move, scroll and select together.
#include "CheckedTempDir.h"

#include "diagnostics/DiagResponseWindow.h"
#include "diagnostics/ui/DiagResponseWindowUi.h"
#include "diagnostics/ui/JointListBox.h"
#include "diagnostics/ui/LaunchServicesView.h"
#include "diagnostics/ui/RespView.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "config/XMLSaveLoad.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/ViewRegistry.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "app/DeviceAndChannelState.h"
#include "platform/MessageService.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/PersistentFrame.h"
#include "signals/ui/SignalDisplayDlg.h"

#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class DiagRespFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
        RegisterRespView();
        frame = new CMainFrame;
        TheApp().m_pMainWnd = frame;
        TheApp().m_DocTemplates = CreateDocTemplates();
        frame->resize(1400, 1000);
        frame->show();
    }
    void TearDown() override
    {
        delete frame;
        TheApp().m_pMainWnd = nullptr;
        TheApp().m_DocTemplates.clear();
        SetAppIniFilePath(QString());
    }
    CPersistentFrame *RespFrame() const { return qobject_cast<CPersistentFrame *>(g_pDiagRespFrame); }
    SavedPlacement &Record() const { return COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.wpDiagnosticView; }

    diag_test::CheckedTempDir m_dir;
    CMainFrame *frame = nullptr;
};

} // namespace

TEST_F(DiagRespFrameTest, TheFrameComesBackWhereItWasClosed)
{
    TheApp().OnDiagnosticView();
    CPersistentFrame *f = RespFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ViewKind(), 10u);
    EXPECT_EQ(f->geometry(), QRect(QPoint(62, 36), QPoint(769 - 1, 425 - 1)));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bDiagnosticViewOpened, 0u);
    f->OnSetFocus();
    EXPECT_EQ(g_nActiveViewKind, 10u);

    f->setGeometry(QRect(120, 80, 500, 300));
    delete f;
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bDiagnosticViewOpened, 1u);
    EXPECT_EQ(Record().nLeft, 120);
    EXPECT_EQ(Record().nTop, 80);
    EXPECT_EQ(Record().nRight, 620);
    EXPECT_EQ(Record().nBottom, 380);
    EXPECT_EQ(Record().nShowCmd, 1u);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bRespViewOpen, 0u);

    TheApp().OnDiagnosticView();
    ASSERT_NE(RespFrame(), nullptr);
    EXPECT_EQ(RespFrame()->geometry(), QRect(120, 80, 500, 300));

    // A configuration saved now carries the frame's place.
    CXMLSaveLoad xml;
    ASSERT_TRUE(xml.CreateDocument());
    xml.WriteAllElements();
    const QString text = xml.DocumentText();
    const int at = text.indexOf(QStringLiteral("<DiagnosticView"));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(text.mid(at, 600).contains(QStringLiteral("bottom = 380,left = 120,top = 80,right = 620")));

    // A saved maximised placement opens maximised.
    delete RespFrame();
    Record().nShowCmd = 3;
    TheApp().OnDiagnosticView();
    ASSERT_NE(RespFrame(), nullptr);
    EXPECT_TRUE(RespFrame()->isMaximized());
}

namespace {

int FramesOfKind(CMainFrame *main, uint32_t kind)
{
    int n = 0;
    for (QMdiSubWindow *w : main->MdiArea()->subWindowList()) {
        auto *f = qobject_cast<CPersistentFrame *>(w);
        if (f != nullptr && f->ViewKind() == kind)
            ++n;
    }
    return n;
}

} // namespace

TEST_F(DiagRespFrameTest, CloseClosesOnlyTheViewsFrame)
{
    platform::ScriptedResponder messages;
    platform::MessageService::SetResponder(&messages);
    messages.SetFallback(platform::AnswerCancel);
    g_bConfigModified = 1;
    frame->setWindowTitle(QStringLiteral("Tavorlin - Configuration = None"));

    TheApp().OnDiagnosticView();
    CRespView *view = CViewMgr::GetInstance()->m_pRespView;
    ASSERT_NE(view, nullptr);
    QPointer<QWidget> own(RespFrame());
    ASSERT_FALSE(own.isNull());
    // The focus titles the view's frame, not the main window.
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(view, &focus);
    EXPECT_EQ(own->windowTitle(), QStringLiteral("Diagnostic View"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tavorlin - Configuration = None"));

    QTest::mouseClick(view->m_pClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messages.Count(), 0) << messages.LastText().toStdString();
    EXPECT_TRUE(own.isNull());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(CViewMgr::GetInstance()->m_bRespViewOpen, 0u);
    EXPECT_EQ(CViewMgr::GetInstance()->m_pRespView, nullptr);
    EXPECT_EQ(FramesOfKind(frame, 10), 0);

    // Display > Diagnostic View then opens one view again.
    TheApp().OnDiagnosticView();
    EXPECT_EQ(FramesOfKind(frame, 10), 1);
    EXPECT_NE(CViewMgr::GetInstance()->m_pRespView, nullptr);
    g_bConfigModified = 0;
    platform::MessageService::SetResponder(nullptr);
}

TEST_F(DiagRespFrameTest, AdvancedDisplayOkClosesOnlyItsFrame)
{
    platform::ScriptedResponder messages;
    platform::MessageService::SetResponder(&messages);
    messages.SetFallback(platform::AnswerCancel);
    g_bConfigModified = 1;
    frame->setWindowTitle(QStringLiteral("Tavorlin - Configuration = None"));
    RegisterSignalDisplayView();
    InstallDocTemplateOpener();

    QWidget *opened = OpenNamedView(QStringLiteral("SignalDisplay"));
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(FramesOfKind(frame, 14), 1);
    auto *dlg = frame->findChild<CSignalDisplayDlg *>();
    ASSERT_NE(dlg, nullptr);
    QPointer<QWidget> own(dlg->parentWidget());
    EXPECT_EQ(own->windowTitle(), QStringLiteral("Advanced Display"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tavorlin - Configuration = None"));

    auto *ok = dlg->findChild<QPushButton *>();
    ASSERT_NE(ok, nullptr);
    ASSERT_EQ(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messages.Count(), 0) << messages.LastText().toStdString();
    EXPECT_TRUE(own.isNull());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(FramesOfKind(frame, 14), 0);
    g_bConfigModified = 0;
    platform::MessageService::SetResponder(nullptr);
}

TEST_F(DiagRespFrameTest, AnotherMaximisedChildKeepsTheFrameWhereItIsMade)
{
    TheApp().OnStatisticsView();
    QMdiSubWindow *other = frame->MdiArea()->activeSubWindow();
    ASSERT_NE(other, nullptr);
    other->showMaximized();
    TheApp().OnDiagnosticView();
    ASSERT_NE(RespFrame(), nullptr);
    EXPECT_NE(RespFrame()->geometry().topLeft(), QPoint(62, 36));
}

TEST_F(DiagRespFrameTest, TheMainTitleNamesTheConfigurationOnce)
{
    struct Case {
        const char *path;
        const char *title;
    } cases[] = {{"", "Tavorlin - Configuration = None"},
                 {"/home/user/configs/bench.xml", "Tavorlin - Configuration = bench.xml"}};
    for (const Case &c : cases) {
        g_pszConfigFilePath = QString::fromLatin1(c.path);
        frame->setWindowTitle(QStringLiteral("Tavorlin"));
        TheApp().OnDiagnosticView();
        ASSERT_NE(RespFrame(), nullptr);
        delete RespFrame();
        EXPECT_EQ(frame->windowTitle(), c.title);
        // Not appended a second time.
        TheApp().OnDiagnosticView();
        delete RespFrame();
        EXPECT_EQ(frame->windowTitle(), c.title);
    }
    g_pszConfigFilePath.clear();
}

namespace {

// The response view's three raw-data lists, filled with the same 300 lines.
class JointListsTest : public DiagRespFrameTest {
protected:
    void SetUp() override
    {
        DiagRespFrameTest::SetUp();
        TheApp().OnDiagnosticView();
        view = CViewMgr::GetInstance()->m_pRespView;
        ASSERT_NE(view, nullptr);
        RespFrame()->showMaximized();
        for (int i = 0; i < 300; ++i) {
            view->m_pHexList->addItem(QString::asprintf("%02X ", i));
            view->m_pDecList->addItem(QString::asprintf("%03d ", i));
            view->m_pAsciiList->addItem(QString::asprintf("line %d", i));
        }
        lists[0] = view->m_pHexList;
        lists[1] = view->m_pDecList;
        lists[2] = view->m_pAsciiList;
        for (CJointListBox *l : lists) {
            l->show();
            l->doItemsLayout();
        }
        QCoreApplication::processEvents();
    }
    CRespView *view = nullptr;
    CJointListBox *lists[3] = {};
};

} // namespace

TEST_F(JointListsTest, AKeyInAnyListMovesAllThree)
{
    for (CJointListBox *l : lists)
        l->setCurrentRow(4, QItemSelectionModel::NoUpdate);
    int expected = 4;
    for (CJointListBox *target : lists) {
        QTest::keyClick(target, Qt::Key_Down);
        ++expected;
        for (CJointListBox *l : lists)
            EXPECT_EQ(l->currentRow(), expected) << target->objectName().toStdString() << " "
                                                 << l->objectName().toStdString();
        for (uint32_t flag : view->m_anListMirrorFlags)
            EXPECT_EQ(flag, 0u);
    }
}

TEST_F(JointListsTest, ACurrentLineTheProgramSetsShowsInAllThree)
{
    int row = 7;
    for (CJointListBox *target : {lists[0], lists[1], lists[2], lists[1], lists[0]}) {
        target->setCurrentRow(++row, QItemSelectionModel::NoUpdate);
        for (CJointListBox *l : lists)
            EXPECT_EQ(l->currentRow(), row) << target->objectName().toStdString();
    }
}

TEST_F(JointListsTest, AClickSelectsTheSameLineInAllThree)
{
    for (CJointListBox *target : lists) {
        for (CJointListBox *l : lists)
            l->clearSelection();
        const QRect line = target->visualItemRect(target->item(2));
        QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, line.center());
        for (CJointListBox *l : lists) {
            ASSERT_EQ(l->selectedItems().size(), 1) << target->objectName().toStdString();
            EXPECT_EQ(l->row(l->selectedItems().first()), 2);
        }
    }
}

TEST_F(JointListsTest, OneWheelNotchScrollsAllThreeAPage)
{
    struct Case {
        int delta;
        int sign;
    } cases[] = {{-120, 1}, {120, -1}, {1, -1}, {-1, 1}};
    for (CJointListBox *target : lists) {
        for (const Case &c : cases) {
            for (CJointListBox *l : lists)
                l->verticalScrollBar()->setValue(100);
            const int page = target->verticalScrollBar()->pageStep();
            ASSERT_GT(page, 1);
            QWheelEvent wheel(QPointF(5, 5), target->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, c.delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(target->viewport(), &wheel);
            for (CJointListBox *l : lists)
                EXPECT_EQ(l->verticalScrollBar()->value(), 100 + c.sign * page)
                    << target->objectName().toStdString() << " " << l->objectName().toStdString();
        }
    }
}

TEST_F(JointListsTest, ASelectionInAnyListEnablesCopy)
{
    for (CJointListBox *target : {lists[2], lists[1], lists[0]}) {
        for (CJointListBox *l : lists)
            l->clearSelection();
        frame->m_bCopyEnabled = 0;
        target->item(3)->setSelected(true);
        EXPECT_EQ(frame->m_bCopyEnabled, 1u) << target->objectName().toStdString();
        target->clearSelection();
        EXPECT_EQ(frame->m_bCopyEnabled, 0u) << target->objectName().toStdString();
    }
}

TEST_F(JointListsTest, OnlyTheHexListHasAMenu)
{
    for (CJointListBox *target : lists) {
        bool shown = false;
        // What the menu holds, read while it is open (its separator goes with it).
        struct Item {
            QAction *action;
            bool separator, enabled;
        };
        QList<Item> actions;
        frame->m_bCopyEnabled = 1;
        // The menu runs its own loop: the check closes it as soon as it shows.
        QTimer::singleShot(0, [&] {
            if (QMenu *m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                shown = m->objectName() == QLatin1String("menu241");
                for (QAction *a : m->actions())
                    actions.append({a, a->isSeparator(), a->isEnabled()});
                m->close();
            }
        });
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), target->viewport()->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(target->viewport(), &e);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, target == lists[0]) << target->objectName().toStdString();
        if (target == lists[0]) {
            // Copy, a separator and the main window's Paste where it has one, Copy's state brought up to date.
            QAction *paste = frame->Action(32999);
            ASSERT_EQ(actions.size(), paste != nullptr ? 3 : 2);
            EXPECT_EQ(actions[0].action, frame->Action(32998));
            EXPECT_TRUE(actions[0].enabled);
            EXPECT_TRUE(actions[1].separator);
        }
    }
}

TEST_F(DiagRespFrameTest, TheLaunchFrameFitsItsForm)
{
    RegisterLaunchServicesView();
    TheApp().OnLaunchDiagnosticServices();
    EXPECT_EQ(TheAppFrame().m_bLaunchFrameOpen, 1u);
    CLaunchServicesView *view = frame->findChild<CLaunchServicesView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), view->sizeHint());
    EXPECT_EQ(CViewMgr::GetInstance()->m_bLaunchServicesViewOpen, 1u);
    // Opened again, the one frame comes to the front.
    TheApp().OnLaunchDiagnosticServices();
    EXPECT_EQ(frame->findChildren<CLaunchServicesView *>().size(), 1);
    delete view->parentWidget();
    EXPECT_EQ(TheAppFrame().m_bLaunchFrameOpen, 0u);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bLaunchServicesViewOpen, 0u);
}

// The response window the program installs makes both diagnostic views openable when it registers its views.
TEST(DiagResponseWindowUi, RegisteringInstallsTheResponseAndLaunchViews)
{
    IDiagResponseWindow *before = GetDiagResponseWindow();
    for (const char *name : {"DiagnosticView", "LaunchServicesView"})
        RegisterViewFactory(QLatin1String(name), {});
    InstallDiagResponseWindow();
    ASSERT_NE(GetDiagResponseWindow(), nullptr);
    GetDiagResponseWindow()->RegisterView();
    EXPECT_TRUE(HasViewFactory(QStringLiteral("DiagnosticView")));
    EXPECT_TRUE(HasViewFactory(QStringLiteral("LaunchServicesView")));
    SetDiagResponseWindow(before);
}
