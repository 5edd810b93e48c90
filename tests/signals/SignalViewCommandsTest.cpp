// The signal monitor's row commands: Delete Signal, Cut, Copy and Paste through the view's own buffer, the keys
// that reach them, and the rows after a database edit.
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/ui/SignalWindowHooks.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalMonitorDialogs.h"
#include "signals/ui/SignalView.h"

#include <QColor>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

using V = CSignalView;

// The dialogs of the commands end as cancelled at once (a double-click on the empty area may run Select Signal).
class CancellingDialogs : public ISignalMonitorDialogs {
public:
    int RunSignalSelection(QWidget *) override { return ++runs, signal_dialogs::IDCANCEL; }
    int RunAddNewSignal(QWidget *, AddNewSignalMembers &) override { return signal_dialogs::IDCANCEL; }
    int RunDisplayFormat(QWidget *) override { return signal_dialogs::IDCANCEL; }
    int runs = 0;
};

class SignalViewCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        g_astrChannelNames[1] = QStringLiteral("CH#B");
        g_bOffline = 1;
        SetSignalMonitorDialogs(&dialogs);
        view = std::make_unique<CSignalView>();
    }
    void TearDown() override
    {
        view.reset();
        SetSignalMonitorDialogs(nullptr);
    }
    CancellingDialogs dialogs;

    // A database row of channel c (index) with its record at the end of the view.
    void AddDb(int c, const QString &acronym, uint32_t frameId)
    {
        const int row = view->RowCount();
        DbSignalRecord r;
        r.nFrameId = frameId;
        r.nProtocol = 1;
        r.strSignalName = acronym + QStringLiteral("_name");
        r.strSignalAcronym = acronym;
        r.strFrameAcronym = QStringLiteral("F");
        r.strFrameSignalAcronym = acronym + QStringLiteral("<>F");
        r.strDispFormat = QStringLiteral("4");
        r.strFractDisplay = QStringLiteral("6");
        r.nRowNo = row;
        AppendDbSignal(c, r);
        view->InsertRow(row, Cells(r.strFrameSignalAcronym, c, QStringLiteral("4:6"), QString()));
    }
    void AddManual(int c, const QString &acronym, uint32_t frameId)
    {
        const int row = view->RowCount();
        ManualSignalRecord r;
        r.strSignalAcronym = acronym;
        r.strFrameAcronym = QStringLiteral("M");
        r.nFrameId = frameId;
        r.nProtocol = 2;
        r.nDataFormat = 2;
        r.strFractDisplay = QStringLiteral("3");
        r.aInterpretations = {{1, QStringLiteral("on")}};
        r.nRowNo = row;
        AppendManualSignal(c, r);
        view->InsertRow(row, Cells(acronym + QStringLiteral("<>M"), c, QStringLiteral("2:3"), QStringLiteral("1"),
                                   QStringLiteral("CAN - EXT")));
    }
    static QStringList Cells(const QString &label, int c, const QString &df, const QString &manual,
                             const QString &protocol = QStringLiteral("CAN - STD"))
    {
        QStringList cells(8);
        cells[V::Signal] = label;
        cells[V::Channel] = g_astrChannelNames[c];
        cells[V::Protocol] = protocol;
        cells[V::DF] = df;
        cells[V::Manual] = manual;
        return cells;
    }
    // Five rows: A db a0, B manual m1, A db a2, B db b3, A manual m4.
    void FiveRows()
    {
        AddDb(0, QStringLiteral("a0"), 0x100);
        AddManual(1, QStringLiteral("m1"), 0x201);
        AddDb(0, QStringLiteral("a2"), 0x102);
        AddDb(1, QStringLiteral("b3"), 0x203);
        AddManual(0, QStringLiteral("m4"), 0x104);
        view->RebuildRowTables();
    }
    void Select(std::initializer_list<int> rows)
    {
        view->List()->clearSelection();
        for (int r : rows)
            view->List()->selectionModel()->select(view->List()->model()->index(r, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList Labels() const
    {
        QStringList out;
        for (int r = 0; r < view->RowCount(); ++r)
            out << view->Cell(r, V::Signal);
        return out;
    }
    // Every record's RowNo shows a row with its label, and every row is shown by exactly one record.
    void ExpectRecordsMatchRows() const
    {
        std::vector<int> seen(size_t(view->RowCount()), 0);
        for (int c = 0; c < 12; ++c) {
            int previous = -1;
            for (const DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; r = r->pNext) {
                ASSERT_GE(r->nRowNo, 0);
                ASSERT_LT(r->nRowNo, view->RowCount());
                EXPECT_EQ(view->Cell(r->nRowNo, V::Signal), r->strFrameSignalAcronym);
                EXPECT_GT(r->nRowNo, previous) << "list out of row order";
                previous = r->nRowNo;
                ++seen[size_t(r->nRowNo)];
            }
            previous = -1;
            for (const ManualSignalRecord *r = TheApp().m_apManualSignalHead[c]; r != nullptr; r = r->pNext) {
                ASSERT_GE(r->nRowNo, 0);
                ASSERT_LT(r->nRowNo, view->RowCount());
                EXPECT_EQ(view->Cell(r->nRowNo, V::Signal), r->strSignalAcronym + QStringLiteral("<>M"));
                EXPECT_GT(r->nRowNo, previous) << "list out of row order";
                previous = r->nRowNo;
                ++seen[size_t(r->nRowNo)];
            }
        }
        for (size_t r = 0; r < seen.size(); ++r)
            EXPECT_EQ(seen[r], 1) << "row " << r;
    }
    std::vector<int> Selected() const { return view->SelectedRows(); }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(view->List(), &press);
    }

    std::unique_ptr<CSignalView> view;
};

TEST_F(SignalViewCommandsTest, DeletingRowsOneAndThreeOfFiveRenumbersAndSelectsTheRowAtTheTopmostPosition)
{
    FiveRows();
    Select({1, 3});
    ASSERT_TRUE(view->CanDeleteSignal());
    view->OnDeleteSignal();
    EXPECT_EQ(Labels(), (QStringList{"a0<>F", "a2<>F", "m4<>M"}));
    ExpectRecordsMatchRows();
    EXPECT_EQ(TheApp().m_apManualSignalHead[1], nullptr);
    EXPECT_EQ(DbSignalCount(1), 0);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    EXPECT_EQ(TheApp().m_bSignalListChanged, 1u);
    // The per-row tables follow: row 2 is now the manual signal of channel A.
    EXPECT_EQ(TheApp().m_nSignalRows, 3u);
    EXPECT_EQ(g_aSignalRowFrames[2].nIdentifier, 0x104u);
    // Deleting the last row leaves the row above it selected.
    Select({2});
    view->OnDeleteSignal();
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    ExpectRecordsMatchRows();
}

TEST_F(SignalViewCommandsTest, CommandStatesFollowMonitoringSelectionAndBuffer)
{
    FiveRows();
    struct Case {
        uint32_t offline;
        std::initializer_list<int> rows;
        bool copied;
        bool del, cut, paste;
    } cases[] = {
        {1, {}, false, false, false, false},  {1, {0}, false, true, true, false}, {1, {0}, true, true, true, true},
        {1, {0, 2}, true, true, true, false}, {1, {}, true, false, false, true},  {0, {0}, true, false, false, false},
    };
    for (const Case &c : cases) {
        g_bOffline = 1;
        Select({0});
        if (c.copied)
            view->OnCopy();
        else
            view->OnCut(), view->OnPaste(); // leaves the rows as they were, with a filled buffer
        if (!c.copied) {
            Select({});
            // Empty the buffer by copying nothing.
            view->OnCopy();
        }
        g_bOffline = c.offline;
        Select(c.rows);
        EXPECT_EQ(view->CanDeleteSignal(), c.del) << c.offline << " " << c.rows.size() << " " << c.copied;
        EXPECT_EQ(view->CanCutOrCopy(), c.cut) << c.offline << " " << c.rows.size() << " " << c.copied;
        EXPECT_EQ(view->CanPaste(), c.paste) << c.offline << " " << c.rows.size() << " " << c.copied;
    }
}

TEST_F(SignalViewCommandsTest, CutRowsOneAndThreeThenPasteTwiceAtTheEnd)
{
    FiveRows();
    Select({1, 3});
    view->OnCut();
    EXPECT_EQ(Labels(), (QStringList{"a0<>F", "a2<>F", "m4<>M"}));
    ExpectRecordsMatchRows();
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    ASSERT_EQ(view->DbClipboard().size(), 1u);
    ASSERT_EQ(view->ManualClipboard().size(), 1u);
    EXPECT_EQ(view->DbClipboard()[0].record.strFrameSignalAcronym, QStringLiteral("b3<>F"));
    EXPECT_EQ(view->DbClipboard()[0].nChannel, 2u);
    EXPECT_EQ(view->ManualClipboard()[0].cells.strDF, QStringLiteral("2:3"));

    Select({});
    view->OnPaste();
    view->OnPaste();
    // Database entries first, each group in cut order; the buffer stays for the second paste.
    EXPECT_EQ(Labels(), (QStringList{"a0<>F", "a2<>F", "m4<>M", "b3<>F", "m1<>M", "b3<>F", "m1<>M"}));
    ExpectRecordsMatchRows();
    EXPECT_EQ(view->DbClipboard().size(), 1u);
    EXPECT_EQ(view->Cell(4, V::DF), QStringLiteral("2:3"));
    EXPECT_EQ(view->Cell(4, V::Manual), QStringLiteral("1"));
    EXPECT_EQ(view->Cell(4, V::Channel), QStringLiteral("CH#B"));
    EXPECT_EQ(view->Cell(4, V::Protocol), QStringLiteral("CAN - EXT"));
    EXPECT_EQ(view->Cell(3, V::Protocol), QStringLiteral("CAN - STD")); // the pasted database row's own protocol
    EXPECT_EQ(view->Cell(3, V::DF), QStringLiteral("4:6"));
    // The pasted manual signal carries its interpretations.
    const ManualSignalRecord *m = TheApp().m_apManualSignalHead[1];
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->aInterpretations.size(), 1u);
    EXPECT_EQ(m->aInterpretations[0].second, QStringLiteral("on"));
    // The per-row tables cover the pasted rows.
    EXPECT_EQ(TheApp().m_nSignalRows, 7u);
    EXPECT_EQ(g_aSignalRowFrames[5].nIdentifier, 0x203u);
    EXPECT_EQ(g_aSignalRowFrames[6].nIdentifier, 0x201u);
    // Cutting the row above the last selects the row that moved into its place; cutting the last row selects
    // the new last one.
    Select({5});
    view->OnCut();
    EXPECT_EQ(Selected(), (std::vector<int>{5}));
    Select({5});
    view->OnCut();
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    ExpectRecordsMatchRows();
}

