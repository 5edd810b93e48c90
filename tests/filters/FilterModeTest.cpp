// The software filter switch, its menu states and the filter check of playback.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "filters/RxFilterNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

bool Enabled(void (CTavorlinAppCore::*update)(CCmdUI *) const)
{
    CCmdUI cmd;
    (TheApp().*update)(&cmd);
    return cmd.enabled.value_or(false);
}

void ExpectState(uint32_t on)
{
    const CTavorlinApp &app = TheApp();
    EXPECT_EQ(g_bSoftwareFilterOn, on);
    EXPECT_EQ(g_bFilterOff, 1 - on);
    EXPECT_EQ(g_bCapturedModeFiltered, on);
    EXPECT_EQ(app.m_bEnableFiltering, on);
    EXPECT_EQ(app.m_wChangeMask, 2); // the filter's own change bit, no other
    EXPECT_EQ(app.m_bConfigSaved, 0);
    EXPECT_EQ(Enabled(&CTavorlinAppCore::OnUpdateFilterOn), on == 0);
    EXPECT_EQ(Enabled(&CTavorlinAppCore::OnUpdateFilterOff), on == 1);
}

TEST(FilterMode, StartsOffWithFilterOnOffered)
{
    EXPECT_EQ(g_bSoftwareFilterOn, 0u);
    EXPECT_EQ(g_bFilterOff, 1u);
    EXPECT_TRUE(Enabled(&CTavorlinAppCore::OnUpdateFilterOn));
    EXPECT_FALSE(Enabled(&CTavorlinAppCore::OnUpdateFilterOff));
}

TEST(FilterMode, EveryCallMarksTheConfigurationChanged)
{
    CTavorlinApp &app = TheApp();
    const struct Step {
        void (CTavorlinAppCore::*op)();
        uint32_t on;
    } steps[] = {{&CTavorlinAppCore::OnFilterOn, 1},     {&CTavorlinAppCore::OnFilterOn, 1},
                 {&CTavorlinAppCore::OnFilterOff, 0},    {&CTavorlinAppCore::OnFilterOff, 0},
                 {&CTavorlinAppCore::OnToggleFilter, 1}, {&CTavorlinAppCore::OnToggleFilter, 0}};
    for (const Step &s : steps) {
        app.m_wChangeMask = 0;
        app.m_bConfigSaved = 1;
        (app.*s.op)();
        ExpectState(s.on);
    }
}

TEST(FilterMode, StoreFilteredOnlyIsSetOnlyByFilterOn)
{
    CTavorlinApp &app = TheApp();
    // Buffer configuration OK with "All": the captured mode goes to 0 and the filter is switched off.
    g_bStoreFilteredOnly = 0;
    app.OnFilterOff();
    EXPECT_EQ(g_bStoreFilteredOnly, 0u);
    app.OnFilterOn();
    EXPECT_EQ(g_bStoreFilteredOnly, 1u);
    app.OnFilterOff();
    EXPECT_EQ(g_bStoreFilteredOnly, 1u);
}

// ---- Playback filter check

class PlaybackFilter : public ::testing::Test {
protected:
    void TearDown() override { FreeRxFilterList(); }

    RxFilterNode *Add(const char *type, const char *protocol, const char *id, const char *idMask, const char *data,
                      const char *dataMask, int channel)
    {
        auto *n = new RxFilterNode;
        n->m_strType = QString::fromLatin1(type);
        n->m_strProtocol = QString::fromLatin1(protocol);
        n->m_strFrameData = QString::fromLatin1(id);
        n->m_strMsgMsk = QString::fromLatin1(idMask);
        n->m_strDataStr = QString::fromLatin1(data);
        n->m_strDataMsk = QString::fromLatin1(dataMask);
        n->m_nChannel = channel;
        // Keep the list ending in an empty spare node.
        if (g_pRxFilterHead == nullptr) {
            g_pRxFilterHead = n;
            n->m_pNext = new RxFilterNode;
        } else {
            RxFilterNode *last = g_pRxFilterHead;
            while (last->m_pNext->m_pNext != nullptr)
                last = last->m_pNext;
            n->m_pNext = last->m_pNext;
            last->m_pNext = n;
        }
        return n;
    }

