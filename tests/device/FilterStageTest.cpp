// The software receive filter stage of the receive road: entries decide per channel and protocol, the first
// matching entry wins, unmatched frames follow the channel's default.
#include "DispatchTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "filters/RxFilterNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"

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

// Builds the filter list (with its spare last node) from entries, as the filter table's compile does.
void SetList(std::initializer_list<Entry> entries)
{
    FreeRxFilterList();
    StartRxFilterList();
    for (const Entry &e : entries) {
        RxFilterNode *n = g_pRxFilterTail;
        n->m_strType = e.type;
        n->m_strProtocol = e.protocol;
        n->m_strFrameData = e.id;
        n->m_strMsgMsk = e.mask;
        n->m_strDataStr = e.data;
        n->m_strDataMsk = e.dataMask;
        n->m_nChannel = e.channel;
        AppendRxFilterSpare();
    }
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
    // Until the filter table's first OK every channel passes what no entry names, channels 7 to 12 too.
    EXPECT_EQ(g_uRxFilterChannelMask, 0xFFFu);
    EXPECT_TRUE(Passes(DataMessage(12, 2, 11, 0x123, {1})));
    EXPECT_EQ(TheApp().m_bFilterBlockUnmatched, 0u);
    EXPECT_TRUE(Passes(DataMessage(8, 2, 11, 0x123, {1})));
    g_uRxFilterChannelMask = 0x40; // logical channel 7 (device 8) alone passes
    EXPECT_TRUE(Passes(DataMessage(8, 2, 11, 0x123, {1})));
    EXPECT_FALSE(Passes(DataMessage(7, 2, 11, 0x123, {1})));
    EXPECT_EQ(TheApp().m_bFilterBlockUnmatched, 1u);
    // No list at all behaves as an empty one.
    FreeRxFilterList();
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x123, {1})));
}

TEST_F(FilterStageTest, DataPatternCases)
{
    g_uRxFilterChannelMask = 0; // unmatched frames are blocked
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
    g_uRxFilterChannelMask = 0;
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
    g_uRxFilterChannelMask = 0;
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

// A digital input-output frame is decided only by entries of its own protocol name: an entry whose name is none
// of the frame protocols never matches it.
TEST_F(FilterStageTest, DigitalFramesAreDecidedOnlyByEntriesOfTheirName)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abCardType[11] = 0x73; // logical channel 12 on device channel 13
    hw.abChannelMap[11] = 13;
    hw.abDeviceToLogical[13] = 11;
    SetList({{"Block", "KWP 2000", "0", "0", kAnyData, kAnyData, 11}});
    EXPECT_TRUE(Passes(DataMessage(13, 1, 8, 0x01, {0x03})));
    SetList({{"Block", "VX_IO_DIG-PIC", "0", "0", kAnyData, kAnyData, 11}});
    EXPECT_FALSE(Passes(DataMessage(13, 1, 8, 0x01, {0x03})));
}

