// The main window and the open views name the current configuration file once it changes.
#include "AppTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "mainframe/TavorlinDoc.h"
#include "mainframe/ConfigFilePath.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "shell/PersistentFrame.h"

namespace {

using ConfigurationTitleTest = MainFrameFixture;

TEST_F(ConfigurationTitleTest, TheMainWindowAndEveryViewNameTheNewFile)
{
    g_pszConfigFilePath = QStringLiteral("/cfg/old.xml");
    CDocTemplate *signal = FindDocTemplate(QStringLiteral("SignalView"));
    CDocTemplate *status = FindDocTemplate(QStringLiteral("StatusView"));
    ASSERT_NE(signal, nullptr);
    ASSERT_NE(status, nullptr);
    // Both views open while old.xml is current, so a title naming new.xml later can only come from
    // the call under test.
    ASSERT_NE(signal->OpenDocumentFile(), nullptr);
    ASSERT_NE(status->OpenDocumentFile(), nullptr);
    frame->setWindowTitle(QStringLiteral("Tavorlin - Configuration = old.xml"));

    // A known value to compare with at the end, since the call must not disturb the focused view's
    // kind.
    g_nCurrentViewKind = 1;
    g_pszConfigFilePath = QStringLiteral("/cfg/new.xml");
    TheApp().SetConfigurationFileName();

    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tavorlin - Configuration = new.xml"));
    QStringList titles;
    for (CPersistentFrame *f : frame->FramesFrontToBack()) {
        ASSERT_NE(f->Document(), nullptr);
        titles << f->Document()->GetTitle();
    }
    // Sorting makes the check independent of the frames' stacking order; "Information View" sorts
    // before "Signal Monitor", as in the expected list.
    titles.sort();
    const QStringList expected{QStringLiteral("Information View  - Configuration = new.xml"),
                               QStringLiteral("Signal Monitor  - Configuration = new.xml")};
    // Stops the test before the loop indexes a list of another size. The loop compares beginnings
    // only, so text may follow the file name.
    ASSERT_EQ(titles.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(titles[i].startsWith(expected[i])) << titles[i].toStdString();
    // The kind of the focused view is left as it was.
    EXPECT_EQ(g_nCurrentViewKind, 1u);
}

TEST_F(ConfigurationTitleTest, WithoutAMainWindowNothingIsTitled)
{
    // Only the core's pointer is cleared. The fixture keeps its own, so the title can still be
    // read and the tear-down still deletes the window.
    TheApp().m_pMainWnd = nullptr;
    g_pszConfigFilePath = QStringLiteral("/cfg/new.xml");
    frame->setWindowTitle(QStringLiteral("Tavorlin - Configuration = old.xml"));
    TheApp().SetConfigurationFileName();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tavorlin - Configuration = old.xml"));
}

} // namespace
