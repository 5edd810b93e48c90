// Ctrl+A (the list's Select All) in the scrolling monitor while monitoring runs with a store of 10M records, in
// the live list and in the paused copy, while records keep arriving and the 60 ms refresh reads them; and Ctrl+A
// as a hot key: online through Monitoring Start against the device simulator, program blocks running (every key
// goes to the device program as its key event) and transmit table rows bound to "Ctrl A" (a one-shot frame and a
// periodic one that the key starts), the key given to the focused list through the application's key filter.
// Budget: the key handled under 1 s, and no pass of the event loop held up over 50 ms in the two seconds after it.
#include "BenchSupport.h"

#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "device/KorProtocol.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitor/ScrollingMonitorState.h"
#include "monitor/ui/ScrollingMonitorList.h"
#include "monitor/ui/Scrollist.h"
#include "monitoring/HotKeys.h"
#include "monitoring/MonitoringCommands.h"
#include "monitoring/MonitoringControl.h"
#include "platform/TimerHost.h"
#include "platform/ui/HotKeySource.h"
#include "shell/MainFrame.h"
#include "transmit/TftFrameNode.h"

#include "korvane_sim/Simulator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr uint8_t kProgramChannel = 7; // the program block's channel, as the device's run answer gives it
constexpr uint32_t kOneShotId = 0x2A1;

TftFrameNode *HotKeyRow(uint32_t id, int channel, const char *type, int interval)
{
    auto *row = new TftFrameNode;
    row->strFrameId = QString::number(id, 16).toUpper();
    row->strProtocol = QStringLiteral("CAN - STD");
    row->strData = QStringLiteral("11 22 33");
    row->nDataCount = 3;
    row->strHotKey = QStringLiteral("Ctrl A");
    row->nChannel = channel;
    row->strType = QString::fromLatin1(type);
    row->nIntervalMs = interval;
    return row;
}

// Monitoring started for real against the simulator: twelve CAN channels, a store of capacity records each, the
// device program running and the transmit table's rows bound to Ctrl A (the list ends with its spare node).
struct OnlineWithHotKeys {
    QTemporaryDir settings;
    QTemporaryFile profile;
    std::unique_ptr<ksim::Simulator> sim;
    std::unique_ptr<CVXKorvane> dev;
    std::unique_ptr<CMainFrame> frame;
    std::string error;

    bool Start(uint32_t capacity)
    {
        SetAppIniFilePath(settings.filePath(QStringLiteral("VXTavorlin.ini")));
        if (!profile.open())
            return Fail("no profile file");
        std::string text;
        for (uint32_t c = 1; c <= 12; ++c)
            text += "ch=" + std::to_string(c) + " bus=2 sub=2 rate=500 name=SJA1000\n";
        profile.write(text.c_str());
        profile.flush();
        ksim::SimConfig cfg;
        cfg.bind = "127.0.0.1";
        cfg.port = 0;
        cfg.profile = profile.fileName().toStdString();
        cfg.clock = ksim::ClockMode::Real;
        cfg.ecus = false;
        sim = std::make_unique<ksim::Simulator>(cfg);
        if (!sim->start(&error))
            return false;
        kor::SetDeviceServicePortForTest(sim->port());
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        g->m_DeviceAddress.nIp1 = 127;
        g->m_DeviceAddress.nIp2 = 0;
        g->m_DeviceAddress.nIp3 = 0;
        g->m_DeviceAddress.nIp4 = 1;
        ChannelHwConfig &hw = g->m_ChannelHwConfig;
        hw.nChannelPresentMask = 0xFFF;
        for (uint32_t k = 0; k < 12; ++k) {
            hw.abCardType[k] = 0x22;
            hw.abChannelMap[k] = uint8_t(k + 1);
            hw.abDeviceToLogical[k + 1] = uint8_t(k);
        }
        CTavorlinApp &app = TheApp();
        app.m_nChannelMask = 0xFFF;
        for (int c = 0; c < 12; ++c)
            app.m_anChannelConfig[c] = 1;
        app.m_nHotKeyResult = 1;
        app.m_bBufferFillClear = 1;
        g->m_FrameBufferSettings.nCapacity = capacity;
        dev = std::make_unique<CVXKorvane>();
        g_pVXDevice = dev.get();
        InstallMonitoringControl();
        frame = std::make_unique<CMainFrame>(); // the transmissions of the rows' hot keys
        TftFrameNode *oneShot = HotKeyRow(kOneShotId, 3, "One Shot", 0);
        oneShot->pNext = HotKeyRow(0x2B2, 5, "Periodic", 100);
        oneShot->pNext->pNext = new TftFrameNode;
        g->m_TransmitState.pTftHead = oneShot;
        RunMonitoringStart();
        if (g_bOffline != 0)
            return Fail("Monitoring Start did not go online");
        bench_support::RunUntil([] { return false; }, 300); // the start's own follow-up messages
        CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
        if (node == nullptr || node->m_BufferA.GetCapacity() < capacity)
            return Fail("the start made no store of the capacity asked");
        dev->m_nProgramChannel = kProgramChannel;
        g_bProgramBlocksEnabled = 1;
        platform::InitiateHotKey(&OnHotKey);
        sim->clearReceived();
        return true;
    }
    bool Fail(const char *why)
    {
        error = why;
        return false;
    }
    // What the device read: the program's key events of key code, and the frames of identifier id.
    int KeyEvents(uint8_t code) const
    {
        int count = 0;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.header.type == ksim::kTypeEvent && m.header.dstCh == kProgramChannel && m.code == 0xF2 &&
                m.raw.size() > 16 && m.raw[16] == code)
                ++count;
        return count;
    }
    // The scheduler commands the periodic row's start sent (a new scheduler, its frame, its begin).
    int SchedulerCommands() const
    {
        int count = 0;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.header.type == ksim::kTypeCommand && m.header.dst == 0x10)
                ++count;
        return count;
    }
    int Frames(uint32_t id) const
    {
        int count = 0;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.header.type == ksim::kTypeData && m.frame && m.frame->id == id)
                ++count;
        return count;
    }
    void Stop()
    {
        platform::RemoveHotKeys();
        g_bProgramBlocksEnabled = 0;
        if (g_bOffline == 0)
            RunMonitoringStopCommand();
        TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        FreeTftFrameList(tx.pTftHead);
        tx.pTftHead = nullptr;
        frame.reset();
        platform::TimerHost::Main().KillAllTimers();
        if (sim)
            sim->stop();
        g_pVXDevice = nullptr;
        dev.reset();
        SetMonitoringControl(nullptr);
    }
};

