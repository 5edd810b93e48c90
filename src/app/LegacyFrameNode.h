#pragma once
// One frame (row of CommandId) of an older all-channel signal database, in the per-channel lists that the
// conversion reads before it writes one database per channel.
#include <QString>

#include <cstdint>

struct LegacyFrameNode {
    int32_t lMsgId = 0;
    bool bExtendedId = false; // ECANFLAG
    int32_t lChannelNo = 0;
    QString strMsgName;
    QString strAcronym;
    bool bEmbeddedIds = false;
    bool bDiagFrame = false;
    bool bRtr = false;
    int32_t lRepetitionRate = 0;
    QString strComment;
    int32_t lPrmMapId = 0;
    int32_t lDataCount = 0;
    LegacyFrameNode *pNext = nullptr;
};

// One sample of the statistics graph: the loads of report positions 1..nCount in afValues[0..nCount-1] (the
// others never written) and its time.
struct StatisticsSampleNode {
    float afValues[12] = {};
    int nTime = 0;
    int nCount = 0;
    StatisticsSampleNode *pNext = nullptr;
};
