// Map Channels run from the filter table dialog with the real channel mapper: whole channels move to the mapped
// channel, the list is stored first and the combo's channel shown again after OK; any other end changes nothing.
#include "../harness/TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "filters/ui/ChnlMapper.h"
#include "filters/FilterBankRows.h"
#include "filters/FilterTableImage.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/CoolListCtrl.h"
#include "transmit/ui/EditListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

using namespace filters;

namespace {

QStringList Row(int channel, int r, const QString &protocol = QStringLiteral("CAN - STD"))
{
    QStringList row = {QString::number(r + 1), QStringLiteral("c%1r%2").arg(channel).arg(r), "Pass", "100", "XX",
                       "Active", "1", protocol};
    while (row.size() < kFilterColumns)
        row << QStringLiteral("h%1").arg(row.size());
    return row;
}

QString Name(const QStringList &row)
{
    return row.value(1);
}

enum class End { Ok, Cancel, Escape, CloseBox };

struct MapperRun {
    explicit MapperRun(QStringList p = {}, End e = End::Ok) : picks(std::move(p)), end(e) {}
    QStringList picks; // the mapped-channel cell of each listed row, in list order
    End end = End::Ok;
    // What the mapper showed and saw.
    bool seen = false;
    QStringList listed;
    uint32_t inFilterTable = 0;
    uint32_t fromFilterTable = 0;
};

class MapChannelsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        app.m_nChannelMask = 0xFFF;
        for (int i = 0; i < 12; ++i) {
            app.m_astrCardTypeName[i] = QStringLiteral("VX-CAN-SJA1000");
            g_astrChannelNames[i] = QStringLiteral("CH#") + QChar(u'A' + i);
        }
    }

    // Channel c gets n rows of its own, and the grid a CAN - STD mark so that the mapper lists it.
    void Give(int c, int n)
    {
        for (int r = 0; r < n; ++r)
            AppendFilterChannelRow(dlg.m_astrTable[c - 1], Row(c, r));
        marks[c][1] = 1;
    }
    // The dialog opens (which forgets the grid of any earlier file) and a file's grid is as the marks give it.
    void Open()
    {
        TheApp().m_nFilterDataSaveStatus = 0;
        dlg.OnInitDialog();
        std::memcpy(dlg.m_abChannelProtocols, marks, sizeof marks);
        dlg.m_pMapChannels->setEnabled(true);
        TheApp().m_wChangeMask = 0;
        dlg.m_bSaved = 1;
    }
    // Shows channel n as the combo's pick does.
    void ShowChannel(int n)
    {
        dlg.m_pChannel->setCurrentIndex(dlg.m_pChannel->findText(g_astrChannelNames[n - 1]));
        dlg.OnSelchangeChannel();
    }
    void Run(MapperRun &run)
    {
        QTimer::singleShot(0, [&run] {
            auto *mapper = qobject_cast<CChnlMapper *>(QApplication::activeModalWidget());
            if (mapper == nullptr)
                return;
            run.seen = true;
            run.inFilterTable = COzmGlobalsMgr::GetInstance()->m_bInFilterTable;
            run.fromFilterTable = mapper->m_bFromFilterTable;
            CCoolListCtrl *list = mapper->m_lstMap;
            for (int r = 0; r < list->rowCount(); ++r) {
                run.listed << list->CellText(r, 0) + " " + list->CellText(r, 1);
                list->SetCellText(r, 2, run.picks.value(r));
            }
            switch (run.end) {
            case End::Ok: QTest::mouseClick(mapper->OkButton(), Qt::LeftButton); break;
            case End::Cancel: QTest::mouseClick(mapper->CancelButton(), Qt::LeftButton); break;
            case End::Escape: QTest::keyClick(mapper, Qt::Key_Escape); break;
            case End::CloseBox: mapper->close(); break;
            }
        });
        dlg.OnMapChannels();
        ASSERT_TRUE(run.seen);
    }
    QStringList Names(int c) const
    {
        QStringList names;
        for (const QStringList &row : FilterChannelRows(dlg.m_astrTable[c - 1]))
            names << Name(row);
        return names;
    }
    QStringList ListNames() const
    {
        QStringList names;
        for (int r = 0; r < dlg.m_pRows->rowCount(); ++r)
            names << dlg.m_pList->CellText(r, 1);
        return names;
    }

    CRxFrmFltTable dlg;
    uint8_t marks[20][20] = {};
};

