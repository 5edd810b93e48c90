/*
 * Checks the plain rules behind the table controls first, then drives the controls with simulated
 * clicks, keys, focus changes and wheel events. In the LIN list the text in column 1 picks the
 * editor for column 2, and the editor's records come back through OnListNotify, which writes the
 * cell. The two LIN editors are single shared instances, so tests delete them first where a
 * leftover one could mislead a visibility check. The channel list builds its drop-down from card
 * names and a mask in the application object, which must therefore be set before the click. The
 * final tests read the list box's colours from a grabbed image.
 */
#include "TestMain.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/controls/ListRules.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/CoolListCtrl.h"
#include "framework/ui/controls/DontResize.h"
#include "framework/ui/controls/LinComboListCtrl.h"
#include "framework/ui/controls/LinInPlaceEditors.h"
#include "framework/ui/controls/SimpleLists.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

using namespace framework;

TEST(ListRules, ColumnByWidthsWithBoundaryToTheLeft)
{
    // The right edges are 50, 110 and 180, and an offset equal to an edge belongs to the column on
    // its left: 50 is column 0, 51 is column 1, 180 is column 2 and 181 is outside. Negative
    // offsets are outside as well.
    const QList<int> widths = {50, 60, 70};
    struct Case {
        int x;
        int want;
    } cases[] = {{-1, -1}, {0, 0}, {50, 0}, {51, 1}, {110, 1}, {111, 2}, {180, 2}, {181, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(ColumnAtOffset(widths, c.x), c.want) << c.x;
}

TEST(ListRules, DropDownRectAndValidCharacters)
{
    const QRect cell(10, 40, 80, 20);
    // The reach below the cell is counted in cell heights: 3 entries give 13, 9 give 19, but 10
    // give just 11. The cell's bottom is 59 here, so 3 entries end at 59 + 13 * 20 = 319.
    EXPECT_EQ(LinDropDownRect(cell, 3).bottom(), cell.bottom() + 13 * 20);
    EXPECT_EQ(LinDropDownRect(cell, 9).bottom(), cell.bottom() + 19 * 20);
    EXPECT_EQ(LinDropDownRect(cell, 10).bottom(), cell.bottom() + 11 * 20);
    // The two number types differ in the minus sign alone, and "BCD" takes digits without a
    // decimal point.
    EXPECT_EQ(LinValidChars("UNM"), "0123456789.");
    EXPECT_EQ(LinValidChars("SNM"), "-0123456789.");
    EXPECT_EQ(LinValidChars("BCD"), "0123456789");
    EXPECT_EQ(LinValidChars("ASC"), "");
}

TEST(ListRules, LaunchRowServicesTable)
{
    using F = DiagFamily;
    // One row can stand for no service, one, or two: row 3 of the GMLAN list gives service 0x04 of
    // both families. The OBD services fill rows 0 to 8, so row 9 is the first of the other family;
    // the 18 GMLAN services end at row 26 and the 25 ISO ones at row 33.
    struct Case {
        uint8_t mode;
        const char *protocol;
        int row;
        QList<DiagServiceRef> want;
    } cases[] = {
        {0, "CAN - STD", 0, {{F::Obd, 0x01}}},
        {0, "CAN - STD", 3, {{F::Obd, 0x04}, {F::Gmlan, 0x04}}},
        {0, "CAN - STD", 4, {{F::Obd, 0x06}}},
        {0, "CAN - STD", 9, {{F::Gmlan, 0x10}}},
        {0, "CAN - STD", 26, {{F::Gmlan, 0xAE}}},
        {0, "CAN - STD", 27, {}},
        {1, "CAN - EXT", 9, {{F::Iso, 0x10}}},
        {1, "CAN - STD", 33, {{F::Iso, 0x87}}},
        {1, "CAN - STD", 34, {}},
        {1, "J1850 - 3H (VPWM)", 4, {{F::J1850Obd, 0x05}}},
        {1, "J1850 - 3H (PWM)", 9, {{F::Obd, 0x0A}}},
        {1, "J1850 - 3H (PWM)", 10, {}},
        // GMLAN mode on a J1850 protocol has the J1850 rows; on another protocol, or in another mode, no rows.
        {0, "J1850 - 3H (VPWM)", 4, {{F::J1850Obd, 0x05}}},
        {0, "J1850 - 3H (PWM)", 3, {{F::Obd, 0x04}}},
        {0, "CAN - EXT", 0, {}},
        {0, "J1850 - 1H (VPWM)", 0, {}},
        {1, "J1850 - 1H (VPWM)", 0, {}},
        {2, "CAN - STD", 0, {}},
        {0, "CAN - STD", -1, {}},
        {1, "J1850 - 3H (PWM)", -1, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LaunchRowServices(c.mode, c.protocol, c.row), c.want) << int(c.mode) << c.protocol << c.row;

    // Every row of the two CAN lists, in the order the list shows them.
    const auto column = [](uint8_t mode, int rows) {
        // Joins the services of the rows in order. Rows past the end add nothing, so asking for 40
        // would also expose a surplus row after the 27 or 34 expected ones.
        QList<DiagServiceRef> all;
        for (int row = 0; row < rows; ++row)
            all += LaunchRowServices(mode, QStringLiteral("CAN - STD"), row);
        return all;
    };
    QList<DiagServiceRef> obd;
    // On these CAN lists 0x05 is left out, which is why row 4 above is service 0x06.
    for (uint8_t sid : {0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x08, 0x09, 0x0A})
        obd.append({F::Obd, sid});
    QList<DiagServiceRef> iso = obd;
    for (uint8_t sid : {0x10, 0x11, 0x14, 0x19, 0x22, 0x23, 0x24, 0x27, 0x28, 0x2A, 0x2C, 0x2E, 0x2F,
                        0x31, 0x34, 0x35, 0x36, 0x37, 0x3D, 0x3E, 0x83, 0x84, 0x85, 0x86, 0x87})
        iso.append({F::Iso, sid});
    EXPECT_EQ(column(1, 40), iso);
    QList<DiagServiceRef> gmlan = obd;
    // Index 4 lies right behind OBD 0x04, because row 3 yields the OBD service and then the GMLAN
    // one. This must come before the other GMLAN services are appended.
    gmlan.insert(4, {F::Gmlan, 0x04});
    for (uint8_t sid : {0x10, 0x12, 0x1A, 0x20, 0x22, 0x23, 0x27, 0x28, 0x2C,
                        0x2D, 0x34, 0x36, 0x3B, 0xA2, 0xA5, 0xA9, 0xAA, 0xAE})
        gmlan.append({F::Gmlan, sid});
    EXPECT_EQ(column(0, 40), gmlan);
}

TEST(ListRules, AddressingClicks)
{
    // The arguments are the clicked column and the present texts of columns 3 and 4. A click on 3
    // or 4 moves the "X" there; value is 1 for column 3 and 0 for column 4.
    AddressingClick c = LaunchAddressingClick(4, "X", "");
    EXPECT_EQ(c.value, 0);
    EXPECT_EQ(c.column3, "");
    EXPECT_EQ(c.column4, "X");
    c = LaunchAddressingClick(3, "", "X");
    EXPECT_EQ(c.value, 1);
    EXPECT_EQ(c.column3, "X");
    EXPECT_EQ(c.column4, "");
    // On columns 1 and 2 the value tells where the "X" already stands: 1 for column 3, 0 for
    // column 4.
    EXPECT_EQ(LaunchAddressingClick(1, "X", "").value, 1);
    EXPECT_EQ(LaunchAddressingClick(2, "", "X").value, 0);
    // -1 stands for a click that chooses no addressing, whatever the two texts are.
    EXPECT_EQ(LaunchAddressingClick(5, "", "X").value, -1);
}

namespace {
// Window in the role of the list's parent: it supplies the entries for a drop-down and notes the
// row of each edit it is told about. Rows 0 to 2 have one type each, "SNM", "ASC" and "ENM", so
// the row a test clicks decides which editor it gets.
class LinFrameDialog : public QWidget, public ILinListParent {
public:
    CLinComboListCtrl *list = new CLinComboListCtrl(this);
    QList<int> edited;
    LinFrameDialog()
    {
        list->setColumnCount(3);
        list->setRowCount(3);
        const char *types[] = {"SNM", "ASC", "ENM"};
        for (int r = 0; r < 3; ++r) {
            list->SetCellText(r, 0, QString("sig%1").arg(r));
            list->SetCellText(r, 1, types[r]);
            // The "ENM" row starts with one of the entries handed out below, so its drop-down has
            // something to preselect.
            list->SetCellText(r, 2, r == 2 ? "On" : "1");
        }
        list->SetEditLabels(true);
        list->resize(360, 200);
        resize(380, 220);
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }
    void OnLinListGetItems(int, QStringList *items) override { *items = {"Off", "On", "Error"}; }
    void OnLinListCellEdited(int row) override { edited << row; }
    // visualRect answers in viewport coordinates, so these points are for clicks sent to
    // viewport(), not to the list itself.
    QPoint CellCentre(int r, int c) const { return list->visualRect(list->model()->index(r, c)).center(); }
};
} // namespace

TEST(LinComboListCtrl, SnmRowOpensAnEditThatBeepsAtLetters)
{
    LinFrameDialog dlg;
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, dlg.CellCentre(0, 2));
    CLinInPlaceEdit *edit = CLinInPlaceEdit::GetInstance();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->m_strValidChars, "-0123456789.");
    // The letter is refused and the rest is kept, so "-x1.5" ends as "-1.5". The "1" that stood in
    // the cell is replaced, not added to.
    QTest::keyClicks(edit, "-x1.5");
    EXPECT_EQ(dlg.list->CellText(0, 2), "-1.5");
    EXPECT_FALSE(dlg.edited.isEmpty());
}

TEST(LinComboListCtrl, UnmTypingWritesTheFloatText)
{
    LinFrameDialog dlg;
    dlg.list->SetCellText(1, 1, "UNM");
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, dlg.CellCentre(1, 2));
    CLinInPlaceEdit *edit = CLinInPlaceEdit::GetInstance();
    // Empties the field first, so the result comes from the typed digit alone.
    edit->clear();
    QTest::keyClicks(edit, "5");
    // In a "UNM" row the text is turned into a number and written with six decimals, even while
    // the user is still typing.
    EXPECT_EQ(dlg.list->CellText(1, 2), "5.000000");
}

