#include "diagnostics/DiagAnswerSequence.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagResponseWait.h"
#include "platform/Clock.h"
#include "platform/TimerHost.h"

#include <algorithm>

namespace answerseq {

namespace {

constexpr uint32_t kEchoFlag = 0x02;        // the frame is the device's echo of one it transmitted
constexpr uint8_t kUsdtSequenceError = 0x02; // the record's sequence-error bit, as the device link sets it
constexpr uint8_t kStateOpen = 1;
constexpr uint8_t kStateBrokenOff = 2;
constexpr uint8_t kStateIncomplete = 3;
constexpr uint8_t kOverflowFlowControl = 0x32;
constexpr uint8_t kWaitFlowControl = 0x31;
constexpr uint8_t kContinueFlowControl = 0x30;

platform::Clock *g_pWaitClock = nullptr;

uint32_t Now()
{
    return (g_pWaitClock != nullptr ? *g_pWaitClock : platform::Clock::Current()).tickMs();
}

uint32_t NextFrameWaitMs()
{
    const uint32_t named = CDiagGlobalsMgr::GetInstance()->m_nNextFrameWaitMs;
    return named != 0 ? named : kDefaultNextFrameWaitMs;
}

// The answer is over before its last frame: it takes no further consecutive frame, and the one ECU answering a
// physical request has nothing more to send.
void EndIncomplete(DiagRequestNode &node, DiagAnswerWatch &w)
{
    w.bBrokenOff = true;
    w.pStart->nAnswerState = kStateIncomplete;
    node.bDone = 1;
    if (node.bPhysical != 0) {
        node.bAwaitResponse = 0;
        node.bActive = 0;
    }
}

// The wait runs from the latest frame of each open answer. A running timer is due no later than any open answer's
// wait ends, this frame's included; when it fires it runs again for the earliest one left.
void ArmNextFrameWait()
{
    platform::TimerHost &host = platform::TimerHost::Main();
    if (!host.IsTimerActive(kTimerNextFrame))
        host.SetTimer(kTimerNextFrame, int(NextFrameWaitMs()), OnNextFrameTimer);
}

DiagAnswerWatch *WatchOf(DiagRequestNode &node, uint32_t id)
{
    for (DiagAnswerWatch &w : node.aAnswerWatches)
        if (w.nIdentifier == id)
            return &w;
    return nullptr;
}

void Forget(DiagRequestNode &node, uint32_t id)
{
    std::erase_if(node.aAnswerWatches, [id](const DiagAnswerWatch &w) { return w.nIdentifier == id; });
}

// The frames of a segmented message: its first frame carries 6 of its bytes (2 in the escape form of a message
// longer than 4,095 bytes), each consecutive frame 7.
uint32_t FramesOf(const DiagFrameRecord &first)
{
    const bool escape = first.IsEscapeFirstFrame();
    const uint64_t length = escape ? uint64_t(first.abData[2]) << 24 | uint64_t(first.abData[3]) << 16 |
                                         uint64_t(first.abData[4]) << 8 | first.abData[5]
                                   : uint64_t(first.abData[0] & 0x0F) << 8 | first.abData[1];
    const uint64_t inFirst = escape ? 2 : 6;
    if (length <= inFirst)
        return 1;
    return uint32_t(std::min<uint64_t>(1 + (length - inFirst + 6) / 7, UINT32_MAX));
}

} // namespace

void UseClock(platform::Clock *clock)
{
    g_pWaitClock = clock;
}

uint32_t NowMs()
{
    return Now();
}

const DiagFrameRecord *AnswerStart(const DiagRequestNode &node)
{
    const DiagFrameRecord *start = nullptr;
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext)
        if (r->bMessageStart != 0 && r->bNegative == 0 && r->bUnfilled == 0)
            start = r;
    return start;
}

