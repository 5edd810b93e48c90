// Cut and paste of in-place rows: cells and T/D markings travel with the rows, keys are pasted once, the list
// stays within 50 rows, and the view's keys and menu follow the enabling rules.
#include "monitor/InPlaceClipboard.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "monitor/ui/InPlaceView.h"
#include "app/MonitoringFlags.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

#include <gtest/gtest.h>

using namespace inplace;

namespace {

ListRow Row(uint32_t id, const QString &channel, const QString &protocol = QStringLiteral("CAN - STD"))
{
    ListRow r;
    r.cells[kColKey] = QString::number(id);
    r.cells[kColTime] = QStringLiteral("00:00:01:000:000");
    r.cells[kColChannel] = channel;
    r.cells[kColFrameId] = QString::number(id, 16).toUpper();
    r.cells[kColHeader] = QStringLiteral("hdr%1").arg(id);
    r.cells[kColAcronym] = QStringLiteral("ACR%1").arg(id);
    r.cells[kColProtocol] = protocol;
    r.cells[kColData] = QStringLiteral("  01 02  ");
    r.cells[kColLiving] = QStringLiteral("/");
    r.cells[kColDirection] = QStringLiteral("Rx");
    r.cells[kColExtra] = QStringLiteral("x%1").arg(id);
    return r;
}

// Rows A..E (identifiers 0xA..0xE) on CH1, every row with a button; marks given as a string of T/D.
CInPlaceRowList FiveRows(const char *marks)
{
    CInPlaceRowList rows;
    for (int i = 0; i < 5; ++i) {
        rows.m_aRows.push_back(Row(uint32_t(0xA + i), QStringLiteral("CH1")));
        rows.m_aButtons[i].bExists = true;
        rows.m_aButtons[i].cMark = QLatin1Char(marks[i]);
    }
    return rows;
}

// The rows by their identifiers (cell 0) as upper-case hexadecimal.
QString Keys(const CInPlaceRowList &rows)
{
    QString s;
    for (int i = 0; i < rows.Count(); ++i)
        s += QString::number(rows.Cell(i, kColKey).toUInt(), 16).toUpper();
    return s;
}

QString Marks(const CInPlaceRowList &rows)
{
    QString s;
    for (int i = 0; i < rows.Count(); ++i)
        s += rows.m_aButtons[i].bExists ? rows.m_aButtons[i].cMark : QLatin1Char('-');
    return s;
}

TEST(InPlaceClipboard, CutTakesSelectedRowsAndTheRestKeepTheirMarkings)
{
    CInPlaceRowList rows = FiveRows("TTDDT"); // C shows D, D shows D
    std::vector<InPlaceClipRecord> clip;
    const CutResult cut = CutRows(rows, {false, true, false, true, false}, clip);
    EXPECT_EQ(Keys(rows), QStringLiteral("ACE"));
    EXPECT_EQ(Marks(rows), QStringLiteral("TDT"));
    EXPECT_EQ(cut.nHighest, 3);
    EXPECT_EQ(cut.nCount, 2);
    EXPECT_EQ(RowSelectedAfterCut(cut, rows.Count()), 2); // E
    ASSERT_EQ(clip.size(), 2u);
    EXPECT_EQ(clip[0].nFrameId, 0xBu);
    EXPECT_EQ(clip[1].nFrameId, 0xDu);
    EXPECT_EQ(clip[1].strDataText, QStringLiteral("01 02"));
    EXPECT_EQ(clip[1].strSpare, QStringLiteral("x13"));
    EXPECT_EQ(g_abCutRowMarks[0], 1u);
    EXPECT_EQ(g_abCutRowMarks[1], 0u);
    EXPECT_EQ(g_abCutRowMarks[2], 1u);

    // Pasting after A puts B and D back between A and C with their markings; the markings below move down.
    const int first = PasteRows(rows, PasteInsertionPoint(rows, {true, false, false}), clip);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Keys(rows), QStringLiteral("ABDCE"));
    EXPECT_EQ(Marks(rows), QStringLiteral("TTDDT"));
    EXPECT_EQ(RowSelectedAfterPaste(first, rows.Count()), 1);
    EXPECT_TRUE(clip.empty());
    EXPECT_EQ(rows.Cell(2, kColData), QStringLiteral("01 02"));
    EXPECT_EQ(rows.Cell(2, kColAcronym), QStringLiteral("ACR13"));
    EXPECT_EQ(rows.Cell(2, kColExtra), QStringLiteral("x13"));
}

