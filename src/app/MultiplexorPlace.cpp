/*
 * Reads and writes a page value at a bit position of the frame data, and keeps two tables for each
 * of twelve channels: the places and the page sets. Setting a table sorts it by frame identifier
 * and then protocol, because the lookups bisect it. The page tests first compare the frame's value
 * with the signal's own page and turn to the channel's page set only when they differ.
 */
#include "app/MultiplexorPlace.h"

#include "platform/ProgramGlobals.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

std::array<std::vector<MuxPlaceEntry>, 12> s_places;
std::array<std::vector<MuxPageSet>, 12> s_pageSets;

bool Before(const MuxPlaceEntry &a, const MuxPlaceEntry &b)
{
    return a.nFrameId != b.nFrameId ? a.nFrameId < b.nFrameId : a.nProtocol < b.nProtocol;
}

void ClearAll()
{
    for (auto &list : s_places)
        list.clear();
    for (auto &list : s_pageSets)
        list.clear();
}
const bool s_reg = platform::RegisterGlobalsReset(&ClearAll);

} // namespace

bool MuxPlaceValue(const MuxPlace &place, const uint8_t *data, uint32_t length, uint32_t *value)
{
    const uint32_t bits = place.nLength;
    if (bits == 0 || bits > 32)
        return false;
    const uint32_t start = place.nStartBit;
    // 64 bits wide because a 32-bit place that starts inside a byte touches five bytes, and
    // because the final mask shifts by up to 32.
    uint64_t v = 0;
    if (place.bMotorola == 0) {
        // Intel: bit i of the value is bit (start + i) of the data, counted from bit 0 of byte 0 upwards.
        const uint32_t last = start + bits - 1;
        if (last / 8 >= length)
            return false;
        // Takes the highest touched byte first, so that byte order ends up as numeric order. Start
        // 6, length 4 over data 80 01 (hex) gives v = 0x0180; shifted right by 6 and masked to 4
        // bits that is 6.
        for (uint32_t byte = last / 8 + 1; byte-- > start / 8;)
            v = (v << 8) | data[byte];
        v >>= start % 8;
    } else {
        // Motorola: start is the most significant bit; the bits go down within a byte and on to bit 7 of the next.
        const uint32_t msbIndex = (start / 8) * 8 + (7 - start % 8); // in the big-endian walk over the data
        // Start 1, length 4: msbIndex is 6 and lsbIndex 9, so bytes 0 and 1 are read. Data 02 40
        // (hex) gives v = 0x0240, and the shift by 7 - 1 = 6 leaves 9.
        const uint32_t lsbIndex = msbIndex + bits - 1;
        if (lsbIndex / 8 >= length)
            return false;
        for (uint32_t byte = msbIndex / 8; byte <= lsbIndex / 8; ++byte)
            v = (v << 8) | data[byte];
        v >>= 7 - lsbIndex % 8;
    }
    *value = uint32_t(v & ((uint64_t(1) << bits) - 1));
    return true;
}

bool SetMuxPlaceValue(const MuxPlace &place, uint8_t *data, uint32_t length, uint32_t value)
{
    const uint32_t bits = place.nLength;
    // The value's fit is tested only below 32 bits, since shifting a 32-bit word by 32 is
    // undefined; at 32 bits every value fits.
    if (bits == 0 || bits > 32 || (bits < 32 && (value >> bits) != 0))
        return false;
    // The data bits of the place, least significant first, as in MuxPlaceValue.
    uint32_t at[32];
    if (place.bMotorola == 0) {
        for (uint32_t i = 0; i < bits; ++i)
            at[i] = place.nStartBit + i;
    } else {
        uint32_t byte = place.nStartBit / 8, bit = place.nStartBit % 8;
        // Walks from the most significant bit down, passing from bit 0 of a byte to bit 7 of the
        // next. Start 1, length 4 gives at[3] = 1, at[2] = 0, at[1] = 15 and at[0] = 14.
        for (uint32_t i = bits; i-- > 0;) {
            at[i] = byte * 8 + bit;
            if (bit == 0) {
                ++byte;
                bit = 7;
            } else {
                --bit;
            }
        }
    }
    // All bits are checked before the first one is written, so a refused place leaves the data
    // untouched.
    for (uint32_t i = 0; i < bits; ++i)
        if (at[i] / 8 >= length)
            return false;
    for (uint32_t i = 0; i < bits; ++i) {
        const uint8_t mask = uint8_t(1u << (at[i] % 8));
        if (((value >> i) & 1u) != 0)
            data[at[i] / 8] |= mask;
        else
            data[at[i] / 8] &= uint8_t(~mask);
    }
    return true;
}

