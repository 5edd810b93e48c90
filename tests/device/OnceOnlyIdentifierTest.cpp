// A row sent once by the device link reads its identifier text digit by digit: every hexadecimal digit counts,
// any other character is passed over.
#include "DeviceTestSupport.h"

#include "app/MonitoringFlags.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TftFrameNode.h"

using namespace device_test;

namespace {

// Sends a "One Shot" row with different identifier texts through the device link and compares the
// identifier bytes that reach the simulator. SetUp connects, marks monitoring as running and hangs
// the fixture's own row into the global transmit list, where TransmitCurrentEntry() takes it as
// the current entry. Each case rewrites that row and expects exactly one message for it.
class OnceOnlyIdentifierTest : public LinkTest {
protected:
    void SetUp() override
    {
        StartSim();
        ASSERT_EQ(ConnectDevice(), VX_OK);
        MapIdentity();
        sim->clearReceived();
        g_bMonitoringRunning = 1;
        entry.strData = QStringLiteral("11");
        entry.nDataCount = 1;
        entry.nChannel = 1;
        entry.strType = QStringLiteral("One Shot");
        entry.pNext = &spare;
        COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead = &entry;
        COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftCurrent = &entry;
    }
    void TearDown() override
    {
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        // The global transmit state outlives the fixture, but the row is a member of it, so these
        // pointers must go before the row does.
        ts.pTftHead = ts.pTftCurrent = nullptr;
        g_bMonitoringRunning = 0;
        LinkTest::TearDown();
    }
    TftFrameNode entry;
    TftFrameNode spare;
};

TEST_F(OnceOnlyIdentifierTest, EveryHexadecimalDigitOfTheTextCounts)
{
    struct Case {
        const char *idText;
        const char *protocol;
        int32_t flags;
        ksim::Bytes idBytes;
    };
    // In " 7-e " the blanks and the dash drop out and 7 and e remain: 0x7E, sent as 00 7E. The
    // extended row takes four bytes, high byte first.
    const Case cases[] = {
        {"7E", "CAN - STD", 0, {0x00, 0x7E}},
        {" 7-e ", "CAN - STD", 0, {0x00, 0x7E}},
        {"1ABCDEF", "CAN - EXT", 1, {0x01, 0xAB, 0xCD, 0xEF}},
    };
    for (const Case &c : cases) {
        sim->clearReceived();
        entry.strFrameId = QString::fromLatin1(c.idText);
        entry.strProtocol = QString::fromLatin1(c.protocol);
        entry.nFlags = c.flags;
        dev->TransmitCurrentEntry();
        ASSERT_TRUE(WaitReceived(1)) << c.idText;
        // Waiting for one message would not reveal a second one; only after the link has settled
        // does the count prove a single send.
        ASSERT_TRUE(Settle());
        const auto m = Received();
        ASSERT_EQ(m.size(), 1u) << c.idText;
        ASSERT_GE(m[0].body.size(), 16u + c.idBytes.size()) << c.idText;
        EXPECT_EQ(ksim::Bytes(m[0].body.begin() + 16, m[0].body.begin() + 16 + long(c.idBytes.size())), c.idBytes)
            << c.idText;
    }
}

} // namespace
