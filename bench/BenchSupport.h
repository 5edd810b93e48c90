#pragma once
// Shared pieces of the benchmark programs: the Qt application with the C locale, an unattended message service,
// and a frame store node of a given capacity on the data store.
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <functional>

#include <sys/resource.h>

namespace bench_support {

// Answers every message box with its first button, so that no benchmark ever waits for a user.
inline platform::ScriptedResponder &Responder()
{
    static platform::ScriptedResponder responder;
    return responder;
}

// Frees the data store's node and links a new one whose two stores take capacity records each.
inline CFrameStoreNode *NewStoreNode(uint32_t capacity)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *old = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    delete old;
    g->m_FrameBufferSettings.nCapacity = capacity;
    auto *node = new CFrameStoreNode(2, 1, 1);
    g->m_FrameStoreList.SetHead(node);
    return node;
}

inline void FreeStoreNode()
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *old = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    delete old;
}

// A configured twelve-channel CAN device as the channel table, the logical channel maps and the card types say
// after the configuration stage (logical channel n on device channel n).
inline void ConfigureTwelveCanChannels()
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_ConfigHeader[48] = 12;
    g->m_LoginState.bConfigured = 1;
    g->m_LoginState.bChannelTableValid = 1;
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    hw.nChannelPresentMask = 0xFFF;
    for (uint32_t i = 0; i < 12; ++i) {
        uint8_t descriptor[80] = {};
        descriptor[72] = 2; // CAN
        descriptor[73] = 2;
        descriptor[74] = uint8_t(i + 1);
        g->m_aChannelTable[i].Assign(descriptor);
        hw.abChannelMap[i] = uint8_t(i + 1);
        hw.abDeviceToLogical[i + 1] = uint8_t(i);
        hw.abCardType[i] = 0x22;
    }
}

// Writes count records into store: twelve channels interleaved, 11- and 29-bit identifiers, eight data bytes,
// time stamps 10 ticks apart with a little disorder.
inline void FillStore(CFrameRingBuffer &store, uint32_t count)
{
    store.Reset();
    uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint32_t seed = 12345;
    for (uint32_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        const bool extended = (i / 12) % 2 != 0;
        data[0] = uint8_t(i);
        data[7] = uint8_t(i >> 8);
        store.SetWriteIndex(i);
        store.Write(i * 10 + (seed >> 16) % 40, extended ? 0x18FEF100u + (i & 0xFF) : 0x100u + (i & 0x3FF), data, 8, 0,
                    extended ? 1u : 0u, i % 12 + 1);
    }
    store.SetWriteIndex(count);
}

// Resident set size of the process in bytes.
inline uint64_t ResidentBytes()
{
    unsigned long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu %lu", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return uint64_t(resident) * 4096u;
}

template <typename App>
int RunBenchmarks(int argc, char **argv)
{
    App app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    platform::MessageService::SetResponder(&Responder());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeStoreNode();
    platform::MessageService::SetResponder(nullptr);
    return 0;
}

// Processor time of the calling thread (user and system), in seconds.
inline double ThreadCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Runs the event loop of this thread until pred holds or timeoutMs pass. It sleeps until something happens, as
// the program's own event loop does (a timer of the benchmark wakes it).
inline bool RunUntil(const std::function<bool()> &pred, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Records in frame store A of the data store's node.
inline uint32_t StoredCount()
{
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    return node != nullptr ? node->m_BufferA.GetWriteIndex() : 0;
}

} // namespace bench_support
