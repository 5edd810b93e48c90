#pragma once
// The associated frames of the transmit frame table: per logical channel (1 to 12) one list of eight slots, one per
// protocol, each holding at most one frame (identifier, data, name) and the delay after which a marked row follows
// it. The lists live in the data store (TransmitState's heads and cursors); the operations below are the only ways
// the program touches them, so every reader sees a slot as stored exactly when its channel equals the list's.
#include <QString>

#include <cstdint>

struct AssocFrameNode {
    QString m_strFrameName; // frame name (acronym)
    QString m_strData;      // data bytes: upper-case digit pairs, one blank between bytes; empty for count 0
    QString m_strProtocol;  // the slot's protocol name
    int32_t m_nDelayMs = 0; // 0 to 30000
    int32_t m_nDataCount = 0;
    int32_t m_nReserved = 0; // written by nothing; carried through the table file unchanged
    int32_t m_nChannel = 0;  // the list's channel while a frame is stored, 0 while the slot is empty
    QString m_strFrameId;    // hexadecimal digits without prefix
    QString m_strReserved;   // written by nothing; carried through the table file unchanged
    AssocFrameNode *m_pNext = nullptr;
};

struct AssocFrameHeader {
    uint32_t m_nChannel = 0;
    AssocFrameNode *m_pFirst = nullptr;
};

constexpr int kAssocSlotCount = 8;
// The protocol names of the slots, in list order.
extern const char *const kAssocProtocolSlots[kAssocSlotCount];

namespace AssocFrameList {

// Builds the twelve lists (any lists built before are freed first): heads and cursors point at the new headers,
// every slot empty and named after its protocol.
void BuildAll();
// The stored frame of a channel and protocol (exact, case-sensitive name); null when none or no list.
AssocFrameNode *Find(int channel, const QString &protocol);
// Gives slot k of every list its protocol name again (a table file may have written other names).
void Relabel();
// Stores a frame into the first slot of the channel's list that carries the protocol; the reserved fields keep
// their values. Nothing happens without a list or such a slot.
void Store(int channel, const QString &protocol, const QString &data, int dataCount, const QString &frameId,
           const QString &frameName, int delayMs);
// Empties every slot (channel 0); the other fields keep their values.
void ClearAll();
// Frees every list; the heads and cursors become null.
void FreeAll();

// The header of channel 1..12, null when none.
AssocFrameHeader *Header(int channel);

} // namespace AssocFrameList
