// "Configure Graph" with its General and Graphs pages, the point list bar's "Properties", and the point list bar
// following the graph's curves and points.
#include "GraphTestSupport.h"

#include "platform/MessageService.h"
#include "stats/ui/GraphPages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using namespace graph_test;

// Fixture with a red curve a of two points and a blue curve b of one. The sheet is never worked by
// hand: a runner installed by the test receives it, changes its pages and returns the dialog
// result.
class GraphSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = MakeGraph();
        a = g->AddGraph(kRed, QStringLiteral("a"));
        b = g->AddGraph(kBlue, QStringLiteral("b"));
        g->AddPoint(a, 1, 1);
        g->AddPoint(a, 2, 2);
        // Lies outside the 0 to 10 range set below, so a later Fit that takes only b into account
        // gives a range clearly different from one that includes a.
        g->AddPoint(b, 50, 50);
        g->SetAxisRange(0, 10, 0, 10);
        g->UpdateView(2);
        platform::MessageService::SetResponder(&messages);
    }
    void TearDown() override
    {
        // The runner, the colour chooser and the responder are set outside the fixture and refer
        // to its members or to locals of a test, so they must be cleared before those go.
        SetGraphSheetRunner(nullptr);
        SetGraphColourChooser(nullptr);
        platform::MessageService::SetResponder(nullptr);
    }
    // Opens "Configure Graph" from the panel; `act` works the sheet and returns true for OK.
    void Configure(const std::function<bool(CGraphSheet &)> &act)
    {
        // The stored runner holds `act` by reference, so it is good only during this call. The
        // next Configure replaces it and TearDown removes it.
        SetGraphSheetRunner([&](CGraphSheet &sheet) {
            ++runs;
            title = sheet.windowTitle();
            pages.clear();
            for (int i = 0; i < sheet.PageCount(); ++i)
                pages << sheet.Tabs()->tabText(i);
            // A false return skips accept() altogether, so nothing is applied. A true return goes
            // through accept(), where a page may object, and the sheet's own result is passed on.
            if (!act(sheet))
                return int(QDialog::Rejected);
            sheet.accept();
            return sheet.result();
        });
        graph_chain::OnMenuCommand(g->Panel(), 4107);
    }
    static CGraphPropertyPage *General(CGraphSheet &s) { return dynamic_cast<CGraphPropertyPage *>(s.Page(0)); }
    // The Graphs page is the last one in both sheets: index 1 in "Configure Graph" and index 0 in
    // the bar's "Properties". One helper therefore serves both, while General() would give null
    // for the second.
    static CGraphicsPropertyPage *Graphs(CGraphSheet &s)
    {
        return dynamic_cast<CGraphicsPropertyPage *>(s.Page(s.PageCount() - 1));
    }

    std::unique_ptr<CGraphWnd> g;
    int a = -1, b = -1;
    int runs = 0;
    QString title;
    QStringList pages;
    platform::ScriptedResponder messages;
};

