// The signal monitor end to end over loopback: the device simulator (in this process, on threads of its own)
// puts 250,000 frames/s of five identifiers on three CAN channels for ten seconds, every one a frame the signal
// monitor shows (5 identifiers x 10 signals = 50 rows); the program, online through Monitoring Start with the
// signal monitor open beside the scrolling monitor, reads them on this (the user-interface) thread into the
// frame store, its signal matcher and the signal monitor's 60 ms tick.
// Figures: frames stored against frames sent (budget: all of them), the CPU time of the user-interface thread
// per second of wall time (budget: under 0.3 core; the simulator's threads are not counted), the p99 lateness
// of a 10 ms timer on the same thread (budget: under 50 ms) and, one tick after the traffic ends, the rows that
// show the value of their identifier's last frame (budget: all 50). One signal graph is open with five curves (the
// first signal of each identifier), sampled by its own 50 ms and 1 s timers; its points are counted.
// The same run with multiplexed frames: each identifier's signals on four pages (signal s on page s % 4), the page
// told by the whole first data byte (the embedded identifier: a frame carries one of the pages in 4 of 256 frames)
// or, where the multiplexor's place is kept, by the two low bits of byte 0 (every frame carries a page); each row
// must show the value of the last frame of its page.
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
#if __has_include("app/MultiplexorPlace.h")
#include "app/MultiplexorPlace.h"
#define BENCH_MUX_PLACES 1
#endif
#include "signals/SignalDecoder.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "device/VXKorvane.h"
#include "device/sinks/SignalGraphFrames.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringControl.h"
#include "app/MonitoringFlags.h"
#include "monitoring/MonitoringWindows.h"
#include "shell/MonitoringWindowsUi.h"
#include "platform/TimerHost.h"
#include "signals/SignalDatabaseCaches.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalGraph.h"
#include "signals/ui/SignalView.h"
#include "stats/ui/GraphWnd.h"

#include "korvane_sim/Simulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryFile>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench_support::RunUntil;
using bench_support::StoredCount;
using bench_support::ThreadCpuSeconds;

constexpr uint32_t kChannels = 3;
constexpr uint32_t kFramesPerSecond = 250000;
constexpr int kSeconds = 10;
constexpr unsigned kLatenessTimerId = 4712;
constexpr int kSignalsPerFrame = 10;
constexpr uint32_t kPages = 4;

// How the signals of a frame are told apart: not at all, by the first data byte, by the multiplexor's place.
enum class Pages { None, FirstByte, Placed };
Pages s_pages = Pages::None;

uint32_t PageOf(int s)
{
    return uint32_t(s) % kPages;
}

struct Identifier {
    uint32_t id, channel;
};
constexpr Identifier kIdentifiers[5] = {{0x100, 1}, {0x101, 1}, {0x200, 2}, {0x201, 2}, {0x300, 3}};

