// The statistics view: its columns and their heads, the requests of the layout and refresh ticks, Reset and
// Monitoring Start's one-shot request, the reset flag's life, the log it starts and writes, its menu and its
// destruction.
#include "RecordingDevice.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringTimers.h"
#include "platform/TimerHost.h"
#include "stats/ui/ConfigureStatistics.h"
#include "stats/ui/StatisticsViewForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using platform::TimerHost;
using testing_support::Messages;
using testing_support::RecordingDevice;

namespace {

// Each test builds the form through Open and then fires its timers by hand, so layout and refresh
// run in a fixed order without waiting. The fake device records the channel numbers the form asks
// for. Much of the state under test is global, so a test sets its card types, interval and log
// path before Open, because the form already uses them while it is built.
class StatisticsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pVXDevice = &device;
        g_bOffline = 0;
        // Twelve ordinary channels are the default. The tests for other bus types overwrite single
        // entries afterwards, and the index is zero-based: entry 0 is channel 1, named "Bus 1".
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("Bus %1").arg(c + 1);
            TheApp().m_astrCardTypeName[c] = QStringLiteral("SJA1000");
        }
    }
    void TearDown() override
    {
        // The view goes first, while the global device pointer is still valid. The log file
        // belongs to the global store and outlives the view, so it is closed separately to keep it
        // from staying open into the next test.
        view.reset();
        g_pVXDevice = nullptr;
        COzmGlobalsMgr::GetInstance()->m_StatisticsLogFile.close();
    }
    // The mask has to be in place before the form is constructed, since the columns already exist
    // when the constructor returns. Bit 0 is channel 1.
    void Open(uint32_t mask)
    {
        TheApp().m_nChannelMask = mask;
        view = std::make_unique<CStatisticsViewForm>();
    }
    // Reading also empties the recorder, so each call gives only the requests made since the
    // previous one. A bare call throws away what earlier steps asked for.
    std::vector<int32_t> Requests()
    {
        std::vector<int32_t> r = device.blmRequests;
        device.blmRequests.clear();
        return r;
    }

    // Declared before the view, so the device is destroyed after it.
    RecordingDevice device;
    std::unique_ptr<CStatisticsViewForm> view;
};

} // namespace

