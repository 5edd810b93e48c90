// CVXKorvane: the receive dispatcher's data branch. One received frame goes down one fixed road: identifier and
// channel, flags and protocol name, associated transmissions, the 64-byte limit, the J1850 high-speed watch, the
// software filter, the capture gates, the triggers, the store, the responder, wake-up and digital-pin lines, the
// in-place rows, the signal graph frames, the diagnostic request list and the network identifier list.
// The road reads the message in place and allocates and formats nothing per frame: texts are built in fixed
// buffers, protocol names are shared constants, and only an Information line (or a new network identifier)
// makes a string.
#include "device/VXKorvane.h"

#include "app/MultiplexorPlace.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"
#include "automation/ProgramBlocksState.h"
#include "device/FrameStoreNode.h"
#include "device/NetworkFrameIdList.h"
#include "device/sinks/InPlaceRxRows.h"
#include "device/sinks/SignalGraphFrames.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "platform/HexDigits.h"
#include "platform/TimerHost.h"
#include "transmit/TftFrameNode.h"

#include <cstring>

namespace {

enum ProtoName {
    PnNone,
    PnCanStd,
    PnCanExt,
    PnJ1939,
    PnJ1850_1H,
    PnJ1850_3HVpwm,
    PnJ1850_3HPwm,
    PnLin1x,
    PnLin2x,
    PnDigital
};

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
        const int d = platform::HexDigitValue(c);
        if (d < 0 && c == u' ')
            continue;
        if (d < 0)
            break;
        v = v * 16 + uint32_t(d);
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
    case 0: return (flags & FRAME_FLAG_EXTENDED) ? dev->GetExtendedCanProtocolCode(logicalChannel) : 1;
    case FRAME_CLASS_J1850:
        if (!(flags & FRAME_FLAG_J1850_HDR3))
            return 3;
        return (flags & FRAME_FLAG_J1850_PWM) ? 5 : 4;
    case FRAME_CLASS_LIN: return TheApp().m_astrCardTypeName[logicalChannel - 1] == QLatin1String("VX-LIN-08") ? 7 : 8;
    default: return 0;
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

// One received data frame as the stages of the dispatcher see it.
struct CVXKorvane::ReceivedDataFrame {
    uint32_t identifier = 0;
    uint8_t idBits = 0;
    uint32_t dataLength = 0;
    uint8_t extraLength = 0;
    uint8_t mode = 0;
    uint8_t statusByte = 0;
    uint32_t timeStamp = 0;
    uint8_t *data = nullptr; // in the message (a const view; the stages read it only)
    uint8_t deviceChannel = 0;
    uint32_t logicalIndex = 0;
    uint32_t logicalChannel = 0;
    uint32_t card = 0;
    uint32_t kind = 0; // the card type's upper nibble
    uint32_t flags = 0;
    ProtoName proto = PnNone;
    uint8_t d0 = 0; // the first data byte, 0 for an empty frame
};

namespace {

// The texts of the data, made only for the stages that read them (the filtered storage and the responder), and
// only over the frame's own bytes: the rest of each text is the same for every frame.
struct DataTexts {
    char padded[64 * 3 + 1];
    char unpadded[64 * 3 + 1];
    char compact[64 * 2 + 1];
    bool made = false;

