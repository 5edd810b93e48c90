/*
 * Tests the packing of colours into a 32-bit word, the saving and restoring of a window's
 * rectangle and show state, and the opening of addresses and files. Placements go through their
 * text form and then through a real widget. For the opening test a recorder stands in as the URL
 * opener, and the list it fills is compared at the end.
 */
#include "platform/Colour.h"
#include "platform/DesktopServices.h"
#include "platform/WindowPlacement.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform;

TEST(Colour, StoredWordHasRedInTheLowByte)
{
    // Red 0x12 takes bits 0 to 7, green 0x34 bits 8 to 15 and blue 0x56 bits 16 to 23.
    EXPECT_EQ(Rgb(0x12, 0x34, 0x56), 0x00563412u);
    const QColor c = ToQColor(0xFF0000FFu); // high byte ignored
    EXPECT_EQ(c, QColor(255, 0, 0));
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), 0x00030201u);
}

TEST(WindowPlacement, TextRoundTripAndRefusals)
{
    WindowPlacement p;
    p.normal = QRect(QPoint(5, 10), QSize(300, 200));
    // The text holds left, top, right and bottom, with right and bottom as origin plus size: 5 +
    // 300 = 305. QRect::right() would give 304.
    EXPECT_EQ(p.ToText(), "0005 0010 0305 0210");
    WindowPlacement q;
    ASSERT_TRUE(q.FromText("0005 0010 0305 0210"));
    EXPECT_EQ(q.normal, p.normal);

    // Each edge against its own: a window right of its height and one of no size at all are placements too.
    const struct {
        const char *text;
        QRect normal;
    } good[] = {
        {"0300 0010 0400 0050", QRect(QPoint(300, 10), QSize(100, 40))},
        {"0020 0070 0020 0070", QRect(QPoint(20, 70), QSize(0, 0))},
        {"-0040 -0015 0060 0185", QRect(QPoint(-40, -15), QSize(100, 200))},
    };
    for (const auto &g : good) {
        WindowPlacement r = p;
        EXPECT_TRUE(r.FromText(g.text)) << g.text;
        EXPECT_EQ(r.normal, g.normal) << g.text;
    }

    // Besides wrong counts and non-numbers, a right edge left of the left one (5 < 10) and a
    // bottom above the top (20 < 30) are refused. In the last row each number fits an int but the
    // width, 4294967295, does not.
    const char *bad[] = {"",           "1 2 3",      "1 2 3 4 5", "a b c d", "10 10 5 20", "10 30 50 20",
                         "-2147483648 0 2147483647 10"};
    for (const char *t : bad) {
        // Starting from p shows that a refused text leaves the placement as it was.
        WindowPlacement r = p;
        EXPECT_FALSE(r.FromText(t)) << t;
        EXPECT_EQ(r.normal, p.normal) << t;
    }
}

TEST(WindowPlacement, ReadsAndAppliesAWidget)
{
    QWidget w;
    WindowPlacement p;
    p.normal = QRect(40, 50, 320, 240);
    p.ApplyTo(&w);
    const WindowPlacement back = WindowPlacement::Of(&w);
    EXPECT_EQ(back.normal.size(), QSize(320, 240));
    EXPECT_EQ(back.show, ShowState::Normal);

    // Each show state comes back as it was applied, starting from one that differs.
    for (const ShowState state : {ShowState::Minimized, ShowState::Hidden, ShowState::Maximized, ShowState::Normal}) {
        QWidget v;
        WindowPlacement start;
        start.normal = QRect(70, 80, 200, 150);
        start.show = state == ShowState::Normal ? ShowState::Minimized : ShowState::Normal;
        start.ApplyTo(&v);
        WindowPlacement applied = start;
        applied.show = state;
        // The second call works on the same widget, so it must also undo the state the first one
        // set.
        applied.ApplyTo(&v);
        EXPECT_EQ(int(WindowPlacement::Of(&v).show), int(state));
    }
}

TEST(DesktopServices, ManualAndFilesGoThroughTheOpener)
{
    QList<QUrl> opened;
    SetUrlOpener([&](const QUrl &u) {
        opened.append(u);
        return true;
    });
    EXPECT_TRUE(HelpService::OpenManual("https://example.invalid/manual.pdf"));
    // The recorder accepts whatever it is given, so a false result here is the service's own
    // refusal.
    EXPECT_FALSE(HelpService::OpenManual("   "));
    EXPECT_FALSE(HelpService::OpenManual("no scheme here"));

    QTemporaryDir dir;
    const QString log = dir.filePath("import.Log");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(Shell::openFile(log));
    EXPECT_FALSE(Shell::openFile(dir.filePath("missing.Log")));
    EXPECT_FALSE(Shell::openFile(dir.path())); // a folder is not a file
    // The recorder refers to the local list, so it must not stay installed once this test has
    // ended.
    SetUrlOpener(nullptr);

    // Two entries for six calls show that the four refused ones never reached the opener. The
    // check is fatal because the lines below index the list.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toString(), "https://example.invalid/manual.pdf");
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(log));
}
