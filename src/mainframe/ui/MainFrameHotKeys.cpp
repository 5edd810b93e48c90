// Hot-key and associated-frame transmission of transmit table rows, the row list rebuild from the transmit
// table view and the limit of rows per hot key.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/VXDevice.h"
#include "device/sinks/StatusViewSink.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "mainframe/ui/MainFrame.h"
#include "platform/HexDigits.h"
#include "platform/TimerHost.h"
#include "transmit/AssocFrameList.h"
#include "transmit/HotKeyFrameText.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TftRows.h"
#include "transmit/TransmitViewHooks.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kMaxDataBytes = 72;

// What the protocol name of a row decides.
struct ProtocolRule {
    int family = -1; // card family that must be fitted on the channel (-1: unknown protocol)
    bool reverseHeader = false;
    bool extended = false; // extended flag of an associated frame
    bool pwm = false;      // a data count of 8 goes out as 7
    bool lin = false;
};

ProtocolRule RuleOf(const QString &protocol)
{
    ProtocolRule r;
    if (protocol == QLatin1String("CAN - STD")) {
        r.family = 2;
    } else if (protocol == QLatin1String("CAN - EXT") || protocol == QLatin1String("J1939")) {
        r.family = 2;
        r.extended = true;
    } else if (protocol == QLatin1String("J1850 - 1H (VPWM)")) {
        r.family = 3;
    } else if (protocol == QLatin1String("J1850 - 3H (VPWM)")) {
        r.family = 3;
        r.reverseHeader = r.extended = true;
    } else if (protocol == QLatin1String("J1850 - 3H (PWM)")) {
        r.family = 3;
        r.reverseHeader = r.extended = r.pwm = true;
    } else if (protocol == QLatin1String("LIN_1x") || protocol == QLatin1String("LIN_2x")) {
        r.family = 11;
        r.lin = true;
    }
    return r;
}

// The three header bytes in reverse order: the lowest and the third byte change places.
uint32_t ReverseHeader(uint32_t id)
{
    return (id & 0xFF00FF00u) | ((id & 0xFFu) << 16) | ((id >> 16) & 0xFFu);
}

bool CardMatches(int channel, int family)
{
    if (channel < 1 || channel > 12 || family < 0)
        return false;
    return (COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[channel - 1] >> 4) == family;
}

uint32_t RowFlagWord(const TftFrameNode *row, const ProtocolRule &rule)
{
    if (!rule.lin)
        return uint32_t(row->nFlags);
    switch ((row->nFlags >> 8) & 3) {
    case 0: return 0;
    case 1: return 0x10000;
    case 2: return 0x20000;
    default: return uint32_t(row->nFlags);
    }
}

uint32_t DataCountOf(int count, const ProtocolRule &rule)
{
    const uint32_t n = count < 0 ? 0u : uint32_t(count);
    return rule.pwm && n == 8 ? 7 : std::min<uint32_t>(n, kMaxDataBytes);
}

void ShowTransmitStatus(const QString &text)
{
    IStatusViewSink *status = CViewMgr::GetInstance()->m_pStatusView;
    if (CViewMgr::GetInstance()->m_bStatusViewOpen != 0 && status != nullptr)
        status->SetTransmitStatus(text);
}

} // namespace

bool CMainFrame::ParseIdentifierText(const QString &text, uint32_t *value)
{
    return ParseHotKeyIdentifier(text, value);
}

uint8_t *CMainFrame::BuildHotKeyFrameData(const QString &dataText)
{
    return BuildHotKeyData(dataText);
}

uint8_t *CMainFrame::BuildHotKeyFrameData(const TftFrameNode *row)
{
    return BuildHotKeyFrameData(row->strData);
}

void CMainFrame::SendOneShotHotKeyFrames(TftFrameNode *row)
{
    if (row == nullptr)
        return;
    const ProtocolRule rule = RuleOf(row->strProtocol);
    uint32_t id = 0;
    if (!ParseIdentifierText(row->strFrameId, &id))
        return; // an identifier that is not hexadecimal is not sent
    if (rule.reverseHeader)
        id = ReverseHeader(id);
    uint8_t *data = BuildHotKeyFrameData(row);
    const uint32_t count = DataCountOf(row->nDataCount, rule);
    const uint32_t flags = RowFlagWord(row, rule);
    if (g_bMonitoringStarted == 1 && g_pVXDevice != nullptr) {
        if (row->nChannel == 0) {
            for (uint32_t k = 1; k <= 12; ++k)
                if (TheApp().m_nChannelMask & (1u << (k - 1)))
                    g_pVXDevice->TransmitMessage(k, id, data, count, flags);
        } else if (CardMatches(row->nChannel, rule.family)) {
            g_pVXDevice->TransmitMessage(uint32_t(row->nChannel), id, data, count, flags);
        }
        ShowTransmitStatus(QStringLiteral("Transmitting Frames"));
        AppendMessageListLine(QStringLiteral("Transmitting Frames"));
    }
    delete[] data;
}

