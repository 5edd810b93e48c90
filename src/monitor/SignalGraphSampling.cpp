#include "monitor/SignalGraphSampling.h"

#include "app/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "platform/ProgramGlobals.h"

#include <algorithm>
#include <cstring>

namespace signal_graph {

SignalSampleHistory g_aSampleHistories[kHistories];
SignalSample *g_apSampleCursor[kHistories] = {};

namespace {
void ResetSampling()
{
    FreeNodeListTable();
    for (int i = 0; i < kHistories; ++i) {
        g_aSampleHistories[i] = SignalSampleHistory();
        g_apSampleCursor[i] = nullptr;
    }
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSampling);

constexpr uint32_t kRowBits = 80; // the bit rows cover the first 10 data bytes

int BitAt(const uint8_t *data, uint32_t length, uint32_t p, bool msbFirst)
{
    const uint32_t byte = p / 8;
    if (byte >= length || byte >= 10)
        return 0;
    const uint32_t bit = msbFirst ? 7 - p % 8 : p % 8;
    return (data[byte] >> bit) & 1;
}
} // namespace

bool RawSignalValue(const uint8_t *data, uint32_t length, int byteOrder, uint32_t startByte, uint32_t startBit,
                    uint32_t bits, uint64_t *raw)
{
    *raw = 0;
    if (bits > 64 || startByte > 72 || startBit > 7)
        return false;
    const uint64_t available = uint64_t(length) * 8;
    uint64_t first = 0;
    bool msbFirst = true;
    switch (byteOrder) {
    case kOrderDuVavezar:
        if (uint64_t(startByte) * 8 + 8 - startBit + bits - 1 > available)
            return false;
        first = uint64_t(startByte) * 8 + 7 - startBit;
        break;
    case kOrderIntel:
    case kOrderMotorola:
        if (uint64_t(startByte) * 8 + startBit + bits - 1 > available)
            return false;
        first = uint64_t(startByte) * 8 + startBit;
        msbFirst = byteOrder == kOrderMotorola;
        break;
    default:
        return false;
    }
    if (bits > 0 && first + bits > kRowBits)
        return false;
    uint64_t v = 0;
    if (msbFirst) {
        for (uint32_t k = 0; k < bits; ++k)
            v = (v << 1) | uint64_t(BitAt(data, length, uint32_t(first + k), true));
    } else {
        for (uint32_t k = bits; k-- > 0;)
            v = (v << 1) | uint64_t(BitAt(data, length, uint32_t(first + k), false));
    }
    *raw = v;
    return true;
}

int ByteOrderOf(uint32_t protocol, uint32_t channel)
{
    switch (protocol) {
    case 1:
    case 2:
        return channel >= 1 && channel <= 12 ? int(TheApp().m_anDbByteOrder[channel - 1]) : 0;
    case 3:
    case 4:
    case 5:
        return kOrderDuVavezar;
    case 6:
    case 7:
    case 8:
        return kOrderIntel;
    default:
        return 0;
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

void UpdateSignalGraphValues(const uint32_t *frameId, const uint8_t *data, const uint32_t *length,
                             const uint32_t *protocol, const uint32_t *channel, double x)
{
    const uint32_t ch = *channel;
    if (ch < 1 || ch > 12)
        return;
    const uint32_t len = std::min<uint32_t>(*length, 72);
    const uint32_t first = len > 0 ? data[0] : 0;
    const int order = ByteOrderOf(*protocol, ch);
    CTavorlinApp &app = TheApp();
    for (const SignalDefNode *d = g_apSignalDefHead[ch - 1]; d != nullptr && d->pNext != nullptr; d = d->pNext) {
        if (d->nFrameId != *frameId || d->nProtocol != *protocol)
            continue;
        const uint32_t embedded = d->nProtocol == 4 || d->nProtocol == 5 ? (first & 0x3F) : first;
        if (d->nEmbeddedId != 0 && d->nEmbeddedId != embedded)
            continue;
        if (d->nDataType == 3 || d->nDataType == 8)
            continue;
        uint64_t raw = 0;
        if (!RawSignalValue(data, len, order, d->nStartByte, d->nStartBit, d->nLength, &raw))
            continue;
        double value = 0.0;
        if (d->nDataType == 4) {
            const uint32_t low = uint32_t(raw);
            float f = 0.0f;
            std::memcpy(&f, &low, sizeof f);
            value = double(f);
        } else {
            value = double(uint32_t(raw));
        }
        for (uint32_t i = 0; i < std::min<uint32_t>(app.m_nSelectedSignals, kHistories); ++i) {
            SelectedSignal &s = app.m_aSelectedSignals[i];
            if (s.strName != d->strName || s.nProtocolCode != d->nProtocol || s.nChannel != ch)
                continue;
            s.dLastValue = value;
            AppendSample(int(i), value, x);
        }
    }
}

} // namespace signal_graph
