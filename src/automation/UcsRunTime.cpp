// The User Configured Scheduler's run time: its sequences become device-side schedulers, which are begun,
// stepped by the main frame and torn down at Monitoring Stop.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "app/TavorlinAppCore.h"
#include "automation/UcsCommandNode.h"
#include "app/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TftFrameNode.h"

#include <QtEndian>

#include <cstdio>

namespace {

bool IsLinCard(uint32_t logicalChannel)
{
    const uint8_t type = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[logicalChannel - 1];
    return (type >> 4) == 0xB;
}

// One message of a batch; the data buffer is owned by the batch.
struct BatchMessage {
    uint32_t nDelay = 0;
    uint32_t nId = 0;
    uint32_t nLength = 0;
    QByteArray data;
    uint32_t nFlags = 0;
    uint8_t nDeviceChannel = 0;
    uint32_t nInterval = 0;
    uint32_t nRepeat = 0;
};

uint32_t ScanHexId(const QString &text)
{
    unsigned long value = 0;
    const QByteArray bytes = text.toLatin1();
    if (std::sscanf(bytes.constData(), "%lX", &value) != 1)
        return 0;
    return uint32_t(value);
}

BatchMessage MakeMessage(const UcsCommandNode &entry, uint32_t logicalChannel)
{
    BatchMessage m;
    m.nId = ScanHexId(entry.Frame.strId);
    m.nLength = uint32_t(entry.Frame.nDataCount);
    m.data = ParseHexDataText(entry.Frame.strData);
    // The device interface reads nLength bytes: never hand it fewer than it is told to read.
    if (m.data.size() < int(m.nLength))
        m.data.append(QByteArray(int(m.nLength) - m.data.size(), '\0'));
    m.nDelay = entry.nWaitMs;
    m.nFlags = entry.Frame.dwFlags;
    m.nDeviceChannel = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[logicalChannel - 1];
    m.nInterval = entry.nIntervalMs;
    m.nRepeat = entry.nRepeat;
    return m;
}

} // namespace

uint32_t CTavorlinAppCore::IsChannelNameEnabled(const QString &name) const
{
    for (int k = 0; k < 12; ++k) {
        if (name == g_astrChannelNames[k] && (m_nChannelMask & (1u << k)) != 0)
            return 1;
    }
    return 0;
}

uint32_t CTavorlinAppCore::RefreshUcsFrames(UcsCommandNode *first)
{
    const TftFrameNode *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    for (UcsCommandNode *entry = first; entry != nullptr; entry = entry->pNext) {
        int row = 1;
        for (const TftFrameNode *n = head; n != nullptr && n->pNext != nullptr; n = n->pNext, ++row) {
            if (row != entry->nTableLine)
                continue;
            UcsFrameRecord &f = entry->Frame;
            if (n->strProtocol == QLatin1String("J1850 - 3H (VPWM)") ||
                n->strProtocol == QLatin1String("J1850 - 3H (PWM)")) {
                const uint32_t id = ScanHexId(n->strFrameId);
                f.strId = QString::asprintf("%x", unsigned(qFromBigEndian(id) >> 8));
            } else {
                f.strId = n->strFrameId;
            }
            f.nChannel = n->nChannel;
            f.strData = n->strData;
            f.nDataCount = n->nDataCount;
            if (n->strProtocol == QLatin1String("LIN_1x") || n->strProtocol == QLatin1String("LIN_2x")) {
                switch ((uint32_t(n->nFlags) >> 8) & 3) {
                case 0: f.dwFlags = 0; break;
                case 1: f.dwFlags = 0x10000; break;
                case 2: f.dwFlags = 0x20000; break;
                default: break; // value 3 keeps the frame's flags
                }
            } else {
                f.dwFlags = uint32_t(n->nFlags);
            }
            break;
        }
    }
    return 1;
}

