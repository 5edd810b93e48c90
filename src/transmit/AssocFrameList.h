#pragma once
// The associated-frame lists of the transmit frame table: per logical channel a head node (the channel), then one
// entry per protocol name, each holding the list of frames sent together with a hot-key frame of that protocol.
#include <QString>

#include <cstdint>

class AssocFrameList {
public:
    QString strData;     // data text
    QString strProtocol; // protocol name
    int nTimeDelay = 0;  // ms
    int nDataCount = 0;
    int nChannel = 0;                  // logical channel
    QString strFrameId;                // identifier text
    QString strFrameName;              // frame name of a configured entry
    QString strSecondText;             // carried through the table file unchanged
    uint32_t nSecondNumber = 0;        // carried through the table file unchanged
    AssocFrameList *pFrames = nullptr; // the frames of a protocol entry
    AssocFrameList *pNext = nullptr;
};

// The protocol names of the per-channel entries, in list order.
extern const char *const kAssocProtocolNames[8];
// Builds the skeleton of channel (1..12): the head and one entry per protocol name, each with an empty frame list.
AssocFrameList *BuildAssocFrameSkeleton(int channel);
// Frees a list from its head, with the frame lists of its entries.
void FreeAssocFrameList(AssocFrameList *head);
