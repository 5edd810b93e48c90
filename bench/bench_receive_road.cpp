// The receive road: encoded device data messages of twelve interleaved CAN channels (11- and 29-bit identifiers,
// eight data bytes) handed to CVXKorvane's receive entry in 8 KB reads, with the software filter on and monitoring
// online, into the frame store. Budgets: ten entries 3,000,000 frames/s, a full filter table (50 rows on every
// channel) 1,000,000 frames/s, ten armed triggers of every kind with engineering-value filter rows 1,000,000
// frames/s, and no allocation per frame (a counting operator new below counts every allocation made while the
// road runs).
#include "BenchSupport.h"

#include "app/DeviceAndChannelState.h"
// The places of multiplexors are built where the program keeps them; the first-byte rows build everywhere, so
// that their figures compare with a program before the places.
#if __has_include("app/MultiplexorPlace.h")
#include "app/MultiplexorPlace.h"
#define BENCH_MUX_PLACES 1
#endif
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"
#include "framework/TriggerRecord.h"
#include "device/KorProtocol.h"
#include "device/KorReceiveRing.h"
#include "device/VXKorvane.h"
#include "device/sinks/SignalGraphFrames.h"
#include "filters/RxFilterNode.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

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

constexpr uint32_t kChannels = 12;
constexpr uint32_t kReadSize = 8192;

// One data message as the device sends it: header, data header, identifier, eight data bytes, padding.
void AppendDataMessage(std::vector<uint8_t> &stream, uint8_t deviceChannel, bool extended, uint32_t id,
                       uint32_t timeStamp, uint32_t n)
{
    const uint32_t idLength = extended ? 4 : 2;
    const uint32_t body = kor::kDataHeaderSize + idLength + 8;
    const size_t at = stream.size();
    stream.resize(at + kor::WireSize(body), 0);
    uint8_t *m = stream.data() + at;
    kor::KorFrameHeader h;
    h.nSource = kor::AddrCard;
    h.nSourceChannel = deviceChannel;
    h.nDestination = kor::AddrClient;
    h.nLength = uint16_t(body);
    h.nFrameType = kor::FrameData;
    h.Encode(m);
    uint8_t *dh = m + kor::kFrameHeaderSize;
    dh[0] = uint8_t(idLength);
    dh[1] = extended ? 29 : 11;
    dh[3] = 8;
    kor::PutU32(dh + 8, timeStamp);
    for (uint32_t i = 0; i < idLength; ++i)
        dh[kor::kDataHeaderSize + i] = uint8_t(id >> (8 * (idLength - 1 - i)));
    for (uint32_t i = 0; i < 8; ++i)
        dh[kor::kDataHeaderSize + idLength + i] = uint8_t(n >> (i % 4 * 8)) ^ uint8_t(i);
}

// Twelve channels interleaved; per channel eight 11-bit and eight 29-bit identifiers.
std::vector<uint8_t> MakeStream(uint32_t frames)
{
    std::vector<uint8_t> stream;
    stream.reserve(size_t(frames) * 36);
    for (uint32_t i = 0; i < frames; ++i) {
        const uint8_t channel = uint8_t(i % kChannels + 1);
        const bool extended = (i / kChannels) % 2 != 0;
        const uint32_t k = (i / (2 * kChannels)) % 8;
        const uint32_t id = extended ? 0x18FEF000u + k * 0x100u + channel : 0x100u + k * 0x10u + channel;
        AppendDataMessage(stream, channel, extended, id, i * 5, i);
    }
    return stream;
}

// One Block entry kept in the list as the filter table's compile keeps it.
void AddBlockEntry(int channel, const char *protocol, const char *id, const char *mask, const char *data,
                   const char *dataMask)
{
    RxFilterNode *n = g_pRxFilterTail;
    n->m_strType = QStringLiteral("Block");
    n->m_strProtocol = QString::fromLatin1(protocol);
    n->m_strFrameData = QString::fromLatin1(id);
    n->m_strMsgMsk = QString::fromLatin1(mask);
    n->m_strDataStr = QString::fromLatin1(data);
    n->m_strDataMsk = QString::fromLatin1(dataMask);
    n->m_nChannel = channel;
    AppendRxFilterSpare();
}