bool Admit(DiagRequestNode &node, uint8_t channel, uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if ((flags & kEchoFlag) != 0 || length == 0 || data == nullptr || (data[0] & 0xF0) != 0x20 ||
        channel != node.nChannel)
        return true;
    DiagAnswerWatch *w = WatchOf(node, id);
    if (w == nullptr)
        return true;
    if (w->bBrokenOff)
        return false;
    // Sequence number 0 out of turn is left to the handlers' own wrap rule: they take it only after a wrap.
    if ((data[0] & 0x0F) == w->nNextSn || data[0] == 0x20)
        return true;
    w->bBrokenOff = true;
    w->pStart->nAnswerState = kStateBrokenOff;
    w->pStart->nUsdtErrorBits |= kUsdtSequenceError;
    node.bDone = 1;
    // One ECU answers a physical request: its answer is over.
    if (node.bPhysical != 0) {
        node.bAwaitResponse = 0;
        node.bActive = 0;
    }
    return false;
}

void Follow(DiagRequestNode &node, DiagFrameRecord *stored, uint32_t id, uint32_t flags)
{
    if (stored == nullptr || (flags & kEchoFlag) != 0 || stored->nLength == 0 || stored->bNegative != 0)
        return;
    const uint8_t pci = stored->abData[0];
    if (stored->bMessageStart != 0) {
        // A new message of the identifier: an answer still open before it stays open (incomplete at the end).
        Forget(node, id);
        if ((pci & 0xF0) != 0x10 || stored->nLength < 2)
            return;
        const uint32_t frames = FramesOf(*stored);
        if (frames <= 1)
            return;
        stored->nAnswerState = kStateOpen;
        node.aAnswerWatches.push_back(
            DiagAnswerWatch{id, stored, frames - 1, 1, false, Now()});
        ArmNextFrameWait();
        return;
    }
    DiagAnswerWatch *w = WatchOf(node, id);
    if ((pci & 0xF0) != 0x20 || w == nullptr || w->bBrokenOff)
        return;
    w->nNextSn = uint8_t((pci + 1) & 0x0F);
    if (--w->nFramesLeft == 0) {
        w->pStart->nAnswerState = 0;
        Forget(node, id);
        return;
    }
    w->nLastFrameTick = Now();
    ArmNextFrameWait();
}

void FollowTransfer(DiagRequestNode &node, const DiagFrameRecord *storedRequest,
                    const DiagFrameRecord *storedResponse, uint32_t flags)
{
    const DiagFrameRecord *stored = storedRequest != nullptr ? storedRequest : storedResponse;
    if (stored == nullptr)
        return;
    // The ECU's wait holds the transfer; its "continue to send" after waits leaves it held until the request's
    // next frame goes out, within the same wait.
    const bool ecu = (flags & kEchoFlag) == 0 && stored->nLength > 0;
    const bool wait = ecu && stored->abData[0] == kWaitFlowControl;
    const bool resumed = ecu && stored->abData[0] == kContinueFlowControl && node.bTransferHeld != 0;
    if (ecu && stored->abData[0] == kContinueFlowControl)
        node.nWaitsInRow = 0;
    // The tester takes as many waits in a row as the device does: one more, and the ECU has kept it waiting.
    if (wait && node.bWaitingForEcho != 0 && ++node.nWaitsInRow > kTesterMaxWaits) {
        node.bTransferHeld = 0;
        node.bKeptWaiting = 1;
        EndRefused(node);
        return;
    }
    if ((wait || resumed) && node.bWaitingForEcho != 0) {
        node.bTransferHeld = 1;
        node.nTransferHeldTick = Now();
        ArmNextFrameWait();
    } else {
        node.bTransferHeld = 0;
    }
}

