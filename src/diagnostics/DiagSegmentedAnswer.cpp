#include "diagnostics/DiagSegmentedAnswer.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/iso/IsoResponseHandler.h"

namespace seganswer {

namespace {

DiagFrameRecord *Store(DiagRequestNode *node, uint32_t id, const uint8_t *data, uint8_t length)
{
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    DiagFrameRecord *r = list != nullptr ? list->AddFrameRecord(node->nSid, 0) : nullptr;
    if (r == nullptr)
        return nullptr;
    r->Fill(id, length, data);
    r->bSingleFrame = 0;
    node->bDone = 1;
    return r;
}

int At(const uint8_t *data, uint8_t length, int i)
{
    return i < int(length) ? int(data[i]) : -1;
}

bool IsEscapeFirst(const uint8_t *data, uint8_t length)
{
    return length >= 6 && data[0] == 0x10 && data[1] == 0x00;
}

bool Compares(const PositiveForm &form, const uint8_t *data, uint8_t length, int at)
{
    for (int k = 0; k < 2; ++k) {
        if (form.compare[k] < 0)
            continue;
        // An escape first frame holds two bytes of its message only: a compared byte beyond it is not tested.
        if (IsEscapeFirst(data, length) && at + k >= int(length))
            continue;
        const int c = At(data, length, at + k);
        const bool same =
            k == 0 && form.firstBit7Cleared ? c >= 0 && (c & 0x7F) == (form.compare[0] & 0x7F) : c == form.compare[k];
        if (!same)
            return false;
    }
    return true;
}

} // namespace

void Take(const PositiveForm &form, DiagRequestNode *node, uint32_t timeStamp, uint32_t id, const uint8_t *data,
          uint8_t length, bool echo, bool answerId, bool testerFcId)
{
    if (node == nullptr || data == nullptr || length == 0)
        return;
    const bool physical = node->bPhysical != 0;
    if (echo) {
        const DiagFrameRecord *start = answerseq::AnswerStart(*node);
        if ((data[0] & 0xF0) != 0x30 || !testerFcId || start == nullptr || start->bSingleFrame != 0 ||
            !answerseq::IsOpen(*node, start->nIdentifier))
            return;
        if (DiagFrameRecord *r = Store(node, id, data, length))
            r->bFlowControl = 1;
        return;
    }
    if (!answerId)
        return;
    if ((data[0] & 0xF0) == 0x10) {
        const int at = IsEscapeFirst(data, length) ? 6 : 2;
        if (At(data, length, at) != form.rsid || !Compares(form, data, length, at + 1))
            return;
        node->nResponseTime = timeStamp;
        DiagFrameRecord *r = Store(node, id, data, length);
        if (r == nullptr)
            return;
        r->bMessageStart = 1;
        node->bActive = 1;
        if (form.ext29)
            CCanDiagServs::Compute29BitResponseId(id);
        if (physical) {
            const bool escape = IsEscapeFirst(data, length);
            const uint32_t total =
                escape ? uint32_t(data[2]) << 24 | uint32_t(data[3]) << 16 | uint32_t(data[4]) << 8 | data[5]
                       : uint32_t(data[0] & 0x0F) << 8 | uint32_t(At(data, length, 1) & 0xFF);
            node->nExpectedFrames = isoresp::FramesOfMessage(total, escape ? 2 : 6);
            node->nFrameCount2 = 1;
        }
        return;
    }
    if ((data[0] & 0xF0) == 0x20 && answerseq::IsOpen(*node, id)) {
        Store(node, id, data, length);
        if (physical && ++node->nFrameCount2 >= node->nExpectedFrames) {
            node->bAwaitResponse = 0;
            node->bActive = 0;
        }
    }
}

} // namespace seganswer
