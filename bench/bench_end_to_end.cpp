// End to end over loopback: the device simulator (in this process, on threads of its own) puts 250,000 frames/s
// on twelve CAN channels for ten seconds; the program's device link, online through Monitoring Start with the
// scrolling monitor open, reads them on this (the user-interface) thread into the frame store.
// Figures: frames stored against frames sent (budget: all of them), the CPU time of the user-interface thread
// per second of wall time (budget: under half a core; the simulator's threads are not counted) and the p99
// lateness of a 10 ms timer on the same thread (budget: under 50 ms).
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "device/VXKorvane.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringControl.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"

#include "korvane_sim/Simulator.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench_support::RunUntil;
using bench_support::StoredCount;
using bench_support::ThreadCpuSeconds;

constexpr uint32_t kChannels = 12;
constexpr uint32_t kFramesPerSecond = 250000;
constexpr int kSeconds = 10;
constexpr unsigned kLatenessTimerId = 4711;

// The traffic: every millisecond the frames due by then, spread over the twelve channels, 11- and 29-bit.
class Traffic {
public:
    // Keeps only a reference, so the simulator must outlive this object.
    explicit Traffic(ksim::Simulator &sim) : m_sim(sim) {}
    void Start()
    {
        m_thread = std::thread([this] { Run(); });
    }
    // Has to follow Start before the object is destroyed, because destroying a joinable
    // std::thread ends the program. The join also makes Sent() final. A second call does nothing
    // more.
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    uint64_t Sent() const { return m_sent; }

private:
    void Run()
    {
        const auto start = std::chrono::steady_clock::now();
        uint64_t round = 0;
        while (!m_stop) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (elapsed >= kSeconds)
                break;
            // The amount due comes from the elapsed time, not from the number of sleeps, so a late
            // wake-up is made good in the next round. After 1 ms 250 frames are due: 20 per
            // channel, 240 sent, and the other 10 stay due. After 2 ms 500 are due, which gives 21
            // per channel and 492 in total.
            const uint64_t due = uint64_t(elapsed * kFramesPerSecond);
            // Waits until at least one frame per channel is due; otherwise the division below
            // would give a count of zero.
            if (due >= m_sent + kChannels) {
                const uint64_t perChannel = (due - m_sent) / kChannels;
                std::string script;
                for (uint32_t c = 1; c <= kChannels; ++c) {
                    // Alternates by round as well as by channel: channel 1 sends 29-bit
                    // identifiers in round 0 and 11-bit ones in round 1.
                    const bool extended = (round + c) % 2 != 0;
                    char line[96];
                    // Formatted in two steps. This one inserts the channel, the count and an
                    // identifier that still contains %02X; the second call uses the result as its
                    // format and fills in the channel in hex. Channel 12 gives 18FEF10Cx or 10C.
                    // The text may hold no other percent sign.
                    std::snprintf(line, sizeof line, "flood ch=%u id=%s count=%llu len=8\n", c,
                                  extended ? "18FEF1%02Xx" : "1%02X", static_cast<unsigned long long>(perChannel));
                    char filled[96];
                    std::snprintf(filled, sizeof filled, line, unsigned(c));
                    script += filled;
                }
                m_sim.runScript(script);
                // Counted after the script was handed over, so while the thread runs Sent() can
                // lag behind what the simulator has been given.
                m_sent += perChannel * kChannels;
                ++round;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ksim::Simulator &m_sim;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    // Written by the traffic thread and read by the benchmark's thread, hence atomic.
    std::atomic<uint64_t> m_sent{0};
};

void BM_EndToEnd(benchmark::State &state)
{
    // Twelve CAN channels, each a bus of its own, at 1 Mbit/s.
    QTemporaryFile profile;
    if (!profile.open()) {
        state.SkipWithError("no profile file");
        return;
    }
    std::string text;
    for (uint32_t c = 1; c <= kChannels; ++c)
        text += "ch=" + std::to_string(c) + " bus=2 sub=2 rate=1000 name=SJA1000\n";
    profile.write(text.c_str());
    // The simulator is given the file by name, so the buffered text must be on disk before it
    // starts.
    profile.flush();

    ksim::SimConfig cfg;
    // Must match the device address set in m_DeviceAddress below, or the link would look for the
    // simulator elsewhere.
    cfg.bind = "127.0.0.77";
    cfg.port = 7000;
    cfg.profile = profile.fileName().toStdString();
    cfg.clock = ksim::ClockMode::Real;
    cfg.ecus = false;
    cfg.maxRecorded = 10000;
    ksim::Simulator sim(cfg);
    std::string error;
    if (!sim.start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }

    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_DeviceAddress.nIp1 = 127;
    g->m_DeviceAddress.nIp2 = 0;
    g->m_DeviceAddress.nIp3 = 0;
    g->m_DeviceAddress.nIp4 = 77;
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    hw.nChannelPresentMask = 0xFFF;
    for (uint32_t k = 0; k < kChannels; ++k) {
        hw.abCardType[k] = 0x22;
        // The two tables are inverses and must stay so: logical channels count from 0 to 11,
        // device channels from 1 to 12.
        hw.abChannelMap[k] = uint8_t(k + 1);
        hw.abDeviceToLogical[k + 1] = uint8_t(k);
        hw.adBitRate[k] = 1000.0;
    }
    CTavorlinApp &app = TheApp();
    app.m_nChannelMask = 0xFFF;
    for (int c = 0; c < 12; ++c)
        app.m_anChannelConfig[c] = 1;
    app.m_nHotKeyResult = 1;
    app.m_bBufferFillClear = 1;
    g->m_FrameBufferSettings.nCapacity = 4000000; // room for every frame of the run: nothing wraps
    g_bFillOnce = 0;
    g_bContinuous = 1;

    auto dev = std::make_unique<CVXKorvane>();
    // The global only borrows the device; dev owns it, so the pointer is cleared before dev is
    // reset at the end.
    g_pVXDevice = dev.get();
    InstallMonitoringControl();
    CScrollingRowsModel rows;
    rows.SetRowsPerPage(40);
    g_pScrollingMonitorRows = &rows;
    g_bMultiFrameMonitorOpen = 1;

    for (auto _ : state) {
        RunMonitoringStart();
        if (g_bOffline != 0) {
            state.SkipWithError("Monitoring Start did not go online");
            // Leaves the loop instead of the function, so that the teardown below still runs.
            break;
        }
        platform::TimerHost::Main().SetTimer(kLatenessTimerId, 10, [](unsigned) {});
        // The condition is never true, so this simply runs the event loop for the full 300 ms.
        RunUntil([] { return false; }, 300); // the start's own follow-up messages
        // Taken after the settling time, so that frames stored during the start do not count
        // towards the result.
        const uint32_t storedBefore = StoredCount();

        std::vector<double> lateness;
        lateness.reserve(kSeconds * 120);
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        platform::TimerHost::Main().SetTimer(kLatenessTimerId, 10, [&](unsigned) {
            const qint64 now = clock.nsecsElapsed();
            // Lateness is the gap between two ticks beyond 10 ms: ticks 23 ms apart give 13, and a
            // gap below 10 ms counts as 0. The first tick has no predecessor and only sets the
            // starting point.
            if (last != 0)
                lateness.push_back(std::max(0.0, double(now - last) / 1e6 - 10.0));
            last = now;
        });

        Traffic traffic(sim);
        const double cpuStart = ThreadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        traffic.Start();
        RunUntil([] { return false; }, kSeconds * 1000);
        traffic.Stop();
        // The frames on their way are read in.
        uint32_t seen = StoredCount();
        qint64 quietSince = wall.elapsed();
        // Ends when everything sent has arrived, when the count has stood still for more than a
        // second, or after 5 seconds at the latest. Lost frames therefore cannot hang the run.
        RunUntil(
            [&] {
                const uint32_t now = StoredCount();
                if (now - storedBefore >= traffic.Sent())
                    return true;
                if (now != seen) {
                    seen = now;
                    quietSince = wall.elapsed();
                }
                return wall.elapsed() - quietSince > 1000;
            },
            5000);
        // The CPU time and the wall time both cover sending and the wait after it, so their
        // quotient is a fair average in cores.
        const double cpu = ThreadCpuSeconds() - cpuStart;
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        // The callback holds references to locals of this iteration and appends to lateness, so it
        // must stop before the sort and before they go out of scope.
        platform::TimerHost::Main().KillTimer(kLatenessTimerId);

        const uint64_t stored = StoredCount() - storedBefore;
        uint64_t dropped = 0;
        // Frames the simulator itself dropped are reported separately, which helps to tell its
        // losses from those on the receiving side.
        for (const ksim::ConnectionInfo &c : sim.connections())
            dropped += c.droppedOutput;
        std::sort(lateness.begin(), lateness.end());
        // For 1,000 values the index is 989, the 990th smallest. The check for an empty list also
        // keeps size() - 1 from wrapping around.
        const double p99 = lateness.empty() ? 0.0 : lateness[size_t(double(lateness.size() - 1) * 0.99)];

        state.counters["frames_sent"] = double(traffic.Sent());
        state.counters["frames_stored"] = double(stored);
        // The subtraction is unsigned, so a surplus of stored frames is reported as 0 and not as a
        // huge number.
        state.counters["frames_lost"] = double(traffic.Sent() > stored ? traffic.Sent() - stored : 0);
        state.counters["sim_dropped"] = double(dropped);
        state.counters["cpu_cores"] = cpu / seconds;
        state.counters["timer_late_p99_ms"] = p99;
        state.counters["timer_late_max_ms"] = lateness.empty() ? 0.0 : lateness.back();
        state.counters["monitor_rows"] = rows.RowCount();
        state.counters["online_at_end"] = g_bOffline == 0 ? 1 : 0;
        // The reported time is the sending and the wait after it, without Monitoring Start, the
        // settling time or the stop.
        state.SetIterationTime(seconds);

        RunMonitoringStopCommand();
    }

    g_bMultiFrameMonitorOpen = 0;
    // The globals point to locals of this function, so they are cleared before those are
    // destroyed. This part is also reached after a failed start.
    g_pScrollingMonitorRows = nullptr;
    platform::TimerHost::Main().KillAllTimers();
    sim.stop();
    g_pVXDevice = nullptr;
    dev.reset();
    SetMonitoringControl(nullptr);
    bench_support::FreeStoreNode();
}
BENCHMARK(BM_EndToEnd)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

// The application object provides the event loop that RunUntil and the timers depend on.
int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}
