// The mnemonics of every menu of the main window (the menu bar, each menu and each sub-menu) are unique within it,
// in English, German and Japanese: Alt and a letter opens or runs one item, never only highlights one of several.
#include "MainFrameTestSupport.h"
#include "MenuClashes.h"

#include "signals/ui/SignalView.h"
#include "transmit/ui/TransmitView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using menu_clashes::CollectClashes;
using menu_clashes::Mnemonic;
using MenuMnemonicsTest = MainFrameTest;

TEST_F(MenuMnemonicsTest, EveryMenuHasEachMnemonicOnce)
{
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        if (language == 0)
            frame->OnLanguageEnglish();
        else if (language == 1)
            frame->OnLanguageGerman();
        else
            frame->OnLanguageJapanese();
        QStringList clashes;
        CollectClashes(QStringLiteral("menu bar"), frame->menuBar()->actions(), &clashes);
        EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QStringLiteral("\n")).toStdString();
        // The walk reached the menus.
        EXPECT_GT(frame->menuBar()->actions().size(), 5);
    }
    frame->OnLanguageEnglish();
}

// The Transmit Frame Table and Signal Monitor menus are empty until they open: their views fill them (the same
// commands are the views' context menus). Each filled menu has each mnemonic once, in every language.
TEST_F(MenuMnemonicsTest, TheViewsCommandMenusHaveEachMnemonicOnce)
{
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        if (language == 0)
            frame->OnLanguageEnglish();
        else if (language == 1)
            frame->OnLanguageGerman();
        else
            frame->OnLanguageJapanese();
        QStringList clashes;
        {
            CTransmitView view;
            QMenu menu;
            view.FillCommandMenu(&menu);
            EXPECT_GT(menu.actions().size(), 5);
            CollectClashes(QStringLiteral("Transmit Frame Table"), menu.actions(), &clashes);
        }
        {
            CSignalView view;
            QMenu menu;
            view.FillCommandMenu(&menu);
            EXPECT_GT(menu.actions().size(), 3);
            CollectClashes(QStringLiteral("Signal Monitor"), menu.actions(), &clashes);
        }
        EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QStringLiteral("\n")).toStdString();
    }
    frame->OnLanguageEnglish();
}

// The clash check itself: two items of one menu, or of one sub-menu, on one letter are named; other menus'
// letters do not count.
TEST(MenuMnemonics, ASharedLetterIsNamedWithItsMenu)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Load &xml Configuration"));
    menu.addAction(QStringLiteral("E&xit"));
    QMenu *sub = menu.addMenu(QStringLiteral("&Sub"));
    sub->addAction(QStringLiteral("&One"));
    sub->addAction(QStringLiteral("&Other"));
    sub->addAction(QStringLiteral("E&xtra")); // x again, but in another menu
    QStringList clashes;
    CollectClashes(QStringLiteral("File"), menu.actions(), &clashes);
    ASSERT_EQ(clashes.size(), 2) << clashes.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(clashes.contains(QStringLiteral("File > &Sub: o shared by &One | &Other")))
        << clashes.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(clashes.contains(QStringLiteral("File: x shared by Load &xml Configuration | E&xit")));
}

// The mnemonic is the letter after a single "&"; "&&" is a written ampersand.
TEST(MenuMnemonics, TheLetterAfterASingleAmpersand)
{
    EXPECT_EQ(Mnemonic(QStringLiteral("E&xit")), QChar(u'x'));
    EXPECT_EQ(Mnemonic(QStringLiteral("&Transmit Frame Table")), QChar(u't'));
    EXPECT_EQ(Mnemonic(QStringLiteral("Save && &Close")), QChar(u'c'));
    EXPECT_TRUE(Mnemonic(QStringLiteral("Start Playback")).isNull());
    EXPECT_TRUE(Mnemonic(QStringLiteral("A && B")).isNull());
}

} // namespace