bool MalformedFirstFrame(const uint8_t *data, uint8_t length)
{
    if (data == nullptr || length < 2 || (data[0] & 0xF0) != 0x10)
        return false;
    const uint32_t announced = uint32_t(data[0] & 0x0F) << 8 | data[1];
    if (announced != 0)
        return announced <= 7;
    if (length < 6)
        return true; // the escape form without its 32-bit length
    const uint32_t escaped = uint32_t(data[2]) << 24 | uint32_t(data[3]) << 16 | uint32_t(data[4]) << 8 | data[5];
    return escaped <= 4095;
}

bool IsOpen(const DiagRequestNode &node, uint32_t id)
{
    for (const DiagAnswerWatch &w : node.aAnswerWatches)
        if (w.nIdentifier == id)
            return !w.bBrokenOff;
    return false;
}

bool MayHaveTimedOut(const DiagRequestNode &node, uint32_t id)
{
    for (const DiagAnswerWatch &w : node.aAnswerWatches)
        if (w.nIdentifier == id)
            return w.bBrokenOff || Now() - w.nLastFrameTick >= NextFrameWaitMs();
    return false;
}

void EndOnTransportTimeOut(DiagRequestNode &node, uint32_t id)
{
    DiagAnswerWatch *w = WatchOf(node, id);
    if (w != nullptr && !w->bBrokenOff)
        EndIncomplete(node, *w);
}

void OnNextFrameTimer(unsigned timerId)
{
    if (timerId != kTimerNextFrame)
        return;
    platform::TimerHost &host = platform::TimerHost::Main();
    const CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    const uint32_t now = Now();
    const uint32_t wait = NextFrameWaitMs();
    uint32_t soonest = 0; // the time left of the earliest open answer still within its wait; 0 none
    for (DiagRequestNode *node = list != nullptr ? list->m_pHead : nullptr; node != nullptr; node = node->pNext) {
        if (node->bTransferHeld != 0 && node->bWaitingForEcho != 0) {
            const uint32_t elapsed = now - node->nTransferHeldTick;
            if (elapsed >= wait) {
                node->bTransferHeld = 0;
                node->bKeptWaiting = 1;
                EndRefused(*node);
            } else if (soonest == 0 || wait - elapsed < soonest) {
                soonest = wait - elapsed;
            }
        }
        // An answer whose request no longer waits is incomplete already.
        if (!node->TakesAnswers())
            continue;
        for (DiagAnswerWatch &w : node->aAnswerWatches) {
            if (w.bBrokenOff || !node->TakesAnswers())
                continue;
            const uint32_t elapsed = now - w.nLastFrameTick; // the tick count wraps
            if (elapsed >= wait)
                EndIncomplete(*node, w);
            else if (soonest == 0 || wait - elapsed < soonest)
                soonest = wait - elapsed;
        }
    }
    if (soonest == 0)
        host.KillTimer(kTimerNextFrame);
    else
        host.SetTimer(kTimerNextFrame, int(soonest), OnNextFrameTimer);
}

State StateOf(const DiagRequestNode &node, const DiagFrameRecord &start)
{
    if (start.nAnswerState == kStateBrokenOff)
        return State::BrokenOff;
    if (start.nAnswerState == kStateIncomplete)
        return State::Incomplete;
    if (start.nAnswerState == kStateOpen)
        return node.TakesAnswers() ? State::Open : State::Incomplete;
    return State::Whole;
}

QString FaultText(State state)
{
    switch (state) {
    case State::BrokenOff:
        return QStringLiteral(" Failed: Answer Broken Off (Wrong Sequence Number)");
    case State::Incomplete:
        return QStringLiteral(" Incomplete: Answer Ended Before Its Last Frame");
    case State::Open:
        return QStringLiteral(" Receiving: Answer Still Arriving");
    case State::Whole:
        break;
    }
    return QString();
}

bool IsWhole(const DiagRequestNode &node, const DiagFrameRecord &start)
{
    return StateOf(node, start) == State::Whole;
}

QString ResultText(const DiagRequestNode &node, const DiagFrameRecord &start, const QString &deviceReport)
{
    const State state = StateOf(node, start);
    if (state != State::Whole)
        return FaultText(state);
    return QStringLiteral(" Successful") + deviceReport;
}