TEST_F(FilterStageTest, J1939ChannelsAreFilteredUnderTheirRefinedName)
{
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 0x1;
    g_uRxFilterChannelMask = 0;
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

// The flags and the (refined) protocol name each card kind gives a frame: the frame reaches the store only through
// a "Pass" entry of exactly that name, the channel's default blocking everything else.
TEST_F(FilterStageTest, FlagsAndProtocolNameByCardKind)
{
    struct Case {
        uint8_t card;
        const char *cardName;
        uint8_t idLength, idBits, mode, status;
        Bytes extra;
        uint32_t flags;
        const char *protocol;
    } cases[] = {
        {0x21, "VX-CAN-82527", 2, 11, 0x00, 0, {}, 0x0, "CAN - STD"},
        {0x22, "VX-CAN-SJA1000", 4, 29, 0x00, 0, {}, 0x1, "CAN - EXT"},
        {0x22, "VX-CAN-SJA1000", 4, 29, 0x00, 0, {0x01}, 0x3, "CAN - EXT"}, // extra bytes: an echo
        {0x25, "Dual Wire CAN", 2, 11, 0x80, 0, {}, 0x2, "CAN - STD"},
        {0x23, "VX-CAN-82527SW", 2, 11, 0x00, 4, {}, 0x4, "CAN - STD"},
        {0x2D, "VX-CAN-SJA1000SW", 2, 11, 0x00, 1, {}, 0x4, "CAN - STD"},
        {0x26, "Single Wire CAN", 2, 11, 0x80, 4, {}, 0x6, "CAN - STD"},
        {0x27, "Fault Tolerant CAN", 2, 11, 0x00, 4, {}, 0x0, "CAN - STD"}, // no wake-up on this card
        {0x32, "VX-DLC", 3, 24, 0x00, 0, {}, 0x180, "J1850 - 3H (VPWM)"},
        {0x32, "VX-DLC", 1, 8, 0x00, 0, {0x01}, 0x100, "J1850 - 1H (VPWM)"}, // extra bytes mark only CAN
        {0x34, "VX-DCX", 3, 24, 0x80, 0, {}, 0x182, "J1850 - 3H (VPWM)"},
        {0x31, "VX-HBCC", 3, 24, 0x00, 4, {}, 0x40180, "J1850 - 3H (PWM)"},
        {0x31, "VX-HBCC", 1, 8, 0x00, 0, {}, 0x40100, "J1850 - 1H (VPWM)"},
        {0xB1, "VX-LIN-08", 1, 6, 0x10, 0, {}, 0x240, "LIN_1x"},
        {0xB2, "VX-LIN-02", 1, 6, 0x80, 0, {}, 0x202, "LIN_2x"},
        {0xB3, "LIN", 1, 6, 0x00, 0, {}, 0x200, "LIN_2x"},
        {0x73, "VX_IO_DIG-PIC", 1, 8, 0x00, 2, {}, 0x304, "VX_IO_DIG-PIC"},
        {0x51, "Analog", 1, 8, 0x10, 0, {}, 0x0, ""},
    };
    g_uRxFilterChannelMask = 0;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    CFrameRingBuffer &store = g->m_FrameStoreList.GetHead()->m_BufferA;
    for (const Case &c : cases) {
        // Logical channel 1 is device channel 2.
        g->m_ChannelHwConfig.abCardType[0] = c.card;
        TheApp().m_astrCardTypeName[0] = QString::fromLatin1(c.cardName);
        const Bytes frame = DataMessage(2, c.idLength, c.idBits, 0x11, {0x5A}, c.mode, c.status, c.extra);
        SetList({{"Pass", "J1939", "0", "0", kAnyData, kAnyData, 0}});
        EXPECT_FALSE(Passes(frame)) << c.cardName << " " << c.protocol;
        SetList({{"Pass", c.protocol, "0", "0", kAnyData, kAnyData, 0}});
        store.Reset();
        ASSERT_TRUE(Passes(frame)) << c.cardName << " " << c.protocol;
        uint32_t channel = 0, flags = 0;
        ASSERT_TRUE(store.GetRecordChannelAndKind(0, &channel, &flags));
        EXPECT_EQ(channel, 1u);
        EXPECT_EQ(flags, c.flags) << std::hex << c.cardName << " " << c.protocol;
    }
}

TEST_F(FilterStageTest, OnlyAMatchingPassEntryPasses)
{
    // The channel's default passes unmatched frames: a matching entry of any type but "Pass" blocks.
    for (const char *type : {"Block", "", "pass", "Pass "}) {
        SetList({{type, "CAN - STD", "0", "0", kAnyData, kAnyData, 0}});
        EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x123, {1}))) << type;
    }
    SetList({{"Pass", "CAN - STD", "0", "0", kAnyData, kAnyData, 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x123, {1})));
}

