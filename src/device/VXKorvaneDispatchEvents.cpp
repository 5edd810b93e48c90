// CVXKorvane: the receive dispatcher's event branch: the program block's text, trigger and serial output, the end
// of a device scheduler, the USDT service's errors and the bus events of the channel cards. Every event field is
// read only when the event holds it; an event shorter than its 8-byte body is dropped.
#include "device/VXKorvane.h"

#include "device/CardEventText.h"

#include "app/DeviceAndChannelState.h"
#include "device/sinks/MainFrameDeviceEvents.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagResponseWait.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "app/MonitoringFlags.h"

namespace {

struct EventText {
    uint8_t code;
    const char *text;
};

constexpr EventText kCanEvents[] = {
    {0x41, "CAN Bus OFF"},         {0x42, "CAN Bus WARN"},           {0x43, "CAN Bus OK"},
    {0x44, "Error Frame"},         {0x45, "CAN Bus ARB lost Error"}, {0x47, "CRC Event"},
    {0x48, "Reception is over"},   {0x49, "CAN Bus Form Error"},     {0x4A, "CAN Bus ACK Error"},
    {0x4B, "CAN Bus Bit-1 Error"}, {0x4C, "CAN Bus Bit-0 Error"},
};
constexpr EventText kSjaEvents[] = {
    {0x50, "CAN Other Error"},
    {0x51, "CAN Bit Error"},
    {0x52, "CAN I/O Trigger Set"},
    {0x53, "CAN I/O Trigger Reset"},
    {0x54, "CAN Faulttolerant change of state"},
};
constexpr EventText kPwmEvents[] = {
    {0x02, "J1850 PWM Speed change"},
    {0x41, "J1850 PWM Receiver Overflow"},
    {0x42, "J1850 PWM Receiver Error"},
    {0x43, "J1850 PWM Unacknowlegeable Error"},
    {0x44, "J1850 PWM Transmit error limit reached"},
    {0x45, "J1850 PWM Arbitration lost error limit reached"},
    {0x46, "J1850 PWM Network fault detected"},
    {0x47, "J1850 PWM Wake-up detected"},
};
constexpr EventText kVpwmEvents[] = {
    {0x02, "J1850 VPWM Speed change"},
    {0x41, "J1850 VPWM Receiver overflow"},
    {0x42, "J1850 VPWM CRC error detected"},
    {0x43, "J1850 VPWM Incomplete byte detected"},
    {0x44, "J1850 VPWM Bit timing error detected"},
    {0x45, "J1850 VPWM Break received"},
    {0x46, "J1850 VPWM Net fault detected"},
    {0x47, "J1850 VPWM Transmit underrun"},
    {0x48, "J1850 VPWM Arbitration lost"},
    {0x71, "J1850 VPWM chip experienced an error"},
    {0x72, "J1850 VPWM chip has reset itself, due to a slow clock"},
};
constexpr EventText kLinEvents[] = {
    {0x41, "LIN Processor reset"},
    {0x42, "LIN Invalid ID received"},
    {0x43, "LIN Received synch field is not 0x55"},
    {0x44, "LIN wakeup signal was received"},
    {0x45, "LIN sleep command was received or bus activity has timed out"},
    {0x46, "LIN master failed to respond to the wakeup sequence"},
    {0x47, "LIN New bus rate"},
};

template <size_t N>
const char *Lookup(const EventText (&table)[N], uint8_t code)
{
    for (const EventText &e : table)
        if (e.code == code)
            return e.text;
    return nullptr;
}

bool IsCanCard(uint32_t c)
{
    return c == 0x21 || c == 0x23 || c == 0x22 || c == 0x2D || c == 0x2F || c == 0x25 || c == 0x28 || c == 0x26 ||
           c == 0x27;
}

bool IsSjaFamily(uint32_t c)
{
    return c == 0x22 || c == 0x2D || c == 0x2F || c == 0x25 || c == 0x28 || c == 0x26 || c == 0x27;
}

void Info(const QString &text)
{
    COzmSFPMgr::GetInstance()->AppendStatusMessage(text);
}

// The error bits of a request's frame record, and the request done.
void MarkRecord(DiagRequestNode *r, DiagFrameRecord *record, uint8_t bit)
{
    if (record)
        record->nUsdtErrorBits |= bit;
    r->bDone = 1;
}

} // namespace

