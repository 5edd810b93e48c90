#include "monitor/ScrollingMonitorRefresh.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "app/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/FrameNameNode.h"
#include "monitor/FrameRowText.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringStopHook.h"
#include "app/MonitoringFlags.h"
#include "platform/ProgramGlobals.h"
#include "platform/TimerHost.h"

#include <QCoreApplication>

#include <algorithm>

CFrameStoreNode *g_pMonitorStoreNode = nullptr;
uint32_t g_nMonitorLineNumber = 0;
uint32_t g_dwPrevTimeStamp = 0;
IScrollingMonitorRows *g_pScrollingMonitorRows = nullptr;

namespace {

void ResetScrollingMonitorGlobals()
{
    g_pMonitorStoreNode = nullptr;
    g_nMonitorLineNumber = 0;
    g_dwPrevTimeStamp = 0;
    g_pScrollingMonitorRows = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetScrollingMonitorGlobals);

constexpr uint8_t kCardHbcc = 0x31;
constexpr uint8_t kCardDcx = 0x34;
// The in-frame response text holds at most ten bytes.
constexpr uint32_t kMaxIfrBytes = 10;

bool ValidChannel(uint32_t channel)
{
    return channel >= 1 && channel <= 12;
}

uint8_t CardCodeOf(uint32_t channel)
{
    return ValidChannel(channel) ? COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[channel - 1] : 0;
}

// True when the record's channel gets its name: a logical channel 1 to 12 whose device channel carries messages.
bool NamedChannel(uint32_t channel)
{
    if (!ValidChannel(channel) || g_pVXDevice == nullptr)
        return false;
    const uint8_t deviceChannel = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[channel - 1];
    return g_pVXDevice->IsMessageChannel(deviceChannel);
}

QString HeaderText(const scroll_monitor::Record &r, int code)
{
    return frame_row::HeaderFieldsText(r.nIdentifier, r.abData[0], code);
}

// Reads the next record of store A through the device; its whole data area (data, count and trailing bytes).
bool ReadOne(scroll_monitor::Record *r)
{
    return g_pVXDevice->ReadMessage(&r->nChannel, &r->nTimeStamp, &r->nIdentifier, r->abData, sizeof r->abData,
                                    &r->nFlags, &r->nLength) == VX_OK;
}

} // namespace

