// CVXKorvane: transmit-table entries that the device link sends by itself: once (the frame responder, associated
// frames, delayed answers) or periodically on a device-side scheduler (delayed answers and hot keys).
#include "device/VXKorvane.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/sinks/MainFrameDeviceEvents.h"
#include "framework/StatusViewSink.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/HexDigits.h"
#include "platform/TimerHost.h"
#include "transmit/HotKeyFrameText.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftWireFrame.h"

#include <cstring>

namespace {

constexpr uint32_t kDataBufferSize = 100;

// An entry with associated frames is sent by the main window, as its hot key does; without a main window it is not
// sent.
void SendWithAssociatedFrames(TftFrameNode *entry)
{
    if (IMainFrameDeviceEvents *mf = GetMainFrameDeviceEvents())
        mf->SendHotKeyFrames(entry);
}

// A new buffer with the bytes of a data text ("01 02 A0"): pairs of the text's non-blank characters read as
// hexadecimal, a short last pair filled with '0'. It holds at least 100 bytes and at least minBytes, all of them
// zero beyond the text, so a data count above 100 never reads past it.
uint8_t *DataTextToBytes(const QString &dataText, int32_t minBytes)
{
    const uint32_t size = minBytes > int32_t(kDataBufferSize) ? uint32_t(minBytes) : kDataBufferSize;
    auto *buffer = new uint8_t[size]();
    ReadDataTextBytes(dataText, buffer, int(size));
    return buffer;
}

// The identifier text read digit by digit (the once-only sends).
uint32_t IdentifierOfText(const QString &idText, const QString &protocol)
{
    const QByteArray text = idText.trimmed().toLower().toLatin1();
    uint32_t id = 0;
    for (char c : text) {
        const int d = platform::HexDigitValue(c);
        if (d >= 0)
            id = id * 16 + uint32_t(d);
    }
    // The data-frame builder writes the three J1850 header bytes lowest byte first: reverse them here.
    return tft::IsThreeByteHeaderProtocol(protocol) ? tft::ReverseHeaderBytes(id & 0xFFFFFFu) : id;
}

// The identifier text read as one base-16 number (the periodic start): at most 49 characters, up to the first
// character that is no digit.
uint32_t IdentifierAsNumber(const QString &idText, const QString &protocol)
{
    QByteArray text = idText.trimmed().toLatin1().left(49);
    int i = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        i = 2;
    uint32_t id = 0;
    for (; i < text.size(); ++i) {
        const int d = platform::HexDigitValue(text[i]);
        if (d < 0)
            break;
        id = id * 16 + uint32_t(d);
    }
    // The data-frame builder writes the three J1850 header bytes lowest byte first: reverse them here.
    return tft::IsThreeByteHeaderProtocol(protocol) ? tft::ReverseHeaderBytes(id & 0xFFFFFFu) : id;
}

void ShowTransmitting()
{
    CViewMgr *views = CViewMgr::GetInstance();
    if (views->m_bStatusViewOpen && views->m_pStatusView)
        views->m_pStatusView->SetTransmitStatus(QStringLiteral("Transmitting Frames"));
}

} // namespace

uint8_t *CVXKorvane::BuildHotKeyFrameData()
{
    const TftFrameNode *entry = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftCurrent;
    return entry ? DataTextToBytes(entry->strData, entry->nDataCount) : DataTextToBytes(QString(), 0);
}

uint8_t *CVXKorvane::BuildAssociatedFrameData()
{
    const TftFrameNode *entry = COzmGlobalsMgr::GetInstance()->m_TransmitState.pAssocEntry;
    return entry ? DataTextToBytes(entry->strData, entry->nDataCount) : DataTextToBytes(QString(), 0);
}

namespace {
// Sends one entry once on its channel, or on every enabled channel for channel 0, while monitoring runs.
void SendEntryOnce(CVXKorvane *device, const TftFrameNode &entry, uint8_t *data, uint32_t length)
{
    if (!g_bMonitoringRunning)
        return;
    const uint32_t id = IdentifierOfText(entry.strFrameId, entry.strProtocol);
    const uint32_t flags = uint32_t(entry.nFlags);
    if (entry.nChannel == 0) {
        const uint32_t mask = TheApp().m_dwChannelMask;
        for (uint32_t ch = 1; ch <= kor::kMaxChannels; ++ch)
            if (mask & (1u << (ch - 1)))
                device->TransmitMessage(ch, id, data, length, flags);
    } else {
        device->TransmitMessage(uint32_t(entry.nChannel), id, data, length, flags);
    }
    ShowTransmitting();
}
} // namespace

void CVXKorvane::TransmitCurrentEntry()
{
    const TftFrameNode *entry = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftCurrent;
    if (!entry)
        return;
    uint8_t *data = BuildHotKeyFrameData();
    SendEntryOnce(this, *entry, data, entry->nDataCount > 0 ? uint32_t(entry->nDataCount) : 0);
    delete[] data;
}