TEST(LinComboListCtrl, ColumnOneCtrlClickAndBelowLastRowOpenNothing)
{
    LinFrameDialog dlg;
    // An editor left open by an earlier test would still be visible. After the deletion,
    // GetInstance below makes a fresh one, which is hidden unless a click has opened it.
    CLinInPlaceEdit::DeleteInstance();
    CLinInPlaceCombo::DeleteInstance();
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, dlg.CellCentre(0, 1));
    dlg.list->clearSelection();
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, Qt::ControlModifier, dlg.CellCentre(1, 2));
    EXPECT_FALSE(CLinInPlaceEdit::GetInstance()->isVisible());
    // Selects a row beforehand, so that a click which cleared or moved the selection would be
    // noticed.
    dlg.list->selectRow(1);
    const QPoint below(dlg.CellCentre(2, 2).x(), dlg.list->viewport()->height() - 2);
    // Confirms that the point really is below the last row; otherwise the click would hit row 2.
    ASSERT_EQ(dlg.list->rowAt(below.y()), -1);
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(dlg.list->currentRow(), 1); // not even the selection changed
    EXPECT_FALSE(dlg.list->selectionModel()->selectedRows().isEmpty());
}

TEST(LinComboListCtrl, EnmRowGetsTheParentsDropDownAndReadOnlyColumnRefusesEdits)
{
    LinFrameDialog dlg;
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, dlg.CellCentre(2, 2));
    CLinInPlaceCombo *combo = CLinInPlaceCombo::GetInstance();
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "On");
    const QRect cell = dlg.list->visualRect(dlg.list->model()->index(2, 2));
    // The parent supplies three entries, so the requested rectangle reaches 10 + 3 = 13 cell
    // heights below the cell.
    EXPECT_EQ(combo->m_rcRequested.bottom(), cell.bottom() + 13 * cell.height());
    // Changing the index writes the cell and informs the parent at once; neither closing the list
    // nor a focus change is needed.
    combo->setCurrentIndex(2);
    EXPECT_EQ(dlg.list->CellText(2, 2), "Error");
    EXPECT_EQ(dlg.edited.last(), 2);

    NmLvDispInfo begin;
    begin.code = LVN_BEGINLABELEDIT;
    begin.iSubItem = 2;
    // The answer to a begin-edit record is a veto: 0 lets the edit start, 1 refuses it.
    EXPECT_EQ(dlg.list->OnListNotify(0, begin), 0);
    dlg.list->SetColumnReadOnly(2, true);
    // Marking the column twice must count once, because the single call with false further down
    // has to make it editable again.
    dlg.list->SetColumnReadOnly(2, true);
    EXPECT_EQ(dlg.list->OnListNotify(0, begin), 1);
    combo->hide();
    CLinInPlaceEdit::DeleteInstance();
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, dlg.CellCentre(0, 2));
    EXPECT_FALSE(CLinInPlaceEdit::GetInstance()->isVisible());
    dlg.list->SetColumnReadOnly(2, false);
    EXPECT_FALSE(dlg.list->IsColumnReadOnly(2));

    // The drop-down of another row opens on that row's cell, the list reaching 13 rows below it.
    dlg.list->SetCellText(1, 1, "ENM");
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, dlg.CellCentre(1, 2));
    // Hiding the drop-down has not destroyed it: the same shared object is moved to the next cell,
    // so the pointer from the first click is still good.
    ASSERT_TRUE(combo->isVisible());
    const QRect cell1 = dlg.list->visualRect(dlg.list->model()->index(1, 2));
    // The rectangle begins at the cell's own top, so its height is the cell plus the 13 rows below
    // it, 14 cell heights.
    EXPECT_EQ(combo->m_rcRequested, QRect(cell1.left(), cell1.top(), cell1.width(), 14 * cell1.height()));
    combo->hide();
}