void SetChannelMuxPlaces(int channelIndex, std::vector<MuxPlaceEntry> places)
{
    if (channelIndex < 0 || channelIndex >= 12)
        return;
    std::sort(places.begin(), places.end(), Before);
    s_places[size_t(channelIndex)] = std::move(places);
}

void ClearChannelMuxPlaces(int channelIndex)
{
    if (channelIndex >= 0 && channelIndex < 12) {
        s_places[size_t(channelIndex)].clear();
        s_pageSets[size_t(channelIndex)].clear();
    }
}

MuxPlace ChannelMuxPlace(int channelIndex, uint32_t frameId, uint32_t protocol)
{
    if (channelIndex < 0 || channelIndex >= 12)
        return {};
    const std::vector<MuxPlaceEntry> &list = s_places[size_t(channelIndex)];
    if (list.empty())
        return {};
    MuxPlaceEntry key;
    key.nFrameId = frameId;
    key.nProtocol = protocol;
    const auto it = std::lower_bound(list.begin(), list.end(), key, Before);
    // The bisection yields the first entry not before the key, which may belong to another frame,
    // hence the comparison of both fields.
    if (it == list.end() || it->nFrameId != frameId || it->nProtocol != protocol)
        return {};
    return it->place;
}

namespace {

bool SetBefore(const MuxPageSet &a, const MuxPageSet &b)
{
    return a.nFrameId != b.nFrameId ? a.nFrameId < b.nFrameId : a.nProtocol < b.nProtocol;
}

// Whether a value no stored page has is on the frame, and page is the one that stands in for it.
bool StandsIn(const MuxPageSet &set, uint32_t page, uint32_t value)
{
    return page == set.nStandIn && !std::binary_search(set.aPages.begin(), set.aPages.end(), value);
}

} // namespace

void SetChannelPageSets(int channelIndex, std::vector<MuxPageSet> sets)
{
    if (channelIndex < 0 || channelIndex >= 12)
        return;
    std::sort(sets.begin(), sets.end(), SetBefore);
    s_pageSets[size_t(channelIndex)] = std::move(sets);
}

const MuxPageSet *ChannelPageSet(int channelIndex, uint32_t frameId, uint32_t protocol)
{
    if (channelIndex < 0 || channelIndex >= 12)
        return nullptr;
    const std::vector<MuxPageSet> &list = s_pageSets[size_t(channelIndex)];
    MuxPageSet key;
    key.nFrameId = frameId;
    key.nProtocol = protocol;
    const auto it = std::lower_bound(list.begin(), list.end(), key, SetBefore);
    if (it == list.end() || it->nFrameId != frameId || it->nProtocol != protocol)
        return nullptr;
    // Points into the channel's table, so it holds only until that channel's sets are replaced or
    // cleared.
    return &*it;
}

bool SetShowsPage(const MuxPageSet *set, uint32_t page, uint32_t value, uint32_t paramId)
{
    if (value == page)
        return true;
    return set != nullptr && StandsIn(*set, page, value) &&
           std::binary_search(set->aPlainParams.begin(), set->aPlainParams.end(), paramId);
}

bool PageShows(int channelIndex, uint32_t frameId, uint32_t protocol, uint32_t page, uint32_t value, uint32_t paramId)
{
    if (value == page)
        return true;
    return SetShowsPage(ChannelPageSet(channelIndex, frameId, protocol), page, value, paramId);
}

bool PageShowsAcronym(int channelIndex, uint32_t frameId, uint32_t protocol, uint32_t page, uint32_t value,
                      const char *acronym, size_t size)
{
    if (value == page)
        return true;
    const MuxPageSet *set = ChannelPageSet(channelIndex, frameId, protocol);
    if (set == nullptr || !StandsIn(*set, page, value))
        return false;
    // Stops at size, so a text that fills its whole field without a terminator is measured without
    // reading past it.
    size_t length = 0;
    while (length < size && acronym[length] != 0)
        ++length;
    // Lengths are compared first, which keeps the character comparison inside the measured text
    // and stops a mere prefix from matching.
    for (const std::vector<char> &a : set->aPlainAcronyms)
        if (a.size() == length && std::equal(a.begin(), a.end(), acronym))
            return true;
    return false;
}
