// Every dialog and view open while the language is switched: German, then Japanese, then English again from the
// main window's Language menu. After each switch the open window shows what the same window opened in that
// language shows: every label, button, group box, tab, list heading, window title, item of a list box to choose
// from and tool tip.
#include "TestMain.h"

#include "WalkedWindows.h"

#include "shell/MainFrame.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using walked_windows::kWindows;
using walked_windows::ShownTextsAndItems;

class LanguageSwitchWalk : public ::testing::TestWithParam<int> {};

TEST_P(LanguageSwitchWalk, AnOpenWindowShowsTheNewLanguageEverywhere)
{
    const walked_windows::Window &window = kWindows[GetParam()];
    CMainFrame frame;
    std::unique_ptr<QWidget> open(window.make());
    open->show();
    const struct {
        const char *name;
        void (CMainFrame::*switchTo)();
    } languages[] = {{"German", &CMainFrame::OnLanguageGerman},
                     {"Japanese", &CMainFrame::OnLanguageJapanese},
                     {"English", &CMainFrame::OnLanguageEnglish}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.name);
        (frame.*language.switchTo)();
        const QStringList shown = ShownTextsAndItems(open.get());
        QStringList wanted;
        {
            // The same window opened in the language now running (the open one stays as it is meanwhile).
            std::unique_ptr<QWidget> fresh(window.make());
            fresh->show();
            wanted = ShownTextsAndItems(fresh.get());
            fresh->hide();
        }
        ASSERT_EQ(shown.size(), wanted.size()) << window.name;
        QStringList stale;
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i] != wanted[i])
                stale << QStringLiteral("\"%1\" instead of \"%2\"").arg(shown[i], wanted[i]);
        EXPECT_TRUE(stale.isEmpty()) << window.name << ": " << stale.join(QStringLiteral(", ")).toStdString();
        testing_support::Messages().Clear();
    }
    open->hide();
}

INSTANTIATE_TEST_SUITE_P(Windows, LanguageSwitchWalk, ::testing::Range(0, int(std::size(kWindows))),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(kWindows[info.param].name);
                         });

} // namespace