    uint32_t Check(uint32_t id, std::initializer_list<uint8_t> bytes, uint32_t channel)
    {
        uint8_t data[72] = {};
        uint32_t len = 0;
        for (uint8_t b : bytes)
            data[len++] = b;
        return TheApp().PassesSoftwareFilter(&id, &len, data, &channel);
    }

    // A frame of the given length whose store buffer holds `fill` in every byte after the frame's own.
    uint32_t CheckInBuffer(uint32_t id, std::initializer_list<uint8_t> bytes, uint32_t len, uint8_t fill,
                           uint32_t channel)
    {
        uint8_t data[72];
        std::fill(std::begin(data), std::end(data), fill);
        std::copy(bytes.begin(), bytes.end(), data);
        return TheApp().PassesSoftwareFilter(&id, &len, data, &channel);
    }
};

constexpr const char *kAnyData = "00 00 00 00 00 00 00 00";

TEST_F(PlaybackFilter, OffOrKeepingAllPassesEverything)
{
    Add("Block", "0", "100", "7FF", kAnyData, kAnyData, 0);
    g_bSoftwareFilterOn = 0;
    g_bStoreFilteredOnly = 1;
    EXPECT_EQ(Check(0x100, {1}, 1), 1u);
    g_bSoftwareFilterOn = 1;
    g_bStoreFilteredOnly = 0;
    EXPECT_EQ(Check(0x100, {1}, 1), 1u);
}

TEST_F(PlaybackFilter, DecisionTable)
{
    g_bSoftwareFilterOn = 1;
    g_bStoreFilteredOnly = 1;
    Add("Pass", "0", "100", "7FF", kAnyData, kAnyData, 0);                                // channel 1
    Add("Block", "0", "0", "0", "12 00 00 00 00 00 00 00", "FF 00 00 00 00 00 00 00", 1); // channel 2
    Add("Block", "1", "1ABCDEF0", "1FFFFFFF", kAnyData, kAnyData, 2);                     // channel 3, 29 bits
    Add("Pass", "0", "0", "0", "00 00 00 00", "00 00 00 FF", 3);                          // channel 4: short texts
    Add("Pass", "0", "22", "7FF", "00 00 00 00 00 00 00 5A", "00 00 00 00 00 00 00 FF", 9); // channel 10: byte 7
    Add("Block", "1", "1234567", "1FFFFFFF", kAnyData, kAnyData, 11);                      // channel 12, the last
    TheApp().m_bFilterBlock[0] = 1;  // channel 1 blocks what no entry passed
    TheApp().m_bFilterPass[11] = 1;  // channel 12 passes what no entry passed
    struct Case {
        uint32_t id;
        std::initializer_list<uint8_t> data;
        uint32_t channel;
        uint32_t result;
    } cases[] = {
        {0x100, {1, 2}, 1, 1},     // the Pass entry matches
        {0x200, {1, 2}, 1, 0},     // data passed, identifier failed: the channel's Block action
        {0x555, {0x12}, 2, 0},     // the Block entry matches
        {0x555, {0x13}, 2, 0},     // every entry failed on the data: dropped
        {0x1ABCDEF0, {}, 3, 0},    // 29-bit identifier test
        {0x0ABCDEF0, {}, 3, 0},    // failed identifier, no action set on channel 3: dropped
        {0x7FF, {9}, 5, 1},        // no entry for the channel
        {0x1, {1, 2}, 4, 1},       // 2 bytes tested against byte 3 = 00: missing bytes read as 00
        {0x1, {1, 2, 3, 4}, 4, 0}, // byte 3 = 04 fails
        {0x22, {1, 2, 3, 4, 5, 6, 7, 0x5A}, 10, 1}, // the last byte matches
        {0x22, {1, 2, 3, 4, 5, 6, 7, 0x5B}, 10, 0}, // the last byte fails
        {0x7654321, {}, 12, 1},                     // the last channel's Pass action
        {0x1234567, {}, 12, 0},                     // the last channel's Block entry matches
    };
    for (const Case &c : cases)
        EXPECT_EQ(Check(c.id, c.data, c.channel), c.result) << std::hex << c.id << " ch " << c.channel;
    TheApp().m_bFilterPass[11] = 0;
    TheApp().m_bFilterBlock[0] = 0;
    TheApp().m_bFilterPass[0] = 1;
    EXPECT_EQ(Check(0x200, {1, 2}, 1), 1u);
}

