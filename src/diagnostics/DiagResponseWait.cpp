#include "diagnostics/DiagResponseWait.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "app/DeviceAndChannelState.h"
#include "app/VXDevice.h"
#include "framework/OzmSFPMgr.h"
#include "platform/EventPump.h"
#include "platform/ProgramGlobals.h"
#include "platform/TimerHost.h"

#include <new>

#include <algorithm>

namespace respwait {

namespace {

// The waits (DiagRequestNode::nResponseWait) and the ends they and the device give (nResponseWaitEnd).
constexpr uint8_t kWaitP2 = 1;
constexpr uint8_t kWaitP2Star = 2;
constexpr uint8_t kWaitFirstAnswer = 3;
constexpr uint8_t kWaitTransfer = 4;
// No echo came by the transfer's bound: the request waits for the check of the device's answers.
constexpr uint8_t kWaitLinkCheck = 5;
constexpr uint8_t kEndDeviceTimeOut = 4;
constexpr uint8_t kEndNotConfirmed = 5;
constexpr uint8_t kEndNoFlowControl = 6;
constexpr uint8_t kEndLinkLost = 7;
constexpr uint8_t kJ1850Vpwm = 4;
constexpr uint8_t kJ1850Pwm = 5;
constexpr uint8_t kReadByPacketId = 0xAA;
constexpr uint8_t kSuppressBit = 0x80;
constexpr uint8_t kNegative = 0x7F;
constexpr uint8_t kResponsePending = 0x78;
constexpr uint8_t kSessionAnswer = 0x50;

// The program clock tick at which the running timer is due.
uint32_t g_nDue = 0;
// A check of the device's answers is posted and has not run yet.
bool g_bLinkCheckPosted = false;
void ResetLinkCheck()
{
    g_bLinkCheckPosted = false;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetLinkCheck);

bool IsPending(const DiagFrameRecord &r)
{
    return r.bNegative != 0 && r.nLength >= 4 && r.abData[1] == kNegative && r.abData[3] == kResponsePending;
}

uint32_t LimitOf(const DiagRequestNode &node)
{
    switch (node.nResponseWait) {
    case kWaitP2: return P2Ms();
    case kWaitFirstAnswer: return FirstAnswerMs(node);
    case kWaitTransfer: return TransferBoundMs();
    default: return P2StarMs();
    }
}

void EndByAnswer(DiagRequestNode &node)
{
    node.nResponseWait = 0;
    node.bTakesFollowUps = 0;
    node.bWaitingForEcho = 0;
    node.bAwaitResponse = 0;
    node.bActive = 0;
    node.bDone = 1;
}

void End(DiagRequestNode &node, uint8_t how)
{
    node.nResponseWaitEnd = how;
    node.nResponseWait = 0;
    node.bWaitingForEcho = 0;
    node.bAwaitResponse = 0;
    node.bActive = 0;
    node.bDone = 1;
}

// A request that ended before anything of it was seen on the bus gets one record without bytes: its row and its
// log line name the request and why it ended.
void GiveRecordWithoutBytes(DiagRequestNode &node)
{
    if (node.pRequestFrames != nullptr)
        return;
    auto *r = new (std::nothrow) DiagFrameRecord;
    if (r == nullptr)
        return;
    r->nIdentifier = node.nRequestId;
    r->nLength = 0;
    r->bUnfilled = 0;
    node.pRequestFrames = r;
    node.pRequestFramesTail = r;
}

void EndLinkLost(DiagRequestNode &node)
{
    End(node, kEndLinkLost);
    GiveRecordWithoutBytes(node);
}

// The request's transmission went unconfirmed: it ends, and the Information lines say so once, as the device's
// own reports do.
void EndUnconfirmed(DiagRequestNode &node)
{
    const bool firstFrameOut = node.pRequestFrames != nullptr;
    End(node, firstFrameOut ? kEndNoFlowControl : kEndNotConfirmed);
    GiveRecordWithoutBytes(node);
    COzmSFPMgr::GetInstance()->AppendStatusMessage(
        QString::fromLatin1(firstFrameOut ? "No Flow Control Within N_Bs" : "Transmission Not Confirmed By The Device") +
        QString::asprintf(" On Frame ID : %X", unsigned(node.nRequestId)));
}

bool AnyAwaitsLinkCheck()
{
    const CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    for (const DiagRequestNode *node = list != nullptr ? list->m_pHead : nullptr; node != nullptr; node = node->pNext)
        if (node->nResponseWait == kWaitLinkCheck)
            return true;
    return false;
}

// The posted check: the device is asked once for all the requests that wait for it (also those that came to wait
// while it was asked). Those still waiting afterwards end unconfirmed: the device answered, or could not be asked.
void CheckLink()
{
    if (!AnyAwaitsLinkCheck()) {
        g_bLinkCheckPosted = false;
        return;
    }
    const bool answers = g_pVXDevice == nullptr || g_pVXDevice->CheckDeviceAnswers();
    g_bLinkCheckPosted = false;
    const CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    for (DiagRequestNode *node = list != nullptr ? list->m_pHead : nullptr; node != nullptr; node = node->pNext) {
        if (node->nResponseWait != kWaitLinkCheck)
            continue;
        if (node->bAwaitResponse == 0)
            node->nResponseWait = 0; // ended otherwise meanwhile (the next request)
        else if (answers)
            EndUnconfirmed(*node);
        else
            EndLinkLost(*node);
    }
}

void AwaitLinkCheck(DiagRequestNode &node)
{
    node.nResponseWait = kWaitLinkCheck;
    if (g_bLinkCheckPosted)
        return;
    g_bLinkCheckPosted = true;
    platform::PostCall(&platform::TimerHost::Main(), [] { CheckLink(); });
}

// The timer runs no later than the wait just started ends; an earlier one already due stays.
void Arm(uint32_t ms)
{
    platform::TimerHost &host = platform::TimerHost::Main();
    const uint32_t now = answerseq::NowMs();
    if (host.IsTimerActive(kTimerResponseWait) && int32_t(g_nDue - now) <= int32_t(ms))
        return;
    g_nDue = now + ms;
    host.SetTimer(kTimerResponseWait, int(ms), OnTimer);
}

void Start(DiagRequestNode &node, uint8_t wait)
{
    node.nResponseWait = wait;
    node.nResponseWaitTick = answerseq::NowMs();
    Arm(LimitOf(node));
}

// GMLAN ReadDataByPacketIdentifier is answered by no message of its own: its packets come at the rate the request
// scheduled, the first of them maybe later than P2. Its request collects them until the next request.
bool PacketsAtTheirRate(const DiagRequestNode &node)
{
    return node.nProtocolMode == 0 && node.nSid == kReadByPacketId;
}

// 06 50 <type> <P2 high> <P2 low> <P2* high> <P2* low>: P2 in ms, P2* in 10 ms; a zero field leaves its default.
void TakeSessionTiming(const DiagFrameRecord &r)
{
    if (r.bNegative != 0 || r.bMessageStart == 0 || r.nLength < 7 || r.abData[0] < 6 || r.abData[0] > 7 ||
        r.abData[1] != kSessionAnswer)
        return;
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->m_nP2Ms = uint32_t(r.abData[3]) << 8 | r.abData[4];
    d->m_nP2StarMs = (uint32_t(r.abData[5]) << 8 | r.abData[6]) * 10;
}

} // namespace

uint32_t P2Ms()
{
    const uint32_t named = CDiagGlobalsMgr::GetInstance()->m_nP2Ms;
    return named != 0 ? named : kDefaultP2Ms;
}

uint32_t FirstAnswerMs(const DiagRequestNode &node)
{
    const bool j1850 = node.nProtocolCode == kJ1850Vpwm || node.nProtocolCode == kJ1850Pwm;
    return j1850 ? std::max(P2Ms(), kJ1850P2Ms) : P2Ms();
}

uint32_t P2StarMs()
{
    const uint32_t named = CDiagGlobalsMgr::GetInstance()->m_nP2StarMs;
    return named != 0 ? named : kDefaultP2StarMs;
}

bool SuppressesPositive(const uint8_t *request, uint32_t length, bool hasSubFunction)
{
    return hasSubFunction && request != nullptr && length >= 2 && (request[1] & kSuppressBit) != 0;
}

void MarkSuppressed(DiagRequestNode *node, bool suppressed)
{
    if (node != nullptr)
        node->bSuppressPositive = suppressed ? 1 : 0;
}

// The device has confirmed the request's transmission: the echo of its single frame, or of its first frame and then
// a flow control of the ECU for it.
bool TransferConfirmed(const DiagRequestNode &node)
{
    const DiagFrameRecord *first = node.pRequestFrames;
    if (first == nullptr || first->bUnfilled != 0)
        return false;
    if (node.bWaitingForEcho == 0 || first->nLength == 0 || (first->abData[0] & 0xF0) != 0x10)
        return true;
    for (const DiagFrameRecord *list : {node.pRequestFrames, node.pResponseFrames})
        for (const DiagFrameRecord *r = list; r != nullptr; r = r->pNext)
            if (r->bFlowControl != 0 && r->nIdentifier != node.nRequestId)
                return true;
    return false;
}

void Follow(DiagRequestNode &node, bool echoDone, const DiagFrameRecord *stored, bool isoSession)
{
    if (node.nResponseWait == kWaitTransfer && TransferConfirmed(node))
        node.nResponseWait = 0;
    if (stored != nullptr) {
        if (isoSession)
            TakeSessionTiming(*stored);
        // The final answer of a functional request's pending may still come after others' answers: only one
        // ECU's request ends by it.
        if (IsPending(*stored) && node.bPhysical != 0 && node.bAwaitResponse != 0)
            Start(node, kWaitP2Star);
        else
            node.nResponseWait = 0;
        // A final negative answer is the one ECU's last word on a physical request, in every family and for every
        // service: nothing of the request goes on after it.
        if (stored->bNegative != 0 && !IsPending(*stored) && node.bPhysical != 0)
            EndByAnswer(node);
        return;
    }
    if (!echoDone || node.pResponseFrames != nullptr || node.bAwaitResponse == 0)
        return;
    if (node.bSuppressPositive != 0)
        Start(node, kWaitP2);
    else if (!PacketsAtTheirRate(node))
        Start(node, kWaitFirstAnswer);
}

void OnTimer(unsigned timerId)
{
    if (timerId != kTimerResponseWait)
        return;
    platform::TimerHost &host = platform::TimerHost::Main();
    const CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    const uint32_t now = answerseq::NowMs();
    bool any = false;
    uint32_t soonest = 0;
    for (DiagRequestNode *node = list != nullptr ? list->m_pHead : nullptr; node != nullptr; node = node->pNext) {
        if (node->nResponseWait == 0 || node->nResponseWait == kWaitLinkCheck)
            continue;
        // Ended otherwise (the next request, an answer's end): the wait is over.
        if (node->bAwaitResponse == 0) {
            node->nResponseWait = 0;
            continue;
        }
        const uint32_t limit = LimitOf(*node);
        const uint32_t elapsed = now - node->nResponseWaitTick; // the tick count wraps
        if (elapsed >= limit && node->nResponseWait == kWaitTransfer && node->pRequestFrames == nullptr)
            AwaitLinkCheck(*node);
        else if (elapsed >= limit && node->nResponseWait == kWaitTransfer)
            EndUnconfirmed(*node);
        else if (elapsed >= limit)
            End(*node, node->nResponseWait);
        else if (!any || limit - elapsed < soonest) {
            soonest = limit - elapsed;
            any = true;
        }
    }
    if (!any) {
        host.KillTimer(kTimerResponseWait);
        return;
    }
    g_nDue = now + soonest;
    host.SetTimer(kTimerResponseWait, int(soonest), OnTimer);
}

uint32_t TransferBoundMs()
{
    const uint32_t named = CDiagGlobalsMgr::GetInstance()->m_nNextFrameWaitMs;
    return (named != 0 ? named : answerseq::kDefaultNextFrameWaitMs) + kDeviceMarginMs;
}

void StartTransferWait(DiagRequestNode *node)
{
    if (node != nullptr)
        Start(*node, kWaitTransfer);
}

bool TransferUnconfirmed(const DiagRequestNode &node)
{
    return node.nResponseWaitEnd == kEndNotConfirmed || node.nResponseWaitEnd == kEndNoFlowControl;
}

QString TransferUnconfirmedText(const DiagRequestNode &node)
{
    if (node.nResponseWaitEnd == kEndNoFlowControl)
        return QStringLiteral(" Failed: No Flow Control From The ECU (N_Bs Passed)");
    return QStringLiteral(" Failed: The Device Did Not Confirm The Request's Transmission (N_Bs Passed)");
}

void EndOnLinkLost()
{
    const CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    for (DiagRequestNode *node = list != nullptr ? list->m_pHead : nullptr; node != nullptr; node = node->pNext) {
        node->bTakesFollowUps = 0;
        if (node->bAwaitResponse != 0 || node->bWaitingForEcho != 0)
            EndLinkLost(*node);
    }
}

bool LinkLost(const DiagRequestNode &node)
{
    return node.nResponseWaitEnd == kEndLinkLost;
}

QString LinkLostText()
{
    return QStringLiteral(" Failed: The Link To The Device Was Lost");
}

bool PositiveSuppressed(const DiagRequestNode &node)
{
    return node.nResponseWaitEnd == kWaitP2;
}

QString SuppressedText()
{
    return QStringLiteral(" (positive response suppressed)");
}

bool PendingExpired(const DiagRequestNode &node)
{
    return node.nResponseWaitEnd == kWaitP2Star;
}

QString PendingExpiredText()
{
    return QStringLiteral(" Failed: No Final Answer After Response Pending (P2* Passed)");
}

bool Unanswered(const DiagRequestNode &node)
{
    return node.nResponseWaitEnd == kWaitFirstAnswer;
}

QString UnansweredText()
{
    return QStringLiteral(" Failed: No Response Within P2");
}

void EndOnDeviceTimeOut(DiagRequestNode &node)
{
    if (node.bWaitingForEcho != 0 || node.bAwaitResponse != 0)
        End(node, kEndDeviceTimeOut);
}

bool DeviceTimedOut(const DiagRequestNode &node)
{
    return node.nResponseWaitEnd == kEndDeviceTimeOut;
}

QString DeviceTimeOutText()
{
    return QStringLiteral(" Failed: The Device's Transport Timed Out (USDT Timeout Error)");
}

} // namespace respwait
