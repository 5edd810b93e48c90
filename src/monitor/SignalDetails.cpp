#include "monitor/SignalDetails.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/FrameRingBuffer.h"
#include "monitor/InPlaceRows.h"
#include "signals/SignalMonitorRows.h"
#include "signals/TavorlinAppSignals.h"

#include <algorithm>
#include <cstring>

namespace signal_details {

namespace {
struct Record {
    uint32_t time = 0, id = 0, flags = 0, length = 0, channel = 0;
    uint8_t data[72] = {};
    int protocol = 0;
};

bool ReadRecord(CFrameRingBuffer &store, Record &r)
{
    if (store.GetCount() < 1)
        return false;
    r = Record();
    if (store.ReadNext(&r.time, &r.id, r.data, sizeof r.data, &r.flags, &r.length, &r.channel) != 1)
        return false;
    r.length = std::min<uint32_t>(r.length, 72);
    r.protocol = inplace::ReplayProtocolOf(r.flags, r.channel);
    return true;
}

// The first row whose whole key the frame carries: identifier, protocol and channel, and the embedded id in its
// first data byte when the row has one (only the low six bits for the two 3-byte-header J1850 kinds).
int EntryOf(const Record &r, int rows)
{
    for (int i = 0; i < rows; ++i) {
        const SignalRowMatch &f = TheApp().m_aSignalRowMatch[i];
        if (f.nIdentifier != r.id || f.nProtocol != uint32_t(r.protocol) || f.nChannel != r.channel)
            continue;
        const uint32_t mask = r.protocol == 4 || r.protocol == 5 ? 0x3Fu : 0xFFu;
        if (f.bEmbeddedIdPresent != 0 && (r.length == 0 || (r.data[0] & mask) != (f.nEmbeddedId & mask)))
            continue;
        return i;
    }
    return -1;
}
} // namespace

void DecodeNewestStoredFrames(CFrameRingBuffer &store, uint32_t startIndex, uint32_t count, int rows, bool eachRow)
{
    rows = std::clamp(rows, 0, int(CTavorlinAppSignals::kMaxSignalRows));
    for (int i = 0; i < rows; ++i) {
        TheApp().m_aSignalRowMatch[i].nCounter = 0;
        TheApp().m_aSignalRowMatch[i].bDone = 0;
    }
    store.SetReadIndex(startIndex);
    Record r;
    for (uint32_t k = 0; k < count; ++k)
        if (ReadRecord(store, r)) {
            const int e = EntryOf(r, rows);
            if (e >= 0)
                ++TheApp().m_aSignalRowMatch[e].nCounter;
        }
    for (uint32_t i = count; i-- > 0;) {
        store.SetReadIndex(i);
        if (!ReadRecord(store, r))
            continue;
        const int e = EntryOf(r, rows);
        if (e < 0 || TheApp().m_aSignalRowMatch[e].bDone != 0)
            continue;
        const uint32_t protocol = uint32_t(r.protocol);
        TheApp().DecodeFrameSignals(0, r.data, &r.id, &r.length, &protocol, TheApp().m_aSignalRowMatch[e].nCounter,
                                    r.channel);
        TheApp().m_aSignalRowMatch[e].bDone = 1;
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