namespace scroll_monitor {

QString DataText(const Record &r, int code)
{
    QString text;
    const uint32_t length = r.nLength <= 72 ? r.nLength : 72;
    const bool remote = (r.nFlags & 0x40) != 0;
    const bool lin = ((r.nFlags & 0x700) >> 8) == 2;
    uint32_t shown = 0;
    if (!remote || lin) {
        text.reserve(int(length) * 3 + 48);
        for (uint32_t i = 0; i < length; ++i)
            text += QString::asprintf("%02X ", r.abData[i]);
        shown = length;
    }

    QString label;
    const uint8_t card = CardCodeOf(r.nChannel);
    if (code == kProtoJ1850_3H_Pwm && card == kCardHbcc) {
        switch ((r.nIdentifier >> 16) & 0xF) {
        case 1:
        case 4: label = QStringLiteral("IFR Type - 1"); break;
        case 0:
        case 2: label = QStringLiteral("IFR Type - 2"); break;
        case 3: label = QStringLiteral("IFR Type - 3"); break;
        default: break;
        }
    } else if ((code == kProtoJ1850_3H_Vpwm || code == kProtoJ1850_1H_Vpwm) && card == kCardDcx) {
        label = QStringLiteral("IFR Data ");
    } else {
        return text;
    }
    if (shown >= 72)
        return text;
    const uint32_t count = r.abData[shown];
    if (count == 1)
        return text;
    // Every second byte after the count byte: positions shown + 2, shown + 4, ... shown + 2 (count - 1), only
    // those among the count bytes the record holds, within the 72 bytes and at most ten of them.
    QString ifr;
    uint32_t taken = 0;
    for (uint32_t k = 1; k + 1 <= count && taken < kMaxIfrBytes; ++k) {
        const uint32_t pos = shown + 2 * k;
        if (pos >= 72 || pos > shown + count)
            break;
        ifr += QString::asprintf("%02X ", r.abData[pos]);
        ++taken;
    }
    return text + QStringLiteral(" : ") + label + QStringLiteral("  (  ") + ifr + QStringLiteral("  )  ");
}

QString DirectionText(uint32_t flags)
{
    if ((flags & 0x10) != 0)
        return QStringLiteral("Rx TF-KT");
    const bool tf = (flags & 0x08) != 0;
    const bool hv = (flags & 0x04) != 0;
    const bool rm = (flags & 0x40) != 0;
    if ((flags & 0x02) != 0) {
        if (tf)
            return hv ? QStringLiteral("Tx TF HVTx") : QStringLiteral("Tx TF");
        if (hv)
            return QStringLiteral("Tx HVTx");
        return rm ? QStringLiteral("Tx Rm") : QStringLiteral("Tx");
    }
    if (hv)
        return tf ? QStringLiteral("Rx TF HVRx") : QStringLiteral("Rx HVRx");
    if (tf)
        return QStringLiteral("Rx TF");
    return rm ? QStringLiteral("Rm Rx") : QStringLiteral("Rx");
}

Row BuildRow(const Record &r, bool listEmpty, uint32_t lineNumber)
{
    Row row;
    row.nKindCode = r.nFlags & 0x5E;
    row.cells[kColLine] = QString::number(lineNumber + 1u);
    row.cells[kColKind] = QString::number(row.nKindCode);

    const bool named = NamedChannel(r.nChannel);
    if (named)
        row.cells[kColChannel] = g_astrChannelNames[r.nChannel - 1];

    // Time: absolute from the time base, relative from the previous record (from the base on an empty list).
    const CTavorlinApp &app = TheApp();
    uint32_t t = r.nTimeStamp;
    bool timeShown = false;
    uint32_t v = 0;
    if (app.m_bAbsoluteTime != 0) {
        v = frame_row::SignedDistance(t, g_dwMonitorStartTime);
        t = v;
        timeShown = true;
    }
    if (app.m_bRelativeTime != 0) {
        const uint32_t p = listEmpty ? g_dwMonitorStartTime : g_dwPrevTimeStamp;
        v = frame_row::SignedDistance(t, p);
        g_dwPrevTimeStamp = t;
        timeShown = true;
    }
    if (timeShown)
        row.cells[kColTime] = frame_row::TickTimeText(v);

    // Protocol and identifier; a 29-bit CAN record of an unnamed channel gets neither protocol nor code.
    frame_row::ProtocolAndId p = frame_row::ProtocolOf(r.nFlags, r.nIdentifier, r.nChannel);
    const bool extended = ((r.nFlags & 0x700) >> 8) == 0 && (r.nFlags & 0x1) != 0;
    if (extended && !named) {
        p.strProtocol.clear();
        p.nCode = 0;
    }
    row.cells[kColProtocol] = p.strProtocol;
    row.cells[kColFrameId] = p.strId;
    row.cells[kColHeader] = HeaderText(r, p.nCode);

    if (!p.strId.isEmpty()) {
        const uint32_t remote = (r.nFlags & 0x40) != 0 ? 1 : 0;
        const QString name = frame_row::LookupCachedFrameName(r.nChannel, r.nIdentifier, p.nCode, remote);
        row.cells[kColAcronym] = name.isEmpty() ? p.strId : name;
    }
    row.cells[kColData] = DataText(r, p.nCode);
    row.cells[kColDirection] = DirectionText(r.nFlags);
    return row;
}

} // namespace scroll_monitor

namespace {

// Reads the records of store A up to and including the count-th unread one and passes them over; the last one read
// is the time reference of the next relative time. A store whose writer has wrapped is passed over round its end.
// The records actually passed over.
uint32_t PassOver(CFrameRingBuffer &a, uint32_t count)
{
    scroll_monitor::Record rec;
    uint32_t passed = 0;
    while (passed < count) {
        const uint32_t r = a.GetReadIndex();
        const uint32_t w = a.GetWriteIndex();
        const uint32_t capacity = a.GetCapacity();
        // The unread records before the end of the store (or before the writer): the last of those to pass over
        // is read, the ones before it only stepped over.
        const uint32_t run = r < w ? w - r : r < capacity ? capacity - r : 1;
        const uint32_t take = std::min(run, count - passed);
        if (take > 1)
            a.SetReadIndex(r + take - 1);
        if (!ReadOne(&rec))
            break;
        passed += take;
        g_dwPrevTimeStamp = rec.nTimeStamp;
    }
    return passed;
}

// The row that stands for the records a tick passed over.
scroll_monitor::Row SkipRow(uint32_t count)
{
    scroll_monitor::Row row;
    row.cells[scroll_monitor::kColData] =
        count == 1 ? QCoreApplication::translate("CScrollingMonitorRefresh", "1 frame not shown")
                   : QCoreApplication::translate("CScrollingMonitorRefresh", "%1 frames not shown").arg(count);
    return row;
}

void AppendPaged(IScrollingMonitorRows *list, const scroll_monitor::Row &row)
{
    const int n = list->RowCount();
    if (n > 0 && n >= list->RowsPerPage())
        list->RemoveFirstRow();
    list->AppendRow(row);
}

} // namespace

