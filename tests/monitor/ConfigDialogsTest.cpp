// The frame colour dialog and the data view configuration dialog.
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/ColorButton.h"
#include "framework/ui/controls/ColorComboBox.h"
#include "monitor/ui/ColorConfigDialog.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/DataViewConfigDlg.h"
#include "platform/ResString.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

// The dialog keeps edits in its buttons until OK. The test takes a copy of the shared colour table
// first and compares against that copy, so it does not depend on the colours the table starts
// with.
TEST(ColorConfigDialog, OkWritesTheEightColoursCancelNone)
{
    CViewMgr *views = CViewMgr::GetInstance();
    platform::ColorRef before[9];
    for (int i = 0; i < 9; ++i)
        before[i] = views->m_aFrameColors[i];
    {
        CColorConfigDialog dlg;
        EXPECT_EQ(dlg.windowTitle(), platform::ResString(62327));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(dlg.Button(i)->GetColor(), before[i]) << i;
        dlg.Button(3)->SetColor(0x010203);
        dlg.reject();
    }
    // Runs over nine entries, one more than the dialog has buttons, so a stray write to entry 8
    // would show too.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(views->m_aFrameColors[i], before[i]) << i;
    {
        CColorConfigDialog dlg;
        dlg.Button(3)->SetColor(0x010203);
        dlg.Button(6)->SetColor(0x0A0B0C);
        dlg.accept();
    }
    EXPECT_EQ(views->m_aFrameColors[3], 0x010203u);
    EXPECT_EQ(views->m_aFrameColors[6], 0x0A0B0Cu);
    EXPECT_EQ(views->m_aFrameColors[0], before[0]);
    EXPECT_EQ(views->m_aFrameColors[8], before[8]);
}

// Each button stands in its group beside its own label (transmit on top), and OK writes each button's colour to its
// own entry; entry 8 is never touched.
TEST(ColorConfigDialog, EachButtonBesideItsLabelWritesItsOwnEntry)
{
    // The entries alternate transmit and receive, and in each group the transmit kind is the
    // receive kind plus 2: 2 and 0, 6 and 4, 10 and 8, 66 and 64. The eight colours all differ, so
    // two buttons that swapped entries could not both pass.
    struct Case {
        int entry;
        const char *group, *label;
        platform::ColorRef colour;
        uint32_t kind; // the kind code of the rows drawn in that colour
    } cases[] = {
        {0, "Normal Frame", "Normal Transmit", 0x112233, 2},   {1, "Normal Frame", "Normal Receive", 0x223344, 0},
        {2, "Wakeup Frame", "Wakeup Transmit", 0x334455, 6},   {3, "Wakeup Frame", "Wakeup Receive", 0x445566, 4},
        {4, "Trigger Frame", "TriggerTransmit", 0x556677, 10}, {5, "Trigger Frame", "Trigger Receive", 0x667788, 8},
        {6, "Remote Frame", "Remote Transmit", 0x778899, 66},  {7, "Remote Frame", "Remote Receive", 0x8899AA, 64},
    };
    CViewMgr *views = CViewMgr::GetInstance();
    const platform::ColorRef inputs = views->m_aFrameColors[8];
    CColorConfigDialog dlg;
    for (const Case &c : cases) {
        CColorButton *button = dlg.Button(c.entry);
        auto *box = qobject_cast<QGroupBox *>(button->parentWidget());
        ASSERT_NE(box, nullptr) << c.entry;
        EXPECT_EQ(box->title(), QLatin1String(c.group)) << c.entry;
        auto *grid = qobject_cast<QGridLayout *>(box->layout());
        ASSERT_NE(grid, nullptr) << c.entry;
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, c.entry % 2) << c.entry;
        QLayoutItem *beside = grid->itemAtPosition(row, column - 1);
        auto *label = beside != nullptr ? qobject_cast<QLabel *>(beside->widget()) : nullptr;
        ASSERT_NE(label, nullptr) << c.entry;
        EXPECT_EQ(label->text(), QLatin1String(c.label)) << c.entry;
        button->SetColor(c.colour);
    }
    dlg.accept();
    for (const Case &c : cases) {
        EXPECT_EQ(views->m_aFrameColors[c.entry], c.colour) << c.entry;
        // The rows of the label's kind are drawn in the colour chosen beside it.
        platform::ColorRef drawn = 0;
        // drawn starts at 0, a colour not in the table, so a RowColour that returned true without
        // filling it would fail the comparison.
        EXPECT_TRUE(views->RowColour(c.kind, QStringLiteral("CAN - STD"), &drawn)) << c.label;
        EXPECT_EQ(drawn, c.colour) << c.label;
    }
    EXPECT_EQ(views->m_aFrameColors[8], inputs);
}

