#include "diagnostics/DiagResponseWait.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "platform/TimerHost.h"

namespace respwait {

namespace {

constexpr uint8_t kWaitP2 = 1;
constexpr uint8_t kWaitP2Star = 2;
constexpr uint8_t kSuppressBit = 0x80;
constexpr uint8_t kNegative = 0x7F;
constexpr uint8_t kResponsePending = 0x78;
constexpr uint8_t kSessionAnswer = 0x50;

// The program clock tick at which the running timer is due.
uint32_t g_nDue = 0;

bool IsPending(const DiagFrameRecord &r)
{
    return r.bNegative != 0 && r.nLength >= 4 && r.abData[1] == kNegative && r.abData[3] == kResponsePending;
}

uint32_t LimitOf(const DiagRequestNode &node)
{
    return node.nResponseWait == kWaitP2 ? P2Ms() : P2StarMs();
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

void Follow(DiagRequestNode &node, bool echoDone, const DiagFrameRecord *stored, bool isoSession)
{
    if (stored != nullptr) {
        if (isoSession)
            TakeSessionTiming(*stored);
        // The final answer of a functional request's pending may still come after others' answers: only one
        // ECU's request ends by it.
        if (IsPending(*stored) && node.bPhysical != 0 && node.bAwaitResponse != 0)
            Start(node, kWaitP2Star);
        else
            node.nResponseWait = 0;
        return;
    }
    if (echoDone && node.bSuppressPositive != 0 && node.pResponseFrames == nullptr && node.bAwaitResponse != 0)
        Start(node, kWaitP2);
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
        if (node->nResponseWait == 0)
            continue;
        // Ended otherwise (the next request, an answer's end): the wait is over.
        if (node->bAwaitResponse == 0) {
            node->nResponseWait = 0;
            continue;
        }
        const uint32_t limit = LimitOf(*node);
        const uint32_t elapsed = now - node->nResponseWaitTick; // the tick count wraps
        if (elapsed >= limit) {
            node->nResponseWaitEnd = node->nResponseWait;
            node->nResponseWait = 0;
            node->bAwaitResponse = 0;
            node->bActive = 0;
            node->bDone = 1;
        } else if (!any || limit - elapsed < soonest) {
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

} // namespace respwait