TEST_F(GraphSheetTest, TheSheetHoldsGeneralFromThePanelAndGraphsFromTheWindow)
{
    Configure([&](CGraphSheet &s) {
        CGraphPropertyPage *general = General(s);
        // EXPECT with an explicit return, since the ASSERT macros return void and cannot be used
        // in a lambda that returns bool.
        EXPECT_NE(general, nullptr);
        if (general == nullptr)
            return false;
        EXPECT_EQ(general->Field(0)->text(), QStringLiteral("0"));
        EXPECT_EQ(general->Field(1)->text(), QStringLiteral("10"));
        EXPECT_TRUE(general->MarksBox()->isChecked());
        EXPECT_FALSE(general->TraceBox()->isChecked());
        EXPECT_FALSE(general->GridBox()->isChecked());
        CGraphicsPropertyPage *graphs = Graphs(s);
        EXPECT_EQ(graphs->CopyCount(), 2);
        EXPECT_EQ(graphs->Copy(1)->GetSlotIndex(), b);
        EXPECT_EQ(graphs->Copy(1)->GetSize(), 0); // no points copied
        EXPECT_EQ(graphs->List()->currentRow(), 0);
        EXPECT_EQ(graphs->HideButton()->text(), QStringLiteral("Hide"));
        return false;
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(title, QStringLiteral("Configure Graph"));
    EXPECT_EQ(pages, (QStringList{QStringLiteral("General"), QStringLiteral("Graphs")}));
}

TEST_F(GraphSheetTest, CancelKeepsRangeOptionsColoursAndVisibility)
{
    SetGraphColourChooser([](const QColor &, QWidget *) { return QColor(0, 255, 0); });
    Configure([&](CGraphSheet &s) {
        General(s)->Field(1)->setText(QStringLiteral("99"));
        General(s)->GridBox()->setChecked(true);
        Graphs(s)->OnColour();
        Graphs(s)->OnHide();
        // The edits reach the page's copy at once; the checks after the sheet closes show that the
        // graph's own curve did not change with it.
        EXPECT_EQ(Graphs(s)->Copy(0)->GetColor(), kGreen);
        return false;
    });
    EXPECT_EQ(RangeOf(*g), (Range{0, 10, 0, 10}));
    EXPECT_EQ(g->GetViewState(), 2u);
    EXPECT_EQ(g->GetGraph(a)->GetColor(), kRed);
    EXPECT_TRUE(g->GetGraph(a)->IsVisible());
}

TEST_F(GraphSheetTest, OkAppliesBothPagesAndRedrawsEverything)
{
    SetGraphColourChooser([](const QColor &initial, QWidget *) {
        // Row 1 is selected before OnColour, so the chooser must be offered b's blue and not the
        // red of the row selected at first.
        EXPECT_EQ(initial, QColor(0, 0, 255));
        return QColor(0, 255, 0);
    });
    const int full = g->Panel()->FullRedraws();
    Configure([&](CGraphSheet &s) {
        General(s)->Field(0)->setText(QStringLiteral("1.5"));
        General(s)->Field(3)->setText(QStringLiteral("-2e1"));
        General(s)->MarksBox()->setChecked(false);
        General(s)->TraceBox()->setChecked(true);
        General(s)->GridBox()->setChecked(true);
        CGraphicsPropertyPage *graphs = Graphs(s);
        graphs->List()->setCurrentRow(1);
        graphs->OnColour();
        graphs->List()->setCurrentRow(0);
        graphs->OnHide();
        EXPECT_EQ(graphs->HideButton()->text(), QStringLiteral("Show"));
        return true;
    });
    // The fields run in the order of the range: x from, x to, y from, y to. The untouched fields
    // keep 10 and 0, and -2e1 is read as -20, so an upper bound below the lower one is taken as
    // typed.
    EXPECT_EQ(RangeOf(*g), (Range{1.5, 10, 0, -20}));
    // Clearing the marks removes bit 2, and trace and grid add 4 and 8.
    EXPECT_EQ(g->GetViewState(), 4u | 8u);
    EXPECT_EQ(g->GetGraph(b)->GetColor(), kGreen);
    EXPECT_FALSE(g->GetGraph(a)->IsVisible());
    EXPECT_EQ(g->FrameOption(), -1);
    EXPECT_GT(g->Panel()->FullRedraws(), full);
    // The hidden curve leaves the plot and the Fit commands.
    EXPECT_EQ(CountColour(g->Panel()->PlotImage(), QColor(255, 0, 0)), 0);
    // Only b's point (50, 50) is left to fit. One point has no extent, so each axis gets 5 on
    // either side: 45 to 55. With a's points included the lower bounds would drop to 1 or less.
    graph_chain::OnMenuCommand(g->Panel(), 4105);
    const Range fitted = RangeOf(*g);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(fitted[i], i % 2 == 0 ? 45.0 : 55.0) << i;
}

// Opened on a graph whose every setting is away from its default, the sheet shows each one, and OK without a
// change leaves the graph as it was.
TEST_F(GraphSheetTest, OkUnchangedKeepsEveryShownSetting)
{
    g->SetAxisRange(-2.5, 1234.5678, -1e3, 3e4);
    g->UpdateView(4 | 8); // no point marks, trace and grid
    g->GetGraph(a)->SetColor(kGreen);
    g->GetGraph(b)->SetVisible(0);
    Configure([&](CGraphSheet &s) {
        CGraphPropertyPage *general = General(s);
        // OK reads these texts back into the range, so each must carry the full value: 1234.5678
        // cut to fewer digits would change the graph without any edit.
        EXPECT_EQ(general->Field(0)->text(), QStringLiteral("-2.5"));
        EXPECT_EQ(general->Field(1)->text(), QStringLiteral("1234.5678"));
        EXPECT_EQ(general->Field(2)->text(), QStringLiteral("-1000"));
        EXPECT_EQ(general->Field(3)->text(), QStringLiteral("30000"));
        EXPECT_FALSE(general->MarksBox()->isChecked());
        EXPECT_TRUE(general->TraceBox()->isChecked());
        EXPECT_TRUE(general->GridBox()->isChecked());
        CGraphicsPropertyPage *graphs = Graphs(s);
        EXPECT_EQ(graphs->CopyCount(), 2);
        EXPECT_EQ(graphs->Copy(0)->GetColor(), kGreen);
        EXPECT_TRUE(graphs->Copy(0)->IsVisible());
        EXPECT_EQ(graphs->Copy(1)->GetColor(), kBlue);
        EXPECT_FALSE(graphs->Copy(1)->IsVisible());
        graphs->List()->setCurrentRow(1);
        EXPECT_EQ(graphs->HideButton()->text(), QStringLiteral("Show"));
        return true;
    });
    EXPECT_EQ(RangeOf(*g), (Range{-2.5, 1234.5678, -1e3, 3e4}));
    EXPECT_EQ(g->GetViewState(), 4u | 8u);
    EXPECT_EQ(g->GetGraph(a)->GetColor(), kGreen);
    EXPECT_TRUE(g->GetGraph(a)->IsVisible());
    EXPECT_EQ(g->GetGraph(b)->GetColor(), kBlue);
    EXPECT_FALSE(g->GetGraph(b)->IsVisible());
}

// Each option box shows its own bit of the view state, one at a time, and OK without a change keeps it.
TEST_F(GraphSheetTest, EachOptionBoxShowsAndKeepsItsOwnBit)
{
    // One bit at a time, so that two boxes with their bits swapped would show up; a state with
    // several bits set could hide that.
    for (const uint32_t state : {2u, 4u, 8u}) {
        SCOPED_TRACE(state);
        g->UpdateView(state);
        Configure([&](CGraphSheet &s) {
            CGraphPropertyPage *general = General(s);
            EXPECT_EQ(general->MarksBox()->isChecked(), state == 2u);
            EXPECT_EQ(general->TraceBox()->isChecked(), state == 4u);
            EXPECT_EQ(general->GridBox()->isChecked(), state == 8u);
            return true;
        });
        EXPECT_EQ(g->GetViewState(), state);
    }
}

// The Graphs page lists each curve's copy with its colour swatch: green for the first, blue for the second.
TEST_F(GraphSheetTest, TheGraphsPageDrawsEachCopysColour)
{
    g->GetGraph(a)->SetColor(kGreen);
    Configure([&](CGraphSheet &s) {
        QListWidget *list = Graphs(s)->List();
        // The page must be the current tab and the sheet shown and laid out before the grab, or
        // the list would have no final row positions to sample.
        s.Tabs()->setCurrentIndex(s.PageCount() - 1);
        s.resize(400, 300);
        s.show();
        QCoreApplication::processEvents();
        // The grab holds only what the viewport shows, so both rows have to fit for the second
        // swatch to be read.
        EXPECT_GE(list->viewport()->height(), 40);
        const QImage image = list->viewport()->grab().toImage();
        for (int row = 0; row < 2; ++row) {
            const int top = list->visualItemRect(list->item(row)).top();
            EXPECT_EQ(image.pixelColor(12, top + 10), platform::ToQColor(row == 0 ? kGreen : kBlue)) << row;
        }
        s.hide();
        return false;
    });
}

// The sheet's own buttons: Cancel closes it rejected, OK closes it accepted once its pages agree.
TEST_F(GraphSheetTest, TheSheetsButtonsCloseIt)
{
    for (const QDialogButtonBox::StandardButton which : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        // A fresh sheet for each button, so no result carries over. It has no pages, so nothing
        // can object to OK.
        CGraphSheet sheet(QStringLiteral("Configure Graph"), nullptr);
        sheet.show();
        QDialogButtonBox *box = sheet.findChild<QDialogButtonBox *>();
        ASSERT_NE(box, nullptr);
        box->button(which)->click();
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.result(), which == QDialogButtonBox::Ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
}

TEST_F(GraphSheetTest, ShowAllWithoutASelectionDoesNothing)
{
    g->GetGraph(a)->SetVisible(0);
    g->GetGraph(b)->SetVisible(0);
    Configure([&](CGraphSheet &s) {
        CGraphicsPropertyPage *graphs = Graphs(s);
        EXPECT_EQ(graphs->HideButton()->text(), QStringLiteral("Show"));
        graphs->List()->clearSelection();
        graphs->OnShowAll();
        EXPECT_FALSE(graphs->Copy(0)->IsVisible());
        EXPECT_FALSE(graphs->Copy(1)->IsVisible());
        // Any selected row is enough: with row 1 selected, the copy in row 0 becomes visible too.
        graphs->List()->setCurrentRow(1);
        graphs->OnShowAll();
        EXPECT_TRUE(graphs->Copy(0)->IsVisible());
        EXPECT_EQ(graphs->HideButton()->text(), QStringLiteral("Hide"));
        return false;
    });
}

TEST_F(GraphSheetTest, AGeneralFieldThatIsNoNumberKeepsTheSheetOpen)
{
    // Starts as true so that the test also fails if the command never runs the sheet.
    bool accepted = true;
    SetGraphSheetRunner([&](CGraphSheet &s) {
        General(s)->Field(2)->setText(QStringLiteral("abc"));
        s.accept();
        accepted = s.result() == QDialog::Accepted;
        // The runner is written out here instead of using Configure because the result has to be
        // read right after accept(), while the sheet is still there. The graph must then keep its
        // range.
        return int(QDialog::Rejected);
    });
    graph_chain::OnMenuCommand(g->Panel(), 4107);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.LastText(), QStringLiteral("Please enter a number."));
    EXPECT_EQ(RangeOf(*g), (Range{0, 10, 0, 10}));
}

TEST_F(GraphSheetTest, TheBarsPropertiesHoldTheGraphsPageOnly)
{
    // Configure cannot be used, as it opens the sheet through the panel's command; this one is
    // opened from the bar's menu.
    SetGraphSheetRunner([&](CGraphSheet &s) {
        title = s.windowTitle();
        pages.clear();
        for (int i = 0; i < s.PageCount(); ++i)
            pages << s.Tabs()->tabText(i);
        // No row is chosen first, so this acts on row 0, curve a, and the OK carries it over to
        // the graph.
        Graphs(s)->OnHide();
        s.accept();
        return s.result();
    });
    QMenu menu;
    graph_chain::BuildContextMenu(g->Bar(), &menu);
    ASSERT_GE(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("Properties"));
    EXPECT_EQ(menu.actions().back()->text(), QStringLiteral("&View"));
    menu.actions().front()->trigger();
    EXPECT_EQ(title, QStringLiteral("Properties"));
    EXPECT_EQ(pages, (QStringList{QStringLiteral("Graphs")}));
    EXPECT_FALSE(g->GetGraph(a)->IsVisible());
    EXPECT_EQ(g->FrameOption(), -1);
}

// Fixture for the bar beside the plot. Rows and Text ask the bar's model directly, so most tests
// need no painting. The bar is borrowed from the window and must not be used after g is gone.
class PointBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = MakeGraph();
        bar = g->Bar();
    }
    int Rows() const { return bar->PointModel()->rowCount(); }
    QString Text(int row, int column) const
    {
        return bar->PointModel()->data(bar->PointModel()->index(row, column), Qt::DisplayRole).toString();
    }

    std::unique_ptr<CGraphWnd> g;
    CPointViewBar *bar = nullptr;
};

