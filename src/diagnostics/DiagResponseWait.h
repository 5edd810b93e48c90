#pragma once
// The waits for an answer that end a request by themselves, in every service family. Every request that awaits an
// answer must have its first answer within P2 of its echo: one that has none ends as failed, unanswered. A request
// sent with the suppress-positive-response bit (or one its service has no ECU answer) is answered only when it
// fails: when no negative answer has come within P2 of its echo, it has succeeded and ends so. After a response
// pending (7F xx 78) the final answer must come within P2* of the last pending: a physically addressed request
// still waiting when it has passed ends as failed. A request the device's own transport gave up on (its USDT
// time-out) ends as failed too. The waits are measured on the clock of the answer sequence (answerseq::UseClock).
// P2 and P2* are the session's: what the ECU's last session control answer gave (P2 in ms, P2* in 10 ms), else 50
// and 5,000 ms; a J1850 answer has 100 ms at least, as SAE J1979 gives it.
#include <QString>

#include <cstdint>

struct DiagFrameRecord;
struct DiagRequestNode;

namespace respwait {

constexpr uint32_t kDefaultP2Ms = 50;
constexpr uint32_t kDefaultP2StarMs = 5000;
constexpr uint32_t kJ1850P2Ms = 100;
// The main window's timer that ends the requests whose wait has passed.
constexpr unsigned kTimerResponseWait = 2141;

uint32_t P2Ms();
// The wait for a request's first answer: P2, on J1850 at least kJ1850P2Ms.
uint32_t FirstAnswerMs(const DiagRequestNode &node);
uint32_t P2StarMs();

// Whether request bytes (service id first) carry the suppress-positive-response bit: bit 7 of the sub-function
// byte that follows the service id, for a service that has one.
bool SuppressesPositive(const uint8_t *request, uint32_t length, bool hasSubFunction);
// The request just registered went out with the bit (see above).
void MarkSuppressed(DiagRequestNode *node, bool suppressed);

// After the handlers, for a request offered a frame: echoDone when this frame completed the request's echo,
// stored the response record the handler made of it (null none). The echo of a request that awaits an answer
// starts the wait for P2 (for its first answer, or for a negative one when it is suppressed), a response pending
// the wait for P2* afresh, any other answer ends the wait. A positive session control answer with its timing
// record sets the session's P2 and P2*.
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
// Whether the request ended with no answer at all within P2 of its echo.
bool Unanswered(const DiagRequestNode &node);
QString UnansweredText();

// The bound on the device's confirmation of a request's own transmission: the transport's wait for a flow control
// (N_Bs, the wait for an answer's next frame) and the device's margin, within which it reports its own time-out.
constexpr uint32_t kDeviceMarginMs = 250;
uint32_t TransferBoundMs();
// The request just registered waits for the device to confirm its transmission (see TransferConfirmed in the
// source): the echo of its single frame, or of its first frame and the ECU's flow control for it. One still
// unconfirmed at the bound ends as failed, whether or not the device says anything: with no echo at all the device
// did not confirm it, after its first frame no flow control came.
// A request of which the device confirmed nothing at all (no echo) first has the device asked whether it still
// answers its commands (CVXDevice::CheckDeviceAnswers, posted: not inside the timer's walk). One that answers
// did not get the frame onto its bus: the request ends unconfirmed. One that does not has stopped: its link ends
// as lost, which ends the request with that reason.
void StartTransferWait(DiagRequestNode *node);
bool TransferUnconfirmed(const DiagRequestNode &node);
QString TransferUnconfirmedText(const DiagRequestNode &node);

// The device link has ended (the device closed it, or stopped answering): every request still open ends with that
// one reason, and none takes follow-ups any more. A request that has no record of its own then gets one that
// shows no bytes (nothing of it reached the bus), so that its row and its log line give the reason.
void EndOnLinkLost();
bool LinkLost(const DiagRequestNode &node);
QString LinkLostText();

// The device reported the time-out of its transport for the request's own transfer: a request still waiting ends.
void EndOnDeviceTimeOut(DiagRequestNode &node);
bool DeviceTimedOut(const DiagRequestNode &node);
QString DeviceTimeOutText();

} // namespace respwait