QStringList Rows(int c, int n)
{
    QStringList names;
    for (int r = 0; r < n; ++r)
        names << Name(Row(c, r));
    return names;
}

} // namespace

TEST_F(MapChannelsDialog, CancelEscapeAndTheCloseBoxChangeNothing)
{
    for (End end : {End::Cancel, End::Escape, End::CloseBox}) {
        Give(1, 2);
        Give(2, 1);
        Open();
        dlg.m_pRows->item(0, 1)->setText("edited in the list");
        MapperRun run({"CH#C", "CH#C"}, end);
        Run(run);
        EXPECT_EQ(run.inFilterTable, 1u);
        EXPECT_EQ(run.fromFilterTable, 1u);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bInFilterTable, 0u);
        EXPECT_EQ(Names(1), Rows(1, 2)); // not even the list was stored
        EXPECT_EQ(Names(2), Rows(2, 1));
        EXPECT_TRUE(Names(3).isEmpty());
        EXPECT_EQ(ListNames(), (QStringList{"edited in the list", "c1r1"}));
        EXPECT_TRUE(dlg.m_pMapChannels->isEnabled());
        EXPECT_EQ(dlg.m_bSaved, 1);
        for (auto &channel : dlg.m_astrTable)
            ClearFilterChannel(channel);
        std::memset(marks, 0, sizeof marks);
    }
}

TEST_F(MapChannelsDialog, NoMarksOrNoPickMovesNothingButReloadsAndDisables)
{
    for (bool withMarks : {false, true}) {
        for (auto &channel : dlg.m_astrTable)
            ClearFilterChannel(channel);
        Give(1, 2);
        Give(4, 1);
        if (!withMarks)
            std::memset(marks, 0, sizeof marks);
        Open();
        dlg.m_pList->selectRow(1);
        MapperRun run;
        Run(run);
        EXPECT_EQ(run.listed, (withMarks ? QStringList{"1 CAN - STD", "4 CAN - STD"} : QStringList()));
        EXPECT_EQ(Names(1), Rows(1, 2));
        EXPECT_EQ(Names(4), Rows(4, 1));
        EXPECT_EQ(ListNames(), Rows(1, 2));
        EXPECT_TRUE(dlg.m_pList->selectionModel()->selectedRows().isEmpty()); // reloaded
        EXPECT_FALSE(dlg.m_pMapChannels->isEnabled());
        EXPECT_EQ(dlg.m_bSaved, 1); // nothing moved: nothing to ask about
        EXPECT_EQ(TheApp().m_wChangeMask & 2, 0);
    }
}

// Each case: the picks of the listed channels 1, 2 and 3 (each with rows of its own) and what 1 to 3 then hold.
TEST_F(MapChannelsDialog, MovesReadTheTableAsStoredAndDestinationsKeepTheirRowsFirst)
{
    struct Case {
        const char *label;
        QStringList picks;
        QStringList one, two, three;
    };
    const QStringList a = Rows(1, 2), b = Rows(2, 1), c = Rows(3, 2);
    const Case cases[] = {
        {"1->1", {"CH#A", "", ""}, a, b, c},
        {"1->3, 2->3", {"CH#C", "CH#C", ""}, {}, {}, c + a + b},
        {"1->3, 3->3", {"CH#C", "", "CH#C"}, {}, b, a + c},
        {"swap", {"CH#B", "CH#A", ""}, b, a, c},
        {"chain", {"CH#B", "CH#C", ""}, {}, a, c + b},
        {"trimmed", {" CH#C ", "", ""}, {}, b, c + a},
        {"unknown name", {"nobody", "CH#A", ""}, a + b, {}, c}, // passed over: channel 1 keeps its rows
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.label);
        for (auto &channel : dlg.m_astrTable)
            ClearFilterChannel(channel);
        std::memset(marks, 0, sizeof marks);
        Give(1, 2);
        Give(2, 1);
        Give(3, 2);
        Open();
        MapperRun run(k.picks);
        Run(run);
        EXPECT_EQ(run.listed, (QStringList{"1 CAN - STD", "2 CAN - STD", "3 CAN - STD"}));
        EXPECT_EQ(Names(1), k.one);
        EXPECT_EQ(Names(2), k.two);
        EXPECT_EQ(Names(3), k.three);
        EXPECT_EQ(ListNames(), k.one); // the combo's channel 1 shown again
        for (int r = 0; r < dlg.m_pRows->rowCount(); ++r)
            EXPECT_EQ(dlg.m_pList->CellText(r, 0), QString::number(r + 1));
        for (const auto &channel : dlg.m_astrScratch)
            for (const QStringList &column : channel)
                EXPECT_TRUE(column.isEmpty());
    }
}

