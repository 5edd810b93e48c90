// CVXKorvane: the receive dispatcher's data branch. One received frame goes down one fixed road: identifier and
// channel, flags and protocol name, associated transmissions, the 64-byte limit, the J1850 high-speed watch, the
// software filter, the capture gates, the triggers, the store, the responder, wake-up and digital-pin lines, the
// in-place rows, the signal graph frames, the diagnostic request list and the network identifier list.
// The road reads the message in place and allocates and formats nothing per frame: texts are built in fixed
// buffers, protocol names are shared constants, and only an Information line (or a new network identifier)
// makes a string.
#include "device/VXKorvane.h"

#include "app/AppGlobals.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"
#include "automation/ProgramBlocksState.h"
#include "device/FrameStoreNode.h"
#include "device/NetworkFrameIdList.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "monitoring/CaptureTimeBase.h"
#include "device/sinks/InPlaceRxRows.h"
#include "monitoring/MonitoringGlobals.h"
#include "platform/TimerHost.h"
#include "device/sinks/SignalGraphFrames.h"
#include "transmit/TftFrameNode.h"

#include <cstring>

namespace {

enum ProtoName { PnNone, PnCanStd, PnCanExt, PnJ1939, PnJ1850_1H, PnJ1850_3HVpwm, PnJ1850_3HPwm, PnLin1x, PnLin2x,
                 PnDigital };

const QString &ProtocolName(ProtoName n)
{
    static const QString names[] = {
        QString(),
        QStringLiteral("CAN - STD"),
        QStringLiteral("CAN - EXT"),
        QStringLiteral("J1939"),
        QStringLiteral("J1850 - 1H (VPWM)"),
        QStringLiteral("J1850 - 3H (VPWM)"),
        QStringLiteral("J1850 - 3H (PWM)"),
        QStringLiteral("LIN_1x"),
        QStringLiteral("LIN_2x"),
        QStringLiteral("VX_IO_DIG-PIC"),
    };
    return names[n];
}

bool IsBdlc(uint32_t card, const COzmGlobalsMgr *g)
{
    return card == g->m_BdlcCardCodes.nCardCode1 || card == g->m_BdlcCardCodes.nCardCode2;
}

// The refinement before the filter, trigger and responder stages; a refined name stays refined.
ProtoName Refine(ProtoName n, uint32_t logicalIndex, uint32_t card, const COzmGlobalsMgr *g)
{
    if (n == PnCanExt && ((g->m_nJ1939ChannelMask >> logicalIndex) & 1u))
        return PnJ1939;
    if (n == PnJ1850_3HVpwm && card == 0x31)
        return PnJ1850_3HPwm;
    return n;
}

// The hexadecimal value of a transmit-table identifier text, without making a string.
uint32_t HexValueOf(const QString &text)
{
    uint32_t v = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        uint32_t d;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        else if (u == ' ')
            continue;
        else
            break;
        v = v * 16 + d;
    }
    return v;
}

constexpr char kHexLower[] = "0123456789abcdef";
constexpr char kHexUpper[] = "0123456789ABCDEF";

void Info(const char *text)
{
    COzmSFPMgr::GetInstance()->AppendStatusMessage(QString::fromLatin1(text));
}

// Protocol code of a frame (in-place rows and signal graph frames).
uint32_t FrameProtocolCode(uint32_t flags, uint32_t logicalChannel, CVXKorvane *dev)
{
    switch (flags & FRAME_CLASS_MASK) {
    case 0:
        return (flags & FRAME_FLAG_EXTENDED) ? dev->GetExtendedCanProtocolCode(logicalChannel) : 1;
    case FRAME_CLASS_J1850:
        if (!(flags & FRAME_FLAG_J1850_HDR3))
            return 3;
        return (flags & FRAME_FLAG_J1850_PWM) ? 5 : 4;
    case FRAME_CLASS_LIN:
        return TheApp().m_astrCardTypeName[logicalChannel - 1] == QLatin1String("VX-LIN-08") ? 7 : 8;
    default:
        return 0;
    }
}

} // namespace

