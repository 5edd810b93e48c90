/*
 * Turns one stored frame record into the text cells of a list row. BuildFrameRow drives the work:
 * it picks the time base, has ProtocolOf decode the bus class from flag bits 8 to 10, and passes
 * the resulting protocol code on to the header, frame name and data steps. Card types, J1939
 * marks, GM mode, start times and the name cache are read from program-wide state and not changed
 * here. The one value written back is the caller's previous time stamp, so rows with relative
 * times have to be built in display order.
 */
#include "monitor/FrameRowText.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "framework/FrameRecord.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "app/CaptureTimeBase.h"
#include "framework/FrameNameNode.h"
#include "signals/SignalDatabaseCaches.h"

namespace frame_row {

namespace {

constexpr uint8_t kCardHbcc = 0x31; // J1850 PWM card with in-frame response types
constexpr uint8_t kCardDcx = 0x34;  // J1850 VPWM card with in-frame response data

// Card code of a logical channel. Channels outside 1 to 12 give 0, which equals neither card
// constant below, so such a record gets no in-frame response text.
uint8_t CardCodeOf(uint32_t channel)
{
    if (channel < 1 || channel > 12)
        return 0;
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[channel - 1];
}

QString ChannelNameOf(uint32_t channel)
{
    if (channel < 1 || channel > 12)
        return QString();
    return g_astrChannelNames[channel - 1];
}

// The type comes from the low four bits of the identifier's third byte: 0x616AF1 gives 1, hence
// "IFR Type - 1". Values above 4 give an empty label.
QString IfrTypeLabel(uint32_t identifier)
{
    switch ((identifier >> 16) & 0xF) {
    case 0:
    case 2: return QStringLiteral("IFR Type - 2");
    case 1:
    case 4: return QStringLiteral("IFR Type - 1");
    case 3: return QStringLiteral("IFR Type - 3");
    default: return QString();
    }
}

// The Data cell: every data byte as "%02X ", and the in-frame response bytes of the J1850 cards that deliver them.
QString DataCell(const FrameRowRecord &r, int code, bool ifrLabelFor1H)
{
    QString text;
    // The stored length is capped at the buffer size, so a larger value cannot make the loop read
    // past the data.
    const uint32_t length = r.nLength <= CFrameRecord::kDataSize ? r.nLength : CFrameRecord::kDataSize;
    if (r.pData == nullptr)
        return text;
    text.reserve(int(length) * 3 + 32);
    for (uint32_t i = 0; i < length; ++i)
        text += QString::asprintf("%02X ", r.pData[i]);

    QString label;
    bool ifr = false;
    const uint8_t card = CardCodeOf(r.nChannel);
    if (code == kProtoJ1850_3H_Pwm && card == kCardHbcc) {
        label = IfrTypeLabel(r.nIdentifier);
        ifr = true;
    } else if ((code == kProtoJ1850_3H_Vpwm || (code == kProtoJ1850_1H_Vpwm && ifrLabelFor1H)) && card == kCardDcx) {
        label = QStringLiteral("IFR Data ");
        ifr = true;
    }
    // The trailing count sits directly behind the data bytes. When the data fills the whole buffer
    // there is no count to read.
    if (!ifr || length >= CFrameRecord::kDataSize)
        return text;
    const uint32_t count = r.pData[length];
    // A count of 1 covers just the byte that the loop below skips, so there would be nothing to
    // show between the brackets.
    if (count == 1)
        return text;
    text += QStringLiteral(" : ") + label + QStringLiteral("  (  ");
    // The byte at length is the count and the one after it is counted but not shown. With length 3
    // and count 3 the loop prints positions 5 and 6. The second condition stops a large count at
    // the end of the buffer.
    for (uint32_t pos = length + 2; pos <= length + count && pos < CFrameRecord::kDataSize; ++pos)
        text += QString::asprintf("%02X ", r.pData[pos]);
    text += QStringLiteral("  )  ");
    return text;
}

QString HeaderDetails(const FrameRowRecord &r, int code, bool ioPinsFromId)
{
    // The second argument matters for I/O frames (code 9) only. A record without data reports pin
    // state 0.
    return HeaderFieldsText(r.nIdentifier, ioPinsFromId ? r.nIdentifier : (r.pData != nullptr ? r.pData[0] : 0), code);
}

} // namespace

// Outside GM mode an extended CAN identifier falls through all the tests and yields an empty text,
// as standard CAN, LIN and one-byte J1850 frames do.
QString HeaderFieldsText(uint32_t identifier, uint32_t pinState, int code)
{
    COzmSFPMgr *util = COzmSFPMgr::GetInstance();
    if (COzmGlobalsMgr::GetInstance()->m_bGmMode != 0 && code == kProtoCanExt)
        return util->FormatGmlanIdFields(identifier);
    if (code == kProtoJ1939)
        return util->FormatJ1939IdFields(identifier);
    if (code == kProtoJ1850_3H_Vpwm || code == kProtoJ1850_3H_Pwm)
        return util->FormatJ1850IdFields(identifier);
    if (code == 9)
        return util->FormatDigitalPinChange(pinState);
    return QString();
}

// Example: 372512345 ticks are 3725 s and 12345 ticks, which gives "01:02:05:123:450". The last
// field counts microseconds in steps of 10. A 32-bit tick count stays below 12 hours, so the hours
// never need a third digit and the text is always 16 characters long.
QString TickTimeText(uint32_t t)
{
    // "%02d:%02d:%02d:%03d:%03d" without the formatter: the monitor and the text files make one per record.
    const uint32_t fields[5] = {t / 100000 / 3600, t / 100000 / 60 % 60, t / 100000 % 60, t / 100 % 1000, t % 100 * 10};
    const int widths[5] = {2, 2, 2, 3, 3};
    char text[32];
    int n = 0;
    for (int f = 0; f < 5; ++f) {
        if (f > 0)
            text[n++] = ':';
        char digits[12];
        int d = 0;
        uint32_t v = fields[f];
        // Digits come out lowest first and are copied in reverse below. The do loop makes sure
        // that 0 still yields one digit.
        do {
            digits[d++] = char('0' + v % 10);
            v /= 10;
        } while (v != 0);
        for (int pad = d; pad < widths[f]; ++pad)
            text[n++] = '0';
        while (d > 0)
            text[n++] = digits[--d];
    }
    return QString::fromLatin1(text, n);
}

uint32_t Distance(uint32_t a, uint32_t b)
{
    return a >= b ? a - b : b - a;
}

// The subtraction wraps, so a counter overflow between two frames still gives the short interval:
// a = 5 and b = 4294967290 give 11, where Distance gives 4294967285. The negation is done unsigned
// because the smallest int32_t has no positive counterpart.
uint32_t SignedDistance(uint32_t a, uint32_t b)
{
    const int32_t d = int32_t(a - b);
    return d >= 0 ? uint32_t(d) : uint32_t(0) - uint32_t(d);
}

bool IsJ1939Channel(uint32_t channel)
{
    if (channel < 1 || channel > 12)
        return false;
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Either source is enough: the channel's bit in the mask (channel 3 is bit 0x4) or its own
    // byte being exactly 1.
    return (store->m_nJ1939ChannelMask & (1u << (channel - 1))) != 0 || store->m_abJ1939Channel[channel - 1] == 1;
}

namespace {
// "%0<width>X" without the formatter.
QString HexIdText(uint32_t v, int width)
{
    // Eight characters hold any 32-bit value. The buffer is filled from its end, so n is the index
    // of the first digit.
    static const char kDigits[] = "0123456789ABCDEF";
    char text[8];
    int n = 8;
    do {
        text[--n] = kDigits[v & 0xF];
        v >>= 4;
    } while (v != 0);
    QString out;
    out.reserve(8 > width ? 8 : width);
    // Pads up to width but never shortens: 0x1A with width 3 gives "01A", while a longer value
    // keeps all its digits.
    for (int pad = 8 - n; pad < width; ++pad)
        out += QLatin1Char('0');
    out += QLatin1String(text + n, 8 - n);
    return out;
}
} // namespace

// Repeats the decisions of ProtocolOf, so a change to one has to be made in the other. Example:
// flags 0x180 are bus class 1 with bit 0x80 and give kProtoJ1850_3H_Vpwm; 0x40180 gives
// kProtoJ1850_3H_Pwm.
int ProtocolCodeOf(uint32_t flags, uint32_t channel)
{
    switch ((flags & 0x700) >> 8) {
    case 0:
        if ((flags & 0x1) != 0)
            return IsJ1939Channel(channel) ? kProtoJ1939 : kProtoCanExt;
        return kProtoCanStd;
    case 1:
        if ((flags & 0x80) != 0)
            return (flags & 0x40000) != 0 ? kProtoJ1850_3H_Pwm : kProtoJ1850_3H_Vpwm;
        return kProtoJ1850_1H_Vpwm;
    case 2:
        // The LIN generation follows from the card's type name, not from the flags. A channel
        // outside 1 to 12 counts as LIN 2x.
        return channel >= 1 && channel <= 12 && TheApp().m_astrCardTypeName[channel - 1] == QLatin1String("VX-LIN-08")
                   ? kProtoLin1x
                   : kProtoLin2x;
    case 3: return 9;
    default: return 0;
    }
}

// The bus class also sets the minimum identifier width: 8 digits for extended CAN, 3 for standard
// CAN, 6 for three-byte J1850 and 2 for the rest. Classes 4 to 7 leave both texts empty, which
// BuildFrameRow takes as the sign to leave the protocol cells blank.
ProtocolAndId ProtocolOf(uint32_t flags, uint32_t id, uint32_t channel)
{
    ProtocolAndId p;
    switch ((flags & 0x700) >> 8) {
    case 0:
        if ((flags & 0x1) != 0) {
            const bool j1939 = IsJ1939Channel(channel);
            p.strProtocol = j1939 ? QStringLiteral("J1939") : QStringLiteral("CAN - EXT");
            p.nCode = j1939 ? kProtoJ1939 : kProtoCanExt;
            p.strId = HexIdText(id, 8);
        } else {
            p.strProtocol = QStringLiteral("CAN - STD");
            p.nCode = kProtoCanStd;
            p.strId = HexIdText(id, 3);
        }
        break;
    case 1:
        if ((flags & 0x80) != 0) {
            const bool pwm = (flags & 0x40000) != 0;
            p.strProtocol = pwm ? QStringLiteral("J1850 - 3H (PWM)") : QStringLiteral("J1850 - 3H (VPWM)");
            p.nCode = pwm ? kProtoJ1850_3H_Pwm : kProtoJ1850_3H_Vpwm;
            p.strId = HexIdText(id, 6);
        } else {
            p.strProtocol = QStringLiteral("J1850 - 1H (VPWM)");
            p.nCode = kProtoJ1850_1H_Vpwm;
            p.strId = HexIdText(id, 2);
        }
        break;
    case 2: {
        const bool lin1x =
            channel >= 1 && channel <= 12 && TheApp().m_astrCardTypeName[channel - 1] == QLatin1String("VX-LIN-08");
        p.strProtocol = lin1x ? QStringLiteral("LIN_1x") : QStringLiteral("LIN_2x");
        p.nCode = lin1x ? kProtoLin1x : kProtoLin2x;
        p.strId = HexIdText(id, 2);
        break;
    }
    case 3:
        p.strProtocol = QStringLiteral("I/O");
        p.nCode = 9;
        p.strId = HexIdText(id, 2);
        break;
    default: break;
    }
    return p;
}

// The tests run by priority. Bit 0x10 wins even over the transmit bit 0x02, and the remote bit
// 0x40 shows only when neither 0x08 nor 0x04 is set: flags 0x4A give "Tx TF", not "Tx Rm".
QString DirectionWord(uint32_t flags)
{
    if ((flags & 0x10) != 0)
        return QStringLiteral("Rx TF-KT");
    const bool tf = (flags & 0x08) != 0;
    const bool hv = (flags & 0x04) != 0;
    const bool rm = (flags & 0x40) != 0;
    if ((flags & 0x02) != 0) {
        if (tf && hv)
            return QStringLiteral("Tx TF HVTx");
        if (tf)
            return QStringLiteral("Tx TF");
        if (hv)
            return QStringLiteral("Tx HVTx");
        if (rm)
            return QStringLiteral("Tx Rm");
        return QStringLiteral("Tx");
    }
    if (hv && tf)
        return QStringLiteral("Rx TF HVRx");
    if (hv)
        return QStringLiteral("Rx HVRx");
    if (tf)
        return QStringLiteral("Rx TF");
    if (rm)
        return QStringLiteral("Rx Rm");
    return QStringLiteral("Rx");
}

QString LookupFrameName(const CFrameNameNode *head, uint32_t id, int code, uint32_t remote, bool j1939Search)
{
    QString name;
    // BuildFrameRow passes -1 for I/O frames, which ends the look-up here with an empty name.
    if (head == nullptr || code <= 0)
        return name;
    if (code == kProtoJ1939 && j1939Search) {
        COzmGlobalsMgr::LookupFrameName(head, id, uint32_t(code), remote, name);
        return name;
    }
    const bool lin = code == kProtoLin1x || code == kProtoLin2x;
    // The node whose pNext is null is not compared, so a list of one node names nothing. The first
    // match wins.
    for (const CFrameNameNode *n = head; n != nullptr && n->pNext != nullptr; n = n->pNext) {
        if (n->nIdentifier == id && n->nProtocol == uint32_t(code) && (lin || n->nMatch == remote))
            return n->strName;
    }
    return name;
}

QString LookupCachedFrameName(uint32_t channel, uint32_t id, int code, uint32_t remote)
{
    QString name;
    if (channel < 1 || channel > uint32_t(kCacheSlots) || code <= 0)
        return name;
    const FrameIdNode *head = g_apFrameIdHead[channel - 1];
    const bool lin = code == kProtoLin1x || code == kProtoLin2x;
    for (const FrameIdNode *n = head; n != nullptr && n->pNext != nullptr; n = n->pNext) {
        if (n->nMsgId == id && n->nProtocolId == uint32_t(code) && (lin || n->bRtrBit == remote))
            return n->strAcronym;
    }
    if (code != kProtoJ1939)
        return name;
    // A J1939 frame not named exactly takes the name of its parameter group with the lowest source address.
    const uint32_t pgn = COzmGlobalsMgr::GetJ1939Pgn(id);
    // 256 is above every one-byte source address, so the first record of the group is always
    // taken. The <= below lets a later record win a tie: with sources 0x21, 0x05 and 0x05 the last
    // one gives the name.
    uint32_t bestSource = 256;
    for (const FrameIdNode *n = head; n != nullptr && n->pNext != nullptr; n = n->pNext) {
        // The remote bit has to match in this second pass too; a group record with the other
        // remote bit gives no name.
        if (n->nProtocolId != uint32_t(code) || n->bRtrBit != remote || COzmGlobalsMgr::GetJ1939Pgn(n->nMsgId) != pgn)
            continue;
        const uint32_t source = n->nMsgId & 0xFF;
        if (source <= bestSource) {
            bestSource = source;
            name = n->strAcronym;
        }
    }
    return name;
}

// Without an open device no channel counts as a message channel, so under bMessageChannelsOnly the
// channel cell stays empty.
bool IsMessageChannel(uint32_t channel)
{
    if (channel < 1 || channel > 12 || g_pVXDevice == nullptr)
        return false;
    return g_pVXDevice->IsMessageChannel(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[channel - 1]);
}

uint32_t TimeBaseOf(const FrameRowRules &rules)
{
    return rules.bMonitorTimeBase ? g_dwMonitorStartTime : g_dwFirstFrameTime;
}

FrameRow BuildFrameRow(const FrameRowRecord &r, bool absoluteTime, uint32_t *previousTime, int lineNumber,
                       CFrameNameNode *const *nameHeads, const FrameRowRules &rules)
{
    FrameRow row;
    row.cells[kColLine] = QString::number(lineNumber);
    row.cells[kColRawTime] = QString::number(r.nTimeStamp);
    // 0x5E keeps exactly the bits that DirectionWord reads (0x02, 0x04, 0x08, 0x10 and 0x40), so
    // rows with the same colour key also have the same direction word.
    row.cells[kColColor] = QString::number(r.nFlags & 0x5E);

    uint32_t t = 0;
    const uint32_t base = TimeBaseOf(rules);
    if (absoluteTime) {
        t = Distance(r.nTimeStamp, base);
    } else {
        // Without previousTime every relative time is measured from the base. With it, the stamp
        // is replaced only after the difference has been taken.
        const uint32_t prev = previousTime != nullptr ? *previousTime : base;
        t = SignedDistance(r.nTimeStamp, prev);
        if (previousTime != nullptr)
            *previousTime = r.nTimeStamp;
    }
    row.cells[kColTime] = TickTimeText(t);
    const bool messageChannel = !rules.bMessageChannelsOnly || IsMessageChannel(r.nChannel);
    if (messageChannel)
        row.cells[kColChannel] = ChannelNameOf(r.nChannel);

    const ProtocolAndId p = ProtocolOf(r.nFlags, r.nIdentifier, r.nChannel);
    const bool extendedCan = ((r.nFlags & 0x700) >> 8) == 0 && (r.nFlags & 0x1) != 0;
    if (extendedCan && !messageChannel) {
        // Whether it is J1939 or CAN - EXT is a property of a message channel only.
        row.cells[kColFrameId] = p.strId;
        row.cells[kColAcronym] = p.strId;
    } else if (!p.strProtocol.isEmpty()) {
        row.cells[kColProtocol] = p.strProtocol;
        row.cells[kColFrameId] = p.strId;
        row.cells[kColHeader] = HeaderDetails(r, p.nCode, rules.bIoPinsFromId);
        // nameHeads is indexed by the channel number itself, not channel - 1, so the array needs
        // 13 entries.
        const CFrameNameNode *head =
            nameHeads != nullptr && r.nChannel >= 1 && r.nChannel <= 12 ? nameHeads[r.nChannel] : nullptr;
        // I/O frames have no frame names. The code -1 makes either look-up return empty, and the
        // acronym cell falls back to the identifier text.
        const int code = p.nCode == 9 ? -1 : p.nCode;
        // Reduced to 0 or 1 because the look-ups compare it for equality with the stored remote
        // value.
        const uint32_t remote = (r.nFlags & 0x40) != 0 ? 1 : 0;
        const QString name = rules.bFrameIdCache ? LookupCachedFrameName(r.nChannel, r.nIdentifier, code, remote)
                                                 : LookupFrameName(head, r.nIdentifier, code, remote, true);
        row.cells[kColAcronym] = name.isEmpty() ? p.strId : name;
    }
    const bool remote = (r.nFlags & 0x40) != 0;
    const bool lin = ((r.nFlags & 0x700) >> 8) == 2;
    const bool dataHidden = remote && (rules.nRemoteData == FrameRowRules::kRemoteDataHidden ||
                                       (rules.nRemoteData == FrameRowRules::kRemoteDataLinOnly && !lin));
    // Runs for rows without a protocol too: code 0 matches no J1850 case, so just the plain data
    // bytes appear.
    if (!dataHidden)
        row.cells[kColData] = DataCell(r, p.nCode, rules.bIfrLabelFor1H);
    row.cells[kColDirection] = DirectionWord(r.nFlags);
    return row;
}

} // namespace frame_row