TEST_F(PointBarTest, TheFirstCurveIsSelectedAndItsPointsListed)
{
    // The third argument shows up as the number of decimals: 1 gives "1.0 Sec" and 2 gives "20.00
    // ABL (%)".
    g->SetAxisProperties(QStringLiteral("Time"), QStringLiteral("Sec"), 1, 1);
    g->SetAxisProperties(QStringLiteral("Load"), QStringLiteral("ABL (%)"), 2, 0);
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    EXPECT_EQ(bar->ShownCurve(), a);
    const int b = g->AddGraph(kBlue, QStringLiteral("b"));
    EXPECT_EQ(bar->ShownCurve(), a); // stays
    EXPECT_EQ(bar->CurveList()->count(), 2);
    g->AddPoint(a, 2, 20);
    g->AddPoint(a, 1, 10);
    g->AddPoint(b, 7, 70);
    EXPECT_EQ(Rows(), 2);
    // The point at time 1 was added second but is row 0: rows are ordered by time, not by when the
    // points came.
    EXPECT_EQ(Text(0, 0), QStringLiteral("1.0 Sec"));
    EXPECT_EQ(Text(1, 1), QStringLiteral("20.00 ABL (%)"));
    EXPECT_EQ(Text(2, 0), QString()); // beyond the points
    g->AddPoint(a, 2, 25); // replaces (2, 20): no new row
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Text(1, 1), QStringLiteral("25.00 ABL (%)"));
    // The argument is a position, not a time: 0 takes away the point at time 1 and leaves (2, 25).
    g->RemovePoint(a, 0);
    EXPECT_EQ(Rows(), 1);
    g->RemovePoint(a, 9); // no such point: no row goes
    EXPECT_EQ(Rows(), 1);
    bar->CurveList()->setCurrentRow(1);
    EXPECT_EQ(bar->ShownCurve(), b);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Text(0, 1), QStringLiteral("70.00 ABL (%)"));
}

