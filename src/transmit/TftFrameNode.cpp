#include "transmit/TftFrameNode.h"

uint32_t NextTftFrameSerial()
{
    // Not reset between tests or runs: a serial must never be handed out twice.
    static uint32_t s_nLast = 0;
    if (++s_nLast == 0)
        ++s_nLast;
    return s_nLast;
}

void FreeTftFrameList(TftFrameNode *first)
{
    while (first != nullptr) {
        TftFrameNode *next = first->pNext;
        delete first;
        first = next;
    }
}
