#pragma once
// Stored requests for the response view's tests: a request with its request frames and response frames, added
// to the request list as the services store them (the new request current, its new-data flag set).
#include "diagnostics/DiagRequestList.h"

#include <vector>

namespace resp_test {

struct Frame {
    uint32_t id;
    std::vector<uint8_t> bytes;
    bool negative = false;
    bool messageStart = true;
    bool single = true;
};

inline DiagFrameRecord *AddFrame(CDiagRequestList &list, DiagRequestNode *node, const Frame &f, bool request)
{
    list.m_pCollecting = node;
    DiagFrameRecord *r = list.AddFrameRecord(node->nSid, request ? 1 : 0);
    r->Fill(f.id, uint32_t(f.bytes.size()), f.bytes.data());
    r->bNegative = f.negative ? 1 : 0;
    r->bMessageStart = f.messageStart ? 1 : 0;
    r->bSingleFrame = f.single ? 1 : 0;
    return r;
}

inline DiagRequestNode *AddRequest(CDiagRequestList &list, uint8_t sid, const std::vector<Frame> &request,
                                   const std::vector<Frame> &response, uint8_t channel = 1)
{
    DiagRequestNode *node = list.AddRequest(sid, 1);
    node->nChannel = channel;
    for (const Frame &f : request)
        AddFrame(list, node, f, true);
    for (const Frame &f : response)
        AddFrame(list, node, f, false);
    node->bDone = 1;
    return node;
}

// A shown request: one request frame and one positive answer.
inline DiagRequestNode *AddShown(CDiagRequestList &list, uint8_t sid, uint8_t channel = 1)
{
    return AddRequest(list, sid, {{0x7E0, {0x02, sid, 0x00}}}, {{0x7E8, {0x02, uint8_t(sid + 0x40), 0x00}}},
                      channel);
}

} // namespace resp_test
