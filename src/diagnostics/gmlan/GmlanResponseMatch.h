#pragma once
// How a GMLAN service files the frames of its request and the answers to it: the device's echo of the request
// (the service id in data byte 1 of a physical request, byte 2 of a functional one, after the extended address),
// the positive answer (service id + 0x40) and the negative answer (0x7F, service id, code) from a USDT response
// identifier of the request. A physical request ends with its answer unless the ECU asks to wait (code 0x78); a
// functional request keeps collecting until the next request, so that every ECU can answer. One handler serves
// the whole family; a service's rules say where it differs.
#include <cstdint>

struct DiagRequestNode;

struct GmlanMatchRules {
    uint8_t sid = 0;
    // Whether the positive answer is filed, and a negative answer that only asks to wait (a request no ECU is
    // to answer files neither).
    bool filesPositive = true;
    bool filesPendingNegative = true;
    // A segmented request: the echo of its first frame gives the number of frames to expect, its echoed
    // consecutive frames and the ECU's flow control are filed, and a physical request's echo is complete once
    // every frame is echoed after the flow control.
    bool segmentedRequest = false;
    // Which echoed consecutive frames of a physical request are taken.
    enum class EchoedFrames : uint8_t {
        WrapRule, // 0x20 to 0x2F; 0x20 only once a 0x2F was taken (sequence numbers wrap)
        NoZero,   // 0x21 to 0x2F only (a request that never wraps)
        All,      // every frame 0x20 to 0x2F
    } echoedFrames = EchoedFrames::WrapRule;
    // The echo of a physical request is its single frame only: the service id in data byte 1.
    bool physicalEchoIsSingleFrame = false;
    // The ECU's flow control is filed with the answer instead of the request.
    bool ecuFlowControlWithAnswer = false;
    // A segmented answer: single frames and first frames (first byte 0x10) start it, its consecutive frames and
    // the tester's own flow control are filed, and a physical request ends with its last frame.
    bool segmentedAnswer = false;
    // First frames of any length (0x10 to 0x1F, a 12-bit length) start the answer, not only those below 256 bytes.
    bool longAnswers = false;
    // A received frame 30 after the first answer frame is filed with the answer.
    bool receivedFlowControlWithAnswer = false;
    // The answers leave the transfer-in-progress flag as it is.
    bool answersKeepTransfer = false;
    // The answers are unsegmented frames from the request's UUDT identifier that begin with the request's
    // sub-function: 0x80 (one trouble code) ends a physical request with its answer, 0x81 with the end marker
    // 81 00 00 00, any other sub-function never (the multi-response time-out ends it).
    bool uudtAnswers = false;
    uint8_t subFunction = 0;
    // The answers are packets: unsegmented frames from the request's UUDT identifier, the packet identifier in
    // byte 0. Each packet identifier keeps one record, the newest packet's; packets never end the wait.
    bool packetAnswers = false;
    // The positive answer counts only when it repeats these two bytes after its service id.
    bool positiveRepeatsPid = false;
    uint8_t pidHigh = 0;
    uint8_t pidLow = 0;
};

namespace gmlanmatch {

// The echo of the request: a record of the request; the node has its request time and stops waiting for its echo.
bool StoreEcho(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
               uint8_t length, const uint8_t *data, uint32_t flags);
// The echo of a segmented request (see segmentedRequest): a record of each of its frames; the node counts them.
bool StoreSegmentedEcho(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                        uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags);
// The ECU's flow control to a segmented request: a flow-control record of the request; after a "continue to send"
// or an overflow the transfer is no longer in progress, a wait holds it (the answer sequence's watch counts it).
bool StoreEcuFlowControl(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t id,
                         uint8_t length, const uint8_t *data, uint32_t flags);
// The frames of a segmented answer (see segmentedAnswer): single, first and consecutive frames.
bool StoreSegmentedAnswer(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                          uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags);
// The tester's own flow control to a segmented answer: a flow-control record of the answer.
bool StoreOwnFlowControl(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t id,
                         uint8_t length, const uint8_t *data, uint32_t flags);
// An unsegmented answer (see uudtAnswers).
bool StoreUudtAnswer(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                     uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags);
// A packet (see packetAnswers): a new packet identifier adds a record, a repeated one overwrites its record.
bool StorePacketAnswer(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                       uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags);
// The positive answer: a response record that starts a message.
bool StorePositive(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                   uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags);
// A one-frame service's positive answer that the ECU sends segmented all the same: its first frame, the tester's
// flow control to it and its consecutive frames, by the rule every family shares (seganswer::Take).
void StoreSegmentedOneFrameAnswer(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel,
                                  uint32_t timeStamp, uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags);
// The negative answer: a response record that starts a negative message.
bool StoreNegative(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                   uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags);

// The three tests in order on the same frame. 0 for a null node, else 1.
uint32_t HandleFrame(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                     uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags);

} // namespace gmlanmatch
