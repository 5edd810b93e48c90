#pragma once
// The waits for an answer that end a request by themselves. A request sent with the suppress-positive-response
// bit is answered only when it fails: when no negative answer has come within P2 of its echo, it has succeeded
// and ends so. After a response pending (7F xx 78) the final answer must come within P2* of the last pending: a
// physically addressed request still waiting when it has passed ends as failed. Both are measured on the clock
// of the answer sequence (answerseq::UseClock). P2 and P2* are the session's: what the ECU's last session control
// answer gave (P2 in ms, P2* in 10 ms), else 50 and 5,000 ms.
#include <QString>

#include <cstdint>

struct DiagFrameRecord;
struct DiagRequestNode;

namespace respwait {

constexpr uint32_t kDefaultP2Ms = 50;
constexpr uint32_t kDefaultP2StarMs = 5000;
// The main window's timer that ends the requests whose wait has passed.
constexpr unsigned kTimerResponseWait = 2141;

uint32_t P2Ms();
uint32_t P2StarMs();

// Whether request bytes (service id first) carry the suppress-positive-response bit: bit 7 of the sub-function
// byte that follows the service id, for a service that has one.
bool SuppressesPositive(const uint8_t *request, uint32_t length, bool hasSubFunction);
// The request just registered went out with the bit (see above).
void MarkSuppressed(DiagRequestNode *node, bool suppressed);

// After the handlers, for a request offered a frame: echoDone when this frame completed the request's echo,
// stored the response record the handler made of it (null none). The echo of a suppressed request starts the wait
// for P2, a response pending the wait for P2* afresh, any other answer ends the wait. A positive session control
// answer with its timing record sets the session's P2 and P2*.
void Follow(DiagRequestNode &node, bool echoDone, const DiagFrameRecord *stored, bool isoSession);

// Timer kTimerResponseWait: ends each waiting request whose wait has passed; runs again for the earliest wait
// left, or stops.
void OnTimer(unsigned timerId);

// Whether the request ended with no negative answer within P2 to its suppressed positive answer.
bool PositiveSuppressed(const DiagRequestNode &node);
// What follows the service's success text in its place of the answer.
QString SuppressedText();
// Whether the request ended with no final answer within P2* after its last response pending.
bool PendingExpired(const DiagRequestNode &node);
QString PendingExpiredText();

} // namespace respwait
