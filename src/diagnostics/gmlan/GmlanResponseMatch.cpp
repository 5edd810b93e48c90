#include "diagnostics/gmlan/GmlanResponseMatch.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagSegmentedAnswer.h"

namespace gmlanmatch {

namespace {

constexpr uint32_t kEchoFlag = 0x2;
constexpr uint8_t kNegative = 0x7F;
constexpr uint8_t kWaitFlowControl = 0x31;
constexpr uint8_t kOverflowFlowControl = 0x32;
constexpr uint8_t kResponsePending = 0x78;

DiagFrameRecord *AddRecord(uint8_t sid, bool toRequest, uint32_t id, uint8_t length, const uint8_t *data)
{
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    DiagFrameRecord *r = list != nullptr ? list->AddFrameRecord(sid, toRequest ? 1 : 0) : nullptr;
    if (r != nullptr)
        r->Fill(id, length, data);
    return r;
}

// A received frame of the node's channel while it waits for an answer, from one of its USDT response identifiers.
bool IsAnswerFrame(const DiagRequestNode *node, uint8_t channel, uint32_t id, uint32_t flags)
{
    return (flags & kEchoFlag) == 0 && node->nChannel == channel && node->bAwaitResponse != 0 &&
           CCanDiagServs::IsGmUsdtResponseId(node, id);
}

} // namespace

bool StoreEcho(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
               uint8_t length, const uint8_t *data, uint32_t flags)
{
    const uint8_t at = node->bPhysical != 0 ? 1 : 2;
    if ((flags & kEchoFlag) == 0 || node->nChannel != channel || node->bWaitingForEcho == 0 ||
        node->nRequestId != id || length <= at || data[at] != rules.sid)
        return false;
    if (AddRecord(rules.sid, true, id, length, data) == nullptr)
        return false;
    node->nRequestTime = timeStamp;
    node->bWaitingForEcho = 0;
    node->bDone = 1;
    node->bActive = 0;
    return true;
}

bool StoreSegmentedEcho(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                        uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if ((flags & kEchoFlag) == 0 || node->nChannel != channel || node->bWaitingForEcho == 0 || node->nRequestId != id)
        return false;
    const bool physical = node->bPhysical != 0;
    // A functional frame carries the extended address before its protocol control byte.
    const uint8_t pciAt = physical ? 0 : 1;
    if (length <= pciAt)
        return false;
    const uint8_t kind = data[pciAt] & 0xF0;
    bool stored = false;
    // Only a single or first frame can be the start of the request: a consecutive frame whose data happen to
    // hold the service id is not.
    const bool physicalFirst = (length > 1 && data[1] == rules.sid) ||
                               (!rules.physicalEchoIsSingleFrame && length > 2 && data[2] == rules.sid);
    const bool first =
        (kind == 0x00 || kind == 0x10) &&
        (physical ? physicalFirst : ((length > 2 && data[2] == rules.sid) || (length >= 4 && data[3] == rules.sid)));
    if (first) {
        if (AddRecord(rules.sid, true, id, length, data) == nullptr)
            return false;
        node->nRequestTime = timeStamp;
        if (physical && (data[0] & 0x10) != 0 && length > 1) {
            const uint32_t total = (uint32_t(data[0] & 0x0F) << 8) + data[1];
            node->nExpectedFrames = (total > 6 ? (total - 6 + 6) / 7 : 0) + 1;
        } else {
            node->nExpectedFrames = 1;
            node->bActive = 0;
        }
        node->nFrameCount = 1;
        stored = true;
    } else if (physical && kind == 0x20) {
        CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
        bool taken = true;
        switch (rules.echoedFrames) {
        case GmlanMatchRules::EchoedFrames::WrapRule:
            if (data[0] == 0x2F)
                diag->m_bEchoSeqWrapped = 1;
            // Sequence number 0 follows 0x2F: before the first wrap a frame 0x20 is no frame of this request.
            taken = data[0] != 0x20 || diag->m_bEchoSeqWrapped != 0;
            break;
        case GmlanMatchRules::EchoedFrames::NoZero: taken = data[0] != 0x20; break;
        case GmlanMatchRules::EchoedFrames::All: break;
        }
        if (taken) {
            if (AddRecord(rules.sid, true, id, length, data) == nullptr)
                return false;
            ++node->nFrameCount;
            stored = true;
        }
    }
    if (stored)
        node->bDone = 1;
    if (physical && node->nFrameCount == node->nExpectedFrames && node->bActive == 0)
        node->bWaitingForEcho = 0;
    return stored;
}

bool StoreEcuFlowControl(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t id,
                         uint8_t length, const uint8_t *data, uint32_t flags)
{
    // Continue to send; wait, which holds the transfer until the ECU's next flow control; overflow: the ECU
    // cannot take a message of this length; or a reserved flow status (3 to F), after which no sender goes on.
    const bool overflow = length >= 1 && data[0] == kOverflowFlowControl;
    const bool wait = length >= 1 && data[0] == kWaitFlowControl;
    const bool reserved = length >= 1 && (data[0] & 0xF0) == 0x30 && (data[0] & 0x0F) >= 3;
    if ((flags & kEchoFlag) != 0 || length < 1 || (data[0] != 0x30 && !wait && !overflow && !reserved) ||
        node->nChannel != channel ||
        node->bWaitingForEcho == 0 || (length > 1 && data[1] == kNegative) || node->pRequestFrames == nullptr ||
        !CCanDiagServs::IsGmUsdtResponseId(node, id))
        return false;
    DiagFrameRecord *r = AddRecord(rules.sid, !rules.ecuFlowControlWithAnswer, id, length, data);
    if (r == nullptr)
        return false;
    r->bFlowControl = 1;
    r->bMessageStart = 0;
    r->bSingleFrame = 0;
    node->bDone = 1;
    // A wait leaves the transfer under way: the frames still to send follow the ECU's next "continue to send".
    if (!wait)
        node->bActive = 0;
    // The device's transmitter gives up: no further frame of the request and no answer to it will come.
    if (overflow || reserved)
        answerseq::EndRefused(*node);
    return true;
}

bool StoreSegmentedAnswer(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                          uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if (length < 1 || !IsAnswerFrame(node, channel, id, flags))
        return false;
    const uint8_t positive = uint8_t(rules.sid + 0x40);
    const bool physical = node->bPhysical != 0;
    bool stored = false;
    if (length > 1 && data[1] == positive && data[0] < 8) {
        node->nResponseTime = timeStamp;
        if (physical)
            node->bAwaitResponse = 0;
        DiagFrameRecord *r = AddRecord(rules.sid, false, id, length, data);
        if (r == nullptr)
            return false;
        r->bMessageStart = 1;
        node->bActive = 0;
        stored = true;
    } else if (length > 2 && (data[0] == 0x10 || (rules.longAnswers && (data[0] & 0xF0) == 0x10)) &&
               data[2] == positive) {
        // Without longAnswers only answers below 256 bytes are followed: their first byte is exactly 0x10.
        const uint32_t total = (uint32_t(data[0] & 0x0F) << 8) | data[1];
        node->nResponseTime = timeStamp;
        DiagFrameRecord *r = AddRecord(rules.sid, false, id, length, data);
        if (r == nullptr)
            return false;
        r->bMessageStart = 1;
        r->bSingleFrame = 0;
        node->bActive = 1;
        if (physical) {
            node->nExpectedFrames = (total > 6 ? (total - 6 + 6) / 7 : 0) + 1;
            node->nFrameCount2 = 1;
        }
        stored = true;
    } else if (rules.receivedFlowControlWithAnswer && data[0] == 0x30 && node->pResponseFrames != nullptr) {
        DiagFrameRecord *r = AddRecord(rules.sid, false, id, length, data);
        if (r == nullptr)
            return false;
        r->bSingleFrame = 0;
        node->bActive = 0;
        stored = true;
    } else if ((data[0] & 0xF0) == 0x20 && node->pResponseFrames != nullptr) {
        CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
        if (data[0] == 0x2F)
            diag->m_bRespSeqWrapped = 1;
        if (data[0] != 0x20 || diag->m_bRespSeqWrapped != 0) {
            DiagFrameRecord *r = AddRecord(rules.sid, false, id, length, data);
            if (r == nullptr)
                return false;
            r->bSingleFrame = 0;
            if (physical) {
                ++node->nFrameCount2;
                // The last frame of the answer ends a physical request once the flow control went out.
                if (node->nFrameCount2 == node->nExpectedFrames && node->bActive == 0)
                    node->bAwaitResponse = 0;
            }
            stored = true;
        }
    }
    if (stored)
        node->bDone = 1;
    return stored;
}

bool StoreOwnFlowControl(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t id,
                         uint8_t length, const uint8_t *data, uint32_t flags)
{
    if ((flags & kEchoFlag) == 0 || length < 1 || data[0] != 0x30 || node->nChannel != channel ||
        (length > 1 && data[1] == kNegative))
        return false;
    // The answer this flow control goes with is the current one: a response pending before it is a single frame
    // of its own. Looked for only for the tester's flow control: the walk over the answer's records must not run
    // for every frame of it.
    const DiagFrameRecord *start = answerseq::AnswerStart(*node);
    if (start == nullptr || start->bSingleFrame != 0)
        return false;
    const bool fromTester = node->bPhysical != 0
                                ? id == node->nRequestId
                                : (id >= 0x240 && id <= 0x25F) || (id >= 0x7E0 && id <= 0x7E7);
    if (!fromTester)
        return false;
    DiagFrameRecord *r = AddRecord(rules.sid, false, id, length, data);
    if (r == nullptr)
        return false;
    r->bFlowControl = 1;
    r->bMessageStart = 0;
    r->bSingleFrame = 0;
    node->bDone = 1;
    node->bActive = 0;
    if (node->bPhysical != 0 && node->nFrameCount2 > 1 && node->nFrameCount2 == node->nExpectedFrames)
        node->bAwaitResponse = 0;
    return true;
}

bool StoreUudtAnswer(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                     uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if ((flags & kEchoFlag) != 0 || length < 1 || node->nChannel != channel || node->bAwaitResponse == 0 ||
        data[0] != rules.subFunction || !CCanDiagServs::IsGmUudtResponseId(node, id))
        return false;
    node->nResponseTime = timeStamp;
    const bool endMarker = length >= 4 && data[1] == 0 && data[2] == 0 && data[3] == 0;
    if (node->bPhysical != 0 && (rules.subFunction == 0x80 || (rules.subFunction == 0x81 && endMarker)))
        node->bAwaitResponse = 0;
    DiagFrameRecord *r = AddRecord(rules.sid, false, id, length, data);
    if (r == nullptr)
        return false;
    r->bMessageStart = 1;
    node->bDone = 1;
    node->bActive = 0;
    return true;
}

bool StorePacketAnswer(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                       uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if ((flags & kEchoFlag) != 0 || length < 1 || node->nChannel != channel || node->bAwaitResponse == 0 ||
        !CCanDiagServs::IsGmUudtResponseId(node, id))
        return false;
    // A negative answer among the records holds no packet.
    int records = 0;
    bool onlyNegative = true;
    for (DiagFrameRecord *r = node->pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bNegative == 0 && r->nLength >= 1 && r->abData[0] == data[0]) {
            r->Fill(id, length, data);
            node->bDone = 1;
            return true;
        }
        ++records;
        onlyNegative = onlyNegative && r->bNegative != 0;
    }
    const bool opens = records == 0 || (records == 1 && onlyNegative);
    DiagFrameRecord *r = AddRecord(rules.sid, false, id, length, data);
    if (r == nullptr)
        return false;
    if (opens) {
        node->nResponseTime = timeStamp;
        r->bMessageStart = 1;
    }
    node->bDone = 1;
    return true;
}

