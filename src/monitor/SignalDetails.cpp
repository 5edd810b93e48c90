#include "monitor/SignalDetails.h"

#include "app/AppCoreGlobals.h"
#include "app/MultiplexorPlace.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "monitor/InPlaceRows.h"
#include "app/SignalMonitorRows.h"
#include "app/TavorlinAppSignals.h"

#include <algorithm>
#include <cstring>

namespace signal_details {

namespace {
struct Record {
    uint32_t time = 0, id = 0, flags = 0, length = 0, channel = 0;
    uint8_t data[72] = {};
    int protocol = 0;
};

// The keys of the rows, with their identifiers sorted, so that the many stored frames of no row are passed over
// after one look at their identifier.
struct RowKeys {
    const SignalRowMatch *match = nullptr;
    int rows = 0;
    uint32_t ids[CTavorlinAppSignals::kMaxSignalRows] = {};
    int idCount = 0;

    explicit RowKeys(int n) : match(TheApp().m_aSignalRowMatch), rows(n)
    {
        for (int i = 0; i < rows; ++i)
            ids[i] = match[i].nIdentifier;
        std::sort(ids, ids + rows);
        idCount = int(std::unique(ids, ids + rows) - ids);
    }
    bool MayMatch(uint32_t id) const { return std::binary_search(ids, ids + idCount, id); }
};

bool ReadRecord(CFrameRingBuffer &store, Record &r)
{
    if (store.GetCount() < 1)
        return false;
    r.length = 0;
    if (store.ReadNext(&r.time, &r.id, r.data, sizeof r.data, &r.flags, &r.length, &r.channel) != 1)
        return false;
    r.length = std::min<uint32_t>(r.length, 72);
    // Nothing of an earlier record stays behind the frame's own bytes.
    std::memset(r.data + r.length, 0, sizeof r.data - r.length);
    r.protocol = -1; // worked out when the identifier is one of a row
    return true;
}

// The first row whose whole key the frame carries: identifier, protocol and channel, and the embedded id when the
// row has one: at the place the channel's database keeps for the frame's multiplexor, else in its first data byte
// (only the low six bits for the two 3-byte-header J1850 kinds).
int EntryOf(Record &r, const RowKeys &keys)
{
    if (!keys.MayMatch(r.id))
        return -1;
    if (r.protocol < 0)
        r.protocol = inplace::ReplayProtocolOf(r.flags, r.channel);
    for (int i = 0; i < keys.rows; ++i) {
        const SignalRowMatch &f = keys.match[i];
        if (f.nIdentifier != r.id || f.nProtocol != uint32_t(r.protocol) || f.nChannel != r.channel)
            continue;
        const uint32_t mask = r.protocol == 4 || r.protocol == 5 ? 0x3Fu : 0xFFu;
        const MuxPlace place =
            f.bEmbeddedIdPresent != 0 ? ChannelMuxPlace(int(r.channel) - 1, r.id, uint32_t(r.protocol)) : MuxPlace();
        if (f.bEmbeddedIdPresent != 0) {
            // A value no page has shows the stand-in page's multiplexor and plain signals.
            uint32_t value = 0, page = f.nEmbeddedId;
            if (!place.IsFirstByte()) {
                if (!MuxPlaceValue(place, r.data, r.length, &value))
                    continue;
            } else {
                if (r.length == 0)
                    continue;
                value = r.data[0] & mask;
                page &= mask;
            }
            if (!PageShows(int(r.channel) - 1, r.id, uint32_t(r.protocol), page, value, f.nParamId))
                continue;
        }
        return i;
    }
    return -1;
}
} // namespace

void DecodeNewestStoredFrames(CFrameRingBuffer &store, uint32_t startIndex, uint32_t count, int rows, bool eachRow)
{
    rows = std::clamp(rows, 0, int(CTavorlinAppSignals::kMaxSignalRows));
    SignalRowMatch *match = TheApp().m_aSignalRowMatch;
    for (int i = 0; i < rows; ++i) {
        match[i].nCounter = 0;
        match[i].bDone = 0;
    }
    const RowKeys keys(rows);
    store.SetReadIndex(startIndex);
    Record r;
    for (uint32_t k = 0; k < count; ++k)
        if (ReadRecord(store, r)) {
            const int e = EntryOf(r, keys);
            if (e >= 0)
                ++match[e].nCounter;
        }
    // Only rows that counted a frame have one to decode; the walk back ends once each has had its newest.
    int waiting = 0;
    for (int i = 0; i < rows; ++i)
        waiting += match[i].nCounter > 0 ? 1 : 0;
    for (uint32_t i = count; waiting > 0 && i-- > 0;) {
        store.SetReadIndex(i);
        if (!ReadRecord(store, r))
            continue;
        const int e = EntryOf(r, keys);
        if (e < 0 || match[e].bDone != 0)
            continue;
        const uint32_t protocol = uint32_t(r.protocol);
        TheApp().DecodeFrameSignals(0, r.data, &r.id, &r.length, &protocol, match[e].nCounter, r.channel);
        match[e].bDone = 1;
        --waiting;
        if (!eachRow)
            break;
    }
}

void UpdateSignalDetails(CFrameRingBuffer &store, uint32_t startIndex, uint32_t line)
{
    ISignalMonitorRows *signalRows = GetSignalMonitorRows();
    if (g_bSignalViewOpen == 0 || signalRows == nullptr || !store.IsAllocated())
        return;
    const uint32_t savedWrite = store.GetWriteIndex();
    const uint32_t savedRead = store.GetReadIndex();
    // A line past the records present reads nothing more: the reads fail and count as steps.
    DecodeNewestStoredFrames(store, startIndex, std::min(line, store.GetCapacity()), signalRows->RowCount(), false);
    store.SetWriteIndex(savedWrite);
    store.SetReadIndex(savedRead);
}

} // namespace signal_details
