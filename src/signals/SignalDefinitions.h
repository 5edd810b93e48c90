#pragma once
// The per-channel signal definition lists that the signal decoder walks: one definition per selected signal,
// built from the channel's database or LIN description. Every list ends in an empty node whose next pointer is
// null; readers stop before it.
#include "app/MultiplexorPlace.h"

#include <QString>

#include <cstdint>

struct SignalDefNode {
    QString strName;
    uint32_t nFrameId = 0;
    QString strChannelName;
    uint32_t nEmbeddedId = 0;
    // The signal lies under an EmbeddedId row: the frame must carry nEmbeddedId (0 as well) at muxPlace, its first
    // data byte unless the database keeps the place of the frame's multiplexor.
    uint32_t bEmbeddedIdPresent = 0;
    MuxPlace muxPlace;
    uint32_t nParamId = 0;
    uint32_t nParamMapId = 0;
    int32_t nDataType = 0; // 2..10 (ASC, SNM, SFP, BMP, ENM, BCD, UNM, BLN, PKT), -1 not decodable
    uint32_t nStartByte = 0;
    uint32_t nStartBit = 0;
    uint32_t nLength = 0; // bits
    uint32_t nUnitId = 0;
    uint32_t nInterpListId = 0;
    uint32_t nReserved1 = 0;
    QString strAcronym;
    QString strKey;         // acronym + "<>" + frame acronym: the signal monitor's Signal column text
    uint32_t nProtocol = 0; // protocol code 1..8
    uint32_t nReserved2 = 0;
    SignalDefNode *pNext = nullptr;
};

// Anchors per logical channel - 1: first node, walk cursor, node appended last.
extern SignalDefNode *g_apSignalDefHead[12];
extern SignalDefNode *g_apSignalDefCursor[12];
extern SignalDefNode *g_apSignalDefSpare[12];

// Frees the list of one channel (index 0..11) and clears its anchors.
void FreeSignalDefinitions(int channelIndex);
