#pragma once
// One row of the transmit frame table, as a node of the singly linked transmit frame list. The list always ends
// in one empty spare node whose next pointer is null; readers stop before it.
#include <QString>

#include <cstdint>

// A serial number that no other row of this run carries (never 0); copies of a row keep it.
uint32_t NextTftFrameSerial();

class TftFrameNode {
public:
    uint32_t nSerial = NextTftFrameSerial();
    int32_t nLineNo = 0;
    QString strFrameId; // identifier text (hex)
    QString strHeaderDetails;
    QString strProtocol; // protocol name ("CAN - STD" ...)
    QString strAcronym;
    QString strData;      // data bytes as hex pairs
    int32_t nChannel = 0; // logical channel, 0 = every enabled channel
    QString strHotKey;
    QString strType; // "One Shot" or "Periodic"
    int32_t nIntervalMs = 0;
    int32_t nFlags = 0; // 0x1 extended, 0x4 wake-up, 0x40 remote, 0x8000 remote request, 0x300 LIN role
    int32_t nDataCount = 0;
    int32_t nEditedManually = 0;
    int32_t nAssociate = 0;
    int32_t bSchedulerActive = 0; // runs on the device scheduler nSchedulerId
    int32_t nSchedulerId = -1;
    TftFrameNode *pNext = nullptr;
};

// Deletes every node from first on.
void FreeTftFrameList(TftFrameNode *first);
