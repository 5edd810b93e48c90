#pragma once
// The receiver's watch over segmented answers, for every service of every protocol family: the consecutive
// frames of an answer must carry the sequence numbers 1, 2, ... 15, 0, 1 ... in order. A wrong number breaks the
// answer off, as an ISO 15765-2 receiver aborts the reception: the frames received stay stored, the answer takes
// no further consecutive frames and a physically addressed request ends. An answer whose frames had not all come
// when its request ended is incomplete.
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

struct DiagFrameRecord;
struct DiagRequestNode;

namespace answerseq {

enum class State : uint8_t {
    Whole,      // a single frame, or every frame of a segmented answer
    Open,       // frames still to come while the request waits
    BrokenOff,  // a consecutive frame carried a wrong sequence number
    Incomplete, // the request ended before the answer's last frame
};

// Before a received frame is offered to the request's handler: false when the handler must not have it, a
// consecutive frame of a broken-off answer or one whose wrong sequence number breaks the answer off now.
bool Admit(DiagRequestNode &node, uint8_t channel, uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags);

// After the handler, with the record it stored for this very frame (null when none): a positive first frame
// opens the watch of its identifier, a single frame ends it, a consecutive frame is counted.
void Follow(DiagRequestNode &node, DiagFrameRecord *stored, uint32_t id, uint32_t flags);

// The state of the answer that the message-start record begins.
State StateOf(const DiagRequestNode &node, const DiagFrameRecord &start);

// What follows the service name on the row of a broken-off or incomplete answer's first frame, in place of
// " Successful"; empty for a whole or open answer.
QString FaultText(State state);

// Which response records hold data of an answer that is to be shown: none of a broken-off or incomplete
// answer's. Fed every filled response record of a request in order.
class DataGate {
public:
    explicit DataGate(const DiagRequestNode &node) : m_node(node) {}
    bool Shows(const DiagFrameRecord &record);

private:
    const DiagRequestNode &m_node;
    std::vector<std::pair<uint32_t, bool>> m_hidden; // by answering identifier: its current answer's data hidden
};

} // namespace answerseq
