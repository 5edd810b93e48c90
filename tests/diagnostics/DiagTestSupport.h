#pragma once
// Diagnostics against the device simulator: a device client connected on 127.0.0.1 (ephemeral port), logical
// channel n on device channel n, the settings folder in a temporary directory (the diagnostic INI files are
// looked up there) and the diagnostic service objects made as at start-up.
#include "device/VXKorvane.h"

#include "korvane_sim/Simulator.h"

#include "CheckedTempDir.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace diag_test {

// The settings folder in a temporary directory, the service objects made.
class DiagTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }
    // Writes a text file into the settings folder.
    void WriteFile(const QString &name, const QByteArray &text) const;

    CheckedTempDir m_dir;
    // The clock of the waits for answers (answerseq::UseClock) unless the test gives its own after SetUp.
    platform::FakeClock m_waitClock{5000};
};

// The same with a connected device.
class DiagDeviceTest : public DiagTest {
public:
    // The USDT data messages (destination 0x22) the simulator read: identifier and data of each.
    struct Usdt {
        uint8_t deviceChannel;
        uint32_t id;
        std::vector<uint8_t> data;
        bool operator==(const Usdt &o) const
        {
            return deviceChannel == o.deviceChannel && id == o.id && data == o.data;
        }
    };
    std::vector<Usdt> UsdtData();
    // The USDT registration commands (destination 0x22) the simulator read: action and identifiers.
    struct Registration {
        uint8_t action;
        uint8_t deviceChannel;
        std::vector<uint32_t> ids;
    };
    std::vector<Registration> Registrations();

protected:
    void SetUp() override;
    void TearDown() override;
    // Handles events until each side of the link has read all the other sent.
    void Settle();

    std::unique_ptr<ksim::Simulator> sim;
    std::unique_ptr<CVXKorvane> dev;
    bool m_bWithEcus = false; // the simulator's ECU emulators (set before SetUp)
    bool m_bFc29Swap11 = false; // the simulator's 29-bit flow control to the answer's 11-bit fields exchanged
    uint8_t m_nEcuPadding = 0xAA; // the pad byte of the simulator's ECU answers
};

} // namespace diag_test

void PrintTo(const diag_test::DiagDeviceTest::Usdt &u, std::ostream *os);