TEST_F(PlaybackFilter, ShortDataTextsDoNotCare)
{
    g_bSoftwareFilterOn = 1;
    g_bStoreFilteredOnly = 1;
    // Mask given for byte 0 only; the pattern text stops after byte 0.
    Add("Pass", "0", "10", "7FF", "AB", "FF 00", 0);
    EXPECT_EQ(Check(0x10, {0xAB, 0x55, 0x66}, 1), 1u);
    EXPECT_EQ(Check(0x10, {0xAC}, 1), 0u);
}

// The identifier test covers bits 0 to 10 for the protocol text "0" and bits 0 to 28 for any other: the bits above
// an entry's width are not compared, whatever its mask.
TEST_F(PlaybackFilter, TheProtocolTextSetsTheWidthOfTheIdentifierTest)
{
    g_bSoftwareFilterOn = 1;
    g_bStoreFilteredOnly = 1;
    Add("Pass", "0", "100", "1FFFFFFF", kAnyData, kAnyData, 4);       // channel 5, 11 bits
    Add("Block", "1", "1ABCDEF0", "1FFFFFFF", kAnyData, kAnyData, 5); // channel 6, 29 bits
    TheApp().m_bFilterPass[5] = 1; // channel 6 passes what no entry matched
    EXPECT_EQ(Check(0x900, {}, 5), 1u);        // bit 11 differs: above the 11 bits tested, so the Pass matches
    EXPECT_EQ(Check(0x0ABCDEF0, {}, 6), 1u);   // bit 28 differs: the Block does not match, the channel passes
    EXPECT_EQ(Check(0x1ABCDEF0, {}, 6), 0u);   // all 29 bits equal: blocked
    EXPECT_EQ(Check(0x3ABCDEF0, {}, 6), 0u);   // bit 29 is above the test
    TheApp().m_bFilterPass[5] = 0;
}

// Each byte group is the two characters at 3i and 3i + 1 of the text, read as hex: a third character is not part of
// it, and a group cut to one character at the end of the text is still a group.
TEST_F(PlaybackFilter, AByteGroupIsTheTwoCharactersAtItsPlace)
{
    g_bSoftwareFilterOn = 1;
    g_bStoreFilteredOnly = 1;
    Add("Pass", "0", "0", "0", "1234", "FF", 6);    // channel 7: byte 0 is "12"; "34" stands at no group's place
    Add("Pass", "0", "0", "0", "AB C", "FF FF", 7); // channel 8: byte 1 is "C"
    EXPECT_EQ(Check(0x1, {0x12}, 7), 1u);
    EXPECT_EQ(Check(0x1, {0x23}, 7), 0u);
    EXPECT_EQ(Check(0x1, {0xAB, 0x0C}, 8), 1u);
    EXPECT_EQ(Check(0x1, {0xAB, 0x0D}, 8), 0u);
}

// Bytes beyond the frame's length read as 0x00 whatever the store's buffer holds there, and only bytes 0 to 7 are
// tested, also of a longer frame and of a text with more groups.
TEST_F(PlaybackFilter, OnlyTheFramesOwnFirstEightBytesAreTested)
{
    g_bSoftwareFilterOn = 1;
    g_bStoreFilteredOnly = 1;
    Add("Pass", "0", "0", "0", "00 00 00 00 00 00 00 00 55", "00 00 FF 00 00 00 00 00 FF", 8); // channel 9
    EXPECT_EQ(CheckInBuffer(0x1, {1, 2}, 2, 0x55, 9), 1u);   // byte 2 lies beyond the length: 0x00
    EXPECT_EQ(CheckInBuffer(0x1, {1, 2, 3}, 3, 0x00, 9), 0u); // byte 2 is the frame's own 03
    EXPECT_EQ(CheckInBuffer(0x1, {1, 2, 0}, 12, 0x66, 9), 1u); // byte 8 (0x66) is never tested
}

} // namespace