// The point list's two columns share its width, also after the bar is resized.
TEST_F(PointBarTest, TheTwoColumnsShareTheListsWidth)
{
    g->AddGraph(kRed, QStringLiteral("a"));
    for (const QSize size : {QSize(180, 420), QSize(262, 300)}) {
        bar->resize(size);
        // Halves the viewport, not the list widget, because the frame and a scroll bar take their
        // part of the widget's width. The list itself is 10 pixels narrower than the bar.
        const int half = bar->PointList()->viewport()->width() / 2;
        EXPECT_EQ(bar->PointList()->width(), size.width() - 10);
        EXPECT_EQ((QList<int>{bar->PointList()->columnWidth(0), bar->PointList()->columnWidth(1)}),
                  (QList<int>{half, half}))
            << size.width();
    }
}

TEST_F(PointBarTest, RemovingTheShownCurveShowsTheFirstRemainingAndTheLastEmptiesBoth)
{
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    const int b = g->AddGraph(kBlue, QStringLiteral("b"));
    const int c = g->AddGraph(kGreen, QStringLiteral("c"));
    // b gets two points and c one, so the row count alone tells which curve is listed.
    g->AddPoint(b, 1, 1);
    g->AddPoint(b, 2, 2);
    g->AddPoint(c, 5, 5);
    bar->CurveList()->setCurrentRow(2);
    EXPECT_EQ(Rows(), 1);
    g->RemoveGraph(a);
    // c moves from row 2 to row 1 when a goes, so the bar has to hold on to the curve and not to
    // the row number.
    EXPECT_EQ(bar->ShownCurve(), c); // not the shown one: stays
    g->RemoveGraph(c);
    EXPECT_EQ(bar->ShownCurve(), b);
    EXPECT_EQ(Rows(), 2);
    g->RemoveGraph(b);
    EXPECT_EQ(bar->CurveList()->count(), 0);
    EXPECT_EQ(bar->ShownCurve(), -1);
    EXPECT_EQ(Rows(), 0);
}

