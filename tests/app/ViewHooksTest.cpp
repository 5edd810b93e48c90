// What the views below the main window reach through the hooks the start-up installs: opening a named view,
// bringing a frame forward, showing the launch services view anew, the transmit frame table command and the main
// window's commands for a context menu.
#include "AppTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "diagnostics/ui/LaunchServicesReopen.h"
#include "framework/ui/MainWindowCommands.h"
#include "framework/ui/ViewFrame.h"
#include "framework/ui/ViewRegistry.h"
#include "monitor/ui/TransmitFrameTableCommand.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/PersistentFrame.h"
#include "shell/ViewHooks.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Calls the hook functions that views use and reads the effect from the main window's frames:
// which were opened, which is in front and how many there are. Hooks and view factories are
// process-wide, so the fixture installs the hooks again after each test, and the tests that
// register a factory remove it by registering null under the same name. The last tests cover how a
// template picks its view and how the main window offers its commands for as long as it exists.
constexpr uint32_t kLaunchServicesKind = 12;

class ViewHooksTest : public MainFrameFixture {
protected:
    void TearDown() override
    {
        // The hooks stay as the start-up installs them for the tests that follow.
        InstallViewHooks();
        MainFrameFixture::TearDown();
    }
    int FramesOfKind(uint32_t kind) const
    {
        // The count runs over the whole list instead of stopping at the first match, so a second
        // frame of the same kind would show up as 2.
        int n = 0;
        for (CPersistentFrame *f : frame->FramesFrontToBack())
            n += f->ViewKind() == kind ? 1 : 0;
        return n;
    }
    // The signal view and the status view opened through the installed hooks, the status view in front.
    void OpenSignalBehindStatus(QWidget **signal, QWidget **status)
    {
        *signal = OpenNamedView(QStringLiteral("SignalView"));
        *status = OpenNamedView(QStringLiteral("StatusView"));
        // A failed ASSERT leaves just this helper, which must therefore return void and hand its
        // frames back through pointers. Callers wrap the call in ASSERT_NO_FATAL_FAILURE so that
        // they stop too.
        ASSERT_NE(*signal, nullptr);
        ASSERT_NE(*status, nullptr);
        // The status view is activated explicitly, so the tests start from a known front frame.
        frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(*status));
    }
};

TEST_F(ViewHooksTest, WithNothingInstalledNoViewOpensAndNoFrameMoves)
{
    InstallViewHooks();
    QWidget *signal = nullptr, *status = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSignalBehindStatus(&signal, &status));

    // Null takes an installed hook away again. The calls below must then do nothing: the opener
    // returns null, and the two frames and the active one stay as they were.
    SetNamedViewOpener(nullptr);
    SetViewFrameActivator(nullptr);
    SetLaunchServicesReopen(nullptr);
    SetTransmitFrameTableCommand(nullptr);
    // The transmit view is not open yet, so an opener still in place would show as a third frame.
    EXPECT_EQ(OpenNamedView(QStringLiteral("TransmitView")), nullptr);
    ActivateViewFrame(signal);
    ReopenLaunchServicesView();
    RunTransmitFrameTableCommand();
    EXPECT_EQ(Frames(), 2);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), status);
    EXPECT_EQ(g_pTransmitFrame, nullptr);
}

TEST_F(ViewHooksTest, TheInstalledOpenerOpensTheTemplateOfTheName)
{
    InstallViewHooks();
    QWidget *opened = OpenNamedView(QStringLiteral("SignalView"));
    ASSERT_NE(opened, nullptr);
    // The opener returns the frame, not the view inside it.
    EXPECT_EQ(opened, g_pSignalFrame);
    EXPECT_EQ(Frames(), 1);
    // An unknown name and an empty one both give null and leave the frame count at 1.
    EXPECT_EQ(OpenNamedView(QStringLiteral("NoSuchView")), nullptr);
    EXPECT_EQ(OpenNamedView(QString()), nullptr);
    EXPECT_EQ(Frames(), 1);
}

TEST_F(ViewHooksTest, TheInstalledActivatorBringsTheFrameForward)
{
    InstallViewHooks();
    QWidget *signal = nullptr, *status = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenSignalBehindStatus(&signal, &status));
    // A null frame is accepted and leaves the active one in front.
    ActivateViewFrame(nullptr);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), status);
    ActivateViewFrame(signal);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), signal);
}

TEST_F(ViewHooksTest, TheLaunchServicesViewIsShownAnewInOneFrame)
{
    InstallViewHooks();
    // Another view is open beforehand, to show that reopening leaves it alone: the final count of
    // 2 is this frame plus one for the launch services.
    ASSERT_NE(OpenNamedView(QStringLiteral("SignalView")), nullptr);
    ReopenLaunchServicesView();
    EXPECT_EQ(FramesOfKind(kLaunchServicesKind), 1);
    QMdiSubWindow *first = frame->MdiArea()->activeSubWindow();
    ReopenLaunchServicesView();
    EXPECT_EQ(FramesOfKind(kLaunchServicesKind), 1);
    EXPECT_EQ(Frames(), 2);
    // A different frame in front while the kind still counts 1 means that the old frame was
    // replaced, not just activated.
    EXPECT_NE(frame->MdiArea()->activeSubWindow(), first);
}

