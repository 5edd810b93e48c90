#include "diagnostics/iso/IsoResponseHandler.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagSegmentedAnswer.h"
#include "framework/OzmGlobalsMgr.h"

#include <algorithm>

namespace {

constexpr uint32_t kEchoFlag = 0x02; // the frame is the device's echo of one it transmitted

// One frame as its protocol control byte classifies it; a byte past the frame's length reads as -1, so that no
// test matches on bytes the frame does not have.
struct Frame {
    const uint8_t *data;
    uint8_t length;

    int At(int i) const { return i < int(length) ? int(data[i]) : -1; }
    bool IsSingle() const { return length > 0 && data[0] <= 0x0F; }
    bool IsFirst() const { return length > 0 && (data[0] & 0xF0) == 0x10; }
    bool IsConsecutive() const { return length > 0 && (data[0] & 0xF0) == 0x20; }
    // Flow status 0 (continue to send), 1 (wait) or 2 (overflow): each is a flow-control frame of the transfer.
    bool IsFlowControl() const { return length > 0 && data[0] >= 0x30 && data[0] <= 0x32; }
    // Only "continue to send" lets the transfer go on; a wait is followed by a further flow control.
    bool IsContinueToSend() const { return length > 0 && data[0] == 0x30; }
    bool IsOverflow() const { return length > 0 && data[0] == 0x32; }
    // Any flow status, the reserved ones (3 to F) included: the ECU's flow control to the request.
    bool IsAnyFlowControl() const { return length > 0 && (data[0] & 0xF0) == 0x30; }
    bool IsReservedFlowStatus() const { return IsAnyFlowControl() && (data[0] & 0x0F) >= 3; }
    bool IsNegative() const { return IsSingle() && At(1) == 0x7F; }
    // A message longer than 4,095 bytes: the first frame's 12-bit length is 0 and a 32-bit length follows.
    bool IsEscapeFirst() const { return IsFirst() && data[0] == 0x10 && length >= 6 && data[1] == 0x00; }
    // Where the message's own bytes begin in a first frame.
    int FirstPayloadAt() const { return IsEscapeFirst() ? 6 : 2; }
    uint32_t FirstFrameLength() const
    {
        if (IsEscapeFirst())
            return uint32_t(data[2]) << 24 | uint32_t(data[3]) << 16 | uint32_t(data[4]) << 8 | data[5];
        return (uint32_t(data[0] & 0x0F) << 8) | uint32_t(length > 1 ? data[1] : 0);
    }
    // A classic CAN first frame carries 6 bytes of its message, 2 in the escape form.
    uint32_t MessageFrames() const { return isoresp::FramesOfMessage(FirstFrameLength(), IsEscapeFirst() ? 2 : 6); }
};

// Appends the frame to the request's own frames (toRequest) or to the answers of the request being offered the
// frame; the node counts as updated. Null when no record could be made.
DiagFrameRecord *Store(DiagRequestNode *node, bool toRequest, uint32_t id, const Frame &f)
{
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    DiagFrameRecord *r = list != nullptr ? list->AddFrameRecord(node->nSid, toRequest ? 1 : 0) : nullptr;
    if (r == nullptr)
        return nullptr;
    r->Fill(id, f.length, f.data);
    node->bDone = 1;
    return r;
}

void StoreNegative(DiagRequestNode *node, uint32_t timeStamp, uint32_t id, const Frame &f)
{
    node->nResponseTime = timeStamp;
    if (DiagFrameRecord *r = Store(node, false, id, f)) {
        r->bMessageStart = 1;
        r->bNegative = 1;
        r->bFirstNegativeResponse = 1;
    }
    node->bActive = 0;
}

bool ComparesAt(const IsoResponseRules &rules, const uint8_t compare[2], const Frame &f, int at)
{
    // An escape first frame holds only two bytes of its message: a compare byte beyond it comes in the first
    // consecutive frame and is not tested.
    if (f.IsEscapeFirst() && at >= int(f.length))
        return true;
    if (f.IsEscapeFirst() && rules.compare == IsoResponseRules::Compare::TwoBytes && at + 1 >= int(f.length))
        return f.At(at) == compare[0];
    switch (rules.compare) {
    case IsoResponseRules::Compare::None:
        return true;
    case IsoResponseRules::Compare::Byte:
        return f.At(at) == compare[0];
    case IsoResponseRules::Compare::Bit7Cleared:
        return f.At(at) >= 0 && (f.At(at) & 0x7F) == (compare[0] & 0x7F);
    case IsoResponseRules::Compare::TwoBytes:
        return f.At(at) == compare[0] && f.At(at + 1) == compare[1];
    }
    return false;
}

// The 11-bit test of a received frame: a physical request is answered on the USDT response identifier alone, a
// functional one by any identifier of the response range.
bool StdAnswerId(const CDiagGlobalsMgr *d, const DiagRequestNode *node, uint32_t id)
{
    if (node->bPhysical != 0)
        return id == d->m_nUsdtRespId;
    return id >= d->m_nRespIdRangeFirst && id <= d->m_nRespIdRangeLast;
}

// A physical request's whole positive answer is its final answer: nothing more of the request goes on. A service
// whose answer sets messages going takes them as its follow-ups.
void EndByPositive(DiagRequestNode &node, const IsoResponseRules &rules)
{
    node.bAwaitResponse = 0;
    node.bWaitingForEcho = 0;
    node.bActive = 0;
    if (rules.positiveTakesFollowUps)
        node.bTakesFollowUps = 1;
}

bool UseExtAddr()
{
    return COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag != 0;
}

} // namespace