// The traffic: every millisecond the frames due by then, shared alike by the five identifiers. The simulator
// counts each burst's frames in their first data byte (the others are 0), so the last frame of an identifier
// carries the low byte of its last burst's count less one.
class Traffic {
public:
    explicit Traffic(ksim::Simulator &sim) : m_sim(sim) {}
    void Start()
    {
        m_thread = std::thread([this] { Run(); });
    }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    uint64_t Sent() const { return m_sent; }
    // The first data byte of identifier i's last frame (valid once stopped).
    uint8_t LastFirstByte(int i) const { return m_lastFirst[i]; }

private:
    void Run()
    {
        const auto start = std::chrono::steady_clock::now();
        while (!m_stop) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (elapsed >= kSeconds)
                break;
            const uint64_t due = uint64_t(elapsed * kFramesPerSecond);
            if (due >= m_sent + 5) {
                const uint64_t perId = (due - m_sent) / 5;
                std::string script;
                for (int i = 0; i < 5; ++i) {
                    char line[96];
                    std::snprintf(line, sizeof line, "flood ch=%u id=%X count=%llu len=8\n", kIdentifiers[i].channel,
                                  kIdentifiers[i].id, static_cast<unsigned long long>(perId));
                    script += line;
                    m_lastFirst[i] = uint8_t(perId - 1);
                }
                m_sim.runScript(script);
                m_sent += perId * 5;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ksim::Simulator &m_sim;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_sent{0};
    uint8_t m_lastFirst[5] = {};
};

// The signal of row r: start bit r % 8 of the first data byte, 4 to 13 bits long (into the second byte);
// even signals unsigned numeric (UNM, shown in decimal), odd ones state-encoded (ENM, shown in binary).
uint32_t StartBitOf(int s)
{
    return uint32_t(s % 8);
}
uint32_t LengthOf(int s)
{
    return uint32_t(4 + s);
}
bool IsNumeric(int s)
{
    return s % 2 == 0;
}

QString KeyOf(int i, int s)
{
    return QStringLiteral("S%1_%2<>F%3").arg(s).arg(i).arg(kIdentifiers[i].id, 0, 16);
}

// The rows and the records behind them, as a selection leaves them.
void SelectSignals(CSignalView &view)
{
    int row = 0;
    for (int i = 0; i < 5; ++i) {
        for (int s = 0; s < kSignalsPerFrame; ++s, ++row) {
            const uint32_t c = kIdentifiers[i].channel - 1;
            DbSignalRecord rec;
            rec.nFrameId = kIdentifiers[i].id;
            rec.nProtocol = 1;
            rec.nParamId = uint32_t(1000 + row);
            rec.strFrameSignalAcronym = KeyOf(i, s);
            rec.nRowNo = row;
            if (s_pages != Pages::None) {
                // As a selection from a database lists a signal of a page.
                rec.bEmbeddedIdPresent = 1;
                rec.nEmbeddedId = PageOf(s);
            }
            AppendDbSignal(int(c), rec);
            QStringList cells(8);
            cells[CSignalView::Signal] = rec.strFrameSignalAcronym;
            cells[CSignalView::Channel] = g_astrChannelNames[c];
            cells[CSignalView::Protocol] = SignalProtocolName(1);
            cells[CSignalView::DF] = IsNumeric(s) ? QStringLiteral("2:6") : QStringLiteral("3:6");
            view.InsertRow(row, cells);
        }
    }
    view.RebuildRowTables();
}

// The decoder's definitions and scaled types of those signals, as the channels' databases would give them.
void DefineSignals()
{
    int row = 0;
    for (uint32_t c = 0; c < kChannels; ++c) {
        FreeSignalDefinitions(int(c));
        signal_cache::StartList(g_apScaledTypeHead[c], g_apScaledTypeCursor[c]);
    }
    SignalDefNode *tail[kChannels] = {};
    for (int i = 0; i < 5; ++i) {
        for (int s = 0; s < kSignalsPerFrame; ++s, ++row) {
            const uint32_t c = kIdentifiers[i].channel - 1;
            auto *d = new SignalDefNode;
            d->strKey = KeyOf(i, s);
            d->nFrameId = kIdentifiers[i].id;
            d->nProtocol = 1;
            d->nParamId = uint32_t(1000 + row);
            d->nDataType = IsNumeric(s) ? 8 : 6;
            d->nStartBit = StartBitOf(s);
            d->nLength = LengthOf(s);
            if (s_pages != Pages::None) {
                d->bEmbeddedIdPresent = 1;
                d->nEmbeddedId = PageOf(s);
#ifdef BENCH_MUX_PLACES
                if (s_pages == Pages::Placed)
                    d->muxPlace = MuxPlace{0, 2, 0};
#endif
            }
            (tail[c] != nullptr ? tail[c]->pNext : g_apSignalDefHead[c]) = d;
            tail[c] = d;
            if (IsNumeric(s)) {
                ScaledTypeNode *n = g_apScaledTypeCursor[c];
                n->nParamId = d->nParamId;
                n->dResolution = 1;
                n->dLowerLimit = -1e9;
                n->dUpperLimit = 1e9;
                signal_cache::Append(g_apScaledTypeCursor[c]);
            }
        }
    }
#ifdef BENCH_MUX_PLACES
    for (uint32_t c = 0; c < kChannels; ++c) {
        std::vector<MuxPlaceEntry> places;
        if (s_pages == Pages::Placed)
            for (const Identifier &k : kIdentifiers)
                if (k.channel == c + 1)
                    places.push_back({k.id, 1, MuxPlace{0, 2, 0}});
        SetChannelMuxPlaces(int(c), std::move(places));
    }
#endif
    for (uint32_t c = 0; c < kChannels; ++c) {
        auto *spare = new SignalDefNode;
        (tail[c] != nullptr ? tail[c]->pNext : g_apSignalDefHead[c]) = spare;
        g_apSignalDefCursor[c] = g_apSignalDefSpare[c] = spare;
    }
}

// The first data byte of the last frame of identifier i that carries signal s (the last burst's frames count up
// from 0, and each burst has far more than 256 frames).
uint8_t LastFirstByteOf(const Traffic &traffic, int i, int s)
{
    const uint8_t last = traffic.LastFirstByte(i);
    switch (s_pages) {
    case Pages::None: return last;
    case Pages::FirstByte: return uint8_t(PageOf(s));
    case Pages::Placed: return uint8_t(last - ((last - PageOf(s)) & (kPages - 1)));
    }
    return last;
}

// The rows that show the value of the last frame of their identifier that carries them.
int RowsShowingTheLastFrame(const CSignalView &view, const Traffic &traffic)
{
    int right = 0;
    int row = 0;
    for (int i = 0; i < 5; ++i) {
        const uint32_t c = kIdentifiers[i].channel - 1;
        for (int s = 0; s < kSignalsPerFrame; ++s, ++row) {
            uint8_t data[8] = {LastFirstByteOf(traffic, i, s)};
            const uint32_t cls = ByteOrderClass(1, TheApp().m_anDbByteOrder[c]);
            QString bits;
            uint64_t raw = 0;
            if (!ExtractSignal(data, 8, cls, 0, StartBitOf(s), LengthOf(s), &bits, &raw))
                continue;
            const QString expected = IsNumeric(s) ? QString::number(int32_t(uint32_t(raw))) : bits;
            right += view.Cell(row, CSignalView::Data) == expected ? 1 : 0;
        }
    }
    return right;
}

void RunSignalMonitorEndToEnd(benchmark::State &state, Pages pages)
{
    s_pages = pages;
    // Three CAN channels, each a bus of its own, at 1 Mbit/s.
    QTemporaryFile profile;
    if (!profile.open()) {
        state.SkipWithError("no profile file");
        return;
    }
    std::string text;
    for (uint32_t c = 1; c <= kChannels; ++c)
        text += "ch=" + std::to_string(c) + " bus=2 sub=2 rate=1000 name=SJA1000\n";
    profile.write(text.c_str());
    profile.flush();

    ksim::SimConfig cfg;
    cfg.bind = "127.0.0.78";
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
    g->m_DeviceAddress.nIp4 = 78;
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    hw.nChannelPresentMask = (1u << kChannels) - 1;
    for (uint32_t k = 0; k < kChannels; ++k) {
        hw.abCardType[k] = 0x22;
        hw.abChannelMap[k] = uint8_t(k + 1);
        hw.abDeviceToLogical[k + 1] = uint8_t(k);
        hw.adBitRate[k] = 1000.0;
    }
    CTavorlinApp &app = TheApp();
    app.m_nChannelMask = (1u << kChannels) - 1;
    for (uint32_t c = 0; c < kChannels; ++c) {
        app.m_anChannelConfig[c] = 1;
        app.m_anDbByteOrder[c] = c + 1; // Motorola forward, Intel, Motorola backward
        g_astrChannelNames[c] = QStringLiteral("CAN %1").arg(c + 1);
    }
    app.m_nHotKeyResult = 1;
    app.m_bBufferFillClear = 1;
    g->m_FrameBufferSettings.nCapacity = 4000000; // room for every frame of the run: nothing wraps
    g_bFillOnce = 0;
    g_bContinuous = 1;
    g_bOffline = 1;

    auto dev = std::make_unique<CVXKorvane>();
    g_pVXDevice = dev.get();
    InstallMonitoringControl();
    InstallMonitoringWindows(); // Monitoring Start starts the signal monitor's tick through it
    CScrollingRowsModel rows;
    rows.SetRowsPerPage(40);
    g_pScrollingMonitorRows = &rows;
    g_bMultiFrameMonitorOpen = 1;
    app.m_astrSignalViewTexts.clear(); // no rows kept by a view closed before
    auto view = std::make_unique<CSignalView>();
    SelectSignals(*view);
    // One open graph of five curves, as its child frame would mark it open.
    SignalGraphSignals &graphSignals = app.m_aSignalGraphConfig[0];
    graphSignals.nSignalCount = 5;
    for (int i = 0; i < 5; ++i)
        graphSignals.aSlots[i] = GraphSignalSlot{int32_t(kIdentifiers[i].channel), 1, KeyOf(i, 0)};
    auto graph = std::make_unique<CSignalGraph>(0);
    app.m_abSignalGraphOpen[0] = 1;

    for (auto _ : state) {
        RunMonitoringStart();
        if (g_bOffline != 0) {
            state.SkipWithError("Monitoring Start did not go online");
            break;
        }
        DefineSignals(); // the start built the decoder's lists from the databases: none here
        platform::TimerHost::Main().SetTimer(kLatenessTimerId, 10, [](unsigned) {});
        RunUntil([] { return false; }, 300); // the start's own follow-up messages
        const uint32_t storedBefore = StoredCount();

        std::vector<double> lateness;
        lateness.reserve(kSeconds * 120);
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        platform::TimerHost::Main().SetTimer(kLatenessTimerId, 10, [&](unsigned) {
            const qint64 now = clock.nsecsElapsed();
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
        const double cpu = ThreadCpuSeconds() - cpuStart;
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        platform::TimerHost::Main().KillTimer(kLatenessTimerId);
        // One tick of the signal monitor after the last frame: it decodes every pending row.
        RunUntil(
            [] {
                for (uint32_t r = 0; r < kSignalRowFrames; ++r)
                    if (g_aSignalRowFrames[r].bUpdated != 0)
                        return false;
                return true;
            },
            1000);

        const uint64_t stored = StoredCount() - storedBefore;
        uint64_t dropped = 0;
        for (const ksim::ConnectionInfo &c : sim.connections())
            dropped += c.droppedOutput;
        std::sort(lateness.begin(), lateness.end());
        const double p99 = lateness.empty() ? 0.0 : lateness[size_t(double(lateness.size() - 1) * 0.99)];

        state.counters["frames_sent"] = double(traffic.Sent());
        state.counters["frames_stored"] = double(stored);
        state.counters["frames_lost"] = double(traffic.Sent() > stored ? traffic.Sent() - stored : 0);
        state.counters["sim_dropped"] = double(dropped);
        state.counters["cpu_cores"] = cpu / seconds;
        state.counters["timer_late_p99_ms"] = p99;
        state.counters["timer_late_max_ms"] = lateness.empty() ? 0.0 : lateness.back();
        state.counters["signal_rows"] = view->RowCount();
        state.counters["rows_last_value"] = RowsShowingTheLastFrame(*view, traffic);
        state.counters["online_at_end"] = g_bOffline == 0 ? 1 : 0;
        size_t points = 0;
        for (int j = 0; j < graph->Graph()->GraphCount(); ++j)
            points += graph->Graph()->GetGraph(j)->Points().Size();
        state.counters["graph_curves"] = graph->Graph()->GraphCount();
        state.counters["graph_points"] = double(points);
        state.SetIterationTime(seconds);

        RunMonitoringStopCommand();
    }

    app.m_abSignalGraphOpen[0] = 0;
    graph.reset();
    view.reset();
    g_bMultiFrameMonitorOpen = 0;
    g_pScrollingMonitorRows = nullptr;
    platform::TimerHost::Main().KillAllTimers();
    sim.stop();
    g_pVXDevice = nullptr;
    dev.reset();
    SetMonitoringControl(nullptr);
    SetMonitoringWindows(nullptr);
    for (uint32_t c = 0; c < kChannels; ++c)
        FreeSignalDefinitions(int(c));
    FreeSignalDatabaseCaches();
    FreeDbSignalLists();
    bench_support::FreeStoreNode();
#ifdef BENCH_MUX_PLACES
    for (uint32_t c = 0; c < kChannels; ++c)
        ClearChannelMuxPlaces(int(c));
#endif
}

void BM_SignalMonitorEndToEnd(benchmark::State &state)
{
    RunSignalMonitorEndToEnd(state, Pages::None);
}
BENCHMARK(BM_SignalMonitorEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
void BM_SignalMonitorEndToEndPagesFirstByte(benchmark::State &state)
{
    RunSignalMonitorEndToEnd(state, Pages::FirstByte);
}
BENCHMARK(BM_SignalMonitorEndToEndPagesFirstByte)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
#ifdef BENCH_MUX_PLACES
void BM_SignalMonitorEndToEndPagesPlaced(benchmark::State &state)
{
    RunSignalMonitorEndToEnd(state, Pages::Placed);
}
BENCHMARK(BM_SignalMonitorEndToEndPagesPlaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
#endif

} // namespace

int main(int argc, char **argv)
{
    // The signal monitor is a widget; the run needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
