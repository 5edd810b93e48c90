#pragma once
// The engineering-value filter that the receive filter table and the engineering value dialog hand each other:
// the table puts a row's values here before the dialog edits it, the dialog's OK writes its result here and the
// table builds its row from it. A plain block of fields, cleared and copied whole.
#include <cstdint>

struct EngValFilterExchange {
    char uchFilterName[260] = {};
    uint32_t ulFrameId = 0;
    char uchProtocol[260] = {};    // protocol name
    uint32_t bFiltOnSingleVal = 0; // value type: 0 single value, 1 range
    uint32_t bUseDatabase = 0;
    float fOffset = 0.0f;
    float fResolution = 0.0f;
    float fSigLowLmt = 0.0f;
    float fSigUppLmt = 0.0f;
    float fRngLowVal = 0.0f;
    float fRngUppVal = 0.0f;
    float fSigValue = 0.0f;
    uint8_t uchChnlId = 0;   // channel number 1..12
    uint8_t uchDataFmt = 0;  // 1 Motorola (forward), 2 Intel, 3 Motorola (backward)
    uint8_t uchDataType = 0; // 2 ASC, 3 SNM, 4 SFP, 5 BMP, 6 ENM, 7 BCD, 8 UNM, 9 BLN
    uint8_t uchOperator = 0; // 0 "=", 1 "<>", 2 "<", 3 ">", 4 "<=", 5 ">="
    uint8_t uchProtoId = 0;  // position of the protocol in the channel's protocol list
    char uchSigAcr[260] = {};
    char uchSigName[260] = {};
    uint8_t uchSigLen = 0;    // bits
    char uchAsciiDt[11] = {}; // ASC text or BCD digits packed two to a byte
    uint8_t uchStrtBit = 0;
    uint8_t uchStrtByte = 0;
    char uchUnitDesc[260] = {};
    char uchDataTypeString[260] = {};
    char uchOperatorString[260] = {};
};
