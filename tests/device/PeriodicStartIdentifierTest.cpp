// The hot-key periodic start reads the row's identifier text as one base-16 number: an optional "0x", then digits
// up to the first character that is none.
#include "SchedulerFixture.h"

using namespace device_test;
using namespace scheduler_test;

namespace {

TEST_F(PeriodicEntryTest, TheIdentifierTextIsReadAsOneHexadecimalNumber)
{
    struct Case {
        const char *idText;
        const char *protocol;
        int32_t flags;
        ksim::Bytes idBytes;
    };
    const Case cases[] = {
        {"7E", "CAN - STD", 0, {0x00, 0x7E}},
        {"0x7E", "CAN - STD", 0, {0x00, 0x7E}},
        {" 12G4", "CAN - STD", 0, {0x00, 0x12}},
        {"1ABCDEF", "CAN - EXT", 1, {0x01, 0xAB, 0xCD, 0xEF}},
    };
    for (const Case &c : cases) {
        sim->clearReceived();
        entry.strFrameId = QString::fromLatin1(c.idText);
        entry.strProtocol = QString::fromLatin1(c.protocol);
        entry.nFlags = c.flags;
        dev->StartPeriodicByHotKey();
        ASSERT_TRUE(WaitReceived(1)) << c.idText;
        ASSERT_TRUE(Settle());
        const auto start = Commands(0x70);
        ASSERT_EQ(start.size(), 1u) << c.idText;
        // Behind the scheduler header (8), the message header (16) and the record's data header (16).
        const ksim::Bytes &p = start[0].params;
        ASSERT_GE(p.size(), 40u + c.idBytes.size()) << c.idText;
        EXPECT_EQ(ksim::Bytes(p.begin() + 40, p.begin() + 40 + long(c.idBytes.size())), c.idBytes) << c.idText;
    }
}

} // namespace