TEST(LinComboListCtrl, ShiftClicksNarrowColumnsAndOtherRowsRecordsEditNothing)
{
    LinFrameDialog dlg;
    CLinInPlaceEdit::DeleteInstance();
    CLinInPlaceCombo::DeleteInstance();
    dlg.list->selectRow(1);
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, Qt::ShiftModifier, dlg.CellCentre(1, 2));
    EXPECT_FALSE(CLinInPlaceEdit::GetInstance()->isVisible());

    // An end-of-edit record writes the cell only in an "ENM" row.
    NmLvDispInfo end;
    end.code = LVN_ENDLABELEDIT;
    end.iItem = 0;
    end.iSubItem = 2;
    end.hasText = true;
    end.text = QStringLiteral("Off");
    EXPECT_EQ(dlg.list->OnListNotify(0, end), 0);
    EXPECT_EQ(dlg.list->CellText(0, 2), "1");

    // The drop-down selects the entry that begins with the cell's text.
    dlg.list->SetCellText(2, 2, "Er");
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, dlg.CellCentre(2, 2));
    CLinInPlaceCombo *combo = CLinInPlaceCombo::GetInstance();
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->currentText(), "Error");
    combo->hide();
    // Removes the drop-down just used, so that the check on the narrow column sees one only if the
    // new click opened it.
    CLinInPlaceCombo::DeleteInstance();

    // A column narrower than 10 pixels opens no drop-down.
    dlg.list->horizontalHeader()->setMinimumSectionSize(0);
    // 9 is the largest width under the limit. It holds because the header's least section size was
    // lowered first.
    dlg.list->setColumnWidth(2, 9);
    ASSERT_EQ(dlg.list->columnWidth(2), 9);
    dlg.list->selectRow(0);
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, dlg.CellCentre(2, 2));
    EXPECT_FALSE(CLinInPlaceCombo::GetInstance()->isVisible());
}

TEST(LinComboListCtrl, AClickInColumnZeroSelectsItsRowAndOneRightOfTheColumnsDoesNothing)
{
    LinFrameDialog dlg;
    for (int c = 0; c < 3; ++c)
        dlg.list->setColumnWidth(c, 60);
    // Makes row 0 current, so a move to row 1 has to come from the click.
    dlg.list->selectRow(0);
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, dlg.CellCentre(1, 0));
    EXPECT_EQ(dlg.list->currentRow(), 1);
    EXPECT_FALSE(CLinInPlaceEdit::GetInstance()->isVisible());
    EXPECT_FALSE(CLinInPlaceCombo::GetInstance()->isVisible());

    // Three columns of 60 end at 180, so x = 200 is beside them; y is that of row 2, so a list
    // that looked at the height alone would select that row.
    const QPoint right(3 * 60 + 20, dlg.CellCentre(2, 0).y());
    ASSERT_LT(right.x(), dlg.list->viewport()->width());
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, right);
    EXPECT_EQ(dlg.list->currentRow(), 1);
}

namespace {
// The centre of the part of a cell that the list shows.
QPoint VisibleCentre(const CLinComboListCtrl &list, int row, int column)
{
    // Clipped to the viewport because the centre of a very wide cell can lie outside it: a column
    // from 120 to 720 has its centre near 420, beyond a list 360 wide, and the click would miss.
    return (list.visualRect(list.model()->index(row, column)) & list.viewport()->rect()).center();
}
} // namespace