TEST_F(StatisticsViewTest, NoEnabledChannelNoColumnNoRequest)
{
    Open(0);
    EXPECT_EQ(view->ColumnCount(), 0);
    ASSERT_TRUE(view->Timers().IsTimerActive(CStatisticsViewForm::kTimerLayout));
    EXPECT_EQ(view->Timers().TimerInterval(CStatisticsViewForm::kTimerLayout), 1);
    // Both ticks must cope with an empty set of columns: the layout timer is armed even when no
    // channel is enabled.
    view->Timers().Fire(CStatisticsViewForm::kTimerLayout);
    view->Timers().Fire(CStatisticsViewForm::kTimerStatisticsRefresh);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(StatisticsViewTest, ChannelsOneAndThreeUnderTheirNames)
{
    TheAppFrame().m_nStatisticsInterval = 3;
    const uint32_t lines = TheApp().m_nInfoLineCount;
    // 0x5 has bits 0 and 2 set, which gives channels 1 and 3. Columns are packed without gaps, so
    // channel 3 stands in column 2, while the requests carry the channel number 3.
    Open(0x5);
    // The opening leaves an empty line in the Information view's list.
    EXPECT_EQ(TheApp().m_nInfoLineCount, lines + 1);
    ASSERT_NE(TheApp().m_pInfoLineTail, nullptr);
    EXPECT_EQ(TheApp().m_pInfoLineTail->strText, QString());
    ASSERT_EQ(view->ColumnCount(), 2);
    EXPECT_FALSE(view->ColumnShown(1)); // hidden until the layout tick
    EXPECT_TRUE(Requests().empty());
    // The cast gives both sides the same base pointer type, which the global holds.
    EXPECT_EQ(g_pStatisticsView, static_cast<CStatisticsView *>(view.get()));
    EXPECT_EQ(g_bStatisticsViewClosed, 0u);

    view->Timers().Fire(CStatisticsViewForm::kTimerLayout);
    EXPECT_FALSE(view->Timers().IsTimerActive(CStatisticsViewForm::kTimerLayout)); // once
    EXPECT_TRUE(view->ColumnShown(1));
    EXPECT_TRUE(view->ColumnShown(2));
    EXPECT_EQ(view->ColumnHead(1), QStringLiteral("Bus 1"));
    EXPECT_EQ(view->ColumnHead(2), QStringLiteral("Bus 3"));
    EXPECT_EQ(Requests(), (std::vector<int32_t>{1, 3}));
    // The refresh runs at the one interval of the data store, whatever the settings file says.
    EXPECT_EQ(view->Timers().TimerInterval(CStatisticsViewForm::kTimerStatisticsRefresh), 3000);

    view->SetCellText(StatRowRxFrames, 2, QStringLiteral("42"));
    EXPECT_EQ(view->CellText(StatRowRxFrames, 2), QStringLiteral("42"));
    // Writing to a column beyond the last is ignored, and reading it gives an empty string.
    view->SetCellText(StatRowRxFrames, 3, QStringLiteral("7")); // no third column
    EXPECT_EQ(view->CellText(StatRowRxFrames, 3), QString());
}

TEST_F(StatisticsViewTest, LinAndIoChannelsHaveNoColumnAndAreAskedOnlyByResetAndTheRunStart)
{
    TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-LIN-02");
    TheApp().m_astrCardTypeName[3] = QStringLiteral("VX_IO_DIG-PIC");
    Open(0xF); // LIN on 1, CAN on 2 and 3, IO on 4
    ASSERT_EQ(view->ColumnCount(), 2);
    view->Timers().Fire(CStatisticsViewForm::kTimerLayout);
    EXPECT_EQ(view->ColumnHead(1), QStringLiteral("Bus 2"));
    EXPECT_EQ(view->ColumnHead(2), QStringLiteral("Bus 3"));
    // Layout and refresh ask only for channels that have a column, here 2 and 3. Reset and the run
    // start below go by the mask alone and ask for 1 to 4.
    EXPECT_EQ(Requests(), (std::vector<int32_t>{2, 3}));
    view->Timers().Fire(CStatisticsViewForm::kTimerStatisticsRefresh);
    EXPECT_EQ(Requests(), (std::vector<int32_t>{2, 3}));

    EXPECT_EQ(view->ResetButton()->text(), QStringLiteral("&Reset"));
    // Qt derives a shortcut from the ampersand each time a button's text is set, so the form has
    // to clear it after setting the text.
    EXPECT_TRUE(view->ResetButton()->shortcut().isEmpty()); // Alt+R is the main frame's key
    view->ResetButton()->click();
    EXPECT_EQ(Requests(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(TheApp().m_bResetBusStatistics, 1u);

    // Lowered by hand so that the check below shows the timer callback raising the flag itself,
    // not a leftover of the click.
    TheApp().m_bResetBusStatistics = 0;
    // This timer lives on the main host, not on the view's own. Its callback kills it, which makes
    // the request one-shot.
    TimerHost::Main().SetTimer(TIMER_BLM_REQUEST, 1000, &CTavorlinAppCore::OnBlmRequestTimer);
    TimerHost::Main().Fire(TIMER_BLM_REQUEST);
    EXPECT_EQ(Requests(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(TheApp().m_bResetBusStatistics, 1u);
    EXPECT_FALSE(TimerHost::Main().IsTimerActive(TIMER_BLM_REQUEST));
}

TEST_F(StatisticsViewTest, TheResetFlagLivesUntilTheNextRefresh)
{
    // A stale flag from before the opening, which the constructor must drop.
    TheApp().m_bResetBusStatistics = 1;
    Open(0x1);
    EXPECT_EQ(TheApp().m_bResetBusStatistics, 0u); // a new view counts from its own reports
    view->Timers().Fire(CStatisticsViewForm::kTimerLayout);
    view->OnReset();
    EXPECT_EQ(TheApp().m_bResetBusStatistics, 1u);
    view->Timers().Fire(CStatisticsViewForm::kTimerStatisticsRefresh);
    EXPECT_EQ(TheApp().m_bResetBusStatistics, 0u);
    // Online, the refresh keeps its timer running; the offline case is tested separately.
    EXPECT_TRUE(view->Timers().IsTimerActive(CStatisticsViewForm::kTimerStatisticsRefresh));
}

TEST_F(StatisticsViewTest, ResetWhileOfflineOnlySaysSo)
{
    Open(0x3);
    Requests();
    g_bOffline = 1;
    view->OnReset();
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Tavorlin is Offline.")});
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63431u});
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(TheApp().m_bResetBusStatistics, 0u);
}

TEST_F(StatisticsViewTest, OfflineRefreshKillsItsTimerAndStillRunsOnce)
{
    QTemporaryDir dir;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_strStatisticsFile = dir.filePath(QStringLiteral("v.txt"));
    // Path and switch are set before Open because the view starts the log while it opens.
    store->m_bLoggingStatistics = 1;
    store->m_afBusLoad[1] = 12.5f;
    Open(0x3);
    EXPECT_EQ(view->LogFileText(), dir.filePath(QStringLiteral("v.txt")));
    view->Timers().Fire(CStatisticsViewForm::kTimerLayout);
    Requests();
    view->Timers().Fire(CStatisticsViewForm::kTimerStatisticsRefresh);
    g_bOffline = 1;
    // Raised so that its clearing shows the refresh doing its whole work after it has killed the
    // timer.
    TheApp().m_bResetBusStatistics = 1;
    view->Timers().Fire(CStatisticsViewForm::kTimerStatisticsRefresh);
    EXPECT_FALSE(view->Timers().IsTimerActive(CStatisticsViewForm::kTimerStatisticsRefresh));
    EXPECT_EQ(TheApp().m_bResetBusStatistics, 0u);
    // One pair comes from the online refresh and one from the offline refresh; the layout tick's
    // pair was drained above.
    EXPECT_EQ(Requests(), (std::vector<int32_t>{1, 2, 1, 2}));
    QFile f(dir.filePath(QStringLiteral("v.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Two refreshes give two rows, at 0 and 1 seconds, so the layout tick writes none. The log is
    // still open here, so the rows must reach the disk as they are written.
    EXPECT_TRUE(f.readAll().endsWith("     0               12.50        0.00        \r\n"
                                     "     1               12.50        0.00        \r\n"));
}

TEST_F(StatisticsViewTest, MenuLogFileRestartsTheLogAndDestroyClears)
{
    QTemporaryDir dir;
    Open(0x1);
    QMenu *menu = view->ContextMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->title(), QStringLiteral("Statistics Menu"));
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Log File"));
    EXPECT_EQ(menu->actions()[0]->data().toInt(), 33127);
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Reset"));
    EXPECT_EQ(menu->actions()[1]->data().toInt(), 33129);

    const QString path = dir.filePath(QStringLiteral("menu.csv"));
    // Queued before the trigger, because the trigger does not return until the modal dialog
    // closes. The lambda runs inside the dialog's own event loop and plays the user.
    QTimer::singleShot(0, [path] {
        auto *dlg = qobject_cast<CConfigureStatistics *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->SelectBox()->setChecked(true);
        dlg->PathEdit()->setText(path);
        dlg->OkButton()->click();
        if (dlg->isVisible()) { // OK refused: the test fails below instead of waiting on the dialog
            ADD_FAILURE() << "Configure Log File stayed open";
            dlg->reject();
        }
    });
    menu->actions()[0]->trigger();
    EXPECT_EQ(view->LogFileText(), path);
    EXPECT_TRUE(view->Log().IsCsv());
    EXPECT_TRUE(QFile::exists(path));

    Requests();
    // Reset already works before the first layout tick, which is fired only further down.
    menu->actions()[1]->trigger();
    EXPECT_EQ(Requests(), (std::vector<int32_t>{1}));

    view->Timers().Fire(CStatisticsViewForm::kTimerLayout);
    view.reset();
    EXPECT_EQ(g_pStatisticsView, nullptr);
    EXPECT_EQ(g_bStatisticsViewClosed, 1u);
    // The log stays open after the view is gone.
    EXPECT_TRUE(COzmGlobalsMgr::GetInstance()->m_StatisticsLogFile.isOpen());
}

// In its window at the size it opens with, every row's label is shown whole and stands level with its row of
// cells, whichever channels have columns.
TEST_F(StatisticsViewTest, EachRowLabelIsShownWholeBesideItsCellsAtTheOpeningSize)
{
    // One column, two columns from channels with a gap between them, and all twelve.
    for (uint32_t mask : {0x1u, 0x5u, 0xFFFu}) {
        SCOPED_TRACE(mask);
        QMdiArea area;
        area.resize(1600, 900);
        Open(mask);
        CStatisticsViewForm *form = view.get();
        // The subwindow takes ownership of the form, so the fixture lets go of it and TearDown
        // finds an empty pointer. The raw pointer taken just before serves the checks.
        QMdiSubWindow *frame = area.addSubWindow(view.release());
        area.show();
        frame->show();
        form->Timers().Fire(CStatisticsViewForm::kTimerLayout);
        // Lets the pending layout work finish, so that the sizes and positions measured below are
        // final.
        QApplication::processEvents();
        // With the variable set, a picture is saved per mask. The decimal mask is appended to its
        // value, so 0xFFF ends in 4095.png.
        if (qEnvironmentVariableIsSet("STATS_VIEW_SHOT"))
            frame->grab().save(qEnvironmentVariable("STATS_VIEW_SHOT") + QString::number(mask) + ".png");
        const QList<QLabel *> labels = form->findChildren<QLabel *>();
        int checked = 0;
        for (QLabel *label : labels) {
            if (label->text() == QStringLiteral("Log File"))
                continue;
            ++checked;
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString();
            const QRect inForm(label->mapTo(form, QPoint(0, 0)), label->size());
            EXPECT_TRUE(form->rect().contains(inForm)) << label->text().toStdString();
        }
        // Apart from the "Log File" caption, the form may hold no label that is not a row label;
        // an extra one makes this count fail.
        EXPECT_EQ(checked, int(StatRowCount));
        // Level with the cells: the centre of each row's label lies within that row's cell of the first column.
        const QStringList rowTexts = {"Average Bus Load %", "Peak Load %", "Transmitted Frames", "Received Frames",
                                      "Transmitted Frames Lost", "Received Frames Lost",
                                      "Transmitted Frames Error Count", "Received Frames Error Count"};
        QList<QLineEdit *> cells;
        // Leaves out the cells of hidden columns and the edits that sit directly on the form.
        for (QLineEdit *edit : form->findChildren<QLineEdit *>())
            if (edit->isVisibleTo(form) && edit->parentWidget() != form)
                cells.append(edit);
        // Sorted by x and then y, the first StatRowCount entries are the first column from top to
        // bottom, so cells[r] belongs to row r. This needs the cells of a column to share one x.
        std::sort(cells.begin(), cells.end(), [form](QLineEdit *a, QLineEdit *b) {
            const QPoint pa = a->mapTo(form, QPoint(0, 0)), pb = b->mapTo(form, QPoint(0, 0));
            return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
        });
        ASSERT_GE(cells.size(), qsizetype(StatRowCount));
        for (int r = 0; r < StatRowCount; ++r) {
            QLabel *label = nullptr;
            for (QLabel *l : labels)
                if (l->text() == rowTexts[r])
                    label = l;
            ASSERT_NE(label, nullptr) << r;
            const int centre = label->mapTo(form, QPoint(0, label->height() / 2)).y();
            const int top = cells[r]->mapTo(form, QPoint(0, 0)).y();
            // With a cell at y 100 and 20 high, a centre from 100 to 119 passes.
            EXPECT_GE(centre, top) << r;
            EXPECT_LT(centre, top + cells[r]->height()) << r;
        }
        // Deletes the form along with its window before the next mask opens a new one, so the
        // form's destructor cannot clear the globals of its successor.
        delete frame;
    }
}
