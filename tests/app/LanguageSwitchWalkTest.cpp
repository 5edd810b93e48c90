// Every dialog and view open while the language is switched: German, then Japanese, then English again from the
// main window's Language menu. After each switch the open window shows what the same window opened in that
// language shows: every label, button, group box, tab, list heading, window title, item of a list box to choose
// from and tool tip.
#include "TestMain.h"

#include "WalkedWindows.h"

#include "device/SerialSettings.h"
#include "device/ui/SerialConfigDlg.h"
#include "shell/GlobalOptions.h"
#include "shell/MainFrame.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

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

// The serial line's parity and flow control are stored as their items' texts (the parity by its first letter): a
// switch leaves items set as they are untouched, also where another open window shows the same word translated.
TEST(LanguageSwitchOfValues, AnItemSetAsItIsKeepsItsTextAndItsValue)
{
    const SerialSettings before = g_SerialSettings;
    CMainFrame frame;
    CGlobalOptions options; // shows "None" from the translation
    options.show();
    CSerialConfigDlg serial;
    serial.show();
    serial.m_pParity->setCurrentIndex(serial.m_pParity->findText(QStringLiteral("None")));
    serial.m_pFlowControl->setCurrentIndex(serial.m_pFlowControl->findText(QStringLiteral("None")));
    ASSERT_EQ(serial.m_pParity->currentText(), QStringLiteral("None"));
    ASSERT_EQ(serial.m_pFlowControl->currentText(), QStringLiteral("None"));
    frame.OnLanguageGerman();
    ASSERT_EQ(options.findChild<QComboBox *>(QStringLiteral("ctl2024"))->itemText(2), QStringLiteral("Keine"));
    serial.OnOK();
    EXPECT_EQ(g_SerialSettings.cParity, 'N');
    EXPECT_EQ(g_SerialSettings.strFlowControl, QStringLiteral("None"));
    frame.OnLanguageEnglish();
    g_SerialSettings = before;
    testing_support::Messages().Clear();
}

// A tool tip an open window shows follows a switch like its labels; one set as it is stays.
TEST(LanguageSwitchOfToolTips, AnOpenWindowsToolTipsFollowTheLanguage)
{
    CMainFrame frame;
    QWidget window;
    auto *translated = new QLabel(&window);
    translated->setToolTip(QCoreApplication::translate("CRespView", "Raw Data"));
    auto *asItIs = new QLabel(&window);
    asItIs->setToolTip(QStringLiteral("CH#A 0x7DF"));
    window.show();
    const struct {
        void (CMainFrame::*switchTo)();
        const char *tip;
    } languages[] = {{&CMainFrame::OnLanguageGerman, "Rohdaten"},
                     {&CMainFrame::OnLanguageJapanese, "生データ"},
                     {&CMainFrame::OnLanguageEnglish, "Raw Data"}};
    for (const auto &language : languages) {
        (frame.*language.switchTo)();
        EXPECT_EQ(translated->toolTip(), QString::fromUtf8(language.tip));
        EXPECT_EQ(asItIs->toolTip(), QStringLiteral("CH#A 0x7DF"));
    }
    testing_support::Messages().Clear();
}

INSTANTIATE_TEST_SUITE_P(Windows, LanguageSwitchWalk, ::testing::Range(0, int(std::size(kWindows))),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(kWindows[info.param].name);
                         });

} // namespace
