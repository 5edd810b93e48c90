#include "TestMain.h"

#include "framework/controls/NamedColours.h"
#include "framework/ui/controls/ColorComboBox.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

TEST(NamedColours, TableMatchesTheCssKeywords)
{
    const auto &table = framework::NamedColours();
    ASSERT_EQ(table.size(), 140u);
    EXPECT_STREQ(table.front().name, "AliceBlue");
    EXPECT_STREQ(table.back().name, "YellowGreen");
    int longest = 0;
    for (const framework::NamedColour &c : table) {
        // Qt's named colours are the same SVG/CSS keywords: an independent reading of every value.
        const QColor css = QColor::fromString(QString::fromLatin1(c.name).toLower());
        ASSERT_TRUE(css.isValid()) << c.name;
        EXPECT_EQ(c.colour, platform::FromQColor(css)) << c.name;
        longest = std::max(longest, int(strlen(c.name)));
    }
    EXPECT_EQ(longest, 20);
    bool hasLightGoldenrodYellow = false;
    for (const auto &c : table)
        hasLightGoldenrodYellow |= QString::fromLatin1(c.name) == "LightGoldenrodYellow";
    EXPECT_TRUE(hasLightGoldenrodYellow);
}

TEST(NamedColours, GrayAndGreyTakeOneSpellingEach)
{
    // CSS names these seven both ways; the list carries exactly one form of each.
    QStringList names;
    for (const framework::NamedColour &c : framework::NamedColours())
        names << QString::fromLatin1(c.name);
    const char *kept[] = {"DarkGray", "DarkSlateGray", "DimGray", "Gray", "LightSlateGray", "SlateGray", "LightGrey"};
    const char *dropped[] = {"DarkGrey", "DarkSlateGrey", "DimGrey", "Grey", "LightSlateGrey", "SlateGrey", "LightGray"};
    for (const char *name : kept)
        EXPECT_EQ(names.count(name), 1) << name;
    for (const char *name : dropped)
        EXPECT_EQ(names.count(name), 0) << name;
}

TEST(NamedColours, EveryNameBufferEndsInZeros)
{
    // The buffer's last byte is the terminator whatever the name's length; after the name it is all zeros.
    for (const framework::NamedColour &c : framework::NamedColours()) {
        EXPECT_EQ(c.name[sizeof c.name - 1], '\0') << c.name;
        for (size_t i = strnlen(c.name, sizeof c.name); i < sizeof c.name; ++i)
            EXPECT_EQ(c.name[i], '\0') << c.name << " byte " << i;
    }
}

TEST(ColorComboBox, SelectColorTakesTheFirstEqualEntryAndKeepsSelectionOtherwise)
{
    CColorComboBox combo;
    EXPECT_EQ(combo.GetSelectedColor(), 0u);
    combo.FillColors();
    ASSERT_EQ(combo.count(), 140);
    combo.SelectColor(platform::Rgb(0, 255, 255)); // Aqua and Cyan share it
    EXPECT_EQ(combo.currentText(), "Aqua");
    combo.SelectColor(platform::Rgb(1, 2, 3));
    EXPECT_EQ(combo.currentText(), "Aqua");
    combo.SelectColor(platform::Rgb(255, 0, 255));
    EXPECT_EQ(combo.currentText(), "Fuchsia");
    EXPECT_EQ(combo.GetSelectedColor(), platform::Rgb(255, 0, 255));
    combo.setCurrentIndex(-1);
    EXPECT_EQ(combo.GetSelectedColor(), 0u);
    combo.FillColors(); // refilling empties first
    EXPECT_EQ(combo.count(), 140);
}