// The identifier test reaches exactly the highest bit of the entry's protocol: a mask bit there decides, a mask
// bit one above it is not looked at.
TEST_F(FilterStageTest, TheIdentifierTestStopsAtTheProtocolsHighestBit)
{
    struct Case {
        const char *protocol;
        uint8_t deviceChannel, idLength, idBits;
        int highestBit;
    } cases[] = {
        {"CAN - STD", 2, 2, 11, 10},
        {"CAN - EXT", 2, 4, 29, 28},
        {"J1939", 4, 4, 29, 28},
        {"J1850 - 3H (VPWM)", 9, 4, 24, 24},
        {"J1850 - 3H (PWM)", 10, 4, 24, 24},
        {"J1850 - 1H (VPWM)", 9, 2, 8, 8},
        {"LIN_2x", 11, 1, 6, 6},
        {"LIN_1x", 12, 1, 6, 6},
        {"VX_IO_DIG-PIC", 13, 2, 8, 8},
    };
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_nJ1939ChannelMask = 0x4; // logical channel 3 (device channel 4)
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    hw.abCardType[11] = 0x73; // a digital card on logical channel 12 (device channel 13)
    hw.abChannelMap[11] = 13;
    hw.abDeviceToLogical[13] = 11;
    g_uRxFilterChannelMask = 0; // unmatched frames are blocked
    for (const Case &c : cases) {
        const int channel = hw.abDeviceToLogical[c.deviceChannel];
        const uint32_t top = 1u << c.highestBit;
        const QByteArray topText = QByteArray::number(top, 16);
        SetList({{"Pass", c.protocol, topText.constData(), topText.constData(), kAnyData, kAnyData, channel}});
        EXPECT_TRUE(Passes(DataMessage(c.deviceChannel, c.idLength, c.idBits, top, {1}))) << c.protocol;
        EXPECT_FALSE(Passes(DataMessage(c.deviceChannel, c.idLength, c.idBits, 0, {1}))) << c.protocol;
        const QByteArray aboveText = QByteArray::number(top << 1, 16);
        SetList({{"Pass", c.protocol, aboveText.constData(), aboveText.constData(), kAnyData, kAnyData, channel}});
        EXPECT_TRUE(Passes(DataMessage(c.deviceChannel, c.idLength, c.idBits, 0, {1}))) << c.protocol;
    }
}

TEST_F(FilterStageTest, TheDataTestReadsEightBytesAndKeepsTheLastValueForAnUnreadableGroup)
{
    g_uRxFilterChannelMask = 0; // unmatched frames are blocked
    // Byte 7, the last one tested, decides; a ninth byte is not looked at.
    SetList({{"Pass", "CAN - STD", "0", "0", "00 00 00 00 00 00 00 77", "00 00 00 00 00 00 00 FF", 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x321, {0, 0, 0, 0, 0, 0, 0, 0x77, 0x01})));
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x321, {0, 0, 0, 0, 0, 0, 0, 0x78})));
    // Groups that cannot be read as hexadecimal keep the pattern and mask of the byte before them: byte 1 must
    // then equal 0x12 as byte 0 does.
    SetList({{"Pass", "CAN - STD", "0", "0", "12 zz 00 00 00 00 00 00", "FF zz 00 00 00 00 00 00", 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x321, {0x12, 0x12})));
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x321, {0x12, 0x00})));
    // At the start of the entry an unreadable group reads as 0: the mask cares for nothing.
    SetList({{"Pass", "CAN - STD", "0", "0", "zz 00 00 00 00 00 00 00", "zz 00 00 00 00 00 00 00", 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x321, {0x5A})));
}

TEST_F(FilterStageTest, AFullMaskFailsOnAByteTheFrameDoesNotHave)
{
    g_uRxFilterChannelMask = 0; // unmatched frames are blocked
    SetList({{"Pass", "CAN - STD", "0", "0", "00 00 00 00 00 00 00 00", "00 FF 00 00 00 00 00 00", 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x321, {0x12, 0x00})));
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x321, {0x12}))); // no byte 1: even a zero pattern fails
    // A mask that cares for part of the byte compares the missing byte as 00.
    SetList({{"Pass", "CAN - STD", "0", "0", "00 00 00 00 00 00 00 00", "00 F0 00 00 00 00 00 00", 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x321, {0x12})));
    // So does a mask text that ends after one digit of the byte's group.
    SetList({{"Pass", "CAN - STD", "0", "0", "00 00 00 00 00 00 00 00", "00 F", 0}});
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x321, {0x12})));
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x321, {0x12, 0x01})));
}

TEST_F(FilterStageTest, AnEngineeringValueEntryDecidesByItsCondition)
{
    g_uRxFilterChannelMask = 0; // unmatched frames are blocked
    SetList({{"Pass", "CAN - STD", "0", "0", kAnyData, kAnyData, 0}});
    RxFilterNode *n = g_pRxFilterHead;
    n->m_nKind = 1;
    n->m_EngVal.ChannelId = 0; // logical channel 1
    n->m_EngVal.ProtocolId = 1;
    n->m_EngVal.FrameId = 0x300;
    n->m_EngVal.DataType = 6;
    n->m_EngVal.DataFormat = 1;
    n->m_EngVal.StartBit = 7;
    n->m_EngVal.Length = 8;
    n->m_EngVal.TriggerSingleValue = 9.0f;
    EXPECT_TRUE(Passes(DataMessage(2, 2, 11, 0x300, {9})));
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x300, {8})));
    EXPECT_FALSE(Passes(DataMessage(2, 2, 11, 0x301, {9})));
}