QString CardEventText(uint32_t card, uint8_t code, uint8_t d0, uint8_t d1, uint8_t d2, uint32_t bdlc1, uint32_t bdlc2)
{
    QString text;
    if (IsCanCard(card)) {
        if (code == 0x02) {
            if (card == 0x23 || card == 0x2D || card == 0x26) {
                if (d1 == 0x47 && d2 == 0x18)
                    text = QStringLiteral("SW-CAN low to high speed transition");
                else if (d1 == 0x4F && d2 == 0x1B)
                    text = QStringLiteral("SW-CAN high to low speed transition");
            } else {
                text = QStringLiteral(" Speed change");
            }
        } else if (const char *t = Lookup(kCanEvents, code)) {
            text = QString::fromLatin1(t);
        }
        if (IsSjaFamily(card)) {
            if (code == 0x45)
                text = QString::asprintf("CAN Bus ARB lost in bit %d of identifier", int(d0) + 1);
            else if (const char *t = Lookup(kSjaEvents, code))
                text = QString::fromLatin1(t);
        }
    } else if (card == 0x31) {
        if (const char *t = Lookup(kPwmEvents, code))
            text = QString::fromLatin1(t);
    } else if (card == 0x32 || card == 0x34 || card == bdlc1 || card == bdlc2) {
        if (const char *t = Lookup(kVpwmEvents, code))
            text = QString::fromLatin1(t);
    } else if (card == 0xB1 || card == 0xB2 || card == 0xB3) {
        if (const char *t = Lookup(kLinEvents, code))
            text = QString::fromLatin1(t);
    }
    return text;
}

uint32_t CVXKorvane::DispatchEvent(const uint8_t *message, uint32_t length)
{
    const kor::KorFrameHeader h = kor::KorFrameHeader::Decode(message);
    if (h.nLength < kor::kEventHeaderSize || kor::kFrameHeaderSize + h.nLength > length)
        return 0;
    const uint8_t code = message[kor::kFrameHeaderSize];
    const uint8_t *eventData = message + kor::kFrameHeaderSize + kor::kEventHeaderSize;
    const uint32_t eventLength = h.nLength - kor::kEventHeaderSize;

    // Waiting window messages first; the re-entry guard keeps the receive road from running again meanwhile.
    PumpMessages();

    switch (h.nSource) {
    case kor::AddrClient:
        if (code == 0xF3) {
            uint32_t n = 0;
            while (n < eventLength && eventData[n] != 0)
                ++n;
            Info(QString::fromLatin1(reinterpret_cast<const char *>(eventData), int(n)));
        } else if (code == 0xF4) {
            PostProgramBlockTrigger();
        } else if (code == 0xF5) {
            if (IMainFrameDeviceEvents *mf = GetMainFrameDeviceEvents())
                mf->OnSerialTxData(eventData, eventLength);
        }
        break;
    case kor::AddrScheduler: {
        if (code != 4 || eventLength < 4)
            break;
        uint32_t id = 0;
        uint32_t deviceChannel = 0;
        if (!m_SchedulerTable.FindByDeviceNumber(kor::GetU32(eventData), &id))
            break;
        if (!m_SchedulerTable.DeviceChannelOf(id, &deviceChannel))
            break;
        m_SchedulerTable.ClearRunning(id);
        NotifyListeners(deviceChannel, 0, m_SchedulerTable.PeriodicOf(id) ? 2 : 1, id);
        if (g_bPlaybackActive || g_bSchedulerSequenceRunning)
            PostSchedulerSequenceStep();
        break;
    }
    case kor::SD_USDT:
        if (code == 0x40)
            DispatchUsdtError(eventData, eventLength);
        break;
    default: DispatchCardEvent(h.nSourceChannel, code, eventData, eventLength); break;
    }
    return 1;
}

