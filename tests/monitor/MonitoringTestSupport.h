#pragma once
// Monitoring Start and Stop against the device simulator: the simulator listens on 127.0.0.1 with an ephemeral
// port that becomes the device's service port, the program's device object connects to it as the program does
// (address kind 4), and the device operations are read back from the simulator's decoded log.
#include "LinkAtRest.h"
#include "PumpUntil.h"
#include "device/VXKorvane.h"
#include "monitor/MonitoringControl.h"
#include "platform/Clock.h"

#include "korvane_sim/Simulator.h"

#include <gtest/gtest.h>

#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace monitoring_test {

// The program's time while it talks to the simulator. It stands still while the program waits for an answer, so
// that a loaded machine never makes a time-out, and moves by the program's own sleeps: every sleep of 100 ms or
// more is skipped and recorded (the two sleeps of Monitoring Start, the device program's stop), a shorter pause
// outside a wait counts its length. While the gate given to RunOutWaitsWhile() holds, a wait runs out at once
// (the test knows its answer will not come); a wait that nothing ends fails the test.
class SkippingClock : public platform::Clock {
public:
    uint32_t tickMs() override { return m_now; }
    void sleepMs(uint32_t ms) override;
    void RunOutWaitsWhile(std::function<bool()> gate) { m_gate = std::move(gate); }
    std::vector<uint32_t> m_sleeps; // the skipped sleeps, in order

private:
    uint32_t m_now = 1000;
    std::function<bool()> m_gate;
    testing_support::StuckWaitWatch m_watch{"SkippingClock (a wait of the program that nothing answered)"};
};

// One channel of a test device: its simulator descriptor and the card-type code the program gives it.
struct TestChannel {
    const char *profileLine; // "bus=2 sub=2 rate=500 name=..." (the channel number is added)
    uint8_t cardType;
};

class MonitoringTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the simulator with these channels (device channel k+1 = logical channel k+1), selects and enables
    // the logical channels of enabledMask, and points the program's device address at it.
    void StartDevice(const std::vector<TestChannel> &channels, uint32_t enabledMask);
    // Points the device address at 127.0.0.1 and the service port at a port where nothing listens.
    void UseUnreachableAddress();

    // The commands the simulator read since the last clear, as "CMD 06 ch1" / "IOCTL 11200002 ch2" lines.
    std::vector<std::string> Operations() const;
    // Information lines written since the test began.
    std::vector<std::string> InfoLines() const;

    std::unique_ptr<ksim::Simulator> sim;
    std::unique_ptr<CVXKorvane> dev;
    SkippingClock clock;
    CMonitoringControl &mc = CMonitoringControl::Instance();
    std::unique_ptr<QTemporaryFile> m_profileFile;
};

} // namespace monitoring_test