namespace {
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget; true would swallow it and nothing would be
        // drawn.
        return false;
    }
    int paints = 0;
};
} // namespace

// OK repaints the frame list at once while the offline buffer view is open, and not while it is closed.
TEST(ColorConfigDialog, OkRedrawsTheFrameListOnlyWhileTheOfflineViewIsOpen)
{
    CViewMgr *views = CViewMgr::GetInstance();
    CColorList list;
    list.resize(200, 100);
    list.show();
    // A window not yet exposed is not repainted, so without this wait the count could stay 0 even
    // with the view open.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Declared after the list, so the filter is destroyed first, and Qt then drops it from the
    // viewport's filters.
    PaintCounter counter;
    // A scroll area paints on its viewport, so a filter on the list itself would miss the drawing
    // of the rows.
    list.viewport()->installEventFilter(&counter);
    for (uint32_t open : {0u, 1u}) {
        views->m_bOfflineViewOpen = open;
        counter.paints = 0;
        CColorConfigDialog dlg;
        dlg.Button(1)->SetColor(0x135790 + open);
        dlg.accept();
        EXPECT_EQ(views->m_aFrameColors[1], 0x135790u + open);
        // No event loop runs between OK and this check, so only an immediate repaint counts; an
        // update() that merely queued one would leave paints at 0.
        EXPECT_EQ(counter.paints > 0, open == 1) << open;
    }
    views->m_bOfflineViewOpen = 0;
}

namespace {
using D = CDataViewConfigDlg;
QString T(const D &d, D::Edit e)
{
    return d.EditOf(e)->text();
}
// setText does not move the focus, so the tests call the matching OnKillFocus handler themselves
// to have the text checked.
void Enter(D &d, D::Edit e, const QString &text)
{
    d.EditOf(e)->setText(text);
}
} // namespace

TEST(DataViewConfigDlg, OpensWithTheDefaults)
{
    D d;
    // In the order of the Edit values, since the loop casts its index to one. Neighbouring bands
    // meet without gap or overlap: 200 and 201, 500 and 501, then downwards 236 and 235, 127 and
    // 126, 26 and 25.
    const char *expected[] = {"0",   "200", "201", "500", "501", "10", "255",
                              "236", "235", "127", "126", "26",  "25", "0"};
    for (int e = 0; e < D::kEditCount; ++e)
        EXPECT_EQ(T(d, D::Edit(e)), QLatin1String(expected[e])) << e;
    EXPECT_TRUE(d.DecButton()->isChecked());
    EXPECT_EQ(d.ComboOf(D::kFastColour)->GetSelectedColor(), 0xA9A9A9u);
    EXPECT_EQ(d.ComboOf(D::kSlowColour)->GetSelectedColor(), 0xEE687Bu);
    EXPECT_EQ(d.ComboOf(D::kLowerColour)->GetSelectedColor(), 0xDDA0DDu);
}

