// CVXKorvane: reading the frame store.
#include "device/VXKorvane.h"

#include "device/FrameStoreNode.h"
#include "device/KorSock.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"

uint32_t CVXKorvane::ReadMessage(uint32_t *channel, uint32_t *timeStamp, uint32_t *identifier, uint8_t *data,
                                 uint32_t dataSize, uint32_t *frameFlags, uint32_t *dataLength)
{
    if (!channel || !timeStamp || !identifier || !data || !frameFlags || !dataLength)
        return VX_NULL_POINTER;
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    if (!node)
        return VX_GENERAL_FAILURE;
    if (node->m_BufferA.GetCount() == 0)
        return VX_STORE_EMPTY;
    if (!node->m_BufferA.ReadNext(timeStamp, identifier, data, dataSize, frameFlags, dataLength, channel))
        return VX_GENERAL_FAILURE;
    return VX_OK;
}

uint32_t CVXKorvane::ReadStoredMessage(uint32_t *channel, uint32_t *timeStamp, uint32_t *identifier, uint8_t *data,
                                       uint32_t dataSize, uint32_t *frameFlags, uint32_t *dataLength)
{
    return ReadMessage(channel, timeStamp, identifier, data, dataSize, frameFlags, dataLength);
}

uint32_t CVXKorvane::GetMessageCount(uint32_t, uint32_t)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    if (!g_bOffline) {
        if (!m_bConfigured || !g->m_LoginState.bConfigured || g->GetDeviceChannelCount() == 0)
            return VX_NO_COUNT;
        bool channelOne = false;
        for (uint32_t i = 0; i < kor::kChannelTableSlots && !channelOne; ++i)
            channelOne = g->m_aChannelTable[i].DeviceChannelNumber() == 1;
        if (!channelOne)
            return VX_NO_COUNT;
    }
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    if (!node)
        return VX_NO_COUNT;
    const uint32_t count = node->m_BufferA.GetCount();
    // Bytes that waited for room in the receive ring are taken now.
    if (m_pSocket && m_pSocket->m_bRingFull)
        m_pSocket->OnReceive(0);
    return count;
}

uint32_t CVXKorvane::GetStoredMessageCount(uint32_t, uint32_t)
{
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    if (!m_bConfigured || !node)
        return VX_NO_COUNT;
    return node->m_BufferA.GetCount();
}