void EndRefused(DiagRequestNode &node)
{
    node.bWaitingForEcho = 0;
    node.bAwaitResponse = 0;
    node.bActive = 0;
    node.bDone = 1;
}

namespace {
// The ECU's flow control that ends a request: an overflow or a reserved flow status (3 to F). Some services file
// it with the request's frames, others with the answers; the tester itself never sends either.
const DiagFrameRecord *EndingFlowControl(const DiagRequestNode &node)
{
    for (const DiagFrameRecord *list : {node.pRequestFrames, node.pResponseFrames})
        for (const DiagFrameRecord *r = list; r != nullptr; r = r->pNext)
            if (r->bUnfilled == 0 && r->bFlowControl != 0 && r->nLength > 0 && (r->abData[0] & 0xF0) == 0x30 &&
                (r->abData[0] & 0x0F) >= (kOverflowFlowControl & 0x0F))
                return r;
    return nullptr;
}
} // namespace

bool Refused(const DiagRequestNode &node)
{
    const DiagFrameRecord *r = EndingFlowControl(node);
    return r != nullptr && r->abData[0] == kOverflowFlowControl;
}

QString RefusalText()
{
    return QStringLiteral(" Failed: The ECU Refused The Request's Length (Flow Control Overflow)");
}

bool ReservedFlowStatus(const DiagRequestNode &node)
{
    const DiagFrameRecord *r = EndingFlowControl(node);
    return r != nullptr && r->abData[0] != kOverflowFlowControl;
}

QString ReservedFlowStatusText(const DiagRequestNode &node)
{
    const DiagFrameRecord *r = EndingFlowControl(node);
    return QString::asprintf(" Failed: The ECU Sent A Reserved Flow Status (Flow Control %02X)",
                             unsigned(r != nullptr ? r->abData[0] : 0));
}

bool KeptWaiting(const DiagRequestNode &node)
{
    return node.bKeptWaiting != 0;
}

QString KeptWaitingText()
{
    return QStringLiteral(" Failed: The ECU Kept Asking To Wait (Flow Control Wait)");
}

QString RequestFaultText(const DiagRequestNode &node)
{
    if (Refused(node))
        return RefusalText();
    if (ReservedFlowStatus(node))
        return ReservedFlowStatusText(node);
    if (KeptWaiting(node))
        return KeptWaitingText();
    if (respwait::PendingExpired(node))
        return respwait::PendingExpiredText();
    if (respwait::Unanswered(node))
        return respwait::UnansweredText();
    if (respwait::DeviceTimedOut(node))
        return respwait::DeviceTimeOutText();
    if (respwait::LinkLost(node))
        return respwait::LinkLostText();
    if (respwait::TransferUnconfirmed(node))
        return respwait::TransferUnconfirmedText(node);
    return QString();
}

QString WithRequestFault(const QString &requestText, const QString &fault)
{
    if (fault.isEmpty())
        return requestText;
    QString text = requestText;
    text.remove(QStringLiteral(" With USDT Timeout Error"));
    text.remove(QStringLiteral(" With USDT Sequence Error"));
    return text + fault;
}

bool DataGate::Shows(const DiagFrameRecord &record)
{
    auto entry = std::find_if(m_hidden.begin(), m_hidden.end(),
                              [&](const std::pair<uint32_t, bool> &e) { return e.first == record.nIdentifier; });
    if (record.bMessageStart != 0) {
        const State state = record.bNegative != 0 ? State::Whole : StateOf(m_node, record);
        const bool hidden = state == State::BrokenOff || state == State::Incomplete;
        if (entry == m_hidden.end())
            m_hidden.emplace_back(record.nIdentifier, hidden);
        else
            entry->second = hidden;
        return !hidden;
    }
    return entry == m_hidden.end() || !entry->second;
}

} // namespace answerseq
