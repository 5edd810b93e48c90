#pragma once
// Where a multiplexed frame carries its page value. The frames of a signal database that are told apart by an
// embedded identifier carry it in their first data byte; a frame imported from a DBC file whose multiplexor lies
// elsewhere (a few bits of byte 0, a later byte, Motorola bits across bytes) carries it at the multiplexor's place,
// which the database keeps with the frame. Every decoder that chooses a page asks here, so that the signals of a
// page are shown exactly when the frame holds that page's value.
#include <cstddef>
#include <cstdint>
#include <vector>

struct MuxPlace {
    uint16_t nStartBit = 0; // as the DBC file writes it: the least significant bit (Intel) or the most (Motorola)
    uint8_t nLength = 0;    // 1..32 bits; 0: the first data byte, the embedded identifier
    uint8_t bMotorola = 0;
    bool IsFirstByte() const { return nLength == 0; }
};

// The value at the place (length 1..32); false when a bit of it lies past the data's length bytes.
bool MuxPlaceValue(const MuxPlace &place, const uint8_t *data, uint32_t length, uint32_t *value);
// Writes value into the place's bits of the data (length 1..32), leaving every other bit as it was; false, with
// nothing written, when a bit of the place lies past the data's length bytes or the value does not fit its length.
bool SetMuxPlaceValue(const MuxPlace &place, uint8_t *data, uint32_t length, uint32_t value);
// Whether the frame carries page `page` at a place that is not the first byte: false when the place's bits lie past
// the data.
inline bool PlacedPageMatches(const MuxPlace &place, uint32_t page, const uint8_t *data, uint32_t length)
{
    uint32_t value = 0;
    return MuxPlaceValue(place, data, length, &value) && value == page;
}

// The places of one channel's database (index 0..11), by frame identifier and protocol code; a frame without an
// entry carries its page in its first data byte. Set when the channel's database caches are loaded, cleared with
// them; the receive road reads them without allocating.
struct MuxPlaceEntry {
    uint32_t nFrameId = 0;
    uint32_t nProtocol = 0;
    MuxPlace place;
};
void SetChannelMuxPlaces(int channelIndex, std::vector<MuxPlaceEntry> places);
void ClearChannelMuxPlaces(int channelIndex);
// The place of the frame in the channel's database (the first byte when it has none, or for a channel outside 0..11).
MuxPlace ChannelMuxPlace(int channelIndex, uint32_t frameId, uint32_t protocol);

// The pages a channel's database stores for a multiplexed frame, and what a frame shows whose multiplexor holds a
// value none of them has: the multiplexor and the frame's plain signals, which the database keeps only as copies
// inside each page, are taken from one stored page, the stand-in (the lowest); the pages' own signals are not shown.
struct MuxPageSet {
    uint32_t nFrameId = 0;
    uint32_t nProtocol = 0;
    std::vector<uint32_t> aPages; // ascending
    uint32_t nStandIn = 0;
    std::vector<uint32_t> aPlainParams;         // the stand-in's multiplexor and plain signals, ParamIds ascending
    std::vector<std::vector<char>> aPlainAcronyms; // the same by their acronyms (Latin-1, no terminator)
};
void SetChannelPageSets(int channelIndex, std::vector<MuxPageSet> sets);
// The set of the frame in the channel's database; null when it has none.
const MuxPageSet *ChannelPageSet(int channelIndex, uint32_t frameId, uint32_t protocol);
// Whether a signal stored on page `page` of the frame (its ParamId paramId) is shown when the frame's multiplexor
// holds `value`: on its own page, and, for a value no stored page has, when it is a multiplexor or plain signal of
// the stand-in page.
bool PageShows(int channelIndex, uint32_t frameId, uint32_t protocol, uint32_t page, uint32_t value, uint32_t paramId);
// The same for a signal named by its acronym (a null-terminated text, at most `size` characters).
bool PageShowsAcronym(int channelIndex, uint32_t frameId, uint32_t protocol, uint32_t page, uint32_t value,
                      const char *acronym, size_t size);
// The same for a set the caller holds (null: its own page only).
bool SetShowsPage(const MuxPageSet *set, uint32_t page, uint32_t value, uint32_t paramId);