TEST(InPlaceClipboard, CutEdgesOfTheSelection)
{
    struct Case {
        std::vector<bool> selected;
        const char *left;
        int selectedAfter;
    } cases[] = {
        {{false, false, false, false, true}, "ABCD", -1}, // the last row: index 4 no longer exists
        {{}, "ABCDE", 0},                                 // nothing selected: rows stay, row 0 selected
        {{true, true, true, true, true}, "", -1},
    };
    for (const Case &c : cases) {
        CInPlaceRowList rows = FiveRows("TTTTT");
        std::vector<InPlaceClipRecord> clip(1);
        const CutResult cut = CutRows(rows, c.selected, clip);
        EXPECT_EQ(Keys(rows), QLatin1String(c.left));
        EXPECT_EQ(RowSelectedAfterCut(cut, rows.Count()), c.selectedAfter) << c.left;
        EXPECT_EQ(clip.size(), size_t(5 - rows.Count())); // the old clipboard is gone
    }
}

// A row without a button counts as "T": cut, its mark is 1; moving up onto a button that does not show "T", it
// makes it show "T"; a button-less target takes no marking.
TEST(InPlaceClipboard, ARowWithoutAButtonCountsAsT)
{
    struct Case {
        int cut;
        const char *marks;
        uint32_t cutMark;
    } cases[] = {
        {1, "DT-D", 0}, // B (D) cut: C without a button moves onto B's button, D's marking is skipped at C
        {2, "DD-D", 1}, // C (no button) cut: D's marking is skipped at C, E's moves onto D's button
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cut);
        CInPlaceRowList rows = FiveRows("DDDDD");
        rows.m_aButtons[2].bExists = false;
        std::vector<bool> selected(5, false);
        selected[size_t(c.cut)] = true;
        std::vector<InPlaceClipRecord> clip;
        CutRows(rows, selected, clip);
        EXPECT_EQ(Marks(rows), QLatin1String(c.marks));
        EXPECT_EQ(g_abCutRowMarks[0], c.cutMark);
        EXPECT_EQ(g_abCutRowMarks[1], 1u);
    }
}

TEST(InPlaceClipboard, PasteWritesIdentifiersByProtocolAndSkipsKnownKeys)
{
    CInPlaceRowList rows;
    rows.m_aRows.push_back(Row(1234, QStringLiteral("CH1")));
    rows.m_aRows.push_back(Row(0x18FEF100, QStringLiteral("CH2"), QStringLiteral("J1939")));
    rows.m_aRows.push_back(Row(0x25, QStringLiteral("CH3"), QStringLiteral("LIN_1x")));
    rows.m_aRows.push_back(Row(0x3C, QStringLiteral("CH5"), QStringLiteral("LIN_2x")));
    rows.m_aRows.push_back(Row(0x7E8, QStringLiteral("CH4"), QStringLiteral("Other")));
    rows.m_aRows.push_back(Row(0x7E9, QStringLiteral("CH4")));
    std::vector<InPlaceClipRecord> clip;
    CutRows(rows, {true, true, true, true, true, false}, clip);
    ASSERT_EQ(rows.Count(), 1);

    // The same key as a row already in the list: skipped; an unknown protocol: not taken.
    clip.push_back(clip.front());
    InPlaceClipRecord same;
    same.nIdentifier = 0x7E9;
    same.nFrameId = 0x7E9;
    same.strChannelName = QStringLiteral("CH4");
    same.strProtocolName = QStringLiteral("CAN - STD");
    clip.push_back(same);
    PasteRows(rows, 0, clip);
    ASSERT_EQ(rows.Count(), 5);
    EXPECT_EQ(rows.Cell(0, kColKey), QStringLiteral("1234"));
    EXPECT_EQ(rows.Cell(0, kColFrameId), QStringLiteral("4d2"));
    EXPECT_EQ(rows.Cell(1, kColFrameId), QStringLiteral("18fef100"));
    EXPECT_EQ(rows.Cell(2, kColFrameId), QStringLiteral("25"));
    EXPECT_EQ(rows.Cell(3, kColFrameId), QStringLiteral("3c"));
    EXPECT_EQ(rows.Cell(4, kColFrameId), QStringLiteral("7E9"));
    EXPECT_TRUE(clip.empty());
}

TEST(InPlaceClipboard, AFullListTakesNothingAndTheClipboardEmpties)
{
    CInPlaceRowList rows;
    for (int i = 0; i < kMaxRows; ++i)
        rows.m_aRows.push_back(Row(uint32_t(0x100 + i), QStringLiteral("CH1")));
    std::vector<InPlaceClipRecord> clip(1);
    clip[0].nIdentifier = clip[0].nFrameId = 0x7FF;
    clip[0].strChannelName = QStringLiteral("CH1");
    clip[0].strProtocolName = QStringLiteral("CAN - STD");
    PasteRows(rows, 3, clip);
    EXPECT_EQ(rows.Count(), kMaxRows);
    EXPECT_TRUE(clip.empty());
}