// Column 2 wider than the list: the drop-down and the edit field open over the part of the cell the list shows,
// their right edge at the list's.
TEST(LinComboListCtrl, ACellWiderThanTheListIsEditedWithinTheList)
{
    LinFrameDialog dlg;
    CLinInPlaceEdit::DeleteInstance();
    CLinInPlaceCombo::DeleteInstance();
    dlg.list->setColumnWidth(0, 60);
    dlg.list->setColumnWidth(1, 60);
    dlg.list->setColumnWidth(2, 600);
    const QRect client = dlg.list->viewport()->rect();
    ASSERT_GT(dlg.list->columnWidth(2), client.width());

    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, VisibleCentre(*dlg.list, 2, 2));
    CLinInPlaceCombo *combo = CLinInPlaceCombo::GetInstance();
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->m_nRow, 2);
    EXPECT_EQ(combo->m_nColumn, 2);
    const QRect cell = dlg.list->visualRect(dlg.list->model()->index(2, 2));
    // The requested rectangle is the cell cut to the list: its left edge is not below 0 and its
    // right edge is the viewport's, while the top stays the cell's.
    EXPECT_EQ(combo->m_rcRequested.left(), std::max(cell.left(), 0));
    EXPECT_EQ(combo->m_rcRequested.right(), client.right());
    EXPECT_EQ(combo->m_rcRequested.top(), cell.top());
    EXPECT_EQ(combo->geometry().right(), client.right()); // its arrow is inside the list
    EXPECT_GE(combo->geometry().left(), 0);
    combo->setCurrentIndex(0);
    EXPECT_EQ(dlg.list->CellText(2, 2), "Off");
    combo->hide();

    dlg.list->selectRow(1);
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, VisibleCentre(*dlg.list, 0, 2));
    CLinInPlaceEdit *edit = CLinInPlaceEdit::GetInstance();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->m_nRow, 0);
    EXPECT_EQ(edit->m_nColumn, 2);
    // The edit field is cut to the list in the same way as the drop-down.
    EXPECT_EQ(edit->geometry().right(), client.right());
    EXPECT_GE(edit->geometry().left(), 0);
    edit->hide();

    // A list lower than a row cannot show the row whole: no drop-down.
    CLinInPlaceCombo::DeleteInstance();
    dlg.list->selectRow(0);
    // 20 pixels more than the viewport is high, so no scroll position can show the whole row.
    dlg.list->setRowHeight(2, client.height() + 20);
    dlg.list->verticalScrollBar()->setValue(dlg.list->verticalScrollBar()->maximum());
    // An empty overlap gives the point (0, 0), so this makes sure that part of the row is in view
    // before it is clicked.
    ASSERT_FALSE(VisibleCentre(*dlg.list, 2, 2).isNull());
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, VisibleCentre(*dlg.list, 2, 2));
    EXPECT_FALSE(CLinInPlaceCombo::GetInstance()->isVisible());

    // The first row, its top at the list's top, is shown whole: its drop-down opens, as control 0.
    dlg.list->setRowHeight(2, dlg.list->rowHeight(1));
    dlg.list->SetCellText(0, 1, "ENM");
    dlg.list->verticalScrollBar()->setValue(0);
    dlg.list->selectRow(1);
    // The top edge at exactly 0 is the limit case that still counts as wholly visible.
    ASSERT_EQ(dlg.list->visualRect(dlg.list->model()->index(0, 2)).top(), 0);
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, VisibleCentre(*dlg.list, 0, 2));
    ASSERT_TRUE(CLinInPlaceCombo::GetInstance()->isVisible());
    EXPECT_EQ(CLinInPlaceCombo::GetInstance()->m_nRow, 0);
    EXPECT_EQ(framework::ControlId(CLinInPlaceCombo::GetInstance()), 0);
    CLinInPlaceCombo::GetInstance()->hide();
}

// A list scrolled sideways: the click edits the column under the pointer, not the one that would stand there
// unscrolled.
TEST(LinComboListCtrl, AClickInAHorizontallyScrolledListEditsTheColumnUnderIt)
{
    LinFrameDialog dlg;
    CLinInPlaceEdit::DeleteInstance();
    CLinInPlaceCombo::DeleteInstance();
    // The widths add up to 550 in a list 360 wide, so there is something to scroll, and column 2
    // with its 150 pixels can still be shown whole.
    dlg.list->setColumnWidth(0, 200);
    dlg.list->setColumnWidth(1, 200);
    dlg.list->setColumnWidth(2, 150);
    dlg.list->doItemsLayout(); // the scroll bar takes the new widths now, not at the next layout
    dlg.list->horizontalScrollBar()->setValue(dlg.list->horizontalScrollBar()->maximum());
    ASSERT_GT(dlg.list->horizontalHeader()->offset(), 0);
    const QRect shown = dlg.list->visualRect(dlg.list->model()->index(0, 2)) & dlg.list->viewport()->rect();
    ASSERT_GT(shown.width(), 100); // column 2 in view
    // Without the scroll offset an x below 400 falls into column 1, which opens nothing. The click
    // on column 2 therefore works only if the offset is counted.
    ASSERT_LT(shown.center().x(), 400); // where column 1 would stand unscrolled

    // Column 1, shown at the left: nothing opens.
    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, VisibleCentre(*dlg.list, 0, 1));
    // The click does select its row; it is the column that keeps an editor from opening.
    EXPECT_EQ(dlg.list->currentRow(), 0);
    EXPECT_FALSE(CLinInPlaceEdit::GetInstance()->isVisible());

    QTest::mouseClick(dlg.list->viewport(), Qt::LeftButton, {}, VisibleCentre(*dlg.list, 0, 2));
    CLinInPlaceEdit *edit = CLinInPlaceEdit::GetInstance();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->m_nRow, 0);
    EXPECT_EQ(edit->m_nColumn, 2);
    // Column 2 is wholly in view here, so the field covers the cell exactly and nothing is cut
    // off.
    EXPECT_EQ(edit->geometry(), dlg.list->visualRect(dlg.list->model()->index(0, 2)));
    EXPECT_EQ(edit->text(), "1"); // the cell's text
    EXPECT_EQ(framework::ControlId(edit), 0);
    QTest::keyClicks(edit, "7");
    // Checks for the digit alone, so the result does not depend on whether it replaced the old
    // text or joined it.
    EXPECT_TRUE(dlg.list->CellText(0, 2).contains('7'));
    EXPECT_EQ(dlg.list->CellText(0, 1), "SNM");

    // Scrolling gives the list the focus first when the edit has it (which ends the edit); with no widget
    // focused it takes none.
    ASSERT_TRUE(edit->hasFocus());
    // triggerAction reports an action as a user's step on the bar does; setValue would move the
    // bar without that signal.
    dlg.list->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_TRUE(dlg.list->hasFocus());
    dlg.list->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    // Steps the other way, because the step before moved the bar off its end and left room on this
    // side.
    dlg.list->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_FALSE(dlg.list->hasFocus());
}