TEST_F(SignalViewCommandsTest, PasteInsertsAfterTheSelectedRowAndStartsAnEmptyChannelList)
{
    FiveRows();
    Select({3}); // b3, the only database signal of channel B
    view->OnCopy();
    EXPECT_EQ(TheApp().m_bSignalListChanged, 0u); // Copy does not mark the configuration
    TheApp().m_bConfigSaved = 1;
    Select({3});
    view->OnCut();
    EXPECT_EQ(TheApp().m_bSignalListChanged, 1u); // Cut does
    EXPECT_EQ(TheApp().m_bConfigSaved, 0);
    ASSERT_EQ(g_apDbSignalHead[1], g_apDbSignalSpare[1]); // only the spare is left
    Select({0});
    view->OnPaste();
    EXPECT_EQ(Labels(), (QStringList{"a0<>F", "b3<>F", "m1<>M", "a2<>F", "m4<>M"}));
    ExpectRecordsMatchRows();
    // A channel A row pasted between channel A rows: the channel's list is put in row order again.
    Select({3, 4});
    view->OnCopy();
    Select({0});
    view->OnPaste();
    EXPECT_EQ(Labels(), (QStringList{"a0<>F", "a2<>F", "m4<>M", "b3<>F", "m1<>M", "a2<>F", "m4<>M"}));
    ExpectRecordsMatchRows();
    // An empty list pastes from row 0, and a list without any record gets its head and spare.
    Select({0, 1, 2, 3, 4, 5, 6});
    view->OnCut();
    EXPECT_EQ(view->RowCount(), 0);
    EXPECT_TRUE(Selected().empty());
    FreeDbSignalLists();
    view->OnPaste();
    EXPECT_EQ(Labels(), (QStringList{"a0<>F", "a2<>F", "b3<>F", "a2<>F", "m4<>M", "m1<>M", "m4<>M"}));
    ASSERT_NE(g_apDbSignalHead[1], nullptr);
    EXPECT_EQ(g_apDbSignalHead[1]->pNext, g_apDbSignalSpare[1]);
    ExpectRecordsMatchRows();
}

