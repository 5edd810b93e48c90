// The value at a multiplexor's place: Intel and Motorola fields inside one byte, across bytes, up to 32 bits, and a
// field whose last bit lies one byte past the data (no value, nothing read beyond the data). Which stored signals a
// page value shows: its own page's, and for a value no page stores the stand-in page's multiplexor and plain signals.
#include "app/MultiplexorPlace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct ValueCase {
    MuxPlace place;
    std::vector<uint8_t> data;
    bool reads;
    uint32_t value;
};

const ValueCase kValueCases[] = {
    {{0, 2, 0}, {0xFD}, true, 0x1},
    {{12, 4, 0}, {0x00, 0xA0}, true, 0xA},
    {{12, 4, 0}, {0x00}, false, 0},
    {{28, 8, 0}, {0x00, 0x00, 0x00, 0xB0, 0x0C}, true, 0xCB},
    {{28, 8, 0}, {0x00, 0x00, 0x00, 0xB0}, false, 0},
    {{0, 32, 0}, {0x78, 0x56, 0x34, 0x12}, true, 0x12345678},
    {{7, 32, 0}, {0x80, 0xFF, 0xFF, 0xFF, 0x7F}, true, 0xFFFFFFFF},
    {{56, 16, 0}, {0, 0, 0, 0, 0, 0, 0, 0x11}, false, 0},
    {{7, 8, 1}, {0xAB}, true, 0xAB},
    {{15, 12, 1}, {0x00, 0x12, 0x3F}, true, 0x123},
    {{15, 12, 1}, {0x00, 0x12}, false, 0},
    {{3, 4, 1}, {0x0A}, true, 0xA},
    {{16, 1, 1}, {0x00, 0x00, 0x01}, true, 0x1},
    {{17, 2, 1}, {0xFF, 0xFF, 0x02}, true, 0x2},
    {{5, 9, 1}, {0x3F, 0x80}, true, 0x1FC},
    {{63, 16, 1}, {0, 0, 0, 0, 0, 0, 0, 0x11}, false, 0},
    {{39, 16, 1}, {0, 0, 0, 0, 0x12, 0x34}, true, 0x1234},
    // Only the least significant bit past the data: bit 7 of byte 1 (Motorola), bit 0 of byte 3 (one bit).
    {{0, 2, 1}, {0x01}, false, 0},
    {{0, 2, 1}, {0x01, 0x80}, true, 0x3},
    {{24, 1, 0}, {0xFF, 0xFF, 0xFF}, false, 0},
    {{0, 0, 0}, {0x01}, false, 0},
    {{0, 33, 0}, {1, 2, 3, 4, 5}, false, 0},
};

TEST(MuxPlaceValue, ReadsTheFieldOrNothingPastTheData)
{
    for (const ValueCase &c : kValueCases) {
        SCOPED_TRACE(testing::Message() << c.place.nStartBit << "|" << int(c.place.nLength) << "@"
                                        << (c.place.bMotorola ? 0 : 1) << " over " << c.data.size() << " bytes");
        uint32_t value = 0xDEADBEEF;
        const std::vector<uint8_t> data = c.data; // exactly the frame's bytes: a read past them is seen
        EXPECT_EQ(MuxPlaceValue(c.place, data.data(), uint32_t(data.size()), &value), c.reads);
        if (c.reads) {
            EXPECT_EQ(value, c.value);
            EXPECT_TRUE(PlacedPageMatches(c.place, c.value, data.data(), uint32_t(data.size())));
            EXPECT_FALSE(PlacedPageMatches(c.place, c.value ^ 1u, data.data(), uint32_t(data.size())));
        } else {
            EXPECT_EQ(value, 0xDEADBEEFu);
        }
    }
}

// Writing a value at a place: exactly the place's bits change (into data whose bits are all set, then all clear),
// and reading them back gives the value; a place past the data, a value longer than the place, or no place at all
// writes nothing.
TEST(MuxPlaceValue, WritesExactlyThePlacesBits)
{
    for (const ValueCase &c : kValueCases) {
        SCOPED_TRACE(testing::Message() << c.place.nStartBit << "|" << int(c.place.nLength) << "@"
                                        << (c.place.bMotorola ? 0 : 1) << " over " << c.data.size() << " bytes");
        for (const uint8_t fill : {uint8_t(0x00), uint8_t(0xFF)}) {
            std::vector<uint8_t> data(c.data.size(), fill);
            EXPECT_EQ(SetMuxPlaceValue(c.place, data.data(), uint32_t(data.size()), c.value), c.reads);
            if (!c.reads) {
                EXPECT_EQ(data, std::vector<uint8_t>(c.data.size(), fill));
                continue;
            }
            uint32_t value = 0;
            ASSERT_TRUE(MuxPlaceValue(c.place, data.data(), uint32_t(data.size()), &value));
            EXPECT_EQ(value, c.value);
            // Every bit outside the place is the fill: writing the complement of the value there gives all fill.
            const uint32_t ones = c.place.nLength == 32 ? 0xFFFFFFFFu : (1u << c.place.nLength) - 1u;
            ASSERT_TRUE(SetMuxPlaceValue(c.place, data.data(), uint32_t(data.size()), fill != 0 ? ones : 0u));
            EXPECT_EQ(data, std::vector<uint8_t>(c.data.size(), fill));
        }
    }
    // A value that does not fit the place's bits is refused, not cut.
    std::vector<uint8_t> data = {0x5A, 0xC3};
    EXPECT_FALSE(SetMuxPlaceValue(MuxPlace{12, 4, 0}, data.data(), 2, 0x10));
    EXPECT_FALSE(SetMuxPlaceValue(MuxPlace{0, 2, 0}, data.data(), 2, 4));
    EXPECT_TRUE(SetMuxPlaceValue(MuxPlace{0, 2, 0}, data.data(), 2, 3));
    EXPECT_EQ(data, (std::vector<uint8_t>{0x5B, 0xC3}));
}

