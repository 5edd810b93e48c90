#pragma once
// Where a multiplexed frame carries its page value. The frames of a signal database that are told apart by an
// embedded identifier carry it in their first data byte; a frame imported from a DBC file whose multiplexor lies
// elsewhere (a few bits of byte 0, a later byte, Motorola bits across bytes) carries it at the multiplexor's place,
// which the database keeps with the frame. Every decoder that chooses a page asks here, so that the signals of a
// page are shown exactly when the frame holds that page's value.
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
