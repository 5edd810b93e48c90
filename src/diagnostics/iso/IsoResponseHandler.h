#pragma once
// How an ISO 14229 service files the frames of its request and of the answers to it. The device runs the
// ISO 15765-2 transport; the handler only reads each frame's protocol control byte to classify and count it and
// stores every frame that belongs to the request as one record of its node. One handler serves every service;
// a service's row of rules says where it differs.
#include <cstdint>

class CCanDiagServs;
struct DiagFrameRecord;
struct DiagRequestNode;

struct IsoResponseRules {
    // What follows the positive response service byte before a frame counts as the positive answer.
    enum class Compare : uint8_t {
        None,        // the response service byte alone
        Byte,        // one byte, all eight bits
        Bit7Cleared, // one byte, bit 7 cleared on both sides
        TwoBytes,    // two bytes
    };
    Compare compare = Compare::Byte;
    // The request is taken as one single frame: its echo ends the request side at once; none of its
    // consecutive or flow-control frames is stored.
    bool requestIsOneFrame = false;
    // With requestIsOneFrame: the echo also ends the transfer state; otherwise it leaves that state as it was.
    bool oneFrameEchoEndsTransfer = true;
    // Consecutive frames of the own request are taken without the sequence-number-0 rule.
    bool ownCfsWithoutWrapRule = false;
    // On 29-bit identifiers the tester's flow control is taken without testing that the answer began with a
    // first frame.
    bool extOwnFcWithoutSingleTest = false;
    // On 29-bit identifiers a positive first frame gives the identifier of the tester's flow control.
    bool extFirstFrameGivesFcId = true;
    // On 11-bit identifiers a positive first frame of a functional answer names the responder.
    bool stdFirstFrameNamesResponder = true;
    // A second positive response service byte (-1 none), taken alone.
    int alternativeRsid = -1;
    // The positive answer is the request's final answer, but the messages it sets going (the answers to the
    // events it set up) are filed to the request until the next request is registered.
    bool positiveTakesFollowUps = false;
};

namespace isoresp {
// The frames of a segmented message of the given first-frame length: the first frame carries firstFrameBytes of
// it (6 in the 12-bit form, 2 in the escape form of longer messages), each consecutive frame 7.
uint32_t FramesOfMessage(uint32_t firstFrameLength, uint32_t firstFrameBytes = 6);

// The record that began the request's latest positive answer (a positive single or first frame); null when
// none did. A response pending stored before it is a message of its own.
const DiagFrameRecord *PositiveMessageStart(const DiagRequestNode &node);

// On 29-bit identifiers: the tester's flow control during a segmented answer, on the computed response
// identifier (the answer's 11-bit fields exchanged) or, with normal fixed addressing, on the identifier of the
// answer's first frame with its target and source bytes exchanged.
bool IsTesterFlowControlId29(const DiagRequestNode &node, uint32_t id);

// The common handler: echo and flow control of the request, positive single or first frame, consecutive frames
// and flow control of the answer, negative responses. 0 when node is null or, on 29-bit identifiers, a received
// frame is not addressed to this request; 1 otherwise.
uint32_t HandleFrame(const CCanDiagServs &service, uint8_t sid, const IsoResponseRules &rules,
                     const uint8_t compare[2], DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                     uint8_t length, const uint8_t *data, uint32_t flags);

// Where the two single-frame services differ on their request's echo.
enum class EchoForm : uint8_t {
    // ECUReset: the extended address byte is looked for on 11-bit identifiers only; the echo ends the transfer.
    Reset,
    // TesterPresent: a functional echo carries the extended address byte on both identifier widths when
    // "Use Ext. Add." is on or the identifier is 0x101; the transfer flag is left alone.
    TesterPresent,
    // LinkControl: the extended address byte as for ECUReset, the transfer flag left alone; the positive answer
    // repeats the link control type, bit 7 cleared on both sides.
    LinkControl,
};

// Services answered by single frames: the request's echo, the positive single frame and negative responses. A
// positive answer of the service and its compare byte that an ECU sends segmented is its answer all the same (its
// first frame, the tester's flow control and its consecutive frames).
uint32_t HandleSingleFrame(const CCanDiagServs &service, uint8_t sid, uint8_t compare, EchoForm echoForm,
                           DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                           const uint8_t *data, uint32_t flags);
} // namespace isoresp
