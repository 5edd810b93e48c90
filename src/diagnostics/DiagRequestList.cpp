#include "diagnostics/DiagRequestList.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagResponseWait.h"
#include "platform/TimerHost.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

void FreeRecords(DiagFrameRecord *r)
{
    while (r != nullptr) {
        DiagFrameRecord *next = r->pNext;
        delete r;
        r = next;
    }
}

bool HasRequestFrames(const DiagRequestNode *n)
{
    return n->pRequestFrames != nullptr;
}

bool IsShown(const DiagRequestNode *n)
{
    return n->pRequestFrames != nullptr && n->pRequestFrames->bUnfilled == 0;
}

void StopWaiting(DiagRequestNode *n)
{
    n->bWaitingForEcho = 0;
    n->bAwaitResponse = 0;
    n->bActive = 0;
    n->bTakesFollowUps = 0;
}

} // namespace

void DiagFrameRecord::Fill(uint32_t id, uint32_t length, const uint8_t *data)
{
    nIdentifier = id;
    nLength = std::min(length, kDataSize);
    std::memset(abData, 0, sizeof abData);
    if (data != nullptr)
        std::memcpy(abData, data, nLength);
    bUnfilled = 0;
}

CDiagRequestList::~CDiagRequestList()
{
    RemoveAll();
}

DiagRequestNode *CDiagRequestList::AddRequest(uint8_t serviceId, uint32_t protocolCode)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    diag->m_nRequestListWord = 0;
    diag->m_astrRequestTexts.clear();
    // A new request cancels the multi-response wait of an earlier one.
    platform::TimerHost::Main().KillTimer(kTimerMultiResponse);
    if (m_pTail != nullptr) {
        if (serviceId <= 9) {
            StopWaiting(m_pTail);
        } else {
            for (DiagRequestNode *n = m_pHead; n != nullptr; n = n->pNext)
                StopWaiting(n);
        }
    }
    auto *node = new (std::nothrow) DiagRequestNode;
    if (node == nullptr)
        return nullptr;
    node->bPhysical = 1;
    node->bWaitingForEcho = node->bAwaitResponse = node->bActive = 1;
    node->nSid = serviceId;
    node->nSequence = m_nCount + 1;
    node->nProtocolCode = protocolCode;
    node->nProtocolMode = diag->m_nProtocolMode;
    node->nSentTick = answerseq::NowMs();
    if (m_pTail == nullptr) {
        m_pHead = m_pTail = m_pCurrent = m_pCollecting = node;
    } else {
        node->pPrev = m_pTail;
        m_pTail->pNext = node;
        m_pTail = m_pCurrent = node;
    }
    if (serviceId == 0x1A || serviceId == 0x3B || serviceId == 0xA9)
        platform::TimerHost::Main().SetTimer(kTimerMultiResponse, int(diag->m_nMultiRespTimeout),
                                             &CDiagRequestList::OnMultiResponseTimeout);
    ++m_nCount;
    return node;
}

DiagFrameRecord *CDiagRequestList::AddFrameRecord(uint8_t, int toRequest)
{
    DiagRequestNode *node = toRequest != 0 ? m_pTail : m_pCollecting;
    if (node == nullptr)
        return nullptr;
    auto *r = new (std::nothrow) DiagFrameRecord;
    if (r == nullptr)
        return nullptr;
    DiagFrameRecord *&head = toRequest != 0 ? node->pRequestFrames : node->pResponseFrames;
    DiagFrameRecord *&tail = toRequest != 0 ? node->pRequestFramesTail : node->pResponseFramesTail;
    if (head == nullptr)
        head = r;
    else
        tail->pNext = r;
    tail = r;
    return r;
}

DiagRequestNode *CDiagRequestList::MoveFirst()
{
    m_pCurrent = m_pHead;
    return m_pCurrent;
}

DiagRequestNode *CDiagRequestList::MoveNext()
{
    if (m_pCurrent == nullptr)
        return nullptr;
    DiagRequestNode *n = m_pCurrent->pNext;
    while (n != nullptr && !HasRequestFrames(n))
        n = n->pNext;
    m_pCurrent = n;
    return n;
}

