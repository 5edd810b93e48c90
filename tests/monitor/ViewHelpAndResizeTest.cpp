// The help key of each monitor view and dialog opens the manual, once per press; a resize of the offline
// buffer view or the scrolling monitor is a change of the configuration.
#include "ParamCases.h"
#include "ViewsTestSupport.h"

#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/HelpReachability.h"
#include "monitor/ui/ColorConfigDialog.h"
#include "monitor/ui/DataViewConfigDlg.h"
#include "monitor/ui/FindFrameDlg.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/TavorlinView.h"
#include "app/MonitoringFlags.h"
#include "platform/DesktopServices.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

help::NetworkReach Online()
{
    return help::NetworkReach::Online;
}

struct HelpCase : testing_support::NamedCase {
    std::function<std::unique_ptr<QWidget>()> make;
};

class HelpKeyTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpKeyTest, F1OpensTheManual)
{
    g_bOffline = 1;
    help::SetNetworkReachSource(&Online);
    int opened = 0;
    platform::SetUrlOpener([&](const QUrl &) {
        ++opened;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("https://manual.example/Tavorlin.pdf");
    std::unique_ptr<QWidget> w = GetParam().make();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &f1);
    EXPECT_EQ(opened, 1);
    QApplication::sendEvent(w.get(), &f1);
    EXPECT_EQ(opened, 2);
    platform::SetUrlOpener(nullptr);
    help::SetNetworkReachSource(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Views, HelpKeyTest,
    ::testing::Values(HelpCase{{"FrameColours"}, [] { return std::make_unique<CColorConfigDialog>(); }},
                      HelpCase{{"DataView"}, [] { return std::make_unique<CDataViewConfigDlg>(); }},
                      HelpCase{{"FindFrame"}, [] { return std::make_unique<CFindFrame>(); }},
                      HelpCase{{"OfflineView"}, [] { return std::make_unique<CTavorlinView>(); }},
                      HelpCase{{"ScrollingMonitor"}, [] { return std::make_unique<CScrollist>(); }}),
    testing_support::CaseName());

} // namespace

namespace {

// A resize of the offline buffer view or the scrolling monitor marks the configuration modified, except while a
// configuration is being loaded or when the view has no size.
struct ResizeCase : testing_support::NamedCase {
    uint32_t loading;
    QSize size;
    uint32_t modified;
};
class ViewResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ViewResizeTest, MarksTheConfigurationModifiedUnlessLoading)
{
    g_bOffline = 1;
    const ResizeCase &c = GetParam();
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<QWidget> view;
        if (kind == 0)
            view = std::make_unique<CTavorlinView>();
        else
            view = std::make_unique<CScrollist>();
        g_bConfigModified = 0;
        TheApp().m_bLoadingConfiguration = c.loading;
        QResizeEvent resize(c.size, QSize(10, 10));
        QApplication::sendEvent(view.get(), &resize);
        EXPECT_EQ(g_bConfigModified, c.modified) << (kind == 0 ? "offline view" : "scrolling monitor");
    }
    TheApp().m_bLoadingConfiguration = 0;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewResizeTest,
                         ::testing::Values(ResizeCase{{"ByTheUser"}, 0, QSize(640, 300), 1},
                                           ResizeCase{{"WhileLoading"}, 1, QSize(640, 300), 0},
                                           ResizeCase{{"NoWidth"}, 0, QSize(0, 300), 0},
                                           ResizeCase{{"NoHeight"}, 0, QSize(640, 0), 0}),
                         testing_support::CaseName());

} // namespace
