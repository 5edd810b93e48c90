#pragma once
// The frame store of one connection: buffer A takes the frames of the receive road and is what the monitor views
// read; buffer B serves the other users of a second store (find frame, foreign log files, the multiple-frame
// monitor). The node is owned by whoever deletes it; CFrameStoreList only points at it.
#include "framework/FrameRingBuffer.h"

#include <cstdint>

class CFrameStoreNode {
public:
    // Builds buffer A, then buffer B, each with the capacity of the data store's frame buffer settings.
    CFrameStoreNode(uint32_t busType = 0, uint32_t subType = 0, uint32_t deviceChannel = 0);
    ~CFrameStoreNode() = default; // B is destroyed before A (reverse order of the members)
    CFrameStoreNode(const CFrameStoreNode &) = delete;
    CFrameStoreNode &operator=(const CFrameStoreNode &) = delete;

    uint32_t m_nBusType = 0;            // byte 72 of the first channel descriptor when the node was made
    uint32_t m_nSubType = 0;            // byte 73
    uint32_t m_nDeviceChannel = 0;      // byte 74
    CFrameRingBuffer m_BufferA;         // the receive store
    CFrameRingBuffer m_BufferB;         // the second store
    CFrameStoreNode *m_pNext = nullptr; // stays null: the list holds one node
};
