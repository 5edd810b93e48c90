// The frame lists' columns as a user reads them, in English, German and Japanese: every header shows its whole
// text, and the cells of a fixed format (time stamp, 29-bit identifier, eight data bytes, direction) are not cut,
// in the scrolling monitor (live and paused), the offline buffer view and the in-place monitor.
#include "ScopedLanguage.h"
#include "TestMain.h"
#include "ViewsTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "framework/FrameRingBuffer.h"
#include "framework/controls/ColumnWidthRules.h"
#include "monitor/FrameRowText.h"
#include "monitor/InPlaceRows.h"
#include "monitor/ScrollingMonitorState.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/ScrollingMonitorList.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/TavorlinView.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "platform/ProgramGlobals.h"
#include "platform/TimerHost.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>


using namespace mviews_test;

namespace {

constexpr uint32_t kCanExt = 0x001;
constexpr uint32_t kTransmittedTrigger = 0x002 | 0x008 | 0x004;

// Runs the test body's views under one of the program's languages.
using Language = testing_support::ScopedLanguage;

bool CellShowsWhole(const QTableView &list, int column, const QString &text)
{
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int room = list.columnWidth(column) - (list.showGrid() ? 1 : 0) - 2 * margin;
    return QFontMetrics(list.font()).elidedText(text, Qt::ElideRight, room) == text;
}

// Every shown column with a header text is at least as wide as its header asks.
void ExpectHeadersWhole(const QTableView &list, const char *view)
{
    const QHeaderView *header = list.horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (list.isColumnHidden(c) || list.columnWidth(c) == 0)
            continue;
        const QString text = list.model()->headerData(c, Qt::Horizontal).toString();
        if (text.trimmed().isEmpty())
            continue;
        EXPECT_GE(list.columnWidth(c), header->sectionSizeHint(c))
            << view << " column " << c << " \"" << text.toStdString() << "\"";
    }
}

// The listed columns show every row's text whole.
void ExpectCellsWhole(const QTableView &list, const QList<int> &columns, const char *view)
{
    ASSERT_GT(list.model()->rowCount(), 0) << view;
    for (int r = 0; r < list.model()->rowCount(); ++r)
        for (int c : columns) {
            const QString text = list.model()->index(r, c).data().toString();
            EXPECT_TRUE(CellShowsWhole(list, c, text)) << view << " row " << r << " column " << c << " \""
                                                       << text.toStdString() << "\" in " << list.columnWidth(c);
        }
}

// Wide records: the latest time stamp, 29-bit identifiers, eight data bytes of wide digits, the longest direction.
void PutWideRecords(CFrameRingBuffer &store)
{
    const uint8_t bytes[] = {0xDD, 0x88, 0xFF, 0x00};
    for (uint32_t i = 0; i < 4; ++i)
        PutRecord(store, i, 0xFFFFFF00u + i, 0x1FFFFFFF - i, kCanExt | (i == 0 ? kTransmittedTrigger : 0),
                  std::vector<uint8_t>(8, bytes[i]));
    store.SetWriteIndex(4);
}

class ViewColumnWidthsTest : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        g_bOffline = 1;
        g_bCaptureReady = 1;
        g_bMonitoringStopped = 1;
        g_dwFirstFrameTime = 0;
    }
};

const QList<int> kFixedCells = {frame_row::kColTime, frame_row::kColFrameId, frame_row::kColData,
                                frame_row::kColDirection};

} // namespace

TEST_P(ViewColumnWidthsTest, ThePausedScrollingMonitorShowsHeadersAndFixedCellsWhole)
{
    Language language(GetParam());
    ASSERT_TRUE(language.Loaded()) << GetParam();
    StoreNode s(50);
    PutWideRecords(s.A());
    g_nStoreStopIndex = 4;
    CScrollist view;
    ASSERT_EQ(view.CurrentList(), view.PausedList());
    ExpectHeadersWhole(*view.PausedList(), "paused");
    ExpectCellsWhole(*view.PausedList(), kFixedCells, "paused");
    ExpectHeadersWhole(*view.LiveList(), "live");
    // The live list has no rows here; its columns are as wide as the paused list's for the same cells.
    for (int c : {int(frame_row::kColTime), int(frame_row::kColFrameId), int(frame_row::kColData)})
        EXPECT_TRUE(CellShowsWhole(*view.LiveList(), c, view.PausedModel()->index(1, c).data().toString())) << c;
}

TEST_P(ViewColumnWidthsTest, TheOfflineBufferViewShowsHeadersAndFixedCellsWhole)
{
    Language language(GetParam());
    ASSERT_TRUE(language.Loaded()) << GetParam();
    StoreNode s(50);
    PutWideRecords(s.A());
    auto view = std::make_unique<CTavorlinView>();
    platform::TimerHost::Main().Fire(CTavorlinView::kFirstPageTimer);
    ExpectHeadersWhole(*view->List(), "offline");
    ExpectCellsWhole(*view->List(), {frame_row::kColTime, frame_row::kColFrameId, frame_row::kColData}, "offline");
}

TEST_P(ViewColumnWidthsTest, TheInPlaceMonitorShowsHeadersAndFixedCellsWhole)
{
    Language language(GetParam());
    ASSERT_TRUE(language.Loaded()) << GetParam();
    g_bOpenViewFromMenu = 1;
    CInPlaceView view;
    ExpectHeadersWhole(*view.List(), "in-place");
    const struct {
        int column;
        const char *text;
    } cells[] = {{inplace::kColTime, "11:55:49:672:950"},         {inplace::kColFrameId, "1FFFFFFF"},
                 {inplace::kColData, "DD DD DD DD DD DD DD DD "}, {inplace::kColData, "88 88 88 88 88 88 88 88 "},
                 {inplace::kColProtocol, "J1850 - 1H (VPWM)"},    {inplace::kColDirection, "Tx TF HVTx"}};
    for (const auto &cell : cells)
        EXPECT_TRUE(CellShowsWhole(*view.List(), cell.column, QString::fromLatin1(cell.text)))
            << cell.text << " in " << view.List()->columnWidth(cell.column);
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewColumnWidthsTest,
                         ::testing::Values(nullptr, ":/translations/tavorlin_de.qm", ":/translations/tavorlin_ja.qm"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.index == 0 ? "English" : info.index == 1 ? "German" : "Japanese");
                         });

TEST(ViewColumnWidths, WidthsTheUserLeftAreReappliedAsTheyWereEvenWhenNarrow)
{
    g_bOffline = 1;
    g_bMonitoringStopped = 1;
    StoreNode s(50);
    PutWideRecords(s.A());
    g_nStoreStopIndex = 4;
    int kept = 0;
    {
        CScrollist view;
        // The closing view keeps the widths of the list it shows, the paused one here.
        view.PausedList()->setColumnWidth(frame_row::kColData, 40);
        kept = view.PausedList()->columnWidth(frame_row::kColTime);
    }
    EXPECT_EQ(g_anScrollColumnWidths[frame_row::kColData], 40);
    CScrollist again;
    EXPECT_EQ(again.PausedList()->columnWidth(frame_row::kColData), 40);
    EXPECT_EQ(again.LiveList()->columnWidth(frame_row::kColData), 40);
    EXPECT_EQ(again.PausedList()->columnWidth(frame_row::kColTime), kept);
}
