/*
 * Drives the LED, toggle and colour buttons and the colour popup with simulated input and direct
 * calls, then checks their state, their pixels and their notifications. The colour tests follow
 * one path: a click on the button opens a popup, the popup tracks or chooses a colour, and the
 * button stores the choice and emits colourNotify, which ColourFixture records in order. Painting
 * is checked by drawing into an image and reading single pixels at fixed positions.
 */
#include "TestMain.h"

#include "framework/ui/controls/ColorButton.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/LedButton.h"
#include "framework/ui/controls/OzmLedBtn.h"

#include <QColorDialog>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using platform::ColorRef;

// With two states, 0 is a resting value that CycleState leaves alone while 1 and 2 swap; with
// three states the cycle runs 0, 1, 2 and back to 0. The new state is both returned and reflected
// in m_crShown.
TEST(LEDButton, CycleTable)
{
    struct Case {
        bool three;
        int before;
        int after;
        ColorRef shown;
    };
    // The second colour of SetColors, shown before the cycle, is none of the LED colours: every row but the first
    // shows the colour its own step set.
    const ColorRef start = 0x336699;
    const Case cases[] = {
        {false, 0, 0, start}, // unchanged: still the second colour of SetColors
        {false, 1, 2, framework::kLedGreen},
        {false, 2, 1, framework::kLedRed},
        {true, 0, 1, framework::kLedRed},
        {true, 1, 2, framework::kLedGreen},
        {true, 2, 0, framework::kLedYellow},
    };
    for (const Case &c : cases) {
        CLEDButton led;
        led.SetColors(framework::kLedYellow, start);
        led.m_bThreeState = c.three;
        // The state goes in after SetColors, which resets it to 0; set earlier, every row would
        // start from 0.
        led.m_nState = int16_t(c.before);
        EXPECT_EQ(led.CycleState(), c.after) << c.three << " " << c.before;
        EXPECT_EQ(led.m_crShown, c.shown) << c.three << " " << c.before;
    }
}

TEST(LEDButton, SetColorsShowsTheSecondAndDrawsOnlyWholeItems)
{
    CLEDButton led;
    led.m_nState = 2;
    led.SetColors(framework::kLedGreen, framework::kLedRed);
    EXPECT_EQ(led.m_nState, 0);
    EXPECT_EQ(led.m_crShown, framework::kLedRed);
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // A focus-only request must leave the picture alone: the pixel stays white until kDrawEntire
    // asks for the whole item, which fills it with the shown colour.
    led.DrawItem(p, img.rect(), kDrawFocus);
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255));
    led.DrawItem(p, img.rect(), kDrawEntire);
    p.end();
    EXPECT_EQ(img.pixel(1, 1), qRgb(255, 0, 0));
}

TEST(ToggleButton, OddTextBecomesTAndIsSunkenBefore)
{
    QWidget parent;
    auto *t = new CToggleButton(&parent);
    t->setText("Q");
    t->resize(20, 20);
    parent.show();
    // The unknown text "Q" reads as state 1, so the first click goes from 1 to 0 and writes "T",
    // and the second goes back to 1 and writes "D".
    EXPECT_EQ(CToggleButton::StateFromText(t->text()), 1); // drawn sunken
    QTest::mouseClick(t, Qt::LeftButton);
    EXPECT_EQ(t->text(), "T");
    EXPECT_EQ(t->m_nState, 0);
    QTest::mouseClick(t, Qt::LeftButton);
    EXPECT_EQ(t->text(), "D");
    EXPECT_EQ(t->m_nState, 1);
}