TEST_F(ViewHooksTest, TheTransmitFrameTableCommandOpensTheTable)
{
    InstallViewHooks();
    RunTransmitFrameTableCommand();
    ASSERT_NE(g_pTransmitFrame, nullptr);
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(g_bTransmitViewClosed, 0u);
}

TEST(ViewRegistry, TheViewOfANameIsMadeByItsFactoryOnly)
{
    const QString name = QStringLiteral("ViewHooksTestView");
    EXPECT_FALSE(HasViewFactory(name));
    EXPECT_EQ(MakeRegisteredView(name, nullptr), nullptr);
    // Registering null counts as having no factory, which is also how an entry is removed.
    RegisterViewFactory(name, nullptr);
    EXPECT_FALSE(HasViewFactory(name));
    EXPECT_EQ(MakeRegisteredView(name, nullptr), nullptr);
    CTavorlinDoc *seen = nullptr;
    // The document is just a recognisable address to compare later; nothing may look inside it,
    // and the factory below merely stores it.
    auto *doc = reinterpret_cast<CTavorlinDoc *>(&seen);
    RegisterViewFactory(name, [&seen](CTavorlinDoc *d) -> QWidget * {
        seen = d;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("made"));
        return w;
    });
    EXPECT_TRUE(HasViewFactory(name));
    // The view is made without a parent, so the caller owns it.
    std::unique_ptr<QWidget> view(MakeRegisteredView(name, doc));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("made"));
    EXPECT_EQ(seen, doc);
    // The factory refers to the local variable seen, so it must be gone before this function
    // returns.
    RegisterViewFactory(name, nullptr);
}

TEST_F(ViewHooksTest, ATemplateShowsItsViewClassOrAPlainViewNamedAfterIt)
{
    // No factory is registered under the template's name, ViewHooksTestPlain, so the frame gets a
    // plain QWidget that carries the view class as its object name.
    CDocTemplate plain(1, QStringLiteral("CChildFrmTest"), QStringLiteral("CHooksTestView"),
                       QStringLiteral("ViewHooksTestPlain"), 0);
    auto *sub = qobject_cast<QMdiSubWindow *>(plain.OpenDocumentFile());
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->widget(), nullptr);
    EXPECT_EQ(sub->widget()->objectName(), QStringLiteral("CHooksTestView"));
    EXPECT_STREQ(sub->widget()->metaObject()->className(), "QWidget");

    CTavorlinDoc *given = nullptr;
    // The factory is found by the template's name, the fourth argument, and not by the view class;
    // the object name "made" below proves that its label was used.
    RegisterViewFactory(QStringLiteral("ViewHooksTestMade"), [&given](CTavorlinDoc *doc) -> QWidget * {
        given = doc;
        auto *label = new QLabel;
        label->setObjectName(QStringLiteral("made"));
        return label;
    });
    CDocTemplate made(1, QStringLiteral("CChildFrmTest"), QStringLiteral("CHooksTestView"),
                      QStringLiteral("ViewHooksTestMade"), 0);
    sub = qobject_cast<QMdiSubWindow *>(made.OpenDocumentFile());
    // Removed before the checks that can end the test early, because the factory refers to the
    // local variable given.
    RegisterViewFactory(QStringLiteral("ViewHooksTestMade"), nullptr);
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->widget(), nullptr);
    EXPECT_EQ(sub->widget()->objectName(), QStringLiteral("made"));
    auto *viewFrame = dynamic_cast<IViewFrame *>(sub);
    ASSERT_NE(viewFrame, nullptr);
    ASSERT_NE(given, nullptr);
    // The frame must report the same document that the factory received, so view and frame work on
    // one object.
    EXPECT_EQ(viewFrame->Document(), given);
    EXPECT_EQ(Frames(), 2);
}

TEST_F(ViewHooksTest, TheMainWindowServesContextMenusWhileItExists)
{
    ASSERT_EQ(GetMainWindowCommands(), frame);
    IMainWindowCommands *commands = GetMainWindowCommands();
    commands->SetCopyEnabled(true);
    EXPECT_EQ(frame->m_bCopyEnabled, 1u);
    commands->SetCopyEnabled(false);
    EXPECT_EQ(frame->m_bCopyEnabled, 0u);
    // The interface hands out the window's own action, not a copy: both calls return the same
    // pointer.
    EXPECT_EQ(commands->Action(32998), frame->Action(32998));
    EXPECT_NE(commands->Action(32998), nullptr);
    // Destroying the window must withdraw it as the provider of commands, or views would be left
    // with a dangling pointer. A new window is made afterwards so that the fixture's teardown has
    // one to work with.
    delete frame;
    frame = nullptr;
    EXPECT_EQ(GetMainWindowCommands(), nullptr);
    frame = new CMainFrame;
}

} // namespace
