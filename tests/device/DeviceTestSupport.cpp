#include "DeviceTestSupport.h"

#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"

namespace device_test {

void GatedClock::sleepMs(uint32_t ms)
{
    if (m_gate()) {
        m_watch.Progress();
        advance(ms);
        return;
    }
    // A gate that never opens is a broken test: it fails, and time moves so that the test ends.
    if (m_watch.Poll())
        advance(ms);
}

void LinkTest::TearDown()
{
    // The simulator goes first: it never writes to a connection the client has already closed.
    if (sim)
        sim->stop();
    dev.reset();
    // The application frees the store node at exit; here each test does.
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    delete node;
    if (sim)
        sim->stop();
    sim.reset();
}

void LinkTest::StartSim(const std::string &profile, const std::function<void(ksim::SimConfig &)> &tweak)
{
    ksim::SimConfig cfg;
    cfg.profile = profile;
    cfg.ecus = false;
    if (tweak)
        tweak(cfg);
    sim = std::make_unique<ksim::Simulator>(cfg);
    std::string error;
    ASSERT_TRUE(sim->start(&error)) << error;
}

uint32_t LinkTest::ConnectDevice()
{
    if (dev->CreateSocket(0, 0) != VX_OK)
        return 0xDEAD;
    uint32_t address[5] = {127, 0, 0, 1, sim->port()};
    return dev->Connect(address, 5);
}

void LinkTest::MapIdentity()
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const uint32_t count = g->GetDeviceChannelCount();
    for (uint32_t i = 0; i < 12; ++i) {
        g->m_ChannelHwConfig.abChannelMap[i] = uint8_t(i < count ? i + 1 : 0);
        if (i < count)
            g->m_ChannelHwConfig.abDeviceToLogical[i + 1] = uint8_t(i);
    }
}

std::vector<ksim::ReceivedMessage> LinkTest::Received() const
{
    return sim->received();
}

bool LinkTest::WaitReceived(size_t n)
{
    if (sim->waitForCount(n, testing_support::kSafetyBoundMs))
        return true;
    ADD_FAILURE() << "gave up waiting for the simulator to read " << n << " messages";
    return false;
}

std::vector<ksim::ReceivedMessage> LinkTest::Commands(uint8_t code) const
{
    std::vector<ksim::ReceivedMessage> out;
    for (const ksim::ReceivedMessage &m : sim->received())
        if (m.isCommand(code))
            out.push_back(m);
    return out;
}

} // namespace device_test
