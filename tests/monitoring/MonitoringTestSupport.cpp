#include "MonitoringTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "device/FrameStoreNode.h"
#include "device/KorProtocol.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/EventPump.h"
#include "platform/TimerHost.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>

#include <cstdio>

namespace monitoring_test {

void SkippingClock::sleepMs(uint32_t ms)
{
    // Sleeps of 100 ms or more are recorded in m_sleeps and skipped at once: a 250 ms sleep adds
    // 250 to m_now and takes no real time.
    if (ms >= 100) {
        m_sleeps.push_back(ms);
        m_now += ms;
        m_watch.Progress();
        return;
    }
    if (platform::PumpDepth() == 0) {
        m_now += ms; // a pause of the program's own, not a pass of a wait
        return;
    }
    // Past the longest wait of the link (the configuration's, 2,000 s).
    constexpr uint32_t kPastEveryWait = 2001000;
    // Inside a pumped wait, time stands still until the gate opens. Then one jump of 2,001 s, a
    // second more than the longest wait, makes the waiting loop see its time as over.
    if (m_gate && m_gate()) {
        m_now += kPastEveryWait;
        m_watch.Progress();
        return;
    }
    if (m_watch.Poll())
        m_now += kPastEveryWait; // the test has failed; the wait ends so that the test does too
}

namespace {
// A port of 127.0.0.1 where nothing listens: one the system just handed out and took back.
uint16_t ClosedLoopbackPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port. A failed listen yields 0, which
    // UseUnreachableAddress rejects.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    // The port has to be read before close(), since a server that is not listening reports port 0.
    const uint16_t port = probe.serverPort();
    probe.close();
    return port;
}
void PointDeviceAddressAtLoopback()
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_DeviceAddress.nIp1 = 127;
    g->m_DeviceAddress.nIp2 = 0;
    g->m_DeviceAddress.nIp3 = 0;
    g->m_DeviceAddress.nIp4 = 1;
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
    // Timers go first so that no tick can run against the device or simulator while they are taken
    // apart.
    platform::TimerHost::Main().KillAllTimers();
    if (sim)
        sim->stop();
    // The global pointer is cleared before the object it points to is destroyed.
    g_pVXDevice = nullptr;
    dev.reset();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // The head is fetched before Clear() because the list no longer gives it afterwards; with no
    // node, the delete of a null pointer does nothing.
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
    // Channels are numbered from 1 in the profile: the first entry becomes a line such as "ch=1
    // bus=2 sub=2 rate=500 name=A".
    for (size_t k = 0; k < channels.size(); ++k)
        profile += "ch=" + std::to_string(k + 1) + " " + channels[k].profileLine + "\n";
    ksim::SimConfig cfg;
    cfg.bind = "127.0.0.1";
    cfg.port = 0;
    m_profileFile = std::make_unique<QTemporaryFile>();
    ASSERT_TRUE(m_profileFile->open());
    m_profileFile->write(profile.c_str());
    // The simulator gets the file by name, so the text must have left the write buffer before it
    // starts.
    m_profileFile->flush();
    cfg.profile = m_profileFile->fileName().toStdString();
    cfg.ecus = false;
    std::string error;
    sim = std::make_unique<ksim::Simulator>(cfg);
    ASSERT_TRUE(sim->start(&error)) << error;
    kor::SetDeviceServicePortForTest(sim->port());

    PointDeviceAddressAtLoopback();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    hw.nChannelPresentMask = 0;
    // Logical channels count from 0 and device channels from 1. Two channels give the present mask
    // 0x3, abChannelMap 1, 2 and abDeviceToLogical[1] = 0, [2] = 1.
    for (size_t k = 0; k < channels.size() && k < 12; ++k) {
        hw.nChannelPresentMask |= 1u << k;
        hw.abCardType[k] = channels[k].cardType;
        hw.abChannelMap[k] = uint8_t(k + 1);
        hw.abDeviceToLogical[k + 1] = uint8_t(k);
    }
    CTavorlinApp &app = TheApp();
    app.m_nChannelMask = enabledMask;
    for (int c = 0; c < 12; ++c)
        app.m_anChannelConfig[c] = (enabledMask >> c) & 1u;
}

void MonitoringTest::UseUnreachableAddress()
{
    const uint16_t port = ClosedLoopbackPort();
    ASSERT_NE(port, 0u);
    kor::SetDeviceServicePortForTest(port);
    PointDeviceAddressAtLoopback();
}

// Gives the received commands in order of arrival, as "IOCTL ..." or as "CMD 23/A3 ch1"; messages
// of other types are left out. The simulator must exist.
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
    for (const StringListNode *n = TheApp().m_pInfoLineHead; n != nullptr; n = n->pNext)
        if (!n->strText.isEmpty())
            out.push_back(n->strText.toStdString());
    return out;
}

} // namespace monitoring_test
