#pragma once
// The identifiers seen on the network: one list per logical channel in the data store (m_apNetworkIdHead), each
// identifier once per protocol code, in the order of first appearance.
#include <QString>

#include <cstdint>

class NetworkFrameIdNode {
public:
    uint32_t nFrameId = 0;
    uint32_t nProtocolCode = 0; // 1 CAN 11-bit, 2 CAN 29-bit, 3/4 J1850 one/three-byte header, 7/8 LIN, 9 digital
    NetworkFrameIdNode *pNext = nullptr;
};

// The protocol code of a received frame's flags on a channel whose card type name is given.
uint32_t NetworkProtocolCodeOfFlags(uint32_t frameFlags, const QString &cardTypeName);
// The text of an identifier in the status view's list by protocol code ("%03X ", "%08X ", "%06X ", "%02X ").
QString NetworkFrameIdText(uint32_t frameId, uint32_t protocolCode);
// Frees every node of the twelve lists and sets the heads (and the cursor) to null.
void FreeNetworkFrameIdLists();
