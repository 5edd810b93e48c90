#pragma once
// A node of the per-channel frame-name lists that the scrolling monitors build. The list ends with a spare node
// whose next pointer is null and which carries no frame.
#include <QString>

#include <cstdint>

struct CFrameNameNode {
    uint32_t nIdentifier = 0;
    uint32_t nReserved1 = 0;
    uint32_t nProtocol = 0;
    QString strName;
    uint32_t nReserved2 = 0;
    uint32_t nMatch = 0; // compared with bit 6 of the frame flags of J1939 frames
    CFrameNameNode *pNext = nullptr;

    // The offline buffer view's names for the same fields, and the two fields only its lists fill.
    uint32_t &m_dwMsgId = nIdentifier;
    uint32_t &m_dwProtocolId = nProtocol;
    QString &m_strAcronym = strName;
    uint32_t &m_bRtr = nMatch;
    QString m_strMsgName;
    uint32_t m_nChannel = 0; // channel index 0 to 11
};
