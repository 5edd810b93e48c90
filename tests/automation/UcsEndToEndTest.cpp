// A scheduler script made in the editor, compiled by OK and started as Monitoring Start starts it, against the
// device simulator: the uploaded schedulers carry the steps in order with their delays, counts and intervals; the
// lead-in runs once and the loop repeats.
#include "../harness/TestMain.h"
#include "DeviceTestSupport.h"
#include "UcsTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/UcsCommandNode.h"
#include "automation/UcsCompiler.h"
#include "automation/UcsScript.h"
#include "automation/ui/UcsMain.h"
#include "framework/OzmGlobalsMgr.h"
#include "shell/MainFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "PumpUntil.h"

using namespace device_test;

namespace {

uint32_t Be32(const ksim::Bytes &b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

struct UploadedStep {
    uint32_t delay, count, period;
    bool operator==(const UploadedStep &o) const { return delay == o.delay && count == o.count && period == o.period; }
};
std::ostream &operator<<(std::ostream &os, const UploadedStep &s)
{
    return os << "{" << s.delay << ", " << s.count << ", " << s.period << "}";
}

// The steps of a scheduler start command whose n messages have records of one size.
std::vector<UploadedStep> StepsOf(const ksim::ReceivedMessage &start, size_t n)
{
    std::vector<UploadedStep> out;
    const size_t images = start.params.size() - 8;
    if (n == 0 || images % n != 0)
        return out;
    for (size_t i = 0; i < n; ++i) {
        const size_t at = 8 + i * (images / n);
        out.push_back({Be32(start.params, at), Be32(start.params, at + 4), Be32(start.params, at + 8)});
    }
    return out;
}

class UcsEndToEnd : public LinkTest {
protected:
    void SetUp() override
    {
        StartSim();
        ASSERT_EQ(ConnectDevice(), VX_OK);
        MapIdentity();
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        g->m_ChannelHwConfig.abCardType[0] = 0x22; // CAN
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1, 2, 10, QLatin1Char('0'));
        TheApp().m_nChannelMask = 1;
        g_pVXDevice = dev.get();
        MakeTable({{"ONE", "100"}, {"TWO", "200"}});
        sim->clearReceived();
    }
    void TearDown() override
    {
        TheApp().DestroyAllSchedulers();
        g_pVXDevice = nullptr;
        FreeUcsSequences();
        FreeTable();
        LinkTest::TearDown();
    }
};

} // namespace