namespace {
// One recorded colourNotify call. The equality lets whole vectors be compared, so a missing, extra
// or reordered notification fails a test.
struct Note {
    unsigned msg;
    ColorRef colour;
    int id;
    bool operator==(const Note &o) const { return msg == o.msg && colour == o.colour && id == o.id; }
};
// Lets gtest print a note when a comparison fails. The stream goes back to decimal after the
// colour, otherwise the id 1234 would print as 4d2.
std::ostream &operator<<(std::ostream &os, const Note &n)
{
    return os << n.msg << "/" << std::hex << n.colour << std::dec << "/" << n.id;
}

// A shown dialog holding one colour button, with each notification appended to notes. The dialog
// must stay declared before the button, whose initialiser takes it as parent and which it later
// deletes. The connection captures this, so a fixture must not be copied or moved.
struct ColourFixture {
    QWidget dialog;
    CColorButton *button = new CColorButton(&dialog);
    std::vector<Note> notes;
    ColourFixture()
    {
        framework::SetControlId(button, 1234);
        button->resize(60, 24);
        QObject::connect(button, &CColorButton::colourNotify, [this](unsigned m, ColorRef c, int id) {
            notes.push_back({m, c, id});
        });
        dialog.show();
    }
};
} // namespace

// A popup choice that changes the colour yields five notes: opened with the old colour 0x112233,
// the track made by the test itself, then closed, chosen and a closing track. Closed already
// carries the new colour, not the old one.
TEST(ColorButton, ChoosingFromThePopupSetsTheColourAndTellsTheDialog)
{
    ColourFixture f;
    f.button->SetColor(0x112233);
    QTest::mouseClick(f.button, Qt::LeftButton);
    ASSERT_TRUE(f.button->Popup());
    EXPECT_TRUE(f.button->m_bPopupActive);
    CColourPopup *popup = f.button->Popup();
    popup->Track(popup->PaletteColour(3));
    EXPECT_EQ(f.button->GetColor(), 0x112233u); // tracking does not change the button
    popup->Choose(popup->PaletteColour(3));
    const ColorRef chosen = popup->PaletteColour(3);
    EXPECT_FALSE(f.button->m_bPopupActive);
    EXPECT_EQ(f.button->GetColor(), chosen);
    const std::vector<Note> want = {{WM_COLOUR_OPENED, 0x112233, 1234},
                                    {WM_COLOUR_TRACK, chosen, 1234},
                                    {WM_COLOUR_CLOSED, chosen, 1234},
                                    {WM_COLOUR_CHOSEN, chosen, 1234},
                                    {WM_COLOUR_TRACK, chosen, 1234}};
    EXPECT_EQ(f.notes, want);
    EXPECT_EQ(WM_COLOUR_TRACK, 2025u);
    EXPECT_EQ(WM_COLOUR_CANCELLED, 2029u);
}

// Two endings that leave the colour as it was. Choosing Automatic again still sends chosen but no
// track after it, as the value did not change; Escape sends closed and cancelled, both with the
// old colour.
TEST(ColorButton, AutomaticStaysAutomaticAndCancelRestores)
{
    ColourFixture f;
    EXPECT_EQ(f.button->GetColor(), framework::kColourAutomatic);
    EXPECT_EQ(f.button->ShownColour(), f.button->m_crDefault);
    QTest::mouseClick(f.button, Qt::LeftButton);
    QTest::mouseClick(f.button->Popup()->AutomaticButton(), Qt::LeftButton);
    EXPECT_EQ(f.button->GetColor(), framework::kColourAutomatic);
    // Same colour as before: no closing track.
    EXPECT_EQ(f.notes.back().msg, WM_COLOUR_CHOSEN);

    f.button->SetColor(0x00AA00);
    QTest::mouseClick(f.button, Qt::LeftButton);
    f.notes.clear();
    QTest::keyClick(f.button->Popup(), Qt::Key_Escape);
    EXPECT_EQ(f.button->GetColor(), 0x00AA00u);
    const std::vector<Note> want = {{WM_COLOUR_CLOSED, 0x00AA00, 1234}, {WM_COLOUR_CANCELLED, 0x00AA00, 1234}};
    EXPECT_EQ(f.notes, want);
}