    void Make(const uint8_t *data, uint32_t dataLength)
    {
        if (made)
            return;
        made = true;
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
    }
};

} // namespace

uint32_t CVXKorvane::DispatchDataFrame(const uint8_t *message, uint32_t length)
{
    ReceivedDataFrame f;
    if (!DecodeDataFrame(message, length, &f))
        return 0;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();

    // 3: flags and protocol name by card kind.
    ClassifyDataFrame(f);

    // 4: the frame store.
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    if (!node)
        return 0;

    // 5: associated transmissions.
    SendAssociatedFrames(f);

    // 6: the length limit.
    if (f.dataLength > 64)
        return 1;

    // 7: the J1850 high-speed watch.
    f.d0 = f.dataLength > 0 ? f.data[0] : 0;
    WatchJ1850HighSpeed(f);

    // 8: more flags; the texts of the data are made when a stage needs them.
    if (f.mode & 0x80)
        f.flags |= FRAME_FLAG_TRANSMITTED;
    if ((f.card == 0x23 || f.card == 0x2D || f.card == 0x26 || f.card == 0x73) && f.statusByte != 0)
        f.flags |= FRAME_FLAG_HV_WAKEUP;
    if (f.card == 0x31)
        f.flags |= FRAME_FLAG_J1850_PWM;
    DataTexts texts;

    // 9, 10: the software receive filter.
    if (g_bFilterOn) {
        f.proto = Refine(f.proto, f.logicalIndex, f.card, g);
        if (g_bStoreFilteredOnly != 0)
            texts.Make(f.data, f.dataLength);
        if (!RunFilterStage(f.logicalIndex, f.deviceChannel, f.idBits, f.identifier, uint8_t(f.dataLength), f.data,
                            ProtocolName(f.proto), texts.padded, texts.unpadded))
            return 1;
    }

    // 11: the capture gates.
    if ((g->m_FrameBufferSettings.bBufferEndReached && g_bFillOnce) || g_bTriggerStopDone)
        return 1;

    // 12: triggers.
    CheckDataFrameTriggers(f);

    // 13: the store.
    StoreDataFrame(f, node);

    // 14: the frame responder.
    if (g_bFrameResponderActive && !(f.flags & FRAME_FLAG_TRANSMITTED)) {
        f.proto = Refine(f.proto, f.logicalIndex, f.card, g);
        char idBitText[65];
        for (int i = 0; i < 32; ++i)
            idBitText[i] = '0';
        for (int i = 0; i < 32; ++i)
            idBitText[32 + i] = ((f.identifier >> (31 - i)) & 1u) ? '1' : '0';
        idBitText[64] = 0;
        texts.Make(f.data, f.dataLength);
        RunResponderStage(f.logicalIndex, ProtocolName(f.proto), f.identifier, idBitText, texts.compact);
    }

    // 15, 16: high-voltage wake-up and digital input lines.
    ReportDataFrameLines(f);

    // 17 to 21: the protocol code, the in-place monitor, the signal graph frames, the diagnostic request list and
    // the identifiers seen on the network.
    HandDataFrameOn(f);
    return 1;
}

bool CVXKorvane::DecodeDataFrame(const uint8_t *message, uint32_t length, ReceivedDataFrame *f)
{
    // The message must hold its data header, identifier, data and extra bytes; anything else is dropped.
    if (length < kor::kFrameHeaderSize + kor::kDataHeaderSize)
        return false;
    const kor::KorFrameHeader h = kor::KorFrameHeader::Decode(message);
    const uint32_t body = h.nLength;
    if (body < kor::kDataHeaderSize || kor::kFrameHeaderSize + body > length)
        return false;
    const uint8_t *dh = message + kor::kFrameHeaderSize;
    const uint32_t idLength = dh[0];
    f->idBits = dh[1];
    f->dataLength = kor::GetU16(dh + 2);
    f->extraLength = dh[4];
    f->mode = dh[5];
    f->statusByte = dh[7];
    f->timeStamp = kor::GetU32(dh + 8);
    if (idLength < 1 || idLength > 4 || kor::kDataHeaderSize + idLength + f->dataLength + f->extraLength > body)
        return false;

    // 1: identifier.
    for (uint32_t i = 0; i < idLength; ++i)
        f->identifier = (f->identifier << 8) | dh[kor::kDataHeaderSize + i];
    // Data and the extra bytes after it stay in the message.
    f->data = const_cast<uint8_t *>(dh + kor::kDataHeaderSize + idLength);

    // 2: channel and card. A frame from a device channel that no logical channel maps is dropped.
    f->deviceChannel = h.nSourceChannel;
    if (!LogicalIndexOfDeviceChannel(f->deviceChannel, &f->logicalIndex))
        return false;
    f->logicalChannel = f->logicalIndex + 1;
    f->card = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[f->logicalIndex];
    f->kind = f->card >> 4;
    return true;
}

void CVXKorvane::ClassifyDataFrame(ReceivedDataFrame &f)
{
    switch (f.kind) {
    case 0x2:
        if (f.idBits == 29)
            f.flags |= FRAME_FLAG_EXTENDED;
        if (f.extraLength != 0)
            f.flags |= FRAME_FLAG_TRANSMITTED;
        f.proto = f.idBits == 29 ? PnCanExt : PnCanStd;
        break;
    case 0x3:
        f.flags |= FRAME_CLASS_J1850;
        if (f.idBits == 24)
            f.flags |= FRAME_FLAG_J1850_HDR3;
        f.proto = (f.flags & FRAME_FLAG_J1850_HDR3) ? PnJ1850_3HVpwm : PnJ1850_1H;
        break;
    case 0xB: {
        f.flags |= FRAME_CLASS_LIN;
        if (f.mode & 0x10)
            f.flags |= FRAME_FLAG_LIN;
        const QString &name = TheApp().m_astrCardTypeName[f.logicalIndex];
        f.proto = (name == QLatin1String("VX-LIN-02") || name == QLatin1String("LIN")) ? PnLin2x : PnLin1x;
        break;
    }
    case 0x7:
        f.flags |= FRAME_CLASS_DIGITAL;
        f.proto = PnDigital;
        break;
    default: break;
    }
}

void CVXKorvane::SendAssociatedFrames(const ReceivedDataFrame &f)
{
    const uint32_t card = f.card;
    if (!((f.mode & 0x10) && (f.mode & 0x40) && f.dataLength <= 64 &&
          (card == 0x22 || card == 0x2D || card == 0x2F || card == 0x25 || card == 0x28 || card == 0x26 ||
           card == 0x27)))
        return;
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    for (tx.pAssocEntry = tx.pStartCopyHead; tx.pAssocEntry; tx.pAssocEntry = tx.pAssocEntry->pNext) {
        TftFrameNode *e = tx.pAssocEntry;
        if (g_bMonitoringRunning && HexValueOf(e->strFrameId) == f.identifier &&
            uint32_t(e->nChannel) == f.logicalChannel)
            TransmitAssociatedEntry(f.dataLength);
        if (!tx.pAssocEntry) // the transmission may have rebuilt the list
            break;
    }
}

void CVXKorvane::WatchJ1850HighSpeed(const ReceivedDataFrame &f)
{
    // For a DLC card and then again for a BDLC card.
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    for (int pass = 0; pass < 2; ++pass) {
        const bool applies = pass == 0 ? f.card == 0x32 : IsBdlc(f.card, g);
        if (!applies || !g->m_bJ1850WatchEnabled)
            continue;
        const uint32_t b16 = (f.identifier >> 16) & 0xFF;
        const uint32_t b8 = (f.identifier >> 8) & 0xFF;
        if (b16 == 0x6C && f.d0 == 0xA0)
            g->m_bJ1850HeaderSeen = 1;
        if (b16 == 0x6C && g->m_bJ1850HeaderSeen && f.d0 == 0xA1) {
            EnterJ1850HighSpeed(f.deviceChannel);
            g->m_bJ1850HeaderSeen = 0;
            g->m_bJ1850WatchArmed = 1;
            g->m_nJ1850WatchChannel = f.deviceChannel;
            platform::TimerHost::Main().SetTimer(TIMER_DEVICE_IOCTL, 5000);
        }
        if (g->m_bJ1850WatchArmed && b8 == 0xFE && f.d0 == 0x3F) {
            platform::TimerHost::Main().KillTimer(TIMER_DEVICE_IOCTL);
            platform::TimerHost::Main().SetTimer(TIMER_DEVICE_IOCTL, 5000);
        }
    }
}

void CVXKorvane::CheckDataFrameTriggers(ReceivedDataFrame &f)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    if (!g->m_bTriggeredCapture)
        return;
    f.proto = Refine(f.proto, f.logicalIndex, f.card, g);
    const uint8_t length = uint8_t(f.dataLength);
    switch (g->m_TriggerSettings.nTriggerSequence) {
    case 0:
        CheckFrameTriggersStrict(f.deviceChannel, f.idBits, f.identifier, f.data, length, &f.flags,
                                 ProtocolName(f.proto));
        break;
    case 1:
        CheckFrameTriggersAnyOrder(f.deviceChannel, f.idBits, f.identifier, f.data, length, &f.flags,
                                   ProtocolName(f.proto));
        break;
    case 2:
        CheckFrameTriggersAnyTrigger(f.deviceChannel, f.idBits, f.identifier, f.data, length, &f.flags,
                                     ProtocolName(f.proto));
        break;
    default: break;
    }
}

