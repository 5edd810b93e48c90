/*
 * Steps through one of the two frame stores and compares each record with the chosen protocol,
 * channel and bits. BeginAt sets the starting point, then OnFindNext runs SearchStore and either
 * shows the hit or asks whether to go round again through RestartSearch. The place of the search
 * is the store's own read index, not a copy, so whatever else moves that index moves the search.
 * g_bFindInBufferA selects the store and has to be set before BeginAt and stay unchanged during
 * the search.
 */
#include "monitor/FindFrameSearch.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "app/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/CaptureTimeBase.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

FindFrameSettings g_FindFrameSettings;
uint32_t g_bFindInBufferA = 0;

namespace {

void ResetFindFrameGlobals()
{
    g_FindFrameSettings = FindFrameSettings();
    g_bFindInBufferA = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFindFrameGlobals);

constexpr unsigned kSearchAgainId = 91;

// The node is looked up on each use instead of being kept, because the head of the list can be
// replaced, as the log dump does. It is nullptr while the list is empty.
CFrameStoreNode *Node()
{
    return COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
}

// Store A wrapped while recording: its oldest record is not in slot 0.
bool StoreAWrapped()
{
    return g_nBufferWraps != 0 || COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped != 0;
}

// VX_NO_COUNT stands for no count at all, so it is treated like an empty store.
bool HasCount(uint32_t count)
{
    return count != VX_NO_COUNT && count > 0;
}

} // namespace

CFrameRingBuffer *CFindFrameSearch::SearchedStore()
{
    CFrameStoreNode *node = Node();
    if (node == nullptr)
        return nullptr;
    return g_bFindInBufferA != 0 ? &node->m_BufferA : &node->m_BufferB;
}

// Bits 8 to 10 of the flags choose the bus and further bits the variant: 0x180 gives bus 1 with
// 0x80 set and 0x40000 clear, "J1850 - 3H (VPWM)". The names must be spelled as in the protocol
// table, since Matches compares them as text and LayoutOf looks them up. A channel outside 1 to 12
// cannot be checked for J1939 or the card type and falls to "CAN - EXT" or "LIN_2x".
QString CFindFrameSearch::ProtocolNameOf(uint32_t flags, uint32_t channel)
{
    const bool valid = channel >= 1 && channel <= 12;
    switch ((flags & 0x700) >> 8) {
    case 0:
        if ((flags & 0x1) == 0)
            return QStringLiteral("CAN - STD");
        if (valid && (COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask & (1u << (channel - 1))) != 0)
            return QStringLiteral("J1939");
        return QStringLiteral("CAN - EXT");
    case 1:
        if ((flags & 0x80) == 0)
            return QStringLiteral("J1850 - 1H (VPWM)");
        return (flags & 0x40000) != 0 ? QStringLiteral("J1850 - 3H (PWM)") : QStringLiteral("J1850 - 3H (VPWM)");
    case 2:
        return valid && TheApp().m_astrCardTypeName[channel - 1] == QLatin1String("VX-LIN-08")
                   ? QStringLiteral("LIN_1x")
                   : QStringLiteral("LIN_2x");
    default: return QString();
    }
}

QString CFindFrameSearch::ChannelNameOf(uint32_t channel, bool storeB)
{
    if (channel < 1 || channel > 12)
        return QString();
    // Store B's channels go through the hardware map first; without a device, or when the mapped
    // channel carries no messages, the record has no name.
    if (storeB) {
        const uint8_t deviceChannel = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[channel - 1];
        if (g_pVXDevice == nullptr || !g_pVXDevice->IsMessageChannel(deviceChannel))
            return QString();
    }
    return g_astrChannelNames[channel - 1];
}

bool CFindFrameSearch::Matches(const QString &protocol, const QString &channelName, uint32_t identifier,
                               const uint8_t *data, uint32_t length) const
{
    if (protocol.isEmpty() || protocol != m_strProtocol)
        return false;
    if (m_strChannel != QLatin1String("Any") && channelName != m_strChannel)
        return false;
    // With an empty id text, protocol and channel alone decide; the bit pattern is not consulted.
    if (m_strIdText.isEmpty())
        return true;
    const find_frame::ProtocolLayout *layout = find_frame::LayoutOf(m_strProtocol);
    if (!find_frame::MatchIdPattern(m_Pattern, identifier, layout != nullptr ? layout->code : 0))
        return false;
    if (find_frame::AnyDataBitSet(m_Pattern))
        return length > 0 && find_frame::MatchDataBytes(m_Pattern, data, length);
    return true;
}

void CFindFrameSearch::BeginAt(uint32_t startRecord)
{
    m_nStartRecord = startRecord;
    if (CFrameRingBuffer *store = SearchedStore())
        store->SetReadIndex(startRecord);
    m_nPosition = startRecord;
}