// Each copied row's shown cells, every one a text of its own (the value, the living sign, the format, the
// validity), come back whole in the pasted row, at both pastes; a cut row the same.
TEST_F(SignalViewCommandsTest, APastedRowShowsEveryCellOfTheCopiedRow)
{
    FiveRows();
    auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < 8; ++c)
            cells << view->Cell(r, c);
        return cells;
    };
    for (int r = 0; r < 5; ++r) {
        view->SetCell(r, V::Data, QStringLiteral("data%1").arg(r));
        view->SetCell(r, V::LivingSign, QStringLiteral("sign%1").arg(r));
        view->SetCell(r, V::Valid, QStringLiteral("valid%1").arg(r));
    }
    const QStringList db = row(3), manual = row(1);
    ASSERT_EQ(QSet<QString>(db.begin(), db.end()).size(), 8);
    ASSERT_EQ(QSet<QString>(manual.begin(), manual.end()).size(), 8);
    Select({1, 3});
    view->OnCopy();
    for (int paste = 0; paste < 2; ++paste) {
        SCOPED_TRACE(paste);
        Select({});
        view->OnPaste();
        // Database entries first.
        EXPECT_EQ(row(view->RowCount() - 2), db);
        EXPECT_EQ(row(view->RowCount() - 1), manual);
    }
    ExpectRecordsMatchRows();
    Select({3});
    view->OnCut();
    Select({0});
    view->OnPaste();
    EXPECT_EQ(row(1), db);
}

