// The monitor list models and the colour list: rows read from the store by index, growth without a reset, the
// live rows of the scrolling monitor, row colours by frame kind, hidden columns, the selected line and the wheel.
#include "ViewsTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "framework/ViewMgr.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/ScrollingMonitorList.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace mviews_test;

namespace {

// Exposes the delegate's style option.
class ProbeDelegate : public CFrameColourDelegate {
public:
    using CFrameColourDelegate::CFrameColourDelegate;
    QColor TextColour(const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        option.palette.setColor(QPalette::Text, Qt::black);
        initStyleOption(&option, index);
        return option.palette.color(QPalette::Text);
    }
};

} // namespace

TEST(MonitorListModel, RowsComeFromTheStoreByIndexAndGrowWithoutReset)
{
    StoreNode store(100);
    for (uint32_t i = 0; i < 100; ++i)
        PutRecord(store.A(), i, i * 100, 0x100 + i, i == 97 ? 0x42 : 0, {uint8_t(i)});
    CMonitorListModel model;
    // A wrapped store shown from its oldest slot 95: rows 0..4 are slots 95..99, row 5 is slot 0.
    model.SetStore(&store.A(), 95, 6, 1);
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.columnCount(), 11);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("1"));
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("15F"));
    EXPECT_EQ(model.index(5, 3).data().toString(), QStringLiteral("100"));
    EXPECT_EQ(model.StoreIndexOfRow(5), 0u);
    EXPECT_EQ(model.RowOfStoreIndex(97), 2);
    EXPECT_EQ(model.RowOfStoreIndex(50), -1);
    EXPECT_EQ(model.index(2, 8).data().toString(), QStringLiteral("Tx Rm"));
    EXPECT_EQ(model.index(2, 0).data(monitor_list::kKindRole).toUInt(), 66u);
    EXPECT_EQ(model.index(2, 0).data(monitor_list::kProtocolRole).toString(), QStringLiteral("CAN - STD"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("TimeStamp(\u00b5s)"));

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    model.SetRecordCount(10);
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(inserts.count(), 1);
    EXPECT_EQ(inserts.at(0).at(1).toInt(), 6);
    EXPECT_EQ(inserts.at(0).at(2).toInt(), 9);
    EXPECT_EQ(model.rowCount(), 10);
    model.SetRecordCount(1000); // never more rows than the store has slots
    EXPECT_EQ(model.rowCount(), 100);

    // Relative times: each row from the record above it.
    model.SetAbsoluteTime(false);
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("00:00:00:001:000"));
}

// The pin change of an input record is told against the input record listed before it, in whatever order the
// rows are drawn (a click repaints one row alone); the first input record of the list changes nothing.
TEST(MonitorListModel, PinChangesCompareWithTheInputRecordListedBefore)
{
    StoreNode store(10);
    PutRecord(store.A(), 0, 100, 0x01, 0x300, {0x01});
    PutRecord(store.A(), 1, 200, 0x123, 0, {0x00}); // a CAN frame between them
    PutRecord(store.A(), 2, 300, 0x01, 0x300, {0x01});
    PutRecord(store.A(), 3, 400, 0x00, 0x300, {0x00});
    CMonitorListModel model;
    model.SetStore(&store.A(), 0, 4, 1);
    CTavorlinApp &app = TheApp();
    app.m_bDigPin1Reported = 1;
    app.m_bDigPin2Reported = 0;
    const QString same = QStringLiteral("DigPin#1 no change");
    const QString fell = QStringLiteral("DigPin#1 high to low");
    const struct {
        int row;
        QString text;
    } reads[] = {{3, fell}, {0, same}, {2, same}, {3, fell}, {0, same}, {2, same}};
    for (const auto &r : reads)
        EXPECT_EQ(model.index(r.row, frame_row::kColHeader).data().toString(), r.text) << r.row;

    // A list shown from another first record has other input rows: record 2 is now the first input listed.
    model.SetStore(&store.A(), 1, 3, 2);
    EXPECT_EQ(model.index(1, frame_row::kColHeader).data().toString(), same);

    // Rows stored after the shown ones are looked for too: the third input compares with the second.
    StoreNode grown(10);
    PutRecord(grown.A(), 0, 100, 0x01, 0x300, {0x01});
    PutRecord(grown.A(), 1, 200, 0x00, 0x300, {0x00});
    PutRecord(grown.A(), 2, 300, 0x00, 0x300, {0x00});
    CMonitorListModel growing;
    growing.SetStore(&grown.A(), 0, 1, 1);
    EXPECT_EQ(growing.index(0, frame_row::kColHeader).data().toString(), same);
    growing.SetRecordCount(3);
    EXPECT_EQ(growing.index(2, frame_row::kColHeader).data().toString(), same);
    EXPECT_EQ(growing.index(1, frame_row::kColHeader).data().toString(), fell);
    app.m_bDigPin1Reported = 0;
    app.m_wLastDigitalPins = 0xFFFF;
}