bool CVXKorvane::IsDiagnosticId(uint32_t id)
{
    if ((id >= 0x7E0 && id <= 0x7EF) || (id >= 0x240 && id <= 0x25F) || (id >= 0x640 && id <= 0x65F) ||
        (id >= 0x540 && id <= 0x55F) || (id >= 0x5E8 && id <= 0x5EF))
        return true;
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (id == diag->m_anFunctionalIds[0] || id == diag->m_anFunctionalIds[1])
        return true;
    return id == 0x7DF;
}

uint32_t CVXKorvane::DispatchDataFrame(const uint8_t *message, uint32_t length)
{
    // The message must hold its data header, identifier, data and extra bytes; anything else is dropped.
    if (length < kor::kFrameHeaderSize + kor::kDataHeaderSize)
        return 0;
    const kor::KorFrameHeader h = kor::KorFrameHeader::Decode(message);
    const uint32_t body = h.nLength;
    if (body < kor::kDataHeaderSize || kor::kFrameHeaderSize + body > length)
        return 0;
    const uint8_t *dh = message + kor::kFrameHeaderSize;
    const uint32_t idLength = dh[0];
    const uint8_t idBits = dh[1];
    const uint32_t dataLength = kor::GetU16(dh + 2);
    const uint8_t extraLength = dh[4];
    const uint8_t mode = dh[5];
    const uint8_t statusByte = dh[7];
    const uint32_t timeStamp = kor::GetU32(dh + 8);
    if (idLength < 1 || idLength > 4 || kor::kDataHeaderSize + idLength + dataLength + extraLength > body)
        return 0;

    // 1: identifier.
    uint32_t identifier = 0;
    for (uint32_t i = 0; i < idLength; ++i)
        identifier = (identifier << 8) | dh[kor::kDataHeaderSize + i];
    // Data and the extra bytes after it stay in the message (a const view; the stages read them only).
    uint8_t *data = const_cast<uint8_t *>(dh + kor::kDataHeaderSize + idLength);

    // 2: channel and card. A frame from a device channel that no logical channel maps is dropped.
    const uint8_t deviceChannel = h.nSourceChannel;
    uint32_t logicalIndex = 0;
    if (!LogicalIndexOfDeviceChannel(deviceChannel, &logicalIndex))
        return 0;
    const uint32_t logicalChannel = logicalIndex + 1;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    CTavorlinApp &app = TheApp();
    const uint32_t card = g->m_ChannelHwConfig.abCardType[logicalIndex];
    const uint32_t kind = card >> 4;

    // 3: flags and protocol name by card kind.
    uint32_t flags = 0;
    ProtoName proto = PnNone;
    switch (kind) {
    case 0x2:
        if (idBits == 29)
            flags |= FRAME_FLAG_EXTENDED;
        if (extraLength != 0)
            flags |= FRAME_FLAG_TRANSMITTED;
        proto = idBits == 29 ? PnCanExt : PnCanStd;
        break;
    case 0x3:
        flags |= FRAME_CLASS_J1850;
        if (idBits == 24)
            flags |= FRAME_FLAG_J1850_HDR3;
        proto = (flags & FRAME_FLAG_J1850_HDR3) ? PnJ1850_3HVpwm : PnJ1850_1H;
        break;
    case 0xB: {
        flags |= FRAME_CLASS_LIN;
        if (mode & 0x10)
            flags |= FRAME_FLAG_LIN;
        const QString &name = app.m_astrCardTypeName[logicalIndex];
        proto = (name == QLatin1String("VX-LIN-02") || name == QLatin1String("LIN")) ? PnLin2x : PnLin1x;
        break;
    }
    case 0x7:
        flags |= FRAME_CLASS_DIGITAL;
        proto = PnDigital;
        break;
    default:
        break;
    }

    // 4: the frame store.
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    if (!node)
        return 0;

    // 5: associated transmissions.
    if ((mode & 0x10) && (mode & 0x40) && dataLength <= 64 &&
        (card == 0x22 || card == 0x2D || card == 0x2F || card == 0x25 || card == 0x28 || card == 0x26 ||
         card == 0x27)) {
        TransmitState &tx = g->m_TransmitState;
        for (tx.pAssocEntry = tx.pStartCopyHead; tx.pAssocEntry; tx.pAssocEntry = tx.pAssocEntry->pNext) {
            TftFrameNode *e = tx.pAssocEntry;
            if (g_bMonitoringRunning && HexValueOf(e->strFrameId) == identifier &&
                uint32_t(e->nChannel) == logicalChannel)
                TransmitAssociatedEntry(dataLength);
            if (!tx.pAssocEntry) // the transmission may have rebuilt the list
                break;
        }
    }

    // 6: the length limit.
    if (dataLength > 64)
        return 1;

    // 7: the J1850 high-speed watch, for a DLC card and then again for a BDLC card.
    const uint8_t d0 = dataLength > 0 ? data[0] : 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool applies = pass == 0 ? card == 0x32 : IsBdlc(card, g);
        if (!applies || !g->m_bJ1850WatchEnabled)
            continue;
        const uint32_t b16 = (identifier >> 16) & 0xFF;
        const uint32_t b8 = (identifier >> 8) & 0xFF;
        if (b16 == 0x6C && d0 == 0xA0)
            g->m_bJ1850HeaderSeen = 1;
        if (b16 == 0x6C && g->m_bJ1850HeaderSeen && d0 == 0xA1) {
            EnterJ1850HighSpeed(deviceChannel);
            g->m_bJ1850HeaderSeen = 0;
            g->m_bJ1850WatchArmed = 1;
            g->m_nJ1850WatchChannel = deviceChannel;
            platform::TimerHost::Main().SetTimer(TIMER_DEVICE_IOCTL, 5000);
        }
        if (g->m_bJ1850WatchArmed && b8 == 0xFE && d0 == 0x3F) {
            platform::TimerHost::Main().KillTimer(TIMER_DEVICE_IOCTL);
            platform::TimerHost::Main().SetTimer(TIMER_DEVICE_IOCTL, 5000);
        }
    }

    // 8: more flags and the texts of the data.
    if (mode & 0x80)
        flags |= FRAME_FLAG_TRANSMITTED;
    if ((card == 0x23 || card == 0x2D || card == 0x26 || card == 0x73) && statusByte != 0)
        flags |= FRAME_FLAG_HV_WAKEUP;
    if (card == 0x31)
        flags |= FRAME_FLAG_J1850_PWM;
    // The texts of the data are made only for the stages that read them (the filtered storage and the
    // responder), and only over the frame's own bytes: the rest of each text is the same for every frame.
    char padded[64 * 3 + 1];
    char unpadded[64 * 3 + 1];
    char compact[64 * 2 + 1];
    bool textsMade = false;
    auto makeTexts = [&]() {
        if (textsMade)
            return;
        textsMade = true;
        static const char kZeroPadded[64 * 3 + 1] =
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ";
        std::memcpy(padded, kZeroPadded, sizeof padded);
        std::memset(unpadded, 0, sizeof unpadded);
        std::memset(compact, '0', sizeof compact - 1);
        compact[sizeof compact - 1] = 0;
        const uint32_t n = dataLength < 64 ? dataLength : 64;
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t b = data[i];
            padded[3 * i] = kHexLower[b >> 4];
            padded[3 * i + 1] = kHexLower[b & 0xF];
            unpadded[3 * i] = padded[3 * i];
            unpadded[3 * i + 1] = padded[3 * i + 1];
            if (i + 1 < n)
                unpadded[3 * i + 2] = ' ';
            compact[2 * i] = kHexUpper[b >> 4];
            compact[2 * i + 1] = kHexUpper[b & 0xF];
        }
    };

    // 9, 10: the software receive filter.
    if (g_bFilterOn) {
        proto = Refine(proto, logicalIndex, card, g);
        if (g_bStoreFilteredOnly != 0)
            makeTexts();
        if (!RunFilterStage(logicalIndex, deviceChannel, idBits, identifier, uint8_t(dataLength), data,
                            ProtocolName(proto), padded, unpadded))
            return 1;
    }

    // 11: the capture gates.
    if ((g->m_FrameBufferSettings.bBufferEndReached && g_bFillOnce) || g_bTriggerStopDone)
        return 1;

    // 12: triggers.
    if (g->m_bTriggeredCapture) {
        proto = Refine(proto, logicalIndex, card, g);
        switch (g->m_TriggerSettings.nTriggerSequence) {
        case 0:
            CheckFrameTriggersStrict(deviceChannel, idBits, identifier, data, uint8_t(dataLength), &flags,
                                     ProtocolName(proto));
            break;
        case 1:
            CheckFrameTriggersAnyOrder(deviceChannel, idBits, identifier, data, uint8_t(dataLength), &flags,
                                       ProtocolName(proto));
            break;
        case 2:
            CheckFrameTriggersAnyTrigger(deviceChannel, idBits, identifier, data, uint8_t(dataLength), &flags,
                                         ProtocolName(proto));
            break;
        default:
            break;
        }
    }

    // 13: the store.
    if (g_bOffline == 0) {
        if (g->m_nEventTriggerState) {
            flags |= TRIGGER_FRAME_MARK;
            g->m_nEventTriggerState = 0;
        }
        if (g_bPgmBlockDownloadInProgress == 0) {
            g_dwTimeReference = m_dwTimeReferenceWord;
            g_dwBufferTimeReference = m_dwTimeReferenceWord;
            // The time bases of the buffer lists and of the scrolling monitor.
            g_dwFirstFrameTime = m_dwTimeReferenceWord;
            g_dwMonitorStartTime = m_dwTimeReferenceWord;
            const uint32_t written = node->m_BufferA.Write(timeStamp, identifier, data, dataLength, extraLength,
                                                           flags, logicalChannel);
            const uint32_t value = (kind == 0x2 && idBits == 29) ? 1 : 0;
            if (written == 2) {
                NotifyListeners(deviceChannel, value, 3, 0);
                NotifyListeners(deviceChannel, value, 4, 0);
            } else if (written == 3) {
                NotifyListeners(deviceChannel, value, 4, 0);
            }
        }
    }

    // 14: the frame responder.
    if (g_bResponderEnabled && !(flags & FRAME_FLAG_TRANSMITTED)) {
        proto = Refine(proto, logicalIndex, card, g);
        char idBitText[65];
        for (int i = 0; i < 32; ++i)
            idBitText[i] = '0';
        for (int i = 0; i < 32; ++i)
            idBitText[32 + i] = ((identifier >> (31 - i)) & 1u) ? '1' : '0';
        idBitText[64] = 0;
        makeTexts();
        RunResponderStage(logicalIndex, ProtocolName(proto), identifier, idBitText, compact);
    }

    // 15: high-voltage wake-up lines.
    if (flags & FRAME_FLAG_HV_WAKEUP)
        Info((flags & FRAME_FLAG_TRANSMITTED) ? "Transmitting high-voltage wakeup frame"
                                              : "Received high-voltage wakeup frame");

    // 16: digital input pins.
    if (card == 0x73 && g_bOffline) {
        const uint16_t s = d0;
        if (app.m_wLastDigitalPinsRx == 0xFFFF)
            app.m_wLastDigitalPinsRx = s;
        const uint16_t state = app.m_wLastDigitalPinsRx;
        if (app.m_bDigPin1Reported == 1) {
            if ((s & 1) && !(state & 1))
                Info("DigPin#1 low to high");
            else if (!(s & 1) && (state & 1))
                Info("DigPin#1 high to low");
        }
        if (app.m_bDigPin2Reported == 1) {
            if ((s & 2) && !(state & 2))
                Info("DigPin#2 low to high");
            else if (!(s & 2) && (state & 2))
                Info("DigPin#2 high to low");
        }
        app.m_wLastDigitalPinsRx = s;
    }

    // 17: the protocol code.
    const uint32_t code = FrameProtocolCode(flags, logicalChannel, this);

    // 18: the in-place monitor.
    if (g_bInPlaceRxRowsActive) {
        for (InPlaceRxRow &row : g_aInPlaceRxRows) {
            if (row.nIdentifier != identifier || uint32_t(row.nProtocol) != code || row.nChannel != logicalChannel)
                continue;
            row.nDelta = timeStamp - row.nLastTimeStamp;
            row.nLastTimeStamp = timeStamp;
            std::memcpy(row.abData, data, dataLength);
            row.nFlags = (flags & FRAME_FLAG_TRANSMITTED) ? flags : (flags & 0x0D);
            row.nLength = dataLength;
            row.bUpdated = 1;
            break;
        }
    }

    // 19: the signal graph frames.
    g->m_nLastRxTimeStamp = timeStamp;
    uint8_t copy[72] = {};
    std::memcpy(copy, data, dataLength);
    UpdateSignalGraphFrames(logicalChannel, copy, identifier, dataLength, flags);

    // 20: the diagnostic request list.
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t active = diag->m_nActiveDiagChannel;
    if (active >= 1 && active <= kor::kMaxChannels && deviceChannel == g->m_ChannelHwConfig.abChannelMap[active - 1] &&
        diag->m_pRequestList) {
        bool goesOn = true;
        if (diag->m_nProtocolMode == 0 && (flags & FRAME_CLASS_MASK) == 0)
            goesOn = IsDiagnosticId(identifier);
        if (goesOn)
            diag->m_pRequestList->OnDiagFrame(uint8_t(logicalChannel), timeStamp, identifier, uint8_t(dataLength),
                                              data, flags);
    }

    // 21: the identifiers seen on the network.
    AddNetworkFrameId(logicalChannel, flags, identifier);
    return 1;
}

