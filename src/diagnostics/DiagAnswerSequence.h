#pragma once
// The receiver's watch over segmented answers, for every service of every protocol family: the consecutive
// frames of an answer must carry the sequence numbers 1, 2, ... 15, 0, 1 ... in order. A wrong number breaks the
// answer off, as an ISO 15765-2 receiver aborts the reception: the frames received stay stored, the answer takes
// no further consecutive frames and a physically addressed request ends. An answer whose frames had not all come
// when its request ended is incomplete; so is one whose next consecutive frame did not come within the
// transport's wait (N_Cr), measured on the program clock, or for which the device reported its own time-out.
// An ECU that answers a segmented request with an overflow flow control refuses it: the request ends there. An
// ECU whose flow control "wait" holds the request's transfer must send its next flow control within the same wait
// (here N_Bs), and after its "continue to send" the request's next frame must follow within it (N_Cr): a transfer
// still held when it has passed has stopped (the device gives up after a number of waits of its own and says
// nothing), and the request ends as failed because the ECU kept asking to wait; so does one whose waits in a
// row are more than the tester takes (the device's own limit), however soon each follows the last.
// A received first frame that announces a length one single frame carries is malformed: the dispatch ignores it
// (ISO 15765-2), so the frames after it are taken as if it had not come.
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

struct DiagFrameRecord;
struct DiagRequestNode;
namespace platform {
class Clock;
}

namespace answerseq {

enum class State : uint8_t {
    Whole,      // a single frame, or every frame of a segmented answer
    Open,       // frames still to come while the request waits
    BrokenOff,  // a consecutive frame carried a wrong sequence number
    Incomplete, // the request or the wait for the next frame ended before the answer's last frame
};

// The clock the wait for an answer's next consecutive frame is measured on: the program clock unless one was given
// (null gives the program clock back). Tests give a fake one here and leave the device link's waits on theirs.
void UseClock(platform::Clock *clock);

// The program clock's tick (ms) as the waits read it.
uint32_t NowMs();
// The record that begins the request's current positive answer: its latest positive message start (a response
// pending before it is a message of its own). Null when none.
const DiagFrameRecord *AnswerStart(const DiagRequestNode &node);

// The flow-control waits in a row the tester takes during a request's transfer, as the device does: the next one
// ends the request as failed because the ECU kept asking to wait.
constexpr uint8_t kTesterMaxWaits = 8;

// The transport's wait for an answer's next consecutive frame when the setup names no other.
constexpr uint32_t kDefaultNextFrameWaitMs = 1000;
// The main window's timer that ends answers whose next consecutive frame is overdue.
constexpr unsigned kTimerNextFrame = 2140;

// Before a received frame is offered to the request's handler: false when the handler must not have it, a
// consecutive frame of a broken-off answer or one whose wrong sequence number breaks the answer off now.
bool Admit(DiagRequestNode &node, uint8_t channel, uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags);

// After the handler, with the record it stored for this very frame (null when none): a positive first frame
// opens the watch of its identifier, a single frame ends it, a consecutive frame is counted.
void Follow(DiagRequestNode &node, DiagFrameRecord *stored, uint32_t id, uint32_t flags);

// After the handler, with the record it stored for this very frame among the request's frames and the one among
// the answers (null when none): the ECU's flow control "wait" during the request's transfer holds the transfer and
// starts the wait for its next flow control, a "continue to send" after it the wait for the request's next frame;
// any other frame of the request goes on with the transfer.
void FollowTransfer(DiagRequestNode &node, const DiagFrameRecord *storedRequest,
                    const DiagFrameRecord *storedResponse, uint32_t flags);

// A first frame that announces no more than one single frame carries: 7 bytes in the 12-bit form, 4,095 in the
// escape form (10 00 and a 32-bit length). False for any other frame.
bool MalformedFirstFrame(const uint8_t *data, uint8_t length);
// Whether a segmented answer on this identifier is still taking consecutive frames.
bool IsOpen(const DiagRequestNode &node, uint32_t id);
// Whether the device's receiver may have timed out on the request's answer on this identifier by now: the answer
// was cut (broken off or ended before its last frame), or it is open and its latest frame is at least the
// transport's wait old.
bool MayHaveTimedOut(const DiagRequestNode &node, uint32_t id);

// The device reported the time-out of its transport's receiver for the answer on this identifier: an answer of
// it still open is incomplete (a physically addressed request ends).
void EndOnTransportTimeOut(DiagRequestNode &node, uint32_t id);

// Timer kTimerNextFrame: every open answer of the request list whose latest frame is older than the wait is
// incomplete, and every request whose transfer an ECU's wait has held longer fails; the timer runs again for the
// earliest open answer or held transfer left, or stops.
void OnNextFrameTimer(unsigned timerId);

// The state of the answer that the message-start record begins.
State StateOf(const DiagRequestNode &node, const DiagFrameRecord &start);

// What follows the service name on the row of an answer's first frame in place of " Successful": the fault of a
// broken-off or incomplete answer, or that an open answer is still arriving; empty for a whole answer.
QString FaultText(State state);

// What follows the service name on the row of a positive answer's first frame, in every family, view and log:
// " Successful" and what the device reported of the answer (deviceReport, its transport's error texts) when the
// answer is whole; otherwise the one fault that ended or holds it, in place of both.
QString ResultText(const DiagRequestNode &node, const DiagFrameRecord &start, const QString &deviceReport = QString());
// Whether the answer that the message-start record begins came whole.
bool IsWhole(const DiagRequestNode &node, const DiagFrameRecord &start);

// The ECU answered the request's first frame with an overflow flow control: the request ends, unanswered.
void EndRefused(DiagRequestNode &node);
// Whether one of the request's records is the ECU's overflow flow control.
bool Refused(const DiagRequestNode &node);
// What follows the service name on the request's first row when the ECU refused it.
QString RefusalText();
// Whether the ECU answered the request's first frame with a reserved flow status (3 to F), which ends it too.
bool ReservedFlowStatus(const DiagRequestNode &node);
QString ReservedFlowStatusText(const DiagRequestNode &node);
// Whether the request ended because its transfer stayed held by the ECU's wait past the wait for its next flow
// control.
bool KeptWaiting(const DiagRequestNode &node);
QString KeptWaitingText();
// What follows the service name on the request's first row of a request that ended unanswered (refused by an
// overflow or a reserved flow status, kept waiting, silent after a response pending, silent for P2, or given up by
// the device's transport); empty for any other.
QString RequestFaultText(const DiagRequestNode &node);

// The text of a request's first row or line with the reason it ended (RequestFaultText, empty for none): the
// reason alone, in place of the device's transport error texts the text may carry, so that a row names one
// reason.
QString WithRequestFault(const QString &requestText, const QString &fault);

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
