// The help key of each monitor view and dialog opens the manual, once per press.
#include "ParamCases.h"
#include "ViewsTestSupport.h"

#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "framework/HelpReachability.h"
#include "monitor/ui/ColorConfigDialog.h"
#include "monitor/ui/DataViewConfigDlg.h"
#include "monitor/ui/FindFrameDlg.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/TavorlinView.h"
#include "monitoring/MonitoringFlags.h"
#include "platform/DesktopServices.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Checks, for five monitor widgets, that F1 reaches the code that opens the manual. Each parameter
// carries a factory; the test builds the widget, sends it key events directly and counts calls to
// a replacement URL opener. Online is installed as the reach source, so the outcome does not
// depend on the machine's connection.
help::NetworkReach Online()
{
    return help::NetworkReach::Online;
}

struct HelpCase : testing_support::NamedCase {
    // Builds the widget inside the test body rather than while the parameter list is evaluated,
    // because Qt needs a QApplication before it can create a QWidget.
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
    // The opener captures the local counter by reference, so it has to be removed before the test
    // returns.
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