TEST_F(MapChannelsDialog, TheListIsStoredFirstWithItsNewRowAndItsRadios)
{
    for (bool move : {true, false}) {
        SCOPED_TRACE(move);
        for (auto &channel : dlg.m_astrTable)
            ClearFilterChannel(channel);
        Give(1, 1);
        Give(2, 1);
        Open();
        // A row added to the shown channel 1 and "Bloc&k Frames" checked, neither stored yet.
        const int r = dlg.m_pRows->rowCount();
        dlg.m_pRows->setRowCount(r + 1);
        const QStringList added = Row(1, 7);
        for (int k = 0; k < kFilterColumns; ++k)
            dlg.m_pRows->setItem(r, k, new QStandardItem(added[k]));
        dlg.m_pBlock->click();
        MapperRun run({move ? "CH#C" : "", "CH#A"});
        Run(run);
        if (move) {
            EXPECT_EQ(Names(3), Rows(1, 1) + QStringList{"c1r7"});
            EXPECT_EQ(Names(1), Rows(2, 1));
        } else {
            EXPECT_EQ(Names(1), Rows(1, 1) + QStringList{"c1r7"} + Rows(2, 1));
        }
        // The flags stay with their channel: channel 1 still blocks.
        EXPECT_EQ(dlg.m_anBlock[0], 1u);
        EXPECT_EQ(dlg.m_anBlock[2], 0u);
        EXPECT_TRUE(dlg.m_pBlock->isChecked());
        ShowChannel(3);
        EXPECT_FALSE(dlg.m_pBlock->isChecked());
        ShowChannel(1);
        EXPECT_TRUE(dlg.m_pBlock->isChecked());
    }
}

TEST_F(MapChannelsDialog, AChannelOfTwoProtocolsMovesWhole)
{
    AppendFilterChannelRow(dlg.m_astrTable[1], Row(2, 0, "CAN - STD"));
    AppendFilterChannelRow(dlg.m_astrTable[1], Row(2, 1, "J1939"));
    marks[2][1] = 1;
    marks[2][6] = 1;
    Open();
    MapperRun run({"CH#F"});
    Run(run);
    EXPECT_EQ(run.listed, QStringList{"2 CAN - STD, J1939"});
    EXPECT_TRUE(Names(2).isEmpty());
    EXPECT_EQ(Names(6), (QStringList{"c2r0", "c2r1"}));
    // Moved rows mark the table edited: Open, Clear and the close box ask before they are lost.
    EXPECT_EQ(dlg.m_bSaved, 0);
    EXPECT_EQ(TheApp().m_nFilterDataSaveStatus, 1u);
    EXPECT_NE(TheApp().m_wChangeMask & 2, 0);
    EXPECT_EQ(TheApp().m_bConfigSaved, 0u);
}

TEST_F(MapChannelsDialog, TheCombosChannelIsShownWhenTheLowerChannelsAreAbsent)
{
    TheApp().m_nChannelMask = 0xFF0; // channels 5 to 12
    Give(5, 1);
    Give(6, 2);
    Open();
    ASSERT_EQ(dlg.m_pChannel->currentText(), "CH#E");
    MapperRun run({"", "CH#E"});
    Run(run);
    EXPECT_EQ(ListNames(), Rows(5, 1) + Rows(6, 2));
    EXPECT_EQ(dlg.m_nCurChannel, 5);
    EXPECT_EQ(g_nShownFilterChannel, 5);
}