namespace {

// The messages one entry adds: one for an enabled channel, one per enabled channel for channel 0.
QList<BatchMessage> EntryMessages(const CTavorlinAppCore &app, const UcsCommandNode &entry, const bool enabled[12])
{
    QList<BatchMessage> out;
    const int c = entry.Frame.nChannel;
    if (c >= 1 && c <= 12) {
        if (!enabled[c - 1])
            return out;
        if (IsLinCard(uint32_t(c)) && TheApp().m_aLinEmulation[c - 1].EmulationConfigured != 0)
            return out; // LIN emulation owns the channel
        out.append(MakeMessage(entry, uint32_t(c)));
    } else if (c == 0) {
        for (uint32_t k = 0; k < 12; ++k) {
            if ((app.m_nChannelMask & (1u << k)) != 0)
                out.append(MakeMessage(entry, k + 1));
        }
    }
    return out;
}

// Splits a sequence into batches: at most kUcsBatchLimit entries and kUcsBatchLimit messages each; an entry whose
// messages would not fit closes the batch before it.
QList<QList<BatchMessage>> BuildBatches(const CTavorlinAppCore &app, UcsCommandNode *first)
{
    bool enabled[12];
    for (int k = 0; k < 12; ++k)
        enabled[k] = app.IsChannelNameEnabled(g_astrChannelNames[k]) != 0;
    QList<QList<BatchMessage>> batches;
    QList<BatchMessage> batch;
    uint32_t entries = 0;
    for (UcsCommandNode *e = first; e != nullptr; e = e->pNext) {
        const QList<BatchMessage> msgs = EntryMessages(app, *e, enabled);
        if (batch.size() + msgs.size() > int(kUcsBatchLimit) || entries == kUcsBatchLimit) {
            if (!batch.isEmpty())
                batches.append(batch);
            batch.clear();
            entries = 0;
        }
        batch.append(msgs);
        ++entries;
    }
    if (!batch.isEmpty())
        batches.append(batch);
    return batches;
}

void SendBatch(CTavorlinAppCore &app, const QList<BatchMessage> &batch, int32_t repeat)
{
    const int n = int(batch.size());
    std::vector<uint32_t> delays(n), ids(n), lengths(n), flags(n), intervals(n), repeats(n);
    std::vector<uint8_t *> data(n);
    std::vector<uint8_t> channels(n);
    std::vector<QByteArray> buffers(n);
    for (int i = 0; i < n; ++i) {
        const BatchMessage &m = batch[i];
        delays[i] = m.nDelay;
        ids[i] = m.nId;
        lengths[i] = m.nLength;
        buffers[i] = m.data;
        data[i] = reinterpret_cast<uint8_t *>(buffers[i].data());
        flags[i] = m.nFlags;
        channels[i] = m.nDeviceChannel;
        intervals[i] = m.nInterval;
        repeats[i] = m.nRepeat;
    }
    UcsSchedulerSequence &seq = app.m_SchedulerSequence;
    uint32_t id = 0;
    if (g_pVXDevice != nullptr) {
        g_pVXDevice->NewScheduler(1, repeat, 0, g_bSchedulerCriticalUcs != 0 ? 2 : 0, &id);
        g_pVXDevice->AddSchedulerMessagesEx(id, uint32_t(n), delays.data(), ids.data(), lengths.data(), data.data(),
                                            flags.data(), channels.data(), repeats.data(), intervals.data());
    }
    seq.anSchedulerIds.push_back(id);
    ++seq.nCreatedCount;
}

} // namespace

uint32_t CTavorlinAppCore::BuildUcsSchedulers(UcsCommandNode *first, int32_t repeat)
{
    for (const QList<BatchMessage> &batch : BuildBatches(*this, first))
        SendBatch(*this, batch, repeat);
    return m_SchedulerSequence.nCreatedCount;
}

void CTavorlinAppCore::StartUcsSchedules()
{
    UcsSchedulerSequence &seq = m_SchedulerSequence;
    g_bSchedulerSequenceRunning = 0;
    seq = UcsSchedulerSequence(); // a start that follows another without a teardown drops the old table
    const UcsRunSequences &ucs = UcsSequences();
    if (ucs.m_pSeqHead != nullptr && ucs.m_nSeqSteps != 0) {
        RefreshUcsFrames(ucs.m_pSeqHead);
        seq.nLeadInSchedulers = BuildUcsSchedulers(ucs.m_pSeqHead, +1);
    }
    if (ucs.m_pLoopHead != nullptr && ucs.m_nLoopSteps != 0) {
        RefreshUcsFrames(ucs.m_pLoopHead);
        // A loop that fits one scheduler repeats on the device; one that spans several runs each once and the
        // scheduler-sequence step cycles them.
        const bool spans = BuildBatches(*this, ucs.m_pLoopHead).size() > 1;
        BuildUcsSchedulers(ucs.m_pLoopHead, spans ? +1 : -1);
        seq.nLoopSchedulers = seq.nCreatedCount - seq.nLeadInSchedulers;
    }
    if (seq.nLeadInSchedulers + seq.nLoopSchedulers != 0) {
        g_bSchedulerSequenceRunning = 1;
        if (g_pVXDevice != nullptr)
            g_pVXDevice->BeginScheduler(seq.anSchedulerIds[0]);
    }
}

void CTavorlinAppCore::DestroyAllSchedulers()
{
    UcsSchedulerSequence &seq = m_SchedulerSequence;
    seq.nCurrentIndex = 0;
    g_bSchedulerSequenceRunning = 0;
    if (g_pVXDevice != nullptr) {
        for (uint32_t id : seq.anSchedulerIds) {
            g_pVXDevice->EndScheduler(id);
            g_pVXDevice->DestroyScheduler(id);
        }
    }
    seq.anSchedulerIds.clear();
    seq.nCreatedCount = 0;
}