void CMainFrame::SendPeriodicHotKeyFrames(TftFrameNode *row)
{
    if (row == nullptr)
        return;
    CTavorlinAppFrame &s = TheAppFrame();
    if (row->bSchedulerActive == 0) {
        const ProtocolRule rule = RuleOf(row->strProtocol);
        uint32_t id = 0;
        if (row->strFrameId.size() >= 50 || !ParseIdentifierText(row->strFrameId, &id))
            return;
        if (rule.reverseHeader)
            id = ReverseHeader(id);
        uint32_t flags = RowFlagWord(row, rule);
        if (g_bSchedulerCriticalTft == 1 && row->nIntervalMs < 40)
            flags |= 2;
        QString message;
        bool started = false;
        if (s.m_nRunningHotKeySchedulers < int32_t(m_nMaxSchedulers)) {
            if (CardMatches(row->nChannel, rule.family)) {
                if (rule.family == 11 && TheApp().m_abLinEmulationConfigured[row->nChannel - 1] != 0) {
                    message = QStringLiteral("Emulation is configured on ") + g_astrChannelNames[row->nChannel - 1] +
                              QStringLiteral(".Unable to start periodic transmission");
                } else if (g_pVXDevice != nullptr) {
                    uint8_t *data = BuildHotKeyFrameData(row);
                    uint32_t sched = 0;
                    g_pVXDevice->NewPeriodicScheduler(uint32_t(row->nChannel), -1, uint32_t(row->nIntervalMs), flags,
                                                      &sched);
                    row->nSchedulerId = int32_t(sched);
                    g_pVXDevice->AddSchedulerMessage(sched, id, data, DataCountOf(row->nDataCount, rule), flags,
                                                     uint32_t(row->nChannel));
                    g_pVXDevice->BeginScheduler(sched);
                    delete[] data;
                    ++s.m_nRunningHotKeySchedulers;
                    row->bSchedulerActive = 1;
                    started = true;
                    message = QStringLiteral("Start : Periodic Transmission");
                }
            }
        } else {
            message = m_nMaxSchedulers == 0
                          ? QStringLiteral("Unable to start periodic transmission using hotkey, Currently there are "
                                           "no periodic frames are getting transmitted")
                          : QStringLiteral("Unable to start periodic transmission using hotkey, Currently ") +
                                m_szMaxSchedulers + QStringLiteral(" no of periodic frames are getting transmitted");
        }
        if (!message.isEmpty()) {
            if (started)
                ShowTransmitStatus(QStringLiteral("Transmitting Frames"));
            InfoLine(message);
        }
        return;
    }
    // Stop.
    if (s.m_nRunningHotKeySchedulers > 0)
        --s.m_nRunningHotKeySchedulers;
    row->bSchedulerActive = 0;
    if (g_pVXDevice != nullptr && row->nSchedulerId >= 0) {
        g_pVXDevice->EndScheduler(uint32_t(row->nSchedulerId));
        g_pVXDevice->DestroyScheduler(uint32_t(row->nSchedulerId));
    }
    row->nSchedulerId = -1;
    ShowTransmitStatus(QString());
    InfoLine(QStringLiteral("End : Periodic Transmission"));
}

void CMainFrame::SendHotKeyFrames(TftFrameNode *row)
{
    if (row == nullptr)
        return;
    const ProtocolRule rule = RuleOf(row->strProtocol);
    const int c = row->nChannel;
    if (c < 1 || c > 12 || !CardMatches(c, rule.family))
        return;
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    AssocFrameList *entry = nullptr;
    for (ts.apAssocFrameCursor[c - 1] = ts.apAssocFrameHead[c - 1]; ts.apAssocFrameCursor[c - 1] != nullptr;
         ts.apAssocFrameCursor[c - 1] = ts.apAssocFrameCursor[c - 1]->pNext) {
        AssocFrameList *e = ts.apAssocFrameCursor[c - 1];
        if (e->strProtocol == row->strProtocol && e->nChannel == c) {
            entry = e;
            break;
        }
    }
    uint32_t id = 0;
    if (row->nAssociate == 1 && entry != nullptr && ParseIdentifierText(entry->strFrameId, &id)) {
        if (rule.reverseHeader)
            id = ReverseHeader(id);
        uint8_t *data = BuildHotKeyFrameData(entry->strData);
        if (g_pVXDevice != nullptr)
            g_pVXDevice->TransmitMessage(uint32_t(c), id, data, DataCountOf(entry->nDataCount, rule),
                                         rule.extended ? 1u : 0u);
        delete[] data;
        const uint32_t slot = g_nHotKeySlot % kHotKeySlots;
        g_anHotKeySlotRow[slot] = row->nSerial;
        platform::TimerHost::Main().SetTimer(g_anHotKeyTimerId[slot], std::max(0, entry->nTimeDelay));
        g_nHotKeySlot = (slot + 1) % kHotKeySlots;
        return;
    }
    if (row->strType == QLatin1String("Periodic") && row->nIntervalMs != 0)
        SendPeriodicHotKeyFrames(row);
    else
        SendOneShotHotKeyFrames(row);
}

bool CMainFrame::CanAssignHotKey(const QString &key) const
{
    int count = 0;
    for (const TftFrameNode *row = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
         row != nullptr && row->pNext != nullptr; row = row->pNext)
        if (row->strHotKey == key)
            ++count;
    return count <= 16;
}

void CMainFrame::RebuildTransmitRowList()
{
    // The rows are those of the open transmit frame table; its own list rules build the nodes.
    if (ITransmitTableView *view = OpenTransmitTableView())
        tft::RebuildList(view->ViewRows());
}
