// The signal monitor's decoding of stored frames after a database edit: 50 signal rows over a store of 1,000,000
// records (twelve channels, standard and extended identifiers). Budget: 250 ms per run.
// The decoding of received frames into the signal monitor's values: 5 identifiers on 3 channels, one per byte
// order, 10 signals a frame of every data type, 8- and 64-byte frames. Budget: at least 850,000 frames/s on one
// core and no allocation per frame (a counting operator new below counts every allocation made while it runs).
// The same frames on the signal graphs' road are measured beside it.
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
#include "signals/SignalDecoder.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "monitor/SignalGraphSampling.h"
#include "app/MonitoringFlags.h"
#include "signals/SignalDatabaseCaches.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalView.h"

#include <QApplication>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

void *operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size)
{
    return operator new(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void *operator new[](std::size_t size, const std::nothrow_t &t) noexcept
{
    return operator new(size, t);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr uint32_t kRecords = 1000000;

void BM_RedecodeBufferedFrames(benchmark::State &state)
{
    bench_support::ConfigureTwelveCanChannels();
    g_bOffline = 1;
    CFrameStoreNode *node = bench_support::NewStoreNode(kRecords);
    bench_support::FillStore(node->m_BufferA, kRecords);
    {
        CSignalView view;
        // 50 rows, one per frame of the store's pattern, spread over the channels; the last ten on identifiers
        // that are never stored.
        for (int r = 0; r < CSignalView::kMaxRows; ++r) {
            const int c = r % 12;
            DbSignalRecord rec;
            rec.nFrameId = r < 40 ? 0x100u + uint32_t(r) : 0x7F0u + uint32_t(r);
            rec.nProtocol = 1;
            rec.strFrameSignalAcronym = QStringLiteral("S%1<>F").arg(r);
            rec.nRowNo = r;
            AppendDbSignal(c, rec);
            QStringList cells(8);
            cells[CSignalView::Signal] = rec.strFrameSignalAcronym;
            cells[CSignalView::Channel] = g_astrChannelNames[c];
            cells[CSignalView::Protocol] = SignalProtocolName(1);
            view.InsertRow(r, cells);
        }
        view.RebuildRowTables();
        for (auto _ : state)
            view.RedecodeBufferedFrames();
        uint32_t matched = 0;
        for (int r = 0; r < CSignalView::kMaxRows; ++r)
            matched += TheApp().m_aSignalRowMatch[r].nCounter;
        state.counters["frames_matched"] = matched;
        state.SetItemsProcessed(int64_t(state.iterations()) * kRecords * 2);
    }
    FreeDbSignalLists();
    bench_support::FreeStoreNode();
}
BENCHMARK(BM_RedecodeBufferedFrames)->Unit(benchmark::kMillisecond);

// The signals of the decode benchmarks: 5 identifiers on channels 1 to 3 (one byte order each), 10 signals a
// frame of every data type, one signal monitor row each (50 rows), scaled types for the scaled signals.
struct DecodeFrame {
    uint32_t id, channel;
};
const DecodeFrame kDecodeFrames[5] = {{0x100, 1}, {0x101, 1}, {0x200, 2}, {0x201, 2}, {0x300, 3}};

void BuildDecodeSignals(uint32_t bytes, CSignalView *view)
{
    CTavorlinApp &app = TheApp();
    app.m_nSignalRows = 0;
    int row = 0;
    for (int c = 0; c < 3; ++c) {
        g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
        app.m_anDbByteOrder[c] = uint32_t(c + 1); // Motorola forward, Intel, Motorola backward
        signal_cache::StartList(g_apScaledTypeHead[c], g_apScaledTypeCursor[c]);
        SignalDefNode *spare = new SignalDefNode;
        SignalDefNode *head = spare;
        for (const DecodeFrame &f : kDecodeFrames) {
            if (f.channel != uint32_t(c + 1))
                continue;
            for (uint32_t s = 0; s < 10; ++s) {
                auto *d = new SignalDefNode;
                d->strName = QStringLiteral("S%1_%2<>F").arg(f.id, 0, 16).arg(s);
                d->strKey = d->strName;
                d->nFrameId = f.id;
                d->nProtocol = 1;
                d->nParamId = f.id * 16 + s;
                d->nDataType = int32_t(2 + s % 9); // every type from ASC to PKT
                d->nStartByte = bytes == 8 ? s % 7 : 6 * s;
                d->nStartBit = 3;
                d->nLength = bytes == 8 ? 8 : 16;
                d->pNext = head;
                head = d;
                app.m_aSignalGraphRows[app.m_nSignalRows++] = {d->strName, 1, f.channel, 0, 0.0};
                if (d->nDataType == 3 || d->nDataType == 8) {
                    ScaledTypeNode *n = g_apScaledTypeCursor[c];
                    n->nParamId = d->nParamId;
                    n->dResolution = 0.25;
                    n->dOffset = -40.0;
                    n->bSigned = d->nDataType == 3 ? 1 : 0;
                    n->dLowerLimit = -1e9;
                    n->dUpperLimit = 1e9;
                    signal_cache::Append(g_apScaledTypeCursor[c]);
                }
                if (view != nullptr) {
                    static const char *const kFormats[] = {"6:6", "4:2", "2:6", "3:6", "5:6",
                                                           "6:6", "4:2", "5:6", "1:6"};
                    QStringList cells(8);
                    cells[CSignalView::Signal] = d->strKey;
                    cells[CSignalView::Channel] = g_astrChannelNames[c];
                    cells[CSignalView::Protocol] = SignalProtocolName(1);
                    cells[CSignalView::DF] = QLatin1String(kFormats[d->nDataType - 2]);
                    view->InsertRow(row++, cells);
                }
            }
        }
        g_apSignalDefHead[c] = head;
    }
}

void FreeDecodeSignals()
{
    for (int c = 0; c < 3; ++c)
        FreeSignalDefinitions(c);
    FreeSignalDatabaseCaches();
    TheApp().m_nSignalRows = 0;
}

// BM_SignalDecode/<frame bytes>: the signal monitor's decoding. Every frame's ten signals are cut out of its data
// into their values through the decoder's index of the 50 rows; as the view's 60 ms tick does at 250,000
// frames/s, every 15,000 frames the cells' texts are made from the newest frame of each identifier (their time
// counts in frames_per_s; tick_us is one tick's time). allocs_per_frame counts the allocations of the per-frame
// decoding (operator new here; the dev build's allocation test counts every malloc under the sanitizer).
void BM_SignalDecode(benchmark::State &state)
{
    const uint32_t bytes = uint32_t(state.range(0));
    g_bOffline = 1;
    TheApp().m_astrSignalViewTexts.clear(); // no rows kept by a view closed before
    CSignalView view;
    BuildDecodeSignals(bytes, &view);
    if (view.RowCount() != 50) {
        state.SkipWithError("the view did not take the 50 rows");
        FreeDecodeSignals();
        return;
    }
    uint8_t data[64];
    for (int i = 0; i < 64; ++i)
        data[i] = uint8_t(0x5A + 37 * i);
    const uint32_t protocol = 1;
    constexpr uint64_t kFramesPerTick = 15000;
    const auto tick = [&] {
        for (const DecodeFrame &f : kDecodeFrames)
            TheApp().DecodeFrameSignals(0, data, &f.id, &bytes, &protocol, 0, f.channel);
    };
    tick(); // the index and the cells stand

    long allocations = 0, ticks = 0;
    double tickSeconds = 0;
    uint64_t decoded = 0, values = 0;
    for (auto _ : state) {
        data[0] = uint8_t(decoded);
        g_allocations = 0;
        g_counting = true;
        for (const DecodeFrame &f : kDecodeFrames)
            values += DecodeFrameValues(view, data, bytes, f.id, protocol, f.channel).size();
        g_counting = false;
        allocations += g_allocations.load();
        decoded += 5;
        if (decoded % kFramesPerTick == 0) {
            const auto start = std::chrono::steady_clock::now();
            tick();
            tickSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++ticks;
        }
    }
    state.SetItemsProcessed(int64_t(decoded));
    state.counters["frames_per_s"] = benchmark::Counter(double(decoded), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = decoded ? double(allocations) / double(decoded) : 0.0;
    state.counters["values_per_frame"] = decoded ? double(values) / double(decoded) : 0.0;
    state.counters["tick_us"] = ticks ? tickSeconds * 1e6 / double(ticks) : 0.0;
    FreeDecodeSignals();
}
BENCHMARK(BM_SignalDecode)->Arg(8)->Arg(64)->MinTime(1.0);

// BM_SignalDecodeMultiplexed/<place>: the same 8-byte frames with their ten signals in two pages (even and odd
// signals), the page in the first byte (0), in bits 12 to 15 (1, a DBC file's 12|4@1) or in twelve Motorola bits
// of bytes 1 and 2 (2, 15|12@0); the page changes every frame. Budget: as BM_SignalDecode's, 850,000 frames/s and
// no allocation per frame.
void BM_SignalDecodeMultiplexed(benchmark::State &state)
{
    const uint32_t bytes = 8;
    const MuxPlace places[] = {MuxPlace(), MuxPlace{12, 4, 0}, MuxPlace{15, 12, 1}};
    const MuxPlace place = places[state.range(0)];
    g_bOffline = 1;
    TheApp().m_astrSignalViewTexts.clear();
    CSignalView view;
    BuildDecodeSignals(bytes, &view);
    for (int c = 0; c < 3; ++c) {
        for (SignalDefNode *d = g_apSignalDefHead[c]; d != nullptr && d->pNext != nullptr; d = d->pNext) {
            d->bEmbeddedIdPresent = 1;
            d->nEmbeddedId = d->nParamId % 2;
            d->muxPlace = place;
        }
    }
    uint8_t data[64];
    for (int i = 0; i < 64; ++i)
        data[i] = uint8_t(0x5A + 37 * i);
    const uint32_t protocol = 1;
    for (const DecodeFrame &f : kDecodeFrames)
        DecodeFrameValues(view, data, bytes, f.id, protocol, f.channel); // the index stands
    long allocations = 0;
    uint64_t decoded = 0, values = 0;
    for (auto _ : state) {
        // The page of every frame: 0 or 1 by turns, wherever the place is.
        const uint8_t page = uint8_t(decoded / 5 % 2);
        if (place.IsFirstByte()) {
            data[0] = page;
        } else if (place.bMotorola == 0) {
            data[1] = uint8_t((data[1] & 0x0F) | (page << 4));
        } else {
            data[1] = 0;
            data[2] = uint8_t((data[2] & 0x0F) | (page << 4));
        }
        g_allocations = 0;
        g_counting = true;
        for (const DecodeFrame &f : kDecodeFrames)
            values += DecodeFrameValues(view, data, bytes, f.id, protocol, f.channel).size();
        g_counting = false;
        allocations += g_allocations.load();
        decoded += 5;
    }
    state.SetItemsProcessed(int64_t(decoded));
    state.counters["frames_per_s"] = benchmark::Counter(double(decoded), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = decoded ? double(allocations) / double(decoded) : 0.0;
    state.counters["values_per_frame"] = decoded ? double(values) / double(decoded) : 0.0;
    FreeDecodeSignals();
}
BENCHMARK(BM_SignalDecodeMultiplexed)->Arg(0)->Arg(1)->Arg(2)->MinTime(1.0);

// BM_SignalCellsPerFrame/<frame bytes>: the cells' texts made for every frame, as if each one were decoded at a
// tick of its own (no budget; the tick decodes one frame a pending row).
void BM_SignalCellsPerFrame(benchmark::State &state)
{
    const uint32_t bytes = uint32_t(state.range(0));
    g_bOffline = 1;
    TheApp().m_astrSignalViewTexts.clear();
    CSignalView view;
    BuildDecodeSignals(bytes, &view);
    uint8_t data[64];
    for (int i = 0; i < 64; ++i)
        data[i] = uint8_t(0x5A + 37 * i);
    const uint32_t protocol = 1;
    uint64_t decoded = 0;
    for (auto _ : state) {
        data[0] = uint8_t(decoded);
        for (const DecodeFrame &f : kDecodeFrames)
            TheApp().DecodeFrameSignals(0, data, &f.id, &bytes, &protocol, 0, f.channel);
        decoded += 5;
    }
    state.SetItemsProcessed(int64_t(decoded));
    state.counters["frames_per_s"] = benchmark::Counter(double(decoded), benchmark::Counter::kIsRate);
    FreeDecodeSignals();
}
BENCHMARK(BM_SignalCellsPerFrame)->Arg(8)->Arg(64)->MinTime(1.0);

// BM_SignalGraphValues/<frame bytes>: the same frames on the signal graphs' road, every frame's signals into
// their graph values and samples (no budget of its own).
void BM_SignalGraphValues(benchmark::State &state)
{
    const uint32_t bytes = uint32_t(state.range(0));
    BuildDecodeSignals(bytes, nullptr);
    signal_graph::KeyGraphRows(); // as the graph keys its rows when its sampling starts
    uint8_t data[64];
    for (int i = 0; i < 64; ++i)
        data[i] = uint8_t(0x5A + 37 * i);
    const uint32_t protocol = 1;
    const auto pass = [&](double x) {
        for (const DecodeFrame &f : kDecodeFrames)
            signal_graph::UpdateSignalGraphValues(&f.id, data, &bytes, &protocol, &f.channel, x);
    };
    for (int i = 0; i < 300; ++i)
        pass(i); // the histories fill up to their 250 samples

    long allocations = 0;
    uint64_t decoded = 0;
    double x = 300;
    for (auto _ : state) {
        data[0] = uint8_t(decoded);
        g_allocations = 0;
        g_counting = true;
        pass(x);
        g_counting = false;
        allocations += g_allocations.load();
        decoded += 5;
        x += 0.001;
    }
    state.SetItemsProcessed(int64_t(decoded));
    state.counters["frames_per_s"] = benchmark::Counter(double(decoded), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = decoded ? double(allocations) / double(decoded) : 0.0;
    signal_graph::FreeNodeListTable();
    FreeDecodeSignals();
}
BENCHMARK(BM_SignalGraphValues)->Arg(8)->Arg(64)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    // The view is a widget; the run needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