void FilterOn()
{
    g_uRxFilterChannelMask = 0xFFF;
    g_bFilterOn = 1;
    g_bStoreFilteredOnly = 1;
}

// Ten Block entries that the frames of channels 1 to 5 are tested against and that none of them matches, so
// every frame goes on to its channel's default (pass) after walking the whole list.
void InstallFilter()
{
    FreeRxFilterList();
    StartRxFilterList();
    for (int c = 0; c < 5; ++c) {
        AddBlockEntry(c, "CAN - STD", "7FF", "7FF", "AA 00 00 00 00 00 00 00", "FF 00 00 00 00 00 00 00");
        AddBlockEntry(c, "CAN - EXT", "1FFFFFFF", "1FFFFFFF", "AA 00 00 00 00 00 00 00", "FF 00 00 00 00 00 00 00");
    }
    FilterOn();
}

// Fifty active rows on every channel (600 in the table), half of them for each identifier format, that none of
// the frames matches (the data pattern fails only on the last byte compared): every frame walks the rows of its
// channel and goes on to its channel's default (pass).
void InstallFullTable()
{
    FreeRxFilterList();
    StartRxFilterList();
    for (int c = 0; c < 12; ++c)
        for (int k = 0; k < 50; ++k)
            AddBlockEntry(c, k % 2 ? "CAN - EXT" : "CAN - STD", "0", "0", "00 00 00 00 00 00 00 AA",
                          "00 00 00 00 00 00 00 FF");
    FilterOn();
}

// An engineering-value condition on a frame of the stream that never holds; the value is still taken out of the
// data bytes on every frame of that identifier.
EngValCondition NeverHolds(uint8_t channel, uint32_t frameId, uint8_t dataType, uint8_t startByte, uint8_t length)
{
    EngValCondition c;
    c.ChannelId = channel;
    c.ProtocolId = 1; // CAN - STD
    c.FrameId = frameId;
    c.DataFormat = 1;
    c.StartByte = startByte;
    c.StartBit = 7;
    c.Length = length;
    c.DataType = dataType;
    c.Resolution = 1.0f;
    c.TriggerOnSingleValueOperator = 0;
    c.TriggerSingleValue = dataType == 4 ? 5.0f : 100000.0f; // SFP of bytes past the frame reads 0.0
    if (dataType == 7)
        std::memcpy(c.AsciiData, "\x12\x34\x56", 3); // BCD past the frame reads zeros
    return c;
}

// One kind-1 entry per channel in the filter list (Block, never matching), after the ten frame entries.
void AddEngValEntries()
{
    for (int c = 0; c < 12; ++c) {
        RxFilterNode *n = g_pRxFilterTail;
        n->m_strType = QStringLiteral("Block");
        n->m_strProtocol = QStringLiteral("CAN - STD");
        n->m_nChannel = c;
        n->m_nKind = 1;
        n->m_EngVal = NeverHolds(uint8_t(c), 0x100u + 0x10u + uint32_t(c + 1), c % 2 ? 3 : 8, 0, 16);
        AppendRxFilterSpare();
    }
}