void BM_ScrollSelectAll(benchmark::State &state)
{
    const uint32_t n = uint32_t(state.range(0));
    const bool paused = state.range(1) != 0;
    const bool hotKey = state.range(2) != 0;
    bench_support::ConfigureTwelveCanChannels();
    g_bContinuous = 1;
    g_bFillOnce = 0;
    OnlineWithHotKeys online;
    CVXKorvane dev;
    CFrameStoreNode *node = nullptr;
    if (hotKey) {
        if (!online.Start(n)) {
            state.SkipWithError(online.error.c_str());
            online.Stop();
            return;
        }
        node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    } else {
        node = bench_support::NewStoreNode(n);
        dev.SetLinkFlags();
        g_pVXDevice = &dev;
        g_bOffline = 0;
        g_bMonitoringRunning = 1;
        g_bMonitoringStarted = 1;
    }
    CFrameRingBuffer &a = node->m_BufferA;
    bench_support::FillStore(a, n - 1000);
    g_bMonitorPaused = 0;
    TheApp().m_bAbsoluteTime = 1;
    TheApp().m_bRelativeTime = 1;

    auto *view = new CScrollist;
    view->resize(900, 600);
    view->show();
    if (paused) {
        // The pause copies the records read so far: the whole store.
        a.SetReadIndex(a.GetWriteIndex());
        g_bScrollCopyStore = 1;
        view->OnPause();
    }
    QWidget *list = view->CurrentList();
    view->activateWindow();
    list->setFocus();

    // Records arrive as the receive thread stores them, and the refresh reads them every 60 ms.
    uint32_t next = a.GetWriteIndex();
    QTimer arrive;
    QObject::connect(&arrive, &QTimer::timeout, [&] {
        const uint8_t data[8] = {9, 8, 7, 6, 5, 4, 3, 2};
        for (int i = 0; i < 300; ++i) {
            a.SetWriteIndex(next % n);
            a.Write(next * 10, 0x123, data, 8, 0, 0, next % 12 + 1);
            ++next;
        }
        a.SetWriteIndex(next % n);
    });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, [] { CScrollingMonitorRefresh::Tick(); });
    arrive.start(1);
    refresh.start(60);
    // The event loop's passes: the longest gap between two of them is the longest stall.
    QElapsedTimer loop;
    qint64 last = 0, worst = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = loop.elapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    beat.start(1);

    double keyMs = 0, stallMs = 0;
    for (auto _ : state) {
        bench_support::RunUntil([] { return false; }, 200); // settled and painting
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        QApplication::sendEvent(list, &press);
        QApplication::sendEvent(list, &release);
        keyMs = std::max(keyMs, double(t.nsecsElapsed()) / 1e6);
        loop.start();
        last = 0;
        worst = 0;
        bench_support::RunUntil([] { return false; }, 2000);
        stallMs = std::max(stallMs, double(worst));
    }
    state.SetLabel(hotKey ? "live list, hot keys" : paused ? "paused copy" : "live list");
    if (hotKey) {
        // The key went the whole way: the device program got its key event, and the rows' frames were sent.
        state.counters["focus_on_list"] = QApplication::focusWidget() == list ? 1 : 0;
        state.counters["device_key_events"] = online.KeyEvents('A');
        state.counters["device_one_shot_frames"] = online.Frames(kOneShotId);
        state.counters["device_scheduler_commands"] = online.SchedulerCommands();
    }
    state.counters["key_ms"] = keyMs;
    state.counters["worst_stall_ms"] = stallMs;
    const auto *table = qobject_cast<const QAbstractItemView *>(list);
    state.counters["rows_in_list"] = table != nullptr && table->model() != nullptr ? table->model()->rowCount() : -1;
    state.counters["records_arrived"] = double(next - (n - 1000));
    state.counters["within_budget"] = keyMs < 1000 && stallMs <= 50 ? 1 : 0;

    beat.stop();
    arrive.stop();
    refresh.stop();
    delete view;
    if (hotKey) {
        online.Stop();
    } else {
        g_pVXDevice = nullptr;
        g_bMonitoringRunning = 0;
        g_bMonitoringStarted = 0;
    }
    g_bOffline = 1;
    g_bMonitorPaused = 0;
    bench_support::FreeStoreNode();
}
BENCHMARK(BM_ScrollSelectAll)
    ->Args({10000000, 0, 0})
    ->Args({10000000, 1, 0})
    ->Args({10000000, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_support::RunBenchmarks<QApplication>(argc, argv);
}