void CVXKorvane::StoreDataFrame(ReceivedDataFrame &f, CFrameStoreNode *node)
{
    if (g_bOffline != 0)
        return;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    if (g->m_nEventTriggerState) {
        f.flags |= TRIGGER_FRAME_MARK;
        g->m_nEventTriggerState = 0;
    }
    if (g_bProgramBlockDownloading != 0)
        return;
    g_dwTimeReference = m_dwTimeReferenceWord;
    g_dwBufferTimeReference = m_dwTimeReferenceWord;
    // The time bases of the buffer lists and of the scrolling monitor.
    g_dwFirstFrameTime = m_dwTimeReferenceWord;
    g_dwMonitorStartTime = m_dwTimeReferenceWord;
    const uint32_t written = node->m_BufferA.Write(f.timeStamp, f.identifier, f.data, f.dataLength, f.extraLength,
                                                   f.flags, f.logicalChannel);
    const uint32_t value = (f.kind == 0x2 && f.idBits == 29) ? 1 : 0;
    if (written == 2) {
        NotifyListeners(f.deviceChannel, value, 3, 0);
        NotifyListeners(f.deviceChannel, value, 4, 0);
    } else if (written == 3) {
        NotifyListeners(f.deviceChannel, value, 4, 0);
    }
}

void CVXKorvane::ReportDataFrameLines(const ReceivedDataFrame &f)
{
    // 15: high-voltage wake-up lines.
    if (f.flags & FRAME_FLAG_HV_WAKEUP)
        Info((f.flags & FRAME_FLAG_TRANSMITTED) ? "Transmitting high-voltage wakeup frame"
                                                : "Received high-voltage wakeup frame");

    // 16: digital input pins.
    if (f.card == 0x73 && g_bOffline) {
        CTavorlinApp &app = TheApp();
        const uint16_t s = f.d0;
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
}

void CVXKorvane::HandDataFrameOn(const ReceivedDataFrame &f)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const uint32_t flags = f.flags;

    // 17: the protocol code.
    const uint32_t code = FrameProtocolCode(flags, f.logicalChannel, this);

    // 18: the in-place monitor.
    if (g_bInPlaceRxRowsActive) {
        for (InPlaceRxRow &row : g_aInPlaceRxRows) {
            if (row.nIdentifier != f.identifier || uint32_t(row.nProtocol) != code || row.nChannel != f.logicalChannel)
                continue;
            row.nDelta = f.timeStamp - row.nLastTimeStamp;
            row.nLastTimeStamp = f.timeStamp;
            std::memcpy(row.abData, f.data, f.dataLength);
            row.nFlags = (flags & FRAME_FLAG_TRANSMITTED) ? flags : (flags & 0x0D);
            row.nLength = f.dataLength;
            row.bUpdated = 1;
            break;
        }
    }

    // 19: the signal graph frames.
    g->m_nLastRxTimeStamp = f.timeStamp;
    uint8_t copy[72] = {};
    std::memcpy(copy, f.data, f.dataLength);
    UpdateSignalGraphFrames(f.logicalChannel, copy, f.identifier, f.dataLength, flags);

    // 20: the diagnostic request list.
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t active = diag->m_nActiveDiagChannel;
    if (active >= 1 && active <= kor::kMaxChannels &&
        f.deviceChannel == g->m_ChannelHwConfig.abChannelMap[active - 1] && diag->m_pRequestList) {
        bool goesOn = true;
        if (diag->m_nProtocolMode == 0 && (flags & FRAME_CLASS_MASK) == 0)
            goesOn = IsDiagnosticId(f.identifier);
        if (goesOn)
            diag->m_pRequestList->OnDiagFrame(uint8_t(f.logicalChannel), f.timeStamp, f.identifier,
                                              uint8_t(f.dataLength), f.data, flags);
    }

    // 21: the identifiers seen on the network.
    AddNetworkFrameId(f.logicalChannel, flags, f.identifier);
}