// Ten configured triggers of every kind, armed in any order so that every record is tested on every frame;
// none of them occurs (their patterns ask for a byte past the frames' eight, their values are never reached).
void ArmTriggers()
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    auto frame = [&](int i, uint8_t kind, uint8_t protocol, uint32_t id) {
        TriggerRecord &r = g->m_aTriggers[i];
        r = TriggerRecord();
        r.TriggerType = kind;
        std::snprintf(r.TriggerName, sizeof r.TriggerName, "T%d", i);
        FrameTriggerCondition &f = r.FrameCondition;
        f.ChannelId = 1;
        f.ProtocolId = protocol;
        f.TimeOutTriggerVal = 100;
        f.TimeOutTimerId = 135u + uint32_t(i);
        for (int j = 0; j < 8; ++j) {
            f.FrameNibbles[j] = uint8_t((id >> (4 * j)) & 0xF);
            f.FrameNibblesMask[j] = 0xF;
        }
        f.DataNibbles[17] = 1; // byte 8 = 0x01
        f.DataNibblesMask[16] = f.DataNibblesMask[17] = 0xF;
    };
    frame(0, 0, 1, 0x101);
    frame(1, 0, 2, 0x18FEF001);
    frame(2, 2, 1, 0x111);
    frame(3, 2, 2, 0x18FEF101);
    const uint8_t types[4] = {8, 3, 4, 7}; // UNM, SNM, SFP, BCD
    const uint8_t starts[4] = {0, 0, 8, 8};
    const uint8_t lengths[4] = {8, 16, 32, 24};
    for (int k = 0; k < 4; ++k) {
        TriggerRecord &r = g->m_aTriggers[4 + k];
        r = TriggerRecord();
        r.TriggerType = 1;
        std::snprintf(r.TriggerName, sizeof r.TriggerName, "V%d", k);
        r.EngVal = NeverHolds(1, 0x101u + 0x10u * uint32_t(k), types[k], starts[k], lengths[k]);
    }
    for (int i = 8; i < 10; ++i) {
        TriggerRecord &r = g->m_aTriggers[i];
        r = TriggerRecord();
        r.TriggerType = 3;
        std::snprintf(r.TriggerName, sizeof r.TriggerName, "E%d", i);
        r.ChannelId = 1;
        r.EventId = 0x41;
        r.AnyEvent = i == 9 ? 1 : 0;
    }
    TriggerSettings &t = g->m_TriggerSettings;
    t.nTriggerSequence = 1;
    t.nConfiguredTriggerCount = 10;
    t.nTriggerState = 0;
    g->m_bTriggeredCapture = 1;
}

void InstallArmedTriggers()
{
    InstallFilter();
    AddEngValEntries();
    ArmTriggers();
}

// 32 responder lines on the stream's channels and protocols whose identifiers no frame of the stream has, so every
// frame is compared with the lines of its channel and answered by none.
void InstallResponder()
{
    InstallFilter();
    QVector<frresp::Row> rows;
    for (int n = 0; n < 32; ++n) {
        const bool extended = n % 2 != 0;
        frresp::Row r;
        r << QString::number(n + 1) << (extended ? "1FFFFFFF" : "7FF") << "n"
          << "XX" << (extended ? "CAN - EXT" : "CAN - STD") << g_astrChannelNames[n % kChannels] << "Line#"
          << "1"
          << "0" << QString(29, u'1') << QString(81, u'2') << QString(81, u'2') << "1"
          << "1";
        rows << r;
    }
    frresp::BuildLines(rows);
    g_bFrameResponderActive = 1;
}

void MapChannels()
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    hw.nChannelPresentMask = 0xFFF;
    for (uint32_t l = 0; l < kChannels; ++l) {
        hw.abChannelMap[l] = uint8_t(l + 1);
        hw.abDeviceToLogical[l + 1] = uint8_t(l);
        hw.abCardType[l] = 0x22;
        TheApp().m_astrCardTypeName[l] = QStringLiteral("VX-CAN-SJA1000");
    }
}

