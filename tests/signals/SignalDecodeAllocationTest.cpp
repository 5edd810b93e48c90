// A decoded frame allocates nothing on the graph value road and on the cell road's value stage: ten signals of every
// data type in 8- and 64-byte frames on the three byte orders, database and hand-made signals, once the histories are
// full. Counted: under the sanitizer every malloc (Qt's texts included), else every operator new.
#include "SignalCacheLists.h"
#include "app/DeviceAndChannelState.h"
#include "signals/SignalDecoder.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "monitor/SignalGraphSampling.h"
#include "framework/SignalBits.h"
#include "app/SignalMonitorRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (its allocator_interface.h, which the compiler does not ship here).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                                         void (*free_hook)(const volatile void *));
#endif

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizer every malloc is seen too, so the texts of Qt (which take their memory from malloc, not
// from operator new) count as well.
void CountMalloc(const volatile void *, size_t)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
}
void IgnoreFree(const volatile void *) {}
const int s_hooks = __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree);
#endif
} // namespace

#if !defined(__SANITIZE_ADDRESS__)
// Without the sanitizer every operator new is counted (the sanitizer's own operators stay in place under it).
void *operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
#endif

namespace {

TEST(SignalDecodeAllocation, NoAllocationPerDecodedFrame)
{
    CTavorlinApp &app = TheApp();
    // Channels 1 to 3: Motorola forward, Intel, Motorola backward; one frame id per channel and length.
    const uint32_t orders[3] = {1, 2, 3};
    std::vector<SignalDefNode *> nodes;
    app.m_nSignalRows = 0;
    for (int c = 0; c < 3; ++c) {
        app.m_anDbByteOrder[c] = orders[c];
        SignalDefNode *spare = new SignalDefNode;
        SignalDefNode *head = spare;
        for (int s = 9; s >= 0; --s) {
            auto *d = new SignalDefNode;
            d->strName = QStringLiteral("S%1_%2<>F").arg(c).arg(s);
            d->strKey = d->strName;
            d->nFrameId = 0x100 + uint32_t(c);
            d->nProtocol = 1;
            d->nParamId = uint32_t(s);
            d->nDataType = 2 + s % 9; // every type from ASC to PKT
            d->nStartByte = uint32_t(6 * s);
            d->nStartBit = 3;
            d->nLength = s == 4 ? 32 : 12;
            d->pNext = head;
            head = d;
            if (app.m_nSignalRows < 50)
                app.m_aSignalGraphRows[app.m_nSignalRows++] = {d->strName, 1, uint32_t(c + 1), 0, 0.0};
        }
        g_apSignalDefHead[c] = head;
        ScaledTypeNode scaled;
        scaled.nParamId = 1;
        scaled.dResolution = 0.5;
        scaled.bSigned = 1;
        testing_support::SetCacheList(g_apScaledTypeHead, g_apScaledTypeCursor, c, {scaled});
    }
    auto *manual = new ManualSignalRecord;
    manual->strSignalAcronym = QStringLiteral("Rpm");
    manual->strFrameAcronym = QStringLiteral("Engine");
    manual->nFrameId = 0x101;
    manual->nProtocol = 1;
    manual->nDataType = 3;
    manual->nByteOrder = 2;
    manual->nLength = 16;
    app.m_apManualSignalHead[1] = manual;
    app.m_aSignalGraphRows[app.m_nSignalRows++] = {QStringLiteral("Rpm<>Engine"), 1, 2, 0, 0.0};
    signal_graph::KeyGraphRows();

    uint8_t data[64];
    for (int i = 0; i < 64; ++i)
        data[i] = uint8_t(0x5A + 37 * i);
    const auto decodeAll = [&](int rounds) {
        for (int r = 0; r < rounds; ++r) {
            data[0] = uint8_t(r);
            for (uint32_t c = 0; c < 3; ++c) {
                const uint32_t id = 0x100 + c, protocol = 1, channel = c + 1;
                for (uint32_t len : {8u, 64u})
                    signal_graph::UpdateSignalGraphValues(&id, data, &len, &protocol, &channel, double(r));
            }
        }
    };
    decodeAll(300); // the histories fill up to their 250 samples
    EXPECT_EQ(app.m_aSignalGraphRows[app.m_nSignalRows - 1].dLastValue,
              double(signal_bits::SignedRaw(uint64_t(data[1]) << 8 | data[0], 16)));
#if defined(__SANITIZE_ADDRESS__)
    ASSERT_NE(s_hooks, 0);
#endif
    g_allocations = 0;
    g_counting = true;
    decodeAll(200);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // Row 0 shows the signal at byte 54, which only the 64-byte frames reach; row 9 the one at byte 0.
    EXPECT_EQ(signal_graph::g_aSampleHistories[0].nCount, 500);
    EXPECT_EQ(signal_graph::g_aSampleHistories[9].nCount, 1000);

    signal_graph::FreeNodeListTable();
    app.m_apManualSignalHead[1] = nullptr;
    delete manual;
    for (int c = 0; c < 3; ++c)
        FreeSignalDefinitions(c);
    FreeSignalDatabaseCaches();
}

// Rows whose keys never change: the decoder's index stands after its first frame.
class StandingRows : public ISignalMonitorRows {
public:
    QList<QStringList> cells;
    int RowCount() const override { return int(cells.size()); }
    QString Cell(int row, int column) const override { return cells[row][column]; }
    void SetCell(int row, int column, const QString &text) override { cells[row][column] = text; }
    void ResetStaleness(int) override {}
    uint64_t KeyVersion() const override { return 7; }
    void FormatHex(int, const QString &, int) override {}
    void FormatDecimal(int, const QString &, int, const SignalDefNode &, uint64_t) override {}
    void FormatEngineering(int, int, const SignalDefNode &, uint64_t) override {}
    void FormatBinary(int, const QString &, int, const SignalDefNode &, uint64_t, uint32_t) override {}
    void FormatBits(int, const QString &, int) override {}
    void FormatScaled(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatFloat(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatFlag(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatAddedHex(int, const QString &, int, const ManualSignalRecord &, int) override {}
    void FormatAddedBits(int, const QString &, int, const ManualSignalRecord &, int) override {}
};

TEST(SignalDecodeAllocation, NoAllocationPerFrameDecodedIntoTheRowsValues)
{
    CTavorlinApp &app = TheApp();
    StandingRows rows;
    // Channels 1 to 3 (Motorola forward, Intel, Motorola backward), ten signals of 12 bits a channel, one row
    // each; the last signal of each channel lies at byte 54, which only the 64-byte frames reach.
    for (int c = 0; c < 3; ++c) {
        g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
        app.m_anDbByteOrder[c] = uint32_t(c + 1);
        SignalDefNode *head = new SignalDefNode;
        for (int s = 9; s >= 0; --s) {
            auto *d = new SignalDefNode;
            d->strKey = QStringLiteral("S%1_%2<>F").arg(c).arg(s);
            d->nFrameId = 0x100 + uint32_t(c);
            d->nProtocol = 1;
            d->nDataType = 2 + s % 9;
            d->nStartByte = uint32_t(6 * s);
            d->nStartBit = 3;
            d->nLength = 12;
            d->pNext = head;
            head = d;
            rows.cells.append({d->strKey, g_astrChannelNames[c], QStringLiteral("CAN - STD"), QString(), QString(),
                               QStringLiteral("1:6"), QString(), QString()});
        }
        g_apSignalDefHead[c] = head;
    }
    uint8_t data[64];
    for (int i = 0; i < 64; ++i)
        data[i] = uint8_t(0x5A + 37 * i);
    size_t decoded = 0;
    uint64_t sum = 0;
    const auto decodeAll = [&](int rounds) {
        for (int r = 0; r < rounds; ++r) {
            data[1] = uint8_t(r);
            for (uint32_t c = 0; c < 3; ++c) {
                for (uint32_t len : {8u, 64u}) {
                    const auto &values = DecodeFrameValues(rows, data, len, 0x100 + c, 1, c + 1);
                    decoded += values.size();
                    for (const signal_decode::DecodedSignal &v : values)
                        sum += v.nRaw;
                }
            }
        }
    };
    decodeAll(1); // the index is built
    const uint64_t rebuilds = SignalDecodeIndex().Rebuilds();
#if defined(__SANITIZE_ADDRESS__)
    ASSERT_NE(s_hooks, 0);
#endif
    decoded = 0;
    g_allocations = 0;
    g_counting = true;
    decodeAll(200);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(SignalDecodeIndex().Rebuilds(), rebuilds);
    // An 8-byte frame carries the signals at bytes 0 and 6 only (a 12-bit field from byte 6 ends in byte 7).
    EXPECT_EQ(decoded, size_t(200 * 3 * (10 + 2)));
    EXPECT_NE(sum, 0u);

    for (int c = 0; c < 3; ++c)
        FreeSignalDefinitions(c);
    SignalDecodeIndex().Clear();
}

} // namespace
