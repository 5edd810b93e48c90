#pragma once
// A device client connected to the simulator on 127.0.0.1 with an ephemeral port.
#include "LinkAtRest.h"
#include "PumpUntil.h"
#include "device/VXKorvane.h"
#include "platform/Clock.h"

#include "korvane_sim/Simulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace device_test {

using testing_support::PumpUntil;
using testing_support::WaitForLinkAtRest;

// A fake clock whose time moves only while gate() holds: waits that must see an answer first are not raced by
// fake time; once the gate opens, a wait that will never be answered runs out at once. A gate that never opens
// fails the test.
class GatedClock : public platform::FakeClock {
public:
    explicit GatedClock(std::function<bool()> gate, int boundMs = testing_support::kSafetyBoundMs)
        : m_gate(std::move(gate)), m_watch("GatedClock (its gate never opened)", boundMs)
    {
    }
    void sleepMs(uint32_t ms) override;

private:
    std::function<bool()> m_gate;
    testing_support::StuckWaitWatch m_watch;
};

class LinkTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Starts the simulator with a built-in profile (or profile text when it contains "ch=").
    void StartSim(const std::string &profile = "default12", const std::function<void(ksim::SimConfig &)> &tweak = {});
    // CreateSocket and Connect (address kind 5, 127.0.0.1 and the simulator's port); the status of Connect.
    uint32_t ConnectDevice();
    // Logical channel n on device channel n for the channels of the channel table, as the application does.
    void MapIdentity();
    // The messages the simulator has read from the client so far.
    std::vector<ksim::ReceivedMessage> Received() const;
    // Waits, without handling events (no answer is taken meanwhile), until the simulator has read at least n
    // messages.
    bool WaitReceived(size_t n);
    // Handles events until each side has read all the other sent: what the simulator recorded is all there is.
    bool Settle() { return WaitForLinkAtRest(dev.get(), *sim); }
    // The messages of one command code (frame type 1).
    std::vector<ksim::ReceivedMessage> Commands(uint8_t code) const;

    std::unique_ptr<ksim::Simulator> sim;
    std::unique_ptr<CVXKorvane> dev = std::make_unique<CVXKorvane>();
};

} // namespace device_test