TEST(LinComboListCtrl, TheEditorsRecordsWriteTheCellByTheRowsType)
{
    // Two kinds of record reach the cell. The end of a label edit counts in an "ENM" row and only
    // with text; a text change is written as typed for "SNM" and "ASC" but as a number with six
    // decimals for "UNM", where text that is no number becomes 0.000000.
    struct Case {
        const char *what;
        unsigned code;
        const char *type;
        bool hasText;
        const char *text;
        const char *cell; // afterwards
    } cases[] = {
        {"drop-down choice in an ENM row", LVN_ENDLABELEDIT, "ENM", true, "Error", "Error"},
        {"cancelled drop-down", LVN_ENDLABELEDIT, "ENM", false, "", "old"},
        {"drop-down record in another row", LVN_ENDLABELEDIT, "UNM", true, "Error", "old"},
        {"typed in an SNM row", LINLIST_TEXT_CHANGED, "SNM", true, "-1.5", "-1.5"},
        {"typed in an ASC row", LINLIST_TEXT_CHANGED, "ASC", true, "a b", "a b"},
        {"typed in a UNM row", LINLIST_TEXT_CHANGED, "UNM", true, "2.5", "2.500000"},
        {"no number in a UNM row", LINLIST_TEXT_CHANGED, "UNM", true, "x", "0.000000"},
        {"any other notification", 0x1234, "ENM", true, "Error", "old"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh list without a parent for each case: the cell must be written even when there is
        // nobody to tell about the edit.
        CLinComboListCtrl list;
        list.setColumnCount(3);
        list.setRowCount(1);
        list.SetCellText(0, 1, c.type);
        list.SetCellText(0, 2, "old");
        NmLvDispInfo info;
        info.code = c.code;
        info.iItem = 0;
        info.iSubItem = 2;
        info.hasText = c.hasText;
        info.text = QString::fromLatin1(c.text);
        // The answer is 0 whether or not the record was used, so the cell's text is the only sign
        // of what happened.
        EXPECT_EQ(list.OnListNotify(0, info), 0);
        EXPECT_EQ(list.CellText(0, 2), c.cell);
    }
}

TEST(LinComboListCtrl, ItsDestructionDeletesBothEditors)
{
    // A QPointer turns null when its object is deleted, so it can be asked after the list is gone.
    QPointer<CLinInPlaceEdit> edit = CLinInPlaceEdit::GetInstance();
    QPointer<CLinInPlaceCombo> combo = CLinInPlaceCombo::GetInstance();
    {
        // The list never opened either editor, yet its destructor deletes both. Code that keeps a
        // raw pointer to one must not use it after a list of this class has died.
        CLinComboListCtrl list;
    }
    EXPECT_TRUE(edit.isNull());
    EXPECT_TRUE(combo.isNull());
    EXPECT_NE(CLinInPlaceCombo::GetInstance(), nullptr); // made afresh on the next request
    // Frees the instance made by the check above, so none is left over for later tests.
    CLinInPlaceCombo::DeleteInstance();
}

TEST(CoolListCtrl, ChannelColumnOffersTheChannelsOfTheProtocol)
{
    CTavorlinApp &app = TheApp();
    app.m_astrCardTypeName[0] = "VX-CAN-SJA1000";
    app.m_astrCardTypeName[1] = "VX-LIN-08";
    app.m_astrCardTypeName[2] = "VX-CAN-82527";
    // 0x7 sets bits 0 to 2, one for each of the three card names given above.
    app.m_dwChannelMask = 0x7;
    QWidget dlg;
    auto *list = new CCoolListCtrl(&dlg);
    list->setColumnCount(3);
    list->setRowCount(1);
    list->SetCellText(0, 1, "CAN - STD");
    list->SetCellText(0, 2, g_astrChannelNames[2]);
    list->resize(360, 120);
    dlg.resize(380, 140);
    dlg.show();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 2)).center());
    CCoolCombo *combo = list->Combo();
    ASSERT_TRUE(combo);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    // A CAN protocol is offered channel 0 but not channel 1, whose card name is a LIN one; the
    // list is filtered by card, not just by the mask.
    EXPECT_TRUE(offered.contains(g_astrChannelNames[0])) << offered.join(",").toStdString();
    EXPECT_FALSE(offered.contains(g_astrChannelNames[1]));
    EXPECT_EQ(combo->currentText(), g_astrChannelNames[2]);
    combo->hidePopup();
    // Choosing an entry fills the cell and hides the drop-down, though the object stays until the
    // next click frees it.
    combo->setCurrentIndex(0);
    EXPECT_EQ(list->CellText(0, 2), offered[0]);
    EXPECT_FALSE(combo->isVisible());
    // A click on another column frees the combo and opens none.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    EXPECT_EQ(list->Combo(), nullptr);
}

// The user's road: a click on an empty mapped-channel cell leaves the list open with nothing preselected (the
// click's own release picks nothing), a click on an entry of the list fills the cell; F2 and Alt+Down open the
// list of the current row; picking the preselected entry again closes the drop-down with it in the cell.
class CoolListUse : public ::testing::Test {
protected:
    // Runs before each test with two rows of the same protocol and empty channel cells. The card
    // names and the mask are application-wide, so they are set again each time and do not depend
    // on what ran before.
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        app.m_astrCardTypeName[0] = "VX-CAN-SJA1000";
        app.m_astrCardTypeName[1] = "VX-LIN-08";
        app.m_astrCardTypeName[2] = "VX-CAN-82527";
        app.m_dwChannelMask = 0x7;
        // The window owns the list, so the list goes with the fixture and no test deletes it.
        list = new CCoolListCtrl(&dlg);
        list->setColumnCount(3);
        list->setRowCount(2);
        for (int r = 0; r < 2; ++r)
            list->SetCellText(r, 1, "CAN - STD");
        list->resize(360, 120);
        dlg.resize(380, 140);
        dlg.show();
    }
    QPoint Cell(int row, int column) const { return list->visualRect(list->model()->index(row, column)).center(); }
    // Clicks entry k of the open drop-down's list.
    void PickEntry(int k)
    {
        CCoolCombo *combo = list->Combo();
        // A failed ASSERT leaves this helper only; the calling test goes on and reports its own
        // checks too.
        ASSERT_TRUE(combo);
        QAbstractItemView *view = combo->view();
        ASSERT_TRUE(view->isVisible());
        // The point is in the coordinates of the popup's viewport, so the click must go there and
        // not to the combo.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(k, 0)).center());
    }
    QWidget dlg;
    CCoolListCtrl *list = nullptr;
};

TEST_F(CoolListUse, AClickOpensTheListAndTheClickedEntryFillsTheCell)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(0, 2));
    CCoolCombo *combo = list->Combo();
    ASSERT_TRUE(combo);
    EXPECT_TRUE(combo->view()->isVisible()) << "the list closed on the click's own release";
    // Its own list taking the focus (as it does on a display) leaves the drop-down open and the cell as it is.
    QFocusEvent toList(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(combo, &toList);
    EXPECT_TRUE(combo->isVisible()) << "the drop-down closed when its own list took the focus";
    // The cell is empty, so nothing is preselected; -1 also shows that the opening click did not
    // pick the entry under it.
    EXPECT_EQ(combo->currentIndex(), -1) << combo->currentText().toStdString();
    EXPECT_EQ(list->CellText(0, 2), QString());
    // Channels 0 and 2 are offered and the LIN one is left out, so entry 1 below is channel 2. An
    // entry's index is not its channel number.
    ASSERT_EQ(combo->count(), 2);
    PickEntry(1);
    EXPECT_EQ(list->CellText(0, 2), g_astrChannelNames[2]);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(list->CellText(1, 2), QString());
}