namespace isoresp {

uint32_t FramesOfMessage(uint32_t firstFrameLength, uint32_t firstFrameBytes)
{
    if (firstFrameLength <= firstFrameBytes)
        return 1;
    const uint64_t frames = 1 + (uint64_t(firstFrameLength) - firstFrameBytes + 6) / 7;
    return uint32_t(std::min<uint64_t>(frames, UINT32_MAX));
}

const DiagFrameRecord *PositiveMessageStart(const DiagRequestNode &node)
{
    return answerseq::AnswerStart(node);
}

bool IsTesterFlowControlId29(const DiagRequestNode &node, uint32_t id)
{
    if (id == CDiagGlobalsMgr::GetInstance()->m_nExpectedRespId29)
        return true;
    // Normal fixed addressing: the tester answers on the answer's identifier with target and source exchanged.
    const DiagFrameRecord *start = PositiveMessageStart(node);
    if (start == nullptr)
        return false;
    const uint32_t answer = start->nIdentifier;
    return id == ((answer & 0x1FFF0000) | (answer & 0xFF) << 8 | (answer >> 8 & 0xFF));
}

uint32_t HandleFrame(const CCanDiagServs &service, uint8_t sid, const IsoResponseRules &rules, const uint8_t compare[2],
                     DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                     const uint8_t *data, uint32_t flags)
{
    if (node == nullptr)
        return 0;
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    const bool std11 = d->m_strDiagProtocol == QLatin1String("CAN - STD");
    const bool ext = d->m_strDiagProtocol == QLatin1String("CAN - EXT");
    if ((!std11 && !ext) || length == 0 || data == nullptr)
        return 1;
    const Frame f{data, length};
    const bool echo = (flags & kEchoFlag) != 0;
    // A received 29-bit frame not addressed to this request ends the handler.
    if (ext && !echo && !service.IsExtResponseIdWord(id))
        return 0;
    const bool own = node->nChannel == channel;
    const bool physical = node->bPhysical != 0;
    const uint8_t rsid = uint8_t(sid + 0x40);
    const bool answerId = ext || StdAnswerId(d, node, id);

    // The request's own frames, as the device's echoes of them.
    if (echo && own && node->bWaitingForEcho != 0 && id == node->nRequestId) {
        if (rules.requestIsOneFrame) {
            const int at = std11 && !physical && (UseExtAddr() || id == 0x101) ? 2 : 1;
            if (f.At(at) == sid) {
                Store(node, true, id, f);
                node->nRequestTime = timeStamp;
                node->bWaitingForEcho = 0;
                if (rules.oneFrameEchoEndsTransfer)
                    node->bActive = 0;
            }
        } else {
            bool first = false;
            if (physical)
                first = (f.IsSingle() && f.At(1) == sid) || (f.IsFirst() && f.At(2) == sid);
            else if (data[0] < 0x20 && std11 && (UseExtAddr() || id == 0x101))
                first = f.At(2) == sid || (length > 3 && f.At(3) == sid);
            else if (data[0] < 0x20 && std11)
                first = f.At(1) == sid;
            else if (data[0] < 0x20)
                first = f.At(1) == sid || (length > 3 && f.At(2) == sid);
            if (first) {
                Store(node, true, id, f);
                node->nRequestTime = timeStamp;
                if (physical) {
                    if ((data[0] & 0x10) != 0) {
                        node->nExpectedFrames = f.MessageFrames();
                    } else {
                        node->nExpectedFrames = 1;
                        node->bActive = 0;
                    }
                    node->nFrameCount = 1;
                }
            } else if (f.IsConsecutive() && (physical || ext)) {
                if (data[0] == 0x2F)
                    d->m_bResponseSeen = 1;
                // Sequence number 0 follows 15 only in a message long enough to wrap.
                if (rules.ownCfsWithoutWrapRule || data[0] != 0x20 || d->m_bResponseSeen != 0) {
                    Store(node, true, id, f);
                    ++node->nFrameCount;
                }
            }
            if (physical && node->nExpectedFrames == node->nFrameCount && node->bActive == 0)
                node->bWaitingForEcho = 0;
        }
    }

    // The ECU's flow control during a segmented request.
    if (!rules.requestIsOneFrame && !echo && f.IsAnyFlowControl() && own && node->bWaitingForEcho != 0 &&
        node->pRequestFrames != nullptr && answerId) {
        if (DiagFrameRecord *r = Store(node, true, id, f)) {
            r->bFlowControl = 1;
            r->bSingleFrame = 0;
        }
        if (f.IsContinueToSend())
            node->bActive = 0;
        // Overflow: the ECU cannot take a message of this length; a reserved flow status is no flow control a
        // sender may go on after (ISO 15765-2). The device's transmitter gives up, so no further frame of the
        // request and no answer to it will come: the request is over.
        if (f.IsOverflow() || f.IsReservedFlowStatus()) {
            answerseq::EndRefused(*node);
            return 1;
        }
    }

    // The answers (and the follow-ups of a request that has had its final answer).
    if (!echo && own && node->TakesAnswers() && !f.IsNegative() && answerId) {
        if (f.IsConsecutive()) {
            if (data[0] == 0x2F)
                d->m_bFinalResponseSeen = 1;
            if ((data[0] != 0x20 || d->m_bFinalResponseSeen != 0) && node->pResponseFrames != nullptr) {
                if (DiagFrameRecord *r = Store(node, false, id, f))
                    r->bSingleFrame = 0;
                if (physical)
                    ++node->nFrameCount2;
            }
        } else if (f.IsSingle() && ((f.At(1) == rsid && ComparesAt(rules, compare, f, 2)) ||
                                    (rules.alternativeRsid >= 0 && f.At(1) == rules.alternativeRsid))) {
            node->nResponseTime = timeStamp;
            if (DiagFrameRecord *r = Store(node, false, id, f))
                r->bMessageStart = 1;
            node->bActive = 0;
            if (physical)
                EndByPositive(*node, rules);
        } else if (const int at = f.FirstPayloadAt();
                   f.IsFirst() && ((f.At(at) == rsid && ComparesAt(rules, compare, f, at + 1)) ||
                                   (rules.alternativeRsid >= 0 && f.At(at) == rules.alternativeRsid))) {
            node->nResponseTime = timeStamp;
            DiagFrameRecord *r = Store(node, false, id, f);
            if (r != nullptr) {
                r->bMessageStart = 1;
                r->bSingleFrame = 0;
            }
            node->bActive = 1;
            if (physical) {
                node->nExpectedFrames = f.MessageFrames();
                node->nFrameCount2 = 1;
            }
            if (ext) {
                if (rules.extFirstFrameGivesFcId)
                    CCanDiagServs::Compute29BitResponseId(id);
            } else if (!physical && rules.stdFirstFrameNamesResponder) {
                COzmGlobalsMgr::GetInstance()->m_nFuncMultiFrameResponderId = id;
            }
        } else if (f.IsFlowControl() && node->pResponseFrames != nullptr) {
            if (DiagFrameRecord *r = Store(node, false, id, f))
                r->bSingleFrame = 0;
            if (f.IsContinueToSend())
                node->bActive = 0;
        }
        if (physical && node->nFrameCount2 == node->nExpectedFrames && node->bActive == 0)
            EndByPositive(*node, rules);
    }

    // The tester's own flow control during a segmented answer.
    if (echo && f.IsFlowControl() && own && node->TakesAnswers() && node->pResponseFrames != nullptr) {
        bool idOk = false;
        // A response pending before the positive answer is a single frame of its own: ask the record that began
        // the positive message.
        const DiagFrameRecord *start = PositiveMessageStart(*node);
        bool answerBeganSegmented = start != nullptr && start->bSingleFrame == 0;
        if (ext) {
            idOk = IsTesterFlowControlId29(*node, id);
            if (rules.extOwnFcWithoutSingleTest)
                answerBeganSegmented = true;
        } else if (physical) {
            idOk = id == node->nRequestId;
        } else {
            idOk = id >= d->m_nPhysRangeFirst && id <= d->m_nPhysRangeLast;
        }
        if (idOk && answerBeganSegmented) {
            if (DiagFrameRecord *r = Store(node, false, id, f)) {
                r->bFlowControl = 1;
                r->bSingleFrame = 0;
            }
            if (f.IsContinueToSend())
                node->bActive = 0;
        }
    }

    // Negative responses: 0x78 (response pending) is followed by the final answer; any other ends a physical
    // request (the dispatch's rule for every family).
    if (!echo && own && node->TakesAnswers() && f.IsNegative() && f.At(2) == sid && answerId)
        StoreNegative(node, timeStamp, id, f);
    return 1;
}

uint32_t HandleSingleFrame(const CCanDiagServs &service, uint8_t sid, uint8_t compare, EchoForm echoForm,
                           DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                           const uint8_t *data, uint32_t flags)
{
    if (node == nullptr)
        return 0;
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    const bool std11 = d->m_strDiagProtocol == QLatin1String("CAN - STD");
    const bool ext = d->m_strDiagProtocol == QLatin1String("CAN - EXT");
    if ((!std11 && !ext) || length == 0 || data == nullptr)
        return 1;
    const Frame f{data, length};
    const bool echo = (flags & kEchoFlag) != 0;
    if (ext && !echo && !service.IsExtResponseIdWord(id))
        return 0;
    const bool own = node->nChannel == channel;
    const bool physical = node->bPhysical != 0;

    if (echo && own && node->bWaitingForEcho != 0 && id == node->nRequestId) {
        const bool extAddrByte = !physical && (UseExtAddr() || id == 0x101) &&
                                 (std11 || echoForm == EchoForm::TesterPresent);
        if (f.At(extAddrByte ? 2 : 1) == sid) {
            Store(node, true, id, f);
            node->nRequestTime = timeStamp;
            node->bWaitingForEcho = 0;
            if (echoForm == EchoForm::Reset)
                node->bActive = 0;
        }
        return 1;
    }
    if (!own || node->bAwaitResponse == 0)
        return 1;
    if (!f.IsSingle()) {
        seganswer::PositiveForm form;
        form.rsid = uint8_t(sid + 0x40);
        form.compare[0] = compare;
        form.firstBit7Cleared = echoForm == EchoForm::LinkControl;
        form.ext29 = ext;
        const bool testerFcId = ext        ? IsTesterFlowControlId29(*node, id)
                                : physical ? id == node->nRequestId
                                           : id >= d->m_nPhysRangeFirst && id <= d->m_nPhysRangeLast;
        seganswer::Take(form, node, timeStamp, id, data, length, echo, ext || StdAnswerId(d, node, id), testerFcId);
        return 1;
    }
    if (echo || !(ext || StdAnswerId(d, node, id)))
        return 1;
    const bool positive = echoForm == EchoForm::LinkControl ? f.At(2) >= 0 && (f.At(2) & 0x7F) == (compare & 0x7F)
                                                             : f.At(2) == compare;
    if (f.At(1) == uint8_t(sid + 0x40) && positive) {
        node->nResponseTime = timeStamp;
        if (physical)
            node->bAwaitResponse = 0;
        if (DiagFrameRecord *r = Store(node, false, id, f))
            r->bMessageStart = 1;
        node->bActive = 0;
    } else if (f.At(1) == 0x7F && f.At(2) == sid) {
        StoreNegative(node, timeStamp, id, f);
    }
    return 1;
}

} // namespace isoresp
