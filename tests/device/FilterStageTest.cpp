// The software receive filter stage of the receive road: entries decide per channel and protocol, the first
// matching entry wins, unmatched frames follow the channel's default.
#include "DispatchTestSupport.h"

#include "app/AppGlobals.h"
#include "app/TavorlinApp.h"
#include "filters/RxFilterNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/MonitoringGlobals.h"

using namespace device_test;

namespace {

struct Entry {
    const char *type;
    const char *protocol;
    const char *id;
    const char *mask;
    const char *data;
    const char *dataMask;
    int channel;
};

const char *kAnyData = "00 00 00 00 00 00 00 00";

// Builds the filter list (with its spare last node) from entries.
void SetList(std::initializer_list<Entry> entries)
{
    FreeRxFilterList();
    RxFilterNode **link = &g_pRxFilterHead;
    for (const Entry &e : entries) {
        auto *n = new RxFilterNode;
        n->Type = e.type;
        n->Protocol = e.protocol;
        n->FrameData = e.id;
        n->MsgMsk = e.mask;
        n->DataStr = e.data;
        n->DataMsk = e.dataMask;
        n->channel = e.channel;
        *link = n;
        link = &n->pNext;
    }
    *link = new RxFilterNode; // the spare node
}

class FilterStageTest : public DispatchTest {
protected:
    void SetUp() override
    {
        SetUpLink();
        g_bFilterOn = 1;
        g_bStoreFilteredOnly = 1;
    }
    void TearDown() override
    {
        FreeRxFilterList();
        DispatchTest::TearDown();
    }
    // True when the frame reached the store.
    bool Passes(const Bytes &message)
    {
        const uint32_t before = StoredCount();
        Dispatch(message);
        return StoredCount() > before;
    }
};

} // namespace

TEST(FilterPatternBits, ThreeWayClassification)
{
    EXPECT_EQ(CVXKorvane::ClassifyPatternBit(0xFF, 0x00, 0x01), 0u);
    EXPECT_EQ(CVXKorvane::ClassifyPatternBit(0x00, 0x01, 0x01), 1u);
    EXPECT_EQ(CVXKorvane::ClassifyPatternBit(0x01, 0x01, 0x01), 2u);
    EXPECT_EQ(CVXKorvane::ClassifyPatternBit(0x80, 0x80, 0x40), 0u);
}

TEST_F(FilterStageTest, StorageModeAllPassesEverything)
{
    SetList({{"Block", "CAN - STD", "0", "0", kAnyData, kAnyData, 0}});
    g_bStoreFilteredOnly = 0;
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x123, {1})));
}

TEST_F(FilterStageTest, EmptyListFollowsTheChannelDefault)
{
    SetList({});
    // Logical channel 7 (device 8) is outside the default mask 0x3F; channel 6 (device 7) is inside.
    EXPECT_FALSE(Passes(DataMessage(8, 2, 11, 0x123, {1})));
    EXPECT_EQ(TheApp().m_bFilterBlockUnmatched, 1u);
    EXPECT_TRUE(Passes(DataMessage(7, 2, 11, 0x123, {1})));
    EXPECT_EQ(TheApp().m_bFilterBlockUnmatched, 0u);
    g_dwRxFilterDefaultPassMask = 0x40;
    EXPECT_TRUE(Passes(DataMessage(8, 2, 11, 0x123, {1})));
    // No list at all behaves as an empty one.
    FreeRxFilterList();
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x123, {1})));
}

TEST_F(FilterStageTest, DataPatternCases)
{
    g_dwRxFilterDefaultPassMask = 0; // unmatched frames are blocked
    SetList({{"Pass", "CAN - STD", "0", "0", "12 00 00 00 00 00 00 00", "FF 00 00 00 00 00 00 00", 0}});
    struct Case {
        Bytes data;
        bool passes;
    } cases[] = {
        {{0x12}, true},
        {{0x12, 0x99, 0x77}, true},
        {{0x13}, false},
        {{}, false}, // no byte 0: a mask that cares for all of it does not match
    };
    for (const Case &c : cases)
        EXPECT_EQ(Passes(DataMessage(2, 2, 11, 0x321, c.data)), c.passes) << c.data.size();
    // Partial masks: bit 0x10 must be set, bit 0x01 clear; the others are free.
    SetList({{"Pass", "CAN - STD", "0", "0", "10 00 00 00 00 00 00 00", "11 00 00 00 00 00 00 00", 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x321, {0xF0})));
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x321, {0xF1})));
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x321, {0xE0})));
    // Byte 2 of the pattern.
    SetList({{"Pass", "CAN - STD", "0", "0", "00 00 A5 00 00 00 00 00", "00 00 FF 00 00 00 00 00", 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x321, {0, 0, 0xA5})));
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x321, {0, 0})));
}

TEST_F(FilterStageTest, IdentifierPatternCases)
{
    g_dwRxFilterDefaultPassMask = 0;
    SetList({{"Pass", "CAN - STD", "7E0", "7F0", kAnyData, kAnyData, 0}});
    for (uint32_t id : {0x7E0u, 0x7E8u, 0x7EFu})
        EXPECT_TRUE(Passes(DataMessage(2, 2, 11, id, {1}))) << std::hex << id;
    for (uint32_t id : {0x7DFu, 0x7F0u, 0x6E0u})
        EXPECT_FALSE(Passes(DataMessage(2, 2, 11, id, {1}))) << std::hex << id;
    // A 29-bit entry tests bits up to 28.
    SetList({{"Pass", "CAN - EXT", "18DA00F1", "1FFF00FF", kAnyData, kAnyData, 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 4, 29, 0x18DA10F1, {1})));
    EXPECT_FALSE(Passes(DataMessage(2, 4, 29, 0x08DA10F1, {1})));
}

TEST_F(FilterStageTest, FirstMatchingEntryDecidesOverTheDefault)
{
    // Block wins over a default that passes; Pass wins over a default that blocks.
    SetList({{"Block", "CAN - STD", "123", "7FF", kAnyData, kAnyData, 0},
             {"Pass", "CAN - STD", "123", "7FF", kAnyData, kAnyData, 0}});
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x123, {1})));
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x124, {1})));
    g_dwRxFilterDefaultPassMask = 0;
    SetList({{"Pass", "CAN - STD", "123", "7FF", kAnyData, kAnyData, 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x123, {1})));
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x124, {1})));
}

TEST_F(FilterStageTest, EntriesOfAnotherChannelOrProtocolNeverDecide)
{
    SetList({{"Block", "CAN - STD", "0", "0", kAnyData, kAnyData, 1},
             {"Block", "CAN - EXT", "0", "0", kAnyData, kAnyData, 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x123, {1})));
    EXPECT_FALSE(Passes(DataMessage(3, 2, 11, 0x123, {1})));
}

TEST_F(FilterStageTest, J1939ChannelsAreFilteredUnderTheirRefinedName)
{
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 0x1;
    g_dwRxFilterDefaultPassMask = 0;
    SetList({{"Pass", "J1939", "0", "0", kAnyData, kAnyData, 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 4, 29, 0x18FEF100, {1})));
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 0;
    EXPECT_FALSE(Passes(DataMessage(2, 4, 29, 0x18FEF100, {1})));
}

TEST_F(FilterStageTest, BlockedFramesGoNoFurther)
{
    SetList({{"Block", "CAN - STD", "0", "0", kAnyData, kAnyData, 0}});
    EXPECT_EQ(Dispatch(DataMessage(2, 2, 11, 0x123, {1})), 1u);
    EXPECT_EQ(StoredCount(), 0u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_apNetworkIdHead[0], nullptr);
}