TEST_F(PointBarTest, ClearingEmptiesThePointList)
{
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    const int b = g->AddGraph(kBlue, QStringLiteral("b"));
    g->AddPoint(a, 1, 1);
    g->AddPoint(b, 1, 1);
    g->ClearGraph(b); // not the shown one
    EXPECT_EQ(Rows(), 1);
    // -1 stands for all curves, so the shown curve a loses its point too.
    g->ClearGraph(-1);
    EXPECT_EQ(Rows(), 0);
    g->AddPoint(a, 1, 1);
    g->ClearGraph(a);
    EXPECT_EQ(Rows(), 0);
}

TEST_F(PointBarTest, WithoutFollowingAddedPointsWaitForCodeEleven)
{
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    g->AddPoint(a, 1, 1);
    // 4 switches following off. The points added next reach the curve but not the list, and a
    // frame option of 1 does not bring them in either. 8 switches following on and counts the rows
    // again, which takes them from 1 to 3.
    g->ShowFrameParts(4);
    EXPECT_FALSE(bar->Following());
    g->AddPoint(a, 2, 2);
    g->AddPoint(a, 3, 3);
    g->SetFrameOption(1);
    EXPECT_EQ(Rows(), 1);
    // The curve list still follows added curves.
    g->AddGraph(kBlue, QStringLiteral("b"));
    EXPECT_EQ(bar->CurveList()->count(), 2);
    g->ShowFrameParts(8);
    EXPECT_TRUE(bar->Following());
    EXPECT_EQ(Rows(), 3);
}