TEST(ColorButton, MoreColorsOpensTheColourDialog)
{
    ColourFixture f;
    f.button->SetColor(0x0000FF);
    QTest::mouseClick(f.button, Qt::LeftButton);
    CColourPopup *popup = f.button->Popup();
    EXPECT_EQ(popup->CustomButton()->text(), "More Colors...");
    EXPECT_EQ(popup->AutomaticButton()->text(), "Automatic");
    // Returns with the dialog open instead of waiting for it to finish, so the test can set a
    // colour and accept it itself.
    QColorDialog *dialog = popup->OpenMoreColors();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    // A ColorRef keeps red in its low byte: 0x0000FF is QColor(255, 0, 0), and the blue set next
    // comes back as 0xFF0000.
    EXPECT_EQ(dialog->currentColor(), QColor(255, 0, 0));
    dialog->setCurrentColor(QColor(0, 0, 255));
    dialog->accept();
    EXPECT_EQ(f.button->GetColor(), platform::Rgb(0, 0, 255));
    EXPECT_FALSE(f.button->m_bPopupActive);
}

// Without a parent there is no dialog to tell, so the colour is stored but colourNotify stays
// silent.
TEST(ColorButton, NoParentNoNotifications)
{
    CColorButton lone;
    int count = 0;
    QObject::connect(&lone, &CColorButton::colourNotify, [&](unsigned, ColorRef, int) { ++count; });
    lone.OnColourChosen(0x123456);
    EXPECT_EQ(lone.GetColor(), 0x123456u);
    EXPECT_EQ(count, 0);
}

TEST(ColorButton, SwatchShowsDefaultWhenAutomaticAndNothingWhenDisabled)
{
    CColorButton b;
    b.resize(60, 24);
    b.m_crDefault = platform::Rgb(10, 200, 30);
    // Well inside the swatch, which spans x 4 to 44 and y 4 to 19 at this size. Fixed positions
    // like this hold at a device pixel ratio of 1, where image pixels match widget coordinates.
    const QPoint swatch(15, 12);
    EXPECT_EQ(b.grab().toImage().pixelColor(swatch), QColor(10, 200, 30));
    b.SetColor(platform::Rgb(200, 0, 0));
    EXPECT_EQ(b.grab().toImage().pixelColor(swatch), QColor(200, 0, 0));
    b.setEnabled(false);
    EXPECT_NE(b.grab().toImage().pixelColor(swatch), QColor(200, 0, 0));
}

