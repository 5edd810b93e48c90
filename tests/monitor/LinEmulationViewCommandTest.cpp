// Display > LIN Emulation View with a main window: the first use opens the view, a later one brings the open view
// forward instead of opening a second.
#include "monitor/ui/LinEmulationViewCommand.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "app/ui/DocTemplate.h"
#include "framework/ViewMgr.h"
#include "mainframe/ui/MainFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

int LinFrames(const QMdiArea *area)
{
    int n = 0;
    for (QMdiSubWindow *w : area->subWindowList())
        n += w == g_pLinInfoFrame ? 1 : 0;
    return n;
}

TEST(LinEmulationViewCommand, OpensTheViewOnceAndThenBringsItForward)
{
    CTavorlinApp &app = TheApp();
    RegisterViewFactory(QStringLiteral("LinFrmInfoView"), [](CTavorlinDoc *) { return new QWidget; });
    auto *frame = new CMainFrame;
    frame->resize(1000, 700);
    frame->show();
    app.m_pMainWnd = frame;
    app.m_DocTemplates = CreateDocTemplates();
    QMdiArea *area = frame->MdiArea();

    ShowLinEmulationView();
    ASSERT_NE(g_pLinInfoFrame, nullptr);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bLinInfoViewOpen, 1u);
    const QPointer<QWidget> lin(g_pLinInfoFrame);
    app.OnSignalMonitor();
    ASSERT_NE(g_pSignalFrame, nullptr);
    ASSERT_EQ(area->activeSubWindow(), g_pSignalFrame);
    const int frames = int(area->subWindowList().size());

    ShowLinEmulationView();
    EXPECT_EQ(g_pLinInfoFrame, lin.data());
    EXPECT_EQ(LinFrames(area), 1);
    EXPECT_EQ(int(area->subWindowList().size()), frames);
    EXPECT_EQ(area->activeSubWindow(), lin.data());

    delete frame;
    app.m_pMainWnd = nullptr;
    RegisterViewFactory(QStringLiteral("LinFrmInfoView"), nullptr);
}

} // namespace