TEST(ColorComboBox, EntriesAreBarsOfTheirColourGreyWhenDisabled)
{
    CColorComboBox combo;
    combo.FillColors();
    QImage img(40, 12, QImage::Format_RGB32);
    auto draw = [&](int index, bool selected) {
        img.fill(Qt::white);
        QPainter p(&img);
        combo.DrawItem(p, img.rect(), index, selected, false);
        p.end();
        return img.pixelColor(20, 6);
    };
    EXPECT_EQ(draw(9, false), QColor(0, 0, 255));     // Blue
    EXPECT_EQ(draw(9, true), QColor(0, 0, 255));      // selected entries show as the same bar
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 0)); // framed in black
    combo.setEnabled(false);
    EXPECT_EQ(draw(9, false), combo.palette().color(QPalette::Disabled, QPalette::Text));
}

TEST(ColorComboBox, SelectColorFindsEveryFirstEntryAndReadsItBack)
{
    CColorComboBox combo;
    combo.FillColors();
    const auto &table = framework::NamedColours();
    combo.setCurrentIndex(int(table.size()) - 1);
    // From the last entry back to the first, so each step moves the selection (AliceBlue at 0 last of all).
    for (int i = int(table.size()) - 1; i >= 0; --i) {
        const platform::ColorRef colour = table[size_t(i)].colour;
        int first = 0;
        while (table[size_t(first)].colour != colour)
            ++first;
        combo.SelectColor(colour);
        EXPECT_EQ(combo.currentIndex(), first) << table[size_t(i)].name;
        EXPECT_EQ(combo.GetSelectedColor(), colour) << table[size_t(i)].name;
    }
}

TEST(ColorComboBox, BarIsFramedOnAllFourEdges)
{
    CColorComboBox combo;
    combo.FillColors();
    QImage img(40, 12, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    combo.DrawItem(p, img.rect(), 9, false, false); // Blue
    p.end();
    for (QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 11), QPoint(39, 11), QPoint(20, 11), QPoint(39, 6)})
        EXPECT_EQ(img.pixelColor(corner), QColor(0, 0, 0)) << corner.x() << "," << corner.y();
    EXPECT_EQ(img.pixelColor(1, 1), QColor(0, 0, 255));
}

TEST(ColorComboBox, EmptyFieldShowsBaseHighlightAndFocus)
{
    CColorComboBox combo;
    combo.FillColors();
    const QPalette &pal = combo.palette();
    struct Case {
        bool selected;
        bool focused;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const Case &c : cases) {
        QImage img(40, 12, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        combo.DrawItem(p, img.rect(), -1, c.selected, c.focused);
        p.end();
        const QColor fill = pal.color(c.selected ? QPalette::Highlight : QPalette::Base);
        int off = 0; // pixels that are not the fill: only a focus rectangle makes any
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                off += img.pixelColor(x, y) != fill;
        if (c.focused)
            EXPECT_GT(off, 0);
        else
            EXPECT_EQ(off, 0) << c.selected;
    }
}

// The closed box shows the current entry's bar in its field, or the base colour while it has no entries.
TEST(ColorComboBox, TheClosedFieldShowsTheCurrentBarOrTheBaseColour)
{
    CColorComboBox combo;
    combo.resize(120, 24);
    const QPoint inField(30, 12);
    EXPECT_EQ(combo.grab().toImage().pixelColor(inField), combo.palette().color(QPalette::Base));
    combo.FillColors();
    combo.setCurrentIndex(9); // Blue
    EXPECT_EQ(combo.grab().toImage().pixelColor(inField), QColor(0, 0, 255));
}

TEST(ColorComboBox, OnlyTheLeftButtonTakesTheFocus)
{
    // With tab focus Qt itself gives no focus on a click, so what the box takes is its own doing.
    QWidget window;
    QLineEdit other(&window);
    CColorComboBox combo(&window);
    combo.move(0, 30);
    combo.setFocusPolicy(Qt::TabFocus);
    combo.FillColors();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &other);
    QTest::mousePress(&combo, Qt::RightButton);
    QTest::mouseRelease(&combo, Qt::RightButton);
    EXPECT_EQ(QApplication::focusWidget(), &other);
    QTest::mousePress(&combo, Qt::LeftButton);
    combo.hidePopup();
    EXPECT_EQ(QApplication::focusWidget(), &combo);
}