// A plain click on one of several selected rows leaves that row alone selected, as in any list.
TEST_F(CoolListUse, APlainClickOnOneOfTheSelectedRowsSelectsItAlone)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, Cell(1, 0));
    const auto rows = [&] {
        QList<int> r;
        for (const QModelIndex &i : list->selectionModel()->selectedRows())
            r << i.row();
        // The selection model promises no row order, so the rows are sorted before they are
        // compared.
        std::sort(r.begin(), r.end());
        return r;
    };
    ASSERT_EQ(rows(), QList<int>({0, 1}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(1, 1));
    EXPECT_EQ(rows(), QList<int>({1}));
    // Column 1 gives no drop-down, so the click did nothing but select.
    EXPECT_EQ(list->Combo(), nullptr);
}

TEST_F(CoolListUse, PickingThePreselectedEntryKeepsItAndCloses)
{
    list->SetCellText(0, 2, g_astrChannelNames[2]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(0, 2));
    CCoolCombo *combo = list->Combo();
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentIndex(), 1);
    // The index is already 1, so this pick changes nothing in the combo. A close that waited for a
    // change of index would leave it open.
    PickEntry(1);
    EXPECT_EQ(list->CellText(0, 2), g_astrChannelNames[2]);
    EXPECT_FALSE(combo->isVisible());
}

// The cell's text preselects the first name that starts with it: "Body" is not "Body2".
TEST_F(CoolListUse, TheCellTextPreselectsTheFirstNameItBegins)
{
    // Copies of the two names, put back at the end because the array is shared by the whole
    // program and other tests compare with it.
    const QString first = g_astrChannelNames[0], third = g_astrChannelNames[2];
    g_astrChannelNames[0] = QStringLiteral("Body");
    g_astrChannelNames[2] = QStringLiteral("Body2");
    list->SetCellText(0, 2, QStringLiteral("Body"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(0, 2));
    CCoolCombo *combo = list->Combo();
    ASSERT_TRUE(combo);
    // "Body2" begins with the cell's text as well, but it is the second entry, and the first match
    // wins.
    EXPECT_EQ(combo->currentIndex(), 0);
    combo->hidePopup();
    g_astrChannelNames[0] = first;
    g_astrChannelNames[2] = third;
}

// Leaving the drop-down without a pick closes it and leaves the cell as it was; no cell takes free text.
TEST_F(CoolListUse, LeavingTheDropDownClosesItAndNoCellTakesTyping)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(0, 2));
    CCoolCombo *combo = list->Combo();
    ASSERT_TRUE(combo);
    // Closes the popup first, so the focus loss sent next comes while no list is open; with it
    // open, as another test shows, the drop-down may stay.
    combo->hidePopup();
    // The focus goes to another control (sent as the window system would: the test window is not active).
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(combo, &out);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(list->CellText(0, 2), QString());
    // No cell opens a text editor of the table's own: not on a double click, not on typing (the window is made
    // the active one, as the user's is, so that the keys reach the list as typed).
    QApplication::setActiveWindow(&dlg);
    list->setFocus();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, Cell(1, 1));
    // The table's standard text editor would be a line edit inside the viewport, so finding none
    // means that no cell went into editing.
    EXPECT_EQ(list->viewport()->findChild<QLineEdit *>(), nullptr);
    list->setCurrentCell(1, 1);
    QTest::keyClicks(list, "xyz");
    EXPECT_EQ(list->viewport()->findChild<QLineEdit *>(), nullptr);
    EXPECT_EQ(list->CellText(1, 1), QStringLiteral("CAN - STD"));
}

// The drop-down's text becomes the cell's when the focus leaves it: a name the list no longer offers is not
// kept behind a drop-down that showed none.
TEST_F(CoolListUse, AFocusLossWritesTheDropDownsText)
{
    list->SetCellText(0, 2, "Gone");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(0, 2));
    CCoolCombo *combo = list->Combo();
    ASSERT_TRUE(combo);
    // None of the offered names begins with "Gone", so the combo shows no text, and that empty
    // text is what the focus loss writes.
    EXPECT_EQ(combo->currentIndex(), -1);
    combo->hidePopup();
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(combo, &out);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(list->CellText(0, 2), QString());
}

TEST_F(CoolListUse, F2AndAltDownOpenTheListOfTheCurrentRow)
{
    // Plain Down is the counter-case: it must stay ordinary navigation and open nothing.
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } keys[] = {{Qt::Key_F2, Qt::NoModifier, true},
                {Qt::Key_Down, Qt::AltModifier, true},
                {Qt::Key_Down, Qt::NoModifier, false}};
    for (const Key &k : keys) {
        SCOPED_TRACE(int(k.key));
        // Frees the drop-down of the previous round, so a non-null answer below comes from this
        // round's key.
        delete list->Combo();
        // The current cell is in column 0 on purpose: the keys go by the current row and open the
        // drop-down of column 2 all the same.
        list->setCurrentCell(1, 0);
        list->setFocus();
        QTest::keyClick(list, k.key, k.modifiers);
        CCoolCombo *combo = list->Combo();
        ASSERT_EQ(combo != nullptr, k.opens);
        if (!combo)
            continue;
        EXPECT_TRUE(combo->view()->isVisible());
        EXPECT_EQ(list->m_nItem, 1);
        PickEntry(0);
        EXPECT_EQ(list->CellText(1, 2), g_astrChannelNames[0]);
        // Empties the cell again, so that the next round starts without a preselected entry.
        list->SetCellText(1, 2, QString());
    }
}

