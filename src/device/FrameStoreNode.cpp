#include "device/FrameStoreNode.h"

CFrameStoreNode::CFrameStoreNode(uint32_t busType, uint32_t subType, uint32_t deviceChannel)
    : m_nBusType(busType), m_nSubType(subType), m_nDeviceChannel(deviceChannel)
{
}
