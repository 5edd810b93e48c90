#pragma once
// The records a UEF file is read into before anything is written: signals with their states, messages (frames)
// with their embedded identifiers and signal positions, virtual devices with the signals they send or receive,
// and the (message, device source) pairs met while placing device signals. Each record owns what it holds by
// value, so a message copied for a device has its own identifiers and positions.
#include "database/import/ImportModel.h"

#include <QString>

#include <cstdint>
#include <vector>

struct SignalStateInfo {
    int64_t lValue = 0; // as the key writes it, when it reads (read is Taken)
    ValueRead read = ValueRead::Taken;
    QString szWritten; // the value's text of a state that does not read, for the message that names it
    QString szText;
};

struct SignalsInfo {
    uint32_t ulSignalId = 0;
    QString szLongName;  // at most 50 characters
    QString szShortName; // at most 25 characters
    uint32_t ulLength = 0;
    int32_t lDataType = 0; // 2..9 as the database's types, -1 for a container ("PKT", "UCD"), 0 unknown
    uint32_t ulTxPeriod = 0;
    uint32_t bEncapsulated = 0;
    QString szComment; // at most 50 characters
    QString szNumericUnits;
    float fResolution = 1.0F;
    float fOffset = 0.0F;
    std::vector<SignalStateInfo> aStates;
    QString szByteOrder; // at most 50 characters
    bool bNumberUnread = false; // its identifier or length is no whole number of its field: left out, named
};

struct SignalPosInfo {
    int32_t lStartBitPos = 0;    // the number inside the key's parentheses
    uint32_t ulSignalId = 0;     // the key's value
    int32_t lStartBitPosAlt = 0; // the key's digits after its first parenthesis
    QString szUnread; // the key and value as written when a number of them is no whole number of its field
};

struct EmbeddedIdInfo {
    uint32_t ulValue = 0;
    std::vector<SignalPosInfo> aSignalPos;
};

struct MessagesInfo {
    uint32_t ulMessageId = 0;
    uint32_t ulCanId = 0;
    QString szName;
    QString szShortName;
    uint32_t ulSubnet = 0; // 1-based; 0 when the message names none
    uint32_t bDiagnostic = 0;
    uint32_t bEmbeddedId = 0;
    uint32_t bPadToEnd = 0;
    std::vector<EmbeddedIdInfo> aEmbeddedIds;
    std::vector<SignalPosInfo> aSignalPos; // positions of a message without embedded identifiers
    QString szFormat;                      // at most 50 characters
    bool bNumberUnread = false; // its number or CAN identifier is no whole number of its field: left out, named
    bool bDeviceCopy = false;   // made for a device source of another address, not written in the file
};

struct VirtDevSignalInfo {
    uint32_t ulSignalId = 0;
    uint32_t ulCanId = 0;
    uint32_t ulEmbeddedId = 0;
    uint32_t bEmbedded = 0;
    QString strSignalName;
    uint32_t ulIdType = 0; // 1 standard identifier, 2 extended
    uint32_t ulStartByte = 0;
    uint32_t ulStartBit = 0;
    uint32_t ulBitPos = 0;
};

struct VirtDevsInfo {
    QString szName;
    uint32_t ulSubnet = 0;
    uint32_t ulDeviceSourceId = 0;
    std::vector<VirtDevSignalInfo> aSignals;
};

struct MsgSourceInfo {
    uint32_t ulMessageId = 0;
    uint32_t ulDeviceSourceId = 0;
    uint32_t bNotCopied = 1;
};
