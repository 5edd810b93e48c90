// ReadDataByPeriodicIdentifier's answers: the periodic messages that follow one request, kept as one record (or
// one chain of a first frame, the tester's flow control and the consecutive frames) per periodic identifier and
// sending ECU, each written over in place by the next message of the same identifier from the same ECU.
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/CLocaleNumbers.h"

namespace {
constexpr uint32_t kEchoFlag = 0x02;
constexpr uint8_t kStopSending = 0x04; // the transmission mode that stops the periodic messages

bool IsConsecutive(const uint8_t *data)
{
    return (data[0] & 0xF0) == 0x20;
}

DiagFrameRecord *NewRecord(uint32_t id, uint8_t length, const uint8_t *data)
{
    auto *r = new (std::nothrow) DiagFrameRecord;
    if (r != nullptr)
        r->Fill(id, length, data);
    return r;
}

void AppendRecord(DiagRequestNode *node, DiagFrameRecord *r)
{
    if (node->pResponseFrames == nullptr)
        node->pResponseFrames = r;
    else
        node->pResponseFramesTail->pNext = r;
    node->pResponseFramesTail = r;
    node->bDone = 1;
}

void InsertAfter(DiagRequestNode *node, DiagFrameRecord *at, DiagFrameRecord *r)
{
    r->pNext = at->pNext;
    at->pNext = r;
    if (node->pResponseFramesTail == at)
        node->pResponseFramesTail = r;
    node->bDone = 1;
}

// Removes the records right after 'at' while they are consecutive or flow-control frames.
void RemoveOldFrames(DiagRequestNode *node, DiagFrameRecord *at)
{
    while (at->pNext != nullptr && (IsConsecutive(at->pNext->abData) || at->pNext->abData[0] == 0x30)) {
        DiagFrameRecord *gone = at->pNext;
        at->pNext = gone->pNext;
        if (node->pResponseFramesTail == gone)
            node->pResponseFramesTail = at;
        delete gone;
    }
}

// The consecutive frames a first frame announces.
uint32_t AnnouncedFrames(const uint8_t *data, uint8_t length)
{
    const uint32_t total = (uint32_t(data[0] & 0x0F) << 8) | uint32_t(length > 1 ? data[1] : 0);
    return total > 6 ? (total - 6 + 6) / 7 : 0;
}
} // namespace

bool CISODiagSID2A::IsRequestedPid(uint8_t pid, const std::vector<uint8_t> &requested)
{
    for (uint8_t r : requested) {
        if (r == 0)
            return false;
        if (r == pid)
            return true;
    }
    return false;
}

std::vector<uint8_t> CISODiagSID2A::RequestedPids() const
{
    if (!m_bRecordsInRequest)
        return {m_byIniPid};
    return m_abPhysReqBytes.size() > 2 ? std::vector<uint8_t>(m_abPhysReqBytes.begin() + 2, m_abPhysReqBytes.end())
                                       : std::vector<uint8_t>();
}

void CISODiagSID2A::ClearUpdate()
{
    m_byUpdatingPid = 0xFF;
    m_nUpdatingEcuId = 0;
    m_byUpdateFramesLeft = 0;
    m_byUpdateFramesTotal = 0;
}

DiagFrameRecord *CISODiagSID2A::UpdatedFirstFrame(const DiagRequestNode *node, const uint32_t *id) const
{
    const int keyAt = m_byResponseType == 1 ? 3 : 2;
    for (DiagFrameRecord *r = node->pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bSingleFrame == 0 && r->bMessageStart != 0 && int(r->nLength) > keyAt &&
            r->abData[keyAt] == m_byUpdatingPid && (id == nullptr || r->nIdentifier == *id))
            return r;
    }
    return nullptr;
}

namespace {
// Whether the answers began segmented: their first record that is no negative answer (a response pending before
// them is a single frame of its own) is a first frame.
bool BeganSegmented(const DiagRequestNode &node)
{
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext)
        if (r->bNegative == 0)
            return r->bSingleFrame == 0;
    return false;
}
} // namespace

