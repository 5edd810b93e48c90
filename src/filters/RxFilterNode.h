#pragma once
// One entry of the software receive filter list that the receive filter table builds at OK and the device link
// and the playback filter check apply. The list ends in an empty spare node whose next pointer is null; the row
// being compiled is written straight into the spare, and a complete row turns it into a node by appending a
// fresh spare behind it.
#include "automation/TriggerRecord.h"

#include <QString>

#include <cstdint>

struct RxFilterNode {
    QString m_strType;    // "Pass" or "Block"
    QString m_strName;    // held for reference
    QString m_strState;   // rows whose state is "Inactive" never become nodes
    QString m_strFrameId; // identifier text as the table shows it
    QString m_strData;    // data text as the table shows it
    QString m_strSel;
    QString m_strProtocol;    // "0" selects the 11-bit identifier test, any other text the 29-bit one
    QString m_strFrameData;   // identifier pattern (hex)
    QString m_strMsgMsk;      // identifier care mask (hex)
    QString m_strDataStr;     // 8 byte groups of two hex digits at characters 3i, 3i+1
    QString m_strDataMsk;     // care masks in the same layout
    int m_nKind = 0;          // 0 frame pattern, 1 engineering value
    EngValCondition m_EngVal; // the condition of a kind-1 entry (ChannelId 0 to 11)
    int m_nChannel = 0;       // logical channel - 1 (0..11)
    RxFilterNode *m_pNext = nullptr;
};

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
// Keeps the filled spare as a node and puts a fresh empty spare behind it.
void AppendRxFilterSpare();
