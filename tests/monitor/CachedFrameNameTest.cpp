// The frame names of the scrolling monitor from the application's frame-id cache: identifier, protocol code and
// remote bit must all match (the remote bit is not compared for LIN); a J1939 frame without a name of its own
// takes that of its parameter group with the lowest source address; the channel picks its own list.
#include "SignalCacheLists.h"
#include "TestMain.h"
#include "monitor/FrameRowText.h"

#include <gtest/gtest.h>

namespace {

FrameIdNode Frame(uint32_t id, uint32_t protocol, const char *acronym, uint32_t remote = 0)
{
    FrameIdNode n;
    n.nMsgId = id;
    n.nProtocolId = protocol;
    n.strAcronym = QString::fromLatin1(acronym);
    n.bRtrBit = remote;
    return n;
}

TEST(CachedFrameName, MatchesIdentifierProtocolAndRemoteBitOfTheChannelsList)
{
    using testing_support::SetCacheList;
    SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 0,
                 {Frame(0x123, 1, "ENG"), Frame(0x123, 1, "ENG_RTR", 1), Frame(0x20, 7, "LIN_A", 1),
                  Frame(0x18FEF105, 6, "EEC_05"), Frame(0x18FEF120, 6, "EEC_20"), Frame(0x18FEF103, 6, "EEC_03"),
                  Frame(0x18FEF200, 6, "OTHER_PGN"), Frame(0x18FEF301, 6, "PRIO6_01"), Frame(0x0CFEF301, 6, "PRIO3_01")});
    SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 11, {Frame(0x7FF, 1, "LAST")});
    struct Case {
        uint32_t channel, id;
        int code;
        uint32_t remote;
        const char *name;
    } cases[] = {
        {1, 0x123, 1, 0, "ENG"},
        {1, 0x123, 1, 1, "ENG_RTR"},
        {1, 0x123, 2, 0, ""},      // another protocol
        {1, 0x124, 1, 0, ""},      // another identifier
        {1, 0x20, 7, 0, "LIN_A"},  // LIN: the remote bit is not compared
        {1, 0x20, 8, 0, ""},
        {1, 0x18FEF105, 6, 0, "EEC_05"},  // its own name
        {1, 0x18FEF1AA, 6, 0, "EEC_03"},  // its group's, lowest source address
        {1, 0x18FEF1AA, 6, 1, ""},        // no remote frame of that group
        {1, 0x18FEF1AA, 2, 0, ""},        // the group is looked for in J1939 only
        {1, 0x14FEF301, 6, 0, "PRIO3_01"}, // of two with the lowest source address, the later one
        {2, 0x123, 1, 0, ""},             // channel 2 has no list
        {12, 0x7FF, 1, 0, "LAST"},
        {13, 0x7FF, 1, 0, ""},
        {0, 0x7FF, 1, 0, ""},
        {1, 0x123, 0, 0, ""},  // no protocol
        {1, 0x123, -1, 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frame_row::LookupCachedFrameName(c.channel, c.id, c.code, c.remote), QLatin1String(c.name))
            << c.channel << " " << std::hex << c.id << " " << std::dec << c.code << " " << c.remote;
    SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 0, {});
    SetCacheList(g_apFrameIdHead, g_apFrameIdCursor, 11, {});
}

} // namespace
