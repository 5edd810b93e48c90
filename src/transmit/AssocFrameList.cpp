#include "transmit/AssocFrameList.h"

const char *const kAssocProtocolNames[8] = {"CAN - STD",         "CAN - EXT",        "J1939",  "J1850 - 3H (VPWM)",
                                            "J1850 - 1H (VPWM)", "J1850 - 3H (PWM)", "LIN_1x", "LIN_2x"};

AssocFrameList *BuildAssocFrameSkeleton(int channel)
{
    auto *head = new AssocFrameList;
    head->nChannel = channel;
    AssocFrameList *tail = head;
    for (const char *name : kAssocProtocolNames) {
        auto *entry = new AssocFrameList;
        entry->strProtocol = QString::fromLatin1(name);
        entry->nChannel = channel;
        tail->pNext = entry;
        tail = entry;
    }
    return head;
}

void FreeAssocFrameList(AssocFrameList *head)
{
    while (head != nullptr) {
        AssocFrameList *next = head->pNext;
        FreeAssocFrameList(head->pFrames);
        delete head;
        head = next;
    }
}