TEST_F(MapChannelsDialog, ANameTwiceInTheNameTableMeansTheFirstChannel)
{
    g_astrChannelNames[9] = QStringLiteral("CH#D"); // channels 4 and 10 share a name
    Give(1, 1);
    Open();
    MapperRun run({"CH#D"});
    Run(run);
    EXPECT_EQ(Names(4), Rows(1, 1));
    EXPECT_TRUE(Names(10).isEmpty());
}

// A combo that names no channel: the list shows the rows of the channel it held again, so the next store does
// not write an empty list over them.
TEST_F(MapChannelsDialog, AComboNamingNoChannelReloadsTheListsChannel)
{
    Give(2, 2);
    Give(3, 1);
    Open();
    ShowChannel(2);
    dlg.m_pChannel->setCurrentIndex(-1);
    MapperRun run({"", "CH#B"}); // channel 3's rows join channel 2
    Run(run);
    EXPECT_EQ(dlg.m_nCurChannel, 2);
    EXPECT_EQ(ListNames(), Rows(2, 2) + Rows(3, 1));
    dlg.SelectChannel(2); // the next store keeps them
    EXPECT_EQ(Names(2), Rows(2, 2) + Rows(3, 1));
}

// The combo's entry names its channel by number, so a name table changed since the dialog opened still shows that
// channel; with no entry selected the list's own channel is shown again, and with none of its own the list stays
// empty.
TEST_F(MapChannelsDialog, ARenamedEntryKeepsItsChannelAndNoEntryReloadsTheListsChannelOrNone)
{
    Give(2, 2);
    Open();
    ShowChannel(2);
    // The entry keeps the channel it was made for, whatever the channel is called since.
    g_astrChannelNames[1] = QStringLiteral("renamed");
    MapperRun run({""});
    Run(run);
    EXPECT_EQ(dlg.m_nCurChannel, 2);
    EXPECT_EQ(ListNames(), Rows(2, 2));

    // No entry selected: the list's own channel again, or none.
    dlg.m_pChannel->setCurrentIndex(-1);
    MapperRun own({""});
    Run(own);
    EXPECT_EQ(dlg.m_nCurChannel, 2);
    EXPECT_EQ(ListNames(), Rows(2, 2));
    dlg.m_nCurChannel = 0; // the list holds no channel
    MapperRun again({""});
    Run(again);
    EXPECT_EQ(dlg.m_pRows->rowCount(), 0);
    EXPECT_EQ(Names(2), Rows(2, 2));
}

// The combo names another channel than the list holds (set without its selection handler): that channel is shown.
TEST_F(MapChannelsDialog, TheCombosChannelIsShownNotTheListsOwn)
{
    Give(1, 1);
    Give(3, 2);
    Open();
    ASSERT_EQ(dlg.m_nCurChannel, 1);
    dlg.m_pChannel->setCurrentIndex(dlg.m_pChannel->findText("CH#C"));
    MapperRun run({"", ""});
    Run(run);
    EXPECT_EQ(dlg.m_nCurChannel, 3);
    EXPECT_EQ(ListNames(), Rows(3, 2));
    EXPECT_EQ(Names(1), Rows(1, 1)); // the list's rows were stored into channel 1 first
}

TEST_F(MapChannelsDialog, TheCombosFirstEntryCountsToo)
{
    Give(1, 1);
    Give(3, 2);
    Open();
    ShowChannel(3);
    dlg.m_pChannel->setCurrentIndex(0); // "CH#A", without its selection handler
    MapperRun run({"", ""});
    Run(run);
    EXPECT_EQ(dlg.m_nCurChannel, 1);
    EXPECT_EQ(ListNames(), Rows(1, 1));
}

