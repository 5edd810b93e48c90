// A Program Blocks download interrupted by the user: the title bar's close and Escape come through the window
// system's queue while the download waits between its blocks, and are answered at once, not after the download.
#include "DeviceTestSupport.h"
#include "KeyAnsweredWindows.h"
#include "PgmBlockFakes.h"
#include "QueuedKeyPress.h"
#include "TestMain.h"
#include "PumpUntil.h"

#include "app/VXDevice.h"
#include "automation/ProgramBlocksState.h"
#include "automation/ui/PgmBlock.h"
#include "platform/TimerHost.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pgm_block_test::FakeMonitoring;
using pgm_block_test::WriteFile;

enum class Interrupt { Close, Escape };
struct InterruptCase {
    const char *what;
    Interrupt by;
    bool yes; // the answer to the question
};
const InterruptCase kInterrupts[] = {
    {"CloseYes", Interrupt::Close, true},
    {"EscapeYes", Interrupt::Escape, true},
    {"CloseNo", Interrupt::Close, false},
    {"EscapeNo", Interrupt::Escape, false},
};

class PgmBlockInterruptTest : public device_test::LinkTest, public testing::WithParamInterface<InterruptCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        StartSim("default12", [](ksim::SimConfig &cfg) { cfg.maxDownload = 20000; });
        ASSERT_EQ(ConnectDevice(), VX_OK);
        sim->clearReceived();
        g_pVXDevice = dev.get();
        // A pause far longer than any test: a close held until the download's end would never be answered, and
        // the windows' keeper fails the test at its bound.
        dev->SetProgramBlockPauseMs(24 * 3600 * 1000);
    }
    void TearDown() override
    {
        g_pVXDevice = nullptr;
        LinkTest::TearDown();
    }
    QTemporaryDir dir;
};

// The dialog runs modally as the menu runs it; the test clicks Download, and once the first block is out and the
// download waits in the pause after it, queues the close or Escape for the dialog's window. The question comes
// at once. Yes ends the dialog: no further block goes, no result is told, the run the download started is stopped.
// No keeps it: the download goes on to its end (the test ends the pauses) and tells its success; Escape then ends
// the dialog with nothing asked.
TEST_P(PgmBlockInterruptTest, TheQuestionComesAtOnceAndYesSendsNoFurtherBlock)
{
    const InterruptCase &c = GetParam();
    const QString dialog = QStringLiteral("Program Blocks");
    const QString question = QStringLiteral("The download has not ended yet. Close the dialog now? Its result is then "
                                            "not shown, and monitoring is stopped.");
    const QString success = QStringLiteral("Download is successful!");
    const QString path = WriteFile(dir, QStringLiteral("three blocks.out"), 10000);
    FakeMonitoring monitoring(true);
    TheApp().m_strProgramBlockFileName = path;
    g_bProgramBlockLoaded = 0;
    platform::TimerHost &timers = platform::TimerHost::Main();

    int blocksAtQuestion = -1;
    int progressAtEnd = -1;
    bool interrupted = false;
    int result = -1;
    QStringList seen, closed;
    {
        testing_support::KeyAnsweredWindows keys([&](QWidget *w, int visit) -> int {
            if (auto *pgm = qobject_cast<CPgmBlock *>(w)) {
                if (visit == 0) {
                    QTest::mouseClick(pgm->DownloadButton(), Qt::LeftButton);
                    return 0;
                }
                if (!interrupted) {
                    // The first block is out and the device has taken it: the download waits in its pause.
                    if (Commands(0x91).size() < 1 || !timers.IsTimerActive(TIMER_PROGRAM_BLOCK))
                        return 0;
                    interrupted = true;
                    if (c.by == Interrupt::Close)
                        EXPECT_TRUE(testing_support::QueueCloseRequest(pgm->windowHandle()));
                    else
                        EXPECT_TRUE(testing_support::QueueKeyPress(pgm->windowHandle(), Qt::Key_Escape,
                                                                   QStringLiteral("\x1b")));
                    return 0;
                }
                if (pgm->DownloadRunning()) {
                    // Kept: the pauses end one by one and the blocks go on.
                    if (timers.IsTimerActive(TIMER_PROGRAM_BLOCK))
                        timers.Fire(TIMER_PROGRAM_BLOCK);
                    return 0;
                }
                return Qt::Key_Escape;
            }
            const QString text = testing_support::TextOfWindow(w);
            if (text == question) {
                blocksAtQuestion = int(Commands(0x91).size());
                return c.yes ? Qt::Key_Return : Qt::Key_Escape;
            }
            return Qt::Key_Return;
        });
        CPgmBlock dlg;
        result = dlg.exec();
        progressAtEnd = dlg.Progress()->value();
        seen = keys.Seen();
        closed = keys.Closed();
        EXPECT_FALSE(keys.GaveUp());
    }
    // Asked while the download waited after its first block.
    EXPECT_EQ(blocksAtQuestion, 1);
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_TRUE(Settle());
    QCoreApplication::processEvents();
    if (c.yes) {
        EXPECT_EQ(seen, (QStringList{dialog, question}));
        EXPECT_EQ(Commands(0x91).size(), 1u);
        EXPECT_EQ(progressAtEnd, 1);
        EXPECT_EQ(g_bProgramBlockLoaded, 0u);
        EXPECT_FALSE(dev->ProgramTransferRunning());
        EXPECT_FALSE(timers.IsTimerActive(TIMER_PROGRAM_BLOCK));
    } else {
        EXPECT_EQ(seen, (QStringList{dialog, question, success}));
        EXPECT_EQ(Commands(0x91).size(), 3u);
        EXPECT_EQ(progressAtEnd, 3);
        EXPECT_EQ(g_bProgramBlockLoaded, 1u);
        EXPECT_TRUE(sim->storedProgram("current.out").has_value());
    }
    EXPECT_EQ(monitoring.stops, 1);
    EXPECT_EQ(g_bProgramBlockDownloading, 0u);
    EXPECT_EQ(GetProgramBlocksResultSink(), nullptr);
}