TEST_F(SignalViewCommandsTest, PasteStopsAtFiftyRowsWithTheMessage)
{
    AddDb(0, QStringLiteral("a0"), 0x100);
    AddManual(0, QStringLiteral("m1"), 0x101);
    Select({0, 1});
    view->OnCopy();
    for (int i = 2; i < 49; ++i)
        AddManual(1, QStringLiteral("x%1").arg(i), 0x300 + i);
    Select({});
    testing_support::Messages().Clear();
    view->OnPaste(); // the database row fits as the 50th; the manual one is refused
    EXPECT_EQ(view->RowCount(), 50);
    EXPECT_EQ(view->Cell(49, V::Signal), QStringLiteral("a0<>F"));
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("More than 50 signals cannot be added for Signal Monitor.")});
    ExpectRecordsMatchRows();
    EXPECT_EQ(TheApp().m_nSignalRows, 50u);
    // A full list refuses the database entry and stops there: the manual entry adds no second message.
    testing_support::Messages().Clear();
    view->OnPaste();
    EXPECT_EQ(view->RowCount(), 50);
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("More than 50 signals cannot be added for Signal Monitor.")});
}

TEST_F(SignalViewCommandsTest, KeysReachTheCommandsOnlyWhileMonitoringIsStopped)
{
    FiveRows();
    Select({0});
    g_bOffline = 0;
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(view->DbClipboard().empty());
    EXPECT_EQ(view->RowCount(), 5);
    g_bOffline = 1;
    Select({0});
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(view->DbClipboard().size(), 1u);
    Select({1, 2});
    Key(Qt::Key_V, Qt::ControlModifier); // two rows selected: nothing
    EXPECT_EQ(view->RowCount(), 5);
    Select({4});
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->RowCount(), 6);
    Select({5});
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(view->RowCount(), 5);
    Select({4});
    Key(Qt::Key_Delete);
    EXPECT_EQ(Labels(), (QStringList{"a0<>F", "m1<>M", "a2<>F", "b3<>F"}));
    ExpectRecordsMatchRows();
}