TEST(MonitorListModel, LiveRowsKeepAPageAndNeverReset)
{
    CScrollingRowsModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &CScrollingRowsModel::topRowRemoved);
    model.SetRowsPerPage(2);
    for (int i = 0; i < 3; ++i) {
        scroll_monitor::Row row;
        row.cells[0] = QString::number(i + 1);
        row.nKindCode = 2;
        if (model.RowCount() >= model.RowsPerPage())
            model.RemoveFirstRow();
        model.AppendRow(row);
    }
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(model.index(1, 0).data(monitor_list::kKindRole).toUInt(), 2u);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(model.columnCount(), 10);
}

TEST(ColorList, RowColoursByKindAndProtocol)
{
    CScrollingRowsModel model;
    struct Case {
        uint32_t kind;
        const char *protocol;
        int entry; // -1: the list's own colour
    } cases[] = {{66, "CAN - STD", 6}, {0, "I/O", 8},     {0, "CAN - STD", 1},   {12, "CAN - STD", -1},
                 {2, "CAN - STD", 0},  {64, "LIN_2x", 7}, {16, "CAN - STD", -1}, {10, "J1939", 4}};
    for (const Case &c : cases) {
        scroll_monitor::Row row;
        row.nKindCode = c.kind;
        row.cells[scroll_monitor::kColProtocol] = QLatin1String(c.protocol);
        model.AppendRow(row);
    }
    CViewMgr *views = CViewMgr::GetInstance();
    ProbeDelegate delegate;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QColor expected =
            cases[i].entry < 0 ? QColor(Qt::black) : platform::ToQColor(views->m_aFrameColors[cases[i].entry]);
        EXPECT_EQ(delegate.TextColour(model.index(i, 3)), expected) << i;
    }
    // A changed colour shows at the next drawing.
    views->m_aFrameColors[6] = 0x123456;
    EXPECT_EQ(delegate.TextColour(model.index(0, 3)), platform::ToQColor(0x123456));
}