void CVXKorvane::UpdateSignalGraphFrames(uint32_t logicalChannel, uint8_t *data, uint32_t identifier,
                                         uint32_t length, uint32_t flags)
{
    if (logicalChannel < 1 || logicalChannel > kor::kMaxChannels || !data)
        return;
    if (length > 72)
        length = 72;
    const uint32_t p = FrameProtocolCode(flags, logicalChannel, this);
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    uint32_t count = g_nSignalGraphFrameCount;
    if (count > kSignalGraphFrames)
        count = kSignalGraphFrames;
    for (uint32_t n = 0; n < count; ++n) {
        SignalGraphFrame &f = g_aSignalGraphFrames[n];
        int64_t kept = -1;
        if (diag->m_nProtocolMode == 0 && diag->m_bDpidMonitorActive == 1) {
            if (identifier >= 0x540 && identifier <= 0x55F) {
                kept = int64_t(identifier) - 0x300;
            } else if (identifier >= 0x5E8 && identifier <= 0x5EF) {
                if (data[0] != 0)
                    kept = int64_t(identifier) + 0x1F8;
                else
                    diag->m_bDpidMonitorActive = 0;
            }
        }
        const bool idMatch =
            f.nIdentifier == identifier || (diag->m_bDpidMonitorActive == 1 && int64_t(f.nIdentifier) == kept);
        if (!idMatch || f.nChannel != logicalChannel || f.nProtocol != p)
            continue;
        if (f.bFirstByteTest) {
            const uint32_t first = (p == 4 || p == 5) ? (data[0] & 0x3F) : data[0];
            if (f.nFirstByteValue != first)
                continue;
        }
        f.bUpdated = 1;
        f.nProtocol = p;
        f.nFlags = flags;
        f.nLength = length;
        std::memcpy(f.abData, data, length);
        for (int k = 0; k < 4; ++k) {
            g->m_SignalGraphSettings.aanFrameUpdated[k][n] = 1;
            if (g_abSignalGraphOpen[k] && g_apSignalGraphs[k])
                g_apSignalGraphs[k]->OnFrameReceived(n);
        }
    }
}
