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

int EntryOf(const Record &r, int rows)
{
    for (int i = 0; i < rows; ++i) {
        const SignalRowMatch &f = TheApp().m_aSignalRowMatch[i];
        if (f.nIdentifier == r.id && f.nProtocol == uint32_t(r.protocol) && f.nChannel == r.channel)
            return i;
    }
    return -1;
}
} // namespace

void UpdateSignalDetails(CFrameRingBuffer &store, uint32_t startIndex, uint32_t line)
{
    ISignalMonitorRows *signalRows = GetSignalMonitorRows();
    if (g_bSignalViewOpen == 0 || signalRows == nullptr || !store.IsAllocated())
        return;
    const uint32_t savedWrite = store.GetWriteIndex();
    const uint32_t savedRead = store.GetReadIndex();
    store.SetReadIndex(startIndex);
    const int rows = std::clamp(signalRows->RowCount(), 0, int(CTavorlinAppSignals::kMaxSignalRows));
    for (int i = 0; i < rows; ++i) {
        TheApp().m_aSignalRowMatch[i].nCounter = 0;
        TheApp().m_aSignalRowMatch[i].bDone = 0;
    }
    // A line past the records present reads nothing more: the reads fail and count as steps.
    line = std::min(line, store.GetCapacity());

    Record r;
    for (uint32_t k = 0; k < line; ++k)
        if (ReadRecord(store, r)) {
            const int e = EntryOf(r, rows);
            if (e >= 0)
                ++TheApp().m_aSignalRowMatch[e].nCounter;
        }
    for (uint32_t i = line; i-- > 0;) {
        store.SetReadIndex(i);
        if (!ReadRecord(store, r))
            continue;
        const int e = EntryOf(r, rows);
        if (e < 0)
            continue;
        const uint32_t protocol = uint32_t(r.protocol);
        TheApp().DecodeFrameSignals(0, r.data, &r.id, &r.length, &protocol, TheApp().m_aSignalRowMatch[e].nCounter,
                                    r.channel);
        TheApp().m_aSignalRowMatch[e].bDone = 1;
        break;
    }
    store.SetWriteIndex(savedWrite);
    store.SetReadIndex(savedRead);
}

} // namespace signal_details