// Monitoring as the program runs it when the link ends: the run goes offline with the stop's steps.
class StoppingOnLinkLoss : public FakeMonitoring {
public:
    StoppingOnLinkLoss() : FakeMonitoring(true) {}
    void OnLinkLost() override { OnMonitoringStop(); }
};

// The link ends while the download waits after its first block: the link's end stops the run, and the download's
// failure, told after it, does not stop it a second time (no second "Logged Out").
TEST_F(PgmBlockInterruptTest, ALostLinkStopsTheRunOnceAndTheResultDoesNotStopItAgain)
{
    testing_support::Messages().Clear();
    const QString path = WriteFile(dir, QStringLiteral("three blocks.out"), 10000);
    StoppingOnLinkLoss monitoring;
    TheApp().m_strProgramBlockFileName = path;
    CPgmBlock dlg;
    dlg.show();
    QTest::mouseClick(dlg.DownloadButton(), Qt::LeftButton);
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Commands(0x91).size() == 1; }, "the first block"));
    EXPECT_EQ(monitoring.stops, 0);
    sim->stop();
    const QString failed = QStringLiteral("Download is not successful.");
    ASSERT_TRUE(testing_support::PumpUntil([&] { return testing_support::Messages().Texts().contains(failed); },
                                           "the download's result"));
    QCoreApplication::processEvents();
    EXPECT_EQ(monitoring.stops, 1);
    EXPECT_EQ(testing_support::Messages().Texts().count(failed), 1);
    EXPECT_FALSE(dlg.DownloadRunning());
    EXPECT_FALSE(dev->ProgramTransferRunning());
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Interrupts, PgmBlockInterruptTest, testing::ValuesIn(kInterrupts),
                         [](const testing::TestParamInfo<InterruptCase> &i) { return std::string(i.param.what); });

} // namespace
