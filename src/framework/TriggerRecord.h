#pragma once
// One configured trigger of the multiple-trigger configuration, with its frame condition and its
// engineering-value condition. In-memory records: files and the device get their fields written one by one.
#include <cstdint>

// The frame condition of a trigger: time-out settings, channel and protocol, the identifier and data patterns.
struct FrameTriggerCondition {
    uint32_t TimeOutTriggerVal = 0; // ms; the time-out dialog accepts 55 to 15000
    uint32_t TimeOutTimerId = 0;    // run-time, not saved
    uint8_t ChannelId = 0;          // logical channel 1 to 12
    uint8_t ProtocolId = 0;         // protocol code
    uint32_t BaseTypeHex = 0;
    uint8_t TriggerValueType = 0; // 0 nibble pattern, 1 nibbles with operators, 2 bytes with operators
    uint32_t TimeOutArmed = 0;    // run-time, not saved
    uint32_t FrameId = 0;
    uint8_t FrameBits[33] = {};       // entry k: state of identifier bit k (entry 32 not read)
    uint8_t DataBits[81] = {};        // entry 8b+i: bit 7-i of data byte b (entry 80 not read)
    uint8_t FrameNibbles[9] = {};     // entry k: identifier bits 4k to 4k+3
    uint8_t DataNibbles[21] = {};     // entry 2b: high nibble of data byte b, 2b+1: low nibble
    uint8_t FrameNibblesMask[9] = {}; // bits of each identifier nibble that must match (0: not tested)
    uint8_t DataNibblesMask[21] = {}; // bits of each data nibble that take part (0: not tested)
    uint8_t NibbleOperator[21] = {};  // per data nibble: 0 "=", 1 "<>", 2 "<", 3 ">", 4 "<=", 5 ">="
    uint8_t ByteOperator[81] = {};    // per data byte (the first 10 used), same codes
};

// A condition on the engineering value of one signal (trigger on value, software filter entry of kind 1).
struct EngValCondition {
    uint8_t ChannelId = 0; // 1 to 12 in a trigger, 0 to 11 in a receive filter entry
    uint8_t ProtocolId = 0;
    uint32_t FrameId = 0;
    uint32_t EmbeddedId = 0;
    uint32_t EmbeddedIdUsed = 0;              // not saved in the configuration file
    uint32_t ValueType = 0;                   // 0 single value, else range
    uint8_t DataFormat = 0;                   // 1 Motorola (forward), 2 Intel, 3 Motorola (backward)
    uint8_t TriggerOnSingleValueOperator = 0; // 0 to 5: "=", "<>", "<", ">", "<=", ">="
    float TriggerSingleValue = 0.0f;
    float TriggerOnRangeLowerLimit = 0.0f;
    float TriggerOnRangeUpperLimit = 0.0f;
    uint32_t EngValTrigger_DatabaseUsed = 0;
    char SignalAcronym[260] = {};
    char SignalName[260] = {};
    char AsciiData[12] = {};
    float Resolution = 0.0f;
    float Offset = 0.0f;
    float LowerLimit = 0.0f;
    float UpperLimit = 0.0f;
    uint8_t StartBit = 0;
    uint8_t StartByte = 0;
    uint8_t Length = 0;   // bits
    uint8_t DataType = 0; // position in "ASC", "SNM", "SFP", "BMP", "ENM", "BCD", "UNM", "BLN", plus 2
    char Unit[260] = {};
};

struct TriggerRecord {
    uint8_t TriggerType = 0;      // 0 frame, 1 engineering value, 2 frame on time-out, 3 event
    uint32_t TriggerOccurred = 0; // run-time, not saved
    char TriggerName[260] = {};
    FrameTriggerCondition FrameCondition;
    uint8_t EventId = 0;
    uint32_t OtherEvent = 0;
    uint32_t AnyEvent = 0;
    uint8_t OtherEventId = 0;
    uint8_t ChannelId = 0; // logical channel 1 to 12
    EngValCondition EngVal;
};