DiagRequestNode *CDiagRequestList::MovePrev()
{
    if (m_pCurrent == nullptr)
        return nullptr;
    DiagRequestNode *n = m_pCurrent->pPrev;
    while (n != nullptr && !HasRequestFrames(n))
        n = n->pPrev;
    m_pCurrent = n;
    return n;
}

uint32_t CDiagRequestList::CountShown() const
{
    uint32_t count = 0;
    for (const DiagRequestNode *n = m_pHead; n != nullptr; n = n->pNext)
        count += IsShown(n) ? 1 : 0;
    return count;
}

uint32_t CDiagRequestList::IndexOf(const DiagRequestNode *node) const
{
    uint32_t count = 0;
    for (const DiagRequestNode *n = m_pHead; n != nullptr; n = n->pNext) {
        count += IsShown(n) ? 1 : 0;
        if (n == node)
            break;
    }
    return count;
}

DiagRequestNode *CDiagRequestList::FindWaitingRequest()
{
    for (DiagRequestNode *n = m_pWaitSearchStart != nullptr ? m_pWaitSearchStart : m_pHead; n != nullptr;
         n = n->pNext) {
        if (n->TakesAnswers() || n->bWaitingForEcho != 0 || n->bActive != 0) {
            m_pCollecting = n;
            m_pWaitSearchStart = n;
            return n;
        }
    }
    m_pWaitSearchStart = m_pTail;
    return nullptr;
}

namespace {
// The request's own frames went out segmented: its first echoed frame is a first frame.
bool SentSegmented(const DiagRequestNode &n)
{
    const DiagFrameRecord *first = n.pRequestFrames;
    return first != nullptr && first->bUnfilled == 0 && first->nLength > 0 && (first->abData[0] & 0xF0) == 0x10;
}

// The ECU's flow control ended the request's transfer; the device reports that at once.
bool EndedByFlowControl(const DiagRequestNode &n)
{
    return answerseq::Refused(n) || answerseq::ReservedFlowStatus(n) || answerseq::KeptWaiting(n);
}
} // namespace

DiagRequestNode *CDiagRequestList::ReportedRequest(uint32_t id)
{
    const uint32_t now = answerseq::NowMs();
    const uint32_t wait = respwait::TransferBoundMs() - respwait::kDeviceMarginMs;
    DiagRequestNode *newest = GetLast();
    for (DiagRequestNode *n = newest; n != nullptr; n = n->pPrev) {
        if (answerseq::MayHaveTimedOut(*n, id))
            return n;
        if (n->nRequestId != id)
            continue;
        if (SentSegmented(*n) && (EndedByFlowControl(*n) || now - n->nSentTick >= wait))
            return n;
        // A newer request on the identifier whose transfer the device cannot be reporting: an older one's
        // report is the older one's.
    }
    return newest;
}

void CDiagRequestList::RemoveAll()
{
    DiagRequestNode *n = m_pHead;
    while (n != nullptr) {
        DiagRequestNode *next = n->pNext;
        FreeRecords(n->pRequestFrames);
        FreeRecords(n->pResponseFrames);
        delete n;
        n = next;
    }
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (diag->m_pSelectedRequest != nullptr) {
        diag->m_pSelectedRequest = nullptr;
        diag->m_bShowSelectedRecord = 0;
    }
    m_nCount = 0;
    m_pHead = m_pTail = m_pCurrent = m_pCollecting = m_pWaitSearchStart = nullptr;
}

void CDiagRequestList::OnMultiResponseTimeout(unsigned timerId)
{
    if (timerId != kTimerMultiResponse)
        return;
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    if (DiagRequestNode *n = list != nullptr ? list->m_pTail : nullptr) {
        const bool physicalA9 = n->bPhysical != 0 && n->nSid == 0xA9;
        if (!physicalA9 || n->bAwaitResponse != 0) {
            n->bTimedOut = 1;
            n->bDone = 1;
        }
        n->bAwaitResponse = 0;
    }
    platform::TimerHost::Main().KillTimer(kTimerMultiResponse);
}