TEST(ColourPopup, PaletteIsFortyColoursInFiveRowsOfEight)
{
    // Written out in full as an independent copy of the palette: cell i is rows[i / 8][i % 8], so
    // cell 21 is row 2, column 5, Rgb(51, 102, 255).
    const ColorRef rows[5][8] = {
        {platform::Rgb(0, 0, 0), platform::Rgb(153, 51, 0), platform::Rgb(51, 51, 0), platform::Rgb(0, 51, 0),
         platform::Rgb(0, 51, 102), platform::Rgb(0, 0, 128), platform::Rgb(51, 51, 153), platform::Rgb(51, 51, 51)},
        {platform::Rgb(128, 0, 0), platform::Rgb(255, 102, 0), platform::Rgb(128, 128, 0), platform::Rgb(0, 128, 0),
         platform::Rgb(0, 128, 128), platform::Rgb(0, 0, 255), platform::Rgb(102, 102, 153),
         platform::Rgb(128, 128, 128)},
        {platform::Rgb(255, 0, 0), platform::Rgb(255, 153, 0), platform::Rgb(153, 204, 0), platform::Rgb(51, 153, 102),
         platform::Rgb(51, 204, 204), platform::Rgb(51, 102, 255), platform::Rgb(128, 0, 128),
         platform::Rgb(153, 153, 153)},
        {platform::Rgb(255, 0, 255), platform::Rgb(255, 204, 0), platform::Rgb(255, 255, 0), platform::Rgb(0, 255, 0),
         platform::Rgb(0, 255, 255), platform::Rgb(0, 204, 255), platform::Rgb(153, 51, 102),
         platform::Rgb(192, 192, 192)},
        {platform::Rgb(255, 153, 204), platform::Rgb(255, 204, 153), platform::Rgb(255, 255, 153),
         platform::Rgb(204, 255, 204), platform::Rgb(204, 255, 255), platform::Rgb(153, 204, 255),
         platform::Rgb(204, 153, 255), platform::Rgb(255, 255, 255)},
    };
    ColourFixture f;
    QTest::mouseClick(f.button, Qt::LeftButton);
    CColourPopup *popup = f.button->Popup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    ASSERT_EQ(popup->PaletteCount(), 40);
    for (int i = 0; i < 40; ++i) {
        const int row = i / 8, col = i % 8;
        EXPECT_EQ(popup->PaletteColour(i), rows[row][col]) << i;
        QWidget *cell = popup->PaletteCell(i);
        ASSERT_TRUE(cell) << i;
        // Each row lies on one line, left to right; each column straight below the one above.
        QWidget *leftmost = popup->PaletteCell(row * 8), *top = popup->PaletteCell(col);
        EXPECT_EQ(cell->y(), leftmost->y()) << i;
        EXPECT_EQ(cell->x(), top->x()) << i;
        if (col > 0) {
            // QRect::right() is the last column inside a cell, so a greater x means the two cells
            // do not overlap; bottom() serves the same way for rows.
            EXPECT_GT(cell->x(), popup->PaletteCell(i - 1)->geometry().right()) << i;
        }
        if (row > 0) {
            EXPECT_GT(cell->y(), popup->PaletteCell(i - 8)->geometry().bottom()) << i;
        }
        EXPECT_EQ(cell->grab().toImage().pixelColor(9, 9), platform::ToQColor(rows[row][col])) << i;
    }
    for (int outside : {-1, 40})
        EXPECT_EQ(popup->PaletteCell(outside), nullptr) << outside;
}

// An index outside 0 to 39 gives 0, not the colour the popup was built with. Zero is also the
// first palette entry, Rgb(0, 0, 0), so a caller must check the index to tell the two apart.
TEST(ColourPopup, ColourOutsideThePaletteIsZero)
{
    CColorButton button;
    CColourPopup popup(QPoint(0, 0), 0x123456, &button, "Automatic", "More Colors...");
    for (int outside : {-1, 40, 1000})
        EXPECT_EQ(popup.PaletteColour(outside), 0u) << outside;
}

TEST(ColourPopup, HoveringTracksAndClickingACellChoosesItsColour)
{
    for (int index : {0, 7, 8, 21, 39}) {
        ColourFixture f;
        f.button->SetColor(0x00AA00);
        QTest::mouseClick(f.button, Qt::LeftButton);
        // A QPointer turns null when the popup is destroyed, which the last check relies on. The
        // colour is read before the click because the click ends the popup.
        QPointer<CColourPopup> popup = f.button->Popup();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        const ColorRef colour = popup->PaletteColour(index);
        QWidget *cell = popup->PaletteCell(index);
        ASSERT_TRUE(cell);
        f.notes.clear();
        QTest::mouseMove(cell);
        ASSERT_FALSE(f.notes.empty()) << index;
        EXPECT_EQ(f.notes.back(), (Note{WM_COLOUR_TRACK, colour, 1234})) << index;
        QTest::mouseClick(cell, Qt::LeftButton);
        EXPECT_EQ(f.button->GetColor(), colour) << index;
        EXPECT_FALSE(f.button->m_bPopupActive) << index;
        // Deferred deletions wait for control to return to an event loop, so they are pushed
        // through by hand here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(popup.isNull()) << index; // the popup closes and destroys itself
    }
}