bool CISODiagSID2A::PlaceUpdateFrame(DiagRequestNode *node, uint32_t id, uint8_t length, const uint8_t *data,
                                     bool flowControl)
{
    // With several ECUs sending the same identifier, the flow control belongs to the chain of the ECU whose
    // message is being written over, not to the first chain of that identifier.
    DiagFrameRecord *first = UpdatedFirstFrame(node, flowControl ? &m_nUpdatingEcuId : &id);
    if (first == nullptr)
        return false;
    DiagFrameRecord *at = first;
    for (uint32_t k = 0; k < m_byUpdateFramesTotal - m_byUpdateFramesLeft; ++k) {
        at = at->pNext;
        if (at == nullptr)
            break;
    }
    if (at != nullptr) {
        if (DiagFrameRecord *r = NewRecord(id, length, data)) {
            r->bSingleFrame = 0;
            r->bFlowControl = flowControl ? 1 : 0;
            InsertAfter(node, at, r);
        }
    }
    // A frame the list has no place for is dropped; either way it counts as placed.
    if (--m_byUpdateFramesLeft == 0) {
        m_byUpdatingPid = 0xFF;
        if (!flowControl)
            m_byUpdateFramesTotal = 0;
    }
    return true;
}

uint32_t CISODiagSID2A::OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                        uint8_t length, uint8_t *data, uint32_t flags)
{
    if (node == nullptr)
        return 0;
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    const bool std11 = d->m_strDiagProtocol == QLatin1String("CAN - STD");
    const bool ext = d->m_strDiagProtocol == QLatin1String("CAN - EXT");
    if ((!std11 && !ext) || length == 0 || data == nullptr)
        return 1;
    const bool echo = (flags & kEchoFlag) != 0;
    if (ext && !echo && !IsExtResponseIdWord(id))
        return 0;
    const bool own = node->nChannel == channel;
    const bool physical = node->bPhysical != 0;
    const bool secondIs7F = length > 1 && data[1] == 0x7F;
    const bool awaiting = own && node->TakesAnswers();

    // The tester's own flow control during a periodic first frame's message.
    if (echo && data[0] == 0x30) {
        if (!awaiting || secondIs7F || !BeganSegmented(*node))
            return 1;
        uint32_t expected = 0;
        if (ext)
            expected = isoresp::IsTesterFlowControlId29(*node, id) ? id : ~id;
        else if (physical)
            expected = node->nRequestId;
        else // the answering ECU's physical identifier: the ranges are the identifiers plus and minus a half width
            expected = d->m_nPhyslAddr +
                       (COzmGlobalsMgr::GetInstance()->m_nFuncMultiFrameResponderId - d->m_nRespIdRangeFirst) -
                       (d->m_nRespIdRangeLast - d->m_nRespIdRangeFirst) / 2;
        if (id != expected)
            return 1;
        if (m_byUpdateFramesLeft == 0 || !PlaceUpdateFrame(node, id, length, data, true)) {
            if (DiagFrameRecord *r = NewRecord(id, length, data)) {
                r->bSingleFrame = 0;
                r->bFlowControl = 1;
                AppendRecord(node, r);
            }
        }
        node->bActive = 0;
        return 1;
    }
    // The request's own frames, the ECU's flow control during it and negative responses go the common way.
    static const IsoResponseRules common = [] {
        IsoResponseRules r;
        r.compare = IsoResponseRules::Compare::None;
        return r;
    }();
    const uint8_t none[2] = {0, 0};
    const bool negative = data[0] <= 0x0F && secondIs7F;
    if (echo || negative || (data[0] == 0x30 && node->bWaitingForEcho != 0 && node->pRequestFrames != nullptr))
        return isoresp::HandleFrame(*this, 0x2A, common, none, node, channel, timeStamp, id, length, data, flags);

    if (!awaiting || secondIs7F)
        return 1;
    if (std11) {
        const bool accepted = physical ? id == d->m_nUsdtRespId
                                       : id >= d->m_nRespIdRangeFirst && id <= d->m_nRespIdRangeLast;
        if (!accepted)
            return 1;
    }
    const std::vector<uint8_t> requested = RequestedPids();
    auto at = [&](int i) { return i < int(length) ? int(data[i]) : -1; };

    // The positive answer, 6A alone, is the request's final answer: it ends a physical request, whose periodic
    // messages are still filed to it as its follow-ups until the next request (none follow a stop, mode 04).
    if (data[0] == 0x01 && length >= 2 && data[1] == 0x6A) {
        if (node->bAwaitResponse == 0)
            return 1;
        node->nResponseTime = timeStamp;
        if (DiagFrameRecord *r = NewRecord(id, length, data)) {
            r->bMessageStart = 1;
            AppendRecord(node, r);
        }
        node->bActive = 0;
        if (physical) {
            node->bAwaitResponse = 0;
            node->bWaitingForEcho = 0;
            node->bTakesFollowUps = m_abPhysReqBytes.size() > 1 && m_abPhysReqBytes[1] == kStopSending ? 0 : 1;
        }
        return 1;
    }
    auto periodicAt = [&](int i) {
        return m_byResponseType == 1 ? at(i) == 0x6A
                                     : m_byResponseType == 2 && at(i) >= 0 && IsRequestedPid(uint8_t(at(i)), requested);
    };

    if (IsConsecutive(data)) {
        if (data[0] == 0x2F)
            d->m_bFinalResponseSeen = 1;
        if ((data[0] == 0x20 && d->m_bFinalResponseSeen == 0) || node->pResponseFrames == nullptr)
            return 1;
        if (m_byUpdateFramesLeft != 0 && PlaceUpdateFrame(node, id, length, data, false))
            return 1;
        if (DiagFrameRecord *r = NewRecord(id, length, data)) {
            r->bSingleFrame = 0;
            AppendRecord(node, r);
        }
        if (physical)
            ++node->nFrameCount2;
        return 1;
    }

    // A periodic single frame: its key is the identifier after 6A (type 1) or the first data byte (type 2).
    if (data[0] <= 0x0F && periodicAt(1)) {
        const int keyAt = m_byResponseType == 1 ? 2 : 1;
        ClearUpdate();
        for (DiagFrameRecord *r = node->pResponseFrames; r != nullptr; r = r->pNext) {
            if (r->bSingleFrame != 0 && r->nIdentifier == id && int(r->nLength) > keyAt &&
                int(r->abData[keyAt]) == at(keyAt)) {
                r->Fill(id, length, data);
                node->bDone = 1;
                return 1;
            }
        }
        if (DiagFrameRecord *r = NewRecord(id, length, data)) {
            r->bMessageStart = 1;
            AppendRecord(node, r);
        }
        node->nResponseTime = timeStamp;
        node->bActive = 0;
        return 1;
    }

    // A periodic first frame: the older copy of its message is written over and its old frames removed; the
    // frames that follow are placed in their old order.
    if ((data[0] & 0xF0) == 0x10 && periodicAt(2)) {
        const int keyAt = m_byResponseType == 1 ? 3 : 2;
        const uint32_t frames = AnnouncedFrames(data, length);
        ClearUpdate();
        DiagFrameRecord *older = nullptr;
        for (DiagFrameRecord *r = node->pResponseFrames; r != nullptr && older == nullptr; r = r->pNext) {
            if (r->bSingleFrame == 0 && r->bMessageStart != 0 && r->nIdentifier == id && int(r->nLength) > keyAt &&
                int(r->abData[keyAt]) == at(keyAt))
                older = r;
        }
        if (older != nullptr) {
            older->Fill(id, length, data);
            node->bDone = 1;
            RemoveOldFrames(node, older);
            m_byUpdatingPid = uint8_t(at(keyAt));
            m_nUpdatingEcuId = id;
            m_byUpdateFramesLeft = m_byUpdateFramesTotal = frames + 1;
        } else if (DiagFrameRecord *r = NewRecord(id, length, data)) {
            r->bMessageStart = 1;
            r->bSingleFrame = 0;
            AppendRecord(node, r);
            node->nResponseTime = timeStamp;
            node->bActive = 1;
        }
        if (physical) {
            node->nExpectedFrames = frames + 1;
            node->nFrameCount2 = 1;
        }
        if (ext)
            CCanDiagServs::Compute29BitResponseId(id);
        else if (!physical)
            COzmGlobalsMgr::GetInstance()->m_nFuncMultiFrameResponderId = id;
        return 1;
    }

    // The ECU's flow control while answers are stored.
    if (data[0] == 0x30 && node->pResponseFrames != nullptr) {
        if (DiagFrameRecord *r = NewRecord(id, length, data)) {
            r->bSingleFrame = 0;
            AppendRecord(node, r);
        }
        node->bActive = 0;
    }
    return 1;
}

// ---- ResponseOnEvent

uint32_t CISODiagSID86::OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                        uint8_t length, uint8_t *data, uint32_t flags)
{
    IsoResponseRules rules;
    rules.compare = IsoResponseRules::Compare::None;
    rules.positiveTakesFollowUps = true;
    const std::vector<uint8_t> respondTo = diagtext::ParseHexByteText(T("ServiceToRespondToRecord"));
    if (m_bRecordsInRequest && !respondTo.empty() && respondTo[0] != 0)
        rules.alternativeRsid = (respondTo[0] + 0x40) & 0xFF;
    const uint8_t none[2] = {0, 0};
    return isoresp::HandleFrame(*this, 0x86, rules, none, node, channel, timeStamp, id, length, data, flags);
}
