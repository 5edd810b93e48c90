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
    QString strFrameAcronym;
    QString strData;      // data bytes as hex pairs
    int32_t nChannel = 0; // logical channel, 0 = every enabled channel
    QString strHotKey;
    QString strType;       // "One Shot" or "Periodic"
    int32_t nInterval = 0; // ms
    int32_t nFlag = 0;     // bits 8-9 select the LIN frame flags
    int32_t nDataCount = 0;
    int32_t bEditedManually = 0;
    int32_t bAssociate = 0;
    int32_t bPeriodicRunning = 0;
    int32_t nSchedulerId = -1;
    TftFrameNode *pNext = nullptr;
};

// Deletes every node from first on.
void FreeTftFrameList(TftFrameNode *first);