// Starts at the store's current read index and, after a hit, leaves it one past the found record,
// so the next call continues from there. Running out of records, a failed read and a missing node
// all end with m_bFound at 0, which OnFindNext answers with its question.
void CFindFrameSearch::SearchStore()
{
    CFrameStoreNode *node = Node();
    m_bFound = 0;
    if (node == nullptr)
        return;
    uint32_t channel = 0, time = 0, id = 0, flags = 0, length = 0;
    uint8_t data[72] = {};

    if (g_bFindInBufferA == 0) {
        CFrameRingBuffer &b = node->m_BufferB;
        for (;;) {
            m_bFound = 0;
            if (b.GetReadIndex() >= b.GetCapacity() || b.GetCount() == 0)
                return;
            // Taken before the read, because ReadNext moves the index on.
            const uint32_t index = b.GetReadIndex();
            if (b.ReadNext(&time, &id, data, sizeof data, &flags, &length, &channel) == 0)
                return;
            ++m_nPosition;
            if (Matches(ProtocolNameOf(flags, channel), ChannelNameOf(channel, true), id, data, length)) {
                m_bFound = 1;
                m_nFoundIndex = index;
                return;
            }
        }
    }

    if (g_pVXDevice == nullptr)
        return;
    CFrameRingBuffer &a = node->m_BufferA;
    g_pVXDevice->SetLinkFlags();
    const bool loggedIn = COzmGlobalsMgr::GetInstance()->m_LoginState.bConfigured != 0;
    // A store that wrapped while recording holds its newest records in the slots before the oldest one: after
    // the last slot the pass goes on once at slot 0, so that every stored record can be found.
    bool turned = false;
    for (;;) {
        if (m_bEndReached != 0)
            return;
        m_bFound = 0;
        if (a.GetReadIndex() >= a.GetCapacity()) {
            // The pass turns at most once, and only if the stop index is a real slot. With 1000
            // slots and a stop index of 300, a pass from slot 300 reads up to 999 and then goes on
            // at 0.
            if (turned || !StoreAWrapped() || g_nStoreStopIndex >= a.GetCapacity())
                return;
            a.SetReadIndex(0);
            turned = true;
        }
        if (!HasCount(g_pVXDevice->GetMessageCount(12, 0)) && !HasCount(g_pVXDevice->GetStoredMessageCount(12, 0)))
            return;
        // The login state decides which device call delivers the record; both fill the same
        // variables and advance store A's read index.
        const uint32_t status =
            loggedIn ? g_pVXDevice->ReadMessage(&channel, &time, &id, data, sizeof data, &flags, &length)
                     : g_pVXDevice->ReadStoredMessage(&channel, &time, &id, data, sizeof data, &flags, &length);
        if (status != VX_OK)
            return;
        ++m_nPosition;
        if (Matches(ProtocolNameOf(flags, channel), ChannelNameOf(channel, false), id, data, length)) {
            m_bFound = 1;
            // The read has already moved the index past the record, hence the 1 taken off.
            m_nFoundIndex = a.GetReadIndex() - 1;
            return;
        }
    }
}

void CFindFrameSearch::RestartSearch()
{
    m_bEndReached = 0;
    m_nPosition = 0;
    CFrameStoreNode *node = Node();
    if (node == nullptr)
        return;
    if (g_bFindInBufferA == 0) {
        node->m_BufferB.SetReadIndex(0);
    } else {
        CFrameRingBuffer &a = node->m_BufferA;
        // In a wrapped store the oldest record lies in the slot that would have been written next,
        // so the search starts there to go from oldest to newest. Otherwise slot 0 holds the
        // oldest.
        a.SetReadIndex(StoreAWrapped() && g_nStoreStopIndex < a.GetCapacity() ? g_nStoreStopIndex : 0);
    }
}

// One turn of the loop is one pass. It ends with a hit or with an answer other than "Yes"; the
// view may be nullptr, and then the hit is recorded in m_nFoundIndex alone.
void CFindFrameSearch::OnFindNext(IFindFrameView *view)
{
    for (;;) {
        CFrameStoreNode *node = Node();
        // The starting point is saved on the first pass only. After "Yes" the flag is 1, so a
        // later "No" returns to where the search step began and not to the start of the store.
        if (m_bRepeatSweep == 0) {
            m_nSweepReadIndexB = node != nullptr ? node->m_BufferB.GetReadIndex() : 0;
            m_nSweepReadIndexA = node != nullptr ? node->m_BufferA.GetReadIndex() : 0;
            m_nSweepPosition = m_nPosition;
        }
        SearchStore();
        platform::Clock::Current().sleepMs(10);

        // Clearing the repeat flag makes the next call save a new starting point.
        if (m_bFound != 0) {
            m_bRepeatSweep = 0;
            m_bFound = 0;
            CFrameRingBuffer *store = SearchedStore();
            if (view != nullptr && store != nullptr) {
                const uint32_t next = store->GetReadIndex();
                view->ShowFoundRecord(m_nFoundIndex);
                // The next step goes on after the found record, whatever the view read to show it.
                store->SetReadIndex(next);
            }
            return;
        }

        const int answer =
            platform::MessageService::ShowId(kSearchAgainId, platform::MsgYesNo | platform::MsgIconQuestion);
        if (answer != platform::AnswerYes) {
            m_bRepeatSweep = 0;
            m_bFound = 0;
            m_bEndReached = 0;
            if (node != nullptr) {
                node->m_BufferB.SetReadIndex(m_nSweepReadIndexB);
                node->m_BufferA.SetReadIndex(m_nSweepReadIndexA);
            }
            m_nPosition = m_nSweepPosition;
            return;
        }
        m_bRepeatSweep = 1;
        RestartSearch();
        m_nPosition = 0;
    }
}