bool StorePositive(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                   uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if (!rules.filesPositive || length < 2 || data[1] != uint8_t(rules.sid + 0x40) ||
        !IsAnswerFrame(node, channel, id, flags))
        return false;
    if (rules.positiveRepeatsPid && (length < 4 || data[2] != rules.pidHigh || data[3] != rules.pidLow))
        return false;
    node->nResponseTime = timeStamp;
    if (node->bPhysical != 0)
        node->bAwaitResponse = 0;
    DiagFrameRecord *r = AddRecord(rules.sid, false, id, length, data);
    if (r == nullptr)
        return false;
    r->bMessageStart = 1;
    node->bDone = 1;
    if (!rules.answersKeepTransfer)
        node->bActive = 0;
    return true;
}

void StoreSegmentedOneFrameAnswer(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel,
                                  uint32_t timeStamp, uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if (!rules.filesPositive || node->nChannel != channel || node->bAwaitResponse == 0)
        return;
    const bool echo = (flags & kEchoFlag) != 0;
    seganswer::PositiveForm form;
    form.rsid = uint8_t(rules.sid + 0x40);
    if (rules.positiveRepeatsPid) {
        form.compare[0] = rules.pidHigh;
        form.compare[1] = rules.pidLow;
    }
    const bool testerFcId = node->bPhysical != 0 ? id == node->nRequestId
                                                 : (id >= 0x240 && id <= 0x25F) || (id >= 0x7E0 && id <= 0x7E7);
    seganswer::Take(form, node, timeStamp, id, data, length, echo, !echo && CCanDiagServs::IsGmUsdtResponseId(node, id),
                    testerFcId);
}