TEST(CoolListCtrl, InTheFilterTableThePartBeforeTheCommaAddsItsChannels)
{
    CTavorlinApp &app = TheApp();
    app.m_astrCardTypeName[0] = "VX-CAN-SJA1000";
    app.m_astrCardTypeName[1] = "VX-LIN-08";
    for (uint32_t inFilterTable : {0u, 1u}) {
        // The flag sits in a program-wide object. It is read when the drop-down is filled, so it
        // is set before the click, and it goes back to 0 after the loop.
        COzmGlobalsMgr::GetInstance()->m_bInFilterTable = inFilterTable;
        QWidget dlg;
        auto *list = new CCoolListCtrl(&dlg);
        list->setColumnCount(3);
        list->setRowCount(1);
        list->SetCellText(0, 1, "LIN_1x,Rx");
        list->resize(360, 120);
        dlg.resize(380, 140);
        dlg.show();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 2)).center());
        CCoolCombo *combo = list->Combo();
        ASSERT_TRUE(combo);
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        combo->hidePopup();
        // The whole text names no protocol; in the filter table its first part does.
        EXPECT_EQ(offered, inFilterTable ? QStringList({g_astrChannelNames[1]}) : QStringList()) << inFilterTable;
    }
    COzmGlobalsMgr::GetInstance()->m_bInFilterTable = 0;
}

TEST(DontResize, HeaderProtectionAndAddressingClicks)
{
    QWidget view;
    auto *list = new CDontResize(&view);
    list->setColumnCount(9);
    list->setRowCount(12);
    for (int c = 0; c < 9; ++c)
        list->setColumnWidth(c, 40);
    for (int r = 0; r < 12; ++r)
        list->setItem(r, 3, new QTableWidgetItem("X"));
    list->resize(420, 300);
    view.resize(440, 320);
    view.show();
    QHeaderView *h = list->horizontalHeader();
    // Column 5 cannot be resized by dragging, but setColumnWidth still works on it, which the next
    // test makes use of.
    EXPECT_EQ(h->sectionResizeMode(5), QHeaderView::Fixed);
    EXPECT_EQ(h->sectionResizeMode(2), QHeaderView::Interactive);
    const int y = h->height() / 2;
    // The columns are 40 wide, so an offset of 20 is a column's middle, well away from both
    // dividers.
    EXPECT_FALSE(list->HeaderTakesPress(QPoint(h->sectionViewportPosition(7) + 20, y)));
    for (int c : {6, 8}) // the middle of columns 6 and 8 too, not only their dividers
        EXPECT_FALSE(list->HeaderTakesPress(QPoint(h->sectionViewportPosition(c) + 20, y))) << c;
    EXPECT_FALSE(list->HeaderTakesPress(QPoint(h->sectionViewportPosition(6), y))); // divider of column 5
    EXPECT_TRUE(list->HeaderTakesPress(QPoint(h->sectionViewportPosition(2) + 20, y)));

    // Starts at a value that is neither 0 nor 1, so the 0 checked below can only come from the
    // callback.
    uint32_t current = 9;
    QList<QPair<DiagServiceRef, uint32_t>> set;
    // The list reaches the protocol settings through these four callbacks: two are asked for the
    // mode and the protocol, two receive the addressing chosen by a click.
    DiagAddressingLink link;
    link.protocolMode = [] { return uint8_t(1); };
    link.diagProtocol = [] { return QString("CAN - STD"); };
    link.setCurrentAddressing = [&](uint32_t v) { current = v; };
    link.setServicePhysical = [&](DiagServiceRef s, uint32_t v) { set.append({s, v}); };
    CDontResize::SetDiagAddressingLink(link);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(10, 4)).center());
    EXPECT_EQ(list->item(10, 4)->text(), "X");
    EXPECT_EQ(list->item(10, 3)->text(), "");
    EXPECT_EQ(current, 0u);
    ASSERT_EQ(set.size(), 1);
    // Mode 1 on this protocol has nine OBD rows and then the ISO ones: row 9 is 0x10, so row 10 is
    // 0x11.
    EXPECT_EQ(set[0].first, (DiagServiceRef{DiagFamily::Iso, 0x11}));
    EXPECT_EQ(set[0].second, 0u);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(10, 6)).center());
    // Column 6 is outside the addressing columns, so the count stays at the one entry from the
    // click before.
    EXPECT_EQ(set.size(), 1); // columns beyond 4 set nothing

    // A click on the header reaches it only where it takes presses.
    QList<int> clicked;
    QObject::connect(h, &QHeaderView::sectionClicked, [&](int section) { clicked << section; });
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(7) + 20, y));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 20, y));
    // The press on column 7 was swallowed before the header could turn it into a click, and only
    // column 2 is reported.
    EXPECT_EQ(clicked, QList<int>({2}));
}

TEST(DontResize, DividerOfColumn5HasTheGripToleranceAndCellsAreNotEdited)
{
    QWidget view;
    auto *list = new CDontResize(&view);
    list->setColumnCount(9);
    list->setRowCount(3);
    for (int c = 0; c < 9; ++c)
        list->setColumnWidth(c, 40);
    list->setItem(1, 6, new QTableWidgetItem("text")); // beyond the addressing columns
    list->resize(420, 200);
    view.resize(440, 220);
    view.show();
    QHeaderView *h = list->horizontalHeader();
    const int y = h->height() / 2;
    const int grip = h->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, h);
    // The x just past column 5, which is where its divider lies.
    const int edge = h->sectionViewportPosition(5) + h->sectionSize(5);
    // The refused zone reaches grip + 1 pixels to the left of the divider. With a grip of 4, the
    // pixel at edge - 5 is refused and the one at edge - 6 is taken.
    EXPECT_FALSE(list->HeaderTakesPress(QPoint(edge - (grip + 1), y)));
    EXPECT_TRUE(list->HeaderTakesPress(QPoint(edge - (grip + 2), y)));
    EXPECT_TRUE(list->HeaderTakesPress(QPoint(h->sectionViewportPosition(5) + 1, y))); // column 4's divider
    // A narrow column 5 does not take the divider of column 4 with it.
    h->setMinimumSectionSize(1);
    list->setColumnWidth(5, 2);
    // 2 pixels is narrower than the refused zone, so a zone measured from the divider alone would
    // run on into column 4.
    ASSERT_EQ(h->sectionSize(5), 2);
    EXPECT_TRUE(list->HeaderTakesPress(QPoint(h->sectionViewportPosition(5) - 1, y)));

    list->setColumnWidth(5, 40);
    const QPoint cell = list->visualRect(list->model()->index(1, 6)).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    QTest::keyClick(list->viewport(), Qt::Key_F2);
    EXPECT_TRUE(list->viewport()->findChildren<QLineEdit *>().isEmpty());
    EXPECT_EQ(list->item(1, 6)->text(), "text");
}

