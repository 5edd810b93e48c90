#include "monitor/SignalGraphSampling.h"

#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "monitor/SignalCellFormat.h"
#include "platform/ProgramGlobals.h"
#include "framework/SignalBits.h"
#include "signals/SignalDatabaseCaches.h"
#include "signals/SignalStore.h"
#include "app/MultiplexorPlace.h"
#include "app/SignalMonitorRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace signal_graph {

SignalSampleHistory g_aSampleHistories[kHistories];
SignalSample *g_apSampleCursor[kHistories] = {};

namespace {
// The rows each signal definition feeds, by the definition's address: bit i for row i. Sorted by address.
struct RowKey {
    const void *pSignal = nullptr;
    uint64_t nRows = 0;
};
std::vector<RowKey> g_aRowKeys;
bool g_bRowsKeyed = false;
uint32_t g_nKeyedEdition = 0; // the rows' rebuild count the keys were made for

void ResetSampling()
{
    g_aRowKeys.clear();
    g_bRowsKeyed = false;
    FreeNodeListTable();
    for (int i = 0; i < kHistories; ++i) {
        g_aSampleHistories[i] = SignalSampleHistory();
        g_apSampleCursor[i] = nullptr;
    }
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSampling);

constexpr uint32_t kMaxData = 72;
} // namespace

bool RawSignalValue(const uint8_t *data, uint32_t length, int byteOrder, uint32_t startByte, uint32_t startBit,
                    uint32_t bits, uint64_t *raw)
{
    *raw = 0;
    length = std::min(length, kMaxData);
    if (bits > 64 || startBit > 7 || !signal_bits::IsByteOrder(uint32_t(byteOrder)))
        return false;
    const int64_t first = signal_bits::FirstIndex(uint32_t(byteOrder), startByte, startBit);
    if (!signal_bits::Fits(first, bits, length))
        return false; // the signal's last bit lies past the frame's data
    *raw = signal_bits::Raw(data, length, uint32_t(byteOrder), first, bits);
    return true;
}

int ByteOrderOf(uint32_t protocol, uint32_t channel)
{
    switch (protocol) {
    case 1:
    case 2: return channel >= 1 && channel <= 12 ? int(TheApp().m_anDbByteOrder[channel - 1]) : 0;
    case 3:
    case 4:
    case 5: return kOrderDuVavezar;
    case 6:
    case 7:
    case 8: return kOrderIntel;
    default: return 0;
    }
}

void AppendSample(int i, double value, double x)
{
    if (i < 0 || i >= kHistories)
        return;
    SignalSampleHistory &h = g_aSampleHistories[i];
    SignalSample *&cursor = g_apSampleCursor[i];
    if (h.nCount < kHistoryLength) {
        auto *node = new SignalSample;
        if (h.pFirst != nullptr && cursor != nullptr) {
            ++h.nCount;
            cursor->pNext = node;
        } else {
            h.nCount = 1;
            h.pFirst = node;
        }
        cursor = node;
    } else {
        cursor = h.nCount % kHistoryLength == 0 || cursor->pNext == nullptr ? h.pFirst : cursor->pNext;
        ++h.nCount;
    }
    cursor->dValue = value;
    cursor->dX = x;
}

void FreeNodeListTable()
{
    for (int i = 0; i < kHistories; ++i) {
        SignalSampleHistory &h = g_aSampleHistories[i];
        // The chain is never closed into a ring; the walk ends at its last node either way.
        for (SignalSample *n = h.pFirst; n != nullptr;) {
            SignalSample *next = n->pNext;
            delete n;
            n = next == h.pFirst ? nullptr : next;
        }
        h.nCount = 0;
        h.pFirst = nullptr;
        g_apSampleCursor[i] = nullptr;
    }
}

namespace {
bool KnownOrder(int order)
{
    return order == kOrderDuVavezar || order == kOrderIntel || order == kOrderMotorola;
}

// The label of a hand-made signal, its acronym, "<>" and its frame's acronym, compared without being built, so
// that a decoded frame allocates nothing.
bool IsLabel(const QString &label, const QString &signal, const QString &frame)
{
    return label.size() == signal.size() + 2 + frame.size() && label.startsWith(signal) && label.endsWith(frame) &&
           QStringView(label).mid(signal.size(), 2) == QLatin1String("<>");
}

void AddRowKey(std::vector<RowKey> &keys, const void *signal, uint32_t row)
{
    for (RowKey &k : keys)
        if (k.pSignal == signal) {
            k.nRows |= uint64_t(1) << row;
            return;
        }
    keys.push_back(RowKey{signal, uint64_t(1) << row});
}

uint64_t RowsOf(const void *signal)
{
    const auto it = std::lower_bound(g_aRowKeys.begin(), g_aRowKeys.end(), signal,
                                     [](const RowKey &k, const void *p) { return std::less<>()(k.pSignal, p); });
    return it != g_aRowKeys.end() && it->pSignal == signal ? it->nRows : 0;
}

// The value into every row the signal feeds, in row order.
void StoreValue(const void *signal, double value, double x)
{
    uint64_t rows = RowsOf(signal);
    CTavorlinApp &app = TheApp();
    const uint32_t count = std::min<uint32_t>(app.m_nSignalRows, kHistories);
    for (uint32_t i = 0; rows != 0 && i < count; ++i, rows >>= 1) {
        if ((rows & 1u) == 0)
            continue;
        app.m_aSignalGraphRows[i].dLastValue = value;
        AppendSample(int(i), value, x);
    }
}
} // namespace