bool StoreNegative(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                   uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if (length < 3 || data[1] != kNegative || data[2] != rules.sid || !IsAnswerFrame(node, channel, id, flags))
        return false;
    node->nResponseTime = timeStamp;
    const bool pending = length > 3 && data[3] == kResponsePending;
    if (pending && !rules.filesPendingNegative)
        return false;
    if (node->bPhysical != 0 && !pending)
        node->bAwaitResponse = 0;
    DiagFrameRecord *r = AddRecord(rules.sid, false, id, length, data);
    if (r == nullptr)
        return false;
    r->bMessageStart = 1;
    r->bNegative = 1;
    // The device link marks a transport error of this identifier on such a record.
    r->bFirstNegativeResponse = 1;
    node->bDone = 1;
    if (!rules.answersKeepTransfer)
        node->bActive = 0;
    return true;
}

uint32_t HandleFrame(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                     uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if (node == nullptr)
        return 0;
    if (data == nullptr)
        return 1;
    if (rules.segmentedRequest) {
        StoreSegmentedEcho(rules, node, channel, timeStamp, id, length, data, flags);
        StoreEcuFlowControl(rules, node, channel, id, length, data, flags);
    } else {
        StoreEcho(rules, node, channel, timeStamp, id, length, data, flags);
    }
    if (rules.packetAnswers) {
        StorePacketAnswer(rules, node, channel, timeStamp, id, length, data, flags);
    } else if (rules.uudtAnswers) {
        StoreUudtAnswer(rules, node, channel, timeStamp, id, length, data, flags);
    } else if (rules.segmentedAnswer) {
        StoreSegmentedAnswer(rules, node, channel, timeStamp, id, length, data, flags);
        StoreOwnFlowControl(rules, node, channel, id, length, data, flags);
    } else if (length > 0 && data[0] > 0x0F) {
        StoreSegmentedOneFrameAnswer(rules, node, channel, timeStamp, id, length, data, flags);
    } else {
        StorePositive(rules, node, channel, timeStamp, id, length, data, flags);
    }
    StoreNegative(rules, node, channel, timeStamp, id, length, data, flags);
    return 1;
}

} // namespace gmlanmatch
