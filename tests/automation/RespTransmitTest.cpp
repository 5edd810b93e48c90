// Picking transmit frame table rows for the in-place monitor: the list of the table's rows, the rows appended on
// OK (known keys skipped, at most 50), the automatic picks of Add New Frame and of an empty table, and the in-place
// commands running the installed dialog.
#include "automation/ui/RespTransmit.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/RespTransmitState.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/InPlaceRows.h"
#include "monitor/ui/InPlaceView.h"
#include "app/MonitoringFlags.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftRows.h"

#include "TestMain.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace inplace;

namespace {

// One transmit table row as a test writes it. The defaulted members describe a plain one-shot
// frame, so a test spells out type, interval, flag and associate only when it checks them.
struct Frame {
    int line;
    const char *id;
    int channel;
    const char *protocol;
    const char *type = "One Shot";
    int interval = 0;
    int flag = 0;
    int associate = 0;
};

// Fixture that works on the global transmit table and channel names, which outlive a single test.
// Each test builds its own table with SetTable and drives a real dialog against a local view.
class RespTransmitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names sit at index channel - 1, so a frame with nChannel 2 is expected to show "CH2"
        // from index 1. Twelve names are filled, which makes 12 the last channel with a name here.
        for (int k = 0; k < 12; ++k)
            g_astrChannelNames[k] = QStringLiteral("CH%1").arg(k + 1);
        g_bOffline = 1;
    }
    // Leaves the global list with just its blank end node, so no frames carry over into the next
    // test.
    void TearDown() override { SetTable({}); }

    // Replaces the whole global list, so node pointers taken before the call are dangling
    // afterwards. Header and acronym are derived from the identifier ("hdr 101", "ACR_101") to let
    // a test tell which row a cell came from.
    static void SetTable(std::initializer_list<Frame> frames)
    {
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        FreeTftFrameList(ts.pTftHead);
        // The list ends in a blank node that is not a row. With no frames, the head is itself that
        // node, so head and current are the same.
        auto *head = new TftFrameNode;
        TftFrameNode *tail = head;
        for (const Frame &f : frames) {
            tail->nLineNo = f.line;
            tail->strFrameId = QString::fromLatin1(f.id);
            tail->nChannel = f.channel;
            tail->strProtocol = QString::fromLatin1(f.protocol);
            tail->strHeaderDetails = QStringLiteral("hdr ") + tail->strFrameId;
            tail->strAcronym = QStringLiteral("ACR_") + tail->strFrameId;
            tail->strData = QStringLiteral("01 02");
            tail->strType = QString::fromLatin1(f.type);
            tail->nIntervalMs = f.interval;
            tail->nFlags = f.flag;
            tail->nAssociate = f.associate;
            // Each filled node gets a blank successor, which the next frame fills or which stays
            // as the end. Two frames thus make three nodes.
            tail->pNext = new TftFrameNode;
            tail = tail->pNext;
        }
        ts.pTftHead = head;
        // Current points to the blank end node, not to the last frame.
        ts.pTftCurrent = tail;
    }

    // Builds a monitor row whose key is the identifier in decimal and whose frame ID is upper-case
    // hex: 0x7E8 gives key "2024" and frame ID "7E8".
    static ListRow Row(uint32_t id, const char *channel, const char *protocol = "CAN - STD")
    {
        ListRow r;
        r.cells[kColKey] = QString::number(id);
        r.cells[kColChannel] = QString::fromLatin1(channel);
        r.cells[kColFrameId] = QString::number(id, 16).toUpper();
        r.cells[kColProtocol] = QString::fromLatin1(protocol);
        return r;
    }

    // A missing item and an empty cell both come back as an empty string, so a check against
    // QString() accepts either.
    static QString Text(const CRespTransmit &dlg, int row, int col)
    {
        const QTableWidgetItem *it = dlg.List()->item(row, col);
        return it ? it->text() : QString();
    }

    // Replaces the selection with the given rows. The Select flag adds to what is already
    // selected, so several rows accumulate, and the Rows flag widens the column 0 index to the
    // full row.
    static void SelectRows(CRespTransmit &dlg, std::initializer_list<int> rows)
    {
        dlg.List()->clearSelection();
        for (int r : rows)
            dlg.List()->selectionModel()->select(dlg.List()->model()->index(r, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(RespTransmitTest, ListsTheTableAndAppendsThePickedRowsNotYetShown)
{
    SetTable({{1, "7E8", 1, "CAN - STD"},
              {2, "18DAF110", 2, "CAN - EXT", "Periodic", 100, 0x40, 1},
              {3, "21", 0, "LIN_2x"},
              {4, "3C", 12, "CAN - STD"},
              {5, "3D", 13, "CAN - STD"}});
    CInPlaceView view;
    // Same identifier and channel as the first table row, so picking that row later must add
    // nothing.
    view.AppendPickedRow(Row(0x7E8, "CH1"));
    CRespTransmit dlg(view);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Select Frame"));
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    ASSERT_EQ(dlg.List()->rowCount(), 5);
    EXPECT_EQ(dlg.List()->horizontalHeaderItem(1)->text(), QStringLiteral("Line. No."));
    EXPECT_EQ(dlg.List()->horizontalHeaderItem(2)->text(), QStringLiteral("Frame ID"));
    for (int c = 11; c <= 14; ++c)
        EXPECT_TRUE(dlg.List()->isColumnHidden(c)) << c;
    EXPECT_FALSE(dlg.List()->isColumnHidden(10));

    // Line, identifier, header, protocol, acronym, data, channel, hot key, type, interval, flag, count, manual,
    // associate
    EXPECT_EQ(Text(dlg, 1, 1), QStringLiteral("2"));
    EXPECT_EQ(Text(dlg, 1, 2), QStringLiteral("18DAF110"));
    EXPECT_EQ(Text(dlg, 1, 7), QStringLiteral("CH2"));
    EXPECT_EQ(Text(dlg, 1, 10), QStringLiteral("100"));
    // The flag is shown in decimal, 0x40 as 64. Its column is hidden but still filled.
    EXPECT_EQ(Text(dlg, 1, 11), QStringLiteral("64"));
    EXPECT_FALSE(dlg.List()->item(1, 0)->icon().isNull()); // remote and associated
    EXPECT_TRUE(dlg.List()->item(0, 0)->icon().isNull());
    EXPECT_EQ(Text(dlg, 2, 7), QString());  // every enabled channel names no channel here
    EXPECT_EQ(Text(dlg, 3, 7), QStringLiteral("CH12"));
    EXPECT_EQ(Text(dlg, 4, 7), QString()); // no channel 13
    EXPECT_EQ(Text(dlg, 2, 10), QString()); // a one-shot row has no interval

    SelectRows(dlg, {0, 1});
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(view.Rows().Count(), 2); // 7E8 on CH1 was there already
    const ListRow &added = view.Rows().m_aRows[1];
    // The key is decimal text, 417001744 for 0x18DAF110, while the frame ID cell keeps the hex
    // form.
    EXPECT_EQ(added.cells[kColKey], QString::number(0x18DAF110));
    EXPECT_EQ(added.cells[kColChannel], QStringLiteral("CH2"));
    EXPECT_EQ(added.cells[kColFrameId], QStringLiteral("18DAF110"));
    EXPECT_EQ(added.cells[kColHeader], QStringLiteral("hdr 18DAF110"));
    EXPECT_EQ(added.cells[kColAcronym], QStringLiteral("ACR_18DAF110"));
    EXPECT_EQ(added.cells[kColProtocol], QStringLiteral("CAN - EXT"));
    // The table's data "01 02" is not carried into the monitor row.
    EXPECT_EQ(added.cells[kColData], QString());
    // Skipping the row already present is silent.
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(RespTransmitTest, IdentifierProtocolAndEightDataBytesShowWholeOnOneLine)
{
    SetTable({{1, "1FFFFFFF", 1, "J1850 - 1H (VPWM)"}, {2, "000007FF", 2, "CAN - STD"}});
    // The long data texts are written straight into the nodes, before the dialog reads the table.
    TftFrameNode *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    head->strData = QStringLiteral("DD DD DD DD DD DD DD DD ");
    head->pNext->strData = QStringLiteral("88 88 88 88 88 88 88 88 ");
    CInPlaceView view;
    CRespTransmit dlg(view);
    ASSERT_TRUE(dlg.OnInitDialog());
    const QTableWidget &list = *dlg.List();
    // Qt's item views pad cell text by this style metric plus one pixel on each side.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    for (int row = 0; row < 2; ++row)
        for (int c : {int(tft::kColFrameId), int(tft::kColProtocol), int(tft::kColData)}) {
            const QString text = Text(dlg, row, c);
            // Width left for text: a 100 pixel column with a grid line and a margin of 3 leaves
            // 100 - 1 - 6 = 93.
            const int room = list.columnWidth(c) - (list.showGrid() ? 1 : 0) - 2 * margin;
            // elidedText returns its input unchanged only when it fits, so equality proves that
            // nothing is cut off.
            EXPECT_EQ(QFontMetrics(list.font()).elidedText(text, Qt::ElideRight, room), text)
                << row << " " << c << " \"" << text.toStdString() << "\"";
        }
}

TEST_F(RespTransmitTest, FullMonitorRefusesAndAMonitorFillingUpKeepsWhatWasAdded)
{
    SetTable({{1, "101", 1, "CAN - STD"}, {2, "102", 1, "CAN - STD"}});
    const QString full = QStringLiteral("Cannot add more than 50 frames into Inplace monitor");
    {
        CInPlaceView view;
        // Identifiers 0x200 to 0x231 don't collide with 101 or 102, so the limit is what stops the
        // pick, not the duplicate check.
        for (uint32_t i = 0; i < 50; ++i)
            view.AppendPickedRow(Row(0x200 + i, "CH1"));
        CRespTransmit dlg(view);
        dlg.OnInitDialog();
        // Shown without a modal loop, so that accept() can be called directly and visibility tells
        // whether the dialog closed.
        dlg.show();
        SelectRows(dlg, {0});
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible()); // stays open
        EXPECT_EQ(view.Rows().Count(), 50);
        ASSERT_EQ(testing_support::Messages().Count(), 1);
        EXPECT_EQ(testing_support::Messages().Texts()[0], full);
    }
    {
        CInPlaceView view;
        // One slot is free: the first pick lands at index 49, the second meets the limit and
        // raises the message, yet the dialog still closes as accepted.
        for (uint32_t i = 0; i < 49; ++i)
            view.AppendPickedRow(Row(0x200 + i, "CH1"));
        CRespTransmit dlg(view);
        dlg.OnInitDialog();
        dlg.show();
        SelectRows(dlg, {0, 1});
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(view.Rows().Count(), 50);
        EXPECT_EQ(view.Rows().Cell(49, kColFrameId), QStringLiteral("101"));
        // Messages add up within the test, so this one is the second.
        ASSERT_EQ(testing_support::Messages().Count(), 2);
        EXPECT_EQ(testing_support::Messages().Texts()[1], full);
    }
}

TEST_F(RespTransmitTest, AddNewFramePicksTheNewRowAndAnEmptyTableConfirmsAtOnce)
{
    SetTable({{1, "101", 1, "CAN - STD"}, {2, "102", 3, "CAN - STD"}});
    CInPlaceView view;
    TheApp().m_bAddingInPlaceFrame = 1;
    TheApp().m_nNewTftRow = 1;
    {
        CRespTransmit dlg(view);
        EXPECT_EQ(dlg.DoModal(), QDialog::Accepted); // no modal run: nothing to wait for
    }
    // The flag is global and has to be cleared before the next dialog, which tests the empty table
    // without it.
    TheApp().m_bAddingInPlaceFrame = 0;
    ASSERT_EQ(view.Rows().Count(), 1);
    EXPECT_EQ(view.Rows().Cell(0, kColFrameId), QStringLiteral("102"));
    EXPECT_EQ(view.Rows().Cell(0, kColChannel), QStringLiteral("CH3"));
    EXPECT_EQ(g_bTftEmptyOnSelect, 0u);

    SetTable({});
    CRespTransmit empty(view);
    EXPECT_EQ(empty.DoModal(), QDialog::Accepted);
    EXPECT_EQ(g_bTftEmptyOnSelect, 1u);
    // Accepting on an empty table adds nothing; the one row is from the first dialog.
    EXPECT_EQ(view.Rows().Count(), 1);
}

// The in-place commands with the installed dialog: a pick by the user, and Add New Frame's new table row
// becoming a monitor row without one.
TEST_F(RespTransmitTest, InPlaceCommandsRunTheInstalledDialog)
{
    RegisterInPlaceView();
    SetTable({{1, "101", 1, "CAN - STD"}, {2, "102", 1, "CAN - STD"}});
    CInPlaceView view;
    bool seen = false;
    // Queued before the command because OnSelectFrameFromTft blocks in the dialog's modal loop.
    // The zero timer fires inside that loop, and the click on OK ends it.
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<CRespTransmit *>(QApplication::activeModalWidget());
        if (dlg == nullptr)
            return;
        seen = true;
        SelectRows(*dlg, {1});
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    });
    view.OnSelectFrameFromTft();
    EXPECT_TRUE(seen);
    ASSERT_EQ(view.Rows().Count(), 1);
    EXPECT_EQ(view.Rows().Cell(0, kColFrameId), QStringLiteral("102"));
    EXPECT_EQ(g_bInPlaceRowsChanged, 1u);

    // The callback plays the part of adding a frame: it rebuilds the table with a third row and
    // reports that row's index, 2.
    SetInPlaceTransmitAddFrame([] {
        SetTable({{1, "101", 1, "CAN - STD"}, {2, "102", 1, "CAN - STD"}, {3, "7E8", 2, "CAN - STD"}});
        TheApp().m_nNewTftRow = 2;
    });
    view.OnAddNewFrame();
    // The callback is global, so it is removed before it can reach another test.
    SetInPlaceTransmitAddFrame(nullptr);
    ASSERT_EQ(view.Rows().Count(), 2);
    EXPECT_EQ(view.Rows().Cell(1, kColFrameId), QStringLiteral("7E8"));
    EXPECT_EQ(view.Rows().Cell(1, kColChannel), QStringLiteral("CH2"));
    // The command must not leave the adding flag set, or a later dialog would pick a row by
    // itself.
    EXPECT_EQ(TheApp().m_bAddingInPlaceFrame, 0u);
}

} // namespace
