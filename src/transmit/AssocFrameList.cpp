#include "transmit/AssocFrameList.h"

#include "app/OwnedLists.h"
#include "framework/OzmGlobalsMgr.h"

const char *const kAssocProtocolSlots[kAssocSlotCount] = {
    "CAN - STD",         "CAN - EXT",        "J1939",  "J1850 - 3H (VPWM)",
    "J1850 - 1H (VPWM)", "J1850 - 3H (PWM)", "LIN_1x", "LIN_2x"};

namespace AssocFrameList {

namespace {

TransmitState &State()
{
    return COzmGlobalsMgr::GetInstance()->m_TransmitState;
}

// The first slot of the channel's list; the walk starts with the channel's cursor on its header.
AssocFrameNode *FirstSlot(int channel)
{
    AssocFrameHeader *h = Header(channel);
    if (h == nullptr)
        return nullptr;
    State().apAssocFrameCursor[channel - 1] = h;
    return h->m_pFirst;
}

// The application object frees the lists with its own (FreeAll leaves them alone once the data store is gone).
const bool s_ownedReg = RegisterOwnedListRelease(&FreeAll);

} // namespace

AssocFrameHeader *Header(int channel)
{
    if (channel < 1 || channel > kChannelCount || COzmGlobalsMgr::GetInstance() == nullptr)
        return nullptr;
    return State().apAssocFrameHead[channel - 1];
}

void BuildAll()
{
    FreeAll();
    TransmitState &ts = State();
    for (int c = 0; c < kChannelCount; ++c) {
        auto *h = new AssocFrameHeader;
        h->m_nChannel = uint32_t(c + 1);
        ts.apAssocFrameHead[c] = ts.apAssocFrameCursor[c] = h;
        AssocFrameNode *tail = nullptr;
        for (const char *name : kAssocProtocolSlots) {
            auto *slot = new AssocFrameNode;
            slot->m_strProtocol = QString::fromLatin1(name);
            (tail != nullptr ? tail->m_pNext : h->m_pFirst) = slot;
            tail = slot;
        }
    }
}

AssocFrameNode *Find(int channel, const QString &protocol)
{
    for (AssocFrameNode *n = FirstSlot(channel); n != nullptr; n = n->m_pNext)
        if (n->m_nChannel == channel && n->m_strProtocol == protocol)
            return n;
    return nullptr;
}

void Relabel()
{
    for (int c = 1; c <= kChannelCount; ++c) {
        int k = 0;
        for (AssocFrameNode *n = FirstSlot(c); n != nullptr && k < kAssocSlotCount; n = n->m_pNext, ++k)
            n->m_strProtocol = QString::fromLatin1(kAssocProtocolSlots[k]);
    }
}

void Store(int channel, const QString &protocol, const QString &data, int dataCount, const QString &frameId,
           const QString &frameName, int delayMs)
{
    for (AssocFrameNode *n = FirstSlot(channel); n != nullptr; n = n->m_pNext) {
        if (n->m_strProtocol != protocol)
            continue;
        n->m_nChannel = channel;
        n->m_strData = data;
        n->m_nDataCount = dataCount;
        n->m_strFrameId = frameId;
        n->m_strFrameName = frameName;
        n->m_nDelayMs = delayMs;
        return;
    }
}

void ClearAll()
{
    for (int c = 1; c <= kChannelCount; ++c)
        for (AssocFrameNode *n = FirstSlot(c); n != nullptr; n = n->m_pNext)
            n->m_nChannel = 0;
}

void FreeAll()
{
    if (COzmGlobalsMgr::GetInstance() == nullptr)
        return;
    TransmitState &ts = State();
    for (int c = 0; c < kChannelCount; ++c) {
        AssocFrameHeader *h = ts.apAssocFrameHead[c];
        if (h == nullptr)
            continue;
        for (AssocFrameNode *n = h->m_pFirst; n != nullptr;) {
            AssocFrameNode *next = n->m_pNext;
            delete n;
            n = next;
        }
        delete h;
        ts.apAssocFrameHead[c] = ts.apAssocFrameCursor[c] = nullptr;
    }
}

} // namespace AssocFrameList
