#pragma once
// Messages as the device sends them, a non-identity channel map, the Information lines, and a client connected
// to the simulator for the receive dispatcher's tests.
#include "DeviceTestSupport.h"

#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdint>
#include <vector>

namespace device_test {

using Bytes = std::vector<uint8_t>;

// A whole message (header, body, padding) from source/sourceChannel with the given frame type.
Bytes Message(uint8_t source, uint8_t sourceChannel, uint8_t frameType, const Bytes &body);
// A response to command code with context and status, and its result data.
Bytes Response(uint8_t sourceChannel, uint8_t code, uint8_t context, uint32_t status, const Bytes &result = {},
               uint8_t source = 1);
// A data message: identifier of idLength bytes (most significant first) and idBits, data, mode, status, extra.
Bytes DataMessage(uint8_t sourceChannel, uint8_t idLength, uint8_t idBits, uint32_t id, const Bytes &data,
                  uint8_t mode = 0, uint8_t status = 0, const Bytes &extra = {}, uint32_t timeStamp = 1000);
// An event of code with its event data.
Bytes Event(uint8_t source, uint8_t sourceChannel, uint8_t code, const Bytes &data = {});

// The parameters of a command as the simulator decoded it, after the IOCTL code for an IOCTL.
ksim::Bytes Params(const ksim::ReceivedMessage &m);

// The Information lines added since the last ClearInfoLines.
QStringList InfoLines();
void ClearInfoLines();

// The logical channels of the "shifted" profile: logical index l on device channel l + 2 (device channel 1 is an
// analog card), with the card types and names of the default twelve-channel device.
void MapShifted();

class DispatchTest : public LinkTest {
protected:
    // Frees the identifier lists the frames made (the data store is rebuilt before each test without them).
    void TearDown() override;
    // Starts the simulator ("shifted" unless given), connects, maps and makes the frame store node.
    void SetUpLink(const std::string &profile = "shifted");
    // Hands one message to the dispatcher as the receive stage does; the dispatcher's result.
    uint32_t Dispatch(const Bytes &message);
    // Records stored in the receive store.
    uint32_t StoredCount() const;
    // Commands of code the simulator read, after waiting until at least n arrived (or 3 s).
    std::vector<ksim::ReceivedMessage> WaitCommands(uint8_t code, size_t n);

    std::unique_ptr<QTemporaryFile> m_profileFile;
};

} // namespace device_test