void CVXKorvane::DispatchUsdtError(const uint8_t *eventData, uint32_t eventLength)
{
    if (eventLength < 8)
        return;
    const uint8_t k = eventData[0];
    const uint32_t id = kor::GetU32(eventData + 4);
    if (k != 2 && k != 3)
        return;
    const bool timeOut = k == 3;
    Info(QString::fromLatin1(timeOut ? "USDT Time Out Error" : "USDT Sequence Error") +
         QString::asprintf(" On Frame ID : %X", unsigned(id)));
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    // A late report belongs to the request it is about, not to one sent since.
    DiagRequestNode *r = list ? list->ReportedRequest(id) : nullptr;
    if (!r)
        return;
    const uint8_t bit = timeOut ? 0x01 : 0x02;
    // A time-out names a request that has not timed out yet; a sequence error one that has.
    const bool requestState = timeOut ? !r->bTimedOut : r->bTimedOut != 0;
    bool handled = false;
    // The device's transmitter gave up on the request itself (no flow control, a reserved flow status, its
    // wait limit): no answer to it will come.
    bool requestGivenUp = false;
    if (r->pRequestFrames && requestState && r->bWaitingForEcho && r->nRequestId == id) {
        MarkRecord(r, r->pRequestFrames, bit);
        handled = true;
        requestGivenUp = timeOut;
    }
    if (r->pResponseFrames && !r->bTimedOut) {
        if (!handled) {
            DiagFrameRecord *chosen = nullptr;
            for (DiagFrameRecord *f = r->pResponseFrames; f; f = f->pNext)
                if (f->bFirstNegativeResponse && f->nIdentifier == id)
                    chosen = f;
            MarkRecord(r, chosen ? chosen : r->pResponseFrames, bit);
            handled = true;
        }
    } else if (!handled) {
        const bool third =
            timeOut ? (r->pRequestFrames && !r->bTimedOut) : (!r->pResponseFrames && r->pRequestFrames && r->bTimedOut);
        if (third) {
            MarkRecord(r, r->pRequestFrames, bit);
            requestGivenUp = timeOut;
        }
    }
    // The receiver gave up waiting for the next consecutive frame of the answer on this identifier.
    if (timeOut)
        answerseq::EndOnTransportTimeOut(*r, id);
    if (requestGivenUp)
        respwait::EndOnDeviceTimeOut(*r);
}

void CVXKorvane::DispatchCardEvent(uint8_t deviceChannel, uint8_t code, const uint8_t *eventData, uint32_t eventLength)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    uint32_t logicalIndex = 0;
    // An event of a device channel that no logical channel maps is dropped.
    if (!LogicalIndexOfDeviceChannel(deviceChannel, &logicalIndex))
        return;
    if (g->m_bErrorReporting) {
        const uint32_t card = g->m_ChannelHwConfig.abCardType[logicalIndex];
        const uint8_t d0 = eventLength > 0 ? eventData[0] : 0;
        const uint8_t d1 = eventLength > 1 ? eventData[1] : 0;
        const uint8_t d2 = eventLength > 2 ? eventData[2] : 0;
        QString text =
            CardEventText(card, code, d0, d1, d2, g->m_BdlcCardCodes.nCardCode1, g->m_BdlcCardCodes.nCardCode2);
        if (!text.isEmpty()) {
            text += QStringLiteral(" on %1 channel").arg(g_astrChannelNames[logicalIndex]);
            if (g_bOffline == 0)
                Info(text);
        }
    }
    if (g->m_bTriggeredCapture) {
        switch (g->m_TriggerSettings.nTriggerSequence) {
        case 0: CheckEventTriggersStrict(deviceChannel, code); break;
        case 1: CheckEventTriggersAnyOrder(deviceChannel, code); break;
        case 2: CheckEventTriggersAnyTrigger(deviceChannel, code); break;
        default: break;
        }
    }
}