// Without following, a removed point takes no row away either; following again counts the rows anew.
TEST_F(PointBarTest, WithoutFollowingARemovedPointKeepsItsRow)
{
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    g->AddPoint(a, 1, 1);
    g->AddPoint(a, 2, 2);
    g->AddPoint(a, 3, 3);
    ASSERT_EQ(Rows(), 3);
    g->ShowFrameParts(4);
    g->RemovePoint(a, 0);
    // The list still counts three rows although the curve holds two points.
    EXPECT_EQ(Rows(), 3);
    g->ShowFrameParts(8);
    EXPECT_EQ(Rows(), 2);
}

// An axis change reloads the rows from the graph it names only when it asks for a redraw.
TEST_F(PointBarTest, AnAxisChangeReloadsOnlyWithItsRedrawFlag)
{
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    g->AddPoint(a, 1, 1);
    std::unique_ptr<CGraphWnd> other = MakeGraph();
    // The shown curve is looked up by its index in the graph the record names, so both graphs need
    // a curve at the same index. One point against four then tells which graph the rows came from.
    ASSERT_EQ(other->AddGraph(kBlue, QStringLiteral("b")), a);
    for (int x = 0; x < 4; ++x)
        other->AddPoint(a, x, x);
    GraphNotifyRecord record;
    record.nAxis = 1;
    record.pGraph = other.get();
    record.bRedraw = 0;
    bar->OnGraphNotify(graph_notify::kAxisSet, record);
    EXPECT_EQ(Rows(), 1);
    record.bRedraw = 1;
    bar->OnGraphNotify(graph_notify::kAxisSet, record);
    EXPECT_EQ(Rows(), 4);
}

TEST_F(PointBarTest, ALongCurveAsksTextsOnlyForTheRowsShown)
{
    const int a = g->AddGraph(kRed, QStringLiteral("a"));
    for (int i = 0; i < 10000; ++i)
        g->AddPoint(a, i, i % 100, 0);
    EXPECT_EQ(Rows(), 10000);
    // Earlier painting may already have asked for texts, so only the difference across one repaint
    // counts.
    const int before = bar->PointModel()->TextRequests();
    // repaint() paints before it returns, so the counter is up to date on the next line; update()
    // would only schedule it.
    bar->PointList()->viewport()->repaint();
    const int asked = bar->PointModel()->TextRequests() - before;
    EXPECT_GT(asked, 0);
    // 400 texts are 200 rows of two columns, far more than the list can show and far below the
    // 20000 of the whole curve.
    EXPECT_LT(asked, 400);
}

TEST_F(PointBarTest, TheSwatchListDrawsEachCurvesColourAndTitle)
{
    g->AddGraph(kRed, QStringLiteral("Channel 1"));
    g->AddGraph(kBlue, QStringLiteral("Channel 2"));
    CGraphComboBox *list = bar->CurveList();
    list->resize(140, 60);
    QCoreApplication::processEvents();
    const QImage image = list->viewport()->grab().toImage();
    // The swatch of row 1 (rows are 20 high) is blue from (2, 2) to (22, 18) of its row.
    EXPECT_EQ(list->visualItemRect(list->item(1)).height(), 20);
    const int top = list->visualItemRect(list->item(1)).top();
    // x = 12 and 10 pixels down is the middle of the swatch; x = 30 below is past its right edge
    // at 22, where the title is drawn.
    EXPECT_EQ(image.pixelColor(12, top + 10), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(30, top + 10) == QColor(0, 0, 255), false);
    // Row 0's swatch covers about 20 by 16, or 320 pixels. The limit of 200 leaves room for a
    // border and still rules out stray red pixels.
    EXPECT_GT(CountColour(image, QColor(255, 0, 0)), 200);
}

} // namespace