namespace {

// What the user met in the mapper on one way of opening the drop-down of the first row.
struct DropDownSeen {
    bool opened = false;
    bool shown = false;
    int row = -1;
    QStringList entries;
    int scrolled = -1; // the list's horizontal scroll position afterwards
};

// The visible middle of the mapped-channel cell of a row: where a user's pointer lands on it.
QPoint CellPoint(CCoolListCtrl *list, int row)
{
    const QRect cell = list->visualRect(list->model()->index(row, 2)) & list->viewport()->rect();
    return cell.center();
}

DropDownSeen Seen(CCoolListCtrl *list)
{
    DropDownSeen s;
    CCoolCombo *combo = list->Combo();
    // The window system hands the focus to the drop-down's list once it is up: what the user sees is after that.
    if (combo != nullptr && combo->view()->window()->isVisible()) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(combo->view()->window()));
    }
    s.opened = combo != nullptr;
    s.scrolled = list->horizontalScrollBar()->value();
    if (combo != nullptr) {
        s.shown = combo->isVisible();
        s.row = list->m_nItem;
        for (int i = 0; i < combo->count(); ++i)
            s.entries << combo->itemText(i);
        combo->hidePopup();
    }
    return s;
}

} // namespace

// The mapper as the user reaches it: the filter table shown, its Map Channels button pressed, the mapped-channel
// cell clicked, double-clicked, or chosen with F2 or Alt+Down.
TEST_F(MapChannelsDialog, TheMappedChannelCellOpensItsDropDownInTheRunningDialog)
{
    enum class How { Click, DoubleClick, F2, AltDown };
    for (How how : {How::Click, How::DoubleClick, How::F2, How::AltDown}) {
        for (auto &channel : dlg.m_astrTable)
            ClearFilterChannel(channel);
        std::memset(marks, 0, sizeof marks);
        Give(1, 2);
        Give(2, 1);
        Open();
        dlg.show();
        DropDownSeen seen;
        QString header;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto *mapper = qobject_cast<CChnlMapper *>(QApplication::activeModalWidget());
            if (mapper == nullptr)
                return;
            ran = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(mapper));
            CCoolListCtrl *list = mapper->m_lstMap;
            const QPoint at = CellPoint(list, 1);
            switch (how) {
            case How::Click: QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at); break;
            case How::DoubleClick:
                // Through the window, as the window system delivers it: the open drop-down takes what reaches it.
                QTest::mouseDClick(mapper->windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(mapper, at));
                break;
            case How::F2:
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(list->model()->index(1, 0)).center());
                if (list->Combo() != nullptr)
                    list->Combo()->hidePopup();
                QTest::keyClick(list, Qt::Key_F2);
                break;
            case How::AltDown:
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(list->model()->index(1, 0)).center());
                QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
                break;
            }
            seen = Seen(list);
            header = list->horizontalHeaderItem(2)->text();
            // The whole header stays in view: no column is cut at the list's left edge.
            const int left = list->horizontalHeader()->sectionViewportPosition(0);
            EXPECT_EQ(left, 0) << int(how);
            EXPECT_LE(list->horizontalHeader()->sectionViewportPosition(2) + list->columnWidth(2),
                      list->viewport()->width())
                << int(how);
            if (list->Combo() != nullptr && list->Combo()->count() > 2) {
                list->Combo()->setCurrentIndex(2);
                emit list->Combo()->activated(2);
            }
            QTest::mouseClick(mapper->OkButton(), Qt::LeftButton);
        });
        QTest::mouseClick(dlg.m_pMapChannels, Qt::LeftButton);
        ASSERT_TRUE(ran) << int(how);
        EXPECT_TRUE(seen.opened) << int(how);
        EXPECT_TRUE(seen.shown) << int(how);
        EXPECT_EQ(seen.row, 1) << int(how);
        // Every channel that carries the row's protocol, each once and in channel order.
        QStringList every;
        for (int i = 0; i < 12; ++i)
            every << g_astrChannelNames[i];
        EXPECT_EQ(seen.entries, every) << int(how);
        EXPECT_EQ(seen.scrolled, 0) << int(how);
        // The pick reached the table: channel 2's row moved to channel 3.
        EXPECT_EQ(Names(3), Rows(2, 1)) << int(how);
        dlg.hide();
    }
}