TEST(ColorButton, SwatchDividerAndArrowLieInsideTheEdgesAndShiftWhilePressed)
{
    // A 60 x 24 button: frame inside by 2, edge by 2 more, so the swatch spans x 4..44 and y 4..19, the divider's
    // dark and light lines are x 48 and 49, and the arrow's middle is at (52, 11); pressed, all move by (1, 1).
    const QColor swatch(200, 0, 0);
    for (bool pressed : {false, true}) {
        CColorButton b;
        b.resize(60, 24);
        b.SetColor(platform::FromQColor(swatch));
        b.m_bPopupActive = pressed;
        const QImage img = b.grab().toImage();
        const int d = pressed ? 1 : 0;
        const QColor black(0, 0, 0);
        for (QPoint frame : {QPoint(4, 4), QPoint(44, 19), QPoint(4, 12), QPoint(44, 12), QPoint(20, 4), QPoint(20, 19)})
            EXPECT_EQ(img.pixelColor(frame + QPoint(d, d)), black) << pressed << " " << frame.x() << "," << frame.y();
        // The first and last pixels inside the black frame. Unpressed, (5, 5) is swatch; pressed,
        // the frame's corner has moved from (4, 4) onto it and the swatch begins at (6, 6).
        EXPECT_EQ(img.pixelColor(5 + d, 5 + d), swatch) << pressed;
        EXPECT_EQ(img.pixelColor(43 + d, 18 + d), swatch) << pressed;
        EXPECT_NE(img.pixelColor(45 + d, 12 + d), black) << pressed;
        for (int y : {4, 12, 19})
            EXPECT_EQ(img.pixel(48 + d, y + d), b.palette().color(QPalette::Dark).rgb()) << pressed << " " << y;
        EXPECT_EQ(img.pixel(49 + d, 12 + d), b.palette().color(QPalette::Light).rgb()) << pressed;
        EXPECT_EQ(img.pixelColor(52 + d, 11 + d), black) << pressed;
    }
}

TEST(ColorButton, DisabledArrowIsGrey)
{
    CColorButton b;
    b.resize(60, 24);
    b.setEnabled(false);
    EXPECT_EQ(b.grab().toImage().pixel(52, 11), b.palette().color(QPalette::Disabled, QPalette::Text).rgb());
}

TEST(ToggleButton, TextTakesThePaletteButtonTextColour)
{
    CToggleButton t;
    t.setText("D");
    t.resize(20, 20);
    QPalette pal = t.palette();
    pal.setColor(QPalette::ButtonText, QColor(255, 0, 0));
    t.setPalette(pal);
    const QImage img = t.grab().toImage();
    // Counts pure red pixels only; glyph edges may be blended and the number depends on the font,
    // so one is enough.
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            red += img.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 0);
}

TEST(ToggleButton, TIsDrawnRaisedAndAnyOtherTextSunken)
{
    // Three colours unlike each other, so an edge pixel shows its role without doubt: light on the
    // left and dark on the right means raised, the reverse sunken.
    const QColor light(250, 240, 10), dark(20, 30, 200), button(90, 160, 90);
    const struct {
        const char *text;
        QColor leftEdge, rightEdge;
    } cases[] = {{"T", light, dark}, {"D", dark, light}, {"Q", dark, light}};
    for (const auto &c : cases) {
        CToggleButton t;
        t.setText(c.text);
        t.resize(20, 20);
        QPalette pal = t.palette();
        pal.setColor(QPalette::Light, light);
        pal.setColor(QPalette::Dark, dark);
        pal.setColor(QPalette::Button, button);
        t.setPalette(pal);
        const QImage img = t.grab().toImage();
        EXPECT_EQ(img.pixelColor(0, 10), c.leftEdge) << c.text;
        EXPECT_EQ(img.pixelColor(19, 10), c.rightEdge) << c.text;
        EXPECT_EQ(img.pixelColor(3, 3), button) << c.text;
    }
}
