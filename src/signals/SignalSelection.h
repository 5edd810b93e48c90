#pragma once
// What the signal selection dialog hands to Select Signal: the chosen signals in the order of its "Displayed
// Signals" list (names, ParamIds, channels and protocols as decimal texts, entry i for row i), and one working
// list per logical channel (index = channel - 1) of the chosen signals with their frame, embedded id and any
// display format carried over from the view. Each working list ends in one empty record; the lists outlive the
// dialog, the view reads and frees them.
#include <QString>
#include <QStringList>

#include <cstdint>

struct SelWorkRecord {
    uint32_t nFrameId = 0;
    QString strFrameName;
    uint32_t nChannel = 0;
    uint32_t nEmbeddedId = 0;
    QString strSignalName;
    uint32_t nParamId = 0; // 0 when the look-up found nothing
    QString strAcronym;
    QString strDispFormat; // carried over from a shown signal; empty for a signal moved in by the user
    QString strFractDisplay;
    uint32_t nDataTypeId = 0;
    uint32_t nProtocol = 0;
    SelWorkRecord *pNext = nullptr; // null in the empty end record
};

constexpr int kMaxSelSignals = 50;

extern QString g_astrSelSignalNames[kMaxSelSignals];
extern int g_nSelSignalCount;
extern QStringList g_astrSelParamIds;
extern QStringList g_astrSelChannels;
extern QStringList g_astrSelProtocols;
extern QStringList g_astrSelChannelsCopy; // Select Signal takes the channel from this one

extern SelWorkRecord *g_apSelWorkHead[12];
extern SelWorkRecord *g_apSelWorkCursor[12];
extern SelWorkRecord *g_apSelWorkSpare[12];

// Gives every channel a fresh working list holding only its empty end record (old lists are freed first).
void NewSelWorkLists();
// Frees every working list with its end record; the heads become null.
void FreeSelWorkLists();
// Fills the channel's end record (index 0..11; the list is made when it has none) and appends a new empty end
// record; returns the filled record.
SelWorkRecord *AppendSelWork(int channelIndex, const SelWorkRecord &record);
// Unlinks and frees the first record before the end record whose ParamId is given; false when none.
bool RemoveSelWork(int channelIndex, uint32_t paramId);
// The number of filled records of the channel.
int SelWorkCount(int channelIndex);
// Empties the four hand-over string arrays (the names and the count stay).
void ClearSelectionHandOver();
