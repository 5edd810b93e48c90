#pragma once
// One entry of the software receive filter list that the receive filter table builds at OK and the device link
// and the playback filter check apply. The list ends in an empty spare node whose next pointer is null; the row
// being compiled is written straight into the spare, and a complete row turns it into a node by appending a
// fresh spare behind it.
#include "framework/TriggerRecord.h"

#include <QString>

#include <cstdint>

// The pattern texts of a kept node read once, when the list is built, so that the receive road tests a frame
// without reading texts. The texts stay in the node as the table wrote them.
struct RxFilterPattern {
    int protocolCode = 0;     // 1..8 for the eight protocol names (RxFilterProtocolCode), 0 for any other text
    uint32_t idPattern = 0;   // m_strFrameData read as one hexadecimal number (a longer text keeps its low 32 bits)
    uint32_t idCare = 0;      // m_strMsgMsk likewise, limited to the protocol's identifier bits
    uint64_t dataPattern = 0; // byte i in bits 8i..8i+7; a group that cannot be read repeats the byte before it
    uint64_t dataCare = 0;
    uint8_t fullCareBytes = 0; // bit i: the mask of byte i reads "FF": a frame without byte i fails
};

struct RxFilterNode {
    QString m_strType;    // "Pass" or "Block"
    QString m_strName;    // held for reference
    QString m_strState;   // rows whose state is "Inactive" never become nodes
    QString m_strFrameId; // identifier text as the table shows it
    QString m_strData;    // data text as the table shows it
    QString m_strSel;
    QString m_strProtocol;    // the protocol name the node applies to
    QString m_strFrameData;   // identifier pattern (hex)
    QString m_strMsgMsk;      // identifier care mask (hex)
    QString m_strDataStr;     // 8 byte groups of two hex digits at characters 3i, 3i+1
    QString m_strDataMsk;     // care masks in the same layout
    int m_nKind = 0;          // 0 frame pattern, 1 engineering value
    EngValCondition m_EngVal; // the condition of a kind-1 entry (ChannelId 0 to 11)
    int m_nChannel = 0;       // logical channel - 1 (0..11)
    RxFilterNode *m_pNext = nullptr;
    RxFilterPattern m_Pattern;                // set when the node is kept (AppendRxFilterSpare)
    RxFilterNode *m_pNextOnChannel = nullptr; // the next kept node of the same channel, in list order
};

// 1..8 for "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939",
// "LIN_1x", "LIN_2x"; 0 for any other text.
int RxFilterProtocolCode(const QString &protocol);
// Reads the pattern texts of a node into its m_Pattern.
void PrepareRxFilterPattern(RxFilterNode &node);
// The frame-pattern test of a kept node: identifier and data bytes 0..7 (byte i in bits 8i..8i+7), presentBytes
// bit i set when the frame has byte i.
inline bool RxFilterPatternMatches(const RxFilterPattern &p, uint32_t identifier, uint64_t data, uint8_t presentBytes)
{
    return (p.fullCareBytes & ~presentBytes) == 0 && ((identifier ^ p.idPattern) & p.idCare) == 0 &&
           ((data ^ p.dataPattern) & p.dataCare) == 0;
}

// The first kept node of each logical channel index 0..11; the rest follow through m_pNextOnChannel. Kept by the
// list operations below: a reader that wants the first matching node of a channel walks this chain.
extern RxFilterNode *g_apRxFilterChannelHead[12];

// The walking cursor over the list, shared by the builder, the receive road and the playback filter.
extern RxFilterNode *g_pRxFilterCur;
// Bit i set: frames of logical index i that match no entry pass; clear: they are blocked (0xFFF, all
// pass, until the first OK).
extern uint32_t g_uRxFilterChannelMask;
// Head of the software receive filter list (null or the first node; the list ends in a spare node).
extern RxFilterNode *g_pRxFilterHead;
// The spare last node of a built list.
extern RxFilterNode *g_pRxFilterTail;
// Deletes every node of the list and leaves the head null.
void FreeRxFilterList();
// Makes a new list of one empty spare node (the old list must have been freed).
void StartRxFilterList();
// Keeps the filled spare as a node (its patterns read, linked behind the last node of its channel) and puts a
// fresh empty spare behind it.
void AppendRxFilterSpare();
