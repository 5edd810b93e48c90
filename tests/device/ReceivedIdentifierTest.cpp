// Received identifiers are the big-endian number of their identifier bytes, whatever the layout: the one layout
// that the program sends least significant byte first (the three-byte J1850 header) is read most significant
// byte first like every other.
#include "DispatchTestSupport.h"

#include "framework/OzmGlobalsMgr.h"

using namespace device_test;

TEST_F(DispatchTest, ReceivedIdentifierBytesReadMostSignificantFirst)
{
    SetUpLink();
    struct Case {
        uint8_t deviceChannel; // of the "shifted" profile
        uint8_t idBits;
        Bytes idBytes;
        uint32_t id;
        uint32_t logical;
    };
    const Case cases[] = {
        {2, 11, {0x07, 0xE0}, 0x7E0, 1},                  // CAN 11-bit
        {2, 29, {0x18, 0xDA, 0xF1, 0x10}, 0x18DAF110, 1}, // CAN 29-bit
        {9, 24, {0x68, 0x6A, 0xF1}, 0x686AF1, 8},         // J1850 three-byte header
        {9, 8, {0x2A}, 0x2A, 8},                          // J1850 one-byte header
    };
    for (const Case &c : cases) {
        Bytes body(16, 0);
        body[0] = uint8_t(c.idBytes.size());
        body[1] = c.idBits;
        body[3] = 2; // two data bytes
        body.insert(body.end(), c.idBytes.begin(), c.idBytes.end());
        body.push_back(0x11);
        body.push_back(0x22);
        ASSERT_EQ(Dispatch(Message(1, c.deviceChannel, kor::FrameData, body)), 1u) << std::hex << c.id;
        uint32_t channel = 0, timeStamp = 0, id = 0, flags = 0, length = 0;
        uint8_t data[80] = {};
        ASSERT_EQ(dev->ReadMessage(&channel, &timeStamp, &id, data, sizeof data, &flags, &length), VX_OK)
            << std::hex << c.id;
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(channel, c.logical) << std::hex << c.id;
        EXPECT_EQ(length, 2u);
        EXPECT_EQ(data[0], 0x11);
        EXPECT_EQ(data[1], 0x22);
    }
}