TEST(ColorList, HiddenColumnsClickAndWheel)
{
    StoreNode store(100);
    for (uint32_t i = 0; i < 100; ++i)
        PutRecord(store.A(), i, i, i, 0, {});
    CMonitorListModel model;
    model.SetStore(&store.A(), 0, 100, 1);
    CColorList list;
    list.SetHiddenColumns({9, 10});
    list.setModel(&model);
    list.resize(400, 200);
    list.show();
    EXPECT_TRUE(list.isColumnHidden(9));
    EXPECT_TRUE(list.isColumnHidden(10));

    g_bConfigModified = 0;
    list.horizontalHeader()->resizeSection(9, 80); // a hidden column stays hidden
    EXPECT_TRUE(list.isColumnHidden(9));
    list.horizontalHeader()->resizeSection(3, 120); // a width set by code marks nothing
    EXPECT_EQ(g_bConfigModified, 0u);
    // Dragging the divider of column 3 marks the configuration modified.
    QHeaderView *header = list.horizontalHeader();
    const int edge = header->sectionViewportPosition(3) + header->sectionSize(3) - 1;
    const QPoint grip(edge, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(30, 0)),
                     header->viewport()->mapToGlobal(QPointF(grip + QPoint(30, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, grip + QPoint(30, 0));
    EXPECT_EQ(g_bConfigModified, 1u);

    QSignalSpy clicks(&list, &CColorList::rowClicked);
    const QRect cell = list.visualRect(model.index(2, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(list.m_nClickedRow, 3u);
    EXPECT_EQ(g_strSelectedLineNo, QStringLiteral("3"));
    EXPECT_EQ(g_bLineNoSelected, 1u);
    ASSERT_EQ(clicks.count(), 1);

    // A click beside the rows marks the line selected again but keeps its text.
    g_bLineNoSelected = 0;
    model.SetRecordCount(100);
    CMonitorListModel empty;
    list.setModel(&empty);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(g_bLineNoSelected, 1u);
    EXPECT_EQ(g_strSelectedLineNo, QStringLiteral("3"));

    list.setModel(&model);
    QSignalSpy pages(&list, &CColorList::pageRequested);
    // The wheel pages the list: towards the user one page down, away from the user one page up.
    list.doItemsLayout();
    QScrollBar *bar = list.verticalScrollBar();
    bar->setValue(10);
    const int page = bar->pageStep();
    ASSERT_GT(page, 1);
    ASSERT_GT(bar->maximum(), 10 + page);
    // A wheel without a vertical turn counts as towards the user.
    struct Wheel {
        QPoint delta;
        int value;
        bool up;
    } wheels[] = {
        {QPoint(0, -120), 10 + page, false}, {QPoint(0, 120), 10 - page, true}, {QPoint(120, 0), 10 + page, false}};
    for (const Wheel &w : wheels) {
        bar->setValue(10);
        QWheelEvent e(QPointF(10, 10), list.mapToGlobal(QPointF(10, 10)), QPoint(), w.delta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list.viewport(), &e);
        EXPECT_EQ(bar->value(), w.value) << w.delta.x() << " " << w.delta.y();
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(pages.takeLast().at(0).toBool(), w.up) << w.delta.x() << " " << w.delta.y();
    }
}

TEST(ScrollingMonitorList, PublishedListTakesTheRefreshRowsAndKeepsAPage)
{
    StoreNode store(1000);
    for (uint32_t i = 0; i < 30; ++i)
        PutRecord(store.A(), i, i, i, 0, {});
    store.A().SetWriteIndex(30);
    RecordingDevice dev;
    dev.CountStoreA();
    dev.ListMessageChannels({});
    g_pVXDevice = &dev;
    g_bMultiFrameMonitorOpen = 1;
    {
        CScrollingMonitorList list;
        list.resize(300,
                    list.verticalHeader()->defaultSectionSize() * 5 + list.horizontalHeader()->sizeHint().height() + 4);
        list.show();
        const int page = list.RowsThatFit();
        EXPECT_GE(page, 3);
        EXPECT_EQ(list.Rows()->RowsPerPage(), page);
        EXPECT_TRUE(list.isColumnHidden(scroll_monitor::kColKind));
        list.Publish(true);
        EXPECT_EQ(g_pScrollingMonitorRows, list.Rows());
        // One record stored before each tick.
        uint32_t written = 0;
        const auto tick = [&] {
            store.A().SetWriteIndex(++written);
            CScrollingMonitorRefresh::Tick();
        };
        tick();
        tick();
        list.selectRow(1);
        for (int i = 0; i < page; ++i)
            tick();
        EXPECT_EQ(list.Rows()->RowCount(), page);
        EXPECT_EQ(list.model()->index(0, 0).data().toString(), QString::number(3));
        // The row that became the top row is neither selected nor focused.
        EXPECT_FALSE(list.selectionModel()->isRowSelected(0, QModelIndex()));
        EXPECT_NE(list.currentIndex().row(), 0);
    }
    EXPECT_EQ(g_pScrollingMonitorRows, nullptr);
    g_pVXDevice = nullptr;
}