TEST_F(UcsEndToEnd, TheScriptMadeInTheEditorRunsAsLeadInAndLoopOnTheDevice)
{
    g_bUcsLoaded = 1;
    CUcsMain dlg;
    dlg.OnInitDialog();
    // Output ONE 3 x @20 ms, Wait 50, [L1] Output TWO once, Wait 100, Jump to L1, End.
    struct Answer {
        int kind;
        const char *label, *count, *interval, *wait, *target;
        int frame;
    } answers[] = {{0, "", "3", "20", nullptr, nullptr, 0},      {1, "", nullptr, nullptr, "50", nullptr, 0},
                   {0, "L1", "1", nullptr, nullptr, nullptr, 1}, {1, "", nullptr, nullptr, "100", nullptr, 0},
                   {2, "", nullptr, nullptr, nullptr, "L1", 0},  {3, "", nullptr, nullptr, nullptr, nullptr, 0}};
    for (const Answer &a : answers) {
        dlg.m_runCommand = [&a](CUcsCommandDialog &d) {
            if (!d.OnInitDialog())
                return int(QDialog::Rejected);
            if (d.m_pFrames) {
                d.m_pFrames->setCurrentIndex(a.frame);
                d.m_pCount->setText(a.count);
                if (a.interval)
                    d.m_pInterval->setText(a.interval);
            }
            if (a.wait)
                d.m_pWait->setText(a.wait);
            if (a.target)
                d.m_pTarget->setText(a.target);
            d.m_pLabel->setText(a.label);
            return d.OnOK() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        dlg.m_pKinds->setCurrentRow(a.kind);
        dlg.m_pScript->setCurrentRow(dlg.m_pScript->count() - 1);
        dlg.OnAddCommand();
    }
    ASSERT_EQ(dlg.m_pScript->count(), 6);
    dlg.m_pEnable->setChecked(true);
    dlg.OnOkButton();
    ASSERT_EQ(g_bUcsAccepted, 1u) << testing_support::Messages().LastText().toStdString();
    ASSERT_EQ(TheApp().m_bUcsEnabled, 1u);
    ASSERT_EQ(UcsSequences().m_nSeqSteps, 2u);
    ASSERT_EQ(UcsSequences().m_nLoopSteps, 1u);

    TheApp().StartUcsSchedules();
    ASSERT_TRUE(Settle());
    std::vector<ksim::ReceivedMessage> starts = Commands(0x70);
    ASSERT_EQ(starts.size(), 1u); // the lead-in first
    EXPECT_EQ(Be32(starts[0].params, 0), 1u);
    EXPECT_EQ(StepsOf(starts[0], 2), (std::vector<UploadedStep>{{0, 3, 20}, {50, 1, 1}}));

    // The loop's scheduler waits, made, for the lead-in's end (the main frame's sequence step starts it then).
    const UcsSchedulerSequence &seq = TheApp().m_SchedulerSequence;
    ASSERT_EQ(seq.nLeadInSchedulers, 1u);
    ASSERT_EQ(seq.nLoopSchedulers, 1u);
    ASSERT_EQ(dev->BeginScheduler(seq.anSchedulerIds[1]), VX_OK);
    ASSERT_TRUE(Settle());
    starts = Commands(0x70);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(Be32(starts[1].params, 0), 0xFFFFFFFFu); // repeats without end
    EXPECT_EQ(StepsOf(starts[1], 1), (std::vector<UploadedStep>{{100, 1, 1}}));
}

// The lead-in's end reaches the main window as the device's scheduler-ended event: its sequence step ends the
// lead-in's scheduler and starts the loop's, which then repeats on the device without further steps.
TEST_F(UcsEndToEnd, TheLeadInsEndStartsTheLoopThroughTheMainWindowAndTheLoopRepeats)
{
    CMainFrame frame; // takes the device link's events
    const ucs::Script script = FileScript({"[__] output frame1 r2 x20", "[L1] output frame2 r1 x1", "[__] wait x100",
                                           "[__] Jump to [L1]", "[__] end"});
    ASSERT_EQ(ucs::CompileScript(script), ucs::CompileOutcome::Compiled)
        << testing_support::Messages().LastText().toStdString();
    TheApp().StartUcsSchedules();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Commands(0x70).size(), 1u);
    EXPECT_EQ(StepsOf(Commands(0x70)[0], 2), (std::vector<UploadedStep>{{0, 2, 20}, {0, 1, 1}}));
    const UcsSchedulerSequence &seq = TheApp().m_SchedulerSequence;
    ASSERT_EQ(seq.nLeadInSchedulers, 1u);
    ASSERT_EQ(seq.nLoopSchedulers, 1u);
    EXPECT_EQ(g_bSchedulerSequenceRunning, 1u);
    EXPECT_EQ(seq.nCurrentIndex, 0u);

    // The lead-in sends its frames and ends; the sequence step starts the loop.
    sim->advance(100);
    EXPECT_EQ(sim->channel(1)->txFrames, 3u); // ONE twice, then TWO on its first pass
    ASSERT_TRUE(testing_support::PumpUntil([&] { return Commands(0x70).size() == 2; }, "the loop's start"));
    const std::vector<ksim::ReceivedMessage> starts = Commands(0x70);
    EXPECT_EQ(Be32(starts[1].params, 0), 0xFFFFFFFFu);
    EXPECT_EQ(StepsOf(starts[1], 1), (std::vector<UploadedStep>{{100, 1, 1}}));
    EXPECT_EQ(seq.nCurrentIndex, 1u);
    EXPECT_EQ(g_bSchedulerSequenceRunning, 1u);
    ASSERT_TRUE(Settle());
    const uint32_t atLoopStart = sim->channel(1)->txFrames;

    // The loop repeats on the device: one frame every 100 ms, and no further step or start is needed.
    for (uint32_t round = 1; round <= 3; ++round) {
        sim->advance(100);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(sim->channel(1)->txFrames, atLoopStart + round);
    }
    EXPECT_EQ(Commands(0x70).size(), 2u);
    EXPECT_EQ(seq.nCurrentIndex, 1u);
}