TEST_F(SignalViewCommandsTest, ReloadGivesEachDatabaseRowItsOwnTextsAndPutsManualRowsBelow)
{
    AddDb(0, QStringLiteral("a0"), 0x100);
    AddManual(1, QStringLiteral("m1"), 0x201);
    AddDb(1, QStringLiteral("b2"), 0x202);
    view->SetCell(2, V::DF, QStringLiteral("1:2"));
    view->SetCell(0, V::DF, QStringLiteral("5:6"));
    view->RequestReload();
    view->ReloadSignalDefinitions();
    EXPECT_EQ(Labels(), (QStringList{"a0<>F", "b2<>F", "m1<>M"}));
    EXPECT_EQ(view->Cell(0, V::DF), QStringLiteral("5:6"));
    EXPECT_EQ(view->Cell(1, V::DF), QStringLiteral("1:2"));
    EXPECT_EQ(view->Cell(1, V::Channel), QStringLiteral("CH#B"));
    EXPECT_EQ(view->Cell(1, V::Protocol), QStringLiteral("CAN - STD"));
    EXPECT_TRUE(view->Cell(1, V::Manual).isEmpty());
    EXPECT_EQ(view->Cell(2, V::DF), QStringLiteral("2:3"));
    EXPECT_EQ(view->Cell(2, V::Protocol), QStringLiteral("CAN - EXT"));
    EXPECT_EQ(view->Cell(2, V::Manual), QStringLiteral("1"));
    ExpectRecordsMatchRows();
    EXPECT_EQ(g_aSignalRowFrames[1].nIdentifier, 0x202u);
    EXPECT_EQ(g_aSignalRowFrames[2].nIdentifier, 0x201u);
    // Without a request (and no kept rows) the rows stay as they are.
    view->ReloadSignalDefinitions();
    EXPECT_EQ(view->RowCount(), 3);
}

TEST_F(SignalViewCommandsTest, TheDatabaseEditorsReloadTheOpenViewThroughTheirHook)
{
    AddDb(0, QStringLiteral("a0"), 0x100);
    AddManual(1, QStringLiteral("m1"), 0x201);
    AddDb(1, QStringLiteral("b2"), 0x202);
    ASSERT_EQ(g_pSignalView, view.get());
    ReloadMonitoredSignals();
    EXPECT_EQ(Labels(), (QStringList{"a0<>F", "b2<>F", "m1<>M"}));
    ExpectRecordsMatchRows();
}

TEST_F(SignalViewCommandsTest, DoubleClickOnTheEmptyAreaTellsWhyNoSelectionIsPossible)
{
    struct Case {
        uint32_t mask;
        uint8_t db0, db1;
        const char *card0;
        uint32_t offline;
        const char *message; // empty: none
        bool canSelect;
    } cases[] = {
        {0, 0, 0, "", 1, "None of the Channels are Initialized.", false},
        {1, 0, 0, "", 1, "No database is associated", false},
        {0, 0, 1, "", 1, "CH#B-channel is not initialized", false},
        {2, 1, 0, "", 1, "CH#A-channel is not initialized", false}, // channel 1 comes first
        {1, 1, 0, "", 1, "", true},
        {1, 1, 0, "VX_IO_DIG-PIC", 1, "", false},
        {0, 0, 0, "", 0, "", false}, // nothing while monitoring runs
    };
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    for (const Case &c : cases) {
        TheApp().m_nChannelMask = c.mask;
        g->m_abChannelDbAssociated[0] = c.db0;
        g->m_abChannelDbAssociated[1] = c.db1;
        TheApp().m_astrCardTypeName[0] = QLatin1String(c.card0);
        g_bOffline = c.offline;
        testing_support::Messages().Clear();
        view->OnNotifyList(false);
        const QStringList want = *c.message ? QStringList{QLatin1String(c.message)} : QStringList();
        EXPECT_EQ(testing_support::Messages().Texts(), want) << c.mask << " " << int(c.db0) << int(c.db1);
        EXPECT_EQ(view->CanSelectSignal(), c.canSelect) << c.mask << " " << int(c.db0) << int(c.db1);
    }
    // A double-click on a row gives no such message; a full list offers no selection and tells nothing.
    g_bOffline = 1;
    TheApp().m_nChannelMask = 0;
    testing_support::Messages().Clear();
    view->OnNotifyList(true);
    for (int i = 0; i < 50; ++i)
        AddManual(0, QStringLiteral("m%1").arg(i), 0x100 + i);
    view->OnNotifyList(false);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    TheApp().m_nChannelMask = 1;
    g->m_abChannelDbAssociated[0] = 1;
    EXPECT_FALSE(view->CanSelectSignal());
}