TEST(InPlaceClipboard, KeyExistsComparesByTheProtocolsIdentifierWidth)
{
    CInPlaceRowList rows;
    rows.m_aRows.push_back(Row(0x7E8, QStringLiteral("CH1")));
    rows.m_aRows.push_back(Row(0x18DA10F1, QStringLiteral("CH2"), QStringLiteral("CAN - EXT")));
    struct Case {
        uint32_t id;
        const char *channel, *protocol;
        bool has;
    } cases[] = {
        {0x7E8, "CH1", "CAN - STD", true},      {0x7E8, "CH2", "CAN - STD", false}, {0x7E8, "CH1", "CAN - EXT", false},
        {0x18DA10F1, "CH2", "CAN - EXT", true}, {0x7E8, "CH1", "Other", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HasRow(rows, c.id, c.channel, c.protocol), c.has) << c.id << c.channel << c.protocol;
    EXPECT_EQ(IdTextOfProtocol(0x5, QStringLiteral("J1850 - 3H (PWM)"), true), QStringLiteral("000005"));
}

class InPlaceClipboardViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int k = 0; k < 12; ++k)
            g_astrChannelNames[k] = QStringLiteral("CH%1").arg(k + 1);
        g_bOffline = 1;
    }
    static void Fill(CInPlaceView &view, int count)
    {
        for (int i = 0; i < count; ++i)
            view.AppendPickedRow(Row(uint32_t(0x100 + i), QStringLiteral("CH1")));
        view.RekeyRowTables();
    }
    // Ctrl with a key, as the list receives it.
    static void CtrlKey(CInPlaceView &view, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(view.List(), &press);
        // The application remembers the modifiers of the last key event: Ctrl goes up again.
        QWidget elsewhere;
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QApplication::sendEvent(&elsewhere, &plain);
    }
    static void Select(CInPlaceView &view, std::initializer_list<int> rows)
    {
        QItemSelectionModel *sel = view.List()->selectionModel();
        sel->clearSelection();
        for (int r : rows)
            sel->select(view.List()->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(InPlaceClipboardViewTest, CtrlXAndCtrlVMoveARowAndRekeyTheTables)
{
    CInPlaceView view;
    Fill(view, 3);
    Select(view, {0});
    TheApp().m_bConfigSaved = 1;
    CtrlKey(view, Qt::Key_X);
    ASSERT_EQ(view.Rows().Count(), 2);
    EXPECT_EQ(view.Clipboard().size(), 1u);
    EXPECT_EQ(g_aInPlaceRxRows[0].nIdentifier, 0x101u);
    EXPECT_EQ(g_aInPlaceRxRows[2].nIdentifier, 0u);
    EXPECT_EQ(g_bInPlaceRowsChanged, 1u);
    EXPECT_EQ(TheApp().m_bConfigSaved, 0);
    EXPECT_EQ(g_astrInPlaceRows.size(), 2 * kCellCount);

    Select(view, {1});
    CtrlKey(view, Qt::Key_V);
    ASSERT_EQ(view.Rows().Count(), 3);
    EXPECT_EQ(view.Rows().Cell(2, kColFrameId), QStringLiteral("100"));
    EXPECT_EQ(g_aInPlaceRxRows[2].nIdentifier, 0x100u);
    EXPECT_EQ(g_aInPlaceRxRows[2].nChannel, 1u);
    EXPECT_TRUE(view.Clipboard().empty());
    EXPECT_FALSE(view.CanPaste());
    EXPECT_EQ(view.List()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(view.List()->selectionModel()->selectedRows().first().row(), 2);
    EXPECT_EQ(g_astrInPlaceRows.size(), 3 * kCellCount);
    EXPECT_EQ(g_astrInPlaceRows[2 * kCellCount + kColChannel], QStringLiteral("1"));
}

TEST_F(InPlaceClipboardViewTest, KeysAndCommandsOnlyWhileStopped)
{
    CInPlaceView view;
    Fill(view, 2);
    Select(view, {0});
    g_bOffline = 0;
    CtrlKey(view, Qt::Key_X);
    EXPECT_EQ(view.Rows().Count(), 2);
    view.m_bHasSelection = 1;
    EXPECT_FALSE(view.CanCut());
    g_bOffline = 1;
    EXPECT_TRUE(view.CanCut());
    view.m_bHasSelection = 0;
    EXPECT_FALSE(view.CanCut());
}

TEST_F(InPlaceClipboardViewTest, PasteWithSeveralRowsSelectedOnlyIntoAFullList)
{
    CInPlaceView view;
    Fill(view, 4);
    Select(view, {0});
    view.OnCut();
    Select(view, {0, 1});
    EXPECT_FALSE(view.CanPaste());
    Select(view, {1});
    EXPECT_TRUE(view.CanPaste());

    CInPlaceView full;
    Fill(full, kMaxRows);
    Select(full, {0});
    full.OnCut();
    full.AppendPickedRow(Row(0x7FF, QStringLiteral("CH2")));
    ASSERT_EQ(full.Rows().Count(), kMaxRows);
    Select(full, {0, 1});
    EXPECT_TRUE(full.CanPaste());
    full.OnPaste(); // nothing fits; the clipboard still empties
    EXPECT_EQ(full.Rows().Count(), kMaxRows);
    EXPECT_TRUE(full.Clipboard().empty());
}

} // namespace
