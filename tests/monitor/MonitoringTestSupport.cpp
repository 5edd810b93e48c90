/*
 * Runs the program's device code against a simulator inside the test process. SetUp puts the
 * fixture's clock, device object and control in the program's globals. StartDevice then starts the
 * simulator on a loopback address and writes that address and the channel tables into the same
 * globals, so it has to come before the monitoring start and before Operations, which reads the
 * simulator's log. TearDown takes the globals back before the fixture's members die.
 */
#include "MonitoringTestSupport.h"

#include "app/AppGlobals.h"
#include "app/TavorlinApp.h"
#include "database/StringListNode.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace monitoring_test {

void SkippingClock::sleepMs(uint32_t ms)
{
    // A sleep of exactly 100 ms is already recorded and returns at once; one of 99 ms really
    // blocks, for 99000 microseconds.
    if (ms >= 100) {
        m_sleeps.push_back(ms);
        m_skipped += ms;
        return;
    }
    QThread::usleep(ms * 1000u);
}

namespace {
// Each test gets a loopback address of its own (127.A.B.N, A and B from the process id, so that test programs
// running at the same time do not meet), and the fixed port 7000 is never shared.
int NextLoopbackHost()
{
    static int s_next = 17;
    // The increment comes first, so hosts run 18, 19 and so on to 250, then 18 again.
    if (++s_next > 250)
        s_next = 18;
    return s_next;
}
std::string LoopbackAddress(int host)
{
    const int pid = int(QCoreApplication::applicationPid());
    // Process id 12345 with host 18 gives 127.145.124.18. LoopbackPart repeats this arithmetic for
    // the program's side, so the two must change together.
    return "127." + std::to_string(100 + pid % 100) + "." + std::to_string((pid / 100) % 250 + 1) + "." +
           std::to_string(host);
}
uint32_t LoopbackPart(int index)
{
    const int pid = int(QCoreApplication::applicationPid());
    return index == 1 ? uint32_t(100 + pid % 100) : uint32_t((pid / 100) % 250 + 1);
}
} // namespace

void MonitoringTest::SetUp()
{
    platform::Clock::Install(&clock);
    dev = std::make_unique<CVXKorvane>();
    g_pVXDevice = dev.get();
    InstallMonitoringControl();
    TheApp().m_nHotKeyResult = 1;
    TheApp().m_bBufferFillClear = 1;
}

void MonitoringTest::TearDown()
{
    platform::TimerHost::Main().KillAllTimers();
    // Null in a test that never started a simulator.
    if (sim)
        sim->stop();
    // Cleared before the device is destroyed, so that the global never points at a dead object.
    g_pVXDevice = nullptr;
    dev.reset();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // Fetched before Clear, after which the list no longer leads to it.
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    delete node;
    sim.reset();
    SetMonitoringControl(nullptr);
    platform::Clock::Install(nullptr);
}

void MonitoringTest::StartDevice(const std::vector<TestChannel> &channels, uint32_t enabledMask)
{
    std::string profile;
    for (size_t k = 0; k < channels.size(); ++k)
        profile += "ch=" + std::to_string(k + 1) + " " + channels[k].profileLine + "\n";
    ksim::SimConfig cfg;
    cfg.port = 7000;
    m_profileFile = std::make_unique<QTemporaryFile>();
    ASSERT_TRUE(m_profileFile->open());
    m_profileFile->write(profile.c_str());
    // The simulator gets only the file's name, so the text must have left the write buffer.
    m_profileFile->flush();
    cfg.profile = m_profileFile->fileName().toStdString();
    cfg.ecus = false;
    std::string error;
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        // A failed start moves on to the next host, as the address may be taken.
        m_nAddress = NextLoopbackHost();
        cfg.bind = LoopbackAddress(m_nAddress);
        sim = std::make_unique<ksim::Simulator>(cfg);
        started = sim->start(&error);
    }
    ASSERT_TRUE(started) << error;

    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_DeviceAddress.nIp1 = 127;
    g->m_DeviceAddress.nIp2 = LoopbackPart(1);
    g->m_DeviceAddress.nIp3 = LoopbackPart(2);
    g->m_DeviceAddress.nIp4 = uint32_t(m_nAddress);
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    hw.nChannelPresentMask = 0;
    for (size_t k = 0; k < channels.size() && k < 12; ++k) {
        hw.nChannelPresentMask |= 1u << k;
        hw.abCardType[k] = channels[k].cardType;
        // The two tables are inverses: logical index 1 maps to device channel 2, and entry 2 maps
        // back to 1.
        hw.abChannelMap[k] = uint8_t(k + 1);
        hw.abDeviceToLogical[k + 1] = uint8_t(k);
    }
    CTavorlinApp &app = TheApp();
    // Independent of the present mask: 0b100 enables only logical index 2, though three channels
    // may be present.
    app.m_nChannelMask = enabledMask;
    for (int c = 0; c < 12; ++c)
        app.m_anChannelConfig[c] = (enabledMask >> c) & 1u;
}

void MonitoringTest::UseUnreachableAddress()
{
    // A fresh host on which no simulator is started; the port stays as it is.
    m_nAddress = NextLoopbackHost();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_DeviceAddress.nIp1 = 127;
    g->m_DeviceAddress.nIp2 = LoopbackPart(1);
    g->m_DeviceAddress.nIp3 = LoopbackPart(2);
    g->m_DeviceAddress.nIp4 = uint32_t(m_nAddress);
}

std::vector<std::string> MonitoringTest::Operations() const
{
    std::vector<std::string> out;
    for (const ksim::ReceivedMessage &m : sim->received()) {
        if (m.header.type != ksim::kTypeCommand)
            continue;
        char line[64];
        if (m.isIoctl)
            std::snprintf(line, sizeof line, "IOCTL %08X ch%u", m.ioctl, unsigned(m.header.dstCh));
        else
            std::snprintf(line, sizeof line, "CMD %02X/%02X ch%u", unsigned(m.header.dst), unsigned(m.code),
                          unsigned(m.header.dstCh));
        out.emplace_back(line);
    }
    return out;
}

std::vector<std::string> MonitoringTest::InfoLines() const
{
    std::vector<std::string> out;
    // Follows the list from its head, so lines keep list order; empty ones are dropped.
    for (const StringListNode *n = TheApp().m_pInfoLineHead; n != nullptr; n = n->pNext)
        if (!n->strText.isEmpty())
            out.push_back(n->strText.toStdString());
    return out;
}

} // namespace monitoring_test
