#include "transmit/TftFrameNode.h"

void FreeTftFrameList(TftFrameNode *first)
{
    while (first != nullptr) {
        TftFrameNode *next = first->pNext;
        delete first;
        first = next;
    }
}