// Each colour combo opens on its own stored colour and OK writes it back to its own field.
TEST(DataViewConfigDlg, EachColourComboReadsAndWritesItsOwnField)
{
    DataViewSettings &s = COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
    // The fields of the fast, medium and slow band colours are crSlow, crMedium and crFast, in that order.
    ColorRef *fields[D::kColourCount] = {&s.crSlow,       &s.crMedium,           &s.crFast,
                                         &s.crUpperRange, &s.crMiddleUpperRange, &s.crMiddleLowerRange,
                                         &s.crLowerRange};
    ColorRef picks[D::kColourCount] = {};
    {
        D probe;
        for (int c = 0; c < D::kColourCount; ++c) {
            CColorComboBox *combo = probe.ComboOf(D::Colour(c));
            // Item 2c + 1 becomes the stored colour of combo c and item 2c + 2 its new choice.
            // With seven combos the highest index used is 14, which this check covers; no item
            // serves two combos.
            ASSERT_GT(combo->count(), 2 * D::kColourCount + 1);
            picks[c] = ColorRef(combo->itemData(2 * c + 1).toUInt());
        }
        probe.reject();
    }
    for (int c = 0; c < D::kColourCount; ++c)
        *fields[c] = picks[c];
    D d;
    for (int c = 0; c < D::kColourCount; ++c) {
        EXPECT_EQ(d.ComboOf(D::Colour(c))->GetSelectedColor(), picks[c]) << c;
        d.ComboOf(D::Colour(c))->setCurrentIndex(2 * c + 2);
    }
    d.accept();
    for (int c = 0; c < D::kColourCount; ++c)
        EXPECT_EQ(*fields[c], ColorRef(d.ComboOf(D::Colour(c))->itemData(2 * c + 2).toUInt())) << c;
}

TEST(DataViewConfigDlg, BandEndsAreCheckedAndStoredAtFocusLoss)
{
    DataViewSettings &s = COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
    D d;
    Enter(d, D::kFastEnd, QStringLiteral("500")); // equal to the medium end: refused
    d.OnKillFocusFastTime();
    EXPECT_EQ(T(d, D::kFastEnd), QStringLiteral("200"));
    Enter(d, D::kFastEnd, QStringLiteral("300"));
    d.OnKillFocusFastTime();
    EXPECT_EQ(s.nFast, 300u);
    EXPECT_EQ(T(d, D::kMediumStart), QStringLiteral("301"));
    Enter(d, D::kMediumEnd, QStringLiteral("301")); // equal to its start: accepted
    d.OnKillFocusMediumTime();
    EXPECT_EQ(s.nMedium, 301u);
    EXPECT_EQ(T(d, D::kSlowStart), QStringLiteral("302"));
    // 100 is taken although the slow start shows 302, so the start is not its lower limit. The
    // upper limit is 100 itself: 101 is refused and the text goes back.
    Enter(d, D::kSlowEnd, QStringLiteral("100"));
    d.OnKillFocusSlowTime();
    EXPECT_EQ(s.nSlow, 100u);
    Enter(d, D::kSlowEnd, QStringLiteral("101"));
    d.OnKillFocusSlowTime();
    EXPECT_EQ(T(d, D::kSlowEnd), QStringLiteral("100"));
    Enter(d, D::kSlowEnd, QString()); // empty: refused
    d.OnKillFocusSlowTime();
    EXPECT_EQ(T(d, D::kSlowEnd), QStringLiteral("100"));
    // Cancel keeps the band ends already stored.
    d.reject();
    EXPECT_EQ(s.nFast, 300u);
}