void KeyGraphRows()
{
    std::vector<RowKey> keys;
    const CTavorlinApp &app = TheApp();
    for (uint32_t i = 0; i < std::min<uint32_t>(app.m_nSignalRows, kHistories); ++i) {
        const SignalGraphRow &row = app.m_aSignalGraphRows[i];
        if (row.nChannel < 1 || row.nChannel > 12)
            continue;
        // A row shows a database signal under its key, acronym "<>" frame acronym (the parameter's name never
        // equals a row's label), a signal added by hand under the same label made of its own acronyms.
        for (const SignalDefNode *d = g_apSignalDefHead[row.nChannel - 1]; d != nullptr && d->pNext != nullptr;
             d = d->pNext)
            if (d->nProtocol == row.nProtocolCode && d->strKey == row.strName)
                AddRowKey(keys, d, i);
        for (const ManualSignalRecord *e = app.m_apManualSignalHead[row.nChannel - 1]; e != nullptr; e = e->pNext)
            if (e->nProtocol == row.nProtocolCode && IsLabel(row.strName, e->strSignalAcronym, e->strFrameAcronym))
                AddRowKey(keys, e, i);
    }
    std::sort(keys.begin(), keys.end(),
              [](const RowKey &a, const RowKey &b) { return std::less<>()(a.pSignal, b.pSignal); });
    g_aRowKeys = std::move(keys);
    g_bRowsKeyed = true;
    g_nKeyedEdition = g_nSignalRowsEdition;
}

double ScaleGraphSignalValue(const SignalDefNode &def, uint64_t raw, uint32_t lengthBits, uint32_t channel)
{
    const ScaledTypeNode *type = FindScaledType(channel, def.nParamId);
    if (type == nullptr)
        return 0.0;
    return signal_bits::ScaledValue(raw, lengthBits, type->bSigned != 0, type->dResolution, type->dOffset);
}

double ScaleGraphSignalValueAlt(const ManualSignalRecord &def, uint64_t raw, uint32_t lengthBits)
{
    return signal_bits::ScaledValue(raw, lengthBits, def.nDataType == 3, double(def.fResolution), double(def.fOffset));
}

double SfpRawToGraphValue(uint64_t raw)
{
    const uint32_t low = uint32_t(raw);
    float f = 0.0f;
    std::memcpy(&f, &low, sizeof f);
    // A pattern that is no number (infinity, NaN) plots as 0.0, as its text would not read as one.
    return std::isfinite(f) ? double(f) : 0.0;
}

void UpdateSignalGraphValues(const uint32_t *frameId, const uint8_t *data, const uint32_t *length,
                             const uint32_t *protocol, const uint32_t *channel, double x)
{
    const uint32_t ch = *channel;
    if (ch < 1 || ch > 12)
        return;
    if (!g_bRowsKeyed || g_nKeyedEdition != g_nSignalRowsEdition)
        KeyGraphRows();
    const uint32_t len = std::min<uint32_t>(*length, 72);
    const uint32_t first = len > 0 ? data[0] : 0;
    const int order = ByteOrderOf(*protocol, ch);
    for (const SignalDefNode *d = g_apSignalDefHead[ch - 1]; d != nullptr && d->pNext != nullptr; d = d->pNext) {
        if (d->nFrameId != *frameId || d->nProtocol != *protocol)
            continue;
        // The page is read where the database keeps the frame's multiplexor, else in the first byte.
        if (d->bEmbeddedIdPresent != 0) {
            uint32_t value = d->nProtocol == 4 || d->nProtocol == 5 ? (first & 0x3F) : first;
            if (!d->muxPlace.IsFirstByte() && !MuxPlaceValue(d->muxPlace, data, len, &value))
                continue;
            if (!PageShows(int(ch) - 1, d->nFrameId, d->nProtocol, d->nEmbeddedId, value, d->nParamId))
                continue;
        }
        uint64_t raw = 0; // a byte order none of the three gives the raw value 0
        if (KnownOrder(order) && !RawSignalValue(data, len, order, d->nStartByte, d->nStartBit, d->nLength, &raw))
            continue;
        double value = 0.0;
        if (d->nDataType == 3 || d->nDataType == 8)
            value = ScaleGraphSignalValue(*d, raw, d->nLength, ch);
        else if (d->nDataType == 4)
            value = SfpRawToGraphValue(raw);
        else
            value = double(uint32_t(raw));
        StoreValue(d, value, x);
    }
    for (const ManualSignalRecord *e = TheApp().m_apManualSignalHead[ch - 1]; e != nullptr; e = e->pNext) {
        if (e->nFrameId != *frameId || e->nProtocol != *protocol)
            continue;
        if (e->nEmbeddedId != 0 && e->nEmbeddedId != first)
            continue;
        uint64_t raw = 0;
        // The signal's own byte order counts on CAN; the other protocols have theirs fixed.
        const int own = e->nProtocol == 1 || e->nProtocol == 2 ? int(e->nByteOrder) : ByteOrderOf(e->nProtocol, ch);
        if (KnownOrder(own) && !RawSignalValue(data, len, own, e->nStartByte, e->nStartBit, e->nLength, &raw))
            continue;
        double value = 0.0;
        if (e->nDataType == 3 || e->nDataType == 8)
            value = ScaleGraphSignalValueAlt(*e, raw, e->nLength);
        else if (e->nDataType == 4)
            value = SfpRawToGraphValue(raw);
        else
            value = double(uint32_t(raw));
        StoreValue(e, value, x);
    }
}

} // namespace signal_graph