void CVXKorvane::TransmitAssociatedEntry(uint32_t length)
{
    const TftFrameNode *entry = COzmGlobalsMgr::GetInstance()->m_TransmitState.pAssocEntry;
    if (!entry)
        return;
    // The buffer holds at least the given length, zero beyond the entry's data.
    const QString text = entry->strData;
    uint8_t *data = DataTextToBytes(text, int32_t(length > 0x7FFFFFFFu ? 0x7FFFFFFFu : length));
    SendEntryOnce(this, *entry, data, length);
    delete[] data;
}

void CVXKorvane::StartPeriodicByHotKey()
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    TftFrameNode *entry = g->m_TransmitState.pTftCurrent;
    if (!entry)
        return;
    QString limitText;
    const uint32_t limit = ReadMaxSchedulers(AppIni(), &limitText);

    const uint32_t id = IdentifierAsNumber(entry->strFrameId, entry->strProtocol);
    uint8_t *data = BuildHotKeyFrameData();
    const uint32_t length = entry->nDataCount > 0 ? uint32_t(entry->nDataCount) : 0;
    uint32_t flags = uint32_t(entry->nFlags);
    const int32_t interval = entry->nIntervalMs;
    const int32_t channel = entry->nChannel;

    const int expected = tft::CardKindOfProtocol(entry->strProtocol);
    const bool channelValid = channel >= 1 && channel <= int32_t(kor::kMaxChannels);
    const int cardKind = channelValid ? (g->m_ChannelHwConfig.abCardType[channel - 1] >> 4) : -2;
    if (g_bSchedulerCriticalTft && interval < 40)
        flags |= 0x2;

    entry->bSchedulerActive = 1;
    bool started = false;
    if (expected >= 0 && cardKind == expected) {
        if (g->m_nSchedulersInUse < limit) {
            const bool linEmulation = cardKind == 0xB && TheApp().m_aLinEmulation[channel - 1].EmulationConfigured != 0;
            uint32_t sid = 0;
            // On a LIN emulation channel the periodic scheduler refuses with its own line.
            const uint32_t made =
                NewPeriodicScheduler(uint32_t(channel), -1, uint32_t(interval < 0 ? 0 : interval), flags, &sid);
            if (!linEmulation && made == VX_OK) {
                entry->nSchedulerId = int32_t(sid);
                const uint32_t added = AddSchedulerMessage(sid, id, data, length, flags, uint32_t(channel));
                const uint32_t begun = added == VX_OK ? BeginScheduler(sid) : added;
                if (begun == VX_OK) {
                    ++g->m_nSchedulersInUse;
                    started = true;
                    COzmSFPMgr::GetInstance()->AppendStatusMessage(QStringLiteral("Start : Periodic Transmission"));
                } else {
                    // Not running: the scheduler is freed again, so nothing is left to stop or count.
                    DestroyScheduler(sid);
                    entry->nSchedulerId = -1;
                }
            }
        } else if (limit == 0) {
            COzmSFPMgr::GetInstance()->AppendStatusMessage(
                QStringLiteral("Unable to start periodic transmission using hotkey, Currently there are no periodic "
                               "frames are getting transmitted"));
        } else {
            COzmSFPMgr::GetInstance()->AppendStatusMessage(
                QStringLiteral("Unable to start periodic transmission using hotkey, Currently ") + limitText +
                QStringLiteral(" no of periodic frames are getting transmitted"));
        }
    }
    if (!started) {
        // A refused start leaves nothing to stop: the entry is not marked transmitting.
        entry->bSchedulerActive = 0;
    }
    delete[] data;
}

void CVXKorvane::OnDelayedTxTimer(unsigned timerId)
{
    platform::TimerHost::Main().KillTimer(timerId); // it fires once
    const int slot = m_DelayedTxTimers.SlotOfTimer(timerId);
    if (slot < 0)
        return;
    // The response is no longer pending, whatever the row turns out to be: the slot is free again.
    m_DelayedTxTimers.Release(uint32_t(slot));
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    TransmitState &ts = g->m_TransmitState;
    // The row is looked up in the current list: a row deleted meanwhile is not found and nothing is sent.
    TftFrameNode *entry = m_DelayedTxTimers.FindEntry(uint32_t(slot), ts.pTftHead);
    if (!entry)
        return;
    ts.pTftCurrent = entry;
    if (entry->strType == QLatin1String("One Shot")) {
        if (entry->nAssociate)
            SendWithAssociatedFrames(entry);
        else
            TransmitCurrentEntry();
    } else if (entry->strType == QLatin1String("Periodic") && entry->nSchedulerId == -1) {
        if (entry->nAssociate)
            SendWithAssociatedFrames(entry);
        else if (entry->nIntervalMs == 0)
            TransmitCurrentEntry();
        else
            StartPeriodicByHotKey();
    }
}

void CVXKorvane::HexTextToBitText(const char *hexText, char *bits)
{
    if (!bits)
        return;
    std::memset(bits, 0, 64);
    bool ended = hexText == nullptr;
    for (int i = 0; i < 16; ++i) {
        const char c = ended ? '\0' : hexText[i];
        if (c == '\0')
            ended = true; // a shorter text counts its missing characters as code 0
        const int v = platform::HexDigitOrLowBits(c);
        for (int b = 0; b < 4; ++b)
            bits[4 * i + b] = (v & (8 >> b)) ? '1' : '0';
    }
}