TEST_F(SignalViewCommandsTest, RowsAreColouredByTheirValidCode)
{
    const std::pair<const char *, QVariant> cases[] = {
        {"", QColor(0, 0, 0)},       {"x", QColor(0, 0, 0)},    {"0", QColor(0, 0, 0)},     {"1", QColor(0, 150, 0)},
        {"2", QColor(255, 0, 0)},    {"6", QColor(128, 0, 64)}, {"8", QColor(255, 0, 255)}, {"10", QColor(255, 0, 255)},
        {"16", QColor(255, 0, 255)}, {"3", QVariant()},
    };
    AddDb(0, QStringLiteral("a0"), 0x100);
    for (const auto &[valid, colour] : cases) {
        view->SetCell(0, V::Valid, QLatin1String(valid));
        EXPECT_EQ(view->List()->model()->index(0, 0).data(Qt::ForegroundRole), colour) << valid;
    }
}

TEST_F(SignalViewCommandsTest, ClicksPickTheRowAndItsLabelAndTheWheelMovesOneLine)
{
    for (int i = 0; i < 3; ++i)
        AddManual(0, QStringLiteral("m%1").arg(i), 0x100 + i);
    view->resize(700, 300);
    view->show();
    QTableView *list = view->List();
    auto click = [&](QPoint pos, Qt::MouseButton button) {
        QMouseEvent press(QEvent::MouseButtonPress, pos, list->viewport()->mapToGlobal(pos), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, list->viewport()->mapToGlobal(pos), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &release);
    };
    const QRect cell = list->visualRect(list->model()->index(2, 1));
    click(cell.center(), Qt::LeftButton);
    EXPECT_EQ(g_nSignalViewSelRow, 2);
    EXPECT_EQ(g_strSignalClickedText, QStringLiteral("m2<>M"));
    EXPECT_EQ(g_nSignalClickedColumn, 0);
    EXPECT_EQ(g_bSignalRowPicked, 1u);
    // Below the rows there is no cell: the left button clears the pick, the right one also the row.
    const QPoint empty(cell.center().x(), cell.bottom() + 3 * cell.height());
    ASSERT_FALSE(list->indexAt(empty).isValid());
    click(empty, Qt::LeftButton);
    EXPECT_EQ(g_bSignalRowPicked, 0u);
    EXPECT_EQ(g_nSignalViewSelRow, 2);
    click(empty, Qt::RightButton);
    EXPECT_EQ(g_nSignalViewSelRow, -1);
    EXPECT_TRUE(g_strSignalClickedText.isEmpty());

    for (int i = 3; i < 40; ++i)
        AddManual(0, QStringLiteral("m%1").arg(i), 0x100 + i);
    QCoreApplication::processEvents();
    QScrollBar *bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 2);
    const int before = bar->value();
    auto wheel = [&](int delta) {
        const QPointF pos(10, 10);
        QWheelEvent e(pos, list->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list->viewport(), &e);
    };
    wheel(-120);
    EXPECT_EQ(bar->value(), before + 1);
    wheel(-120);
    wheel(120);
    EXPECT_EQ(bar->value(), before + 1);
}

TEST_F(SignalViewCommandsTest, LivingSignAndTheHiddenColumnsKeepTheirWidths)
{
    QHeaderView *header = view->List()->horizontalHeader();
    for (int c = 4; c < 8; ++c)
        EXPECT_EQ(header->sectionResizeMode(c), QHeaderView::Fixed) << c;
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(header->sectionResizeMode(c), QHeaderView::Interactive) << c;
    // A hidden column that gets a width is set back to 0 by the next header change; Data keeps its own.
    const std::pair<int, int> given[] = {{5, 35}, {6, 40}, {7, 45}, {3, 150}};
    for (const auto &[column, width] : given)
        view->List()->setColumnWidth(column, width);
    QCoreApplication::processEvents();
    for (int c = 5; c < 8; ++c)
        EXPECT_EQ(view->List()->columnWidth(c), 0) << c;
    EXPECT_EQ(view->List()->columnWidth(3), 150);
}

} // namespace