// The places of a channel, by identifier and protocol; none elsewhere, on other channels or outside 0..11.
TEST(MuxPlaceValue, ChannelPlacesAreFoundByIdentifierAndProtocol)
{
    SetChannelMuxPlaces(2, {{0x300, 2, MuxPlace{8, 4, 0}}, {0x100, 1, MuxPlace{15, 12, 1}}, {0x100, 2, MuxPlace{0, 3, 0}}});
    EXPECT_EQ(ChannelMuxPlace(2, 0x100, 1).nStartBit, 15);
    EXPECT_EQ(ChannelMuxPlace(2, 0x100, 1).bMotorola, 1);
    EXPECT_EQ(ChannelMuxPlace(2, 0x100, 2).nLength, 3);
    EXPECT_EQ(ChannelMuxPlace(2, 0x300, 2).nStartBit, 8);
    EXPECT_TRUE(ChannelMuxPlace(2, 0x300, 1).IsFirstByte());
    EXPECT_TRUE(ChannelMuxPlace(2, 0x200, 1).IsFirstByte());
    EXPECT_TRUE(ChannelMuxPlace(1, 0x100, 1).IsFirstByte());
    EXPECT_TRUE(ChannelMuxPlace(12, 0x100, 1).IsFirstByte());
    EXPECT_TRUE(ChannelMuxPlace(-1, 0x100, 1).IsFirstByte());
    ClearChannelMuxPlaces(2);
    EXPECT_TRUE(ChannelMuxPlace(2, 0x100, 1).IsFirstByte());
}

// A frame 0x120 of protocol 2 on channel index 4 with pages 3, 7 and 9; the stand-in page 3 holds the plain
// signals 31 ("Sel") and 35 ("Plain") and its own signal 33.
struct PageCase {
    uint32_t page, value, paramId;
    const char *acronym;
    bool shown;
};

const PageCase kPageCases[] = {
    {7, 7, 99, "Own", true},    // its own page: any signal
    {7, 9, 99, "Own", false},   // another stored page
    {3, 5, 31, "Sel", true},    // no page has 5: the stand-in's multiplexor
    {3, 5, 35, "Plain", true},  // and its plain signal
    {3, 5, 33, "Own", false},   // not the stand-in's own signal
    {7, 5, 31, "Sel", false},   // nor the plain signals of another page
    {3, 9, 31, "Sel", false},   // a value a page has shows that page only
    {3, 0, 35, "Plain", true},  // below the lowest page too
    {3, 99, 34, "Plai", false}, // neither a plain ParamId nor a whole plain acronym
};

TEST(PageSet, AValueNoPageHasShowsTheStandInPagesPlainSignals)
{
    MuxPageSet set;
    set.nFrameId = 0x120;
    set.nProtocol = 2;
    set.aPages = {3, 7, 9};
    set.nStandIn = 3;
    set.aPlainParams = {31, 35};
    set.aPlainAcronyms = {{'S', 'e', 'l'}, {'P', 'l', 'a', 'i', 'n'}};
    MuxPageSet other = set; // the same frame on another protocol: not this frame's
    other.nProtocol = 1;
    other.aPages = {1};
    other.nStandIn = 1;
    SetChannelPageSets(4, {set, other});
    for (const PageCase &c : kPageCases) {
        SCOPED_TRACE(testing::Message() << c.page << " " << c.value << " " << c.paramId);
        EXPECT_EQ(PageShows(4, 0x120, 2, c.page, c.value, c.paramId), c.shown);
        char field[8] = {};
        std::strncpy(field, c.acronym, sizeof(field) - 1);
        EXPECT_EQ(PageShowsAcronym(4, 0x120, 2, c.page, c.value, field, sizeof(field)), c.shown);
        EXPECT_EQ(SetShowsPage(ChannelPageSet(4, 0x120, 2), c.page, c.value, c.paramId), c.shown);
        // Another channel, frame or protocol has no such set: its own page only.
        EXPECT_EQ(PageShows(5, 0x120, 2, c.page, c.value, c.paramId), c.page == c.value);
        EXPECT_EQ(PageShows(4, 0x121, 2, c.page, c.value, c.paramId), c.page == c.value);
        EXPECT_EQ(SetShowsPage(nullptr, c.page, c.value, c.paramId), c.page == c.value);
    }
    EXPECT_EQ(ChannelPageSet(4, 0x120, 1)->nStandIn, 1u);
    EXPECT_EQ(ChannelPageSet(4, 0x120, 3), nullptr);
    EXPECT_EQ(ChannelPageSet(12, 0x120, 2), nullptr);
    EXPECT_EQ(ChannelPageSet(-1, 0x120, 2), nullptr);
    // An acronym that fills its whole field without an end is read to the field's end, never beyond it.
    char full[5] = {'P', 'l', 'a', 'i', 'n'};
    EXPECT_TRUE(PageShowsAcronym(4, 0x120, 2, 3, 5, full, sizeof(full)));
    char cut[6] = {'P', 'l', 'a', 'i', 'n', 'X'};
    EXPECT_FALSE(PageShowsAcronym(4, 0x120, 2, 3, 5, cut, sizeof(cut)));
    EXPECT_TRUE(PageShowsAcronym(4, 0x120, 2, 3, 5, cut, 5));
    ClearChannelMuxPlaces(4);
    EXPECT_EQ(ChannelPageSet(4, 0x120, 2), nullptr);
    EXPECT_FALSE(PageShows(4, 0x120, 2, 3, 5, 31));
}

} // namespace
