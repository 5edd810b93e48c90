// The database commands of the main menu run their handlers and are greyed while monitoring runs, the
// Database menu's pop-ups with them.
#include "MainFrameTestSupport.h"

#include "app/TavorlinApp.h"
#include "app/MonitoringFlags.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using DatabaseCommandsTest = MainFrameTest;

// UpdateCommandStates runs after each change of g_bOffline, since the test reads the states it
// leaves behind. The pass with 0 (monitoring) comes first, so the pass with 1 also shows that
// greyed commands become usable again.
TEST_F(DatabaseCommandsTest, EveryCommandIsGreyedWhileMonitoring)
{
    const uint32_t ids[] = {33016, 33017, 33018, 33132, 33092, 33112};
    for (uint32_t offline : {0u, 1u}) {
        g_bOffline = offline;
        frame->UpdateCommandStates();
        for (uint32_t id : ids) {
            QAction *a = frame->Action(id);
            ASSERT_NE(a, nullptr) << id;
            EXPECT_EQ(a->isEnabled(), offline == 1) << id << " offline " << offline;
        }
    }
}

TEST_F(DatabaseCommandsTest, ThePopUpsOfTheDatabaseMenuFollowCreateNewDatabase)
{
    QMenu *database = nullptr;
    // The title is compared without its mnemonic mark; text() returns a copy, so removing the '&'
    // leaves the menu itself unchanged.
    for (QAction *top : frame->menuBar()->actions())
        if (top->menu() != nullptr && top->text().remove(QLatin1Char('&')) == QStringLiteral("Database"))
            database = top->menu();
    ASSERT_NE(database, nullptr);
    g_bOffline = 0;
    frame->UpdateCommandStates();
    const QList<QAction *> items = database->actions();
    int popUps = 0;
    // Positions index the menu's action list, in which separators count too. A position past the
    // end or without a pop-up is skipped, so popUps counts the ones really checked and the
    // assertion after the loop keeps the test from passing on none.
    for (int position : {0, 4, 9}) {
        if (position < items.size() && items[position]->menu() != nullptr) {
            EXPECT_FALSE(items[position]->isEnabled()) << position;
            ++popUps;
        }
    }
    ASSERT_GT(popUps, 0) << "the Database menu has a pop-up at one of the positions";
    g_bOffline = 1;
    frame->UpdateCommandStates();
    for (int position : {0, 4, 9}) {
        if (position < items.size() && items[position]->menu() != nullptr) {
            EXPECT_TRUE(items[position]->isEnabled()) << position;
        }
    }
}

TEST_F(DatabaseCommandsTest, CreateNewDatabaseRunsWithItsByteOrder)
{
    QueueFile(QString()); // the file request is cancelled
    // The byte order is stored even though no file is chosen: 33018 leaves 3, 33017 leaves 2 and
    // 33016 leaves 1. Each expected value differs from the one before, so a command that did
    // nothing would be noticed.
    frame->Trigger(33018);
    EXPECT_EQ(TheApp().m_nNewDbByteOrder, 3u);
    EXPECT_EQ(m_chooser.LastRequest().strTitle, QStringLiteral("Enter Database Name"));
    frame->Trigger(33017);
    EXPECT_EQ(TheApp().m_nNewDbByteOrder, 2u);
    frame->Trigger(33016);
    EXPECT_EQ(TheApp().m_nNewDbByteOrder, 1u);
    frame->Trigger(33132);
    EXPECT_EQ(m_chooser.LastRequest().strTitle, QStringLiteral("Database File To Convert"));
}

} // namespace