TEST(DataViewConfigDlg, RangesHexAndDec)
{
    // Unlike the band ends, the ranges stay in the edits until OK; a focus handler checks them
    // against their neighbours and moves the adjoining edit.
    DataViewSettings &s = COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
    D d;
    Enter(d, D::kLowerEnd, QStringLiteral("26")); // equal to the middle-lower start: refused
    d.OnKillFocusLowerRange();
    EXPECT_EQ(T(d, D::kLowerEnd), QStringLiteral("25"));
    EXPECT_EQ(T(d, D::kMiddleLowerStart), QStringLiteral("26"));
    // The two ranges stay adjoining: an end of 20 moves the next start to 21, while the refused 26
    // above left both texts alone.
    Enter(d, D::kLowerEnd, QStringLiteral("20"));
    d.OnKillFocusLowerRange();
    EXPECT_EQ(T(d, D::kMiddleLowerStart), QStringLiteral("21"));
    Enter(d, D::kMiddleLowerStart, QStringLiteral("130")); // above its high end 126
    d.OnKillFocusMiddleLowerRange();
    EXPECT_EQ(T(d, D::kMiddleLowerStart), QStringLiteral("21"));
    Enter(d, D::kUpperStart, QStringLiteral("240"));
    d.OnKillFocusUpperRange();
    EXPECT_EQ(T(d, D::kMiddleUpperHigh), QStringLiteral("239"));
    Enter(d, D::kMiddleUpperStart, QStringLiteral("20")); // below middle-lower start + 1
    d.OnKillFocusMiddleUpperRange();
    EXPECT_EQ(T(d, D::kMiddleUpperStart), QStringLiteral("127"));
    EXPECT_EQ(s.nUpperRange, 236u); // nothing stored before OK

    // The click rewrites the range texts and stores the base at once. Refused inputs have left no
    // trace: 21 gives 15, 20 gives 14, 240 gives F0 and 239 gives EF.
    d.HexButton()->click();
    EXPECT_EQ(s.bDataViewMode, 1u);
    const char *hex[] = {"FF", "F0", "EF", "7F", "7E", "15", "14", "0"};
    const D::Edit ranges[] = {D::kUpperHigh,       D::kUpperStart,       D::kMiddleUpperHigh, D::kMiddleUpperStart,
                              D::kMiddleLowerHigh, D::kMiddleLowerStart, D::kLowerEnd,        D::kLowerLow};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(T(d, ranges[i]), QLatin1String(hex[i])) << i;
    EXPECT_EQ(T(d, D::kFastEnd), QStringLiteral("200")); // times stay decimal
    d.DecButton()->click();
    EXPECT_EQ(T(d, D::kUpperStart), QStringLiteral("240"));
    // OK is pressed in hex so that it must read the texts in that base: 15 has to be stored as 21
    // and 14 as 20.
    d.HexButton()->click();
    d.accept();
    EXPECT_EQ(s.nUpperRange, 240u);
    EXPECT_EQ(s.nMiddleLowerRange, 21u);
    EXPECT_EQ(s.nLowerRange, 20u);
    EXPECT_EQ(s.bDataViewMode, 1u);

    // Cancel after clicking the other base restores the base of the opening.
    D again;
    EXPECT_TRUE(again.HexButton()->isChecked());
    EXPECT_EQ(T(again, D::kUpperStart), QStringLiteral("F0"));
    again.DecButton()->click();
    // Shows that the click reached the settings; without it the last check would pass even if
    // Cancel restored nothing.
    EXPECT_EQ(s.bDataViewMode, 0u);
    again.reject();
    EXPECT_EQ(s.bDataViewMode, 1u);
}

// A click on the base that is already chosen converts nothing: the range edits keep their texts.
TEST(DataViewConfigDlg, TheChosenBaseClickedAgainKeepsTheTexts)
{
    // A second conversion would corrupt the values: 236 read as hexadecimal is 566, and the
    // hexadecimal 19 read as decimal would become 13.
    D d;
    const D::Edit ranges[] = {D::kUpperHigh,       D::kUpperStart,       D::kMiddleUpperHigh, D::kMiddleUpperStart,
                              D::kMiddleLowerHigh, D::kMiddleLowerStart, D::kLowerEnd,        D::kLowerLow};
    auto texts = [&] {
        QStringList t;
        for (D::Edit e : ranges)
            t << T(d, e);
        return t;
    };
    const QStringList decimal = texts();
    d.DecButton()->click();
    EXPECT_EQ(texts(), decimal);
    d.HexButton()->click();
    const QStringList hex = texts();
    EXPECT_EQ(hex, (QStringList{"FF", "EC", "EB", "7F", "7E", "1A", "19", "0"}));
    d.HexButton()->click();
    EXPECT_EQ(texts(), hex);
    d.reject();
}

// A plain QDialog is rejected by Escape and presses its default button on Enter, which would end
// the input while a value is being typed.
TEST(DataViewConfigDlg, EnterAndEscapeCloseNothing)
{
    D d;
    d.show();
    QTest::keyClick(d.EditOf(D::kFastEnd), Qt::Key_Return);
    QTest::keyClick(&d, Qt::Key_Escape);
    // Visibility has to be checked as well, because result() is 0 both for a dialog still open and
    // for a rejected one; an accepted one gives 1.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);
}
