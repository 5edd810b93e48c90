#include "TestMain.h"

#include "framework/controls/NamedColours.h"
#include "framework/ui/controls/ColorComboBox.h"

#include <QColor>
#include <QImage>
#include <QPainter>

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