void CScrollingMonitorRefresh::Tick()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The node is taken from the store list each time: a node the device link replaced is never used again.
    CFrameStoreNode *head = store->m_FrameStoreList.GetHead();
    if (g_pMonitorStoreNode != head)
        g_pMonitorStoreNode = head;
    if (g_pVXDevice == nullptr || g_pMonitorStoreNode == nullptr)
        return;
    if (g_pVXDevice->GetMessageCount(1, 0) == 0)
        return;

    CFrameRingBuffer &a = g_pMonitorStoreNode->m_BufferA;
    scroll_monitor::Record rec;
    const uint32_t capacity = a.GetCapacity();
    IScrollingMonitorRows *list = g_pScrollingMonitorRows;
    if (g_bMultiFrameMonitorOpen == 0 || g_bMonitorPaused != 0 || list == nullptr) {
        // Nothing is shown: one record is consumed, and a reader far behind jumps close to the newest record.
        const uint32_t w = a.GetWriteIndex();
        if (w > 50) {
            const uint32_t r = a.GetReadIndex();
            bool skip = false;
            if (r < w - 10) {
                a.SetReadIndex(w - 2);
                skip = true;
            } else if (r > w && capacity > 0) {
                a.SetReadIndex(capacity - 1);
                skip = true;
            }
            // The skipped record is the time reference of the next relative time.
            if (skip && ReadOne(&rec))
                g_dwPrevTimeStamp = rec.nTimeStamp;
        }
        if (!ReadOne(&rec))
            return;
        g_nMonitorLineNumber = g_nBufferWraps * capacity + a.GetReadIndex() - 1;
        if (g_nBufferWraps != 0)
            g_nMonitorLineNumber += g_nLineNumberOffset;
        return;
    }

    // Every record stored since the last tick is shown, as many as the page holds: the newest ones. Those a page
    // cannot hold would scroll out of view in this same tick; they are passed over, and one row says how many
    // frames are not shown, so that a gap in the line numbers is never taken for frames lost.
    const uint32_t page = uint32_t(std::max(1, list->RowsPerPage()));
    const uint32_t kept = page > 1 ? page - 1 : 1;
    const uint32_t unread = a.GetCount();
    uint32_t toShow = unread;
    bool shown = false;
    if (unread > page) {
        const uint32_t passed = PassOver(a, unread - kept);
        if (passed > 0) {
            AppendPaged(list, SkipRow(passed));
            shown = true;
        }
        toShow = kept;
    }
    for (uint32_t i = 0; i < toShow && ReadOne(&rec); ++i) {
        g_nMonitorLineNumber = g_nBufferWraps * capacity + a.GetReadIndex() - 1;
        if (g_nBufferWraps != 0)
            g_nMonitorLineNumber += g_nLineNumberOffset;
        AppendPaged(list, scroll_monitor::BuildRow(rec, list->RowCount() == 0, g_nMonitorLineNumber));
        ++g_nMonitorLineNumber;
        shown = true;
    }
    if (!shown)
        return;
    list->ScrollToNewest();

    // Fill Once: every stored record has been shown, so monitoring ends now.
    FrameBufferSettings &s = store->m_FrameBufferSettings;
    if (g_bFillOnce != 0 && s.bBufferEndReached != 0 && a.GetReadIndex() == a.GetWriteIndex()) {
        if (g_bOffline == 0)
            RunMonitoringStop();
        s.bBufferEndReached = 0;
        g_bManualTriggerTaken = 0;
        if (g_bFrameTriggerOn != 0)
            g_bFillOnce = 0;
        g_bDeferredStopPending = 0;
    }
}

void CScrollingMonitorRefresh::Start()
{
    g_nMonitorLineNumber = 0;
    g_pMonitorStoreNode = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    platform::TimerHost::Main().SetTimer(kTimerId, kPeriodMs, [](unsigned) { Tick(); });
}

void CScrollingMonitorRefresh::Stop()
{
    platform::TimerHost::Main().KillTimer(kTimerId);
}
