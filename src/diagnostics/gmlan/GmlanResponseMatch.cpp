#include "diagnostics/gmlan/GmlanResponseMatch.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"

namespace gmlanmatch {

namespace {

constexpr uint32_t kEchoFlag = 0x2;
constexpr uint8_t kNegative = 0x7F;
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

bool StorePositive(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                   uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if (length < 2 || data[1] != uint8_t(rules.sid + 0x40) || !IsAnswerFrame(node, channel, id, flags))
        return false;
    node->nResponseTime = timeStamp;
    if (node->bPhysical != 0)
        node->bAwaitResponse = 0;
    DiagFrameRecord *r = AddRecord(rules.sid, false, id, length, data);
    if (r == nullptr)
        return false;
    r->bMessageStart = 1;
    node->bDone = 1;
    node->bActive = 0;
    return true;
}

bool StoreNegative(const GmlanMatchRules &rules, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                   uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if (length < 3 || data[1] != kNegative || data[2] != rules.sid || !IsAnswerFrame(node, channel, id, flags))
        return false;
    node->nResponseTime = timeStamp;
    const bool pending = length > 3 && data[3] == kResponsePending;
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
    StoreEcho(rules, node, channel, timeStamp, id, length, data, flags);
    StorePositive(rules, node, channel, timeStamp, id, length, data, flags);
    StoreNegative(rules, node, channel, timeStamp, id, length, data, flags);
    return 1;
}

} // namespace gmlanmatch