TEST(MouseWheelListCntrl, OneLinePerWheelMessage)
{
    CMouseWheelListCntrl list;
    list.setColumnCount(1);
    list.setRowCount(100);
    list.resize(200, 100);
    list.show();
    const int before = list.verticalScrollBar()->value();
    // -480 is four wheel notches of 120 in one event, yet the list moves by one row.
    QWheelEvent fast(QPointF(10, 10), list.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -480), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list.viewport(), &fast);
    EXPECT_EQ(list.verticalScrollBar()->value(), before + 1);
    QWheelEvent up(QPointF(10, 10), list.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list.viewport(), &up);
    EXPECT_EQ(list.verticalScrollBar()->value(), before);
}

TEST(MouseWheelListCntrl, TheSignOfTheDeltaAloneChoosesTheDirection)
{
    // The size of the delta does not matter, and 0 counts as downwards: a delta above 0 goes up a
    // row, anything else goes down one.
    struct Case {
        int delta;
        int moved;
    } cases[] = {{-480, 1}, {-1, 1}, {0, 1}, {1, -1}, {120, -1}, {960, -1}};
    CMouseWheelListCntrl list;
    list.setColumnCount(1);
    list.setRowCount(100);
    list.resize(200, 100);
    list.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.delta);
        // Starts each case in the middle of the range, so that neither end of the bar can swallow
        // the step.
        list.verticalScrollBar()->setValue(50);
        QWheelEvent wheel(QPointF(10, 10), list.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, c.delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list.viewport(), &wheel);
        EXPECT_EQ(list.verticalScrollBar()->value(), 50 + c.moved);
    }
}

TEST(MultiLineListBox, NoMouseGestureSelectsAnItem)
{
    struct Case {
        const char *what;
        Qt::MouseButton button;
        bool doubleClick;
    } cases[] = {
        {"left click", Qt::LeftButton, false},
        {"left double-click", Qt::LeftButton, true},
        {"right click", Qt::RightButton, false},
        {"right double-click", Qt::RightButton, true},
        {"middle click", Qt::MiddleButton, false},
        {"left drag", Qt::LeftButton, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CMultiLineListBox box;
        box.InsertItem("first", platform::Rgb(255, 0, 0), -1);
        box.InsertItem("second", platform::Rgb(0, 255, 0), -1);
        box.resize(200, 200);
        box.show();
        // The item rectangles and the clicks need a window that is laid out and shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        int doubleClicked = 0;
        QObject::connect(&box, &QListWidget::itemDoubleClicked, [&] { ++doubleClicked; });
        const QPoint at = box.visualItemRect(box.item(1)).center();
        if (c.doubleClick) {
            QTest::mouseDClick(box.viewport(), c.button, {}, at);
        } else if (std::string(c.what) == "left drag") {
            // A drag has to be pressed, moved and released separately. It goes from item 1 to item
            // 0, which in an ordinary list would select on the way.
            QTest::mousePress(box.viewport(), c.button, {}, at);
            QTest::mouseMove(box.viewport(), box.visualItemRect(box.item(0)).center());
            QTest::mouseRelease(box.viewport(), c.button, {}, box.visualItemRect(box.item(0)).center());
        } else {
            QTest::mouseClick(box.viewport(), c.button, {}, at);
        }
        EXPECT_TRUE(box.selectedItems().isEmpty());
        // The double click is not passed on as a signal either, so a slot connected to it would
        // not run for any of these gestures.
        EXPECT_EQ(doubleClicked, 0);
    }
}

TEST(MultiLineListBox, AnItemSelectedByTheProgramIsDrawnOnTheHighlight)
{
    CMultiLineListBox box;
    QPalette palette = box.palette();
    // The highlight, both text colours and the two item colours all differ, so a pixel's colour
    // tells which of them was painted there.
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    palette.setColor(QPalette::Text, QColor(0, 100, 0));
    box.setPalette(palette);
    box.InsertItem("IIII WWWW", platform::Rgb(255, 0, 0), -1);
    box.InsertItem("IIII WWWW", platform::Rgb(0, 255, 0), -1);
    box.resize(200, 200);
    box.show();
    // Selecting from code works even though the mouse cannot do it.
    box.item(1)->setSelected(true);
    const QRect first = box.visualItemRect(box.item(0));
    const QRect second = box.visualItemRect(box.item(1));
    const QImage img = box.viewport()->grab().toImage();
    // Two pixels from the right edge is beyond the end of the short text, so this reads the
    // background alone.
    EXPECT_EQ(img.pixelColor(first.right() - 2, first.center().y()), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(second.right() - 2, second.center().y()), QColor(0, 0, 128));
    // The text: in the text colour on the item's colour, in the highlighted-text colour on the highlight.
    auto pixelsOf = [&](const QRect &r, const QColor &colour) {
        // Counts exact matches; the blended pixels at the edges of letters count for neither
        // colour.
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += img.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    };
    EXPECT_GT(pixelsOf(first, QColor(0, 100, 0)), 0);
    EXPECT_EQ(pixelsOf(first, QColor(255, 255, 0)), 0);
    EXPECT_GT(pixelsOf(second, QColor(255, 255, 0)), 0);
    EXPECT_EQ(pixelsOf(second, QColor(0, 100, 0)), 0);
}

TEST(MultiLineListBox, ItemsOfSeveralLinesOnTheirColourNotSelectable)
{
    CMultiLineListBox box;
    EXPECT_EQ(box.InsertItem("one line", platform::Rgb(255, 0, 0), -1), 0);
    // The result is the index of the new item: -1 appends, and 0 inserts at the front, which moves
    // "one line" to index 1.
    EXPECT_EQ(box.InsertItem("a\nb\nc", platform::Rgb(0, 0, 255), 0), 0);
    // Position 7 is beyond the two items present, so nothing is inserted and -1 comes back.
    EXPECT_EQ(box.InsertItem("bad", 0, 7), -1);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.item(0)->text(), "a\nb\nc");
    box.resize(200, 200);
    box.show();
    const QRect three = box.visualItemRect(box.item(0));
    const QRect one = box.visualItemRect(box.item(1));
    // Three lines should take three times the height of one; two pixels either way allow for
    // spacing that does not grow with the lines.
    EXPECT_GE(three.height(), 3 * one.height() - 2);
    EXPECT_LE(three.height(), 3 * one.height() + 2);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, one.center());
    EXPECT_TRUE(box.selectedItems().isEmpty());
    const QImage img = box.viewport()->grab().toImage();
    EXPECT_EQ(img.pixelColor(one.right() - 2, one.center().y()), QColor(255, 0, 0));
}