void CVXKorvane::UpdateSignalGraphFrames(uint32_t logicalChannel, uint8_t *data, uint32_t identifier, uint32_t length,
                                         uint32_t flags)
{
    if (logicalChannel < 1 || logicalChannel > kor::kMaxChannels || !data)
        return;
    if (length > 72)
        length = 72;
    const uint32_t p = FrameProtocolCode(flags, logicalChannel, this);
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    uint32_t count = TheApp().m_nSignalRows;
    if (count > kSignalRowFrames)
        count = kSignalRowFrames;
    for (uint32_t n = 0; n < count; ++n) {
        SignalRowFrame &f = g_aSignalRowFrames[n];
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
            // The page is read where the channel's database keeps the frame's multiplexor, else in the first byte.
            // A value no page has shows the stand-in page's multiplexor and plain signals.
            const MuxPlace place = ChannelMuxPlace(int(logicalChannel) - 1, f.nIdentifier, p);
            uint32_t value = (p == 4 || p == 5) ? (data[0] & 0x3F) : data[0];
            if (!place.IsFirstByte() && !MuxPlaceValue(place, data, length, &value))
                continue;
            if (!PageShows(int(logicalChannel) - 1, f.nIdentifier, p, f.nFirstByteValue, value, f.nParamId))
                continue;
        }
        f.bUpdated = 1;
        f.nProtocol = p;
        f.nFlags = flags;
        f.nLength = length;
        std::memcpy(f.abData, data, length);
        for (int k = 0; k < 4; ++k) {
            g->m_SignalGraphSettings.m_abGraphRowPending[k][n] = 1;
            if (TheApp().m_abSignalGraphOpen[k] && TheApp().m_apSignalGraphView[k])
                TheApp().m_apSignalGraphView[k]->OnFrameReceived(n);
        }
    }
}