void RunReceiveRoad(benchmark::State &state, void (*install)())
{
    constexpr uint32_t kFrames = 12 * 16 * 256; // one pass over the stream
    const std::vector<uint8_t> stream = MakeStream(kFrames);
    MapChannels();
    install();
    g_bContinuous = 1; // the store wraps, so it never stops taking frames
    g_bFillOnce = 0;
    CFrameStoreNode *node = bench_support::NewStoreNode(1000000);
    g_bOffline = 0;
    g_bMonitoringRunning = 1;
    g_bMonitoringStarted = 1;

    CVXKorvane dev;
    dev.SetLinkFlags();
    CKorReceiveRing ring;
    auto pass = [&]() {
        for (size_t off = 0; off < stream.size(); off += kReadSize) {
            const uint32_t n = uint32_t(std::min<size_t>(kReadSize, stream.size() - off));
            ring.Put(stream.data() + off, n);
            dev.OnReceiveData(&ring);
        }
    };
    pass(); // every identifier is known once; the store's first records are written
    const uint32_t before = node->m_BufferA.GetWriteIndex();

    long allocations = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        g_allocations = 0;
        g_counting = true;
        pass();
        g_counting = false;
        allocations += g_allocations.load();
        frames += kFrames;
    }
    const uint64_t stored = uint64_t(node->m_BufferA.GetWriteIndex()) + 1000000ull * g_nBufferWraps - before;
    state.SetItemsProcessed(int64_t(frames));
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["allocations"] = double(allocations);
    state.counters["ring_left"] = ring.GetCount();
    (void)stored;

    g_bOffline = 1;
    g_bMonitoringRunning = 0;
    g_bMonitoringStarted = 0;
    g_bFilterOn = 0;
    g_bStoreFilteredOnly = 0;
    COzmGlobalsMgr::GetInstance()->m_bTriggeredCapture = 0;
    FreeRxFilterList();
    FreeFrRespLines();
    g_bFrameResponderActive = 0;
    bench_support::FreeStoreNode();
}
void BM_ReceiveRoad(benchmark::State &state)
{
    RunReceiveRoad(state, &InstallFilter);
}
BENCHMARK(BM_ReceiveRoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Budget: 1,000,000 frames/s and no allocation per frame with 600 rows in the table.
void BM_ReceiveRoadFullFilterTable(benchmark::State &state)
{
    RunReceiveRoad(state, &InstallFullTable);
}
BENCHMARK(BM_ReceiveRoadFullFilterTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Budget: 1,000,000 frames/s and no allocation per frame with ten armed triggers of every kind and twelve
// engineering-value rows in the filter table.
void BM_ReceiveRoadArmedTriggers(benchmark::State &state)
{
    RunReceiveRoad(state, &InstallArmedTriggers);
}
BENCHMARK(BM_ReceiveRoadArmedTriggers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Budget: 1,000,000 frames/s and no allocation per frame with 32 responder lines that match no frame.
void BM_ReceiveRoadResponder(benchmark::State &state)
{
    RunReceiveRoad(state, &InstallResponder);
}
BENCHMARK(BM_ReceiveRoadResponder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 48 signal monitor rows under embedded identifiers (four standard identifiers of every channel, pages 0 to 3),
// the rows' frames told apart by their first byte or by a multiplexor elsewhere (bits 12 to 15, as a DBC file's
// 12|4@1 keeps it). Budget: as the receive road's, 3,000,000 frames/s and no allocation per frame.
void InstallMultiplexedRows([[maybe_unused]] bool placed)
{
    InstallFilter();
    CTavorlinApp &app = TheApp();
    app.m_nSignalRows = 48;
    uint32_t n = 0;
    for (uint32_t channel = 1; channel <= kChannels; ++channel) {
#ifdef BENCH_MUX_PLACES
        std::vector<MuxPlaceEntry> places;
#endif
        for (uint32_t k = 0; k < 4; ++k, ++n) {
            SignalRowFrame &f = g_aSignalRowFrames[n];
            f = SignalRowFrame();
            f.nIdentifier = 0x100u + k * 0x10u + channel;
            f.nChannel = channel;
            f.nProtocol = 1;
            f.bFirstByteTest = 1;
            f.nFirstByteValue = k;
#ifdef BENCH_MUX_PLACES
            if (placed)
                places.push_back({f.nIdentifier, 1, MuxPlace{12, 4, 0}});
#endif
        }
#ifdef BENCH_MUX_PLACES
        SetChannelMuxPlaces(int(channel) - 1, std::move(places));
#endif
    }
}
void FreeMultiplexedRows()
{
    TheApp().m_nSignalRows = 0;
    for (SignalRowFrame &f : g_aSignalRowFrames)
        f = SignalRowFrame();
#ifdef BENCH_MUX_PLACES
    for (int c = 0; c < 12; ++c)
        ClearChannelMuxPlaces(c);
#endif
}
void BM_ReceiveRoadMultiplexedRowsFirstByte(benchmark::State &state)
{
    RunReceiveRoad(state, [] { InstallMultiplexedRows(false); });
    FreeMultiplexedRows();
}
BENCHMARK(BM_ReceiveRoadMultiplexedRowsFirstByte)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#ifdef BENCH_MUX_PLACES
void BM_ReceiveRoadMultiplexedRowsPlaced(benchmark::State &state)
{
    RunReceiveRoad(state, [] { InstallMultiplexedRows(true); });
    FreeMultiplexedRows();
}
BENCHMARK(BM_ReceiveRoadMultiplexedRowsPlaced)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QCoreApplication>(argc, argv);
}
